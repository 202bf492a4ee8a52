#pragma once

#include "displayboard/devicedisplayboard.h"

#include <QMutex>
#include <QObject>
#include <QVector>

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that runs the display functions of the
// boards. So far it keeps the board resets it was asked for; the display
// functions and their refreshers come with the displayboard subsystem.
class FunctionDisplayboard : public DeviceDisplayboard
{
    Q_OBJECT

public:
    explicit FunctionDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Stops the cyclic refresh of the refresh channel and forgets its
    // refreshers. So far the requests are kept, oldest first.
    void resetBoard(int channel) override;
    QVector<int> boardResets() const;

private:
    mutable QMutex m_resetMutex;
    QVector<int> m_boardResets;
};

} // namespace Kx::Qiv3::UI
