/*
 * Puts a question in a box and holds the caller until the wait for it is over. The result slot is
 * connected before the box is asked to appear, so m_result is ready for the answer, and it is read
 * once the question has ended.
 */
#include "app/raweventsbox.h"

#include "app/boxquestion.h"
#include "app/boxresponder.h"
#include "app/logcategories.h"

#include <QDebug>

namespace Kx::Qiv3::UI {

RawEventsBox::RawEventsBox(QObject* parent) : QObject(parent) {}

int RawEventsBox::show(const QString& lineName, const QString& title, const QString& textF1, const QString& textF2,
                       const QString& textF3, const QString& textF4, const QString& textF5, int escKey)
{
    if (BoxQuestion::applicationClosing())
        return m_result.value();
    QObject* box = BoxResponder::createBox(BoxQueue::RawEventsBox, m_boxQueue);
    if (!box)
        return escKey;

    BoxQuestion question(box, true);
    question.connectResult(SIGNAL(setResult(int, int, QVariant)), &m_result, SLOT(setResult(int, int, QVariant)));
    // Queued, so the box's function runs later from its thread's event loop. The arguments are
    // QVariant because QML functions take their parameters that way.
    const bool posted = QMetaObject::invokeMethod(
        box, "setVisible", Qt::QueuedConnection, Q_ARG(QVariant, lineName), Q_ARG(QVariant, title),
        Q_ARG(QVariant, textF1), Q_ARG(QVariant, textF2), Q_ARG(QVariant, textF3), Q_ARG(QVariant, textF4),
        Q_ARG(QVariant, textF5), Q_ARG(QVariant, escKey));
    if (!posted) {
        qCDebug(lcApp) << "setVisible RawEventsBox false";
        return escKey;
    }
    question.wait();
    question.end();
    return m_result.value();
}

} // namespace Kx::Qiv3::UI
