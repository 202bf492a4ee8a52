/*
 * Keeps the record of the last clock synchronisation and runs the planned synchro pulse. The
 * record is one shared object, made on first need and changed in place under the mutex; a new
 * synchronisation goes to the open race, then to the settings, and is announced last. The pulse
 * plan is an absolute date and time in ticks: planning hands it to the hardware service and starts
 * a timer, and each timeout compares the clock with the plan until the pulse is over. The plan
 * then ends or moves on by the repetition.
 */
#include "app/clocksynchronization.h"

#include "app/application.h"

#include "app/systemhw.h"
#include "core/datetime.h"
#include "core/entities/synchronizatione.h"
#include "core/kxexception.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

const char* const LastSynchronizationKey = "LastSynchronization";
const char* const SynchroOutputMenuName = "SynchroOutput";
// Announcement and end are noticed only at a timeout, so each comes up to about this much later
// than its threshold.
constexpr int SynchroOutputIntervalMs = 100;
// The pulse is announced 0.2 s after the planned time, and the plan ends (or
// moves on by one repetition) 0.5 s after it.
constexpr qint64 SynchSentDelayTicks = 10000;
// Ticks are 20 µs long: 25000 of them are 0.5 s, which is 15000 ticks or 0.3 s after the
// announcement threshold.
constexpr qint64 SynchroPulseEndTicks = 25000;
// The two values the device's hardware service is given with a planned and
// with an announced pulse.
constexpr int PlannedPulseValues[2] = {0, 80};
constexpr int SentPulseValues[2] = {80, 0};
// The time of day with the crono layout and no decimals.
constexpr uint SynchroTextFormat = 0x4025;
constexpr int SynchroTextSize = 18;

QString synchroText(const boost::optional<qint64>& ticks)
{
    if (!ticks)
        return QString();
    // Zeroed first, so that the text is empty if the formatter writes nothing.
    char text[SynchroTextSize] = {};
    DateTime::timeFormatter(*ticks, text, SynchroTextSize, SynchroTextFormat, false);
    return QString::fromLatin1(text);
}

// Gives none for a text that does not parse. The planned time and the repetition both come through
// here, so a bad text unsets either of them.
boost::optional<qint64> parseTime(const QString& text)
{
    boost::optional<qint64> ticks;
    if (!DateTime::stringToTimeWithPoint(text, ticks, false, ':', '.'))
        return boost::none;
    return ticks;
}

// Offset and SourceOrigin are written only when set, so that loading can tell an unset value from
// a zero.
QJsonObject toJson(const Entities::Synchronizatione& record)
{
    QJsonObject object{{QStringLiteral("Origin"), record.Origin()}, {QStringLiteral("Timestamp"), record.Timestamp()}};
    if (record.Offset())
        object.insert(QStringLiteral("Offset"), *record.Offset());
    if (record.SourceOrigin())
        object.insert(QStringLiteral("SourceOrigin"), *record.SourceOrigin());
    return object;
}

boost::optional<qint64> optionalSourceOrigin(const boost::optional<int>& sourceOrigin)
{
    return sourceOrigin ? boost::optional<qint64>(*sourceOrigin) : boost::none;
}

} // namespace

ClockSynchronization::ClockSynchronization(Application& application) : m_application(application)
{
    // This class is not a QObject, so the application serves as the context object and the check
    // runs on its thread.
    QObject::connect(&m_synchroOutputTimer, &QTimer::timeout, &m_application, [this] { checkSynchroOutput(); });
}

// --- Synchronisation record ---

QSharedPointer<Entities::Synchronizatione> ClockSynchronization::ensureSynchronizationRecord()
{
    // Test and creation share one lock, so two threads asking first get the same record. The lock
    // ends on return; callers take it again to touch the fields.
    QMutexLocker lock(&m_synchronizationMutex);
    if (!m_synchronization)
        m_synchronization = QSharedPointer<Entities::Synchronizatione>::create();
    return m_synchronization;
}

