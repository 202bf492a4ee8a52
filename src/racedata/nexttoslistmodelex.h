#pragma once

#include "biz/nexttoslistmodel.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"

#include <QFuture>
#include <QMutex>
#include <QWaitCondition>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The next-to lists of a single-start or PC-online race ("NextToModel"):
// the bibs expected next at each lap channel, at the finish and, in two
// PC-online configurations, at the start. A row whose bib passed keeps its
// place with the completed mark; the proxy hides it.
//
// A job on the global thread pool keeps the lists in step with the events
// for the race's lifetime. Requests coalesce: a request made while a pass
// runs abandons that pass at its next item and one new pass follows, once
// the requests pause (a burst of finishes costs one pass after it). The
// rows change on the model's thread only; the job waits for each change
// there, so a thread that owns the model and waits for the lists must keep
// serving its events (stopCalcLists does).
class NextTosListModelEx : public Biz::NextTosListModel
{
    Q_OBJECT

public:
    using NextToPtr = Entities::EntityPtr<Entities::NextTo>;
    using NextToList = Entities::EntityList<Entities::NextTo>;

    // Marks a row whose bib is no longer expected at its point.
    static constexpr qint64 CompletedFlag = 1048576;
    static constexpr qint64 StopChannel = Qiv3Enum::QSTOP;

    explicit NextTosListModelEx(RaceState* race, QObject* parent = nullptr);
    // Stops the job when the race did not: it must not outlive the model.
    ~NextTosListModelEx() override;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Stores the row at its place in its channel's order (by Ticks, then
    // bib; a row without Ticks goes last) and inserts it there; the rows
    // of the channel after it move up by one. Null after a failure.
    Q_INVOKABLE NextToPtr add(NextToPtr entity) override;
    Q_INVOKABLE NextToPtr remove(NextToPtr entity) override { return NextTosListModel::remove(entity); }
    Q_INVOKABLE bool remove(const QVariant& key) override { return NextTosListModel::remove(key); }
    Q_INVOKABLE bool addQmlObject(const QVariantMap& entityMap) override
    {
        return NextTosListModel::addQmlObject(entityMap);
    }

    // The first element of the list with the entity's bib, channel and run
    // that is still expected; -1 when none.
    Q_INVOKABLE int indexOf(const NextToList& list, const NextToPtr& entity) const;
    using NextTosListModel::indexOf;

    // Exchanges the RowIndex and the places of two rows; announced by
    // itemsSwapped. Rows outside the model change nothing.
    void swap(const QModelIndex& index1, const QModelIndex& index2);

    // The expected row of the stored lists. While a recalculation is
    // requested or running it answers at once from the lists the last
    // complete pass left (or those loaded at opening). Null once the model
    // is stopped, or when nothing matches.
    NextToPtr getNextTo(const boost::optional<uint>& logicalChannel, bool onlyRealChannels,
                        const boost::optional<int>& bibNumber, const boost::optional<bool>& forward);

    // Returns once no recalculation is requested or running, or the model
    // is stopped; on the model's thread it serves its events meanwhile.
    void waitForLists();

    // The finish list as it is now (run 0: any run).
    NextToPtr getNextStopEntry(int bibNumber, int run) const;
    NextToPtr getPreviousStopEntry(int bibNumber, int run) const;
    NextToList getPendingStopEntries() const;
    QString getNextStopBibNumbers(int maxCount) const;

    // Requests a recalculation (not in PC-online configurations 0 and 1,
    // which have no lists, nor once stopped).
    Q_INVOKABLE bool refresh() override;
    // Deletes every row, then requests a recalculation.
    Q_INVOKABLE void recreate();
    // Ends the job for good and waits for it, serving the calling thread's
    // events meanwhile.
    void stopCalcLists();

    // Whether no recalculation is requested or running.
    bool isListsReady() const;
    // Whether the job has ended.
    bool isCalculationStopped() const;

signals:
    void itemsSwapped();
    void isNextToCompletedChanged();
    void isNextToLapChanged();
    void isNextToStopChanged();
    void passagesCountChanged(int passages, int lastNumberInTubes, int lastTubeNumber);

private:
    // Which kinds of list a pass changed, announced at its end.
    struct Changes
    {
        bool lists = false;
        bool lap = false;
        bool stop = false;
        void noteChannel(qint64 logicalChannel);
    };

    // Thrown inside a pass when a newer request or the stop makes it moot.
    struct Interrupted
    {
    };

    bool computesLists() const;
    // Whether the race's program times passages (TimingProgram::timesPassages).
    bool timesPassages() const;
    bool isPcOnlineWithStartList() const;
    // A request; the calculation mutex is held.
    void postRequestLocked();
    bool isInterrupted();
    void throwIfInterrupted();

    void calcLists();
    bool waitForRequest(bool afterCutShort);
    // The calculation mutex is held.
    void waitForPauseInRequestsLocked();
    void computePass();
    NextToList collectCandidates();
    void addStartCandidates(NextToList& candidates);
    void addEventCandidates(NextToList& candidates, const Entities::EntityList<Entities::Event>& events,
                            qint64 logicalChannel);
    void markNoLongerExpected(const NextToList& candidates, bool& anyKept);
    void storeNewlyExpected(const NextToList& candidates);
    void endPass();
    NextToPtr candidateOf(const Entities::Event& event, qint64 logicalChannel) const;

    // The row changes of a pass, on the model's thread; the job waits.
    void onModelThread(const std::function<void()>& change);
    NextToList rowsSnapshot() const;

    void onForerunnerModeChanged(bool enabled);
    void onCurrentRunChanged();

    // The row after (forward) or before the bib's finish row.
    NextToPtr neighbourStopEntry(int bibNumber, int run, bool forward) const;

    RaceState* const m_race;
    EventsListModelEx* const m_events;

    mutable QMutex m_calcMutex;
    QWaitCondition m_requestPosted;
    QWaitCondition m_listsComputed;
    bool m_requestPending = false;
    bool m_stopRequested = false;
    bool m_listsReady = true;
    // The rows as the last complete pass left them; what getNextTo answers
    // from while the next pass is due.
    NextToList m_lastCompleteRows;
    Changes m_changes;
    bool m_forerunnerMode = false;
    QFuture<void> m_job;
};

} // namespace Kx::Qiv3::UI
