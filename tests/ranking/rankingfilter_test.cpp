/*
 * Checks the ranking model's filter settings and the rows that come of them. Some tests write run,
 * group, channel or result type and read back the stored value and the change signals without
 * computing anything; the others add events, compute the ranking and compare the rows. Groups are
 * one-based for the views and zero-based in storage, and show-jumping runs are folded to their
 * first phase, so a value read back can differ from the one written.
 */
#include "rankingfixture.h"

#include "biz/rankingsbiz.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace {

class RankingFilterTest : public RankingRaceTest
{
};

TEST_F(RankingFilterTest, RunIsFoldedToItsFirstPhaseOnlyInShowJumping)
{
    ranking->setRankRun(150);
    EXPECT_EQ(ranking->rankRun(), 150u);
    race->setProgramType(UI::RaceParameters::ShowJumpingProgram);
    ranking->setRankRun(2);
    QSignalSpy changed(ranking.get(), &UI::RankingsListModelEx::rankRunChanged);
    ranking->setRankRun(150);
    // A second-phase run lies 99 above its first phase, so 150 becomes 51. Before the program type
    // was set, the same 150 was kept as it is.
    EXPECT_EQ(ranking->rankRun(), 51u);
    // The run as written is compared: writing 150 again stores 51 again and
    // announces it; 51 itself is no change.
    ranking->setRankRun(150);
    ranking->setRankRun(51);
    EXPECT_EQ(ranking->rankRun(), 51u);
    // The two signals come from 150 over 2 and from 150 over 51.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RankingFilterTest, GroupIsOneBasedForTheViews)
{
    struct Case
    {
        QVariant written;
        QVariant readBack;
        // A written group of 1 or more is stored one lower, so 3 becomes 2 and 1 becomes 0. Both 0
        // and -1 are stored as -1, which means every group, so writing -1 after 0 announces
        // nothing. An invalid value stores none, for no grouping.
        boost::optional<int> stored;
        bool announced;
    };
    // In order, each from the state the one before left.
    const Case cases[] = {
        {QVariant(), QVariant(), boost::none, false},
        {3, 3, 2, true},
        {0, -1, -1, true},
        {-1, -1, -1, false},
        {1, 1, 0, true},
        {QVariant(), QVariant(), boost::none, true},
    };
    for (const Case& c : cases) {
        QSignalSpy changed(ranking.get(), &UI::RankingsListModelEx::rankGroupChanged);
        ranking->setRankGroup(c.written);
        EXPECT_EQ(ranking->rankGroupValue(), c.readBack) << c.written.toString().toStdString();
        EXPECT_EQ(ranking->rankGroup(), c.stored) << c.written.toString().toStdString();
        EXPECT_EQ(changed.count(), c.announced ? 1 : 0) << c.written.toString().toStdString();
    }
}

// The boards choose a group without a signal: a reload is asked for when it
// changed.
TEST_F(RankingFilterTest, BoardsGroupWriterAsksForAReloadOnlyOnAChange)
{
    QSignalSpy changed(ranking.get(), &UI::RankingsListModelEx::rankGroupChanged);
    EXPECT_FALSE(ranking->setRankGroup(boost::optional<uint>()));
    EXPECT_FALSE(ranking->isGroupChanged());
    // This overload takes the stored zero-based index: 2 here is group 3 for the views. Spelling
    // out the optional type picks it over the QVariant overload.
    EXPECT_TRUE(ranking->setRankGroup(boost::optional<uint>(2u)));
    EXPECT_TRUE(ranking->isGroupChanged());
    EXPECT_EQ(ranking->rankGroupValue(), QVariant(3));
    EXPECT_FALSE(ranking->setRankGroup(boost::optional<uint>(2u)));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(RankingFilterTest, StopwatchWithoutBibsRanksItsMarkedFinishes)
{
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setIsHandleBibNumber(false);
    ranking->resetFilter();
    // The aux condition follows the channel: choosing channel 1 takes it off, and going back to
    // the stop channel puts it on again without another reset.
    EXPECT_EQ(ranking->eventFilter().aux, boost::optional<qint64>(1));
    ranking->setRankLogicalChannel(1);
    EXPECT_EQ(ranking->eventFilter().aux, boost::none);
    ranking->setRankLogicalChannel(Qiv3Enum::QSTOP);
    EXPECT_EQ(ranking->eventFilter().aux, boost::optional<qint64>(1));
}

TEST_F(RankingFilterTest, ResetRestoresTheDefaultFilterSilently)
{
    ranking->setRankRun(4);
    ranking->setRankLogicalChannel(2);
    ranking->setRankBibNumber(17);
    ranking->setRankGroup(QVariant(2));
    ranking->setIsTakeOtherRun(true);
    ranking->setRankResultType(Qiv3Enum::RANK_TOTAL);
    // The spies are made after the writes above, so they count only what the reset itself
    // announces.
    QSignalSpy runChanged(ranking.get(), &UI::RankingsListModelEx::rankRunChanged);
    QSignalSpy groupChanged(ranking.get(), &UI::RankingsListModelEx::rankGroupChanged);
    ranking->resetFilter();
    EXPECT_EQ(ranking->rankRun(), 1u);
    EXPECT_EQ(ranking->rankLogicalChannel(), uint(Qiv3Enum::QSTOP));
    EXPECT_EQ(ranking->rankBibNumber(), 0u);
    EXPECT_EQ(ranking->rankNandbit(), uint(UI::RankingsListModelEx::DefaultNandMask));
    EXPECT_EQ(ranking->rankGroupValue(), QVariant());
    EXPECT_FALSE(ranking->isTakeOtherRun());
    // The result type is not among the settings a reset restores.
    EXPECT_EQ(ranking->rankResultType(), Qiv3Enum::RANK_TOTAL);
    EXPECT_EQ(runChanged.count() + groupChanged.count(), 0);

    race->setProgramType(UI::RaceParameters::SwimmingProgram);
    ranking->resetFilter();
    EXPECT_EQ(ranking->rankNandbit(), uint(UI::RankingsListModelEx::SwimmingNandMask));
}

// --- The rows the listing returns ---

TEST_F(RankingFilterTest, AnyChannelListsLapsBeforeTheFinishEachInItsOwnOrder)
{
    const qint64 start = 36000 * Second;
    add(1, StartChannel, start);
    add(2, StartChannel, start + Second);
    add(1, 1, start + 40 * Second);
    add(2, 1, start + 30 * Second);
    add(1, StopChannel, start + 80 * Second);
    add(2, StopChannel, start + 90 * Second);
    ranking->setRankLogicalChannel(UI::EventFilter::AnyLogicalChannel);
    ranking->calcRanking(true);
    QStringList rows;
    for (int row = 0; row < ranking->rowCount(); ++row)
        rows << QStringLiteral("%1@%2:%3")
                    .arg(ranking->at(row)->BibNumber())
                    .arg(ranking->at(row)->LogicalChannel())
                    .arg(ranking->at(row)->property("Rank").toInt());
    // On channel 1 bib 2 takes 30 - 1 = 29 seconds against 40 and leads; at the finish bib 1 leads
    // with 80 against 90 - 1 = 89. The rank starts again at 1 for each channel.
    EXPECT_EQ(rows.join(' ').toStdString(), "2@1:1 1@1:2 1@65535:1 2@65535:2");
    EXPECT_EQ(ranking->maxLogicalChannel(), int(Qiv3Enum::QSTOP));
}

TEST_F(RankingFilterTest, EveryGroupWithoutGroupsListsNothingButKeepsTheHighestChannel)
{
    groupsModelOf(*race);
    finish(1, 30);
    ranking->calcRanking(true);
    ASSERT_EQ(ranking->rowCount(), 1);
    ranking->setRankGroup(QVariant(-1));
    ranking->setRankRun(0);
    // Set to 0 so that the value checked below comes from this refresh and not from the
    // computation above.
    ranking->setMaxLogicalChannel(0);
    ASSERT_TRUE(ranking->refresh());
    EXPECT_EQ(ranking->rowCount(), 0);
    EXPECT_EQ(ranking->maxLogicalChannel(), int(Qiv3Enum::QSTOP));
}

TEST_F(RankingFilterTest, ForerunnerModeListsNoRows)
{
    finish(1, 30);
    race->setIsForerunnerEnabled(true);
    auto model = makeModel(newSet());
    model->calcRanking(true);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->maxLogicalChannel(), 0);
}

// --- Computation edge cases ---

// An intermediate ranking leaves out the athletes whose run ended without a
// time; with a best-of-runs race a disqualification carries no rank flag
// of its own.
TEST_F(RankingFilterTest, IntermediateRankingAndBestOfRuns)
{
    const qint64 start = 36000 * Second;
    add(1, StartChannel, start);
    add(2, StartChannel, start);
    add(1, 1, start + 40 * Second);
    add(2, 1, start + 35 * Second);
    add(1, StopChannel, start + 80 * Second);
    // A status is stored with the time it was given.
    add(2, StopChannel, start + 85 * Second, flagged(Flags::NA_FLAG));
    // Bib 2 passed channel 1 in 35 seconds, faster than bib 1 with 40, but its finish is marked
    // not arrived, so only bib 1 is listed.
    ranking->setRankLogicalChannel(1);
    EXPECT_EQ(ranked(), "1:1");

    ranking->setRankLogicalChannel(Qiv3Enum::QSTOP);
    race->setBestTimeOfRuns(1);
    finish(3, 20, flagged(Flags::SQ_FLAG));
    ranking->calcRanking(true);
    const auto row = Biz::RankingsBiz().getElement(ranking->idRankingSet(), 3, boost::none, boost::none, boost::none);
    ASSERT_TRUE(row);
    // The row is still stored; only the disqualified bit is absent from its ranking flag.
    EXPECT_EQ(row->RankingFlag() & Qiv3Enum::QRANK_SQ, 0);
}

// A stopwatch that handles bibs ranks the bib given to each time (Aux2);
// its not started and not arrived marks are on the auxiliary channel.
TEST_F(RankingFilterTest, StopwatchRanksTheBibsGivenToItsTimes)
{
    race->setProgramType(UI::RaceParameters::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setIsHandleBibNumber(true);
    ranking = makeModel(newSet());
    const qint64 start = 36000 * Second;
    add(1, StartChannel, start);
    // Every event here is recorded under bib 1; aux2 says which athlete it counts for.
    EventExtras timed;
    timed.aux2 = 31;
    add(1, StopChannel, start + 50 * Second, timed);
    timed.aux2 = 32;
    add(1, StopChannel, start + 40 * Second, timed);
    // A time no bib was given to.
    add(1, StopChannel, start + 30 * Second);
    EventExtras notStarted = flagged(Flags::NP_FLAG);
    notStarted.aux2 = 33;
    add(1, Qiv3Enum::QAUX, start, notStarted);
    EventExtras notArrived = flagged(Flags::NA_FLAG);
    notArrived.aux2 = 34;
    add(1, Qiv3Enum::QAUX, start + 60 * Second, notArrived);
    // The 30 second time has no aux2 and gives no row, although it is the fastest. Bib 32 leads
    // with 40 seconds, bib 31 follows with 50, and then not arrived comes before not started.
    EXPECT_EQ(ranked(), "32:1 | 31:2 | 34:3/flag 32 | 33:4/flag 64");
}

} // namespace
} // namespace Kx::Qiv3::Test
