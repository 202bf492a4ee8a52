// The two tracks of the dual-lane programs on the boards: the result lines
// that compare them (gap, winner, loser, the two times side by side, the
// outside vendors' lines), the swimming consoles' ranking rows, and the
// two-track text and graphic pages, as a client on 127.0.0.1 reads them from
// races of real race files.
#include "graphicframes.h"
#include "panneropagesfixture.h"

#include "biz/rankingsbiz.h"
#include "core/dtenum.h"
#include "core/entities/ranking.h"
#include "core/psenum.h"
#include "core/raceparameters.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/pageprotocol.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace twotrackpages_test {

using namespace panneropages;
using UI::BoardFrames;
using UI::RaceParameters;
using C = DisplayboardCommand;
using RaceSetUp = std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)>;

// One precision serves the opened races, the expected time fields and the console formatter alike.
// If they differed, the expected bytes would carry other digits than the board sends.
constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint Red = EventFlags::QPISTA_R;
constexpr uint Blue = EventFlags::QPISTA_B;
// Put in a track's bib, this value says that the track has no athlete. It is not the same as an
// unset bib, which the single-track commands below use.
constexpr uint NoAthlete = C::NO_TRACK_ATHLETE;
constexpr uint Gap = Qiv3Enum::QFMT_GAP;
constexpr int Y = int(Line) * 24;
constexpr uint Pelora = 1;
// Times are tick differences: a start at T - 100 s and a stop at T - 70 s give exactly this value,
// so expected results need no rounding.
constexpr qint64 Thirty = 30 * TicksPerSecond;
constexpr qint64 ThirtyOne = 31 * TicksPerSecond;
constexpr qint64 OneSecond = TicksPerSecond;

// Red 11 and blue 12 finish together in 30 s.
const std::vector<FixtureEvent> EqualTracks{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Blue},
    {11, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, Blue},
};
// Blue 12 finishes in 30 s, red 11 in 31 s.
const std::vector<FixtureEvent> BlueFaster{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Blue},
    {11, 1, Qiv3Enum::QSTOP, T - 69 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, Blue},
};
// Red 11 finished in 30 s; blue 12 is still on course.
const std::vector<FixtureEvent> RedFinished{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Blue},
    {11, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, Red},
};
// A named empty list is needed because the case structs hold their events by reference. A braced
// temporary would be gone once the case had been copied into its vector.
const std::vector<FixtureEvent> NoEvents{};
// Red 11 and blue 12 pass lap 1 at 10 s and 11 s, lap 5 at 22 s and 20 s,
// and finish in 30 s and 31 s.
const std::vector<FixtureEvent> LapsAndFinishes{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, Blue},
    {11, 1, 1, T - 90 * TicksPerSecond, Red},
    {12, 1, 1, T - 89 * TicksPerSecond, Blue},
    {12, 1, 5, T - 80 * TicksPerSecond, Blue},
    {11, 1, 5, T - 78 * TicksPerSecond, Red},
    {11, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, Red},
    {12, 1, Qiv3Enum::QSTOP, T - 69 * TicksPerSecond, Blue},
};

// A command of a board set about both tracks: red 11 and blue 12 unless
// given, each with its status.
CommandEdit tracks(uint code, uint boardIndex, boost::optional<uint> status1, boost::optional<uint> status2,
                   boost::optional<uint> bib1 = 11u, boost::optional<uint> bib2 = 12u)
{
    // The captures are copies because the edit is stored in a case table and run long after the
    // arguments of this call are gone.
    return [=](DisplayboardCommand& c) {
        c.code = code;
        c.boardIndex = boardIndex;
        c.status1 = status1;
        c.status2 = status2;
        c.bibNumber1 = bib1;
        c.bibNumber2 = bib2;
        // The command's own bib follows its board set: set 1 speaks for track 2 and any other
        // index for track 1. With the defaults, board set 1 gives bib 12.
        c.bibNumber = boardIndex == 1 ? bib2 : bib1;
        c.run = 1;
        // The finish is the default channel. A case about a lap overrides it through a second
        // edit.
        c.logicalChannel = Stop;
        c.boardType = C::BOARD_TYPE_NOT_SET;
    };
}

// Joins two edits into one. The order matters: the later edit wins where both set the same field,
// so a lap channel given in the second replaces the finish channel set by tracks().
CommandEdit also(const CommandEdit& first, const CommandEdit& then)
{
    return [=](DisplayboardCommand& c) {
        first(c);
        then(c);
    };
}

// Puts track 1 on the left of the result fields, where the dual timer otherwise has blue. The race
// must run a dual program, as the program pointer is used without a check.
RaceSetUp leftTrackRed()
{
    return [](UI::RunningRace& race, UI::RunningDisplayboard&) {
        UI::programOf<UI::PrgBaseDual>(race)->setLeftTrackSideDisplayboard(Red);
    };
}

// Two settings decide how a slalom shows a tie. The rally configuration gives SAMETIME on the
// winner line, while pages 104 and 106 give it in a snowboard race whose start mode is
// START_NON_PRESENTE.
RaceSetUp slalom(PSEnum::Configuration configuration, PSEnum::StartMode mode = PSEnum::START_SDOPPIATO)
{
    return [=](UI::RunningRace& race, UI::RunningDisplayboard&) {
        auto* program = UI::programOf<UI::PrgParallelSlalom>(race);
        // ASSERT_NE leaves only this lambda, not the test. A race of another program is reported
        // here, and the case then goes on without the two settings.
        ASSERT_NE(program, nullptr);
        program->setConfiguration(configuration);
        program->setStartMode(mode);
    };
}

RaceSetUp both(const RaceSetUp& first, const RaceSetUp& then)
{
    return [=](UI::RunningRace& race, UI::RunningDisplayboard& board) {
        first(race, board);
        then(race, board);
    };
}

// The frames a case expects, in order: texts and blanks built from the frame
// rules, time fields as the field writers lay them out.
class Expected
{
public:
    using Writer = std::function<QByteArray(const std::function<void(UI::RunningDisplayboard&)>&)>;
    // The writer runs a function on the board and returns the bytes it caused. Expected frames
    // made this way really travel over the board's stream, so a case must build them before it
    // makes the call under test.
    explicit Expected(Writer writer) : m_writer(std::move(writer)) {}

    // Needs no board: the frame is put together from line, column and text. Like the other
    // builders it returns the object itself, so a chain reads in the order in which the frames
    // must arrive.
    Expected& text(uint column, const QByteArray& latin1)
    {
        m_frames += textFrame(Line, column, latin1);
        return *this;
    }
    // Blanks are ordinary text frames of spaces, so their count is part of the check: 9 covers one
    // track's half, 18 the whole line and 36 the wide line of page 238.
    Expected& blanks(uint column, int count) { return text(column, QByteArray(count, ' ')); }
    // Lets the board's own field writer produce the bytes. The cases therefore check which time,
    // column, prefix and mode a page chooses, and leave the layout of the digits to the writer.
    Expected& field(uint column, qint64 ticks, char prefix, boost::optional<bool> onlySeconds = boost::none,
                    boost::optional<uint> mode = boost::none)
    {
        return written([=](UI::RunningDisplayboard& b) {
            b.writeTextField(int(Line * 256 + column), ticks, 0x900u, Cen, prefix, onlySeconds, mode);
        });
    }
    // Builds a graphic text frame from the frame rules, without sending anything through the
    // board.
    Expected& draw(int x, int y, uint operation, uint font, const QByteArray& latin1)
    {
        QByteArray frame = BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(latin1), false);
        // The frame is closed before it is appended, while it still stands alone. Closing the
        // joined bytes would treat all the earlier frames as part of this one.
        BoardFrames::closeFrame(frame);
        m_frames += frame;
        return *this;
    }
    // Width and height are sizes, not end points: x 90 with width 90 covers the right half of a
    // band 180 wide.
    Expected& blank(int x, int y, int width, int height, uint operation)
    {
        QByteArray frame = BoardFrames::clearRectangle(x, y, width, height, operation);
        BoardFrames::closeFrame(frame);
        m_frames += frame;
        return *this;
    }
    // The graphic counterpart of field(), also written by the board itself. A sign of zero stands
    // for a plain time; the gaps pass a plus.
    Expected& time(int x, int y, uint operation, uint font, int width, qint64 ticks, char sign = '\0')
    {
        return written([=](UI::RunningDisplayboard& b) {
            b.writeField(Pelora, x, y, operation, Cen, font, width, ticks, sign, boost::none);
        });
    }
    // The write is run at once, not kept for later, so its bytes land at this place in the chain,
    // between the frames built before and after it.
    Expected& written(const std::function<void(UI::RunningDisplayboard&)>& write)
    {
        m_frames += m_writer(write);
        return *this;
    }
    QByteArray frames() const { return m_frames; }

