// Entry point of the test programs of the layers below the application: a
// plain Qt application instance with the resources those layers read, and no
// application object or user-interface registrations, which these layers
// must not need.
#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/coreresources.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    Kx::Qiv3::UI::initCoreResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
