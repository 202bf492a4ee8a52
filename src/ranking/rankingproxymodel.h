#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The rankings of one ranking set, run and logical channel. Unlike the
// starting lists, run 0 here is the run numbered 0, not every run.
class RankingProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant rankingSet READ rankingSet WRITE setRankingSet NOTIFY rankingSetChanged)
    Q_PROPERTY(QVariant logicalChannel READ logicalChannel WRITE setLogicalChannel NOTIFY logicalChannelChanged)
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)

public:
    // Roles of the rankings list model.
    enum Role {
        IdRankingSetRole = Qt::UserRole + 2,
        RunRole = Qt::UserRole + 4,
        LogicalChannelRole = Qt::UserRole + 5
    };

    explicit RankingProxyModel(QObject* parent = nullptr);

    QVariant rankingSet() const { return m_rankingSet; }
    void setRankingSet(const QVariant& value);
    QVariant logicalChannel() const { return m_logicalChannel; }
    void setLogicalChannel(const QVariant& value);
    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);

signals:
    void rankingSetChanged();
    void logicalChannelChanged();
    void runChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_rankingSet;
    QVariant m_logicalChannel;
    QVariant m_run;
};

} // namespace Kx::Qiv3::UI
