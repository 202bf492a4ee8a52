// The start light's settings and sequences leave with the race and come
// back with it: what the pages change is written to the race file (read
// here with the sqlite3 tool) and read back when the race is opened again.
#include "../race/racefilefixture.h"
#include "semastepexpect.h"

#include "devices/sema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QUuid>

#include <gtest/gtest.h>

namespace SemaPersistenceTest {
namespace {

using Kx::Qiv3::Entities::EntityPtr;
using Kx::Qiv3::Entities::Race;
using Kx::Qiv3::UI::RunningRace;
using Kx::Qiv3::UI::Sema;

// Times here are in ticks of 50000 a second, so a day is 86400 * 50000 = 4320000000, which needs
// 64 bits.
constexpr qint64 Day = 4320000000LL;
constexpr int Personal1 = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;

// Opens a race on a stored entity and looks at its light from two sides: through the live object
// and through the rows in the race file.
class SemaPersistence : public Kx::Qiv3::Test::RaceFileTest
{
protected:
    // Builds a new RunningRace each time, so opening the same entity twice gives a second light
    // that can know the first one's values only through what was stored. isNew is true for a race
    // just created and false for one opened again.
    QSharedPointer<RunningRace> open(const EntityPtr<Race>& race, bool isNew)
    {
        auto running = QSharedPointer<RunningRace>::create(m_engine.rootContext(), race, isNew);
        running->publish();
        running->openRace(QString(), false);
        return running;
    }

    // The cast gives null when the race has no light of this type, so the tests assert the result
    // before using it.
    static Sema* lightOf(const RunningRace& race) { return qobject_cast<Sema*>(race.sema()); }

    // Asks the file, not the running race, so a value still held only in memory does not pass. The
    // answer is text, which is why the tests compare numbers as strings.
    std::string stored(const EntityPtr<Race>& race, const char* key) const
    {
        return sqlite3(QStringLiteral("SELECT DataValue FROM Settings WHERE idRace = '%1' AND ParameterName = '%2'")
                           .arg(race->idRace().toString(), QLatin1String(key)));
    }

