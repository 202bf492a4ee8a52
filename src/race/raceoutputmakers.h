#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class BoardOutput;
class DeviceLink;
class DisplayboardList;
class ModemLink;
class RunningRace;
class StartLight;

// How a race makes the outputs it owns: the displayboards, the link to the
// other devices, the start light, the GSM modem and the list models of the
// output folders. The race may not know those folders' classes, so each
// output folder fills in its own makers, which the program installs once,
// before a race opens. An output without a maker is left out.
struct RaceOutputMakers
{
    std::function<std::unique_ptr<BoardOutput>(RunningRace* race)> displayboard;
    std::function<std::unique_ptr<DisplayboardList>(RunningRace* race, BoardOutput* displayboard)>
        displayboardList;
    std::function<std::unique_ptr<QObject>(RunningRace* race, BoardOutput* displayboard)> availableDisplayboards;
    std::function<std::unique_ptr<DeviceLink>(RunningRace* race)> deviceLink;
    std::function<std::unique_ptr<QObject>(RunningRace* race)> linkedDevices;
    std::function<std::unique_ptr<StartLight>(RunningRace* race)> startLight;
    std::function<std::unique_ptr<ModemLink>()> modem;

    // Lets an output folder fill in its makers for every race the program
    // opens from now on; races opened before keep what they made.
    static void install(void (*fill)(RaceOutputMakers& makers));
    static RaceOutputMakers installed();
};

} // namespace Kx::Qiv3::UI
