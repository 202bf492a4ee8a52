// The settings of each timing program on a real race file: the keys each
// program writes with their documented defaults, and their values after the
// file was closed and opened again.
#include "../race/racefilefixture.h"

#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "race/settingkey.h"

#include <QMetaProperty>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using UI::RunningRace;
using Texts = std::map<std::string, std::string>;

// One parameter of the suite. The same map serves twice: its keys say which rows to read from the
// race file, its values what those rows must hold.
struct ProgramCase
{
    // Passed to storeRace as the race's code and also used as the test's name suffix, so it must
    // be unique in the table and hold only letters, digits and underscores.
    const char* configuration;
    // Every key the program writes, with the text of its default.
    Texts defaults;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramCase. Without it a failure would print the parameter as raw bytes instead of the code.
void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.configuration;
}

// A key added here must also be changed by changeEverySetting, or the reopening test reports it as
// not changed. A key the program writes but the table lacks fails the defaults test, which
// compares the whole set.
const std::vector<ProgramCase>& programCases()
{
    // Built on the first call, so the table exists when the suite is registered, whatever the
    // order of static initialisation.
    static const std::vector<ProgramCase> cases{
        {"SI_AS",
         {{"LapToBeStop", "0"},         {"IsLockKeyDeleteEvent", "0"}, {"IsBreakLineAfterEvent", "0"},
          {"IsDisplayboardActiveInEditMenu", "0"}, {"LastLapsMode", "0"}, {"IsPrintAllNetTimesAtStop", "1"},
          {"IsReferenceTimeGundersen", "0"}, {"IsAutoStartStopChange", "1"}, {"StopToIncreaseRun", "0"},
          {"IsShowRankLap", "0"},       {"IsStartAutoSearch", "0"},    {"IsLapAutoSearch", "0"},
          {"IsStopAutoSearch", "1"},    {"IsStopAutoStore", "0"},      {"StopEditTime", "500"},
          {"LapEditTime", "500"},       {"LapDisplayTime", "500"},     {"IsLapAutoStore", "0"},
          {"LapMode", "0"},             {"AutoSkip", "0"},             {"StartEditTime", "600"},
          {"DelayRadioBEvent", "0"}}},
        {"PC_SA",
         {{"ResendDataCount", "20"},    {"CheckEventExist", "0"},      {"SendOnlyEventsWithBibNumber", "0"},
          {"TimeToConfirm", "6"},       {"TimeToInsertNumber", "0"},   {"IsAlwaysInEdit", "0"},
          {"IsPrintTimeImmediately", "0"}, {"BibMode", "0"},           {"AvailableInterval1", "30"},
          {"AvailableInterval2", "60"}, {"AvailableInterval3", "120"}, {"TubesCount", "0"},
          {"HoldHoffTimeFastTube", "0"}, {"IsPrintSkippedEvents", "1"}}},
        {"SS_AT",
         {{"LapToBeStop", "0"},         {"TimeLapBlocked", "0"},       {"StopTimeAfterArrival", "0"},
          {"IsPrintOnlySplit", "0"},    {"IsStartLikeStop", "0"},      {"IsNewRaceAfterStop", "0"},
          {"IsPrintStartTime", "0"},    {"HoldoffTime", "0"},          {"IsPrintAllNetTimesAtStop", "0"},
          {"IsSingleCountdown", "1"},   {"BaseTime", "0"},             {"IsFollowTimeOfDay", "0"},
          {"CurrentLapToBeStop", "1"},  {"IsAlwaysInEdit", "1"},       {"CurrentHippodromeSequence", "-1"}}},
        {"SJ_SJ",
         {{"ConcourseType", "0"},       {"PhaseRankType", "0"},        {"IsBreakLineAfterEvent", "1"},
          {"TableFISE", "A"},           {"TableFISE2", "A"},           {"StartTime", "45"},
          {"StartTime2", "45"},         {"MaxTime", "60"},             {"MaxTime2", "60"},
          {"TimeLimit", "120"},         {"TimeLimit2", "120"},         {"CoeffMaxTime", "1"},
          {"CoeffMaxTime2", "1"},       {"TypeOfStop", "65535"},       {"TypeOfStop1", "65535"},
          {"TypeOfStart2", "0"},        {"IsTakeDelayAfterCountdown", "1"}, {"IsDeletedAfterPhase1", "1"},
          {"IsNoWaitCountdown", "0"},   {"AddPreviousRuns", "0"},      {"IsTakeDisqualified", "0"},
          {"IsSubtractPenaltyIfMaxTime", "0"}, {"IsTakePointForPhase2", "0"}, {"IsEqualPenaltyEqualRank", "0"},
          {"IsEqualPenaltyEqualRankFirstPhase", "0"}, {"IsClockAdvise", "1"}, {"MaxNumberInRank", "0"},
          {"IsShowPenaltyOnDisplayboard", "1"}, {"SecondsForPoint", "50000"}, {"SecondsForPoint2", "50000"},
          {"IsAddTimeCorrectionAtEnd", "0"}, {"IsShowCountdownOnDisplayboard", "1"}, {"AddPenaltyTableC", "1"},
          {"IsPenaltyFromTolmar", "0"}, {"IsNewRaceAfterStop", "0"},   {"AvailablePenalty1", "0"},
          {"AvailablePenalty2", "4"},   {"AvailablePenalty3", "0"},    {"AvailableTimeCorrection1", "3"},
          {"AvailableTimeCorrection2", "6"}, {"AvailableTimeCorrection3", "4"}, {"OptimalTime", "0"},
          {"DelayRadioBEvent", "0"}}},
        {"SW_MA",
         {{"IsSessionConfigured", "0"}, {"TimeFalseStartAnte", "1000"}, {"TimeFalseStartPost", "125"},
          {"PoolLength", "25"},         {"IsUsingBibNumbers", "0"},    {"IsPrintHeader", "0"},
          {"TotalSides", "1"},          {"DeltaManual", "0"},          {"AutoManual", "0"},
          {"AutoTouchpad", "0"},        {"IsPrintManualTime", "1"},    {"IsPrintTimeDifference", "0"},
          {"IsPrintComplete", "0"},     {"IsUsingSpecialLength", "0"}, {"IsLaneNumberFrom0", "0"},
          {"IsDirectionRightToLeft", "0"}, {"IsBottomToTop", "0"},     {"SpecialLengths", "{}"},
          {"IsAssignRowingEventsOnlyToCurrentRun", "0"}, {"IsPrintSkippedTimes", "1"},
          {"IsArmedStartEnabled", "0"}, {"IsStaticRankingOnDisplayboard", "0"}}},
        {"PS_AS",
         {{"LapToBeStop", "0"},         {"StartMode", "0"},            {"MaxGap", "0"},
          {"IsAutoMaxGap", "0"},        {"LeftTrackSide", "1073741824"}, {"LeftTrackSideDisplayboard", "1073741824"},
          {"IsPrintAllNetTimesAtStop", "1"}, {"DragsterMode", "0"},    {"IsUsePhaseBracket", "0"},
          {"IsBreakLineAfterEvent", "0"}, {"IsStartLikeStop", "0"},    {"IsRankingByChallenges", "0"}}},
        {"DT_CY",
         {{"LapToBeStop", "4"},         {"MaxGap", "0"},               {"IsAutoMaxGap", "0"},
          {"LeftTrackSide", "1073741824"}, {"LeftTrackSideDisplayboard", "1073741824"},
          {"IsPrintAllNetTimesAtStop", "1"}, {"IsUsePhaseBracket", "0"}, {"IsBreakLineAfterEvent", "0"},
          {"TimeLapBlocked", "10"},     {"IsHandleHalfTurn", "0"},     {"IsChangeTrackAfterStart", "0"},
          {"IsUseBibNumberInFlag", "0"}, {"IsRankingByChallenges", "0"}, {"IsReverseTrack", "0"}}},
        {"TL_TR",
         {{"IsPrintAllNetTimesAtStop", "0"}, {"ConfirmTimeStart", "300000"}, {"ConfirmTimeLap", "150000"},
          {"ConfirmTimeStop", "1500000"}, {"IsShowInfo", "0"}}},
        {"VT_TR", {{"TubesSequence", "[]"}}},
    };
    return cases;
}

