#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// One next-to-start list at a time on the program screens. So far it shows
// every row; the filter by run, logical channel and bib comes with the
// next-to model.
class NextToListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit NextToListsProxyModel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
