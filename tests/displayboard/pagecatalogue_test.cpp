// The whole page catalogue against its table: for every program, board type
// and size the page list holds exactly the pages the table offers, every
// page answers every query of both board sets, and a board list holding
// any page is stored, read back and shows and clears through that page.
#include "boardracetest.h"
#include "pagecatalogue.h"

#include "core/raceparameters.h"
#include "displayboard/availabledisplayboardslistmodel.h"
#include "displayboard/displayboardslistmodelex.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pagecatalogue_test {

using namespace Kx::Qiv3;
using Test::PageCatalogue;
using Test::PageCatalogueRow;
using Test::PageOffer;
using UI::DisplayboardCommand;
using UI::RaceParameters;

// One race of each program type; the dual timer also in its quad-skating
// configuration, which hides the pages of two tracks side by side.
struct CatalogueRace
{
    // Passed to openBoard to open the race and reused as the suffix of the test name, so it must
    // be unique in the table and hold nothing but letters, digits and underscores. The program
    // type would not do for this, since DT_CY and DT_SQ share the dual timer.
    const char* configuration;
    int programType;
    bool quadSkating;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CatalogueRace. Without it a failing case would print the raw bytes of the struct.
void PrintTo(const CatalogueRace& race, std::ostream* out)
{
    *out << race.configuration;
}

const CatalogueRace CatalogueRaces[] = {
    {"SI_AS", RaceParameters::SingleStartProgram, false},
    {"GS_MA", RaceParameters::GroupStartProgram, false},
    {"SS_AT", RaceParameters::SimpleStopwatchProgram, false},
    {"PS_SN", RaceParameters::ParallelSlalomProgram, false},
    {"SJ_SJ", RaceParameters::ShowJumpingProgram, false},
    {"SW_MA", RaceParameters::SwimmingProgram, false},
    {"DT_CY", RaceParameters::DualTimerProgram, false},
    {"DT_SQ", RaceParameters::DualTimerProgram, true},
    {"PC_BI", RaceParameters::PcOnlineProgram, false},
    {"TL_TR", RaceParameters::TrainingLightProgram, false},
    {"VT_TR", RaceParameters::VintageCarsTrainingProgram, false},
};

// Pins the number of rows: adding or dropping a page stops the build here until the count is
// changed on purpose.
static_assert(Test::PageCatalogueSize == 327);

// The board lines the pages are asked on.
const unsigned CatalogueLines[] = {0, 1, 4, 10};

// Keeps the order of the text, because answers are later compared element by element: "0,3,1"
// becomes {0, 3, 1}. Skipping empty parts makes an empty text an empty list; otherwise its single
// empty part would convert to 0 and name a program.
std::vector<int> catalogueProgramList(const char* text)
{
    std::vector<int> programs;
    for (const QString& code : QString::fromLatin1(text).split(',', Qt::SkipEmptyParts))
        programs.push_back(code.toInt());
    return programs;
}

// What the row's page answers to query 40 in the race on the line; none
// when it gives no answer.
std::optional<std::vector<int>> offeredPrograms(const PageCatalogueRow& row, const CatalogueRace& race,
                                                unsigned line)
{
    // No answer and an empty list are different results throughout: nullopt stands for a null
    // reply, an empty vector for a reply that names no program. Both ends of the line range are
    // inclusive.
    if (!row.programs || line < row.firstLine || line > row.lastLine)
        return std::nullopt;
    const bool dualLane = race.programType == RaceParameters::DualTimerProgram
                          || race.programType == RaceParameters::ParallelSlalomProgram;
    const std::vector<int> listed = catalogueProgramList(row.programs);
    switch (row.offer) {
    case PageOffer::Plain:
        return listed;
    case PageOffer::HiddenInQuad:
        return race.quadSkating ? std::vector<int>() : listed;
    case PageOffer::DualLaneOnly:
        // The explicit optional gives both branches a common type; a vector and nullopt have none,
        // so the conditional would not compile without it.
        return dualLane ? std::optional<std::vector<int>>(listed) : std::nullopt;
    case PageOffer::DualLaneOnlyHiddenInQuad:
        if (!dualLane)
            return std::nullopt;
        return race.quadSkating ? std::vector<int>() : listed;
    case PageOffer::DualLaneOrSwimming:
        // The dual-lane check comes first, so a quad race gets an empty list here. Swimming then
        // answers with its own program type alone, whatever the row's text lists, and other races
        // get no answer.
        if (dualLane)
            return race.quadSkating ? std::vector<int>() : listed;
        if (race.programType == RaceParameters::SwimmingProgram)
            return std::vector<int>{RaceParameters::SwimmingProgram};
        return std::nullopt;
    case PageOffer::SecondTrack:
        // Unlike the dual-lane cases above, this one replies in each race: SI_AS gets an empty
        // list here, where DualLaneOnly would give it no reply at all.
        return dualLane && !race.quadSkating ? listed : std::vector<int>();
    case PageOffer::LineZeroOnly:
        return line == 0 ? listed : std::vector<int>();
    }
    return std::nullopt;
}

// The page counts as offered when its answer names the race's own program type. A missing answer
// and an empty list both give false, and the optional is tested before it is dereferenced.
bool offeredIn(const PageCatalogueRow& row, const CatalogueRace& race, unsigned line)
{
    const std::optional<std::vector<int>> programs = offeredPrograms(row, race, line);
    return programs && std::find(programs->begin(), programs->end(), race.programType) != programs->end();
}

// The board types and sizes the catalogue offers anywhere.
std::set<std::pair<std::string, int>> catalogueBoardSizes()
{
    // The set folds the many rows of one type and size into a single pair. Rows lacking programs,
    // board or lines are left out, and the lines text is trimmed before it is turned into a
    // number.
    std::set<std::pair<std::string, int>> sizes;
    for (const PageCatalogueRow& row : PageCatalogue)
        if (row.programs && row.board && row.lines)
            sizes.insert({row.board, QString::fromLatin1(row.lines).trimmed().toInt()});
    return sizes;
}

// Runs each test once per race in CatalogueRaces. The tests call openCatalogueRace first, since
// race, board and list are not ready before it.
class PageCatalogueTest : public Test::BoardRaceTest, public ::testing::WithParamInterface<CatalogueRace>
{
protected:
    // The race and board must be open before the model is built on them, and the raw pointer is
    // taken before the move empties the unique_ptr. The last check ties the table's program type
    // to the one the opened board reports, as the expected answers are worked out from the table.
    void openCatalogueRace()
    {
        openBoard(GetParam().configuration);
        auto made = std::make_unique<UI::DisplayboardsListModelEx>(race.data(), board.get());
        list = made.get();
        race->setDisplayboardsModel(std::move(made));
        ASSERT_EQ(board->raceProgramType(), GetParam().programType);
    }