// The race's program object and the keys that fill its own properties (none
// for vintage cars training, whose one key is a list).
std::pair<QObject*, const UI::SettingKeys*> programOf(RunningRace& race)
{
    // All lookups run, and those for a program of another type give null. The addresses of the key
    // lists leave this function, so settingKeys() must keep returning a reference to a list that
    // lives on.
    const std::pair<QObject*, const UI::SettingKeys*> programs[] = {
        {UI::programOf<UI::PrgSingleStart>(race), &UI::PrgSingleStart::settingKeys()},
        {UI::programOf<UI::PrgPcOnline>(race), &UI::PrgPcOnline::settingKeys()},
        {UI::programOf<UI::PrgSimpleStopwatch>(race), &UI::PrgSimpleStopwatch::settingKeys()},
        {UI::programOf<UI::PrgShowJumping>(race), &UI::PrgShowJumping::settingKeys()},
        {UI::programOf<UI::PrgSwimming>(race), &UI::PrgSwimming::settingKeys()},
        {UI::programOf<UI::PrgParallelSlalom>(race), &UI::PrgParallelSlalom::settingKeys()},
        {UI::programOf<UI::PrgDualTimer>(race), &UI::PrgDualTimer::settingKeys()},
        {UI::programOf<UI::PrgTrainingLight>(race), &UI::PrgTrainingLight::settingKeys()},
    };
    for (const auto& program : programs) {
        if (program.first)
            return program;
    }
    // The null list tells changeEverySetting to skip the property loop; the tube sequence is set
    // there by its own setter.
    return {UI::programOf<UI::PrgVintageCarsTraining>(race), nullptr};
}

