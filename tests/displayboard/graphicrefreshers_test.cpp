// The running time the graphic pages refresh, as the board reads it off its
// socket: where each page puts it, on every graphic board type, with its
// penalty fields and page variants; nothing while the race does not show
// the time; the time-to-beat lines on as many ticks as the counter allows.
#include "clockedboardfixture.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/swimming/prgswimming.h"

#include <QMutexLocker>
#include <QUuid>

#include <boost/optional.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace graphicrefreshers_test {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using Test::splitFrames;
using UI::BoardFrames;
using UI::BoardGeometry;
using UI::CyclicDisplayboard;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;
constexpr int WaitMs = Test::WaitMs;
constexpr int MarkPosition = 15 * 256;
const QByteArray Mark("mark");

// Named here: the unity build puts the test files together.
constexpr qint64 Second = Kx::Qiv3::TicksPerSecond;
// The clock stands here; the athlete started 10 s before it and the board
// shows him 100 ms behind.
constexpr qint64 Now = Test::ClockedBoardTest::Now;
constexpr qint64 Delay = Kx::Qiv3::TicksPerTenth;
// The expected time of a running field: 10 s since the start less the tenth the board lags, 9.9 s.
// The start itself is set in onCourse, so the two must change together.
constexpr qint64 OnCourse = 10 * Second - Delay;
constexpr uint Address = 1;
// The layout row that belongs to Address 1. fieldFrame adds a field's yOffset to it, so an offset
// of 12 gives y = 36; another Address would need another row here.
constexpr int RowY = 24;
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint Seconds = Qiv3Enum::TIME_PRECISION_SEC;
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;
// A running field of hundredths without its decimal: the tenths' word
// with two blanks after the time.
constexpr uint RunningWord = Running | 4;
constexpr uint RunningBlanks = 2;
// The font that moves a whole-seconds field 4 pixels to the left.
constexpr uint ShiftedFont = 2;

// Bytes are parted by one blank, which lets two described frames joined with a blank equal the
// description of both sent back to back. The held-time test builds its expectation that way.
std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

bool isPixelType(uint boardType)
{
    return boardType == 13 || boardType == 15;
}

// A field on the layout grid of the address's row.
struct Field
{
    int x;
    // Counted from RowY, not from the top of the board.
    int yOffset;
    uint operation;
    uint font;
    // Handed to the time formatter as it stands; unlike x and y it is not converted to pixels on
    // types 13 and 15.
    int width;
    // Picks the time format in fieldFrame: true takes RunningWord with two trailing blanks, false
    // takes the precision below with no blanks.
    bool running = true;
    qint64 ticks = OnCourse;
    // Read only when running is false, because RunningWord already carries its own precision.
    uint precision = Hundredths;
    bool onlySeconds = false;
    char sign = 0;
};

// Turns a running field into one with a fixed value, such as a penalty or a held time. The field
// comes in by value, so a shared constant like timeG would stay as it is; clearing running is what
// makes the given precision count.
Field standing(Field field, uint precision, qint64 ticks, bool onlySeconds = false)
{
    field.running = false;
    field.precision = precision;
    field.ticks = ticks;
    field.onlySeconds = onlySeconds;
    return field;
}

// Keeps the running format and changes only sign and value. For a best time of 8 s the relative
// pages expect '+' with 9.9 - 8 = 1.9 s.
Field signedBy(Field field, char sign, qint64 ticks)
{
    field.sign = sign;
    field.ticks = ticks;
    return field;
}

// Expected frame of a plain text, here the penalty letter. It differs from fieldFrame in that the
// caller gives the final y and the position wraps at the text limits instead of the rectangle
// limits.
std::string drawnFrame(uint boardType, int x, int y, uint operation, uint font, const QString& text)
{
    if (isPixelType(boardType))
        BoardGeometry::gridToPixel(x, y);
    // Wrapping follows the conversion because the limits are looked up by board type and must meet
    // coordinates in that type's own units.
    BoardGeometry::wrapPosition(BoardGeometry::textLimits(int(boardType)), x, y);
    QByteArray frame = BoardFrames::drawText(x, y, operation, font, text, false);
    BoardFrames::closeFrame(frame);
    return described(frame);
}

