/*
 * Builds the map that answers a typed cell and finds the event behind a row index, handing a null
 * on at each missing step.
 */
#include "prgs/programframe/celledits.h"

#include "core/entities/event.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI::CellEdits {

QVariantMap answer(bool changed, const QString& message)
{
    return QVariantMap{{QStringLiteral("changed"), changed}, {QStringLiteral("message"), message}};
}

std::pair<EventsListModelEx*, Entities::EntityPtr<Entities::Event>> eventOfRow(const RunningRace* race, int rowIndex)
{
    EventsListModelEx* model = race ? race->eventsModel() : nullptr;
    // The model can be set while the event is null, so callers test both.
    return {model, model ? model->getEventByRowIndex(rowIndex) : nullptr};
}

} // namespace Kx::Qiv3::UI::CellEdits
