#pragma once

#include "core/entities/entityptr.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class DualLanes;
class HandleEvents;
class LaneHeats;
class PrintOutput;
class RaceState;
class RunningRace;
class ShowJumpingRounds;
class StopwatchRules;
class SwimmingRules;
struct ReceivedHeat;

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
    // The program's own objects the race publishes beside it, by name; the
    // race withdraws them with the program.
    virtual QHash<QString, QObject*> contextObjects() const { return {}; }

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
    // Whether the second phase of run r is kept as its own run number
    // (ShowJumpingRuns::phase2Run, so that run numbers shown fold back).
    virtual bool keepsSecondPhaseRuns() const { return false; }
    // Where an event keeps its athlete's bib: in its bib, in its second
    // auxiliary value, or nowhere (events of nobody).
    enum class BibSource { EventBib, SecondAux, NoBib };
    virtual BibSource bibSource() const { return BibSource::EventBib; }

    // --- Output ---

    // Whether a finish prints every net time of the athlete rather than
    // the event's times.
    virtual bool printsAllNetTimesAtStop() const { return false; }
    // Hands the program's own settings to its section of the printer (the
    // configuration printout and the program's race header); a program
    // without a section prints nothing.
    virtual void printConfigurationSection(PrintOutput& printer) const { Q_UNUSED(printer) }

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
    // Show jumping: whether the penalty beyond the maximum time is taken
    // off the time.
    virtual bool subtractsPenaltyIfMaxTime() const { return false; }
    // Whether two lanes run against each other (dual timer, parallel
    // slalom): with no current run every run is ranked.
    virtual bool isDualLane() const { return false; }
    // Whether the results show an event's information text.
    virtual bool showsEventInfo() const { return false; }
    // The letter of the track's colour on the boards; a blank for a track
    // without a colour, as in every single-track program.
    virtual char getTrackColorLetter(uint /*track*/) const { return ' '; }

    // Which laps a laps race takes for its results (the race's last laps).
    virtual Qiv3Enum::LastLapsMode lastLapsMode() const { return Qiv3Enum::NO_TAKE_LAPS; }
    // Whether the results show groups rather than athletes (the display
    // mode of a single or group start): the boards then rank the groups.
    virtual bool showsGroups() const { return false; }

    // --- The rules of the programs of one kind ---

    // The rules the events model and the rankings follow for a kind of
    // race; null for a program of another kind. Each is the program itself.
    virtual const ShowJumpingRounds* showJumpingRounds() const { return nullptr; }
    virtual const SwimmingRules* swimmingRules() const { return nullptr; }
    virtual const DualLanes* dualLanes() const { return nullptr; }
    // The track (QPISTA_R or QPISTA_B) whose running time the boards follow,
    // chosen by the boards' dynamic pages; only dual-lane programs keep one.
    virtual void setCurrentTrack(uint track) { Q_UNUSED(track) }
    virtual const StopwatchRules* stopwatchRules() const { return nullptr; }

    // --- Impulses the program takes before the race's buffers ---

    // The logical channel an impulse counts on: the program may swap its
    // courses or take a start as a stop while a run is under way.
    virtual qint64 convertedChannel(qint64 logicalChannel) const { return logicalChannel; }
    // Whether the program keeps a passage; false drops the impulse (a
    // passage that belongs to none of its points).
    virtual bool acceptsPassage(QSharedPointer<Entities::Event>& /*event*/) const { return true; }
    // Whether an impulse with a bib from a judge's line is a call to the
    // program rather than an event.
    virtual bool takesJudgeCalls() const { return false; }
    // The number the operator typed for the next impulse of the kind
    // (kindBit), taken once; none when the program offers none.
    virtual boost::optional<uint> takeNumberInEdit(qint64 /*kindBit*/) { return boost::none; }
    // Stores or skips an impulse the program's workers cannot take now
    // (an edit menu open, a skip mode, the program's screen left); true when
    // it did. stored is the event stored for a bib, null after a skip.
    virtual bool fileImpulseDirectly(HandleEvents& /*handler*/, RaceState& /*race*/,
                                     QSharedPointer<Entities::Event>& /*event*/, qint64 /*kindBit*/,
                                     QSharedPointer<Entities::Event>& /*stored*/)
    {
        return false;
    }
    // Tells the program's worker of that kind (kindBit) that an impulse
    // waits in its buffer.
    virtual void markImpulseBuffered(qint64 /*kindBit*/) {}

    // --- The competitor on course ---

    // The bib and run the program's worker of that kind (kindBit) waits
    // for; none when it waits for no one or has no such worker.
    struct AwaitedCompetitor
    {
        uint bibNumber = 0;
        uint run = 0;
    };
    virtual boost::optional<AwaitedCompetitor> awaitedCompetitor(qint64 /*kindBit*/) const { return boost::none; }
    // Whether laps are numbered by hand and no number is typed yet: the
    // board keeps what it shows.
    virtual bool awaitsLapNumber() const { return false; }
    // The bib the program's worker is timing now (a rider on course, a car
    // entered); none when no one.
    virtual boost::optional<uint> competitorBeingTimed() const { return boost::none; }
    // Whether a buffered start ends what the board shows on its first
    // track (a round over, a countdown running).
    virtual bool clearsBoardAfterStart() const { return false; }
    // Whether the board keeps showing the running time after a finish.
    virtual bool keepsRunningTimeAfterStop() const { return false; }

    // --- Passages and corrections ---

    // The tubes the passages are timed at (pairs of channels); 0 while the
    // program times none.
    virtual int passageTubes() const { return 0; }
    // The passage at the row of the events list moved to another run: the
    // program's worker reprints it.
    virtual void notifyPassageRunChanged(int /*row*/) {}
    // Whether a correction of a bib or channel looks for a conflicting
    // event first.
    virtual bool checksForExistingEvent() const { return true; }

    // Takes a heat received on a serial line into the program's heats, with
    // its lanes' bibs when applyLanes is set; false when the program keeps
    // no heats (nothing is taken then).
    virtual bool applyReceivedHeat(const ReceivedHeat& /*heat*/, bool /*applyLanes*/) { return false; }

