#pragma once

#include <cstddef>

namespace Kx::Qiv3 {

// Consistent Overhead Byte Stuffing: the phone-app link marks frame starts
// with 0x00, so the payload is coded to hold no zero byte. A code byte
// precedes each run of non-zero bytes; a run of 254 bytes closes its group
// (code 0xFF) without implying a zero. No delimiter is appended.

// Bits of the status; 0 means success.
namespace CobsStatus {
constexpr int MissingBuffer = 1;
constexpr int OutputTooSmall = 2;
constexpr int ZeroByteInInput = 4; // decoder only
constexpr int InputTooShort = 8;   // decoder only: a code byte announces more than remains
} // namespace CobsStatus

struct CobsResult
{
    std::size_t length = 0; // bytes written to the output
    int status = 0;
};

// Encodes `inputSize` bytes into `output`; the encoding takes at most
// inputSize + inputSize / 254 + 1 bytes. An empty input gives the single
// byte 0x01.
CobsResult cobs_encode(void* output, std::size_t outputSize, const void* input, std::size_t inputSize);

// Decodes `inputSize` bytes into `output`; the decoded data are never longer
// than the input. The bytes that fit are written even when a status bit is
// set.
CobsResult cobs_decode(void* output, std::size_t outputSize, const void* input, std::size_t inputSize);

} // namespace Kx::Qiv3
