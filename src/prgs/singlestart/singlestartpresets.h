#pragma once

#include "core/qiv3enum.h"

#include <QString>

namespace Kx::Qiv3::UI {

class PrgSingleStart;

// The configuration of a single-start or group-start race: the presets of
// the configuration codes (the values that suit each sport, written before a
// new race stores its parameters or a recalled race reads its own back) and
// the race header that names the configuration on the receipt printer. The
// presets write the program's and the race's values directly: no change
// signal, no race setting.
class SingleStartPresets
{
public:
    // The sports with a preset of their own.
    enum class Configuration {
        AlpineSki,
        NordicSki,
        Endurance,
        Training,
        Relay,
        Gundersen,
        IndividualCyclingTrack,
        Generic,
        Marathon,
        Regularity,
        Cycling
    };

    explicit SingleStartPresets(PrgSingleStart& program) : m_program(program) {}

    // The common preset and the one of the open race's code, followed by
    // the race's stored parameters (or, for a new race, their first save).
    void applyConfiguration();
    // The configuration's row of the presets, then what the configuration
    // adds to its row.
    void applyPreset(Configuration configuration);
    // The configuration's name (when asked) and the accuracy and rounding
    // of the net times, when the printer shows configurations.
    void printHeader(bool printConfigurationName);

private:
    struct PresetValues;
    QString configurationCode() const;
    void applyCommonPreset();
    void setPrecision(Qiv3Enum::TimePrecision precision, qint64 thresholdTicks = 0);
    static const PresetValues* presetValuesOf(Configuration configuration);
    void applyPresetValues(const PresetValues& values);
    // What some configurations add to their row.
    void delayAlpineSkiBoard();
    void resetEnduranceRun();
    void lockDeleteKeyOnCyclingTrack();
    void sendRelayLapsToTheGenericLap();

    PrgSingleStart& m_program;
};

} // namespace Kx::Qiv3::UI
