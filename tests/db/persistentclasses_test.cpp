/*
 * Writes a small race through Dao and reads it back in several ways, to pin down how persistent
 * objects hold their own values, their foreign keys and their related rows. SetUp inserts parents
 * before children and relies on rows the schema seeds, such as the configuration SI_AS and its
 * program SI. The keys live in members of the fixture, so a test body finds the rows SetUp wrote.
 * From there a test loads relations by a path given to Dao or by the lazy getters of an entity,
 * and checks both what was loaded and what was left alone.
 */
#include "mappingfixture.h"

#include "db/querybuilder.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Dal_QxORM;
using Kx::Qiv3::Test::newKey;

namespace {

// The relation setters take an object, not a key value. To write a foreign key it is enough that
// this object carries its key; its other members keep their defaults and are not read from the
// database.
template <typename T>
std::shared_ptr<T> keyOnly(const QVariant& key)
{
    return std::make_shared<T>(key);
}

} // namespace

// A small race written through the layer: two athletes (one without bib),
// a starting list with and without athlete and a relay leg, two events and
// two next-to rows (one linked to an event), a group with two bib ranges.
class PersistentClasses : public Test::MappingTest
{
protected:
    void SetUp() override
    {
        MappingTest::SetUp();
        Races race{QVariant(idRace)};
        race.setRaceName("Downhill");
        // SI_AS is a seeded row, so the race can refer to it without inserting it.
        race.setidConfiguration(std::make_shared<Configurations>(QString("SI_AS")));
        Dao::insert(race);

        Athletes first{QVariant(idAthlete)};
        first.setBibNumber(qint64(7));
        first.setSurname(QString("Rossi"));
        first.setBirthDate(QString("1990"));
        first.setidRace(keyOnly<Races>(idRace));
        Dao::insert(first);
        // No bib number, surname or birth date is set, so the tests can check how missing values
        // come back.
        Athletes second{QVariant(idAthleteWithoutBib)};
        second.setidRace(keyOnly<Races>(idRace));
        Dao::insert(second);

        // Neither entry sets a bib number. The schema has a unique index over race, run and bib,
        // and SQLite treats nulls in such an index as distinct, so both entries fit into the same
        // race.
        StartingLists entry{QVariant(idEntry)};
        entry.setidRace(keyOnly<Races>(idRace));
        entry.setidAthlete(keyOnly<Athletes>(idAthlete));
        entry.setStartTime(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        Dao::insert(entry);
        StartingLists entryWithoutAthlete{QVariant(idEntryWithoutAthlete)};
        entryWithoutAthlete.setidRace(keyOnly<Races>(idRace));
        Dao::insert(entryWithoutAthlete);
        StartingListRelays leg{QVariant(newKey())};
        leg.setidStartingList(keyOnly<StartingLists>(idEntry));
        leg.setidAthlete(keyOnly<Athletes>(idAthlete));
        Dao::insert(leg);

        // Events go in before the next-to rows, since one of those refers to idEvent by foreign
        // key.
        for (const QString& id : {idEvent, idOtherEvent}) {
            Events event{QVariant(id)};
            event.setidRace(keyOnly<Races>(idRace));
            event.setTicks(qint64(50000));
            Dao::insert(event);
        }
        // The pass with true links its row to idEvent, the other leaves the foreign key null.
        // idOtherEvent thus has no next-to row, and the race has two.
        for (const bool linked : {true, false}) {
            NextTos next{QVariant(newKey())};
            next.setidRace(keyOnly<Races>(idRace));
            if (linked)
                next.setidEvent(keyOnly<Events>(idEvent));
            Dao::insert(next);
        }

        Groups group{QVariant(idGroup)};
        group.setidRace(keyOnly<Races>(idRace));
        Dao::insert(group);
        // Gives the bib ranges 1 to 10 and 100 to 109.
        for (int from : {1, 100}) {
            GroupBibs bibs{QVariant(newKey())};
            bibs.setBibFrom(from);
            bibs.setBibTo(from + 9);
            bibs.setidGroup(keyOnly<Groups>(idGroup));
            Dao::insert(bibs);
        }
    }

    // GoogleTest builds a new fixture object for each test, so these initialisers run again per
    // test, while SetUp and the test body share the same values.
    const QString idRace = newKey();
    const QString idAthlete = newKey();
    const QString idAthleteWithoutBib = newKey();
    const QString idEntry = newKey();
    const QString idEntryWithoutAthlete = newKey();
    const QString idEvent = newKey();
    const QString idOtherEvent = newKey();
    const QString idGroup = newKey();
};

// Works on objects in memory alone. A getter with a trailing underscore returns the optional
// itself; the one without it turns a missing value into 0 or an empty value, so a result of 0 does
// not tell whether a value is present.
TEST_F(PersistentClasses, NewObjectsHoldTheirKeyEmptyOptionalsAndTheSchemasDefaults)
{
    const Rankings ranking(QVariant("r"));
    EXPECT_EQ(ranking.getidRanking(), QVariant("r"));
    EXPECT_FALSE(ranking.getidRankingSet().isValid());
    EXPECT_EQ(ranking.getLap(), 0);
    EXPECT_EQ(ranking.getPenalty(), 0.0);
    EXPECT_FALSE(ranking.getChallenge_().has_value());
    EXPECT_EQ(ranking.getChallenge(), 0);
    EXPECT_TRUE(ranking.getSex().isEmpty());

    const Configurations configuration(QString("SI_AS"));
    EXPECT_EQ(configuration.getVersionType(), 0);
    // A relation that names no row is a null pointer, so callers have to test it before they
    // follow it.
    EXPECT_EQ(configuration.getidProgram(), nullptr);
    EXPECT_TRUE(configuration.list_of_Races().empty());

    const StartingListRelays leg;
    EXPECT_TRUE(leg.getidStartingListRelay().isNull());
    EXPECT_EQ(leg.getidStartingList(), nullptr);
    EXPECT_EQ(leg.getidAthlete(), nullptr);

    EXPECT_FALSE(HistoricalEvents().getTimestamp().isValid());
    EXPECT_EQ(Athletes::table_name(), "Athletes");
    EXPECT_EQ(Athletes::column_BibNumber(), "BibNumber");
    EXPECT_EQ(Athletes::relation_idRace(), "idRace");
    // The relation names are the same words the fetch paths use, as in
    // "list_of_Events->list_of_NextTos".
    EXPECT_EQ(Athletes::relation_list_of_StartingLists(), "list_of_StartingLists");
    EXPECT_EQ(RunDefinitions::column_Lane10(), "Lane10");
}

// Without a relation list, a foreign key that is set becomes an object with its key and nothing
// else, while a null column becomes a null pointer. A pointer that is not null therefore does not
// mean that the related row was read.
TEST_F(PersistentClasses, AReadWithoutRelationsHoldsForeignKeysAsKeyOnlyObjects)
{
    StartingLists entry{QVariant(idEntry)};
    Dao::fetchById(entry);
    ASSERT_NE(entry.getidAthlete(), nullptr);
    EXPECT_EQ(entry.getidAthlete()->getidAthlete(), QVariant(idAthlete));
    EXPECT_FALSE(entry.getidAthlete()->getBibNumber_().has_value());
    EXPECT_EQ(entry.getidRace()->getidRace(), QVariant(idRace));
    // The stored name is "Downhill"; it is empty here because the race row was not read.
    EXPECT_TRUE(entry.getidRace()->getRaceName().isEmpty());
    EXPECT_TRUE(entry.list_of_StartingListRelays().empty());
    EXPECT_EQ(entry.getStartTime(), QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    EXPECT_FALSE(entry.getGap().isValid());
    EXPECT_FALSE(entry.getGap_().has_value());

    StartingLists withoutAthlete{QVariant(idEntryWithoutAthlete)};
    Dao::fetchById(withoutAthlete);
    EXPECT_EQ(withoutAthlete.getidAthlete(), nullptr);
    EXPECT_EQ(withoutAthlete.getBibNumber(), 0);
    EXPECT_FALSE(withoutAthlete.getBibNumber_().has_value());

    Athletes athlete{QVariant(idAthleteWithoutBib)};
    Dao::fetchById(athlete);
    EXPECT_EQ(athlete.getBibNumber(), 0);
    EXPECT_FALSE(athlete.getBibNumber_().has_value());
    EXPECT_TRUE(athlete.getBirthDate().isEmpty());
}

// The path "*" loads direct relations in both directions, the parent as well as the child
// collections, but does not go on from the rows it loaded.
TEST_F(PersistentClasses, AllRelationsLoadTheFirstLevel)
{
    Races race{QVariant(idRace)};
    Dao::fetchById(race, {"*"});
    ASSERT_NE(race.getidConfiguration(), nullptr);
    EXPECT_EQ(race.getidConfiguration()->getConfigurationName(), "Alpine Ski");
    // One level only: the configuration's program carries its key alone.
    EXPECT_EQ(race.getidConfiguration()->getidProgram()->getidProgram(), "SI");
    EXPECT_TRUE(race.getidConfiguration()->getidProgram()->getProgramName().isEmpty());

    EXPECT_EQ(race.list_of_Athletes().count(), 2);
    EXPECT_EQ(race.list_of_StartingLists().count(), 2);
    EXPECT_EQ(race.list_of_Events().count(), 2);
    EXPECT_EQ(race.list_of_NextTos().count(), 2);
    EXPECT_EQ(race.list_of_Groups().count(), 1);
    // No points were inserted. A collection loaded without finding rows looks the same as one that
    // was not loaded.
    EXPECT_TRUE(race.list_of_Points().empty());
    const auto athlete = race.list_of_Athletes().getByKey(QVariant(idAthlete));
    ASSERT_NE(athlete, nullptr);
    EXPECT_EQ(athlete->getSurname(), "Rossi");
    // This athlete does have a starting list entry, but it lies on the second level.
    EXPECT_TRUE(athlete->list_of_StartingLists().empty());

    // Without relations only the row is read.
    Races plain{QVariant(idRace)};
    Dao::fetchById(plain);
    EXPECT_TRUE(plain.getidConfiguration()->getConfigurationName().isEmpty());
    EXPECT_TRUE(plain.list_of_Athletes().empty());
}

// In a path, "->" goes on from the related rows and "|" separates paths within one string, so the
// second string loads the configuration with its program and also the groups. Relations that are
// not named stay empty.
TEST_F(PersistentClasses, RelationPathsGoOnFromTheRelatedRows)
{
    Races race{QVariant(idRace)};
    Dao::fetchById(race, {"list_of_Events->list_of_NextTos", "idConfiguration->idProgram|list_of_Groups"});
    EXPECT_EQ(race.getidConfiguration()->getidProgram()->getProgramName(), "Single Start");
    const auto event = race.list_of_Events().getByKey(QVariant(idEvent));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->list_of_NextTos().count(), 1);
    EXPECT_TRUE(race.list_of_Events().getByKey(QVariant(idOtherEvent))->list_of_NextTos().empty());
    EXPECT_EQ(race.list_of_Groups().count(), 1);
    EXPECT_TRUE(race.list_of_Athletes().empty());

    // Fetched by query, every row gets its relations.
    KeyedCollection<QVariant, std::shared_ptr<GroupBibs>> bibs;
    Dao::fetchByQuery(QueryBuilder().where("GroupBibs.idGroup").isEqualTo(idGroup).orderAsc({"GroupBibs.BibFrom"}),
                      bibs, {"idGroup->idRace"});
    ASSERT_EQ(bibs.count(), 2);
    // The ascending order puts the range that starts at 1 before the one that starts at 100, so
    // the indexes below are fixed.
    EXPECT_EQ(bibs.getByIndex(0)->getBibFrom(), 1);
    EXPECT_EQ(bibs.getByIndex(1)->getidGroup()->getidRace()->getRaceName(), "Downhill");
}

// The unsaved surname and the race pointer serve as probes: reading the whole athlete again would
// bring back "Rossi" and replace the key-only race with another object.
TEST_F(PersistentClasses, ALazyFetchReplacesOnlyItsRelation)
{
    Athletes athlete{QVariant(idAthlete)};
    Dao::fetchById(athlete);
    athlete.setSurname(QString("changed, not stored"));
    const std::shared_ptr<Races> race = athlete.getidRace();

    // The error starts out set, so the check after the call shows that a successful fetch clears
    // it.
    QSqlError error(QString(), "old", QSqlError::UnknownError);
    // True asks for the load, and "idRace" is a path that starts at the loaded entries, not at the
    // athlete.
    const auto& entries = athlete.list_of_StartingLists(true, "idRace", nullptr, &error);
    EXPECT_FALSE(error.isValid());
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.getByIndex(0)->getidRace()->getRaceName(), "Downhill");
    EXPECT_EQ(athlete.getSurname(), "changed, not stored");
    EXPECT_EQ(athlete.getidRace(), race);
    EXPECT_TRUE(athlete.list_of_StartingListRelays().empty());

