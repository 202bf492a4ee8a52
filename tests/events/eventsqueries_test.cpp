/*
 * Puts questions to the events list model about a small race and compares the answers with fixed
 * ones. SetUp stores the same eleven events before each test and then opens the model, and found
 * events are compared as text of bib, run, channel and flags. The answers depend on more than the
 * events: forerunner mode, program type, starting lists, speed lengths and the tube worker are set
 * on the race first, and the model is asked again without being reopened. Tests that need further
 * events store them through the model, so later expectations in a test build on what it stored
 * earlier. The last test works on the file's lookup index instead.
 */
#include "eventsstorefixture.h"

#include "db/dbpool.h"
#include "db/racefileschema.h"
#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "events/eventqueries.h"
#include "prgs/pconline/pconlinethread.h"
#include "racedata/startinglistslistmodelex.h"
#include "prgs/pconline/prgpconline.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventQueries;

constexpr uint StopChannel = Qiv3Enum::QSTOP;
// A logical channel, not a flag: bib 4's event is stored with flags 0, so this channel alone tells
// a missed gate from a passage.
constexpr uint MissedGate = 65521;

// A small race: bib 1 finished run 1 (its lap 5 annulled), bib 2 is on the
// course in run 1 (an automatic start, lap 3, a speed impulse on lap 1),
// bib 3 ran as a forerunner, a stop without bib, bib 4 missed a gate in run
// 2, bib 5 was skipped.
class EventsQueriesTest : public EventsStoreTest
{
protected:
    // The order of the inserts matters: one test takes row 4 of the model and expects bib 2's
    // start, the fifth event here. New events belong at the end, and they also change the counts
    // and maxima the tests expect, such as two counted starts in run 1.
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        insert(1, 1, 0, Start);
        insert(1, 1, 1, Lap);
        insert(1, 1, 5, Lap | ANN_FLAG);
        insert(1, 1, StopChannel, Stop);
        insert(2, 1, 0, Start | AUTO_FLAG);
        insert(2, 1, 3, Lap);
        insert(3, 1, 0, Start | FORERUNNER_FLAG);
        insert(0, 1, StopChannel, Stop);
        insert(4, 2, MissedGate, 0);
        // Stored after lap 3 and on a lower channel, so a search that took speed impulses for laps
        // would show itself: lap 1 of bib 2 must not exist, and the last event of bib 2 must still
        // be lap 3.
        insert(2, 1, 1, Lap | SPEED_BIT_FLAG);
        insert(5, 1, 0, Start | SKIPPED_FLAG);
        openModel();
    }

    // A missing event becomes an empty text, so a search that finds nothing fails the comparison,
    // or meets an expected empty text, instead of dereferencing null.
    static std::string describe(const EventPtr& event)
    {
        return event ? row(event->BibNumber(), event->Run(), event->LogicalChannel(), event->Flag()).toStdString()
                     : std::string();
    }
    // Goes through the same row() as describe(), so both sides of a comparison are formatted
    // alike.
    static std::string rowText(qlonglong bib, qlonglong run, qlonglong channel, qint64 flag)
    {
        return row(bib, run, channel, flag).toStdString();
    }
};

