// The state the pages of a board share: the blanking of fields, the cache of
// the names drawn, the sign of a time, the copy of a command queue, and the
// end of a channel's refresh.
#include "pageboard.h"

#include "displayboard/commandqueue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Test::BoardTrace;
using Test::PageBoard;
using Test::textLine;
using Test::traceOf;
using UI::DisplayboardCommand;

// One call of clearField on row 2, told apart by the board type and the field kind.
struct ClearFieldCase
{
    const char* name;
    uint boardType;
    uint fieldKind;
    // The width of the strip blanked on the graphic board; 0: none.
    int stripWidth;
};

TEST(BoardState, ClearFieldBlanksTheStripOfTheFieldKindOnGraphicBoards)
{
    const std::vector<ClearFieldCase> cases{
        {"short field", DisplayboardCommand::PELORA_BOARD, 1, 90},
        {"long field", DisplayboardCommand::PELORA_BOARD, 2, 180},
        {"other field kind", DisplayboardCommand::PELORA_BOARD, 3, 0},
        {"other field kind, pixel board", DisplayboardCommand::ZINTEL_BOARD, 3, 0},
        {"a board of another maker", DisplayboardCommand::TELECRON_BOARD, 1, 0},
    };
    // All cases run on one board, so each must count only what its own call causes.
    PageBoard board;
    for (const ClearFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case starts its count at zero; the strips blanked by earlier cases do
        // not show up in it.
        QSignalSpy blanked(&board, &UI::DeviceDisplayboard::resetRect);
        const BoardTrace trace = traceOf(board, [&] { board.clearField(2, c.boardType, c.fieldKind); });
        // Graphic boards are blanked through the resetRect signal alone; no text frame may go out,
        // not even in the cases that blank nothing.
        EXPECT_TRUE(trace.texts.empty());
        if (c.stripWidth == 0) {
            EXPECT_EQ(blanked.count(), 0);
            continue;
        }
        ASSERT_EQ(blanked.count(), 1);
        // The signal carries left, top, width and height. Rows are 24 high, so row 2 starts at 48,
        // and a short field gives 0, 48, 90, 24.
        const QVariantList strip = blanked.takeFirst();
        EXPECT_EQ(strip.at(0).toInt(), 0);
        EXPECT_EQ(strip.at(1).toInt(), 2 * 24);
        EXPECT_EQ(strip.at(2).toInt(), c.stripWidth);
        EXPECT_EQ(strip.at(3).toInt(), 24);
    }
}

TEST(BoardState, ClearFieldOnTheTextBoardBlanksNineCharactersOfTheRow)
{
    PageBoard board;
    // Field kind 3 blanks nothing on the graphic boards above, but here row 6 still gets nine
    // spaces from column 0.
    const BoardTrace trace = traceOf(board, [&] { board.clearField(6, DisplayboardCommand::PANNERO_TEXT_BOARD, 3); });
    EXPECT_EQ(trace.texts, std::vector<std::string>{textLine(6, 0, QString(9, QLatin1Char(' ')))});
}

TEST(BoardState, InvalidateLinesForgetsOnlyTheFlaggedNamesOfTheRow)
{
    // Each row owns three cache keys starting at row * 3. Row 4 has 12, 13 and 14; the keys 9 to
    // 11 and 15 belong to its neighbours and show that the call stays inside its row.
    PageBoard board;
    for (int key = 9; key <= 15; ++key)
        board.lineCacheEntry(key) = QStringLiteral("name %1").arg(key);

    // The flags stand for the row's three keys in order, so true, false, true drops 12 and 14 and
    // keeps 13.
    board.invalidateLines(4, true, false, true);

    for (int key = 9; key <= 15; ++key) {
        SCOPED_TRACE(key);
        const bool forgotten = key == 12 || key == 14;
        // lineCacheRemove returns how many entries it removed, which tells a forgotten name (0)
        // from one still cached (1). Looking the key up with lineCacheEntry instead would create
        // the entry.
        EXPECT_EQ(board.lineCacheRemove(key), forgotten ? 0 : 1);
    }
    // An entry looked up is there from then on, empty.
    EXPECT_TRUE(board.lineCacheEntry(40).isEmpty());
    EXPECT_EQ(board.lineCacheRemove(40), 1);
}

TEST(BoardState, CommandQueueCopyKeepsTheOrderAndSharesTheCommands)
{
    UI::CommandQueue queue;
    EXPECT_TRUE(queue.toArray().isEmpty());
    std::vector<UI::DisplayboardCommandPtr> pushed;
    for (uint code : {512u, 37u, 513u}) {
        auto command = UI::DisplayboardCommandPtr::create();
        command->code = code;
        pushed.push_back(command);
        queue.push(command);
    }
    const QVector<UI::DisplayboardCommandPtr> copy = queue.toArray();
    // The size must hold before the loop, which indexes both lists. The loop then compares
    // pointers, not contents: the copy has to refer to the very commands that were pushed.
    ASSERT_EQ(copy.size(), 3);
    for (int i = 0; i < copy.size(); ++i)
        EXPECT_EQ(copy.at(i), pushed.at(size_t(i)));
    // The copy stays when the queue empties.
    queue.clear();
    EXPECT_EQ(copy.at(1)->code, 37u);
}

TEST(BoardState, ResetBoardForgetsTheChannelsRefreshersOnly)
{
    PageBoard board;
    int calls = 0;
    // The counter shows whether a refresher was run; resetting a board must drop it without
    // calling it.
    const auto refresher = UI::LineRefresher::withKey([&calls](uint) { ++calls; }, &calls);
    for (int channel = 0; channel < UI::FunctionDisplayboard::ChannelCount; ++channel) {
        // The lock lasts for one pass of the loop, so the mutex is free again when resetBoard is
        // called below.
        QMutexLocker lock(&board.boardMutex());
        board.cyclicFunctions(channel).insert(3, refresher);
    }

    // The board may already have recorded resets. Remembering their number lets mid() pick out
    // those added by this call, exactly one, for channel 1.
    const int resetsBefore = board.boardResets().size();
    board.resetBoard(1);

    QMutexLocker lock(&board.boardMutex());
    // Both channels were given key 3, so finding it still in channel 0 shows that the reset goes
    // by channel and not by key.
    EXPECT_EQ(board.cyclicFunctions(0).keys(), QList<uint>{3});
    EXPECT_TRUE(board.cyclicFunctions(1).isEmpty());
    EXPECT_EQ(board.boardResets().mid(resetsBefore), QVector<int>{1});
    EXPECT_EQ(calls, 0);
}

} // namespace
