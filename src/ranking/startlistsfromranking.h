#pragma once

#include "core/entities/entityptr.h"
#include "core/entities/ranking.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;

// The starting list of a next run built from the ranking of a reference
// run, as the model shows it: reversed first places (bibo) and pursuit
// starts (gundersenList). See RankingsListModelEx for what each writes.
class StartListsFromRanking
{
public:
    explicit StartListsFromRanking(RankingsListModelEx& model);

    bool bibo(int toBeInverted, const QVariant& toBeInserted, int run, bool extract);
    bool gundersenList(const QVariant& toBeInserted, int run, const QString& startBib, const QString& maxTime,
                       const QString& startTime, const QString& startDate);

private:
    // The rows as shown, read under the list lock.
    Entities::EntityList<Entities::Ranking> shownRows() const;

    RankingsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
