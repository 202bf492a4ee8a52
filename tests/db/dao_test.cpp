/*
 * Runs the object mapping layer against an SQLite database and compares what it stores and loads
 * with what plain SQL finds there. The fixture first inserts parent rows; a loop over the table
 * descriptions then takes an object of each class through insert, fetch, update and delete, its
 * foreign keys naming those parents. The other tests cover what the loop does not: numbers and
 * defaults set by the database, failures, queries, relations, transactions, threads and the reuse
 * of statements.
 */
#include "mappingfixture.h"

#include "db/dbsession.h"
#include "db/querybuilder.h"

#include <QHash>

#include <stdexcept>
#include <thread>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Dal_QxORM;
using Kx::Qiv3::Test::allTableDescriptions;
using Kx::Qiv3::Test::newKey;

namespace {

// Text that would break a statement if it were ever pasted into one.
const QString HostileText = QStringLiteral("O'Brien\"; DROP TABLE Races; -- SELECT * FROM Events WHERE 1=1; é€ ");

// A value of the column's kind, different per column.
QVariant sampleValue(SqlValue::Type type, int index)
{
    // The index shifts the value from column to column, so two swapped columns would not compare
    // equal. Booleans are the exception, being true throughout.
    switch (type) {
    case SqlValue::Type::Uuid:
        return newKey();
    case SqlValue::Type::Text:
        return HostileText + QString::number(index);
    case SqlValue::Type::Integer:
        return qlonglong(3000000000LL + index); // beyond 32 bits
    case SqlValue::Type::Real:
        // 12.375 has an exact binary form, so it can be compared for equality after the round
        // trip.
        return 12.375 + index;
    case SqlValue::Type::Boolean:
        return true;
    case SqlValue::Type::DateTime:
        return QDateTime(QDate(2024, 6, 1), QTime(10, 30, 15, 123)).addSecs(index);
    case SqlValue::Type::Blob:
        // The length is given because the first byte is 0: without it QByteArray would stop there
        // and be empty. The other three bytes are x, a quote and a semicolon.
        return QByteArray("\0x';", 4);
    }
    return QVariant();
}

class Mapping : public Test::MappingTest
{
protected:
    void SetUp() override
    {
        MappingTest::SetUp();
        // One row of every table that others name, made without the layer.
        m_parents = {{"Programs", "SI"}, {"Configurations", "SI_AS"}, {"Races", newKey()}, {"Athletes", newKey()},
                     {"StartingLists", newKey()}, {"Groups", newKey()}, {"Events", newKey()}};
        // The race goes first because the rows after it name its key, and the database refuses an
        // athlete with an unknown race. Programs and Configurations get no insert here; their
        // codes have to be in the database already.
        insertRace(m_parents["Races"]);
        exec("INSERT INTO Athletes (idAthlete, idRace) VALUES (?, ?)", {m_parents["Athletes"], m_parents["Races"]});
        exec("INSERT INTO StartingLists (idStartingList, idRace) VALUES (?, ?)",
             {m_parents["StartingLists"], m_parents["Races"]});
        exec("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, 1, 1)",
             {m_parents["Groups"], m_parents["Races"]});
        insertEvent(m_parents["Events"], m_parents["Races"]);
    }

    // A new object with a value in every stored column, the foreign keys
    // naming the parent rows.
    std::shared_ptr<void> filledObject(const TableDescription& description) const
    {
        std::shared_ptr<void> object = description.create();
        // Stored column 0 is the key and the others follow shifted by one: stored column 3 is
        // columns().at(2).
        for (int i = 0; i < description.storedColumnCount(); ++i) {
            const QString name = description.storedColumnName(i);
            QVariant value;
            // Relations are looked up first, because a foreign key column needs the key of an
            // existing row and not a sample of its type.
            if (const ManyToOneDescription* relation = description.findManyToOne(name))
                value = m_parents.value(relation->target().tableName());
            else if (i == 0 && description.key().type == SqlValue::Type::Text)
                value = HostileText; // program and configuration codes are texts
            else
                value = sampleValue(i == 0 ? description.key().type : description.columns().at(i - 1).type, i);
            description.setStoredValue(object.get(), i, value);
        }
        return object;
    }

