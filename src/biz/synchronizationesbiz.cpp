/*
 * Hands the base the store made by createSynchronizationesDal and adds nothing else.
 */
#include "biz/synchronizationesbiz.h"

#include "dal/synchronizationesdal.h"

namespace Kx::Qiv3::Biz {

SynchronizationesBiz::SynchronizationesBiz() : BaseBiz(Dal_QxORM::createSynchronizationesDal()) {}

} // namespace Kx::Qiv3::Biz
