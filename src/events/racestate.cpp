/*
 * Keeps the state of the open race that several threads share and answers questions about it. Most
 * setters change memory only, and the few that signal do so after letting go of their lock, so
 * that a slot can read the value back. The per-channel tables are read as whole copies, and the
 * channel map of the base class decides which physical inputs a call by logical channel touches.
 * Line locks are not stored here: the line families are, while two callbacks handed in from
 * outside ask for and switch the lock itself. The time-to-beat part passes requests and redraw
 * counts between the worker and the pages.
 */
#include "events/racestate.h"

#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"
#include "core/entities/startinglist.h"
#include "core/entities/synchronizatione.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/serviceproperty.h"
#include "core/timingconstants.h"
#include "events/logcategories.h"

#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <utility>

namespace Kx::Qiv3::UI {

namespace {

constexpr int FirstPhysicalChannel = 1;
constexpr int LastPhysicalChannel = Qiv3Enum::QLAST_CODE;
// The wired inputs end just below the first radio code, so setWiredHoldoff leaves the radio inputs
// alone.
constexpr int LastWiredChannel = Qiv3Enum::QRADIO_CODE - 1;
// Radio inputs are never deaf for less than 1 ms.
constexpr qint64 MinimumRadioHoldoff = TicksPerMillisecond;
constexpr int LastRun = Qiv3Enum::QMAX_RUN_NUMBER;

bool isKey(int physicalChannel)
{
    return physicalChannel >= Qiv3Enum::QSTART_KEY && physicalChannel <= Qiv3Enum::QAUX_KEY;
}

// Milliseconds as ticks, held at the ends of the range.
qint64 ticksOfMillis(qlonglong millis)
{
    qint64 ticks = 0;
    // The builtin reports an overflow instead of wrapping, and the sign of millis then tells which
    // end of the range was passed.
    if (__builtin_mul_overflow(millis, TicksPerMillisecond, &ticks))
        return millis < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return ticks;
}

// The logical channel an input feeds; an input the map does not list feeds
// the start.
int logicalOf(const QMap<int, int>& channels, int physicalChannel)
{
    return channels.value(physicalChannel, Qiv3Enum::QSTART);
}

bool isLapOrStopChannelRange(int line)
{
    return line >= 1 && line <= Qiv3Enum::QMAX_LAP_NUMBER;
}

template <typename K, typename V, typename Keep>
QVariantList valuesWhere(const QMap<K, V>& table, Keep keep)
{
    // QMap iterates in ascending key order, which is what gives the lists built here and in
    // keysWhere their order.
    QVariantList values;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (keep(it.key(), it.value()))
            values.append(QVariant::fromValue(it.value()));
    }
    return values;
}

template <typename K, typename V, typename Keep>
QVariantList keysWhere(const QMap<K, V>& table, Keep keep)
{
    QVariantList keys;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (keep(it.key(), it.value()))
            keys.append(it.key());
    }
    return keys;
}

// time moved by seconds whole seconds, earlier (direction -1) or later
// (direction 1); held at the ends of the range instead of overflowing.
qint64 windowEdge(qint64 time, qint64 seconds, qint64 direction)
{
    qint64 offset = 0;
    qint64 edge = 0;
    // The product is tested first, so the sum is worked out only from a valid offset. With time at
    // 100 s, seconds 5 and direction -1, the offset is -5 s and the edge 95 s.
    if (__builtin_mul_overflow(seconds, direction * TicksPerSecond, &offset)
        || __builtin_add_overflow(time, offset, &edge)) {
        // An offset is positive when seconds and direction have the same sign. A sum can overflow
        // only when time and offset share a sign, so the same test serves both overflows.
        const bool later = (seconds < 0) == (direction < 0);
        return later ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return edge;
}

void setLengthOf(GuardedTable<int, uint>& lengths, int index, uint value)
{
    // A length of 0 and a missing entry read the same, so 0 is removed rather than stored and the
    // channel drops out of the lists.
    if (value == 0)
        lengths.remove(index);
    else
        lengths.insert(index, value);
}

bool hasLength(const QMap<int, uint>& lengths)
{
    return std::any_of(lengths.cbegin(), lengths.cend(), [](uint length) { return length != 0; });
}

bool isLength(int, uint length)
{
    return length != 0;
}


} // namespace

RaceState::RaceState(QObject* parent) : RaceParameters(parent) {}

