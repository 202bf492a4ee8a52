// The clock's commands with scalar data: race commands go to every clock,
// configuration commands to the selected one.
#include "devices/tavicordevice.h"
#include "devices/tavicorsettingkeys.h"

#include <QJsonValue>

namespace Kx::Qiv3::UI {

namespace {

// Wi-Fi and Ethernet share these three keys, so the caller's section name alone tells the clock
// which interface is meant. An empty argument still goes out as an empty text; its key is not left
// out.
QJsonObject addressSettings(const QString& address, const QString& netMask, const QString& mode)
{
    return QJsonObject{{QStringLiteral("Address"), address},
                       {QStringLiteral("NetMask"), netMask},
                       {QStringLiteral("Mode"), mode}};
}

} // namespace

// Returns as soon as the message is queued or handed to the route. The clock's data comes back
// later through convertJSonArray, never as a return value; the same holds for the other get
// commands here.
void TavicorDevice::getStatus()
{
    // With no data argument the message still carries an array holding one empty object, because
    // convertToJSonString wraps whatever it gets.
    sendToAll(QStringLiteral("GetStatus"));
}

void TavicorDevice::clearOldStatus()
{
    sendToAll(QStringLiteral("ClearOldStatus"));
}

void TavicorDevice::pauseSequence()
{
    sendToAll(QStringLiteral("SetPauseSequence"));
}

void TavicorDevice::restartSequence()
{
    sendToAll(QStringLiteral("SetRestartSequence"));
}

// A stop has no priority: it waits behind messages not yet acknowledged, and if the head times out
// it is dropped with the rest of the queue.
void TavicorDevice::stopSequence()
{
    sendToAll(QStringLiteral("SetStopSequence"));
}

void TavicorDevice::getCurrentSequenceId()
{
    sendToAll(QStringLiteral("GetCurrentSequenceId"));
}

void TavicorDevice::getCurrentSequenceName()
{
    sendToAll(QStringLiteral("GetCurrentSequenceName"));
}

// The ID is passed on unchecked, so an empty one is sent too. Success here means only that the
// message was handed over, not that the clock knows the sequence.
void TavicorDevice::setCurrentSequenceId(const QString& sequenceId)
{
    sendToAll(QStringLiteral("SetCurrentSequenceId"), {{QStringLiteral("SequenceId"), sequenceId}});
}

void TavicorDevice::setCurrentSequenceName(const QString& sequenceName)
{
    sendToAll(QStringLiteral("SetCurrentSequenceName"), {{QStringLiteral("SequenceName"), sequenceName}});
}

void TavicorDevice::deleteSequenceById(const QString& sequenceId)
{
    sendToAll(QStringLiteral("DeleteSequenceById"), {{QStringLiteral("SequenceId"), sequenceId}});
}

void TavicorDevice::deleteSequenceByName(const QString& sequenceName)
{
    sendToAll(QStringLiteral("DeleteSequenceByName"), {{QStringLiteral("SequenceName"), sequenceName}});
}

void TavicorDevice::getCurrentStartingListId()
{
    sendToAll(QStringLiteral("GetCurrentStartingListId"));
}

void TavicorDevice::getCurrentStartingListName()
{
    sendToAll(QStringLiteral("GetCurrentStartingListName"));
}

void TavicorDevice::setCurrentStartingListId(const QString& startingListId)
{
    sendToAll(QStringLiteral("SetCurrentStartingListId"), {{QStringLiteral("StartingListId"), startingListId}});
}

void TavicorDevice::setCurrentStartingListName(const QString& startingListName)
{
    sendToAll(QStringLiteral("SetCurrentStartingListName"),
              {{QStringLiteral("StartingListName"), startingListName}});
}

void TavicorDevice::deleteStartingListById(const QString& startingListId)
{
    sendToAll(QStringLiteral("DeleteStartingListById"), {{QStringLiteral("StartingListId"), startingListId}});
}

void TavicorDevice::deleteStartingListByName(const QString& startingListName)
{
    sendToAll(QStringLiteral("DeleteStartingListByName"), {{QStringLiteral("StartingListName"), startingListName}});
}

void TavicorDevice::setBibNumber(const QString& bibNumber)
{
    sendToAll(QStringLiteral("SetBibNumber"), {{QStringLiteral("BibNumber"), bibNumber}});
}

// Tests whether a bib is present, not its value: bib 0 goes out as "0", while no bib becomes an
// empty text, which is still sent.
void TavicorDevice::setBibNumber(const boost::optional<uint>& bibNumber)
{
    // Both branches yield a QString, so this picks the text overload and does not call itself.
    setBibNumber(bibNumber ? QString::number(*bibNumber) : QLatin1String(""));
}

// Color and sound travel as JSON numbers, the other three as texts. No value is checked or left
// out when empty.
void TavicorDevice::setSema(int semaColor, int semaSound, const QString& semaText, const QString& showTime,
                            const QString& showDate)
{
    sendToAll(QStringLiteral("SetSema"), {{QStringLiteral("ShowTime"), showTime},
                                          {QStringLiteral("ShowDate"), showDate},
                                          {QStringLiteral("Text"), semaText},
                                          {QStringLiteral("Color"), semaColor},
                                          {QStringLiteral("Sound"), semaSound}});
}

// From here on the commands use the selected address, read when the message is queued, so a later
// change of selection does not redirect one that is waiting. With no address selected, the message
// is routed like a race command, to the displayboard channel as well.
void TavicorDevice::getVersionNumber()
{
    sendToSelected(QStringLiteral("GetVersionNumber"));
}

void TavicorDevice::getSerialNumber()
{
    sendToSelected(QStringLiteral("GetSerialNumber"));
}

void TavicorDevice::getSettings()
{
    sendToSelected(QStringLiteral("GetSettings"));
}

// Sends the full set of settings at once. Values are paired with TavicorSettingKeys purely by
// position, so a new setting needs the same place in both the list and that table.
void TavicorDevice::setSettings(int language, int dateFormat, int timeFormat, int visualizationMode,
                                bool isHighContrast, bool isTapHandlerEnabled, bool isShowTimeOfDay,
                                bool isCheckFalseStart, bool isGenerateStart, int offMode, bool isSkipOutOfWindow,
                                bool isRestartWithNextMinute, int delayFalseStart, int outputSoundVolume,
                                int displayboardMode, int powerSaveTime, int brightnessMode, int brightness,
                                int displayboardTimeColor)
{
    // The order is the contract: index 0 is language, index 4 isHighContrast, index 18
    // displayboardTimeColor.
    const QVariantList values{language,          dateFormat,       timeFormat,           visualizationMode,
                              isHighContrast,    isTapHandlerEnabled, isShowTimeOfDay,   isCheckFalseStart,
                              isGenerateStart,   offMode,          isSkipOutOfWindow,    isRestartWithNextMinute,
                              delayFalseStart,   outputSoundVolume, displayboardMode,    powerSaveTime,
                              brightnessMode,    brightness,       displayboardTimeColor};
    QJsonObject settings;
    // The key table sets the number of rounds, so it must not hold more than the 19 values, or
    // at() would read past the list. fromVariant keeps the types: flags become JSON booleans,
    // integers become numbers.
    for (std::size_t i = 0; i < TavicorSettingKeys.size(); ++i)
        settings.insert(QLatin1String(TavicorSettingKeys[i].key), QJsonValue::fromVariant(values.at(int(i))));
    sendToSelected(QStringLiteral("SetSettings"), settings);
}

void TavicorDevice::getWifiEnabled()
{
    sendToSelected(QStringLiteral("GetWifiEnabled"));
}

// The choice lies in the section name and no data is sent, unlike setGPSEnabled, which sends one
// section with a flag.
void TavicorDevice::enableWifi(bool enable)
{
    sendToSelected(enable ? QStringLiteral("SetEnableWifi") : QStringLiteral("SetDisableWifi"));
}

void TavicorDevice::getNetworkList()
{
    sendToSelected(QStringLiteral("GetNetworkList"));
}

// Both keys are present even when empty, so an empty password reaches the clock as an empty text.
void TavicorDevice::setNetwork(const QString& networkName, const QString& password)
{
    sendToSelected(QStringLiteral("SetNetwork"),
                   {{QStringLiteral("SSID"), networkName}, {QStringLiteral("Password"), password}});
}

void TavicorDevice::getWifiSettings()
{
    sendToSelected(QStringLiteral("GetWifiSettings"));
}

void TavicorDevice::setWifiSettings(const QString& address, const QString& netMask, const QString& mode)
{
    sendToSelected(QStringLiteral("SetWifiSettings"), addressSettings(address, netMask, mode));
}

void TavicorDevice::getEthernetSettings()
{
    sendToSelected(QStringLiteral("GetEthernetSettings"));
}

void TavicorDevice::setEthernetSettings(const QString& address, const QString& netMask, const QString& mode)
{
    sendToSelected(QStringLiteral("SetEthernetSettings"), addressSettings(address, netMask, mode));
}

void TavicorDevice::getGPSEnabled()
{
    sendToSelected(QStringLiteral("GetGPSEnabled"));
}

void TavicorDevice::setGPSEnabled(bool isEnabled)
{
    sendToSelected(QStringLiteral("SetGPSEnabled"), {{QStringLiteral("IsEnabled"), isEnabled}});
}

void TavicorDevice::getGPSSyncMode()
{
    sendToSelected(QStringLiteral("GetGPSSyncMode"));
}

void TavicorDevice::setGPSSyncMode(int gpsSyncMode)
{
    sendToSelected(QStringLiteral("SetGPSSyncMode"), {{QStringLiteral("GPSSyncMode"), gpsSyncMode}});
}

void TavicorDevice::getGPSTimeZoneShift()
{
    sendToSelected(QStringLiteral("GetGPSTimeZoneShift"));
}

// A negative shift passes through unchanged, for instance -90 as the number -90.
void TavicorDevice::setGPSTimeZoneShift(int gpsTimeZoneShift)
{
    sendToSelected(QStringLiteral("SetGPSTimeZoneShift"), {{QStringLiteral("GPSTimeZoneShift"), gpsTimeZoneShift}});
}

void TavicorDevice::getRepetitionTimes()
{
    sendToSelected(QStringLiteral("GetRepetitionTimes"));
}

void TavicorDevice::setRepetitionTimes(const QString& repetitionTime1, const QString& repetitionTime2,
                                       const QString& repetitionTime3, const QString& repetitionTimeIndex)
{
    QJsonObject times;
    const QString texts[] = {repetitionTime1, repetitionTime2, repetitionTime3};
    // A skipped text does not move the others up: with only the second one given, as "60", the
    // object holds just RepetitionTime2.
    for (int i = 0; i < 3; ++i) {
        if (!texts[i].isEmpty())
            times.insert(QStringLiteral("RepetitionTime%1").arg(i + 1), texts[i]);
    }
    // Base 10 is fixed, so "08" gives 8 and "0x10" gives 0.
    if (!repetitionTimeIndex.isEmpty())
        times.insert(QStringLiteral("RepetitionTimeIndex"), repetitionTimeIndex.toInt(nullptr, 10));
    // With all four arguments empty the message still goes out, with an empty object.
    sendToSelected(QStringLiteral("SetRepetitionTimes"), times);
}

void TavicorDevice::getAllSequences()
{
    sendToSelected(QStringLiteral("GetAllSequences"));
}

// As with Wi-Fi, on and off are two separate sections without data.
void TavicorDevice::sendSetEnabledOutputStatus()
{
    sendToSelected(QStringLiteral("SetEnableOutputStatus"));
}

void TavicorDevice::sendSetDisableOutputStatus()
{
    sendToSelected(QStringLiteral("SetDisableOutputStatus"));
}

} // namespace Kx::Qiv3::UI
