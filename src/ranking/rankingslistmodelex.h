#pragma once

#include "biz/rankingslistmodel.h"
#include "core/entities/athlete.h"
#include "core/qiv3enum.h"
#include "core/signalsema.h"
#include "dal/interfaces/rankoptions.h"
#include "events/eventfilter.h"
#include "events/eventtimes.h"
#include "events/rankingrefresh.h"
#include "racedata/rankingsource.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class HandleRankingThread;
class RankingComputation;
class RaceState;

// The user-interface list model of one ranking set: the Ranking rows that
// share its idRankingSet, read back in rank order. Its filter properties say
// which events the computation (calcRanking) ranks and which rows the ranked
// listing returns. The open race has two: the real-time one (its set is the
// race's id) and the one of the ranking page (a new set at every opening).
//
// The members are defined by concern: rankingslistmodelex.cpp (construction,
// filter, rows source, role values, and the forwarders to the concerns),
// rankingcomputation.cpp, rankinglistupdate.cpp (row diff, reloads, the
// refresh job, redoRanking). The concerns work on the model: RankQueries
// (ranks, gaps, positions), IncrementalRanking (the single-row update after
// a result), StartListsFromRanking and RankingPage; the workers are in
// handlerankingthread.h and timetobeatthread.h. The code below the rankings
// sees the real-time model as a RankingRefresh and a page's model, handed
// to the dual-lane starting lists, as RankingSource.
class RankingsListModelEx : public Biz::RankingsListModel, public RankingRefresh, public RankingSource
{
    Q_OBJECT
    Q_PROPERTY(QVariant idRankingSet READ idRankingSet WRITE setIdRankingSet NOTIFY idRankingSetChanged)
    Q_PROPERTY(uint rankRun READ rankRun WRITE setRankRun NOTIFY rankRunChanged)
    Q_PROPERTY(uint rankLogicalChannel READ rankLogicalChannel WRITE setRankLogicalChannel
                   NOTIFY rankLogicalChannelChanged)
    Q_PROPERTY(uint rankNandbit READ rankNandbit WRITE setRankNandbit NOTIFY rankNandbitChanged)
    // 1-based for the views: group index + 1, -1 for every group, invalid
    // for no group filter.
    Q_PROPERTY(QVariant rankGroup READ rankGroupValue WRITE setRankGroup NOTIFY rankGroupChanged)
    Q_PROPERTY(uint rankBibNumber READ rankBibNumber WRITE setRankBibNumber NOTIFY rankBibNumberChanged)
    // Whether the model ranks at all (the real-time ranking can be switched
    // off).
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(int maxLogicalChannel READ maxLogicalChannel WRITE setMaxLogicalChannel NOTIFY maxLogicalChannelChanged)
    Q_PROPERTY(bool isTakeOtherRun READ isTakeOtherRun WRITE setIsTakeOtherRun NOTIFY isTakeOtherRunChanged)
    Q_PROPERTY(Qiv3Enum::RankDisplayMode rankResultType READ rankResultType WRITE setRankResultType
                   NOTIFY rankResultTypeChanged)
    // While set, the model ranks again whenever the race's events change
    // (the rankings page shows the finishes as they come in).
    Q_PROPERTY(bool isFollowingEvents READ isFollowingEvents WRITE setIsFollowingEvents
                   NOTIFY isFollowingEventsChanged)

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    // The default nand-mask: start, aux, annulled, not started, not
    // arrived, disqualified, eliminated, skipped, forerunner, skipped lap;
    // in swimming also the manual touches.
    static constexpr qint64 DefaultNandMask = 4760489;
    static constexpr qint64 SwimmingNandMask = 38314921;

    // A model without a race ranks nothing and touches no race file. The
    // construction empties the model's own set; the real-time model, made
    // once per opening, also removes the sets earlier openings left.
    explicit RankingsListModelEx(RaceState* race = nullptr, const QVariant& idRankingSet = QVariant(),
                                 bool isRealTime = false, bool noRankingThread = true, QObject* parent = nullptr);
    // Deletes the model's set from the race file.
    ~RankingsListModelEx() override;

    RaceState* race() const override { return m_race; }
    bool isRealTime() const { return m_isRealTime; }

