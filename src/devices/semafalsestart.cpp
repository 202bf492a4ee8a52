// The start light's false-start check: every new impulse of a timing program
// passes here before the program treats it. While a sequence runs the start
// is checked against the step in force; without one the start gates of the
// two-lane programs and of swimming are checked against the race's start.
//
// The check reads the run state from a copy taken under the main lock and
// holds no lock of the light while it stores, prints or waits: the cyclic
// pass holds the main lock for its steps, and a worker blocked in a store
// must not stop the lamps.
#include "devices/sema.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "devices/logcategories.h"
#include "devices/semastarts.h"
#include "devices/tavicordevice.h"
#include "events/duallanes.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <initializer_list>
#include <utility>


namespace Kx::Qiv3::UI {

using EventPtr = Entities::EntityPtr<Entities::Event>;

namespace {

using namespace SemaStarts;

// The start gates: track 1 and 2 of the two-lane programs, swimming's four
// lanes.
constexpr qint64 Track1Input = Qiv3Enum::FirstFalseStartChannel;
constexpr qint64 Track2Input = Qiv3Enum::FirstFalseStartChannel + 1;
// Fifty ticks make one millisecond, so the lane times, which are set in milliseconds, are
// multiplied by this before they are compared with tick differences: 100 ms become 5000 ticks.
constexpr qint64 MillisecondTicks = 50;
// A start later than this after the race's start is no delay any more.
constexpr qint64 DelayLimitTicks = 100000;
constexpr qint64 PreviousStartAnd = GeneratedStartFlags;
constexpr ulong FalseStartPauseMs = 300;
constexpr uint PrintedTimeFlags = 0x2000;
constexpr uint SecondTrackDelayFlags = 0x2500;
constexpr uint DisplayTimeFlags = 0x8020;
constexpr uint GraphicBoardFlags = 0x8300;
constexpr uint TextBoardFlags = 0x8800;
constexpr int NotifierValue = 500;

// The alarm of a false start: the long low tone of the steps.
void soundAlarm(const Sema::Links* installed, bool internal)
{
    // The tone is looked up as an optional value; without a tone or an installed sound link the
    // alarm is silently left out and the check goes on.
    const boost::optional<Tone> alarm = toneOf(SemaEnum::SEMA_SOUND_LONG_BOOP);
    if (alarm && installed && installed->sound)
        installed->sound(alarm->hz, alarm->ms, true, internal);
}

QString translated(const char* text, const char* comment = nullptr)
{
    // The context has to match the class name, because these free functions use the class's
    // translations; with another context the lookup would miss them and the source text would
    // appear.
    return QCoreApplication::translate("Kx::Qiv3::UI::Sema", text, comment);
}

// The printouts' texts keep their printf-style conversions, but a translated
// text is never handed to printf: each conversion is replaced by its value,
// rendered by the caller as printf would (see fitted).
QString filledIn(const QString& text, std::initializer_list<std::pair<const char*, QString>> conversions)
{
    // Replacement works on plain text, one conversion after the other. "N%5u %5.5s TRACK" with bib
    // 12 first gets "   12" for %5u and then the fitted name for %5.5s. A conversion that a
    // translation has dropped or altered is not found, and its value is missing from the line
    // without any error.
    QString filled = text;
    for (const auto& conversion : conversions)
        filled.replace(QLatin1String(conversion.first), conversion.second);
    return filled;
}

// Right-aligned in the width and cut to it, as "%N.Ns" renders it.
QString fitted(const QString& value, int width)
{
    // Cutting comes before padding, so the result has exactly the given width: with width 6 "Lane"
    // gets two leading spaces, with width 4 "Northern" becomes "Nort".
    return value.left(width).rightJustified(width, QLatin1Char(' '));
}

// Tells an operator's key from a gate by the physical channel, since the logical channel of both
// can be the start. Starts from a key are exempt from being skipped as out of window.
bool isKey(const EventPtr& event)
{
    const qint64 channel = event->PhysicalChannel();
    return channel >= Qiv3Enum::QSTART_KEY && channel <= Qiv3Enum::QAUX_KEY;
}

bool isSingleStart(int program)
{
    return program == RaceParameters::SingleStartProgram || program == RaceParameters::GroupStartProgram;
}

} // namespace

// The state one impulse is judged by, copied in one go so that the pass can move on meanwhile
// without changing the judgement halfway. The defaults describe a light that is off, with no step
// and no start moment.
struct Sema::CheckView
{
    bool running = false;
    bool off = true;
    boost::optional<qint64> nextStart;
    boost::optional<int> currentStep;
    QList<Interval> steps;
    Competitor competitor;
    int displayState = SemaEnum::NO_SEMA_COLOR;
};

// Under the main lock, as the pass does: a running sequence marks its
// competitor started and brings the start clock's bib up to date; otherwise
// the competitor due is only read again.
Sema::CheckView Sema::takeCheckView()
{
    // The display lock is taken further down while this one is still held. Code that needs both
    // has to take them in the same order, or two threads could block each other.
    QMutexLocker lock(&m_lightMutex);
    CheckView view;
    view.running = bool(m_currentStep);
    if (view.running) {
        // This happens while the view is taken, before the impulse's channel is looked at, so an
        // impulse of any channel marks the competitor while a step is set.
        m_competitorStarted = true;
        updateBibOnClock();
    } else {
        // The local shared pointer keeps the links alive for the length of the call, even if
        // others are installed meanwhile.
        const std::shared_ptr<const Links> installed = links();
        m_competitor = installed && installed->competitor ? installed->competitor() : Competitor();
    }
    view.off = isOff();
    view.nextStart = m_nextStart;
    view.currentStep = m_currentStep;
    // Copied after the branches above, so that without a running sequence the view holds the
    // competitor just read again.
    view.competitor = m_competitor;
    // A list position without a stored type falls back to the alpine ski sequence, as the dialog
    // does.
    view.steps = stepsOf(m_intervals, m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI));
    QMutexLocker display(&m_displayMutex);
    view.displayState = m_displayState;
    return view;
}

