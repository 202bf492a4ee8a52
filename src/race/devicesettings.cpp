/*
 * Stores the settings of a race's printer, serial lines, displayboard, weather station, start
 * light and modem as named values of the race, and puts them back into the devices. Plain settings
 * run through tables that pair a stored name with a device property, a kind and a default; saving
 * and loading share the same table. Values that need converting, such as optional numbers, port
 * tables, intervals and pauses, are written and read by hand under the same names on both sides. A
 * device the race does not have is skipped.
 */
#include "race/devicesettings.h"

#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/displayboardlist.h"
#include "events/modemlink.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/weathersource.h"
#include "race/logcategories.h"
#include "race/runningrace.h"
#include "race/settingkey.h"
#include "race/settingtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace Kx::Qiv3::UI {

namespace {

using K = SettingKind;

// A row gives the stored name, the device's property, the kind and the default. Stored names are
// what saved races hold, so a changed spelling would no longer find the old values. The table is
// built at the first call and then shared by save and load.
const SettingKeys& printerKeys()
{
    static const SettingKeys keys{
        {"PrinterIsPrintCrono", "isPrintCrono", K::Bool, true},
        {"PrinterIsNamePrintoutEnabled", "isNamePrintoutEnabled", K::Bool, false},
        {"PrinterIsNationPrintoutEnabled", "isNationPrintoutEnabled", K::Bool, false},
        {"PrinterIsReducedPrintout", "isReducedPrintout", K::Bool, false},
        {"PrinterIsTotalPrintingEnabled", "isTotalPrintingEnabled", K::Bool, true},
        {"PrinterSendPrintoutToSerial", "sendPrintoutToSerial", K::Int, 0},
        {"PrinterIsPrintGap", "isPrintGap", K::FlagNumber, true},
    };
    return keys;
}

// Separate from the offline table because the offline run and group are handled between the two,
// in saving as in loading.
const SettingKeys& serialOnlineKeys()
{
    static const SettingKeys keys{
        {"SerialIsTimeOnline", "isTimeOnline", K::Bool, true},
        {"SerialIsTotalTimeOnline", "isTotalTimeOnline", K::Bool, true},
        {"SerialIsRunTimeOnline", "isRunTimeOnline", K::Bool, true},
        {"SerialIsLapTimeOnline", "isLapTimeOnline", K::Bool, false},
        {"SerialIsSkippedOnline", "isSkippedOnline", K::Bool, false},
        {"SerialIsSpeedOnline", "isSpeedOnline", K::Bool, false},
    };
    return keys;
}

// Has one setting without an online counterpart, isNpNaSqOffline; the three time settings default
// to on and the rest to off, as they do online.
const SettingKeys& serialOfflineKeys()
{
    static const SettingKeys keys{
        {"SerialIsTimeOffline", "isTimeOffline", K::Bool, true},
        {"SerialIsTotalTimeOffline", "isTotalTimeOffline", K::Bool, true},
        {"SerialIsRunTimeOffline", "isRunTimeOffline", K::Bool, true},
        {"SerialIsLapTimeOffline", "isLapTimeOffline", K::Bool, false},
        {"SerialIsNpNaSqOffline", "isNpNaSqOffline", K::Bool, false},
        {"SerialIsSkippedOffline", "isSkippedOffline", K::Bool, false},
        {"SerialIsSpeedOffline", "isSpeedOffline", K::Bool, false},
    };
    return keys;
}

// A table of one row, so that the counter can be handled last, after the port tables.
const SettingKeys& serialCounterKeys()
{
    static const SettingKeys keys{{"SerialCounter", "serialCounter", K::UInt, 0U}};
    return keys;
}

// An absent displayboard key leaves the board's value (no default).
const SettingKeys& displayboardSpeedKeys()
{
    // Apart from the other board settings so that the speed comes first, before the pauses and the
    // remaining properties.
    static const SettingKeys keys{{"DisplayboardSerialSpeed", "serialSpeed", K::Long32, {}}};
    return keys;
}

const SettingKeys& displayboardKeys()
{
    static const SettingKeys keys{
        {"DisplayboardNationVisible", "isNationVisible", K::Bool, {}},
        {"DisplayboardTimeWithoutPoint", "isTimeWithoutPoint", K::Bool, {}},
        {"DisplayboardBlockAfterFirstArrival", "stopAfterFirstArrival", K::Bool, {}},
        {"DisplayboardShowLapOnDisplayboard", "showLap", K::Bool, {}},
        {"DisplayboardShowLapRank", "isShowLapRank", K::Bool, {}},
        {"DisplayboardMaxScroll", "maxScrollIndex", K::UInt, {}},
        {"DisplayboardVisualizationMode", "visualizationMode", K::UInt, {}},
        {"DisplayboardRankingTimeInGap", "isRankingTimeInGap", K::Bool, {}},
        {"DisplayboardRotatingRankByPage", "isRotatingRankByPage", K::Bool, {}},
        {"DisplayboardIsShowUnicodeText", "isShowUnicodeText", K::Bool, {}},
        {"DisplayboardIsShowUnicodeTextAccent", "isShowUnicodeTextAccent", K::Bool, {}},
        {"DisplayboardIsUnicodeTextDefaultDisplayboardFont", "isUnicodeTextDefaultDisplayboardFont", K::Bool, {}},
        {"DisplayboardIsRunningTimeWithDecimal", "isRunningTimeWithDecimal", K::Bool, {}},
        {"DisplayboardNetPort", "netPort", K::Int, {}},
    };
    return keys;
}

// The board settings whose text is not their property's value: the pauses
// in whole seconds, which load back as hold ticks (a pause of 12.5 s comes
// back as 12 s), the rolling ranking's pause in hundredths and the tick
// delay in ticks, as the boards keep them. An absent key leaves the board's
// value.
struct BoardUnitKey
{
    const char* key;
    // UInt or LongLong.
    SettingKind kind;
    // Reads the board's value in the unit that is stored. The lambdas in the table capture
    // nothing, which lets them convert to these plain function pointers.
    qlonglong (*stored)(const BoardOutput& board);
    // Takes a number in the stored unit and converts it to the board's where the two differ.
    void (*restore)(BoardOutput& board, qlonglong value);
};

uint holdOf(qlonglong seconds)
{
    // Whole seconds go in, so the fraction lost at saving does not come back. The loader reads the
    // pauses as unsigned numbers, so no negative value arrives here; the result has to fit a uint.
    return uint(seconds) * BoardOutput::HoldTicksPerSecond;
}

const QVector<BoardUnitKey>& displayboardUnitKeys()
{
    // The stop and lap pauses change their unit on the way back, through holdOf. The tick delay
    // and the scroll pause go through unchanged in both directions. The tick delay alone needs the
    // 64-bit kind, which the loader uses to choose how it reads the value.
    static const QVector<BoardUnitKey> keys{
        {"DisplayboardStopPause", K::UInt,
         [](const BoardOutput& board) { return qlonglong(board.stopPause()); },
         [](BoardOutput& board, qlonglong seconds) { board.setStopHold(holdOf(seconds)); }},
        {"DisplayboardLapPause", K::UInt,
         [](const BoardOutput& board) { return qlonglong(board.lapPause()); },
         [](BoardOutput& board, qlonglong seconds) { board.setLapHold(holdOf(seconds)); }},
        {"DisplayboardTickDelay", K::LongLong,
         [](const BoardOutput& board) { return board.tickDelayTicks(); },
         [](BoardOutput& board, qlonglong ticks) { board.setTickDelayTicks(ticks); }},
        {"DisplayboardPauseScroll", K::UInt,
         [](const BoardOutput& board) { return qlonglong(board.pauseScrollHundredths()); },
         [](BoardOutput& board, qlonglong hundredths) { board.setPauseScrollHundredths(uint(hundredths)); }},
    };
    return keys;
}

// The weather station keeps its own value when the race has none; the
// race's value leaves the application's setting as it is.
const SettingKeys& climaKeys()
{
    static const SettingKeys keys{{"IsPrintClimaEnabled", "racePrintClimaEnabled", K::Bool, {}}};
    return keys;
}

const SettingKeys& semaKeys()
{
    // Enum settings are stored as 32-bit numbers, so renumbering an enum would change the meaning
    // of races already saved. Sequence types, intervals and times do not fit a row and are handled
    // separately in the save and load methods.
    static const SettingKeys keys{
        {"SemaSequenceMode", "sequenceMode", K::Long32, int(SemaEnum::SEQUENCE_MODE_MANUAL)},
        {"SemaTabType", "semaTabType", K::Long32, int(SemaEnum::TAB_BEEPER_QUARN_2)},
        {"SemaSetTimeFalseStart", "setTimeFalseStart", K::LongLong, 0LL},
        {"SemaLegalTimeFalseStart", "legalTimeFalseStart", K::LongLong, 0LL},
        {"SemaLogicalFalseStart", "logicalChannelFalseStart", K::UInt, 1U},
        {"SemaLogicalBlueFalseStart", "logicalChannelBlueFalseStart", K::UInt, uint(Qiv3Enum::QNO_LOGICAL_CHANNEL)},
        {"SemaIsCheckFalseStart", "isCheckFalseStart", K::Bool, false},
        {"SemaIsGenerateStart", "isGenerateStart", K::Bool, false},
        {"SemaOffMode", "offMode", K::Long32, int(SemaEnum::SEMA_OFF_MODE_OFF)},
    };
    return keys;
}

const SettingKeys& semaClosingKeys()
{
    // Loaded after the sequence types, the intervals and the times, and saved in the same place.
    static const SettingKeys keys{
        {"SemaIsSkipOutOfWindow", "isSkipOutOfWindow", K::Bool, false},
        {"SemaIsRestartWithNextMinute", "isRestartWithNextMinute", K::Bool, true},
        {"SemaIsInternalSound", "isInternalSound", K::Bool, true},
    };
    return keys;
}

const SettingKeys& modemKeys()
{
    // The two type settings are enum values kept as numbers. The phone numbers are a list and are
    // stored separately under PhoneNumbersKey.
    static const SettingKeys keys{
        {"PrintNetTimeModem", "printNetTimeModem", K::Bool, false},
        {"ForceDisplayboardOnStopModem", "forceDisplayboardOnStopModem", K::Bool, false},
        {"ModemType", "modemType", K::Long32, int(ModemEnum::MODEM_TYPE_DISABLED)},
        {"ModemSerialType", "modemSerialType", K::Long32, int(ModemEnum::SER_NONE)},
    };
    return keys;
}

// These names are shared by the save and the load method, so the two cannot drift apart. The
// serial names are spelled out in both methods and have to be changed in both.
const QString SemaSequenceTypeKey = QStringLiteral("SemaSequenceType");
const QString SemaIntervalKey = QStringLiteral("SemaInterval");
const QString SemaStartTimeKey = QStringLiteral("SemaStartTime");
const QString SemaStartDateKey = QStringLiteral("SemaStartDate");
const QString SemaRepetitionTimeKey = QStringLiteral("SemaRepetitionTime");
const QString PhoneNumbersKey = QStringLiteral("PhoneNumbers");
const QString DisplayboardsKey = QStringLiteral("Displayboards");

// The time of day of a tick count, never negative.
qint64 timeOfDay(qint64 ticks)
{
    // The remainder takes the sign of the dividend in C++, so a count before zero needs a day
    // added: -1 becomes TicksPerDay - 1. A count of two and a half days gives half a day.
    const qint64 rest = ticks % TicksPerDay;
    return rest < 0 ? rest + TicksPerDay : rest;
}

qint64 midnightOf(qint64 ticks)
{
    // Rounds down to the start of the day for negative counts as well: -1 gives -TicksPerDay, not
    // 0.
    return ticks - timeOfDay(ticks);
}

QString intervalsText(const QMap<StartLight::IntervalKey, StartLight::Interval>& intervals)
{
    // Follows the map's key order, so equal intervals give the same text. An empty map gives "[]",
    // which is not an empty text: on loading it clears the light's intervals, while an absent
    // value keeps them.
    QJsonArray array;
    for (auto it = intervals.cbegin(); it != intervals.cend(); ++it) {
        // The pair that forms the map key becomes an array of two numbers, the form that
        // intervalsOf asks for. The member names must match those read there.
        array.append(QJsonObject{{QStringLiteral("key"), QJsonArray{it.key().first, it.key().second}},
                                 {QStringLiteral("time"), it.value().time},
                                 {QStringLiteral("sound"), int(it.value().sound)},
                                 {QStringLiteral("color"), int(it.value().color)},
                                 {QStringLiteral("isFalseStartWindow"), it.value().isFalseStartWindow}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// A JSON number as a 32-bit integer; 0 for anything else.
int int32Of(const QJsonValue& value)
{
    // Checks the range before narrowing, so 3000000000 gives 0 and does not wrap to a negative
    // number.
    const boost::optional<qint64> number = SettingText::integerOf(value);
    return number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()
               ? int(*number)
               : 0;
}

// The intervals of a "SemaInterval" text; none when the text is no list
// (logged). An element without a key of two numbers is passed over.
boost::optional<QMap<StartLight::IntervalKey, StartLight::Interval>> intervalsOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // None tells the caller to keep the light's intervals; an empty map, from a valid but empty
    // list, tells it to replace them.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcRace) << "Start light intervals kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QMap<StartLight::IntervalKey, StartLight::Interval> intervals;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject object = element.toObject();
        const QJsonArray key = object.value(QStringLiteral("key")).toArray();
        // An element that is no object turns into an empty one and fails here too, as does a key
        // of one or three numbers. The other elements are still read.
        if (key.size() != 2 || !SettingText::integerOf(key.at(0)) || !SettingText::integerOf(key.at(1))) {
            qCWarning(lcRace) << "Start light interval passed over: it has no key";
            continue;
        }
        StartLight::Interval interval;
        // A missing time, sound or color reads as 0 and a missing window flag as false; the
        // interval is kept all the same.
        interval.time = int32Of(object.value(QStringLiteral("time")));
        interval.sound = SemaEnum::SemaSound(int32Of(object.value(QStringLiteral("sound"))));
        interval.color = SemaEnum::SemaColor(int32Of(object.value(QStringLiteral("color"))));
        interval.isFalseStartWindow = object.value(QStringLiteral("isFalseStartWindow")).toBool();
        // Of two elements with the same key the later one stays.
        intervals.insert({int32Of(key.at(0)), int32Of(key.at(1))}, interval);
    }
    return intervals;
}

// The texts between the commas, without the empty ones.
QStringList phoneNumbersOf(const QString& text)
{
    // The text "12,,34," gives 12 and 34, and an empty text gives an empty list. Spaces around a
    // number are kept.
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

// --- Printer ---

void DeviceSettings::savePrinterParameters()
{
    // The values go to m_race itself, whereas loading reads those of the race whose id the caller
    // passes.
    if (PrintOutput* device = m_race.printer())
        saveSettingKeys(m_race, *device, printerKeys());
}

void DeviceSettings::loadPrinterParameters(const QVariant& idRace)
{
    if (PrintOutput* device = m_race.printer())
        loadSettingKeys(m_race, idRace, *device, printerKeys());
}

// --- Serial lines ---

void DeviceSettings::saveSerialParameters()
{
    SerialOutput* device = m_race.serial();
    if (!device)
        return;
    saveSettingKeys(m_race, *device, serialOnlineKeys());
    // Run and group are optional, so they need a text form for a missing number and cannot be rows
    // of the table.
    m_race.saveValue(QStringLiteral("SerialRunOffline"), SettingText::fromOptional(device->runOffline()));
    m_race.saveValue(QStringLiteral("SerialGroupOffline"), SettingText::fromOptional(device->groupOffline()));
    saveSettingKeys(m_race, *device, serialOfflineKeys());
    // One set of tables is fetched, and the five texts below are written from it, a separate
    // stored value for each table.
    const SerialOutput::PortTables tables = device->portTables();
    m_race.saveValue(QStringLiteral("SerialPcOnlineOn"), SettingText::writeTable(tables.pcOnlineOn));
    m_race.saveValue(QStringLiteral("SerialPcOfflineOn"), SettingText::writeTable(tables.pcOfflineOn));
    m_race.saveValue(QStringLiteral("SerialDataType"), SettingText::writeTable(tables.dataType));
    m_race.saveValue(QStringLiteral("SerialTickType"), SettingText::writeTable(tables.tickType));
    m_race.saveValue(QStringLiteral("SerialSpeed"), SettingText::writeTable(tables.speed));
    saveSettingKeys(m_race, *device, serialCounterKeys());
}

void DeviceSettings::loadSerialParameters(const QVariant& idRace)
{
    SerialOutput* device = m_race.serial();
    if (!device)
        return;
    loadSettingKeys(m_race, idRace, *device, serialOnlineKeys());
    // A race without the value sets the run to none and does not keep the device's earlier one;
    // the group below follows the same rule.
    device->setRunOffline(m_race.loadOptionalUIntValue(idRace, QStringLiteral("SerialRunOffline"), boost::none));
    device->setGroupOffline(m_race.loadOptionalUIntValue(idRace, QStringLiteral("SerialGroupOffline"), boost::none));
    loadSettingKeys(m_race, idRace, *device, serialOfflineKeys());
    // Starts from the device's own tables, so whatever readTable leaves untouched keeps its value.
    // The device sees no change until setPortTables hands over the five tables together.
    SerialOutput::PortTables tables = device->portTables();
    SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("SerialPcOnlineOn"), QString()), tables.pcOnlineOn);
    SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("SerialPcOfflineOn"), QString()), tables.pcOfflineOn);
    SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("SerialDataType"), QString()), tables.dataType);
    SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("SerialTickType"), QString()), tables.tickType);
    SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("SerialSpeed"), QString()), tables.speed);
    device->setPortTables(tables);
    // Comes last, after the new port tables are in place, as in saving.
    loadSettingKeys(m_race, idRace, *device, serialCounterKeys());
}

