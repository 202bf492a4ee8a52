/*
 * Turns the typed fields and check boxes of a printout request into values to filter by: window
 * limits, a run number and pairs of flag masks. Typed texts are trimmed before they are tested,
 * and a refusal goes back to the caller as a value, an "error" entry in the map or -1. The race
 * statistics request also goes on to print, once both of its numbers pass.
 */
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/typedmoment.h"
#include "printer/printer.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

namespace {

// Whole decimal digits only, so that "1e2", " 3" or "-1" are refused.
int printoutFieldNumber(const QString& text, int max)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return -1;
    // Six digits at most get this far, so toInt cannot overflow. With a max of 999, "007" gives 7
    // and "1000" gives -1.
    const int number = text.toInt();
    return number <= max ? number : -1;
}

// Never in a list of the other printouts nor of the times of day: what
// does not time a competitor.
constexpr qint64 printoutListsLeftOut = EventFlags::AUX_BIT_FLAG | EventFlags::SPEED_BIT_FLAG
                                        | EventFlags::SKIPPED_LAP_FLAG | EventFlags::FORERUNNER_FLAG
                                        | EventFlags::USED_FORERUNNER_FLAG;

QVariantMap printoutFlagMasks(qint64 orFlag, qint64 nandFlag)
{
    return {{QStringLiteral("orFlag"), orFlag}, {QStringLiteral("nandFlag"), nandFlag}};
}

// One end of the window: none when both texts are empty; false when one
// of them is wrong, with the error of that field.
bool printoutWindowEnd(const QString& timeText, const QString& dateText, const char* timeError,
                       const char* dateError, QVariantMap& limits, const QString& key)
{
    const QString time = timeText.trimmed();
    const QString date = dateText.trimmed();
    // No limit at this end: the map gets no key for it.
    if (time.isEmpty() && date.isEmpty())
        return true;
    qint64 ticks = 0;
    // The time is required, so a date alone ends in the time error. The ticks serve this test
    // only; the moment stored below comes from typedMoment.
    if (time.isEmpty() || !DateTime::stringToTimeWithPoint(time, ticks, false, ':', '.')) {
        limits.insert(QStringLiteral("error"), Printer::tr(timeError));
        return false;
    }
    const boost::optional<qint64> moment = typedMoment(time, date);
    if (!moment) {
        limits.insert(QStringLiteral("error"), Printer::tr(dateError));
        return false;
    }
    limits.insert(key, *moment);
    return true;
}

} // namespace

// Tests last events, From and To in this order and stops at the first wrong field. Without an
// error, an absent key means that its field was left empty.
QVariantMap Printer::timesOfDayLimits(const QString& fromTime, const QString& fromDate, const QString& toTime,
                                      const QString& toDate, const QString& lastEvents)
{
    QVariantMap limits;
    const QString last = lastEvents.trimmed();
    if (!last.isEmpty()) {
        const int count = printoutFieldNumber(last, 999999);
        if (count < 1) {
            limits.insert(QStringLiteral("error"), tr("Error in inserting last events"));
            return limits;
        }
        limits.insert(QStringLiteral("lastEvents"), count);
    }
    // A new map with the error alone, so that a count already accepted does not travel beside it.
    if (!printoutWindowEnd(fromTime, fromDate, QT_TR_NOOP("Error in inserting From time"),
                           QT_TR_NOOP("Error in inserting From date"), limits, QStringLiteral("fromTicks")))
        return {{QStringLiteral("error"), limits.value(QStringLiteral("error"))}};
    if (!printoutWindowEnd(toTime, toDate, QT_TR_NOOP("Error in inserting To time"),
                           QT_TR_NOOP("Error in inserting To date"), limits, QStringLiteral("toTicks")))
        return {{QStringLiteral("error"), limits.value(QStringLiteral("error"))}};
    return limits;
}

// An empty field gives 0 and a wrong one -1. A typed "0" counts as wrong, so 0 keeps its one
// meaning.
int Printer::runOfField(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const int run = printoutFieldNumber(trimmed, Qiv3Enum::QMAX_RUN_NUMBER);
    return run >= 1 ? run : -1;
}

QVariantMap Printer::otherPrintoutFilter(const QString& list)
{
    const qint64 leftOut = printoutListsLeftOut | EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG;
    if (list == QLatin1String("DNF"))
        return printoutFlagMasks(EventFlags::NA_FLAG, leftOut);
    if (list == QLatin1String("DNS"))
        return printoutFlagMasks(EventFlags::NP_FLAG, leftOut);
    if (list == QLatin1String("DSQ"))
        return printoutFlagMasks(EventFlags::SQ_FLAG | EventFlags::EL_FLAG, leftOut);
    // An unknown list name gives an empty map, with neither mask.
    return {};
}

QVariantMap Printer::timesOfDayFilter(bool start, bool stop, bool lap, bool otherEvents, bool annulled,
                                      bool skipped)
{
    // A row shows when it is of a checked kind: an unchecked kind's bit
    // leaves it out, and without the other events a row needs one of the
    // three kinds.
    constexpr qint64 timedKinds = EventFlags::START_BIT_FLAG | EventFlags::STOP_BIT_FLAG | EventFlags::LAP_BIT_FLAG;
    qint64 leftOut = 0;
    if (!start)
        leftOut |= EventFlags::START_BIT_FLAG;
    if (!stop)
        leftOut |= EventFlags::STOP_BIT_FLAG;
    if (!lap)
        leftOut |= EventFlags::LAP_BIT_FLAG;
    if (!otherEvents)
        leftOut |= EventFlags::AUX_BIT_FLAG | EventFlags::SPEED_BIT_FLAG;
    if (!annulled)
        leftOut |= EventFlags::ANN_FLAG;
    if (!skipped)
        leftOut |= EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
    // With start alone checked, nandFlag holds the stop, lap, aux, speed, annulled and skipped
    // bits. With the other events checked, orFlag is 0, as asking for a timed kind would shut them
    // out.
    return printoutFlagMasks(otherEvents ? 0 : timedKinds, leftOut);
}

QString Printer::eventStateText(qlonglong flag)
{
    // The states can add up, as in "ANN DNF"; a flag with none of them gives an empty text.
    QStringList states;
    if (flag & EventFlags::ANN_FLAG)
        states.append(tr("ANN"));
    if (flag & (EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG))
        states.append(tr("SKIPPED"));
    if (flag & EventFlags::NA_FLAG)
        states.append(tr("DNF"));
    if (flag & EventFlags::NP_FLAG)
        states.append(tr("DNS"));
    return states.join(QLatin1Char(' '));
}

bool Printer::printRaceStatisticsAsked(const QString& runText, const QString& groupText)
{
    const int run = runOfField(runText);
    const int group = printoutFieldNumber(groupText.trimmed(), 999);
    // An empty run (0) and a wrong one (-1) both fail here. Group 0 is accepted, but an empty
    // group is not, since the digit test wants at least one digit.
    if (run < 1 || group < 0)
        return false;
    printRaceStatistics(uint(run), uint(group));
    return true;
}

} // namespace Kx::Qiv3::UI
