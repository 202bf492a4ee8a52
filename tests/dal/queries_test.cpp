// The queries and particular rules of single data access objects.

#include "dalfixture.h"

#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "dal/athletesdal.h"
#include "dal/configurationsdal.h"
#include "dal/displayboardsdal.h"
#include "dal/dualtimeritemsdal.h"
#include "dal/eventsdal.h"
#include "dal/groupbibsdal.h"
#include "dal/groupsdal.h"
#include "dal/historicaleventsdal.h"
#include "dal/nexttosdal.h"
#include "dal/pointsdal.h"
#include "dal/programsdal.h"
#include "dal/racesdal.h"
#include "dal/rankingsdal.h"
#include "dal/rundefinitionsdal.h"
#include "dal/settingsdal.h"
#include "dal/softwaresdal.h"
#include "dal/startinglistsdal.h"
#include "dal/synchronizationesdal.h"

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// Works beside the fixture's parent rows: a test takes a second race from here to show that a
// query keeps to the race it was asked for.
class Queries : public DataAccessTest
{
protected:
    // Stores a race under a fresh key, so two calls give two distinct races that rows may refer
    // to.
    QVariant otherRace()
    {
        const QVariant idRace = newKey();
        insertRace(idRace.toString());
        return idRace;
    }

    // The object carries just a key and is not stored. That is enough for setidRace, and it can
    // also name a race that has no row, which ASettingNeedsAnExistingRace relies on.
    static EntityPtr<Entities::Race> raceNamed(const QVariant& idRace)
    {
        return QSharedPointer<Entities::Race>::create(idRace);
    }
};

// Keeps the order of the list, so comparing the result with a QStringList checks the order as well
// as the content. A test that does not care about order has to sort first.
template <typename E>
QStringList keyTexts(const EntityList<E>& list)
{
    QStringList keys;
    for (const EntityPtr<E>& entity : list)
        keys.append(keyOf(entity).toString());
    return keys;
}

} // namespace

// Checks that listByProgram filters by program and version type and sorts by row index, and that
// the relation from the program back to its configurations is not filtered that way.
TEST_F(Queries, ConfigurationsOfOneProgramAndEditionInRowOrder)
{
    Dal_QxORM::ProgramsDal programs;
    auto program = QSharedPointer<Entities::Program>::create(QStringLiteral("ZZ"));
    program->setProgramName(QStringLiteral("Test program"));
    programs.add(program);
    Dal_QxORM::ConfigurationsDal configurations;
    struct Row {
        const char* code;
        qlonglong rowIndex;
        qlonglong versionType;
    };
    // B goes in before A but has the higher row index, so insertion order would give the wrong
    // answer. C has the lowest index of the three and version type 1, so it would lead the first
    // list if the version type were ignored.
    for (const Row& row : {Row{"ZZ_B", 2, 0}, Row{"ZZ_A", 1, 0}, Row{"ZZ_C", 0, 1}}) {
        auto configuration = QSharedPointer<Entities::Configuration>::create(QString::fromLatin1(row.code));
        configuration->setRowIndex(row.rowIndex);
        configuration->setVersionType(row.versionType);
        configuration->setConfigurationName(QString::fromLatin1(row.code));
        configuration->setidProgram(program);
        configurations.add(configuration);
    }

    const auto edition0 = configurations.listByProgram(QStringLiteral("ZZ"), 0);
    EXPECT_EQ(keyTexts(edition0), (QStringList{"ZZ_A", "ZZ_B"}));
    EXPECT_EQ(edition0.at(0)->idProgram()->idProgram(), QStringLiteral("ZZ"));
    EXPECT_TRUE(edition0.at(0)->Races().isEmpty());
    EXPECT_EQ(keyTexts(configurations.listByProgram(QStringLiteral("ZZ"), 1)), QStringList{"ZZ_C"});
    // A version type without rows and an unknown program both give an empty list, not a failure.
    EXPECT_TRUE(configurations.listByProgram(QStringLiteral("ZZ"), 2).isEmpty());
    EXPECT_TRUE(configurations.listByProgram(QStringLiteral("QQ"), 0).isEmpty());
    // The configurations of SI are not made by this test, so their keys are not spelled out. The
    // check is that the row index does not fall from one entry to the next; equal neighbours pass.
    // The assertion before the loop keeps an empty list from passing unnoticed.
    const auto seeded = configurations.listByProgram(QStringLiteral("SI"), 0);
    ASSERT_FALSE(seeded.isEmpty());
    for (int i = 1; i < seeded.size(); ++i)
        EXPECT_LE(seeded.at(i - 1)->RowIndex(), seeded.at(i)->RowIndex());

    // A configuration names its program; the program lists it.
    const auto withRelations = programs.getSingle(QStringLiteral("ZZ"), true);
    // Three keys, where listByProgram gave two and one: the relation takes in both version types.
    EXPECT_EQ(keyTexts(withRelations->Configurations()).size(), 3);
}

