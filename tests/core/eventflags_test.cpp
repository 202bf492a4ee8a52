#include "core/eventflags.h"
#include "core/qiv3enum.h"

#include <QMetaEnum>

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

// Every named bit with the value the race databases and the other devices
// hold, and, where the user interface has one, its published name.
TEST(EventFlags, EveryNamedBitHasItsValueAndPublishedName)
{
    struct Bit
    {
        const char* name;
        qint64 flag;
        int bit;
        const char* published;
    };
    const Bit bits[] = {
        {"START_BIT_FLAG", F::START_BIT_FLAG, 0, nullptr},
        {"LAP_BIT_FLAG", F::LAP_BIT_FLAG, 1, nullptr},
        {"STOP_BIT_FLAG", F::STOP_BIT_FLAG, 2, nullptr},
        {"AUX_BIT_FLAG", F::AUX_BIT_FLAG, 3, nullptr},
        {"SPEED_BIT_FLAG", F::SPEED_BIT_FLAG, 4, nullptr},
        {"ANN_FLAG", F::ANN_FLAG, 5, "QANN"},
        {"KEYB_FLAG", F::KEYB_FLAG, 6, "QKEYB"},
        {"NP_FLAG", F::NP_FLAG, 7, "QNP"},
        {"NA_FLAG", F::NA_FLAG, 8, "QNA"},
        {"SQ_FLAG", F::SQ_FLAG, 9, "QSQ"},
        {"BIB_SWAP_FLAG", F::BIB_SWAP_FLAG, 10, nullptr},
        {"AUTO_FLAG", F::AUTO_FLAG, 11, nullptr},
        {"FG_FLAG", F::FG_FLAG, 12, "QFG"},
        {"EL_FLAG", F::EL_FLAG, 13, "QEL"},
        {"FROM_APP_FLAG", F::FROM_APP_FLAG, 14, nullptr},
        {"SKIPPED_FLAG", F::SKIPPED_FLAG, 15, "QSKIPPED"},
        {"OWNER_FLAG", F::OWNER_FLAG, 17, nullptr},
        {"RADIO_FLAG", F::RADIO_FLAG, 18, nullptr},
        {"FORERUNNER_FLAG", F::FORERUNNER_FLAG, 19, nullptr},
        {"USED_FORERUNNER_FLAG", F::USED_FORERUNNER_FLAG, 20, nullptr},
        {"CONFIRMED_FLAG", F::CONFIRMED_FLAG, 21, nullptr},
        {"SKIPPED_LAP_FLAG", F::SKIPPED_LAP_FLAG, 22, nullptr},
        {"QWAS_LOCKED", F::QWAS_LOCKED, 23, "QWAS_LOCKED"},
        {"SWIMMING_MANUAL_FLAG", F::SWIMMING_MANUAL_FLAG, 25, "QSWIMMING_MANUAL"},
        {"SWIMMING_AUTO_FLAG", F::SWIMMING_AUTO_FLAG, 26, "QSWIMMING_AUTO"},
        {"PC_ONLINE_AUTO_TUBE_FLAG", F::PC_ONLINE_AUTO_TUBE_FLAG, 26, nullptr},
        {"SWIMMING_3_MANUAL_FLAG", F::SWIMMING_3_MANUAL_FLAG, 27, "QSWIMMING_3_MANUAL"},
        {"OUT_AFTER_PHASE1_FLAG", F::OUT_AFTER_PHASE1_FLAG, 28, nullptr},
        {"QPISTA_R", F::QPISTA_R, 29, "QPISTA_R"},
        {"QPISTA_B", F::QPISTA_B, 30, "QPISTA_B"},
        {"BEYOND_TIME_LIMIT_FLAG", F::BEYOND_TIME_LIMIT_FLAG, 31, nullptr},
    };
    const QMetaEnum published = QMetaEnum::fromType<Qiv3Enum::EventFlag>();
    qint64 all = 0;
    for (const Bit& b : bits) {
        EXPECT_EQ(b.flag, qint64(1) << b.bit) << b.name;
        all |= b.flag;
        if (b.published) {
            bool found = false;
            EXPECT_EQ(published.keyToValue(b.published, &found), b.flag) << b.name;
            EXPECT_TRUE(found) << b.published;
        }
    }
    // Bits 16 and 24 are not assigned, and no flag lies above bit 31.
    EXPECT_EQ(all, 0xFEFEFFFFLL);
}

// The families the helpers of the event read and set, and the two parts of
// the upper half that have a use.
TEST(EventFlags, FamiliesAndUpperBitsHaveTheirWords)
{
    const std::pair<const char*, std::pair<qint64, qint64>> cases[] = {
        {"kind", {F::KIND_FLAGS, 0xF}},
        {"forerunner", {F::FORERUNNER_FLAGS, 0x180000}},
        {"swimming touches", {F::SWIMMING_TOUCH_FLAGS, 0xE000000}},
        {"show-jumping phases", {F::SHOW_JUMPING_PHASE_FLAGS, 0xC000000}},
        {"show-jumping time marks", {F::SHOW_JUMPING_TIME_FLAGS, 0xE0000000LL}},
        {"skipped", {F::SKIPPED_FLAGS, 0x408000}},
        {"forced write", {F::FORCE_WRITE_FLAG, 0x2000000000LL}},
        {"timing marks (bits 58 to 63)", {F::TIMING_MARK_FLAGS, qint64(quint64(0x3F) << 58)}},
        {"counted events exclude", {F::NOT_A_PASSAGE_FLAGS, 1605664}},
    };
    for (const auto& [name, words] : cases)
        EXPECT_EQ(words.first, words.second) << name;
    // The upper half: none of its parts touches a named flag.
    EXPECT_EQ((F::FORCE_WRITE_FLAG | F::TIMING_MARK_FLAGS) & 0xFFFFFFFFLL, 0);
    EXPECT_EQ(F::FORCE_WRITE_FLAG & F::TIMING_MARK_FLAGS, 0);
}

// Bit 31 is a flag of the 64-bit word, not a sign.
TEST(EventFlags, TheHighestFlagIsBit31)
{
    EXPECT_EQ(F::BEYOND_TIME_LIMIT_FLAG, qint64(1) << 31);
    EXPECT_GT(F::BEYOND_TIME_LIMIT_FLAG, 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
