#include "app/boxquestion.h"

#include "app/application.h"
#include "app/messageresult.h"

namespace Kx::Qiv3::UI {

BoxQuestion::BoxQuestion(QObject* box, bool deleteBox) : m_box(box), m_deleteBox(deleteBox)
{
    const auto queued = Qt::QueuedConnection;
    m_connections << QObject::connect(box, SIGNAL(closing()), &m_loop, SLOT(quit()), queued)
                  << QObject::connect(box, &QObject::destroyed, &m_loop, &QEventLoop::quit, queued);
    if (Application* application = applicationInstance.data())
        m_connections << QObject::connect(application, &Application::isClosingChanged, &m_loop, &QEventLoop::quit,
                                          queued);
}

BoxQuestion::~BoxQuestion()
{
    end();
}

bool BoxQuestion::applicationClosing()
{
    Application* application = applicationInstance.data();
    return application && application->isClosing();
}

void BoxQuestion::connectResult(const char* boxSignal, MessageResult* result, const char* resultSlot)
{
    m_connections << QObject::connect(m_box, boxSignal, result, resultSlot, Qt::DirectConnection);
}

void BoxQuestion::wait()
{
    // The application may have begun to close between the check before the
    // question and the connection above; its signal is gone then.
    if (applicationClosing() || !m_box)
        return;
    m_loop.exec(QEventLoop::AllEvents);
}

void BoxQuestion::end()
{
    if (m_ended)
        return;
    m_ended = true;
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    if (m_deleteBox && m_box)
        m_box->deleteLater();
}

} // namespace Kx::Qiv3::UI
