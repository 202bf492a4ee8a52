/*
 * Checks the schemas compiled into the test program against a table of their expected shapes. A
 * parameterized test takes one schema file at a time from files(), finds its descriptor in the
 * generated pool and checks package, imports and options. It then flattens the messages with
 * withNestedTypes(), renders messages and enums to text through the two shapeOf() overloads and
 * compares the lists with the table; localName(), typeOf() and tagOf() supply the parts of a line.
 * A field that is renamed, renumbered, moved or retyped thus shows up as one changed line. A last
 * test checks that full names lead to the generated C++ classes.
 */
#include "deviceprotocol.h"
#include "proto_common.pb.h"
#include "proto_connd_intf.pb.h"
#include "proto_connd_usb.pb.h"
#include "proto_qiv3net.pb.h"
#include "proto_timingd.pb.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/wire_format.h>

#include <gtest/gtest.h>

using namespace DeviceProtocolTest;
namespace Timingd = qiv3::proto::timingd;

namespace DeviceProtocolDescriptorsTest {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// A schema file as its tables give it. Messages: "Name: field number type
// tag; ..." in declaration order, each nested message right after the one
// that holds it, where the type of an enum or message field is its name inside
// the package (a full name outside it) and a member of a one-of group carries
// the group's name first ("msg:Type"). Enums: "Name: VALUE number, ...", the
// top-level ones first, then the nested ones in the order of their messages.
struct FileShape
{
    // The pool is searched for exactly this text, so it has to be the path under which the schema
    // was compiled, here a bare file name. The test's own name is cut from it as well.
    const char* name;
    // Written without a trailing dot; localName() adds the dot itself when it strips the package
    // from a full name.
    const char* package;
    // Pointers to string literals, which live as long as the program, so a shape can be copied
    // freely. The test turns them into strings before it compares, because comparing pointers
    // would say nothing about the text.
    std::vector<const char*> messages;
    // Strings rather than pointers, because some entries are put together at run time by
    // eventTypeValues() and bitMask(); a pointer into such a result would dangle as soon as the
    // table was built.
    std::vector<std::string> enums;
    // The direct imports, in the order the schema lists them. The default lets an entry stop after
    // its enums, and it is still checked: a file that imports something while its entry lists
    // nothing fails the test.
    std::vector<std::string> imports = {};
};

// Puts together the expected line for EventType, whose 98 values would be long to write out: nine
// fixed ones from 0 to 8, eighty for the pods by formula, and nine more from 512 to 520. The order
// of the text matters as much as the numbers, because shapeOf() lists the values as the schema
// declares them.
std::string eventTypeValues()
{
    std::string values = "EventType: EVTTYPE_NONE 0, EVTTYPE_START_LINE 1, EVTTYPE_LAP_LINE 2, EVTTYPE_STOP_LINE 3, "
                         "EVTTYPE_AUX_LINE 4, EVTTYPE_START_KEY 5, EVTTYPE_LAP_KEY 6, EVTTYPE_STOP_KEY 7, "
                         "EVTTYPE_AUX_KEY 8";
    for (int pod = 0; pod <= 9; ++pod)
        for (int line = 1; line <= 8; ++line)
            values += ", EVTTYPE_POD" + std::to_string(pod) + "_LINE" + std::to_string(line) + " "
                      + std::to_string(16 * (pod + 1) + line - 1);
    // These numbers do not follow the pod formula, so they are written out. The text starts with a
    // comma because it is appended to a list that already has entries.
    return values + ", EVTTYPE_DIG_IO_0 512, EVTTYPE_DIG_IO_1 513, EVTTYPE_DIG_IO_2 514, EVTTYPE_DIG_IO_3 515, "
                    "EVTTYPE_DIG_IO_4 516, EVTTYPE_DIG_IO_5 517, EVTTYPE_FPGA_1588 518, EVTTYPE_GNSS_PULSE 519, "
                    "EVTTYPE_BT_CONNECT 520";
}

// Gives the expected line of an enum whose values are single bits: a named zero first, then one
// value for each line, counted from 0. It suits enums whose names differ just in that number;
// masks with names of their own are written out in the table.
std::string bitMask(const std::string& name, const std::string& zero, const std::string& prefix, int lines)
{
    // The zero value has its own name in each of these enums and does not take the prefix. It has
    // to come first, as proto3 demands that an enum's first value be 0.
    std::string values = name + ": " + zero + " 0";
    // Line n stands for bit n. With the prefix PIO_DIGOUT_IO and seven lines this adds IO0 with 1,
    // IO1 with 2, IO2 with 4 and so on up to IO6 with 64. The shift is done on a plain int, so the
    // line count has to stay below 32. A count of 0 would leave the zero value alone.
    for (int line = 0; line < lines; ++line)
        values += ", " + prefix + std::to_string(line) + " " + std::to_string(1 << line);
    return values;
}

// The expected shapes of all schema files under test, one entry per file. A change to a schema has
// to be repeated here, in the same place and order, or SchemaFile fails for that file. Files whose
// generated headers are not included above are listed too: the pool finds them by name, provided
// their generated code is linked into the test program.
const std::vector<FileShape>& files()
{
    // Built once, on the first call. A long line is split into several literals that the compiler
    // joins, so the commas matter: one too few merges two messages into a single entry, one too
    // many cuts a message in half. The pieces also have to carry their own spaces at the joints.
    // Fields stand in declaration order, which need not be number order: in EventBrevane the
    // fields 10 and 11 come before 7. Gaps in the numbers are left as they are and not closed up.
    static const std::vector<FileShape> shapes = {
        {"proto_timingd.proto",
         "qiv3.proto.timingd",
         {
             "RPCSimpleReq: reqtype 1 RPCRequestType 08",
             "RPCSimpleResp: reqtype 1 RPCRequestType 08",
             "RPCError: reqtype 1 RPCRequestType 08; message 2 string 12",
             "RegisterEventHandler: id 1 string 0A",
             "ConfirmEvent: id 1 string 0A; eventId 2 uint32 10; ack 3 bool 18",
             "ClearAllEvents: id 1 string 0A",
             "GPSSetSync: mode 1 GPSSyncMode 08; tz_offset 2 int32 10",
             "RespGPSSyncStatus: mode 1 GPSSyncMode 08; tz_offset 2 int32 10; sync_status 3 GPSSyncStatus 18; "
             "sync_count 4 uint32 20; last_tick_diff 5 int64 28",
             "RespGetInfoHwSw: flags 1 fixed32 0D; pcb_code 2 uint32 10; serial 3 uint32 18; boot_ver_major 4 uint32 "
             "20; boot_ver_minor 5 uint32 28; boot_ver_rev 6 uint32 30; app_ver_major 7 uint32 38; app_ver_minor 8 "
             "uint32 40; app_ver_rev 9 uint32 48; product_type 10 string 52",
             "RespGetAdc: flags 1 fixed32 0D; an0_mv 2 int32 10; an1_mv 3 int32 18; an2_mv 4 int32 20; vcc3v3_mv 5 "
             "int32 28; vcc5v0_mv 6 int32 30; vcc7v0_mv 7 int32 38; vcc12v0_mv 8 int32 40",
             "SetTickTime: absolute_ticks 1 int64 08; relative_ticks 2 int64 10; use_absolute 3 bool 18",
             "RespGetTick: ticks 1 int64 08",
             "RespGetEvtMask: mask_pos_edge 1 fixed32 0D; mask_neg_edge 2 fixed32 15",
             "SetEvtMask: mask_pos_edge 1 fixed32 0D; mask_neg_edge 2 fixed32 15",
             "QuellinState: line_index 1 int32 08; is_present 2 bool 10; line_status 3 fixed32 1D",
             "RespGetQuellin: quellins 1 repeated:QuellinState 0A",
             "RespGetPIO: timing_inputs 1 uint32 08; digio_direction 2 uint32 10; digio_out 3 uint32 18; digio_state "
             "4 uint32 20; nios_outputs 5 uint32 28; nios_inputs 6 uint32 30",
             "SetPIO: digio_direction 1 uint32 08; digio_out 2 uint32 10; nios_outputs 3 uint32 18",
             "ClearPIO: digio_direction 1 uint32 08; digio_out 2 uint32 10; nios_outputs 3 uint32 18",
             "RespGetAdcTiming: an_aux 1 int32 08; an_stop 2 int32 10; an_lap 3 int32 18; an_start 4 int32 20",
             "RespGetAdcTimingLimits: an_aux_high 1 uint32 08; an_stop_high 2 uint32 10; an_lap_high 3 uint32 18; "
             "an_start_high 4 uint32 20; an_aux_low 5 uint32 28; an_stop_low 6 uint32 30; an_lap_low 7 uint32 38; "
             "an_start_low 8 uint32 40",
             "SetAdcTimingLimits: an_aux_high 1 uint32 08; an_stop_high 2 uint32 10; an_lap_high 3 uint32 18; "
             "an_start_high 4 uint32 20; an_aux_low 5 uint32 28; an_stop_low 6 uint32 30; an_lap_low 7 uint32 38; "
             "an_start_low 8 uint32 40",
             "RespGetOutputTriggerTime: trigger_time 1 int64 08",
             "SetOutputTriggerTime: trigger_time 1 int64 08",
             "RespGetNoiseFilter: mask 1 uint32 08; aux_evt_filter_time 2 uint32 10; stop_evt_filter_time 3 uint32 "
             "18; lap_evt_filter_time 4 uint32 20; start_evt_filter_time 5 uint32 28",
             "SetNoiseFilter: mask 1 uint32 08; aux_evt_filter_time 2 uint32 10; stop_evt_filter_time 3 uint32 18; "
             "lap_evt_filter_time 4 uint32 20; start_evt_filter_time 5 uint32 28",
             "DorvelNotifyConnect: btdev_address 1 string 0A; imprecise_connect_time 2 int64 10",
             "DorvelReady: btdev_address 1 string 0A; btdev_name 2 string 12; interface_ep_pub 3 string 1A; "
             "interface_ep_sub 4 string 22; interface_ep_req 5 string 2A; force_sync 6 bool 30",
             "TuFwUpdate: ufm_md5 1 string 0A; cfm_md5 2 string 12; ufm_data 3 bytes 1A; cfm_data 4 bytes 22",
             "EventInput: eventId 1 uint32 08; ticks 2 int64 10; type 3 EventType 18; edge 4 EventEdgeType 20",
             "EventBrevane: eventId 1 uint32 08; ticks 2 int64 10; radio_input 3 EventBrevane.RadioInput 18; "
             "header_code 4 uint32 20; data 5 bytes 2A; ticks_absolute 6 bool 30; ticks_is_utc 10 bool 50; "
             "sync_source 11 EventBrevane.SyncSource 58; rxtime_ticks 7 int64 38; btdevice_linkid 8 uint32 40; "
             "btdevice_name 9 string 4A",
             "EventKeyboard: eventId 1 uint32 08; ticks 2 int64 10; scanCode 3 uint32 18; pressed 4 bool 20",
             "EventFwUpdate: eventId 1 uint32 08; perc_completed 2 uint32 10",
             "EventRadioSignalQuality: eventId 1 uint32 08; header_code 2 uint32 10; device_id 3 uint32 18; quality "
             "4 float 25",
             "EventBTConnect: eventId 1 uint32 08; ticks 2 int64 10; device_address 3 string 1A; source_local 4 bool "
             "20",
             "EventEth1588: ticks 2 int64 10; eth1588_time 3 int64 18; rising_edge 4 bool 20",
             "EventGPSSync: old_status 1 GPSSyncStatus 08; new_status 2 GPSSyncStatus 10",
             "EventCalibCheckStatus: status 1 CalibCheckStatus 08; time_remaining 2 uint32 10",
             "EventCalibCheckResult: needs_recalibration 1 bool 08; offset_ns 2 int32 10",
             "EventCalibCheckError: error_msg 1 string 0A",
             "EventCalibStatus: status 1 CalibStatus 08; time_remaining 2 uint32 10",
             "EventCalibResult: offset_ns 2 int32 10",
             "EventCalibError: error_msg 1 string 0A",
             "RespGetCalibration: dac_calib 1 uint32 08; dac_calib_valid 2 bool 10; rtc_offset 3 int32 18; "
             "rtc_offset_valid 4 bool 20",
             "RespDeviceInfo: serialno 1 uint32 08; hostname 2 string 12; app_ver_major 3 uint32 18; app_ver_minor 4 "
             "uint32 20; app_ver_revision 5 uint32 28; os_build_date 6 uint32 30; updater_ver_major 7 uint32 38; "
             "updater_ver_minor 8 uint32 40; updater_ver_revision 9 uint32 48; product_type 10 string 52; "
             "fpga_app_ver_major 11 uint32 58; fpga_app_ver_minor 12 uint32 60; fpga_app_ver_revision 13 uint32 68; "
             "fpga_boot_ver_major 14 uint32 70; fpga_boot_ver_minor 15 uint32 78; fpga_boot_ver_revision 16 uint32 "
             "80 01; pcb_code 17 uint32 88 01",
         },
         {
             "RPCRequestType: REGISTER_EVENT_HANDLER 0, CONFIRM_EVENT 1, CLEAR_ALL_EVENTS 2, EVENT_INPUT 3, "
             "TU_FW_UPDATE 4, GPS_SET_SYNC 5, GPS_SYNC_STATUS 6, GET_TICK 7, CHECK_CALIBRATION 8, EXEC_CALIBRATION 9, "
             "STOP_CALIBRATION 10, GET_CALIBRATION 11, GET_DEVICEINFO 12, ENABLE_EVENT_KEYBOARD 13, "
             "DISABLE_EVENT_KEYBOARD 14, DORVEL_READY 16, DORVEL_NOTIFY_CONNECT 17, TU_CMD_GETINFOHWSW 1000, "
             "TU_CMD_GETADC 1001, TU_CMD_SETTICKTIME 1002, TU_CMD_GETEVTMASK 1003, TU_CMD_SETEVTMASK 1004, "
             "TU_CMD_GETQUELLIN 1005, TU_CMD_GETPIO 1006, TU_CMD_SETPIO 1007, TU_CMD_CLEARPIO 1008, "
             "TU_CMD_GETADCTIMING 1009, TU_CMD_GETADCTIMING_LIMITS 1010, TU_CMD_SETADCTIMING_LIMITS 1011, "
             "TU_CMD_GETOUTPUTTRIG_TIME 1012, TU_CMD_SETOUTPUTTRIG_TIME 1013, TU_CMD_GETNOISEFILTER 1014, "
             "TU_CMD_SETNOISEFILTER 1015",
             "GPSSyncMode: GPS_SYNC_MODE_DISABLED 0, GPS_SYNC_MODE_ONCE 1, GPS_SYNC_MODE_CONTINUOUS 2",
             "GPSSyncStatus: GPS_SYNC_STATUS_DISABLED 0, GPS_SYNC_STATUS_WAIT_FIRST_SYNC 1, GPS_SYNC_STATUS_SYNCED 2, "
             "GPS_SYNC_STATUS_INVALID_TIME 3",
             "EvtMask: EVTMASK_NONE 0, EVTMASK_ADC_TIM_INP_START 1, EVTMASK_ADC_TIM_INP_LAP 2, "
             "EVTMASK_ADC_TIM_INP_STOP 4, EVTMASK_ADC_TIM_INP_AUX 8, EVTMASK_GNSS_TPULSE 16, "
             "EVTMASK_FPGA_1855_EVENT 32, EVTMASK_DIG_IO0 64, EVTMASK_DIG_IO1 128, EVTMASK_DIG_IO2 256, "
             "EVTMASK_DIG_IO3 512, EVTMASK_DIG_IO4 1024, EVTMASK_DIG_IO5 2048, EVTMASK_BTM_CONNECTED 4096",
             "PIOTuInputMask: PIO_TUINPUT_NONE 0, PIO_TUINPUT_ADC_TIM_INP_START 1, PIO_TUINPUT_ADC_TIM_INP_LAP 2, "
             "PIO_TUINPUT_ADC_TIM_INP_STOP 4, PIO_TUINPUT_ADC_TIM_INP_AUX 8",
             bitMask("PIODigDirMask", "PIO_DIGDIR_ALLINPUT", "PIO_DIGDIR_IO", 7),
             bitMask("PIODigOutMask", "PIO_DIGOUT_NONE", "PIO_DIGOUT_IO", 7),
             bitMask("PIODigStateMask", "PIO_DIGSTATE_NONE", "PIO_DIGSTATE_IO", 7),
             "PIONiosOutMask: PIO_NIOS_OUT_NONE 0, PIO_NIOS_OUT_TICK_CALIB_OE 1, PIO_NIOS_OUT_SER1_RS232_RADIO3_ENA 2, "
             "PIO_NIOS_OUT_SER2_RS232_RADIO4_ENA 4, PIO_NIOS_OUT_SER3_RS232_RADIO5_ENA 8, PIO_NIOS_OUT_RTC_CALIB_OE 16, "
             "PIO_NIOS_OUT_ETH_TMR_ENA 32, PIO_NIOS_OUT_ETH_TMR_CLR 64",
             "PIONiosInMask: PIO_NIOS_IN_NONE 0, PIO_NIOS_IN_GNSS_EXT_ANT 1",
             "NoiseFilterMask: NOISE_FILTER_MASK_NONE 0, NOISE_FILTER_MASK_START 1, NOISE_FILTER_MASK_LAP 2, "
             "NOISE_FILTER_MASK_STOP 4, NOISE_FILTER_MASK_AUX 8",
             eventTypeValues(),
             "EventEdgeType: EDGE_FALLING 0, EDGE_RISING 1, EDGE_UNDEFINED 2",
             "CalibCheckStatus: CCS_WAIT_GPS 0, CCS_STARTED 1, CCS_DONE 2",
             "CalibStatus: CS_WAIT_GPS 0, CS_WARMUP 1, CS_CALIBRATING 2, CS_DONE 3",
             "EventBrevane.RadioInput: UNDEFINED 0, RADIO_PORT1 1, RADIO_PORT2 2, SERIAL_PORT1 3, SERIAL_PORT2 4, "
             "SERIAL_PORT3 5, BT_DEVICE 6",
             "EventBrevane.SyncSource: SYNC_SOURCE_UNDEFINED 0, SYNC_SOURCE_NONE 1, SYNC_SOURCE_LINE 2, "
             "SYNC_SOURCE_DORVELH 3, SYNC_SOURCE_GPS_ONE_TIME 4, SYNC_SOURCE_GPS_CONTINOUS 5",
         }},
        {"proto_common.proto",
         "kx.proto.common",
         {"ReplyOk:", "ReplyError: name 1 string 0A; message 2 string 12"},
         {}},
        {"proto_powerd.proto",
         "qiv3.proto.powerd",
         {
             "RPCSimpleReq: reqtype 1 RPCRequestType 08",
             "RPCSimpleResp: reqtype 1 RPCRequestType 08",
             "RPCError: reqtype 1 RPCRequestType 08; message 2 string 12",
             "GetBatteryValue: name 1 string 0A",
             "RespBatteryValue: name 1 string 0A; data_type 2 RespBatteryValue.DataType 10; value_int 3 int32 18; "
             "value_str 4 string 22",
             "PublishValue: name 1 string 0A",
             "PwrOnOff: on 1 bool 08; mask 2 uint32 10",
             "RespPwrStatus: sources 1 uint32 08",
             "BuzzerOn: freq_hz 1 uint32 08; duration_ms 2 uint32 10",
             "PmSystem: mode 1 PmSystem.PmSystemMode 08",
             "SetLED: mask 1 fixed32 0D; mode 2 SetLED.SetLEDMode 10; brightness 3 uint32 18; blink_period 4 "
             "uint32 20",
         },
         {
             "RPCRequestType: GETBATTERYVALUE 0, PUBLISHVALUE 1, PWRONOFF 2, GETPWRSTATUS 3, BUZZERON 4, "
             "SETBATTCALIBRATION 5, PMSYSTEM 6, SETLEDS 7, STOPBATTCALIBRATION 8",
             "PowerSource: PWRSRC_UNDEFINED 0, VCC_SER1 1, VCC_SER2 2, VCC_SER3 4, VCC_POD 8, VCC_5V0 16, "
             "VCC_PRINTER 32, BUZZER 64, DIG_IO_OE0 128, DIG_IO_OE1 256, DIG_IO_OE2 512, DIG_IO_OE3 1024, "
             "DIG_IO_OE4 2048, DIG_IO_OE5 4096, FAN 8192",
             "RespBatteryValue.DataType: INT 0, STRING 1",
             "PmSystem.PmSystemMode: PMSYS_UNDEFINED 0, PMSYS_SHUTDOWN 1, PMSYS_RESTART 2, PMSYS_STANDBY 3, "
             "PMSYS_SUSPEND_CHARGING 4, PMSYS_ENABLE_CHARGING 5",
             "SetLED.SetLEDMode: OFF 0, ON 1, BLINK 2",
         }},
        {"proto_printerd.proto",
         "qiv3.proto.printerd",
         {
             "RPCSimpleReq: reqtype 1 RPCRequestType 08",
             "RPCSimpleResp: reqtype 1 RPCRequestType 08",
             "RPCError: reqtype 1 RPCRequestType 08; message 2 string 12",
             "RespPrinterStatus: State 1 uint32 08",
             "RespAmbientTemp: Temp 1 int32 08",
             "PrintText: text 1 string 0A; mode 2 uint32 10; attribute 3 uint32 18",
             "PrintTextUTF8: text 1 string 0A; fontname 2 string 12",
             "PrintBitmap: bitmap 1 bytes 0A; lines 2 uint32 10",
             "LineFeed: lines 1 int32 08",
         },
         {
             "RPCRequestType: PRINTERSTATUS 0, PRINTTEXT 1, PRINTTEXTUTF8 2, PRINTBITMAP 3, LINEFEED 4, "
             "ENABLEPRINTER 5, DISABLEPRINTER 6, AMBIENTTEMP 7",
             "RespPrinterStatus.Flags: ONLINE_READY 0, OUT_OF_PAPER 1, HEAD_UP 2, ERR_VP 4, ERR_HEAD_TEMP 8, "
             "OFFLINE 16, ERR_HW_CIRCUIT 32, ERR_HW_HEAD_SHORT 64, ERR_HW_HEAD_OPEN 128, RESET 256, HW_ERROR 512, "
             "INIT 1024",
             "PrintText.Flags: NONE 0, LINE_SPA 1, CH_SPA 2, CH_UND 16, CH_DW 32, CH_DH 64, FONT_SIZE 256, CL_BUF "
             "512, SET_MODE 16384, RESET_MODE 32768",
         }},
        {"proto_gpsd.proto",
         "qiv3.proto.gpsd",
         {
             "RPCSimpleReq: reqtype 1 RPCRequestType 08",
             "RPCSimpleResp: reqtype 1 RPCRequestType 08",
             "RPCError: reqtype 1 RPCRequestType 08; message 2 string 12",
             "Enable: en_gps 1 bool 08",
             "RespStatus: enabled 1 bool 08; status_is_valid 9 bool 48; valid_fix 2 bool 10; valid_utc_time 3 "
             "bool 18; num_satellites 4 uint32 20; loc_lat 5 uint32 28; loc_long 6 uint32 30; altitude 7 int32 "
             "38; ext_antenna 8 bool 40",
             "RespSatStatusDetail: gnssId 1 GNSSID 08; satName 2 string 12; cno 3 int32 18; qualityInd 4 "
             "QualityInd 20; svUsed 5 bool 28; health 6 Health 30; diffCorr 7 bool 38; smoothed 8 bool 40; "
             "orbitSource 9 OrbitSource 48; ephAvail 10 bool 50; almAvail 11 bool 58; anoAvail 12 bool 60; "
             "aopAvail 13 bool 68; sbasCorrUsed 14 bool 70; rtcmCorrUsed 15 bool 78; prCorrUsed 16 bool 80 01; "
             "crCorrUsed 17 bool 88 01; doCorrUsed 18 bool 90 01",
             "RespSatStatus: sats 1 repeated:RespSatStatusDetail 0A",
             "EventTimePulse: is_valid 1 bool 08; unixtime 2 int64 10",
             "EventStatus: status 1 RespStatus 0A",
         },
         {
             "RPCRequestType: GPS_ENABLE 0, GPS_STATUS 1, GPS_SAT_STATUS 2, COLD_RESET 3",
             "GNSSID: GPS 0, SBAS 1, GALILEO 2, BEIDOU 3, IMES 4, QSS 5, GLONASS 6",
             "QualityInd: NO_SIGNAL 0, SEARCHING_SIGNAL 1, SIGNAL_ACQUIRED 2, SIGNAL_DETECTED_BUT_UNUSABLE 3, "
             "CODE_LOCKED_AND_TIME_SYNCED 4, CODE_CARRIER_LOCKED_TIME_SYNCED 5",
             "Health: UNKNOWN 0, HEALTHY 1, UNHEALTHY 2",
             "OrbitSource: NO_ORBIT_INFO 0, EPHEMERIS 1, ALMANAC 2, ASSISTNOW_OFFLINE 3, ASSISTNOW_AUTONOMOUS 4, "
             "OTHER_ORBIT_INFO 5",
         }},
        {"proto_connd_router.proto",
         "kx.proto.connd.router",
         {
             "Request: RegisterInterface 1 msg:ReqRegisterInterface 0A; UnregisterInterface 2 "
             "msg:ReqUnregisterInterface 12; GetInterface 3 msg:ReqGetInterface 1A; GetChannel 4 "
             "msg:ReqGetChannel 22; GetInterfaces 5 msg:ReqGetInterfaces 2A; GetChannels 6 msg:ReqGetChannels 32; "
             "GetChannelRoutes 7 msg:ReqGetChannelRoutes 3A; GetInterfaceRoutes 8 msg:ReqGetInterfaceRoutes 42; "
             "SetRoute 9 msg:ReqSetRoute 4A; AddRoute 10 msg:ReqAddRoute 52",
             "Reply: ok 1 msg:kx.proto.common.ReplyOk 0A; error 2 msg:kx.proto.common.ReplyError 12; GetInterface "
             "3 msg:ReplyGetInterface 1A; GetChannel 4 msg:ReplyGetChannel 22; GetInterfaces 5 "
             "msg:ReplyGetInterfaces 2A; GetChannels 6 msg:ReplyGetChannels 32; GetChannelRoutes 7 "
             "msg:ReplyGetChannelRoutes 3A; GetInterfaceRoutes 8 msg:ReplyGetInterfaceRoutes 42",
             "Event: InterfaceRegistered 1 msg:EventInterfaceRegistered 0A; InterfaceUnRegistered 2 "
             "msg:EventInterfaceUnregistered 12; InterfaceUpdated 3 msg:EventInterfaceUpdated 1A",
             "Interface: linkID 1 uint32 08; type 2 InterfaceType 10; name 3 string 1A; description 4 string 22; "
             "endpointPub 5 string 2A; endpointSub 6 string 32; endpointReq 7 string 3A",
             "Channel: id 1 ChannelId 08; name 2 string 12; endpointPub 4 string 22; endpointSub 5 string 2A",
             "ReqRegisterInterface: interface 1 Interface 0A; UpdateIfExists 2 bool 10",
             "ReqUnregisterInterface: linkID 1 uint32 08",
             "ReqGetInterface: linkID 1 uint32 08",
             "ReqGetChannel: id 1 ChannelId 08",
             "ReqGetInterfaces:",
             "ReqGetChannels:",
             "ReqGetChannelRoutes: id 1 ChannelId 08",
             "ReqGetInterfaceRoutes: linkID 1 uint32 08",
             "ReqSetRoute: id 1 ChannelId 08; interfaces 2 repeated:uint32 12",
             "ReqAddRoute: id 1 ChannelId 08; linkID 2 uint32 10",
             "ReplyGetInterface: interface 1 Interface 0A",
             "ReplyGetChannel: channel 1 Channel 0A",
             "ReplyGetInterfaces: interfaces 1 repeated:Interface 0A",
             "ReplyGetChannels: channels 1 repeated:Channel 0A",
             "ReplyGetChannelRoutes: interfaces 1 repeated:uint32 0A",
             "ReplyGetInterfaceRoutes: channels 1 repeated:ChannelId 0A",
             "EventInterfaceRegistered: interface 1 Interface 0A",
             "EventInterfaceUpdated: interface 1 Interface 0A",
             "EventInterfaceUnregistered: interface 1 Interface 0A",
         },
         {
             "ChannelId: COMPUTER_A 0, COMPUTER_B 1, TAB 2, RADIO_AUX1 3, RADIO_AUX2 4, RADIO_AUX3 5, MODEM 6, "
             "COMPUTER_USB 7, SERVER_TCP 8, BLUETOOTH 9, TESTMACHINE 10",
             "InterfaceType: INTF_TYPE_SERIAL 0, INTF_TYPE_NET 1, INTF_TYPE_BT 2",
         },
         {"proto_common.proto"}},
        {"proto_connd_intf.proto",
         "kx.proto.connd.intf",
         {
             "Request: GetSerialCfg 1 msg:ReqGetSerialCfg 0A; SetSerialCfg 2 msg:ReqSetSerialCfg 12",
             "Reply: ok 1 msg:kx.proto.common.ReplyOk 0A; error 2 msg:kx.proto.common.ReplyError 12; GetSerialCfg "
             "3 msg:ReplyGetSerialCfg 1A",
             "ReqGetSerialCfg:",
             "ReqSetSerialCfg: config 1 CfgIfSerial 0A",
             "ReplyGetSerialCfg: config 1 CfgIfSerial 0A",
             "DataPacket: data 1 bytes 0A",
             "ConnCheck: enable_loopback 1 bool 08",
             "CfgIfSerial: baudrate 1 uint32 08; databits 2 CfgIfSerial.DataBits 10; parity 3 CfgIfSerial.Parity "
             "18; stopbits 4 CfgIfSerial.StopBits 20",
         },
         {
             "CfgIfSerial.DataBits: DB_8 0, DB_7 1, DB_9 2",
             "CfgIfSerial.Parity: PAR_NONE 0, PAR_ODD 1, PAR_EVEN 2",
             "CfgIfSerial.StopBits: SB_ONE 0, SB_ONE_HALF 1, SB_TWO 2",
         },
         {"proto_common.proto"}},
        {"proto_connd_net.proto",
         "kx.proto.connd.net",
         {
             "Request: GetNetworkInterfaces 1 msg:ReqGetNetworkInterfaces 0A; GetNetworkInterfaceIPCfg 2 "
             "msg:ReqGetNetworkInterfaceIPCfg 12; SetNetworkInterfaceIPCfg 3 msg:ReqSetNetworkInterfaceIPCfg 1A; "
             "NewConnection 4 msg:ReqNewConnection 22; NewServer 5 msg:ReqNewServer 2A; CloseConnection 6 "
             "msg:ReqCloseConnection 32; EnableWifi 7 msg:ReqEnableWifi 3A; DisableWifi 8 msg:ReqDisableWifi 42; "
             "WifiScan 9 msg:ReqWifiScan 4A; WifiStatus 10 msg:ReqWifiStatus 52; SetWifiNetwork 11 "
             "msg:ReqSetWifiNetwork 5A; ClearWifiNetwork 12 msg:ReqClearWifiNetwork 62; WifiScannedNetworks 13 "
             "msg:ReqWifiScannedNetworks 6A; StartStopNTPServer 14 msg:ReqStartStopNTPServer 72",
             "Reply: ok 1 msg:kx.proto.common.ReplyOk 0A; error 2 msg:kx.proto.common.ReplyError 12; "
             "GetNetworkInterfaces 3 msg:ReplyGetNetworkInterfaces 1A; GetNetworkInterfaceIPCfg 4 "
             "msg:ReplyGetNetworkInterfaceIPCfg 22; NewConnection 5 msg:ReplyNewConnection 2A; NewServer 6 "
             "msg:ReplyNewServer 32; WifiStatus 7 msg:ReplyWifiStatus 3A; WifiScannedNetworks 8 "
             "msg:ReplyWifiScannedNetworks 42; StartStopNTPServer 9 msg:ReplyStartStopNTPServer 4A",
             "Event: WifiStatusChanged 1 msg:EventWifiStatusChanged 0A; WifiScanResultChanged 2 "
             "msg:EventWifiScanResultChanged 12",
             "ReqGetNetworkInterfaces:",
             "ReqGetNetworkInterfaceIPCfg: name 1 string 0A",
             "ReqSetNetworkInterfaceIPCfg: name 1 string 0A; config 2 PhyIfIPCfg 12",
             "ReqNewConnection: protocol 1 Protocol 08; ip 2 string 12; port 3 uint32 18",
             "ReqNewServer: protocol 1 Protocol 08; ip 2 string 12; port 3 uint32 18",
             "ReqCloseConnection: interface_linkID 1 uint32 08",
             "ReqEnableWifi:",
             "ReqDisableWifi:",
             "ReqWifiScan:",
             "ReqWifiStatus:",
             "ReqWifiScannedNetworks:",
             "ReqSetWifiNetwork: ssid 1 string 0A; passphrase 2 string 12",
             "ReqClearWifiNetwork:",
             "ReqStartStopNTPServer: ReqType 1 ReqStartStopNTPServer.RequestType 08",
             "ReplyGetNetworkInterfaces: list 1 repeated:PhyIf 0A",
             "ReplyGetNetworkInterfaceIPCfg: config 2 PhyIfIPCfg 12",
             "ReplyNewConnection: interface_linkID 1 uint32 08",
             "ReplyNewServer: interface_linkID 1 uint32 08",
             "ReplyWifiStatus: status 1 WifiStatus 0A",
             "ReplyWifiScannedNetworks: network 1 repeated:WifiNetworkInfo 0A",
             "EventWifiStatusChanged: status 1 WifiStatus 0A",
             "EventWifiScanResultChanged: list 1 repeated:WifiNetworkInfo 0A",
             "PhyIf: name 1 string 0A; macaddr 2 string 12; default_gateway 3 string 1A; link_up 4 bool 20; "
             "aliases 5 repeated:string 2A; ipaddrs 6 repeated:PhyIf.IPAddr 32; description 7 string 3A; type 8 "
             "PhyIf.InterfaceType 40",
             "PhyIf.IPAddr: ip 1 string 0A; netmask 2 string 12",
             "PhyIfIPCfg: mode 1 PhyIfIPCfgMode 08; ip_address 2 string 12; netmask 3 string 1A; gateway 4 string "
             "22; prev_mode 5 PhyIfIPCfgMode 28",
             "WifiStatus: connStatus 1 WifiConnectionStatus 08; network 2 WifiNetworkInfo 12",
             "WifiNetworkInfo: ssid 2 string 12; signalLevel 4 int32 20; selected 6 bool 30",
             "ReplyStartStopNTPServer: status 1 bool 08",
         },
         {
             "Protocol: UDP 0, TCP 1",
             "PhyIfIPCfgMode: STATIC 0, DHCP 1, QIV3NET 2, QIV3NET_MASTER 3",
             "WifiConnectionStatus: DISABLED 0, NOTCONFIGURED 1, DISCONNECTED 2, CONNECT_FAILED 3, CONNECTED 4, "
             "ASSOCIATION 5, CONFIGURATION 6",
             "ReqStartStopNTPServer.RequestType: NTPSERVER_STATUS 0, NTPSERVER_START 1, NTPSERVER_STOP 2",
             "PhyIf.InterfaceType: TYPE_UNKNOWN 0, TYPE_WIRED_PLATFORM 1, TYPE_WIRED_USB 2, TYPE_WIFI_PLATFORM 3",
         },
         {"proto_common.proto"}},
        {"proto_connd_bt.proto",
         "kx.proto.connd.bt",
         {
             "Request: BTEnable 1 msg:ReqBTEnable 0A; BTDisable 2 msg:ReqBTDisable 12; DiscoveryEnable 3 "
             "msg:ReqDiscoveryEnable 1A; DiscoveryDisable 4 msg:ReqDiscoveryDisable 22; Status 5 msg:ReqStatus "
             "2A; PasskeyInput 6 msg:ReqPasskeyInput 32; PasskeyCancel 7 msg:ReqPasskeyCancel 3A; Connect 8 "
             "msg:ReqConnect 42; Disconnect 9 msg:ReqDisconnect 4A; GetDevices 10 msg:ReqGetDevices 52; "
             "DorvelResync 11 msg:ReqDorvelResync 5A; DorvelEnable 12 msg:ReqDorvelEnable 62; DorvelComplete 13 "
             "msg:ReqDorvelComplete 6A; ConnectStrategy 14 msg:ReqConnectStrategy 72; ConnectPriority 15 "
             "msg:ReqConnectPriority 7A; SetPIN 16 msg:ReqSetPIN 82 01; SetNelvoraSessionId 17 "
             "msg:ReqNelvoraSessionId 8A 01",
             "Reply: ok 1 msg:kx.proto.common.ReplyOk 0A; error 2 msg:kx.proto.common.ReplyError 12; Status 3 "
             "msg:ReplyStatus 1A; GetDevices 4 msg:ReplyGetDevices 22",
             "Event: EnabledChanged 1 msg:EvtEnabledChanged 0A; DiscoveryChanged 2 msg:EvtDiscoveryChanged 12; "
             "DeviceConnected 4 msg:EvtDeviceConnected 22; DeviceDisconnected 5 msg:EvtDeviceDisconnected 2A; "
             "PairingPasskeyRequest 7 msg:EvtPairingPasskeyRequest 3A; PairingCompleted 8 msg:EvtPairingCompleted "
             "42; PairingFailed 9 msg:EvtPairingFailed 4A; PairingCanceled 10 msg:EvtPairingCanceled 52; "
             "DorvelCompleted 11 msg:EvtDorvelCompleted 5A; DorvelFailed 12 msg:EvtDorvelFailed 62; "
             "DeviceStatusChanged 13 msg:EvtDeviceStatusChanged 6A; AuthenticationFailed 14 "
             "msg:EvtAuthenticationFailed 72",
             "BTDeviceInfo: address 1 string 0A; name 2 string 12; status 3 BTDeviceStatus 18; rssi 4 int32 20; "
             "hasVSP 5 bool 28; paired 6 bool 30; connected 7 bool 38; auto_connect 8 bool 40; address_type 9 "
             "BTAddressType 48; vsp_ready 10 bool 50; vsp_interface_linkid 11 uint32 58; dorvel_synched 12 bool 60",
             "ReqBTEnable:",
             "ReqBTDisable:",
             "ReqDiscoveryEnable:",
             "ReqDiscoveryDisable:",
             "ReqStatus:",
             "ReqGetDevices:",
             "ReqPasskeyInput: passkey 1 string 0A",
             "ReqPasskeyCancel:",
             "ReqConnect: address 1 string 0A; auto_pairing 2 bool 10",
             "ReqDisconnect: address 1 string 0A; forget_pairing 2 bool 10",
             "ReqDorvelResync: address 1 string 0A",
             "ReqDorvelEnable: enable 1 bool 08",
             "ReqDorvelComplete: address 1 string 0A; result 2 DorvelResult 10",
             "ReqConnectStrategy: Strategy 1 ConnectStrategy 08",
             "ReqConnectPriority: address 1 string 0A; priority 2 bool 10",
             "ReqSetPIN: address 1 string 0A; pin 2 uint32 10",
             "ReqNelvoraSessionId: sessionid 1 uint64 08",
             "ReplyStatus: enabled 1 bool 08; discovery 2 bool 10; dorvel_enabled 3 bool 18; strategy 4 "
             "ConnectStrategy 20",
             "ReplyGetDevices: device 1 repeated:BTDeviceInfo 0A",
             "EvtEnabledChanged: enabled 1 bool 08",
             "EvtDiscoveryChanged: discovery 1 bool 08",
             "EvtDevicesUpdateReady:",
             "EvtDeviceConnected: device 1 BTDeviceInfo 0A",
             "EvtDeviceDisconnected: device 1 BTDeviceInfo 0A",
             "EvtDeviceStatusChanged: address 1 string 0A; status 2 BTDeviceStatus 10",
             "EvtVSPConnected: device 1 BTDeviceInfo 0A; endpoint 2 string 12",
             "EvtVSPDisconnected: device 1 BTDeviceInfo 0A",
             "EvtPairingPasskeyRequest: device 1 BTDeviceInfo 0A",
             "EvtPairingCompleted: device 1 BTDeviceInfo 0A",
             "EvtPairingFailed: device 1 BTDeviceInfo 0A",
             "EvtPairingCanceled: byUser 1 bool 08",
             "EvtDorvelCompleted: device 1 BTDeviceInfo 0A",
             "EvtDorvelFailed: device 1 BTDeviceInfo 0A",
             "EvtAuthenticationFailed: device 1 BTDeviceInfo 0A",
         },
         {
             "BTDeviceStatus: BT_CONNECTED 0, BT_DISCONNECTED 1, BT_SEARCHING 2, BT_CONNECTING 3, BT_PAIRING 4, "
             "BT_DISCONNECTING 5, BT_TIME_SYNC 6, BT_AUTHENTICATING 7, BT_UNKNOWN 8, BT_AUTH_FAILED 9",
             "BTAddressType: BTADDRTYPE_PUBLIC 0, BTADDRTYPE_RANDOM_STATIC 1, "
             "BTADDRTYPE_RANDOM_PRIVATE_RESOLVABLE 2, BTADDRTYPE_RANDOM_PRIVATE_UNRESOLVABLE 3",
             "DorvelResult: DORVEL_FAILED 0, DORVEL_SUCCESS 1, DORVEL_ENABLED 2, DORVEL_NOTREQUIRED 3",
             "ConnectStrategy: CONNECT_STRATEGY_ALL_DEVICES 0, CONNECT_STRATEGY_ALL_DEVICES_NODORVEL 1, "
             "CONNECT_STRATEGY_BEST_TIMING_DEVICE_RSSI 2",
         },
         {"proto_common.proto"}},
        {"proto_connd_usb.proto",
         "kx.proto.connd.usb",
         {
             "Request: EnumerateDevices 1 msg:ReqEnumerateDevices 0A",
             "Reply: ok 1 msg:kx.proto.common.ReplyOk 0A; error 2 msg:kx.proto.common.ReplyError 12",
             "Event: USBDeviceAdded 1 msg:EvtUSBDeviceAdded 0A; USBDeviceRemoved 2 msg:EvtUSBDeviceRemoved 12",
             "ReqEnumerateDevices:",
             "EvtUSBDeviceAdded: name 1 string 0A; portNumber 2 int32 10; serialDevice 3 "
             "EvtUSBDeviceAdded.SerialDevice 1A; networkDevice 4 EvtUSBDeviceAdded.NetworkDevice 22",
             "EvtUSBDeviceAdded.SerialDevice: interface_linkID 1 uint32 08",
             "EvtUSBDeviceAdded.NetworkDevice: netInterface 1 string 0A",
             "EvtUSBDeviceRemoved: name 1 string 0A; portNumber 2 int32 10",
         },
         {},
         {"proto_common.proto"}},
        {"proto_qiv3net.proto",
         "qiv3.proto.qiv3net",
         {
             "RPCSimpleReq: reqtype 1 RPCRequestType 08",
             "RPCSimpleResp: reqtype 1 RPCRequestType 08",
             "RPCError: reqtype 1 RPCRequestType 08; message 2 string 12",
             "RespGetNetworkStatus: enabled 1 bool 08; devices 2 DeviceList 12",
             "DeviceStatus: name 1 string 0A; endpoint 2 string 12; connected 3 bool 18; connectCount 4 uint32 "
             "20; bytesReceived 5 uint32 28",
             "DeviceList: status 1 repeated:DeviceStatus 0A",
             "SetGrandmaster: enable 1 bool 08",
             "GrandmasterStatus: is_grandmaster 1 bool 08; present 2 bool 10; serialno 3 uint32 18",
             "SetPort: ethPort 1 uint32 08; enable 2 bool 10",
             "DataTransfer: sourceId 1 string 0A; destId 2 string 12; data 3 bytes 1A",
             "NetworkPeerEvent: peerName 1 string 0A; type 2 NetworkPeerEvent.EventType 10",
             "PortStatusEvent: ethInterface 1 uint32 08; status 2 PortStatusEvent.PortStatus 10; linkIsUp 3 bool "
             "18; stats 4 PortStatusEvent.SyncStats 22",
             "PortStatusEvent.SyncStats: pathDelay 4 PortStatusEvent.SyncStats.AvgValue 22; clockDrift 5 "
             "PortStatusEvent.SyncStats.AvgValue 2A",
             "PortStatusEvent.SyncStats.AvgValue: avg 1 int32 08; std 2 int32 10",
             "SyncStatusEvent: enabled 1 bool 08; synchronized 2 bool 10; grandmaster 3 bool 18; grandmasterSN 4 "
             "uint32 20; syncPort 5 uint32 28; syncMasterSN 6 uint32 30; lastTickDiff 8 int64 40; syncCount 9 "
             "uint32 48",
             "GMConflictEvent: current 1 GrandmasterStatus 0A; conflict 2 GrandmasterStatus 12",
             "MasterTimestamps: serialno 1 uint32 08; serialno_master 2 uint32 10; ethPort 3 uint32 18; tuTicks 4 "
             "uint64 20; ethTimer 5 uint64 28; clockid 6 string 32",
         },
         {
             "RPCRequestType: ENABLE 0, DISABLE 1, GET_NETWORK_STATUS 2, SET_GRANDMASTER 3, SET_PORT 4, "
             "QUERY_SYNC_STATUS 5, GET_GRANDMASTER_STATUS 6",
             "NetworkPeerEvent.EventType: CONNECTED 0, DISCONNECTED 1",
             "PortStatusEvent.PortStatus: DISABLED 0, MASTER 1, LISTENING 2, SYNCED 3",
         }},
    };
    // A reference to the static table, so later calls cost nothing and the caller owns nothing.
    return shapes;
}

// The name of a type inside its file's package; a type of another package
// keeps its full name.
std::string localName(const std::string& fullName, const std::string& package)
{
    // The dot belongs to the comparison: without it a package whose name merely begins with the
    // same letters would match as well. A full name shorter than the prefix is simply unequal, so
    // no length check is needed. Seen from kx.proto.connd.intf, kx.proto.common.ReplyOk does not
    // match and keeps its full name, which is how the tables show a type that comes from an
    // import.
    if (fullName.compare(0, package.size() + 1, package + ".") != 0)
        return fullName;
    // The one extra character is the dot. The names of enclosing messages remain:
    // qiv3.proto.timingd.EventBrevane.RadioInput becomes EventBrevane.RadioInput, so two nested
    // enums with the same short name stay distinct.
    return fullName.substr(package.size() + 1);
}

// Gives the type column of a field. An enum or message field shows which type it refers to, so
// pointing a field at another type changes the line even if its tag stays the same. The result may
// carry one prefix, for a one-of group or for a repeated field.
std::string typeOf(const FieldDescriptor* field, const std::string& package)
{
    std::string type;
    // The descriptor has an enum type just for enum fields and a message type just for message
    // fields, so the kind must be known before either is asked for its name. The remaining kinds
    // are scalars, whose names are the schema's own keywords, such as fixed32 or bytes.
    if (field->type() == FieldDescriptor::TYPE_ENUM)
        type = localName(field->enum_type()->full_name(), package);
    else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
        type = localName(field->message_type()->full_name(), package);
    else
        type = field->type_name();
    // Tested before the repeated case, and nothing is lost by returning here, because a member of
    // a one-of group cannot be repeated. The field ok of a Reply gives
    // msg:kx.proto.common.ReplyOk: the group's name, a colon, then the type from the other package
    // in full.
    if (field->containing_oneof())
        return field->containing_oneof()->name() + ":" + type;
    // The prefix is needed because the tag alone does not always show a list: a single message and
    // a list of messages have the same tag, so status in DeviceList would otherwise look like a
    // plain field.
    return field->is_repeated() ? "repeated:" + type : type;
}

// Gives the bytes that stand before the field's value on the wire, in the same hex form as the
// table. They combine the number with the wire type, so the column also catches a change of
// encoding, for example from uint32 to fixed32, which for field 1 turns 08 into 0D.
std::string tagOf(const FieldDescriptor* field)
{
    std::string tag;
    // The number shifted left by three bits, with the wire type in the low three. The runtime
    // takes packing into account: the repeated uint32 interfaces, field 2 of ReqSetRoute, is
    // packed and so has wire type 2, which gives 2 * 8 + 2 = 18, or 12 hex. Unpacked it would be
    // 10 hex.
    google::protobuf::uint32 value = google::protobuf::internal::WireFormat::MakeTag(field);
    // Writes the tag as a varint, the lowest seven bits first. The body runs before the test, so
    // at least one byte is written.
    do {
        // The top bit says that another byte follows, so it has to be decided before the shift,
        // while the higher bits are still in value. For pcb_code, field 17 with wire type 0, value
        // is 136: its low seven bits are 8, and as 136 is above 127 the byte becomes 88.
        tag.push_back(char((value & 0x7F) | (value > 0x7F ? 0x80 : 0)));
        // Drops the bits just written. In the same example 136 becomes 1, the second round writes
        // 01 without the top bit, and the next shift gives 0 and ends the loop. The result reads
        // 88 01, as in the table.
        value >>= 7;
    } while (value);
    return hex(tag);
}

// The message as the tables write it, from its descriptor.
std::string shapeOf(const Descriptor* message, const std::string& package)
{
    // The colon is written even if no field follows, so an empty message appears as its bare name
    // and a colon, like ReplyOk in the table. There must be no space after it in that case, or the
    // comparison fails.
    std::string shape = localName(message->full_name(), package) + ":";
    // Goes by index, which is the order of declaration, and not by field number. Moving a field
    // inside its message therefore changes the line, although the bytes on the wire stay the same.
    for (int index = 0; index < message->field_count(); ++index) {
        const FieldDescriptor* field = message->field(index);
        // The separator comes before the field, not after it: a space for the first, a semicolon
        // and a space for the others. That leaves nothing to trim at the end. RPCError comes out
        // as its name and colon, then reqtype 1 RPCRequestType 08, then a semicolon and message 2
        // string 12.
        shape += (index ? "; " : " ") + field->name() + " " + std::to_string(field->number()) + " "
                 + typeOf(field, package) + " " + tagOf(field);
    }
    return shape;
}

// The same for an enum: name and number of each value, with commas in between. The name is made
// local to the package here too, so a nested enum starts with the message that holds it, as in
// PrintText.Flags.
std::string shapeOf(const EnumDescriptor* type, const std::string& package)
{
    std::string shape = localName(type->full_name(), package) + ":";
    // Declaration order again, not the order of the numbers. The number is written next to the
    // name because it is what travels on the wire; a renamed value with the same number would
    // still be read, but the line shows the difference.
    for (int index = 0; index < type->value_count(); ++index)
        shape += (index ? ", " : " ") + type->value(index)->name() + " " + std::to_string(type->value(index)->number());
    return shape;
}

// A message and the messages declared inside it, depth first.
void withNestedTypes(const Descriptor* message, std::vector<const Descriptor*>& messages)
{
    // The message goes in before the ones it holds, which gives the order of the tables.
    // PortStatusEvent is followed by PortStatusEvent.SyncStats and then by
    // PortStatusEvent.SyncStats.AvgValue, and SyncStatusEvent comes after all three. Adding it
    // after the loop would turn that order round.
    messages.push_back(message);
    // Each level appends to the same list. A message without nested types ends the descent, and
    // the depth is that of the schema. The pointers belong to the pool and stay valid while the
    // program runs.
    for (int index = 0; index < message->nested_type_count(); ++index)
        withNestedTypes(message->nested_type(index), messages);
}

// Adds nothing to the base class; it just gives the parameterized test a suite name and FileShape
// as its parameter.
class SchemaFile : public ::testing::TestWithParam<FileShape>
{
};

// Runs once for each entry of files(). The single properties are checked first, then the messages
// and the enums as whole lists, so a failure prints the lines that were expected beside those the
// descriptors gave.
TEST_P(SchemaFile, ThePoolHoldsTheFileAsItsTablesGiveIt)
{
    const FileShape& expected = GetParam();
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(expected.name);
    // A missing file gives null, and each check after this one goes through the pointer, so the
    // test has to stop here. The other checks do not depend on one another and let it run on, so
    // one run shows all differences.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->package(), expected.package);
    // The syntax decides how fields behave: under proto3 a plain scalar with its default value is
    // not written, and a string that is not UTF-8 fails the parse. The byte tests rely on both.
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->service_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    // File options have no column in the table, so the check is that none is set: the options
    // message then has a size of 0. An option added to a schema would make it larger and fail
    // here.
    EXPECT_EQ(file->options().ByteSizeLong(), 0U);

    std::vector<std::string> imports;
    // Lists the direct imports; what an imported file imports in turn is not included. The
    // comparison of the vectors also covers their order and count.
    for (int index = 0; index < file->dependency_count(); ++index)
        imports.push_back(file->dependency(index)->name());
    EXPECT_EQ(imports, expected.imports);

    // Filled through withNestedTypes(), so nested messages stand in the same flat list as the
    // top-level ones and get a line of their own in the table.
    std::vector<const Descriptor*> messages;
    for (int index = 0; index < file->message_type_count(); ++index)
        withNestedTypes(file->message_type(index), messages);
    std::vector<std::string> messageShapes;
    std::vector<const EnumDescriptor*> enums;
    // One pass over the flat list does two things: it renders each message and collects its nested
    // enums. The enums thus come in the order of their messages, but they are held back at this
    // point, because the table puts the enums of the file itself first.
    for (const Descriptor* message : messages) {
        messageShapes.push_back(shapeOf(message, expected.package));
        for (int nested = 0; nested < message->enum_type_count(); ++nested)
            enums.push_back(message->enum_type(nested));
        // The only one-of groups are the envelopes' own.
        for (int group = 0; group < message->oneof_decl_count(); ++group)
            EXPECT_EQ(message->oneof_decl(group)->name(), "msg") << message->full_name();
    }
    // The table's pointers are copied into strings here so that the text is compared. Since the
    // whole lists must be equal, a message the table does not mention fails just as one that is
    // missing or out of place.
    EXPECT_EQ(messageShapes, std::vector<std::string>(expected.messages.begin(), expected.messages.end()));
    std::vector<std::string> enumShapes;
    // The enums declared at the top of the file go in first and the collected nested ones after
    // them. For proto_powerd.proto that gives RPCRequestType and PowerSource, then
    // RespBatteryValue.DataType, PmSystem.PmSystemMode and SetLED.SetLEDMode. Swapping the two
    // loops would break the files that have both kinds.
    for (int index = 0; index < file->enum_type_count(); ++index)
        enumShapes.push_back(shapeOf(file->enum_type(index), expected.package));
    for (const EnumDescriptor* nested : enums)
        enumShapes.push_back(shapeOf(nested, expected.package));
    // A schema without enums, such as proto_common.proto, has an empty list in the table and must
    // give an empty one here.
    EXPECT_EQ(enumShapes, expected.enums);
}

// The last argument names the runs. Without it they would carry numbers, and a failure would not
// say which schema it concerns.
INSTANTIATE_TEST_SUITE_P(DeviceProtocol, SchemaFile, ::testing::ValuesIn(files()), [](const auto& caseInfo) {
    std::string name = caseInfo.param.name;
    // Test names may hold letters, digits and underscores but no dot, so the extension has to go:
    // proto_timingd.proto becomes proto_timingd. The names must also differ from each other, which
    // they do as long as no two files share the part before the first dot.
    return name.substr(0, name.find('.'));
});

// The runtime finds each type by its full name, and its factory hands out the
// class's own default instance.
TEST(DeviceProtocolLookup, FullNamesLeadToTheGeneratedClasses)
{
    const DescriptorPool* pool = DescriptorPool::generated_pool();
    struct Lookup
    {
        const char* fullName;
        // Points to the instance that the generated class itself holds. Nothing here owns it, and
        // it must not be deleted.
        const google::protobuf::Message* defaultInstance;
    };
    // The cases cover several packages and depths of nesting. In a full name the levels are
    // separated by dots, while the generated C++ class joins them with underscores:
    // PortStatusEvent.SyncStats.AvgValue belongs to PortStatusEvent_SyncStats_AvgValue. Naming the
    // classes here also means that a renamed type stops the build and not just the test.
    for (const Lookup& c : {Lookup{"qiv3.proto.timingd.EventInput", &Timingd::EventInput::default_instance()},
                            Lookup{"qiv3.proto.timingd.RespDeviceInfo", &Timingd::RespDeviceInfo::default_instance()},
                            Lookup{"kx.proto.common.ReplyError", &kx::proto::common::ReplyError::default_instance()},
                            Lookup{"kx.proto.connd.usb.EvtUSBDeviceAdded.SerialDevice",
                                   &kx::proto::connd::usb::EvtUSBDeviceAdded_SerialDevice::default_instance()},
                            Lookup{"qiv3.proto.qiv3net.PortStatusEvent.SyncStats.AvgValue",
                                   &qiv3::proto::qiv3net::PortStatusEvent_SyncStats_AvgValue::default_instance()}}) {
        const Descriptor* type = pool->FindMessageTypeByName(c.fullName);
        // The type is used right after this, so a null must stop the test; the name is printed
        // because the loop has several cases.
        ASSERT_TRUE(type) << c.fullName;
        // Compares addresses, not contents. Two empty messages would look alike, but the same
        // address proves that the factory hands out the compiled class and not some other one with
        // equal fields. newMessage() depends on this: it looks up the type and calls New() on this
        // very prototype.
        EXPECT_EQ(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type), c.defaultInstance);
        // The way back: the object reports the full name under which it was found, dots included.
        EXPECT_EQ(c.defaultInstance->GetTypeName(), c.fullName);
    }
    const EnumDescriptor* radioInput = pool->FindEnumTypeByName("qiv3.proto.timingd.EventBrevane.RadioInput");
    ASSERT_TRUE(radioInput);
    // The pool holds one descriptor for a type, so the lookup by name and the generated accessor
    // must give the same pointer.
    EXPECT_EQ(radioInput, Timingd::EventBrevane_RadioInput_descriptor());
    // A nested enum's value can be reached through the message class or by its long name in the
    // namespace; both must be the same constant.
    EXPECT_EQ(Timingd::EventBrevane::BT_DEVICE, Timingd::EventBrevane_RadioInput_BT_DEVICE);
    // A nested type is known just under the name of the message that holds it. Leaving out
    // EventBrevane must find nothing, even though the package is right and the short name exists.
    EXPECT_FALSE(pool->FindEnumTypeByName("qiv3.proto.timingd.RadioInput"));

    // Nested deeper and inside a record of the connection manager alike.
    EXPECT_EQ(pool->FindEnumTypeByName("kx.proto.connd.intf.CfgIfSerial.DataBits"),
              kx::proto::connd::intf::CfgIfSerial_DataBits_descriptor());
    // The same pair of names for an enum in another package, here the value DB_7, which is 1.
    EXPECT_EQ(kx::proto::connd::intf::CfgIfSerial::DB_7, kx::proto::connd::intf::CfgIfSerial_DataBits_DB_7);
    // The counterpart for messages: SyncStats lies inside PortStatusEvent, so its name directly
    // under the package leads nowhere. In newMessage() such a name would give a null pointer.
    EXPECT_FALSE(pool->FindMessageTypeByName("qiv3.proto.qiv3net.SyncStats"));
}

} // namespace DeviceProtocolDescriptorsTest
