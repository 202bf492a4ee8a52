// The corrections the operator makes in a row of the events list: the bib,
// the run, the logical channel, the time of day, the net time and Aux2 of
// an event, and the start time of a stopwatch bib. A correction checks what
// was typed, asks about an event that already holds the place the event
// moves to, stores the change and only then tells the outputs: the serial
// lines withdraw the old record and get the new one, the printer prints
// the change, the ranking, the boards and the program's worker follow. A
// write the race file refuses leaves the events as they were and nothing
// announced; the operator has been told by the store path.
#include "events/eventcorrections.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/ssenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventsstore.h"
#include "events/eventstatus.h"
#include "events/eventtimesrules.h"
#include "events/grouplookup.h"
#include "events/laneheats.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"
#include "events/serialoutput.h"
#include "events/stopwatchrules.h"
#include "events/swimmingcorrections.h"
#include "events/timingprogram.h"

#include <atomic>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// Both hooks start out null. Their users load the pointer once into a local and test that copy, so
// a hook replaced from another thread between the test and the call cannot become a null call.
std::atomic<OperatorInputBox> installedInputBox{nullptr};
std::atomic<RunningTimeTimerStop> installedTimerStop{nullptr};

// Annulled or skipped: the record of such an event was withdrawn already.
constexpr qint64 AnnulledOrSkipped = ANN_FLAG | SKIPPED_FLAG;
// The live events of a bib in a run that are not starts.
constexpr qint64 NotLiveOrStart = VOID_EVENT_FLAGS | START_BIT_FLAG;
// Searches for an event already holding the place: a run or bib change
// leaves forerunners aside too.
constexpr qint64 OtherOnChannelExcluded = EDIT_EXCLUDED_FLAGS;
constexpr qint64 OtherInRunExcluded = EDIT_EXCLUDED_FLAGS | FORERUNNER_FLAG;
constexpr qint64 OtherOfBibExcluded = VOID_EVENT_FLAGS | FORERUNNER_FLAG;
// The events that count for a bib's result.
constexpr qint64 ResultExcluded = EDIT_EXCLUDED_FLAGS | FORERUNNER_FLAG | NP_FLAG | NA_FLAG;
// The start a forerunner mark is taken from.
constexpr qint64 ForerunnerStartExcluded = EDIT_EXCLUDED_FLAGS | NP_FLAG;

// The boards' mode words of a time change.
constexpr uint RunningTimeMode = 0x200;
// Tested as one bit of the mode word, whereas RunningTimeMode has to equal the whole word: 0x200
// is running time, but 0x220 falls through to the test of this bit.
constexpr uint FollowsAthleteBit = 0x20;
// The stopwatch start box.
constexpr int DigitsOnlyInput = 0x10000;
constexpr int StartTimeLength = 8;
// The blank is '_': with the blank '0' the field drops every zero it holds.
const QString StartTimeMask = QStringLiteral("00:00:00.0000;_");
// The line under a vintage-car passage: the printer's 24 columns.
const QString PassageSeparator = QStringLiteral("________________________\r\n");

// Any channel other than the start and the stop gets the lap bit, so exactly one of the three kind
// bits comes back. applyEventChange relies on that to keep the flag word in step with the channel.
qint64 kindBitOf(uint logicalChannel)
{
    if (logicalChannel == Qiv3Enum::QSTART)
        return START_BIT_FLAG;
    if (logicalChannel == Qiv3Enum::QSTOP)
        return STOP_BIT_FLAG;
    return LAP_BIT_FLAG;
}

// A void event may be "corrected" to the value it already has: the channel, run and bib
// corrections turn down an unchanged value only when the event is not void.
bool isVoid(const Event& event)
{
    return event.hasFlag(VOID_EVENT_FLAGS);
}

// Identity is the text of the id and not the pointer, so two objects holding the same event
// compare equal. latestOutside and revertWrites depend on this.
bool isSameEvent(const Event& a, const Event& b)
{
    return a.idEvent().toString() == b.idEvent().toString();
}

// A whole decimal number as typed into a cell; none for a text that is not
// one.
boost::optional<qint64> typedNumber(const QString& text)
{
    bool ok = false;
    // Blanks around the number are accepted. An empty text, "12a" or a number beyond 64 bits
    // leaves ok false and ends as none, so a caller can tell a typed 0 from no number.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? boost::optional<qint64>(value) : boost::none;
}

boost::optional<uint> typedInRange(const QString& text, qint64 lowest, qint64 highest)
{
    const boost::optional<qint64> value = typedNumber(text);
    // The range is checked in 64 bits before the value is narrowed to uint. With bounds 1 to 99,
    // "-1" and "4294967297" are both refused, where a cast made first would have turned the second
    // into 1. The lowest bound must not be negative.
    return value && *value >= lowest && *value <= highest ? boost::optional<uint>(uint(*value)) : boost::none;
}

// A channel an event can be corrected to: a lap, the start or the stop.
bool isCorrectableChannel(qint64 channel)
{
    return (channel >= Qiv3Enum::QSTART && channel <= Qiv3Enum::QMAX_LAP_NUMBER) || channel == Qiv3Enum::QSTOP;
}

// A time of day as typed: parsed and within the day.
boost::optional<qint64> typedTimeOfDay(const QString& text)
{
    qint64 time = 0;
    // The upper bound is exclusive: a time equal to QH24 would already belong to the next day.
    if (!DateTime::stringToTimeWithPoint(text, time, false, ':', '.') || time < 0 || time >= DateTime::QH24)
        return boost::none;
    return time;
}

