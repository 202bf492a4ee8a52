/*
 * Forwards commands and signals to the mailbox or semaphore that the core context holds, looking
 * it up afresh on each call and keeping no pointer between calls. A semaphore is itself a mailbox
 * of tokens: signalling posts one, waiting takes one and clearing empties it. The lookups can give
 * null, so every function tests the pointer before using it.
 */
#include "core/utils.h"

#include "core/corecontext.h"
#include "core/logcategories.h"
#include "core/mailbox.h"
#include "core/workermailboxes.h"

#include <QDebug>

namespace Kx::Qiv3::UI {

namespace {

Mailbox<MailboxCommand>* mailboxAt(int index)
{
    WorkerMailboxes* mailboxes = CoreContext::mailboxes();
    return mailboxes ? mailboxes->mailbox(index) : nullptr;
}

Mailbox<SemaToken>* semaphoreAt(SignalSema sema)
{
    WorkerMailboxes* mailboxes = CoreContext::mailboxes();
    return mailboxes ? mailboxes->semaphore(sema) : nullptr;
}

} // namespace

void Utils::postMailboxCommand(int mailbox, int id, const QVariant& a, const QVariant& b)
{
    Mailbox<MailboxCommand>* box = mailboxAt(mailbox);
    if (!box) {
        qCWarning(lcCore) << "Mailbox" << mailbox << "does not exist, command" << id << "dropped";
        return;
    }
    box->post(MailboxCommand{id, a, b});
}

// Without a mailbox the result is boost::none at once, before timeoutMs has passed, so a polling
// loop must not rely on this call for its pace.
boost::optional<MailboxCommand> Utils::getMailboxCommand(int mailbox, int timeoutMs)
{
    Mailbox<MailboxCommand>* box = mailboxAt(mailbox);
    return box ? box->take(timeoutMs) : boost::none;
}

boost::optional<MailboxCommand> Utils::waitMailboxCommand(int mailbox, int timeoutMs)
{
    Mailbox<MailboxCommand>* box = mailboxAt(mailbox);
    return box ? box->takeServingEvents(timeoutMs) : boost::none;
}

bool Utils::findMailboxCommand(int mailbox, int id, QVariant& a, QVariant& b, bool remove)
{
    Mailbox<MailboxCommand>* box = mailboxAt(mailbox);
    return box && box->find(id, a, b, remove);
}

void Utils::signalSema(SignalSema sema)
{
    if (Mailbox<SemaToken>* semaphore = semaphoreAt(sema))
        semaphore->post(SemaToken());
    else
        qCWarning(lcCore) << "Signal semaphore" << int(sema) << "does not exist, signal dropped";
}

bool Utils::waitSema(SignalSema sema, int timeoutMs)
{
    Mailbox<SemaToken>* semaphore = semaphoreAt(sema);
    return semaphore && semaphore->takeToken(timeoutMs);
}

bool Utils::isSemaSignalled(SignalSema sema)
{
    Mailbox<SemaToken>* semaphore = semaphoreAt(sema);
    return semaphore && semaphore->contains(boost::none, false);
}

// A missing semaphore is passed over silently here, while signalSema warns, because there a signal
// is lost.
void Utils::clearSema(SignalSema sema)
{
    if (Mailbox<SemaToken>* semaphore = semaphoreAt(sema))
        semaphore->clear();
}

} // namespace Kx::Qiv3::UI
