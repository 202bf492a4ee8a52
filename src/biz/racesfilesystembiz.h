#pragma once

#include "biz/basebiz.h"
#include "core/entities/race.h"
#include "dal/interfaces/racesfilesystemdal.h"

namespace Kx::Qiv3::Biz {

// The races of the race database files of the database directory.
class RacesFileSystemBiz : public BaseBiz<Entities::Race, EntityList<Entities::Race>, QVariant, Dal::RacesFileSystemDal>
{
public:
    RacesFileSystemBiz();

    EntityPtr<Entities::Race> openRace(const QString& path);
};

} // namespace Kx::Qiv3::Biz
