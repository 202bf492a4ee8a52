/*
 * Orders software rows by name, then major, then minor version, and creates the data access object
 * behind its interface.
 */
#include "dal/softwaresdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void SoftwaresDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("SoftwareName")),
                    column(QStringLiteral("MajorVersion")),
                    column(QStringLiteral("MinorVersion"))});
}

QSharedPointer<Dal::SoftwaresDal> createSoftwaresDal()
{
    return QSharedPointer<SoftwaresDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
