/*
 * Takes the string and bytes fields of each schema file from the generated descriptors, builds raw
 * wire records for them and checks what the protobuf runtime does with text that is not UTF-8.
 * Both parameterized tests run once per table row, which names a schema file and its string
 * fields. The helpers lead from file to fields to bytes: fieldsOfType lists the fields, record
 * encodes one value, and holding sets the same value through reflection. A RuntimeLog is alive
 * around each step with broken text, and its content must name the field.
 */
#include "deviceprotocoltables.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace DeviceProtocolTest;

// Every text of the device message sets is checked as UTF-8 when it is read,
// also deep inside a list; bytes fields never are.
namespace DeviceProtocolStringsTest {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

// One table row. The file is looked up in the generated pool by this name, and fields must be the
// complete list of its string fields. Their order is free, since the test sorts both sides; an
// empty list claims that the file has no string field at all.
struct VerifiedStrings
{
    const char* name;
    const char* file;
    std::vector<std::string> fields;
};

// Appends the matches of this message, then those of the messages declared inside it, so
// PhyIf.IPAddr.ip is found by way of PhyIf. Only nested declarations are followed, not the types
// that fields refer to, so a message with a field of its own type causes no endless recursion.
void fieldsOfType(const Descriptor* message, FieldDescriptor::Type type, std::vector<const FieldDescriptor*>& found)
{
    for (int index = 0; index < message->field_count(); ++index)
        if (message->field(index)->type() == type)
            found.push_back(message->field(index));
    for (int index = 0; index < message->nested_type_count(); ++index)
        fieldsOfType(message->nested_type(index), type, found);
}

// An unknown file name gives an empty list, the same answer as a known file without such fields.
std::vector<const FieldDescriptor*> fieldsOfType(const char* fileName, FieldDescriptor::Type type)
{
    const google::protobuf::FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(fileName);
    std::vector<const FieldDescriptor*> found;
    if (file)
        for (int index = 0; index < file->message_type_count(); ++index)
            fieldsOfType(file->message_type(index), type, found);
    return found;
}

// The record of the field holding the given bytes.
std::string record(const FieldDescriptor* field, const std::string& value)
{
    std::string out;
    // The field number sits above three bits of wire type, and 2 is the length-delimited type that
    // strings and bytes share. Field 1 gives 1 << 3 | 2 = 10, the single byte 0A; field 16 gives
    // 130, which needs more than seven bits and becomes 82 01.
    unsigned tag = unsigned(field->number()) << 3 | 2U;
    do {
        // The low seven bits go out first, and the top bit says that another byte follows.
        out.push_back(char((tag & 0x7F) | (tag > 0x7F ? 0x80 : 0)));
        tag >>= 7;
    } while (tag);
    // One byte holds the length as a varint only up to 127. The values used here have at most
    // three bytes; a longer one would need the loop above.
    out.push_back(char(value.size()));
    return out + value;
}

// Reflection takes the value without parsing it, so broken text can reach the serializer. A
// repeated field needs AddString, as SetString is for singular fields; with one element both kinds
// write exactly one record.
MessagePtr holding(const FieldDescriptor* field, const std::string& value)
{
    MessagePtr message = newMessage(field->containing_type()->full_name());
    if (field->is_repeated())
        message->GetReflection()->AddString(message.get(), field, value);
    else
        message->GetReflection()->SetString(message.get(), field, value);
    return message;
}

class Utf8Check : public ::testing::TestWithParam<VerifiedStrings>
{
};

TEST_P(Utf8Check, EveryTextOfTheFileIsVerifiedUnderItsFullName)
{
    const VerifiedStrings& c = GetParam();
    // Without this check a misspelled file would look like one without strings, and a row with an
    // empty list would pass.
    ASSERT_TRUE(DescriptorPool::generated_pool()->FindFileByName(c.file));
    std::vector<std::string> texts;
    for (const FieldDescriptor* field : fieldsOfType(c.file, FieldDescriptor::TYPE_STRING))
        texts.push_back(field->full_name());
    std::vector<std::string> expected = c.fields;
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    // Fails both for a string field that the row lacks and for a listed name that the schema does
    // not have as a string.
    EXPECT_EQ(texts, expected);

    for (const FieldDescriptor* field : fieldsOfType(c.file, FieldDescriptor::TYPE_STRING)) {
        SCOPED_TRACE(field->full_name());
        const MessagePtr read = newMessage(field->containing_type()->full_name());
        ASSERT_TRUE(read);
        {
            // The byte FF occurs nowhere in UTF-8, so the parse must fail and be logged. The block
            // ends this log before the next one is created.
            RuntimeLog log;
            EXPECT_FALSE(read->ParseFromString(record(field, "\xFF")));
            EXPECT_NE(log.all().find(field->full_name()), std::string::npos) << log.all();
            EXPECT_NE(log.all().find("parsing"), std::string::npos) << log.all();
        }
        // C3 A9 is a valid two-byte character. It is read into the message whose parse has just
        // failed, which works because ParseFromString clears the message first.
        EXPECT_TRUE(read->ParseFromString(record(field, "\xC3\xA9")));
        EXPECT_EQ(hex(serialized(*read)), hex(record(field, "\xC3\xA9")));
        {
            // Writing is more lenient than reading: the bad byte is reported in the log but still
            // goes out unchanged.
            RuntimeLog log;
            EXPECT_EQ(hex(serialized(*holding(field, "\xFF"))), hex(record(field, "\xFF")));
            EXPECT_NE(log.all().find(field->full_name()), std::string::npos) << log.all();
            EXPECT_NE(log.all().find("serializing"), std::string::npos) << log.all();
        }
    }
}

TEST_P(Utf8Check, BytesFieldsTakeAnyBytes)
{
    for (const FieldDescriptor* field : fieldsOfType(GetParam().file, FieldDescriptor::TYPE_BYTES)) {
        const MessagePtr read = newMessage(field->containing_type()->full_name());
        ASSERT_TRUE(read);
        // The explicit length keeps the zero byte; from the bare literal the string would end
        // after FF. The record is the tag, 03, then FF 00 E9.
        const std::string data = record(field, std::string("\xFF\x00\xE9", 3));
        EXPECT_TRUE(read->ParseFromString(data)) << field->full_name();
        EXPECT_EQ(hex(serialized(*read)), hex(data));
    }
}

// A string field added to one of these schemas must be added to its row, with the enclosing
// messages in its name. GoogleTest builds test names from the row names, so they must be unique
// and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DeviceProtocol, Utf8Check,
    ::testing::Values(
        VerifiedStrings{"Power",
                        "proto_powerd.proto",
                        {"qiv3.proto.powerd.RPCError.message", "qiv3.proto.powerd.GetBatteryValue.name",
                         "qiv3.proto.powerd.RespBatteryValue.name", "qiv3.proto.powerd.RespBatteryValue.value_str",
                         "qiv3.proto.powerd.PublishValue.name"}},
        VerifiedStrings{"Printer",
                        "proto_printerd.proto",
                        {"qiv3.proto.printerd.RPCError.message", "qiv3.proto.printerd.PrintText.text",
                         "qiv3.proto.printerd.PrintTextUTF8.text", "qiv3.proto.printerd.PrintTextUTF8.fontname"}},
        VerifiedStrings{"Gps",
                        "proto_gpsd.proto",
                        {"qiv3.proto.gpsd.RPCError.message", "qiv3.proto.gpsd.RespSatStatusDetail.satName"}},
        VerifiedStrings{"CommonReplies",
                        "proto_common.proto",
                        {"kx.proto.common.ReplyError.name", "kx.proto.common.ReplyError.message"}},
        VerifiedStrings{"Router",
                        "proto_connd_router.proto",
                        {"kx.proto.connd.router.Interface.name", "kx.proto.connd.router.Interface.description",
                         "kx.proto.connd.router.Interface.endpointPub", "kx.proto.connd.router.Interface.endpointSub",
                         "kx.proto.connd.router.Interface.endpointReq", "kx.proto.connd.router.Channel.name",
                         "kx.proto.connd.router.Channel.endpointPub", "kx.proto.connd.router.Channel.endpointSub"}},
        VerifiedStrings{"SerialInterface", "proto_connd_intf.proto", {}},
        VerifiedStrings{
            "Network",
            "proto_connd_net.proto",
            {"kx.proto.connd.net.ReqGetNetworkInterfaceIPCfg.name", "kx.proto.connd.net.ReqSetNetworkInterfaceIPCfg.name",
             "kx.proto.connd.net.ReqNewConnection.ip", "kx.proto.connd.net.ReqNewServer.ip",
             "kx.proto.connd.net.ReqSetWifiNetwork.ssid", "kx.proto.connd.net.ReqSetWifiNetwork.passphrase",
             "kx.proto.connd.net.PhyIf.IPAddr.ip", "kx.proto.connd.net.PhyIf.IPAddr.netmask",
             "kx.proto.connd.net.PhyIf.name", "kx.proto.connd.net.PhyIf.macaddr",
             "kx.proto.connd.net.PhyIf.default_gateway", "kx.proto.connd.net.PhyIf.aliases",
             "kx.proto.connd.net.PhyIf.description", "kx.proto.connd.net.PhyIfIPCfg.ip_address",
             "kx.proto.connd.net.PhyIfIPCfg.netmask", "kx.proto.connd.net.PhyIfIPCfg.gateway",
             "kx.proto.connd.net.WifiNetworkInfo.ssid"}},
        VerifiedStrings{"Bluetooth",
                        "proto_connd_bt.proto",
                        {"kx.proto.connd.bt.BTDeviceInfo.address", "kx.proto.connd.bt.BTDeviceInfo.name",
                         "kx.proto.connd.bt.ReqPasskeyInput.passkey", "kx.proto.connd.bt.ReqConnect.address",
                         "kx.proto.connd.bt.ReqDisconnect.address", "kx.proto.connd.bt.ReqDorvelResync.address",
                         "kx.proto.connd.bt.ReqDorvelComplete.address", "kx.proto.connd.bt.ReqConnectPriority.address",
                         "kx.proto.connd.bt.ReqSetPIN.address", "kx.proto.connd.bt.EvtDeviceStatusChanged.address",
                         "kx.proto.connd.bt.EvtVSPConnected.endpoint"}},
        VerifiedStrings{"Usb",
                        "proto_connd_usb.proto",
                        {"kx.proto.connd.usb.EvtUSBDeviceAdded.name",
                         "kx.proto.connd.usb.EvtUSBDeviceAdded.NetworkDevice.netInterface",
                         "kx.proto.connd.usb.EvtUSBDeviceRemoved.name"}},
        VerifiedStrings{"DeviceNetwork",
                        "proto_qiv3net.proto",
                        {"qiv3.proto.qiv3net.RPCError.message", "qiv3.proto.qiv3net.DeviceStatus.name",
                         "qiv3.proto.qiv3net.DeviceStatus.endpoint", "qiv3.proto.qiv3net.DataTransfer.sourceId",
                         "qiv3.proto.qiv3net.DataTransfer.destId", "qiv3.proto.qiv3net.NetworkPeerEvent.peerName",
                         "qiv3.proto.qiv3net.MasterTimestamps.clockid"}}),
    CaseName());

} // namespace DeviceProtocolStringsTest
