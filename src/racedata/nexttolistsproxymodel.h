#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// One next-to list at a time on the program screens: the rows still
// expected, of a run, a logical channel and a bib when they are set.
class NextToListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant logicalChannel READ logicalChannel WRITE setLogicalChannel NOTIFY logicalChannelChanged)
    Q_PROPERTY(QVariant bibNumber READ bibNumber WRITE setBibNumber NOTIFY bibNumberChanged)

public:
    explicit NextToListsProxyModel(QObject* parent = nullptr);

    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);
    QVariant logicalChannel() const { return m_logicalChannel; }
    void setLogicalChannel(const QVariant& value);
    QVariant bibNumber() const { return m_bibNumber; }
    void setBibNumber(const QVariant& value);

    // Exchanges the order of two shown rows (proxy rows) in the next-to
    // model; nothing when the source is another model.
    Q_INVOKABLE void swapRowIndex(int index1, int index2);

signals:
    void runChanged();
    void logicalChannelChanged();
    void bibNumberChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_run;
    QVariant m_logicalChannel;
    QVariant m_bibNumber;
};

} // namespace Kx::Qiv3::UI
