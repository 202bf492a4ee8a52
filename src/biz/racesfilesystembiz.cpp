/*
 * Connects the business object for race files to its store and opens a race by path inside
 * KX_BIZ_GUARDED.
 */
#include "biz/racesfilesystembiz.h"

#include "dal/racesfilesystemdal.h"

namespace Kx::Qiv3::Biz {

RacesFileSystemBiz::RacesFileSystemBiz() : BaseBiz(Dal_QxORM::createRacesFileSystemDal()) {}

EntityPtr<Entities::Race> RacesFileSystemBiz::openRace(const QString& path)
{
    return KX_BIZ_GUARDED([&] { return dal().openRace(path); });
}

} // namespace Kx::Qiv3::Biz
