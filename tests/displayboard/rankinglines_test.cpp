// The ranking lines as a board reads them off the socket: rank and bib
// columns by board type and line size, lines cleared beyond the highest
// position, laps behind, the gap sign, and which positions are shown.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "rankingboardfixture.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rankinglines_test {

using namespace Kx::Qiv3;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;
using Test::BoardClient;
using Test::pumpUntil;
using Test::splitFrames;
constexpr int WaitMs = Test::WaitMs;

// Declared ahead because checkNames names the type in its signature; the full definition stands
// with the name tests near the end, before checkNames is defined.
struct NameCase;

// Adds the athletes' names to the ranking fixture. Both helpers need an open race with its
// ranking, so a test calls openRanking first and then checkNames, which calls nameAthletes itself.
class RankingLinesTest : public Test::RankingBoardTest
{
protected:
    // Draws each case's line three times: the name comes, is kept, and
    // comes again once the line was cleared.
    void checkNames(const std::vector<NameCase>& cases);

    // Names for the first two bibs of the ranking.
    void nameAthletes()
    {
        // Bibs 11 and 12 are the rows at positions 1 and 2. Surname and name are stored as "Neri"
        // and "ugo", while the tests expect "NERI Ugo", so the change of case is checked on the
        // way to the board.
        for (const auto& athlete : {std::make_pair(11, "Rossi"), std::make_pair(12, "Neri")})
            exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                                "VALUES (?, ?, ?, ?, 'ugo', 'ITA')"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), athlete.first,
                  QString::fromLatin1(athlete.second)});
        // The model is in place before modelsReset goes out, as in openRanking, so that a receiver
        // which asks the race for its models on that signal finds the new one.
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        emit race->modelsReset();
    }
};

using Row = Test::RankingRow;
// A reference, not a copy. Positions on the boards count from 1, so the row at a position is
// Rows[position - 1].
const std::vector<Row>& Rows = Test::RankingRows;

using Test::clearFrame;
using Test::described;
using Test::drawFrame;
using Test::formatted;
using Test::textFrame;
using Test::timeFrame;
using Test::isPixelType;

