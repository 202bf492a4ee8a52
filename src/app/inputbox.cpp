/*
 * Asks the user for a text in a modal box and hands the answer back to the calling thread. show
 * obtains a box, connects its answer signal to a local MessageResult, opens the box, waits and
 * then stores key and text under the mutex. A return before the wait leaves the stored answer of
 * the previous question in place.
 */
#include "app/inputbox.h"

#include "app/boxquestion.h"
#include "app/boxresponder.h"
#include "app/logcategories.h"
#include "app/messageresult.h"

#include <QDebug>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

InputBox::InputBox(QObject* parent) : QObject(parent) {}

Qt::Key InputBox::resultKey() const
{
    QMutexLocker lock(&m_mutex);
    return m_resultKey;
}

QString InputBox::resultString() const
{
    QMutexLocker lock(&m_mutex);
    return m_resultString;
}

int InputBox::qmlShow(const QString& title, const QString& text, const QString& textF1, const QString& textF2,
                      const QString& textF3, const QString& textF4, const QString& textF5, int inputMethod,
                      int maxLength, const QString& mask)
{
    // show writes the answer into its text argument, so it gets a copy; the caller reads the
    // answer from resultString.
    QString answer = text;
    return show(title, answer, textF1, textF2, textF3, textF4, textF5, inputMethod, maxLength, nullptr, mask);
}

int InputBox::show(const QString& title, QString& text, const QString& textF1, const QString& textF2,
                   const QString& textF3, const QString& textF4, const QString& textF5, int inputMethod,
                   int maxLength, const QVariantMap* map, const QString& mask)
{
    QObject* box =
        BoxQuestion::applicationClosing() ? nullptr : BoxResponder::createBox(BoxQueue::InputBox, m_boxQueue);
    if (!box)
        return 0;

    // Declared before the question, so it is destroyed after it. The answer is connected before
    // the box opens, or a quick one could be missed.
    MessageResult result;
    BoxQuestion question(box, true);
    question.connectResult(SIGNAL(setResult(int, QString)), &result, SLOT(setResult(int, QString)));
    if (!open(box, {true, title, text, textF1, textF2, textF3, textF4, textF5, inputMethod, maxLength,
                    map ? *map : QVariantMap(), mask})) {
        qCDebug(lcApp) << "setVisible InputBox false";
        return 0;
    }
    question.wait();
    question.end();

    const Qt::Key key = result.answered() ? Qt::Key(result.value()) : Qt::Key(0);
    if (result.answered())
        text = result.string();
    // Locked only after the wait, so the getters are not blocked while the box is open.
    QMutexLocker lock(&m_mutex);
    m_resultKey = key;
    m_resultString = text;
    return key;
}

// The object's signal reaches this question's box only: it is connected
// just for the one emission (delivered at once on the box's thread, queued
// from any other), so questions open on the same object stay apart.
bool InputBox::open(QObject* box, const QVariantList& a)
{
    // One mutex for all input boxes. A slot run directly by the emit below holds it too, so it
    // must not open another input box.
    static QMutex openMutex;
    QMutexLocker lock(&openMutex);
    const QMetaObject::Connection connection =
        connect(this,
                SIGNAL(setVisible(QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant,
                                  QVariant, QVariant, QVariant, QVariant)),
                box,
                SLOT(setVisible(QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant,
                                QVariant, QVariant, QVariant, QVariant)));
    if (!connection)
        return false;
    emit setVisible(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]);
    // A queued call is already posted by now and is still delivered after the disconnect.
    disconnect(connection);
    return true;
}

} // namespace Kx::Qiv3::UI
