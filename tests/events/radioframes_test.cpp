#include "eventhandlerfixture.h"
#include "paperrecorder.h"

#include "core/eventflags.h"
#include "events/radioframe.h"
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <algorithm>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::RadioFrame;
using UI::RadioFrameInput;
using Kind = RadioFrame::Kind;
namespace Flags = EventFlags;
namespace Timingd = protoTimingd;

constexpr qint64 T0 = 10000000;
// The radio channel of the device in the handler tests.
constexpr uint OwnRadioChannel = 3;

// B0 of a transmitter frame on a radio channel; repetition-type frames set
// bit 0.
uint8_t transmitterByte(uint radioChannel, bool repetition = false)
{
    return uint8_t(((radioChannel << 1) ^ 0xFE) | (repetition ? 1 : 0));
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

QByteArray statusFrame(uint radioChannel, uint line, int b2, int b3, int b7)
{
    return bytes({transmitterByte(radioChannel), int(line), b2, b3, 0, 0, 0, b7});
}

// A radio event: frame number n, the bib byte and the flags byte B7.
QByteArray radioEventFrame(uint radioChannel, uint line, uint frameNumber, int b4, int b5, int b6, int b7,
                           bool repetition = false)
{
    return bytes({transmitterByte(radioChannel, repetition), int(line), int(frameNumber & 0xFF),
                  int(frameNumber >> 8), b4, b5, b6, b7});
}

void putTime(QByteArray& data, int first, quint64 time)
{
    for (int index = 0; index < 8; ++index)
        data[first + 2 * index] = char((time >> (8 * index)) & 0xFF);
}

// A single (0xCE) or double (0xCD) timed frame of device 0x1234 with bib
// 12; lines in B5, flags in B13.
QByteArray deviceFrame(int kind, uint radioChannel, int lines, int b13, quint64 timeA, quint64 timeB = 0)
{
    QByteArray data(kind == RadioFrame::SingleTimedKind ? 29 : 30, '\0');
    data[0] = char(kind);
    data[1] = char(0x34);
    data[2] = char(0x12);
    data[4] = char(radioChannel);
    data[5] = char(lines);
    data[6] = char(12);
    data[11] = char(3);
    data[12] = char(0x21);
    data[13] = char(b13);
    putTime(data, 14, timeA);
    if (kind == RadioFrame::DoubleTimedKind)
        putTime(data, 15, timeB);
    return data;
}

// A pod of device 7, the mask's lines with delays of 16, 17, ... units.
QByteArray podFrame(uint pod, uint mask)
{
    QByteArray data =
        bytes({RadioFrame::PodLinesKind, 7, 0, 0x12, int(mask & 0xFF), int((pod << 4) | (mask >> 8))});
    for (int line = 0; line < 12 && (mask >> line) != 0; ++line)
        data.append(bytes({16 + line, 0}));
    return data;
}

RadioFrameInput frameInput(quint32 header, int radioInput, const QByteArray& data, qint64 ticks = T0)
{
    RadioFrameInput input;
    input.headerCode = header;
    input.radioInput = radioInput;
    input.data = data;
    input.ticks = ticks;
    return input;
}

struct ExpectedImpulse
{
    uint physicalChannel;
    boost::optional<uint> logicalChannel;
    qint64 ticks;
    uint bibNumber;
};

struct DecodeCase
{
    const char* name;
    RadioFrameInput input;
    Kind kind;
    // A part of the refusal's reason; empty when the frame is taken.
    const char* refusal;
    std::vector<ExpectedImpulse> impulses;
};

std::string caseName(const ::testing::TestParamInfo<DecodeCase>& info)
{
    return info.param.name;
}

class RadioFrameDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

// What each frame kind gives, and every refusal with its reason: a frame
// too short for its kind (the bytes it lacks would read as zeros and make up
// an impulse), of a kind not known, or from a receiver not known (its lines
// would land on the wired lines 0 to 15). The frames carry no checksum of
// their own: the receiver checks the radio link.
TEST_P(RadioFrameDecodeTest, GivesTheFramesImpulsesOrRefusesIt)
{
    const DecodeCase& c = GetParam();
    const RadioFrame::Decoded decoded = RadioFrame::decode(c.input, 0);
    EXPECT_EQ(decoded.kind, c.kind);
    if (*c.refusal)
        EXPECT_TRUE(decoded.refusal.contains(QLatin1String(c.refusal))) << decoded.refusal.toStdString();
    else
        EXPECT_TRUE(decoded.refusal.isEmpty()) << decoded.refusal.toStdString();
    ASSERT_EQ(size_t(decoded.impulses.size()), c.impulses.size());
    for (size_t index = 0; index < c.impulses.size(); ++index) {
        const RadioFrame::Impulse& got = decoded.impulses.at(int(index));
        const ExpectedImpulse& want = c.impulses[index];
        EXPECT_EQ(got.physicalChannel, want.physicalChannel) << index;
        EXPECT_EQ(got.logicalChannel, want.logicalChannel) << index;
        EXPECT_EQ(got.ticks, want.ticks) << index;
        EXPECT_EQ(got.bibNumber, want.bibNumber) << index;
    }
}

const QByteArray singleRelative = deviceFrame(RadioFrame::SingleTimedKind, OwnRadioChannel, 1, 0x80, 5000);
const QByteArray doubleOnlyB = deviceFrame(RadioFrame::DoubleTimedKind, OwnRadioChannel, 0x52, 0x20, 1000, 2000);

INSTANTIATE_TEST_SUITE_P(
    RadioFrameKinds, RadioFrameDecodeTest,
    ::testing::Values(
        DecodeCase{"StatusValid", frameInput(0xAD, Timingd::EventBrevane::RADIO_PORT1, statusFrame(3, 2, 0x50, 0x06, 0)),
                   Kind::Status, "", {}},
        DecodeCase{"StatusShort", frameInput(0xAD, Timingd::EventBrevane::RADIO_PORT1, statusFrame(3, 2, 0x50, 0x06, 0).left(7)),
                   Kind::Refused, "short radio frame", {}},
        DecodeCase{"StatusUnknownReceiver", frameInput(0xAD, Timingd::EventBrevane::UNDEFINED, statusFrame(3, 2, 0, 0, 0)),
                   Kind::Refused, "unknown receiver", {}},
        // Frame 0 on the first radio port, line 15: the finish, 67.1 ms
        // before its reception.
        DecodeCase{"RadioEventValid",
                   frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(3, 15, 0, 0x10, 0x20, 0, 0)),
                   Kind::RadioEvent, "", {{191, 65535U, T0 - 3356, 0}}},
        DecodeCase{"RadioEventRepeatedFrame",
                   frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT2, radioEventFrame(3, 1, 9, 0, 0, 0, 0)),
                   Kind::RadioEvent, "", {{273, 1U, T0 - (9 * 7143 - 1 + 3356), 0}}},
        DecodeCase{"RadioEventBluetoothKeepsItsTime",
                   frameInput(0xAA, Timingd::EventBrevane::BT_DEVICE, radioEventFrame(3, 0, 5, 0, 0, 42, 0x04)),
                   Kind::RadioEvent, "", {{544, 0U, T0, 42}}},
        DecodeCase{"RadioEventBeforeTimeZero",
                   frameInput(0xAA, Timingd::EventBrevane::SERIAL_PORT1, radioEventFrame(3, 4, 0, 0, 0, 0, 0), 100),
                   Kind::RadioEvent, "", {{228, 4U, 0, 0}}},
        DecodeCase{"RadioEventShort", frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT1, bytes({0xF8, 0x0F, 0, 0})),
                   Kind::Refused, "short radio frame", {}},
        DecodeCase{"RadioEventEmpty", frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT1, QByteArray()), Kind::Refused,
                   "short radio frame", {}},
        DecodeCase{"RadioEventReceiverOutOfRange",
                   frameInput(0xAA, 7, radioEventFrame(3, 1, 0, 0, 0, 0, 0)), Kind::Refused, "unknown receiver", {}},
        DecodeCase{"SingleTimedValid", frameInput(0xA5, Timingd::EventBrevane::SERIAL_PORT2, singleRelative), Kind::SingleTimed,
                   "", {{241, 1U, T0 - 5000, 12}}},
        DecodeCase{"SingleTimedBeforeReception",
                   frameInput(0xA5, Timingd::EventBrevane::SERIAL_PORT2, singleRelative, 4000), Kind::SingleTimed, "", {}},
        DecodeCase{"SingleTimedShort", frameInput(0xA5, Timingd::EventBrevane::SERIAL_PORT2, singleRelative.left(28)),
                   Kind::Refused, "short radio frame", {}},
        DecodeCase{"SingleTimedUnknownReceiver", frameInput(0xA5, Timingd::EventBrevane::UNDEFINED, singleRelative), Kind::Refused,
                   "unknown receiver", {}},
        DecodeCase{"DoubleTimedOnlyLineB", frameInput(0xA5, Timingd::EventBrevane::SERIAL_PORT3, doubleOnlyB), Kind::DoubleTimed,
                   "", {{261, 5U, T0 - 2000, 12}}},
        DecodeCase{"DoubleTimedShort", frameInput(0xA5, Timingd::EventBrevane::SERIAL_PORT3, doubleOnlyB.left(29)),
                   Kind::Refused, "short radio frame", {}},
        // Pod 2, mask 0x005: lines 0 and 2, each its delay (two ticks a
        // unit) before the reception.
        DecodeCase{"PodLinesValid", frameInput(0xA5, Timingd::EventBrevane::UNDEFINED, podFrame(2, 0x005)), Kind::PodLines, "",
                   {{320, boost::none, T0 - 32, 0}, {322, boost::none, T0 - 36, 0}}},
        DecodeCase{"PodLinesShortForItsMask", frameInput(0xA5, Timingd::EventBrevane::UNDEFINED, podFrame(2, 0x005).left(11)),
                   Kind::Refused, "short radio frame", {}},
        DecodeCase{"DeviceFrameWithoutKind", frameInput(0xA5, Timingd::EventBrevane::RADIO_PORT1, QByteArray()), Kind::Refused,
                   "short radio frame", {}},
        DecodeCase{"UnknownDeviceKind", frameInput(0xA5, Timingd::EventBrevane::RADIO_PORT1, QByteArray(30, char(0xCB))),
                   Kind::Refused, "unknown radio frame kind", {}},
        DecodeCase{"UnknownHeader", frameInput(0xAB, Timingd::EventBrevane::RADIO_PORT1, QByteArray(30, '\0')), Kind::Refused,
                   "unknown radio frame kind", {}}),
    caseName);

