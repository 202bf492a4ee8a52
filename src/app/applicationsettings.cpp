#include "app/application.h"

#include "core/kxexception.h"
#include "core/serviceproperty.h"
#include "core/utils.h"
#include "events/handleevents.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

const char* const ConstructorName = "Kx::Qiv3::UI::Application::Application";

// An absent key leaves the member as it is.
template <typename T>
void readSetting(const QSettings& settings, const char* key, T& member)
{
    const QString name = QLatin1String(key);
    if (settings.contains(name))
        member = settings.value(name).value<T>();
}

bool storedFlag(const QSettings& settings, const char* key)
{
    return settings.value(QLatin1String(key), false).toBool();
}

} // namespace

// A run that ends without aboutToQuit leaves "ApplicationCorrectlyClosed"
// false behind; a new version starts a new log file.
void Application::readStartupMarkers()
{
    try {
        readSetting(m_settings, "ApplicationCorrectlyClosed", m_applicationCorrectlyClosed);
        m_settings.setValue(QStringLiteral("ApplicationCorrectlyClosed"), false);
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), ConstructorName, __FILE__, __LINE__);
    }
    try {
        const QVersionNumber current = QVersionNumber::fromString(getVersionNumber(true));
        QVersionNumber stored;
        if (m_settings.contains(QStringLiteral("Version")))
            stored = QVersionNumber::fromString(m_settings.value(QStringLiteral("Version")).toString());
        m_settings.setValue(QStringLiteral("Version"), current.toString());
        const QVariant logFile = QCoreApplication::instance()->property("LOGFILE");
        if (stored != current && logFile.isValid())
            QFile::remove(logFile.toString());
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), ConstructorName, __FILE__, __LINE__);
    }
}

bool Application::loadSettings()
{
    try {
        int versionType = m_versionType;
        readSetting(m_settings, "VersionType", versionType);
        m_versionType = Qiv3Enum::VersionType(versionType);
        readSetting(m_settings, "CurrentLanguage", m_currentLanguage);
        loadRaceRecovery();
        loadStoredOptions();
        forgetMissingLastRaceDB();
        return true;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Application::loadSettings", __FILE__, __LINE__);
        return false;
    }
}

// A race that was open when the previous run ended uncleanly is offered for
// recovery: always when the timing menu was shown, otherwise only once.
void Application::loadRaceRecovery()
{
    if (!m_settings.contains(QStringLiteral("RaceCorrectlyClosed")) || storedFlag(m_settings, "RaceCorrectlyClosed"))
        return;
    if (storedFlag(m_settings, "IsInTimingMenu")) {
        m_settings.setValue(QStringLiteral("IsInTimingMenu"), false);
        m_isInTimingMenu = true;
        emit isInTimingMenuChanged();
    } else if (!storedFlag(m_settings, "RaceOnceRecovered")) {
        m_settings.setValue(QStringLiteral("RaceOnceRecovered"), true);
    } else {
        return;
    }
    m_raceRecovery = true;
    emit raceRecoveryChanged();
}

void Application::loadStoredOptions()
{
    readSetting(m_settings, "LastRaceDB", m_lastRaceDB);
    int dateFormat = m_dateFormat;
    readSetting(m_settings, "DateFormat", dateFormat);
    setDateFormat(dateFormat);
    readSetting(m_settings, "TimeFormat", m_timeFormat);
    readSetting(m_settings, "SettingsExportDirectory", m_settingsExportDirectory);
    readSetting(m_settings, "DisplayboardTypeName", m_displayboardTypeName);
    readSetting(m_settings, "DatabaseExportDirectory", m_databaseExportDirectory);
    int radioChannel = int(m_radioChannel);
    readSetting(m_settings, "RadioChannel", radioChannel);
    m_radioChannel = uint(radioChannel);
    int radioFrequency = int(m_radioFrequency);
    readSetting(m_settings, "RadioFrequency", radioFrequency);
    m_radioFrequency = uint(radioFrequency);
    readSetting(m_settings, "IsQSATriggerEnabled", m_isQSATriggerEnabled);
    readSetting(m_settings, "PIN", m_pin);
    readSetting(m_settings, "IsHighContrastTimingMenu", m_isHighContrastTimingMenu);
    readSetting(m_settings, "IsTapHandlerEnabled", m_isTapHandlerEnabled);
    readSetting(m_settings, "UseHDReadyResolution", m_useHDReadyResolution);
    readSetting(m_settings, "UseGPU", m_useGPU);
    readSetting(m_settings, "SecondsReferenceData", m_secondsReferenceData);
}

