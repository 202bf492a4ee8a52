// The graphic time pages and the pixel-board variants: what each page
// answers about itself in every program type, what each command leaves on
// the graphic boards as a client on 127.0.0.1 reads it (positions converted
// on the pixel boards), on the hold of board set 0 and on the refresh
// channels, in races of real race files; and every variant answering as the
// page it wraps, under its own board's name.
#include "panneropagesfixture.h"

#include "biz/rankingsbiz.h"
#include "core/entities/ranking.h"
#include "core/dtenum.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "racedata/athleteslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace graphictimepages_test {

using namespace panneropages;
using UI::BoardFrames;
using UI::BoardGeometry;
using UI::RaceParameters;
using C = DisplayboardCommand;

// Hundredths precision. The races are opened with it and the expected time fields are written with
// it, so both sides must use this one constant; a different precision on one side would change the
// digits and so the frames.
constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
// Top of the band that belongs to the text line the pages are called with, in grid units of 24 per
// line. Pages of two rows draw at Y and Y + 12, pages of three rows at Y, Y + 8 and Y + 16.
constexpr int Y = int(Line) * 24;
// Board type handed to Expected for the pages themselves; their coordinates are expected on the
// wire as the grid gives them.
constexpr uint Pelora = 1;
// Board type of the first family of pixel-board variants. Expected takes the same grid coordinates
// for it and converts them, so a case for a variant can be copied from its page's case by changing
// the type.
constexpr uint Zintel = 13;

// Bib 7 ran 12.3456 s; 9 is on course; 12 has no events.
constexpr qint64 Net7 = 617280;
// Columns are bib, run, logical channel and time. Everything hangs on T, the fixed clock: bib 7
// started 100 s before it and stopped after Net7, and bib 9 started 5 s before it, which is the
// running time the refresh test expects at its first pass.
const std::vector<FixtureEvent> SingleStart{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
    {9, 1, Qiv3Enum::QSTART, T - 5 * TicksPerSecond},
};
// Rider 4 finished with 4 s of penalty; rider 5 is eliminated.
const std::vector<FixtureEvent> ShowJumping{
    {4, 1, Qiv3Enum::QSTART, T - 200 * TicksPerSecond, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * TicksPerSecond},
    {5, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::BEYOND_TIME_LIMIT_FLAG},
    {5, 1, Qiv3Enum::QSTOP, T - 20 * TicksPerSecond},
};
// A named empty list rather than a braced one in each case: the case structures keep a reference
// to their events, so the vector must outlive the table that refers to it.
const std::vector<FixtureEvent> NoEvents{};
// Red 11 and blue 12 finish together in 30 s.
const std::vector<FixtureEvent> EqualTracks{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_B},
    {11, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, EventFlags::QPISTA_B},
};
// Red 11 stopped at its start: a time of no ticks; blue 12 still runs.
const std::vector<FixtureEvent> ZeroFirstTrack{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_B},
    {11, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
};

// Bib 7 passed lap 2 at 5 s on his way to the finish.
const std::vector<FixtureEvent> LapPassed{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, 2, T - 95 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
};

// Red 11 passed lap 2 at 5 s and is still on course beside blue 12.
const std::vector<FixtureEvent> RedLapPassed{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_B},
    {11, 1, 2, T - 95 * TicksPerSecond, EventFlags::QPISTA_R},
};

// Has the signature of a case's setUp, so it can stand in the tables as it is and be called by
// other setUps such as rankedFirstAndSecond.
void rankedFirst(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    // The net time is the one SingleStart, LapPassed and TwoFinished give bib 7, so the ranking
    // and the events agree on his time.
    rankedFirstWith(race, 7, Net7);
}

// Bib 8 finished 1.5 s behind bib 7.
constexpr qint64 Net8 = Net7 + 75000;
const std::vector<FixtureEvent> TwoFinished{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
    {8, 1, Qiv3Enum::QSTART, T - 90 * TicksPerSecond},
    {8, 1, Qiv3Enum::QSTOP, T - 90 * TicksPerSecond + Net8},
};

// The ranking of run 1 at the finish with bib 7 first and bib 8 second.
void rankedFirstAndSecond(UI::RunningRace& race, UI::RunningDisplayboard& board)
{
    // Must come first: it creates the entry for bib 7 that is read back from row 0 of the model
    // below.
    rankedFirst(race, board);
    UI::RankingsListModelEx& model = *race.realTimeRankingModel();
    // A fresh identifier, written without braces, keeps this entry apart from the one rankedFirst
    // created.
    auto second = UI::FunctionDisplayboard::RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    second->setidRankingSet(race.idRace());
    second->setBibNumber(8);
    second->setRun(1);
    // Channel, lap and run must match the finish of run 1 that the commands ask about, and the net
    // time must be the one the events of bib 8 produce, or rank and gap would belong to another
    // passage.
    second->setLogicalChannel(Qiv3Enum::QSTOP);
    second->setLap(1);
    second->setNetTime(Net8);
    // The rank is set as a property by name, not computed here; it has to agree with the order of
    // the net times and with the order of the list below.
    second->setProperty("Rank", 2);
    Biz::RankingsBiz().add(second);
    UI::FunctionDisplayboard::RankingPtr first;
    // A failed ASSERT leaves this helper but not the test that called it, so the case would go on
    // with the ranking of bib 7 alone and report its frame differences as well.
    ASSERT_TRUE(model.getRankData(0, first));
    // The model gets both entries in one list, in rank order. The entry of bib 7 is the one read
    // back from the model, not a new copy, so the ranking set by rankedFirst is carried on
    // unchanged.
    Entities::EntityList<Entities::Ranking> list;
    list.append(first);
    list.append(second);
    model.updateList(list);
    model.setRankingUpdated(true);
}

// Board set 0 shows bib 7's time.
void timeShown(UI::RunningRace&, UI::RunningDisplayboard& board)
{
    // The command is only stored as the current one of board set 0; no page is called. This is the
    // state in which a start on page 77 has to blank the number's place before it writes the new
    // number.
    DisplayboardCommand shown;
    athlete(C::SHOW_TIME, 7u)(shown);
    board.setCurrentCommand(0, shown);
}

// Builds a setUp for a parallel slalom race. The mode is captured by value because the returned
// function is called long after this one has returned, when the case opens its fixture.
std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> startMode(PSEnum::StartMode mode)
{
    return [mode](UI::RunningRace& race, UI::RunningDisplayboard&) {
        auto* program = UI::programOf<UI::PrgParallelSlalom>(race);
        // Stops the lambda before a null program is used, which happens when the case names a race
        // of another program type.
        ASSERT_NE(program, nullptr);
        program->setStartMode(mode);
    };
}

// Declared ahead because the two classes need each other: Expected keeps a reference to the
// fixture, and the fixture builds an Expected. The methods of Expected that call the fixture are
// therefore defined after both classes.
class GraphicTimePagesTest;

// The frames a case expects, in order: labels and blanks built from the
// frame rules here, time fields as the time-field writer lays them out at
// the place the page must put them.
class Expected
{
public:
    // Keeps a reference to the running test, so an Expected must not outlive the test body that
    // created it.
    explicit Expected(GraphicTimePagesTest& test) : m_test(test) {}

    // Builds the frame directly from the frame rules, without going through the board, so nothing
    // is sent. Each call appends one closed frame and returns the object; a chain of calls
    // therefore spells out the order in which the client must read the frames.
    Expected& text(uint type, int x, int y, uint operation, uint font, const QByteArray& latin1)
    {
        // The coordinates are the function's own copies and are converted in place before the
        // frame is built. The caller keeps writing grid positions for both kinds of board.
        if (BoardGeometry::isPixelBoard(int(type)))
            BoardGeometry::gridToPixel(x, y);
        // Labels hold the byte 0xff, which is one character in Latin-1. Reading the bytes as UTF-8
        // would not give that character, so the conversion has to stay fromLatin1.
        QByteArray frame = BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(latin1), false);
        BoardFrames::closeFrame(frame);
        m_frames += frame;
        return *this;
    }

    // As text(), but for a cleared rectangle. Its width and height are converted along with its
    // corner, so a pixel board must clear the area that matches the grid rectangle and not just
    // start at the right place.
    Expected& blank(uint type, int x, int y, int width, int height, uint operation)
    {
        if (BoardGeometry::isPixelBoard(int(type)))
            BoardGeometry::gridRectangleToPixel(x, y, width, height);
        QByteArray frame = BoardFrames::clearRectangle(x, y, width, height, operation);
        BoardFrames::closeFrame(frame);
        m_frames += frame;
        return *this;
    }

    // Takes its bytes from the board's own field writer, unlike text() and blank(). A case thus
    // checks place, font, width, value and sign of a time, not how digits are laid out. The
    // default sign '\0' stands for a field without a sign.
    Expected& time(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks, char sign = '\0');
    // A field of its own precision and seconds flag: the penalty.
    Expected& field(uint type, int x, int y, uint operation, uint precision, uint font, int width, qint64 ticks,
                    char sign, bool onlySeconds);
    // A time that still runs, as a refresher draws it.
    Expected& running(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks,
                      char sign = '\0');

    // Returns the frames gathered so far. More can be appended afterwards without changing what
    // was returned.
    QByteArray frames() const { return m_frames; }

private:
    // Needed for the time fields only: they are written through the fixture's board and read back
    // from its client.
    GraphicTimePagesTest& m_test;
    // The closed frames one after the other, in the order of the calls, ready to be compared with
    // what the client read.
    QByteArray m_frames;
};

// One command sent to one page and all it must leave behind. The tables fill it by position, so a
// new field belongs at the end with a default; in a row ending in "{}, 1}" the two values are the
// expected resets and the hold releases, and in "{}, 0, 0}" the last 0 is the armed channel.
struct GraphicCase
{
    // Shown by SCOPED_TRACE when an expectation fails, which is the only way to tell the rows of
    // the table apart in the output.
    const char* name;
    uint page;
    // The race the fixture opens. It decides the program type, and with it whether a page works
    // with one athlete or compares two tracks.
    const char* configuration;
    // A reference, not a copy: it has to name one of the lists at namespace scope. A temporary
    // list in a row would be gone before the case runs.
    const std::vector<FixtureEvent>& events;
    // Fills a default-built command just before the page is called.
    CommandEdit command;
    // Appends the expected frames in wire order. Left empty, it means that the command must send
    // no frame at all, which is checked just as strictly.
    std::function<void(Expected&)> frames;
    // Channels whose refresh the command must reset, in the order of the resets: {1, 0} is not the
    // same as {0, 1}. An empty list requires that no channel is reset.
    QVector<int> resets;
    // How many times the command must release the hold of the board set; the cases with no time to
    // show expect 1.
    int holdReleases = 0;
    // Refresh channel that must hold the text line afterwards. The default is an expectation too:
    // no channel may hold it.
    boost::optional<int> armedChannel = boost::none;
    // Timers the fixture is to report as running while the page draws. The comparison of two
    // tracks gives other frames with 10 and 11 in this set than without them.
    std::set<uint> runningTimers = {};
    // Changes the opened race or its board before anything is drawn: a ranking, a configuration,
    // track colours or the published track states.
    std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> setUp = {};
};

// Holds the reference writers used by Expected and the routine that runs one row of a table. The
// writers are public because Expected is a separate class and calls them from outside.
class GraphicTimePagesTest : public ArmedPanneroPagesTest
{
public:
    // Writes one time field through the real board and collects what reached the client. Reading
    // up to the mark also takes these bytes out of the stream, so they can't be mistaken later for
    // frames of the page under test.
    QByteArray writtenTime(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks, char sign)
    {
        board->writeField(type, x, y, operation, Cen, font, width, ticks, sign, false);
        return framesUpToMark();
    }

    // As writtenTime, with precision and the seconds-only flag left to the caller. Penalties need
    // it: some pages draw them with whole seconds only, others with the flag off.
    QByteArray writtenField(uint type, int x, int y, uint operation, uint precision, uint font, int width,
                            qint64 ticks, char sign, bool onlySeconds)
    {
        board->writeField(type, x, y, operation, precision, font, width, ticks, sign, onlySeconds);
        return framesUpToMark();
    }

    // Uses the running-field writer, the path of a refresh, instead of the one for a final time.
    // Expected frames for a refresh pass must come from here, those of a shown time from
    // writtenTime.
    QByteArray runningTime(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks, char sign)
    {
        board->writeRunningField(type, x, y, operation, Cen, font, width, ticks, sign, false);
        return framesUpToMark();
    }

protected:
    // Opens a fresh fixture for the row, prepares the expected frames, takes the counters, calls
    // the page and then compares frames, resets, hold releases and the armed channel. The
    // comparisons are EXPECTs, so one failing row doesn't keep the later rows from running.
    void expectGraphicCase(const GraphicCase& c)
    {
        SCOPED_TRACE(c.name);
        // The race is opened again for every row, so bibs, rankings and program settings of one
        // case don't reach the next.
        openFixture(c.configuration, Cen, c.events, c.setUp);
        runningTimers = c.runningTimers;
        // The expected frames are produced before the command runs, because time fields are
        // written through the same board and read from the same client; afterwards they would mix
        // with the page's own output.
        Expected expected(*this);
        // Calling an empty std::function throws, and an empty one is a legal entry in the tables,
        // meaning no frames.
        if (c.frames)
            c.frames(expected);
        DisplayboardCommand command;
        c.command(command);
        // The list of resets grows over the life of the board, and opening the fixture may already
        // have added to it. Its length is noted here so that only the entries added by this
        // command are compared.
        const int resetsBefore = board->boardResets().size();
        const int releasesBefore = holdReleases();
        // Pages are looked up by number and called with the command and the text line. A drawing
        // command must answer with an invalid QVariant; a valid one is the reply to a query.
        const QVariant answer = board->bdispFunctions().value(c.page)(command, Line);
        EXPECT_FALSE(answer.isValid());
        // Both sides go through readable(), so a difference shows as text in the test output
        // instead of raw control bytes.
        EXPECT_EQ(readable(framesUpToMark()), readable(expected.frames()));
        // The tail from the noted length on: this command's resets, in their order.
        EXPECT_EQ(board->boardResets().mid(resetsBefore), c.resets);
        EXPECT_EQ(holdReleases() - releasesBefore, c.holdReleases);
        // Compares optionals, so a page that arms a refresh where none is expected fails as surely
        // as one that arms the wrong channel.
        EXPECT_EQ(channelHoldingLine(), c.armedChannel);
    }
};

// Appends the reference bytes from the fixture; defined here because the fixture's class is
// complete only now.
Expected& Expected::time(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks, char sign)
{
    m_frames += m_test.writtenTime(type, x, y, operation, font, width, ticks, sign);
    return *this;
}

