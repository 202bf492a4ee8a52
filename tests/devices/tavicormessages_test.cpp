// The start clock's command messages as they leave: envelope, Section, one
// Data object with its keys and JSON types, a fresh ID each, and the address
// each command goes to.
#include "testsupport.h"

#include "core/utils.h"
#include "devices/tavicordevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSet>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace tavicormessagestest {

using UI::TavicorDevice;
using Interval = UI::StartLight::Interval;

// The address a RecordedClock marks as selected. Rows with toSelected set expect it on the sent
// message; the others expect an empty address although this one is set.
const QString Selected = QStringLiteral("00:11:22:33:44:55");

// The arguments of one call to the sendBluetooth route, stored by value so that a test can look at
// them after the call has returned.
struct Sent
{
    QByteArray bytes;
    QString deviceType;
    QString address;
};

// The envelope taken apart by RecordedClock::parse. The members stay empty when the JSON can't be
// read, so the checks that follow fail as well.
struct Message
{
    QString type;
    QString section;
    QString id;
    QJsonArray data;
};

// A clock reached over the Bluetooth route only, which records what it is
// handed.
class RecordedClock
{
public:
    // The sending lambda captures this and appends to sent, so the object has to stay where it was
    // built; each test creates its own as a local variable.
    RecordedClock()
    {
        UI::TavicorRoutes routes;
        // An optional holding true reports the Bluetooth route as present and usable. Only this
        // member and sendBluetooth are filled in; whatever else the struct holds keeps its
        // default.
        routes.bluetoothRoute = [] { return boost::optional<bool>(true); };
        routes.sendBluetooth = [this](const QByteArray& bytes, const QString& type, const QString& address) {
            sent.push_back({bytes, type, address});
        };
        device.setRoutes(routes);
        // Set for every recorded clock, so that an empty address on a message shows the command's
        // own choice and not merely the lack of a selection.
        device.setSelectedDeviceAddress(Selected);
    }

    // The framed message: TAB, JSON, STX.
    static Message parse(const QByteArray& bytes)
    {
        // EXPECT is used because the ASSERT macros return without a value and so don't compile in
        // a function that returns a Message. Parsing goes on after a bad frame and reports its own
        // failure too.
        EXPECT_TRUE(bytes.startsWith('\t') && bytes.endsWith('\x02')) << bytes.toStdString();
        Message message;
        // Cuts one byte off each end: a frame of 4 bytes, TAB { } STX, gives mid(1, 2), which is
        // the text {}.
        EXPECT_TRUE(UI::Utils::parseJsonData(QString::fromUtf8(bytes.mid(1, bytes.size() - 2)), message.type,
                                             message.section, message.id, message.data));
        return message;
    }

    TavicorDevice device;
    std::vector<Sent> sent;
};

