#pragma once

#include "core/qiv3enum.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// One frame of the radio timing system as the timing unit forwards it: the
// receiver it came in on (the values of
// protoTimingd::EventBrevane::RadioInput), the frame kind, the payload bytes
// B0, B1, ... and the reception time stamp.
struct RadioFrameInput
{
    quint32 headerCode = 0;
    int radioInput = 0;
    QByteArray data;
    qint64 ticks = 0;
    // The device times are UTC: the time-zone shift is added to them.
    bool ticksIsUtc = false;
};

// The decoding of one radio frame into what it tells: a transmitter's
// status, or the timed impulses with their lines, bibs and device. It only
// reads the frame; what becomes of it (events, test page, warnings) is the
// event handler's. A frame too short for its kind, from a receiver that is
// not known, or of a kind that is not known is refused with the reason, so
// that a damaged frame never turns into an impulse on some other line.
class RadioFrame
{
public:
    // Only B0..B29 carry anything; bytes after them are not read.
    static constexpr int PayloadBytes = 30;

    enum Header : quint32 {
        StatusHeader = 0xAD,
        RadioEventHeader = 0xAA,
        DeviceHeader = 0xA5
    };
    // B0 of a device frame.
    enum DeviceKind : quint8 {
        SingleTimedKind = 0xCE,
        DoubleTimedKind = 0xCD,
        PodLinesKind = 0xCC
    };

    enum class Kind {
        Refused,
        Status,
        RadioEvent,
        SingleTimed,
        DoubleTimed,
        PodLines
    };

    // The first physical channel of the pod radio blocks; each pod has 16.
    static constexpr uint PodChannelBase = Qiv3Enum::QPOD0_RADIO_CODE;
    // The logical channel of a line code: code 15 is the finish.
    static constexpr uint FinishLineCode = 15;

    struct Status
    {
        bool lowBattery = false;
        bool green = false;
        bool red = false;
        bool interrupted = false;
        bool ardelon = false;
        uint percentage = 0;
    };

    // One timed impulse of the frame.
    struct Impulse
    {
        uint physicalChannel = 0;
        // None for a pod line: the race's channel map gives it.
        boost::optional<uint> logicalChannel;
        // 0: the time cannot be placed.
        qint64 ticks = 0;
        uint bibNumber = 0;
        boost::optional<double> penalty;
        boost::optional<qint64> radioSpeed;
        boost::optional<qint64> deviceId;
        uint frameNumber = 0;
    };

    struct Decoded
    {
        Kind kind = Kind::Refused;
        // Why the frame was refused; empty otherwise.
        QString refusal;
        uint radioChannel = 0;
        // The transmitter's channel: the status line or the first impulse's
        // line (line A of a double frame, the pod's base channel).
        uint physicalChannel = 0;
        uint logicalChannel = 0;
        bool lowBattery = false;
        // Frames of a radio transmitter (0xAD, 0xAA).
        bool isRepetitionType = false;
        bool isReducedDuration = false;
        uint frameCount = 0;
        // The sending device (0xCE, 0xCD, 0xCC).
        boost::optional<qint64> deviceId;
        // Frames of a device (0xCE, 0xCD): sent over the radio link; the
        // hold-off goes by bib number (0xCD).
        bool isRadioTransmitted = false;
        bool isBibHoldoff = false;
        // No impulse time of the device could be placed.
        bool isNotSynchronized = false;
        // Pod frames.
        uint pod = 0;
        uint lineMask = 0;
        Status status;
        // In line order; those whose time cannot be placed are left out,
        // but a radio event keeps its impulse at time 0.
        QVector<Impulse> impulses;
    };

    // timeZoneShiftSeconds is added to UTC device times.
    static Decoded decode(const RadioFrameInput& input, qint64 timeZoneShiftSeconds);

    // The first physical channel of a receiver's block; none for a receiver
    // that is not known.
    static boost::optional<uint> physicalChannelBase(int radioInput);
    // The number of payload bytes a frame of that header and first byte
    // needs at least; 0 for a kind that is not known.
    static int minimumLength(quint32 headerCode, const QByteArray& data);
    // The delay of a radio event's reception behind its impulse: n/7 s per
    // repetition plus 67.1 ms.
    static qint64 radioEventDelay(uint frameNumber);
};

} // namespace Kx::Qiv3::UI