// A missing row index has to survive the whole round: stored, read and stored again. If reading
// turned NULL into 0, the update of the untouched object would write that 0 back.
TEST_F(Queries, AProgramWithoutRowIndexIsStoredAsNull)
{
    Dal_QxORM::ProgramsDal programs;
    auto program = QSharedPointer<Entities::Program>::create(QStringLiteral("ZY"));
    program->setProgramName(QStringLiteral("No index"));
    programs.add(program);
    // Asked through sqlite3 and not through the data access object, so that a mistake made alike
    // in writing and reading cannot cancel itself out.
    EXPECT_EQ(sqlite3("SELECT RowIndex IS NULL FROM Programs WHERE idProgram = 'ZY'"), "1");
    const auto read = programs.getSingle(QStringLiteral("ZY"), false);
    EXPECT_FALSE(read->RowIndex());
    programs.update(read);
    EXPECT_EQ(sqlite3("SELECT RowIndex IS NULL FROM Programs WHERE idProgram = 'ZY'"), "1");
}

// Run 1 gets three definitions with heats 2, none and 1, in that order, so taking the first one
// inserted would be wrong. Removing the definition that was found must bring up the next by heat,
// which is heat 1.
TEST_F(Queries, RunDefinitionOfARunIsTheFirstByHeat)
{
    Dal_QxORM::RunDefinitionsDal definitions;
    // The -1 is a key of this hash for the definition without heat. It does not reach the
    // database, because the loop turns it into an empty optional.
    QHash<int, QVariant> keyOfHeat;
    for (int heat : {2, -1, 1}) {
        // Gives 7, 4 and 6, so the three definitions are made from different numbers and the -1
        // does not become a negative one.
        auto definition = make<Entities::RunDefinition>(heat + 5);
        definition->setRun(1);
        definition->setHeat(heat < 0 ? boost::optional<qint64>() : boost::optional<qint64>(heat));
        // The key is taken from the object that add returns, which stands for the stored row.
        keyOfHeat.insert(heat, definitions.add(definition)->idRunDefinition());
    }
    const QVariant race = parentKey("Races");

    const auto first = definitions.getSingleByRun(race, 1, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->idRunDefinition(), keyOfHeat.value(-1)) << "NULL sorts before every heat";
    EXPECT_EQ(first->idRace()->RaceName(), QStringLiteral("Race"));
    // Without relations the race object is still there, but its name is not read. Code that needs
    // more than the race's key has to ask with true.
    EXPECT_EQ(definitions.getSingleByRun(race, 1, false)->idRace()->RaceName(), QString());
    definitions.remove(first);
    EXPECT_EQ(definitions.getSingleByRun(race, 1, false)->idRunDefinition(), keyOfHeat.value(1));
    // A run without definitions and a race without definitions give a null pointer and no
    // exception, so callers have to test the result.
    EXPECT_FALSE(definitions.getSingleByRun(race, 9, false));
    EXPECT_FALSE(definitions.getSingleByRun(otherRace(), 1, false));

    // This lookup goes by the definition's own key, so it reaches heat 2, which is not the first
    // of its run.
    EXPECT_EQ(definitions.findRunDefinition(keyOfHeat.value(2), true)->Heat_(), 2);
    EXPECT_FALSE(definitions.findRunDefinition(newKey(), false));
}

