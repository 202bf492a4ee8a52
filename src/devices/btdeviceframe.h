#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

namespace Kx::Qiv3::UI {

// The ASCII frames of the wireless timing devices. A command is "$", the
// length of the whole frame (4 hexadecimal digits), the command code (4
// characters), for a set command the slot mask (8 digits) and 32 slots of
// 2 digits, then the checksum (2 digits: the byte sum of all that precedes
// it) and a carriage return. Bit (31 - k) of the mask marks slot k. An
// answer has the same layout behind "!"; it is read as it comes, without
// checking its length or checksum.
class BTDeviceFrame
{
public:
    static constexpr int SlotCount = 32;

    // A value of 1, 2 or 4 bytes from a slot on, high byte first.
    struct Field
    {
        int slot = 0;
        int bytes = 1;
        quint32 value = 0;
    };

    // A command of its code alone.
    static QByteArray readCommand(const char* code);
    // A set command: the fields in their slots, each cut to its width, the
    // mask marking every slot they fill. A field outside the slots is not
    // sent.
    static QByteArray setCommand(const char* code, std::initializer_list<Field> fields);

    explicit BTDeviceFrame(const QByteArray& answer) : m_answer(answer) {}

    // The command code; empty for a line shorter than 9 characters.
    QByteArray code() const;
    // Bit b of the mask (31: slot 0).
    bool hasBit(int bit) const;
    // Every bit from `first` down to `last`.
    bool hasBits(int first, int last) const;
    // The value of `bytes` slots from `slot` on, high byte first.
    quint64 value(int slot, int bytes) const;
    quint8 byteAt(int slot) const { return quint8(value(slot, 1)); }
    qint16 signed16(int slot) const { return qint16(quint16(value(slot, 2))); }
    quint16 unsigned16(int slot) const { return quint16(value(slot, 2)); }
    // The raw bytes of `count` slots from `slot` on.
    QByteArray bytes(int slot, int count) const;
    // The number the hexadecimal digits at position..position+digits-1 of
    // the answer spell; other characters are skipped, positions past its
    // end read as "0".
    quint64 hexAt(int position, int digits) const;

private:
    static int slotPosition(int slot) { return 17 + 2 * slot; }
    static QByteArray finished(QByteArray frame);

    QByteArray m_answer;
};

} // namespace Kx::Qiv3::UI
