/*
 * Turns the payload of one radio frame into a RadioFrame::Decoded, or into a refusal with its
 * reason. decode() first asks minimumLength() how many bytes the header and first byte call for,
 * then copies the payload into a fixed array and hands it to the decoder for its kind. Those
 * decoders read their bytes without a length test of their own, so that test has to come first.
 * Lines become physical channels by adding the receiver's base or, for pod frames, the pod's
 * block.
 */
#include "events/radioframe.h"

#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "proto_timingd.pb.h"

#include <array>
#include <limits>

namespace Kx::Qiv3::UI {

namespace {

namespace Timingd = qiv3::proto::timingd;

using Bytes = std::array<uint, RadioFrame::PayloadBytes>;

// Lines of a pod frame; their delays follow the two header bytes.
constexpr uint PodLines = 12;
constexpr int PodHeaderLength = 6;

Bytes payloadBytes(const QByteArray& data)
{
    // The array starts as zeros and takes at most 30 bytes: a short frame leaves defined values
    // behind, a longer one is cut.
    Bytes bytes{};
    const int count = qMin(int(data.size()), RadioFrame::PayloadBytes);
    // A plain char may be signed: without the step through quint8 a byte of 0xCE could widen to
    // 0xFFFFFFCE and no longer match its kind.
    for (int index = 0; index < count; ++index)
        bytes[size_t(index)] = uint(quint8(data.at(index)));
    return bytes;
}

bool bit(uint byte, int number)
{
    return (byte >> number) & 1U;
}

uint logicalChannelOfLine(uint lineCode)
{
    return lineCode == RadioFrame::FinishLineCode ? uint(Qiv3Enum::QSTOP) : lineCode;
}

// The radio channel of a transmitter frame: B0 without its lowest bit,
// inverted.
uint transmitterRadioChannel(const Bytes& b)
{
    // B0 = 0xF5 inverts to 0x0B and shifts to channel 5; its lowest bit is the repetition flag,
    // read in decodeTransmitterHead().
    return (b[0] ^ 0xFEU) >> 1;
}

// The eight bytes from first on, every second one, lowest first.
quint64 littleEndianTime(const Bytes& b, size_t first)
{
    // The two times of a double frame are interleaved: first = 14 reads B14, B16 and so on to B28,
    // first = 15 reads B15 to B29. Starting at the highest byte lets each shift make room for the
    // next lower one.
    quint64 time = 0;
    for (int index = 7; index >= 0; --index)
        time = (time << 8) | b[first + 2 * size_t(index)];
    return time;
}

// The device's time of an impulse as ticks of local time; 0 when it cannot
// be placed (a relative time before the reception, a time beyond the range).
qint64 placeDeviceTime(quint64 deviceTime, bool isAbsolute, const RadioFrameInput& input,
                       qint64 timeZoneShiftSeconds)
{
    qint64 ticks = 0;
    if (isAbsolute) {
        if (deviceTime > quint64(std::numeric_limits<qint64>::max()))
            return 0;
        ticks = qint64(deviceTime);
    } else {
        // A relative time counts back from the reception: 10000 with a device time of 400 gives
        // 9600. The sign is tested first because the cast would make a negative number huge.
        if (input.ticks < 0 || quint64(input.ticks) < deviceTime)
            return 0;
        ticks = input.ticks - qint64(deviceTime);
    }
    // Zero already means no time, so it must not be shifted into what looks like a real one.
    if (input.ticksIsUtc && ticks != 0) {
        qint64 shift = 0;
        if (__builtin_mul_overflow(timeZoneShiftSeconds, TicksPerSecond, &shift)
            || __builtin_add_overflow(ticks, shift, &ticks) || ticks < 0)
            return 0;
    }
    return ticks;
}

RadioFrame::Decoded refused(const QString& reason)
{
    RadioFrame::Decoded decoded;
    decoded.refusal = reason;
    return decoded;
}

void decodeTransmitterHead(const Bytes& b, uint base, RadioFrame::Decoded& decoded)
{
    decoded.radioChannel = transmitterRadioChannel(b);
    const uint lineCode = b[1] & 0x0FU;
    decoded.physicalChannel = base + lineCode;
    decoded.logicalChannel = logicalChannelOfLine(lineCode);
    decoded.isRepetitionType = bit(b[0], 0);
    // This count follows from the type alone; decodeRadioEvent() may lower it, so it has to run
    // afterwards.
    decoded.frameCount = decoded.isRepetitionType ? 16 : 4;
}

void decodeStatus(const Bytes& b, RadioFrame::Decoded& decoded)
{
    decoded.kind = RadioFrame::Kind::Status;
    RadioFrame::Status& status = decoded.status;
    status.lowBattery = bit(b[3], 2);
    status.ardelon = bit(b[7], 0);
    // Bit 0 of B3 means interrupted or red depending on bit 0 of B7, so that one is read first.
    // With it set, red and percentage keep their defaults.
    if (status.ardelon) {
        status.interrupted = bit(b[3], 0);
        status.green = bit(b[3], 1);
    } else {
        status.red = bit(b[3], 0);
        status.green = bit(b[3], 1);
        status.interrupted = bit(b[3], 1);
        status.percentage = b[2] & 0x7FU;
    }
    decoded.lowBattery = status.lowBattery;
}

void decodeRadioEvent(const Bytes& b, const RadioFrameInput& input, RadioFrame::Decoded& decoded)
{
    decoded.kind = RadioFrame::Kind::RadioEvent;
    const uint frameNumber = (b[3] << 8) | b[2];
    const bool hasBib = bit(b[7], 2);
    const bool isExtended = bit(b[7], 4);
    decoded.lowBattery = bit(b[7], 3);
    decoded.isReducedDuration = bit(b[7], 7);

    RadioFrame::Impulse impulse;
    impulse.physicalChannel = decoded.physicalChannel;
    impulse.logicalChannel = decoded.logicalChannel;
    impulse.frameNumber = frameNumber;
    if (hasBib) {
        // The low ten bits are two from B7 above the eight of B6; an extended frame adds six from
        // B5. With 1 in B7's two bits, B6 = 44 and B5 = 1 this gives 256 + 44 = 300, or 1324 when
        // extended.
        const uint low = ((b[7] & 3U) << 8) | b[6];
        impulse.bibNumber = isExtended ? (((b[5] & 0x3FU) << 10) | low) : low;
        if (decoded.isReducedDuration)
            decoded.frameCount = decoded.isRepetitionType ? 4 : 2;
    }
    if (isExtended) {
        impulse.penalty = double(((b[7] & 0x60U) << 7) | (b[4] & 0x7FU));
    } else {
        const qint64 speed = (qint64((b[5] << 8) | b[4]) * TicksPerSecond) / 8192;
        if (speed != 0)
            impulse.radioSpeed = speed;
    }
    // The delay grows with the frame number and is taken back off the reception time; a BT_DEVICE
    // frame keeps its reception time.
    const qint64 delay = input.radioInput == Timingd::EventBrevane::BT_DEVICE ? 0 : RadioFrame::radioEventDelay(frameNumber);
    impulse.ticks = input.ticks < delay ? 0 : input.ticks - delay;
    decoded.impulses.append(impulse);
}

// What the single and the double timed frames share.
void decodeDeviceHead(const Bytes& b, RadioFrame::Decoded& decoded)
{
    decoded.radioChannel = b[4] & 0x7FU;
    decoded.deviceId = qint64((b[2] << 8) | b[1]);
    decoded.lowBattery = bit(b[3], 0);
    decoded.frameCount = (b[11] & 0x0FU) + 1;
    decoded.isRadioTransmitted = bit(b[13], 7);
}

RadioFrame::Impulse deviceImpulse(const Bytes& b, const RadioFrame::Decoded& decoded, uint base, uint lineCode,
                                  qint64 ticks, uint frameNumber)
{
    RadioFrame::Impulse impulse;
    impulse.physicalChannel = base + lineCode;
    impulse.logicalChannel = logicalChannelOfLine(lineCode);
    impulse.ticks = ticks;
    impulse.bibNumber = (b[7] << 8) | b[6];
    // Taken from the head, so decodeDeviceHead() must have run before.
    impulse.deviceId = decoded.deviceId;
    impulse.frameNumber = frameNumber;
    return impulse;
}

void decodeSingleTimed(const Bytes& b, uint base, const RadioFrameInput& input, qint64 timeZoneShiftSeconds,
                       RadioFrame::Decoded& decoded)
{
    decoded.kind = RadioFrame::Kind::SingleTimed;
    decodeDeviceHead(b, decoded);
    const uint line = b[5] & 0x0FU;
    // The channels are set before the time is judged, so a frame without a usable time still names
    // its line.
    decoded.physicalChannel = base + line;
    decoded.logicalChannel = logicalChannelOfLine(line);
    const qint64 ticks = placeDeviceTime(littleEndianTime(b, 14), bit(b[13], 0), input, timeZoneShiftSeconds);
    if (ticks == 0) {
        decoded.isNotSynchronized = true;
        return;
    }
    decoded.impulses.append(deviceImpulse(b, decoded, base, line, ticks, (b[12] & 0x0FU) + 1));
}

void decodeDoubleTimed(const Bytes& b, uint base, const RadioFrameInput& input, qint64 timeZoneShiftSeconds,
                       RadioFrame::Decoded& decoded)
{
    decoded.kind = RadioFrame::Kind::DoubleTimed;
    decodeDeviceHead(b, decoded);
    decoded.isBibHoldoff = bit(b[13], 1);
    const bool isAbsolute = bit(b[13], 0);
    const uint lineA = b[5] & 0x0FU;
    const uint lineB = b[5] >> 4;
    decoded.physicalChannel = base + lineA;
    decoded.logicalChannel = logicalChannelOfLine(lineA);
    // Bits 4 and 5 of B13 tell which times are present. An absent one counts like one that cannot
    // be placed, and one usable time is enough to go on.
    const qint64 ticksA =
        bit(b[13], 4) ? placeDeviceTime(littleEndianTime(b, 14), isAbsolute, input, timeZoneShiftSeconds) : 0;
    const qint64 ticksB =
        bit(b[13], 5) ? placeDeviceTime(littleEndianTime(b, 15), isAbsolute, input, timeZoneShiftSeconds) : 0;
    if (ticksA == 0 && ticksB == 0) {
        decoded.isNotSynchronized = true;
        return;
    }
    if (ticksA != 0)
        decoded.impulses.append(deviceImpulse(b, decoded, base, lineA, ticksA, (b[12] & 0x0FU) + 1));
    if (ticksB != 0)
        decoded.impulses.append(deviceImpulse(b, decoded, base, lineB, ticksB, (b[12] >> 4) + 1));
}

void decodePodLines(const Bytes& b, const RadioFrameInput& input, RadioFrame::Decoded& decoded)
{
    decoded.kind = RadioFrame::Kind::PodLines;
    decoded.deviceId = qint64((b[2] << 8) + b[1]);
    decoded.frameCount = (b[3] & 0x0FU) + 1;
    decoded.lowBattery = bit(b[3], 4);
    decoded.pod = b[5] >> 4;
    decoded.lineMask = ((b[5] & 0x0FU) << 8) + b[4];
    decoded.physicalChannel = RadioFrame::PodChannelBase + 16 * decoded.pod;
    decoded.logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    for (uint line = 0; line < PodLines; ++line) {
        if (!bit(decoded.lineMask, int(line)))
            continue;
        // The delay comes in units of two ticks: low byte 44 and high byte 1 make 300, so 600
        // ticks. If it exceeds the reception time, the line is still reported, at time 0.
        const qint64 delay = qint64((b[7 + 2 * line] << 8) + b[6 + 2 * line]) * 2;
        RadioFrame::Impulse impulse;
        impulse.physicalChannel = decoded.physicalChannel + line;
        impulse.ticks = input.ticks < delay ? 0 : input.ticks - delay;
        impulse.deviceId = decoded.deviceId;
        decoded.impulses.append(impulse);
    }
}

int highestPodLine(const QByteArray& data)
{
    // B4 and B5 must exist before the mask can be read. This case and an empty mask both make
    // minimumLength() ask for the six header bytes.
    if (data.size() < PodHeaderLength)
        return -1;
    const uint mask = ((uint(quint8(data.at(5))) & 0x0FU) << 8) + uint(quint8(data.at(4)));
    int highest = -1;
    for (int line = 0; line < int(PodLines); ++line) {
        if (bit(mask, line))
            highest = line;
    }
    return highest;
}

} // namespace

boost::optional<uint> RadioFrame::physicalChannelBase(int radioInput)
{
    switch (radioInput) {
    case Timingd::EventBrevane::RADIO_PORT1: return uint(Qiv3Enum::QRADIO_CODE);
    case Timingd::EventBrevane::RADIO_PORT2: return uint(Qiv3Enum::QRADIO2_CODE);
    case Timingd::EventBrevane::SERIAL_PORT1: return uint(Qiv3Enum::QRADIO_SER_A);
    case Timingd::EventBrevane::SERIAL_PORT2: return uint(Qiv3Enum::QRADIO_SER_B);
    case Timingd::EventBrevane::SERIAL_PORT3: return uint(Qiv3Enum::QRADIO_SER_C);
    case Timingd::EventBrevane::BT_DEVICE: return uint(Qiv3Enum::QBT_DEVICE_CODE);
    default: return boost::none;
    }
}

qint64 RadioFrame::radioEventDelay(uint frameNumber)
{
    // Dividing by 7 takes off the surplus of the rounded step: n = 7 gives 50001 - 1 + 3356 =
    // 53356.
    return qint64(frameNumber) * 7143 - qint64(frameNumber) / 7 + 3356;
}

int RadioFrame::minimumLength(quint32 headerCode, const QByteArray& data)
{
    switch (headerCode) {
    case StatusHeader:
    case RadioEventHeader: return 8;
    case DeviceHeader: break;
    default: return 0;
    }
    if (data.isEmpty())
        return 1;
    switch (quint8(data.at(0))) {
    case SingleTimedKind: return 29;
    case DoubleTimedKind: return 30;
    case PodLinesKind: return PodHeaderLength + 2 * (highestPodLine(data) + 1);
    default: return 0;
    }
}

RadioFrame::Decoded RadioFrame::decode(const RadioFrameInput& input, qint64 timeZoneShiftSeconds)
{
    const int needed = minimumLength(input.headerCode, input.data);
    if (needed == 0) {
        return refused(QStringLiteral("unknown radio frame kind: header 0x%1, first byte 0x%2")
                           .arg(input.headerCode, 0, 16)
                           .arg(input.data.isEmpty() ? 0U : uint(quint8(input.data.at(0))), 0, 16));
    }
    if (input.data.size() < needed) {
        return refused(QStringLiteral("short radio frame: header 0x%1, %2 bytes of %3")
                           .arg(input.headerCode, 0, 16)
                           .arg(input.data.size())
                           .arg(needed));
    }
    const Bytes b = payloadBytes(input.data);
    // Pod lines have channel blocks of their own, so these frames are decoded before the receiver
    // is looked up and need no known one.
    const bool isPodFrame = input.headerCode == DeviceHeader && b[0] == PodLinesKind;
    if (isPodFrame) {
        Decoded decoded;
        decodePodLines(b, input, decoded);
        return decoded;
    }
    // Every other frame's line lies in its receiver's block: a receiver not
    // known would put it on a wired line.
    const boost::optional<uint> base = physicalChannelBase(input.radioInput);
    if (!base)
        return refused(QStringLiteral("radio frame from an unknown receiver %1: its lines lie in no radio block")
                           .arg(input.radioInput));
    Decoded decoded;
    switch (input.headerCode) {
    case StatusHeader:
        decodeTransmitterHead(b, *base, decoded);
        decodeStatus(b, decoded);
        break;
    case RadioEventHeader:
        decodeTransmitterHead(b, *base, decoded);
        decodeRadioEvent(b, input, decoded);
        break;
    default:
        // Only the two timed kinds get here: other first bytes were refused by their length of 0,
        // and pod frames have returned.
        if (b[0] == SingleTimedKind)
            decodeSingleTimed(b, *base, input, timeZoneShiftSeconds, decoded);
        else
            decodeDoubleTimed(b, *base, input, timeZoneShiftSeconds, decoded);
        break;
    }
    return decoded;
}

} // namespace Kx::Qiv3::UI
