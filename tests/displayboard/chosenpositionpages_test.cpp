// The text pages of a ranking position the user entered for the board: the
// n-th of the ranking, the ranking rolling from the n-th, and the n-th last
// arrival. What each answers about itself with and without a position in the
// race's board list, and what it leaves on the boards as a client on
// 127.0.0.1 reads it: on a live ranking of twelve rows moved by the scroll
// step, and in races whose finishes include annulled and disqualified stops.
#include "rankingboardfixture.h"
#include "riderpagesfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/displayboardslistmodelex.h"
#include "racedata/athleteslistmodelex.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

#include <gtest/gtest.h>

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace chosenpositionpages_test {

using namespace Kx::Qiv3;
using Test::textFrame;
using Command = UI::DisplayboardCommand;
using UI::RaceParameters;

// A board of the race's list: its address and the position entered for it.
using StoredBoard = std::pair<uint, boost::optional<qint64>>;

// The boards of the list, each showing the page.
std::unique_ptr<UI::DisplayboardsListModelEx> boardList(UI::RunningRace& race, UI::RunningDisplayboard& board,
                                                        const std::vector<StoredBoard>& boards, uint page)
{
    auto list = std::make_unique<UI::DisplayboardsListModelEx>(&race, &board);
    QJsonArray rows;
    for (const StoredBoard& stored : boards) {
        QJsonObject row{{"RowIndex", int(stored.first)}, {"DisplayboardIndex", int(page)}};
        if (stored.second)
            row.insert("Data", *stored.second);
        rows.append(row);
    }
    EXPECT_TRUE(list->convertJSonArray(rows));
    return list;
}

QVariant programs(std::initializer_list<int> types)
{
    QVariantList list;
    for (int type : types)
        list.append(type);
    return list;
}

// The rank line position p of the fixture's ranking begins with on a text
// board: the rank left, the bib right in nine characters.
QByteArray rankField(uint position)
{
    const Test::RankingRow& row = Test::RankingRows.at(position - 1);
    return QString::asprintf("%-2d   %3lld ", row.rank, row.bib).toLatin1();
}

// --- On the live ranking ---

class ChosenRankPagesTest : public Test::RankingBoardTest
{
protected:
    // Address 1 keeps position 3, address 2 is listed without one, address
    // 5 is not listed.
    void openWithPositions(const char* configuration = "SI_AS", qint64 position = 3)
    {
        openRanking(configuration);
        storeBoards({{1, position}, {2, boost::none}}, 231);
    }

    void storeBoards(const std::vector<StoredBoard>& boards, uint page)
    {
        race->setDisplayboardsModel(boardList(*race, *board, boards, page));
        emit race->modelsReset();
    }

    void reopen(const char* configuration)
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        close(race);
        openWithPositions(configuration);
    }

    QVariant ask(uint id, uint code, uint line, uint boardIndex = 0)
    {
        Command command;
        command.code = code;
        command.boardIndex = boardIndex;
        return board->bdispFunctions().value(id)(command, line);
    }

    std::vector<std::string> shown(uint id, uint code, uint line, uint boardIndex = 0)
    {
        board->invalidateLines(line, true, true, true);
        return framesOf([&] { ask(id, code, line, boardIndex); });
    }

    // What the ranking writer leaves on the line for the position.
    std::vector<std::string> rankLine(uint position, uint line, uint kind)
    {
        board->invalidateLines(line, true, true, true);
        return framesOf([&] { board->showRankOrClear(position, line, kind, boost::none); });
    }

    void keepRows(int count)
    {
        Entities::EntityList<Entities::Ranking> kept;
        for (int position = 1; position <= count; ++position)
            kept.append(rowAt(uint(position)));
        race->realTimeRankingModel()->updateList(kept);
    }

    QString sample() const
    {
        return UI::FunctionDisplayboard::sampleText(9, board->raceTimePrecision(), board->isTimeWithoutPoint());
    }
};