    // "->" or ">>" at the start joins the text as it is.
    NextTos next;
    KeyedCollection<QVariant, std::shared_ptr<NextTos>> linked;
    Dao::fetchByQuery(QueryBuilder().where("NextTos.idEvent").isNotNull(), linked);
    next = *linked.getByIndex(0);
    EXPECT_EQ(next.getidEvent(true, ">>idRace", nullptr, &error)->getidRace()->getRaceName(), "Downhill");
    // Without arguments the getter returns what the lazy call stored, so the ticks are there and
    // not just the key.
    EXPECT_EQ(next.getidEvent()->getTicks(), 50000);
}

TEST_F(PersistentClasses, ALazyFetcherLoadsNothingUnlessAskedAndKeepsItsMemberOnFailure)
{
    Configurations configuration(QString("SI_AS"));
    QSqlError error(QString(), "old", QSqlError::UnknownError);
    // With false the getter returns the member as it is, here null, but still resets the error
    // passed in.
    EXPECT_EQ(configuration.getidProgram(false, QString(), nullptr, &error), nullptr);
    EXPECT_FALSE(error.isValid());
    EXPECT_EQ(configuration.getidProgram(true, QString(), nullptr, &error)->getProgramName(), "Single Start");
    EXPECT_TRUE(configuration.getlist_of_Races(true, QString(), nullptr, nullptr).exist(QVariant(idRace)));

    // No row with this key: the error is reported, the member stays.
    Events gone{QVariant(newKey())};
    const auto race = keyOnly<Races>(idRace);
    gone.setidRace(race);
    // The race exists and its key is set, yet the fetch fails, because the lookup starts from the
    // event's own row. Comparing pointers shows that the member was not even replaced by an equal
    // object.
    EXPECT_EQ(gone.getidRace(true, QString(), nullptr, &error), race);
    EXPECT_TRUE(error.isValid());
    EXPECT_EQ(gone.getlist_of_NextTos(true, QString(), nullptr, nullptr).count(), 0);

    // An event without next-to rows loads an empty collection.
    Events other{QVariant(idOtherEvent)};
    // The error still holds the failure from above, so this also shows that finding no children is
    // a success and clears it.
    EXPECT_TRUE(other.list_of_NextTos(true, QString(), nullptr, &error).empty());
    EXPECT_FALSE(error.isValid());

    // On a connection the caller names.
    QSqlDatabase database = DbPool::instance().getDatabase();
    // The race was not set on this object: the event's key is enough, as the foreign key is taken
    // from the stored row.
    EXPECT_EQ(other.getidRace(true, "idConfiguration", &database, &error)->getidConfiguration()->getConfigurationName(),
              "Alpine Ski");
    EXPECT_FALSE(error.isValid());
}

