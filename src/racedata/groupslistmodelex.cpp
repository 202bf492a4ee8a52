/*
 * Keeps the open race's groups and answers which group a bib belongs to in a run. Two indexes
 * stand beside the rows: m_runs holds the groups of each run in row order, which gives a group its
 * position, and m_ranges holds the bib ranges by group key. Queries and edits work under mutex(),
 * which must be recursive because locked methods call one another. Edits store first and change
 * the indexes after; where that is not enough, the list is read again. Import replaces everything
 * and rebuilds the indexes at the end.
 */
#include "racedata/groupslistmodelex.h"

#include "core/kxexception.h"
#include "events/boardoutput.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QUuid>

namespace Kx::Qiv3::UI {

using Entities::Group;
using Entities::GroupBib;
using GroupPtr = GroupsListModelEx::GroupPtr;
using RangePtr = GroupsListModelEx::RangePtr;
using Ranges = GroupsListModelEx::Ranges;

namespace {

// Show jumping numbers the second phase of a run as the run + 99.
constexpr uint ShowJumpingPhaseOffset = 99;

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The bibs of a range, its bounds read as 32-bit numbers: a range with one
// bound set holds that bib; a range whose bounds are both unset or
// reversed holds none.
bool rangeHolds(const GroupBib& range, uint bib)
{
    // Narrowing to 32 bits also makes a bound that came in as uint(-1), 4294967295, read as -1 and
    // so as unset. Bounds 5 and -1 hold bib 5 only, 5 and 8 hold 5 to 8, and 8 and 5 hold nothing.
    // The bib is compared as 64-bit, so a large one does not turn negative.
    constexpr qint32 notSet = qint32(GroupBibsListModelEx::NoBib);
    qint32 from = qint32(range.BibFrom());
    qint32 to = qint32(range.BibTo());
    if (from == notSet)
        from = to;
    if (to == notSet)
        to = from;
    return from != notSet && from <= qint64(bib) && qint64(bib) <= to;
}

// A range of the group to be stored in place of one of its ranges.
RangePtr changedRange(const GroupPtr& group, const GroupBib& range)
{
    const RangePtr changed = Entities::copyOf(range);
    changed->setidGroup(group);
    return changed;
}

[[noreturn]] void refused(const QString& what)
{
    // The edit helpers report a refused store by throwing, so that a caller abandons the remaining
    // steps and its handler reads the list again.
    throw Exceptions::KxException(what + QStringLiteral(" could not be stored"));
}

} // namespace

GroupsListModelEx::GroupsListModelEx(RaceState* race, QObject* parent)
    : RereadingRaceDataModel(race, parent, [this] { return groupsOfRace(raceKey()); })
{
    // Called here and not left to the base constructor, because m_runs and m_ranges exist only
    // once the base is built.
    refresh();
}

GroupsListModelEx::~GroupsListModelEx()
{
    // The wait has to happen before this class's members and overrides go, as recordOf is one of
    // them.
    waitForPendingSends();
}

// --- The list ---

bool GroupsListModelEx::refresh()
{
    {
        QMutexLocker locker(mutex());
        // When the read fails, both indexes stay as they were; convertJSonArray then rebuilds them
        // itself through indexListedRows.
        if (!RereadingRaceDataModel::refresh())
            return false;
        createGroupVector();
    }
    // The board is told after the lock taken here is released, so that it is not called with this
    // method's hold on the groups.
    refreshRankGroup();
    return true;
}

GroupPtr GroupsListModelEx::add(GroupPtr group)
{
    QMutexLocker locker(mutex());
    // A null result of the base, meaning nothing was stored, passes through indexed() without
    // touching the indexes.
    return indexed(RereadingRaceDataModel::add(group));
}

GroupPtr GroupsListModelEx::update(GroupPtr group)
{
    QMutexLocker locker(mutex());
    return indexed(RereadingRaceDataModel::update(group));
}

GroupPtr GroupsListModelEx::remove(GroupPtr group)
{
    QMutexLocker locker(mutex());
    const GroupPtr removed = RereadingRaceDataModel::remove(group);
    // Rebuilding from the remaining rows is also what drops the ranges of the removed group from
    // m_ranges.
    indexRuns();
    return removed;
}

bool GroupsListModelEx::removeRows(int row, int count, const QModelIndex& parent)
{
    QMutexLocker locker(mutex());
    const bool removed = RereadingRaceDataModel::removeRows(row, count, parent);
    indexRuns();
    return removed;
}

bool GroupsListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QMutexLocker locker(mutex());
    const bool stored = RereadingRaceDataModel::setData(index, value, role);
    // An edit may move the group to another run, and m_runs must point to the row's present
    // entity.
    if (stored)
        indexRuns();
    return stored;
}

