#include "testsupport.h"

#include <QMutexLocker>

namespace Kx::Qiv3::Test {

LogCapture* LogCapture::s_current = nullptr;

LogCapture::LogCapture()
{
    s_current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QList<QtMsgType> LogCapture::types() const
{
    QMutexLocker lock(&m_mutex);
    return m_types;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    LogCapture* capture = s_current;
    if (!capture)
        return;
    QMutexLocker lock(&capture->m_mutex);
    capture->m_messages.append(message);
    capture->m_types.append(type);
}

} // namespace Kx::Qiv3::Test
