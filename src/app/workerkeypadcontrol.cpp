#include "app/workerkeypadcontrol.h"

#include "app/application.h"
#include "app/timersoftware.h"

#include <QTimer>

namespace Kx::Qiv3::UI {

bool WorkerKeypadControl::isEntryOpen() const
{
    return m_control.form() != nullptr;
}

void WorkerKeypadControl::quitEntry()
{
    m_control.setQuit(boost::none, false, false);
    // The key control drops a quit that comes while the entry is binding its
    // field, before it waits: the quit is asked again until no entry is
    // open any more, or the worker would stay in it.
    QTimer::singleShot(QuitRetryMs, &m_control, [this] {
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
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->timerSoftware(index) : nullptr;
}

} // namespace

std::shared_ptr<const SingleStartWorker::ApplicationHooks> singleStartWorkerHooks()
{
    auto hooks = std::make_shared<SingleStartWorker::ApplicationHooks>();
    hooks->createKeypad = [] { return std::unique_ptr<WorkerKeypad>(std::make_unique<WorkerKeypadControl>()); };
    hooks->eventSource = []() -> QObject* { return applicationInstance.data(); };
    hooks->softwareTimer = [](int index) -> QObject* { return applicationTimer(index); };
    hooks->isSoftwareTimerRunning = [](int index) {
        const TimerSoftware* timer = applicationTimer(index);
        return timer && timer->isRunning();
    };
    hooks->stopSoftwareTimer = [](int index) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->stop();
    };
    hooks->setSoftwareTimerEmitsEnd = [](int index, bool enabled) {
        if (TimerSoftware* timer = applicationTimer(index))
            timer->setEmitTimerEnd(enabled);
    };
    return hooks;
}

} // namespace Kx::Qiv3::UI