// A value of the property's type that is not the one it holds.
QVariant otherValue(const QVariant& held)
{
    switch (held.type()) {
    case QVariant::Bool:
        return !held.toBool();
    // A half is exact in binary, so 1 becomes 1.5 and the stored text can be compared without
    // rounding noise.
    case QVariant::Double:
        return held.toDouble() + 0.5;
    // Differs from the text A that the show jumping table expects. A property that already held C
    // would come back unchanged.
    case QVariant::String:
        return QStringLiteral("C");
    // The step is larger than 32 bits can hold, so a value cut to an int on its way to the file
    // and back would be noticed: 60 becomes 5000000060.
    case QVariant::LongLong:
        return held.toLongLong() + 5000000000LL;
    // A held 0 becomes 3 and -1 becomes 2. The sum is made in 64 bits and narrowed, because Qt
    // writes an enumeration property from an int, not from a 64-bit number.
    default:
        // Enumerations and 32-bit numbers take an int.
        return int(held.toLongLong() + 3);
    }
}

// A flag a program holds from its making may differ from the value its key
// reads back when the race stored none: it is then already changed.
bool differsFromDefault(const QVariant& held, const UI::SettingKey& key)
{
    // Only flags need this test. With true held and false as the default, otherValue would flip
    // the flag to false, which is the default itself, and the setting would no longer count as
    // changed.
    return held.type() == QVariant::Bool && key.defaultValue.type() == QVariant::Bool
           && held.toBool() != key.defaultValue.toBool();
}

// Every setting the program keeps, changed away from what it holds (or left
// where it already differs from its default); its tables (which a race
// without rows leaves as they are) too when asked.
void changeEverySetting(RunningRace& race, bool withTables = true)
{
    // The key list covers only the program's own properties; the laps to the stop, the radio
    // delay, the rowing flag and the two tables follow through their setters.
    const auto [program, keys] = programOf(race);
    if (keys) {
        for (const UI::SettingKey& key : *keys) {
            const QVariant held = program->property(key.property);
            // An invalid variant means that the object has no property of this name. The assertion
            // leaves only this helper, not the calling test, which runs on and may report further
            // failures.
            ASSERT_TRUE(held.isValid()) << key.key;
            if (!differsFromDefault(held, key)) {
                // For a name the class does not declare, setProperty would create a dynamic
                // property and return false, so true proves that a declared property took the
                // value.
                ASSERT_TRUE(program->setProperty(key.property, otherValue(held))) << key.key;
            }
        }
    }
    // Held by the race, not by the program. The 7 differs from both defaults in the table, 0 and
    // 4; where a program's table lacks the key, its value is not compared.
    race.setLapToBeStop(7);
    if (auto* singleStart = UI::programOf<UI::PrgSingleStart>(race))
        singleStart->setDelayRadioBEvent(123);
    if (auto* showJumping = UI::programOf<UI::PrgShowJumping>(race))
        showJumping->setDelayRadioBEvent(123);
    // True is a change only where the default is false, as for SW_MA. A rowing configuration that
    // defaults to true would need the opposite value.
    if (auto* swimming = UI::programOf<UI::PrgSwimming>(race))
        swimming->setIsAssignRowingEventsOnlyToCurrentRun(true);
    // Loading without rows does not reset the tables, so if they were filled, the defaults test
    // would find them saved in place of the expected {} and [].
    if (!withTables)
        return;
    if (auto* swimming = UI::programOf<UI::PrgSwimming>(race))
        swimming->setSpecialLengths({{1, 50}, {2, 25}});
    if (auto* vintageCars = UI::programOf<UI::PrgVintageCarsTraining>(race))
        vintageCars->setTubesSequence({{1, 2}, {2, 3}, {3, 1}});
}

