/*
 * Pairs the properties of each entity class with the members of its table and refuses classes that
 * do not fit together. The pairs are built on first use: mappings() runs the EntityMapping
 * constructor for each listed class pair, fieldFor matches one property by name, and all() then
 * checks the relations across the finished list. forTable and forEntity search that list by
 * address. Field::read and Field::write later reach the properties through the function pointer
 * and index that fieldFor stored. A mismatch throws std::logic_error.
 */
#include "dal/entitymapping.h"

#include "core/entities/athlete.h"
#include "core/entities/configuration.h"
#include "core/entities/displayboard.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/entitymetatypes.h"
#include "core/entities/event.h"
#include "core/entities/group.h"
#include "core/entities/groupbib.h"
#include "core/entities/historicalevent.h"
#include "core/entities/nextto.h"
#include "core/entities/point.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"
#include "core/entities/rundefinition.h"
#include "core/entities/setting.h"
#include "core/entities/software.h"
#include "core/entities/startinglist.h"
#include "core/entities/startinglistrelay.h"
#include "core/entities/synchronizatione.h"
#include "db/athletes.h"
#include "db/configurations.h"
#include "db/displayboards.h"
#include "db/dualtimeritems.h"
#include "db/events.h"
#include "db/groupbibs.h"
#include "db/groups.h"
#include "db/historicalevents.h"
#include "db/nexttos.h"
#include "db/points.h"
#include "db/programs.h"
#include "db/races.h"
#include "db/rankings.h"
#include "db/rundefinitions.h"
#include "db/settings.h"
#include "db/softwares.h"
#include "db/sqlvalue.h"
#include "db/startinglistrelays.h"
#include "db/startinglists.h"
#include "db/synchronizationes.h"
#include "db/tabledescription.h"

#include <QHash>

#include <stdexcept>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

const QLatin1String OneToManyPrefix("list_of_");

// A codec with the column type and nullability it stands for, so that columnCodec can compare
// these with the column before it gives the codec out.
struct TypedCodec {
    EntityMapping::ValueCodec codec;
    SqlValue::Type type = SqlValue::Type::Text;
    bool nullable = false;
};

template <typename T>
TypedCodec typedCodec()
{
    TypedCodec typed;
    // The lambdas capture nothing, which lets them become the plain function pointers of
    // ValueCodec. T is fixed at compile time, so no type is looked up when a value is converted.
    typed.codec.toSql = [](const QVariant& property) { return SqlValue::toSql(qvariant_cast<T>(property)); };
    typed.codec.fromSql = [](const QVariant& sql) { return QVariant::fromValue(SqlValue::fromSql<T>(sql)); };
    typed.type = SqlValue::typeOf<T>();
    typed.nullable = SqlValue::isNullable<T>();
    return typed;
}

template <>
TypedCodec typedCodec<QVariant>()
{
    // A QVariant property is read and written as the value it holds.
    TypedCodec typed;
    typed.codec.toSql = [](const QVariant& property) { return SqlValue::toSql(property); };
    typed.codec.fromSql = [](const QVariant& sql) { return SqlValue::fromSql<QVariant>(sql); };
    // nullable keeps its default of false, so columnCodec accepts a QVariant property just for a
    // column that is not described as nullable.
    typed.type = SqlValue::typeOf<QVariant>();
    return typed;
}

// The column types an entity property may have, by meta-type.
const QHash<int, TypedCodec>& codecs()
{
    // Built once, on the first lookup, because qMetaTypeId gives its ids at run time. A property
    // type without an entry cannot be paired with a column: an int property has meta-type Int,
    // which is missing here, so a whole number must be declared qint64.
    static const QHash<int, TypedCodec> table = [] {
        Entities::registerEntityMetaTypes();
        QHash<int, TypedCodec> byType;
        byType.insert(QMetaType::QVariant, typedCodec<QVariant>());
        byType.insert(QMetaType::QString, typedCodec<QString>());
        byType.insert(QMetaType::LongLong, typedCodec<qint64>());
        byType.insert(QMetaType::Double, typedCodec<double>());
        byType.insert(QMetaType::Bool, typedCodec<bool>());
        byType.insert(QMetaType::QDateTime, typedCodec<QDateTime>());
        byType.insert(qMetaTypeId<boost::optional<QString>>(), typedCodec<boost::optional<QString>>());
        byType.insert(qMetaTypeId<boost::optional<qint64>>(), typedCodec<boost::optional<qint64>>());
        byType.insert(qMetaTypeId<boost::optional<double>>(), typedCodec<boost::optional<double>>());
        byType.insert(qMetaTypeId<boost::optional<bool>>(), typedCodec<boost::optional<bool>>());
        byType.insert(qMetaTypeId<boost::optional<QDateTime>>(), typedCodec<boost::optional<QDateTime>>());
        return byType;
    }();
    return table;
}

// The message names the place first, as in "T.M: " for member M of table T. Being noreturn, it
// lets callers use a lookup result right after the check that calls it.
[[noreturn]] void disagree(const TableDescription& table, const QString& member, const char* problem)
{
    const QString where = table.tableName() + QLatin1Char('.') + member;
    throw std::logic_error(where.toStdString() + ": " + problem);
}

