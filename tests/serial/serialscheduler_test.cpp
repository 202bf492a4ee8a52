// The answers of the scheduled output to the requests a client on
// 127.0.0.1 sends: status records, requested records with their marks,
// group answers and breaks.
#include "serialpathfinderfixture.h"

#include "../racedata/groupsfixture.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/entities/startinglist.h"
#include "events/timingprogram.h"
#include "race/openraceturn.h"
#include "racedata/startinglistslistmodelex.h"
#include "serial/serialscheduler.h"

#include <QDate>
#include <QRegularExpression>
#include <QThread>

#include <cstring>

#include <atomic>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

using UI::SerialScheduler;

QByteArray status(char channel, char continuation, const char* number, const char* code, const QByteArray& payload)
{
    return QByteArray(1, 0x18) + "R " + channel + continuation + number + code + payload + "\r\n";
}

class SerialSchedulerTest : public SerialPathFinderTest
{
protected:
    void SetUp() override
    {
        SerialPathFinderTest::SetUp();
        scheduler.setSerial(&serial);
        scheduler.setRequests(&worker.requestQueue());
    }
    void TearDown() override
    {
        emit scheduler.quit();
        schedulerThread.reset();
        SerialPathFinderTest::TearDown();
    }
    void startScheduler()
    {
        schedulerThread = std::make_unique<TestThread>([this] { scheduler.process(); });
    }
    // The requested records among the bytes, as "kind bib continuation",
    // with the record's time or value after it when asked for.
    static QStringList requestedRecords(const QByteArray& got, bool withPayload = false)
    {
        QStringList records;
        for (const QByteArray& line : got.split('\n')) {
            if (line.size() < 30 || line.at(0) != 0x12)
                continue;
            const ReadRecord read = readRecord(line + '\n', false);
            QString record = QStringLiteral("%1 %2 %3").arg(QLatin1Char(read.kind)).arg(read.bib)
                                 .arg(QLatin1Char(line.at(5)));
            if (withPayload)
                record += QLatin1Char(' ') + QString::fromLatin1(read.payload.trimmed());
            records.append(record);
        }
        return records;
    }
    // The requested records the client got until the one that ends the
    // answer.
    QStringList recordsUntilEnd(bool withPayload = false)
    {
        QByteArray got;
        QStringList records;
        serveUntil(
            [&] {
                got += client->readAll();
                records = requestedRecords(got, withPayload);
                return !records.isEmpty() && (records.last().at(records.last().indexOf(' ', 2) + 1) == 'E'
                                              || records.last().at(records.last().indexOf(' ', 2) + 1) == 'Z');
            },
            WaitMs);
        return records;
    }
    // The bytes the client got until the first requested record came.
    QByteArray untilFirstRecord()
    {
        QByteArray got;
        serveUntil(
            [&] {
                got += client->readAll();
                return got.contains(char(0x12));
            },
            WaitMs);
        return got;
    }
    std::string marks() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber||':'||((Flag >> 58) & 63), ' ') FROM "
                                              "(SELECT * FROM Events ORDER BY RowIndex)"));
    }

    SerialScheduler scheduler;
    std::unique_ptr<TestThread> schedulerThread;
};

