// Fuzz entry for the start clock's data replies: the first byte of an input
// picks the Section (every one the clock answers with, and one it does not),
// the rest is the Data array as JSON text (an object reads as an array of
// that one object, anything else as an empty array). Whatever arrives, the
// handling must not crash, must answer each element of a status or settings
// reply with its three signals and each element of any other reply at most
// once, and must answer a Section it does not know with nothing at all.
#include "devices/tavicordevice.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using Kx::Qiv3::UI::TavicorDevice;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

const char* const Sections[] = {
    "Status",          "GetCurrentSequenceName", "GetCurrentSequenceId", "GetWifiEnabled",     "GetNetworkList",
    "GetSettings",     "Settings",               "GetVersionNumber",     "GetSerialNumber",    "GetGPSEnabled",
    "GetGPSSyncMode",  "GetGPSTimeZoneShift",    "Event",                "Calibration",        "GetAllSequences",
    "GetRepetitionTimes", "GetEthernetSettings", "GetWifiSettings",      "GetCurrentStartingListId"};

// Every reply signal counts one.
void countEmissions(TavicorDevice& device, int& emitted)
{
    const auto count = [&emitted] { ++emitted; };
    using D = TavicorDevice;
    QObject::connect(&device, &D::someError, count);
    QObject::connect(&device, &D::semaStatus1, count);
    QObject::connect(&device, &D::semaStatus2, count);
    QObject::connect(&device, &D::semaStatus3, count);
    QObject::connect(&device, &D::eventReceived, count);
    QObject::connect(&device, &D::calibrationReceived, count);
    QObject::connect(&device, &D::versionNumber, count);
    QObject::connect(&device, &D::serialNumber, count);
    QObject::connect(&device, &D::wifiEnabled, count);
    QObject::connect(&device, &D::wifiScanResultsDone, count);
    QObject::connect(&device, &D::sequencesResultsDone, count);
    QObject::connect(&device, &D::settings1Received, count);
    QObject::connect(&device, &D::settings2Received, count);
    QObject::connect(&device, &D::settings3Received, count);
    QObject::connect(&device, &D::currentSequenceName, count);
    QObject::connect(&device, &D::currentSequenceId, count);
    QObject::connect(&device, &D::gpsIsEnabled, count);
    QObject::connect(&device, &D::gpsSyncMode, count);
    QObject::connect(&device, &D::gpsTimeZoneShift, count);
    QObject::connect(&device, &D::repetitionTimesReceived, count);
    QObject::connect(&device, &D::ethernetSettings, count);
    QObject::connect(&device, &D::wifiSettings, count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "startclock_fuzzer";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication* const application =
        (qInstallMessageHandler(discardMessages), new QCoreApplication(argc, argv));
    (void)application;
    if (size < 1)
        return 0;
    const QString section = QLatin1String(Sections[data[0] % std::size(Sections)]);
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    QJsonArray array = document.array();
    if (document.isObject())
        array.append(document.object());

    TavicorDevice device;
    int emitted = 0;
    countEmissions(device, emitted);
    device.convertJSonArray(section, array);

    const int elements = array.size();
    const bool threeSignals = section == QLatin1String("Status") || section == QLatin1String("Settings")
                              || section == QLatin1String("GetSettings");
    if (section == QLatin1String("GetCurrentStartingListId"))
        check(emitted == 0);
    else if (threeSignals)
        check(emitted == 3 * elements);
    else
        check(emitted <= elements);
    return 0;
}
