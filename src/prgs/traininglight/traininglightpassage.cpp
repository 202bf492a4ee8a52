// What the training light worker shows of a row and its latest passage,
// how a new passage goes to the serial lines, the printer and the board, and
// the training light's own rules of its event loop.
#include "prgs/traininglight/traininglightthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/result.h"
#include "prgs/logcategories.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

// An automatic not-finished arrival, as the time-out stores it.
constexpr qint64 TrainingAutomaticDnf = STOP_BIT_FLAG | NA_FLAG | AUTO_FLAG;

} // namespace

// Each event is let through with its kind unchanged; this worker adds no sorting of its own.
bool TrainingLightThread::classifyEvent(EventPtr& event, int& kind)
{
    Q_UNUSED(event)
    Q_UNUSED(kind)
    return true;
}

// Looks from the freed row towards the last one and takes the first cleared row, the freed row
// itself included. Removing row 2 while only rows 1 and 4 are cleared gives row 4, since row 1
// lies before the search; with none cleared from there on, the last row is given.
int TrainingLightThread::freedRowAfterRemove(int row) const
{
    for (int index = row; index <= lastRow(); ++index) {
        if (this->row(index).status & Bits::ClearedMask)
            return index;
    }
    return lastRow();
}

// A radio stop that comes after the time-out declared its athlete not
// finished, but timed before it, takes the declaration's place. A stop that
// names its athlete replaces only that athlete's declaration.
bool TrainingLightThread::replacesAutomaticDnf(EventPtr& event)
{
    EventsListModelEx* model = events();
    if (!model || !event->hasFlag(RADIO_FLAG))
        return false;
    EventSearch search(*model, race());
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.andMask = TrainingAutomaticDnf;
    filter.nandMask = DroppedPassageFlags;
    // A missing or negative number becomes 0 before the cast, as -1 would otherwise wrap to
    // 4294967295.
    filter.bibNumber = uint(qMax<qlonglong>(event->BibNumber(), 0));
    EventPtr found = search.find(filter, false);
    // Only a stop earlier than the declaration goes on: with a declaration at 90000, a stop at
    // 80000 does, while one at 90000 or later returns false. A stop without a time also passes
    // this test, but then fails the next one and is kept as skipped.
    if (!found || !found->Ticks() || (event->Ticks() && *event->Ticks() >= *found->Ticks()))
        return false;
    const uint bib = uint(found->BibNumber());
    const uint run = uint(found->Run());
    const EventPtr start = search.findStart(QVariant(), bib, run, EventPtr(), false, false, nullptr, 0);
    // The window is tested with the run time, stop minus start, so both times are needed. Without
    // a start the stop cannot be placed.
    if (start && start->Ticks() && event->Ticks()
        && race()->isInReferenceWindow(uint(event->LogicalChannel()), *event->Ticks() - *start->Ticks())) {
        // The not-finished stays until its successor is stored.
        const EventPtr stored = storeTaken(bib, event, run, STOP_BIT_FLAG);
        // The declaration is annulled only once the stop is stored; if storing fails, the athlete
        // stays not finished.
        if (stored) {
            model->annulEvent(found, true);
            sendSerial(stored, SerialStored);
            printLine(stored, PrintOutput::TimeOfDayKind, 0);
            Result times;
            timesOf(*model, stored, times);
            // A row made up for the printout: printResultBlock() reads only the bib number and run
            // from it, so no display row is touched.
            DisplayRow athlete;
            athlete.bibNumber = bib;
            athlete.run = run;
            printResultBlock(athlete, times);
        }
    } else {
        // Nothing disappears: it is kept as a skipped stop.
        qCInfo(lcPrgs) << "A late stop outside the window of bib" << bib << "is stored as skipped";
        skipUnplaced(event, STOP_BIT_FLAG);
    }
    return true;
}

// --- The row's texts ---

void TrainingLightThread::showRow(int index)
{
    // A copy, because moveToNextRun() below may change it without touching the row itself.
    DisplayRow shown = row(index);
    // Row 0 is exempt from the status test, so it goes on to the re-arming below, while another
    // row with one of these bits is shown empty.
    if (!shown.bibNumber || (index != 0 && (shown.status & Bits::BelowFinishedMask))) {
        emitEmptyTexts(index);
        return;
    }
    emit bibNumberChanged(index, QString::number(*shown.bibNumber));
    emit infoChanged(index, shown.info);
    // The masked bits must equal ToClear as a whole; a single bit in common is not enough.
    const bool toClear = (shown.status & Bits::BelowFinishedMask) == Bits::ToClear;
    // The move comes before the run text is emitted, so the row already names the athlete's next
    // run.
    if (toClear)
        moveToNextRun(shown);
    emit runChanged(index, QString::number(shown.run.value_or(0)));
    keepBaseTime(index, shown);
    if (!toClear) {
        showPassage(index, false);
        return;
    }
    // The re-armed row shows the base time, or zero without one; under ToClearNoTime the time text
    // on the screen is left alone.
    if (shown.status != Bits::ToClearNoTime)
        emit timeChanged(index, DateTime::displayNetTime(qlonglong(shown.baseTime.value_or(0))));
    // Lap, speed and info belong to the run just finished and do not carry over to the next one.
    emit lapDataChanged(index, QString());
    emit speedDataChanged(index, QString());
    emit infoChanged(index, QString());
    setRowStatus(index, Bits::Cleared);
}

