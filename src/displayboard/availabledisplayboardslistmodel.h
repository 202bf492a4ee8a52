#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class BoardOutput;
class RunningRace;

// The displayboards the open race can drive ("AvailableDisplayboardModel"). So
// far it has no rows; they come with the displayboards.
class AvailableDisplayboardsListModel : public QObject
{
    Q_OBJECT

public:
    AvailableDisplayboardsListModel(RunningRace* /*race*/, BoardOutput* /*displayboard*/, QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace Kx::Qiv3::UI
