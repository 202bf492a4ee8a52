/*
 * Pins the exact wire bytes of the device messages. One table pairs a builder for a message with
 * the hex text it must serialize to, and two parameterized tests run over it: the first takes the
 * generated classes through both directions, the second hands the same bytes to the protocol
 * compiler and compares its answers. A second table holds inputs that a parse must refuse, with
 * the field the runtime's log has to name when bad text is the cause. Two single tests cover the
 * sign of a zero float and the serializing of text that is not UTF-8.
 */
#include "deviceprotocoltables.h"
#include "proto_common.pb.h"
#include "proto_timingd.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DeviceProtocolTest;
namespace Timingd = qiv3::proto::timingd;
namespace Common = kx::proto::common;

namespace DeviceProtocolBytesTest {

// Each message as the device's daemons write it. Where the runtime differs
// from them it says so: a float holding -0.0 is written here, where the
// daemons treat it as zero (a sender sets 0.0 instead).
const std::vector<ByteCase>& byteCases()
{
    // Built on the first call and kept for the whole run. An entry gives the test's name, the
    // schema file, the full type name, the builder and the expected bytes. The bytes must be
    // upper-case pairs with single spaces, since the tests compare them as text with what hex()
    // returns.
    static const std::vector<ByteCase> cases = {
        {"EmptyReplyOk", "proto_common.proto", "kx.proto.common.ReplyOk", build<Common::ReplyOk>([](auto&) {}), ""},
        {"ReplyOkKeepsAnUndeclaredField", "proto_common.proto", "kx.proto.common.ReplyOk",
         build<Common::ReplyOk>([](auto& m) { m.GetReflection()->MutableUnknownFields(&m)->AddVarint(1, 1); }),
         "08 01"},
        {"ReplyErrorNameAndMessage", "proto_common.proto", "kx.proto.common.ReplyError",
         build<Common::ReplyError>([](auto& m) {
             // A string is written as tag, length and characters: 0A 01 41 for field 1, then 12 01
             // 42 for field 2.
             m.set_name("A");
             m.set_message("B");
         }),
         "0A 01 41 12 01 42"},
        {"ReplyErrorTwoByteCharacter", "proto_common.proto", "kx.proto.common.ReplyError",
         build<Common::ReplyError>([](auto& m) { m.set_message("\xC3\xA9"); }), "12 02 C3 A9"},
        {"UndeclaredRequestCode", "proto_timingd.proto", "qiv3.proto.timingd.RPCSimpleReq",
         build<Timingd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Timingd::RPCRequestType(999)); }), "08 E7 07"},
        {"NegativeRequestCodeTakesTenBytes", "proto_timingd.proto", "qiv3.proto.timingd.RPCSimpleReq",
         build<Timingd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Timingd::RPCRequestType(-1)); }),
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"RequestCodeWithAnotherWireType", "proto_timingd.proto", "qiv3.proto.timingd.RPCSimpleReq",
         build<Timingd::RPCSimpleReq>(
             [](auto& m) { m.GetReflection()->MutableUnknownFields(&m)->AddFixed32(1, 1); }),
         "0D 01 00 00 00"},
        {"EmptyEventInput", "proto_timingd.proto", "qiv3.proto.timingd.EventInput",
         build<Timingd::EventInput>([](auto&) {}), ""},
        {"StartKeyPressed", "proto_timingd.proto", "qiv3.proto.timingd.EventInput",
         build<Timingd::EventInput>([](auto& m) {
             // The value has 31 bits, so its varint takes five bytes: four times FF for 28 of
             // them, then 07 for the last three.
             m.set_eventid(2147483647U);
             // Seven groups of seven bits, the lowest first: 84 holds 4, EE holds 110 times 128,
             // and so on up to 13 hex, which is 19 times 2 to the power of 42.
             m.set_ticks(85922370762500);
             m.set_type(Timingd::EVTTYPE_START_KEY);
             // Falling is 0, the default value, so this call adds no bytes and the record ends
             // with the type, 18 05.
             m.set_edge(Timingd::EDGE_FALLING);
         }),
         "08 FF FF FF FF 07 10 84 EE 8C E3 D5 C4 13 18 05"},
        {"StartKeyReleased", "proto_timingd.proto", "qiv3.proto.timingd.EventInput",
         build<Timingd::EventInput>([](auto& m) {
             m.set_eventid(2147483647U);
             m.set_ticks(85922370762500);
             m.set_type(Timingd::EVTTYPE_START_KEY);
             // Rising is 1 and adds 20 01, the one difference from the record of the pressed key.
             m.set_edge(Timingd::EDGE_RISING);
         }),
         "08 FF FF FF FF 07 10 84 EE 8C E3 D5 C4 13 18 05 20 01"},
        {"RadioStartIsAnUndeclaredType", "proto_timingd.proto", "qiv3.proto.timingd.EventInput",
         build<Timingd::EventInput>([](auto& m) { m.set_type(Timingd::EventType(176)); }), "18 B0 01"},
        {"RadioFrameWritesByNumber", "proto_timingd.proto", "qiv3.proto.timingd.EventBrevane",
         build<Timingd::EventBrevane>([](auto& m) {
             m.set_eventid(1);
             // The schema declares field 7 after fields 10 and 11, yet the bytes follow the
             // numbers: 38 for 7, 50 for 10, 58 for 11.
             m.set_rxtime_ticks(2);
             m.set_ticks_is_utc(true);
             m.set_sync_source(Timingd::EventBrevane::SYNC_SOURCE_GPS_CONTINOUS);
         }),
         "08 01 38 02 50 01 58 05"},
        {"RadioFrameDataIsAnyBytes", "proto_timingd.proto", "qiv3.proto.timingd.EventBrevane",
         build<Timingd::EventBrevane>([](auto& m) { m.set_data(std::string("\xFF\xFE\x00", 3)); }),
         "2A 03 FF FE 00"},
        {"SignalQualityHalf", "proto_timingd.proto", "qiv3.proto.timingd.EventRadioSignalQuality",
         build<Timingd::EventRadioSignalQuality>([](auto& m) { m.set_quality(0.5F); }), "25 00 00 00 3F"},
        {"SignalQualityNaN", "proto_timingd.proto", "qiv3.proto.timingd.EventRadioSignalQuality",
         build<Timingd::EventRadioSignalQuality>(
             [](auto& m) { m.set_quality(std::numeric_limits<float>::quiet_NaN()); }),
         "25 00 00 C0 7F"},
        {"SignalQualityNegativeZeroIsWritten", "proto_timingd.proto", "qiv3.proto.timingd.EventRadioSignalQuality",
         build<Timingd::EventRadioSignalQuality>([](auto& m) { m.set_quality(-0.0F); }), "25 00 00 00 80"},
        {"ConfirmEventAcknowledged", "proto_timingd.proto", "qiv3.proto.timingd.ConfirmEvent",
         build<Timingd::ConfirmEvent>([](auto& m) {
             m.set_id("A");
             m.set_eventid(7);
             m.set_ack(true);
         }),
         "0A 01 41 10 07 18 01"},
        {"ConfirmEventNotAcknowledged", "proto_timingd.proto", "qiv3.proto.timingd.ConfirmEvent",
         build<Timingd::ConfirmEvent>([](auto& m) {
             m.set_id("A");
             // ack stays false and is not written, so on the wire a false value and a field never
             // set look the same.
             m.set_eventid(7);
         }),
         "0A 01 41 10 07"},
        {"UndeclaredFieldAfterTheDeclared", "proto_timingd.proto", "qiv3.proto.timingd.EventEth1588",
         build<Timingd::EventEth1588>([](auto& m) {
             // Set first but written last: unknown fields are kept apart from the declared ones
             // and appended after them, so 08 05 follows 10 64 20 01 in spite of its lower number.
             m.GetReflection()->MutableUnknownFields(&m)->AddVarint(1, 5);
             m.set_ticks(100);
             m.set_rising_edge(true);
         }),
         "10 64 20 01 08 05"},
        {"NegativeCalibrationOffset", "proto_timingd.proto", "qiv3.proto.timingd.EventCalibResult",
         build<Timingd::EventCalibResult>([](auto& m) { m.set_offset_ns(-3); }),
         "10 FD FF FF FF FF FF FF FF FF 01"},
        {"GpsSyncFromDisabled", "proto_timingd.proto", "qiv3.proto.timingd.EventGPSSync",
         build<Timingd::EventGPSSync>([](auto& m) { m.set_new_status(Timingd::GPS_SYNC_STATUS_SYNCED); }), "10 02"},
        {"GpsSetSyncNegativeOffset", "proto_timingd.proto", "qiv3.proto.timingd.GPSSetSync",
         build<Timingd::GPSSetSync>([](auto& m) {
             m.set_mode(Timingd::GPS_SYNC_MODE_CONTINUOUS);
             // A negative int32 is extended to 64 bits and takes ten bytes. The low seven bits of
             // -60 are 44 hex, which the continuation bit makes C4; eight times FF and a closing
             // 01 follow.
             m.set_tz_offset(-60);
         }),
         "08 02 10 C4 FF FF FF FF FF FF FF FF 01"},
        {"GpsSetSyncUndeclaredMode", "proto_timingd.proto", "qiv3.proto.timingd.GPSSetSync",
         build<Timingd::GPSSetSync>([](auto& m) { m.set_mode(Timingd::GPSSyncMode(7)); }), "08 07"},
        {"EventMaskFixedBytes", "proto_timingd.proto", "qiv3.proto.timingd.SetEvtMask",
         build<Timingd::SetEvtMask>([](auto& m) {
             // A fixed32 takes four bytes whatever its value, the lowest first: 4096 becomes 00 10
             // 00 00, and 64 in the next field 40 00 00 00.
             m.set_mask_pos_edge(Timingd::EVTMASK_BTM_CONNECTED);
             m.set_mask_neg_edge(Timingd::EVTMASK_DIG_IO0);
         }),
         "0D 00 10 00 00 15 40 00 00 00"},
        {"EventMaskSentAsVarint", "proto_timingd.proto", "qiv3.proto.timingd.SetEvtMask",
         build<Timingd::SetEvtMask>([](auto& m) { m.GetReflection()->MutableUnknownFields(&m)->AddVarint(1, 5); }),
         "08 05"},
        {"SetPioOutputs", "proto_timingd.proto", "qiv3.proto.timingd.SetPIO",
         build<Timingd::SetPIO>([](auto& m) { m.set_digio_out(Timingd::PIO_DIGOUT_IO0 | Timingd::PIO_DIGOUT_IO2); }),
         "10 05"},
        {"NegativeRelativeTicks", "proto_timingd.proto", "qiv3.proto.timingd.SetTickTime",
         build<Timingd::SetTickTime>([](auto& m) { m.set_relative_ticks(-2); }), "10 FE FF FF FF FF FF FF FF FF 01"},
        {"QuellinEntriesAndAnEmptyOne", "proto_timingd.proto", "qiv3.proto.timingd.RespGetQuellin",
         build<Timingd::RespGetQuellin>([](auto& m) {
             // The message owns the entry; the pointer is just for filling it. Its line index
             // stays 0 and is left out, so the length is 7: two bytes for the flag, five for the
             // fixed32 status.
             Timingd::QuellinState* first = m.add_quellins();
             first->set_is_present(true);
             first->set_line_status(3);
             m.add_quellins()->set_line_index(1);
             // An entry with nothing set still holds its place in the list as 0A 00, so a reader
             // gets three entries.
             m.add_quellins();
         }),
         "0A 07 10 01 1D 03 00 00 00 0A 02 08 01 0A 00"},
        {"AdcFlagsAndSupply", "proto_timingd.proto", "qiv3.proto.timingd.RespGetAdc",
         build<Timingd::RespGetAdc>([](auto& m) {
             m.set_flags(1);
             // 12000 is 93 times 128 plus 96: E0 is 96 with the continuation bit, 5D is 93.
             m.set_vcc12v0_mv(12000);
         }),
         "0D 01 00 00 00 40 E0 5D"},
        {"ValidZeroCalibration", "proto_timingd.proto", "qiv3.proto.timingd.RespGetCalibration",
         build<Timingd::RespGetCalibration>([](auto& m) {
             // dac_calib is 0 and therefore absent from the bytes; this flag is what tells a valid
             // zero from no value.
             m.set_dac_calib_valid(true);
             m.set_rtc_offset(-5);
             m.set_rtc_offset_valid(true);
         }),
         "10 01 18 FB FF FF FF FF FF FF FF FF 01 20 01"},
        {"TwoByteTags", "proto_timingd.proto", "qiv3.proto.timingd.RespDeviceInfo",
         build<Timingd::RespDeviceInfo>([](auto& m) {
             // From field number 16 on a tag takes two bytes: 16 times 8 is 128, written 80 01.
             m.set_fpga_boot_ver_revision(1);
             m.set_pcb_code(300);
         }),
         "80 01 01 88 01 AC 02"},
        {"FirmwareImageIsAnyBytes", "proto_timingd.proto", "qiv3.proto.timingd.TuFwUpdate",
         build<Timingd::TuFwUpdate>([](auto& m) { m.set_ufm_data(std::string("\x00\xFF\x80", 3)); }),
         "1A 03 00 FF 80"},
    };
    return cases;
}

