#include "app/boxresponder.h"

#include "app/application.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

QMutex s_responderMutex;
QPointer<QObject> s_installedResponder;

} // namespace

void BoxResponder::install(QObject* responder)
{
    QMutexLocker lock(&s_responderMutex);
    s_installedResponder = responder;
}

void BoxResponder::uninstall(QObject* responder)
{
    QMutexLocker lock(&s_responderMutex);
    if (s_installedResponder == responder)
        s_installedResponder = nullptr;
}

QObject* BoxResponder::installed()
{
    QMutexLocker lock(&s_responderMutex);
    return s_installedResponder.data();
}

// Runs on the user-interface thread: the item tree is only read there.
QObject* BoxResponder::findMainItem(QPointer<QObject>& mainItem)
{
    if (mainItem)
        return mainItem;
    Application* application = applicationInstance.data();
    if (!application)
        return nullptr;
    QObject* root = application->mainWindow();
    if (!root)
        root = application->mainDocument();
    if (root)
        mainItem = root->findChild<QQuickItem*>(QStringLiteral("mainItem"));
    return mainItem;
}

QObject* BoxResponder::createBox(const char* factory, QPointer<QObject>& mainItem)
{
    QObject* home = installed();
    if (!home)
        home = applicationInstance.data();
    if (!home)
        return nullptr;

    QObject* box = nullptr;
    auto create = [&] {
        QObject* responder = installed();
        if (!responder)
            responder = findMainItem(mainItem);
        QVariant returned;
        if (!responder
            || !QMetaObject::invokeMethod(responder, factory, Qt::DirectConnection, Q_RETURN_ARG(QVariant, returned)))
            return;
        box = returned.value<QObject*>();
        if (box)
            QQmlEngine::setObjectOwnership(box, QQmlEngine::CppOwnership);
    };
    if (home->thread() == QThread::currentThread())
        create();
    else
        QMetaObject::invokeMethod(home, create, Qt::BlockingQueuedConnection);
    return box;
}

} // namespace Kx::Qiv3::UI
