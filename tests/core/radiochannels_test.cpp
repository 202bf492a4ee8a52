#include "core/radiochannels.h"

#include <gtest/gtest.h>

namespace {

// The radio receivers' blocks, with the neighbours at both ends: the wired
// inputs below, the modem and the pods' radio blocks, which are not radio
// inputs of the receivers, and the end of the codes.
struct RadioChannelCase
{
    int physicalChannel;
    bool isRadio;
};

class RadioChannelTest : public ::testing::TestWithParam<RadioChannelCase>
{
};

TEST_P(RadioChannelTest, OnlyTheReceiversBlocksAreRadioChannels)
{
    EXPECT_EQ(Kx::Qiv3::isRadioChannel(GetParam().physicalChannel), GetParam().isRadio)
        << "physical channel " << GetParam().physicalChannel;
}

INSTANTIATE_TEST_SUITE_P(Blocks, RadioChannelTest,
                         ::testing::Values(RadioChannelCase{175, false}, RadioChannelCase{176, true},
                                           RadioChannelCase{191, true}, RadioChannelCase{192, false},
                                           RadioChannelCase{216, false}, RadioChannelCase{223, false},
                                           RadioChannelCase{224, true}, RadioChannelCase{271, true},
                                           RadioChannelCase{287, true}, RadioChannelCase{288, false},
                                           RadioChannelCase{543, false}, RadioChannelCase{544, true},
                                           RadioChannelCase{559, true}, RadioChannelCase{560, false},
                                           RadioChannelCase{65535, false}));

} // namespace
