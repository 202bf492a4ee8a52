#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityptr.h"

#include <QMetaProperty>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {

class TableDescription;
struct ManyToOneDescription;
struct OneToManyDescription;

using EntityHandle = QSharedPointer<Entities::BaseEntity>;
using EntityHandles = QVector<EntityHandle>;

// How one entity class corresponds to one persistent class: each column,
// many-to-one relation and one-to-many relation of the table is paired with
// the entity property of the same name ("idRace", "RaceName", "Events" for
// "list_of_Events"), in the order of the entity's properties. Conversions in
// both directions are driven by these pairs, so that no entity needs code of
// its own to be copied to its row and back.
class EntityMapping
{
public:
    // A column's value as the entity property holds it and as the mapping
    // layer binds it (SqlValue's form), chosen by the property's type.
    struct ValueCodec {
        QVariant (*toSql)(const QVariant& property) = nullptr;
        QVariant (*fromSql)(const QVariant& sql) = nullptr;
    };

    struct Field {
        enum class Kind { Key, Column, ManyToOne, OneToMany };
        Kind kind = Kind::Column;
        QMetaProperty property;
        // Kind::Column: index into the table's plain columns.
        int column = -1;
        ValueCodec codec;
        const ManyToOneDescription* manyToOne = nullptr;
        const OneToManyDescription* oneToMany = nullptr;
        // The entity class's accessors of the property, reached through its
        // meta-object's static call, the property's index there and its
        // meta-type.
        void (*setter)(QObject*, QMetaObject::Call, int, void**) = nullptr;
        int setterIndex = -1;
        int type = QMetaType::UnknownType;

        // Sets the property from `value`, which points to a value of the
        // property's own type: the setter runs as QMetaProperty::write
        // would run it, without a QVariant and its checks on the way.
        void write(QObject* entity, const void* value) const;
        // The property's value, as QMetaProperty::read gives it, without
        // looking its type up by name on every read.
        QVariant read(const QObject* entity) const;
    };

    // The typed handling of the entity class, so that handles and lists of
    // it can be read from and written to its properties without knowing it.
    struct EntityKind {
        const QMetaObject* metaObject = nullptr;
        EntityHandle (*create)() = nullptr;
        EntityHandle (*handleFrom)(const QVariant& property) = nullptr;
        EntityHandles (*listFrom)(const QVariant& property) = nullptr;
        QVariant (*listToProperty)(const EntityHandles& list) = nullptr;
        QVariant (*handleToProperty)(const EntityHandle& handle) = nullptr;
        // The property types of a reference to the class and of a list of
        // it, and their typed writes (see Field::write).
        int handleType = QMetaType::UnknownType;
        int listType = QMetaType::UnknownType;
        void (*writeHandle)(const Field& field, QObject* entity, const EntityHandle& handle) = nullptr;
        void (*writeList)(const Field& field, QObject* entity, const EntityHandles& list) = nullptr;
    };

    template <typename E>
    static EntityKind kindOf()
    {
        EntityKind kind;
        kind.metaObject = &E::staticMetaObject;
        kind.create = [] { return EntityHandle(QSharedPointer<E>::create()); };
        kind.handleFrom = [](const QVariant& property) {
            return EntityHandle(qvariant_cast<Entities::EntityPtr<E>>(property));
        };
        kind.listFrom = [](const QVariant& property) {
            const auto typed = qvariant_cast<Entities::EntityList<E>>(property);
            EntityHandles list;
            list.reserve(typed.size());
            for (const auto& entity : typed)
                list.append(entity);
            return list;
        };
        kind.listToProperty = [](const EntityHandles& list) {
            Entities::EntityList<E> typed;
            typed.reserve(list.size());
            for (const auto& entity : list)
                typed.append(qSharedPointerCast<E>(entity));
            return QVariant::fromValue(typed);
        };
        kind.handleToProperty = [](const EntityHandle& handle) {
            return QVariant::fromValue(qSharedPointerCast<E>(handle));
        };
        kind.handleType = qMetaTypeId<Entities::EntityPtr<E>>();
        kind.listType = qMetaTypeId<Entities::EntityList<E>>();
        kind.writeHandle = [](const Field& field, QObject* entity, const EntityHandle& handle) {
            const Entities::EntityPtr<E> typed = qSharedPointerCast<E>(handle);
            field.write(entity, &typed);
        };
        kind.writeList = [](const Field& field, QObject* entity, const EntityHandles& list) {
            Entities::EntityList<E> typed;
            typed.reserve(list.size());
            for (const auto& handle : list)
                typed.append(qSharedPointerCast<E>(handle));
            field.write(entity, &typed);
        };
        return kind;
    }

    // Pairs the properties of the entity with the table's members. Throws
    // std::logic_error when a member has no property of its name or the
    // property's type cannot hold the column: the two classes disagree.
    EntityMapping(const EntityKind& entity, const TableDescription& table);

    // The mapping of a persistent class or of an entity class; every entity
    // type with a data access object has one. Throws std::logic_error for
    // any other class.
    static const EntityMapping& forTable(const TableDescription& table);
    static const EntityMapping& forEntity(const QMetaObject& metaObject);
    static const QVector<const EntityMapping*>& all();

    const EntityKind& entity() const { return m_entity; }
    const TableDescription& table() const { return *m_table; }
    const QVector<Field>& fields() const { return m_fields; }
    const Field& keyField() const { return m_fields.at(m_keyField); }

private:
    Field fieldFor(const QMetaProperty& property) const;

    EntityKind m_entity;
    const TableDescription* m_table;
    QVector<Field> m_fields;
    int m_keyField = -1;
};

} // namespace Kx::Qiv3::Dal_QxORM
