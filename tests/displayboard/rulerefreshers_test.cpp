// The refreshers that follow the swimming ranking's lines and lanes and the
// gap between the two tracks of the dual-lane programs, in races held in a
// real race file on a clock the test holds, read off a board's socket.
#include "clockedboardfixture.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/dualtimer/prgbasedual.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace Kx::Qiv3::Test::rulerefreshers {

using UI::BoardFrames;
using UI::CyclicDisplayboard;
using UI::RunningDisplayboard;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

constexpr qint64 Second = 50000;
constexpr qint64 Tenth = Second / 10;
constexpr qint64 Now = ClockedBoardTest::Now;
// The boards' default delay behind the true running time: 100 ms.
constexpr qint64 Delay = Tenth;
// Every page's athlete started this long before the delayed clock.
constexpr qint64 PageElapsed = 20 * Second;
constexpr uint GraphicBoard = 1;
constexpr uint ArmedLane = SWEnum::FLAG_LANE_ARMATA;
constexpr uint LaneInRace = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;

EventPtr startAt(qint64 ticks)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(7);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setTicks(ticks);
    return event;
}

// A running time on a graphic board in a race timed to the tenth: the
// running form hides the tenth and keeps its place blank.
std::string runningFrame(int x, int y, uint font, int width, qint64 ticks, char sign = 0)
{
    UI::BoardTimeText::Field field;
    field.boardType = int(GraphicBoard);
    field.font = font;
    field.width = width;
    field.timeFormat = Qiv3Enum::QFMT_RUNNING | 0x0004;
    field.trailingBlanks = 1;
    field.ticks = ticks;
    field.sign = sign;
    QByteArray frame = BoardFrames::drawText(x, y, 0, font, UI::BoardTimeText::compose(field), false);
    BoardFrames::closeFrame(frame);
    return frame.toHex(' ').toStdString();
}

// A final time on a graphic board in a race timed to the tenth.
std::string finalFrame(int x, int y, uint font, qint64 ticks)
{
    UI::BoardTimeText::Field field;
    field.boardType = int(GraphicBoard);
    field.font = font;
    field.timeFormat = Qiv3Enum::QFMT_RUNNING | 0x0003;
    field.ticks = ticks;
    QByteArray frame = BoardFrames::drawText(x, y, 0, font, UI::BoardTimeText::compose(field), false);
    BoardFrames::closeFrame(frame);
    return frame.toHex(' ').toStdString();
}

// A text field as the test reads it: "line.column: text", blanks trimmed.
std::string textField(uint line, int column, const char* text)
{
    return std::to_string(line) + "." + std::to_string(column) + ": " + text;
}

