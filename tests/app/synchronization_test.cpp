/*
 * These tests cover how the application keeps its last synchronization and when it sends the
 * synchro output. The record tests hand each synchronization to clockSynchronization() and compare
 * the JSON in the settings, the record read back and what an open race is told. What a start makes
 * of a stored record depends on how the last run ended, so those tests write the settings before
 * the application is made. The output tests fix the clock before init() and move it by hand, with
 * real waits in between for the timer.
 */
#include "applicationfixture.h"

#include "core/clock.h"
#include "core/datetime.h"
#include "core/entities/synchronizatione.h"
#include "core/qiv3enum.h"
#include "race/runningrace.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;
using UI::DateTime;

// A missing or malformed text gives an empty object instead of an error, so a caller sees it as
// absent keys.
QJsonObject storedRecord(const OwnSettingsStore& settings)
{
    return QJsonDocument::fromJson(settings.read(QStringLiteral("LastSynchronization")).toString().toUtf8())
        .object();
}

class SynchronizationRecordTest : public ApplicationFixture
{
};

TEST_F(SynchronizationRecordTest, EachSynchronizationIsStoredAsCompactJson)
{
    Application& app = create();
    QSignalSpy originChanged(&app, &Application::synchronizationOriginChanged);
    app.clockSynchronization().setLastSynchronization(Qiv3Enum::SYNC_LINE_ORIGIN, 123456789, qint64(-250), Qiv3Enum::SYNC_GPS_ONE_TIME_ORIGIN);
    // The whole text is compared. Qt keeps the keys of a JSON object sorted, which fixes their
    // order here, and both origins are stored as numbers.
    EXPECT_EQ(settings.read(QStringLiteral("LastSynchronization")).toString(),
              QStringLiteral("{\"Offset\":-250,\"Origin\":4,\"SourceOrigin\":2,\"Timestamp\":123456789}"));
    EXPECT_EQ(app.synchronizationOrigin(), Qiv3Enum::SYNC_LINE_ORIGIN);
    EXPECT_EQ(originChanged.count(), 1);

    app.clockSynchronization().setLastSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, 5000, boost::none, boost::none);
    const QJsonObject stored = storedRecord(settings);
    // Values that are not given leave their keys out altogether, and reading the record back turns
    // the absent keys into empty optionals.
    EXPECT_EQ(stored.keys(), (QStringList{QStringLiteral("Origin"), QStringLiteral("Timestamp")}));
    const UI::TimeSynchronization record = app.clockSynchronization().lastSynchronization();
    EXPECT_EQ(record.origin, 0);
    EXPECT_EQ(record.timestamp, 5000);
    EXPECT_FALSE(record.offset);
    EXPECT_FALSE(record.sourceOrigin);
    EXPECT_EQ(originChanged.count(), 2);
}

TEST_F(SynchronizationRecordTest, TheRecordIsMadeOnFirstUseAndKeepsItsKey)
{
    Application& app = create();
    EXPECT_FALSE(app.clockSynchronization().getSynchronizationId());
    EXPECT_EQ(app.synchronizationOrigin(), Qiv3Enum::NO_SYNCH_ORIGIN);
    app.clockSynchronization().setLastSynchronization(Qiv3Enum::SYNC_NET_ORIGIN, 1, boost::none, boost::none);
    // Comparing with an optional tells the key 0 apart from having no key, which is the state
    // before the first synchronization.
    EXPECT_EQ(app.clockSynchronization().getSynchronizationId(), boost::optional<qint64>(0));
}