private:
    // Holds a lambda that captured the test fixture, so an Expected must not outlive the test that
    // made it.
    Writer m_writer;
    QByteArray m_frames;
};

// One call of a page with one command, and all that it should leave behind: the bytes, the board
// resets and the channel armed for the line. The defaults stand for a call that resets nothing,
// arms nothing and finds no timer running.
struct PageCase
{
    const char* name;
    // Key of the page in the board's function map.
    uint page;
    const char* configuration;
    // Kept by reference, so it must name a list that lives as long as the test program, as the
    // constants above do.
    const std::vector<FixtureEvent>& events;
    CommandEdit command;
    // Left empty when the page should send nothing. The comparison is still made then, against an
    // empty byte array, so a stray frame fails the case.
    std::function<void(Expected&)> frames;
    // The reset entries the call should add, in order. {1, 0} is therefore different from {0, 1}.
    QVector<int> resets = {};
    // The channel whose event refreshes the line after the call. The default, none, demands that
    // the page armed nothing.
    boost::optional<int> armedChannel = boost::none;
    // Timers the page is told are running. Page 22 is tried with 0 and 1, the holds of the two
    // board sets, and page 104 with 10 and 11, the timers of the tracks.
    std::set<uint> runningTimers = {};
    RaceSetUp setUp = {};
};

// A call of the board's own writers in a race of its own.
struct LineCase
{
    // Shown with each failure, because many cases share the same checking code.
    const char* name;
    const char* configuration;
    const std::vector<FixtureEvent>& events;
    // Calls a line writer directly, without going through a page, so a failure here lies below the
    // pages that use it.
    std::function<void(UI::RunningDisplayboard&)> call;
    std::function<void(Expected&)> frames;
    RaceSetUp setUp = {};
};

// Opens a race, collects the bytes that should come from the same board, then makes the call and
// compares. Both sets of bytes are read from one stream, so each step has to drain its own output
// before the next begins.
class TwoTrackPagesTest : public PanneroPagesTest
{
protected:
    // The race of a configuration; a dual timer's tracks are red and blue,
    // as its configurations colour them.
    void openRace(const char* configuration, const std::vector<FixtureEvent>& events, const RaceSetUp& setUp)
    {
        openFixture(configuration, Cen, events, setUp);
        // The cast gives null for other programs, so a slalom, a stopwatch or a swimming race
        // keeps its own colours. The colours matter for the letters R and B and for the side each
        // track takes.
        if (auto* dualTimer = UI::programOf<UI::PrgDualTimer>(*race))
            dualTimer->setTrackColor(
                {{QStringLiteral("0"), int(DTEnum::RED)}, {QStringLiteral("1"), int(DTEnum::BLUE)}});
    }

    // Must be used after openRace, since the writer sends to the board that is current when it is
    // called.
    Expected expected()
    {
        return Expected([this](const std::function<void(UI::RunningDisplayboard&)>& write) {
            write(*board);
            // Reading up to the mark takes the expected bytes off the stream. Left there, they
            // would be counted again as output of the call under test.
            return framesUpToMark();
        });
    }

    // The order is fixed: open the race, set the timers, build the expected frames, then call the
    // page. Each case has a race of its own, so neither armed lines nor results pass from one case
    // to the next.
    void expectPageCase(const PageCase& c)
    {
        SCOPED_TRACE(c.name);
        openRace(c.configuration, c.events, c.setUp);
        // Set anew for each case, which also clears the timers of the case before. It has to
        // happen before the page runs, because the page chooses between held and plain results by
        // them.
        runningTimers = c.runningTimers;
        Expected frames = expected();
        // An empty function must not be called, as std::function would throw.
        if (c.frames)
            c.frames(frames);
        DisplayboardCommand command;
        c.command(command);
        // Opening the race and writing the expected frames may add resets too. Only the entries
        // after this count belong to the page.
        const int resetsBefore = board->boardResets().size();
        const QVariant answer = board->bdispFunctions().value(c.page)(command, Line);
        // A valid answer is given to questions such as GET_NAME. A command that draws must return
        // an invalid one, even when the page had nothing to draw.
        EXPECT_FALSE(answer.isValid());
        EXPECT_EQ(readable(framesUpToMark()), readable(frames.frames()));
        EXPECT_EQ(board->boardResets().mid(resetsBefore), c.resets);
        // Compares optionals, so a line armed on the wrong channel and a line armed when it should
        // not be both fail.
        EXPECT_EQ(channelHoldingLine(), c.armedChannel);
    }

    // The shorter form for direct calls: it compares the bytes alone, without timers, resets or
    // armed channels.
    void expectLineCase(const LineCase& c)
    {
        SCOPED_TRACE(c.name);
        openRace(c.configuration, c.events, c.setUp);
        Expected frames = expected();
        if (c.frames)
            c.frames(frames);
        c.call(*board);
        EXPECT_EQ(readable(framesUpToMark()), readable(frames.frames()));
    }

    // The raw bytes the board sent for the call, up to the mark.
    QByteArray sentBy(const std::function<void(UI::RunningDisplayboard&)>& call)
    {
        // Bytes still waiting from earlier calls would be returned together with those of this
        // one. Callers therefore drain the stream after any preparation that writes to the board.
        call(*board);
        return framesUpToMark();
    }
};

// Starts from a default command, so fields the edit does not touch keep their initial values.
DisplayboardCommand commandOf(const CommandEdit& edit)
{
    DisplayboardCommand command;
    edit(command);
    return command;
}

// --- The result lines of the lower layer ---

std::vector<LineCase> gapLineCases()
{
    using B = UI::RunningDisplayboard;
    // Wraps a command edit as a call of the gap line. The command is built when the case runs, not
    // when the table is made.
    const auto gapLine = [](CommandEdit edit) {
        return [=](B& b) { b.showDualGapLine(commandOf(edit), Line); };
    };
    // Status 2 on both tracks means both have finished; status 1 stands for a track still running.
    const auto stopped = [](uint code) { return tracks(code, 0, 2u, 2u); };
    // In DualTracks red takes 30 s and blue 31 s, so the gap is 1 s with blue's letter; in
    // BlueFaster it is 1 s with red's. The gap overwrites its field directly, while winner and
    // loser blank nine characters first. In run 0 the codes move up by one: SHOW_TIME gives the
    // winner and SHOW_TIME_2 the loser.
    return {
        {"gap of two finished tracks carries the slower track's letter", "DT_CY", DualTracks,
         gapLine(stopped(C::SHOW_TIME)), [](Expected& e) { e.field(0, OneSecond, 'B', false, Gap); }},
        {"the half gap is the gap", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME_HALF)),
         [](Expected& e) { e.field(0, OneSecond, 'B', false, Gap); }},
        {"blue faster: the red letter", "DT_CY", BlueFaster, gapLine(stopped(C::SHOW_TIME)),
         [](Expected& e) { e.field(0, OneSecond, 'R', false, Gap); }},
        {"a lap compares tracks that still run", "DT_CY", DualTracks,
         gapLine(also(tracks(C::SHOW_TIME, 0, 1u, 1u), [](C& c) { c.logicalChannel = 1; })), {}},
        {"a finish waits for both tracks", "DT_CY", RedFinished, gapLine(tracks(C::SHOW_TIME, 0, 2u, 1u)), {}},
        {"a track without an athlete: the other's time and letter", "DT_CY", RedFinished,
         gapLine(tracks(C::SHOW_TIME, 0, 2u, 0u, 11u, NoAthlete)), [](Expected& e) { e.field(0, Thirty, 'R'); }},
        {"winner: the earlier time over blanks", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME_2)),
         [](Expected& e) { e.blanks(0, 9).field(0, Thirty, 'R'); }},
        {"loser: the later time", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME_3)),
         [](Expected& e) { e.blanks(0, 9).field(0, ThirtyOne, 'B'); }},
        {"equal times: track 1 wins and loses", "DT_CY", EqualTracks, gapLine(stopped(C::SHOW_TIME_3)),
         [](Expected& e) { e.blanks(0, 9).field(0, Thirty, 'R'); }},
        {"run 0 shows the winner for the gap", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME)),
         [](Expected& e) { e.blanks(0, 9).field(0, Thirty, 'R'); },
         [](UI::RunningRace& race, B&) { race.setCurrentRun(0); }},
        {"run 0 shows the loser for the winner", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME_2)),
         [](Expected& e) { e.blanks(0, 9).field(0, ThirtyOne, 'B'); },
         [](UI::RunningRace& race, B&) { race.setCurrentRun(0); }},
        {"a phase bracket's base run shows the winner", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_TIME)),
         [](Expected& e) { e.blanks(0, 9).field(0, Thirty, 'R'); }, duel({true, true, true})},
        {"other codes write nothing", "DT_CY", DualTracks, gapLine(stopped(C::SHOW_ATHLETE)), {}},
    };
}