// Same as time(), but precision and the seconds-only flag come from the case instead of being
// hundredths and off.
Expected& Expected::field(uint type, int x, int y, uint operation, uint precision, uint font, int width,
                          qint64 ticks, char sign, bool onlySeconds)
{
    m_frames += m_test.writtenField(type, x, y, operation, precision, font, width, ticks, sign, onlySeconds);
    return *this;
}

// Frames of a refresh pass: the value is the time run so far, worked out by the caller, since the
// reference doesn't read the clock.
Expected& Expected::running(uint type, int x, int y, uint operation, uint font, int width, qint64 ticks,
                            char sign)
{
    m_frames += m_test.runningTime(type, x, y, operation, font, width, ticks, sign);
    return *this;
}

// A command about two tracks at the finish of run 1. Both tracks get the same status, and
// bibNumber is left alone: the comparison works from bibNumber1 and bibNumber2. Swapping the two
// bibs changes who is the first track, so with 11 at 30 s and 12 at 31 s the order (12, 11) gives
// a gap of +1 s.
CommandEdit tracks(uint code, uint first, uint second, uint boardIndex = 0, uint status = 2)
{
    // Captures by copy, since the edit is stored in a table row and applied after this function
    // has returned.
    return [=](DisplayboardCommand& c) {
        c.code = code;
        c.bibNumber1 = first;
        c.bibNumber2 = second;
        c.status1 = status;
        c.status2 = status;
        c.boardIndex = boardIndex;
        c.run = 1;
        c.logicalChannel = Stop;
    };
}

// A command of bib 12 at his finish for a board set.
CommandEdit atFinish(uint code, uint boardIndex)
{
    // The channel is set after onSet has filled the command, so the finish stands whatever onSet
    // put there.
    return [=](DisplayboardCommand& c) {
        onSet(code, boardIndex)(c);
        c.logicalChannel = Stop;
    };
}

// The rank label with its three places left blank. A known rank fills the same places from the
// right, so rank 1 is "R\xff  1" and both texts are five bytes long; a new rank therefore covers
// the old one fully.
const QByteArray NoRank("R\xff   ");

// The number label: the bib right-aligned in five places between two 0xff bytes. Bib 7 gives N,
// 0xff, four blanks, 7 and 0xff, eight bytes in all.
QByteArray number(uint bib)
{
    return "N\xff" + QByteArray::number(bib).rightJustified(5, ' ') + "\xff";
}

// The finished athlete 7 on the "Time Split Lap" page: his time as the time
// and as the split, no lap.
std::function<void(Expected&)> timeSplitLap(uint type)
{
    // The returned function is used for the page and for its Zintel variant with the same grid
    // positions; the type alone decides whether Expected converts them.
    return [type](Expected& e) {
        // Both labels are sent before either time, and both times before the last row. The order
        // matters, because the frames are compared as one sequence.
        e.text(type, 0, Y, 128, 1, "T ").text(type, 0, Y + 8, 128, 1, "S");
        e.time(type, 12, Y, 128, 1, 0, Net7).time(type, 12, Y + 8, 128, 1, 0, Net7);
        // Without a lap the third row gets neither label nor field: fifteen blanks are written
        // over it from its left edge.
        e.text(type, 0, Y + 16, 0, 1, QByteArray(15, ' '));
    };
}

// A start of the gap page of the two tracks that arms nothing.
void gapStartNotArmed(Expected& e)
{
    // The first row is blanked from x = 10 on, to the right of its label, before the three labels
    // are written. The expected reset list of the cases that use this function is empty, so a
    // start that fails must leave a running track alone.
    e.blank(Pelora, 10, Y, 80, 8, 0);
    // The fixture's dual timer names its tracks by no letter.
    e.text(Pelora, 0, Y, 128, 1, " ").text(Pelora, 0, Y + 8, 128, 1, " ").text(Pelora, 0, Y + 16, 128, 1, "G");
}

