#pragma once

#include "biz/bizguard.h"
#include "core/entities/entityptr.h"
#include "dal/interfaces/basedal.h"

#include <QSharedPointer>

#include <boost/core/demangle.hpp>

#include <string>
#include <typeinfo>

namespace Kx::Qiv3::Biz {

using Entities::EntityList;
using Entities::EntityPtr;

// The common part of the business classes: the eight operations of the
// entity's store, each handed to the data access object unchanged inside a
// guard that logs a failure once and passes it on. Writes of an entity go
// through the `beforeWrite` hook first.
//
// Entity is the entity class, Vector its list, Key the key type of the store
// and XDal the store's interface. No lock and no state but the store: the
// store works on the calling thread's own connection, so a business object
// may be used from any thread; list models serialise the callers of theirs.
template <typename Entity, typename Vector, typename Key, typename XDal>
class BaseBiz
{
public:
    explicit BaseBiz(QSharedPointer<XDal> dal) : m_dal(std::move(dal)) {}
    virtual ~BaseBiz() = default;

    virtual EntityPtr<Entity> getSingle(const Key& key, bool withRelations)
    {
        return guarded("getSingle", __LINE__, [&] { return store().getSingle(key, withRelations); });
    }

    virtual Vector list(int page, int pageSize, bool withRelations)
    {
        return guarded("list", __LINE__, [&] { return store().list(page, pageSize, withRelations); });
    }

    virtual Vector list(bool withRelations)
    {
        return guarded("list", __LINE__, [&] { return store().list(withRelations); });
    }

    virtual EntityPtr<Entity> add(EntityPtr<Entity> entity)
    {
        return guarded("add", __LINE__, [&] {
            beforeWrite(entity);
            return store().add(entity);
        });
    }

    virtual void update(const Vector& entities)
    {
        guarded("update", __LINE__, [&] {
            for (const EntityPtr<Entity>& entity : entities)
                beforeWrite(entity);
            store().update(entities);
        });
    }

    virtual EntityPtr<Entity> update(EntityPtr<Entity> entity)
    {
        return guarded("update", __LINE__, [&] {
            beforeWrite(entity);
            return store().update(entity);
        });
    }

    virtual EntityPtr<Entity> remove(EntityPtr<Entity> entity)
    {
        return guarded("remove", __LINE__, [&] { return store().remove(entity); });
    }

    virtual void clear()
    {
        guarded("clear", __LINE__, [&] { store().clear(); });
    }

    // Runs before every write of an entity; derived classes may prepare the
    // entity here.
    virtual void beforeWrite(EntityPtr<Entity> entity) { Q_UNUSED(entity) }

protected:
    // The store with its own queries, for the operations of derived classes.
    XDal& dal() const { return *m_dal; }
    // Only the settings switch their store after construction.
    void setDal(QSharedPointer<XDal> dal) { m_dal.swap(dal); }

private:
    using Store = Dal::BaseDal<Entity, Vector, Key>;

    Store& store() const { return *m_dal; }

    // "Kx::Qiv3::Biz::BaseBiz<Kx::Qiv3::Entities::Race, ..., Kx::Qiv3::Dal::RacesDal>::getSingle"
    template <typename Operation>
    static auto guarded(const char* operationName, unsigned int line, Operation&& operation)
        -> decltype(operation())
    {
        const auto where = [operationName] {
            return boost::core::demangle(typeid(BaseBiz).name()) + "::" + operationName;
        };
        return logAndRethrow(where, __FILE__, line, std::forward<Operation>(operation));
    }

    QSharedPointer<XDal> m_dal;
};

} // namespace Kx::Qiv3::Biz
