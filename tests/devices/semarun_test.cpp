// The start light running its sequences with the time base set by the test
// and the cyclic pass driven tick by tick: each lamp change and tone at its
// tick, the runs of the three sequence modes, the off modes, pause and
// resume, and what the start clock is told.
#include "semarunfixture.h"

#include "core/corecontext.h"

#include "core/entities/event.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <chrono>
#include <future>

namespace SemaRunTest {
namespace {

using namespace SemaRunFixture;

constexpr uint AllLamps = 31;

QString timeOfDay(qint64 ticks)
{
    return DateTime::displayTime(qlonglong(ticks % Day), 0x4025);
}

class SemaRunTest : public SemaRun
{
protected:
    void SetUp() override
    {
        SemaRun::SetUp();
        Kx::Qiv3::UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infos << text; });
    }

    void TearDown() override
    {
        Kx::Qiv3::UI::CoreContext::setInfoMessageSink(nullptr);
        SemaRun::TearDown();
    }

    // Lamp switches scheduled ahead of their step (not "now").
    QVector<LampCall> scheduledLamps() const
    {
        QVector<LampCall> scheduled;
        for (const LampCall& call : lamps) {
            if (call.atTicks != 0)
                scheduled.append(call);
        }
        return scheduled;
    }

    void armManual(Sema& sema)
    {
        sema.setSequenceStatus(true);
        ASSERT_TRUE(sema.isSequenceRunning());
        ASSERT_TRUE(sema.isOff());
    }

    // Automatic mode from 10:00:00, a start every minute, switched on.
    static void startAutomaticEveryMinute(Sema& sema)
    {
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        sema.setStartTime(QVariant(qlonglong(at(10, 0, 0))));
        sema.setStartDate(QVariant(qlonglong(Today)));
        sema.setRepetitionTime(QVariant(qlonglong(60 * Second)));
        sema.setSequenceStatus(true);
    }

    QStringList infos;
};

struct LampsAt
{
    qint64 when;
    bool red;
    bool yellow;
    bool green;
    int displayState;
    const char* displayText;
};

