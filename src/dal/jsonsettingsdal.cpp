/*
 * Presents a JSON object as a settings store, working on that object directly without a copy or
 * cache. Every listing ends in one walk over its entries, and every update ends in add, so
 * changing either step changes all the calls built on it. Race arguments are ignored throughout.
 */
#include "dal/jsonsettingsdal.h"

#include "dal/notoffered.h"

#include <QJsonObject>
#include <QJsonValue>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Setting;

JsonSettingsDal::JsonSettingsDal(QJsonObject* object) : m_object(object) {}

EntityPtr<Setting> JsonSettingsDal::getSingle(const QVariant& id, bool withRelations)
{
    KX_REPORT_NOT_OFFERED();
    return {};
}

EntityList<Setting> JsonSettingsDal::list(int page, int pageSize, bool withRelations)
{
    return list(withRelations);
}

EntityList<Setting> JsonSettingsDal::list(bool withRelations)
{
    // The settings are detached copies: editing one changes nothing in the object until it is
    // passed to add or update.
    EntityList<Setting> settings;
    settings.reserve(m_object->size());
    for (auto entry = m_object->constBegin(); entry != m_object->constEnd(); ++entry) {
        const auto setting = QSharedPointer<Setting>::create();
        setting->setParameterName(entry.key());
        setting->setDataValue(entry.value().toString());
        settings.append(setting);
    }
    return settings;
}

EntityPtr<Setting> JsonSettingsDal::add(EntityPtr<Setting> setting)
{
    if (setting)
        m_object->insert(setting->ParameterName(), setting->DataValue());
    return setting;
}

void JsonSettingsDal::update(const EntityList<Setting>& settings)
{
    // Null elements are skipped by add, and when a name occurs twice the later value stays.
    for (const EntityPtr<Setting>& setting : settings)
        update(setting);
}

EntityPtr<Setting> JsonSettingsDal::update(EntityPtr<Setting> setting)
{
    return add(setting);
}

EntityPtr<Setting> JsonSettingsDal::remove(EntityPtr<Setting> setting)
{
    if (setting)
        m_object->remove(setting->ParameterName());
    return {};
}

void JsonSettingsDal::clear()
{
    *m_object = QJsonObject();
}

EntityList<Setting> JsonSettingsDal::listFilter(const QVariant& idRace)
{
    return list(false);
}

void JsonSettingsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    KX_REPORT_NOT_OFFERED();
}

QVariant JsonSettingsDal::get(const QVariant& idRace, const QString& parameterName)
{
    // constFind leaves the object unchanged on a missing key, and the end check keeps that case
    // apart from a stored empty value.
    const auto entry = m_object->constFind(parameterName);
    return entry == m_object->constEnd() ? QVariant() : entry.value().toVariant();
}

QSharedPointer<Dal::SettingsDal> createJsonSettingsDal(QJsonObject* object)
{
    return QSharedPointer<JsonSettingsDal>::create(object);
}

} // namespace Kx::Qiv3::Dal_QxORM
