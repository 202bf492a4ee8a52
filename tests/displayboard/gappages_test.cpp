// The gap pages ("Graphic Gap" on the whole band and on half a band, "Gap"
// on the text board, and their pixel-board forms) and the page that answers
// nothing, on a race file with a live ranking, read by a board client on
// 127.0.0.1. Every request reaches the gap renderer before the page answers.
#include "passingscheduler.h"
#include "rankingboardfixture.h"

#include "displayboard/functiondisplayboard.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gappages_test {

using namespace Kx::Qiv3;
using Command = UI::DisplayboardCommand;

// What the board set's pages are given: the time of athlete 12, who is one
// second behind the leader.
Command gapCommandOf(uint code, uint boardIndex)
{
    Command command;
    command.code = code;
    command.boardIndex = boardIndex;
    command.bibNumber = 12u;
    command.run = 1;
    command.logicalChannel = Qiv3Enum::QSTOP;
    return command;
}

QVariant gapProgramList()
{
    return QVariantList{0, 1, 2, 8};
}

// A page id and what it hands the renderer: the board type it draws for,
// the field (1 half a band, 2 the whole band) and the board type its
// command then carries (255: not set).
struct GapPage
{
    uint id;
    uint boardType;
    uint field;
    uint commandBoardType;
};

const std::vector<GapPage> GapPages{{36, 1, 2, 1},    {94, 1, 1, 1},    {101, 0, 1, 255},
                                    {152, 13, 2, 13}, {185, 13, 1, 13}, {277, 0, 1, 15}};

class GapPagesTest : public Kx::Qiv3::Test::RankingBoardTest
{
protected:
    QVariant ask(uint id, uint code, uint boardIndex = 0, uint line = 0)
    {
        return board->bdispFunctions().value(id)(gapCommandOf(code, boardIndex), line);
    }

    // What a call leaves behind: the frames sent, the refresh channels
    // stopped and the refresh entries armed.
    struct Trace
    {
        std::vector<std::string> frames;
        QVector<int> resets;
        size_t armed = 0;

        bool operator==(const Trace& other) const
        {
            return frames == other.frames && resets == other.resets && armed == other.armed;
        }
    };

    Trace traceOf(const std::function<void()>& call)
    {
        scheduler.forget();
        const int resetsBefore = board->boardResets().size();
        Trace trace;
        trace.frames = framesOf(call);
        trace.resets = board->boardResets().mid(resetsBefore);
        trace.armed = scheduler.armed.size();
        return trace;
    }

    // The page's trace and the renderer's own for the same command.
    void expectRendererTrace(const GapPage& page, uint code, uint boardIndex)
    {
        SCOPED_TRACE("page " + std::to_string(page.id) + " code " + std::to_string(code) + " board set "
                     + std::to_string(boardIndex));
        const uint line = 2;
        const Trace byPage = traceOf([&] { ask(page.id, code, boardIndex, line); });
        Command command = gapCommandOf(code, boardIndex);
        command.boardType = page.commandBoardType;
        const Trace byRenderer = traceOf([&] { board->renderGap(command, line, page.boardType, page.field); });
        EXPECT_EQ(byPage, byRenderer) << ::testing::PrintToString(byPage.frames) << "\n"
                                      << ::testing::PrintToString(byRenderer.frames);
    }

    Kx::Qiv3::Test::InstalledPassingScheduler scheduler;
};

struct GapQueryCase
{
    uint id;
    uint code;
    uint boardIndex;
    QVariant expected;
};

