#pragma once

#include <QByteArray>

namespace Kx::Qiv3::Test {

// A line of the swimming consoles: the text's first character, then the
// rest in a field of 11 characters, on as many line feeds as its number.
inline QByteArray consoleLine(int index, const QByteArray& text)
{
    return QByteArray("\x01\x14S02\x02\x08") + QByteArray(index, 0x0A) + (text.isEmpty() ? ' ' : text.at(0))
           + " \x02" + text.mid(1, 11).leftJustified(11, ' ') + " \x04";
}

} // namespace Kx::Qiv3::Test