void GroupsListModelEx::createGroupVector()
{
    QMutexLocker locker(mutex());
    // indexRuns prefers the ranges it already knows; emptying them first makes it take the ranges
    // of the groups as just read.
    m_ranges.clear();
    indexRuns();
}

void GroupsListModelEx::indexRuns()
{
    // Both indexes are built aside and swapped in at the end, so an exception on the way leaves
    // the old ones complete. A group's position is its order among the rows of its run, not its
    // stored GroupIndex. Ranges known from earlier edits win over those the group entity carries,
    // since storeNewRange, storeRangeAt and removeRangeAt change only m_ranges. Groups that are no
    // longer listed lose their entry.
    syncViews();
    QMap<uint, RunGroups> runs;
    QHash<QString, Ranges> ranges;
    for (const GroupPtr& group : rows()) {
        runs[uint(group->Run())].append(group);
        const QString key = group->Key();
        const auto known = m_ranges.constFind(key);
        ranges.insert(key, known != m_ranges.constEnd() ? *known : group->GroupBibs());
    }
    m_runs.swap(runs);
    m_ranges.swap(ranges);
}

GroupPtr GroupsListModelEx::indexed(const GroupPtr& read)
{
    // The new ranges must be in m_ranges before the rebuild, which would otherwise keep the old
    // ones for this key.
    if (withRangesKept(read))
        indexRuns();
    return read;
}

GroupPtr GroupsListModelEx::withRangesKept(const GroupPtr& read)
{
    if (read)
        m_ranges.insert(read->Key(), read->GroupBibs());
    return read;
}

// Adds the row but leaves m_runs alone, so the group has no position yet. Whoever adds several
// groups this way must call indexRuns or indexListedRows after the last, also when a store fails.
GroupPtr GroupsListModelEx::addListRow(const GroupPtr& group)
{
    QMutexLocker locker(mutex());
    return withRangesKept(RereadingRaceDataModel::add(group));
}

void GroupsListModelEx::indexListedRows()
{
    QMutexLocker locker(mutex());
    indexRuns();
}

// --- Queries ---

uint GroupsListModelEx::effectiveRun(uint run) const
{
    // Without a race, or when the race does not have groups per run, run 1 holds the groups for
    // every run.
    return race() && race()->isGroupRunEnabled() ? run : 1;
}

uint GroupsListModelEx::phaseRun(uint run) const
{
    const uint groupsRun = effectiveRun(run);
    // Run 101 of a show jumping race reads the groups of run 2, while run 99 stays 99. When groups
    // are not kept per run, effectiveRun has already answered 1 and nothing is subtracted.
    const bool secondPhase = race() && race()->isShowJumping() && groupsRun > ShowJumpingPhaseOffset;
    return secondPhase ? groupsRun - ShowJumpingPhaseOffset : groupsRun;
}

uint GroupsListModelEx::translatedBib(uint bib, uint run) const
{
    // The ranges are tested against the bib the starting list gives back for this run; without a
    // race or a starting list the bib is used as it is.
    const StartingListsListModelEx* startingList = race() ? race()->startingListModel() : nullptr;
    return startingList ? uint(startingList->getOldBibNumberGundersen(int(bib), run)) : bib;
}

bool GroupsListModelEx::isForerunnerMode() const
{
    return race() && race()->isForerunnerEnabled();
}

GroupBibsListModelEx* GroupsListModelEx::groupBibsModel() const
{
    return race() ? race()->groupBibsModel() : nullptr;
}

GroupPtr GroupsListModelEx::groupAt(uint run, uint position) const
{
    // Both lookups fall back to a default, so an unknown run or a position past the last group
    // gives null. Callers rely on this instead of checking the range first.
    return m_runs.value(run).value(int(position));
}

Ranges GroupsListModelEx::rangesOf(const GroupPtr& group) const
{
    return group ? m_ranges.value(group->Key()) : Ranges();
}

