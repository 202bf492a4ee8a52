// The race's settings of its devices on a real race database file: what a
// recalled race's rows put into the printer, the serial lines, the
// displayboard and its list, the weather station, the start light and the
// modem; what a closing race stores of them; and what a bad text leaves.
#include "racefilefixture.h"
#include "testsupport.h"

#include "core/entities/displayboard.h"
#include "devices/clima.h"
#include "devices/sema.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "printer/printer.h"
#include "serial/modem.h"
#include "serial/serial.h"

#include <QFile>
#include <QMap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningRace;

// A day counted in ticks of 1/50000 second: 86400 s times 50000 gives 4320000000. The value does
// not fit 32 bits, so sums with it have to stay in qint64.
constexpr qint64 TicksPerDay = 4320000000LL;

// Holds the devices that outlive a single race: printer, serial lines and weather station stay the
// same objects while a test opens, closes and reopens races, so a value left on them is still
// there for the next race. The boards, the start light and the modem are reached through the race
// and have to be fetched again after each open.
class DeviceParametersTest : public RaceFileTest
{
protected:
    // Builds a running race around a stored race row and opens it; isNew false recalls the race
    // with its rows, true starts it as a new one. The shared devices are attached before openRace,
    // because the tests read the race's values from them as soon as this returns.
    QSharedPointer<RunningRace> open(const Entities::EntityPtr<Entities::Race>& race, bool isNew)
    {
        auto running = QSharedPointer<RunningRace>::create(m_engine.rootContext(), race, isNew);
        running->setOutputs(&m_printer, &m_serial);
        running->setClima(&m_clima);
        running->publish();
        running->openRace(QString(), false);
        return running;
    }

    // Writes a row straight into the Settings table, past the running race, so it has to be called
    // before open for the race to find it. Each call makes a new idSetting; where a constraint of
    // the table clashes, the old row gives way and the statement does not fail, so a key can be
    // stored a second time.
    static void storeSetting(const Entities::EntityPtr<Entities::Race>& race, const QString& key, const QString& text)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO Settings (idSetting, idRace, ParameterName, DataValue) "
                            "VALUES (?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), key, text});
    }

    // The device of the open race by the name the user interface knows it.
    QObject* device(const RunningRace& race, const std::string& name)
    {
        // The first three names lead to members of the fixture, whatever race is passed. The names
        // after them lead to objects of the given race, so those pointers must not be used once
        // that race is gone.
        if (name == "printer")
            return &m_printer;
        if (name == "serial")
            return &m_serial;
        if (name == "clima")
            return &m_clima;
        if (name == "displayboard")
            return UI::boardsOf(race);
        if (name == "sema")
            return UI::lightOf(race);
        if (name == "modem")
            return UI::modemOf(race);
        // A name that is in none of the branches gives null, on which the ASSERT_NE of the callers
        // ends the test before anything is read through the pointer.
        return nullptr;
    }

    // A property as a number (enumerations and flags alike).
    static qlonglong numberOf(const QObject* object, const char* property)
    {
        // An unknown property name gives an invalid QVariant, which is recorded as a failure
        // without ending the test. The conversion then works in place on this local copy, so the
        // device itself is not touched.
        QVariant value = object->property(property);
        EXPECT_TRUE(value.isValid()) << property;
        // No row of the tables expects -999, so a value that cannot become a number shows up as a
        // mismatch against the expected one, where a 0 could pass for a real reading.
        return value.convert(QMetaType::LongLong) ? value.toLongLong() : -999;
    }

    // Each race gets its root context from this engine. Members are destroyed in reverse order, so
    // the engine, declared first, goes after the devices.
    QQmlEngine m_engine;
    UI::Printer m_printer;
    UI::Serial m_serial;
    UI::Clima m_clima;
};

// One row of the table: the key and text as they stand in Settings, the name that device()
// understands, and the property to look at. Both DeviceKey tests use the same rows, one reading
// the text and the other ignoring it.
struct KeyCase
{
    const char* key;
    const char* text;
    const char* device;
    const char* property;
    // The number in the property's own unit, which may differ from the stored one. A
    // DisplayboardTickDelay of 15000 ticks reads as 300 ms, at 50 ticks each, and a
    // DisplayboardPauseScroll of 250 hundredths reads as 2 whole seconds.
    qlonglong value;
};

// GoogleTest finds this overload through the argument's namespace and prints it for a failing
// case, for example SerialCounter="42", where it would otherwise dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.key << "=\"" << c.text << '"';
}