// Reads the Settings rows themselves instead of asking the race object, so the tests see what
// reached the file and not what is still in memory.
class ProgramSettings : public RaceFileTest, public ::testing::WithParamInterface<ProgramCase>
{
protected:
    // The stored texts of the keys.
    Texts texts(const EntityPtr<Entities::Race>& race, const Texts& keys)
    {
        // The result has exactly the keys asked for, so a row that is missing shows up as a
        // differing value under its key when two maps are compared.
        Texts stored;
        for (const auto& entry : keys)
            stored[entry.first] = storedText(race, QString::fromStdString(entry.first));
        return stored;
    }

    // Limited to one race id, because raceKeys() stores a second race in the same file whose rows
    // must not mix with those of the race under test.
    static QSet<QString> storedKeys(const EntityPtr<Entities::Race>& race)
    {
        QSet<QString> keys;
        QSqlQuery query = exec(QStringLiteral("SELECT ParameterName FROM Settings WHERE idRace = ?"), {race->idRace()});
        while (query.next())
            keys.insert(query.value(0).toString());
        return keys;
    }

    // The keys that a race writes whatever its program.
    QSet<QString> raceKeys()
    {
        // The code is only needed to store a race; the null pointer below keeps the program out.
        // The save is checked with EXPECT because a fatal assertion cannot be used in a function
        // that returns a value.
        const EntityPtr<Entities::Race> race = storeRace(QStringLiteral("SI_AS"));
        RunningRace withoutProgram(nullptr, race, false);
        EXPECT_TRUE(withoutProgram.saveRaceParameters());
        return storedKeys(race);
    }
};

// A race without rows loads the defaults; saved again, each key of the
// program holds the text of its default, and the program writes no other.
TEST_P(ProgramSettings, EveryKeyOfTheProgramIsWrittenWithItsDefault)
{
    const ProgramCase& c = GetParam();
    const EntityPtr<Entities::Race> entity = storeRace(QLatin1String(c.configuration));
    auto race = openRace(entity);
    // Moves the settings off their defaults first, so that loading has to put them back. On a
    // fresh race, a load that did nothing would pass as well.
    changeEverySetting(*race, false);
    // Some setters store their setting at once: the race is to have none.
    exec(QStringLiteral("DELETE FROM Settings"));
    // The version that reads the radio delay back.
    race->setApplicationState({nullptr, [] { return Qiv3Enum::VARNOK_VERSION; }, nullptr});
    ASSERT_TRUE(race->loadRaceParameters());
    ASSERT_TRUE(race->saveRaceParameters());
    EXPECT_EQ(texts(entity, c.defaults), c.defaults);

    QSet<QString> expected;
    for (const auto& entry : c.defaults)
        expected.insert(QString::fromStdString(entry.first));
    // What the race writes without a program is subtracted, so a key in the table must not be
    // among those. The order in which the two sets are built does not matter, as each belongs to
    // its own race id.
    EXPECT_EQ(storedKeys(entity) - raceKeys(), expected);
}