// Matches a whole frame anywhere in the list. It says nothing about order or about further frames;
// tests that care about these compare the list or an index instead.
bool contains(const std::vector<std::string>& frames, const std::string& frame)
{
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// Picks the board method a case goes through: showRankPosition for the 8-pixel line,
// showRankPositionMedium for the 12-pixel line, showRankOrClear for the text line and
// showRankingLine for the 24-pixel line.
enum class Size { Small, Medium, Text, Large };

struct LineCase
{
    const char* name;
    Size size;
    uint boardType;
    uint position;
    // The highest position still drawn; 0 sets no limit. With 3, position 4 is cleared although
    // the ranking has a row there.
    uint highest;
    // What the method must return: true for a drawn line, false for a cleared one. It also selects
    // which frame is expected.
    bool drawn;
    // The rank-and-bib text of the line (graphic sizes) or the cleared line.
    QByteArray expected;
};

TEST_F(RankingLinesTest, DrawsRankAndBibOrClearsByTypeAndSize)
{
    openRanking();
    // The byte 0xff stands between rank and bib. The space after it in the literals also ends the
    // hexadecimal escape, which would otherwise take in a following digit. With a rank shown, the
    // 8-pixel line of type 1 has four characters for the bib, "  11"; without one it has three, "
    // 16".
    const std::vector<LineCase> cases{
        {"leader on the graphic board", Size::Small, 1, 1, 0, true, "1 \xff  11"},
        {"tie keeps its rank", Size::Small, 1, 4, 0, true, "3 \xff  14"},
        {"wide bib hidden on the graphic board", Size::Small, 1, 5, 0, true, "5 \xff   "},
        {"wide bib shown on the pixel board", Size::Small, 13, 5, 0, true, "5 \xff 999"},
        {"rank 0 shows the bib only", Size::Small, 1, 6, 0, true, "  \xff 16"},
        {"rank 100 shows the bib only on the pixel board", Size::Small, 13, 7, 0, true, "  \xff  17"},
        {"beyond the highest position", Size::Small, 1, 4, 3, false, {}},
        {"beyond the ranking", Size::Small, 1, 13, 0, false, {}},
        {"medium leader", Size::Medium, 1, 1, 0, true, "1 \xff 11"},
        {"medium wide bib", Size::Medium, 13, 5, 0, true, "5 \xff   "},
        {"medium rank 0", Size::Medium, 1, 6, 0, true, "  \xff 16"},
        {"medium beyond the highest position", Size::Medium, 1, 2, 1, false, {}},
        {"text line beyond the ranking", Size::Text, 0, 13, 0, false, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint row = 1;
        const uint subLine = 1;
        bool drawn = false;
        // The flag is captured by reference, so one call yields both the method's result and the
        // frames it sent.
        const auto frames = framesOf([&] {
            if (c.size == Size::Small)
                drawn = board->showRankPosition(c.boardType, c.position, row, 1, boost::none, subLine, 0x80,
                                                c.highest);
            else if (c.size == Size::Medium)
                drawn = board->showRankPositionMedium(c.boardType, c.position, row, 1, boost::none, subLine, 0x80,
                                                      c.highest);
            else
                drawn = board->showRankOrClear(c.position, 2, 2, boost::none);
        });
        EXPECT_EQ(drawn, c.drawn);
        const bool small = c.size == Size::Small;
        const int y = 24 * int(row) + (small ? 8 : 12);
        const uint font = small ? 1 : 2;
        // Three outcomes: the text line is blanked with 18 spaces from column 0 of address 2, a
        // drawn graphic line shows rank and bib, and a graphic line not drawn is cleared 90 pixels
        // wide at its own height.
        std::string expected;
        if (c.size == Size::Text)
            expected = textFrame(2 * 256, QByteArray(18, ' '));
        else if (c.drawn)
            expected = drawFrame(c.boardType, 0, y, 0x80, font, c.expected);
        else
            expected = clearFrame(c.boardType, 0, y, 90, small ? 8 : 12, 0x80);
        // Looks for one frame among those sent, since a drawn line also sends its time, which
        // other tests check.
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
    }
}

// The row at position 8 is on lap 3 and the leader on lap 4, so it is one lap behind. The same
// call is made before and after the mode is set, so that the mode alone makes the difference.
TEST_F(RankingLinesTest, ShowsLapsBehindOnlyInALastLapsRace)
{
    openRanking();
    // The lap text takes the place of the time at x 42 and is padded to eight characters.
    const auto lapFrame = drawFrame(1, 42, 0, 0x80, 1, "-1 lap  ");
    EXPECT_FALSE(contains(framesOf([&] { board->showRankPosition(1, 8, 0, 1, boost::none, 0, 0x80, 0); }),
                          lapFrame));
    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::LastLapsMode(1));
    EXPECT_TRUE(contains(framesOf([&] { board->showRankPosition(1, 8, 0, 1, boost::none, 0, 0x80, 0); }),
                         lapFrame));
    // Position 2 is on the leader's lap, so it shows no laps behind even with the mode set.
    EXPECT_FALSE(contains(framesOf([&] { board->showRankPosition(1, 2, 0, 1, boost::none, 0, 0x80, 0); }),
                          lapFrame));
}

TEST_F(RankingLinesTest, SignsEveryGapButTheLeadersWithTheGapFlag)
{
    openRanking();
    const auto hasPlus = [&](uint position) {
        const auto frames = framesOf([&] { board->showRankPosition(1, position, 0, 1, boost::none, 0, 0x80, 0); });
        // The '+' byte in the hexadecimal form of a frame.
        return std::any_of(frames.begin(), frames.end(),
                           [](const std::string& frame) { return frame.find(" 2b ") != std::string::npos; });
    };
    // Checked before the flag is set: position 2 then shows its own time, which has no sign.
    EXPECT_FALSE(hasPlus(2));
    board->setIsRankingTimeInGap(true);
    // The leader has nobody ahead to be compared with and keeps an unsigned time, even with the
    // flag on.
    EXPECT_FALSE(hasPlus(1));
    EXPECT_TRUE(hasPlus(2));
}

struct ShownCase
{
    const char* name;
    // The limit is set on the board here, not passed with the call as in the drawing methods; 0
    // again means no limit.
    uint maxScroll;
    uint position;
    bool shown;
};

TEST_F(RankingLinesTest, IsRankShownUpToTheHighestPosition)
{
    openRanking();
    // The ranking has twelve rows, so 12 is the last position with a row and 13 the first without
    // one. The limit of 3 is tried on both of its sides in the same way.
    const std::vector<ShownCase> cases{
        {"no limit", 0, 12, true},
        {"beyond the ranking", 0, 13, false},
        {"within the limit", 3, 3, true},
        {"a fourth row beyond a limit of 3", 3, 4, false},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        board->setMaxScrollIndex(c.maxScroll);
        EXPECT_EQ(board->isRankShown(c.position, boost::none), c.shown);
    }
    // A disabled ranking shows no first position either. The limit left by the last case is taken
    // off before the check, so that the answer comes from the model's state.
    race->realTimeRankingModel()->setIsEnabled(false);
    board->setMaxScrollIndex(0);
    EXPECT_FALSE(board->isRankShown(1, boost::none));
}

// Hundredths: the formatter blanks the last two of the four decimals.
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
// All four decimals are kept. At 50000 ticks a second, one unit of the last decimal is 5 ticks.
constexpr uint TenThousandths = Qiv3Enum::TIME_PRECISION_DMIL;
// Combined with the precision in the format word of each expected time, gap and penalty.
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;

struct TimeCase
{
    const char* name;
    Size size;
    uint boardType;
    bool gapFlag;
    uint position;
    // No time frame expected when the size and type draw nothing.
    bool drawn;
    // The value the line must show: the row's net time, or with the gap flag its distance from the
    // leader, as in 3050000 - 3000000 = 50000.
    qint64 ticks;
    // The sign in front of the value; 0 means that none is drawn, as for an own time or for the
    // leader.
    char sign;
};

TEST_F(RankingLinesTest, DrawsTheTimeOrGapOfEveryGraphicLine)
{
    openRanking();
    race->setTimePrecision(Hundredths);
    // Position 2 is 1 s behind the leader, position 4 (a tie) 2 s.
    const std::vector<TimeCase> cases{
        {"8 px Pelora", Size::Small, 1, false, 2, true, 3050000, 0},
        {"8 px Pelora gap", Size::Small, 1, true, 2, true, 50000, '+'},
        {"8 px Pelora gap of the leader", Size::Small, 1, true, 1, true, 3000000, 0},
        {"8 px Pelora gap of a tie", Size::Small, 1, true, 4, true, 100000, '+'},
        {"8 px Zintel", Size::Small, 13, false, 2, true, 3050000, 0},
        {"8 px Zintel gap", Size::Small, 13, true, 2, true, 50000, '+'},
        {"8 px Quarn", Size::Small, 15, false, 2, true, 3050000, 0},
        {"8 px Quarn gap", Size::Small, 15, true, 2, true, 50000, '+'},
        {"12 px Pelora", Size::Medium, 1, false, 2, true, 3050000, 0},
        {"12 px Pelora gap", Size::Medium, 1, true, 2, true, 50000, '+'},
        {"12 px Pelora gap of the leader", Size::Medium, 1, true, 1, true, 3000000, 0},
        {"12 px Zintel", Size::Medium, 13, false, 2, true, 3050000, 0},
        {"12 px Zintel gap", Size::Medium, 13, true, 2, true, 50000, '+'},
        {"12 px Quarn", Size::Medium, 15, false, 2, true, 3050000, 0},
        {"12 px Quarn gap", Size::Medium, 15, true, 2, true, 50000, '+'},
        {"24 px Pelora", Size::Large, 1, false, 2, true, 3050000, 0},
        {"24 px Pelora ignores the gap flag", Size::Large, 1, true, 2, true, 3050000, 0},
        {"24 px Zintel", Size::Large, 13, false, 2, true, 3050000, 0},
        {"24 px Zintel ignores the gap flag", Size::Large, 13, true, 2, true, 3050000, 0},
        {"24 px Quarn draws nothing", Size::Large, 15, false, 2, false, 0, 0},
        {"24 px Quarn draws nothing with the gap flag", Size::Large, 15, true, 2, false, 0, 0},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, on or off, because the board keeps the flag from one case to the next.
        board->setIsRankingTimeInGap(c.gapFlag);
        // The small and medium lines look the row up by its position. The large line is handed the
        // row itself and the leader's row.
        const auto frames = framesOf([&] {
            if (c.size == Size::Small)
                board->showRankPosition(c.boardType, c.position, 1, 1, boost::none, 1, 0x80, 0);
            else if (c.size == Size::Medium)
                board->showRankPositionMedium(c.boardType, c.position, 1, 1, boost::none, 1, 0x80, 0);
            else
                board->showRankingLine(1, 0, rowAt(c.position), c.boardType, 4, rowAt(1), 0x80);
        });
        // An empty list is the whole expectation here, and the loop goes on before the code below
        // reads a frame by its index.
        if (!c.drawn) {
            EXPECT_TRUE(frames.empty()) << ::testing::PrintToString(frames);
            continue;
        }
        std::string expected;
        if (c.size == Size::Small)
            expected = timeFrame(c.boardType, 42, 32, 1, 48, Running | Hundredths, c.ticks, c.sign);
        else if (c.size == Size::Medium)
            expected = timeFrame(c.boardType, 42, 36, 2, 48, Running | Hundredths, c.ticks, c.sign);
        else
            expected = timeFrame(c.boardType, 114, 24, 4, 95, Running | Hundredths, c.ticks, c.sign);
        // The rank and bib come first (in two texts on the 24-pixel line),
        // the time right after them.
        const size_t timeAt = c.size == Size::Large ? 2 : 1;
        // An ASSERT, because the next line indexes the list; a missing frame ends the test here
        // instead of reading past the end.
        ASSERT_GT(frames.size(), timeAt) << ::testing::PrintToString(frames);
        EXPECT_EQ(frames[timeAt], expected) << ::testing::PrintToString(frames);
    }
}

// A nine-character field of ten-thousandths: four of the thirteen
// characters of the layout dropped.
constexpr uint NineCharactersOfTenThousandths = 0x0400;

struct TextCase
{
    const char* name;
    bool gapFlag;
    // Sets the last-laps mode of the race's programme, which decides whether a lapped row shows
    // its time or its laps behind.
    bool lastLaps;
    uint position;
    // The nine characters of the time field. Times come from the board's own formatter, so what is
    // tested is which value, sign and place were chosen; the laps text is written out.
    QByteArray expected;
};

TEST_F(RankingLinesTest, WritesTheTimeGapOrLapsOfTheTextLine)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
    const uint word = NineCharactersOfTenThousandths | Running;
    const std::vector<TextCase> cases{
        {"own time", false, false, 2, formatted(3050000, word, 0)},
        {"leader with the gap flag", true, false, 1, formatted(3000000, word, 0)},
        {"gap with its sign", true, false, 2, formatted(50000, word, '+')},
        {"lapped athlete shows a time", false, false, 8, formatted(3500000, word, 0)},
        {"lapped athlete in a last-laps race", false, true, 8, " -1 lap  "},
    };
    const int address = 2;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        board->setIsRankingTimeInGap(c.gapFlag);
        // Written in both directions, since the mode stays with the programme: a case without last
        // laps must not find it on from an earlier one.
        UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::LastLapsMode(c.lastLaps ? 1 : 0));
        bool drawn = false;
        const auto frames = framesOf([&] { drawn = board->showRankOrClear(c.position, address, 4, boost::none); });
        EXPECT_TRUE(drawn);
        // The address counts in steps of 256 and the rest is the column. The time stands in the
        // second field of nine characters, so address 2 gives 2 * 256 + 9 = 521.
        const std::string expected = textFrame(address * 256 + 9, c.expected);
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
    }
    // The ranking line of a text board: the row's own time at its address.
    board->setIsRankingTimeInGap(true);
    // The gap flag is on, yet the row's own 3050000 is expected and not the gap of 50000:
    // showRankingLine shows the own time here, unlike showRankOrClear above.
    const auto frames = framesOf([&] { board->showRankingLine(3, 0, rowAt(2), 0, 1, rowAt(1), 0x80); });
    const std::string expected = textFrame(3 * 256 + 9, formatted(3050000, word, 0));
    EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
    // Without a row the whole line is blanked.
    EXPECT_TRUE(contains(framesOf([&] { board->showRankingLine(3, 0, {}, 0, 1, rowAt(1), 0x80); }),
                         textFrame(3 * 256, QByteArray(36, ' '))));
}

