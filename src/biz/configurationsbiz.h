/*
 * Keys configurations by QString, so getSingle takes the id as text, and adds one query, narrowed
 * by program and version type.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/configuration.h"
#include "dal/interfaces/configurationsdal.h"

namespace Kx::Qiv3::Biz {

// The variants of the timing programs.
class ConfigurationsBiz
    : public BaseBiz<Entities::Configuration, EntityList<Entities::Configuration>, QString, Dal::ConfigurationsDal>
{
public:
    ConfigurationsBiz();

    EntityList<Entities::Configuration> listByProgram(const QString& idProgram, int versionType);
};

} // namespace Kx::Qiv3::Biz
