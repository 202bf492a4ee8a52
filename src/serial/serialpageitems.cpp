/*
 * Describes the items of the devices setup page as records and writes an edited item back to the
 * settings of its line. One constant table lists the lines, another the kinds of item, and
 * lineOffersItem decides which pairs exist. devicesSetupItems walks these pairs to build the
 * records, and findDeviceItem walks the same pairs to turn an id back into line and kind, so the
 * id is what ties a shown item to the setting it changes. The output protocols offered and the
 * choice of one are handled here as well, without the tables.
 */
#include "core/swenum.h"
#include "events/seriallinenames.h"
#include "events/swimmingrules.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <array>

namespace Kx::Qiv3::UI {

namespace {

// The context is spelled out because a free function has no tr of its own; a text without a
// translation comes back unchanged.
QString serialPageText(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::UI::Serial", text);
}

// What one item of the devices setup page sets on its line.
enum class DeviceItemKind { Speed, Online, Offline, TickType, TickDelay, DataType, BibOnSarvel };

struct DeviceItemDefinition
{
    DeviceItemKind kind;
    const char* idPrefix;
};

// The items of a line, in the page's order: A and B have them all, the USB
// line no data type, Bluetooth and the TCP server no speed (the Bluetooth
// line a bib switch in place of the data type).
struct DeviceLineDefinition
{
    SerialEnum::SerialType line;
    const char* idSuffix;
    bool hasSpeed;
    bool hasDataType;
    bool hasBibOnSarvel;
};

constexpr std::array<DeviceLineDefinition, 5> devicePageLines{{
    {SerialEnum::SER_PCA, "A", true, true, false},
    {SerialEnum::SER_PCB, "B", true, true, false},
    {SerialEnum::SER_USB, "USB", true, false, false},
    {SerialEnum::BLUETOOTH, "BT", false, false, true},
    {SerialEnum::SERVER_TCP, "TCP", false, false, false},
}};

// DataType and BibOnSarvel share a prefix, which works only while no line offers both:
// "serialDataTypeA" is a data type, "serialDataTypeBT" the bib switch. A line with both flags set
// would give two items the same id, and findDeviceItem would find only the first.
constexpr std::array<DeviceItemDefinition, 7> devicePageItems{{
    {DeviceItemKind::Speed, "serialSpeed"},
    {DeviceItemKind::Online, "pcOnlineOn"},
    {DeviceItemKind::Offline, "pcOfflineOn"},
    {DeviceItemKind::TickType, "serialTickType"},
    {DeviceItemKind::TickDelay, "tickDelay"},
    {DeviceItemKind::DataType, "serialDataType"},
    {DeviceItemKind::BibOnSarvel, "serialDataType"},
}};

bool lineOffersItem(const DeviceLineDefinition& line, DeviceItemKind kind)
{
    switch (kind) {
    case DeviceItemKind::Speed:
        return line.hasSpeed;
    case DeviceItemKind::DataType:
        return line.hasDataType;
    case DeviceItemKind::BibOnSarvel:
        return line.hasBibOnSarvel;
    // Online, Offline, TickType and TickDelay have no flag, as every line has them. A new kind
    // that only some lines offer needs a case of its own, or it appears on all five.
    default:
        return true;
    }
}

QString deviceItemId(const DeviceItemDefinition& item, const DeviceLineDefinition& line)
{
    return QLatin1String(item.idPrefix) + QLatin1String(line.idSuffix);
}

struct FoundDeviceItem
{
    DeviceItemKind kind = DeviceItemKind::Speed;
    SerialEnum::SerialType line = SerialEnum::SER_NONE;
    bool found = false;
};

// Builds the id of each offered pair and compares it, instead of cutting the given id apart, so
// only ids that devicesSetupItems hands out are found: "serialSpeedBT" is not, because that line
// offers no speed. Without a match the result has found set to false, and its kind and line mean
// nothing.
FoundDeviceItem findDeviceItem(const QString& id)
{
    for (const DeviceLineDefinition& line : devicePageLines)
        for (const DeviceItemDefinition& item : devicePageItems)
            if (lineOffersItem(line, item.kind) && deviceItemId(item, line) == id)
                return {item.kind, line.line, true};
    return {};
}

QVariantMap pageChoice(const QString& text, int value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

QVariantList speedChoices()
{
    QVariantList choices;
    // The enumerators serve as value and as shown text alike, so each must be the speed itself.
    for (int speed : {SerialEnum::SER_SPEED_1200, SerialEnum::SER_SPEED_2400, SerialEnum::SER_SPEED_4800,
                      SerialEnum::SER_SPEED_9600, SerialEnum::SER_SPEED_19200, SerialEnum::SER_SPEED_38400,
                      SerialEnum::SER_SPEED_57600, SerialEnum::SER_SPEED_115200})
        choices.append(pageChoice(QString::number(speed), speed));
    return choices;
}

QVariantList tickTypeChoices()
{
    return {pageChoice(serialPageText("Disabled"), SerialEnum::SER_TICK_DISABLED),
            pageChoice(serialPageText("1 s"), SerialEnum::SER_TICK_SEC),
            pageChoice(serialPageText("1/10 s"), SerialEnum::SER_TICK_DEC)};
}

QVariantList dataTypeChoices()
{
    return {pageChoice(serialPageText("No"), SerialEnum::STANDARD_DATA_TYPE),
            pageChoice(serialPageText("Radio In"), SerialEnum::RADIO_IN),
            pageChoice(serialPageText("Modem out"), SerialEnum::MODEM_OUT)};
}

// Takes whatever converts to an int, so the text "9600" passes like the number. The setters cast
// the value to an enum right after this check, which keeps numbers that are not on offer out of
// the settings.
bool isOneOfChoices(const QVariantList& choices, const QVariant& value)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        return false;
    for (const QVariant& choice : choices)
        if (choice.toMap().value(QStringLiteral("value")).toInt() == number)
            return true;
    return false;
}

} // namespace

QVariantList Serial::devicesSetupItems(qlonglong tickDelay) const
{
    QVariantList items;
    // The tables give 26 records: six each for A and B, five each for USB and Bluetooth, four for
    // TCP.
    for (const DeviceLineDefinition& line : devicePageLines) {
        for (const DeviceItemDefinition& item : devicePageItems) {
            if (!lineOffersItem(line, item.kind))
                continue;
            QVariantMap record{{QStringLiteral("id"), deviceItemId(item, line)},
                               {QStringLiteral("group"), serialLineName(line.line)}};
            auto describe = [&record](const QString& title, const char* type, const QVariant& value) {
                record.insert(QStringLiteral("title"), title);
                record.insert(QStringLiteral("type"), QLatin1String(type));
                record.insert(QStringLiteral("value"), value);
            };
            switch (item.kind) {
            case DeviceItemKind::Speed:
                describe(serialPageText("Speed"), "list", int(getSerialSpeed(line.line)));
                record.insert(QStringLiteral("listModel"), speedChoices());
                break;
            case DeviceItemKind::Online:
                describe(serialPageText("Online Data"), "bool", getPcOnlineOn(line.line));
                break;
            case DeviceItemKind::Offline:
                describe(serialPageText("Offline Data"), "bool", getPcOfflineOn(line.line));
                break;
            case DeviceItemKind::TickType:
                describe(serialPageText("Running Time Tick"), "list", int(getSerialTickType(line.line)));
                record.insert(QStringLiteral("listModel"), tickTypeChoices());
                break;
            case DeviceItemKind::TickDelay:
                // The delay comes in as an argument because it belongs to no line; the bounds only
                // go into the record, and nothing in this function holds the value to them.
                describe(serialPageText("Tick delay [ms]"), "number", tickDelay);
                record.insert(QStringLiteral("min"), 0);
                record.insert(QStringLiteral("max"), MaxTickDelayMs);
                // Every line shows the one delay: the others follow a change.
                record.insert(QStringLiteral("reloadOnChange"), true);
                break;
            case DeviceItemKind::DataType:
                describe(serialPageText("Radio"), "list", int(getSerialDataType(line.line)));
                record.insert(QStringLiteral("listModel"), dataTypeChoices());
                break;
            case DeviceItemKind::BibOnSarvel:
                // The switch is a view of the line's data type: it is on for MODEM_OUT alone, so
                // RADIO_IN shows as off, and switching it off stores STANDARD_DATA_TYPE.
                describe(serialPageText("Set Bib Number on Sarvel"), "bool",
                         getSerialDataType(line.line) == SerialEnum::MODEM_OUT);
                break;
            }
            // The group's name shows in the description line of its items.
            record.insert(QStringLiteral("description"), record.value(QStringLiteral("group")));
            items.append(record);
        }
    }
    return items;
}

// Recognises the ids of the shared delay, such as "tickDelayUSB", which setDevicesSetupItem
// refuses; a caller has to ask here and store the delay itself.
bool Serial::isTickDelayItem(const QString& id)
{
    const FoundDeviceItem found = findDeviceItem(id);
    return found.found && found.kind == DeviceItemKind::TickDelay;
}

bool Serial::setDevicesSetupItem(const QString& id, const QVariant& value)
{
    const FoundDeviceItem found = findDeviceItem(id);
    if (!found.found)
        return false;
    switch (found.kind) {
    case DeviceItemKind::Speed:
        if (!isOneOfChoices(speedChoices(), value))
            return false;
        setSerialSpeed(found.line, SerialEnum::SerialSpeedType(value.toInt()));
        return true;
    case DeviceItemKind::Online:
        setPcOnlineOn(found.line, value.toBool());
        return true;
    case DeviceItemKind::Offline:
        setPcOfflineOn(found.line, value.toBool());
        return true;
    case DeviceItemKind::TickType:
        if (!isOneOfChoices(tickTypeChoices(), value))
            return false;
        setSerialTickType(found.line, SerialEnum::SerialTickType(value.toInt()));
        return true;
    case DeviceItemKind::DataType:
        if (!isOneOfChoices(dataTypeChoices(), value))
            return false;
        setSerialDataType(found.line, SerialEnum::SerialDataType(value.toInt()));
        return true;
    case DeviceItemKind::BibOnSarvel:
        setSerialDataType(found.line, value.toBool() ? SerialEnum::MODEM_OUT : SerialEnum::STANDARD_DATA_TYPE);
        return true;
    case DeviceItemKind::TickDelay:
        return false;
    }
    return false;
}

QVariantList Serial::offeredProtocols(int swimmingConfiguration)
{
    QVariantList protocols{
        pageChoice(serialPageText("Corvantis Standard Protocol"), SerialEnum::CORVANTIS_QIV2_PROTOCOL),
        pageChoice(serialPageText("Corvantis Extended Protocol"), SerialEnum::CORVANTIS_PROTOCOL),
        pageChoice(serialPageText("Radio modem protocol"), SerialEnum::RADIO_MODEM_PROTOCOL),
        pageChoice(serialPageText("ALGE GAZ protocol"), SerialEnum::ALGE_PROTOCOL),
        pageChoice(serialPageText("ALGE 8001 protocol"), SerialEnum::ALGE_8001_PROTOCOL),
        pageChoice(serialPageText("ALGE Timy protocol"), SerialEnum::ALGE_TIMY_PROTOCOL)};
    // A negative configuration is kept from the cast and gets the six general protocols; a rowing
    // one gets a seventh.
    if (swimmingConfiguration >= 0
        && SwimmingRules::isRowingConfiguration(SWEnum::Configuration(swimmingConfiguration)))
        protocols.append(pageChoice(serialPageText("Finish lynx protocol"), SerialEnum::FINISHLYNX_PROTOCOL));
    return protocols;
}

bool Serial::chooseOutputProtocol(int protocol)
{
    // The check is against the range of the enum, not against offeredProtocols, so the
    // configuration plays no part here.
    if (protocol < 0 || protocol >= SerialEnum::MAX_PROTOCOL_TYPE)
        return false;
    setOutputProtocol(SerialEnum::ProtocolType(protocol));
    return true;
}

} // namespace Kx::Qiv3::UI
