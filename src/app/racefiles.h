#pragma once

#include "biz/raceopener.h"
#include "core/entities/entityptr.h"

#include <QJSValue>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

class Application;
class ConfigurationsListModelEx;
class RacesListModelEx;
class RunningRace;

// The race files of the application: the race database of the open race,
// its opening and closing, the import and export of race files, the races
// created, recalled and deleted from the screens, and the rules of the main
// window that depend on them. A race lives in its own database file in the
// application's databaseDirectory, named "QivProDB_" + creation time
// ("yyyy-MM-dd_hh.mm.ss.zzz") + ".qdb". It opens the races chosen on the
// races model.
class RaceFiles : public RaceOpener
{
public:
    explicit RaceFiles(Application& application);
    virtual ~RaceFiles() = default;

    QString getNewDatabaseFileName() const;
    // fileName (a new name when empty) in databaseDirectory.
    QString getNewDatabaseFilePath(const QString& fileName = QString()) const;
    // Creates a new race database file and makes it the current one; throws
    // KxException when it cannot be created.
    void newDatabase();
    bool loadDatabase(const QString& path);
    void closeDatabase();
    // Closes the current race database and removes its file.
    void deleteDatabase();
    // Closes the open race and its database; the race file stays unless
    // deleteFile. False when the race did not finish closing within
    // RaceCloseTimeoutMs: the application goes on without it, and keeps its
    // file.
    bool closeRace(bool deleteFile);
    static constexpr int RaceCloseTimeoutMs = 10000;
    // A signed copy of the open race database at destFileName.
    bool exportDB(const QString& destFileName);
    bool exportDB(const QString& sourceFileName, const QString& destFileName);
    // Takes a checked copy of a race file into databaseDirectory and opens
    // its race. A refused file leaves nothing behind; the reason is shown.
    bool importDB(const QString& fileName);
    QString importIdConfiguration(const QString& fileName);
    QString importIdProgram(const QString& fileName);
    bool checkLastRaceDB();
    QJSValue getLastRace();
    QString getSpecialConfigFileName() const;
    // Reopens the race of lastRaceDB after an unclean end; true when it is
    // open (also when it already was).
    bool recoverLastRace();
    // At start-up, after init: recovers the last race when the settings ask
    // for it. For end-to-end tests only, the environment variable
    // QIVPRO_TEST_CREATE_RACE (a configuration code) makes it create and open
    // a new race instead, as the new-race form would.
    void openRaceAtStart();
    // The race of an unclean end is open again and its waiting impulses are
    // filed again (replayed counts them): the recovery is over, the event
    // handler files what waited for it, and the operator is told.
    void endRaceRecovery(int replayed);
    void openRecalledRace(const Entities::EntityPtr<Entities::Race>& race) override;
    void openCreatedRace(const Entities::EntityPtr<Entities::Race>& race, const QString& configFile,
                         bool printData) override;

    // Races created, recalled and deleted from the screens. A race being
    // created has a database of its own from the choice of its type on: its
    // configurations are read from it, and it is deleted when the creation
    // is given up.
    // Opens a fresh race database for a race being created, or keeps the one
    // already begun. False, with a message, when it cannot be made.
    bool beginNewRace();
    // Whether the open race database is that of a race still being created.
    bool isNewRacePending() const;
    // The configurations of the program in this edition, as maps of
    // "idConfiguration" and "ConfigurationName"; empty without a race
    // database.
    QVariantList getProgramConfigurations(const QString& idProgram);
    // Adds the race to the database begun for it and opens it as a created
    // race. The name must not be blank and the date, typed as the date format
    // orders it, must be a date. False, with the reason shown and nothing
    // stored, when the race is refused.
    bool createNewRace(const QString& raceName, const QString& raceDate, const QString& idConfiguration,
                       const QString& configFile);
    // Deletes the database of a race whose creation was given up; nothing
    // when no race is being created.
    void abandonNewRace();
    // Loads the race file and opens its race as a recalled race. False, with
    // a message, when it cannot.
    bool recallRace(const QString& path);
    // Deletes a race file of the race-file list, closing its race first when
    // it is the open one. False, with the reason shown, when the file stays.
    bool deleteRace(const QString& path);
    // Forgets the raw records of the impulses programs have taken; those
    // still waiting stay for the next opening of their race.
    void clearRawEventsStore();
    // Builds the races and configurations models of the current race database.
    void createRaceModels();
    RacesListModelEx* racesModel() const { return m_racesModel.data(); }
    ConfigurationsListModelEx* configurationsModel() const { return m_configurationsModel.data(); }

    // --- The main window's rules ---
    // Whether the operator is in a race: its timing menu or a race is open.
    bool isInRace() const;
    // A page leaves the stack on the way home: the pages of a race being
    // created give its creation up.
    void leavePage(const QString& pageName, bool isNewRace);
    // Home is reached. Leaving a race starts the workers that the race
    // suspended again; whether the timing menu is open is stored.
    void arriveHome(bool leftRace, bool enterInTimingMenu);
    // Whether the home page offers to return to the current race: races are
    // on record and the last one is known.
    bool canReturnToCurrentRace() const;
    // The quit of the menus: the workers, the race's workers and the race
    // close before the program ends.
    void closeForQuit();

private:
    void releaseRaceModels();
    void rememberLastRaceDB(const QString& path);
    bool waitForRaceClosed();
    // No service turn begins with the race, and none under way holds it
    // when this returns.
    void waitForTurnsToLetGo(const QSharedPointer<RunningRace>& race);
    void refuseImport(const QString& reason);
    bool createTestRace(const QString& idConfiguration);
    // Adds the race of the map to the new race database and opens it.
    bool addNewRace(const QVariantMap& race, const QString& configFile, bool printData);
    // Loads the file and opens its first race; a file loaded without a race
    // opening is closed again.
    bool openRaceOfFile(const QString& path);
    // Closes whatever is open on the race database; false when a race did not
    // finish closing.
    bool closeOpenDatabase();
    void announceOpenRace();
    void showRaceError(const QString& text);
    void openRunningRace(const Entities::EntityPtr<Entities::Race>& race, bool isNewRace, const QString& configFile,
                         bool printData);

    Application& m_application;
    QSharedPointer<RacesListModelEx> m_racesModel;
    QSharedPointer<ConfigurationsListModelEx> m_configurationsModel;
    // Set while closeRace runs: the events it serves while waiting must not
    // start a second close.
    bool m_closingRace = false;
    // The database begun for a race being created; empty when none.
    QString m_newRaceFile;
};

} // namespace Kx::Qiv3::UI
