#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Races;

// Table Settings: the race's own parameters, one name and text value per row.
class Settings
{
    QIV_PERSISTENT_CLASS(Settings, QVariant, idSetting)
    QIV_PERSISTENT_COLUMN(QVariant, idSetting)
    QIV_PERSISTENT_COLUMN(QString, ParameterName)
    QIV_PERSISTENT_COLUMN(QString, DataValue)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