struct QueryCase
{
    uint id;
    uint code;
    uint line;
    QVariant expected;
    uint boardIndex = 0;
};

TEST_F(ChosenRankPagesTest, PagesAnswerWithTheBoardsPositionAndWithout)
{
    openWithPositions();
    const QString s = sample();
    const QVariant none;
    const QVariant ranked = programs({0, 1, 3, 5, 4, 6, 8});
    const QVariant rolling = programs({0, 1, 5, 4, 8});
    const std::vector<QueryCase> cases{
        {231, 32, 1, "Pannero"},
        {231, 33, 1, "4"},
        {231, 34, 1, "nRank Num Time Name"},
        {231, 35, 1, QString("123 12345 " + s + " Name")},
        {231, 36, 1, "Static"},
        {231, 38, 1, ""},
        {231, 40, 1, ranked},
        {231, 44, 1, none},
        {231, 48, 1, "Insert the position"},
        {231, 49, 1, "  3 Num Time Name"},
        {231, 49, 2, "nRank Num Time Name"},
        {231, 49, 5, "nRank Num Time Name"},
        {231, 34, 1, "nRank Num Time Name", 1},
        {232, 33, 1, "4"},
        {232, 34, 1, "Rolling rank from n (1 Pos)"},
        {232, 35, 1, QString("Rolling rank from n 23456 " + s + " Name")},
        {232, 38, 1, ""},
        {232, 40, 1, rolling},
        {232, 48, 1, "Insert from position"},
        {232, 49, 1, "Rolling rank from 3 (1 Pos)"},
        {232, 49, 2, "Rolling rank from n (1 Pos)"},
        {232, 49, 1, "Rolling rank from 3 (1 Pos)", 1},
        {233, 32, 1, "Pannero"},
        {233, 33, 1, "2"},
        {233, 34, 1, "nRank Num Time"},
        {233, 35, 1, QString("123 12345 " + s)},
        {233, 40, 1, ranked},
        {233, 49, 1, "  3 Num Time"},
        {233, 49, 5, "nRank Num Time"},
        {234, 33, 1, "2"},
        {234, 35, 1, QString("Rolling rank from n 23456 " + s)},
        {234, 48, 1, "Insert from position"},
        {234, 49, 5, "Rolling rank from n (1 Pos)"},
        {235, 32, 1, "Pannero"},
        {235, 33, 1, "4"},
        {235, 34, 1, "Last n Arrived"},
        {235, 35, 1, "Last n Arrived"},
        {235, 36, 1, "Static"},
        {235, 38, 1, QString("1 123 " + UI::FunctionDisplayboard::sampleText(9, board->raceTimePrecision(), false)
                             + " Name")},
        {235, 40, 1, programs({0, 1, 8})},
        {235, 48, 1, "Insert the position"},
        {235, 49, 1, "Last 3 Arrived"},
        {235, 49, 2, "Last n Arrived"},
        {235, 32, 1, none, 1},
        {235, 49, 1, none, 1},
        {236, 33, 1, "2"},
        {236, 38, 1, QString("1 123 " + UI::FunctionDisplayboard::sampleText(9, board->raceTimePrecision(), false))},
        {236, 49, 1, "Last 3 Arrived"},
        {236, 34, 1, none, 1},
        {288, 32, 1, "Quarn LED"},
        {288, 49, 1, "  3 Num Time Name"},
        {291, 34, 1, "Rolling rank from n (1 Pos)"},
        {292, 49, 1, "Last 3 Arrived"},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code) + " line " + std::to_string(c.line)
                     + " set " + std::to_string(c.boardIndex));
        QVariant answer;
        EXPECT_TRUE(framesOf([&] { answer = ask(c.id, c.code, c.line, c.boardIndex); }).empty());
        EXPECT_EQ(answer, c.expected);
    }
    // The board list shows the name with the position.
    const auto* list = race->displayboardsModel();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->data(list->index(0), UI::DisplayboardsListModelEx::VisualizationRole),
              QVariant("  3 Num Time Name"));
    EXPECT_EQ(list->data(list->index(1), UI::DisplayboardsListModelEx::VisualizationRole),
              QVariant("nRank Num Time Name"));
}

