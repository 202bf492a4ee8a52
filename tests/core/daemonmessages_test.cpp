/*
 * Pins the protobuf wire bytes of four daemons' messages, written as hex. Each ByteCase row pairs
 * a message filled by a build lambda with the bytes it should serialize to, and the four tables
 * feed the ByteTable suite; further rows feed ParseFailure, Read and Combine with raw input
 * instead. The expected bytes rest on a few encoding rules: a key is the field number times eight
 * plus the wire type, declared fields go out in number order, a plain field at zero is left out,
 * and unknown fields follow the declared ones.
 */
#include "deviceprotocoltables.h"
#include "proto_gpsd.pb.h"
#include "proto_powerd.pb.h"
#include "proto_printerd.pb.h"
#include "proto_qiv3net.pb.h"

#include <gtest/gtest.h>

using namespace DeviceProtocolTest;
namespace Powerd = qiv3::proto::powerd;
namespace Printerd = qiv3::proto::printerd;
namespace Gpsd = qiv3::proto::gpsd;
namespace Qiv3net = qiv3::proto::qiv3net;

// The power, printer, GPS and device network daemons' messages.
namespace DaemonMessagesTest {

const std::string tenByteMinusOne = "FF FF FF FF FF FF FF FF FF 01";

// Used by the bare status and by the event wrapping it, so both rows show the same 19 bytes, the
// 13 in the event's 0A 13. The validity flag is set third but has field number 9, so it goes out
// last as 48 01. Altitude -20 is sign-extended to 64 bits and takes ten bytes: EC, eight times FF,
// then 01.
Gpsd::RespStatus receiverStatus()
{
    Gpsd::RespStatus status;
    status.set_enabled(true);
    status.set_valid_fix(true);
    status.set_status_is_valid(true);
    status.set_num_satellites(7);
    status.set_altitude(-20);
    return status;
}

// Encodes to 16 bytes, which is the 10 in the satellite report's 0A 10. The last flag has field
// number 16, so its key, 128, no longer fits in seven bits and becomes 80 01 in front of the value
// 01.
void glonassSatellite(Gpsd::RespSatStatusDetail& sat)
{
    sat.set_gnssid(Gpsd::GLONASS);
    sat.set_satname("R01");
    sat.set_cno(42);
    sat.set_qualityind(Gpsd::CODE_LOCKED_AND_TIME_SYNCED);
    sat.set_svused(true);
    sat.set_prcorrused(true);
}

// The request code rows show both ends of the enum rule. The code with value zero leaves an empty
// message, which on the wire looks the same as one never filled, while code 9, made by a cast, is
// kept and written as 08 09.
const std::vector<ByteCase> powerCases = {
    {"FirstRequestCodeWritesNothing", "proto_powerd.proto", "qiv3.proto.powerd.RPCSimpleReq",
     build<Powerd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Powerd::GETBATTERYVALUE); }), ""},
    {"SetLedsCode", "proto_powerd.proto", "qiv3.proto.powerd.RPCSimpleReq",
     build<Powerd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Powerd::SETLEDS); }), "08 07"},
    {"UndeclaredPowerCode", "proto_powerd.proto", "qiv3.proto.powerd.RPCSimpleResp",
     build<Powerd::RPCSimpleResp>([](auto& m) { m.set_reqtype(Powerd::RPCRequestType(9)); }), "08 09"},
    {"BlinkingLeds", "proto_powerd.proto", "qiv3.proto.powerd.SetLED",
     build<Powerd::SetLED>([](auto& m) {
         // The mask is a fixed32 field: key 0D is field 1 with wire type 5, followed by four
         // little-endian bytes, 05 00 00 00, however small the value.
         m.set_mask(5);
         m.set_mode(Powerd::SetLED::BLINK);
         m.set_brightness(100);
         // 500 is 3 * 128 + 116, so the varint is 116 with the continuation bit, F4, and then 03.
         m.set_blink_period(500);
     }),
     "0D 05 00 00 00 10 02 18 64 20 F4 03"},
    {"LedMaskAlone", "proto_powerd.proto", "qiv3.proto.powerd.SetLED",
     build<Powerd::SetLED>([](auto& m) { m.set_mask(5); }), "0D 05 00 00 00"},
    {"LedMaskZeroNotWritten", "proto_powerd.proto", "qiv3.proto.powerd.SetLED",
     build<Powerd::SetLED>([](auto& m) { m.set_mode(Powerd::SetLED::ON); }), "10 01"},
    {"LedMaskAsVarintIsUndeclared", "proto_powerd.proto", "qiv3.proto.powerd.SetLED",
     build<Powerd::SetLED>([](auto& m) {
         m.set_brightness(1);
         // Plants number 1 with the varint wire type, which does not match the fixed32 mask. It
         // therefore stays out of the mask and goes out after the brightness, though its number is
         // lower.
         m.GetReflection()->MutableUnknownFields(&m)->AddVarint(1, 5);
     }),
     "18 01 08 05"},
    {"Buzzer", "proto_powerd.proto", "qiv3.proto.powerd.BuzzerOn",
     build<Powerd::BuzzerOn>([](auto& m) {
         m.set_freq_hz(2000);
         // 150 is 128 + 22, giving 96 01; the frequency 2000 is 15 * 128 + 80, giving D0 0F.
         m.set_duration_ms(150);
     }),
     "08 D0 0F 10 96 01"},
    {"NegativeBatteryValue", "proto_powerd.proto", "qiv3.proto.powerd.RespBatteryValue",
     build<Powerd::RespBatteryValue>([](auto& m) {
         m.set_name("soc");
         // INT is the zero value of its enum, so no key 10 appears between the name and the value.
         m.set_data_type(Powerd::RespBatteryValue::INT);
         // A negative integer is widened to 64 bits before encoding: nine bytes FF carry 63 one
         // bits and the final 01 carries the last.
         m.set_value_int(-1);
     }),
     "0A 03 73 6F 63 18 FF FF FF FF FF FF FF FF FF 01"},
    {"BothBatteryValuesAreWritten", "proto_powerd.proto", "qiv3.proto.powerd.RespBatteryValue",
     build<Powerd::RespBatteryValue>([](auto& m) {
         m.set_data_type(Powerd::RespBatteryValue::STRING);
         m.set_value_int(3);
         // Setting the text does not clear the integer, as it would in a oneof, so fields 3 and 4
         // both go out.
         m.set_value_str("x");
     }),
     "10 01 18 03 22 01 78"},
    {"FanOff", "proto_powerd.proto", "qiv3.proto.powerd.PwrOnOff",
     build<Powerd::PwrOnOff>([](auto& m) { m.set_mask(Powerd::FAN); }), "10 80 40"},
    {"SerialAndPrinterOn", "proto_powerd.proto", "qiv3.proto.powerd.PwrOnOff",
     build<Powerd::PwrOnOff>([](auto& m) {
         m.set_on(true);
         // The flags combine into one varint, here 0x21, unlike the LED mask with its fixed four
         // bytes. In FanOff above, the false switch is left out and only the mask 8192 remains, as
         // 10 80 40.
         m.set_mask(Powerd::VCC_SER1 | Powerd::VCC_PRINTER);
     }),
     "08 01 10 21"},
    {"PowerStatus", "proto_powerd.proto", "qiv3.proto.powerd.RespPwrStatus",
     build<Powerd::RespPwrStatus>([](auto& m) { m.set_sources(Powerd::VCC_5V0 | Powerd::DIG_IO_OE5); }),
     "08 90 20"},
    {"PowerErrorCodeBeforeText", "proto_powerd.proto", "qiv3.proto.powerd.RPCError",
     build<Powerd::RPCError>([](auto& m) {
         m.set_reqtype(Powerd::PWRONOFF);
         m.set_message("busy");
     }),
     "08 02 12 04 62 75 73 79"},
    {"UndeclaredSystemMode", "proto_powerd.proto", "qiv3.proto.powerd.PmSystem",
     build<Powerd::PmSystem>([](auto& m) { m.set_mode(Powerd::PmSystem::PmSystemMode(6)); }), "08 06"},
    {"Standby", "proto_powerd.proto", "qiv3.proto.powerd.PmSystem",
     build<Powerd::PmSystem>([](auto& m) { m.set_mode(Powerd::PmSystem::PMSYS_STANDBY); }), "08 03"},
    {"PublishByName", "proto_powerd.proto", "qiv3.proto.powerd.PublishValue",
     build<Powerd::PublishValue>([](auto& m) { m.set_name("\xC3\xA9"); }), "0A 02 C3 A9"},
};

