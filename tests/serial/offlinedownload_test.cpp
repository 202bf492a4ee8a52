// The offline download on fixture races, read by a client on 127.0.0.1:
// what each offline switch sends, the ALGE family's steps, the second
// phase of a show-jumping run, a group start per bib, and escape.
#include "eventoutputfixture.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

using namespace EventFlags;


// Each test stores events in the fixture's race, turns switches on and calls download(), which
// starts the offline task, waits for it and reads what reached the client. Two signal spies record
// what the user would be shown: the titles of the steps and the closing of the wait form.
// Switches, run, group and spy counts stay as they are between downloads of one test, so a test
// that downloads more than once sets or clears them in between.
class OfflineDownloadTest : public EventOutputTest
{
protected:
    void SetUp() override
    {
        EventOutputTest::SetUp();
        connectClient();
        titles = std::make_unique<QSignalSpy>(&serial, &UI::Serial::showTitleFormMessage);
        closed = std::make_unique<QSignalSpy>(&serial, &UI::Serial::closeWaitPlease);
        // With all switches off at the start, a test gets only the records of the switches it
        // turns on itself.
        setSwitches({});
    }

    void TearDown() override
    {
        // Waiting comes first, so that no running task can emit into a spy that is being
        // destroyed.
        serial.waitForTasks();
        titles.reset();
        closed.reset();
        EventOutputTest::TearDown();
    }

    // The tests fill this by position, so the order of the fields matters: {true, false, false,
    // true, true} turns on time, total and runTime. A field inserted in the middle would shift the
    // later values without a compile error.
    struct Switches
    {
        bool time = false;
        bool skipped = false;
        bool npNaSq = false;
        bool total = false;
        bool runTime = false;
        bool lap = false;
        bool speed = false;
    };
    // Writes all seven switches on each call, so one left on by an earlier call goes off unless it
    // is named again.
    void setSwitches(const Switches& on)
    {
        serial.setIsTimeOffline(on.time);
        serial.setIsSkippedOffline(on.skipped);
        serial.setIsNpNaSqOffline(on.npNaSq);
        serial.setIsTotalTimeOffline(on.total);
        serial.setIsRunTimeOffline(on.runTime);
        serial.setIsLapTimeOffline(on.lap);
        serial.setIsSpeedOffline(on.speed);
    }

    // Runs the download to its end; the records as the client read them,
    // each checked equal to the one the lines sent.
    QList<QByteArray> download()
    {
        clearSent();
        serial.sendOfflineData();
        // The records are sent by a task, so reading before it ends could miss some of them.
        serial.waitForTasks();
        return readByClient();
    }

    // "kind bib/group/run" of each record.
    static std::string fields(const QList<QByteArray>& records)
    {
        // With no records the join gives an empty string, which the tests use as the expected
        // value for nothing sent.
        QStringList parts;
        for (const QByteArray& record : records) {
            const ReadRecord read = readRecord(record, false);
            // The kind is printed as a character, so event records show "0" and skipped ones "S".
            // Bib 5 in run 1 without a group reads "0 5/0/1".
            parts.append(QStringLiteral("%1 %2/%3/%4").arg(QLatin1Char(read.kind)).arg(read.bib).arg(read.group)
                             .arg(read.run));
        }
        return parts.join(QStringLiteral(", ")).toStdString();
    }

