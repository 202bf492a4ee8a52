#include "racedata/nexttoslistmodelex.h"

#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "racedata/logcategories.h"
#include "racedata/racedatamodel.h"
#include "racedata/startinglistslistmodelex.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Event;
using Entities::NextTo;
using NextToPtr = NextTosListModelEx::NextToPtr;
using NextToList = NextTosListModelEx::NextToList;

namespace {

constexpr qint64 StartChannel = 0;
// The highest lap the vintage-car configurations look at when the events
// report the finish as their highest channel.
constexpr uint HighestVintageLap = 20;
// A group's start stands for each bib of the group: the lists name athletes.
constexpr bool ByAthlete = true;
constexpr int StopWaitMs = 100;
// How long the model's thread waits for the end of a pass between two
// servings of its events.
constexpr unsigned long ModelThreadWaitMs = 2;
// The pause in the requests after which a pass cut short starts again:
// longer than the gap between two finishes stored in a burst, shorter than
// any gap an operator or a course leaves.
constexpr unsigned long RestartPauseMs = 20;

bool isPending(const NextTo& row)
{
    return !row.Flag() || (*row.Flag() & NextTosListModelEx::CompletedFlag) == 0;
}

bool isStopRow(const NextTo& row)
{
    return row.LogicalChannel() == NextTosListModelEx::StopChannel;
}

// Bib, channel and run: what makes one expectation.
struct ExpectationKey
{
    qint64 bibNumber;
    qint64 logicalChannel;
    qint64 run;
    bool operator==(const ExpectationKey& other) const
    {
        return bibNumber == other.bibNumber && logicalChannel == other.logicalChannel && run == other.run;
    }
};

uint qHash(const ExpectationKey& key, uint seed = 0)
{
    return ::qHash(key.bibNumber, seed) ^ ::qHash(key.logicalChannel, seed + 0x9e37) ^ ::qHash(key.run, seed + 0x79b9);
}

ExpectationKey expectationOf(const NextTo& row)
{
    return {row.BibNumber(), row.LogicalChannel(), row.Run()};
}

// The rows still expected, by bib, channel and run: the first in list order
// where several are. The model holds every row of the race, so this answers
// for the race file without a query per candidate.
QHash<ExpectationKey, NextToPtr> pendingByExpectation(const NextToList& rows)
{
    QHash<ExpectationKey, NextToPtr> pending;
    for (const NextToPtr& row : rows) {
        if (isPending(*row) && !pending.contains(expectationOf(*row)))
            pending.insert(expectationOf(*row), row);
    }
    return pending;
}

// The rows of the race alone: a race file holds the lists of each of its
// races, and a pass that took another race's rows for its own would keep
// them in its lists (or clear them from the file).
Biz::NextTosListModel::DataSource rowsOfRace(const RaceState* race)
{
    if (!race)
        return {};
    return [race] { return Biz::NextTosBiz().listFilter(RaceDataExchange::raceKeyOf(race)); };
}

// The order of the stored lists: by RowIndex, then Ticks (none first), then
// bib.
bool isListedBefore(const NextTo& a, const NextTo& b)
{
    if (a.RowIndex() != b.RowIndex())
        return a.RowIndex() < b.RowIndex();
    if (a.Ticks() != b.Ticks())
        return !a.Ticks() || (b.Ticks() && *a.Ticks() < *b.Ticks());
    return a.BibNumber() < b.BibNumber();
}

// The expected row the race file answers for (NextTosDal::getNextTo),
// looked up in a copy of the rows: with a bib, a channel and a direction
// the pending row next to the bib's last row of the channel; with a bib
// alone the bib's pending row; otherwise the first pending row by channel
// and list order.
NextToPtr expectedRowIn(const NextToList& rows, const boost::optional<int>& logicalChannel, bool onlyRealChannels,
                        const boost::optional<int>& bibNumber, const boost::optional<bool>& forward)
{
    const auto isCandidate = [&](const NextTo& row) {
        return (!logicalChannel || row.LogicalChannel() == *logicalChannel)
               && (!onlyRealChannels || row.LogicalChannel() <= qint64(Qiv3Enum::QMAX_LAP_NUMBER)) && row.Flag()
               && isPending(row);
    };
    const auto byChannelAndOrder = [](const NextToPtr& a, const NextToPtr& b) {
        if (a->LogicalChannel() != b->LogicalChannel())
            return a->LogicalChannel() < b->LogicalChannel();
        return isListedBefore(*a, *b);
    };
    // The first by channel and list order, the earlier row on a tie: found
    // in one pass over the rows, without a copy of the candidates, as this
    // runs for every finish while the lists are redone.
    const auto firstOf = [&](const auto& wanted) {
        NextToPtr first;
        for (const NextToPtr& row : rows) {
            if (isCandidate(*row) && wanted(*row) && (!first || byChannelAndOrder(row, first)))
                first = row;
        }
        return first;
    };
    const bool ofBib = bibNumber && *bibNumber != 0;
    if (!ofBib)
        return firstOf([](const NextTo&) { return true; });
    if (!forward || !logicalChannel)
        return firstOf([&bibNumber](const NextTo& row) { return row.BibNumber() == *bibNumber; });
    bool hasOwnRow = false;
    qint64 ownRowIndex = 0;
    for (const NextToPtr& row : rows) {
        if (row->LogicalChannel() == *logicalChannel && row->BibNumber() == *bibNumber
            && (!hasOwnRow || row->RowIndex() > ownRowIndex)) {
            hasOwnRow = true;
            ownRowIndex = row->RowIndex();
        }
    }
    if (!hasOwnRow)
        return {};
    NextToPtr found;
    for (const NextToPtr& row : rows) {
        if (!isCandidate(*row))
            continue;
        const bool beyond = *forward ? row->RowIndex() > ownRowIndex : row->RowIndex() < ownRowIndex;
        if (!beyond)
            continue;
        if (!found || (*forward ? isListedBefore(*row, *found) : isListedBefore(*found, *row)))
            found = row;
    }
    return found;
}

} // namespace

