// The ranking pages of the text and graphic boards on a live ranking of
// twelve rows (ties, a bib too wide for the narrow column, laps behind, two
// groups): the podium of three fixed places and the rolling windows moved by
// the scroll step of the service thread, which the test runs step by step;
// read off a board client on the loopback.
#include "rankingboardfixture.h"

#include "core/raceparameters.h"
#include "displayboard/functiondisplayboard.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rollingrankpages_test {

using namespace Kx::Qiv3;
using Test::clearFrame;
using Test::drawFrame;
using Test::textFrame;
using Command = UI::DisplayboardCommand;

QVariant programList(std::initializer_list<int> types)
{
    QVariantList list;
    for (int type : types)
        list.append(type);
    return list;
}

// The rank and bib a 12-unit ranking row starts with, as the graphic boards
// draw position `position` of the fixture's ranking in row `row` of a band.
std::string rankRowFrame(uint line, uint row, uint position)
{
    const Test::RankingRow& shown = Test::RankingRows.at(position - 1);
    // Ranks above 99 and bibs above 99 leave their field blank.
    const QString rank = shown.rank >= 1 && shown.rank <= 99 ? QString::asprintf("%-2d", shown.rank) : "  ";
    const QString bib = shown.bib <= 99 ? QString::asprintf("%3lld", shown.bib) : "   ";
    const QByteArray text = (rank + QChar(0xFF) + bib).toLatin1();
    return drawFrame(1, 0, int(line) * 24 + int(row) * 12, 0x80, 2, text);
}

class RankingPagesTest : public Test::RankingBoardTest
{
protected:
    QVariant ask(uint id, uint code, uint line = 0, uint boardIndex = 0)
    {
        Command command;
        command.code = code;
        command.boardIndex = boardIndex;
        command.run = 1;
        return board->bdispFunctions().value(id)(command, line);
    }

    // The pages shown on the board lines 0, 1, ...
    void showPages(const std::vector<uint>& ids)
    {
        UI::DisplayFunctionMap pages;
        for (uint line = 0; line < ids.size(); ++line)
            pages.insert(line, board->bdispFunctions().value(ids.at(line)));
        board->replaceActiveBdispFunctions(pages);
    }

    // The ranking rows kept from the fixture's first `count`.
    void keepRows(int count)
    {
        Entities::EntityList<Entities::Ranking> kept;
        for (int position = 1; position <= count; ++position)
            kept.append(rowAt(uint(position)));
        race->realTimeRankingModel()->updateList(kept);
    }

    // The top positions after each of `steps` scroll steps.
    std::vector<uint> topsAfter(int steps)
    {
        std::vector<uint> tops;
        for (int step = 0; step < steps; ++step) {
            board->rankScrollStep();
            tops.push_back(board->rankScrollTop());
        }
        return tops;
    }

    QString sample(bool withoutPoint = false) const
    {
        return UI::FunctionDisplayboard::sampleText(9, board->raceTimePrecision(), withoutPoint);
    }
};

bool holds(const std::vector<std::string>& frames, const std::string& frame)
{
    return std::count(frames.begin(), frames.end(), frame) == 1;
}

// --- The podium ---

TEST_F(RankingPagesTest, PodiumPagesAnswerTheirPlaceOnBoardSetZeroOnly)
{
    openRanking();
    const QString s = sample();
    const QVariant programs = programList({0, 1, 3, 5, 4, 6, 8});
    const struct
    {
        uint id;
        uint code;
        QVariant expected;
    } cases[]{
        {137, 32, "Pannero"},
        {137, 33, "4"},
        {137, 34, "1 Num Time Name"},
        {138, 34, "2 Num Time Name"},
        {139, 34, "3 Num Time Name"},
        {137, 35, QString("  1 45678 " + s + " Name")},
        {139, 35, QString("  3 45678 " + s + " Name")},
        {138, 36, "Static"},
        {138, 38, ""},
        {139, 40, programs},
        {137, 44, QVariant()},
        {283, 32, "Quarn LED"},
        {283, 34, "1 Num Time Name"},
        {285, 35, QString("  3 45678 " + s + " Name")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code));
        EXPECT_EQ(ask(c.id, c.code), c.expected);
        EXPECT_EQ(ask(c.id, c.code, 0, 1), QVariant());
    }
    // A command for board set 1 draws nothing.
    EXPECT_TRUE(framesOf([&] { ask(137, Command::SHOW_TIME, 2, 1); }).empty());
}

