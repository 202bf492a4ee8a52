/*
 * Holds the editable side of the start light: the table of sequence steps, the list of sequence
 * types, and the start time, date and repetition of automatic mode. The page setters share one
 * path: take the main lock, leave if nothing changes, stop the run, write, emit the change, then
 * save the run flags to the race. The setters used for loading just write, without stopping a run.
 * Small helpers such as stepOf and firstListType take no lock, so their callers must already hold
 * it. Messages and questions go to the operator through boxes installed from outside.
 */
#include "devices/sema.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/semaenum.h"
#include "core/timingconstants.h"
#include "devices/logcategories.h"
#include "devices/semasequences.h"
#include "race/runningrace.h"
#include "devices/tavicordevice.h"

#include <QMutexLocker>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

// Atomic because it may be swapped while another thread is about to show a message. Only the
// pointer is guarded, so the boxes it points to must stay alive.
std::atomic<const Sema::OperatorBoxes*> installedBoxes{nullptr};

constexpr uint CronoPrecision = 37;

// Python-style remainder: the time of day of a time before the epoch too.
qint64 timeOfDay(qint64 ticks)
{
    // C++ keeps the sign of the dividend: -1 gives a rest of -1, which becomes QH24 - 1, the last
    // tick of the day before. An exact negative multiple gives 0 and stays 0.
    const qint64 rest = ticks % DateTime::QH24;
    return rest < 0 ? rest + DateTime::QH24 : rest;
}

// A value the pages and the race leave "not set" with.
bool isUnset(const QVariant& value)
{
    // Zero does not count as unset, since its text is "0". Midnight can therefore be stored as a
    // start time.
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

QVariant optionalValue(const boost::optional<qint64>& value)
{
    // None becomes an invalid QVariant, which isUnset recognises, so a value read by a page can be
    // written back unchanged in meaning.
    return value ? QVariant(qlonglong(*value)) : QVariant();
}

} // namespace

void Sema::setOperatorBoxes(const OperatorBoxes* boxes)
{
    // Passing null uninstalls the boxes: messages then go to the log and questions are answered
    // no.
    installedBoxes.store(boxes);
}

Sema::Sema(RunningRace* race, QObject* parent) : StartLight(parent), m_race(race)
{
    // Registration lets the step type travel by name through queued connections and invokable
    // calls.
    qRegisterMetaType<SemaInterval>("SemaInterval");
    QMutexLocker lock(&m_lightMutex);
    writeDefaults();
}