protected:
    // The command of the program worker's mailbox that the race data
    // changed, and whether one is still pending with the argument a.
    static constexpr int RaceDataChangedCommand = StateChangedCommand;
    static bool isRaceDataChangePending(const QVariant& a);
    // The states of a program's worker (or course) in which a run is under
    // way: a start is then taken as its stop.
    static bool isRunningState(int state) { return state == 1 || state == 2; }
    // An annulled skipped event changes nobody's result.
    static bool isVoidChange(const Entities::Event& event);

private:
    QString m_programCode;
    int m_programType = -1;
};

// The program of a race (null without a race or a program), and its rules
// of one kind; race is any pointer to a RaceState (raw, shared, QPointer).
template <typename RacePointer>
TimingProgram* programOfRace(const RacePointer& race)
{
    return race ? race->program() : nullptr;
}

// The rules of one kind of the race's program (rules is one of the
// program's accessors above).
template <typename RacePointer, typename Rules>
const Rules* programRulesOf(const RacePointer& race, const Rules* (TimingProgram::*rules)() const)
{
    const TimingProgram* program = programOfRace(race);
    return program ? (program->*rules)() : nullptr;
}

template <typename RacePointer>
const ShowJumpingRounds* showJumpingRoundsOf(const RacePointer& race)
{
    return programRulesOf(race, &TimingProgram::showJumpingRounds);
}

template <typename RacePointer>
const SwimmingRules* swimmingRulesOf(const RacePointer& race)
{
    return programRulesOf(race, &TimingProgram::swimmingRules);
}

template <typename RacePointer>
const DualLanes* dualLanesOf(const RacePointer& race)
{
    return programRulesOf(race, &TimingProgram::dualLanes);
}

template <typename RacePointer>
const StopwatchRules* stopwatchRulesOf(const RacePointer& race)
{
    return programRulesOf(race, &TimingProgram::stopwatchRules);
}

// The heats of a race in lanes, as the program's worker keeps them; null
// without such a worker.
LaneHeats* laneHeatsOf(const RaceState* race);

} // namespace Kx::Qiv3::UI
