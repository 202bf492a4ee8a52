// The outputs after an event of the open race was added or changed outside
// the program worker's own timing loop: the workers, the serial lines, the
// displayboards and the printer, brought up to date in one place.
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventchangeoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimesrules.h"
#include "events/grouplookup.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"
#include "events/serialoutput.h"
#include "events/timingprogram.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using namespace EventFlags;
using namespace TimeRules;

// The statuses that keep an unchanged event off the line output.
constexpr qint64 NotOnLineOutputFlags = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG;
// What the latest valid event of a bib, run and channel must not carry: for
// the line output, and as the displayboards' reference.
constexpr qint64 LineOutputNandMask = SPEED_BIT_FLAG | ANN_FLAG | SKIPPED_FLAG;
// Unlike the line mask this one also shuts out NP_FLAG and NA_FLAG, so an event so marked is no
// reference and refreshDisplayboards() can take the bib out of the ranking.
constexpr qint64 DisplayReferenceNandMask = SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG | NA_FLAG | SKIPPED_FLAG;

bool isStop(const Event& event)
{
    return event.LogicalChannel() == Qiv3Enum::QSTOP;
}

// The group guard: while line 0 shows a group, only a result of that group
// reaches the boards; while it shows a bib, only a result of a group the
// bib lies in (or of no group).
bool passesGroupGuard(const DisplayboardCommand& shown, const EventTimes& record,
                      const GroupLookup* groups)
{
    if (shown.displayMode == Qiv3Enum::SHOW_GROUP) {
        const boost::optional<quint32> shownGroup =
            shown.bibNumber ? boost::optional<quint32>(*shown.bibNumber) : boost::none;
        // Two empty values compare equal: when the command names no group, only a result without a
        // group passes.
        return shownGroup == record.group;
    }
    if (!shown.bibNumber)
        return true;
    const boost::optional<uint> recordGroup =
        record.group ? boost::optional<uint>(*record.group) : boost::none;
    // Without a lookup the answer stays empty, so only a result of no group passes the comparison
    // below.
    const boost::optional<uint> found =
        groups ? groups->isOfGroup(*shown.bibNumber, shown.run, recordGroup) : boost::none;
    return found == recordGroup;
}

} // namespace

EventChangeOutput::EventChangeOutput(EventsListModelEx& model)
    : m_model(model)
{
}

// The first flag that matches decides, so the order of the tests is the precedence: an event with
// both ANN_FLAG and KEYB_FLAG gives 'a', not 'K'. sendChangedEvent() relies on 'S' to count
// skipped events.
char EventChangeOutput::serialKindOf(const Event& event)
{
    if (event.hasFlag(ANN_FLAG))
        return 'a';
    if (event.hasFlag(SKIPPED_FLAG))
        return 'S';
    if (event.hasFlag(NP_FLAG))
        return 'P';
    if (event.hasFlag(NA_FLAG))
        return 'A';
    if (event.hasFlag(SQ_FLAG))
        return 'Q';
    if (event.hasFlag(KEYB_FLAG))
        return 'K';
    return '0';
}

void EventChangeOutput::handleEvent(const EventPtr& event, bool changed, bool fromNet, bool single, bool print,
                                    bool /*unused*/)
{
    // An annulled event that also carries one of the skipped flags reaches no output at all, not
    // even the notification below.
    if (!event || event->hasFlag(AUX_BIT_FLAG) || (event->hasFlag(ANN_FLAG) && event->hasFlag(SKIPPED_FLAGS)))
        return;
    RaceState* race = m_model.m_race.data();
    if (!race)
        return;
    RaceState::notifyEventChanged(event, fromNet, single);
    sendChangedEvent(*race, event);
    // The ranking row first: the result records of some protocols carry
    // the athlete's rank.
    EventTimes record;
    // Also fills the record that printChangedEvent() reads last. It stays as constructed when no
    // reference event is found, and in swimming and show jumping.
    refreshDisplayboards(*race, event, record);
    sendOnLineOutput(*race, event, changed);
    printChangedEvent(*race, event, fromNet, print, record);
}

void EventChangeOutput::sendChangedEvent(RaceState& race, const EventPtr& event)
{
    SerialOutput* serial = race.serial();
    if (!serial)
        return;
    // An event without a bib goes out only when a PC is online; otherwise just its annulment is
    // sent.
    if (event->BibNumber() == 0 && !race.isPcOnline()) {
        if (event->hasFlag(ANN_FLAG))
            serial->serialOutEventAsync(event, 'a');
        return;
    }
    const char kind = serialKindOf(*event);
    if (kind == 'S') {
        // The model's mutex covers the counter alone and is released at the end of this block,
        // before the event is handed to the serial output.
        QMutexLocker lock(m_model.mutex());
        ++m_model.m_lastSkipNumber;
    }
    serial->serialOutEventAsync(event, kind);
}

