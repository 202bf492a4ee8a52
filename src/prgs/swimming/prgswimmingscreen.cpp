// The timing screen's keys and lane cells as the program's state gives them.
#include "prgs/swimming/prgswimming.h"

#include "prgs/swimming/swimmingscreenkeys.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

SwimmingScreenKeys::State swimmingScreenState(const PrgSwimming& program, bool altPressed)
{
    SwimmingScreenKeys::State state;
    state.altPressed = altPressed;
    state.selectedLane = uint(std::max(0, program.selectedLane()));
    state.laneFlags = state.selectedLane != 0 ? program.getLaneFlag(state.selectedLane, SWEnum::LEFT_SIDE) : 0;
    state.heatFlags = program.getTrialFlag();
    state.rightMenuMode = program.rightMenuMode();
    state.armedStart = program.armedStart();
    state.onlyManual = program.isOnlyManual();
    return state;
}

} // namespace

QVariantList PrgSwimming::screenSoftKeys(bool altPressed) const
{
    return SwimmingScreenKeys::toVariant(SwimmingScreenKeys::softKeys(swimmingScreenState(*this, altPressed)));
}

QVariantList PrgSwimming::screenSideKeys(bool altPressed) const
{
    return SwimmingScreenKeys::toVariant(SwimmingScreenKeys::sideKeys(swimmingScreenState(*this, altPressed)));
}

int PrgSwimming::nextRightMenuMode(int mode)
{
    return SwimmingScreenKeys::nextRightMenuMode(mode);
}

QVariantList PrgSwimming::printoutChoices(int page)
{
    return SwimmingScreenKeys::printoutChoices(page);
}

// The pads of the far end take the near end's codes when the heat has its
// pads the other way round, as the touch indicators do.
int PrgSwimming::laneInputChannel(uint lane, int side, int kind) const
{
    const RunningRace* open = race();
    if (!open)
        return -1;
    int end = side;
    if (isTwoSides() && isCurrentQuellinInverted())
        end = 1 - end;
    // The manual configuration's one button per lane is wired as its pad.
    if (configuration() == SWEnum::CONFIGURAZIONE_MANUALE)
        kind = SwimmingScreenKeys::TouchPadInput;
    return SwimmingScreenKeys::laneInputChannel(open->logicalChannels(), lane, end, kind);
}

} // namespace Kx::Qiv3::UI