// The codec of a column's property; its type and nullability must be the
// column's, or values would change on their way to the row and back.
EntityMapping::ValueCodec columnCodec(const TableDescription& table, const QMetaProperty& property,
                                      const ColumnDescription& column)
{
    const auto found = codecs().constFind(property.userType());
    if (found == codecs().constEnd())
        disagree(table, column.name, "the entity property's type cannot hold a column");
    if (found->type != column.type || found->nullable != column.nullable)
        disagree(table, column.name, "the entity property and the column differ in type or nullability");
    return found->codec;
}

int plainColumnIndex(const TableDescription& table, const QString& name)
{
    // The key and the relations are not among the plain columns, so their names give -1, which
    // sends fieldFor on to the relations.
    for (int i = 0; i < table.columns().size(); ++i) {
        if (table.columns().at(i).name == name)
            return i;
    }
    return -1;
}

int memberCount(const TableDescription& table)
{
    // The 1 is the key, which columns() does not hold. A table with 5 plain columns, 1 many-to-one
    // and 2 one-to-many relations has 9 members.
    return 1 + table.columns().size() + table.manyToOneRelations().size() + table.oneToManyRelations().size();
}

template <typename E, typename P>
EntityMapping mappingOf()
{
    // The mapping stores the address of the description, so P::description() must return one
    // lasting object, the same at each call; forTable compares by that address.
    return EntityMapping(EntityMapping::kindOf<E>(), P::description());
}

const QVector<EntityMapping>& mappings()
{
    using namespace Entities;
    // The vector is const and lives until the program ends, so pointers and references to its
    // elements stay valid. A new pair of classes needs a line here: without it forTable and
    // forEntity throw for them, and a relation to the new table fails the check in all().
    static const QVector<EntityMapping> list{
        mappingOf<Athlete, Athletes>(),
        mappingOf<Configuration, Configurations>(),
        mappingOf<Displayboard, Displayboards>(),
        mappingOf<DualTimerItem, DualTimerItems>(),
        mappingOf<Event, Events>(),
        mappingOf<Group, Groups>(),
        mappingOf<GroupBib, GroupBibs>(),
        mappingOf<HistoricalEvent, HistoricalEvents>(),
        mappingOf<NextTo, NextTos>(),
        mappingOf<Point, Points>(),
        mappingOf<Program, Programs>(),
        mappingOf<Race, Races>(),
        mappingOf<Ranking, Rankings>(),
        mappingOf<RunDefinition, RunDefinitions>(),
        mappingOf<Setting, Settings>(),
        mappingOf<Software, Softwares>(),
        mappingOf<StartingList, StartingLists>(),
        mappingOf<StartingListRelay, StartingListRelays>(),
        mappingOf<Synchronizatione, Synchronizationes>(),
    };
    return list;
}

} // namespace

EntityMapping::EntityMapping(const EntityKind& entity, const TableDescription& table)
    : m_entity(entity), m_table(&table)
{
    const QMetaObject* meta = entity.metaObject;
    // Starts after the properties of QObject itself, such as objectName, but takes in those
    // inherited from classes between QObject and the entity.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const Field field = fieldFor(meta->property(i));
        // fieldFor returns an empty Field for a property that matches no member of the table; its
        // invalid property is the sign to skip it.
        if (!field.property.isValid())
            continue;
        // Read before the append below, the size is the index this field is about to get.
        if (field.kind == Field::Kind::Key)
            m_keyField = m_fields.size();
        m_fields.append(field);
    }
    if (m_keyField < 0)
        disagree(table, table.key().name, "the entity has no property for the key");
    // Each field stands for a member of the table, so a lower count means that a member found no
    // property. With 9 members and 8 fields, one column or relation would be left out of every
    // conversion.
    if (m_fields.size() != memberCount(table))
        disagree(table, QStringLiteral("*"), "some columns or relations have no entity property");
}

EntityMapping::Field EntityMapping::fieldFor(const QMetaProperty& property) const
{
    const TableDescription& table = *m_table;
    const QString name = QString::fromLatin1(property.name());
    Field field;
    // The name is tried as key, plain column, many-to-one and one-to-many in turn, and the first
    // match decides the kind. The conditions store what they find in the field, so an earlier miss
    // leaves -1 or null behind.
    if (name == table.key().name) {
        field.kind = Field::Kind::Key;
        field.codec = columnCodec(table, property, table.key());
    } else if ((field.column = plainColumnIndex(table, name)) >= 0) {
        field.kind = Field::Kind::Column;
        field.codec = columnCodec(table, property, table.columns().at(field.column));
    } else if ((field.manyToOne = table.findManyToOne(name))) {
        field.kind = Field::Kind::ManyToOne;
    } else if ((field.oneToMany = table.findOneToMany(OneToManyPrefix + name))) {
        field.kind = Field::Kind::OneToMany;
    } else {
        // The text form of the key and the plain twins of optional
        // properties are the entity's own.
        return Field();
    }
    // Reached just for properties paired with a member, so the entity's other properties may be
    // read-only. A paired one is written by toEntity and must have a setter.
    if (!property.isWritable())
        disagree(table, name, "the entity property cannot be written");
    field.property = property;
    // The property may be inherited, and the static call of a class knows just the properties
    // which that class declares, counted from 0. With overall index 7 and an owner whose offset is
    // 5, the call goes to the owner with index 2.
    const QMetaObject* owner = property.enclosingMetaObject();
    field.setter = owner->d.static_metacall;
    field.setterIndex = property.propertyIndex() - owner->propertyOffset();
    field.type = property.userType();
    return field;
}

