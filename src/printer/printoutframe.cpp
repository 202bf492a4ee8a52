/*
 * Prints the opening and the closing that long printouts share, and holds two helpers, one that
 * reports a stopped printout and one that formats an athlete's name. Header and footer consist of
 * several printText() pieces sent while the printer's mutex is held, so text printed by another
 * thread cannot land between them. The mutex is recursive, so a printout that already holds it can
 * call both.
 */
#include "printer/printer.h"

#include "race/runningrace.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

constexpr int ErrorMessageMs = 3000;
// Hours and minutes.
constexpr uint HourFormat = 8;

// The application's date pattern: only the order of day and month varies
// on paper.
QString printedDatePattern()
{
    // 3 April 2024 gives "04/03/2024" for the month-first setting and "03/04/2024" for any other.
    return CoreContext::dateFormat() == Qiv3Enum::DATE_FORMAT_MM_DD_YYYY ? QStringLiteral("MM/dd/yyyy")
                                                                         : QStringLiteral("dd/MM/yyyy");
}

} // namespace

void Printer::printRaceHeader(const QString& title)
{
    QMutexLocker lock(&m_mutex);
    const QString crLf = QStringLiteral("\r\n");
    printText(TextMode, TextAttribute, title + crLf);
    // Without an open race, or without its entity, the header ends after the title.
    const RunningRace* race = runningRace();
    const Entities::EntityPtr<Entities::Race> entity = race ? race->race() : Entities::EntityPtr<Entities::Race>();
    if (!entity)
        return;
    if (!entity->RaceName().isEmpty())
        printText(TextMode, TextAttribute, tr("Race name") + QStringLiteral(":") + crLf + entity->RaceName() + crLf);
    if (entity->RaceDate()) {
        const QString date = entity->RaceDate()->date().toString(printedDatePattern());
        // An invalid date formats to an empty text, and then the whole line is left out, label
        // included.
        if (!date.isEmpty())
            printText(TextMode, TextAttribute, tr("Race date") + QStringLiteral(": ") + date + crLf);
    }
    if (!entity->Category_().isEmpty())
        printText(TextMode, TextAttribute, tr("Category") + QStringLiteral(": ") + entity->Category_() + crLf);
    if (!entity->Place_().isEmpty())
        printText(TextMode, TextAttribute, tr("Place") + QStringLiteral(": ") + entity->Place_() + crLf);
}

void Printer::printStandardFooter()
{
    QMutexLocker lock(&m_mutex);
    // Read once, so that the date and the hour belong to the same instant even when printing runs
    // past midnight.
    const qint64 now = DateTime::getDateTime();
    printLineFeed(1);
    printText(TextMode, TextAttribute, tr("Date") + QStringLiteral(": "));
    printText(TextMode, TextAttribute, DateTime::displayDate(now) + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("Hour") + QStringLiteral(": "));
    printText(TextMode, TextAttribute, DateTime::displayTime(now, HourFormat));
    printLineFeed(1);
    printText(ListMode, ListCloseAttribute, QString());
}

void Printer::reportPrintoutError(const QString& label, const char* function, const std::exception& failure)
{
    Utils::showInfoMessage(label + QStringLiteral(": ") + QString::fromLocal8Bit(failure.what()), ErrorMessageMs,
                           QStringLiteral("#d12f2f"));
    // __FILE__ and __LINE__ point here, not at the failure, so the function name is what
    // identifies the printout in the log.
    Exceptions::inlineExceptionHandler(failure.what(), function, __FILE__, __LINE__);
}

QString Printer::athleteDisplayName(const QString& surname, const QString& name)
{
    QString shownName = name;
    // "doe" and "john" give "DOE John", while a two-letter "al" stays as typed. The size test also
    // keeps at(0) away from an empty name, and the trim removes the space left by a missing part.
    if (shownName.size() > 2)
        shownName[0] = shownName.at(0).toUpper();
    return (surname.toUpper() + QLatin1Char(' ') + shownName).trimmed();
}

} // namespace Kx::Qiv3::UI
