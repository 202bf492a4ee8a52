#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

class SortFilterProxyModel;

// One row of a list page's proxy model, read by role name as the printouts
// and the reports read it: in the page's order, through the page's filter.
class ProxyRow
{
public:
    ProxyRow(const SortFilterProxyModel& proxy, int row);

    // The role's value; an invalid value when the model has no such role.
    QVariant value(const char* role) const;
    // The value as text; a null text when absent.
    QString text(const char* role) const;
    qint64 number(const char* role) const;
    // Whether the role holds a value (neither invalid nor null).
    bool has(const char* role) const;
    // Whether the model has the role at all, whatever the row holds.
    bool hasRole(const char* role) const;

private:
    const SortFilterProxyModel& m_proxy;
    int m_row;
};

} // namespace Kx::Qiv3::UI