struct RollingCase
{
    const char* name;
    qint64 gap;
    // The left edge of the text, which moves with the number of decimals: 18 with three of them,
    // 10 with four.
    int x;
    uint precision;
};

// The race is set to four decimals. From 500000 ticks, ten seconds, the rolling gap drops to
// three; 499999 ticks, one below, keeps all four. The two cases stand on either side of that
// change.
TEST_F(RankingLinesTest, RollingGapNarrowsFromTenSeconds)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
    const std::vector<RollingCase> cases{
        {"exactly ten seconds", 500000, 18, Qiv3Enum::TIME_PRECISION_MIL},
        {"one tick under ten seconds", 499999, 10, TenThousandths},
    };
    // The leader and the line's row have the same time, so the reference row is exactly c.gap
    // behind either of them.
    const RankingPtr first = looseRow(11, 3000000);
    for (const RollingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RankingPtr line = looseRow(12, 3000000);
        const RankingPtr reference = looseRow(13, 3000000 + c.gap);
        const auto frames = framesOf(
            [&] { board->drawRollingGapLine(1, 12, 1, 2, 0u, 2, reference, line, first, 0x80); });
        // Built from the text and frame functions directly, because the rolling text is drawn with
        // 0x80 | 3 and not with the plain 0x80 of the other lines.
        const std::string expected = [&] {
            UI::BoardTimeText::Field field;
            field.boardType = 1;
            field.font = 2;
            field.width = 0;
            field.timeFormat = Running | c.precision;
            field.ticks = c.gap;
            field.sign = '+';
            field.onlySeconds = false;
            QByteArray frame =
                UI::BoardFrames::drawText(c.x, 48, 0x80 | 3, 2, UI::BoardTimeText::compose(field), false);
            // The frame has to be closed before it is described, or it would not equal the
            // complete frame read off the socket.
            UI::BoardFrames::closeFrame(frame);
            return described(frame);
        }();
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
        // The gap's own area is cleared as well: 50 pixels from x 40, which takes in both starting
        // points of the 12-pixel line only from its left edge at 40 on.
        EXPECT_TRUE(contains(frames, clearFrame(1, 40, 48, 50, 12, 0x80)));
    }
}

