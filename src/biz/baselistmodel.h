#pragma once

#include "biz/listmodel.h"
#include "biz/logcategories.h"
#include "core/entities/baseentity.h"
#include "core/entities/entityptr.h"
#include "core/kxexception.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>

namespace Kx::Qiv3::Biz {

using Entities::EntityList;
using Entities::EntityPtr;
using Entities::writable;

// The list model under every list of race data: row i shows the entity
// items[i]. Every write goes through the model's own business object XBiz
// (over the store XDal); `refresh` and `updateList` read the whole list
// again through the data source.
//
// Worker threads use the same models as the views. One recursive lock
// guards the rows, and the views only ever learn of a change on the
// model's own thread: a change made on another thread is applied at once to
// the rows that thread sees (so that its next call finds it), while the
// rows the views see follow on the model's thread, change by change, each
// announced in its turn. On the model's thread both are the same again
// before any change is made there.
template <typename Entity, typename Vector, typename Key, typename XDal, typename XBiz>
class BaseListModel : public ListModel
{
public:
    using DataSource = std::function<Vector()>;

    // Without a data source the model lists every entity of its store, with
    // their relations.
    BaseListModel(QObject* parent, DataSource dataSource, bool refreshNow) : ListModel(parent)
    {
        setDataSource(std::move(dataSource));
        if (refreshNow)
            refresh();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        if (onModelThread())
            return m_shownItems.size();
        QMutexLocker locker(&m_lock);
        return m_items.size();
    }

    // The views ask for one index per row they show: the row is checked
    // against the count alone, a list having one column.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override
    {
        if (row < 0 || column != 0 || parent.isValid() || row >= rowCount())
            return QModelIndex();
        return createIndex(row, column);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractListModel::flags(index);
        if (index.isValid())
            flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
        return flags;
    }

    // One store deletion per row. Rows deleted before a failure leave the
    // model too; the result is then false.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        QMutexLocker locker(&m_lock);
        if (parent.isValid() || row < 0 || count < 1 || row >= rows().size())
            return true;
        // The caller counts the rows it was shown; bringing in what other
        // threads changed may move them.
        const Vector named = rows().mid(row, count);
        syncViews();
        if (m_items.mid(row, named.size()) == named)
            return removeRange(row, named.size());
        for (const EntityPtr<Entity>& entity : named) {
            const int current = currentRowOf(entity);
            if (current >= 0 && !removeRange(current, 1))
                return false;
        }
        return true;
    }

    // Reads the list again on the calling thread and resets the model; false
    // after a failure, which leaves the rows as they were.
    bool refresh() override
    {
        QMutexLocker locker(&m_lock);
        try {
            resetRows(m_dataSource());
            return true;
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
            return false;
        }
    }

    // Resets the model on the rows it holds, without reading them again.
    virtual void refreshList()
    {
        QMutexLocker locker(&m_lock);
        publish(RowChange::reset(m_items));
    }

