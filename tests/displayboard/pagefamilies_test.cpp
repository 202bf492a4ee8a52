// The page families as the boards and the page list see them: their answers
// per code, the position an insert page takes from its board, the widths
// they report, the rows they draw of a ranking and of the start list, and
// the rank-and-number field of the text boards.
#include "rankingboardfixture.h"

#include "racedata/athleteslistmodelex.h"
#include "displayboard/displayboardslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/startinglistslistmodelex.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pagefamilies_test {

using namespace Kx::Qiv3;
using Test::clearFrame;
using Test::described;
using Test::drawFrame;
using Test::textFrame;

using Command = UI::DisplayboardCommand;

// Selects the board method that ask() calls: two ranking lines, three ranking lines, or three rows
// of the start list.
enum class Family { Two, Three, StartList };

class PageFamiliesTest : public Test::RankingBoardTest
{
protected:
    // Sends one command straight to a page family, past the catalogue of pages. The start list
    // takes neither modules nor insert, so those two have no effect for it. positionFixed travels
    // as auxFlag and makes an insert page ignore the position stored for its board.
    QVariant ask(Family family, uint code, uint n, uint modules, bool insert, uint boardType = 1, uint address = 1,
                 bool positionFixed = false)
    {
        Command command;
        command.code = code;
        command.boardType = boardType;
        command.run = 1;
        command.auxFlag = positionFixed;
        switch (family) {
        case Family::Two:
            return board->pageTwoRankLines(command, address, n, modules, 0, insert);
        case Family::Three:
            return board->pageThreeRankLines(command, address, n, modules, 0, insert);
        case Family::StartList:
            return board->pagePeloraStartList(command, address, n);
        }
        return {};
    }

    // The board at the address keeps the position entered for it.
    void storePosition(uint address, qint64 position)
    {
        // Writes two rows: the one at the address carries the position, the next one has no Data.
        // Tests can so compare a board that has a position with a neighbour that has none.
        auto list = std::make_unique<UI::DisplayboardsListModelEx>(race.data(), board.get());
        list->convertJSonArray(QJsonArray{
            QJsonObject{{"RowIndex", int(address)}, {"DisplayboardIndex", 0}, {"Data", position}},
            QJsonObject{{"RowIndex", int(address) + 1}, {"DisplayboardIndex", 0}},
        });
        race->setDisplayboardsModel(std::move(list));
        // Sent after the new model is in place, so that whoever listens reads the new list and not
        // the one before it.
        emit race->modelsReset();
    }

    // The client and the board go first because they work on the race, and the open race is unset
    // before it is closed. On the first call there is no race yet, hence the check. The fresh
    // board also starts with its width totals at zero.
    void reopen(const char* configuration)
    {
        client.reset();
        board.reset();
        if (race) {
            UI::CoreContext::setOpenRace(nullptr);
            close(race);
        }
        openRanking(configuration);
    }

    // Builds the expected time text with the board's own precision, so the tests hold for any
    // precision. It reads the board and therefore needs openRanking to have run.
    QString sample() const { return UI::FunctionDisplayboard::sampleText(9, board->raceTimePrecision(), false); }
};

// The list is compared in order, so {0, 1, 3} and {0, 3, 1} are different answers.
QVariant programs(std::initializer_list<int> types)
{
    QVariantList list;
    for (int type : types)
        list.append(type);
    return list;
}

struct AnswerCase
{
    const char* name;
    Family family;
    // The first position for the ranking families, but a zero-based row for the start list: 3
    // gives "3&4" with two lines and "4&5&6" in the start list.
    uint n;
    // Two ranking lines add the name from two modules on. Three ranking lines offer option 4 with
    // exactly two modules and drop it again with three.
    uint modules;
    bool insert;
    uint boardType;
    uint code;
    // An invalid QVariant stands for a code the page does not answer.
    QVariant expected;
};

