#pragma once

#include "app/touchlistener.h"

#include <QFileInfoList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace Kx::Qiv3::UI {

class AudioOutput;

// The device's own hardware as the user interface and the workers see it:
// keys, line locks and hold-offs, brightness, power saving, touch, sound,
// drives, Wi-Fi, Bluetooth and the line-input pods. The desktop edition has
// none of it: most values are kept here, the rest are the answers an idle
// device gives. Tones go to the host's tone output (AudioOutput::beep).
//
// Wi-Fi passwords never reach the settings store, the log or the user
// interface: they are kept in a file of their own in the data directory that
// only the owner may read, and the user interface learns only whether a
// network has one.
//
// Property writes follow the rule of core/serviceproperty.h; the key states,
// line locks and hold-offs announce every write.
class SystemHw : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAltPressed READ isAltPressed WRITE setIsAltPressed NOTIFY isAltPressedChanged)
    Q_PROPERTY(bool isMenuPressed READ isMenuPressed WRITE setIsMenuPressed NOTIFY isMenuPressedChanged)
    Q_PROPERTY(bool isInCalibration READ isInCalibration NOTIFY isInCalibrationChanged)
    Q_PROPERTY(int powerSaveTime READ powerSaveTime WRITE setPowerSaveTime NOTIFY powerSaveTimeChanged)
    Q_PROPERTY(bool ambientLightEnabled READ ambientLightEnabled WRITE setAmbientLightEnabled
                   NOTIFY ambientLightEnabledChanged)
    Q_PROPERTY(ushort brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(bool virtualKeyboardEnabled READ virtualKeyboardEnabled WRITE setVirtualKeyboardEnabled
                   NOTIFY virtualKeyboardEnabledChanged)
    Q_PROPERTY(bool touchEnabled READ touchEnabled WRITE setTouchEnabled NOTIFY touchEnabledChanged)
    Q_PROPERTY(bool isKeyBeepOn READ isKeyBeepOn WRITE setIsKeyBeepOn NOTIFY isKeyBeepOnChanged)
    Q_PROPERTY(bool isInStandby READ isInStandby WRITE setIsInStandby NOTIFY isInStandbyChanged)
    Q_PROPERTY(int connectedQuellin READ connectedQuellin NOTIFY connectedQuellinChanged)
    Q_PROPERTY(bool allLineStatusLocked READ allLineStatusLocked WRITE setAllLineStatusLocked
                   NOTIFY allLineStatusLockedChanged)
    Q_PROPERTY(bool lineStatusStartLocked READ lineStatusStartLocked WRITE setLineStatusStartLocked
                   NOTIFY lineStatusStartLockedChanged)
    Q_PROPERTY(bool lineStatusLapLocked READ lineStatusLapLocked WRITE setLineStatusLapLocked
                   NOTIFY lineStatusLapLockedChanged)
    Q_PROPERTY(bool lineStatusStopLocked READ lineStatusStopLocked WRITE setLineStatusStopLocked
                   NOTIFY lineStatusStopLockedChanged)
    Q_PROPERTY(bool lineStatusAuxLocked READ lineStatusAuxLocked WRITE setLineStatusAuxLocked
                   NOTIFY lineStatusAuxLockedChanged)
    Q_PROPERTY(bool lineStatusStartHoldoff READ lineStatusStartHoldoff WRITE setLineStatusStartHoldoff
                   NOTIFY lineStatusStartHoldoffChanged)
    Q_PROPERTY(bool lineStatusLapHoldoff READ lineStatusLapHoldoff WRITE setLineStatusLapHoldoff
                   NOTIFY lineStatusLapHoldoffChanged)
    Q_PROPERTY(bool lineStatusStopHoldoff READ lineStatusStopHoldoff WRITE setLineStatusStopHoldoff
                   NOTIFY lineStatusStopHoldoffChanged)
    Q_PROPERTY(bool lineStatusAuxHoldoff READ lineStatusAuxHoldoff WRITE setLineStatusAuxHoldoff
                   NOTIFY lineStatusAuxHoldoffChanged)
    Q_PROPERTY(bool startLineBreak READ startLineBreak WRITE setStartLineBreak NOTIFY startLineBreakChanged)
    Q_PROPERTY(bool lapLineBreak READ lapLineBreak WRITE setLapLineBreak NOTIFY lapLineBreakChanged)
    Q_PROPERTY(bool stopLineBreak READ stopLineBreak WRITE setStopLineBreak NOTIFY stopLineBreakChanged)
    Q_PROPERTY(bool auxLineBreak READ auxLineBreak WRITE setAuxLineBreak NOTIFY auxLineBreakChanged)
    Q_PROPERTY(QVariantMap quellins READ quellins NOTIFY quellinsChanged)
    Q_PROPERTY(QVariantMap quellinsLines READ quellinsLines NOTIFY quellinsChanged)
    Q_PROPERTY(QString batteryCalibrationMessage READ batteryCalibrationMessage WRITE setBatteryCalibrationMessage
                   NOTIFY batteryCalibrationMessageChanged)
    Q_PROPERTY(bool isWifiEnabled READ isWifiEnabled WRITE setIsWifiEnabled NOTIFY isWifiEnabledChanged)
    Q_PROPERTY(QString wifiStatus READ wifiStatus WRITE setWifiStatus NOTIFY wifiStatusChanged)
    Q_PROPERTY(int wifiSignalLevel READ wifiSignalLevel WRITE setWifiSignalLevel NOTIFY wifiSignalLevelChanged)
    Q_PROPERTY(bool isRechargeEnabled READ isRechargeEnabled WRITE setIsRechargeEnabled
                   NOTIFY isRechargeEnabledChanged)
    Q_PROPERTY(bool isNtpServerEnabled READ isNtpServerEnabled WRITE setIsNtpServerEnabled
                   NOTIFY isNtpServerEnabledChanged)
    Q_PROPERTY(bool isBluetoothEnabled READ isBluetoothEnabled WRITE setIsBluetoothEnabled
                   NOTIFY isBluetoothEnabledChanged)
    Q_PROPERTY(bool hasBluetoothProblem READ hasBluetoothProblem WRITE setHasBluetoothProblem
                   NOTIFY hasBluetoothProblemChanged)
    Q_PROPERTY(QString bluetoothBondingName READ bluetoothBondingName WRITE setBluetoothBondingName
                   NOTIFY bluetoothBondingNameChanged)
    Q_PROPERTY(bool isBluetoothBondingConnected READ isBluetoothBondingConnected
                   WRITE setIsBluetoothBondingConnected NOTIFY isBluetoothBondingConnectedChanged)
    Q_PROPERTY(bool isDorvelEnabled READ isDorvelEnabled WRITE setIsDorvelEnabled NOTIFY isDorvelEnabledChanged)

public:
    // One tone as it was last asked for.
    struct Tone
    {
        int frequency = 0;
        int duration = 0;
        bool external = false;
        bool internal = false;
    };

    // The twelve tones of the device (Hz, ms), in creation order.
    static constexpr int ToneCount = 12;
    static const int Tones[ToneCount][2];

    // The data directory is taken from the application object when it is the
    // parent; otherwise the application data location is used.
    explicit SystemHw(QObject* parent = nullptr);
    ~SystemHw() override;

    // Applies what the settings store holds (post-initialisation).
    void loadSettings();

    bool isAltPressed() const { return m_isAltPressed; }
    void setIsAltPressed(bool value);
    bool isMenuPressed() const { return m_isMenuPressed; }
    void setIsMenuPressed(bool value);
    bool isInCalibration() const { return m_isInCalibration; }
    int powerSaveTime() const { return m_powerSaveTime; }
    void setPowerSaveTime(int value);
    bool ambientLightEnabled() const { return m_ambientLightEnabled; }
    void setAmbientLightEnabled(bool value);
    // The ambient brightness while ambient light is on, else the manual one.
    ushort brightness() const { return m_ambientLightEnabled ? m_ambientBrightness : m_manualBrightness; }
    void setBrightness(ushort value);
    bool virtualKeyboardEnabled() const { return m_virtualKeyboardEnabled; }
    void setVirtualKeyboardEnabled(bool value);
    bool touchEnabled() const { return m_touchListener.touchEnabled(); }
    void setTouchEnabled(bool value);
    bool isKeyBeepOn() const { return m_isKeyBeepOn; }
    void setIsKeyBeepOn(bool value);
    bool isInStandby() const { return m_isInStandby; }
    void setIsInStandby(bool value);
    int connectedQuellin() const { return 0; }

    bool allLineStatusLocked() const { return m_allLineStatusLocked; }
    void setAllLineStatusLocked(bool value);
    bool lineStatusStartLocked() const { return m_lineStatusStartLocked; }
    void setLineStatusStartLocked(bool value);
    bool lineStatusLapLocked() const { return m_lineStatusLapLocked; }
    void setLineStatusLapLocked(bool value);
    bool lineStatusStopLocked() const { return m_lineStatusStopLocked; }
    void setLineStatusStopLocked(bool value);
    bool lineStatusAuxLocked() const { return m_lineStatusAuxLocked; }
    void setLineStatusAuxLocked(bool value);
    bool lineStatusStartHoldoff() const { return m_lineStatusStartHoldoff; }
    void setLineStatusStartHoldoff(bool value);
    bool lineStatusLapHoldoff() const { return m_lineStatusLapHoldoff; }
    void setLineStatusLapHoldoff(bool value);
    bool lineStatusStopHoldoff() const { return m_lineStatusStopHoldoff; }
    void setLineStatusStopHoldoff(bool value);
    bool lineStatusAuxHoldoff() const { return m_lineStatusAuxHoldoff; }
    void setLineStatusAuxHoldoff(bool value);
    // The line keys of the keypad: a lock key (QKEY_LK_START, _STOP, _LAP,
    // _AUX) locks its line, with Alt held (in modifiers or on the keypad)
    // unlocks it; a temporary key (QKEY_TMP_...) switches the line's
    // hold-off. In a vintage-car race the lap line follows the start line.
    // False when the key is none of them.
    Q_INVOKABLE bool handleLockedHoldoffKeys(int key, int modifiers);
    // The same rules, with Alt and the kind of race given.
    bool applyLineKey(int key, bool withAlt, bool vintageCarsRace);

    bool startLineBreak() const { return m_startLineBreak; }
    void setStartLineBreak(bool value);
    bool lapLineBreak() const { return m_lapLineBreak; }
    void setLapLineBreak(bool value);
    bool stopLineBreak() const { return m_stopLineBreak; }
    void setStopLineBreak(bool value);
    bool auxLineBreak() const { return m_auxLineBreak; }
    void setAuxLineBreak(bool value);

    QVariantMap quellins() const { return QVariantMap(); }
    QVariantMap quellinsLines() const { return QVariantMap(); }
    QString batteryCalibrationMessage() const { return m_batteryCalibrationMessage; }
    void setBatteryCalibrationMessage(const QString& value);
    bool isWifiEnabled() const { return false; }
    void setIsWifiEnabled(bool) {}
    QString wifiStatus() const { return m_wifiStatus; }
    void setWifiStatus(const QString& value);
    int wifiSignalLevel() const { return m_wifiSignalLevel; }
    void setWifiSignalLevel(int value);
    bool isRechargeEnabled() const { return true; }
    void setIsRechargeEnabled(bool) {}
    bool isNtpServerEnabled() const { return false; }
    void setIsNtpServerEnabled(bool) {}
    bool isBluetoothEnabled() const { return false; }
    void setIsBluetoothEnabled(bool) {}
    bool hasBluetoothProblem() const { return m_hasBluetoothProblem; }
    void setHasBluetoothProblem(bool value);
    QString bluetoothBondingName() const { return m_bluetoothBondingName; }
    void setBluetoothBondingName(const QString& value);
    bool isBluetoothBondingConnected() const { return m_isBluetoothBondingConnected; }
    void setIsBluetoothBondingConnected(bool value);
    bool isDorvelEnabled() const { return false; }
    // Whether the start clock is reached over the Bluetooth route rather
    // than the race's board channel; the desktop has no such route.
    bool isStartClockOnBluetooth() const { return false; }
    void setIsDorvelEnabled(bool) {}

    // --- Power, calibration and lines ---
    Q_INVOKABLE void activateBatteryCalibration();
    Q_INVOKABLE void disableCalibration();
    Q_INVOKABLE void getSupplyInfo() {}
    Q_INVOKABLE void getLineStatus() {}
    Q_INVOKABLE ushort getMaxBrightness() const { return 10; }
    Q_INVOKABLE QVariantMap getVoltageData() const;
    Q_INVOKABLE bool checkADCVoltageChanged() const { return false; }
    Q_INVOKABLE void setVoltageData(const QVariantMap&) {}
    Q_INVOKABLE void setDefaultVoltageData() {}
    Q_INVOKABLE void checkQuellin(bool) {}
    Q_INVOKABLE void setIsQuellinOn(bool) {}
    Q_INVOKABLE void checkToActivateQuellin();
    Q_INVOKABLE void linuxShutDown() {}
    Q_INVOKABLE void setOffBrightness() {}
    // The device's synchro output pulse at the given ticks, and its end; the
    // desktop has no such output.
    void setSynchroOutput(qint64 ticks, int first, int second);
    void stopSynchroOutput();

    // --- Sound ---
    // Sounds the tone and returns at once; tones may overlap. The two flags
    // choose the device's outputs and have no effect on the desktop.
    Q_INVOKABLE void setSound(uint freq_hz, uint duration_ms, bool externalSound = true, bool internalSound = true);
    Tone lastTone() const;

    // --- Touch ---
    Q_INVOKABLE void touchListenerListenTo(QObject* object);
    TouchListener* touchListener() { return &m_touchListener; }
    // The device logs raw touches with a shell script; the desktop has none.
    Q_INVOKABLE void startTouchLog();
    Q_INVOKABLE void stopTouchLog();

    // --- Drives ---
    Q_INVOKABLE QVariantList mountedVolumes() const;
    Q_INVOKABLE QStringList drives();
    Q_INVOKABLE void checkForDriveChanges();

    // --- Wi-Fi, Bluetooth, network ---
    Q_INVOKABLE void initBluetoothStatus(bool) {}
    Q_INVOKABLE void startWifiScan() {}
    Q_INVOKABLE void resetWifiConfig() {}
    Q_INVOKABLE void setWifiConfig(const QString&, const QString&) {}
    Q_INVOKABLE void setBluetoothPasskey(const QString&) {}
    Q_INVOKABLE void discoveryBluetooth(bool) {}
    Q_INVOKABLE void setBTDevice(const QString&, bool) {}
    Q_INVOKABLE QVariantList getListWifiNetwork() const { return QVariantList(); }
    Q_INVOKABLE QVariantList getListBTDevicesPaired() const { return QVariantList(); }
    Q_INVOKABLE QVariantList getListBTDevicesNotPaired() const { return QVariantList(); }
    Q_INVOKABLE QVariantList getEthernetList() const { return QVariantList(); }
    // Whether a password is kept for the network; all the user interface
    // learns of it.
    Q_INVOKABLE bool hasWifiPassword(const QString& wifiName) const;
    // For the device's network service only. A network without an entry gets
    // an empty one, written with the next setWifiPassword.
    QString getWifiPassword(const QString& wifiName);
    // Keeps the password and writes the whole table to the password file.
    Q_INVOKABLE void setWifiPassword(const QString& wifiName, const QString& password);
    QString wifiPasswordsFileName() const { return m_wifiPasswordsFileName; }

    // --- Device names ---
    Q_INVOKABLE bool getIsSarvel500(const QString& name) const { return name.startsWith(QLatin1String("SRV1")); }
    Q_INVOKABLE bool getIsMiravo500(const QString& name) const { return name.startsWith(QLatin1String("MRV1")); }
    Q_INVOKABLE bool getIsMiravoNoRadio(const QString& name) const
    {
        return name.startsWith(QLatin1String("MRV002"));
    }
    Q_INVOKABLE bool getIsMiravoLight(const QString& name) const { return name.startsWith(QLatin1String("MRV004")); }
    // The text shown for a wireless device's name.
    static QString deviceDisplayName(const QString& name);

signals:
    void addText(QString text);
    void brightnessChanged();
    void ambientLightEnabledChanged();
    void powerSaveTimeChanged();
    void isInCalibrationChanged();
    void batteryPercChanged(int value);
    void isExtSupplyValidChanged(bool value);
    void isLowBatteryChanged(bool value);
    void cpuDieTempOkChanged(bool value);
    void isShutDownRequiredChanged(bool value);
    void virtualKeyboardEnabledChanged();
    void touchEnabledChanged();
    void isInStandbyChanged();
    void allLineStatusLockedChanged(bool value);
    void lineStatusStartLockedChanged(bool value);
    void lineStatusLapLockedChanged(bool value);
    void lineStatusStopLockedChanged(bool value);
    void lineStatusAuxLockedChanged(bool value);
    void allLineStatusLockedHandle();
    void lineStatusStartLockedHandle();
    void lineStatusLapLockedHandle();
    void lineStatusStopLockedHandle();
    void lineStatusAuxLockedHandle();
    void lineStatusStartHoldoffChanged(bool value);
    void lineStatusLapHoldoffChanged(bool value);
    void lineStatusStopHoldoffChanged(bool value);
    void lineStatusAuxHoldoffChanged(bool value);
    void isKeyBeepOnChanged();
    void connectedQuellinChanged();
    void isAltPressedChanged();
    void isMenuPressedChanged();
    void devicesConnectedChanged();
    void quellinsChanged();
    void ipAddressModeChanged();
    void ipAddressChanged();
    void subnetMaskChanged();
    void batteryCalibrationMessageChanged();
    void isWifiEnabledChanged();
    void wifiScanResultsDone();
    void wifiStatusChanged();
    void wifiSignalLevelChanged();
    void isNtpServerEnabledChanged();
    void bluetoothBondingNameChanged();
    void isBluetoothBondingConnectedChanged();
    void isBluetoothEnabledChanged();
    void hasBluetoothProblemChanged();
    void requestNewBTDevice();
    void requestBTDeviceCompleted();
    void requestBTDeviceCancelled();
    void hasBTDeviceListUpdated();
    void isRechargeEnabledChanged();
    void isDorvelEnabledChanged();
    void touchBegin();
    void touchEnd();
    // A key of a hardware keyboard was pressed on the watched window.
    void keyPress();
    void startTimerBTScanResultsDone();
    void startLineBreakChanged();
    void lapLineBreakChanged();
    void stopLineBreakChanged();
    void auxLineBreakChanged();

private:
    void setLineLock(bool& member, bool value, void (SystemHw::*changed)(bool), const char* key);
    void loadWifiPasswords();
    bool saveWifiPasswords();
    void showMessage(const QString& text);

    QSettings m_settings;
    QMutex m_toneLock;
    std::vector<AudioOutput*> m_audioOutputs;
    TouchListener m_touchListener;
    QFileInfoList m_drives;
    QString m_wifiPasswordsFileName;
    QMap<QString, QString> m_wifiPasswords;
    mutable QMutex m_lastToneMutex;
    Tone m_lastTone;

    bool m_isAltPressed = false;
    bool m_isMenuPressed = false;
    bool m_isInCalibration = false;
    int m_powerSaveTime = 0;
    bool m_ambientLightEnabled = false;
    ushort m_manualBrightness = 0;
    ushort m_ambientBrightness = 0;
    bool m_virtualKeyboardEnabled = true;
    bool m_isKeyBeepOn = true;
    bool m_isInStandby = false;
    bool m_allLineStatusLocked = false;
    bool m_lineStatusStartLocked = false;
    bool m_lineStatusLapLocked = false;
    bool m_lineStatusStopLocked = false;
    bool m_lineStatusAuxLocked = false;
    bool m_lineStatusStartHoldoff = false;
    bool m_lineStatusLapHoldoff = false;
    bool m_lineStatusStopHoldoff = false;
    bool m_lineStatusAuxHoldoff = false;
    bool m_startLineBreak = false;
    bool m_lapLineBreak = false;
    bool m_stopLineBreak = false;
    bool m_auxLineBreak = false;
    QString m_batteryCalibrationMessage;
    QString m_wifiStatus;
    int m_wifiSignalLevel = 0;
    bool m_hasBluetoothProblem = false;
    QString m_bluetoothBondingName;
    bool m_isBluetoothBondingConnected = false;
    int m_batteryPercentage = 0;
    bool m_isExtSupplyValid = false;
};

} // namespace Kx::Qiv3::UI
