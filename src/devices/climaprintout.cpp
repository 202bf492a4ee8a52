/*
 * Formats weather values as lines of a fixed layout for the printer. printClimaBlock writes the
 * heading, the date and the hour, lets printClimaLines add the values and closes with a row of
 * asterisks; printClimaLines also works alone. The labels pass through labelOf, so the equals
 * signs stand in one column. No state is kept here: the output goes straight to the printer passed
 * in.
 */
#include "devices/climaprintout.h"

#include "core/datetime.h"
#include "events/printoutput.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

namespace {

constexpr int LabelWidth = 10;
constexpr int TextMode = 1;
constexpr int TextAttribute = 2;
constexpr int FeedMode = 0;
constexpr int FeedAttribute = 0;

// A translated label fitted to its width, ready for "%s".
QByteArray labelOf(const QString& translated)
{
    // The width is fitted before the conversion to UTF-8: an accented letter counts as one
    // character there but takes more than one byte here.
    return ClimaPrintout::padClimaLabel(translated).toUtf8();
}

} // namespace

QString ClimaPrintout::padClimaLabel(const QString& label)
{
    // "Temperature" has eleven characters and becomes "Temperatu."; a label of exactly ten passes
    // unchanged, and "Humidity" gets two blanks.
    if (label.size() > LabelWidth)
        return label.left(LabelWidth - 1) + QLatin1Char('.');
    return label.leftJustified(LabelWidth, QLatin1Char(' '));
}

void ClimaPrintout::printClimaLines(PrintOutput& printer, const ClimaValues& values)
{
    // The labels are texts of the translations: they go in as arguments.
    if (values.temperature)
        printer.printf(TextMode, TextAttribute, "%s= %+5.1f°C\r\n", labelOf(QCoreApplication::translate("Clima", "Air temp.", "Max 10 chars")).constData(),
                       double(*values.temperature));
    // The format prints the sign for positive values too and fills to five characters: 3.2 comes
    // out as " +3.2" and -12.5 as "-12.5".
    if (values.snowTemperature)
        printer.printf(TextMode, TextAttribute, "%s= %+5.1f°C\r\n", labelOf(QCoreApplication::translate("Clima", "Snow temp", "Max 10 chars")).constData(),
                       double(*values.snowTemperature));
    if (values.dewpoint)
        printer.printf(TextMode, TextAttribute, "%s= %+5.1f°C\r\n", labelOf(QCoreApplication::translate("Clima", "Dew point", "Max 10 chars")).constData(),
                       double(*values.dewpoint));
    if (values.windSpeed)
        printer.printf(TextMode, TextAttribute, "%s= %5.1fm/s\r\n", labelOf(QCoreApplication::translate("Clima", "Air speed", "Max 10 chars")).constData(),
                       double(*values.windSpeed));
    if (values.windDirection)
        printer.printf(TextMode, TextAttribute, "%s=   %3d°\r\n", labelOf(QCoreApplication::translate("Clima", "Direction", "Max 10 chars")).constData(),
                       *values.windDirection);
    // The doubled percent sign prints a single one, so 65 ends the line as "65%RU".
    if (values.humidity)
        printer.printf(TextMode, TextAttribute, "%s=   %3d%%RU\r\n", labelOf(QCoreApplication::translate("Clima", "Humidity", "Max 10 chars")).constData(),
                       *values.humidity);
    if (values.pressure)
        printer.printf(TextMode, TextAttribute, "%s=   %3dhPa\r\n", labelOf(QCoreApplication::translate("Clima", "Pressure", "Max 10 chars")).constData(),
                       *values.pressure);
}

void ClimaPrintout::printClimaBlock(PrintOutput& printer, const ClimaValues& values, qint64 now)
{
    printer.printText(TextMode, TextAttribute,
                      QCoreApplication::translate("Clima", "*** CLIMATIC DATA ***") + QStringLiteral("\r\n"));
    printer.printText(TextMode, TextAttribute, QCoreApplication::translate("Clima", "Date : "));
    // Date and hour are both taken from the same now, so a block printed around midnight cannot
    // mix two days.
    printer.printDate(TextMode, TextAttribute, now, true);
    printer.printText(TextMode, TextAttribute, QCoreApplication::translate("Clima", "Hour : "));
    printer.printTime(TextMode, TextAttribute, DateTime::TimeOfDayFormat, now, 0, 0, true);
    printClimaLines(printer, values);
    printer.printText(FeedMode, FeedAttribute, QStringLiteral("*************\r\n\r\n"));
}

} // namespace Kx::Qiv3::UI
