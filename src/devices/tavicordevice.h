#pragma once

#include "devices/tavicorroutes.h"
#include "events/startlight.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <boost/optional.hpp>

#include <atomic>

class QTimer;

namespace Kx::Qiv3::UI {

// The start clock: a device of its own with lights, a loudspeaker, GPS,
// Wi-Fi and Ethernet that runs start sequences, shows bibs, times and texts
// and reports its state. Published as "tavicorDevice".
//
// Every command is one JSON message of Type "Sema" in the link envelope.
// Messages go out one at a time: the head of the send queue waits for the
// clock's acknowledgement of its ID, the others wait behind it; without an
// acknowledgement within the send timeout the whole queue is dropped with
// one error. Commands come from any thread, the replies from the serial
// input's thread; the send timer lives in the object's own thread and is
// only ever started and stopped there, through the queued startTimer and
// stopTimer signals.
class TavicorDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedDeviceAddress READ selectedDeviceAddress WRITE setSelectedDeviceAddress NOTIFY
                   selectedDeviceAddressChanged)

public:
    static constexpr int DefaultSendTimeoutMs = 10000;
    // The device type code of the clock on the Bluetooth route.
    static inline const QString DeviceTypeCode = QStringLiteral("TVR");

    explicit TavicorDevice(QObject* parent = nullptr);
    ~TavicorDevice() override;

    void setRoutes(const TavicorRoutes& routes);
    // How long the head waits for its acknowledgement; from the next
    // transmission on.
    void setSendTimeout(int milliseconds) { m_sendTimeoutMs.store(milliseconds); }
    // The messages not yet acknowledged, the head included.
    int pendingCount() const;

    // The clock that configuration commands go to.
    QString selectedDeviceAddress() const;
    void setSelectedDeviceAddress(const QString& address);

    // ---- Commands with scalar data (tavicorcommands.cpp) ----
    // Race commands go to every clock, configuration commands to the
    // selected one.
    Q_INVOKABLE void getStatus();
    Q_INVOKABLE void clearOldStatus();
    Q_INVOKABLE void pauseSequence();
    Q_INVOKABLE void restartSequence();
    Q_INVOKABLE void stopSequence();
    Q_INVOKABLE void getCurrentSequenceId();
    Q_INVOKABLE void getCurrentSequenceName();
    Q_INVOKABLE void setCurrentSequenceId(const QString& sequenceId);
    Q_INVOKABLE void setCurrentSequenceName(const QString& sequenceName);
    Q_INVOKABLE void deleteSequenceById(const QString& sequenceId);
    Q_INVOKABLE void deleteSequenceByName(const QString& sequenceName);
    Q_INVOKABLE void getCurrentStartingListId();
    Q_INVOKABLE void getCurrentStartingListName();
    Q_INVOKABLE void setCurrentStartingListId(const QString& startingListId);
    Q_INVOKABLE void setCurrentStartingListName(const QString& startingListName);
    Q_INVOKABLE void deleteStartingListById(const QString& startingListId);
    Q_INVOKABLE void deleteStartingListByName(const QString& startingListName);
    Q_INVOKABLE void setBibNumber(const QString& bibNumber);
    // No bib: an empty text.
    void setBibNumber(const boost::optional<uint>& bibNumber);
    Q_INVOKABLE void setSema(int semaColor, int semaSound, const QString& semaText, const QString& showTime,
                             const QString& showDate);
    Q_INVOKABLE void getVersionNumber();
    Q_INVOKABLE void getSerialNumber();
    Q_INVOKABLE void getSettings();
    Q_INVOKABLE void setSettings(int language, int dateFormat, int timeFormat, int visualizationMode,
                                 bool isHighContrast, bool isTapHandlerEnabled, bool isShowTimeOfDay,
                                 bool isCheckFalseStart, bool isGenerateStart, int offMode, bool isSkipOutOfWindow,
                                 bool isRestartWithNextMinute, int delayFalseStart, int outputSoundVolume,
                                 int displayboardMode, int powerSaveTime, int brightnessMode, int brightness,
                                 int displayboardTimeColor);
    Q_INVOKABLE void getWifiEnabled();
    Q_INVOKABLE void enableWifi(bool enable);
    Q_INVOKABLE void getNetworkList();
    Q_INVOKABLE void setNetwork(const QString& networkName, const QString& password);
    Q_INVOKABLE void getWifiSettings();
    Q_INVOKABLE void setWifiSettings(const QString& address, const QString& netMask, const QString& mode);
    Q_INVOKABLE void getEthernetSettings();
    Q_INVOKABLE void setEthernetSettings(const QString& address, const QString& netMask, const QString& mode);
    Q_INVOKABLE void getGPSEnabled();
    Q_INVOKABLE void setGPSEnabled(bool isEnabled);
    Q_INVOKABLE void getGPSSyncMode();
    Q_INVOKABLE void setGPSSyncMode(int gpsSyncMode);
    Q_INVOKABLE void getGPSTimeZoneShift();
    // Minutes.
    Q_INVOKABLE void setGPSTimeZoneShift(int gpsTimeZoneShift);
    Q_INVOKABLE void getRepetitionTimes();
    // An empty argument leaves its key out; the index is sent as a number
    // (0 when the text is none).
    Q_INVOKABLE void setRepetitionTimes(const QString& repetitionTime1, const QString& repetitionTime2,
                                        const QString& repetitionTime3, const QString& repetitionTimeIndex);
    Q_INVOKABLE void getAllSequences();
    Q_INVOKABLE void sendSetEnabledOutputStatus();
    Q_INVOKABLE void sendSetDisableOutputStatus();

    // A text as it is, not a JSON message: not queued, no acknowledgement.
    // The start light frames its display texts itself.
    Q_INVOKABLE void sendText(const QString& text);

    // ---- Sequences and starting lists (tavicorsequences.cpp) ----
    // Steps go out in whole seconds (ticks truncated toward zero); steps from
    // the user interface are maps of "time" (seconds), "color", "sound" and
    // "isFalseStartWindow"; starting-list entries maps of "bibNumber",
    // "time" and "date".
    void setSequence(const QString& sequenceId, const QString& sequenceName, const QList<StartLight::Interval>& sequence);
    Q_INVOKABLE void setSequenceQML(const QString& sequenceId, const QString& sequenceName, const QVariantList& list);
    Q_INVOKABLE void setTestSequence(const QString& sequenceId, const QString& sequenceName);
    // sequenceMode: 1 in automatic mode, else 0. The ID and name go only
    // when not empty, the steps only withSequence, the bib only withBib.
    void setStartSequence(int sequenceMode, const QString& startTime, const QString& startDate,
                          const QString& repetitionTime, const QString& sequenceId, const QString& sequenceName,
                          const QList<StartLight::Interval>& sequence, bool withSequence, const QString& bibNumber,
                          bool withBib);
    // selectStartList: the clock is then told to make it its current list.
    Q_INVOKABLE void setStartingList(const QString& startingListId, const QString& startingListName,
                                     const QVariantList& listStartingList, bool selectStartList);
    Q_INVOKABLE void setStartingList(const QString& startingListId, const QString& startingListName,
                                     const QVariantList& listStartingList);
    // Indented JSON files; a "file:///" URL names the local path after it.
    Q_INVOKABLE bool saveSequence(const QString& sequenceId, const QString& sequenceName, const QVariantList& list,
                                  const QString& fileName);
    Q_INVOKABLE void saveStartingList(const QString& startingListId, const QString& startingListName,
                                      const QVariantList& list, const QString& fileName);

    // ---- What the serial input hands over (its own thread) ----
    // Type "SemaACK": the acknowledgement of the message with that ID.
    void receivedAck(const QString& id, const QString& section, const QJsonArray& data);
    // Type "SemaError": the clock's error text, shown; the wait goes on.
    void receivedError(const QString& section, const QJsonArray& data);
    // Type "Sema": data replies and reports (tavicorreplies.cpp).
    Q_INVOKABLE void convertJSonArray(const QString& section, const QJsonArray& data);