TEST_F(PageFamiliesTest, AnswersEachCodeByFamilyAndWidth)
{
    // No position is stored in this test, so insert pages answer with the general "n/n+1" texts
    // and the n passed to them does not appear.
    openRanking();
    const QString s = sample();
    const QVariant none;
    const std::vector<AnswerCase> cases{
        {"two lines on Pelora", Family::Two, 3, 1, false, 1, 32, "Pelora"},
        {"two lines on Zintel", Family::Two, 3, 1, false, 13, 32, "Zintel"},
        {"two lines on Quarn LED", Family::Two, 3, 1, false, 15, 32, "Zintel"},
        {"one module", Family::Two, 3, 1, false, 1, 33, "1"},
        {"two modules", Family::Two, 3, 2, false, 1, 33, "2"},
        {"name without names", Family::Two, 3, 1, false, 1, 34, "3&4 Num Time"},
        {"name with names", Family::Two, 3, 2, false, 1, 34, "3&4 Num Time Name"},
        {"name of three modules", Family::Two, 3, 3, false, 1, 34, "3&4 Num Time Name"},
        {"first sample", Family::Two, 3, 1, false, 1, 35, QString("3 123 " + s)},
        {"first sample with names", Family::Two, 3, 2, false, 1, 35, QString("3 123 " + s + " Name")},
        {"static", Family::Two, 3, 1, false, 1, 36, "Static"},
        {"second sample", Family::Two, 3, 1, false, 1, 38, QString("4 123 " + s)},
        {"no option 4 on one module", Family::Two, 3, 1, false, 1, 40, programs({0, 1, 3, 5, 6, 8})},
        {"option 4 with names", Family::Two, 3, 2, false, 1, 40, programs({0, 1, 3, 5, 6, 8, 4})},
        {"no prompt on a fixed page", Family::Two, 3, 1, false, 1, 48, none},
        {"prompt on an insert page", Family::Two, 3, 1, true, 1, 48, "Insert the position"},
        {"generic name", Family::Two, 1, 1, true, 1, 34, "n/n+1 Rank Num Time"},
        {"generic name with names", Family::Two, 1, 2, true, 1, 34, "n/n+1 Rank Num Time Name"},
        {"generic first sample", Family::Two, 1, 2, true, 1, 35, QString("nRank 123 " + s + " Name")},
        {"generic second sample", Family::Two, 1, 1, true, 1, 38, QString("n+1Rank 123 " + s)},
        {"render answers nothing", Family::Two, 3, 1, false, 1, 37, none},
        {"an unanswered code", Family::Two, 3, 1, false, 1, 47, none},
        {"three lines are Pelora on Zintel", Family::Three, 4, 1, false, 13, 32, "Pelora"},
        {"three lines, one module", Family::Three, 4, 1, false, 1, 33, "1"},
        {"three names", Family::Three, 4, 1, false, 1, 34, "4&5&6 Num Time"},
        {"three samples are the name", Family::Three, 4, 1, false, 1, 35, "4&5&6 Num Time"},
        {"three names with names", Family::Three, 4, 2, false, 1, 35, "4&5&6 Num Time Name"},
        {"three second sample", Family::Three, 4, 1, false, 1, 38, QString("1 123 " + s)},
        {"three second sample with names", Family::Three, 4, 2, false, 1, 38, QString("1 123 " + s + " Name")},
        {"three generic", Family::Three, 1, 1, true, 1, 34, "n/n+1/n+2 Rank Num Time"},
        {"three generic sample", Family::Three, 1, 2, true, 1, 35, "n/n+1/n+2 Rank Num Time Name"},
        {"three generic second sample", Family::Three, 1, 1, true, 1, 38, QString("n 123 " + s)},
        {"three options with names", Family::Three, 4, 2, false, 1, 40, programs({0, 1, 3, 5, 6, 8, 4})},
        {"three options on three modules", Family::Three, 4, 3, false, 1, 40, programs({0, 1, 3, 5, 6, 8})},
        {"three prompt", Family::Three, 4, 1, true, 1, 48, "Insert the position"},
        {"start list type", Family::StartList, 3, 1, false, 13, 32, "Pelora"},
        {"start list lines", Family::StartList, 3, 1, false, 1, 33, "1"},
        {"start list name", Family::StartList, 3, 1, false, 1, 34, "4&5&6 Start list"},
        {"start list sample", Family::StartList, 3, 1, false, 1, 35, "Start list"},
        {"start list static", Family::StartList, 3, 1, false, 1, 36, "Static"},
        {"start list second sample", Family::StartList, 0, 1, false, 1, 38, "1&2&3 Num Name"},
        {"start list options", Family::StartList, 0, 1, false, 1, 40, programs({0, 1, 3, 5, 6, 4, 8})},
        {"start list has no prompt", Family::StartList, 0, 1, false, 1, 48, none},
    };
    for (const AnswerCase& c : cases) {
        // Names the case in the failure output; otherwise all rows would report the same line of
        // code.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ask(c.family, c.code, c.n, c.modules, c.insert, c.boardType), c.expected);
    }
}

