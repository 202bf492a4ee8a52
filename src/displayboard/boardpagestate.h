#pragma once

#include "core/entities/entityptr.h"
#include "events/displayboardcommand.h"

#include <QSharedPointer>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// What a dynamic page on one board address counts its running time from,
// and for whom.
struct BoardPageState
{
    // No board channel has armed the page yet.
    static constexpr uint NoChannel = 2;

    uint bibNumber = 0;
    boost::optional<qint64> startTicks;
    // The time of the previous runs, added when the page shows the total.
    boost::optional<qint64> baseTicks;
    QSharedPointer<Entities::Event> event;
    uint run = 0;
    uint displayMode = 0;
    uint boardType = DisplayboardCommand::BOARD_TYPE_NOT_SET;
    uint channel = NoChannel;
    // The rank-scroll top position the rolling ranking on the address last
    // drew; 0 since the scroll last started again.
    uint shownTopPosition = 0;
};

} // namespace Kx::Qiv3::UI
