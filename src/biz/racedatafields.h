#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaProperty>
#include <QVariant>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {
class EntityMapping;
}

namespace Kx::Qiv3::Biz {

// The fields of an entity that the lists of race data show, edit and
// exchange: its key, its columns and its many-to-one relations, in the
// order the entity declares them (child lists are no field). They are read
// from the entity's mapping to its table, so that every entity class is
// served by this one description instead of code of its own.
class RaceDataFields
{
public:
    struct Field {
        enum class Kind { Key, Column, Relation };
        Kind kind = Kind::Column;
        QByteArray name;
        QMetaProperty property;
        // The type of the value: the type an optional column holds, the
        // property's own type otherwise (QVariant for a key).
        int valueType = QMetaType::UnknownType;
        bool optional = false;
        // Relation: the related entity's mapping.
        const Dal_QxORM::EntityMapping* related = nullptr;
    };

    // How a null value is taken when a field is written.
    enum class NullValue {
        // An optional column is emptied, a relation cleared (role edits).
        Clears,
        // The field gets its type's default value, a text the empty text; a
        // date-time has none and stays empty (forms that name a field).
        GivesDefault
    };

    // The fields of an entity class that has a table; throws
    // std::logic_error for any other class.
    static const RaceDataFields& of(const QMetaObject& entity);

    const QVector<Field>& fields() const { return m_fields; }
    const Field& key() const { return m_fields.at(m_key); }
    // The field of that name; null when the entity has none.
    const Field* find(const QByteArray& name) const;

    // The value as a role shows it: a column's plain value, invalid when it
    // is empty; a relation's related key as text, invalid when there is no
    // related entity; the key as stored.
    static QVariant valueOf(const Field& field, const QObject& entity);
    // Writes the field through its setter, which announces a change. A
    // value wrapped in a second QVariant is unwrapped; numbers that do not
    // convert give 0; a relation gets a new related entity that holds only
    // the value as its key.
    static void setValue(const Field& field, QObject& entity, const QVariant& value, NullValue null);
    // The plain value of a column property as read (an optional unpacked,
    // invalid when empty); any other value unchanged.
    static QVariant plainValue(const QVariant& property);

private:
    explicit RaceDataFields(const Dal_QxORM::EntityMapping& mapping);

    static QVariant relationTo(const Field& field, const QVariant& key);

    QVector<Field> m_fields;
    QHash<QByteArray, int> m_byName;
    int m_key = 0;
};

} // namespace Kx::Qiv3::Biz
