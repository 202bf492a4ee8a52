/*
 * Asks the user to pick a list entry in a modal box and returns the key pressed. The sequence is
 * that of the input box: create the box, connect the answer, open, wait, store under the mutex.
 * The answer here is a pair of key and index instead of key and text.
 */
#include "app/inputcombobox.h"

#include "app/boxquestion.h"
#include "app/boxresponder.h"
#include "app/logcategories.h"
#include "app/messageresult.h"

#include <QDebug>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

InputComboBox::InputComboBox(QObject* parent) : QObject(parent) {}

Qt::Key InputComboBox::resultKey() const
{
    QMutexLocker lock(&m_mutex);
    return m_resultKey;
}

int InputComboBox::resultIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_resultIndex;
}

int InputComboBox::show(int index, const QString& title, const QVariant& list, const QString& textF1,
                        const QString& textF2, const QString& textF3, const QString& textF4, const QString& textF5)
{
    // While the application closes no box is requested, and the question ends at once with 0.
    QObject* box =
        BoxQuestion::applicationClosing() ? nullptr : BoxResponder::createBox(BoxQueue::InputComboBox, m_boxQueue);
    if (!box)
        return 0;

    MessageResult result;
    BoxQuestion question(box, true);
    question.connectResult(SIGNAL(setResult(int, int)), &result, SLOT(setResult(int, int)));
    // The order must match the parameters of setVisible, since open passes the eight values on by
    // position.
    if (!open(box, {index, title, list, textF1, textF2, textF3, textF4, textF5})) {
        qCDebug(lcApp) << "setVisible InputComboBox false";
        return 0;
    }
    question.wait();
    question.end();

    const Qt::Key key = result.answered() ? Qt::Key(result.value()) : Qt::Key(0);
    QMutexLocker lock(&m_mutex);
    m_resultKey = key;
    // Without an answer the offered entry counts as the result: a question shown with index 3 and
    // left unanswered stores key 0 and index 3.
    m_resultIndex = result.answered() ? result.index() : index;
    return key;
}

// As in the input box: the signal is connected for this question's box only.
bool InputComboBox::open(QObject* box, const QVariantList& a)
{
    static QMutex openMutex;
    QMutexLocker lock(&openMutex);
    const QMetaObject::Connection connection = connect(
        this, SIGNAL(setVisible(QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant)),
        box, SLOT(setVisible(QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant)));
    // The slot is looked up by its signature at run time, so a box without a matching setVisible
    // shows up here as a failed connection.
    if (!connection)
        return false;
    emit setVisible(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    disconnect(connection);
    return true;
}

} // namespace Kx::Qiv3::UI
