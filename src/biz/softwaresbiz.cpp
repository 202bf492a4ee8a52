#include "biz/softwaresbiz.h"

#include "core/entities/software.h"
#include "core/kxexception.h"
#include "db/dao.h"
#include "db/softwares.h"
#include "db/sqlerror.h"

namespace Kx::Qiv3::Biz {

Entities::EntityPtr<Entities::Software> SoftwaresBiz::add(const Entities::EntityPtr<Entities::Software>& software)
{
    try {
        Dal_QxORM::Softwares row(software->idSoftware());
        row.setSoftwareName(software->SoftwareName());
        row.setMajorVersion(software->MajorVersion());
        row.setMinorVersion(software->MinorVersion());
        row.setRevisionVersion(software->RevisionVersion());
        row.setBuildVersion(software->BuildVersion());
        Dal_QxORM::Dao::insert(row);
        return software;
    } catch (const Dal_QxORM::SqlError& error) {
        KX_LOG_EXCEPTION(error);
        throw Exceptions::KxDataException<Entities::Software>(error.text(), std::current_exception(), software);
    }
}

} // namespace Kx::Qiv3::Biz