signals:
    void startTimer();
    void stopTimer();
    void statusChanged(bool newStatus);
    void someError(QString err);
    void someMessage(QString msg);
    void ipAddressChanged();
    void semaStatus1(QString isActive, QString timeOfDay, QString isRunning, QString color, QString pixels,
                     QString time, QString displayboardMode, QString bibNumber);
    void semaStatus2(QString isSynchronized, bool isGPSEnabled, QString isGPSValid, QString gpsSynchedStatus,
                     QString isGPSSynchedByCountinuos, QString gpsNumSatellites);
    void semaStatus3(bool isWifiEnabled, QString wifiSignalLevel, QString batteryPerc, QString isExtSupplyValid,
                     QString isLowBattery);
    void eventReceived(QString phisicalChannel, QString time, QString date, bool isAuto, int bibNumber);
    void calibrationReceived(QString message, QString duration, QString remaining);
    void versionNumber(QString version);
    void serialNumber(QString serialNumber);
    void wifiEnabled(bool enabled);
    void wifiScanResultsDone(QVariantList list);
    void sequencesResultsDone(QVariantList list);
    void settings1Received(QVariant language, QVariant dateFormat, QVariant timeFormat, QVariant visualizationMode,
                           QVariant isHighContrast, QVariant isTapHandlerEnabled, QVariant isShowTimeOfDay,
                           QVariant isCheckFalseStart);
    void settings2Received(QVariant isGenerateStart, QVariant offMode, QVariant isSkipOutOfWindow,
                           QVariant isRestartWithNextMinute, QVariant delayFalseStart);
    void settings3Received(QVariant outputSoundVolume, QVariant displayboardMode, QVariant powerSaveTime,
                           QVariant brightnessMode, QVariant brightness, QVariant displayboardTimeColor);
    void currentSequenceName(QString sequenceName);
    void currentSequenceId(QString sequenceId);
    void gpsIsEnabled(bool enabled);
    void gpsSyncMode(int syncMode);
    void gpsTimeZoneShift(int timeZoneShift);
    void repetitionTimesReceived(QString repetitionTime1, QString repetitionTime2, QString repetitionTime3,
                                 QString repetitionTimeIndex);
    void ethernetSettings(QString address, QString netMask, QString mode);
    void wifiSettings(QString address, QString netMask, QString mode);
    void selectedDeviceAddressChanged();

