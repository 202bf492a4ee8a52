#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace Kx::Qiv3::UI::TranslatedFormat {

// A translated text that carries printf conversions: each (conversion,
// value) pair puts the value, already formatted, where the next such
// conversion stands. The translation is never handed to printf, so a
// translation that lost a conversion prints the rest as it stands.
inline QString fill(QString format, std::initializer_list<std::pair<QString, QString>> values)
{
    int from = 0;
    for (const auto& [conversion, value] : values) {
        const int at = format.indexOf(conversion, from);
        if (at < 0)
            break;
        format.replace(at, conversion.size(), value);
        from = at + value.size();
    }
    return format;
}

} // namespace Kx::Qiv3::UI::TranslatedFormat
