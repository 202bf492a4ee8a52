#pragma once

class QVariant;

namespace Kx::Qiv3::UI {

class RunningRace;

// The race's per-channel tables as settings: how each input of the device
// is used in the race, the reference times and windows, the speed bases,
// the noise filters and the runs that count for the total. The race state
// keeps the tables; this writes them into the race's current store and
// reads them back.
class LineTables
{
public:
    explicit LineTables(RunningRace& race) : m_race(race) {}

    // Every table, in the order they are stored.
    void save();
    // A table key that is absent (or a text that is no table) leaves its
    // table.
    void load(const QVariant& idRace);

    void saveLinesAssignment();
    void saveHoldoffTimes();
    void saveLinesStatus();
    void saveIsNormallyClosed();
    void saveAverageSpeedLeng();
    void saveRadioSpeedLeng();
    void saveReferenceTimes();
    void saveReferenceData();
    void saveRunsForTotal();
    // The four noise filters, saved together.
    void saveNoiseFilter();

    // The reference data of every lap channel and of the finish from one
    // athlete's run, with seconds as both gaps; true when at least one entry
    // was taken (the previous data are then replaced and saved).
    bool importReferenceData(int bibNumber, int run, int seconds);

private:
    RunningRace& m_race;
};

} // namespace Kx::Qiv3::UI
