#pragma once

#include "core/entities/entityptr.h"

namespace Kx::Qiv3::Dal {

using Entities::EntityList;
using Entities::EntityPtr;

// The eight operations every store of entities of type E offers, whatever
// keeps them: the race database, a settings file, the raw-event database.
// E is the entity class, V its list (EntityList<E>), Key the type of its
// primary key.
template <typename E, typename V, typename Key>
class BaseDal
{
public:
    virtual ~BaseDal() = default;

    // The entity with the key, with all its relations when asked.
    virtual EntityPtr<E> getSingle(const Key& id, bool withRelations) = 0;
    // One page (numbered from 1) of the whole table in its default order.
    virtual V list(int page, int pageSize, bool withRelations) = 0;
    virtual V list(bool withRelations) = 0;
    // Stores the entity as a new row; returns a new entity made from what
    // was stored.
    virtual EntityPtr<E> add(EntityPtr<E> entity) = 0;
    // Writes the rows of all entities in one transaction.
    virtual void update(const V& entities) = 0;
    virtual EntityPtr<E> update(EntityPtr<E> entity) = 0;
    virtual EntityPtr<E> remove(EntityPtr<E> entity) = 0;
    // Deletes every row.
    virtual void clear() = 0;
};

} // namespace Kx::Qiv3::Dal
