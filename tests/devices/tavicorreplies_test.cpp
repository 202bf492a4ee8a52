// The clock's data replies: each Section gives its signal (or its error)
// with the members present or missing; the status cache keeps what a report
// leaves out; other Sections give nothing.
#include "testsupport.h"

#include "devices/tavicordevice.h"

#include <QJsonDocument>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace tavicorrepliestest {

using UI::TavicorDevice;

// Every signal of the device, by name, with the arguments of each emission.
class AllSignals
{
public:
    // Attaches a spy to each signal, which records from then on, so it has to be built before the
    // call under test. Starting at methodOffset() skips inherited signals such as QObject's
    // destroyed.
    explicit AllSignals(TavicorDevice& device)
    {
        const QMetaObject* meta = device.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // The "2" is the prefix that the SIGNAL macro puts before a signature, and QSignalSpy
            // expects it. If several signatures share a name, emplace keeps the first. The spies
            // sit behind pointers because a QObject can't be copied or moved.
            m_spies.emplace(method.name().toStdString(),
                            std::make_unique<QSignalSpy>(&device, ("2" + method.methodSignature()).constData()));
        }
    }

    // Name -> the argument lists of its emissions, for the emittedSignals emitted.
    std::map<std::string, QList<QVariantList>> emitted() const
    {
        // Signals that never fired are left out, so a comparison with an expected map also fails
        // on an unexpected signal. Assigning *spy copies just the list of emissions out of the
        // spy.
        std::map<std::string, QList<QVariantList>> result;
        for (const auto& [name, spy] : m_spies) {
            if (!spy->isEmpty())
                result[name] = *spy;
        }
        return result;
    }

private:
    std::map<std::string, std::unique_ptr<QSignalSpy>> m_spies;
};

// Turns emissions into text that can be compared and read in a failure message, for example
// versionNumber(["2.1.0"] ). JSON keeps "2" and 2 apart, but not an int and a uint of the same
// value. Emissions are grouped by signal name, so the order between different signals is not
// checked.
std::string describe(const std::map<std::string, QList<QVariantList>>& emittedSignals)
{
    std::string text;
    for (const auto& [name, emissions] : emittedSignals) {
        for (const QVariantList& arguments : emissions) {
            text += name + "(";
            // Each argument is wrapped in a list because fromVariant makes a document from a list
            // or a map, not from a single value. An invalid argument would read as null there, so
            // it gets a mark of its own.
            for (const QVariant& argument : arguments)
                text += QJsonDocument::fromVariant(QVariantList{argument}).toJson(QJsonDocument::Compact).toStdString()
                        + (argument.isValid() ? "" : "<invalid>") + " ";
            text += ")\n";
        }
    }
    return text;
}

// Text that doesn't parse gives an empty array, which the device would receive as a reply without
// elements.
QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// An invalid QVariant, expected in the settings signals for a member that no reply has delivered.
// It differs from 0, false and an empty text.
const QVariant None;

// One reply and the exact signals it must cause. An empty expected map means that the reply must
// cause no signal at all.
struct ReplyCase
{
    const char* name;
    const char* section;
    const char* data;
    // Nested as signal name, then emissions, then the arguments of each emission, which explains
    // the depth of the braces in the table.
    std::map<std::string, QList<QVariantList>> expected;
};

void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TavicorReply : public ::testing::TestWithParam<ReplyCase>
{
};

// A new device for each row means no settings or status from an earlier reply can fill in a
// missing member. Both sides pass through describe, so a missing signal and a surplus one fail
// alike.
TEST_P(TavicorReply, GivesItsSignalsAndNoOther)
{
    const ReplyCase& c = GetParam();
    TavicorDevice device;
    AllSignals emittedSignals(device);

    device.convertJSonArray(QLatin1String(c.section), array(c.data));

    EXPECT_EQ(describe(emittedSignals.emitted()), describe(c.expected));
}

// An expected network entry always has all six keys; for the network that sends only its SSID the
// others are empty texts, 0 and false.
QVariantMap network(const QString& ssid, const QString& bssid, int level, const QString& quality, bool selected,
                    const QString& password)
{
    return {{"SSID", ssid},         {"BSSID", bssid},       {"SignalLevel", level},
            {"Quality", quality},   {"Selected", selected}, {"Password", password}};
}

// An expected sequence entry. Each element of the reply is itself JSON inside a string, and one
// that doesn't parse still gives an entry, with both texts empty.
QVariantMap sequence(const QString& name, const QString& id)
{
    return {{"SequenceName", name}, {"SequenceId", id}};
}

