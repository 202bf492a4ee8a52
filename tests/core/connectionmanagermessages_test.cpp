/*
 * Fixes the protobuf encoding of five message families byte for byte. The first tables pair a
 * message built through the generated classes with the hex text it must serialize to, and feed the
 * parameterized ByteTable suite. Further tables drive the Read, Combine and ParseFailure suites
 * with raw bytes, for parsing, merging and refused input. The two tests at the end follow the
 * oneof named msg through parsing, merging and clearing, once by reflection over all five Reply
 * types and once through the generated accessors.
 */
#include "deviceprotocoltables.h"
#include "proto_connd_bt.pb.h"
#include "proto_connd_intf.pb.h"
#include "proto_connd_net.pb.h"
#include "proto_connd_router.pb.h"
#include "proto_connd_usb.pb.h"

#include <gtest/gtest.h>

using namespace DeviceProtocolTest;
namespace Router = kx::proto::connd::router;
namespace Intf = kx::proto::connd::intf;
namespace Net = kx::proto::connd::net;
namespace Bt = kx::proto::connd::bt;
namespace Usb = kx::proto::connd::usb;

// The connection manager's router, serial interface, network, Bluetooth and
// USB messages.
namespace ConnectionManagerMessagesTest {

// Each field starts with a tag, the field number times 8 plus the wire type: 2A is 42 = 5 * 8 + 2,
// field 5 with a length in front of its content. Calling a mutable_ accessor is enough to select a
// oneof member, so an empty request is still written, as 2A 00, whereas an envelope with nothing
// selected gives no bytes. A number field holding zero is left out: asking for COMPUTER_A, which
// is 0, gives 22 00. A negative enum value is extended to 64 bits and takes ten bytes.
const std::vector<ByteCase> routerCases = {
    {"AllInterfacesAsked", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) { m.mutable_getinterfaces(); }), "2A 00"},
    {"AllChannelsAsked", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) { m.mutable_getchannels(); }), "32 00"},
    {"RouterOk", "proto_connd_router.proto", "kx.proto.connd.router.Reply",
     build<Router::Reply>([](auto& m) { m.mutable_ok(); }), "0A 00"},
    {"NothingSelected", "proto_connd_router.proto", "kx.proto.connd.router.Event",
     build<Router::Event>([](auto&) {}), ""},
    {"RouteAdded", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) {
         // Repeated calls of mutable_addroute() return the same submessage, so both fields end up
         // in one record. 300 does not fit in seven bits: its low seven bits, 2C, are written
         // first with the continuation bit as AC, then 02, since 2 * 128 + 44 = 300. The length 05
         // counts 08 04 10 AC 02.
         m.mutable_addroute()->set_id(Router::RADIO_AUX2);
         m.mutable_addroute()->set_linkid(300);
     }),
     "52 05 08 04 10 AC 02"},
    {"RouteSetAsOnePackedRecord", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) {
         m.mutable_setroute()->set_id(Router::MODEM);
         // Numbers in a repeated field share one tag and one length. The 04 in 12 04 01 02 AC 02
         // counts bytes, not elements: three links take four bytes because 300 needs two.
         for (const unsigned link : {1U, 2U, 300U})
             m.mutable_setroute()->add_interfaces(link);
     }),
     "4A 08 08 06 12 04 01 02 AC 02"},
    {"ZeroChannelIsAListElement", "proto_connd_router.proto", "kx.proto.connd.router.Reply",
     build<Router::Reply>([](auto& m) {
         // COMPUTER_A is 0. As a single field it would be left out, but in a list it must be
         // written, or the list would come back one element short: 0A 03 00 02 09 holds three
         // channels.
         for (const Router::ChannelId channel : {Router::COMPUTER_A, Router::TAB, Router::BLUETOOTH})
             m.mutable_getinterfaceroutes()->add_channels(channel);
     }),
     "42 05 0A 03 00 02 09"},
    {"InterfaceUnregistered", "proto_connd_router.proto", "kx.proto.connd.router.Event",
     build<Router::Event>([](auto& m) {
         // Lengths add up from the inside: linkid and type take four bytes, 08 05 10 02; their own
         // tag and length make six, which is the length the event's member carries.
         m.mutable_interfaceunregistered()->mutable_interface()->set_linkid(5);
         m.mutable_interfaceunregistered()->mutable_interface()->set_type(Router::INTF_TYPE_BT);
     }),
     "12 06 0A 04 08 05 10 02"},
    {"EmptyInterfaceRegistered", "proto_connd_router.proto", "kx.proto.connd.router.ReqRegisterInterface",
     build<Router::ReqRegisterInterface>([](auto& m) { m.mutable_interface(); }), "0A 00"},
    {"UpdateIfExists", "proto_connd_router.proto", "kx.proto.connd.router.ReqRegisterInterface",
     build<Router::ReqRegisterInterface>([](auto& m) { m.set_updateifexists(true); }), "10 01"},
    {"FirstChannelAskedFor", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) { m.mutable_getchannel()->set_id(Router::COMPUTER_A); }), "22 00"},
    {"InterfaceZeroAskedFor", "proto_connd_router.proto", "kx.proto.connd.router.Request",
     build<Router::Request>([](auto& m) { m.mutable_getinterface(); }), "1A 00"},
    {"NegativeChannel", "proto_connd_router.proto", "kx.proto.connd.router.ReqGetChannel",
     build<Router::ReqGetChannel>([](auto& m) { m.set_id(Router::ChannelId(-1)); }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"ChannelWithoutNumberThree", "proto_connd_router.proto", "kx.proto.connd.router.Channel",
     build<Router::Channel>([](auto& m) {
         // The value 10 is written as 0A, the same byte that elsewhere is the tag of field 1. Its
         // position after the tag 08 makes it a value.
         m.set_id(Router::TESTMACHINE);
         m.set_name("c");
         m.set_endpointsub("s");
     }),
     "08 0A 12 01 63 2A 01 73"},
    {"InterfacesListed", "proto_connd_router.proto", "kx.proto.connd.router.Reply",
     build<Router::Reply>([](auto& m) {
         m.mutable_getinterfaces()->add_interfaces()->set_endpointreq("r");
         // The second element has no content but is written as 0A 00, so the reader still counts
         // two interfaces. The list is 5 + 2 = 7 bytes long.
         m.mutable_getinterfaces()->add_interfaces();
     }),
     "2A 07 0A 03 3A 01 72 0A 00"},
};