// Collects bibs, runs and names of both lanes for the check and its printouts. Without a race, a
// program or lanes the result keeps its defaults, and isProgram is what the lane check asks to
// tell the cases apart.
Sema::DualTracks Sema::dualTracksOf(const boost::optional<Competitor>& own) const
{
    DualTracks tracks;
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    const DualLanes* lanes = program ? program->dualLanes() : nullptr;
    if (!lanes)
        return tracks;
    tracks.isProgram = true;
    tracks.firstBib = trackAthlete(lanes->getTrackBibNumber1());
    tracks.secondBib = trackAthlete(lanes->getTrackBibNumber2());
    // Mind the index base: runs are asked for with 1 and 2, names with 0 and 1.
    tracks.firstRun = lanes->getTrackRun(1);
    tracks.secondRun = lanes->getTrackRun(2);
    tracks.firstName = lanes->getTrackName(0);
    tracks.secondName = lanes->getTrackName(1);
    tracks.isDragster = m_race->programType() == RaceParameters::ParallelSlalomProgram && !lanes->runsChallenges();
    const DualLanes::TrackBoardState state = lanes->trackBoardState();
    // One flag for both lanes: a start still pending in either of them sets it.
    tracks.startPending = state.pendingInputs[0] || state.pendingInputs[1];
    // The parallel slalom's worker times its own track.
    if (own) {
        // The given competitor takes the place of the first lane, and its run replaces that lane's
        // run only when it has one.
        tracks.firstBib = trackAthlete(own->bibNumber);
        if (own->run)
            tracks.firstRun = uint(*own->run);
    }
    return tracks;
}

// Returns 1 when the check has dealt with the impulse itself and 0 when the program is to treat
// it.
int Sema::checkEvent(const EventPtr& event)
{
    return checkEventCore(event, boost::none, EventPtr()) ? 1 : 0;
}

