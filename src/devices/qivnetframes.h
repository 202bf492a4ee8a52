#pragma once

#include <QByteArray>

#include <functional>

namespace Kx::Qiv3::UI {

// Assembles the frames of the inter-device link (TAB, JSON text, STX) from
// the bytes of a connection, however the reads cut them: a frame may begin
// in one read and end several reads later, and a read may hold several
// frames. Frames are handed on as raw bytes, so that UTF-8 is decoded once
// per whole frame and a character cut between two reads survives. The
// buffer never holds more than the bound: a frame that grows beyond it is
// dropped up to the next TAB, with one log line giving its size.
class QivNetFrameReader
{
public:
    using FrameHandler = std::function<void(const QByteArray& frame)>;

    explicit QivNetFrameReader(int maxFrameBytes);

    // Takes the bytes of one read and hands every frame they complete to
    // onFrame, in order, without TAB and STX. Bytes before the first TAB of
    // a connection belong to a frame too; an empty frame is not handed on.
    void feed(const char* bytes, qsizetype size, const FrameHandler& onFrame);
    void feed(const QByteArray& bytes, const FrameHandler& onFrame) { feed(bytes.constData(), bytes.size(), onFrame); }
    // Forgets a partial frame (a new connection starts clean).
    void reset();

    int maxFrameBytes() const { return m_maxFrameBytes; }
    // The bytes of the partial frame held now; never above the bound.
    qsizetype bufferedBytes() const { return m_buffer.size(); }
    // Whether a frame beyond the bound is being skipped.
    bool isDropping() const { return m_droppedBytes > 0; }

private:
    void append(const char* bytes, qsizetype size);
    void endDropping();

    int m_maxFrameBytes;
    QByteArray m_buffer;
    // The size of the frame being dropped so far; 0 while none is.
    qint64 m_droppedBytes = 0;
};

} // namespace Kx::Qiv3::UI