struct GapLineCase
{
    const char* name;
    uint position;
    // Passes the reference row as the line's row too. Its gap to itself would be 0, so the leader
    // is compared instead.
    bool lineIsReference;
    qint64 gap;
    char sign;
};

TEST_F(RankingLinesTest, GapLineComparesTheReferenceWithTheLineOrTheLeader)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
    // The three times give each comparison its own result: 3200000 - 3050000 = 150000 against the
    // line's row and 3200000 - 3000000 = 200000 against the leader. A wrong partner therefore
    // shows in the ticks.
    const RankingPtr first = looseRow(11, 3000000);
    const RankingPtr line = looseRow(12, 3050000);
    const RankingPtr reference = looseRow(13, 3200000);
    const std::vector<GapLineCase> cases{
        {"reference behind the line's row", 2, false, 150000, '+'},
        {"the reference's own line compares the leader", 2, true, 200000, '+'},
        {"position 1 has no sign", 1, false, 150000, 0},
    };
    for (const GapLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = framesOf([&] {
            board->drawRankGapLine(1, 12, 1, 2, 0u, c.position, reference, c.lineIsReference ? reference : line,
                                   first, 0x80);
        });
        UI::BoardTimeText::Field field;
        field.boardType = 1;
        field.font = 2;
        field.width = 0;
        field.timeFormat = Running | TenThousandths;
        field.ticks = c.gap;
        // Position 1 keeps the gap of 150000 and loses only the sign, so value and sign are set
        // apart from each other.
        field.sign = c.sign;
        field.onlySeconds = false;
        QByteArray frame = UI::BoardFrames::drawText(100, 48, 0x80, 2, UI::BoardTimeText::compose(field), false);
        UI::BoardFrames::closeFrame(frame);
        EXPECT_TRUE(contains(frames, described(frame))) << described(frame) << "\n"
                                                        << ::testing::PrintToString(frames);
        // The clearing must come first: it covers x 90 to 180, where the text at x 100 stands, and
        // would wipe the text if it were sent afterwards.
        EXPECT_EQ(frames.front(), clearFrame(1, 90, 48, 90, 12, 0x80));
    }
}

