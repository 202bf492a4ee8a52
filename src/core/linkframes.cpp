/*
 * Turns messages into link frames and back, in two forms: JSON text with a Header and a Data
 * array, and a protobuf Envelope, COBS-encoded behind a zero byte and its length in hexadecimal
 * digits. Creating and parsing share each layout, so a change on one side needs the same change on
 * the other. The protobuf parser expects its data to begin at the length digits, after the zero
 * byte.
 */
#include "core/linkframes.h"

#include "core/cobs.h"
#include "core/logcategories.h"
#include "protobuf_envelope.pb.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace Kx::Qiv3::LinkFrames {

namespace {

using google::protobuf::Message;
using protoQiv3::Envelope;

QString newMessageId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isMissing(const QJsonValue& value)
{
    return value.isNull() || value.isUndefined();
}

// A missing or non-text member gives an empty text that is not null: handed
// back to createJsonData it must stay empty rather than become a fresh ID.
QString textMember(const QJsonObject& object, const QString& key)
{
    const QString text = object.value(key).toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// Moves `message` into the envelope's payload when it is a `Payload`.
template <typename Payload>
bool handOver(std::unique_ptr<Message>& message, Envelope& envelope, void (Envelope::*setAllocated)(Payload*))
{
    // A null message fails the cast too, so it ends up like a type that has no payload.
    auto* payload = dynamic_cast<Payload*>(message.get());
    if (!payload)
        return false;
    // The envelope owns the object from here on; without the release, the unique_ptr would delete
    // it a second time.
    message.release();
    (envelope.*setAllocated)(payload);
    return true;
}

// Tries the payload types in turn and stops at the first match. On failure `message` still owns
// its object, so createProtobufData can name the type in its warning.
bool putPayload(std::unique_ptr<Message>& message, Envelope& envelope)
{
    return handOver(message, envelope, &Envelope::set_allocated_ack)
           || handOver(message, envelope, &Envelope::set_allocated_response)
           || handOver(message, envelope, &Envelope::set_allocated_events)
           || handOver(message, envelope, &Envelope::set_allocated_request)
           || handOver(message, envelope, &Envelope::set_allocated_synchronizationes);
}

QByteArray lengthDigits(std::size_t length)
{
    // The extra char takes the terminator, which the returned array leaves out. A length of 300
    // gives "0000012C".
    char digits[LengthDigits + 1];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned int>(length));
    return QByteArray(digits, LengthDigits);
}

// The digits are read as hexadecimal text in which anything that is not a
// digit is skipped; the first four bytes they give form the big-endian
// number, bytes that are missing counting as 0.
quint32 declaredLength(const QByteArray& data)
{
    const QByteArray bytes = QByteArray::fromHex(data.left(LengthDigits));
    quint32 value = 0;
    // "0000012C" gives the bytes 0, 0, 1 and 44, hence 1 * 256 + 44 = 300.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (i < bytes.size() ? static_cast<quint8>(bytes.at(i)) : 0u);
    return value;
}

} // namespace

QString createJsonData(const QString& type, const QString& section, const QString& id,
                       const QJsonArray& data, bool frame)
{
    QJsonObject header;
    header.insert(QStringLiteral("Type"), type);
    header.insert(QStringLiteral("Section"), section);
    header.insert(QStringLiteral("ID"), id.isNull() ? newMessageId() : id);

    QJsonObject message;
    message.insert(QStringLiteral("Header"), header);
    message.insert(QStringLiteral("Data"), data);

    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    if (!frame)
        return text;
    return QChar(JsonFrameStart) + text + QChar(JsonFrameEnd);
}

bool parseJsonData(const QString& text, QString& type, QString& section, QString& id, QJsonArray& data)
{
    return parseJsonData(text.toUtf8(), type, section, id, data);
}