TEST_F(Queries, RunDefinitionExtraTextComesBackByteForByte)
{
    Dal_QxORM::RunDefinitionsDal definitions;
    // Gathers what a careless conversion or quoting would damage: single and double quotes,
    // backslashes, letters outside ASCII, a character that takes two UTF-16 units, and 5000
    // further letters to catch a cut at some length.
    const QString json =
        QStringLiteral("{\"laps\": [1, 2], \"name\": \"O'Brien \\\"x\\\" é€ 😀\", \"empty\": \"\"}") +
        QString(5000, QLatin1Char('z'));
    auto definition = make<Entities::RunDefinition>(1);
    definition->setExtra(json);
    definitions.add(definition);
    EXPECT_EQ(definitions.findRunDefinition(definition->idRunDefinition(), false)->Extra_(), json);

    // An empty optional must replace the long text by a missing value. Extra() is tested below for
    // holding no value, and an empty text would not pass that test.
    definition->setExtra(boost::optional<QString>());
    definitions.update(definition);
    EXPECT_FALSE(definitions.findRunDefinition(definition->idRunDefinition(), false)->Extra());
}

TEST_F(Queries, DualTimerItemsOfOneQueueAndTheHighestRowIndex)
{
    Dal_QxORM::DualTimerItemsDal items;
    const QVariant race = parentKey("Races");
    const QVariant other = otherRace();
    // A race without items gives 0, the same as a race whose highest row index is 0, so the result
    // does not tell whether there are items.
    EXPECT_EQ(items.getMaxRowIndex(race), 0);
    struct Item {
        QVariant race;
        qlonglong queue;
        qlonglong rowIndex;
    };
    QStringList queueOne;
    // Queue 1 of the race holds the indices 3 and 0, queue 2 holds 7 and the other race 9. A
    // maximum taken from one queue would be 3, one taken over both races 9; the right answer for
    // the race is 7.
    for (const Item& item : {Item{race, 1, 3}, Item{race, 2, 7}, Item{race, 1, 0}, Item{other, 1, 9}}) {
        auto entity = make<Entities::DualTimerItem>(int(item.rowIndex));
        entity->setQueueIndex(item.queue);
        entity->setRowIndex(item.rowIndex);
        entity->setidRace(raceNamed(item.race));
        items.add(entity);
        if (item.race == race && item.queue == 1)
            queueOne.append(entity->Key());
    }

    const auto listed = items.listFilter(race, 1);
    // Both key lists are sorted because this test does not fix the order in which listFilter gives
    // the items of a queue.
    QStringList keys = keyTexts(listed);
    keys.sort();
    queueOne.sort();
    EXPECT_EQ(keys, queueOne);
    EXPECT_EQ(listed.at(0)->idRace()->RaceName(), QStringLiteral("Race"));
    EXPECT_TRUE(items.listFilter(race, 3).isEmpty());
    EXPECT_EQ(items.getMaxRowIndex(race), 7) << "every queue of the race counts";
    EXPECT_EQ(items.getMaxRowIndex(other), 9);
}

// Race and parameter name together identify a setting. Storing one that exists already replaces
// its row, and add and update behave alike in this.
TEST_F(Queries, ASettingIsOneRowPerRaceAndName)
{
    Dal_QxORM::SettingsDal settings;
    const QVariant race = parentKey("Races");
    const QVariant other = otherRace();
    // Makes a new key in each call, so an earlier row can be matched by race and name but not by
    // key.
    auto setting = [&](const QVariant& idRace, const QString& name, const QString& value) {
        auto entity = QSharedPointer<Entities::Setting>::create(newKey());
        entity->setidRace(raceNamed(idRace));
        entity->setParameterName(name);
        entity->setDataValue(value);
        return entity;
    };

    settings.add(setting(race, "LapMode", "1"));
    const auto replacing = setting(race, "LapMode", "2");
    // The replacing object comes back itself, not a copy and not the row that was there before.
    EXPECT_EQ(settings.add(replacing), replacing);
    settings.add(setting(other, "LapMode", "3"));

    // The tool prints the columns joined by a bar, here the new key and then 2. The key must be
    // the one of the second object: the replacement does not keep the old key, so a key remembered
    // from the first add no longer names the setting. A row left over from the first add would
    // show as a further line and fail the comparison.
    EXPECT_EQ(sqlite3("SELECT idSetting, DataValue FROM Settings WHERE idRace = '" + race.toString() +
                      "' AND ParameterName = 'LapMode'"),
              (replacing->Key() + "|2").toStdString());
    EXPECT_EQ(settings.get(race, "LapMode"), QVariant("2"));
    EXPECT_EQ(settings.get(other, "LapMode"), QVariant("3"));
    // An unknown parameter and an unknown race both give an invalid QVariant, which differs from a
    // stored empty text.
    EXPECT_FALSE(settings.get(race, "Missing").isValid());
    EXPECT_FALSE(settings.get(newKey(), "LapMode").isValid());

    // The update of one setting is the same upsert, also without row.
    settings.update(setting(race, "LapMode", "4"));
    // StartNumber has no row yet, so this update inserts one. Together with the replaced LapMode
    // that makes the two rows counted below.
    settings.update(setting(race, "StartNumber", "10"));
    EXPECT_EQ(settings.get(race, "LapMode"), QVariant("4"));
    EXPECT_EQ(keyTexts(settings.listFilter(race)).size(), 2);
    EXPECT_EQ(settings.listFilter(race).at(0)->ParameterName(), QStringLiteral("LapMode"));
}

