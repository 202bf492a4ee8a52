/*
 * Cuts a byte stream into frames at a start and an end byte. Bytes between delimiters gather in
 * m_buffer across reads; a start byte discards them, an end byte hands them on. A frame that
 * outgrows the bound is no longer stored but only counted, until the next start byte. The handler
 * runs inside feed(), on the caller's thread.
 */
#include "devices/qivnetframes.h"

#include "devices/logcategories.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr char FrameStart = '\t';
constexpr char FrameEnd = '\x02';

// The first `c` from `from` on; `end` when none.
const char* nextOf(char c, const char* from, const char* end)
{
    const void* found = std::memchr(from, c, std::size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

QivNetFrameReader::QivNetFrameReader(int maxFrameBytes) : m_maxFrameBytes(std::max(1, maxFrameBytes)) {}

void QivNetFrameReader::reset()
{
    m_buffer.clear();
    m_droppedBytes = 0;
}

void QivNetFrameReader::feed(const char* bytes, qsizetype size, const FrameHandler& onFrame)
{
    const char* end = bytes + size;
    const char* from = bytes;
    // Each delimiter is searched for on its own, with the library's fast
    // byte search, and again only once it has been passed.
    const char* nextStart = nextOf(FrameStart, from, end);
    const char* nextEnd = nextOf(FrameEnd, from, end);
    while (from < end) {
        // True only once this delimiter has been passed; a search that found none stays at `end`
        // and is not repeated.
        if (nextStart < from)
            nextStart = nextOf(FrameStart, from, end);
        if (nextEnd < from)
            nextEnd = nextOf(FrameEnd, from, end);
        const char* delimiter = std::min(nextStart, nextEnd);
        append(from, delimiter - from);
        if (delimiter == end)
            return;
        if (*delimiter == FrameStart) {
            endDropping();
            m_buffer.clear();
        } else if (!isDropping()) {
            if (!m_buffer.isEmpty())
                onFrame(m_buffer);
            // Cleared only after the call, since the handler gets a reference to this very buffer;
            // to keep the bytes it must copy them.
            m_buffer.clear();
        }
        from = delimiter + 1;
    }
}

void QivNetFrameReader::append(const char* bytes, qsizetype size)
{
    if (size == 0)
        return;
    if (isDropping()) {
        m_droppedBytes += size;
        return;
    }
    // With a bound of 10 and 8 bytes held, 2 more still fit; 3 more make 11, which starts the
    // dropping with a count of 11.
    if (m_buffer.size() + size > m_maxFrameBytes) {
        m_droppedBytes = m_buffer.size() + size;
        m_buffer.clear();
        // clear() alone may keep the allocation, so the memory is given back explicitly.
        m_buffer.squeeze();
        return;
    }
    m_buffer.append(bytes, int(size));
}

void QivNetFrameReader::endDropping()
{
    if (!isDropping())
        return;
    qCWarning(lcDevices) << "Link frame of" << m_droppedBytes << "bytes dropped: above the bound of"
                         << m_maxFrameBytes << "bytes";
    m_droppedBytes = 0;
}

} // namespace Kx::Qiv3::UI