// Alpine ski from the operator's key at 10:00:00.400: the first step fires
// at the next whole second, the start is ten seconds later.
TEST_F(SemaRunTest, ManualModeFiresEveryStepOfItsRunAtItsTick)
{
    Sema sema;
    armManual(sema);
    EXPECT_TRUE(isPassArmed());
    EXPECT_EQ(m_intervalMs, 100u);

    Clock::advance(400);
    sema.setActivationTime();
    EXPECT_FALSE(sema.isOff());
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 0, 11)));
    ASSERT_FALSE(tones.isEmpty());
    EXPECT_EQ(tones.last().hz, 2000u) << "the key's confirmation";
    EXPECT_FALSE(tones.last().external);
    EXPECT_TRUE(tones.last().internal);
    const qint64 activated = DateTime::getDateTime() + 1;

    const LampsAt checks[] = {
        {at(10, 0, 0, 700), false, false, false, SemaEnum::NO_SEMA_COLOR, nullptr},
        {at(10, 0, 3), true, false, false, SemaEnum::SEMA_COLOR_RED, nullptr},
        {at(10, 0, 8), false, false, true, SemaEnum::SEMA_COLOR_GREEN, "countdown"},
        {at(10, 0, 13), false, false, true, SemaEnum::SEMA_COLOR_GREEN, nullptr},
        {at(10, 0, 18), true, false, false, SemaEnum::SEMA_COLOR_RED, nullptr},
        {at(10, 0, 22), false, false, false, SemaEnum::NO_SEMA_COLOR, ""},
    };
    for (const LampsAt& check : checks) {
        tickUntil(check.when);
        const Sema::LampState lamp = sema.lampState();
        const QString when = timeOfDay(check.when);
        EXPECT_EQ(lamp.red, check.red) << when.toStdString();
        EXPECT_EQ(lamp.yellow, check.yellow) << when.toStdString();
        EXPECT_EQ(lamp.green, check.green) << when.toStdString();
        QString text;
        int state = -1;
        sema.getDisplay(text, state);
        EXPECT_EQ(state, check.displayState) << when.toStdString();
        if (check.displayText && QByteArray(check.displayText) == "countdown") {
            EXPECT_EQ(text, DateTime::displayTime(qlonglong(-3 * Second), 0x2024));
        } else if (check.displayText) {
            EXPECT_EQ(text, QString::fromLatin1(check.displayText)) << when.toStdString();
        }
    }

    const struct
    {
        qint64 when;
        uint hz;
        uint ms;
    } expectedTones[] = {
        {at(10, 0, 1), 460, 1000}, {at(10, 0, 6), 922, 300},   {at(10, 0, 7), 922, 300},
        {at(10, 0, 8), 922, 300},  {at(10, 0, 9), 922, 300},   {at(10, 0, 10), 922, 300},
        {at(10, 0, 11), 1840, 1000},
    };
    const QVector<ToneCall> played = tonesFrom(activated);
    ASSERT_EQ(played.size(), int(std::size(expectedTones)));
    for (int i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].askedAt, expectedTones[i].when) << i;
        EXPECT_EQ(played[i].hz, expectedTones[i].hz) << i;
        EXPECT_EQ(played[i].ms, expectedTones[i].ms) << i;
        EXPECT_TRUE(played[i].external);
    }

    // Each lamp change is handed to the outputs ahead of its second, to be
    // switched exactly at it.
    const struct
    {
        qint64 when;
        uint clearMask;
        uint setMask;
    } expectedLamps[] = {
        {at(10, 0, 1), 30, 1},   {at(10, 0, 6), 15, 16},  {at(10, 0, 7), 15, 16}, {at(10, 0, 8), 15, 16},
        {at(10, 0, 9), 15, 16},  {at(10, 0, 10), 15, 16}, {at(10, 0, 11), 15, 16}, {at(10, 0, 16), 30, 1},
    };
    const QVector<LampCall> scheduled = scheduledLamps();
    ASSERT_EQ(scheduled.size(), int(std::size(expectedLamps)));
    for (int i = 0; i < scheduled.size(); ++i) {
        EXPECT_EQ(scheduled[i].atTicks, expectedLamps[i].when) << i;
        EXPECT_EQ(scheduled[i].clearMask, expectedLamps[i].clearMask) << i;
        EXPECT_EQ(scheduled[i].setMask, expectedLamps[i].setMask) << i;
        EXPECT_LT(scheduled[i].askedAt, scheduled[i].atTicks) << i;
        EXPECT_GE(scheduled[i].askedAt, scheduled[i].atTicks - 10000) << i;
    }
    // The silent last step switches everything off at once when it is due
    // (the pass waits for it; this clock stands still while it waits), and
    // the run ends: the light is off again, armed for the next key.
    EXPECT_TRUE(std::any_of(lamps.begin(), lamps.end(), [](const LampCall& call) {
        return call.atTicks == 0 && call.clearMask == AllLamps && call.askedAt >= at(10, 0, 20, 800)
               && call.askedAt < at(10, 0, 21, 200);
    }));
    EXPECT_TRUE(sema.isOff());
    EXPECT_TRUE(sema.isSequenceRunning());
    EXPECT_FALSE(sema.nextStart());
}

TEST_F(SemaRunTest, StepsOfTheSameTimeFireInTheSamePass)
{
    Sema sema;
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
    sema.setInterval(0, personal, {-2 * Second, SemaEnum::SEMA_SOUND_BOOP, SemaEnum::SEMA_COLOR_RED, false});
    sema.setInterval(1, personal, {0, SemaEnum::SEMA_SOUND_BIP, SemaEnum::SEMA_COLOR_YELLOW, true});
    sema.setInterval(2, personal, {0, SemaEnum::SEMA_SOUND_LONG_BIP, SemaEnum::SEMA_COLOR_GREEN, true});
    sema.setInterval(3, personal, {2 * Second, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_OFF, false});
    sema.setSequenceType(0, personal);
    armManual(sema);
    sema.setActivationTime();
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 0, 2)));
    tickUntil(at(10, 0, 2, 50));
    const QVector<ToneCall> atStart = tonesFrom(at(10, 0, 2));
    ASSERT_EQ(atStart.size(), 2);
    EXPECT_EQ(atStart[0].hz, 922u);
    EXPECT_EQ(atStart[1].hz, 1840u);
    EXPECT_EQ(atStart[0].askedAt, atStart[1].askedAt);
    QString text;
    int state = 0;
    sema.getDisplay(text, state);
    EXPECT_EQ(state, SemaEnum::SEMA_COLOR_GREEN);
    EXPECT_EQ(sema.currentStep(), boost::optional<int>(3));
}

