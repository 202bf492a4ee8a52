// Taking back a dual timer track's last passage on a real race file: the
// finish, the laps one by one and the start of each track, the boxes
// answered by the test; the annulled events read with sqlite3, the serial
// annul records, the paper, the ranking requests and couple A's board
// commands recorded; a race file that refuses the annulment changes
// nothing; the screen's operation moves the marker back.
#include "dualtimerboxes.h"
#include "dualtimerpassagesfixture.h"

#include "core/corecontext.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <initializer_list>

namespace Kx::Qiv3::Test {
namespace dualtimer_annul_test {

using namespace dualtimer_loop_test;
using dualtimer_passages::DualTimerPassages;
using S = DTEnum::Status;
using PrgBaseDual = UI::PrgBaseDual;

class DualTimerAnnul : public DualTimerPassages
{
protected:
    void SetUp() override
    {
        DualTimerPassages::SetUp();
        DualTimerBoxes::install();
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { told << text; });
    }
    void TearDown() override
    {
        UI::CoreContext::setInfoMessageSink(nullptr);
        DualTimerBoxes::uninstall();
        DualTimerPassages::TearDown();
    }

    // The couple of the track started (couple B while couple A runs).
    PrgDualTimer& startTrackCouple(int track) { return track > 2 ? startCoupleB() : startCoupleA(); }

    // The track's passages before its finish as laps, each at Base +
    // seconds, its marker put back before its finishing line after each.
    void passLaps(PrgDualTimer& program, int track, std::initializer_list<double> seconds)
    {
        int lap = 0;
        for (const double at : seconds) {
            pass(track, at, QStringLiteral("lap%1_%2").arg(track).arg(++lap));
            placeBefore(program, track - 1, track % 2 == 1);
        }
    }

    std::string annulledOf(uint bib) const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(LogicalChannel, ',') FROM (SELECT * FROM Events "
                                              "WHERE BibNumber = %1 AND (Flag & 32) <> 0 ORDER BY RowIndex)")
                                   .arg(bib));
    }

    // The titles asked, the track's colour as {T}.
    QStringList askedWithColour(PrgDualTimer& program, int track)
    {
        QStringList asked = DualTimerBoxes::takeAsked();
        for (QString& title : asked)
            title.replace(program.getTrackColorString(track - 1), QStringLiteral("{T}"));
        return asked;
    }

    // Whether the notices are among the printed pieces, in this order.
    static bool printedInOrder(const std::vector<std::string>& printed, const std::vector<std::string>& notices)
    {
        auto at = printed.begin();
        for (const std::string& notice : notices) {
            at = std::find(at, printed.end(), notice);
            if (at == printed.end())
                return false;
        }
        return true;
    }

    QStringList told;
};

// --- Walking back through a track's passages ---

class DualTimerAnnulWalk : public DualTimerAnnul, public ::testing::WithParamInterface<int>
{
};