// Each key's stored text, the property it fills and the value read. A text
// that is no number reads as 0, a flag that is no "0" or "false" as set.
const KeyCase KeyCases[] = {
    {"PrinterIsPrintCrono", "0", "printer", "isPrintCrono", 0},
    {"PrinterIsNamePrintoutEnabled", "1", "printer", "isNamePrintoutEnabled", 1},
    {"PrinterIsNationPrintoutEnabled", "true", "printer", "isNationPrintoutEnabled", 1},
    {"PrinterIsReducedPrintout", "1", "printer", "isReducedPrintout", 1},
    {"PrinterIsTotalPrintingEnabled", "FALSE", "printer", "isTotalPrintingEnabled", 0},
    {"PrinterSendPrintoutToSerial", "3", "printer", "sendPrintoutToSerial", 3},
    {"PrinterSendPrintoutToSerial", "three", "printer", "sendPrintoutToSerial", 0},
    {"PrinterIsPrintGap", "0", "printer", "isPrintGap", 0},
    {"PrinterIsPrintGap", "2", "printer", "isPrintGap", 1},
    {"SerialIsTimeOnline", "0", "serial", "isTimeOnline", 0},
    {"SerialIsLapTimeOnline", "1", "serial", "isLapTimeOnline", 1},
    {"SerialIsSpeedOnline", "1", "serial", "isSpeedOnline", 1},
    {"SerialIsTotalTimeOffline", "0", "serial", "isTotalTimeOffline", 0},
    {"SerialIsNpNaSqOffline", "1", "serial", "isNpNaSqOffline", 1},
    {"SerialIsSpeedOffline", "1", "serial", "isSpeedOffline", 1},
    {"SerialCounter", "42", "serial", "serialCounter", 42},
    {"DisplayboardSerialSpeed", "9600", "displayboard", "serialSpeed", 9600},
    {"DisplayboardStopPause", "12", "displayboard", "stopPause", 12},
    {"DisplayboardLapPause", "3", "displayboard", "lapPause", 3},
    {"DisplayboardNationVisible", "1", "displayboard", "isNationVisible", 1},
    {"DisplayboardBlockAfterFirstArrival", "1", "displayboard", "stopAfterFirstArrival", 1},
    {"DisplayboardShowLapOnDisplayboard", "1", "displayboard", "showLap", 1},
    {"DisplayboardTickDelay", "15000", "displayboard", "tickDelay", 300},
    {"DisplayboardMaxScroll", "5", "displayboard", "maxScrollIndex", 5},
    {"DisplayboardPauseScroll", "250", "displayboard", "pauseScroll", 2},
    {"DisplayboardVisualizationMode", "3", "displayboard", "visualizationMode", 3},
    {"DisplayboardIsUnicodeTextDefaultDisplayboardFont", "1", "displayboard",
     "isUnicodeTextDefaultDisplayboardFont", 1},
    {"DisplayboardNetPort", "21000", "displayboard", "netPort", 21000},
    {"IsPrintClimaEnabled", "1", "clima", "isPrintClimaEnabled", 1},
    {"SemaSequenceMode", "2", "sema", "sequenceMode", 2},
    {"SemaTabType", "4", "sema", "semaTabType", 4},
    {"SemaSetTimeFalseStart", "3000", "sema", "setTimeFalseStart", 3000},
    {"SemaLogicalFalseStart", "13", "sema", "logicalChannelFalseStart", 13},
    {"SemaLogicalBlueFalseStart", "14", "sema", "logicalChannelBlueFalseStart", 14},
    {"SemaIsCheckFalseStart", "1", "sema", "isCheckFalseStart", 1},
    {"SemaOffMode", "2", "sema", "offMode", 2},
    {"SemaIsRestartWithNextMinute", "0", "sema", "isRestartWithNextMinute", 0},
    {"SemaIsInternalSound", "0", "sema", "isInternalSound", 0},
    {"PrintNetTimeModem", "1", "modem", "printNetTimeModem", 1},
    {"ForceDisplayboardOnStopModem", "1", "modem", "forceDisplayboardOnStopModem", 1},
    {"ModemType", "2", "modem", "modemType", 2},
    {"ModemSerialType", "abc", "modem", "modemSerialType", 0},
};

// Joins the fixture with the table row as parameter. GoogleTest constructs a new fixture for every
// row and test, so no value set on the printer, serial lines or weather station objects carries
// over from one case to the next.
class DeviceKey : public DeviceParametersTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The row is in the file before the race is opened as a recalled one, so the property can only
// reach the expected value by way of the stored text.
TEST_P(DeviceKey, ARecalledRaceFillsItsDevice)
{
    const KeyCase& c = GetParam();
    const auto entity = storeRace();
    storeSetting(entity, QLatin1String(c.key), QLatin1String(c.text));
    QSharedPointer<RunningRace> race = open(entity, false);
    const QObject* target = device(*race, c.device);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(numberOf(target, c.property), c.value);
    close(race);
}

// What the closing race stored comes back into the device when the race
// is recalled.
TEST_P(DeviceKey, ComesBackAfterClosing)
{
    const KeyCase& c = GetParam();
    const auto entity = storeRace();
    // Opened as new, with no row stored by the test: what is found after the reopening has to come
    // from the closing of this race.
    QSharedPointer<RunningRace> race = open(entity, true);
    QObject* target = device(*race, c.device);
    ASSERT_NE(target, nullptr);
    // Every value of the table fits an int, which any property type takes.
    ASSERT_TRUE(target->setProperty(c.property, QVariant(int(c.value))));
    // The comparison uses what the property reads after the set, not the number passed in, so the
    // test asks only that storing and recalling keep whatever the device made of it.
    const qlonglong written = numberOf(target, c.property);
    close(race);
    // The application's devices go on with another value; the race's rows
    // bring the stored one back.
    if (target == &m_printer || target == &m_serial || target == &m_clima)
        target->setProperty(c.property, QVariant(written == 0 ? 1 : 0));
    // The device is looked up again after this, because the boards, light and modem that target
    // may point to belong to the race closed above.
    race = open(entity, false);
    EXPECT_EQ(numberOf(device(*race, c.device), c.property), written);
    close(race);
}

// Runs every row through both DeviceKey tests. The cases are named by their index in the table, so
// a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Keys, DeviceKey, ::testing::ValuesIn(KeyCases));

// The race's own value is the race's: the station's setting for the next
// race stays, and nothing is announced.
TEST_F(DeviceParametersTest, ARaceSetsTheWeatherPrintoutWithoutChangingTheStationsSetting)
{
    // The station's own value is set before the race exists and is the opposite of the stored "0",
    // so the two can be told apart in every check that follows.
    m_clima.setIsPrintClimaEnabled(true);
    const auto entity = storeRace();
    storeSetting(entity, QStringLiteral("IsPrintClimaEnabled"), QStringLiteral("0"));
    // Created after the setter above, so the count covers only what opening the race emits.
    QSignalSpy changed(&m_clima, &UI::Clima::isPrintClimaEnabledChanged);
    QSharedPointer<RunningRace> race = open(entity, false);
    EXPECT_FALSE(m_clima.isPrintClimaEnabled());
    EXPECT_EQ(changed.count(), 0);
    // Asks the stored settings through an object of its own: the device already reads false for
    // the race, while the station's saved value still has to be true.
    EXPECT_TRUE(QSettings().value(QStringLiteral("IsPrintClimaEnabled")).toBool());
    close(race);
    EXPECT_TRUE(m_clima.isPrintClimaEnabled()) << "the station's own value is back";

    // The operator's choice while a race is open is the race's and the
    // station's, even where it equals the station's value before.
    storeSetting(entity, QStringLiteral("IsPrintClimaEnabled"), QStringLiteral("0"));
    // The row was set back to 0 just before, so the race opens with false and the next call
    // changes the race's value even though the station's own is true already.
    race = open(entity, false);
    changed.clear();
    m_clima.setIsPrintClimaEnabled(true);
    EXPECT_TRUE(m_clima.isPrintClimaEnabled());
    // One signal is expected although the station's value was true all along. A setter that
    // compared only with the station's value would return early and leave the race at false.
    EXPECT_EQ(changed.count(), 1);
    close(race);
    EXPECT_TRUE(m_clima.isPrintClimaEnabled());
}