RaceState::RaceState(const Entities::EntityPtr<Entities::Race>& race, bool isNew, QObject* parent)
    : RaceParameters(parent), m_isNewRace(isNew ? Qiv3Enum::NEW_RACE : Qiv3Enum::RECALLED_RACE), m_race(race)
{
}

RaceState::~RaceState() = default;

QSharedPointer<RaceState> RaceState::current()
{
    // Shares ownership with the core context, so the race stays alive as long as the caller keeps
    // the pointer.
    return qSharedPointerObjectCast<RaceState>(CoreContext::openRace());
}

QVariant RaceState::idRace() const
{
    return m_race ? m_race->idRace() : QVariant();
}

void RaceState::setApplicationState(ApplicationState state)
{
    QMutexLocker lock(&m_applicationStateMutex);
    m_applicationState = std::move(state);
}

RaceState::ApplicationState RaceState::applicationState() const
{
    // Hands out a copy, so the callbacks are called without this mutex held and may themselves set
    // the application state.
    QMutexLocker lock(&m_applicationStateMutex);
    return m_applicationState;
}

QString RaceState::rankingFormGroup() const
{
    QMutexLocker lock(&m_rankingFormGroupMutex);
    return m_rankingFormGroup;
}

void RaceState::setRankingFormGroup(const QString& value)
{
    {
        // The inner block ends the lock before the signal. A directly connected slot that calls
        // rankingFormGroup() would otherwise wait for ever on this non-recursive mutex.
        QMutexLocker lock(&m_rankingFormGroupMutex);
        if (!ServiceProperty::assign(m_rankingFormGroup, value))
            return;
    }
    emit rankingFormGroupChanged();
}

bool RaceState::assignCurrentRun(uint run)
{
    if (run == currentRun())
        return false;
    // The qualified call runs the base's setter itself, even where a subclass overrides it.
    RaceParameters::setCurrentRun(run);
    return true;
}

bool RaceState::assignIsForerunnerEnabled(bool value)
{
    // The exchange stores and fetches the old value in one step, so when two threads set the same
    // new value only one of them is told of a change.
    return m_isForerunnerEnabled.exchange(value, std::memory_order_relaxed) != value;
}

void RaceState::setIsForerunnerEnabled(bool value)
{
    if (assignIsForerunnerEnabled(value))
        emit isForerunnerEnabledChanged(value);
}

void RaceState::followRunInForms(uint run)
{
    // Writes the members directly instead of going through the property setters, so neither form
    // announces its run.
    m_rankingFormRun.store(int(run), std::memory_order_relaxed);
    m_startingListFormRun.store(int(run), std::memory_order_relaxed);
}

void RaceState::notifyEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                   bool notifyWorker)
{
    // The local pointer keeps the race alive until the virtual call returns, even if the race is
    // closed meanwhile.
    if (const QSharedPointer<RaceState> race = current())
        race->serveEventChanged(event, keepRunningDisplayboard, notifyWorker);
}

void RaceState::serveEventChanged(const QSharedPointer<Entities::Event>&, bool, bool) {}

bool RaceState::showPenaltyInRanking(int) const
{
    return false;
}

QString RaceState::getSpeedString() const
{
    // The unit's enum value is the index into these texts, so their order has to follow SpeedUnit.
    static const char* const texts[] = {"m/s", "kmh", "mph", "knt"};
    const int unit = int(speedUnit());
    return unit >= 0 && unit < 4 ? QString::fromLatin1(texts[unit]) : QString();
}

void RaceState::setWiredHoldoff(qlonglong holdoffMillis, bool oddChannels)
{
    // The channel map is copied once before the edit, so all inputs are judged by the same map
    // even if it changes meanwhile.
    const QMap<int, int> channels = logicalChannels();
    const qint64 ticks = ticksOfMillis(holdoffMillis);
    m_holdoffTimes.edit([&](QMap<int, qint64>& table) {
        for (int physical = FirstPhysicalChannel; physical <= LastWiredChannel; ++physical) {
            // An input on logical channel 3 gives 3 % 2 == 1 and is set when oddChannels is true;
            // one on channel 4 is set when it is false. An input the map does not list is judged
            // by the parity of QSTART.
            if (!isKey(physical) && (logicalOf(channels, physical) % 2 == 1) == oddChannels)
                table.insert(physical, ticks);
        }
    });
}

uint RaceState::getPhysic2Logic(int index) const
{
    // An unlisted input reads 0 here, without the fallback to QSTART that logicalOf applies.
    return uint(logicalChannels().value(index, 0));
}