void NextTosListModelEx::Changes::noteChannel(qint64 logicalChannel)
{
    lists = true;
    if (logicalChannel == StopChannel)
        stop = true;
    else
        lap = true;
}

NextTosListModelEx::NextTosListModelEx(RaceState* race, QObject* parent)
    : NextTosListModel(parent, rowsOfRace(race), true),
      m_race(race),
      m_events(race ? race->eventsModel() : nullptr),
      m_forerunnerMode(race && race->isForerunnerEnabled())
{
    if (m_events)
        connect(m_events, &QAbstractItemModel::dataChanged, this, [this] { refresh(); });
    if (m_race) {
        // The timing workers look a bib's row up in the race file while
        // they wait for the finish.
        Dal_QxORM::addNextTosLookupIndex();
        connect(m_race, &RaceState::isForerunnerEnabledChanged, this,
                &NextTosListModelEx::onForerunnerModeChanged);
        connect(m_race, &RaceState::currentRunChanged, this, &NextTosListModelEx::onCurrentRunChanged);
    }
    m_lastCompleteRows = rowsSnapshot();
    m_job = QtConcurrent::run(QThreadPool::globalInstance(), [this] { calcLists(); });
}

NextTosListModelEx::~NextTosListModelEx()
{
    if (!isCalculationStopped()) {
        qCWarning(lcRaceData) << "The next-to lists were not stopped before their model went; stopping them now";
        stopCalcLists();
    }
}

// --- Rows ---

