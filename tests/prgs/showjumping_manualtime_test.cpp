// The show jumping worker's manual time on real race files: where a typed
// start or stop goes in each status with the run's phase lines (buffer,
// channel, time of day on today's date), the stop it replaces annulled,
// sent with "a" and printed as annulled with its day kept, the boxes that
// insert nothing, and the worker taking the typed impulse into the race
// file as sqlite3 reads it.
#include "showjumpingoperationsfixture.h"

#include "core/datetime.h"

#include <boost/optional/optional_io.hpp>

#include <algorithm>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

constexpr const char* TypedTime = "11:30:05.2500";
// Counted in quarter seconds so that the .25 stays a whole number: 11:30:05 is 41405 seconds,
// which makes 41405 * 4 + 1 = 165621 quarters. The result is a time of day, without a date, so
// stored ticks must lose their midnight before they are compared with it.
constexpr qint64 TypedTicks = (41405 * 4 + 1) * (TicksPerSecond / 4);

// What the input box of the manual time was asked, and how often.
struct ManualTimeBox
{
    // typeManualTime fills these members by position, so their order has to match its initializer.
    QString title;
    QString offered;
    QStringList keys;
    int inputMethod = 0;
    int maxLength = 0;
    QString mask;
    int shown = 0;
};

// The box is replaced by a static function, which has no test object to reach. Its answer and its
// record therefore live in static members that outlast a test, and SetUp has to put them back each
// time.
class ShowJumpingManualTimeTest : public ShowJumpingOperationsTest
{
protected:
    void SetUp() override
    {
        ShowJumpingOperationsTest::SetUp();
        UI::EventsListModelEx::setOperatorInputBox(&typeManualTime);
        s_box = Box{};
        s_typed = QString::fromLatin1(TypedTime);
        // F4 is the key of "Ok", the fourth entry of the box's key list, and F5 that of "Cancel".
        // A test that sets nothing else thus confirms TypedTime.
        s_key = P::QKEY_F4;
        UI::RawEventsListModel::deleteAllEvents();
    }
    void TearDown() override
    {
        // The box and the raw buffers are reached through static calls, not through the fixture,
        // so both are put back here lest they carry over into the next test.
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        UI::RawEventsListModel::deleteAllEvents();
        ShowJumpingOperationsTest::TearDown();
    }

