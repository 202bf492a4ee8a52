// What the vintage cars training worker shows of a row and its latest
// passage: the times, the deviations, the trials of the run against their
// reference times and the trial the car drives; and how a new passage goes
// to the serial lines, the printer and the board.
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimesrules.h"
#include "events/printoutput.h"
#include "events/result.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

// A passage with one of these flags is no trial of its run; trialPassages puts the mask in its
// filter. NA_FLAG is not among them, so a not-finished passage stays in the list and users of the
// list that care have to test for it, as the printout does.
constexpr qint64 TrialExcludedFlags =
    START_BIT_FLAG | SPEED_BIT_FLAG | ANN_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// The deviation as a gap: signed.
constexpr uint DeviationFormat = Qiv3Enum::QFMT_GAP;
} // namespace

QString VintageCarsTrainingThread::trimmedTime(const boost::optional<qint64>& ticks)
{
    // Only a missing value gives an empty text; zero is a time like any other and is formatted.
    // The blanks around it are cut because padLeft on the printout aligns by the length of the
    // text.
    return ticks ? DateTime::displayNetTime(qlonglong(*ticks)).trimmed() : QString();
}

QString VintageCarsTrainingThread::roundedDeviation(const boost::optional<double>& deviation)
{
    // Format 'g' drops trailing zeros and keeps six significant digits: 12.5 gives "12.5", 12.0
    // gives "12", and a million or more turns to exponent form, as in "1e+06".
    return deviation ? QString::number(Utils::round(*deviation, 1), 'g', 6) : QString();
}

// Gives the trial number to show and the key of its length in the race's table. They differ only
// at a stop whose length is stored under QSTOP. The order of the cases matters: a value in Aux
// wins over the channel, even for a stop.
VintageCarsTrainingThread::Trial VintageCarsTrainingThread::trialOf(const Entities::Event& passage) const
{
    Trial trial;
    if (passage.Aux()) {
        trial.number = uint(*passage.Aux());
        trial.lengthKey = int(*passage.Aux());
        return trial;
    }
    const uint channel = uint(passage.LogicalChannel());
    // An intermediate tube's channel is the trial number itself: channel 3 closes trial 3.
    if (channel != Qiv3Enum::QSTOP) {
        trial.number = channel;
        trial.lengthKey = int(channel);
        return trial;
    }
    EventsListModelEx* model = events();
    // The stop's channel says nothing about how many trials came before it, so the number is
    // derived from the highest lap channel of the same car and run, dropped passages left out.
    // With laps on channels 1, 2 and 3 the stop closes trial 4; with no lap, or no events model,
    // it closes trial 1.
    const boost::optional<uint> highest =
        model ? model->getMaxLogicalChannel(uint(passage.Run()), uint(passage.BibNumber()), DroppedPassageFlags,
                                            LAP_BIT_FLAG)
              : boost::none;
    trial.number = highest ? *highest + 1 : 1;
    // A length of 0 counts as not set. The stop then falls back on the length stored under its
    // trial number, key 4 in the example above.
    const bool stopHasLength = race() && race()->getAverageSpeedLength(Qiv3Enum::QSTOP) != 0;
    trial.lengthKey = stopHasLength ? int(Qiv3Enum::QSTOP) : int(trial.number);
    return trial;
}

double VintageCarsTrainingThread::passageDeviation(EventsListModelEx& model, const Result& times) const
{
    // Works from the event and start inside the result, so the caller must have filled it with
    // timesOf or runTimesOf first.
    return EventPenalties(model).calcEventPenalty(times.event, times.start, false, false);
}

boost::optional<qint64> VintageCarsTrainingThread::trialTime(const Result& times) const
{
    // With split references a trial is measured by the net time, otherwise by the lap time. For
    // stretches of 60 s and 50 s in a single run, trial 2 is 110 s in the first case and 50 s in
    // the second.
    const bool split = race() && race()->referenceTimeType() == Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT;
    return split ? times.netTime : times.lapTime;
}

void VintageCarsTrainingThread::runTimesOf(EventsListModelEx& model, const EventPtr& passage, Result& times) const
{
    // RunOnlyMode keeps earlier runs out whatever the display is set to. Deviations shown or
    // printed for a run come from here; timesOf is for the times, which may be totals.
    model.calcTimes(QVariant(), 0, 0, 0, passage, TimeRules::RunOnlyMode, &times);
}