bool GroupsListModelEx::hasRanges(uint run) const
{
    const RunGroups groups = groupsOf(run);
    return std::any_of(groups.cbegin(), groups.cend(),
                       [this](const GroupPtr& group) { return !rangesOf(group).isEmpty(); });
}

bool GroupsListModelEx::holds(uint run, uint position, uint bib) const
{
    const Ranges ranges = rangesOf(groupAt(run, position));
    return std::any_of(ranges.cbegin(), ranges.cend(),
                       [bib](const RangePtr& range) { return rangeHolds(*range, bib); });
}

boost::optional<uint> GroupsListModelEx::firstGroupOf(uint run, uint bib) const
{
    // Ranges of different groups may overlap; the group with the lowest position then wins.
    // getGroupsOfBib gives them all.
    for (uint position = 0; position < uint(groupsOf(run).size()); ++position) {
        if (holds(run, position, bib))
            return position;
    }
    return boost::none;
}

boost::optional<uint> GroupsListModelEx::getGroup(uint bib, uint run) const
{
    // The starting list is asked before the mutex is taken, so this method does not hold its own
    // lock while calling into another model. isOfGroup and getGroupsOfBib do the same.
    const uint member = translatedBib(bib, run);
    const uint groupsRun = effectiveRun(run);
    QMutexLocker locker(mutex());
    if (!hasRanges(groupsRun) || isForerunnerMode())
        return boost::none;
    return firstGroupOf(groupsRun, member);
}

boost::optional<uint> GroupsListModelEx::isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const
{
    const uint member = translatedBib(bib, run);
    const uint groupsRun = phaseRun(run);
    QMutexLocker locker(mutex());
    if (!groupIndex || !hasRanges(groupsRun) || isForerunnerMode())
        return boost::none;
    // The answer is the group asked about or none, never another group that holds the bib.
    return holds(groupsRun, *groupIndex, member) ? groupIndex : boost::none;
}

void GroupsListModelEx::getGroupsOfBib(uint bib, uint run, QVector<uint>& positions) const
{
    const uint member = translatedBib(bib, run);
    const uint groupsRun = phaseRun(run);
    QMutexLocker locker(mutex());
    if (!hasRanges(groupsRun) || isForerunnerMode())
        return;
    for (uint position = 0; position < uint(groupsOf(groupsRun).size()); ++position) {
        // Positions are appended in ascending order to what the caller's vector already holds; it
        // is not cleared, not even on the early return.
        if (holds(groupsRun, position, member))
            positions.append(position);
    }
}

bool GroupsListModelEx::exist(uint run, const boost::optional<uint>& groupIndex,
                              const boost::optional<uint>& subGroupIndex) const
{
    const uint groupsRun = effectiveRun(run);
    QMutexLocker locker(mutex());
    // Without a group the question is whether the run has any range at all, and a range index
    // alone is answered with false. With a group, its ranges count from 0: a group with two ranges
    // has 0 and 1. A group without ranges still exists when no range index is given.
    if (!groupIndex)
        return !subGroupIndex && hasRanges(groupsRun);
    const GroupPtr group = groupAt(groupsRun, *groupIndex);
    return group && (!subGroupIndex || *subGroupIndex < uint(rangesOf(group).size()));
}

int GroupsListModelEx::count(uint run) const
{
    QMutexLocker locker(mutex());
    return groupsOf(effectiveRun(run)).size();
}

// The groups page numbers a new group after this one: a failure to read
// reads as no group.
int GroupsListModelEx::maxGroupIndex(uint run)
{
    try {
        QMutexLocker locker(mutex());
        return biz().getMaxGroupIndexByRun(raceKey(), int(effectiveRun(run)));
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "maxGroupIndex", failure, __FILE__, __LINE__);
        return -1;
    }
}

QString GroupsListModelEx::getGroupName(uint run, uint groupIndex) const
{
    QMutexLocker locker(mutex());
    const GroupPtr group = groupAt(effectiveRun(run), groupIndex);
    return group ? group->GroupName_() : QString();
}

QString GroupsListModelEx::getGroupNameByBibNumber(uint bibNumber, uint run) const
{
    const boost::optional<uint> position = getGroup(bibNumber, run);
    return position ? getGroupName(run, *position) : QString();
}