TEST_P(DualTimerAnnulWalk, TheFinishTheLapsAndTheStartAreTakenBackOneByOne)
{
    const int track = GetParam();
    const int partner = track % 2 == 1 ? track + 1 : track - 1;
    const uint bib = uint(4 + track);
    const uint partnerBib = uint(4 + partner);
    const bool isCoupleA = track <= 2;
    const qint64 startAt = isCoupleA ? 0 : Second;
    PrgDualTimer& program = startTrackCouple(track);
    race().setLapToBeStop(3);
    passLaps(program, track, {5.0, 8.0});
    pass(track, 12.0, QStringLiteral("finish"));
    ASSERT_EQ(worker->status(track), DTEnum::STOPPED_STATE);
    ASSERT_EQ(worker->status(partner), DTEnum::RUNNING_STATE);
    QSignalSpy refreshed(worker, &DualTimerThread::uiStatusRefresh);
    const auto couple = isCoupleA ? DualTimerThread::CoupleA : DualTimerThread::CoupleB;
    // The commands of T's board and of P's, as "T:" and "P:".
    const auto boards = [&](std::vector<std::string> commands) {
        if (!isCoupleA)
            return std::vector<std::string>{};
        for (std::string& command : commands) {
            const bool isOwn = command[0] == 'T';
            command.replace(0, 1, std::to_string(isOwn ? track - 1 : partner - 1));
            using Field = std::pair<std::string, uint>;
            for (const auto& [name, value] : {Field{"{bib}", bib}, Field{"{pbib}", partnerBib}}) {
                const size_t at = command.find(name);
                if (at != std::string::npos)
                    command.replace(at, name.size(), std::to_string(value));
            }
        }
        return commands;
    };
    struct Step
    {
        const char* name;
        std::deque<bool> sure;
        bool result;
        QStringList asked;
        S status;
        int lapChannel;
        std::string annulled; // channels of the bib's annulled events
        std::vector<std::string> notices;
        std::vector<std::string> commands;
        std::string serialKinds;
        int refreshes;
    };
    const Step steps[] = {
        {"StopDeclined", {false}, false, {"Annull STOP {T}"}, DTEnum::STOPPED_STATE, int(K::QSTOP), "", {}, {}, "", 0},
        {"Stop", {}, true, {"Annull STOP {T}"}, DTEnum::RUNNING_STATE, 2, "65535",
         {"0/0:STOP {T} annulled!\r\n"},
         boards({"T:67:0:0:65531:8:-:-", "T:512:{bib}:1:65531:0:-:-", "P:128:{pbib}:1:65535:0:-:-"}), "a", 0},
        {"SecondLap", {}, true, {}, DTEnum::RUNNING_STATE, 1, "2,65535", {"0/0:LAP2 {T} annulled!\r\n"},
         boards({"T:66:0:0:65531:8:-:-", "T:128:{bib}:1:1:0:-:-", "T:512:{bib}:1:65531:0:-:-"}), "a", 1},
        {"FirstLap", {}, true, {}, DTEnum::RUNNING_STATE, 0, "1,2,65535", {"0/0:LAP1 {T} annulled!\r\n"},
         boards({"T:66:0:0:65531:8:-:-", "T:512:{bib}:1:65531:0:-:-"}), "a", 1},
        {"StartDeclined", {false}, false, {"Annul START {T}"}, DTEnum::RUNNING_STATE, 0, "1,2,65535", {}, {}, "", 0},
        {"Start", {}, true, {"Annul START {T}"}, DTEnum::RESET_STATE, 0, "0,1,2,65535",
         {"0/0:START {T} annulled!\r\n"}, boards({"T:42:{bib}:1:65531:0:-:-", "P:512:{pbib}:1:65531:0:-:-"}), "a",
         0},
        {"NothingLeft", {}, false, {}, DTEnum::RESET_STATE, 0, "0,1,2,65535", {}, {}, "", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        DualTimerBoxes::sure = step.sure;
        paper.clear();
        const int mark = board().sentCommands().size();
        const int heard = serial.sentEvents().size();
        const int purged = race().realTimeRankingModel()->purges().size();
        refreshed.clear();

        EXPECT_EQ(worker->annulLastPassage(track - 1), step.result);

        EXPECT_EQ(askedWithColour(program, track), step.asked);
        EXPECT_EQ(worker->status(track), step.status);
        EXPECT_EQ(worker->trackResult(track).lapChannel, step.lapChannel);
        EXPECT_EQ(annulledOf(bib), step.annulled);
        std::vector<std::string> printed = printedPieces();
        const std::string colour = program.getTrackColorString(track - 1).toStdString();
        for (std::string& line : printed) {
            const size_t at = line.find(colour);
            if (at != std::string::npos)
                line.replace(at, colour.size(), "{T}");
        }
        EXPECT_TRUE(printedInOrder(printed, step.notices)) << ::testing::PrintToString(printed);
        EXPECT_EQ(printed.empty(), step.notices.empty()) << ::testing::PrintToString(printed);
        EXPECT_EQ(commandsFrom(mark), step.commands);
        EXPECT_EQ(serialKindsFrom(heard), step.serialKinds);
        EXPECT_EQ(refreshed.count(), step.refreshes);
        // Only the finish taken back leaves the ranking.
        const auto purges = race().realTimeRankingModel()->purges();
        EXPECT_EQ(purges.size() - purged, std::string(step.name) == "Stop" ? 1 : 0);
        if (std::string(step.name) == "Stop") {
            EXPECT_EQ(purges.last().bibNumber, qlonglong(bib));
            EXPECT_EQ(purges.last().run, 1U);
            EXPECT_EQ(purges.last().logicalChannel, uint(K::QSTOP));
            EXPECT_TRUE(purges.last().refresh);
            // The couple is undecided again; the track runs from its
            // latest remaining lap.
            EXPECT_EQ(worker->coupleState(couple).winner, 0U);
            EXPECT_EQ(worker->trackResult(track).netTime, 8 * Second - startAt);
            ASSERT_TRUE(worker->lastLapEvent(track));
            EXPECT_EQ(worker->lastLapEvent(track)->LogicalChannel(), 2);
            EXPECT_TRUE(worker->isRunningTimeShown(track));
            EXPECT_TRUE(race().displayFlag(track, 1));
            EXPECT_EQ(worker->timeText(track), QString());
        }
        if (std::string(step.name) == "FirstLap") {
            EXPECT_FALSE(worker->lastLapEvent(track));
            EXPECT_EQ(worker->trackResult(track).netTime, 0);
        }
        if (std::string(step.name) == "Start") {
            EXPECT_FALSE(worker->trackStarts().startEvent(track));
            EXPECT_FALSE(worker->isRunningTimeShown(track));
            EXPECT_FALSE(race().displayFlag(track, 1));
            EXPECT_FALSE(race().displayFlag(track, 2));
            // The partner runs on.
            EXPECT_EQ(worker->status(partner), DTEnum::RUNNING_STATE);
        }
    }
    // The partner's events are left alone.
    EXPECT_EQ(annulledOf(partnerBib), "");
}

INSTANTIATE_TEST_SUITE_P(Tracks, DualTimerAnnulWalk, ::testing::Values(1, 2, 3, 4),
                         [](const auto& param) { return "Track" + std::to_string(param.param); });

// A finish taken back from a run without laps: the track runs on from its
// start, with no lap to show and no net time.
TEST_F(DualTimerAnnul, AFinishWithoutLapsLeavesTheTrackRunningFromItsStart)
{
    startCoupleA();
    pass(2, 10.0, QStringLiteral("finish"));
    ASSERT_EQ(worker->status(2), DTEnum::STOPPED_STATE);
    QSignalSpy laps(worker, &DualTimerThread::lap2Changed);

    EXPECT_TRUE(worker->annulLastPassage(1));

    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
    EXPECT_EQ(worker->trackResult(2), PrgBaseDual::TrackResult());
    EXPECT_FALSE(worker->lastLapEvent(2));
    ASSERT_FALSE(laps.isEmpty());
    EXPECT_EQ(laps.last().at(0).toString(), QString());
    EXPECT_EQ(annulledOf(6), "65535");
    // The next call asks for the start.
    DualTimerBoxes::takeAsked();
    DualTimerBoxes::sure = {false};
    EXPECT_FALSE(worker->annulLastPassage(1));
    EXPECT_EQ(DualTimerBoxes::takeAsked().size(), 1);
    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
}

// --- The start of a track whose partner never started ---

TEST_F(DualTimerAnnul, AStartAloneClearsBothBoardsAndAsksAboutItsSidesSkippedStarts)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    race().setLapToBeStop(0);
    worker->setCurrentBibNumber(1, 5);
    program.listBeforeUp()->addItem(0, false);
    impulse(StartBuffer, K::QSTART, 0.0, QStringLiteral("start"));
    turns();
    ASSERT_EQ(worker->status(1), DTEnum::RUNNING_STATE);
    ASSERT_EQ(worker->status(2), DTEnum::RESET_STATE);
    const qint64 skipped = EventFlags::DT_COUPLE_A_FLAG | EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG;
    storeEvent(9, K::QSTART, 2.0, Red | skipped);
    DualTimerBoxes::key = K::QKEY_F4;
    const int mark = board().sentCommands().size();

    EXPECT_TRUE(worker->annulLastPassage(0));

    EXPECT_EQ(askedWithColour(program, 1),
              (QStringList{"Annul START {T}", "Some events {T} track acquired\nDelete events?"}));
    EXPECT_EQ(commandsFrom(mark),
              (std::vector<std::string>{"0:42:5:1:65531:0:-:-", "0:66:0:0:65531:8:-:-", "1:66:0:0:65531:8:-:-",
                                        "0:37:5:1:65531:0:-:-", "1:37:64999:1:65531:0:-:-"}));
    // The start and the skipped start of the side are annulled.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM "
                                             "(SELECT * FROM Events ORDER BY RowIndex)")),
              "5:32 9:32");
}