// --- Displayboard ---

void DeviceSettings::saveDisplayboardParameters()
{
    BoardOutput* board = m_race.displayboard();
    if (!board)
        return;
    saveSettingKeys(m_race, *board, displayboardSpeedKeys());
    // Stores the pauses in whole seconds, so a pause of 12.5 s is written as 12.
    for (const BoardUnitKey& key : displayboardUnitKeys())
        m_race.saveValue(QLatin1String(key.key), SettingText::fromNumber(key.stored(*board)));
    saveSettingKeys(m_race, *board, displayboardKeys());
}

void DeviceSettings::loadDisplayboardParameters(const QVariant& idRace)
{
    BoardOutput* board = m_race.displayboard();
    if (!board)
        return;
    loadSettingKeys(m_race, idRace, *board, displayboardSpeedKeys());
    for (const BoardUnitKey& key : displayboardUnitKeys()) {
        const QString name = QLatin1String(key.key);
        // An absent key must not reach restore: writing the current value back would go through
        // whole seconds and cut a pause of 12.5 s to 12 s.
        if (!m_race.existsValue(idRace, name))
            continue;
        // Already in the stored unit, so it can serve as the fallback for the load calls below.
        const qlonglong current = key.stored(*board);
        // Both branches give a qlonglong, the type restore takes, whichever way the value was
        // read.
        key.restore(*board, key.kind == SettingKind::UInt
                                ? qlonglong(m_race.loadUIntValue(idRace, name, uint(current)))
                                : m_race.loadLongLongValue(idRace, name, current));
    }
    loadSettingKeys(m_race, idRace, *board, displayboardKeys());
}

