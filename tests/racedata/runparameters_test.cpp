/*
 * Tries the parameters a run keeps as one JSON object in the Extra text of its definition. Readers
 * take a run or a definition together with the caller's default; writers merge one member into the
 * text. Writers by run find or make the definition and store it at once, while writers by
 * definition change the object in memory until addOrUpdate() stores it. Tests that start from
 * stored rows insert them before openModel(), and storedExtra() reads the table past the model to
 * show what was saved.
 */
#include "rundefinitionsfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunDefinitionsListModelEx;

class RunParameters : public RunDefinitionsRaceTest
{
protected:
    // Makes a definition in memory only, so the readers that take a definition can be tried
    // without a stored row.
    static DefinitionPtr withExtra(const QVariant& extra)
    {
        auto definition = DefinitionPtr::create(QVariant(QStringLiteral("k")));
        // A null variant leaves Extra unset, which keeps "no text at all" a different case from
        // the empty text.
        if (!extra.isNull())
            definition->setExtra(extra.toString());
        return definition;
    }

    // Takes the first row found, so it suits runs with a single definition. A NULL or empty Extra
    // gives "", and "(no row)" tells a missing definition from both.
    std::string storedExtra(uint run) const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT Extra FROM RunDefinitions WHERE idRace = ? AND Run = ?"),
                               {race->idRace(), run});
        return query.next() ? query.value(0).toString().toStdString() : "(no row)";
    }
};

// Stored texts the readers meet: whatever holds no JSON object reads as no
// parameters, so every reader gives its default.
TEST_F(RunParameters, TextsWithoutParametersGiveTheDefaults)
{
    RunDefinitionsListModelEx& definitions = openModel();
    // Besides broken JSON the list holds valid JSON that is no object (an array, null, a string, a
    // number). An object inside an array is not searched, and "tmax" shows that member names are
    // case-sensitive.
    const QVariant texts[] = {QVariant(),
                              QStringLiteral(""),
                              QStringLiteral("abc"),
                              QStringLiteral("{\"TMax\":"),
                              QStringLiteral("[{\"TMax\":1}]"),
                              QStringLiteral("null"),
                              QStringLiteral("\"TMax\""),
                              QStringLiteral("12"),
                              QStringLiteral("{\"tmax\":1}"),
                              QStringLiteral("{}")};
    for (const QVariant& text : texts) {
        SCOPED_TRACE(text.isNull() ? std::string("(none)") : text.toString().toStdString());
        const DefinitionPtr definition = withExtra(text);
        // Each default differs from its type's zero, so a reader that gave zero instead of the
        // default would fail here.
        EXPECT_EQ(definitions.getExtraLongLong(QStringLiteral("TMax"), definition, 75), 75);
        EXPECT_EQ(definitions.getExtraInt(QStringLiteral("TMax"), definition, -3), -3);
        EXPECT_EQ(definitions.getExtraEnum(QStringLiteral("TMax"), definition, 4), 4);
        EXPECT_EQ(definitions.getExtraDouble(QStringLiteral("TMax"), definition, 2.5), 2.5);
        EXPECT_TRUE(definitions.getExtraBool(QStringLiteral("TMax"), definition, true));
    }
    EXPECT_EQ(definitions.getExtraLongLong(QStringLiteral("TMax"), nullptr, 75), 75) << "no definition";
}