TEST_F(TwoTrackPagesTest, TheGapLineComparesTheTracksOrShowsWinnerAndLoser)
{
    // The comparisons do not stop the loop, so one run reports each case that fails.
    for (const LineCase& c : gapLineCases())
        expectLineCase(c);
}

std::vector<LineCase> winnerLineCases()
{
    using B = UI::RunningDisplayboard;
    // The two times are handed in directly, first for track 1 and second for track 2. An unset one
    // means that the track has no time yet.
    const auto winnerLine = [](CommandEdit edit, boost::optional<qint64> first, boost::optional<qint64> second) {
        return [=](B& b) { b.showDualWinnerLine(commandOf(edit), Line, first, second); };
    };
    // The usual command of these cases: the finish, with both tracks stopped.
    const CommandEdit result = tracks(C::SHOW_TIME, 0, 2u, 2u);
    // With 30 s against 31 s, track 1 wins: its half at column 9 gets the winner's word, and
    // column 0 gets 31 - 30 = 1 s with a plus. The word is padded to nine characters, so it covers
    // its half exactly. SAMETIME needs the whole line, hence 18 blanks before it.
    return {
        // The blue track is on the left: track 1's field is on the right.
        {"track 1 faster: the winner and the other's gap", "DT_CY", DualTracks,
         winnerLine(result, Thirty, ThirtyOne),
         [](Expected& e) { e.blanks(9, 9).text(9, " Winner  ").field(0, OneSecond, '+', false); }},
        {"track 2 faster: track 1 shows the gap", "DT_CY", BlueFaster, winnerLine(result, ThirtyOne, Thirty),
         [](Expected& e) { e.blanks(0, 9).text(0, " Winner  ").field(9, OneSecond, '+', false); }},
        {"the red track on the left", "DT_CY", BlueFaster, winnerLine(result, ThirtyOne, Thirty),
         [](Expected& e) { e.blanks(9, 9).text(9, " Winner  ").field(0, OneSecond, '+', false); }, leftTrackRed()},
        {"equal times in the dual timer: both times", "DT_CY", EqualTracks, winnerLine(result, Thirty, Thirty),
         [](Expected& e) { e.field(9, Thirty, '\0').field(0, Thirty, '\0'); }},
        {"equal times in a rally: SAMETIME", "PS_SN", EqualTracks, winnerLine(result, Thirty, Thirty),
         [](Expected& e) { e.blanks(0, 18).text(4, "SAMETIME"); }, slalom(PSEnum::CONFIGURAZIONE_RALLY)},
        {"equal times in another slalom: both times", "PS_SN", EqualTracks, winnerLine(result, Thirty, Thirty),
         [](Expected& e) { e.field(9, Thirty, '\0').field(0, Thirty, '\0'); },
         slalom(PSEnum::CONFIGURAZIONE_SNOWBOARD)},
        {"a missing time leaves the line", "DT_CY", RedFinished, winnerLine(result, Thirty, boost::none), {}},
        {"the loser's code shows each track's own time", "DT_CY", DualTracks,
         winnerLine(tracks(C::SHOW_TIME_3, 0, 2u, 2u), Thirty, ThirtyOne),
         [](Expected& e) {
             // This code shows no comparison. The expected bytes come from the single athlete's
             // writer, called once for each track after the whole line is blanked: red in column
             // 9, then blue in column 0.
             e.blanks(0, 18).written([](B& b) {
                 DisplayboardCommand red = commandOf(tracks(C::SHOW_TIME_3, 0, 2u, 2u));
                 b.showAthleteTime(red, nullptr, 0, Line, 9, boost::none, nullptr, nullptr, nullptr, nullptr);
                 // The blue command is a copy in which only the bib changes, so the writer finds
                 // the other athlete's time by the bib and not by the board set.
                 DisplayboardCommand blue = red;
                 blue.bibNumber = 12u;
                 b.showAthleteTime(blue, nullptr, 0, Line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
             });
         }},
        {"the result line: SAMETIME in every configuration", "DT_CY", EqualTracks,
         [](B& b) { b.showTwoTrackResult(commandOf(tracks(C::SHOW_TIME_3, 0, 2u, 2u)), Line); },
         [](Expected& e) { e.blanks(0, 18).text(4, "SAMETIME"); }},
        {"the result line: the winner and the gap", "PS_SN", BlueFaster,
         [](B& b) { b.showTwoTrackResult(commandOf(tracks(C::SHOW_ATHLETE, 1, 2u, 2u)), Line); },
         [](Expected& e) { e.blanks(0, 9).text(0, " Winner  ").field(9, OneSecond, '+', false); }},
    };
}

TEST_F(TwoTrackPagesTest, TheWinnerLineShowsTheWinnerTheGapOrTheTie)
{
    // A tie in the dual timer and one in a rally differ only by program and configuration, so each
    // case needs its own race here as well.
    for (const LineCase& c : winnerLineCases())
        expectLineCase(c);
}

// The ALGE line of the gap, winner or loser: the letter tells the channel
// and the display mode apart.
TEST_F(TwoTrackPagesTest, TheVendorWinnerLineTakesItsLetterFromTheChannel)
{
    // One command together with the line it should give: the time, the bib beside it and the
    // letter.
    struct Row
    {
        const char* name;
        uint code;
        uint channel;
        uint mode;
        qint64 ticks;
        uint bib;
        char letter;
        // True where the line is cleared before it is written, which happens for the winner and
        // the loser but not for a gap.
        bool cleared;
    };
    // At lap 1 red has 10 s and blue 11 s, so the gap is 1 s and belongs to bib 12. At lap 5 red
    // has 22 s and blue 20 s: 2 s for bib 11. A gap carries the slower track's bib, a winner or
    // loser line the bib whose time it shows.
    const std::vector<Row> rows{
        {"gap of the first lap", C::SHOW_TIME, 1, 0, OneSecond, 12, 'A', false},
        {"gap of a later lap", C::SHOW_TIME, 5, 0, 2 * OneSecond, 11, 'B', false},
        {"gap at the finish in the run's mode", C::SHOW_TIME, Stop, 0, OneSecond, 12, 'C', false},
        {"gap at the finish of a forerunner", C::SHOW_TIME_HALF, Stop, Qiv3Enum::SHOW_FORERUNNER, OneSecond, 12, 'C',
         false},
        {"gap at the finish in another mode", C::SHOW_TIME, Stop, Qiv3Enum::SHOW_TOTAL, OneSecond, 12, 'D', false},
        {"the winner, the line blanked first", C::SHOW_TIME_2, Stop, 0, Thirty, 11, 'C', true},
        {"the loser", C::SHOW_TIME_3, Stop, 0, ThirtyOne, 12, 'C', true},
    };
    // One race serves all the rows, because they differ only in the command. Its events hold both
    // laps and both finishes.
    openRace("DT_CY", LapsAndFinishes, {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray wanted;
        // The clearing and the time are two separate writes. They are joined in the order in which
        // they must arrive.
        if (row.cleared)
            wanted += sentBy([](UI::RunningDisplayboard& b) { b.algeClearLine(Line); });
        // The board's own line writer lays out the bytes, so the row checks the choice of bib,
        // time and letter.
        wanted += sentBy([&](UI::RunningDisplayboard& b) { b.algeTimeLine(Line, row.bib, row.ticks, 0, row.letter); });
        DisplayboardCommand command = commandOf(tracks(row.code, 0, 2u, 2u));
        // Channel and mode are set after the edit, which had put the finish into the command.
        command.logicalChannel = row.channel;
        command.displayMode = row.mode;
        EXPECT_EQ(readable(sentBy([&](UI::RunningDisplayboard& b) { b.sendDualVendorWinner(command, Line); })),
                  readable(wanted));
    }
    // A track without an athlete: the other track's time alone.
    const DisplayboardCommand lonely = commandOf(tracks(C::SHOW_TIME, 0, 2u, 0u, 11u, NoAthlete));
    // No comparison is possible here, so SHOW_TIME gives red's full 30 s instead of a gap. Each
    // side drains what it sent, so it does not matter which of the two is evaluated first.
    EXPECT_EQ(readable(sentBy([&](UI::RunningDisplayboard& b) { b.sendDualVendorWinner(lonely, Line); })),
              readable(sentBy([](UI::RunningDisplayboard& b) { b.algeTimeLine(Line, 11, Thirty, 0, 'C'); })));
    // A code that names no result must leave the line alone, even with both tracks finished.
    EXPECT_EQ(sentBy([](UI::RunningDisplayboard& b) {
                  b.sendDualVendorWinner(commandOf(tracks(C::SHOW_ATHLETE, 0, 2u, 2u)), Line);
              }),
              QByteArray());
}

// The Speed Track line of the two tracks: at the start both tracks' bibs with
// a zero time, at the finish the finisher's time, finish time and rank; the
// other track keeps what it shows.
TEST_F(TwoTrackPagesTest, TheVendorTimesFillTheFinishersHalfOfTheSpeedLine)
{
    using Track = UI::FunctionDisplayboard::SpeedTrack;
    // The speed line is built up over several calls: what it sends depends on what it already
    // shows. The test therefore brings it to the same state before each of the two runs it
    // compares.
    openRace("DT_CY", DualTracks, {});
    const auto speedLine = [&](const Track& red, const Track& blue) {
        return sentBy([&](UI::RunningDisplayboard& b) { b.algeSpeedLine(red, blue); });
    };
    // Starts from a cleared line and drains the bytes of the clearing, so that the next reading
    // holds the start alone.
    board->algeClearSpeedLine();
    framesUpToMark();
    // Both tracks start alike, with code 0 and a zero time. The copies below differ only in the
    // bib.
    Track start;
    start.code = 0u;
    start.time = qint64(0);
    Track red = start;
    red.bib = boost::optional<uint>(11u);
    Track blue = start;
    blue.bib = boost::optional<uint>(12u);
    // The reference for the start, made by writing both halves directly.
    const QByteArray started = speedLine(red, blue);
    // Without this second clear the command would meet a line already showing the start, and the
    // two readings would not be comparable.
    board->algeClearSpeedLine();
    framesUpToMark();
    // Status 0 on both tracks is the state before the start. The command gives no times, so the
    // zeros must come from the board.
    EXPECT_EQ(sentBy([](UI::RunningDisplayboard& b) {
                  b.sendDualVendorTimes(commandOf(tracks(C::SHOW_ATHLETE, 0, 0u, 0u)), Line);
              }),
              started);

    // Blue's finish: the same 31 s goes into both time fields.
    Track finished;
    finished.bib = boost::optional<uint>(12u);
    finished.code = 0u;
    finished.time = ThirtyOne;
    finished.thirdTime = ThirtyOne;
    finished.number = 0u;
    // Only the bib is set for red. Its half then keeps the zero time from the start, as the
    // program's own call must leave it.
    Track redBib;
    redBib.bib = boost::optional<uint>(11u);
    board->algeClearSpeedLine();
    // Puts the start on the line again, so that the finish is written over it, just as it is in
    // the second run below.
    board->algeSpeedLine(red, blue);
    framesUpToMark();
    const QByteArray expectedFinish = speedLine(redBib, finished);
    board->algeClearSpeedLine();
    framesUpToMark();
    // Reaches the same start through the command this time. Its bytes were checked above and are
    // drained here.
    board->sendDualVendorTimes(commandOf(tracks(C::SHOW_ATHLETE, 0, 0u, 0u)), Line);
    framesUpToMark();
    // Board set 1 speaks for blue, so the finish fills blue's half, though the command carries the
    // bibs of both tracks.
    EXPECT_EQ(sentBy([](UI::RunningDisplayboard& b) {
                  b.sendDualVendorTimes(commandOf(tracks(C::SHOW_TIME, 1, 2u, 2u)), Line);
              }),
              expectedFinish);
    // A clear is not passed on to this line; the start or finish shown last stays.
    EXPECT_EQ(sentBy([](UI::RunningDisplayboard& b) {
                  b.sendDualVendorTimes(commandOf(tracks(C::CLEAR, 1, 2u, 2u)), Line);
              }),
              QByteArray());
}

// --- The swimming consoles' ranking rows ---

void addRankingRow(UI::RankingsListModelEx& model, Entities::EntityList<Entities::Ranking>& list, uint bib,
                   int rank, qint64 net)
{
    // Each row gets a fresh identifier, so rows of several tests cannot collide.
    auto row = UI::FunctionDisplayboard::RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Ties the row to the ranking set of the model it is meant for.
    row->setidRankingSet(model.property("idRankingSet"));
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLogicalChannel(Qiv3Enum::QSTOP);
    row->setLap(1);
    row->setNetTime(net);
    // The rank is given, not computed: it is set as a property, so the caller must keep it in step
    // with the times.
    row->setProperty("Rank", rank);
    // The row goes to two places: it is stored through the ranking layer and appended to the list
    // that fills the model.
    Biz::RankingsBiz().add(row);
    list.append(row);
}

// Bib 7 first in 30 s, bib 123 second 1 s behind.
RaceSetUp rankedTwo()
{
    return [](UI::RunningRace& race, UI::RunningDisplayboard&) {
        // The race takes ownership of the model, so the code below works on a reference fetched
        // back from the race.
        race.setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(&race, race.idRace(), true, true));
        UI::RankingsListModelEx& model = *race.realTimeRankingModel();
        // Run and channel must match those written into the rows, run 1 and the finish.
        model.setRankRun(1);
        model.setRankLogicalChannel(Qiv3Enum::QSTOP);
        Entities::EntityList<Entities::Ranking> list;
        addRankingRow(model, list, 7, 1, Thirty);
        addRankingRow(model, list, 123, 2, ThirtyOne);
        // The model receives both rows in one update, after they have been stored.
        model.updateList(list);
        // Marks the ranking as current once the rows are in place.
        model.setRankingUpdated(true);
    };
}

// The time a console's line takes: (width - precision) * 256 + precision
// with the board's mode, so many characters from where the formatter starts.
QByteArray consoleTime(qint64 ticks, uint width, int taken, uint mode = Running)
{
    // The buffer starts as zeros, so the text ends properly when the formatter fills less than its
    // 16 bytes.
    char buffer[16] = {};
    // The formatter returns where its text begins in the buffer, which need not be the first byte.
    // Reading from the buffer's start could pick up leading bytes that are not part of the time.
    const uint start = DateTime::timeFormatter(ticks, buffer, 16, ((width - Cen) * 256 + Cen) | mode, false);
    // The byte array copies the text, so it outlives the local buffer. If the text is shorter than
    // the length asked for, it is returned whole.
    return QByteArray(buffer + start).left(taken);
}

// Composes a whole console line by hand, independently of the board, and so also checks the
// control bytes around the text.
QByteArray consoleLine(uint line, const QByteArray& text)
{
    QByteArray bytes("\x01\x14S02\x02\x08");
    bytes += QByteArray(int(line), '\x0A');
    // The first character stands apart from the rest. An empty text gets a space, because there is
    // no character to read.
    bytes += text.isEmpty() ? ' ' : text.at(0);
    bytes += " \x02";
    // The rest always takes eleven places. For an 11-character text such as "1N 7 " with a
    // six-character time, ten characters remain after the first and one space is added; anything
    // beyond the twelfth character is cut.
    bytes += text.mid(1, 11).leftJustified(11, ' ');
    bytes += " \x04";
    return bytes;
}

TEST_F(TwoTrackPagesTest, TheConsoleRankLineTakesEveryForm)
{
    struct Row
    {
        const char* name;
        uint position;
        // With 1, a position is a place in the ranking. With 2, each place takes a pair of
        // positions, the name first and then the time.
        uint linesPerPosition;
        QByteArray text;
        // What the call should return: whether the ranking had a row for that position.
        bool filled;
    };
    // A simple stopwatch: the second row shows its gap to the first.
    openRace("SS_CY", NoEvents, rankedTwo());
    // The short time of the one-line form, at most six characters from a width of 7.
    const QByteArray first6 = consoleTime(Thirty, 7, 6);
    // The boards show times, not gaps, in the ranking.
    const QByteArray second6 = consoleTime(ThirtyOne, 7, 6);
    // With two lines a place, position 4 is (4 - 1) / 2 = 1, the second row, and the remainder 1
    // picks its time line. The one-line form drops a bib of three digits and leaves spaces, while
    // the two-line form has room for 123. Position 3 fails because only two rows exist.
    const std::vector<Row> rows{
        {"one line, a bib below 100", 1, 1, "1N 7 " + first6, true},
        {"one line, a bib of three digits", 2, 1, "2N   " + second6, true},
        {"two lines, the name line", 1, 2, "R1 ", true},
        {"two lines, the time line", 2, 2, "  7 " + consoleTime(Thirty, 5, 8).left(11), true},
        {"two lines, the second row's time line", 4, 2, "123 " + consoleTime(ThirtyOne, 5, 8).left(11), true},
        {"no such row: the line is blanked", 3, 1, QByteArray(12, ' '), false},
    };
    const uint line = 5;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as the opposite of the wanted result, so the check below fails unless the call
        // really delivers its answer.
        bool filled = !row.filled;
        const QByteArray sent =
            sentBy([&](UI::RunningDisplayboard& b) { filled = b.osm6RankLine(0, row.position, line, boost::none,
                                                                              row.linesPerPosition); });
        EXPECT_EQ(filled, row.filled);
        EXPECT_EQ(readable(sent), readable(consoleLine(line, row.text.left(15))));
    }
    // A disabled ranking blanks the line too.
    race->realTimeRankingModel()->setIsEnabled(false);
    // Position 1 still has its row; the disabled model alone makes the line blank.
    EXPECT_EQ(readable(sentBy([](UI::RunningDisplayboard& b) { b.osm6RankLine(0, 1, 4, boost::none, 1); })),
              readable(consoleLine(4, QByteArray(12, ' '))));
}

