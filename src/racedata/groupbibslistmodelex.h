#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The group bibs of the open race ("GroupBibsModel"). So far it has no rows;
// they come with the race data models.
class GroupBibsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit GroupBibsListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
