#pragma once

#include "core/entities/entityptr.h"
#include "devices/climavalues.h"
#include "events/weathersource.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <atomic>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class PrintOutput;
class SerialOutput;

// The weather station and the snow probe; published as "clima". Samples
// arrive on the serial input's thread and are averaged over a sliding
// window; the service thread drops the old ones, and prints the climatic
// block at the repetition interval; every finish stored while the probe is
// in use carries the averages in its Extra text, and its printout prints
// them.
class Clima : public WeatherSource
{
    Q_OBJECT
    Q_PROPERTY(bool isPrintClimaEnabled READ isPrintClimaEnabled WRITE setIsPrintClimaEnabled NOTIFY
                   isPrintClimaEnabledChanged)
    // The same switch as an open race keeps it: taken from the race without
    // a signal and without touching the station's own setting, which comes
    // back when the race closes.
    Q_PROPERTY(bool racePrintClimaEnabled READ isPrintClimaEnabled WRITE setRacePrintClimaEnabled)
    // Seconds between two climatic blocks; 0: none.
    Q_PROPERTY(qlonglong repeatitionTimeClima READ getRepeatitionTimeClima WRITE setRepeatitionTimeClima NOTIFY
                   repeatitionTimeClimaChanged)
    // A station or probe is connected; nothing else here works without it.
    Q_PROPERTY(bool isUsingClimaProbe READ getIsUsingClimaProbe WRITE setIsUsingClimaProbe NOTIFY
                   isUsingClimaProbeChanged)
    // Seconds of samples the averages take.
    Q_PROPERTY(int windowClimaProbe READ getWindowClimaProbe WRITE setWindowClimaProbe NOTIFY
                   windowClimaProbeChanged)
    // The averages as texts with their units; empty while unknown.
    Q_PROPERTY(QString avgWindDirection READ getAvgWindDirection NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgWindSpeed READ getAvgWindSpeed NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgPressure READ getAvgPressure NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgHumidity READ getAvgHumidity NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgTemperature READ getAvgTemperature NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgDewpoint READ getAvgDewpoint NOTIFY avgClimaEventChanged)
    Q_PROPERTY(QString avgSnowTemperature READ getAvgSnowTemperature NOTIFY avgSnowTemperatureChanged)

public:
    // A line older than this empties the averages.
    static constexpr qint64 StaleTicks = 250000;

    explicit Clima(QObject* parent = nullptr);

    // The printer of the climatic block and the finish lines, and the
    // serial lines the station is connected to.
    void setOutputs(PrintOutput* printer, SerialOutput* serial);
    void setRunningRace(RunningRace* race) override;
    // The application settings, once at start-up; an absent key leaves the
    // default.
    void loadSettings();

    // The open race's own value while it has one, else the station's.
    bool isPrintClimaEnabled() const;
    void setRacePrintClimaEnabled(bool value);
    void setIsPrintClimaEnabled(bool value);
    qlonglong getRepeatitionTimeClima() const { return m_repeatitionTimeClima.load(); }
    // Only the low 32 bits are kept.
    void setRepeatitionTimeClima(qlonglong value);
    bool getIsUsingClimaProbe() const override { return m_isUsingClimaProbe.load(); }
    // Switching it on sets lines A and B to 19200 baud.
    void setIsUsingClimaProbe(bool value);
    int getWindowClimaProbe() const { return m_windowClimaProbe.load(); }
    void setWindowClimaProbe(int value);

    QString getAvgWindDirection() const;
    QString getAvgWindSpeed() const;
    QString getAvgPressure() const;
    QString getAvgHumidity() const;
    QString getAvgTemperature() const;
    QString getAvgDewpoint() const;
    QString getAvgSnowTemperature() const;
    ClimaValues averages() const;

    // One accepted line of the station (its time the arrival) and of the
    // probe (timed now).
    void addClimaSample(const ClimaSample& sample);
    void addSnowSample(float temperature);
    bool addClimaLine(const QByteArray& line) override;

    // One turn of the service thread: the window, the staleness and the
    // climatic block.
    void processClima();

    void setClimaData(Entities::EntityPtr<Entities::Event>& event) const override;
    // The record an event carries; false without an event or an Extra text.
    static bool parseClimaData(const Entities::EntityPtr<Entities::Event>& event, ClimaValues& values);
    // The record of the first stored event of bib, run and channel of the
    // open race; false when there is none.
    bool getEventClimaData(uint bibNumber, uint run, uint logicalChannel, ClimaValues& values) const override;
    // The weather of a finish as it was recorded when the finish was stored.
    void printClimaData(uint bibNumber, uint run, uint logicalChannel,
                        const Entities::EntityPtr<Entities::Event>& event) override;

signals:
    void isPrintClimaEnabledChanged();
    void repeatitionTimeClimaChanged();
    void isUsingClimaProbeChanged();
    void windowClimaProbeChanged();
    void avgClimaEventChanged();
    void avgSnowTemperatureChanged();

private:
    template <typename T>
    bool writeSetting(std::atomic<T>& member, T value, const char* key);
    // Under m_mutex.
    void updateAverages();
    void updateSnowAverage();
    bool isPrintoutDue(qint64 now);
    PrintOutput* printer() const;

    std::atomic<bool> m_isPrintClimaEnabled{false};
    // The open race's value: -1 none, else 0 or 1.
    std::atomic<int> m_racePrintClimaEnabled{-1};
    std::atomic<qlonglong> m_repeatitionTimeClima{0};
    std::atomic<bool> m_isUsingClimaProbe{false};
    std::atomic<int> m_windowClimaProbe{3};

    // Guards the samples, the averages and the schedule of the block.
    mutable QMutex m_mutex;
    QList<ClimaSample> m_samples;
    QList<SnowSample> m_snowSamples;
    ClimaValues m_averages;
    bool m_isPrintScheduled = false;
    qint64 m_nextPrint = 0;

    // Guards the links to the other objects.
    mutable QMutex m_linksMutex;
    QPointer<PrintOutput> m_printer;
    QPointer<SerialOutput> m_serial;
    QPointer<RunningRace> m_race;
};

} // namespace Kx::Qiv3::UI
