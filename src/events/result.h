#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"

#include <QMetaType>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <tuple>

namespace Kx::Qiv3::UI {

// The times of one event, or of one bib in a run, as every reader of results
// receives them (programs, rankings, boards, printer, serial output, the
// results model): one plain record filled in place by
// EventsListModelEx::calcTimes and its relatives, or built by the results
// model for the rows it makes itself. Copies travel in queued calls, one per
// row of the results model. Absent values are results that could not be
// made, never zeros. The results model's role of a field is noted where it
// shows one under another name.
struct Result
{
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The record a result starts from; keeps nothing of an earlier one.
    void reset() { *this = Result(); }

    // "Index": simple stopwatch, the sequence number of a stop; the rows the
    // results model makes from the events of a heat, the event's RowIndex.
    quint32 auxNumber = 0;
    QVariant idEvent;
    quint32 bibNumber = 0;
    quint32 run = 0;
    // QSTOP when the record carries a status instead of a time.
    quint32 logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    quint32 physicalChannel = Qiv3Enum::QNO_PHYSICAL_CHANNEL;
    quint32 lapNumber = 0;
    // Swimming: the lane.
    quint32 lane = 0;
    // "Flag": Qiv3Enum::RankFlag bits; a swimming lane row carries the
    // source bits of its touches instead.
    qint64 rankFlags = 0;
    boost::optional<qint64> aux;
    boost::optional<qint64> aux2;
    boost::optional<quint32> bestRun;
    boost::optional<quint32> group;
    // Penalty of the run up to the event (with the earlier runs' when a
    // total is made: "TotalPenalty"), of the event alone, and per passage
    // ("AvgPenalty").
    boost::optional<double> penalty;
    boost::optional<double> eventPenalty;
    boost::optional<double> averagePenalty;
    // Show jumping: faults of the start, of the phases, of the maximum time.
    boost::optional<double> startPenalty;
    boost::optional<double> phasePenalty;
    boost::optional<double> timePenalty;
    boost::optional<double> phaseTimePenalty;
    // "RunTime": rounded as the race rounds net times.
    boost::optional<qint64> netTime;
    // The net time as the ranking compares it, unrounded.
    boost::optional<qint64> rankingRunTime;
    boost::optional<qint64> lapTime;
    // "TotalPenaltyTime".
    boost::optional<qint64> totalWithPenalty;
    // The time rankings use: the net time, with the earlier runs' time when
    // a total is asked for.
    boost::optional<qint64> totalTime;
    boost::optional<qint64> previousRunsTime;
    // "AuxTime": the event's auxiliary ticks; a swimming lane row's backup
    // time.
    boost::optional<qint64> ticksAux;
    // Swimming lane rows: backup minus main time.
    boost::optional<qint64> auxTime2;
    boost::optional<qint64> radioSpeedTime;
    // "Gap". Simple stopwatch: time from the stop of sequence 1.
    boost::optional<qint64> sequenceTime;
    boost::optional<qint64> timeCorrection;
    boost::optional<qint64> rank;
    boost::optional<double> radioSpeed;
    // "AverageSpeed": the speed over the last lap.
    boost::optional<double> lapSpeed;
    // "AverageSpeedStSp": the speed from the start.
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

    // Every field, for comparing records: the key as a variant, the events
    // by identity, an optional by presence and then by value.
    auto fields() const
    {
        return std::tie(auxNumber, idEvent, bibNumber, run, logicalChannel, physicalChannel, lapNumber, lane,
                        rankFlags, aux, aux2, bestRun, group, penalty, eventPenalty, averagePenalty, startPenalty,
                        phasePenalty, timePenalty, phaseTimePenalty, netTime, rankingRunTime, lapTime,
                        totalWithPenalty, totalTime, previousRunsTime, ticksAux, auxTime2, radioSpeedTime,
                        sequenceTime, timeCorrection, rank, radioSpeed, lapSpeed, averageSpeed, previousChannel,
                        phase1NetTime, phase1Penalty, phase1EventPenalty, phase1TimePenalty, phase1TimeCorrection,
                        event, start, referenceStart);
    }
    bool operator==(const Result& other) const { return fields() == other.fields(); }
    bool operator!=(const Result& other) const { return !(*this == other); }
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::Result)
