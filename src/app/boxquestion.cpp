#include "app/boxquestion.h"

#include "app/application.h"
#include "app/messageresult.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

// The questions waiting now, and the threads whose questions are withdrawn
// until they finish. A question leaves the register under the lock before
// it goes, so that a withdrawal never posts to one that is gone.
struct OpenQuestions
{
    QMutex mutex;
    QSet<BoxQuestion*> waiting;
    QSet<QThread*> withdrawn;
};

OpenQuestions& openQuestions()
{
    static OpenQuestions questions;
    return questions;
}

} // namespace

BoxQuestion::BoxQuestion(QObject* box, bool deleteBox)
    : m_asker(QThread::currentThread()), m_box(box), m_deleteBox(deleteBox)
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

void BoxQuestion::withdrawQuestionsOf(QThread* asker)
{
    if (!asker)
        return;
    OpenQuestions& questions = openQuestions();
    QMutexLocker lock(&questions.mutex);
    if (!questions.withdrawn.contains(asker)) {
        questions.withdrawn.insert(asker);
        const auto forget = [asker] {
            OpenQuestions& open = openQuestions();
            QMutexLocker forgetLock(&open.mutex);
            open.withdrawn.remove(asker);
        };
        QObject::connect(asker, &QThread::finished, forget);
        QObject::connect(asker, &QObject::destroyed, forget);
    }
    for (BoxQuestion* question : qAsConst(questions.waiting)) {
        if (question->m_asker == asker)
            QMetaObject::invokeMethod(&question->m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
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
    OpenQuestions& questions = openQuestions();
    {
        QMutexLocker lock(&questions.mutex);
        // Withdrawn before the wait: a withdrawal after the registration
        // reaches the loop as a queued quit.
        if (questions.withdrawn.contains(m_asker))
            return;
        questions.waiting.insert(this);
    }
    m_loop.exec(QEventLoop::AllEvents);
    QMutexLocker lock(&questions.mutex);
    questions.waiting.remove(this);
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
