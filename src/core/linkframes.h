#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace google::protobuf {
class Message;
}
namespace protoQiv3 {
class Envelope;
}

// Building and taking apart the frames of the links to other devices. The
// code needs QtCore and protobuf only, so that the parsers can be fuzzed on
// their own; `Utils` offers them to the program and logs what they throw.
namespace Kx::Qiv3::LinkFrames {

// JSON frame: TAB, the compact JSON message, STX.
constexpr char JsonFrameStart = '\t';
constexpr char JsonFrameEnd = '\x02';

// Protobuf frame: 0x00, the length of the COBS block as eight hexadecimal
// digits, the COBS block.
constexpr int LengthDigits = 8;
// No message of the phone-app link comes near this; a larger declared length
// is a damaged or hostile frame and would make the reader buffer without end.
constexpr int MaxProtobufFrameLength = 1024 * 1024;
// `length` holds this once a frame has been refused, until the caller starts
// the next frame with 0.
constexpr int RefusedFrameLength = -1;

// The JSON message {"Data":data,"Header":{"ID":id,"Section":section,"Type":type}},
// framed when `frame` is set. A null `id` gets a fresh UUID without braces.
QString createJsonData(const QString& type, const QString& section, const QString& id,
                       const QJsonArray& data, bool frame);

// Takes apart an unframed JSON message. False when it is not JSON, has no
// "Data", no "Header" or a header without "Type"; `data` may already be set
// when only the header is wrong.
bool parseJsonData(const QString& text, QString& type, QString& section, QString& id, QJsonArray& data);
// The same on the message's UTF-8 bytes, as they came: a large message is
// read without a detour through UTF-16.
bool parseJsonData(const QByteArray& utf8, QString& type, QString& section, QString& id, QJsonArray& data);

// One complete frame carrying `message` under the message number `msgId`.
// Takes ownership of `message`. The message must be one of the envelope's
// payloads (Ack, Response, Events, Request, Synchronizationes); any other
// message, or none, gives an empty result.
QByteArray createProtobufData(int msgId, google::protobuf::Message* message);

// Examines the bytes of a frame after its start byte, as far as they have
// arrived. Returns false while the frame is incomplete, true once it is
// complete: then `ok` tells whether `envelope` and `msgId` hold what it
// carried (false: the frame is unusable and should be dropped). `length` is
// the caller's state for the frame and must be 0 when a frame starts.
bool parseProtobufData(const QByteArray& data, int& length, bool& ok, int& msgId, protoQiv3::Envelope& envelope);

} // namespace Kx::Qiv3::LinkFrames
