// The device protocol files register with the runtime before main, in the
// order of the devices' daemons and services, whether or not the program
// names a class of them (the library is linked whole for this). Each file
// registers once: the generated code's own registration, which runs after
// this, then finds it done. Files that join take their place in this list.

#include "proto_common.pb.h"
#include "proto_timingd.pb.h"

#include <google/protobuf/generated_message_reflection.h>

namespace {

using FileRegistration = google::protobuf::internal::AddDescriptorsRunner;

// One priority ahead of the generated code's registrations; inside it the
// definitions below run in the order they are written.
#define QIV_BEFORE_GENERATED_REGISTRATION __attribute__((init_priority(101)))

QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration timingUnitFile(&descriptor_table_proto_5ftimingd_2eproto);
QIV_BEFORE_GENERATED_REGISTRATION const FileRegistration commonRepliesFile(&descriptor_table_proto_5fcommon_2eproto);

} // namespace
