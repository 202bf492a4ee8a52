/*
 * Declares a filter over the bib ranges list with one criterion, the idGroup property. Writing the
 * property goes through setIdGroup, and filterAcceptsRowCustom then decides row by row from the
 * value kept in m_idGroup.
 */
#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The bib ranges of one group.
class GroupBibsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idGroup READ idGroup WRITE setIdGroup NOTIFY idGroupChanged)

public:
    explicit GroupBibsProxyModel(QObject* parent = nullptr);

    QVariant idGroup() const { return m_idGroup; }
    void setIdGroup(const QVariant& value);

signals:
    void idGroupChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_idGroup;
};

} // namespace Kx::Qiv3::UI