// A setting can lack its race in two ways, and they fail at different places. Without a race
// object the failure names the entity and says so in words; with a race key that has no row, the
// foreign key refuses the statement and the failure carries no entity.
TEST_F(Queries, ASettingNeedsAnExistingRace)
{
    Dal_QxORM::SettingsDal settings;
    auto orphan = QSharedPointer<Entities::Setting>::create(newKey());
    orphan->setParameterName(QStringLiteral("LapMode"));
    orphan->setDataValue(QStringLiteral("1"));
    // Compared at the end, to show that neither failed attempt left a row behind.
    const qlonglong before = rowCount("Settings");

    auto failure = dataFailureOf<Entities::Setting>([&] { settings.add(orphan); });
    EXPECT_EQ(failure.entity, orphan);
    EXPECT_TRUE(failure.message.contains(QStringLiteral("no race"))) << failure.message.toStdString();

    orphan->setidRace(raceNamed(newKey()));
    failure = dataFailureOf<Entities::Setting>([&] { settings.update(orphan); });
    expectDatabaseFailure(failure);
    EXPECT_TRUE(failure.message.contains(QStringLiteral("FK_Settings_0_0"))) << failure.message.toStdString();
    EXPECT_FALSE(failure.entity);
    EXPECT_EQ(rowCount("Settings"), before);
}

// Each add or update of an event leaves a row in the history. The ids run through all races, while
// positions start at 1 with the first row of the race asked for, so rows of other races leave
// gaps.
TEST_F(Queries, HistoryOfARaceIsCountedAndAddressedByPosition)
{
    Dal_QxORM::EventsDal events;
    Dal_QxORM::HistoricalEventsDal history;
    const QVariant race = otherRace();
    const QVariant between = otherRace();
    EXPECT_EQ(history.count(race), 0);
    // A race without history has no first row to count from, so position 1 gives a null pointer.
    EXPECT_FALSE(history.getSingleByIdRace(race.toString(), 1, false));

    auto event = make<Entities::Event>(1);
    event->setidRace(raceNamed(race));
    events.add(event);
    event->setBibNumber(42);
    events.update(event);
    // One row from the add and one from the update.
    EXPECT_EQ(history.count(race), 2);

    auto elsewhere = make<Entities::Event>(2);
    elsewhere->setidRace(raceNamed(between));
    events.add(elsewhere);
    auto later = make<Entities::Event>(3);
    later->setidRace(raceNamed(race));
    events.add(later);
    // Three rows, yet the last one sits at position 4, because the event of the other race took
    // the id between. The count is therefore not the highest position, and a loop from 1 to the
    // count would miss the last row.
    EXPECT_EQ(history.count(race), 3);

    const auto oldest = history.getSingleByIdRace(race.toString(), 1, false);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->idEvent(), event->idEvent());
    // The event object holds 42 by now, so the number it had at first is taken from a new object
    // made from the same n. The oldest row must still show the state before the update.
    EXPECT_EQ(oldest->BibNumber(), make<Entities::Event>(1)->BibNumber());
    EXPECT_EQ(history.getSingleByIdRace(race.toString(), 2, true)->BibNumber(), 42);
    // Positions count ids from the race's first row: the third id belongs
    // to the other race.
    EXPECT_FALSE(history.getSingleByIdRace(race.toString(), 3, false));
    EXPECT_EQ(history.getSingleByIdRace(race.toString(), 4, false)->idEvent(), later->idEvent());
    EXPECT_FALSE(history.getSingleByIdRace(race.toString(), 5, false));

    const int first = int(oldest->id());
    EXPECT_TRUE(history.existsHistoricalEvent(race, first));
    EXPECT_FALSE(history.existsHistoricalEvent(between, first));
    // An invalid race key switches the race filter off, so the id alone decides. With a race
    // given, both have to match, as the line before shows.
    EXPECT_TRUE(history.existsHistoricalEvent(QVariant(), first));
    EXPECT_FALSE(history.existsHistoricalEvent(QVariant(), 987654));
    EXPECT_EQ(history.getSingle(oldest->id(), false)->idEvent(), event->idEvent());
}