TEST_P(ByteTable, OurClassesWriteAndReadTheBytes)
{
    const ByteCase& c = GetParam();
    const MessagePtr message = c.make();
    EXPECT_EQ(hex(serialized(*message)), c.wire);
    EXPECT_EQ(message->ByteSizeLong(), bytes(c.wire).size());

    // Made from the type name in the table, not from the builder's class, so the entry's name is
    // tested too. An unknown name gives null, which has to stop the test before the parse.
    const MessagePtr parsed = newMessage(c.type);
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->ParseFromString(bytes(c.wire)));
    // Compared as text because a NaN is not equal to itself; the text also shows unknown fields.
    EXPECT_EQ(text(*parsed), text(*message));
    EXPECT_EQ(hex(serialized(*parsed)), c.wire);
}

TEST_P(ByteTable, TheProtocolCompilerReadsAndWritesTheSameBytes)
{
    const ByteCase& c = GetParam();
    const MessagePtr message = c.make();
    // The compiler gets the expected bytes, not our serialized ones, so its verdict does not
    // depend on the test above.
    const std::string decoded = runProtocolCompiler(c, "decode", bytes(c.wire));
    EXPECT_EQ(decoded, text(*message));
    // The compiler's text reader takes declared fields only.
    if (message->GetReflection()->GetUnknownFields(*message).empty()) {
        // The text it decoded goes back in, which closes the circle: bytes to text to the same
        // bytes.
        EXPECT_EQ(hex(runProtocolCompiler(c, "encode", decoded)), c.wire);
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceProtocol, ByteTable, ::testing::ValuesIn(byteCases()),
                         CaseName());

// The negative zero is the one place where this runtime and the daemons'
// differ: it is kept and written, so a merge carries it over a value.
TEST(DeviceProtocolFloat, NegativeZeroIsKeptThroughAParse)
{
    Timingd::EventRadioSignalQuality parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes("25 00 00 00 80")));
    EXPECT_EQ(parsed.quality(), 0.0F);
    // -0.0 compares equal to 0.0, so the check before this one also passes when the sign is lost;
    // the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(parsed.quality()));
}

