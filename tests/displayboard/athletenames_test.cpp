// The athlete operations of the boards on races held in a real race file:
// the rank position (or lap) a page shows and the ranking rows it reads,
// by program and by what the real-time ranking ranks.
#include "../race/racefilefixture.h"

#include "core/corecontext.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "displayboard/runningdisplayboard.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <string>
#include <vector>

namespace athletenames_test {

using namespace Kx::Qiv3;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;
using Rankings = UI::RankingsListModelEx;
using RaceFileTest = Test::RaceFileTest;

constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint AboveLaps = Qiv3Enum::QMAX_LAP_NUMBER + 1;
// The bib of a row the call must leave alone or empty.
constexpr qlonglong StaleBib = 999;
constexpr qlonglong Empty = 0;

// A row of the real-time ranking, in the order the model shows them.
struct ShownRow
{
    qlonglong bib;
    uint channel;
    qint64 group;
    int rank;
};

// Every case ranks these: a lap ranking on channel 3 around the finish
// ranking, groups 1 and 2 mixed.
const std::vector<ShownRow> ShownRows{
    {31, 3, 2, 1}, {11, Stop, 2, 1}, {12, Stop, 1, 2}, {13, Stop, 2, 3}, {32, 3, 1, 2},
};

// The ranking filter and race settings of a case.
struct Ranking
{
    bool computed = true;
    uint run = 1;
    uint channel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    bool groupDisplay = false;
    int maxLogicalChannel = 0;
};

// Which outputs a call passes: row1, row2, row3.
struct Outputs
{
    bool row1 = true;
    bool row2 = true;
    bool row3 = true;
};

struct RankCase
{
    const char* name;
    const char* configuration;
    Ranking ranking;
    // The call.
    uint bib;
    uint channel;
    uint run;
    boost::optional<uint> group;
    boost::optional<uint> position;
    Outputs outputs;
    // The answer and the bibs of the outputs afterwards (Empty: reset,
    // StaleBib: left as it was).
    uint result;
    boost::optional<bool> lapFlag;
    qlonglong row1;
    qlonglong row2;
    qlonglong row3;
    qlonglong buffer = StaleBib;
};

RankingPtr shownRow(const QVariant& set, qlonglong bib, uint channel, const boost::optional<qint64>& group, int rank)
{
    auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setidRankingSet(set);
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLogicalChannel(channel);
    row->setRankingGroup(group);
    row->setProperty("Rank", rank);
    return row;
}

qlonglong bibOf(const RankingPtr& row)
{
    return row ? row->BibNumber() : Empty;
}

// A race of a configuration in the race file, with its real-time ranking
// and a board that reaches the race's models.
class AthleteBoardTest : public RaceFileTest
{
protected:
    void TearDown() override
    {
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        RaceFileTest::TearDown();
    }

    void openFixture(const char* configuration)
    {
        board.reset();
        if (race)
            close(race);
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setRealTimeRankingModel(std::make_unique<Rankings>(race.data(), race->idRace(), true, true));
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        emit race->modelsReset();
    }

