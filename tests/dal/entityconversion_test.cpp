// The one conversion between entities and persistent objects: every column
// and relation of every mapped class, null values, and graphs that reach an
// object twice.

#include "dalfixture.h"

#include "core/entities/athlete.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/point.h"
#include "core/entities/race.h"
#include "core/entities/software.h"
#include "core/entities/startinglist.h"
#include "dal/entityconversion.h"
#include "db/events.h"
#include "db/points.h"
#include "db/races.h"

#include <QPointer>
#include <QScopeGuard>

#include <functional>
#include <stdexcept>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal_QxORM::EntityConversion;
using Dal_QxORM::TableDescription;
using Kind = EntityMapping::Field::Kind;

namespace {

// Sends entities and persistent objects through EntityConversion in both directions and checks the
// mappings it works from. Single objects are compared as lists of stored values. Graphs are walked
// by countPersistent or countEntities, which tally each object under its table and key as full or
// key only, and expectEachOnceInFull then judges the tally. A walk fills the Occurrences and the
// set of visited addresses it is given, so each new walk needs fresh ones.
class Conversion : public DataAccessTest
{
};

// The stored values of a persistent object: key, columns, foreign keys.
QVariantList storedValues(const TableDescription& table, const void* object)
{
    // The order of this list matters: countPersistent compares only its first part, the key and
    // the columns.
    QVariantList values;
    for (int i = 0; i < table.storedColumnCount(); ++i)
        values.append(table.storedValue(object, i));
    return values;
}

// Values pass through the codec, so entities are compared in the form a row would hold. Relations
// are left out: an entity with only a key and relations looks the same as one with only a key.
QVariantList entityValues(const EntityMapping& mapping, const EntityHandle& entity)
{
    QVariantList values;
    for (const EntityMapping::Field& field : mapping.fields()) {
        if (field.kind == Kind::Key || field.kind == Kind::Column)
            values.append(field.codec.toSql(field.property.read(entity.data())));
    }
    return values;
}

// How often each object of a persistent graph is there in full (with its
// columns) and how often by its key alone, by table and key.
struct Occurrences {
    // The ids look like "Configurations/SI_AS". Two separate objects for the same row add up under
    // one id.
    QHash<QString, int> full;
    QHash<QString, int> keyOnly;
};

void countPersistent(const TableDescription& table, const std::shared_ptr<void>& object, Occurrences& seen,
                     QSet<const void*>& walked)
{
    // Visited objects are known by address, not by key. That ends the walk on a cycle, yet still
    // counts a second object that carries the same key.
    if (!object || walked.contains(object.get()))
        return;
    walked.insert(object.get());
    // The yardstick is a new object with nothing but the same key. An object whose columns all
    // have their initial values therefore counts as key only, even if it has children.
    const std::shared_ptr<void> bare = table.create();
    table.setKey(bare.get(), table.keyOf(object.get()));
    const QString id = table.tableName() + QLatin1Char('/') + table.keyOf(object.get()).toString();
    // One for the key, plus the columns. The foreign keys behind them are cut off, since a
    // relation alone does not make an object full.
    const int plain = 1 + table.columns().size();
    const bool full = storedValues(table, object.get()).mid(0, plain) != storedValues(table, bare.get()).mid(0, plain);
    // The condition picks the hash to count in, and an id not seen before starts at 0.
    ++(full ? seen.full : seen.keyOnly)[id];
    for (const auto& relation : table.manyToOneRelations())
        countPersistent(relation.target(), relation.access->target(object.get()), seen, walked);
    for (const auto& relation : table.oneToManyRelations()) {
        for (const auto& child : relation.access->children(object.get()))
            countPersistent(relation.target(), child, seen, walked);
    }
}

// The same walk on the entity side. Nothing needs cutting off here, because entityValues already
// leaves relations out.
void countEntities(const EntityMapping& mapping, const EntityHandle& entity, Occurrences& seen,
                   QSet<const void*>& walked)
{
    if (!entity || walked.contains(entity.data()))
        return;
    walked.insert(entity.data());
    const EntityHandle bare = mapping.entity().create();
    mapping.keyField().property.write(bare.data(), mapping.keyField().property.read(entity.data()));
    const QString id = mapping.table().tableName() + QLatin1Char('/') +
                       mapping.keyField().property.read(entity.data()).toString();
    ++(entityValues(mapping, entity) != entityValues(mapping, bare) ? seen.full : seen.keyOnly)[id];
    for (const EntityMapping::Field& field : mapping.fields()) {
        if (field.kind == Kind::ManyToOne) {
            const EntityMapping& target = EntityMapping::forTable(field.manyToOne->target());
            // A null handle needs no check here, as the call returns at once for it.
            countEntities(target, target.entity().handleFrom(field.property.read(entity.data())), seen, walked);
        } else if (field.kind == Kind::OneToMany) {
            const EntityMapping& target = EntityMapping::forTable(field.oneToMany->target());
            for (const EntityHandle& child : target.entity().listFrom(field.property.read(entity.data())))
                countEntities(target, child, seen, walked);
        }
    }
}

void expectEachOnceInFull(const Occurrences& seen, const QStringList& ids)
{
    // A missing id reads as 0, so an object that was lost or came over only by its key fails here.
    for (const QString& id : ids)
        EXPECT_EQ(seen.full.value(id), 1) << id.toStdString();
    // This loop also covers objects that the caller did not list. Key-only counts are not judged.
    for (auto it = seen.full.constBegin(); it != seen.full.constEnd(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " is converted in full more than once";
}

} // namespace

TEST_F(Conversion, EveryMappedClassPairsEachColumnAndRelationWithAProperty)
{
    // The number has to change whenever a mapped class is added or removed.
    ASSERT_EQ(EntityMapping::all().size(), 19);
    for (const EntityMapping* mapping : EntityMapping::all()) {
        const TableDescription& table = mapping->table();
        int columns = 0;
        int manyToOne = 0;
        int oneToMany = 0;
        for (const EntityMapping::Field& field : mapping->fields()) {
            // Each comparison adds 1 or 0, so one pass counts all three kinds.
            columns += field.kind == Kind::Column;
            manyToOne += field.kind == Kind::ManyToOne;
            oneToMany += field.kind == Kind::OneToMany;
        }
        EXPECT_EQ(columns, table.columns().size()) << table.tableName().toStdString();
        EXPECT_EQ(manyToOne, table.manyToOneRelations().size()) << table.tableName().toStdString();
        EXPECT_EQ(oneToMany, table.oneToManyRelations().size()) << table.tableName().toStdString();
        // Addresses are compared: both lookups must lead to the very mapping listed in all(), not
        // to an equal one.
        EXPECT_EQ(&EntityMapping::forEntity(*mapping->entity().metaObject), mapping);
        EXPECT_EQ(&EntityMapping::forTable(table), mapping);
    }
}

// The first case pairs the software entity with the table of races, the second asks for a class
// that has no mapping.
TEST_F(Conversion, ClassesThatDisagreeAreRefused)
{
    EXPECT_THROW(EntityMapping(EntityMapping::kindOf<Entities::Software>(), Dal_QxORM::Races::description()),
                 std::logic_error);
    EXPECT_THROW(EntityMapping::forEntity(QObject::staticMetaObject), std::logic_error);
}

TEST_F(Conversion, EveryColumnSurvivesTheWayToTheRowAndBack)
{
    for (const EntityMapping* mapping : EntityMapping::all()) {
        SCOPED_TRACE(mapping->table().tableName().toStdString());
        // One entity is filled and one is left as created, so initial values make the trip too. In
        // the filled one, made from 3, a whole number in the second field is 3002 and a text there
        // is "v0003-2".
        for (const EntityHandle& entity : {makeEntity(*mapping, 3), mapping->entity().create()}) {
            const std::shared_ptr<void> persistent = EntityConversion().toPersistent(*mapping, entity);
            ASSERT_TRUE(persistent);
            const EntityHandle back = EntityConversion().toEntity(*mapping, persistent);
            ASSERT_TRUE(back);
            // If the same object came back, comparing its values would prove nothing.
            EXPECT_NE(back.data(), entity.data());
            EXPECT_EQ(entityValues(*mapping, back), entityValues(*mapping, entity));
        }
        // A null object converts to null in both directions instead of to an empty object.
        EXPECT_FALSE(EntityConversion().toPersistent(*mapping, EntityHandle()));
        EXPECT_FALSE(EntityConversion().toEntity(*mapping, nullptr));
    }
}

TEST_F(Conversion, AnEmptyOptionalIsNullAndNullReadsBackEmpty)
{
    // make() fills every column, then two are emptied. The bib number stays filled to show that
    // only the emptied ones turn null.
    auto point = make<Entities::Point>(1);
    point->setValue(boost::optional<double>());
    point->setExtra(boost::optional<QString>());
    const auto persistent = EntityConversion::persistentOf<Dal_QxORM::Points>(point);
    EXPECT_FALSE(persistent->getValue_());
    EXPECT_FALSE(persistent->getExtra_());
    EXPECT_TRUE(persistent->getBibNumber_());
    const auto back = EntityConversion::entityOf<Entities::Point>(persistent);
    EXPECT_FALSE(back->Value());
    EXPECT_FALSE(back->Extra());
    EXPECT_EQ(back->BibNumber_(), point->BibNumber_());
}

// A race whose children name it back, listed by its own configuration: each
// object is converted in full once and named by its key everywhere else.
TEST_F(Conversion, ARaceWithChildrenThatNameItConvertsEachObjectOnce)
{
    auto configuration = QSharedPointer<Entities::Configuration>::create(QStringLiteral("SI_AS"));
    // The name is needed for the tally: with only its key set, the configuration would count as
    // key only and the check for full objects would fail.
    configuration->setConfigurationName(QStringLiteral("Single start"));
    auto race = make<Entities::Race>(1);
    race->setidConfiguration(configuration);
    configuration->setRaces({race});
    auto athlete = make<Entities::Athlete>(2);
    auto entry = make<Entities::StartingList>(3);
    auto firstEvent = make<Entities::Event>(4);
    auto secondEvent = make<Entities::Event>(5);
    // make() gave each child a race that has only the fixture's key. These calls put the shared
    // race object in its place, which closes the cycles.
    athlete->setidRace(race);
    athlete->setStartingLists({entry});
    entry->setidRace(race);
    entry->setidAthlete(athlete);
    for (const auto& event : {firstEvent, secondEvent})
        event->setidRace(race);
    race->setAthletes({athlete});
    race->setStartingLists({entry});
    race->setEvents({firstEvent, secondEvent});
    // The objects hold each other: the lists of children let go at the end.
    const auto releaseChildren = qScopeGuard([&] {
        // The guard also runs when a failed ASSERT leaves the test early, so the cycles are broken
        // on every way out.
        configuration->setRaces({});
        athlete->setStartingLists({});
        race->setAthletes({});
        race->setStartingLists({});
        race->setEvents({});
    });

    const auto persistent = EntityConversion::persistentOf<Dal_QxORM::Races>(race);

    ASSERT_TRUE(persistent);
    ASSERT_EQ(persistent->list_of_Events().size(), 2);
    EXPECT_EQ(persistent->list_of_Events().getKeyByIndex(0), firstEvent->idEvent());
    const auto raceOfEvent = persistent->list_of_Events().getByIndex(0)->getidRace();
    ASSERT_TRUE(raceOfEvent);
    // The event must name its race through another object with the same key and no events.
    // Pointing at the race itself would make the two hold each other, and neither would be freed.
    EXPECT_NE(raceOfEvent, persistent);
    EXPECT_EQ(raceOfEvent->getidRace(), race->idRace());
    EXPECT_TRUE(raceOfEvent->list_of_Events().empty());
    // The configuration also lists the race, but is reached from it first, and so has to arrive
    // with its columns.
    EXPECT_EQ(persistent->getidConfiguration()->getConfigurationName(), QStringLiteral("Single start"));

    Occurrences seen;
    QSet<const void*> walked;
    countPersistent(Dal_QxORM::Races::description(), persistent, seen, walked);
    // The entry is listed by both the race and the athlete, yet only one of the two may hold it in
    // full.
    expectEachOnceInFull(seen, {"Races/" + race->Key(), "Configurations/SI_AS", "Athletes/" + athlete->Key(),
                                "StartingLists/" + entry->Key(), "Events/" + firstEvent->Key(),
                                "Events/" + secondEvent->Key()});
    // The walk counts an object once however often it is reached, so 5 means five separate
    // objects. One shared by all five holders would give 1.
    EXPECT_EQ(seen.keyOnly.value("Races/" + race->Key()), 5) << "configuration, athlete, entry and both events";
}

TEST_F(Conversion, APersistentRaceWhoseEventsHoldItConvertsToATreeThatIsFreed)
{
    const auto persistent = EntityConversion::persistentOf<Dal_QxORM::Races>(make<Entities::Race>(1));
    const auto event = EntityConversion::persistentOf<Dal_QxORM::Events>(make<Entities::Event>(2));
    // Here the cycle is in the input: the event holds the very race that lists it. The conversion
    // has to end and must not copy the cycle.
    event->setidRace(persistent);
    persistent->list_of_Events().insert(event->getidEvent(), event);
    // The two persistent objects hold each other: the race lets go at the end.
    const auto releaseEvents = qScopeGuard([&] { persistent->list_of_Events().clear(); });

    auto race = EntityConversion::entityOf<Entities::Race>(persistent);

    ASSERT_TRUE(race);
    ASSERT_EQ(race->Events().size(), 1);
    // A QPointer does not keep its object alive and turns null when the object is deleted, so
    // these two can watch the release.
    const QPointer<Entities::Race> raceObject(race.data());
    const QPointer<Entities::Event> eventObject(race->Events().at(0).data());
    const auto raceOfEvent = eventObject->idRace();
    ASSERT_TRUE(raceOfEvent);
    EXPECT_NE(raceOfEvent.data(), race.data());
    EXPECT_EQ(raceOfEvent->idRace(), race->idRace());
    // The empty list is what breaks the cycle on the entity side.
    EXPECT_TRUE(raceOfEvent->Events().isEmpty());

    Occurrences seen;
    QSet<const void*> walked;
    countEntities(mappingOf<Entities::Race>(), race, seen, walked);
    expectEachOnceInFull(seen, {"Races/" + race->Key(), "Events/" + eventObject->Key()});

    // No entity holds another that holds it back: dropping the race frees all.
    race.reset();
    // raceOfEvent is still held at this point, but it lists no events and is a different object
    // from the race, so it keeps neither of the watched objects alive.
    EXPECT_TRUE(raceObject.isNull());
    EXPECT_TRUE(eventObject.isNull());
}