qint64 ticksOf(const Event& event)
{
    if (!event.Ticks())
        throw Exceptions::KxException(QStringLiteral("event without time"));
    return *event.Ticks();
}

// The printer's "%u" and "%s" filled in order, whatever the translation
// does with them.
QString filledFormat(const QString& format, uint number, const QString& text)
{
    // The number goes in first, since its digits cannot introduce a new "%s"; the text goes in
    // last, so a "%u" inside it would stay as it is. A placeholder that the translation dropped is
    // passed over. "N %u %s" with 12 and "L3" gives "N 12 L3".
    QString result = format;
    const int numberAt = result.indexOf(QLatin1String("%u"));
    if (numberAt >= 0)
        result.replace(numberAt, 2, QString::number(number));
    const int textAt = result.indexOf(QLatin1String("%s"));
    if (textAt >= 0)
        result.replace(textAt, 2, text);
    return result;
}

// Whether a correction looks for a conflicting event first: a PC-online
// race asks its program.
bool looksForConflictingEvent(const RaceState* race)
{
    // The answer is yes without a race, for a race that is not PC-online and for a PC-online race
    // without a program. The search is left out just when an existing program says that it does
    // not check.
    const TimingProgram* program = race && race->isPcOnline() ? programOfRace(race) : nullptr;
    return !program || program->checksForExistingEvent();
}

// Whether the race's program times passages rather than starts and
// finishes.
bool timesPassages(const RaceState* race)
{
    const TimingProgram* program = programOfRace(race);
    return program && program->timesPassages();
}

} // namespace

// The race may be null. Public entry points test it where they need it, while helpers such as
// refreshAfterTimeChange and printTimesAfterBibChange dereference it on the strength of their
// caller's test. A new caller of those helpers has to make the same test.
EventCorrections::EventCorrections(EventsListModelEx& model)
    : m_model(model),
      m_race(model.m_race)
{
}

QString EventCorrections::lapBecameStopLine(uint bibNumber, uint lap)
{
    return filledFormat(EventsListModelEx::tr("N %u %s >>> STOP", "Number"), bibNumber,
                        Utils::getLogicalChannelString(lap))
           + QStringLiteral("\r\n");
}

// --- Hooks of the application ---

void EventCorrections::setOperatorInputBox(OperatorInputBox box)
{
    installedInputBox.store(box);
}

// Without an installed box the result is 0 and the text stays untouched. The start time correction
// treats that 0 like a dialog left without an answer, so a missing hook changes nothing.
int EventCorrections::askInput(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                               int maxLength, const QString& mask)
{
    const OperatorInputBox box = installedInputBox.load();
    return box ? box(title, text, softKeys, inputMethod, maxLength, mask) : 0;
}

void EventCorrections::setRunningTimeTimerStop(RunningTimeTimerStop stop)
{
    installedTimerStop.store(stop);
}

// --- Shared steps ---

boost::optional<qint64> EventCorrections::retimed(qint64 ticks, const QString& timeText, const QString& dateText)
{
    // An empty time text skips the check and is left to stringToDateTime. The parameter ticks is a
    // copy that the conversion rewrites, so the caller's own value survives a text that cannot be
    // parsed.
    if (!timeText.isEmpty() && !typedTimeOfDay(timeText))
        return boost::none;
    return DateTime::stringToDateTime(ticks, timeText, dateText) ? boost::optional<qint64>(ticks) : boost::none;
}

// Without a race or a printer this does nothing, which lets the corrections print a line without
// testing for either first.
void EventCorrections::printEventLine(const EventPtr& event, uint lineType, uint options) const
{
    if (PrintOutput* printer = m_race ? m_race->printer() : nullptr)
        printer->printEventLine(event, lineType, options);
}

// Repeats the search until the match is an event other than exceptEvent. When the corrected event
// itself turns up, the cursor is moved one step away from it and the search resumes there. A null
// result means that nobody else holds the place.
EventCorrections::EventPtr EventCorrections::latestOutside(uint bibNumber, uint run, uint logicalChannel,
                                                           qint64 nandMask, qint64 andMask,
                                                           const EventPtr& exceptEvent) const
{
    const EventSearch search(m_model, m_race);
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = logicalChannel;
    filter.andMask = andMask;
    filter.nandMask = nandMask;
    // The corrected event is never the other event holding its place.
    while (const EventPtr found = search.find(filter, false)) {
        if (!exceptEvent || !isSameEvent(*found, *exceptEvent))
            return found;
        filter.cursor = search.move(found, -1);
        // No cursor means that there is no further event to resume from. Searching on with a null
        // cursor would lose the place reached, so the loop ends here.
        if (!filter.cursor)
            break;
    }
    return {};
}