    void rank(const Ranking& ranking, const std::vector<ShownRow>& rows)
    {
        Rankings& model = *race->realTimeRankingModel();
        model.setRankRun(ranking.run);
        model.setRankLogicalChannel(ranking.channel);
        model.setMaxLogicalChannel(ranking.maxLogicalChannel);
        race->setDisplayMode(ranking.groupDisplay ? Qiv3Enum::SHOW_GROUP : Qiv3Enum::SHOW_MANCHE);
        Entities::EntityList<Entities::Ranking> list;
        for (const ShownRow& shown : rows)
            list.append(shownRow(race->idRace(), shown.bib, shown.channel, shown.group, shown.rank));
        model.updateList(list);
        model.setRankingUpdated(ranking.computed);
    }

    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
};

using RankPositionTest = AthleteBoardTest;

TEST_F(RankPositionTest, AnswersByProgramAndRankingConditions)
{
    Ranking notComputed;
    notComputed.computed = false;
    Ranking otherRun;
    otherRun.run = 2;
    Ranking anyRun;
    anyRun.run = 0;
    Ranking lapChannel;
    lapChannel.channel = 3;
    Ranking lapChannelGroupDisplay = lapChannel;
    lapChannelGroupDisplay.groupDisplay = true;
    Ranking furthestFinish;
    furthestFinish.groupDisplay = true;
    furthestFinish.maxLogicalChannel = int(Stop);
    Ranking furthestLap;
    furthestLap.groupDisplay = true;
    furthestLap.maxLogicalChannel = 3;
    Ranking otherRunAndLap = lapChannel;
    otherRunAndLap.run = 2;
    Outputs onlyRow2{false, true, false};
    Outputs noRow3{true, true, false};

    const std::vector<RankCase> cases{
        // The simple stopwatch answers from the channel and the position.
        {"stopwatch finish with position", "SS_BA", {}, 12, Stop, 1, {}, 4u, {}, 4, false, Empty, Empty, Empty},
        {"stopwatch finish without position", "SS_BA", {}, 12, Stop, 1, {}, {}, {}, 1, false, Empty, Empty, Empty},
        {"stopwatch lap 3", "SS_BA", {}, 12, 3, 1, {}, 4u, {}, 3, true, Empty, Empty, Empty},
        {"stopwatch channel 0", "SS_BA", {}, 12, 0, 1, {}, 4u, {}, 0, {}, Empty, Empty, Empty},
        {"stopwatch above the laps", "SS_BA", {}, 12, AboveLaps, 1, {}, 4u, {}, 0, {}, Empty, Empty, Empty},
        // Single start: the ranking's own row, first, previous and next.
        {"single start finish ranked", "SI_AS", {}, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"single start lap ranked", "SI_AS", {}, 32, 3, 1, {}, {}, {}, 2, false, 31, 31, Empty, 32},
        {"single start finish not computed", "SI_AS", notComputed, 12, Stop, 1, {}, {}, {}, 0, {}, Empty, Empty,
         Empty},
        {"single start lap not computed", "SI_AS", notComputed, 32, 3, 1, {}, {}, {}, 3, true, Empty, Empty, Empty},
        {"single start ranking of another run", "SI_AS", otherRun, 12, Stop, 1, {}, {}, {}, 0, {}, Empty, Empty,
         Empty},
        {"single start ranking of every run", "SI_AS", anyRun, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"single start ranking of another channel", "SI_AS", lapChannel, 12, Stop, 1, {}, {}, {}, 0, {}, Empty,
         Empty, Empty},
        {"single start ranking of the lap asked", "SI_AS", lapChannel, 32, 3, 1, {}, {}, {}, 2, false, 31, 31, Empty,
         32},
        {"single start showing groups ranks any channel", "SI_AS", lapChannelGroupDisplay, 12, Stop, 1, {}, {}, {},
         2, false, 11, 11, 13, 12},
        // Show jumping: a barrage run is ranked with its first run.
        {"show jumping barrage of the ranked run", "SJ_SJ", {}, 12, Stop, 100, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"show jumping barrage of another run", "SJ_SJ", otherRun, 12, Stop, 100, {}, {}, {}, 0, {}, Empty,
         Empty, Empty},
        // Swimming always asks the ranking.
        {"swimming ranks another run and channel", "SW_MA", otherRunAndLap, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11,
         13, 12},
        // A channel that is no passage looks up the first row.
        {"row lookup", "SI_AS", {}, 0, 0, 1, {}, {}, {}, 0, {}, 31, Empty, 31},
        {"row lookup above the laps", "SI_AS", {}, 0, AboveLaps, 1, {}, {}, {}, 0, {}, 31, Empty, 31},
        {"row lookup of a group", "SI_AS", {}, 0, 0, 1, 1u, {}, {}, 0, {}, 12, Empty, 12},
        {"row lookup without row 3", "SI_AS", {}, 0, 0, 1, 1u, {}, noRow3, 0, {}, 12, Empty, StaleBib},
        {"row lookup with groups on the furthest channel", "SI_AS", furthestFinish, 0, 0, 1, {}, {}, {}, 0, {}, 11,
         Empty, 11},
        {"row lookup of a group on the furthest channel", "GS_MA", furthestLap, 0, 0, 1, 1u, {}, {}, 0, {}, 32,
         Empty, 32},
        {"row lookup with groups outside single start", "SJ_SJ", furthestFinish, 0, 0, 1, {}, {}, {}, 0, {}, 31,
         Empty, 31},
        {"row lookup of a ranking not computed", "SI_AS", notComputed, 0, 0, 1, {}, {}, {}, 0, {}, StaleBib, Empty,
         StaleBib},
        {"row lookup of a group that has no row", "SI_AS", {}, 0, 0, 1, 7u, {}, {}, 0, {}, StaleBib, Empty,
         StaleBib},
        {"row lookup without rows 1 and 3", "SI_AS", {}, 0, 0, 1, {}, {}, onlyRow2, 0, {}, StaleBib, Empty,
         StaleBib},
        {"stopwatch row lookup", "SS_BA", {}, 0, 0, 1, {}, {}, {}, 0, {}, Empty, Empty, Empty},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration);
        rank(c.ranking, ShownRows);
        const RankingPtr stale = shownRow(race->idRace(), StaleBib, Stop, boost::none, 9);
        RankingPtr buffer = stale;
        RankingPtr row1 = stale;
        RankingPtr row2 = stale;
        RankingPtr row3 = stale;
        boost::optional<bool> lapFlag = true;
        const uint result =
            board->getRankPosition(c.bib, c.channel, c.run, c.group, c.position, &lapFlag, buffer,
                                   c.outputs.row1 ? &row1 : nullptr, c.outputs.row2 ? &row2 : nullptr,
                                   c.outputs.row3 ? &row3 : nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(lapFlag, c.lapFlag);
        EXPECT_EQ(bibOf(row1), c.row1);
        EXPECT_EQ(bibOf(row2), c.row2);
        EXPECT_EQ(bibOf(row3), c.row3);
        if (c.buffer != StaleBib) {
            EXPECT_EQ(bibOf(buffer), c.buffer);
        }
    }
}

} // namespace athletenames_test
