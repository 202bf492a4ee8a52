// The ranking printouts of the swimming worker: a job on the global thread
// pool that keeps the printer to itself for its whole run and prints, for
// its heat (or every started heat), the title, the heat's header and the
// standing the printout type asks for, then the disqualified and withdrawn
// lanes. Each heat is ranked under the memory lock and printed from the
// copy that ranking took: the loop may go on timing the current heat
// meanwhile, and the printout never reads the memory it changes.
#include "prgs/swimming/swimmingthread.h"

#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <exception>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

constexpr int RankingTextMode = 1;
constexpr int RankingTextAttribute = 2;
constexpr uint RankingTimeFormat = 0x2000;
// The events a copy of the touches leaves out: starts, annulled, not
// started, not arrived and disqualified.
constexpr uint CopyNandMask = 929;
// The events a lap standing leaves out: annulled, not started, not
// arrived, disqualified, skipped and backup times.
constexpr uint LapStandingNandMask = 33588128;
constexpr uint LapStandingResetChannel = 0xFFFB;
// The printer and the model's thread keep pace with the rows.
constexpr unsigned long RowPauseMs = 2;
constexpr uint StandingPositions = 10;

bool swRankIsStandingLane(const LaneHeats::Lane& record)
{
    return (record.flags & SWEnum::FLAG_LANE_ABITATA) && !(record.flags & SWEnum::FLAG_LANE_SQUALIFICATO);
}

// The lane 1 to 10 of the heat whose athlete has the bib; 0 for none.
uint swRankLaneOfBib(const LaneHeats::SwimmingHeat& heat, qint64 bibNumber)
{
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        if (qint64(SwimmingLanes::laneOf(heat, lane).bibNumber) == bibNumber)
            return lane;
    }
    return 0;
}

} // namespace

// What one printout job holds while it runs.
struct SwimmingThread::RankingPrintout
{
    PrintOutput* printer = nullptr;
    std::unique_ptr<RankingsListModelEx> model;
    int type = SWEnum::STAMPA_STANDARD;
    bool listPrinted = false;
};

QVector<QPair<int, uint>> SwimmingThread::rankingPrintouts() const
{
    // A copy of its own: the printout jobs append on pool threads, and a
    // shared copy read here would be written in place once ours let go.
    QMutexLocker lock(&m_memoryMutex);
    return QVector<QPair<int, uint>>(m_rankingPrintouts.cbegin(), m_rankingPrintouts.cend());
}

void SwimmingThread::runRankingPrintout(uint run, int printoutType)
{
    Utils::setCurrentThreadName(QStringLiteral("PrintRankingThread"));
    {
        QMutexLocker lock(&m_memoryMutex);
        if (m_rankingPrintouts.size() >= KeptRequests)
            m_rankingPrintouts.removeFirst();
        m_rankingPrintouts.append(qMakePair(printoutType, run));
    }
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (printer) {
        RankingPrintout job;
        job.printer = printer;
        job.model = std::make_unique<RankingsListModelEx>(open, QUuid::createUuid().toString(QUuid::WithoutBraces));
        job.model->setIsUseRunsForTotal(false);
        const bool allHeats = printoutType == SWEnum::STAMPA_CLASS_TUTTE;
        job.type = allHeats ? int(SWEnum::STAMPA_CLASS_UFFICIALE) : printoutType;
        const uint first = allHeats ? 1u : run;
        const uint last = allHeats ? HeatRecords - 1 : run;
        {
            // Any other printout waits until this one ends.
            QMutexLocker printing(&printer->mutex());
            for (uint heat = first; heat <= last; ++heat)
                printRankingHeat(job, heat);
        }
        // The model's set goes from the race file on this thread's
        // connection, before it is dropped.
        job.model.reset();
    }
    Dal_QxORM::removeDatabaseByThread();
    ++m_rankingPrintoutsEnded;
}

void SwimmingThread::printRankingHeat(RankingPrintout& job, uint run)
{
    if (!isHeatRun(run) || !(swimmingHeat(run).flags & SWEnum::FLAG_RACE_STARTED))
        return;
    try {
        SwimmingHeat heat;
        rankHeatTaking(run, job.model.get(), true, heat);
        if (job.model->getRankCount() == 0)
            return;
        PrintOutput& printer = *job.printer;
        printer.printLineFeed(2);
        QString title = tr("Official Standing");
        if (job.type == SWEnum::STAMPA_CLASS_MANUALI)
            title = tr("Manual");
        else if (job.type == SWEnum::STAMPA_COPIA)
            title = tr(" Unofficial - Backup");
        printer.printText(RankingTextMode, RankingTextAttribute, title + QStringLiteral("\r\n"));
        const bool byHeats = job.type == SWEnum::STAMPA_CLASS_BATTERIE;
        if (!byHeats)
            printHeaderOf(heat, 0, run);
        else if (m_program && m_program->isPrintHeader())
            printHeaderOf(heat, 3, run);
        printResultsLegend(byHeats);
        job.listPrinted = false;
        switch (job.type) {
        case SWEnum::STAMPA_COPIA:
            printTouchCopy(job, heat, run);
            break;
        case SWEnum::STAMPA_CLASS_BATTERIE:
            printStandingsByHeats(job, heat, run);
            break;
        case SWEnum::STAMPA_CLASS_UFF_LAP:
            printLapStandings(job, heat, run);
            printArrivalStanding(job, heat);
            break;
        default:
            printArrivalStanding(job, heat);
            break;
        }
        const bool official = job.type == SWEnum::STAMPA_CLASS_UFFICIALE || job.type == SWEnum::STAMPA_CLASS_UFF_LAP;
        if (official && (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL))
            markHeatPrinted(run);
        printer.printLineFeed(job.listPrinted ? 2 : 1);
    } catch (const std::exception& failure) {
        // The rest of this heat is left out; the next heats are printed.
        KX_LOG_EXCEPTION(failure);
    }
}

