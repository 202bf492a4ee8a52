#include "eventsstorefixture.h"

#include "db/dbpool.h"
#include "db/racefileschema.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

constexpr uint StopChannel = Qiv3Enum::QSTOP;
constexpr uint MissedGate = 65521;

// A small race: bib 1 finished run 1 (its lap 5 annulled), bib 2 is on the
// course in run 1 (an automatic start, lap 3, a speed impulse on lap 1),
// bib 3 ran as a forerunner, a stop without bib, bib 4 missed a gate in run
// 2, bib 5 was skipped.
class EventsQueriesTest : public EventsStoreTest
{
protected:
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
        insert(2, 1, 1, Lap | SPEED_BIT_FLAG);
        insert(5, 1, 0, Start | SKIPPED_FLAG);
        openModel();
    }

    static std::string describe(const EventPtr& event)
    {
        return event ? row(event->BibNumber(), event->Run(), event->LogicalChannel(), event->Flag()).toStdString()
                     : std::string();
    }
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
    EXPECT_EQ(describe(model->findInDatabase({}, 9, 9, 0, model->get(4))), rowText(2, 1, 0, Start | AUTO_FLAG))
        << "bib and run come from the event";
    EXPECT_EQ(describe(model->findInDatabaseByFilter({}, boost::none, boost::none, StopChannel)),
              rowText(1, 1, StopChannel, Stop))
        << "the stop without bib is never the answer";
    EXPECT_EQ(describe(model->findInDatabaseByFilter({}, 2u, 1u, boost::none)), rowText(2, 1, 3, Lap));
    EXPECT_EQ(describe(model->findInDatabase({}, 1, 1, 5, {}, boost::none, qint64(0))), std::string())
        << "the caller's masks add to the defaults";
}

TEST_F(EventsQueriesTest, MaximaAndCountsLeaveVoidAndForerunnerEventsOut)
{
    EXPECT_EQ(model->getMaxLapNumber(1), 3u) << "the annulled lap 5 does not count";
    EXPECT_EQ(model->getMaxLapNumber(2), 0u);
    EXPECT_EQ(model->getMaxRun(), 1u) << "a missed gate is no passage";
    EXPECT_EQ(model->getMaxRun(1u), 1u);
    EXPECT_EQ(model->getMaxRun(9u), 0u);
    EXPECT_EQ(model->getNumberOfPassages(1, 0), 2) << "bibs 1 and 2; not the forerunner, not the skipped";
    EXPECT_EQ(model->getNumberOfPassages(0, StopChannel), 1);
    EXPECT_EQ(model->getMaxLogicalChannel(1, 1, EDIT_EXCLUDED_FLAGS, Lap), boost::optional<uint>(1u));
}

TEST_F(EventsQueriesTest, RunningBibsAndTheirNextLap)
{
    EXPECT_TRUE(model->isRunning(2, 1));
    EXPECT_FALSE(model->isRunning(1, 1)) << "stopped";
    EXPECT_FALSE(model->isRunning(3, 1)) << "a forerunner outside its mode";
    EXPECT_TRUE(model->isInRunningEvents(2, 1));
    EXPECT_FALSE(model->isInRunningEvents(1, 1));
    EXPECT_EQ(model->nextLogicalChannel(2, 1), 4u);
    EXPECT_EQ(model->nextLogicalChannel(1, 1), EventsListModelEx::NotRunning);
    EXPECT_EQ(model->nextLogicalChannel(0, 1), EventsListModelEx::NoBibOrRun);
    EXPECT_EQ(model->nextLogicalChannel(2, 0), EventsListModelEx::NoBibOrRun);

    model->store(boost::none, 6, 1, 0, 1, qint64(100), Start);
    model->store(boost::none, 6, 1, uint(Qiv3Enum::QMAX_LAP_NUMBER), 1, qint64(200), Lap);
    EXPECT_EQ(model->nextLogicalChannel(6, 1), EventsListModelEx::PastLastLap);
    model->store(boost::none, 7, 1, 0, 1, qint64(300), Start);
    EXPECT_EQ(model->nextLogicalChannel(7, 1), 1u) << "no lap yet";
}

TEST_F(EventsQueriesTest, ListSearchesFindTheHighestChannelAndTheNextRun)
{
    EXPECT_EQ(describe(model->searchMaxLogicCh(1, 1, 0, 0)), rowText(1, 1, StopChannel, Stop));
    EXPECT_EQ(describe(model->searchMaxLogicChLap(1, 1, 0, 0)), rowText(1, 1, 1, Lap)) << "lap 5 is annulled";
    EXPECT_EQ(describe(model->searchMaxLogicCh(2, 1, 0, 0)), rowText(2, 1, 3, Lap));
    EXPECT_EQ(model->searchMaxLogicCh(1, 0, 0, 0), nullptr);

    EXPECT_EQ(model->searchNextRun(1, 0, {}, 0), 2u) << "bib 1 started run 1";
    EXPECT_EQ(model->searchNextRun(4, 0, {}, MissedGate), 3u);
    EXPECT_EQ(model->searchNextRun(0, 0, {}, 0), 1u);
    EXPECT_EQ(model->searchNextRun(0, 7, {}, 0), 7u);
    model->store(boost::none, 8, Qiv3Enum::QMAX_RUN_NUMBER, 0, 1, qint64(100), Start);
    EXPECT_EQ(model->searchNextRun(8, 0, {}, 0), 0u) << "past the last run";
}

TEST_F(EventsQueriesTest, ForerunnerModeSeesOnlyForerunnerEvents)
{
    race->setIsForerunnerEnabled(true);
    EXPECT_TRUE(model->existStart(3, 1));
    EXPECT_FALSE(model->existStart(1, 1));
    EXPECT_EQ(model->getNumberOfPassages(1, 0), 1);
    race->setIsForerunnerEnabled(false);
}

TEST_F(EventsQueriesTest, SpeedBasesNeedEveryLapUpToTheOneAsked)
{
    race->setIsMultibase(true);
    race->setAverageSpeedLength(1, 100);
    race->setAverageSpeedLength(3, 300);
    race->setRadioSpeedLength(2, 50);
    EXPECT_TRUE(model->existAvgSpeedBase(3));
    EXPECT_FALSE(model->existAvgSpeedBase(2));
    EXPECT_TRUE(model->existAvgSpeedBaseSt(1));
    EXPECT_FALSE(model->existAvgSpeedBaseSt(3)) << "lap 2 has no length";
    EXPECT_TRUE(model->existAvgSpeedBaseSt(0));
    EXPECT_TRUE(model->existRadioSpeedBase(2));
    EXPECT_FALSE(model->existRadioSpeedBase(1));
}

// The file of an earlier release has no lookup index: opening a race of it
// adds it, and the schema check takes the file with and without it.
TEST_F(EventsQueriesTest, OpeningARaceAddsTheEventsLookupIndexWithoutANewSchemaVersion)
{
    const QString index = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                         "'idxEventsBibRunChannel'");
    const QVariant versions = scalar(QStringLiteral("SELECT count(*) FROM Softwares"));
    EXPECT_EQ(scalar(index).toInt(), 1);
    exec(QStringLiteral("DROP INDEX idxEventsBibRunChannel"));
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
    exec(QStringLiteral("CREATE INDEX idxEventsBibRunChannel ON Events (Run)"));
    EXPECT_FALSE(Dal_QxORM::checkRaceFileSchema(database).accepted()) << "an index of that name on other columns";
}

} // namespace
} // namespace Kx::Qiv3::Test