TEST_F(SemaRunTest, APixelSequenceCountsItsPixelsDownAndResetsThemAtTheStart)
{
    Sema sema;
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
    armManual(sema);
    QSignalSpy pixels(&sema, &Sema::numOfPixelsChanged);
    Clock::advance(400);
    sema.setActivationTime();
    QVector<int> seen;
    for (int second = 6; second <= 12; ++second) {
        tickUntil(at(10, 0, second, 50));
        seen << sema.numOfPixels();
    }
    EXPECT_EQ(seen, (QVector<int>{5, 4, 3, 2, 1, 0, 0}));
    EXPECT_GE(pixels.count(), 6);
    // Each pixel pulse ends 30 ms after its step.
    const int pulseEnds = int(std::count_if(lamps.begin(), lamps.end(), [](const LampCall& call) {
        return call.atTicks != 0 && call.clearMask == Sema::LampPixel && call.setMask == 0;
    }));
    EXPECT_EQ(pulseEnds, 5);
}

TEST_F(SemaRunTest, AutomaticModeStartsAtTheNextPeriodWhoseFirstStepLiesAhead)
{
    Clock::setFixedTicks(at(10, 5, 30));
    Sema sema;
    startAutomaticEveryMinute(sema);
    EXPECT_FALSE(sema.isOff());
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 6, 0)));
    EXPECT_TRUE(infos.contains(QStringLiteral("Next start: ") + timeOfDay(at(10, 6, 0))));

    // The run ends ten seconds after its start; the next follows a
    // repetition later.
    tickUntil(at(10, 6, 11));
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 7, 0)));
    EXPECT_FALSE(sema.isOff());
    EXPECT_EQ(tonesFrom(at(10, 6, 0)).size(), 1);
    tickUntil(at(10, 7, 0, 50));
    EXPECT_EQ(tonesFrom(at(10, 6, 50)).size(), 7);
}

// A sequence without a first step is refused in every mode: the light
// stays off, says why once, and no pass ends runs of it.
TEST_F(SemaRunTest, ASequenceWithoutStepsIsRefusedAndTheLightStaysOff)
{
    for (const SemaEnum::SemaSequenceMode mode : {SemaEnum::SEQUENCE_MODE_MANUAL, SemaEnum::SEQUENCE_MODE_AUTO}) {
        SCOPED_TRACE(int(mode));
        infos.clear();
        Clock::setFixedTicks(at(10, 0, 0));
        Sema sema;
        sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_PERSONAL_3);
        sema.setSequenceMode(mode);
        sema.setStartTime(QVariant(qlonglong(at(9, 0, 0))));
        sema.setStartDate(QVariant(qlonglong(Today)));
        // An empty sequence's shortest repetition is 0: this one is taken.
        sema.changeRepetitionTimeWhenIsOff(QVariant(qlonglong(Second)));
        sema.setSequenceStatus(true);
        EXPECT_FALSE(sema.isSequenceRunning());
        EXPECT_TRUE(sema.isOff());
        sema.setActivationTime();
        sema.setIsOff(false);
        tickUntil(at(10, 0, 2));
        EXPECT_FALSE(sema.isSequenceRunning());
        EXPECT_TRUE(sema.isOff());
        EXPECT_TRUE(tones.isEmpty());
        EXPECT_TRUE(infos.contains(QStringLiteral("The sequence has no steps")));
        EXPECT_FALSE(infos.join(QLatin1Char('\n')).contains(QStringLiteral("Next start")));
    }
}

