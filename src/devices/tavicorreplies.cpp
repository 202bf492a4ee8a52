// The clock's data replies and reports (Type "Sema"), in the serial input's
// thread: each Section becomes the signal the pages listen to.
#include "core/kxexception.h"
#include "devices/logcategories.h"
#include "devices/tavicordevice.h"
#include "devices/tavicorsettingkeys.h"

#include <QJsonDocument>
#include <QVariantMap>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// A missing key reads as undefined and an explicit JSON null as null, and both count as absent.
// Values such as 0, false and "" are present, so a reply can set a field to them.
bool isPresent(const QJsonValue& value)
{
    return !value.isNull() && !value.isUndefined();
}

bool isPresent(const QJsonObject& element, const QString& key)
{
    return isPresent(element.value(key));
}

// The member as text when present, else the empty text.
QString textOf(const QJsonObject& element, const QString& key)
{
    // The default also replaces a member of another type: "abc" gives "abc", while the number 5
    // gives the empty text just as a missing key does.
    return element.value(key).toString(QLatin1String(""));
}

// The decimal text of the integer member when present, else the empty text.
QString numberTextOf(const QJsonObject& element, const QString& key)
{
    // A present member that is not a whole number becomes "0", because toInt falls back to 0. So
    // 12 gives "12", the text "12" gives "0" and null gives the empty text.
    return isPresent(element, key) ? QString::number(element.value(key).toInt()) : QLatin1String("");
}

// The map holds the same six keys for every network, so a reader need not test for them. Absent
// members, or ones of the wrong type, show up as empty text, 0 or false.
QVariantMap networkOf(const QJsonObject& network)
{
    return QVariantMap{{QStringLiteral("SSID"), textOf(network, QStringLiteral("SSID"))},
                       {QStringLiteral("BSSID"), textOf(network, QStringLiteral("BSSID"))},
                       {QStringLiteral("SignalLevel"), network.value(QStringLiteral("SignalLevel")).toInt()},
                       {QStringLiteral("Quality"), textOf(network, QStringLiteral("Quality"))},
                       {QStringLiteral("Selected"), network.value(QStringLiteral("Selected")).toBool()},
                       {QStringLiteral("Password"), textOf(network, QStringLiteral("Password"))}};
}

// Each entry is a text that holds a JSON object of its own.
QVariantMap sequenceOf(const QJsonValue& entry)
{
    // The entry has to be parsed a second time. If it is no text or its text does not parse, the
    // object is empty and the result still has both keys, with empty texts, so the list keeps one
    // item per entry.
    const QJsonObject sequence = QJsonDocument::fromJson(entry.toString().toUtf8()).object();
    return QVariantMap{{QStringLiteral("SequenceName"), textOf(sequence, QStringLiteral("SequenceName"))},
                       {QStringLiteral("SequenceId"), textOf(sequence, QStringLiteral("SequenceId"))}};
}

} // namespace

// Settings replies are handled as a whole, while other sections go element by element to
// handleReply in array order. An empty array emits nothing in either case.
void TavicorDevice::convertJSonArray(const QString& section, const QJsonArray& data)
{
    try {
        // Every element of a settings reply announces the values of all of
        // them together: merged once, announced per element as the clock's
        // other replies are.
        if (section == QLatin1String("GetSettings") || section == QLatin1String("Settings")) {
            // The merge has to finish before the first signal. With two elements, the three
            // settings signals go out twice and carry the same values both times.
            const QVariantList merged = mergedSettings(data);
            for (int i = 0; i < data.size(); ++i)
                emitSettings(merged);
            return;
        }
        // An element that is no JSON object arrives in handleReply as an empty object, so the
        // handlers must cope with every member missing.
        for (const QJsonValue& element : data)
            handleReply(section, element.toObject());
    } catch (const std::exception& e) {
        // Signals emitted before the exception stand, and the elements after the failing one are
        // skipped. The exception ends here instead of reaching the code that delivered the reply.
        qCWarning(lcDevices) << "Kx::Qiv3::UI::TavicorDevice::convertJSonArray" << e.what();
        KX_LOG_EXCEPTION(e);
    }
}

