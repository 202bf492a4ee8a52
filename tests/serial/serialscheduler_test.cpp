// The answers of the scheduled output to the requests a client on
// 127.0.0.1 sends: status records, requested records with their marks,
// group answers and breaks.
#include "serialpathfinderfixture.h"
#include "paperrecorder.h"

#include "../racedata/groupsfixture.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/entities/startinglist.h"
#include "events/timingprogram.h"
#include "race/openraceturn.h"
#include "printer/requestedranking.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serialscheduler.h"

#include <QDate>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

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
    // The records a data request with the letter answers for the bib, its
    // value after each; a status request behind it marks the end of the
    // answer.
    QStringList answerOf(int bib, const char* letter, const char* channel = "255")
    {
        const QByteArray numberText = QByteArray::number(++requestNumber % 1000).rightJustified(3, '0');
        send("\x11R A" + numberText + QByteArray::number(bib).rightJustified(5, '0') + letter + channel + "001000A");
        const QByteArray marker = status('A', 'E', numberText.constData(), "9001", "0010190000");
        send("\x16R A" + numberText + "9001A");
        return requestedRecords(replyUntil(marker), true);
    }
    std::string marks() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber||':'||((Flag >> 58) & 63), ' ') FROM "
                                              "(SELECT * FROM Events ORDER BY RowIndex)"));
    }

    SerialScheduler scheduler;
    std::unique_ptr<TestThread> schedulerThread;
    uint requestNumber = 0;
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(answerOf(7, row.letter).join(',').toStdString(), row.records.join(',').toStdString());
    }
}

// With speed bases set the speed letters answer the speeds of the result:
// over the radio base its speed ("4") and its time ("5"), the lap's speed
// over its base ("9") and the average over the bases up to the passage
// ("T"); without bases only the radio time is left.
TEST_F(SerialSchedulerTest, SpeedLettersAnswerTheSpeedsOverTheirBases)
{
    race->setIsMultibase(true);
    add(7, 1, 0, Start, StopTicks - 30 * TicksPerSecond);
    add(7, 1, 1, Lap, StopTicks - 20 * TicksPerSecond);
    EventPtr stop = rawEvent(Stop, Qiv3Enum::QSTOP, StopTicks);
    stop->setBibNumber(7);
    stop->setRun(1);
    // Two seconds over the radio base.
    stop->setRadioSpeed(2 * TicksPerSecond);
    store(stop);
    startScheduler();
    const struct
    {
        const char* name;
        bool bases;
        const char* letter;
        const char* channel;
        QStringList records;
    } rows[] = {
        // 10 m in 2 s.
        {"radio_speed", true, "4", "255", {"4 7 E 018.000kmh+0000000"}},
        {"radio_time", true, "5", "255", {"5 7 E 0000020000+0000000"}},
        // The first lap: 100 m in 10 s.
        {"lap_speed", true, "9", "001", {"9 7 E 036.000kmh+0000000"}},
        // The whole course: 250 m in 30 s.
        {"average_speed", true, "T", "255", {"T 7 E 030.000kmh+0000000"}},
        {"no_radio_base", false, "4", "255", {}},
        {"radio_time_without_base", false, "5", "255", {"5 7 E 0000020000+0000000"}},
        {"no_lap_base", false, "9", "001", {}},
        {"no_course_length", false, "T", "255", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        race->resetAverageSpeedLength();
        race->resetRadioSpeedLength();
        if (row.bases) {
            race->setAverageSpeedLength(0, 25000);
            race->setAverageSpeedLength(1, 10000);
            race->setRadioSpeedLength(Qiv3Enum::QSTOP, 1000);
        }
        EXPECT_EQ(answerOf(7, row.letter, row.channel).join(',').toStdString(), row.records.join(',').toStdString());
    }
}

// "R" answers the athlete's rank in the live ranking as it stands when the
// request is served, within the ranking's group filter.
TEST_F(SerialSchedulerTest, TheRankIsTheLiveRankings)
{
    storeGroupRanges(*race, {{1, 0, 1, 3}, {1, 1, 4, 6}});
    race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true));
    UI::RankingsListModelEx& live = *race->realTimeRankingModel();
    const auto finish = [this](int bib, qint64 startSecond, qint64 seconds) {
        const qint64 start = StopTicks - 600 * TicksPerSecond + startSecond * TicksPerSecond;
        add(bib, 1, 0, Start, start);
        add(bib, 1, Qiv3Enum::QSTOP, Stop, start + seconds * TicksPerSecond);
    };
    const auto rankWithin = [&live](const QVariant& group) {
        live.resetFilter();
        live.setRankGroup(group);
        live.calcRanking(true);
    };
    finish(1, 0, 31);
    finish(4, 10, 30);
    rankWithin(QVariant());
    startScheduler();
    EXPECT_EQ(answerOf(1, "R").join(',').toStdString(), "R 1 E 00002");
    // A faster finish since, ranked: every rank moves.
    finish(2, 30, 29);
    rankWithin(QVariant());
    EXPECT_EQ(answerOf(0, "R").join(',').toStdString(), "R 1 R 00003,R 4 R 00002,R 2 E 00001");
    // Within its group bib 4 leads, and bib 1 is second behind bib 2.
    rankWithin(QVariant(2));
    EXPECT_EQ(answerOf(4, "R").join(',').toStdString(), "R 4 E 00001");
    rankWithin(QVariant(1));
    EXPECT_EQ(answerOf(1, "R").join(',').toStdString(), "R 1 E 00002");
}

