#pragma once

#include "biz/pointslistmodel.h"
#include "core/qiv3enum.h"
#include "events/pointslookup.h"

namespace Kx::Qiv3::UI {

class RaceState;

// The judges' points of the open race ("PointModel"): values given per
// athlete, run, logical channel and judge, which the times of a race with a
// penalty in time or points take into account.
class PointsListModelEx : public Biz::PointsListModel, public PointsLookup
{
    Q_OBJECT

public:
    // The logical channel or judge that stands for any.
    static constexpr uint AnyChannelOrJudge = Qiv3Enum::QNO_LOGICAL_CHANNEL;

    explicit PointsListModelEx(RaceState* race, QObject* parent = nullptr);

    // The sum of the points given to the bib in the run on the logical
    // channel by the judge; AnyChannelOrJudge for either takes every
    // channel or judge. A point without value counts 0. Any thread.
    double getPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const override;

private:
    static bool isGivenTo(const Entities::Point& point, uint bibNumber, uint run, uint logicalChannel, uint judge);

    RaceState* const m_race;
};

} // namespace Kx::Qiv3::UI