struct PointsCase
{
    const char* name;
    Size size;
    uint boardType;
    // Where the penalty and the time stand; a seconds field of the 12-pixel
    // font starts 4 pixels further left.
    int penaltyX;
    int timeX;
};

// In this configuration the line carries two values, the penalty and then the time, in the place
// where the other tests expect the time alone.
TEST_F(RankingLinesTest, ShowJumpingPointsTakeTheTimeColumn)
{
    openRanking("SJ_SJ");
    race->setTimePrecision(Hundredths);
    // Set through the pointer that rowAt returns, so this relies on the pointer leading to the
    // model's own row and not to a copy.
    rowAt(2)->setPenalty(4.0);
    // Points are drawn by the time formatter, one point as one second: 4.0 points become 200000
    // ticks.
    const qint64 penalty = 4 * 50000;
    const uint penaltyWord = Running | UI::Utils::getPenaltyPrecision();
    const std::vector<PointsCase> cases{
        {"8 px Pelora", Size::Small, 1, 42, 73},
        {"8 px Zintel", Size::Small, 13, 42, 73},
        {"12 px Pelora", Size::Medium, 1, 38, 76},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool small = c.size == Size::Small;
        const auto frames = framesOf([&] {
            if (small)
                board->showRankPosition(c.boardType, 2, 1, 2, boost::none, 1, 0x80, 0);
            else
                board->showRankPositionMedium(c.boardType, 2, 1, 2, boost::none, 1, 0x80, 0);
        });
        const int y = small ? 32 : 36;
        const uint font = small ? 1 : 2;
        // Rank and bib, penalty and time make three frames; the ASSERT guards the two indexes
        // below.
        ASSERT_GT(frames.size(), 2U) << ::testing::PrintToString(frames);
        // The penalty has a field of its own, 32 pixels wide against 48 for the time, and the
        // precision that Utils gives for penalties instead of the race's.
        EXPECT_EQ(frames[1], timeFrame(c.boardType, c.penaltyX, y, font, 32, penaltyWord, penalty, 0, true));
        EXPECT_EQ(frames[2], timeFrame(c.boardType, c.timeX, y, font, 48, Running | Hundredths, 3050000, 0));
    }
}

// --- Every row of the ranking ---

// The rank-and-bib text of a graphic line from the formats of its size.
QByteArray rankAndBib(Size size, uint boardType, const Row& row)
{
    // The large line has three characters each for rank and bib, with no separator between them.
    // What does not fit becomes dashes: rank 0 gives "---", rank 100 still fits, and bib 999 is
    // already too wide.
    if (size == Size::Large) {
        const QByteArray rank =
            row.rank >= 1 && row.rank <= 999 ? QByteArray::number(row.rank).leftJustified(3) : QByteArray("---");
        const QByteArray bib = row.bib < 999 ? QByteArray::number(row.bib).rightJustified(3) : QByteArray("---");
        return rank + bib;
    }
    // Ranks 0 and 100 both fall outside and leave two blanks.
    const bool twoDigitRank = row.rank >= 1 && row.rank <= 99;
    // The 8-pixel line of a pixel board has room for a four-digit bib.
    const bool wideBib = size == Size::Small && isPixelType(boardType);
    // The bib gets a fourth character on the small line if the rank is shown or the board is a
    // pixel board. On type 1, bib 16 with rank 0 is " 16", while bib 14 with rank 3 is "  14".
    const int bibDigits = size == Size::Small && (twoDigitRank || wideBib) ? 4 : 3;
    const QByteArray rank = twoDigitRank ? QByteArray::number(row.rank).leftJustified(2) : QByteArray(2, ' ');
    // A bib over the limit is replaced by three blanks even where the field has four characters,
    // so bib 999 on type 1 gives "5 ", the separator and three spaces.
    const QByteArray bib =
        row.bib <= (wideBib ? 9998 : 998) ? QByteArray::number(row.bib).rightJustified(bibDigits) : QByteArray(3, ' ');
    return rank + '\xff' + bib;
}

struct EveryRowCase
{
    Size size;
    uint boardType;
    bool gapFlag;
    uint highest;
};