TEST_F(PageFamiliesTest, SwimmingNamesTheLanes)
{
    openRanking("SW_MA");
    const struct
    {
        // The cases have no name of their own, as the expected text serves as the trace. All are
        // asked with n = 3, yet the insert rows read "n/n+1" because no position is stored for the
        // board.
        Family family;
        uint modules;
        bool insert;
        const char* expected;
    } cases[]{
        {Family::Two, 1, false, "3&4 Lane Time"},
        {Family::Two, 2, false, "3&4 Lane Time Name"},
        {Family::Two, 2, true, "n/n+1 Rank Lane Time Name"},
        {Family::Three, 1, false, "3&4&5 Lane Time"},
        {Family::Three, 2, false, "3&4&5 Lane Time Name"},
        {Family::Three, 1, true, "n/n+1/n+2 Rank Lane Time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ask(c.family, 34, 3, c.modules, c.insert), QVariant(c.expected));
    }
}

TEST_F(PageFamiliesTest, InsertPagesStartAtTheBoardsStoredPosition)
{
    openRanking();
    // Board 1 gets position 5 and board 2 a row without one. The n of 7 passed below differs from
    // 5, so each answer reveals which of the two was used.
    storePosition(1, 5);
    // The board's own position, its neighbour's lack of one, and the list
    // of available pages asking with the position fixed.
    EXPECT_EQ(ask(Family::Two, 34, 7, 2, true, 1, 1), QVariant("5&6 Num Time Name"));
    // The second sample is one past the stored position: 5 + 1 = 6.
    EXPECT_EQ(ask(Family::Two, 38, 7, 1, true, 1, 1), QVariant(QString("6 123 " + sample())));
    EXPECT_EQ(ask(Family::Three, 34, 7, 1, true, 1, 1), QVariant("5&6&7 Num Time"));
    EXPECT_EQ(ask(Family::Two, 34, 7, 2, true, 1, 2), QVariant("n/n+1 Rank Num Time Name"));
    EXPECT_EQ(ask(Family::Two, 34, 7, 2, true, 1, 1, true), QVariant("n/n+1 Rank Num Time Name"));
    // A fixed page keeps its own first position.
    EXPECT_EQ(ask(Family::Two, 34, 7, 2, false, 1, 1), QVariant("7&8 Num Time Name"));

    // Drawn from the stored position: ranks 5 and 0 (bibs 999 and 16).
    const auto frames = framesOf([&] { ask(Family::Two, 37, 7, 1, true, 1, 1); });
    // The vertical position is the address times 24, and the second line lies 12 below: 24 and 36
    // for board 1. Bib 999 leaves its column blank, and so does rank 0 in the rank column. The
    // space after \xff also ends the escape; a digit directly behind it would be read as part of
    // the same character.
    EXPECT_TRUE(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 24, 0x80, 2, "5 \xff   ")) == 1);
    EXPECT_TRUE(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 36, 0x80, 2, "  \xff 16")) == 1);
    // Without a stored position the page draws from its own n.
    const auto fromN = framesOf([&] { ask(Family::Two, 37, 7, 1, true, 1, 2); });
    // Board 2 starts at 2 * 24 = 48. Position 7 is bib 17, which has no rank, so the rank column
    // stays blank.
    EXPECT_TRUE(std::count(fromN.begin(), fromN.end(), drawFrame(1, 0, 48, 0x80, 2, "  \xff 17")) == 1);
}

struct WidthCase
{
    const char* name;
    const char* configuration;
    Family family;
    uint modules;
    // What one page adds to the board's total. It grows with the number of lines: 42 a line
    // without names and 77 with them, so 84 and 154 for two lines, 126 and 231 for three.
    quint32 added;
    // Does not depend on the modules of the page asked: even one module without names reports the
    // width with names, 154 for two lines and 231 for three.
    quint32 widest;
};