// The key keeps its old text until it is next written.
void Application::forgetMissingLastRaceDB()
{
    if (m_lastRaceDB.isEmpty() || QFileInfo::exists(m_lastRaceDB))
        return;
    m_lastRaceDB.clear();
    emit lastRaceDBChanged();
}

void Application::saveSettings()
{
    try {
        m_settings.sync();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Application::saveSettings", __FILE__, __LINE__);
    }
}

void Application::saveIsInTimingMenu(bool value)
{
    m_settings.setValue(QStringLiteral("IsInTimingMenu"), value);
    if (value)
        m_settings.setValue(QStringLiteral("RaceOnceRecovered"), false);
}

int Application::getPDFResultType()
{
    return m_settings.value(QStringLiteral("PDFResultType"), 0).toInt();
}

void Application::setPDFResultType(int type)
{
    m_settings.setValue(QStringLiteral("PDFResultType"), type);
}

// The new language is loaded before the change is announced.
void Application::setCurrentLanguage(const QString& language)
{
    if (!ServiceProperty::assign(m_currentLanguage, language))
        return;
    m_settings.setValue(QStringLiteral("CurrentLanguage"), language);
    loadLanguage();
    emit currentLanguageChanged();
}

void Application::setLanguageChanged(const QString& language)
{
    ServiceProperty::write(this, m_languageChanged, language, &Application::currentLanguageChanged);
}

void Application::setRaceCorrectlyClosed(bool value)
{
    if (!ServiceProperty::assign(m_raceCorrectlyClosed, value))
        return;
    m_settings.setValue(QStringLiteral("RaceCorrectlyClosed"), value);
    if (value)
        m_settings.setValue(QStringLiteral("RaceOnceRecovered"), false);
    emit raceCorrectlyClosedChanged();
}

// The key follows every entry into the timing menu, also one made while the
// property already says so: after a recovery from the timing menu the key
// reads false, and a later unclean end would otherwise not be recovered.
void Application::setIsInTimingMenu(bool value)
{
    saveIsInTimingMenu(value);
    if (!ServiceProperty::assign(m_isInTimingMenu, value))
        return;
    emit isInTimingMenuChanged();
}

// While a recovery is pending the event handler keeps the inputs; once it is
// over they are filed.
void Application::setRaceRecovery(bool value)
{
    if (m_raceRecovery.exchange(value) != value)
        emit raceRecoveryChanged();
    if (!value && m_handleEventsThread)
        QMetaObject::invokeMethod(m_handleEventsThread, "fileDeferredInputs", Qt::QueuedConnection);
}

// Not kept under its key here: loading a race database writes "LastRaceDB".
void Application::setLastRaceDB(const QString& fileName)
{
    ServiceProperty::write(this, m_lastRaceDB, fileName, &Application::lastRaceDBChanged);
}

// The date and time formats also reach the core context (setDateFormat,
// setTimeFormat) and change the format texts derived from them.
void Application::setDateFormatSetting(int format)
{
    if (m_dateFormat == format)
        return;
    setDateFormat(format);
    m_settings.setValue(QStringLiteral("DateFormat"), format);
    emit dateFormatChanged();
    emit dateFormatStringChanged();
    emit dateTimeFormatStringChanged();
}

void Application::setTimeFormatSetting(int format)
{
    if (m_timeFormat == format)
        return;
    setTimeFormat(format);
    m_settings.setValue(QStringLiteral("TimeFormat"), format);
    emit timeFormatChanged();
    emit timeFormatStringChanged();
    emit dateTimeFormatStringChanged();
}

// Each date format shows day and month in its own order with its own
// separator; an unknown code falls back to the first format, as the date
// texts of the time base do.
QString Application::dateFormatPattern(int dateFormat)
{
    switch (dateFormat) {
    case Qiv3Enum::DATE_FORMAT_MM_DD_YYYY:
        return QStringLiteral("MM/dd/yyyy");
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT:
        return QStringLiteral("dd.MM.yyyy");
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE:
        return QStringLiteral("dd-MM-yyyy");
    default:
        return QStringLiteral("dd/MM/yyyy");
    }
}

// The 12-hour pattern needs "hh": with "HH" Qt shows 00 to 23 even beside
// the am/pm marker.
QString Application::timeFormatPattern(int timeFormat)
{
    return timeFormat == Qiv3Enum::TIME_FORMAT_24_H ? QStringLiteral("HH:mm:ss") : QStringLiteral("hh:mm:ssap");
}

