// The serial lines' settings: what they hold after construction, start-up
// and attaching a race, the per-line values and the masks made of them, the
// output protocol as an application setting, the offline filters and the
// record number.
#include "testsupport.h"

#include "core/serialenum.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kx::Qiv3::TestSerialSettings {
namespace {

using UI::Serial;

// Settings go to a folder of the test's own; the server to a free port of
// this machine.
class SerialSettingsTest : public ::testing::Test
{
protected:
    // QSettings::setPath affects only objects created afterwards, so it comes before the first use
    // of the settings. Clearing them makes each test start without stored values, and port 0 lets
    // several Serial objects listen at the same time.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings().clear();
        Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
    }

    // A new fixture is made for each test, so the folder and the settings in it vanish when the
    // test ends.
    QTemporaryDir m_folder;
};

// Counts the writes of the line tables.
class CountingSerial : public Serial
{
public:
    // Counts and then passes the tables on, so the object behaves like a plain Serial.
    void setPortTables(const PortTables& tables) override
    {
        ++writes;
        Serial::setPortTables(tables);
    }
    // Set back to 0 after init by the test, so that only its own calls count.
    int writes = 0;
};

// --- Defaults ---

struct DefaultCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Flags, enum values, table sizes and optional numbers all become one integer type, so a
    // single test body can compare them.
    std::function<qlonglong(const Serial&)> read;
    // The three expectations follow the life of one object: before init, after init, and after a
    // race is attached to an object whose per-race values had been changed.
    qlonglong constructed;
    qlonglong initialised;
    qlonglong raceAttached;
};

// A uint widened to qlonglong is never negative, so this cannot be confused with a filter that is
// set, not even one set to 0.
constexpr qlonglong Absent = -1;

qlonglong optionalValue(const boost::optional<uint>& value)
{
    return value ? qlonglong(*value) : Absent;
}

// The line tables are empty until init fills them, so a line reads as 0 or off at first: line A's
// speed goes from 0 to 9600. In each row the last two values are equal, which states the rule for
// attaching a race: per-race values return to their defaults and the line tables stay as they
// were.
const DefaultCase DefaultCases[] = {
    {"isTimeOnline", [](const Serial& s) { return s.isTimeOnline(); }, 1, 1, 1},
    {"isTotalTimeOnline", [](const Serial& s) { return s.isTotalTimeOnline(); }, 1, 1, 1},
    {"isRunTimeOnline", [](const Serial& s) { return s.isRunTimeOnline(); }, 1, 1, 1},
    {"isLapTimeOnline", [](const Serial& s) { return s.isLapTimeOnline(); }, 0, 0, 0},
    {"isSkippedOnline", [](const Serial& s) { return s.isSkippedOnline(); }, 0, 0, 0},
    {"isSpeedOnline", [](const Serial& s) { return s.isSpeedOnline(); }, 0, 0, 0},
    {"isTimeOffline", [](const Serial& s) { return s.isTimeOffline(); }, 1, 1, 1},
    {"isTotalTimeOffline", [](const Serial& s) { return s.isTotalTimeOffline(); }, 1, 1, 1},
    {"isRunTimeOffline", [](const Serial& s) { return s.isRunTimeOffline(); }, 1, 1, 1},
    {"isLapTimeOffline", [](const Serial& s) { return s.isLapTimeOffline(); }, 0, 0, 0},
    {"isNpNaSqOffline", [](const Serial& s) { return s.isNpNaSqOffline(); }, 1, 1, 1},
    {"isSkippedOffline", [](const Serial& s) { return s.isSkippedOffline(); }, 0, 0, 0},
    {"isSpeedOffline", [](const Serial& s) { return s.isSpeedOffline(); }, 0, 0, 0},
    {"runOffline", [](const Serial& s) { return optionalValue(s.runOffline()); }, Absent, Absent, Absent},
    {"groupOffline", [](const Serial& s) { return optionalValue(s.groupOffline()); }, Absent, Absent, Absent},
    {"serialCounter", [](const Serial& s) { return s.serialCounter(); }, 0, 0, 0},
    {"outputProtocol", [](const Serial& s) { return s.outputProtocol(); }, 1, 1, 1},
    {"onlineLineA", [](const Serial& s) { return s.getPcOnlineOn(SerialEnum::SER_PCA); }, 0, 1, 1},
    {"onlineServerLine", [](const Serial& s) { return s.getPcOnlineOn(SerialEnum::SERVER_TCP); }, 0, 1, 1},
    {"offlineBluetooth", [](const Serial& s) { return s.getPcOfflineOn(SerialEnum::BLUETOOTH); }, 0, 1, 1},
    {"onlineVirtualLine", [](const Serial& s) { return s.getPcOnlineOn(SerialEnum::SER_VIRTUAL); }, 0, 0, 0},
    {"dataTypeEntries", [](const Serial& s) { return s.portTables().dataType.size(); }, 0, 5, 5},
    {"tickTypeEntries", [](const Serial& s) { return s.portTables().tickType.size(); }, 0, 5, 5},
    {"tickTypeLineB", [](const Serial& s) { return s.getSerialTickType(SerialEnum::SER_PCB); }, 0, 0, 0},
    {"speedLineA", [](const Serial& s) { return s.getSerialSpeed(SerialEnum::SER_PCA); }, 0, 9600, 9600},
    {"speedUsb", [](const Serial& s) { return s.getSerialSpeed(SerialEnum::SER_USB); }, 0, 9600, 9600},
    {"speedEntries", [](const Serial& s) { return s.portTables().speed.size(); }, 0, 3, 3},
    {"output1State", [](const Serial& s) { return s.runningOutput(1).state; }, 0, 0, 0},
    {"output2Running", [](const Serial& s) { return s.runningOutput(2).running; }, 0, 0, 0},
    {"output1Target", [](const Serial& s) { return s.runningOutput(1).target.type; }, SerialEnum::SER_NONE,
     SerialEnum::SER_NONE, SerialEnum::SER_NONE},
};