// Steps taken away while a sequence runs: the run ends once and the light
// stops instead of beginning empty runs.
TEST_F(SemaRunTest, StepsTakenAwayDuringAnAutomaticRunStopTheLightAtItsEnd)
{
    Clock::setFixedTicks(at(10, 5, 30));
    Sema sema;
    startAutomaticEveryMinute(sema);
    ASSERT_FALSE(sema.isOff());
    QSignalSpy status(&sema, &Sema::sequenceStatusChanged);
    sema.resetListInterval(SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    tickUntil(at(10, 5, 33));
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_TRUE(sema.isOff());
    EXPECT_EQ(status.count(), 1);
    EXPECT_TRUE(infos.contains(QStringLiteral("The sequence has no steps")));
}

// A silent last step at the time of the step before ends the run in the
// same pass; the next run's first step still waits for its own time.
TEST_F(SemaRunTest, TheNextRunAfterASilentLastStepWaitsForItsFirstStep)
{
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_2;
    Sema sema;
    sema.setInterval(0, personal, {-Second, SemaEnum::SEMA_SOUND_BIP, SemaEnum::SEMA_COLOR_RED, false});
    sema.setInterval(1, personal, {0, SemaEnum::SEMA_SOUND_LONG_BIP, SemaEnum::SEMA_COLOR_GREEN, true});
    sema.setInterval(2, personal, {0, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_OFF, false});
    sema.setSequenceType(0, personal);
    startAutomaticEveryMinute(sema);
    ASSERT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 1, 0)));
    tickUntil(at(10, 1, 30));
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 2, 0)));
    const QVector<ToneCall> fired = tonesFrom(at(10, 1, 0));
    ASSERT_EQ(fired.size(), 1) << "only the start's tone, not the next run's first step";
    EXPECT_EQ(fired.first().hz, 1840u);
    tickUntil(at(10, 1, 59, 500));
    EXPECT_EQ(tonesFrom(at(10, 1, 59)).size(), 1) << "the next run's first step at its time";
}

// A repetition refused when the light is switched on again leaves nothing
// running, and the light off; stopping it then changes nothing.
TEST_F(SemaRunTest, ARefusedRepetitionOnResumeLeavesTheLightStoppedAndOff)
{
    Clock::setFixedTicks(at(10, 5, 30));
    Sema sema;
    startAutomaticEveryMinute(sema);
    sema.setIsOff(true);
    // The sequence grows longer than its repetition.
    sema.setIntervalTime(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, -120 * Second);
    sema.setIsOff(false);
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_TRUE(sema.isOff()) << "a stopped light is off";
    sema.setSequenceStatus(false);
    EXPECT_TRUE(sema.isOff());
}

TEST_F(SemaRunTest, AutomaticModeWithoutItsTimesSwitchesOffAndSaysWhatIsMissing)
{
    Sema sema;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    sema.setStartTime(QVariant(qlonglong(at(10, 0, 0))));
    sema.setSequenceStatus(true);
    EXPECT_TRUE(sema.isOff());
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_TRUE(infos.contains(QStringLiteral("Please insert start time and repetition time")));
}

// Switched on again, the automatic sequence resumes at the next full
// minute that leaves room for its steps before the start.
TEST_F(SemaRunTest, AutomaticModeResumesAtTheNextFullMinute)
{
    Clock::setFixedTicks(at(10, 5, 30));
    Sema sema;
    startAutomaticEveryMinute(sema);
    QSignalSpy offChanged(&sema, &Sema::isOffChanged);
    sema.changePause();
    EXPECT_TRUE(sema.isOff());
    Clock::setFixedTicks(at(10, 5, 55));
    sema.changePause();
    EXPECT_FALSE(sema.isOff());
    EXPECT_EQ(sema.getStartTime(), QVariant(qlonglong(at(10, 7, 0) % Day)));
    EXPECT_EQ(sema.getStartDate(), QVariant(qlonglong(Today)));
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 7, 0)));
    EXPECT_GE(offChanged.count(), 2);

    sema.setIsRestartWithNextMinute(false);
    sema.changePause();
    Clock::setFixedTicks(at(10, 8, 20));
    sema.changePause();
    EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 9, 0))) << "on the grid of the start time";
}

struct OffModeCase
{
    SemaEnum::SemaOffMode mode;
    // Red over three seconds after switching off; the display state alike.
    bool red[3];
    int state[3];
};

TEST_F(SemaRunTest, EachOffModeShowsItsLampsWhileTheLightIsOff)
{
    const OffModeCase cases[] = {
        {SemaEnum::SEMA_OFF_MODE_OFF, {false, false, false}, {0, 0, 0}},
        {SemaEnum::SEMA_OFF_MODE_ONLY_RED, {true, true, true}, {2, 2, 2}},
        {SemaEnum::SEMA_OFF_MODE_BLINKING_RED, {true, false, true}, {2, 0, 2}},
    };
    for (const OffModeCase& c : cases) {
        Clock::setFixedTicks(at(11, 0, 0));
        Sema sema;
        sema.setOffMode(c.mode);
        armManual(sema);
        for (int second = 0; second < 3; ++second) {
            tickUntil(at(11, 0, second, 500));
            QString text;
            int state = -1;
            sema.getDisplay(text, state);
            EXPECT_EQ(sema.lampState().red, c.red[second]) << c.mode << " second " << second;
            EXPECT_EQ(state, c.state[second]) << c.mode << " second " << second;
        }
    }
}

