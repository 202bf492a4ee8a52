#include "app/application.h"

#include "app/bizhw.h"
#include "app/logcategories.h"
#include "app/releasecheck.h"
#include "core/kxexception.h"
#include "core/programcodes.h"
#include "core/serviceproperty.h"
#include "core/utils.h"
#include "devices/qivnetsettings.h"
#include "displayboard/devicedisplayboard.h"
#include "events/handleevents.h"
#include "printer/printer.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QQmlApplicationEngine>
#include <QQuickView>
#include <QSet>
#include <QTextStream>
#include <QVersionNumber>

#include <algorithm>
#include <exception>
#include <mutex>

// The translations are compiled into a resource tree of their own; the
// static library keeps it only when something refers to it.
static void initTranslationResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(languages); });
}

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

// A value that is no address or port is refused with a warning and keeps
// what was given.
void readServerAddress(const QSettings& settings, const char* addressKey, const char* portKey,
                       QHostAddress& address, quint16& port)
{
    const QString addressName = QLatin1String(addressKey);
    if (settings.contains(addressName)) {
        const QHostAddress read(settings.value(addressName).toString().trimmed());
        if (read.isNull())
            qCWarning(lcApp) << "Setting" << addressName << "is no IP address:" << settings.value(addressName);
        else
            address = read;
    }
    const QString portName = QLatin1String(portKey);
    if (settings.contains(portName)) {
        bool isNumber = false;
        const int read = settings.value(portName).toInt(&isNumber);
        if (!isNumber || read < 0 || read > 65535)
            qCWarning(lcApp) << "Setting" << portName << "is no TCP port:" << settings.value(portName);
        else
            port = quint16(read);
    }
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
        loadBoardServerAddress();
        loadSerialServerAddress();
        loadNetSettings();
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
    readSetting(m_settings, "IsShowDisplayboardEmulator", m_isShowDisplayboardEmulator);
    readSetting(m_settings, "IsShowPrintoutWindow", m_isShowPrintoutWindow);
}

// Where the displayboard server of each race listens; an absent key keeps
// the default (every local address, the boards' port).
void Application::loadBoardServerAddress()
{
    DeviceDisplayboard::ServerAddress where = DeviceDisplayboard::serverAddress();
    readServerAddress(m_settings, "DisplayboardServerAddress", "DisplayboardServerPort", where.address, where.port);
    DeviceDisplayboard::setServerAddress(where);
}

// Where the serial line server listens from its start on; an absent key
// keeps the default (loopback only, the serial port). Another address is
// the operator's explicit choice.
void Application::loadSerialServerAddress()
{
    Serial::ServerAddress where = Serial::serverAddress();
    readServerAddress(m_settings, "SerialServerAddress", "SerialServerPort", where.address, where.port);
    Serial::setServerAddress(where);
}