// Joins the fixture's private settings with one row of the table per test.
class DefaultTest : public SerialSettingsTest, public ::testing::WithParamInterface<DefaultCase>
{
};

// Every per-race value set away from its default, as a race left it.
void changeRaceValues(Serial& serial)
{
    // Each flag gets the opposite of its default in the table, the filters and the counter get
    // values other than theirs. A value that attaching a race forgot to reset would therefore fail
    // its row.
    serial.setIsTimeOnline(false);
    serial.setIsTotalTimeOnline(false);
    serial.setIsRunTimeOnline(false);
    serial.setIsLapTimeOnline(true);
    serial.setIsSkippedOnline(true);
    serial.setIsSpeedOnline(true);
    serial.setIsTimeOffline(false);
    serial.setIsTotalTimeOffline(false);
    serial.setIsRunTimeOffline(false);
    serial.setIsLapTimeOffline(true);
    serial.setIsNpNaSqOffline(false);
    serial.setIsSkippedOffline(true);
    serial.setIsSpeedOffline(true);
    serial.setRunOffline(3u);
    serial.setGroupOffline(4u);
    serial.setSerialCounter(77);
    // Output lines are counted from 1, so the limit itself is included.
    for (int line = 1; line <= Serial::RunningOutputLines; ++line) {
        serial.editRunningOutput(line, [](Serial::RunningTimeOutput& output) {
            output.state = 3;
            output.running = true;
            return true;
        });
    }
}