// "All on" switches every output in turn, the pixel first and red last.
TEST_F(SemaRunTest, TheAllOnModeSwitchesEachOutputOnceWhileOff)
{
    Sema sema;
    sema.setOffMode(SemaEnum::SEMA_OFF_MODE_ON);
    armManual(sema);
    lamps.clear();
    tickUntil(at(10, 0, 3));
    QVector<uint> sets;
    for (const LampCall& call : lamps) {
        if (call.setMask != 0)
            sets << call.setMask;
    }
    EXPECT_EQ(sets, (QVector<uint>{Sema::LampPixel, Sema::LampGreen, Sema::LampYellow, Sema::LampRed}));
}

TEST_F(SemaRunTest, PauseInManualModeWaitsForTheNextKeyAndStopResetsEverything)
{
    Sema sema;
    sema.setIsOff(false);
    EXPECT_TRUE(sema.isOff()) << "a stopped light is not switched on";
    armManual(sema);
    sema.setActivationTime();
    tickUntil(at(10, 0, 5));
    sema.setIsOff(true);
    EXPECT_EQ(sema.currentStep(), boost::optional<int>(0));
    const int tonesBefore = tones.size();
    tickUntil(at(10, 0, 12));
    EXPECT_EQ(tones.size(), tonesBefore) << "a paused light sounds nothing";

    sema.setSequenceStatus(false);
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_TRUE(sema.isOff());
    QString text;
    int state = -1;
    sema.getDisplay(text, state);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(state, 0);
    tick();
    EXPECT_FALSE(isPassArmed()) << "the pass stops its own entry";
}

