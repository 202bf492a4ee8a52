/*
 * Describes the GroupBibs table and its link to the owning group.
 */
#include "db/groupbibs.h"

#include "db/groups.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& GroupBibs::description()
{
    // The static is initialised once, even when several threads make the first call together.
    static const TableDescription description = TableDescriptionBuilder<GroupBibs>(table_name())
        .QIV_DESCRIBE_KEY(GroupBibs, idGroupBib)
        .QIV_DESCRIBE_COLUMN(GroupBibs, BibFrom)
        .QIV_DESCRIBE_COLUMN(GroupBibs, BibTo)
        .QIV_DESCRIBE_MANY_TO_ONE(GroupBibs, idGroup)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
