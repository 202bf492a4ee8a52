#pragma once

class QVariant;

namespace Kx::Qiv3::UI {

class RunningRace;

// The race's settings of its devices: the printer, the serial lines, the
// displayboard and its list, the weather station, the start light and the
// modem. Each saver writes its keys in a fixed order into the race's
// current store; each loader reads them back into the device. A device the
// race lacks is passed over; a loader leaves a value whose key is absent or
// whose table text cannot be read (logged) as it is or at its default.
class DeviceSettings
{
public:
    explicit DeviceSettings(RunningRace& race) : m_race(race) {}

    // Every device's keys, in the order they are stored.
    void save();
    void load(const QVariant& idRace);
    // The displayboard list as text ("Displayboards"): written into settings
    // files, whose list an import takes over.
    void saveDisplayboards();
    void loadDisplayboardsList(const QVariant& idRace);
    // The boards' options alone (their settings page).
    void saveDisplayboardParameters();
    // The start light's settings and sequences alone (its pages).
    void saveSemaParameters();
    // The printer's, the serial lines' and the modem's alone (their pages).
    void savePrinterParameters();
    void saveSerialParameters();
    void saveModemParameters();

private:
    void loadPrinterParameters(const QVariant& idRace);
    void loadSerialParameters(const QVariant& idRace);
    void loadDisplayboardParameters(const QVariant& idRace);
    void saveClimaParameters();
    void loadClimaParameters(const QVariant& idRace);
    void loadSemaParameters(const QVariant& idRace);
    void loadModemParameters(const QVariant& idRace);

    RunningRace& m_race;
};

} // namespace Kx::Qiv3::UI