TEST_F(EventsQueriesTest, ExistenceChecksSeeOnlyCountingEventsOfThisMode)
{
    struct Case {
        const char* what;
        std::function<bool(EventsListModelEx&)> ask;
        bool expected;
    };
    // Each refusal has one cause. Bibs 3 and 5 do have a start in run 1, and bib 1 a lap 5, but
    // the forerunner, skipped and annulled flags keep them from counting. Run 2 holds nothing but
    // the missed gate, which existMissedGate sees and existsValidRunData does not take for data.
    const Case cases[] = {
        {"start of a finished bib", [](EventsListModelEx& m) { return m.existStart(1, 1); }, true},
        {"bib 0 never", [](EventsListModelEx& m) { return m.existStart(0, 1); }, false},
        {"run 0 never", [](EventsListModelEx& m) { return m.existStart(1, 0); }, false},
        {"forerunner outside its mode", [](EventsListModelEx& m) { return m.existStart(3, 1); }, false},
        {"skipped start", [](EventsListModelEx& m) { return m.existStart(5, 1); }, false},
        {"stop", [](EventsListModelEx& m) { return m.existStop(1, 1); }, true},
        {"no stop yet", [](EventsListModelEx& m) { return m.existStop(2, 1); }, false},
        {"lap", [](EventsListModelEx& m) { return m.existEvent(1, 1, 1); }, true},
        {"annulled lap", [](EventsListModelEx& m) { return m.existEvent(1, 1, 5); }, false},
        {"speed impulse", [](EventsListModelEx& m) { return m.existEvent(2, 1, 1); }, false},
        {"missed gate", [](EventsListModelEx& m) { return m.existMissedGate(4, 2); }, true},
        {"automatic start", [](EventsListModelEx& m) { return m.existAutoStart(2, 1); }, true},
        {"start given by hand", [](EventsListModelEx& m) { return m.existAutoStart(1, 1); }, false},
        {"run with a stop", [](EventsListModelEx& m) { return m.existsValidRunData(1); }, true},
        {"run with only a missed gate", [](EventsListModelEx& m) { return m.existsValidRunData(2); }, false},
        {"empty run", [](EventsListModelEx& m) { return m.existsValidRunData(3); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ask(*model), c.expected) << c.what;
}

TEST_F(EventsQueriesTest, SingleEventQueriesFindTheEarliestOrTheLatestWithABib)
{
    EXPECT_EQ(describe(model->findInDatabase({}, 1, 1, 0)), rowText(1, 1, 0, Start));
    // Nothing is stored for bib 9 or run 9, so an answer can only come from the event passed
    // along; row 4 is bib 2's start in run 1.
    EXPECT_EQ(describe(model->findInDatabase({}, 9, 9, 0, model->get(4))), rowText(2, 1, 0, Start | AUTO_FLAG))
        << "bib and run come from the event";
    // Two stops are stored, bib 1's and later the one without a bib. With bib and run left open
    // both would fit.
    EXPECT_EQ(describe(EventQueries(*model).findInDatabaseByFilter({}, boost::none, boost::none, StopChannel)),
              rowText(1, 1, StopChannel, Stop))
        << "the stop without bib is never the answer";
    // With the channel left open, bib 2 has a start, lap 3 and a speed impulse in run 1; lap 3 is
    // the last of them that counts.
    EXPECT_EQ(describe(EventQueries(*model).findInDatabaseByFilter({}, 2u, 1u, boost::none)), rowText(2, 1, 3, Lap));
    // Lap 5 of bib 1 is stored but annulled. Passing 0 as the last mask does not lift the default
    // exclusion, so the search still finds nothing.
    EXPECT_EQ(describe(model->findInDatabase({}, 1, 1, 5, {}, boost::none, qint64(0))), std::string())
        << "the caller's masks add to the defaults";
}

TEST_F(EventsQueriesTest, MaximaAndCountsLeaveVoidAndForerunnerEventsOut)
{
    // The argument is the run, not the bib: the 3 comes from bib 2's lap 3 in run 1, and run 2
    // below has no lap at all.
    EXPECT_EQ(model->getMaxLapNumber(1), 3u) << "the annulled lap 5 does not count";
    EXPECT_EQ(model->getMaxLapNumber(2), 0u);
    EXPECT_EQ(model->getMaxRun(), 1u) << "a missed gate is no passage";
    EXPECT_EQ(model->getMaxRun(1u), 1u);
    EXPECT_EQ(model->getMaxRun(9u), 0u);
    // Run 1 holds four starts, of bibs 1, 2, 3 and 5; the last two drop out by their flags.
    EXPECT_EQ(model->getNumberOfPassages(1, 0), 2) << "bibs 1 and 2; not the forerunner, not the skipped";
    // No event is stored in run 0, yet a stop is counted, so 0 leaves the run open. Of the two
    // stops stored, only one counts.
    EXPECT_EQ(model->getNumberOfPassages(0, StopChannel), 1);
    // Bib 1 has laps 1 and 5 and a stop in run 1. The flags asked for leave the stop out and the
    // excluded ones the annulled lap 5, which leaves lap 1.
    EXPECT_EQ(model->getMaxLogicalChannel(1, 1, EDIT_EXCLUDED_FLAGS, Lap), boost::optional<uint>(1u));
}

TEST_F(EventsQueriesTest, RunningBibsAndTheirNextLap)
{
    EXPECT_TRUE(model->isRunning(2, 1));
    EXPECT_FALSE(model->isRunning(1, 1)) << "stopped";
    EXPECT_FALSE(model->isRunning(3, 1)) << "a forerunner outside its mode";
    EXPECT_TRUE(EventQueries(*model).isInRunningEvents(2, 1));
    EXPECT_FALSE(EventQueries(*model).isInRunningEvents(1, 1));
    // One past the highest lap that counts: 3 + 1 = 4. The refusals below come back as named
    // values of the same type, so a caller must compare with them before using the result as a
    // channel.
    EXPECT_EQ(model->nextLogicalChannel(2, 1), 4u);
    EXPECT_EQ(model->nextLogicalChannel(1, 1), EventsListModelEx::NotRunning);
    EXPECT_EQ(model->nextLogicalChannel(0, 1), EventsListModelEx::NoBibOrRun);
    EXPECT_EQ(model->nextLogicalChannel(2, 0), EventsListModelEx::NoBibOrRun);

    model->store(boost::none, 6, 1, 0, 1, qint64(100), Start);
    // A lap at the highest number allowed: bib 6 is still on the course, but there is no further
    // lap to offer, which is a different answer from not running.
    model->store(boost::none, 6, 1, uint(Qiv3Enum::QMAX_LAP_NUMBER), 1, qint64(200), Lap);
    EXPECT_EQ(model->nextLogicalChannel(6, 1), EventsListModelEx::PastLastLap);
    model->store(boost::none, 7, 1, 0, 1, qint64(300), Start);
    EXPECT_EQ(model->nextLogicalChannel(7, 1), 1u) << "no lap yet";
}

TEST_F(EventsQueriesTest, ListSearchesFindTheHighestChannelAndTheNextRun)
{
    // The stop channel ranks above the laps, so for a finished bib the plain search ends at the
    // stop, while the lap search stays among the laps.
    EXPECT_EQ(describe(model->searchMaxLogicCh(1, 1, 0, 0)), rowText(1, 1, StopChannel, Stop));
    EXPECT_EQ(describe(model->searchMaxLogicChLap(1, 1, 0, 0)), rowText(1, 1, 1, Lap)) << "lap 5 is annulled";
    EXPECT_EQ(describe(model->searchMaxLogicCh(2, 1, 0, 0)), rowText(2, 1, 3, Lap));
    EXPECT_EQ(model->searchMaxLogicCh(1, 0, 0, 0), nullptr);

    EXPECT_EQ(model->searchNextRun(1, 0, {}, 0), 2u) << "bib 1 started run 1";
    // Bib 4 has no start, only the missed gate in run 2, so the channel passed decides which
    // events count as having done a run: 2 + 1 = 3.
    EXPECT_EQ(model->searchNextRun(4, 0, {}, MissedGate), 3u);
    EXPECT_EQ(model->searchNextRun(0, 0, {}, 0), 1u);
    // Without a bib there is nothing to look up: a run given is handed back as it is, and run 0
    // becomes 1.
    EXPECT_EQ(model->searchNextRun(0, 7, {}, 0), 7u);
    model->store(boost::none, 8, Qiv3Enum::QMAX_RUN_NUMBER, 0, 1, qint64(100), Start);
    EXPECT_EQ(model->searchNextRun(8, 0, {}, 0), 0u) << "past the last run";
}

TEST_F(EventsQueriesTest, ForerunnerModeSeesOnlyForerunnerEvents)
{
    race->setIsForerunnerEnabled(true);
    EXPECT_TRUE(model->existStart(3, 1));
    EXPECT_FALSE(model->existStart(1, 1));
    // Only bib 3's start remains, where the same question gives 2 outside this mode.
    EXPECT_EQ(model->getNumberOfPassages(1, 0), 1);
    race->setIsForerunnerEnabled(false);
}

// The next bib to start: the starting lists first (bibs 1, 2, 4 and 6 in
// run 1, of which 4 and 6 are still to start), the stored starts in
// forerunner mode or without lists. Bibs 1 and 2 started, bib 3 only as a
// forerunner, bib 5's start was skipped.
TEST_F(EventsQueriesTest, TheNextStartComesFromTheListsOrElseFromTheStoredStarts)
{
    race->setCurrentRun(1);
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    race->setNextStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), 1u, true));
    const QDateTime startOf4 = QDateTime::fromString(QStringLiteral("2026-03-01T10:04:00"), Qt::ISODate);
    const qint64 ticksOf4 = UI::DateTime::qDateTimeToTicks(startOf4);
    // Stored in run 1 in this order; the next-starting list reads those
    // still to start.
    const auto enter = [this](qint64 bib, const QDateTime& start = {}) {
        auto entry = Entities::EntityPtr<Entities::StartingList>::create();
        entry->setBibNumber(bib);
        entry->setRun(1);
        // Only bib 4 is entered with a time. Bib 6 stays without one, so that the case answering 6
        // can expect no start value.
        if (start.isValid())
            entry->setStartTime(start);
        EXPECT_TRUE(race->startingListModel()->addElement(entry));
        // The next-starting list is read again after each entry, so that it follows what was just
        // added to the starting list.
        race->nextStartingListModel()->refresh();
    };
    for (const qint64 bib : {1, 2})
        enter(bib);
    enter(4, startOf4);
    enter(6);

    struct Case
    {
        const char* what;
        boost::optional<uint> bib;
        bool backward;
        bool skipStarted;
        uint next;
        boost::optional<qint64> startValue;
    };
    // Except for the last case, the answer falls back to the first row still to start, bib 4,
    // whenever the neighbour has started or there is none.
    const Case withLists[] = {
        {"no bib: the first to start", boost::none, false, false, 4, ticksOf4},
        {"after bib 1: bib 2 started", 1u, false, false, 4, ticksOf4},
        {"bib 4 has not started", 4u, false, true, 4, ticksOf4},
        {"after the last row: the first to start", 6u, false, false, 4, ticksOf4},
        {"before bib 2: bib 1 started", 2u, true, false, 4, ticksOf4},
        {"a bib not in the list", 9u, false, false, 4, ticksOf4},
        {"after bib 4", 4u, false, false, 6, boost::none},
    };
    // The highest counting start is bib 2's, hence 2 + 1 = 3: counting the forerunner would give
    // 4, and counting bib 5's skipped start 6. Going backward from bib 2, bib 1 is returned
    // although it has started, since no lower bib is left.
    const Case withoutLists[] = {
        {"the following bib", 7u, false, false, 8, boost::none},
        {"the preceding bib", 7u, true, false, 6, boost::none},
        {"past started bibs; a forerunner's start is no athlete's", 1u, false, true, 3, boost::none},
        {"backward the walk ends at bib 1", 2u, true, true, 1, boost::none},
        {"after the highest started bib", boost::none, false, true, 3, boost::none},
        {"from the first bib", boost::none, false, false, 1, boost::none},
        {"no bib from 60000 on", 59999u, false, false, 0, boost::none},
    };
    const auto check = [this](const Case& c) {
        SCOPED_TRACE(c.what);
        // Preset to a value no case expects, so the cases without a start time prove that
        // nextStart clears the caller's value rather than leaving it untouched.
        boost::optional<qint64> startValue = 12345;
        EXPECT_EQ(model->nextStart(false, c.bib, c.backward, c.skipStarted, &startValue), c.next);
        EXPECT_EQ(startValue, c.startValue);
    };

    ASSERT_EQ(race->nextStartingListModel()->getStartListString(), QStringLiteral("4,6"));
    for (const Case& c : withLists)
        check(c);
    EXPECT_EQ(race->nextStartingListModel()->run(), QVariant(1u)) << "the list follows the current run";

    // Emptying the starting list is what switches nextStart to the stored starts; the
    // next-starting list must be refreshed too, or it would still hold 4 and 6.
    race->startingListModel()->clearStartingLists();
    race->nextStartingListModel()->refresh();
    for (const Case& c : withoutLists)
        check(c);
    race->setProgramType(UI::RunningRace::DualTimerProgram);
    EXPECT_EQ(model->nextStart(false, 64998u, false, false), 64999u) << "the dual programs' free bib";
    EXPECT_EQ(model->nextStart(false, 64999u, false, false), 0u);
    race->setProgramType(UI::RunningRace::SingleStartProgram);

    // Fills the lists again, so that they could answer 6. In forerunner mode the answer comes from
    // the forerunners' stored starts instead: bib 3 is the highest, and 3 + 1 = 4.
    enter(6);
    race->setIsForerunnerEnabled(true);
    EXPECT_EQ(model->nextStart(false, boost::none, false, true), 4u) << "the lists are no forerunner's";
    race->setIsForerunnerEnabled(false);
}