TEST_F(SerialSchedulerTest, StatusCodesAreAnsweredWithTheirRecords)
{
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
    race->setTimeRounding(5);
    race->setIsCronoCut(true);
    race->setIsIaafRule(false);
    race->setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    race->setIsNormallyClosed(1, true);
    race->setHoldoffTimes(1, 1500);
    startScheduler();
    const struct
    {
        const char* name;
        QByteArray request;
        QByteArray answer;
    } rows[] = {
        {"precision", "\x16R A0071000A", status('A', 'E', "007", "1000", "2510000000")},
        {"run_times_shown", "\x16R A0080000A", status('A', 'E', "008", "0000", "1000000000")},
        {"version", "\x16R B0099001A", status('B', 'E', "009", "9001", "0010190000")},
        {"main_lines", "\x16R B0102000A", status('B', 'E', "010", "2000", "1111000000")},
        {"counters_fail", "\x16R B0112100A", QByteArray(1, 0x17) + "R B0110\r\n"},
        {"masks_fail", "\x16R B0122200A", QByteArray(1, 0x17) + "R B0129\r\n"},
        {"normally_closed", "\x16R B0136000A", status('B', 'E', "013", "6000", "0100000000")},
        {"hold_off", "\x16R B0145001A", status('B', 'E', "014", "5001", "0010150000")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        send(row.request);
        EXPECT_EQ(replyUntil(row.answer), row.answer);
    }
    // Ten rows of flags, the last one ends the answer; a code 2 of another
    // kind is not answered, and neither is the next request held up.
    send("\x16R C0153000A\x16R C0162300A\x16R C0179001A");
    const QByteArray answer = replyUntil(status('C', 'E', "017", "9001", "0010190000"));
    EXPECT_TRUE(answer.startsWith(status('C', '0', "015", "3000", "0000000000")));
    EXPECT_TRUE(answer.contains(status('C', 'E', "015", "3000", "9000000000")));
    EXPECT_FALSE(answer.contains("2300"));
}

// The count of stored events, and the device's clock as time of day and
// date, both records the last.
TEST_F(SerialSchedulerTest, TheEventCountAndTheClockAreAnswered)
{
    for (int bib = 1; bib <= 12; ++bib)
        add(bib, 1, 0, Start, StopTicks + bib * TicksPerSecond);
    startScheduler();
    send("\x16R A0319000A");
    const QByteArray count = status('A', 'E', "031", "9000", "0000000012");
    EXPECT_EQ(replyUntil(count), count);
    const QDate before = QDate::currentDate();
    send("\x16R A0329002A");
    QByteArray got;
    serveUntil(
        [&] {
            got += client->readAll();
            return got.count('\n') >= 2;
        },
        WaitMs);
    const QDate after = QDate::currentDate();
    const QList<QByteArray> lines = got.split('\n');
    ASSERT_GE(lines.size(), 2);
    const QRegularExpression clock(QStringLiteral("^\x18R AE0329002" "0([01][0-9]|2[0-3])[0-5][0-9][0-5][0-9]000\r$"));
    EXPECT_TRUE(clock.match(QString::fromLatin1(lines.at(0))).hasMatch()) << lines.at(0).toStdString();
    const QByteArray date = lines.at(1);
    EXPECT_TRUE(date == status('A', 'E', "032", "9002", "1" + before.toString("ddMMyyyy").toLatin1() + "0").chopped(1)
                || date == status('A', 'E', "032", "9002", "1" + after.toString("ddMMyyyy").toLatin1() + "0").chopped(1))
        << date.toStdString();
}

// The identification names the program with one character.
TEST_F(SerialSchedulerTest, TheIdentificationNamesTheProgram)
{
    const struct
    {
        const char* name;
        int type;
        int pcOnlineConfiguration;
        char digit;
    } rows[] = {
        {"single_start", UI::RunningRace::SingleStartProgram, 0, '0'},
        {"swimming", UI::RunningRace::SwimmingProgram, 0, '5'},
        {"pc_online", UI::RunningRace::PcOnlineProgram, 0, '7'},
        {"vintage_cars_pc_online", UI::RunningRace::PcOnlineProgram, POEnum::AUTOSTORICHE, '8'},
        {"training_light", UI::RunningRace::TrainingLightProgram, 0, 'A'},
        {"vintage_cars_training", UI::RunningRace::VintageCarsTrainingProgram, 0, 'B'},
    };
    startScheduler();
    uint number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        race->setProgramType(row.type);
        race->setPcOnlineConfiguration(row.pcOnlineConfiguration);
        const QByteArray numberText = QByteArray::number(++number).rightJustified(3, '0');
        send("\x16R A" + numberText + "9999A");
        const QByteArray answer = status('A', 'E', numberText.constData(), "9999",
                                         QByteArray("P ") + row.digit + "0" + "0" + "0000" + "0");
        EXPECT_EQ(replyUntil(answer), answer);
    }
}