TEST_F(ChosenRankPagesTest, TheShortPageNamesTheLaneInSwimming)
{
    openWithPositions("SW_MA");
    EXPECT_EQ(ask(233, 34, 1), QVariant("nRank Lane Time"));
    EXPECT_EQ(ask(233, 49, 1), QVariant("  3 Lane Time"));
    // Without a position the list shows the page's generic name, which
    // names the bib whatever the program.
    EXPECT_EQ(ask(233, 49, 2), QVariant("nRank Num Time"));
    EXPECT_EQ(ask(231, 34, 1), QVariant("nRank Num Time Name"));
    EXPECT_EQ(ask(231, 49, 1), QVariant("  3 Num Time Name"));
}

TEST_F(ChosenRankPagesTest, TheNthPageShowsTheRankAtTheBoardsPositionOrBlanks)
{
    openWithPositions();
    for (uint code : {uint(Command::SHOW_ATHLETE), uint(Command::SHOW_TIME), uint(Command::REFRESH_RANKING),
                      uint(Command::START_RUNNING_TIME)}) {
        SCOPED_TRACE(code);
        const auto frames = shown(231, code, 1);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), textFrame(256, rankField(3)));
        EXPECT_EQ(frames, rankLine(3, 1, 4));
        // Either board set.
        EXPECT_EQ(shown(231, code, 1, 1), frames);
        // Without a line in the list or a position nothing is written.
        EXPECT_TRUE(shown(231, code, 2).empty());
        EXPECT_TRUE(shown(231, code, 5).empty());
    }
    // The short page draws the line in 18 characters.
    EXPECT_EQ(shown(233, Command::SHOW_TIME, 1), rankLine(3, 1, 2));
    EXPECT_TRUE(shown(233, Command::STOP_RUNNING_TIME, 1).empty());

    // Two ranked: the third position blanks the line.
    keepRows(2);
    EXPECT_EQ(shown(231, Command::SHOW_TIME, 1), std::vector<std::string>{textFrame(256, QByteArray(36, ' '))});
    EXPECT_EQ(shown(233, Command::REFRESH_RANKING, 1),
              std::vector<std::string>{textFrame(256, QByteArray(18, ' '))});
}

TEST_F(ChosenRankPagesTest, APositionNoRankingReachesBlanksTheLine)
{
    openRanking();
    storeBoards({{1, 0}, {2, -4}, {3, qint64(1) << 40}}, 231);
    for (uint line : {1u, 2u, 3u}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(shown(231, Command::SHOW_TIME, line),
                  std::vector<std::string>{textFrame(line * 256, QByteArray(36, ' '))});
        // The rolling page waits for a position from 1 on.
        board->setRankScroll(1, 1);
        const auto rolled = shown(232, Command::SCROLL_RANKING, line);
        if (line == 3)
            EXPECT_EQ(rolled, std::vector<std::string>{textFrame(line * 256, QByteArray(36, ' '))});
        else
            EXPECT_TRUE(rolled.empty());
    }
}

TEST_F(ChosenRankPagesTest, TheNthPagesClearTheirLine)
{
    openWithPositions();
    board->lineCacheEntry(3) = QStringLiteral("name");
    EXPECT_EQ(framesOf([&] { ask(231, Command::CLEAR, 1); }),
              std::vector<std::string>{textFrame(256, QByteArray(36, ' '))});
    EXPECT_TRUE(board->lineCacheEntry(3).isEmpty());
    EXPECT_EQ(framesOf([&] { ask(233, Command::CLEAR_DUAL_LANES, 1); }),
              std::vector<std::string>{textFrame(256, QByteArray(18, ' '))});
    for (uint code : {uint(Command::CLEAR_ATHLETE), uint(Command::CLEAR_NO_NAME), uint(Command::SCROLL_RANKING)})
        EXPECT_TRUE(framesOf([&] { ask(231, code, 1); }).empty()) << code;
}

