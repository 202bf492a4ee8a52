#pragma once

#include "dal/interfaces/raweventsdal.h"

#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::EntityList;
using Entities::EntityPtr;

// The raw-event database, the file named by the application's
// DATABASE_NAME_RAW_EVENTS property: table RawEvents, one row per impulse
// under the event's key, in arrival order (RowIndex) per race. A file
// without tables gets the schema from the script named by
// DATABASE_SCRIPT_RAW_EVENTS; an older file gets the columns added since.
// The store has its own connection, apart from the race database pool; it
// belongs to the thread that created the store, and every operation runs on
// it. Every failure leaves as KxDataException<Event> with the database's
// reason and, for the writes, the event concerned.
class RawEventsDal : public Dal::RawEventsDal
{
public:
    // Opens or creates the database and brings it up to date.
    RawEventsDal();
    ~RawEventsDal() override;
    RawEventsDal(const RawEventsDal&) = delete;
    RawEventsDal& operator=(const RawEventsDal&) = delete;

    // The event with the key; a key without row is a failure.
    EntityPtr<Entities::Event> getSingle(const QVariant& id, bool withRelations) override;
    // One page (from 1) of all raw events by race and arrival.
    EntityList<Entities::Event> list(int page, int pageSize, bool withRelations) override;
    EntityList<Entities::Event> list(bool withRelations) override;
    // Each returns the event given.
    EntityPtr<Entities::Event> add(EntityPtr<Entities::Event> event) override;
    // All or none: the first failure undoes the rows written before it.
    void update(const EntityList<Entities::Event>& events) override;
    EntityPtr<Entities::Event> update(EntityPtr<Entities::Event> event) override;
    EntityPtr<Entities::Event> remove(EntityPtr<Entities::Event> event) override;
    void clear() override;
    void removeConfirmed() override;

private:
    void open(const QString& databaseName);
    void bootstrap(const QString& scriptPath);
    void setUpConnection();
    void addMissingColumns();
    void closeConnection();

    // A statement prepared on the connection, ready for its values.
    QSqlQuery prepare(const QString& statement, const EntityPtr<Entities::Event>& event) const;
    void execute(QSqlQuery& query, const EntityPtr<Entities::Event>& event) const;
    void execute(const QString& statement) const;
    EntityList<Entities::Event> readAll(QSqlQuery& query, const EntityPtr<Entities::Event>& event) const;
    [[noreturn]] void fail(const QString& reason, const EntityPtr<Entities::Event>& event) const;
    // The reason of the query's failure, or else the connection's.
    QString reasonOf(const QSqlQuery& query) const;

    static void bindEvent(QSqlQuery& query, const Entities::Event& event);
    static EntityPtr<Entities::Event> readEvent(const QSqlQuery& query);

    QString m_connectionName;
    QSqlDatabase m_database;
    std::unique_ptr<QSqlQuery> m_insert;
};

// A new store, shared by whoever keeps the pointer.
QSharedPointer<Dal::RawEventsDal> createRawEventsDal();
// A new store; a database file that cannot be opened or set up is removed
// with its journal files, and the store is created again on a new file.
QSharedPointer<Dal::RawEventsDal> createRawEventsDalRebuildingDamaged();
// At start, before the event handler keeps its first impulse: the database
// exists and is up to date when this returns. Nothing is done without a
// database named; failures are logged.
void prepareRawEventsDatabase();

} // namespace Kx::Qiv3::Dal_QxORM