QVariantMap VintageCarsTrainingThread::trialEntry(EventsListModelEx& model, const EventPtr& passage,
                                                  const Result& times) const
{
    // The reference is looked up by channel while the label comes from trialOf: a stop shown as
    // trial 4 still reads its reference under QSTOP.
    const qint64 reference = EventPenalties(model).getReferenceTicks(times.logicalChannel);
    return {{QStringLiteral("Lap"), QString::number(trialOf(*passage).number)},
            {QStringLiteral("ReferenceTime"), trimmedTime(reference)},
            {QStringLiteral("Time"), trimmedTime(trialTime(times))},
            {QStringLiteral("EventPenalty"), DateTime::displayPenalty(passageDeviation(model, times), DeviationFormat)}};
}

// A trial without a reference in the race shows the reference 0; the race's
// references stay as they are, so that the count of trials and the
// deviations of later passages do not change by a display.
QVariantMap VintageCarsTrainingThread::trialPlaceholder(int trial) const
{
    const qint64 reference = race() ? race()->referenceTimesTable().value(trial, 0) : 0;
    return {{QStringLiteral("Lap"), QString::number(trial)},
            {QStringLiteral("ReferenceTime"), trimmedTime(reference)},
            {QStringLiteral("Time"), QString()},
            {QStringLiteral("EventPenalty"), QString()}};
}

// Collects the trials of one car and run, oldest first. trialsOfRun depends on that order, since
// it takes the last element as the latest passage.
QVector<TrainingWorker::EventPtr> VintageCarsTrainingThread::trialPassages(EventsListModelEx& model, uint bibNumber,
                                                                          uint run) const
{
    QVector<EventPtr> passages;
    EventSearch search(model, race());
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.nandMask = TrialExcludedFlags;
    while (const EventPtr found = search.find(filter, false)) {
        passages << found;
        // The cursor has to step past the passage just found, or the next search would return the
        // same one. No cursor means there is nothing further.
        filter.cursor = search.move(found, 1);
        if (!filter.cursor)
            break;
    }
    return passages;
}

// The trials driven in the run, and the next one to drive while the car has
// not arrived.
QVariantList VintageCarsTrainingThread::trialsOfRun(EventsListModelEx& model, const Result& times) const
{
    QVariantList trials;
    const QVector<EventPtr> passages = trialPassages(model, times.bibNumber, times.run);
    // Each trial is calculated afresh from its own passage; the result passed in serves only for
    // its bib number and run.
    for (const EventPtr& passage : passages) {
        Result own;
        timesOf(model, passage, own);
        trials << trialEntry(model, passage, own);
    }
    // A stop ends the run, so there is no next trial to announce.
    if (!passages.isEmpty() && uint(passages.last()->LogicalChannel()) == Qiv3Enum::QSTOP)
        return trials;
    // With four references and channel 2 passed last, the placeholder is for trial 3. After
    // channel 4 the next would be 5, beyond the table, and nothing is added.
    const int next = passages.isEmpty() ? 1 : int(passages.last()->LogicalChannel()) + 1;
    if (race() && next <= race()->referenceTimesTable().size())
        trials << trialPlaceholder(next);
    return trials;
}

QString VintageCarsTrainingThread::speedsText(const Result& times) const
{
    return speedText(times, {tr("SR", "Radio Speed"), tr("SA", "Average Speed"), tr("SL", "Lap Speed")});
}

// Gives one record per stop passage, walking backwards from the newest. A run without a stop does
// not appear.
QVariantList VintageCarsTrainingThread::allTrials() const
{
    EventsListModelEx* model = events();
    QVariantList trials;
    if (!model)
        return trials;
    EventSearch search(*model, race());
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.logicalChannel = Qiv3Enum::QSTOP;
    // Not-finished stops pass this filter on purpose: trialRecord turns them into a DNF record.
    filter.nandMask = SPEED_BIT_FLAG | ANN_FLAG;
    while (const EventPtr stop = search.find(filter, false)) {
        trials << trialRecord(*model, stop);
        filter.cursor = search.move(stop, -1);
        if (!filter.cursor)
            break;
    }
    return trials;
}