// Missing data is treated in three ways. Version, serial number, Wi-Fi and GPS queries give
// someError; sequence name, sequence ID and network list stay silent; events, calibration,
// repetitions, addresses and the sequence list still give their signal with blanks. Some numbers
// become text, such as channel 3 as "3" and duration 120 as "120", while the bib stays 12. In the
// reply with two settings elements, brightness 10 is followed by 90 and both emissions carry 90,
// so merging ends before the first emission.
INSTANTIATE_TEST_SUITE_P(
    Sections, TavicorReply,
    ::testing::Values(
        ReplyCase{"SequenceName", "GetCurrentSequenceName", R"([{"SequenceName":"Alpine"}])",
                  {{"currentSequenceName", {{"Alpine"}}}}},
        ReplyCase{"SequenceNameMissing", "GetCurrentSequenceName", R"([{"SequenceName":null}])", {}},
        ReplyCase{"SequenceId", "GetCurrentSequenceId", R"([{"SequenceId":"S1"}])",
                  {{"currentSequenceId", {{"S1"}}}}},
        ReplyCase{"SequenceIdMissing", "GetCurrentSequenceId", R"([{}])", {}},
        ReplyCase{"WifiEnabled", "GetWifiEnabled", R"([{"IsEnabled":true}])", {{"wifiEnabled", {{true}}}}},
        ReplyCase{"WifiEnabledMissing", "GetWifiEnabled", R"([{}])",
                  {{"someError", {{"Error to get wifi enabled"}}}}},
        ReplyCase{"Networks", "GetNetworkList",
                  R"([{"NetworkList":[{"SSID":"Field","BSSID":"aa:bb","SignalLevel":-40,"Quality":"good",
                       "Selected":true,"Password":"pw"},{"SSID":"Bare"}]}])",
                  {{"wifiScanResultsDone",
                    {{QVariantList{network("Field", "aa:bb", -40, "good", true, "pw"),
                                   network("Bare", "", 0, "", false, "")}}}}}},
        ReplyCase{"NetworksMissing", "GetNetworkList", R"([{}])", {}},
        ReplyCase{"OnlyBrightness", "Settings", R"([{"Brightness":50}])",
                  {{"settings1Received", {{None, None, None, None, None, None, None, None}}},
                   {"settings2Received", {{None, None, None, None, None}}},
                   {"settings3Received", {{None, None, None, None, 50, None}}}}},
        // Every element of the reply merges into the values, and each
        // element gives the emittedSignals once.
        ReplyCase{"SettingsOfTwoElements", "GetSettings",
                  R"([{"Language":1,"IsHighContrast":true,"OffMode":2,"Brightness":10},
                      {"Brightness":90,"IsGenerateStart":false,"DisplayboardTimeColor":4}])",
                  {{"settings1Received",
                    {{1, None, None, None, true, None, None, None}, {1, None, None, None, true, None, None, None}}},
                   {"settings2Received", {{false, 2, None, None, None}, {false, 2, None, None, None}}},
                   {"settings3Received", {{None, None, None, None, 90, 4}, {None, None, None, None, 90, 4}}}}},
        ReplyCase{"Version", "GetVersionNumber", R"([{"VersionNumber":"2.1.0"}])",
                  {{"versionNumber", {{"2.1.0"}}}}},
        ReplyCase{"VersionMissing", "GetVersionNumber", R"([{}])",
                  {{"someError", {{"Error to get Version number"}}}}},
        ReplyCase{"Serial", "GetSerialNumber", R"([{"SerialNumber":"TVR555"}])", {{"serialNumber", {{"TVR555"}}}}},
        ReplyCase{"SerialMissing", "GetSerialNumber", R"([{"SerialNumber":null}])",
                  {{"someError", {{"Error to get Serial number"}}}}},
        ReplyCase{"GPS", "GetGPSEnabled", R"([{"IsEnabled":false}])", {{"gpsIsEnabled", {{false}}}}},
        ReplyCase{"GPSMissing", "GetGPSEnabled", R"([{}])", {{"someError", {{"Error to get GPS IsEnabled"}}}}},
        ReplyCase{"SyncMode", "GetGPSSyncMode", R"([{"GPSSyncMode":2}])", {{"gpsSyncMode", {{2}}}}},
        ReplyCase{"SyncModeMissing", "GetGPSSyncMode", R"([{}])", {{"someError", {{"Error to get GPS Synch Mode"}}}}},
        ReplyCase{"ZoneShift", "GetGPSTimeZoneShift", R"([{"GPSTimeZoneShift":765}])",
                  {{"gpsTimeZoneShift", {{765}}}}},
        ReplyCase{"ZoneShiftMissing", "GetGPSTimeZoneShift", R"([{}])",
                  {{"someError", {{"Error to get GPS Time Zone Shift"}}}}},
        ReplyCase{"Event", "Event",
                  R"([{"BibNumber":12,"IsAuto":true,"Date":"16/12/2026","Time":"10:00:01.25","PhysicalChannel":3}])",
                  {{"eventReceived", {{"3", "10:00:01.25", "16/12/2026", true, 12}}}}},
        ReplyCase{"EventEmpty", "Event", R"([{}])", {{"eventReceived", {{"0", "", "", false, 0}}}}},
        ReplyCase{"Calibration", "Calibration", R"([{"Message":"Hold","Duration":120,"Remaining":30}])",
                  {{"calibrationReceived", {{"Hold", "120", "30"}}}}},
        ReplyCase{"CalibrationWithoutRemaining", "Calibration", R"([{"Message":"Hold","Duration":120}])",
                  {{"calibrationReceived", {{"Hold", "120", ""}}}}},
        ReplyCase{"Sequences", "GetAllSequences",
                  R"([{"Sequences":["{\"SequenceName\":\"Alpine\",\"SequenceId\":\"S1\"}",
                                    "{\"SequenceName\":\"Nordic\",\"SequenceId\":\"S2\"}","not json"]}])",
                  {{"sequencesResultsDone",
                    {{QVariantList{sequence("Alpine", "S1"), sequence("Nordic", "S2"), sequence("", "")}}}}}},
        ReplyCase{"SequencesMissing", "GetAllSequences", R"([{}])", {{"sequencesResultsDone", {{QVariantList()}}}}},
        ReplyCase{"Repetitions", "GetRepetitionTimes",
                  R"([{"RepetitionTime1":"00:01:00","RepetitionTime3":"00:03:00","RepetitionTimeIndex":2}])",
                  {{"repetitionTimesReceived", {{"00:01:00", "", "00:03:00", "2"}}}}},
        ReplyCase{"RepetitionsMissing", "GetRepetitionTimes", R"([{}])",
                  {{"repetitionTimesReceived", {{"", "", "", ""}}}}},
        ReplyCase{"Ethernet", "GetEthernetSettings", R"([{"Address":"10.0.0.9","NetMask":"255.0.0.0","Mode":"DHCP"}])",
                  {{"ethernetSettings", {{"10.0.0.9", "255.0.0.0", "DHCP"}}}}},
        ReplyCase{"Wifi", "GetWifiSettings", R"([{"Address":"10.0.0.8"}])",
                  {{"wifiSettings", {{"10.0.0.8", "", ""}}}}},
        // A non-object element reads as an empty one.
        ReplyCase{"NotAnObject", "GetVersionNumber", R"([7])", {{"someError", {{"Error to get Version number"}}}}},
        ReplyCase{"SectionNotHandled", "GetCurrentStartingListId", R"([{"StartingListId":"L1"}])", {}},
        ReplyCase{"SectionOfOtherCase", "getversionnumber", R"([{"VersionNumber":"1"}])", {}},
        ReplyCase{"NoElement", "GetVersionNumber", R"([])", {}}),
    [](const ::testing::TestParamInfo<ReplyCase>& param) { return std::string(param.param.name); });

