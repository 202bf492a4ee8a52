/*
 * Keeps a box's latest answer behind one mutex, so the thread that asked can read what another
 * thread sets. Each setResult overload writes the fields it is given and the answered flag under
 * one lock, and leaves the remaining fields as they were.
 */
#include "app/messageresult.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

MessageResult::MessageResult(QObject* parent) : QObject(parent) {}

int MessageResult::value() const
{
    QMutexLocker lock(&m_mutex);
    return m_value;
}

QString MessageResult::string() const
{
    QMutexLocker lock(&m_mutex);
    return m_string;
}

int MessageResult::index() const
{
    QMutexLocker lock(&m_mutex);
    return m_index;
}

QVariant MessageResult::aux() const
{
    QMutexLocker lock(&m_mutex);
    return m_aux;
}

// Tells an answer of 0 from no answer yet, as value() is 0 in both cases.
bool MessageResult::answered() const
{
    QMutexLocker lock(&m_mutex);
    return m_answered;
}

void MessageResult::setResult(int value)
{
    QMutexLocker lock(&m_mutex);
    m_value = value;
    m_answered = true;
}

void MessageResult::setResult(int value, QString string)
{
    QMutexLocker lock(&m_mutex);
    m_value = value;
    m_string = string;
    m_answered = true;
}

void MessageResult::setResult(int value, int index)
{
    QMutexLocker lock(&m_mutex);
    m_value = value;
    m_index = index;
    m_answered = true;
}

void MessageResult::setResult(int value, int index, QVariant aux)
{
    QMutexLocker lock(&m_mutex);
    m_value = value;
    m_index = index;
    m_aux = aux;
    m_answered = true;
}

} // namespace Kx::Qiv3::UI