// Cases of the pages that work for one athlete, together with those that compare two tracks in one
// field. The rows refer to event lists at namespace scope, so the returned vector stays valid
// after the function ends.
std::vector<GraphicCase> graphicTimeCases()
{
    // A blank of the whole band, 180 by 24 grid units. It takes the board type first so that one
    // helper serves a page and its pixel variant.
    const auto band = [](uint type) {
        return [type](Expected& e) { e.blank(type, 0, Y, 180, 24, 0); };
    };
    return {
        // "Graphic Time" (14) and its Zintel variant (8).
        {"graphic time: the time across the band", 14, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 0, Net7); }, {}},
        {"graphic time: the third time line renders alike", 14, "SI_AS", SingleStart, athlete(C::SHOW_TIME_3, 7u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 0, Net7); }, {}},
        {"graphic time on Zintel: pixel positions", 8, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) { e.time(Zintel, 0, Y, 0, 4, 0, Net7); }, {}},
        {"graphic time: no time blanks the band and ends the hold", 14, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME, 12u), band(Pelora), {}, 1},
        {"graphic time on Zintel: no time", 8, "SI_AS", NoEvents, athlete(C::SHOW_TIME_3, 12u), band(Zintel), {}, 1},
        {"graphic time: board set 1 is not served for 128", 14, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME, 7u, Stop, [](C& c) { c.boardIndex = 1; }), {}, {}},
        {"graphic time: clear", 14, "SI_AS", NoEvents, athlete(C::CLEAR, 7u), band(Pelora), {0}},
        {"graphic time: clear of the lanes", 14, "SI_AS", NoEvents, athlete(C::CLEAR_DUAL_LANES, 7u), band(Pelora),
         {0}},
        {"graphic time: clear of a track blanks only", 14, "SI_AS", NoEvents, athlete(C::CLEAR_TRACK, 7u),
         band(Pelora), {}},
        {"graphic time: stop", 14, "SI_AS", NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"graphic time: run reset", 14, "SI_AS", NoEvents, athlete(C::RESET_RUNNING, 7u), {}, {0}},
        {"graphic time: start of an athlete on course", 14, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), {}, {}, 0, 0},
        {"graphic time: start of a finished athlete", 14, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 7u),
         band(Pelora), {0}},
        // Two tracks compared in the dual timer.
        {"graphic time: the first track wins", 14, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 11, 12),
         [](Expected& e) {
             // Bib 11 needed 30 s and bib 12 needed 31 s. The first track is ahead, so a word
             // replaces the time, and the band is blanked beforehand because the word covers less
             // of it than a time did.
             e.blank(Pelora, 0, Y, 180, 24, 0);
             e.text(Pelora, 60, Y, 0, 3, "WINNER");
         },
         {}},
        {"graphic time: the first track is behind by the gap", 14, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 12, 11),
         [](Expected& e) {
             // The same events with the bibs exchanged: the first track is now 12, and 31 s less
             // 30 s gives one second, drawn with a plus sign.
             e.blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, TicksPerSecond, '+');
         },
         {}},
        {"graphic time: both tracks still timed show the first track", 14, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 11, 12, 0, 1),
         [](Expected& e) {
             // With status 1 and no result timer running the band is blanked twice before the
             // first track's own time. The same command with timers 10 and 11 running blanks it
             // once, so the number of blanks tells the two paths apart.
             e.blank(Pelora, 0, Y, 180, 24, 0).blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond);
         },
         {}},
        {"graphic time: a first track of no time is the winner", 14, "DT_CY", ZeroFirstTrack,
         tracks(C::SHOW_TIME, 11, 12, 0, 1),
         [](Expected& e) {
             // Red started and stopped on the same tick, so its net time is 0. The page must take
             // that as a time and name it the winner, not as a missing time.
             e.blank(Pelora, 0, Y, 180, 24, 0).blank(Pelora, 0, Y, 180, 24, 0);
             e.text(Pelora, 60, Y, 0, 3, "WINNER");
         },
         {}},
        {"graphic time: both result timers running, equal times", 14, "DT_CY", EqualTracks,
         tracks(C::SHOW_TIME, 11, 12, 0, 1),
         [](Expected& e) {
             // Both timers run, yet the times are equal at 30 s: there is neither a leader nor a
             // gap, so the band is blanked twice and the first track's time is drawn.
             e.blank(Pelora, 0, Y, 180, 24, 0).blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond);
         },
         {}, 0, boost::none, {10, 11}},
        {"graphic time: both result timers running, first track ahead", 14, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 11, 12, 0, 1),
         [](Expected& e) {
             // The first track leads by 1 s. While the result timers run its own 30 s are shown,
             // not the word that a finished comparison gives.
             e.blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond);
         },
         {}, 0, boost::none, {10, 11}},
        {"graphic time: both result timers running, first track behind", 14, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 12, 11, 0, 1),
         [](Expected& e) {
             // Here the first track is 12 with 31 s against 30 s, and the gap of +1 s appears even
             // while the result timers run.
             e.blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, TicksPerSecond, '+');
         },
         {}, 0, boost::none, {10, 11}},
        {"graphic time: board set 1 redraws the first track", 14, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME_2, 11, 12, 1),
         // The blank of no height drops the band's cache and sends nothing.
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond); },
         {}},
        {"graphic time: equal finishes without a start impulse tell no winner", 14, "PS_AS", EqualTracks,
         tracks(C::SHOW_TIME, 11, 12),
         [](Expected& e) { e.blank(Pelora, 0, Y, 180, 24, 0).blank(Pelora, 0, Y, 180, 24, 0); }, {}, 0, boost::none,
         {}, startMode(PSEnum::START_NON_PRESENTE)},
        {"graphic time: equal finishes with a start show the first track", 14, "PS_AS", EqualTracks,
         tracks(C::SHOW_TIME, 11, 12),
         [](Expected& e) {
             // The events are those of the case before; only the start mode differs. With a start
             // the first track's 30 s follow a single blank, without one there are two blanks and
             // no time.
             e.blank(Pelora, 0, Y, 180, 24, 0);
             e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond);
         },
         {}, 0, boost::none, {}, startMode(PSEnum::START_SDOPPIATO)},
        {"graphic time: a dual timer of four tracks renders one track", 14, "DT_CY", DualTracks,
         athlete(C::SHOW_TIME, 11u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 0, 30 * TicksPerSecond); }, {}, 0, boost::none, {},
         [](UI::RunningRace& race, UI::RunningDisplayboard&) {
             // The configuration is changed after the race is opened and before the page is
             // called. With four tracks the page no longer compares two, so bib 11 gets his 30 s
             // like any single athlete, without a blank in front.
             auto* program = UI::programOf<UI::PrgDualTimer>(race);
             ASSERT_NE(program, nullptr);
             program->setConfiguration(DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
         }},
        // An athlete called to the start of two tracks: his time of zero
        // over the band as it stands, nothing blanked.
        {"graphic time: the athlete called on two tracks", 14, "DT_CY", DualTracks, athlete(C::SHOW_ATHLETE, 11u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 0, 0); }, {}},
        {"graphic time: board set 1 does not serve 128", 14, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 11, 12, 1),
         {}, {}},
        {"graphic time: a clear of the second track keeps the running time", 14, "DT_CY", NoEvents,
         onSet(C::CLEAR, 0, boost::none, 1u), band(Pelora), {}},
        {"graphic time: a clear of the first track stops it", 14, "DT_CY", NoEvents,
         onSet(C::CLEAR, 0, boost::none, 2u), band(Pelora), {0}},

        // "Rank Num Time" (7) and its Zintel variant (4).
        {"rank num time: time below, labels above", 7, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // The time is sent first and the labels after it, although it stands below them. Time
             // and rank carry operation 128, and the number, the last frame, carries 0.
             e.time(Pelora, 10, Y + 12, 128, 2, 0, Net7);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 0, 2, number(7));
         },
         {}},
        {"rank num time on Zintel", 4, "SI_AS", SingleStart, athlete(C::SHOW_JUMPING_TIME_2, 7u),
         [](Expected& e) {
             // Written with the same grid numbers as the case for the page itself; the Zintel type
             // makes Expected turn them into pixels. The command is another of the time lines and
             // must give the same picture.
             e.time(Zintel, 10, Y + 12, 128, 2, 0, Net7);
             e.text(Zintel, 0, Y, 128, 2, NoRank);
             e.text(Zintel, 40, Y, 0, 2, number(7));
         },
         {}},
        {"rank num time: the athlete's rank", 7, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // Only the rank text differs from the unranked case: the 1 stands in the last of the
             // three places.
             e.time(Pelora, 10, Y + 12, 128, 2, 0, Net7);
             e.text(Pelora, 0, Y, 128, 2, "R\xff  1");
             e.text(Pelora, 40, Y, 0, 2, number(7));
         },
         {}, 0, boost::none, {}, rankedFirst},
        {"rank num time: a lap passage shows its lap", 7, "SI_AS", LapPassed, athlete(C::SHOW_TIME, 7u, 2),
         [](Expected& e) {
             // Bib 7 started at T - 100 s and passed channel 2 at T - 95 s, so his time there is 5
             // s. The letter L and the lap take the place of the rank.
             e.time(Pelora, 10, Y + 12, 128, 2, 0, 5 * TicksPerSecond);
             e.text(Pelora, 0, Y, 128, 2, "L\xff  2");
             e.text(Pelora, 40, Y, 0, 2, number(7));
         },
         {}},
        {"rank num time: no ranking lookup without the program's flag", 7, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME_2, 7u, Stop, [](C& c) { c.programFlag = false; }),
         [](Expected& e) {
             // With the program's flag off the rank places stay blank, while time and number are
             // drawn as usual.
             e.time(Pelora, 10, Y + 12, 128, 2, 0, Net7);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 0, 2, number(7));
         },
         {}},
        {"rank num time: no time blanks the digits and the time", 7, "SI_AS", NoEvents, athlete(C::SHOW_TIME, 12u),
         [](Expected& e) {
             // Only the values are cleared, not the letters in front of them: 8 to 40 are the
             // rank's places, 48 to 90 the number's. The lower row goes last, with operation 0.
             e.blank(Pelora, 8, Y, 32, 12, 128);
             e.blank(Pelora, 48, Y, 42, 12, 128);
             e.blank(Pelora, 0, Y + 12, 90, 12, 0);
         },
         {}, 1},
        {"rank num time: eliminated rider", 7, "SJ_SJ", ShowJumping, athlete(C::SHOW_TIME, 5u),
         [](Expected& e) {
             // Rider 5 has a start and a stop, but his start carries the flag for exceeding the
             // time limit. The page must therefore write the word instead of the 80 s his events
             // would give. The labels in the upper row are not touched.
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
             e.text(Pelora, 15, Y + 12, 0, 2, "Deleted  ");
         },
         {}},
        {"rank num time: a rider's penalty below, its letter in front", 7, "SJ_SJ", ShowJumping,
         athlete(C::SHOW_JUMPING_TIME, 4u),
         [](Expected& e) {
             // The start event carries a penalty of 4.0 s, which becomes 4 * TicksPerSecond. It is
             // written as whole seconds with the letter P in the sign's place, at x = 10 where the
             // time would stand.
             e.blank(Pelora, 10, Y + 12, 90, 12, 128);
             e.field(Pelora, 10, Y + 12, 0, UI::Utils::getPenaltyPrecision(), 2, 0, 4 * TicksPerSecond, 'P', true);
         },
         {}},
        {"rank num time: start of an athlete on course", 7, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         [](Expected& e) {
             // The start itself draws the labels only. The running time comes from the refresh on
             // channel 0, which this case expects to be armed; its frames are checked in the test
             // of the refresh passes.
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, number(9));
         },
         {}, 0, 0},
        {"rank num time: labels even when nothing runs", 7, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, boost::none),
         [](Expected& e) {
             // Without a bib nothing can run: the half band is blanked, channel 0 is reset and the
             // labels are still written, the number as five blanks between its 0xff bytes.
             e.blank(Pelora, 0, Y, 90, 24, 128);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, "N\xff     \xff");
         },
         {0}},
        {"rank num time: start in group mode blanks the upper half", 7, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 12, 128); }, {}, 0, 0},
        {"rank num time: clear", 7, "SI_AS", NoEvents, athlete(C::CLEAR_ATHLETE, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"rank num time: stop", 7, "SI_AS", NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"rank num time: half time does nothing outside points", 7, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME_HALF, 7u), {}, {}},
        {"rank num time: board set 1 is not served", 7, "SI_AS", SingleStart,
         athlete(C::CLEAR, 7u, Stop, [](C& c) { c.boardIndex = 1; }), {}, {}},

        // Rank, number and name beside a large time (13, its Zintel variant
        // 223, and 113 in the larger font).
        {"rank name time: no time blanks the fields", 13, "SI_AS", NoEvents, athlete(C::SHOW_TIME, 12u),
         [](Expected& e) {
             // Rank places, number places and name field are cleared one by one with operation
             // 128, then the time's half with 0. The letters R and N stay on the board.
             e.blank(Pelora, 8, Y, 32, 12, 128);
             e.blank(Pelora, 48, Y, 42, 12, 128);
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
             e.blank(Pelora, 90, Y, 90, 24, 0);
         },
         {}, 1},
        {"rank name time: rank, number and name beside the time", 13, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // The time fills the right half: it starts at x = 90 and gets a width of 90. Labels
             // and name share the left half.
             e.time(Pelora, 90, Y, 128, 4, 90, Net7);
             e.text(Pelora, 0, Y, 128, 2, "R\xff  1");
             e.text(Pelora, 40, Y, 0, 2, number(7));
             // The name takes two frames: a blank of its field and an empty text at 0, 0. The
             // second one is sent although it shows nothing, so it has to be listed here.
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, boost::none, {}, rankedFirst},
        {"rank name time: the larger font, a lap passage", 113, "SI_AS", LapPassed, athlete(C::SHOW_TIME, 7u, 2),
         [](Expected& e) {
             // Only font 6 sets this page apart from page 13, which uses font 4 in the same place.
             // The passage at lap 2 is 5 s after the start.
             e.time(Pelora, 90, Y, 128, 6, 90, 5 * TicksPerSecond);
             e.text(Pelora, 0, Y, 128, 2, "L\xff  2");
             e.text(Pelora, 40, Y, 0, 2, number(7));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}},
        {"rank name time on Zintel: the time found", 223, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // On the variant a time that is found gives the page's own sequence at pixel
             // positions. The two differ when there is no time: the variant clears the whole band
             // at once, the page field by field.
             e.time(Zintel, 90, Y, 128, 4, 90, Net7);
             e.text(Zintel, 0, Y, 128, 2, NoRank);
             e.text(Zintel, 40, Y, 0, 2, number(7));
             e.blank(Zintel, 0, Y + 12, 90, 12, 128).text(Zintel, 0, 0, 0, 2, "");
         },
         {}},
        {"rank name time on Zintel: no time blanks the whole band", 223, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME, 12u), band(Zintel), {}, 1},
        {"rank name time: clear", 113, "SI_AS", NoEvents, athlete(C::CLEAR, 7u), band(Pelora), {0}},
        {"rank name time: stop", 13, "SI_AS", NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"rank name time: start in group mode", 13, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) {
             // The left half is blanked as a whole and then the name field inside it once more.
             // The channel is armed all the same, because a group's time can run without an
             // athlete's labels.
             e.blank(Pelora, 0, Y, 90, 24, 128);
             // The name field below the labels, blanked: a group has no
             // athlete's name.
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
             e.text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, 0},

        // "Time Split Lap" (15) and its Zintel variant (140).
        {"time split lap: the time on the first two rows, no lap", 15, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME, 7u), timeSplitLap(Pelora), {}},
        {"time split lap on Zintel", 140, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         timeSplitLap(Zintel), {}},
        {"time split lap: no time blanks the band and ends the hold", 15, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME, 12u), [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 128); }, {}, 1},
        {"time split lap: clear", 15, "SI_AS", NoEvents, athlete(C::CLEAR, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"time split lap: start in group mode leaves the first row", 15, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) { e.blank(Pelora, 0, Y + 8, 90, 16, 0); }, {}, 0, 0},
        {"time split lap: start of an athlete on course", 15, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u),
         [](Expected& e) {
             // All three labels are written at a start, whereas a shown time without a lap blanks
             // the third row. The field beside T gets no frame here: it is left to the refresh on
             // channel 0.
             e.text(Pelora, 0, Y, 128, 1, "T ").text(Pelora, 0, Y + 8, 128, 1, "S").text(Pelora, 0, Y + 16, 128, 1, "L");
             // No passage yet: the split and lap fields are written empty.
             e.text(Pelora, 12, Y + 8, 0, 1, "").text(Pelora, 12, Y + 16, 0, 1, "");
         },
         {}, 0, 0},
        {"time split lap: stop", 15, "SI_AS", NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},

        // The name above the time (28) and the second track's twin (29). The
        // fixture races keep no athletes: the name field is only blanked.
        {"name time: the name, then the time below", 28, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // This page sends the name first and the time second, the reverse of the pages with
             // rank and number. The time closes the sequence with operation 0.
             e.blank(Pelora, 0, Y, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
             e.time(Pelora, 10, Y + 12, 0, 2, 0, Net7);
         },
         {}},
        {"name time: no time blanks the lower row and ends the hold", 28, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME_2, 12u),
         [](Expected& e) {
             // The name stays in charge of the upper row even if there is no time; only the lower
             // row is blanked and the hold released once.
             e.blank(Pelora, 0, Y, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
             e.blank(Pelora, 0, Y + 12, 90, 12, 0);
         },
         {}, 1},
        {"name time: eliminated rider", 28, "SJ_SJ", ShowJumping, athlete(C::SHOW_TIME, 5u),
         [](Expected& e) {
             // The upper row is handled as for any athlete; the elimination shows in the lower row
             // alone.
             e.blank(Pelora, 0, Y, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
             // The row is cleared before the word, because the word starts at x = 15 and would
             // leave remains of a former time on its left.
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 15, Y + 12, 0, 2, "Deleted  ");
         },
         {}},
        {"name time: a rider's penalty below the name", 28, "SJ_SJ", ShowJumping, athlete(C::SHOW_JUMPING_TIME, 4u),
         [](Expected& e) {
             // The penalty command doesn't touch the name: no blank and no empty text come before
             // the field.
             e.field(Pelora, 10, Y + 12, 0, UI::Utils::getPenaltyPrecision(), 2, 0, 4 * TicksPerSecond, 'P', true);
         },
         {}},
        {"name time: clear", 28, "SI_AS", NoEvents, athlete(C::CLEAR, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"name time: clear of the second track keeps the first running", 28, "DT_CY", NoEvents,
         onSet(C::CLEAR_DUAL_LANES, 0, boost::none, 1u), [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}},
        {"name time: clear of the track's time", 28, "SI_AS", NoEvents, athlete(C::CLEAR_TRACK, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y + 12, 90, 12, 0); }, {}},
        {"name time: run reset", 28, "SI_AS", NoEvents, athlete(C::RESET_RUNNING, 7u), {}, {0}},
        {"name time: start of an athlete on course", 28, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 12, 128).text(Pelora, 0, 0, 0, 2, ""); }, {}, 0, 0},
        {"name time, second track: board set 0 gets no command", 29, "DT_CY", NoEvents, onSet(C::CLEAR, 0, 2u, 2u),
         {}, {}},
        {"name time, second track: clear on channel 1", 29, "DT_CY", NoEvents, onSet(C::CLEAR, 1, 2u, boost::none),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {1}},
        {"name time, second track: clear of the first track keeps it", 29, "DT_CY", NoEvents,
         onSet(C::CLEAR, 1, 1u, boost::none), [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}},
        {"name time, second track: the second track's name and time", 29, "DT_CY", DualTracks,
         atFinish(C::SHOW_TIME, 1),
         [](Expected& e) {
             // Board set 1 draws at the same coordinates as page 28 does for set 0. What differs
             // is the athlete, bib 12 with his 31 s, and the channel that the other commands of
             // this page reset, 1 instead of 0.
             e.blank(Pelora, 0, Y, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
             e.time(Pelora, 10, Y + 12, 0, 2, 0, 31 * TicksPerSecond);
         },
         {}},
        {"name time, second track: stop", 29, "DT_CY", NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 1u, boost::none),
         {}, {1}},

        // "Average Speed & Lap Speed" (16): labels and units; no speeds in a
        // race without a speed base; the race's unit is km/h.
        {"speeds: labels, blanked values and units", 16, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // Each row has three parts: label from 0, value from 28 with a width of 38, unit from
             // 66. Where no speed is known the value's area is blanked between label and unit.
             e.text(Pelora, 0, Y, 128, 2, "SAv").blank(Pelora, 28, Y, 38, 12, 128).text(Pelora, 66, Y, 0, 2, "kmh");
             e.text(Pelora, 0, Y + 12, 128, 2, "SLap").blank(Pelora, 28, Y + 12, 38, 12, 128);
             e.text(Pelora, 66, Y + 12, 0, 2, "kmh");
         },
         {}},
        {"speeds: a start without a passage draws labels and units only", 16, "SI_AS", NoEvents,
         athlete(C::START_RUNNING_TIME, 12u),
         [](Expected& e) {
             // Compared with a shown time the two blanks are missing: a start without a passage
             // leaves the value areas as they stand.
             e.text(Pelora, 0, Y, 128, 2, "SAv").text(Pelora, 66, Y, 0, 2, "kmh");
             e.text(Pelora, 0, Y + 12, 128, 2, "SLap").text(Pelora, 66, Y + 12, 0, 2, "kmh");
         },
         {}},
        {"speeds: clear", 16, "SI_AS", NoEvents, athlete(C::CLEAR_ATHLETE, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}},
        {"speeds: group mode while the board shows no group is a clear", 16, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME, 7u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}},

        // The two tracks and their gap (20).
        {"tracks and gap: both times", 20, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 11, 12),
         [](Expected& e) {
             // Three rows of 8 units: first track, second track and gap. The gap's amount is given
             // as positive ticks and its direction by the sign: 30 s against 31 s is one second
             // with a minus for the first track's lead.
             e.time(Pelora, 10, Y, 128, 1, 0, 30 * TicksPerSecond).time(Pelora, 10, Y + 8, 128, 1, 0, 31 * TicksPerSecond);
             // The run is raced head to head: the first track's lead.
             e.time(Pelora, 10, Y + 16, 128, 1, 0, TicksPerSecond, '-');
         },
         {}},
        {"tracks and gap: board set 0 clears after the second track", 20, "DT_CY", NoEvents,
         onSet(C::CLEAR, 0, boost::none, 2u), [](Expected& e) { e.blank(Pelora, 10, Y, 80, 8, 0); }, {0}},
        {"tracks and gap: board set 0 keeps running for the second track", 20, "DT_CY", NoEvents,
         onSet(C::CLEAR_ATHLETE, 0, boost::none, 1u), [](Expected& e) { e.blank(Pelora, 10, Y, 80, 8, 0); }, {}},
        {"tracks and gap: board set 1 stops both channels", 20, "DT_CY", NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 2u),
         {}, {1, 0}},
        {"tracks and gap: board set 2 clears nothing", 20, "DT_CY", NoEvents, onSet(C::CLEAR, 2, 2u, 2u), {}, {}},
        {"tracks and gap: the lanes cleared on board set 1", 20, "DT_CY", NoEvents, onSet(C::CLEAR_DUAL_LANES, 1),
         [](Expected& e) { e.blank(Pelora, 90, Y, 90, 24, 0); }, {1}},
        {"tracks and gap: the lanes cleared on board set 0", 20, "DT_CY", NoEvents, onSet(C::CLEAR_DUAL_LANES, 0),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"tracks and gap: start of the tracks on course", 20, "DT_CY", DualRunning, onSet(C::START_RUNNING_TIME, 0),
         [](Expected& e) {
             // Only the labels are written, without a blank in front, and channel 0 is armed. A
             // start that can't run differs in both points.
             e.text(Pelora, 0, Y, 128, 1, " ").text(Pelora, 0, Y + 8, 128, 1, " ").text(Pelora, 0, Y + 16, 128, 1, "G");
         },
         {}, 0, 0},
        {"tracks and gap: a track's time cleared", 20, "DT_CY", NoEvents, onSet(C::CLEAR_TRACK, 0),
         [](Expected& e) { e.blank(Pelora, 10, Y, 80, 8, 0); }, {}},
        // A gap that cannot run blanks its first row and stops no track's
        // running time, whichever board set starts it.
        {"tracks and gap: start with nobody running", 20, "DT_CY", NoEvents, onSet(C::START_RUNNING_TIME, 0),
         gapStartNotArmed, {}},
        {"tracks and gap: start on board set 1 with nobody running", 20, "DT_CY", NoEvents,
         onSet(C::START_RUNNING_TIME, 1), gapStartNotArmed, {}},

        // A large time with its refresh (44, 114) and the second track's
        // (228, 229).
        {"time track: the time in the left half", 44, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 90, Net7); }, {}},
        {"time track: the larger font", 114, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 6, 90, Net7); }, {}},
        {"time track: a rider's penalty with its mark", 44, "SJ_SJ", ShowJumping, athlete(C::SHOW_JUMPING_TIME, 4u),
         [](Expected& e) {
             // On this page the P is a text of its own, drawn last over the left edge. The field
             // therefore has no sign, a width of 80 instead of 90 and the seconds-only flag off,
             // unlike the penalty on page 7.
             e.blank(Pelora, 0, Y, 90, 24, 128);
             e.field(Pelora, 0, Y, 128, UI::Utils::getPenaltyPrecision(), 4, 80, 4 * TicksPerSecond, '\0', false);
             e.text(Pelora, 0, Y, 0, 3, "P");
         },
         {}},
        {"time track: no time", 44, "SI_AS", NoEvents, athlete(C::SHOW_TIME, 12u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}, 1},
        {"time track: start of an athlete on course", 44, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         {}, {}, 0, 0},
        {"time track: clear", 44, "SI_AS", NoEvents, athlete(C::CLEAR_NO_NAME, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"second track page: nothing outside the dual-lane programs", 228, "SI_AS", SingleStart,
         athlete(C::SHOW_TIME, 7u, Stop, [](C& c) { c.boardIndex = 1; }), {}, {}},
        {"second track page: board set 0 gets no command", 228, "DT_CY", NoEvents, onSet(C::CLEAR, 0, 2u, 2u), {},
         {}},
        {"second track page: clear of the other track stops channel 1", 228, "DT_CY", NoEvents,
         onSet(C::CLEAR, 1, 2u, boost::none), [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {1}},
        {"second track page: clear of its own track keeps it running", 229, "DT_CY", NoEvents,
         onSet(C::CLEAR_ATHLETE, 1, 1u, boost::none), [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {}},
        {"second track page: the second track's time", 228, "DT_CY", DualTracks, atFinish(C::SHOW_TIME, 1),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 4, 90, 31 * TicksPerSecond); }, {}},
        {"second track page: the larger font", 229, "DT_CY", DualTracks, atFinish(C::SHOW_TIME, 1),
         [](Expected& e) { e.time(Pelora, 0, Y, 0, 6, 90, 31 * TicksPerSecond); }, {}},
        {"second track page: stop", 229, "DT_CY", NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 1u, boost::none), {},
         {1}},

        // Rank, number or gap and name beside a large time (76), and rank,
        // number or gap above the time in half the band (77).
        {"rank gap name time: no time blanks the fields", 76, "SI_AS", NoEvents, athlete(C::SHOW_TIME, 12u),
         [](Expected& e) {
             // The same four blanks as on page 13: values without their letters, then the name
             // field, then the time's half.
             e.blank(Pelora, 8, Y, 32, 12, 128);
             e.blank(Pelora, 48, Y, 42, 12, 128);
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
             e.blank(Pelora, 90, Y, 90, 24, 0);
         },
         {}, 1},
        {"rank gap name time: the leader shows his number", 76, "SI_AS", TwoFinished, athlete(C::SHOW_TIME, 7u),
         [](Expected& e) {
             // The leader has no gap to anyone in front, so his number stands in the shared place.
             // It carries operation 128 here, because the name still follows.
             e.time(Pelora, 90, Y, 128, 4, 90, Net7);
             e.text(Pelora, 0, Y, 128, 2, "R\xff  1");
             e.text(Pelora, 40, Y, 128, 2, number(7));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, boost::none, {}, rankedFirstAndSecond},
        {"rank gap name time: the second shows his gap in the number's place", 76, "SI_AS", TwoFinished,
         athlete(C::SHOW_TIME, 8u),
         [](Expected& e) {
             // Rank 2 puts the gap where the number would be: Net8 - Net7 is 75000 ticks, so +1.5
             // s in the 42 units from x = 48. No number label is sent with it.
             e.time(Pelora, 90, Y, 128, 4, 90, Net8);
             e.text(Pelora, 0, Y, 128, 2, "R\xff  2");
             e.time(Pelora, 48, Y, 128, 2, 42, Net8 - Net7, '+');
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, boost::none, {}, rankedFirstAndSecond},
        {"rank gap name time: no ranking, no rank", 76, "SI_AS", TwoFinished, athlete(C::SHOW_TIME, 8u),
         [](Expected& e) {
             // The gap needs the ranking. Without one the page falls back to blank rank places and
             // the number, though the events of bib 7 alone would allow a comparison.
             e.time(Pelora, 90, Y, 128, 4, 90, Net8);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, number(8));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}},
        {"rank gap name time: a program that hides the ranking shows no rank", 76, "SI_AS", TwoFinished,
         athlete(C::SHOW_TIME, 8u, Stop, [](C& c) { c.programFlag = false; }),
         [](Expected& e) {
             // The ranking is there, published by the setUp, but the command's flag forbids its
             // use. Rank and gap both disappear and the frames equal those of the case without a
             // ranking.
             e.time(Pelora, 90, Y, 128, 4, 90, Net8);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, number(8));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128).text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, boost::none, {}, rankedFirstAndSecond},
        {"rank gap name time: board set 1 is not served", 76, "SI_AS", TwoFinished,
         athlete(C::SHOW_TIME, 7u, Stop, [](C& c) { c.boardIndex = 1; }), {}, {}},
        {"rank gap name time: clear", 76, "SI_AS", NoEvents, athlete(C::CLEAR_ATHLETE, 7u), band(Pelora), {0}},
        {"rank gap name time: stop", 76, "SI_AS", NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"rank gap name time: start of an athlete on course", 76, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u),
         [](Expected& e) {
             // After the labels the name field is only blanked; the empty text that follows it for
             // a shown time is not sent at a start.
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, number(9));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
         },
         {}, 0, 0},
        {"rank gap name time: a start that cannot run blanks the band", 76, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 7u),
         [](Expected& e) {
             // Bib 7 has already finished, so his time can't run. The whole band is blanked to
             // remove an old time and channel 0 is reset, yet labels and name field are written as
             // for a start that runs.
             e.blank(Pelora, 0, Y, 180, 24, 128);
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.text(Pelora, 40, Y, 128, 2, number(7));
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
         },
         {0}},
        {"rank gap name time: start in group mode", 76, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) {
             // No rank or number for a group: the left half is blanked, then the name field in it
             // again. The right half isn't touched, as the refresh draws there.
             e.blank(Pelora, 0, Y, 90, 24, 128);
             e.blank(Pelora, 0, Y + 12, 90, 12, 128);
         },
         {}, 0, 0},
        {"rank gap time: the time below, the rank row drawn over", 77, "SI_AS", TwoFinished,
         athlete(C::SHOW_TIME_2, 8u),
         [](Expected& e) {
             // The time comes first with operation 128; rank and gap follow with operation 0,
             // where page 76 sends them with 128. The gap is again 1.5 s in the number's place.
             e.time(Pelora, 10, Y + 12, 128, 2, 0, Net8);
             e.text(Pelora, 0, Y, 0, 2, "R\xff  2");
             e.time(Pelora, 48, Y, 0, 2, 42, Net8 - Net7, '+');
         },
         {}, 0, boost::none, {}, rankedFirstAndSecond},
        {"rank gap time: no time blanks rank, number and time", 77, "SI_AS", NoEvents,
         athlete(C::SHOW_JUMPING_TIME_2, 12u),
         [](Expected& e) {
             // This page has no name field, so three blanks are enough; the last, the lower row,
             // carries operation 0.
             e.blank(Pelora, 8, Y, 32, 12, 128);
             e.blank(Pelora, 48, Y, 42, 12, 128);
             e.blank(Pelora, 0, Y + 12, 90, 12, 0);
         },
         {}, 1},
        {"rank gap time: the rider's penalty below", 77, "SJ_SJ", ShowJumping, athlete(C::SHOW_JUMPING_TIME, 4u),
         [](Expected& e) {
             // Here the penalty has the fixed precision of whole seconds, while pages 7 and 28 ask
             // getPenaltyPrecision().
             e.blank(Pelora, 10, Y + 12, 90, 12, 128);
             e.field(Pelora, 10, Y + 12, 0, Qiv3Enum::TIME_PRECISION_SEC, 2, 0, 4 * TicksPerSecond, 'P', true);
         },
         {}},
        {"rank gap time: clear", 77, "SI_AS", NoEvents, athlete(C::CLEAR, 7u),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"rank gap time: a start over a shown time blanks the number's place first", 77, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u),
         [](Expected& e) {
             // The setUp makes a time the current command of board set 0. The place from 48 on may
             // then hold a gap, which is laid out differently from a number, so it is cleared
             // between the rank and the number.
             e.text(Pelora, 0, Y, 128, 2, NoRank);
             e.blank(Pelora, 48, Y, 42, 12, 128);
             e.text(Pelora, 40, Y, 128, 2, number(9));
         },
         {}, 0, 0, {}, timeShown},
        {"rank gap time: start in group mode", 77, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](Expected& e) { e.blank(Pelora, 0, Y, 90, 12, 128); }, {}, 0, 0},
    };
}

