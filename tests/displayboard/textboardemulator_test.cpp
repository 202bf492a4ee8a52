// The text-board emulator: how a text line lands on its board's line, which
// frames it leaves alone, and the lines a real board server feeds it.
#include "boardclient.h"
#include "testsupport.h"

#include "displayboard/runningdisplayboard.h"
#include "displayboard/textboardemulator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Kx::Qiv3::UI::TextBoardEmulator;

// The arguments of one showText call. The address is a plain int so that a case can name a line
// that does not exist, below zero as well as above 15.
struct LineWrite
{
    int address;
    int x;
    QString text;
};

// The sixteen lines as the model shows them.
QStringList shownLines(const TextBoardEmulator& emulator)
{
    // Follows rowCount() instead of a fixed 16, so a model with too few or too many rows yields a
    // list of another length and fails the comparison with linesWith.
    QStringList lines;
    for (int row = 0; row < emulator.rowCount(); ++row)
        lines.append(emulator.index(row).data(TextBoardEmulator::TextRole).toString());
    return lines;
}

// Sixteen lines, blank but for the given ones.
QStringList linesWith(const std::map<int, QString>& written)
{
    // Keys outside 0 to 15 are never looked up: an expectation entered for such an address would
    // be dropped without a failure. Unwritten lines are null strings, which Qt compares as equal
    // to empty ones.
    QStringList lines;
    for (int address = 0; address < 16; ++address) {
        const auto line = written.find(address);
        lines.append(line == written.end() ? QString() : line->second);
    }
    return lines;
}

// The writes in before prepare the lines and only write is measured. The map in after holds the
// lines that must show text at the end, and changes says whether write has to be announced to
// views.
struct ShowTextCase
{
    const char* name;
    std::vector<LineWrite> before;
    LineWrite write;
    std::map<int, QString> after;
    bool changes;
};

TEST(TextBoardEmulator, ATextLineLandsOnItsBoardsLineAndNothingElseDoes)
{
    const QString keep = QStringLiteral("KEEP");
    const std::vector<ShowTextCase> cases{
        {"line at column 0", {}, {3, 0, QStringLiteral("RANK 1")}, {{3, QStringLiteral("RANK 1")}}, true},
        {"the last board", {}, {15, 0, QStringLiteral("P")}, {{15, QStringLiteral("P")}}, true},
        {"write inside a line overwrites", {{1, 0, QStringLiteral("ABCDEFGHIJ")}}, {1, 5, QStringLiteral("xy")},
         {{1, QStringLiteral("ABCDExyHIJ")}}, true},
        {"write past the end pads with blanks", {{1, 0, QStringLiteral("AB")}}, {1, 5, QStringLiteral("xy")},
         {{1, QStringLiteral("AB   xy")}}, true},
        {"write over the end lengthens the line", {{2, 0, QStringLiteral("ABCD")}}, {2, 2, QStringLiteral("xyz")},
         {{2, QStringLiteral("ABxyz")}}, true},
        {"board blank shows as a blank", {{4, 0, QStringLiteral("ABCDE")}}, {4, 1, QStringLiteral("1\u00FF\u00FF2")},
         {{4, QStringLiteral("A1  2")}}, true},
        {"configuration address", {{0, 0, keep}}, {' ' - 'A', 0, QStringLiteral("0")}, {{0, keep}}, false},
        {"parameters address", {{0, 0, keep}}, {'*' - 'A', 15, QStringLiteral("41")}, {{0, keep}}, false},
        {"address beyond the boards", {{0, 0, keep}}, {16, 0, QStringLiteral("X")}, {{0, keep}}, false},
        {"address of every board", {{0, 0, keep}}, {255, 0, QStringLiteral("X")}, {{0, keep}}, false},
        {"negative column", {{0, 0, keep}}, {0, -3, QStringLiteral("X")}, {{0, keep}}, false},
        {"the same text again", {{5, 0, QStringLiteral("SAME TEXT")}}, {5, 5, QStringLiteral("TEXT")},
         {{5, QStringLiteral("SAME TEXT")}}, false},
    };
    for (const ShowTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextBoardEmulator emulator;
        for (const LineWrite& write : c.before)
            emulator.showText(write.address, write.x, write.text);
        // Created after the preparing writes, so that their signals do not enter the count.
        QSignalSpy changed(&emulator, &TextBoardEmulator::dataChanged);
        emulator.showText(c.write.address, c.write.x, c.write.text);
        EXPECT_EQ(shownLines(emulator), linesWith(c.after));
        // Fatal on a mismatch, because the checks below read the first recorded signal and there
        // must be one. Writing text that is already there must stay silent.
        ASSERT_EQ(changed.size(), c.changes ? 1 : 0);
        if (c.changes) {
            const auto changedRow = changed.at(0).at(0).value<QModelIndex>().row();
            EXPECT_EQ(changedRow, c.write.address);
            // The first and last index of the signal name the same row: a write announces its own
            // line and no range around it.
            EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), changedRow);
        }
    }
}

