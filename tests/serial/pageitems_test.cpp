// What the serial lines' and the modem's pages offer: the items of each
// line with their values, the writes that reach the lines and the values
// refused, the protocols of the protocol page, and the modem's status text,
// call keys and number list.
#include "testsupport.h"

#include "core/modemenum.h"
#include "core/serialenum.h"
#include "core/swenum.h"
#include "serial/modem.h"
#include "serial/serial.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kx::Qiv3::TestSerialPageItems {
namespace {

using UI::Modem;
using UI::Serial;

// The tests change a Serial through its setters or through the page's item writes, then compare
// the items, the getters and the stored settings. Settings are redirected to a temporary folder
// and cleared before each test body, so values saved by one test do not reach the next. The folder
// is declared before the Serial and is therefore destroyed after it.
class SerialPageItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here leaves SetUp before the clear below, which would otherwise run on
        // settings outside the temporary folder.
        ASSERT_TRUE(m_folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings().clear();
    }

    // Searches the list in order and returns the first match. An unknown id gives an empty map,
    // whose values read as 0, false or an empty string.
    static QVariantMap itemOf(const QVariantList& items, const QString& id)
    {
        for (const QVariant& item : items)
            if (item.toMap().value(QStringLiteral("id")).toString() == id)
                return item.toMap();
        return {};
    }

    QTemporaryDir m_folder;
    Serial m_serial;
};

// The lines differ in what they offer: Computer A and B have all six items, USB lacks the data
// type, Bluetooth the speed, and the TCP server both. That makes 6 + 6 + 5 + 5 + 4 = 26 items, and
// a change of order fails as well as a missing one.
TEST_F(SerialPageItemsTest, EveryLineOffersTheItemsOfItsKindInOrder)
{
    QStringList ids;
    QStringList groups;
    for (const QVariant& item : m_serial.devicesSetupItems(100)) {
        ids.append(item.toMap().value(QStringLiteral("id")).toString());
        groups.append(item.toMap().value(QStringLiteral("group")).toString());
    }
    EXPECT_EQ(ids, (QStringList{"serialSpeedA", "pcOnlineOnA", "pcOfflineOnA", "serialTickTypeA", "tickDelayA",
                                "serialDataTypeA", "serialSpeedB", "pcOnlineOnB", "pcOfflineOnB",
                                "serialTickTypeB", "tickDelayB", "serialDataTypeB", "serialSpeedUSB",
                                "pcOnlineOnUSB", "pcOfflineOnUSB", "serialTickTypeUSB", "tickDelayUSB",
                                "pcOnlineOnBT", "pcOfflineOnBT", "serialTickTypeBT", "tickDelayBT",
                                "serialDataTypeBT", "pcOnlineOnTCP", "pcOfflineOnTCP", "serialTickTypeTCP",
                                "tickDelayTCP"}));
    EXPECT_EQ(groups.first(), "Computer A");
    EXPECT_EQ(groups.last(), "Server TCP");
    // The first Bluetooth item follows the 6 + 6 + 5 items of A, B and USB, which puts it at index
    // 17.
    EXPECT_EQ(groups.at(17), "Bluetooth");
}

TEST_F(SerialPageItemsTest, ItemsShowTheLinesValues)
{
    // Different settings go to different lines, so an item that read its value from the wrong line
    // would show up.
    m_serial.setSerialSpeed(SerialEnum::SER_PCB, SerialEnum::SER_SPEED_19200);
    m_serial.setPcOnlineOn(SerialEnum::SER_USB, true);
    m_serial.setSerialTickType(SerialEnum::SERVER_TCP, SerialEnum::SER_TICK_DEC);
    m_serial.setSerialDataType(SerialEnum::SER_PCA, SerialEnum::RADIO_IN);
    m_serial.setSerialDataType(SerialEnum::BLUETOOTH, SerialEnum::MODEM_OUT);
    // The argument is the tick delay that the items show; no setter on the Serial is involved, and
    // 250 comes back in the Bluetooth item below.
    const QVariantList items = m_serial.devicesSetupItems(250);

    EXPECT_EQ(itemOf(items, "serialSpeedB").value("value").toInt(), 19200);
    EXPECT_EQ(itemOf(items, "serialSpeedB").value("listModel").toList().size(), 8);
    EXPECT_TRUE(itemOf(items, "pcOnlineOnUSB").value("value").toBool());
    EXPECT_FALSE(itemOf(items, "pcOnlineOnA").value("value").toBool());
    EXPECT_EQ(itemOf(items, "serialTickTypeTCP").value("value").toInt(), int(SerialEnum::SER_TICK_DEC));
    EXPECT_EQ(itemOf(items, "serialDataTypeA").value("value").toInt(), int(SerialEnum::RADIO_IN));
    // On Bluetooth the data type is a plain switch, on for MODEM_OUT and off for the standard
    // type, whereas Computer A shows the enum's number.
    EXPECT_EQ(itemOf(items, "serialDataTypeBT").value("type").toString(), "bool");
    EXPECT_TRUE(itemOf(items, "serialDataTypeBT").value("value").toBool());
    const QVariantMap delay = itemOf(items, "tickDelayBT");
    EXPECT_EQ(delay.value("value").toInt(), 250);
    EXPECT_EQ(delay.value("min").toInt(), 0);
    EXPECT_EQ(delay.value("max").toInt(), 1000);
}

