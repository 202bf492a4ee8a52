#pragma once

#include "core/ssenum.h"
#include "events/result.h"

#include <QCoreApplication>
#include <QString>

namespace Kx::Qiv3::UI {

class PrintOutput;
class RunningRace;

// The stopwatch's receipt printouts: the header of a run, the block of one
// result (the hippodrome's with distances, reductions and speeds, the
// others' with splits, laps, gaps, box events and speeds) and every result
// of a bib in a run. It holds the program's settings as they were when it
// was made, so that a print job on the pool needs nothing of the worker.
class StopwatchPrintout
{
    // The printed texts belong to the worker that prints them.
    Q_DECLARE_TR_FUNCTIONS(SimpleStopwatchThread)

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    struct Settings
    {
        SSEnum::Configuration configuration = SSEnum::NORMAL_MODE_CRONO_BASE;
        bool isPrintOnlySplit = false;
        bool isHandleBibNumber = false;
        bool isPrintStartTime = false;
        // The chosen hippodrome sequence's name.
        QString sequenceName;
    };

    StopwatchPrintout(RunningRace* race, Settings settings);

    // The header lines of a run (offline: a reprint, without the race's
    // distance).
    void printRunHeader(uint bibNumber, uint run, bool isOffline) const;
    // The lines of one result; nothing for a result without a run time.
    void printResult(const Result& result, bool isOffline) const;
    // Every result of the bib in the run in the order of their events, with
    // the run's header first when asked; holds the printer for the whole
    // printout. A failure is logged and leaves the printer free.
    void printAllData(uint bibNumber, uint run, bool printHeader, bool isOffline) const;

    // The results of the bib in the run as the race's results list holds
    // them, in the order of their events (rows without an event first).
    QVector<Result> resultsOf(uint bibNumber, uint run) const;

private:
    PrintOutput* printer() const;
    void printAllDataLocked(PrintOutput& printer, uint bibNumber, uint run, bool printHeader, bool isOffline) const;
    void printHippodromeResult(PrintOutput& printer, const Result& result, bool isOffline) const;
    void printStopwatchResult(PrintOutput& printer, const Result& result) const;
    void printStopwatchTitle(PrintOutput& printer, const Result& result) const;
    void printSpeeds(PrintOutput& printer, const Result& result) const;
    void printReduction(PrintOutput& printer, qint64 time, uint centimetres) const;
    void printSpeedLine(PrintOutput& printer, double speed) const;
    // A time in the race's precision, the days it spans on a line of their
    // own.
    void printTimeLine(PrintOutput& printer, int mode, int attribute, uint layout, qint64 time, char suffix = 0) const;
    void printWeather(const Result& result) const;
    uint coveredDistance(const Result& result) const;
    uint precision() const;

    // Used only while its owner keeps the race open: the worker, or a job
    // holding a turn on the race.
    RunningRace* m_race;
    Settings m_settings;
};

} // namespace Kx::Qiv3::UI
