// The commands of the wireless timing devices, frame by frame and field by
// field, with the checksum recomputed here; and their answers per code and
// selected device, with mask bits present and absent.
#include "testsupport.h"

#include "core/corecontext.h"
#include "devices/btdevices.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace BTDevicesTests {
namespace {

using Kx::Qiv3::UI::BTDevices;

// One emission of bluetoothDataReady, with its arguments in signal order.
struct Sent
{
    QByteArray frame;
    QString deviceType;
    QString address;
};

// Runs one command and returns the frames it emitted, in order. A lambda connected without a
// context object is called directly during the emit, so the list is complete when the command
// returns.
std::vector<Sent> sentBy(BTDevices& devices, const std::function<void(BTDevices&)>& command)
{
    std::vector<Sent> sent;
    const QMetaObject::Connection connection =
        QObject::connect(&devices, &BTDevices::bluetoothDataReady,
                         [&sent](const QByteArray& frame, const QString& type, const QString& address) {
                             sent.push_back({frame, type, address});
                         });
    command(devices);
    // The lambda refers to the local list, so it must not stay connected after the return.
    QObject::disconnect(connection);
    return sent;
}

// Sums the bytes and keeps the lowest eight bits as two upper-case hex digits. A sum of 0x205, for
// example, gives "05".
QByteArray checksumOf(const QByteArray& bytes)
{
    int sum = 0;
    for (const char byte : bytes)
        sum += static_cast<unsigned char>(byte);
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

// One command with the frame it must produce. The slots are the 32 one-byte fields of a frame that
// sets something.
struct CommandCase
{
    const char* what;
    std::function<void(BTDevices&)> command;
    const char* code;
    // Empty for a command of its code alone.
    const char* mask;
    // Two hex digits per slot number. A slot left out here is expected to be "00".
    std::map<int, const char*> slotValues;
    // The model selected before the command is sent; it decides, for instance, which slot the lbt
    // command uses.
    const char* model = "";
    // When filled, the frame must go to this device type instead of the selected address.
    const char* deviceType = "";
};

// The mask marks the slots in use, slot 0 being its highest bit: slots 8 and 9 give 00C00000.
// Values wider than a byte go high byte first, so 0x1234 becomes "12" and "34", and the default
// LED time 07D0 is 2000. The two SRV types share one byte, 2 and 3 giving "23". Bib 999 is sent as
// 03E7, while 1000 is sent as zero. A model must match MRV004 exactly for the first lbt slot;
// MRV0041 gets the other one.
const CommandCase CommandCases[] = {
    {"hardware", [](BTDevices& d) { d.sendGetHwInfo(); }, "0009", "", {}},
    {"battery", [](BTDevices& d) { d.sendGetBatteryInfo(); }, "2006", "", {}},
    {"radio", [](BTDevices& d) { d.sendGetRadioSettings(); }, "2000", "", {}},
    {"device", [](BTDevices& d) { d.sendGetDeviceSettings(); }, "2004", "", {}},
    {"lines", [](BTDevices& d) { d.sendGetLinesSettings(); }, "2008", "", {}},
    {"gps", [](BTDevices& d) { d.sendGetGPSInfo(); }, "201A", "", {}},
    {"tracking", [](BTDevices& d) { d.sendGetQuessaTrackingSettings(); }, "200E", "", {}},
    {"photocell board", [](BTDevices& d) { d.sendGetPHTCBRD(); }, "2002", "", {}},
    {"pin", [](BTDevices& d) { d.sendGetPIN(); }, "200A", "", {}},
    {"led SRV", [](BTDevices& d) { d.sendSetOrangeLed(QStringLiteral("SRV1"), 0x1234); }, "2005", "00C00000",
     {{8, "12"}, {9, "34"}}},
    {"led MRV prefix, default time", [](BTDevices& d) { d.sendSetOrangeLed(QStringLiteral("MRV004")); }, "2005",
     "03000000", {{6, "07"}, {7, "D0"}}},
    {"led QNR", [](BTDevices& d) { d.sendSetOrangeLed(QStringLiteral("QNR"), 500); }, "2005", "60000000",
     {{1, "01"}, {2, "F4"}}},
    {"led of no known type", [](BTDevices& d) { d.sendSetOrangeLed(QStringLiteral("mrv")); }, "2005", "", {}},
    {"buzzer", [](BTDevices& d) { d.sendSetBuzzerMode(true); }, "2005", "00800000", {{8, "01"}}},
    {"frequency", [](BTDevices& d) { d.sendSetRadioFrequency(7); }, "2001", "80000000", {{0, "07"}}},
    {"frequency cut to its byte", [](BTDevices& d) { d.sendSetRadioFrequency(-1); }, "2001", "80000000",
     {{0, "FF"}}},
    {"tx packets", [](BTDevices& d) { d.sendSetRadioTxPackets(3); }, "2001", "40000000", {{1, "03"}}},
    {"500 mW", [](BTDevices& d) { d.sendSetRadioIsEnabled500mW(true); }, "2001", "20000000", {{2, "01"}}},
    {"lbt MRV004", [](BTDevices& d) { d.sendSetRadioLBT(true); }, "2001", "20000000", {{2, "01"}}, "MRV004"},
    {"lbt other model", [](BTDevices& d) { d.sendSetRadioLBT(true); }, "2001", "10000000", {{3, "01"}}, "MRV0041"},
    {"lbt off", [](BTDevices& d) { d.sendSetRadioLBT(false); }, "2001", "10000000", {{3, "00"}}},
    {"group", [](BTDevices& d) { d.sendSetRadioGroupId(0xAB); }, "2005", "80000000", {{0, "AB"}}},
    {"line-input address", [](BTDevices& d) { d.sendSetQuellinAddress(9); }, "2005", "80000000", {{0, "09"}}},
    {"type MRV", [](BTDevices& d) { d.sendSetRadioTypeMRV(5); }, "2005", "40000000", {{1, "05"}}},
    {"types SRV", [](BTDevices& d) { d.sendSetRadioTypeSRV(2, 3); }, "2005", "40000000", {{1, "23"}}},
    {"device mode", [](BTDevices& d) { d.sendSetRadioDeviceMode(2); }, "2005", "20000000", {{2, "02"}}},
    {"status tx", [](BTDevices& d) { d.sendSetRadioDeviceStatusTxMRV(1); }, "2005", "10000000", {{3, "01"}}},
    {"event tx", [](BTDevices& d) { d.sendSetRadioDeviceEventTxMRV(1); }, "2005", "08000000", {{4, "01"}}},
    {"receiver type", [](BTDevices& d) { d.sendSetTypeReceiver(1); }, "2005", "02000000", {{6, "01"}}},
    {"external power", [](BTDevices& d) { d.sendSetExtPowerMode(true, false); }, "2007", "18000000",
     {{3, "01"}, {4, "00"}}},
    {"monostable", [](BTDevices& d) { d.sendSetIsMonostableMRV(true); }, "2009", "80000000", {{0, "01"}}},
    {"dead time MRV", [](BTDevices& d) { d.sendSetDeadTimeMRV(0x0102); }, "2009", "60000000",
     {{1, "01"}, {2, "02"}}},
    {"dead times SRV", [](BTDevices& d) { d.sendSetDeadTimeSRV(300, 65535); }, "2009", "3C000000",
     {{2, "01"}, {3, "2C"}, {4, "FF"}, {5, "FF"}}},
    {"line 0 normally open", [](BTDevices& d) { d.sendSetLineSettings(0, true); }, "2009", "80000000", {{0, "00"}}},
    {"line 3 normally closed", [](BTDevices& d) { d.sendSetLineSettings(3, false); }, "2009", "10000000",
     {{3, "01"}}},
    {"line 31", [](BTDevices& d) { d.sendSetLineSettings(31, false); }, "2009", "00000001", {{31, "01"}}},
    {"pin", [](BTDevices& d) { d.sendSetPIN(0x12345678); }, "200B", "78000000",
     {{1, "12"}, {2, "34"}, {3, "56"}, {4, "78"}}},
    {"trigger", [](BTDevices& d) { d.sendSetQuessaTrigger(4); }, "200F", "80000000", {{0, "04"}}},
    {"bib 999", [](BTDevices& d) { d.sendSetBibNumber(999); }, "2013", "C0000000", {{0, "03"}, {1, "E7"}}, "",
     "SRV"},
    {"bib 1000", [](BTDevices& d) { d.sendSetBibNumber(1000); }, "2013", "C0000000", {{0, "00"}, {1, "00"}}, "",
     "SRV"},
    {"gps sync mode", [](BTDevices& d) { d.sendSetGPSSyncMode(2); }, "201B", "80000000", {{0, "02"}}},
    {"gps time zone", [](BTDevices& d) { d.sendSetGPSTimeZone(1); }, "201B", "40000000", {{1, "01"}}},
    {"photocell board", [](BTDevices& d) { d.sendSetPHTCBRD(1); }, "2003", "80000000", {{0, "01"}}},
};

// Builds each frame on a new object, so no selection carries over from the case before, and then
// takes it apart from left to right.
TEST(BTDevicesCommands, EachCommandIsOneFrameFieldByField)
{
    for (const CommandCase& c : CommandCases) {
        SCOPED_TRACE(c.what);
        BTDevices devices;
        devices.setSelectedDeviceAddress(QStringLiteral("00:11:22:33:44:55"));
        devices.setSelectedDeviceModel(QLatin1String(c.model));
        const std::vector<Sent> sent = sentBy(devices, c.command);
        ASSERT_EQ(sent.size(), 1u);
        const QByteArray frame = sent.front().frame;
        // An empty mask stands for a short frame without mask and slots.
        const bool isSet = *c.mask != '\0';
        // A long frame has 1 start character, 4 length, 4 code, 8 mask, 64 slot and 2 checksum
        // digits and 1 carriage return, which makes 84. Without mask and slots 12 remain. The
        // offsets below rely on this, hence the ASSERT.
        ASSERT_EQ(frame.size(), isSet ? 84 : 12) << frame.toStdString();
        EXPECT_EQ(frame.left(1), "$");
        // The length field counts the whole frame in hex: 0x54 is 84 and 0x0C is 12.
        EXPECT_EQ(frame.mid(1, 4), isSet ? "0054" : "000C");
        EXPECT_EQ(frame.mid(5, 4), c.code);
        if (isSet) {
            EXPECT_EQ(frame.mid(9, 8), c.mask);
            // The slots start at offset 17, after 1 + 4 + 4 + 8 characters, so slot 31 sits at 79
            // and ends right before the checksum at 81. Checking the unused slots too shows that
            // nothing is written outside the mask.
            for (int slot = 0; slot < 32; ++slot) {
                const auto given = c.slotValues.find(slot);
                EXPECT_EQ(frame.mid(17 + 2 * slot, 2), given == c.slotValues.end() ? "00" : given->second)
                    << "slot " << slot;
            }
        }
        // The checksum covers everything in front of it, the dollar sign included.
        EXPECT_EQ(frame.mid(frame.size() - 3, 2), checksumOf(frame.left(frame.size() - 3)));
        EXPECT_EQ(frame.right(1), "\r");
        const bool isToType = *c.deviceType != '\0';
        EXPECT_EQ(sent.front().deviceType, QLatin1String(c.deviceType));
        // The type and the address exclude each other: a frame for a type carries an empty
        // address.
        EXPECT_EQ(sent.front().address, isToType ? QString() : QStringLiteral("00:11:22:33:44:55"));
    }
}

TEST(BTDevicesCommands, TheHardwareQueryIsTwelveBytesAndALineWithoutASlotIsNotSent)
{
    BTDevices devices;
    const std::vector<Sent> sent = sentBy(devices, [](BTDevices& d) { d.sendGetHwInfo(); });
    ASSERT_EQ(sent.size(), 1u);
    // '$' + "000C0009": 0x24 + 6 * 0x30 + 0x43 + 0x39 = 0x1C0.
    EXPECT_EQ(sent.front().frame, QByteArray("$000C0009C0\r"));

    // The mask has 32 bits, so line numbers run from 0 to 31. The two numbers just outside must
    // emit nothing at all, not even an empty frame.
    for (const int line : {-1, 32})
        EXPECT_TRUE(sentBy(devices, [line](BTDevices& d) { d.sendSetLineSettings(line, true); }).empty()) << line;
}

TEST(BTDevicesSelection, EachPropertyAnnouncesOnlyAChange)
{
    BTDevices devices;
    QSignalSpy device(&devices, &BTDevices::selectedDeviceChanged);
    QSignalSpy model(&devices, &BTDevices::selectedDeviceModelChanged);
    QSignalSpy address(&devices, &BTDevices::selectedDeviceAddressChanged);
    devices.setSelectedDevice(QStringLiteral("MRV"));
    // The same value again, which must stay silent and leave the count at one.
    devices.setSelectedDevice(QStringLiteral("MRV"));
    devices.setSelectedDeviceModel(QStringLiteral("MRV004"));
    // The address of a new object is already empty, so this is no change either.
    devices.setSelectedDeviceAddress(QString());
    EXPECT_EQ(device.count(), 1);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(address.count(), 0);
    EXPECT_EQ(devices.selectedDevice(), QStringLiteral("MRV"));
}

// --- Answers ---

// Every received signal as "name(argument, ...)", an invalid value as "-".
class SignalLog
{
public:
    // Finds the signals through the meta-object, so a newly declared one whose name begins with
    // "receive" is recorded without a change here. The log has to exist before parseData is
    // called, because a spy sees only later emissions.
    explicit SignalLog(BTDevices& devices)
    {
        const QMetaObject& meta = BTDevices::staticMetaObject;
        // Starting at methodOffset leaves out what is inherited from QObject.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name().startsWith("receive"))
                m_spies.push_back(std::make_unique<QSignalSpy>(&devices, method));
        }
    }

    // Lists the calls signal by signal in meta-object order, and in order of emission only within
    // one signal. Expected texts with several different signals would have to follow that order.
    std::string text() const
    {
        QStringList all;
        for (const auto& spy : m_spies) {
            for (const QList<QVariant>& call : *spy) {
                QStringList arguments;
                for (const QVariant& argument : call)
                    arguments.append(argument.isValid() ? argument.toString() : QStringLiteral("-"));
                // The spy reports the full signature, such as "receivedPHTCBRD(int)"; cutting at
                // the bracket leaves the name.
                all.append(QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0)
                           + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')'));
            }
        }
        return all.join(QLatin1Char(' ')).toStdString();
    }