TEST(RadioFrameTest, StatusOfAPhotocellAndOfATransmitter)
{
    const auto transmitter =
        RadioFrame::decode(frameInput(0xAD, Timingd::EventBrevane::RADIO_PORT1, statusFrame(3, 2, 0xD0, 0x06, 0)), 0);
    EXPECT_EQ(transmitter.radioChannel, 3U);
    EXPECT_EQ(transmitter.physicalChannel, 178U);
    EXPECT_TRUE(transmitter.status.green && transmitter.status.interrupted && transmitter.status.lowBattery);
    EXPECT_FALSE(transmitter.status.red || transmitter.status.ardelon);
    EXPECT_EQ(transmitter.status.percentage, 0x50U);

    const auto photocell =
        RadioFrame::decode(frameInput(0xAD, Timingd::EventBrevane::RADIO_PORT1, statusFrame(3, 2, 0x50, 0x01, 0x01)), 0);
    EXPECT_TRUE(photocell.status.ardelon && photocell.status.interrupted);
    EXPECT_FALSE(photocell.status.green || photocell.status.red || photocell.status.lowBattery);
    EXPECT_EQ(photocell.status.percentage, 0U);
}

// A bib with the extended bits, a penalty instead of the speed, and the
// shorter frame count of a reduced frame.
TEST(RadioFrameTest, RadioEventCarriesBibPenaltyOrSpeed)
{
    const auto extended = RadioFrame::decode(
        frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(3, 1, 0, 0x85, 0x03, 0x2A, 0xBD, true)), 0);
    ASSERT_EQ(extended.impulses.size(), 1);
    EXPECT_EQ(extended.impulses.first().bibNumber, (3U << 10) | (1U << 8) | 0x2AU);
    EXPECT_EQ(extended.impulses.first().penalty, boost::optional<double>(double((0x20 << 7) | 0x05)));
    EXPECT_FALSE(extended.impulses.first().radioSpeed);
    EXPECT_TRUE(extended.lowBattery);
    EXPECT_EQ(extended.frameCount, 4U);

    const auto plain =
        RadioFrame::decode(frameInput(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(3, 1, 0, 0x00, 0x20, 0, 0)), 0);
    ASSERT_EQ(plain.impulses.size(), 1);
    EXPECT_EQ(plain.impulses.first().radioSpeed, boost::optional<qint64>(0x2000LL * 50000 / 8192));
    EXPECT_EQ(plain.frameCount, 4U);
}

