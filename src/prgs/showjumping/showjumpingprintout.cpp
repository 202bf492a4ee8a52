// The result blocks of the show jumping program on the receipt printer: the
// final block of a horse in a run (start against the end of the countdown,
// times, corrections, penalties of each phase, total, elimination, started
// count, weather), the same block on demand, and the reprint of a run.
//
// A block is printed under the printer's lock from its header to its last
// line: the worker and the user-interface thread both print, and the lines
// of one horse must never be split by another's.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/showjumpingresult.h"
#include "events/weathersource.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

#include <exception>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

constexpr char ResultRule[] = "________________________\r\n";
constexpr char ResultStars[] = "************************";

// The latest live event of the bib in the run on the channel, searching
// backward from the event given (the last of the list without one).
EventPtr findBefore(const EventsListModelEx& model, uint bib, uint run, uint channel, const EventPtr& from,
                    qint64 andMask = 0)
{
    EventFilter filter;
    model.clearFilter(filter, true);
    if (from)
        filter.cursor = from;
    filter.bibNumber = bib;
    filter.run = run;
    filter.logicalChannel = channel;
    filter.andMask = andMask;
    filter.nandMask = ANN_FLAG;
    return filter.cursor ? model.find(filter, false) : EventPtr();
}

// The first live start of the bib in the run after the event given.
EventPtr findStartAfter(const EventsListModelEx& model, const RaceState* race, uint bib, uint run,
                        const EventPtr& after)
{
    EventFilter filter;
    model.clearFilter(filter, false);
    filter.cursor = EventSearch(model, race).move(after, 1);
    filter.bibNumber = bib;
    filter.run = run;
    filter.logicalChannel = P::QSTART;
    filter.andMask = START_BIT_FLAG;
    filter.nandMask = ANN_FLAG;
    return filter.cursor ? model.find(filter, false) : EventPtr();
}

} // namespace

// The pieces of a block, at the open race's formats.
class ShowJumpingThread::ResultPrinter
{
public:
    ResultPrinter(PrintOutput& printer, const RunningRace& race) : m_printer(printer), m_race(race) {}

    void text(const QString& text, uint mode = 0, uint attribute = 0) { m_printer.printText(mode, attribute, text); }
    // A time of the race's precision, with its line end.
    void timeLine(const QString& label, const boost::optional<qint64>& ticks, int mode = 0, int attribute = 0)
    {
        text(label);
        m_printer.printTime(mode, attribute, timeFormat(), ticks, 0, 's', true, m_race.isOnlySeconds());
    }
    // A time followed by the whole days it spans, then the line end.
    void daysLine(const QString& label, const boost::optional<qint64>& ticks, int mode = 0, int attribute = 0)
    {
        text(label);
        m_printer.printTime(mode, attribute, timeFormat(), ticks, 0, 's', false, m_race.isOnlySeconds());
        m_printer.printDaysOffset(ticks, PrintOutput::PaperFeed);
    }
    // Points (seconds under table C) as a time with the suffix c.
    void penaltyLine(const QString& label, qint64 ticks, char suffix)
    {
        text(label);
        const uint precision = suffix == 'p'
                                   ? std::min(uint(m_race.timePrecision()), Utils::getPenaltyPrecision())
                                   : uint(m_race.timePrecision());
        m_printer.printTime(0, 0, precision | P::QFMT_RUNNING, ticks, 0, suffix, true, true);
    }
    void penaltyLine(const QString& label, const boost::optional<double>& points, char suffix)
    {
        penaltyLine(label, Utils::secondsToTicks(points), suffix);
    }
    void maxTimeLine(const QString& label, const boost::optional<double>& points, char suffix)
    {
        penaltyLine(label, Utils::secondsToTicks(points ? boost::optional<double>(qAbs(*points)) : points), suffix);
    }
    bool isPoints() const { return m_race.penaltyPointVisualizationMode() != 0; }

private:
    uint timeFormat() const { return uint(m_race.timePrecision()) | P::QFMT_RUNNING; }

    PrintOutput& m_printer;
    const RunningRace& m_race;
};