QVariant EntityMapping::Field::read(const QObject* entity) const
{
    int status = -1;
    QVariant value;
    // The places follow the calling convention of Qt's meta-object code: the storage for the
    // result, a QVariant, and a status. The first is filled in below, depending on the type.
    void* arguments[] = {nullptr, &value, &status};
    if (type == QMetaType::QVariant) {
        arguments[0] = &value;
    } else {
        // A default value of the property's type is made first, so that the getter can assign into
        // its storage. A QVariant property is assigned to the variant itself instead, or it would
        // end up wrapped in a second one.
        value = QVariant(type, nullptr);
        arguments[0] = value.data();
    }
    // The static call takes a non-const object for reads and writes alike, hence the cast.
    setter(const_cast<QObject*>(entity), QMetaObject::ReadProperty, setterIndex, arguments);
    // A getter that hands out a pointer or reference of its own.
    if (status == -1 && type != QMetaType::QVariant && arguments[0] != value.data())
        return QVariant(type, arguments[0]);
    return value;
}

void EntityMapping::Field::write(QObject* entity, const void* value) const
{
    int status = -1;
    int flags = 0;
    // The QVariant place stays null, since the value is already typed. A pointer to another type
    // would be read as the property's type, because nothing on this path checks or converts it.
    void* arguments[] = {const_cast<void*>(value), nullptr, &status, &flags};
    setter(entity, QMetaObject::WriteProperty, setterIndex, arguments);
}

namespace {

// Searches the list it is given instead of calling forTable. The relation check runs while the
// static list in all() is still being set up, and entering all() again from there is undefined
// behaviour.
const EntityMapping* mappingOfTable(const QVector<const EntityMapping*>& list, const TableDescription& table)
{
    for (const EntityMapping* mapping : list) {
        if (&mapping->table() == &table)
            return mapping;
    }
    return nullptr;
}

// A relation's property is written with a value of the related entity's
// reference or list type: the two must be the same.
void requireRelationTypes(const QVector<const EntityMapping*>& list)
{
    using Kind = EntityMapping::Field::Kind;
    for (const EntityMapping* mapping : list) {
        for (const EntityMapping::Field& field : mapping->fields()) {
            if (field.kind != Kind::ManyToOne && field.kind != Kind::OneToMany)
                continue;
            const bool manyToOne = field.kind == Kind::ManyToOne;
            const EntityMapping* target =
                mappingOfTable(list, manyToOne ? field.manyToOne->target() : field.oneToMany->target());
            // An unmapped target gives UnknownType, which no registered property type equals. The
            // match matters because writeHandle and writeList pass the address of a typed value to
            // the setter unchecked.
            const int expected = !target ? QMetaType::UnknownType
                                 : manyToOne ? target->entity().handleType
                                             : target->entity().listType;
            if (field.property.userType() != expected)
                disagree(mapping->table(), QString::fromLatin1(field.property.name()),
                         "the entity property does not hold the related entity");
        }
    }
}

} // namespace

const QVector<const EntityMapping*>& EntityMapping::all()
{
    static const QVector<const EntityMapping*> pointers = [] {
        QVector<const EntityMapping*> list;
        for (const EntityMapping& mapping : mappings())
            list.append(&mapping);
        // Needs the whole list, as a relation may lead to a class listed later. If it throws, the
        // static stays uninitialised, and the next call runs the check again.
        requireRelationTypes(list);
        return list;
    }();
    return pointers;
}

const EntityMapping& EntityMapping::forTable(const TableDescription& table)
{
    for (const EntityMapping* mapping : all()) {
        // Compares addresses, so the argument must be the description object itself; an equal copy
        // would not be found.
        if (&mapping->table() == &table)
            return *mapping;
    }
    throw std::logic_error("no entity is mapped to table " + table.tableName().toStdString());
}

const EntityMapping& EntityMapping::forEntity(const QMetaObject& metaObject)
{
    for (const EntityMapping* mapping : all()) {
        // The class must be the mapped one exactly: a class derived from an entity has a
        // meta-object of its own and is not found.
        if (mapping->entity().metaObject == &metaObject)
            return *mapping;
    }
    throw std::logic_error(std::string("no table is mapped to entity ") + metaObject.className());
}

} // namespace Kx::Qiv3::Dal_QxORM