// Draws the row from its latest passage. With output set, the passage also goes to the serial
// line, the printer and the board; callers that only redraw pass false, so nothing is sent twice.
void TrainingLightThread::showPassage(int index, bool output)
{
    const DisplayRow shown = row(index);
    emit bibNumberChanged(index, shown.bibNumber ? QString::number(*shown.bibNumber) : QString());
    emit runChanged(index, shown.run ? QString::number(*shown.run) : QString());
    emit infoChanged(index, shown.info);
    const EventPtr passage = shown.lastPassage;
    EventsListModelEx* model = events();
    // Without a passage the lap, speed and rank texts are emptied, but the time text is not
    // touched.
    if (!passage || !model) {
        emit lapDataChanged(index, QString());
        emit speedDataChanged(index, QString());
        emit stopRankChanged(index, QString());
        return;
    }
    Result times;
    timesOf(*model, passage, times);
    // A not-finished arrival shows DNF in place of a time and has outputs of its own, so it never
    // reaches outputPassage().
    if (passage->hasFlag(NA_FLAG)) {
        emit timeChanged(index, tr("DNF"));
        emit lapDataChanged(index, QString());
        emit speedDataChanged(index, QString());
        if (!output)
            return;
        dropNotFinishedFromBoard(index, shown);
        sendSerial(passage, 'A');
        printLine(passage, PrintOutput::NotFinishedKind, PrintOutput::PrintAlways);
        return;
    }
    QString lap;
    // A lap on logical channel 2 reads "LAP 2" and its time, the lap that ends at the stop "LAP F"
    // and its time. Without a lap time the empty text wipes the earlier one.
    if (times.lapTime) {
        const QString prefix = times.logicalChannel == Qiv3Enum::QSTOP
                                   ? tr("LAP F", "Final Lap") + QLatin1Char(' ')
                                   : tr("LAP") + QLatin1Char(' ') + QString::number(times.logicalChannel)
                                         + QLatin1Char(' ');
        lap = prefix + DateTime::displayNetTime(qlonglong(*times.lapTime)) + QLatin1Char(' ');
    }
    emit lapDataChanged(index, lap);
    // The time is emitted only while the status holds one of these bits, and the rank only if the
    // status also matches ArrivalShownMask; otherwise the screen keeps its texts.
    if (shown.status & (Bits::ShowLap | Bits::ShowStop | Bits::ShowStopToPrint)) {
        emit timeChanged(index, shownTimeText(times));
        if (shown.status & Bits::ArrivalShownMask)
            emit stopRankChanged(index, stopRankText(times));
    }
    emit speedDataChanged(index, speedText(times, {tr("SR", "Radio Speed"), tr("SA", "Average Speed"),
                                                   tr("SL", "Lap Speed")}));
    if (output)
        outputPassage(index, shown, times);
}

void TrainingLightThread::outputPassage(int index, const DisplayRow& shown, const Result& times)
{
    // Serial line and printer get laps and stops alike; only after that do the ways part, and a
    // lap never reaches the result block.
    sendSerial(shown.lastPassage, SerialStored);
    printLine(shown.lastPassage, PrintOutput::TimeOfDayKind, 0);
    if (times.logicalChannel != Qiv3Enum::QSTOP) {
        outputLap(index, shown, times);
        return;
    }
    printResultBlock(shown, times);
    showArrivalOnBoard(shown, times);
}

void TrainingLightThread::printResultBlock(const DisplayRow& shown, const Result& times)
{
    PrintOutput* printer = race() ? race()->printer() : nullptr;
    if (!printer)
        return;
    // The setting decides between the result of the athlete's whole run, looked up by bib and run,
    // and the times already worked out for this passage.
    if (printsEveryNetTimeAtStop())
        printer->printEventResult(shown.bibNumber.value_or(0), shown.run.value_or(0), true);
    else
        printer->printEventTimes(shown.bibNumber.value_or(0), true, &times);
}

} // namespace Kx::Qiv3::UI
