/*
 * Checks how protobuf messages of the device protocol combine, parse, clear and copy, with wire
 * bytes given as hex text. Two table-driven suites look each message type up by its full name,
 * parse the bytes of a row and compare what the message writes back. The remaining tests use pairs
 * of types with matching layouts, or generated classes directly where accessors, sizes or one-of
 * state matter. Expected bytes are in the form the runtime writes: declared fields first,
 * undeclared ones behind them.
 */
#include "deviceprotocoltables.h"
#include "proto_common.pb.h"
#include "proto_timingd.pb.h"
#include "protobuf_envelope.pb.h"

#include <gtest/gtest.h>

#include <limits>

using namespace DeviceProtocolTest;
namespace Timingd = qiv3::proto::timingd;
namespace Common = kx::proto::common;

namespace DeviceProtocolMergeTest {

// Each row runs twice from the same receiver bytes, once through MergeFrom and once through
// CopyFrom, so the two results differ only by the operation.
TEST_P(Combine, MergeKeepsWhatTheSourceLeavesAtZeroAndCopyReplacesIt)
{
    const CombineCase& c = GetParam();
    const MessagePtr source = parsed(c.type, c.source);

    const MessagePtr merged = parsed(c.type, c.receiver);
    merged->MergeFrom(*source);
    EXPECT_EQ(hex(serialized(*merged)), c.merged);

    // The receiver is parsed afresh because the merge above has already changed the first one.
    const MessagePtr copied = parsed(c.type, c.receiver);
    copied->CopyFrom(*source);
    EXPECT_EQ(hex(serialized(*copied)), c.copied);
    EXPECT_EQ(text(*copied), text(*source));
}

// After the name and type come receiver, source, merged result and copied result. In the first row
// the source "08 02" sets field 1 to 2 and has no field 4, so the merge gives "08 02 20 01" while
// the copy drops the "20 01". The copied column equals the source column in each row, so a new
// source must already be in written order.
const std::vector<CombineCase> combineCases = {
        // A falling edge is the zero of its enum: it never overwrites a rising one in a merge.
        CombineCase{"FallingEdgeOverRising", "qiv3.proto.timingd.EventInput", "08 01 20 01", "08 02", "08 02 20 01",
                    "08 02"},
        CombineCase{"UndeclaredTypeIsMerged", "qiv3.proto.timingd.EventInput", "", "18 B0 01", "18 B0 01",
                    "18 B0 01"},
        CombineCase{"EmptyNameLeavesTheName", "kx.proto.common.ReplyError", "0A 01 41", "12 01 42",
                    "0A 01 41 12 01 42", "12 01 42"},
        CombineCase{"ZeroOutputBitsLeaveTheBits", "qiv3.proto.timingd.SetPIO", "10 05", "08 01", "08 01 10 05",
                    "08 01"},
        CombineCase{"EntriesAreAppended", "qiv3.proto.timingd.RespGetQuellin", "0A 02 08 01",
                    "0A 02 08 02 0A 02 08 03", "0A 02 08 01 0A 02 08 02 0A 02 08 03", "0A 02 08 02 0A 02 08 03"},
        CombineCase{"EmptyDeviceNameKeepsTheName", "qiv3.proto.timingd.DorvelReady", "12 01 4E", "0A 01 41 30 01",
                    "0A 01 41 12 01 4E 30 01", "0A 01 41 30 01"},
        // Undeclared fields follow the declared ones, the receiver's before the source's.
        CombineCase{"UndeclaredFieldsAreAppended", "kx.proto.common.ReplyOk", "10 02", "08 01", "10 02 08 01",
                    "08 01"},
        CombineCase{"UndeclaredFieldBesideADeclaredOne", "qiv3.proto.timingd.EventEth1588", "08 05 10 64", "20 01",
                    "10 64 20 01 08 05", "20 01"},
        // This runtime's float: -0.0 is a value of its own and overwrites.
        CombineCase{"NegativeZeroQualityOverwrites", "qiv3.proto.timingd.EventRadioSignalQuality",
                    "25 00 00 00 3F", "25 00 00 00 80", "25 00 00 00 80", "25 00 00 00 80"},
        CombineCase{"NaNQualityOverwrites", "qiv3.proto.timingd.EventRadioSignalQuality", "25 00 00 00 3F",
                    "25 00 00 C0 7F", "25 00 00 C0 7F", "25 00 00 C0 7F"},
        // The connection's one-of: the source's member replaces another one.
        CombineCase{"OneOfMemberReplacesAnother", "protoQiv3.Request", "12 00", "0A 02 08 05", "0A 02 08 05",
                    "0A 02 08 05"},
        CombineCase{"OneOfSameMemberMerges", "protoQiv3.Request", "0A 02 10 01", "0A 02 08 05", "0A 04 08 05 10 01",
                    "0A 02 08 05"},
        CombineCase{"EmptySourceChangesNoOneOf", "protoQiv3.Request", "12 00", "", "12 00", ""},
};

INSTANTIATE_TEST_SUITE_P(DeviceProtocol, Combine, ::testing::ValuesIn(combineCases),
                         CaseName());

TEST_P(Read, TheParsedMessageWritesItsOwnForm)
{
    const ReadCase& c = GetParam();
    const MessagePtr message = newMessage(c.type);
    ASSERT_TRUE(message);
    ASSERT_TRUE(message->ParseFromString(bytes(c.input)));
    EXPECT_EQ(hex(serialized(*message)), c.written);
}

// The input is followed by the bytes written after parsing, which differ where the runtime
// normalises. A bool sent as "18 05" comes back as "18 01". The tag 0D means field 1 as a 32-bit
// value, which does not match the varint declared there, so those bytes are kept as an undeclared
// field behind "08 01".
const std::vector<ReadCase> readCases = {
    ReadCase{"LastOccurrenceCounts", "qiv3.proto.timingd.RPCSimpleReq", "08 01 08 02", "08 02"},
    ReadCase{"AnyNonZeroIsTrue", "qiv3.proto.timingd.ConfirmEvent", "18 05", "18 01"},
    ReadCase{"UndeclaredFieldMovesBehind", "qiv3.proto.timingd.EventEth1588", "08 05 10 64",
             "10 64 08 05"},
    ReadCase{"OtherWireTypeLeavesTheFieldAlone", "qiv3.proto.timingd.SetPIO",
             "08 01 0D 05 00 00 00", "08 01 0D 05 00 00 00"},
    ReadCase{"TwoRecordsAreTwoEntries", "qiv3.proto.timingd.RespGetQuellin", "0A 00 0A 02 08 01",
             "0A 00 0A 02 08 01"},
    ReadCase{"SubMessageRecordsMerge", "protoQiv3.Request", "0A 02 08 05 0A 02 10 01",
             "0A 04 08 05 10 01"},
    ReadCase{"LaterOneOfMemberStays", "protoQiv3.Request", "0A 00 12 00", "12 00"},
};

INSTANTIATE_TEST_SUITE_P(DeviceProtocol, Read, ::testing::ValuesIn(readCases),
                         CaseName());

// Like messages share their bytes: each reads the other's without anything
// left over.
TEST(DeviceProtocolLikeMessages, EachReadsTheOthersBytes)
{
    // Type names are given without their package, which the loop puts in front. The wire bytes
    // must already be in written order, as they are compared with the output.
    struct Pair
    {
        const char* written;
        const char* readAs;
        const char* wire;
    };
    for (const Pair& c : {Pair{"RespGetEvtMask", "SetEvtMask", "0D 05 00 00 00 15 40 00 00 00"},
                          Pair{"SetPIO", "ClearPIO", "08 01 10 02 18 04"},
                          Pair{"RespGetAdcTimingLimits", "SetAdcTimingLimits", "08 01 40 08"},
                          Pair{"RespGetOutputTriggerTime", "SetOutputTriggerTime", "08 FF FF FF FF FF FF FF FF FF 01"},
                          Pair{"RespGetNoiseFilter", "SetNoiseFilter", "08 0F 28 03"},
                          Pair{"RespGetTick", "SetOutputTriggerTime", "08 2A"},
                          Pair{"EventCalibResult", "EventCalibCheckResult", "10 FD FF FF FF FF FF FF FF FF 01"}}) {
        const MessagePtr written = newMessage(std::string("qiv3.proto.timingd.") + c.written);
        const MessagePtr read = newMessage(std::string("qiv3.proto.timingd.") + c.readAs);
        // An assertion ends the whole test, so pairs after a failing one are not tried.
        ASSERT_TRUE(written && read) << c.written;
        ASSERT_TRUE(written->ParseFromString(bytes(c.wire))) << c.written;
        ASSERT_TRUE(read->ParseFromString(serialized(*written))) << c.readAs;
        // The byte comparison alone would not be enough: undeclared fields are kept and written
        // back, so a type lacking the field could still return the same bytes.
        EXPECT_TRUE(read->GetReflection()->GetUnknownFields(*read).empty()) << c.readAs;
        EXPECT_EQ(hex(serialized(*read)), c.wire) << c.readAs;
    }
    Timingd::EventCalibCheckResult result;
    // A negative varint is sign-extended to 64 bits and takes ten bytes. The first, FD, carries
    // the low seven bits 7D, or 125, which is 128 - 3. Field 1 is absent and therefore reads as
    // false.
    ASSERT_TRUE(result.ParseFromString(bytes("10 FD FF FF FF FF FF FF FF FF 01")));
    EXPECT_EQ(result.offset_ns(), -3);
    EXPECT_FALSE(result.needs_recalibration());
}

TEST(DeviceProtocolClear, ClearDropsEveryFieldAndTheUndeclaredOnes)
{
    Timingd::RespGetQuellin quellin;
    ASSERT_TRUE(quellin.ParseFromString(bytes("0A 02 08 01 10 07")));
    quellin.Clear();
    EXPECT_EQ(quellin.quellins_size(), 0);
    // The size counts undeclared fields too, so zero shows that "10 07" went along with the entry.
    EXPECT_EQ(quellin.ByteSizeLong(), 0U);

    Common::ReplyOk ok;
    ASSERT_TRUE(ok.ParseFromString(bytes("08 01")));
    EXPECT_EQ(ok.ByteSizeLong(), 2U);
    // The copy holds its own undeclared bytes, so clearing the original below must leave them in
    // place.
    const Common::ReplyOk copy(ok);
    EXPECT_EQ(hex(serialized(copy)), "08 01");
    ok.Clear();
    EXPECT_EQ(serialized(ok), "");
    EXPECT_EQ(hex(serialized(copy)), "08 01");

    protoQiv3::Request request;
    // An empty sub-message still selects its one-of member, so there is a selection for Clear to
    // reset.
    ASSERT_TRUE(request.ParseFromString(bytes("12 00")));
    request.Clear();
    EXPECT_EQ(request.msg_case(), protoQiv3::Request::MSG_NOT_SET);
}

TEST(DeviceProtocolCopy, CopyFromItselfChangesNothing)
{
    Timingd::EventInput input;
    ASSERT_TRUE(input.ParseFromString(bytes("08 FF FF FF FF 07 18 B0 01 20 01 38 09")));
    // Copying clears the receiver before merging, so without a check for the same object the input
    // would end up empty.
    input.CopyFrom(input);
    EXPECT_EQ(hex(serialized(input)), "08 FF FF FF FF 07 18 B0 01 20 01 38 09");
}

} // namespace DeviceProtocolMergeTest