void SwimmingThread::markHeatPrinted(uint run)
{
    editHeat(run, [](SwimmingHeat& heat) { heat.flags |= SWEnum::FLAG_RACE_PRINTED; });
    if (m_program)
        m_program->storeRunPrinted(run);
}

void SwimmingThread::printArrivalStanding(RankingPrintout& job, const SwimmingHeat& heat)
{
    PrintOutput& printer = *job.printer;
    printer.printText(RankingTextMode, RankingTextAttribute, tr("Arrival") + QStringLiteral("\r\n"));
    const bool manual = job.type == SWEnum::STAMPA_CLASS_MANUALI;
    const bool withName = m_program && m_program->isUsingBibNumbers()
                          && (job.type == SWEnum::STAMPA_CLASS_UFFICIALE || job.type == SWEnum::STAMPA_CLASS_UFF_LAP);
    const uint sides = poolSides();
    uint printedPosition = 0;
    for (uint position = 1; position <= StandingPositions; ++position) {
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
            const Lane& record = SwimmingLanes::laneOf(heat, lane);
            if (record.arrival != position
                || (record.flags & (SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO)))
                continue;
            const int side = manual ? SwimmingLaps::manualLaneSide(heat, lane, sides)
                                    : SwimmingLaps::laneSide(heat, lane, sides);
            const EventPtr& event = manual ? record.manualEvent[size_t(side)] : record.touchEvent[size_t(side)];
            printResultsOf(heat, job.type, event, lane, true, &printedPosition, withName);
        }
    }
    job.listPrinted = printLaneList(job, heat, SWEnum::FLAG_LANE_SQUALIFICATO, tr("DISQUALIFIED"));
    job.listPrinted = printLaneList(job, heat, SWEnum::FLAG_LANE_RITIRATO, tr("ABANDON")) || job.listPrinted;
}

bool SwimmingThread::printLaneList(RankingPrintout& job, const SwimmingHeat& heat, uint flag, const QString& title)
{
    PrintOutput& printer = *job.printer;
    bool first = true;
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        if (!(SwimmingLanes::laneOf(heat, lane).flags & flag))
            continue;
        if (first) {
            printer.printLineFeed(1);
            printer.printText(RankingTextMode, RankingTextAttribute, title);
            printer.printCrLf(1);
            printer.printText(RankingTextMode, RankingTextAttribute, tr("Lanes n.:"));
            printer.printCrLf(1);
            first = false;
        } else {
            printer.printf(RankingTextMode, RankingTextAttribute, "-");
        }
        printer.printf(RankingTextMode, RankingTextAttribute, "%u",
                       m_program ? m_program->getValueFromLaneNumber(lane) : lane);
    }
    return !first;
}

// Every touch of the heat in the order of the list, as the timing printed
// it.
void SwimmingThread::printTouchCopy(RankingPrintout& job, const SwimmingHeat& heat, uint run)
{
    EventsListModelEx* stored = events();
    if (!stored)
        return;
    for (const EventPtr& event : stored->events()) {
        if (!event || uint(event->Run()) != run || event->hasFlag(CopyNandMask))
            continue;
        const uint lane = swRankLaneOfBib(heat, event->BibNumber());
        if (lane != 0)
            printResultsOf(heat, SWEnum::STAMPA_COPIA, event, lane, false, nullptr, false);
    }
}

void SwimmingThread::printPassageTitle(RankingPrintout& job, const SwimmingHeat& heat, uint run, uint lap)
{
    PrintOutput& printer = *job.printer;
    if (lap == heat.totalLaps) {
        printer.printText(RankingTextMode, RankingTextAttribute, tr("Arrival") + QStringLiteral("\r\n"));
        return;
    }
    const uint metres = m_program ? m_program->getDistanceFromLap(run, lap) : 0u;
    QString title = tr("Passage n. %2u (%4u)");
    const int lapAt = title.indexOf(QLatin1String("%2u"));
    if (lapAt >= 0)
        title.replace(lapAt, 3, QString::asprintf("%2u", lap));
    const int metresAt = title.indexOf(QLatin1String("%4u"));
    if (metresAt >= 0)
        title.replace(metresAt, 3, QString::asprintf("%4u", metres));
    printer.printText(RankingTextMode, RankingTextAttribute, title + QStringLiteral("\r\n"));
}