private:
    // The last value the clock reported of each status member.
    struct StatusCache
    {
        QString isActive, displayboardMode, timeOfDay, isRunning, color, pixels, time, isSynchronized;
        bool isGPSEnabled = false;
        QString isGPSValid, gpsSynchedStatus, isGPSSynchedByCountinuos, gpsNumSatellites;
        bool isWifiEnabled = false;
        QString wifiSignalLevel, batteryPerc, isExtSupplyValid, isLowBattery, bibNumber;
    };
    // (framed message, address): the address is empty for every clock.
    using Pending = QPair<QString, QString>;

    QString convertToJSonString(const QString& section, const QJsonObject& data, bool frame) const;
    // A race command, to every clock; a configuration command, to the
    // selected one.
    void sendToAll(const QString& section, const QJsonObject& data = QJsonObject());
    void sendToSelected(const QString& section, const QJsonObject& data = QJsonObject());
    void sendJSonMessage(const QString& message, const QString& address);

    // Send mutex held.
    bool isRouteDropped() const;
    void transmitHead();
    void route(const QByteArray& bytes, const QString& address) const;

    void onStartTimer();
    void onStopTimer();
    void onSendTimeout();

    // Reply handling, one Section each (tavicorreplies.cpp).
    void handleReply(const QString& section, const QJsonObject& element);
    void handleStatus(const QJsonObject& element);
    void emitStatus();
    static QVariantList mergedSettings(const QJsonArray& data);
    void emitSettings(const QVariantList& values);
    void handleNetworkList(const QJsonObject& element);
    void handleAllSequences(const QJsonObject& element);
    // Whether the reply held the member; else the error text is reported.
    bool requireMember(const QJsonObject& element, const QString& key, const QString& error);
    void handleEvent(const QJsonObject& element);
    void handleCalibration(const QJsonObject& element);
    void handleRepetitionTimes(const QJsonObject& element);
    void handleAddressSettings(const QString& section, const QJsonObject& element);

    // The documents of the exports, and writing one (tavicorsequences.cpp).
    static qint64 writeDocument(const QJsonObject& document, const QString& fileName);

    mutable QMutex m_addressMutex;
    QString m_selectedDeviceAddress;

    std::atomic<int> m_sendTimeoutMs{DefaultSendTimeoutMs};
    QTimer* m_sendTimer;

    // Guards the routes, the queue, the awaited ID and the transmission
    // counts.
    mutable QMutex m_sendMutex;
    TavicorRoutes m_routes;
    QList<Pending> m_sendQueue;
    QString m_awaitedId;
    // Every transmission counts one; the timer, once started, is armed for
    // the count it saw, so that a timeout that belongs to an earlier
    // transmission is told from a real one.
    quint64 m_transmissions = 0;
    quint64 m_armedFor = 0;

    // Written only in the serial input's thread.
    StatusCache m_status;
};

} // namespace Kx::Qiv3::UI
