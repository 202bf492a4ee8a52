#pragma once

#include "core/kxexception.h"
#include "dal/entityconversion.h"
#include "dal/interfaces/basedal.h"
#include "db/dao.h"
#include "db/dbsession.h"
#include "db/keyedcollection.h"
#include "db/querybuilder.h"
#include "db/races.h"
#include "db/sqlerror.h"
#include "db/tabledescription.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QUuid>

#include <algorithm>
#include <limits>
#include <memory>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::EntityList;
using Entities::EntityPtr;

// The eight operations over the race database, written once for every
// entity type: E the entity, V its list, Key its key type, Persistent the
// persistent class of its table. The data access object of a table derives
// from it and adds its default order and its queries; entities and rows are
// converted by the one mapping of their classes (EntityConversion).
//
// Every operation runs on the calling thread's connection of the pool. A
// failed statement reaches the caller as KxDataException<E> whose message is
// the database's text and whose cause is the SqlError; add, the update of
// one entity and remove put the caller's entity in it, every other
// operation none. Nothing here logs: the callers do.
template <typename E, typename V, typename Key, typename Persistent>
class BaseDal : public virtual Dal::BaseDal<E, V, Key>
{
public:
    using Rows = KeyedCollection<QVariant, std::shared_ptr<Persistent>>;

    // A key without row is a failure, never a null entity.
    EntityPtr<E> getSingle(const Key& id, bool withRelations) override
    {
        return guarded([&] {
            const auto persistent = std::make_shared<Persistent>(id);
            Dao::fetchById(*persistent, relationsToLoad(withRelations));
            return convertToEntity(persistent);
        });
    }

    // The arguments reach the query as given: a page below 1 starts before
    // the first row, a page size of 0 gives nothing.
    V list(int page, int pageSize, bool withRelations) override
    {
        return guarded([&] {
            QueryBuilder query = listQuery();
            query.limit(pageSize, firstRowOfPage(page, pageSize));
            return fetch(query, relationsToLoad(withRelations));
        });
    }

    V list(bool withRelations) override
    {
        return guarded([&] { return fetch(listQuery(), relationsToLoad(withRelations)); });
    }

    // Writes the entity's own row only: the lists it holds need adds of
    // their own. A null entity writes nothing and gives a null entity.
    EntityPtr<E> add(EntityPtr<E> entity) override
    {
        return guarded(entity, [&] {
            const auto persistent = convertToPersistent(entity);
            if (persistent)
                Dao::insert(*persistent);
            return convertToEntity(persistent);
        });
    }

    // All or nothing: a failing entity, or one whose row no longer exists,
    // undoes the rows written before it. Null entities are skipped.
    void update(const V& entities) override
    {
        guarded([&] {
            DbSession session;
            for (const EntityPtr<E>& entity : entities) {
                if (const auto persistent = convertToPersistent(entity))
                    requireRow(Dao::update(*persistent), *persistent);
            }
            session.commit();
        });
    }

    // A row that no longer exists is a failure, not a silent no-op.
    EntityPtr<E> update(EntityPtr<E> entity) override
    {
        return guarded(entity, [&] {
            const auto persistent = convertToPersistent(entity);
            if (persistent)
                requireRow(Dao::update(*persistent), *persistent);
            return convertToEntity(persistent);
        });
    }

    EntityPtr<E> remove(EntityPtr<E> entity) override
    {
        return guarded(entity, [&] {
            const auto persistent = convertToPersistent(entity);
            if (persistent)
                requireRow(Dao::deleteById(*persistent), *persistent);
            return convertToEntity(persistent);
        });
    }

    void clear() override
    {
        guarded([] { Dao::deleteAll<Persistent>(); });
    }

    // The entity as a new row object with every related entity it holds,
    // and the reverse; null gives null.
    virtual std::shared_ptr<Persistent> convertToPersistent(EntityPtr<E> entity)
    {
        return EntityConversion::persistentOf<Persistent>(entity);
    }

    virtual EntityPtr<E> convertToEntity(std::shared_ptr<Persistent> persistent)
    {
        return EntityConversion::entityOf<E>(persistent);
    }

