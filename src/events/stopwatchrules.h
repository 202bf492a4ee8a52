#pragma once

#include "core/ssenum.h"

namespace Kx::Qiv3::UI {

// The settings of the simple stopwatch that the events model and the
// rankings follow. The stopwatch program implements them; the race reaches
// them through TimingProgram::stopwatchRules(). The settings are atomic
// reads.
class StopwatchRules
{
public:
    virtual ~StopwatchRules() = default;

    virtual SSEnum::Configuration configuration() const = 0;
    // The time the stopwatch counts from (ticks); a countdown's is negative.
    virtual qlonglong baseTime() const = 0;
    // Whether a start prints its time of day.
    virtual bool isPrintStartTime() const = 0;
    // Whether the stopwatch keeps athletes' bibs (in the second aux value).
    virtual bool isHandleBibNumber() const = 0;
};

} // namespace Kx::Qiv3::UI
