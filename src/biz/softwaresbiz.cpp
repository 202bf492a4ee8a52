/*
 * Hands the base the store that createSoftwaresDal builds; it adds no operations.
 */
#include "biz/softwaresbiz.h"

#include "dal/softwaresdal.h"

namespace Kx::Qiv3::Biz {

SoftwaresBiz::SoftwaresBiz() : BaseBiz(Dal_QxORM::createSoftwaresDal()) {}

} // namespace Kx::Qiv3::Biz
