// The refreshers of the text-board pages, read off a board's socket: each
// page's running-time field at its column and length, the fields drawn
// before it, and the gates that keep a page from drawing, in races held in
// real race files on a clock the test holds.
#include "boardclient.h"
#include "clockedboardfixture.h"
#include "testsupport.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/swimming/prgswimming.h"

#include <QMutexLocker>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace textrefreshers_test {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using Test::splitFrames;
using UI::CyclicDisplayboard;
using UI::RunningDisplayboard;
using Command = UI::DisplayboardCommand;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;
using Refresher = void (CyclicDisplayboard::*)(uint);
using Frames = std::vector<std::string>;

constexpr int WaitMs = Test::WaitMs;
// Times are counted in ticks of 20 microseconds, 50000 to the second, so a tenth is 5000.
constexpr qint64 Second = 50000;
constexpr qint64 Tenth = Second / 10;
constexpr qint64 Now = Test::ClockedBoardTest::Now;
// The boards' default delay behind the true running time.
constexpr qint64 Delay = Tenth;
// The running time the pages show: 12.3 s; with hundredths 1:23.45.
constexpr qint64 Running = 12 * Second + 3 * Tenth;
// 83.45 s * 50000 = 4172500 ticks. It has a minute digit and two decimals that are not zero, so
// the wider layouts show each part.
constexpr qint64 MinuteRunning = 4172500;
constexpr uint Address = 2;
// Positions hold the line in the upper byte and the column in the lower one, so Line + 4 is column
// 4 of the page's line.
constexpr int Line = int(Address) * 256;
constexpr int MarkPosition = 15 * 256;
constexpr uint Tenths = Qiv3Enum::TIME_PRECISION_DEC;
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint RunningMode = Qiv3Enum::QFMT_RUNNING;
// Timer numbers that a case puts into runningTimers to hold a page: the first-track cases use 0,
// the second-track cases 10.
constexpr uint FirstHold = 0;
constexpr uint SecondHold = 10;

// Frames hold unprintable bytes; as spaced hex, a failed comparison can be read byte by byte.
std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

// Builds the expected frame with the same BoardFrames helpers for header and end. closeFrame
// changes the frame in place and has to come last, after the text is in.
std::string textFrame(int position, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// Expected times come from the library's own formatter, so the cases check which time, width and
// column a page picks, not the digit layout itself.
QByteArray formatted(qint64 ticks, uint word)
{
    // Zeroed, so the text ends at a null byte. The formatter returns the index where the text
    // begins, and the copy runs from there to that null.
    char buffer[24] = {};
    const uint start =
        UI::DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, false, false, 0, false, nullptr);
    return QByteArray(buffer + start);
}

// A running time in a text field of that many characters, running times
// showing no decimal: the layout keeps the field's last characters and
// blanks one digit more than the precision; trailing blanks keep the field
// as wide as a full time. Hundredths move the time one column right.
std::string runningField(int position, int characters, qint64 ticks = Running, uint precision = Tenths)
{
    // The width is taken off the upper byte of the format word: for nine characters in tenths
    // 0x0A04 - 0x0900 leaves 0x0104, and for six in hundredths 0x0C04 - 0x0600 leaves 0x0604.
    const uint length = uint(characters) * 256;
    if (precision == Hundredths)
        return textFrame(position + 1, formatted(ticks, (0x0C04 - length) | RunningMode) + "  ");
    return textFrame(position, formatted(ticks, (0x0A04 - length) | RunningMode) + " ");
}

// A line of the LED boards in their small font, in pixels.
std::string pixelLine(int y, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::drawText(0, y, 0, 3, QString::fromLatin1(text), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// A full-precision time in tenths in a text field of that many characters.
std::string tenthsField(int position, int characters, qint64 ticks)
{
    // The low digit is 3 here and 4 in runningField, and no blank is appended. Nine characters
    // give 0x0A03 - 0x0900 = 0x0103.
    return textFrame(position, formatted(ticks, (0x0A03 - uint(characters) * 256) | RunningMode));
}

// Each row gets a fresh id. Run, lap and rank are the same in all of them, so only the bib and the
// net time tell which row a page has drawn.
RankingPtr rankingRow(qlonglong bib, qlonglong netTime)
{
    auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLap(1);
    row->setNetTime(netTime);
    row->setProperty("Rank", 1);
    return row;
}

// Bib 7 and run 1 match what startPage writes to the page, so the passage belongs to the
// competitor shown there.
EventPtr passageAt(qint64 ticks)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(7);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QLAP1);
    event->setTicks(ticks);
    return event;
}

