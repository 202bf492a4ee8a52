#pragma once

#include "app/application.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "race/runningrace.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {

// An application object for the time Parts to read their settings from,
// with no race open until a test opens one, and the system clock back in
// force after each test.
class WithApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UI::applicationInstance =
            QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
    }

    void TearDown() override
    {
        UI::applicationInstance.reset();
        UI::Clock::reset();
    }

    UI::Application& application() { return *UI::applicationInstance; }

    QSharedPointer<UI::RunningRace> openRace(uint timePrecision = UI::RunningRace::DefaultTimePrecision)
    {
        auto race = QSharedPointer<UI::RunningRace>::create();
        race->setTimePrecision(timePrecision);
        application().setRunningRace(race);
        return race;
    }

private:
    QTemporaryDir m_dir;
};

// Ticks of a clock reading.
constexpr qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 tenThousandths = 0)
{
    return hours * UI::DateTime::QH1 + minutes * UI::DateTime::QMIN1 + seconds * UI::DateTime::QSEC1
           + tenThousandths * UI::DateTime::QDMIL1;
}

} // namespace Kx::Qiv3::Test