void ClockSynchronization::setLastSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset,
                                         const boost::optional<int>& sourceOrigin)
{
    const QSharedPointer<Entities::Synchronizatione> record = ensureSynchronizationRecord();
    {
        // The four fields change under one lock, so lastSynchronization() cannot return a mix of
        // old and new values. The lock is released before the race, the settings and the signal's
        // receivers are called.
        QMutexLocker lock(&m_synchronizationMutex);
        record->setOrigin(origin);
        record->setTimestamp(timestamp);
        record->setOffset(offset);
        record->setSourceOrigin(optionalSourceOrigin(sourceOrigin));
    }
    if (const QSharedPointer<RunningRace> race = OpenRace::current())
        race->addSynchronization(record);
    storeSynchronizationRecord();
    emit m_application.synchronizationOriginChanged();
}

void ClockSynchronization::storeSynchronizationRecord()
{
    QJsonObject object;
    {
        QMutexLocker lock(&m_synchronizationMutex);
        // The record must exist here, since it is dereferenced without a test;
        // setLastSynchronization ensures it first. Only the copying needs the lock, not the write
        // to the settings.
        object = toJson(*m_synchronization);
    }
    m_application.settings()->setValue(QLatin1String(LastSynchronizationKey),
                        QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ClockSynchronization::loadLastSynchronization(qint64 timestamp)
{
    try {
        const QSharedPointer<Entities::Synchronizatione> record = ensureSynchronizationRecord();
        const QString key = QLatin1String(LastSynchronizationKey);
        const QSettings& settings = *m_application.settings();
        const QJsonObject stored = settings.contains(key)
                                       ? QJsonDocument::fromJson(settings.value(key).toString().toUtf8()).object()
                                       : QJsonObject();
        // Text that is not valid JSON gives an empty object and ends up here too, as does a record
        // with an Origin but no Timestamp. Unlike a successful load, this path stores the new
        // record, tells an open race and emits the origin signal.
        if (!stored.contains(QLatin1String("Origin")) || !stored.contains(QLatin1String("Timestamp"))) {
            setLastSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, timestamp, boost::none, boost::none);
            return;
        }
        QMutexLocker lock(&m_synchronizationMutex);
        record->setOrigin(stored.value(QLatin1String("Origin")).toInt());
        // Read through a variant because toInt() would give 0 for a value beyond the range of int.
        record->setTimestamp(stored.value(QLatin1String("Timestamp")).toVariant().toLongLong());
        // A missing optional key leaves the field as the record already has it.
        if (stored.contains(QLatin1String("Offset")))
            record->setOffset(stored.value(QLatin1String("Offset")).toVariant().toLongLong());
        if (stored.contains(QLatin1String("SourceOrigin")))
            record->setSourceOrigin(stored.value(QLatin1String("SourceOrigin")).toVariant().toLongLong());
    } catch (const std::exception& e) {
        // Leaving the try block has released the lock, so the fresh start does not call the race
        // while holding it.
        setLastSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, timestamp, boost::none, boost::none);
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Application::loadLastSynchronization",
                                           __FILE__, __LINE__);
    }
}

TimeSynchronization ClockSynchronization::lastSynchronization() const
{
    QMutexLocker lock(&m_synchronizationMutex);
    if (!m_synchronization)
        return TimeSynchronization();
    const Entities::Synchronizatione& record = *m_synchronization;
    const boost::optional<qint64> sourceOrigin = record.SourceOrigin();
    // A copy of the values, which later synchronisations do not change.
    return TimeSynchronization{int(record.Origin()), record.Timestamp(), record.Offset(),
                               sourceOrigin ? boost::optional<int>(int(*sourceOrigin)) : boost::none};
}

void ClockSynchronization::resetSynchronization()
{
    setLastSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, DateTime::getDateTime(), boost::none, boost::none);
}

boost::optional<qint64> ClockSynchronization::getSynchronizationId() const
{
    QMutexLocker lock(&m_synchronizationMutex);
    if (!m_synchronization)
        return boost::none;
    return m_synchronization->idSynchronization();
}

QSharedPointer<Entities::Synchronizatione> ClockSynchronization::record() const
{
    QMutexLocker lock(&m_synchronizationMutex);
    // The live object, not a snapshot: the next synchronisation changes its fields in place.
    return m_synchronization;
}

Qiv3Enum::SynchronizationOrigin ClockSynchronization::synchronizationOrigin() const
{
    QMutexLocker lock(&m_synchronizationMutex);
    if (!m_synchronization)
        return Qiv3Enum::NO_SYNCH_ORIGIN;
    return Qiv3Enum::SynchronizationOrigin(m_synchronization->Origin());
}