// A member that is present is converted by the reader's type; a value of
// another type gives that type's zero, not the default.
TEST_F(RunParameters, MembersConvertByTheReadersType)
{
    RunDefinitionsListModelEx& definitions = openModel();
    const QString key = QStringLiteral("K");
    // The readers differ on one member. 2.6 is no whole number, so the int reader gives 0 while
    // enum and long long round to 3; -2.5 rounds away from zero to -3. 4294967298 is 2^32 + 2: too
    // large for int, cut to its low 32 bits (2) as enum, whole as long long. 2^53 has no low bits
    // set, hence enum 0. Enum and long long also parse the string "70" and take true as 1.
    const struct {
        const char* member;
        double asDouble;
        int asInt;
        int asEnum;
        qint64 asLongLong;
        bool asBool;
    } cases[] = {
        {"2.6", 2.6, 0, 3, 3, false},
        {"-2.5", -2.5, 0, -3, -3, false},
        {"70", 70, 70, 70, 70, false},
        {"4294967298", 4294967298.0, 0, 2, 4294967298LL, false},
        {"9007199254740992", 9007199254740992.0, 0, 0, 9007199254740992LL, false},
        {"\"70\"", 0, 0, 70, 70, false},
        {"\"7x\"", 0, 0, 0, 0, false},
        {"true", 0, 0, 1, 1, true},
        {"false", 0, 0, 0, 0, false},
        {"null", 0, 0, 0, 0, false},
        {"[1]", 0, 0, 0, 0, false},
        {"{\"a\":1}", 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // The member goes into the text as it stands, so string cases bring their own quotes.
        const DefinitionPtr definition = withExtra(QStringLiteral("{\"K\":%1}").arg(QLatin1String(c.member)));
        EXPECT_EQ(definitions.getExtraDouble(key, definition, 99), c.asDouble);
        EXPECT_EQ(definitions.getExtraInt(key, definition, 99), c.asInt);
        EXPECT_EQ(definitions.getExtraEnum(key, definition, 99), c.asEnum);
        EXPECT_EQ(definitions.getExtraLongLong(key, definition, 99), c.asLongLong);
        // The default is true, so the false expected for 70 or null shows that a present member of
        // another type does not fall back to it.
        EXPECT_EQ(definitions.getExtraBool(key, definition, true), c.asBool);
    }
}

// The text reader by run: numbers as their shortest text.
TEST_F(RunParameters, TextReaderGivesTheMembersText)
{
    storeDefinition(race->idRace(), 1, QVariant(),
                    QStringLiteral("{\"A\":60,\"B\":1.25,\"C\":true,\"D\":\"x\",\"E\":null,\"F\":[1]}"));
    RunDefinitionsListModelEx& definitions = openModel();
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"A", "60"}, {"B", "1.25"}, {"C", "true"}, {"D", "x"}, {"E", ""}, {"F", ""}, {"G", "dflt"}};
    // E and F are present but have no simple text, so they read as empty; G is absent and gives
    // the default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(definitions.getExtraString(QLatin1String(c.key), 1, QStringLiteral("dflt")).toStdString(),
                  c.text);
    }
    EXPECT_EQ(definitions.getExtraString(QStringLiteral("A"), 2, QStringLiteral("dflt")),
              QStringLiteral("dflt"))
        << "a run without definition";
}

// The first write of a run's parameter makes the run's definition; later
// writes merge into its text, stored each time.
TEST_F(RunParameters, WritersByRunMakeAndMergeTheRunsDefinition)
{
    RunDefinitionsListModelEx& definitions = openModel();
    EXPECT_EQ(definitions.getTMax(3, 75), 75);

    definitions.setTMax(3, 80);
    EXPECT_EQ(storedExtra(3), "{\"TMax\":80}");
    ASSERT_EQ(definitions.rowCount(), 1);
    EXPECT_EQ(definitions.get(0)->Run(), 3);
    EXPECT_EQ(definitions.get(0)->idRace()->Key(), race->Key());
    EXPECT_EQ(definitions.getTMax(3, 75), 80);

    definitions.setCoeff(3, 1.5);
    // The texts can be compared whole because QJsonObject keeps its members sorted by name: Coeff
    // comes before TMax although it was written later.
    EXPECT_EQ(storedExtra(3), "{\"Coeff\":1.5,\"TMax\":80}");
    EXPECT_EQ(definitions.rowCount(), 1);
    EXPECT_EQ(definitions.get(0)->Extra_(), QStringLiteral("{\"Coeff\":1.5,\"TMax\":80}"));

    // Clears the mark left by the writes above; otherwise the two checks for no unsent change
    // could not hold.
    definitions.sendNetData();
    definitions.setTMax(3, 80);
    EXPECT_FALSE(definitions.hasUnsentChange()) << "the same value changes no text";
    definitions.setTableFISE(3, QStringLiteral("A"));
    EXPECT_FALSE(definitions.hasUnsentChange()) << "a text parameter is not marked unsent";
    definitions.setOptimalTime(3, 70);
    EXPECT_TRUE(definitions.hasUnsentChange());
    // TMax sorts before TableFISE because the comparison is by character code, where "M" comes
    // before "a".
    EXPECT_EQ(storedExtra(3), "{\"Coeff\":1.5,\"OptimalTime\":70,\"TMax\":80,\"TableFISE\":\"A\"}");
}