    static std::shared_ptr<void> readBack(const TableDescription& description, const QVariant& key)
    {
        // Starts from a fresh object that holds nothing but the key, so the other values found in
        // it afterwards come from the database. The empty list loads no relations.
        std::shared_ptr<void> object = description.create();
        description.setKey(object.get(), key);
        Dao::fetchById(description, object.get(), {}, nullptr);
        return object;
    }

    // Counts with plain SQL, past the table mapping, the rows with this key that also meet the
    // condition. The condition is pasted in as text and its values are bound after the key, so its
    // placeholders must follow the order of `values`.
    static qlonglong matchingRows(const TableDescription& description, const QVariant& key, const QString& condition,
                                  std::initializer_list<QVariant> values = {})
    {
        QVariantList bound{key};
        bound.append(QVariantList(values));
        QSqlQuery query = Dal_QxORM::DbPool::prepareQuery(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3")
                .arg(description.tableName(), description.key().name, condition),
            Dal_QxORM::DbPool::instance().getDatabase());
        for (const QVariant& value : bound)
            query.addBindValue(value);
        Dal_QxORM::DbPool::callQuery(query);
        query.next();
        return query.value(0).toLongLong();
    }

    // Table name to the key of its parent row. filledObject() looks up a relation's target table
    // here, so a table newly referenced by another needs an entry; QHash::value() gives a null
    // string for a missing one.
    QHash<QString, QString> m_parents;
};

} // namespace

TEST_F(Mapping, EveryClassWritesReadsUpdatesAndDeletesItsRow)
{
    for (const TableDescription* table : allTableDescriptions()) {
        const TableDescription& description = *table;
        SCOPED_TRACE(description.tableName().toStdString());
        const qlonglong rowsBefore = rowCount(description.tableName());

        std::shared_ptr<void> written = filledObject(description);
        if (description.hasAutoIncrementKey())
            description.setKey(written.get(), qlonglong(999));
        Dao::insert(description, written.get(), nullptr);
        // Read after the insert, because for auto-increment tables the object must by then hold
        // the database's number in place of 999.
        const QVariant key = description.keyOf(written.get());
        ASSERT_EQ(rowCount(description.tableName()), rowsBefore + 1);
        if (description.hasAutoIncrementKey()) {
            EXPECT_EQ(key, scalar(QStringLiteral("SELECT max(%1) FROM %2")
                                      .arg(description.key().name, description.tableName())));
        }

        // Every value comes back as it was written, and sits in the file
        // as the very value bound, quotes and keywords included.
        std::shared_ptr<void> read = readBack(description, key);
        for (int i = 0; i < description.storedColumnCount(); ++i) {
            const QString column = description.storedColumnName(i);
            SCOPED_TRACE(column.toStdString());
            EXPECT_EQ(description.storedValue(read.get(), i), description.storedValue(written.get(), i));
            EXPECT_EQ(matchingRows(description, key, column + " = ?", {description.storedValue(written.get(), i)}), 1);
        }

        // Nullable columns written as NULL read back empty.
        for (int i = 1; i < description.storedColumnCount(); ++i) {
            if (description.isNullable(i))
                description.setStoredValue(written.get(), i, QVariant());
        }
        Dao::update(description, written.get(), nullptr);
        read = readBack(description, key);
        for (int i = 1; i < description.storedColumnCount(); ++i) {
            if (!description.isNullable(i))
                continue;
            const QString column = description.storedColumnName(i);
            SCOPED_TRACE(column.toStdString());
            // In SQL "= ?" with a null value matches nothing, hence the separate IS NULL
            // condition.
            EXPECT_EQ(matchingRows(description, key, column + " IS NULL"), 1);
            EXPECT_TRUE(description.storedValue(read.get(), i).isNull());
        }

        Dao::deleteById(description, written.get(), nullptr);
        // The condition "1" is true for any row, so the key alone decides.
        EXPECT_EQ(matchingRows(description, key, "1"), 0);
    }
}