TEST_F(SynchronizationRecordTest, AnOpenRaceReceivesEverySynchronization)
{
    Application& app = init();
    auto race = QSharedPointer<UI::RunningRace>::create();
    QSignalSpy stored(race.data(), &UI::RunningRace::newSynchronization);
    app.setRunningRace(race);

    app.clockSynchronization().setLastSynchronization(Qiv3Enum::SYNC_BUTTON_ORIGIN, 777, boost::none, boost::none);
    // A reset counts as a synchronization too: the race gets a second row without an origin,
    // stamped with the current time and so later than 777.
    app.resetSynchronization();
    EXPECT_EQ(stored.count(), 2);
    const Entities::EntityList<Entities::Synchronizatione> rows = race->synchronizations();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.last()->Origin(), Qiv3Enum::NO_SYNCH_ORIGIN);
    EXPECT_GT(rows.last()->Timestamp(), 777);
    // Detaches the race while the test still holds it, so the fixture's teardown runs without a
    // running race.
    app.setRunningRace({});
}

// After an unclean end the stored record comes back as it was: nothing is
// announced, nothing written back.
TEST_F(SynchronizationRecordTest, UncleanEndRestoresTheStoredRecordSilently)
{
    // The keys stand in another order than the program writes them, so even a rewrite with equal
    // values would change the text compared at the end.
    const QString stored = QStringLiteral("{\"Timestamp\":4321000,\"Origin\":1,\"Offset\":-75}");
    settings.write(QStringLiteral("ApplicationCorrectlyClosed"), false);
    settings.write(QStringLiteral("LastSynchronization"), stored);
    // The application is only created at first, so that the spy is in place before init() restores
    // the record.
    Application& app = create();
    QSignalSpy originChanged(&app, &Application::synchronizationOriginChanged);
    app.init();

    EXPECT_EQ(app.synchronizationOrigin(), Qiv3Enum::SYNC_GPS_CONTINUOUS_ORIGIN);
    EXPECT_EQ(originChanged.count(), 0);
    const UI::TimeSynchronization record = app.clockSynchronization().lastSynchronization();
    EXPECT_EQ(record.timestamp, 4321000);
    EXPECT_EQ(record.offset, boost::optional<qint64>(-75));
    EXPECT_FALSE(record.sourceOrigin);
    EXPECT_EQ(settings.read(QStringLiteral("LastSynchronization")).toString(), stored);
}

TEST_F(SynchronizationRecordTest, CleanEndStartsAfreshAndStoresTheStartUpRecord)
{
    settings.write(QStringLiteral("ApplicationCorrectlyClosed"), true);
    settings.write(QStringLiteral("LastSynchronization"), QStringLiteral("{\"Timestamp\":4321000,\"Origin\":3}"));
    // Read before the application starts, so the start-up record cannot be earlier.
    const qint64 before = DateTime::qDateTimeToTicks(QDateTime::currentDateTime());
    Application& app = init();
    EXPECT_EQ(app.synchronizationOrigin(), Qiv3Enum::NO_SYNCH_ORIGIN);
    const QJsonObject stored = storedRecord(settings);
    EXPECT_EQ(stored.value(QStringLiteral("Origin")).toInt(), 0);
    EXPECT_GE(qint64(stored.value(QStringLiteral("Timestamp")).toDouble()), before);
}

// --- Synchro output ---

// 10:00:00 on 1 June 2024, local time.
const qint64 Today = DateTime::dateToTicks(1, 6, 2024);
// Must stay below Today: constants of one file are initialised in the order they are written.
const qint64 TenOClock = Today + 10LL * DateTime::QH1;

class SynchroOutputTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        // Fixed before init(), so the application already starts at 10:00:00.
        UI::Clock::setFixedTicks(TenOClock);
        app = &init();
    }

    void TearDown() override
    {
        // The clock is released last, so the application still sees the test's time while the
        // fixture tears down.
        ApplicationFixture::TearDown();
        UI::Clock::reset();
    }

    // Moves the clock and lets the synchro output's timer look at it.
    void advance(qint64 ms)
    {
        // The jump is immediate; the wait is real time in which the event loop can run the timer.
        UI::Clock::advance(ms);
        QTest::qWait(300);
    }

    static QString timeOfDay(qint64 ticks)
    {
        return DateTime::displayTime(ticks, 0x4025);
    }

    Application* app = nullptr;
};

