#pragma once

#include "core/entities/entityptr.h"
#include "events/raceproperty.h"
#include "events/weathersource.h"

#include <QMutex>
#include <QObject>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The weather station; published as "clima".
class Clima : public WeatherSource
{
    Q_OBJECT
    // A station or probe is connected; nothing else here works without it.
    Q_PROPERTY(bool isUsingClimaProbe READ getIsUsingClimaProbe WRITE setIsUsingClimaProbe NOTIFY
                   isUsingClimaProbeChanged)
    // Whether the weather values are printed with the finish times; a race
    // setting.
    KX_RACE_PLAIN_PROPERTY(bool, isPrintClimaEnabled, setIsPrintClimaEnabled, false)

public:
    explicit Clima(QObject* parent = nullptr);

    void loadSettings();

    // The periodic averaging of the samples (service thread). So far counted.
    void processClima();
    int processClimaCount() const { return m_processClimaCount.load(); }

    bool getIsUsingClimaProbe() const override { return m_isUsingClimaProbe.load(); }
    void setIsUsingClimaProbe(bool value);

    // The averages of the recent samples; absent until samples came.
    struct Averages
    {
        boost::optional<int> windDirection;
        boost::optional<float> windSpeed;
        boost::optional<int> pressure;
        boost::optional<int> humidity;
        boost::optional<float> temperature;
        boost::optional<float> dewpoint;
        boost::optional<float> snowTemperature;
    };
    Averages averages() const;

    // Stamps the current averages into a finish event's Extra, a JSON
    // object whose other keys stay; any other event is left alone.
    void setClimaData(Entities::EntityPtr<Entities::Event>& event) const override;
    // So far the station prints nothing.
    void printClimaData(uint bibNumber, uint run, uint logicalChannel,
                        const boost::optional<qint64>& ticks) override;

signals:
    void isUsingClimaProbeChanged();

private:
    std::atomic<int> m_processClimaCount{0};
    std::atomic<bool> m_isUsingClimaProbe{false};
    mutable QMutex m_mutex;
    Averages m_averages;
};

} // namespace Kx::Qiv3::UI