TEST_F(ChosenRankPagesTest, RollingFromTheBoardsPositionFollowsTheScrollAndRestartsAtTheEnd)
{
    openRanking();
    storeBoards({{1, 2}}, 232);
    UI::DisplayFunctionMap pages;
    pages.insert(1, board->bdispFunctions().value(232));
    board->replaceActiveBdispFunctions(pages);
    // The board check sends the reset: the scroll starts at the first
    // position, the page shows the second.
    board->checkSelectedDisplayboards(false);
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(board->rankScrollNextStart(), 1u);
    EXPECT_EQ(shown(232, Command::SHOW_TIME, 1), rankLine(2, 1, 4));
    EXPECT_EQ(board->rankScrollNextStart(), 1u);

    // Each step of the scroll comes on board set 1 and moves the line on.
    board->invalidateLines(1, true, true, true);
    const auto stepped = framesOf([&] { board->rankScrollStep(); });
    EXPECT_EQ(board->rankScrollTop(), 2u);
    ASSERT_FALSE(stepped.empty());
    EXPECT_EQ(stepped.front(), textFrame(256, rankField(3)));
    EXPECT_EQ(board->rankScrollNextStart(), 2u);
    EXPECT_FALSE(board->rankScrollRestarts());

    // The next steps wait for the hold of the first; the page takes them
    // as they come. At top 11 the line shows the last row (12): the scroll
    // is to start again.
    board->setRankScroll(11, 11);
    EXPECT_EQ(shown(232, Command::SCROLL_RANKING, 1, 1), rankLine(12, 1, 4));
    EXPECT_EQ(board->rankScrollNextStart(), 11u);
    EXPECT_TRUE(board->rankScrollRestarts());

    // The short page rolls in 18 characters; a clear leaves the scroll.
    board->setRankScroll(4, 4);
    EXPECT_EQ(shown(234, Command::SCROLL_RANKING, 1, 1), rankLine(5, 1, 2));
    EXPECT_EQ(board->rankScrollNextStart(), 5u);
    EXPECT_EQ(framesOf([&] { ask(234, Command::CLEAR, 1); }),
              std::vector<std::string>{textFrame(256, QByteArray(18, ' '))});
    EXPECT_EQ(board->rankScrollTop(), 4u);
}

TEST_F(ChosenRankPagesTest, ARollingLineWithoutAPositionNeitherDrawsNorMovesTheScroll)
{
    openWithPositions();
    board->setRankScroll(3, 3);
    EXPECT_TRUE(shown(232, Command::SCROLL_RANKING, 2, 1).empty());
    EXPECT_TRUE(shown(232, Command::SCROLL_RANKING, 5, 1).empty());
    EXPECT_EQ(board->rankScrollNextStart(), 3u);
    EXPECT_FALSE(board->rankScrollRestarts());
    // The reset is for every rolling page, with a position or not.
    EXPECT_EQ(ask(232, Command::CHECK_RESET, 5), QVariant());
    EXPECT_EQ(board->rankScrollTop(), 1u);
}

// --- The last arrivals ---

using namespace Kx::Qiv3::Test::riderpages;
using Test::FixtureEvent;
using C = UI::DisplayboardCommand;
using Test::panneropages::blanks;

// A frame of the text boards at a column of the line.
QByteArray lineFrame(uint line, uint column, const QByteArray& text)
{
    return Test::panneropages::textFrame(line, column, text);
}

// The finishes of run 1 (1, 2, void stops of 6, 7 and 8, then 3) and a
// later finish of 4 in run 2.
std::vector<FixtureEvent> finishesOfTwoRuns()
{
    std::vector<FixtureEvent> events = Arrivals;
    events.push_back({4, 2, Qiv3Enum::QSTART, T - 90 * TicksPerSecond});
    events.push_back({4, 2, Qiv3Enum::QSTOP, T - 40 * TicksPerSecond});
    return events;
}