// Builds the expected bytes with the display board's own formatter, geometry and frame helpers. A
// change in those helpers therefore moves the expectation too; what the tables pin down by
// themselves is position, operation, font, width, format and value.
std::string fieldFrame(uint boardType, const Field& field)
{
    UI::BoardTimeText::Field text;
    text.boardType = int(boardType);
    text.font = field.font;
    text.width = field.width;
    text.timeFormat = field.running ? RunningWord : Running | field.precision;
    text.trailingBlanks = field.running ? RunningBlanks : 0;
    text.ticks = field.ticks;
    text.sign = field.sign;
    text.onlySeconds = field.onlySeconds;
    int x = field.x;
    int y = RowY + field.yOffset;
    if (isPixelType(boardType))
        BoardGeometry::gridToPixel(x, y);
    // The shift comes after the pixel conversion, so it is 4 units of the final coordinates on
    // each type. On type 1 the Zintel penalty field at x = 54 is expected at x = 50, while the
    // whole-seconds field in font 4 stays at 150.
    if (field.onlySeconds && field.font == ShiftedFont)
        x -= 4;
    // Done last, so that the shifted x is the one held against the limits.
    BoardGeometry::wrapPosition(BoardGeometry::rectangleLimits(int(boardType)), x, y);
    QByteArray frame = BoardFrames::drawText(x, y, field.operation, field.font, UI::BoardTimeText::compose(text),
                                             false);
    BoardFrames::closeFrame(frame);
    return described(frame);
}

// A ranking row with just enough set to serve as a time to beat. Run 1 matches the run onCourse
// puts on the address.
RankingPtr rankingRow(qlonglong bib, qint64 netTime)
{
    // A fresh id for each row keeps rows apart that otherwise share run, lap and rank, as the
    // three rows of the time-to-beat test do.
    auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLap(1);
    row->setNetTime(netTime);
    row->setProperty("Rank", 1);
    return row;
}

// The cases' set-up steps reach into the fixture.
class GraphicRefreshersTest : public Test::ClockedBoardTest
{
public:
    // Must run before onCourse and streamOf, which use the race, board and client made here. It
    // can be called again within a test to change the configuration. A failed ASSERT leaves only
    // this function, not the calling test.
    void open(const char* configuration)
    {
        closeRace();
        // The shared pointer takes over the race that openRace hands out, and the board below gets
        // only the bare pointer, so the race has to outlive its use by the board.
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(Hundredths);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        // A connected socket does not yet mean the board has accepted it. Waiting for the client
        // count keeps the first frames from being sent before the board knows its client.
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    // The athlete on course on the address, the first track shown.
    void onCourse(uint boardType, uint channel = 0)
    {
        // Cases run one after another on the same board, so each thing a set-up step may change is
        // put back first: both track flags, the time to beat and its counter, the held timers and
        // the page functions.
        race->setRaceBoardFlag(true);
        race->setSecondTrackBoardFlag(false);
        race->setTimeToBeat({});
        race->setTimeToBeatRedraws(0);
        runningTimers.clear();
        board->replaceActiveBdispFunctions({});
        // The page state is changed under the board's mutex. The lock ends with this function,
        // before a case's set-up step and refresher run.
        QMutexLocker lock(&board->boardMutex());
        UI::BoardPageState& state = board->boardPageState(Address);
        state.bibNumber = 7;
        state.run = 1;
        // Exactly 10 s before the fixture's clock, the base of OnCourse.
        state.startTicks = Now - 10 * Second;
        state.boardType = boardType;
        state.channel = channel;
    }

    // What the board received from the call, up to a mark sent after it.
    QByteArray streamOf(const std::function<void()>& call)
    {
        // The client keeps all it has received, so the bytes of this call are those past this
        // length. Earlier calls waited for their own mark, which leaves none of their frames still
        // on the way.
        const int before = client->received().size();
        call();
        board->tab_printf(MarkPosition, "%s", Mark.constData());
        // The same mark as the board's tab_printf is expected to send it, header and frame end
        // included, so it can be matched byte for byte.
        QByteArray mark = BoardFrames::textHeader(MarkPosition, BoardFrames::TextKind) + Mark;
        BoardFrames::closeFrame(mark);
        // Waiting for the mark instead of for data is what makes silence testable: a page that
        // draws nothing still ends the wait. On a timeout the result is not looked at here; the
        // check below reports the missing mark.
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); }, WaitMs);
        QByteArray stream = client->received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        // Without the mark a silent call yields an empty stream.
        stream.chop(mark.size());
        return stream;
    }

    // The frames of the call, split at their end bytes (font 3 and its
    // end byte look alike: streamOf serves those).
    std::vector<std::string> framesOf(const std::function<void()>& call)
    {
        const QByteArray stream = streamOf(call);
        bool intact = false;
        std::vector<std::string> frames;
        for (const QByteArray& frame : splitFrames(stream, &intact))
            frames.push_back(described(frame));
        // A stream that does not split into whole frames is printed in full, since the frame list
        // alone would not show the stray bytes.
        EXPECT_TRUE(intact) << described(stream);
        return frames;
    }

};

