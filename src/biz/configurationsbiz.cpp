/*
 * Binds the common store operations to the configurations store and adds one guarded query by
 * program and version type.
 */
#include "biz/configurationsbiz.h"

#include "dal/configurationsdal.h"

namespace Kx::Qiv3::Biz {

ConfigurationsBiz::ConfigurationsBiz() : BaseBiz(Dal_QxORM::createConfigurationsDal()) {}

EntityList<Entities::Configuration> ConfigurationsBiz::listByProgram(const QString& idProgram, int versionType)
{
    return KX_BIZ_GUARDED([&] { return dal().listByProgram(idProgram, versionType); });
}

} // namespace Kx::Qiv3::Biz