// Text that is no parameter object is replaced by the one written member.
TEST_F(RunParameters, WritingOverMalformedTextKeepsOnlyTheWrittenMember)
{
    storeDefinition(race->idRace(), 1, QVariant(), QStringLiteral("abc"));
    storeDefinition(race->idRace(), 2, QVariant(), QStringLiteral("[1,2]"));
    RunDefinitionsListModelEx& definitions = openModel();

    // Reading the malformed text gives the default; the write that follows is what replaces the
    // text.
    EXPECT_EQ(definitions.getTLim(1, 120), 120);
    definitions.setTLim(1, 90);
    definitions.setIsEqualPenaltyEqualRank(2, true);

    EXPECT_EQ(storedExtra(1), "{\"TLim\":90}");
    EXPECT_EQ(storedExtra(2), "{\"IsEqualPenaltyEqualRank\":true}");
    EXPECT_EQ(definitions.rowCount(), 2) << "both updated in place";
}

// Every setting of a run, written through the model, is read back by a
// model of a later opening of the race from the stored text.
TEST_F(RunParameters, SettingsOfARunRoundTripThroughTheStoredText)
{
    // The values probe the text form: 0.1 and 1e-7 have no exact binary value, 2^53 is the end of
    // the range in which a double holds every whole number, and the quotes in the second table
    // name need escaping.
    RunDefinitionsListModelEx& writer = openModel();
    writer.setAddPenaltyTableC(2, 1);
    writer.setAddPreviousRuns(2, 2);
    writer.setCoeff(2, 0.1);
    writer.setCoeff2(2, 1e-7);
    writer.setConcourse(2, 3);
    writer.setIsAddTimeCorrectionAtEnd(2, true);
    writer.setIsEqualPenaltyEqualRank(2, false);
    writer.setIsEqualPenaltyEqualRankFirstPhase(2, true);
    writer.setIsSubtractPenaltyIfMaxTime(2, true);
    writer.setOptimalTime(2, 64);
    writer.setPhaseRankType(2, 2);
    writer.setSecondsForPoint(2, 50000);
    writer.setSecondsForPoint2(2, 9007199254740992LL);
    writer.setStartTime(2, 45);
    writer.setStartTime2(2, -1);
    writer.setTableFISE(2, QStringLiteral("C"));
    writer.setTableFISE2(2, QStringLiteral("A \"2\""));
    writer.setTLim(2, 120);
    writer.setTLim2(2, 121);
    writer.setTMax(2, 80);
    writer.setTMax2(2, 81);
    // Drops the model before the file is reopened, so the reads below have to be answered from the
    // stored text and not from memory.
    model.reset();
    reopenFile();

    RunDefinitionsListModelEx& reader = openModel();
    ASSERT_EQ(reader.rowCount(), 1);
    // Each default below differs from the value written, so a member lost on the way shows up.
    // That is why the start times, one of them -1, are read with 0 as default.
    EXPECT_EQ(reader.getAddPenaltyTableC(2, -1), 1);
    EXPECT_EQ(reader.getAddPreviousRuns(2, -1), 2);
    EXPECT_EQ(reader.getCoeff(2, -1), 0.1);
    EXPECT_EQ(reader.getCoeff2(2, -1), 1e-7);
    EXPECT_EQ(reader.getConcourse(2, -1), 3);
    EXPECT_TRUE(reader.getIsAddTimeCorrectionAtEnd(2, false));
    EXPECT_FALSE(reader.getIsEqualPenaltyEqualRank(2, true));
    EXPECT_TRUE(reader.getIsEqualPenaltyEqualRankFirstPhase(2, false));
    EXPECT_TRUE(reader.getIsSubtractPenaltyIfMaxTime(2, false));
    EXPECT_EQ(reader.getOptimalTime(2, -1), 64);
    EXPECT_EQ(reader.getPhaseRankType(2, -1), 2);
    EXPECT_EQ(reader.getSecondsForPoint(2, -1), 50000);
    EXPECT_EQ(reader.getSecondsForPoint2(2, -1), 9007199254740992LL);
    EXPECT_EQ(reader.getStartTime(2, 0), 45);
    EXPECT_EQ(reader.getStartTime2(2, 0), -1);
    EXPECT_EQ(reader.getTableFISE(2, QString()), QStringLiteral("C"));
    EXPECT_EQ(reader.getTableFISE2(2, QString()), QStringLiteral("A \"2\""));
    EXPECT_EQ(reader.getTLim(2, -1), 120);
    EXPECT_EQ(reader.getTLim2(2, -1), 121);
    EXPECT_EQ(reader.getTMax(2, -1), 80);
    EXPECT_EQ(reader.getTMax2(2, -1), 81);
    EXPECT_EQ(reader.getTMax(1, -1), -1) << "another run keeps the caller's value";
}

