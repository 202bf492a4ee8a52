#include "devices/qivnetthread.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

QivNetThread::QivNetThread(QObject* parent) : QObject(parent) {}

QStringList QivNetThread::sentTexts() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentTexts;
}

void QivNetThread::onNetDataReady(const QString& netData)
{
    QMutexLocker lock(&m_mutex);
    m_sentTexts.append(netData);
}

} // namespace Kx::Qiv3::UI
