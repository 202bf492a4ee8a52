#pragma once

// The members and accessors that every persistent class has, one macro per
// member, so that the 22 classes spell them alike. A class lists, in this
// order: QIV_PERSISTENT_CLASS, its key, its plain columns in the table's
// order, then its relations. Members are named m_ and the column or
// relation name; accessors are the column and relation names with get, set,
// column_ and relation_ in front.

#include "db/dao.h"
#include "db/keyedcollection.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

#include <memory>
#include <type_traits>

class QSqlDatabase;

namespace Kx::Qiv3::Dal_QxORM {

class TableDescription;

// The lazy fetch of a relation member: when asked to load, reads the
// object's row again with the relation path into a new object and, when
// that succeeds, takes the member from it; the rest of the object is left
// as it was. A failure goes to `error` and leaves the member unchanged.
template <typename T, typename Member>
void loadRelation(T& object, Member T::*member, const QString& relation, bool load, const QString& appended,
                  QSqlDatabase* database, QSqlError* error)
{
    if (!load) {
        if (error)
            *error = QSqlError();
        return;
    }
    T temporary;
    if (Dao::fetchRelation(T::description(), &object, &temporary, relation, appended, load, database, error))
        object.*member = temporary.*member;
}

} // namespace Kx::Qiv3::Dal_QxORM

// Constructors (the default one and one from the key, which sets only the
// key), copy (related objects are shared, not cloned), the table name and
// the description from which the mapping layer makes every statement.
#define QIV_PERSISTENT_CLASS(Class, KeyType, Key)                                                                      \
public:                                                                                                                \
    Class() = default;                                                                                                 \
    explicit Class(const KeyType& key) { set##Key(key); }                                                              \
    Class(const Class&) = default;                                                                                     \
    Class& operator=(const Class&) = default;                                                                          \
    virtual ~Class() = default;                                                                                        \
    static QString table_name() { return QStringLiteral(#Class); }                                                     \
    static const TableDescription& description();

// A NOT NULL column, the key included.
#define QIV_PERSISTENT_COLUMN(Type, Name)                                                                              \
public:                                                                                                                \
    Type get##Name() const { return m_##Name; }                                                                        \
    void set##Name(const Type& value) { m_##Name = value; }                                                            \
    static QString column_##Name() { return QStringLiteral(#Name); }                                                   \
                                                                                                                       \
private:                                                                                                               \
    Type m_##Name{};                                                                                                   \
                                                                                                                       \
public:

// A NULL column: getName gives the value or the type's default (0, 0.0,
// false, an empty text, a null date-time), getName_ the optional itself,
// empty meaning NULL.
#define QIV_PERSISTENT_NULLABLE_COLUMN(Type, Name)                                                                     \
public:                                                                                                                \
    Type get##Name() const { return m_##Name ? *m_##Name : Type(); }                                                   \
    boost::optional<Type> get##Name##_() const { return m_##Name; }                                                    \
    void set##Name(const boost::optional<Type>& value) { m_##Name = value; }                                           \
    static QString column_##Name() { return QStringLiteral(#Name); }                                                   \
                                                                                                                       \
private:                                                                                                               \
    boost::optional<Type> m_##Name;                                                                                    \
                                                                                                                       \
public:

// A column of a list that the persistent classes share with the entities
// (such as KX_EVENT_DATA_COLUMNS of core/entities/eventdatacolumns.h): there
// the kind PROPERTY is a NOT NULL column and NULLABLE a NULL one.
#define QIV_PERSISTENT_ENTITY_COLUMN(kind, Type, Name) QIV_PERSISTENT_ENTITY_##kind(Type, Name)
#define QIV_PERSISTENT_ENTITY_PROPERTY(Type, Name) QIV_PERSISTENT_COLUMN(Type, Name)
#define QIV_PERSISTENT_ENTITY_NULLABLE(Type, Name) QIV_PERSISTENT_NULLABLE_COLUMN(Type, Name)

// A foreign-key column, held as the target object (or only its key when the
// relation was not loaded).
#define QIV_PERSISTENT_MANY_TO_ONE(Target, Name)                                                                       \
public:                                                                                                                \
    std::shared_ptr<Target> get##Name() const { return m_##Name; }                                                     \
    std::shared_ptr<Target> get##Name(bool load, const QString& relations, QSqlDatabase* database, QSqlError* error)   \
    {                                                                                                                  \
        loadRelation(*this, &std::remove_reference_t<decltype(*this)>::m_##Name, relation_##Name(), load, relations,   \
                     database, error);                                                                                 \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
    void set##Name(const std::shared_ptr<Target>& value) { m_##Name = value; }                                         \
    static QString relation_##Name() { return QStringLiteral(#Name); }                                                 \
                                                                                                                       \
private:                                                                                                               \
    std::shared_ptr<Target> m_##Name;                                                                                  \
                                                                                                                       \
public:

// The rows of Target whose foreign key names this row, each under its key.
#define QIV_PERSISTENT_ONE_TO_MANY(KeyType, Target)                                                                    \
public:                                                                                                                \
    using type_list_of_##Target = KeyedCollection<KeyType, std::shared_ptr<Target>>;                                   \
    type_list_of_##Target getlist_of_##Target() const { return m_list_of_##Target; }                                   \
    type_list_of_##Target getlist_of_##Target(bool load, const QString& relations, QSqlDatabase* database,             \
                                              QSqlError* error)                                                        \
    {                                                                                                                  \
        return list_of_##Target(load, relations, database, error);                                                     \
    }                                                                                                                  \
    type_list_of_##Target& list_of_##Target() { return m_list_of_##Target; }                                           \
    const type_list_of_##Target& list_of_##Target() const { return m_list_of_##Target; }                               \
    type_list_of_##Target& list_of_##Target(bool load, const QString& relations, QSqlDatabase* database,              \
                                            QSqlError* error)                                                          \
    {                                                                                                                  \
        loadRelation(*this, &std::remove_reference_t<decltype(*this)>::m_list_of_##Target,                             \
                     relation_list_of_##Target(), load, relations, database, error);                                   \
        return m_list_of_##Target;                                                                                     \
    }                                                                                                                  \
    void setlist_of_##Target(const type_list_of_##Target& value) { m_list_of_##Target = value; }                      \
    static QString relation_list_of_##Target() { return QStringLiteral("list_of_" #Target); }                          \
                                                                                                                       \
private:                                                                                                               \
    type_list_of_##Target m_list_of_##Target;                                                                          \
                                                                                                                       \
public:
