// The single-start filing of the impulses that the program's workers cannot
// take now: the edit-menu number, the skip modes and the direct storage.
#include "prgs/singlestart/singlestartfiling.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/sienum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/handleevents.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/serialoutput.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/groupslistmodelex.h"

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = QSharedPointer<Event>;
using namespace EventFlags;

constexpr int StopResultCommand = 0;
// What an earlier start or stop of the bib must not carry to count, and an
// earlier lap.
constexpr qint64 EarlierStartOrStopNandMask = SKIPPED_LAP_FLAG | SKIPPED_FLAG | ANN_FLAG | SPEED_BIT_FLAG;
// Leaves out the speed bit that the start and stop mask has: an earlier event with SPEED_BIT_FLAG
// on the same channel still counts as an earlier lap.
constexpr qint64 EarlierLapNandMask = SKIPPED_LAP_FLAG | SKIPPED_FLAG | ANN_FLAG;

// The single-start filing of one impulse that its worker cannot take now.
class SingleStartFiling
{
public:
    // Holds references and a null m_stored; one object serves one call of fileSingleStartImpulse,
    // so nothing of one impulse carries over to the next except what the workers and the model
    // keep.
    SingleStartFiling(HandleEvents& handler, RaceState& race, PrgSingleStart& program, EventsListModelEx& model,
                      StopThread& stopWorker)
        : m_handler(handler), m_race(race), m_program(program), m_model(model), m_stop(stopWorker)
    {
    }

    // The event stored for a bib by the last filing; null after a skip.
    const EventPtr& stored() const { return m_stored; }

    // Asks for the direct storage first and for the skip second; the order matters because an
    // unnumbered impulse in semi-auto mode can meet both tests while the edit menu is open. When
    // neither applies the event is left unchanged and false is returned. True means the case was
    // handled here, even if the model then failed to store the event.
    bool fileStart(EventPtr& event)
    {
        StartThread* start = m_program.startThread();
        if (!start)
            return false;
        const uint bib = uint(event->BibNumber());
        if (isDirect(bib, start->startNumber(), start->isEventPending())) {
            fileDirectStart(event, *start);
            return true;
        }
        if (bib == 0 && isSkipped(start->startNumber(), start->isEventPending())) {
            skip(event, start->startRun(), START_BIT_FLAG);
            return true;
        }
        return false;
    }

    // Follows the order of fileStart, but takes the run from the stop worker, for the skip here as
    // for the storage in fileDirectLap.
    bool fileLap(EventPtr& event)
    {
        LapThread* lap = m_program.lapThread();
        if (!lap)
            return false;
        const uint bib = uint(event->BibNumber());
        if (isDirect(bib, lap->lapNumber(), lap->isEventPending())) {
            fileDirectLap(event, *lap);
            return true;
        }
        if (bib == 0 && isLapSkipped(*lap)) {
            skip(event, m_stop.stopRun(), LAP_BIT_FLAG);
            return true;
        }
        return false;
    }

    // SKIP_AUTO is tested before the bib, so that mode skips a stop that carries a number too,
    // whereas fileStart and fileLap skip an impulse without bib at this level.
    bool fileStop(EventPtr& event)
    {
        const uint bib = uint(event->BibNumber());
        if (m_program.autoSkip() == SIEnum::SKIP_AUTO) {
            skip(event, m_stop.stopRun(), STOP_BIT_FLAG);
            return true;
        }
        // Without auto-skip, a numbered stop is stored here once the program's screen is left,
        // provided it is the stop worker's own. With 7 at the stop worker, bib 7 is stored and bib
        // 9 gives false. The test for zero keeps an unnumbered stop from matching a worker that
        // has no number.
        const bool ownNumberLeftScreen = m_program.autoSkip() == SIEnum::NO_AUTOSKIP && m_race.isExitProgram()
                                         && bib != 0 && bib == m_stop.stopNumber();
        if (isDirect(bib, m_stop.stopNumber(), m_stop.isEventPending()) || ownNumberLeftScreen) {
            fileDirectStop(event);
            return true;
        }
        if (bib == 0 && isSkipped(m_stop.stopNumber(), m_stop.isEventPending())) {
            skip(event, m_stop.stopRun(), STOP_BIT_FLAG);
            return true;
        }
        return false;
    }

private:
    bool isInEditOrSkipAll() const
    {
        return m_program.isInEdit() || m_program.autoSkip() == SIEnum::SKIP_ALL;
    }

