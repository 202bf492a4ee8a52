/*
 * Reads and adds settings through a replaceable store: the database at first, then whichever one a
 * use...Store call last installed.
 */
#include "biz/settingsbiz.h"

#include "dal/jsonsettingsdal.h"
#include "dal/settingsdal.h"
#include "dal/xmlsettingsdal.h"

namespace Kx::Qiv3::Biz {

SettingsBiz::SettingsBiz() : BaseBiz(Dal_QxORM::createSettingsDal()) {}

QVariant SettingsBiz::get(const QVariant& idRace, const QString& parameter)
{
    return KX_BIZ_GUARDED([&] { return dal().get(idRace, parameter); });
}

EntityPtr<Entities::Setting> SettingsBiz::add(EntityPtr<Entities::Setting> setting)
{
    return KX_BIZ_GUARDED([&] {
        beforeWrite(setting);
        return dal().add(setting);
    });
}

void SettingsBiz::useDatabaseSettingsStore()
{
    setDal(Dal_QxORM::createSettingsDal());
}

void SettingsBiz::useXmlSettingsStore(const QString& fileName)
{
    setDal(Dal_QxORM::createXmlSettingsDal(fileName));
}

void SettingsBiz::useJsonSettingsStore(QJsonObject& object)
{
    // The caller's object is passed by address, not copied here, so it must stay alive for as long
    // as the store uses it.
    setDal(Dal_QxORM::createJsonSettingsDal(&object));
}

} // namespace Kx::Qiv3::Biz
