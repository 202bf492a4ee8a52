// The raw-event database on a real file: its creation from the script, the
// migration of older files, and the operations.

#include "../db/dbfixture.h"

#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "dal/raweventsdal.h"
#include "testsupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <string>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal_QxORM::RawEventsDal;
using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Event;
using Exceptions::KxDataException;

namespace {

// Each call gives a fresh random key, so events and races made in one test do not collide unless a
// test copies a key on purpose.
QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The columns the store keeps, as text, to compare events by value.
QString valuesOf(const EntityPtr<Event>& event)
{
    // An unset optional becomes the word NULL, so it cannot be mistaken for a stored 0: unset
    // ticks give "NULL", ticks of 0 give "0".
    const auto optional = [](const auto& value) {
        return value ? QVariant::fromValue(*value).toString() : QStringLiteral("NULL");
    };
    // RowIndex and Run are left out on purpose: an event built in memory and the same event read
    // back may differ in them, so the tests check those two separately.
    return QStringList{event->idEvent().toString(),
                       event->idRace() ? event->idRace()->idRace().toString() : QStringLiteral("no race"),
                       QString::number(event->BibNumber()),
                       optional(event->Ticks()),
                       optional(event->TicksAux()),
                       QString::number(event->PhysicalChannel()),
                       QString::number(event->LogicalChannel()),
                       optional(event->Penalty()),
                       optional(event->RadioSpeed()),
                       optional(event->Aux()),
                       QString::number(event->Flag())}
        .join(QLatin1Char('|'));
}

// The raw-event database of the application lives in the fixture's folder
// and is made from the program's own script.
class RawEvents : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the properties. No store is opened here, so a
        // test can still put its own file at m_file or change a property beforehand.
        RaceDatabaseTest::SetUp();
        m_file = filePath(QStringLiteral("RawEventsDB.db"));
        setProperty("DATABASE_NAME_RAW_EVENTS", m_file);
        setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
    }

    void TearDown() override
    {
        // The store is destroyed before the base fixture is torn down; left to the member's
        // destructor, it would outlive that teardown.
        m_store.reset();
        RaceDatabaseTest::TearDown();
        setProperty("DATABASE_NAME_RAW_EVENTS", QVariant());
        setProperty("DATABASE_SCRIPT_RAW_EVENTS", QVariant());
    }

    // Opens the store on first use and returns the same one afterwards. Resetting m_store and
    // calling this again opens the existing file a second time, which the migration test relies
    // on.
    RawEventsDal& store()
    {
        if (!m_store)
            m_store = std::make_unique<RawEventsDal>();
        return *m_store;
    }

    // Queries the file without going through RawEventsDal, so a check does not depend on the code
    // under test. The result is text, hence comparisons with "1" rather than 1.
    std::string onFile(const QString& statement) const { return sqlite3(m_file, statement); }

    // Builds an event in memory only; nothing is stored until a test passes it to add(). TicksAux,
    // Penalty, RadioSpeed and Aux are not set here, and the race carries just its key.
    static EntityPtr<Event> event(const QString& idRace, qlonglong bibNumber, qint64 ticks)
    {
        const auto event = QSharedPointer<Event>::create(QVariant(newKey()));
        event->setidRace(QSharedPointer<Entities::Race>::create(QVariant(idRace)));
        event->setBibNumber(bibNumber);
        event->setTicks(ticks);
        event->setPhysicalChannel(3);
        event->setLogicalChannel(65535);
        event->setFlag(4);
        event->setRun(9); // not kept
        return event;
    }

    QString m_file;
    // Null until store() is first called.
    std::unique_ptr<RawEventsDal> m_store;
};