TEST_F(PageFamiliesTest, ReportsTheirWidths)
{
    // Show jumping adds a points column of 27 a line, 54 for two lines and 81 for three, so the
    // widest values become 54 + 154 = 208 and 81 + 231 = 312. The start list has no such column
    // and keeps 3 * 51 = 153 in both races.
    const std::vector<WidthCase> cases{
        {"two lines, one module", "SI_AS", Family::Two, 1, 84, 154},
        {"two lines with names", "SI_AS", Family::Two, 2, 154, 154},
        {"two lines, points column", "SJ_SJ", Family::Two, 1, 54 + 84, 208},
        {"two lines with names, points column", "SJ_SJ", Family::Two, 2, 54 + 154, 208},
        {"three lines, one module", "SI_AS", Family::Three, 1, 126, 231},
        {"three lines with names", "SI_AS", Family::Three, 2, 231, 231},
        {"three lines, points column", "SJ_SJ", Family::Three, 2, 81 + 231, 312},
        {"start list", "SI_AS", Family::StartList, 1, 153, 153},
        {"start list in show jumping", "SJ_SJ", Family::StartList, 1, 153, 153},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens a new race and board for each case, even when the configuration repeats, because
        // the totals add up over the life of a board.
        reopen(c.configuration);
        // Code 46 replies with nothing; its result is left in the board's two width values, which
        // are read next.
        EXPECT_EQ(ask(c.family, 46, 1, c.modules, false), QVariant());
        EXPECT_EQ(board->lineWidthTotal(), c.added);
        EXPECT_EQ(board->widestLine(), c.widest);
        // A second page adds its width and leaves the widest alone.
        ask(c.family, 46, 1, c.modules, false);
        EXPECT_EQ(board->lineWidthTotal(), 2 * c.added);
        EXPECT_EQ(board->widestLine(), c.widest);
    }
}

// Besides 37, the codes 128, 133 and 512 draw the page as well, each tried here with another
// address or board type.
TEST_F(PageFamiliesTest, TwoLinesDrawTheirPositionsAndPublish)
{
    openRanking();
    // Positions 3 and 4 are tied at rank 3.
    const auto frames = framesOf([&] { ask(Family::Two, 128, 3, 1, false, 1, 1); });
    // Guards front() and back(), which are undefined on an empty vector, and asks for both lines
    // plus the closing frame.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.front(), drawFrame(1, 0, 24, 0x80, 2, "3 \xff 13"));
    // Position 4 repeats rank 3 because of the tie; what tells the two lines apart is bib 14 after
    // bib 13.
    EXPECT_TRUE(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 36, 0x80, 2, "3 \xff 14")) == 1);
    // The empty draw at the origin closes the page and publishes it. It has to come last, after
    // both lines are drawn.
    EXPECT_EQ(frames.back(), drawFrame(1, 0, 0, 0, 0, ""));
    // Beyond the ranking both lines are cleared, then the page published.
    const auto beyond = framesOf([&] { ask(Family::Two, 512, 13, 2, false, 1, 2); });
    // Comparing the whole list shows that nothing else is sent. Board 2 clears two strips 12 high
    // at 48 and 48 + 12 = 60, each 180 wide for its two modules.
    EXPECT_EQ(beyond, (std::vector<std::string>{clearFrame(1, 0, 48, 180, 12, 0x80),
                                                clearFrame(1, 0, 60, 180, 12, 0x80), drawFrame(1, 0, 0, 0, 0, "")}));
    // The pixel boards take the same page in their own coordinates.
    const auto pixel = framesOf([&] { ask(Family::Two, 133, 1, 1, false, 13, 0); });
    ASSERT_FALSE(pixel.empty());
    // The first argument is the board type, here 13 in place of 1. At address 0 the first line
    // lies at the origin.
    EXPECT_EQ(pixel.front(), drawFrame(13, 0, 0, 0x80, 2, "1 \xff 11"));
    EXPECT_EQ(pixel.back(), drawFrame(13, 0, 0, 0, 0, ""));
}

TEST_F(PageFamiliesTest, ThreeLinesDrawTheirPositionsAndPublish)
{
    openRanking();
    const auto frames = framesOf([&] { ask(Family::Three, 37, 4, 1, false, 1, 1); });
    // Three lines share the row height of 24, so they are 8 apart: 24, 32 and 40. Position 4
    // shares rank 3, position 5 has rank 5 with the bib column blank for 999, and position 6 has
    // bib 16 without a rank. The bib column is three characters wide here, against two on the
    // two-line page.
    const std::vector<std::string> ranks{drawFrame(1, 0, 24, 0x80, 1, "3 \xff  14"),
                                         drawFrame(1, 0, 32, 0x80, 1, "5 \xff   "),
                                         drawFrame(1, 0, 40, 0x80, 1, "  \xff 16")};
    // Each line must be drawn exactly once; zero and repeated frames both fail. The full list of
    // frames is printed to show what came instead.
    for (const std::string& rank : ranks)
        EXPECT_EQ(std::count(frames.begin(), frames.end(), rank), 1) << rank << "\n"
                                                                     << ::testing::PrintToString(frames);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), drawFrame(1, 0, 0, 0, 0, ""));
}