TEST(TextBoardEmulator, EveryLineNamesItsBoardAndClearBlanksThemAll)
{
    TextBoardEmulator emulator;
    ASSERT_EQ(emulator.rowCount(), 16);
    const QHash<int, QByteArray> roles = emulator.roleNames();
    EXPECT_EQ(roles.value(TextBoardEmulator::AddressRole), "address");
    EXPECT_EQ(roles.value(TextBoardEmulator::LetterRole), "letter");
    EXPECT_EQ(roles.value(TextBoardEmulator::TextRole), "text");
    for (int row : {0, 7, 15}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(emulator.index(row).data(TextBoardEmulator::AddressRole).toInt(), row);
        // Letters follow the address from 'A': row 0 is A, row 7 is H and row 15 is P.
        EXPECT_EQ(emulator.index(row).data(TextBoardEmulator::LetterRole).toString(), QString(QChar('A' + row)));
    }
    emulator.showText(0, 0, QStringLiteral("one"));
    emulator.showText(9, 2, QStringLiteral("two"));
    QSignalSpy changed(&emulator, &TextBoardEmulator::dataChanged);
    emulator.clear();
    EXPECT_EQ(shownLines(emulator), linesWith({}));
    // Two lines held text, so clearing gives two signals; the fourteen lines that were already
    // blank give none.
    EXPECT_EQ(changed.size(), 2);
}

// The texts come through the server's queued read-back: the test serves
// events until the last line it sent shows.
TEST(TextBoardEmulator, TheRaceDisplayboardsTextFramesReachTheLinesAndItsCommandsDoNot)
{
    Kx::Qiv3::UI::RunningDisplayboard board;
    TextBoardEmulator emulator;
    QSignalSpy sourceChanged(&emulator, &TextBoardEmulator::sourceChanged);
    emulator.setSource(&board);
    EXPECT_EQ(emulator.source(), &board);
    EXPECT_EQ(sourceChanged.size(), 1);

    board.tab_printf(0 * 256 + 0, "%s", "FIRST");
    board.tab_printf(2 * 256 + 4, "%s", "SECOND");
    // These commands go out between text lines on purpose. LAST is sent after them, so once it
    // shows, the final comparison also covers whatever they might have written.
    board.tab_autocfg_mode(0);
    board.tab_led_autocfg_setparams(15, 4, 1);
    board.tab_command("\x1B P01");
    board.tab_printf(1 * 256 + 0, "%s", "LAST");
    ASSERT_TRUE(Kx::Qiv3::Test::pumpUntil([&] { return shownLines(emulator).at(1) == "LAST"; },
                                          Kx::Qiv3::Test::WaitMs));
    EXPECT_EQ(shownLines(emulator), linesWith({{0, QStringLiteral("FIRST")},
                                               {1, QStringLiteral("LAST")},
                                               {2, QStringLiteral("    SECOND")}}));

    // Once let go, the board feeds nothing; the next board does.
    emulator.setSource(nullptr);
    EXPECT_EQ(emulator.source(), nullptr);
    board.tab_printf(3 * 256, "%s", "GONE");
    Kx::Qiv3::UI::RunningDisplayboard next;
    emulator.setSource(&next);
    next.tab_printf(4 * 256, "%s", "NEXT");
    ASSERT_TRUE(Kx::Qiv3::Test::pumpUntil([&] { return shownLines(emulator).at(4) == "NEXT"; },
                                          Kx::Qiv3::Test::WaitMs));
    EXPECT_EQ(shownLines(emulator).at(3), QString());
}

} // namespace