    // Whether the impulse can be stored for a known bib: its own, or the worker's when it has
    // none. Example in semi-auto with the screen left: the worker holds 12 and nothing is pending,
    // so an impulse with bib 0 is stored for 12; once that event is pending, the next one with bib
    // 0 fails here and isSkipped takes it.
    bool isDirect(uint bib, uint workerNumber, bool pending) const
    {
        if (bib != 0 && isInEditOrSkipAll())
            return true;
        return m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && m_race.isExitProgram()
               && (bib != 0 || (workerNumber != 0 && !pending));
    }

    // Asked for impulses without a bib. The semi-auto condition is the exact opposite of the
    // worker condition in isDirect, so with the screen left an unnumbered impulse is either stored
    // or skipped; with the screen shown and the worker ready, both tests fail and the impulse goes
    // back to the caller.
    bool isSkipped(uint workerNumber, bool pending) const
    {
        return isInEditOrSkipAll()
               || (m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && (workerNumber == 0 || pending));
    }

    bool isLapSkipped(const LapThread& lap) const
    {
        if (m_program.autoSkip() == SIEnum::SKIP_AUTO || isInEditOrSkipAll())
            return true;
        // In semi-auto the lap worker gets an unnumbered lap when it has a number, has nothing
        // pending and the lap mode is manual. With an automatic lap mode the lap is skipped,
        // unless the screen is left and isDirect has already claimed it.
        const bool workerTakesIt =
            lap.lapNumber() != 0 && !lap.isEventPending() && m_program.lapMode() == SIEnum::LAP_MODE_MANUAL;
        return m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && !workerTakesIt;
    }

    // Sets the confirmed flag before the store, so that the event handed to the model carries it,
    // and confirms the record by its id after the store succeeded. m_stored is not touched and
    // remains null.
    void skip(EventPtr& event, uint run, qint64 kindBit)
    {
        event->addFlags(CONFIRMED_FLAG);
        if (!m_model.skipRawEvent(event, run, kindBit))
            qCWarning(lcEvents) << "Skipped impulse not stored; its record stays for a later recovery:"
                                << event->idEvent();
        else
            confirm(event);
    }

    void confirm(const EventPtr& event) { m_handler.confirmEventById(event->idEvent()); }

    // Stores the impulse for the bib and run; null when the store failed.
    EventPtr store(EventPtr& event, uint bib, uint run, qint64 kindBit)
    {
        event->addFlags(CONFIRMED_FLAG);
        EventPtr stored = m_model.storeRawEvent(bib, event, run, kindBit);
        if (stored)
            confirm(event);
        // Assigned on failure too: the caller of the filing then gets a null event together with
        // true, and must not take true as proof of a stored event.
        m_stored = stored;
        return stored;
    }


    void sendAndPrint(const EventPtr& stored)
    {
        if (SerialOutput* serial = m_race.serial())
            serial->serialOutEvent(true, true, stored, '0', false);
        if (PrintOutput* printer = m_race.printer())
            printer->printEventLine(stored, PrintOutput::TimeOfDayKind, 0);
    }

    // The result block after a stored lap or stop, when the worker has a
    // result with a time.
    void sendAndPrintResult(const EventPtr& stored, bool isStop)
    {
        // A lap or stop for which the stop worker finds no result stays stored but is neither sent
        // nor printed from here.
        EventTimes result;
        const uint bib = uint(stored->BibNumber());
        if (!m_stop.computeResult(bib, uint(stored->Run()), &result))
            return;
        sendAndPrint(stored);
        PrintOutput* printer = m_race.printer();
        // Without a net time the event line above is still sent and printed; just the result block
        // is dropped.
        if (!printer || !result.netTime)
            return;
        // With the print of all net times at the stop switched on, a stop prints the whole result
        // and a lap prints no times; with it off, lap and stop each print their own times.
        if (isStop && m_program.isPrintAllNetTimesAtStop())
            printer->printEventResult(bib, uint(stored->Run()), true);
        else if (isStop)
            printer->printEventTimes(bib, true, &result);
        else if (!m_program.isPrintAllNetTimesAtStop())
            printer->printEventTimes(bib, false, &result);
    }

    // Serves the start worker's own number and foreign bibs. With 12 at the worker, bib 0 and bib
    // 12 are stored for 12, and bib 15 for 15. The bib is never zero here, because isDirect asks
    // for a bib on the event or a number at the worker.
    void fileDirectStart(EventPtr& event, StartThread& start)
    {
        const uint eventBib = uint(event->BibNumber());
        const bool ownNumber = eventBib == 0 || eventBib == start.startNumber();
        const uint bib = ownNumber ? start.startNumber() : eventBib;
        // A foreign bib that already has a valid start in this run is skipped instead of stored
        // twice. With the current run 0 the check is left out, since the run is then searched for
        // the bib below.
        if (!ownNumber && m_race.currentRun() != 0
            && m_model.findPrevious(QVariant(), bib, start.startRun(), Qiv3Enum::QSTART, EventPtr(), 0,
                                    EarlierStartOrStopNandMask)) {
            skip(event, start.startRun(), START_BIT_FLAG);
            return;
        }
        const uint run = m_race.currentRun() != 0 ? start.startRun()
                                                  : m_model.searchNextRun(bib, 1, EventPtr(), Qiv3Enum::QSTART);
        const EventPtr stored = store(event, bib, run, START_BIT_FLAG);
        if (!stored)
            return;
        // Done after a successful store, so a failed one leaves the number with the worker.
        // Pending plus number 0 makes the next unnumbered start in semi-auto a skip. A foreign bib
        // leaves the worker as it is.
        if (ownNumber) {
            start.setIsEventPending(true);
            start.setStartNumber(0);
            showRunningTime(*stored);
        }
        sendAndPrint(stored);
    }

    // Whether the board may show the running time of this start: it shows
    // the competitor, or shows no one while the stop worker waits for it;
    // in group mode, while it shows a member of the stored number's group.
    bool isBoardForRunningTime(const BoardOutput& board, uint bib, uint run) const
    {
        // The bib is tested for zero in group mode because bib - 1 is unsigned and would wrap to a
        // huge index.
        const BoardOutput::BoardAthlete shown = board.boardAthlete();
        if (m_race.isGroupMode()) {
            const GroupsListModelEx* groups = m_race.groupsModel();
            return groups && shown.bibNumber && bib != 0
                   && groups->isOfGroup(*shown.bibNumber, shown.run, bib - 1).has_value();
        }
        if (shown.bibNumber && *shown.bibNumber != 0)
            return *shown.bibNumber == bib && shown.run == run;
        // An empty board takes the running time when the stop worker holds this bib and run, or
        // holds no number while its automatic search is on. If it holds 8, a start of 9 does not
        // reach the board.
        const bool stopWaitsForIt = m_stop.stopNumber() == bib && m_stop.stopRun() == run;
        return stopWaitsForIt || (m_stop.stopNumber() == 0 && m_program.isStopAutoSearch());
    }

    void showRunningTime(const Event& stored)
    {
        // Bib and run come from the stored event, since the start worker's number is already
        // cleared at this point.
        const uint bib = uint(stored.BibNumber());
        const uint run = uint(stored.Run());
        BoardOutput* board = m_race.displayboard();
        if (!board || m_race.runningTimeFlag() || m_program.autoSkip() == SIEnum::SKIP_ALL
            || !m_model.isRunning(bib, run) || !isBoardForRunningTime(*board, bib, run))
            return;
        const bool groupMode = m_race.isGroupMode();
        // In group mode the command names the stop worker's number and run, not those of the
        // competitor who just started.
        board->sendCommand(0, DisplayboardCommand::START_RUNNING_TIME, groupMode ? m_stop.stopNumber() : bib,
                           groupMode ? m_stop.stopRun() : run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                           uint(m_race.displayMode()), boost::none, boost::none, boost::none, true);
    }