// These entries separate a configuration that is present but all zero, 1A 02 0A 00, from one that
// is absent, 1A 00; a reader can tell the two apart through has_config(). The data packet passes
// an explicit length of 3 because its literal begins with a null byte, where a plain C string
// would end. A number that the enum does not declare, such as 7 for the data bits, is written as
// it is.
const std::vector<ByteCase> serialInterfaceCases = {
    {"SerialConfigurationAsked", "proto_connd_intf.proto", "kx.proto.connd.intf.Request",
     build<Intf::Request>([](auto& m) { m.mutable_getserialcfg(); }), "0A 00"},
    {"FastEvenTwoStopBits", "proto_connd_intf.proto", "kx.proto.connd.intf.Request",
     build<Intf::Request>([](auto& m) {
         // mutable_config() creates the submessage inside the request. The pointer stays owned by
         // the request and is valid only while that member is set.
         Intf::CfgIfSerial* config = m.mutable_setserialcfg()->mutable_config();
         // 115200 takes three groups of seven bits, lowest first: 80 84 07 is 0 + 4 * 128 + 7 *
         // 16384.
         config->set_baudrate(115200);
         // DB_8 is the enum's zero value, so no field 2 appears in the expected bytes, although it
         // is set here. Eight data bits are what a reader assumes when the field is missing.
         config->set_databits(Intf::CfgIfSerial::DB_8);
         config->set_parity(Intf::CfgIfSerial::PAR_EVEN);
         config->set_stopbits(Intf::CfgIfSerial::SB_TWO);
     }),
     "12 0A 0A 08 08 80 84 07 18 02 20 02"},
    {"SerialOk", "proto_connd_intf.proto", "kx.proto.connd.intf.Reply",
     build<Intf::Reply>([](auto& m) { m.mutable_ok(); }), "0A 00"},
    {"ZeroConfigurationPresent", "proto_connd_intf.proto", "kx.proto.connd.intf.Reply",
     build<Intf::Reply>([](auto& m) { m.mutable_getserialcfg()->mutable_config(); }), "1A 02 0A 00"},
    {"ConfigurationAbsent", "proto_connd_intf.proto", "kx.proto.connd.intf.Reply",
     build<Intf::Reply>([](auto& m) { m.mutable_getserialcfg(); }), "1A 00"},
    {"Loopback", "proto_connd_intf.proto", "kx.proto.connd.intf.ConnCheck",
     build<Intf::ConnCheck>([](auto& m) { m.set_enable_loopback(true); }), "08 01"},
    {"PacketOfAnyBytes", "proto_connd_intf.proto", "kx.proto.connd.intf.DataPacket",
     build<Intf::DataPacket>([](auto& m) { m.set_data(std::string("\x00\xFF\x41", 3)); }), "0A 03 00 FF 41"},
    {"UsualSettingsWriteNothing", "proto_connd_intf.proto", "kx.proto.connd.intf.CfgIfSerial",
     build<Intf::CfgIfSerial>([](auto&) {}), ""},
    {"SevenIsNoBitCount", "proto_connd_intf.proto", "kx.proto.connd.intf.CfgIfSerial",
     build<Intf::CfgIfSerial>([](auto& m) { m.set_databits(Intf::CfgIfSerial::DataBits(7)); }), "10 07"},
    {"SevenDataBits", "proto_connd_intf.proto", "kx.proto.connd.intf.CfgIfSerial",
     build<Intf::CfgIfSerial>([](auto& m) {
         // The enum's number is written, not the count of bits: DB_7 is 1, hence 10 01. Casting a
         // bit count to the enum would give a different, undeclared value, as SevenIsNoBitCount
         // shows.
         m.set_databits(Intf::CfgIfSerial::DB_7);
         m.set_stopbits(Intf::CfgIfSerial::SB_ONE_HALF);
     }),
     "10 01 20 01"},
    {"ZeroConfigurationToSet", "proto_connd_intf.proto", "kx.proto.connd.intf.ReqSetSerialCfg",
     build<Intf::ReqSetSerialCfg>([](auto& m) { m.mutable_config(); }), "0A 00"},
};