void DeviceSettings::saveDisplayboards()
{
    // Not part of save(); the list of boards has to be saved by a call of its own.
    if (DisplayboardList* model = m_race.displayboardsModel())
        m_race.saveValue(DisplayboardsKey, model->convertToJSonString(false));
}

// An absent list leaves the boards; a text that is no list is refused by
// the model (logged) and leaves them too.
void DeviceSettings::loadDisplayboardsList(const QVariant& idRace)
{
    DisplayboardList* model = m_race.displayboardsModel();
    if (!model)
        return;
    // Called whether or not the race has a list, and before the list's text is applied. Like its
    // counterpart, this method is not reached through load().
    model->loadFromIdRace(idRace);
    const QString text = m_race.loadStringValue(idRace, DisplayboardsKey, QString());
    if (!text.isEmpty())
        model->convertFromJSonString(text);
}

// --- Weather station ---

void DeviceSettings::saveClimaParameters()
{
    if (WeatherSource* station = m_race.clima())
        saveSettingKeys(m_race, *station, climaKeys());
}

void DeviceSettings::loadClimaParameters(const QVariant& idRace)
{
    if (WeatherSource* station = m_race.clima())
        loadSettingKeys(m_race, idRace, *station, climaKeys());
}

// --- Start light ---

void DeviceSettings::saveSemaParameters()
{
    StartLight* light = m_race.sema();
    if (!light)
        return;
    saveSettingKeys(m_race, *light, semaKeys());
    m_race.saveValue(SemaSequenceTypeKey, SettingText::writeTable(light->sequenceTypes()));
    m_race.saveValue(SemaIntervalKey, intervalsText(light->intervals()));
    // Time and date are two separate values, each of which may be missing.
    m_race.saveValue(SemaStartTimeKey, SettingText::fromOptional(light->startTime()));
    m_race.saveValue(SemaStartDateKey, SettingText::fromOptional(light->startDate()));
    m_race.saveValue(SemaRepetitionTimeKey, SettingText::fromOptional(light->repetitionTime()));
    saveSettingKeys(m_race, *light, semaClosingKeys());
}

