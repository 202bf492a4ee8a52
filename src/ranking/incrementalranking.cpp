#include "ranking/incrementalranking.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/showjumpingruns.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/racestate.h"
#include "events/result.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/handlerankingthread.h"
#include "ranking/logcategories.h"
#include "ranking/rankingcomputation.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QHash>
#include <QThread>

#include <algorithm>

#include <utility>

namespace Kx::Qiv3::UI {

namespace {

constexpr uint Finish = Qiv3Enum::QSTOP;

// Whether a row ranks a lap passage rather than a finish. In laps mode
// the computation lists every athlete under the finish channel, the ones
// behind with their furthest passage: the row's event tells which it is.
bool isOnLap(const IncrementalRanking::RankingPtr& row)
{
    return row && (row->LogicalChannel() != qint64(Finish) || !(row->Flag() & EventFlags::STOP_BIT_FLAG));
}

// The rank flag of each status a result's event may carry.
constexpr std::pair<qint64, qint64> StatusRankFlags[] = {
    {EventFlags::EL_FLAG, Qiv3Enum::QRANK_EL},
    {EventFlags::SQ_FLAG, Qiv3Enum::QRANK_SQ},
    {EventFlags::NA_FLAG, Qiv3Enum::QRANK_NA},
    {EventFlags::NP_FLAG, Qiv3Enum::QRANK_NP},
};

qint64 rankFlagsOfEvent(const Entities::Event* event)
{
    qint64 rankFlags = 0;
    for (const auto& [status, rankFlag] : StatusRankFlags) {
        if (event && (event->Flag() & status))
            rankFlags |= rankFlag;
    }
    return rankFlags;
}

} // namespace

IncrementalRanking::IncrementalRanking(RankingsListModelEx& model) : m_model(model), m_race(model.m_race) {}

void IncrementalRanking::askFullComputation()
{
    if (m_race && m_race->programType() != RaceParameters::PcOnlineProgram && m_model.m_handleRankingThread)
        m_model.m_handleRankingThread->postCommand(HandleRankingThread::ComputeCommand);
}

int IncrementalRanking::rankDisplay(const Result& result, int mode)
{
    {
        QMutexLocker lock(&m_model.m_requestsMutex);
        RankingsListModelEx::keepRecent(m_model.m_displays, RankingsListModelEx::Display{result, mode});
    }
    if (!m_race || !m_model.isEnabled())
        return 0;
    int rank = 0;
    bool written = false;
    try {
        QMutexLocker locker(m_model.mutex());
        rank = rankDisplayLocked(result, mode, written);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    if (written) {
        if (BoardOutput* displayboard = m_race->displayboard())
            displayboard->resetRankingBlock();
        m_race->setRankingChangedFlag(true);
    }
    return rank;
}

int IncrementalRanking::rankDisplayLocked(const Result& result, int mode, bool& written)
{
    const uint bibNumber = result.bibNumber;
    const uint run = result.run;
    const EventPtr& event = result.event;
    if (result.rankFlags & Qiv3Enum::QRANK_FORERUNNER)
        return 0;
    const uint logicalChannel = rankedChannelOf(result);
    const uint rankChannel = m_model.rankLogicalChannel();
    if (rankChannel != EventFilter::AnyLogicalChannel && rankChannel != logicalChannel)
        return 0;
    if (!m_model.rankingComputed()) {
        askFullComputation();
        return 0;
    }
    // In laps mode a first finish while the leader is still on a lap
    // reorders the athletes by their laps: only a full computation can.
    if (m_model.isLapsMode() && logicalChannel == Finish && isOnLap(m_model.rows().value(0))) {
        m_model.m_isRankingUpdated = false;
        askFullComputation();
        return 1;
    }
    boost::optional<qint64> time;
    boost::optional<double> penalty;
    if (!rankedTimeOf(result, mode, time, penalty) || !time || !isRankedRun(run))
        return 0;

    const uint rowRun = m_model.storedRun(run);
    const uint bestOf = m_race->bestTimeOfRuns();
    const boost::optional<qint64> challenge =
        m_model.isChallengeEvent(event) ? event->Aux() : boost::optional<qint64>();
    const qint64 rankFlags = rankFlagsOfEvent(event.data());
    const boost::optional<uint>& group = result.group;
    RankingPtr stored;
    if (logicalChannel != 0) {
        stored = m_model.biz().getElement(m_model.idRankingSet(), int(bibNumber),
                                          bestOf != 0 ? boost::optional<int>() : boost::optional<int>(int(rowRun)),
                                          int(logicalChannel), boost::none);
    }
    if (stored) {
        // The row the builder would make of this result: the same ranked
        // time and penalty rules as a computation.
        updateStoredRow(stored, RankingComputation::newRow(m_model, bibNumber, rowRun, logicalChannel, 0, group,
                                                           qint64(run), challenge, time, penalty, event, rankFlags));
    } else {
        const RankingPtr added = m_model.addRankingRow(bibNumber, rowRun, logicalChannel, 0, group, qint64(run),
                                                       challenge, time, penalty, event, rankFlags, false);
        m_model.requestRowRefresh(added->idRanking());
    }
    written = true;
    // A result out of the ranking has no rank, whatever place its row takes.
    if (rankFlags & RankingsListModelEx::OutOfRankingFlags)
        return 0;
    return m_model.getRankOfBib(bibNumber, logicalChannel, group);
}

// The last lap of the athlete's group is its finish.
uint IncrementalRanking::rankedChannelOf(const Result& result) const
{
    const uint lapToBeStop = m_race->lapToBeStop();
    const GroupsListModelEx* groups = m_race->groupsModel();
    if (lapToBeStop != 0 && result.logicalChannel != 0 && groups
        && groups->getTotalLaps(result.bibNumber, result.run, boost::none, lapToBeStop) == result.logicalChannel)
        return Finish;
    return result.logicalChannel;
}

bool IncrementalRanking::rankedTimeOf(const Result& result, int mode, boost::optional<qint64>& time,
                                      boost::optional<double>& penalty) const
{
    if (m_model.isShowJumping()) {
        time = result.totalTime;
        penalty = result.penalty;
        return true;
    }
    const boost::optional<double> chosenPenalty =
        m_race->useAveragePenalty() ? result.averagePenalty : result.penalty;
    if (mode == 0 && m_race->bestTimeOfRuns() != 0)
        mode = 1;
    if (mode == 0) {
        time = result.netTime;
        penalty = chosenPenalty;
        return true;
    }
    if (mode != 1)
        return false;
    // A time with its penalty added ranks alone.
    if (result.totalWithPenalty) {
        time = result.totalWithPenalty;
    } else {
        time = result.totalTime;
        penalty = chosenPenalty;
    }
    return true;
}

// The current run; any run when the best run counts; the other phase of a
// show-jumping run; any run of a dual-lane race that chooses runs per
// athlete.
bool IncrementalRanking::isRankedRun(uint run) const
{
    const uint currentRun = m_race->currentRun();
    if (run == currentRun || m_race->bestTimeOfRuns() != 0)
        return true;
    if (m_model.isShowJumping()
        && (run == ShowJumpingRuns::phase2Run(currentRun) || ShowJumpingRuns::phase2Run(run) == currentRun))
        return true;
    return currentRun == 0 && m_race->program() && m_race->program()->isDualLane();
}

void IncrementalRanking::updateStoredRow(const RankingPtr& stored, const RankingPtr& fresh)
{
    const bool arrivalOrder = m_race->tieMode() == Qiv3Enum::TIE_ARRIVAL_ORDER
                              || (m_race->program() && m_race->program()->ranksEqualPenaltiesEqually());
    const bool rowChanged = stored->Flag() != fresh->Flag() || stored->Lap() != 0
                            || !Utils::isEqualDouble(stored->Penalty(), fresh->Penalty())
                            || stored->NetTime() != fresh->NetTime()
                            || stored->RankingNetTime() != fresh->RankingNetTime()
                            || !Utils::isEqualDouble(stored->RankingPenalty(), fresh->RankingPenalty())
                            || stored->RankingFlag() != fresh->RankingFlag()
                            || stored->Challenge() != fresh->Challenge()
                            || stored->RankingGroup() != fresh->RankingGroup()
                            || (arrivalOrder && stored->EventTime() != fresh->EventTime());
    if (!rowChanged)
        return;
    stored->setFlag(fresh->Flag());
    stored->setLap(0);
    stored->setNetTime(fresh->NetTime());
    stored->setRankingNetTime(fresh->RankingNetTime());
    stored->setPenalty(fresh->Penalty());
    stored->setRankingPenalty(fresh->RankingPenalty());
    stored->setChallenge(fresh->Challenge());
    stored->setRankingGroup(fresh->RankingGroup());
    stored->setRankingFlag(fresh->RankingFlag());
    if (arrivalOrder)
        stored->setEventTime(fresh->EventTime());
    m_model.biz().update(stored);
    m_model.requestRowRefresh(stored->idRanking());
}

bool IncrementalRanking::rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                                   bool waitIfNotComputed)
{
    {
        QMutexLocker lock(&m_model.m_requestsMutex);
        RankingsListModelEx::keepRecent(
            m_model.m_purges, RankingsListModelEx::Purge{bibNumber, run, logicalChannel, refresh, waitIfNotComputed});
    }
    if (bibNumber == 0 || run == 0 || !m_race)
        return false;
    if (!m_model.rankingComputed()) {
        askFullComputation();
        if (waitIfNotComputed)
            QThread::msleep(50);
        return false;
    }
    try {
        {
            QMutexLocker locker(m_model.mutex());
            m_model.biz().removeElement(m_model.idRankingSet(), int(bibNumber), int(m_model.storedRun(run)),
                                        int(logicalChannel));
        }
        m_model.askWholeReload();
        if (refresh)
            m_model.requestRefresh();
        m_race->setRankingChangedFlag(true);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- The reload of single rows ---

namespace {

int loadedRankOf(const Entities::Ranking& row)
{
    return row.property("Rank").toInt();
}

// A finish names one row or a few: the key of every loaded row is compared
// with them as it is, without a text made and hashed for each.
bool isNamedByOneOf(const Entities::Ranking& row, const QStringList& keyTexts)
{
    const QVariant key = row.idRanking();
    const QString text = key.userType() == QMetaType::QString ? *static_cast<const QString*>(key.constData())
                                                              : key.toString();
    return keyTexts.contains(text);
}

// The row as a new entity with another rank. Thousands of rows move at a
// time: the columns are copied by their own setters, without the round
// trip through QVariant of Entities::copyOf.
IncrementalReload::RankingPtr withRank(const Entities::Ranking& row, int rank)
{
    const auto copy = IncrementalReload::RankingPtr::create(row.idRanking());
    copy->setidRankingSet(row.idRankingSet());
    copy->setBibNumber(row.BibNumber());
    copy->setRun(row.Run());
    copy->setLogicalChannel(row.LogicalChannel());
    copy->setHeat(row.Heat());
    copy->setSex(row.Sex());
    copy->setCategory(row.Category());
    copy->setChallenge(row.Challenge());
    copy->setRankingGroup(row.RankingGroup());
    copy->setLap(row.Lap());
    copy->setPenalty(row.Penalty());
    copy->setNetTime(row.NetTime());
    copy->setEventTime(row.EventTime());
    copy->setEventIndex(row.EventIndex());
    copy->setRankingFlag(row.RankingFlag());
    copy->setFlag(row.Flag());
    copy->setRankingPenalty(row.RankingPenalty());
    copy->setRankingNetTime(row.RankingNetTime());
    copy->setProperty("Rank", rank);
    return copy;
}

} // namespace

IncrementalReload::IncrementalReload(RankingsListModelEx& model, const Dal::RankOptions& options)
    : m_model(model), m_options(options)
{
}

// The ranks of an ORDINAL block are its positions as long as no two rows
// tie; out-of-ranking rows listed by ascending bib while the higher bib
// ranks first are told apart where their rows are written.
bool IncrementalReload::isOneOrdinalBlock(const Dal::RankOptions& options)
{
    return options.rankType == Qiv3Enum::ORDINAL && options.logicalChannel && !options.byChallenge
           && !options.withoutNetTime && !options.twoPhase && !options.limit && !options.offset
           && (!options.rankingGroup || *options.rankingGroup >= 0);
}

bool IncrementalReload::isRankedInOrder(const RankingList& rows)
{
    for (int index = 0; index < rows.size(); ++index) {
        if (!rows.at(index) || loadedRankOf(*rows.at(index)) != index + 1)
            return false;
    }
    return true;
}

boost::optional<IncrementalReload::RankingList> IncrementalReload::rowsAfter(const QVector<QVariant>& changedRows,
                                                                             const RankingList& loadedRows)
{
    RankingList rows = loadedRows;
    RankingList written;
    if (!takeOutChanged(changedRows, rows, written) || !putBackRanked(written, rows))
        return boost::none;
    // Rows that came or went otherwise: the whole set tells.
    const QVariant set = m_options.idRankingSet;
    if (m_model.biz().count(set, m_options.logicalChannel, m_options.rankingGroup) != rows.size())
        return boost::none;
    m_model.updateMaxLogicalChannel(m_model.biz().maxLogicalChannel(set, m_options.rankingGroup));
    // A row that moved has another rank: a new entity carries it, as a
    // reload gives one; the row shown stays as it is for other threads. The
    // loaded rows carry the ranks 1, 2, 3... in their order (only such rows
    // take single rows later) and the written ones the rank they were put
    // back at, their position: a row's rank so far is told by where it
    // stood, without reading the property of every row.
    int loaded = 0;
    for (int index = 0; index < rows.size(); ++index) {
        const RankingPtr& row = rows.at(index);
        if (written.contains(row))
            continue;
        // A row not found among the loaded ones (which the removal of the
        // written rows cannot make) takes a new rank rather than a walk past
        // the end.
        while (loaded < loadedRows.size() && loadedRows.at(loaded) != row)
            ++loaded;
        ++loaded;
        if (loaded != index + 1)
            rows[index] = withRank(*row, index + 1);
    }
    return rows;
}

bool IncrementalReload::belongsToBlock(const Entities::Ranking& row) const
{
    return row.idRankingSet().toString() == m_options.idRankingSet.toString()
           && row.LogicalChannel() == qint64(*m_options.logicalChannel)
           && (!m_options.rankingGroup || row.RankingGroup() == boost::optional<qint64>(*m_options.rankingGroup));
}

bool IncrementalReload::takeOutChanged(const QVector<QVariant>& changedRows, RankingList& rows,
                                       RankingList& written)
{
    QHash<QString, QVariant> keys;
    for (const QVariant& key : changedRows)
        keys.insert(key.toString(), key);
    const QStringList keyTexts = keys.keys();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&keyTexts](const RankingPtr& row) { return isNamedByOneOf(*row, keyTexts); }),
               rows.end());
    for (const QVariant& key : qAsConst(keys)) {
        const RankingPtr stored = m_model.biz().getSingle(key, false);
        if (stored && belongsToBlock(*stored))
            written.append(stored);
    }
    // The rank of one bib names the rank of its first row: each bib once.
    for (const RankingPtr& row : written) {
        const auto sameBib = [&](const RankingPtr& other) { return other->BibNumber() == row->BibNumber(); };
        if (std::count_if(written.cbegin(), written.cend(), sameBib) > 1
            || std::any_of(rows.cbegin(), rows.cend(), sameBib))
            return false;
        if (m_options.bibDescending && (row->RankingFlag() & RankingsListModelEx::OutOfRankingFlags))
            return false;
    }
    return true;
}

// Put back in rank order, each row has the rows ranked ahead of it before
// it: its rank is its position.
bool IncrementalReload::putBackRanked(RankingList& written, RankingList& rows)
{
    QVector<std::pair<int, RankingPtr>> ranked;
    for (const RankingPtr& row : written)
        ranked.append({m_model.biz().listRankBib(m_options, int(row->BibNumber())), row});
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int previous = 0;
    for (const auto& [rank, row] : ranked) {
        if (rank <= previous || rank > rows.size() + 1)
            return false;
        row->setProperty("Rank", rank);
        rows.insert(rank - 1, row);
        previous = rank;
    }
    return true;
}

} // namespace Kx::Qiv3::UI