using Refresher = void (CyclicDisplayboard::*)(uint);
using Board = CyclicDisplayboard;

// One page with what it must draw. Trailing members may be left out of the table: the page is then
// on channel 0, has no set-up step and is silent on no board type.
struct RefreshCase
{
    const char* name;
    Refresher refresher;
    // The fields drawn, in order; none when the page draws nothing.
    std::vector<Field> fields;
    // Runs after onCourse, so it changes the default state and is not overwritten by it.
    std::function<void(GraphicRefreshersTest&)> setUp = {};
    uint channel = 0;
    // Board types on which the page draws nothing.
    std::set<uint> silentOn = {};
};

// A page answering the variant tag of the penalty-only page.
QVariant penaltyOnlyPage(UI::DisplayboardCommand command, uint)
{
    // Only the tag question gets an answer; other commands get an invalid QVariant. The case that
    // installs this page expects one whole-seconds field at x = 0 in place of the usual penalty
    // and time.
    if (command.code == UI::DisplayboardCommand::GET_TAG)
        return QStringLiteral("_bd_visual7C");
    return {};
}

// Runs the whole table on each of three board types over a single open board. The expected fields
// are given in grid positions once, and fieldFrame turns them into the frames of the type at hand.
TEST_F(GraphicRefreshersTest, EachPageDrawsTheRunningTimeAtItsPlaceOnEveryGraphicBoard)
{
    open("SI_AS");
    const uint penaltyPrecision = UI::Utils::getPenaltyPrecision();
    const Field timeG{10, 12, 0, 2, 0};
    const Field timeGPenalty{0, 0, 0, 6, 90};
    const qint64 toBeat = 8 * Second;
    // Sets the best row alone, at 8 s, which is what the relative pages measure the 9.9 s on
    // course against.
    const auto withTimeToBeat = [toBeat](GraphicRefreshersTest& t) {
        UI::RaceState::TimeToBeat rows;
        rows.bestRow = rankingRow(3, toBeat);
        t.race->setTimeToBeat(rows);
    };
    const auto clearFirstFlag = [](GraphicRefreshersTest& t) { t.race->setRaceBoardFlag(false); };
    const auto showSecondTrack = [](GraphicRefreshersTest& t) { t.race->setSecondTrackBoardFlag(true); };
    // An empty field list means the page must send nothing, not that the case is unchecked. Fields
    // stand in drawing order, so for the penalty pages the penalty comes before the time.
    const std::vector<RefreshCase> cases{
        {"Time G", &Board::refreshGraphicTimeG, {timeG}},
        {"Time G with the first track's flag cleared", &Board::refreshGraphicTimeG, {}, clearFirstFlag},
        {"Time G on the second track", &Board::refreshGraphicTimeG2, {timeG}, showSecondTrack},
        {"Time G on the second track without its flag", &Board::refreshGraphicTimeG2, {}},
        {"Time G on the second track while its hold counts", &Board::refreshGraphicTimeG2, {},
         [&](GraphicRefreshersTest& t) {
             showSecondTrack(t);
             t.runningTimers.insert(10);
         }},
        {"lane, rank and time", &Board::refreshGraphicLaneRankTime, {{10, 3, 0, 2, 0}}},
        {"lane, rank and time with the flag cleared", &Board::refreshGraphicLaneRankTime, {}, clearFirstFlag},
        {"split and lap", &Board::refreshGraphicSplitLap, {{42, 0, 0, 2, 48}}},
        {"Zintel number and penalty", &Board::refreshZintelNumberPenalty,
         {{10, 12, 128, 2, 0}, standing({54, 0, 0, 2, 40}, Hundredths, 0, true)}},
        {"points", &Board::refreshGraphicPoints, {{90, 0, 0, 4, 90}}},
        {"graphic time", &Board::refreshGraphicTime, {{0, 0, 0, 4, 0}}},
        {"graphic time with the flag cleared", &Board::refreshGraphicTime, {}, clearFirstFlag},
        {"time to beat, wide field", &Board::refreshGraphicTimeRel,
         {signedBy({0, 0, 0, 4, 180}, '+', OnCourse - toBeat)}, withTimeToBeat, 0, {15}},
        {"time to beat, narrow field", &Board::refreshGraphicTimeRel2,
         {signedBy({0, 0, 0, 4, 90}, '+', OnCourse - toBeat)}, withTimeToBeat, 0, {15}},
        {"time to beat without a time to beat", &Board::refreshGraphicTimeRel, {}},
        {"penalties", &Board::refreshGraphicPenalties,
         {standing({147, 12, 128, 2, 40}, penaltyPrecision, 0), {54, 0, 0, 4, 90}}},
        {"time and penalty", &Board::refreshGraphicTimePenalty,
         {standing({108, 0, 128, 4, 72}, penaltyPrecision, 0), {0, 0, 0, 4, 88}}},
        {"the penalty-only variant of time and penalty", &Board::refreshGraphicTimePenalty,
         {standing({0, 0, 0, 4, 90}, Seconds, 0)},
         [](GraphicRefreshersTest& t) { t.board->replaceActiveBdispFunctions({{Address, &penaltyOnlyPage}}); }},
        {"Time G penalty", &Board::refreshGraphicTimeGPenalty, {timeGPenalty}},
        {"Time G2 penalty", &Board::refreshGraphicTimeGPenalty2, {timeGPenalty}},
        {"Time G penalty on channel 1 follows the second track", &Board::refreshGraphicTimeGPenalty,
         {timeGPenalty}, showSecondTrack, 1},
        {"Time G penalty on channel 1 without the second track", &Board::refreshGraphicTimeGPenalty, {}, {}, 1},
        {"time track", &Board::refreshTimeTrack, {{0, 0, 0, 6, 90}}},
        {"time track in the wide font", &Board::refreshTimeTrackFont4, {{0, 0, 0, 4, 90}}},
        {"time track with the flag cleared", &Board::refreshTimeTrackFont4, {}, clearFirstFlag},
        {"time track on channel 1 follows the second track", &Board::refreshTimeTrackFont4, {{0, 0, 0, 4, 90}},
         showSecondTrack, 1},
        {"time track on channel 1 without the second track", &Board::refreshTimeTrack, {}, {}, 1},
        {"rank, number, time big", &Board::refreshGraphicRankNumTimeBig, {{114, 0, 0, 4, 95}}},
        {"penalty and time", &Board::refreshGraphicPenaltyTime,
         {standing({150, 0, 128, 4, 30}, Seconds, 0, true), {50, 0, 0, 4, 90}}},
        {"gap and time", &Board::refreshGraphicGapTime, {{180, 0, 0, 6, 90}}},
        {"name and time at 90", &Board::refreshGraphicTime90, {{90, 0, 0, 6, 90}}},
        {"Zintel time and split", &Board::refreshZintelTimeSplit, {{12, 0, 0, 1, 0}}},
        {"last arrived", &Board::refreshGraphicLastArrived, {{42, 0, 0, 1, 48}}},
        {"last arrived with the flag cleared", &Board::refreshGraphicLastArrived, {}, clearFirstFlag},
    };
    // Type 1 stays on the layout grid; 13 and 15 take the pixel conversion.
    for (const uint boardType : {1u, 13u, 15u}) {
        for (const RefreshCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on board type " + std::to_string(boardType));
            onCourse(boardType, c.channel);
            if (c.setUp)
                c.setUp(*this);
            std::vector<std::string> expected;
            // On a type listed in silentOn the expectation stays empty: the two time-to-beat pages
            // show +1.9 s on types 1 and 13 and nothing on 15.
            if (!c.silentOn.count(boardType)) {
                for (const Field& field : c.fields)
                    expected.push_back(fieldFrame(boardType, field));
            }
            // Comparing whole vectors checks number and order as well as content, so one frame too
            // many fails like a missing one.
            EXPECT_EQ(framesOf([&] { (board.get()->*c.refresher)(Address); }), expected);
        }
    }
}

