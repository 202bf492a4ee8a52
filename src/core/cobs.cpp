/*
 * Codes bytes so that the result holds no zero, and decodes them again. Both directions work group
 * by group: a code byte states the distance to the next code byte, and the zero that ended a group
 * is implied. The encoder knows that distance only when the group ends, so it reserves the code's
 * place and fills it in later. Errors are collected as status bits, beside the count of bytes
 * written.
 */
#include "core/cobs.h"

#include <cstdint>

namespace Kx::Qiv3 {

namespace {

constexpr std::uint8_t LongestRunCode = 0xFF; // 254 data bytes, no zero implied

} // namespace

CobsResult cobs_encode(void* output, std::size_t outputSize, const void* input, std::size_t inputSize)
{
    CobsResult result;
    // A null pointer is refused even when its size is 0.
    if (!output || !input) {
        result.status = CobsStatus::MissingBuffer;
        return result;
    }
    auto* out = static_cast<std::uint8_t*>(output);
    const auto* in = static_cast<const std::uint8_t*>(input);

    // The input 11 00 22 becomes 02 11 02 22: the zero closes the first group with code 2 and
    // reserves position 2, and the end of the input fills that with 2.
    std::size_t codePosition = 0; // the group's reserved code byte
    std::size_t position = 1;     // next data byte
    std::uint8_t code = 1;
    for (std::size_t i = 0; i < inputSize; ++i) {
        if (position >= outputSize) {
            result.status |= CobsStatus::OutputTooSmall;
            break;
        }
        const std::uint8_t byte = in[i];
        if (byte != 0) {
            out[position++] = byte;
            ++code;
        }
        // A full run closes its group only if more input follows, so 254 non-zero bytes give 255
        // bytes and no empty group. A zero closes even at the end: the input 00 gives 01 01.
        const bool closesGroup = byte == 0 || (code == LongestRunCode && i + 1 < inputSize);
        if (closesGroup) {
            out[codePosition] = code;
            codePosition = position++;
            code = 1;
        }
    }

    // Happens when the output size is 0, or when a full run used the last byte and the next code
    // has no place left. Without this test the code would be written past the buffer.
    if (codePosition >= outputSize) {
        result.status |= CobsStatus::OutputTooSmall;
        result.length = outputSize;
        return result;
    }
    out[codePosition] = code;
    result.length = position;
    return result;
}

CobsResult cobs_decode(void* output, std::size_t outputSize, const void* input, std::size_t inputSize)
{
    CobsResult result;
    if (!output || !input) {
        result.status = CobsStatus::MissingBuffer;
        return result;
    }
    auto* out = static_cast<std::uint8_t*>(output);
    const auto* in = static_cast<const std::uint8_t*>(input);

    std::size_t inPosition = 0;
    std::size_t outPosition = 0;
    while (inPosition < inputSize) {
        const std::uint8_t code = in[inPosition++];
        if (code == 0) {
            result.status |= CobsStatus::ZeroByteInInput;
            break;
        }
        std::size_t count = code - 1u;
        // Comparing with what remains, rather than adding count to the position, cannot overflow.
        if (count > inputSize - inPosition) {
            result.status |= CobsStatus::InputTooShort;
            count = inputSize - inPosition;
        }
        if (count > outputSize - outPosition) {
            result.status |= CobsStatus::OutputTooSmall;
            count = outputSize - outPosition;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t byte = in[inPosition++];
            // A zero inside a run is reported but still copied, and decoding goes on.
            if (byte == 0)
                result.status |= CobsStatus::ZeroByteInInput;
            out[outPosition++] = byte;
        }
        // The last group implies no zero. 02 11 02 22 thus gives 11 00 22 with nothing after it.
        if (inPosition >= inputSize)
            break;
        // After a run cut short by a full output, count is below 254, so the test inside ends the
        // loop.
        if (count != LongestRunCode - 1u) {
            if (outPosition >= outputSize) {
                result.status |= CobsStatus::OutputTooSmall;
                break;
            }
            out[outPosition++] = 0;
        }
    }
    result.length = outPosition;
    return result;
}

} // namespace Kx::Qiv3
