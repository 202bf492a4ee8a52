// The dual timer's run and laps to the finish changed from the screens, on a
// real race file: the run within its phase with the paper, the stored
// numbers, the worker's bibs and challenges, the next starting list and the
// ranking; the phase brackets' base run, the runs counted in the total and
// the repair of a run of no phase; a new number of laps turning the tracks'
// stored laps into finishes or their finishes back into laps, the boxes
// answered by the test, the events read with sqlite3, the serial records
// and the markers.
#include "dualtimerboxes.h"
#include "dualtimerpassagesfixture.h"

#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace dualtimer_runs_test {

using namespace dualtimer_loop_test;
using dualtimer_passages::DualTimerPassages;

class DualTimerRuns : public DualTimerPassages
{
protected:
    void SetUp() override
    {
        DualTimerPassages::SetUp();
        DualTimerBoxes::install();
    }
    void TearDown() override
    {
        DualTimerBoxes::uninstall();
        DualTimerPassages::TearDown();
    }

    // The runs 0 .. 170 counted in the total, as "a-b" ranges.
    std::string runsForTotal() const
    {
        std::string counted;
        for (int run = 0; run <= 170; ++run) {
            if (!race().getRunsForTotal(run))
                continue;
            counted += (counted.empty() ? "" : ",") + std::to_string(run);
        }
        return counted;
    }

    // The printed pieces, the bracket's phase name as {phase}.
    std::vector<std::string> printedWithPhase(PrgDualTimer& program) const
    {
        std::vector<std::string> printed = printedPieces();
        const std::string phase = program.getBasePhaseName().toStdString();
        for (std::string& piece : printed) {
            const size_t at = phase.empty() ? std::string::npos : piece.find(phase);
            if (at != std::string::npos)
                piece.replace(at, phase.size(), "{phase}");
        }
        return printed;
    }
};

// --- setRun ---

struct RunCase
{
    const char* name;
    bool brackets;
    uint before;
    const char* asked;
    uint after;
    std::vector<std::string> printed;
    bool isNewRun;
    std::string counted; // the runs counted in the total
};

class DualTimerSetRun : public DualTimerRuns, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(DualTimerSetRun, TheRunWithinItsPhaseBecomesCurrentAndANewRunClearsTheCouples)
{
    const RunCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsUsePhaseBracket(c.brackets);
    race().resetRunsForTotal(true);
    race().setCurrentRun(c.before);
    // A bib of a run other than those asked for sits in the next run's
    // challenge; two couples were entered.
    storeEvent(9, K::QSTART, 1.0, EventFlags::DT_COUPLE_A_FLAG | EventFlags::START_BIT_FLAG);
    for (int track = 1; track <= 4; ++track)
        worker->setCurrentBibNumber(track, uint(4 + track));
    worker->setLastBibNumber(3);
    worker->setChallenge(DualTimerThread::CoupleA, 7);
    worker->setChallenge(DualTimerThread::CoupleB, 8);
    race().nextStartingListModel()->setRun(c.before);
    paper.clear();
    QSignalSpy bibs(&program, &PrgDualTimer::bibNumber3Changed);
    QSignalSpy gaps(&program, &PrgDualTimer::gap4Changed);
    const int redone = race().realTimeRankingModel()->redoRequests().size();

    EXPECT_TRUE(program.setRun(QString::fromLatin1(c.asked)));

    EXPECT_EQ(race().currentRun(), c.after);
    EXPECT_EQ(printedWithPhase(program), c.printed);
    EXPECT_EQ(stored("CurrentRun"), std::to_string(c.after));
    EXPECT_EQ(runsForTotal(), c.counted);
    if (c.isNewRun) {
        for (int track = 1; track <= 4; ++track)
            EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib) << track;
        EXPECT_EQ(worker->lastBibNumber(), DualTimerThread::NoBib);
        const int challenge = worker->coupleState(DualTimerThread::CoupleA).challenge;
        EXPECT_NE(challenge, 7);
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).challenge, challenge + 1);
        ASSERT_EQ(bibs.count(), 1);
        EXPECT_EQ(bibs.first().at(0).toString(), QString());
        ASSERT_EQ(gaps.count(), 1);
        EXPECT_EQ(race().nextStartingListModel()->run(), QVariant(c.after));
        EXPECT_EQ(stored("CurrentBibNumber1"), "64999");
    } else {
        EXPECT_EQ(worker->currentBibNumber(3), 7U);
        EXPECT_EQ(worker->lastBibNumber(), 3U);
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).challenge, 7);
        EXPECT_EQ(bibs.count(), 0);
        EXPECT_EQ(gaps.count(), 0);
        // The worker's numbers are stored all the same.
        EXPECT_EQ(stored("CurrentBibNumber1"), "5");
        EXPECT_EQ(stored("lastBibNumber"), "3");
    }
    // The ranking is redone whatever the run.
    EXPECT_GT(race().realTimeRankingModel()->redoRequests().size(), redone);
}

