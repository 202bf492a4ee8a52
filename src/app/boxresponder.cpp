/*
 * Gets a modal box made on the user-interface thread for a caller on any thread. createBox first
 * picks an object living on that thread, then runs the choice of responder and the factory call
 * there: the installed responder if there is one, else the box queue found below the main window.
 * The installed responder is a single static pointer guarded by a mutex, while the found queue is
 * remembered in a pointer that the caller keeps.
 */
#include "app/boxresponder.h"

#include "app/application.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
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
    // A responder that has been replaced in the meantime does not remove its successor.
    if (s_installedResponder == responder)
        s_installedResponder = nullptr;
}

QObject* BoxResponder::installed()
{
    QMutexLocker lock(&s_responderMutex);
    return s_installedResponder.data();
}

// Runs on the user-interface thread: the item tree is only read there.
BoxQueue* BoxResponder::findQueue(QPointer<BoxQueue>& queue)
{
    if (queue)
        return queue;
    Application* application = applicationInstance.data();
    if (!application)
        return nullptr;
    QObject* root = application->mainWindow();
    if (!root)
        root = application->mainDocument();
    if (root)
        queue = root->findChild<BoxQueue*>();
    return queue;
}

QObject* BoxResponder::createWith(QObject* responder, BoxQueue::Kind kind)
{
    if (auto* queue = qobject_cast<BoxQueue*>(responder))
        return queue->create(kind);
    // Any other object is called by function name and has to return a QVariant, as functions
    // written in QML do.
    QVariant returned;
    if (!QMetaObject::invokeMethod(responder, BoxQueue::factoryFunction(kind), Qt::DirectConnection,
                                   Q_RETURN_ARG(QVariant, returned)))
        return nullptr;
    return returned.value<QObject*>();
}

QObject* BoxResponder::createBox(BoxQueue::Kind kind, QPointer<BoxQueue>& queue)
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
            responder = findQueue(queue);
        if (responder)
            box = createWith(responder, kind);
        // Without this the QML engine could collect a parentless box while native code still uses
        // it.
        if (box)
            QQmlEngine::setObjectOwnership(box, QQmlEngine::CppOwnership);
    };
    // A blocking queued call to the caller's own thread would deadlock. From another thread the
    // caller blocks until create has run, which keeps the references to box and queue valid.
    if (home->thread() == QThread::currentThread())
        create();
    else
        QMetaObject::invokeMethod(home, create, Qt::BlockingQueuedConnection);
    return box;
}

} // namespace Kx::Qiv3::UI