// Alpine ski at list position 0; every ready-made sequence under its own
// type; the personal ones empty.
void Sema::writeDefaults()
{
    // The start time and date are not touched here; they begin as none through their own default
    // construction.
    m_intervals.clear();
    m_sequenceTypes.clear();
    m_repetitionTimes.clear();
    m_sequenceTypes.insert(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    for (int type : SemaSequences::presetTypes())
        writePreset(type, type);
}

void Sema::writePreset(int presetType, int sequence)
{
    // The lock is recursive, so copyPreset, setIntervals and the constructor can call this while
    // already holding it.
    QMutexLocker lock(&m_lightMutex);
    const QVector<Interval> steps = SemaSequences::preset(presetType);
    // Only the indexes the preset has are overwritten. With five steps stored and a preset of
    // three, steps 3 and 4 remain; copyPreset clears them first.
    for (int index = 0; index < steps.size(); ++index)
        m_intervals.insert({index, sequence}, steps.at(index));
}

void Sema::copyPreset(int presetType, int sequence)
{
    // One lock spans the clearing and the writing, so no other thread sees the sequence empty or
    // half filled.
    QMutexLocker lock(&m_lightMutex);
    resetListInterval(sequence);
    writePreset(presetType, sequence);
}

int Sema::appendStep(int sequence, qlonglong ticks, int color)
{
    // Counting and inserting must happen under the same lock, or two appends at once could get the
    // same index and one step would be lost.
    QMutexLocker lock(&m_lightMutex);
    // The count is also the first free index: with steps 0, 1 and 2 stored the new one becomes 3.
    const int index = stepCount(sequence);
    m_intervals.insert({index, sequence}, Interval{ticks, SemaEnum::NO_SEMA_SOUND, SemaEnum::SemaColor(color), false});
    return index;
}

QString Sema::getStringSequenceType(int sequence) const
{
    return SemaSequences::name(sequence);
}

QString Sema::getIdSequenceType(int sequence) const
{
    return SemaSequences::id(sequence);
}

// --- Steps ---

Sema::Interval& Sema::stepOf(int index, int sequence)
{
    // operator[] adds a default step when the key is absent. The reference points into the table,
    // so use it at once and under the lock; a later change to the map may invalidate it.
    return m_intervals[{index, sequence}];
}

SemaInterval Sema::getInterval(int index, int sequence) const
{
    QMutexLocker lock(&m_lightMutex);
    // value() returns a copy and adds nothing, which is what allows this getter to be const.
    return m_intervals.value({index, sequence});
}

qlonglong Sema::getIntervalTime(int index, int sequence)
{
    QMutexLocker lock(&m_lightMutex);
    // Reading through stepOf can lengthen the sequence: asking for index 3 of a three-step type
    // adds that step, and stepCount then returns 4. The three getters below behave the same way.
    return stepOf(index, sequence).time;
}

int Sema::getIntervalColor(int index, int sequence)
{
    QMutexLocker lock(&m_lightMutex);
    return stepOf(index, sequence).color;
}

int Sema::getIntervalSound(int index, int sequence)
{
    QMutexLocker lock(&m_lightMutex);
    return stepOf(index, sequence).sound;
}

bool Sema::getIntervalIsFalseStartWindow(int index, int sequence)
{
    QMutexLocker lock(&m_lightMutex);
    return stepOf(index, sequence).isFalseStartWindow;
}

void Sema::setInterval(int index, int sequence, const SemaInterval& value)
{
    QMutexLocker lock(&m_lightMutex);
    // Writing past the end leaves a gap, and stepCount stops at a gap. Steps are best written in
    // index order or added with appendStep.
    stepOf(index, sequence) = value;
}

void Sema::setIntervalTime(int index, int sequence, qlonglong value)
{
    QMutexLocker lock(&m_lightMutex);
    stepOf(index, sequence).time = value;
}

void Sema::setIntervalColor(int index, int sequence, int value)
{
    QMutexLocker lock(&m_lightMutex);
    stepOf(index, sequence).color = SemaEnum::SemaColor(value);
}

void Sema::setIntervalSound(int index, int sequence, int value)
{
    QMutexLocker lock(&m_lightMutex);
    stepOf(index, sequence).sound = SemaEnum::SemaSound(value);
}

void Sema::setIntervalIsFalseStartWindow(int index, int sequence, bool value)
{
    QMutexLocker lock(&m_lightMutex);
    stepOf(index, sequence).isFalseStartWindow = value;
}

// Every step of the type in key order, which is index order.
QVariantList Sema::listOf(int sequence, QVariant (*field)(const Interval& step)) const
{
    QMutexLocker lock(&m_lightMutex);
    QVariantList list;
    // Keys sort by index first, so the steps of different types are interleaved and the whole
    // table has to be walked. Unlike stepCount, this also returns steps that lie after a gap.
    for (auto it = m_intervals.cbegin(); it != m_intervals.cend(); ++it) {
        if (it.key().second == sequence)
            list.append(field(it.value()));
    }
    return list;
}

QVariantList Sema::getListIntervalTime(int sequence) const
{
    return listOf(sequence, [](const Interval& step) { return QVariant(qlonglong(step.time)); });
}

QVariantList Sema::getListIntervalColor(int sequence) const
{
    return listOf(sequence, [](const Interval& step) { return QVariant(int(step.color)); });
}

QVariantList Sema::getListIntervalSound(int sequence) const
{
    return listOf(sequence, [](const Interval& step) { return QVariant(int(step.sound)); });
}

QVariantList Sema::getListIntervalIsFalseStartWindow(int sequence) const
{
    return listOf(sequence, [](const Interval& step) { return QVariant(step.isFalseStartWindow); });
}

void Sema::resetListInterval(int sequence)
{
    QMutexLocker lock(&m_lightMutex);
    for (auto it = m_intervals.begin(); it != m_intervals.end();) {
        // erase() already returns the next element, so the iterator is advanced by hand only when
        // nothing was removed.
        if (it.key().second == sequence)
            it = m_intervals.erase(it);
        else
            ++it;
    }
}

int Sema::stepCount(int sequence) const
{
    QMutexLocker lock(&m_lightMutex);
    int count = 0;
    // Probing from 0 ends at the first missing index: with steps 0, 1 and 3 the result is 2.
    while (m_intervals.contains({count, sequence}))
        ++count;
    return count;
}

QMap<Sema::IntervalKey, Sema::Interval> Sema::intervals() const
{
    QMutexLocker lock(&m_lightMutex);
    // The returned map is an implicitly shared snapshot: cheap to take, and later edits to the
    // table do not show in it.
    return m_intervals;
}

void Sema::setIntervals(const QMap<IntervalKey, Interval>& intervals)
{
    QMutexLocker lock(&m_lightMutex);
    m_intervals = intervals;
    // A missing step 0 is taken as a missing sequence. Other types absent from the loaded table
    // stay empty.
    for (int type : {SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN, SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN}) {
        if (!m_intervals.contains({0, type}))
            writePreset(type, type);
    }
}

// --- The sequence list ---

int Sema::getSequenceType(int index)
{
    QMutexLocker lock(&m_lightMutex);
    // An absent position is added by this read, so it can lengthen the list; that is why the
    // getter is not const.
    return m_sequenceTypes[index];
}

void Sema::setSequenceType(int index, int value)
{
    QMutexLocker lock(&m_lightMutex);
    // The contains() test matters: value() returns 0 for an absent position, so writing type 0
    // there would otherwise look like no change and never be stored.
    if (m_sequenceTypes.contains(index) && m_sequenceTypes.value(index) == value)
        return;
    // The run is stopped while the list still names the type it was using. The flags are saved
    // last so that they record the stopped state.
    stopAndReset();
    m_sequenceTypes.insert(index, value);
    storeRunFlags();
}

void Sema::clearSequenceType()
{
    QMutexLocker lock(&m_lightMutex);
    // Neither stops a run nor saves the flags. Until a type is set again, firstListType falls back
    // to Alpine ski.
    m_sequenceTypes.clear();
}

QVariantList Sema::getListSequenceType() const
{
    QMutexLocker lock(&m_lightMutex);
    QVariantList list;
    // Iterating the map yields its values in order of position. The positions themselves are not
    // returned, so a list filled at 0 and 2 gives two entries.
    for (int type : m_sequenceTypes)
        list.append(type);
    return list;
}

QString Sema::getStringListSequenceType() const
{
    QMutexLocker lock(&m_lightMutex);
    QStringList names;
    for (int type : m_sequenceTypes)
        names.append(SemaSequences::name(type));
    return names.join(QStringLiteral(", "));
}

QMap<int, int> Sema::sequenceTypes() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_sequenceTypes;
}

