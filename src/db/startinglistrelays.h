#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Athletes;
class StartingLists;

// Table StartingListRelays: the legs of relay entries, each naming a starting-list entry and one athlete.
class StartingListRelays
{
    QIV_PERSISTENT_CLASS(StartingListRelays, QVariant, idStartingListRelay)
    QIV_PERSISTENT_COLUMN(QVariant, idStartingListRelay)
    QIV_PERSISTENT_MANY_TO_ONE(StartingLists, idStartingList)
    QIV_PERSISTENT_MANY_TO_ONE(Athletes, idAthlete)
};

} // namespace Kx::Qiv3::Dal_QxORM
