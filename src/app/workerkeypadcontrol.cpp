/*
 * Connects program workers to the application's key entry, timers, cyclic events, sound and key
 * queue. WorkerKeypadControl passes each request to its own KeyControl or to the application's
 * shared key emitter and hardware. applicationWorkerHooks() builds a table of functions that
 * capture nothing and look the application up at each call, so the table itself holds no reference
 * to it. When the application is absent, a hook returns null, none or false, or does nothing.
 */
#include "app/workerkeypadcontrol.h"

#include "app/application.h"
#include "app/cyclichandlerex.h"
#include "app/keyemitter.h"
#include "app/systemhw.h"
#include "app/timersoftware.h"

#include <QPointer>
#include <QTimer>

namespace Kx::Qiv3::UI {

bool WorkerKeypadControl::isEntryOpen() const
{
    return m_control.form() != nullptr;
}

void WorkerKeypadControl::quitEntry()
{
    // No key goes with this quit, unlike the one from endEntryWithKey().
    m_control.setQuit(boost::none, false, false);
    // The key control drops a quit that comes while the entry is binding its
    // field, before it waits: the quit is asked again until no entry is
    // open any more, or the worker would stay in it.
    QTimer::singleShot(QuitRetryMs, &m_control, [this] {
        // Only the state at this moment counts: an entry opened within the 50 ms is ended as well.
        if (isEntryOpen())
            quitEntry();
    });
}

void WorkerKeypadControl::setError()
{
    emit m_control.setError();
}

namespace {

// Each call reads the application anew, so the hooks stay valid when the
// application object is replaced or gone.
TimerSoftware* applicationTimer(int index)
{
    // The local copy keeps the application alive during the lookup.
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->softwareTimers().timer(index) : nullptr;
}

} // namespace

WorkerKeypad::NumberResult WorkerKeypadControl::getNumber(const NumberEntry& entry)
{
    NumberResult result;
    // A negative index means an entry without a software timer.
    TimerSoftware* timer = entry.timer >= 0 ? applicationTimer(entry.timer) : nullptr;
    // getInt() reports the key and the Alt state through the two pointers, while the number comes
    // back as an optional.
    const boost::optional<quint32> number =
        m_control.getInt(entry.field, entry.isFocused, true, entry.initial, entry.min, entry.max, entry.exitKeys,
                         &result.key, &result.isAltPressed, KeyControl::KeepTypedKeys, entry.timeout,
                         entry.timeoutKey, timer, false, 0, entry.zeroIsValue, 0);
    // An entry that yields no number gives back the initial one: with initial 5 the result is 5,
    // just as if 5 had been entered. The number alone does not tell the two apart.
    result.number = number.value_or(entry.initial);
    return result;
}

WorkerKeypad::TextResult WorkerKeypadControl::getText(QObject* field, const QString& initial)
{
    TextResult result;
    result.text = m_control.getText(field, true, true, &result.key, initial);
    return result;
}

void WorkerKeypadControl::endEntryWithKey(int key)
{
    m_control.setQuit(Qt::Key(key), false, false);
}

void WorkerKeypadControl::resetTimeout()
{
    m_control.resetTimeout();
}

void WorkerKeypadControl::setActiveFocus()
{
    emit m_control.setActiveFocus();
}

int WorkerKeypadControl::takeTypedKey()
{
    const QSharedPointer<Application> application = applicationInstance;
    // 0 stands for no key when there is no application.
    return application ? application->keyEmitter()->takeKey() : 0;
}

void WorkerKeypadControl::putBackTypedKey(int key)
{
    if (const QSharedPointer<Application> application = applicationInstance)
        application->keyEmitter()->putBackKey(key);
}

bool WorkerKeypadControl::isAltPressed() const
{
    const QSharedPointer<Application> application = applicationInstance;
    // Missing hardware counts as Alt not pressed.
    const SystemHw* hardware = application ? application->systemHw() : nullptr;
    return hardware && hardware->isAltPressed();
}

std::shared_ptr<const ProgramWorkerHooks> applicationWorkerHooks()
{
    auto hooks = std::make_shared<ProgramWorkerHooks>();
    // Each call makes a new keypad that the caller owns, with a key control of its own, so a quit
    // or a timeout reset on one does not reach another's entry.
    hooks->createKeypad = [] { return std::unique_ptr<WorkerKeypad>(std::make_unique<WorkerKeypadControl>()); };
    hooks->eventSource = []() -> QObject* { return applicationInstance.data(); };
    hooks->softwareTimer = [](int index) -> QObject* { return applicationTimer(index); };
    hooks->isSoftwareTimerRunning = [](int index) {
        // A missing timer reads as not running, so a worker polling it does not wait for it.
        const TimerSoftware* timer = applicationTimer(index);
        return timer && timer->isRunning();
    };
    hooks->stopSoftwareTimer = [](int index) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->stop();
    };
    // None means a stopped timer or no timer at all. A 0 means run out and is given only once, as
    // taking it also stops the timer, so one reader should poll a given timer.
    hooks->takeSoftwareTimerCount = [](int index) -> boost::optional<int> {
        TimerSoftware* timer = applicationTimer(index);
        return timer ? timer->takeCount() : boost::none;
    };
    hooks->setSoftwareTimerEmitsEnd = [](int index, bool enabled) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->setEmitTimerEnd(enabled);
    };
    hooks->loadSoftwareTimer = [](int index, uint count) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->setValue(count);
    };
    hooks->shortenSoftwareTimer = [](int index, uint count) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->shorten(count);
    };
    hooks->isCyclicEventActive = [](int slot) {
        const QSharedPointer<Application> application = applicationInstance;
        // The handler is fetched from the workers at each call and may be null, which reads as an
        // inactive event.
        const CyclicHandlerEx* cyclic = application ? application->workers().cyclicHandler() : nullptr;
        return cyclic && cyclic->isCyclicEventActive(slot);
    };
    hooks->stopCyclicEvent = [](int slot) {
        const QSharedPointer<Application> application = applicationInstance;
        if (CyclicHandlerEx* cyclic = application ? application->workers().cyclicHandler() : nullptr)
            cyclic->stopCyclicEvent(slot);
    };
    hooks->enableRunningTime = [](int displayMode) {
        const QSharedPointer<Application> application = applicationInstance;
        // The number must be a value of Qiv3Enum::DisplayMode, as the cast does not check it.
        if (CyclicHandlerEx* cyclic = application ? application->workers().cyclicHandler() : nullptr)
            cyclic->enableRunningTimeCyclicEvent(Qiv3Enum::DisplayMode(displayMode), false);
    };
    hooks->eventBeep = [] {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->eventBeep();
    };
    hooks->sound = [](uint frequencyHz, uint durationMs) {
        const QSharedPointer<Application> application = applicationInstance;
        if (SystemHw* systemHw = application ? application->systemHw() : nullptr)
            systemHw->setSound(frequencyHz, durationMs, true, true);
    };
    hooks->isStopHoldoffSwitchedOff = [] {
        const QSharedPointer<Application> application = applicationInstance;
        const SystemHw* systemHw = application ? application->systemHw() : nullptr;
        // The line status is passed on unchanged; without hardware the answer is false, the same
        // as for a line that is not set.
        return systemHw && systemHw->lineStatusStopHoldoff();
    };
    hooks->emitKey = [](int key, QObject* receiver) {
        const QSharedPointer<Application> application = applicationInstance;
        if (!application)
            return;
        // The emitter serves the user interface's thread; the page may go
        // meanwhile.
        KeyEmitter* emitter = application->keyEmitter();
        // Becomes null when the page is deleted, so the queued call can tell that its receiver has
        // gone. A plain pointer would dangle by then.
        const QPointer<QObject> page(receiver);
        // Queued even when called from the emitter's own thread: the hook returns before the key
        // is emitted. The call is dropped if the emitter is destroyed first.
        QMetaObject::invokeMethod(
            emitter,
            [emitter, key, page] {
                if (page)
                    emitter->emitKey(Qt::Key(key), page);
            },
            Qt::QueuedConnection);
    };
    hooks->queueTypedKey = [](int key, qint64 intervalMs) {
        const QSharedPointer<Application> application = applicationInstance;
        KeyEmitter* emitter = application ? application->keyEmitter() : nullptr;
        // The interval is checked before the key is added, so a key that comes too soon is not
        // queued. The caller learns this from false, which it also gets when there is no emitter.
        if (!emitter || !emitter->isKeyTimeoutElapsed(intervalMs))
            return false;
        emitter->addKey(key);
        return true;
    };
    // Handed out as pointer to const, so that the workers sharing the table cannot replace a hook.
    return hooks;
}

} // namespace Kx::Qiv3::UI