// The swimming parameters: the lanes in use in the definition of run 0
// (in use unless written otherwise), a heat's finish mark.
TEST_F(RunParameters, SwimmingLanesAndFinishMark)
{
    // The lane number is part of the member's name, so each lane is a member of its own and a lane
    // without one counts as in use.
    storeDefinition(race->idRace(), 0, QVariant(), QStringLiteral("{\"LaneIsPresent2\":false}"));
    storeDefinition(race->idRace(), 4, QVariant(), QStringLiteral("{\"IsRaceFinishAll\":true}"));
    RunDefinitionsListModelEx& definitions = openModel();

    EXPECT_TRUE(definitions.getLaneIsPresent(0, 3));
    EXPECT_FALSE(definitions.getLaneIsPresent(0, 2));
    EXPECT_TRUE(definitions.getLaneIsPresent(7, 2)) << "a run without definition";
    EXPECT_TRUE(definitions.getIsRaceFinishAll(4, false));
    EXPECT_FALSE(definitions.getIsRaceFinishAll(5, false));

    // The way to write a member that is addressed by definition: fetch the definition, change it,
    // then store it with addOrUpdate(). Lane 2 must still be out of use afterwards, as the change
    // merges into the text.
    DefinitionPtr definition = definitions.getSingleByRun(0);
    definitions.setExtraValue(QStringLiteral("LaneIsPresent10"), definition, false);
    definitions.addOrUpdate(definition);
    EXPECT_FALSE(definitions.getLaneIsPresent(0, 10));
    EXPECT_FALSE(definitions.getLaneIsPresent(0, 2));
}

// A writer given no definition makes one of the open race under a new key,
// its run left to the caller.
TEST_F(RunParameters, WriterWithoutDefinitionMakesOne)
{
    RunDefinitionsListModelEx& definitions = openModel();
    // The writer takes the pointer by reference and fills it when it is null.
    DefinitionPtr definition;
    definitions.setExtraString(QStringLiteral("Name"), definition, QStringLiteral("x"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->Extra_(), QStringLiteral("{\"Name\":\"x\"}"));
    // 36 characters is the length of a UUID written without braces.
    EXPECT_EQ(definition->Key().size(), 36);
    EXPECT_EQ(definition->idRace()->Key(), race->Key());
    // Run 0 is a run in its own right, the one that holds the lanes, so a caller has to set the
    // run before storing the definition.
    EXPECT_EQ(definition->Run(), 0);
    EXPECT_FALSE(definitions.hasUnsentChange());
    EXPECT_EQ(definitions.rowCount(), 0) << "nothing stored";

    DefinitionPtr other;
    // Setting a number marks an unsent change even though this definition is not stored, while the
    // text set above did not.
    definitions.setExtraValue(QStringLiteral("StepHeat"), other, 2);
    ASSERT_TRUE(other);
    EXPECT_NE(other->Key(), definition->Key());
    EXPECT_TRUE(definitions.hasUnsentChange());
}

} // namespace
} // namespace Kx::Qiv3::Test