TEST_F(DeviceParametersTest, AbsentKeysGiveTheDefaultsOrKeepTheDevicesValue)
{
    // The values set here are the opposite of the defaults expected below, so a device that was
    // simply left alone fails the checks. The weather printout is the exception: it is set to the
    // value it should keep.
    m_printer.setIsTotalPrintingEnabled(false);
    m_printer.setIsPrintGap(false);
    m_serial.setIsTimeOnline(false);
    m_serial.setRunOffline(4U);
    m_clima.setIsPrintClimaEnabled(true);
    const auto entity = storeRace();
    // No setting was stored for this race, so each key is absent when the devices are filled.
    QSharedPointer<RunningRace> race = open(entity, false);

    // Printer and serial lines fall back to their defaults when the key is absent, which keeps the
    // switches of an earlier race from passing into this one.
    EXPECT_TRUE(m_printer.isTotalPrintingEnabled());
    EXPECT_TRUE(m_printer.isPrintGap());
    EXPECT_TRUE(m_serial.isTimeOnline());
    EXPECT_EQ(m_serial.runOffline(), boost::none);
    // The weather station and the boards keep their own values.
    EXPECT_TRUE(m_clima.isPrintClimaEnabled());
    // The delay is read in ticks here: 5000 ticks are 100 ms.
    EXPECT_EQ(UI::boardsOf(*race)->tickDelayTicks(), 5000);
    EXPECT_EQ(UI::boardsOf(*race)->netPort(), 21967);
    EXPECT_EQ(UI::lightOf(*race)->semaTabType(), SemaEnum::TAB_BEEPER_QUARN_2);
    EXPECT_EQ(UI::lightOf(*race)->logicalChannelBlueFalseStart(), 65531u);
    EXPECT_EQ(UI::lightOf(*race)->repetitionTime(), boost::none);
    EXPECT_TRUE(UI::modemOf(*race)->phoneNumbers().isEmpty());
    close(race);
}

// The printer's per-race options, in the order of PrinterOptionNames.
const char* const PrinterOptionNames[] = {"isPrintCrono",           "isNamePrintoutEnabled", "isNationPrintoutEnabled",
                                          "isReducedPrintout",      "isTotalPrintingEnabled", "sendPrintoutToSerial",
                                          "isPrintGap"};

// Reads the options through the property system into one list, so a single comparison covers them
// all; flags become 0 or 1. A name that is no property would read as 0 here without a failure,
// while setPrinterOptions stops on it.
QVariantList printerOptions(const QObject& printer)
{
    QVariantList values;
    for (const char* name : PrinterOptionNames)
        values.append(printer.property(name).toInt());
    return values;
}

// Takes the values in the order of PrinterOptionNames and no more of them than there are names.
// The return type is void because ASSERT_TRUE needs that; a failed one leaves this function only,
// and the calling test goes on.
void setPrinterOptions(QObject& printer, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(printer.setProperty(PrinterOptionNames[i], values.at(i))) << PrinterOptionNames[i];
}

// The printer belongs to the application: a closing race takes its printout
// options with it, all but the times-of-day switch, and each race gets its
// own back.
TEST_F(DeviceParametersTest, PrinterOptionsLeaveWithTheRaceAndComeBackWithIt)
{
    // Apart from the first position, each value differs from the one in reset below, so an option
    // that is not cleared on closing, or not brought back on recall, shows up. The first is
    // isPrintCrono, which closing leaves as it is.
    const QVariantList own{0, 1, 1, 1, 0, 3, 0};
    const QVariantList reset{0, 0, 0, 0, 1, 0, 1};
    const auto first = storeRace();
    QSharedPointer<RunningRace> race = open(first, true);
    setPrinterOptions(m_printer, own);
    close(race);
    // Closing also detaches the printer from the race, so it holds no pointer to a race that is
    // about to go.
    EXPECT_EQ(m_printer.runningRace(), nullptr);
    EXPECT_EQ(printerOptions(m_printer), reset);

    // Changed while no race is open. The second race, being new, has to find the switch still on,
    // which gives 1, 0, 0, 0, 1, 0, 1 as the expected list.
    m_printer.setIsPrintCrono(true);
    const auto second = storeRace();
    race = open(second, true);
    EXPECT_EQ(m_printer.runningRace(), race.data());
    QVariantList fresh = reset;
    fresh[0] = 1;
    EXPECT_EQ(printerOptions(m_printer), fresh);
    close(race);

    // The recalled race brings back its own 0 for isPrintCrono over the 1 that the printer has
    // carried since the second race.
    race = open(first, false);
    EXPECT_EQ(printerOptions(m_printer), own);
    close(race);
}

