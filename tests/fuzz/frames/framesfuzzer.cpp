// Fuzz entry for the link frame parsers, the COBS coder and the reading of
// board frames for the text emulator. The first byte
// of an input picks what the rest is fed to; every path also checks a
// property that must hold for any input, and aborts when it does not.
#include "core/cobs.h"
#include "core/linkframes.h"
#include "displayboard/boardframes.h"
#include "protobuf_envelope.pb.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Kx::Qiv3;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// What parses once must come back through create and parse with the same
// header, and a message we create must reach the peer as we wrote it. The
// data are compared as written text: JSON numbers travel as doubles, so an
// integer beyond 2^53 in foreign input is already rounded by the first write.
void fuzzJson(const QByteArray& input)
{
    QString type, section, id;
    QJsonArray data;
    if (!LinkFrames::parseJsonData(QString::fromUtf8(input), type, section, id, data))
        return;

    const QString text = LinkFrames::createJsonData(type, section, id, data, false);
    QString type2, section2, id2;
    QJsonArray data2;
    check(LinkFrames::parseJsonData(text, type2, section2, id2, data2));
    check(type2 == type && section2 == section && id2 == id);
    check(LinkFrames::createJsonData(type2, section2, id2, data2, false) == text);
}

google::protobuf::Message* copyOfPayload(const protoQiv3::Envelope& envelope)
{
    switch (envelope.msg_case()) {
    case protoQiv3::Envelope::kRequest: return new protoQiv3::Request(envelope.request());
    case protoQiv3::Envelope::kResponse: return new protoQiv3::Response(envelope.response());
    case protoQiv3::Envelope::kEvents: return new protoQiv3::Events(envelope.events());
    case protoQiv3::Envelope::kAck: return new protoQiv3::Ack(envelope.ack());
    case protoQiv3::Envelope::kSynchronizationes:
        return new protoQiv3::Synchronizationes(envelope.synchronizationes());
    case protoQiv3::Envelope::MSG_NOT_SET: break;
    }
    // Not a payload: the builder must refuse it and still free it.
    return new protoQiv3::Header(envelope.header());
}

// A frame that parses is built again from its payload and parses the same.
void checkRebuilt(const protoQiv3::Envelope& envelope, int msgId)
{
    google::protobuf::Message* payload = copyOfPayload(envelope);
    const std::string payloadBytes = payload->SerializeAsString();
    const QByteArray frame = LinkFrames::createProtobufData(msgId, payload);
    if (envelope.msg_case() == protoQiv3::Envelope::MSG_NOT_SET) {
        check(frame.isEmpty());
        return;
    }
    check(frame.size() > 1 + LinkFrames::LengthDigits && frame.at(0) == '\0');
    check(!frame.mid(1).contains('\0'));
    if (frame.size() - 1 - LinkFrames::LengthDigits > LinkFrames::MaxProtobufFrameLength)
        return;

    int length = 0;
    bool ok = false;
    int rebuiltId = 0;
    protoQiv3::Envelope rebuilt;
    check(LinkFrames::parseProtobufData(frame.mid(1), length, ok, rebuiltId, rebuilt));
    check(ok && rebuiltId == msgId && rebuilt.msg_case() == envelope.msg_case());
    check(std::unique_ptr<google::protobuf::Message>(copyOfPayload(rebuilt))->SerializeAsString() == payloadBytes);
}

void fuzzProtobufWhole(const QByteArray& input)
{
    int length = 0;
    bool ok = false;
    int msgId = 0;
    protoQiv3::Envelope envelope;
    const bool complete = LinkFrames::parseProtobufData(input, length, ok, msgId, envelope);
    check(!ok || complete);
    if (ok)
        checkRebuilt(envelope, msgId);
}

// As the link offers a frame: one byte more on each call, the length kept
// between calls, until the frame is complete.
void fuzzProtobufByteByByte(const QByteArray& input)
{
    int length = 0;
    bool ok = false;
    int msgId = 0;
    protoQiv3::Envelope envelope;
    for (int size = 1; size <= input.size(); ++size) {
        if (LinkFrames::parseProtobufData(QByteArray::fromRawData(input.constData(), size), length, ok, msgId,
                                          envelope))
            return;
        check(!ok);
    }
}

// Exact-size buffers so that the address sanitizer sees any overrun.
void fuzzCobs(const QByteArray& input)
{
    if (input.isEmpty())
        return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.constData()) + 1;
    const std::size_t size = static_cast<std::size_t>(input.size()) - 1;
    const std::size_t smallOutput = static_cast<std::uint8_t>(input.at(0));

    std::vector<std::uint8_t> decoded(smallOutput + 1);
    check(cobs_decode(decoded.data(), smallOutput, bytes, size).length <= smallOutput);
    std::vector<std::uint8_t> encodedShort(smallOutput + 1);
    check(cobs_encode(encodedShort.data(), smallOutput, bytes, size).length <= smallOutput);

    std::vector<std::uint8_t> encoded(size + size / 254 + 1);
    const CobsResult coded = cobs_encode(encoded.data(), encoded.size(), bytes, size);
    check(coded.status == 0 && coded.length <= encoded.size());
    for (std::size_t i = 0; i < coded.length; ++i)
        check(encoded[i] != 0);

    std::vector<std::uint8_t> plain(size + 1);
    const CobsResult back = cobs_decode(plain.data(), size, encoded.data(), coded.length);
    check(back.status == 0 && back.length == size);
    for (std::size_t i = 0; i < size; ++i)
        check(plain[i] == bytes[i]);
}

// Frames of other makers' boards and of the start clock reach the emulator
// reader as they are: whatever it reads lies inside the frame.
void fuzzBoardFrame(const QByteArray& input)
{
    using Kx::Qiv3::UI::BoardFrames;
    const QByteArray frame(input.constData(), input.size());
    for (const auto shapes : {BoardFrames::FeedShapes::All, BoardFrames::FeedShapes::TextLines}) {
        if (const auto line = BoardFrames::emulatorLine(frame, shapes))
            check(line->text.size() <= frame.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(discardMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    switch (data[0] % 5) {
    case 0: fuzzJson(input); break;
    case 1: fuzzProtobufWhole(input); break;
    case 2: fuzzProtobufByteByByte(input); break;
    case 3: fuzzCobs(input); break;
    case 4: fuzzBoardFrame(input); break;
    }
    return 0;
}