// Below an athlete shown whole, the ranking's first six places on lines 4
// to 9.
TEST_F(TwoTrackPagesTest, TheConsoleShowsTheFirstSixPlacesBelowTheAthlete)
{
    openRace("SS_CY", NoEvents, rankedTwo());
    // The athlete is filled in by hand rather than looked up, with the values of the first ranking
    // row.
    UI::FunctionDisplayboard::Osm6Athlete athlete;
    athlete.bibNumber = 7;
    athlete.run = 1;
    athlete.rank = 1;
    athlete.ticks = Thirty;
    const QByteArray sent = sentBy([&](UI::RunningDisplayboard& b) { b.osm6AthleteLines(athlete); });
    QByteArray places = consoleLine(4, "1N 7 " + consoleTime(Thirty, 7, 6))
                        + consoleLine(5, "2N   " + consoleTime(ThirtyOne, 7, 6));
    for (uint line = 6; line <= 9; ++line)
        places += consoleLine(line, QByteArray(12, ' '));
    // Only the end is compared: the lines about the athlete come first and are not the subject
    // here.
    EXPECT_TRUE(sent.endsWith(places)) << readable(sent);
}

// --- The text pages ---

std::vector<PageCase> twoTrackTextCases()
{
    // The dual timer puts the blue track on the left: track 1 in column 9.
    return {
        {"22: both held, the faster time and the slower's gap", 22, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 1, 2u, 2u), [](Expected& e) { e.field(9, Thirty, '\0').field(0, OneSecond, '+'); },
         {}, boost::none, {0, 1}},
        {"22: the first finisher held alone", 22, "DT_CY", RedFinished, tracks(C::SHOW_TIME, 0, 2u, 1u),
         [](Expected& e) { e.blanks(0, 18).field(9, Thirty, '\0'); }, {}, boost::none, {0}},
        {"22: the second finisher after the hold ran out", 22, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [](Expected& e) { e.blanks(0, 18).field(0, ThirtyOne, '\0'); }, {}, boost::none, {1}},
        {"22: equal times held, both times", 22, "DT_CY", EqualTracks, tracks(C::SHOW_TIME_HALF, 1, 2u, 2u),
         [](Expected& e) { e.blanks(0, 18).field(9, Thirty, '\0').field(0, Thirty, '\0'); }, {}, boost::none, {0, 1}},
        {"22: the red track on the left", 22, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [](Expected& e) { e.field(0, Thirty, '\0').field(9, OneSecond, '+'); }, {}, boost::none, {0, 1},
         leftTrackRed()},
        {"22: parallel slalom, blue faster", 22, "PS_SN", BlueFaster, tracks(C::SHOW_TIME_2, 1, 2u, 2u),
         [](Expected& e) { e.field(0, Thirty, '\0').field(9, OneSecond, '+'); }, {}, boost::none, {0, 1}},
        {"22: the result line, winner and gap", 22, "DT_CY", DualTracks,
         also(tracks(C::SHOW_TIME_3, 0, 2u, 2u), inMode(Qiv3Enum::SHOW_MANCHE)),
         [](Expected& e) { e.blanks(9, 9).text(9, " Winner  ").field(0, OneSecond, '+', false); }},
        {"22: the result line of equal times", 22, "PS_SN", EqualTracks,
         also(tracks(C::SHOW_TIME_3, 0, 2u, 2u), inMode(Qiv3Enum::SHOW_MANCHE)),
         [](Expected& e) { e.blanks(0, 18).text(4, "SAMETIME"); }},
        {"22: no result line without a display mode", 22, "DT_CY", DualTracks,
         also(tracks(C::SHOW_TIME_3, 0, 2u, 2u), inMode(Qiv3Enum::NO_DISPLAY_MODE)), {}},
        {"22: the athletes show the last result on board set 1", 22, "DT_CY", DualTracks,
         tracks(C::SHOW_ATHLETE, 1, 0u, 0u),
         [](Expected& e) { e.blanks(9, 9).text(9, " Winner  ").field(0, OneSecond, '+', false); }},
        {"22: a clear of board set 0 while blue runs", 22, "DT_CY", RedFinished, tracks(C::CLEAR, 0, 2u, 1u),
         [](Expected& e) { e.blanks(9, 9); }},
        {"22: a clear of board set 0 after blue stopped", 22, "DT_CY", DualTracks, tracks(C::CLEAR, 0, 2u, 2u),
         [](Expected& e) { e.blanks(9, 9); }, {1, 0}},
        {"22: a clear of board set 1 while red runs", 22, "DT_CY", DualRunning, tracks(C::CLEAR_ATHLETE, 1, 1u, 2u),
         [](Expected& e) { e.blanks(0, 9); }},
        {"22: the dual lanes cleared stop both", 22, "DT_CY", DualRunning, tracks(C::CLEAR_DUAL_LANES, 1, 1u, 1u),
         [](Expected& e) { e.blanks(0, 9); }, {1, 0}},
        {"22: the track clear", 22, "DT_CY", DualRunning, tracks(C::CLEAR_TRACK, 0, 1u, 1u),
         [](Expected& e) { e.blanks(0, 18); }},
        {"22: the stop of running times", 22, "DT_CY", DualTracks, tracks(C::STOP_RUNNING_TIME, 1, 2u, 2u), {},
         {1, 0}},
        {"22: a running time armed blanks the line", 22, "DT_CY", DualRunning,
         tracks(C::START_RUNNING_TIME, 0, 1u, 1u), [](Expected& e) { e.blanks(0, 18); }, {}, 0},
        {"22: a running time beside a held result blanks its half", 22, "DT_CY", RedFinished,
         tracks(C::START_RUNNING_TIME, 1, 2u, 1u), [](Expected& e) { e.blanks(0, 9); }, {}, 0, {1}},
        {"25: colour names and bibs", 25, "DT_CY", DualRunning, tracks(C::SHOW_ATHLETE, 0, 1u, 1u),
         [](Expected& e) { e.text(0, "RED 11").text(9, "BLUE 12"); }},
        {"25: a long bib cuts the colour name", 25, "DT_CY", DualRunning,
         tracks(C::SHOW_TIME, 0, 1u, 1u, 11u, 123456u), [](Expected& e) { e.text(0, "RED 11").text(9, "BLU123456"); }},
        {"25: a track without an athlete is blank", 25, "PS_SN", DualRunning,
         tracks(C::START_RUNNING_TIME, 1, 1u, 0u, 11u, NoAthlete),
         [](Expected& e) { e.text(0, "RED 11").blanks(9, 9); }},
        {"25: the clear", 25, "DT_CY", DualRunning, tracks(C::CLEAR_TRACK, 0, 1u, 1u),
         [](Expected& e) { e.blanks(0, 18); }},
        {"237: a track without an athlete is blank", 237, "DT_CY", DualRunning,
         tracks(C::SHOW_ATHLETE, 0, 1u, 1u, NoAthlete, NoAthlete),
         [](Expected& e) { e.blanks(9, 9).blanks(0, 9); }},
        {"239: no athlete, no name", 239, "DT_CY", DualRunning, tracks(C::SHOW_ATHLETE, 0, 1u, 1u, NoAthlete), {}},
        {"238: the clear of the wide line", 238, "DT_CY", DualRunning, tracks(C::CLEAR, 0, 1u, 1u),
         [](Expected& e) { e.blanks(0, 36); }},
        {"240: the clear", 240, "DT_CY", DualRunning, tracks(C::CLEAR_ATHLETE, 0, 1u, 1u),
         [](Expected& e) { e.blanks(0, 18); }},
        {"306: the clear", 306, "SS_CY", NoEvents, tracks(C::CLEAR_DUAL_LANES, 0, boost::none, boost::none),
         [](Expected& e) { e.blanks(0, 18); }},
        {"302: the best time of the athlete's ranking", 302, "SI_AS", NoEvents,
         also(tracks(C::SHOW_TIME, 0, boost::none, boost::none), [](C& c) { c.bibNumber = 123u; }),
         [](Expected& e) { e.field(0, Thirty, '\0'); }, {}, boost::none, {}, rankedTwo()},
        {"302: no athlete, the best time blanked", 302, "SS_CY", NoEvents,
         tracks(C::SHOW_ATHLETE, 0, boost::none, boost::none, boost::none, boost::none),
         [](Expected& e) { e.blanks(0, 9); }},
    };
}