// Covers the settings that are more than one plain number: port tables, start light sequences and
// intervals, optional values, times and lists. All are set in one race, so a mix-up between their
// keys would show as well.
TEST_F(DeviceParametersTest, TablesListsAndTimesComeBackAfterClosing)
{
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    UI::Serial::PortTables ports;
    // The false entry matters: the tables are later compared as whole maps, so a port that is
    // switched off has to come back as an entry and not just be missing.
    ports.pcOnlineOn = {{SerialEnum::SER_PCA, true}, {SerialEnum::SER_USB, false}};
    ports.pcOfflineOn = {{SerialEnum::SER_PCB, true}};
    ports.dataType = {{SerialEnum::SER_PCA, SerialEnum::MODEM_OUT}};
    ports.tickType = {{SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC}};
    // The speed table takes a plain number such as 115200 as well as the named speeds, and both
    // kinds have to survive the text form.
    ports.speed = {{SerialEnum::SER_PCA, SerialEnum::SER_SPEED_38400}, {SerialEnum::BLUETOOTH, 115200}};
    m_serial.setPortTables(ports);
    m_serial.setRunOffline(2U);
    m_serial.setGroupOffline(7U);
    UI::Sema* light = UI::lightOf(*race);
    light->setSequenceTypes({{0, SemaEnum::SEMA_SEQUENCE_RALLY}, {1, SemaEnum::SEMA_SEQUENCE_NORDIC_SKI}});
    const QMap<UI::Sema::IntervalKey, UI::Sema::Interval> intervals{
        {{0, SemaEnum::SEMA_SEQUENCE_RALLY}, {5000, SemaEnum::SEMA_SOUND_BIP, SemaEnum::SEMA_COLOR_RED, false}},
        {{1, SemaEnum::SEMA_SEQUENCE_RALLY}, {50000, SemaEnum::SEMA_SOUND_LONG_BIP, SemaEnum::SEMA_COLOR_GREEN, true}}};
    light->setIntervals(intervals);
    // One hour after midnight, 180000000 ticks. Being shorter than a day, it passes unchanged
    // through the cut to the time of day.
    light->setStartTime(qint64(3600) * 50000);
    // An exact multiple of a day, so the cut to midnight leaves it alone; the cutting itself is
    // tested in StartTimeAndDateAreCutToTheTimeOfDayAndItsMidnight.
    light->setStartDate(TicksPerDay * 20000);
    // 6000000 ticks are two minutes. The value goes in as a QVariant and comes back through
    // repetitionTime() as an optional number.
    light->changeRepetitionTimeWhenIsOff(QVariant(qlonglong(6000000)));
    // The up-hill sequences, which every table must have, join the table.
    const QMap<UI::Sema::IntervalKey, UI::Sema::Interval> stored = light->intervals();
    for (auto it = intervals.cbegin(); it != intervals.cend(); ++it)
        EXPECT_TRUE(stored.contains(it.key()));
    EXPECT_TRUE(stored.contains({0, SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN}));
    EXPECT_TRUE(stored.contains({0, SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN}));
    UI::modemOf(*race)->setPhoneNumbers({QStringLiteral("+41791234567"), QStringLiteral("0123")});
    // 1250 hundredths are 12.5 s. The race keeps 12, which comes back as 1200 at the end of this
    // test.
    UI::boardsOf(*race)->setStopHold(1250);
    close(race);
    // The serial object outlives the race, so its tables are emptied here. Without that, the
    // checks below would pass on leftovers even if nothing had been read from the file.
    m_serial.setPortTables({});
    m_serial.setRunOffline(boost::none);
    m_serial.setGroupOffline(boost::none);

    race = open(entity, false);
    EXPECT_EQ(m_serial.portTables().pcOnlineOn, ports.pcOnlineOn);
    EXPECT_EQ(m_serial.portTables().pcOfflineOn, ports.pcOfflineOn);
    EXPECT_EQ(m_serial.portTables().dataType, ports.dataType);
    EXPECT_EQ(m_serial.portTables().tickType, ports.tickType);
    EXPECT_EQ(m_serial.portTables().speed, ports.speed);
    // The getters for a single port are asked too, since they have to find the values in the
    // tables that were just filled.
    EXPECT_TRUE(m_serial.getPcOnlineOn(SerialEnum::SER_PCA));
    EXPECT_EQ(m_serial.getSerialSpeed(SerialEnum::BLUETOOTH), 115200);
    EXPECT_EQ(m_serial.runOffline(), 2u);
    EXPECT_EQ(m_serial.groupOffline(), 7u);
    // The earlier pointer led to the light of the closed race; the recalled race has its own.
    light = UI::lightOf(*race);
    EXPECT_EQ(light->getSequenceType(0), SemaEnum::SEMA_SEQUENCE_RALLY);
    // Exactly the two sequence types that were set: unlike the interval table, this one gains no
    // entries of its own.
    EXPECT_EQ(light->sequenceTypes().size(), 2);
    const auto read = light->intervals();
    // Compared with the table as the light held it before closing, added sequences included. The
    // keys are asserted first because operator[] on a const map returns a default value for a
    // missing key, which would blur the cause of a failure in the loop.
    ASSERT_EQ(read.keys(), stored.keys());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        EXPECT_EQ(read[it.key()].time, it.value().time);
        EXPECT_EQ(read[it.key()].sound, it.value().sound);
        EXPECT_EQ(read[it.key()].color, it.value().color);
        EXPECT_EQ(read[it.key()].isFalseStartWindow, it.value().isFalseStartWindow);
    }
    EXPECT_EQ(light->startTime(), qint64(3600) * 50000);
    EXPECT_EQ(light->startDate(), TicksPerDay * 20000);
    EXPECT_EQ(light->repetitionTime(), qint64(6000000));
    EXPECT_EQ(race->modem()->phoneNumbers(), QStringList({QStringLiteral("+41791234567"), QStringLiteral("0123")}));
    // The pauses are kept in whole seconds.
    EXPECT_EQ(UI::boardsOf(*race)->stopHold(), 1200u);
    close(race);
}