uint GroupsListModelEx::getBibFrom(uint run, uint groupIndex, uint subGroupIndex) const
{
    QMutexLocker locker(mutex());
    const RangePtr range = rangesOf(groupAt(effectiveRun(run), groupIndex)).value(int(subGroupIndex));
    // 0 means that there is no such group or range. A bound stored as -1 is a different case and
    // comes back as 4294967295.
    return range ? uint(range->BibFrom()) : 0;
}

uint GroupsListModelEx::getBibTo(uint run, uint groupIndex, uint subGroupIndex) const
{
    QMutexLocker locker(mutex());
    const RangePtr range = rangesOf(groupAt(effectiveRun(run), groupIndex)).value(int(subGroupIndex));
    return range ? uint(range->BibTo()) : 0;
}

GroupsListModelEx::Ranges GroupsListModelEx::bibRangesOf(const GroupPtr& group) const
{
    QMutexLocker locker(mutex());
    return rangesOf(group);
}

uint GroupsListModelEx::getTotalLaps(const boost::optional<uint>& bib, uint run,
                                     const boost::optional<uint>& groupNumber,
                                     const boost::optional<uint>& defaultLaps) const
{
    // No laps are counted when the race's lapToBeStop is 0, or when neither a bib nor a group is
    // given.
    if (!race() || race()->lapToBeStop() == 0 || (!bib && !groupNumber))
        return 0;
    // A group number counts from 1 and a position from 0, so group 3 is position 2. A given group
    // number wins over the bib, whose group is then not looked up.
    const boost::optional<uint> position = groupNumber ? boost::make_optional(*groupNumber - 1) : getGroup(*bib, run);
    if (!position)
        return defaultLaps.value_or(0);
    QMutexLocker locker(mutex());
    const GroupPtr group = groupAt(effectiveRun(run), *position);
    if (!group)
        return 0;
    // Laps not set and laps of 0 both mean that the group has none of its own, and the default
    // applies. A position without a group gave 0 above, not the default.
    const qint64 laps = group->TotalLaps().value_or(0);
    return laps != 0 ? uint(laps) : defaultLaps.value_or(0);
}

uint GroupsListModelEx::nextGroupNumber(uint groupNumber, uint run) const
{
    // With three groups, 0 gives 1, 1 gives 2, and 3 or more gives 3: the step stops at the last
    // group. Without groups the result is 0.
    const uint groups = uint(count(run));
    if (groupNumber == 0)
        return groups > 0 ? 1 : 0;
    return groupNumber < groups ? groupNumber + 1 : groups;
}

uint GroupsListModelEx::previousGroupNumber(uint groupNumber, uint run) const
{
    // 0 stands for no group, and stepping back from it gives the last one, or 0 when the run has
    // none. Group 1 stays 1.
    if (groupNumber == 0)
        return uint(count(run));
    return groupNumber == 1 ? 1 : groupNumber - 1;
}

// --- Group editing ---

GroupPtr GroupsListModelEx::newGroup(uint run, uint groupIndex, const QString& name, bool isStartGroup) const
{
    // The group gets its key here but is neither stored nor listed; storeNewGroup and
    // storeMissingGroups do that.
    const auto group = GroupPtr::create(QVariant(newKey()));
    makeOfOpenRace(*group);
    group->setRun(run);
    group->setGroupIndex(groupIndex);
    group->setGroupName(name);
    group->setIsStartGroup(isStartGroup);
    return group;
}

GroupPtr GroupsListModelEx::storeNewGroup(uint run, uint groupIndex, const QString& name, bool isStartGroup)
{
    const GroupPtr stored = add(newGroup(run, groupIndex, name, isStartGroup));
    if (!stored)
        refused(QStringLiteral("Group %1 of run %2").arg(groupIndex + 1).arg(run));
    return stored;
}

GroupPtr GroupsListModelEx::storeGroupName(const GroupPtr& group, const QString& name)
{
    // The listed group may be in use by other threads, so the name is changed in a copy. The
    // caller must go on with the group returned, as update() has replaced both the row and the
    // ranges kept for it.
    const GroupPtr changed = Entities::copyOf(*group);
    changed->setGroupName(name);
    const GroupPtr stored = update(changed);
    if (!stored)
        refused(QStringLiteral("The name of group %1").arg(group->GroupIndex() + 1));
    return stored;
}

