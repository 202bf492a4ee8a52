/*
 * Stores and looks up settings per race in the Settings table. Writing goes through one upsert:
 * update hands its entity to add, which refuses a setting without a race and otherwise binds the
 * race's key together with the name and value. A single value is read by race and parameter name
 * straight from the table, while listing and copying between races are left to the base class.
 */
#include "dal/settingsdal.h"

#include "core/entities/race.h"
#include "db/sqlvalue.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

QString withoutRaceText(const Entities::Setting& setting)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::SettingsDal", "Setting %1 (%2) has no race")
        .arg(setting.Key(), setting.ParameterName());
}

} // namespace

EntityPtr<Entities::Setting> SettingsDal::add(EntityPtr<Entities::Setting> setting)
{
    if (!setting)
        return setting;
    // The statement binds the race's key: without a race there is nothing
    // to store the value under.
    if (!setting->idRace())
        throw Exceptions::KxDataException<Entities::Setting>(withoutRaceText(*setting), nullptr, setting);
    // INSERT OR REPLACE deletes a row that collides on a unique key before it inserts, so a column
    // left out of this list would lose its old value.
    guarded([&] {
        Dao::callQuery(QStringLiteral("INSERT OR REPLACE INTO Settings(idSetting, idRace, ParameterName, DataValue) "
                                      "VALUES (:idSetting, :idRace, :ParameterName, :DataValue)"),
                       {{QStringLiteral(":idSetting"), setting->idSetting()},
                        {QStringLiteral(":idRace"), setting->idRace()->idRace()},
                        {QStringLiteral(":ParameterName"), SqlValue::toSql(setting->ParameterName())},
                        {QStringLiteral(":DataValue"), SqlValue::toSql(setting->DataValue())}});
    });
    return setting;
}

EntityPtr<Entities::Setting> SettingsDal::update(EntityPtr<Entities::Setting> setting)
{
    return add(setting);
}

void SettingsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("ParameterName"))});
}

EntityList<Entities::Setting> SettingsDal::listFilter(const QVariant& idRace)
{
    return listOfRace(idRace);
}

void SettingsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

QVariant SettingsDal::get(const QVariant& idRace, const QString& parameterName)
{
    // Reads the one column without building an entity; the value stands in the first row and first
    // column of the result.
    return guarded([&] {
        const QueryResult result = Dao::callQuery(
            QStringLiteral("SELECT DataValue FROM Settings WHERE idRace=:idRace AND ParameterName=:ParameterName"),
            {{QStringLiteral(":idRace"), idRace}, {QStringLiteral(":ParameterName"), parameterName}});
        return result.value(0, 0);
    });
}

QSharedPointer<Dal::SettingsDal> createSettingsDal()
{
    return QSharedPointer<SettingsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