// --- The two tracks side by side (30, 31 and their variants 148, 149) ---

// The dual-lane program's tracks as it publishes them to the boards: both
// finished, or red on course while blue finished.
std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> tracksPublished(int red, int blue)
{
    // Values are captured by copy; the setUp is run once per fixture, after the race is open.
    return [=](UI::RunningRace& race, UI::RunningDisplayboard&) {
        // Asks for the common base of the dual-lane programs, so the same setUp serves both the
        // dual timer and the parallel slalom races.
        auto* program = UI::programOf<UI::PrgBaseDual>(race);
        ASSERT_NE(program, nullptr);
        // Bibs 11 and 12 are the ones in the event lists and in the commands; the third and fourth
        // places hold 0. The statuses are what the program knows, apart from the statuses a
        // command carries in its own fields.
        UI::PrgBaseDual::TrackBoardState state;
        state.bibNumbers = {11, 12, 0, 0};
        state.statuses = {red, blue};
        program->setTrackBoardState(state);
    };
}
// Tracks 1 and 2 both stopped: the state in which a time command compares the two results instead
// of listing both times. It serves as a setUp itself and is called from larger ones.
const auto bothFinished = tracksPublished(UI::DualLanes::TrackStopped, UI::DualLanes::TrackStopped);

// A parallel slalom raced as a rally, its tracks finished.
void finishedRally(UI::RunningRace& race, UI::RunningDisplayboard& board)
{
    // A rally needs a parallel slalom program, so this setUp fits the "PS_AS" races only.
    auto* program = UI::programOf<UI::PrgParallelSlalom>(race);
    ASSERT_NE(program, nullptr);
    // Equal times are announced as the same time only in this configuration; the next case in the
    // table runs the same events without it and gets both times.
    program->setConfiguration(PSEnum::CONFIGURAZIONE_RALLY);
    bothFinished(race, board);
}

// Gives the tracks their colours, keyed "0" for the first and "1" for the second. The lap page
// takes its RED and BLUE texts from them; in a case without this setUp the same five places are
// blank.
void coloured(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    ASSERT_NE(program, nullptr);
    program->setTrackColor({{"0", int(DTEnum::RED)}, {"1", int(DTEnum::BLUE)}});
}

// The race puts the red track on the left of its boards.
void redOnTheLeft(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    // Exchanges the halves: red then draws at 0 and blue at 90. Which track is first in the
    // command and which frames come first doesn't change.
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    ASSERT_NE(program, nullptr);
    program->setLeftTrackSideDisplayboard(uint(EventFlags::QPISTA_R));
}

// Red 11 and blue 12 on a board set, the command's athlete the set's own,
// with both tracks' statuses.
CommandEdit onTracks(uint code, uint boardIndex, uint status = 2, const CommandEdit& edit = {})
{
    // Builds on tracks() and lets the optional edit run last, so a case can override anything set
    // here: a bib, a status, the run or the channel. Board set 1 gets bib 12 as its own athlete,
    // and the other sets, including the unserved set 2, get bib 11.
    return [=](DisplayboardCommand& c) {
        // The inner edit is created and applied at once; the fields set below must come after it.
        tracks(code, 11, 12, boardIndex, status)(c);
        c.bibNumber = boardIndex == 1 ? 12u : 11u;
        if (edit)
            edit(c);
    };
}

// The red and the blue track's statuses as the command carries them.
CommandEdit statuses(uint red, uint blue)
{
    // Meant as the edit of onTracks, where it replaces the one status given to both tracks by two
    // different ones. In the clear and stop cases (1, 2) means that red runs while blue has ended.
    return [=](DisplayboardCommand& c) {
        c.status1 = red;
        c.status2 = blue;
    };
}

// The fixtures' programs put the blue track on the left: blue in the half at
// 0, red in the half at 90.
constexpr int BlueX = 0;
// Half of the 180 units of the band. All positions inside a half are offsets from BlueX or RedX,
// such as + 8 for a time and + 40 for a name.
constexpr int RedX = 90;

// Narrower than number(): three places and no closing 0xff, because the name follows in the same
// half. Bib 11 gives N, 0xff, a blank and 11.
QByteArray trackNumber(uint bib)
{
    return "N\xff" + QByteArray::number(bib).rightJustified(3, ' ');
}

// Each track's number and its name field (no athlete of the race file has
// a name: the field is blanked), red first.
std::function<void(Expected&)> trackHeads(uint type, const QByteArray& red = trackNumber(11),
                                          const QByteArray& blue = trackNumber(12))
{
    // The number takes the first 40 units of a half and the name field the other 50. Red's three
    // frames come before blue's although red stands on the right.
    return [=](Expected& e) {
        e.text(type, RedX, Y, 128, 2, red).blank(type, RedX + 40, Y, 50, 12, 128).text(type, 0, 0, 0, 2, "");
        e.text(type, BlueX, Y, 128, 2, blue).blank(type, BlueX + 40, Y, 50, 12, 128).text(type, 0, 0, 0, 2, "");
    };
}

// Both tracks' times below their numbers: red 30 s, blue 31 s.
std::function<void(Expected&)> trackTimes(uint type, qint64 red = 30 * TicksPerSecond,
                                          qint64 blue = 31 * TicksPerSecond)
{
    // The lower row is cleared over the full width once, then both times are drawn, red first. The
    // defaults fit DualTracks; the case of equal times passes 30 s for both.
    return [=](Expected& e) {
        e.blank(type, 0, Y + 12, 180, 12, 0);
        e.time(type, RedX + 8, Y + 12, 0, 2, 0, red).time(type, BlueX + 8, Y + 12, 0, 2, 0, blue);
    };
}