// A range of a group goes through the group bibs model, whose list follows.
RangePtr GroupsListModelEx::storeNewRange(const GroupPtr& group, qlonglong from, qlonglong to)
{
    GroupBibsListModelEx* model = groupBibsModel();
    const auto range = RangePtr::create(QVariant(newKey()));
    range->setidGroup(group);
    range->setBibFrom(from);
    range->setBibTo(to);
    // Without a group bibs model nothing can be stored, which counts as a refusal. m_ranges
    // follows only after a successful store, so it does not show a range that was refused.
    const RangePtr stored = model ? model->add(range) : nullptr;
    if (!stored)
        refused(QStringLiteral("The bibs %1 to %2").arg(from).arg(to));
    m_ranges[group->Key()].append(stored);
    return stored;
}

void GroupsListModelEx::storeRangeAt(const GroupPtr& group, int subGroupIndex, const RangePtr& changed)
{
    GroupBibsListModelEx* model = groupBibsModel();
    const RangePtr stored = model ? model->update(changed) : nullptr;
    if (!stored)
        refused(QStringLiteral("The bibs %1 to %2").arg(changed->BibFrom()).arg(changed->BibTo()));
    // The range keeps its place, so the indexes of the group's other ranges stay valid. The index
    // must be one of an existing range, as nothing checks it here.
    m_ranges[group->Key()][subGroupIndex] = stored;
}

void GroupsListModelEx::removeRangeAt(const GroupPtr& group, int subGroupIndex)
{
    GroupBibsListModelEx* model = groupBibsModel();
    // The pointer keeps the range alive for the message below, and a refused deletion leaves
    // m_ranges as it was.
    const RangePtr range = m_ranges.value(group->Key()).at(subGroupIndex);
    if (!model || !model->remove(range))
        throw Exceptions::KxException(
            QStringLiteral("The bibs %1 to %2 could not be deleted").arg(range->BibFrom()).arg(range->BibTo()));
    m_ranges[group->Key()].remove(subGroupIndex);
}

void GroupsListModelEx::addGroup(uint run, uint groupIndex, const QString& name, bool isStarGroup)
{
    try {
        QMutexLocker locker(mutex());
        const uint groupsRun = effectiveRun(run);
        if (const GroupPtr group = groupAt(groupsRun, groupIndex))
            storeGroupName(group, name);
        else
            storeNewGroup(groupsRun, groupIndex, name, isStarGroup);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addGroup", failure, __FILE__, __LINE__);
        // Unwinding has released the mutex by now. Some steps may have been stored before the
        // failure, so groups and ranges are both read again instead of being undone.
        refreshAfterEdit(true);
    }
}

void GroupsListModelEx::addGroup(uint run, uint groupIndex, uint subGroupIndex, const QString& name, uint from,
                                 uint to, bool isStarGroup)
{
    try {
        QMutexLocker locker(mutex());
        const uint groupsRun = effectiveRun(run);
        GroupPtr group = groupAt(groupsRun, groupIndex);
        if (!group) {
            group = storeNewGroup(groupsRun, groupIndex, name, isStarGroup);
        } else {
            group = storeGroupName(group, name);
            // The ranges are taken after the name is stored, because update() puts the ranges of
            // the group it read back into m_ranges.
            const Ranges ranges = rangesOf(group);
            // An index of an existing range changes that range; any higher one adds a range at the
            // end. With two ranges, index 1 changes the second, while index 5 adds a third, whose
            // index is then 2.
            if (subGroupIndex < uint(ranges.size())) {
                const RangePtr changed = changedRange(group, *ranges.at(int(subGroupIndex)));
                changed->setBibFrom(from);
                changed->setBibTo(to);
                storeRangeAt(group, int(subGroupIndex), changed);
                return;
            }
        }
        storeNewRange(group, from, to);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addGroup", failure, __FILE__, __LINE__);
        refreshAfterEdit(true);
    }
}

void GroupsListModelEx::storeMissingGroups(uint run, uint groupIndex)
{
    uint position = uint(groupsOf(run).size());
    if (position > groupIndex)
        return;
    bool stored = true;
    // Groups are filled in without gaps: with two groups in the run and groupIndex 4, positions 2,
    // 3 and 4 are made, named with the numbers 3, 4 and 5.
    for (; stored && position <= groupIndex; ++position)
        stored = addListRow(newGroup(run, position, tr("Group ") + QString::number(position + 1), true)) != nullptr;
    // The groups stored before a refusal are listed: the run's groups must
    // show them too.
    indexRuns();
    // The loop has stepped position on after the refusal, so it is already the number, counted
    // from 1, of the group that failed.
    if (!stored)
        refused(QStringLiteral("Group %1 of run %2").arg(position).arg(run));
}