class LastArrivalsTest : public RiderPagesTest
{
protected:
    // A race of the finishes whose board at Line keeps the position, ranked
    // 1, 3, 2 and with the athletes named.
    void openArrivals(const char* configuration, const std::vector<FixtureEvent>& events,
                      const boost::optional<qint64>& position, bool ranked = true)
    {
        openFixture(configuration, Cen, events, [=](UI::RunningRace& opened, UI::RunningDisplayboard& shown) {
            opened.setCurrentRun(1);
            for (uint bib : {1u, 2u, 3u, 4u, 5u})
                storeAthlete(bib, "Surname", "Name");
            opened.setAthletesModel(std::make_unique<UI::AthletesListModelEx>(&opened));
            if (ranked)
                rankedInOrder(opened, {{1, Net1}, {3, Net3}, {2, Net2}});
            opened.setDisplayboardsModel(boardList(opened, shown, {{Line, position}}, 235));
        });
    }

    // The line of the arrival as the text boards show it: rank and bib, the
    // time (or the gap after its marker) and, with the name, the name.
    QByteArray arrivalLine(const QByteArray& rankAndBib, qint64 time, bool named, char marker = '\0',
                           uint bib = 0)
    {
        QByteArray frames = lineFrame(Line, 0, rankAndBib) + textField(9, time, 9 * 256, Cen, marker);
        if (named)
            frames += name(bib, 1, 0, 18, 0, 0, 18, 14, true, 18, 0);
        return frames;
    }
};

