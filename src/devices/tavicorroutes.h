#pragma once

#include <QByteArray>
#include <QString>

#include <boost/optional.hpp>

#include <functional>

namespace Kx::Qiv3::UI {

// The ways a message to the start clock can take, as the program fills them
// in. A part left empty is a way that does not exist here.
struct TavicorRoutes
{
    // The open race's running displayboard, as far as the start clock cares.
    enum class Board {
        // No race is open, or the open race has no running displayboard.
        None,
        WithoutStartClock,
        WithStartClock
    };

    // The hardware's Bluetooth route to the clock: none when there is no
    // hardware object, else whether the route is switched on.
    std::function<boost::optional<bool>()> bluetoothRoute;
    // Hands bytes to the Bluetooth route with a device type code and an
    // address (empty: every device of the type).
    std::function<void(const QByteArray& bytes, const QString& deviceType, const QString& address)> sendBluetooth;
    std::function<Board()> board;
    // Sends a frame on the board channel, closed with ETX and the check
    // byte; nothing once the race's boards hold no start clock.
    std::function<void(const QByteArray& frame)> sendToBoard;
};

} // namespace Kx::Qiv3::UI