// Clearing has two effects that must go together: the row goes dark and the cached names are
// dropped. A name kept in the cache would still count as displayed on a row that is already blank.
TEST_F(PageFamiliesTest, ClearCodesBlankTheRowAndForgetItsNames)
{
    openRanking();
    const struct
    {
        Family family;
        uint code;
        uint modules;
        // 90 for each module of a ranking page, so 180 for two; the start list clears 90.
        int width;
        int lines;
    } cases[]{
        {Family::Two, 64, 1, 90, 2},
        {Family::Two, 65, 2, 180, 2},
        {Family::Three, 64, 2, 180, 3},
        {Family::StartList, 65, 1, 90, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The cache has three entries for each address, so board 2 owns keys 6 to 8. All three are
        // filled first, to tell entries that were emptied from those that never held anything.
        for (int key = 6; key < 9; ++key)
            board->lineCacheEntry(key) = QStringLiteral("shown");
        const auto frames = framesOf([&] { ask(c.family, c.code, 1, c.modules, false, 1, 2); });
        // One frame blanks the full row height of 24 from 2 * 24 = 48 on, not one frame for each
        // line.
        EXPECT_EQ(frames, std::vector<std::string>{clearFrame(1, 0, 48, c.width, 24, 0)});
        // Just the page's own lines are forgotten: two-line pages empty keys 6 and 7 and leave key
        // 8 as it was, three-line pages empty all three.
        for (int key = 6; key < 9; ++key)
            EXPECT_EQ(board->lineCacheEntry(key).isEmpty(), key < 6 + c.lines) << key;
    }
}

// A start list of four rows: bibs 5, 1000 (too wide for the bib column), 7
// and 8, each with a name.
class StartListTest : public PageFamiliesTest
{
protected:
    // The race has to be open before rows can be inserted under its id, and the models are created
    // after the inserts so that they can find the rows. If the closing check on four rows fails,
    // GoogleTest skips the test body.
    void SetUp() override
    {
        PageFamiliesTest::SetUp();
        openRanking();
        int row = 0;
        for (const auto& [bib, surname] : std::vector<std::pair<uint, const char*>>{
                 {5, "Alpha"}, {1000, "Bravo"}, {7, "Charlie"}, {8, "Delta"}}) {
            // RowIndex runs from 0 to 3 in the order of the list above, which fixes the order in
            // which the page presents the bibs.
            exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                                "VALUES (?, ?, ?, 1, ?)"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, row++});
            exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) "
                                "VALUES (?, ?, ?, ?, '')"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname});
        }
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->setNextStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), 1u, false));
        emit race->modelsReset();
        ASSERT_EQ(race->nextStartingListModel()->rowCount(), 4);
    }

    // Frames hold their data as hex bytes separated by spaces, so the text is put into the same
    // form before the search: "ALPHA" is looked up as "41 4c 50 48 41". An empty text would match
    // any frame.
    static bool shows(const std::vector<std::string>& frames, const char* text)
    {
        const std::string hex = QByteArray(text).toHex(' ').toStdString();
        return std::any_of(frames.begin(), frames.end(),
                           [&](const std::string& frame) { return frame.find(hex) != std::string::npos; });
    }
};

TEST_F(StartListTest, ShowsBibsAndNamesOfThreeRows)
{
    const auto frames = framesOf([&] { ask(Family::StartList, 37, 0, 1, false, 1, 1); });
    // Row 0 of the list on board 1, with bib 5 padded on the left to the three characters of the
    // column.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 24, 0x80, 1, "  5")), 1);
    // Bib 1000 leaves its column blank and still shows the name.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 32, 0x80, 1, "   ")), 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), drawFrame(1, 0, 40, 0x80, 1, "  7")), 1);
    // Either spelling passes, as the test is about the name being present and not about its case.
    EXPECT_TRUE(shows(frames, "ALPHA") || shows(frames, "Alpha"));
    EXPECT_TRUE(shows(frames, "BRAVO") || shows(frames, "Bravo"));
    EXPECT_TRUE(shows(frames, "CHARLIE") || shows(frames, "Charlie"));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), drawFrame(1, 0, 0, 0, 0, ""));
}

