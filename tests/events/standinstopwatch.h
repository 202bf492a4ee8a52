#pragma once

#include "events/stopwatchrules.h"

namespace Kx::Qiv3::Test {

// A stopwatch of no kind the code below the programs knows: a plain
// stopwatch whose worker's clock is the one given (none: no worker).
class StandInStopwatch : public UI::StopwatchRules
{
public:
    SSEnum::Configuration configuration() const override { return SSEnum::NORMAL_MODE_CRONO_BASE; }
    qlonglong baseTime() const override { return 0; }
    bool isPrintStartTime() const override { return false; }
    bool isHandleBibNumber() const override { return false; }
    boost::optional<WorkerClock> workerClock() const override { return clock; }
    boost::optional<CurrentAthlete> currentAthlete() const override { return boost::none; }

    boost::optional<WorkerClock> clock;
};

} // namespace Kx::Qiv3::Test