    // Bib 5 finishes with a lap, bib 6 did not arrive, bib 7 was skipped,
    // bib 8's finish was annulled; then bib 5's second run.
    void storeSingleStartRace()
    {
        // Measured against the finish at StopTicks, this start gives bib 5 a run time of 90 s, and
        // the lap 40 s before the finish falls at 50 s.
        add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 90 * TicksPerSecond);
        add(5, 1, 1, Lap, StopTicks - 40 * TicksPerSecond);
        add(5, 1, Qiv3Enum::QSTOP, Stop, StopTicks);
        add(6, 1, Qiv3Enum::QSTART, Start, StopTicks - 80 * TicksPerSecond);
        add(6, 1, Qiv3Enum::QSTOP, Stop | NA_FLAG, StopTicks + TicksPerSecond);
        add(7, 1, Qiv3Enum::QSTOP, Stop | SKIPPED_FLAG, StopTicks + 2 * TicksPerSecond);
        add(8, 1, Qiv3Enum::QSTART, Start, StopTicks - 70 * TicksPerSecond);
        add(8, 1, Qiv3Enum::QSTOP, Stop | ANN_FLAG, StopTicks + 3 * TicksPerSecond);
        // The second run lasts 60 s, from 100 s to 160 s after the first finish, so its events are
        // also the latest in time.
        add(5, 2, Qiv3Enum::QSTART, Start, StopTicks + 100 * TicksPerSecond);
        add(5, 2, Qiv3Enum::QSTOP, Stop, StopTicks + 160 * TicksPerSecond);
    }

    QStringList titlesShown() const
    {
        QStringList shown;
        for (const QList<QVariant>& arguments : *titles)
            shown.append(arguments.at(0).toString());
        return shown;
    }

    std::unique_ptr<QSignalSpy> titles;
    std::unique_ptr<QSignalSpy> closed;
};

// Of the ten stored events the time switch sends seven. The not-arrived finish of bib 6, the
// skipped one of bib 7 and the annulled one of bib 8 stay out; the first two go out under their
// own switches, the annulled one in no row.
TEST_F(OfflineDownloadTest, EachOfflineSwitchSendsItsRecords)
{
    storeSingleStartRace();
    const struct
    {
        const char* name;
        Switches on;
        // Unset takes in both runs, while 2 keeps the second alone: the time row falls from seven
        // records to two.
        boost::optional<uint> run;
        const char* expected;
    } rows[] = {
        {"time", {true}, boost::none, "0 5/0/1, 0 5/0/1, 0 5/0/1, 0 6/0/1, 0 8/0/1, 0 5/0/2, 0 5/0/2"},
        {"time_of_run_2", {true}, 2U, "0 5/0/2, 0 5/0/2"},
        {"skipped", {false, true}, boost::none, "S 7/0/1"},
        {"not_arrived", {false, false, true}, boost::none, "A 6/0/1"},
        // The lap's and the finish's totals; the second run's total waits
        // for the runs the race adds up.
        {"total", {false, false, false, true}, boost::none, "2 5/0/1, 2 5/0/1"},
        {"run_time", {false, false, false, false, true}, boost::none, "1 5/0/1, 1 5/0/1, 1 5/0/2"},
        {"run_time_of_run_2", {false, false, false, false, true}, 2U, "1 5/0/2"},
        {"lap", {false, false, false, false, false, true}, boost::none, "3 5/0/1, 3 5/0/1"},
        {"none", {}, boost::none, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setSwitches(row.on);
        // Set on every pass, because the run chosen by one row would otherwise still filter the
        // next.
        serial.setRunOffline(row.run);
        EXPECT_EQ(fields(download()), row.expected);
        EXPECT_FALSE(serial.downloadInProgress());
        // The wait form closes once per download, also in the row that sends nothing.
        EXPECT_EQ(closed->count(), 1);
        closed->clear();
    }
}

TEST_F(OfflineDownloadTest, RunTimeRecordCarriesTheNetTime)
{
    // The start lies 83 s and 22500 ticks before the finish, and those extra ticks come out as the
    // .45 of the payload. The finish names no time, so the result relies on the fixture's default
    // being StopTicks.
    add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 83 * TicksPerSecond - 22500, 1);
    add(5, 1, Qiv3Enum::QSTOP, Stop);
    setSwitches({false, false, false, false, true});
    const QList<QByteArray> records = download();
    ASSERT_EQ(records.size(), 1);
    // 1:23.45 at the race's precision.
    EXPECT_EQ(readRecord(records.first(), false).payload, QByteArray("0001234500+0000000"));
}

