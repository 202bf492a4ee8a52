#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The board types a board can be chosen from. So far it shows every type;
// the filter by type and number of lines comes with the available-boards
// model.
class AvailableDisplayboardsListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AvailableDisplayboardsListsProxyModel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