// For page 22 the holds decide: with both running it compares the tracks, 30 s and +1 s, with one
// running it blanks the line and shows that finisher alone. A tie shows both times. Clearing one
// board set resets the boards only if the other track has stopped, since a running time still
// needs its refresh; clearing the dual lanes resets them even while both run.
TEST_F(TwoTrackPagesTest, TextPagesLeaveTheirFramesAndRefreshes)
{
    // The table mixes programs, so a case brings its own configuration and its own left track
    // where the default does not fit.
    for (const PageCase& c : twoTrackTextCases())
        expectPageCase(c);
}

// The left track's flag puts track 1 on the left of page 22 and on the right
// of page 25.
TEST_F(TwoTrackPagesTest, TheLeftTrackIsOnOppositeSidesOfTheTimesAndTheNumbers)
{
    // Both settings are tried, so a page that ignored the flag would fail in one of the two
    // rounds.
    for (const uint left : {Red, Blue}) {
        SCOPED_TRACE(left);
        // The side is set while the race is being prepared, before either page has drawn.
        openRace("DT_CY", DualTracks, [left](UI::RunningRace& open, UI::RunningDisplayboard&) {
            UI::programOf<UI::PrgBaseDual>(open)->setLeftTrackSideDisplayboard(left);
        });
        // Both holds must run for page 22 to compare the tracks. Otherwise it would blank the line
        // and show a single result.
        runningTimers = {0, 1};
        // With red on the left its time starts at column 0 and its number at column 9; with blue
        // it is the reverse. The other track is always at 9 minus that column.
        const uint redTimes = left == Red ? 0 : 9;
        const uint redNumber = left == Red ? 9 : 0;
        Expected times = expected();
        times.field(redTimes, Thirty, '\0').field(9 - redTimes, OneSecond, '+');
        Expected numbers = expected();
        numbers.text(redNumber, "RED 11").text(9 - redNumber, "BLUE 12");
        const DisplayboardCommand result = commandOf(tracks(C::SHOW_TIME, 1, 2u, 2u));
        // Both pages write to the same line, and their frames are read together. The expected
        // bytes must therefore join page 22 first and page 25 second.
        board->bdispFunctions().value(22)(result, Line);
        board->bdispFunctions().value(25)(result, Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(times.frames() + numbers.frames()));
    }
}