// Decides which check applies. With a step set and no dragster race the sequence judges the
// impulse, otherwise the lane gates do. The own competitor and the start event are optional; the
// two flags are handed on to the lane check alone.
bool Sema::checkEventCore(const EventPtr& event, const boost::optional<Competitor>& own, const EventPtr& startEvent,
                          bool* ownFlag1, bool* ownFlag2)
{
    if (!event)
        return false;
    ++m_checkedEvents;
    try {
        CheckView view = takeCheckView();
        // Replaces the competitor in this copy only; the light's own competitor stays as it is.
        if (own)
            view.competitor = *own;
        const DualTracks dual = dualTracksOf(own);
        // A dragster start runs from the tree, never from the light's own
        // start moment or a pending activation: both go with it.
        if (dual.isDragster && event->LogicalChannel() == Qiv3Enum::QSTART)
            clearStartRequest();
        // Without a run the sequence has no competitor to judge; the start
        // gates need none. An impulse handed back is handed back as it came.
        const bool judgedBySequence = view.running && !dual.isDragster;
        // checkRunningSequence reads the competitor's run without testing it and relies on this
        // return. Removing it would mean dereferencing an empty optional.
        if (judgedBySequence && !view.competitor.run)
            return false;
        // With both times at zero there is nothing to compare a lane input with, so the whole lane
        // check is switched off and the impulse goes to the program.
        if (!judgedBySequence && setTimeFalseStart() == 0 && legalTimeFalseStart() == 0)
            return false;
        // The adjusted ticks are written back into the event before either check runs, so the
        // difference, the printed time and the stored start all rest on the same value.
        if (m_race && m_race->isCronoCut() && event->Ticks()) {
            boost::optional<qint64> ticks = event->Ticks();
            DateTime::roundNetTime(ticks);
            event->setTicks(ticks);
        }
        if (judgedBySequence)
            return checkRunningSequence(event, view, dual);
        return checkLaneInputs(event, startEvent, dual, ownFlag1, ownFlag2);
    } catch (const std::exception& failure) {
        // A standard exception ends in false, so a failure in the check leaves the impulse to the
        // program instead of stopping the calling thread.
        qCCritical(lcDevices) << "****Exception**** Kx::Qiv3::UI::Sema::checkEvent:" << failure.what();
        return false;
    }
}

bool Sema::skipEvent(const EventPtr& event, uint run) const
{
    EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    EventPtr raw = event;
    // A refused store leaves the impulse to the program: nothing is lost.
    return events && events->skipRawEvent(raw, run, EventFlags::START_BIT_FLAG);
}

void Sema::showReactionOnBoard(qint64 d, bool bibKnown) const
{
    const std::shared_ptr<const Links> installed = links();
    if (!drivesTabBoard() || !installed)
        return;
    const uint precision = m_race ? m_race->timePrecision() : RaceParameters::DefaultTimePrecision;
    const int tab = semaTabType();
    // These two boards take the time through the graphic link and differ in the type number, 1 or
    // 13; the other tabs get a line of text. A known bib also changes the second argument and adds
    // the graphic flags to the precision.
    if (tab == SemaEnum::TAB_BEEPER_VENDRIX || tab == SemaEnum::TAB_BEEPER_ZINTEL) {
        const int type = tab == SemaEnum::TAB_BEEPER_VENDRIX ? 1 : 13;
        if (installed->tabGraphicTime)
            installed->tabGraphicTime(type, bibKnown ? 36 : 0, 368, 128, 1,
                                      bibKnown ? (precision | GraphicBoardFlags) : precision, d);
    } else if (installed->tabTextTime) {
        installed->tabTextTime(BoardTimeLine, TextBoardFlags, d);
    }
}

