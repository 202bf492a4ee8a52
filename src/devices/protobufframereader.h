#pragma once

#include "core/linkframes.h"

#include <QByteArray>

#include <functional>

namespace protoQiv3 {
class Envelope;
}

namespace Kx::Qiv3::UI {

// Assembles the phone app's frames (0x00, eight length digits, COBS block)
// from the bytes of a connection, however the reads cut them. The frame
// under way is kept between reads, so each byte is looked at once; a 0x00
// always starts a new frame, and what came before it of an unfinished frame
// is dropped. A frame that cannot complete (its digits give 0) or that
// would not fit the bound is skipped up to the next 0x00, so the buffer
// never holds more than the bound. Decoding is left to
// LinkFrames::parseProtobufData.
class ProtobufFrameReader
{
public:
    using EnvelopeHandler = std::function<void(int msgId, const protoQiv3::Envelope& envelope)>;

    // The largest frame the core reads, start byte and digits included.
    static constexpr int LargestFrameBytes = 1 + LinkFrames::LengthDigits + LinkFrames::MaxProtobufFrameLength;
    // The smallest bound that still holds a frame of one COBS byte.
    static constexpr int SmallestFrameBytes = 1 + LinkFrames::LengthDigits + 1;

    explicit ProtobufFrameReader(int maxFrameBytes = LargestFrameBytes);

    // Hands every frame the bytes complete and that decodes to onEnvelope, in
    // order. A complete frame that does not decode is logged and dropped;
    // the frames after it are read.
    void feed(const char* bytes, qsizetype size, const EnvelopeHandler& onEnvelope);
    void feed(const QByteArray& bytes, const EnvelopeHandler& onEnvelope)
    {
        feed(bytes.constData(), bytes.size(), onEnvelope);
    }
    // Forgets the frame under way.
    void reset();

    int maxFrameBytes() const { return m_maxFrameBytes; }
    // The bytes of the frame under way, start byte included; never above
    // the bound.
    qsizetype bufferedBytes() const { return m_state == State::InFrame ? 1 + m_frame.size() : 0; }

private:
    enum class State {
        // Looking for a 0x00; other bytes are junk.
        Hunting,
        InFrame,
        // A frame that will not be read: its bytes go up to the next 0x00.
        Skipping,
    };

    void startFrame();
    // Takes the frame's bytes from [from, to), which holds no 0x00; returns
    // where it stopped (to, or the byte after a completed frame).
    const char* collect(const char* from, const char* to, const EnvelopeHandler& onEnvelope);
    void readDeclaredLength();
    void completeFrame(const EnvelopeHandler& onEnvelope);
    void skipFrame();

    int m_maxFrameBytes;
    State m_state = State::Hunting;
    // The frame's bytes after its start byte.
    QByteArray m_frame;
    // The parser's state of the frame: 0 until the digits are read.
    int m_length = 0;
};

} // namespace Kx::Qiv3::UI
