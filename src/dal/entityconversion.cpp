/*
 * Turns a graph of entities into persistent objects and back, with the field list of EntityMapping
 * deciding what is copied. toPersistent and toEntity each make one object and pass its fields to
 * copyToPersistent or copyToEntity, which call back into them for related objects. The visited
 * records stop this recursion at an object already reached, so one EntityConversion must serve one
 * conversion. SharedTargets is held by the caller and carries finished many-to-one entities from
 * one conversion to the next.
 */
#include "dal/entityconversion.h"

#include "db/tabledescription.h"

#include <QSignalBlocker>

#include <algorithm>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Passed through the untyped context pointer of passValue, since a plain function cannot capture
// the field and the entity. Both pointers are borrowed.
struct PropertyTarget {
    const EntityMapping::Field* field;
    QObject* entity;
};

// The value must have the property's own type, because Field::write hands it to the setter without
// converting it.
void writeToProperty(void* context, const void* value)
{
    const auto* target = static_cast<const PropertyTarget*>(context);
    target->field->write(target->entity, value);
}

// The member's value goes to the property typed, as the row gives it back.
void copyColumn(const ColumnAccess& column, const void* persistent, const EntityMapping::Field& field,
                QObject* entity)
{
    PropertyTarget target{&field, entity};
    column.passValue(persistent, writeToProperty, &target);
}

} // namespace

EntityHandle EntityConversion::SharedTargets::find(const ManyToOneDescription* relation,
                                                   const std::shared_ptr<void>& target) const
{
    // keep leaves at most one entry for a relation, so the first match settles the answer, even
    // when it holds another target.
    for (const Last& last : m_last) {
        if (last.relation == relation)
            return last.target == target ? last.entity : EntityHandle();
    }
    return EntityHandle();
}

void EntityConversion::SharedTargets::keep(const ManyToOneDescription* relation, const std::shared_ptr<void>& target,
                                           const EntityHandle& entity)
{
    // The older target of the relation is replaced, not added to. For rows naming A, A, B, A, the
    // second row finds A, the third replaces it with B, and the fourth converts A again.
    for (Last& last : m_last) {
        if (last.relation == relation) {
            last.target = target;
            last.entity = entity;
            return;
        }
    }
    m_last.append({relation, target, entity});
}

// Objects are known by address alone, so they must stay alive during the conversion; a new object
// at a freed address would pass for one already visited.
bool EntityConversion::firstVisit(const void* object)
{
    // The first 16 distinct objects are kept in the array. It then stays full, so later calls go
    // on to the set below.
    if (m_visitedFew.size() < FewVisited) {
        if (std::find(m_visitedFew.cbegin(), m_visitedFew.cend(), object) != m_visitedFew.cend())
            return false;
        m_visitedFew.append(object);
        return true;
    }
    // The set is empty just once here, at the first call after the array has filled. Copying the
    // 16 addresses into it lets the lookup below cover the early objects too.
    if (m_visited.isEmpty())
        m_visited = QSet<const void*>(m_visitedFew.cbegin(), m_visitedFew.cend());
    if (m_visited.contains(object))
        return false;
    m_visited.insert(object);
    return true;
}

std::shared_ptr<void> EntityConversion::toPersistent(const EntityMapping& mapping, const EntityHandle& entity)
{
    if (!entity)
        return nullptr;
    // The entity is marked before its fields are copied. A relation that leads back to it during
    // the copy then gets the key-only object, where marking it afterwards would recurse without
    // end.
    if (!firstVisit(entity.data()))
        return keyOnlyPersistent(mapping, entity);
    std::shared_ptr<void> persistent = mapping.table().create();
    for (const EntityMapping::Field& field : mapping.fields())
        copyToPersistent(field, mapping, entity, persistent.get());
    return persistent;
}

EntityHandle EntityConversion::toEntity(const EntityMapping& mapping, const std::shared_ptr<void>& persistent)
{
    if (!persistent)
        return EntityHandle();
    // Marked before the fields are copied, for the same reason as in toPersistent.
    if (!firstVisit(persistent.get()))
        return keyOnlyEntity(mapping, persistent);
    EntityHandle entity = mapping.entity().create();
    for (const EntityMapping::Field& field : mapping.fields())
        copyToEntity(field, mapping, persistent, entity);
    return entity;
}

std::shared_ptr<void> EntityConversion::keyOnlyPersistent(const EntityMapping& mapping,
                                                          const EntityHandle& entity) const
{
    const EntityMapping::Field& key = mapping.keyField();
    std::shared_ptr<void> persistent = mapping.table().create();
    // No relation is followed here, which is what ends a cycle. The key passes through the codec
    // because setKey takes the SQL form, as it does for a full copy.
    mapping.table().setKey(persistent.get(), key.codec.toSql(key.read(entity.data())));
    return persistent;
}