// Several choices here are zero values and leave no trace on the wire. NTPSERVER_STATUS gives 72
// 00, an empty request which still selects its member, while start and stop add 08 01 and 08 02.
// STATIC likewise gives an empty configuration, 12 00, and DHCP gives 12 02 08 01. Giving these
// enums a different zero value would change what such empty records mean to the peer.
const std::vector<ByteCase> networkCases = {
    {"EnableWifi", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>([](auto& m) { m.mutable_enablewifi(); }), "3A 00"},
    {"NetworkOk", "proto_connd_net.proto", "kx.proto.connd.net.Reply",
     build<Net::Reply>([](auto& m) { m.mutable_ok(); }), "0A 00"},
    {"StartTimeServer", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>(
         [](auto& m) { m.mutable_startstopntpserver()->set_reqtype(Net::ReqStartStopNTPServer::NTPSERVER_START); }),
     "72 02 08 01"},
    {"StopTimeServer", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>(
         [](auto& m) { m.mutable_startstopntpserver()->set_reqtype(Net::ReqStartStopNTPServer::NTPSERVER_STOP); }),
     "72 02 08 02"},
    {"TimeServerStatusIsEmpty", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>(
         [](auto& m) { m.mutable_startstopntpserver()->set_reqtype(Net::ReqStartStopNTPServer::NTPSERVER_STATUS); }),
     "72 00"},
    {"NewConnectionLink", "proto_connd_net.proto", "kx.proto.connd.net.ReplyNewConnection",
     build<Net::ReplyNewConnection>([](auto& m) { m.set_interface_linkid(300); }), "08 AC 02"},
    {"CloseConnection", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>([](auto& m) { m.mutable_closeconnection()->set_interface_linkid(300); }), "32 03 08 AC 02"},
    {"TcpServer", "proto_connd_net.proto", "kx.proto.connd.net.Request",
     build<Net::Request>([](auto& m) {
         // The three calls fill the same newserver message. Its length 09 is made up of two bytes
         // for the protocol, three for the text and four for the port.
         m.mutable_newserver()->set_protocol(Net::TCP);
         m.mutable_newserver()->set_ip("1");
         // 21969 = 81 + 43 * 128 + 1 * 16384, which gives D1 AB 01: the first two bytes are 51 and
         // 2B with the continuation bit added.
         m.mutable_newserver()->set_port(21969);
     }),
     "2A 09 08 01 12 01 31 18 D1 AB 01"},
    {"DhcpConfigurationUnderNumberTwo", "proto_connd_net.proto", "kx.proto.connd.net.ReplyGetNetworkInterfaceIPCfg",
     build<Net::ReplyGetNetworkInterfaceIPCfg>([](auto& m) { m.mutable_config()->set_mode(Net::DHCP); }),
     "12 02 08 01"},
    {"DhcpConfigurationReplied", "proto_connd_net.proto", "kx.proto.connd.net.Reply",
     build<Net::Reply>([](auto& m) { m.mutable_getnetworkinterfaceipcfg()->mutable_config()->set_mode(Net::DHCP); }),
     "22 04 12 02 08 01"},
    {"StaticConfigurationPresent", "proto_connd_net.proto", "kx.proto.connd.net.ReplyGetNetworkInterfaceIPCfg",
     build<Net::ReplyGetNetworkInterfaceIPCfg>([](auto& m) { m.mutable_config()->set_mode(Net::STATIC); }),
     "12 00"},
    {"WeakSelectedNetwork", "proto_connd_net.proto", "kx.proto.connd.net.WifiNetworkInfo",
     build<Net::WifiNetworkInfo>([](auto& m) {
         // A negative number is extended to 64 bits before it is written, so -60 takes ten bytes,
         // C4 FF ... 01, where 60 would take one. The lowest seven bits of -60 are 44, and the
         // continuation bit makes that C4.
         m.set_signallevel(-60);
         m.set_selected(true);
     }),
     "20 C4 FF FF FF FF FF FF FF FF 01 30 01"},
    {"WifiConnected", "proto_connd_net.proto", "kx.proto.connd.net.Event",
     build<Net::Event>([](auto& m) {
         // CONNECTED is written as 08 04. Together with the network, 12 02 30 01, the status is
         // six bytes long, and the event's member eight.
         m.mutable_wifistatuschanged()->mutable_status()->set_connstatus(Net::CONNECTED);
         m.mutable_wifistatuschanged()->mutable_status()->mutable_network()->set_selected(true);
     }),
     "0A 08 0A 06 08 04 12 02 30 01"},
    {"InterfaceWithAliasesAndAnAddress", "proto_connd_net.proto", "kx.proto.connd.net.PhyIf",
     build<Net::PhyIf>([](auto& m) {
         m.set_link_up(true);
         // Strings in a repeated field cannot be packed: each alias has its own tag and length, 2A
         // 01 61 and 2A 01 62, in the order they were added.
         m.add_aliases("a");
         m.add_aliases("b");
         m.add_ipaddrs()->set_ip("c");
         m.set_type(Net::PhyIf::TYPE_WIFI_PLATFORM);
     }),
     "20 01 2A 01 61 2A 01 62 32 03 0A 01 63 40 03"},
    {"EmptyAliasIsWritten", "proto_connd_net.proto", "kx.proto.connd.net.PhyIf",
     build<Net::PhyIf>([](auto& m) { m.add_aliases(""); }), "2A 00"},
    {"EmptyInterfaceIsCounted", "proto_connd_net.proto", "kx.proto.connd.net.ReplyGetNetworkInterfaces",
     build<Net::ReplyGetNetworkInterfaces>([](auto& m) {
         // Unlike the mutable_ accessors, add_list() appends a new element at each call. The first
         // stays empty and is written as 0A 00 ahead of the second, so the interfaces keep their
         // positions.
         m.add_list();
         m.add_list()->set_link_up(true);
     }),
     "0A 00 0A 02 20 01"},
    {"UndeclaredInterfaceType", "proto_connd_net.proto", "kx.proto.connd.net.PhyIf",
     build<Net::PhyIf>([](auto& m) { m.set_type(Net::PhyIf::InterfaceType(7)); }), "40 07"},
    {"NegativeInterfaceType", "proto_connd_net.proto", "kx.proto.connd.net.PhyIf",
     build<Net::PhyIf>([](auto& m) { m.set_type(Net::PhyIf::InterfaceType(-1)); }),
     "40 FF FF FF FF FF FF FF FF FF 01"},
    {"ScanResultChanged", "proto_connd_net.proto", "kx.proto.connd.net.Event",
     build<Net::Event>([](auto& m) {
         m.mutable_wifiscanresultchanged()->add_list()->set_ssid("n");
         // The empty second result adds 0A 00, two bytes after the five of the first, so the list
         // is 07 long.
         m.mutable_wifiscanresultchanged()->add_list();
     }),
     "12 07 0A 03 12 01 6E 0A 00"},
};