// A sequence runs: the start is judged by the step in force.
bool Sema::checkRunningSequence(const EventPtr& event, const CheckView& view, const DualTracks& dual)
{
    const int program = m_race ? m_race->programType() : RaceParameters::NoProgramType;
    const uint currentRun = m_race ? m_race->currentRun() : 0;
    const bool isStart = event->LogicalChannel() == Qiv3Enum::QSTART;
    const bool fromKey = isKey(event);
    // Run 0 on the impulse counts as not set and gives way to the race's current run.
    const uint eventRun = event->Run() ? uint(event->Run()) : currentRun;
    // This has to stand before the plain return below, which would hand the same impulse to the
    // program. Here a gate's start with the light off or without a start moment is kept as a
    // skipped event instead.
    if (!fromKey && isSkipOutOfWindow() && (view.off || !view.nextStart) && isStart)
        return skipEvent(event, eventRun);
    if (view.off || !isStart || !view.nextStart || !event->Ticks())
        return false;

    const qint64 ticks = *event->Ticks();
    const qint64 t = floorSecond(ticks);
    int inForce = view.currentStep.value_or(0);
    const qint64 stepTime = inForce < view.steps.size() ? view.steps.at(inForce).time : 0;
    // The pass may already have moved on to a step that begins after the impulse; then the step
    // before it was in force. With a start moment of 5,000,000, a step time of 0 and an impulse at
    // 4,999,000, step 3 becomes step 2. Step 0 has none before it and stays.
    if (*view.nextStart + stepTime > t && inForce > 0)
        --inForce;
    // An index beyond the list counts as a closed window, which also covers an empty sequence.
    const bool windowOpen = inForce < view.steps.size() && view.steps.at(inForce).isFalseStartWindow;

    const bool pcOnlineStartMode = program == RaceParameters::PcOnlineProgram
                                   && m_race->pcOnlineConfiguration() == POEnum::START_MODE;
    EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    const boost::optional<uint> bib = view.competitor.bibNumber;
    EventPtr previous;
    // First measured against the planned start moment, and replaced below when the competitor
    // already has a stored start. An impulse at 5,006,000 against a moment of 5,000,000 gives 6000
    // ticks, or 120 ms; against a stored start at 5,001,000 it gives 5000, or 100 ms.
    qint64 d = ticks - *view.nextStart;
    if (!bib) {
        if (!pcOnlineStartMode)
            return false;
        event->setTicksAux(*view.nextStart);
    } else {
        previous = findStart(events, *bib, uint(*view.competitor.run), PreviousStartAnd, startNandMask(program));
        if (previous && previous->Ticks())
            d = ticks - *previous->Ticks();
        // The auxiliary ticks get the same reference that d was measured from, so both stay
        // consistent.
        if (pcOnlineStartMode)
            event->setTicksAux(previous && previous->Ticks() ? *previous->Ticks() : *view.nextStart);
    }
    if (!fromKey && isSkipOutOfWindow()
        && (view.displayState == SemaEnum::NO_SEMA_COLOR || view.displayState == SemaEnum::SEMA_COLOR_OFF))
        return skipEvent(event, eventRun);

    PrintOutput* printer = m_race ? m_race->printer() : nullptr;
    const uint precision = m_race ? m_race->timePrecision() : RaceParameters::DefaultTimePrecision;
    const std::shared_ptr<const Links> installed = links();
    const bool ps = program == RaceParameters::ParallelSlalomProgram;
    const qint64 logical = event->LogicalChannel();
    // This block reports the reaction on board, printer and display and stores nothing. It runs
    // whether or not the start is generated afterwards, so an impulse left to the program has been
    // reported too.
    if (isCheckFalseStart()) {
        showReactionOnBoard(d, bool(bib));
        if (d != 0 && printer) {
            // Held over the text and the time, so that no other printout taking this lock comes
            // between them; it is released before the listeners are notified.
            QMutexLocker block(&printer->mutex());
            const auto printTime = [&](char suffix) {
                printer->printTime(1, 2, precision | PrintedTimeFlags, d, 0, suffix, true);
            };
            if (ps) {
                const auto alarm = [&](const boost::optional<uint>& trackBib, const QString& name) {
                    soundAlarm(installed.get(), true);
                    const QString line =
                        filledIn(translated("N%5u %5.5s TRACK"),
                                 {{"%5u", QString::number(trackBib.value_or(0)).rightJustified(5, QLatin1Char(' '))},
                                  {"%5.5s", fitted(name, 5)}});
                    printer->printText(1, 2, line + QStringLiteral("\r\n"));
                };
                if ((!dual.startPending && logical == 1) || logical == Track1Input)
                    alarm(dual.secondBib, dual.secondName);
                else if ((!dual.startPending && logical == Qiv3Enum::QSTART) || logical == Track2Input)
                    alarm(dual.firstBib, dual.firstName);
            } else if (pcOnlineStartMode) {
                if (d > 0) {
                    // Nine spaces, as wide as the other prefixes, so that the times start in the
                    // same column. A translated prefix has to keep that width.
                    printer->printText(0, 0, QStringLiteral("         "));
                    printTime('+');
                } else {
                    if (isGenerateStart())
                        printer->printText(1, 2, QStringLiteral("\r\n======================\r\n"));
                    printer->printText(0, 0, translated("ADVANCE  ", "9 chars"));
                    printTime(0);
                }
            } else if (!windowOpen) {
                printer->printText(0, 0, translated("SCART OUT"));
                printTime('+');
            } else {
                printer->printText(0, 0, translated("SCART IN "));
                printTime(0);
            }
        } else if (d == 0 && drivesTabBoard() && installed && installed->tabTextLine) {
            // A difference of zero is not printed, and the line that may just have shown it on the
            // board is blanked.
            installed->tabTextLine(BoardTimeLine, QStringLiteral(" "));
        }
        if (installed && installed->notifyHandledStart)
            installed->notifyHandledStart(NotifierValue);
        setDisplayText(DateTime::displayTime(d, precision | DisplayTimeFlags));
    }
    // Without generated starts the check has only reported; storing the impulse is left to the
    // program.
    if (!isGenerateStart())
        return false;

    // The competitor the start belongs to.
    boost::optional<uint> startBib = bib;
    uint startRun = currentRun;
    if (ps && !dual.startPending && logical == 1) {
        event->setLogicalChannel(Qiv3Enum::QSTART);
        startBib = dual.secondBib;
        startRun = dual.secondRun;
    } else if (isDualLane(program)) {
        startBib = dual.firstBib;
        startRun = dual.firstRun;
    } else if (isSingleStart(program)) {
        startRun = uint(*view.competitor.run);
    }
    // Out the way the generated start goes.
    const auto sendOut = [&](const EventPtr& stored, int code, int kind) {
        // A null event is accepted and ignored, so a refused store can be passed in without a test
        // at the call.
        if (!stored || !installed)
            return;
        if (installed->serialOutEvent)
            installed->serialOutEvent(stored, code);
        if (installed->printEventLine)
            installed->printEventLine(stored, kind, 1);
    };
    EventPtr raw = event;
    // A late start, or any start when the check is off, becomes the official one. With the check
    // on, a difference of zero or below goes on to the anticipated start further down.
    if (d > 0 || !isCheckFalseStart()) {
        EventPtr stored = startBib && events ? events->storeRawEvent(*startBib, raw, startRun, CheckedStartFlags)
                                             : EventPtr();
        if (stored) {
            sendOut(stored, OfficialStartCode, OfficialStartKind);
            return true;
        }
        // Reached when there is no bib or no events model, or when the store was refused: the
        // impulse is then kept as a skipped event of the current run.
        return skipEvent(event, currentRun);
    }
    // An anticipated start: the start given before stays as the replaced
    // one, the impulse is kept beside it.
    if (!previous || !events || !startBib)
        return false;
    // The earlier start is changed before the impulse is stored beside it. If the change is
    // refused, only its output is left out; the impulse is still stored.
    if (events->modifyEvent(previous, replacedStart()))
        sendOut(previous, OfficialStartCode, OfficialStartKind);
    EventPtr stored = events->storeRawEvent(*startBib, raw, startRun, EventFlags::START_BIT_FLAG);
    sendOut(stored, AnticipatedStartCode, AnticipatedStartKind);
    return bool(stored);
}