TEST_F(StartListTest, ClearsTheLinesBeyondTheList)
{
    const auto frames = framesOf([&] { ask(Family::StartList, 512, 3, 1, false, 1, 1); });
    // One drawn row, two cleared lines and the closing frame make at least four. The check also
    // keeps end() - 3 below within the vector.
    ASSERT_GE(frames.size(), 4u) << ::testing::PrintToString(frames);
    // Starting at row 3 leaves a single row of the four, bib 8, for the first line.
    EXPECT_EQ(frames.front(), drawFrame(1, 0, 24, 0x80, 1, "  8"));
    EXPECT_TRUE(shows(frames, "DELTA") || shows(frames, "Delta"));
    const std::vector<std::string> tail(frames.end() - 3, frames.end());
    // The two lines without a row are blanked one by one, 8 high at 32 and 40, and the page is
    // still published afterwards. Without the clearing, the previous page would remain visible
    // there.
    EXPECT_EQ(tail, (std::vector<std::string>{clearFrame(1, 0, 32, 90, 8, 0), clearFrame(1, 0, 40, 90, 8, 0),
                                              drawFrame(1, 0, 0, 0, 0, "")}));
}

struct FieldCase
{
    const char* name;
    // Empty when there is no bib at all, which is not the same as a bib too large for the field,
    // though both can end up as dashes.
    boost::optional<uint> bib;
    // 0 means that no rank is given.
    uint rank;
    bool lettered;
    // Spaces count. Plain fields are nine characters long; lettered ones are eight with a number
    // or nine when the number is dashed out, as in "R 1 N--- ".
    QByteArray expected;
};

TEST_F(PageFamiliesTest, RankAndNumberFieldByRankBibAndStyle)
{
    openRanking();
    const boost::optional<uint> noBib;
    // The cases sit on both sides of each limit. Lettered fields take ranks up to 98 and bibs up
    // to 999, plain ones ranks up to 998 and bibs up to 9999. A rank past the limit is blanked, a
    // bib past it becomes dashes. If neither can be displayed, the lettered field dashes the rank
    // too, "R-- N--- ", while the plain one leaves it blank.
    const std::vector<FieldCase> cases{
        {"rank 1, bib 12", 12u, 1, true, "R 1 N 12"},
        {"rank 1, bib 12, plain", 12u, 1, false, "1     12 "},
        {"rank 98, bib 999", 999u, 98, true, "R98 N999"},
        {"rank 98, bib 999, plain", 999u, 98, false, "98   999 "},
        {"rank 99 lettered is no rank", 12u, 99, true, "R   N 12"},
        {"rank 99, plain", 12u, 99, false, "99    12 "},
        {"rank 150 lettered is no rank", 12u, 150, true, "R   N 12"},
        {"rank 150, plain", 12u, 150, false, "150   12 "},
        {"rank 998, plain", 12u, 998, false, "998   12 "},
        {"rank 999, plain is no rank", 12u, 999, false, "      12 "},
        {"rank 999 lettered, no bib", noBib, 999, true, "R-- N--- "},
        {"rank 1, bib 1000", 1000u, 1, true, "R 1 N--- "},
        {"rank 1, bib 1000, plain", 1000u, 1, false, "1   1000 "},
        {"rank 1, bib 9999, plain", 9999u, 1, false, "1   9999 "},
        {"rank 1, bib 10000", 10000u, 1, true, "R 1 N--- "},
        {"rank 1, bib 10000, plain", 10000u, 1, false, "1   ---- "},
        {"rank 1, no bib", noBib, 1, true, "R 1 N--- "},
        {"rank 1, no bib, plain", noBib, 1, false, "1   ---- "},
        {"no rank, bib 999", 999u, 0, true, "R   N999"},
        {"no rank, bib 1000", 1000u, 0, true, "R-- N--- "},
        {"no rank, bib 1000, plain", 1000u, 0, false, "    1000 "},
        {"no rank, bib 10000, plain", 10000u, 0, false, "    ---- "},
        {"no rank, no bib", noBib, 0, true, "R-- N--- "},
        {"no rank, no bib, plain", noBib, 0, false, "    ---- "},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames =
            framesOf([&] { board->pageRankAndNumber(c.bib, 0, 1, boost::none, 2, 9, c.rank, c.lettered, false); });
        // The two arguments 2 and 9 become one position with the first as the high byte: 2 * 256 +
        // 9 = 521.
        EXPECT_EQ(frames, std::vector<std::string>{textFrame(2 * 256 + 9, c.expected)});
    }
}

