// The ranking lines as a board reads them off the socket: rank and bib
// columns by board type and line size, lines cleared beyond the highest
// position, laps behind, the gap sign, and which positions are shown.
#include "../race/racefilefixture.h"
#include "boardclient.h"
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
constexpr int MarkPosition = 15 * 256;
const QByteArray Mark("mark");

// bib, lap, net time (ticks), displayed rank.
struct Row
{
    qlonglong bib;
    qlonglong lap;
    qlonglong netTime;
    int rank;
};

// Twelve rows with ties (ranks 3 and 3), a rank 0 and a rank of 100, a bib
// too wide for the graphic board's narrow column, one lap behind.
const std::vector<Row> Rows{
    {11, 4, 3000000, 1}, {12, 4, 3050000, 2}, {13, 4, 3100000, 3}, {14, 4, 3100000, 3},
    {999, 4, 3200000, 5}, {16, 4, 3300000, 0}, {17, 4, 3400000, 100}, {18, 3, 3500000, 8},
    {19, 3, 3600000, 9}, {20, 3, 3700000, 10}, {21, 3, 3800000, 11}, {22, 3, 3900000, 12},
};

std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

bool isPixelType(uint boardType)
{
    return boardType == 13 || boardType == 15;
}

std::string drawFrame(uint boardType, int x, int y, uint operation, uint font, const QByteArray& text)
{
    if (isPixelType(boardType))
        UI::DeviceDisplayboard::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(text), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

std::string clearFrame(uint boardType, int x, int y, int width, int height, uint operation)
{
    if (isPixelType(boardType)) {
        UI::DeviceDisplayboard::gridToPixel(x, y);
        UI::DeviceDisplayboard::gridToPixel(width, height);
    }
    QByteArray frame = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

std::string textFrame(int position, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// The text of a time in a graphic field: the formatter's digits with the
// separator marks and fitting of the graphic boards.
std::string timeFrame(uint boardType, int x, int y, uint font, int width, uint word, qint64 ticks, char sign,
                      bool onlySeconds = false)
{
    UI::BoardTimeText::Field field;
    field.boardType = int(boardType);
    field.font = font;
    field.width = width;
    field.timeFormat = word;
    field.ticks = ticks;
    field.sign = sign;
    field.onlySeconds = onlySeconds;
    if (isPixelType(boardType))
        UI::DeviceDisplayboard::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, 0x80, font, UI::BoardTimeText::compose(field), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// The formatter's text from where it starts.
QByteArray formatted(qint64 ticks, uint word, char prefix)
{
    char buffer[24] = {};
    const uint start =
        UI::DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, false, false, prefix, false, nullptr);
    return QByteArray(buffer + start);
}

class RankingLinesTest : public Test::RaceFileTest
{
protected:
    void TearDown() override
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        RaceFileTest::TearDown();
    }

    void openRanking(const char* configuration = "SI_AS")
    {
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true,
                                                                                true));
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        emit race->modelsReset();
        UI::RankingsListModelEx& model = *race->realTimeRankingModel();
        model.setRankRun(1);
        Entities::EntityList<Entities::Ranking> list;
        for (const Row& shown : Rows) {
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(shown.bib);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setLap(shown.lap);
            row->setNetTime(shown.netTime);
            row->setProperty("Rank", shown.rank);
            list.append(row);
        }
        model.updateList(list);
        model.setRankingUpdated(true);
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    std::vector<std::string> framesOf(const std::function<void()>& call)
    {
        const int before = client->received().size();
        call();
        board->tab_printf(MarkPosition, "%s", Mark.constData());
        QByteArray mark = UI::BoardFrames::textHeader(MarkPosition, UI::BoardFrames::TextKind) + Mark;
        UI::BoardFrames::closeFrame(mark);
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); }, WaitMs);
        QByteArray stream = client->received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        stream.chop(mark.size());
        bool intact = false;
        std::vector<std::string> frames;
        for (const QByteArray& frame : splitFrames(stream, &intact))
            frames.push_back(described(frame));
        EXPECT_TRUE(intact);
        return frames;
    }

    RankingPtr rowAt(uint position)
    {
        RankingPtr row;
        EXPECT_TRUE(race->realTimeRankingModel()->getRankData(int(position) - 1, row));
        return row;
    }

    static RankingPtr looseRow(qlonglong bib, qlonglong netTime)
    {
        auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        row->setBibNumber(bib);
        row->setRun(1);
        row->setLap(4);
        row->setNetTime(netTime);
        row->setProperty("Rank", 1);
        return row;
    }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
    std::unique_ptr<BoardClient> client;
};

bool contains(const std::vector<std::string>& frames, const std::string& frame)
{
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

enum class Size { Small, Medium, Text, Large };

struct LineCase
{
    const char* name;
    Size size;
    uint boardType;
    uint position;
    uint highest;
    bool drawn;
    // The rank-and-bib text of the line (graphic sizes) or the cleared line.
    QByteArray expected;
};

TEST_F(RankingLinesTest, DrawsRankAndBibOrClearsByTypeAndSize)
{
    openRanking();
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
        std::string expected;
        if (c.size == Size::Text)
            expected = textFrame(2 * 256, QByteArray(18, ' '));
        else if (c.drawn)
            expected = drawFrame(c.boardType, 0, y, 0x80, font, c.expected);
        else
            expected = clearFrame(c.boardType, 0, y, 90, small ? 8 : 12, 0x80);
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
    }
}

