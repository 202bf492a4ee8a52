#pragma once

#include "dal/interfaces/settingsdal.h"

#include <QSharedPointer>
#include <QString>
#include <QVariant>

class QJsonObject;

namespace Kx::Qiv3::Dal_QxORM {

using Entities::EntityList;
using Entities::EntityPtr;

// Settings kept in a JSON object that the caller owns and keeps alive while
// the store is used: parameter names as keys, values as JSON strings. Every
// change goes straight into that object; the race a setting belongs to plays
// no part. Not locked: the caller must not touch the object meanwhile.
class JsonSettingsDal : public Dal::SettingsDal
{
public:
    explicit JsonSettingsDal(QJsonObject* object);

    // Not offered: settings here have no key.
    EntityPtr<Entities::Setting> getSingle(const QVariant& id, bool withRelations) override;
    // Every key of the object as a setting, in key order; a value that is
    // not a string gives an empty value. Arguments ignored.
    EntityList<Entities::Setting> list(int page, int pageSize, bool withRelations) override;
    EntityList<Entities::Setting> list(bool withRelations) override;
    // Sets the key to the value as a string, replacing any; returns the
    // setting given.
    EntityPtr<Entities::Setting> add(EntityPtr<Entities::Setting> setting) override;
    void update(const EntityList<Entities::Setting>& settings) override;
    EntityPtr<Entities::Setting> update(EntityPtr<Entities::Setting> setting) override;
    // Removes the key; always null.
    EntityPtr<Entities::Setting> remove(EntityPtr<Entities::Setting> setting) override;
    // Leaves the caller with an empty object.
    void clear() override;
    EntityList<Entities::Setting> listFilter(const QVariant& idRace) override;
    // Not offered: one object holds one set of settings.
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    // The key's value with its JSON type (a string, a number, a boolean); an
    // invalid QVariant when the key is absent.
    QVariant get(const QVariant& idRace, const QString& parameterName) override;

private:
    QJsonObject* m_object;
};

// A new store on the caller's object, shared by whoever keeps the pointer.
QSharedPointer<Dal::SettingsDal> createJsonSettingsDal(QJsonObject* object);

} // namespace Kx::Qiv3::Dal_QxORM