TEST_F(OfflineDownloadTest, TheAlgeFamilySendsOnlyTheTotalRunAndLapSteps)
{
    add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 83 * TicksPerSecond, 1);
    add(5, 1, 1, Lap, StopTicks - 40 * TicksPerSecond);
    add(5, 1, Qiv3Enum::QSTOP, Stop);
    add(6, 1, Qiv3Enum::QSTOP, Stop | NA_FLAG, StopTicks + TicksPerSecond);
    add(7, 1, Qiv3Enum::QSTOP, Stop | SKIPPED_FLAG, StopTicks + 2 * TicksPerSecond);
    // Only these four steps announce themselves with a title. The event, skipped and not-arrived
    // steps show none, so with all seven switches on the list still has four entries.
    const QStringList allSteps = {QStringLiteral("Download total times in progress"),
                                  QStringLiteral("Download run times in progress"),
                                  QStringLiteral("Download lap times in progress"),
                                  QStringLiteral("Download speed in progress")};
    const struct
    {
        SerialEnum::ProtocolType protocol;
        QStringList steps;
        bool eventRecords;
    } rows[] = {
        {SerialEnum::CORVANTIS_QIV2_PROTOCOL, allSteps, true},
        {SerialEnum::ALGE_PROTOCOL, allSteps.mid(0, 3), false},
        {SerialEnum::ALGE_TIMY_PROTOCOL, allSteps.mid(0, 3), false},
        {SerialEnum::ALGE_8001_PROTOCOL, allSteps.mid(0, 3), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.protocol));
        serial.setOutputProtocol(row.protocol);
        setSwitches({true, true, true, true, true, true, true});
        // The spy keeps adding up over the rows, so without this the titles of the previous
        // protocol would be compared as well.
        titles->clear();
        EXPECT_FALSE(download().isEmpty());
        EXPECT_EQ(titlesShown(), row.steps);
        // The event records, the skipped and the not-arrived ones: none in
        // the ALGE family.
        setSwitches({true, true, true});
        // With only the first three switches on, the Qiv2 protocol still sends records and the
        // three ALGE protocols send nothing at all.
        EXPECT_EQ(!download().isEmpty(), row.eventRecords);
    }
}

TEST_F(OfflineDownloadTest, ShowJumpingGoesOnWithTheSecondPhaseOfTheRun)
{
    useProgram(UI::RaceParameters::ShowJumpingProgram);
    // The second phase is stored under a run number of its own, 99 above its run: 101 for run 2.
    const uint phase2 = 2 + 99;
    add(3, 1, Qiv3Enum::QSTART, Start, StopTicks - 170 * TicksPerSecond, 1);
    add(3, 1, Qiv3Enum::QSTOP, Stop, StopTicks - 100 * TicksPerSecond);
    add(3, 2, Qiv3Enum::QSTART, Start, StopTicks - 70 * TicksPerSecond, 1);
    add(3, 2, Qiv3Enum::QSTOP, Stop, StopTicks - 20 * TicksPerSecond);
    add(3, phase2, Qiv3Enum::QSTART, Start, StopTicks - 10 * TicksPerSecond, 1);
    add(3, phase2, Qiv3Enum::QSTOP, Stop, StopTicks);
    setSwitches({true});
    serial.setRunOffline(2U);
    const std::string records = fields(download());
    // The 15 characters end just before the second record's run number; the runs are checked in
    // the loop below.
    EXPECT_EQ(records.substr(0, 15), "0 3/0/2, 0 3/0/") << records;
    // Run 2's records, then those of its second phase; run 1 stays out.
    uint lastRun = 0;
    bool sawPhase2 = false;
    for (const QByteArray& record : sent()) {
        const ReadRecord read = readRecord(record, false);
        EXPECT_TRUE(read.run == 2 || read.run == phase2) << read.run;
        // Runs may repeat but not fall, so 2, 2, 101, 101 passes and a record of run 2 after one
        // of 101 fails.
        EXPECT_GE(read.run, lastRun);
        lastRun = read.run;
        sawPhase2 = sawPhase2 || read.run == phase2;
    }
    // Without this the loop would also pass if only run 2 had been sent.
    EXPECT_TRUE(sawPhase2) << records;
    EXPECT_FALSE(serial.downloadInProgress());
}

