#include "dal/raweventsdal.h"

#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "dal/logcategories.h"
#include "db/dbvalidation.h"
#include "db/sqlvalue.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Event;
using Exceptions::KxDataException;

namespace {

// readEvent takes these columns by position, from 0 for idRawEvent to 12 for DeviceId, so a new
// one belongs at the end. The trailing space lets callers append their WHERE or ORDER BY clause
// directly.
const QString SelectColumns =
    QStringLiteral("SELECT idRawEvent, idRace, RowIndex, BibNumber, Ticks, TicksAux, PhysicalChannel, "
                   "LogicalChannel, Penalty, RadioSpeed, Aux, Flag, DeviceId FROM RawEvents ");
const QString UpdateStatement = QStringLiteral(
    "UPDATE RawEvents SET idRace = :idRace, BibNumber = :BibNumber, Ticks = :Ticks, TicksAux = :TicksAux, "
    "PhysicalChannel = :PhysicalChannel, LogicalChannel = :LogicalChannel, Penalty = :Penalty, "
    "RadioSpeed = :RadioSpeed, Aux = :Aux, Flag = :Flag, DeviceId = :DeviceId WHERE idRawEvent = :idRawEvent");
// RowIndex has no placeholder here or in the update: the value an event object holds for it is not
// written. Both statements use the same placeholder names, so bindEvent serves either.
const QString InsertStatement = QStringLiteral(
    "INSERT INTO RawEvents(idRawEvent, idRace, BibNumber, Ticks, TicksAux, PhysicalChannel, LogicalChannel, "
    "Penalty, RadioSpeed, Aux, Flag, DeviceId) VALUES (:idRawEvent, :idRace, :BibNumber, :Ticks, :TicksAux, "
    ":PhysicalChannel, :LogicalChannel, :Penalty, :RadioSpeed, :Aux, :Flag, :DeviceId)");


// Gives an empty string for an unset property and also when no application object exists, so
// callers test for empty only.
QString applicationProperty(const char* name)
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property(name).toString() : QString();
}

// An unreadable file and an empty one both come back as an empty string, which bootstrap treats as
// one failure.
QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A piece of the script made of comment lines and blanks only has nothing
// to run.
bool hasStatement(const QString& piece)
{
    for (const QString& line : piece.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("--")))
            return true;
    }
    return false;
}

// Stores that live side by side (the event handler's and a short-lived one
// of the application) must not take each other's connection.
QString newConnectionName(const QString& databaseName, const void* store)
{
    // The store's address in hexadecimal makes the name unique among living stores: a store at
    // 0x7f10 on "raw.db" gets "raw.db-7f10".
    return databaseName + QStringLiteral("-%1").arg(reinterpret_cast<quintptr>(store), 0, 16);
}

} // namespace