// The serial lines' values as the user interface and the output change
// them: every switch away from its default, the per-line settings, the
// filters and the record number leave with the race and come back with it.
TEST_F(DeviceParametersTest, SerialSettingsEditedOnTheLinesComeBackWithTheRace)
{
    // Named as properties, so that one loop can flip them and another can check them.
    const char* const switches[] = {"isTimeOnline",     "isTotalTimeOnline",  "isRunTimeOnline", "isLapTimeOnline",
                                     "isSkippedOnline",  "isSpeedOnline",      "isTimeOffline",   "isTotalTimeOffline",
                                     "isRunTimeOffline", "isLapTimeOffline",   "isNpNaSqOffline", "isSkippedOffline",
                                     "isSpeedOffline"};
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    QVariantMap edited;
    for (const char* name : switches) {
        // Each switch is flipped from its current value, so the test needs no list of defaults and
        // still gets every switch away from its own.
        const bool flipped = !m_serial.property(name).toBool();
        ASSERT_TRUE(m_serial.setProperty(name, flipped)) << name;
        edited.insert(QLatin1String(name), flipped);
    }
    // These setters change one port's entry at a time, the way in which a single line is edited,
    // whereas the test before this one replaces whole tables.
    m_serial.setPcOnlineOn(SerialEnum::SER_PCB, false);
    m_serial.setPcOfflineOn(SerialEnum::BLUETOOTH, true);
    m_serial.setSerialDataType(SerialEnum::SER_PCA, SerialEnum::RADIO_IN);
    m_serial.setSerialTickType(SerialEnum::SER_USB, SerialEnum::SER_TICK_SEC);
    m_serial.setSerialSpeed(SerialEnum::SER_PCB, SerialEnum::SER_SPEED_57600);
    // The property takes text: "3" becomes the filter 3, and the null string on the next line
    // clears the filter to boost::none.
    ASSERT_TRUE(m_serial.setProperty("runOffline", QStringLiteral("3")));
    ASSERT_TRUE(m_serial.setProperty("groupOffline", QString()));
    // Three records follow. The counter runs to 999999 and then starts over: 999998 plus 3 is
    // 1000001, which leaves the 1 expected after the recall.
    m_serial.setSerialCounter(999998);
    for (int record = 0; record < 3; ++record)
        m_serial.writeNumberedRecord(boost::none, [](uint) {});
    // Taken before closing, as the reference for the full speed table, including the ports this
    // test did not edit.
    const UI::Serial::PortTables ports = m_serial.portTables();
    close(race);
    // The application's lines go on with other values meanwhile.
    for (const char* name : switches)
        m_serial.setProperty(name, !edited.value(QLatin1String(name)).toBool());
    // Tables, filters and counter are moved off the race's values as well, so each check after the
    // reopening depends on the stored rows.
    m_serial.setPortTables({});
    m_serial.setRunOffline(9u);
    m_serial.setGroupOffline(9u);
    m_serial.setSerialCounter(5);

    race = open(entity, false);
    for (const char* name : switches)
        EXPECT_EQ(m_serial.property(name).toBool(), edited.value(QLatin1String(name)).toBool()) << name;
    EXPECT_FALSE(m_serial.getPcOnlineOn(SerialEnum::SER_PCB));
    EXPECT_TRUE(m_serial.getPcOfflineOn(SerialEnum::BLUETOOTH));
    EXPECT_EQ(m_serial.getSerialDataType(SerialEnum::SER_PCA), SerialEnum::RADIO_IN);
    EXPECT_EQ(m_serial.getSerialTickType(SerialEnum::SER_USB), SerialEnum::SER_TICK_SEC);
    EXPECT_EQ(m_serial.getSerialSpeed(SerialEnum::SER_PCB), SerialEnum::SER_SPEED_57600);
    // The whole table is compared, so a recall that brought back only the edited port would fail.
    EXPECT_EQ(m_serial.portTables().speed, ports.speed);
    EXPECT_EQ(m_serial.runOffline(), 3u);
    EXPECT_EQ(m_serial.groupOffline(), boost::none);
    EXPECT_EQ(m_serial.serialCounter(), 1u) << "the number wrapped past 999999";
    close(race);
}

TEST_F(DeviceParametersTest, StartTimeAndDateAreCutToTheTimeOfDayAndItsMidnight)
{
    const auto entity = storeRace();
    const qint64 day = TicksPerDay * 20437;
    // Half past nine in the morning: 34200 s times 50000 gives 1710000000 ticks.
    const qint64 time = qint64(9 * 3600 + 30 * 60) * 50000;
    // Both rows hold the same full moment, day plus time. The start time must keep only the
    // remainder within a day, 1710000000, and the start date only the whole days, so neither
    // result can be right by copying the text.
    storeSetting(entity, QStringLiteral("SemaStartTime"), QString::number(day + time));
    storeSetting(entity, QStringLiteral("SemaStartDate"), QString::number(day + time));
    storeSetting(entity, QStringLiteral("SemaRepetitionTime"), QStringLiteral(""));
    QSharedPointer<RunningRace> race = open(entity, false);
    EXPECT_EQ(UI::lightOf(*race)->startTime(), time);
    EXPECT_EQ(UI::lightOf(*race)->startDate(), day);
    EXPECT_EQ(UI::lightOf(*race)->repetitionTime(), boost::none);
    close(race);
}

TEST_F(DeviceParametersTest, PhoneNumbersLoseTheirEmptyEntriesAndTheTypeIsAnnounced)
{
    const auto entity = storeRace();
    // Split at the commas this gives six parts, four of them empty, at the start, in the middle
    // and at the end. The two that remain keep their order, and the leading zero of the second
    // survives because the entries stay text.
    storeSetting(entity, QStringLiteral("PhoneNumbers"), QStringLiteral(",,+41791234567,,0123,"));
    storeSetting(entity, QStringLiteral("ModemType"), QStringLiteral("1"));
    QSharedPointer<RunningRace> race = open(entity, false);
    EXPECT_EQ(race->modem()->phoneNumbers(), QStringList({QStringLiteral("+41791234567"), QStringLiteral("0123")}));

    // Created after opening, so only the reload below is counted. The type is already the stored
    // one by then, and it still has to be announced once.
    QSignalSpy announced(UI::modemOf(*race), &UI::Modem::modemTypeChanged);
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(UI::modemOf(*race)->modemType(), ModemEnum::MODEM_TYPE_CALLING);
    close(race);
}

// A text that cannot be read leaves what the device holds and says so; the
// other keys of the race are still taken.
TEST_F(DeviceParametersTest, UnreadableTextsLeaveTheDevicesValuesAndAreLogged)
{
    // Put on the serial lines before the race opens: this is the value that an unreadable text
    // must leave in place.
    const QMap<int, bool> online{{SerialEnum::SER_PCA, true}};
    UI::Serial::PortTables ports;
    ports.pcOnlineOn = online;
    m_serial.setPortTables(ports);
    const auto entity = storeRace();
    // The object breaks off after its first key, so this is not valid JSON. The two texts after it
    // are complete JSON, but not in a shape their settings can take.
    storeSetting(entity, QStringLiteral("SerialPcOnlineOn"), QStringLiteral("{\"1\":"));
    storeSetting(entity, QStringLiteral("SemaSequenceType"), QStringLiteral("[1,2]"));
    storeSetting(entity, QStringLiteral("SemaInterval"), QStringLiteral("{\"key\":[0,1]}"));
    storeSetting(entity, QStringLiteral("SemaRepetitionTime"), QStringLiteral("soon"));
    storeSetting(entity, QStringLiteral("Displayboards"), QStringLiteral("not a list"));
    // A readable value among the bad ones. It shows that a refused key does not end the reading of
    // the others.
    storeSetting(entity, QStringLiteral("SerialIsSpeedOnline"), QStringLiteral("1"));

    // Starts just before the race is opened, so the messages counted below come from reading its
    // rows.
    LogCapture log;
    QSharedPointer<RunningRace> race = open(entity, false);
    EXPECT_EQ(m_serial.portTables().pcOnlineOn, online);
    EXPECT_TRUE(m_serial.isSpeedOnline());
    // The light keeps what it starts with.
    const UI::Sema fresh;
    EXPECT_EQ(UI::lightOf(*race)->sequenceTypes(), fresh.sequenceTypes());
    EXPECT_EQ(UI::lightOf(*race)->intervals().keys(), fresh.intervals().keys());
    EXPECT_EQ(UI::lightOf(*race)->repetitionTime(), boost::none);
    EXPECT_TRUE(UI::boardListOf(*race)->rows().isEmpty());
    const QString messages = log.messages().join(QLatin1Char('\n'));
    // Two messages, because the serial port table and the start light's sequence types are
    // reported with the same words; the intervals, the repetition time and the board list each
    // have their own.
    EXPECT_EQ(log.messages().filter(QStringLiteral("Table setting kept")).size(), 2) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Start light intervals kept"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Start light repetition time kept"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Displayboard list kept"))) << messages.toStdString();
    close(race);
}