TEST_P(ParseFailure, TheParseFails)
{
    const BrokenInput& c = GetParam();
    const MessagePtr message = newMessage(c.type);
    ASSERT_TRUE(message);
    // Created just before the parse, so the lines it collects come from there. Its constructor
    // clears what an earlier test left, and its destructor puts the former handler back.
    RuntimeLog log;
    EXPECT_FALSE(message->ParseFromString(bytes(c.wire)));
    // An empty field name marks input that is malformed as such, where no log line is expected.
    // For bad text the log must name the field and say that it happened while parsing.
    if (*c.field) {
        EXPECT_NE(log.all().find(c.field), std::string::npos) << log.all();
        EXPECT_NE(log.all().find("parsing"), std::string::npos) << log.all();
    }
}

// The first ten break the encoding itself: values cut short, field number 0, a stray end-group
// tag, an unassigned wire type, a varint of eleven bytes, lengths past the end. The others are
// well formed but hold FF, which cannot occur in UTF-8; the last has good fields on both sides of
// the bad one.
INSTANTIATE_TEST_SUITE_P(
    DeviceProtocol, ParseFailure,
    ::testing::Values(
        BrokenInput{"VarintCutShort", "qiv3.proto.timingd.RPCError", "08 80", ""},
        BrokenInput{"StringCutShort", "qiv3.proto.timingd.RPCError", "12 05 41", ""},
        BrokenInput{"ZeroByteAsTag", "qiv3.proto.timingd.RPCError", "00", ""},
        BrokenInput{"FieldNumberZero", "qiv3.proto.timingd.RPCError", "02 00", ""},
        BrokenInput{"EndGroupTag", "qiv3.proto.timingd.RPCError", "0C", ""},
        BrokenInput{"WireTypeSix", "qiv3.proto.timingd.RPCError", "0E 00", ""},
        BrokenInput{"VarintOverTenBytes", "qiv3.proto.timingd.RPCSimpleReq", "08 FF FF FF FF FF FF FF FF FF FF 01",
                    ""},
        BrokenInput{"FixedValueCutShort", "qiv3.proto.timingd.SetEvtMask", "0D 05 00", ""},
        BrokenInput{"EntryRunsPastTheEnd", "qiv3.proto.timingd.RespGetQuellin", "0A 05 08 01", ""},
        BrokenInput{"BrokenEntryFailsTheList", "qiv3.proto.timingd.RespGetQuellin", "0A 00 0A 02 08 80", ""},
        BrokenInput{"ErrorNameNotUtf8", "kx.proto.common.ReplyError", "0A 01 FF",
                    "kx.proto.common.ReplyError.name"},
        BrokenInput{"DeviceNameNotUtf8", "qiv3.proto.timingd.EventBrevane", "4A 01 FF",
                    "qiv3.proto.timingd.EventBrevane.btdevice_name"},
        BrokenInput{"DigestNotUtf8", "qiv3.proto.timingd.TuFwUpdate", "0A 01 FF",
                    "qiv3.proto.timingd.TuFwUpdate.ufm_md5"},
        BrokenInput{"OneEndpointNotUtf8", "qiv3.proto.timingd.DorvelReady", "0A 01 41 12 01 42 2A 01 FF 30 01",
                    "qiv3.proto.timingd.DorvelReady.interface_ep_req"}),
    CaseName());

// A text that is no UTF-8 is still written as it is; the runtime says so.
TEST(DeviceProtocolUtf8, SerializingAnInvalidStringWritesItUnchanged)
{
    Timingd::RPCError error;
    error.set_message("\xFF");
    RuntimeLog log;
    // Serializing succeeds here although a parse of the same kind of bytes fails, so a sender can
    // produce a message that its receiver refuses.
    EXPECT_EQ(hex(serialized(error)), "12 01 FF");
    EXPECT_NE(log.all().find("qiv3.proto.timingd.RPCError.message"), std::string::npos) << log.all();
    EXPECT_NE(log.all().find("serializing"), std::string::npos) << log.all();
}

} // namespace DeviceProtocolBytesTest