    // --- Properties ---
    QVariant idRankingSet() const;
    void setIdRankingSet(const QVariant& value);
    uint rankRun() const;
    // In show jumping a second-phase run (100 and above) is stored as its
    // first-phase run.
    void setRankRun(uint run) override;
    uint rankLogicalChannel() const override;
    void setRankLogicalChannel(uint channel);
    uint rankNandbit() const;
    void setRankNandbit(uint mask);
    qint64 nandMask() const;
    QVariant rankGroupValue() const;
    boost::optional<int> rankGroup() const;
    // The views' writer, 1-based: 0 and -1 rank every group apart, an
    // invalid value removes the group filter.
    void setRankGroup(const QVariant& value);
    // The boards' writer, 0-based: false when the group is the one set;
    // otherwise asks for a reload, without a signal.
    bool setRankGroup(const boost::optional<uint>& group);
    bool isGroupChanged() const { return m_isGroupChanged.load(); }
    void setIsGroupChanged(bool value) { m_isGroupChanged.store(value); }
    uint rankBibNumber() const;
    void setRankBibNumber(uint bib);
    bool isEnabled() const { return m_isEnabled.load(std::memory_order_relaxed); }
    void setIsEnabled(bool value);
    // Sets the flag as a loaded setting: without announcing it.
    void loadIsEnabled(bool value) { m_isEnabled.store(value, std::memory_order_relaxed); }
    int maxLogicalChannel() const { return m_maxLogicalChannel.load(); }
    void setMaxLogicalChannel(int value);
    bool isTakeOtherRun() const;
    void setIsTakeOtherRun(bool value);
    Qiv3Enum::RankDisplayMode rankResultType() const;
    void setRankResultType(Qiv3Enum::RankDisplayMode type) override;
    bool isUseRunsForTotal() const { return m_isUseRunsForTotal.load(); }
    void setIsUseRunsForTotal(bool value) { m_isUseRunsForTotal.store(value); }
    bool firstPhasePairing() const { return m_firstPhasePairing; }
    void setRankLimit(const boost::optional<int>& limit);
    void setRankOffset(const boost::optional<int>& offset);
    // A copy of the filter the computation starts from.
    EventFilter eventFilter() const;

    // The default filter: finish channel (any channel on the real-time
    // model of a single start that ranks laps), run 1, the default
    // nand-mask, no bib, no group, runs not merged. Announces nothing.
    Q_INVOKABLE void resetFilter() override;

    // --- Computation ---
    // Writes the ranking set anew from the events of the race, all rows in
    // one transaction: a failure leaves the set as it was and is passed on.
    // terminated, when given, is read before each event of a scan; once set
    // the computation ends and the set stays as it was. Otherwise the rows
    // are reloaded at once (refreshImmediately) or a reload is asked for;
    // until then the visible rows stay as they were.
    void calcRanking(bool refreshImmediately, const std::atomic<bool>* terminated) override;
    Q_INVOKABLE void calcRanking(bool refreshImmediately) { calcRanking(refreshImmediately, nullptr); }
    Q_INVOKABLE void calcRanking() { calcRanking(false, nullptr); }
    // Empties the model and deletes its set from the race file.
    Q_INVOKABLE void clearRank();
    // Whether the rows are the result of a finished computation.
    bool rankingComputed() const { return m_isRankingUpdated.load(); }
    // The same flag under the name its readers use.
    bool isRankingUpdated() const override { return m_isRankingUpdated.load(); }
    void setRankingUpdated(bool value) { m_isRankingUpdated.store(value); }
    // Whether two rows differ in any value that is shown or ranked.
    static bool isRankingRowChanged(const Entities::Ranking& a, const Entities::Ranking& b);
    // The event's Aux counts as its challenge (dual-lane programs that rank
    // by challenges, in a bracket run when brackets are used).
    bool isChallengeEvent(const EventPtr& event) const;
    // Stores one row of the set. time and penalty (or speed) may be absent.
    // The row stored.
    RankingPtr addRankingRow(uint bibNumber, uint run, uint logicalChannel, qint64 lap, const boost::optional<uint>& group,
                       const boost::optional<qint64>& heat, const boost::optional<qint64>& challenge,
                       const boost::optional<qint64>& time, const boost::optional<double>& penalty,
                       const EventPtr& event, qint64 rankFlags, bool refresh);
    // Show jumping: the record as the run's phase rank type ranks it.
    void showJumpingGetResultForRanking(EventTimes& record, const EventPtr& event);
    // Asks the model's reload job for a reload: the requests collapse into
    // one.
    void requestRefresh();
    // The same after one row of the set was written (idRanking): while
    // nothing else asks for a reload, the reload moves that row alone.
    void requestRowRefresh(const QVariant& idRanking);
    // The set is being written otherwise: the next reload, whoever asks for
    // it, reads the whole set.
    void askWholeReload();

