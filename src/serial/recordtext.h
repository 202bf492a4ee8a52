#pragma once

#include "core/datetime.h"
#include "core/qiv3enum.h"

#include <QByteArray>

#include <cstdarg>
#include <cstdio>

namespace Kx::Qiv3::UI::SerialRecords {

// A record written piece by piece with the C library's printf rules, so
// that each piece's format is checked against its arguments and the bytes
// are those of one printf over the whole record.
class RecordText
{
public:
    RecordText() { m_bytes.reserve(64); }
    explicit RecordText(char lead)
    {
        m_bytes.reserve(64);
        m_bytes.append(lead);
    }

    [[gnu::format(printf, 2, 3)]] void add(const char* format, ...)
    {
        char buffer[64];
        va_list arguments;
        va_start(arguments, format);
        va_list again;
        va_copy(again, arguments);
        const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
        va_end(arguments);
        if (length >= int(sizeof buffer)) {
            // Only an unbounded value (a weather reading far out of range)
            // gets here: the field grows as printf grows it.
            QByteArray wide(length + 1, '\0');
            std::vsnprintf(wide.data(), size_t(wide.size()), format, again);
            m_bytes.append(wide.constData(), length);
        } else if (length > 0) {
            m_bytes.append(buffer, length);
        }
        va_end(again);
    }

    void addBytes(const QByteArray& bytes) { m_bytes.append(bytes); }

    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

struct ClockParts
{
    uint hours = 0;
    uint minutes = 0;
    uint seconds = 0;
    uint tenThousandths = 0;

    uint totalSeconds() const { return (hours * 60 + minutes) * 60 + seconds; }
};

inline ClockParts clockParts(qint64 ticks, bool isTwelveHour)
{
    ClockParts parts;
    DateTime::ticksToTime(ticks, parts.tenThousandths, parts.seconds, parts.minutes, parts.hours,
                          isTwelveHour ? Qiv3Enum::TIME_FORMAT_12_H : Qiv3Enum::TIME_FORMAT_24_H);
    return parts;
}

} // namespace Kx::Qiv3::UI::SerialRecords