// Cases of the pages that give each track half of the band. The two small helpers at the top serve
// the rows whose frames are a plain blank or a blank followed by both track heads.
std::vector<GraphicCase> twoTrackCases()
{
    // Joins two expectations into one sequence. Both are copied into the result, since the
    // arguments are temporaries of the table row.
    const auto then = [](std::function<void(Expected&)> first, std::function<void(Expected&)> second) {
        return [=](Expected& e) {
            first(e);
            second(e);
        };
    };
    // Fixed to the Pelora type and operation 0, so it can't be used for a row about a variant.
    const auto blank = [](int x, int y, int width, int height) {
        return [=](Expected& e) { e.blank(Pelora, x, y, width, height, 0); };
    };
    return {
        // "Num Name Time R&B" (30) and its Zintel variant (148).
        {"two tracks: numbers and names in each track's half", 30, "DT_CY", DualTracks, onTracks(C::SHOW_ATHLETE, 0),
         trackHeads(Pelora), {}},
        {"two tracks on Zintel: pixel positions", 148, "DT_CY", DualTracks, onTracks(C::SHOW_ATHLETE, 1),
         trackHeads(Zintel), {}},
        {"two tracks: with red on the left the halves change places", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_ATHLETE, 0),
         [](Expected& e) {
             // Red's frames still come first, now at 0 with the name at 40; blue follows at 90
             // with the name at 130.
             e.text(Pelora, 0, Y, 128, 2, trackNumber(11)).blank(Pelora, 40, Y, 50, 12, 128);
             e.text(Pelora, 0, 0, 0, 2, "");
             e.text(Pelora, 90, Y, 128, 2, trackNumber(12)).blank(Pelora, 130, Y, 50, 12, 128);
             e.text(Pelora, 0, 0, 0, 2, "");
         },
         {}, 0, boost::none, {}, redOnTheLeft},
        {"two tracks: with red on the left red wins in the left half", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 0),
         [](Expected& e) {
             // The word follows the winner into his half: red is at 0, so it stands at 8, and
             // blue's gap of one second stands at 90 + 8 = 98.
             e.text(Pelora, 8, Y + 12, 0, 2, " Winner  ");
             e.time(Pelora, 98, Y + 12, 0, 2, 0, TicksPerSecond, '+');
         },
         {}, 0, boost::none, {}, redOnTheLeft},
        {"two tracks: clear of board set 0 with red on the left blanks the left half", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR, 0), blank(0, Y, 90, 24), {0}, 0, boost::none, {}, redOnTheLeft},
        {"two tracks: no athlete and the empty track show no number", 30, "DT_CY", NoEvents,
         onTracks(C::SHOW_ATHLETE, 0, 2, [](C& c) {
             // Two ways of having nobody on a track, the bib 64999 and no bib at all. Both must
             // leave the three number places blank instead of printing a number.
             c.bibNumber1 = 64999u;
             c.bibNumber2 = boost::none;
         }),
         trackHeads(Pelora, "N\xff   ", "N\xff   "), {}},
        {"two tracks: the second time line shows both times", 30, "DT_CY", DualTracks, onTracks(C::SHOW_TIME_2, 0),
         trackTimes(Pelora), {}, 0, boost::none, {}, bothFinished},
        {"two tracks: before the tracks start a time shows both times", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 0, 0), trackTimes(Pelora), {}},
        {"two tracks: statuses not filled in are tracks not yet started", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME_HALF, 0, 0, [](C& c) {
             // Clears the statuses after onTracks has set them to 0. An absent status must count
             // as not started, so both times are shown, the same as in the case before.
             c.status1 = boost::none;
             c.status2 = boost::none;
         }),
         trackTimes(Pelora), {}},
        {"two tracks: one track started is a race under way: the winner", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 1, 2, statuses(0, 2)),
         [](Expected& e) {
             // Red's status is 0 and blue's is 2. One started track is enough to leave the listing
             // of both times and compare them: 30 s beats 31 s, and blue gets +1 s.
             e.text(Pelora, RedX + 8, Y + 12, 0, 2, " Winner  ");
             e.time(Pelora, BlueX + 8, Y + 12, 0, 2, 0, TicksPerSecond, '+');
         },
         {}},
        {"two tracks: the red track wins, blue is behind by the gap", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 0),
         [](Expected& e) {
             // Two frames and no blank in front. The word is padded with blanks to nine
             // characters, so it covers the digits that stood there.
             e.text(Pelora, RedX + 8, Y + 12, 0, 2, " Winner  ");
             e.time(Pelora, BlueX + 8, Y + 12, 0, 2, 0, TicksPerSecond, '+');
         },
         {}, 0, boost::none, {}, bothFinished},
        {"two tracks on Zintel: the blue track wins the half time line", 148, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME_HALF, 1, 2, [](C& c) {
             // The bibs change tracks: red is now 12 with 31 s and blue is 11 with 30 s. The word
             // must therefore move to blue's half and the gap to red's, which shows that the
             // places follow the track and not the bib.
             c.bibNumber1 = 12u;
             c.bibNumber2 = 11u;
         }),
         [](Expected& e) {
             e.text(Zintel, BlueX + 8, Y + 12, 0, 2, " Winner  ");
             e.time(Zintel, RedX + 8, Y + 12, 0, 2, 0, TicksPerSecond, '+');
         },
         {}, 0, boost::none, {}, bothFinished},
        {"two tracks: equal times in a rally are the same time", 30, "PS_AS", EqualTracks, onTracks(C::SHOW_TIME, 0),
         [](Expected& e) {
             // The lower row is cleared over both halves, since one word stands for both tracks
             // and old times would remain beside it.
             e.blank(Pelora, 0, Y + 12, 180, 12, 0);
             e.text(Pelora, 98, Y + 12, 0, 2, "SAMETIME");
         },
         {}, 0, boost::none, {}, finishedRally},
        {"two tracks: equal times outside a rally show both times", 30, "PS_AS", EqualTracks,
         onTracks(C::SHOW_TIME, 0), trackTimes(Pelora, 30 * TicksPerSecond, 30 * TicksPerSecond), {}, 0,
         boost::none, {}, bothFinished},
        {"two tracks: one track without a time shows the other's", 30, "DT_CY", ZeroFirstTrack,
         onTracks(C::SHOW_TIME, 0, 2, [](C& c) { c.bibNumber2 = 13u; }),
         [](Expected& e) {
             // Bib 13 has no events, so blue has no time, while red has a time of zero ticks.
             // Red's zero must be drawn as a time, and blue's half stays as the blank left it.
             e.blank(Pelora, 0, Y + 12, 180, 12, 0);
             e.time(Pelora, RedX + 8, Y + 12, 0, 2, 0, 0);
         },
         {}, 0, boost::none, {}, bothFinished},
        {"two tracks: the third time line of the first run", 30, "DT_CY", DualTracks, onTracks(C::SHOW_TIME_3, 0),
         trackTimes(Pelora), {}, 0, boost::none, {}, bothFinished},
        {"two tracks: no third time line for a forerunner", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME_3, 0, 2, inMode(Qiv3Enum::SHOW_FORERUNNER)), {}, {}, 0, boost::none, {},
         bothFinished},
        {"two tracks: before the tracks start the third line shows even a forerunner's times", 30, "DT_CY",
         DualTracks, onTracks(C::SHOW_TIME_3, 0, 0, inMode(Qiv3Enum::SHOW_FORERUNNER)), trackTimes(Pelora), {}},
        {"two tracks: no third time line when every earlier run counts", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME_3, 0, 2, [](C& c) { c.run = 2; }), {}, {}, 0, boost::none, {},
         [](UI::RunningRace& race, UI::RunningDisplayboard& board) {
             // Run 1 counts for the total and the command is about run 2, so each earlier run
             // counts. In that case the third line is skipped without a frame.
             race.setRunsForTotal(1, true);
             bothFinished(race, board);
         }},
        {"two tracks: a third time line when an earlier run does not count", 30, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME_3, 0, 2, [](C& c) { c.run = 2; }), blank(0, Y + 12, 180, 12), {}, 0, boost::none,
         {},
         [](UI::RunningRace& race, UI::RunningDisplayboard& board) {
             // With run 1 not counting the third line is served for run 2. The row is blanked and
             // no time follows, as the tracks have none in that run.
             race.setRunsForTotal(1, false);
             bothFinished(race, board);
         }},
        {"two tracks: start of the red track on course, no result held", 30, "DT_CY", DualRunning,
         onTracks(C::START_RUNNING_TIME, 0, 1), then(blank(0, Y + 12, 180, 12), trackHeads(Pelora)), {}, 0, 0, {},
         redOnCourseBlueFinished(false)},
        {"two tracks: start while board set 0 holds a result blanks its half only", 30, "DT_CY", DualRunning,
         onTracks(C::START_RUNNING_TIME, 0, 1), then(blank(RedX, Y + 12, 90, 12), trackHeads(Pelora)), {}, 0, 0,
         {0}, redOnCourseBlueFinished(false)},
        {"two tracks: a start that cannot run blanks the set's half", 30, "DT_CY", NoEvents,
         onTracks(C::START_RUNNING_TIME, 1), then(blank(BlueX, Y, 90, 24), trackHeads(Pelora)), {0}},
        {"two tracks: clear blanks the set's half", 30, "DT_CY", NoEvents, onTracks(C::CLEAR, 0),
         blank(RedX, Y, 90, 24), {0}},
        {"two tracks: a clear about the other track keeps the running time", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR_ATHLETE, 1, 1), blank(BlueX, Y, 90, 24), {}},
        {"two tracks: clear of board set 1 while red runs keeps red's time and half", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR_ATHLETE, 1, 2, statuses(1, 2)), blank(BlueX, Y, 90, 24), {}},
        {"two tracks: clear of board set 0 while blue runs keeps blue's time and half", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR, 0, 2, statuses(2, 1)), blank(RedX, Y, 90, 24), {}},
        {"two tracks: clear of board set 1 with red ended stops the time", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR, 1, 2, statuses(2, 1)), blank(BlueX, Y, 90, 24), {0}},
        {"two tracks: clear of the lanes blanks the band, kept while red runs", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR_DUAL_LANES, 1, 2, statuses(1, 2)), blank(0, Y, 180, 24), {}},
        {"two tracks: clear of the lanes with both ended stops the time", 30, "DT_CY", NoEvents,
         onTracks(C::CLEAR_DUAL_LANES, 0), blank(0, Y, 180, 24), {0}},
        {"two tracks: stop", 30, "DT_CY", NoEvents, onTracks(C::STOP_RUNNING_TIME, 0), {}, {0}},
        {"two tracks: stop of board set 1 while red runs keeps the time", 30, "DT_CY", NoEvents,
         onTracks(C::STOP_RUNNING_TIME, 1, 2, statuses(1, 2)), {}, {}},
        {"two tracks: stop of board set 1 with red ended stops the time", 30, "DT_CY", NoEvents,
         onTracks(C::STOP_RUNNING_TIME, 1, 2, statuses(2, 1)), {}, {0}},
        {"two tracks: stop of board set 0 while blue runs keeps the time", 30, "DT_CY", NoEvents,
         onTracks(C::STOP_RUNNING_TIME, 0, 2, statuses(2, 1)), {}, {}},
        {"two tracks: stop of board set 0 with blue ended stops the time", 30, "DT_CY", NoEvents,
         onTracks(C::STOP_RUNNING_TIME, 0, 2, statuses(1, 2)), {}, {0}},
        {"two tracks: board set 2 is not served", 30, "DT_CY", DualTracks, onTracks(C::SHOW_ATHLETE, 2), {}, {}},

        // "Lap %c&%c track" (31) and its Zintel variant (149): each board
        // set draws into its own track's half.
        {"lap of two tracks: the red track's half", 31, "DT_CY", DualTracks, onTracks(C::SHOW_ATHLETE, 0),
         [](Expected& e) {
             // Only the half of the command's own track is touched. Behind the letter the lap's 32
             // units are cleared, then the lower row, and after that the label and the colour are
             // written.
             e.blank(Pelora, RedX + 8, Y, 32, 12, 0).blank(Pelora, RedX, Y + 12, 90, 12, 0);
             // The colour is right-aligned in five places, two blanks before RED and one before
             // BLUE, so either text covers the other completely.
             e.text(Pelora, RedX, Y, 128, 2, "L\xff").text(Pelora, RedX + 40, Y, 0, 2, "  RED");
         },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks on Zintel: the blue track's half", 149, "DT_CY", DualTracks,
         onTracks(C::SHOW_ATHLETE, 1),
         [](Expected& e) {
             // Board set 1 is the blue track: the same frames as for red, moved to blue's half and
             // converted to pixels.
             e.blank(Zintel, BlueX + 8, Y, 32, 12, 0).blank(Zintel, BlueX, Y + 12, 90, 12, 0);
             e.text(Zintel, BlueX, Y, 128, 2, "L\xff").text(Zintel, BlueX + 40, Y, 0, 2, " BLUE");
         },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks: a start draws the label and arms nothing", 31, "DT_CY", DualRunning,
         onTracks(C::START_RUNNING_TIME, 1, 1),
         [](Expected& e) { e.text(Pelora, BlueX, Y, 128, 2, "L\xff").text(Pelora, BlueX + 40, Y, 0, 2, " BLUE"); },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks: the time, and the rank of the ended other track", 31, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 0),
         [](Expected& e) {
             // The colour is sent before the time and the rank after it. Status 2 says that the
             // other track has ended, so its rank label is written into the other half as a fifth
             // frame, outside this board set's own half.
             e.text(Pelora, RedX + 40, Y, 128, 2, "  RED");
             e.time(Pelora, RedX + 10, Y + 12, 0, 2, 0, 30 * TicksPerSecond);
             e.text(Pelora, RedX, Y, 128, 2, NoRank).text(Pelora, BlueX, Y, 128, 2, NoRank);
         },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks: the ranked other track's rank in its half", 31, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 0, 2, [](C& c) { c.programFlag = true; }),
         [](Expected& e) {
             // The ranking holds bib 12 alone, so the command's own track keeps blank rank places
             // while the other track's label shows 1.
             e.text(Pelora, RedX + 40, Y, 128, 2, "  RED");
             e.time(Pelora, RedX + 10, Y + 12, 0, 2, 0, 30 * TicksPerSecond);
             e.text(Pelora, RedX, Y, 128, 2, NoRank).text(Pelora, BlueX, Y, 128, 2, "R\xff  1");
         },
         {}, 0, boost::none, {},
         [](UI::RunningRace& race, UI::RunningDisplayboard& board) {
             // Colours first, then a ranking with the 31 s bib 12 has in DualTracks.
             coloured(race, board);
             rankedFirstWith(race, 12, 31 * TicksPerSecond);
         }},
        {"lap of two tracks: the other track still on course shows no rank", 31, "DT_CY", DualTracks,
         onTracks(C::SHOW_TIME, 1, 1),
         [](Expected& e) {
             // Status 1 for both tracks: the other one is still on course, so the frame with its
             // rank is missing and nothing is written outside blue's half.
             e.text(Pelora, BlueX + 40, Y, 128, 2, " BLUE");
             e.time(Pelora, BlueX + 10, Y + 12, 0, 2, 0, 31 * TicksPerSecond);
             e.text(Pelora, BlueX, Y, 128, 2, NoRank);
         },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks: a lap passage shows its lap in the rank's place", 31, "DT_CY", RedLapPassed,
         onTracks(C::SHOW_TIME, 0, 1, [](C& c) { c.logicalChannel = 2; }),
         [](Expected& e) {
             // Red passed lap 2 five seconds after its start, and the command asks for channel 2
             // instead of the finish. The lap replaces the rank; no frame is sent for blue, which
             // is still running.
             e.text(Pelora, RedX + 40, Y, 128, 2, "  RED");
             e.time(Pelora, RedX + 10, Y + 12, 0, 2, 0, 5 * TicksPerSecond);
             e.text(Pelora, RedX, Y, 128, 2, "L\xff  2");
         },
         {}, 0, boost::none, {}, coloured},
        {"lap of two tracks: no time blanks the half's time and ends the hold", 31, "DT_CY", NoEvents,
         onTracks(C::SHOW_TIME, 0, 1),
         [](Expected& e) {
             // No colours are set up here, so the place of the colour is written as five blanks.
             // The half's time is cleared, the rank label stays and the hold of set 0 is released
             // once.
             e.text(Pelora, RedX + 40, Y, 128, 2, "     ");
             e.blank(Pelora, RedX, Y + 12, 90, 12, 0);
             e.text(Pelora, RedX, Y, 128, 2, NoRank);
         },
         {}, 1},
        {"lap of two tracks: clear of board set 1 blanks its half", 31, "DT_CY", NoEvents, onTracks(C::CLEAR, 1),
         blank(BlueX, Y, 90, 24), {}},
        {"lap of two tracks: clear of the athlete of board set 0 blanks its half", 31, "DT_CY", NoEvents,
         onTracks(C::CLEAR_ATHLETE, 0), blank(RedX, Y, 90, 24), {}},
        {"lap of two tracks: clear of the lanes stops the set's channel", 31, "DT_CY", NoEvents,
         onTracks(C::CLEAR_DUAL_LANES, 1), blank(0, Y, 180, 24), {1}},
        {"lap of two tracks: clear of a track blanks the lower row", 31, "DT_CY", NoEvents,
         onTracks(C::CLEAR_TRACK, 0), blank(0, Y + 12, 180, 12), {}},
        {"lap of two tracks: board set 2 is not served", 31, "DT_CY", DualTracks, onTracks(C::SHOW_TIME, 2), {}, {}},
    };
}