// The start against the end of the countdown; a start that waited for no
// countdown (the delay is the whole countdown, as the waiting set it) says
// so instead.
void ShowJumpingThread::printStartLine(qint64 delay) const
{
    if (delay <= 0 && m_prg && delay == m_prg->idleCountdownTicks())
        printLine(tr("Start without countdown") + QStringLiteral("\r\n"));
    else
        printTimeLine(tr(" START    "), delay);
}

void ShowJumpingThread::printTimeLine(const QString& label, qint64 ticks) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    QMutexLocker lock(&printer->mutex());
    ResultPrinter(*printer, *open).timeLine(label, ticks);
}

void ShowJumpingThread::printEntry(bool refused, const QString& label, qint64 ticks, char suffix, uint precision,
                                   bool onlySeconds) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The refusal and its penalty stay together on the paper.
    QMutexLocker lock(&printer->mutex());
    if (refused)
        printer->printText(0, 0, tr("**Refuse**") + QStringLiteral("\r\n"));
    printer->printText(0, 0, label);
    printer->printTime(0, 0, precision | P::QFMT_RUNNING, ticks, 0, suffix, true, onlySeconds);
}

void ShowJumpingThread::printResult(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                                    bool isPrintStartedCount)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    EventsListModelEx* model = events();
    if (!printer || !model || !m_prg)
        return;
    QMutexLocker lock(&printer->mutex());
    try {
        printResultBlock(*printer, *open, *model, bibNumber, run, logicalChannel, event, isPrintStartedCount);
    } catch (const std::exception& failure) {
        // The lines already printed stay on the paper; the lock goes with
        // the block.
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::ShowJumpingThread::printResult", __FILE__,
                                           __LINE__);
    }
}

void ShowJumpingThread::printResultBlock(PrintOutput& printer, RunningRace& open, EventsListModelEx& model,
                                         uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                                         bool isPrintStartedCount)
{
    ResultPrinter out(printer, open);
    out.text(tr("Final result") + QStringLiteral("\r\n"));
    const EventsListModelEx& list = model;
    const EventPtr last = EventSearch(list, &open).last();
    EventPtr stop = event;
    if (!stop) {
        const uint phase2 = run <= ShowJumpingRuns::Phase2Offset ? ShowJumpingRuns::phase2Run(run) : run;
        stop = findBefore(list, bibNumber, phase2, logicalChannel, last);
        if (!stop)
            stop = findBefore(list, bibNumber, ShowJumpingRuns::fold(run), logicalChannel, last);
    }
    if (!stop)
        return;
    const uint bib = uint(stop->BibNumber());
    const uint stopRun = uint(stop->Run());
    const uint run1 = ShowJumpingRuns::fold(stopRun);
    const EventPtr marker = findBefore(list, bib, run1, P::CountdownChannel, stop, AUX_BIT_FLAG);
    EventPtr phaseStart;
    if (marker) {
        phaseStart = findStartAfter(list, &open, bib, run1, marker);
        if (!phaseStart)
            return;
        printStartLine(phaseStart->Ticks().value_or(0) - marker->Ticks().value_or(0)
                       - m_prg->getStartTime(run1) * TicksPerSecond - phaseStart->TicksAux().value_or(0));
    } else {
        phaseStart = findBefore(list, bib, run1, P::QSTART, stop, START_BIT_FLAG);
        if (!phaseStart)
            return;
    }
    const bool inPhase2 = ShowJumpingRuns::isPhase2(stopRun);
    if (inPhase2) {
        const EventPtr phase1Start = phaseStart;
        phaseStart = marker ? findStartAfter(list, &open, bib, stopRun, marker)
                            : findBefore(list, bib, stopRun, P::QSTART, stop, START_BIT_FLAG);
        if (!phaseStart)
            return;
        if (m_prg->isTwoPhases(stopRun))
            printPhase1Lines(out, model, bib, run1, stopRun, phase1Start);
        if (m_prg->getConcourseType(int(stopRun)) == SJEnum::BARRAGE) {
            out.text(tr(" Ph. 2:") + QStringLiteral("\r\n"));
            const EventPtr marker2 = findBefore(list, bib, stopRun, P::CountdownChannel,
                                                EventSearch(list, &open).move(phaseStart, -1), AUX_BIT_FLAG);
            if (marker2)
                printStartLine(phaseStart->Ticks().value_or(0)
                               - m_prg->getStartTime2(uint(marker2->Run())) * TicksPerSecond
                               - phaseStart->TicksAux().value_or(0) - marker2->Ticks().value_or(0));
        }
    }
    printFinalLines(out, model, stop, phaseStart, inPhase2);
    if (isPrintStartedCount)
        printStartedRun(printer, list);
    if (WeatherSource* clima = open.clima())
        clima->printClimaData(bib, stopRun, uint(stop->LogicalChannel()), stop);
    printer.printLineFeed(1);
}

