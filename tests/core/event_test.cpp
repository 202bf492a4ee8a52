// The event record: its flag word read and written by families, the ranking
// mark of a word, and the order of an athlete's runs for a total of the best
// runs.
#include "core/entities/event.h"
#include "core/eventflags.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using Entities::RunEntry;
namespace F = EventFlags;

// A stop of a not-arrived athlete on the red track, touched by hand in
// swimming, made by a forerunner, with a mark in the upper half: one event
// that carries several families at once.
constexpr qint64 ManyFamilies = F::STOP_BIT_FLAG | F::NA_FLAG | F::QPISTA_R | F::SWIMMING_MANUAL_FLAG
                                | F::FORERUNNER_FLAG | F::FORCE_WRITE_FLAG;

// The shared word carries one bit from each of several families, so a mask that reached into a
// neighbouring family would return a bit too many here.
TEST(EventFlagFamilies, ReadEachFamilyApart)
{
    Event event;
    event.setFlag(ManyFamilies);
    // The last two rows name families with no bit in the word: reading them has to give 0, not a
    // leftover of the other bits.
    const std::pair<qint64, qint64> families[] = {
        {F::KIND_FLAGS, F::STOP_BIT_FLAG},
        {F::RESULT_STATUS_FLAGS, F::NA_FLAG},
        {F::TRACK_FLAGS, F::QPISTA_R},
        {F::SWIMMING_TOUCH_FLAGS, F::SWIMMING_MANUAL_FLAG},
        {F::FORERUNNER_FLAGS, F::FORERUNNER_FLAG},
        {F::VOID_EVENT_FLAGS, 0},
        {F::TIMING_MARK_FLAGS, 0},
    };
    for (const auto& [family, members] : families)
        EXPECT_EQ(event.flagFamily(family), members) << std::hex << family;
    // hasFlag is satisfied by a single bit of the mask, hasAllFlags needs the whole mask. NA is
    // set and SQ is not, so the same mask gives true for the first and false for the second.
    EXPECT_TRUE(event.hasFlag(F::NA_FLAG | F::SQ_FLAG));
    EXPECT_FALSE(event.hasAllFlags(F::NA_FLAG | F::SQ_FLAG));
    EXPECT_TRUE(event.hasAllFlags(F::STOP_BIT_FLAG | F::FORCE_WRITE_FLAG));
    EXPECT_FALSE(event.hasFlag(F::VOID_EVENT_FLAGS));
}

// Each write changes its own bits only, and announces itself only when the
// word changed.
TEST(EventFlagFamilies, SetAndClearLeaveTheOtherFamilies)
{
    struct Case
    {
        const char* label;
        // A plain function pointer is enough because the lambdas in the table capture nothing; a
        // row that captured a variable would not compile.
        void (*write)(Event&);
        // The word after the write. It also decides how many signals are expected, so a row whose
        // write changes nothing must give ManyFamilies here.
        qint64 expected;
    };
    // setFlagFamily clears the family's bits and then takes from the value only what lies inside
    // the mask: for TRACK_FLAGS, the value QPISTA_B | ANN_FLAG | START_BIT_FLAG swaps red for blue
    // and leaves ANN and START unset.
    const Case cases[] = {
        {"status replaced", [](Event& e) { e.setFlagFamily(F::RESULT_STATUS_FLAGS, F::SQ_FLAG); },
         (ManyFamilies & ~F::NA_FLAG) | F::SQ_FLAG},
        {"status cleared", [](Event& e) { e.setFlagFamily(F::RESULT_STATUS_FLAGS, 0); }, ManyFamilies & ~F::NA_FLAG},
        {"kind replaced", [](Event& e) { e.setFlagFamily(F::KIND_FLAGS, F::LAP_BIT_FLAG); },
         (ManyFamilies & ~F::STOP_BIT_FLAG) | F::LAP_BIT_FLAG},
        {"track swapped", [](Event& e) { e.setFlagFamily(F::TRACK_FLAGS, F::QPISTA_B); },
         (ManyFamilies & ~F::QPISTA_R) | F::QPISTA_B},
        {"bits outside the family ignored",
         [](Event& e) { e.setFlagFamily(F::TRACK_FLAGS, F::QPISTA_B | F::ANN_FLAG | F::START_BIT_FLAG); },
         (ManyFamilies & ~F::QPISTA_R) | F::QPISTA_B},
        {"forerunner used", [](Event& e) { e.setFlagFamily(F::FORERUNNER_FLAGS, F::USED_FORERUNNER_FLAG); },
         (ManyFamilies & ~F::FORERUNNER_FLAG) | F::USED_FORERUNNER_FLAG},
        {"annulled added", [](Event& e) { e.addFlags(F::ANN_FLAG); }, ManyFamilies | F::ANN_FLAG},
        {"upper mark cleared", [](Event& e) { e.removeFlags(F::FORCE_WRITE_FLAG); },
         ManyFamilies & ~F::FORCE_WRITE_FLAG},
        {"timing marks cleared", [](Event& e) { e.removeFlags(F::TIMING_MARK_FLAGS); }, ManyFamilies},
    };
    for (const Case& c : cases) {
        Event event;
        event.setFlag(ManyFamilies);
        // The spy is attached after the starting word is set, so the signal of that first setFlag
        // is not counted.
        QSignalSpy changed(&event, &Event::FlagChanged);
        c.write(event);
        EXPECT_EQ(event.Flag(), c.expected) << c.label;
        // Replacing a family counts as one change: clearing the old bit and setting the new one
        // must not give two signals. The last row removes bits that were not set, so it expects
        // none.
        EXPECT_EQ(changed.count(), c.expected == ManyFamilies ? 0 : 1) << c.label;
    }
}

