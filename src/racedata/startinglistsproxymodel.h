#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The starting list of a race: one run (0 or an empty text for all runs),
// one heat, the first `limit` entries of the list, and one of two tracks by
// the parity of the row index ("1" odd, anything else even).
class StartingListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idRace READ idRace WRITE setIdRace NOTIFY idRaceChanged)
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant heat READ heat WRITE setHeat NOTIFY heatChanged)
    Q_PROPERTY(QVariant limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QVariant track READ track WRITE setTrack NOTIFY trackChanged)

public:
    explicit StartingListsProxyModel(QObject* parent = nullptr);

    QVariant idRace() const { return m_idRace; }
    void setIdRace(const QVariant& value);
    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);
    QVariant heat() const { return m_heat; }
    void setHeat(const QVariant& value);
    QVariant limit() const { return m_limit; }
    void setLimit(const QVariant& value);
    QVariant track() const { return m_track; }
    void setTrack(const QVariant& value);

    // Exchanges the row indexes of two shown entries (proxy rows) in the
    // store. Nothing changes when either row is not shown.
    Q_INVOKABLE void swapRowIndex(int index1, int index2);

signals:
    void idRaceChanged();
    void runChanged();
    void heatChanged();
    void limitChanged();
    void trackChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // A value filters unless it is null or an empty text.
    static bool isGiven(const QVariant& value);
    bool isOnTrack(int sourceRow, const QModelIndex& sourceParent) const;

    QVariant m_idRace;
    QVariant m_run;
    QVariant m_heat;
    QVariant m_limit;
    QVariant m_track;
};

} // namespace Kx::Qiv3::UI
