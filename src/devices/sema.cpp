#include "devices/sema.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/semaenum.h"
#include "core/timingconstants.h"

#include "devices/logcategories.h"

#include <QMutexLocker>

#include <iterator>

namespace Kx::Qiv3::UI {

namespace {

// Indexed by SemaEnum::SemaSequenceType; the start clock knows the sequences
// only by these identifiers.
constexpr const char* SequenceIds[] = {
    "FB5BC35B-EAF3-4E19-BB64-F5387B230522", // SEMA_SEQUENCE_ALPINE_SKI
    "26DED030-6120-417C-934F-468598800AEC", // SEMA_SEQUENCE_NORDIC_SKI
    "51F4980F-C131-44F2-9AB7-EA948759482F", // SEMA_SEQUENCE_RALLY
    "3CAA1A00-A880-40DF-9B95-D96568193981", // SEMA_SEQUENCE_SHAKEDOWN
    "14550648-6CD3-4216-A132-4350379EE69A", // SEMA_SEQUENCE_PERSONAL_1
    "EA5541DD-58B5-493A-9675-0E6103F0044E", // SEMA_SEQUENCE_PERSONAL_2
    "CA1E5D48-244D-44C1-AB24-53FCFC415613", // SEMA_SEQUENCE_PERSONAL_3
    "03BFBD71-E2A3-41A0-8803-5EF1B5CC5508", // SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN
    "F4268BDE-BCDB-4D41-B764-08B70CE3813E", // SEMA_SEQUENCE_UPHILL_COUNTDOWN
};

static_assert(std::size(SequenceIds) == SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN + 1,
              "one identifier per start sequence type");

} // namespace

Sema::Sema(QObject* parent) : StartLight(parent) {}

// No value and a blank text mean "not set"; a text that is no number is
// refused and the time stays.
void Sema::changeRepetitionTimeWhenIsOff(const QVariant& value)
{
    const QString text = value.isValid() ? value.toString().trimmed() : QString();
    if (text.isEmpty()) {
        m_repetitionTime.set(boost::none);
        return;
    }
    bool ok = false;
    const qint64 time = text.toLongLong(&ok);
    if (!ok) {
        qCWarning(lcDevices) << "Start light repetition time kept: not a number:" << text.left(40);
        return;
    }
    m_repetitionTime.set(time);
}

QString Sema::getIdSequenceType(int sequence) const
{
    if (sequence < 0 || sequence >= static_cast<int>(std::size(SequenceIds)))
        return QString();
    return QString::fromLatin1(SequenceIds[sequence]);
}

void Sema::markCompetitorStarted(uint bibNumber)
{
    QMutexLocker lock(&m_mutex);
    m_startedCompetitors.append(bibNumber);
}

int Sema::checkEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    if (!event)
        return 0;
    ++m_checkedEvents;
    return isSequenceRunning() && uint(event->LogicalChannel()) == logicalChannelFalseStart() ? 1 : 0;
}

bool Sema::isSequenceRunning() const
{
    QMutexLocker lock(&m_mutex);
    return !m_sequenceStatusRequests.isEmpty() && m_sequenceStatusRequests.last();
}

QVector<uint> Sema::startedCompetitors() const
{
    QMutexLocker lock(&m_mutex);
    return m_startedCompetitors;
}

void Sema::tavicorDownloadStartingList(const QVariantList& listStartingList)
{
    QMutexLocker lock(&m_mutex);
    m_tavicorDownloads.append(listStartingList);
}

QVector<QVariantList> Sema::tavicorDownloads() const
{
    QMutexLocker lock(&m_mutex);
    return m_tavicorDownloads;
}

void Sema::setActivationTime()
{
    const qint64 now = DateTime::getDateTime();
    m_isOff.store(false);
    QMutexLocker lock(&m_mutex);
    m_activationRequests.append(now);
}

QVector<qint64> Sema::activationRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_activationRequests;
}

void Sema::setSequenceStatus(bool running)
{
    QMutexLocker lock(&m_mutex);
    m_sequenceStatusRequests.append(running);
}

QVector<bool> Sema::sequenceStatusRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_sequenceStatusRequests;
}

void Sema::restoreSequenceStatus(bool isActive, bool isOff)
{
    QMutexLocker lock(&m_mutex);
    m_sequenceRestores.append({isActive, isOff});
}

QVector<Sema::SequenceRestore> Sema::sequenceRestores() const
{
    QMutexLocker lock(&m_mutex);
    return m_sequenceRestores;
}

// --- The single-start program's keys and status display ---

void Sema::setSemaOff()
{
    m_isOff.store(true);
    ++m_switchOffs;
}

void Sema::startSequence(const boost::optional<qint64>& ticks)
{
    m_isSequenceArmed.store(true);
    m_isOff.store(false);
    QMutexLocker lock(&m_mutex);
    m_sequenceStarts.append(ticks);
}

QVector<boost::optional<qint64>> Sema::sequenceStarts() const
{
    QMutexLocker lock(&m_mutex);
    return m_sequenceStarts;
}

void Sema::getDisplay(QString& text, int& colour) const
{
    QMutexLocker lock(&m_mutex);
    text = m_displayText;
    colour = m_displayColour;
}

void Sema::setDisplay(const QString& text, SemaEnum::SemaColor colour)
{
    QMutexLocker lock(&m_mutex);
    m_displayText = text;
    m_displayColour = colour;
}

void Sema::modifyAutoSequence()
{
    ++m_sequenceChoices;
}

void Sema::resynchroniseAutoSequence(qint64 nowTicks)
{
    QMutexLocker light(&m_lightMutex);
    const boost::optional<qint64> time = startTime();
    const boost::optional<qint64> repetition = repetitionTime();
    if (!time || !repetition || *repetition <= 0)
        return;
    m_isSequenceArmed.store(false);
    const qint64 now = nowTicks - nowTicks % TicksPerSecond;
    const qint64 base = startDate().value_or(0) + *time;
    qint64 start = base;
    if (now >= base)
        start = base + ((now - base) / TicksPerMinute + 1) * TicksPerMinute;
    while (start <= now)
        start += *repetition;
    setStartTime(start % DateTime::QH24);
    setStartDate(start - start % DateTime::QH24);
    m_isSequenceArmed.store(true);
}

} // namespace Kx::Qiv3::UI
