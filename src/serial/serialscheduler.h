#pragma once

#include "core/pausableworker.h"

namespace Kx::Qiv3::UI {

// The scheduled serial output worker ("SerialScheduler thread"): sleeps on
// the signal semaphore SIGNAL_SEMA_SERIAL_SCHEDULER, which its stop also
// signals. While suspended it waits until resumed.
class SerialScheduler : public PausableWorker
{
    Q_OBJECT

public:
    explicit SerialScheduler(QObject* parent = nullptr);

public slots:
    void process();

private:
    void waitForSchedule();

    static constexpr int ScheduleWaitMs = 100;
};

} // namespace Kx::Qiv3::UI
