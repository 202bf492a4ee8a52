// Entry point of every test program: the Qt objects under test need the
// program's own application instance, and the resources linked from the
// static library must be registered before a test reads them. The QML types
// are registered, and the races' outputs installed, as main does, since the
// application object loads the real main window.
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/qivproapplication.h"
#include "app/qmltypes.h"
#include "app/raceoutputs.h"
#include "app/resources.h"
#include "displayboard/devicedisplayboard.h"
#include "prgs/timingprograms.h"
#include "serial/serial.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test machines have no GPU: the scene graph renders in software.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QivProApplication app(argc, argv);
    Kx::Qiv3::UI::initResources();
    Kx::Qiv3::UI::registerQmlTypes();
    // Races opened without the application object get their programs too.
    Kx::Qiv3::UI::registerTimingPrograms();
    Kx::Qiv3::UI::RaceOutputs::install();
    // Test programs run side by side: each race's board server takes a port
    // of its own, on this machine only.
    Kx::Qiv3::UI::DeviceDisplayboard::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
    Kx::Qiv3::UI::Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
