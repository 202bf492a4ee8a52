#pragma once

#include "dal/entitymapping.h"

#include <QSet>
#include <QVarLengthArray>

#include <memory>

namespace Kx::Qiv3::Dal_QxORM {

// One conversion of an entity graph into persistent objects, or back,
// following every relation the two classes share. Each object is converted
// in full once per conversion: when a relation leads to an object that this
// conversion has reached before (an event whose race lists that very event,
// a race listed by its own configuration), the relation gets a new object
// that carries only the key. Graphs with cycles therefore end, and the
// result never holds a cycle of shared pointers.
class EntityConversion
{
public:
    // A null entity gives a null pointer, and the reverse.
    std::shared_ptr<void> toPersistent(const EntityMapping& mapping, const EntityHandle& entity);
    EntityHandle toEntity(const EntityMapping& mapping, const std::shared_ptr<void>& persistent);

    template <typename P, typename E>
    static std::shared_ptr<P> persistentOf(const Entities::EntityPtr<E>& entity)
    {
        EntityConversion conversion;
        return std::static_pointer_cast<P>(conversion.toPersistent(EntityMapping::forTable(P::description()), entity));
    }

    template <typename E, typename P>
    static Entities::EntityPtr<E> entityOf(const std::shared_ptr<P>& persistent)
    {
        EntityConversion conversion;
        return qSharedPointerCast<E>(conversion.toEntity(EntityMapping::forTable(P::description()), persistent));
    }

private:
    bool firstVisit(const void* object);
    std::shared_ptr<void> keyOnlyPersistent(const EntityMapping& mapping, const EntityHandle& entity) const;
    EntityHandle keyOnlyEntity(const EntityMapping& mapping, const std::shared_ptr<void>& persistent) const;

    void copyToPersistent(const EntityMapping::Field& field, const EntityMapping& mapping,
                          const EntityHandle& entity, void* persistent);
    void copyToEntity(const EntityMapping::Field& field, const EntityMapping& mapping,
                      const std::shared_ptr<void>& persistent, const EntityHandle& entity);

    // The objects converted so far: most conversions reach a handful, looked
    // for in turn; a larger graph gets a set.
    static constexpr int FewVisited = 16;
    QVarLengthArray<const void*, FewVisited> m_visitedFew;
    QSet<const void*> m_visited;
};

} // namespace Kx::Qiv3::Dal_QxORM
