#pragma once

#include "core/qiv3enum.h"

namespace Kx::Qiv3 {

// The radio receivers' blocks of physical channels, each 16 codes from its
// first: the hold-off filter and the line tables both ask by this one list.
// The pods' radio blocks (from QPOD0_RADIO_CODE on) do not count here.
constexpr int RadioBlockSize = 16;
constexpr int RadioBlockStarts[] = {Qiv3Enum::QRADIO_CODE,  Qiv3Enum::QRADIO_SER_A, Qiv3Enum::QRADIO_SER_B,
                                    Qiv3Enum::QRADIO_SER_C, Qiv3Enum::QRADIO2_CODE, Qiv3Enum::QBT_DEVICE_CODE};

constexpr bool isRadioChannel(int physicalChannel)
{
    for (const int first : RadioBlockStarts) {
        if (physicalChannel >= first && physicalChannel < first + RadioBlockSize)
            return true;
    }
    return false;
}

} // namespace Kx::Qiv3