// Device times beyond what ticks can hold, or a UTC time that the time-zone
// shift would push out of range, cannot be placed: no impulse.
TEST(RadioFrameTest, DeviceTimesThatCannotBePlacedGiveNoImpulse)
{
    const QByteArray huge = deviceFrame(RadioFrame::SingleTimedKind, 3, 1, 0x01, ~quint64(0));
    EXPECT_TRUE(RadioFrame::decode(frameInput(0xA5, Timingd::EventBrevane::RADIO_PORT1, huge), 0).isNotSynchronized);

    RadioFrameInput utc =
        frameInput(0xA5, Timingd::EventBrevane::RADIO_PORT1, deviceFrame(RadioFrame::SingleTimedKind, 3, 1, 0x01, 1000));
    utc.ticksIsUtc = true;
    const auto shifted = RadioFrame::decode(utc, 3600);
    ASSERT_EQ(shifted.impulses.size(), 1);
    EXPECT_EQ(shifted.impulses.first().ticks, 1000 + 3600LL * 50000);
    EXPECT_TRUE(RadioFrame::decode(utc, std::numeric_limits<qint64>::max() / 2).isNotSynchronized);
    EXPECT_TRUE(RadioFrame::decode(utc, -3600).isNotSynchronized);
}

// --- The frames on the event handler ---

