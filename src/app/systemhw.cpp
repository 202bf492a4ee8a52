/*
 * Holds the device state that the user interface shows and changes: settings, line locks and
 * hold-offs, sound, drives and Wi-Fi passwords. A setter updates its member, announces the change
 * by a signal and, for lasting values, writes the settings store. Line keys are looked up in a
 * table and then go through those same setters, so a key press is announced like any other write.
 * loadSettings() brings the stored values into the members and connects the touch listener. Wi-Fi
 * passwords live in a JSON file of their own, which is rewritten as a whole from the map in
 * memory.
 */
#include "app/systemhw.h"

#include "app/application.h"
#include "app/audiooutput.h"
#include "app/logcategories.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/serviceproperty.h"
#include "core/utils.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

const char* const WifiPasswordsKey = "WifiPasswords";
const char* const WifiPasswordsFile = "WifiPasswords.json";
constexpr int MessageTimeoutMs = 3000;

// The application's database directory wins when it is set. A null parent, a parent of another
// type or an empty directory falls back to the platform's data location.
QString dataDirectoryOf(QObject* parent)
{
    if (const auto* application = qobject_cast<Application*>(parent)) {
        if (!application->databaseDirectory().isEmpty())
            return application->databaseDirectory();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QMap<QString, QString> passwordsFromJson(const QByteArray& json)
{
    // Text that is not a JSON object yields an empty map, with no error raised. A value that is
    // not a string becomes an empty password, which hasWifiPassword() treats as none.
    QMap<QString, QString> passwords;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        passwords.insert(it.key(), it.value().toString());
    return passwords;
}

QByteArray passwordsToJson(const QMap<QString, QString>& passwords)
{
    QJsonObject object;
    for (auto it = passwords.begin(); it != passwords.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The prefixes of the wireless devices' names and the texts shown for them,
// tested in this order.
struct DeviceName
{
    const char* prefix;
    const char* text;
};

// The first matching prefix wins, so a longer prefix has to stand before the shorter one it begins
// with: SRV1 before SRV, and MRV1, MRV002 and MRV004 before MRV. A new entry placed after its
// shorter form would never be reached.
const DeviceName DeviceNames[] = {
    {"QNR", "Quellin SN"},
    {"SRV1", "Sarvel 500mW SN"},
    {"SRV", "Sarvel SN"},
    {"TVR", "Tavicor SN"},
    {"MRV1", "Miravo 500mW SN"},
    {"MRV002", "Miravo (No Radio) SN"},
    {"MRV004", "Miravo (Light) SN"},
    {"MRV", "Miravo SN"},
};

} // namespace

// The constructor builds one AudioOutput from each pair, in this order, so a position in this
// table is also the index into m_audioOutputs.
const int SystemHw::Tones[ToneCount][2] = {{1250, 300}, {1000, 300}, {750, 300},  {3686, 300},
                                           {3686, 1000}, {2800, 300}, {2800, 1000}, {3000, 300},
                                           {922, 300},  {460, 300},  {1840, 1000}, {460, 1000}};

// The organization and application names are read here, so they must be set on QCoreApplication
// before this object is created. The password file's path is also fixed now; a database directory
// that changes later does not move it.
SystemHw::SystemHw(QObject* parent)
    : QObject(parent),
      m_settings(QCoreApplication::organizationName(), QCoreApplication::applicationName()),
      m_wifiPasswordsFileName(QDir(dataDirectoryOf(parent)).filePath(QLatin1String(WifiPasswordsFile)))
{
    for (const auto& tone : Tones)
        m_audioOutputs.push_back(new AudioOutput(&m_toneLock, tone[0], tone[1], this));
}

// The tone workers hold the tone lock, so they go before it does.
SystemHw::~SystemHw()
{
    // Members are destroyed after this body, and the QObject base after the members. Leaving the
    // outputs to a parent's clean-up of its children would therefore come too late for the lock.
    for (AudioOutput* output : m_audioOutputs)
        delete output;
}

// A key missing from the store leaves the member at the value it already has. The members are
// assigned directly instead of through the setters, so loading does not write the same values back
// to the store.
void SystemHw::loadSettings()
{
    const auto contains = [this](const char* key) { return m_settings.contains(QLatin1String(key)); };
    const auto value = [this](const char* key) { return m_settings.value(QLatin1String(key)); };
    if (contains("VirtualKeyboardEnabled"))
        m_virtualKeyboardEnabled = value("VirtualKeyboardEnabled").toBool();
    if (contains("IsKeyBeepOn"))
        m_isKeyBeepOn = value("IsKeyBeepOn").toBool();
    if (contains("PowerSaveTime"))
        m_powerSaveTime = value("PowerSaveTime").toInt();
    if (contains("AmbientLightEnabled")) {
        m_ambientLightEnabled = value("AmbientLightEnabled").toBool();
        emit ambientLightEnabledChanged();
    }
    if (contains("Brightness")) {
        m_manualBrightness = ushort(value("Brightness").toInt());
        // Both brightness values start equal, as they also do when setAmbientLightEnabled()
        // switches the sensor on or off.
        m_ambientBrightness = m_manualBrightness;
        emit brightnessChanged();
    }
    loadWifiPasswords();
    // No battery or supply is read here; a full battery and a valid external supply are reported
    // as fixed values.
    m_batteryPercentage = 100;
    emit batteryPercChanged(m_batteryPercentage);
    m_isExtSupplyValid = true;
    emit isExtSupplyValidChanged(m_isExtSupplyValid);
    // The queued type delivers the listener's signals later through the event loop, not inside the
    // listener's own call. The unique type keeps a second loadSettings() from connecting them
    // again, which would deliver each touch and key twice.
    connect(&m_touchListener, &TouchListener::touchBegin, this, &SystemHw::touchBegin,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(&m_touchListener, &TouchListener::touchEnd, this, &SystemHw::touchEnd,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(&m_touchListener, &TouchListener::keyPress, this, &SystemHw::keyPress,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // A stored brightness of 0 is raised to 1 in memory; the settings store keeps its 0.
    if (m_manualBrightness == 0)
        m_manualBrightness = 1;
}

// The key states announce every write, changed or not: a key handler
// writes them on each press and release.
void SystemHw::setIsAltPressed(bool value)
{
    m_isAltPressed = value;
    emit isAltPressedChanged();
}

void SystemHw::setIsMenuPressed(bool value)
{
    m_isMenuPressed = value;
    emit isMenuPressedChanged();
}

void SystemHw::setPowerSaveTime(int value)
{
    ServiceProperty::writeSetting(this, m_settings, "PowerSaveTime", m_powerSaveTime, value,
                                  &SystemHw::powerSaveTimeChanged);
}

// The ambient reading starts from the manual value, so that the brightness
// does not jump when the sensor takes over.
void SystemHw::setAmbientLightEnabled(bool value)
{
    // When assign() returns false, nothing is stored or announced. Otherwise brightnessChanged
    // follows as well, because the ambient value has just been rewritten.
    if (!ServiceProperty::assign(m_ambientLightEnabled, value))
        return;
    m_ambientBrightness = m_manualBrightness;
    m_settings.setValue(QStringLiteral("AmbientLightEnabled"), value);
    emit ambientLightEnabledChanged();
    emit brightnessChanged();
}

// A write while the ambient light sensor rules is ignored.
void SystemHw::setBrightness(ushort value)
{
    if (!m_ambientLightEnabled)
        ServiceProperty::writeSetting(this, m_settings, "Brightness", m_manualBrightness, value,
                                      &SystemHw::brightnessChanged);
}

void SystemHw::setVirtualKeyboardEnabled(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "VirtualKeyboardEnabled", m_virtualKeyboardEnabled, value,
                                  &SystemHw::virtualKeyboardEnabledChanged);
}

void SystemHw::setTouchEnabled(bool value)
{
    // The state is kept in the touch listener alone, so the comparison asks the listener and there
    // is no second copy to keep in step.
    if (m_touchListener.touchEnabled() == value)
        return;
    m_touchListener.setTouchEnabled(value);
    emit touchEnabledChanged();
    if (!value)
        Utils::printActiveFocusItem();
}

void SystemHw::setIsKeyBeepOn(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "IsKeyBeepOn", m_isKeyBeepOn, value, &SystemHw::isKeyBeepOnChanged);
}

void SystemHw::setIsInStandby(bool value)
{
    if (!ServiceProperty::assign(m_isInStandby, value))
        return;
    // The listener is switched before the signal goes out, so that a slot called directly by the
    // signal already finds it in the new state.
    m_touchListener.setStandby(value);
    emit isInStandbyChanged();
}

// Every write of a lock is announced and stored, changed or not: the open
// race maps the locks onto its lines on each announcement.
void SystemHw::setLineLock(bool& member, bool value, void (SystemHw::*changed)(bool), const char* key)
{
    // The member is set before the signal is emitted, because a directly connected slot may read
    // the lock back through its getter. The signal comes in as a member pointer, which lets the
    // five locks share this one sequence and differ only in member, signal and key.
    member = value;
    emit(this->*changed)(value);
    m_settings.setValue(QLatin1String(key), value);
}

void SystemHw::setAllLineStatusLocked(bool value)
{
    // This writes a flag of its own and does not itself touch the four single-line locks.
    setLineLock(m_allLineStatusLocked, value, &SystemHw::allLineStatusLockedChanged, "AllLineStatusLocked");
}

void SystemHw::setLineStatusStartLocked(bool value)
{
    setLineLock(m_lineStatusStartLocked, value, &SystemHw::lineStatusStartLockedChanged, "LineStatusStartLocked");
}

void SystemHw::setLineStatusLapLocked(bool value)
{
    setLineLock(m_lineStatusLapLocked, value, &SystemHw::lineStatusLapLockedChanged, "LineStatusLapLocked");
}

void SystemHw::setLineStatusStopLocked(bool value)
{
    setLineLock(m_lineStatusStopLocked, value, &SystemHw::lineStatusStopLockedChanged, "LineStatusStopLocked");
}

void SystemHw::setLineStatusAuxLocked(bool value)
{
    setLineLock(m_lineStatusAuxLocked, value, &SystemHw::lineStatusAuxLockedChanged, "LineStatusAuxLocked");
}

// The hold-offs, like the locks, announce every write; they are not kept
// in the settings store.
void SystemHw::setLineStatusStartHoldoff(bool value)
{
    m_lineStatusStartHoldoff = value;
    emit lineStatusStartHoldoffChanged(value);
}

void SystemHw::setLineStatusLapHoldoff(bool value)
{
    m_lineStatusLapHoldoff = value;
    emit lineStatusLapHoldoffChanged(value);
}

void SystemHw::setLineStatusStopHoldoff(bool value)
{
    m_lineStatusStopHoldoff = value;
    emit lineStatusStopHoldoffChanged(value);
}

void SystemHw::setLineStatusAuxHoldoff(bool value)
{
    m_lineStatusAuxHoldoff = value;
    emit lineStatusAuxHoldoffChanged(value);
}

namespace {

// The getters and setters of one line as member pointers, so that applyLineKey() can treat all
// lines alike. It holds the public setters, not the data members, so that the signals and the
// stored settings stay part of each change.
struct LineAccess
{
    bool (SystemHw::*locked)() const;
    void (SystemHw::*setLocked)(bool);
    bool (SystemHw::*holdoff)() const;
    void (SystemHw::*setHoldoff)(bool);
};

const LineAccess StartLine{&SystemHw::lineStatusStartLocked, &SystemHw::setLineStatusStartLocked,
                           &SystemHw::lineStatusStartHoldoff, &SystemHw::setLineStatusStartHoldoff};
const LineAccess StopLine{&SystemHw::lineStatusStopLocked, &SystemHw::setLineStatusStopLocked,
                          &SystemHw::lineStatusStopHoldoff, &SystemHw::setLineStatusStopHoldoff};
const LineAccess LapLine{&SystemHw::lineStatusLapLocked, &SystemHw::setLineStatusLapLocked,
                         &SystemHw::lineStatusLapHoldoff, &SystemHw::setLineStatusLapHoldoff};
const LineAccess AuxLine{&SystemHw::lineStatusAuxLocked, &SystemHw::setLineStatusAuxLocked,
                         &SystemHw::lineStatusAuxHoldoff, &SystemHw::setLineStatusAuxHoldoff};

struct LineKey
{
    int key;
    const LineAccess* line;
    bool holdoff;
};

// Maps a key to its line and to the state it changes: false selects the lock, true the hold-off. A
// new key needs only a row here, as long as its line has a LineAccess.
const LineKey LineKeys[] = {
    {Qiv3Enum::QKEY_LK_START, &StartLine, false}, {Qiv3Enum::QKEY_LK_STOP, &StopLine, false},
    {Qiv3Enum::QKEY_LK_LAP, &LapLine, false},     {Qiv3Enum::QKEY_LK_AUX, &AuxLine, false},
    {Qiv3Enum::QKEY_TMP_START, &StartLine, true}, {Qiv3Enum::QKEY_TMP_STOP, &StopLine, true},
    {Qiv3Enum::QKEY_TMP_LAP, &LapLine, true},     {Qiv3Enum::QKEY_TMP_AUX, &AuxLine, true},
};

} // namespace

bool SystemHw::handleLockedHoldoffKeys(int key, int modifiers)
{
    // Alt counts when the key event reports it or when m_isAltPressed is set, so a separately
    // recorded Alt key works as well.
    const bool withAlt = (modifiers & Qt::AltModifier) != 0 || m_isAltPressed;
    const QSharedPointer<RunningRace> race = OpenRace::current();
    return applyLineKey(key, withAlt, race && race->isVintageCarsRace());
}

bool SystemHw::applyLineKey(int key, bool withAlt, bool vintageCarsRace)
{
    const auto found = std::find_if(std::begin(LineKeys), std::end(LineKeys),
                                    [key](const LineKey& lineKey) { return lineKey.key == key; });
    // False tells the caller that the key is not a line key and has not been handled.
    if (found == std::end(LineKeys))
        return false;
    // Both lines of a vintage-car race time the same tube.
    std::vector<const LineAccess*> lines{found->line};
    // Only the start key reaches both lines in a vintage-car race; the lap key still acts on the
    // lap line alone.
    if (vintageCarsRace && found->line == &StartLine)
        lines.push_back(&LapLine);
    for (const LineAccess* line : lines) {
        // A hold-off key toggles its line and ignores Alt. A lock key sets a fixed state instead:
        // pressed alone it locks, with Alt it unlocks, so pressing it twice leaves the line as the
        // first press did.
        if (found->holdoff)
            (this->*line->setHoldoff)(!(this->*line->holdoff)());
        else
            (this->*line->setLocked)(!withAlt);
    }
    return true;
}

void SystemHw::setStartLineBreak(bool value)
{
    // The line breaks and the status values below use write(), which is given neither the settings
    // store nor a key, so these values are not kept in the store.
    ServiceProperty::write(this, m_startLineBreak, value, &SystemHw::startLineBreakChanged);
}

void SystemHw::setLapLineBreak(bool value)
{
    ServiceProperty::write(this, m_lapLineBreak, value, &SystemHw::lapLineBreakChanged);
}

void SystemHw::setStopLineBreak(bool value)
{
    ServiceProperty::write(this, m_stopLineBreak, value, &SystemHw::stopLineBreakChanged);
}

void SystemHw::setAuxLineBreak(bool value)
{
    ServiceProperty::write(this, m_auxLineBreak, value, &SystemHw::auxLineBreakChanged);
}

void SystemHw::setBatteryCalibrationMessage(const QString& value)
{
    ServiceProperty::write(this, m_batteryCalibrationMessage, value, &SystemHw::batteryCalibrationMessageChanged);
}

void SystemHw::setWifiStatus(const QString& value)
{
    ServiceProperty::write(this, m_wifiStatus, value, &SystemHw::wifiStatusChanged);
}

void SystemHw::setWifiSignalLevel(int value)
{
    ServiceProperty::write(this, m_wifiSignalLevel, value, &SystemHw::wifiSignalLevelChanged);
}

void SystemHw::setHasBluetoothProblem(bool value)
{
    ServiceProperty::write(this, m_hasBluetoothProblem, value, &SystemHw::hasBluetoothProblemChanged);
}

void SystemHw::setBluetoothBondingName(const QString& value)
{
    ServiceProperty::write(this, m_bluetoothBondingName, value, &SystemHw::bluetoothBondingNameChanged);
}

void SystemHw::setIsBluetoothBondingConnected(bool value)
{
    ServiceProperty::write(this, m_isBluetoothBondingConnected, value, &SystemHw::isBluetoothBondingConnectedChanged);
}

// --- Power, calibration and lines ---

void SystemHw::showMessage(const QString& text)
{
    // The local shared pointer keeps the application alive while the signal is delivered. Without
    // an application the message is dropped.
    if (const QSharedPointer<Application> application = applicationInstance)
        emit application->showMessageBox(text, MessageTimeoutMs);
}

void SystemHw::activateBatteryCalibration()
{
    showMessage(tr("Calibration is not allowed in emulator mode"));
}

void SystemHw::disableCalibration()
{
    try {
        // Cleared before the signal, so the calibration flag stays false even when the catch
        // branch runs and reports an error.
        m_isInCalibration = false;
        emit isInCalibrationChanged();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::SystemHw::disableCalibration", __FILE__,
                                           __LINE__);
        showMessage(tr("Error deactivating battery calibration"));
    }
}

QVariantMap SystemHw::getVoltageData() const
{
    QVariantMap data;
    const QString lines[] = {QStringLiteral("Start"), QStringLiteral("Lap"), QStringLiteral("Stop"),
                             QStringLiteral("Aux")};
    // Every line gets three texts with two decimals, twelve in all. For Start they are
    // AdcTimingStart 0.06, AdcTimingStartLow 0.00 and AdcTimingStartHigh 0.10. The numbers are
    // fixed and not measured.
    for (const QString& line : lines) {
        data.insert(QStringLiteral("AdcTiming") + line, QString::number(0.06, 'f', 2));
        data.insert(QStringLiteral("AdcTiming") + line + QStringLiteral("Low"), QString::number(0.0, 'f', 2));
        data.insert(QStringLiteral("AdcTiming") + line + QStringLiteral("High"), QString::number(0.10, 'f', 2));
    }
    return data;
}

// The pods' inputs would be switched on when the open race uses one of them;
// the desktop has no pods, so the finding is not acted upon.
void SystemHw::checkToActivateQuellin()
{
    const QSharedPointer<RunningRace> race = OpenRace::current();
    if (!race)
        return;
    const QMap<int, int> channels = race->logicalChannels();
    constexpr int FirstPod = 16;
    constexpr int LastPod = 160;
    constexpr int InputsPerPod = 8;
    bool anyAssigned = false;
    // Pod numbers go up in steps of 16 and each pod has eight inputs, so the keys looked up are 16
    // to 23, 32 to 39 and so on up to 160 to 167. Both loops end at the first key found.
    for (int pod = FirstPod; pod <= LastPod && !anyAssigned; pod += FirstPod) {
        for (int input = 0; input < InputsPerPod && !anyAssigned; ++input)
            anyAssigned = channels.contains(pod + input);
    }
    Q_UNUSED(anyAssigned);
}

void SystemHw::setSynchroOutput(qint64, int, int) {}

void SystemHw::stopSynchroOutput() {}

// --- Sound ---

void SystemHw::setSound(uint freq_hz, uint duration_ms, bool externalSound, bool internalSound)
{
    {
        // The inner block releases the mutex before the beep is queued, so lastTone() never waits
        // for the thread pool.
        QMutexLocker lock(&m_lastToneMutex);
        m_lastTone = Tone{int(freq_hz), int(duration_ms), externalSound, internalSound};
    }
    // The beep runs on a pool thread and the caller returns at once. Frequency and duration are
    // captured by value because the parameters are gone by the time the task runs.
    QThreadPool::globalInstance()->start([freq_hz, duration_ms] { AudioOutput::beep(int(freq_hz), int(duration_ms)); });
}

SystemHw::Tone SystemHw::lastTone() const
{
    // Returns a copy made under the mutex, so its fields all belong to the same call of
    // setSound().
    QMutexLocker lock(&m_lastToneMutex);
    return m_lastTone;
}

// --- Touch ---

void SystemHw::touchListenerListenTo(QObject* object)
{
    m_touchListener.listenTo(object);
}

void SystemHw::startTouchLog() {}

void SystemHw::stopTouchLog() {}

// --- Drives ---

QVariantList SystemHw::mountedVolumes() const
{
    QVariantList volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || volume.fileSystemType().isEmpty())
            continue;
        const QString root = volume.rootPath();
        QString displayName = root;
        // A volume without a label reports its root path as display name, and adding that would
        // show the path twice. A volume labelled DATA at /media/usb is shown as "/media/usb DATA",
        // an unlabelled one at / just as "/".
        if (volume.displayName() != root)
            displayName += QLatin1Char(' ') + volume.displayName();
        volumes.append(QVariantMap{{QStringLiteral("DisplayName"), displayName},
                                   {QStringLiteral("Name"), volume.name()},
                                   {QStringLiteral("RootPath"), root}});
    }
    return volumes;
}

QStringList SystemHw::drives()
{
    // The list is kept as the state that checkForDriveChanges() compares with, so calling this
    // method also resets that comparison.
    m_drives = QDir::drives();
    QStringList paths;
    for (const QFileInfo& drive : m_drives)
        paths.append(drive.absolutePath());
    return paths;
}

void SystemHw::checkForDriveChanges()
{
    const QFileInfoList current = QDir::drives();
    // A different count shows that a drive was added or removed; the loop finds an exchange that
    // leaves the count equal, such as C and D becoming C and E. The kept list is not updated here,
    // so each further check signals again until drives() has been called.
    bool changed = current.size() != m_drives.size();
    for (const QFileInfo& drive : current) {
        const QString path = drive.absolutePath();
        changed = changed || std::none_of(m_drives.begin(), m_drives.end(), [&path](const QFileInfo& kept) {
                      return kept.absolutePath() == path;
                  });
    }
    if (changed)
        emit devicesConnectedChanged();
}

// --- Wi-Fi passwords ---

bool SystemHw::hasWifiPassword(const QString& wifiName) const
{
    // Reads with value(), which adds no entry for an unknown network. An entry with an empty
    // password counts as having none.
    return !m_wifiPasswords.value(wifiName).isEmpty();
}

QString SystemHw::getWifiPassword(const QString& wifiName)
{
    auto it = m_wifiPasswords.find(wifiName);
    // An unknown network gets an empty entry in memory, which is why this method is not const. The
    // entry reaches the file with the next save, and hasWifiPassword() still answers false for it.
    if (it == m_wifiPasswords.end())
        it = m_wifiPasswords.insert(wifiName, QString());
    return it.value();
}

void SystemHw::setWifiPassword(const QString& wifiName, const QString& password)
{
    // The map is changed first because the save writes the whole map. If the save fails, the
    // password still holds in memory until the next load.
    m_wifiPasswords.insert(wifiName, password);
    saveWifiPasswords();
}

// Passwords that an earlier version kept in the settings store move to the
// password file, and the clear text leaves the store.
void SystemHw::loadWifiPasswords()
{
    m_wifiPasswords.clear();
    QFile file(m_wifiPasswordsFileName);
    if (file.open(QIODevice::ReadOnly))
        m_wifiPasswords = passwordsFromJson(file.readAll());
    const QString key = QLatin1String(WifiPasswordsKey);
    if (!m_settings.contains(key))
        return;
    const QMap<QString, QString> stored = passwordsFromJson(m_settings.value(key).toString().toUtf8());
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // An entry already in the password file wins over the one from the settings store, so
        // moving old passwords cannot overwrite a newer one.
        if (!m_wifiPasswords.contains(it.key()))
            m_wifiPasswords.insert(it.key(), it.value());
    }
    // The key leaves the store only after the file has been written. After a failed save it stays,
    // and the next load tries the move again; sync() then writes the removal out without delay.
    if (saveWifiPasswords()) {
        m_settings.remove(key);
        m_settings.sync();
    }
}

// The file is made readable by its owner alone before anything is written
// into it, so no password is ever readable by others, not even briefly.
bool SystemHw::saveWifiPasswords()
{
    QDir().mkpath(QFileInfo(m_wifiPasswordsFileName).absolutePath());
    QSaveFile file(m_wifiPasswordsFileName);
    // The conditions run from left to right and stop at the first failure. QSaveFile collects the
    // data in a temporary file and replaces the real one only in commit(), so a failure at any
    // step leaves the previous password file as it was.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(passwordsToJson(m_wifiPasswords)) < 0 || !file.commit()) {
        qCWarning(lcApp) << "The Wi-Fi passwords could not be stored in" << m_wifiPasswordsFileName;
        return false;
    }
    return true;
}

// --- Device names ---

QString SystemHw::deviceDisplayName(const QString& name)
{
    // The result is the table's text followed by the last six characters of the name: SRV10012345
    // matches SRV1 and ends in 012345. A name shorter than six characters is appended whole, and
    // one that matches no prefix is returned unchanged.
    for (const DeviceName& device : DeviceNames) {
        if (name.startsWith(QLatin1String(device.prefix)))
            return QLatin1String(device.text) + name.right(6);
    }
    return name;
}

} // namespace Kx::Qiv3::UI