boost::optional<qint64> Sema::storedLaneInput(int track) const
{
    // Hands out a copy under the lane lock; a track other than 1 or 2 gives an empty value instead
    // of reading past the array.
    QMutexLocker lock(&m_laneMutex);
    return track == 1 || track == 2 ? m_laneInputs[track - 1] : boost::none;
}

// No sequence runs: the start gates of the lanes against the race's start.
bool Sema::checkLaneInputs(const EventPtr& event, const EventPtr& startEvent, const DualTracks& dual, bool* ownFlag1,
                           bool* ownFlag2)
{
    const int program = m_race ? m_race->programType() : RaceParameters::NoProgramType;
    const qint64 logical = event->LogicalChannel();
    const qint64 set = setTimeFalseStart() * MillisecondTicks;
    const qint64 legalMs = legalTimeFalseStart();
    const qint64 legal = legalMs * MillisecondTicks;
    EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    const uint currentRun = m_race ? m_race->currentRun() : 0;

    if (program == RaceParameters::SwimmingProgram) {
        const bool isLane = logical >= Qiv3Enum::FirstFalseStartChannel && logical <= Qiv3Enum::LastFalseStartChannel;
        if (!isLane)
            return false;
        const uint run = event->Run() ? uint(event->Run()) : currentRun;
        findStart(events, 0, run, EventFlags::START_BIT_FLAG, DualLaneNand);
        return true;
    }

    const bool isTrackInput = logical == Track1Input || logical == Track2Input;
    // The race's start the gates are measured from: the impulse itself if it is the start, else
    // the start event handed in, else the stored start of the lane's run. It may stay empty when a
    // gate opens before the start; the input is then kept until a start arrives.
    boost::optional<qint64> reference;
    if (logical == Qiv3Enum::QSTART) {
        reference = event->Ticks();
    } else if (startEvent) {
        reference = startEvent->Ticks();
    } else if (isTrackInput) {
        if (logical == Track2Input && !dual.isProgram) {
            qCInfo(lcDevices) << "Start light: a second track's input in a race without two lanes is ignored";
            return false;
        }
        const uint run = !dual.isProgram ? currentRun : logical == Track1Input ? dual.firstRun : dual.secondRun;
        const EventPtr start = findStart(events, 0, run, EventFlags::START_BIT_FLAG, DualLaneNand);
        if (start)
            reference = start->Ticks();
    } else {
        return false;
    }

    PrintOutput* printer = m_race ? m_race->printer() : nullptr;
    const std::shared_ptr<const Links> installed = links();
    // Both lanes are looked at for each impulse, because a start has to judge inputs kept earlier.
    // A gate input at 4,990,000 waits in its lane; the start at 5,000,000 then gives d = -10,000,
    // or 200 ms too early, and fires when the set time is 100 ms.
    for (int track = 1; track <= 2; ++track) {
        const bool isThisInput = logical == (track == 1 ? Track1Input : Track2Input);
        QMutexLocker lanes(&m_laneMutex);
        boost::optional<qint64>& stored = m_laneInputs[track - 1];
        boost::optional<qint64> d;
        if (reference && isThisInput && event->Ticks())
            d = *event->Ticks() - *reference;
        else if (reference && !isThisInput && stored)
            d = *stored - *reference;
        const bool fires = d && ((set != 0 && *d < set) || (legalMs != 0 && *d > 0 && *d <= legalMs + DelayLimitTicks));
        // A dragster race only keeps or clears its inputs here and neither prints nor sounds. The
        // first input of a lane stays until it fires, whereas in the other programs a later input
        // replaces it.
        if (dual.isDragster) {
            if (fires)
                stored.reset();
            else if (isThisInput && !stored && event->Ticks())
                stored = *event->Ticks();
            continue;
        }
        if (!fires) {
            if (isThisInput && event->Ticks())
                stored = *event->Ticks();
            continue;
        }
        // An input that has fired is used up, so the next start does not judge it again.
        stored.reset();
        // Released before printing, waiting and sounding, so that other threads can reach the lane
        // inputs meanwhile. The reference to the stored input must not be used from here on.
        lanes.unlock();
        const QString name = track == 1 ? dual.firstName : dual.secondName;
        // Separates a slow start from a false one. With a legal time of 100 ms, d = 6000 (120 ms)
        // is a delay, while d = 3000 (60 ms) is a false start although it lies after the race's
        // start. Without a legal time, a difference of zero or more is a delay.
        const bool isDelay = *d >= 0 && (legalMs == 0 || (*d > legal && *d <= DelayLimitTicks));
        if (isDelay) {
            // A delay is printed in the two-lane programs alone and raises no alarm.
            if (printer && isDualLane(program)) {
                QMutexLocker block(&printer->mutex());
                printer->printText(0, 0, filledIn(translated("DELAY %6.6s   "), {{"%6.6s", fitted(name, 6)}}));
                printer->printTime(0, 0, track == 1 ? PrintedTimeFlags : SecondTrackDelayFlags, *d, 0, 0, true);
            }
            continue;
        }
        if (printer) {
            QMutexLocker block(&printer->mutex());
            if (program == RaceParameters::ParallelSlalomProgram)
                printer->printText(1, 2,
                                   filledIn(translated("FALSE START %4.4s TRACK"), {{"%4.4s", fitted(name, 4)}})
                                       + QStringLiteral("\r\n"));
            else if (program == RaceParameters::DualTimerProgram)
                printer->printText(1, 2, filledIn(translated("!!FALSE START %s!!"), {{"%s", name}}) + QStringLiteral("\r\n"));
            printer->printTime(0, 0, PrintedTimeFlags, *d, 0, 0, true);
        }
        // The wait blocks the calling thread, with both the lane lock and the printer lock already
        // released.
        if (*d > 0)
            QThread::msleep(FalseStartPauseMs);
        soundAlarm(installed.get(), isInternalSound());
    }
    // The caller's flags are cleared for a dragster race only; in the other programs they keep
    // their values.
    if (dual.isDragster) {
        if (ownFlag1)
            *ownFlag1 = false;
        if (ownFlag2)
            *ownFlag2 = false;
    }
    // A track input is taken by the check whether it fired or not. The start itself gives false,
    // so the program still treats it as a start.
    return isTrackInput;
}