// One row of the command table: the call to make on the device and what the single resulting
// message must hold. The name also becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct CommandCase
{
    const char* name;
    std::function<void(TavicorDevice&)> call;
    const char* section;
    // The one Data object, as JSON text.
    const char* data;
    // True when the message must carry the selected address, false when its address must be empty.
    bool toSelected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Reads the expected object. Text that doesn't parse yields an empty object, the same as {}, so a
// slip in a table row shows up as a mismatch only when the command sends members.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Builds an interval from ticks. The table's expected values show the scale of 50000 ticks to a
// second: -150000 ticks are sent as -3.
Interval step(qint64 ticks, SemaEnum::SemaColor color, SemaEnum::SemaSound sound, bool window)
{
    Interval interval;
    interval.time = ticks;
    interval.color = color;
    interval.sound = sound;
    interval.isFalseStartWindow = window;
    return interval;
}

// Builds a step as the user interface hands it over. An invalid QVariant leaves its key out of the
// map altogether, which lets a row test a missing member as distinct from a zero or false one.
QVariantMap uiStep(const QVariant& time, const QVariant& color, const QVariant& sound, const QVariant& window)
{
    QVariantMap map;
    // Only the first element spells out std::pair; the list's element type is deduced from it and
    // the remaining braces convert to that type.
    for (const auto& [key, value] : {std::pair{"time", time}, {"color", color}, {"sound", sound},
                                     {"isFalseStartWindow", window}}) {
        if (value.isValid())
            map.insert(QLatin1String(key), value);
    }
    return map;
}

// Turns the event loop until nothing waits; false after ten seconds.
bool waitUntilIdle(const TavicorDevice& device)
{
    QElapsedTimer timer;
    timer.start();
    // The count also covers a message that has been sent but not acknowledged, so idle means
    // acknowledged. An empty queue returns true without a single turn of the loop.
    while (device.pendingCount() > 0) {
        if (timer.elapsed() > 10000)
            return false;
        // Runs calls queued to this thread, which sleeping alone would leave undelivered. The
        // short sleep after it gives the acknowledging thread time to run.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The fixture holds no state. Each row builds its own RecordedClock, so no row sees a queue or an
// address left over from another.
class TavicorCommand : public ::testing::TestWithParam<CommandCase>
{
};

// Runs one row: makes the call, then checks route arguments, envelope and data in turn. No
// acknowledgement is given, so the message examined is the head of a queue that was empty before.
TEST_P(TavicorCommand, SendsOneSemaMessageWithItsDataToItsAddress)
{
    const CommandCase& c = GetParam();
    RecordedClock clock;

    c.call(clock.device);

    // This has to stop the test on failure, because front() on an empty vector is undefined. It
    // also catches a command that sends twice.
    ASSERT_EQ(clock.sent.size(), 1U);
    const Sent& sent = clock.sent.front();
    EXPECT_EQ(sent.deviceType, QStringLiteral("TVR"));
    EXPECT_EQ(sent.address, c.toSelected ? Selected : QString());
    const Message message = RecordedClock::parse(sent.bytes);
    EXPECT_EQ(message.type, QStringLiteral("Sema"));
    EXPECT_EQ(message.section, QLatin1String(c.section));
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters; with braces it
    // would have 38. The next check states the missing brace outright.
    EXPECT_EQ(message.id.size(), 36);
    EXPECT_FALSE(message.id.contains(QLatin1Char('{')));
    ASSERT_EQ(message.data.size(), 1);
    // Needed before the comparison: toObject() turns a value that is no object into an empty one,
    // which would pass for the rows expecting {}.
    ASSERT_TRUE(message.data.first().isObject());
    // QJsonObject's equality compares the JSON types too: "2" is no 2.
    EXPECT_EQ(message.data.first().toObject(), object(c.data))
        << QJsonDocument(message.data.first().toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// Three entries for the list commands, each with a different gap: a numeric bib with time and
// date, a bib as text with an empty date, and a bib that is no number with neither time nor date.
// The missing time is still sent, as an empty text, while the missing date gives no key. The queue
// test uses the list too.
const QVariantList StartingList{
    QVariantMap{{"bibNumber", 7}, {"time", "10:00:00"}, {"date", "16/12/2026"}},
    QVariantMap{{"bibNumber", "12"}, {"time", "10:01:00"}, {"date", ""}},
    QVariantMap{{"bibNumber", "x"}},
};

// A command without arguments still sends one Data object, written {} here. Sequence, starting
// list, bib, status and SetSema commands expect the empty address; settings, network, GPS,
// repetition and output commands, and GetAllSequences, expect the selected one. For Wi-Fi the
// argument picks the Section and adds no data. A repetition time given as empty text is left out,
// whereas an empty bib is sent as an empty text. The last lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Commands, TavicorCommand,
    ::testing::Values(
        CommandCase{"GetStatus", [](TavicorDevice& d) { d.getStatus(); }, "GetStatus", "{}", false},
        CommandCase{"ClearOldStatus", [](TavicorDevice& d) { d.clearOldStatus(); }, "ClearOldStatus", "{}", false},
        CommandCase{"Pause", [](TavicorDevice& d) { d.pauseSequence(); }, "SetPauseSequence", "{}", false},
        CommandCase{"Restart", [](TavicorDevice& d) { d.restartSequence(); }, "SetRestartSequence", "{}", false},
        CommandCase{"Stop", [](TavicorDevice& d) { d.stopSequence(); }, "SetStopSequence", "{}", false},
        CommandCase{"GetSequenceId", [](TavicorDevice& d) { d.getCurrentSequenceId(); }, "GetCurrentSequenceId",
                    "{}", false},
        CommandCase{"GetSequenceName", [](TavicorDevice& d) { d.getCurrentSequenceName(); },
                    "GetCurrentSequenceName", "{}", false},
        CommandCase{"SetSequenceId", [](TavicorDevice& d) { d.setCurrentSequenceId("S1"); }, "SetCurrentSequenceId",
                    R"({"SequenceId":"S1"})", false},
        CommandCase{"SetSequenceName", [](TavicorDevice& d) { d.setCurrentSequenceName("Alpine"); },
                    "SetCurrentSequenceName", R"({"SequenceName":"Alpine"})", false},
        CommandCase{"DeleteSequenceById", [](TavicorDevice& d) { d.deleteSequenceById("S1"); },
                    "DeleteSequenceById", R"({"SequenceId":"S1"})", false},
        CommandCase{"DeleteSequenceByName", [](TavicorDevice& d) { d.deleteSequenceByName("Alpine"); },
                    "DeleteSequenceByName", R"({"SequenceName":"Alpine"})", false},
        CommandCase{"GetListId", [](TavicorDevice& d) { d.getCurrentStartingListId(); }, "GetCurrentStartingListId",
                    "{}", false},
        CommandCase{"GetListName", [](TavicorDevice& d) { d.getCurrentStartingListName(); },
                    "GetCurrentStartingListName", "{}", false},
        CommandCase{"SetListId", [](TavicorDevice& d) { d.setCurrentStartingListId("L1"); },
                    "SetCurrentStartingListId", R"({"StartingListId":"L1"})", false},
        CommandCase{"SetListName", [](TavicorDevice& d) { d.setCurrentStartingListName("Heat"); },
                    "SetCurrentStartingListName", R"({"StartingListName":"Heat"})", false},
        CommandCase{"DeleteListById", [](TavicorDevice& d) { d.deleteStartingListById("L1"); },
                    "DeleteStartingListById", R"({"StartingListId":"L1"})", false},
        CommandCase{"DeleteListByName", [](TavicorDevice& d) { d.deleteStartingListByName("Heat"); },
                    "DeleteStartingListByName", R"({"StartingListName":"Heat"})", false},
        CommandCase{"BibText", [](TavicorDevice& d) { d.setBibNumber(QStringLiteral("A12")); }, "SetBibNumber",
                    R"({"BibNumber":"A12"})", false},
        CommandCase{"BibNumber", [](TavicorDevice& d) { d.setBibNumber(boost::optional<uint>(42)); },
                    "SetBibNumber", R"({"BibNumber":"42"})", false},
        CommandCase{"NoBib", [](TavicorDevice& d) { d.setBibNumber(boost::optional<uint>()); }, "SetBibNumber",
                    R"({"BibNumber":""})", false},
        CommandCase{"SetSema", [](TavicorDevice& d) { d.setSema(2, 1, "GO", "10:00:00", "16/12/2026"); },
                    "SetSema",
                    R"({"ShowTime":"10:00:00","ShowDate":"16/12/2026","Text":"GO","Color":2,"Sound":1})", false},
        CommandCase{"Version", [](TavicorDevice& d) { d.getVersionNumber(); }, "GetVersionNumber", "{}", true},
        CommandCase{"Serial", [](TavicorDevice& d) { d.getSerialNumber(); }, "GetSerialNumber", "{}", true},
        CommandCase{"GetSettings", [](TavicorDevice& d) { d.getSettings(); }, "GetSettings", "{}", true},
        CommandCase{"SetSettings",
                    [](TavicorDevice& d) {
                        // The 19 arguments are positional and appear in the expected JSON in the
                        // same order, from Language to DisplayboardTimeColor. Neighbouring flags
                        // have opposite values, so two of them swapped would change the result.
                        d.setSettings(1, 2, 3, 4, true, false, true, false, true, 2, false, true, 150, 70, 1, 30, 0,
                                      80, 4);
                    },
                    "SetSettings",
                    R"({"Language":1,"DateFormat":2,"TimeFormat":3,"VisualizationMode":4,"IsHighContrast":true,
                        "IsTapHandlerEnabled":false,"IsShowTimeOfDay":true,"IsCheckFalseStart":false,
                        "IsGenerateStart":true,"OffMode":2,"IsSkipOutOfWindow":false,"IsRestartWithNextMinute":true,
                        "DelayFalseStart":150,"OutputSoundVolume":70,"DisplayboardMode":1,"PowerSaveTime":30,
                        "BrightnessMode":0,"Brightness":80,"DisplayboardTimeColor":4})",
                    true},
        CommandCase{"GetWifiEnabled", [](TavicorDevice& d) { d.getWifiEnabled(); }, "GetWifiEnabled", "{}", true},
        CommandCase{"EnableWifi", [](TavicorDevice& d) { d.enableWifi(true); }, "SetEnableWifi", "{}", true},
        CommandCase{"DisableWifi", [](TavicorDevice& d) { d.enableWifi(false); }, "SetDisableWifi", "{}", true},
        CommandCase{"NetworkList", [](TavicorDevice& d) { d.getNetworkList(); }, "GetNetworkList", "{}", true},
        CommandCase{"SetNetwork", [](TavicorDevice& d) { d.setNetwork("Field", "secret"); }, "SetNetwork",
                    R"({"SSID":"Field","Password":"secret"})", true},
        CommandCase{"GetWifiSettings", [](TavicorDevice& d) { d.getWifiSettings(); }, "GetWifiSettings", "{}",
                    true},
        CommandCase{"SetWifiSettings", [](TavicorDevice& d) { d.setWifiSettings("10.0.0.2", "255.0.0.0", "DHCP"); },
                    "SetWifiSettings", R"({"Address":"10.0.0.2","NetMask":"255.0.0.0","Mode":"DHCP"})", true},
        CommandCase{"GetEthernet", [](TavicorDevice& d) { d.getEthernetSettings(); }, "GetEthernetSettings", "{}",
                    true},
        CommandCase{"SetEthernet",
                    [](TavicorDevice& d) { d.setEthernetSettings("192.168.1.9", "255.255.255.0", "Static"); },
                    "SetEthernetSettings", R"({"Address":"192.168.1.9","NetMask":"255.255.255.0","Mode":"Static"})",
                    true},
        CommandCase{"GetGPS", [](TavicorDevice& d) { d.getGPSEnabled(); }, "GetGPSEnabled", "{}", true},
        CommandCase{"SetGPS", [](TavicorDevice& d) { d.setGPSEnabled(true); }, "SetGPSEnabled",
                    R"({"IsEnabled":true})", true},
        CommandCase{"GetSyncMode", [](TavicorDevice& d) { d.getGPSSyncMode(); }, "GetGPSSyncMode", "{}", true},
        CommandCase{"SetSyncMode", [](TavicorDevice& d) { d.setGPSSyncMode(2); }, "SetGPSSyncMode",
                    R"({"GPSSyncMode":2})", true},
        CommandCase{"GetZone", [](TavicorDevice& d) { d.getGPSTimeZoneShift(); }, "GetGPSTimeZoneShift", "{}", true},
        CommandCase{"SetZone", [](TavicorDevice& d) { d.setGPSTimeZoneShift(-570); }, "SetGPSTimeZoneShift",
                    R"({"GPSTimeZoneShift":-570})", true},
        CommandCase{"GetRepetitions", [](TavicorDevice& d) { d.getRepetitionTimes(); }, "GetRepetitionTimes", "{}",
                    true},
        CommandCase{"NoRepetitions", [](TavicorDevice& d) { d.setRepetitionTimes("", "", "", ""); },
                    "SetRepetitionTimes", "{}", true},
        CommandCase{"FirstRepetitionAndIndex", [](TavicorDevice& d) { d.setRepetitionTimes("10", "", "", "2"); },
                    "SetRepetitionTimes", R"({"RepetitionTime1":"10","RepetitionTimeIndex":2})", true},
        CommandCase{"AllRepetitionsIndexNoNumber",
                    [](TavicorDevice& d) { d.setRepetitionTimes("10", "20", "30", "x"); }, "SetRepetitionTimes",
                    R"({"RepetitionTime1":"10","RepetitionTime2":"20","RepetitionTime3":"30",
                        "RepetitionTimeIndex":0})",
                    true},
        CommandCase{"AllSequences", [](TavicorDevice& d) { d.getAllSequences(); }, "GetAllSequences", "{}", true},
        CommandCase{"OutputOn", [](TavicorDevice& d) { d.sendSetEnabledOutputStatus(); }, "SetEnableOutputStatus",
                    "{}", true},
        CommandCase{"OutputOff", [](TavicorDevice& d) { d.sendSetDisableOutputStatus(); }, "SetDisableOutputStatus",
                    "{}", true},
        // Ticks become whole seconds truncated toward zero: -1.5 s is -1.
        CommandCase{"Sequence",
                    [](TavicorDevice& d) {
                        // At 50000 ticks a second, 99999 ticks are 1.99998 s and go out as 1, so
                        // nothing is rounded up. The rows also fix the numbers behind the enums:
                        // red 2, yellow 3, green 4, off 1, and bip 1, long bip 3, no sound 0.
                        d.setSequence("S1", "Alpine",
                                      {step(-150000, SemaEnum::SEMA_COLOR_RED, SemaEnum::SEMA_SOUND_BIP, false),
                                       step(-75000, SemaEnum::SEMA_COLOR_YELLOW, SemaEnum::NO_SEMA_SOUND, true),
                                       step(0, SemaEnum::SEMA_COLOR_GREEN, SemaEnum::SEMA_SOUND_LONG_BIP, true),
                                       step(99999, SemaEnum::SEMA_COLOR_OFF, SemaEnum::NO_SEMA_SOUND, false)});
                    },
                    "SetSequence",
                    R"({"SequenceId":"S1","SequenceName":"Alpine","Sequence":[
                        {"Time":-3,"Sound":1,"Color":2,"IsFalseStartWindow":false},
                        {"Time":-1,"Sound":0,"Color":3,"IsFalseStartWindow":true},
                        {"Time":0,"Sound":3,"Color":4,"IsFalseStartWindow":true},
                        {"Time":1,"Sound":0,"Color":1,"IsFalseStartWindow":false}]})",
                    false},
        CommandCase{"SequenceOfTheUserInterface",
                    [](TavicorDevice& d) {
                        // Here the time is already in seconds: -10 stays -10 and the text "-5"
                        // becomes the number -5. Missing members become 0 or false, and a step
                        // with no members at all is still sent as a step.
                        d.setSequenceQML("S2", "Mine",
                                         {uiStep(-10, 2, 1, false), uiStep("-5", QVariant(), QVariant(), true),
                                          uiStep(QVariant(), QVariant(), QVariant(), QVariant())});
                    },
                    "SetSequence",
                    R"({"SequenceId":"S2","SequenceName":"Mine","Sequence":[
                        {"Time":-10,"Sound":1,"Color":2,"IsFalseStartWindow":false},
                        {"Time":-5,"Sound":0,"Color":0,"IsFalseStartWindow":true},
                        {"Time":0,"Sound":0,"Color":0,"IsFalseStartWindow":false}]})",
                    false},
        CommandCase{"TestSequence", [](TavicorDevice& d) { d.setTestSequence("T", "Test"); }, "SetSequence",
                    R"({"SequenceId":"T","SequenceName":"Test","Sequence":[]})", false},
        CommandCase{"BareStartOrder",
                    [](TavicorDevice& d) {
                        // With both flags false, neither the step nor the bib "5" reaches the
                        // message although both are passed. The empty sequence ID and name give no
                        // keys either.
                        d.setStartSequence(0, "10:00:00", "16/12/2026", "00:01:00", "", "", {step(0, {}, {}, false)},
                                           false, "5", false);
                    },
                    "SetStartSequence",
                    R"({"SequenceMode":0,"StartTime":"10:00:00","StartDate":"16/12/2026","RepetitionTime":"00:01:00"})",
                    false},
        CommandCase{"FullStartOrder",
                    [](TavicorDevice& d) {
                        // With both flags true, the bib and the sequence are included, -250000
                        // ticks becoming -5 seconds. The empty date and repetition time are still
                        // sent as empty texts, unlike an empty sequence ID or name.
                        d.setStartSequence(1, "10:00:00", "", "", "S1", "Alpine",
                                           {step(-250000, SemaEnum::SEMA_COLOR_RED, SemaEnum::SEMA_SOUND_BOOP, false)},
                                           true, "5", true);
                    },
                    "SetStartSequence",
                    R"({"SequenceMode":1,"StartTime":"10:00:00","StartDate":"","RepetitionTime":"",
                        "SequenceId":"S1","SequenceName":"Alpine","BibNumber":"5",
                        "Sequence":[{"Time":-5,"Sound":2,"Color":2,"IsFalseStartWindow":false}]})",
                    false},
        // A date only when given; a bib number that is a text of digits is
        // sent as the number, any other text as 0.
        CommandCase{"StartingList", [](TavicorDevice& d) { d.setStartingList("L1", "Heat", StartingList); },
                    "SetStartingList",
                    R"({"StartingListId":"L1","StartingListName":"Heat","StartingList":[
                        {"BibNumber":7,"Time":"10:00:00","Date":"16/12/2026"},
                        {"BibNumber":12,"Time":"10:01:00"},
                        {"BibNumber":0,"Time":""}]})",
                    false}),
    [](const ::testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

// Messages wait one behind the other; each gets an ID of its own, and the
// acknowledgement of the head lets the next one out.
TEST(TavicorQueue, EachMessageHasAFreshIdAndWaitsForTheAcknowledgementBeforeIt)
{
    RecordedClock clock;
    // The final true adds a second message, SetCurrentStartingListId, behind the list itself. With
    // getStatus that makes three pending, of which only the first has been sent.
    clock.device.setStartingList("L1", "Heat", StartingList, true);
    clock.device.getStatus();
    EXPECT_EQ(clock.device.pendingCount(), 3);
    ASSERT_EQ(clock.sent.size(), 1U);

    QSet<QString> ids;
    QStringList sections;
    // The set's size counts the messages handled so far, so the loop runs while an unhandled one
    // has gone out: 1 > 0, 2 > 1, 3 > 2, and it ends at 3 > 3.
    while (clock.sent.size() > std::size_t(ids.size())) {
        const Message message = RecordedClock::parse(clock.sent.back().bytes);
        ids.insert(message.id);
        sections << message.section;
        if (message.section == QLatin1String("SetCurrentStartingListId")) {
            EXPECT_EQ(message.data.first().toObject(), object(R"({"StartingListId":"L1"})"));
        }
        // The Section is right but the ID is foreign. It must release nothing, which shows that an
        // acknowledgement is matched by its ID; the real one follows.
        clock.device.receivedAck(QStringLiteral("not-this-one"), message.section, {});
        EXPECT_EQ(clock.sent.size(), std::size_t(ids.size()));
        clock.device.receivedAck(message.id, message.section, {});
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(sections, (QStringList{"SetStartingList", "SetCurrentStartingListId", "GetStatus"}));
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(clock.device.pendingCount(), 0);
}

// The serial input acknowledges each message as it leaves, among late
// acknowledgements of messages long gone, while commands keep coming from
// another thread, now and then to an empty queue: every one goes out once,
// in order, and the queue ends empty.
TEST(TavicorQueue, AcknowledgementsWhileCommandsArriveKeepEveryMessageInOrder)
{
    // Count is a multiple of Burst, so the 300 commands form 60 full bursts and the last command,
    // number 299, is followed by a wait before the thread is stopped.
    constexpr int Count = 300;
    constexpr int Burst = 5;
    TavicorDevice device;
    // Guards awaited and sequenceIds. The sending lambda fills both, while the serial thread takes
    // IDs out of awaited at the same time.
    std::mutex lock;
    std::deque<QString> awaited;
    QStringList sequenceIds;
    UI::TavicorRoutes routes;
    routes.bluetoothRoute = [] { return boost::optional<bool>(true); };
    routes.sendBluetooth = [&](const QByteArray& bytes, const QString&, const QString&) {
        const Message message = RecordedClock::parse(bytes);
        std::lock_guard<std::mutex> guard(lock);
        // Once the ID is in the queue and the lock is free, the serial thread can acknowledge the
        // message, even before the device has returned from this send call.
        awaited.push_back(message.id);
        sequenceIds << message.data.first().toObject().value(QStringLiteral("SequenceId")).toString();
    };
    device.setRoutes(routes);

    std::atomic<bool> stop{false};
    std::thread serialInput([&] {
        while (!stop.load()) {
            device.receivedAck(QStringLiteral("late"), QStringLiteral("SetCurrentSequenceId"), QJsonArray());
            QString id;
            {
                // The lock covers only the removal from the queue. An acknowledgement can release
                // the next message, whose sending takes this same non-recursive mutex, so holding
                // it during receivedAck could deadlock.
                std::lock_guard<std::mutex> guard(lock);
                if (!awaited.empty()) {
                    id = awaited.front();
                    awaited.pop_front();
                }
            }
            // An empty ID means that no message was waiting in this round; the late
            // acknowledgement above is then the only one given.
            if (!id.isEmpty())
                device.receivedAck(id, QStringLiteral("SetCurrentSequenceId"), QJsonArray());
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < Count; ++i) {
        // The loop index serves as the sequence ID, so the recorded IDs show directly a message
        // that is lost, doubled or out of place.
        device.setCurrentSequenceId(QString::number(i));
        // True for i = 4, 9, 14 and so on. Within a burst commands may meet a filled queue; the
        // first one after a wait meets an empty one.
        if (i % Burst == Burst - 1) {
            // A failure here must not leave the function: destroying a std::thread that is still
            // joinable ends the whole program, so the test carries on to the join.
            EXPECT_TRUE(waitUntilIdle(device)) << i;
        }
    }
    stop.store(true);
    // After the join no other thread is left, so sequenceIds can be read below without the lock.
    serialInput.join();

    EXPECT_EQ(device.pendingCount(), 0);
    QStringList expected;
    for (int i = 0; i < Count; ++i)
        expected << QString::number(i);
    EXPECT_EQ(sequenceIds, expected);
}

// The text goes out in the one single-byte codec of the clock's and the
// boards' texts (the clock's blank 0xFF among them), whatever the machine's
// locale.
TEST(TavicorText, GoesOutInTheSingleByteCodecAtOnceWithoutQueueOrId)
{
    RecordedClock clock;
    // Leaves an unacknowledged message at the head of the queue. The text must go out all the
    // same, giving two sent messages while the pending count stays at 1.
    clock.device.getStatus();
    // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
    // follow, and the A would become part of it.
    const QString text = QStringLiteral("\x1B" "A\u00E9");
    clock.device.sendText(text);
    ASSERT_EQ(clock.sent.size(), 2U);
    // The character U+00E9 must leave as the one byte 0xE9; UTF-8 would give the two bytes 0xC3
    // 0xA9. Comparing the whole array also shows that no TAB or STX is put around the text.
    EXPECT_EQ(clock.sent.back().bytes, QByteArray("\x1B" "A\xE9"));
    EXPECT_EQ(clock.sent.back().address, QString());
    EXPECT_EQ(clock.device.pendingCount(), 1);
}

// Setting the address and clearing it each count as a change, while repeating the same value in
// between does not, hence 2.
TEST(TavicorAddress, AnnouncesOnlyAChange)
{
    TavicorDevice device;
    int changes = 0;
    QObject::connect(&device, &TavicorDevice::selectedDeviceAddressChanged, [&] { ++changes; });
    device.setSelectedDeviceAddress(Selected);
    device.setSelectedDeviceAddress(Selected);
    device.setSelectedDeviceAddress(QString());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(device.selectedDeviceAddress(), QString());
}

} // namespace tavicormessagestest
} // namespace Kx::Qiv3::Test