TEST_F(Mapping, AutoIncrementKeysAreNumberedByTheDatabaseAndWrittenBack)
{
    Synchronizationes first(qint64(50));
    first.setOrigin(1);
    first.setTimestamp(1000);
    // The copy takes over key 50 as well. If the given key were stored, the second row would
    // collide with the first; instead the two numbers must follow each other.
    Synchronizationes second = first;
    Dao::insert(first);
    Dao::insert(second);
    EXPECT_GT(first.getidSynchronization(), 0);
    EXPECT_EQ(second.getidSynchronization(), first.getidSynchronization() + 1);
    // Offset and SourceOrigin were not set, and typeof tells a stored NULL from an empty text or a
    // 0.
    EXPECT_EQ(sqlite3("SELECT idSynchronization, typeof(Offset), typeof(SourceOrigin) FROM Synchronizationes "
                      "ORDER BY 1;"),
              QStringLiteral("%1|null|null\n%2|null|null")
                  .arg(first.getidSynchronization())
                  .arg(second.getidSynchronization())
                  .toStdString());
}

TEST_F(Mapping, ANotNullColumnLeftNullTakesTheSchemasDefault)
{
    // The history rows' time is the database's (DEFAULT CURRENT_TIMESTAMP).
    HistoricalEvents history;
    history.setidEvent(m_parents["Events"]);
    history.setidRace(m_parents["Races"]);
    Dao::insert(history);
    ASSERT_GT(history.getid(), 0);

    HistoricalEvents read(history.getid());
    Dao::fetchById(read);
    // CURRENT_TIMESTAMP is UTC in SQLite, so the value has to be read as UTC. Taken as local time
    // it would miss the 60 second window below by the zone's offset.
    EXPECT_EQ(read.getTimestamp().timeSpec(), Qt::UTC);
    EXPECT_LE(qAbs(read.getTimestamp().secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(read.getidRace(), QVariant(m_parents["Races"]));

    // Without a default the database refuses the row.
    Logs log(newKey());
    log.setUsername("u");
    log.setOperation("o");
    EXPECT_THROW(Dao::insert(log), SqlError);
    EXPECT_EQ(rowCount("Logs"), 0);
}

TEST_F(Mapping, DatabaseFailuresLeaveAsSqlErrorWithTheDatabasesText)
{
    Athletes orphan(newKey());
    orphan.setidRace(std::make_shared<Races>(QVariant(newKey())));
    try {
        Dao::insert(orphan);
        FAIL() << "inserted";
    } catch (const SqlError& error) {
        EXPECT_TRUE(error.text().contains("Insert on table Athletes violates foreign key constraint FK_Athletes_0_0"))
            << error.text().toStdString();
    }
    EXPECT_EQ(rowCount("Athletes"), 1);

    // Same key as the fixture's athlete but with a valid race, so the duplicate key is what fails.
    Athletes twice{QVariant(m_parents["Athletes"])};
    twice.setidRace(std::make_shared<Races>(QVariant(m_parents["Races"])));
    EXPECT_THROW(Dao::insert(twice), SqlError);
    EXPECT_EQ(rowCount("Athletes"), 1);

    // A missing row is an error and not an empty object, and so is a key that was not set, whether
    // for fetch, update or delete.
    Athletes missing(newKey());
    EXPECT_THROW(Dao::fetchById(missing), SqlError);
    Athletes withoutKey;
    EXPECT_THROW(Dao::fetchById(withoutKey), SqlError);
    EXPECT_THROW(Dao::update(withoutKey), SqlError);
    EXPECT_THROW(Dao::deleteById(withoutKey), SqlError);
    Athletes existing{QVariant(m_parents["Athletes"])};
    EXPECT_THROW(Dao::fetchById(existing, {"idRace", "noSuchRelation"}), SqlError);
    EXPECT_THROW(Dao::callQuery("SELECT * FROM NoSuchTable"), SqlError);
}

TEST_F(Mapping, QueriesSelectCountAndDeleteWithBoundConditions)
{
    const QString idRace = m_parents["Races"];
    for (int bib : {3, 1, 2}) {
        Athletes athlete(newKey());
        athlete.setBibNumber(qint64(bib));
        athlete.setSurname(HostileText + QString::number(bib));
        athlete.setidRace(std::make_shared<Races>(QVariant(idRace)));
        Dao::insert(athlete);
    }

    QueryBuilder query;
    // The fixture's athlete has no bib, so isNotNull() drops it. Of bibs 3, 2, 1 in descending
    // order, limit(2, 0) keeps 3 and 2.
    query.where("Athletes.idRace").isEqualTo(idRace).and_("Athletes.BibNumber").isNotNull();
    query.orderDesc({"Athletes.BibNumber"}).limit(2, 0);
    KeyedCollection<QVariant, std::shared_ptr<Athletes>> athletes;
    Dao::fetchByQuery(query, athletes);
    ASSERT_EQ(athletes.count(), 2);
    EXPECT_EQ(athletes.getByIndex(0)->getBibNumber(), 3);
    EXPECT_EQ(athletes.getByIndex(1)->getBibNumber(), 2);
    EXPECT_EQ(athletes.getKeyByIndex(0), athletes.getByIndex(0)->getidAthlete());

    QueryBuilder bySurname;
    bySurname.where("Athletes.Surname").isEqualTo(HostileText + "1");
    EXPECT_EQ(Dao::count<Athletes>(bySurname), 1);
    EXPECT_EQ(Dao::count<Athletes>(), 4);

    // Configurations are keyed by their codes.
    KeyedCollection<QString, std::shared_ptr<Configurations>> configurations;
    QueryBuilder ofProgram;
    ofProgram.where("Configurations.idProgram").isEqualTo("SI").orderAsc({"Configurations.RowIndex"});
    Dao::fetchByQuery(ofProgram, configurations);
    EXPECT_EQ(configurations.getKeyByIndex(0), "SI_AS");

    QueryBuilder withoutBib;
    withoutBib.where("Athletes.BibNumber").isNull();
    // Removes the fixture's athlete, the one without a bib; the three added here are left for
    // deleteAll(). Their race stays.
    EXPECT_EQ(Dao::deleteByQuery<Athletes>(withoutBib), 1);
    EXPECT_EQ(Dao::deleteAll<Athletes>(), 3);
    EXPECT_EQ(rowCount("Athletes"), 0);
    EXPECT_EQ(rowCount("Races"), 1);
}

TEST_F(Mapping, RelationsOfManyRowsComeInFull)
{
    // More rows than one IN list takes, and a last list padded.
    const int rows = 600;
    const auto race = std::make_shared<Races>(QVariant(m_parents["Races"]));
    {
        // One session puts all 1200 inserts into one transaction, and leaving the block commits it
        // before the fetches below.
        DbSession session;
        for (int i = 0; i < rows; ++i) {
            const auto event = std::make_shared<Events>(QVariant(newKey()));
            event->setRowIndex(i);
            event->setTicks(qint64(i));
            event->setidRace(race);
            Dao::insert(*event);
            NextTos next{QVariant(newKey())};
            next.setRowIndex(i);
            next.setidRace(race);
            next.setidEvent(event);
            Dao::insert(next);
        }
    }
    KeyedCollection<QVariant, std::shared_ptr<Events>> events;
    Dao::fetchAll(events, {"list_of_NextTos"});
    // 600 plus the event from SetUp(), which has no NextTos row and is therefore skipped in the
    // loop.
    ASSERT_EQ(events.count(), rows + 1);
    for (const auto& event : events) {
        if (event.first == QVariant(m_parents["Events"]))
            continue;
        ASSERT_EQ(event.second->list_of_NextTos().count(), 1);
        // An event and its NextTos row were given the same row index, so equal numbers show that
        // the child landed at its own parent.
        EXPECT_EQ(event.second->list_of_NextTos().getByIndex(0)->getRowIndex(), event.second->getRowIndex());
    }

    KeyedCollection<QVariant, std::shared_ptr<NextTos>> nextTos;
    Dao::fetchAll(nextTos, {"idEvent"});
    ASSERT_EQ(nextTos.count(), rows);
    for (const auto& next : nextTos)
        EXPECT_EQ(next.second->getidEvent()->getTicks(), next.second->getRowIndex());
}

TEST_F(Mapping, FreeQueriesBindNamedValuesAndReturnTheirRows)
{
    const QString statement = "SELECT count(*) AS n, :label AS label FROM Events WHERE idRace = :idRace";
    // The values are listed in another order than the statement uses them, so they must be matched
    // by name.
    QueryResult result = Dao::callQuery(statement, {{":idRace", m_parents["Races"]}, {":label", HostileText}});
    ASSERT_EQ(result.rowCount(), 1);
    EXPECT_EQ(result.value(0, "n").toInt(), 1);
    EXPECT_EQ(result.value(0, 1).toString(), HostileText);
    EXPECT_EQ(result.columnNames(), QStringList({"n", "label"}));
    EXPECT_FALSE(result.value(1, 0).isValid());

    // The same statement again, a value left out: it is NULL, not the last.
    result = Dao::callQuery(statement, {{":idRace", m_parents["Races"]}});
    EXPECT_TRUE(result.value(0, "label").isNull());

    result = Dao::callQuery("UPDATE Events SET Extra = :extra", {{":extra", HostileText}});
    EXPECT_EQ(result.rowsAffected(), 1);
    EXPECT_EQ(scalar("SELECT Extra FROM Events").toString(), HostileText);
}

TEST_F(Mapping, OperationsInsideASessionShareItsTransaction)
{
    // The lambda takes no session: its Dao call joins the one open around it.
    auto insertSoftware = [] {
        Softwares software(newKey());
        software.setSoftwareName("Test");
        Dao::insert(software);
    };
    try {
        DbSession session;
        insertSoftware();
        // sqlite3() sees committed data, so the count stays 0 while the session is open.
        EXPECT_EQ(sqlite3("SELECT count(*) FROM Softwares WHERE SoftwareName = 'Test';"), "0");
        // The exception destroys the session, which rolls the insert back; the block further down
        // is left normally and commits both rows.
        throw std::runtime_error("caller failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sqlite3("SELECT count(*) FROM Softwares WHERE SoftwareName = 'Test';"), "0");
    {
        DbSession session;
        insertSoftware();
        insertSoftware();
    }
    EXPECT_EQ(sqlite3("SELECT count(*) FROM Softwares WHERE SoftwareName = 'Test';"), "2");
}

TEST_F(Mapping, EachThreadWorksOnItsOwnConnection)
{
    const QString idRace = m_parents["Races"];
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            Points point(newKey());
            point.setRowIndex(i);
            point.setidRace(std::make_shared<Races>(QVariant(idRace)));
            Dao::insert(point);
        }
        // One connection is the main thread's, the other the worker's. The worker removes its own
        // before it ends, and the count after join() is back to 1.
        EXPECT_EQ(DbPool::instance().connectionCount(), 2);
        DbPool::instance().removeDatabaseByThread();
    });
    worker.join();
    EXPECT_EQ(Dao::count<Points>(), 3);
    EXPECT_EQ(DbPool::instance().connectionCount(), 1);
}

TEST_F(Mapping, ReusedStatementsGoWithTheirConnection)
{
    EXPECT_EQ(Dao::count<Events>(), 1);
    Dal_QxORM::closeAllDatabases();
    // Another file: nothing prepared on the old one is used.
    setProperty("DATABASE_NAME", filePath("Other.qdb"));
    Dal_QxORM::openPool();
    // The old file holds one event and the new one none, so a 1 here would mean that a statement
    // prepared on the old connection was used.
    EXPECT_EQ(Dao::count<Events>(), 0);
}

TEST_F(Mapping, NoStatementStaysInProgressAfterAnOperation)
{
    Races race{QVariant(m_parents["Races"])};
    // The calls before VACUUM cover several ways to leave a statement half read: relations, a
    // collection, a count and a free query whose result is dropped.
    Dao::fetchById(race, {"*"});
    KeyedCollection<QVariant, std::shared_ptr<Events>> events;
    Dao::fetchAll(events, {"idRace"});
    Dao::count<Events>();
    Dao::callQuery("SELECT idEvent FROM Events");
    // VACUUM refuses to run while a statement of the connection is open.
    EXPECT_NO_THROW(exec("VACUUM"));
}
