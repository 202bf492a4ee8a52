// Fuzz entry for the received-message reader (checkSms): the input is a
// modem's listing after the reply prefix, read message by message as the
// modem reads it, every message line decoded and its sender matched. What
// must hold for any input is checked, and the fuzzer aborts when it does
// not: each message read shortens the buffer, a decoded record has its 36
// bytes with the key cleared, and scrambling what was decoded gives back
// the digits it came from.
#include "serial/smslisting.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kx::Qiv3::UI;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkDecoded(const QByteArray& line)
{
    const boost::optional<QByteArray> record = SmsListing::unscrambleBody(line);
    if (!record)
        return;
    check(record->size() == 36);
    check(record->at(35) == '\0');
    // The key is gone: put back the one the digits carry to scramble again.
    const QByteArray digits = line.left(72).toUpper();
    const QByteArray bytes = QByteArray::fromHex(digits);
    QByteArray again = *record;
    again[35] = bytes.at(32);
    check(SmsListing::scrambleRecord(again).left(72) == digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses whether read messages are taken as well.
    const bool acceptRead = data[0] & 1;
    QByteArray buffer(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QString numbers[] = {QStringLiteral("+393331234567"), QStringLiteral("3407654321")};
    for (int message = 0; message < 1000; ++message) {
        const int before = buffer.size();
        uint index = 0;
        const boost::optional<SmsListing::Message> read = SmsListing::takeMessage(buffer, acceptRead, &index);
        if (!read)
            break;
        check(buffer.size() < before);
        check(!read->line.contains('\r') && !read->line.contains('\n'));
        checkDecoded(read->line);
        for (const QString& number : numbers)
            SmsListing::isSameNumber(read->sender, number);
        SmsListing::quotedFields(read->header);
        if (buffer.isEmpty())
            break;
    }
    return 0;
}