    // The events waiting in the three raw buffers: buffer/channel/physical
    // line/ticks less today's midnight.
    static std::string buffered()
    {
        QStringList out;
        // The fixed order of the buffers, start, stop, lap, keeps the text comparable. An event
        // without ticks shows -1, and empty buffers give an empty string.
        for (int buffer : {UI::START_EVENTS_BUFFER, UI::STOP_EVENTS_BUFFER, UI::LAP_EVENTS_BUFFER}) {
            for (const auto& event : UI::RawEventsListModel::bufferedEvents(buffer))
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(buffer)
                           .arg(event->LogicalChannel())
                           .arg(event->PhysicalChannel())
                           .arg(event->Ticks() ? *event->Ticks() - UI::DateTime::getDate() : -1);
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }

    using Box = ManualTimeBox;
    static int typeManualTime(const QString& title, QString& text, const QStringList& keys, int inputMethod,
                              int maxLength, const QString& mask)
    {
        // The offered text has to be recorded before the next line overwrites it. The right side
        // is built in full before the assignment, so the old count is still there to be raised by
        // one.
        s_box = Box{title, text, keys, inputMethod, maxLength, mask, s_box.shown + 1};
        // The text is handed back whatever the key, so a cancelled box also returns a valid time
        // and the caller has to judge by the key.
        text = s_typed;
        return s_key;
    }
    static inline Box s_box;
    static inline QString s_typed;
    static inline int s_key = 0;
};

struct InsertionCase
{
    const char* name;
    S::Status status;
    // The channel asked for. The one the impulse is filed under can differ, as the line settings
    // below may move it.
    uint channel;
    // Line that ends a run without phases or the second phase; it also decides where a stop typed
    // after the arrival goes.
    uint typeOfStop;
    // Line that ends the first phase, looked at in HORSE_RUNNING_1.
    uint typeOfStop1;
    // Line that starts the second phase, looked at in HORSE_RUNNING_2.
    uint typeOfStart2;
    // buffer/channel/physical/ticks, empty when nothing is inserted.
    std::string inserted;
    // The status after: the one given to the insertion where it is taken.
    S::Status after;
};

TEST_F(ShowJumpingManualTimeTest, TypedTimeGoesToTheBufferAndChannelOfTheStatusAndLines)
{
    const std::string ticks = std::to_string(TypedTicks);
    const std::string start = "0/0/0/" + ticks;
    const std::string stop = "1/65535/0/" + ticks;
    const std::string lap2 = "2/2/0/" + ticks;
    constexpr uint Start = P::QSTART;
    constexpr uint Stop = P::QSTOP;
    constexpr uint Aux = P::QSTART2;
    // The status handed to the insertion: one no case starts in.
    constexpr S::Status Given = S::COUNTDOWN_STOPPED;
    // The line setting picks the buffer and the channel together: a stop typed in HORSE_RUNNING
    // with the stop on the start line is expected as 0/0/0, not 1/65535/0. The auxiliary line
    // moves only the end of phase 1, to 2/2/0; as the final stop line it leaves the impulse a
    // stop. Given is taken by a start typed in a running status and by a stop after the arrival;
    // the other cases keep their status.
    const InsertionCase cases[] = {
        {"StartWhileIdle", S::IDLE, Start, Stop, Stop, Start, start, S::IDLE},
        {"StartWhileWaiting", S::WAITING, Start, Stop, Stop, Start, start, S::WAITING},
        {"StartWithoutCountdown", S::WAITING_NO_COUNTDOWN, Start, Stop, Stop, Start, start, S::WAITING_NO_COUNTDOWN},
        {"StartInBarragePause", S::BARRAGE_PAUSE, Start, Stop, Stop, Start, start, S::BARRAGE_PAUSE},
        {"StartWhileCountingDown", S::COUNTDOWN, Start, Stop, Stop, Start, start, S::COUNTDOWN},
        {"StartInSecondCountdown", S::COUNTDOWN_2, Start, Stop, Stop, Start, start, S::COUNTDOWN_2},
        {"StopWhileWaitingIsDropped", S::WAITING, Stop, Stop, Stop, Start, "", S::WAITING},
        {"StartInResetIsDropped", S::RESET_STATE, Start, Stop, Stop, Start, "", S::RESET_STATE},
        {"StopWhileConfirmingIsDropped", S::IDLE_AND_CONFIRM, Stop, Stop, Stop, Start, "", S::IDLE_AND_CONFIRM},
        {"StopOfAStoppedClockIsDropped", S::RUNNING_STOPPED, Stop, Stop, Stop, Start, "", S::RUNNING_STOPPED},
        {"StartWhileRunningTakesGivenStatus", S::HORSE_RUNNING, Start, Stop, Stop, Start, start, Given},
        {"StopWhileRunning", S::HORSE_RUNNING, Stop, Stop, Stop, Start, stop, S::HORSE_RUNNING},
        {"StopOnStartLineWhileRunning", S::HORSE_RUNNING, Stop, Start, Stop, Start, start, S::HORSE_RUNNING},
        {"StopOnAuxLineWhileRunningStaysStop", S::HORSE_RUNNING, Stop, Aux, Stop, Start, stop, S::HORSE_RUNNING},
        {"StartInPhase1TakesGivenStatus", S::HORSE_RUNNING_1, Start, Stop, Stop, Start, start, Given},
        {"Phase1EndOnStopLine", S::HORSE_RUNNING_1, Stop, Stop, Stop, Start, stop, S::HORSE_RUNNING_1},
        {"Phase1EndOnStartLine", S::HORSE_RUNNING_1, Stop, Stop, Start, Start, start, S::HORSE_RUNNING_1},
        {"Phase1EndOnAuxLineIsLap2", S::HORSE_RUNNING_1, Stop, Stop, Aux, Start, lap2, S::HORSE_RUNNING_1},
        {"Phase2StartOnStartLine", S::HORSE_RUNNING_2, Start, Stop, Stop, Start, start, Given},
        {"Phase2StartOnStopLine", S::HORSE_RUNNING_2, Start, Stop, Stop, Stop, stop, Given},
        {"Phase2StartOnLap2LineIsLap2", S::HORSE_RUNNING_2, Start, Stop, Stop, P::QLAP2, lap2, Given},
        {"StopInPhase2", S::HORSE_RUNNING_2, Stop, Stop, Stop, Start, stop, S::HORSE_RUNNING_2},
        {"StopInPhase2OnStartLine", S::HORSE_RUNNING_2, Stop, Start, Stop, Start, start, S::HORSE_RUNNING_2},
        {"StopAfterArrivalTakesGivenStatus", S::HORSE_ARRIVED, Stop, Stop, Stop, Start, stop, Given},
        {"StopAfterArrivalOnStartLine", S::HORSE_ARRIVED, Stop, Start, Stop, Start, start, Given},
        {"StartAfterArrivalIsDropped", S::HORSE_ARRIVED, Start, Stop, Stop, Start, "", S::HORSE_ARRIVED},
        {"OtherChannelIsDropped", S::HORSE_RUNNING, P::QLAP1, Stop, Stop, Start, "", S::HORSE_RUNNING},
    };
    for (const InsertionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.status);
        program().setTypeOfStop(c.typeOfStop);
        program().setTypeOfStop1(c.typeOfStop1);
        program().setTypeOfStart2(c.typeOfStart2);
        // Raised first, so that finding it down afterwards proves the insertion lowered it, in the
        // dropped cases too.
        race().setRunningTimeFlag(true);
        s_box = Box{};
        // The empty event means there is no earlier stop to replace, so nothing is annulled.
        worker.insertManualTime(c.channel, Given, UI::ShowJumpingThread::EventPtr());
        EXPECT_EQ(buffered(), c.inserted);
        EXPECT_EQ(worker.status(), c.after);
        // The box is shown once even where the typed time is then dropped: status and channel do
        // not suppress the question.
        EXPECT_EQ(s_box.shown, 1);
        // Until the status machine takes the typed impulse, the clock stands.
        EXPECT_FALSE(race().runningTimeFlag());
        // The insertion only queues the impulse; a row appears in the race file once the worker
        // takes it.
        EXPECT_EQ(eventRows(), "");
        // An impulse left here would show up in the next case's buffers.
        UI::RawEventsListModel::deleteAllEvents();
        closeCase();
    }
}

