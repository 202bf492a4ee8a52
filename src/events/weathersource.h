#pragma once

#include "core/entities/entityptr.h"
#include "events/climavalues.h"

#include <QByteArray>
#include <QObject>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class RunningRace;

// The weather station as the event store stamps finish events with it, the
// printer prints a finish's weather with it and the serial input hands it
// the station's lines. The devices subsystem implements it; the application
// owns it and hands it to the race.
class WeatherSource : public QObject
{
    Q_OBJECT

public:
    explicit WeatherSource(QObject* parent = nullptr) : QObject(parent) {}

    // The open race whose finishes the station looks up; null detaches it.
    virtual void setRunningRace(RunningRace* race) = 0;
    // A station or probe is connected; nothing else here works without it.
    virtual bool getIsUsingClimaProbe() const = 0;
    // Stamps the current averages into a finish event's Extra, a JSON
    // object whose other keys stay; any other event is left alone.
    virtual void setClimaData(Entities::EntityPtr<Entities::Event>& event) const = 0;
    // The weather recorded with the first stored event of bib, run and
    // channel of the open race; false when there is none.
    virtual bool getEventClimaData(uint bibNumber, uint run, uint logicalChannel, ClimaValues& values) const = 0;
    // Prints the weather recorded with the finish of a bib in a run (the
    // given event, or the stored one when none is given), when the station
    // is set to print it.
    virtual void printClimaData(uint bibNumber, uint run, uint logicalChannel,
                                const Entities::EntityPtr<Entities::Event>& event) = 0;
    // One line received on serial line A or B while the probe is in use,
    // from its first byte up to its CR LF; false when it is not a weather
    // line this station takes.
    virtual bool addClimaLine(const QByteArray& line) = 0;
};

} // namespace Kx::Qiv3::UI