// The helpers are public because the setUp functions of the cases are free functions and lambdas
// that receive the fixture from outside. A case runs open first, then its setUp, then framesOf
// once for each tick.
class TextRefreshersTest : public Test::ClockedBoardTest
{
public:
    // A race of the configuration in tenths whose page at the address runs
    // since Running (plus the delay) with bib 7, both tracks' running times
    // shown, and a text board connected.
    void open(const char* configuration)
    {
        // One test opens a race for every case in its table, so the race of the case before has to
        // be closed first.
        closeRace();
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(Tenths);
        // Both tracks start out visible, so a case that expects no frame has to close a gate
        // itself, and it is that gate which is tested.
        race->setRaceBoardFlag(true);
        race->setSecondTrackBoardFlag(true);
        board = std::make_unique<RunningDisplayboard>(race.data());
        startPage(Running);
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        // A client can be connected before the server has taken up the connection. Without this
        // wait the first frames could be sent while the board has no client to send them to, and
        // would be lost.
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    void startPage(qint64 running)
    {
        // The page state is written under the board's mutex, so the fields of a new start change
        // together for whoever else takes the lock.
        QMutexLocker lock(&board->boardMutex());
        UI::BoardPageState& state = board->boardPageState(Address);
        // The delay is added to the age of the start because the board takes it off again: for
        // 12.3 s the start lies 615000 + 5000 ticks before Now, and the page shows 615000.
        state.startTicks = Now - running - Delay;
        state.bibNumber = 7;
        state.run = 1;
        state.channel = 0;
        state.boardType = Command::PANNERO_TEXT_BOARD;
    }

    UI::BoardPageState& page()
    {
        QMutexLocker lock(&board->boardMutex());
        return board->boardPageState(Address);
    }

    UI::SimpleStopwatchThread& stopwatchWorker()
    {
        // Creates the worker on first use and hands it to the program, which keeps it; later calls
        // return the same one. It is not started here, the cases only set its events.
        auto& stopwatch = program<UI::PrgSimpleStopwatch>();
        if (!stopwatch.simpleStopwatchThread())
            stopwatch.setSimpleStopwatchThread(std::make_unique<UI::SimpleStopwatchThread>());
        return *stopwatch.simpleStopwatchThread();
    }

    // The frames a call sent, up to a mark written after it.
    Frames framesOf(const std::function<void()>& call)
    {
        // Bytes received earlier are skipped by their count, so each call sees only its own frames
        // although the client keeps the whole stream.
        const int before = client->received().size();
        call();
        // The mark travels the same connection after the frames of the call, so its arrival proves
        // that they are all in. A call that draws nothing is thereby recognised at once, without
        // waiting for a timeout.
        board->tab_printf(MarkPosition, "mark");
        QByteArray mark = UI::BoardFrames::textHeader(MarkPosition, UI::BoardFrames::TextKind) + "mark";
        UI::BoardFrames::closeFrame(mark);
        // The result is not looked at here: after a timeout the EXPECT below fails because the
        // stream does not end with the mark.
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); }, WaitMs);
        QByteArray stream = client->received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        stream.chop(mark.size());
        bool intact = false;
        Frames frames;
        for (const QByteArray& frame : splitFrames(stream, &intact))
            frames.push_back(described(frame));
        // A graphic frame may carry the end byte among its arguments (font
        // 3): such a stream is compared whole.
        if (!intact)
            return Frames{described(stream)};
        return frames;
    }
};

// One row of the table: a race configuration, the refresher to call and what it must send. With
// setUp left at nothing, the page runs with both tracks visible and bib 7.
struct RefreshCase
{
    const char* name;
    // Selects the kind of race, on which several gates depend: the first hold stops the DT_SK page
    // but not the SI_AS one, and the rank page writes L instead of N in SW_MA.
    const char* configuration;
    Refresher refresher;
    std::function<void(TextRefreshersTest&)> setUp;
    // The frames of each tick in turn; none: the tick draws nothing.
    std::vector<Frames> ticks;
    // The ranking lines also name the athlete: their expected frames need
    // only be among those sent.
    bool amongOthers = false;
};

