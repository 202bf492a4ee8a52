#include "core/eventflags.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

namespace F = EventFlags;

// The masks the subsystems share, with the words the race databases and the
// other devices hold.
TEST(EventFlags, NamedMasksHaveTheirWords)
{
    const std::pair<const char*, std::pair<qint64, qint64>> cases[] = {
        {"void events", {F::VOID_EVENT_FLAGS, 0x408020}},
        {"edit exclusions", {F::EDIT_EXCLUDED_FLAGS, 0x408030}},
        {"result status without FG", {F::RESULT_STATUS_FLAGS_WITHOUT_FG, 0x2380}},
        {"result status", {F::RESULT_STATUS_FLAGS, 0x3380}},
        {"status from another device", {F::REMOTE_STATUS_FLAGS, 0x40b3a0}},
        {"automatic start", {F::AUTO_START_FLAGS, 2049}},
        {"starts not given", {F::IGNORED_START_FLAGS, 16 | 32 | 32768 | 524288 | 4194304}},
        {"not a passage", {F::NOT_A_PASSAGE_FLAGS, 32 | 32768 | 524288 | 1048576}},
        {"not a start", {F::NOT_A_START_FLAGS, 32 | 128 | 32768 | 1048576}},
        {"not a closing", {F::NOT_A_CLOSING_FLAGS, 32 | 32768 | 1048576}},
        {"withdrawn start", {F::WITHDRAWN_START_FLAGS, 32 | 128 | 512}},
        {"tracks", {F::TRACK_FLAGS, 0x60000000}},
    };
    for (const auto& [name, words] : cases)
        EXPECT_EQ(words.first, words.second) << name;
}

// Bit 31 is a flag of the 64-bit word, not a sign.
TEST(EventFlags, TheHighestFlagIsBit31)
{
    EXPECT_EQ(F::BEYOND_TIME_LIMIT_FLAG, qint64(1) << 31);
    EXPECT_GT(F::BEYOND_TIME_LIMIT_FLAG, 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