// A section that matches no branch is ignored without a signal or an error. What a missing member
// does depends on the branch: some stay silent, those using requireMember report an error, and
// some handlers emit defaults.
void TavicorDevice::handleReply(const QString& section, const QJsonObject& element)
{
    if (section == QLatin1String("Status")) {
        handleStatus(element);
    } else if (section == QLatin1String("GetCurrentSequenceName")) {
        // Without the member nothing is emitted, not even an error, so listeners keep the name
        // they had. The sequence id below follows the same rule.
        if (isPresent(element, QStringLiteral("SequenceName")))
            emit currentSequenceName(textOf(element, QStringLiteral("SequenceName")));
    } else if (section == QLatin1String("GetCurrentSequenceId")) {
        if (isPresent(element, QStringLiteral("SequenceId")))
            emit currentSequenceId(textOf(element, QStringLiteral("SequenceId")));
    } else if (section == QLatin1String("GetWifiEnabled")) {
        // The member must be a JSON boolean to count as true: the number 1 passes the presence
        // check but toBool turns it into false.
        if (requireMember(element, QStringLiteral("IsEnabled"), tr("Error to get wifi enabled")))
            emit wifiEnabled(element.value(QStringLiteral("IsEnabled")).toBool());
    } else if (section == QLatin1String("GetNetworkList")) {
        handleNetworkList(element);
    } else if (section == QLatin1String("GetVersionNumber")) {
        // Going through QVariant accepts a number as well as a text: 12 and "12" both arrive as
        // "12", where textOf would turn the number into an empty text.
        if (requireMember(element, QStringLiteral("VersionNumber"), tr("Error to get Version number")))
            emit versionNumber(element.value(QStringLiteral("VersionNumber")).toVariant().toString());
    } else if (section == QLatin1String("GetSerialNumber")) {
        if (requireMember(element, QStringLiteral("SerialNumber"), tr("Error to get Serial number")))
            emit serialNumber(element.value(QStringLiteral("SerialNumber")).toVariant().toString());
    } else if (section == QLatin1String("GetGPSEnabled")) {
        if (requireMember(element, QStringLiteral("IsEnabled"), tr("Error to get GPS IsEnabled")))
            emit gpsIsEnabled(element.value(QStringLiteral("IsEnabled")).toBool());
    } else if (section == QLatin1String("GetGPSSyncMode")) {
        if (requireMember(element, QStringLiteral("GPSSyncMode"), tr("Error to get GPS Synch Mode")))
            emit gpsSyncMode(element.value(QStringLiteral("GPSSyncMode")).toInt());
    } else if (section == QLatin1String("GetGPSTimeZoneShift")) {
        if (requireMember(element, QStringLiteral("GPSTimeZoneShift"), tr("Error to get GPS Time Zone Shift")))
            emit gpsTimeZoneShift(element.value(QStringLiteral("GPSTimeZoneShift")).toInt());
    } else if (section == QLatin1String("Event")) {
        handleEvent(element);
    } else if (section == QLatin1String("Calibration")) {
        handleCalibration(element);
    } else if (section == QLatin1String("GetAllSequences")) {
        handleAllSequences(element);
    } else if (section == QLatin1String("GetRepetitionTimes")) {
        handleRepetitionTimes(element);
    } else if (section == QLatin1String("GetEthernetSettings") || section == QLatin1String("GetWifiSettings")) {
        handleAddressSettings(section, element);
    }
}

// Reports an absent or null member through someError and returns false, so the caller skips its
// own signal. A request thus ends in either the value or the error, not both.
bool TavicorDevice::requireMember(const QJsonObject& element, const QString& key, const QString& error)
{
    if (isPresent(element, key))
        return true;
    emit someError(error);
    return false;
}

