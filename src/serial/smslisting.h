#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::SmsListing {

// The text messages as the modem lists them and as the device scrambles its
// event records into them. Outside input: every reader here takes any
// bytes.

// One listed message: its header line after the reply prefix, the sender
// named there and the message line.
struct Message
{
    QByteArray header;
    QByteArray sender;
    QByteArray line;
};

// Reads the first message of buffer: its index (0 when the header names
// none) goes to index; the message is read only when its header says it is
// unread, or acceptRead, and a message line follows. A message read is
// removed from the buffer with the line breaks after it.
boost::optional<Message> takeMessage(QByteArray& buffer, bool acceptRead, uint* index);

// The record scrambled into a message text: 72 hexadecimal digits for a
// record of 36 characters, then byte 26.
QByteArray scrambleRecord(const QByteArray& record);
// The 36 bytes a message line of at least 72 hexadecimal digits carries,
// the key byte cleared; none for any other line.
boost::optional<QByteArray> unscrambleBody(const QByteArray& line);

// The texts between double quotes of a reply line, in order.
QList<QByteArray> quotedFields(const QByteArray& line);

// Whether a sender is that phone number: the same digits, or the network's
// form with the country code in front of a number of at least eight digits.
bool isSameNumber(const QByteArray& sender, const QString& phoneNumber);

} // namespace Kx::Qiv3::UI::SmsListing
