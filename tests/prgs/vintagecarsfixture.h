#pragma once

// A vintage cars training race of three trials (references of 10 s, 20 s and
// 15 s) with its worker's turns in the test's hands, and the passages of its
// cars stored straight into the race file.
#include "trainingeventfixture.h"

#include "events/eventsstore.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

class VintageCourseTest : public TrainingEventTest
{
public:
    // Three trials of 10 s, 20 s and 15 s; the tubes 0 - 1 - 2 - 3.
    DrivenVintage& startCourse()
    {
        DrivenVintage& vintage = startVintage({{0, 1}, {1, 2}, {2, 3}});
        race().setReferenceTimes(1, 10 * TicksPerSecond);
        race().setReferenceTimes(2, 20 * TicksPerSecond);
        race().setReferenceTimes(3, 15 * TicksPerSecond);
        return vintage;
    }

    // A passage of the car stored at seconds after the base.
    EventPtr pass(uint bib, uint run, uint channel, double seconds, const boost::optional<qint64>& aux = boost::none,
                  const boost::optional<double>& penalty = boost::none, qint64 extraFlags = 0)
    {
        qint64 flags = channel == Qiv3Enum::QSTART  ? EventFlags::START_BIT_FLAG
                       : channel == Qiv3Enum::QSTOP ? EventFlags::STOP_BIT_FLAG
                                                    : EventFlags::LAP_BIT_FLAG;
        UI::EventsStore::NewEventFields fields;
        fields.ticks = ticksAt(0) + std::llround(seconds * TicksPerSecond);
        fields.aux = aux;
        fields.penalty = penalty;
        const EventPtr stored =
            race().eventsModel()->store(boost::none, bib, run, channel, 1, flags | extraFlags, fields);
        if (!stored)
            throw std::runtime_error("passage not stored");
        return stored;
    }

    // The car of bib 5 drives the three trials in the run: 10.50, 19.50
    // and 15.25 s.
    void driveCourse(uint run = 1)
    {
        pass(5, run, Qiv3Enum::QSTART, 0);
        pass(5, run, 1, 10.5, 1);
        pass(5, run, 2, 30, 2);
        pass(5, run, Qiv3Enum::QSTOP, 45.25, 3);
    }

    std::vector<std::string> paperLines() const
    {
        std::vector<std::string> lines;
        for (const QString& line : paper.lines())
            lines.push_back(line.toStdString());
        return lines;
    }
};

} // namespace Kx::Qiv3::Test