TEST_F(RankingPagesTest, PodiumShowsEachPlaceAndFollowsTheRanking)
{
    openRanking();
    // Each page writes the rank line its place holds, as the ranking writer
    // writes it; places 3 and 4 are tied at rank 3.
    for (uint id : {137u, 138u, 139u}) {
        const uint place = id - 136;
        SCOPED_TRACE(place);
        for (uint code : {uint(Command::SHOW_ATHLETE), uint(Command::SHOW_TIME), uint(Command::REFRESH_RANKING)}) {
            board->invalidateLines(3, true, false, false);
            const auto shown = framesOf([&] { ask(id, code, 3); });
            board->invalidateLines(3, true, false, false);
            const auto written = framesOf([&] { board->showRankOrClear(place, 3, 4, boost::none); });
            EXPECT_EQ(shown, written) << code;
            ASSERT_FALSE(shown.empty());
        }
    }
    // The group of the command: the third of group 2 is bib 16.
    Command inGroup;
    inGroup.code = Command::SHOW_TIME;
    inGroup.groupIndex = 2u;
    board->invalidateLines(3, true, false, false);
    const auto grouped = framesOf([&] { board->bdispFunctions().value(139)(inGroup, 3); });
    board->invalidateLines(3, true, false, false);
    EXPECT_EQ(grouped, framesOf([&] { board->showRankOrClear(3, 3, 4, 2u); }));

    // The ranking changes: the refresh moves the podium.
    keepRows(2);
    const std::string blank = textFrame(3 * 256, QByteArray(36, ' '));
    EXPECT_EQ(framesOf([&] { ask(139, Command::REFRESH_RANKING, 3); }), std::vector<std::string>{blank});
    board->invalidateLines(3, true, false, false);
    const auto second = framesOf([&] { ask(138, Command::REFRESH_RANKING, 3); });
    board->invalidateLines(3, true, false, false);
    EXPECT_EQ(second, framesOf([&] { board->showRankOrClear(2, 3, 4, boost::none); }));
}

TEST_F(RankingPagesTest, PodiumClearsOnlyOnItsClearCodes)
{
    openRanking();
    const std::string blank = textFrame(2 * 256, QByteArray(36, ' '));
    for (uint code : {uint(Command::CLEAR), uint(Command::CLEAR_DUAL_LANES)}) {
        board->lineCacheEntry(6) = QStringLiteral("name");
        board->lineCacheEntry(7) = QStringLiteral("other");
        EXPECT_EQ(framesOf([&] { ask(138, code, 2); }), std::vector<std::string>{blank}) << code;
        EXPECT_TRUE(board->lineCacheEntry(6).isEmpty());
        EXPECT_FALSE(board->lineCacheEntry(7).isEmpty());
    }
    for (uint code : {uint(Command::CLEAR_ATHLETE), uint(Command::START_RUNNING_TIME),
                      uint(Command::STOP_RUNNING_TIME), uint(Command::SCROLL_RANKING)})
        EXPECT_TRUE(framesOf([&] { ask(138, code, 2); }).empty()) << code;
}

// --- The rolling windows ---