void nothing(TextRefreshersTest&) {}

void firstTrackHidden(TextRefreshersTest& test)
{
    test.race->setRaceBoardFlag(false);
}

// The timer counts as running for as long as its number is in this set; no real time has to pass.
void holding(TextRefreshersTest& test, uint timer)
{
    test.runningTimers.insert(timer);
}

// Changes the page that open has started, so the running time stays at 12.3 s and only the number
// field of the expected frames differs.
void bib(TextRefreshersTest& test, uint number, uint displayMode = Qiv3Enum::SHOW_MANCHE)
{
    UI::BoardPageState& state = test.page();
    state.bibNumber = number;
    state.displayMode = displayMode;
}

// Gives the page a function that answers GET_TAG with the variant's tag and everything else with
// an invalid QVariant. The refresher is the same as in the plain case; the tag alone changes what
// it draws.
void penaltyVariant(TextRefreshersTest& test)
{
    UI::DisplayFunctionMap pages;
    pages.insert(Address, [](Command command, uint) {
        return command.code == Command::GET_TAG ? QVariant(QStringLiteral("_bd_visual7D")) : QVariant();
    });
    test.board->replaceActiveBdispFunctions(pages);
}

// The rows around a time to beat, with two lines to draw.
constexpr qint64 BeatenTime = 14 * Second;
// The three rows have different times, 14, 11 and 10 s, so a page that took the wrong row would
// send another time field.
constexpr qint64 NextTime = 11 * Second;
// With two redraws set, the first two ticks must draw and the third must not, which is why these
// cases list three ticks with the last one empty.
void timeToBeat(TextRefreshersTest& test)
{
    UI::RaceState::TimeToBeat rows;
    rows.timeToBeatPosition = 2;
    rows.lastBeatenRow = rankingRow(21, BeatenTime);
    rows.nextToBeatRow = rankingRow(22, NextTime);
    rows.bestRow = rankingRow(23, 10 * Second);
    test.race->setTimeToBeat(rows);
    test.race->setTimeToBeatRedraws(2);
}

// The arrival is set in both cases and only the board's option differs, so the pair shows that an
// arrival alone does not stop the page.
void firstSwimmerArrived(TextRefreshersTest& test, bool stopAfterFirstArrival)
{
    test.board->setStopAfterFirstArrival(stopAfterFirstArrival);
    test.program<UI::PrgSwimming>().setFirstArrival(true);
}