void DeviceSettings::loadSemaParameters(const QVariant& idRace)
{
    StartLight* light = m_race.sema();
    if (!light)
        return;
    loadSettingKeys(m_race, idRace, *light, semaKeys());
    // Read into a copy of the light's present types, which is then set as a whole.
    QMap<int, int> sequenceTypes = light->sequenceTypes();
    SettingText::readTable(m_race.loadStringValue(idRace, SemaSequenceTypeKey, QString()), sequenceTypes);
    light->setSequenceTypes(sequenceTypes);
    const QString intervals = m_race.loadStringValue(idRace, SemaIntervalKey, QString());
    // Two conditions keep the present intervals: no text in the race, and a text that intervalsOf
    // refuses.
    if (!intervals.isEmpty()) {
        if (const auto read = intervalsOf(intervals))
            light->setIntervals(*read);
    }
    const boost::optional<qint64> startTime = m_race.loadOptionalLongLongValue(idRace, SemaStartTimeKey, boost::none);
    // Only the part within the day is kept. For a stored count that stands for a date at 10:00 the
    // light gets 10:00; without a stored value the start time is cleared.
    light->setStartTime(startTime ? boost::optional<qint64>(timeOfDay(*startTime)) : boost::none);
    const boost::optional<qint64> startDate = m_race.loadOptionalLongLongValue(idRace, SemaStartDateKey, boost::none);
    // The counterpart of the line for the time: the part within the day is cut off, so that a date
    // at 10:00 becomes that date at 0:00 and the two do not count the hours twice when added.
    light->setStartDate(startDate ? boost::optional<qint64>(midnightOf(*startDate)) : boost::none);
    // Handed over as the raw value, present or not; the conversion is left to the light, unlike
    // that of the two values above.
    light->changeRepetitionTimeWhenIsOff(m_race.loadValue(idRace, SemaRepetitionTimeKey));
    loadSettingKeys(m_race, idRace, *light, semaClosingKeys());
}