// A rider's result held before the barrage: the final time, marked by the
// penalty letter drawn over its start.
TEST_F(GraphicRefreshersTest, AHeldPenalisedTimeStandsWithItsLetter)
{
    open("SJ_SJ");
    auto* showJumping = UI::programOf<UI::PrgShowJumping>(race);
    ASSERT_NE(showJumping, nullptr);
    showJumping->setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
    UI::ShowJumpingThread& worker = *showJumping->showJumpingThread();
    // The worker's state and times are set once, outside the loop, because onCourse does not touch
    // them. The expected field then shows the stored 33 s and not the 9.9 s on course.
    worker.setState(SJEnum::BARRAGE_PAUSE);
    UI::ShowJumpingThread::TimingDisplay display;
    display.currentPenalty = 4.0;
    display.storedTime = 33 * Second;
    worker.setTimingDisplay(display);
    for (const uint boardType : {1u, 13u, 15u}) {
        SCOPED_TRACE(boardType);
        onCourse(boardType);
        // Order matters: the time goes out first and the letter second at the same x = 0 and row,
        // so the letter lands over the start of the time.
        const std::string expected =
            fieldFrame(boardType, standing({0, 0, 128, 4, 80}, UI::Utils::getPenaltyPrecision(), 33 * Second)) +
            " " + drawnFrame(boardType, 0, RowY, 0, 3, QStringLiteral("P"));
        EXPECT_EQ(described(streamOf([&] { board->refreshGraphicTimeGPenalty(Address); })), expected);
    }
}

