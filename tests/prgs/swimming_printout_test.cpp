// The swimming worker's printouts read back from the printer's paper: the
// heat headers of every type, the column legend, the lines of one event in
// every form and lane state, and the seven ranking printouts of a laid-out
// race, run as the pool job that keeps the printer to itself.
#include "swimmingloopfixture.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "db/dbpool.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace Kx::Qiv3::Test {
namespace swimming_loop {
namespace {

using UI::SwimmingThread;
using namespace EventFlags;

constexpr uint PrintedWithdrawn = Inhabited | SWEnum::FLAG_LANE_RITIRATO;
constexpr qint64 PrintedFinish = Qiv3Enum::QSTOP;

// One lane of a laid-out heat: its flags, the laps it counted and the
// seconds of its last touch after the start (none below 0), with the touch's
// flags; a backup time of the same lap when backupSeconds is 0 or more.
struct PrintedLane
{
    uint flags = 0;
    uint laps = 0;
    double seconds = -1;
    qint64 touchFlags = 0;
    double backupSeconds = -1;
};

class SwimmingPrintoutTest : public SwimmingLoopTest
{
protected:
    void TearDown() override
    {
        if (m_program && m_program->swimmingThread()) {
            SwimmingThread& worker = *m_program->swimmingThread();
            EXPECT_TRUE(waitFor([&worker] { return worker.rankingPrintoutsEnded() == worker.rankingPrintouts().size(); }));
        }
        SwimmingLoopTest::TearDown();
    }

    // The current heat 1 of a one-sided pool, not laid out yet.
    LoopWorker& openPrintedRace(bool usesBibs = true)
    {
        LoopWorker& worker = openHeat({}, usesBibs);
        m_program->configAuto1Side();
        m_program->setTotalSides(1);
        m_program->setTotalLanes(10);
        race().setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        race().setRankType(Qiv3Enum::COMPETITION);
        return worker;
    }

    EventPtr makeEvent(uint run, uint lane, qint64 channel, double seconds, qint64 flags, qint64 row)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(seconds * Second));
        event->setRun(run);
        event->setBibNumber(100 * run + lane);
        event->setLogicalChannel(channel);
        event->setAux(lane);
        event->setFlag(flags);
        event->setRowIndex(row);
        event->setidRace(m_entity);
        return event;
    }

