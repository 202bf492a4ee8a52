// The running race's settings: the typed readers and the one writer of a
// setting, the save and load operations of the race's own keys and of its
// program's, and the export and import of a configuration file.
#include "race/runningrace.h"

#include "core/constants.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/entities/setting.h"
#include "core/kxexception.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/timingprogram.h"
#include "race/logcategories.h"
#include "race/otherracefile.h"
#include "race/settingkey.h"
#include "race/settingtext.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QUuid>

#include <exception>
#include <limits>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

// A settings file is named "<name>.qiv" (the suffix as written); any other
// name is a race database.
bool isSettingsFileName(const QString& fileName)
{
    return QFileInfo(fileName).suffix() == ConfigurationFileExtension;
}

QString configurationCodeOf(const Entities::EntityPtr<Entities::Race>& race)
{
    const Entities::EntityPtr<Entities::Configuration> configuration =
        race ? race->idConfiguration() : Entities::EntityPtr<Entities::Configuration>();
    return configuration ? configuration->idConfiguration() : QString();
}

const QString LapToBeStopKey = QStringLiteral("LapToBeStop");
const QString DelayRadioBEventKey = QStringLiteral("DelayRadioBEvent");

} // namespace

// --- Reading and writing one setting ---

QVariant RunningRace::loadValue(const QVariant& idRace, const QString& key)
{
    try {
        return m_settings.get(idRace, key);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QVariant();
    }
}

bool RunningRace::existsValue(const QVariant& idRace, const QString& key)
{
    return loadValue(idRace, key).isValid();
}

namespace {

// The stored value read by convert, or the default when the store has none.
template <typename T, typename Convert>
T convertedOr(const QVariant& stored, const T& defaultValue, Convert convert)
{
    return stored.isValid() ? T(convert(stored.toString())) : defaultValue;
}

// A blank text counts as no value.
template <typename T, typename Convert>
boost::optional<T> optionalOr(const QVariant& stored, const boost::optional<T>& defaultValue, Convert convert)
{
    const QString text = stored.toString();
    return stored.isValid() && !text.trimmed().isEmpty() ? boost::optional<T>(convert(text)) : defaultValue;
}

} // namespace

bool RunningRace::loadBoolValue(const QVariant& idRace, const QString& key, bool defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toBool);
}

int RunningRace::loadIntValue(const QVariant& idRace, const QString& key, int defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toInt);
}

uint RunningRace::loadUIntValue(const QVariant& idRace, const QString& key, uint defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toUInt);
}

int RunningRace::loadLongValue(const QVariant& idRace, const QString& key, int defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toLong32);
}

qlonglong RunningRace::loadLongLongValue(const QVariant& idRace, const QString& key, qlonglong defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toLongLong);
}

double RunningRace::loadDoubleValue(const QVariant& idRace, const QString& key, double defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, SettingText::toDouble);
}

QString RunningRace::loadStringValue(const QVariant& idRace, const QString& key, const QString& defaultValue)
{
    return convertedOr(loadValue(idRace, key), defaultValue, [](const QString& text) { return text; });
}

boost::optional<uint> RunningRace::loadOptionalUIntValue(const QVariant& idRace, const QString& key,
                                                         const boost::optional<uint>& defaultValue)
{
    return optionalOr(loadValue(idRace, key), defaultValue, SettingText::toUInt);
}

boost::optional<qlonglong> RunningRace::loadOptionalLongLongValue(const QVariant& idRace, const QString& key,
                                                                  const boost::optional<qlonglong>& defaultValue)
{
    return optionalOr(loadValue(idRace, key), defaultValue, SettingText::toLongLong);
}

