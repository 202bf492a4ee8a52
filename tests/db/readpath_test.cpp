// The read path of the mapping layer: relations read in one statement per
// relation where the rows' query can be repeated, by key lists where it
// cannot (a page), with the same result; rows that name the same parent;
// collections larger than a handful; the values a row gives back.

#include "mappingfixture.h"

#include "db/dbsession.h"
#include "db/querybuilder.h"
#include "db/sqlvalue.h"

#include <type_traits>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Dal_QxORM;
using Kx::Qiv3::Test::newKey;

namespace {

using EventRows = KeyedCollection<QVariant, std::shared_ptr<Events>>;

class ReadPath : public Test::MappingTest
{
protected:
    void SetUp() override
    {
        MappingTest::SetUp();
        for (const QString& race : {m_raceA, m_raceB})
            insertRace(race);
    }

    // Events 0 .. count-1 alternating between the two races, each with one
    // next-to row of the same row index.
    void insertEventsWithNextTos(int count)
    {
        DbSession session;
        for (int i = 0; i < count; ++i) {
            const QString idEvent = newKey();
            const QString& idRace = i % 2 ? m_raceB : m_raceA;
            exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                                "LogicalChannel, Flag) VALUES (?, ?, ?, ?, 1, ?, 0, 0, 0)"),
                 {idEvent, idRace, i, i, qlonglong(i) * 10});
            exec(QStringLiteral("INSERT INTO NextTos (idNextTo, idRace, idEvent, RowIndex, BibNumber, Run, "
                                "LogicalChannel) VALUES (?, ?, ?, ?, ?, 1, 0)"),
                 {newKey(), idRace, idEvent, i, i});
        }
        session.commit();
    }

    // Each event's row index, race key and its next-to rows' row indexes and
    // races, as read.
    static QStringList describe(const EventRows& events)
    {
        QStringList lines;
        for (const auto& event : events) {
            QString line = QStringLiteral("%1 %2:").arg(event.second->getRowIndex()).arg(
                event.second->getidRace()->getidRace().toString());
            for (const auto& next : event.second->list_of_NextTos())
                line += QStringLiteral(" %1/%2").arg(next.second->getRowIndex()).arg(
                    next.second->getidRace() ? next.second->getidRace()->getRaceName() : QStringLiteral("none"));
            lines.append(line);
        }
        return lines;
    }

    // The rows of race A in `table`, as a whole list or as a page (whose
    // relations are read by key lists).
    QueryBuilder rowsOfRaceA(const QString& table, bool paged) const
    {
        QueryBuilder query;
        query.where(table + QStringLiteral(".idRace")).isEqualTo(m_raceA);
        if (paged)
            query.limit(10);
        return query;
    }

    const QString m_raceA = newKey();
    const QString m_raceB = newKey();
};

// 600 rows: more than one key list takes, the last one padded.
TEST_F(ReadPath, APageLoadsTheRelationsOfItsRowsAsTheWholeListDoes)
{
    insertEventsWithNextTos(600);
    const QStringList relations{QStringLiteral("idRace"), QStringLiteral("list_of_NextTos->idRace")};
    QueryBuilder whole;
    whole.orderAsc({QStringLiteral("Events.RowIndex")});
    EventRows all;
    Dao::fetchByQuery(whole, all, relations);
    ASSERT_EQ(all.count(), 600);

    QueryBuilder page = whole;
    page.limit(560, 20);
    EventRows paged;
    Dao::fetchByQuery(page, paged, relations);
    EXPECT_EQ(describe(paged), describe(all).mid(20, 560));
    for (const auto& event : paged) {
        ASSERT_EQ(event.second->list_of_NextTos().count(), 1);
        EXPECT_EQ(event.second->getidRace()->getRaceName(), QStringLiteral("Race"));
    }
}

// The rows alternate between two races: each keeps its own race's key.
TEST_F(ReadPath, RowsWithoutRelationsKeepTheKeyOfTheRowTheyName)
{
    insertEventsWithNextTos(5);
    QueryBuilder query;
    query.orderAsc({QStringLiteral("Events.RowIndex")});
    EventRows events;
    Dao::fetchByQuery(query, events);
    ASSERT_EQ(events.count(), 5);
    for (const auto& event : events) {
        const QString& race = event.second->getRowIndex() % 2 ? m_raceB : m_raceA;
        EXPECT_EQ(event.second->getidRace()->getidRace().toString(), race) << event.second->getRowIndex();
        EXPECT_TRUE(event.second->getidRace()->getRaceName().isEmpty());
    }
}