TEST_F(RawEvents, ANewFileGetsTheTableTheTriggerAndOneDeviceColumn)
{
    LogCapture log;
    store();
    // The list's contains() matches a whole message, so the text must be exactly this prefix
    // followed by the path.
    EXPECT_TRUE(log.messages().contains(QStringLiteral("Bootstrap DB ") + m_file));
    EXPECT_EQ(onFile(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('RawEvents')")),
              "idRawEvent,idRace,RowIndex,BibNumber,Ticks,TicksAux,PhysicalChannel,LogicalChannel,Penalty,"
              "RadioSpeed,Aux,Flag,DeviceId");
    EXPECT_EQ(onFile(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")), "RawEventsRowIndex");
    // Write-ahead mode is recorded in the database file itself, so a separate connection can see
    // it.
    EXPECT_EQ(onFile(QStringLiteral("PRAGMA journal_mode")), "wal");
}

TEST_F(RawEvents, AnOlderFileGetsTheDeviceColumnOnceAndKeepsItsRows)
{
    // The older layout has neither the DeviceId column nor the trigger, and holds one row that
    // must survive the migration.
    onFile(QStringLiteral(
        "CREATE TABLE RawEvents (idRawEvent uniqueidentifier NOT NULL PRIMARY KEY, idRace uniqueidentifier NOT NULL, "
        "RowIndex bigint NOT NULL DEFAULT -1, BibNumber bigint NOT NULL, Ticks bigint NOT NULL, TicksAux bigint, "
        "PhysicalChannel bigint NOT NULL, LogicalChannel bigint NOT NULL, Penalty double, RadioSpeed bigint, "
        "Aux bigint, Flag bigint NOT NULL);"
        "INSERT INTO RawEvents (idRawEvent, idRace, RowIndex, BibNumber, Ticks, PhysicalChannel, LogicalChannel, Flag) "
        "VALUES ('e1', 'r1', 1, 12, 500, 3, 0, 1)"));
    const QString columns = QStringLiteral("SELECT count(*) FROM pragma_table_info('RawEvents') WHERE name = 'DeviceId'");
    LogCapture log;
    store();
    EXPECT_EQ(onFile(columns), "1");
    // The messages are joined so that this searches for a part of any message; contains() on the
    // list would only find a message equal to the whole text.
    EXPECT_FALSE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("Bootstrap DB")));
    EXPECT_EQ(store().getSingle(QVariant(QStringLiteral("e1")), false)->BibNumber(), 12);

    // Opening the migrated file again must find the column and leave it alone, as SQLite refuses
    // to add a column name that already exists.
    m_store.reset();
    store();
    EXPECT_EQ(onFile(columns), "1");
    EXPECT_EQ(onFile(QStringLiteral("SELECT count(*) FROM RawEvents")), "1");
}

TEST_F(RawEvents, EventsReadBackByRaceInArrivalOrder)
{
    const QString race = newKey();
    EntityList<Event> added;
    // Bibs 30, 10, 20 get ticks 970, 990, 980, so sorting by bib or by ticks would give a
    // different order from arrival.
    for (qlonglong bib : {30, 10, 20})
        added.append(store().add(event(race, bib, 1000 - bib)));
    // Only the middle event gets the optional values, so the list below covers both filled and
    // NULL columns. The update must also leave its place in the order unchanged.
    added[1]->setTicksAux(77);
    added[1]->setPenalty(2.5);
    added[1]->setRadioSpeed(40);
    added[1]->setAux(-3);
    store().update(added[1]);

    const EntityList<Event> listed = store().list(false);
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valuesOf(listed[i]), valuesOf(added[i]));
        EXPECT_EQ(listed[i]->RowIndex(), i + 1);
        // event() set Run to 9; reading 0 shows that the value did not go through the database.
        EXPECT_EQ(listed[i]->Run(), 0);
    }
    EXPECT_EQ(valuesOf(store().getSingle(added[1]->idEvent(), true)), valuesOf(added[1]));
}

TEST_F(RawEvents, PagesCountFromOneInRaceAndArrivalOrder)
{
    // The prefixes fix the order of the two races, whatever the random parts are.
    const QString first = QStringLiteral("a-") + newKey();
    const QString second = QStringLiteral("b-") + newKey();
    EntityList<Event> inOrder;
    for (int i = 0; i < 120; ++i) {
        const EntityPtr<Event> added = store().add(event(i % 2 ? second : first, i, i));
        inOrder.append(added);
    }
    // The sort must be stable: it compares races only, and events of one race have to stay in
    // arrival order. Positions 0 to 59 then hold the even i, 60 to 119 the odd.
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const EntityPtr<Event>& a, const EntityPtr<Event>& b) {
        return a->idRace()->idRace().toString() < b->idRace()->idRace().toString();
    });
    const EntityList<Event> page2 = store().list(2, 50, false);
    ASSERT_EQ(page2.size(), 50);
    // Page 2 covers positions 50 to 99 and so crosses from one race to the other: ten events with
    // i from 100 to 118, then forty with i from 1 to 79.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(page2[i]->idEvent(), inOrder[50 + i]->idEvent()) << i;
    EXPECT_EQ(store().list(1, 50, false).value(0)->idEvent(), inOrder[0]->idEvent());
    EXPECT_EQ(store().list(3, 50, false).size(), 20);
}

TEST_F(RawEvents, AnAbsentKeyIsAFailureWithAReason)
{
    // A row is present, so the failure comes from the key and not from an empty table.
    store().add(event(newKey(), 1, 1));
    try {
        store().getSingle(QVariant(QStringLiteral("absent")), false);
        ADD_FAILURE() << "no exception";
    } catch (const KxDataException<Event>& error) {
        EXPECT_TRUE(error.message.contains(QStringLiteral("absent"))) << error.message.toStdString();
        EXPECT_FALSE(error.entity);
    }
}

