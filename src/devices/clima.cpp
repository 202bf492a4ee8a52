/*
 * Keeps averages of the weather station's and snow probe's samples, prints them at a set interval
 * and writes them into finish events. Lines enter through addClimaLine, which stores a sample and
 * renews the averages at once; processClima has to be called again and again to drop old samples
 * and print what is due. One mutex guards samples, averages and the print schedule, another the
 * links to printer, serial lines and race. Signals and printing come after these locks are
 * released. The print switch has a station value, kept in QSettings, and a race value that
 * overrides it.
 */
#include "devices/clima.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/serviceproperty.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "devices/climalines.h"
#include "devices/climaprintout.h"
#include "devices/climarecord.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QSettings>

#include <cmath>

namespace Kx::Qiv3::UI {

namespace {

// Saved settings are found by these exact texts. A changed spelling, "Repeatition" included, would
// leave a stored value unread.
const char* const IsPrintClimaEnabledKey = "IsPrintClimaEnabled";
const char* const RepeatitionTimeKey = "ClimaRepeatitionTime";
const char* const IsUsingClimaProbeKey = "IsUsingClimaProbe";
const char* const WindowClimaProbeKey = "WindowClimaProbe";


float tenths(float value)
{
    return float(Utils::round(double(value), 1));
}

// Drops the samples older than the window but the newest, then all of them
// when even the newest is stale; true when any went.
template <typename Sample>
bool dropOldSamples(QList<Sample>& samples, qint64 now, qint64 windowTicks)
{
    bool changed = false;
    // The samples stand in order of arrival, so the loop can stop at the first one inside the
    // window. With a window of 10 s and ages of 14, 12 and 3 s, the first two go. The newest is
    // spared here so that a slow station keeps its average until StaleTicks have passed.
    while (samples.size() > 1 && samples.first().time + windowTicks < now) {
        samples.removeFirst();
        changed = true;
    }
    if (!samples.isEmpty() && now - samples.last().time > Clima::StaleTicks) {
        samples.clear();
        changed = true;
    }
    return changed;
}

// The mean direction of the samples as a bearing: 350° and 10° give 0°,
// not the 180° of their plain mean. Opposite directions that cancel out
// have no bearing; they fall back to the plain mean.
int meanDirection(const QList<ClimaSample>& samples)
{
    double north = 0;
    double east = 0;
    qint64 sum = 0;
    for (const ClimaSample& sample : samples) {
        // Each sample adds a step of length 1 in its direction, so all weigh the same whatever the
        // wind speed.
        const double radians = qDegreesToRadians(double(sample.windDirection));
        north += std::cos(radians);
        east += std::sin(radians);
        sum += sample.windDirection;
    }
    // The limit grows with the number of samples, as the sum does. 90° and 270° cancel out and
    // give (90 + 270) / 2 = 180.
    if (std::hypot(north, east) < 1e-6 * samples.size())
        return int(sum / samples.size());
    // With east as the first argument the angle counts clockwise from north, as a bearing does. It
    // lies between -180 and 180; the next line turns -90 into 270.
    const int degrees = int(std::lround(qRadiansToDegrees(std::atan2(east, north))));
    return (degrees % 360 + 360) % 360;
}

QString numberText(const boost::optional<int>& value, const char* unit)
{
    // No value gives an empty text, not a 0 with its unit. The units are read as UTF-8 because of
    // the degree sign.
    return value ? QString::number(*value) + QString::fromUtf8(unit) : QString();
}

QString tenthsText(const boost::optional<float>& value, const char* unit)
{
    return value ? QString::number(double(*value), 'f', 1) + QString::fromUtf8(unit) : QString();
}

} // namespace

Clima::Clima(QObject* parent) : WeatherSource(parent) {}

void Clima::setOutputs(PrintOutput* printer, SerialOutput* serial)
{
    QMutexLocker lock(&m_linksMutex);
    m_printer = printer;
    m_serial = serial;
}

// Setting a race leaves the print switch alone; its value comes through setRacePrintClimaEnabled.
// Only null clears that value, after which the station's own setting counts again.
void Clima::setRunningRace(RunningRace* race)
{
    {
        QMutexLocker lock(&m_linksMutex);
        m_race = race;
    }
    if (race)
        return;
    const bool before = isPrintClimaEnabled();
    m_racePrintClimaEnabled.store(-1);
    if (isPrintClimaEnabled() != before)
        emit isPrintClimaEnabledChanged();
}

bool Clima::isPrintClimaEnabled() const
{
    // -1 means no race value, 0 off and 1 on. It is read once, so the test and the result use the
    // same value even if another thread stores a new one in between.
    const int raceValue = m_racePrintClimaEnabled.load();
    return raceValue >= 0 ? raceValue == 1 : m_isPrintClimaEnabled.load();
}

PrintOutput* Clima::printer() const
{
    QMutexLocker lock(&m_linksMutex);
    return m_printer.data();
}

void Clima::loadSettings()
{
    // A missing key leaves the member as it is. Values go straight into the members, not through
    // the setters, so nothing is written back while loading.
    const QSettings settings;
    if (settings.contains(QLatin1String(IsPrintClimaEnabledKey))) {
        m_isPrintClimaEnabled = settings.value(QLatin1String(IsPrintClimaEnabledKey)).toBool();
        emit isPrintClimaEnabledChanged();
    }
    if (settings.contains(QLatin1String(RepeatitionTimeKey))) {
        m_repeatitionTimeClima = settings.value(QLatin1String(RepeatitionTimeKey)).toInt();
        emit repeatitionTimeClimaChanged();
    }
    if (settings.contains(QLatin1String(IsUsingClimaProbeKey))) {
        m_isUsingClimaProbe = settings.value(QLatin1String(IsUsingClimaProbeKey)).toBool();
        emit isUsingClimaProbeChanged();
    }
    if (settings.contains(QLatin1String(WindowClimaProbeKey))) {
        m_windowClimaProbe = settings.value(QLatin1String(WindowClimaProbeKey)).toInt();
        emit windowClimaProbeChanged();
    }
}

template <typename T>
bool Clima::writeSetting(std::atomic<T>& member, T value, const char* key)
{
    // The exchange stores the value and returns the old one in a single step, so of two threads
    // setting the same new value only one sees a change. The result tells the setter whether to
    // emit its signal.
    if (member.exchange(value) == value)
        return false;
    QSettings().setValue(QLatin1String(key), ServiceProperty::settingValue(value));
    return true;
}

// The operator's choice holds for the station and for the open race alike.
void Clima::setIsPrintClimaEnabled(bool value)
{
    const bool before = isPrintClimaEnabled();
    writeSetting(m_isPrintClimaEnabled, value, IsPrintClimaEnabledKey);
    // Without a race value the -1 must stay, or the station's setting would be hidden from then
    // on.
    if (m_racePrintClimaEnabled.load() >= 0)
        m_racePrintClimaEnabled.store(value ? 1 : 0);
    if (isPrintClimaEnabled() != before)
        emit isPrintClimaEnabledChanged();
}

void Clima::setRacePrintClimaEnabled(bool value)
{
    // Overrides the station's setting until setRunningRace is called with null; it is not written
    // to QSettings.
    m_racePrintClimaEnabled.store(value ? 1 : 0);
}

void Clima::setRepeatitionTimeClima(qlonglong value)
{
    // Keeps the low 32 bits as a signed number, the range loadSettings reads back with toInt:
    // 4294967297 becomes 1.
    if (writeSetting(m_repeatitionTimeClima, qlonglong(qint32(quint32(quint64(value)))), RepeatitionTimeKey))
        emit repeatitionTimeClimaChanged();
}

void Clima::setIsUsingClimaProbe(bool value)
{
    if (!writeSetting(m_isUsingClimaProbe, value, IsUsingClimaProbeKey))
        return;
    // The pointer is fetched under the lock, but the speeds are set after its release. Switching
    // the probe off leaves the speeds as they are.
    SerialOutput* lines = nullptr;
    if (value) {
        QMutexLocker lock(&m_linksMutex);
        lines = m_serial.data();
    }
    if (lines) {
        lines->setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_19200);
        lines->setSerialSpeed(SerialEnum::SER_PCB, SerialEnum::SER_SPEED_19200);
    }
    emit isUsingClimaProbeChanged();
}

void Clima::setWindowClimaProbe(int value)
{
    // The window is in seconds. Samples are measured against a new value at the next processClima,
    // not here.
    if (writeSetting(m_windowClimaProbe, value, WindowClimaProbeKey))
        emit windowClimaProbeChanged();
}

ClimaValues Clima::averages() const
{
    // Returns a copy, so callers can format the values without the lock and get a set that belongs
    // together.
    QMutexLocker lock(&m_mutex);
    return m_averages;
}

QString Clima::getAvgWindDirection() const
{
    return numberText(averages().windDirection, "°");
}

QString Clima::getAvgWindSpeed() const
{
    return tenthsText(averages().windSpeed, "m/s");
}

QString Clima::getAvgPressure() const
{
    return numberText(averages().pressure, "hPa");
}

QString Clima::getAvgHumidity() const
{
    return numberText(averages().humidity, "%RU");
}

QString Clima::getAvgTemperature() const
{
    return tenthsText(averages().temperature, "°C");
}

QString Clima::getAvgDewpoint() const
{
    return tenthsText(averages().dewpoint, "°C");
}

QString Clima::getAvgSnowTemperature() const
{
    return tenthsText(averages().snowTemperature, "°C");
}

// --- Samples ---

void Clima::addClimaSample(const ClimaSample& sample)
{
    {
        QMutexLocker lock(&m_mutex);
        m_samples.append(sample);
        updateAverages();
    }
    // Emitted outside the block because a receiver that reads the averages needs the same mutex.
    emit avgClimaEventChanged();
}

void Clima::addSnowSample(float temperature)
{
    {
        QMutexLocker lock(&m_mutex);
        // The time is taken under the lock, so samples are appended in the order of their times,
        // which dropOldSamples relies on.
        m_snowSamples.append(SnowSample{temperature, DateTime::getDateTime()});
        updateSnowAverage();
    }
    emit avgSnowTemperatureChanged();
}

bool Clima::addClimaLine(const QByteArray& line)
{
    if (!getIsUsingClimaProbe())
        return false;
    // The station's format is tried first and the snow probe's second; false tells the caller that
    // neither took the line.
    if (boost::optional<ClimaSample> sample = ClimaLines::parseStationLine(line)) {
        // The time of arrival, from the same clock that processClima compares with the window.
        sample->time = DateTime::getDateTime();
        addClimaSample(*sample);
        return true;
    }
    if (const boost::optional<float> temperature = ClimaLines::parseProbeLine(line)) {
        addSnowSample(*temperature);
        return true;
    }
    return false;
}

void Clima::updateAverages()
{
    if (m_samples.isEmpty()) {
        // The snow temperature comes from its own list of samples, so it has to outlive the reset
        // of the station's values. The caller holds m_mutex.
        const boost::optional<float> snowTemperature = m_averages.snowTemperature;
        m_averages = ClimaValues();
        m_averages.snowTemperature = snowTemperature;
        return;
    }
    // 64-bit sums: no number of samples overflows them.
    qint64 pressure = 0;
    qint64 humidity = 0;
    float windSpeed = 0;
    float temperature = 0;
    float dewPoint = 0;
    for (const ClimaSample& sample : qAsConst(m_samples)) {
        pressure += sample.pressure;
        humidity += sample.humidity;
        windSpeed += sample.windSpeed;
        temperature += sample.temperature;
        dewPoint += sample.dewPoint;
    }
    const int count = m_samples.size();
    m_averages.windDirection = meanDirection(m_samples);
    // Whole-number division drops the fraction: 1013 and 1014 give 2027 / 2 = 1013. The float
    // averages below are rounded to tenths instead.
    m_averages.pressure = int(pressure / count);
    m_averages.humidity = int(humidity / count);
    m_averages.windSpeed = tenths(windSpeed / float(count));
    m_averages.temperature = tenths(temperature / float(count));
    m_averages.dewpoint = tenths(dewPoint / float(count));
}

void Clima::updateSnowAverage()
{
    if (m_snowSamples.isEmpty()) {
        m_averages.snowTemperature = boost::none;
        return;
    }
    float sum = 0;
    for (const SnowSample& sample : qAsConst(m_snowSamples))
        sum += sample.temperature;
    m_averages.snowTemperature = tenths(sum / float(m_snowSamples.size()));
}

// --- Service thread ---