    // --- Rank queries (RankQueries, IncrementalRanking) ---
    // Rank of the bib in the finish channel (or the channel given); 0 when it
    // has no row or its row is out of the ranking.
    Q_INVOKABLE int getRank(uint bibNumber, uint run) { return getRank(bibNumber, run, Qiv3Enum::QSTOP); }
    Q_INVOKABLE int getRank(uint bibNumber, uint run, uint logicalChannel);
    // Gap of the bib to the first row as text; empty for the first, for a
    // time equal to the first's and for a row out of the ranking.
    Q_INVOKABLE QString getGap(uint bibNumber, uint run) { return getGap(bibNumber, run, Qiv3Enum::QSTOP); }
    Q_INVOKABLE QString getGap(uint bibNumber, uint run, uint logicalChannel);
    // "Rank" (int) and "Gap" (text) together.
    Q_INVOKABLE QVariantMap getRankAndGap(uint bibNumber, uint run)
    {
        return getRankAndGap(bibNumber, run, Qiv3Enum::QSTOP);
    }
    Q_INVOKABLE QVariantMap getRankAndGap(uint bibNumber, uint run, uint logicalChannel);
    // Rank of the bib's row. Asking for none of the reference rows reads the
    // set in the race file; asking for any scans the visible rows (no file
    // access), where the first, previous and next rows are the nearest ones
    // in the ranking (of the group when one is given). Every out pointer may
    // be null.
    int rankingPosition(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                        const boost::optional<uint>& group, RankingPtr* row = nullptr, RankingPtr* firstRow = nullptr,
                        RankingPtr* previousRow = nullptr, RankingPtr* nextRow = nullptr);
    // The visible row at index; false and an empty row outside the rows.
    bool getRankData(int index, RankingPtr& row) override;
    // The position-th visible row (from 1) and the first row, of the group
    // when one is given; false when there is no such row.
    bool getRankDataByPosition(uint position, const boost::optional<uint>& group, RankingPtr* row,
                               RankingPtr* firstRow = nullptr);
    // Visible rows of a computed ranking; 0 while it is not computed.
    int getRankCount() override;
    // As getRankCount, but a real-time lap ranking counts only the rows of
    // the furthest channel of the group.
    uint getRankCountByGroup();
    // True unless the ranking is computed and has rows.
    bool isEmpty();
    // Gap of row to referenceRow, each output written only when asked.
    void calcGap(const RankingPtr& row, const RankingPtr& referenceRow, qint64* timeGap, qint64* penaltyTicks,
                 int* precision, qint64* lapGap, bool relative);
    // Rank number of the bib as the set in the race file ranks it; 0 when
    // the bib has no row.
    int getRankOfBib(uint bibNumber, const boost::optional<uint>& logicalChannel, const boost::optional<uint>& group);
    // The athlete shown on a row; empty when the athlete table has none.
    Entities::EntityPtr<Entities::Athlete> getAthleteOfRow(const RankingPtr& row);
    // The incremental update after one new result: the athlete's row of the
    // set written at once. The athlete's rank; 1 when a full computation
    // was asked for in laps mode; else 0.
    int rankDisplay(const Result& result, int mode) override;
    // Removes the bib's rows of that run and channel from the set; false
    // when nothing could be removed (no bib or run, ranking not computed).
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                   bool waitIfNotComputed) override;

    // --- List update and refresh (rankinglistupdate.cpp) ---
    // The business list's update (read the list again, compare keys) stays
    // as it is; the ranking's own paths use the overloads below.
    using Biz::RankingsListModel::updateList;
    // Brings the rows to the list, in rank order, position by position: a
    // row that differs in anything shown or ranked (isRankingRowChanged)
    // takes the place of the old one, rows beyond the end are added or
    // removed one at a time at the end, and one dataChanged spans the
    // replaced rows. A row that did not change keeps its object, which the
    // time-to-beat worker compares by identity. Any thread: the views hear
    // of it on the model's thread, in order.
    Q_INVOKABLE void updateList(Entities::EntityList<Entities::Ranking> list);
    // The same for a heat ranking of the swimming worker, which compares
    // fewer columns (not the penalties, category, challenge, group or event
    // time) and the rank each row carries; the filter becomes the plain one
    // of that channel.
    Q_INVOKABLE void updateSwimmingList(Entities::EntityList<Entities::Ranking> list, uint rankLogicalChannel,
                                        uint laneOfFirst);
    // The lane of the first athlete of the last heat ranking; 0 before any.
    uint laneOfFirst() const { return m_laneOfFirst.load(); }
    // The visible rows of the computed ranking and the lane of the last
    // heat ranking, as one heat ranking left them together.
    struct HeatRankingState
    {
        int rows = 0;
        uint laneOfFirst = 0;
    };
    HeatRankingState heatRankingState();
    // Reloads the rows from the ranking set with the fewest row changes, on
    // the calling thread; the real-time model then has the boards redrawn
    // and emits refreshAfterRank. False when skipped (the real-time model
    // of a swimming race, whose rows come from the heat rankings) or
    // failed (the rows are kept).
    bool refresh() override;
    // The swimming worker's entries: the rows replaced by the list (see
    // updateList / updateSwimmingList), after which the ranking counts as
    // computed. The ranks the rows carry stand: a row whose rank changed
    // is replaced even when its columns did not.
    void copyRank(Entities::EntityList<Entities::Ranking> list);
    void copySwimmingRank(Entities::EntityList<Entities::Ranking> list, uint rankLogicalChannel, uint laneOfFirst);
    // Reads the race's athletes into the table the athlete roles show, by
    // bib (the later of two with one bib wins; none without a bib). A
    // failure of the store leaves the table as it was and is passed on.
    void refreshAthleteTable();
    // The athlete of the table with that bib; null when none.
    Entities::EntityPtr<Entities::Athlete> athleteOfBib(qint64 bibNumber) const;
    // The first row the calling thread sees of that set and bib; null when
    // none.
    RankingPtr findVisibleRow(const QVariant& idRankingSet, int bibNumber) const;
    // Starts the reload job on the global thread pool (models with a ranking
    // worker only): it serves requestRefresh until stopRefreshJob. It also
    // follows the race's forerunner setting from then on.
    void startRefreshJob();
    // Ends the reload job and waits for it; nothing when none runs.
    void stopRefreshJob();
    // Asks the ranking worker for a complete computation; the rows are out
    // of date until it ends. Returns at once.
    Q_INVOKABLE void redoRanking(bool isRefreshAthletes = false, bool isResetFilters = false) override;
    // The race's forerunner setting changed: while it is on the model shows
    // no rows.
    void onForerunnerEnabledChanged(bool value);

    // --- Starting lists from the ranking (StartListsFromRanking) ---
    // Both read the rows as shown and append entries to the run's starting
    // list after its highest row index; athletes tied with the last one of
    // a block or a limit stay with it. A count that is no number (an
    // invalid one) limits nothing; a negative one counts as 0. False on a
    // failure, which is printed (the entry being written, or the failure's
    // text); the entries written before stay.
    // The first toBeInverted athletes in reverse order, then, unless
    // extract, the rest in rank order; at most toBeInserted entries.
    Q_INVOKABLE bool bibo(int toBeInverted, const QVariant& toBeInserted, int run, bool extract);
    // A pursuit start: the first toBeInserted athletes in rank order, each
    // after the leader by its gap in whole seconds (at most maxTime), the
    // leader at startDate startTime when both are given; renumbered from
    // startBib (their own bib in Aux) unless it is empty or 0. A start bib
    // that is no whole number of 0 or more is refused before anything is
    // written.
    Q_INVOKABLE bool gundersenList(const QVariant& toBeInserted, int run, const QString& startBib = QString(),
                                   const QString& maxTime = QString(), const QString& startTime = QString(),
                                   const QString& startDate = QString());

    // --- The rankings page (RankingPage) ---
    // The rankings a page offers for the open race, each a map of "text"
    // (what the page shows), "type" (a RankDisplayMode), "run" and "group"
    // (-1: every group of the run ranked apart; absent: no group filter):
    // every run up to the highest one timed (run 1 at least), the total
    // over them once there is more than one, and each run with groups
    // ranked group by group.
    Q_INVOKABLE QVariantList rankingChoices() const;
    // Ranks as the choice says, from the default filter, reading the
    // athletes' names anew; the rows follow when the computation ends.
    Q_INVOKABLE void showRanking(const QVariantMap& choice);
    bool isFollowingEvents() const { return m_followedEvents != nullptr; }
    // A burst of changes asks for one computation, after the burst.
    void setIsFollowingEvents(bool value);
    static constexpr int FollowDelayMs = 200;

    // --- Role values and row editing ---
    // The roles of the views beyond the columns of the row (roles 256 and
    // 257 on of the business list). The business names "Sex" and
    // "Category" are not listed again: a view that looks a role up by name
    // finds the row's or the athlete's value under one number only.
    enum Role {
        RankingPositionRole = Qt::UserRole + 100,
        SurnameRole,
        NameRole,
        AuxiliaryNameRole,
        NationRole,
        SexRole,
        BirthDateRole,
        CategoryRole,
        AthleteGroupNameRole,
        GroupNameRole,
        ClubRole,
        NotesRole,
        TimeGapRole,
        PenaltyGapRole
    };
    QHash<int, QByteArray> roleNames() const override;
    // Raw values: times and gaps in ticks, penalties as doubles, flags as
    // integers. Editing (setData) is the business list's: the columns only.
    QVariant data(const QModelIndex& index, int role) const override;
    // A row the map gives no set joins the model's own: the race file keeps
    // no row outside a set, and the model lists its own set only.
    bool addQmlObject(const QVariantMap& entityMap) override;

