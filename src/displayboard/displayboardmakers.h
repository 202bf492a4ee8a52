#pragma once

namespace Kx::Qiv3::UI {

struct RaceOutputMakers;

// What the displayboard subsystem makes for a race: its boards, their list
// and the list of the boards it can drive.
class DisplayboardMakers
{
public:
    static void fill(RaceOutputMakers& makers);
};

} // namespace Kx::Qiv3::UI
