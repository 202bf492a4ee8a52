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
    // What the conversions of the rows of one read share: rows read one
    // after the other mostly name the same many-to-one target (the events
    // of a race, each with its race), and the mapping layer hands them one
    // persistent object for it. Its entity is then made once and shared by
    // those rows instead of once per row. Only for reads whose targets carry
    // no relations of their own (relations of the first level or none), so
    // that a target converts the same in every row.
    class SharedTargets
    {
    public:
        // The entity made of this very target through this relation; null
        // when it is not the last one kept.
        EntityHandle find(const ManyToOneDescription* relation, const std::shared_ptr<void>& target) const;
        void keep(const ManyToOneDescription* relation, const std::shared_ptr<void>& target,
                  const EntityHandle& entity);

    private:
        struct Last {
            const ManyToOneDescription* relation = nullptr;
            // Held, so that no other object takes its address meanwhile.
            std::shared_ptr<void> target;
            EntityHandle entity;
        };
        QVarLengthArray<Last, 4> m_last;
    };

    EntityConversion() = default;
    explicit EntityConversion(SharedTargets* shared) : m_shared(shared) {}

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
    static Entities::EntityPtr<E> entityOf(const std::shared_ptr<P>& persistent, SharedTargets* shared = nullptr)
    {
        EntityConversion conversion(shared);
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
    EntityHandle targetEntity(const EntityMapping::Field& field, const std::shared_ptr<void>& target);

    // The objects converted so far: most conversions reach a handful, looked
    // for in turn; a larger graph gets a set.
    static constexpr int FewVisited = 16;
    QVarLengthArray<const void*, FewVisited> m_visitedFew;
    QSet<const void*> m_visited;
    SharedTargets* m_shared = nullptr;
};

} // namespace Kx::Qiv3::Dal_QxORM