// A foreign key of "" names no row, even when a row has that key, whichever
// way the relation is read.
TEST_F(ReadPath, AnEmptyForeignKeyLoadsNothing)
{
    exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, Surname) VALUES ('', ?, 'Nobody')"), {m_raceA});
    exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, Surname) VALUES (?, ?, 'Somebody')"),
         {newKey(), m_raceA});
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber) "
                        "VALUES (?, ?, '', 1)"),
         {newKey(), m_raceA});
    for (const bool paged : {false, true}) {
        SCOPED_TRACE(paged ? "page" : "whole list");
        KeyedCollection<QVariant, std::shared_ptr<StartingLists>> entries;
        Dao::fetchByQuery(rowsOfRaceA(QStringLiteral("StartingLists"), paged), entries, {QStringLiteral("idAthlete")});
        ASSERT_EQ(entries.count(), 1);
        EXPECT_FALSE(entries.getByIndex(0)->getidAthlete());

        KeyedCollection<QVariant, std::shared_ptr<Athletes>> athletes;
        Dao::fetchByQuery(rowsOfRaceA(QStringLiteral("Athletes"), paged), athletes,
                          {QStringLiteral("list_of_StartingLists")});
        ASSERT_EQ(athletes.count(), 2);
        for (const auto& athlete : athletes)
            EXPECT_TRUE(athlete.second->list_of_StartingLists().empty()) << qPrintable(athlete.second->getSurname());
    }
}

TEST(KeyedCollectionOfManyPairs, KeepsOrderFindsRemovesAndRefusesTwiceTheSameKey)
{
    KeyedCollection<QVariant, int> collection;
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(collection.insert(QString::number(39 - i), i));
    EXPECT_FALSE(collection.insert(QVariant(qlonglong(7)), 100));
    ASSERT_EQ(collection.count(), 40);
    EXPECT_EQ(collection.getByKey(QStringLiteral("7")), 32);
    EXPECT_EQ(collection.getKeyByIndex(0), QVariant(QStringLiteral("39")));

    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(collection.removeByKey(QString::number(i)));
    EXPECT_FALSE(collection.removeByKey(QStringLiteral("3")));
    ASSERT_EQ(collection.count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(collection.getKeyByIndex(i), QVariant(QString::number(39 - i)));
        EXPECT_EQ(collection.getByKey(QString::number(39 - i)), i);
    }
    EXPECT_FALSE(collection.exist(QStringLiteral("12")));
    EXPECT_TRUE(collection.insert(QStringLiteral("12"), 12));
    EXPECT_EQ(collection.getByIndex(10), 12);
}

// Members go to the entities as a row would give them back.
TEST(SqlValueCanonical, IsTheValueStoredAndReadAgain)
{
    const auto expectRoundTrip = [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        const T canonical = SqlValue::canonical(value);
        const T stored = SqlValue::fromSql<T>(SqlValue::toSql(value));
        EXPECT_TRUE(canonical == stored);
        if constexpr (std::is_same_v<T, QString>) {
            EXPECT_EQ(canonical.isNull(), stored.isNull());
        }
        if constexpr (std::is_same_v<T, QVariant>) {
            EXPECT_EQ(canonical.userType(), stored.userType());
        }
    };
    expectRoundTrip(QString());
    expectRoundTrip(QString(QLatin1String("")));
    expectRoundTrip(QStringLiteral("Rossi"));
    expectRoundTrip(QVariant());
    expectRoundTrip(QVariant(QString()));
    expectRoundTrip(QVariant(QStringLiteral("5d0c1c6e")));
    expectRoundTrip(QVariant(qlonglong(12)));
    expectRoundTrip(qint64(-3));
    expectRoundTrip(2.5);
    expectRoundTrip(true);
    expectRoundTrip(boost::optional<QString>());
    expectRoundTrip(boost::optional<QString>(QString()));
    expectRoundTrip(boost::optional<qint64>(7));
}

} // namespace
