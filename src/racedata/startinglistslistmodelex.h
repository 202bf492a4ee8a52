#pragma once

#include "core/entities/entityptr.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// A starting-list model of the open race (all entries, or the entries still
// to start). So far it counts its refreshes and keeps the next automatic
// start it was given; the rows come with the race data models.
class StartingListsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit StartingListsListModelEx(QObject* parent = nullptr);

    // The run whose entries the model lists (the next-starting list follows
    // the race's run); invalid for all runs.
    QVariant run() const;
    // Refreshes the rows and announces the run when it differs.
    void setRun(const QVariant& run);

    // Reloads the rows.
    void refresh();
    int refreshCount() const { return m_refreshCount.load(); }

    // The next entry to start automatically as the last refresh found it;
    // null when none. Any thread.
    Entities::EntityPtr<Entities::StartingList> getNextAutoStart() const;
    // Recomputes the next automatic start from the race's starting list. Until
    // the race database exists the entry stays as it was given.
    void refreshNextAutoStart();
    void setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry);

    // Takes the entry (bib, run) out of the shown list; false when it is not
    // there. So far the requests are kept.
    bool removeElement(int bibNumber, int run, const boost::optional<int>& heat = boost::none);
    QVector<QPair<int, int>> removedElements() const;

    // The entry of the bib in the run; null when there is none. So far the
    // model knows the entries it was given.
    Entities::EntityPtr<Entities::StartingList> getElement(int bibNumber, int run) const;
    // Pursuit start (the caller asks only then): from the second run, the
    // bib of the reference athlete the bib's entry names; the bib itself
    // when there is none.
    uint getOldBibNumberGundersen(uint bibNumber, uint run) const;
    // Pursuit start: the entries of the run whose reference athlete is the
    // bib (the athletes who start with it).
    QVector<Entities::EntityPtr<Entities::StartingList>> getAllBibNumberFromReferenceGundersen(uint referenceBib,
                                                                                              uint run) const;
    // Keeps the entry under its bib and run: a new one as the last row, a
    // known one in its row.
    void setElement(const Entities::EntityPtr<Entities::StartingList>& entry);

    // The rows in their order, as one snapshot taken under the list mutex.
    int rowCount() const;
    QVector<Entities::EntityPtr<Entities::StartingList>> rows() const;

signals:
    void runChanged();

private:
    QVariant m_run;
    std::atomic<int> m_refreshCount{0};
    mutable QMutex m_mutex;
    Entities::EntityPtr<Entities::StartingList> m_nextAutoStart;
    QVector<QPair<int, int>> m_removedElements;
    QMap<QPair<int, int>, Entities::EntityPtr<Entities::StartingList>> m_elements;
    QVector<Entities::EntityPtr<Entities::StartingList>> m_rows;
};

} // namespace Kx::Qiv3::UI
