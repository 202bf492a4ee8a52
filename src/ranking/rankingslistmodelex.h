#pragma once

#include "core/qiv3enum.h"
#include "events/eventtimes.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <atomic>

namespace Kx::Qiv3::UI {

// The rankings list model of the open race. So far it keeps the run it ranks
// and the purges it was asked for; the computation and the rows come with the
// ranking subsystem.
class RankingsListModelEx : public QObject
{
    Q_OBJECT
    // Whether the model ranks as events arrive (the real-time ranking).
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)

public:
    // One redoRanking request as it was made.
    struct Redo
    {
        bool isRefreshAthletes = false;
        bool isResetFilters = false;
    };

    // One rankPurge request as it was made.
    struct Purge
    {
        qlonglong bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
        bool refresh = false;
        bool waitIfNotComputed = false;
    };

    explicit RankingsListModelEx(QObject* parent = nullptr);

    bool isEnabled() const { return m_isEnabled.load(std::memory_order_relaxed); }
    void setIsEnabled(bool value);
    // Sets the flag as a loaded setting: without announcing it.
    void loadIsEnabled(bool value) { m_isEnabled.store(value, std::memory_order_relaxed); }

    // Asks for the ranking to be computed again; it is out of date until
    // then. So far the requests are kept.
    void redoRanking(bool isRefreshAthletes, bool isResetFilters);
    QVector<Redo> redoRequests() const;
    // Whether the ranking is up to date: set when a computation finished,
    // cleared by redoRanking.
    bool isRankingUpdated() const { return m_isRankingUpdated.load(); }
    void setRankingUpdated(bool value) { m_isRankingUpdated.store(value); }

    uint rankRun() const;
    void setRankRun(uint run);

    // Removes the bib's ranking rows of that run and channel; true when
    // something was removed.
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh, bool waitIfNotComputed);
    QVector<Purge> purges() const;

    // The channel the real-time ranking ranks by.
    uint rankLogicalChannel() const { return m_rankLogicalChannel.load(); }
    void setRankLogicalChannel(uint channel) { m_rankLogicalChannel.store(channel); }
    // Puts the result into the ranking shown on the boards; true when the
    // boards have something new to show. So far the requests are kept and
    // every one counts as new.
    struct Display
    {
        EventTimes record;
        int displayMode = 0;
    };
    bool rankDisplay(const EventTimes& record, int displayMode);
    QVector<Display> displays() const;

    // Stops the model's ranking worker. So far the model has none: the
    // requests are counted.
    void closeThread() { ++m_closeThreadRequests; }
    int closeThreadRequests() const { return m_closeThreadRequests.load(); }

signals:
    void isEnabledChanged();

private:
    std::atomic<bool> m_isEnabled{false};
    std::atomic<bool> m_isRankingUpdated{false};
    std::atomic<int> m_closeThreadRequests{0};
    mutable QMutex m_mutex;
    QVector<Redo> m_redoRequests;
    uint m_rankRun = 0;
    QVector<Purge> m_purges;
    std::atomic<uint> m_rankLogicalChannel{Qiv3Enum::QSTOP};
    QVector<Display> m_displays;
};

} // namespace Kx::Qiv3::UI