TEST_F(EventsQueriesTest, SpeedBasesNeedEveryLapUpToTheOneAsked)
{
    race->setIsMultibase(true);
    // Lap 2 is left without an average length on purpose. Asked for lap 3 alone the base exists;
    // asked from the start it needs laps 1, 2 and 3. For lap 0 no length is needed, so the answer
    // is yes.
    race->setAverageSpeedLength(1, 100);
    race->setAverageSpeedLength(3, 300);
    race->setRadioSpeedLength(2, 50);
    EXPECT_TRUE(model->existAvgSpeedBase(3));
    EXPECT_FALSE(model->existAvgSpeedBase(2));
    EXPECT_TRUE(model->existAvgSpeedBaseSt(1));
    EXPECT_FALSE(model->existAvgSpeedBaseSt(3)) << "lap 2 has no length";
    EXPECT_TRUE(model->existAvgSpeedBaseSt(0));
    EXPECT_TRUE(model->existRadioSpeedBase(2));
    // Lap 1 has an average length but no radio length: the two kinds do not stand in for each
    // other.
    EXPECT_FALSE(model->existRadioSpeedBase(1));
}

// The file of an earlier release has no lookup index: opening a race of it
// adds it, and the schema check takes the file with and without it.
// The vintage cars pass the tubes in pairs of channels: the latest passage
// (bib 2 on channel 1 here, then others) names the next tube.
TEST_F(EventsQueriesTest, TheTubesOfferTheNextTubeOnlyToAVintageCarsWorkerWithoutABib)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    race->setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
    auto program = std::make_unique<UI::PrgPcOnline>();
    // The race takes ownership of the program below; this pointer stays usable only as long as the
    // race keeps that program.
    UI::PrgPcOnline* pcOnline = program.get();
    pcOnline->setTubesCount(3);
    race->setProgram(std::move(program));
    EXPECT_EQ(model->getLastTubeNumber(), 0u) << "no worker";
    pcOnline->setPcOnlineThread(std::make_unique<UI::PcOnlineThread>());
    UI::PcOnlineThread* worker = pcOnline->pcOnlineThread();

    struct Case
    {
        uint bib;
        uint channel;
        boost::optional<uint> entering;
        uint tube;
        uint bibInTubes;
    };
    // The cases build on each other, as the events stay in the model. The expected tubes fit
    // channel / 2 + 1 in whole numbers, with 0 once that reaches the tube count of 3: channel 1
    // gives 0 + 1 = 1, channel 3 gives 1 + 1 = 2, channel 4 gives 2 + 1 = 3 and so 0. Had bib 0's
    // passage on channel 4 counted, the third case would give 0 too.
    const Case cases[] = {
        {8, 1, boost::none, 1, 8},  // tube 0 passed: tube 1 comes
        {9, 3, boost::none, 2, 9},  // tube 1 passed: tube 2 comes
        {0, 4, boost::none, 2, 9},  // a passage without a bib does not count
        {9, 3, 12u, 0, 0},          // the operator enters a bib
        {10, 4, boost::none, 0, 0}, // the last tube (2 + 1 = 3 tubes)
    };
    for (const Case& c : cases) {
        // The ticks are the same for all cases, so it is the order of storing that makes a passage
        // the latest.
        model->store(boost::none, c.bib, 1, c.channel, 1, qint64(1000), Lap);
        worker->setCurrentBibNumber(c.entering);
        SCOPED_TRACE(testing::Message() << c.bib << " on " << c.channel);
        EXPECT_EQ(model->getLastTubeNumber(), c.tube);
        EXPECT_EQ(model->getLastNumberInTubes(), c.bibInTubes);
    }

    pcOnline->setTubesCount(0);
    // A passage on channel 1 would offer tube 1 if there were three tubes. The first 0 is thus due
    // to the tube count, and the second, with the count back at 3, to the configuration.
    model->store(boost::none, 11, 1, 1, 1, qint64(1000), Lap);
    EXPECT_EQ(model->getLastTubeNumber(), 0u) << "no tubes";
    pcOnline->setTubesCount(3);
    race->setPcOnlineConfiguration(POEnum::NO_ASSEGNAZIONE_PETTORALI);
    EXPECT_EQ(model->getLastTubeNumber(), 0u) << "not the vintage cars";
}