TEST_F(RankingPagesTest, RollingPagesAnswerTheirQueries)
{
    openRanking();
    const QVariant programs = programList({0, 1, 5, 4, 8});
    const QString second = "1 123 " + sample() + " Name";
    const struct
    {
        uint id;
        uint code;
        QVariant expected;
    } cases[]{
        {64, 32, "Pelora"},
        {64, 33, "2"},
        {64, 34, "Rolling rank from 1st (2 Pos)"},
        {64, 35, "Rolling rank from 1st (2 Pos)"},
        {65, 34, "Rolling rank from 3th (2 Pos)"},
        {67, 34, "Rolling rank from 1st (3 Pos)"},
        {68, 35, "Rolling rank from 4th (3 Pos)"},
        {68, 36, "Static"},
        {67, 38, second},
        {65, 40, programs},
        {69, 32, "Pannero"},
        {69, 33, "4"},
        {70, 34, "Rolling rank from 2nd (1 Pos)"},
        {71, 34, "Rolling rank from 3th (1 Pos)"},
        {70, 35, QString("Rolling rank from 2 23456 " + sample() + " Name")},
        {71, 38, ""},
        {71, 40, programs},
        {60, 34, "Time & Rol 2 Rank"},
        {61, 34, "Time & Rol 3Rank"},
        {63, 34, "Time & Rol 3 Rank"},
        {60, 33, "1"},
        {62, 33, "2"},
        {60, 35, "Time G"},
        {62, 35, UI::FunctionDisplayboard::sampleText(27, board->raceTimePrecision(), false)},
        {61, 38, "Rt 3R L Time"},
        {62, 38, "Time & Rol 2 Rank L Time N."},
        {60, 36, "Dynamic"},
        {63, 40, programList({5})},
        {172, 32, "Zintel"},
        {172, 34, "Rolling rank from 1st (2 Pos)"},
        {66, 32, "Pelora"},
        {66, 33, "2"},
        {66, 34, "Rolling rank from 5th (2 Pos)"},
        {66, 35, "Rolling rank from 5th (2 Pos)"},
        {66, 36, "Static"},
        // The window from the fifth shows its own first rank in the sample.
        {66, 38, QString("5 123 " + sample() + " Name")},
        {66, 40, programs},
        {66, 44, QVariant()},
        {66, 45, QVariant()},
        {174, 32, "Zintel"},
        {174, 34, "Rolling rank from 5th (2 Pos)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code));
        EXPECT_EQ(ask(c.id, c.code), c.expected);
    }
    // The rolling pages serve both board sets; the swimming time pages the
    // first two only.
    EXPECT_EQ(ask(64, 34, 0, 1), QVariant("Rolling rank from 1st (2 Pos)"));
    EXPECT_EQ(ask(66, 38, 0, 1), ask(66, 38));
    EXPECT_EQ(ask(60, 34, 0, 1), QVariant("Time & Rol 2 Rank"));
    EXPECT_EQ(ask(60, 34, 0, 2), QVariant());
}

TEST_F(RankingPagesTest, BoardsWithConsecutiveOffsetsRollTogetherAndWrapAtTheEnd)
{
    openRanking();
    showPages({64, 65});
    // The board check switches the rolling on at the first position.
    board->checkSelectedDisplayboards(false);
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(board->rankScrollNextStart(), 1u);

    const auto frames = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 2u);
    // Ranks 2 and 3 on the first board, 4 and 5 on the next one (the wide
    // bib of rank 5 is left out of the narrow column).
    for (const std::string& row : {rankRowFrame(0, 0, 2), rankRowFrame(0, 1, 3), rankRowFrame(1, 0, 4),
                                   drawFrame(1, 0, 36, 0x80, 2, "5 \xff   ")})
        EXPECT_TRUE(holds(frames, row)) << row << "\n" << ::testing::PrintToString(frames);

    const auto next = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 3u);
    for (const std::string& row : {rankRowFrame(0, 0, 3), rankRowFrame(0, 1, 4), rankRowFrame(1, 1, 6)})
        EXPECT_TRUE(holds(next, row)) << row;

    // The second board reaches the last rows at top 9; the step after it
    // starts again at the first position.
    EXPECT_EQ(topsAfter(7), (std::vector<uint>{4, 5, 6, 7, 8, 9, 1}));
    const auto restarted = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 2u);
    EXPECT_TRUE(holds(restarted, rankRowFrame(0, 0, 2)));
}

TEST_F(RankingPagesTest, RollingStopsAtTheHighestPositionShown)
{
    openRanking();
    board->setMaxScrollIndex(6);
    showPages({64, 65});
    board->checkSelectedDisplayboards(false);
    EXPECT_EQ(topsAfter(4), (std::vector<uint>{2, 3, 1, 2}));
    // Above the highest position the row is blanked, not drawn.
    board->setMaxScrollIndex(5);
    board->setRankScroll(3, 3);
    const auto frames = framesOf([&] { board->rankScrollStep(); });
    EXPECT_TRUE(holds(frames, clearFrame(1, 0, 36, 180, 12, 0x80))) << ::testing::PrintToString(frames);
    EXPECT_EQ(topsAfter(1), (std::vector<uint>{1}));
}

TEST_F(RankingPagesTest, RollingByPageJumpsToTheFirstRankNotShown)
{
    openRanking();
    board->setIsRotatingRankByPage(true);
    showPages({64, 65});
    board->checkSelectedDisplayboards(false);
    // Each step counts the rows drawn: four a page.
    EXPECT_EQ(topsAfter(4), (std::vector<uint>{1, 5, 9, 1}));
}