    // Heat run of laps laps, started at Base, lanes given from lane 1, bibs
    // 100 * run + lane; every touch is the lane's finish when it counted
    // every lap, else its lap. stored: the touches go into the race's
    // events too, in lane order.
    void layHeat(LoopWorker& worker, uint run, uint laps, const std::vector<PrintedLane>& lanes, bool stored = false,
                 int heatNumber = 0)
    {
        auto start = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        start->setTicks(Base);
        start->setRun(run);
        start->setLogicalChannel(Qiv3Enum::QSTART);
        const auto keep = [&](EventPtr event) { return stored ? race().eventsModel()->add(event) : event; };
        std::vector<std::array<EventPtr, 2>> times(10);
        for (size_t lane = 0; lane < lanes.size(); ++lane) {
            const PrintedLane& laid = lanes[lane];
            // Each lane of a started heat has its start, as the timing
            // stores it.
            if (stored && (laid.flags & SWEnum::FLAG_LANE_ABITATA))
                keep(makeEvent(run, uint(lane + 1), Qiv3Enum::QSTART, 0, START_BIT_FLAG, 0));
            const qint64 channel = laid.laps == laps ? PrintedFinish : qint64(laid.laps);
            // A lane that finished passed its first lap half way, as the
            // list keeps it.
            if (stored && laid.seconds >= 0 && laid.laps == laps && laps == 2)
                keep(makeEvent(run, uint(lane + 1), 1, laid.seconds / 2, 0, 0));
            if (laid.seconds >= 0)
                times[lane][0] = keep(makeEvent(run, uint(lane + 1), channel, laid.seconds, laid.touchFlags,
                                                qint64(run * 100 + lane * 2)));
            if (laid.backupSeconds >= 0)
                times[lane][1] = keep(makeEvent(run, uint(lane + 1), channel, laid.backupSeconds,
                                                SWIMMING_MANUAL_FLAG, qint64(run * 100 + lane * 2 + 1)));
        }
        worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
            heat = LaneHeats::SwimmingHeat();
            heat.flags = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
            heat.startEvent = start;
            heat.totalLaps = laps;
            heat.length = 25 * laps;
            heat.heat = heatNumber ? heatNumber : int(run);
            heat.event = SWEnum::EVENT_FINALI;
            heat.style = SWEnum::STYLE_LIBERO;
            heat.sex = SWEnum::SEX_FEMMINE;
            heat.rearmTime = 12;
            for (size_t lane = 0; lane < 10; ++lane) {
                // The lanes not given are empty lanes of the pool.
                const PrintedLane laid = lane < lanes.size() ? lanes[lane] : PrintedLane{Present};
                LaneHeats::Lane& record = heat.lanes[lane];
                record.bibNumber = uint(100 * run + lane + 1);
                record.flags = laid.flags;
                record.flags2 = laid.flags;
                record.laps = {laid.laps, 0};
                record.touchEvent[0] = times[lane][0];
                record.manualEvent[0] = times[lane][1];
                if (times[lane][1])
                    record.manualLaps = {laid.laps, 0};
            }
        });
        worker.rankHeat(run, nullptr, true);
    }

    // The paper printed by the call, from a clean paper.
    QStringList printedBy(const std::function<void()>& print)
    {
        paper.clear();
        print();
        return paper.lines();
    }

    // The printout of the type started as the operator starts it, once
    // every job has ended.
    QStringList rankingPrintout(LoopWorker& worker, uint run, int type)
    {
        paper.clear();
        const int ended = worker.rankingPrintoutsEnded();
        worker.startPrintRanking(run, type);
        EXPECT_TRUE(waitFor([&worker, ended] { return worker.rankingPrintoutsEnded() > ended; }));
        return paper.lines();
    }

    // Heats 1 and 2 of one race and heat 3 of another, their touches in
    // the race's events.
    void layRace(LoopWorker& worker)
    {
        layHeat(worker, 1, 2, fixtureLanes(), true);
        layHeat(worker, 2, 2,
                {{Inhabited, 2, 59.87}, {Inhabited, 2, 61.234}, {Present, 0}, {Inhabited, 2, 64.5, 0, 64.61}}, true);
        layHeat(worker, 3, 1, {{Inhabited, 1, 28.1}}, true);
        worker.editHeat(3, [](LaneHeats::SwimmingHeat& heat) { heat.style = SWEnum::STYLE_RANA; });
    }

    // Each line followed by "|".
    static std::string joined(const QStringList& lines)
    {
        std::string text;
        for (const QString& line : lines)
            text += line.toStdString() + "|";
        return text;
    }

    // The fixture race: heat 1 of two laps with a tie, a disqualified and a
    // withdrawn lane, an empty lane, a lane a lap behind, a swimmer over
    // one hour, a backup time and a swimmer without a lap.
    std::vector<PrintedLane> fixtureLanes() const
    {
        return {
            {Inhabited, 2, 61.234, 0, 61.5},        // 1: ties lane 2, a backup time
            {Inhabited, 2, 61.234, KEYB_FLAG},      // 2: ties lane 1, typed
            {Disqualified, 2, 60},                  // 3: disqualified
            {PrintedWithdrawn, 1, 30},                     // 4: withdrawn
            {Present, 0},                           // 5: empty lane
            {Inhabited, 1, 31.5},                   // 6: a lap behind
            {Inhabited, 2, 3723.45, SWIMMING_AUTO_FLAG}, // 7: over one hour, automatic
            {Inhabited, 0},                         // 8: no lap yet
        };
    }
};

// --- Headers and legend ---

TEST_F(SwimmingPrintoutTest, HeadersOfEveryType)
{
    LoopWorker& worker = openPrintedRace();
    layHeat(worker, 1, 2, fixtureLanes());
    struct Case
    {
        const char* name;
        int type;
        bool printHeader;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"LaidOutWithoutDetails", 1, false, "|Race:1  |Heat:1  ||"},
        {"LaidOutWithDetails", 1, true, "|Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  |Rearm:12 ||"},
        {"RankingWithoutDetails", 0, false, "|Race:1  |Heat:1  ||"},
        {"RankingWithDetails", 0, true, "|Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  ||"},
        {"ByHeatsWithoutDetails", 3, false, "|"},
        {"ByHeatsWithDetails", 3, true, "Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  ||"},
        {"AskedWithoutDetails", 4, false, "|Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  |Rearm:12 ||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setIsPrintHeader(c.printHeader);
        const QStringList lines = printedBy([&] { worker.printHeader(c.type, 1); });
        EXPECT_EQ(joined(lines), c.lines) << "CASE " << c.name;
    }
}