TEST_F(OfflineDownloadTest, AGroupStartGoesOutOncePerBibOfItsGroup)
{
    race->setIsGroupMode(true);
    race->setIsSendStartGroupForAll(true);
    // The last two numbers of a range are its first and last bib, and the second is one below the
    // group in the records: 1 with bibs 30 to 31 is group 2, while 2 with 10 to 12 and 20 is group
    // 3.
    storeGroupRanges(*race, {{1, 1, 30, 31}, {1, 2, 10, 12}, {1, 2, 20, 20}});
    // A group start carries the group's number in the place of the bib, so this one starts group 2
    // and goes out for bibs 30 and 31.
    add(2, 1, Qiv3Enum::QSTART, Start, StopTicks - 90 * TicksPerSecond, 1);
    add(3, 1, Qiv3Enum::QSTART, Start, StopTicks - 80 * TicksPerSecond, 1);
    // This start has the SQ flag and adds no record in any row; group 3 is sent from the unflagged
    // start alone.
    add(3, 1, Qiv3Enum::QSTART, Start | SQ_FLAG, StopTicks - 70 * TicksPerSecond, 1);
    add(11, 1, Qiv3Enum::QSTOP, Stop, StopTicks);
    add(31, 1, Qiv3Enum::QSTOP, Stop, StopTicks + TicksPerSecond);
    // Bib 50 lies in no range, so its finish goes out with group 0 and drops out once group 3 is
    // chosen.
    add(50, 1, Qiv3Enum::QSTOP, Stop, StopTicks + 2 * TicksPerSecond);
    const struct
    {
        const char* name;
        boost::optional<uint> group;
        bool forAll;
        const char* expected;
    } rows[] = {
        {"every_group", boost::none, true,
         "0 30/2/1, 0 31/2/1, 0 10/3/1, 0 11/3/1, 0 12/3/1, 0 20/3/1, 0 11/3/1, 0 31/2/1, 0 50/0/1"},
        {"group_0_is_every_group", 0U, true,
         "0 30/2/1, 0 31/2/1, 0 10/3/1, 0 11/3/1, 0 12/3/1, 0 20/3/1, 0 11/3/1, 0 31/2/1, 0 50/0/1"},
        {"group_3", 3U, true, "0 10/3/1, 0 11/3/1, 0 12/3/1, 0 20/3/1, 0 11/3/1"},
        {"start_as_own_record", 3U, false, "0 3/3/1, 0 11/3/1"},
    };
    setSwitches({true});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Turned off, the start of group 3 is a single record with 3 as its bib instead of four
        // records for bibs 10, 11, 12 and 20.
        race->setIsSendStartGroupForAll(row.forAll);
        serial.setGroupOffline(row.group);
        EXPECT_EQ(fields(download()), row.expected);
    }
}

TEST_F(OfflineDownloadTest, EscapeEndsTheDownloadAtTheNextEvent)
{
    for (int index = 0; index < 20; ++index)
        add(index + 1, 1, Qiv3Enum::QSTOP, Stop, StopTicks + index * TicksPerSecond);
    setSwitches({true, false, false, true, true});
    // The user's escape, as the first record's progress shows.
    QObject::connect(
        &serial, &UI::Serial::showSubTitleFormMessage, &serial,
        [this](const QString& progress) {
            // This checks the escape too: a second event would report another number and fail
            // here.
            EXPECT_EQ(progress, QStringLiteral("N.RECORD =    0"));
            // The direct connection runs this inside the emit, so the flag is down before the
            // download looks at its next event. The record under way still goes out, hence one
            // record and not none.
            serial.setDownloadInProgress(false);
        },
        Qt::DirectConnection);
    EXPECT_EQ(fields(download()), "0 1/0/1");
    // The total and run time switches are on as well, but their steps are never reached and show
    // no title.
    EXPECT_TRUE(titlesShown().isEmpty());
    EXPECT_EQ(closed->count(), 1);
    EXPECT_FALSE(serial.downloadInProgress());
}