const std::string AllRuns = [] {
    std::string runs;
    for (int run = 0; run <= 170; ++run)
        runs += (run == 0 ? "" : ",") + std::to_string(run);
    return runs;
}();

INSTANTIATE_TEST_SUITE_P(
    Runs, DualTimerSetRun,
    ::testing::Values(RunCase{"ZeroStaysZero", false, 0, "0", 0, {}, false, AllRuns},
                      RunCase{"AnotherRun", false, 1, "2", 2, {"0/0:Run N.  2\r\n"}, true, AllRuns},
                      RunCase{"TheSameRun", false, 2, "2", 2, {"0/0:Run N.  2\r\n"}, false, AllRuns},
                      RunCase{"BackToNoRun", false, 2, "0", 0, {}, true, AllRuns},
                      RunCase{"ANegativeRunIsNoRun", false, 2, "-3", 0, {}, true, AllRuns},
                      RunCase{"WithinTheQuarters", true, 41, "2", 42, {"1/2:{phase}\r\n", "0/0:Run N.  2\r\n"}, true,
                              "41,42,43"},
                      RunCase{"TheSameQuarterRun", true, 42, "2", 42, {"1/2:{phase}\r\n", "0/0:Run N.  2\r\n"}, false,
                              "41,42,43"},
                      RunCase{"Qualifications", true, 2, "3", 3, {"1/2:{phase}\r\n", "0/0:Run N.  3\r\n"}, true,
                              "1,2,3"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerRuns, WithoutWorkerNoRunIsSet)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    race().setCurrentRun(1);
    paper.clear();

    EXPECT_FALSE(program.setRun(QStringLiteral("2")));

    EXPECT_EQ(race().currentRun(), 1U);
    EXPECT_EQ(printedPieces(), std::vector<std::string>{});
}

// --- The phase brackets ---

TEST_F(DualTimerRuns, TheBaseRunMovesToRunOneOfItsPhaseOnlyWithBrackets)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    race().setCurrentRun(2);

    program.setBaseRun(80);
    EXPECT_EQ(race().currentRun(), 2U) << "without brackets";

    program.setIsUsePhaseBracket(true);
    program.setBaseRun(80);
    EXPECT_EQ(race().currentRun(), 81U);
    EXPECT_EQ(program.getPhaseBracket(), DTEnum::MANCHE_OTTAVI);
    EXPECT_EQ(program.getRun(), QStringLiteral("1"));
    EXPECT_EQ(runsForTotal(), "81,82,83");

    race().setCurrentRun(83);
    program.setBaseRun(80);
    EXPECT_EQ(race().currentRun(), 83U) << "the phase already current";
}

struct RepairCase
{
    const char* name;
    bool brackets;
    uint before;
    QString run;
    DTEnum::RunPhaseBracket base;
    uint after;
};

class DualTimerRunRepair : public DualTimerRuns, public ::testing::WithParamInterface<RepairCase>
{
};