// A word whose top bit is set is negative: clearing and adding work on it
// like on any other.
TEST(EventFlagFamilies, TheTopBitsOfTheWordAreFlagsLikeAnyOther)
{
    Event event;
    // TIMING_MARK_FLAGS covers bits 58 to 63, and bit 63 is the sign of a qint64.
    event.setFlag(F::TIMING_MARK_FLAGS | F::START_BIT_FLAG);
    // Without a negative word the remaining checks would prove nothing, so the test stops here if
    // that fails.
    ASSERT_LT(event.Flag(), 0);
    EXPECT_EQ(event.flagFamily(F::TIMING_MARK_FLAGS), F::TIMING_MARK_FLAGS);
    event.removeFlags(F::TIMING_MARK_FLAGS);
    EXPECT_EQ(event.Flag(), F::START_BIT_FLAG);
    event.addFlags(F::TIMING_MARK_FLAGS);
    EXPECT_TRUE(event.hasAllFlags(F::TIMING_MARK_FLAGS | F::START_BIT_FLAG));
}

// When several statuses are set, the mark follows a fixed precedence: FG, then EL, SQ, NP and last
// NA. For example EL | SQ | NA gives the mark of EL.
TEST(EventRankFlag, TheFirstStatusOfTheListGivesTheMark)
{
    // The first three rows have bits but no result status, annulled and skipped among them, so
    // their mark is 0.
    const std::pair<qint64, uint> cases[] = {
        {0, 0},
        {F::ANN_FLAG, 0},
        {F::STOP_BIT_FLAG | F::SKIPPED_FLAG | F::FORERUNNER_FLAG, 0},
        {F::NA_FLAG, Qiv3Enum::QRANK_NA},
        {F::NP_FLAG | F::NA_FLAG, Qiv3Enum::QRANK_NP},
        {F::SQ_FLAG | F::NP_FLAG, Qiv3Enum::QRANK_SQ},
        {F::EL_FLAG | F::SQ_FLAG | F::NA_FLAG, Qiv3Enum::QRANK_EL},
        {F::FG_FLAG | F::EL_FLAG, Qiv3Enum::QRANK_FG},
        {F::RESULT_STATUS_FLAGS | F::TIMING_MARK_FLAGS, Qiv3Enum::QRANK_FG},
    };
    for (const auto& [flag, rankFlag] : cases) {
        EXPECT_EQ(Event::eventFlagToRankFlag(flag), rankFlag) << std::hex << flag;
        // The member has to agree with the static function for the same word.
        Event event;
        event.setFlag(flag);
        EXPECT_EQ(event.rankFlag(), rankFlag) << std::hex << flag;
    }
}