// Field numbers from 16 on need a tag of two bytes: field 16 gives 16 * 8 + 2 = 130, written as 82
// 01, and field 17 gives 8A 01. BT_CONNECTED is 0 and a false switch is 0 as well, so a connected
// status (6A 00) and a switch turned off (62 00) are empty records; the selected member alone
// carries the meaning. A session id with all 64 bits set takes ten bytes, nine times seven bits
// and one bit left over.
const std::vector<ByteCase> bluetoothCases = {
    {"StatusAsked", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_status(); }), "2A 00"},
    {"BluetoothOn", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_btenable(); }), "0A 00"},
    {"DorvelOff", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_dorvelenable()->set_enable(false); }), "62 00"},
    {"DorvelOn", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_dorvelenable()->set_enable(true); }), "62 02 08 01"},
    {"BestRssiStrategy", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>(
         [](auto& m) { m.mutable_connectstrategy()->set_strategy(Bt::CONNECT_STRATEGY_BEST_TIMING_DEVICE_RSSI); }),
     "72 02 08 02"},
    {"EmptyPinUnderATwoByteTag", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_setpin(); }), "82 01 00"},
    {"EmptySessionUnderATwoByteTag", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) { m.mutable_setnelvorasessionid(); }), "8A 01 00"},
    {"BluetoothOk", "proto_connd_bt.proto", "kx.proto.connd.bt.Reply",
     build<Bt::Reply>([](auto& m) { m.mutable_ok(); }), "0A 00"},
    {"ServiceStatus", "proto_connd_bt.proto", "kx.proto.connd.bt.Reply",
     build<Bt::Reply>([](auto& m) {
         m.mutable_status()->set_enabled(true);
         // The field is number 3, so its tag is 18 and directly follows the 08 01 of enabled;
         // number 2 does not occur in these bytes.
         m.mutable_status()->set_dorvel_enabled(true);
         m.mutable_status()->set_strategy(Bt::CONNECT_STRATEGY_ALL_DEVICES_NODORVEL);
     }),
     "1A 06 08 01 18 01 20 01"},
    {"NoDevices", "proto_connd_bt.proto", "kx.proto.connd.bt.Reply",
     build<Bt::Reply>([](auto& m) { m.mutable_getdevices(); }), "22 00"},
    {"OneDisconnectedDevice", "proto_connd_bt.proto", "kx.proto.connd.bt.Reply",
     build<Bt::Reply>([](auto& m) {
         Bt::BTDeviceInfo* device = m.mutable_getdevices()->add_device();
         device->set_status(Bt::BT_DISCONNECTED);
         // The tag and the ten bytes of -1 make eleven, and the status adds two: the device is 0D
         // = 13 bytes long, and the list around it 0F = 15.
         device->set_rssi(-1);
     }),
     "22 0F 0A 0D 18 01 20 FF FF FF FF FF FF FF FF FF 01"},
    {"NamedDevice", "proto_connd_bt.proto", "kx.proto.connd.bt.BTDeviceInfo",
     build<Bt::BTDeviceInfo>([](auto& m) {
         m.set_name("abc");
         m.set_status(Bt::BT_DISCONNECTED);
     }),
     "12 03 61 62 63 18 01"},
    {"VspReadyBeforeItsLink", "proto_connd_bt.proto", "kx.proto.connd.bt.BTDeviceInfo",
     build<Bt::BTDeviceInfo>([](auto& m) {
         // Readiness is field 10 and the link field 11, so the expected bytes have 50 01 before 58
         // 03.
         m.set_vsp_ready(true);
         m.set_vsp_interface_linkid(3);
     }),
     "50 01 58 03"},
    {"ConnectedDeviceCarriesNoStatus", "proto_connd_bt.proto", "kx.proto.connd.bt.BTDeviceInfo",
     build<Bt::BTDeviceInfo>([](auto& m) {
         // Setting the zero value changes nothing in the output: there is no tag 18, as there is
         // for the disconnected device above. A reader cannot tell this from a record whose sender
         // never set a status.
         m.set_status(Bt::BT_CONNECTED);
         m.set_address_type(Bt::BTADDRTYPE_RANDOM_PRIVATE_UNRESOLVABLE);
         m.set_dorvel_synched(true);
     }),
     "48 03 60 01"},
    {"WholeSessionId", "proto_connd_bt.proto", "kx.proto.connd.bt.ReqNelvoraSessionId",
     build<Bt::ReqNelvoraSessionId>([](auto& m) { m.set_sessionid(~0ULL); }), "08 FF FF FF FF FF FF FF FF FF 01"},
    {"UndeclaredStrategy", "proto_connd_bt.proto", "kx.proto.connd.bt.ReplyStatus",
     build<Bt::ReplyStatus>([](auto& m) { m.set_strategy(Bt::ConnectStrategy(7)); }), "20 07"},
    {"PinForADevice", "proto_connd_bt.proto", "kx.proto.connd.bt.Request",
     build<Bt::Request>([](auto& m) {
         m.mutable_setpin()->set_address("A");
         // 1234 = 82 + 9 * 128, written as D2 09. With its tag that is three bytes, and the
         // address adds three more, hence the length 06 after the two-byte tag 82 01.
         m.mutable_setpin()->set_pin(1234);
     }),
     "82 01 06 0A 01 41 10 D2 09"},
    {"EnabledChanged", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_enabledchanged()->set_enabled(true); }), "0A 02 08 01"},
    {"DisabledChanged", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_enabledchanged(); }), "0A 00"},
    {"PairingCanceledByTheDevice", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_pairingcanceled()->set_byuser(false); }), "52 00"},
    {"DevicePairing", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_devicestatuschanged()->set_status(Bt::BT_PAIRING); }), "6A 02 10 04"},
    {"DeviceConnectedStatus", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_devicestatuschanged()->set_status(Bt::BT_CONNECTED); }), "6A 00"},
    {"NegativeDeviceStatus", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_devicestatuschanged()->set_status(Bt::BTDeviceStatus(-1)); }),
     "6A 0B 10 FF FF FF FF FF FF FF FF FF 01"},
    {"ConnectedWithoutDevice", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_deviceconnected(); }), "22 00"},
    {"ConnectedWithAnEmptyDevice", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_deviceconnected()->mutable_device(); }), "22 02 0A 00"},
    {"AuthenticationFailed", "proto_connd_bt.proto", "kx.proto.connd.bt.Event",
     build<Bt::Event>([](auto& m) { m.mutable_authenticationfailed()->mutable_device(); }), "72 02 0A 00"},
    {"VspConnectedDeviceFirst", "proto_connd_bt.proto", "kx.proto.connd.bt.EvtVSPConnected",
     build<Bt::EvtVSPConnected>([](auto& m) {
         // The endpoint is set before the device, yet the expected bytes begin with the device:
         // the output follows the field numbers, not the order of the calls.
         m.set_endpoint("x");
         m.mutable_device();
     }),
     "0A 00 12 01 78"},
};