// The arguments of the latest emission of each of the three status signals, as one report produces
// them together.
struct StatusSignals
{
    QVariantList status1, status2, status3;
};

// Needs at least one status report beforehand: at() throws if a signal has not fired, which fails
// the test. A name found in the map has at least one emission, so last() is valid.
StatusSignals lastStatus(const AllSignals& emittedSignals)
{
    const auto emitted = emittedSignals.emitted();
    return {emitted.at("semaStatus1").last(), emitted.at("semaStatus2").last(), emitted.at("semaStatus3").last()};
}

TEST(TavicorStatus, ConvertsEveryMemberAndKeepsWhatALaterReportLeavesOut)
{
    TavicorDevice device;
    AllSignals emittedSignals(device);

    // The first report on a new device shows the defaults: empty texts, and false for the two
    // members passed on as booleans. The battery value 87 comes out as the text "87".
    device.convertJSonArray("Status", array(R"([{"BatteryPerc":87}])"));
    StatusSignals status = lastStatus(emittedSignals);
    EXPECT_EQ(status.status1, (QVariantList{"", "", "", "", "", "", "", ""}));
    EXPECT_EQ(status.status2, (QVariantList{"", false, "", "", "", ""}));
    EXPECT_EQ(status.status3, (QVariantList{false, "", "87", "", ""}));

    // Fills the remaining members but leaves out BatteryPerc, so "87" must survive from the first
    // report. Flags turn into words, IsActive true into "Enabled" and IsRunning false into
    // "Stopped", and the bib 123 into "123".
    device.convertJSonArray("Status", array(R"([{"IsActive":true,"DisplayboardMode":1,"TimeOfDay":"10:00:00",
        "IsRunning":false,"Color":"RED","YellowPixelCount":"12","Time":"-00:05","IsSynchronized":true,
        "IsGPSEnabled":true,"IsGPSValid":false,"GPSSynchedStatus":2,"IsGPSSynchedByCountinuos":true,
        "GPSNumSatellites":9,"IsWifiEnabled":true,"WifiSignalLevel":"-50","IsExtSupplyValid":true,
        "IsLowBattery":false,"BibNumber":123}])"));
    status = lastStatus(emittedSignals);
    EXPECT_EQ(status.status1, (QVariantList{"Enabled", "10:00:00", "Stopped", "RED", "12", "-00:05", "Displayboard",
                                            "123"}));
    EXPECT_EQ(status.status2, (QVariantList{"Synch", true, "Not valid", "Synchronized", "Yes", "9"}));
    EXPECT_EQ(status.status3, (QVariantList{true, "-50", "87", "Valid", "No"}));

    // Only the members present change; the codes map to their texts.
    device.convertJSonArray("Status", array(R"([{"DisplayboardMode":2,"GPSSynchedStatus":3,"IsActive":false,
        "IsGPSEnabled":false,"Color":null}])"));
    // A null member counts as left out: Color stays "RED". Mode 2 now reads "Countdown" and code 3
    // "Waiting for GPS signal", while the time, bib and satellite count remain from the second
    // report.
    status = lastStatus(emittedSignals);
    EXPECT_EQ(status.status1, (QVariantList{"Disabled", "10:00:00", "Stopped", "RED", "12", "-00:05", "Countdown",
                                            "123"}));
    EXPECT_EQ(status.status2, (QVariantList{"Synch", false, "Not valid", "Waiting for GPS signal", "Yes", "9"}));
    // Three reports, three emissions: even a report with a single member sends the status signal
    // once.
    EXPECT_EQ(emittedSignals.emitted().at("semaStatus1").size(), 3);
}

