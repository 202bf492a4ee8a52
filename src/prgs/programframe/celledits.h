#pragma once

#include "core/entities/entityptr.h"

#include <QString>
#include <QVariantMap>

#include <utility>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RunningRace;

// What the programs' events pages share when the operator types a cell.
namespace CellEdits {

// The answer to a typed cell: "changed", and "message" the reason of a
// refusal (empty when there is none to say).
QVariantMap answer(bool changed, const QString& message);

// The open race's events model and its event of the row index; a null
// event without either.
std::pair<EventsListModelEx*, Entities::EntityPtr<Entities::Event>> eventOfRow(const RunningRace* race,
                                                                               int rowIndex);

} // namespace CellEdits

} // namespace Kx::Qiv3::UI
