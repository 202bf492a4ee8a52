#pragma once

#include "core/entities/entityptr.h"

#include <QObject>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The weather station as the event store stamps finish events with it. The
// devices subsystem implements it; the application owns it and hands it to
// the race.
class WeatherSource : public QObject
{
    Q_OBJECT

public:
    explicit WeatherSource(QObject* parent = nullptr) : QObject(parent) {}

    // A station or probe is connected; nothing else here works without it.
    virtual bool getIsUsingClimaProbe() const = 0;
    // Stamps the current averages into a finish event's Extra, a JSON
    // object whose other keys stay; any other event is left alone.
    virtual void setClimaData(Entities::EntityPtr<Entities::Event>& event) const = 0;
    // Prints the station's lines that go with a result of a bib in a run on
    // a channel, timed at ticks, when the station is set to print them.
    virtual void printClimaData(uint bibNumber, uint run, uint logicalChannel,
                                const boost::optional<qint64>& ticks) = 0;
};

} // namespace Kx::Qiv3::UI
