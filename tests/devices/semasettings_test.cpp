// The start light's settings of automatic mode: the start time and date cut
// to a time of day and a midnight, the repetition time of the sequence in
// use and its check against the shortest repetition the sequence allows,
// the start date's question, and what the pages show of them.
#include "devices/sema.h"

#include "core/datetime.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>
#include <QStringList>

#include <gtest/gtest.h>

namespace SemaSettingsTest {
namespace {

using Kx::Qiv3::UI::Sema;

// One day in the light's time units: 86400 seconds of 50000 units each.
constexpr qint64 Day = 4320000000LL;

// What the operator was shown and asked, and the answer to give.
struct Operator
{
    // show() and ask() are static functions, so what they record has to be static as well. It
    // outlives each test, which is why SetUp() empties it.
    static inline QStringList messages;
    // Display times in milliseconds, added together with the texts in messages.
    static inline QList<int> messageTimes;
    static inline QStringList questions;
    // What ask() returns; a test sets it before the call that may ask.
    static inline bool answer = false;

    static void show(const QString& text, int timeMs)
    {
        messages.append(text);
        messageTimes.append(timeMs);
    }
    static bool ask(const QString& title)
    {
        questions.append(title);
        return answer;
    }
};

// Gives each of its tests recording boxes in place of real ones. The boxes are set on the class
// Sema, not on one light, so they apply to every light a test creates and must be taken away again
// afterwards.
class SemaSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Operator::messages.clear();
        Operator::messageTimes.clear();
        Operator::questions.clear();
        Operator::answer = false;
        Sema::setOperatorBoxes(&m_boxes);
    }
    // Removes the pointer before m_boxes is destroyed with the fixture, and leaves tests that do
    // not use the fixture without boxes.
    void TearDown() override { Sema::setOperatorBoxes(nullptr); }

    const Sema::OperatorBoxes m_boxes{&Operator::show, &Operator::ask};
};