// The serial and the network device of an added USB device are separate fields, not members of a
// oneof: both can be present at once, as 1A 00 22 00. The members of Request, Reply and Event, by
// contrast, exclude each other. An event whose added device has no content is still written as 0A
// 00, which differs from an envelope with no member.
const std::vector<ByteCase> usbCases = {
    {"EnumerateDevices", "proto_connd_usb.proto", "kx.proto.connd.usb.Request",
     build<Usb::Request>([](auto& m) { m.mutable_enumeratedevices(); }), "0A 00"},
    {"NoRequest", "proto_connd_usb.proto", "kx.proto.connd.usb.Request", build<Usb::Request>([](auto&) {}), ""},
    {"UsbOk", "proto_connd_usb.proto", "kx.proto.connd.usb.Reply",
     build<Usb::Reply>([](auto& m) { m.mutable_ok(); }), "0A 00"},
    {"DeviceRemovedFromPortThree", "proto_connd_usb.proto", "kx.proto.connd.usb.Event",
     build<Usb::Event>([](auto& m) { m.mutable_usbdeviceremoved()->set_portnumber(3); }), "12 02 10 03"},
    {"NegativePort", "proto_connd_usb.proto", "kx.proto.connd.usb.EvtUSBDeviceRemoved",
     build<Usb::EvtUSBDeviceRemoved>([](auto& m) { m.set_portnumber(-1); }), "10 FF FF FF FF FF FF FF FF FF 01"},
    {"SerialDeviceAdded", "proto_connd_usb.proto", "kx.proto.connd.usb.EvtUSBDeviceAdded",
     build<Usb::EvtUSBDeviceAdded>([](auto& m) {
         m.set_portnumber(2);
         // The accessor creates the submessage, and the link inside makes it 1A 02 08 05. Without
         // the link it would still be written, as 1A 00.
         m.mutable_serialdevice()->set_interface_linkid(5);
     }),
     "10 02 1A 02 08 05"},
    {"SerialDeviceAddedEvent", "proto_connd_usb.proto", "kx.proto.connd.usb.Event",
     build<Usb::Event>([](auto& m) {
         // The content is the same as in the entry before; the event puts only its own tag and the
         // length 06 in front of it.
         m.mutable_usbdeviceadded()->set_portnumber(2);
         m.mutable_usbdeviceadded()->mutable_serialdevice()->set_interface_linkid(5);
     }),
     "0A 06 10 02 1A 02 08 05"},
    {"SerialAndNetworkDevice", "proto_connd_usb.proto", "kx.proto.connd.usb.EvtUSBDeviceAdded",
     build<Usb::EvtUSBDeviceAdded>([](auto& m) {
         // Calling the accessor and ignoring its result is enough to make the submessage present.
         // Reading serialdevice() would not do so.
         m.mutable_serialdevice();
         m.mutable_networkdevice();
     }),
     "1A 00 22 00"},
    {"SerialDeviceOnLinkThreeHundred", "proto_connd_usb.proto", "kx.proto.connd.usb.EvtUSBDeviceAdded",
     build<Usb::EvtUSBDeviceAdded>([](auto& m) { m.mutable_serialdevice()->set_interface_linkid(300); }),
     "1A 03 08 AC 02"},
    {"EmptyDeviceAdded", "proto_connd_usb.proto", "kx.proto.connd.usb.Event",
     build<Usb::Event>([](auto& m) { m.mutable_usbdeviceadded(); }), "0A 00"},
    {"NetworkDeviceNamed", "proto_connd_usb.proto", "kx.proto.connd.usb.EvtUSBDeviceAdded",
     build<Usb::EvtUSBDeviceAdded>([](auto& m) {
         m.set_name("u");
         m.mutable_networkdevice()->set_netinterface("n");
     }),
     "0A 01 75 22 03 0A 01 6E"},
};