// --- What the programs call besides ---

void Sema::sendCommand(bool track2PreStaged, bool track2Staged, bool track1PreStaged, bool track1Staged)
{
    constexpr uint LampCommandLines = 2;
    constexpr ulong LampCommandPauseMs = 20;
    m_stagingLamps.set(StagingLamps{track2PreStaged, track2Staged, track1PreStaged, track1Staged});
    {
        QMutexLocker lock(&m_lightMutex);
        // One bit per lamp: track 2 pre-staged 1, track 1 pre-staged 2, track 2 staged 4, track 1
        // staged 8. With both pre-staged and track 1 staged the sum is 11, sent as the two hex
        // digits 0B.
        const uint code = (track2PreStaged ? 1U : 0U) | (track1PreStaged ? 2U : 0U) | (track2Staged ? 4U : 0U)
                          | (track1Staged ? 8U : 0U);
        if (SerialOutput* serial = m_race ? m_race->serial() : nullptr)
            serial->serialOutText(LampCommandLines, 0,
                                  QStringLiteral("#0100%1\r").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    }
    // The pause follows the release of the main lock, so it holds up the caller but not the cyclic
    // pass.
    QThread::msleep(LampCommandPauseMs);
}

void Sema::clearStartRequest()
{
    // Both values go under one lock, so a thread holding the main lock sees both or neither.
    QMutexLocker lock(&m_lightMutex);
    m_nextStart.reset();
    m_activationRequest.reset();
}

void Sema::sendTextToClock(const QString& text)
{
    // The clock is asked for anew at each call, and the text is dropped when there is none.
    const std::shared_ptr<const Links> installed = links();
    TavicorDevice* clock = installed && installed->startClock ? installed->startClock() : nullptr;
    if (clock)
        clock->sendText(QChar(0x09) + QString(QChar(0x1B)) + text + QChar(0x02));
}

} // namespace Kx::Qiv3::UI