// A new event is sent as it is unless a status flag bars it. A changed one only names the bib, run
// and channel to look up: when a bib's second finish is annulled, the mask passes over it and the
// first finish goes out again. When no valid event is left, nothing is sent.
void EventChangeOutput::sendOnLineOutput(RaceState& race, const EventPtr& event, bool changed)
{
    SerialOutput* serial = race.serial();
    if (!serial)
        return;
    const bool isKeyboard = event->hasFlag(KEYB_FLAG);
    if (!changed) {
        if (event->hasFlag(NotOnLineOutputFlags))
            return;
        serial->serialOutEvent(true, false, event, isKeyboard ? 'K' : '0',
                               !isKeyboard && event->LogicalChannel() == Qiv3Enum::QSTART);
        return;
    }
    // A changed event sends what now stands for its bib, run and channel.
    const EventPtr latest = m_model.findPrevious(QVariant(), bibOf(*event), runOf(*event), channelOf(*event),
                                                 EventPtr(), 0, LineOutputNandMask);
    if (!latest)
        return;
    serial->serialOutEvent(true, false, latest, isKeyboard ? 'K' : '0',
                           !isKeyboard && latest->LogicalChannel() == Qiv3Enum::QSTART);
}

void EventChangeOutput::refreshDisplayboards(RaceState& race, const EventPtr& event, EventTimes& record)
{
    const bool isStart = event->LogicalChannel() == Qiv3Enum::QSTART;
    RankingRefresh* ranking = race.realTimeRankingRefresh();
    // A start has no result of its own but moves the one measured from it, so for a start the
    // reference is sought at the channel the ranking uses, or at the finish when there is no
    // ranking.
    uint referenceChannel = channelOf(*event);
    if (isStart)
        referenceChannel = ranking ? ranking->rankLogicalChannel() : uint(Qiv3Enum::QSTOP);
    const EventPtr reference = m_model.findPrevious(QVariant(), bibOf(*event), runOf(*event), referenceChannel,
                                                    EventPtr(), 0, DisplayReferenceNandMask);
    bool refresh = false;
    if (!reference) {
        // A start without a result behind it leaves nothing to take out of the ranking, and
        // without a ranking there is no row to purge.
        if (isStart || race.isSwimming() || !ranking)
            return;
        refresh = ranking->rankPurge(event->BibNumber(), runOf(*event), channelOf(*event), true, false);
    } else {
        if (race.isShowJumping() || race.isSwimming())
            return;
        const PrintOutput* printer = race.printer();
        // The printer's setting chooses the mode because the same record serves the printout after
        // the boards.
        const int mode = printer && printer->isTotalPrintingEnabled() ? WithEarlierRunsMode : 0;
        // Done even without a ranking, since the printer needs the times too; only the board
        // refresh depends on rankDisplay().
        m_model.calcTimes(QVariant(), 0, 0, 0, reference, mode, &record, nullptr, race.bestTimeOfRuns(), 0, true, true);
        refresh = ranking && ranking->rankDisplay(record, race.displayMode());
    }
    if (refresh)
        showOnDisplayboards(race, record);
}

void EventChangeOutput::showOnDisplayboards(RaceState& race, const EventTimes& record)
{
    BoardOutput* board = race.displayboard();
    // What board set 0 shows decides for both sets: a result that does not fit its group or bib
    // reaches neither.
    if (!board || !passesGroupGuard(board->currentCommand(0), record, race.groupLookup()))
        return;
    for (int line = 0; line < BoardOutput::BoardSetCount; ++line) {
        // Held over all the functions of one board set and released before the next set's mutex is
        // taken, so this loop never holds both at once.
        QMutexLocker lock(board->boardSetMutex(line));
        DisplayboardCommand command;
        command.code = DisplayboardCommand::REFRESH_RANKING;
        command.bibNumber = record.bibNumber;
        command.run = record.run;
        command.logicalChannel = record.logicalChannel;
        command.groupIndex = record.group;
        command.displayMode = race.displayMode();
        command.boardIndex = uint(line);
        try {
            // A function that throws ends this loop, so the remaining functions of the same board
            // set are skipped for this command.
            for (int function = 0; function < BoardOutput::BoardLineCount; ++function)
                board->executeBdispFunction(function, command);
        } catch (const std::exception& failure) {
            // One line's failure leaves the other line served.
            KX_LOG_EXCEPTION(failure);
        }
    }
}

void EventChangeOutput::printChangedEvent(RaceState& race, const EventPtr& event, bool fromNet, bool print,
                                          const EventTimes& record)
{
    PrintOutput* printer = race.printer();
    // Events from the net are printed only when the race allows it, even if the caller asks for
    // printing.
    if (!printer || !print || race.isSwimming() || (fromNet && !race.isPrintDataFromNet()))
        return;
    printer->printEventLine(event, boost::none, 1);
    const TimingProgram* program = race.program();
    if (race.isSingleGroupStart() && program && program->printsAllNetTimesAtStop()) {
        const uint bib = bibOf(*event);
        // The result is printed once the bib has a finish in this run: either this event is the
        // finish, which spares the search, or one is found. An intermediate time before the finish
        // therefore prints its event line alone.
        const uint run = runOf(*event);
        if (isStop(*event) || m_model.findInDatabase(QVariant(), bib, run, Qiv3Enum::QSTOP))
            printer->printEventResult(bib, run, true);
        return;
    }
    // Here record holds the times worked out for the boards, so they are not calculated a second
    // time.
    printer->printEventTimes(bibOf(*event), isStop(*event), &record);
}

} // namespace Kx::Qiv3::UI