TEST_F(SerialSchedulerTest, DataRequestsStreamTheEventsOfTheirSelection)
{
    add(7, 1, 0, Start, StopTicks - 10 * TicksPerSecond);
    add(7, 1, Qiv3Enum::QSTOP, Stop, StopTicks);
    startScheduler();
    send("\x11R A00100007*000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"0 7 R", "0 7 E"}));
    send("\x11R A002000071255001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"1 7 E"}));
    send("\x11R A003000081255001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"1 0 Z"}));
}

// The letters that answer a value of the event or of its result: the
// weather values its finish carries, the furthest lap of the bib, the
// laps' own times; each with its kind and its value, the last one ending
// the answer. A letter with nothing to answer sends nothing.
TEST_F(SerialSchedulerTest, DataLettersAnswerTheirValues)
{
    add(7, 1, 0, Start, StopTicks - 30 * TicksPerSecond);
    // Laps of 10 and 7 seconds: the furthest lap is the second one.
    add(7, 1, 1, Lap, StopTicks - 20 * TicksPerSecond);
    add(7, 1, 2, Lap, StopTicks - 13 * TicksPerSecond);
    EventPtr stop = rawEvent(Stop, Qiv3Enum::QSTOP, StopTicks);
    stop->setBibNumber(7);
    stop->setRun(1);
    stop->setExtra(QStringLiteral("{\"Temperature\":12.5,\"Humidity\":81,\"WindDirection\":270}"));
    store(stop);
    startScheduler();
    const struct
    {
        const char* name;
        const char* letter;
        QStringList records;
    } rows[] = {
        {"temperature", "6", {"6 7 E 012.500Deg+0000000"}},
        {"humidity", "8", {"8 7 E 081.000%RU+0000000"}},
        // No snow probe and no wind speed on this finish.
        {"snow_temperature", "7", {}},
        {"wind_speed", "W", {}},
        {"wind_direction_without_speed", "w", {}},
        // Each lap answers the lap time of the bib's furthest lap.
        {"furthest_lap", "L", {"3 7 R 0000070000+0000000", "3 7 E 0000070000+0000000"}},
        {"laps", "t", {"3 7 R 0000100000+0000000", "3 7 E 0000070000+0000000"}},
        {"run_time", "1", {"1 7 E 0000300000+0000000"}},
        // Only a show-jumping race has its values.
        {"show_jumping_value", "G", {}},
        // Only a group start has its groups' bibs; the request is dropped.
        {"group_start", "e", {}},
    };
    uint number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray numberText = QByteArray::number(++number).rightJustified(3, '0');
        send("\x11R A" + numberText + "00007" + row.letter + "255001000A");
        // A status request behind it marks the end of the answer.
        const QByteArray marker = status('A', 'E', numberText.constData(), "9001", "0010190000");
        send("\x16R A" + numberText + "9001A");
        EXPECT_EQ(requestedRecords(replyUntil(marker), true).join(',').toStdString(), row.records.join(',').toStdString());
    }
}

// A group start's start answers every bib of its group's ranges with the
// start's time of day.
TEST_F(SerialSchedulerTest, TheGroupStartLetterAnswersEveryBibOfTheGroup)
{
    race->setProgramType(UI::RunningRace::GroupStartProgram);
    storeGroupRanges(*race, {{1, 0, 1, 3}, {1, 0, 10, 11}, {1, 1, 20, 21}});
    add(1, 1, 0, Start, StopTicks - 30 * TicksPerSecond);
    add(2, 1, 0, Start, StopTicks - 20 * TicksPerSecond);
    startScheduler();
    send("\x11R A00100000e000001000A");
    EXPECT_EQ(recordsUntilEnd(),
              QStringList({"0 1 R", "0 2 R", "0 3 R", "0 10 R", "0 11 R", "0 20 R", "0 21 E"}));
}

// In a pursuit race's later run "1" counts from the athlete's own start,
// "g" from the start of the athlete's reference (marked not started).
TEST_F(SerialSchedulerTest, PursuitRunTimesCountFromTheirOwnStarts)
{
    useProgram(UI::RunningRace::SingleStartProgram);
    ASSERT_TRUE(race->program()->setProperty("isGundersen", true));
    ASSERT_TRUE(race->program()->setProperty("isReferenceTimeGundersen", true));
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newEventKey()));
    entry->setBibNumber(12);
    entry->setRun(2);
    entry->setReference(11);
    entry->setidRace(raceEntity);
    ASSERT_TRUE(race->startingListModel()->add(entry));
    storeGroupRanges(*race, {{2, 4, 11, 11}});
    add(11, 2, 0, Start | NP_FLAG, StopTicks - 40 * TicksPerSecond);
    add(12, 2, 0, Start, StopTicks - 30 * TicksPerSecond);
    add(12, 2, Qiv3Enum::QSTOP, Stop, StopTicks);
    startScheduler();
    send("\x11R A00100012" "1255002000A");
    EXPECT_EQ(recordsUntilEnd(true), QStringList({"1 12 E 0000300000+0000000"}));
    send("\x11R A00200012" "g255002000A");
    EXPECT_EQ(recordsUntilEnd(true), QStringList({"g 12 E 0000400000+0000000"}));
}

