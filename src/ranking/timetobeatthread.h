#pragma once

#include "core/entities/entityptr.h"
#include "events/racestate.h"

#include <QObject>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class BoardOutput;

// The worker of the "Time to beat thread" of single-start, group-start and
// show-jumping races. Every 200 ms it compares the running time of the
// athlete on course (board slot 16) with the real-time ranking and keeps the
// race's time-to-beat state: the best time of the athlete's group, the last
// ranked time the running time has reached and the next one it can still
// beat. While the running time grows the scan goes on from where it stopped.
class TimeToBeatThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int TurnIntervalMs = 200;

    explicit TimeToBeatThread(RaceState* race, QObject* parent = nullptr);

    // One turn of the loop: the state brought up to date, the pages told to
    // redraw when it changed, and a reset asked for by a page served.
    void runTurn();

public slots:
    // Runs in the worker's thread once it has started: a turn every 200 ms
    // until quit.
    void process();
    // Runs at once in the thread that emits quit().
    void quitHandler();

signals:
    void quit();
    void finished();

private:
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;
    using TimeToBeat = RaceState::TimeToBeat;

    // Whether the state changed.
    bool updateState();
    bool isAthleteOfRankedRun(uint bibNumber, uint run) const;
    bool clearState(const TimeToBeat& state);
    // The row at a 1-based position of the real-time ranking; null outside.
    RankingPtr rowAt(int position) const;
    bool isInGroup(const RankingPtr& row) const;
    RankingPtr nextToBeat(int position, int rowCount) const;
    void sleepUntilNextTurn();

    std::atomic<bool> m_terminated{false};
    RaceState* m_race;
    RankingsListModelEx* m_model;
    BoardOutput* m_displayboard;
    // The group of the real-time ranking during the turn.
    boost::optional<int> m_rankGroup;
};

} // namespace Kx::Qiv3::UI