RawEventsDal::RawEventsDal()
{
    const QString databaseName = applicationProperty("DATABASE_NAME_RAW_EVENTS");
    // Set ahead of the try block, because closeConnection needs the name to unregister the
    // connection.
    m_connectionName = newConnectionName(databaseName, this);
    try {
        if (databaseName.isEmpty())
            fail(QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::RawEventsDal", "No raw-event database is named"), {});
        open(databaseName);
        // SQLite creates a missing file when it is opened, so a new database shows up here as one
        // without tables.
        if (m_database.tables().isEmpty())
            bootstrap(applicationProperty("DATABASE_SCRIPT_RAW_EVENTS"));
        setUpConnection();
        // Comes after the bootstrap, since the ALTER TABLE it may run needs the table RawEvents to
        // exist.
        addMissingColumns();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // unregistered here before the exception goes on.
        closeConnection();
        throw;
    }
}

RawEventsDal::~RawEventsDal()
{
    closeConnection();
}

EntityPtr<Event> RawEventsDal::getSingle(const QVariant& id, bool withRelations)
{
    QSqlQuery query = prepare(SelectColumns + QStringLiteral("WHERE idRawEvent = :idRawEvent"), {});
    query.bindValue(QStringLiteral(":idRawEvent"), SqlValue::toSql(id));
    execute(query, {});
    if (query.next())
        return readEvent(query);
    // next() gives false both for a failed read and for an empty result; only the query's error
    // tells them apart.
    if (query.lastError().isValid())
        fail(reasonOf(query), {});
    fail(QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::RawEventsDal", "No raw event has the key %1").arg(id.toString()), {});
}

EntityList<Event> RawEventsDal::list(int page, int pageSize, bool withRelations)
{
    QSqlQuery query =
        prepare(SelectColumns + QStringLiteral("ORDER BY idRace, RowIndex LIMIT :limit OFFSET :offset"), {});
    query.bindValue(QStringLiteral(":limit"), pageSize);
    // Pages count from 1: with a page size of 50, page 3 skips 50 * (3 - 1) = 100 rows.
    query.bindValue(QStringLiteral(":offset"), pageSize * (page - 1));
    return readAll(query, {});
}

EntityList<Event> RawEventsDal::list(bool withRelations)
{
    QSqlQuery query = prepare(SelectColumns + QStringLiteral("ORDER BY idRace, RowIndex"), {});
    return readAll(query, {});
}

EntityPtr<Event> RawEventsDal::add(EntityPtr<Event> event)
{
    if (!event)
        return event;
    // The event handler adds one record per impulse: the statement is
    // prepared once for the connection.
    if (!m_insert)
        m_insert = std::make_unique<QSqlQuery>(prepare(InsertStatement, event));
    bindEvent(*m_insert, *event);
    execute(*m_insert, event);
    // Resets the kept statement, so that it holds nothing open in the database until the next
    // event is bound to it.
    m_insert->finish();
    return event;
}

// Prepares the statement once and runs it for each event inside one transaction. Null entries are
// skipped. An event whose key has no row changes nothing and does not count as a failure.
void RawEventsDal::update(const EntityList<Event>& events)
{
    if (!m_database.transaction())
        fail(m_database.lastError().text(), {});
    QSqlQuery query(m_database);
    if (!query.prepare(UpdateStatement)) {
        // The reason is read before the rollback, which could replace the connection's error that
        // reasonOf falls back on. The rollback in turn must precede fail, which throws.
        const QString reason = reasonOf(query);
        m_database.rollback();
        fail(reason, {});
    }
    for (const EntityPtr<Event>& event : events) {
        if (!event)
            continue;
        bindEvent(query, *event);
        if (!query.exec()) {
            const QString reason = reasonOf(query);
            m_database.rollback();
            fail(reason, event);
        }
        query.finish();
    }
    if (!m_database.commit()) {
        const QString reason = m_database.lastError().text();
        m_database.rollback();
        fail(reason, {});
    }
}

EntityPtr<Event> RawEventsDal::update(EntityPtr<Event> event)
{
    if (!event)
        return event;
    QSqlQuery query = prepare(UpdateStatement, event);
    bindEvent(query, *event);
    execute(query, event);
    return event;
}

EntityPtr<Event> RawEventsDal::remove(EntityPtr<Event> event)
{
    if (!event)
        return event;
    QSqlQuery query = prepare(QStringLiteral("DELETE FROM RawEvents WHERE idRawEvent = :idRawEvent"), event);
    query.bindValue(QStringLiteral(":idRawEvent"), SqlValue::toSql(event->idEvent()));
    execute(query, event);
    return event;
}

void RawEventsDal::clear()
{
    execute(QStringLiteral("DELETE FROM RawEvents"));
}

void RawEventsDal::removeConfirmed()
{
    // A row goes when its Flag shares a bit with the mask: with a mask of 4, Flag 6 gives 6 & 4 =
    // 4 and is deleted, while Flag 3 gives 0 and stays.
    QSqlQuery query = prepare(QStringLiteral("DELETE FROM RawEvents WHERE (Flag & :confirmed) <> 0"), {});
    query.bindValue(QStringLiteral(":confirmed"), SqlValue::toSql(qint64(EventFlags::CONFIRMED_FLAG)));
    execute(query, {});
}

void RawEventsDal::open(const QString& databaseName)
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(databaseName);
    if (!m_database.open())
        fail(m_database.lastError().text(), {});
}

// The script's statements are separated by ";"; a "^" stands for the ";"
// inside a trigger body. The first failing statement ends the run.
void RawEventsDal::bootstrap(const QString& scriptPath)
{
    qCInfo(lcDal, "Bootstrap DB %s", m_database.databaseName().toUtf8().constData());
    const QString script = readScript(scriptPath);
    if (script.isEmpty())
        fail(QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::RawEventsDal", "The raw-event database script \"%1\" cannot be read").arg(scriptPath), {});
    // "BEGIN DELETE FROM a^ END; SELECT 1;" splits into the trigger's end, the SELECT and an empty
    // rest. The "^" is turned back only after the split, or the trigger would be cut apart.
    const QStringList pieces = script.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& piece : pieces) {
        if (!hasStatement(piece))
            continue;
        execute(QString(piece).replace(QLatin1Char('^'), QLatin1Char(';')));
    }
}

