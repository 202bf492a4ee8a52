#include "biz/raweventsbiz.h"

#include "dal/raweventsdal.h"

namespace Kx::Qiv3::Biz {

RawEventsBiz::RawEventsBiz() : BaseBiz(Dal_QxORM::createRawEventsDal()) {}

} // namespace Kx::Qiv3::Biz
