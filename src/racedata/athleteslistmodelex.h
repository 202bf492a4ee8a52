#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The athletes of the open race ("AthletesModel"). So far it has no rows; they
// come with the race data models.
class AthletesListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit AthletesListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