class RuleRefreshersTest : public ClockedBoardTest
{
public:
    // A race of the configuration timed to the tenth, showing its running
    // time, with its ranking model and a text-and-graphic board read on a
    // socket; every page's athlete started PageElapsed ago.
    void open(const char* configuration)
    {
        closeRace();
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
        race->setCurrentRun(1);
        race->setRaceBoardFlag(true);
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        board = std::make_unique<RunningDisplayboard>(race.data());
        emit race->modelsReset();
        for (uint address = 0; address < CyclicDisplayboard::AddressCount; ++address) {
            QMutexLocker lock(&board->boardMutex());
            UI::BoardPageState& state = board->boardPageState(address);
            state.startTicks = Now - Delay - PageElapsed;
            state.bibNumber = 7;
            state.run = 1;
            state.channel = 0;
            state.boardType = GraphicBoard;
        }
        client = std::make_unique<BoardClient>(board->serverPort());
        m_read = 0;
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    UI::SwimmingThread& swimmingWorker()
    {
        auto& swimming = program<UI::PrgSwimming>();
        if (!swimming.swimmingThread())
            swimming.setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        return *swimming.swimmingThread();
    }

    // The heat ranking the swimming worker last handed over: that many
    // rows, and the lane it names.
    void swimmingRanking(int rows, uint lane)
    {
        Entities::EntityList<Entities::Ranking> list;
        for (int i = 0; i < rows; ++i) {
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(11 + i);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setNetTime((30 + i) * Second);
            row->setProperty("Rank", i + 1);
            list.append(row);
        }
        race->realTimeRankingModel()->copySwimmingRank(list, Qiv3Enum::QSTOP, lane);
    }

    // The flag words of lanes of the current heat.
    void laneWords(const std::vector<std::pair<uint, uint>>& words)
    {
        UI::LaneHeats::Heat heat;
        for (const auto& word : words) {
            heat[word.first - 1].flags = word.second;
            heat[word.first - 1].flags2 = word.second;
        }
        swimmingWorker().setHeat(1, heat);
    }

    // The frames the board sent since the last look: text fields as
    // textField gives them, graphic frames in hex.
    std::vector<std::string> frames()
    {
        board->tab_printf(MarkPosition, "mark");
        QByteArray mark = BoardFrames::textHeader(MarkPosition, BoardFrames::TextKind) + "mark";
        BoardFrames::closeFrame(mark);
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(m_read).endsWith(mark); }, WaitMs);
        QByteArray fresh = client->received().mid(m_read);
        m_read = client->received().size();
        EXPECT_TRUE(fresh.endsWith(mark));
        fresh.chop(mark.size());
        bool intact = false;
        std::vector<std::string> read;
        for (const QByteArray& frame : splitFrames(fresh, &intact))
            read.push_back(described(frame));
        EXPECT_TRUE(intact);
        return read;
    }

    static std::string described(const QByteArray& frame)
    {
        for (uint line = 0; line < CyclicDisplayboard::AddressCount; ++line) {
            for (int column = 0; column < 36; ++column) {
                const QByteArray header = BoardFrames::textHeader(int(line * 256) + column, BoardFrames::TextKind);
                if (frame.startsWith(header) && frame.size() >= header.size() + 2) {
                    const QByteArray text = frame.mid(header.size(), frame.size() - header.size() - 2);
                    return textField(line, column, text.trimmed().constData());
                }
            }
        }
        return frame.toHex(' ').toStdString();
    }

    static constexpr int MarkPosition = 15 * 256 + 30;

private:
    int m_read = 0;
};

// --- The dual-lane tracks ---

struct Tracks
{
    boost::optional<qint64> redElapsed;
    boost::optional<qint64> blueElapsed;
    int redStatus = 1;
    int blueStatus = 1;
    boost::optional<qint64> redResult = boost::none;
    boost::optional<qint64> blueResult = boost::none;
    // Whether the blue track's running time is shown.
    bool blueShowsRunning = false;
};

void publishTracks(RuleRefreshersTest& test, const Tracks& tracks)
{
    auto& dual = test.program<UI::PrgBaseDual>();
    UI::PrgBaseDual::TrackBoardState state;
    state.bibNumbers = {11, 12, 0, 0};
    state.runs = {1, 1};
    if (tracks.redElapsed)
        state.startEvents[0] = startAt(Now - Delay - *tracks.redElapsed);
    if (tracks.blueElapsed)
        state.startEvents[1] = startAt(Now - Delay - *tracks.blueElapsed);
    state.statuses = {tracks.redStatus, tracks.blueStatus};
    const std::array<boost::optional<qint64>, 2> results{tracks.redResult, tracks.blueResult};
    for (int i = 0; i < 2; ++i) {
        if (!results[size_t(i)])
            continue;
        UI::Result result;
        result.logicalChannel = Qiv3Enum::QSTOP;
        result.netTime = *results[size_t(i)];
        state.results[size_t(i)] = result;
    }
    state.showsRunningTime = {true, tracks.blueShowsRunning};
    dual.setTrackBoardState(state);
    dual.setCurrentTrack(EventFlags::QPISTA_R);
    dual.setLeftTrackSideDisplayboard(EventFlags::QPISTA_R);
    test.race->setRaceBoardFlag(bool(tracks.redElapsed));
    test.race->setSecondTrackBoardFlag(bool(tracks.blueElapsed));
}

struct RefresherCase
{
    const char* name;
    const char* configuration;
    std::function<void(RuleRefreshersTest&)> setUp;
    void (CyclicDisplayboard::*refresher)(uint);
    uint address;
    std::vector<std::string> frames;
    // Ticks of the refresher; each draws the frames again.
    int ticks = 1;
};

