#pragma once

#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional.hpp>

#include <vector>

namespace Kx::Qiv3::Test {

// An event of a fixture race; the kind flag follows the channel.
struct FixtureEvent
{
    qlonglong bib;
    qlonglong run;
    qlonglong channel;
    qint64 ticks;
    qint64 flags = 0;
    boost::optional<qint64> ticksAux = boost::none;
    boost::optional<double> penalty = boost::none;
    // The time over the radio speed base.
    boost::optional<qint64> radioSpeed = boost::none;
};

inline qint64 fixtureKindOf(qlonglong channel)
{
    switch (channel) {
    case Qiv3Enum::QSTART:
        return EventFlags::START_BIT_FLAG;
    case Qiv3Enum::QSTOP:
        return EventFlags::STOP_BIT_FLAG;
    case Qiv3Enum::QAUX:
        return 0;
    default:
        return EventFlags::LAP_BIT_FLAG;
    }
}

// The events stored in order through the race's events model, as the
// programs store them; what the model kept of each.
inline std::vector<Entities::EntityPtr<Entities::Event>>
storeFixtureEvents(UI::RunningRace& race, const Entities::EntityPtr<Entities::Race>& stored,
                   const std::vector<FixtureEvent>& events)
{
    std::vector<Entities::EntityPtr<Entities::Event>> kept;
    for (const FixtureEvent& wanted : events) {
        auto event = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setBibNumber(wanted.bib);
        event->setRun(wanted.run);
        event->setLogicalChannel(wanted.channel);
        event->setPhysicalChannel(1);
        event->setTicks(wanted.ticks);
        event->setTicksAux(wanted.ticksAux);
        event->setPenalty(wanted.penalty);
        event->setRadioSpeed(wanted.radioSpeed);
        event->setFlag(wanted.flags | fixtureKindOf(wanted.channel));
        event->setidRace(stored);
        kept.push_back(race.eventsModel()->add(event));
        EXPECT_TRUE(kept.back());
    }
    return kept;
}

} // namespace Kx::Qiv3::Test
