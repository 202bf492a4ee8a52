#pragma once

#include "biz/baselistmodel.h"
#include "biz/racedatafields.h"
#include "biz/rolevalues.h"

#include <QUuid>
#include <QVariantMap>

#include <exception>

namespace Kx::Qiv3::Biz {

// The lists of race data (athletes, starting lists, groups, group bibs,
// points, next-to lists, run definitions) as the views see them: role 256
// "Index" is the row counted from 1, and from 257 on one role per field of
// the entity (RaceDataFields: key, columns and relations in declaration
// order), named after its property. Edits through a role are stored at
// once. One definition serves every entity: the fields come from the
// entity's mapping to its table.
template <typename Entity, typename XDal, typename XBiz>
class RaceDataListModel : public BaseListModel<Entity, EntityList<Entity>, QVariant, XDal, XBiz>
{
public:
    using EntityType = Entity;
    using Template = BaseListModel<Entity, EntityList<Entity>, QVariant, XDal, XBiz>;
    using typename Template::DataSource;
    using Field = RaceDataFields::Field;

    static constexpr int IndexRole = Qt::UserRole;
    static constexpr int FirstFieldRole = Qt::UserRole + 1;

    RaceDataListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : Template(parent, std::move(dataSource), refreshNow)
    {
    }

    static const RaceDataFields& fields() { return RaceDataFields::of(Entity::staticMetaObject); }

    // The role of the field of that name; -1 when the entity has none.
    static int roleOf(const QByteArray& name)
    {
        const Field* field = fields().find(name);
        return field ? FirstFieldRole + int(field - fields().fields().constData()) : -1;
    }

    // The field a role shows; null for "Index" and any role that is no field.
    static const Field* fieldOfRole(int role)
    {
        const int index = role - FirstFieldRole;
        return index >= 0 && index < fields().fields().size() ? &fields().fields().at(index) : nullptr;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        QMutexLocker locker(this->mutex());
        const EntityPtr<Entity> entity = index.isValid() ? this->at(index.row()) : nullptr;
        return entity ? roleValue(*entity, index.row(), role) : QVariant();
    }

    // Writes the role's field of the row's entity and stores it: a null
    // value empties an optional field. False for a row outside the model,
    // "Index", a role that is no field and a refusal of the store (nothing
    // changes then).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        const Field* field = fieldOfRole(role);
        if (!field)
            return false;
        QMutexLocker locker(this->mutex());
        const EntityPtr<Entity> listed = index.isValid() ? this->entityOfShownRow(index.row()) : nullptr;
        if (!listed)
            return false;
        const EntityPtr<Entity> changed = Entities::copyOf(*listed);
        RaceDataFields::setValue(*field, *changed, value, RaceDataFields::NullValue::Clears);
        return storeChange(listed, changed);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
        roles.insert(IndexRole, "Index");
        for (int i = 0; i < fields().fields().size(); ++i)
            roles.insert(FirstFieldRole + i, fields().fields().at(i).name);
        return roles;
    }

    // Adds an entity made from the map's fields: a field the map names is
    // set, also from a null value (a text then is empty, a number 0); a
    // relation gets an entity that holds only the given key. An entity the
    // map gives no key gets a new one, so that it can be found again. False
    // when the store refused it.
    virtual bool addQmlObject(const QVariantMap& entityMap)
    {
        try {
            const auto entity = EntityPtr<Entity>::create();
            setFromMap(*entity, entityMap, true);
            if (entity->Key().isEmpty())
                RaceDataFields::setValue(fields().key(), *entity, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                         RaceDataFields::NullValue::Clears);
            return this->add(entity) != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }

    // Stores the entity with the map's key, as stored, with the other
    // fields of the map. False when no such entity is stored or listed.
    virtual bool updateQmlObject(const QVariantMap& entityMap)
    {
        try {
            const QVariant key = RoleValues::unwrapped(entityMap.value(QString::fromLatin1(fields().key().name)));
            const EntityPtr<Entity> stored = this->biz().getSingle(key, false);
            if (!stored)
                return false;
            setFromMap(*stored, entityMap, false);
            return this->update(stored) != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }

protected:
    // The value of a role for the entity of a row; the lock is held.
    QVariant roleValue(const Entity& entity, int row, int role) const
    {
        if (role == IndexRole)
            return row + 1;
        const Field* field = fieldOfRole(role);
        return field ? RaceDataFields::valueOf(*field, entity) : QVariant();
    }

    // Stores the changed copy of a listed entity and puts it in the
    // entity's row; false when the store refused it. The lock is held.
    bool storeChange(const EntityPtr<Entity>& listed, const EntityPtr<Entity>& changed)
    {
        try {
            this->biz().update(changed);
        } catch (const std::exception&) {
            return false;
        }
        this->entityChanged(listed, changed);
        return true;
    }

    // Sets the fields the map names, in declaration order.
    static void setFromMap(Entity& entity, const QVariantMap& entityMap, bool withKey)
    {
        for (const Field& field : fields().fields()) {
            if (field.kind == Field::Kind::Key && !withKey)
                continue;
            const auto value = entityMap.constFind(QString::fromLatin1(field.name));
            if (value != entityMap.constEnd())
                RaceDataFields::setValue(field, entity, *value, RaceDataFields::NullValue::GivesDefault);
        }
    }
};

} // namespace Kx::Qiv3::Biz

// The invokable members of a list of race data, declared in its class (the
// template cannot): each hands on to the template, so that an override of a
// derived class applies to calls from the views as well.
#define KX_RACE_DATA_LIST_INVOKABLES(Entity)                                                   \
public:                                                                                        \
    Q_INVOKABLE bool addQmlObject(const QVariantMap& entityMap) override                       \
    {                                                                                          \
        return RaceDataListModel::addQmlObject(entityMap);                                     \
    }                                                                                          \
    Q_INVOKABLE bool updateQmlObject(const QVariantMap& entityMap) override                    \
    {                                                                                          \
        return RaceDataListModel::updateQmlObject(entityMap);                                  \
    }                                                                                          \
    Q_INVOKABLE EntityPtr<Entity> add(EntityPtr<Entity> entity) override                       \
    {                                                                                          \
        return RaceDataListModel::add(entity);                                                 \
    }                                                                                          \
    Q_INVOKABLE EntityPtr<Entity> update(EntityPtr<Entity> entity) override                    \
    {                                                                                          \
        return RaceDataListModel::update(entity);                                              \
    }                                                                                          \
    Q_INVOKABLE EntityPtr<Entity> remove(EntityPtr<Entity> entity) override                    \
    {                                                                                          \
        return RaceDataListModel::remove(entity);                                              \
    }                                                                                          \
    Q_INVOKABLE bool remove(const QVariant& key) override { return RaceDataListModel::remove(key); } \
                                                                                               \
private:
