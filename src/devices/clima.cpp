#include "devices/clima.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

template <typename Value>
void insertAverage(QJsonObject& record, const char* key, const boost::optional<Value>& average)
{
    if (average)
        record.insert(QLatin1String(key), double(*average));
}

} // namespace

Clima::Clima(QObject* parent) : WeatherSource(parent) {}

void Clima::loadSettings() {}

void Clima::processClima()
{
    ++m_processClimaCount;
}

void Clima::setIsUsingClimaProbe(bool value)
{
    if (m_isUsingClimaProbe.exchange(value) != value)
        emit isUsingClimaProbeChanged();
}

Clima::Averages Clima::averages() const
{
    QMutexLocker lock(&m_mutex);
    return m_averages;
}

void Clima::setClimaData(Entities::EntityPtr<Entities::Event>& event) const
{
    if (!event || event->LogicalChannel() != Qiv3Enum::QSTOP)
        return;
    QJsonObject record;
    if (event->Extra() && !event->Extra()->isEmpty()) {
        const QJsonDocument extra = QJsonDocument::fromJson(event->Extra()->toUtf8());
        if (!extra.isObject())
            return; // a text of another kind is never overwritten
        record = extra.object();
    }
    const Averages now = averages();
    insertAverage(record, "WindDirection", now.windDirection);
    insertAverage(record, "WindSpeed", now.windSpeed);
    insertAverage(record, "Pressure", now.pressure);
    insertAverage(record, "Humidity", now.humidity);
    insertAverage(record, "Temperature", now.temperature);
    insertAverage(record, "Dewpoint", now.dewpoint);
    insertAverage(record, "SnowTemperature", now.snowTemperature);
    event->setExtra(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

void Clima::printClimaData(uint bibNumber, uint run, uint logicalChannel, const boost::optional<qint64>& ticks)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(logicalChannel)
    Q_UNUSED(ticks)
}

} // namespace Kx::Qiv3::UI