TEST_F(EventsQueriesTest, OpeningARaceAddsTheEventsLookupIndexWithoutANewSchemaVersion)
{
    const QString index = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                         "'idxEventsBibRunChannel'");
    const QVariant versions = scalar(QStringLiteral("SELECT count(*) FROM Softwares"));
    EXPECT_EQ(scalar(index).toInt(), 1);
    exec(QStringLiteral("DROP INDEX idxEventsBibRunChannel"));
    // The model is let go before the file is reopened, so that the index can be looked for with no
    // race open on the file.
    model.reset();
    reopenFile();
    EXPECT_EQ(scalar(index).toInt(), 0) << "the file alone stays as it is";
    openModel();
    EXPECT_EQ(scalar(index).toInt(), 1) << "added again when the race opens";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Softwares")), versions) << "no schema version row";
    const QSqlDatabase database = Dal_QxORM::DbPool::instance().getDatabase();
    const Dal_QxORM::RaceFileSchemaCheck withIndex = Dal_QxORM::checkRaceFileSchema(database);
    EXPECT_TRUE(withIndex.accepted()) << withIndex.detail.toStdString();
    exec(QStringLiteral("DROP INDEX idxEventsBibRunChannel"));
    const Dal_QxORM::RaceFileSchemaCheck withoutIndex = Dal_QxORM::checkRaceFileSchema(database);
    EXPECT_TRUE(withoutIndex.accepted()) << withoutIndex.detail.toStdString();
    // Same name, but on Run alone: the check looks at the columns of the index, so a missing index
    // is accepted and a differing one is not.
    exec(QStringLiteral("CREATE INDEX idxEventsBibRunChannel ON Events (Run)"));
    EXPECT_FALSE(Dal_QxORM::checkRaceFileSchema(database).accepted()) << "an index of that name on other columns";
}

} // namespace
} // namespace Kx::Qiv3::Test