// A race object without a race (one made for a computation) has no rows to
// write to.
void RunningRace::saveValue(const QString& key, const QString& value)
{
    if (!race()) {
        qCDebug(lcRace) << "Setting not saved: no race:" << key;
        return;
    }
    try {
        const auto setting = Entities::EntityPtr<Entities::Setting>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        setting->setidRace(race());
        setting->setParameterName(key);
        setting->setDataValue(value.isNull() ? QString(QLatin1String("")) : value);
        m_settings.add(setting);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// --- The race's own keys ---

void RunningRace::saveRunningRaceParameters(bool isXmlOrJsonFile)
{
    saveRunningRaceKeys(isXmlOrJsonFile);
    saveIsNormallyClosed();
    saveLinesStatus();
    saveLinesAssignment();
    saveHoldoffTimes();
    saveRunsForTotal();
    saveAverageSpeedLeng();
    saveRadioSpeedLeng();
    saveNoiseFilter();
}

// The current run, the forerunner mode and the displayboard number belong
// to this race and this device: a file or a linked device does not get them.
void RunningRace::saveRunningRaceKeys(bool isXmlOrJsonFile)
{
    saveValue(QStringLiteral("IdConfiguration"), configurationCodeOf(race()));
    saveSettingKeys(*this, *this, runningRaceKeys());
    saveValue(QStringLiteral("TimeRounding1"), SettingText::fromNumber(qlonglong(precisionTicks())));
    saveValue(QStringLiteral("TimeRounding2"), SettingText::fromNumber(qlonglong(roundingTicks())));
    saveValue(QStringLiteral("PenaltyOrder"), SettingText::fromNumber(int(penaltyOrder())));
    saveReferenceTimes();
    if (!isXmlOrJsonFile) {
        saveValue(QStringLiteral("CurrentRun"), SettingText::fromNumber(currentRun()));
        saveValue(QStringLiteral("IsForerunnerEnabled"), SettingText::fromBool(isForerunnerEnabled()));
        saveValue(QStringLiteral("DisplayboardNumber"), SettingText::fromNumber(displayboardNumber()));
    }
    saveValue(QStringLiteral("IsDisplayEventLockedWithPopup"), SettingText::fromBool(isDisplayEventLockedWithPopup()));
    saveReferenceData();
    saveValue(QStringLiteral("EmulatorDisplayboardType"), SettingText::fromNumber(int(emulatorDisplayboardType())));
    saveValue(QStringLiteral("EmulatorDisplayboardRows"), SettingText::fromNumber(emulatorDisplayboardRows()));
    saveValue(QStringLiteral("EmulatorDisplayboardColumns"), SettingText::fromNumber(emulatorDisplayboardColumns()));
    saveValue(QStringLiteral("EmulatorDisplayboardZoom"), SettingText::fromDouble(emulatorDisplayboardZoom()));
}

void RunningRace::saveNoiseFilter()
{
    saveSettingKeys(*this, *this, noiseFilterKeys());
}

void RunningRace::loadRunningRaceParameters(const QVariant& idRace, bool fromSettingsFile)
{
    loadRunningRaceKeys(idRace, fromSettingsFile);
    loadRunningRaceTables(idRace);
    loadSettingKeys(*this, idRace, *this, noiseFilterKeys());
}

void RunningRace::loadRunningRaceKeys(const QVariant& idRace, bool fromSettingsFile)
{
    loadSettingKeys(*this, idRace, *this, runningRaceKeys());
    // The threshold keeps its tenths of the unit, whatever unit it was
    // stored with.
    const qlonglong unit = loadLongLongValue(idRace, QStringLiteral("TimeRounding1"), unitOfPrecision(timePrecision()));
    const qlonglong threshold = loadLongLongValue(idRace, QStringLiteral("TimeRounding2"), 0);
    setTimeRounding(unit > 0 ? threshold * 10 / unit : 0);
    setPenaltyOrder(Qiv3Enum::PenaltyOrder(loadLongValue(idRace, QStringLiteral("PenaltyOrder"), Qiv3Enum::PENALTY_DESC)));
    loadRunScopedKeys(idRace, !fromSettingsFile && idRace == this->idRace());
    const bool lockedWithPopup = programType() == SingleStartProgram || programType() == GroupStartProgram;
    setIsDisplayEventLockedWithPopup(
        loadBoolValue(idRace, QStringLiteral("IsDisplayEventLockedWithPopup"), lockedWithPopup));

    // The emulator's keys are loaded, not changed: their setters would save
    // them again.
    m_emulatorDisplayboardType.store(Qiv3Enum::EmulatorDisplayboardType(loadLongValue(
        idRace, QStringLiteral("EmulatorDisplayboardType"), Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA)));
    m_emulatorDisplayboardRows.store(loadIntValue(idRace, QStringLiteral("EmulatorDisplayboardRows"), 1));
    m_emulatorDisplayboardColumns.store(loadIntValue(idRace, QStringLiteral("EmulatorDisplayboardColumns"), 1));
    m_emulatorDisplayboardZoom.store(float(loadDoubleValue(idRace, QStringLiteral("EmulatorDisplayboardZoom"), 1.0)));
    if (emulatorDisplayboardRows() != 1 || emulatorDisplayboardColumns() != 1)
        emit emulatorDisplayboardRowsChanged();
}

// The run, the forerunner mode and the displayboard number come only from
// the race's own rows; from elsewhere only a current run of 0 is taken.
void RunningRace::loadRunScopedKeys(const QVariant& idRace, bool ownRows)
{
    const QString runKey = QStringLiteral("CurrentRun");
    if (!ownRows) {
        if (existsValue(idRace, runKey) && loadUIntValue(idRace, runKey, 1) == 0 && assignCurrentRun(0))
            emit currentRunChanged();
        return;
    }
    assignCurrentRun(loadUIntValue(idRace, runKey, 1));
    emit currentRunChanged();
    const int formRun = currentRun() == 0 ? 1 : int(currentRun());
    setStartingListFormRun(formRun);
    setRankingFormRun(formRun);
    const bool forerunner = loadBoolValue(idRace, QStringLiteral("IsForerunnerEnabled"), false);
    assignIsForerunnerEnabled(forerunner);
    emit isForerunnerEnabledChanged(forerunner);
    m_displayboardNumber.store(loadIntValue(idRace, QStringLiteral("DisplayboardNumber"), 1));
    emit displayboardNumberChanged();
}

void RunningRace::saveRealTimeRankingParameters()
{
    if (RankingsListModelEx* model = realTimeRankingModel())
        saveValue(QStringLiteral("IsRealTimeRankingEnabled"), SettingText::fromBool(model->isEnabled()));
}

void RunningRace::loadRealTimeRankingParameters(const QVariant& idRace)
{
    if (RankingsListModelEx* model = realTimeRankingModel())
        model->loadIsEnabled(loadBoolValue(idRace, QStringLiteral("IsRealTimeRankingEnabled"), false));
}

// --- The programs' keys ---

bool RunningRace::isVersionWithRadioDelay() const
{
    const ApplicationState state = applicationState();
    return state.versionType && state.versionType() == Qiv3Enum::VARNOK_VERSION;
}

void RunningRace::saveLapToBeStop()
{
    saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
}

void RunningRace::loadLapToBeStop(const QVariant& idRace, uint defaultLaps)
{
    setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, defaultLaps));
}

