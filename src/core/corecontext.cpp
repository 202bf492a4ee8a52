/*
 * Keeps the state shared by the whole process: the open race, the message and synchronisation
 * sinks, channel names, main window, date format, time zone shift and mailboxes. One mutex guards
 * the larger members, while the three atomics are read without it. Sinks are copied under the lock
 * and called after it is released, and replaced objects are destroyed outside it too. An owner
 * calls bind first; its unbind clears everything, unless another owner has been bound since.
 */
#include "core/corecontext.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/workermailboxes.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

constexpr int DefaultDateFormat = Qiv3Enum::DATE_FORMAT_DD_MM_YYYY;

struct Context
{
    // Guards the members from owner to mainWindow. It is not recursive, so no method may call
    // another locking one while holding it.
    QMutex mutex;
    // Only compared as an address, never dereferenced.
    const void* owner = nullptr;
    QSharedPointer<RaceParameters> openRace;
    CoreContext::InfoMessageSink infoMessageSink;
    CoreContext::SynchronizationSink synchronizationSink;
    QMap<int, QString> physicalChannelNames;
    QPointer<QObject> mainWindow;
    // Read on every time text and every mailbox access: no lock.
    std::atomic<int> dateFormat{DefaultDateFormat};
    std::atomic<int> timeZoneShift{0};
    // Not owned: reset sets it to null and deletes nothing.
    std::atomic<WorkerMailboxes*> mailboxes{nullptr};
};

Context& context()
{
    // Built on first use, which C++ makes safe between threads, so other units may call in during
    // their own static initialisation.
    static Context instance;
    return instance;
}

} // namespace

void CoreContext::bind(const void* owner)
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    // The latest owner wins, and the state already set stays as it is.
    c.owner = owner;
}

void CoreContext::unbind(const void* owner)
{
    {
        Context& c = context();
        QMutexLocker lock(&c.mutex);
        // If A binds, then B, a late unbind from A changes nothing and B's state survives.
        if (c.owner != owner)
            return;
    }
    // The inner block has released the mutex by now; reset locks it again and would deadlock
    // otherwise.
    reset();
}

void CoreContext::reset()
{
    Context& c = context();
    // The race and the sinks are released outside the lock: their
    // destructors may take time and must not block readers.
    QSharedPointer<RaceParameters> race;
    InfoMessageSink infoMessageSink;
    SynchronizationSink synchronizationSink;
    {
        QMutexLocker lock(&c.mutex);
        c.owner = nullptr;
        // The local pointer is empty, so the swap both clears the shared one and takes over its
        // reference.
        race.swap(c.openRace);
        std::swap(infoMessageSink, c.infoMessageSink);
        std::swap(synchronizationSink, c.synchronizationSink);
        c.physicalChannelNames.clear();
        c.mainWindow = nullptr;
        // These are reset under the lock, but their readers do not take it and may see one already
        // reset and the next not yet.
        c.dateFormat = DefaultDateFormat;
        c.timeZoneShift = 0;
        c.mailboxes = nullptr;
    }
}

QSharedPointer<RaceParameters> CoreContext::openRace()
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    return c.openRace;
}

void CoreContext::setOpenRace(const QSharedPointer<RaceParameters>& race)
{
    Context& c = context();
    QSharedPointer<RaceParameters> previous = race;
    {
        QMutexLocker lock(&c.mutex);
        // Afterwards previous holds the old race, whose reference is dropped at the end of the
        // method, once the inner block has unlocked.
        previous.swap(c.openRace);
    }
}

int CoreContext::dateFormat()
{
    return context().dateFormat.load(std::memory_order_relaxed);
}

void CoreContext::setDateFormat(int format)
{
    context().dateFormat.store(format, std::memory_order_relaxed);
}

int CoreContext::timeZoneShift()
{
    return context().timeZoneShift.load(std::memory_order_relaxed);
}

void CoreContext::setTimeZoneShift(int minutes)
{
    context().timeZoneShift.store(minutes, std::memory_order_relaxed);
}

void CoreContext::setInfoMessageSink(InfoMessageSink sink)
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    // The old sink ends up in the parameter, which outlives the local lock, so it is destroyed
    // after unlocking.
    std::swap(c.infoMessageSink, sink);
}

void CoreContext::showInfoMessage(const QString& text, int timeMs, const QString& color)
{
    InfoMessageSink sink;
    {
        Context& c = context();
        QMutexLocker lock(&c.mutex);
        // The copy keeps the sink callable even if another thread replaces it meanwhile, and
        // calling it without the lock lets it use CoreContext itself. A sink just replaced may
        // therefore still receive one message.
        sink = c.infoMessageSink;
    }
    if (sink)
        sink(text, timeMs, color);
}

void CoreContext::setSynchronizationSink(SynchronizationSink sink)
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    std::swap(c.synchronizationSink, sink);
}

void CoreContext::recordSynchronization(const TimeSynchronization& synchronization)
{
    SynchronizationSink sink;
    {
        Context& c = context();
        QMutexLocker lock(&c.mutex);
        sink = c.synchronizationSink;
    }
    if (sink)
        sink(synchronization);
}

WorkerMailboxes* CoreContext::mailboxes()
{
    // Pairs with the release in setMailboxes, so whoever gets the pointer also sees the object as
    // it was when published.
    return context().mailboxes.load(std::memory_order_acquire);
}

void CoreContext::setMailboxes(WorkerMailboxes* mailboxes)
{
    context().mailboxes.store(mailboxes, std::memory_order_release);
}

QString CoreContext::physicalChannelName(int code)
{
    QMap<int, QString> names;
    {
        Context& c = context();
        QMutexLocker lock(&c.mutex);
        // The map is implicitly shared: the copy under the lock is cheap, and the lookup runs
        // without it.
        names = c.physicalChannelNames;
    }
    // An unknown code gives an empty string.
    return names.value(code);
}

void CoreContext::setPhysicalChannelNames(const QMap<int, QString>& names)
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    c.physicalChannelNames = names;
}

QObject* CoreContext::mainWindow()
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    // The QPointer turns null when the window is destroyed, so callers must expect null. The lock
    // does not keep the window alive after the return.
    return c.mainWindow.data();
}

void CoreContext::setMainWindow(QObject* window)
{
    Context& c = context();
    QMutexLocker lock(&c.mutex);
    c.mainWindow = window;
}

} // namespace Kx::Qiv3::UI
