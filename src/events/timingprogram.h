#pragma once

#include "core/entities/entityptr.h"
#include "core/mailboxcommand.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RunningRace;

// The timing program of the open race, as the events model, the event
// dispatch, the rankings, the race data and the race itself see it: what it
// is, what it does when the race opens, saves and closes, and the rules in
// which the programs differ. The program classes implement it; a virtual
// that a program leaves alone behaves as the race did without that program.
// The race owns the one program object and creates it through
// TimingProgramRegistry, so that no code below the programs names one.
class TimingProgram : public QObject
{
    Q_OBJECT

public:
    explicit TimingProgram(QObject* parent = nullptr);
    ~TimingProgram() override;

    // --- What the program is ---

    // The program code (core/programcodes.h) and the program type
    // (RaceParameters::ProgramType) the race created the program for.
    QString programCode() const { return m_programCode; }
    int programType() const { return m_programType; }
    void setIdentity(const QString& programCode, int programType);
    // The names under which the user interface finds the program object in
    // the race's root context.
    virtual QStringList contextNames() const = 0;

    // --- The race's lifecycle ---

    // Applies the preset of the race's configuration when the race is
    // opened; true when the program then stored or read the race's
    // parameters itself, so that the race does not.
    virtual bool applyConfigurationPreset() { return false; }
    // Prints the program's own header when the race opens.
    virtual void printOpeningHeader() {}
    // Whether the race keeps the list of the entries next to start.
    virtual bool hasNextToList() const { return false; }
    // Writes the program's settings as settings of the race, and reads them
    // back from the race idRace.
    virtual void saveSettings(RunningRace& race) const;
    virtual void loadSettings(RunningRace& race, const QVariant& idRace);
    // Stores the program's running state (current numbers, phase, ...).
    virtual void saveRunningState() {}
    // Stops the program's workers when the race closes.
    virtual void stopWorkers() {}

    // --- Event dispatch ---

    // Tells the program's workers that the event was stored, edited or
    // annulled outside them (RunningRace::notifyEventChanged). By default
    // the worker hears of it only with notifyWorker, and never of an aux
    // impulse, which feeds no program's results.
    virtual void notifyEventChanged(RunningRace& race, const QSharedPointer<Entities::Event>& event,
                                    bool keepRunningDisplayboard, bool notifyWorker);
    // The program's one worker hears of a changed event: by default a
    // recomputation of the race data, of which one pending covers any
    // number of changes.
    virtual void notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event);

    // --- Race data ---

    // Whether the run is a pursuit: from the second run on, each athlete
    // starts behind the leader by the gap of the earlier runs.
    virtual bool isPursuitStart() const { return false; }
    // Whether the program times the passages of its own configuration
    // rather than starts and finishes: the next-to list then takes no
    // finish candidates.
    virtual bool timesPassages() const { return false; }

    // --- Impulse filtering and buffering ---

    // The program's own hold-off of a logical channel, in ticks; none: the
    // race's hold-off of the physical channel applies.
    virtual boost::optional<qint64> lineHoldoff(int /*logicalChannel*/) const { return boost::none; }
    // Whether the hold-off also applies per device (the same line of one
    // device within the hold-off is a bounce).
    virtual bool holdsOffPerDevice() const { return true; }
    // The least spacing of two impulses of a line that the program accepts,
    // in ticks; 0: no such limit.
    virtual qint64 minimumImpulseSpacing() const { return 0; }
    // Whether the race is a rowing race (its impulses carry boats' lanes).
    virtual bool isRowing() const { return false; }
    // Whether locked finish and lap impulses wait in buffers of their own
    // rather than in the start buffer.
    virtual bool keepsLockedImpulsesApart() const { return false; }

    // --- Start search ---

    // Whether a search for an athlete's events passes over events without
    // a bib, under the race's PC-online configuration.
    virtual bool searchNeedsBib(int /*pcOnlineConfiguration*/) const { return true; }
    // Whether a pursuit run takes the reference athlete's start as the start
    // of the athletes behind (from the second run, with groups).
    virtual bool takesPursuitReferenceStart() const { return false; }

    // --- Time rules ---

    // Whether the athletes' results are their furthest passage (the last
    // laps are taken) rather than their finish: a run's finish is then its
    // furthest passage, and the rankings rank laps before times.
    virtual bool isLapsRace() const { return false; }
    // Whether, in a race with penalties in time, the judges' points and the
    // run penalties add their time to the net times of the earlier runs.
    virtual bool addsPenaltiesAsTime() const { return false; }
    // Whether the run's penalty (in seconds) adds to its net time.
    virtual bool addsRunPenaltyToTime(uint /*run*/) const { return false; }
    // Whether the second phase of run r is kept as run r +
    // SecondPhaseRunOffset (so that run numbers shown fold back).
    virtual bool keepsSecondPhaseRuns() const { return false; }
    static constexpr uint SecondPhaseRunOffset = 99;
    // Where an event keeps its athlete's bib: in its bib, in its second
    // auxiliary value, or nowhere (events of nobody).
    enum class BibSource { EventBib, SecondAux, NoBib };
    virtual BibSource bibSource() const { return BibSource::EventBib; }

    // --- Output ---

    // Whether a finish prints every net time of the athlete rather than
    // the event's times.
    virtual bool printsAllNetTimesAtStop() const { return false; }

    // --- Rankings ---

    // Whether the ranking of the run shows the penalties.
    virtual bool showsPenaltyInRanking(int run) const;
    // The run the real-time ranking shows; 0: the race's current run.
    virtual uint realTimeRankingRun() const { return 0; }
    // Whether the real-time ranking ranks every passage, laps included.
    virtual bool ranksLaps() const { return false; }
    // Whether a ranking ranks equal penalties equally, whatever the times
    // (and so in arrival order), over both phases or over the first only.
    virtual bool ranksEqualPenaltiesEqually() const { return false; }
    virtual bool ranksEqualPenaltiesEquallyInFirstPhase() const { return false; }
    // Whether two lanes run against each other (dual timer, parallel
    // slalom): with no current run every run is ranked.
    virtual bool isDualLane() const { return false; }
    // Whether the results show an event's information text.
    virtual bool showsEventInfo() const { return false; }

protected:
    // The command of the program worker's mailbox that the race data
    // changed, and whether one is still pending with the argument a.
    static constexpr int RaceDataChangedCommand = StateChangedCommand;
    static bool isRaceDataChangePending(const QVariant& a);
    // An annulled skipped event changes nobody's result.
    static bool isVoidChange(const Entities::Event& event);

private:
    QString m_programCode;
    int m_programType = -1;
};

} // namespace Kx::Qiv3::UI