// Undoes a series of stored changes, the newest first. A change that kept the event's id is undone
// by writing the old values back. A change that lives in an event with another id is undone by
// annulling that event and giving the original its flags back. An event that cannot be restored is
// logged, and the remaining ones are still tried.
void EventCorrections::revertWrites(const QVector<WrittenChange>& written)
{
    for (auto it = written.crbegin(); it != written.crend(); ++it) {
        const Event& before = *it->before;
        EventsListModelEx::EventChanges back;
        // The whole flag word goes back and not single bits, so kind and status bits return
        // together to what they were before the change.
        back.flag = before.Flag();
        EventPtr restored;
        if (isSameEvent(*it->after, before)) {
            restored = it->after;
            back.bibNumber = uint(before.BibNumber());
            back.run = uint(before.Run());
            back.logicalChannel = uint(before.LogicalChannel());
            back.ticks = before.Ticks();
            back.aux = before.Aux();
            back.aux2 = before.Aux2();
        } else {
            // modifyEvent takes its event by non-const reference, and the entries of written are
            // const here, so it works on a separate pointer.
            EventPtr copy = it->after;
            EventsListModelEx::EventChanges annul;
            annul.orMask = ANN_FLAG;
            m_model.modifyEvent(copy, annul);
            // The original is looked up in the model by its row index. Bib, run, channel and time
            // are not written in this branch, because the changed values went to the event with
            // the other id.
            restored = m_model.getEventByRowIndex(before.RowIndex());
        }
        if (!restored || !m_model.modifyEvent(restored, back))
            qCWarning(lcEvents) << "A corrected event could not be put back:" << before.idEvent().toString();
    }
}

// The bib, run and channel change of changeEvent without its outputs.
bool EventCorrections::applyEventChange(EventPtr& event, uint bibNumber, uint run, uint logicalChannel,
                                        bool clearStatus)
{
    // The three kind bits are cleared and the one matching the new channel is set; the other bits
    // stay. A stop moved to a lap channel thus loses STOP_BIT_FLAG and gains LAP_BIT_FLAG. Keeping
    // the old bit as well would make the event match masks for both kinds.
    qint64 word = (event->Flag() & ~(START_BIT_FLAG | LAP_BIT_FLAG | STOP_BIT_FLAG)) | kindBitOf(logicalChannel);
    // This is how a correction brings a void event back to life: the bib change passes true, while
    // the run change passes false and leaves the status as it is.
    if (clearStatus)
        word &= ~VOID_EVENT_FLAGS;
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bibNumber;
    changes.run = run;
    changes.logicalChannel = logicalChannel;
    changes.flag = word;
    return m_model.modifyEvent(event, changes);
}

// What changeEvent tells the serial lines and the printer once the change
// is stored; before is the event as it was.
void EventCorrections::announceEventChange(const EventPtr& before, const EventPtr& event, bool print)
{
    // Decides both halves of the announcement. For an event that was live, the old record is
    // withdrawn under its old values before the new one goes out. Bib 12 corrected to 21 in a race
    // that is not PC-online sends 'a' with 12 and then 'C' with 21. If the event was annulled or
    // skipped, there is no 'a' and the new record goes out as '0'.
    const bool wasLive = !before->hasFlag(AnnulledOrSkipped);
    if (wasLive) {
        m_model.sendEvent(before, 'a');
        if (print)
            printEventLine(before, PrintOutput::AnnulledKind);
    }
    // An event that is still skipped after the change ends here with its 'S' record, so it is not
    // announced as a substitute or as a new time.
    if (event->hasFlag(SKIPPED_FLAG)) {
        m_model.sendEvent(event, 'S');
        if (print)
            printEventLine(event, PrintOutput::SkippedKind);
        return;
    }
    if (!m_race || !m_race->isPcOnline()) {
        m_model.sendEvent(event, wasLive ? 'C' : '0');
        if (print)
            printEventLine(event, wasLive ? PrintOutput::SubstituteKind : PrintOutput::TimeOfDayKind);
        return;
    }
    if (print) {
        // The bounds are 1 to one below QMAX_ATHLETE_NUMBER. Bib 0, and the maximum itself, print
        // as a time of day.
        const qint64 bib = event->BibNumber();
        printEventLine(event, bib >= 1 && bib < Qiv3Enum::QMAX_ATHLETE_NUMBER
                                  ? PrintOutput::ChronoWithoutNumberKind
                                  : PrintOutput::TimeOfDayKind);
        PrintOutput* printer = m_race->printer();
        if (printer && m_race->pcOnlineConfiguration() == POEnum::AUTOSTORICHE) {
            const bool reduced = printer->isReducedPrintout();
            printer->printText(reduced ? 1 : 0, reduced ? 2 : 0, PassageSeparator);
        }
    }
    m_model.sendEvent(event, 'K');
}

bool EventCorrections::changeEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel,
                                   bool clearStatus, bool print)
{
    if (!event)
        return false;
    // Taken before the write because modifyEvent updates event through the reference, and the
    // announcement has to withdraw the record under the old bib, run and channel.
    const EventPtr before = event;
    // A refused write returns before anything is sent or printed, so the outputs do not hear of a
    // change that was not stored.
    if (!applyEventChange(event, bibNumber, run, logicalChannel, clearStatus))
        return false;
    announceEventChange(before, event, print);
    return true;
}

// The other event holding the place is annulled once the operator agrees.
bool EventCorrections::askAnnulOtherEvent(EventPtr& existing, bool swimming)
{
    // The event is handed on by reference, because the caller keeps it for undoAnnulment in case
    // its own write is refused afterwards.
    EventStatus status(m_model);
    return swimming ? status.askAnnulPreviousSwimmingEvent(existing) : status.askAnnulPreviousEvent(existing);
}

// The correction the annulment made way for was refused: the other event
// counts again, and the lines get its record back.
void EventCorrections::undoAnnulment(EventPtr& existing)
{
    EventsListModelEx::EventChanges back;
    // Clears the annulled bit alone and leaves the other flags as they stand. A null event is
    // accepted, so callers may undo without checking whether there was a conflict at all.
    back.andMask = ~ANN_FLAG;
    if (existing && m_model.modifyEvent(existing, back))
        m_model.sendEvent(existing, '0');
}