TEST_F(PageFamiliesTest, RankAndNumberLooksUpTheRankOrTheLap)
{
    openRanking();
    // Makes the finish the ranked channel, so that channel 3 in the cases below counts as a lap
    // without a ranking.
    race->realTimeRankingModel()->setRankLogicalChannel(Qiv3Enum::QSTOP);
    const struct
    {
        const char* name;
        uint logicalChannel;
        uint rank;
        // Asks the page to find a rank by itself. It matters when the given rank is 0; the case
        // with rank 7 keeps its 7 although the lookup is on.
        bool lookUp;
        bool lettered;
        QByteArray expected;
    } cases[]{
        // The ranking keeps no stored row of the bib: no rank to show.
        {"a finish without a stored row", Qiv3Enum::QSTOP, 0, true, true, "R   N 12"},
        {"plain, without a stored row", Qiv3Enum::QSTOP, 0, true, false, "      12 "},
        {"a given rank is kept", Qiv3Enum::QSTOP, 7, true, true, "R 7 N 12"},
        {"without lookup", Qiv3Enum::QSTOP, 0, false, true, "R   N 12"},
        {"an unranked lap shows the lap", 3, 0, true, true, "L 3 N 12"},
        {"plain lap is no rank", 3, 0, true, false, "      12 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = framesOf([&] {
            board->pageRankAndNumber(12u, c.logicalChannel, 1, boost::none, 0, 0, c.rank, c.lettered, c.lookUp);
        });
        // For an unranked lap the lettered field swaps R for L and gives the channel number, "L
        // 3". The plain field has no letter to mark a lap, so it leaves the rank column blank
        // rather than let a 3 pass for a rank.
        EXPECT_EQ(frames, std::vector<std::string>{textFrame(0, c.expected)});
    }
}

TEST_F(PageFamiliesTest, SwimmingShowsTheLaneInsteadOfTheBib)
{
    openRanking("SW_MA");
    auto* program = UI::programOf<UI::PrgSwimming>(race);
    // The lookup gives a null pointer when the race runs another program, so the test stops here
    // before using it.
    ASSERT_NE(program, nullptr);
    auto worker = std::make_unique<UI::SwimmingThread>();
    UI::LaneHeats::SwimmingHeat heat;
    // The lanes are counted from 0 in the array and from 1 on the board: index 3 is displayed as
    // lane 4.
    heat.lanes[3].bibNumber = 12;
    worker->setSwimmingHeat(1, heat);
    // The program takes over the worker, so the heat is filled in beforehand; the local pointer is
    // empty after the move.
    program->setSwimmingThread(std::move(worker));
    // The number column follows the lane, not the bib: bib 12 swims in lane 4 and reads "L  4".
    // Bib 13 is in no lane and is treated like a missing number, with dashes, and without a rank
    // the lettered field dashes both parts. A given rank is kept, as in "R 1 L--- ".
    const std::vector<FieldCase> cases{
        {"lane of the bib", 12u, 1, true, "R 1 L  4"},
        {"lane, plain", 12u, 1, false, "1      4 "},
        {"no rank, lane", 12u, 0, true, "R   L  4"},
        {"a bib in no lane", 13u, 0, true, "R-- L--- "},
        {"a ranked bib in no lane", 13u, 1, true, "R 1 L--- "},
        {"a bib in no lane, plain", 13u, 0, false, "    ---- "},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames =
            framesOf([&] { board->pageRankAndNumber(c.bib, 0, 1, boost::none, 1, 0, c.rank, c.lettered, false); });
        EXPECT_EQ(frames, std::vector<std::string>{textFrame(256, c.expected)});
    }
}