class RadioHandlerTest : public EventHandlerTest
{
protected:
    void SetUp() override
    {
        EventHandlerTest::SetUp();
        auto hooks = application.hooks();
        hooks->radioChannel = [] { return OwnRadioChannel; };
        hooks->isInTestRadio = [this] { return testPage.load(); };
        HandleEvents::setApplicationHooks(hooks);
        race->setOutputs(&printer, nullptr);
    }

    void receive(quint32 header, Timingd::EventBrevane::RadioInput radioInput, const QByteArray& data, qint64 ticks = T0,
                 const std::string& deviceName = std::string())
    {
        Timingd::EventBrevane message;
        message.set_eventid(1);
        message.set_ticks(ticks);
        message.set_radio_input(radioInput);
        message.set_header_code(header);
        message.set_data(data.toStdString());
        message.set_btdevice_name(deviceName);
        handler->eventBrevaneReceived(message);
    }

    std::vector<EventPtr> buffered()
    {
        std::vector<EventPtr> events;
        for (int index = 0; index < UI::EventBufferCount; ++index) {
            for (const EventPtr& event : buffers.buffer(index).events())
                events.push_back(event);
        }
        return events;
    }

    std::atomic<bool> testPage{false};
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
};

// A radio finish on the device's own channel takes the road of a line
// impulse: raw record, hold-off, its buffer.
TEST_F(RadioHandlerTest, RadioEventOnTheOwnChannelIsFiledAsAnImpulse)
{
    receive(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(OwnRadioChannel, 15, 0, 0, 0, 0, 0));
    const EventPtr filed = onlyBufferedEvent();
    ASSERT_TRUE(filed);
    EXPECT_EQ(bufferOf(filed->idEvent().toString()), UI::STOP_EVENTS_BUFFER);
    EXPECT_EQ(filed->PhysicalChannel(), 191);
    EXPECT_EQ(filed->LogicalChannel(), Qiv3Enum::QSTOP);
    EXPECT_EQ(filed->Ticks(), boost::optional<qint64>(T0 - 3356 - (T0 - 3356) % 5));
    const auto records = rawRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first()->idEvent().toString(), filed->idEvent().toString());
}

