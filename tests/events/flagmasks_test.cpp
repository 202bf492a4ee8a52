/*
 * Runs a table of mask combinations through FlagMasks and compares each verdict with the expected
 * one. Each row supplies five optional masks and a flag word; the loop builds a fresh FlagMasks
 * from the masks, so no state passes from one row to the next. The rows cover each mask alone, all
 * five together, and masks or flags that are absent, zero, text or wider than the low word.
 */
#include "events/flagmasksproxymodel.h"

#include <gtest/gtest.h>

using Kx::Qiv3::UI::FlagMasks;

namespace {

constexpr qlonglong Start = 1;
constexpr qlonglong Stop = 4;
constexpr qlonglong Annulled = 32;
// Bit 33 lies outside a 32-bit word. The LL suffix matters: shifting a 32-bit int by 33 is
// undefined.
constexpr qlonglong AboveLowWord = 1LL << 33;

// An invalid QVariant, distinct from the 0 and the empty text that other rows pass as masks.
const QVariant None;

struct MaskCase
{
    const char* name;
    // All five share one type, so swapped values in a row still compile. In "masks together", flag
    // 4 contains and-mask 4, misses nand 32, meets 5 and 4, and misses nor 1: accepted.
    QVariant andMask, nandMask, orMask, orMask2, norMask;
    QVariant flagWord;
    bool accepted;
};

// The events and the results lists test their flag words with the same
// masks; a mask that has no bits in the low word tests nothing, whichever
// mask it is.
TEST(FlagMasksTest, EachMaskTestsTheLowWordOfTheFlag)
{
    // name, and, nand, or, or2, nor, flag word, accepted
    const MaskCase cases[] = {
        {"no mask", None, None, None, None, None, Stop, true},
        {"and: every bit", Start | Stop, None, None, None, None, Start | Stop | Annulled, true},
        {"and: one bit missing", Start | Stop, None, None, None, None, Stop, false},
        {"nand: one bit present", None, Start | Annulled, None, None, None, Stop | Annulled, false},
        {"nand: none present", None, Start | Annulled, None, None, None, Stop, true},
        {"or: one bit present", None, None, Start | Stop, None, None, Stop, true},
        {"or: none present", None, None, Start | Stop, None, None, Annulled, false},
        {"second or: none present", None, None, Start, Annulled, None, Start, false},
        {"nor: one bit present", None, None, None, None, Annulled, Stop | Annulled, false},
        {"masks together", Stop, Annulled, Start | Stop, Stop, Start, Stop, true},
        {"or 0 tests nothing", None, None, 0, None, None, Stop, true},
        {"or as empty text tests nothing", None, None, QString(""), None, None, Stop, true},
        {"or as text", None, None, QString("4"), None, None, Stop, true},
        {"or beyond the low word tests nothing", None, None, AboveLowWord, None, None, Stop, true},
        {"second or beyond the low word tests nothing", None, None, None, AboveLowWord, None, Stop, true},
        {"and sees only the low word of the mask", AboveLowWord | Stop, None, None, None, None, Stop, true},
        {"nand ignores flag bits beyond the low word", None, AboveLowWord | Annulled, None, None, None,
         AboveLowWord | Stop, true},
        {"a row without a flag has no bits", Stop, None, None, None, None, QVariant(), false},
        {"a row without a flag passes nand", None, Stop, None, None, None, QVariant(), true},
    };
    for (const MaskCase& c : cases) {
        const FlagMasks masks{c.andMask, c.nandMask, c.orMask, c.orMask2, c.norMask};
        // EXPECT lets the remaining rows run after a mismatch; the name tells which row failed.
        EXPECT_EQ(masks.accepts(c.flagWord), c.accepted) << c.name;
    }
}

} // namespace
