/*
 * Describes Softwares as a key, a name and four integer version parts, with no link to another
 * table.
 */
#include "db/softwares.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Softwares::description()
{
    // Built on the first call, so it doesn't depend on the initialisation order of statics
    // elsewhere.
    static const TableDescription description = TableDescriptionBuilder<Softwares>(table_name())
        .QIV_DESCRIBE_KEY(Softwares, idSoftware)
        .QIV_DESCRIBE_COLUMN(Softwares, SoftwareName)
        .QIV_DESCRIBE_COLUMN(Softwares, MajorVersion)
        .QIV_DESCRIBE_COLUMN(Softwares, MinorVersion)
        .QIV_DESCRIBE_COLUMN(Softwares, RevisionVersion)
        .QIV_DESCRIBE_COLUMN(Softwares, BuildVersion)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