// Both text messages carry the accent as its two UTF-8 bytes; the single byte E9 is refused in the
// ParseFailure rows below. A line count may be negative and then costs ten bytes, so feeding one
// line back is 08, nine times FF, then 01.
const std::vector<ByteCase> printerCases = {
    {"FirstPrinterCodeWritesNothing", "proto_printerd.proto", "qiv3.proto.printerd.RPCSimpleReq",
     build<Printerd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Printerd::PRINTERSTATUS); }), ""},
    {"AmbientTemperatureCode", "proto_printerd.proto", "qiv3.proto.printerd.RPCSimpleReq",
     build<Printerd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Printerd::AMBIENTTEMP); }), "08 07"},
    {"UndeclaredPrinterCode", "proto_printerd.proto", "qiv3.proto.printerd.RPCError",
     build<Printerd::RPCError>([](auto& m) { m.set_reqtype(Printerd::RPCRequestType(8)); }), "08 08"},
    {"TextWithModeAndAttribute", "proto_printerd.proto", "qiv3.proto.printerd.PrintText",
     build<Printerd::PrintText>([](auto& m) {
         m.set_text("Hi");
         m.set_mode(Printerd::PrintText::SET_MODE);
         // The attribute flags together make 96, written as 18 60. The mode is 16384, or 1 << 14,
         // the smallest value that needs three varint bytes: 80 80 01.
         m.set_attribute(Printerd::PrintText::CH_DW | Printerd::PrintText::CH_DH);
     }),
     "0A 02 48 69 10 80 80 01 18 60"},
    {"TextAccentAsUtf8", "proto_printerd.proto", "qiv3.proto.printerd.PrintText",
     build<Printerd::PrintText>([](auto& m) { m.set_text("\xC3\xA9"); }), "0A 02 C3 A9"},
    {"Utf8TextAccent", "proto_printerd.proto", "qiv3.proto.printerd.PrintTextUTF8",
     build<Printerd::PrintTextUTF8>([](auto& m) { m.set_text("\xC3\xA9"); }), "0A 02 C3 A9"},
    {"Utf8TextWithFont", "proto_printerd.proto", "qiv3.proto.printerd.PrintTextUTF8",
     build<Printerd::PrintTextUTF8>([](auto& m) {
         // One letter but two bytes, and the length prefix counts bytes: 0A 02.
         m.set_text("\xC3\xBC");
         m.set_fontname("f");
     }),
     "0A 02 C3 BC 12 01 66"},
    {"BitmapIsAnyBytes", "proto_printerd.proto", "qiv3.proto.printerd.PrintBitmap",
     build<Printerd::PrintBitmap>([](auto& m) {
         // The explicit length keeps the zero byte, at which a plain literal would end. The field
         // holds raw bytes, so FF is fine here although it cannot occur in UTF-8.
         m.set_bitmap(std::string("\xFF\x00", 2));
         m.set_lines(1);
     }),
     "0A 02 FF 00 10 01"},
    {"FeedThreeLines", "proto_printerd.proto", "qiv3.proto.printerd.LineFeed",
     build<Printerd::LineFeed>([](auto& m) { m.set_lines(3); }), "08 03"},
    {"FeedBackOneLine", "proto_printerd.proto", "qiv3.proto.printerd.LineFeed",
     build<Printerd::LineFeed>([](auto& m) { m.set_lines(-1); }), "08 FF FF FF FF FF FF FF FF FF 01"},
    {"OutOfPaperHeadUp", "proto_printerd.proto", "qiv3.proto.printerd.RespPrinterStatus",
     build<Printerd::RespPrinterStatus>([](auto& m) {
         // The state is a set of bits in an integer field, and these two together give 3.
         // ONLINE_READY is zero, with no bit set, so the row after this one expects an empty
         // message.
         m.set_state(Printerd::RespPrinterStatus::OUT_OF_PAPER | Printerd::RespPrinterStatus::HEAD_UP);
     }),
     "08 03"},
    {"OnlineReadyWritesNothing", "proto_printerd.proto", "qiv3.proto.printerd.RespPrinterStatus",
     build<Printerd::RespPrinterStatus>([](auto& m) { m.set_state(Printerd::RespPrinterStatus::ONLINE_READY); }),
     ""},
    {"FrostyPrinter", "proto_printerd.proto", "qiv3.proto.printerd.RespAmbientTemp",
     build<Printerd::RespAmbientTemp>([](auto& m) { m.set_temp(-5); }), "08 FB FF FF FF FF FF FF FF FF 01"},
};