// A status may hold just some of the members. Each one present overwrites its entry in m_status,
// the others keep their earlier values, and then the whole cache is announced. For example,
// {"BibNumber": 7} changes only bibNumber, to "7", yet all three status signals go out.
void TavicorDevice::handleStatus(const QJsonObject& element)
{
    // The cache keeps the translated words, not the boolean. A present value that is no boolean
    // counts as false and selects whenFalse.
    const auto flag = [&](const char* key, QString& entry, const QString& whenTrue, const QString& whenFalse) {
        const QJsonValue value = element.value(QLatin1String(key));
        if (isPresent(value))
            entry = value.toBool() ? whenTrue : whenFalse;
    };
    // A present member that is not a text empties the entry, unlike an absent one, which leaves it
    // alone.
    const auto text = [&](const char* key, QString& entry) {
        const QJsonValue value = element.value(QLatin1String(key));
        if (isPresent(value))
            entry = value.toString();
    };
    const auto number = [&](const char* key, QString& entry) {
        const QJsonValue value = element.value(QLatin1String(key));
        if (isPresent(value))
            entry = QString::number(value.toInt());
    };
    const auto boolean = [&](const char* key, bool& entry) {
        const QJsonValue value = element.value(QLatin1String(key));
        if (isPresent(value))
            entry = value.toBool();
    };
    StatusCache& s = m_status;
    flag("IsActive", s.isActive, tr("Enabled"), tr("Disabled"));
    // Only 1 means the displayboard; every other present value, including one that is no number,
    // selects the countdown.
    const QJsonValue mode = element.value(QLatin1String("DisplayboardMode"));
    if (isPresent(mode))
        s.displayboardMode = mode.toInt() == 1 ? tr("Displayboard") : tr("Countdown");
    text("TimeOfDay", s.timeOfDay);
    flag("IsRunning", s.isRunning, tr("Running"), tr("Stopped"));
    text("Color", s.color);
    text("YellowPixelCount", s.pixels);
    text("Time", s.time);
    flag("IsSynchronized", s.isSynchronized, tr("Synch"), tr("No Synch"));
    boolean("IsGPSEnabled", s.isGPSEnabled);
    flag("IsGPSValid", s.isGPSValid, tr("Valid"), tr("Not valid"));
    // Codes 1 and 3 share one text. A code outside 0 to 3, such as 4, clears the entry instead of
    // leaving the previous state on show, while a value that is no number reads as 0 and so as
    // disabled.
    const QJsonValue synched = element.value(QLatin1String("GPSSynchedStatus"));
    if (isPresent(synched)) {
        const int code = synched.toInt();
        s.gpsSynchedStatus = code == 0                ? tr("Disabled")
                             : code == 1 || code == 3 ? tr("Waiting for GPS signal")
                             : code == 2              ? tr("Synchronized")
                                                      : QLatin1String("");
    }
    flag("IsGPSSynchedByCountinuos", s.isGPSSynchedByCountinuos, tr("Yes"), tr("No"));
    number("GPSNumSatellites", s.gpsNumSatellites);
    boolean("IsWifiEnabled", s.isWifiEnabled);
    text("WifiSignalLevel", s.wifiSignalLevel);
    number("BatteryPerc", s.batteryPerc);
    flag("IsExtSupplyValid", s.isExtSupplyValid, tr("Valid"), tr("Not valid"));
    flag("IsLowBattery", s.isLowBattery, tr("Yes"), tr("No"));
    number("BibNumber", s.bibNumber);
    // Runs after all members are merged, so no signal carries a half-updated status.
    emitStatus();
}

void TavicorDevice::emitStatus()
{
    // The copy gives all three signals the same state, even if a slot called directly by one of
    // them leads to a change of m_status.
    const StatusCache s = m_status;
    emit semaStatus1(s.isActive, s.timeOfDay, s.isRunning, s.color, s.pixels, s.time, s.displayboardMode,
                     s.bibNumber);
    emit semaStatus2(s.isSynchronized, s.isGPSEnabled, s.isGPSValid, s.gpsSynchedStatus, s.isGPSSynchedByCountinuos,
                     s.gpsNumSatellites);
    emit semaStatus3(s.isWifiEnabled, s.wifiSignalLevel, s.batteryPerc, s.isExtSupplyValid, s.isLowBattery);
}