// The time is the one the rows show (the total in total display); the
// deviations are the run's own, as on the rows and on the paper.
QVariantMap VintageCarsTrainingThread::trialRecord(EventsListModelEx& model, const EventPtr& stop) const
{
    QVariantMap trial{{QStringLiteral("BibNumber"), qlonglong(stop->BibNumber())},
                      {QStringLiteral("Run"), qlonglong(stop->Run())}};
    // A DNF record has the same keys as a full one, with empty values, so readers of the list need
    // no special case for missing entries.
    if (stop->hasFlag(NA_FLAG)) {
        trial.insert(QStringLiteral("Time"), tr("DNF"));
        for (const char* key : {"LapData", "SpeedData", "AvgDev", "SumDev"})
            trial.insert(QLatin1String(key), QString());
        trial.insert(QStringLiteral("Laps"), QVariantList());
        return trial;
    }
    Result times;
    timesOf(model, stop, times);
    Result own;
    runTimesOf(model, stop, own);
    trial.insert(QStringLiteral("Time"), shownTimeText(times));
    trial.insert(QStringLiteral("LapData"), tr("# TR ", "Trial") + QString::number(trialOf(*stop).number)
                                                + QLatin1Char(' ') + timeText(times.lapTime));
    trial.insert(QStringLiteral("SpeedData"), speedsText(times));
    trial.insert(QStringLiteral("AvgDev"), roundedDeviation(own.averagePenalty));
    trial.insert(QStringLiteral("SumDev"), own.penalty ? QString::number(*own.penalty, 'g', 6) : QString());
    QVariantList laps;
    for (const EventPtr& passage : trialPassages(model, uint(stop->BibNumber()), uint(stop->Run()))) {
        Result passed;
        timesOf(model, passage, passed);
        laps << trialEntry(model, passage, passed);
    }
    trial.insert(QStringLiteral("Laps"), laps);
    return trial;
}

// Leaves the time, the lap time and the list of trials untouched; callers set those themselves,
// differently in each case.
void VintageCarsTrainingThread::emitEmptyResultTexts(int index)
{
    emit lapDataChanged(index, QString());
    emit speedDataChanged(index, QString());
    emit stopRankChanged(index, QString());
    emit avgDevChanged(index, QString());
    emit sumDevChanged(index, QString());
}

// --- The row's texts ---

void VintageCarsTrainingThread::showRow(int index)
{
    DisplayRow shown = row(index);
    // Row 0 is the exception: it stays on show with a status that empties other rows, as long as
    // it has a bib number.
    if (!shown.bibNumber || (index != 0 && (shown.status & Bits::BelowFinishedMask))) {
        emitEmptyTexts(index);
        return;
    }
    emit bibNumberChanged(index, QString::number(*shown.bibNumber));
    // ToClear is compared as a value under the mask, so status bits outside the mask do not affect
    // the choice.
    const bool toClear = (shown.status & Bits::BelowFinishedMask) == Bits::ToClear;
    if (toClear)
        moveToNextRun(shown);
    emit runChanged(index, QString::number(shown.run.value_or(0)));
    keepBaseTime(index, shown);
    if (!toClear) {
        // This is a redisplay, not a new passage: with output false nothing goes to the serial
        // lines, the printer or the board again.
        showPassage(index, false);
        return;
    }
    // A row cleared without a time keeps the time texts it has and gets an empty list. Otherwise
    // the row returns to its base time, or zero, with trial 1 waiting.
    if (shown.status != Bits::ToClearNoTime) {
        emit timeChanged(index, DateTime::displayNetTime(qlonglong(shown.baseTime.value_or(0))));
        emit lapTimeChanged(index, DateTime::displayNetTime(qlonglong(0)));
        emit lapsChanged(index, {trialPlaceholder(1)});
    } else {
        emit lapsChanged(index, {});
    }
    emitEmptyResultTexts(index);
    showCurrentTrial(index);
    // Comes last, once the cleared texts are out, and marks the clearing as done so that it is not
    // repeated on the next display.
    setRowStatus(index, Bits::Cleared);
}