TEST_P(ProgramSettings, EverySettingSurvivesClosingAndReopeningTheRaceFile)
{
    const ProgramCase& c = GetParam();
    const EntityPtr<Entities::Race> entity = storeRace(QLatin1String(c.configuration));
    Texts saved;
    {
        // Lives in its own block so that this handle is gone before the file is reopened; only the
        // saved texts are carried over.
        auto race = openRace(entity);
        // The edition that keeps the radio delay of every program.
        race->setApplicationState({nullptr, [] { return Qiv3Enum::VARNOK_VERSION; }, nullptr});
        changeEverySetting(*race);
        ASSERT_TRUE(race->saveRaceParameters());
        saved = texts(entity, c.defaults);
    }
    // Guards the comparison at the end: a setting still at its default would match after reopening
    // even if it had never been read back. For example, LapToBeStop must have gone from 0 to 7.
    for (const auto& entry : c.defaults)
        EXPECT_NE(saved.at(entry.first), entry.second) << entry.first << " was not changed";

    reopenFile();
    auto reopened = openRace(entity);
    reopened->setApplicationState({nullptr, [] { return Qiv3Enum::VARNOK_VERSION; }, nullptr});
    ASSERT_TRUE(reopened->loadRaceParameters());
    // The loaded values now exist only in memory, so the next save must write each of them again.
    // With the old rows left in place, the final comparison would pass even if loading had missed
    // a key.
    exec(QStringLiteral("DELETE FROM Settings"));
    ASSERT_TRUE(reopened->saveRaceParameters());
    EXPECT_EQ(texts(entity, c.defaults), saved);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSettings, ::testing::ValuesIn(programCases()),
                         [](const ::testing::TestParamInfo<ProgramCase>& param) {
                             // The names end in the code, as in
                             // EveryKeyOfTheProgramIsWrittenWithItsDefault/SI_AS, instead of a
                             // bare index.
                             return std::string(param.param.configuration);
                         });

// A separate fixture, because tests written with TEST_F cannot use one that expects a parameter.
class ProgramSettingRules : public RaceFileTest
{
};

// The radio delay is read back only by the version that delays the radio.
TEST_F(ProgramSettingRules, TheRadioDelayIsReadOnlyInItsVersion)
{
    for (const char* configuration : {"SI_AS", "SJ_SJ"}) {
        const EntityPtr<Entities::Race> entity = storeRace(QLatin1String(configuration));
        auto race = openRace(entity);
        // Too large for 32 bits, so reading it back in full also shows that the delay is kept as a
        // 64-bit number.
        race->saveValue(QStringLiteral("DelayRadioBEvent"), QStringLiteral("5000000000"));
        // Anything that is not single start is taken for show jumping, so a further code in the
        // loop needs its own branch here and in setDelay.
        const auto delay = [&race] {
            return UI::programOf<UI::PrgSingleStart>(race) ? UI::programOf<UI::PrgSingleStart>(race)->delayRadioBEvent()
                                          : UI::programOf<UI::PrgShowJumping>(race)->delayRadioBEvent();
        };
        const auto setDelay = [&race](qlonglong ticks) {
            if (UI::programOf<UI::PrgSingleStart>(race))
                UI::programOf<UI::PrgSingleStart>(race)->setDelayRadioBEvent(ticks);
            else
                UI::programOf<UI::PrgShowJumping>(race)->setDelayRadioBEvent(ticks);
        };
        // A marker that is neither the default 0 nor the stored value: if it survives the load,
        // the row was ignored and no default was applied either.
        setDelay(77);
        ASSERT_TRUE(race->loadRaceParameters());
        EXPECT_EQ(delay(), 77) << configuration;
        race->setApplicationState({nullptr, [] { return Qiv3Enum::VARNOK_VERSION; }, nullptr});
        // The row is still the one saved above; only the version has changed between the two
        // loads, so it alone decides whether the delay is read.
        ASSERT_TRUE(race->loadRaceParameters());
        EXPECT_EQ(delay(), 5000000000LL) << configuration;
    }
}

// Show jumping has no laps to the stop: the key is neither read nor written.
TEST_F(ProgramSettingRules, ShowJumpingLeavesTheLapsToTheStop)
{
    const EntityPtr<Entities::Race> entity = storeRace(QStringLiteral("SJ_SJ"));
    auto race = openRace(entity);
    race->saveValue(QStringLiteral("LapToBeStop"), QStringLiteral("9"));
    // The row says 9 and the race 5, so finding 5 after the load proves that the row was not read.
    race->setLapToBeStop(5);
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_EQ(race->lapToBeStop(), 5U);
    // Removes the row this test put there itself; otherwise its presence after the save would say
    // nothing about who wrote it.
    exec(QStringLiteral("DELETE FROM Settings"));
    ASSERT_TRUE(race->saveRaceParameters());
    EXPECT_EQ(storedText(entity, QStringLiteral("LapToBeStop")), NoRow);
}