void RaceState::setPhysic2Logic(int index, uint value)
{
    // The map is copied, changed and stored back whole. Without the lock, two edits at once could
    // start from the same copy and the later store would drop the other's change. New code that
    // rewrites the map this way has to take this mutex too.
    QMutexLocker lock(&m_channelMapEditMutex);
    QMap<int, int> channels = logicalChannels();
    channels.insert(index, int(value));
    setLogicalChannels(channels);
}

QVariantList RaceState::getListPhysic2Logic() const
{
    static const int NotInList[] = {Qiv3Enum::QNOT_ASSIGNED, Qiv3Enum::QNO_LOGICAL_CHANNEL};
    QVector<int> channels{Qiv3Enum::QSTART};
    if (!isVintageCarsRace())
        channels.append(Qiv3Enum::QSTOP);
    // The entries before this index keep their place; only what follows is sorted.
    const int fixed = channels.size();
    const QMap<int, int> map = logicalChannels();
    for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
        if (isKey(physical))
            continue;
        const int channel = logicalOf(map, physical);
        const bool isFalseStart = channel >= int(Qiv3Enum::FirstFalseStartChannel)
                                  && channel <= int(Qiv3Enum::LastFalseStartChannel);
        if (isFalseStart || std::find(std::begin(NotInList), std::end(NotInList), channel) != std::end(NotInList)
            || channels.contains(channel))
            continue;
        // Finds the first listed channel that is larger, or the end, and inserts before it. Inputs
        // feeding 5, 2 and 5 give 5, then 2 before 5, and the second 5 was already passed over by
        // the contains test.
        const auto after = std::find_if(channels.begin() + fixed, channels.end(),
                                        [channel](int listed) { return listed > channel; });
        channels.insert(after, channel);
    }
    QVariantList list;
    for (const int channel : channels)
        list.append(channel);
    return list;
}

void RaceState::resetHoldoffTimes()
{
    QMap<int, qint64> table;
    // Starts at 0, below FirstPhysicalChannel, so index 0 has an entry as well.
    for (int physical = 0; physical <= LastPhysicalChannel; ++physical)
        table.insert(physical, isKey(physical) ? DefaultKeyHoldoffTicks : DefaultLineHoldoffTicks);
    // Has to follow the loop, which has just given this input the ordinary hold-off.
    table.insert(Qiv3Enum::QSTART_LINE, DefaultStartLineHoldoffTicks);
    // The finished table goes in at one stroke, so a reader gets either the old hold-offs or the
    // full set of defaults.
    m_holdoffTimes.replace(table);
}

void RaceState::setHoldoffTimes(uint logicalChannel, qlonglong holdoffMillis)
{
    const QMap<int, int> channels = logicalChannels();
    const qint64 ticks = ticksOfMillis(holdoffMillis);
    // QNO_LOGICAL_CHANNEL serves as a wildcard here: the hold-off goes to all inputs except the
    // keys.
    const bool everyChannel = logicalChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL;
    m_holdoffTimes.edit([&](QMap<int, qint64>& table) {
        for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
            if (isKey(physical))
                continue;
            if (everyChannel || uint(logicalOf(channels, physical)) == logicalChannel)
                table.insert(physical, ticks);
            // Comes after the insert, so a new value of 0 ms on a radio input ends as 1 ms. It
            // also runs for radio inputs the call did not select, and a missing entry counts as 0
            // and is raised too.
            if (isRadioChannel(physical) && table.value(physical, 0) < MinimumRadioHoldoff)
                table.insert(physical, MinimumRadioHoldoff);
        }
    });
}

void RaceState::setMinimumRadioHoldoffTimes()
{
    m_holdoffTimes.edit([](QMap<int, qint64>& table) {
        for (const int first : RadioBlockStarts) {
            for (int physical = first; physical < first + RadioBlockSize; ++physical) {
                // Only raises: longer hold-offs stay as they are, and missing entries get the
                // minimum.
                if (table.value(physical, 0) < MinimumRadioHoldoff)
                    table.insert(physical, MinimumRadioHoldoff);
            }
        }
    });
}

