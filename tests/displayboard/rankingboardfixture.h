#pragma once

// A race with a live ranking of twelve rows and a board client on
// 127.0.0.1, and the frames the boards are expected to read.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/runningdisplayboard.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

using RankingPtr = UI::FunctionDisplayboard::RankingPtr;

constexpr int RankingMarkPosition = 15 * 256;
inline const QByteArray RankingMark("mark");

// bib, lap, net time (ticks), displayed rank, ranking group.
struct RankingRow
{
    qlonglong bib;
    qlonglong lap;
    qlonglong netTime;
    int rank;
    qint64 group;
};

// Twelve rows with ties (ranks 3 and 3), a rank 0 and a rank of 100, a bib
// too wide for the graphic board's narrow column, one lap behind; groups 1
// and 2 alternate, so that the tie falls in both.
inline const std::vector<RankingRow> RankingRows{
    {11, 4, 3000000, 1, 1},  {12, 4, 3050000, 2, 2},   {13, 4, 3100000, 3, 1}, {14, 4, 3100000, 3, 2},
    {999, 4, 3200000, 5, 1}, {16, 4, 3300000, 0, 2},   {17, 4, 3400000, 100, 1}, {18, 3, 3500000, 8, 2},
    {19, 3, 3600000, 9, 1},  {20, 3, 3700000, 10, 2},  {21, 3, 3800000, 11, 1}, {22, 3, 3900000, 12, 2},
};

inline std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

inline bool isPixelType(uint boardType)
{
    return boardType == 13 || boardType == 15;
}

inline std::string drawFrame(uint boardType, int x, int y, uint operation, uint font, const QByteArray& text)
{
    if (isPixelType(boardType))
        UI::DeviceDisplayboard::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(text), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

inline std::string clearFrame(uint boardType, int x, int y, int width, int height, uint operation)
{
    if (isPixelType(boardType)) {
        // A rectangle from the third 8-pixel line ends with its row.
        const bool fromThirdLine = y % 24 == 16;
        UI::DeviceDisplayboard::gridToPixel(x, y);
        UI::DeviceDisplayboard::gridToPixel(width, height);
        if (fromThirdLine && height == 11)
            height = 10;
    }
    QByteArray frame = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

inline std::string textFrame(int position, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// The text of a time in a graphic field: the formatter's digits with the
// separator marks and fitting of the graphic boards.
inline std::string timeFrame(uint boardType, int x, int y, uint font, int width, uint word, qint64 ticks, char sign,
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
inline QByteArray formatted(qint64 ticks, uint word, char prefix)
{
    char buffer[24] = {};
    const uint start =
        UI::DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, false, false, prefix, false, nullptr);
    return QByteArray(buffer + start);
}

class RankingBoardTest : public RaceFileTest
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
        for (const RankingRow& shown : RankingRows) {
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(shown.bib);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setLap(shown.lap);
            row->setNetTime(shown.netTime);
            row->setProperty("Rank", shown.rank);
            row->setRankingGroup(shown.group);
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
        board->tab_printf(RankingMarkPosition, "%s", RankingMark.constData());
        QByteArray mark = UI::BoardFrames::textHeader(RankingMarkPosition, UI::BoardFrames::TextKind) + RankingMark;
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

} // namespace Kx::Qiv3::Test
