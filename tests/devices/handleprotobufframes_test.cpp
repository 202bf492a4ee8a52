// The phone-app link's frame reader on its own: the frame under way is kept
// between reads, and nothing it buffers ever exceeds its bound.
#include "core/utils.h"
#include "devices/protobufframereader.h"

#include "protobuf_envelope.pb.h"

#include <gtest/gtest.h>

namespace HandleProtobufFramesTest {

using Kx::Qiv3::UI::ProtobufFrameReader;
using Kx::Qiv3::UI::Utils;

QByteArray ackFrame(int msgId, int acknowledged)
{
    auto* ack = new protoQiv3::Ack;
    ack->set_msg_id(quint32(acknowledged));
    return Utils::createProtobufData(msgId, ack);
}

// Feeds the chunks and gives the acknowledged numbers, checking the bound
// after every chunk.
QList<int> readAcks(ProtobufFrameReader& reader, const QList<QByteArray>& chunks)
{
    QList<int> acknowledged;
    for (const QByteArray& chunk : chunks) {
        reader.feed(chunk, [&](int, const protoQiv3::Envelope& envelope) {
            acknowledged.append(int(envelope.ack().msg_id()));
        });
        EXPECT_LE(reader.bufferedBytes(), reader.maxFrameBytes());
    }
    return acknowledged;
}

TEST(HandleProtobufFrames, FrameCutIntoSingleBytesIsReadOnceAndKeptMeanwhile)
{
    ProtobufFrameReader reader;
    const QByteArray frame = ackFrame(3, 7);
    QList<QByteArray> bytes;
    for (const char byte : frame)
        bytes.append(QByteArray(1, byte));
    EXPECT_EQ(readAcks(reader, bytes.mid(0, bytes.size() - 1)), QList<int>());
    EXPECT_EQ(reader.bufferedBytes(), frame.size() - 1);
    EXPECT_EQ(readAcks(reader, {bytes.last()}), QList<int>{7});
    EXPECT_EQ(reader.bufferedBytes(), 0);
}

// Frames that cannot be read keep nothing: their bytes up to the next 0x00
// are dropped, and the frame that starts there is read.
TEST(HandleProtobufFrames, UnreadableFramesAreSkippedWithinTheBound)
{
    struct Case
    {
        const char* name;
        QByteArray head;
    };
    const QVector<Case> cases{
        {"digits that read as 0", QByteArray("\0" "00000000", 9)},
        {"digits with no hexadecimal digit", QByteArray("\0" "xxxxxxxx", 9)},
        {"a length above the bound", QByteArray("\0" "00000400", 9)},
        {"a length above the largest frame", QByteArray("\0" "7FFFFFFF", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProtobufFrameReader reader(256);
        QList<QByteArray> chunks{c.head};
        for (int i = 0; i < 64; ++i)
            chunks.append(QByteArray(100, 'A'));
        EXPECT_EQ(readAcks(reader, chunks), QList<int>());
        EXPECT_EQ(reader.bufferedBytes(), 0);
        EXPECT_EQ(readAcks(reader, {ackFrame(1, 9)}), QList<int>{9});
    }
}

TEST(HandleProtobufFrames, LargestFrameIsReadAndOneByteMoreIsNot)
{
    const QByteArray frame = ackFrame(1, 4);
    ProtobufFrameReader exact(frame.size());
    EXPECT_EQ(readAcks(exact, {frame}), QList<int>{4});
    ProtobufFrameReader tooSmall(frame.size() - 1);
    EXPECT_EQ(readAcks(tooSmall, {frame}), QList<int>());
}

} // namespace HandleProtobufFramesTest