bool GroupsListModelEx::putIntoGroup(uint run, uint groupIndex, uint bib)
{
    // The caller holds the mutex and passes the run through effectiveRun. The result is true only
    // when a new range was made, which tells the caller to read the list again.
    storeMissingGroups(run, groupIndex);
    const GroupPtr group = groupAt(run, groupIndex);
    const Ranges ranges = rangesOf(group);
    for (int subGroup = 0; subGroup < ranges.size(); ++subGroup) {
        const GroupBib& range = *ranges.at(subGroup);
        const uint from = uint(range.BibFrom());
        const uint to = uint(range.BibTo());
        if (from <= bib && bib <= to)
            return false;
        // With a range 5 to 8, bib 6 changes nothing, bib 9 makes it 5 to 9, bib 4 makes it 4 to
        // 8, and bib 12 ends as a range 12 to 12 of its own. Ranges that come to touch are not
        // joined: 5 to 8 and 10 to 12 become 5 to 9 and 10 to 12.
        if (bib == from - 1 || bib == to + 1) {
            const RangePtr changed = changedRange(group, range);
            if (bib == from - 1)
                changed->setBibFrom(bib);
            else
                changed->setBibTo(bib);
            storeRangeAt(group, subGroup, changed);
            return false;
        }
    }
    storeNewRange(group, bib, bib);
    return true;
}

void GroupsListModelEx::addToGroup(uint run, uint groupIndex, uint bib)
{
    bool rangeMade = false;
    try {
        QMutexLocker locker(mutex());
        rangeMade = putIntoGroup(effectiveRun(run), groupIndex, bib);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addToGroup", failure, __FILE__, __LINE__);
        // After a failure the indexes may lag behind what was stored; setting this makes the list
        // be read again below.
        rangeMade = true;
    }
    if (rangeMade)
        refreshAfterEdit(false);
}

// A range that holds only the bib goes; a wider one gives up the bib, and
// one the bib lies inside splits in two.
void GroupsListModelEx::takeOutOfGroups(uint run, uint bib)
{
    for (const GroupPtr& group : groupsOf(run)) {
        // The ranges are fetched anew at each pass, because the steps below change m_ranges.
        for (int subGroup = 0; subGroup < rangesOf(group).size();) {
            const RangePtr range = rangesOf(group).at(subGroup);
            const uint from = uint(range->BibFrom());
            const uint to = uint(range->BibTo());
            if (bib < from || bib > to) {
                ++subGroup;
                continue;
            }
            if (from == to) {
                // The next range moves into this index, so the index is not advanced.
                removeRangeAt(group, subGroup);
                continue;
            }
            const RangePtr changed = changedRange(group, *range);
            // The range is wider than one bib here. From 5 to 10, taking out 5 leaves 6 to 10, 10
            // leaves 5 to 9, and 7 leaves 5 to 6 plus a new range 8 to 10. The new one is
            // appended, so the loop meets it later and passes over it.
            if (bib == from)
                changed->setBibFrom(qlonglong(from) + 1);
            else
                changed->setBibTo(qlonglong(bib) - 1);
            storeRangeAt(group, subGroup, changed);
            if (from < bib && bib < to)
                storeNewRange(group, qlonglong(bib) + 1, to);
            ++subGroup;
        }
    }
}

void GroupsListModelEx::moveBibToGroup(uint run, const boost::optional<uint>& groupIndex, uint bib)
{
    bool rangeMade = false;
    try {
        QMutexLocker locker(mutex());
        const uint groupsRun = effectiveRun(run);
        // The bib is taken out first, even from the target group, so it ends in that group alone.
        // Without a target group it ends in none.
        takeOutOfGroups(groupsRun, bib);
        rangeMade = groupIndex && putIntoGroup(groupsRun, *groupIndex, bib);
    } catch (const std::exception&) {
        // Unlike the other edits this one passes the failure on, but first the list is read again
        // to show what was stored before it.
        refreshAfterEdit(true);
        throw;
    }
    if (!groupIndex || rangeMade)
        refreshAfterEdit(false);
}

