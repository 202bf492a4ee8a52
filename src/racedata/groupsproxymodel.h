#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The groups of a race and run, optionally one group by its position.
class GroupsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idRace READ idRace WRITE setIdRace NOTIFY idRaceChanged)
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant group READ group WRITE setGroup NOTIFY groupChanged)

public:
    explicit GroupsProxyModel(QObject* parent = nullptr);

    QVariant idRace() const { return m_idRace; }
    void setIdRace(const QVariant& value);
    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);
    QVariant group() const { return m_group; }
    void setGroup(const QVariant& value);

    // Exchanges the group indexes of two shown groups (proxy rows) through
    // the groups model. Nothing changes when either row is not shown.
    Q_INVOKABLE void swapGroupIndex(int index1, int index2);

signals:
    void idRaceChanged();
    void runChanged();
    void groupChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_idRace;
    QVariant m_run;
    QVariant m_group;
};

} // namespace Kx::Qiv3::UI
