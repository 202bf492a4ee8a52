#pragma once

// The characters the serial input's readers tell apart, shared by the
// command readers and the list uploads.
namespace Kx::Qiv3::UI::SerialInputChars {

constexpr char CR = '\r';
constexpr char LF = '\n';

inline bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

inline bool isDigitOrBlank(char byte)
{
    return byte == ' ' || isDigit(byte);
}

inline bool isLetterOrDigit(char byte)
{
    return isDigit(byte) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

inline bool isPrintable(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F;
}

} // namespace Kx::Qiv3::UI::SerialInputChars
