// How a training worker prepares its rows before its first turn: a new race
// starts from the first athlete with the boards cleared; a race opened again
// (or whose events changed elsewhere) rebuilds every row from its stored
// events, the row settings and the athletes still on course.
#include "prgs/training/trainingworker.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimesrules.h"
#include "events/laptimes.h"
#include "events/nettimes.h"
#include "events/runtotals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

// The scheduler's running-time pass that may still run is given this long
// to end before the boards are told what comes next.
constexpr unsigned long RunningTimeSettleMs = 100;

} // namespace

// Gives the latest run time in ticks: the finish reference time plus its upper gap, which is held
// in seconds and so is multiplied by TicksPerSecond. A missing finish entry, a zero time or a zero
// gap yields 0, which switches the automatic time-out off.
qint64 TrainingWorker::maxRunTimeOfRace(const RaceState& race)
{
    // The table is held in a local so that the iterator and cend() belong to the same container
    // and stay valid until the return.
    const auto table = race.referenceDataTable();
    const auto found = table.constFind(int(Qiv3Enum::QSTOP));
    if (found == table.cend() || found->time == 0 || found->upperGap == 0)
        return 0;
    return found->time + found->upperGap * TicksPerSecond;
}

// Blocks the calling thread for the settle time, so call it without the row mutex, which the
// running-time display needs for reading the rows. The flag falls only after the wait, when a pass
// already under way has had time to end.
void TrainingWorker::stopRunningTime() const
{
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    QThread::msleep(RunningTimeSettleMs);
    m_race->setRunningTimeFlag(false);
}

QString TrainingWorker::zeroRunningTimeText() const
{
    return DateTime::displayTime(qlonglong(0), m_race->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING));
}

// Settles row 0 in steps that build on each other: the running time stops, the boards are cleared,
// the bib number is fixed, its next run is searched, and only then are the settings saved and the
// athlete sent to the boards. Without a race, program or event model nothing is changed.
void TrainingWorker::startNewRace()
{
    EventsListModelEx* model = events();
    if (!m_race || !m_prg || !model)
        return;
    m_race->setIsNewRaceEntry(false);
    stopRunningTime();
    if (BoardOutput* board = m_race->displayboard()) {
        // The stop command needs the bib and run that the second board set is showing, so they are
        // read before CLEAR is sent.
        const DisplayboardCommand second = board->currentCommand(1);
        sendBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, second.bibNumber, second.run,
                         Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, 1);
        for (const int boardSet : {0, 1})
            sendBoardCommand(DisplayboardCommand::CLEAR, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                             Qiv3Enum::NO_DISPLAY_MODE, boardSet);
        m_race->setRaceBoardFlag(true);
    }
    setMaxRunTime(maxRunTimeOfRace(*m_race));
    const QString zero = zeroRunningTimeText();
    emit timeChanged(0, zero);
    emitLapTimeText(0, zero);
    {
        // A bib number already in row 0 is kept; only an empty one becomes 1. The lock ends here
        // because the signals and the run search below work on copies.
        QMutexLocker lock(&m_prg->rowMutex());
        if (!m_rows[0].bibNumber)
            m_rows[0].bibNumber = 1;
    }
    const uint bibNumber = *row(0).bibNumber;
    emit bibNumberChanged(0, QString::number(bibNumber));
    // Searching from run 0 finds the athlete's first run still to be started; a result of 0 means
    // there is none.
    const uint run = model->searchNextRun(bibNumber, 0, EventPtr(), Qiv3Enum::QSTART);
    if (run == 0) {
        showWarning(tr("No race available!"));
        QMutexLocker lock(&m_prg->rowMutex());
        // Taking the bib number away makes the check on the copied row further down return early,
        // so neither CurrentBibNumber nor SHOW_ATHLETE goes out for an athlete without a run.
        m_rows[0].bibNumber.reset();
    } else {
        m_race->setCurrentRun(run);
    }
    emit runChanged(0, QString::number(run));
    showTrialOf(0);
    saveAllRowSettings();
    const DisplayRow top = row(0);
    if (!top.bibNumber)
        return;
    m_race->saveValue(QStringLiteral("CurrentBibNumber"), QString::number(*top.bibNumber));
    if (top.run) {
        for (const int boardSet : {0, 1})
            sendBoardCommand(DisplayboardCommand::SHOW_ATHLETE, top.bibNumber, *top.run,
                             Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(m_race->displayMode()), boardSet);
    }
}