// The status event rows keep absent and empty apart: with no status nothing is written, while
// merely calling mutable_status() makes the sub-message present and costs 0A 00. The plain flags
// have no such presence, so a request to disable GPS is an empty message.
const std::vector<ByteCase> gpsCases = {
    {"StatusInNumberOrder", "proto_gpsd.proto", "qiv3.proto.gpsd.RespStatus",
     build<Gpsd::RespStatus>([](auto& m) { m = receiverStatus(); }),
     "08 01 10 01 20 07 38 EC FF FF FF FF FF FF FF FF 01 48 01"},
    {"StatusEvent", "proto_gpsd.proto", "qiv3.proto.gpsd.EventStatus",
     build<Gpsd::EventStatus>([](auto& m) { *m.mutable_status() = receiverStatus(); }),
     "0A 13 08 01 10 01 20 07 38 EC FF FF FF FF FF FF FF FF 01 48 01"},
    {"StatusEventWithoutStatus", "proto_gpsd.proto", "qiv3.proto.gpsd.EventStatus",
     build<Gpsd::EventStatus>([](auto&) {}), ""},
    {"StatusEventWithEmptyStatus", "proto_gpsd.proto", "qiv3.proto.gpsd.EventStatus",
     build<Gpsd::EventStatus>([](auto& m) { m.mutable_status(); }), "0A 00"},
    {"GlonassSatellite", "proto_gpsd.proto", "qiv3.proto.gpsd.RespSatStatusDetail",
     build<Gpsd::RespSatStatusDetail>([](auto& m) { glonassSatellite(m); }),
     "08 06 12 03 52 30 31 18 2A 20 04 28 01 80 01 01"},
    {"CorrectionsUnderTwoByteKeys", "proto_gpsd.proto", "qiv3.proto.gpsd.RespSatStatusDetail",
     build<Gpsd::RespSatStatusDetail>([](auto& m) {
         // Field 17 gives key 136, written as 88 01, and field 18 gives 144, written as 90 01;
         // one-byte keys end at field 15.
         m.set_crcorrused(true);
         m.set_docorrused(true);
     }),
     "88 01 01 90 01 01"},
    {"UndeclaredSatelliteCodes", "proto_gpsd.proto", "qiv3.proto.gpsd.RespSatStatusDetail",
     build<Gpsd::RespSatStatusDetail>([](auto& m) {
         // The casts make values by number instead of by a declared name. Both must survive as
         // plain varints, under fields 1 and 9.
         m.set_gnssid(Gpsd::GNSSID(7));
         m.set_orbitsource(Gpsd::OrbitSource(6));
     }),
     "08 07 48 06"},
    {"SatelliteReportKeepsAnEmptyEntry", "proto_gpsd.proto", "qiv3.proto.gpsd.RespSatStatus",
     build<Gpsd::RespSatStatus>([](auto& m) {
         glonassSatellite(*m.add_sats());
         // A repeated field writes every element, so an untouched one still takes 0A 00 and the
         // number of entries survives.
         m.add_sats();
     }),
     "0A 10 08 06 12 03 52 30 31 18 2A 20 04 28 01 80 01 01 0A 00"},
    {"TimePulseBeforeTheEpoch", "proto_gpsd.proto", "qiv3.proto.gpsd.EventTimePulse",
     build<Gpsd::EventTimePulse>([](auto& m) {
         m.set_is_valid(true);
         // The time is signed: -1, one second before 1970, is written in the full ten bytes and
         // not dropped or clamped.
         m.set_unixtime(-1);
     }),
     "08 01 10 FF FF FF FF FF FF FF FF FF 01"},
    {"EnableGps", "proto_gpsd.proto", "qiv3.proto.gpsd.Enable",
     build<Gpsd::Enable>([](auto& m) { m.set_en_gps(true); }), "08 01"},
    {"DisableGpsWritesNothing", "proto_gpsd.proto", "qiv3.proto.gpsd.Enable", build<Gpsd::Enable>([](auto&) {}), ""},
    {"FirstGpsCodeWritesNothing", "proto_gpsd.proto", "qiv3.proto.gpsd.RPCSimpleReq",
     build<Gpsd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Gpsd::GPS_ENABLE); }), ""},
    {"ColdReset", "proto_gpsd.proto", "qiv3.proto.gpsd.RPCSimpleReq",
     build<Gpsd::RPCSimpleReq>([](auto& m) { m.set_reqtype(Gpsd::COLD_RESET); }), "08 03"},
};