private:
    // The values of data, the list lock held.
    QVariant columnRoleValue(const Entities::Ranking& row, int rowNumber, int role) const;
    QVariant ownRoleValue(const RankingPtr& row, int rowNumber, int role) const;
    QVariant athleteValue(const RankingPtr& row, int role) const;
    QVariant gapValue(const Entities::Ranking& row, int rowNumber, int role) const;

public:

    // --- Requests as they were made, most recent last (for diagnostics) ---
    struct Redo
    {
        bool isRefreshAthletes = false;
        bool isResetFilters = false;
    };
    struct Purge
    {
        qlonglong bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
        bool refresh = false;
        bool waitIfNotComputed = false;
    };
    struct Display
    {
        EventTimes record;
        int displayMode = 0;
    };
    QVector<Redo> redoRequests() const;
    QVector<Purge> purges() const;
    QVector<Display> displays() const;
    // Stops the model's reload job and ranking worker (the race closing).
    void closeThread();
    int closeThreadRequests() const { return m_closeThreadRequests.load(); }
    // The worker that runs the computations; null without one, and once
    // the model's threads are closed.
    HandleRankingThread* rankingWorker() const { return m_handleRankingThread; }

signals:
    void rankingThreadFinished();
    void idRankingSetChanged();
    void rankRunChanged();
    void rankLogicalChannelChanged();
    void rankNandbitChanged();
    void rankGroupChanged();
    void rankBibNumberChanged();
    void rankResultTypeChanged();
    void isEnabledChanged();
    void maxLogicalChannelChanged();
    void isTakeOtherRunChanged();
    void refreshAfterRank();
    void isFollowingEventsChanged();