// --- The ranking when the best run counts ---

TEST_F(DualTimerAnnul, AFinishTakenBackRedoesTheWholeRankingWhenTheBestRunCounts)
{
    startCoupleA();
    race().setBestTimeOfRuns(2);
    pass(1, 10.0, QStringLiteral("finish"));
    const int purged = race().realTimeRankingModel()->purges().size();
    const int redone = race().realTimeRankingModel()->redoRequests().size();

    EXPECT_TRUE(worker->annulLastPassage(0));

    EXPECT_EQ(race().realTimeRankingModel()->purges().size(), purged);
    EXPECT_EQ(race().realTimeRankingModel()->redoRequests().size(), redone + 1);
}

// --- A race file that refuses the annulment ---

struct RefusedCase
{
    const char* name;
    int laps;        // passed before the annulment
    bool isFinished;
    S status;        // kept
};

class DualTimerRefusedAnnulment : public DualTimerAnnul, public ::testing::WithParamInterface<RefusedCase>
{
};

// Nothing follows from an annulment the race file does not hold: the
// track keeps its passage, nothing goes out, and the operator is told. A
// start the file keeps valid keeps its track under way.
TEST_P(DualTimerRefusedAnnulment, TheTrackKeepsItsPassageAndTheOperatorIsTold)
{
    const RefusedCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    race().setLapToBeStop(c.isFinished ? uint(c.laps + 1) : uint(c.laps + 2));
    for (int lap = 1; lap <= c.laps; ++lap) {
        pass(1, 2.0 * lap, QStringLiteral("lap%1").arg(lap));
        placeBefore(program, 0, true);
    }
    if (c.isFinished)
        pass(1, 10.0, QStringLiteral("finish"));
    const PrgBaseDual::TrackResult result = worker->trackResult(1);
    const std::string file = storedEvents();
    const std::string markers = markersOf(program);
    const int mark = board().sentCommands().size();
    const int heard = serial.sentEvents().size();
    paper.clear();
    exec(QStringLiteral("CREATE TRIGGER refuseAnnul BEFORE UPDATE ON Events WHEN (NEW.Flag & 32) <> 0 "
                        "BEGIN SELECT RAISE(ABORT, 'read only'); END"));

    worker->onRemoveLap(0);

    exec(QStringLiteral("DROP TRIGGER refuseAnnul"));
    EXPECT_TRUE(told.contains(QStringLiteral("The race file refused it: the passage of N5 is not annulled")))
        << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(worker->status(1), c.status);
    EXPECT_EQ(worker->trackResult(1), result);
    EXPECT_EQ(storedEvents(), file);
    EXPECT_EQ(markersOf(program), markers);
    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_EQ(serialKindsFrom(heard), "");
    EXPECT_EQ(printedPieces(), std::vector<std::string>{});
    EXPECT_TRUE(worker->trackStarts().startEvent(1));

    // Once the file takes it, the same annulment goes through.
    worker->onRemoveLap(0);
    EXPECT_NE(annulledOf(5), "");
}

