/*
 * Turns the getters and setters of a persistent class into the type-erased access objects of a
 * TableDescription. The macros at the end name the members, the builder's methods deduce the types
 * from the member pointers and append one description per call, and build() passes the collected
 * lists to the TableDescription constructor. From then on the description works on void pointers,
 * and the templates here cast them back to T. The order of the calls matters: it becomes the order
 * of columns in statements and of relations when all are loaded.
 */
#pragma once

// Included by the persistent classes' sources only: it makes the typed
// member access behind a TableDescription.

#include "db/keyedcollection.h"
#include "db/tabledescription.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Kx::Qiv3::Dal_QxORM {

// Reads and writes one member of a T given as a void pointer. The cast is unchecked, so the
// pointer must have been made from a T. The object holds member pointers only and no data of a T,
// so one instance serves all objects of the class.
template <typename T, typename V>
class MemberColumnAccess : public ColumnAccess
{
public:
    using Getter = V (T::*)() const;
    using Setter = void (T::*)(const V&);

    MemberColumnAccess(Getter get, Setter set) : m_get(get), m_set(set) {}

    QVariant read(const void* object) const override
    {
        return SqlValue::toSql((static_cast<const T*>(object)->*m_get)());
    }
    void write(void* object, const QVariant& value) const override
    {
        (static_cast<T*>(object)->*m_set)(SqlValue::fromSql<V>(value));
    }
    void passValue(const void* object, ValueSink sink, void* context) const override
    {
        const V value = SqlValue::canonical((static_cast<const T*>(object)->*m_get)());
        // The sink gets the address of a local, so it must copy the value before it returns.
        sink(context, &value);
    }

private:
    Getter m_get;
    Setter m_set;
};

// Reads and sets a relation that T holds as a shared pointer.
template <typename T, typename Target>
class MemberManyToOneAccess : public ManyToOneAccess
{
public:
    using Getter = std::shared_ptr<Target> (T::*)() const;
    using Setter = void (T::*)(const std::shared_ptr<Target>&);

    MemberManyToOneAccess(Getter get, Setter set) : m_get(get), m_set(set) {}

    // The conversion to a void pointer shares ownership with the member, so the target stays alive
    // as long as the caller holds the result.
    std::shared_ptr<void> target(const void* object) const override
    {
        return (static_cast<const T*>(object)->*m_get)();
    }
    // The cast back to Target is unchecked: the pointer must come from the same relation's target
    // class, as the objects made by keyOnlyTarget() do.
    void setTarget(void* object, const std::shared_ptr<void>& target) const override
    {
        (static_cast<T*>(object)->*m_set)(std::static_pointer_cast<Target>(target));
    }

private:
    Getter m_get;
    Setter m_set;
};

// Fills and lists a collection of T through its accessor. The accessor is not a const method,
// which is why children() takes a non-const object although it changes nothing.
template <typename T, typename Key, typename Target>
class MemberOneToManyAccess : public OneToManyAccess
{
public:
    using Collection = KeyedCollection<Key, std::shared_ptr<Target>>;
    using Accessor = Collection& (T::*)();

    explicit MemberOneToManyAccess(Accessor access) : m_access(access) {}

    void clear(void* object) const override { (static_cast<T*>(object)->*m_access)().clear(); }
    void append(void* object, const QVariant& key, const std::shared_ptr<void>& child) const override
    {
        Collection& collection = (static_cast<T*>(object)->*m_access)();
        // The key arrives as a QVariant and is converted to the collection's own key type before
        // the insert.
        collection.insert(SqlValue::fromSql<Key>(key), std::static_pointer_cast<Target>(child));
    }
    QVector<std::shared_ptr<void>> children(void* object) const override
    {
        const Collection& collection = (static_cast<T*>(object)->*m_access)();
        QVector<std::shared_ptr<void>> result;
        result.reserve(collection.size());
        for (const auto& pair : collection)
            result.append(pair.second);
        return result;
    }

private:
    Accessor m_access;
};

enum class ForeignKeyNull { Forbidden, Allowed };

// Collects the description of persistent class T, in the order of its
// registration: key, plain columns in the table's order, relations.
template <typename T>
class TableDescriptionBuilder
{
public:
    explicit TableDescriptionBuilder(const QString& tableName) : m_tableName(tableName) {}

    // V is deduced from getter and setter together, so a pair with different types does not
    // compile. A second call replaces the key.
    template <typename V>
    TableDescriptionBuilder& key(const QString& name, V (T::*get)() const, void (T::*set)(const V&))
    {
        m_key = describe(name, get, set);
        return *this;
    }

    // A 64-bit key that the database numbers.
    TableDescriptionBuilder& autoIncrementKey(const QString& name, qint64 (T::*get)() const,
                                              void (T::*set)(const qint64&))
    {
        // Only this flag tells the two kinds of key apart; it makes isInsertable() refuse index 0.
        m_autoIncrementKey = true;
        return key(name, get, set);
    }

