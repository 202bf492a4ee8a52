#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The pages of one board type (info) and number of lines; a value left
// unset lets every page through.
class AvailableDisplayboardsListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QVariant number READ number WRITE setNumber NOTIFY numberChanged)

public:
    explicit AvailableDisplayboardsListsProxyModel(QObject* parent = nullptr);

    QVariant info() const { return m_info; }
    void setInfo(const QVariant& value);
    QVariant number() const { return m_number; }
    void setNumber(const QVariant& value);

signals:
    void infoChanged();
    void numberChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_info;
    QVariant m_number;
};

} // namespace Kx::Qiv3::UI