private:
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved into a
    // vector.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// An answer line: "!", a length, the code, the mask and the slots given.
QByteArray answer(const char* code, const char* mask, const std::map<int, const char*>& slotValues = {})
{
    // 32 slots of two digits each, zero unless given.
    QByteArray slotDigits(64, '0');
    // Digits longer than one slot run on into the next ones: "1234" given for slot 2 fills slots 2
    // and 3.
    for (const auto& [slot, digits] : slotValues)
        slotDigits.replace(2 * slot, int(qstrlen(digits)), digits);
    return QByteArray("!0054") + code + mask + slotDigits + "00\r";
}

// One received line, the selection it arrives under, and what must come of it.
struct AnswerCase
{
    const char* what;
    // The selected device, which decides how several of the codes are decoded.
    const char* device;
    const char* model;
    QByteArray line;
    // What parseData returns: whether the code was recognised, even if no signal follows.
    bool taken;
    // The expected text of SignalLog; empty when nothing may be emitted.
    const char* emitted;
};

// In the first case the mask 31E00000 marks slots 2, 3 and 7 to 10: 0x1234 is 4660, the bytes 01
// 02 03 become 1.2.3, and the text from slot 10 loses its surrounding spaces. Numbers can be
// signed: a battery value of FFF6 is -10, and a sync time of FFFFFFFFFFFFFFFE is -2. A supply
// reading of FFFF means there is none. Fields missing from the mask mostly arrive as "-", though
// some flags fall back to false even when their slot holds a value, as in the radio cases.
const AnswerCase AnswerCases[] = {
    {"hardware, all fields", "MRV", "", answer("0009", "31E00000", {{2, "1234"}, {7, "010203"},
                                                                   {10, "2020534D52562020"}}),
     true, "receivedHwInfo(4660,1.2.3,SMRV)"},
    {"hardware, half a serial number", "MRV", "", answer("0009", "20A00000", {{2, "1234"}, {7, "01"}}), true,
     "receivedHwInfo(,,)"},
    {"battery, no supply", "MRV", "", answer("2006", "30C00600", {{2, "FFFF"}, {8, "0050"}, {21, "0100"}}), true,
     "receivedBatteryInfo(80,false,1,0)"},
    {"battery, supply", "SRV", "", answer("2006", "30000000", {{2, "0000"}}), true,
     "receivedBatteryInfo(-,true,-,-)"},
    {"battery, no supply field", "SRV", "", answer("2006", "00C00000", {{2, "FFFF"}, {8, "FFF6"}}), true,
     "receivedBatteryInfo(-10,-,-,-)"},
    {"battery, line input's slots", "QNR", "", answer("2006", "00006000", {{17, "0100"}, {21, "0101"}}), true,
     "receivedBatteryInfo(-,-,1,0)"},
    {"radio MRV004", "MRV", "MRV004", answer("2000", "70200000", {{1, "020304"}, {13, "01"}}), true,
     "receivedRadioSettings(4,2,3,true,false,true)"},
    {"radio MRV004, no lbt bit", "MRV", "MRV004", answer("2000", "00000000", {{13, "01"}}), true,
     "receivedRadioSettings(-,-,-,false,false,true)"},
    {"radio other", "SRV", "SRV1", answer("2000", "1C840000", {{3, "05"}, {4, "0001"}, {8, "01"}, {13, "01"}}),
     true, "receivedRadioSettings(5,-,-,true,true,true)"},
    {"radio other, fields absent", "SRV", "SRV1", answer("2000", "00000000", {{4, "0001"}, {8, "01"}}), true,
     "receivedRadioSettings(-,-,-,false,false,-)"},
    {"radio other, radio off", "SRV", "SRV1", answer("2000", "0C000000"), true,
     "receivedRadioSettings(-,-,-,false,false,false)"},
    {"device MRV", "MRV", "", answer("2004", "FC000000", {{0, "07A5020100"}, {5, "01"}}), true,
     "receivedDeviceSettingsMiravo(7,5,2,true,false,1)"},
    {"device MRV, absent", "MRV", "", answer("2004", "00000000", {{3, "01"}}), true,
     "receivedDeviceSettingsMiravo(-,-,-,false,false,-)"},
    {"device SRV", "SRV", "", answer("2004", "E2000000", {{0, "0923"}, {2, "04"}, {6, "03"}}), true,
     "receivedDeviceSettingsSarvel(9,4,2,3,1)"},
    {"device QNR", "QNR", "", answer("2004", "80000000", {{0, "11"}}), true, "receivedDeviceSettingsQuellinRadio(17)"},
    {"device of no selection", "", "", answer("2004", "FFFFFFFF"), true, ""},
    {"lines MRV", "MRV", "", answer("2008", "B0000000", {{0, "01"}, {2, "01F4"}}), true,
     "receivedLineSettings(0,false,500,true)"},
    {"lines MRV, absent", "MRV", "", answer("2008", "20000000", {{0, "01"}, {2, "01F4"}}), true,
     "receivedLineSettings(0,false,0,false)"},
    {"lines SRV", "SRV", "", answer("2008", "4F000000", {{0, "0101"}, {4, "000A0014"}}), true,
     "receivedLineSettings(0,true,10,false) receivedLineSettings(1,false,20,false)"},
    {"lines QNR", "QNR", "", answer("2008", "A0100000", {{0, "01000100"}, {11, "00"}}), true,
     "receivedLineSettings(0,false,0,false) receivedLineSettings(2,false,0,false) "
     "receivedLineSettings(11,true,0,false)"},
    {"lines of another device", "XYZ", "", answer("2008", "FFFFFFFF"), true, ""},
    {"gps", "MRV", "", answer("201A", "FE000000", {{0, "01020300010009"}}), true,
     "receivedGPSInfo(1,2,3,0,true,false,9)"},
    {"gps, absent", "MRV", "", answer("201A", "00000000"), true, "receivedGPSInfo(-,-,-,-,-,-,-)"},
    {"tracking of a tracking model", "MRV", "MRV002", answer("200E", "80000000", {{0, "03"}}), true,
     "receivedQuessaTrackingSettingsNelvora(3)"},
    {"tracking of another model", "MRV", "MRV004", answer("200E", "80000000", {{0, "03"}}), true, ""},
    {"photocell board", "MRV", "", answer("2002", "80000000", {{0, "02"}}), true, "receivedPHTCBRD(2)"},
    {"photocell board, absent", "MRV", "", answer("2002", "40000000", {{0, "02"}}), true, ""},
    {"pin", "MRV", "", answer("200A", "000F0000", {{12, "0001E240"}}), true, "receivedPIN(123456)"},
    {"pin, a byte absent", "MRV", "", answer("200A", "000E0000", {{12, "0001E240"}}), true, ""},
    {"pin accepted", "MRV", "", answer("200B", "00000000"), true, "receivedSetPINOk()"},
    {"sync", "MRV", "", answer("7010", "FFC00000", {{0, "02FFFFFFFFFFFFFFFE01"}}), true,
     "receiveBTSyncInformation(2,-2,1)"},
    {"sync, a time byte absent", "MRV", "", answer("7010", "FE400000", {{0, "02"}}), true,
     "receiveBTSyncInformation(2,-,0)"},
    {"taken, no effect", "MRV", "", answer("7011", "FFFFFFFF"), true, ""},
    {"unknown code", "MRV", "", answer("2FFF", "FFFFFFFF"), false, ""},
    {"shorter than nine", "MRV", "", "!000C200", false, ""},
    {"short answer reads zeros", "MRV", "", "!00542002800", true, "receivedPHTCBRD(0)"},
    {"digits that are not hex are skipped", "MRV", "", answer("2002", "80000000", {{0, "1Z"}}), true,
     "receivedPHTCBRD(1)"},
};

