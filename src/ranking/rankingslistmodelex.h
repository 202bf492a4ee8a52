#pragma once

#include "biz/rankingslistmodel.h"
#include "core/qiv3enum.h"
#include "dal/interfaces/rankoptions.h"
#include "events/eventfilter.h"
#include "events/eventtimes.h"

#include <QMutex>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class RankingComputation;
class RunningRace;

// The user-interface list model of one ranking set: the Ranking rows that
// share its idRankingSet, read back in rank order. Its filter properties say
// which events the computation (calcRanking) ranks and which rows the ranked
// listing returns. The open race has two: the real-time one (its set is the
// race's id) and the one of the ranking page (a new set at every opening).
//
// The background workers, the list update after a computation and the rank
// queries come later: until then redoRanking, rankPurge and rankDisplay keep
// the requests they were given, and closeThread counts its calls.
class RankingsListModelEx : public Biz::RankingsListModel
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

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    // The default nand-mask: start, aux, annulled, not started, not
    // arrived, disqualified, eliminated, skipped, forerunner, skipped lap;
    // in swimming also the manual touches.
    static constexpr qint64 DefaultNandMask = 4760489;
    static constexpr qint64 SwimmingNandMask = 38314921;
    // Rank flags that put a row out of the ranking.
    static constexpr qint64 OutOfRankingFlags = 0xF8;

    // A model without a race ranks nothing and touches no race file. The
    // construction empties the model's own set; the real-time model, made
    // once per opening, also removes the sets earlier openings left.
    explicit RankingsListModelEx(RunningRace* race = nullptr, const QVariant& idRankingSet = QVariant(),
                                 bool isRealTime = false, bool noRankingThread = true, QObject* parent = nullptr);
    // Deletes the model's set from the race file.
    ~RankingsListModelEx() override;

    RunningRace* race() const { return m_race; }
    bool isRealTime() const { return m_isRealTime; }

    // --- Properties ---
    QVariant idRankingSet() const;
    void setIdRankingSet(const QVariant& value);
    uint rankRun() const;
    // In show jumping a second-phase run (100 and above) is stored as its
    // first-phase run.
    void setRankRun(uint run);
    uint rankLogicalChannel() const;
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
    void setRankResultType(Qiv3Enum::RankDisplayMode type);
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
    Q_INVOKABLE void resetFilter();

    // --- Computation ---
    // Writes the ranking set anew from the events of the race, all rows in
    // one transaction: a failure leaves the set as it was and is passed on.
    // terminated, when given, is read before each event of a scan; once set
    // the rows are dropped. Then the rows are reloaded at once
    // (refreshImmediately) or a reload is asked for.
    void calcRanking(bool refreshImmediately, const volatile bool* terminated);
    Q_INVOKABLE void calcRanking(bool refreshImmediately) { calcRanking(refreshImmediately, nullptr); }
    Q_INVOKABLE void calcRanking() { calcRanking(false, nullptr); }
    // Empties the model and deletes its set from the race file.
    Q_INVOKABLE void clearRank();
    // Whether the rows are the result of a finished computation.
    bool rankingComputed() const { return m_isRankingUpdated.load(); }
    // The same flag under the name its readers use.
    bool isRankingUpdated() const { return m_isRankingUpdated.load(); }
    void setRankingUpdated(bool value) { m_isRankingUpdated.store(value); }
    // Whether two rows differ in any value that is shown or ranked.
    static bool isRankingRowChanged(const Entities::Ranking& a, const Entities::Ranking& b);
    // The event's Aux counts as its challenge (dual-lane programs that rank
    // by challenges, in a bracket run when brackets are used).
    bool isChallengeEvent(const EventPtr& event) const;
    // Stores one row of the set. time and penalty (or speed) may be absent.
    void addRankingRow(uint bibNumber, uint run, uint logicalChannel, qint64 lap, const boost::optional<uint>& group,
                       const boost::optional<qint64>& heat, const boost::optional<qint64>& challenge,
                       const boost::optional<qint64>& time, const boost::optional<double>& penalty,
                       const EventPtr& event, qint64 rankFlags, bool refresh);
    // Show jumping: the record as the run's phase rank type ranks it.
    void showJumpingGetResultForRanking(EventTimes& record, const EventPtr& event);
    // Asks the model's reload job for a reload: the requests collapse into
    // one.
    void requestRefresh();

    // --- Requests served later by the ranking workers ---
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
    // Asks for the ranking to be computed again; it is out of date until
    // then.
    Q_INVOKABLE void redoRanking(bool isRefreshAthletes = false, bool isResetFilters = false);
    QVector<Redo> redoRequests() const;
    // Removes the bib's ranking rows of that run and channel; true when
    // something was removed. So far the requests are kept.
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh, bool waitIfNotComputed);
    QVector<Purge> purges() const;
    // Puts the result into the ranking shown on the boards; true when the
    // boards have something new to show. So far every request counts as new.
    bool rankDisplay(const EventTimes& record, int displayMode);
    QVector<Display> displays() const;
    // Stops the model's ranking worker; so far the calls are counted.
    void closeThread() { ++m_closeThreadRequests; }
    int closeThreadRequests() const { return m_closeThreadRequests.load(); }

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

private:
    friend class RankingComputation;

    // The rows of the set in rank order, as the filter asks: the data
    // source of the list.
    Entities::EntityList<Entities::Ranking> rankedRows();
    Dal::RankOptions rankOptions(const boost::optional<int>& logicalChannel, const boost::optional<int>& group) const;
    void updateMaxLogicalChannel(int channel);
    bool isShowJumping() const;
    bool isStopwatchWithoutBibs() const;
    // A laps race: the athletes behind at the finish rank by the laps they
    // miss.
    bool isLapsMode() const;
    void removeUnusedRankingSets();
    // The filter under its lock, for the setters.
    template <typename Change>
    bool changeFilter(Change change);

    RunningRace* m_race = nullptr;
    const bool m_isRealTime;
    const bool m_firstPhasePairing;
    const bool m_isForerunnerEnabled;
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

    mutable QMutex m_requestsMutex;
    QVector<Redo> m_redoRequests;
    QVector<Purge> m_purges;
    QVector<Display> m_displays;
};

} // namespace Kx::Qiv3::UI
