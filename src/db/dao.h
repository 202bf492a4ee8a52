#pragma once

#include "db/keyedcollection.h"
#include "db/querybuilder.h"
#include "db/queryresult.h"
#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlError;

namespace Kx::Qiv3::Dal_QxORM {

class TableDescription;

// The operations of the mapping layer on the persistent classes (each
// class T offers `static const TableDescription& description()`). Every
// operation runs on the calling thread's connection of the pool unless a
// connection is given, so that inside a DbSession it takes part in the
// session's transaction; each statement is prepared once per connection and
// reused. Every failure of the database leaves as SqlError (the data-access
// objects turn it into KxDataException, the race database into
// KxException).
//
// Relations to load are given as a list: a relation of the class
// ("idRace", "list_of_Events"), "*" for every relation of the class, or a
// path going on from the related class ("list_of_Events->list_of_NextTos",
// "idRace->idConfiguration"; ">>" is read as "->"). An entry may also hold
// several relations separated by "|". Each relation is read one level deep,
// its path further. A foreign key that is not loaded is still filled: with
// a new object of the target class that carries only the key.
class Dao
{
public:
    using Relations = QStringList;

    // Reads the row whose key the object holds into the object; a key that
    // names no row is an error, as is an empty key.
    template <typename T>
    static void fetchById(T& object, const Relations& relations = Relations(), QSqlDatabase* database = nullptr)
    {
        fetchById(T::description(), &object, relations, database);
    }

    // Replaces the collection's content by the rows that match the query,
    // in the order in which the database returns them, each under its key.
    template <typename Key, typename T>
    static void fetchByQuery(const QueryBuilder& query, KeyedCollection<Key, std::shared_ptr<T>>& result,
                             const Relations& relations = Relations(), QSqlDatabase* database = nullptr)
    {
        fill(result, fetchByQuery(T::description(), query, relations, database));
    }

    // Reads the rows that match the query into new objects and hands each,
    // its relations loaded, to `each` (a callable taking a
    // std::shared_ptr<T>) in the order in which the database returns them.
    // Without relations a row goes out as soon as it is read, so that only
    // what the caller keeps stays in memory; `each` must not use the
    // database meanwhile.
    template <typename T, typename Each>
    static void fetchEach(const QueryBuilder& query, const Relations& relations, Each each,
                          QSqlDatabase* database = nullptr)
    {
        fetchEach(
            T::description(), query, relations,
            [&](const std::shared_ptr<void>& object) { each(std::static_pointer_cast<T>(object)); }, database);
    }

    template <typename Key, typename T>
    static void fetchAll(KeyedCollection<Key, std::shared_ptr<T>>& result, const Relations& relations = Relations(),
                         QSqlDatabase* database = nullptr)
    {
        fetchByQuery(QueryBuilder(), result, relations, database);
    }

    // Inserts the object's row: its key (unless the database numbers the
    // rows: then the number given is written back into the object), every
    // column and the key of every many-to-one target (NULL without target).
    // A NOT NULL column that holds NULL is left out, so that the schema's
    // default fills it. Collections are not written.
    template <typename T>
    static void insert(T& object, QSqlDatabase* database = nullptr)
    {
        insert(T::description(), &object, database);
    }

    // Writes every column of the row with the object's key. Returns the
    // number of rows written: 0 when no row has the key.
    template <typename T>
    static int update(const T& object, QSqlDatabase* database = nullptr)
    {
        return update(T::description(), &object, database);
    }

    // The number of rows deleted: 0 when no row has the key.
    template <typename T>
    static int deleteById(const T& object, QSqlDatabase* database = nullptr)
    {
        return deleteById(T::description(), &object, database);
    }

    // The number of rows deleted.
    template <typename T>
    static int deleteByQuery(const QueryBuilder& query, QSqlDatabase* database = nullptr)
    {
        return deleteByQuery(T::description(), query, database);
    }

    template <typename T>
    static int deleteAll(QSqlDatabase* database = nullptr)
    {
        return deleteByQuery(T::description(), QueryBuilder(), database);
    }

    template <typename T>
    static qint64 count(const QueryBuilder& query = QueryBuilder(), QSqlDatabase* database = nullptr)
    {
        return count(T::description(), query, database);
    }

    // Runs a statement of the program with named placeholders (":idRace")
    // bound to the values given under the same names; placeholders left
    // without a value are NULL. Returns every row of the result.
    static QueryResult callQuery(const QString& statement, const QVariantMap& values = QVariantMap(),
                                 QSqlDatabase* database = nullptr);
    // The same, handing each row of the result to `each` as it is read
    // instead of keeping them; `each` must not use the database meanwhile.
    using RowSink = std::function<void(const QueryRow& row)>;
    static void callQuery(const QString& statement, const QVariantMap& values, const RowSink& each,
                          QSqlDatabase* database = nullptr);

    // The lazy fetch of a relation member: resets the error given, and when
    // `load` is set fills `temporary` (a new object of the class) from the
    // row of `object`'s key with the relation path made of `relation` and
    // `appended` (joined by "->" unless it begins with "->" or ">>").
    // Returns whether the temporary was filled; a database error goes to
    // `error` instead of being thrown.
    static bool fetchRelation(const TableDescription& description, const void* object, void* temporary,
                              const QString& relation, const QString& appended, bool load, QSqlDatabase* database,
                              QSqlError* error);

    // The same operations on an object of the described class.
    static void fetchById(const TableDescription& description, void* object, const Relations& relations,
                          QSqlDatabase* database);
    using KeyedObjects = std::vector<std::pair<QVariant, std::shared_ptr<void>>>;
    static KeyedObjects fetchByQuery(const TableDescription& description, const QueryBuilder& query,
                                     const Relations& relations, QSqlDatabase* database);
    using ObjectSink = std::function<void(const std::shared_ptr<void>&)>;
    static void fetchEach(const TableDescription& description, const QueryBuilder& query,
                          const Relations& relations, const ObjectSink& each, QSqlDatabase* database);
    static void insert(const TableDescription& description, void* object, QSqlDatabase* database);
    static int update(const TableDescription& description, const void* object, QSqlDatabase* database);
    static int deleteById(const TableDescription& description, const void* object, QSqlDatabase* database);
    static int deleteByQuery(const TableDescription& description, const QueryBuilder& query, QSqlDatabase* database);
    static qint64 count(const TableDescription& description, const QueryBuilder& query, QSqlDatabase* database);

private:
    template <typename Key, typename T>
    static void fill(KeyedCollection<Key, std::shared_ptr<T>>& result, const KeyedObjects& objects)
    {
        result.clear();
        result.reserve(static_cast<int>(objects.size()));
        for (const auto& object : objects)
            result.insert(SqlValue::fromSql<Key>(object.first), std::static_pointer_cast<T>(object.second));
    }
};

} // namespace Kx::Qiv3::Dal_QxORM