TEST_F(RankingLinesTest, ShowsLapsBehindOnlyInALastLapsRace)
{
    openRanking();
    const auto lapFrame = drawFrame(1, 42, 0, 0x80, 1, "-1 lap  ");
    EXPECT_FALSE(contains(framesOf([&] { board->showRankPosition(1, 8, 0, 1, boost::none, 0, 0x80, 0); }),
                          lapFrame));
    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::LastLapsMode(1));
    EXPECT_TRUE(contains(framesOf([&] { board->showRankPosition(1, 8, 0, 1, boost::none, 0, 0x80, 0); }),
                         lapFrame));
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
    EXPECT_FALSE(hasPlus(2));
    board->setIsRankingTimeInGap(true);
    EXPECT_FALSE(hasPlus(1));
    EXPECT_TRUE(hasPlus(2));
}

struct ShownCase
{
    const char* name;
    uint maxScroll;
    uint position;
    bool shown;
};

TEST_F(RankingLinesTest, IsRankShownUpToTheHighestPosition)
{
    openRanking();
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
    race->realTimeRankingModel()->setIsEnabled(false);
    board->setMaxScrollIndex(0);
    EXPECT_FALSE(board->isRankShown(1, boost::none));
}

// Hundredths: the formatter blanks the last two of the four decimals.
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint TenThousandths = Qiv3Enum::TIME_PRECISION_DMIL;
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
    qint64 ticks;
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
        board->setIsRankingTimeInGap(c.gapFlag);
        const auto frames = framesOf([&] {
            if (c.size == Size::Small)
                board->showRankPosition(c.boardType, c.position, 1, 1, boost::none, 1, 0x80, 0);
            else if (c.size == Size::Medium)
                board->showRankPositionMedium(c.boardType, c.position, 1, 1, boost::none, 1, 0x80, 0);
            else
                board->showRankingLine(1, 0, rowAt(c.position), c.boardType, 4, rowAt(1), 0x80);
        });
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
    bool lastLaps;
    uint position;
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
        UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::LastLapsMode(c.lastLaps ? 1 : 0));
        bool drawn = false;
        const auto frames = framesOf([&] { drawn = board->showRankOrClear(c.position, address, 4, boost::none); });
        EXPECT_TRUE(drawn);
        const std::string expected = textFrame(address * 256 + 9, c.expected);
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
    }
    // The ranking line of a text board: the row's own time at its address.
    board->setIsRankingTimeInGap(true);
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
    int x;
    uint precision;
};

TEST_F(RankingLinesTest, RollingGapNarrowsFromTenSeconds)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
    const std::vector<RollingCase> cases{
        {"exactly ten seconds", 500000, 18, Qiv3Enum::TIME_PRECISION_MIL},
        {"one tick under ten seconds", 499999, 10, TenThousandths},
    };
    const RankingPtr first = looseRow(11, 3000000);
    for (const RollingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RankingPtr line = looseRow(12, 3000000);
        const RankingPtr reference = looseRow(13, 3000000 + c.gap);
        const auto frames = framesOf(
            [&] { board->drawRollingGapLine(1, 12, 1, 2, 0u, 2, reference, line, first, 0x80); });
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
            UI::BoardFrames::closeFrame(frame);
            return described(frame);
        }();
        EXPECT_TRUE(contains(frames, expected)) << expected << "\n" << ::testing::PrintToString(frames);
        EXPECT_TRUE(contains(frames, clearFrame(1, 40, 48, 50, 12, 0x80)));
    }
}

struct GapLineCase
{
    const char* name;
    uint position;
    bool lineIsReference;
    qint64 gap;
    char sign;
};

TEST_F(RankingLinesTest, GapLineComparesTheReferenceWithTheLineOrTheLeader)
{
    openRanking();
    race->setTimePrecision(TenThousandths);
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
        field.sign = c.sign;
        field.onlySeconds = false;
        QByteArray frame = UI::BoardFrames::drawText(100, 48, 0x80, 2, UI::BoardTimeText::compose(field), false);
        UI::BoardFrames::closeFrame(frame);
        EXPECT_TRUE(contains(frames, described(frame))) << described(frame) << "\n"
                                                        << ::testing::PrintToString(frames);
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

TEST_F(RankingLinesTest, ShowJumpingPointsTakeTheTimeColumn)
{
    openRanking("SJ_SJ");
    race->setTimePrecision(Hundredths);
    rowAt(2)->setPenalty(4.0);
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
        ASSERT_GT(frames.size(), 2U) << ::testing::PrintToString(frames);
        EXPECT_EQ(frames[1], timeFrame(c.boardType, c.penaltyX, y, font, 32, penaltyWord, penalty, 0, true));
        EXPECT_EQ(frames[2], timeFrame(c.boardType, c.timeX, y, font, 48, Running | Hundredths, 3050000, 0));
    }
}

} // namespace rankinglines_test
