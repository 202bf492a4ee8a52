// The device protocol files register with the runtime before main, in the
// order of the devices' daemons and services, whether or not the program
// names a class of them (the library is linked whole for this). Each file
// registers once: the generated code's own registration, which runs after
// this, then finds it done. The common replies come before the connection
// manager's files that import them.

#include "proto_common.pb.h"
#include "proto_connd_bt.pb.h"
#include "proto_connd_intf.pb.h"
#include "proto_connd_net.pb.h"
#include "proto_connd_router.pb.h"
#include "proto_connd_usb.pb.h"
#include "proto_gpsd.pb.h"
#include "proto_powerd.pb.h"
#include "proto_printerd.pb.h"
#include "proto_qiv3net.pb.h"
#include "proto_timingd.pb.h"

#include <google/protobuf/generated_message_reflection.h>

namespace {

using FileRegistration = google::protobuf::internal::AddDescriptorsRunner;

// One priority ahead of the generated code's registrations; inside it the
// definitions below run in the order they are written.
#define QIV_BEFORE_GENERATED_REGISTRATION __attribute__((init_priority(101)))

QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration powerFile(&descriptor_table_proto_5fpowerd_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration timingUnitFile(&descriptor_table_proto_5ftimingd_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration printerFile(&descriptor_table_proto_5fprinterd_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration gpsFile(&descriptor_table_proto_5fgpsd_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration commonRepliesFile(&descriptor_table_proto_5fcommon_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration routerFile(&descriptor_table_proto_5fconnd_5frouter_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration serialInterfaceFile(
    &descriptor_table_proto_5fconnd_5fintf_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration networkFile(&descriptor_table_proto_5fconnd_5fnet_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration bluetoothFile(&descriptor_table_proto_5fconnd_5fbt_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration usbFile(&descriptor_table_proto_5fconnd_5fusb_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration deviceNetworkFile(&descriptor_table_proto_5fqiv3net_2eproto);

} // namespace