// With the test page open the impulse sounds once and is still filed: the
// page's tone does not take it for its own repetition. The frame's
// repetition (frame 1, received 1/7 s later) is dropped by the hold-off.
TEST_F(RadioHandlerTest, TestPageSoundsTheImpulseAndStillFilesIt)
{
    testPage = true;
    race->setHoldoffTimes(Qiv3Enum::QSTOP, 200);
    receive(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(OwnRadioChannel, 15, 0, 0, 0, 0, 0));
    receive(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(OwnRadioChannel, 15, 1, 0, 0, 0, 0), T0 + 7143);
    const EventPtr filed = onlyBufferedEvent();
    ASSERT_TRUE(filed) << "filed once";
    EXPECT_EQ(filed->PhysicalChannel(), 191);
    QMutexLocker lock(&application.mutex);
    EXPECT_EQ(application.tones,
              (QVector<HandleEvents::EventTone>{HandleEvents::LapTone, HandleEvents::StopTone}))
        << "the page's tone and the stop's, none for the repetition";
}

// Another transmitter's frame reaches the test page, never the race.
TEST_F(RadioHandlerTest, RadioEventOfAnotherChannelOnlyReachesTheTestPage)
{
    testPage = true;
    QSignalSpy first(handler.get(), &HandleEvents::testRadioEvent1);
    QSignalSpy second(handler.get(), &HandleEvents::testRadioEvent2);
    receive(0xAA, Timingd::EventBrevane::RADIO_PORT1, radioEventFrame(OwnRadioChannel + 1, 2, 3, 0, 0, 0, 0));
    EXPECT_TRUE(buffered().empty());
    EXPECT_TRUE(rawRecords().isEmpty());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).at(0).toUInt(), OwnRadioChannel + 1);
    EXPECT_EQ(first.at(0).at(2).toUInt(), 178U);
    EXPECT_EQ(first.at(0).at(4).toUInt(), 3U);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second.at(0).at(5).toInt(), int(Qiv3Enum::STANDARD_RADIO_TYPE));
    EXPECT_EQ(application.tones, QVector<HandleEvents::EventTone>{HandleEvents::LapTone});
}

TEST_F(RadioHandlerTest, StatusFrameWarnsAndFeedsTheTestPage)
{
    QSignalSpy interrupted(handler.get(), &HandleEvents::radioInterruptedEvent);
    QSignalSpy lowBattery(handler.get(), &HandleEvents::radioLowBatteryEvent);
    QSignalSpy status(handler.get(), &HandleEvents::testRadioStatusEvent);
    receive(0xAD, Timingd::EventBrevane::RADIO_PORT2, statusFrame(OwnRadioChannel, 4, 0x50, 0x06, 0));
    receive(0xAD, Timingd::EventBrevane::RADIO_PORT2, statusFrame(OwnRadioChannel + 1, 4, 0x50, 0x06, 0));
    ASSERT_EQ(interrupted.size(), 1);
    EXPECT_EQ(interrupted.at(0).at(0).toUInt(), 276U);
    ASSERT_EQ(lowBattery.size(), 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).at(7).toUInt(), 0x50U);
    EXPECT_TRUE(buffered().empty());
}