// Like RefreshCase, but with a configuration of its own, as the gate under test comes from the
// program the race runs.
struct GateCase
{
    const char* name;
    const char* configuration;
    Refresher refresher;
    std::function<void(GraphicRefreshersTest&)> setUp;
    std::vector<Field> fields;
};

// The gates that depend on the race's program: the red track's hold in the
// dual-lane programs, the first arrival in swimming, and the simple
// stopwatch that has no time to beat.
TEST_F(GraphicRefreshersTest, TheProgramsGateTheGraphicTimes)
{
    const Field timeG{10, 12, 0, 2, 0};
    // Needs a race of the swimming program, since the program found is used directly. The pair of
    // cases differs only in the stop flag, which shows that the arrival alone does not halt the
    // time.
    const auto firstArrived = [](GraphicRefreshersTest& t, bool stopAfterIt) {
        UI::programOf<UI::PrgSwimming>(t.race)->setFirstArrival(true);
        t.board->setStopAfterFirstArrival(stopAfterIt);
    };
    const std::vector<GateCase> cases{
        {"dual timer: Time G while the red hold is idle", "DT_SK", &Board::refreshGraphicTimeG, {}, {timeG}},
        {"dual timer: Time G waits while the red result is held", "DT_SK", &Board::refreshGraphicTimeG,
         [](GraphicRefreshersTest& t) { t.runningTimers.insert(0); }, {}},
        {"single start: the red hold does not count", "SI_AS", &Board::refreshGraphicTimeG,
         [](GraphicRefreshersTest& t) { t.runningTimers.insert(0); }, {timeG}},
        {"swimming: Time G stops after the first arrival", "SW_MA", &Board::refreshGraphicTimeG,
         [&](GraphicRefreshersTest& t) { firstArrived(t, true); }, {}},
        {"swimming: without stopAfterFirstArrival Time G goes on", "SW_MA", &Board::refreshGraphicTimeG,
         [&](GraphicRefreshersTest& t) { firstArrived(t, false); }, {timeG}},
        {"simple stopwatch: the relative time is the running time", "SS_BA", &Board::refreshGraphicTimeRel,
         [](GraphicRefreshersTest& t) {
             // The best row is there on purpose: even with 8 s to beat, this program is expected
             // to draw the plain 9.9 s without a sign.
             UI::RaceState::TimeToBeat rows;
             rows.bestRow = rankingRow(3, 8 * Second);
             t.race->setTimeToBeat(rows);
         },
         {{0, 0, 0, 4, 180}}},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new race, board and client for each case, so neither the program's flags nor received
        // bytes carry over.
        open(c.configuration);
        onCourse(1);
        if (c.setUp)
            c.setUp(*this);
        std::vector<std::string> expected;
        for (const Field& field : c.fields)
            expected.push_back(fieldFrame(1, field));
        EXPECT_EQ(framesOf([&] { (board.get()->*c.refresher)(Address); }), expected);
    }
}