// Compared as texts, 1.10 would come before 1.2 and 1.9; compared as numbers, it comes last. Alpha
// is added last and has the highest major version, so its first place can come from the name
// alone.
TEST_F(Queries, SoftwaresSortByNameAndNumericVersion)
{
    Dal_QxORM::SoftwaresDal softwares;
    struct Version {
        const char* name;
        qlonglong major;
        qlonglong minor;
    };
    for (const Version& version :
         {Version{"Zeta", 1, 9}, Version{"Zeta", 1, 10}, Version{"Zeta", 1, 2}, Version{"Alpha", 5, 0}}) {
        auto software = make<Entities::Software>(1);
        software->setSoftwareName(QString::fromLatin1(version.name));
        software->setMajorVersion(version.major);
        software->setMinorVersion(version.minor);
        softwares.add(software);
    }
    QStringList order;
    for (const auto& software : softwares.list(false)) {
        // Leaves out software rows with other names, so the check does not depend on what else the
        // table holds.
        if (software->SoftwareName() == QLatin1String("Zeta") || software->SoftwareName() == QLatin1String("Alpha"))
            order.append(QStringLiteral("%1 %2.%3")
                             .arg(software->SoftwareName())
                             .arg(software->MajorVersion())
                             .arg(software->MinorVersion()));
    }
    EXPECT_EQ(order, (QStringList{"Alpha 5.0", "Zeta 1.2", "Zeta 1.9", "Zeta 1.10"}));
}

// The database hands out the id, and add reports it in the object it returns. The object passed in
// keeps its id 0, so it can be added again and makes a second row.
TEST_F(Queries, ASynchronisationIsNumberedByTheDatabase)
{
    Dal_QxORM::SynchronizationesDal synchronisations;
    auto synchronisation = make<Entities::Synchronizatione>(1);
    synchronisation->setOffset(boost::optional<qint64>());
    synchronisation->setSourceOrigin(boost::optional<qint64>());

    const auto first = synchronisations.add(synchronisation);
    const auto second = synchronisations.add(synchronisation);

    EXPECT_EQ(synchronisation->idSynchronization(), 0);
    EXPECT_GT(first->idSynchronization(), 0);
    EXPECT_NE(first->idSynchronization(), second->idSynchronization());
    // Gives 1 if both columns are NULL. Two zeros stored in place of the missing values would give
    // 0.
    EXPECT_EQ(sqlite3("SELECT Offset IS NULL AND SourceOrigin IS NULL FROM Synchronizationes WHERE "
                      "idSynchronization = " + QString::number(first->idSynchronization())),
              "1");
    const auto read = synchronisations.getSingle(first->idSynchronization(), false);
    EXPECT_FALSE(read->Offset());
    EXPECT_FALSE(read->SourceOrigin());
}