void Sema::setSequenceTypes(const QMap<int, int>& types)
{
    QMutexLocker lock(&m_lightMutex);
    m_sequenceTypes = types;
}

int Sema::firstListType() const
{
    // Falls back without adding the position, so const readers can use it. The caller holds the
    // lock.
    return m_sequenceTypes.value(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
}

int Sema::firstListTypeAdding()
{
    // Used when a repetition is stored, so that the type it is filed under really stands in the
    // list.
    return m_sequenceTypes[0];
}

// --- Automatic mode ---

boost::optional<qint64> Sema::startTime() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_startTime;
}

void Sema::setStartTime(const boost::optional<qint64>& ticks)
{
    {
        // The inner block releases this lock before the signal goes out, so slots do not run under
        // it. The value is stored as given, without reduction to a time of day.
        QMutexLocker lock(&m_lightMutex);
        if (m_startTime == ticks)
            return;
        m_startTime = ticks;
    }
    emit startTimeChanged();
}

boost::optional<qint64> Sema::startDate() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_startDate;
}

void Sema::setStartDate(const boost::optional<qint64>& ticks)
{
    {
        QMutexLocker lock(&m_lightMutex);
        if (m_startDate == ticks)
            return;
        m_startDate = ticks;
    }
    emit startDateChanged();
}

QVariant Sema::getStartTime() const
{
    return optionalValue(startTime());
}

QVariant Sema::getStartDate() const
{
    return optionalValue(startDate());
}

void Sema::setStartTime(const QVariant& value)
{
    QMutexLocker lock(&m_lightMutex);
    // Clearing an already empty time, or writing the stored one again, returns here and leaves a
    // running sequence alone.
    if (isUnset(value) ? !m_startTime : (m_startTime && *m_startTime == value.toLongLong()))
        return;
    stopAndReset();
    // Only the time of day is kept: a value of QH24 + 5 is stored as 5. The signal is then emitted
    // with the lock held; being recursive, the lock still lets a directly connected slot call the
    // getters.
    m_startTime = isUnset(value) ? boost::none : boost::optional<qint64>(timeOfDay(value.toLongLong()));
    emit startTimeChanged();
    storeRunFlags();
}