TEST_F(SemaSettings, TheStartTimeKeepsTheTimeOfDayAndTheDateItsMidnight)
{
    // The time is the remainder after whole days and the date is the rest: Day + 100000 splits
    // into 100000, two seconds past midnight, and Day. For 99999 the date is a valid 0. Numbers
    // given as text are split the same way, while empty or blank text clears both.
    const struct
    {
        QVariant value;
        QVariant time;
        QVariant date;
    } cases[] = {
        {Day + 100000, 100000LL, Day},
        {qlonglong(20000) * Day + 1800000000LL, 1800000000LL, qlonglong(20000) * Day},
        {Day, 0LL, Day},
        {99999LL, 99999LL, 0LL},
        {QStringLiteral("4320100000"), 100000LL, Day},
        {QVariant(), QVariant(), QVariant()},
        {QString(), QVariant(), QVariant()},
        {QStringLiteral("  "), QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        Sema sema;
        // Both start from other values, so a cleared result shows that the write cleared them and
        // not that they were unset from the beginning.
        sema.setStartTime(QVariant(7LL));
        sema.setStartDate(QVariant(3 * Day));
        sema.setProperty("startTime", c.value);
        sema.setProperty("startDate", c.value);
        EXPECT_EQ(sema.property("startTime"), c.time);
        EXPECT_EQ(sema.property("startDate"), c.date);
    }
}

TEST_F(SemaSettings, OnlyAChangedStartIsAnnouncedAndStopsTheSequence)
{
    Sema sema;
    QSignalSpy time(&sema, &Sema::startTimeChanged);
    QSignalSpy date(&sema, &Sema::startDateChanged);
    sema.setSequenceStatus(true);
    sema.setStartTime(QVariant(500000LL));
    EXPECT_FALSE(sema.isSequenceRunning()) << "a new start time stops the sequence";
    sema.setSequenceStatus(true);
    sema.setStartTime(QVariant(500000LL));
    // The date was not set before, so clearing it is no change: no signal, and the sequence runs
    // on.
    sema.setStartDate(QVariant());
    EXPECT_TRUE(sema.isSequenceRunning()) << "the same values change nothing";
    EXPECT_EQ(time.count(), 1);
    EXPECT_EQ(date.count(), 0);
    sema.setStartDate(QVariant(2 * Day + 5));
    sema.setStartTime(QVariant());
    EXPECT_EQ(date.count(), 1);
    // The first change set 500000 and the second cleared it; the repeated write in between does
    // not count.
    EXPECT_EQ(time.count(), 2);
    EXPECT_FALSE(sema.getStartTime().isValid());
}

// The repetition time belongs to the sequence type at list position 0.
TEST_F(SemaSettings, EachSequenceTypeKeepsItsOwnRepetitionTime)
{
    Sema sema;
    QSignalSpy changed(&sema, &Sema::repetitionTimeChanged);
    sema.setRepetitionTime(QVariant(3000000LL));
    // Changing the type switches to that type's own repetition. Rally has none yet, and Alpine
    // ski's 3000000 is kept for later.
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
    EXPECT_FALSE(sema.getRepetitionTime().isValid());
    sema.setRepetitionTime(QVariant(4000000LL));
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    EXPECT_EQ(sema.getRepetitionTime(), QVariant(3000000LL));
    sema.setRepetitionTime(QVariant(3000000LL));
    // One for each type's first value. Neither changing the type nor writing the same 3000000
    // again is announced.
    EXPECT_EQ(changed.count(), 2);
    sema.setRepetitionTime(QString());
    EXPECT_FALSE(sema.getRepetitionTime().isValid());
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
    // Clearing Alpine ski's repetition, the third announcement, left Rally's untouched.
    EXPECT_EQ(sema.repetitionTime(), boost::optional<qint64>(4000000));
    EXPECT_EQ(changed.count(), 3);
}

// In automatic mode a repetition shorter than the sequence (or none at
// all) is refused with a message and cleared; a long enough one stays.
TEST_F(SemaSettings, ARepetitionShorterThanTheSequenceIsRefusedWithAMessage)
{
    // The limits are those of the sequences at 50000 units a second: Rally 1550000 is 31 seconds,
    // Alpine ski 1000000 is 20 and Shakedown 1300000 is 26. One unit below Rally's limit is
    // refused, the limit itself is accepted.
    const struct
    {
        int type;
        qlonglong repetition;
        bool accepted;
        // The shortest time as the message shows it; not read for accepted rows.
        const char* minimum;
    } cases[] = {
        {SemaEnum::SEMA_SEQUENCE_RALLY, 1500000, false, "00:00:31"},
        {SemaEnum::SEMA_SEQUENCE_RALLY, 1549999, false, "00:00:31"},
        {SemaEnum::SEMA_SEQUENCE_RALLY, 1550000, true, ""},
        {SemaEnum::SEMA_SEQUENCE_RALLY, 0, false, "00:00:31"},
        {SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, 999999, false, "00:00:20"},
        {SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, 60000000, true, ""},
        {SemaEnum::SEMA_SEQUENCE_SHAKEDOWN, 1250000, false, "00:00:26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repetition);
        Operator::messages.clear();
        Sema sema;
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        // Must come before the repetition is written, because that goes to the type at position 0.
        sema.setSequenceType(0, c.type);
        sema.setRepetitionTime(QVariant(c.repetition));
        // The check happens here: writing the repetition alone neither refuses it nor shows a
        // message.
        sema.calculateRepetitionTime();
        if (c.accepted) {
            EXPECT_TRUE(Operator::messages.isEmpty());
            EXPECT_EQ(sema.getRepetitionTime(), QVariant(c.repetition));
        } else {
            // Comparing the whole list also requires that the message is shown exactly once.
            EXPECT_EQ(Operator::messages, QStringList{QStringLiteral("Repetition time is not valid\nThe minimum time is ")
                                                      + QLatin1String(c.minimum)});
            EXPECT_EQ(Operator::messageTimes.value(0), 2000);
            EXPECT_FALSE(sema.getRepetitionTime().isValid());
        }
    }
}

// The same check runs when the running light's repetition is changed;
// other modes take any repetition.
TEST_F(SemaSettings, AChangeWhileRunningIsCheckedTooAndOtherModesTakeAnyRepetition)
{
    Sema sema;
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    // Type, mode, start time and date are all set before the sequence is started, since a change
    // to one of them would stop it again.
    sema.setStartTime(QVariant(qlonglong(Kx::Qiv3::UI::DateTime::getTime())));
    sema.setStartDate(QVariant(qlonglong(Kx::Qiv3::UI::DateTime::getDate())));
    sema.setRepetitionTime(QVariant(2000000LL));
    sema.setSequenceStatus(true);
    ASSERT_TRUE(sema.isSequenceRunning());
    QSignalSpy changed(&sema, &Sema::repetitionTimeChanged);
    // Exactly Rally's shortest repetition, so it is still accepted.
    sema.changeRepetitionTimeWhenIsOff(QVariant(1550000LL));
    EXPECT_TRUE(sema.isSequenceRunning()) << "the sequence is not stopped";
    EXPECT_EQ(sema.getRepetitionTime(), QVariant(1550000LL));
    sema.changeRepetitionTimeWhenIsOff(QVariant(100LL));
    EXPECT_EQ(Operator::messages.size(), 1);
    EXPECT_FALSE(sema.getRepetitionTime().isValid());
    // One for 1550000 and at least one for the refused 100, which ends with the repetition
    // cleared.
    EXPECT_GE(changed.count(), 2);

    for (auto mode : {SemaEnum::SEQUENCE_MODE_MANUAL, SemaEnum::SEQUENCE_MODE_AUTOSTART}) {
        sema.setSequenceMode(mode);
        sema.changeRepetitionTimeWhenIsOff(QVariant(100LL));
        EXPECT_EQ(sema.getRepetitionTime(), QVariant(100LL));
        // Clears the value so that the next mode starts without one. Having no repetition brings
        // no message in these modes, so the count below stays at 1.
        sema.changeRepetitionTimeWhenIsOff(QVariant());
    }
    EXPECT_EQ(Operator::messages.size(), 1);
}

// Checking whether a repetition write changes anything adds nothing: a
// type without a repetition has none, not 0, and an emptied list stays
// empty.
TEST_F(SemaSettings, CheckingARepetitionWriteAddsNothing)
{
    // The first row stays in manual mode, so 0 is kept and announced once. In the second,
    // automatic mode announces the 0, refuses it and announces the clearing. In the third, the
    // empty list still reads as Alpine ski, whose 3000000 is already stored, so nothing is
    // announced.
    const struct
    {
        const char* what;
        bool clearList;
        bool automatic;
        void (*change)(Sema& sema);
        boost::optional<qint64> repetition;
        int announcements;
        int messages;
        int listSize;
    } cases[] = {
        {"0 for a type without one is a change", false, false,
         [](Sema& sema) { sema.setRepetitionTime(QVariant(0LL)); }, qint64(0), 1, 0, 1},
        {"0 while running is refused, not kept", false, true,
         [](Sema& sema) { sema.changeRepetitionTimeWhenIsOff(QVariant(0LL)); }, boost::none, 2, 1, 1},
        {"the same time with an emptied list", true, false,
         [](Sema& sema) { sema.setRepetitionTime(QVariant(3000000LL)); }, qint64(3000000), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Operator::messages.clear();
        Sema sema;
        // Stored for Alpine ski, the type of a new light. The rows then either empty the list or
        // move on to Rally, which has no repetition.
        sema.setRepetitionTime(QVariant(3000000LL));
        if (c.clearList)
            sema.clearSequenceType();
        else
            sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
        if (c.automatic)
            sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        // Created after the preparation, so that only the signals of the tested change are
        // counted.
        QSignalSpy changed(&sema, &Sema::repetitionTimeChanged);
        c.change(sema);
        EXPECT_EQ(sema.repetitionTime(), c.repetition);
        EXPECT_EQ(changed.count(), c.announcements);
        EXPECT_EQ(Operator::messages.size(), c.messages);
        // Checked after repetitionTime() was read, so neither the write nor that read may have
        // added an entry.
        EXPECT_EQ(sema.getListSequenceType().size(), c.listSize);
    }
}

TEST_F(SemaSettings, OnlyAStartDateBeforeTodayIsAsked)
{
    const qlonglong today = Kx::Qiv3::UI::DateTime::getDate();
    Sema sema;
    // The date already set is accepted without a question even though it is past, as the row with
    // today - 5 * Day shows.
    sema.setStartDate(QVariant(today - 5 * Day));
    // The limit is today's midnight: today + Day - 1 is still today, while today - 1 is already
    // yesterday and is asked about. Where nothing is asked the answer is no, so an expected yes
    // cannot come from the operator.
    const struct
    {
        QVariant value;
        bool answer;
        bool expected;
        bool asked;
    } cases[] = {
        {QVariant(), false, true, false},
        {QString(), false, true, false},
        {today, false, true, false},
        {today + Day - 1, false, true, false},
        {today + 30 * Day, false, true, false},
        {today - 5 * Day, false, true, false},
        {today - 1, false, false, true},
        {today - Day, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        Operator::questions.clear();
        Operator::answer = c.answer;
        // Only checks and does not store the date, so one light can serve all rows and keeps its
        // date of five days ago.
        EXPECT_EQ(sema.checkStartDate(c.value), c.expected);
        EXPECT_EQ(Operator::questions,
                  c.asked ? QStringList{QStringLiteral("The date is earlier than the current date")} : QStringList());
    }
}

// Without the application's boxes no question can be answered: no.
TEST(SemaWithoutBoxes, AnEarlierDateIsRefusedAndAShortRepetitionStillCleared)
{
    // This test does not use the fixture, so no boxes are set while it runs.
    Sema sema;
    EXPECT_FALSE(sema.checkStartDate(QVariant(Kx::Qiv3::UI::DateTime::getDate() - Day)));
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    // Far below Alpine ski's 1000000, so it is refused; clearing it does not depend on a box to
    // show the message.
    sema.setRepetitionTime(QVariant(10LL));
    sema.calculateRepetitionTime();
    EXPECT_FALSE(sema.getRepetitionTime().isValid());
}

TEST_F(SemaSettings, TheTextsShowTheAutomaticStartOnlyInAutomaticMode)
{
    Sema sema;
    sema.setStartTime(QVariant(qlonglong(9 * 3600 + 30 * 60) * 50000));
    sema.setRepetitionTime(QVariant(qlonglong(90) * 50000));
    // A new light is in manual mode, where both texts are empty although both values are set.
    EXPECT_EQ(sema.startTimeString(), QString());
    EXPECT_EQ(sema.repetitionTimeString(), QString());
    QSignalSpy mode(&sema, &Sema::sequenceModeChanged);
    sema.setProperty("sequenceMode", int(SemaEnum::SEQUENCE_MODE_AUTO));
    EXPECT_EQ(mode.count(), 1);
    // The values stored before the change of mode now show: 34200 seconds as 09:30:00 and 90
    // seconds as 00:01:30.
    EXPECT_EQ(sema.property("startTimeString").toString(), QStringLiteral("09:30:00"));
    EXPECT_EQ(sema.property("repetitionTimeString").toString(), QStringLiteral("00:01:30"));
    sema.setStartTime(QVariant());
    sema.setRepetitionTime(QVariant(0LL));
    EXPECT_EQ(sema.startTimeString(), QStringLiteral("--:--:--"));
    // A stored 0 is shown as dashes, just like a start time that is not set.
    EXPECT_EQ(sema.repetitionTimeString(), QStringLiteral("--:--:--"));
}

TEST_F(SemaSettings, AChangedModeOrTypeStopsTheSequenceAndTheSameOneDoesNot)
{
    Sema sema;
    QSignalSpy status(&sema, &Sema::sequenceStatusChanged);
    sema.setProperty("sequenceStatus", true);
    // Manual mode and Alpine ski are what a new light has, so neither of these two writes is a
    // change.
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    EXPECT_TRUE(sema.isSequenceRunning());
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTOSTART);
    EXPECT_FALSE(sema.isSequenceRunning());
    sema.setSequenceStatus(true);
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_NORDIC_SKI);
    EXPECT_FALSE(sema.property("sequenceStatus").toBool());
    // Started, stopped by the new mode, started again, stopped by the new type.
    EXPECT_EQ(status.count(), 4);
}

} // namespace
} // namespace SemaSettingsTest