// A device frame over the radio link marks its event; the double frame
// files each valid line with the bib as its hold-off key.
TEST_F(RadioHandlerTest, DeviceFramesFileEachPlacedLine)
{
    receive(0xA5, Timingd::EventBrevane::RADIO_PORT1, deviceFrame(RadioFrame::SingleTimedKind, OwnRadioChannel, 0, 0x80, 500));
    receive(0xA5, Timingd::EventBrevane::RADIO_PORT1,
            deviceFrame(RadioFrame::DoubleTimedKind, OwnRadioChannel, 0xF0, 0x32, 1000, 2000));
    const std::vector<EventPtr> events = buffered();
    ASSERT_EQ(events.size(), 3U);
    const auto onChannel = [&](qlonglong physical) {
        return std::find_if(events.begin(), events.end(),
                            [&](const EventPtr& event) { return event->PhysicalChannel() == physical; });
    };
    ASSERT_NE(onChannel(176), events.end());
    EXPECT_TRUE((*onChannel(176))->hasFlag(Flags::RADIO_FLAG));
    EXPECT_EQ((*onChannel(176))->DeviceId(), boost::optional<qint64>(0x1234));
    EXPECT_EQ((*onChannel(176))->SyncOrigin(), boost::optional<qint64>(0));
    EXPECT_EQ((*onChannel(176))->BibNumber(), 12);
    ASSERT_NE(onChannel(191), events.end());
    EXPECT_FALSE((*onChannel(191))->hasFlag(Flags::RADIO_FLAG));
    EXPECT_EQ((*onChannel(191))->Ticks(), boost::optional<qint64>(T0 - 2000));
}

// A device whose time cannot be placed is named on the screen and the
// printer, and nothing is filed.
TEST_F(RadioHandlerTest, UnsynchronizedDeviceIsReportedAndFilesNothing)
{
    receive(0xA5, Timingd::EventBrevane::RADIO_PORT1, deviceFrame(RadioFrame::SingleTimedKind, OwnRadioChannel, 1, 0, T0 + 1),
            T0, "Pod 7");
    EXPECT_TRUE(buffered().empty());
    EXPECT_EQ(paper.lines().join(QLatin1Char('|')).toStdString(), "Pod 7 is not synchronize|d!")
        << "one message, wrapped at the 24th column";
}

// Pod lines serve the open race whatever its radio channel; the race's
// map gives their logical channels.
TEST_F(RadioHandlerTest, PodFrameFilesTheLinesOfItsMask)
{
    receive(0xA5, Timingd::EventBrevane::UNDEFINED, podFrame(0, 0x005));
    const std::vector<EventPtr> events = buffered();
    ASSERT_EQ(events.size(), 2U);
    QList<qlonglong> channels;
    for (const EventPtr& event : events)
        channels.append(event->PhysicalChannel());
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (QList<qlonglong>{288, 290}));
}

struct RefusedFrame
{
    const char* name;
    quint32 header;
    Timingd::EventBrevane::RadioInput radioInput;
    QByteArray data;
    const char* logged;
};

class RadioRefusalTest : public RadioHandlerTest, public ::testing::WithParamInterface<RefusedFrame>
{
};

// A refused frame leaves a log line with its reason and no trace anywhere
// else: no buffer, no raw record, no signal.
TEST_P(RadioRefusalTest, RefusedFrameIsLoggedAndLeavesNoTrace)
{
    const RefusedFrame& c = GetParam();
    testPage = true;
    QSignalSpy first(handler.get(), &HandleEvents::testRadioEvent1);
    LogCapture log;
    receive(c.header, c.radioInput, c.data);
    EXPECT_TRUE(buffered().empty());
    EXPECT_TRUE(rawRecords().isEmpty());
    EXPECT_EQ(first.size(), 0);
    const QString logged = log.messages().join('\n');
    EXPECT_TRUE(logged.contains(QStringLiteral("Radio frame 1 refused"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QLatin1String(c.logged))) << logged.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    RadioRefusals, RadioRefusalTest,
    ::testing::Values(
        RefusedFrame{"Short", 0xAA, Timingd::EventBrevane::RADIO_PORT1, bytes({0xF8, 0x0F}), "short radio frame"},
        RefusedFrame{"UnknownKind", 0xA5, Timingd::EventBrevane::RADIO_PORT1, QByteArray(30, char(0xC0)),
                     "unknown radio frame kind"},
        RefusedFrame{"LineOutOfRange", 0xAA, Timingd::EventBrevane::UNDEFINED, radioEventFrame(OwnRadioChannel, 1, 0, 0, 0, 0, 0),
                     "unknown receiver"}),
    [](const ::testing::TestParamInfo<RefusedFrame>& frame) { return std::string(frame.param.name); });

} // namespace
} // namespace Kx::Qiv3::Test