// ValuesIn copies the entries while the program's static objects are set up, so the tables must
// stand above these lines in the same source file, where they are initialized first. The prefix
// keeps the five instantiations of one suite apart. GoogleTest needs the names from CaseName() to
// be unique within an instantiation and to hold only letters, digits and underscores, so a new
// entry must keep to that.
INSTANTIATE_TEST_SUITE_P(Router, ByteTable, ::testing::ValuesIn(routerCases), CaseName());
INSTANTIATE_TEST_SUITE_P(SerialInterface, ByteTable, ::testing::ValuesIn(serialInterfaceCases), CaseName());
INSTANTIATE_TEST_SUITE_P(Network, ByteTable, ::testing::ValuesIn(networkCases), CaseName());
INSTANTIATE_TEST_SUITE_P(Bluetooth, ByteTable, ::testing::ValuesIn(bluetoothCases), CaseName());
INSTANTIATE_TEST_SUITE_P(Usb, ByteTable, ::testing::ValuesIn(usbCases), CaseName());

// A later member replaces an earlier one, the same member twice merges, and a
// packed list and single values read into one list.
INSTANTIATE_TEST_SUITE_P(
    ConnectionManager, Read,
    ::testing::Values(
        ReadCase{"LaterRouterMemberReplaces", "kx.proto.connd.router.Request", "1A 02 08 01 2A 00", "2A 00"},
        ReadCase{"SameRouterMemberMerges", "kx.proto.connd.router.Request", "1A 02 08 01 1A 02 08 02", "1A 02 08 02"},
        ReadCase{"RouteReadOneByOne", "kx.proto.connd.router.ReqSetRoute", "08 06 10 01 10 02 10 AC 02",
                 "08 06 12 04 01 02 AC 02"},
        ReadCase{"RouteReadMixed", "kx.proto.connd.router.ReqSetRoute", "12 01 01 08 06 10 02 12 02 AC 02",
                 "08 06 12 04 01 02 AC 02"},
        ReadCase{"TwoPackedRecordsOneList", "kx.proto.connd.router.ReplyGetChannelRoutes", "0A 02 01 02 0A 01 03",
                 "0A 03 01 02 03"},
        ReadCase{"ChannelsSingleThenPacked", "kx.proto.connd.router.ReplyGetInterfaceRoutes", "08 09 0A 02 00 02",
                 "0A 03 09 00 02"},
        ReadCase{"ChannelNumberThreeKept", "kx.proto.connd.router.Channel", "1A 01 41 08 01", "08 01 1A 01 41"},
        ReadCase{"LaterSerialMemberReplaces", "kx.proto.connd.intf.Request", "0A 00 12 00", "12 00"},
        ReadCase{"EarlierSerialMemberLast", "kx.proto.connd.intf.Request", "12 00 0A 00", "0A 00"},
        ReadCase{"TwoConfigurationsMerge", "kx.proto.connd.intf.Reply", "1A 08 0A 06 08 80 84 07 18 01 1A 04 0A 02 18 02",
                 "1A 08 0A 06 08 80 84 07 18 02"},
        ReadCase{"ReplyMemberInARequestIsUndeclared", "kx.proto.connd.intf.Request", "1A 00", "1A 00"},
        ReadCase{"LaterNetworkMemberReplaces", "kx.proto.connd.net.Request", "0A 00 3A 00", "3A 00"},
        ReadCase{"SameNetworkMemberMerges", "kx.proto.connd.net.Request", "22 02 08 01 22 02 18 05",
                 "22 04 08 01 18 05"},
        ReadCase{"ConfigurationNumberOneKept", "kx.proto.connd.net.ReplyGetNetworkInterfaceIPCfg", "08 01 12 00",
                 "12 00 08 01"},
        ReadCase{"LaterBluetoothMemberReplaces", "kx.proto.connd.bt.Request", "2A 00 0A 00", "0A 00"},
        ReadCase{"ConnectTwiceMerges", "kx.proto.connd.bt.Request", "42 05 0A 01 41 10 01 42 03 0A 01 42",
                 "42 05 0A 01 42 10 01"},
        ReadCase{"MemberNumberAsVarintKept", "kx.proto.connd.bt.Request", "28 00", "28 00"},
        ReadCase{"LaterEventReplaces", "kx.proto.connd.bt.Event", "0A 02 08 01 12 02 08 01", "12 02 08 01"},
        ReadCase{"EventNumberThreeKept", "kx.proto.connd.bt.Event", "1A 00", "1A 00"},
        ReadCase{"EventNumberThreeAfterTheMember", "kx.proto.connd.bt.Event", "1A 00 0A 02 08 01",
                 "0A 02 08 01 1A 00"},
        ReadCase{"ConnectedTwiceMergesTheDevice", "kx.proto.connd.bt.Event", "22 04 0A 02 18 01 22 04 0A 02 20 05",
                 "22 06 0A 04 18 01 20 05"},
        ReadCase{"LaterUsbReplyReplaces", "kx.proto.connd.usb.Reply", "0A 00 12 00", "12 00"},
        ReadCase{"EnumerateTwiceIsOne", "kx.proto.connd.usb.Request", "0A 00 0A 00", "0A 00"},
        ReadCase{"EmptySerialDevicePresent", "kx.proto.connd.usb.EvtUSBDeviceAdded", "1A 00", "1A 00"},
        ReadCase{"PortKeepsItsLow32Bits", "kx.proto.connd.usb.EvtUSBDeviceRemoved", "10 81 80 80 80 10", "10 01"}),
    CaseName());