void GroupsListModelEx::clearGroup(uint run, uint groupIndex)
{
    try {
        QMutexLocker locker(mutex());
        const GroupPtr group = groupAt(effectiveRun(run), groupIndex);
        if (!group)
            return;
        remove(group);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "clearGroup", failure, __FILE__, __LINE__);
    }
    // The group bibs model took no part in the deletion, so its list is read again as well.
    refreshAfterEdit(true);
}

void GroupsListModelEx::clearGroups(uint run)
{
    try {
        QMutexLocker locker(mutex());
        // This deletes in the store and bypasses the listed rows; the refresh below is what takes
        // the groups out of the list and the indexes.
        biz().deleteByRun(raceKey(), int(effectiveRun(run)));
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "clearGroups", failure, __FILE__, __LINE__);
    }
    refreshAfterEdit(true);
}

void GroupsListModelEx::clearGroups()
{
    try {
        QMutexLocker locker(mutex());
        biz().deleteByRace(raceKey());
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "clearGroups", failure, __FILE__, __LINE__);
    }
    refreshAfterEdit(true);
}

// The groups page copies from its own thread: a failure is logged there,
// not passed into the page.
void GroupsListModelEx::copyGroups(uint fromRun, uint toRun)
{
    try {
        QMutexLocker locker(mutex());
        // Both runs are used as given, without effectiveRun.
        biz().copyFromRun(raceKey(), int(fromRun), int(toRun));
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "copyGroups", failure, __FILE__, __LINE__);
    }
    refreshAfterEdit(true);
}

void GroupsListModelEx::swapGroupIndex(int groupIndex1, const QVariant& idGroup1, int groupIndex2,
                                       const QVariant& idGroup2)
{
    {
        QMutexLocker locker(mutex());
        // A failure goes to the caller, and the list is then not read again.
        biz().swapGroupIndex(groupIndex1, idGroup1, groupIndex2, idGroup2);
    }
    refreshAfterEdit(false);
}

// Other threads may be reading the groups: each changed group is a copy.
void GroupsListModelEx::clearTotalLaps()
{
    QMutexLocker locker(mutex());
    syncViews();
    // The loop walks its own list, since entityChanged replaces rows while it runs.
    const EntityList listed = rows();
    for (const GroupPtr& group : listed) {
        if (!group->TotalLaps())
            continue;
        const GroupPtr changed = Entities::copyOf(*group);
        changed->setTotalLaps(boost::none);
        entityChanged(group, changed);
    }
    indexRuns();
}

void GroupsListModelEx::refreshAfterEdit(bool withRanges)
{
    // To be called with the mutex released, since refresh() goes on to call the board.
    refresh();
    GroupBibsListModelEx* ranges = withRanges ? groupBibsModel() : nullptr;
    if (ranges)
        ranges->refresh();
}

void GroupsListModelEx::refreshRankGroup()
{
    if (BoardOutput* board = race() ? race()->displayboard() : nullptr)
        board->refreshRankGroup();
}

// --- Exchange ---

