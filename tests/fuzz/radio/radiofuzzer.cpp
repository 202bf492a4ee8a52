// Fuzz entry for the radio frame decoder. The first bytes of an input give
// the frame's header, receiver, time stamp and the time-zone shift; the rest
// is the payload. Every decoded frame is checked against what must hold for
// any frame, and the fuzzer aborts when it does not.
#include "core/qiv3enum.h"
#include "events/radioframe.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Kx::Qiv3;
using UI::RadioFrame;

namespace {

constexpr size_t HeadLength = 19;
// The highest physical channel of the hold-off table.
constexpr uint HighestPhysicalChannel = 560;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

qint64 readInt64(const uint8_t* bytes)
{
    quint64 value = 0;
    for (int index = 7; index >= 0; --index)
        value = (value << 8) | bytes[index];
    qint64 result = 0;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// The frame kinds the decoder knows get most of the inputs; any other byte
// is taken as the header itself.
quint32 headerOf(uint8_t selector)
{
    switch (selector % 4) {
    case 0: return RadioFrame::StatusHeader;
    case 1: return RadioFrame::RadioEventHeader;
    case 2: return RadioFrame::DeviceHeader;
    default: return selector;
    }
}

bool isRadioChannel(uint channel)
{
    for (uint base : {Qiv3Enum::QRADIO_CODE, Qiv3Enum::QRADIO_SER_A, Qiv3Enum::QRADIO_SER_B, Qiv3Enum::QRADIO_SER_C,
                      Qiv3Enum::QRADIO2_CODE, Qiv3Enum::QBT_DEVICE_CODE}) {
        if (channel >= uint(base) && channel < uint(base) + 16)
            return true;
    }
    return false;
}

bool isPodChannel(uint channel)
{
    return channel >= RadioFrame::PodChannelBase && channel < RadioFrame::PodChannelBase + 16 * 16;
}

void checkDecoded(const RadioFrame::Decoded& decoded, const UI::RadioFrameInput& input)
{
    check((decoded.kind == RadioFrame::Kind::Refused) == !decoded.refusal.isEmpty());
    if (decoded.kind == RadioFrame::Kind::Refused) {
        check(decoded.impulses.isEmpty());
        return;
    }
    check(input.data.size() >= RadioFrame::minimumLength(input.headerCode, input.data));
    check(decoded.physicalChannel <= HighestPhysicalChannel);
    check(!decoded.isNotSynchronized || decoded.impulses.isEmpty());
    check(decoded.kind != RadioFrame::Kind::Status || decoded.impulses.isEmpty());
    check(decoded.impulses.size() <= (decoded.kind == RadioFrame::Kind::PodLines ? 12 : 2));
    for (const RadioFrame::Impulse& impulse : decoded.impulses) {
        check(impulse.ticks >= 0);
        check(impulse.physicalChannel <= HighestPhysicalChannel);
        if (decoded.kind == RadioFrame::Kind::PodLines) {
            check(isPodChannel(impulse.physicalChannel) && !impulse.logicalChannel);
            continue;
        }
        check(isRadioChannel(impulse.physicalChannel));
        check(impulse.logicalChannel
              && (*impulse.logicalChannel < RadioFrame::FinishLineCode
                  || *impulse.logicalChannel == uint(Qiv3Enum::QSTOP)));
        // Device times that cannot be placed never become impulses.
        check(decoded.kind == RadioFrame::Kind::RadioEvent || impulse.ticks != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < HeadLength)
        return 0;
    UI::RadioFrameInput input;
    input.headerCode = headerOf(data[0]);
    input.radioInput = int(int8_t(data[1]));
    input.ticksIsUtc = data[2] & 1;
    input.ticks = readInt64(data + 3);
    const qint64 timeZoneShift = readInt64(data + 11);
    input.data = QByteArray(reinterpret_cast<const char*>(data + HeadLength), int(size - HeadLength));

    const RadioFrame::Decoded decoded = RadioFrame::decode(input, timeZoneShift);
    checkDecoded(decoded, input);
    // The same frame decodes the same way.
    const RadioFrame::Decoded again = RadioFrame::decode(input, timeZoneShift);
    check(again.kind == decoded.kind && again.impulses.size() == decoded.impulses.size());
    return 0;
}