// A run of no phase while brackets are used starts the qualifications over
// at run 1, through whichever of the two answers is asked first.
TEST_P(DualTimerRunRepair, ARunOfNoPhaseIsRepairedToRunOne)
{
    const RepairCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsUsePhaseBracket(c.brackets);
    for (const bool runFirst : {true, false}) {
        SCOPED_TRACE(runFirst ? "run first" : "phase first");
        race().restoreCurrentRun(c.before);
        if (runFirst) {
            EXPECT_EQ(program.getRun(), c.run);
            EXPECT_EQ(program.getPhaseBracket(), c.base);
        } else {
            EXPECT_EQ(program.getPhaseBracket(), c.base);
            EXPECT_EQ(program.getRun(), c.run);
        }
        EXPECT_EQ(race().currentRun(), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DualTimerRunRepair,
    ::testing::Values(RepairCase{"NoRun", true, 0, QString(), DTEnum::MANCHE_QUALIFICAZIONI, 0},
                      RepairCase{"Qualification", true, 3, "3", DTEnum::MANCHE_QUALIFICAZIONI, 3},
                      RepairCase{"Final", true, 12, "2", DTEnum::MANCHE_FINALI, 12},
                      RepairCase{"SixteenthsLast", true, 163, "3", DTEnum::MANCHE_SEDICESIMI, 163},
                      RepairCase{"RunFiveIsNoPhase", true, 5, "1", DTEnum::MANCHE_QUALIFICAZIONI, 1},
                      RepairCase{"RunFortyIsNoPhase", true, 40, "1", DTEnum::MANCHE_QUALIFICAZIONI, 1},
                      RepairCase{"RunFortyFourIsNoPhase", true, 44, "1", DTEnum::MANCHE_QUALIFICAZIONI, 1},
                      RepairCase{"WithoutBracketsAnyRun", false, 44, "44", DTEnum::MANCHE_QUALIFICAZIONI, 44}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerRuns, OnlyThePhasesThreeRunsCountForTheTotal)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    race().resetRunsForTotal(true);

    program.setRunsForTotal(45);
    EXPECT_EQ(runsForTotal(), AllRuns) << "without brackets nothing changes";

    program.setIsUsePhaseBracket(true);
    program.setRunsForTotal(45);
    EXPECT_EQ(runsForTotal(), "41,42,43");
    program.setRunsForTotal(0);
    EXPECT_EQ(runsForTotal(), "1,2,3");

    race().setCurrentRun(22);
    program.setRunsForTotal();
    EXPECT_EQ(runsForTotal(), "21,22,23");
    program.setIsUsePhaseBracket(false);
    program.setRunsForTotal();
    EXPECT_EQ(runsForTotal(), AllRuns);
}

// --- The laps to the finish ---

class DualTimerLapToBeStop;

struct LapsCase
{
    const char* name;
    uint laps;            // before
    std::function<void(DualTimerLapToBeStop&, PrgDualTimer&)> passages;
    uint asked;           // the new number
    std::deque<bool> sure;
    QStringList titles;
    std::string events;   // "bib/channel/flags/aux", annulled bit included
    std::string serial;   // the codes sent, with their bibs
    std::string markers;
    bool notified;
    int purged;           // the STOP rows that left the ranking
};

class DualTimerLapToBeStop : public DualTimerRuns, public ::testing::WithParamInterface<LapsCase>
{
public:
    // The track's passages at Base + seconds, its marker put back before
    // its finishing line after each lap.
    void passes(PrgDualTimer& program, int track, std::initializer_list<double> seconds)
    {
        for (const double at : seconds) {
            pass(track, at, QStringLiteral("p%1_%2").arg(track).arg(at));
            if (worker->status(track) == DTEnum::RUNNING_STATE)
                placeBefore(program, track - 1, track % 2 == 1);
        }
    }

    // "kind:bib" of the serial records from mark on.
    std::string serialFrom(int mark) const
    {
        std::string sent;
        const auto records = serial.sentEvents();
        for (int i = mark; i < records.size(); ++i)
            sent += (sent.empty() ? "" : " ") + std::string(1, records[i].kind) + ":" +
                    std::to_string(records[i].event->BibNumber());
        return sent;
    }
};

TEST_P(DualTimerLapToBeStop, TheStoredPassagesFollowTheNewNumberOnceConfirmed)
{
    const LapsCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    race().setLapToBeStop(c.laps);
    c.passages(*this, program);
    DualTimerBoxes::takeAsked();
    DualTimerBoxes::sure = c.sure;
    takeMailbox();
    const int mark = serial.sentEvents().size();
    const int purged = race().realTimeRankingModel()->purges().size();
    QSignalSpy changed(&race(), &UI::RunningRace::lapToBeStopChanged);
    const std::string storedBefore = stored("LapToBeStop");

    program.setLapToBeStop(c.asked);

    EXPECT_EQ(race().lapToBeStop(), c.asked);
    EXPECT_EQ(changed.count(), c.asked == c.laps ? 0 : 1);
    EXPECT_EQ(stored("LapToBeStop"), c.asked == c.laps ? storedBefore : std::to_string(c.asked));
    EXPECT_EQ(DualTimerBoxes::takeAsked(), c.titles);
    EXPECT_EQ(eventsInFile(), c.events);
    EXPECT_EQ(serialFrom(mark), c.serial);
    EXPECT_EQ(markersOf(program), c.markers);
    EXPECT_EQ(takeMailbox(), c.notified ? std::vector<int>{13} : std::vector<int>{});
    EXPECT_EQ(race().realTimeRankingModel()->purges().size() - purged, c.purged);
}

const QString StopPresent = QStringLiteral("ATTENTION: STOP already present in memory. Delete STOP");
const QString LapToStop = QStringLiteral("ATTENTION: change LAP to STOP");
// Flags of couple A's stored passages: track 1 (red), track 2 (blue), as
// sqlite3 prints them with the kind bit.
const std::string Start1 = "5/0/24000001/3";
const std::string Start2 = "6/0/44000001/3";

INSTANTIATE_TEST_SUITE_P(
    Laps, DualTimerLapToBeStop,
    ::testing::Values(
        LapsCase{"TheSameNumber", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0}); }, 4, {}, {},
                 Start1 + " " + Start2 + " 5/1/24000002/3 5/2/24000002/3", "", "0:beforeDown:0 1:beforeUp:0", false,
                 0},
        LapsCase{"RaisedAboveEveryLap", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0}); }, 6, {}, {},
                 Start1 + " " + Start2 + " 5/1/24000002/3 5/2/24000002/3", "", "0:beforeDown:0 1:beforeUp:0", false,
                 0},
        // Lap 2 is the new finish, lap 3 goes.
        LapsCase{"LoweredBelowTheLastLap", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0, 11.0}); }, 2, {},
                 {LapToStop},
                 Start1 + " " + Start2 + " 5/1/24000002/3 5/65535/24000004/3 5/3/24000022/3", "a:5 a:5 0:5",
                 "0:afterUp:0 1:beforeUp:0", true, 0},
        LapsCase{"LoweredAndDeclined", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0, 11.0}); }, 2, {false},
                 {LapToStop}, Start1 + " " + Start2 + " 5/1/24000002/3 5/2/24000002/3 5/3/24000002/3", "",
                 "0:beforeDown:0 1:beforeUp:0", false, 0},
        // Lowered to the last lap itself: it becomes the finish.
        LapsCase{"LoweredToTheLastLap", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 2, {5.0, 8.0, 11.0}); }, 3, {},
                 {LapToStop}, Start1 + " " + Start2 + " 6/1/44000002/3 6/2/44000002/3 6/65535/44000004/3",
                 "a:6 0:6", "0:beforeDown:0 1:afterUp:0", true, 0},
        // Track 2 never reached lap 2: its events and marker stay.
        LapsCase{"ATrackThatNeverReachedTheNewNumber", 4,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) {
                     test.passes(p, 1, {5.0, 8.0, 11.0});
                     test.passes(p, 2, {6.0});
                 },
                 2, {}, {LapToStop},
                 Start1 + " " + Start2 + " 5/1/24000002/3 5/65535/24000004/3 5/3/24000022/3 6/1/44000002/3",
                 "a:5 a:5 0:5", "0:afterUp:0 1:beforeUp:0", true, 0},
        // Raised after track 1 finished (on the down lane's line): its
        // finish is its lap 2 again, its marker back before the up lane's.
        LapsCase{"RaisedWithAFinishStored", 2,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0}); }, 3, {},
                 {StopPresent}, Start1 + " " + Start2 + " 5/1/24000002/3 5/2/24000002/3", "a:5 0:5",
                 "0:beforeUp:1 1:beforeUp:0", true, 1},
        LapsCase{"RaisedWithAFinishStoredAndDeclined", 2,
                 [](DualTimerLapToBeStop& test, PrgDualTimer& p) { test.passes(p, 1, {5.0, 8.0}); }, 3, {false},
                 {StopPresent}, Start1 + " " + Start2 + " 5/1/24000002/3 5/65535/24000004/3", "",
                 "0:afterDown:0 1:beforeUp:0", false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerRuns, WithoutWorkerOrForZeroTheLapsStay)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    race().setLapToBeStop(4);
    program.setLapToBeStop(2);
    EXPECT_EQ(race().lapToBeStop(), 4U);

    PrgDualTimer& withWorker = openWithWorker(QStringLiteral("DT_CY"));
    race().setLapToBeStop(4);
    const std::string storedBefore = stored("LapToBeStop");
    withWorker.setLapToBeStop(0);
    withWorker.setLapToBeStop(QStringLiteral("x"));
    EXPECT_EQ(race().lapToBeStop(), 4U);
    EXPECT_EQ(stored("LapToBeStop"), storedBefore);
}

} // namespace dualtimer_runs_test
} // namespace Kx::Qiv3::Test
