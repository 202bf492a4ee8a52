// Fuzz entry for the reader that assembles the link's frames from the bytes
// of a connection. The first bytes of an input choose the bound and how the
// rest is cut into reads; whatever comes, the reader must not crash, must
// never buffer more than its bound, and must hand on only frames within the
// bound that hold no delimiter.
#include "devices/qivnetframes.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(discardMessages), true);
    (void)quiet;
    if (size < 2)
        return 0;
    // A small bound, so that inputs of a few kilobytes reach it.
    const int bound = 1 + data[0] * 8;
    const uint8_t cutSeed = data[1];
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const size_t length = size - 2;

    Kx::Qiv3::UI::QivNetFrameReader reader(bound);
    size_t offset = 0;
    size_t readIndex = 0;
    while (offset < length) {
        // Reads of 1 to 64 bytes, varied by the seed and the read's place.
        const size_t readSize = 1 + (cutSeed * 31 + readIndex * 17 + static_cast<uint8_t>(bytes[offset])) % 64;
        const size_t take = readSize < length - offset ? readSize : length - offset;
        reader.feed(bytes + offset, qsizetype(take), [bound](const QByteArray& frame) {
            check(!frame.isEmpty());
            check(frame.size() <= bound);
            check(!frame.contains('\t') && !frame.contains('\x02'));
        });
        check(reader.bufferedBytes() <= bound);
        offset += take;
        ++readIndex;
    }
    return 0;
}
