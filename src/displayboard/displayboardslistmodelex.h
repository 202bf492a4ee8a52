#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningDisplayboard;
class RunningRace;

// The displayboards of the open race ("DisplayboardModel"). So far it has no
// rows; they come with the displayboards.
class DisplayboardsListModelEx : public QObject
{
    Q_OBJECT

public:
    DisplayboardsListModelEx(RunningRace* /*race*/, RunningDisplayboard* /*displayboard*/, QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace Kx::Qiv3::UI