// Runs both tables through expectGraphicCase. A new case needs only a new row; an unexpected
// frame, reset, release or armed channel in any row fails the test under that row's name.
TEST_F(GraphicTimePagesTest, CommandsLeaveTheirFramesHoldsAndRefreshes)
{
    // The one-athlete and comparison cases first; the loop below takes the cases with a half for
    // each track.
    for (const GraphicCase& c : graphicTimeCases())
        expectGraphicCase(c);
    for (const GraphicCase& c : twoTrackCases())
        expectGraphicCase(c);
}

// A 512 that arms a page's refresh, then two passes of its channel's event
// one second apart: what the client reads at each, given the time run by
// then.
struct TickCase
{
    // Shown with each failure through SCOPED_TRACE; the pass itself is told apart by the ticks
    // added to the clock.
    const char* name;
    // The page to arm. Variants are listed under their own numbers, such as 218 and 148, with the
    // Zintel type in their expected frames.
    uint page;
    const char* configuration;
    // A reference again, so it must name a list at namespace scope.
    const std::vector<FixtureEvent>& events;
    CommandEdit command;
    // Channel the start must arm: 0 for the pages of one athlete and the first track, 1 for those
    // of the second track. The event to run is derived from it.
    int channel;
    // The value on the board at the first pass. For one athlete it is the time since his start;
    // for two tracks it is the running gap, for example 100 s for red less blue's 95 s, that is 5
    // s.
    qint64 runBefore;
    // Called once per pass with the value due then, so the expected frame of the second pass
    // differs from the first by one second only.
    std::function<void(Expected&, qint64 run)> pass;
    std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> setUp = {};
};

// Each row is armed by a real command first and then driven by hand: the clock is fixed, the
// channel's event is run and the client is read. No waiting is involved, so the values are exact.
TEST_F(GraphicTimePagesTest, ArmedPagesRedrawTheirRunningTimeAtEachPass)
{
    // Bib 9 started 5 s before T in SingleStart.
    const qint64 bib9 = 5 * TicksPerSecond;
    // The tracks of DualRunning have been on course for 100 s at T.
    const qint64 track = 100 * TicksPerSecond;
    // A start for bib 12 on board set 1, given both as the set's athlete and as the second
    // track's. The pages of the second track need the set index 1; for set 0 they do nothing.
    const auto secondTrack = [](C& c) {
        c.code = C::START_RUNNING_TIME;
        c.boardIndex = 1;
        c.bibNumber = 12u;
        c.bibNumber2 = 12u;
        c.run = 1;
    };
    const std::vector<TickCase> cases{
        {"time track: the wide font", 44, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u), 0, bib9,
         [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 4, 90, run); }},
        {"time track: the larger font", 114, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u), 0, bib9,
         [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 6, 90, run); }},
        {"second track page: the wide font on channel 1", 228, "DT_CY", DualRunning, secondTrack, 1, track,
         [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 4, 90, run); }, redOnCourseBlueFinished(true)},
        {"second track page on Zintel", 218, "DT_CY", DualRunning, secondTrack, 1, track,
         [](Expected& e, qint64 run) { e.running(Zintel, 0, Y, 0, 4, 90, run); }, redOnCourseBlueFinished(true)},
        {"second track page: the larger font", 229, "DT_CY", DualRunning, secondTrack, 1, track,
         [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 6, 90, run); }, redOnCourseBlueFinished(true)},
        {"rank num time: the time below the labels", 7, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u), 0,
         bib9, [](Expected& e, qint64 run) { e.running(Pelora, 10, Y + 12, 0, 2, 0, run); }},
        {"rank name time: the time in the right half", 13, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), 0, bib9,
         [](Expected& e, qint64 run) { e.running(Pelora, 90, Y, 0, 4, 90, run); }},
        {"rank name time: the larger font", 113, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u), 0, bib9,
         [](Expected& e, qint64 run) { e.running(Pelora, 90, Y, 0, 6, 90, run); }},
        {"rank gap name time: the time in the right half", 76, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), 0, bib9,
         [](Expected& e, qint64 run) { e.running(Pelora, 90, Y, 0, 4, 90, run); }},
        {"rank gap time: the time below the labels", 77, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         0, bib9, [](Expected& e, qint64 run) { e.running(Pelora, 10, Y + 12, 0, 2, 0, run); }},
        {"graphic time: one track across the band", 14, "SI_AS", SingleStart, athlete(C::START_RUNNING_TIME, 9u), 0,
         bib9, [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 4, 0, run); }},
        // Red runs 100 s against blue's 95 s: the gap in red's half.
        {"two tracks: each track's time in its half", 30, "DT_CY", DualRunning,
         onTracks(C::START_RUNNING_TIME, 0, 1), 0, track - 95 * TicksPerSecond,
         [](Expected& e, qint64 run) { e.running(Pelora, RedX + 8, Y + 12, 0, 2, 90, run, '+'); },
         redOnCourseBlueFinished(false)},
        {"two tracks: with red on the left red's time in the left half", 30, "DT_CY", DualRunning,
         onTracks(C::START_RUNNING_TIME, 0, 1), 0, track - 95 * TicksPerSecond,
         [](Expected& e, qint64 run) { e.running(Pelora, 8, Y + 12, 0, 2, 90, run, '+'); },
         [](UI::RunningRace& r, UI::RunningDisplayboard& b) {
             redOnCourseBlueFinished(false)(r, b);
             redOnTheLeft(r, b);
         }},
        {"two tracks on Zintel", 148, "DT_CY", DualRunning, onTracks(C::START_RUNNING_TIME, 0, 1), 0,
         track - 95 * TicksPerSecond,
         [](Expected& e, qint64 run) { e.running(Zintel, RedX + 8, Y + 12, 0, 2, 90, run, '+'); },
         redOnCourseBlueFinished(false)},
        // Red runs 100 s against blue's 95 s.
        {"graphic time: the first track against the finished second", 14, "DT_CY", DualRunning,
         onSet(C::START_RUNNING_TIME, 0), 0, track - 95 * TicksPerSecond,
         [](Expected& e, qint64 run) { e.running(Pelora, 0, Y, 0, 4, 0, run, '+'); },
         redOnCourseBlueFinished(false)},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, Cen, c.events, c.setUp);
        DisplayboardCommand command;
        c.command(command);
        // The start draws labels or blanks and arms the channel; its answer is not of interest
        // here.
        board->bdispFunctions().value(c.page)(command, Line);
        // Throws away what the start itself has drawn, so the first pass is compared with the
        // refresh's frames alone.
        framesUpToMark();
        // A page that armed nothing, or another channel, would make the passes below meaningless,
        // so the test stops here.
        ASSERT_EQ(channelHoldingLine(), boost::optional<int>(c.channel));
        // Each channel has its own scheduler event, numbered on from the first channel's.
        const int entry = UI::FunctionDisplayboard::FirstChannelEvent + c.channel;
        ASSERT_NE(scheduler.armedIn(entry), nullptr);
        // Two passes show that the value is worked out anew each time: with bib 9 the first must
        // read 5 s and the second 6 s.
        for (const qint64 later : {qint64(0), TicksPerSecond}) {
            // A new collector for each pass, filled before the event runs, because the reference
            // field passes through the same board and client.
            Expected expected(*this);
            c.pass(expected, c.runBefore + later);
            // The pages show a running time less the board delay, so the clock is set that much
            // later: at T + BoardDelay bib 9 must read the 5 s he had run at T.
            UI::Clock::setFixedTicks(T + BoardDelay + later);
            // Runs the channel's event once, in place of the scheduler's own timing.
            scheduler.pass(entry);
            EXPECT_EQ(readable(framesUpToMark()), readable(expected.frames())) << later;
        }
        // Back to the fixed moment all the event lists are built around, before the next row opens
        // its race.
        UI::Clock::setFixedTicks(T);
        // Drops the events armed for this row, since the next row arms its own on a new fixture.
        scheduler.forget();
    }
}

// The second track's pages end board set 1's hold when its athlete has no
// time, and leave board set 0's.
TEST_F(GraphicTimePagesTest, SecondTrackPagesEndTheSecondSetsHold)
{
    // With no events no athlete has a time, which is the condition for ending a hold.
    openFixture("DT_CY", Cen, NoEvents, {});
    // The name page of the second track, its two large-time pages and 219, the variant of page
    // 229.
    for (const uint page : {29u, 228u, 229u, 219u}) {
        SCOPED_TRACE(page);
        DisplayboardCommand command;
        atFinish(C::SHOW_TIME, 1)(command);
        // Both counters are taken anew for each page, as they go on rising on the one board used
        // for all four.
        const int first = holdReleases(0);
        const int second = holdReleases(1);
        board->bdispFunctions().value(page)(command, Line);
        framesUpToMark();
        EXPECT_EQ(holdReleases(0), first);
        // Exactly one release, on the command's own set. A release of set 0 instead would let the
        // first track's result go too early.
        EXPECT_EQ(holdReleases(1), second + 1);
    }
}

// The pages are not rebuilt between the units: the same board has to answer with the unit the race
// has at the moment of the query. Page 141 is the Zintel variant of 16 and must give the same
// samples.
TEST_F(GraphicTimePagesTest, SpeedSamplesFollowTheRacesUnit)
{
    openFixture("SI_AS", Cen, NoEvents, {});
    const std::vector<std::pair<Qiv3Enum::SpeedUnit, const char*>> units{
        {Qiv3Enum::SPEED_UNIT_MS, "m/s"},
        {Qiv3Enum::SPEED_UNIT_KMH, "kmh"},
        {Qiv3Enum::SPEED_UNIT_MPH, "mph"},
        {Qiv3Enum::SPEED_UNIT_KNT, "knt"},
    };
    for (const auto& [unit, text] : units) {
        SCOPED_TRACE(text);
        // Changed on the open race, with no command or reopening afterwards.
        race->setSpeedUnit(unit);
        for (const uint page : {16u, 141u}) {
            DisplayboardCommand query;
            query.code = C::GET_SAMPLE;
            // The unit follows the figure without a blank, in three characters, for instance "SAv
            // 123.45kmh".
            expectAnswer(board->bdispFunctions().value(page)(query, Line), QString("SAv 123.45") + text);
            query.code = C::GET_SAMPLE_2;
            expectAnswer(board->bdispFunctions().value(page)(query, Line), QString("SLap 123.45") + text);
        }
    }
}

// A finish 100 m from the start: bib 7's 100 m in 12.34 s (his time to the
// hundredth) are 29.17 km/h; he passed no lap. The speed page blanks a value's area only when the
// value differs from the one it drew last, and always where there is none.
TEST_F(GraphicTimePagesTest, SpeedsAreDrawnOverABlankOnlyWhenTheyChange)
{
    // The length is given as 10000 for 100 m, so it is in centimetres. Without such a length there
    // is no average speed and the page would blank the value.
    openFixture("SI_AS", Cen, SingleStart, [](UI::RunningRace& open, UI::RunningDisplayboard&) {
        open.setAverageSpeedLength(0, 10000);
    });
    // Builds the expected frames for a first or a repeated drawing. The upper blank depends on the
    // argument, but the lower one is there both times, because a lap speed doesn't exist here.
    const auto speeds = [&](bool changed) {
        Expected e(*this);
        e.text(Pelora, 0, Y, 128, 2, "SAv");
        if (changed)
            e.blank(Pelora, 28, Y, 38, 12, 128);
        // The speed is six characters wide with a leading blank: 100 m / 12.34 s * 3.6 = 29.17
        // km/h.
        e.text(Pelora, 28, Y, 128, 2, " 29.17").text(Pelora, 66, Y, 0, 2, "kmh");
        e.text(Pelora, 0, Y + 12, 128, 2, "SLap").blank(Pelora, 28, Y + 12, 38, 12, 128);
        e.text(Pelora, 66, Y + 12, 0, 2, "kmh");
        return e.frames();
    };
    // Text and blank frames are built without the board, so preparing both sequences in advance
    // doesn't count as drawing the value.
    const QByteArray first = speeds(true);
    const QByteArray again = speeds(false);
    DisplayboardCommand command;
    athlete(C::SHOW_TIME, 7u)(command);
    // The order is the test: the first call must blank the area, the second finds the value it
    // drew before and must leave the blank out.
    for (const QByteArray& expected : {first, again}) {
        board->bdispFunctions().value(16)(command, Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(expected));
    }
}

