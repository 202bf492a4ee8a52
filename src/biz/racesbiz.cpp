/*
 * Connects the races' business object to the store createRacesDal() makes.
 */
#include "biz/racesbiz.h"

#include "dal/racesdal.h"

namespace Kx::Qiv3::Biz {

RacesBiz::RacesBiz() : BaseBiz(Dal_QxORM::createRacesDal()) {}

} // namespace Kx::Qiv3::Biz