// A group of many bibs answers one paced record after another: a break
// behind the request ends it, and the next request is answered at once.
TEST_F(SerialSchedulerTest, ABreakEndsTheGroupStartsAnswer)
{
    race->setProgramType(UI::RunningRace::GroupStartProgram);
    storeGroupRanges(*race, {{1, 0, 1, Qiv3Enum::QMAX_ATHLETE_NUMBER}});
    add(1, 1, 0, Start, StopTicks - 30 * TicksPerSecond);
    startScheduler();
    send("\x11R A00100000e000001000A");
    QByteArray got = untilFirstRecord();
    ASSERT_TRUE(got.contains(char(0x12)));
    send("\x15R AC0000000001\x16R A0029001A");
    const QByteArray version = status('A', 'E', "002", "9001", "0010190000");
    got += replyUntil(version);
    EXPECT_TRUE(got.endsWith(version));
    const QStringList records = requestedRecords(got);
    ASSERT_FALSE(records.isEmpty());
    EXPECT_LT(records.size(), int(Qiv3Enum::QMAX_ATHLETE_NUMBER));
    EXPECT_TRUE(records.last().endsWith('R')) << records.last().toStdString();
}

// A swimming lane without an athlete is not answered as a start that did
// not happen; an athlete's is.
TEST_F(SerialSchedulerTest, SwimmingStandInLanesAreNotAnswered)
{
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    add(5, 1, 0, Start | NP_FLAG, StopTicks - 20 * TicksPerSecond);
    add(SWEnum::QMAX_ATHLETE_NUMBER + 3, 1, 0, Start | NP_FLAG, StopTicks - 20 * TicksPerSecond);
    startScheduler();
    send("\x11R A00100000P000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"P 5 E"}));
}

// In PC-online the tube's automatic events are no answer.
TEST_F(SerialSchedulerTest, PcOnlineLeavesTheAutomaticTubeEventsOut)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    add(3, 1, 0, Start | PC_ONLINE_AUTO_TUBE_FLAG, StopTicks - 20 * TicksPerSecond);
    add(4, 1, 0, Start, StopTicks - 10 * TicksPerSecond);
    startScheduler();
    send("\x11R A00100000*000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"0 4 E"}));
}

// The runs left out of the total, each but the last one followed by more;
// with none a single record of run 0.
TEST_F(SerialSchedulerTest, TheRunsLeftOutOfTheTotalAreListed)
{
    for (int run = 1; run <= 999; ++run)
        race->setRunsForTotal(run, true);
    startScheduler();
    send("\x16R A0014000A");
    const QByteArray none = status('A', 'E', "001", "4000", "0000000000");
    EXPECT_EQ(replyUntil(none), none);
    race->setRunsForTotal(2, false);
    race->setRunsForTotal(5, false);
    send("\x16R A0024000A");
    const QByteArray two = status('A', 'E', "002", "4000", "0050000000");
    EXPECT_EQ(replyUntil(two), status('A', '0', "002", "4000", "0020000000") + two);
}

// The running-time outputs and the tick outputs: none running, no target.
TEST_F(SerialSchedulerTest, TheRunningOutputsAreReported)
{
    startScheduler();
    send("\x16R A0017000A");
    const QByteArray idle = status('A', 'E', "001", "7000", "0000000000");
    EXPECT_EQ(replyUntil(idle), idle);
    serial.setSerialTickType(SerialEnum::SER_PCA, SerialEnum::SER_TICK_SEC);
    send("\x16R A0027000A");
    const QByteArray ticking = status('A', 'E', "002", "7000", "001000I000");
    EXPECT_EQ(replyUntil(ticking), ticking);
}

// In a show-jumping race the settings of the current run come item by
// item, "0" to "9" followed by more, then the run as item "A" ending them.
TEST_F(SerialSchedulerTest, TheShowJumpingSettingsAreAnsweredItemByItem)
{
    useProgram(UI::RunningRace::ShowJumpingProgram);
    race->setCurrentRun(1);
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    // Values apart from one another, and from the settings a race starts
    // with, so that an item answering another's value shows.
    QObject* settings = race->program();
    ASSERT_TRUE(settings->setProperty("tableFISE", QStringLiteral("C")));
    ASSERT_TRUE(settings->setProperty("tableFISE2", QStringLiteral("B")));
    ASSERT_TRUE(settings->setProperty("maxTime", 45));
    ASSERT_TRUE(settings->setProperty("timeLimit", 90));
    ASSERT_TRUE(settings->setProperty("maxTime2", 50));
    ASSERT_TRUE(settings->setProperty("timeLimit2", 100));
    ASSERT_TRUE(settings->setProperty("isSubtractPenaltyIfMaxTime", true));
    ASSERT_TRUE(settings->setProperty("isEqualPenaltyEqualRank", false));
    startScheduler();
    send("\x16R A0018000A");
    const QByteArray last = status('A', 'E', "001", "8000", "A000001000");
    // One phase, tables C and B, the times in seconds, the flags, and the
    // points' precision (hundredths).
    const QByteArray items[] = {"        0", "        C", "        B", "000045000", "000090000",
                                "000050000", "000100000", "        1", "        0", "        1"};
    QByteArray expected;
    for (int item = 0; item < 10; ++item)
        expected += status('A', '0', "001", "8000", char('0' + item) + items[item]);
    EXPECT_EQ(replyUntil(last).toStdString(), (expected + last).toStdString());
}

// The show-jumping settings are only a show-jumping race's: another race
// answers nothing, and neither is the next request held up.
TEST_F(SerialSchedulerTest, TheShowJumpingSettingsAreNotAnsweredInAnotherProgram)
{
    startScheduler();
    send("\x16R A0018000A\x16R A0029001A");
    const QByteArray version = status('A', 'E', "002", "9001", "0010190000");
    EXPECT_EQ(replyUntil(version), version);
}

// Counted requests mark what they sent; a confirmation confirms it, and
// the next counted request answers the rest.
TEST_F(SerialSchedulerTest, CountedLettersMarkTheirEventsAndConfirmationsConfirmThem)
{
    for (int bib = 1; bib <= 5; ++bib)
        add(bib, 1, 0, Start, StopTicks + bib * TicksPerSecond);
    startScheduler();
    send("\x11R A00100003b000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"0 1 R", "0 2 R", "0 3 E"}));
    EXPECT_EQ(marks(), "1:8 2:8 3:8 4:0 5:0");
    send("\x11R A00200000q000001000A\x11R A00300000b000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"0 4 R", "0 5 E"}));
    EXPECT_EQ(marks(), "1:9 2:9 3:9 4:8 5:8");
}

// The counted letters answer annulled, not started, not arrived and
// disqualified events too, each with its kind, and mark and confirm them.
TEST_F(SerialSchedulerTest, CountedLettersAnswerEveryStateWithItsKind)
{
    const struct
    {
        const char* name;
        qint64 flag;
        char kind;
    } rows[] = {
        {"annulled", ANN_FLAG, 'a'},
        {"not_started", NP_FLAG, 'P'},
        {"not_arrived", NA_FLAG, 'A'},
        {"disqualified", SQ_FLAG, 'Q'},
    };
    QStringList expected;
    int bib = 0;
    for (const auto& row : rows) {
        ++bib;
        add(bib, 1, 0, Start | row.flag, StopTicks + bib * TicksPerSecond);
        expected.append(QStringLiteral("%1 %2 R").arg(QLatin1Char(row.kind)).arg(bib));
    }
    expected.last().replace(QLatin1Char('R'), QLatin1Char('E'));
    startScheduler();
    send("\x11R A00100000b000001000A");
    EXPECT_EQ(recordsUntilEnd(), expected);
    EXPECT_EQ(marks(), "1:8 2:8 3:8 4:8");
    send("\x11R A00200000q000001000A\x11R A00300000b000001000A");
    EXPECT_EQ(recordsUntilEnd(), QStringList({"b 0 Z"}));
    EXPECT_EQ(marks(), "1:9 2:9 3:9 4:9");
}

// A mark is added to the row as it is when the record goes out: a change
// made to it while the answer streams is kept.
TEST_F(SerialSchedulerTest, MarksKeepChangesMadeWhileTheAnswerStreams)
{
    constexpr int Events = 60;
    for (int bib = 1; bib <= Events; ++bib)
        add(bib, 1, 0, Start, StopTicks + bib * TicksPerSecond);
    startScheduler();
    send("\x11R A00100000b000001000A");
    QByteArray got = untilFirstRecord();
    ASSERT_TRUE(got.contains(char(0x12)));
    // The last row is annulled while the first ones are being sent.
    const EventPtr last = race->eventsModel()->getEventByRowIndex(Events - 1);
    ASSERT_TRUE(last);
    EventPtr annulled = Entities::copyOf(*last);
    annulled->setFlag(annulled->Flag() | ANN_FLAG);
    race->eventsModel()->update(annulled);
    const QStringList records = recordsUntilEnd();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last(), QStringLiteral("a %1 E").arg(Events));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT (Flag & %1) || ':' || ((Flag >> 58) & 63) FROM Events "
                                             "WHERE BibNumber = %2")
                                  .arg(ANN_FLAG)
                                  .arg(Events)),
              QStringLiteral("%1:8").arg(ANN_FLAG).toStdString());
}

