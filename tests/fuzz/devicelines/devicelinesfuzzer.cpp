// Fuzz entry for what the weather station and the Bluetooth devices send:
// the first two bytes of an input choose the selected device and model, the
// rest is one line. The line goes to the devices' answer parsers, to the
// station's and probe's line readers, and as an event's Extra text to the
// weather record's reader and writer. Whatever comes, nothing may crash,
// a taken sample holds numbers, and a written record is a JSON object that
// reads back the values it was written with.
#include "devices/btdevices.h"
#include "devices/climalines.h"
#include "devices/climarecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QtGlobal>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

const char* const Devices[] = {"", "MRV", "SRV", "QNR", "XYZ"};
const char* const Models[] = {"", "MRV004", "MRV1", "MRV002", "SRV1", "SRV", "MRV"};

void readAnswer(uint8_t device, uint8_t model, const QByteArray& line)
{
    Kx::Qiv3::UI::BTDevices devices;
    devices.setSelectedDevice(QLatin1String(Devices[device % (sizeof(Devices) / sizeof(*Devices))]));
    devices.setSelectedDeviceModel(QLatin1String(Models[model % (sizeof(Models) / sizeof(*Models))]));
    const bool taken = devices.parseData(line);
    check(!taken || line.size() >= 9);
}

void readLines(const QByteArray& line)
{
    using Kx::Qiv3::UI::ClimaLines;
    if (const auto sample = ClimaLines::parseStationLine(line)) {
        check(std::isfinite(sample->windSpeed) && std::isfinite(sample->temperature)
              && std::isfinite(sample->dewPoint));
    }
    if (const auto snow = ClimaLines::parseProbeLine(line))
        check(std::isfinite(*snow));
}

void readRecord(const QByteArray& line)
{
    using Kx::Qiv3::UI::ClimaRecord;
    using Kx::Qiv3::UI::ClimaValues;
    const QString extra = QString::fromUtf8(line);
    ClimaValues values;
    const bool isRead = ClimaRecord::read(extra, values);
    check(isRead == !extra.isEmpty());
    const boost::optional<QString> written = ClimaRecord::write(extra, values);
    if (!written)
        return;
    check(QJsonDocument::fromJson(written->toUtf8()).isObject());
    ClimaValues again;
    check(ClimaRecord::read(*written, again));
    check(again.windDirection == values.windDirection && again.pressure == values.pressure
          && again.humidity == values.humidity);
    check(bool(again.temperature) == bool(values.temperature) && bool(again.windSpeed) == bool(values.windSpeed)
          && bool(again.dewpoint) == bool(values.dewpoint)
          && bool(again.snowTemperature) == bool(values.snowTemperature));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "devicelines_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = (qInstallMessageHandler(discardMessages),
                                            new QCoreApplication(argc, argv));
    (void)application;
    if (size < 2)
        return 0;
    const QByteArray line(reinterpret_cast<const char*>(data + 2), int(size - 2));
    readAnswer(data[0], data[1], line);
    readLines(line);
    readRecord(line);
    return 0;
}
