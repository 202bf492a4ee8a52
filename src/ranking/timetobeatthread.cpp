/*
 * Keeps a race's time-to-beat state current from a polling loop in a worker thread. Each turn
 * takes the running athlete and time from the display board, walks the ranking rows up to that
 * time and stores what it found in the race, where the next turn picks it up as its starting
 * point. The object must live in the thread that runs process(); emitting quit() ends the loop,
 * and finished() follows.
 */
#include "ranking/timetobeatthread.h"

#include "core/entities/ranking.h"
#include "core/kxexception.h"
#include "core/showjumpingruns.h"
#include "events/boardoutput.h"
#include "events/timingprogram.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"

#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// How often a sleeping worker looks whether it was asked to quit.
constexpr int QuitCheckMs = 20;

} // namespace

TimeToBeatThread::TimeToBeatThread(RaceState* race, QObject* parent)
    : QObject(parent),
      m_race(race),
      m_model(race ? race->realTimeRankingModel() : nullptr),
      m_displayboard(race ? race->displayboard() : nullptr)
{
    // process() keeps the worker's event loop busy, so a queued slot would not run until the loop
    // had ended; the direct call sets the atomic flag from the emitting thread.
    connect(this, &TimeToBeatThread::quit, this, &TimeToBeatThread::quitHandler, Qt::DirectConnection);
}

void TimeToBeatThread::process()
{
    Q_ASSERT(QThread::currentThread() == thread());
    while (!m_terminated) {
        try {
            runTurn();
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
        // Outside the try, so a turn that throws is followed by the same pause.
        sleepUntilNextTurn();
    }
    emit finished();
}

void TimeToBeatThread::quitHandler()
{
    m_terminated = true;
}

void TimeToBeatThread::sleepUntilNextTurn()
{
    // Ten naps of 20 ms make up the 200 ms, so quit is noticed after about one nap.
    for (int slept = 0; slept < TurnIntervalMs && !m_terminated; slept += QuitCheckMs)
        QThread::msleep(QuitCheckMs);
}

void TimeToBeatThread::runTurn()
{
    if (!m_race)
        return;
    if (m_model && m_displayboard && updateState())
        m_race->setTimeToBeatRedraws(m_displayboard->timeToBeatPageCount());
    m_race->takeTimeToBeatReset();
}

// The athlete on course is ranked against the real-time ranking's run; in
// show jumping its second phase counts as that run.
bool TimeToBeatThread::isAthleteOfRankedRun(uint bibNumber, uint run) const
{
    if (!m_model->rankingComputed() || bibNumber == 0)
        return false;
    const uint rankedRun = m_model->rankRun();
    return run == rankedRun ||
           (m_race->programType() == RaceParameters::ShowJumpingProgram &&
            run == ShowJumpingRuns::phase2Run(rankedRun));
}

bool TimeToBeatThread::clearState(const TimeToBeat& state)
{
    m_race->setTimeToBeat(TimeToBeat());
    // Only a state that held a position counts as changed, so repeated clearing asks for one
    // redraw.
    return bool(state.timeToBeatPosition);
}

bool TimeToBeatThread::updateState()
{
    const TimeToBeat state = m_race->timeToBeat();
    const BoardOutput::BoardAthlete athlete =
        m_displayboard->slotAthlete(BoardOutput::RunningAthleteSlot);
    const uint bibNumber = athlete.bibNumber.value_or(0);
    if (!isAthleteOfRankedRun(bibNumber, athlete.run))
        return clearState(state);

    qint64 runningTime = 0;
    m_displayboard->getRunningTime(BoardOutput::RunningAthleteSlot, &runningTime);
    const int rowCount = m_model->rowCount();
    // isInGroup compares against this copy, so it must be set before the scan.
    m_rankGroup = m_model->rankGroup();

    // Where the scan starts: from the top, from where it stopped, or not at
    // all while nothing moved.
    int position = 1;
    RankingPtr lastReached;
    RankingPtr best;
    if (state.timeToBeatPosition) {
        const int stored = int(*state.timeToBeatPosition);
        if (stored > rowCount)
            return false;
        const RankingPtr previous = stored >= 2 ? rowAt(stored - 1) : RankingPtr();
        const RankingPtr current = rowAt(stored);
        // With times 60, 62 and 65 and a stored position of 2, a running time of 59 is below row 1
        // and restarts the scan; 61 leaves the state alone; 62 resumes at row 2, since an equal
        // time counts as reached, and stops at 3.
        const bool wentBack = previous && runningTime < previous->NetTime();
        if (!wentBack) {
            if (!current || current->NetTime() > runningTime)
                return false;
            position = stored;
            lastReached = state.lastBeatenRow;
            best = state.bestRow;
        }
    }

    for (; position <= rowCount; ++position) {
        const RankingPtr row = rowAt(position);
        if (!row || runningTime < row->NetTime() || row->BibNumber() == qint64(bibNumber))
            break;
        // Rows of other groups still advance position, which therefore counts places in the whole
        // ranking.
        if (!isInGroup(row))
            continue;
        if (!best)
            best = row;
        lastReached = row;
    }

    // The athlete already has a ranked time in the run: nothing to beat.
    if (position <= rowCount) {
        const RankingPtr own = rowAt(position);
        if (own && own->BibNumber() == qint64(bibNumber))
            return clearState(state);
    }

    const RankingPtr next = nextToBeat(position, rowCount);
    // With no row of the group reached yet, the next one is also the group's best.
    if (!best)
        best = next;
    // Rows a reload left alone keep their objects: identity tells an
    // unchanged state.
    const bool changed = !state.timeToBeatPosition || state.lastBeatenRow != lastReached ||
                         state.nextToBeatRow != next || state.bestRow != best;
    m_race->setTimeToBeat(TimeToBeat{uint(position), lastReached, next, best});
    return changed;
}

RankingsListModelEx::RankingPtr TimeToBeatThread::nextToBeat(int position, int rowCount) const
{
    for (int candidate = position; candidate <= rowCount; ++candidate) {
        const RankingPtr row = rowAt(candidate);
        // A missing row ends the search with null instead of being skipped.
        if (!row || isInGroup(row))
            return row;
    }
    return RankingPtr();
}

RankingsListModelEx::RankingPtr TimeToBeatThread::rowAt(int position) const
{
    RankingPtr row;
    if (position < 1 || !m_model->getRankData(position - 1, row))
        return RankingPtr();
    return row;
}

bool TimeToBeatThread::isInGroup(const RankingPtr& row) const
{
    const boost::optional<qint64> group = row->RankingGroup();
    if (!group || !m_rankGroup)
        return !group && !m_rankGroup;
    // Only the low 32 bits count: a group of -1 equals 4294967295.
    return quint32(*group) == quint32(*m_rankGroup);
}

} // namespace Kx::Qiv3::UI