// --- The displayboard list ---

QString displayboardsText()
{
    // Five entries, of which three become boards: the complete one, one without an id, and one of
    // the two whose id is no UUID. The entry without a RowIndex is passed over. The last two
    // entries differ in their page, which is null in one of them, and just one of the two is
    // taken.
    return QStringLiteral(
        "{\"Header\":{\"Type\":\"Displayboards\",\"Section\":\"\",\"ID\":\"x\"},\"Data\":["
        "{\"idDisplayboard\":\"6f1c2a7e-2b7d-4a43-9d55-0c8f0d9e1a11\",\"RowIndex\":0,\"DisplayboardIndex\":3,"
        "\"IPAddress\":\"192.168.1.20\",\"Data\":7},"
        "{\"RowIndex\":1,\"DisplayboardIndex\":5},"
        "{\"DisplayboardIndex\":9},"
        "{\"idDisplayboard\":\"no uuid\",\"RowIndex\":2,\"DisplayboardIndex\":null},"
        "{\"idDisplayboard\":\"no uuid\",\"RowIndex\":3,\"DisplayboardIndex\":4}]}");
}

// Each board line shows the page its row names; a row whose page does not
// exist leaves its line without a page, and a later row of a line replaces
// an earlier one. The race file keeps the rows, so that the race shows the
// same pages when it is opened again.
TEST_F(DeviceParametersTest, TheBoardListPutsItsPagesOnTheBoardLines)
{
    const auto entity = storeRace();
    storeSetting(entity, QStringLiteral("Displayboards"),
                 QStringLiteral("{\"Header\":{\"Type\":\"Displayboards\"},\"Data\":["
                                "{\"RowIndex\":0,\"DisplayboardIndex\":0},"
                                "{\"RowIndex\":1,\"DisplayboardIndex\":999},"
                                "{\"RowIndex\":3,\"DisplayboardIndex\":0},"
                                "{\"RowIndex\":3,\"DisplayboardIndex\":327},"
                                "{\"RowIndex\":5,\"DisplayboardIndex\":34},"
                                "{\"RowIndex\":5,\"DisplayboardIndex\":242},"
                                "{\"RowIndex\":20,\"DisplayboardIndex\":0}]}"));
    QSharedPointer<RunningRace> race = open(entity, false);
    // Captures the race pointer by reference, so the second call checks the race that has been
    // reopened in the meantime.
    const auto expectPages = [&race] {
        UI::RunningDisplayboard* board = UI::boardsOf(*race);
        EXPECT_EQ(board->activeLines(), (QList<uint>{0, 5}));
        UI::DisplayboardCommand query;
        // Asks the page on a line for its board type. A line without a page answers with an
        // invalid QVariant, which tells a missing page from one that is there but wrong.
        query.code = UI::DisplayboardCommand::GET_BOARD_TYPE;
        EXPECT_EQ(board->executeBdispFunction(0, query).toString(), QStringLiteral("Pannero"));
        EXPECT_EQ(board->executeBdispFunction(5, query).toString(), QStringLiteral("Quarn LED"));
        EXPECT_FALSE(board->executeBdispFunction(1, query).isValid());
        EXPECT_FALSE(board->executeBdispFunction(3, query).isValid());
        EXPECT_FALSE(board->hasActiveFunction(1));
    };
    expectPages();
    close(race);

    // Removes the list text, so that the pages after the reopening can only come from the board
    // rows that the race file keeps.
    exec(QStringLiteral("DELETE FROM Settings WHERE idRace = ? AND ParameterName = 'Displayboards'"),
         {entity->idRace()});
    race = open(entity, false);
    // The row of line 20, no board line, was passed over.
    EXPECT_EQ(UI::boardListOf(*race)->rows().size(), 6);
    expectPages();
    close(race);
}