TEST_F(TextRefreshersTest, EachPageDrawsItsFieldsWhileItsGatesAreOpen)
{
    // The two fields most pages share: nine characters from column 0, and nine from column 9
    // behind a name or number.
    const std::string lineTime = runningField(Line, 9);
    const std::string nameTime = runningField(Line + 9, 9);
    // Most pages have an open case and one for each gate that closes them. Number fields have
    // limits: bib 10000 leaves the nine columns of the rank, number and time page blank, and 1000
    // already turns into dashes on the rank and number page. A hidden first track stops the
    // running time but not the number drawn before it.
    const std::vector<RefreshCase> cases{
        {"running time", "SI_AS", &CyclicDisplayboard::refreshTextRunningTime, nothing, {{lineTime}}},
        {"running time with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextRunningTime,
         firstTrackHidden, {{}}},
        {"running time held in a dual race", "DT_SK", &CyclicDisplayboard::refreshTextRunningTime,
         [](TextRefreshersTest& t) { holding(t, FirstHold); }, {{}}},
        {"running time: only dual races wait for the hold", "SI_AS", &CyclicDisplayboard::refreshTextRunningTime,
         [](TextRefreshersTest& t) { holding(t, FirstHold); }, {{lineTime}}},
        {"second track", "DT_SK", &CyclicDisplayboard::refreshTextRunningTime2, nothing, {{lineTime}}},
        {"second track hidden", "DT_SK", &CyclicDisplayboard::refreshTextRunningTime2,
         [](TextRefreshersTest& t) { t.race->setSecondTrackBoardFlag(false); }, {{}}},
        {"second track held", "SI_AS", &CyclicDisplayboard::refreshTextRunningTime2,
         [](TextRefreshersTest& t) { holding(t, SecondHold); }, {{}}},
        {"number and time", "SI_AS", &CyclicDisplayboard::refreshTextNumTime, nothing, {{runningField(Line + 4, 5)}}},
        {"number and time in hundredths", "SI_AS", &CyclicDisplayboard::refreshTextNumTime,
         [](TextRefreshersTest& t) {
             // In hundredths the field is six wide and begins at column 3. runningField puts the
             // time one column further right, so the frame starts at column 4, as it does in
             // tenths.
             t.race->setTimePrecision(Hundredths);
             // Starts the page again with a longer running time; the start that open wrote would
             // give 12.3 s and no minute.
             t.startPage(MinuteRunning);
         },
         {{runningField(Line + 3, 6, MinuteRunning, Hundredths)}}},
        {"number and time with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextNumTime,
         firstTrackHidden, {{}}},
        {"number and time of the second track", "DT_SK", &CyclicDisplayboard::refreshTextNumTime2, nothing,
         {{runningField(Line + 4, 5)}}},
        {"number and time of the second track held", "DT_SK", &CyclicDisplayboard::refreshTextNumTime2,
         [](TextRefreshersTest& t) { holding(t, SecondHold); }, {{}}},
        {"name and time", "SI_AS", &CyclicDisplayboard::refreshTextNameTime, nothing, {{nameTime}}},
        {"name and time with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextNameTime,
         firstTrackHidden, {{}}},
        {"swimming goes on after the first arrival", "SW_MA", &CyclicDisplayboard::refreshTextNameTime,
         [](TextRefreshersTest& t) { firstSwimmerArrived(t, false); }, {{nameTime}}},
        {"swimming stops at the first arrival", "SW_MA", &CyclicDisplayboard::refreshTextNameTime,
         [](TextRefreshersTest& t) { firstSwimmerArrived(t, true); }, {{}}},
        {"number page", "SI_AS", &CyclicDisplayboard::refreshTextNumTime3, nothing, {{runningField(Line + 3, 9)}}},
        {"number page stops at the first arrival", "SW_MA", &CyclicDisplayboard::refreshTextNumTime3,
         [](TextRefreshersTest& t) { firstSwimmerArrived(t, true); }, {{}}},
        {"rank, number and time", "SI_AS", &CyclicDisplayboard::refreshTextRankNumTime, nothing,
         {{textFrame(Line, "       7 "), nameTime}}},
        {"a bib of 10000 leaves the number blank", "SI_AS", &CyclicDisplayboard::refreshTextRankNumTime,
         [](TextRefreshersTest& t) { bib(t, 10000); }, {{textFrame(Line, "         "), nameTime}}},
        {"a group leaves the number blank", "SI_AS", &CyclicDisplayboard::refreshTextRankNumTime,
         [](TextRefreshersTest& t) { bib(t, 3, Qiv3Enum::SHOW_GROUP); }, {{textFrame(Line, "         "), nameTime}}},
        {"the number is drawn with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextRankNumTime,
         firstTrackHidden, {{textFrame(Line, "       7 ")}}},
        {"rank and number", "SI_AS", &CyclicDisplayboard::refreshTextRankNumber,
         [](TextRefreshersTest& t) { bib(t, 5); }, {{textFrame(Line, "R   N  5"), nameTime}}},
        {"rank and number of 1000", "SI_AS", &CyclicDisplayboard::refreshTextRankNumber,
         [](TextRefreshersTest& t) { bib(t, 1000); }, {{textFrame(Line, "R   N--- "), nameTime}}},
        {"rank and lane", "SW_MA", &CyclicDisplayboard::refreshTextRankNumber,
         [](TextRefreshersTest& t) { bib(t, 3); }, {{textFrame(Line, "R   L  3"), nameTime}}},
        {"rank and lane of a group", "SW_MA", &CyclicDisplayboard::refreshTextRankNumber,
         [](TextRefreshersTest& t) { bib(t, 3, Qiv3Enum::SHOW_GROUP); }, {{textFrame(Line, "R   L--- "), nameTime}}},
        {"time and penalty", "SI_AS", &CyclicDisplayboard::refreshTextTimePoint, nothing,
         {{runningField(Line + 4, 8), tenthsField(Line + 12, 6, 0)}}},
        {"the penalty variant shows the penalty alone", "SI_AS", &CyclicDisplayboard::refreshTextTimePoint,
         penaltyVariant, {{tenthsField(Line, 9, 0)}}},
        {"time and penalty with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextTimePoint,
         firstTrackHidden, {{}}},
        {"points and time", "SI_AS", &CyclicDisplayboard::refreshTextPointTime, nothing,
         {{textFrame(Line, " 0"), runningField(Line + 3, 6)}}},
        {"points and time with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshTextPointTime,
         firstTrackHidden, {{}}},
        {"previous in rank while the counter lasts", "SI_AS", &CyclicDisplayboard::refreshTextPreviousInRank,
         timeToBeat,
         {{tenthsField(Line + 9, 9, BeatenTime)}, {tenthsField(Line + 9, 9, BeatenTime)}, {}},
         true},
        {"next in rank while the counter lasts", "SI_AS", &CyclicDisplayboard::refreshTextNextInRank, timeToBeat,
         {{tenthsField(Line + 9, 9, NextTime)}, {tenthsField(Line + 9, 9, NextTime)}, {}},
         true},
        {"lap time since the stopwatch's last passage", "SS_CO", &CyclicDisplayboard::refreshStopwatchLapTime,
         [](TextRefreshersTest& t) {
             // Each possible origin gives another time: the last passage 5 s - 0.1 s = 4.9 s, the
             // stopwatch's start 19.9 s and the page's own start 12.3 s. Only the first is
             // accepted.
             t.stopwatchWorker().setStartEvent(passageAt(Now - 20 * Second));
             t.stopwatchWorker().setLastAcquiredEvent(passageAt(Now - 5 * Second));
         },
         {{runningField(Line, 9, 5 * Second - Delay)}}},
        {"lap time since the page's start before a passage", "SS_CO", &CyclicDisplayboard::refreshStopwatchLapTime,
         nothing, {{lineTime}}},
        {"lap time only in the simple stopwatch", "SI_AS", &CyclicDisplayboard::refreshStopwatchLapTime, nothing,
         {{}}},
        {"Quarn Pix number and time", "SI_AS", &CyclicDisplayboard::refreshQuarnPixNumTime,
         [](TextRefreshersTest& t) {
             // The expected text is split into several literals because a \x escape takes in every
             // hex digit that follows: "\xFF1" would be read as one number. The length of 12
             // counts the bytes including the two blanks at the end.
             t.race->setTimePrecision(Hundredths);
             t.startPage(MinuteRunning);
         },
         {{textFrame(Line, QByteArray("7  \xFF\xFF" "1\xFE" "23\xFD  ", 12))}}},
        {"Quarn Pix held", "SI_AS", &CyclicDisplayboard::refreshQuarnPixNumTime,
         [](TextRefreshersTest& t) { holding(t, FirstHold); }, {{}}},
        {"Quarn LED number and time at its pixel row", "SI_AS", &CyclicDisplayboard::refreshQuarnLedNumTime,
         [](TextRefreshersTest& t) {
             // This board is addressed in pixels: address 2 times 16 gives row 32. The frame is a
             // graphic one and the time has one \xFF in front of it, where the Quarn Pix text has
             // two.
             t.race->setTimePrecision(Hundredths);
             t.startPage(MinuteRunning);
         },
         {{pixelLine(int(Address) * 16, QByteArray("7   \xFF" "1\xFE" "23\xFD  ", 12))}}},
        {"Quarn LED with the first track hidden", "SI_AS", &CyclicDisplayboard::refreshQuarnLedNumTime,
         firstTrackHidden, {{}}},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new race, board and client, so page state and received bytes do not
        // carry over from the case before.
        open(c.configuration);
        // Has to follow open, since it changes the race, board and page that open creates.
        c.setUp(*this);
        // The ticks of a case run on the same board without a new setup, so a counter can run down
        // from one to the next.
        for (const Frames& expected : c.ticks) {
            const Frames frames = framesOf([&] { (board.get()->*c.refresher)(Address); });
            // An empty expectation is compared exactly even where other frames are allowed,
            // because a search for no frames would pass whatever was sent.
            if (!c.amongOthers || expected.empty()) {
                EXPECT_EQ(frames, expected);
                continue;
            }
            // Order and number are left open here; each expected frame has to occur somewhere, and
            // a failure prints the whole list that was sent.
            for (const std::string& frame : expected)
                EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end())
                    << frame << "\n" << ::testing::PrintToString(frames);
        }
    }
}

} // namespace textrefreshers_test