TEST_F(SynchroOutputTest, ATimeOfDayIsPlannedForItsNextOccurrence)
{
    QSignalSpy sent(app, &Application::synchSent);
    // One second past at 10:00:00, so the plan is for the next day and moving on by 1.5 s sends
    // nothing.
    app->setSynchroAtTime(QStringLiteral("09:59:59"));
    EXPECT_EQ(app->synchroAtTime(), timeOfDay(TenOClock - DateTime::QSEC1));
    advance(1500);
    EXPECT_EQ(sent.count(), 0);

    // Replaces the first plan. The clock stands at 10:00:01.5, and one more second takes it to
    // 10:00:02.5, past the new time.
    app->setSynchroAtTime(QStringLiteral("10:00:02"));
    EXPECT_EQ(app->synchroAtTime(), timeOfDay(TenOClock + 2 * DateTime::QSEC1));
    advance(1000);
    EXPECT_EQ(sent.count(), 1);
}

TEST_F(SynchroOutputTest, APulseIsAnnouncedOnceAndEndsThePlanWithoutRepetition)
{
    QSignalSpy sent(app, &Application::synchSent);
    QSignalSpy reload(app, &Application::reloadMenuModel);
    app->setSynchroAtTime(QStringLiteral("10:00:01"));
    app->setRepetitionSynchroAtTime(QStringLiteral("00:00:00"));
    // The clock goes to 10:00:01.1, then 10:00:01.3, then 10:00:01.6. The pulse is announced at
    // the second step, and the plan ends only at the third, without a second announcement.
    advance(1100);
    EXPECT_EQ(sent.count(), 0);
    advance(200);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_FALSE(app->synchroAtTime().isEmpty());
    advance(300);
    EXPECT_EQ(sent.count(), 1);
    ASSERT_EQ(reload.count(), 1);
    EXPECT_EQ(reload.at(0).at(0).toString(), QStringLiteral("SynchroOutput"));
    EXPECT_TRUE(app->synchroAtTime().isEmpty());
}

TEST_F(SynchroOutputTest, ARepetitionReArmsThePlanOnePeriodLater)
{
    QSignalSpy sent(app, &Application::synchSent);
    QSignalSpy reload(app, &Application::reloadMenuModel);
    app->setSynchroAtTime(QStringLiteral("10:00:01"));
    app->setRepetitionSynchroAtTime(QStringLiteral("00:01:00"));
    EXPECT_EQ(app->repetitionSynchroAtTime(), timeOfDay(DateTime::QMIN1));
    for (int minute = 0; minute < 3; ++minute) {
        // The first step reaches 10:00:01.6, late enough for both the pulse and the re-arming;
        // each later step is one whole period. The plan then reads 10:01:01, 10:02:01 and
        // 10:03:01.
        advance(minute == 0 ? 1600 : 60000);
        EXPECT_EQ(sent.count(), minute + 1) << minute;
        EXPECT_EQ(reload.count(), minute + 1) << minute;
        EXPECT_EQ(app->synchroAtTime(), timeOfDay(TenOClock + DateTime::QSEC1 + (minute + 1) * DateTime::QMIN1));
    }
}

// A text that does not parse cancels the plan instead of keeping the old one.
TEST_F(SynchroOutputTest, AnUnreadableTimeOrAnEmptyTextCancelsThePlan)
{
    QSignalSpy sent(app, &Application::synchSent);
    // Each pass first sets a valid plan, so an empty result shows that the text cancelled it.
    for (const char* text : {"not a time", ""}) {
        app->setSynchroAtTime(QStringLiteral("10:00:01"));
        app->setSynchroAtTime(QLatin1String(text));
        EXPECT_TRUE(app->synchroAtTime().isEmpty()) << text;
    }
    // Goes to 10:00:02, past the cancelled time, where a surviving plan would have sent its pulse.
    advance(2000);
    EXPECT_EQ(sent.count(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
