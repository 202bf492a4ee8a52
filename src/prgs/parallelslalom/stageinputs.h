#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

namespace Kx::Qiv3::UI {

// The dragster stage sensors of the device: per track a first (pre-stage),
// a second (stage) and a third input. The desktop edition has no sensors
// and reports no change; a device build (or a test) installs the reader of
// its sensors.
class StageInputs
{
public:
    // Track 2's first, second and third input, then track 1's.
    using Inputs = std::array<bool, 6>;
    // Fills the inputs and answers the reading counter, which changes
    // whenever the inputs do; 0 with the inputs untouched: no sensors.
    using Reader = std::function<int(Inputs& inputs)>;

    static int readStageInputs(Inputs& inputs);
    // Any thread; an empty reader is the desktop's.
    static void setReader(Reader reader);
};

} // namespace Kx::Qiv3::UI
