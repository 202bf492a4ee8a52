#pragma once

#include "core/pausableworker.h"

namespace Kx::Qiv3::UI {

// The application's worker for slow periodic duties ("Service thread"): one
// turn about every 500 ms. A suspend takes effect at the start of the next
// turn, which then waits until resumed or told to quit.
class ServiceThread : public PausableWorker
{
    Q_OBJECT

public:
    explicit ServiceThread(QObject* parent = nullptr);

    static constexpr int TurnPeriodMs = 500;

public slots:
    void process();
};

} // namespace Kx::Qiv3::UI
