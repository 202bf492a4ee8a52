#pragma once

#include "app/application.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {

// A settings store of the test's own: the application object keeps its
// settings under the organisation name, so a unique name keeps tests that
// run side by side out of each other's keys.
class OwnSettingsStore
{
public:
    OwnSettingsStore() : m_previousOrganization(QCoreApplication::organizationName())
    {
        QCoreApplication::setOrganizationName(QStringLiteral("QivProTest-")
                                              + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }

    ~OwnSettingsStore()
    {
        QFile::remove(QSettings().fileName());
        QCoreApplication::setOrganizationName(m_previousOrganization);
    }

    OwnSettingsStore(const OwnSettingsStore&) = delete;
    OwnSettingsStore& operator=(const OwnSettingsStore&) = delete;

    void write(const QString& key, const QVariant& value)
    {
        QSettings settings;
        settings.setValue(key, value);
        settings.sync();
    }

    // What a later run of the program would read.
    QVariant read(const QString& key) const { return QSettings().value(key); }
    bool contains(const QString& key) const { return QSettings().contains(key); }

private:
    QString m_previousOrganization;
};

// The application object over its own settings store. create() builds it as
// main does; init() also runs init with a QML engine of its own.
class ApplicationFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (UI::applicationInstance)
            UI::applicationInstance->aboutToQuit();
        UI::applicationInstance.reset();
        m_engine.reset();
    }

    UI::Application& create()
    {
        // The main window is rendered without a display, as the program does
        // when it runs headless.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
        m_engine = std::make_unique<QQmlApplicationEngine>();
        UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, m_engine.get(), m_dir.path(),
                                                                          m_engine->rootContext());
        return *UI::applicationInstance;
    }

    UI::Application& init()
    {
        create().init();
        return application();
    }

    UI::Application& application() { return *UI::applicationInstance; }
    QQmlApplicationEngine& engine() { return *m_engine; }
    QObject* contextObject(const char* name)
    {
        return m_engine->rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
    }
    QString dataDirectory() const { return m_dir.path(); }

    OwnSettingsStore settings;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace Kx::Qiv3::Test