// Adds the device inside the list, which owns it. Its encoding is seven bytes, 0A 01 41 18 01 20
// 02, hence the 0A 07 in the row that uses it.
Qiv3net::DeviceStatus* deviceA(Qiv3net::DeviceList& list)
{
    Qiv3net::DeviceStatus* device = list.add_status();
    device->set_name("A");
    device->set_connected(true);
    device->set_connectcount(2);
    return device;
}

// ENABLE is zero in this daemon's codes, so a response to it has no bytes at all; an error without
// text is just its code, 08 04.
const std::vector<ByteCase> deviceNetworkCases = {
    {"NetworkStatusCode", "proto_qiv3net.proto", "qiv3.proto.qiv3net.RPCSimpleReq",
     build<Qiv3net::RPCSimpleReq>([](auto& m) { m.set_reqtype(Qiv3net::GET_NETWORK_STATUS); }), "08 02"},
    {"EnableIsTheZeroCode", "proto_qiv3net.proto", "qiv3.proto.qiv3net.RPCSimpleResp",
     build<Qiv3net::RPCSimpleResp>([](auto& m) { m.set_reqtype(Qiv3net::ENABLE); }), ""},
    {"ErrorWithoutText", "proto_qiv3net.proto", "qiv3.proto.qiv3net.RPCError",
     build<Qiv3net::RPCError>([](auto& m) { m.set_reqtype(Qiv3net::SET_PORT); }), "08 04"},
    {"NetworkWithOneDevice", "proto_qiv3net.proto", "qiv3.proto.qiv3net.RespGetNetworkStatus",
     build<Qiv3net::RespGetNetworkStatus>([](auto& m) {
         m.set_enabled(true);
         // Lengths nest: the seven device bytes and their two-byte header make up the nine of the
         // list, 12 09.
         deviceA(*m.mutable_devices());
     }),
     "08 01 12 09 0A 07 0A 01 41 18 01 20 02"},
    {"NetworkWithAnEmptyDeviceList", "proto_qiv3net.proto", "qiv3.proto.qiv3net.RespGetNetworkStatus",
     build<Qiv3net::RespGetNetworkStatus>([](auto& m) { m.mutable_devices(); }), "12 00"},
    {"SyncedPortWithPathDelay", "proto_qiv3net.proto", "qiv3.proto.qiv3net.PortStatusEvent",
     build<Qiv3net::PortStatusEvent>([](auto& m) {
         m.set_ethinterface(1);
         m.set_status(Qiv3net::PortStatusEvent::SYNCED);
         m.set_linkisup(true);
         m.mutable_stats()->mutable_pathdelay()->set_avg(150);
         // The average takes three bytes and this deviation eleven, hence 22 0E; with that header
         // the stats take sixteen, hence 22 10. Repeated mutable calls return the same
         // sub-message, so both values land in one path delay.
         m.mutable_stats()->mutable_pathdelay()->set_std(-1);
     }),
     "08 01 10 03 18 01 22 10 22 0E 08 96 01 10 FF FF FF FF FF FF FF FF FF 01"},
    {"DisabledPortLinkDown", "proto_qiv3net.proto", "qiv3.proto.qiv3net.PortStatusEvent",
     build<Qiv3net::PortStatusEvent>([](auto& m) {
         m.set_status(Qiv3net::PortStatusEvent::DISABLED);
         // DISABLED is zero and the link flag is unset, so only the stats remain: 22 02 wraps the
         // empty clock drift, 2A 00.
         m.mutable_stats()->mutable_clockdrift();
     }),
     "22 02 2A 00"},
    {"UndeclaredStatsNumberAfterTheDeclared", "proto_qiv3net.proto", "qiv3.proto.qiv3net.PortStatusEvent.SyncStats",
     build<Qiv3net::PortStatusEvent_SyncStats>([](auto& m) {
         // Added before the path delay, yet written after it: neither the order of calls nor the
         // lower number moves an unknown field ahead of a declared one.
         m.GetReflection()->MutableUnknownFields(&m)->AddVarint(1, 5);
         m.mutable_pathdelay();
     }),
     "22 00 08 05"},
    {"SyncStatusSkipsSeven", "proto_qiv3net.proto", "qiv3.proto.qiv3net.SyncStatusEvent",
     build<Qiv3net::SyncStatusEvent>([](auto& m) {
         m.set_enabled(true);
         m.set_synchronized(true);
         // 300 is 2 * 128 + 44, hence AC 02 under key 20.
         m.set_grandmastersn(300);
         // The difference is signed and sits in field 8, key 40; -2 starts with FE. Number 7 is
         // not declared, so the next row can carry it only as an unknown field.
         m.set_lasttickdiff(-2);
         m.set_synccount(3);
     }),
     "08 01 10 01 20 AC 02 40 FE FF FF FF FF FF FF FF FF 01 48 03"},
    {"SyncStatusSevenIsUndeclared", "proto_qiv3net.proto", "qiv3.proto.qiv3net.SyncStatusEvent",
     build<Qiv3net::SyncStatusEvent>([](auto& m) { m.GetReflection()->MutableUnknownFields(&m)->AddVarint(7, 1); }),
     "38 01"},
    {"MasterTimestamps", "proto_qiv3net.proto", "qiv3.proto.qiv3net.MasterTimestamps",
     build<Qiv3net::MasterTimestamps>([](auto& m) {
         m.set_serialno(5);
         m.set_serialno_master(7);
         m.set_ethport(1);
         // 200 is 128 + 72, hence C8 01. The Ethernet timer, field 5, stays at zero here and is
         // skipped; the next row sets all its 64 bits, which gives the same ten bytes as -1 in a
         // signed field.
         m.set_tuticks(200);
         m.set_clockid("ab");
     }),
     "08 05 10 07 18 01 20 C8 01 32 02 61 62"},
    {"LargestEthernetTimer", "proto_qiv3net.proto", "qiv3.proto.qiv3net.MasterTimestamps",
     build<Qiv3net::MasterTimestamps>([](auto& m) { m.set_ethtimer(~0ULL); }), "28 FF FF FF FF FF FF FF FF FF 01"},
    {"GrandmasterConflict", "proto_qiv3net.proto", "qiv3.proto.qiv3net.GMConflictEvent",
     build<Qiv3net::GMConflictEvent>([](auto& m) {
         // Creates the current side without filling it, which is written as 0A 00, while the
         // conflicting side carries its flag as 12 02 10 01.
         m.mutable_current();
         m.mutable_conflict()->set_present(true);
     }),
     "0A 00 12 02 10 01"},
    {"PeerConnectedWritesNothing", "proto_qiv3net.proto", "qiv3.proto.qiv3net.NetworkPeerEvent",
     build<Qiv3net::NetworkPeerEvent>([](auto& m) { m.set_type(Qiv3net::NetworkPeerEvent::CONNECTED); }), ""},
    {"UndeclaredPeerEvent", "proto_qiv3net.proto", "qiv3.proto.qiv3net.NetworkPeerEvent",
     build<Qiv3net::NetworkPeerEvent>([](auto& m) { m.set_type(Qiv3net::NetworkPeerEvent::EventType(5)); }), "10 05"},
    {"TransferOfAnyBytes", "proto_qiv3net.proto", "qiv3.proto.qiv3net.DataTransfer",
     build<Qiv3net::DataTransfer>([](auto& m) {
         m.set_sourceid("s");
         // The length of 3 keeps the zero byte in the middle, and the final C3 opens a UTF-8
         // sequence that is never completed; neither matters for raw bytes.
         m.set_data(std::string("\xFF\x00\xC3", 3));
     }),
     "0A 01 73 1A 03 FF 00 C3"},
    {"PortSwitchedOn", "proto_qiv3net.proto", "qiv3.proto.qiv3net.SetPort",
     build<Qiv3net::SetPort>([](auto& m) {
         m.set_ethport(2);
         m.set_enable(true);
     }),
     "08 02 10 01"},
};

