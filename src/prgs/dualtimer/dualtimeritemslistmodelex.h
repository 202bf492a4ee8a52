#pragma once

#include "biz/dualtimeritemslistmodel.h"
#include "core/dtenum.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/entityptr.h"
#include "racedata/racedatamodel.h"

#include <QVariantMap>

#include <functional>

namespace Kx::Qiv3::UI {

class PrgDualTimer;
class RunningRace;

// One of the four lists of track markers of the dual timer screen: the
// markers expected at the up or the down lane's line (before) or just past
// it (after), in order, each with its track (ItemIndex 0 to 3). The rows are
// the race's stored items of the list's type (QueueIndex); within a list a
// marker is known by its track, not by its key.
//
// The list lives on the user-interface thread. The worker reads it from its
// own thread; the markers it makes or drops (addItem, insertItem,
// removeItem) are handed to the list's thread, and the caller waits for
// them.
class DualTimerItemsListModelEx : public Biz::DualTimerItemsListModel
{
    Q_OBJECT

public:
    using ItemPtr = Entities::EntityPtr<Entities::DualTimerItem>;
    using ItemList = Entities::EntityList<Entities::DualTimerItem>;

    // Beyond the template's roles.
    enum Roles { PercTimerValueRole = 356, TextRole, ImageRole };

    // Without a race the list holds nothing stored. The program object the
    // list asks for colours, bibs and the hold-off time is its parent.
    DualTimerItemsListModelEx(RunningRace* race, DTEnum::ListType listType, QObject* parent);
    ~DualTimerItemsListModelEx() override;

    DTEnum::ListType listType() const { return m_listType; }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends the marker with the race's next RowIndex, unless the list
    // holds its track already: then that one is returned, nothing stored.
    Q_INVOKABLE ItemPtr add(ItemPtr entity) override;
    Q_INVOKABLE bool addQmlObject(const QVariantMap& entityMap) override;
    // A marker of the map's "ItemIndex" at the row; nothing without it.
    Q_INVOKABLE void insert(int row, const QVariantMap& entityMap);
    // The marker takes the RowIndex of the row, which moves down with every
    // row after it (stored); into an empty list it is added. A row outside
    // a non-empty list changes nothing.
    Q_INVOKABLE void insert(int row, ItemPtr entity);
    // Deletes the row's marker; null for a row outside the list.
    Q_INVOKABLE ItemPtr remove(int row);
    // Deletes the list's marker of the entity's track; null when none.
    Q_INVOKABLE ItemPtr remove(ItemPtr entity) override;
    Q_INVOKABLE bool remove(const QVariant& key) override { return DualTimerItemsListModel::remove(key); }
    // The marker of that row as the calling thread sees the rows; null when
    // there is none. Any thread.
    Q_INVOKABLE ItemPtr get(int row) const;
    // Sends the list to the linked devices from the global thread pool;
    // nothing without an active link.
    Q_INVOKABLE void sendNetData();

    // --- The program object and the worker, any thread ---

    // A new marker of the track added (at the end) or inserted at the row,
    // on the list's thread.
    void addItem(int itemIndex, bool isArrived);
    void insertItem(int row, int itemIndex, bool isArrived);
    // The list's marker of the track deleted; nothing when it has none.
    void removeItem(int itemIndex);
    // The list's marker of the track moved to the end of the destination
    // list, not arrived, its countdown loaded with countdown (tenths of a
    // second), in one hand-over to the lists' thread; false when the list
    // had no marker of the track or the race file refused the move.
    // A marker the destination refused is back in its row, as it was.
    bool moveItem(int itemIndex, DualTimerItemsListModelEx& destination, qint64 countdown);
    // The same for a marker that arrived at its finish: arrived, its
    // countdown at 0 (its full countdown kept).
    bool arriveItem(int itemIndex, DualTimerItemsListModelEx& destination);
    // The row of the track's marker; -1 when the list has none.
    int indexOfItem(int itemIndex) const;
    ItemPtr getFromItemIndex(int itemIndex) const;
    // A copy of the markers as the calling thread sees the rows.
    ItemList getList() const;
    // The race's highest RowIndex over the four lists; -1 on failure.
    int getMaxRowIndex();
    // The countdown of a marker in memory only: nothing stored, nothing
    // announced.
    void setTimerValue(int row, int value);
    // The list as the linked devices read it; empty on failure.
    QString convertToJSonString(bool framed) const;
    // The row of the list's marker of the entity's track; -1 when none.
    int indexOf(ItemPtr entity) override;

signals:
    void netDataReady(QString netData);

private:
    int rowOfTrack(qlonglong itemIndex) const;
    ItemPtr newItem(int itemIndex, bool isArrived) const;
    // A marker a move took out back at its row, on the list's thread.
    void putBack(int row, const ItemPtr& item);
    // The marker of the track to the end of the destination list, made
    // ready by prepare between leaving and arriving.
    bool transferItem(int itemIndex, DualTimerItemsListModelEx& destination,
                      const std::function<void(Entities::DualTimerItem&)>& prepare);
    // Runs the change on the list's thread, waiting for it from another.
    void onListThread(const std::function<void()>& change);
    // What the track roles read of a marker, copied under the list's lock:
    // the program object is asked only once that lock is released.
    struct MarkerValues
    {
        int track = 0;
        qint64 startTimerValue = 0;
        qint64 timerValue = 0;
    };
    QVariant trackValue(const MarkerValues& marker, int role) const;

    RunningRace* const m_race;
    PrgDualTimer* const m_prg;
    const DTEnum::ListType m_listType;
    RaceDataExchange::SendJobs m_sendJobs;
};

} // namespace Kx::Qiv3::UI