// --- Synchro output ---

QString ClockSynchronization::synchroAtTime() const
{
    return synchroText(m_synchroAtTime);
}

// A text that does not parse cancels the plan rather than keeping the
// previous one.
void ClockSynchronization::setSynchroAtTime(const QString& timeOfDay)
{
    m_synchroOutputTimer.stop();
    if (timeOfDay.isEmpty()) {
        setSynchroAtTimeTicks(boost::none, false);
        m_synchroAtTime = boost::none;
        emit m_application.synchroAtTimeChanged();
        return;
    }
    setSynchroAtTimeTicks(parseTime(timeOfDay), true);
}

QString ClockSynchronization::repetitionSynchroAtTime() const
{
    return synchroText(m_repetitionSynchroAtTime);
}

// Announced on every write, changed or not, like the planned time.
void ClockSynchronization::setRepetitionSynchroAtTime(const QString& duration)
{
    // A running plan reads the repetition only when its pulse ends, so a change made before then
    // still applies to it.
    m_repetitionSynchroAtTime = duration.isEmpty() ? boost::none : parseTime(duration);
    emit m_application.repetitionSynchroAtTimeChanged();
}

// A time of day is planned for its next occurrence: today while it is still
// ahead, else tomorrow.
void ClockSynchronization::setSynchroAtTimeTicks(const boost::optional<qint64>& ticks, bool asTimeOfDay)
{
    m_synchroAtTime = ticks;
    if (m_synchroAtTime) {
        if (asTimeOfDay) {
            // At 10:00:00, the text 10:30 is planned for today and 09:30 for tomorrow. The
            // comparison is strict, so 10:00:00 itself also goes to tomorrow. A repetition skips
            // this step because its time already includes the date.
            const qint64 today = DateTime::getDate();
            *m_synchroAtTime += DateTime::getTime() < *ticks ? today : today + DateTime::QH24;
        }
        m_synchroOutputTimer.start(SynchroOutputIntervalMs);
        // Each new plan, repetitions included, has to announce its own pulse.
        m_synchSent = false;
        if (SystemHw* systemHw = m_application.systemHw())
            systemHw->setSynchroOutput(*m_synchroAtTime, PlannedPulseValues[0], PlannedPulseValues[1]);
    } else {
        m_synchroOutputTimer.stop();
        if (SystemHw* systemHw = m_application.systemHw())
            systemHw->stopSynchroOutput();
    }
    emit m_application.synchroAtTimeChanged();
}

void ClockSynchronization::checkSynchroOutput()
{
    const qint64 now = DateTime::getDateTime();
    // For a pulse planned at T, the first timeout past T + 10000 ticks announces it and gives the
    // hardware service T + 25000; the first one past T + 25000 finishes the plan. If timeouts were
    // held up beyond both, one call does both steps in this order.
    if (!m_synchSent && m_synchroAtTime && now > *m_synchroAtTime + SynchSentDelayTicks) {
        m_synchSent = true;
        if (SystemHw* systemHw = m_application.systemHw())
            systemHw->setSynchroOutput(*m_synchroAtTime + SynchroPulseEndTicks, SentPulseValues[0],
                                         SentPulseValues[1]);
        emit m_application.synchSent();
    }
    // The plan is tested again because a receiver of synchSent may have cancelled it.
    if (!m_synchroAtTime || now <= *m_synchroAtTime + SynchroPulseEndTicks)
        return;
    m_synchroOutputTimer.stop();
    // A zero repetition counts as none; otherwise the same past time would be planned again and
    // again.
    if (m_repetitionSynchroAtTime && *m_repetitionSynchroAtTime != 0) {
        // Counted from the planned time, not from now, so polling delays do not add up: 10:00:00
        // with a repetition of one minute gives 10:01:00, although this runs after 10:00:00.5. The
        // call also restarts the timer stopped above.
        setSynchroAtTimeTicks(*m_synchroAtTime + *m_repetitionSynchroAtTime, false);
    } else {
        // Cleared directly, not through setSynchroAtTimeTicks, which would also send the hardware
        // service a stop.
        m_synchroAtTime = boost::none;
        emit m_application.synchroAtTimeChanged();
    }
    emit m_application.reloadMenuModel(QLatin1String(SynchroOutputMenuName));
}

} // namespace Kx::Qiv3::UI