TEST_F(RawEvents, FailedWritesNameTheirEventAndChangeNothing)
{
    const QString race = newKey();
    const EntityPtr<Event> first = store().add(event(race, 1, 100));
    const EntityPtr<Event> duplicate = event(race, 2, 200);
    duplicate->setidEvent(first->idEvent());
    // Runs the operation and returns a copy of the exception it throws. ADD_FAILURE does not leave
    // the function, so without an exception an empty one is returned, with no entity.
    const auto failed = [](auto operation) -> KxDataException<Event> {
        try {
            operation();
        } catch (const KxDataException<Event>& error) {
            return error;
        }
        ADD_FAILURE() << "no exception";
        return KxDataException<Event>(QString(), nullptr, nullptr);
    };
    const KxDataException<Event> onDuplicate = failed([&] { store().add(duplicate); });
    // Shared pointers compare by address, so the exception must carry the very object passed in,
    // not a copy.
    EXPECT_EQ(onDuplicate.entity, duplicate);
    EXPECT_FALSE(onDuplicate.message.isEmpty());

    // A list update is all or nothing: the second event, without ticks,
    // undoes the first.
    const EntityPtr<Event> second = store().add(event(race, 3, 300));
    // Read before the change below, because first itself will hold bib 99 in memory even when the
    // update fails.
    const QString before = valuesOf(store().getSingle(first->idEvent(), false));
    first->setBibNumber(99);
    second->setTicks(boost::none);
    // The valid event comes first, so its row could already have been written when the second one
    // fails; only undoing it brings back the earlier values.
    const KxDataException<Event> onList = failed([&] { store().update(EntityList<Event>{first, second}); });
    EXPECT_EQ(onList.entity, second);
    EXPECT_TRUE(onList.message.contains(QStringLiteral("NOT NULL"))) << onList.message.toStdString();
    EXPECT_EQ(valuesOf(store().getSingle(first->idEvent(), false)), before);

    // With ticks set again the same list goes through, and the 99 still held by first reaches the
    // file. The store therefore stays usable after failed writes.
    second->setTicks(301);
    store().update(EntityList<Event>{first, second});
    EXPECT_EQ(store().getSingle(first->idEvent(), false)->BibNumber(), 99);
    EXPECT_EQ(store().getSingle(second->idEvent(), false)->Ticks_(), 301);
}

TEST_F(RawEvents, RemoveAndClearDeleteRows)
{
    const QString race = newKey();
    const EntityPtr<Event> kept = store().add(event(race, 1, 100));
    const EntityPtr<Event> removed = store().add(event(race, 2, 200));
    EXPECT_EQ(store().remove(removed), removed);
    EXPECT_EQ(store().list(false).size(), 1);
    EXPECT_EQ(store().list(false).value(0)->idEvent(), kept->idEvent());
    store().clear();
    EXPECT_TRUE(store().list(false).isEmpty());
}

TEST_F(RawEvents, ADamagedFileIsRefusedAndRebuiltOnRequest)
{
    {
        // The inner block closes the file, and so flushes the bytes, before a store opens it. A
        // page of 'x' lacks the SQLite header, so it cannot be read as a database.
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QStringList connections = QSqlDatabase::connectionNames();
    EXPECT_THROW(RawEventsDal(), KxDataException<Event>);
    // A store that failed to open leaves no connection behind.
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);

    LogCapture log;
    const QSharedPointer<Dal::RawEventsDal> rebuilt = Dal_QxORM::createRawEventsDalRebuildingDamaged();
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->list(false).isEmpty());
    // Adding a row and counting it through onFile() shows that the rebuilt database is writable
    // and lies at the same path.
    rebuilt->add(event(newKey(), 1, 1));
    EXPECT_EQ(onFile(QStringLiteral("SELECT count(*) FROM RawEvents")), "1");
}

TEST_F(RawEvents, PreparingAtStartCreatesTheFileOnlyWhenOneIsNamed)
{
    // SetUp named a file, so the name is taken away again to reach the case where none is
    // configured.
    setProperty("DATABASE_NAME_RAW_EVENTS", QVariant());
    const QStringList connections = QSqlDatabase::connectionNames();
    Dal_QxORM::prepareRawEventsDatabase();
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);

    setProperty("DATABASE_NAME_RAW_EVENTS", m_file);
    Dal_QxORM::prepareRawEventsDatabase();
    // The names match the earlier snapshot, so preparing leaves no connection open, although the
    // table is now in the file.
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
    EXPECT_EQ(onFile(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'RawEvents'")), "1");
}

} // namespace