// Each entry gives two encoded messages and the bytes expected after merging the second into the
// first; the last column equals the second message. Another oneof member replaces the first one,
// while the same member merges field by field. Lists append, the target's elements first: 12 01 01
// and 12 01 02 give 12 02 01 02. A zero value is not on the wire and so cannot overwrite: in
// NoParityLeavesOdd the second message brings only field 1, and 18 01 stays. An envelope without a
// member changes nothing.
INSTANTIATE_TEST_SUITE_P(
    ConnectionManager, Combine,
    ::testing::Values(
        CombineCase{"RouterMemberSwitches", "kx.proto.connd.router.Request", "1A 02 08 01", "2A 00", "2A 00", "2A 00"},
        CombineCase{"RouteListsAppend", "kx.proto.connd.router.ReqSetRoute", "08 06 12 01 01", "12 01 02",
                    "08 06 12 02 01 02", "12 01 02"},
        CombineCase{"NoParityLeavesOdd", "kx.proto.connd.intf.CfgIfSerial", "18 01", "08 01", "08 01 18 01", "08 01"},
        CombineCase{"SameSerialMemberMerges", "kx.proto.connd.intf.Reply", "1A 04 0A 02 08 01", "1A 04 0A 02 18 02",
                    "1A 06 0A 04 08 01 18 02", "1A 04 0A 02 18 02"},
        CombineCase{"EmptyEnvelopeKeepsTheMember", "kx.proto.connd.net.Reply", "0A 00", "", "0A 00", ""},
        CombineCase{"DevicesAppendOwnFirst", "kx.proto.connd.bt.ReplyGetDevices", "0A 03 12 01 41",
                    "0A 03 12 01 42 0A 03 12 01 43", "0A 03 12 01 41 0A 03 12 01 42 0A 03 12 01 43",
                    "0A 03 12 01 42 0A 03 12 01 43"},
        CombineCase{"DeviceCreatedAndMerged", "kx.proto.connd.bt.Event", "22 00", "22 02 0A 00", "22 02 0A 00",
                    "22 02 0A 00"},
        CombineCase{"UsbEventSwitches", "kx.proto.connd.usb.Event", "0A 02 10 02", "12 02 10 03", "12 02 10 03",
                    "12 02 10 03"},
        CombineCase{"SerialDeviceCreated", "kx.proto.connd.usb.EvtUSBDeviceAdded", "10 02", "1A 02 08 05",
                    "10 02 1A 02 08 05", "1A 02 08 05"}),
    CaseName());

// Invalid UTF-8 deep inside a record fails the whole envelope.
INSTANTIATE_TEST_SUITE_P(
    ConnectionManager, ParseFailure,
    ::testing::Values(
        BrokenInput{"ChannelEndpointFailsTheReply", "kx.proto.connd.router.Reply", "32 07 0A 05 08 01 2A 01 FF",
                    "kx.proto.connd.router.Channel.endpointSub"},
        BrokenInput{"InterfaceNameFailsTheEvent", "kx.proto.connd.router.Event", "0A 05 0A 03 1A 01 FF",
                    "kx.proto.connd.router.Interface.name"},
        BrokenInput{"ErrorTextFailsTheSerialReply", "kx.proto.connd.intf.Reply", "12 03 12 01 FF",
                    "kx.proto.common.ReplyError.message"},
        BrokenInput{"PassphraseFailsTheRequest", "kx.proto.connd.net.Request", "5A 03 12 01 FF",
                    "kx.proto.connd.net.ReqSetWifiNetwork.passphrase"},
        BrokenInput{"OneBadAliasFailsTheList", "kx.proto.connd.net.Reply", "1A 08 0A 06 2A 01 61 2A 01 FF",
                    "kx.proto.connd.net.PhyIf.aliases"},
        BrokenInput{"AddressInsideAnInterfaceFails", "kx.proto.connd.net.PhyIf", "32 05 0A 01 61 12 01 FF",
                    "kx.proto.connd.net.PhyIf.IPAddr.netmask"},
        BrokenInput{"ConnectAddressFailsTheRequest", "kx.proto.connd.bt.Request", "42 03 0A 01 FF",
                    "kx.proto.connd.bt.ReqConnect.address"},
        BrokenInput{"DeviceNameFailsTheReply", "kx.proto.connd.bt.Reply", "22 05 0A 03 12 01 FF",
                    "kx.proto.connd.bt.BTDeviceInfo.name"},
        BrokenInput{"StatusAddressFailsTheEvent", "kx.proto.connd.bt.Event", "6A 03 0A 01 FF",
                    "kx.proto.connd.bt.EvtDeviceStatusChanged.address"},
        BrokenInput{"RemovedNameFailsTheEvent", "kx.proto.connd.usb.Event", "12 03 0A 01 FF",
                    "kx.proto.connd.usb.EvtUSBDeviceRemoved.name"},
        BrokenInput{"MemberLongerThanTheEnvelope", "kx.proto.connd.usb.Event", "0A 05 10 02", ""},
        BrokenInput{"PackedListCutShort", "kx.proto.connd.router.ReplyGetChannelRoutes", "0A 02 AC", ""}),
    CaseName());