TEST_F(SwimmingPrintoutTest, LegendOfEveryForm)
{
    LoopWorker& worker = openPrintedRace();
    struct Case
    {
        const char* name;
        bool extended;
        bool bibs;
        std::function<void()> configure;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"Plain", false, true, {}, " Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|"},
        {"ExtendedWithBibs", true, true, {}, " Rank      | |  Lane   | |  |  Lap   Time | |  |  |     |     Num| |  |  |     |       || V  V  V     V       V|"},
        {"ExtendedWithoutBibs", true, false, {}, " Rank      | |  Lane   | |  |  Lap   Time | |  |  |     |     Race| |  |  |     |       || V  V  V     V       V|"},
        {"RowingAlwaysExtendedWithTheRun", false, true, [this] { m_program->configRowing(); }, " Rank      | |  Lane   | |  |  Lap   Time | |  |  |     |     Race| |  |  |     |       || V  V  V     V       V|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setIsUsingBibNumbers(c.bibs);
        if (c.configure)
            c.configure();
        const QStringList lines = printedBy([&] { worker.printResultsLegend(c.extended); });
        EXPECT_EQ(joined(lines), c.lines) << "CASE " << c.name;
    }
}

// --- The lines of one event ---

// One event printed: the settings, the event (taken from the fixture heat
// or made), the call's form and the paper.
struct EventCase
{
    const char* name;
    std::function<void(UI::PrgSwimming&)> configure;
    std::function<EventPtr(const LaneHeats::SwimmingHeat&)> event;
    int type = SWEnum::STAMPA_STANDARD;
    uint lane = 0;
    bool shortForm = false;
    bool withPosition = false;
    uint position = 0;
    std::string lines;
};