TEST_F(DeviceParametersTest, TheDisplayboardListTextBecomesTheBoards)
{
    const auto entity = storeRace();
    storeSetting(entity, QStringLiteral("Displayboards"), displayboardsText());
    QSharedPointer<RunningRace> race = open(entity, false);

    const auto boards = UI::boardListOf(*race)->rows();
    ASSERT_EQ(boards.size(), 3);
    EXPECT_EQ(boards[0]->idDisplayboard().toString(), QStringLiteral("6f1c2a7e-2b7d-4a43-9d55-0c8f0d9e1a11"));
    EXPECT_EQ(boards[0]->DisplayboardIndex(), 3);
    EXPECT_EQ(boards[0]->IPAddress().value_or(QString()), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(boards[0]->Data(), qint64(7));
    // Each board is tied to the open race, although the text itself names none.
    EXPECT_EQ(boards[0]->idRace(), entity);
    EXPECT_EQ(boards[1]->RowIndex(), 1);
    // Keys absent from the text leave the fields unset, which is not the same as an empty address
    // or a 0.
    EXPECT_FALSE(boards[1]->IPAddress());
    EXPECT_FALSE(boards[1]->Data());
    // A board whose entry has no id gets a new UUID.
    EXPECT_FALSE(QUuid::fromString(boards[1]->idDisplayboard().toString()).isNull());
    // An id that is there but is no UUID is not replaced by a new one: it becomes the null UUID,
    // and the board is kept.
    EXPECT_EQ(boards[2]->idDisplayboard().toString(), QUuid().toString(QUuid::WithoutBraces));

    // A bad text later on refuses itself and the boards stay.
    race->saveValue(QStringLiteral("Displayboards"), QStringLiteral("{\"Header\":{\"Type\":\"Athletes\"},\"Data\":[]}"));
    LogCapture log;
    // The load as a whole still succeeds; a refused list is only logged, and the three boards read
    // at the opening stay.
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_EQ(UI::boardListOf(*race)->rows().size(), 3);
    EXPECT_EQ(log.messages().filter(QStringLiteral("Displayboard list kept")).size(), 1);
    close(race);
}

// A settings file carries the devices' keys and the board list to another
// race of the program; the race's own rows get no list text.
TEST_F(DeviceParametersTest, AConfigurationFileCarriesTheDevicesAndTheBoards)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("boards.qiv"));
    const auto first = storeRace();
    storeSetting(first, QStringLiteral("Displayboards"), displayboardsText());
    QSharedPointer<RunningRace> race = open(first, false);
    // In ticks, and no multiple of 50: a trip through whole milliseconds would turn 12345 into
    // 12300.
    UI::boardsOf(*race)->setTickDelayTicks(12345);
    UI::modemOf(*race)->setPhoneNumbers({QStringLiteral("555")});
    // The printer is set while the first race is open, so the export has a value of a shared
    // device to carry, beside those of the boards and the modem.
    m_printer.setIsReducedPrintout(true);
    ASSERT_TRUE(race->exportConfiguration(file));
    close(race);
    // The printer goes on to the second race, so the option has to be off here for the import to
    // be what turns it on.
    m_printer.setIsReducedPrintout(false);

    const auto second = storeRace();
    race = open(second, true);
    ASSERT_TRUE(race->importConfiguration(file));
    EXPECT_EQ(UI::boardsOf(*race)->tickDelayTicks(), 12345);
    EXPECT_EQ(UI::modemOf(*race)->phoneNumbers(), QStringList{QStringLiteral("555")});
    EXPECT_TRUE(m_printer.isReducedPrintout());
    EXPECT_EQ(UI::boardListOf(*race)->rows().size(), 3);
    // The rows are looked up only after closing. By then the tick delay is stored as the second
    // race's own, while the boards, though three were in its list, have left no list text.
    close(race);
    EXPECT_EQ(storedText(second, QStringLiteral("DisplayboardTickDelay")), "12345");
    EXPECT_EQ(storedText(second, QStringLiteral("Displayboards")), NoRow);
}

// Another race's database lends its devices' keys too; they reach the open
// race's own rows at once.
TEST_F(DeviceParametersTest, AnotherRaceDatabaseLendsItsDevicesKeys)
{
    const auto other = storeRace();
    storeSetting(other, QStringLiteral("DisplayboardTickDelay"), QStringLiteral("777"));
    storeSetting(other, QStringLiteral("SerialIsLapTimeOnline"), QStringLiteral("1"));
    storeSetting(other, QStringLiteral("PhoneNumbers"), QStringLiteral("555,666"));
    // The connections are closed before the copy, so that everything written is in the database
    // file itself and nothing is still pending in a connection or journal. The pool is opened
    // again before the next statement runs.
    Dal_QxORM::closeAllDatabases();
    const QString file = filePath(QStringLiteral("other.qdb"));
    // QFile::copy does not overwrite, so it also fails if the target name is already taken.
    ASSERT_TRUE(QFile::copy(path(), file));
    Dal_QxORM::openPool();
    // Only the copy keeps the lending race. With its settings and then the race itself deleted
    // here, the values below cannot come from the open database.
    exec(QStringLiteral("DELETE FROM Settings WHERE idRace = ?"), {other->idRace()});
    exec(QStringLiteral("DELETE FROM Races WHERE idRace = ?"), {other->idRace()});

    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    // Given a file, the load takes the keys from that database and not from the race's own rows.
    ASSERT_TRUE(race->loadRaceParameters(file));
    EXPECT_EQ(UI::boardsOf(*race)->tickDelayTicks(), 777);
    EXPECT_TRUE(m_serial.isLapTimeOnline());
    EXPECT_EQ(UI::modemOf(*race)->phoneNumbers(), QStringList({QStringLiteral("555"), QStringLiteral("666")}));
    // Read while the race is still open, so these rows were written by the load and not by the
    // closing.
    EXPECT_EQ(storedText(entity, QStringLiteral("DisplayboardTickDelay")), "777");
    EXPECT_EQ(storedText(entity, QStringLiteral("PhoneNumbers")), "555,666");
    close(race);
}

// --- The displayboard's options as its settings page saves them ---

struct BoardOptionCase
{
    // Every key begins with "Displayboard", the prefix by which displayboardKeysInFile picks its
    // rows.
    const char* key;
    // The property's unit is not always the stored one: tickDelay written as 300 ms is stored as
    // 15000 ticks, and pauseScroll written as 7 s as 700 hundredths.
    const char* property;
    // Written in the property's unit, as the settings page writes it.
    QVariant written;
    // The race keeps the pauses in seconds, the rolling ranking's pause in
    // hundredths and the tick delay in ticks.
    const char* text;
};

// Every option but the spot, the blanking and the lock, none at its
// default.
const BoardOptionCase BoardOptionCases[] = {
    {"DisplayboardSerialSpeed", "serialSpeed", 9600, "9600"},
    {"DisplayboardStopPause", "stopPause", 12u, "12"},
    {"DisplayboardLapPause", "lapPause", 4u, "4"},
    {"DisplayboardNationVisible", "isNationVisible", true, "1"},
    {"DisplayboardTimeWithoutPoint", "isTimeWithoutPoint", true, "1"},
    {"DisplayboardBlockAfterFirstArrival", "stopAfterFirstArrival", true, "1"},
    {"DisplayboardShowLapOnDisplayboard", "showLap", true, "1"},
    {"DisplayboardShowLapRank", "isShowLapRank", true, "1"},
    {"DisplayboardTickDelay", "tickDelay", qlonglong(300), "15000"},
    {"DisplayboardMaxScroll", "maxScrollIndex", 12u, "12"},
    {"DisplayboardPauseScroll", "pauseScroll", 7u, "700"},
    {"DisplayboardVisualizationMode", "visualizationMode", 16416u, "16416"},
    {"DisplayboardRankingTimeInGap", "isRankingTimeInGap", true, "1"},
    {"DisplayboardRotatingRankByPage", "isRotatingRankByPage", true, "1"},
    {"DisplayboardIsRunningTimeWithDecimal", "isRunningTimeWithDecimal", true, "1"},
    {"DisplayboardNetPort", "netPort", 21000, "21000"},
    {"DisplayboardIsShowUnicodeText", "isShowUnicodeText", true, "1"},
    {"DisplayboardIsShowUnicodeTextAccent", "isShowUnicodeTextAccent", true, "1"},
    {"DisplayboardIsUnicodeTextDefaultDisplayboardFont", "isUnicodeTextDefaultDisplayboardFont", true, "1"},
};