// Each row runs on a Serial of its own, and the same getter is read at all three stages. The stage
// is added to the message, since a failing row alone would not tell which one went wrong.
TEST_P(DefaultTest, AfterConstructionStartUpAndAttachingARace)
{
    const DefaultCase& c = GetParam();
    Serial serial;
    EXPECT_EQ(c.read(serial), c.constructed) << "constructed";
    serial.init();
    EXPECT_EQ(c.read(serial), c.initialised) << "initialised";
    changeRaceValues(serial);
    // Declared after serial and so destroyed before it. The race is detached at the end so that
    // serial does not hold a pointer to a race that is gone.
    UI::RunningRace race;
    serial.setRunningRace(&race);
    EXPECT_EQ(serial.runningRace(), &race);
    EXPECT_EQ(c.read(serial), c.raceAttached) << "race attached";
    serial.setRunningRace(nullptr);
    EXPECT_EQ(serial.runningRace(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Values, DefaultTest, ::testing::ValuesIn(DefaultCases),
                         [](const ::testing::TestParamInfo<DefaultCase>& testCase) {
                             // Without this function the tests would be numbered, and a failure
                             // would not name the setting.
                             return std::string(testCase.param.name);
                         });

// --- Per-line values ---

TEST_F(SerialSettingsTest, EachLineKeepsItsOwnValues)
{
    Serial serial;
    serial.init();
    // Each row pairs a setter with its getter and gives the value after init and the value after
    // the change. All values are cast to int to share one signature.
    const struct
    {
        const char* name;
        std::function<void(Serial&, SerialEnum::SerialType)> set;
        std::function<int(const Serial&, SerialEnum::SerialType)> get;
        int before;
        int after;
    } settings[] = {
        {"online", [](Serial& s, SerialEnum::SerialType l) { s.setPcOnlineOn(l, false); },
         [](const Serial& s, SerialEnum::SerialType l) { return int(s.getPcOnlineOn(l)); }, 1, 0},
        {"offline", [](Serial& s, SerialEnum::SerialType l) { s.setPcOfflineOn(l, false); },
         [](const Serial& s, SerialEnum::SerialType l) { return int(s.getPcOfflineOn(l)); }, 1, 0},
        {"data type", [](Serial& s, SerialEnum::SerialType l) { s.setSerialDataType(l, SerialEnum::MODEM_OUT); },
         [](const Serial& s, SerialEnum::SerialType l) { return int(s.getSerialDataType(l)); }, 0, 2},
        {"tick type", [](Serial& s, SerialEnum::SerialType l) { s.setSerialTickType(l, SerialEnum::SER_TICK_DEC); },
         [](const Serial& s, SerialEnum::SerialType l) { return int(s.getSerialTickType(l)); }, 0, 2},
        {"speed", [](Serial& s, SerialEnum::SerialType l) { s.setSerialSpeed(l, SerialEnum::SER_SPEED_38400); },
         [](const Serial& s, SerialEnum::SerialType l) { return int(s.getSerialSpeed(l)); }, 9600, 38400},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.name);
        // The change is made on line B alone. Line A must keep its start value, for example 9600
        // while B goes to 38400, and a line without an entry must read as 0 and not take over a
        // neighbour's value.
        setting.set(serial, SerialEnum::SER_PCB);
        EXPECT_EQ(setting.get(serial, SerialEnum::SER_PCB), setting.after);
        EXPECT_EQ(setting.get(serial, SerialEnum::SER_PCA), setting.before) << "another line";
        EXPECT_EQ(setting.get(serial, SerialEnum::MODEM), 0) << "a line without settings";
    }
}

// The line already has 9600 after init, so the first call writes nothing. 19200 writes once, its
// repetition does not, and a new speed for another line makes the second write.
TEST_F(SerialSettingsTest, SpeedIsWrittenOnlyWhenItChanges)
{
    CountingSerial serial;
    serial.init();
    serial.writes = 0;
    serial.setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_9600);
    EXPECT_EQ(serial.writes, 0);
    serial.setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_19200);
    EXPECT_EQ(serial.writes, 1);
    serial.setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_19200);
    EXPECT_EQ(serial.writes, 1);
    serial.setSerialSpeed(SerialEnum::SERVER_TCP, SerialEnum::SER_SPEED_115200);
    EXPECT_EQ(serial.writes, 2);
    EXPECT_EQ(serial.getSerialSpeed(SerialEnum::SERVER_TCP), SerialEnum::SER_SPEED_115200);
}

// The limit is exclusive: tenths at exactly 9600 fail and at 19200 pass. The speed matters only
// together with tenths, so seconds at 1200 pass, and the USB line passes even with tenths at 1200.
TEST_F(SerialSettingsTest, TenthsTicksNeedMoreThan9600BaudOnLinesAAndB)
{
    const struct
    {
        SerialEnum::SerialType line;
        SerialEnum::SerialTickType tick;
        SerialEnum::SerialSpeedType speed;
        bool expected;
    } rows[] = {
        {SerialEnum::SER_PCA, SerialEnum::SER_TICK_DISABLED, SerialEnum::SER_SPEED_9600, true},
        {SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_9600, false},
        {SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_4800, false},
        {SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_19200, true},
        {SerialEnum::SER_PCA, SerialEnum::SER_TICK_SEC, SerialEnum::SER_SPEED_1200, true},
        {SerialEnum::SER_PCB, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_9600, false},
        {SerialEnum::SER_PCB, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_115200, true},
        {SerialEnum::SER_USB, SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_1200, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.line << " " << row.tick << " " << row.speed);
        // A new object for each row, because the check looks at more than one line and a setting
        // left from an earlier row could decide the result.
        Serial serial;
        serial.init();
        serial.setSerialTickType(row.line, row.tick);
        serial.setSerialSpeed(row.line, row.speed);
        EXPECT_EQ(serial.checkSerialSpeedMoreThan9600(), row.expected);
    }
}

