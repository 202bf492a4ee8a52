/*
 * Reads single cells of a proxy row by role name: value() turns the name into a role number
 * through the proxy, and text(), number() and has() build on it.
 */
#include "biz/proxyrow.h"

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

ProxyRow::ProxyRow(const SortFilterProxyModel& proxy, int row) : m_proxy(proxy), m_row(row) {}

QVariant ProxyRow::value(const char* role) const
{
    const int key = m_proxy.roleKey(QByteArray(role));
    if (key < 0)
        return QVariant();
    return m_proxy.data(m_proxy.index(m_row, 0), key);
}

QString ProxyRow::text(const char* role) const
{
    const QVariant v = value(role);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

qint64 ProxyRow::number(const char* role) const
{
    // An absent, null or non-numeric value gives 0, so has() is needed to tell a stored 0 from
    // none.
    return value(role).toLongLong();
}

bool ProxyRow::has(const char* role) const
{
    const QVariant v = value(role);
    return v.isValid() && !v.isNull();
}

bool ProxyRow::hasRole(const char* role) const
{
    return m_proxy.roleKey(QByteArray(role)) >= 0;
}

} // namespace Kx::Qiv3::UI