// The four tables share one suite, so each instantiation needs its own prefix. GoogleTest also
// requires the names it gets from CaseName to be unique within an instantiation and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Power, ByteTable, ::testing::ValuesIn(powerCases),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Printer, ByteTable, ::testing::ValuesIn(printerCases),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Gps, ByteTable, ::testing::ValuesIn(gpsCases),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(DeviceNetwork, ByteTable, ::testing::ValuesIn(deviceNetworkCases),
                         CaseName());

// Input fails in two ways here. Text that is not UTF-8 is refused, and the row names the field at
// fault, even when it sits deep inside: one bad satellite name fails the whole report although the
// first entry is good. Input that ends early has no field to name: 0D 05 00 00 lacks the fourth
// byte of a fixed32, 0A 04 08 01 promises four bytes but has two, and 40 FE FF ends with the
// continuation bit still set.
INSTANTIATE_TEST_SUITE_P(
    Daemons, ParseFailure,
    ::testing::Values(
        BrokenInput{"BatteryValueNameNotUtf8", "qiv3.proto.powerd.GetBatteryValue", "0A 01 FF",
                    "qiv3.proto.powerd.GetBatteryValue.name"},
        BrokenInput{"LedMaskCutShort", "qiv3.proto.powerd.SetLED", "0D 05 00 00", ""},
        BrokenInput{"CodePageLetterInText", "qiv3.proto.printerd.PrintText", "0A 01 E9",
                    "qiv3.proto.printerd.PrintText.text"},
        BrokenInput{"CodePageLetterInUtf8Text", "qiv3.proto.printerd.PrintTextUTF8", "0A 01 E9",
                    "qiv3.proto.printerd.PrintTextUTF8.text"},
        BrokenInput{"SatelliteNameFailsTheReport", "qiv3.proto.gpsd.RespSatStatus", "0A 02 08 06 0A 03 12 01 FF",
                    "qiv3.proto.gpsd.RespSatStatusDetail.satName"},
        BrokenInput{"StatusLongerThanItsEvent", "qiv3.proto.gpsd.EventStatus", "0A 04 08 01", ""},
        BrokenInput{"DeviceNameFailsTheNetworkStatus", "qiv3.proto.qiv3net.RespGetNetworkStatus",
                    "08 01 12 05 0A 03 0A 01 FF", "qiv3.proto.qiv3net.DeviceStatus.name"},
        BrokenInput{"TickDifferenceCutShort", "qiv3.proto.qiv3net.SyncStatusEvent", "40 FE FF", ""}),
    CaseName());