TEST_F(SwimmingPrintoutTest, EventLinesOfEveryLaneStateAndMark)
{
    LoopWorker& worker = openPrintedRace();
    layHeat(worker, 1, 2, fixtureLanes());
    const auto touchOf = [](uint lane) {
        return [lane](const LaneHeats::SwimmingHeat& heat) { return heat.lanes[lane - 1].touchEvent[0]; };
    };
    const auto backupOf = [](uint lane) {
        return [lane](const LaneHeats::SwimmingHeat& heat) { return heat.lanes[lane - 1].manualEvent[0]; };
    };
    // A copy of the lane's touch with other flags.
    const auto flagged = [this](uint lane, qint64 channel, double seconds, qint64 flags) {
        return [=](const LaneHeats::SwimmingHeat&) { return makeEvent(1, lane, channel, seconds, flags, 999); };
    };
    const auto none = [](UI::PrgSwimming&) {};
    const std::vector<EventCase> cases = {
        {"WinnerLongForm", none, touchOf(1), 0, 0, false, false, 0, " 1  1  2  1:01.23|"},
        {"TieTypedLongForm", none, touchOf(2), 0, 0, false, false, 0, " 1  2  2  1:01.23 Key|"},
        {"OverOneHourAutomatic", none, touchOf(7), 0, 0, false, false, 0, " 3  7  2 1:02:03.45 Aut|"},
        {"LapBehindIsRR", none, touchOf(6), 0, 0, false, false, 0, "RR  6  1    31.50|"},
        {"DisqualifiedLane", none, touchOf(3), 0, 0, false, false, 0, "RR  3  2  1:00.00|"},
        {"WithdrawnLaneAnOldLap", none, touchOf(4), 0, 0, false, false, 0, "RR  4  1    30.00|"},
        {"BackupTimeWithDifference", [](UI::PrgSwimming& p) { p.setIsPrintTimeDifference(true); }, backupOf(1), 0, 0,
         false, false, 0, "--  1  2  1:01.50 Bck|--  1  2    +0.27 Dif|"},
        {"BackupTimeHiddenItsDifferenceShown", [](UI::PrgSwimming& p) {
             p.setIsPrintManualTime(false);
             p.setIsPrintTimeDifference(true);
         }, backupOf(1), 0, 0, false, false, 0, "--  1  2    +0.27 Dif|"},
        {"BackupTimeNotPrinted", [](UI::PrgSwimming& p) { p.setIsPrintManualTime(false); }, backupOf(1), 0, 0, false,
         false, 0, ""},
        {"ShortFormWithPosition", none, touchOf(1), 2, 1, true, true, 0, " 1  1  2  1:01.23|"},
        {"ShortFormSamePositionBlank", none, touchOf(2), 2, 2, true, true, 1, "    2  2  1:01.23 Key|"},
        {"ShortFormComplete", [](UI::PrgSwimming& p) {
             p.setIsPrintComplete(true);
             p.setIsPrintTimeDifference(true);
         }, touchOf(1), 2, 1, true, true, 0, " 1  1  2  1:01.23|          1:01.50 Bck|            +0.27 Dif|"},
        {"ManualStandingHasNoBackupLines", [](UI::PrgSwimming& p) {
             p.setIsPrintComplete(true);
             p.setIsPrintTimeDifference(true);
         }, touchOf(1), SWEnum::STAMPA_CLASS_MANUALI, 1, true, true, 0, " 1  1  2  1:01.23|"},
        {"SkippedPrinted", none, flagged(1, PrintedFinish, 62, SKIPPED_FLAG), 0, 0, false, false, 0, "--  1  2  1:02.00 Skp|"},
        {"SkippedNotPrinted", [](UI::PrgSwimming& p) { p.setIsPrintSkippedTimes(false); },
         flagged(1, PrintedFinish, 62, SKIPPED_FLAG), 0, 0, false, false, 0, ""},
        {"SkippedBackup", none, flagged(1, PrintedFinish, 62, SKIPPED_FLAG | SWIMMING_MANUAL_FLAG), 0, 0, false, false, 0,
         "--  1  2  1:02.00 Skb|"},
        {"BackupAutomatic", none, flagged(1, PrintedFinish, 61.234, SWIMMING_AUTO_FLAG | SWIMMING_MANUAL_FLAG), 0, 0, false,
         false, 0, " 1  1  2  1:01.23 BkA|"},
        {"LanesFromZero", [](UI::PrgSwimming& p) { p.setIsLaneNumberFrom0(true); }, touchOf(1), 0, 0, false, false, 0,
         " 1  0  2  1:01.23|"},
        {"ThreeManualSecondTime", [](UI::PrgSwimming& p) { p.config3Manual1Side(); }, touchOf(1), 0, 0, false, false,
         0, " 1  1  2  1:01.2 R2|"},
        {"ThreeManualFirstTime", [](UI::PrgSwimming& p) { p.config3Manual1Side(); },
         flagged(1, PrintedFinish, 61.3, SWIMMING_MANUAL_FLAG), 0, 0, false, false, 0, " 1  1  2  1:01.3 R1|"},
        {"ThreeManualThirdTime", [](UI::PrgSwimming& p) { p.config3Manual1Side(); },
         flagged(1, PrintedFinish, 61.4, SWIMMING_3_MANUAL_FLAG), 0, 0, false, false, 0, " 1  1  2  1:01.4 R3|"},
        {"NoLaneNoLines", none, flagged(0, PrintedFinish, 61, 0), 0, 0, false, false, 0, ""},
        {"LaneOutsideThePoolNoLines", none, flagged(11, PrintedFinish, 61, 0), 0, 0, false, false, 0, ""},
        {"RowingLine", [](UI::PrgSwimming& p) { p.configRowing(); }, touchOf(1), 0, 0, false, false, 0, " 1 1  2  1:01.234    1|"},
        {"RowingWithoutNumbersNoLane", [](UI::PrgSwimming& p) { p.configRowingNoNumber(); },
         flagged(0, PrintedFinish, 61, 0), 0, 0, false, false, 0, "          1:01.00    1|"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the race's usual settings.
        m_program->configAuto1Side();
        m_program->setTotalSides(1);
        m_program->setIsLaneNumberFrom0(false);
        m_program->setIsPrintManualTime(true);
        m_program->setIsPrintTimeDifference(false);
        m_program->setIsPrintComplete(false);
        m_program->setIsPrintSkippedTimes(true);
        c.configure(*m_program);
        const EventPtr event = c.event(worker.swimmingHeat(1));
        uint position = c.position;
        const QStringList lines = printedBy([&] {
            worker.printResults(c.type, event, c.lane, c.shortForm, c.withPosition ? &position : nullptr, false);
        });
        EXPECT_EQ(joined(lines), c.lines) << "CASE " << c.name;
    }
}

// --- The ranking printouts ---

TEST_F(SwimmingPrintoutTest, EveryPrintoutTypeOfALaidOutRace)
{
    LoopWorker& worker = openPrintedRace();
    m_program->setIsPrintHeader(true);
    layRace(worker);
    struct Case
    {
        const char* name;
        int type;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"Standard", SWEnum::STAMPA_STANDARD, "|Official Standing||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival| 1  1  2  1:01.23|    2  2  1:01.23 Key| 3  7  2 1:02:03.45 Aut||DISQUALIFIED|Lanes n.:|3|ABANDON|Lanes n.:|4|"},
        {"CopyOfEveryTouch", SWEnum::STAMPA_COPIA, "| Unofficial - Backup||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|--  1  1    30.61| 1  1  2  1:01.23|--  1  2  1:01.50 Bck|--  2  1    30.61| 1  2  2  1:01.23 Key|--  3  1    30.00|RR  3  2  1:00.00|RR  4  1    30.00|RR  6  1    31.50|--  7  1 31:01.72| 3  7  2 1:02:03.45 Aut||"},
        {"Official", SWEnum::STAMPA_CLASS_UFFICIALE, "|Official Standing||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival| 1  1  2  1:01.23|    2  2  1:01.23 Key| 3  7  2 1:02:03.45 Aut||DISQUALIFIED|Lanes n.:|3|ABANDON|Lanes n.:|4|"},
        {"OfficialByLaps", SWEnum::STAMPA_CLASS_UFF_LAP, "|Official Standing||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Passage n.  1 (  50)| 1  4  1    30.00| 2  1  1    30.61| 3  2  1    30.61| 4  6  1    31.50| 5  7  1 31:01.72||Arrival| 1  1  2  1:01.23|    2  2  1:01.23 Key| 3  7  2 1:02:03.45 Aut||DISQUALIFIED|Lanes n.:|3|ABANDON|Lanes n.:|4|"},
        {"ByHeats", SWEnum::STAMPA_CLASS_BATTERIE, "|Official Standing|Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     |     Num| |  |  |     |       || V  V  V     V       V|Passage n.  1 (  50)| 1  1  1    29.93  201| 2  1  1    30.61  101|    2  1    30.61  102|    2  1    30.61  202| 5  6  1    31.50  106| 6  4  1    32.25  204| 7  7  1 31:01.72  107||Arrival| 1  1  2    59.87  201| 2  1  2  1:01.23  101|    2  2  1:01.23  102|    2  2  1:01.23  202| 5  4  2  1:04.50  204| 6  7  2 1:02:03.45  107||||"},
        {"Manual", SWEnum::STAMPA_CLASS_MANUALI, "|Manual||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival|--  1  2  1:01.50||DISQUALIFIED|Lanes n.:|3|ABANDON|Lanes n.:|4|"},
        {"AllHeats", SWEnum::STAMPA_CLASS_TUTTE, "|Official Standing||Race:1  |Heat:1  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival| 1  1  2  1:01.23|    2  2  1:01.23 Key| 3  7  2 1:02:03.45 Aut||DISQUALIFIED|Lanes n.:|3|ABANDON|Lanes n.:|4||Official Standing||Race:2  |Heat:2  |Date:01/01/1970|Phase:Finals|Style:Crawl|Sex:Woman|Distance[m]:50 |Lap:2  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival| 1  1  2    59.87| 2  2  2  1:01.23| 3  4  2  1:04.50|||Official Standing||Race:3  |Heat:3  |Date:01/01/1970|Phase:Finals|Style:Frog|Sex:Woman|Distance[m]:25 |Lap:1  || Rank      | |  Lane   | |  |  Lap   Time | |  |  |     || V  V  V     V|Arrival| 1  1  1    28.10||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = rankingPrintout(worker, 1, c.type);
        EXPECT_EQ(joined(lines), c.lines) << "CASE " << c.name;
    }
}

// A heat ranked without a row prints nothing at all, not even its title;
// the all-heats printout marks each heat it printed whole, and only those,
// in the race memory and in the heat's definition.
TEST_F(SwimmingPrintoutTest, EmptyHeatsPrintNothingAndOfficialStandingsAreMarkedPrinted)
{
    LoopWorker& worker = openPrintedRace();
    layRace(worker);
    layHeat(worker, 4, 2, {{Inhabited, 0}, {Present, 0}});
    for (const int type : {SWEnum::STAMPA_STANDARD, SWEnum::STAMPA_CLASS_UFFICIALE, SWEnum::STAMPA_CLASS_BATTERIE}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(rankingPrintout(worker, 4, type), QStringList());
    }
    EXPECT_FALSE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_PRINTED);
    rankingPrintout(worker, 1, SWEnum::STAMPA_CLASS_TUTTE);
    std::vector<bool> printed;
    for (uint run = 1; run <= 4; ++run)
        printed.push_back((worker.swimmingHeat(run).flags & SWEnum::FLAG_RACE_PRINTED) != 0);
    // Heat 1 waits for its lane without a lap: not all of it is in.
    EXPECT_EQ(printed, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Run, ' ') FROM (SELECT Run FROM RunDefinitions "
                                             "WHERE json_extract(Extra, '$.IsRunPrinted') = 1 ORDER BY Run)")),
              "2 3");
}

