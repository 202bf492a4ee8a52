// Entry point of every test program: the Qt objects under test need an
// application instance, and the resources linked from the static library
// must be registered before a test reads them.
#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/resources.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    Kx::Qiv3::UI::initResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