// Every Reply of the connection manager begins with the common replies.
TEST(ConnectionManagerReplies, EveryReplyCarriesTheCommonAnswersAlike)
{
    // The five Reply types are separate classes, so the test creates them by name and works
    // through reflection; one body then covers them all.
    for (const char* type : {"kx.proto.connd.router.Reply", "kx.proto.connd.intf.Reply", "kx.proto.connd.net.Reply",
                             "kx.proto.connd.bt.Reply", "kx.proto.connd.usb.Reply"}) {
        // Adds the type name to each failure message in this pass, since the checks are the same
        // for all five types.
        SCOPED_TRACE(type);
        const MessagePtr reply = newMessage(type);
        ASSERT_TRUE(reply);
        const google::protobuf::OneofDescriptor* msg = reply->GetDescriptor()->FindOneofByName("msg");
        // The calls below hand this descriptor to reflection, which needs a valid one, so the test
        // stops here if the oneof has been renamed.
        ASSERT_TRUE(msg);
        const google::protobuf::Reflection* reflection = reply->GetReflection();

        // Field 2 of the reply holds a six-byte error with two texts, A and B, in its fields 1 and
        // 2.
        ASSERT_TRUE(reply->ParseFromString(bytes("12 06 0A 01 41 12 01 42")));
        // The result is null when no member is set, so this is asserted before the next line reads
        // its name.
        ASSERT_TRUE(reflection->GetOneofFieldDescriptor(*reply, msg));
        EXPECT_EQ(reflection->GetOneofFieldDescriptor(*reply, msg)->name(), "error");
        EXPECT_EQ(hex(serialized(*reply)), "12 06 0A 01 41 12 01 42");

        // The ok read first is deleted by the error that follows it.
        ASSERT_TRUE(reply->ParseFromString(bytes("0A 00 12 00")));
        EXPECT_EQ(reflection->GetOneofFieldDescriptor(*reply, msg)->number(), 2);
        // Parsing clears the message first: the texts A and B from the parse before are gone, and
        // an empty error remains.
        EXPECT_EQ(hex(serialized(*reply)), "12 00");

        const MessagePtr ok = newMessage(type);
        ASSERT_TRUE(ok->ParseFromString(bytes("0A 00")));
        // Merging a reply whose selected member is ok over one that holds an error switches the
        // member and drops the error.
        reply->MergeFrom(*ok);
        EXPECT_EQ(reflection->GetOneofFieldDescriptor(*reply, msg)->name(), "ok");
        EXPECT_EQ(hex(serialized(*reply)), "0A 00");

        // A new message has no member selected, so merging it leaves ok in place. The temporary
        // lives until the end of the statement, long enough for the merge.
        reply->MergeFrom(*newMessage(type));
        EXPECT_EQ(hex(serialized(*reply)), "0A 00");
        // Clears whichever member is set, without the test having to name it. Afterwards the
        // descriptor lookup gives null and nothing is written.
        reflection->ClearOneof(reply.get(), msg);
        EXPECT_FALSE(reflection->GetOneofFieldDescriptor(*reply, msg));
        EXPECT_EQ(serialized(*reply), "");
    }
}

// Switching members through the classes deletes the one set before; clearing
// leaves nothing to write.
TEST(ConnectionManagerEnvelopes, SettingAMemberDeletesTheOtherOne)
{
    Intf::Request request;
    request.mutable_getserialcfg();
    // Calling mutable_setserialcfg() already switches the oneof. A pointer kept from
    // mutable_getserialcfg() would no longer be valid after this line.
    request.mutable_setserialcfg()->mutable_config()->set_baudrate(9600);
    EXPECT_EQ(request.msg_case(), Intf::Request::kSetSerialCfg);
    EXPECT_FALSE(request.has_getserialcfg());
    request.clear_msg();
    EXPECT_EQ(request.msg_case(), Intf::Request::MSG_NOT_SET);
    EXPECT_EQ(serialized(request), "");

    // A member not set reads as its empty default.
    Usb::Event event;
    event.mutable_usbdeviceremoved()->set_portnumber(3);
    // The const accessor reads a default instance and leaves the oneof alone.
    // mutable_usbdeviceadded() would instead select that member and delete the removal set above.
    EXPECT_EQ(event.usbdeviceadded().portnumber(), 0);
    EXPECT_FALSE(event.usbdeviceadded().has_serialdevice());

    Bt::Event bluetooth;
    // The member is selected although its content is empty, so msg_case() tells of a connection
    // while has_device() is false. Code that handles the event has to check both.
    ASSERT_TRUE(bluetooth.ParseFromString(bytes("22 00")));
    EXPECT_EQ(bluetooth.msg_case(), Bt::Event::kDeviceConnected);
    EXPECT_FALSE(bluetooth.deviceconnected().has_device());
    // Empty input is a valid message. Parsing it succeeds and removes the member left by the parse
    // before.
    ASSERT_TRUE(bluetooth.ParseFromString(bytes("")));
    EXPECT_EQ(bluetooth.msg_case(), Bt::Event::MSG_NOT_SET);

    // A device record without a status reads as connected.
    Bt::BTDeviceInfo device;
    // The record holds only field 2, the name A. The missing status reads as the enum's zero
    // value.
    ASSERT_TRUE(device.ParseFromString(bytes("12 01 41")));
    EXPECT_EQ(device.status(), Bt::BT_CONNECTED);

    // The zero values of the network service's enums.
    EXPECT_EQ(Net::ReqNewConnection().protocol(), Net::UDP);
    // This is why a configuration written as 12 00 in the network table means a static one.
    EXPECT_EQ(Net::PhyIfIPCfg().mode(), Net::STATIC);
    EXPECT_EQ(Net::WifiStatus().connstatus(), Net::DISABLED);
}

} // namespace ConnectionManagerMessagesTest