// Two sizes, three board types, the flag on and off and two limits make 24 cases, each drawn at
// thirteen positions. The complete list of frames is compared, so an extra or misplaced frame
// fails too.
TEST_F(RankingLinesTest, DrawsEveryRowOnEveryGraphicSizeUpToTheHighestPosition)
{
    openRanking();
    race->setTimePrecision(Hundredths);
    std::vector<EveryRowCase> cases;
    for (Size size : {Size::Small, Size::Medium})
        for (uint boardType : {1U, 13U, 15U})
            for (bool gapFlag : {false, true})
                for (uint highest : {0U, 4U})
                    cases.push_back({size, boardType, gapFlag, highest});
    // The leader, from whose net time the gaps are counted.
    const Row& first = Rows.front();
    const uint row = 2;
    const uint subLine = 2;
    for (const EveryRowCase& c : cases) {
        const bool small = c.size == Size::Small;
        const uint font = small ? 1 : 2;
        const int height = small ? 8 : 12;
        // Sub-line 2 is the third 8-pixel line, the second 12-pixel one.
        const int y = 24 * int(row) + (small ? 16 : 12);
        board->setIsRankingTimeInGap(c.gapFlag);
        // Runs one past the last row, so that the clearing beyond the ranking is tested without a
        // limit as well.
        for (uint position = 1; position <= uint(Rows.size()) + 1; ++position) {
            SCOPED_TRACE(testing::Message() << (small ? "8 px" : "12 px") << " type " << c.boardType << " gap "
                                            << c.gapFlag << " highest " << c.highest << " position " << position);
            bool drawn = false;
            const auto frames = framesOf([&] {
                drawn = small ? board->showRankPosition(c.boardType, position, row, 1, boost::none, subLine, 0x80,
                                                        c.highest)
                              : board->showRankPositionMedium(c.boardType, position, row, 1, boost::none, subLine,
                                                              0x80, c.highest);
            });
            // Both bounds must hold. With a highest position of 4, position 5 is cleared although
            // it has a row; with 0, only the end of the ranking counts.
            const bool shown = position <= uint(Rows.size()) && (c.highest == 0 || position <= c.highest);
            EXPECT_EQ(drawn, shown);
            if (!shown) {
                EXPECT_EQ(frames, std::vector<std::string>{clearFrame(c.boardType, 0, y, 90, height, 0x80)});
                continue;
            }
            const Row& shownRow = Rows[position - 1];
            // Position 1 shows its own time whatever the flag says.
            const bool gap = c.gapFlag && position != 1;
            // Two frames and no name, since one module is passed. Position 8 is a lap behind but
            // has a gap of 500000 here, because the last-laps mode is not set.
            const std::vector<std::string> expected{
                drawFrame(c.boardType, 0, y, 0x80, font, rankAndBib(c.size, c.boardType, shownRow)),
                timeFrame(c.boardType, 42, y, font, 48, Running | Hundredths,
                          gap ? shownRow.netTime - first.netTime : shownRow.netTime, gap ? '+' : 0)};
            EXPECT_EQ(frames, expected);
        }
    }
}

TEST_F(RankingLinesTest, DrawsEveryRowOnTheLargeLineOfTheGraphicBoards)
{
    openRanking();
    race->setTimePrecision(Hundredths);
    for (uint boardType : {1U, 13U, 15U}) {
        for (uint position = 1; position <= uint(Rows.size()); ++position) {
            SCOPED_TRACE(testing::Message() << "type " << boardType << " position " << position);
            const auto frames =
                framesOf([&] { board->showRankingLine(2, 0, rowAt(position), boardType, 4, rowAt(1), 0x80); });
            if (boardType == 15) {
                EXPECT_TRUE(frames.empty()) << ::testing::PrintToString(frames);
                continue;
            }
            // Read from the table and not from the model, so that the expected values do not
            // depend on the lookup being tested.
            const Row& shownRow = Rows[position - 1];
            // Six characters sent as two texts, rank at x 0 and bib at x 56. Position 7 gives
            // "100" and " 17".
            const QByteArray rankAndBibText = rankAndBib(Size::Large, boardType, shownRow);
            // Without athletes the name field is only cleared.
            const std::vector<std::string> expected{
                drawFrame(boardType, 0, 48, 0x80, 4, rankAndBibText.left(3)),
                drawFrame(boardType, 56, 48, 0x80, 4, rankAndBibText.mid(3)),
                timeFrame(boardType, 114, 48, 4, 95, Running | Hundredths, shownRow.netTime, 0),
                clearFrame(boardType, 210, 48, 240, 24, 0x80)};
            EXPECT_EQ(frames, expected);
        }
        // Without a row the whole 24-pixel line is cleared.
        const std::vector<std::string> cleared =
            boardType == 15 ? std::vector<std::string>{}
                            : std::vector<std::string>{clearFrame(boardType, 0, 48, 450, 24, 0)};
        // An absent row clears the whole 450 pixels with 0 as the last value, although the call
        // passes 0x80. Type 15 sends nothing here either.
        EXPECT_EQ(framesOf([&] { board->showRankingLine(2, 0, {}, boardType, 4, rowAt(1), 0x80); }), cleared);
    }
}

// --- Groups ---

struct GroupCase
{
    const char* name;
    // Counted within the group: position 2 of group 2 is bib 14, which is fourth in the whole
    // ranking.
    uint position;
    bool gapFlag;
    bool drawn;
    QByteArray rankAndBib;
    qint64 ticks;
    char sign;
};