EntityHandle EntityConversion::keyOnlyEntity(const EntityMapping& mapping,
                                             const std::shared_ptr<void>& persistent) const
{
    EntityHandle entity = mapping.entity().create();
    // The key is copied typed, straight from the persistent member to the property, without the
    // codec that the other direction uses.
    copyColumn(*mapping.table().key().access, persistent.get(), mapping.keyField(), entity.data());
    return entity;
}

void EntityConversion::copyToPersistent(const EntityMapping::Field& field, const EntityMapping& mapping,
                                        const EntityHandle& entity, void* persistent)
{
    using Kind = EntityMapping::Field::Kind;
    const TableDescription& table = mapping.table();
    const QVariant value = field.read(entity.data());
    switch (field.kind) {
    case Kind::Key:
        table.setKey(persistent, field.codec.toSql(value));
        break;
    case Kind::Column:
        table.columns().at(field.column).access->write(persistent, field.codec.toSql(value));
        break;
    case Kind::ManyToOne: {
        const EntityMapping& target = EntityMapping::forTable(field.manyToOne->target());
        const EntityHandle related = target.entity().handleFrom(value);
        // A null reference is skipped, so the persistent object keeps the relation as create()
        // left it. The converted target may be a key-only object if this conversion has met the
        // entity before.
        if (related)
            field.manyToOne->access->setTarget(persistent, toPersistent(target, related));
        break;
    }
    case Kind::OneToMany: {
        const EntityMapping& target = EntityMapping::forTable(field.oneToMany->target());
        for (const EntityHandle& child : target.entity().listFrom(value)) {
            const std::shared_ptr<void> converted = toPersistent(target, child);
            // Null children are left out. The key comes from the converted object, which has one
            // even when it is key-only.
            if (converted)
                field.oneToMany->access->append(persistent, target.table().keyOf(converted.get()), converted);
        }
        break;
    }
    }
}

// The target's entity, made once for the rows that share it when the read
// shares its targets; a target reached before in this conversion stays a
// key-only entity of its own.
EntityHandle EntityConversion::targetEntity(const EntityMapping::Field& field, const std::shared_ptr<void>& target)
{
    const EntityMapping& mapping = EntityMapping::forTable(field.manyToOne->target());
    if (!m_shared)
        return toEntity(mapping, target);
    if (EntityHandle shared = m_shared->find(field.manyToOne, target))
        return shared;
    // This must be asked before toEntity, which marks the target as visited and would make the
    // answer false every time. Both records are searched, since objects after the 16th are in the
    // set alone.
    const bool whole = !std::count(m_visitedFew.cbegin(), m_visitedFew.cend(), target.get())
                       && !m_visited.contains(target.get());
    EntityHandle converted = toEntity(mapping, target);
    // A key-only entity is not kept: later rows would receive it in place of the full one.
    if (whole)
        m_shared->keep(field.manyToOne, target, converted);
    return converted;
}

void EntityConversion::copyToEntity(const EntityMapping::Field& field, const EntityMapping& mapping,
                                    const std::shared_ptr<void>& persistent, const EntityHandle& entity)
{
    using Kind = EntityMapping::Field::Kind;
    const TableDescription& table = mapping.table();
    switch (field.kind) {
    case Kind::Key:
        copyColumn(*table.key().access, persistent.get(), field, entity.data());
        break;
    case Kind::Column:
        copyColumn(*table.columns().at(field.column).access, persistent.get(), field, entity.data());
        break;
    case Kind::ManyToOne: {
        const std::shared_ptr<void> related = field.manyToOne->access->target(persistent.get());
        // Without a target the property stays as the new entity has it, and no mapping is looked
        // up.
        if (!related)
            break;
        const EntityMapping& target = EntityMapping::forTable(field.manyToOne->target());
        target.entity().writeHandle(field, entity.data(), targetEntity(field, related));
        break;
    }
    case Kind::OneToMany: {
        const QVector<std::shared_ptr<void>> children = field.oneToMany->access->children(persistent.get());
        if (children.isEmpty())
            break;
        const EntityMapping& target = EntityMapping::forTable(field.oneToMany->target());
        EntityHandles list;
        list.reserve(children.size());
        for (const std::shared_ptr<void>& child : children) {
            // A null child converts to a null handle and is dropped, so the list may be shorter
            // than the children.
            if (EntityHandle converted = toEntity(target, child))
                list.append(converted);
        }
        // Filling a new entity's list is not a change of it to announce.
        const QSignalBlocker quiet(entity.data());
        // The list is written once, as a whole, after each child has been converted. writeList
        // casts the handles to the entity class that the property's list type names.
        target.entity().writeList(field, entity.data(), list);
        break;
    }
    }
}

} // namespace Kx::Qiv3::Dal_QxORM
