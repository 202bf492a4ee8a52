#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The run definitions of the open race ("RunDefinitionsListModel"). So far it
// has no rows; they come with the race data models.
class RunDefinitionsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit RunDefinitionsListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
