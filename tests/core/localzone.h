#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

namespace Kx::Qiv3::Test {

// The local time zone (a name such as "Europe/Rome") for the life of the
// guard; the one before comes back after it.
class LocalZone
{
public:
    explicit LocalZone(const QByteArray& zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_was(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        m_had ? void(qputenv("TZ", m_was)) : void(qunsetenv("TZ"));
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool m_had;
    QByteArray m_was;
};

} // namespace Kx::Qiv3::Test