// A long answer ends when the worker is asked to quit or the race is
// withdrawn for its close: neither waits for the rest of the stream.
class SerialSchedulerLongAnswerTest : public SerialSchedulerTest
{
protected:
    static constexpr int Events = 800;

    void SetUp() override
    {
        SerialSchedulerTest::SetUp();
        for (int bib = 1; bib <= Events; ++bib)
            add(bib, 1, 0, Start, StopTicks + bib * TicksPerSecond);
        startScheduler();
        send("\x11R A00100000*000001000A");
        got = untilFirstRecord();
        ASSERT_TRUE(got.contains(char(0x12)));
    }
    // Whether the record that ends the answer came.
    bool answerCompleted()
    {
        serveUntil([] { return false; }, 100);
        got += client->readAll();
        for (const QByteArray& line : got.split('\n')) {
            if (line.size() > 5 && line.at(0) == 0x12 && line.at(5) == 'E')
                return true;
        }
        return false;
    }

    QByteArray got;
};

TEST_F(SerialSchedulerLongAnswerTest, AQuitEndsIt)
{
    emit scheduler.quit();
    schedulerThread.reset();
    EXPECT_FALSE(answerCompleted());
}

TEST_F(SerialSchedulerLongAnswerTest, TheRacesWithdrawalEndsIt)
{
    UI::OpenRaceTurn::withdraw(race);
    EXPECT_TRUE(serveUntil([] { return !UI::OpenRaceTurn::hasTurnsUnderWay(); }, WaitMs));
    EXPECT_FALSE(answerCompleted());
}