// In this configuration page 7 ignores what the single commands ask for: every code in the list,
// even the start 512, gives the same score frames, and no refresh channel takes the line.
TEST_F(GraphicTimePagesTest, PointsModeDrawsTheScoresAndArmsNothing)
{
    openFixture("SS_PL", Cen, NoEvents, {});
    auto* stopwatch = UI::programOf<UI::PrgSimpleStopwatch>(*race);
    ASSERT_NE(stopwatch, nullptr);
    // Makes sure that the race file really opens in the configuration with points, since otherwise
    // the frames below would be compared with ordinary time output.
    ASSERT_EQ(int(stopwatch->configuration()), int(SSEnum::CRONO_BASE_PARTITA));
    Expected expected(*this);
    // A divider at 43, one unit below the top, then the two scores right-aligned in three places
    // at 0 and 51. The last frame carries operation 0.
    expected.text(Pelora, 43, Y + 1, 128, 3, "I").text(Pelora, 0, Y, 128, 6, "  0").text(Pelora, 51, Y, 0, 6, "  0");
    for (const uint code : {37u, 128u, 129u, 131u, 138u, 512u}) {
        SCOPED_TRACE(code);
        DisplayboardCommand command;
        // Bib 3 is just a filler; the race has no events and the scores don't depend on him.
        athlete(code, 3u)(command);
        board->bdispFunctions().value(7)(command, Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(expected.frames()));
        // Checked after each code, because a refresh armed by 512 would overwrite the scores with
        // a time.
        EXPECT_EQ(channelHoldingLine(), boost::none);
    }
    DisplayboardCommand query;
    query.code = C::GET_NAME;
    // The page also renames itself in this mode, in its name and in its first sample.
    EXPECT_EQ(board->bdispFunctions().value(7)(query, Line), QVariant("Points"));
    query.code = C::GET_SAMPLE;
    EXPECT_EQ(board->bdispFunctions().value(7)(query, Line), QVariant("Points"));
    query.code = C::GET_SAMPLE_2;
    // The second sample is an empty text, which is a valid answer and not the same as giving none.
    EXPECT_EQ(board->bdispFunctions().value(7)(query, Line), QVariant(""));
}

// In the play-time configuration the whole-band page draws the two scores
// and nothing else; the half-band page has no such mode.
TEST_F(GraphicTimePagesTest, TheWholeBandRankGapPageDrawsTheScoresInPointsMode)
{
    // The same race file as for page 7, which opens in the configuration with points.
    openFixture("SS_PL", Cen, NoEvents, {});
    Expected expected(*this);
    // Unlike page 7 there is no divider, and the scores are not padded: a single 0 at 90 and
    // another at 180, both in font 132.
    expected.text(Pelora, 90, Y, 128, 132, "0").text(Pelora, 180, Y, 0, 132, "0");
    for (const uint code : {37u, 128u, 131u, 512u}) {
        SCOPED_TRACE(code);
        DisplayboardCommand command;
        athlete(code, 3u)(command);
        board->bdispFunctions().value(76)(command, Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(expected.frames()));
        // The start is among the codes, so this also shows that it arms nothing.
        EXPECT_EQ(channelHoldingLine(), boost::none);
    }
    DisplayboardCommand query;
    query.code = C::GET_NAME;
    EXPECT_EQ(board->bdispFunctions().value(76)(query, Line), QVariant("Points"));
    // Asked in the same race, the half-band page keeps its ordinary name.
    EXPECT_EQ(board->bdispFunctions().value(77)(query, Line), QVariant("Rank Num Gap Time"));
    query.code = C::GET_SAMPLE;
    EXPECT_EQ(board->bdispFunctions().value(76)(query, Line), QVariant("Points"));
    query.code = C::GET_SAMPLE_2;
    EXPECT_EQ(board->bdispFunctions().value(76)(query, Line), QVariant(""));
}

// --- Queries in every program type ---

QVariant answerOf(UI::RunningDisplayboard& board, uint page, uint code, uint boardType = 255, uint boardIndex = 0)
{
    // A bare command with just a code, a type and a set; queries need no athlete. The defaults are
    // the type 255 and board set 0, and the type tests pass a real type instead.
    DisplayboardCommand command;
    command.code = code;
    command.boardType = boardType;
    command.boardIndex = boardIndex;
    return board.bdispFunctions().value(page)(command, Line);
}

// One query and its answer in the three groups of programs. An invalid QVariant as the expected
// answer means that the page must not reply in that group.
struct QueryCase
{
    uint page;
    // The number of the query, written as a plain number in the table.
    uint code;
    // The answer by program: swimming, the dual-lane programs, the others.
    QVariant swimming;
    // Used for the parallel slalom and the dual timer.
    QVariant dualLane;
    // Used for all remaining program types, including the number one past the last that the loop
    // tries.
    QVariant other;
};

// Wraps program numbers in the form in which a page lists them. The order is kept as written, and
// the tables below aren't sorted: 5 stands before 4 or 3.
QVariant programList(std::initializer_list<int> types)
{
    QVariantList list;
    for (const int type : types)
        list.append(type);
    // Converts to a QVariant that holds the list, so an empty list would still be a valid answer.
    return list;
}

// Uses a plain race and board for each program type, without the fixture, race file or client,
// because queries send nothing to a board. Every row is asked on set 0, where it must match, and
// nearly all again on set 2, where they must go unanswered.
TEST(GraphicTimePageQueries, AnswerInEveryProgramType)
{
    // The samples are made with the same precision the races below are given; with another one the
    // number of decimals would differ.
    const QString sample13 = UI::FunctionDisplayboard::sampleText(13, Cen, false);
    const QString sample27 = UI::FunctionDisplayboard::sampleText(27, Cen, false);
    const QString sample14 = UI::FunctionDisplayboard::sampleText(14, Cen, false);
    // Program numbers for which pages 7, 4 and 77 offer themselves. Each page family has its own
    // list, so they can't be merged into one.
    const QVariant rankNumPrograms = programList({0, 1, 2, 5, 4, 8});
    const QVariant graphicTimePrograms = programList({0, 1, 2, 5, 3, 6, 8});
    const QVariant rankNamePrograms = programList({0, 1, 2, 5, 8});
    const QVariant timeTrackPrograms = programList({0, 1, 2, 5, 4, 3, 6, 8});
    // For answers that don't depend on the program type; it puts the same value in all three
    // groups.
    const auto same = [](uint page, uint code, const QVariant& answer) {
        return QueryCase{page, code, answer, answer, answer};
    };
    // Rows with differing answers show what the type changes: swimming says Lane and L for Num and
    // N, and the dual-lane programs name a track. Pages 228 and 229 reply in the dual-lane
    // programs only.
    const std::vector<QueryCase> cases{
        same(7, 32, "Pelora"),
        same(7, 33, "1"),
        {7, 34, "Rank Lane Time", "Rank Num Time", "Rank Num Time"},
        {7, 35, "R 123 L 45678", "R 123 N 45678", "R 123 N 45678"},
        same(7, 36, "Dynamic"),
        same(7, 38, sample13),
        same(7, 40, rankNumPrograms),
        same(4, 32, "Zintel"),
        same(4, 33, "1"),
        {4, 34, "Rank Lane Time", "Rank Num Time", "Rank Num Time"},
        same(4, 40, rankNumPrograms),
        same(14, 32, "Pelora"),
        same(14, 33, "2"),
        {14, 34, "Graphic Time", "Name TimeG   Track", "Graphic Time"},
        same(14, 35, sample27),
        same(14, 36, "Dynamic"),
        {14, 38, "(Graphic)", "(Graphic  Track)", "(Graphic)"},
        same(14, 40, graphicTimePrograms),
        same(8, 32, "Zintel"),
        same(8, 33, "2"),
        same(8, 40, graphicTimePrograms),
        same(13, 32, "Pelora"),
        same(13, 33, "2"),
        {13, 34, "Rank Lane Name TimeG", "Rank Num Name TimeG", "Rank Num Name TimeG"},
        {13, 35, "R 123 L 45678 " + sample13, "R 123 N 45678 " + sample13, "R 123 N 45678 " + sample13},
        same(13, 36, "Dynamic"),
        same(13, 38, "Name   (Graphic)"),
        same(13, 40, rankNamePrograms),
        same(223, 32, "Zintel"),
        {223, 34, "Rank Lane Name TimeG", "Rank Num Name TimeG", "Rank Num Name TimeG"},
        same(113, 32, "Pelora"),
        same(113, 33, "2"),
        {113, 34, "Rank Lane Name TimeG2", "Rank Num Name TimeG2", "Rank Num Name TimeG2"},
        {113, 35, "R 123 L 45678 " + sample13, "R 123 N 45678 " + sample13, "R 123 N 45678 " + sample13},
        same(113, 36, "Dynamic"),
        same(113, 38, "Name   (Graphic2)"),
        same(15, 32, "Pelora"),
        same(15, 33, "1"),
        same(15, 34, "Time Split Lap"),
        same(15, 35, "T " + UI::FunctionDisplayboard::sampleText(11, Cen, false)),
        same(15, 36, "Dynamic"),
        same(15, 38, "Split and Lap"),
        same(15, 40, programList({0, 1, 2, 8})),
        same(140, 32, "Zintel"),
        same(140, 34, "Time Split Lap"),
        same(28, 32, "Pelora"),
        same(28, 33, "1"),
        {28, 34, "Name Time", "Name TimeG   Track", "Name Time"},
        {28, 35, "Name", "Name  ", "Name"},
        same(28, 38, sample13),
        same(28, 40, programList({0, 1, 2, 5, 3, 4, 6, 8})),
        same(146, 32, "Zintel"),
        same(29, 34, "Name TimeG   Track"),
        same(29, 40, programList({3, 6})),
        same(16, 32, "Pelora"),
        same(16, 34, "Average Speed & Lap Speed"),
        same(16, 36, "Static"),
        same(16, 40, programList({0, 1, 2, 8})),
        same(141, 32, "Zintel"),
        same(20, 32, "Pelora"),
        same(20, 33, "1"),
        same(20, 34, "  &   & Gap"),
        same(20, 35, "T " + UI::FunctionDisplayboard::sampleText(11, Cen, false)),
        same(20, 38, " & &Gap"),
        same(20, 40, programList({3, 6})),
        same(145, 32, "Zintel"),
        same(44, 32, "Pelora"),
        same(44, 33, "1"),
        same(44, 34, "Time G"),
        {44, 35, sample13, "Time   Track", sample13},
        same(44, 36, "Dynamic"),
        same(44, 38, "Time G"),
        same(44, 40, timeTrackPrograms),
        same(114, 32, "Pelora"),
        same(114, 33, "1"),
        same(114, 34, "Time G2"),
        {114, 35, sample13, "Time   Track", sample13},
        same(114, 36, "Dynamic"),
        same(114, 38, "Time G2"),
        {228, 32, QVariant(), "Pelora", QVariant()},
        {228, 33, QVariant(), "1", QVariant()},
        {228, 34, QVariant(), "Time G", QVariant()},
        {228, 35, QVariant(), "Time   Track", QVariant()},
        {228, 36, QVariant(), "Dynamic", QVariant()},
        {229, 32, QVariant(), "Pelora", QVariant()},
        {229, 34, QVariant(), "Time G2", QVariant()},
        {229, 38, QVariant(), "Time G2", QVariant()},
        {229, 40, QVariant(), timeTrackPrograms, QVariant()},
        same(76, 32, "Pelora"),
        same(76, 33, "2"),
        {76, 34, "Rank Lane Name Gap Time", "Rank Num Name Gap Time", "Rank Num Name Gap Time"},
        same(76, 35, "R 123 Num/Gap" + sample13),
        same(76, 36, "Dynamic"),
        same(76, 38, "Name (Graphic)"),
        same(76, 40, rankNamePrograms),
        same(178, 32, "Zintel"),
        same(77, 32, "Pelora"),
        same(77, 33, "1"),
        {77, 34, "Rank Lane Gap Time", "Rank Num Gap Time", "Rank Num Gap Time"},
        {77, 35, "R 123 Lane/Gap", "R 123 Num/Gap", "R 123 Num/Gap"},
        same(77, 36, "Dynamic"),
        same(77, 38, sample13),
        same(77, 40, rankNumPrograms),
        same(30, 32, "Pelora"),
        same(30, 33, "2"),
        same(30, 34, "Num Name Time R&B"),
        same(30, 35, "Number Name    Number Name  "),
        same(30, 36, "Dynamic"),
        same(30, 38, sample14 + sample14),
        same(30, 40, programList({3, 6})),
        same(148, 32, "Zintel"),
        same(148, 34, "Num Name Time R&B"),
        same(148, 40, programList({3, 6})),
        same(31, 32, "Pelora"),
        same(31, 33, "2"),
        same(31, 34, "Lap  &  track"),
        same(31, 35, "Lap       Track & Lap       Track"),
        same(31, 36, "Dynamic"),
        same(31, 38, sample14 + sample14),
        same(31, 40, programList({3, 6})),
        same(149, 32, "Zintel"),
        same(149, 34, "Lap  &  track"),
    };
    // Runs one past the last named type on purpose: an unknown type has to get the answers of the
    // ordinary programs.
    for (int program = RaceParameters::SingleStartProgram; program <= RaceParameters::TrainingLightProgram + 1;
         ++program) {
        SCOPED_TRACE(testing::Message() << "program " << program);
        // Race and board are new for each type, so the type is set before the board exists and
        // nothing is left from the type before.
        UI::RunningRace running;
        running.setProgramType(program);
        running.setTimePrecision(Cen);
        UI::RunningDisplayboard board(&running);
        // Must name the same two programs that the pages treat as dual-lane, or the wrong column
        // of the table would be used.
        const bool dualLane =
            program == RaceParameters::ParallelSlalomProgram || program == RaceParameters::DualTimerProgram;
        for (const QueryCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "page " << c.page << " code " << c.code);
            // Swimming is asked for first, then the dual-lane programs; everything else falls to
            // the last column.
            const QVariant& expected = program == RaceParameters::SwimmingProgram ? c.swimming
                                       : dualLane                                 ? c.dualLane
                                                                                  : c.other;
            expectAnswer(answerOf(board, c.page, c.code), expected);
            // Another board set gets nothing; the gap page of the two tracks
            // guards no board set.
            if (c.page != 20 && c.page != 145) {
                // Set 2 is beyond the sets these pages serve. A reply there would make the page
                // appear on boards it never draws on.
                EXPECT_FALSE(answerOf(board, c.page, c.code, 255, 2).isValid());
            }
        }
        // "Graphic Time" names itself Pelora whatever type it is given; only
        // its variant says Zintel.
        expectAnswer(answerOf(board, 14, 32, Zintel), "Pelora");
        // Page 7 reads the type it is given, in contrast to page 14 in the line before.
        expectAnswer(answerOf(board, 7, 32, Zintel), "Zintel");
        // The page says Zintel for type 15 too. The name "Quarn LED" comes from the variants of
        // that type, which the test of the variants checks.
        expectAnswer(answerOf(board, 13, 32, 15), "Zintel");
        // The name-above-time pages and the gap page of the two tracks name
        // themselves Pelora whatever type they are given.
        for (const uint page : {20u, 28u, 29u})
            expectAnswer(answerOf(board, page, 32, Zintel), "Pelora");
        // The three-row page follows its type as page 7 does.
        expectAnswer(answerOf(board, 15, 32, Zintel), "Zintel");
        // The number-name page of the two tracks says Zintel for its type;
        // the lap page only through its variant.
        expectAnswer(answerOf(board, 30, 32, Zintel), "Zintel");
        expectAnswer(answerOf(board, 31, 32, Zintel), "Pelora");
        // Codes that none of these four pages replies to, in any program type.
        for (const uint page : {7u, 14u, 13u, 44u})
            for (const uint code : {39u, 41u, 47u, 49u})
                EXPECT_FALSE(answerOf(board, page, code).isValid()) << page << " " << code;
    }
}