// The job keeps the printer from its first line to its last: a printout
// started meanwhile waits, and the lines of the two never mix. The pool
// thread's connection to the race file goes at the end of each job.
TEST_F(SwimmingPrintoutTest, APrintoutStartedMeanwhileWaitsAndTheConnectionGoes)
{
    LoopWorker& worker = openPrintedRace();
    layRace(worker);
    const QStringList official = rankingPrintout(worker, 1, SWEnum::STAMPA_CLASS_UFFICIALE);
    const QStringList all = rankingPrintout(worker, 1, SWEnum::STAMPA_CLASS_TUTTE);
    ASSERT_FALSE(official.isEmpty());
    const int connections = Dal_QxORM::DbPool::instance().connectionCount();
    paper.clear();
    {
        // The operator's printout holds the printer.
        QMutexLocker holding(&printer.mutex());
        worker.startPrintRanking(1, SWEnum::STAMPA_CLASS_TUTTE);
        worker.startPrintRanking(1, SWEnum::STAMPA_CLASS_UFFICIALE);
        ASSERT_TRUE(waitFor([&worker] { return worker.rankingPrintouts().size() >= 4; }));
        printer.printText(1, 2, QStringLiteral("held\r\n"));
        EXPECT_EQ(paper.lines(), QStringList{QStringLiteral("held")});
    }
    ASSERT_TRUE(waitFor([&worker] { return worker.rankingPrintoutsEnded() == 4; }));
    const QStringList lines = paper.lines().mid(1);
    EXPECT_TRUE(lines == all + official || lines == official + all) << joined(lines);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), connections);
}