// One standing line: the rank (blank when the line before printed the
// same), the lane as shown and the lap, the time, then the bib or run
// (by heats) or the third-time mark.
void SwimmingThread::printStandingLine(RankingPrintout& job, const RankingPtr& row, uint lane, uint lap, uint rank,
                                       uint& lastRank, bool byHeats)
{
    PrintOutput& printer = *job.printer;
    const RunningRace* open = race();
    const uint precision = open ? open->timePrecision() : 0u;
    const qint64 net = row->NetTime();
    if (rank == lastRank)
        printer.printf(RankingTextMode, RankingTextAttribute, "  ");
    else
        printer.printf(RankingTextMode, RankingTextAttribute, "%2u", rank);
    lastRank = rank;
    printer.printf(RankingTextMode, RankingTextAttribute, "%3u%3u ",
                   m_program ? m_program->getValueFromLaneNumber(lane) : lane, lap);
    printer.printTime(RankingTextMode, RankingTextAttribute, getTimePrintFlags(net) | precision | RankingTimeFormat,
                      net);
    if (byHeats) {
        if (net < TicksPerHour) {
            for (uint step = 2; step < precision; ++step)
                printer.printf(RankingTextMode, RankingTextAttribute, " ");
        }
        const bool bibs = m_program && m_program->isUsingBibNumbers();
        printer.printf(RankingTextMode, RankingTextAttribute, " %4u\r\n",
                       uint(bibs ? row->BibNumber() : row->Run()));
        return;
    }
    const SWEnum::Configuration variant = configuration();
    if (variant == SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO || variant == SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI)
        printer.printText(RankingTextMode, RankingTextAttribute, tr(" R2"));
    printer.printCrLf(1);
}

// The standing at every intermediate lap, from the stored touches of that
// lap, then (by the caller) the arrival.
void SwimmingThread::printLapStandings(RankingPrintout& job, const SwimmingHeat& heat, uint run)
{
    RankingsListModelEx& model = *job.model;
    for (uint lap = 1; lap < heat.totalLaps; ++lap) {
        printPassageTitle(job, heat, run, lap);
        model.setRankLogicalChannel(lap);
        model.setRankRun(run);
        model.setRankNandbit(LapStandingNandMask);
        model.calcRanking(true);
        uint printed = 0;
        uint lastRank = 0;
        const int rows = model.isEmpty() ? 0 : model.getRankCount();
        for (int position = 1; position <= rows; ++position) {
            RankingPtr row;
            model.getRankDataByPosition(uint(position), boost::none, &row);
            QThread::msleep(RowPauseMs);
            if (!row)
                continue;
            const uint lane = swRankLaneOfBib(heat, row->BibNumber());
            if (lane == 0 || !swRankIsStandingLane(SwimmingLanes::laneOf(heat, lane)))
                continue;
            printStandingLine(job, row, lane, lap, ++printed, lastRank, false);
        }
        job.printer->printLineFeed(1);
    }
    model.setRankLogicalChannel(LapStandingResetChannel);
}

// At every lap, the lanes of every started heat of the same race together.
void SwimmingThread::printStandingsByHeats(RankingPrintout& job, const SwimmingHeat& heat, uint run)
{
    RankingsListModelEx* model = job.model.get();
    for (uint lap = 1; lap <= heat.totalLaps; ++lap) {
        printPassageTitle(job, heat, run, lap);
        model->setRankLogicalChannel(lap == heat.totalLaps ? uint(Qiv3Enum::QSTOP) : lap);
        model->setRankNandbit(LapStandingNandMask);
        calcHeatRanking(run, lap, model);
        const QMap<uint, SwimmingHeat> all = heats();
        uint lastRank = 0;
        uint previous = 0;
        const int rows = model->isEmpty() ? 0 : model->getRankCount();
        for (int position = 1; position <= rows; ++position) {
            QThread::msleep(RowPauseMs);
            RankingPtr row;
            model->getRankDataByPosition(uint(position), boost::none, &row);
            if (!row)
                continue;
            const SwimmingHeat rowHeat = all.value(uint(row->Run()));
            const uint lane = swRankLaneOfBib(rowHeat, row->BibNumber());
            if (lane == 0 || !swRankIsStandingLane(SwimmingLanes::laneOf(rowHeat, lane)))
                continue;
            const QVariant given = row->property("Rank");
            const uint rank = given.isValid() ? given.toUInt() : previous + 1;
            previous = rank;
            printStandingLine(job, row, lane, lap, rank, lastRank, true);
        }
        job.printer->printLineFeed(1);
    }
}

} // namespace Kx::Qiv3::UI