    // The order of the lists; none here.
    virtual void setDefaultOrder(QueryBuilder& query) { Q_UNUSED(query) }
    // Anything the lists need before their order; nothing here.
    virtual void prepareQuery(QueryBuilder& query) { Q_UNUSED(query) }

protected:
    // Runs an operation, turning a failed statement into the data exception
    // of E that carries `entity`.
    template <typename Operation>
    static auto guarded(const EntityPtr<E>& entity, Operation operation) -> decltype(operation())
    {
        try {
            return operation();
        } catch (const SqlError& error) {
            throw Exceptions::KxDataException<E>(error.text(), std::current_exception(), entity);
        }
    }

    template <typename Operation>
    static auto guarded(Operation operation) -> decltype(operation())
    {
        return guarded(EntityPtr<E>(), operation);
    }

    // "Table.Column" of this table, for conditions and orders.
    static QString column(const QString& name) { return Persistent::table_name() + QLatin1Char('.') + name; }

    // What the relation flag of an operation loads: every relation of the
    // table, or none.
    static Dao::Relations relationsToLoad(bool withRelations)
    {
        return withRelations ? Dao::Relations{QStringLiteral("*")} : Dao::Relations();
    }

    // The rows of a query, each converted as it is read, in the order
    // fetched. Rows that name the same related row share its entity when
    // the related rows come without relations of their own.
    V fetch(const QueryBuilder& query, const Dao::Relations& relations)
    {
        V result;
        if (!isFirstLevelOnly(relations)) {
            Dao::fetchEach<Persistent>(query, relations, [&](std::shared_ptr<Persistent> row) {
                result.append(convertToEntity(std::move(row)));
            });
            return result;
        }
        EntityConversion::SharedTargets targets;
        Dao::fetchEach<Persistent>(query, relations, [&](std::shared_ptr<Persistent> row) {
            result.append(EntityConversion::entityOf<E>(row, &targets));
        });
        return result;
    }

    static bool isFirstLevelOnly(const Dao::Relations& relations)
    {
        return std::none_of(relations.cbegin(), relations.cend(), [](const QString& relation) {
            return relation.contains(QLatin1String("->")) || relation.contains(QLatin1String(">>"));
        });
    }

    // The first row of the query, or a null entity when there is none.
    EntityPtr<E> fetchFirst(QueryBuilder query, const Dao::Relations& relations)
    {
        query.limit(1, 0);
        Rows rows;
        Dao::fetchByQuery(query, rows, relations);
        return rows.empty() ? EntityPtr<E>() : convertToEntity(rows.getByIndex(0));
    }

    // The rows of one race in the default order, each with its race.
    V listOfRace(const QVariant& idRace)
    {
        return guarded([&] {
            QueryBuilder query;
            query.where(column(QStringLiteral("idRace"))).isEqualTo(idRace);
            setDefaultOrder(query);
            return fetch(query, relationsToLoad(true));
        });
    }

    // Copies every row of one race into another under new keys, in one
    // transaction: all rows or, on a failure, none.
    void copyRowsOfRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
    {
        guarded([&] {
            QueryBuilder query;
            query.where(column(QStringLiteral("idRace"))).isEqualTo(idRaceFrom);
            setDefaultOrder(query);
            DbSession session;
            Rows rows;
            Dao::fetchByQuery(query, rows);
            for (const auto& row : rows) {
                Persistent& copy = *row.second;
                copy.setidRace(std::make_shared<Races>(idRaceTo));
                Persistent::description().setKey(&copy, QUuid::createUuid().toString(QUuid::WithoutBraces));
                Dao::insert(copy);
            }
            session.commit();
        });
    }

private:
    QueryBuilder listQuery()
    {
        QueryBuilder query;
        prepareQuery(query);
        setDefaultOrder(query);
        return query;
    }

    static int firstRowOfPage(int page, int pageSize)
    {
        const qint64 first = (static_cast<qint64>(page) - 1) * pageSize;
        return static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), first,
                                               std::numeric_limits<int>::max()));
    }

    static void requireRow(int rowsAffected, const Persistent& persistent)
    {
        if (rowsAffected != 0)
            return;
        const QString key = Persistent::description().keyOf(&persistent).toString();
        const QString text =
            QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::BaseDal", "No row of table %1 has the key %2")
                .arg(Persistent::table_name(), key);
        throw SqlError(QSqlError(QString(), text, QSqlError::StatementError));
    }
};

} // namespace Kx::Qiv3::Dal_QxORM
