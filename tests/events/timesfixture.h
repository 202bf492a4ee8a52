#pragma once

#include "eventsfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {

namespace Flags = EventFlags;

constexpr qlonglong StartChannel = Qiv3Enum::QSTART;
constexpr qlonglong StopChannel = Qiv3Enum::QSTOP;
// One second in ticks.
constexpr qint64 Second = 50000;

// What an event of a fixture race carries besides bib, channel and time.
struct EventExtras
{
    qint64 flag = 0;
    qlonglong run = 1;
    boost::optional<double> penalty;
    boost::optional<qint64> timeCorrection;
    boost::optional<qint64> ticksAux;
    boost::optional<qint64> radioSpeed;
    boost::optional<qint64> aux;
    boost::optional<qint64> aux2;
};

// A small race of one program whose events are added in order through the
// events model, so that each RowIndex is its position; every time rule of
// the race (precision, rounding, tables) is set by the test.
class TimesRaceTest : public EventsRaceTest
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DMIL);
        race->setTimeRounding(0);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
    }

    UI::EventsListModelEx& model() { return *race->eventsModel(); }

    EventPtr add(qlonglong bib, qlonglong channel, const boost::optional<qint64>& ticks,
                 const EventExtras& extras = {})
    {
        auto event = EventPtr::create(newEventKey());
        event->setBibNumber(bib);
        event->setRun(extras.run);
        event->setLogicalChannel(channel);
        event->setPhysicalChannel(channel == StartChannel ? 1 : channel == StopChannel ? 2 : 3);
        event->setTicks(ticks);
        event->setTicksAux(extras.ticksAux);
        event->setFlag(extras.flag | kindOf(channel));
        event->setPenalty(extras.penalty);
        event->setTimeCorrection(extras.timeCorrection);
        event->setRadioSpeed(extras.radioSpeed);
        event->setAux(extras.aux);
        event->setAux2(extras.aux2);
        event->setidRace(raceEntity);
        return model().add(event);
    }

    // A start and a stop of the bib in the run, net time apart.
    EventPtr addRun(qlonglong bib, qlonglong run, qint64 startTicks, qint64 net, const EventExtras& stopExtras = {})
    {
        EventExtras startExtras;
        startExtras.run = run;
        add(bib, StartChannel, startTicks, startExtras);
        EventExtras extras = stopExtras;
        extras.run = run;
        return add(bib, StopChannel, startTicks + net, extras);
    }

    UI::EventTimes timesOf(uint bib, uint run, uint channel = StopChannel, int mode = 1, uint bestOf = 0)
    {
        UI::EventTimes record;
        model().calcTimes({}, bib, run, channel, {}, mode, &record, nullptr, bestOf);
        return record;
    }

    UI::EventTimes timesOfEvent(const EventPtr& event, int mode = 1)
    {
        UI::EventTimes record;
        model().calcTimes({}, 0, 0, 0, event, mode, &record);
        return record;
    }

    // Sets the time rule of the open race.
    void setRounding(uint precision, qlonglong tenths, bool iaaf)
    {
        race->setTimePrecision(precision);
        race->setTimeRounding(tenths);
        race->setIsIaafRule(iaaf);
    }

private:
    static qint64 kindOf(qlonglong channel)
    {
        if (channel == StartChannel)
            return Flags::START_BIT_FLAG;
        if (channel == StopChannel)
            return Flags::STOP_BIT_FLAG;
        return Flags::LAP_BIT_FLAG;
    }
};

} // namespace Kx::Qiv3::Test