// A failure while a heat is printed leaves the rest of that heat out (its
// lists and its printed mark too); the next heats are printed whole.
TEST_F(SwimmingPrintoutTest, AFailureInOneHeatSkipsOnlyThatHeat)
{
    LoopWorker& worker = openPrintedRace();
    layRace(worker);
    layHeat(worker, 1, 2, {{Inhabited, 2, 61}, {Disqualified, 2, 60}}, true);
    const QStringList whole = rankingPrintout(worker, 1, SWEnum::STAMPA_CLASS_TUTTE);
    for (uint run = 1; run <= 3; ++run)
        worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) { heat.flags &= ~uint(SWEnum::FLAG_RACE_PRINTED); });
    std::atomic<int> failures{0};
    // The printer fails once, at the first arrival title.
    const auto failing = QObject::connect(
        &printer, &UI::Printer::newText, &printer,
        [&failures](const QString& text, bool) {
            if (text.startsWith(QStringLiteral("Arrival")) && failures++ == 0)
                throw std::runtime_error("paper jam");
        },
        Qt::DirectConnection);
    const QStringList lines = rankingPrintout(worker, 1, SWEnum::STAMPA_CLASS_TUTTE);
    QObject::disconnect(failing);
    const int arrival = whole.indexOf(QStringLiteral("Arrival"));
    const int secondHeat = whole.indexOf(QStringLiteral("Official Standing"), arrival);
    ASSERT_GT(arrival, 0);
    ASSERT_GT(secondHeat, arrival);
    EXPECT_EQ(joined(lines), joined(whole.mid(0, arrival + 1) + whole.mid(secondHeat - 1)));
    EXPECT_FALSE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_PRINTED);
    EXPECT_TRUE(worker.swimmingHeat(2).flags & SWEnum::FLAG_RACE_PRINTED);
    EXPECT_TRUE(worker.swimmingHeat(3).flags & SWEnum::FLAG_RACE_PRINTED);
}

} // namespace
} // namespace swimming_loop
} // namespace Kx::Qiv3::Test
