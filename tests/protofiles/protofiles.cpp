// What the runtime's pool holds before main has named any generated class:
// main looks the files up first and the cases judge what it found.

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;

// Plain copies of what the descriptor told, so the cases compare values and ask the pool nothing.
// The defaults describe a file that was not found.
struct FileSeen
{
    std::string name;
    bool found = false;
    std::string package;
    std::vector<std::string> imports;
    int messageTypes = 0;
    int topLevelEnums = 0;
    int nestedEnums = 0;
};

// Message types and enums of a message and of the types nested in it.
void countNested(const Descriptor* message, FileSeen& seen)
{
    // Counts the message itself before its nested ones: a message holding two childless messages
    // adds 3.
    ++seen.messageTypes;
    // Only the enums declared directly in this message; the recursion adds those further down, so
    // none is counted twice.
    seen.nestedEnums += message->enum_type_count();
    for (int index = 0; index < message->nested_type_count(); ++index)
        countNested(message->nested_type(index), seen);
}

FileSeen lookUp(const std::string& name)
{
    FileSeen seen;
    seen.name = name;
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(name);
    // The pool answers null for an unknown name. The record then keeps its name with found false,
    // and the case fails on it instead of main crashing here.
    if (!file)
        return seen;
    seen.found = true;
    seen.package = file->package();
    // Direct imports only, in the order the descriptor lists them; the comparison with the
    // expected list depends on that order.
    for (int index = 0; index < file->dependency_count(); ++index)
        seen.imports.push_back(file->dependency(index)->name());
    seen.topLevelEnums = file->enum_type_count();
    for (int index = 0; index < file->message_type_count(); ++index)
        countNested(file->message_type(index), seen);
    return seen;
}

// Filled once by main, one entry per expected file at the same index.
std::vector<FileSeen> s_seenAtStart;

// Initialised by position, so the order of the fields matters. The row ending in 11, 2, 3 means 11
// messages at any depth, 2 enums at file level and 3 inside messages, 5 enums in all.
struct ExpectedFile
{
    const char* name;
    const char* package;
    std::vector<std::string> imports;
    int messageTypes;
    int topLevelEnums;
    int nestedEnums;
};

// The eleven files in the order in which they register.
const std::vector<ExpectedFile> expectedFiles = {
    {"proto_powerd.proto", "qiv3.proto.powerd", {}, 11, 2, 3},
    {"proto_timingd.proto", "qiv3.proto.timingd", {}, 45, 15, 2},
    {"proto_printerd.proto", "qiv3.proto.printerd", {}, 9, 1, 2},
    {"proto_gpsd.proto", "qiv3.proto.gpsd", {}, 9, 5, 0},
    {"proto_common.proto", "kx.proto.common", {}, 2, 0, 0},
    {"proto_connd_router.proto", "kx.proto.connd.router", {"proto_common.proto"}, 24, 2, 0},
    {"proto_connd_intf.proto", "kx.proto.connd.intf", {"proto_common.proto"}, 8, 0, 3},
    {"proto_connd_net.proto", "kx.proto.connd.net", {"proto_common.proto"}, 31, 3, 2},
    {"proto_connd_bt.proto", "kx.proto.connd.bt", {"proto_common.proto"}, 38, 4, 0},
    {"proto_connd_usb.proto", "kx.proto.connd.usb", {"proto_common.proto"}, 8, 0, 0},
    {"proto_qiv3net.proto", "qiv3.proto.qiv3net", {}, 17, 1, 2},
};

TEST(DeviceProtocolFiles, EveryFileIsInThePoolBeforeMain)
{
    // Must stop the case on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(s_seenAtStart.size(), expectedFiles.size());
    for (size_t index = 0; index < expectedFiles.size(); ++index) {
        const ExpectedFile& expected = expectedFiles[index];
        const FileSeen& seen = s_seenAtStart[index];
        SCOPED_TRACE(expected.name);
        // A missing file ends the whole case, leaving later files unchecked; the differences below
        // are reported together.
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.package, expected.package);
        EXPECT_EQ(seen.imports, expected.imports);
        EXPECT_EQ(seen.messageTypes, expected.messageTypes);
        EXPECT_EQ(seen.topLevelEnums, expected.topLevelEnums);
        EXPECT_EQ(seen.nestedEnums, expected.nestedEnums);
    }
}

// A name the devices do not use is not found: the lookup really asks.
TEST(DeviceProtocolFiles, AnUnknownFileIsNotFound)
{
    EXPECT_FALSE(DescriptorPool::generated_pool()->FindFileByName("proto_connd_wifi.proto"));
    // The name must match in full: the registered one starts with "proto_".
    EXPECT_FALSE(DescriptorPool::generated_pool()->FindFileByName("powerd.proto"));
}

} // namespace

// The lookups must stay ahead of RUN_ALL_TESTS, because the first case reads only what they
// stored.
int main(int argc, char** argv)
{
    for (const ExpectedFile& expected : expectedFiles)
        s_seenAtStart.push_back(lookUp(expected.name));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