// Each group is stored and listed as it comes, but the groups of each run
// are rebuilt once, after the last: a rebuild goes through every group
// listed. Until then they are those left after the groups shown were
// deleted. Reading the list again rebuilds them; when it cannot, or the
// import stops on a failure, they are rebuilt from the groups listed.
bool GroupsListModelEx::convertJSonArray(const QJsonArray& array)
{
    bool indexed = false;
    try {
        GroupBibsListModelEx* ranges = groupBibsModel();
        // The ranges go before the groups they belong to. When they cannot all be deleted, the
        // groups are not touched.
        if ((ranges && !ranges->clearOnModelThread()) || !clearOnModelThread()) {
            qCWarning(lcRaceData) << "Groups not imported: the groups shown could not all be deleted";
            return false;
        }
        const QByteArrayList required = requiredFields();
        bool allStored = true;
        for (const QJsonValue& element : array) {
            const QJsonObject record = element.toObject();
            if (!RaceDataExchange::hasMembers(record, required)) {
                qCWarning(lcRaceData) << "Group skipped with its ranges: it lacks one of" << required;
                continue;
            }
            const auto group = GroupPtr::create();
            makeOfOpenRace(*group);
            setFromRecord(*group, record);
            // The row is added through addListRow so that no index is rebuilt per group: for 100
            // groups that would mean going through 5050 rows instead of 100.
            const GroupPtr stored = addOnModelThread(group, [this](const GroupPtr& row) { return addListRow(row); });
            const QJsonValue bibs = record.value(QStringLiteral("Bibs"));
            // The ranges of a group that could not be stored have no group:
            // handed on without one they would replace every range imported.
            if (!stored) {
                qCWarning(lcRaceData) << "Group" << group->Key() << "not stored: its ranges are dropped";
                // One group that fails does not stop the import; the rest is still read, and only
                // the result tells of it. Records skipped for lacking a field do not make it
                // false.
                allStored = false;
            } else if (ranges && bibs.isArray() && !ranges->convertJSonArray(bibs.toArray(), stored)) {
                allStored = false;
            }
        }
        // The ranges imported above went into the group bibs model, not into m_ranges; reading the
        // groups again brings them in.
        if (!refresh())
            indexListedRows();
        // From here on a failure comes from the ranking or the next-to list, and the handler need
        // not rebuild the indexes.
        indexed = true;
        if (RankingRefresh* ranking = race() ? race()->realTimeRankingRefresh() : nullptr)
            ranking->redoRanking(false, false);
        NextTosListModelEx* nextTo = race() && race()->isGroupMode() ? race()->nextToModel() : nullptr;
        if (nextTo)
            nextTo->refresh();
        return allStored;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertJSonArray", failure, __FILE__, __LINE__);
        if (!indexed)
            indexListedRows();
        return false;
    }
}

void GroupsListModelEx::sendNetData(bool waitEnd)
{
    RereadingRaceDataModel::sendNetData();
    // With waitEnd the caller blocks until the pending sends are done; otherwise the call returns
    // at once after the base has taken the send.
    if (waitEnd)
        waitForPendingSends();
}

Entities::EntityList<Group> GroupsListModelEx::groupsOfRace(const QVariant& idRace)
{
    return biz().listFilter(idRace, boost::none);
}

// The list shows the other race's groups until it is saved as the open
// race's; the model reads the open race's groups again after that.
bool GroupsListModelEx::loadFromIdRace(const QVariant& idRace)
{
    {
        QMutexLocker locker(mutex());
        setDataSource([this, idRace] { return groupsOfRace(idRace); });
        // The base's refresh is called directly, so the indexes are not built until the load has
        // succeeded. The open race's source is put back before the result is checked, so a failed
        // load does not leave the other race's in place.
        const bool loaded = Template::refresh();
        setDataSource([this] { return groupsOfRace(raceKey()); });
        if (!loaded)
            return false;
        createGroupVector();
    }
    refreshRankGroup();
    return true;
}

void GroupsListModelEx::saveListToDatabase()
{
    QMutexLocker locker(mutex());
    RereadingRaceDataModel::saveListToDatabase();
    // Saving may change the rows, so the groups and their ranges are indexed afresh under the same
    // lock.
    createGroupVector();
}

QString GroupsListModelEx::exchangeType() const
{
    return QStringLiteral("Groups");
}

QByteArrayList GroupsListModelEx::requiredFields() const
{
    // Without these two a record cannot be placed among the groups, and convertJSonArray skips it.
    return {"Run", "GroupIndex"};
}

// A group carries its ranges under "Bibs".
QJsonObject GroupsListModelEx::recordOf(const Group& group) const
{
    QJsonObject record = RereadingRaceDataModel::recordOf(group);
    const GroupBibsListModelEx* ranges = groupBibsModel();
    // The ranges come from the group bibs model, not from m_ranges. Without that model the member
    // is an empty array, so it is present in each record.
    record.insert(QStringLiteral("Bibs"), ranges ? ranges->convertToJSonArray(group.Key()) : QJsonArray());
    return record;
}

// Peers write the start-group mark as a bool or as a number.
void GroupsListModelEx::setFromRecord(Group& group, const QJsonObject& record) const
{
    RereadingRaceDataModel::setFromRecord(group, record);
    const QJsonValue isStartGroup = record.value(QStringLiteral("IsStartGroup"));
    // 0 clears the mark and any other number sets it; a value that is not a number stays as the
    // base read it.
    if (isStartGroup.isDouble())
        group.setIsStartGroup(isStartGroup.toDouble() != 0);
}

} // namespace Kx::Qiv3::UI
