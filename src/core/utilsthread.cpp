#include "core/utils.h"

#include "core/corecontext.h"
#include "core/kxexception.h"
#include "core/logcategories.h"
#include "core/mailbox.h"
#include "core/workermailboxes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTime>

#include <exception>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <pthread.h>
#endif

namespace Kx::Qiv3::UI {

namespace {

// A thread gets this many waits beyond the first before the stop gives up,
// and is asked to quit again every QuitRepeatWaits of them.
constexpr int MaxRepeatedWaits = 100;
constexpr int QuitRepeatWaits = 10;

QString timeOfDay()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

// Waits for the worker's thread to end, serving the calling thread's events
// between the waits and repeating the quit request once per tenth wait.
bool waitForThreadEnd(QObject* worker, QThread* thread, void (*emitQuit)(QObject*), int waitStepMs)
{
    for (int waits = 0;; ) {
        if (thread->wait(static_cast<unsigned long>(qMax(waitStepMs, 0))))
            return true;
        if (waits == MaxRepeatedWaits)
            return false;
        QCoreApplication::processEvents();
        ++waits;
        if (waits % QuitRepeatWaits == 0 && waits < MaxRepeatedWaits) {
            emitQuit(worker);
            qCDebug(lcCore) << timeOfDay() << ": " << waits / QuitRepeatWaits << " sec thread->wait "
                     << thread->objectName();
        }
    }
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Linux keeps 15 bytes of a thread name (plus the terminating zero).
constexpr int OsThreadNameMaxBytes = 15;

// The longest start of the UTF-8 name that fits the operating system's limit
// without splitting a character.
QByteArray osThreadName(const QString& name)
{
    QByteArray utf8 = name.toUtf8();
    if (utf8.size() <= OsThreadNameMaxBytes)
        return utf8;
    int length = OsThreadNameMaxBytes;
    while (length > 0 && (static_cast<unsigned char>(utf8.at(length)) & 0xC0) == 0x80)
        --length;
    utf8.truncate(length);
    return utf8;
}
#endif

void setOsThreadName(const QString& name)
{
#if defined(Q_OS_WIN)
    SetThreadDescription(GetCurrentThread(), reinterpret_cast<PCWSTR>(name.utf16()));
#elif defined(Q_OS_MACOS)
    pthread_setname_np(name.toUtf8().constData());
#elif defined(Q_OS_UNIX)
    pthread_setname_np(pthread_self(), osThreadName(name).constData());
#else
    Q_UNUSED(name);
#endif
}

} // namespace

bool Utils::stopWorkerThread(QObject* worker, void (*emitQuit)(QObject*), bool emitQuitFirst,
                             const boost::optional<SignalSema>& sema, int waitStepMs)
{
    try {
        QThread* thread = worker->thread();
        if (thread->isFinished()) {
            // isFinished() is true as soon as the thread starts to finish;
            // it still emits finished() to the worker's connections and
            // tears down its event dispatcher. wait() returns once all of it
            // is done, and only then may the two go.
            thread->wait();
            delete worker;
            delete thread;
            return true;
        }

        const QString name = thread->objectName();
        qCDebug(lcCore) << timeOfDay() << ": " << "Stop thread " << name;
        if (emitQuitFirst) {
            emitQuit(worker);
            qCDebug(lcCore) << timeOfDay() << ": " << "emit (*worker)->quit() " << name;
        }
        if (sema)
            signalSema(*sema);

        if (!waitForThreadEnd(worker, thread, emitQuit, waitStepMs)) {
            // Deleting now would pull the worker and the QThread away from a
            // loop that still runs; the owner keeps its pointer and may stop
            // the worker again once it has ended.
            qCWarning(lcCore) << timeOfDay() << ": " << "Thread did not end, worker left running " << name;
            return false;
        }

        delete worker;
        if (emitQuitFirst)
            delete thread;
        else
            thread->deleteLater();
        return true;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Utils::stopThread", __FILE__, __LINE__);
        return false;
    }
}

void Utils::setCurrentThreadName(const QString& name)
{
    QThread::currentThread()->setObjectName(name);
    setOsThreadName(name);
}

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

void Utils::clearMailbox(int mailbox)
{
    if (Mailbox<MailboxCommand>* box = mailboxAt(mailbox))
        box->clear();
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

void Utils::clearSema(SignalSema sema)
{
    if (Mailbox<SemaToken>* semaphore = semaphoreAt(sema))
        semaphore->clear();
}

} // namespace Kx::Qiv3::UI
