#pragma once

#include "biz/displayboardslistmodel.h"
#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The displayboards of one race on the board list page (every board while
// idRace is unset).
class DisplayboardsListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idRace READ idRace WRITE setIdRace NOTIFY idRaceChanged)

public:
    explicit DisplayboardsListsProxyModel(QObject* parent = nullptr);

    QVariant idRace() const { return m_idRace; }
    void setIdRace(const QVariant& value);

signals:
    void idRaceChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_idRace;
};

} // namespace Kx::Qiv3::UI