void EventCorrections::redoRealTimeRanking() const
{
    if (RankingRefresh* ranking = m_race ? m_race->realTimeRankingRefresh() : nullptr)
        ranking->redoRanking(false, false);
}

// Holds only in a single group start whose program asks for it. It has two effects: a stop prints
// the bib's whole result instead of one time, and refreshAfterTimeChange prints nothing for a lap.
bool EventCorrections::isPrintAllNetTimesAtStop() const
{
    const TimingProgram* program = m_race && m_race->isSingleGroupStart() ? m_race->program() : nullptr;
    return program && program->printsAllNetTimesAtStop();
}

void EventCorrections::computeTimes(const EventPtr& event, EventTimes& record)
{
    const PrintOutput* printer = m_race ? m_race->printer() : nullptr;
    // Earlier runs are included only when the printer has total printing switched on; without a
    // printer the mode is 0. The times land in record, which callers then pass on to ranking and
    // printing.
    const int mode = printer && printer->isTotalPrintingEnabled() ? TimeRules::WithEarlierRunsMode : 0;
    m_model.calcTimes(QVariant(), 0, 0, 0, event, mode, &record, nullptr, 0, 0, true, true);
}

// The bib is passed separately from the event because the two can differ: after an exchange of
// numbers, printStopTimesOfStart prints a stop under printedBib. When the whole result is printed,
// record is not used.
void EventCorrections::printResultTimes(uint bibNumber, const Event& event, bool asStop,
                                        const EventTimes& record) const
{
    PrintOutput* printer = m_race ? m_race->printer() : nullptr;
    if (!printer)
        return;
    if (asStop && isPrintAllNetTimesAtStop())
        printer->printEventResult(bibNumber, uint(event.Run()), true);
    else
        printer->printEventTimes(bibNumber, asStop, &record);
}

void EventCorrections::refreshBoardFor(const Event& event) const
{
    BoardOutput* board = m_race ? m_race->displayboard() : nullptr;
    if (!board)
        return;
    const BoardOutput::BoardAthlete shown = board->boardAthlete();
    // The board is touched only while it shows this very bib in this very run. Otherwise the
    // correction of one athlete would replace the time of another one on display.
    if (!shown.bibNumber || qlonglong(*shown.bibNumber) != event.BibNumber() || qlonglong(shown.run) != event.Run())
        return;
    const uint mode = board->modeWord();
    uint clearCommand = 0;
    if (mode == RunningTimeMode) {
        clearCommand = DisplayboardCommand::STOP_RUNNING_TIME;
    } else if (mode & FollowsAthleteBit) {
        if (const RunningTimeTimerStop stop = installedTimerStop.load())
            stop();
        clearCommand = DisplayboardCommand::CLEAR;
    } else {
        // In any other mode the board keeps what it shows, corrected bib or not.
        return;
    }
    // The clearing command has to go out before SHOW_TIME below; in the reverse order it would
    // wipe the corrected time just shown.
    board->sendCommand(0, clearCommand, boost::none, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE,
                       boost::none, boost::none, boost::none, false);
    board->sendCommand(0, DisplayboardCommand::SHOW_TIME, uint(event.BibNumber()), uint(event.Run()),
                       uint(event.LogicalChannel()), m_race->displayMode(), board->stopHold(), board->lapHold(),
                       boost::none, false);
}

// --- Time ---

