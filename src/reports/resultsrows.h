#pragma once

#include "core/eventflags.h"

#include <QByteArray>

namespace Kx::Qiv3::UI {

class ResultsListModel;
class ResultsListsProxyModel;

// The results a results report lists: those that end a run (a finish, did
// not start, did not arrive).
constexpr qint64 ResultEventFlags = EventFlags::STOP_BIT_FLAG | EventFlags::NP_FLAG | EventFlags::NA_FLAG;

// Shows the results of the race's results model through the report's own
// proxy, sorted ascending by sortRole.
void showResults(ResultsListsProxyModel& proxy, ResultsListModel& results, const QByteArray& sortRole);

} // namespace Kx::Qiv3::UI