void RunningRace::saveRadioDelay(qlonglong delay)
{
    saveValue(DelayRadioBEventKey, SettingText::fromNumber(delay));
}

boost::optional<qlonglong> RunningRace::loadRadioDelay(const QVariant& idRace)
{
    if (!isVersionWithRadioDelay())
        return boost::none;
    return loadLongLongValue(idRace, DelayRadioBEventKey, 0);
}

// The one program object that exists stores its running state.
void RunningRace::saveProgramRunningState()
{
    if (TimingProgram* timingProgram = program())
        timingProgram->saveRunningState();
}

void RunningRace::saveProgramParameters()
{
    if (const TimingProgram* timingProgram = program())
        timingProgram->saveSettings(*this);
}

void RunningRace::loadProgramParameters(const QVariant& idRace)
{
    if (TimingProgram* timingProgram = program())
        timingProgram->loadSettings(*this, idRace);
}

// --- Every parameter at once; configuration files ---

namespace {

// Pauses between the groups of a long save or load so that the screen stays
// alive; inside a session, what runs meanwhile is kept out of it.
void breathe(RaceSettings::Session* session)
{
    if (session)
        session->breathe();
    else
        Utils::processEvents(10);
}

} // namespace

bool RunningRace::saveRaceParameters(const QString& fileName)
{
    QMutexLocker lock(&parametersMutex());
    try {
        std::unique_ptr<RaceSettings::Session> file;
        if (!fileName.isEmpty())
            file = std::make_unique<RaceSettings::Session>(m_settings, fileName);
        // A closing race saves in one go: nothing of the user interface
        // may run in between any more.
        const auto pause = [&] {
            if (!m_closingRace)
                breathe(file.get());
        };
        pause();
        saveProgramRunningState();
        pause();
        saveRunningRaceParameters(bool(file));
        saveDeviceParameters();
        saveRealTimeRankingParameters();
        pause();
        saveProgramParameters();
        // The race's own list lives in its displayboard rows; a file takes
        // it as text.
        if (file)
            saveDisplayboards();
        pause();
        // Ending the session writes the file.
        file.reset();
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The loader takes only a name with the suffix for a settings file: a file
// written under any other name would be opened as a race database and
// could never be imported.
QString RunningRace::configurationFileName(const QString& fileName)
{
    if (fileName.isEmpty() || isSettingsFileName(fileName))
        return fileName;
    return fileName + QLatin1Char('.') + ConfigurationFileExtension;
}

bool RunningRace::exportConfiguration(const QString& fileName)
{
    // Without a name the parameters would go to the race's rows, not to a
    // file.
    const QString file = configurationFileName(fileName);
    if (file.isEmpty())
        return false;
    if (QFile::exists(file) && !QFile::remove(file)) {
        qCWarning(lcRace) << "Configuration not exported: the file cannot be replaced:" << file;
        return false;
    }
    return saveRaceParameters(file);
}

// The settings file the check looks at is the one imported: a name whose
// settings file exists means that file, as for the export and the check;
// any other name is another race's database.
bool RunningRace::importConfiguration(const QString& fileName)
{
    if (isSettingsFileName(fileName))
        return loadRaceParameters(fileName);
    const QString settingsFile = configurationFileName(fileName);
    return loadRaceParameters(QFile::exists(settingsFile) ? settingsFile : fileName);
}

// A file that is no settings file is another race's database.
bool RunningRace::loadRaceParameters(const QString& fileName)
{
    QMutexLocker lock(&parametersMutex());
    const QVariant race = idRace();
    if (!fileName.isEmpty() && !isSettingsFileName(fileName))
        return loadFromRaceDatabase(fileName);
    try {
        std::unique_ptr<RaceSettings::Session> file;
        if (!fileName.isEmpty()) {
            if (!QFile::exists(fileName)) {
                qCWarning(lcRace) << "Parameters not loaded: no settings file:" << fileName;
                return false;
            }
            file = std::make_unique<RaceSettings::Session>(m_settings, fileName);
        }
        breathe(file.get());
        loadRunningRaceParameters(race, bool(file));
        loadDeviceParameters(race);
        loadRealTimeRankingParameters(race);
        breathe(file.get());
        loadProgramParameters(race);
        loadDisplayboardsList(race);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The other race's parameters are taken, then its lists as the operator
// chooses, and all of it is saved into the open race's own rows at once. The
// other file is only read, on a connection of its own.
bool RunningRace::loadFromRaceDatabase(const QString& fileName)
{
    QMutexLocker lock(&parametersMutex());
    breathe(nullptr);
    OtherRaceFile other(fileName);
    const QVariant otherRace = other.firstRaceId();
    if (!otherRace.isValid())
        return false;
    try {
        QJsonObject settings = other.settings(otherRace);
        {
            RaceSettings::Session session(m_settings, settings);
            session.breathe();
            loadRunningRaceParameters(otherRace, false);
            loadDeviceParameters(otherRace);
            loadRealTimeRankingParameters(otherRace);
            session.breathe();
            loadProgramParameters(otherRace);
        }
        breathe(nullptr);
        const ImportedLists lists = chooseImportedLists(other, otherRace);
        breathe(nullptr);
        storeImportedLists(lists, idRace());
        // The athletes were stored past the athletes model, which lists them
        // only once it reads the race again.
        if (lists.takeAthletes && athletesModel())
            athletesModel()->refresh();
        if (lists.takeGroups && groupsModel())
            groupsModel()->refresh();
        if (lists.takeGroups && groupBibsModel())
            groupBibsModel()->refresh();
        return saveRaceParameters();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The displayboards always; the athletes, the groups with their bib ranges
// and the reference times only when the operator takes them (the reference
// times are already loaded: refused, they are cleared).
ImportedLists RunningRace::chooseImportedLists(OtherRaceFile& other, const QVariant& otherRace)
{
    const ApplicationState state = applicationState();
    const auto ask = [&state](const QString& question) {
        if (state.hideWaitPlease)
            state.hideWaitPlease();
        return state.askSure && state.askSure(question);
    };
    ImportedLists lists;
    lists.displayboards = other.rowsOfRace(QStringLiteral("Displayboards"), otherRace);
    const QVector<QSqlRecord> athletes = other.rowsOfRace(QStringLiteral("Athletes"), otherRace);
    if (!athletes.isEmpty() && ask(tr("Import athletes"))) {
        lists.athletes = athletes;
        lists.takeAthletes = true;
    }
    const QVector<QSqlRecord> groups = other.rowsOfRace(QStringLiteral("Groups"), otherRace);
    if (!groups.isEmpty() && ask(tr("Import groups"))) {
        breathe(nullptr);
        lists.groups = groups;
        lists.groupBibs = other.groupBibsOfRace(otherRace);
        lists.takeGroups = true;
    }
    if (!m_referenceData.snapshot().isEmpty() && !ask(tr("Import reference times")))
        m_referenceData.replace({});
    if (state.showWaitPlease)
        state.showWaitPlease(false, true);
    return lists;
}

bool RunningRace::checkToImportConfiguration(const QString& fileName)
{
    QMutexLocker lock(&parametersMutex());
    const QString settingsFile = configurationFileName(fileName);
    if (settingsFile.isEmpty() || !QFile::exists(settingsFile))
        return false;
    try {
        const RaceSettings::Session file(m_settings, settingsFile);
        const QString code = loadStringValue(idRace(), QStringLiteral("IdConfiguration"), QString());
        return !code.isEmpty() && code.split(QLatin1Char('_')).first() == programCode();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
