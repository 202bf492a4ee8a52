#pragma once

#include "core/entities/entityptr.h"

class QSqlDatabase;

namespace Kx::Qiv3::Biz {

// The business object of races. Until the races' data access object exists
// it reads and writes the Races rows through the mapping layer itself.
// Failures are logged and rethrown as KxDataException<Race>.
class RacesBiz
{
public:
    // Every race with its configuration and program: of the current race
    // database, or of the file open on the given connection.
    Entities::EntityList<Entities::Race> getAll(QSqlDatabase* database = nullptr);
    // The race with the key, null when there is none.
    Entities::EntityPtr<Entities::Race> get(const QVariant& idRace);
    // Stores a new race; returns it.
    Entities::EntityPtr<Entities::Race> add(const Entities::EntityPtr<Entities::Race>& race);
};

} // namespace Kx::Qiv3::Biz
