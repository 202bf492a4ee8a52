/*
 * Builds command frames and reads numbers out of answers. Both kinds of command start with a
 * four-character gap for the length, which finished() fills before it appends the checksum and
 * carriage return. Reading goes through hexAt(), which gives a number even for a short or garbled
 * answer.
 */
#include "devices/btdeviceframe.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr int CodePosition = 5;
constexpr int MaskPosition = 9;
constexpr int MaskDigits = 8;

QByteArray hexDigits(quint64 value, int digits)
{
    // Too many digits are cut from the right, losing the low ones, so a value must be limited to
    // its width beforehand.
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0', true);
}

int hexValueOf(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

} // namespace

// The length counts the checksum and the carriage return still to come.
QByteArray BTDeviceFrame::finished(QByteArray frame)
{
    // "$****0009" has 9 characters, so the length is 12 and the gap becomes "000C". This must
    // precede the sum, which covers the length digits; here it is 448, modulo 256 "C0".
    frame.replace(1, 4, hexDigits(quint64(frame.size() + 3), 4));
    uint sum = 0;
    for (const char byte : qAsConst(frame))
        sum += quint8(byte);
    frame += hexDigits(sum % 256, 2);
    frame += '\r';
    return frame;
}

QByteArray BTDeviceFrame::readCommand(const char* code)
{
    return finished(QByteArray("$****") + code);
}

QByteArray BTDeviceFrame::setCommand(const char* code, std::initializer_list<Field> fields)
{
    quint32 mask = 0;
    QByteArray slotDigits(2 * SlotCount, '0');
    for (const Field& field : fields) {
        if (field.slot < 0 || field.bytes < 1 || field.bytes > 4 || field.slot + field.bytes > SlotCount)
            continue;
        // In 64 bits, because a 4-byte field shifts by 32.
        const quint64 widthMask = (quint64(1) << (8 * field.bytes)) - 1;
        slotDigits.replace(2 * field.slot, 2 * field.bytes, hexDigits(field.value & widthMask, 2 * field.bytes));
        // A 2-byte field at slot 8 sets bits 23 and 22: mask "00C00000".
        for (int k = field.slot; k < field.slot + field.bytes; ++k)
            mask |= quint32(1) << (31 - k);
    }
    return finished(QByteArray("$****") + code + hexDigits(mask, MaskDigits) + slotDigits);
}

QByteArray BTDeviceFrame::code() const
{
    if (m_answer.size() < CodePosition + 4)
        return QByteArray();
    return m_answer.mid(CodePosition, 4);
}

bool BTDeviceFrame::hasBit(int bit) const
{
    return bit >= 0 && bit < 32 && (hexAt(MaskPosition, MaskDigits) >> bit) & 1U;
}

bool BTDeviceFrame::hasBits(int first, int last) const
{
    // An empty range, with last above first, gives true.
    for (int bit = last; bit <= first; ++bit) {
        if (!hasBit(bit))
            return false;
    }
    return true;
}

quint64 BTDeviceFrame::value(int slot, int bytes) const
{
    return hexAt(slotPosition(slot), 2 * bytes);
}

QByteArray BTDeviceFrame::bytes(int slot, int count) const
{
    QByteArray raw;
    for (int k = slot; k < slot + count; ++k)
        raw += char(byteAt(k));
    return raw;
}

quint64 BTDeviceFrame::hexAt(int position, int digits) const
{
    quint64 number = 0;
    for (int i = position; i < position + digits; ++i) {
        // A missing digit still shifts the number: "12" at the end, read as 4 digits, gives
        // 0x1200.
        const int digit = i < m_answer.size() ? hexValueOf(m_answer.at(i)) : 0;
        if (digit >= 0)
            number = (number << 4) | quint64(digit);
    }
    return number;
}

} // namespace Kx::Qiv3::UI
