/*
 * Collects the times of one lap over a model's rows, sorts them and keeps them by lap and group,
 * so that a position is a binary search. lapTimes() ties the cache to a model through follow(),
 * and on a miss collect() reads the rows' laps through entriesOf(), which picks one of two
 * per-athlete caches. A change in the model drops the ranked times only; the athletes' laps stay
 * for the life of the object.
 */
#include "reports/reportlapcache.h"

#include "biz/proxyrow.h"
#include "biz/sortfilterproxymodel.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/grouplookup.h"
#include "events/racestate.h"
#include "reports/reporttexts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kx::Qiv3::UI {

namespace {

// Group numbers are unsigned and widened to qint64, so -1 cannot meet a real one: lap 3 of group 0
// is kept under (3, 0), lap 3 of all rows under (3, -1).
constexpr qint64 NoGroup = -1;

// A missing or non-numeric value adds nothing, so an athlete without a time takes up no position;
// a stored 0 does count.
void addTime(const QVariantMap& entry, const QString& key, std::vector<qint64>& times)
{
    bool ok = false;
    const qint64 value = entry.value(key).toLongLong(&ok);
    if (ok && entry.contains(key))
        times.push_back(value);
}

void addPenalty(const QVariantMap& entry, std::vector<double>& penalties)
{
    const QString key = QStringLiteral("EventPenaltyValue");
    bool ok = false;
    const double value = entry.value(key).toDouble(&ok);
    // A value looked up among these must be made absolute too: among 3 and 5, a penalty of -5
    // would rank first instead of second.
    if (ok && entry.contains(key))
        penalties.push_back(std::abs(value));
}

// With a group given but no race or group lookup at hand, nobody counts and the group's times stay
// empty.
bool countsForGroup(uint bib, uint run, const boost::optional<uint>& group)
{
    if (!group)
        return true;
    const QSharedPointer<RaceState> race = RaceState::current();
    const GroupLookup* groups = race ? race->groupLookup() : nullptr;
    if (!groups)
        return false;
    const boost::optional<uint> found = groups->isOfGroup(bib, run, group);
    return found && *found == *group;
}

// The separator keeps pairs apart: bib 1, run 12 gives "1_12", bib 11, run 2 gives "11_2".
QString lapsKey(uint bib, uint run)
{
    return QStringLiteral("%1_%2").arg(bib).arg(run);
}

} // namespace

QVariantMap ReportLapCache::lapsOf(uint bib, uint run)
{
    const QString key = lapsKey(bib, run);
    const auto cached = m_laps.constFind(key);
    // An empty map is stored below but not accepted here, so laps that turn up later are still
    // found.
    if (cached != m_laps.cend() && !cached->isEmpty())
        return *cached;
    const QSharedPointer<RaceState> race = RaceState::current();
    EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    QVariantMap laps = events ? events->getMapLapTimes(bib, run, Qiv3Enum::QSTOP) : QVariantMap();
    m_laps.insert(key, laps);
    return laps;
}

QVariantList ReportLapCache::lapListOf(const SortFilterProxyModel& model, int row, uint bib, uint run)
{
    // Neither model nor row is part of the key: the first valid list read for a bib and run also
    // answers for other models.
    const QString key = lapsKey(bib, run);
    const auto cached = m_lapLists.constFind(key);
    // Unlike in lapsOf(), a valid but empty list is a hit; only an invalid value is read again.
    if (cached != m_lapLists.cend() && cached->isValid())
        return cached->toList();
    const QVariant laps = ProxyRow(model, row).value("Laps");
    m_lapLists.insert(key, laps);
    return laps.toList();
}

QVariantList ReportLapCache::entriesOf(const SortFilterProxyModel& model, int row, uint bib, uint run)
{
    if (m_source == LapSource::RowLaps)
        return lapListOf(model, row, bib, run);
    // Values come in the text order of their keys, "10" before "2"; collect() picks by lap number
    // and does not depend on it.
    return lapsOf(bib, run).values();
}

ReportLapCache::ReportLapCache() : m_turn([] { Utils::processEvents(1); }) {}

ReportLapCache::ReportLapCache(Turn turn, LapSource source) : m_turn(std::move(turn)), m_source(source) {}

ReportLapCache::~ReportLapCache()
{
    // The connected lambdas hold this and have no context object, so a model that outlives the
    // cache would otherwise call into a destroyed one.
    unfollow();
}

void ReportLapCache::unfollow()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        QObject::disconnect(connection);
    m_modelConnections.clear();
    m_model = nullptr;
    m_lapTimes.clear();
}

void ReportLapCache::follow(const SortFilterProxyModel& model)
{
    unfollow();
    m_model = &model;
    const auto forget = [this] { m_lapTimes.clear(); };
    m_modelConnections = {
        QObject::connect(&model, &QAbstractItemModel::modelReset, forget),
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, forget),
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, forget),
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, forget),
        QObject::connect(&model, &QAbstractItemModel::dataChanged, forget),
        // A model gone leaves no address to be mistaken for a new one.
        QObject::connect(&model, &QObject::destroyed, [this] { unfollow(); }),
    };
}

// The reference points into m_lapTimes: use it before the model changes or another model is asked
// for, since both clear the hash.
const ReportLapCache::LapTimes& ReportLapCache::lapTimes(const SortFilterProxyModel& model, int lap,
                                                         const boost::optional<uint>& group)
{
    if (m_model != &model)
        follow(model);
    const QPair<int, qint64> key(lap, group ? qint64(*group) : NoGroup);
    auto found = m_lapTimes.find(key);
    if (found == m_lapTimes.end())
        found = m_lapTimes.insert(key, collect(model, lap, group));
    return *found;
}

ReportLapCache::LapTimes ReportLapCache::collect(const SortFilterProxyModel& model, int lap,
                                                 const boost::optional<uint>& group)
{
    LapTimes times;
    const QString lapValue = QStringLiteral("LapValue");
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        // Also true for row 0, so a turn that throws can stop the pass before any row is read.
        if (r % ReportTexts::RowsPerTurn == 0)
            m_turn();
        const ProxyRow row(model, r);
        const uint bib = uint(row.number("BibNumber"));
        const uint run = uint(row.number("Run"));
        if (!countsForGroup(bib, run, group))
            continue;
        const QVariantList entries = entriesOf(model, r, bib, run);
        for (const QVariant& value : entries) {
            const QVariantMap entry = value.toMap();
            // An entry without a lap number reads as 0 and so matches only lap 0.
            if (entry.value(lapValue).toInt() != lap)
                continue;
            addTime(entry, QStringLiteral("SplitTimeValue"), times.splits);
            addTime(entry, QStringLiteral("LapTimeValue"), times.laps);
            addPenalty(entry, times.penalties);
        }
    }
    // Each list is sorted on its own, so equal indexes do not mean the same athlete.
    // positionAmong() needs the ascending order and gapAmong() the best value in front: laps 5000,
    // 4000, 5000 become 4000, 5000, 5000, and 5000 gets position 2 and gap 1000.
    std::sort(times.splits.begin(), times.splits.end());
    std::sort(times.laps.begin(), times.laps.end());
    std::sort(times.penalties.begin(), times.penalties.end());
    return times;
}

} // namespace Kx::Qiv3::UI
