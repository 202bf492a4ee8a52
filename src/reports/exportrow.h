#pragma once

#include "biz/proxyrow.h"

#include <QString>

namespace Kx::Qiv3::UI {

// A list row as the spreadsheet exports read it: a role the model has is
// present in every row, its value taken as text (an empty value as an empty
// text) and numbers converted from that text; a role the model lacks is
// absent and leaves its cell unwritten.
class ExportRow
{
public:
    ExportRow(const SortFilterProxyModel& proxy, int row) : m_row(proxy, row) {}

    bool has(const char* role) const { return m_row.hasRole(role); }
    QString text(const char* role) const
    {
        const QString value = m_row.text(role);
        return value.isNull() ? QStringLiteral("") : value;
    }
    int integer(const char* role) const { return text(role).toInt(); }
    uint unsignedInteger(const char* role) const { return text(role).toUInt(); }
    qint64 longInteger(const char* role) const { return text(role).toLongLong(); }
    double decimal(const char* role) const { return text(role).toDouble(); }
    // The low 32 bits of a flag word.
    quint32 flags(const char* role) const { return quint32(longInteger(role) & 0xFFFFFFFF); }
    // Surname, one blank and name, without outer blanks; a missing part
    // counts as empty.
    QString fullName() const { return (text("Surname") + QLatin1Char(' ') + text("Name")).trimmed(); }
    bool hasName() const { return has("Name") || has("Surname"); }
    // Present and, read as a whole number, not 0.
    bool hasNonZero(const char* role) const { return has(role) && longInteger(role) != 0; }

private:
    ProxyRow m_row;
};

} // namespace Kx::Qiv3::UI