QString Application::dateFormatString() const
{
    return dateFormatPattern(m_dateFormat);
}

QString Application::timeFormatString() const
{
    return timeFormatPattern(m_timeFormat);
}

QString Application::dateTimeFormatString() const
{
    return dateFormatString() + QLatin1Char(' ') + timeFormatString();
}

// The status flags announce every write, changed or not: the pages raise
// and clear them as they open and close, and the event handler clears two of
// them without a signal.
void Application::setIsInStatusLine(bool value)
{
    m_isInStatusLine = value;
    emit isInStatusLineChanged();
}

void Application::setIsInTestRadio(bool value)
{
    m_isInTestRadio = value;
    emit isInTestRadioChanged();
}

void Application::setIsInSynchroMenu(bool value)
{
    m_isInSynchroMenu = value;
    emit isInSynchroMenuChanged();
}

void Application::setIsCheckSynchro(bool value)
{
    m_isCheckSynchro = value;
    emit isCheckSynchroChanged();
}

void Application::setIsTestSynchro(bool value)
{
    m_isTestSynchro = value;
    emit isTestSynchroChanged();
}

void Application::setRadioChannel(uint value)
{
    ServiceProperty::writeSetting(this, m_settings, "RadioChannel", m_radioChannel, value,
                                  &Application::radioChannelChanged);
}

void Application::setRadioFrequency(uint value)
{
    ServiceProperty::writeSetting(this, m_settings, "RadioFrequency", m_radioFrequency, value,
                                  &Application::radioFrequencyChanged);
}

void Application::setIsQSATriggerEnabled(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "IsQSATriggerEnabled", m_isQSATriggerEnabled, value,
                                  &Application::isQSATriggerEnabledChanged);
}

void Application::setPin(int value)
{
    ServiceProperty::writeSetting(this, m_settings, "PIN", m_pin, value, &Application::pinChanged);
}

void Application::setIsHighContrastTimingMenu(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "IsHighContrastTimingMenu", m_isHighContrastTimingMenu, value,
                                  &Application::isHighContrastTimingMenuChanged);
}

void Application::setIsTapHandlerEnabled(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "IsTapHandlerEnabled", m_isTapHandlerEnabled, value,
                                  &Application::isTapHandlerEnabledChanged);
}

void Application::setUseHDReadyResolution(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "UseHDReadyResolution", m_useHDReadyResolution, value,
                                  &Application::useHDReadyResolutionChanged);
}

void Application::setSecondsReferenceData(int seconds)
{
    ServiceProperty::writeSetting(this, m_settings, "SecondsReferenceData", m_secondsReferenceData, seconds,
                                  &Application::secondsReferenceDataChanged);
}

void Application::setDisplayboardTypeName(const QString& name)
{
    ServiceProperty::writeSetting(this, m_settings, "DisplayboardTypeName", m_displayboardTypeName, name,
                                  &Application::displayboardTypeNameChanged);
}

// Written to the settings file at once.
void Application::setVersionType(Qiv3Enum::VersionType type)
{
    if (!ServiceProperty::assign(m_versionType, type))
        return;
    m_settings.setValue(QStringLiteral("VersionType"), int(type));
    saveSettings();
    emit versionTypeChanged();
}

// Written with the path of a settings file; the folder that holds it is kept.
void Application::setSettingsExportDirectory(const QString& path)
{
    const QString directory = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    ServiceProperty::writeSetting(this, m_settings, "SettingsExportDirectory", m_settingsExportDirectory, directory,
                                  &Application::settingsExportDirectoryChanged);
}

// Switching the renderer takes a restart, so the operator confirms first.
void Application::setUseGPU(bool value)
{
    if (m_useGPU == value)
        return;
    const int answer = m_messageBox.show(tr("The system will reboot. Continue?"), QString(), tr("Yes"), QString(),
                                         tr("No"), QString());
    if (answer != Qiv3Enum::QKEY_F2)
        return;
    emit waitPleaseChanged(true, false, true);
    Utils::processEvents(50);
    m_useGPU = value;
    m_settings.setValue(QStringLiteral("UseGPU"), value);
    emit useGPUChanged();
    m_isClosingBySigterm = true;
    emit isClosingBySigtermChanged();
}

} // namespace Kx::Qiv3::UI