TEST_F(SerialSettingsTest, MasksOfTheLinesSwitchedOn)
{
    Serial serial;
    serial.init();
    EXPECT_EQ(serial.getOnlineMask(), 31u);
    EXPECT_EQ(serial.getOfflineMask(), 31u);
    for (int line = SerialEnum::SER_PCA; line <= SerialEnum::SER_PCB + 2; ++line)
        serial.setPcOnlineOn(SerialEnum::SerialType(line), false);
    EXPECT_EQ(serial.getOnlineMask(), 16u) << "only line 5";
    serial.setPcOfflineOn(SerialEnum::SER_PCA, false);
    serial.setPcOfflineOn(SerialEnum::SER_USB, false);
    // Line A's bit 1 and the USB line's bit 4 are gone: 31 - 5 = 26. The online mask was changed
    // before this and had no influence, so the two masks are independent.
    EXPECT_EQ(serial.getOfflineMask(), 2u | 8u | 16u);
    serial.setPcOnlineOn(SerialEnum::SER_VIRTUAL, true);
    serial.setPcOnlineOn(SerialEnum::MODEM, true);
    // Both lines are switched on, yet neither adds a bit, so a line being on is not enough to
    // appear in the mask.
    EXPECT_EQ(serial.getOnlineMask(), 16u) << "lines without output";
}

TEST(SerialLineMaskTest, EachLineHasItsBit)
{
    const std::pair<int, uint> rows[] = {{1, 1},  {2, 2},  {3, 4},  {4, 8}, {5, 16}, {6, 1}, {7, 0},
                                         {8, 128}, {9, 31}, {10, 0}, {0, 1}, {-3, 1}, {11, 1}};
    for (const auto& [line, mask] : rows)
        EXPECT_EQ(Serial::channelMaskOf(line), mask) << line;
}

// The function replaces the period it is given with the tick type. From 100 to 999 it yields
// tenths and from 1000 on seconds; anything below 100, negative values included, yields 0 and
// false.
TEST(SerialLineMaskTest, TickTypeOfAPeriod)
{
    const struct
    {
        qint64 period;
        bool valid;
        qint64 tickType;
    } rows[] = {{99, false, 0},  {100, true, SerialEnum::SER_TICK_DEC},   {999, true, SerialEnum::SER_TICK_DEC},
                {1000, true, SerialEnum::SER_TICK_SEC}, {60000, true, SerialEnum::SER_TICK_SEC}, {-5, false, 0},
                {0, false, 0}};
    for (const auto& row : rows) {
        // Works on a copy, since the call overwrites its argument and the row's period is still
        // needed for the messages.
        qint64 period = row.period;
        EXPECT_EQ(Serial::tickTypeForPeriod(&period), row.valid) << row.period;
        EXPECT_EQ(period, row.tickType) << row.period;
    }
    // A null pointer is answered with false and not dereferenced.
    EXPECT_FALSE(Serial::tickTypeForPeriod(nullptr));
}

// --- Output protocol ---

TEST_F(SerialSettingsTest, OutputProtocolIsWrittenOnlyWhenItChanges)
{
    const QString key = QStringLiteral("SerialOutputProtocol");
    Serial serial;
    serial.init();
    QSignalSpy changes(&serial, &Serial::outputProtocolChanged);
    // This is the value already in force, so there is no signal and the key is not even created in
    // the settings.
    serial.setOutputProtocol(SerialEnum::CORVANTIS_QIV2_PROTOCOL);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(QSettings().contains(key));

    serial.setOutputProtocol(SerialEnum::ALGE_TIMY_PROTOCOL);
    EXPECT_EQ(changes.count(), 1);
    // The number is stored as text, so 5 is found as the string "5".
    EXPECT_EQ(QSettings().value(key), QVariant(QStringLiteral("5")));
    EXPECT_EQ(serial.getOutputProtocolName(), QStringLiteral("ALGE TIMY"));

    // A second object beside the first stands in for the next start of the program: it has only
    // the stored setting to learn the protocol from.
    Serial next;
    next.init();
    EXPECT_EQ(next.outputProtocol(), SerialEnum::ALGE_TIMY_PROTOCOL) << "read at start-up";
}

