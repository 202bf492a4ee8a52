#include "deviceprotocol.h"
#include "proto_common.pb.h"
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
// tag; ..." in declaration order, where the type of an enum or message field
// is its name inside the package. Enums: "Name: VALUE number, ...".
struct FileShape
{
    const char* name;
    const char* package;
    std::vector<const char*> messages;
    std::vector<std::string> enums;
};

std::string eventTypeValues()
{
    std::string values = "EventType: EVTTYPE_NONE 0, EVTTYPE_START_LINE 1, EVTTYPE_LAP_LINE 2, EVTTYPE_STOP_LINE 3, "
                         "EVTTYPE_AUX_LINE 4, EVTTYPE_START_KEY 5, EVTTYPE_LAP_KEY 6, EVTTYPE_STOP_KEY 7, "
                         "EVTTYPE_AUX_KEY 8";
    for (int pod = 0; pod <= 9; ++pod)
        for (int line = 1; line <= 8; ++line)
            values += ", EVTTYPE_POD" + std::to_string(pod) + "_LINE" + std::to_string(line) + " "
                      + std::to_string(16 * (pod + 1) + line - 1);
    return values + ", EVTTYPE_DIG_IO_0 512, EVTTYPE_DIG_IO_1 513, EVTTYPE_DIG_IO_2 514, EVTTYPE_DIG_IO_3 515, "
                    "EVTTYPE_DIG_IO_4 516, EVTTYPE_DIG_IO_5 517, EVTTYPE_FPGA_1588 518, EVTTYPE_GNSS_PULSE 519, "
                    "EVTTYPE_BT_CONNECT 520";
}

std::string bitMask(const std::string& name, const std::string& zero, const std::string& prefix, int lines)
{
    std::string values = name + ": " + zero + " 0";
    for (int line = 0; line < lines; ++line)
        values += ", " + prefix + std::to_string(line) + " " + std::to_string(1 << line);
    return values;
}

const std::vector<FileShape>& files()
{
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
    };
    return shapes;
}

// The name of a type inside its file's package.
std::string localName(const std::string& fullName, const std::string& package)
{
    return fullName.substr(package.size() + 1);
}

std::string typeOf(const FieldDescriptor* field, const std::string& package)
{
    std::string type;
    if (field->type() == FieldDescriptor::TYPE_ENUM)
        type = localName(field->enum_type()->full_name(), package);
    else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
        type = localName(field->message_type()->full_name(), package);
    else
        type = field->type_name();
    return field->is_repeated() ? "repeated:" + type : type;
}

std::string tagOf(const FieldDescriptor* field)
{
    std::string tag;
    google::protobuf::uint32 value = google::protobuf::internal::WireFormat::MakeTag(field);
    do {
        tag.push_back(char((value & 0x7F) | (value > 0x7F ? 0x80 : 0)));
        value >>= 7;
    } while (value);
    return hex(tag);
}

// The message as the tables write it, from its descriptor.
std::string shapeOf(const Descriptor* message, const std::string& package)
{
    std::string shape = localName(message->full_name(), package) + ":";
    for (int index = 0; index < message->field_count(); ++index) {
        const FieldDescriptor* field = message->field(index);
        shape += (index ? "; " : " ") + field->name() + " " + std::to_string(field->number()) + " "
                 + typeOf(field, package) + " " + tagOf(field);
    }
    return shape;
}

std::string shapeOf(const EnumDescriptor* type, const std::string& package)
{
    std::string shape = localName(type->full_name(), package) + ":";
    for (int index = 0; index < type->value_count(); ++index)
        shape += (index ? ", " : " ") + type->value(index)->name() + " " + std::to_string(type->value(index)->number());
    return shape;
}

class SchemaFile : public ::testing::TestWithParam<FileShape>
{
};

TEST_P(SchemaFile, ThePoolHoldsTheFileAsItsTablesGiveIt)
{
    const FileShape& expected = GetParam();
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(expected.name);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->package(), expected.package);
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->dependency_count(), 0);
    EXPECT_EQ(file->service_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    EXPECT_EQ(file->options().ByteSizeLong(), 0U);

    ASSERT_EQ(file->message_type_count(), int(expected.messages.size()));
    std::vector<const EnumDescriptor*> enums;
    for (int index = 0; index < file->message_type_count(); ++index) {
        const Descriptor* message = file->message_type(index);
        EXPECT_EQ(shapeOf(message, expected.package), expected.messages[size_t(index)]);
        EXPECT_EQ(message->nested_type_count(), 0) << message->name();
        EXPECT_EQ(message->oneof_decl_count(), 0) << message->name();
        for (int nested = 0; nested < message->enum_type_count(); ++nested)
            enums.push_back(message->enum_type(nested));
    }
    std::vector<std::string> enumShapes;
    for (int index = 0; index < file->enum_type_count(); ++index)
        enumShapes.push_back(shapeOf(file->enum_type(index), expected.package));
    for (const EnumDescriptor* nested : enums)
        enumShapes.push_back(shapeOf(nested, expected.package));
    EXPECT_EQ(enumShapes, expected.enums);
}

INSTANTIATE_TEST_SUITE_P(DeviceProtocol, SchemaFile, ::testing::ValuesIn(files()), [](const auto& caseInfo) {
    std::string name = caseInfo.param.name;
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
        const google::protobuf::Message* defaultInstance;
    };
    for (const Lookup& c : {Lookup{"qiv3.proto.timingd.EventInput", &Timingd::EventInput::default_instance()},
                            Lookup{"qiv3.proto.timingd.RespDeviceInfo", &Timingd::RespDeviceInfo::default_instance()},
                            Lookup{"kx.proto.common.ReplyError", &kx::proto::common::ReplyError::default_instance()}}) {
        const Descriptor* type = pool->FindMessageTypeByName(c.fullName);
        ASSERT_TRUE(type) << c.fullName;
        EXPECT_EQ(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type), c.defaultInstance);
        EXPECT_EQ(c.defaultInstance->GetTypeName(), c.fullName);
    }
    const EnumDescriptor* radioInput = pool->FindEnumTypeByName("qiv3.proto.timingd.EventBrevane.RadioInput");
    ASSERT_TRUE(radioInput);
    EXPECT_EQ(radioInput, Timingd::EventBrevane_RadioInput_descriptor());
    EXPECT_EQ(Timingd::EventBrevane::BT_DEVICE, Timingd::EventBrevane_RadioInput_BT_DEVICE);
    EXPECT_FALSE(pool->FindEnumTypeByName("qiv3.proto.timingd.RadioInput"));
}

} // namespace DeviceProtocolDescriptorsTest
