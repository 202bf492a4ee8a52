// The channel-code table: its codes by rule, what is built and what is not,
// the reverse search, and that reading never adds an entry.
#include "serial/channelcodes.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <string>

namespace channelcodes_test {

using Kx::Qiv3::UI::ChannelCodes;

// The built table holds more entries than codes: 295 - 206 = 89 entries carry an empty code. A
// rule that adds a coded channel moves both totals.
constexpr int BuiltEntries = 295;
constexpr int EntriesWithCode = 206;

// Hands out a freshly built table by value, so a test that builds again works on its own copy.
ChannelCodes builtCodes()
{
    ChannelCodes codes;
    codes.build();
    return codes;
}

struct CodeCase
{
    int physicalChannel;
    // An empty text stands for a channel without a code; code() answers such a channel with an
    // empty array.
    const char* code;
};

class ChannelCodeOf : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(ChannelCodeOf, ReadsTheCodeOfTheTable)
{
    const ChannelCodes codes = builtCodes();
    EXPECT_EQ(codes.code(GetParam().physicalChannel), QByteArray(GetParam().code));
}

// Many cases sit at the edges of the blocks, where a wrong bound shows first. Channels 224 to 287
// span codes 516 to 579, 64 of each, and the codes go on from 580 only at channel 544.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelCodeOf,
    ::testing::Values(CodeCase{0, ""}, CodeCase{1, "000"}, CodeCase{2, "001"}, CodeCase{3, "015"},
                      CodeCase{8, "116"}, CodeCase{9, "200"}, CodeCase{12, "315"}, CodeCase{13, ""},
                      CodeCase{16, "400"}, CodeCase{23, "407"}, CodeCase{24, ""}, CodeCase{31, ""},
                      CodeCase{32, "410"}, CodeCase{167, "497"}, CodeCase{175, ""}, CodeCase{176, "500"},
                      CodeCase{191, "515"}, CodeCase{192, "600"}, CodeCase{207, "615"}, CodeCase{208, ""},
                      CodeCase{216, ""}, CodeCase{217, "900"}, CodeCase{218, "901"}, CodeCase{223, ""},
                      CodeCase{224, "516"}, CodeCase{240, "532"}, CodeCase{287, "579"}, CodeCase{288, ""},
                      CodeCase{300, ""}, CodeCase{543, ""}, CodeCase{544, "580"}, CodeCase{559, "595"},
                      CodeCase{560, ""}, CodeCase{-1, ""}),
    [](const ::testing::TestParamInfo<CodeCase>& caseInfo) {
        // GoogleTest allows only letters, digits and underscores in a case name, and names must be
        // unique. The minus sign of -1 therefore becomes a word, and a second negative channel
        // would clash with it.
        const int channel = caseInfo.param.physicalChannel;
        return channel < 0 ? std::string("negative") : "channel_" + std::to_string(channel);
    });

TEST(ChannelCodes, BuildsTheEntriesOfTheTableAndNoOthers)
{
    const ChannelCodes codes = builtCodes();
    EXPECT_EQ(codes.size(), BuiltEntries);
    int withCode = 0;
    // The range starts below zero and runs well past 559, the highest channel with a code among
    // the cases, so a stray code outside the blocks would raise the count.
    for (int channel = -16; channel < 1024; ++channel) {
        const QByteArray code = codes.code(channel);
        if (code.isEmpty())
            continue;
        ++withCode;
        EXPECT_EQ(code.size(), 3) << channel;
    }
    EXPECT_EQ(withCode, EntriesWithCode);
}

TEST(ChannelCodes, ABuildAgainGivesTheSameTable)
{
    ChannelCodes codes = builtCodes();
    // If a second build() added to the first instead of replacing it, the size would exceed 295.
    codes.build();
    EXPECT_EQ(codes.size(), BuiltEntries);
    EXPECT_EQ(codes.code(559), QByteArray("595"));
}

TEST(ChannelCodes, EveryCodeNamesOneChannel)
{
    const ChannelCodes codes = builtCodes();
    for (int channel = 0; channel < 560; ++channel) {
        const QByteArray code = codes.code(channel);
        if (!code.isEmpty()) {
            // The search gives the first match. If two channels shared a code, the later one would
            // get the earlier channel back and fail here.
            EXPECT_EQ(codes.channelOf(code), boost::optional<int>(channel)) << code.constData();
        }
    }
}

struct SearchCase
{
    const char* code;
    boost::optional<int> channel;
};

class ChannelCodeSearch : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(ChannelCodeSearch, FindsTheFirstChannelWithTheCodeAndChangesNothing)
{
    const ChannelCodes codes = builtCodes();
    EXPECT_EQ(codes.channelOf(GetParam().code), GetParam().channel);
    EXPECT_EQ(codes.size(), BuiltEntries);
    EXPECT_TRUE(codes.code(216).isEmpty());
}

// The empty text finds nothing although 89 entries hold an empty code, and "90" finds nothing
// although "900" exists: the search matches whole, non-empty codes.
INSTANTIATE_TEST_SUITE_P(Codes, ChannelCodeSearch,
                         ::testing::Values(SearchCase{"900", 217}, SearchCase{"901", 218}, SearchCase{"000", 1},
                                           SearchCase{"001", 2}, SearchCase{"407", 23}, SearchCase{"516", 224},
                                           SearchCase{"595", 559}, SearchCase{"999", boost::none},
                                           SearchCase{"408", boost::none}, SearchCase{"", boost::none},
                                           SearchCase{"90", boost::none}));

TEST(ChannelCodes, ReadingAChannelWithoutEntryAddsNone)
{
    const ChannelCodes codes = builtCodes();
    EXPECT_TRUE(codes.code(216).isEmpty());
    EXPECT_TRUE(codes.code(300).isEmpty());
    EXPECT_EQ(codes.size(), BuiltEntries);
}

TEST(ChannelCodes, AnUnbuiltTableHasNoCodes)
{
    const ChannelCodes codes;
    // The table stays empty until build() runs, and both lookups must cope with that.
    EXPECT_EQ(codes.size(), 0);
    EXPECT_TRUE(codes.code(3).isEmpty());
    EXPECT_EQ(codes.channelOf("015"), boost::none);
}

} // namespace channelcodes_test