    void fileDirectLap(EventPtr& event, LapThread& lap)
    {
        const uint eventBib = uint(event->BibNumber());
        const bool ownNumber = eventBib == 0 || eventBib == lap.lapNumber();
        const uint bib = ownNumber ? m_stop.stopNumber() : eventBib;
        const uint run = m_stop.stopRun();
        qint64 channel = event->LogicalChannel();
        // A generic lap gets the next logical channel of the bib in this run; past the highest lap
        // number there is none to give and the impulse is skipped. A lap that came with a definite
        // channel keeps it.
        if (channel == Qiv3Enum::QLAP_GENERIC) {
            channel = m_model.nextLogicalChannel(bib, run);
            if (channel > Qiv3Enum::QMAX_LAP_NUMBER) {
                skip(event, run, LAP_BIT_FLAG);
                return;
            }
        }
        const GroupsListModelEx* groups = m_race.groupsModel();
        const uint totalLaps =
            groups ? groups->getTotalLaps(bib, run, boost::none, m_race.lapToBeStop()) : m_race.lapToBeStop();
        // The last lap is filed as the stop. With a total of 4, channel 4 becomes QSTOP and
        // channel 3 stays a lap; a total of 0 turns no lap into a stop. This must come before the
        // search for an earlier event, which would otherwise look on the lap channel for a
        // competitor who has already stopped.
        if (totalLaps != 0 && channel == qint64(totalLaps))
            channel = Qiv3Enum::QSTOP;
        if (m_model.findPrevious(QVariant(), bib, run, uint(channel), EventPtr(), 0, EarlierLapNandMask)) {
            skip(event, run, LAP_BIT_FLAG);
            return;
        }
        // Written to the event after the checks, so that a skipped impulse keeps the channel it
        // came with.
        event->setLogicalChannel(channel);
        const bool isStop = channel == Qiv3Enum::QSTOP;
        const EventPtr stored = store(event, bib, run, isStop ? STOP_BIT_FLAG : LAP_BIT_FLAG);
        if (!stored)
            return;
        // Makes the next unnumbered lap in semi-auto a skip, until the worker's event is no longer
        // pending.
        if (ownNumber)
            lap.setIsEventPending(true);
        sendAndPrintResult(stored, isStop);
    }

    void fileDirectStop(EventPtr& event)
    {
        const uint eventBib = uint(event->BibNumber());
        const uint run = m_stop.stopRun();
        // A foreign bib is stored with its result and does not disturb the stop worker, whose
        // number and pending state belong to another competitor. The run is still the stop
        // worker's.
        if (eventBib != 0 && eventBib != m_stop.stopNumber()) {
            if (m_model.findPrevious(QVariant(), eventBib, run, Qiv3Enum::QSTOP, EventPtr(), 0,
                                     EarlierStartOrStopNandMask)) {
                skip(event, run, STOP_BIT_FLAG);
                return;
            }
            if (const EventPtr stored = store(event, eventBib, run, STOP_BIT_FLAG))
                sendAndPrintResult(stored, true);
            return;
        }
        m_stop.setIsEventPending(true);
        const EventPtr stored = store(event, m_stop.stopNumber(), run, STOP_BIT_FLAG);
        if (!stored)
            return;
        EventTimes result;
        if (!m_stop.computeResult(uint(stored->BibNumber()), run, &result))
            return;
        // The start path clears its worker's number directly; here bib 0 goes through the stop
        // worker's mailbox, and not before a result exists. The event line follows, without the
        // result block that a foreign bib gets.
        auto data = QSharedPointer<SetData>::create();
        data->bibNumber = 0;
        Utils::postMailboxCommand(StopWorkerMailbox, StopResultCommand, QVariant::fromValue(data));
        sendAndPrint(stored);
    }

    HandleEvents& m_handler;
    RaceState& m_race;
    PrgSingleStart& m_program;
    EventsListModelEx& m_model;
    StopThread& m_stop;
    EventPtr m_stored;
};

} // namespace

bool fileSingleStartImpulse(HandleEvents& handler, RaceState& race, PrgSingleStart& program, EventPtr& event,
                            qint64 kindBit, EventPtr& stored)
{
    // The stop worker is needed for starts and laps too: laps take their run and result from it,
    // and a start asks it whether the board may show the running time.
    EventsListModelEx* model = race.eventsModel();
    StopThread* stop = program.stopThread();
    if (!model || !stop)
        return false;
    SingleStartFiling filing(handler, race, program, *model, *stop);
    bool filed = false;
    // A kind that is neither start nor lap is filed as a stop, so the caller must keep an aux
    // impulse away from here.
    if (kindBit == START_BIT_FLAG)
        filed = filing.fileStart(event);
    else if (kindBit == LAP_BIT_FLAG)
        filed = filing.fileLap(event);
    else
        filed = filing.fileStop(event);
    // Overwrites the caller's event with null when nothing was stored, also when the result is
    // false; the early return above leaves it alone.
    stored = filing.stored();
    return filed;
}

} // namespace Kx::Qiv3::UI
