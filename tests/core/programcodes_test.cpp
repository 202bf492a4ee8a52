/*
 * Checks that the program codes, the program types, the program names and the queries of
 * RaceParameters agree with each other. The first two tests look codes up directly: one compares
 * the types they give, the other the table entries and names reached by different lookups. The
 * last two set a type on a RaceParameters object and read its queries back. The tests share no
 * state, but within a test one race object is reused, so the order of its setters matters.
 */
#include "core/programcodes.h"

#include "core/poenum.h"
#include "core/raceparameters.h"
#include "core/utils.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::RaceParameters;
namespace ProgramCodes = UI::ProgramCodes;

// The codes of the race database and the program each race of them runs.
TEST(ProgramCodes, EachCodeNamesItsProgramType)
{
    // PC and AS give the same type, so a type can't be turned back into one code. The last five
    // rows fix the strictness of typeOf: "sj" fails on case, and "SJ_AP" isn't cut at the
    // underscore as findRaceProgram does with a configuration code.
    const std::pair<const char*, int> cases[] = {
        {"SI", RaceParameters::SingleStartProgram},
        {"GS", RaceParameters::GroupStartProgram},
        {"PC", RaceParameters::PcOnlineProgram},
        {"AS", RaceParameters::PcOnlineProgram},
        {"SS", RaceParameters::SimpleStopwatchProgram},
        {"SJ", RaceParameters::ShowJumpingProgram},
        {"SW", RaceParameters::SwimmingProgram},
        {"PS", RaceParameters::ParallelSlalomProgram},
        {"DT", RaceParameters::DualTimerProgram},
        {"TL", RaceParameters::TrainingLightProgram},
        {"VT", RaceParameters::VintageCarsTrainingProgram},
        {"ST", RaceParameters::NoProgramType},
        {"XX", RaceParameters::NoProgramType},
        {"sj", RaceParameters::NoProgramType},
        {"SJ_AP", RaceParameters::NoProgramType},
        {"", RaceParameters::NoProgramType},
    };
    for (const auto& [code, type] : cases)
        EXPECT_EQ(ProgramCodes::typeOf(QLatin1String(code)), type) << code;
}

// The race name of a configuration code and the program name of its program
// come from the one table; the stopwatch has a name but no race.
TEST(ProgramCodes, RaceNamesAndProgramNamesAgree)
{
    for (const char* code : {"SI", "GS", "PC", "AS", "SS", "SJ", "SW", "PS", "DT", "TL", "VT"}) {
        // The suffix is arbitrary: "SJ" becomes "SJ_XY", which must still lead to the entry for
        // "SJ".
        const QString configuration = QLatin1String(code) + QStringLiteral("_XY");
        const UI::ProgramCode* race = ProgramCodes::findRaceProgram(configuration);
        ASSERT_NE(race, nullptr) << code;
        // Compares pointers, so both lookups must return the very same table entry; an equal copy
        // would fail.
        EXPECT_EQ(race, ProgramCodes::find(QLatin1String(code))) << code;
        EXPECT_FALSE(ProgramCodes::displayName(race).isEmpty()) << code;
        EXPECT_EQ(ProgramCodes::displayName(race), UI::Utils::getProgramName(QLatin1String(code))) << code;
    }
    EXPECT_EQ(ProgramCodes::findRaceProgram(QStringLiteral("ST_ST")), nullptr);
    EXPECT_EQ(UI::Utils::getProgramName(QStringLiteral("ST")), QStringLiteral("Stopwatch"));
    // A failed lookup can be passed straight on to displayName, which answers null with an empty
    // name.
    EXPECT_EQ(ProgramCodes::displayName(nullptr), QString());
}

struct QueryCase
{
    const char* name;
    // Holds a pointer to a const member function or a lambda; either is called with the race as
    // its argument.
    std::function<bool(const RaceParameters&)> query;
    // For a type missing here the query must return false, so an empty list means it is false for
    // each type tried.
    QList<int> trueFor;
};

// Each program-type query answers for the types of the program table, and
// isProgram for the codes of each type.
TEST(ProgramCodes, RaceQueriesFollowTheProgramType)
{
    using R = RaceParameters;
    // isProgram goes by type, so "AS" matches a race that was only given PcOnlineProgram. "ST"
    // maps to NoProgramType, yet must not match even a race of that type, hence its empty list.
    const QueryCase cases[] = {
        {"isSingleStart", &R::isSingleStart, {R::SingleStartProgram}},
        {"isGroupStart", &R::isGroupStart, {R::GroupStartProgram}},
        {"isSingleGroupStart", &R::isSingleGroupStart, {R::SingleStartProgram, R::GroupStartProgram}},
        {"isParallelOrDualTimer", &R::isParallelOrDualTimer, {R::ParallelSlalomProgram, R::DualTimerProgram}},
        {"isDualTimer", &R::isDualTimer, {R::DualTimerProgram}},
        {"isShowJumping", &R::isShowJumping, {R::ShowJumpingProgram}},
        {"isParallelSlalom", &R::isParallelSlalom, {R::ParallelSlalomProgram}},
        {"isPcOnline", &R::isPcOnline, {R::PcOnlineProgram}},
        {"isSimpleStopwatch", &R::isSimpleStopwatch, {R::SimpleStopwatchProgram}},
        {"isSwimming", &R::isSwimming, {R::SwimmingProgram}},
        {"isTrainingLight", &R::isTrainingLight, {R::TrainingLightProgram}},
        {"isVintageCarsTraining", &R::isVintageCarsTraining, {R::VintageCarsTrainingProgram}},
        {"isProgram(SJ)", [](const R& race) { return race.isProgram(QStringLiteral("SJ")); }, {R::ShowJumpingProgram}},
        {"isProgram(AS)", [](const R& race) { return race.isProgram(QStringLiteral("AS")); }, {R::PcOnlineProgram}},
        {"isProgram(ST)", [](const R& race) { return race.isProgram(QStringLiteral("ST")); }, {}},
    };
    RaceParameters race;
    // The numbers are written out by hand: a new program type goes untested until it is added. The
    // 11 types and 15 queries make 165 checks.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, int(R::NoProgramType)}) {
        race.setProgramType(type);
        for (const QueryCase& c : cases)
            EXPECT_EQ(c.query(race), c.trueFor.contains(type)) << c.name << " of type " << type;
    }
}

// The vintage-cars PC-online race is a PC-online race of one configuration.
TEST(ProgramCodes, VintageCarsRacesAreTheVintageConfigurationAndTheTraining)
{
    RaceParameters race;
    race.setProgramType(RaceParameters::PcOnlineProgram);
    race.setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
    EXPECT_TRUE(race.isVintageCarsPcOnline());
    EXPECT_TRUE(race.isVintageCarsRace());
    // The type is still PC-online here, so the configuration alone turns the answer to false.
    race.setPcOnlineConfiguration(POEnum::START_MODE);
    EXPECT_FALSE(race.isVintageCarsRace());
    // START_MODE stays set, so the training type alone must make this a vintage-cars race.
    race.setProgramType(RaceParameters::VintageCarsTrainingProgram);
    EXPECT_TRUE(race.isVintageCarsRace());
    EXPECT_FALSE(race.isVintageCarsPcOnline());
}

} // namespace
} // namespace Kx::Qiv3::Test
