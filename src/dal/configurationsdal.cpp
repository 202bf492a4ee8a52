/*
 * Lists the configurations of one program and version type, with the conversion and error handling
 * of BaseDal.
 */
#include "dal/configurationsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void ConfigurationsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

EntityList<Entities::Configuration> ConfigurationsDal::listByProgram(const QString& idProgram, int versionType)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idProgram")))
            .isEqualTo(idProgram)
            .and_(column(QStringLiteral("VersionType")))
            .isEqualTo(versionType);
        // A query built here does not pass through the base class's listQuery, so without this
        // call the rows would come in no set order.
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(false));
    });
}

QSharedPointer<Dal::ConfigurationsDal> createConfigurationsDal()
{
    return QSharedPointer<ConfigurationsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
