/*
 * Hands out mailboxes and semaphores by index; a bad index gives null, which callers turn into a
 * dropped command or an empty result.
 */
#include "core/workermailboxes.h"

namespace Kx::Qiv3::UI {

void WorkerMailboxes::createMailboxes()
{
    for (auto& mailbox : m_mailboxes) {
        // A mailbox that already exists is kept with its queued commands, so a second call loses
        // nothing.
        if (!mailbox)
            mailbox = std::make_unique<Mailbox<MailboxCommand>>();
    }
}

void WorkerMailboxes::deleteMailboxes()
{
    for (auto& mailbox : m_mailboxes)
        mailbox.reset();
}

Mailbox<MailboxCommand>* WorkerMailboxes::mailbox(int index) const
{
    if (index < 0 || index >= MailboxCount)
        return nullptr;
    return m_mailboxes[static_cast<size_t>(index)].get();
}

Mailbox<SemaToken>* WorkerMailboxes::semaphore(int index)
{
    if (index < 0 || index >= SIGNAL_SEMA_COUNT)
        return nullptr;
    return &m_semaphores[static_cast<size_t>(index)];
}

} // namespace Kx::Qiv3::UI