TEST_F(RankingPagesTest, TextLinesRollOneRankEachAndWrapAtTheLastRow)
{
    openRanking();
    showPages({69, 70, 71});
    board->checkSelectedDisplayboards(false);
    board->invalidateLines(0, true, false, false);
    const auto frames = framesOf([&] { board->rankScrollStep(); });
    board->invalidateLines(0, true, false, false);
    const auto written = framesOf([&] { board->showRankOrClear(2, 0, 4, boost::none); });
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(holds(frames, written.front()));
    // The third line reaches the twelfth row at top 10.
    EXPECT_EQ(topsAfter(10), (std::vector<uint>{3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
}

TEST_F(RankingPagesTest, AThreeRowWindowPastTheEndBlanksItsLastRowAndRestarts)
{
    openRanking();
    keepRows(5);
    showPages({68});
    board->checkSelectedDisplayboards(false);
    board->setRankScroll(1, 1);
    Command scroll;
    scroll.code = Command::SCROLL_RANKING;
    scroll.boardIndex = 1;
    scroll.logicalChannel = Qiv3Enum::QSTOP;
    const auto frames = framesOf([&] { board->bdispFunctions().value(68)(scroll, 1); });
    // Ranks 4 and 5 in the rows of 8 units, the third row blanked.
    EXPECT_TRUE(holds(frames, drawFrame(1, 0, 24, 0x80, 1, "3 \xff  14"))) << ::testing::PrintToString(frames);
    EXPECT_TRUE(holds(frames, drawFrame(1, 0, 32, 0x80, 1, "5 \xff   ")));
    EXPECT_TRUE(holds(frames, clearFrame(1, 0, 40, 180, 8, 0x80)));
    EXPECT_EQ(frames.back(), drawFrame(1, 0, 0, 0, 0, ""));
    EXPECT_EQ(board->rankScrollNextStart(), 3u);
    EXPECT_EQ(topsAfter(1), (std::vector<uint>{1}));
}

TEST_F(RankingPagesTest, AScrollDrawsAGraphicWindowOnlyWhenTheTopMoved)
{
    openRanking();
    showPages({64});
    board->checkSelectedDisplayboards(false);
    Command scroll;
    scroll.code = Command::SCROLL_RANKING;
    scroll.boardIndex = 1;
    board->setRankScroll(4, 4);
    EXPECT_FALSE(framesOf([&] { board->bdispFunctions().value(64)(scroll, 0); }).empty());
    EXPECT_EQ(board->rankScrollNextStart(), 6u);
    // The same top again: nothing drawn, nothing counted.
    EXPECT_TRUE(framesOf([&] { board->bdispFunctions().value(64)(scroll, 0); }).empty());
    EXPECT_EQ(board->rankScrollNextStart(), 6u);
    // A refresh redraws at the top without counting or remembering it.
    Command refresh = scroll;
    refresh.code = Command::REFRESH_RANKING;
    const auto redrawn = framesOf([&] { board->bdispFunctions().value(64)(refresh, 0); });
    EXPECT_TRUE(holds(redrawn, rankRowFrame(0, 0, 4)));
    EXPECT_EQ(board->rankScrollNextStart(), 6u);
    EXPECT_EQ(board->boardPageState(0).shownTopPosition, 4u);
    // A clear of a rolling ranking starts it again at the first position
    // and forgets the top shown; a clear leaves a ranking that does not
    // roll standing.
    Command clear;
    clear.code = Command::CLEAR;
    EXPECT_EQ(framesOf([&] { board->bdispFunctions().value(64)(clear, 0); }),
              std::vector<std::string>{clearFrame(1, 0, 0, 180, 24, 0)});
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(board->boardPageState(0).shownTopPosition, 0u);
    board->setRankScroll(0, 0);
    board->bdispFunctions().value(65)(clear, 1);
    EXPECT_EQ(board->rankScrollTop(), 0u);
}

TEST_F(RankingPagesTest, RollingStartsAgainAfterAReenableAndWhenTheRankingChanges)
{
    openRanking();
    showPages({64, 65});
    board->checkSelectedDisplayboards(false);
    EXPECT_EQ(topsAfter(3), (std::vector<uint>{2, 3, 4}));

    // Blank boards stand still; brought back, the rolling starts over.
    board->clear(true);
    const uint standing = board->rankScrollTop();
    EXPECT_EQ(topsAfter(2), (std::vector<uint>{standing, standing}));
    board->reenable(false, true);
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(topsAfter(2), (std::vector<uint>{1, 2}));

    // The ranking changed: the windows are redrawn from the first position.
    EXPECT_EQ(topsAfter(2), (std::vector<uint>{3, 4}));
    race->setRankingChangedFlag(true);
    const auto frames = framesOf([&] { board->refreshRankingCommands(); });
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_GE(std::count(frames.begin(), frames.end(), rankRowFrame(0, 0, 1)), 1)
        << ::testing::PrintToString(frames);
    const auto next = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 2u);
    EXPECT_TRUE(holds(next, rankRowFrame(0, 0, 2)));
}

// --- The window from the fifth rank ---

TEST_F(RankingPagesTest, WindowFromTheFifthShowsFiveAndSixAndDrawsAScrollOnlyWhenTheTopMoved)
{
    openRanking();
    EXPECT_EQ(board->rankScrollTop(), 0u);
    EXPECT_EQ(ask(66, Command::CHECK_RESET), QVariant());
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(board->rankScrollNextStart(), 1u);
    // Rank 5's bib is too wide for the narrow column; rank 6 is the
    // fixture's rank 0, shown without a rank.
    const std::string fifth = drawFrame(1, 0, 24, 0x80, 2, "5 \xff   ");
    const auto shown = framesOf([&] { ask(66, Command::SHOW_TIME, 1); });
    EXPECT_TRUE(holds(shown, fifth)) << ::testing::PrintToString(shown);
    EXPECT_TRUE(holds(shown, rankRowFrame(1, 1, 6)));
    EXPECT_EQ(shown.back(), drawFrame(1, 0, 0, 0, 0, ""));
    // Only a scroll step counts its rows and remembers its top.
    EXPECT_EQ(board->rankScrollNextStart(), 1u);
    EXPECT_EQ(board->boardPageState(1).shownTopPosition, 0u);

    const auto scrolled = framesOf([&] { ask(66, Command::SCROLL_RANKING, 1, 1); });
    EXPECT_TRUE(holds(scrolled, fifth));
    EXPECT_TRUE(holds(scrolled, rankRowFrame(1, 1, 6)));
    EXPECT_EQ(board->rankScrollNextStart(), 3u);
    EXPECT_EQ(board->boardPageState(1).shownTopPosition, 1u);
    // The same top again: nothing drawn, nothing counted.
    EXPECT_TRUE(framesOf([&] { ask(66, Command::SCROLL_RANKING, 1, 1); }).empty());
    EXPECT_EQ(board->rankScrollNextStart(), 3u);
    // Twelve rows hold a seventh rank: the window goes on.
    EXPECT_FALSE(board->rankScrollRestarts());
}

TEST_F(RankingPagesTest, WindowFromTheFifthRollsBelowTheFirstFour)
{
    openRanking();
    showPages({64, 65, 66});
    board->checkSelectedDisplayboards(false);
    const auto frames = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 2u);
    for (const std::string& row : {rankRowFrame(1, 1, 5), rankRowFrame(2, 0, 6), rankRowFrame(2, 1, 7)})
        EXPECT_TRUE(holds(frames, row)) << row << "\n" << ::testing::PrintToString(frames);
}

struct FifthWindowEndCase
{
    int rows;
    bool restarts;
    uint nextStart;
};

TEST_F(RankingPagesTest, WindowFromTheFifthAsksForARestartAtTheEndOfTheRanking)
{
    openRanking();
    // The ranking shrinks from case to case; the restart flag, once set,
    // stays until the next scroll step. Six rows: both drawn but no seventh
    // rank; five rows: the second row is blanked.
    const std::vector<FifthWindowEndCase> cases{{12, false, 3}, {7, false, 3}, {6, true, 3}, {5, true, 2}};
    for (const FifthWindowEndCase& c : cases) {
        SCOPED_TRACE(c.rows);
        keepRows(c.rows);
        ask(66, Command::CHECK_RESET);
        // The clear forgets the top last drawn, so that the step draws.
        framesOf([&] { ask(66, Command::CLEAR); });
        const auto frames = framesOf([&] { ask(66, Command::SCROLL_RANKING, 0, 1); });
        EXPECT_TRUE(holds(frames, drawFrame(1, 0, 0, 0x80, 2, "5 \xff   "))) << ::testing::PrintToString(frames);
        EXPECT_EQ(holds(frames, clearFrame(1, 0, 12, 180, 12, 0x80)), c.rows < 6);
        EXPECT_EQ(board->rankScrollRestarts(), c.restarts);
        EXPECT_EQ(board->rankScrollNextStart(), c.nextStart);
    }
}

TEST_F(RankingPagesTest, WindowFromTheFifthShowsTheLanesInSwimming)
{
    openRanking("SW_MA");
    ask(66, Command::CHECK_RESET);
    const auto shown = framesOf([&] { ask(66, Command::SHOW_TIME, 1); });
    Command lanes;
    lanes.code = Command::SHOW_TIME;
    lanes.boardType = Command::PELORA_BOARD;
    lanes.run = 1;
    const auto expected = framesOf([&] {
        board->showSwimmingLaneLinesLarge(lanes, 5, 1, 0, true, 0x80, 0);
        board->showSwimmingLaneLinesLarge(lanes, 6, 1, 1, true, 0x80, 0);
    });
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(shown.size(), expected.size() + 1) << ::testing::PrintToString(shown);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shown.begin()));
    EXPECT_FALSE(holds(shown, rankRowFrame(1, 1, 6)));
}