// The download is going on from the key that starts it: an escape before
// its task runs sends nothing, and a second key while it runs starts no
// second download.
TEST_F(OfflineDownloadTest, AnEscapeBeforeTheTaskRunsSendsNothingAndASecondKeyStartsNoSecondDownload)
{
    storeSingleStartRace();
    setSwitches({true});
    EXPECT_EQ(fields(download()), "0 5/0/1, 0 5/0/1, 0 5/0/1, 0 6/0/1, 0 8/0/1, 0 5/0/2, 0 5/0/2");
    closed->clear();

    const QMetaObject::Connection escape = QObject::connect(
        &serial, qOverload<QString>(&UI::Serial::openWaitPlease), &serial,
        [this] {
            // The flag must already be up when the wait form opens, or this escape would have
            // nothing to cancel.
            EXPECT_TRUE(serial.downloadInProgress());
            serial.setDownloadInProgress(false);
        },
        Qt::DirectConnection);
    EXPECT_EQ(fields(download()), "");
    EXPECT_EQ(closed->count(), 1);
    EXPECT_FALSE(serial.downloadInProgress());
    // Left connected, this would cancel the next download too.
    QObject::disconnect(escape);
    closed->clear();

    // The key again at the first record.
    std::atomic<bool> pressedAgain{false};
    const QMetaObject::Connection secondKey = QObject::connect(
        &serial, &UI::Serial::showSubTitleFormMessage, &serial,
        [this, &pressedAgain] {
            // The exchange lets only the first progress signal press the key, as the signal comes
            // again for later records. A second download would double the seven records and close
            // the form twice.
            if (!pressedAgain.exchange(true))
                serial.sendOfflineData();
        },
        Qt::DirectConnection);
    const QList<QByteArray> once = download();
    QObject::disconnect(secondKey);
    EXPECT_EQ(fields(once), "0 5/0/1, 0 5/0/1, 0 5/0/1, 0 6/0/1, 0 8/0/1, 0 5/0/2, 0 5/0/2");
    EXPECT_EQ(closed->count(), 1);
}

// A large bib range of a group start ends at the next bib too.
TEST_F(OfflineDownloadTest, EscapeEndsAGroupStartAtTheNextBib)
{
    race->setIsGroupMode(true);
    race->setIsSendStartGroupForAll(true);
    // One start event stands for 60000 records here, so an escape checked only between events
    // would come far too late.
    storeGroupRanges(*race, {{1, 1, 1, 60000}});
    add(2, 1, Qiv3Enum::QSTART, Start, StopTicks - 90 * TicksPerSecond, 1);
    setSwitches({true});
    QObject::connect(
        &serial, &UI::Serial::showSubTitleFormMessage, &serial,
        [this](const QString&) { serial.setDownloadInProgress(false); }, Qt::DirectConnection);
    EXPECT_EQ(fields(download()), "0 1/2/1");
    EXPECT_FALSE(serial.downloadInProgress());
}

// A download that ends early, for want of a race or by a race close, does
// not leave the next race with a download apparently going on.
TEST_F(OfflineDownloadTest, ADownloadEndedEarlyOrARaceChangeLeavesNoDownloadInProgress)
{
    serial.setRunningRace(nullptr);
    serial.sendOfflineData();
    serial.waitForTasks();
    // Without a race the wait form is still closed, once.
    EXPECT_EQ(closed->count(), 1);
    EXPECT_FALSE(serial.downloadInProgress());

    // Raised by hand to stand for a download still going on; setting the race must lower it again.
    serial.setDownloadInProgress(true);
    serial.setRunningRace(race.data());
    EXPECT_FALSE(serial.downloadInProgress());
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