// Gives each row an athlete first and then derives its status from the stored events. The
// running-time display is switched on or off last, once it is known whether any row is on course.
void TrainingWorker::restoreRows()
{
    EventsListModelEx* model = events();
    if (!m_race || !m_prg || !model)
        return;
    m_race->setIsExitProgram(false);
    // Taken once, so that all rows judge the age of their latest passage against the same moment.
    const qint64 now = DateTime::getDateTime();
    setMaxRunTime(maxRunTimeOfRace(*m_race));
    bool isAnyRunning = false;
    // Without events there is nothing to rebuild: row 0 gets bib 1 in run 1, and the stored row
    // settings are not read.
    if (EventSearch(*model, m_race).isEmpty()) {
        {
            QMutexLocker lock(&m_prg->rowMutex());
            m_rows[0].run = 1;
            m_rows[0].bibNumber = 1;
        }
        showRow(0);
        if (showsTimeOfEmptyRace())
            emit timeChanged(0, DateTime::displayNetTime(qlonglong(0)));
    } else {
        // Held across the whole rebuild so that no reader sees half-filled rows. The calls below
        // lock it again, which works because the mutex is recursive.
        QMutexLocker lock(&m_prg->rowMutex());
        loadRowsFromSettings();
        Entities::EntityList<Entities::Event> running = model->listRunningEvents(0);
        // The athletes the settings name already have their row.
        for (const DisplayRow& named : m_rows) {
            if (!named.bibNumber || !named.run)
                continue;
            // With bib 5 in a row's settings and bibs 5 and 8 running, 5 is removed here and only
            // 8 is left to be placed, so no athlete appears twice.
            const auto shown = std::find_if(running.begin(), running.end(), [&named](const EventPtr& event) {
                return event->BibNumber() == qlonglong(*named.bibNumber) && event->Run() == qlonglong(*named.run);
            });
            if (shown != running.end())
                running.erase(shown);
        }
        for (int index = 0; index < m_rowCount; ++index) {
            // Free rows are filled from the back of the list: with 8 and 9 left over, 9 takes the
            // first free row and 8 the next. Athletes beyond the free rows get none. This must
            // precede restoreRow, which would give an empty row 0 to bib 1.
            if (!m_rows[size_t(index)].bibNumber && !running.empty()) {
                const EventPtr athlete = running.back();
                running.pop_back();
                m_rows[size_t(index)].bibNumber = quint32(athlete->BibNumber());
                m_rows[size_t(index)].run = quint32(athlete->Run());
                saveRowSetting(index);
            }
            if (restoreRow(index, now))
                isAnyRunning = true;
            showRow(index);
        }
    }
    if (isAnyRunning) {
        if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
            hooks->enableRunningTime(int(m_race->displayMode()));
        m_race->setRunningTimeFlag(true);
    } else {
        // Reached after the row mutex is released, since this call sleeps.
        stopRunningTime();
    }
    refreshDisplayboard();
}

// The caller holds the row mutex. True when the row's athlete is on course.
bool TrainingWorker::restoreRow(int index, qint64 now)
{
    EventsListModelEx& model = *events();
    DisplayRow& restored = m_rows[size_t(index)];
    const bool isTotal = m_race->displayMode() == Qiv3Enum::SHOW_TOTAL;
    const uint bestOf = m_race->bestTimeOfRuns();
    // Captures by reference, so it shows the base time as it stands when called; both callers
    // settle baseTime first.
    const auto freeRow = [&] {
        setRowStatus(index, Bits::Cleared);
        emit timeChanged(index, DateTime::displayNetTime(qlonglong(restored.baseTime.value_or(0))));
        emitLapTimeText(index, DateTime::displayNetTime(qlonglong(0)));
    };
    if (!restored.bibNumber) {
        restored.lastPassage.reset();
        restored.startEvent.reset();
        restored.baseTime.reset();
        restored.info.clear();
        // Only the top row is given a default athlete, bib 1 with its next run. This is not
        // written to the row settings.
        if (index == 0) {
            const uint run = model.searchNextRun(1, 0, EventPtr(), Qiv3Enum::QSTART);
            restored.bibNumber = 1;
            restored.run = run;
            // Run 1 has no earlier runs to add up, so a base time is calculated from run 2 on.
            if (isTotal && run >= 2) {
                RunTotals(model).calcBaseTime(QVariant(), 1, run, EventPtr(),
                                              bestOf ? boost::make_optional(bestOf) : boost::none,
                                              restored.baseTime);
            }
        }
        freeRow();
        return false;
    }
    const uint bibNumber = *restored.bibNumber;
    const uint run = restored.run.value_or(0);
    boost::optional<qint64> total;
    // The total is requested only in total display; otherwise a null pointer is passed and the row
    // has no base time.
    restored.startEvent = model.findValidStart(bibNumber, run, EventPtr(), isTotal ? &total : nullptr, false, false,
                                               nullptr, bestOf ? boost::make_optional(bestOf) : boost::none);
    restored.baseTime = isTotal ? total : boost::none;
    // A disqualified athlete's passages all carry the disqualification: they
    // still tell how far it got, so that an arrival stays an arrival.
    EventFilter lastPassageFilter;
    lastPassageFilter.bibNumber = bibNumber;
    lastPassageFilter.run = run;
    lastPassageFilter.nandMask = DroppedPassageFlags | TimeRules::VOID_MASK;
    restored.lastPassage = LapTimes(model).findFurthestPassage(lastPassageFilter, boost::none, nullptr, nullptr);
    restored.info = restoredInfo(restored.startEvent);
    if (!restored.startEvent) {
        restored.lastPassage.reset();
        freeRow();
        return false;
    }
    // An athlete with a start but no later passage is treated as standing at the start, which
    // leads to the Running status below.
    if (!restored.lastPassage)
        restored.lastPassage = restored.startEvent;
    const uint channel = uint(restored.lastPassage->LogicalChannel());
    if (channel == Qiv3Enum::QSTART) {
        setRowStatus(index, Bits::Running);
        return true;
    }
    // An arrival ends the run, so the row does not count as on course. NA_FLAG marks it as not
    // finished; otherwise the arrival is shown and also awaits printing.
    if (channel == Qiv3Enum::QSTOP) {
        setRowStatus(index, restored.lastPassage->hasFlag(NA_FLAG) ? Bits::Dnf
                                                                    : Bits::ShowStop | Bits::ShowStopToPrint);
        return false;
    }
    // With a confirm time of 500 ticks, a lap 800 ticks old gives Running, while one exactly 500
    // old is still shown. A passage without a time gets age 0 and is shown as a lap.
    const qint64 age = now - restored.lastPassage->Ticks().value_or(now);
    setRowStatus(index, age > m_prg->confirmTimeLap() ? Bits::Running : Bits::ShowLap);
    return true;
}

// The start may be null, because restoreRow asks for the info before it checks whether a start was
// found; overrides must allow for that.
QString TrainingWorker::restoredInfo(const EventPtr& start) const
{
    Q_UNUSED(start)
    return QString();
}

} // namespace Kx::Qiv3::UI
