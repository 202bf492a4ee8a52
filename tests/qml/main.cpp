// The Qt Quick Test program of the user-interface documents: it registers
// the program's types and resources and gives every test engine the context
// objects the documents use, as the application object does.
#include "app/imageprovider.h"
#include "app/infobarmessage.h"
#include "app/keyemitter.h"
#include "app/qmltypes.h"
#include "app/resources.h"
#include "core/datetime.h"
#include "core/utils.h"

#include <QColor>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QtQuickTest>

namespace {

using namespace Kx::Qiv3::UI;

// Collects the warnings of the run, so that every case can check that the
// documents it loaded said nothing.
class WarningLog : public QObject
{
    Q_OBJECT

public:
    static WarningLog& instance()
    {
        static WarningLog log;
        return log;
    }

    // Puts the log on top of the test log's own handler, which it hands
    // every message on to. The test log installs its handler when a test
    // case starts, so each case calls this first (initTestCase).
    Q_INVOKABLE void watch()
    {
        const QtMessageHandler previous = qInstallMessageHandler(&WarningLog::handler);
        if (previous != &WarningLog::handler)
            s_previous = previous;
        take();
    }

    // The warnings since the last call.
    Q_INVOKABLE QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        QStringList taken;
        taken.swap(m_warnings);
        return taken;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            QMutexLocker lock(&instance().m_mutex);
            instance().m_warnings.append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static QtMessageHandler s_previous;
    QMutex m_mutex;
    QStringList m_warnings;
};

QtMessageHandler WarningLog::s_previous = nullptr;

// Hands pictures to the image provider of the current test engine, as the
// displayboard emulator does.
class TestImages : public QObject
{
    Q_OBJECT

public:
    void setProvider(ImageProvider* provider) { m_provider = provider; }

    Q_INVOKABLE void show(const QString& colorName, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(colorName));
        m_provider->updateImage(image);
    }
    Q_INVOKABLE void clear() { m_provider->updateImage(QImage()); }
    Q_INVOKABLE QObject* provider() const { return m_provider; }

private:
    QPointer<ImageProvider> m_provider;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        initResources();
        registerQmlTypes();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        auto* provider = new ImageProvider();
        engine->addImageProvider(QStringLiteral("images"), provider);
        m_images.setProvider(provider);

        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("infoBarMessage"), &m_infoBarMessage);
        context->setContextProperty(QStringLiteral("keyEmitter"), &m_keyEmitter);
        context->setContextProperty(QStringLiteral("utils"), &m_utils);
        context->setContextProperty(QStringLiteral("dateTimeUtil"), &m_dateTime);
        context->setContextProperty(QStringLiteral("ImageProvider"), provider);
        context->setContextProperty(QStringLiteral("testImages"), &m_images);
        context->setContextProperty(QStringLiteral("qmlWarnings"), &WarningLog::instance());
    }

private:
    InfoBarMessage m_infoBarMessage;
    KeyEmitter m_keyEmitter;
    Utils m_utils;
    DateTime m_dateTime;
    TestImages m_images;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qiv_qml, Setup)

#include "main.moc"