private:
    friend class RankingComputation;
    friend class RankingPage;
    friend class StartListsFromRanking;
    friend class RankQueries;
    friend class IncrementalRanking;
    friend class IncrementalReload;

    // The rows of the set in rank order, as the filter asks: the data
    // source of the list.
    Entities::EntityList<Entities::Ranking> rankedRows();
    Dal::RankOptions rankOptions(const boost::optional<int>& logicalChannel, const boost::optional<int>& group) const;
    void updateMaxLogicalChannel(int channel);
    // Computes the set into the race file under the events model's lock:
    // whether it ranks (false: only cleared), none when the computation
    // failed or was stopped and the set was left as it was.
    boost::optional<bool> writeRankingSet(const std::atomic<bool>* terminated);
    // After a computation: the rows reloaded at once or by the reload job.
    void reloadAfterComputation(bool refreshImmediately);
    bool isShowJumping() const;
    bool isStopwatchWithoutBibs() const;
    // A laps race: the athletes behind at the finish rank by the laps they
    // miss.
    bool isLapsMode() const;
    void removeUnusedRankingSets();
    // The filter under its lock, for the setters.
    template <typename Change>
    bool changeFilter(Change change);

    RaceState* m_race = nullptr;
    const bool m_isRealTime;
    const bool m_firstPhasePairing;
    std::atomic<bool> m_isForerunnerEnabled;
    std::atomic<bool> m_isEnabled{true};
    std::atomic<bool> m_isRankingUpdated{false};
    std::atomic<bool> m_isUseRunsForTotal{true};
    std::atomic<bool> m_isGroupChanged{false};
    std::atomic<int> m_maxLogicalChannel{0};
    std::atomic<int> m_closeThreadRequests{0};

    // Guards the filter fields below; the setters run on the model's thread,
    // the ranking worker and the computation read them from theirs.
    mutable QMutex m_filterMutex;
    QVariant m_idRankingSet;
    EventFilter m_eventFilter;
    boost::optional<int> m_rankGroup;
    Qiv3Enum::RankDisplayMode m_rankResultType = Qiv3Enum::RANK_RUN;
    bool m_isTakeOtherRun = false;
    boost::optional<int> m_rankLimit;
    boost::optional<int> m_rankOffset;

    // Serialises the reloads of the rows and the boards' group writer.
    QMutex m_updateMutex;
    // Guards the signalling of the reload request.
    QMutex m_requestMutex;

    // --- Fields of the list update and refresh ---
    // The diagnostics logs keep the most recent entries only: a long race
    // must not grow them without end. Called under m_requestsMutex.
    static constexpr int RequestLogLimit = 256;
    template <typename T>
    static void keepRecent(QVector<T>& log, T entry)
    {
        if (log.size() >= RequestLogLimit)
            log.remove(0, log.size() - RequestLogLimit + 1);
        log.append(std::move(entry));
    }
    void runRefreshJob();
    SignalSema requestSema() const;
    bool isRefreshJobQuit();
    // updateSwimmingList without its failure handling: a failure is passed on.
    void replaceSwimmingRows(const Entities::EntityList<Entities::Ranking>& list, uint rankLogicalChannel,
                             uint laneOfFirst);
    std::atomic<uint> m_laneOfFirst{0};
    // The rows of the set as the reload reads them: the written rows moved
    // in the rows of the last reload where that is enough (IncrementalReload),
    // else the whole set.
    Entities::EntityList<Entities::Ranking> reloadedRows(const QVector<QVariant>& changedRows);
    // The options of the one ORDINAL block the filter shows; none for any
    // other filter.
    boost::optional<Dal::RankOptions> oneBlockOptions() const;
    // Another change of the rows than a reload's: the rows of the last
    // reload are no longer those shown.
    void itemsChanged(ItemsChange kind, int first, int last,
                      const Entities::EntityList<Entities::Ranking>& entities) override;
    // Under m_requestMutex: the rows written since the last reload, and
    // whether anything else asked for one.
    QVector<QVariant> m_changedRows;
    bool m_isWholeReloadAsked = true;
    // Under the list mutex: the rows of the last reload and the options
    // they were ranked with (none when single rows cannot be moved in them),
    // and whether the reload is changing the rows now.
    Entities::EntityList<Entities::Ranking> m_reloadedRows;
    boost::optional<Dal::RankOptions> m_reloadedOptions;
    bool m_isReloading = false;
    // Under m_requestMutex.
    bool m_isRefreshJobQuit = false;
    QFuture<void> m_refreshJob;
    // Bib number text -> athlete; under the list mutex (mutex()).
    QHash<QString, Entities::EntityPtr<Entities::Athlete>> m_athleteTable;

    // --- Fields of the ranking worker ---
    // Runs the computations asked for by redoRanking; null for a model
    // without a ranking worker (a printout's model).
    HandleRankingThread* m_handleRankingThread = nullptr;
    // The worker sets the real-time model's run filter and result type
    // before each computation, without announcing them.
    friend class HandleRankingThread;
    void startRankingWorker();
    // Stops the reload job and the ranking worker, waiting for the
    // computation in progress: nothing computes for the model afterwards.
    void stopWorkers();

    // --- Fields of the rank queries ---
    // A run as the rows store it: a show-jumping second phase as its first
    // phase.
    uint storedRun(uint run) const;

    // --- Fields of the rankings page ---
    // The events model followed while isFollowingEvents; its connections.
    QAbstractItemModel* m_followedEvents = nullptr;
    QVector<QMetaObject::Connection> m_followConnections;
    QTimer* m_followTimer = nullptr;

    mutable QMutex m_requestsMutex;
    QVector<Redo> m_redoRequests;
    QVector<Purge> m_purges;
    QVector<Display> m_displays;

public:
    // The row limit set by setRankLimit; none: no limit.
    boost::optional<int> rankLimit() const;
};

} // namespace Kx::Qiv3::UI
