// Entry point of the test programs of the layers below the application: a
// plain Qt application instance with the resources those layers read, and no
// application object or user-interface registrations, which these layers
// must not need. The timing layer's programs install the races' outputs, as
// main does, so that a race they open has its displayboards and devices.
#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/coreresources.h"
#ifdef QIV_TEST_TIMING_PROGRAMS
#include "prgs/timingprograms.h"
#endif

#ifdef QIV_TEST_RACE_OUTPUTS
#include "devices/devicemakers.h"
#include "devices/qivnetsettings.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/displayboardmakers.h"
#include "race/raceoutputmakers.h"
#include "serial/modemmakers.h"
#include "serial/serial.h"

namespace {

void installRaceOutputs()
{
    using namespace Kx::Qiv3::UI;
    RaceOutputMakers::install(&DisplayboardMakers::fill);
    RaceOutputMakers::install(&DeviceMakers::fill);
    RaceOutputMakers::install(&ModemMakers::fill);
    // Test programs run side by side: each race's board server takes a port
    // of its own, on this machine only.
    DeviceDisplayboard::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
    Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
    QivNetSettings link = QivNetSettings::current();
    link.port = 0;
    QivNetSettings::setCurrent(link);
}

} // namespace
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    Kx::Qiv3::UI::initCoreResources();
#ifdef QIV_TEST_TIMING_PROGRAMS
    // The timing layer's races get the program of their code, as the
    // application's do.
    Kx::Qiv3::UI::registerTimingPrograms();
#endif
#ifdef QIV_TEST_RACE_OUTPUTS
    installRaceOutputs();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
