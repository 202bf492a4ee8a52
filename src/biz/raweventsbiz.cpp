/*
 * Forwards the removal of confirmed raw events to the store inside the guard.
 */
#include "biz/raweventsbiz.h"

#include "dal/raweventsdal.h"

namespace Kx::Qiv3::Biz {

RawEventsBiz::RawEventsBiz() : BaseBiz(Dal_QxORM::createRawEventsDal()) {}

void RawEventsBiz::removeConfirmed()
{
    KX_BIZ_GUARDED([&] { dal().removeConfirmed(); });
}

} // namespace Kx::Qiv3::Biz
