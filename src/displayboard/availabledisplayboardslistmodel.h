#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningDisplayboard;
class RunningRace;

// The displayboards the open race can drive ("AvailableDisplayboardModel"). So
// far it has no rows; they come with the displayboards.
class AvailableDisplayboardsListModel : public QObject
{
    Q_OBJECT

public:
    AvailableDisplayboardsListModel(RunningRace* /*race*/, RunningDisplayboard* /*displayboard*/, QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace Kx::Qiv3::UI
