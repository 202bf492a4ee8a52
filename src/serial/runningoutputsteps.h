#pragma once

#include "events/serialoutput.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::RunningOutputSteps {

using Output = SerialOutput::RunningTimeOutput;

// The athlete's bib that no running output may show.
constexpr uint ReservedBib = 60000;
// Outputs with a start are armed this many ticks (0.1 s) ahead of a first
// time of at least as much, so that the record is on the line when the
// shown second turns.
constexpr qint64 AheadOfFirstTimeTicks = 5000;

// What an event asks of the output once its record is changed.
struct Followup
{
    bool send = false;
    bool reschedule = false;
};

// An event matches a key when the key has a bib, a logical channel (65531
// stands for any) and a run, and all three are the event's.
bool matchesStartKey(const Output& output, uint bibNumber, uint logicalChannel, uint run);
bool matchesFinishKey(const Output& output, uint bibNumber, uint logicalChannel, uint run);

// Brings the output in step with a new, annulled or changed event of its
// athlete; an output at rest (state 0) is left alone. isArmed tells whether
// the output's cyclic event is armed.
Followup applyEvent(Output& output, uint bibNumber, uint logicalChannel, uint run, char kind,
                    const boost::optional<qint64>& ticks, bool isArmed);

// The record the output sends now: its time in ticks and its status letter
// ('D' running, 'd' stopped or reset).
struct DueRecord
{
    qint64 ticks = 0;
    char status = 'd';
};
// Advances the output's state as one record is formatted at the moment now
// (a tick count of the time base) and answers the record to send, if any.
boost::optional<DueRecord> advanceForRecord(Output& output, qint64 now, bool isCronoCut);

// The period an output runs at: 1000 ms from a second on, else 100 ms;
// none below 100 ms.
boost::optional<qint64> normalisedPeriod(qint64 periodMs);

// Where an output with a start is aligned: its start plus its first time,
// a little ahead when that time is long enough.
qint64 alignmentTicks(const Output& output);

} // namespace Kx::Qiv3::UI::RunningOutputSteps
