// What ThreadSanitizer needs to see the synchronisation that Qt does inside
// its own library, which Debian does not build with ThreadSanitizer.
//
// The ThreadSanitizer build links this library before Qt's (see
// cmake/QivSanitizers.cmake): its definitions of the Qt functions below
// stand in for Qt's wherever the project's code (and Qt's other libraries)
// call them. Each tells ThreadSanitizer what the function does for the
// order of memory accesses between threads (__tsan_release before handing
// over, __tsan_acquire after taking over, on one address per object), then
// calls Qt's own function. Calls inside Qt Core itself are bound within the
// library and stay unseen; what they synchronise is seen where the
// project's code meets them.
//
// The primitives are those the project uses: QMutex (also through
// QMutexLocker and QRecursiveMutex), QWaitCondition, QSemaphore, QtConcurrent
// and QFuture, posted events (queued signals, queued and blocking
// invokeMethod calls, postEvent) and the end of a QThread.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFutureInterfaceBase>
#include <QGenericArgument>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>
#include <QtCore/private/qobject_p.h>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own definition of a function, found after this library's.
template <typename Function>
Function qtFunction(const char* mangledName)
{
    void* address = dlsym(RTLD_NEXT, mangledName);
    if (!address) {
        std::fprintf(stderr, "qtsyncannotations: Qt has no %s\n", mangledName);
        std::abort();
    }
    return reinterpret_cast<Function>(address);
}

#define QT_FUNCTION(type, mangled) static const auto qt = qtFunction<type>(mangled)

void release(const void* address)
{
    __tsan_release(const_cast<void*>(address));
}

void acquire(const void* address)
{
    __tsan_acquire(const_cast<void*>(address));
}

} // namespace

// --- QMutex (QMutexLocker locks through QMutex::lock and QMutex::unlock) ---

void QMutex::lock()
{
    QT_FUNCTION(void (*)(QMutex*), "_ZN6QMutex4lockEv");
    qt(this);
    acquire(this);
}

bool QMutex::tryLock(int timeout)
{
    QT_FUNCTION(bool (*)(QMutex*, int), "_ZN6QMutex7tryLockEi");
    const bool locked = qt(this, timeout);
    if (locked)
        acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    QT_FUNCTION(void (*)(QMutex*), "_ZN6QMutex6unlockEv");
    release(this);
    qt(this);
}

// The contended paths of QBasicMutex's inline lock and unlock; their fast
// paths are atomic operations on the mutex itself, which the instrumented
// code shows.
void QBasicMutex::lockInternal()
{
    QT_FUNCTION(void (*)(QBasicMutex*), "_ZN11QBasicMutex12lockInternalEv");
    qt(this);
    acquire(this);
}

bool QBasicMutex::lockInternal(int timeout)
{
    QT_FUNCTION(bool (*)(QBasicMutex*, int), "_ZN11QBasicMutex12lockInternalEi");
    const bool locked = qt(this, timeout);
    if (locked)
        acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    QT_FUNCTION(void (*)(QBasicMutex*), "_ZN11QBasicMutex14unlockInternalEv");
    release(this);
    qt(this);
}

// --- QWaitCondition: the wait unlocks and locks the mutex inside Qt ---

bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
    QT_FUNCTION(bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    release(lockedMutex);
    const bool woken = qt(this, lockedMutex, deadline);
    acquire(lockedMutex);
    acquire(this);
    return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
    QT_FUNCTION(bool (*)(QWaitCondition*, QMutex*, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    release(lockedMutex);
    const bool woken = qt(this, lockedMutex, time);
    acquire(lockedMutex);
    acquire(this);
    return woken;
}

void QWaitCondition::wakeOne()
{
    QT_FUNCTION(void (*)(QWaitCondition*), "_ZN14QWaitCondition7wakeOneEv");
    release(this);
    qt(this);
}

void QWaitCondition::wakeAll()
{
    QT_FUNCTION(void (*)(QWaitCondition*), "_ZN14QWaitCondition7wakeAllEv");
    release(this);
    qt(this);
}

// --- QSemaphore ---

void QSemaphore::acquire(int n)
{
    QT_FUNCTION(void (*)(QSemaphore*, int), "_ZN10QSemaphore7acquireEi");
    qt(this, n);
    ::acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    QT_FUNCTION(bool (*)(QSemaphore*, int), "_ZN10QSemaphore10tryAcquireEi");
    const bool taken = qt(this, n);
    if (taken)
        ::acquire(this);
    return taken;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    QT_FUNCTION(bool (*)(QSemaphore*, int, int), "_ZN10QSemaphore10tryAcquireEii");
    const bool taken = qt(this, n, timeout);
    if (taken)
        ::acquire(this);
    return taken;
}

void QSemaphore::release(int n)
{
    QT_FUNCTION(void (*)(QSemaphore*, int), "_ZN10QSemaphore7releaseEi");
    ::release(this);
    qt(this, n);
}

// --- QtConcurrent and QFuture: a task is started, runs on a pool thread
// (where it first asks whether it was cancelled) and reports its end; the
// future's mutex stands for the task. Results pass under that mutex, which
// the QMutex functions above show. ---

void QFutureInterfaceBase::reportStarted()
{
    QT_FUNCTION(void (*)(QFutureInterfaceBase*), "_ZN20QFutureInterfaceBase13reportStartedEv");
    release(mutex());
    qt(this);
}

bool QFutureInterfaceBase::isCanceled() const
{
    QT_FUNCTION(bool (*)(const QFutureInterfaceBase*), "_ZNK20QFutureInterfaceBase10isCanceledEv");
    acquire(mutex());
    return qt(this);
}

void QFutureInterfaceBase::reportFinished()
{
    QT_FUNCTION(void (*)(QFutureInterfaceBase*), "_ZN20QFutureInterfaceBase14reportFinishedEv");
    release(mutex());
    qt(this);
}

bool QFutureInterfaceBase::isFinished() const
{
    QT_FUNCTION(bool (*)(const QFutureInterfaceBase*), "_ZNK20QFutureInterfaceBase10isFinishedEv");
    const bool finished = qt(this);
    if (finished)
        acquire(mutex());
    return finished;
}

void QFutureInterfaceBase::waitForFinished()
{
    QT_FUNCTION(void (*)(QFutureInterfaceBase*), "_ZN20QFutureInterfaceBase15waitForFinishedEv");
    qt(this);
    acquire(mutex());
}

void QFutureInterfaceBase::waitForResult(int resultIndex)
{
    QT_FUNCTION(void (*)(QFutureInterfaceBase*, int), "_ZN20QFutureInterfaceBase13waitForResultEi");
    qt(this, resultIndex);
    acquire(mutex());
}

// --- Posted events: queued signals, queued and blocking invokeMethod calls
// and postEvent. Qt puts the event into the receiving thread's list under
// its own mutex and wakes that thread's glib main context; the receiving
// thread takes the events out and hands each to QObject::event, where the
// receiver takes over what the sender handed over:
//   - the sender object, from a queued signal of it (QMetaObject::activate),
//   - the receiver object, from an invokeMethod call on it,
//   - the event itself, from postEvent,
//   - the receiving thread's main context, from any wake-up of it (the
//     wake-up is a glib call, which Qt makes through glib's library).
// The first three are released before Qt takes the event, so what the
// sender did before is covered even when the receiver takes the event out
// of its list before the wake-up. What Qt itself allocates for the event
// (its copies of the arguments, the slot object) is written inside Qt after
// that release: tsan.supp names those places and leaves Qt Core's own
// allocations and copies unrecorded. A blocking call returns after
// the receiver has handled the event: the receiver releases itself after
// each event. ---

extern "C" {
struct _GMainContext;
using GMainContext = _GMainContext;
GMainContext* g_main_context_default();
GMainContext* g_main_context_get_thread_default();
}

namespace {

// The main context of the calling thread's event dispatcher: the one it
// pushed as its thread default, or glib's default one (the main thread's).
const void* currentMainContext()
{
    GMainContext* context = g_main_context_get_thread_default();
    return context ? context : g_main_context_default();
}

// The creation of a thread's main context (and of the descriptor its
// wake-ups write to) comes before any wake-up of it.
const void* creationOf(const GMainContext* context)
{
    return reinterpret_cast<const char*>(context) + 1;
}

// What a thread did before it ended comes before QThread::wait() and
// QThread::isFinished() tell that it ended.
const void* endOf(const QThread* thread)
{
    return thread;
}

} // namespace

extern "C" void g_main_context_push_thread_default(GMainContext* context)
{
    QT_FUNCTION(void (*)(GMainContext*), "g_main_context_push_thread_default");
    release(creationOf(context));
    qt(context);
}

// A thread that has served its posted events wakes its own main context
// when another thread posted meanwhile; it does so holding its posted-event
// list's mutex, just before it drops the events served from the list. The
// posters woke the context after they put their events into the list (and
// maybe moved the list to a larger block), so what they did comes before
// the thread's own wake-up. Not seen: a poster that has filled the list but
// not yet woken the context, and a poster that reads the list after the
// thread dropped served events from it; Qt does both under that mutex, in
// code without symbols. What ThreadSanitizer records of that work are the
// C library calls Qt makes (malloc, memcpy, memmove, free), which tsan.supp
// leaves unrecorded when Qt Core makes them (called_from_lib).
extern "C" void g_main_context_wakeup(GMainContext* context)
{
    QT_FUNCTION(void (*)(GMainContext*), "g_main_context_wakeup");
    acquire(creationOf(context));
    if (context == currentMainContext())
        acquire(context);
    release(context);
    qt(context);
}

// A thread's event dispatcher leaves its main context as the thread ends,
// before QThread marks it finished.
extern "C" void g_main_context_pop_thread_default(GMainContext* context)
{
    QT_FUNCTION(void (*)(GMainContext*), "g_main_context_pop_thread_default");
    release(endOf(QThread::currentThread()));
    qt(context);
}

namespace {

// What a sender hands over with its queued signals goes through a token of
// this library's own, never through the sender's memory: a sender may be
// deleted (and its memory given to another object) while its events are
// still on their way.
char senderTokens[4096];
const void* tokenOf(const QObject* sender)
{
    return &senderTokens[(reinterpret_cast<quintptr>(sender) >> 4) % sizeof senderTokens];
}

// The sender of a queued signal's event, read before anything is acquired:
// the event was written inside Qt, so the read is not checked.
__attribute__((no_sanitize("thread"))) const QObject* senderOf(QEvent* event)
{
    return event->type() == QEvent::MetaCall ? static_cast<QMetaCallEvent*>(event)->sender() : nullptr;
}

} // namespace

// Every event that reaches an object of the project's classes, or of Qt's
// libraries other than Qt Core, passes here (overrides of event() call it).
bool QObject::event(QEvent* event)
{
    QT_FUNCTION(bool (*)(QObject*, QEvent*), "_ZN7QObject5eventEP6QEvent");
    acquire(currentMainContext());
    acquire(event);
    acquire(this);
    if (const QObject* sender = senderOf(event))
        acquire(tokenOf(sender));
    const bool handled = qt(this, event);
    release(this);
    return handled;
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    QT_FUNCTION(void (*)(QObject*, QEvent*, int), "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    release(event);
    qt(receiver, event, priority);
}

void QMetaObject::activate(QObject* sender, int signalIndex, void** arguments)
{
    QT_FUNCTION(void (*)(QObject*, int, void**), "_ZN11QMetaObject8activateEP7QObjectiPPv");
    release(tokenOf(sender));
    qt(sender, signalIndex, arguments);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* meta, int localSignalIndex, void** arguments)
{
    QT_FUNCTION(void (*)(QObject*, const QMetaObject*, int, void**), "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    release(tokenOf(sender));
    qt(sender, meta, localSignalIndex, arguments);
}

void QMetaObject::activate(QObject* sender, int signalOffset, int localSignalIndex, void** arguments)
{
    QT_FUNCTION(void (*)(QObject*, int, int, void**), "_ZN11QMetaObject8activateEP7QObjectiiPPv");
    release(tokenOf(sender));
    qt(sender, signalOffset, localSignalIndex, arguments);
}

bool QMetaObject::invokeMethod(QObject* object, const char* member, Qt::ConnectionType type,
                               QGenericReturnArgument result, QGenericArgument a0, QGenericArgument a1,
                               QGenericArgument a2, QGenericArgument a3, QGenericArgument a4, QGenericArgument a5,
                               QGenericArgument a6, QGenericArgument a7, QGenericArgument a8, QGenericArgument a9)
{
    QT_FUNCTION(bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
                         QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                         QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument),
                "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument"
                "16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
    release(object);
    const bool invoked = qt(object, member, type, result, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    if (type == Qt::BlockingQueuedConnection)
        acquire(object);
    return invoked;
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* result)
{
    QT_FUNCTION(bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*),
                "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    release(object);
    const bool invoked = qt(object, slot, type, result);
    if (type == Qt::BlockingQueuedConnection)
        acquire(object);
    return invoked;
}

bool QMetaMethod::invoke(QObject* object, Qt::ConnectionType type, QGenericReturnArgument result,
                         QGenericArgument a0, QGenericArgument a1, QGenericArgument a2, QGenericArgument a3,
                         QGenericArgument a4, QGenericArgument a5, QGenericArgument a6, QGenericArgument a7,
                         QGenericArgument a8, QGenericArgument a9) const
{
    QT_FUNCTION(bool (*)(const QMetaMethod*, QObject*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
                         QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                         QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument),
                "_ZNK11QMetaMethod6invokeEP7QObjectN2Qt14ConnectionTypeE22QGenericReturnArgument"
                "16QGenericArgumentS5_S5_S5_S5_S5_S5_S5_S5_S5_");
    release(object);
    const bool invoked = qt(this, object, type, result, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    if (type == Qt::BlockingQueuedConnection)
        acquire(object);
    return invoked;
}

// --- QThread: a thread ends inside Qt ---

bool QThread::wait(QDeadlineTimer deadline)
{
    QT_FUNCTION(bool (*)(QThread*, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = qt(this, deadline);
    if (ended)
        acquire(endOf(this));
    return ended;
}

bool QThread::wait(unsigned long time)
{
    QT_FUNCTION(bool (*)(QThread*, unsigned long), "_ZN7QThread4waitEm");
    const bool ended = qt(this, time);
    if (ended)
        acquire(endOf(this));
    return ended;
}

bool QThread::isFinished() const
{
    QT_FUNCTION(bool (*)(const QThread*), "_ZNK7QThread10isFinishedEv");
    const bool finished = qt(this);
    if (finished)
        acquire(endOf(this));
    return finished;
}


// --- QThreadPool jobs given as functions ---
#include <QRunnable>
#include <QThreadPool>
#include <functional>
namespace {
class HandedOverJob : public QRunnable
{
public:
    explicit HandedOverJob(std::function<void()> job) : m_job(std::move(job)) { release(this); }
    ~HandedOverJob() override { acquire(this); }
    void run() override
    {
        acquire(this);
        m_job();
    }

private:
    std::function<void()> m_job;
};
} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    QT_FUNCTION(void (*)(QThreadPool*, QRunnable*, int), "_ZN11QThreadPool5startEP9QRunnablei");
    if (!functionToRun)
        return;
    qt(this, new HandedOverJob(std::move(functionToRun)), priority);
}
