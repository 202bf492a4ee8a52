/*
 * Checks cobs_encode and cobs_decode, which turn data into a form without zero bytes and back. Two
 * helpers allocate an output of a chosen size, run the function and cut the output to the length
 * it reports, so a test compares both the bytes and the status, even after a fault. Fixed vectors
 * and generated data go both ways, further tables give broken input or too little room, and the
 * last test passes null pointers directly.
 */
#include "core/cobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace Kx::Qiv3;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The bytes first, first + 1, ..., last.
Bytes ascending(unsigned first, unsigned last)
{
    Bytes bytes;
    // The counter is wider than a byte: with last = 0xFF an 8-bit counter would wrap to 0 and the
    // loop would not end.
    for (unsigned b = first; b <= last; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

struct Coded
{
    Bytes bytes;
    int status;
};

Coded encode(const Bytes& input, std::size_t outputSize)
{
    Bytes output(outputSize);
    const std::uint8_t dummy = 0;
    // An empty vector may return a null pointer, which the coder reports as MissingBuffer. The
    // dummy's address stands in for it, together with a size of 0, so that empty data and an
    // output without room are tested as such.
    const CobsResult result = cobs_encode(output.data() ? output.data() : const_cast<std::uint8_t*>(&dummy),
                                          outputSize, input.empty() ? &dummy : input.data(), input.size());
    output.resize(result.length);
    return {output, result.status};
}

Coded decode(const Bytes& input, std::size_t outputSize)
{
    Bytes output(outputSize);
    std::uint8_t dummy = 0;
    const CobsResult result = cobs_decode(output.data() ? output.data() : &dummy, outputSize,
                                          input.empty() ? &dummy : input.data(), input.size());
    // After a fault the length covers what was written up to that point, so partial output stays
    // visible to the test.
    output.resize(result.length);
    return {output, result.status};
}

// Room for any encoding of `size` bytes.
std::size_t encodedRoom(std::size_t size)
{
    // Each group of up to 254 bytes costs one code byte, and the 1 covers the last, shorter group:
    // 300 bytes need 300 + 1 + 1 = 302.
    return size + size / 254 + 1;
}

} // namespace

// The coding's reference vectors: zeros at both ends, runs of 254 non-zero
// bytes, and a 254-byte run at the end (no trailing group).
TEST(Cobs, ReferenceVectorsEncodeAndDecode)
{
    struct Case {
        const char* name;
        Bytes plain;
        Bytes coded;
    };
    // A code byte counts itself and the non-zero bytes after it, and the end of a group stands for
    // a zero, except after 0xFF and at the end of the data. So 11 22 00 33 becomes 03 11 22, then
    // 02 33.
    const Case cases[] = {
        {"empty", {}, {0x01}},
        {"one zero", {0x00}, {0x01, 0x01}},
        {"two zeros", {0x00, 0x00}, {0x01, 0x01, 0x01}},
        {"zeros at both ends", {0x00, 0x11, 0x00}, {0x01, 0x02, 0x11, 0x01}},
        {"zero inside", {0x11, 0x22, 0x00, 0x33}, {0x03, 0x11, 0x22, 0x02, 0x33}},
        {"no zero", {0x11, 0x22, 0x33, 0x44}, {0x05, 0x11, 0x22, 0x33, 0x44}},
        {"trailing zeros", {0x11, 0x00, 0x00, 0x00}, {0x02, 0x11, 0x01, 0x01, 0x01}},
        {"254 non-zero bytes", ascending(0x01, 0xFE), concat({{0xFF}, ascending(0x01, 0xFE)})},
        {"zero then 254 non-zero bytes", concat({{0x00}, ascending(0x01, 0xFE)}),
         concat({{0x01, 0xFF}, ascending(0x01, 0xFE)})},
        {"255 non-zero bytes", ascending(0x01, 0xFF), concat({{0xFF}, ascending(0x01, 0xFE), {0x02, 0xFF}})},
        {"254 non-zero bytes then zero", concat({ascending(0x02, 0xFF), {0x00}}),
         concat({{0xFF}, ascending(0x02, 0xFF), {0x01, 0x01}})},
        {"253 non-zero bytes, zero, one byte", concat({ascending(0x03, 0xFF), {0x00, 0x01}}),
         concat({{0xFE}, ascending(0x03, 0xFF), {0x02, 0x01}})},
        {"255 bytes of 11", Bytes(255, 0x11), concat({{0xFF}, Bytes(254, 0x11), {0x02, 0x11}})},
    };
    for (const Case& c : cases) {
        const Coded encoded = encode(c.plain, 2 * c.plain.size() + 2);
        EXPECT_EQ(encoded.status, 0) << c.name;
        EXPECT_EQ(encoded.bytes, c.coded) << c.name;

        const Coded decoded = decode(c.coded, c.coded.size());
        EXPECT_EQ(decoded.status, 0) << c.name;
        EXPECT_EQ(decoded.bytes, c.plain) << c.name;
    }
}

// Data with long runs and scattered zeros of every length up to a few runs
// come back unchanged, coded without any zero and within the stated room.
TEST(Cobs, RoundTripOfGeneratedData)
{
    // The fixed seed gives the same data on every run, so a failure can be repeated.
    std::mt19937 generator(20240601);
    for (std::size_t size = 0; size <= 800; ++size) {
        // 2 gives many short groups, while 300 often gives runs longer than the 254 bytes one
        // group can hold.
        for (int zeroEvery : {2, 50, 300}) {
            Bytes plain(size);
            for (auto& byte : plain)
                byte = generator() % zeroEvery == 0 ? 0 : static_cast<std::uint8_t>(1 + generator() % 255);

            const Coded encoded = encode(plain, encodedRoom(size));
            ASSERT_EQ(encoded.status, 0) << size;
            ASSERT_EQ(std::count(encoded.bytes.begin(), encoded.bytes.end(), 0), 0) << size;

            // The output has exactly the plain size, so a decoder that wrote one zero too many at
            // the end would report OutputTooSmall.
            const Coded decoded = decode(encoded.bytes, size);
            ASSERT_EQ(decoded.status, 0) << size;
            ASSERT_EQ(decoded.bytes, plain) << size;
        }
    }
}

TEST(Cobs, DecodingFaultsSetTheirStatusBits)
{
    struct Case {
        const char* name;
        Bytes coded;
        std::size_t outputSize;
        Bytes expected; // what was written before the fault
        int status;
    };
    // Output written before a fault counts. In 02 11 00 03 the first group gives 11 and its
    // implied zero, and only then is the 00 met where a code byte belongs. In 03 11 00 the zero
    // lies inside the group and is copied as well as reported. The last case sets two bits: 05
    // announces four bytes where three remain, and two fit.
    const Case cases[] = {
        {"empty input", {}, 8, {}, 0},
        {"only a code byte", {0x01}, 8, {}, 0},
        {"group announces more than remains", {0x05, 0x11, 0x22}, 8, {0x11, 0x22}, CobsStatus::InputTooShort},
        {"zero after a group", {0x02, 0x11, 0x00, 0x03}, 8, {0x11, 0x00}, CobsStatus::ZeroByteInInput},
        {"zero inside a group", {0x03, 0x11, 0x00}, 8, {0x11, 0x00}, CobsStatus::ZeroByteInInput},
        {"zero code byte first", {0x00, 0x11}, 8, {}, CobsStatus::ZeroByteInInput},
        {"group larger than the output", {0x04, 0x11, 0x22, 0x33}, 2, {0x11, 0x22}, CobsStatus::OutputTooSmall},
        {"no room for the implied zero", {0x02, 0x11, 0x02, 0x22}, 1, {0x11}, CobsStatus::OutputTooSmall},
        {"truncated and too small", {0x05, 0x11, 0x22, 0x33}, 2, {0x11, 0x22},
         CobsStatus::InputTooShort | CobsStatus::OutputTooSmall},
    };
    for (const Case& c : cases) {
        const Coded decoded = decode(c.coded, c.outputSize);
        EXPECT_EQ(decoded.status, c.status) << c.name;
        EXPECT_EQ(decoded.bytes, c.expected) << c.name;
    }
}

TEST(Cobs, EncodingIntoTooSmallOutputStopsAtItsEnd)
{
    struct Case {
        const char* name;
        Bytes plain;
        std::size_t outputSize;
    };
    // Each output is filled to its last byte before the fault. In the last case the code byte and
    // 254 data bytes take all 255, leaving no room for the second group.
    const Case cases[] = {
        {"no room at all", {0x11}, 0},
        {"only the code byte fits", {0x11, 0x22}, 1},
        {"no room for a zero", {0x11, 0x00}, 2},
        {"run split by the end", Bytes(300, 0x11), 255},
    };
    for (const Case& c : cases) {
        const Coded encoded = encode(c.plain, c.outputSize);
        EXPECT_EQ(encoded.status, CobsStatus::OutputTooSmall) << c.name;
        EXPECT_EQ(encoded.bytes.size(), c.outputSize) << c.name;
    }
    // Exactly enough room succeeds.
    EXPECT_EQ(encode(Bytes(300, 0x11), 302).status, 0);
}

TEST(Cobs, MissingBuffersDoNothing)
{
    std::uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    const std::uint8_t input[2] = {0x11, 0x00};

    // Each call gets one null pointer and one valid one, so both arguments are checked in both
    // directions.
    for (const CobsResult& result : {cobs_encode(nullptr, 4, input, 2), cobs_encode(buffer, 4, nullptr, 2),
                                     cobs_decode(nullptr, 4, input, 2), cobs_decode(buffer, 4, nullptr, 2)}) {
        EXPECT_EQ(result.status, CobsStatus::MissingBuffer);
        EXPECT_EQ(result.length, 0u);
    }
    EXPECT_EQ(buffer[0], 0xAA);
}