void RawEventsDal::setUpConnection()
{
    // The journal mode is stored in the file, but synchronous holds for the connection only, so it
    // has to be set at each opening. With WAL, NORMAL can lose the latest commits in a power
    // failure but keeps the file consistent.
    execute(QStringLiteral("PRAGMA journal_mode = WAL;"));
    execute(QStringLiteral("PRAGMA synchronous = NORMAL;"));
}

// Files made before the device column existed get it, once.
void RawEventsDal::addMissingColumns()
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT COUNT(*) AS CNTREC FROM pragma_table_info('RawEvents') WHERE name='DeviceId' "), {});
    execute(query, {});
    const bool hasDeviceId = query.next() && query.value(0).toLongLong() > 0;
    // The finished query no longer holds a read open on the schema that ALTER TABLE is about to
    // change.
    query.finish();
    if (!hasDeviceId)
        execute(QStringLiteral("ALTER TABLE [RawEvents] ADD COLUMN [DeviceId] bigint NULL"));
}

void RawEventsDal::closeConnection()
{
    // Qt requires that no query or database object still uses a connection when it is removed. So
    // the kept insert goes first, then m_database is replaced by an empty object, and only then is
    // the name unregistered.
    m_insert.reset();
    if (m_database.isOpen())
        m_database.close();
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery RawEventsDal::prepare(const QString& statement, const EntityPtr<Event>& event) const
{
    QSqlQuery query(m_database);
    if (!query.prepare(statement))
        fail(reasonOf(query), event);
    return query;
}

void RawEventsDal::execute(QSqlQuery& query, const EntityPtr<Event>& event) const
{
    if (!query.exec())
        fail(reasonOf(query), event);
}

void RawEventsDal::execute(const QString& statement) const
{
    QSqlQuery query(m_database);
    if (!query.exec(statement))
        fail(reasonOf(query), {});
    query.finish();
}

EntityList<Event> RawEventsDal::readAll(QSqlQuery& query, const EntityPtr<Event>& event) const
{
    // Must be set before the execution; the rows are then read once, in order, without Qt caching
    // them.
    query.setForwardOnly(true);
    execute(query, event);
    EntityList<Event> events;
    while (query.next())
        events.append(readEvent(query));
    // The loop also ends when a read fails midway, so the error is checked lest a partial list
    // pass for the whole.
    if (query.lastError().isValid())
        fail(reasonOf(query), event);
    return events;
}

// Never returns, which is why getSingle can end with a call to it instead of a return.
void RawEventsDal::fail(const QString& reason, const EntityPtr<Event>& event) const
{
    throw KxDataException<Event>(reason, nullptr, event);
}

QString RawEventsDal::reasonOf(const QSqlQuery& query) const
{
    const QSqlError error = query.lastError();
    return error.isValid() ? error.text() : m_database.lastError().text();
}

void RawEventsDal::bindEvent(QSqlQuery& query, const Event& event)
{
    const EntityPtr<Entities::Race> race = event.idRace();
    query.bindValue(QStringLiteral(":idRawEvent"), SqlValue::toSql(event.idEvent()));
    // An event without a race is stored with a NULL idRace.
    query.bindValue(QStringLiteral(":idRace"), race ? SqlValue::toSql(race->idRace()) : QVariant());
    query.bindValue(QStringLiteral(":BibNumber"), SqlValue::toSql(qint64(event.BibNumber())));
    query.bindValue(QStringLiteral(":Ticks"), SqlValue::toSql(event.Ticks()));
    query.bindValue(QStringLiteral(":TicksAux"), SqlValue::toSql(event.TicksAux()));
    query.bindValue(QStringLiteral(":PhysicalChannel"), SqlValue::toSql(qint64(event.PhysicalChannel())));
    query.bindValue(QStringLiteral(":LogicalChannel"), SqlValue::toSql(qint64(event.LogicalChannel())));
    query.bindValue(QStringLiteral(":Penalty"), SqlValue::toSql(event.Penalty()));
    query.bindValue(QStringLiteral(":RadioSpeed"), SqlValue::toSql(event.RadioSpeed()));
    query.bindValue(QStringLiteral(":Aux"), SqlValue::toSql(event.Aux()));
    query.bindValue(QStringLiteral(":Flag"), SqlValue::toSql(qint64(event.Flag())));
    query.bindValue(QStringLiteral(":DeviceId"), SqlValue::toSql(event.DeviceId()));
}

// The query must stand on a row of SelectColumns.
EntityPtr<Event> RawEventsDal::readEvent(const QSqlQuery& query)
{
    const auto integer = [&query](int column) { return SqlValue::fromSql<qint64>(query.value(column)); };
    const auto optionalInteger = [&query](int column) {
        return SqlValue::fromSql<boost::optional<qint64>>(query.value(column));
    };
    const auto event = QSharedPointer<Event>::create(SqlValue::fromSql<QVariant>(query.value(0)));
    // The race object carries only its key; its other fields are not loaded from here.
    event->setidRace(QSharedPointer<Entities::Race>::create(SqlValue::fromSql<QVariant>(query.value(1))));
    event->setRowIndex(integer(2));
    event->setBibNumber(integer(3));
    event->setTicks(integer(4));
    event->setTicksAux(optionalInteger(5));
    event->setPhysicalChannel(integer(6));
    event->setLogicalChannel(integer(7));
    event->setPenalty(SqlValue::fromSql<boost::optional<double>>(query.value(8)));
    event->setRadioSpeed(optionalInteger(9));
    event->setAux(optionalInteger(10));
    event->setFlag(integer(11));
    event->setDeviceId(optionalInteger(12));
    return event;
}

QSharedPointer<Dal::RawEventsDal> createRawEventsDal()
{
    return QSharedPointer<RawEventsDal>::create();
}

QSharedPointer<Dal::RawEventsDal> createRawEventsDalRebuildingDamaged()
{
    try {
        return createRawEventsDal();
    } catch (const KxDataException<Event>& error) {
        KX_LOG_EXCEPTION(error);
        // The failed constructor has already closed its connection, so this store no longer holds
        // the file. A second failure goes to the caller.
        UI::DBValidation::removeDatabaseFile(applicationProperty("DATABASE_NAME_RAW_EVENTS"));
        return createRawEventsDal();
    }
}

void prepareRawEventsDatabase()
{
    if (applicationProperty("DATABASE_NAME_RAW_EVENTS").isEmpty())
        return;
    try {
        // The store returned is dropped at once, and its destructor closes the connection; only
        // the prepared file remains.
        createRawEventsDalRebuildingDamaged();
    } catch (const KxDataException<Event>& error) {
        KX_LOG_EXCEPTION(error);
    }
}

} // namespace Kx::Qiv3::Dal_QxORM