    // The row comparison of `updateList`, for callers on the model's thread:
    // rows are matched by position and key only. A row whose key differs is
    // replaced in place, a row whose key is the same keeps its entity, rows
    // beyond the old end are appended one by one and rows beyond the new end
    // removed one by one from the end; then one dataChanged covers the
    // replaced rows and one the appended rows.
    virtual void updateListInternal()
    {
        QMutexLocker locker(&m_lock);
        try {
            syncViews();
            const Vector fresh = m_dataSource();
            const int oldCount = m_items.size();
            const int newCount = fresh.size();
            int firstReplaced = -1;
            int lastReplaced = -1;
            for (int row = 0; row < std::min(oldCount, newCount); ++row) {
                if (keyOf(m_items.at(row)) == keyOf(fresh.at(row)))
                    continue;
                writable(m_items)[row] = fresh.at(row);
                if (firstReplaced < 0)
                    firstReplaced = row;
                lastReplaced = row;
            }
            matchLength(fresh);
            rowsChanged(firstReplaced, lastReplaced);
            if (newCount > oldCount)
                publish(RowChange::replace(oldCount, m_items.mid(oldCount)));
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    }

    // Reads the list again and applies the difference row by row, always on
    // the model's thread: a caller on another thread waits for it, and must
    // not hold the model's lock meanwhile.
    virtual void updateList()
    {
        if (onModelThread()) {
            updateListInternal();
            return;
        }
        if (!QMetaObject::invokeMethod(
                this, [this] { updateListInternal(); }, Qt::BlockingQueuedConnection))
            qCWarning(lcBiz) << "updateList: the list could not be updated on the model's thread";
    }

    // Deletes the rows the model shows from the store, and from the model;
    // other rows of the store are left alone.
    bool clear() override
    {
        QMutexLocker locker(&m_lock);
        syncViews();
        return m_items.isEmpty() || removeRows(0, m_items.size());
    }

    // Stores the entity and appends, as the last row, the entity the store
    // gives back; a store that gives back none adds no row. A failure of the
    // store is passed on and announces nothing.
    virtual EntityPtr<Entity> add(EntityPtr<Entity> entity)
    {
        QMutexLocker locker(&m_lock);
        syncViews();
        const EntityPtr<Entity> stored = m_biz.add(entity);
        if (!stored)
            return stored;
        const int row = m_items.size();
        writable(m_items).append(stored);
        publish(RowChange::insert(row, {stored}));
        publish(RowChange::replace(row, {stored}));
        return stored;
    }

    // Stores the entity of a row and puts the entity the store gives back in
    // its place. An entity whose key is in no row is not stored: null.
    virtual EntityPtr<Entity> update(EntityPtr<Entity> entity)
    {
        QMutexLocker locker(&m_lock);
        syncViews();
        const int row = indexOf(entity);
        if (row < 0)
            return {};
        const EntityPtr<Entity> stored = m_biz.update(entity);
        if (!stored)
            return stored;
        writable(m_items)[row] = stored;
        publish(RowChange::replace(row, {stored}));
        return stored;
    }

    // True unless the removal failed; also when no row has the key.
    virtual bool remove(const Key& key)
    {
        try {
            QMutexLocker locker(&m_lock);
            const EntityPtr<Entity> entity = entityWithKey(QVariant::fromValue(key).toString());
            if (entity)
                remove(entity);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // Deletes the row with the entity's key: the store is handed the row's
    // own entity, whatever else the argument carries. An entity whose key
    // is in no row touches nothing: null.
    virtual EntityPtr<Entity> remove(EntityPtr<Entity> entity)
    {
        QMutexLocker locker(&m_lock);
        syncViews();
        const int row = indexOf(entity);
        if (row < 0)
            return {};
        const EntityPtr<Entity> removed = m_biz.remove(m_items.at(row));
        dropRows(row, 1);
        return removed;
    }

    // The first row whose entity has the same key; -1 when none.
    virtual int indexOf(EntityPtr<Entity> entity)
    {
        if (!entity)
            return -1;
        QMutexLocker locker(&m_lock);
        return rowOfKey(entity->Key());
    }

    // The lock is recursive: a holder may call every operation of the model
    // in between, so that several calls see the same rows.
    virtual void lock() { m_lock.lock(); }
    virtual void unlock() { m_lock.unlock(); }

    // The entity of a row as the calling thread sees the rows; null outside.
    EntityPtr<Entity> at(int row) const
    {
        if (onModelThread())
            return m_shownItems.value(row);
        QMutexLocker locker(&m_lock);
        return m_items.value(row);
    }

protected:
    // What a change did to the rows, for a model that keeps something of its
    // own in step with them: the rows first to last were inserted, removed or
    // replaced by entities, or all rows were reset to entities. Called with
    // the lock held, on the thread that made the change, before the views
    // hear of it.
    enum class ItemsChange { Insert, Remove, Replace, Reset };
    virtual void itemsChanged(ItemsChange /*kind*/, int /*first*/, int /*last*/, const Vector& /*entities*/) {}

    XBiz& biz() { return m_biz; }
    QRecursiveMutex* mutex() const { return &m_lock; }

    void setDataSource(DataSource dataSource)
    {
        if (dataSource)
            m_dataSource = std::move(dataSource);
        else
            m_dataSource = [this] { return m_biz.list(true); };
    }

    // For changes made on the model's thread: brings the rows the views see
    // up to date with the rows, announcing what other threads changed.
    // Nothing to do on other threads. Called with the lock held.
    void syncViews()
    {
        if (!onModelThread())
            return;
        // One change at a time off the queue: a view that changes the model
        // while it is told of one goes on from the next.
        while (!m_pending.empty()) {
            const RowChange change = std::move(m_pending.front());
            m_pending.pop_front();
            show(change);
        }
    }

    // The entity of the row the caller names, counted among the rows it was
    // shown; then the views are brought up to date, which may move that
    // row. Called with the lock held, before a change of the row, which is
    // made on a copy (Entities::copyOf): other threads may be reading the
    // listed entity.
    EntityPtr<Entity> entityOfShownRow(int row)
    {
        const EntityPtr<Entity> entity = rows().value(row);
        syncViews();
        return entity;
    }

    // Puts the changed copy in the place of the listed entity, wherever its
    // row now is, and announces it. Called with the lock held, after
    // entityOfShownRow.
    void entityChanged(const EntityPtr<Entity>& listed, const EntityPtr<Entity>& changed)
    {
        const int row = currentRowOf(listed);
        if (row < 0)
            return;
        writable(m_items)[row] = changed;
        rowsChanged(row, row);
    }

    // The row that holds the entity, else the first with its key; -1 when
    // none. Called with the lock held, the views up to date.
    int currentRowOf(const EntityPtr<Entity>& entity) const
    {
        const int row = m_items.indexOf(entity);
        return row >= 0 || !entity ? row : rowOfKey(keyOf(entity));
    }

    // Announces that the entities of rows `first` to `last` changed in
    // place. Called with the lock held, after syncViews on the model's
    // thread.
    void rowsChanged(int first, int last)
    {
        if (first < 0 || last < first || last >= m_items.size())
            return;
        publish(RowChange::replace(first, m_items.mid(first, last - first + 1)));
    }

    // The row of the key among the rows the calling thread sees; -1 when
    // none. Called with the lock held.
    int rowOfKey(const QString& key) const
    {
        const Vector& shown = rows();
        for (int row = 0; row < shown.size(); ++row) {
            if (keyOf(shown.at(row)) == key)
                return row;
        }
        return -1;
    }

    EntityPtr<Entity> entityWithKey(const QString& key) const
    {
        const int row = rowOfKey(key);
        return row < 0 ? EntityPtr<Entity>() : rows().at(row);
    }

    // The rows as the calling thread sees them: the views' on the model's
    // thread, the latest elsewhere. Called with the lock held.
    const Vector& rows() const { return onModelThread() ? m_shownItems : m_items; }

    // The rows the views were told of, for reads on the model's thread
    // without the lock: only that thread changes them.
    const Vector& shownRows() const
    {
        Q_ASSERT(onModelThread());
        return m_shownItems;
    }
    // Counts the changes of the shown rows, for what a model keeps in step
    // with them on the model's thread.
    quint64 shownRowsVersion() const { return m_shownVersion; }

    bool onModelThread() const { return QThread::currentThread() == thread(); }

    // Takes rows out of the list after the store has let them go, or
    // without touching the store. Called with the lock held, the rows named
    // as they are now (after syncViews on the model's thread).
    void dropRows(int first, int count)
    {
        if (count < 1)
            return;
        Q_ASSERT(first >= 0 && first + count <= m_items.size());
        writable(m_items).remove(first, count);
        publish(RowChange::remove(first, first + count - 1));
    }

    // Brings the rows to `fresh` without a reset, compared position by
    // position (not by key) with `differs` (the row's entity, the new one):
    // a row that differs takes the new entity in place, a row that does not
    // keeps its entity; rows beyond the old end are appended one at a time
    // in increasing order, rows beyond the new end removed one at a time
    // from the end; then one dataChanged spans the first to the last
    // replaced row. Any thread, like every change. Every row is compared
    // before anything changes: a comparison that throws leaves the rows as
    // they were and passes the failure on.
    using RowDiffers = std::function<bool(const Entity& shown, const Entity& fresh)>;
    void replaceRowsByPosition(const Vector& fresh, const RowDiffers& differs)
    {
        QMutexLocker locker(&m_lock);
        syncViews();
        const int common = std::min(m_items.size(), fresh.size());
        QVector<bool> replaced(common, false);
        for (int row = 0; row < common; ++row) {
            const EntityPtr<Entity>& shown = m_items.at(row);
            const EntityPtr<Entity>& wanted = fresh.at(row);
            replaced[row] = !shown || !wanted ? shown != wanted : differs(*shown, *wanted);
        }
        const int firstReplaced = int(replaced.indexOf(true));
        const int lastReplaced = int(replaced.lastIndexOf(true));
        for (int row = firstReplaced; row >= 0 && row <= lastReplaced; ++row) {
            if (replaced.at(row))
                writable(m_items)[row] = fresh.at(row);
        }
        matchLength(fresh);
        rowsChanged(firstReplaced, lastReplaced);
    }

    // Replaces every row with entities the store holds, announced as a
    // reset. Called with the lock held.
    void resetRows(const Vector& fresh)
    {
        m_items = fresh;
        publish(RowChange::reset(fresh));
    }

    // Appends entities the store holds as the last rows, announced as one
    // insertion. Called with the lock held.
    void appendRows(const Vector& stored)
    {
        if (stored.isEmpty())
            return;
        syncViews();
        const int first = m_items.size();
        writable(m_items).append(stored);
        publish(RowChange::insert(first, stored));
    }

    // Puts an entity the store holds into the list at `row` (kept within
    // 0 to the row count), announced as `add` announces its row. Called with
    // the lock held.
    void placeRow(int row, const EntityPtr<Entity>& stored)
    {
        syncViews();
        row = std::clamp(row, 0, int(m_items.size()));
        writable(m_items).insert(row, stored);
        publish(RowChange::insert(row, {stored}));
        publish(RowChange::replace(row, {stored}));
    }

private:
    // One change of the rows, as the views are told of it.
    struct RowChange {
        enum Kind { Insert, Remove, Replace, Reset } kind = Reset;
        int first = 0;
        int last = -1;
        Vector entities;

        static RowChange insert(int first, const Vector& entities)
        {
            return {Insert, first, first + entities.size() - 1, entities};
        }
        static RowChange remove(int first, int last) { return {Remove, first, last, {}}; }
        static RowChange replace(int first, const Vector& entities)
        {
            return {Replace, first, first + entities.size() - 1, entities};
        }
        static RowChange reset(const Vector& entities) { return {Reset, 0, entities.size() - 1, entities}; }
    };

    static QString keyOf(const EntityPtr<Entity>& entity) { return entity ? entity->Key() : QString(); }

    // The rows of `fresh` beyond the end appended one at a time in
    // increasing order, or the rows beyond its end removed one at a time
    // from the end. Called with the lock held.
    void matchLength(const Vector& fresh)
    {
        for (int row = m_items.size(); row < fresh.size(); ++row) {
            writable(m_items).append(fresh.at(row));
            publish(RowChange::insert(row, {fresh.at(row)}));
        }
        while (m_items.size() > fresh.size()) {
            writable(m_items).removeLast();
            publish(RowChange::remove(m_items.size(), m_items.size()));
        }
    }

    static ItemsChange itemsChangeOf(typename RowChange::Kind kind)
    {
        switch (kind) {
        case RowChange::Insert:
            return ItemsChange::Insert;
        case RowChange::Remove:
            return ItemsChange::Remove;
        case RowChange::Replace:
            return ItemsChange::Replace;
        case RowChange::Reset:
            break;
        }
        return ItemsChange::Reset;
    }

    // Deletes the rows from the store one by one and takes out those the
    // store let go; false after a failure.
    bool removeRange(int first, int count)
    {
        int removed = 0;
        try {
            for (; removed < count; ++removed)
                m_biz.remove(m_items.at(first + removed));
        } catch (const std::exception&) {
            dropRows(first, removed);
            return false;
        }
        dropRows(first, removed);
        return true;
    }

    // A change already made to the rows reaches the views: at once on the
    // model's thread, else queued for it. A reset makes the changes queued
    // before it moot.
    void publish(const RowChange& change)
    {
        itemsChanged(itemsChangeOf(change.kind), change.first, change.last, change.entities);
        if (onModelThread()) {
            syncViews();
            show(change);
            return;
        }
        if (change.kind == RowChange::Reset)
            m_pending.clear();
        const bool drainPosted = !m_pending.empty();
        m_pending.push_back(change);
        if (!drainPosted)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QMutexLocker locker(&m_lock);
                    syncViews();
                },
                Qt::QueuedConnection);
    }

    // Applies one change to the rows the views see, announcing it. On the
    // model's thread only.
    void show(const RowChange& change)
    {
        Q_ASSERT(onModelThread());
        Q_ASSERT(change.kind == RowChange::Reset || change.kind == RowChange::Insert
                 || (change.first >= 0 && change.last < m_shownItems.size()));
        ++m_shownVersion;
        switch (change.kind) {
        case RowChange::Insert:
            beginInsertRows(QModelIndex(), change.first, change.last);
            for (int i = 0; i < change.entities.size(); ++i)
                writable(m_shownItems).insert(change.first + i, change.entities.at(i));
            endInsertRows();
            break;
        case RowChange::Remove:
            beginRemoveRows(QModelIndex(), change.first, change.last);
            writable(m_shownItems).remove(change.first, change.last - change.first + 1);
            endRemoveRows();
            break;
        case RowChange::Replace:
            for (int i = 0; i < change.entities.size(); ++i)
                writable(m_shownItems)[change.first + i] = change.entities.at(i);
            emit dataChanged(index(change.first), index(change.last), {});
            break;
        case RowChange::Reset:
            beginResetModel();
            m_shownItems = change.entities;
            endResetModel();
            if (!m_shownItems.isEmpty())
                emit dataChanged(index(0), index(m_shownItems.size() - 1), {});
            break;
        }
    }

    XBiz m_biz;
    DataSource m_dataSource;
    // The rows, as the latest change left them.
    Vector m_items;
    // The rows as the views were told of them; the model's thread only.
    Vector m_shownItems;
    quint64 m_shownVersion = 0;
    // Changes made on other threads that the views have not been told of.
    std::deque<RowChange> m_pending;
    mutable QRecursiveMutex m_lock;
};

} // namespace Kx::Qiv3::Biz