// Copying an entity copies its collections but not the objects in them. A change to a shared
// object shows through both copies, while adding or removing entries affects one collection alone.
TEST_F(PersistentClasses, CopiesShareTheirRelatedObjects)
{
    Groups group{QVariant(idGroup)};
    Dao::fetchById(group, {"*"});
    Groups copy = group;
    EXPECT_EQ(copy.getidRace(), group.getidRace());
    ASSERT_EQ(copy.list_of_GroupBibs().count(), 2);
    EXPECT_EQ(copy.list_of_GroupBibs().getByIndex(0), group.list_of_GroupBibs().getByIndex(0));

    // The argument may be the very collection that is being set, so the setter must not empty its
    // target before it has copied the source.
    copy.setlist_of_GroupBibs(copy.list_of_GroupBibs());
    EXPECT_EQ(copy.list_of_GroupBibs().count(), 2);
    copy.list_of_GroupBibs().clear();
    EXPECT_EQ(group.list_of_GroupBibs().count(), 2);
}

// One delete is enough, since the foreign keys cascade. GroupBibs has no key to the race and goes
// by way of Groups; StartingListRelays goes by way of StartingLists and Athletes.
TEST_F(PersistentClasses, DeletingARaceDeletesItsRowsThroughTheSchema)
{
    Dao::deleteById(Races(QVariant(idRace)));
    for (const char* table : {"Athletes", "StartingLists", "StartingListRelays", "Events", "NextTos", "Groups",
                              "GroupBibs"})
        EXPECT_EQ(rowCount(table), 0) << table;
    // HistoricalEvents has no foreign key to the race, so the cascade does not reach it and its
    // rows outlive the race.
    EXPECT_GT(rowCount("HistoricalEvents"), 0);
}