TEST(TavicorStatus, SynchronisationCodesGiveTheirTexts)
{
    // Codes 1 and 3 share one text, and a code outside the known ones, here 7, gives an empty
    // text.
    const std::vector<std::pair<int, QString>> codes{
        {0, "Disabled"}, {1, "Waiting for GPS signal"}, {2, "Synchronized"}, {3, "Waiting for GPS signal"}, {7, ""}};
    for (const auto& [code, text] : codes) {
        // A new device for each code keeps the text of the previous one out of the cache, so the
        // result comes from this code alone.
        TavicorDevice device;
        AllSignals emittedSignals(device);
        device.convertJSonArray("Status", QJsonArray{QJsonObject{{"GPSSynchedStatus", code}}});
        // Index 3 of the second status signal is the place of the synchronisation text, after the
        // synch word, the GPS flag and the validity.
        EXPECT_EQ(lastStatus(emittedSignals).status2.at(3), QVariant(text)) << code;
    }
}

// Of several error elements only the first is shown. A null error and a reply without elements
// give no signal, so the three calls together leave a single someError with "Sequence full".
TEST(TavicorErrorReply, ShowsTheClockText)
{
    TavicorDevice device;
    AllSignals emittedSignals(device);
    device.receivedError("SetSequence", array(R"([{"Error":"Sequence full"},{"Error":"second"}])"));
    device.receivedError("SetSequence", array(R"([{"Error":null}])"));
    device.receivedError("SetSequence", array(R"([])"));
    EXPECT_EQ(describe(emittedSignals.emitted()), describe({{"someError", {{"Sequence full"}}}}));
}

} // namespace tavicorrepliestest
} // namespace Kx::Qiv3::Test