TEST_F(RankingPagesTest, WindowFromTheFifthBlanksItsBandOnTheClears)
{
    openRanking();
    for (uint code : {uint(Command::CLEAR), uint(Command::CLEAR_DUAL_LANES)}) {
        SCOPED_TRACE(code);
        board->setRankScroll(4, 7);
        board->boardPageState(2).shownTopPosition = 4;
        for (int entry : {6, 7, 8})
            board->lineCacheEntry(entry) = QStringLiteral("cached");
        EXPECT_EQ(framesOf([&] { ask(66, code, 2); }), std::vector<std::string>{clearFrame(1, 0, 48, 180, 24, 0)});
        EXPECT_EQ(board->rankScrollTop(), 1u);
        EXPECT_EQ(board->rankScrollNextStart(), 1u);
        EXPECT_EQ(board->boardPageState(2).shownTopPosition, 0u);
        // The band's two rows are forgotten, the line's third field kept.
        EXPECT_TRUE(board->lineCacheEntry(6).isEmpty());
        EXPECT_TRUE(board->lineCacheEntry(7).isEmpty());
        EXPECT_FALSE(board->lineCacheEntry(8).isEmpty());
    }
    // A ranking that does not roll stays off; other codes draw nothing.
    board->setRankScroll(0, 0);
    EXPECT_EQ(framesOf([&] { ask(66, Command::CLEAR, 2); }).size(), 1u);
    EXPECT_EQ(board->rankScrollTop(), 0u);
    for (uint code : {uint(Command::CLEAR_ATHLETE), uint(Command::STOP_RUNNING_TIME), 129u, 68u})
        EXPECT_TRUE(framesOf([&] { ask(66, code, 2); }).empty()) << code;
}

