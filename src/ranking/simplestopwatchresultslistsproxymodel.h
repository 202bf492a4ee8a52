#pragma once

#include "ranking/resultslistsproxymodel.h"

namespace Kx::Qiv3::UI {

// The stopwatch results in the order they were timed: by event time, then
// by event index.
class SimpleStopwatchResultsListsProxyModel : public ResultsListsProxyModel
{
    Q_OBJECT

public:
    // Roles of the results model.
    enum Role { EventTimeRole = Qt::UserRole + 25, EventIndexRole = Qt::UserRole + 26 };

    explicit SimpleStopwatchResultsListsProxyModel(QObject* parent = nullptr);

    // A row's speed as the receipt prints it; a row without a speed shows
    // nothing.
    Q_INVOKABLE QString speedText(const QVariant& speed) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Kx::Qiv3::UI
