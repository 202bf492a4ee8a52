#pragma once

#include "core/mailbox.h"
#include "core/mailboxcommand.h"
#include "core/signalsema.h"

#include <array>
#include <memory>

namespace Kx::Qiv3::UI {

// The workers' six mailboxes and the signal semaphores, as one owner holds
// them (the application object). The mailboxes exist from createMailboxes to
// deleteMailboxes (once every worker has ended); the semaphores live as long
// as this object. The workers reach them through CoreContext.
class WorkerMailboxes
{
public:
    static constexpr int MailboxCount = WorkerMailboxCount;

    void createMailboxes();
    void deleteMailboxes();
    // Null for an index outside the WorkerMailbox range and while the
    // mailboxes do not exist.
    Mailbox<MailboxCommand>* mailbox(int index) const;
    // Null for an index outside the SignalSema range.
    Mailbox<SemaToken>* semaphore(int index);

private:
    std::array<std::unique_ptr<Mailbox<MailboxCommand>>, MailboxCount> m_mailboxes;
    std::array<Mailbox<SemaToken>, SIGNAL_SEMA_COUNT> m_semaphores;
};

} // namespace Kx::Qiv3::UI