// The dual timer of four tracks offers no page of two tracks side by side,
// nor their gap; its other configurations and the parallel slalom do.
TEST_F(GraphicTimePagesTest, TwoTrackPagesAreNotOfferedWithFourTracks)
{
    // The three configurations of the dual timer, and a parallel slalom, which has no such setting
    // and therefore holds none.
    const std::vector<std::pair<const char*, boost::optional<DTEnum::Configuration>>> races{
        {"DT_CY", DTEnum::CONFIGURATIONE_CICLISMO},
        {"DT_CY", DTEnum::CONFIGURATIONE_RALLY},
        {"DT_CY", DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD},
        {"PS_AS", boost::none},
    };
    for (const auto& [configuration, dualTimer] : races) {
        // Prints the configuration's number, or -1 for the race without one, to tell the rows with
        // the same race file apart.
        SCOPED_TRACE(testing::Message() << configuration << " " << (dualTimer ? int(*dualTimer) : -1));
        openFixture(configuration, Cen, NoEvents, {});
        // The configuration is set on the open program, so the pages have to look at it when they
        // are asked.
        if (dualTimer) {
            auto* program = UI::programOf<UI::PrgDualTimer>(*race);
            ASSERT_NE(program, nullptr);
            program->setConfiguration(*dualTimer);
        }
        const bool hidden = dualTimer && *dualTimer == DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD;
        // A hidden page still replies, with an empty list of programs. An invalid QVariant here
        // would mean that the query wasn't served at all.
        const QVariant offered = hidden ? QVariant(QVariantList()) : programList({3, 6});
        // Pages 148 and 149 are the variants of 30 and 31 and have to disappear together with
        // them.
        for (const uint page : {20u, 27u, 30u, 31u, 148u, 149u})
            expectAnswer(answerOf(*board, page, C::GET_PROGRAMS), offered);
    }
}

// The names of the two tracks' athletes, each in its half and written once;
// the dual timer's rally writes them again for every command, and a clear
// forgets only its own board set's name.
TEST_F(GraphicTimePagesTest, TwoTrackNamesStandInTheirHalvesAndTheRallyRedrawsThem)
{
    // The same steps in both configurations; the flag is also the expected result wherever a name
    // is drawn a second time.
    for (const bool rally : {false, true}) {
        SCOPED_TRACE(rally);
        openFixture("DT_CY", Cen, DualTracks, {});
        // The race files have no athletes, so two rows are inserted for the bibs of DualTracks.
        // The surnames are stored in mixed case and looked for in capitals, as the board shows
        // them.
        for (const auto& [bib, surname] : {std::pair<int, const char*>{11, "Rossi"}, {12, "Bianchi"}})
            exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                                "VALUES (?, ?, ?, ?, 'Ada', 'ITA')"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, QString(surname)});
        // The model is created after the rows are inserted, so that it can find them.
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        // Tells the listeners of the race that its models were replaced.
        emit race->modelsReset();
        auto* program = UI::programOf<UI::PrgDualTimer>(*race);
        ASSERT_NE(program, nullptr);
        program->setConfiguration(rally ? DTEnum::CONFIGURATIONE_RALLY : DTEnum::CONFIGURATIONE_CICLISMO);
        DisplayboardCommand command;
        // The one command that is sent three times below; between the calls only the page's memory
        // of the names it drew can change the frames.
        onTracks(C::SHOW_ATHLETE, 0)(command);
        board->bdispFunctions().value(30)(command, Line);
        // Searched as readable text rather than compared frame by frame, since the test is about
        // whether a name is sent and not about its layout.
        const std::string first = readable(framesUpToMark());
        EXPECT_NE(first.find("ROSSI"), std::string::npos) << first;
        EXPECT_NE(first.find("BIANCHI"), std::string::npos) << first;
        // Red's name beside its number in the right half, blue's in the left.
        Expected names(*this);
        // Red's number at 90 and the blank of its name field at 130 must open the sequence. rfind
        // with position 0 tests for a beginning: it gives 0 only if the text starts with these
        // frames.
        names.text(Pelora, RedX, Y, 128, 2, trackNumber(11)).blank(Pelora, RedX + 40, Y, 50, 12, 128);
        EXPECT_EQ(first.rfind(readable(names.frames()), 0), 0u) << first;
        // A repeated command: outside the rally neither name may be sent again, in the rally both
        // must be.
        board->bdispFunctions().value(30)(command, Line);
        const std::string again = readable(framesUpToMark());
        EXPECT_EQ(again.find("ROSSI") != std::string::npos, rally) << again;
        EXPECT_EQ(again.find("BIANCHI") != std::string::npos, rally) << again;
        // A clear of board set 1 while red runs forgets blue's name only.
        DisplayboardCommand clear;
        // Red has status 1 and still runs, blue has 2. The clear of set 1 blanks blue's half, so
        // the name that stood there has to be forgotten.
        onTracks(C::CLEAR, 1, 2, statuses(1, 2))(clear);
        board->bdispFunctions().value(30)(clear, Line);
        framesUpToMark();
        board->bdispFunctions().value(30)(command, Line);
        const std::string afterClear = readable(framesUpToMark());
        // Red's name was neither cleared nor changed, so it comes back in the rally only.
        EXPECT_EQ(afterClear.find("ROSSI") != std::string::npos, rally) << afterClear;
        // Blue's name must be drawn in both configurations. If the clear had not forgotten it, its
        // half would stay without a name.
        EXPECT_NE(afterClear.find("BIANCHI"), std::string::npos) << afterClear;
    }
}

// --- The pixel-board variants ---

struct VariantRun
{
    // First number of a block of variants that wrap consecutive pages; a block with a single
    // variant has equal first and last numbers.
    uint firstId;
    uint lastId;
    // The type all variants of the block stand for, 13 or 15, whatever type the command brings.
    uint boardType;
    // The page wrapped by the first variant; the others follow in step. In the block 160 to 176
    // with first page 52, variant 162 wraps page 54.
    uint firstPage;
};

// A block may only cover numbers where variant and page advance together; any jump on either side
// needs a new block. So 178 and 179 share one for pages 76 and 77, and 180 starts another at 79.
const std::vector<VariantRun>& variantRuns()
{
    static const std::vector<VariantRun> runs{
        {4, 4, 13, 7},       {8, 8, 13, 14},       {144, 144, 13, 19},   {160, 176, 13, 52},  {177, 177, 13, 72},
        {178, 179, 13, 76},  {180, 181, 13, 79},   {182, 191, 13, 91},   {192, 192, 13, 102}, {193, 196, 13, 104},
        {197, 202, 13, 109}, {203, 204, 13, 118},  {205, 214, 13, 125},  {215, 215, 13, 220}, {216, 217, 13, 225},
        {218, 219, 13, 228}, {223, 223, 13, 13},   {245, 245, 15, 3},    {246, 247, 15, 5},   {248, 251, 15, 9},
        {268, 268, 15, 51},  {269, 271, 15, 69},   {272, 274, 15, 73},   {275, 275, 15, 78},  {276, 276, 15, 81},
        {277, 277, 15, 101}, {278, 278, 15, 103},  {279, 281, 15, 115},  {282, 282, 15, 124}, {283, 285, 15, 137},
        {286, 286, 15, 221}, {287, 287, 15, 224},  {288, 298, 15, 231},  {303, 303, 15, 302}, {305, 305, 13, 304},
        {307, 307, 15, 306}, {310, 310, 13, 309},  {312, 312, 13, 311},  {314, 314, 13, 313}, {316, 316, 13, 315},
        {318, 318, 13, 317}, {320, 320, 13, 319},  {322, 322, 13, 321},
    };
    return runs;
}

// One variant after the blocks have been spread out: its own number, the type it stands for and
// the page it wraps.
struct Variant
{
    uint id;
    uint boardType;
    uint page;
};

// Spreads the blocks into single variants. For instance the block 218 to 219 with first page 228
// gives 218 for 228 and 219 for 229. The last number is included.
std::vector<Variant> variants()
{
    std::vector<Variant> all;
    for (const VariantRun& run : variantRuns())
        for (uint id = run.firstId; id <= run.lastId; ++id)
            all.push_back({id, run.boardType, run.firstPage + (id - run.firstId)});
    return all;
}

// Compares each variant with its page on the same board: first the name, then the other queries on
// two board sets, then the frames of a shown time and of a clear. The page's own output is the
// reference, so this test doesn't say whether the page is right.
TEST_F(GraphicTimePagesTest, EveryVariantIsItsPageUnderItsBoardsName)
{
    const std::vector<Variant> all = variants();
    // Guards the table itself: a wrong block limit changes the count and stops the test before the
    // comparisons.
    ASSERT_EQ(std::count_if(all.begin(), all.end(), [](const Variant& v) { return v.boardType == 13; }), 72);
    ASSERT_EQ(std::count_if(all.begin(), all.end(), [](const Variant& v) { return v.boardType == 15; }), 40);
    openFixture("SI_AS", Cen, SingleStart, {});
    // The edit runs before the code is set, so the code given to call() wins over one in the edit.
    // Type and board set are set earlier and could be changed by an edit.
    const auto call = [&](uint page, uint code, uint boardType, uint boardIndex, const CommandEdit& edit = {}) {
        DisplayboardCommand command;
        command.boardType = boardType;
        command.boardIndex = boardIndex;
        if (edit)
            edit(command);
        command.code = code;
        return board->bdispFunctions().value(page)(command, Line);
    };
    for (const Variant& v : all) {
        SCOPED_TRACE(testing::Message() << "variant " << v.id << " of page " << v.page);
        // The type 255 names no board here, so the name has to come from the variant.
        expectAnswer(call(v.id, C::GET_BOARD_TYPE, 255, 0), v.boardType == 13 ? "Zintel" : "Quarn LED");
        // Set 1's type query reaches the page, as every other query does,
        // with the variant's type whatever the producer gave.
        expectAnswer(call(v.id, C::GET_BOARD_TYPE, 255, 1), call(v.page, C::GET_BOARD_TYPE, v.boardType, 1));
        // The variant is asked with 255, the page directly with the variant's type. Equal answers
        // show that the variant hands its own type on.
        for (const uint code : {33u, 34u, 35u, 36u, 38u, 40u, 48u})
            for (const uint boardIndex : {0u, 1u})
                expectAnswer(call(v.id, code, 255, boardIndex), call(v.page, code, v.boardType, boardIndex));
        // What it draws of a finished athlete, and of a clear.
        for (const uint code : {uint(C::SHOW_TIME), uint(C::CLEAR)}) {
            // The page draws first with the right type, and its frames are taken out of the stream
            // before the variant is called.
            call(v.page, code, v.boardType, 0, athlete(code, 7u));
            const QByteArray pageFrames = framesUpToMark();
            // The variant gets type 1, the type of another board, on purpose. If it passed this
            // on, the positions would stay unconverted and the frames would differ from the
            // page's.
            call(v.id, code, 1, 0, athlete(code, 7u));
            EXPECT_EQ(readable(framesUpToMark()), readable(pageFrames)) << code;
        }
    }
}

// The Zintel wrappers of the graphic family's dual-lane pages: each answers
// and draws, in a dual timer race, as its page does on a Zintel board.
TEST_F(GraphicTimePagesTest, DualLaneZintelWrappersAreTheirPages)
{
    // A dual timer with colours, because these pages have little or nothing to draw in a race of
    // single starts, and the lap page would show blanks instead of its colours.
    openFixture("DT_CY", Cen, DualTracks, coloured);
    const std::vector<std::pair<uint, uint>> wrappers{{145, 20}, {146, 28}, {147, 29}, {148, 30}, {149, 31}};
    // Here the type is set after the edit, so the one given to call() stands whatever the edit
    // did.
    const auto call = [&](uint page, uint boardType, const CommandEdit& edit) {
        DisplayboardCommand command;
        edit(command);
        command.boardType = boardType;
        return board->bdispFunctions().value(page)(command, Line);
    };
    for (const auto& [id, page] : wrappers) {
        SCOPED_TRACE(testing::Message() << "variant " << id << " of page " << page);
        expectAnswer(call(id, 255, onTracks(C::GET_BOARD_TYPE, 0)), "Zintel");
        // The page is asked as if on a Zintel board; the wrapper has to get there by itself from
        // 255.
        for (const uint code : {33u, 34u, 35u, 36u, 38u, 40u})
            expectAnswer(call(id, 255, onTracks(code, 0)), call(page, Zintel, onTracks(code, 0)));
        // An athlete, a time and a clear cover heads, results and blanks of each page.
        for (const uint code : {uint(C::SHOW_ATHLETE), uint(C::SHOW_TIME), uint(C::CLEAR)}) {
            // Both sets are tried, since some of these pages serve one set only. For a set that
            // isn't served both sides must be empty, which the comparison covers too.
            for (const uint boardIndex : {0u, 1u}) {
                // Page before wrapper, with the frames read in between, as in the test of all
                // variants.
                call(page, Zintel, onTracks(code, boardIndex));
                const QByteArray pageFrames = framesUpToMark();
                call(id, 1, onTracks(code, boardIndex));
                EXPECT_EQ(readable(framesUpToMark()), readable(pageFrames)) << code << " " << boardIndex;
            }
        }
    }
}

} // namespace graphictimepages_test
} // namespace Kx::Qiv3::Test