    // Nullable when the member is a boost::optional.
    template <typename V>
    TableDescriptionBuilder& column(const QString& name, V (T::*get)() const, void (T::*set)(const V&))
    {
        m_columns.append(describe(name, get, set));
        return *this;
    }

    template <typename Target>
    TableDescriptionBuilder& manyToOne(const QString& name, std::shared_ptr<Target> (T::*get)() const,
                                       void (T::*set)(const std::shared_ptr<Target>&),
                                       ForeignKeyNull null = ForeignKeyNull::Forbidden)
    {
        ManyToOneDescription relation;
        relation.name = name;
        // Stores the function and does not call it. Two classes that refer to each other would
        // otherwise each need the other's finished description while building their own.
        relation.target = &Target::description;
        relation.nullable = null == ForeignKeyNull::Allowed;
        relation.access = std::make_shared<MemberManyToOneAccess<T, Target>>(get, set);
        m_manyToOne.append(relation);
        // Both kinds of relation share this list, which keeps their common order of registration;
        // the separate vectors alone would lose it.
        m_relationNames.append(name);
        return *this;
    }

    template <typename Key, typename Target>
    TableDescriptionBuilder& oneToMany(const QString& name,
                                       KeyedCollection<Key, std::shared_ptr<Target>>& (T::*access)(),
                                       const QString& foreignKey)
    {
        OneToManyDescription relation;
        relation.name = name;
        relation.target = &Target::description;
        // A column of the target's table, so it is not among the stored columns of T.
        relation.foreignKey = foreignKey;
        relation.access = std::make_shared<MemberOneToManyAccess<T, Key, Target>>(access);
        m_oneToMany.append(relation);
        m_relationNames.append(name);
        return *this;
    }

    // Copies the lists and leaves the builder as it was. Without a call of key() the key's name is
    // empty, and the TableDescription constructor throws std::invalid_argument.
    TableDescription build() const
    {
        return TableDescription(m_tableName, &create, m_key, m_autoIncrementKey, m_columns, m_manyToOne, m_oneToMany,
                                m_relationNames);
    }

private:
    // The shared pointer remembers how to delete a T even after its conversion to void.
    static std::shared_ptr<void> create() { return std::make_shared<T>(); }

    // SQL type and nullability both come from V, so the description cannot disagree with the
    // member's declared type.
    template <typename V>
    static ColumnDescription describe(const QString& name, V (T::*get)() const, void (T::*set)(const V&))
    {
        ColumnDescription column;
        column.name = name;
        column.type = SqlValue::typeOf<V>();
        column.nullable = SqlValue::isNullable<V>();
        column.access = std::make_shared<MemberColumnAccess<T, V>>(get, set);
        return column;
    }

    QString m_tableName;
    ColumnDescription m_key;
    bool m_autoIncrementKey = false;
    QVector<ColumnDescription> m_columns;
    QVector<ManyToOneDescription> m_manyToOne;
    QVector<OneToManyDescription> m_oneToMany;
    QStringList m_relationNames;
};

} // namespace Kx::Qiv3::Dal_QxORM

// The builder calls for the members that persistentclass.h declares.
#define QIV_DESCRIBE_KEY(Class, Name) key(Class::column_##Name(), &Class::get##Name, &Class::set##Name)
#define QIV_DESCRIBE_AUTO_INCREMENT_KEY(Class, Name)                                                                   \
    autoIncrementKey(Class::column_##Name(), &Class::get##Name, &Class::set##Name)
#define QIV_DESCRIBE_COLUMN(Class, Name) column(Class::column_##Name(), &Class::get##Name, &Class::set##Name)
// Uses the getter with the trailing underscore; its return type decides whether the column is
// nullable.
#define QIV_DESCRIBE_NULLABLE_COLUMN(Class, Name)                                                                      \
    column(Class::column_##Name(), &Class::get##Name##_, &Class::set##Name)
// A column of a list shared with the entities (QIV_PERSISTENT_ENTITY_COLUMN).
#define QIV_DESCRIBE_ENTITY_COLUMN(kind, Class, Name) QIV_DESCRIBE_ENTITY_##kind(Class, Name)
// PROPERTY and NULLABLE are the two values of "kind" that the pasted macro name can resolve to.
#define QIV_DESCRIBE_ENTITY_PROPERTY(Class, Name) QIV_DESCRIBE_COLUMN(Class, Name)
#define QIV_DESCRIBE_ENTITY_NULLABLE(Class, Name) QIV_DESCRIBE_NULLABLE_COLUMN(Class, Name)
// The optional last argument is a ForeignKeyNull; "##" drops the comma before it when it is left
// out.
#define QIV_DESCRIBE_MANY_TO_ONE(Class, Name, ...)                                                                     \
    manyToOne(Class::relation_##Name(), &Class::get##Name, &Class::set##Name, ##__VA_ARGS__)
// ForeignKey is written as a bare name and turned into text here.
#define QIV_DESCRIBE_ONE_TO_MANY(Class, Target, ForeignKey)                                                            \
    oneToMany(Class::relation_list_of_##Target(), &Class::list_of_##Target, QStringLiteral(#ForeignKey))