INSTANTIATE_TEST_SUITE_P(Passages, DualTimerRefusedAnnulment,
                         ::testing::Values(RefusedCase{"Start", 0, false, DTEnum::RUNNING_STATE},
                                           RefusedCase{"Lap", 1, false, DTEnum::RUNNING_STATE},
                                           RefusedCase{"Finish", 0, true, DTEnum::STOPPED_STATE}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The screen's operation ---

class DualTimerRemoveLap;

struct MarkerCase
{
    const char* name;
    int track;
    std::function<void(DualTimerRemoveLap&)> prepare;
    std::string before; // the track's marker
    std::string after;
    bool isAnnulled;
};

class DualTimerRemoveLap : public DualTimerAnnul, public ::testing::WithParamInterface<MarkerCase>
{
public:
    void passOn(int track, double seconds) { pass(track, seconds, QStringLiteral("p%1").arg(seconds)); }
    void resetTrack(int track) { worker->setStatus(track, DTEnum::RESET_STATE); }
};

// The marker goes to the top of the list before the line the track last
// crossed; a track with nothing to take back keeps its marker.
TEST_P(DualTimerRemoveLap, TheMarkerGoesBackBeforeTheLineItLastCrossed)
{
    const MarkerCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    // Another marker heads each before list, so that "top" is seen.
    program.listBeforeUp()->addItem(2, false);
    program.listBeforeDown()->addItem(3, false);
    c.prepare(*this);
    ASSERT_EQ(markerOf(program, c.track - 1), c.before);

    worker->onRemoveLap(c.track - 1);

    EXPECT_EQ(markerOf(program, c.track - 1), c.after);
    EXPECT_EQ(!annulledOf(uint(4 + c.track)).empty(), c.isAnnulled);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DualTimerRemoveLap,
    ::testing::Values(
        // Track 1 waits before the down lane's line for its finish: its
        // start is taken back, its marker goes before the up lane's.
        MarkerCase{"BeforeDownToBeforeUp", 1, [](DualTimerRemoveLap&) {}, "beforeDown:0", "beforeUp:0", true},
        MarkerCase{"BeforeUpToBeforeDown", 2, [](DualTimerRemoveLap&) {}, "beforeUp:0", "beforeDown:0", true},
        MarkerCase{"AfterDownToBeforeDown", 1, [](DualTimerRemoveLap& test) { test.passOn(1, 10.0); },
                   "afterDown:0", "beforeDown:0", true},
        MarkerCase{"AfterUpToBeforeUp", 2, [](DualTimerRemoveLap& test) { test.passOn(2, 10.0); }, "afterUp:0",
                   "beforeUp:0", true},
        MarkerCase{"NotStartedStays", 1, [](DualTimerRemoveLap& test) { test.resetTrack(1); }, "beforeDown:0",
                   "beforeDown:0", false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace dualtimer_annul_test
} // namespace Kx::Qiv3::Test
