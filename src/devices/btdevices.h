#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

class BTDeviceFrame;

// The wireless timing devices reached over Bluetooth; published as
// "btDevices". The pages pick a device and send one command per setting to
// read or change; each command is one finished frame handed to the serial
// lines' Bluetooth send (bluetoothDataReady). The answers come back line by
// line through parseData, on the serial input's thread, and each is
// announced by its received signal.
class BTDevices : public QObject
{
    Q_OBJECT
    // The device type code of the selected device: "MRV", "SRV" or "QNR".
    Q_PROPERTY(QString selectedDevice READ selectedDevice WRITE setSelectedDevice NOTIFY selectedDeviceChanged)
    // Its model code, such as "MRV004" or "SRV1".
    Q_PROPERTY(QString selectedDeviceModel READ selectedDeviceModel WRITE setSelectedDeviceModel NOTIFY
                   selectedDeviceModelChanged)
    // Its Bluetooth address, where the commands go.
    Q_PROPERTY(QString selectedDeviceAddress READ selectedDeviceAddress WRITE setSelectedDeviceAddress NOTIFY
                   selectedDeviceAddressChanged)

public:
    explicit BTDevices(QObject* parent = nullptr);

    QString selectedDevice() const;
    void setSelectedDevice(const QString& value);
    QString selectedDeviceModel() const;
    void setSelectedDeviceModel(const QString& value);
    QString selectedDeviceAddress() const;
    void setSelectedDeviceAddress(const QString& value);

    Q_INVOKABLE void sendGetHwInfo();
    Q_INVOKABLE void sendGetBatteryInfo();
    Q_INVOKABLE void sendGetRadioSettings();
    Q_INVOKABLE void sendGetDeviceSettings();
    Q_INVOKABLE void sendSetOrangeLed(QString deviceType, int ms);
    Q_INVOKABLE void sendSetOrangeLed(QString deviceType);
    Q_INVOKABLE void sendSetBuzzerMode(bool buzzerMode);
    Q_INVOKABLE void sendGetLinesSettings();
    Q_INVOKABLE void sendGetGPSInfo();
    Q_INVOKABLE void sendGetQuessaTrackingSettings();
    Q_INVOKABLE void sendGetPHTCBRD();
    Q_INVOKABLE void sendGetPIN();
    Q_INVOKABLE void sendSetRadioFrequency(int radioFrequency);
    Q_INVOKABLE void sendSetRadioTxPackets(int txPackets);
    Q_INVOKABLE void sendSetRadioIsEnabled500mW(bool isEnabled500mW);
    Q_INVOKABLE void sendSetRadioLBT(bool lbt);
    Q_INVOKABLE void sendSetRadioGroupId(int groupId);
    Q_INVOKABLE void sendSetRadioDeviceMode(int deviceMode);
    Q_INVOKABLE void sendSetRadioDeviceStatusTxMRV(int deviceStatusTx);
    Q_INVOKABLE void sendSetRadioDeviceEventTxMRV(int deviceEventTx);
    Q_INVOKABLE void sendSetRadioTypeSRV(int typeRed, int typeGreen);
    Q_INVOKABLE void sendSetRadioTypeMRV(int type);
    Q_INVOKABLE void sendSetTypeReceiver(int typeReceiver);
    Q_INVOKABLE void sendSetQuellinAddress(int address);
    Q_INVOKABLE void sendSetLineSettings(int lineNumber, bool isNormallyOpen);
    Q_INVOKABLE void sendSetDeadTimeSRV(int deadTime1, int deadTime2);
    Q_INVOKABLE void sendSetDeadTimeMRV(int deadTime);
    Q_INVOKABLE void sendSetIsMonostableMRV(bool isMonostable);
    Q_INVOKABLE void sendSetGPSSyncMode(int syncMode);
    Q_INVOKABLE void sendSetGPSTimeZone(int timeZone);
    Q_INVOKABLE void sendSetBibNumber(uint bibNumber);
    Q_INVOKABLE void sendSetQuessaTrigger(int quessaTrigger);
    Q_INVOKABLE void sendSetPHTCBRD(int irMode);
    Q_INVOKABLE void sendSetExtPowerMode(bool onMode, bool offMode);
    Q_INVOKABLE void sendSetPIN(int pin);

    // One answer line; true when an answer parser took it.
    bool parseData(const QByteArray& frame);
    // The error answer: logged and shown on the information bar.
    bool receiveError(const QByteArray& frame);

signals:
    void selectedDeviceChanged();
    void selectedDeviceModelChanged();
    void selectedDeviceAddressChanged();
    void receivedHwInfo(QString serialNumber, QString versionNumber, QString productType);
    void receivedBatteryInfo(QVariant batteryPerc, QVariant isConnectedPowerSupply, QVariant extPowerOnMode,
                             QVariant extPowerOffMode);
    void receivedRadioSettings(QVariant radioFrequency, QVariant radioMode, QVariant txPackets, QVariant lbt,
                               QVariant isEnabled500mW, QVariant isRadioEnabled);
    void receivedDeviceSettingsSarvel(QVariant groupId, QVariant mode, QVariant typeRed, QVariant typeGreen,
                                      QVariant typeReceiver);
    void receivedDeviceSettingsMiravo(QVariant groupId, QVariant type, QVariant mode, QVariant statusTx,
                                      QVariant eventTx, QVariant buzzerMode);
    void receivedQuessaTrackingSettingsNelvora(QVariant quessaTrigger);
    void receivedDeviceSettingsQuellinRadio(QVariant address);
    void receivedLineSettings(int lineNumber, bool isNormallyOpen, int deadTime, bool isMonostable);
    void receivedPHTCBRD(int irMode);
    void receivedPIN(int pin);
    void receivedGPSInfo(QVariant status, QVariant syncStatus, QVariant syncMode, QVariant timeZone,
                         QVariant validPosition, QVariant validTime, QVariant numberOfSatellites);
    void receiveBTSyncInformation(QVariant syncMode, QVariant diffTime, QVariant status);
    void receivedSetPINOk();
    // A finished command frame for the serial lines' Bluetooth send, to a
    // device type or to an address.
    void bluetoothDataReady(QByteArray data, QString deviceType, QString address);

private:
    void send(const QByteArray& frame);
    void setSelection(QString& member, const QString& value, void (BTDevices::*changed)());

    // The answers by code (btdevicesanswers.cpp).
    bool receiveHwInfo(const BTDeviceFrame& answer);
    bool receiveBatteryInfo(const BTDeviceFrame& answer);
    bool receiveRadioSettings(const BTDeviceFrame& answer);
    bool receiveDeviceSettings(const BTDeviceFrame& answer);
    bool receiveLineSettings(const BTDeviceFrame& answer);
    bool receiveGPSInfo(const BTDeviceFrame& answer);
    bool receiveTrackingSettings(const BTDeviceFrame& answer);
    bool receivePHTCBRD(const BTDeviceFrame& answer);
    bool receivePIN(const BTDeviceFrame& answer);
    bool receiveSetPINOk(const BTDeviceFrame& answer);
    bool receiveSyncInformation(const BTDeviceFrame& answer);
    bool receiveIgnored(const BTDeviceFrame& answer);

    // The selection is written by the pages and read by the answers on the
    // serial input's thread.
    mutable QMutex m_selectionMutex;
    QString m_selectedDevice;
    QString m_selectedDeviceModel;
    QString m_selectedDeviceAddress;
};

} // namespace Kx::Qiv3::UI
