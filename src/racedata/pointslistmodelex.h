#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The judges' points of the open race ("PointModel"). So far it has no rows;
// they come with the race data models.
class PointsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit PointsListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}

    // The judges' points of the bib on the channel from the judge; no
    // points are kept yet.
    double getPoints(uint /*bibNumber*/, uint /*run*/, uint /*logicalChannel*/, uint /*judge*/) const { return 0.0; }
};

} // namespace Kx::Qiv3::UI