// Needs an object with Data, Header and a Type in the header. On false, type, section and id are
// untouched, but data may already have been replaced.
bool parseJsonData(const QByteArray& utf8, QString& type, QString& section, QString& id, QJsonArray& data)
{
    if (utf8.isEmpty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(utf8);
    if (document.isNull() || document.isEmpty())
        return false;
    const QJsonObject message = document.object();
    if (message.isEmpty())
        return false;

    const QJsonValue dataValue = message.value(QStringLiteral("Data"));
    const QJsonValue headerValue = message.value(QStringLiteral("Header"));
    if (isMissing(dataValue) || isMissing(headerValue))
        return false;
    // Data that is not an array becomes an empty array, and the message is still accepted.
    data = dataValue.toArray();

    const QJsonObject header = headerValue.toObject();
    if (header.isEmpty() || isMissing(header.value(QStringLiteral("Type"))))
        return false;
    type = textMember(header, QStringLiteral("Type"));
    section = textMember(header, QStringLiteral("Section"));
    id = textMember(header, QStringLiteral("ID"));
    return true;
}

// Takes ownership of `message` whatever the outcome, so the caller must not use or delete it
// afterwards. An empty result means that there is nothing to send.
QByteArray createProtobufData(int msgId, google::protobuf::Message* message)
{
    std::unique_ptr<Message> owned(message);
    Envelope envelope;
    envelope.mutable_header()->set_msg_id(static_cast<quint32>(msgId));
    if (!putPayload(owned, envelope)) {
        qCWarning(lcCore) << "createProtobufData no envelope payload for message type"
                   << (owned ? owned->GetTypeName().c_str() : "(none)") << "- nothing sent";
        return {};
    }

    const std::string serialized = envelope.SerializeAsString();
    // COBS adds at most one byte for each started block of 254, so twice the size is ample: 300
    // bytes need at most 302 and get 600.
    QByteArray encoded(static_cast<int>(2 * serialized.size()), Qt::Uninitialized);
    const CobsResult result = cobs_encode(encoded.data(), static_cast<std::size_t>(encoded.size()),
                                          serialized.data(), serialized.size());
    if (result.status != 0) {
        qCDebug(lcCore) << "createProtobufData cobs_encode " << result.status;
        return {};
    }
    encoded.truncate(static_cast<int>(result.length));

    QByteArray frame;
    frame.reserve(1 + LengthDigits + encoded.size());
    // Neither the digits nor COBS output contains a zero byte, so this one marks the start of a
    // frame.
    frame.append('\0');
    frame.append(lengthDigits(result.length));
    frame.append(encoded);
    return frame;
}

// False means that no complete frame is there yet; true means that the frame is finished with, and
// `ok` tells whether an envelope came out. `length` carries state between calls: the declared
// length, or a negative value for a refused frame. `msgId` is written only on success.
bool parseProtobufData(const QByteArray& data, int& length, bool& ok, int& msgId, protoQiv3::Envelope& envelope)
{
    ok = false;
    if (length < 0)
        return true;
    // The sum is made in 64 bits so that a large `length` cannot overflow an int.
    if (data.isEmpty() || data.size() < static_cast<qint64>(length) + LengthDigits)
        return false;

    const quint32 declared = declaredLength(data);
    // Compared while still unsigned: "FFFFFFFF" is 4294967295 here but would turn negative as an
    // int. The limit also bounds the buffer allocated below.
    if (declared > static_cast<quint32>(MaxProtobufFrameLength)) {
        qCWarning(lcCore) << "parseProtobufData frame length" << declared << "above the maximum"
                   << MaxProtobufFrameLength << "- frame dropped";
        length = RefusedFrameLength;
        return true;
    }
    // Handed back even when the frame is incomplete, so that the next call can wait for this many
    // bytes.
    length = static_cast<int>(declared);
    // The size must match exactly; surplus bytes give false just as missing ones do.
    if (length == 0 || data.size() - LengthDigits != length)
        return false;

    QByteArray decoded(2 * length, Qt::Uninitialized);
    const CobsResult result = cobs_decode(decoded.data(), static_cast<std::size_t>(decoded.size()),
                                          data.constData() + LengthDigits, static_cast<std::size_t>(length));
    if (result.status != 0) {
        qCDebug(lcCore) << "parseProtobufData cobs_decode " << result.status;
        return true;
    }

    if (!envelope.ParseFromArray(decoded.constData(), static_cast<int>(result.length))) {
        qCWarning(lcCore) << "parseProtobufData the frame does not hold an Envelope - frame dropped";
        // A failed parse can leave some fields filled in.
        envelope.Clear();
        return true;
    }
    msgId = static_cast<int>(envelope.header().msg_id());
    ok = true;
    return true;
}

} // namespace Kx::Qiv3::LinkFrames
