#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"

#include <QObject>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The times of one event, or of one bib in a run, as every reader of results
// receives them (programs, rankings, boards, printer, serial output): one
// record filled in place by EventsListModelEx::calcTimes and its relatives.
// Absent values are results that could not be made, never zeros.
struct EventTimes
{
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The record a result starts from; keeps nothing of an earlier one.
    void reset() { *this = EventTimes(); }

    // Simple stopwatch: the sequence number of a stop.
    quint32 auxNumber = 0;
    QVariant idEvent;
    quint32 bibNumber = 0;
    quint32 run = 0;
    // QSTOP when the record carries a status instead of a time.
    quint32 logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    quint32 physicalChannel = 0xFFFF;
    // Qiv3Enum::RankFlag bits.
    qint64 rankFlags = 0;
    boost::optional<qint64> aux;
    boost::optional<qint64> aux2;
    boost::optional<quint32> group;
    // Penalty of the run up to the event (with the earlier runs' when a
    // total is made), of the event alone, and per passage.
    boost::optional<double> penalty;
    boost::optional<double> eventPenalty;
    boost::optional<double> averagePenalty;
    // Show jumping: faults of the start, of the phases, of the maximum time.
    boost::optional<double> startPenalty;
    boost::optional<double> phasePenalty;
    boost::optional<double> timePenalty;
    boost::optional<double> phaseTimePenalty;
    boost::optional<qint64> netTime;
    boost::optional<qint64> lapTime;
    boost::optional<qint64> totalWithPenalty;
    // The time rankings use: the net time, with the earlier runs' time when
    // a total is asked for.
    boost::optional<qint64> totalTime;
    boost::optional<qint64> previousRunsTime;
    boost::optional<qint64> ticksAux;
    boost::optional<qint64> radioSpeedTime;
    // Simple stopwatch: time from the stop of sequence 1.
    boost::optional<qint64> sequenceTime;
    boost::optional<qint64> timeCorrection;
    boost::optional<double> radioSpeed;
    boost::optional<double> lapSpeed;
    boost::optional<double> averageSpeed;
    boost::optional<quint32> previousChannel;
    // Show jumping: the phase-1 result carried into phase 2.
    boost::optional<qint64> phase1NetTime;
    boost::optional<double> phase1Penalty;
    boost::optional<double> phase1EventPenalty;
    boost::optional<double> phase1TimePenalty;
    boost::optional<qint64> phase1TimeCorrection;
    EventPtr event;
    EventPtr start;
    // Pursuit start: the start of the reference athlete.
    EventPtr referenceStart;
};

// One line of a bib's lap list.
struct LapEntry
{
    // Logical channel: 1, 2, ... for laps, the end event's for the last line.
    quint32 lap = 0;
    boost::optional<quint32> rowIndex;
    boost::optional<qint64> ticks;
    boost::optional<qint64> splitTime;
    boost::optional<qint64> lapTime;
    boost::optional<double> averageSpeed;
    boost::optional<double> lapAverageSpeed;
    boost::optional<double> radioSpeed;
    // Vintage cars: the signed deviation penalty of the passage.
    boost::optional<double> penalty;
};

// The furthest passage of one group of a run, for the ranking by groups.
class LapGroup : public QObject
{
public:
    Entities::EntityPtr<Entities::Event> furthestPassage;
    Entities::EntityPtr<Entities::Event> start;
    // The time of day the group is ranked by.
    boost::optional<qint64> time;
    // Group start: the group index + 1.
    boost::optional<quint32> startBib;
    quint32 lapCount = 0;
    quint32 logicalChannel = 0;
};

} // namespace Kx::Qiv3::UI