TEST_F(GapPagesTest, GapPagesAnswerTheirQueriesWithoutDrawing)
{
    openRanking();
    const uint precision = board->raceTimePrecision();
    const QVariant programs = gapProgramList();
    const QVariant none;
    const std::vector<GapQueryCase> cases{
        {36, 32, 0, "Pelora"},
        {36, 33, 0, "2"},
        {36, 34, 0, "Graphic Gap"},
        {36, 35, 0, UI::FunctionDisplayboard::sampleText(27, precision, false)},
        {36, 36, 0, "Dynamic"},
        {36, 38, 0, "(Graphic Gap)"},
        {36, 40, 0, programs},
        {36, 44, 0, none},
        // The whole-band page has no board-set test.
        {36, 34, 1, "Graphic Gap"},
        {94, 32, 0, "Pelora"},
        {94, 33, 0, "1"},
        {94, 34, 0, "Graphic Gap"},
        {94, 35, 0, UI::FunctionDisplayboard::sampleText(13, precision, false)},
        {94, 36, 0, "Dynamic"},
        {94, 38, 0, "Graphic Gap"},
        {94, 40, 0, programs},
        {94, 34, 1, none},
        {94, 40, 1, none},
        {101, 32, 0, "Pannero"},
        {101, 33, 0, "1"},
        {101, 34, 0, "Gap"},
        {101, 35, 0, UI::FunctionDisplayboard::sampleText(9, precision, board->isTimeWithoutPoint())},
        {101, 36, 0, "Dynamic"},
        {101, 38, 0, "(Graphic Gap)"},
        {101, 40, 0, programs},
        // The text page answers a command of board set 1 like any other.
        {101, 34, 1, "Gap"},
        {101, 40, 1, programs},
        {152, 32, 0, "Zintel"},
        {152, 34, 0, "Graphic Gap"},
        {185, 32, 0, "Zintel"},
        {185, 33, 0, "1"},
        {277, 32, 0, "Quarn LED"},
        {277, 34, 0, "Gap"},
    };
    for (const GapQueryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code) + " board set "
                     + std::to_string(c.boardIndex));
        QVariant answer;
        EXPECT_TRUE(framesOf([&] { answer = ask(c.id, c.code, c.boardIndex, 3); }).empty());
        EXPECT_EQ(answer, c.expected);
    }
}

TEST_F(GapPagesTest, GapPagesCountThemselvesForTheTimeToBeatWorker)
{
    openRanking();
    const struct
    {
        uint id;
        uint boardIndex;
        int added;
    } cases[]{{36, 0, 1}, {36, 1, 1}, {94, 0, 1}, {94, 1, 0}, {101, 0, 1}, {152, 0, 1}, {277, 0, 1}, {95, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " board set " + std::to_string(c.boardIndex));
        const int before = board->pageCount();
        QVariant answer;
        EXPECT_TRUE(framesOf([&] { answer = ask(c.id, Command::CHECK_COUNT, c.boardIndex); }).empty());
        EXPECT_FALSE(answer.isValid());
        EXPECT_EQ(board->pageCount() - before, c.added);
    }
}

TEST_F(GapPagesTest, GapPagesHandEveryCodeToTheRenderer)
{
    openRanking();
    // The gap is shown on a time, blanked on an athlete and the clears,
    // armed on a start (athlete 12 has no start here: it is blanked), its
    // refresh stopped on a stop; the queries reach it too and draw nothing.
    const std::vector<uint> codes{Command::SHOW_TIME, Command::SHOW_ATHLETE, Command::CLEAR, Command::CLEAR_ATHLETE,
                                  Command::START_RUNNING_TIME, Command::STOP_RUNNING_TIME, Command::GET_NAME,
                                  Command::GET_PROGRAMS, Command::CHECK_COUNT, Command::SCROLL_RANKING};
    for (const GapPage& page : GapPages)
        for (uint code : codes)
            expectRendererTrace(page, code, 0);
    // The time of athlete 12 draws on each page.
    for (const GapPage& page : GapPages)
        EXPECT_FALSE(traceOf([&] { ask(page.id, Command::SHOW_TIME, 0, 2); }).frames.empty()) << page.id;
}

TEST_F(GapPagesTest, InTheStopwatchEveryGapPageDrawsOnBoardSetOne)
{
    openBoard("SS_CO");
    // The page at half a band answers board set 1 nothing but still hands
    // it to the renderer, which shows the stopwatch's gap there.
    for (const GapPage& page : GapPages) {
        for (uint code : {uint(Command::SHOW_ATHLETE), uint(Command::CLEAR), uint(Command::STOP_RUNNING_TIME)})
            expectRendererTrace(page, code, 1);
        EXPECT_FALSE(traceOf([&] { ask(page.id, Command::SHOW_ATHLETE, 1, 2); }).frames.empty()) << page.id;
    }
}

TEST_F(GapPagesTest, PageNoneAnswersNothingAndDrawsNothing)
{
    openRanking();
    for (uint id : {95u, 186u}) {
        for (uint code : {32u, 33u, 34u, 35u, 36u, 38u, 40u, 44u, 45u, 37u, 64u, 65u, 128u, 132u, 512u, 513u}) {
            SCOPED_TRACE(std::to_string(id) + " code " + std::to_string(code));
            QVariant answer;
            const Trace trace = traceOf([&] { answer = ask(id, code); });
            EXPECT_TRUE(trace.frames.empty());
            EXPECT_TRUE(trace.resets.isEmpty());
            // The pixel-board form names its board type only.
            if (!(id == 186 && code == 32)) {
                EXPECT_FALSE(answer.isValid());
            }
        }
    }
}

} // namespace gappages_test
