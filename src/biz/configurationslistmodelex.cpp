/*
 * Gives the screens a plain list of maps for one program and version type, read through biz() and
 * not from the model's rows.
 */
#include "biz/configurationslistmodelex.h"

namespace Kx::Qiv3::UI {

ConfigurationsListModelEx::ConfigurationsListModelEx(QObject* parent, DataSource dataSource, bool refreshNow)
    : ConfigurationsListModel(parent, std::move(dataSource), refreshNow)
{
}

QVariantList ConfigurationsListModelEx::listByProgram(const QString& idProgram, int versionType)
{
    QVariantList configurations;
    // Without a match the loop adds nothing and the caller gets an empty list.
    for (const auto& configuration : biz().listByProgram(idProgram, versionType))
        configurations.append(QVariantMap{{QStringLiteral("idConfiguration"), configuration->idConfiguration()},
                                          {QStringLiteral("ConfigurationName"), configuration->ConfigurationName()}});
    return configurations;
}

} // namespace Kx::Qiv3::UI
