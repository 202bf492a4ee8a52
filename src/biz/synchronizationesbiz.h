/*
 * Binds the generic biz base to the synchronisation entity and its store, with qint64 where the
 * starting lists pass QVariant.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/synchronizatione.h"
#include "dal/interfaces/synchronizationesdal.h"

namespace Kx::Qiv3::Biz {

// The time synchronisations.
class SynchronizationesBiz : public BaseBiz<Entities::Synchronizatione, EntityList<Entities::Synchronizatione>, qint64,
                                            Dal::SynchronizationesDal>
{
public:
    SynchronizationesBiz();
};

} // namespace Kx::Qiv3::Biz