void RaceState::setHoldoffTicks(int firstPhysical, int lastPhysical, qint64 ticks)
{
    // Bounds outside the table are cut to it, and a first above the last changes nothing. Unlike
    // setHoldoffTimes this neither skips the keys nor applies the radio minimum.
    m_holdoffTimes.edit([&](QMap<int, qint64>& table) {
        for (int physical = qMax(firstPhysical, 0); physical <= qMin(lastPhysical, int(LastPhysicalChannel));
             ++physical)
            table.insert(physical, ticks);
    });
}

qlonglong RaceState::getHoldoffTimes(uint logicalChannel) const
{
    const QMap<int, int> channels = logicalChannels();
    for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
        // The lowest matching input answers for the whole logical channel, although its other
        // inputs may hold different values. The division drops any part of a millisecond.
        if (!isKey(physical) && uint(logicalOf(channels, physical)) == logicalChannel)
            return m_holdoffTimes.value(physical, 0) / TicksPerMillisecond;
    }
    return 0;
}

QVariantList RaceState::linesOf(LineFamily family) const
{
    // A line switched off stays in the table with false, so the value has to be tested, not just
    // the key.
    return keysWhere(lineStatusTable(family), [](int, bool member) { return member; });
}

void RaceState::resetAllLineStatus()
{
    // The families are emptied one after the other, so a reader in between can find some cleared
    // and others not yet.
    for (const LineFamily family : LineFamilies)
        m_lineStatus[family].replace({});
}

void RaceState::setLineLockSource(LineLockSource source)
{
    QMutexLocker lock(&m_lineLockSourceMutex);
    m_lineLockSource = std::move(source);
}

void RaceState::setLineLockSwitch(LineLockSwitch lockSwitch)
{
    QMutexLocker lock(&m_lineLockSourceMutex);
    m_lineLockSwitch = std::move(lockSwitch);
}

bool RaceState::isFamilyLocked(LineFamily family) const
{
    LineLockSource source;
    {
        // Only the copying of the callback is guarded. It runs after the lock is released, so a
        // slow callback, or one that sets a new source, does not block on this mutex; lockFamily
        // does the same.
        QMutexLocker lock(&m_lineLockSourceMutex);
        source = m_lineLockSource;
    }
    return source && source(family);
}

void RaceState::lockFamily(LineFamily family, bool locked) const
{
    LineLockSwitch lockSwitch;
    {
        QMutexLocker lock(&m_lineLockSourceMutex);
        lockSwitch = m_lineLockSwitch;
    }
    if (lockSwitch)
        lockSwitch(family, locked);
}

void RaceState::setAllLinesLocked(bool locked)
{
    for (const LineFamily family : LineFamilies) {
        const QMap<int, bool> lines = lineStatusTable(family);
        // The line must be in the range and switched on. A family whose only line is 0, or whose
        // lines are all false, is left as it is.
        const bool holdsLine = std::any_of(lines.keyBegin(), lines.keyEnd(), [&lines](int line) {
            return isLapOrStopChannelRange(line) && lines.value(line);
        });
        if (holdsLine)
            lockFamily(family, locked);
    }
}

void RaceState::setLineLocked(bool locked, int line)
{
    for (const LineFamily family : LineFamilies) {
        if (lineStatus(family, line))
            lockFamily(family, locked);
    }
}

bool RaceState::isAnyLineLocked() const
{
    for (const LineFamily family : LineFamilies) {
        // Asks the lock source first, so tables are copied for locked families only.
        if (!isFamilyLocked(family))
            continue;
        const QMap<int, bool> lines = lineStatusTable(family);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (it.value() && isLapOrStopChannelRange(it.key()))
                return true;
        }
    }
    return false;
}

bool RaceState::isLineLocked(int line) const
{
    for (const LineFamily family : LineFamilies) {
        if (isFamilyLocked(family) && lineStatus(family, line))
            return true;
    }
    return false;
}

void RaceState::setIsNormallyClosed(int index, bool value)
{
    bool changed = false;
    m_normallyClosed.edit([&](QMap<int, bool>& table) {
        // The comparison and the store belong to one edit, so no other edit falls between them. A
        // missing entry counts as false: storing false for a new index adds the entry but sends no
        // signal.
        changed = table.value(index, false) != value;
        table.insert(index, value);
    });
    if (changed)
        emit isNormallyClosedChanged(index, value);
}

void RaceState::setAverageSpeedLength(int index, uint value)
{
    setLengthOf(m_averageSpeedLengths, index, value);
}

void RaceState::setRadioSpeedLength(int index, uint value)
{
    setLengthOf(m_radioSpeedLengths, index, value);
}

