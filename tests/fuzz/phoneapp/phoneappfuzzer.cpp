// Fuzz entry for the phone-app link's receive loop: the frame reader fed
// with a stream of junk and well-formed frames cut into reads of any size.
// The input is a script: its first bytes choose the bound and the cuts, the
// rest alternates junk taken from the input with frames built here. The
// reader must not crash, must never buffer more than its bound, must hand on
// every frame built here that fits the bound exactly once and in order, and
// must hand on the same envelopes however the stream is cut.
#include "core/linkframes.h"
#include "devices/protobufframereader.h"

#include "protobuf_envelope.pb.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Kx::Qiv3::UI::ProtobufFrameReader;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

struct Handled
{
    int msgId;
    std::string envelope;
    bool operator==(const Handled& other) const { return msgId == other.msgId && envelope == other.envelope; }
};

// Every envelope the reader hands on, the bound checked after each read.
QList<Handled> readAll(ProtobufFrameReader& reader, const QByteArray& stream, uint8_t cutSeed, bool oneRead)
{
    QList<Handled> handled;
    const auto onEnvelope = [&](int msgId, const protoQiv3::Envelope& envelope) {
        handled.append({msgId, envelope.SerializeAsString()});
    };
    qsizetype offset = 0;
    qsizetype readIndex = 0;
    while (offset < stream.size()) {
        const qsizetype readSize =
            oneRead ? stream.size() : 1 + (cutSeed * 31 + readIndex * 17 + uint8_t(stream.at(offset))) % 1100;
        const qsizetype take = qMin(readSize, stream.size() - offset);
        reader.feed(stream.constData() + offset, take, onEnvelope);
        check(reader.bufferedBytes() <= reader.maxFrameBytes());
        offset += take;
        ++readIndex;
    }
    return handled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(discardMessages), true);
    if (!silenced || size < 2)
        return 0;
    // Bounds from the smallest frame up, so that a few kilobytes exceed them.
    const int bound = ProtobufFrameReader::SmallestFrameBytes + data[0] * 4;
    const uint8_t cutSeed = data[1];
    // The frames built here carry a mark that junk taken from the input
    // cannot carry: a hash of the whole input.
    const quint32 mark = qHash(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));

    QByteArray stream;
    QList<int> planted;
    int frameNumber = 0;
    for (size_t at = 2; at < size;) {
        const uint8_t control = data[at++];
        if (control & 0x80) {
            auto* ack = new protoQiv3::Ack;
            ack->set_msg_id(mark);
            const QByteArray frame = Kx::Qiv3::LinkFrames::createProtobufData(frameNumber, ack);
            if (frame.size() <= bound)
                planted.append(frameNumber);
            stream.append(frame);
            ++frameNumber;
        } else {
            const size_t length = qMin<size_t>(control, size - at);
            stream.append(reinterpret_cast<const char*>(data + at), int(length));
            at += length;
        }
    }

    ProtobufFrameReader cut(bound);
    const QList<Handled> handled = readAll(cut, stream, cutSeed, false);
    ProtobufFrameReader whole(bound);
    check(readAll(whole, stream, cutSeed, true) == handled);

    QList<int> marked;
    for (const Handled& one : handled) {
        protoQiv3::Envelope envelope;
        if (envelope.ParseFromString(one.envelope) && envelope.has_ack() && envelope.ack().msg_id() == mark)
            marked.append(one.msgId);
    }
    check(marked == planted);
    return 0;
}
