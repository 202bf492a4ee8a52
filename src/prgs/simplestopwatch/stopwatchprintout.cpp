/*
 * Writes receipt text for a run's header, for single results and for a whole run to the race's
 * printer. The public print methods fetch the printer, return quietly without one, lock its mutex
 * and hand over to helpers that expect the lock to be held. printAllData keeps that lock while it
 * calls printRunHeader and printResult, which lock again, so the mutex has to be recursive. The
 * configuration chooses between the hippodrome block and the stopwatch block. Distances are
 * handled in centimetres and divided by 100 for printing.
 */
#include "prgs/simplestopwatch/stopwatchprintout.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/speedtext.h"
#include "core/utils.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/weathersource.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

constexpr int poFeedMode = 0;
constexpr int poFeedAttribute = 0;
constexpr int poTextMode = 1;
constexpr int poTextAttribute = 2;
// Time layouts: a time with three leading blanks, a plain time, a gap.
constexpr uint poIndentedTime = Qiv3Enum::QFMT_RUNNING | 0x300;
// The layouts are joined with the race's precision by a bitwise OR in printTimeLine, so the two
// must not share bits.
constexpr uint poPlainTime = Qiv3Enum::QFMT_RUNNING;
constexpr uint poGapTime = Qiv3Enum::QFMT_GAP;
// The speed time of a radio passage: seven leading blanks.
constexpr uint poSpeedTimeLayout = Qiv3Enum::QFMT_RUNNING | 0x700;
// Centimetres in a kilometre: a reduction is the time per kilometre.
constexpr qint64 poCentimetresPerKilometre = 100000;
const QString poStars = QStringLiteral("************************");
const QString poUnderline = QStringLiteral("________________________\r\n");

bool poIsStopRow(const Result& result)
{
    return result.logicalChannel == Qiv3Enum::QSTOP;
}

// A row without an event never counts as a box row.
bool poIsBoxRow(const Result& result)
{
    return result.event && result.event->hasFlag(EventFlags::QPISTA_R);
}

// A missing number becomes 0, which printStopwatchTitle treats like any stop other than the first:
// a label without a number.
uint poStopNumberOf(const Result& result)
{
    return uint(result.aux.value_or(0));
}

// A translated text with its number put in: a translation is never a
// format.
QString poWithNumber(QString text, const char* field, qint64 number)
{
    // Replaces the field as plain text: "N%-5u" with 42 becomes "N42" and three blanks. A
    // translation that lacks the field is printed unchanged instead of reading a wrong argument.
    return text.replace(QLatin1String(field), QString::asprintf(field, uint(number)));
}

} // namespace

StopwatchPrintout::StopwatchPrintout(RunningRace* race, Settings settings)
    : m_race(race), m_settings(std::move(settings))
{
}

// A printer is found only through a race, so code that runs after a successful check of this
// pointer may use m_race without testing it again.
PrintOutput* StopwatchPrintout::printer() const
{
    return m_race ? m_race->printer() : nullptr;
}

uint StopwatchPrintout::precision() const
{
    return m_race ? m_race->timePrecision() : 0;
}

// --- The run's header ---

void StopwatchPrintout::printRunHeader(uint bibNumber, uint run, bool isOffline) const
{
    PrintOutput* out = printer();
    if (!out)
        return;
    // Held for the whole header, so that no other holder of this mutex can print between its
    // lines.
    QMutexLocker lock(&out->mutex());
    out->printText(poTextMode, poTextAttribute, poStars);
    if (m_settings.configuration == SSEnum::CRONO_IPPODROMI) {
        out->printText(poTextMode, poTextAttribute, tr("Race") + QStringLiteral(" %1\r\n").arg(bibNumber));
        out->printText(poTextMode, poTextAttribute, m_settings.sequenceName + QStringLiteral("\r\n"));
        const uint total = m_race->getAverageSpeedLength(0);
        // The total is in centimetres: 160000 prints as 1600m. A total of 0 means no known
        // distance and gives no line.
        if (!isOffline && total != 0)
            out->printText(poTextMode, poTextAttribute, tr("DISTANCE") + QStringLiteral(": %1m\r\n").arg(total / 100));
        out->printText(poTextMode, poTextAttribute, poStars);
        out->printLineFeed(1);
    } else if (m_settings.isHandleBibNumber) {
        // In this mode the run is printed as the trial and the bib number as the heat: run 2 with
        // bib 5 gives "Trial 2 Heat 5" in the untranslated text.
        out->printText(poFeedMode, poFeedAttribute,
                       tr("Trial") + QStringLiteral(" %1 ").arg(run) + tr("Heat") +
                           QStringLiteral(" %1\r\n").arg(bibNumber));
    } else {
        out->printNumberLine(bibNumber, run, false, PrintOutput::PaperFeed, EventPtr(), true);
    }
}