// The group changes which rows are counted and who leads, but not the rank shown: the first of
// group 2 keeps its rank 2. Gaps run from that row, so bib 16 has 3300000 - 3050000 = 250000 and
// not 300000.
TEST_F(RankingLinesTest, CountsPositionsAndGapsWithinTheGroup)
{
    openRanking();
    race->setTimePrecision(Hundredths);
    // The other tests pass boost::none here, which takes the whole ranking.
    const boost::optional<uint> group = 2U;
    // Group 2: bibs 12, 14, 16, 18, 20 and 22.
    const std::vector<GroupCase> cases{
        {"first of the group", 1, false, true, "2 \xff  12", 3050000, 0},
        {"first of the group with the gap flag", 1, true, true, "2 \xff  12", 3050000, 0},
        {"tie behind the group's first", 2, true, true, "3 \xff  14", 50000, '+'},
        {"rank 0 behind the group's first", 3, true, true, "  \xff 16", 250000, '+'},
        {"last of the group", 6, false, true, "12\xff  22", 3900000, 0},
        {"beyond the group", 7, false, false, {}, 0, 0},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        board->setIsRankingTimeInGap(c.gapFlag);
        bool drawn = false;
        const auto frames =
            framesOf([&] { drawn = board->showRankPosition(1, c.position, 1, 1, group, 0, 0x80, 0); });
        EXPECT_EQ(drawn, c.drawn);
        // isRankShown must agree with what the drawing call returned for the same position and
        // group.
        EXPECT_EQ(board->isRankShown(c.position, group), c.drawn);
        const std::vector<std::string> expected =
            c.drawn ? std::vector<std::string>{drawFrame(1, 0, 24, 0x80, 1, c.rankAndBib),
                                               timeFrame(1, 42, 24, 1, 48, Running | Hundredths, c.ticks, c.sign)}
                    : std::vector<std::string>{clearFrame(1, 0, 24, 90, 8, 0x80)};
        EXPECT_EQ(frames, expected);
    }
    // Group 1 holds the other six rows.
    EXPECT_TRUE(board->isRankShown(6, 1U));
    // The group ends at six rows, though the whole ranking goes on to twelve.
    EXPECT_FALSE(board->isRankShown(7, 1U));
    // The text line takes its gap from the group's first as well.
    race->setTimePrecision(TenThousandths);
    // Needed because the last case of the loop left the flag off.
    board->setIsRankingTimeInGap(true);
    const auto frames = framesOf([&] { board->showRankOrClear(2, 3, 4, group); });
    // Bib 14 is 3100000 - 3050000 = 50000 behind bib 12. From the leader of the whole ranking it
    // would be 100000.
    const std::string expected =
        textFrame(3 * 256 + 9, formatted(50000, NineCharactersOfTenThousandths | Running, '+'));
    EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
}

// --- The best time ---

struct BestTimeCase
{
    const char* name;
    uint boardType;
    uint font;
    // 0: no row.
    uint position;
    uint subLine;
    // The complete list of frames in order; an empty one means that the call must send nothing.
    std::vector<std::string> expected;
};

// The line shows rank 1 whatever rank the row has: position 7, ranked 100, is drawn as "1" with
// bib 17.
TEST_F(RankingLinesTest, ShowsTheBestTimeRankedFirst)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
    // The best time is the row's own: the gap flag changes nothing.
    board->setIsRankingTimeInGap(true);
    const uint graphicWord = Running | TenThousandths;
    // The text board has room for nine characters, so its word differs from the graphic one, and
    // its time starts at column 0 and not at column 9.
    const uint textWord = Running | NineCharactersOfTenThousandths;
    const uint line = 1;
    // A sub-line other than 0 means the lower half of the row: 1 and 2 both give y 24 + 12 = 36. A
    // drawn graphic line also clears the name's area from x 95 to 180; without a row all 180
    // pixels are cleared.
    const std::vector<BestTimeCase> cases{
        {"12 px Pelora, a row ranked 100", 1, 2, 7, 1,
         {drawFrame(1, 0, 36, 0x80, 2, "1 \xff 17"), timeFrame(1, 42, 36, 2, 48, graphicWord, 3400000, 0),
          clearFrame(1, 95, 36, 85, 12, 0x80)}},
        {"12 px Zintel", 13, 2, 2, 0,
         {drawFrame(13, 0, 24, 0x80, 2, "1 \xff 12"), timeFrame(13, 42, 24, 2, 48, graphicWord, 3050000, 0),
          clearFrame(13, 95, 24, 85, 12, 0x80)}},
        {"text board", 0, 1, 2, 0, {textFrame(int(line) * 256, formatted(3050000, textWord, 0))}},
        {"8 px draws nothing", 1, 1, 2, 0, {}},
        {"24 px draws nothing", 1, 4, 2, 0, {}},
        {"Quarn draws nothing", 15, 2, 2, 0, {}},
        {"no row on 12 px Pelora", 1, 2, 0, 1, {clearFrame(1, 0, 36, 180, 12, 0x80)}},
        {"no row on 12 px Zintel, sub-line 2", 13, 2, 0, 2, {clearFrame(13, 0, 36, 180, 12, 0x80)}},
        {"no row on the text board", 0, 1, 0, 0, {textFrame(int(line) * 256, QByteArray(9, ' '))}},
        {"no row on 8 px does nothing", 1, 1, 0, 0, {}},
    };
    for (const BestTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int key = int(line) * 3 + (c.subLine != 0 ? 1 : 0);
        // A marker put in before the call, so that a forgotten entry can be told from one left
        // alone.
        board->lineCacheEntry(key) = QStringLiteral("kept");
        const RankingPtr row = c.position != 0 ? rowAt(c.position) : RankingPtr();
        EXPECT_EQ(framesOf([&] { board->showBestTimeLine(line, c.subLine, row, c.boardType, c.font, 0x80); }),
                  c.expected);
        // A cleared graphic line is forgotten, so that it is drawn again.
        if (!row) {
            // The entry must be empty just where a graphic clearing was sent. The text board, and
            // a size that draws nothing, leave the marker in place.
            EXPECT_EQ(board->lineCacheEntry(key).isEmpty(), c.boardType != 0 && !c.expected.empty());
        }
    }
}