TEST_F(ShowJumpingManualTimeTest, BoxAsksForATimeOfDayPrefilledWithThePresentTime)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    // The clock is read on both sides of the call, as the moment the box takes its time from lies
    // somewhere between.
    const qint64 before = UI::DateTime::getDateTime();
    worker.insertManualTime(P::QSTART, S::WAITING_NO_COUNTDOWN, UI::ShowJumpingThread::EventPtr());
    const qint64 after = UI::DateTime::getDateTime();
    EXPECT_EQ(s_box.title, QStringLiteral("Insert the time"));
    EXPECT_EQ(s_box.keys, (QStringList{QString(), QString(), QString(), QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    EXPECT_EQ(s_box.inputMethod, 0x10000);
    EXPECT_EQ(s_box.maxLength, 8);
    // In Qt's mask syntax the character after the semicolon fills the blanks, so digits not typed
    // read as 0.
    EXPECT_EQ(s_box.mask, QStringLiteral("00:00:00.0000;0"));
    qint64 offered = 0;
    ASSERT_TRUE(UI::DateTime::stringToTimeWithPoint(s_box.offered, offered, false, ':', '.')) << s_box.offered.toStdString();
    const qint64 midnight = UI::DateTime::getDate();
    // The present time rounded down, as its time of day.
    EXPECT_GE(offered + midnight, before - 5);
    // Rounding down can never pass the later reading, so this bound has no slack, while the lower
    // one allows one step of 5 ticks. A clock at tick 12 is offered as 10, which lies between 12 -
    // 5 = 7 and 12.
    EXPECT_LE(offered + midnight, after);
    EXPECT_EQ(offered % 5, 0);
}

struct NothingInsertedCase
{
    const char* name;
    int key;
    const char* typed;
};

TEST_F(ShowJumpingManualTimeTest, CancelEscapeZeroAndNoTimeInsertNothingAndKeepTheStop)
{
    // Each case has one reason to insert nothing. Cancel, Escape and the unshown box come with a
    // valid time, so only the key can refuse it; the others are confirmed with F4, so only the
    // text can. A typed 00:00:00.0000 counts as no time, so midnight itself cannot be entered.
    const NothingInsertedCase cases[] = {
        {"Cancel", P::QKEY_F5, TypedTime},
        {"Escape", P::QKEY_ESCAPE, TypedTime},
        {"ZeroTime", P::QKEY_F4, "00:00:00.0000"},
        {"NotATime", P::QKEY_F4, "ab:cd"},
        {"EmptyText", P::QKEY_F4, ""},
        {"NoBoxShown", 0, TypedTime},
    };
    for (const NothingInsertedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
        startImpulse(worker, 0);
        stopImpulse(worker, 70 * Second);
        ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
        const std::string before = eventRows();
        const int serialBefore = serial.sentEvents().size();
        paper.clear();
        // Lowered first, because an abandoned insertion has to leave the flag up, the reverse of a
        // confirmed one.
        race().setRunningTimeFlag(false);
        s_key = c.key;
        s_typed = QString::fromLatin1(c.typed);
        // A real stop and a different status are passed, so an annulment or a status change made
        // before the answer is checked would show below.
        worker.insertManualTime(P::QSTOP, S::HORSE_RUNNING, worker.stopEvent());
        EXPECT_EQ(buffered(), "");
        EXPECT_EQ(eventRows(), before);
        EXPECT_EQ(serial.sentEvents().size(), serialBefore);
        EXPECT_EQ(printed(), "");
        EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
        EXPECT_TRUE(race().runningTimeFlag());
        closeCase();
    }
}

TEST_F(ShowJumpingManualTimeTest, TypedStopReplacesTheFinishedStopOnItsOwnDayAndIsTaken)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
    program().setMaxTime(90);
    startImpulse(worker, 0);
    stopImpulse(worker, 70 * Second);
    ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
    // Held across the insertion, as its ticks give the day on which the replacement is expected.
    const UI::ShowJumpingThread::EventPtr stop = worker.stopEvent();
    ASSERT_TRUE(stop && stop->Ticks());
    // The finished stop lies on the day of the fixture's base, not today.
    ASSERT_NE(UI::DateTime::getOnlyDate(*stop->Ticks()), UI::DateTime::getDate());
    paper.clear();
    const int serialBefore = serial.sentEvents().size();
    s_typed = QStringLiteral("10:01:12.5000");

    worker.insertManualTime(P::QSTOP, S::HORSE_RUNNING, stop);

    // Offered: the stop's own time of day.
    EXPECT_EQ(s_box.offered, QStringLiteral("10:01:10.0000"));
    const QString timed = QStringLiteral("LogicalChannel IN (0, 65535)");
    // The replaced stop stays in the race file marked as annulled, and the new one is not there
    // yet: it still waits in the stop buffer.
    EXPECT_EQ(eventRows(timed), "7/1/0/S 7/1/65535/T+ann");
    ASSERT_EQ(serial.sentEvents().size(), serialBefore + 1);
    EXPECT_EQ(serial.sentEvents().last().kind, 'a');
    EXPECT_EQ(serial.sentEvents().last().event->LogicalChannel(), P::QSTOP);
    const std::vector<std::string> lines = printedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("AN 7 ", 0) == 0; }))
        << printed();
    // The finished trial has to be running again, or the status machine would not take the typed
    // impulse as its stop.
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    const auto waiting = UI::RawEventsListModel::bufferedEvents(UI::STOP_EVENTS_BUFFER);
    ASSERT_EQ(waiting.size(), 1);
    // The first stop, 70 seconds after Base, was offered as 10:01:10, so Base stands at 10:00:00
    // and the typed 10:01:12.5 lies 72.5 seconds after it. The day comes from the old stop, not
    // from today.
    const qint64 typedTicks = UI::DateTime::getOnlyDate(*stop->Ticks()) + Base + 72 * Second + Second / 2;
    EXPECT_EQ(waiting.front()->Ticks(), boost::optional<qint64>(typedTicks));

    // The status machine takes it as the stop of the running trial.
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
    EXPECT_EQ(eventRows(timed), "7/1/0/S 7/1/65535/T+ann 7/1/65535/T");
    // Two rows now share the stop channel; the Flag condition leaves out the annulled one, so the
    // value read is the new stop's.
    EXPECT_EQ(eventsValue(QStringLiteral("Ticks"), QStringLiteral("LogicalChannel = 65535 AND (Flag & 32) = 0")),
              std::to_string(typedTicks));
    EXPECT_EQ(eventsValue(QStringLiteral("PhysicalChannel"), QStringLiteral("LogicalChannel = 65535 AND (Flag & 32) = 0")),
              "0");
    EXPECT_EQ(buffered(), "");
}

// With no stop to replace, the typed time falls on today's date, unlike in the test before.
TEST_F(ShowJumpingManualTimeTest, TypedStartIsTakenAsTheStartOfTheWaitingHorse)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    worker.insertManualTime(P::QSTART, S::WAITING_NO_COUNTDOWN, UI::ShowJumpingThread::EventPtr());
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(eventRows(QStringLiteral("LogicalChannel = 0")), "7/1/0/S");
    // The file holds ticks with their date, so the query takes off today's midnight to leave the
    // time of day.
    EXPECT_EQ(eventsValue(QStringLiteral("Ticks - ") + QString::number(UI::DateTime::getDate()),
                          QStringLiteral("LogicalChannel = 0")),
              std::to_string(TypedTicks));
}

} // namespace
} // namespace Kx::Qiv3::Test