// Three ranked swimmers, the last ranking naming lane 5, in a pool of
// eight lanes.
void threeRanked(RuleRefreshersTest& test, uint laneFiveWord, uint totalLanes = 8)
{
    test.program<UI::PrgSwimming>().setTotalLanes(totalLanes);
    test.laneWords({{5, laneFiveWord}});
    test.swimmingRanking(3, 5);
}

TEST_F(RuleRefreshersTest, EachRefresherDrawsTheLinesItsRuleAllows)
{
    using C = CyclicDisplayboard;
    const qint64 s30 = 30 * Second;
    const qint64 s28 = 28 * Second;
    const auto none = [](RuleRefreshersTest&) {};
    const auto emptyRanking = [](RuleRefreshersTest& test) { test.swimmingWorker(); };
    const auto tracks = [](const Tracks& shown, std::set<uint> timers = {}) {
        return [shown, timers](RuleRefreshersTest& test) {
            publishTracks(test, shown);
            test.runningTimers = timers;
        };
    };
    // Both tracks running in the second run shown as a total, the red
    // athlete carrying 70 s of earlier runs, the blue one 20 s.
    const auto totals = [s30, s28](int slalomTotalMode) {
        return [s30, s28, slalomTotalMode](RuleRefreshersTest& test) {
            if (auto* slalom = UI::programOf<UI::PrgParallelSlalom>(test.race))
                slalom->setTotalMode(slalomTotalMode);
            publishTracks(test, {s30, s28});
            auto& dual = test.program<UI::PrgBaseDual>();
            UI::PrgBaseDual::TrackBoardState state = dual.trackBoardState();
            state.baseTimes = {70 * Second, 20 * Second};
            dual.setTrackBoardState(state);
            test.race->setCurrentRun(2);
            test.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
        };
    };
    const std::vector<RefresherCase> cases{
        // The swimming rank line.
        {"empty ranking: the first line shows the running time", "SW_A1", emptyRanking, &C::refreshSwimLaneTime9, 1,
         {textField(1, 9, "20.")}},
        {"empty ranking: no other line", "SW_A1", emptyRanking, &C::refreshSwimLaneTime9, 2, {}},
        {"three ranked, lane not armed: the fourth line", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshSwimLaneTime3, 4,
         {textField(4, 3, "20.")}},
        {"three ranked, lane not armed: not the first line", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshSwimLaneTime3, 1, {}},
        {"three ranked in a pool of three lanes: no line", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace, 3); }, &C::refreshSwimLaneTime3, 4, {}},
        {"the named lane armed: back to the first line", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace | ArmedLane); }, &C::refreshSwimLaneTime9, 1,
         {textField(1, 9, "20.")}},
        {"the named lane armed: not the fourth line", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace | ArmedLane); }, &C::refreshSwimLaneTime9, 4,
         {}},
        {"static ranking keeps the running time off the line below the ranked", "SW_A1",
         [](RuleRefreshersTest& test) {
             threeRanked(test, LaneInRace);
             test.program<UI::PrgSwimming>().setIsStaticRankingOnDisplayboard(true);
         },
         &C::refreshSwimLaneTime3, 4, {}},
        {"static ranking, empty: the first line", "SW_A1",
         [](RuleRefreshersTest& test) { test.program<UI::PrgSwimming>().setIsStaticRankingOnDisplayboard(true); },
         &C::refreshSwimLaneTime3, 1, {textField(1, 3, "20.")}},
        {"the running time not shown: nothing", "SW_A1",
         [](RuleRefreshersTest& test) { test.race->setRaceBoardFlag(false); }, &C::refreshSwimLaneTime9, 1, {}},
        {"a race without the swimming program: nothing", "SI_AS", none, &C::refreshSwimLaneTime9, 1, {}},
        {"graphic ranking: the fourth line's field", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimRanking, 4,
         {runningFrame(10, 4 * 24 + 12, 2, 0, PageElapsed)}},
        {"8-pixel lines: line 4 is the first sub-line of address 2", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLane, 2,
         {runningFrame(42, 48, 1, 48, PageElapsed)}},
        {"8-pixel lines: address 1 holds lines 1 to 3", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLane, 1, {}},
        {"12-pixel lines: line 4 is the second sub-line of address 2", "SW_A1",
         [](RuleRefreshersTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLanes, 2,
         {runningFrame(42, 48 + 12, 2, 48, PageElapsed)}},
        {"12-pixel lines, empty ranking: line 1 at address 1", "SW_A1", emptyRanking, &C::refreshGraphicSwimLanes,
         1, {runningFrame(42, 24, 2, 48, PageElapsed)}},

        // Two lanes a line.
        {"two lanes: only the lane in the race", "SW_A1",
         [](RuleRefreshersTest& test) { test.laneWords({{3, LaneInRace}, {4, SWEnum::FLAG_LANE_PRESENTE}}); },
         &C::refreshSwimTwoLanes, 1, {textField(1, 0, "20.")}},
        {"two lanes with a ranking: only the armed lane", "SW_A1",
         [](RuleRefreshersTest& test) {
             test.laneWords({{3, LaneInRace}, {4, LaneInRace | ArmedLane}});
             test.swimmingRanking(2, 1);
         },
         &C::refreshSwimTwoLanes, 1, {textField(1, 9, "20.")}},
        {"two lanes in a dual-lane race: both tracks' running time", "PS_SN", tracks({s30, s28}),
         &C::refreshSwimTwoLanes, 1, {textField(1, 4, "30.")}},

        // The gap between the tracks.
        {"blue finished, red running: the red side's gap on every tick", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 25 * Second}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "+5."), textField(2, 0, "+5.")}, 2},
        {"blue finished later than the red running time: the gap with '-'", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 35 * Second}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "-5.")}},
        {"neither stopped, no hold: the gap blanked", "PS_SN", tracks({s30, s28}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "")}},
        {"neither stopped, timer 1 counting: no blanking", "PS_SN", tracks({s30, s28}, {1}),
         &C::refreshDualGapRunningGap, 2, {}},
        {"red result held: the blue running time past it", "PS_SN",
         tracks({s30, s28, 1, 1, 26 * Second, boost::none, true}, {0}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "+2.")}},
        {"red result held, blue time not shown: nothing", "PS_SN",
         tracks({s30, s28, 1, 1, 26 * Second, boost::none, false}, {0}), &C::refreshDualGapRunningGap, 2, {}},
        {"one start only: nothing", "PS_SN", tracks({s30, boost::none}), &C::refreshDualGapRunningGap, 2, {}},
        {"graphic gap: red, blue and the gap lines", "PS_SN", tracks({s30, s28, 1, 2, boost::none, 25 * Second}),
         &C::refreshGraphicDualGap, 1,
         {runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28),
          runningFrame(10, 40, 1, 0, 5 * Second, '+')}},
        {"graphic gap: an earlier running time shows no gap", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 35 * Second}), &C::refreshGraphicDualGap, 1,
         {runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28)}},
        {"graphic gap blanked with a zero time", "PS_SN", tracks({s30, s28}), &C::refreshGraphicDualGap, 1,
         {finalFrame(10, 40, 1, 0), runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28)}},

        // Two lines.
        {"two lines: red over blue", "PS_SN", tracks({s30, s28}), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30), runningFrame(35, 36, 2, 55, s28)}},
        {"two lines, red held: only blue", "PS_SN", tracks({s30, s28}, {0}), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 36, 2, 55, s28)}},
        {"two lines of a dual timer's total: the earlier runs added", "DT_SK", totals(0), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30 + 70 * Second), runningFrame(35, 36, 2, 55, s28 + 20 * Second)}},
        {"two lines of a parallel slalom's total", "PS_SN", totals(0), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30 + 70 * Second), runningFrame(35, 36, 2, 55, s28 + 20 * Second)}},
        {"two lines in the slalom's compared-total mode: the run's own times", "PS_SN", totals(2),
         &C::refreshDualTwoLines, 1, {runningFrame(35, 24, 2, 55, s30), runningFrame(35, 36, 2, 55, s28)}},
    };
    for (const RefresherCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        c.setUp(*this);
        for (int tick = 0; tick < c.ticks; ++tick)
            ((*board).*c.refresher)(c.address);
        EXPECT_EQ(frames(), c.frames);
    }
}

} // namespace Kx::Qiv3::Test::rulerefreshers
