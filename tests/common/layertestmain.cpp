// Entry point of the test programs of the layers below the application: a
// plain Qt application instance with the resources those layers read, and no
// application object or user-interface registrations, which these layers
// must not need.
#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/coreresources.h"
#ifdef QIV_TEST_TIMING_PROGRAMS
#include "prgs/timingprograms.h"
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