// --- Names ---

struct NameCase
{
    const char* name;
    Size size;
    // The width of the board in modules; for the text line, the number of nine-character fields.
    uint modules;
    bool named;
    // Where the name stands (or would stand) and how wide its field is
    // cleared (where it is named).
    int x;
    // In pixels for the graphic sizes and in characters for the text line; 0 where no name is
    // expected, as it is not checked there.
    int clearWidth;
};

void RankingLinesTest::checkNames(const std::vector<NameCase>& cases)
{
    nameAthletes();
    race->setTimePrecision(Hundredths);
    const uint row = 1;
    const uint subLine = 1;
    const uint address = 1;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases draw the same name on the same line. Without this, a name remembered from the
        // case before would not be sent again and the first check would fail.
        board->invalidateLines(row, true, true, true);
        board->invalidateLines(address, true, true, true);
        const auto draw = [&](uint position) {
            return framesOf([&] {
                if (c.size == Size::Small)
                    board->showRankPosition(1, position, row, c.modules, boost::none, subLine, 0x80, 0);
                else if (c.size == Size::Medium)
                    board->showRankPositionMedium(1, position, row, c.modules, boost::none, subLine, 0x80, 0);
                else
                    board->showRankOrClear(position, address, c.modules, boost::none);
            });
        };
        // Two frames that belong together: the name's field is cleared and then the name is
        // written into it, so that a shorter name leaves nothing of a longer one.
        std::vector<std::string> name;
        if (c.size == Size::Text) {
            // Address 1 and column 18 give 256 + 18 = 274, the third field of nine characters.
            const int at = int(address) * 256 + c.x;
            name = {textFrame(at, QByteArray(c.clearWidth, ' ')),
                    textFrame(at, QByteArray("NERI Ugo").leftJustified(18))};
        } else {
            const bool small = c.size == Size::Small;
            const int y = 24 * int(row) + (small ? 8 : 12);
            name = {clearFrame(1, c.x, y, c.clearWidth, small ? 8 : 12, 0x80),
                    drawFrame(1, c.x, y, 0x80, small ? 1 : 2, "NERI Ugo")};
        }
        // The name must come last and in this order. The size is compared first, because stepping
        // back from the end of a shorter list would leave its bounds.
        const auto endsWithName = [&](const std::vector<std::string>& frames) {
            return frames.size() >= name.size() && std::equal(name.begin(), name.end(), frames.end() - name.size());
        };
        // Position 2 is bib 12, which nameAthletes has named Neri.
        const auto drawnFirst = draw(2);
        // Only the text is looked for, so other clearings on the line do not matter, and the steps
        // about repeating the name are skipped.
        if (!c.named) {
            EXPECT_FALSE(contains(drawnFirst, name.back())) << ::testing::PrintToString(drawnFirst);
            continue;
        }
        EXPECT_TRUE(endsWithName(drawnFirst)) << ::testing::PrintToString(drawnFirst);
        // The same name on the same line is not sent again...
        const auto drawnAgain = draw(2);
        EXPECT_FALSE(contains(drawnAgain, name.back())) << ::testing::PrintToString(drawnAgain);
        // ...until the line was cleared.
        draw(uint(Rows.size()) + 1);
        // The draw just before asked for position 13, which has no row and so clears the line; the
        // name must then be sent as if for the first time.
        const auto drawnAfterClear = draw(2);
        EXPECT_TRUE(endsWithName(drawnAfterClear)) << ::testing::PrintToString(drawnAfterClear);
    }
}

TEST_F(RankingLinesTest, NamesTheTimeLineWhereItHasRoomOnceUntilCleared)
{
    openRanking();
    // On the graphic sizes the name's field runs from x 95 to the end of the modules, 90 pixels
    // each: 180 - 95 = 85 for two and 270 - 95 = 175 for three. The 8-pixel line is named with two
    // modules but not with three.
    checkNames({
        {"8 px, one module", Size::Small, 1, false, 95, 0},
        {"8 px, two modules", Size::Small, 2, true, 95, 85},
        {"8 px, three modules", Size::Small, 3, false, 95, 0},
        {"12 px, one module", Size::Medium, 1, false, 95, 0},
        {"12 px, two modules", Size::Medium, 2, true, 95, 85},
        {"12 px, three modules", Size::Medium, 3, true, 95, 175},
        {"text, two fields", Size::Text, 2, false, 18, 0},
        {"text, three fields", Size::Text, 3, true, 18, 18},
    });
}

TEST_F(RankingLinesTest, NamesThePointsLineWhateverItsWidth)
{
    openRanking("SJ_SJ");
    // Penalty and time push the name right, to x 126 or 129. The field still ends at a module's
    // edge, 126 + 54 = 180 and 129 + 141 = 270, and the 8-pixel line with one module has the same
    // field as with two.
    checkNames({
        {"8 px, one module", Size::Small, 1, true, 126, 54},
        {"8 px, two modules", Size::Small, 2, true, 126, 54},
        {"12 px, two modules", Size::Medium, 2, true, 129, 51},
        {"12 px, three modules", Size::Medium, 3, true, 129, 141},
    });
}

} // namespace rankinglines_test