void Sema::setStartDate(const QVariant& value)
{
    QMutexLocker lock(&m_lightMutex);
    if (isUnset(value) ? !m_startDate : (m_startDate && *m_startDate == value.toLongLong()))
        return;
    stopAndReset();
    const qint64 ticks = value.toLongLong();
    // Reduces to the midnight of that day: 2 * QH24 + 5 becomes 2 * QH24, and -1 becomes -QH24,
    // because timeOfDay is never negative.
    m_startDate = isUnset(value) ? boost::none : boost::optional<qint64>(ticks - timeOfDay(ticks));
    emit startDateChanged();
    storeRunFlags();
}

boost::optional<qint64> Sema::repetitionTime() const
{
    QMutexLocker lock(&m_lightMutex);
    // A lookup rather than value(), so that a stored 0 is told apart from no repetition at all.
    const auto found = m_repetitionTimes.constFind(firstListType());
    return found == m_repetitionTimes.cend() ? boost::none : boost::optional<qint64>(*found);
}

QVariant Sema::getRepetitionTime() const
{
    return optionalValue(repetitionTime());
}

// Clearing changes nothing only while no type has a repetition; a time is
// the same only when the type in use already has that very one.
bool Sema::isSameRepetition(const QVariant& value) const
{
    if (isUnset(value))
        return m_repetitionTimes.isEmpty();
    const int type = firstListType();
    return m_repetitionTimes.contains(type) && m_repetitionTimes.value(type) == value.toLongLong();
}

void Sema::setRepetitionTime(const QVariant& value)
{
    QMutexLocker lock(&m_lightMutex);
    if (isSameRepetition(value))
        return;
    stopAndReset();
    if (isUnset(value))
        m_repetitionTimes.remove(firstListType());
    else
        m_repetitionTimes.insert(firstListTypeAdding(), value.toLongLong());
    emit repetitionTimeChanged();
    storeRunFlags();
}

// A text that is no number is refused: the time stays.
void Sema::changeRepetitionTimeWhenIsOff(const QVariant& value)
{
    bool isNumber = true;
    // Blank input means clear and skips the number test. " 500 " passes after trimming, while
    // "12a" is refused.
    if (!isUnset(value))
        value.toString().trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        qCWarning(lcDevices) << "Start light repetition time kept: not a number:" << value.toString().left(40);
        return;
    }
    {
        QMutexLocker lock(&m_lightMutex);
        if (isSameRepetition(value))
            return;
        // The pass stops at its next turn; the caller arms it again.
        stopCyclic();
        if (isUnset(value))
            m_repetitionTimes.remove(firstListType());
        else
            m_repetitionTimes.insert(firstListTypeAdding(), value.toString().trimmed().toLongLong());
    }
    // Runs after the write because it checks the stored value, and outside the block because it
    // may show a message. If it clears the repetition, setRepetitionTime also stops the sequence
    // and emits its own signal before the one below.
    calculateRepetitionTime();
    emit repetitionTimeChanged();
}

qlonglong Sema::getMinRepetitionTime()
{
    QMutexLocker lock(&m_lightMutex);
    // Stays none outside automatic mode although the method then returns 0, so
    // lastMinRepetitionTime can tell "not applicable" from a minimum of zero.
    boost::optional<qint64> minimum;
    qint64 result = 0;
    if (isAutomaticMode()) {
        const int type = firstListType();
        const int count = stepCount(type);
        if (count > 0) {
            const Interval first = m_intervals.value({0, type});
            const Interval last = m_intervals.value({count - 1, type});
            const bool lastShowsSomething =
                (last.color != SemaEnum::NO_SEMA_COLOR && last.color != SemaEnum::SEMA_COLOR_OFF)
                || last.sound != SemaEnum::NO_SEMA_SOUND;
            // The extra second lets the last step be seen or heard. With a first step at -10 s and
            // a green last step at 0 s the minimum is 11 s; if the last step is off and silent it
            // is 10 s.
            result = last.time - first.time + (lastShowsSomething ? TicksPerSecond : 0);
        }
        minimum = result;
    }
    // Comparing optionals makes a change between none and 0 count, so listeners also hear of a
    // mode change when the minimum is next computed.
    if (m_lastMinRepetitionTime != minimum) {
        m_lastMinRepetitionTime = minimum;
        emit lastMinRepetitionTimeChanged();
    }
    return result;
}

boost::optional<qint64> Sema::lastMinRepetitionTime() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_lastMinRepetitionTime;
}