bool EventCorrections::changeTick(EventPtr& event, qint64 ticks)
{
    // Stores the new time and then follows one path according to the race: swimming recalculates
    // its own ranking, a simple stopwatch passes the event to the program's worker, and
    // refreshAfterTimeChange serves the races that remain. Marking the event with KEYB_FLAG
    // records that its time was entered by hand.
    try {
        if (!event || !m_race)
            return false;
        EventsListModelEx::EventChanges changes;
        changes.ticks = ticks;
        changes.orMask = KEYB_FLAG;
        // Show jumping keeps a not-started or not-arrived mark on a new time.
        if (!m_race->isShowJumping())
            changes.andMask = ~(NP_FLAG | NA_FLAG);
        if (!m_model.modifyEvent(event, changes))
            return false;
        // A skipped event has no result to renew, so it stops after its 'S' record and its line,
        // before ranking and boards.
        if (event->hasFlag(SKIPPED_FLAG)) {
            m_model.sendEvent(event, 'S');
            printEventLine(event, PrintOutput::SkippedKind);
            return true;
        }
        m_model.sendEvent(event, 'K');
        if (!m_race->isSimpleStopwatch())
            printEventLine(event, PrintOutput::ChronoCorrectionKind);
        if (m_race->isSwimming()) {
            // The temporary SwimmingCorrections is destroyed before the body runs, so the worker
            // it returns must not be owned by it. The ranking is calculated before the results are
            // printed.
            if (LaneHeats* swimming = SwimmingCorrections(m_model).openSwimmingWorker()) {
                swimming->calcRanking(uint(event->Run()), m_race->rankingModel(), 0);
                swimming->printResults(event, 0);
            }
        } else if (m_race->isSimpleStopwatch()) {
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant::fromValue(event), true);
        } else if (!m_race->isShowJumping() && !m_race->isPcOnline()
                   && !(event->LogicalChannel() == Qiv3Enum::QSTART && m_race->isGroupMode())) {
            // Show jumping, PC-online races and a start in group mode do not get here: their
            // corrected time is stored, sent and printed, but no result is computed at this point.
            refreshAfterTimeChange(event);
        }
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The bib's result after one of its times changed: computed, ranked, shown
// and printed.
void EventCorrections::refreshAfterTimeChange(const EventPtr& event)
{
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    // Any changed time of a bib that has finished is shown through its stop, since the result is
    // what the change affects. With lap 2 corrected, the stop is the target if there is one,
    // otherwise lap 2 itself. A corrected start without a stop has no result yet, and the method
    // returns.
    EventPtr target = latestOutside(bib, run, Qiv3Enum::QSTOP, ResultExcluded);
    if (!target) {
        if (event->LogicalChannel() == Qiv3Enum::QSTART)
            return;
        target = event;
    }
    EventTimes record;
    computeTimes(target, record);
    if (RankingRefresh* ranking = m_race->realTimeRankingRefresh()) {
        // A ranking that is out of date is rebuilt as a whole. One that is up to date has just
        // this bib renewed, and only if the race is in that run or its current run is 0. Both come
        // before rankDisplay, which would otherwise work on the old ranking.
        if (!ranking->isRankingUpdated())
            ranking->redoRanking(false, false);
        else if (m_race->currentRun() == 0 || m_race->currentRun() == run)
            ranking->rankPurge(event->BibNumber(), run, uint(event->LogicalChannel()), true, false);
        ranking->rankDisplay(record, m_race->displayMode());
    }
    refreshBoardFor(*target);
    PrintOutput* printer = m_race->printer();
    if (!printer)
        return;
    const uint targetBib = uint(target->BibNumber());
    if (target->LogicalChannel() == Qiv3Enum::QSTOP)
        printer->printEventTimes(targetBib, true, &record);
    else if (!isPrintAllNetTimesAtStop())
        printer->printEventTimes(targetBib, false, &record);
}

bool EventCorrections::changeTicksFromListView(int row, const QString& ticksStr, const QString& dateStr)
{
    try {
        EventPtr event = m_model.get(row);
        if (!event)
            return false;
        const qint64 ticks = ticksOf(*event);
        const boost::optional<qint64> corrected = retimed(ticks, ticksStr, dateStr);
        if (!corrected)
            return false;
        // Confirming the cell without changing it counts as success, and nothing is written, sent
        // or printed.
        return *corrected == ticks || changeTick(event, *corrected);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool EventCorrections::changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr)
{
    try {
        EventPtr event = m_model.get(row);
        if (!event)
            return false;
        const qint64 ticks = ticksOf(*event);
        // Starting from 0 ticks makes the typed text a duration instead of a moment in the race.
        // Negative values are refused, since the event would then lie before its start.
        const boost::optional<qint64> netTime = retimed(0, timeStr, dateStr);
        if (!netTime || *netTime < 0)
            return false;
        const EventPtr start = EventSearch(m_model, m_race).findStart({}, 0, 0, event, true, true, nullptr, 0);
        if (!start)
            return false;
        // The net time is not stored itself; the event's time is derived from it. With a start at
        // 10:00:00, a typed 00:01:30 moves the event to 10:01:30. Without a start there is nothing
        // to add to, so the correction was refused above.
        const qint64 corrected = ticksOf(*start) + *netTime;
        // An unchanged net time gives false, unlike an unchanged time of day in
        // changeTicksFromListView.
        return corrected != ticks && changeTick(event, corrected);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Aux2 ---

bool EventCorrections::changeAux2FromListView(int row, const QString& value)
{
    try {
        EventPtr event = m_model.get(row);
        if (!event)
            return false;
        // An empty text and a typed 0 both end as null, which clears the value. A text that is not
        // a number is refused and leaves the old value in place.
        boost::optional<qint64> aux2;
        if (!value.trimmed().isEmpty()) {
            aux2 = typedNumber(value);
            if (!aux2)
                return false;
            if (*aux2 == 0)
                aux2.reset();
        }
        const bool stopwatch = m_race && m_race->isSimpleStopwatch();
        // Only a simple stopwatch asks about a repeated number, and only among the stops of the
        // same bib and run that are not void. The operator may accept the duplicate; clearing the
        // value needs no question.
        if (stopwatch && aux2) {
            const EventSearch search(m_model, m_race);
            EventFilter filter;
            search.clearFilter(filter, false);
            filter.bibNumber = uint(event->BibNumber());
            filter.run = uint(event->Run());
            filter.logicalChannel = Qiv3Enum::QSTOP;
            filter.aux2 = aux2;
            filter.nandMask = VOID_EVENT_FLAGS;
            if (search.find(filter, false)
                && !EventStatus::askSure(EventsListModelEx::tr("Number already exists, continue anyway")))
                return false;
        }
        const EventPtr before = event;
        EventsListModelEx::EventChanges changes;
        changes.aux2 = aux2;
        if (!m_model.modifyEvent(event, changes))
            return false;
        if (stopwatch) {
            // Without an old Aux2 there is no 'a' to send. The new state is not sent from here but
            // posted to the program's worker.
            if (before->Aux2())
                m_model.sendEvent(before, 'a');
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant::fromValue(event), true);
        }
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Logical channel ---

bool EventCorrections::changeLogicalChannelFromListView(int row, const QString& logicalChannelStr)
{
    try {
        EventPtr event = m_model.get(row);
        const boost::optional<qint64> typed = typedNumber(logicalChannelStr);
        if (!event || !typed || !isCorrectableChannel(*typed))
            return false;
        const uint channel = uint(*typed);
        const uint run = uint(event->Run());
        if (event->LogicalChannel() == qlonglong(channel) && !isVoid(*event))
            return false;
        const bool swimming = m_race && m_race->isSwimming();
        uint bib = uint(event->BibNumber());
        qint64 andMask = 0;
        qint64 nandMask = OtherOnChannelExcluded;
        if (swimming) {
            // The athlete of the event's lane in its heat.
            const LaneHeats* worker = SwimmingCorrections(m_model).openSwimmingWorker();
            const qint64 lane = event->Aux().value_or(0);
            // Lanes count from 1 while the heat is indexed from 0, so lane 4 is entry 3. An event
            // without Aux yields lane 0 and is refused, as is a lane above LaneCount that would
            // read past the heat.
            if (!worker || lane < 1 || lane > LaneHeats::LaneCount)
                return false;
            // From here on the bib is the one entered for the lane and not the one in the event,
            // both in the search for a conflict and in the stored change.
            bib = worker->heat(run)[size_t(lane - 1)].bibNumber;
            SwimmingCorrections::swimmingTouchMasks(*event, andMask, nandMask);
        } else if (event->hasFlag(SKIPPED_FLAGS)) {
            // A skipped event takes the new channel without a search for a conflict and without a
            // new ranking. The status is not cleared, so it stays skipped.
            return changeEvent(event, bib, run, channel, false, true);
        }
        EventPtr existing;
        // The order matters from here on: find the other event, get the operator's consent and
        // annul it, then store this change. If the store refuses, undoAnnulment revives the other
        // event, so the place does not end up empty.
        if (looksForConflictingEvent(m_race))
            existing = latestOutside(bib, run, channel, nandMask, andMask, event);
        if (existing && !askAnnulOtherEvent(existing, swimming))
            return false;
        if (!changeEvent(event, bib, run, channel, swimming, true)) {
            undoAnnulment(existing);
            return false;
        }
        if (swimming) {
            // Dereferencing Aux is allowed because a swimming event without a valid lane has
            // already returned above.
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant(qint64(*event->Aux())),
                                      QVariant(qint64(run)));
        } else {
            redoRealTimeRanking();
        }
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Run ---

// The vintage cars: every event of the passage (the same Aux) moves to the
// run together, and the passage is printed anew.
bool EventCorrections::changeRunOfPassage(const EventPtr& event, uint run)
{
    // Collects the changes as they are stored, so that the passage moves as a whole or not at all.
    // If the third of three members is refused, the second and then the first are put back, and
    // nothing has been announced.
    QVector<WrittenChange> written;
    for (EventPtr member : m_model.events()) {
        // Annulled members stay in their old run. The others are matched by equal Aux alone,
        // whatever their bib or channel.
        if (member->Aux() != event->Aux() || member->hasFlag(ANN_FLAG))
            continue;
        const EventPtr before = member;
        if (!applyEventChange(member, uint(member->BibNumber()), run, uint(member->LogicalChannel()), false)) {
            revertWrites(written);
            return false;
        }
        written.append({before, member});
    }
    // Announcing waits until the last member is stored, because a record already sent could not be
    // taken back by revertWrites. Lines are not printed here; the program is notified once for the
    // whole passage.
    for (const WrittenChange& change : qAsConst(written))
        announceEventChange(change.before, change.after, false);
    if (TimingProgram* program = programOfRace(m_race))
        program->notifyPassageRunChanged(int(event->RowIndex()));
    return true;
}

bool EventCorrections::changeRunFromListView(int row, const QString& runStr, const QString& phaseStr)
{
    try {
        EventPtr event = m_model.get(row);
        boost::optional<uint> run = typedInRange(runStr, 1, Qiv3Enum::QMAX_RUN_NUMBER);
        if (!event || !run)
            return false;
        // Show jumping keeps its second phase as the runs above 99.
        if (phaseStr.trimmed() == QLatin1String("2"))
            *run += 99;
        // The limit is checked again because the phase was added after the first check: run 1 in
        // phase 2 becomes 100, and a run near the maximum would go past it.
        if (*run > uint(Qiv3Enum::QMAX_RUN_NUMBER))
            return false;
        if (event->Run() == qlonglong(*run) && !isVoid(*event))
            return false;
        const uint bib = uint(event->BibNumber());
        const uint channel = uint(event->LogicalChannel());
        // A skipped event moves without a search for a conflict and keeps its status, as in the
        // channel correction.
        if (event->hasFlag(SKIPPED_FLAGS)) {
            if (!changeEvent(event, bib, *run, channel, false, true))
                return false;
        } else {
            EventPtr existing = latestOutside(bib, *run, channel, OtherInRunExcluded, 0, event);
            if (existing && !askAnnulOtherEvent(existing, false))
                return false;
            // Aux must be present, because changeRunOfPassage collects members by equal Aux and
            // two absent values compare equal: without this test, one event would drag along every
            // event that has none.
            const bool passage = timesPassages(m_race)
                                 && m_race->pcOnlineConfiguration() == POEnum::AUTOSTORICHE && event->Aux();
            const bool changed = passage ? changeRunOfPassage(event, *run)
                                         : changeEvent(event, bib, *run, channel, false, true);
            if (!changed) {
                undoAnnulment(existing);
                return false;
            }
            if (!passage)
                redoRealTimeRanking();
        }
        // The swimming worker hears which lane of which heat changed; an
        // event without a lane has none to tell.
        if (m_race && m_race->isSwimming() && event->Aux())
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant(qint64(*event->Aux())),
                                      QVariant(qint64(event->Run())));
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Bib number ---

// The stop of the bib in the run, printed as a stop for printedBib.
void EventCorrections::printStopTimesOfStart(uint bibNumber, uint run, uint printedBib)
{
    // A start has no result of its own, but the bib's stop is timed from it. The stop is therefore
    // what gets computed and printed; a bib still under way prints nothing.
    const EventPtr stop = latestOutside(bibNumber, run, Qiv3Enum::QSTOP, ResultExcluded);
    if (!stop)
        return;
    EventTimes record;
    computeTimes(stop, record);
    printResultTimes(printedBib, *stop, true, record);
}

// After an exchange with the event holding the typed bib, the times that
// the other event now stands for.
void EventCorrections::printExistingAfterExchange(const EventPtr& existing, uint typedBib)
{
    // For a start, the stop is searched under the bib that the other event now holds but printed
    // as typedBib. For a lap or a stop, the other event's own bib is used for both.
    if (existing->LogicalChannel() == Qiv3Enum::QSTART) {
        printStopTimesOfStart(uint(existing->BibNumber()), uint(existing->Run()), typedBib);
        return;
    }
    EventTimes record;
    computeTimes(existing, record);
    printResultTimes(uint(existing->BibNumber()), *existing, existing->LogicalChannel() == Qiv3Enum::QSTOP, record);
}

// The bib's times after the event became its own: a start prints the run's
// stop, a lap its split, a stop the result (with the line of a lap that
// became the stop).
void EventCorrections::printTimesAfterBibChange(const EventPtr& event, uint bibNumber, uint run,
                                                const boost::optional<uint>& lap)
{
    // A start returns before the board is refreshed; laps and stops go on to refreshBoardFor at
    // the end.
    if (event->LogicalChannel() == Qiv3Enum::QSTART) {
        printStopTimesOfStart(bibNumber, run, bibNumber);
        return;
    }
    EventTimes record;
    computeTimes(event, record);
    if (event->LogicalChannel() == Qiv3Enum::QSTOP) {
        PrintOutput* printer = m_race->printer();
        // The lap is present only when the correction turned that lap into the stop. Its line is
        // printed ahead of the result, so the paper explains why a lap appears as a finish.
        if (lap && printer) {
            printer->printText(0, 0, lapBecameStopLine(bibNumber, *lap));
        }
        printResultTimes(bibNumber, *event, true, record);
    } else if (PrintOutput* printer = m_race->printer()) {
        printer->printEventTimes(bibNumber, false, &record);
    }
    refreshBoardFor(*event);
}

bool EventCorrections::changeBibNumberFromListView(int row, const QString& bibNumberStr)
{
    try {
        EventPtr event = m_model.get(row);
        if (!event || !m_race)
            return false;
        // An emptied cell and a typed 0 are different requests. Where the program times passages,
        // an empty cell stores the event with bib 0 and clears its status; elsewhere it is
        // refused. A typed 0 skips the event.
        if (bibNumberStr.trimmed().isEmpty()) {
            return timesPassages(m_race)
                   && changeEvent(event, 0, uint(event->Run()), uint(event->LogicalChannel()), true, true);
        }
        const boost::optional<uint> typed = typedInRange(bibNumberStr, 0, Qiv3Enum::QMAX_ATHLETE_NUMBER);
        if (!typed)
            return false;
        const uint bib = *typed;
        if (bib == 0)
            return EventStatus(m_model).skipEvent(event);
        if (event->BibNumber() == qlonglong(bib) && !isVoid(*event))
            return false;
        uint channel = uint(event->LogicalChannel());
        uint run = uint(event->Run());
        // Run 0 means that the event has no run yet, so the next run of the typed bib is looked
        // up. If that gives 0 as well, there is no run to put the event in.
        if (run == 0)
            run = m_model.searchNextRun(bib, 0, EventPtr(), channel);
        if (run == 0)
            return false;
        // A generic lap takes the bib's next channel, and a result above the highest lap number is
        // refused. This has to come before the lap count is compared below, which needs the actual
        // lap number.
        if (channel == Qiv3Enum::QLAP_GENERIC) {
            channel = m_model.nextLogicalChannel(bib, run);
            if (channel > uint(Qiv3Enum::QMAX_LAP_NUMBER))
                return false;
        }
        const GroupLookup* groups = m_race->groupLookup();
        const uint lapsToDo =
            groups ? groups->getTotalLaps(bib, run, boost::none, m_race->lapToBeStop()) : m_race->lapToBeStop();
        boost::optional<uint> lapTurnedStop;
        // The last lap counts as the finish. With 5 laps to do, an event on lap 5 is stored as the
        // stop, and 5 is remembered for the printed line; on lap 4 it stays a lap. A total of 0
        // means that no lap turns into the stop.
        if (lapsToDo != 0 && lapsToDo == channel) {
            lapTurnedStop = channel;
            channel = Qiv3Enum::QSTOP;
        }
        qint64 andMask = 0;
        qint64 nandMask = OtherOfBibExcluded;
        if (m_race->isSwimming())
            SwimmingCorrections::swimmingTouchMasks(*event, andMask, nandMask);
        EventPtr existing;
        if (looksForConflictingEvent(m_race))
            existing = latestOutside(bib, run, channel, nandMask, andMask, event);
        // An exchange is offered only between two events that count: this one must not be void,
        // and the other must not carry NP_FLAG or NA_FLAG. In the remaining cases, the other event
        // can only be annulled.
        if (existing && !isVoid(*event) && !existing->hasFlag(NP_FLAG | NA_FLAG)) {
            // The operator chooses: the other event is annulled and this one
            // takes its number, or the two exchange numbers.
            if (EventStatus(m_model).annulOrSwapBibNumber(event, existing) == 0)
                return false;
            if (m_race->isSingleGroupStart())
                printExistingAfterExchange(existing, bib);
        } else {
            if (existing && !askAnnulOtherEvent(existing, false))
                return false;
            // Clearing the status lets a void event count again under its new bib.
            if (!changeEvent(event, bib, run, channel, true, true)) {
                undoAnnulment(existing);
                return false;
            }
        }
        // The ranking is redone before the times are printed, on both the exchange and the plain
        // path.
        redoRealTimeRanking();
        if (m_race->isSingleGroupStart())
            printTimesAfterBibChange(event, bib, run, lapTurnedStop);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Start time of a stopwatch bib ---

bool EventCorrections::changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run)
{
    try {
        // The parameters are signed, so zero and negative values are sorted out before the casts
        // to uint, which would turn -1 into a huge bib.
        if (!m_race || bibNumber <= 0 || run <= 0)
            return false;
        EventPtr start =
            EventSearch(m_model, m_race).findStart({}, uint(bibNumber), uint(run), {}, true, true, nullptr, 0);
        if (!start)
            return false;
        const qint64 ticks = ticksOf(*start);
        QString text = DateTime::displayTime(qlonglong(ticks));
        const QStringList softKeys{QString(), QString(), QString(), EventsListModelEx::tr("Ok"),
                                   EventsListModelEx::tr("Cancel")};
        const int key = askInput(EventsListModelEx::tr("Insert start time"), text, softKeys,
                                 DigitsOnlyInput, StartTimeLength, StartTimeMask);
        // Left without an answer: nothing changes.
        if (key == 0 || key == Qiv3Enum::QKEY_ESCAPE || key == Qiv3Enum::QKEY_F5)
            return true;
        const boost::optional<qint64> time = typedTimeOfDay(text);
        if (!time) {
            EventsStore::reportNotValid(text);
            return false;
        }
        // The edit is made on a copy, so the start held by the model keeps its old time if the
        // store refuses the update.
        const EventPtr changed = Entities::copyOf(*start);
        // Only the time of day is replaced: the day number times QH24 gives midnight of the
        // start's own date, and the typed time is added. A start on day 100 corrected to 09:00
        // stays on day 100.
        changed->setTicks(DateTime::getOnlyDate(ticks) * DateTime::QH24 + *time);
        changed->setFlag(changed->Flag() | KEYB_FLAG);
        if (!EventsStore(m_model).updateOrReport(changed))
            return false;
        start = changed;
        const StopwatchRules* stopwatch = stopwatchRulesOf(m_race);
        const bool printsStartTime =
            stopwatch && (stopwatch->isPrintStartTime() || stopwatch->configuration() == SSEnum::AUTOMOBILISMO);
        m_model.sendEvent(start, '0');
        printEventLine(start, PrintOutput::TimeOfDayKind, printsStartTime ? 1 : 0);
        // Net times are measured from the start, so moving it changes all of them. The bib's live
        // events of this run other than starts are therefore sent again and handed to the
        // program's worker, although their own times stay the same.
        const EventSearch search(m_model, m_race);
        EventFilter filter = EventQueries::bibRunFilter(search, uint(bibNumber), uint(run));
        filter.nandMask = NotLiveOrStart;
        EventQueries::forEachMatch(search, filter, [this](const EventPtr& passage) {
            m_model.sendEvent(passage, 'K');
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant::fromValue(passage), true);
            return true;
        });
        printEventLine(start, PrintOutput::TimeOfDayKind);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Small services ---

int EventCorrections::count(bool fromDatabase)
{
    if (!fromDatabase)
        return m_model.events().size();
    return m_race ? m_model.biz().count(m_race->idRace(), true) : 0;
}

void EventCorrections::alignForerunnerFlag(EventPtr& event)
{

    // Without a bib and a run there is no start to compare with, and in group mode the mark is not
    // taken from a start at all.
    if (!event || !m_race || event->BibNumber() == 0 || event->Run() == 0 || m_race->isGroupMode())
        return;
    const EventSearch search(m_model, m_race);
    EventFilter filter;
    search.clearFilter(filter, true);
    // The event itself is the cursor, so the search for the start begins at its place in the list.
    filter.cursor = event;
    filter.bibNumber = uint(event->BibNumber());
    filter.run = uint(event->Run());
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.nandMask = m_race->isShowJumping() ? VOID_EVENT_FLAGS : ForerunnerStartExcluded;
    const EventPtr start = search.find(filter, true);
    // With the marks already equal, or without a start, the event is left alone, which spares a
    // write to the race file.
    if (!start || start->hasFlag(FORERUNNER_FLAG) == event->hasFlag(FORERUNNER_FLAG))
        return;
    EventsListModelEx::EventChanges changes;
    // One bit is set or cleared to match the start, and the rest of the flag word stays. It works
    // in both directions: an event loses its forerunner mark when its start has none.
    if (start->hasFlag(FORERUNNER_FLAG))
        changes.orMask = FORERUNNER_FLAG;
    else
        changes.andMask = ~FORERUNNER_FLAG;
    m_model.modifyEvent(event, changes);
}

} // namespace Kx::Qiv3::UI