// Where the link to another device listens and connects, whom its master
// serves and the largest frame it takes (the keys are described with
// QivNetSettings); an absent or unreadable key keeps the default: loopback
// only.
void Application::loadNetSettings()
{
    QivNetSettings net = QivNetSettings::current();
    readServerAddress(m_settings, QivNetSettings::AddressKey, QivNetSettings::PortKey, net.address, net.port);
    const QString peersKey = QLatin1String(QivNetSettings::AllowedPeersKey);
    if (m_settings.contains(peersKey)
        && !QivNetSettings::parseAllowedPeers(m_settings.value(peersKey).toString(), net.allowedPeers))
        qCWarning(lcApp) << "Setting" << peersKey << "is no list of addresses:" << m_settings.value(peersKey);
    const QString boundKey = QLatin1String(QivNetSettings::MaxFrameBytesKey);
    if (m_settings.contains(boundKey)) {
        bool isNumber = false;
        const int bound = m_settings.value(boundKey).toInt(&isNumber);
        if (isNumber && bound > 0)
            net.maxFrameBytes = std::max(bound, QivNetSettings::MinMaxFrameBytes);
        else
            qCWarning(lcApp) << "Setting" << boundKey << "is no size in bytes:" << m_settings.value(boundKey);
    }
    QivNetSettings::setCurrent(net);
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
void Application::setCurrentLanguage(QString language)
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
    if (!value && m_workers.handleEventsThread())
        QMetaObject::invokeMethod(m_workers.handleEventsThread(), "fileDeferredInputs", Qt::QueuedConnection);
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
void Application::setSettingsExportDirectory(QString path)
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

namespace {

const char* const TranslationDirectory = ":/resources/languages";

// Line 2 of the version resource; empty when it cannot be read.
QString buildDateLine()
{
    QFile file(QStringLiteral(":/VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.readLine();
    return stream.readLine();
}

// A document evaluates its qsTr bindings once; after the translator changed,
// every engine that shows a window, and the program's own, evaluates them
// again so that the pages on screen change language at once.
void retranslateShownDocuments(QQmlEngine* programEngine)
{
    QSet<QQmlEngine*> engines;
    if (programEngine)
        engines.insert(programEngine);
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (auto* view = qobject_cast<QQuickView*>(window))
            engines.insert(view->engine());
        else if (QQmlEngine* engine = qmlEngine(window))
            engines.insert(engine);
    }
    for (QQmlEngine* engine : qAsConst(engines))
        engine->retranslate();
}

// QTranslator has no clear(); a load that finds no file empties it. No
// built-in translation has this name.
void forgetTranslation(QTranslator& translator)
{
    translator.load(QStringLiteral("none"), QLatin1String(TranslationDirectory));
}

} // namespace

QString Application::getVersionNumber(bool addVersionInfo) const
{
    QString version = BizHW::readVersionText();
    if (version.isNull() || !addVersionInfo)
        return version;
    if (m_versionType == Qiv3Enum::VARNOK_VERSION)
        version += QStringLiteral(" VARNOK");
    else if (m_versionType == Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION)
        version += QLatin1Char(' ') + tr("Vintage Cars Training");
    return version;
}

QString Application::getAppBuildDate() const
{
    const QDate date = QDate::fromString(buildDateLine(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    return date.toString(m_dateFormat == 0 ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

// A bare file name is looked for where loadLanguage looks: the working
// directory and the built-in translations, so that the language page offers
// every language that can be loaded.
bool Application::existTranslationFile(const QString& file) const
{
    try {
        initTranslationResources();
        if (QFile::exists(file))
            return true;
        return !file.isEmpty() && !file.contains(QLatin1Char('/'))
               && QFileInfo(QLatin1String(TranslationDirectory) + QLatin1Char('/') + file).isFile();
    } catch (const std::exception&) {
        return false;
    }
}

// A translation file in the working directory takes precedence over the
// built-in one, except for Italian; French exists only as such a file.
void Application::loadLanguage()
{
    static const QStringList workingDirectoryFirst = {QStringLiteral("zh_CN"), QStringLiteral("es_ES"),
                                                      QStringLiteral("fr_FR"), QStringLiteral("de_DE")};
    initTranslationResources();
    // The boards' name images are elided on the side the language reads
    // from; they are drawn on other threads, which cannot ask this object.
    DeviceDisplayboard::setUserInterfaceLanguage(m_currentLanguage);
    if (m_printer)
        m_printer->setCurrentLanguage(m_currentLanguage);
    // The translator holds texts exactly while it is installed.
    const bool wasTranslated = !m_translator.isEmpty();
    QCoreApplication::removeTranslator(&m_translator);
    const bool italian = m_currentLanguage == QLatin1String("it_IT");
    bool loaded = false;
    if (italian || workingDirectoryFirst.contains(m_currentLanguage)) {
        const QString fileName = QStringLiteral("QivPro_") + m_currentLanguage;
        loaded = (!italian && m_translator.load(fileName))
                 || m_translator.load(fileName, QLatin1String(TranslationDirectory));
        if (loaded)
            QCoreApplication::installTranslator(&m_translator);
        else
            qCDebug(lcApp) << "Translation file not found";
    }
    if (!loaded)
        forgetTranslation(m_translator);
    if (wasTranslated || loaded)
        retranslateShownDocuments(m_engine);
}

// The program names are those of the one program table, translated where
// the table's names are (the context of Utils).
QString Application::getRaceName(const QString& idProgram) const
{
    return ProgramCodes::displayName(ProgramCodes::findRaceProgram(idProgram));
}

void Application::checkNewRelease()
{
    const QString current = getVersionNumber(true);
    if (const boost::optional<QString> published = ReleaseCheck::newerRelease(m_settings, current))
        emit newReleaseAvailable(current, *published);
}

namespace {

QVariant applicationProperty(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(name) : QVariant();
}

} // namespace

// Runs in the thread that issued the message, under the log handler's lock.
void Application::appendLogEntry(const QString& entry)
{
    m_logView.append(entry);
    notifyLogStringChanged();
}

// The user interface reads logString in its own thread, so the change is
// announced there; a burst of messages gives one announcement.
void Application::notifyLogStringChanged()
{
    if (m_logStringChangePending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_logStringChangePending = false;
            emit logStringChanged();
        },
        Qt::QueuedConnection);
}

void Application::setLogString(const QString& text)
{
    if (m_logView.text() == text)
        return;
    m_logView.setText(text);
    emit logStringChanged();
}

bool Application::isLogEnabled() const
{
    const QVariant enabled = applicationProperty("LOGFILE_ENABLED");
    return enabled.isValid() && enabled.toBool();
}

void Application::setIsLogEnabled(bool enabled)
{
    const QVariant current = applicationProperty("LOGFILE_ENABLED");
    if (current.isValid() && current.toBool() == enabled)
        return;
    setLogFileEnabled(enabled);
    emit isLogEnabledChanged();
}

void Application::resetLogFile()
{
    try {
        const QString logFile = applicationProperty("LOGFILE").toString();
        if (!logFile.isEmpty() && QFile::exists(logFile))
            QFile::remove(logFile);
    } catch (...) {
    }
}

// Copies the log file and the system logs beside it ("syslog*") into the
// folder of destFileName; every copy is tried even after one failed.
bool Application::copyLogFile(const QString& destFileName)
{
    try {
        const QString logFile = applicationProperty("LOGFILE").toString();
        bool copied = Utils::copyFile(logFile, destFileName);
        const QDir logDirectory = QFileInfo(logFile).absoluteDir();
        const QDir destDirectory = QFileInfo(destFileName).absoluteDir();
        const QStringList systemLogs =
            logDirectory.entryList({QStringLiteral("syslog*")}, QDir::Files, QDir::Unsorted);
        for (const QString& name : systemLogs)
            copied = Utils::copyFile(logDirectory.filePath(name), destDirectory.filePath(name)) && copied;
        m_databaseExportDirectory = destDirectory.absolutePath();
        m_settings.setValue(QStringLiteral("DatabaseExportDirectory"), m_databaseExportDirectory);
        return copied;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Application::copyLogFile", __FILE__, __LINE__);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
