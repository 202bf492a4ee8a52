/*
 * Builds the records a settings page shows for the printer and takes the page's changes back. The
 * switch tables tie each record's id to a property of Printer: settingsItems() reads the value
 * through that id and writeSetting() writes it through the same one. The serial choice has its own
 * branch in both, and both take the permitted masks from printoutSerialChoices(). Titles are
 * translated anew at each call, so a list fetched earlier keeps its old language.
 */
#include "core/serialenum.h"
#include "events/seriallinenames.h"
#include "printer/printer.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <array>

namespace Kx::Qiv3::UI {

namespace {

QString printerPageText(const char* text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP entries below, or the lookup finds
    // no translation and gives back the source text.
    return QCoreApplication::translate("Kx::Qiv3::UI::Printer", text);
}

// The switches of the page, in its order; the serial choice comes before
// the last one.
struct PrinterSwitchItem
{
    // Serves as the page's item id and as the name given to property() and setProperty(). It must
    // match the Qt property letter for letter, or the value reads as false.
    const char* id;
    const char* title;
};

constexpr std::array<PrinterSwitchItem, 6> printerPageSwitches{{
    {"isPrintCrono", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Times of day Printout")},
    {"isReducedPrintout", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Reduced Printout")},
    {"isPrintGap", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Print gap on ranking")},
    {"isNamePrintoutEnabled", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Name Printout")},
    {"isNationPrintoutEnabled", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Nation Printout")},
    {"isTotalPrintingEnabled", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Total printing")},
}};
// Its record follows the serial choice, so it stays outside the array, and code that walks the
// switches has to handle it separately.
constexpr PrinterSwitchItem printConfigurationSwitch{
    "isPrintConfiguration", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Print configuration")};
constexpr const char* printoutToSerialId = "sendPrintoutToSerial";

// The lines a printout may also go to, as channel masks.
QVariantList printoutSerialChoices()
{
    auto choice = [](const QString& text, int mask) {
        return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("value"), mask}};
    };
    return {choice(printerPageText("None"), SerialEnum::SERIAL_CHANNEL_NONE),
            choice(serialLineName(SerialEnum::SER_PCA), SerialEnum::SERIAL_CHANNEL_PCA),
            choice(serialLineName(SerialEnum::SER_PCB), SerialEnum::SERIAL_CHANNEL_PCB),
            choice(serialLineName(SerialEnum::SER_USB), SerialEnum::SERIAL_CHANNEL_USB),
            choice(serialLineName(SerialEnum::BLUETOOTH), SerialEnum::SERIAL_CHANNEL_BLUETOOTH),
            choice(serialLineName(SerialEnum::SERVER_TCP), SerialEnum::SERIAL_CHANNEL_SERVER_TCP),
            choice(printerPageText("All"), SerialEnum::SERIAL_CHANNEL_ALL)};
}

// Guards writeSetting(): setProperty() with an undeclared name would add a dynamic property to the
// printer.
bool isPrinterSwitchId(const QString& id)
{
    if (id == QLatin1String(printConfigurationSwitch.id))
        return true;
    for (const PrinterSwitchItem& item : printerPageSwitches)
        if (id == QLatin1String(item.id))
            return true;
    return false;
}

} // namespace

QVariantList Printer::settingsItems() const
{
    const QString group = printerPageText("Printer");
    auto switchRecord = [this, &group](const PrinterSwitchItem& item) {
        const QString title = printerPageText(item.title);
        return QVariantMap{{QStringLiteral("id"), QLatin1String(item.id)}, {QStringLiteral("title"), title},
                           {QStringLiteral("group"), group}, {QStringLiteral("description"), title},
                           {QStringLiteral("type"), QStringLiteral("bool")},
                           {QStringLiteral("value"), property(item.id).toBool()}};
    };
    QVariantList items;
    for (const PrinterSwitchItem& item : printerPageSwitches)
        items.append(switchRecord(item));
    const QString serialTitle = printerPageText("Printout on Serial port");
    items.append(QVariantMap{{QStringLiteral("id"), QLatin1String(printoutToSerialId)},
                             {QStringLiteral("title"), serialTitle}, {QStringLiteral("group"), group},
                             {QStringLiteral("description"), serialTitle}, {QStringLiteral("type"), QStringLiteral("list")},
                             {QStringLiteral("value"), sendPrintoutToSerial()},
                             {QStringLiteral("listModel"), printoutSerialChoices()}});
    items.append(switchRecord(printConfigurationSwitch));
    return items;
}

bool Printer::writeSetting(const QString& id, const QVariant& value)
{
    // toBool() converts other types too: the number 0 or the text "false" turns the switch off,
    // the text "on" turns it on.
    if (isPrinterSwitchId(id))
        return setProperty(id.toLatin1().constData(), value.toBool());
    if (id != QLatin1String(printoutToSerialId))
        return false;
    // toInt() gives 0 for text that is no number, so this flag, not the result, tells a failed
    // conversion from a real 0.
    bool isNumber = false;
    const int mask = value.toInt(&isNumber);
    if (!isNumber)
        return false;
    // Only an exact choice passes. Two masks combined are refused, unless the combination is
    // itself a listed choice.
    for (const QVariant& choice : printoutSerialChoices())
        if (choice.toMap().value(QStringLiteral("value")).toInt() == mask) {
            setSendPrintoutToSerial(mask);
            return true;
        }
    return false;
}

} // namespace Kx::Qiv3::UI