// The race file's displayboard keys and their texts, read by the sqlite3
// tool: what another program finds in the file.
QMap<QString, QString> displayboardKeysInFile(const QString& file)
{
    // Keyed by parameter name, so if the file held a name twice, the later row would win.
    QMap<QString, QString> texts;
    // The tool prints one row to a line with a bar between the columns, for example
    // DisplayboardTickDelay|15000. The pattern also matches the key of the board list. A text with
    // a line break would fall apart in the split below, but the options checked here are plain
    // numbers.
    const QString rows = QString::fromStdString(
        sqlite3(file, QStringLiteral("SELECT ParameterName, DataValue FROM Settings "
                                     "WHERE ParameterName LIKE 'Displayboard%'")));
    for (const QString& row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The first bar is the column separator, as the names contain none; a bar inside the text
        // stays part of it.
        const int separator = row.indexOf(QLatin1Char('|'));
        texts.insert(row.left(separator), row.mid(separator + 1));
    }
    return texts;
}

TEST_F(DeviceParametersTest, TheDisplayboardsOptionsAreSavedAndComeBackWithTheRace)
{
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    UI::RunningDisplayboard* board = UI::boardsOf(*race);
    for (const BoardOptionCase& c : BoardOptionCases) {
        // Guards the table itself: an option already at the written value would pass the checks
        // below without ever being stored.
        ASSERT_NE(numberOf(board, c.property), c.written.toLongLong()) << c.property << " starts at its default";
        ASSERT_TRUE(board->setProperty(c.property, c.written)) << c.property;
    }
    // Saves while the race stays open. The file is read before close, so the texts found are the
    // work of this call.
    race->saveDisplayboardParameters();

    const QMap<QString, QString> texts = displayboardKeysInFile(path());
    for (const BoardOptionCase& c : BoardOptionCases)
        EXPECT_EQ(texts.value(QLatin1String(c.key)).toStdString(), c.text) << c.key;
    // Saving the options must not write the spot, which is left out of the table above for that
    // reason.
    EXPECT_FALSE(texts.contains(QStringLiteral("DisplayboardSpotOnOff")));
    close(race);

    race = open(entity, false);
    // The old pointer led to the boards of the closed race.
    board = UI::boardsOf(*race);
    for (const BoardOptionCase& c : BoardOptionCases)
        EXPECT_EQ(numberOf(board, c.property), c.written.toLongLong()) << c.property;
    close(race);
}

// One value in the unit the boards use internally, the text it is stored as, and the value after
// the recall, which may be smaller than the one set.
struct BoardUnitCase
{
    const char* name;
    const char* key;
    // Setter and getter are functions because these finer values go through methods of different
    // argument types and not through the settings page's properties.
    std::function<void(UI::RunningDisplayboard&)> keep;
    const char* text;
    // Returns qlonglong for each getter, so all results can be compared with expected in the same
    // way.
    std::function<qlonglong(const UI::RunningDisplayboard&)> kept;
    qlonglong expected;
};

// Prints the readable name for a failing case, as the functions in the struct have no useful
// printed form.
void PrintTo(const BoardUnitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the test once for each case with a new fixture, so the boards never start with the value of
// the case before.
class BoardUnitKey : public DeviceParametersTest, public ::testing::WithParamInterface<BoardUnitCase>
{
};

// What the boards keep finer than the page shows: the pauses lose their
// fraction of a second, the rolling ranking's pause and the tick delay
// come back as they were.
TEST_P(BoardUnitKey, KeepsWhatTheBoardsKeep)
{
    const BoardUnitCase& c = GetParam();
    const auto entity = storeRace();
    QSharedPointer<RunningRace> race = open(entity, true);
    // Sets the finer value straight on the boards, then saves and checks the text before closing,
    // so a loss can be placed either in the writing or in the reading.
    c.keep(*UI::boardsOf(*race));
    race->saveDisplayboardParameters();
    EXPECT_EQ(storedText(entity, QLatin1String(c.key)), c.text);
    close(race);
    race = open(entity, false);
    EXPECT_EQ(c.kept(*UI::boardsOf(*race)), c.expected);
    close(race);
}

// 1250 hundredths are stored as 12 and return as 1200; 50 are cut to 0 and not rounded up to a
// second. The ranking pause of 250 is stored as it is, although its property shows 2. The delay of
// 5020 ticks is 100.4 ms, so it survives only because the text holds ticks.
INSTANTIATE_TEST_SUITE_P(
    Units, BoardUnitKey,
    ::testing::Values(
        BoardUnitCase{"stop pause of 12.5 s", "DisplayboardStopPause",
                      [](UI::RunningDisplayboard& b) { b.setStopHold(1250); }, "12",
                      [](const UI::RunningDisplayboard& b) { return qlonglong(b.stopHold()); }, 1200},
        BoardUnitCase{"lap pause of 0.5 s", "DisplayboardLapPause",
                      [](UI::RunningDisplayboard& b) { b.setLapHold(50); }, "0",
                      [](const UI::RunningDisplayboard& b) { return qlonglong(b.lapHold()); }, 0},
        BoardUnitCase{"ranking pause of 2.5 s", "DisplayboardPauseScroll",
                      [](UI::RunningDisplayboard& b) { b.setPauseScrollHundredths(250); }, "250",
                      [](const UI::RunningDisplayboard& b) { return qlonglong(b.pauseScrollHundredths()); }, 250},
        BoardUnitCase{"tick delay of 5020 ticks", "DisplayboardTickDelay",
                      [](UI::RunningDisplayboard& b) { b.setTickDelayTicks(5020); }, "5020",
                      [](const UI::RunningDisplayboard& b) { return b.tickDelayTicks(); }, 5020}));

} // namespace
} // namespace Kx::Qiv3::Test
