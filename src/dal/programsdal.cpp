/*
 * Gives the inherited queries RowIndex, ascending, as their sort column.
 */
#include "dal/programsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void ProgramsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

} // namespace Kx::Qiv3::Dal_QxORM