// The start clock hears of the sequence when it is switched on, of each
// start order (with the steps only when the sequence changed or the serial
// lines ask for it again) and of the competitor due.
// The check reads the run state under the light's lock, as the pass writes
// it: it waits while the lock is held and goes on as soon as it is free.
TEST_F(SemaRunTest, AnImpulseIsCheckedOnTheRunStateTakenUnderTheLightsLock)
{
    Sema sema;
    armManual(sema);
    competitor.bibNumber = 3;
    competitor.run = 1;
    auto event = Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Event>::create(QVariant());
    event->setLogicalChannel(0);
    event->setPhysicalChannel(1);
    event->setTicks(DateTime::getDateTime());
    std::future<int> checked;
    {
        QMutexLocker held(sema.lightMutex());
        checked = std::async(std::launch::async, [&] { return sema.checkEvent(event); });
        EXPECT_EQ(checked.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
            << "the check read the run state without the lock";
    }
    ASSERT_EQ(checked.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the check kept waiting";
    EXPECT_EQ(checked.get(), 0) << "an armed light that is off leaves the start to the program";
    EXPECT_TRUE(sema.isCompetitorStarted()) << "the running sequence's competitor counts as started";
}

// Two toggles at once switch the light twice: the second reads what the
// first left, under the lock.
TEST_F(SemaRunTest, TwoPauseTogglesAtOnceCancelEachOther)
{
    Sema sema;
    armManual(sema);
    sema.setActivationTime();
    ASSERT_FALSE(sema.isOff());
    std::future<void> other;
    {
        QMutexLocker held(sema.lightMutex());
        other = std::async(std::launch::async, [&] { sema.changePause(); });
        // The other toggle is under way, waiting for the lock.
        EXPECT_EQ(other.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        sema.changePause();
        EXPECT_TRUE(sema.isOff());
    }
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(sema.isOff());
}

TEST_F(SemaRunTest, TheStartClockGetsItsMessagesInOrder)
{
    Sema sema;
    armManual(sema);
    competitor.bibNumber = 12;
    competitor.run = 1;
    tick();
    sema.setActivationTime();
    tickUntil(at(10, 0, 22));
    sema.setActivationTime();
    tickUntil(at(10, 0, 44));
    sequenceStale = true;
    sema.setActivationTime();
    tickUntil(at(10, 0, 46));
    sema.setSequenceStatus(false);

    EXPECT_EQ(clockSections(), (QStringList{"SetSequence", "SetStopSequence", "SetBibNumber", "SetStartSequence",
                                            "SetStopSequence", "SetStartSequence", "SetStopSequence",
                                            "SetStartSequence", "SetStopSequence"}));
    QVector<QJsonObject> orders;
    for (const ClockMessage& message : clockMessages) {
        if (message.section == QLatin1String("SetStartSequence"))
            orders << message.data;
    }
    ASSERT_EQ(orders.size(), 3);
    EXPECT_TRUE(orders[0].contains(QStringLiteral("Sequence"))) << "a new sequence identifier";
    EXPECT_FALSE(orders[1].contains(QStringLiteral("Sequence"))) << "the same one";
    EXPECT_TRUE(orders[2].contains(QStringLiteral("Sequence"))) << "asked again by the serial lines";
    EXPECT_FALSE(sequenceStale);
    EXPECT_EQ(orders[0].value(QStringLiteral("BibNumber")).toString(), QStringLiteral("12"));
    EXPECT_EQ(orders[0].value(QStringLiteral("SequenceId")).toString(),
              QStringLiteral("FB5BC35B-EAF3-4E19-BB64-F5387B230522"));
    EXPECT_EQ(orders[0].value(QStringLiteral("SequenceMode")).toInt(), 0);
}

TEST_F(SemaRunTest, AStartedCompetitorIsNoLongerSentToTheClock)
{
    Sema sema;
    armManual(sema);
    competitor.bibNumber = 12;
    tick();
    sema.markCompetitorStarted(13);
    competitor.bibNumber = 14;
    tick();
    sema.markCompetitorStarted(14);
    competitor.bibNumber = 15;
    tick();
    QStringList bibs;
    for (const ClockMessage& message : clockMessages) {
        if (message.section == QLatin1String("SetBibNumber"))
            bibs << message.data.value(QStringLiteral("BibNumber")).toString();
    }
    EXPECT_EQ(bibs, (QStringList{"12", "14"}));
}

TEST_F(SemaRunTest, WhileOffTheDisplayShowsTheNextStartUntilItsMoment)
{
    Sema sema;
    armManual(sema);
    sema.setNextStart(at(10, 0, 3));
    tickUntil(at(10, 0, 1, 500));
    QString text;
    int state = 0;
    sema.getDisplay(text, state);
    EXPECT_EQ(text, timeOfDay(at(10, 0, 3)));
    tickUntil(at(10, 0, 4, 500));
    sema.getDisplay(text, state);
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
} // namespace SemaRunTest

namespace SemaTabBoardTest {
namespace {

using namespace SemaRunFixture;

struct TabCall
{
    QString what;
    bool operator==(const TabCall& other) const { return what == other.what; }
};

// The small board at the start records each operation it is handed, as
// text.
class SemaTabBoard : public SemaRun
{
protected:
    void extendLinks(Sema::Links& links) override
    {
        links.tabClearRect = [this](int type, int x, int y, int width, int height, uint operation) {
            record(QStringLiteral("clear %1 %2,%3 %4x%5 op%6").arg(type).arg(x).arg(y).arg(width).arg(height).arg(
                operation));
        };
        links.tabGraphicText = [this](int type, int x, int y, int font, uint operation, const QString& text) {
            record(QStringLiteral("text %1 %2,%3 f%4 op%5 [%6]").arg(type).arg(x).arg(y).arg(font).arg(operation).arg(
                text));
        };
        links.tabGraphicTime = [this](int type, int x, int y, int font, uint operation, uint format, qint64 ticks) {
            record(QStringLiteral("time %1 %2,%3 f%4 op%5 %6 %7")
                       .arg(type)
                       .arg(x)
                       .arg(y)
                       .arg(font)
                       .arg(operation)
                       .arg(format, 0, 16)
                       .arg(ticks));
        };
        links.tabTextLine = [this](uint lineCode, const QString& text) {
            record(QStringLiteral("line %1 [%2]").arg(lineCode, 0, 16).arg(text));
        };
        links.tabTextTime = [this](uint lineCode, uint format, qint64 ticks) {
            record(QStringLiteral("linetime %1 %2 %3").arg(lineCode, 0, 16).arg(format, 0, 16).arg(ticks));
        };
        links.athleteName = [](uint, uint) { return QStringList{QStringLiteral("ROSSI M."), QStringLiteral("ITA")}; };
    }

    void record(const QString& what)
    {
        QMutexLocker lock(&m_mutex);
        board << what;
    }

    QStringList taken()
    {
        QMutexLocker lock(&m_mutex);
        QStringList all = board;
        board.clear();
        return all;
    }

    QStringList board;
};

struct BibLineCase
{
    SemaEnum::SemaTabType kind;
    uint bib;
    const char* line;
};

// Text boards: the bib line at 0xF08, the bib in three places (modulo
// 1000) and the name; the four-line board puts the next start first.
TEST_F(SemaTabBoard, TextBoardsShowTheBibLineOfTheCompetitorDue)
{
    const BibLineCase cases[] = {
        {SemaEnum::TAB_BEEPER_QUARN_2, 1234, "line f08 [ 234ROSSI M. ITA]"},
        {SemaEnum::TAB_BEEPER_QUARN_2, 7, "line f08 [   7ROSSI M. ITA]"},
        {SemaEnum::TAB_BEEPER_QUARN_4, 7, "line f08 [ 10:05:00 N  7ROSSI M. ITA]"},
    };
    for (const BibLineCase& c : cases) {
        Clock::setFixedTicks(at(10, 4, 0));
        Sema sema;
        sema.setSemaTabType(c.kind);
        sema.setSequenceStatus(true);
        sema.setNextStart(at(10, 5, 0));
        competitor.bibNumber = c.bib;
        competitor.run = 1;
        taken();
        tickUntil(at(10, 4, 1, 500));
        const QStringList shown = taken();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.line))) << c.kind << ": " << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("linetime f00 4025 %1").arg(at(10, 4, 1) % Day)))
            << "the time of day while the light is off";
        // The same line is not sent again.
        tickUntil(at(10, 4, 2, 500));
        EXPECT_FALSE(taken().contains(QString::fromLatin1(c.line)));
        competitor.bibNumber.reset();
        tickUntil(at(10, 4, 3, 500));
        EXPECT_TRUE(taken().contains(QStringLiteral("line f08 [%1]").arg(QString(36, QLatin1Char(' ')))))
            << "without a bib the line is blanked";
    }
}