// --- One result ---

void StopwatchPrintout::printResult(const Result& result, bool isOffline) const
{
    PrintOutput* out = printer();
    // Both block printers dereference netTime without a test, so a result without one has to stop
    // here.
    if (!out || !result.netTime)
        return;
    QMutexLocker lock(&out->mutex());
    if (m_settings.configuration == SSEnum::CRONO_IPPODROMI)
        printHippodromeResult(*out, result, isOffline);
    else
        printStopwatchResult(*out, result);
}

// Returns 0 when there is no events list or no event; the caller then falls back to the channel
// number in the label and leaves out the reduction.
uint StopwatchPrintout::coveredDistance(const Result& result) const
{
    const EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    if (!events || !result.event)
        return 0;
    return EventPenalties(*events).getSpeedBaseLength(result.event, EventPtr());
}

void StopwatchPrintout::printHippodromeResult(PrintOutput& out, const Result& result, bool isOffline) const
{
    const uint covered = coveredDistance(result);
    const uint total = m_race->getAverageSpeedLength(0);
    // A split is named by the distance still to run: 40000 covered of 160000 prints "SPLIT 1200m".
    // The comparison keeps the unsigned subtraction from wrapping when more than the total is
    // covered. The three labels are 13 columns wide for numbers within their field, so the times
    // line up.
    if (poIsStopRow(result))
        out.printText(poFeedMode, poFeedAttribute, QStringLiteral("ARRIVE       "));
    else if (covered != 0 && total != 0)
        out.printf(poFeedMode, poFeedAttribute, "SPLIT %4um  ", (total >= covered ? total - covered : 0) / 100);
    else
        out.printf(poFeedMode, poFeedAttribute, "SPLIT #%-3u   ", result.logicalChannel);
    // A time entered by keyboard is marked with a star behind it.
    const bool byKeyboard = result.event && result.event->hasFlag(EventFlags::KEYB_FLAG);
    printTimeLine(out, poTextMode, poTextAttribute, poIndentedTime, *result.netTime, byKeyboard ? '*' : 0);
    if (!isOffline && covered != 0)
        printReduction(out, *result.netTime, covered);
    if (!isOffline && result.averageSpeed)
        printSpeedLine(out, *result.averageSpeed);
    // The first lap gets no lap block, and neither does any lap when only splits are wanted. The
    // length is looked up by the logical channel, the index under which applyHippodromeSequence
    // stores it, QSTOP included.
    if (result.logicalChannel != Qiv3Enum::QLAP1 && result.lapTime && !m_settings.isPrintOnlySplit) {
        out.printText(poFeedMode, poFeedAttribute, tr("LAP") + QStringLiteral("          "));
        printTimeLine(out, poTextMode, poTextAttribute, poIndentedTime, *result.lapTime);
        const uint lapLength = m_race->getAverageSpeedLength(int(result.logicalChannel));
        if (!isOffline && lapLength != 0)
            printReduction(out, *result.lapTime, lapLength);
        if (!isOffline && result.lapSpeed)
            printSpeedLine(out, *result.lapSpeed);
    }
    printWeather(result);
    out.printText(poFeedMode, poFeedAttribute, poUnderline);
}

// Scales a time to one kilometre: 96000 over 160000 centimetres gives 60000. Multiplying before
// dividing keeps the digits an integer division would lose. The callers rule out a length of 0,
// which would divide by zero.
void StopwatchPrintout::printReduction(PrintOutput& out, qint64 time, uint centimetres) const
{
    qint64 reduction = time * poCentimetresPerKilometre / qint64(centimetres);
    // Rounds the variable in place, so it has to come before the print.
    DateTime::roundNetTime(reduction);
    out.printText(poFeedMode, poFeedAttribute, QStringLiteral("REDUCTION    "));
    printTimeLine(out, poTextMode, poTextAttribute, poIndentedTime, reduction);
}

void StopwatchPrintout::printSpeedLine(PrintOutput& out, double speed) const
{
    // Label, speed and unit fill the line's 24 columns.
    out.printf(poFeedMode, poFeedAttribute, "SPEED          %6.2f%s", speed, qPrintable(m_race->getSpeedString()));
}