// With the lanes changed every lap, the athletes go to the other side of the
// boards after each lap both tracks finished.
TEST_F(TwoTrackPagesTest, LanesSwappedEveryLapMoveTheTracksAcross)
{
    // Three laps show that the side alternates: a single swap would pass laps 1 and 2 but not lap
    // 3.
    for (const uint lap : {1u, 2u, 3u}) {
        SCOPED_TRACE(lap);
        openRace("DT_CY", DualRunning, [lap](UI::RunningRace& open, UI::RunningDisplayboard&) {
            auto* program = UI::programOf<UI::PrgDualTimer>(open);
            // Only the change of lanes is switched on. Reversed tracks and half turns are switched
            // off, so they cannot move the sides as well.
            program->setIsChangeTrackAfterStart(true);
            program->setIsReverseTrack(false);
            program->setIsHandleHalfTurn(false);
            // The state is written directly into the program, so no laps have to be timed to reach
            // the wanted one.
            UI::PrgBaseDual::TrackBoardState state;
            state.bibNumbers = {11, 12, 0, 0};
            state.runs = {1, 1};
            // Both tracks are still running: the side changes during the run, not at its end.
            state.statuses = {UI::DualLanes::TrackRunning, UI::DualLanes::TrackRunning};
            UI::Result passed;
            passed.logicalChannel = lap;
            // Both tracks carry the same last lap. The swap counts a lap once both have finished
            // it, so unequal laps would test something else.
            state.results = {passed, passed};
            program->setTrackBoardState(state);
        });
        // The blue track is the left one: after an odd lap it stays there.
        const uint redNumber = lap % 2 == 1 ? 0 : 9;
        // The parity of the lap gives red's column: 0 for laps 1 and 3, 9 for lap 2. Blue takes
        // the other half.
        Expected numbers = expected();
        numbers.text(redNumber, "RED 11").text(9 - redNumber, "BLUE 12");
        board->bdispFunctions().value(25)(commandOf(tracks(C::SHOW_ATHLETE, 0, 1u, 1u)), Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(numbers.frames()));
    }
}