// The values of every element of the reply, a later one overriding an
// earlier one; a setting the reply does not hold stays invalid.
QVariantList TavicorDevice::mergedSettings(const QJsonArray& data)
{
    QVariantList v;
    // Filling the list first gives it one invalid entry per key. The assignment by index below and
    // the fixed indexes in emitSettings both rely on that length of 19.
    for (std::size_t i = 0; i < TavicorSettingKeys.size(); ++i)
        v.append(QVariant());
    for (const QJsonValue& element : data) {
        const QJsonObject object = element.toObject();
        for (std::size_t i = 0; i < TavicorSettingKeys.size(); ++i) {
            const QJsonValue value = object.value(QLatin1String(TavicorSettingKeys[i].key));
            // A null does not override an earlier value. With {"Language": 1} followed by
            // {"Language": 2, "OffMode": null}, v[0] ends as 2 and v[9] stays invalid. The table's
            // isBoolean picks the conversion, so the value's own JSON type does not matter.
            if (isPresent(value))
                v[int(i)] = TavicorSettingKeys[i].isBoolean ? QVariant(value.toBool()) : QVariant(value.toInt());
        }
    }
    return v;
}

// The split is by position in TavicorSettingKeys: 0 to 7, 8 to 12 and 13 to 18. Inserting or
// moving a key in that table shifts values into other signal arguments unless these indexes change
// with it.
void TavicorDevice::emitSettings(const QVariantList& v)
{
    emit settings1Received(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    emit settings2Received(v[8], v[9], v[10], v[11], v[12]);
    emit settings3Received(v[13], v[14], v[15], v[16], v[17], v[18]);
}

void TavicorDevice::handleNetworkList(const QJsonObject& element)
{
    // An absent list is no scan result and emits nothing. A present but empty list still emits an
    // empty result, so listeners can tell that no network was found.
    if (!isPresent(element, QStringLiteral("NetworkList")))
        return;
    QVariantList networks;
    for (const QJsonValue& network : element.value(QStringLiteral("NetworkList")).toArray())
        networks.append(networkOf(network.toObject()));
    emit wifiScanResultsDone(networks);
}

// Unlike the network list, a missing "Sequences" member is not filtered out: toArray makes it
// empty and the signal goes out with no sequences.
void TavicorDevice::handleAllSequences(const QJsonObject& element)
{
    QVariantList sequences;
    for (const QJsonValue& entry : element.value(QStringLiteral("Sequences")).toArray())
        sequences.append(sequenceOf(entry));
    emit sequencesResultsDone(sequences);
}

// No member is required here, so an event is announced even when incomplete. A missing channel
// becomes "0", a missing bib number 0, and missing times and dates become empty texts.
void TavicorDevice::handleEvent(const QJsonObject& element)
{
    emit eventReceived(QString::number(element.value(QStringLiteral("PhysicalChannel")).toInt()),
                       textOf(element, QStringLiteral("Time")), textOf(element, QStringLiteral("Date")),
                       element.value(QStringLiteral("IsAuto")).toBool(),
                       element.value(QStringLiteral("BibNumber")).toInt());
}

// The number texts keep absent and zero apart: a Remaining of 0 arrives as "0", a missing one as
// empty text.
void TavicorDevice::handleCalibration(const QJsonObject& element)
{
    emit calibrationReceived(textOf(element, QStringLiteral("Message")),
                             numberTextOf(element, QStringLiteral("Duration")),
                             numberTextOf(element, QStringLiteral("Remaining")));
}

void TavicorDevice::handleRepetitionTimes(const QJsonObject& element)
{
    emit repetitionTimesReceived(textOf(element, QStringLiteral("RepetitionTime1")),
                                 textOf(element, QStringLiteral("RepetitionTime2")),
                                 textOf(element, QStringLiteral("RepetitionTime3")),
                                 numberTextOf(element, QStringLiteral("RepetitionTimeIndex")));
}

// Both sections carry the same three members, so only the signal differs. Everything other than
// the Ethernet section is announced as wifi, which holds because handleReply passes just these
// two.
void TavicorDevice::handleAddressSettings(const QString& section, const QJsonObject& element)
{
    const QString address = textOf(element, QStringLiteral("Address"));
    const QString netMask = textOf(element, QStringLiteral("NetMask"));
    const QString mode = textOf(element, QStringLiteral("Mode"));
    if (section == QLatin1String("GetEthernetSettings"))
        emit ethernetSettings(address, netMask, mode);
    else
        emit wifiSettings(address, netMask, mode);
}

} // namespace Kx::Qiv3::UI