void StopwatchPrintout::printStopwatchResult(PrintOutput& out, const Result& result) const
{
    const bool reduced = out.isReducedPrintout();
    // A box row prints its time alone, without stop number, lap or gap, but still gets the speeds
    // and weather below.
    if (poIsBoxRow(result)) {
        out.printText(poFeedMode, poFeedAttribute,
                      m_settings.configuration == SSEnum::AUTOMOBILISMO ? QStringLiteral("   BOX    ")
                                                                        : QStringLiteral("   SLR    "));
        printTimeLine(out, poTextMode, poTextAttribute, poPlainTime, *result.netTime);
    } else {
        // The stop number gets a line of its own except on a reduced printout without bib
        // handling. That is exactly the case in which printStopwatchTitle puts the number into the
        // label, so it is printed once; the two conditions must change together.
        if (poIsStopRow(result) && (!reduced || m_settings.isHandleBibNumber)) {
            out.printf(poTextMode, poTextAttribute, "   #%-5u", poStopNumberOf(result));
            if (result.aux2)
                out.printText(poTextMode, poTextAttribute, poWithNumber(tr("N%-5u", "Number"), "%-5u", *result.aux2));
            out.printCrLf(1);
        }
        printStopwatchTitle(out, result);
        printTimeLine(out, poTextMode, poTextAttribute, poPlainTime, *result.netTime);
        if (result.lapTime && !m_settings.isPrintOnlySplit) {
            out.printText(poFeedMode, poFeedAttribute, QStringLiteral("   LAP    "));
            printTimeLine(out, poTextMode, poTextAttribute, poPlainTime, *result.lapTime);
        }
        // The gap is left out on a reduced printout even when it is known.
        if (!reduced && result.sequenceTime) {
            out.printText(poFeedMode, poFeedAttribute, QStringLiteral("   GAP    "));
            printTimeLine(out, poTextMode, poTextAttribute, poGapTime, *result.sequenceTime);
        }
    }
    printSpeeds(out, result);
    printWeather(result);
    // Separates this block from the next; reduced printouts and AUTOMOBILISMO go without it.
    if (!reduced && m_settings.configuration != SSEnum::AUTOMOBILISMO)
        out.printCrLf(1);
}

// Prints just the label and leaves the line open for the time that follows. The order of the cases
// matters: the configuration first, then the reduced stop, then later stops, then numbered splits.
void StopwatchPrintout::printStopwatchTitle(PrintOutput& out, const Result& result) const
{
    const QString split = tr("SLR", "Split run");
    if (m_settings.configuration == SSEnum::AUTOMOBILISMO) {
        out.printText(poFeedMode, poFeedAttribute, tr("   T      ", "Time"));
        return;
    }
    const uint stopNumber = poStopNumberOf(result);
    if (poIsStopRow(result) && out.isReducedPrintout() && !m_settings.isHandleBibNumber) {
        // Always 11 columns: the number takes what the label leaves.
        const QString number = stopNumber < 1000    ? QString::asprintf("#%-3u", stopNumber)
                               : stopNumber < 10000 ? QString::asprintf("#%-4u", stopNumber)
                                                    : QString::asprintf("#%-5u", stopNumber);
        // Stop 7 gives "#7  SLR" and four blanks. The number field grows from 3 to 5 places with
        // the value, and the padding shrinks to match.
        out.printText(poFeedMode, poFeedAttribute, (number + split).leftJustified(11, QLatin1Char(' ')));
        return;
    }
    // Stops after the first carry no split number, just blanks in its place, which keeps the label
    // as wide as the numbered one.
    if (poIsStopRow(result) && stopNumber != 1) {
        out.printText(poFeedMode, poFeedAttribute, QStringLiteral("   ") + split + QStringLiteral("    "));
        return;
    }
    // The split is numbered one past the previous channel: after channel 2 it is 3, and with no
    // previous channel it is 1.
    const uint splitNumber = result.previousChannel ? *result.previousChannel + 1 : 1;
    out.printText(poFeedMode, poFeedAttribute,
                  QStringLiteral("   ") + split + QString::asprintf("%-3u ", splitNumber));
}

