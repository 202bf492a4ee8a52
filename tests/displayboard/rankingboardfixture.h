#pragma once

// A race with a live ranking of twelve rows and a board client on
// 127.0.0.1, and the frames the boards are expected to read.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "boardracetest.h"
#include "graphicframes.h"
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

// The formatter's text from where it starts.
inline QByteArray formatted(qint64 ticks, uint word, char prefix)
{
    char buffer[24] = {};
    const uint start =
        UI::DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, false, false, prefix, false, nullptr);
    return QByteArray(buffer + start);
}

class RankingBoardTest : public BoardRaceTest
{
protected:
    void openRanking(const char* configuration = "SI_AS")
    {
        openBoard(configuration);
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true,
                                                                                true));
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

};

} // namespace Kx::Qiv3::Test
