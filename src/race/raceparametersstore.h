#pragma once

#include <QString>

class QVariant;

namespace Kx::Qiv3::UI {

class OtherRaceFile;
class RunningRace;
struct ImportedLists;

// Every parameter of the race at once: saved into its rows, into a
// settings file or into the object of a link message, and loaded back from
// them or taken over from another race's database. Each group goes through
// the race's one store (RaceSettings), whose session says where the saves
// of the calling thread go. The parameters lock of the race is held while
// the race's parameters are saved or loaded as a whole.
class RaceParametersStore
{
public:
    explicit RaceParametersStore(RunningRace& race) : m_race(race) {}

    // Every parameter of the race: into its rows (no file name) or into a
    // new settings file; false when a step failed (logged).
    bool save(const QString& fileName = QString());
    // Loads the parameters from the race's rows (no file name) or from a
    // settings file (suffix "qiv"); any other name is another race's
    // database. False when the source cannot be read.
    bool load(const QString& fileName = QString());
    // Writes the parameters into a settings file, replacing one of that
    // name; false when the old file cannot be removed. A name without the
    // settings suffix gets it (configurationFileName), so that what is
    // exported is always read back as a settings file.
    bool exportConfiguration(const QString& fileName);
    // load from the settings file of the name (configurationFileName) when
    // there is one; otherwise the name is another race's database.
    bool importConfiguration(const QString& fileName);
    // Whether the settings file of the name (configurationFileName) was
    // written by a race of this race's program.
    bool checkToImportConfiguration(const QString& fileName);
    // The settings file that a configuration exported, checked or imported
    // under a name is: the name itself when it ends in ".qiv" (as written),
    // else the name with ".qiv" added; empty for an empty name.
    static QString configurationFileName(const QString& fileName);

    // The race's own keys and tables; the current run, the forerunner mode
    // and the displayboard number belong to the race, not to a file. From a
    // settings file or another race they stay (a current run of 0 excepted).
    void saveRunningRaceParameters(bool isXmlOrJsonFile);
    void loadRunningRaceParameters(const QVariant& idRace, bool fromSettingsFile);
    void saveRealTimeRankingParameters();
    void loadRealTimeRankingParameters(const QVariant& idRace);
    // The program object's settings and running state.
    void saveProgramRunningState();
    void saveProgramParameters();
    void loadProgramParameters(const QVariant& idRace);

private:
    void saveRunningRaceKeys(bool isXmlOrJsonFile);
    void loadRunningRaceKeys(const QVariant& idRace, bool fromSettingsFile);
    void loadRunScopedKeys(const QVariant& idRace, bool ownRows);
    // The parameters of the first race of another race database, read on a
    // connection of their own.
    bool loadFromRaceDatabase(const QString& fileName);
    ImportedLists chooseImportedLists(OtherRaceFile& other, const QVariant& otherRace);

    RunningRace& m_race;
};

} // namespace Kx::Qiv3::UI