// Graphic boards: switched off, the time of day and the bib line with the
// first name text; on, the START and TIME layout and the countdown.
TEST_F(SemaTabBoard, GraphicBoardsDrawTheirLayoutTimesAndBibLine)
{
    for (const auto& [kind, type] : {std::pair{SemaEnum::TAB_BEEPER_VENDRIX, 1}, {SemaEnum::TAB_BEEPER_ZINTEL, 13}}) {
        Clock::setFixedTicks(at(10, 0, 0));
        Sema sema;
        sema.setSemaTabType(kind);
        sema.setSequenceStatus(true);
        competitor.bibNumber = 1012;
        competitor.run = 1;
        taken();
        tickUntil(at(10, 0, 0, 500));
        const QString t = QString::number(type);
        EXPECT_EQ(taken(), (QStringList{"clear " + t + " 0,360 90x24 op128",
                                        "time " + t + " 30,372 f128 op2 4025 " + QString::number(at(10, 0, 0) % Day),
                                        "clear " + t + " 0,360 90x12 op128", "text " + t + " 0,360 f128 op2 [N 12  ]",
                                        "text " + t + " 36,360 f128 op2 [ROSSI M.]", "text " + t + " 0,0 f0 op0 []"}));

        sema.setActivationTime();
        tickUntil(at(10, 0, 2, 500));
        const QStringList on = taken();
        EXPECT_TRUE(on.contains("text " + t + " 0,368 f128 op1 [START]")) << on.join('|').toStdString();
        EXPECT_TRUE(on.contains("text " + t + " 0,376 f128 op1 [TIME ]"));
        EXPECT_TRUE(on.contains("time " + t + " 36,368 f128 op1 2205 " + QString::number(-9 * Second)))
            << on.join('|').toStdString();
        EXPECT_TRUE(on.contains("text " + t + " 35,360 f128 op1 [ROSSI M.]"));
    }
}

} // namespace
} // namespace SemaTabBoardTest
