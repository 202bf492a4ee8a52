// The deviation printout of a vintage car's run: one block on the receipt
// printer with the car's deviations, time and speed, then a section per
// trial. Its value lines are a 10-column label and a 14-column value, 24
// characters in all, printed without line end: the printer goes on to the
// next line by itself once a line is full.
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/result.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <cmath>
#include <exception>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

constexpr int LabelWidth = 10;
constexpr int ValueWidth = 14;
const QString Separator = QStringLiteral("============\r\n");
const QString LineEnd = QStringLiteral("\r\n");
// The passages that may close the printed run: no speed impulse, annulled
// one.
constexpr qint64 PrintedPassageExcludedFlags = SPEED_BIT_FLAG | ANN_FLAG;

void print(PrintOutput& printer, const QString& text)
{
    printer.printText(1, 2, text, false);
}

// One value line; n blanks after a time at the race's precision.
void printValue(PrintOutput& printer, const QString& label, const QString& value, int n)
{
    print(printer, VintageCarsTrainingThread::padRight(label, LabelWidth)
                       + VintageCarsTrainingThread::padLeft(value, n, ValueWidth));
}

QString speedValue(double speed, const QString& unit)
{
    return QString::number(speed, 'f', 1) + unit;
}

bool belongsTo(const Result& result, const Entities::Event& passage)
{
    return result.bibNumber == quint32(passage.BibNumber()) && result.run == quint32(passage.Run())
           && result.logicalChannel == quint32(passage.LogicalChannel());
}

} // namespace

QString VintageCarsTrainingThread::padRight(const QString& text, int width)
{
    if (text.size() > width)
        return text.left(width);
    return text.leftJustified(width, QLatin1Char(' '));
}

QString VintageCarsTrainingThread::padLeft(const QString& text, int n, int width)
{
    if (text.size() > width)
        return text.left(width);
    // A value with no room for all its trailing blanks keeps to its field
    // all the same: the printer's next line would start inside it.
    const int leading = qMax(width - text.size() - n, 0);
    const int trailing = qBound(0, n, width - text.size() - leading);
    return QString(leading, QLatin1Char(' ')) + text + QString(trailing, QLatin1Char(' '));
}

void VintageCarsTrainingThread::printAllData(uint bibNumber, uint run, uint logicalChannel, EventPtr passage,
                                             const boost::optional<Result>& result)
{
    EventsListModelEx* model = events();
    PrintOutput* printer = race() ? race()->printer() : nullptr;
    if (!model || !printer)
        return;
    if (!passage) {
        EventSearch search(*model, race());
        EventFilter filter;
        search.clearFilter(filter, true);
        filter.bibNumber = bibNumber;
        filter.run = run;
        filter.logicalChannel = logicalChannel;
        filter.nandMask = PrintedPassageExcludedFlags;
        passage = search.find(filter, false);
        if (!passage)
            return;
    }
    try {
        QMutexLocker lock(&printer->mutex());
        printBlock(*printer, *model, passage, result);
    } catch (const std::exception& failure) {
        // The block ends where it stood; the printer is free again.
        KX_LOG_EXCEPTION(failure);
    }
}

void VintageCarsTrainingThread::printBlock(PrintOutput& printer, EventsListModelEx& model, const EventPtr& passage,
                                           const boost::optional<Result>& result)
{
    const uint bibNumber = uint(passage->BibNumber());
    const uint run = uint(passage->Run());
    print(printer, Separator);
    QString header = QStringLiteral("N.%1 ").arg(bibNumber);
    if (run >= 2)
        header += tr("Run") + QLatin1Char(' ') + QString::number(run);
    print(printer, header + LineEnd);
    printer.printAthleteName(bibNumber, run, PrintOutput::CrLf);
    const int n = race() ? int(race()->timePrecision()) : 0;
    const QString unit = race() ? race()->getSpeedString() : QString();
    if (passage->hasFlag(NA_FLAG)) {
        print(printer, tr("DNF") + LineEnd);
    } else {
        const Result times = summaryTimes(model, passage, result);
        printValue(printer, tr("Avg dev.", "Average deviation"), roundedDeviation(times.averagePenalty), n);
        printValue(printer, tr("Sum dev.", "Sum deviation"), roundedDeviation(times.penalty), n);
        printValue(printer, tr("Time"), trimmedTime(times.netTime), n);
        if (times.averageSpeed)
            printValue(printer, tr("Avg Speed"), speedValue(*times.averageSpeed, unit), 0);
    }
    for (const EventPtr& trial : trialPassages(model, bibNumber, run)) {
        print(printer, Separator);
        if (!trial->hasFlag(NA_FLAG))
            printTrialSection(printer, model, trial);
    }
    print(printer, Separator + LineEnd);
}

// A caller's result may hold the deviations of the earlier runs too: the
// block is the run's, as on the screen.
Result VintageCarsTrainingThread::summaryTimes(EventsListModelEx& model, const EventPtr& passage,
                                               const boost::optional<Result>& result) const
{
    Result own;
    runTimesOf(model, passage, own);
    if (!result || !belongsTo(*result, *passage))
        return own;
    Result times = *result;
    times.penalty = own.penalty;
    times.averagePenalty = own.averagePenalty;
    return times;
}

void VintageCarsTrainingThread::printTrialSection(PrintOutput& printer, EventsListModelEx& model,
                                                  const EventPtr& trial)
{
    Result times;
    runTimesOf(model, trial, times);
    const int n = race() ? int(race()->timePrecision()) : 0;
    const QString unit = race() ? race()->getSpeedString() : QString();
    const Trial number = trialOf(*trial);
    const uint length = race() ? race()->getAverageSpeedLength(number.lengthKey) : 0;
    QString line = tr("# TR ", "Trial") + QString::number(number.number);
    if (length != 0)
        line += QLatin1Char(' ') + QString::number(length / 100) + QLatin1Char('m');
    print(printer, line + LineEnd);
    const EventPenalties penalties(model);
    printValue(printer, tr("Ref. Time"), trimmedTime(penalties.getReferenceTicks(times.logicalChannel)), n);
    printValue(printer, tr("Time"), trimmedTime(trialTime(times)), n);
    printValue(printer, tr("Difference"),
               DateTime::displayPenalty(passageDeviation(model, times), Qiv3Enum::QFMT_GAP), n);
    if (const boost::optional<double> own = trial->Penalty())
        printValue(printer, tr("Penalties"), DateTime::displayPenalty(std::fabs(*own), Qiv3Enum::QFMT_RUNNING), n);
    if (times.lapSpeed)
        printValue(printer, tr("TR Speed", "Trial speed"), speedValue(*times.lapSpeed, unit), 0);
    if (times.averageSpeed)
        printValue(printer, tr("Avg Speed"), speedValue(*times.averageSpeed, unit), 0);
}

} // namespace Kx::Qiv3::UI