// Three texts are loaded in turn into the same program, and each step relies on the sequence the
// one before left. The last needs a filled sequence to show that [] empties it.
TEST_F(ProgramSettingRules, AnEmptyTubeListEmptiesTheSequenceAndNoTextKeepsIt)
{
    const EntityPtr<Entities::Race> entity = storeRace(QStringLiteral("VT_TR"));
    auto race = openRace(entity);
    UI::PrgVintageCarsTraining* program = UI::programOf<UI::PrgVintageCarsTraining>(race);
    const QVector<UI::PrgVintageCarsTraining::TubePair> sequence{{1, 2}, {2, 3}};
    program->setTubesSequence(sequence);
    race->saveValue(QStringLiteral("TubesSequence"), QString());
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_EQ(program->tubesSequence(), sequence);
    race->saveValue(QStringLiteral("TubesSequence"), QStringLiteral(R"([{"fromTube":4},{"toTube":"x"}])"));
    ASSERT_TRUE(race->loadRaceParameters());
    // Incomplete entries are kept, not dropped: the first lacks toTube and gets 0, the second
    // lacks fromTube and has a toTube that is no number, so both its sides are 0.
    const QVector<UI::PrgVintageCarsTraining::TubePair> partial{{4, 0}, {0, 0}};
    EXPECT_EQ(program->tubesSequence(), partial);
    race->saveValue(QStringLiteral("TubesSequence"), QStringLiteral("[]"));
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_TRUE(program->tubesSequence().isEmpty());
}

// Rowing without numbers assigns the boats to the current run unless told
// otherwise.
TEST_F(ProgramSettingRules, RowingWithoutNumbersAssignsToTheCurrentRunByDefault)
{
    const EntityPtr<Entities::Race> entity = storeRace(QStringLiteral("SW_RN"));
    auto race = openRace(entity);
    UI::PrgSwimming* program = UI::programOf<UI::PrgSwimming>(race);
    program->setConfiguration(SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI);
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_TRUE(program->isAssignRowingEventsOnlyToCurrentRun());
    // Only the configuration changes between the two loads. The flag is true at this point, so the
    // second load must actively set it back to false.
    program->setConfiguration(SWEnum::CONFIGURAZIONE_CANOTTAGGIO);
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_FALSE(program->isAssignRowingEventsOnlyToCurrentRun());
}

// Every key a program lists names a property of its program object.
TEST(ProgramSettingKeys, NameAPropertyOfTheirProgram)
{
    // Works on the static meta objects, so no race or program has to be created. The last two
    // lists fill properties of the race itself.
    const std::vector<std::pair<const QMetaObject*, const UI::SettingKeys*>> programs{
        {&UI::PrgSingleStart::staticMetaObject, &UI::PrgSingleStart::settingKeys()},
        {&UI::PrgPcOnline::staticMetaObject, &UI::PrgPcOnline::settingKeys()},
        {&UI::PrgSimpleStopwatch::staticMetaObject, &UI::PrgSimpleStopwatch::settingKeys()},
        {&UI::PrgShowJumping::staticMetaObject, &UI::PrgShowJumping::settingKeys()},
        {&UI::PrgSwimming::staticMetaObject, &UI::PrgSwimming::settingKeys()},
        {&UI::PrgParallelSlalom::staticMetaObject, &UI::PrgParallelSlalom::settingKeys()},
        {&UI::PrgDualTimer::staticMetaObject, &UI::PrgDualTimer::settingKeys()},
        {&UI::PrgTrainingLight::staticMetaObject, &UI::PrgTrainingLight::settingKeys()},
        {&RunningRace::staticMetaObject, &UI::runningRaceKeys()},
        {&RunningRace::staticMetaObject, &UI::noiseFilterKeys()},
    };
    for (const auto& [meta, keys] : programs) {
        for (const UI::SettingKey& key : *keys) {
            // An unknown name gives index -1, for which Qt returns an invalid property, so a
            // misspelt key fails the check below with its class and key named.
            const QMetaProperty property = meta->property(meta->indexOfProperty(key.property));
            EXPECT_TRUE(property.isValid() && property.isWritable()) << meta->className() << " " << key.key;
        }
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
