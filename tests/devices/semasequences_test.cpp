// The start light's sequence types: the ready-made step tables a new light
// holds, their names, and the shortest repetition each allows.
#include "semastepexpect.h"

#include "devices/sema.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace SemaSequencesTest {
namespace {

using Kx::Qiv3::UI::Sema;
using Kx::Qiv3::UI::SemaInterval;

// Expected values of one step. The members run time, colour, sound, window, whereas SemaInterval
// takes time, sound, colour, window, so a row cannot be copied from one to the other unchanged.
struct Step
{
    // Relative to the start at 0, negative before it, in units of 50000 to the second: -500000 is
    // ten seconds before the start.
    qint64 time;
    SemaEnum::SemaColor color;
    SemaEnum::SemaSound sound;
    bool window;
};

constexpr auto OFF = SemaEnum::SEMA_COLOR_OFF;
constexpr auto RED = SemaEnum::SEMA_COLOR_RED;
constexpr auto GREEN = SemaEnum::SEMA_COLOR_GREEN;
constexpr auto PIXEL = SemaEnum::SEMA_COLOR_PIXEL;
constexpr auto YELLOW_PIXEL = SemaEnum::SEMA_COLOR_YELLOW_PIXEL;
constexpr auto NONE = SemaEnum::NO_SEMA_SOUND;
constexpr auto BIP = SemaEnum::SEMA_SOUND_BIP;
constexpr auto LONG_BIP = SemaEnum::SEMA_SOUND_LONG_BIP;
constexpr auto LONG_BOOP = SemaEnum::SEMA_SOUND_LONG_BOOP;

// One sequence type with all that the tests expect of it. Empty steps with a repetition of 0
// describe a type that a new light holds without any steps.
struct PresetCase
{
    int type;
    const char* name;
    std::vector<Step> steps;
    // Last time minus first time. The filled sequences here all end dark and silent, so none gets
    // the extra second: Rally gives 1050000 + 500000 = 1550000.
    qint64 minRepetition;
};

// As the operator's sequences are documented: Alpine ski and Rally step by
// step, the others by what they change of those.
std::vector<Step> alpineSki()
{
    // The window opens with step 1, five seconds before the start, and closes with step 7, five
    // seconds after it. nordicSki() replaces steps by index, so inserting or reordering rows here
    // changes that sequence as well.
    return {{-500000, RED, LONG_BOOP, false}, {-250000, GREEN, BIP, true}, {-200000, GREEN, BIP, true},
            {-150000, GREEN, BIP, true},      {-100000, GREEN, BIP, true}, {-50000, GREEN, BIP, true},
            {0, GREEN, LONG_BIP, true},       {250000, RED, NONE, false},  {500000, OFF, NONE, false}};
}

std::vector<Step> nordicSki()
{
    std::vector<Step> steps = alpineSki();
    // Step 1 stays red and outside the window, so the window opens one second later, at -200000.
    // Step 7 closes it after three seconds instead of five. The first and last times stay, and
    // with them the shortest repetition of 1000000.
    steps[1] = {-250000, RED, BIP, false};
    steps[2] = {-200000, RED, BIP, true};
    steps[7] = {150000, RED, NONE, false};
    return steps;
}

// Rally and the sequences that differ from it only in when the light goes
// off.
std::vector<Step> rallyGoingOffAt(qint64 offAt)
{
    // The first step is fixed at -500000, so the shortest repetition is offAt + 500000, for
    // example 800000 + 500000 = 1300000. presetCases() writes that sum out by hand, so both
    // numbers must change together.
    return {{-500000, RED, LONG_BOOP, false},     {-250000, YELLOW_PIXEL, BIP, false}, {-200000, PIXEL, BIP, false},
            {-150000, PIXEL, BIP, false},         {-100000, PIXEL, BIP, false},        {-50000, PIXEL, BIP, false},
            {0, GREEN, LONG_BIP, true},           {offAt, OFF, NONE, false}};
}

const std::vector<PresetCase>& presetCases()
{
    // Built once on the first call and kept until the program ends, so the references the tests
    // take into it stay valid.
    static const std::vector<PresetCase> cases{
        {SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, "Alpine ski", alpineSki(), 1000000},
        {SemaEnum::SEMA_SEQUENCE_NORDIC_SKI, "Nordic ski", nordicSki(), 1000000},
        {SemaEnum::SEMA_SEQUENCE_RALLY, "Rally", rallyGoingOffAt(1050000), 1550000},
        {SemaEnum::SEMA_SEQUENCE_SHAKEDOWN, "Shakedown", rallyGoingOffAt(800000), 1300000},
        {SemaEnum::SEMA_SEQUENCE_PERSONAL_1, "Personal 1", {}, 0},
        {SemaEnum::SEMA_SEQUENCE_PERSONAL_2, "Personal 2", {}, 0},
        {SemaEnum::SEMA_SEQUENCE_PERSONAL_3, "Personal 3", {}, 0},
        {SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN,
         "Up hill no Countdown",
         {{-500000, RED, LONG_BOOP, false}, {0, GREEN, LONG_BIP, true}, {550000, OFF, NONE, false}},
         1050000},
        {SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN, "Up hill Countdown", rallyGoingOffAt(550000), 1050000},
    };
    return cases;
}

// Reads the steps both as four parallel lists and one by one as whole steps, so the two ways of
// reading must agree. A failed ASSERT leaves this function only; the calling test goes on with its
// next case.
void expectSteps(Sema& sema, int type, const std::vector<Step>& steps)
{
    ASSERT_EQ(sema.stepCount(type), int(steps.size()));
    const QVariantList times = sema.getListIntervalTime(type);
    const QVariantList colors = sema.getListIntervalColor(type);
    const QVariantList sounds = sema.getListIntervalSound(type);
    const QVariantList windows = sema.getListIntervalIsFalseStartWindow(type);
    // stepCount() ends at the first gap, but the lists also report steps beyond one. Both sizes
    // match only when the type's steps are numbered from 0 without a gap.
    ASSERT_EQ(times.size(), int(steps.size()));
    for (int index = 0; index < int(steps.size()); ++index) {
        SCOPED_TRACE(index);
        const Step& step = steps[size_t(index)];
        EXPECT_EQ(times.at(index).toLongLong(), step.time);
        EXPECT_EQ(colors.at(index).toInt(), int(step.color));
        EXPECT_EQ(sounds.at(index).toInt(), int(step.sound));
        EXPECT_EQ(windows.at(index).toBool(), step.window);
        // Sound comes before colour here, in SemaInterval's order.
        SemaStepExpect::expectStep(sema.getInterval(index, type), {step.time, step.sound, step.color, step.window});
    }
}

TEST(SemaPresetTest, ANewLightHoldsEveryReadyMadeSequenceUnderItsOwnType)
{
    Sema sema;
    for (const PresetCase& c : presetCases()) {
        SCOPED_TRACE(c.name);
        expectSteps(sema, c.type, c.steps);
    }
    // The three personal types add nothing, which leaves 45 steps. Counting after the loop also
    // shows that the readers used above created no steps.
    EXPECT_EQ(sema.intervals().size(), 9 + 9 + 8 + 8 + 3 + 8);
}

TEST(SemaPresetTest, ANewLightRunsAlpineSkiAndIsOffAndStopped)
{
    Sema sema;
    // A new light's list already has its one entry at position 0.
    EXPECT_EQ(sema.getListSequenceType(), QVariantList{SemaEnum::SEMA_SEQUENCE_ALPINE_SKI});
    EXPECT_TRUE(sema.isOff());
    EXPECT_FALSE(sema.property("sequenceStatus").toBool());
    EXPECT_EQ(sema.sequenceMode(), SemaEnum::SEQUENCE_MODE_MANUAL);
    EXPECT_EQ(sema.semaTabType(), SemaEnum::TAB_BEEPER_NO_TAB);
    EXPECT_EQ(sema.logicalChannelBlueFalseStart(), 65531u);
    // An invalid QVariant means not set, which differs from 0, a valid time at midnight.
    EXPECT_FALSE(sema.getStartTime().isValid());
    EXPECT_FALSE(sema.getStartDate().isValid());
    EXPECT_FALSE(sema.getRepetitionTime().isValid());
}

// Each configuration writes its sequence under the type it is given, which
// is how the editor copies one into a personal sequence.
TEST(SemaPresetTest, EachConfigurationWritesItsSequenceUnderTheGivenType)
{
    const struct
    {
        const char* method;
        int preset;
    } cases[] = {
        {"configurationAlpineSki", SemaEnum::SEMA_SEQUENCE_ALPINE_SKI},
        {"configurationNordicSki", SemaEnum::SEMA_SEQUENCE_NORDIC_SKI},
        {"configurationRally", SemaEnum::SEMA_SEQUENCE_RALLY},
        {"configurationShakedown", SemaEnum::SEMA_SEQUENCE_SHAKEDOWN},
        {"configurationUpHillNoCountdown", SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN},
        {"configurationUpHillCountdown", SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Sema sema;
        // Called by name, so the test also fails when a configuration can no longer be invoked
        // through the meta-object system.
        ASSERT_TRUE(QMetaObject::invokeMethod(&sema, c.method, Q_ARG(int, SemaEnum::SEMA_SEQUENCE_PERSONAL_2)));
        // The written copy must equal the ready-made steps, so the expected rows are looked up by
        // the preset's type and compared under the personal one.
        for (const PresetCase& preset : presetCases()) {
            if (preset.type == c.preset)
                expectSteps(sema, SemaEnum::SEMA_SEQUENCE_PERSONAL_2, preset.steps);
        }
        // A neighbouring personal sequence stays empty: the steps go to the given type alone.
        EXPECT_EQ(sema.stepCount(SemaEnum::SEMA_SEQUENCE_PERSONAL_1), 0);
    }
}

TEST(SemaPresetTest, NamesAndIdentifiersOfEveryTypeAndNoneForOtherValues)
{
    const Sema sema;
    for (const PresetCase& c : presetCases())
        EXPECT_EQ(sema.getStringSequenceType(c.type), QString::fromLatin1(c.name));
    // A value that is no type gives an empty text instead of falling back to some type's name.
    for (int value : {-1, 9, 100}) {
        EXPECT_TRUE(sema.getStringSequenceType(value).isEmpty()) << value;
        EXPECT_TRUE(sema.getIdSequenceType(value).isEmpty()) << value;
    }
}

TEST(SemaPresetTest, TheListNamesItsTypesInPositionOrder)
{
    Sema sema;
    // Position 2 is written before position 1 to show that the list follows positions, not the
    // order of writing. Position 0 keeps the Alpine ski of a new light.
    sema.setSequenceType(2, SemaEnum::SEMA_SEQUENCE_RALLY);
    sema.setSequenceType(1, SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN);
    EXPECT_EQ(sema.getStringListSequenceType(), QStringLiteral("Alpine ski, Up hill Countdown, Rally"));
    EXPECT_EQ(sema.getListSequenceType(),
              (QVariantList{SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN,
                            SemaEnum::SEMA_SEQUENCE_RALLY}));
    // An absent position reads as Alpine ski and stays in the list.
    EXPECT_EQ(sema.getSequenceType(5), SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    // Reading position 5 added that one entry to the three before it; positions 3 and 4 were not
    // filled in.
    EXPECT_EQ(sema.getListSequenceType().size(), 4);
    // Clearing removes position 0 too, so the list is really empty and does not return to the
    // initial Alpine ski.
    sema.clearSequenceType();
    EXPECT_TRUE(sema.getListSequenceType().isEmpty());
    EXPECT_TRUE(sema.getStringListSequenceType().isEmpty());
}

// From the first step to the last, one second more when the last still
// shows or sounds; only in automatic mode.
TEST(SemaMinRepetitionTest, EachSequenceAllowsItsOwnShortestRepetition)
{
    for (const PresetCase& c : presetCases()) {
        SCOPED_TRACE(c.name);
        Sema sema;
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        sema.setSequenceType(0, c.type);
        // This call works the value out and stores it; lastMinRepetitionTime() then returns what
        // was stored, so the order of the two checks matters.
        EXPECT_EQ(sema.getMinRepetitionTime(), c.minRepetition);
        // For an empty personal sequence the stored value is a real 0, not none.
        EXPECT_EQ(sema.lastMinRepetitionTime(), boost::optional<qint64>(c.minRepetition));
    }
}

TEST(SemaMinRepetitionTest, ALastStepThatShowsOrSoundsAddsASecond)
{
    // The steps run from -100000 to 200000, a span of 300000. A colour other than off or none, or
    // any sound, on the last step adds 50000, one second; having both adds it once.
    const struct
    {
        SemaEnum::SemaColor color;
        SemaEnum::SemaSound sound;
        qint64 expected;
    } cases[] = {
        {SemaEnum::NO_SEMA_COLOR, NONE, 300000},
        {OFF, NONE, 300000},
        {RED, NONE, 350000},
        {OFF, BIP, 350000},
        {PIXEL, LONG_BOOP, 350000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.color) * 10 + int(c.sound));
        Sema sema;
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_PERSONAL_1);
        sema.setInterval(0, SemaEnum::SEMA_SEQUENCE_PERSONAL_1, {-100000, BIP, RED, false});
        sema.setInterval(1, SemaEnum::SEMA_SEQUENCE_PERSONAL_1, {200000, c.sound, c.color, false});
        // A step after a gap does not belong to the sequence.
        sema.setInterval(3, SemaEnum::SEMA_SEQUENCE_PERSONAL_1, {900000, BIP, RED, false});
        // If step 3 counted despite the missing step 2, the result would be 900000 + 100000 +
        // 50000 = 1050000.
        EXPECT_EQ(sema.getMinRepetitionTime(), c.expected);
    }
}

TEST(SemaMinRepetitionTest, OtherModesAndEmptySequencesAllowAnyRepetition)
{
    Sema sema;
    QSignalSpy changed(&sema, &Sema::lastMinRepetitionTimeChanged);
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    EXPECT_EQ(sema.getMinRepetitionTime(), 1000000);
    EXPECT_EQ(sema.getMinRepetitionTime(), 1000000);
    EXPECT_EQ(changed.count(), 1) << "only a new value is announced";
    sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_PERSONAL_3);
    // The sequence has no steps, so the value falls from 1000000 to 0, and that change is the
    // second announcement.
    EXPECT_EQ(sema.getMinRepetitionTime(), 0);
    EXPECT_EQ(changed.count(), 2);
    for (auto mode : {SemaEnum::SEQUENCE_MODE_MANUAL, SemaEnum::SEQUENCE_MODE_AUTOSTART}) {
        sema.setSequenceMode(mode);
        // Rally has a shortest repetition of its own, so the 0 expected next comes from the mode
        // and not from an empty sequence.
        sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
        EXPECT_EQ(sema.getMinRepetitionTime(), 0);
        EXPECT_EQ(sema.lastMinRepetitionTime(), boost::none);
    }
    // The third announcement is the stored 0 becoming none in manual mode; in autostart mode it is
    // none already.
    EXPECT_EQ(changed.count(), 3) << "the stored value was cleared once";
}

} // namespace
} // namespace SemaSequencesTest