bool NextTosListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    try {
        QMutexLocker locker(mutex());
        if (!NextTosListModel::setData(index, value, role))
            return false;
        const NextToPtr row = at(index.row());
        emit isNextToCompletedChanged();
        if (row && isStopRow(*row))
            emit isNextToStopChanged();
        else
            emit isNextToLapChanged();
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

NextToPtr NextTosListModelEx::add(NextToPtr entity)
{
    try {
        QMutexLocker locker(mutex());
        syncViews();
        biz().setRowIndex(RaceDataExchange::raceKeyOf(m_race), entity);
        const NextToPtr stored = biz().add(entity);
        if (!stored)
            return stored;
        // The rows of the channel from the new place on moved up in the
        // store; the listed ones follow, each as a changed copy.
        const NextToList listed = rows();
        int insertAt = -1;
        for (int row = 0; row < listed.size(); ++row) {
            const NextToPtr& current = listed.at(row);
            if (current->LogicalChannel() != stored->LogicalChannel() || current->RowIndex() < stored->RowIndex())
                continue;
            if (insertAt < 0)
                insertAt = row;
            const NextToPtr moved = Entities::copyOf(*current);
            moved->setRowIndex(current->RowIndex() + 1);
            entityChanged(current, moved);
        }
        if (insertAt < 0)
            insertAt = int(listed.size());
        placeRow(insertAt, stored);
        rowsChanged(insertAt, int(rows().size()) - 1);
        return stored;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

int NextTosListModelEx::indexOf(const NextToList& list, const NextToPtr& entity) const
{
    if (!entity)
        return -1;
    const ExpectationKey wanted = expectationOf(*entity);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && expectationOf(*list.at(i)) == wanted && isPending(*list.at(i)))
            return i;
    }
    return -1;
}

void NextTosListModelEx::swap(const QModelIndex& index1, const QModelIndex& index2)
{
    try {
        QMutexLocker locker(mutex());
        const int count = int(rows().size());
        const int row1 = index1.row();
        const int row2 = index2.row();
        if (row1 < 0 || row1 >= count || row2 < 0 || row2 >= count)
            return;
        const NextToPtr first = entityOfShownRow(row1);
        const NextToPtr second = entityOfShownRow(row2);
        const NextToPtr firstMoved = Entities::copyOf(*first);
        const NextToPtr secondMoved = Entities::copyOf(*second);
        firstMoved->setRowIndex(second->RowIndex());
        secondMoved->setRowIndex(first->RowIndex());
        biz().update(firstMoved);
        biz().update(secondMoved);
        // Each row takes the other's entity: their places are exchanged.
        entityChanged(first, secondMoved);
        entityChanged(second, firstMoved);
        locker.unlock();
        emit itemsSwapped();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// --- Lookups ---

NextToPtr NextTosListModelEx::getNextTo(const boost::optional<uint>& logicalChannel, bool onlyRealChannels,
                                        const boost::optional<int>& bibNumber, const boost::optional<bool>& forward)
{
    const boost::optional<int> channel = logicalChannel ? boost::optional<int>(int(*logicalChannel)) : boost::none;
    {
        QMutexLocker calc(&m_calcMutex);
        if (m_stopRequested)
            return {};
        // While a recalculation is due the stored rows may be half done: the
        // answer comes from the lists as the last complete pass left them,
        // without waiting for the next.
        if (m_requestPending || !m_listsReady) {
            const NextToList lastComplete = m_lastCompleteRows;
            calc.unlock();
            return expectedRowIn(lastComplete, channel, onlyRealChannels, bibNumber, forward);
        }
    }
    try {
        QMutexLocker locker(mutex());
        return biz().getNextTo(RaceDataExchange::raceKeyOf(m_race), channel, onlyRealChannels, bibNumber, forward);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

void NextTosListModelEx::waitForLists()
{
    const bool onModelThread = QThread::currentThread() == thread();
    QMutexLocker calc(&m_calcMutex);
    while ((m_requestPending || !m_listsReady) && !m_stopRequested) {
        if (!onModelThread) {
            m_listsComputed.wait(&m_calcMutex);
            continue;
        }
        // The pass waits for this thread to apply its changes.
        calc.unlock();
        QCoreApplication::processEvents();
        calc.relock();
        m_listsComputed.wait(&m_calcMutex, ModelThreadWaitMs);
    }
}

NextToPtr NextTosListModelEx::neighbourStopEntry(int bibNumber, int run, bool forward) const
{
    QMutexLocker locker(mutex());
    const NextToList& listed = rows();
    const auto ofRun = [run](const NextTo& row) { return run == 0 || row.Run() == run; };
    const auto isCandidate = [](const NextTo& row) { return isStopRow(row) && isPending(row) && row.BibNumber() != 0; };
    const int count = int(listed.size());
    if (bibNumber == 0) {
        for (int i = 0; i < count; ++i) {
            const NextTo& row = *listed.at(forward ? i : count - 1 - i);
            if (isStopRow(row) && isPending(row) && ofRun(row))
                return listed.at(forward ? i : count - 1 - i);
        }
        return {};
    }
    const auto own = std::find_if(listed.cbegin(), listed.cend(), [&](const NextToPtr& row) {
        return isStopRow(*row) && row->BibNumber() == bibNumber && ofRun(*row);
    });
    if (own == listed.cend())
        return {};
    const int ownRow = int(own - listed.cbegin());
    for (int i = ownRow + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
        if (isCandidate(*listed.at(i)))
            return listed.at(i);
    }
    return {};
}

NextToPtr NextTosListModelEx::getNextStopEntry(int bibNumber, int run) const
{
    return neighbourStopEntry(bibNumber, run, true);
}

NextToPtr NextTosListModelEx::getPreviousStopEntry(int bibNumber, int run) const
{
    return neighbourStopEntry(bibNumber, run, false);
}

NextToList NextTosListModelEx::getPendingStopEntries() const
{
    QMutexLocker locker(mutex());
    NextToList pending;
    for (const NextToPtr& row : rows()) {
        if (isStopRow(*row) && row->BibNumber() != 0 && row->Flag() && isPending(*row))
            pending.append(row);
    }
    return pending;
}

QString NextTosListModelEx::getNextStopBibNumbers(int maxCount) const
{
    QStringList bibs;
    for (const NextToPtr& row : getPendingStopEntries()) {
        const bool forerunner = (*row->Flag() & EventFlags::FORERUNNER_FLAG) != 0;
        bibs << (forerunner ? tr("F", "Forerunner") : QString()) + QString::number(row->BibNumber());
        if (bibs.size() >= maxCount)
            break;
    }
    return bibs.join(QLatin1Char(','));
}

// --- Requests ---

bool NextTosListModelEx::timesPassages() const
{
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    return program && program->timesPassages();
}

bool NextTosListModelEx::isPcOnlineWithStartList() const
{
    if (!timesPassages())
        return false;
    const int configuration = m_race->pcOnlineConfiguration();
    return configuration == POEnum::AUTOSTORICHE || configuration == POEnum::START_MODE;
}

bool NextTosListModelEx::computesLists() const
{
    return !timesPassages() || isPcOnlineWithStartList();
}

void NextTosListModelEx::postRequestLocked()
{
    m_listsReady = false;
    m_requestPending = true;
    m_requestPosted.wakeAll();
}

bool NextTosListModelEx::refresh()
{
    QMutexLocker calc(&m_calcMutex);
    if (!m_stopRequested && computesLists())
        postRequestLocked();
    return true;
}

void NextTosListModelEx::recreate()
{
    QMutexLocker calc(&m_calcMutex);
    if (m_stopRequested || !computesLists())
        return;
    m_listsReady = false;
    clear();
    postRequestLocked();
}

void NextTosListModelEx::stopCalcLists()
{
    {
        QMutexLocker calc(&m_calcMutex);
        m_stopRequested = true;
        postRequestLocked();
        m_listsComputed.wakeAll();
    }
    while (!m_job.isFinished())
        Utils::processEvents(StopWaitMs, 0);
}

bool NextTosListModelEx::isListsReady() const
{
    QMutexLocker calc(&m_calcMutex);
    return m_listsReady && !m_requestPending;
}

bool NextTosListModelEx::isCalculationStopped() const
{
    return m_job.isFinished();
}

bool NextTosListModelEx::isInterrupted()
{
    QMutexLocker calc(&m_calcMutex);
    return m_stopRequested || m_requestPending;
}

void NextTosListModelEx::throwIfInterrupted()
{
    if (isInterrupted())
        throw Interrupted();
}

void NextTosListModelEx::onForerunnerModeChanged(bool enabled)
{
    if (enabled == m_forerunnerMode)
        return;
    m_forerunnerMode = enabled;
    refresh();
}

void NextTosListModelEx::onCurrentRunChanged()
{
    if (m_race && m_race->isOpen() && (!timesPassages() || !isPcOnlineWithStartList()))
        refresh();
}

// --- The job ---

void NextTosListModelEx::calcLists()
{
    Utils::setCurrentThreadName(QStringLiteral("CalcListThread"));
    bool cutShort = false;
    while (waitForRequest(cutShort)) {
        cutShort = false;
        try {
            computePass();
        } catch (const Interrupted&) {
            cutShort = true;
            continue;
        } catch (const std::exception& failure) {
            Exceptions::inlineExceptionHandler(failure.what(), "NextTosListModelEx::refresh()", __FILE__, __LINE__);
        }
        endPass();
    }
    Dal_QxORM::removeDatabaseByThread();
}

// Takes the request; false once stopped. After a pass that a newer request
// cut short, the requests come faster than a pass ends: starting again at
// once would be cut short in turn, once per request, so the pass waits for
// them to pause.
bool NextTosListModelEx::waitForRequest(bool afterCutShort)
{
    QMutexLocker calc(&m_calcMutex);
    while (!m_requestPending && !m_stopRequested)
        m_requestPosted.wait(&m_calcMutex);
    m_requestPending = false;
    if (afterCutShort)
        waitForPauseInRequestsLocked();
    return !m_stopRequested;
}

// Every request within the pause is taken and starts the pause anew.
void NextTosListModelEx::waitForPauseInRequestsLocked()
{
    while (!m_stopRequested) {
        const bool woken = m_requestPosted.wait(&m_calcMutex, RestartPauseMs);
        if (m_requestPending)
            m_requestPending = false;
        else if (!woken)
            return;
    }
}

void NextTosListModelEx::computePass()
{
    const NextToList candidates = collectCandidates();
    throwIfInterrupted();
    if (candidates.isEmpty()) {
        if (rowCount() > 0) {
            m_changes.lists = m_changes.lap = m_changes.stop = true;
            onModelThread([this] { clear(); });
        }
        return;
    }
    bool anyKept = false;
    markNoLongerExpected(candidates, anyKept);
    throwIfInterrupted();
    if (!anyKept && rowCount() > 0)
        onModelThread([this] { clear(); });
    storeNewlyExpected(candidates);
}

NextToList NextTosListModelEx::collectCandidates()
{
    NextToList candidates;
    if (!m_events)
        return candidates;
    uint run = m_race ? m_race->currentRun() : 0;
    uint step = 1;
    if (isPcOnlineWithStartList()) {
        addStartCandidates(candidates);
        run = 0;
        step = 2;
    }
    uint highestLap = m_events->getMaxLapNumber(run);
    if (isPcOnlineWithStartList() && highestLap == uint(StopChannel))
        highestLap = HighestVintageLap;
    for (uint lap = step; lap <= highestLap + step; lap += step) {
        throwIfInterrupted();
        addEventCandidates(candidates, m_events->listRunningEvents(run, int(lap), int(step), ByAthlete), lap);
    }
    if (!timesPassages())
        addEventCandidates(candidates, m_events->listRunningEvents(run, boost::none, boost::none, ByAthlete),
                            StopChannel);
    return candidates;
}

void NextTosListModelEx::addStartCandidates(NextToList& candidates)
{
    if (m_race->pcOnlineConfiguration() == POEnum::AUTOSTORICHE)
        emit passagesCountChanged(m_events->getNumberOfPassages(0, Qiv3Enum::QNO_LOGICAL_CHANNEL),
                                  int(m_events->getLastNumberInTubes()), int(m_events->getLastTubeNumber()));
    StartingListsListModelEx* next = m_race->nextStartingListModel();
    if (!next)
        return;
    next->refresh();
    for (const auto& entry : next->getStartingLists()) {
        throwIfInterrupted();
        if (!entry->BibNumber() || !entry->Run())
            continue;
        const auto candidate = NextToPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        candidate->setidRace(RaceDataExchange::raceOf(m_race));
        candidate->setBibNumber(*entry->BibNumber());
        candidate->setRun(*entry->Run());
        candidate->setLogicalChannel(StartChannel);
        candidate->setFlag(qint64(0));
        candidates.append(candidate);
    }
}

void NextTosListModelEx::addEventCandidates(NextToList& candidates, const Entities::EntityList<Event>& events,
                                            qint64 logicalChannel)
{
    for (const auto& event : events) {
        throwIfInterrupted();
        if (event->BibNumber() != 0 && event->Run() != 0)
            candidates.append(candidateOf(*event, logicalChannel));
    }
}

NextToPtr NextTosListModelEx::candidateOf(const Event& event, qint64 logicalChannel) const
{
    const auto candidate = NextToPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    candidate->setidRace(RaceDataExchange::raceOf(m_race));
    candidate->setBibNumber(event.BibNumber());
    candidate->setRun(event.Run());
    candidate->setLogicalChannel(logicalChannel);
    candidate->setFlag(event.Flag() & EventFlags::FORERUNNER_FLAG);
    candidate->setTicks(event.Ticks());
    candidate->setidEvent(Entities::EntityPtr<Event>::create(event.idEvent()));
    return candidate;
}

// A row that no candidate expects any more gets the completed mark.
void NextTosListModelEx::markNoLongerExpected(const NextToList& candidates, bool& anyKept)
{
    QSet<ExpectationKey> expected;
    for (const NextToPtr& candidate : candidates) {
        if (isPending(*candidate))
            expected.insert(expectationOf(*candidate));
    }
    for (const NextToPtr& row : rowsSnapshot()) {
        throwIfInterrupted();
        if (!isPending(*row) || expected.contains(expectationOf(*row))) {
            anyKept = true;
            continue;
        }
        const NextToPtr completed = Entities::copyOf(*row);
        completed->setFlag(row->Flag().value_or(0) | CompletedFlag);
        onModelThread([this, completed] { update(completed); });
        m_changes.noteChannel(row->LogicalChannel());
    }
}

// An expectation already stored with the same reference time stays as it
// is; one with another reference time is replaced.
void NextTosListModelEx::storeNewlyExpected(const NextToList& candidates)
{
    QHash<ExpectationKey, NextToPtr> stored = pendingByExpectation(rowsSnapshot());
    for (const NextToPtr& candidate : candidates) {
        throwIfInterrupted();
        const ExpectationKey key = expectationOf(*candidate);
        const NextToPtr existing = stored.value(key);
        if (existing && existing->Ticks() == candidate->Ticks())
            continue;
        if (existing) {
            onModelThread([this, existing] { remove(existing); });
            stored.remove(key);
        }
        NextToPtr added;
        onModelThread([this, candidate, &added] { added = add(candidate); });
        if (added)
            stored.insert(key, added);
        m_changes.noteChannel(candidate->LogicalChannel());
    }
}

void NextTosListModelEx::endPass()
{
    // The pass changes no row any more: these are the lists it left.
    const NextToList computed = rowsSnapshot();
    Changes announced;
    {
        QMutexLocker calc(&m_calcMutex);
        if (m_stopRequested || m_requestPending)
            return;
        m_listsReady = true;
        m_lastCompleteRows = computed;
        m_listsComputed.wakeAll();
        std::swap(announced, m_changes);
    }
    if (announced.lists)
        emit isNextToCompletedChanged();
    if (announced.lap)
        emit isNextToLapChanged();
    if (announced.stop)
        emit isNextToStopChanged();
}

// A change that fails is logged there and the pass goes on.
void NextTosListModelEx::onModelThread(const std::function<void()>& change)
{
    const auto guarded = [&change] {
        try {
            change();
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    };
    if (QThread::currentThread() == thread())
        guarded();
    else
        QMetaObject::invokeMethod(this, guarded, Qt::BlockingQueuedConnection);
}

NextToList NextTosListModelEx::rowsSnapshot() const
{
    QMutexLocker locker(mutex());
    return rows();
}

} // namespace Kx::Qiv3::UI
