/*
 * Cuts a byte stream into length-prefixed frames and hands on the messages decoded from them.
 * feed() splits the input at each 0x00, collect() gathers first the length digits and then the
 * declared number of bytes, and the two parsing steps decide whether the frame goes on, is skipped
 * or is delivered. The state, the frame bytes and the length carry over from one feed() to the
 * next. The handler runs inside feed(), on the caller's thread.
 */
#include "devices/protobufframereader.h"

#include "devices/logcategories.h"

#include "protobuf_envelope.pb.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

using LinkFrames::LengthDigits;

// The first 0x00 from `from` on; `end` when none.
const char* nextZero(const char* from, const char* end)
{
    const void* found = std::memchr(from, 0, std::size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

ProtobufFrameReader::ProtobufFrameReader(int maxFrameBytes)
    : m_maxFrameBytes(std::max(SmallestFrameBytes, maxFrameBytes))
{
}

void ProtobufFrameReader::reset()
{
    m_state = State::Hunting;
    m_frame.clear();
    m_length = 0;
}

void ProtobufFrameReader::startFrame()
{
    // An empty m_frame means that only the start byte has come, so a run of 0x00 bytes logs
    // nothing.
    if (m_state == State::InFrame && !m_frame.isEmpty())
        qCDebug(lcDevices) << "Phone-app frame of" << 1 + m_frame.size() << "bytes cut short by a new frame";
    m_state = State::InFrame;
    m_frame.clear();
    m_length = 0;
}

void ProtobufFrameReader::skipFrame()
{
    m_state = State::Skipping;
    m_frame.clear();
    m_length = 0;
}

void ProtobufFrameReader::feed(const char* bytes, qsizetype size, const EnvelopeHandler& onEnvelope)
{
    const char* from = bytes;
    const char* const end = bytes + size;
    while (from < end) {
        const char* zero = nextZero(from, end);
        if (m_state == State::InFrame)
            from = collect(from, zero, onEnvelope);
        else
            from = zero;
        // A frame completed before the 0x00 leaves junk up to it; either way
        // the 0x00 starts the next frame.
        if (from == zero && zero < end) {
            startFrame();
            ++from;
        }
    }
}

const char* ProtobufFrameReader::collect(const char* from, const char* to, const EnvelopeHandler& onEnvelope)
{
    // Either parsing step may leave InFrame; the loop then ends and feed() passes over the rest up
    // to the next 0x00.
    while (from < to && m_state == State::InFrame) {
        const bool digitsRead = m_frame.size() >= LengthDigits;
        // With eight digits and a declared length of 20: after 3 digits 5 more are wanted; once
        // all 8 are held, 20 + 8 - 8 = 20.
        const qsizetype wanted = digitsRead ? qsizetype(m_length) + LengthDigits - m_frame.size()
                                            : LengthDigits - m_frame.size();
        const qsizetype taken = std::min<qsizetype>(wanted, to - from);
        m_frame.append(from, int(taken));
        from += taken;
        // The input ended inside this part; m_frame keeps what came, and the next feed() asks for
        // the remainder.
        if (taken < wanted)
            break;
        if (digitsRead)
            completeFrame(onEnvelope);
        else
            readDeclaredLength();
    }
    return from;
}

void ProtobufFrameReader::readDeclaredLength()
{
    bool ok = false;
    int msgId = 0;
    protoQiv3::Envelope envelope;
    // With the digits alone the parser only reads the length; it refuses
    // (and logs) a length above the largest frame.
    if (LinkFrames::parseProtobufData(m_frame, m_length, ok, msgId, envelope) || m_length <= 0) {
        if (m_length == 0)
            qCDebug(lcDevices) << "Phone-app frame with the length digits" << m_frame << "skipped: no length";
        skipFrame();
        return;
    }
    // Widened to 64 bits before the additions, so that a huge declared length cannot overflow past
    // the check.
    if (qint64(m_length) + 1 + LengthDigits > m_maxFrameBytes) {
        qCWarning(lcDevices) << "Phone-app frame of" << m_length << "bytes skipped: above the bound of"
                             << m_maxFrameBytes << "bytes";
        skipFrame();
        return;
    }
    m_frame.reserve(m_length + LengthDigits);
}

void ProtobufFrameReader::completeFrame(const EnvelopeHandler& onEnvelope)
{
    bool ok = false;
    int msgId = 0;
    protoQiv3::Envelope envelope;
    const bool complete = LinkFrames::parseProtobufData(m_frame, m_length, ok, msgId, envelope);
    // Whatever the handler does, the next byte is looked at as junk or the
    // next frame's start.
    reset();
    if (!complete || !ok) {
        qCWarning(lcDevices) << "Phone-app frame dropped: its payload does not decode";
        return;
    }
    // The id and the envelope are locals, so the reset above takes nothing from the handler.
    onEnvelope(msgId, envelope);
}

} // namespace Kx::Qiv3::UI