void ShowJumpingThread::printPhase1Lines(ResultPrinter& out, EventsListModelEx& model, uint bib, uint run1,
                                         uint stopRun, const EventPtr& phase1Start)
{
    Result result;
    ShowJumpingResult(model).calcRunResult(bib, run1, uint(P::QSTOP), EventPtr(), &result, false, nullptr, nullptr,
                                           m_prg->getAddPreviousRuns(stopRun), false, status(), false, nullptr,
                                           nullptr);
    if (result.netTime)
        out.daysLine(tr(" Run T. 1 "), result.netTime);
    out.daysLine(tr(" T.Corr.1 "), phase1Start->TimeCorrection(), 1, 2);
    if (result.totalTime)
        out.daysLine(tr(" Tot.T. 1 "), result.totalTime);
    out.maxTimeLine(tr(" T>Tmax 1 "), result.timePenalty, 'p');
    const double penalty = ShowJumpingResult::addsPenaltyAtEnd(m_prg->getAddPreviousRuns(uint(phase1Start->Run())))
                               ? PrgShowJumping::getEventPenalty(phase1Start)
                               : result.startPenalty.value_or(0.0);
    out.penaltyLine(out.isPoints() ? tr(" Points 1 ") : tr(" Penal. 1 "), boost::optional<double>(penalty), 'p');
}

void ShowJumpingThread::printFinalLines(ResultPrinter& out, EventsListModelEx& model, const EventPtr& stop,
                                        const EventPtr& phaseStart, bool inPhase2)
{
    const uint stopRun = uint(stop->Run());
    Result result;
    double total = 0.0;
    ShowJumpingResult(model).calcRunResult(0, 0, 0, stop, &result, false, nullptr, &total,
                                           m_prg->getAddPreviousRuns(stopRun), false, status(), false, nullptr,
                                           nullptr);
    char suffix = 'p';
    boost::optional<qint64> shownTotal;
    if (result.totalTime && ShowJumpingResult::hasPhaseFlag(stop)) {
        suffix = 's';
        shownTotal = *result.totalTime - Utils::secondsToTicks(total);
    } else if (result.totalTime) {
        shownTotal = result.totalTime;
    }
    const bool numbered = inPhase2 && m_prg->isTakePointForPhase2();
    const auto label = [numbered](const QString& plain, const QString& second) { return numbered ? second : plain; };
    if (result.netTime && shownTotal && *result.netTime != *shownTotal)
        out.daysLine(label(tr(" Run T.   "), tr(" Run T. 2 ")), result.netTime, 1, 2);
    out.daysLine(label(tr(" T.Corr.  "), tr(" T.Corr.2 ")), phaseStart->TimeCorrection(), 1, 2);
    if (shownTotal)
        out.daysLine(tr(" Tot.T.   "), shownTotal);
    out.maxTimeLine(label(tr(" T>Tmax   "), tr(" T>Tmax 2 ")), result.timePenalty, suffix);
    if (numbered)
        out.penaltyLine(out.isPoints() ? tr(" Points 2 ") : tr(" Penal. 2 "),
                        boost::optional<double>(PrgShowJumping::getEventPenalty(phaseStart)), suffix);
    const double setPenalty = ShowJumpingResult::addsPenaltyAtEnd(m_prg->getAddPreviousRuns(uint(phaseStart->Run())))
                                  ? PrgShowJumping::getEventPenalty(phaseStart)
                                  : result.phasePenalty.value_or(0.0);
    out.penaltyLine(out.isPoints() ? tr(" Points   ") : tr(" Penalty  "), boost::optional<double>(setPenalty),
                    suffix);
    if (suffix == 's') {
        if (result.totalTime)
            out.daysLine(tr(" Total    "), result.totalTime);
    } else {
        out.penaltyLine(tr(" Total    "), boost::optional<double>(total), 'p');
    }
    if (phaseStart->hasFlag(SJ_OVER_TIME_LIMIT_FLAG))
        out.text(tr("Elim. for T>Tlim") + QStringLiteral("\r\n"), 1, 2);
    out.text(QString::fromLatin1(ResultRule), 1, 2);
}

