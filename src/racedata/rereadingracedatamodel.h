#pragma once

#include "racedata/racedatamodel.h"

#include <exception>
#include <limits>

namespace Kx::Qiv3::UI {

// A list of race data whose rows carry more than the store hands back from
// a write (a group its bib ranges, a range its group): every row that `add`
// or `update` stores is read back with its relations, and the copy read is
// the one listed and returned. A failure is logged and gives null instead
// of passing on, so that the callers that store many rows one by one (the
// imports, the group edits) go on with the next.
template <typename BizModel>
class RereadingRaceDataModel : public RaceDataModel<BizModel>
{
public:
    using Base = RaceDataModel<BizModel>;
    using typename Base::EntityPtr;
    using Base::Base;

    EntityPtr add(EntityPtr entity) override
    {
        try {
            QMutexLocker locker(this->mutex());
            const EntityPtr stored = this->biz().add(entity);
            if (!stored)
                return {};
            const EntityPtr read = this->biz().getSingle(stored->Key(), true);
            this->placeRow(std::numeric_limits<int>::max(), read);
            return read;
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "add", failure, __FILE__, __LINE__);
            return {};
        }
    }

    // An entity whose key is in no row is not stored: null.
    EntityPtr update(EntityPtr entity) override
    {
        try {
            QMutexLocker locker(this->mutex());
            this->syncViews();
            const EntityPtr listed = entity ? this->entityWithKey(entity->Key()) : EntityPtr();
            if (!listed)
                return {};
            this->biz().update(entity);
            const EntityPtr read = this->biz().getSingle(entity->Key(), true);
            this->entityChanged(listed, read);
            return read;
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "update", failure, __FILE__, __LINE__);
            return {};
        }
    }
};

} // namespace Kx::Qiv3::UI
