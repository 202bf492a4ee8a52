// The check of the pages on the board lines: every page is asked, in three
// rounds, to reset and count itself, and its board type decides the serial
// speed and whether a start clock is among the boards.
#include "testsupport.h"

#include "displayboard/runningdisplayboard.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;
using UI::RunningDisplayboard;

struct CheckCase
{
    const char* name;
    // The board type each page answers, by line.
    std::vector<std::pair<uint, const char*>> pages;
    bool resetSpeed;
    SerialEnum::SerialSpeedType speed;
    bool isTavicor;
    bool hasAlge;
    bool hasOsm6;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoardCheck : public ::testing::TestWithParam<CheckCase>
{
protected:
    // Pages that note each question ("line:code:argument") and answer their
    // type; a page counts itself when asked to.
    void showPages(const std::vector<std::pair<uint, const char*>>& pages)
    {
        UI::DisplayFunctionMap functions;
        for (const auto& [line, type] : pages) {
            const QString answer = QString::fromLatin1(type);
            const uint pageLine = line;
            functions.insert(line, [this, answer, pageLine](DisplayboardCommand command, uint argument) {
                asked << QStringLiteral("%1:%2:%3").arg(pageLine).arg(command.code).arg(argument);
                if (command.code == DisplayboardCommand::CHECK_COUNT)
                    board.addToPageCount();
                return command.code == DisplayboardCommand::GET_BOARD_TYPE ? QVariant(answer) : QVariant();
            });
        }
        board.replaceActiveBdispFunctions(functions);
    }

    RunningDisplayboard board;
    QStringList asked;
};

TEST_P(BoardCheck, AsksEveryPageAndFollowsItsBoardType)
{
    const CheckCase& c = GetParam();
    board.setIsSecondShowing(true);
    board.addToPageCount();
    showPages(c.pages);
    EXPECT_EQ(board.hasAlge(), c.hasAlge);
    EXPECT_EQ(board.hasOSM6(), c.hasOsm6);
    asked.clear();
    QSignalSpy speedChanges(&board, &UI::DeviceDisplayboard::serialSpeedChanged);

    board.checkSelectedDisplayboards(c.resetSpeed);

    // The lines are asked in ascending order, whatever order they were put
    // on the boards in.
    std::vector<std::pair<uint, const char*>> byLine = c.pages;
    std::sort(byLine.begin(), byLine.end());
    QStringList expected;
    for (const uint code : {44U, 46U})
        for (const auto& page : byLine)
            expected << QStringLiteral("%1:%2:%1").arg(page.first).arg(code);
    for (const uint code : {45U, 32U})
        for (const auto& page : byLine)
            expected << QStringLiteral("%1:%2:0").arg(page.first).arg(code);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(board.serialSpeed(), c.speed);
    EXPECT_EQ(speedChanges.count(), 0);
    EXPECT_EQ(board.isTavicor(), c.isTavicor);
    EXPECT_FALSE(board.isSecondShowing());
    EXPECT_EQ(board.pageCount(), int(c.pages.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardCheck,
    ::testing::Values(
        CheckCase{"NoPage", {}, true, SerialEnum::SER_SPEED_1200, false, false, false},
        CheckCase{"TextBoards", {{0, "Pannero"}, {2, "Pannero"}}, true, SerialEnum::SER_SPEED_1200, false, false, false},
        CheckCase{"Osm6SetsItsSpeed", {{1, "Pannero"}, {0, "OSM6"}}, true, SerialEnum::SER_SPEED_9600, false, false,
                  true},
        CheckCase{"AlgeSetsItsSpeed", {{3, "ALGE"}}, true, SerialEnum::SER_SPEED_2400, false, true, false},
        CheckCase{"TheSpeedStaysWhenNotReset", {{3, "ALGE"}, {4, "OSM6"}}, false, SerialEnum::SER_SPEED_1200, false,
                  true, true},
        CheckCase{"AStartClockIsNoted", {{0, "Tavicor"}, {7, "Pelora"}}, true, SerialEnum::SER_SPEED_1200, true, false,
                  false}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace Kx::Qiv3::Test