// The pages' answers about themselves: only in the programs they serve.
TEST_F(TwoTrackPagesTest, PagesAnswerOnlyInTheirPrograms)
{
    // A stopwatch race has no second track, so the pages for two tracks must answer with an
    // invalid value. Pages 302 and 306 still give their texts in it.
    openRace("SS_CY", NoEvents, {});
    for (const uint page : {22u, 25u, 237u, 238u, 239u, 240u})
        EXPECT_FALSE(board->bdispFunctions().value(page)(commandOf(tracks(C::GET_NAME, 0, {}, {})), Line).isValid())
            << page;
    expectAnswer(board->bdispFunctions().value(302)(commandOf(tracks(C::GET_NAME, 0, {}, {})), Line), "Best time");
    expectAnswer(board->bdispFunctions().value(306)(commandOf(tracks(C::GET_SAMPLE, 0, {}, {})), Line), "Group");

    openRace("DT_CY", NoEvents, {});
    // Asks a page a question with no status set. The board is looked up at each call, so the
    // lambda always reaches the race opened last.
    const auto answer = [&](uint page, uint code) {
        return board->bdispFunctions().value(page)(commandOf(tracks(code, 0, {}, {})), Line);
    };
    // One name describes both halves of the line, with a bar between the two columns.
    expectAnswer(answer(22, C::GET_NAME), "R Track|B Track");
    expectAnswer(answer(22, C::GET_SAMPLE), " 34:56.78     34:56.78");
    expectAnswer(answer(25, C::GET_NAME), "Track N. R|Track N. B");
    expectAnswer(answer(237, C::GET_NAME), "Track Name R|Track Name B");
    expectAnswer(answer(240, C::GET_NAME), "Track Name B");
    expectAnswer(answer(104, C::GET_NAME), "Name Time G R&B");
    expectAnswer(answer(105, C::GET_NAME), "Name RED & BLUE");
    expectAnswer(answer(106, C::GET_NAME), "Time G R & B");
    expectAnswer(answer(107, C::GET_NAME), "Name TimeG B Track");
    expectAnswer(answer(225, C::GET_NAME), "R & B");
    expectAnswer(answer(226, C::GET_NAME), "LAP R & B");
    expectAnswer(answer(311, C::GET_NAME), "Num TimeG R Track");
    expectAnswer(answer(313, C::GET_NAME), "Num TimeG B Track");
    // The answer is compared with what the same helper builds for the two program types.
    const QVariant dual = UI::PageProtocol::programTypes({3, 6});
    for (const uint page : {22u, 25u, 104u, 106u, 225u, 237u})
        expectAnswer(answer(page, C::GET_PROGRAMS), dual);
    // Fetched after the race was opened again, since the program of the earlier race is not a dual
    // timer.
    auto* program = UI::programOf<UI::PrgDualTimer>(*race);
    // In this configuration four of the pages offer themselves to no program, which they express
    // by a valid but empty list. Page 105 keeps its programs, so the configuration does not simply
    // switch off the whole group.
    program->setConfiguration(DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
    for (const uint page : {104u, 106u, 225u, 237u})
        expectAnswer(answer(page, C::GET_PROGRAMS), QVariant(QVariantList()));
    expectAnswer(answer(105, C::GET_PROGRAMS), dual);
}

// The names of the two tracks' athletes: the track ahead on the left, each
// name written once until a clear forgets both.
TEST_F(TwoTrackPagesTest, TrackNamesStandOnTheSideOfTheTrackAhead)
{
    openRace("DT_CY", DualRunning, {});
    // The athletes are put into the database first, because the model created below is built for
    // that race. Both get the same first name, so only the surname can tell them apart.
    for (const auto& [bib, surname] : {std::pair<int, const char*>{11, "Rossi"}, {12, "Bianchi"}})
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, 'Ada', 'ITA')"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, QString(surname)});
    // The new model is handed to the race before the signal goes out, so whoever reacts to it
    // finds the athletes.
    race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
    emit race->modelsReset();
    // Sends one command to the page and drains its frames, so each call sees only its own output.
    const auto page = [&](uint code) {
        board->bdispFunctions().value(237)(commandOf(tracks(code, 0, 1u, 1u)), Line);
        return framesUpToMark();
    };
    // No track is ahead of the red one: its athlete goes to the right half.
    const QByteArray names = page(C::SHOW_ATHLETE);
    const int red = names.indexOf("ROSSI");
    const int blue = names.indexOf("BIANCHI");
    // The search must stop here if a name is missing: an index of -1 would make the backward
    // searches below start from the end and compare unrelated headers.
    ASSERT_NE(red, -1) << readable(names);
    ASSERT_NE(blue, -1) << readable(names);
    // The headers that open a text at column 0 and at column 9. They serve as markers for the two
    // halves.
    const QByteArray left = BoardFrames::textHeader(int(Line * 256), BoardFrames::TextKind);
    const QByteArray right = BoardFrames::textHeader(int(Line * 256 + 9), BoardFrames::TextKind);
    // The last header before a name tells where the name was written. For red, the nearest one
    // must be that of column 9; a header that does not occur gives -1 and so loses the comparison.
    EXPECT_GT(names.lastIndexOf(right, red), names.lastIndexOf(left, red)) << readable(names);
    EXPECT_GT(names.lastIndexOf(left, blue), names.lastIndexOf(right, blue)) << readable(names);
    // Written once; a clear makes them written again.
    EXPECT_EQ(page(C::SHOW_TIME).indexOf("ROSSI"), -1);
    // The answer is not needed, but the call also drains the frames of the clear, which would
    // otherwise mix with the next reading.
    page(C::CLEAR);
    EXPECT_NE(page(C::SHOW_TIME).indexOf("ROSSI"), -1);
}