TEST_F(Queries, ARaceIsReadWithItsConfigurationAndChildrenAndWrittenAlone)
{
    Dal_QxORM::RacesDal races;
    const QVariant race = parentKey("Races");

    // Without relations the race's event is not listed, and the configuration carries its key but
    // no name. An empty list or name here does not mean that the database has none.
    const auto plain = races.getSingle(race, false);
    EXPECT_TRUE(plain->Events().isEmpty());
    EXPECT_EQ(plain->idConfiguration()->idConfiguration(), QStringLiteral("SI_AS"));
    EXPECT_TRUE(plain->idConfiguration()->ConfigurationName().isEmpty());

    const auto full = races.getSingle(race, true);
    EXPECT_FALSE(full->idConfiguration()->ConfigurationName().isEmpty());
    EXPECT_EQ(keyTexts(full->Events()), QStringList{parentKey("Events").toString()});
    EXPECT_EQ(keyTexts(full->Athletes()), QStringList{parentKey("Athletes").toString()});
    EXPECT_EQ(keyTexts(full->StartingLists()), QStringList{parentKey("StartingLists").toString()});
    EXPECT_EQ(keyTexts(full->Groups()), QStringList{parentKey("Groups").toString()});
    // A child read along with the race refers back to it by key.
    EXPECT_EQ(full->Events().at(0)->idRace()->idRace(), race);

    // Adding a race with children writes the race's row only.
    auto withChildren = make<Entities::Race>(1);
    auto child = make<Entities::Point>(2);
    child->setidRace(withChildren);
    // From here the race and the point keep each other alive through shared pointers, and neither
    // would be freed. The empty list set after the check breaks that circle.
    withChildren->setPoints({child});
    const qlonglong points = rowCount("Points");
    races.add(withChildren);
    // The point is not stored along with its race; whoever wants it in the database has to add it
    // through its own data access object.
    EXPECT_EQ(rowCount("Points"), points);
    // Race and point hold each other.
    withChildren->setPoints({});
    EXPECT_EQ(races.getSingle(withChildren->idRace(), false)->RaceName(), withChildren->RaceName());

    // A race without date lists before the dated ones.
    EXPECT_EQ(races.list(false).at(0)->idRace(), race);
}

// Clearing the races takes the rows that belong to them along, in the other tables too, but leaves
// the configurations they refer to and the recorded history.
TEST_F(Queries, ClearingRacesEmptiesTheirRowsAndKeepsTheCatalogue)
{
    const qlonglong configurations = rowCount("Configurations");
    Dal_QxORM::RacesDal().clear();
    for (const char* table : {"Races", "Events", "Athletes", "StartingLists", "Groups", "Settings", "Points"})
        EXPECT_EQ(rowCount(table), 0) << table;
    EXPECT_EQ(rowCount("Configurations"), configurations);
    EXPECT_GT(rowCount("HistoricalEvents"), 0) << "history stays";
}

// A size is at least 0 in any case, so the loop really checks that each factory gives an object
// whose list call runs through without an exception.
TEST_F(Queries, FactoriesGiveObjectsThatServeTheirInterface)
{
    const QVector<std::function<int()>> listings{
        [] { return Dal_QxORM::createAthletesDal()->list(false).size(); },
        [] { return Dal_QxORM::createConfigurationsDal()->list(false).size(); },
        [] { return Dal_QxORM::createDisplayboardsDal()->list(false).size(); },
        [] { return Dal_QxORM::createDualTimerItemsDal()->list(false).size(); },
        [] { return Dal_QxORM::createEventsDal()->list(false).size(); },
        [] { return Dal_QxORM::createGroupBibsDal()->list(false).size(); },
        [] { return Dal_QxORM::createGroupsDal()->list(false).size(); },
        [] { return Dal_QxORM::createHistoricalEventsDal()->list(false).size(); },
        [] { return Dal_QxORM::createNextTosDal()->list(false).size(); },
        [] { return Dal_QxORM::createPointsDal()->list(false).size(); },
        [] { return Dal_QxORM::createRacesDal()->list(false).size(); },
        [] { return Dal_QxORM::createRankingsDal()->list(false).size(); },
        [] { return Dal_QxORM::createRunDefinitionsDal()->list(false).size(); },
        [] { return Dal_QxORM::createSettingsDal()->list(false).size(); },
        [] { return Dal_QxORM::createSoftwaresDal()->list(false).size(); },
        [] { return Dal_QxORM::createStartingListsDal()->list(false).size(); },
        [] { return Dal_QxORM::createSynchronizationesDal()->list(false).size(); },
    };
    for (const auto& listing : listings)
        EXPECT_GE(listing(), 0);
    // Just the fixture's own race is there, as this test adds none.
    EXPECT_EQ(Dal_QxORM::createRacesDal()->list(false).size(), 1);
    EXPECT_FALSE(Dal_QxORM::createSettingsDal()->get(parentKey("Races"), "Nothing").isValid());
}