QVariantList RaceState::getListAverageSpeedLength() const
{
    // The channel list does not leave out QLAP_GENERIC, so the two lists cannot be paired by
    // position. With 100 on channel 1 and QLAP_GENERIC on channel 2, this gives one length and the
    // other list two channels.
    return valuesWhere(m_averageSpeedLengths.snapshot(), [](int, uint length) {
        return length != 0 && length != uint(Qiv3Enum::QLAP_GENERIC);
    });
}

QVariantList RaceState::getListRadioSpeedLength() const
{
    return valuesWhere(m_radioSpeedLengths.snapshot(), isLength);
}

QVariantList RaceState::getListAverageSpeedLogicalChannel() const
{
    return keysWhere(m_averageSpeedLengths.snapshot(), isLength);
}

QVariantList RaceState::getListRadioSpeedLogicalChannel() const
{
    return keysWhere(m_radioSpeedLengths.snapshot(), isLength);
}

bool RaceState::isExistAverageSpeedLength() const
{
    return hasLength(m_averageSpeedLengths.snapshot());
}

bool RaceState::isExistRadioSpeedLength() const
{
    return hasLength(m_radioSpeedLengths.snapshot());
}

QVariantList RaceState::getListReferenceTimes() const
{
    // Times of 0 are listed too, so the list has one element for each stored index.
    return valuesWhere(m_referenceTimes.snapshot(), [](int, qint64) { return true; });
}

void RaceState::setListReferenceTimes(const QVariantList& list)
{
    QMap<int, qint64> table;
    // Three elements fill the indices 1 to 3. The new table replaces the old one, so an empty list
    // clears all times; an element that is no number becomes 0.
    for (int i = 0; i < list.size(); ++i)
        table.insert(i + 1, list.at(i).toLongLong());
    m_referenceTimes.replace(table);
}

void RaceState::setReferenceData(int logicalChannel, const ReferenceData& data)
{
    m_referenceData.insert(logicalChannel, data);
}

bool RaceState::hasReferenceData(int logicalChannel) const
{
    // Tells whether an entry exists, even one whose time is 0, which isInReferenceWindow treats as
    // no reference.
    return m_referenceData.snapshot().contains(logicalChannel);
}

QVariantList RaceState::getListReferenceData() const
{
    const QMap<int, ReferenceData> table = referenceDataTable();
    QVariantList list;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        list.append(QVariantMap{{QStringLiteral("LogicalChannel"), it.key()},
                                {QStringLiteral("Time"), qlonglong(it->time)},
                                {QStringLiteral("LowerGap"), qlonglong(it->lowerGap)},
                                {QStringLiteral("UpperGap"), qlonglong(it->upperGap)}});
    }
    return list;
}

void RaceState::setListReferenceData(const QVariantList& list)
{
    constexpr int FieldCount = 4;
    QMap<int, ReferenceData> table;
    for (const QVariant& element : list) {
        const QVariantList fields = element.toList();
        // An element that is not a list converts to an empty one and is passed over here as well.
        // Values after the fourth are ignored.
        if (fields.size() < FieldCount) {
            qCWarning(lcEvents) << "Reference data entry passed over: it has" << fields.size() << "of 4 values";
            continue;
        }
        // When a channel occurs twice, the later element wins.
        table.insert(fields.at(0).toInt(),
                     ReferenceData{fields.at(1).toLongLong(), fields.at(2).toLongLong(), fields.at(3).toLongLong()});
    }
    m_referenceData.replace(table);
}

bool RaceState::isInReferenceWindow(uint logicalChannel, qint64 ticks) const
{
    const QMap<int, ReferenceData> table = referenceDataTable();
    const auto found = table.constFind(int(logicalChannel));
    if (found == table.cend() || found->time == 0)
        return true;
    // With a time of 100 s, a lower gap of 5 and an upper gap of 10, impulses from 95 s to 110 s
    // pass, both ends included. A gap so large that windowEdge stops at the end of the range shuts
    // nothing out on that side.
    if (found->lowerGap != 0 && ticks < windowEdge(found->time, found->lowerGap, -1))
        return false;
    if (found->upperGap != 0 && ticks > windowEdge(found->time, found->upperGap, 1))
        return false;
    return true;
}

void RaceState::resetRunsForTotal(bool value)
{
    QMap<int, bool> table;
    // Writes an entry for each run even when value is false. That reads the same as an empty
    // table, since a run without entry does not count.
    for (int run = 0; run <= LastRun; ++run)
        table.insert(run, value);
    m_runsForTotal.replace(table);
}