// Each row gives input bytes and the bytes expected when the parsed message is written again,
// which need not be the same. Fields return to number order, a flag read as 2 or 5 becomes 1, and
// two records of one single sub-message merge: 08 01 and 20 07 end up together under 0A 04. A
// known number with the wrong wire type is kept as an unknown field, so 0A 00 leaves the enabled
// flag set by 08 01 alone.
INSTANTIATE_TEST_SUITE_P(
    Daemons, Read,
    ::testing::Values(
        ReadCase{"EmptyInputIsTheFirstPowerCode", "qiv3.proto.powerd.RPCSimpleReq", "", ""},
        ReadCase{"LedMaskAsVarintMovesBehind", "qiv3.proto.powerd.SetLED", "08 05 18 01", "18 01 08 05"},
        ReadCase{"AnyNonZeroSwitchesOn", "qiv3.proto.powerd.PwrOnOff", "08 02", "08 01"},
        ReadCase{"AnyNonZeroEnablesGps", "qiv3.proto.gpsd.Enable", "08 05", "08 01"},
        ReadCase{"SatellitesAppendInWireOrder", "qiv3.proto.gpsd.RespSatStatus", "0A 02 08 06 0A 00 0A 02 08 02",
                 "0A 02 08 06 0A 00 0A 02 08 02"},
        ReadCase{"TwoStatusRecordsMerge", "qiv3.proto.gpsd.EventStatus", "0A 02 08 01 0A 02 20 07",
                 "0A 04 08 01 20 07"},
        ReadCase{"StatusValidityGoesLast", "qiv3.proto.gpsd.RespStatus", "48 01 08 01", "08 01 48 01"},
        ReadCase{"StatsNumberOneKeptAfterTheDeclared", "qiv3.proto.qiv3net.PortStatusEvent.SyncStats",
                 "08 05 2A 02 08 01", "2A 02 08 01 08 05"},
        ReadCase{"EnabledAsRecordLeavesTheFlag", "qiv3.proto.qiv3net.SyncStatusEvent", "08 01 0A 00",
                 "08 01 0A 00"}),
    CaseName());

