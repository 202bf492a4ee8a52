/*
 * Describes an entity class as a flat list of fields read from its table mapping, and reads and
 * writes those fields through Qt properties. of() builds the description once per class and keeps
 * it; callers pick a field by find() or position and hand it to valueOf() or setValue(). Optional
 * columns are the special case: a table keyed by the optional's meta-type id supplies the plain
 * type and the two conversions between optional and plain value. Relations pass through as keys.
 */
#include "biz/racedatafields.h"

#include "biz/rolevalues.h"
#include "core/entities/optionalmetatypes.h"
#include "dal/entitymapping.h"
#include "db/tabledescription.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <unordered_map>

namespace Kx::Qiv3::Biz {

using Dal_QxORM::EntityMapping;

namespace {

// An optional column type and the plain type it holds.
struct OptionalType {
    int plainType = QMetaType::UnknownType;
    QVariant (*unpack)(const QVariant& property) = nullptr;
    QVariant (*pack)(const QVariant& plain) = nullptr;
};

template <typename T>
OptionalType optionalType()
{
    OptionalType type;
    type.plainType = qMetaTypeId<T>();
    type.unpack = [](const QVariant& property) {
        const auto value = qvariant_cast<boost::optional<T>>(property);
        return value ? QVariant::fromValue(*value) : QVariant();
    };
    type.pack = [](const QVariant& plain) {
        // Tests validity, not nullness: an invalid value makes an empty optional, while a valid
        // but null one, as defaultOf() gives for a number, makes an optional that holds 0.
        return QVariant::fromValue(plain.isValid() ? boost::optional<T>(qvariant_cast<T>(plain))
                                                   : boost::optional<T>());
    };
    return type;
}

// By the meta-type of the optional.
const QHash<int, OptionalType>& optionalTypes()
{
    static const QHash<int, OptionalType> types{
        {qMetaTypeId<boost::optional<QString>>(), optionalType<QString>()},
        {qMetaTypeId<boost::optional<qint64>>(), optionalType<qint64>()},
        {qMetaTypeId<boost::optional<double>>(), optionalType<double>()},
        {qMetaTypeId<boost::optional<bool>>(), optionalType<bool>()},
        {qMetaTypeId<boost::optional<QDateTime>>(), optionalType<QDateTime>()},
    };
    return types;
}

// The value converted to a plain column type; a QVariant column takes it
// as it is.
QVariant converted(int type, const QVariant& value)
{
    switch (type) {
    case QMetaType::LongLong:
        return QVariant(value.toLongLong());
    case QMetaType::Double:
        return QVariant(value.toDouble());
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::QString:
        return QVariant(value.toString());
    case QMetaType::QDateTime:
        return QVariant(value.toDateTime());
    default:
        return value;
    }
}

// The default a null value gives a field that takes one: a text the empty
// (not the null) text; a date-time has none.
QVariant defaultOf(int type)
{
    switch (type) {
    case QMetaType::QString:
        return QVariant(QString(QLatin1String("")));
    case QMetaType::QDateTime:
    case QMetaType::QVariant:
        return QVariant();
    default:
        // A variant made from a type alone is valid though null, and casts to 0 or false.
        return QVariant(QVariant::Type(type));
    }
}

} // namespace

RaceDataFields::RaceDataFields(const EntityMapping& mapping)
{
    using Kind = EntityMapping::Field::Kind;
    for (const EntityMapping::Field& mapped : mapping.fields()) {
        if (mapped.kind == Kind::OneToMany)
            continue;
        Field field;
        field.name = mapped.property.name();
        field.property = mapped.property;
        field.valueType = mapped.property.userType();
        if (mapped.kind == Kind::Key) {
            field.kind = Field::Kind::Key;
            // The size before the append is the index this field is about to get; m_byName relies
            // on the same.
            m_key = m_fields.size();
        } else if (mapped.kind == Kind::ManyToOne) {
            field.kind = Field::Kind::Relation;
            field.related = &EntityMapping::forTable(mapped.manyToOne->target());
        } else {
            // valueType becomes the held type here, while property.userType() still names the
            // optional; setValue() needs that id to find pack().
            const auto optional = optionalTypes().constFind(field.valueType);
            field.optional = optional != optionalTypes().constEnd();
            if (field.optional)
                field.valueType = optional->plainType;
        }
        m_byName.insert(field.name, m_fields.size());
        m_fields.append(field);
    }
}

const RaceDataFields& RaceDataFields::of(const QMetaObject& entity)
{
    static QMutex lock;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<const RaceDataFields>> known;
    // The lock is held through the construction, so two threads cannot build the same entry. The
    // constructor must therefore not call of() itself, as this mutex is not recursive; it takes a
    // related entity's EntityMapping instead.
    QMutexLocker locker(&lock);
    std::unique_ptr<const RaceDataFields>& fields = known[&entity];
    // If the mapping throws, the entry stays null and the next call tries again. The fields sit
    // behind a pointer, so the returned reference holds when the map grows.
    if (!fields)
        fields.reset(new RaceDataFields(EntityMapping::forEntity(entity)));
    return *fields;
}

const RaceDataFields::Field* RaceDataFields::find(const QByteArray& name) const
{
    const auto found = m_byName.constFind(name);
    return found == m_byName.constEnd() ? nullptr : &m_fields.at(*found);
}

QVariant RaceDataFields::plainValue(const QVariant& property)
{
    const auto optional = optionalTypes().constFind(property.userType());
    return optional == optionalTypes().constEnd() ? property : optional->unpack(property);
}

QVariant RaceDataFields::valueOf(const Field& field, const QObject& entity)
{
    const QVariant property = field.property.read(&entity);
    if (field.kind != Field::Kind::Relation)
        return plainValue(property);
    const Dal_QxORM::EntityHandle related = field.related->entity().handleFrom(property);
    return related ? QVariant(related->Key()) : QVariant();
}

void RaceDataFields::setValue(const Field& field, QObject& entity, const QVariant& given, NullValue null)
{
    const QVariant value = RoleValues::unwrapped(given);
    switch (field.kind) {
    case Field::Kind::Key:
        field.property.write(&entity, value);
        return;
    case Field::Kind::Relation:
        field.property.write(&entity, relationTo(field, value));
        return;
    case Field::Kind::Column:
        break;
    }
    // Left invalid for an optional column under Clears, which pack() turns into an empty optional.
    // A null written to an optional qint64 column thus empties it with Clears and stores 0 with
    // GivesDefault.
    QVariant plain;
    if (!value.isNull())
        plain = converted(field.valueType, value);
    else if (!field.optional || null == NullValue::GivesDefault)
        plain = defaultOf(field.valueType);
    // A plain column has no empty state: without a valid default, as for a date-time, the write is
    // skipped and the property keeps what it held.
    if (field.optional)
        field.property.write(&entity, optionalTypes().value(field.property.userType()).pack(plain));
    else if (plain.isValid())
        field.property.write(&entity, plain);
}

// A new related entity that holds only the key; none for a null key.
QVariant RaceDataFields::relationTo(const Field& field, const QVariant& key)
{
    const EntityMapping::EntityKind& kind = field.related->entity();
    if (key.isNull())
        return kind.handleToProperty(Dal_QxORM::EntityHandle());
    // No lookup happens here: whether an entity with this key is stored is not checked.
    const Dal_QxORM::EntityHandle related = kind.create();
    field.related->keyField().property.write(related.data(), key);
    return kind.handleToProperty(related);
}

} // namespace Kx::Qiv3::Biz
