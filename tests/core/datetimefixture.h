#pragma once

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/raceparameters.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {

// The core context for the time Parts to read their settings from, at its
// defaults with no race open until a test opens one, and the system clock
// back in force after each test.
class WithCoreContext : public ::testing::Test
{
protected:
    void SetUp() override { UI::CoreContext::reset(); }

    void TearDown() override
    {
        UI::CoreContext::reset();
        UI::Clock::reset();
    }

    QSharedPointer<UI::RaceParameters> openRace(uint timePrecision = UI::RaceParameters::DefaultTimePrecision)
    {
        auto race = QSharedPointer<UI::RaceParameters>::create();
        race->setTimePrecision(timePrecision);
        UI::CoreContext::setOpenRace(race);
        return race;
    }
};

// Ticks of a clock reading.
constexpr qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 tenThousandths = 0)
{
    return hours * UI::DateTime::QH1 + minutes * UI::DateTime::QMIN1 + seconds * UI::DateTime::QSEC1
           + tenThousandths * UI::DateTime::QDMIL1;
}

} // namespace Kx::Qiv3::Test
