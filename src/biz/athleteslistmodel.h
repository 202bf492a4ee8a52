#pragma once

#include "biz/athletesbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/athlete.h"

namespace Kx::Qiv3::Biz {

using Entities::Athlete;
using AthletesListModelBase = RaceDataListModel<Athlete, Dal::AthletesDal, AthletesBiz>;

// The athletes as a list: role 257 "idAthlete", 258 "BibNumber", 259
// "Surname" ... 269 "Notes", 270 "idRace".
class AthletesListModel : public AthletesListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Athlete)

public:
    AthletesListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : AthletesListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