// The same code can end in different signals: 2004 is reported through one signal for MRV, another
// for SRV and a third for QNR, and through none without a selection, although the line still
// counts as taken. Since the log holds each "receive" signal, an extra emission fails a case just
// as a missing one does.
TEST(BTDevicesAnswers, EachAnswerIsDecodedForTheSelectedDevice)
{
    for (const AnswerCase& c : AnswerCases) {
        SCOPED_TRACE(c.what);
        BTDevices devices;
        devices.setSelectedDevice(QLatin1String(c.device));
        devices.setSelectedDeviceModel(QLatin1String(c.model));
        SignalLog log(devices);
        // Lines are also parsed when they are cut short: in "!00542002800" the mask has only its
        // first three digits and the rest reads as zero, so slot 0 counts as present with the
        // value 0. Under nine characters there is no complete code, and the line is turned down.
        EXPECT_EQ(devices.parseData(c.line), c.taken) << c.line.toStdString();
        EXPECT_EQ(log.text(), c.emitted) << c.line.toStdString();
    }
}

TEST(BTDevicesAnswers, AnErrorAnswerIsLoggedAndShownInRed)
{
    QStringList shown;
    // The sink is static and outlives this test, so it must be cleared before the captured list
    // goes out of scope.
    Kx::Qiv3::UI::CoreContext::setInfoMessageSink(
        [&shown](const QString& text, int ms, const QString& colour) {
            shown.append(QStringLiteral("%1 %2 %3").arg(text).arg(ms).arg(colour));
        });
    // After the start and length comes 0001, the code of an error answer, then the code of the
    // command that failed and the error number. In the first line these are 2001 and 03, a
    // checksum error. Number 01 is a command error, and 07 has no text of its own and is logged as
    // generic with its number.
    const struct
    {
        QByteArray line;
        const char* logged;
    } cases[] = {
        {"!000C00012001030000\r", "Error received 0x2001: Checksum error"},
        {"!000C0001200A070000\r", "Error received 0x200a: Generic error 7"},
        {"!000C00010009010000\r", "Error received 0x0009: Command error"},
    };
    for (const auto& c : cases) {
        BTDevices devices;
        SignalLog log(devices);
        Kx::Qiv3::Test::LogCapture capture;
        // An error answer counts as taken, although no "receive" signal comes of it.
        EXPECT_TRUE(devices.parseData(c.line));
        EXPECT_TRUE(capture.messages().contains(QLatin1String(c.logged))) << capture.messages().join('|').toStdString();
        EXPECT_EQ(log.text(), "");
    }
    Kx::Qiv3::UI::CoreContext::setInfoMessageSink({});
    // The user sees the same text for each kind of error, for 5000 ms and in red; the details go
    // to the log only.
    const QString message = QStringLiteral("Error to send command 5000 #d12f2f");
    EXPECT_EQ(shown, QStringList({message, message, message}));
}

} // namespace
} // namespace BTDevicesTests
