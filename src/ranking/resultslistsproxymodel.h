#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The results proxy of the results pages. So far it shows every result; its
// filter values (run, channels, bib, lane, flag masks) come with the results
// model.
class ResultsListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultsListsProxyModel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
