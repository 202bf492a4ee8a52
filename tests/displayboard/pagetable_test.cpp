// The page table: a page under every id, the pixel-board variants answering
// their board by name and handing the rest to their page, and the pages that
// answer nothing.
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

using namespace Kx::Qiv3;
using UI::DisplayboardCommand;

// The running displayboard's constructor fills the table.
using PageTable = UI::RunningDisplayboard;

class PageTableTest : public ::testing::Test
{
protected:
    QVariant ask(uint id, uint code, uint boardIndex = 0, uint boardType = DisplayboardCommand::BOARD_TYPE_NOT_SET,
                 uint line = 0) const
    {
        DisplayboardCommand query;
        query.code = code;
        query.boardIndex = boardIndex;
        query.boardType = boardType;
        return board.bdispFunctions().value(id)(query, line);
    }

    PageTable board;
};

TEST_F(PageTableTest, EveryIdFrom0To326HoldsAPage)
{
    const auto& table = board.bdispFunctions();
    EXPECT_EQ(table.size(), static_cast<int>(UI::FunctionDisplayboard::PageCount));
    for (uint id = 0; id < UI::FunctionDisplayboard::PageCount; ++id)
        EXPECT_TRUE(table.contains(id) && table.value(id)) << "id " << id;
}

struct VariantCase
{
    uint id;
    const char* boardName;
};

TEST_F(PageTableTest, PixelBoardVariantsAnswerTheirBoardWhateverTypeTheCommandCarries)
{
    const VariantCase cases[] = {
        {4, "Zintel"},      {8, "Zintel"},      {140, "Zintel"},    {151, "Zintel"},    {152, "Zintel"},
        {159, "Zintel"},    {160, "Zintel"},    {223, "Zintel"},    {322, "Zintel"},    {242, "Quarn LED"},
        {245, "Quarn LED"}, {259, "Quarn LED"}, {260, "Quarn LED"}, {267, "Quarn LED"}, {298, "Quarn LED"},
        {307, "Quarn LED"},
    };
    const uint commandTypes[] = {DisplayboardCommand::BOARD_TYPE_NOT_SET, 1, DisplayboardCommand::ZINTEL_BOARD,
                                 DisplayboardCommand::QUARN_LED_BOARD};
    for (const auto& variant : cases) {
        for (uint type : commandTypes) {
            const QVariant answer = ask(variant.id, DisplayboardCommand::GET_BOARD_TYPE, 0, type);
            EXPECT_EQ(answer.toString().toStdString(), variant.boardName)
                << "id " << variant.id << ", board type " << type;
        }
    }
}

// The board type is answered for board set 0 alone: asked for board set 1,
// a variant passes the question to its page, which serves board set 0 only.
TEST_F(PageTableTest, AVariantAskedForBoardSet1AnswersAsItsPage)
{
    for (uint id : {4u, 242u, 260u})
        EXPECT_FALSE(ask(id, DisplayboardCommand::GET_BOARD_TYPE, 1).isValid()) << "id " << id;
}

// Ids 95 and 132 answer nothing for good.
TEST_F(PageTableTest, PagesWithoutContentAnswerNoQuery)
{
    for (uint id : {95u, 132u}) {
        for (uint code = DisplayboardCommand::GET_BOARD_TYPE; code <= DisplayboardCommand::GET_NAME_WITH_DATA; ++code) {
            for (uint line : {0u, 7u})
                EXPECT_FALSE(ask(id, code, 0, DisplayboardCommand::BOARD_TYPE_NOT_SET, line).isValid())
                    << "id " << id << ", code " << code << ", line " << line;
        }
    }
}

} // namespace