// The lap counter: laps done, or laps to go when the race ends at a lap.
TEST_F(TwoTrackPagesTest, TheLapCounterCountsLapsOrLapsToGo)
{
    // A last lap of 0 means that the race does not end at a lap, which selects counting up instead
    // of down.
    struct Row
    {
        const char* name;
        uint lapToBeStop;
        uint code;
        uint channel;
        QByteArray text;
    };
    // With a last lap of 10, lap 3 leaves 10 - 3 = 7, and lap 12 stops at 0 instead of going
    // negative. An athlete only just shown has all 10 ahead, whatever channel the command names.
    // The texts of one form have equal length, so a shorter number covers a longer one: "7" has
    // three spaces behind it, "10" two.
    const std::vector<Row> rows{
        {"lap 3 of 10", 10, C::SHOW_TIME, 3, "TO GO 7   "},
        {"past the last lap", 10, C::SHOW_TIME, 12, "TO GO 0   "},
        {"the finish", 10, C::SHOW_TIME, Stop, "TO GO 0   "},
        {"the athlete before his laps", 10, C::SHOW_ATHLETE, 4, "TO GO 10  "},
        {"no last lap", 0, C::SHOW_TIME, 3, "LAP  3   "},
        {"no last lap, the stopwatch's lap", 0, C::SHOW_STOPWATCH_TIME, 5, "LAP  5   "},
    };
    openRace("SS_CY", NoEvents, {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Changed within one race, so the page has to read the value at each call.
        race->setLapToBeStop(row.lapToBeStop);
        DisplayboardCommand command = commandOf(tracks(row.code, 0, {}, {}));
        command.logicalChannel = row.channel;
        board->bdispFunctions().value(224)(command, Line);
        EXPECT_EQ(readable(framesUpToMark()), readable(textFrame(Line, 0, row.text)));
    }
    // Board set 1 outside swimming shows nothing.
    board->bdispFunctions().value(224)(commandOf(tracks(C::SHOW_TIME, 1, {}, {})), Line);
    // The empty reading also proves that the loop above left nothing behind on the stream.
    EXPECT_EQ(framesUpToMark(), QByteArray());
}

// In swimming, page 22 shows two lanes a line on the first five lines.
TEST_F(TwoTrackPagesTest, SwimmingShowsTwoLanesALine)
{
    openRace("SW_MA", NoEvents, {});
    // Asks page 22 about a chosen line, because in swimming its answer depends on the line and not
    // only on the code.
    const auto ask = [&](uint code, uint line) {
        return board->bdispFunctions().value(22)(commandOf(tracks(code, 0, {}, {})), line);
    };
    expectAnswer(ask(C::GET_NAME, 2), "Time Lane 5-6");
    expectAnswer(ask(C::GET_SAMPLE_2, 0), "Lane1  - Lane2");
    expectAnswer(ask(C::GET_PROGRAMS, 0), UI::PageProtocol::programTypes({RaceParameters::SwimmingProgram}));
    // Taken before the two clears, so the last check also shows that neither of them reset the
    // boards.
    const int resetsBefore = board->boardResets().size();
    board->bdispFunctions().value(22)(commandOf(tracks(C::CLEAR, 1, {}, {})), 5);
    EXPECT_EQ(framesUpToMark(), QByteArray());
    board->bdispFunctions().value(22)(commandOf(tracks(C::CLEAR, 1, {}, {})), Line);
    EXPECT_EQ(readable(framesUpToMark()), readable(textFrame(Line, 0, QByteArray(18, ' '))));
    board->bdispFunctions().value(22)(commandOf(tracks(C::STOP_RUNNING_TIME, 0, {}, {})), Line);
    // Only the stop of the running times adds resets, board set 1 before board set 0.
    EXPECT_EQ(board->boardResets().mid(resetsBefore), QVector<int>({1, 0}));
}

// --- The graphic pages ---

std::vector<PageCase> twoTrackBandCases()
{
    // Track 1 (red) is at x 90 with the blue track on the left.
    const int y = Y;
    // The lower half of the line. Page 104 has the names above and the times here, and page 225
    // has the second track here.
    const int low = Y + 12;
    // On page 104 each track has a column 90 wide and its text begins 8 inside it, so red is at 98
    // and blue at 8. Changing the left track exchanges the two columns, but not on page 106, whose
    // columns of 180 stay where they are.
    return {
        {"104: two finished, the winner and the gap", 104, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) {
             // The names' halves come first, red's column and then blue's, blank here as no name
             // is drawn. They are expected as two frames, not as one wide rectangle.
             e.blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128);
             // The times' half is blanked once across both columns before the mark and the gap of
             // 31 - 30 = 1 s are drawn.
             e.blank(0, low, 180, 12, 128).draw(98, low, 128, 2, " Winner  ").time(8, low, 0, 2, 0, OneSecond, '+');
         }},
        {"104: equal times of a slalom without start: SAMETIME", 104, "PS_SN", EqualTracks,
         tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) {
             // The tie blanks the lower half a second time before its text. Both frames are really
             // sent, so both are expected.
             e.blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128);
             e.blank(0, low, 180, 12, 128).blank(0, low, 180, 12, 128).draw(8, low, 0, 2, "SAMETIME");
         },
         {}, boost::none, {}, slalom(PSEnum::CONFIGURAZIONE_SNOWBOARD, PSEnum::START_NON_PRESENTE)},
        {"104: equal times in the dual timer: both", 104, "DT_CY", EqualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) {
             e.blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128);
             // The dual timer has no word for a tie, so each track gets its own 30 s.
             e.blank(0, low, 180, 12, 128).time(98, low, 128, 2, 0, Thirty).time(8, low, 0, 2, 0, Thirty);
         }},
        {"104: the tracks' timers running: faster time and gap", 104, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 0, 2u, 1u),
         [=](Expected& e) {
             e.blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128);
             // The running track timers make the page compare, although the command gives the
             // second track as still running. Unlike the cases without timers, the lower half is
             // not blanked first.
             e.time(98, low, 128, 2, 0, Thirty).time(8, low, 0, 2, 0, OneSecond, '+');
         },
         {}, boost::none, {10, 11}},
        {"104: no timer running: board set 0 shows its own time", 104, "DT_CY", RedFinished,
         tracks(C::SHOW_TIME, 0, 2u, 1u),
         [=](Expected& e) {
             e.blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128);
             // The same command without those timers takes the other path: the lower half is
             // blanked and red's 30 s stands alone in its column.
             e.blank(0, low, 180, 12, 128).time(98, low, 0, 2, 0, Thirty);
         }},
        {"104: the red track on the left", 104, "DT_CY", DualTracks, tracks(C::SHOW_TIME_2, 0, 2u, 2u),
         [=](Expected& e) {
             // This code shows each track's own time instead of a gap, and it leaves the names
             // alone. Red is on the left here, so its 30 s goes to 8 and blue's 31 s to 98.
             e.blank(0, low, 180, 12, 128).time(8, low, 0, 2, 0, Thirty).time(98, low, 0, 2, 0, ThirtyOne);
         },
         {}, boost::none, {}, leftTrackRed()},
        {"104: a clear of board set 0 while blue runs keeps the refresh", 104, "DT_CY", RedFinished,
         tracks(C::CLEAR, 0, 2u, 1u), [=](Expected& e) { e.blank(90, y, 90, 24, 0); }},
        {"104: a clear of board set 1 after red stopped", 104, "DT_CY", DualTracks, tracks(C::CLEAR, 1, 2u, 2u),
         [=](Expected& e) { e.blank(0, y, 90, 24, 0); }, {1, 0}},
        {"104: the track clear", 104, "DT_CY", DualTracks, tracks(C::CLEAR_TRACK, 0, 2u, 2u),
         [=](Expected& e) { e.blank(0, low, 180, 12, 0); }},
        {"104: a running time armed", 104, "DT_CY", DualRunning, tracks(C::START_RUNNING_TIME, 0, 1u, 1u),
         [=](Expected& e) { e.blank(0, low, 180, 12, 128).blank(90, y, 90, 12, 128).blank(0, y, 90, 12, 128); }, {}, 0},
        {"105: the names' columns blanked by a clear", 105, "DT_CY", DualRunning,
         tracks(C::CLEAR_DUAL_LANES, 1, 1u, 1u), [=](Expected& e) { e.blank(0, y, 180, 24, 0); }, {1, 0}},
        {"106: two finished: WINNER and the gap in large figures", 106, "DT_CY", DualTracks,
         tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) {
             // The large figures fill the whole height, so one rectangle 360 wide clears both
             // columns. The mark stands 60 inside red's column and the gap at the start of blue's,
             // at 180.
             e.blank(0, y, 360, 24, 128).draw(60, y, 128, 3, "WINNER").time(180, y, 0, 4, 0, OneSecond, '+');
         }},
        {"106: blue faster in a slalom", 106, "PS_SN", BlueFaster, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [=](Expected& e) {
             // The mirror image: the mark moves to 180 + 60 = 240 and the gap to 0.
             e.blank(0, y, 360, 24, 128).draw(240, y, 128, 3, "WINNER").time(0, y, 0, 4, 0, OneSecond, '+');
         }},
        {"106: equal times of a slalom without start", 106, "PS_SN", EqualTracks, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [=](Expected& e) { e.blank(0, y, 360, 24, 128).draw(180, y, 0, 3, "SAMETIME"); }, {}, boost::none, {},
         slalom(PSEnum::CONFIGURAZIONE_SNOWBOARD, PSEnum::START_NON_PRESENTE)},
        {"106: the first finisher alone", 106, "DT_CY", RedFinished, tracks(C::SHOW_TIME, 0, 2u, 1u),
         [=](Expected& e) { e.blank(0, y, 360, 24, 128).time(0, y, 0, 4, 0, Thirty); }},
        {"106: fixed columns whatever the left track", 106, "DT_CY", DualRunning, tracks(C::CLEAR, 1, 2u, 2u),
         [=](Expected& e) { e.blank(180, y, 180, 24, 0); }, {1, 0}, boost::none, {}, leftTrackRed()},
        {"107: the second track's time beside its name", 107, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 1, 1u, 2u),
         [=](Expected& e) { e.blank(90, y, 90, 12, 128).blank(0, y, 90, 24, 128).time(0, y, 0, 4, 0, ThirtyOne); }},
        {"107: board set 0 draws no render code", 107, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u), {}},
        {"107: the winner's mark", 107, "DT_CY", BlueFaster, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [=](Expected& e) { e.blank(90, y, 90, 12, 128).blank(0, y, 90, 24, 128).draw(60, y, 128, 3, "WINNER"); }},
        {"225: both tracks one above the other", 225, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) {
             // Each track has a row 12 high, with its letter at 0 and its time from 35 to 35 + 55
             // = 90. A clear of one track blanks just that time and leaves the letter.
             e.draw(0, y, 128, 2, "R").draw(0, low, 128, 2, "B");
             // The page ends with an empty text at the origin. It shows nothing, but it is a frame
             // on the stream and has to be expected.
             e.time(35, y, 128, 2, 55, Thirty).time(35, low, 128, 2, 55, ThirtyOne).draw(0, 0, 0, 0, "");
         }},
        {"225: a clear of board set 1 while red runs keeps both refreshes", 225, "DT_CY", RedFinished,
         tracks(C::CLEAR, 1, 1u, 2u), [=](Expected& e) { e.blank(35, low, 55, 12, 0); }},
        {"225: a clear of board set 1 after red stopped", 225, "DT_CY", DualTracks, tracks(C::CLEAR, 1, 2u, 2u),
         [=](Expected& e) { e.blank(35, low, 55, 12, 0); }, {1, 0}},
        {"225: a running time armed", 225, "DT_CY", DualRunning, tracks(C::START_RUNNING_TIME, 0, 1u, 1u),
         [=](Expected& e) { e.draw(0, y, 128, 2, "R").draw(0, low, 128, 2, "B"); }, {}, 0},
        {"226: never armed", 226, "DT_CY", DualRunning, tracks(C::START_RUNNING_TIME, 0, 1u, 1u), {}},
        {"226: a clear covers the lap and the time", 226, "DT_CY", DualTracks, tracks(C::CLEAR, 0, 2u, 2u),
         [=](Expected& e) { e.blank(12, y, 78, 12, 0); }},
        {"311: the number and the time", 311, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u),
         [=](Expected& e) { e.draw(0, y, 128, 2, "N\xFF   11\xFF").time(10, low, 0, 2, 0, Thirty); }},
        {"313: the second track's number and time", 313, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 1, 2u, 2u),
         [=](Expected& e) { e.draw(0, y, 128, 2, "N\xFF   12\xFF").time(10, low, 0, 2, 0, ThirtyOne); }},
        {"313: board set 0 is not its own", 313, "DT_CY", DualTracks, tracks(C::SHOW_TIME, 0, 2u, 2u), {}},
        {"313: the stop", 313, "DT_CY", DualTracks, tracks(C::STOP_RUNNING_TIME, 1, 2u, 2u), {}, {1}},
    };
}

TEST_F(TwoTrackPagesTest, BandPagesLeaveTheirFramesAndRefreshes)
{
    // As on the text pages, a clear resets the refreshes only when the other track has stopped.
    // Page 313 resets just its own board set, 1, because it shows a single track.
    for (const PageCase& c : twoTrackBandCases())
        expectPageCase(c);
}

} // namespace twotrackpages_test
} // namespace Kx::Qiv3::Test