// Only 2, 5 and 6 belong to the family. Numbers without a protocol, on either side of the range,
// give an empty name and false, so a caller need not check the range first.
TEST(SerialProtocolNameTest, NamesAndTheTimingEquipmentFamily)
{
    const struct
    {
        int protocol;
        const char* name;
        bool isFamily;
    } rows[] = {{0, "CORVANTIS EXTENDED PROTOCOL", false},
                {1, "CORVANTIS STANDARD PROTOCOL", false},
                {2, "ALGE", true},
                {3, "RADIO MODEM", false},
                {4, "FINISH LYNX", false},
                {5, "ALGE TIMY", true},
                {6, "ALGE 8001", true},
                {7, "", false},
                {-1, "", false}};
    for (const auto& row : rows) {
        EXPECT_EQ(Serial::outputProtocolName(row.protocol), QLatin1String(row.name)) << row.protocol;
        EXPECT_EQ(Serial::isAlgeProtocol(row.protocol), row.isFamily) << row.protocol;
    }
}

// --- Offline filters ---

TEST_F(SerialSettingsTest, OfflineFiltersFromTheUserInterface)
{
    const struct
    {
        const char* property;
        // Pointer to the signal that belongs to the property, so that the same body can watch
        // either filter.
        void (Serial::*changed)();
    } filters[] = {{"runOffline", &Serial::runOfflineChanged}, {"groupOffline", &Serial::groupOfflineChanged}};
    // The rows are applied in order to one object. Text and numbers both become a uint, so "3"
    // reads back as 3. An empty text and an invalid QVariant both clear the filter, which then
    // reads as an invalid QVariant and not as 0.
    const struct
    {
        QVariant written;
        QVariant read;
    } rows[] = {{QVariant(QStringLiteral("3")), QVariant(3u)}, {QVariant(QString()), QVariant()},
                {QVariant(12), QVariant(12u)}, {QVariant(), QVariant()}, {QVariant(12), QVariant(12u)}};
    for (const auto& filter : filters) {
        Serial serial;
        QSignalSpy changes(&serial, filter.changed);
        int writes = 0;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << filter.property << " " << row.written.toString().toStdString());
            // setProperty returns false for a name that is not a declared property, so a misspelt
            // or removed one stops the test here.
            ASSERT_TRUE(serial.setProperty(filter.property, row.written));
            // The count goes up with each row and ends at 5 for each filter.
            EXPECT_EQ(changes.count(), ++writes) << "every write is announced";
            EXPECT_EQ(serial.property(filter.property), row.read);
        }
    }
}

// --- Record number ---

TEST(SerialRecordNumberTest, TakenAndAdvancedWithItsWrap)
{
    Serial serial;
    std::vector<uint> numbers;
    // Receives the number chosen for the record, so the vector shows the numbers in the order they
    // were used.
    const auto write = [&numbers](uint number) { numbers.push_back(number); };
    // Starts two below the wrap: the records take 999998, 999999 and 0, and the counter is left at
    // 1. The highest number is thus used before counting starts again at 0.
    serial.setSerialCounter(999998);
    for (int i = 0; i < 3; ++i)
        serial.writeNumberedRecord(boost::none, write);
    EXPECT_EQ(numbers, (std::vector<uint>{999998, 999999, 0}));
    EXPECT_EQ(serial.serialCounter(), 1u);

    numbers.clear();
    // A number given by the caller is used as it is and also moves the counter. After 999999 the
    // counter wraps, so the record without a number gets 0 and not the 1 that was next before
    // these calls; the counter then stands at 1 again.
    serial.writeNumberedRecord(41u, write);
    serial.writeNumberedRecord(999999u, write);
    serial.writeNumberedRecord(boost::none, write);
    EXPECT_EQ(numbers, (std::vector<uint>{41, 999999, 0}));
    EXPECT_EQ(serial.serialCounter(), 1u);
}

} // namespace
} // namespace Kx::Qiv3::TestSerialSettings