// The message is shown without the lock: a box asked from another thread
// waits for the user interface, which may itself wait for the lock.
void Sema::calculateRepetitionTime()
{
    qint64 minimum = 0;
    {
        QMutexLocker lock(&m_lightMutex);
        const auto found = m_repetitionTimes.constFind(firstListType());
        if (!isAutomaticMode() || found == m_repetitionTimes.cend())
            return;
        const qint64 repetition = *found;
        minimum = getMinRepetitionTime();
        // Zero is refused even when the minimum is 0, as for a sequence without steps. A
        // repetition equal to the minimum is accepted: with 11 s, 11 passes and 10 does not.
        if (repetition != 0 && repetition >= minimum)
            return;
    }
    showMessage(tr("Repetition time is not valid\nThe minimum time is %1")
                    .arg(DateTime::displayTime(minimum, TimeOfDayFormat)),
                RepetitionMessageMs);
    // Clearing through the page setter also stops the sequence, emits the change and saves the
    // flags.
    setRepetitionTime(QVariant());
}

bool Sema::checkStartDate(const QVariant& value)
{
    if (isUnset(value))
        return true;
    const qint64 ticks = value.toLongLong();
    const boost::optional<qint64> stored = startDate();
    // The date already stored is accepted without asking, even once it has passed. Others are
    // compared by their midnight, so the hour within the day plays no part.
    if ((stored && *stored == ticks) || ticks - timeOfDay(ticks) >= DateTime::getDate())
        return true;
    // Loaded once, so the null tests and the call use the same boxes even if they are swapped
    // meanwhile. With no box to ask, an earlier date is refused.
    const OperatorBoxes* boxes = installedBoxes.load();
    return boxes && boxes->askSure && boxes->askSure(tr("The date is earlier than the current date"));
}

QString Sema::startTimeString() const
{
    QMutexLocker lock(&m_lightMutex);
    // Empty text means automatic mode is off; dashes mean it is on but no time is set.
    if (!isAutomaticMode())
        return QString();
    return m_startTime ? DateTime::displayCronoTime(qlonglong(*m_startTime), CronoPrecision)
                       : QStringLiteral("--:--:--");
}

QString Sema::repetitionTimeString() const
{
    QMutexLocker lock(&m_lightMutex);
    if (!isAutomaticMode())
        return QString();
    // Absent and zero both show as dashes here, whereas a start time of 0 is midnight and is
    // displayed.
    const qint64 repetition = m_repetitionTimes.value(firstListType(), 0);
    return repetition != 0 ? DateTime::displayCronoTime(qlonglong(repetition), CronoPrecision)
                           : QStringLiteral("--:--:--");
}

void Sema::setSequenceMode(SemaEnum::SemaSequenceMode mode)
{
    QMutexLocker lock(&m_lightMutex);
    if (sequenceMode() == mode)
        return;
    stopAndReset();
    // The base class keeps the mode. The qualifier is required: without it this method would call
    // itself.
    StartLight::setSequenceMode(mode);
    emit sequenceModeChanged();
    storeRunFlags();
}

int Sema::numOfPixels() const
{
    // The pixel count belongs to the display lock, not to the main one.
    QMutexLocker lock(&m_displayMutex);
    return m_numOfPixels;
}

void Sema::storeRunFlags()
{
    // A light created without a race has nowhere to keep its flags.
    if (!m_race)
        return;
    m_race->saveValue(QStringLiteral("SemaIsOff"), isOff() ? QStringLiteral("1") : QStringLiteral("0"));
    m_race->saveValue(QStringLiteral("SemaIsActive"),
                      isSequenceRunning() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Sema::showMessage(const QString& text, int timeMs)
{
    const OperatorBoxes* boxes = installedBoxes.load();
    if (boxes && boxes->showMessageBox)
        boxes->showMessageBox(text, timeMs);
    else
        qCInfo(lcDevices) << "Start light message not shown:" << text;
}

void Sema::tavicorDownloadStartingList(const QVariantList& listStartingList)
{
    // Holding the shared pointer keeps this set of links alive through the call, even if another
    // is installed meanwhile. Without links, a start clock function or a clock, the list is
    // dropped silently.
    const std::shared_ptr<const Links> installed = links();
    TavicorDevice* clock = installed && installed->startClock ? installed->startClock() : nullptr;
    if (clock)
        clock->setStartingList(TavicorStartingListId, TavicorStartingListName, listStartingList, true);
}

} // namespace Kx::Qiv3::UI