TEST_F(SerialSchedulerTest, GroupRequestsListTheRangesOfTheCurrentRun)
{
    storeGroupRanges(*race, {{1, 0, 1, 20}, {1, 0, 31, 40}, {1, 1, 21, 30}});
    startScheduler();
    send("\x1AR A000S");
    const QByteArray answer = QByteArray(1, 0x1B) + "R A00000003" + "0010010000100020" + "0010020003100040"
                              + "0020010002100030" + "\r\n";
    EXPECT_EQ(replyUntil(answer), answer);
}

// A break cancels the queued request with its number, whichever comes
// first, and is spent by it.
TEST_F(SerialSchedulerTest, BreaksCancelTheRequestOfTheirNumber)
{
    const auto statusRequest = [](uint number) {
        const SerialRequestPtr request = SerialRequestPtr::create();
        request->statusRequest.pending = 1;
        request->statusRequest.number = number;
        request->statusRequest.channelChar = 'A';
        std::memcpy(request->statusRequest.code, "9001", 5);
        request->statusRequest.destination = {0, SerialEnum::SER_ALL};
        return request;
    };
    const auto breakRequest = [](uint number) {
        const SerialRequestPtr request = SerialRequestPtr::create();
        request->breakRequest.pending = 1;
        request->breakRequest.marker = 'C';
        request->breakRequest.number = number;
        return request;
    };
    const SerialRequestPtr firstStatus = statusRequest(5);
    const SerialRequestPtr laterBreak = breakRequest(5);
    const SerialRequestPtr firstBreak = breakRequest(6);
    const SerialRequestPtr laterStatus = statusRequest(6);
    for (const SerialRequestPtr& request : {firstStatus, laterBreak, firstBreak, laterStatus})
        worker.requestQueue().push(request);
    while (scheduler.serveNext()) {
    }
    EXPECT_EQ(firstStatus->statusRequest.broken, 1);
    EXPECT_EQ(laterBreak->breakRequest.consumed, 1);
    EXPECT_EQ(firstBreak->breakRequest.consumed, 1);
    EXPECT_EQ(laterStatus->statusRequest.broken, 1);
    serveUntil([] { return false; }, 200);
    EXPECT_TRUE(client->readAll().isEmpty());
}

// The ranking printout reads the models and the engine of the user
// interface: it runs on that thread, not the worker's.
TEST_F(SerialSchedulerTest, TheRankingIsPrintedOnTheUserInterfacesThread)
{
    std::atomic<QThread*> printedOn{nullptr};
    scheduler.setRankingPrinter([&printedOn] { printedOn.store(QThread::currentThread()); });
    startScheduler();
    send("\x16R A0209111A");
    EXPECT_TRUE(serveUntil([&printedOn] { return printedOn.load() != nullptr; }, WaitMs));
    EXPECT_EQ(printedOn.load(), QThread::currentThread());
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
