#pragma once

#include <QString>

#include <memory>

namespace Kx::Qiv3::UI {

class EventsLoader;
class RunningRace;

// Opening and closing the running race: what it creates, publishes and
// starts when it opens, and how it stops, saves, deletes and withdraws all
// of it again when it closes. It works on the race's own slots and flags;
// the race keeps them.
class RaceLifecycle
{
public:
    explicit RaceLifecycle(RunningRace& race);
    ~RaceLifecycle();
    RaceLifecycle(const RaceLifecycle&) = delete;
    RaceLifecycle& operator=(const RaceLifecycle&) = delete;

    // RunningRace::openRace, closeThreads and closeRace.
    void open(const QString& configFile, bool printData);
    void closeThreads();
    void close();
    void stopTimeToBeatWorker();

private:
    void initDefaultTables();
    // The application's printer and serial lines print and send for the
    // race (none: detached).
    void attachOutputs(RunningRace* race);
    void createDevices();
    void addToRaceFiles();
    void refreshOutputsAfterOpening(bool isNew);
    void restoreStartLight();
    void stopStartLightAndBoards();
    void printRaceHeader();
    void printProgramName();
    void printForerunnerBanner();
    void beginReadingEvents();
    void createModels();
    void applyConfiguration();
    void startTimeToBeatWorker();
    void stopModelThreads();
    void stopProgramThreads();
    void deleteProgramObject();
    // Every name any program object is published under reads null while no
    // program of its kind is open.
    void clearProgramNames();
    void deleteDevices();
    void deleteModels();
    QString dateFormatString() const;

    RunningRace& m_race;
    // The race's events, read from the start of the opening until the
    // events model takes the reading over.
    std::unique_ptr<EventsLoader> m_eventsReadAhead;
};

} // namespace Kx::Qiv3::UI