    // Calls the page's function directly by its id, without any board list. With auxFlag set,
    // pages that start at an entered position answer with their general text instead of the
    // position stored for the line.
    QVariant askPage(unsigned id, uint code, uint boardIndex, unsigned line) const
    {
        DisplayboardCommand query;
        query.code = code;
        query.boardIndex = boardIndex;
        query.auxFlag = true;
        return board->bdispFunctions().value(id)(query, line);
    }

    // Not owned: the race holds the model. It has to be pointed at the new model whenever the race
    // is given another one.
    UI::DisplayboardsListModelEx* list = nullptr;
};

TEST_P(PageCatalogueTest, ThePageListHoldsExactlyThePagesOfTheTable)
{
    openCatalogueRace();
    const CatalogueRace& catalogueRace = GetParam();
    UI::AvailableDisplayboardsListModel pages(race.data(), board.get());
    // Line 0 has no lane or place of the swimming pages, 4 and 10 lie past
    // the last of some of their groups.
    for (unsigned line : CatalogueLines) {
        for (const auto& [type, size] : catalogueBoardSizes()) {
            // Filled in catalogue order and compared as a whole vector, so a page that is missing,
            // doubled or out of order fails the test.
            std::vector<unsigned> expected;
            for (const PageCatalogueRow& row : PageCatalogue)
                if (row.board && row.board == type
                    && QString::fromLatin1(row.lines).trimmed().toInt() == size
                    && offeredIn(row, catalogueRace, line))
                    expected.push_back(row.id);
            // One model is loaded again for each line, type and size, so entries left over from
            // the previous load would show up as extra pages.
            pages.loadList(int(line), size, QString::fromStdString(type));
            std::vector<unsigned> listed;
            for (int item = 0; item < pages.rowCount(); ++item) {
                listed.push_back(pages.getData(item).value(QStringLiteral("Index")).toUInt());
            }
            EXPECT_EQ(listed, expected) << catalogueRace.configuration << " line " << line << ": " << type
                                        << ", " << size;
        }
    }
}

TEST_P(PageCatalogueTest, EveryPageAnswersEveryQueryOfBothBoardSets)
{
    openCatalogueRace();
    const CatalogueRace& catalogueRace = GetParam();
    // As long as the row ids are distinct, equal counts together with the lookup of each id below
    // leave no room for a page outside the table.
    ASSERT_EQ(board->bdispFunctions().size(), int(PageCatalogue.size()));
    for (const PageCatalogueRow& row : PageCatalogue) {
        ASSERT_TRUE(board->bdispFunctions().value(row.id)) << row.id;
        for (unsigned line : CatalogueLines) {
            // This sweep asks just that no code throws on either board set. The content of the
            // programs, type and lines answers is checked further down, for board set 0.
            for (uint boardIndex : {0u, 1u})
                for (uint code = DisplayboardCommand::GET_BOARD_TYPE; code <= 49; ++code)
                    EXPECT_NO_THROW(askPage(row.id, code, boardIndex, line))
                        << row.id << " code " << code << " board set " << boardIndex << " line " << line;
            const QVariant programs = askPage(row.id, DisplayboardCommand::GET_PROGRAMS, 0, line);
            const std::optional<std::vector<int>> expected = offeredPrograms(row, catalogueRace, line);
            // An empty list is not a null QVariant, so this separates a page that stays silent
            // from one that replies with no programs.
            ASSERT_EQ(programs.isNull(), !expected)
                << row.id << " in " << catalogueRace.configuration << " line " << line;
            if (!expected)
                continue;
            std::vector<int> answered;
            for (const QVariant& program : programs.toList())
                answered.push_back(program.toInt());
            EXPECT_EQ(answered, *expected) << row.id << " in " << catalogueRace.configuration << " line " << line;
            // A page hidden by an empty list is not held to the type and lines of its row.
            if (expected->empty())
                continue;
            EXPECT_EQ(askPage(row.id, DisplayboardCommand::GET_BOARD_TYPE, 0, line).toString(),
                      QString::fromLatin1(row.board))
                << row.id;
            EXPECT_EQ(askPage(row.id, DisplayboardCommand::GET_LINES, 0, line).toString(),
                      QString::fromLatin1(row.lines))
                << row.id;
        }
    }
}

// Sixteen pages at a time, one per board line, each with a number for the
// pages that ask for one.
TEST_P(PageCatalogueTest, ABoardListHoldingAnyPageIsStoredReadBackAndShown)
{
    openCatalogueRace();
    constexpr unsigned Lines = 16;
    constexpr int BoardNumber = 2;
    // Steps through the 327 pages in 21 passes: 20 full ones of 16 and a last one starting at 320
    // with 7. The page number is first + line, which relies on the catalogue ids running from 0
    // without gaps.
    for (unsigned first = 0; first < PageCatalogue.size(); first += Lines) {
        QJsonArray blank;
        for (unsigned line = 0; line < Lines; ++line)
            blank.append(QJsonObject{{QStringLiteral("RowIndex"), qint64(line)},
                                     {QStringLiteral("DisplayboardIndex"), 95}});
        ASSERT_TRUE(list->convertJSonArray(blank));
        std::vector<std::pair<unsigned, unsigned>> shownPages; // line, page
        for (unsigned line = 0; line < Lines && first + line < PageCatalogue.size(); ++line) {
            list->set(line, first + line, BoardNumber);
            shownPages.emplace_back(line, first + line);
        }

        // A second model loaded by the race id can know the pages just set through nothing but the
        // storage, which makes this the proof that set() wrote them.
        auto reloaded = std::make_unique<UI::DisplayboardsListModelEx>(race.data(), board.get());
        ASSERT_TRUE(reloaded->loadFromIdRace(stored->idRace()));
        for (const auto& [line, page] : shownPages) {
            const auto row = reloaded->getFromRowIndex(line);
            ASSERT_TRUE(row) << page;
            EXPECT_EQ(row->DisplayboardIndex(), qint64(page));
            ASSERT_TRUE(row->Data()) << page;
            EXPECT_EQ(*row->Data(), BoardNumber) << page;
        }
        // The pointer is moved over before the race takes the new model, so the next pass edits
        // the list the race then holds.
        list = reloaded.get();
        race->setDisplayboardsModel(std::move(reloaded));
        // Has to follow the swap of the model and precede the checks below, which expect each line
        // to run the page of the reloaded list.
        board->recreateBdispFunctions();

        for (const auto& [line, page] : shownPages) {
            ASSERT_TRUE(board->hasActiveFunction(line)) << page;
            DisplayboardCommand query;
            query.code = DisplayboardCommand::GET_PROGRAMS;
            // Reaching the page through its line must give the same answer as calling it by its
            // id, which shows that the line is bound to the right page.
            EXPECT_EQ(board->executeBdispFunction(int(line), query), askPage(page, query.code, 0, line)) << page;
            for (uint boardIndex : {0u, 1u}) {
                for (uint code : {uint(DisplayboardCommand::SHOW_TIME), uint(DisplayboardCommand::CLEAR)}) {
                    DisplayboardCommand command;
                    command.code = code;
                    command.boardIndex = boardIndex;
                    command.bibNumber = 1;
                    command.run = 1;
                    EXPECT_NO_THROW(board->executeBdispFunction(int(line), command))
                        << page << " code " << code << " board set " << boardIndex;
                }
            }
        }
    }
}

// The generator replaces the running index in the test names with the configuration, so a failure
// reads as SI_AS or DT_SQ.
INSTANTIATE_TEST_SUITE_P(Programs, PageCatalogueTest, ::testing::ValuesIn(CatalogueRaces),
                         [](const ::testing::TestParamInfo<CatalogueRace>& race) {
                             return std::string(race.param.configuration);
                         });

} // namespace pagecatalogue_test