// --- Modem ---

void DeviceSettings::saveModemParameters()
{
    ModemLink* device = m_race.modem();
    if (!device)
        return;
    saveSettingKeys(m_race, *device, modemKeys());
    // The comma is the separator, so a number must not contain one: it would come back as two.
    m_race.saveValue(PhoneNumbersKey, device->phoneNumbers().join(QLatin1Char(',')));
}

void DeviceSettings::loadModemParameters(const QVariant& idRace)
{
    ModemLink* device = m_race.modem();
    if (!device)
        return;
    loadSettingKeys(m_race, idRace, *device, modemKeys());
    // A race without stored numbers empties the modem's list, unlike the displayboards, which keep
    // theirs.
    device->setPhoneNumbers(phoneNumbersOf(m_race.loadStringValue(idRace, PhoneNumbersKey, QString())));
    // Sent at each load, whether or not the type differs, and after the phone numbers are set, so
    // that a directly connected receiver finds the settings complete.
    emit device->modemTypeChanged();
}

// --- All devices ---

void DeviceSettings::save()
{
    // Each step handles its own missing device, so a race without a printer, say, still saves the
    // rest.
    savePrinterParameters();
    saveSerialParameters();
    saveDisplayboardParameters();
    saveClimaParameters();
    saveSemaParameters();
    saveModemParameters();
}

void DeviceSettings::load(const QVariant& idRace)
{
    // The same six groups as in save(), read from the race given by idRace. A device that is
    // missing at this moment is passed over and not filled in later from here.
    loadPrinterParameters(idRace);
    loadSerialParameters(idRace);
    loadDisplayboardParameters(idRace);
    loadClimaParameters(idRace);
    loadSemaParameters(idRace);
    loadModemParameters(idRace);
}

} // namespace Kx::Qiv3::UI