// Shows the row's latest passage; output is true only when the passage must also go to serial,
// printer and board. A missing passage or a start returns early and is never sent out from here.
void VintageCarsTrainingThread::showPassage(int index, bool output)
{
    const DisplayRow shown = row(index);
    emit bibNumberChanged(index, shown.bibNumber ? QString::number(*shown.bibNumber) : QString());
    emit runChanged(index, shown.run ? QString::number(*shown.run) : QString());
    showCurrentTrial(index);
    const EventPtr passage = shown.lastPassage;
    EventsListModelEx* model = events();
    // Nothing has been timed yet in these cases, so the results are emptied and trial 1 is offered
    // as the next. The model is tested here because everything below dereferences it.
    if (!passage || !model || uint(passage->LogicalChannel()) == Qiv3Enum::QSTART) {
        if (!passage && index == 0) {
            emit timeChanged(index, DateTime::displayNetTime(qlonglong(shown.baseTime.value_or(0))));
            emit lapTimeChanged(index, DateTime::displayNetTime(qlonglong(0)));
        }
        emitEmptyResultTexts(index);
        emit lapsChanged(index, {trialPlaceholder(1)});
        return;
    }
    Result times;
    timesOf(*model, passage, times);
    if (passage->hasFlag(NA_FLAG)) {
        emit timeChanged(index, tr("DNF"));
        emit lapTimeChanged(index, QString());
        emit lapDataChanged(index, QString());
        emit speedDataChanged(index, QString());
        emit avgDevChanged(index, QString());
        emit sumDevChanged(index, QString());
        emit lapsChanged(index, {});
        if (!output)
            return;
        dropNotFinishedFromBoard(index, shown);
        sendSerial(passage, 'A');
        printLine(passage, PrintOutput::NotFinishedKind, PrintOutput::PrintAlways);
        // The passage is handed over, so printAllData need not search for it; the block then
        // prints DNF in place of the deviations and the time.
        printAllData(uint(passage->BibNumber()), uint(passage->Run()), uint(passage->LogicalChannel()), passage,
                     boost::none);
        return;
    }
    QString lap;
    if (times.lapTime) {
        lap = tr("# TR ", "Trial") + QString::number(trialOf(*passage).number) + QLatin1Char(' ')
              + DateTime::displayNetTime(qlonglong(*times.lapTime));
    }
    emit lapDataChanged(index, lap);
    // Without one of these status bits the time fields are left alone. The running lap time is
    // sent through the same lapTimeChanged signal, and writing here regardless would overwrite it.
    if (shown.status & (Bits::ShowLap | Bits::ShowStop | Bits::ShowStopToPrint)) {
        emit timeChanged(index, shownTimeText(times));
        emit lapTimeChanged(index, timeText(times.lapTime));
        if (shown.status & Bits::ArrivalShownMask)
            emit stopRankChanged(index, stopRankText(times));
    }
    emit speedDataChanged(index, speedsText(times));
    showCurrentTrial(index);
    // The run's own deviations, as the deviation printout has them: the
    // times above may carry the earlier runs, the deviations never do.
    Result own;
    runTimesOf(*model, passage, own);
    emit avgDevChanged(index, roundedDeviation(own.averagePenalty));
    emit sumDevChanged(index, own.penalty ? QString::number(*own.penalty, 'g', 6) : QString());
    emit lapsChanged(index, trialsOfRun(*model, times));
    if (output)
        outputPassage(index, shown, times);
}

// The stored passage goes to serial and to the time-of-day line first, whatever its channel. An
// intermediate tube then ends in outputLap; only a stop goes on to the printed block and the
// arrival on the board.
void VintageCarsTrainingThread::outputPassage(int index, const DisplayRow& shown, const Result& times)
{
    const EventPtr passage = shown.lastPassage;
    sendSerial(passage, SerialStored);
    printLine(passage, PrintOutput::TimeOfDayKind, 0);
    if (times.logicalChannel != Qiv3Enum::QSTOP) {
        outputLap(index, shown, times);
        return;
    }
    if (!printsEveryNetTimeAtStop()) {
        // With no race or no printer just this print is skipped; the board is still updated below.
        if (PrintOutput* printer = race() ? race()->printer() : nullptr)
            printer->printEventTimes(shown.bibNumber.value_or(0), true, &times);
    }
    // No result is passed because these times may include earlier runs; printBlock then calculates
    // the run's own.
    printAllData(uint(passage->BibNumber()), uint(passage->Run()), Qiv3Enum::QSTOP, passage, boost::none);
    showArrivalOnBoard(shown, times);
}

// Shows the trial being driven, which is one past the latest passage, and its reference time.
void VintageCarsTrainingThread::showCurrentTrial(int index)
{
    const EventPtr passage = row(index).lastPassage;
    EventsListModelEx* model = events();
    const auto referenceText = [model](uint channel) {
        // A channel without a reference gives an empty text here, unlike the placeholder in the
        // trial list, which shows 0.
        if (!model || !EventPenalties(*model).existsReferenceTime(channel))
            return QString();
        return trimmedTime(EventPenalties(*model).getReferenceTicks(channel));
    };
    if (!passage) {
        emit currentTrialChanged(index, QStringLiteral("1"));
        emit currentReferenceTimeChanged(index, referenceText(1));
        return;
    }
    const uint channel = uint(passage->LogicalChannel());
    if (channel == Qiv3Enum::QSTOP) {
        // After the stop the number is the count of the race's references, not one derived from
        // the car's passages: with four references it reads 4 even if a tube was missed.
        const int trials = race() ? race()->referenceTimesTable().size() : 0;
        emit currentTrialChanged(index, QString::number(trials));
        emit currentReferenceTimeChanged(index, referenceText(Qiv3Enum::QSTOP));
        return;
    }
    // After channel 2 the car is on trial 3, with the reference of channel 3.
    emit currentTrialChanged(index, QString::number(channel + 1));
    emit currentReferenceTimeChanged(index, referenceText(channel + 1));
}

} // namespace Kx::Qiv3::UI
