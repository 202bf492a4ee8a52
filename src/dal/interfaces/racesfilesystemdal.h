#pragma once

#include "core/entities/race.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The race database files of the database directory, seen as a list of
// races.
class RacesFileSystemDal : public virtual BaseDal<Entities::Race, EntityList<Entities::Race>, QVariant>
{
public:
    // The race of the file at that path with its configuration and program,
    // the path in its dynamic property "Path"; null when the file holds no
    // race or cannot be read.
    virtual EntityPtr<Entities::Race> openRace(const QString& path) = 0;
};

} // namespace Kx::Qiv3::Dal