    QQmlEngine m_engine;
};

// One setting seen from both sides: the Qt property with the value to set, then the Settings row's
// ParameterName with the text expected in its DataValue. A bool is expected as "1" or "0", an enum
// as its number.
struct Edit
{
    const char* property;
    QVariant value;
    const char* key;
    const char* text;
};

// Each a value away from its default.
const Edit Edits[] = {
    {"sequenceMode", int(SemaEnum::SEQUENCE_MODE_AUTO), "SemaSequenceMode", "1"},
    {"semaTabType", int(SemaEnum::TAB_BEEPER_VENDRIX), "SemaTabType", "3"},
    {"setTimeFalseStart", 250, "SemaSetTimeFalseStart", "250"},
    {"legalTimeFalseStart", 120, "SemaLegalTimeFalseStart", "120"},
    {"logicalChannelFalseStart", 3, "SemaLogicalFalseStart", "3"},
    {"logicalChannelBlueFalseStart", 4, "SemaLogicalBlueFalseStart", "4"},
    {"isCheckFalseStart", true, "SemaIsCheckFalseStart", "1"},
    {"isGenerateStart", true, "SemaIsGenerateStart", "1"},
    {"offMode", int(SemaEnum::SEMA_OFF_MODE_BLINKING_RED), "SemaOffMode", "2"},
    {"isSkipOutOfWindow", true, "SemaIsSkipOutOfWindow", "1"},
    {"isRestartWithNextMinute", false, "SemaIsRestartWithNextMinute", "0"},
    {"isInternalSound", false, "SemaIsInternalSound", "0"},
};

TEST_F(SemaPersistence, AClosedAndReopenedRaceHasItsSequencesAndSettingsBack)
{
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    Sema* light = lightOf(*race);
    ASSERT_NE(light, nullptr);
    // setProperty returns false for a name that is not a declared property, so a misspelt entry in
    // the table stops the test here.
    for (const Edit& edit : Edits)
        ASSERT_TRUE(light->setProperty(edit.property, edit.value)) << edit.property;
    light->setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
    light->setSequenceType(1, SemaEnum::SEMA_SEQUENCE_SHAKEDOWN);
    light->configurationNordicSki(Personal1);
    // Step 2 of the personal sequence gets its own time, colour, sound and window flag; -225000
    // ticks is 4.5 s before the start.
    light->setIntervalTime(2, Personal1, -225000);
    light->setIntervalColor(2, Personal1, SemaEnum::SEMA_COLOR_YELLOW);
    light->setIntervalSound(2, Personal1, SemaEnum::SEMA_SOUND_BOOP);
    light->setIntervalIsFalseStartWindow(2, Personal1, false);
    // 34200 s after midnight, or 1710000000 ticks.
    const qint64 nineThirty = qint64(9 * 3600 + 30 * 60) * 50000;
    // Both properties get the same full moment, day 20500 at 9:30. The checks below expect the
    // time row to keep only the 1710000000 ticks since midnight, and the date row only the whole
    // days.
    light->setProperty("startTime", QVariant(20500 * Day + nineThirty));
    light->setProperty("startDate", QVariant(20500 * Day + nineThirty));
    light->setProperty("repetitionTime", QVariant(qlonglong(3000000)));
    // The rows are read after this call but before the race is closed, so the checks do not depend
    // on closing to write them.
    race->saveSemaParameters();

    for (const Edit& edit : Edits)
        EXPECT_EQ(stored(entity, edit.key), edit.text) << edit.key;
    EXPECT_EQ(stored(entity, "SemaStartTime"), std::to_string(nineThirty));
    EXPECT_EQ(stored(entity, "SemaStartDate"), std::to_string(20500 * Day));
    EXPECT_EQ(stored(entity, "SemaRepetitionTime"), "3000000");
    const QJsonObject list =
        QJsonDocument::fromJson(QByteArray::fromStdString(stored(entity, "SemaSequenceType"))).object();
    EXPECT_EQ(list.value(QStringLiteral("0")).toInt(), SemaEnum::SEMA_SEQUENCE_RALLY);
    EXPECT_EQ(list.value(QStringLiteral("1")).toInt(), SemaEnum::SEMA_SEQUENCE_SHAKEDOWN);
    // The edited step, as the file keeps it.
    const QJsonArray steps = QJsonDocument::fromJson(QByteArray::fromStdString(stored(entity, "SemaInterval"))).array();
    // Looks the step up by its key, the pair of step index and sequence type, so its place in the
    // array does not matter.
    const auto edited = std::find_if(steps.begin(), steps.end(), [](const QJsonValue& step) {
        return step.toObject().value(QStringLiteral("key")).toArray() == QJsonArray{2, Personal1};
    });
    ASSERT_NE(edited, steps.end());
    EXPECT_EQ(edited->toObject().value(QStringLiteral("time")).toInt(), -225000);
    EXPECT_EQ(edited->toObject().value(QStringLiteral("color")).toInt(), SemaEnum::SEMA_COLOR_YELLOW);
    EXPECT_EQ(edited->toObject().value(QStringLiteral("sound")).toInt(), SemaEnum::SEMA_SOUND_BOOP);
    EXPECT_FALSE(edited->toObject().value(QStringLiteral("isFalseStartWindow")).toBool());
    // A copy taken by value, because the light belongs to the race closed next; the pointer is
    // fetched again after reopening.
    const QMap<Sema::IntervalKey, Sema::Interval> before = light->intervals();
    close(race);

    race = open(entity, false);
    light = lightOf(*race);
    ASSERT_NE(light, nullptr);
    // Comparing as whole numbers lets one loop cover ints, enums and bools, with true counting as
    // 1.
    for (const Edit& edit : Edits)
        EXPECT_EQ(light->property(edit.property).toLongLong(), edit.value.toLongLong()) << edit.property;
    EXPECT_EQ(light->getListSequenceType(),
              (QVariantList{SemaEnum::SEMA_SEQUENCE_RALLY, SemaEnum::SEMA_SEQUENCE_SHAKEDOWN}));
    SemaStepExpect::expectSameTable(light->intervals(), before);
    EXPECT_EQ(light->getStartTime(), QVariant(qlonglong(nineThirty)));
    EXPECT_EQ(light->getStartDate(), QVariant(qlonglong(20500 * Day)));
    EXPECT_EQ(light->getRepetitionTime(), QVariant(qlonglong(3000000)));
    close(race);
}

// A race file written before the up-hill sequences existed gets them
// ready-made; its own steps stay as they are.
TEST_F(SemaPersistence, ATableWithoutTheUpHillSequencesGetsThemReadyMade)
{
    const auto entity = storeRace();
    // The row goes in before the race is opened, and isNew is false below, so the light has to
    // take its table from the file.
    exec(QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES (?, ?, ?, ?)"),
         {QUuid::createUuid().toString(QUuid::WithoutBraces), entity->idRace(), QStringLiteral("SemaInterval"),
          QStringLiteral("[{\"key\":[0,2],\"time\":-100000,\"sound\":1,\"color\":2,\"isFalseStartWindow\":false},"
                         "{\"key\":[1,8],\"time\":5,\"sound\":0,\"color\":1,\"isFalseStartWindow\":true}]")});
    QSharedPointer<RunningRace> race = open(entity, false);
    Sema* light = lightOf(*race);
    ASSERT_NE(light, nullptr);
    // The stored key [0,2] is step 0 of the rally sequence, 2 s before the start. Alpine ski,
    // absent from the stored table, must stay at no steps instead of being filled in.
    EXPECT_EQ(light->getListIntervalTime(SemaEnum::SEMA_SEQUENCE_RALLY), QVariantList{-100000LL});
    EXPECT_EQ(light->stepCount(SemaEnum::SEMA_SEQUENCE_ALPINE_SKI), 0);
    // Steps at 10 s before the start, at the start and 11 s after it.
    EXPECT_EQ(light->getListIntervalTime(SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN),
              (QVariantList{-500000LL, 0LL, 550000LL}));
    // The countdown adds steps at 5, 4, 3, 2 and 1 s before the start between the same outer
    // steps.
    EXPECT_EQ(light->getListIntervalTime(SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN),
              (QVariantList{-500000LL, -250000LL, -200000LL, -150000LL, -100000LL, -50000LL, 0LL, 550000LL}));
    close(race);
}

// The run flags are written as the run state changes, so that a race
// reopened after an unclean end knows whether its sequence ran.
TEST_F(SemaPersistence, TheRunFlagsFollowTheRunState)
{
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    Sema* light = lightOf(*race);
    ASSERT_NE(light, nullptr);
    light->setProperty("sequenceStatus", true);
    light->setProperty("isOff", false);
    // No saveSemaParameters call comes before these reads: setting the properties must be enough
    // to write both flags.
    EXPECT_EQ(stored(entity, "SemaIsActive"), "1");
    EXPECT_EQ(stored(entity, "SemaIsOff"), "0");
    light->setProperty("sequenceStatus", false);
    EXPECT_EQ(stored(entity, "SemaIsActive"), "0");
    close(race);
}

} // namespace
} // namespace SemaPersistenceTest