void StopwatchPrintout::printSpeeds(PrintOutput& out, const Result& result) const
{
    const QByteArray unit = m_race ? m_race->getSpeedString().toLatin1() : QByteArray();
    // The speed is right-justified to 6 places, so that the units stand below each other.
    const auto speedLine = [&out, &unit](const QString& label, double speed) {
        out.printText(poTextMode, poTextAttribute,
                      QStringLiteral("   ") + label + QStringLiteral(" = ") + speedText(speed).rightJustified(6)
                          + QLatin1Char(' ') + QString::fromLatin1(unit) + QStringLiteral("\r\n"));
    };
    // The radio time decides whether anything is printed: with a speed worked out, the speed is
    // shown, otherwise the time itself with its channel's name.
    if (result.radioSpeedTime) {
        if (result.radioSpeed) {
            speedLine(tr("RSpe", "RSpe is Radio speed"), *result.radioSpeed);
        } else {
            const QString channel = Utils::getLogicalChannelString(result.logicalChannel);
            QString label = tr("   Ts%6.6s      ", "Ts is Time speed");
            // Does by hand what %6.6s would do: a longer name is cut to 6 characters and a shorter
            // one is filled with blanks on the left. The translation is thus never used as a
            // format.
            label.replace(QLatin1String("%6.6s"), channel.left(6).rightJustified(6, QLatin1Char(' ')));
            out.printText(poFeedMode, poFeedAttribute, label);
            out.printTime(poFeedMode, poFeedAttribute, poSpeedTimeLayout, result.radioSpeedTime, 0, 0, true);
        }
    }
    if (result.averageSpeed)
        speedLine(tr("ASpe", "ASpe is Average speed"), *result.averageSpeed);
    if (result.lapSpeed)
        speedLine(tr("LSpe", "LSpe is lap speed"), *result.lapSpeed);
}

void StopwatchPrintout::printTimeLine(PrintOutput& out, int mode, int attribute, uint layout, qint64 time,
                                      char suffix) const
{
    // The time comes first and the day offset after it, with the line end requested in that second
    // call; the two belong together in this order.
    out.printTime(mode, attribute, precision() | layout, time, 0, suffix, false);
    out.printDaysOffset(time, PrintOutput::CrLf);
}

void StopwatchPrintout::printWeather(const Result& result) const
{
    // Without a race or a weather source nothing is printed.
    if (WeatherSource* clima = m_race ? m_race->clima() : nullptr)
        clima->printClimaData(result.bibNumber, result.run, result.logicalChannel, result.event);
}

// --- Every result of a run ---

QVector<Result> StopwatchPrintout::resultsOf(uint bibNumber, uint run) const
{
    QVector<Result> rows;
    const ResultsListModel* results = m_race ? m_race->resultsModel() : nullptr;
    if (!results)
        return rows;
    const int count = results->rowCount();
    for (int row = 0; row < count; ++row) {
        // A row that yields no result is skipped, and matching results are copied, so the sort
        // below leaves the race's own list alone.
        const boost::optional<Result> result = results->getResult(row);
        if (result && result->bibNumber == bibNumber && result->run == run)
            rows << *result;
    }
    // The sort key: false sorts before true, which puts rows without an event first. Events follow
    // by ticks, missing ticks counting as 0, and equal ticks are settled by row index: of two
    // events at 500 in rows 8 and 3, row 3 comes first.
    const auto order = [](const Result& result) {
        if (!result.event)
            return std::make_tuple(false, qint64(0), qint64(0));
        return std::make_tuple(true, result.event->Ticks().value_or(0), qint64(result.event->RowIndex()));
    };
    // Rows without an event share one key, and the stable sort keeps them in the order of the
    // results list.
    std::stable_sort(rows.begin(), rows.end(),
                     [&order](const Result& a, const Result& b) { return order(a) < order(b); });
    return rows;
}

void StopwatchPrintout::printAllData(uint bibNumber, uint run, bool printHeader, bool isOffline) const
{
    PrintOutput* out = printer();
    if (!out)
        return;
    // Taken outside the try block, so it is still held while a failure is logged and is released
    // on every way out.
    QMutexLocker lock(&out->mutex());
    try {
        printAllDataLocked(*out, bibNumber, run, printHeader, isOffline);
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "SimpleStopwatchThread::printAllData()", __FILE__,
                                           __LINE__);
    }
}

void StopwatchPrintout::printAllDataLocked(PrintOutput& out, uint bibNumber, uint run, bool printHeader,
                                           bool isOffline) const
{
    if (printHeader)
        printRunHeader(bibNumber, run, isOffline);
    // The start line belongs to AUTOMOBILISMO whatever the setting says; the other configurations
    // print it on request. It is left out when no start is found for the bib and run.
    const EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    if (events && (m_settings.configuration == SSEnum::AUTOMOBILISMO || m_settings.isPrintStartTime)) {
        const EventPtr start =
            EventSearch(*events, m_race).findStart(QVariant(), bibNumber, run, EventPtr(), false, false, nullptr, 0);
        if (start)
            out.printEventLine(start, uint(PrintOutput::TimeOfDayKind), PrintOutput::PrintAlways);
    }
    // Each call locks the printer again within the lock already held, and passes over results
    // without a net time.
    for (const Result& result : resultsOf(bibNumber, run))
        printResult(result, isOffline);
}

} // namespace Kx::Qiv3::UI