// The first two byte strings are the receiver and the message merged into it, and the third is the
// merged result. A zero or false field is not on the wire and so cannot overwrite: merging 10 04
// into 08 01 leaves the switch on. Sub-messages merge field by field, as when 22 04 22 02 08 05
// and 22 04 2A 02 10 01 give 22 08 with both parts inside. Repeated entries are appended after the
// receiver's own, empty ones included.
INSTANTIATE_TEST_SUITE_P(
    Daemons, Combine,
    ::testing::Values(
        CombineCase{"OffLeavesOn", "qiv3.proto.powerd.PwrOnOff", "08 01", "10 04", "08 01 10 04", "10 04"},
        CombineCase{"ZeroFrequencyKeepsTheTone", "qiv3.proto.powerd.BuzzerOn", "08 D0 0F", "10 96 01",
                    "08 D0 0F 10 96 01", "10 96 01"},
        CombineCase{"StatusCreatedWhereThereWasNone", "qiv3.proto.gpsd.EventStatus", "", "0A 02 08 01", "0A 02 08 01",
                    "0A 02 08 01"},
        CombineCase{"StatusMergedFieldByField", "qiv3.proto.gpsd.EventStatus", "0A 02 08 01", "0A 02 20 07",
                    "0A 04 08 01 20 07", "0A 02 20 07"},
        CombineCase{"NoStatusLeavesTheStatus", "qiv3.proto.gpsd.EventStatus", "0A 02 08 01", "", "0A 02 08 01", ""},
        CombineCase{"SatellitesAppended", "qiv3.proto.gpsd.RespSatStatus", "0A 02 08 06", "0A 00 0A 02 08 02",
                    "0A 02 08 06 0A 00 0A 02 08 02", "0A 00 0A 02 08 02"},
        CombineCase{"DevicesAppendedOwnFirst", "qiv3.proto.qiv3net.DeviceList", "0A 03 0A 01 41",
                    "0A 03 0A 01 42 0A 03 0A 01 43", "0A 03 0A 01 41 0A 03 0A 01 42 0A 03 0A 01 43",
                    "0A 03 0A 01 42 0A 03 0A 01 43"},
        CombineCase{"GrandmasterOffLeavesOn", "qiv3.proto.qiv3net.SetGrandmaster", "08 01", "", "08 01", ""},
        CombineCase{"StatsMergedAndCreated", "qiv3.proto.qiv3net.PortStatusEvent", "22 04 22 02 08 05",
                    "22 04 2A 02 10 01", "22 08 22 02 08 05 2A 02 10 01", "22 04 2A 02 10 01"},
        CombineCase{"StatsCreatedInTheReceiver", "qiv3.proto.qiv3net.PortStatusEvent", "08 01", "22 00", "08 01 22 00",
                    "22 00"}),
    CaseName());