struct TimeToBeatCase
{
    const char* name;
    Refresher refresher;
    // The running time drawn on every tick, after the time-to-beat lines.
    boost::optional<Field> running;
};

// The race's counter lets the time-to-beat lines through on two ticks; the
// third draws the running time alone.
TEST_F(GraphicRefreshersTest, TimeToBeatLinesComeOnAsManyTicksAsTheCounterAllows)
{
    open("SI_AS");
    const std::vector<TimeToBeatCase> cases{
        {"time and time to beat", &Board::refreshGraphicTimeToBeat, Field{42, 12, 128, 2, 48}},
        {"time and next to beat", &Board::refreshGraphicNextToBeat, Field{42, 12, 0, 2, 48}},
        {"next to beat big", &Board::refreshGraphicNextToBeatBig, boost::none},
        {"time, previous and next", &Board::refreshGraphicPrevNext, Field{42, 8, 0, 1, 48}},
    };
    for (const TimeToBeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint boardType = 1;
        onCourse(boardType);
        UI::RaceState::TimeToBeat rows;
        rows.lastBeatenRow = rankingRow(4, 9 * Second);
        rows.nextToBeatRow = rankingRow(5, 11 * Second);
        rows.bestRow = rankingRow(6, 8 * Second);
        race->setTimeToBeat(rows);
        // Set after onCourse, which puts the counter back to 0. With 2, ticks 1 and 2 bring the
        // lines and tick 3 does not.
        race->setTimeToBeatRedraws(2);
        const std::string runningOnly = c.running ? fieldFrame(boardType, *c.running) : std::string();
        for (int tick = 1; tick <= 3; ++tick) {
            SCOPED_TRACE(tick);
            // Compared as one described stream, because only the tail, the running time, is pinned
            // down exactly; the lines before it are checked by length alone.
            const std::string stream = described(streamOf([&] { (board.get()->*c.refresher)(Address); }));
            if (tick == 3) {
                EXPECT_EQ(stream, runningOnly);
                continue;
            }
            // The time-to-beat lines, then the running time.
            EXPECT_GT(stream.size(), runningOnly.size() + 1);
            // The running time must be the very end of the stream. For the page without one, both
            // sides are empty and only the length check above says that lines came.
            EXPECT_EQ(stream.substr(stream.size() - runningOnly.size()), runningOnly);
        }
        // Three ticks against a counter of 2 must end at 0, so the last tick may not count below
        // it.
        EXPECT_EQ(race->timeToBeatRedraws(), 0);
    }
    // With the first track's flag cleared the page that asks it first
    // draws nothing and leaves the counter.
    onCourse(1);
    race->setRaceBoardFlag(false);
    // One redraw is left over, so a page that counted before asking the flag would bring it to 0
    // and fail the last check.
    race->setTimeToBeatRedraws(1);
    EXPECT_TRUE(streamOf([&] { board->refreshGraphicPrevNext(Address); }).isEmpty());
    EXPECT_EQ(race->timeToBeatRedraws(), 1);
}

} // namespace graphicrefreshers_test