void Clima::processClima()
{
    if (!getIsUsingClimaProbe())
        return;
    try {
        const qint64 now = DateTime::getDateTime();
        bool isClimaChanged = false;
        bool isSnowChanged = false;
        bool isPrintoutDue = false;
        ClimaValues values;
        {
            QMutexLocker lock(&m_mutex);
            const qint64 windowTicks = qint64(getWindowClimaProbe()) * TicksPerSecond;
            isClimaChanged = dropOldSamples(m_samples, now, windowTicks);
            isSnowChanged = dropOldSamples(m_snowSamples, now, windowTicks);
            if (isClimaChanged)
                updateAverages();
            if (isSnowChanged)
                updateSnowAverage();
            // Asked after the averages are renewed, since it depends on whether there are any. The
            // this-> is needed because the local flag hides the method of the same name.
            isPrintoutDue = this->isPrintoutDue(now);
            // Copied under the lock, so the printout below shows one consistent set even if new
            // samples arrive meanwhile.
            values = m_averages;
        }
        if (isClimaChanged)
            emit avgClimaEventChanged();
        if (isSnowChanged)
            emit avgSnowTemperatureChanged();
        // Printed after the station's lock is let go: a printout on another
        // thread that holds the printer's lock may be waiting for it.
        PrintOutput* out = isPrintoutDue ? printer() : nullptr;
        if (out) {
            // Held for the whole block, so other printouts that take this mutex cannot get between
            // its lines.
            QMutexLocker printing(&out->mutex());
            ClimaPrintout::printClimaBlock(*out, values, now);
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// A repetition time of 0 or less, or no average to print, clears the
// schedule; the first block comes one interval after averages appear.
bool Clima::isPrintoutDue(qint64 now)
{
    const qint64 interval = getRepeatitionTimeClima() * TicksPerSecond;
    // What counts is that a value is present, not its size: an average of 0.0 °C is still printed.
    // m_averages is read here, so the caller holds m_mutex.
    const bool isAnyPrinted = m_averages.temperature || m_averages.windSpeed || m_averages.pressure
                              || m_averages.humidity || m_averages.dewpoint || m_averages.snowTemperature;
    if (interval <= 0 || !isAnyPrinted) {
        m_isPrintScheduled = false;
        return false;
    }
    if (!m_isPrintScheduled) {
        m_isPrintScheduled = true;
        m_nextPrint = now + interval;
        return false;
    }
    if (now < m_nextPrint)
        return false;
    // Counted from now, not from the missed time, so a late call is not followed by a burst of
    // blocks. With an interval of 60 s and averages first seen at 100 s, the block is due at 160;
    // printed at 163, the next is due at 223.
    m_nextPrint = now + interval;
    return true;
}

// --- Records of the finishes ---

void Clima::setClimaData(Entities::EntityPtr<Entities::Event>& event) const
{
    // Only finish events get the averages of the moment; a null event is passed over.
    if (!event || event->LogicalChannel() != Qiv3Enum::QSTOP)
        return;
    // A text of another kind is never overwritten.
    if (const boost::optional<QString> stamped = ClimaRecord::write(event->Extra(), averages()))
        event->setExtra(*stamped);
}

bool Clima::parseClimaData(const Entities::EntityPtr<Entities::Event>& event, ClimaValues& values)
{
    return event && ClimaRecord::read(event->Extra(), values);
}

bool Clima::getEventClimaData(uint bibNumber, uint run, uint logicalChannel, ClimaValues& values) const
{
    if (bibNumber == 0 || run == 0)
        return false;
    // The race pointer is copied under the lock and used after it, so the database search does not
    // hold up setRunningRace. A QPointer turns null when its race is deleted.
    QPointer<RunningRace> race;
    {
        QMutexLocker lock(&m_linksMutex);
        race = m_race;
    }
    EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!events)
        return false;
    // An event that is not found comes back as null, which parseClimaData turns into false.
    return parseClimaData(events->findInDatabase(QVariant(), bibNumber, run, logicalChannel), values);
}

void Clima::printClimaData(uint bibNumber, uint run, uint logicalChannel,
                           const Entities::EntityPtr<Entities::Event>& event)
{
    if (!getIsUsingClimaProbe() || !isPrintClimaEnabled() || logicalChannel != Qiv3Enum::QSTOP)
        return;
    try {
        ClimaValues values;
        // An event handed over is read directly; only without one is the database searched by bib,
        // run and channel.
        const bool isFound =
            event ? parseClimaData(event, values) : getEventClimaData(bibNumber, run, logicalChannel, values);
        PrintOutput* out = printer();
        if (!isFound || values.isEmpty() || !out)
            return;
        // Taken before the line break, so that it and the climate lines stay together on the
        // paper.
        QMutexLocker printing(&out->mutex());
        out->printText(1, 2, QStringLiteral("\r\n"));
        ClimaPrintout::printClimaLines(*out, values);
    } catch (const std::exception& failure) {
        // A failed search or printout is logged and goes no further, so the caller carries on.
        KX_LOG_EXCEPTION(failure);
    }
}

} // namespace Kx::Qiv3::UI