// One write to an item and the state it must leave. For a refused write, expected is the value the
// line had before, so the row proves both the refusal and that nothing changed.
struct ItemWriteCase
{
    const char* id;
    QVariant value;
    bool accepted;
    std::function<int(const Serial&)> read;
    int expected;
};

TEST_F(SerialPageItemsTest, WritesReachTheLineAndValuesOutsideTheChoicesAreRefused)
{
    // The rows run in order on the same Serial and build on each other: 57600 is accepted first,
    // and the refused 12345 and "fast" must then leave 57600 in place. Moving a refused row ahead
    // of its accepted one would break it. The TCP speed is read while this table is built, before
    // any write, so it is compared with its untouched value.
    const std::vector<ItemWriteCase> cases{
        {"serialSpeedA", 57600, true, [](const Serial& s) { return int(s.getSerialSpeed(SerialEnum::SER_PCA)); }, 57600},
        {"serialSpeedA", 12345, false, [](const Serial& s) { return int(s.getSerialSpeed(SerialEnum::SER_PCA)); }, 57600},
        {"serialSpeedA", "fast", false, [](const Serial& s) { return int(s.getSerialSpeed(SerialEnum::SER_PCA)); }, 57600},
        {"pcOfflineOnTCP", true, true, [](const Serial& s) { return int(s.getPcOfflineOn(SerialEnum::SERVER_TCP)); }, 1},
        {"serialTickTypeUSB", 1, true, [](const Serial& s) { return int(s.getSerialTickType(SerialEnum::SER_USB)); }, 1},
        {"serialTickTypeUSB", 3, false, [](const Serial& s) { return int(s.getSerialTickType(SerialEnum::SER_USB)); }, 1},
        {"serialDataTypeB", 2, true, [](const Serial& s) { return int(s.getSerialDataType(SerialEnum::SER_PCB)); }, 2},
        {"serialDataTypeB", -1, false, [](const Serial& s) { return int(s.getSerialDataType(SerialEnum::SER_PCB)); }, 2},
        {"serialDataTypeBT", true, true, [](const Serial& s) { return int(s.getSerialDataType(SerialEnum::BLUETOOTH)); }, int(SerialEnum::MODEM_OUT)},
        {"serialDataTypeBT", false, true, [](const Serial& s) { return int(s.getSerialDataType(SerialEnum::BLUETOOTH)); }, int(SerialEnum::STANDARD_DATA_TYPE)},
        // The USB line has no data type, the TCP server no speed.
        {"serialDataTypeUSB", 1, false, [](const Serial& s) { return int(s.getSerialDataType(SerialEnum::SER_USB)); }, 0},
        {"serialSpeedTCP", 9600, false, [](const Serial& s) { return int(s.getSerialSpeed(SerialEnum::SERVER_TCP)); }, int(m_serial.getSerialSpeed(SerialEnum::SERVER_TCP))},
        // The delay is the board's.
        {"tickDelayA", 10, false, [](const Serial&) { return 0; }, 0},
    };
    for (const ItemWriteCase& test : cases) {
        SCOPED_TRACE(std::string(test.id) + " = " + test.value.toString().toStdString());
        // The write has to come before the read below, which looks at the line through its getter
        // and not through the page's items.
        EXPECT_EQ(m_serial.setDevicesSetupItem(QString::fromLatin1(test.id), test.value), test.accepted);
        EXPECT_EQ(test.read(m_serial), test.expected);
    }
    EXPECT_TRUE(Serial::isTickDelayItem("tickDelayTCP"));
    // The bare prefix is not enough; a line's suffix has to follow it.
    EXPECT_FALSE(Serial::isTickDelayItem("tickDelay"));
}

TEST_F(SerialPageItemsTest, TheProtocolPageOffersTheFinishCameraOnlyForRowing)
{
    // Reduces the list to its values in their given order, so the comparisons below check the
    // order of the protocols as well.
    auto values = [](const QVariantList& protocols) {
        QList<int> list;
        for (const QVariant& protocol : protocols)
            list.append(protocol.toMap().value("value").toInt());
        return list;
    };
    const QList<int> usual{SerialEnum::CORVANTIS_QIV2_PROTOCOL, SerialEnum::CORVANTIS_PROTOCOL,
                           SerialEnum::RADIO_MODEM_PROTOCOL, SerialEnum::ALGE_PROTOCOL,
                           SerialEnum::ALGE_8001_PROTOCOL, SerialEnum::ALGE_TIMY_PROTOCOL};
    EXPECT_EQ(values(Serial::offeredProtocols(-1)), usual);
    EXPECT_EQ(values(Serial::offeredProtocols(SWEnum::CONFIGURAZIONE_MANUALE)), usual);
    // Works on a copy, so the usual list stays as it is. The finish camera's protocol is expected
    // last, after the six usual ones.
    QList<int> rowing = usual;
    rowing.append(SerialEnum::FINISHLYNX_PROTOCOL);
    EXPECT_EQ(values(Serial::offeredProtocols(SWEnum::CONFIGURAZIONE_CANOTTAGGIO)), rowing);
    EXPECT_EQ(values(Serial::offeredProtocols(SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI)), rowing);
    EXPECT_EQ(Serial::offeredProtocols(-1).first().toMap().value("text").toString(), "Corvantis Standard Protocol");
}

