// Fuzz entry for the device message sets. The first byte picks one of their
// message types, the rest is read as that message. Whatever reads must write
// a form that reads back to the same message and writes the same bytes again,
// its size as announced, and a copy must write what the original writes. The
// fuzzer aborts when one of these does not hold.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The generated files register themselves; naming one header of each keeps
// them linked.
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

using google::protobuf::Descriptor;
using google::protobuf::Message;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void withNestedTypes(const Descriptor* message, std::vector<const Message*>& prototypes)
{
    prototypes.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(message));
    for (int index = 0; index < message->nested_type_count(); ++index)
        withNestedTypes(message->nested_type(index), prototypes);
}

const std::vector<const Message*>& prototypes()
{
    static const std::vector<const Message*> all = [] {
        std::vector<const Message*> found;
        for (const char* name :
             {"proto_powerd.proto", "proto_timingd.proto", "proto_printerd.proto", "proto_gpsd.proto",
              "proto_common.proto", "proto_connd_router.proto", "proto_connd_intf.proto", "proto_connd_net.proto",
              "proto_connd_bt.proto", "proto_connd_usb.proto", "proto_qiv3net.proto"}) {
            const google::protobuf::FileDescriptor* file =
                google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
            check(file != nullptr);
            for (int index = 0; index < file->message_type_count(); ++index)
                withNestedTypes(file->message_type(index), found);
        }
        return found;
    }();
    return all;
}

// Invalid texts are logged by the runtime: that is expected here.
void quiet(google::protobuf::LogLevel, const char*, int, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static google::protobuf::LogHandler* const previous = google::protobuf::SetLogHandler(&quiet);
    (void)previous;
    if (size == 0)
        return 0;
    const Message* prototype = prototypes()[data[0] % prototypes().size()];
    std::unique_ptr<Message> message(prototype->New());
    if (!message->ParseFromArray(data + 1, int(size - 1)))
        return 0;

    std::string written;
    check(message->SerializeToString(&written));
    check(message->ByteSizeLong() == written.size());

    std::unique_ptr<Message> reread(prototype->New());
    check(reread->ParseFromString(written));
    std::string rewritten;
    check(reread->SerializeToString(&rewritten));
    check(rewritten == written);

    std::unique_ptr<Message> copy(prototype->New());
    copy->CopyFrom(*message);
    check(copy->SerializeAsString() == written);
    // Merging an empty message changes nothing.
    copy->MergeFrom(*prototype);
    check(copy->SerializeAsString() == written);
    return 0;
}
