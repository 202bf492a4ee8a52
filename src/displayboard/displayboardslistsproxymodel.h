#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The displayboards of the board list page. So far it shows every board; the
// filter by race comes with the displayboards model.
class DisplayboardsListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DisplayboardsListsProxyModel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