// Takes the entries by value because the sort works in place: each case is sorted twice, and the
// second sort must start from the order in the table.
std::vector<quint32> runsInOrder(QVector<RunEntry> entries, Qiv3Enum::PenaltyOrder order)
{
    Entities::sortRunEntries(entries, order);
    std::vector<quint32> runs;
    for (const RunEntry& entry : entries)
        runs.push_back(entry.run);
    return runs;
}

TEST(RunEntriesForTotal, PenaltiesLeadOrFollowByTheRaceOrderThenTheTimeDecides)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* label;
        QVector<RunEntry> entries;
        std::vector<quint32> descending;
        std::vector<quint32> ascending;
    };
    // An entry is written as time, run, penalty. In the first case PENALTY_DESC puts the two
    // penalties of 2.0 in front, 800 before 900, then the run without one: 3, 2, 1. PENALTY_ASC
    // starts with the run without penalty and still puts 800 before 900: 1, 3, 2.
    const Case cases[] = {
        {"a run without penalty and two equal penalties",
         {{1000, 1, boost::none}, {900, 2, 2.0}, {800, 3, 2.0}},
         {3, 2, 1},
         {1, 3, 2}},
        {"penalties of their own size",
         {{500, 1, 1.0}, {700, 2, 3.0}, {600, 3, 0.5}},
         {2, 1, 3},
         {3, 1, 2}},
        {"no penalties: the faster run first, negative times included",
         {{300, 1, boost::none}, {-100, 2, boost::none}, {200, 3, boost::none}},
         {2, 3, 1},
         {2, 3, 1}},
        {"a penalty of 0 is a penalty",
         {{100, 1, boost::none}, {900, 2, 0.0}},
         {2, 1},
         {1, 2}},
        {"ties in time and penalty: the lower run first",
         {{500, 4, 1.0}, {500, 2, 1.0}, {500, 3, boost::none}, {500, 1, boost::none}, {400, 5, 1.0}},
         {5, 2, 4, 1, 3},
         {1, 3, 5, 2, 4}},
        {"a penalty that is no number counts as none",
         {{900, 1, NaN}, {800, 2, boost::none}, {700, 3, 2.0}, {600, 4, 1.0}},
         {3, 4, 2, 1},
         {2, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runsInOrder(c.entries, Qiv3Enum::PENALTY_DESC), c.descending) << c.label;
        EXPECT_EQ(runsInOrder(c.entries, Qiv3Enum::PENALTY_ASC), c.ascending) << c.label;
    }
}

// The order is strict: no entry comes before itself, nor two entries before
// each other, so that a sort of many entries stays within its range.
TEST(RunEntriesForTotal, TheOrderIsStrictOverAllKindsOfEntries)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    QVector<RunEntry> entries;
    quint32 run = 0;
    // Four kinds of penalty times three times make 12 entries. NaN is included because each
    // ordered comparison with it is false, which easily breaks a sort order when it is not handled
    // apart.
    for (const boost::optional<double>& penalty : {boost::optional<double>(), boost::optional<double>(0.0),
                                                     boost::optional<double>(1.5), boost::optional<double>(NaN)}) {
        // The run number goes 1, 2, 0 in step with the times, so an entry without penalty and the
        // NaN entry of the same time are equal in all that the order looks at.
        for (const qint64 ticks : {-50, 0, 50})
            entries.append({ticks, ++run % 3, penalty});
    }
    for (const auto order : {Qiv3Enum::PENALTY_DESC, Qiv3Enum::PENALTY_ASC}) {
        for (const RunEntry& a : entries) {
            EXPECT_FALSE(Entities::isRunEntryBefore(a, a, order));
            for (const RunEntry& b : entries)
                EXPECT_FALSE(Entities::isRunEntryBefore(a, b, order) && Entities::isRunEntryBefore(b, a, order));
        }
    }
    // 200 copies of the 12 entries give 2400, with many equal ones.
    QVector<RunEntry> many;
    for (int i = 0; i < 200; ++i)
        many += entries;
    Entities::sortRunEntries(many, Qiv3Enum::PENALTY_ASC);
    EXPECT_EQ(many.size(), entries.size() * 200);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end(), [](const RunEntry& a, const RunEntry& b) {
        return Entities::isRunEntryBefore(a, b, Qiv3Enum::PENALTY_ASC);
    }));
}

} // namespace
} // namespace Kx::Qiv3::Test
