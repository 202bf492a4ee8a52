/*
 * Cuts text messages out of a modem's reply and turns event records into message text and back.
 * takeMessage takes one message per call out of the caller's buffer; its line can then go to
 * unscrambleBody and its sender to isSameNumber. scrambleRecord and unscrambleBody must stay
 * mirror images: a change of the key's place or the group size in one makes the other read wrong
 * bytes.
 */
#include "serial/smslisting.h"

#include <QList>

#include <algorithm>
#include <cctype>

namespace Kx::Qiv3::UI::SmsListing {

namespace {

constexpr int BodyDigits = 72;
constexpr int RecordBytes = 36;
constexpr char EndOfText = 26;
constexpr int ShortestSuffix = 8;

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The first quoted field that is not the message's status.
QByteArray senderOf(const QByteArray& header)
{
    for (const QByteArray& field : quotedFields(header)) {
        if (!field.startsWith("REC ") && !field.startsWith("STO ") && field != "ALL")
            return field;
    }
    return QByteArray();
}

QByteArray digitsOf(const QByteArray& number)
{
    QByteArray digits;
    for (char c : number) {
        if (c >= '0' && c <= '9')
            digits.append(c);
    }
    return digits;
}

// Returns the first position from at on that ends the run of line breaks (lineBreaks true) or of
// other text (false), or the buffer's size when the run reaches the end.
int skipWhile(const QByteArray& buffer, int at, bool lineBreaks)
{
    while (at < buffer.size() && isLineBreak(buffer.at(at)) == lineBreaks)
        ++at;
    return at;
}

} // namespace

// An opening quote without a closing one ends the search, so a cut-off field is left out.
QList<QByteArray> quotedFields(const QByteArray& line)
{
    QList<QByteArray> fields;
    int from = 0;
    while (true) {
        const int open = line.indexOf('"', from);
        if (open < 0)
            break;
        const int close = line.indexOf('"', open + 1);
        if (close < 0)
            break;
        fields.append(line.mid(open + 1, close - open - 1));
        from = close + 1;
    }
    return fields;
}

// On none the buffer is untouched, so the same bytes can be tried again once more have come; index
// is set even then.
boost::optional<Message> takeMessage(QByteArray& buffer, bool acceptRead, uint* index)
{
    const int at = skipWhile(buffer, 0, true);
    int fieldEnd = at;
    while (fieldEnd < buffer.size() && buffer.at(fieldEnd) != ',' && buffer.at(fieldEnd) != '"'
           && !isLineBreak(buffer.at(fieldEnd)))
        ++fieldEnd;
    // Only a comma ends an index: 3,"REC UNREAD" gives 3, while a header that opens with a quote
    // gives 0.
    if (index) {
        *index = 0;
        if (fieldEnd < buffer.size() && buffer.at(fieldEnd) == ',')
            *index = buffer.mid(at, fieldEnd - at).trimmed().toUInt();
    }
    const int headerEnd = skipWhile(buffer, fieldEnd, false);
    Message message;
    message.header = buffer.mid(at, headerEnd - at);
    if (!acceptRead && !buffer.mid(fieldEnd, headerEnd - fieldEnd).contains("UNRE"))
        return boost::none;
    const int lineStart = skipWhile(buffer, headerEnd, true);
    if (lineStart >= buffer.size())
        return boost::none;
    const int lineEnd = skipWhile(buffer, lineStart, false);
    message.line = buffer.mid(lineStart, lineEnd - lineStart);
    message.sender = senderOf(message.header);
    buffer = buffer.mid(skipWhile(buffer, lineEnd, true));
    return message;
}

// The last byte is the key and stays as it is; the others are XORed with it, then each full group
// of four is reversed. Bytes 01 02 03 04 become 05 06 07 04, then 04 07 06 05, sent as 04070605.
QByteArray scrambleRecord(const QByteArray& record)
{
    QByteArray bytes = record;
    if (bytes.isEmpty())
        return QByteArray(1, EndOfText);
    const char key = bytes.back();
    for (int index = 0; index + 1 < bytes.size(); ++index)
        bytes[index] = char(bytes[index] ^ key);
    for (int group = 0; group + 4 <= bytes.size(); group += 4)
        std::reverse(bytes.begin() + group, bytes.begin() + group + 4);
    QByteArray body = bytes.toHex().toUpper();
    body.append(EndOfText);
    return body;
}

boost::optional<QByteArray> unscrambleBody(const QByteArray& line)
{
    if (line.size() < BodyDigits)
        return boost::none;
    const QByteArray digits = line.left(BodyDigits);
    // fromHex skips characters that are not hexadecimal, so they are refused first. The cast keeps
    // bytes above 127 from reaching isxdigit as negative values.
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return boost::none;
    }
    QByteArray bytes = QByteArray::fromHex(digits);
    if (bytes.size() != RecordBytes)
        return boost::none;
    // Reversing comes first here: it brings the key back to the last byte, where the next step
    // reads it.
    for (int group = 0; group + 4 <= bytes.size(); group += 4)
        std::reverse(bytes.begin() + group, bytes.begin() + group + 4);
    const char key = bytes[RecordBytes - 1];
    for (int index = 0; index < RecordBytes - 1; ++index)
        bytes[index] = char(bytes[index] ^ key);
    bytes[RecordBytes - 1] = 0;
    return bytes;
}

bool isSameNumber(const QByteArray& sender, const QString& phoneNumber)
{
    const QByteArray a = digitsOf(sender);
    const QByteArray b = digitsOf(phoneNumber.toLatin1());
    // Two senders without digits would otherwise compare equal.
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    // 3912345678 matches 12345678, its last eight digits; with seven digits only an exact match
    // counts.
    const QByteArray& shorter = a.size() < b.size() ? a : b;
    const QByteArray& longer = a.size() < b.size() ? b : a;
    return shorter.size() >= ShortestSuffix && longer.endsWith(shorter);
}

} // namespace Kx::Qiv3::UI::SmsListing