TEST_F(PageFamiliesTest, TheTextRankingLineStartsWithTheLetteredField)
{
    openRanking();
    const auto frames = framesOf([&] { board->showRankOrClear(2, 1, 2, boost::none); });
    ASSERT_FALSE(frames.empty());
    // This call leads to the plain style, a nine-character field without letters, at 1 * 256 + 0 =
    // 256.
    EXPECT_EQ(frames.front(), textFrame(256, "2     12 "));
    const auto lettered =
        framesOf([&] { board->drawRankLineText(12u, 1, 1, 2, 0, 2, qint64(3050000), 0, 0, 0, false, 0, true); });
    ASSERT_FALSE(lettered.empty());
    // The last argument, true in this call, selects the lettered style; the field keeps the
    // position of the plain one.
    EXPECT_EQ(lettered.front(), textFrame(256, "R 2 N 12"));
    const auto timeOnly =
        framesOf([&] { board->drawRankLineText(12u, 1, 1, 2, 0, 2, qint64(3050000), 0, 0, 0, true, 0, true); });
    // The call differs from the one before in a single flag, which leaves out the rank and number.
    // Just the absence of that frame is checked, so other frames may still be sent.
    EXPECT_TRUE(std::none_of(timeOnly.begin(), timeOnly.end(),
                             [](const std::string& frame) { return frame == textFrame(256, "R 2 N 12"); }));
}

struct CatalogueCase
{
    const char* name;
    // The key under which the board keeps the page's function, not a position in the ranking.
    uint id;
    uint code;
    uint line;
    bool positionFixed;
    QVariant expected;
};

TEST_F(PageFamiliesTest, CataloguePagesCallTheirFamilies)
{
    openRanking();
    storePosition(1, 5);
    const std::vector<CatalogueCase> cases{
        {"1 and 2 with names", 17, 34, 0, false, "1&2 Num Time Name"},
        {"5 and 6 with names", 19, 33, 0, false, "2"},
        {"1 to 3 with names", 32, 34, 0, false, "1&2&3 Num Time Name"},
        {"4 to 6 with names", 33, 34, 0, false, "4&5&6 Num Time Name"},
        {"three modules", 110, 34, 0, false, "3&4 Num Time Name"},
        {"three modules, lines", 110, 33, 0, false, "3"},
        {"without names", 125, 34, 0, false, "1&2 Num Time"},
        {"5 and 6 without names", 127, 34, 0, false, "5&6 Num Time"},
        {"4 to 6 without names", 129, 34, 0, false, "4&5&6 Num Time"},
        {"start list 1 to 3", 130, 34, 0, false, "1&2&3 Start list"},
        {"start list 4 to 6", 131, 34, 0, false, "4&5&6 Start list"},
        {"chosen with a stored position", 304, 34, 1, false, "5&6 Num Time Name"},
        {"chosen without one", 304, 34, 0, false, "n/n+1 Rank Num Time Name"},
        {"chosen asked by the page list", 315, 34, 1, true, "n/n+1 Rank Num Time"},
        {"chosen, prompt", 317, 48, 0, false, "Insert the position"},
        {"chosen three", 319, 34, 1, false, "5&6&7 Num Time Name"},
        {"chosen three without names", 321, 34, 0, false, "n/n+1/n+2 Rank Num Time"},
        {"an unset board type is Pelora", 125, 32, 0, false, "Pelora"},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The board type is left unset on purpose, unlike in ask(), and the last case relies on
        // that to see Pelora as the answer.
        Command command;
        command.code = c.code;
        command.auxFlag = c.positionFixed;
        EXPECT_EQ(board->bdispFunctions().value(c.id)(command, c.line), c.expected);
    }
}

TEST_F(PageFamiliesTest, CataloguePagesServeBoardSet0AloneInSwimming)
{
    openRanking("SW_MA");
    Command command;
    command.code = Command::GET_NAME;
    EXPECT_EQ(board->bdispFunctions().value(125)(command, 0), QVariant("1&2 Lane Time"));
    EXPECT_EQ(board->bdispFunctions().value(131)(command, 0), QVariant("4&5&6 Start list"));
    // The same command goes out again with nothing but the board set changed, so a different
    // answer can come from that alone.
    command.boardIndex = 1;
    // The ranking page falls silent on the second board set in swimming, while the start list page
    // below gives the same answer on both.
    EXPECT_EQ(board->bdispFunctions().value(125)(command, 0), QVariant());
    EXPECT_EQ(board->bdispFunctions().value(131)(command, 0), QVariant("4&5&6 Start list"));
}

} // namespace pagefamilies_test