TEST_F(LastArrivalsTest, TheNthLastArrivalOfTheCurrentRunIsShownPastTheVoidStops)
{
    const struct
    {
        const char* name;
        qint64 position;
        uint page;
        uint bib;
        const char* rankAndBib;
        qint64 time;
    } cases[]{
        {"the last arrival", 1, 235, 3, "2      3 ", Net3},
        {"the one before, past the annulled, disqualified and not-arrived stops", 2, 235, 2, "3      2 ", Net2},
        {"the first of the run", 3, 235, 1, "1      1 ", Net1},
        {"without the name", 1, 236, 3, "2      3 ", Net3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openArrivals("SI_AS", finishesOfTwoRuns(), c.position);
        const bool named = c.page == 235;
        const QByteArray expected = arrivalLine(c.rankAndBib, c.time, named, '\0', c.bib);
        for (uint code : {uint(C::SHOW_TIME), uint(C::SHOW_ATHLETE)}) {
            // The command's athlete does not matter: bib 9 is on course.
            board->invalidateLines(Line, true, true, true);
            EXPECT_EQ(readable(run(c.page, athlete(code, 9u))), readable(expected)) << code;
        }
    }
}

TEST_F(LastArrivalsTest, PastTheArrivalsTheLineIsBlankedAndWithoutAPositionLeftAlone)
{
    openArrivals("SI_AS", finishesOfTwoRuns(), 4);
    board->lineCacheEntry(int(Line) * 3) = QStringLiteral("name");
    EXPECT_EQ(readable(run(235, athlete(C::SHOW_TIME, 9u))), readable(lineFrame(Line, 0, blanks(36))));
    // The name written before is gone with the blanks.
    EXPECT_TRUE(board->lineCacheEntry(int(Line) * 3).isEmpty());
    EXPECT_EQ(readable(run(236, athlete(C::SHOW_TIME, 9u))), readable(lineFrame(Line, 0, blanks(18))));

    openArrivals("SI_AS", finishesOfTwoRuns(), boost::none);
    EXPECT_EQ(readable(run(235, athlete(C::SHOW_TIME, 9u))), "");
    // Board set 1 is not theirs.
    openArrivals("SI_AS", finishesOfTwoRuns(), 1);
    EXPECT_EQ(readable(run(235, athlete(C::SHOW_TIME, 9u, Stop, [](C& c) { c.boardIndex = 1; }))), "");
    EXPECT_EQ(readable(run(235, athlete(C::START_RUNNING_TIME, 9u))), "");
}

TEST_F(LastArrivalsTest, WithTheGapShownTheLineShowsTheArrivalsGapToTheLeader)
{
    openArrivals("SI_AS", finishesOfTwoRuns(), 2);
    board->setIsRankingTimeInGap(true);
    EXPECT_EQ(readable(run(235, athlete(C::SHOW_TIME, 9u))),
              readable(arrivalLine("3      2 ", Net2 - Net1, true, '+', 2)));
    // The leader shows his time.
    openArrivals("SI_AS", finishesOfTwoRuns(), 3);
    board->setIsRankingTimeInGap(true);
    EXPECT_EQ(readable(run(235, athlete(C::SHOW_TIME, 9u))), readable(arrivalLine("1      1 ", Net1, true, '\0', 1)));
}

TEST_F(LastArrivalsTest, AClearStopsTheRunningTimeAndBlanksTheLine)
{
    for (uint code : {uint(C::CLEAR), uint(C::CLEAR_ATHLETE), uint(C::CLEAR_NO_NAME)}) {
        SCOPED_TRACE(code);
        openArrivals("SI_AS", finishesOfTwoRuns(), 1);
        for (int key = 0; key < 3; ++key)
            board->lineCacheEntry(int(Line) * 3 + key) = QStringLiteral("kept");
        const int resetsBefore = board->boardResets().size();
        EXPECT_EQ(readable(run(236, athlete(code, 9u))), readable(lineFrame(Line, 0, blanks(18))));
        EXPECT_EQ(board->boardResets().mid(resetsBefore), QVector<int>{0});
        for (int key = 0; key < 3; ++key)
            EXPECT_TRUE(board->lineCacheEntry(int(Line) * 3 + key).isEmpty()) << key;
    }
    openArrivals("SI_AS", finishesOfTwoRuns(), 1);
    EXPECT_EQ(readable(run(235, athlete(C::CLEAR_DUAL_LANES, 9u))), "");
}

// Show jumping: rider 4 and rider 5 finished; 6 was disqualified, 7's stop
// annulled.
const std::vector<FixtureEvent> RiderFinishes{
    {4, 1, Qiv3Enum::QSTART, T - 200 * TicksPerSecond},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * TicksPerSecond},
    {5, 1, Qiv3Enum::QSTART, T - 130 * TicksPerSecond},
    {5, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond},
    {6, 1, Qiv3Enum::QSTART, T - 60 * TicksPerSecond},
    {6, 1, Qiv3Enum::QSTOP, T - 20 * TicksPerSecond, EventFlags::SQ_FLAG},
    {7, 1, Qiv3Enum::QSTART, T - 50 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 10 * TicksPerSecond, EventFlags::ANN_FLAG},
};

TEST_F(LastArrivalsTest, InShowJumpingTheVoidStopsAreNotCountedEither)
{
    const std::vector<std::pair<qint64, uint>> cases{{1, 5}, {2, 4}};
    for (const auto& [position, bib] : cases) {
        SCOPED_TRACE(position);
        openArrivals("SJ_SJ", RiderFinishes, position, false);
        const QByteArray frames = run(236, athlete(C::SHOW_TIME, 6u));
        // The line opens with the rider's bib, unranked.
        const QByteArray field = lineFrame(Line, 0, QByteArray("       ") + QByteArray::number(bib) + ' ');
        EXPECT_TRUE(frames.startsWith(field)) << readable(frames);
    }
    openArrivals("SJ_SJ", RiderFinishes, 3, false);
    EXPECT_EQ(readable(run(236, athlete(C::SHOW_TIME, 6u))), readable(lineFrame(Line, 0, blanks(18))));
}

} // namespace chosenpositionpages_test
