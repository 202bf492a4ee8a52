#pragma once

#include "core/entities/entityptr.h"
#include "core/tlenum.h"
#include "core/vtenum.h"

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The status bits of a training display row. Both training programs use the
// same bits; their enum holders only name them.
namespace TrainingRowBits {

constexpr int Cleared = TLEnum::STATUS_CLEARED;
constexpr int ToClear = TLEnum::STATUS_TO_CLEAR;
constexpr int ToClearNoTime = TLEnum::STATUS_TO_CLEAR_NO_TIME;
constexpr int Running = TLEnum::STATUS_RUNNING;
constexpr int ShowLap = TLEnum::STATUS_SHOW_LAP;
constexpr int ShowStop = TLEnum::STATUS_SHOW_STOP;
constexpr int ShowStopToPrint = TLEnum::STATUS_SHOW_STOP_TO_PRN;
constexpr int Started = TLEnum::STATUS_STARTED;
constexpr int Dnf = TLEnum::STATUS_DNF;

// The tests the workers make on a row's status.
// The row is free (1, 3 and 7).
constexpr int ClearedMask = 0x1;
// The row below a finished row, before that row goes.
constexpr int BelowFinishedMask = 0x3;
// The athlete is on course (8 or 16).
constexpr int OnCourseMask = 0x18;
// An arrival is shown.
constexpr int ArrivalShownMask = 0x60;
// Just started.
constexpr int JustStartedMask = 0x80;
// An arrival or a not-finished is shown.
constexpr int ArrivalOrDnfMask = 0x120;
// The last row may be pushed out: free, arrival shown or not finished.
constexpr int PushableMask = 0x163;
// A passage is shown (16, 32, 64 or 256).
constexpr int PassageShownMask = 0x170;

constexpr bool isOnCourse(int status)
{
    return (status & OnCourseMask) != 0;
}

static_assert(int(VTEnum::STATUS_CLEARED) == Cleared && int(VTEnum::STATUS_TO_CLEAR) == ToClear
                  && int(VTEnum::STATUS_TO_CLEAR_NO_TIME) == ToClearNoTime && int(VTEnum::STATUS_RUNNING) == Running
                  && int(VTEnum::STATUS_SHOW_LAP) == ShowLap && int(VTEnum::STATUS_SHOW_STOP) == ShowStop
                  && int(VTEnum::STATUS_SHOW_STOP_TO_PRN) == ShowStopToPrint
                  && int(VTEnum::STATUS_STARTED) == Started && int(VTEnum::STATUS_DNF) == Dnf,
              "both training programs share the row status bits");

} // namespace TrainingRowBits

// One display row of a training worker: the athlete (bib and run) shown
// there, the row's status bits and the passages it shows. A plain value:
// a copy shares the two events.
struct DisplayRow
{
    int status = TrainingRowBits::Cleared;
    boost::optional<quint32> run;
    boost::optional<quint32> bibNumber;
    // The latest stored passage of the row (start, lap or stop) and the start
    // of its run.
    Entities::EntityPtr<Entities::Event> lastPassage;
    Entities::EntityPtr<Entities::Event> startEvent;
    // Time carried over from the athlete's earlier runs.
    boost::optional<qint64> baseTime;
    // Training light only: the row's free text.
    QString info;

    bool isOnCourse() const { return TrainingRowBits::isOnCourse(status); }

    bool operator==(const DisplayRow& other) const
    {
        return status == other.status && run == other.run && bibNumber == other.bibNumber
               && lastPassage == other.lastPassage && startEvent == other.startEvent && baseTime == other.baseTime
               && info == other.info;
    }
    bool operator!=(const DisplayRow& other) const { return !(*this == other); }
};

// What the running-time display reads of a row: plain values, taken while
// the row mutex is held, since the worker shares the row's events and
// changes them on its own thread.
struct DisplayRowTimes
{
    int status = TrainingRowBits::Cleared;
    boost::optional<quint32> run;
    boost::optional<quint32> bibNumber;
    // The start's time stamp; none without a start or a stamp.
    boost::optional<qint64> startTicks;
    // Whether the row has a start, and a latest passage, at all (a passage
    // may lack its stamp).
    bool hasStart = false;
    bool hasLastPassage = false;
    boost::optional<qint64> lastPassageTicks;
    boost::optional<qint64> baseTime;

    // The caller holds the row mutex.
    static DisplayRowTimes of(const DisplayRow& row);
    bool isOnCourse() const { return TrainingRowBits::isOnCourse(status); }
};

} // namespace Kx::Qiv3::UI