// In a show-jumping race the show-jumping letters answer the values of the
// athlete's round: the time correction, the run time, the total with the
// correction, the faults, the time faults over the maximum time and the
// seconds they add; the phase letters answer nothing for a round without
// phases, and a phase event answers only them.
TEST_F(SerialSchedulerTest, ShowJumpingLettersAnswerTheRoundsValues)
{
    useProgram(UI::RunningRace::ShowJumpingProgram);
    race->setCurrentRun(1);
    ASSERT_TRUE(race->program()->setProperty("maxTime", 60));
    const auto round = [this](int bib, qint64 phaseFlag) {
        EventPtr start = rawEvent(Start | phaseFlag, Qiv3Enum::QSTART, StopTicks - 70 * TicksPerSecond);
        start->setBibNumber(bib);
        start->setRun(1);
        start->setPenalty(4);
        start->setTimeCorrection(2 * TicksPerSecond);
        store(start);
        add(bib, 1, Qiv3Enum::QSTOP, Stop | phaseFlag, StopTicks);
    };
    round(3, 0);
    round(5, SJ_TABLE_C_PHASE1_FLAG);
    startScheduler();
    const struct
    {
        const char* name;
        int bib;
        const char* letter;
        QStringList records;
    } rows[] = {
        {"time_correction", 3, "u", {"u 3 E 0000020000+0000000"}},
        {"run_time", 3, "G", {"G 3 E 0001100000+0000000"}},
        {"total", 3, "H", {"H 3 E 0001120000+0000000"}},
        // Four faults and twelve seconds over the maximum time.
        {"faults", 3, "J", {"J 3 E 0000160000+0000000"}},
        {"time_faults", 3, "I", {"I 3 E 0000120000+0000000"}},
        {"added_seconds", 3, "p", {"p 3 E 0000160000+0000000"}},
        {"phase_total_of_a_round", 3, "h", {}},
        {"phase_faults_of_a_round", 3, "j", {}},
        {"phase_time_faults_of_a_round", 3, "i", {}},
        {"phase_end_of_a_round", 3, "k", {}},
        {"total_of_a_phase", 5, "H", {}},
        // Table C adds the faults to the total: "h" leaves them out again.
        {"phase_total", 5, "h", {"h 5 E 0001120000+0000000"}},
        {"phase_faults", 5, "j", {"j 5 E 0000160000+0000000"}},
        {"phase_time_faults", 5, "i", {"i 5 E 0000120000+0000000"}},
        {"phase_end", 5, "k", {"k 5 E 0001280000+0000000"}},
        {"added_seconds_of_a_phase", 5, "p", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(answerOf(row.bib, row.letter).join(',').toStdString(), row.records.join(',').toStdString());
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

// An object of the user interface's thread that the printout is handed to,
// of a class of the project's own as the printer is.
class UserInterfaceObject : public QObject
{
};

// The ranking printout reads the models of the user interface: it runs on
// that thread, not the worker's, for the race the request was taken for.
TEST_F(SerialSchedulerTest, TheRankingIsPrintedOnTheUserInterfacesThread)
{
    std::atomic<QThread*> printedOn{nullptr};
    QWeakPointer<UI::RunningRace> printedFor;
    UserInterfaceObject userInterface;
    scheduler.setRankingPrinter(&userInterface, [&](const QWeakPointer<UI::RunningRace>& requestedFor) {
        printedFor = requestedFor;
        printedOn.store(QThread::currentThread());
    });
    startScheduler();
    send("\x16R A0209111A");
    EXPECT_TRUE(serveUntil([&printedOn] { return printedOn.load() != nullptr; }, WaitMs));
    EXPECT_EQ(printedOn.load(), QThread::currentThread());
    EXPECT_TRUE(printedFor == race);
}

// The ranking a line asks for, printed on the receipt through the real
// printer, the worker on its own thread.
class RequestedRankingTest : public SerialSchedulerTest
{
protected:
    void SetUp() override
    {
        SerialSchedulerTest::SetUp();
        race->setRankingModel(std::make_unique<UI::RankingsListModelEx>(
            race.data(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
        rankings = race->rankingModel();
        // Disqualified, not arrived and not started athletes are ranked in
        // their sections.
        rankings->setRankNandbit(uint(UI::RankingsListModelEx::DefaultNandMask & ~(NP_FLAG | NA_FLAG | SQ_FLAG)));
        printer.setRunningRace(race.data());
        printer.setModels(race->eventsModel(), race->groupsModel(), rankings, nullptr, nullptr);
        scheduler.setRankingPrinter(&printer, [this](const QWeakPointer<UI::RunningRace>& requestedFor) {
            UI::RequestedRanking::print(printer, requestedFor);
        });
    }
    void TearDown() override
    {
        printer.setModels(nullptr, nullptr, nullptr, nullptr, nullptr);
        printer.setRunningRace(nullptr);
        SerialSchedulerTest::TearDown();
    }

    // A start, and a finish the seconds after it unless no finish is
    // given.
    void run(int bib, qint64 startSecond, double seconds, qint64 finishFlag = 0)
    {
        const qint64 start = RaceDay + 36000 * TicksPerSecond + startSecond * TicksPerSecond;
        add(bib, 1, 0, Start, start);
        if (seconds > 0)
            add(bib, 1, Qiv3Enum::QSTOP, Stop | finishFlag, start + qint64(seconds * TicksPerSecond));
    }

    // The choices the ranking page offers for the race, by their text.
    QVariantMap choice(const QString& text) const
    {
        for (const QVariant& entry : rankings->rankingChoices()) {
            if (entry.toMap().value(QStringLiteral("text")).toString() == text)
                return entry.toMap();
        }
        ADD_FAILURE() << "no choice " << text.toStdString();
        return {};
    }
    // The model ranked as the page ranks a choice, at once.
    void rank(const QVariantMap& shown)
    {
        rankings->resetFilter();
        rankings->setRankRun(shown.value(QStringLiteral("run")).toUInt());
        rankings->setRankResultType(Qiv3Enum::RankDisplayMode(shown.value(QStringLiteral("type")).toInt()));
        rankings->setRankGroup(shown.value(QStringLiteral("group")));
        rankings->calcRanking(true);
    }

    // The receipt's lines, the date and the hour of the footer left out.
    QStringList receipt() const
    {
        QStringList lines = paper.lines();
        for (QString& line : lines) {
            if (line.startsWith(QStringLiteral("Date: ")) || line.startsWith(QStringLiteral("Hour: ")))
                line = line.left(6);
        }
        return lines;
    }
    // What the ranking page's print key prints for the choice shown.
    QStringList printKey(const QVariantMap& shown)
    {
        paper.clear();
        printer.printRanking(rankings, shown.value(QStringLiteral("text")).toString(), false);
        return receipt();
    }
    // What a status request 9111 prints, once its footer is through.
    QStringList requested(const char* number)
    {
        paper.clear();
        send(QByteArray("\x16R A") + number + "9111A");
        serveUntil([this] { return receipt().contains(QStringLiteral("Hour: ")); }, WaitMs);
        // Nothing more follows the footer.
        serveUntil([] { return false; }, 100);
        return receipt();
    }

    UI::RankingsListModelEx* rankings = nullptr;
    UI::TestPaper::PaperRecorder paper{printer};
};

// The receipt of the request is the print key's line by line: the header
// of the ranking shown, the rows in rank order with their sections, and a
// ranking of groups block by block, each ranked from 1.
TEST_F(RequestedRankingTest, ThePaperIsThePrintKeysLineByLine)
{
    storeGroupRanges(*race, {{1, 0, 1, 3}, {1, 1, 4, 6}});
    run(1, 0, 31.25);
    run(2, 10, 29.5);
    run(3, 20, 33.0, SQ_FLAG);
    run(4, 30, 30.75);
    run(5, 40, 28.0);
    run(6, 50, 0);
    add(6, 1, Qiv3Enum::QSTOP, Stop | NA_FLAG, RaceDay + 36100 * TicksPerSecond);
    startScheduler();
    const struct
    {
        const char* name;
        const char* choice;
        const char* number;
        QStringList rankedRows;
    } rows[] = {
        {"run", "Run 1", "021", {"1    5", "2    2", "3    4", "4    1"}},
        {"groups", "Groups", "022", {"1    2", "2    1", "1    5", "2    4"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QVariantMap shown = choice(QString::fromLatin1(row.choice));
        rank(shown);
        const QStringList key = printKey(shown);
        ASSERT_TRUE(key.contains(QString::fromLatin1(row.choice)));
        const QStringList got = requested(row.number);
        paper.save(QStringLiteral("serial_requested_ranking_%1").arg(QLatin1String(row.name)));
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), key.join(QLatin1Char('\n')).toStdString());
        // The rows ranked, in their order.
        QStringList ranked;
        for (const QString& line : got) {
            if (QRegularExpression(QStringLiteral("^[0-9]+ +[0-9]+ ")).match(line).hasMatch())
                ranked.append(line.left(6).trimmed());
        }
        EXPECT_EQ(ranked.join(',').toStdString(), row.rankedRows.join(',').toStdString());
    }
}

// A request taken while its race was open is not printed once that race
// is withdrawn for its close before the user interface gets to it.
TEST_F(RequestedRankingTest, NothingIsPrintedForARaceClosedMeanwhile)
{
    run(1, 0, 31.25);
    rank(choice(QStringLiteral("Run 1")));
    const SerialRequestPtr request = SerialRequestPtr::create();
    request->statusRequest.pending = 1;
    request->statusRequest.channelChar = 'A';
    std::memcpy(request->statusRequest.code, "9111", 5);
    request->statusRequest.destination = {0, SerialEnum::SER_ALL};
    worker.requestQueue().push(request);
    paper.clear();
    ASSERT_TRUE(scheduler.serveNext());
    UI::OpenRaceTurn::withdraw(race);
    serveUntil([] { return false; }, 200);
    EXPECT_TRUE(paper.lines().isEmpty()) << paper.text().toStdString();
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
