#include "devices/qivnetframes.h"

#include "devices/logcategories.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr char FrameStart = '\t';
constexpr char FrameEnd = '\x02';

// The first TAB or STX from `from` on; `end` when none.
const char* nextDelimiter(const char* from, const char* end)
{
    return std::find_if(from, end, [](char c) { return c == FrameStart || c == FrameEnd; });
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
    while (from < end) {
        const char* delimiter = nextDelimiter(from, end);
        append(from, delimiter - from);
        if (delimiter == end)
            return;
        if (*delimiter == FrameStart) {
            endDropping();
            m_buffer.clear();
        } else if (!isDropping()) {
            if (!m_buffer.isEmpty())
                onFrame(m_buffer);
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
    if (m_buffer.size() + size > m_maxFrameBytes) {
        m_droppedBytes = m_buffer.size() + size;
        m_buffer.clear();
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