// An accepted choice must show in two places, the Serial and the settings, and a refused one must
// leave the Serial's choice alone. The refused values are MAX_PROTOCOL_TYPE and -1.
TEST_F(SerialPageItemsTest, ChoosingAProtocolKeepsItAndRefusesUnknownOnes)
{
    EXPECT_TRUE(m_serial.chooseOutputProtocol(SerialEnum::ALGE_TIMY_PROTOCOL));
    EXPECT_EQ(m_serial.outputProtocol(), SerialEnum::ALGE_TIMY_PROTOCOL);
    // A new QSettings object sees the value without a sync, because objects for the same settings
    // share their changes within one process.
    EXPECT_EQ(QSettings().value("SerialOutputProtocol").toInt(), int(SerialEnum::ALGE_TIMY_PROTOCOL));
    EXPECT_FALSE(m_serial.chooseOutputProtocol(SerialEnum::MAX_PROTOCOL_TYPE));
    EXPECT_FALSE(m_serial.chooseOutputProtocol(-1));
    EXPECT_EQ(m_serial.outputProtocol(), SerialEnum::ALGE_TIMY_PROTOCOL);
}

// --- The modem page ---

struct ModemStatusCase
{
    ModemEnum::ModemType type;
    ModemEnum::ModemStatus status;
    const char* text;
    bool call;
    bool answer;
    bool close;
};

// The type counts before the status: a disabled modem reads "Disconnected" even when its status is
// ready. A ready SMS modem shows "No call" like a calling one but cannot call. Answering is
// possible only while a call comes in, and closing from dialling until the connected call.
TEST(ModemPageTest, TheStatusTextAndCallKeysFollowTheModem)
{
    const std::vector<ModemStatusCase> cases{
        {ModemEnum::MODEM_TYPE_DISABLED, ModemEnum::MODEM_STATUS_READY, "Disconnected", false, false, false},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_SENDING_AT, "initializing", false, false, false},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_READY, "No call", true, false, false},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_IN_CALLING, "In call...", false, false, true},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_CONNECTED_CALL, "Connected", false, false, true},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_INCOMING_CALL, "External call...", false, true, true},
        {ModemEnum::MODEM_TYPE_CALLING, ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL, "In answer...", false,
         false, true},
        {ModemEnum::MODEM_TYPE_SMS, ModemEnum::MODEM_STATUS_READY, "No call", false, false, false},
    };
    for (const ModemStatusCase& test : cases) {
        SCOPED_TRACE(test.text);
        // A new modem for each row keeps the status of one row from affecting the next.
        Modem modem;
        modem.setModemSerialType(ModemEnum::SER_PCA);
        modem.setModemType(test.type);
        modem.setStatus(test.status);
        EXPECT_EQ(modem.statusText(), test.text);
        EXPECT_EQ(modem.canCall(), test.call);
        EXPECT_EQ(modem.canAnswer(), test.answer);
        EXPECT_EQ(modem.canClose(), test.close);
    }
}

TEST(ModemPageTest, NumbersAreAddedAndRemovedInPlace)
{
    Modem modem;
    // Each index equals the length of the list at that moment, so these three writes append.
    modem.setPhoneNumber(0, "+39111");
    modem.setPhoneNumber(1, "222");
    modem.setPhoneNumber(2, "333");
    // Removing the middle number moves "333" from index 2 to index 1, leaving no gap.
    modem.removePhoneNumber(1);
    EXPECT_EQ(modem.phoneNumbers(), (QStringList{"+39111", "333"}));
    // Indexes past the end or below zero are ignored, and the two numbers left stay as they were.
    modem.removePhoneNumber(5);
    modem.removePhoneNumber(-1);
    EXPECT_EQ(modem.phoneNumbers(), (QStringList{"+39111", "333"}));
    EXPECT_EQ(Modem::lineChoices().at(2).toMap().value("text").toString(), "Computer B");
    EXPECT_EQ(Modem::modeChoices().at(2).toMap().value("value").toInt(), int(ModemEnum::MODEM_TYPE_CALLING));
}

} // namespace
} // namespace Kx::Qiv3::TestSerialPageItems