// --- The rank-line stubs of the graphic boards ---

TEST_F(RankingPagesTest, RankLineStubsNameTheLanesAndServeBoardSetZeroAloneInSwimming)
{
    openRanking("SW_MA");
    const struct
    {
        uint id;
        const char* name;
    } stubs[]{{17, "1&2 Lane Time Name"},     {18, "3&4 Lane Time Name"},     {32, "1&2&3 Lane Time Name"},
              {33, "4&5&6 Lane Time Name"},   {142, "1&2 Lane Time Name"},    {151, "4&5&6 Lane Time Name"}};
    for (const auto& stub : stubs) {
        SCOPED_TRACE(stub.id);
        EXPECT_EQ(ask(stub.id, Command::GET_NAME), QVariant(stub.name));
        EXPECT_EQ(ask(stub.id, Command::GET_LINES), QVariant("2"));
        EXPECT_EQ(ask(stub.id, Command::GET_NAME, 0, 1), QVariant());
        EXPECT_TRUE(framesOf([&] { ask(stub.id, Command::SHOW_TIME, 1, 1); }).empty());
    }
}

TEST_F(RankingPagesTest, RankLineStubsHandBoardSetOneToTheirBodyOutsideSwimming)
{
    openRanking();
    for (uint id : {17u, 18u, 32u, 33u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ask(id, Command::GET_NAME, 0, 1), ask(id, Command::GET_NAME));
        EXPECT_FALSE(ask(id, Command::GET_NAME).toString().isEmpty());
    }
    EXPECT_EQ(ask(18, Command::GET_NAME), QVariant("3&4 Num Time Name"));
}

} // namespace rollingrankpages_test