void RaceState::resetRunForTotal(int run)
{
    // Replaces the whole table, so the runs counted before drop out by having no entry.
    m_runsForTotal.replace({{run, true}});
}

QVariantList RaceState::getListRunsForTotal() const
{
    return keysWhere(m_runsForTotal.snapshot(), [](int, bool counts) { return counts; });
}

// The first eight inputs of each of the ten line-input pods. An input the
// map does not list counts as assigned; the query does not add it to the
// map, which would route that input to the start.
bool RaceState::isQuellinDefined() const
{
    constexpr int PodCount = 10;
    constexpr int PodSpacing = Qiv3Enum::QPOD1_CODE - Qiv3Enum::QPOD0_CODE;
    constexpr int InputsPerPod = 8;
    const QMap<int, int> channels = logicalChannels();
    for (int pod = 0; pod < PodCount; ++pod) {
        for (int input = 0; input < InputsPerPod; ++input) {
            // Input 3 of pod 2 has the code QPOD0_CODE + 2 * PodSpacing + 3, which relies on the
            // pods' codes being evenly spaced.
            const int code = Qiv3Enum::QPOD0_CODE + pod * PodSpacing + input;
            if (channels.value(code, 0) != Qiv3Enum::QNOT_ASSIGNED)
                return true;
        }
    }
    // Reached only when all 80 inputs are listed as QNOT_ASSIGNED.
    return false;
}

// --- Next automatic start and synchronisations ---

Entities::EntityPtr<Entities::StartingList> RaceState::getNextAutoStart() const
{
    // The lock covers the pointer, not the contents of the entry it points to.
    QMutexLocker lock(&m_nextAutoStartMutex);
    return m_nextAutoStart;
}

void RaceState::setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry)
{
    QMutexLocker lock(&m_nextAutoStartMutex);
    m_nextAutoStart = entry;
}

void RaceState::addSynchronization(const Entities::EntityPtr<Entities::Synchronizatione>& synchronization)
{
    {
        // Released before the signal, so a slot may call synchronizations() and already finds the
        // new record in it.
        QMutexLocker lock(&m_synchronizationsMutex);
        m_synchronizations.append(synchronization);
    }
    emit newSynchronization();
}

Entities::EntityList<Entities::Synchronizatione> RaceState::synchronizations() const
{
    QMutexLocker lock(&m_synchronizationsMutex);
    return m_synchronizations;
}

// --- Time to beat ---

RaceState::TimeToBeat RaceState::timeToBeat() const
{
    QMutexLocker lock(&m_timeToBeatMutex);
    return m_timeToBeat;
}

void RaceState::setTimeToBeat(const TimeToBeat& state)
{
    QMutexLocker lock(&m_timeToBeatMutex);
    m_timeToBeat = state;
}

void RaceState::requestTimeToBeatReset()
{
    QMutexLocker lock(&m_timeToBeatMutex);
    // Only raises the flag. The old state stays readable until takeTimeToBeatReset, and several
    // requests before that count as one.
    m_timeToBeatResetRequested = true;
}

bool RaceState::timeToBeatResetRequested() const
{
    QMutexLocker lock(&m_timeToBeatMutex);
    return m_timeToBeatResetRequested;
}

bool RaceState::takeTimeToBeatReset()
{
    // The request and the state are cleared under one lock, so nobody sees the request gone and
    // the old state still there. A request that arrives afterwards waits for the next call.
    QMutexLocker lock(&m_timeToBeatMutex);
    if (!m_timeToBeatResetRequested)
        return false;
    m_timeToBeatResetRequested = false;
    m_timeToBeat = TimeToBeat();
    return true;
}

int RaceState::timeToBeatRedraws() const
{
    // The redraw count has a mutex of its own, so the count and the state are not read or changed
    // as one unit.
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    return m_timeToBeatRedraws;
}

void RaceState::setTimeToBeatRedraws(int count)
{
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    m_timeToBeatRedraws = count;
}

bool RaceState::takeTimeToBeatRedraw()
{
    // Test and decrement share one lock, so two pages cannot both take the last redraw. From a
    // count of 2, two calls answer true and the third false, and the count stays at 0.
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    if (m_timeToBeatRedraws <= 0)
        return false;
    --m_timeToBeatRedraws;
    return true;
}

} // namespace Kx::Qiv3::UI