// Clearing drops a sub-message: it is then absent, not present and empty.
TEST(DaemonMessages, ClearLeavesSubMessagesAbsent)
{
    Gpsd::EventStatus event;
    // A record of length zero is enough to make the status present, so there is something for
    // Clear to drop.
    ASSERT_TRUE(event.ParseFromString(bytes("0A 00")));
    EXPECT_TRUE(event.has_status());
    event.Clear();
    EXPECT_FALSE(event.has_status());
    // The bytes confirm it: a status still present but empty would be written as 0A 00.
    EXPECT_EQ(serialized(event), "");

    Qiv3net::GMConflictEvent conflict;
    // Starts with one empty and one filled side, so Clear has to drop both kinds.
    ASSERT_TRUE(conflict.ParseFromString(bytes("0A 00 12 02 10 01")));
    conflict.Clear();
    EXPECT_FALSE(conflict.has_current());
    EXPECT_FALSE(conflict.has_conflict());
    EXPECT_EQ(serialized(conflict), "");

    // An absent list reads as an empty one.
    Qiv3net::RespGetNetworkStatus status;
    EXPECT_FALSE(status.has_devices());
    // Reading through devices() yields a default instance and creates nothing, whereas
    // mutable_devices() would make the list present and add 12 00 to the output.
    EXPECT_EQ(status.devices().status_size(), 0);
}

} // namespace DaemonMessagesTest