// The horses started in the run: their starts. A countdown's start that
// became the real start is the same event, so each horse counts once; an
// annulled start is no start.
uint ShowJumpingThread::startedCount(const EventsListModelEx& model, uint run)
{
    EventFilter filter;
    model.clearFilter(filter, false);
    filter.run = run;
    filter.logicalChannel = P::QSTART;
    filter.nandMask = ANN_FLAG;
    const EventSearch search(model, nullptr);
    uint count = 0;
    for (EventPtr found = model.find(filter, false); found; found = model.find(filter, false)) {
        ++count;
        filter.cursor = search.move(found, 1);
        if (!filter.cursor)
            break;
    }
    return count;
}

// The lines of phase 1's end: with the stop's own line first in the
// barrage, with the phase-2 start's line last in two phases. The penalty
// of phase 1 is the one set on its start when the run adds penalties at
// the end, else the one its result counts.
void ShowJumpingThread::printPhase1End(const EventPtr& last, const EventPtr& phase1Stop, char suffix,
                                       bool withStopLine)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    EventsListModelEx* model = events();
    if (!printer || !model)
        return;
    QMutexLocker lock(&printer->mutex());
    if (withStopLine)
        printEvent(phase1Stop, PrintOutput::TimeOfDayKind);
    const EventPtr start = startEvent();
    ResultPrinter out(*printer, *open);
    out.timeLine(tr(" End Ph.1 "), trialState().shownTime);
    out.daysLine(tr(" T.Corr.1 "), start ? start->TimeCorrection() : boost::none, 1, 2);
    Result result;
    const uint resultRun = withStopLine ? uint(phase1Stop->Run()) : currentRun();
    ShowJumpingResult(*model).calcRunResult(uint(last->BibNumber()), ShowJumpingRuns::fold(uint(last->Run())),
                                            uint(P::QSTOP), EventPtr(), &result, false, nullptr, nullptr,
                                            m_prg->getAddPreviousRuns(resultRun), false, status(), false, nullptr,
                                            nullptr);
    out.maxTimeLine(tr(" T>Tmax 1 "), result.timePenalty, suffix);
    const bool setOnStart = ShowJumpingResult::addsPenaltyAtEnd(m_prg->getAddPreviousRuns(uint(last->Run())));
    const double penalty = setOnStart ? (start && !start->hasFlag(ANN_FLAG) ? PrgShowJumping::getEventPenalty(start) : 0.0)
                                      : result.startPenalty.value_or(0.0);
    out.penaltyLine(out.isPoints() ? tr(" Points 1 ") : tr(" Penal. 1 "), boost::optional<double>(penalty), suffix);
    if (!withStopLine)
        printEvent(last, PrintOutput::TimeOfDayKind);
}

void ShowJumpingThread::printAllData(uint bibNumber, uint run)
{
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr) {
        printer->printText(1, 2, QString::fromLatin1(ResultStars));
        printer->printNumberLine(bibNumber, run, false, PrintOutput::PaperFeed, EventPtr(), true);
        printer->printLineFeed(1);
    }
    printResult(bibNumber, run, uint(P::QSTOP), EventPtr(), false);
}

} // namespace Kx::Qiv3::UI
