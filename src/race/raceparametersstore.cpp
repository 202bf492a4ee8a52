#include "race/raceparametersstore.h"

#include "core/constants.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "events/timingprogram.h"
#include "race/devicesettings.h"
#include "race/linetables.h"
#include "race/logcategories.h"
#include "race/otherracefile.h"
#include "race/runningrace.h"
#include "race/settingkey.h"
#include "race/settingtext.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutexLocker>

#include <exception>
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

} // namespace

// --- The race's own keys ---

void RaceParametersStore::saveRunningRaceParameters(bool isXmlOrJsonFile)
{
    saveRunningRaceKeys(isXmlOrJsonFile);
    LineTables(m_race).save();
}

// The current run, the forerunner mode and the displayboard number belong
// to this race and this device: a file or a linked device does not get them.
void RaceParametersStore::saveRunningRaceKeys(bool isXmlOrJsonFile)
{
    m_race.saveValue(QStringLiteral("IdConfiguration"), configurationCodeOf(m_race.race()));
    saveSettingKeys(m_race, m_race, runningRaceKeys());
    m_race.saveValue(QStringLiteral("TimeRounding1"), SettingText::fromNumber(qlonglong(m_race.precisionTicks())));
    m_race.saveValue(QStringLiteral("TimeRounding2"), SettingText::fromNumber(qlonglong(m_race.roundingTicks())));
    m_race.saveValue(QStringLiteral("PenaltyOrder"), SettingText::fromNumber(int(m_race.penaltyOrder())));
    LineTables(m_race).saveReferenceTimes();
    if (!isXmlOrJsonFile) {
        m_race.saveValue(RunningRace::CurrentRunKey, SettingText::fromNumber(m_race.currentRun()));
        m_race.saveValue(QStringLiteral("IsForerunnerEnabled"), SettingText::fromBool(m_race.isForerunnerEnabled()));
        m_race.saveValue(QStringLiteral("DisplayboardNumber"), SettingText::fromNumber(m_race.displayboardNumber()));
    }
    m_race.saveValue(QStringLiteral("IsDisplayEventLockedWithPopup"), SettingText::fromBool(m_race.isDisplayEventLockedWithPopup()));
    LineTables(m_race).saveReferenceData();
    m_race.saveValue(QStringLiteral("EmulatorDisplayboardType"), SettingText::fromNumber(int(m_race.emulatorDisplayboardType())));
    m_race.saveValue(QStringLiteral("EmulatorDisplayboardRows"), SettingText::fromNumber(m_race.emulatorDisplayboardRows()));
    m_race.saveValue(QStringLiteral("EmulatorDisplayboardColumns"), SettingText::fromNumber(m_race.emulatorDisplayboardColumns()));
    m_race.saveValue(QStringLiteral("EmulatorDisplayboardZoom"), SettingText::fromDouble(m_race.emulatorDisplayboardZoom()));
}

void RaceParametersStore::loadRunningRaceParameters(const QVariant& idRace, bool fromSettingsFile)
{
    loadRunningRaceKeys(idRace, fromSettingsFile);
    LineTables(m_race).load(idRace);
}

void RaceParametersStore::loadRunningRaceKeys(const QVariant& idRace, bool fromSettingsFile)
{
    loadSettingKeys(m_race, idRace, m_race, runningRaceKeys());
    // The threshold keeps its tenths of the unit, whatever unit it was
    // stored with.
    const qlonglong unit = m_race.loadLongLongValue(idRace, QStringLiteral("TimeRounding1"), RunningRace::unitOfPrecision(m_race.timePrecision()));
    const qlonglong threshold = m_race.loadLongLongValue(idRace, QStringLiteral("TimeRounding2"), 0);
    m_race.setTimeRounding(unit > 0 ? threshold * 10 / unit : 0);
    m_race.setPenaltyOrder(Qiv3Enum::PenaltyOrder(m_race.loadLongValue(idRace, QStringLiteral("PenaltyOrder"), Qiv3Enum::PENALTY_DESC)));
    loadRunScopedKeys(idRace, !fromSettingsFile && idRace == m_race.idRace());
    const bool lockedWithPopup = m_race.programType() == RunningRace::SingleStartProgram
                                 || m_race.programType() == RunningRace::GroupStartProgram;
    m_race.setIsDisplayEventLockedWithPopup(
        m_race.loadBoolValue(idRace, QStringLiteral("IsDisplayEventLockedWithPopup"), lockedWithPopup));

    // The emulator's keys are loaded, not changed: their setters would save
    // them again.
    m_race.m_emulatorDisplayboardType.store(Qiv3Enum::EmulatorDisplayboardType(m_race.loadLongValue(
        idRace, QStringLiteral("EmulatorDisplayboardType"), Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA)));
    m_race.m_emulatorDisplayboardRows.store(m_race.loadIntValue(idRace, QStringLiteral("EmulatorDisplayboardRows"), 1));
    m_race.m_emulatorDisplayboardColumns.store(m_race.loadIntValue(idRace, QStringLiteral("EmulatorDisplayboardColumns"), 1));
    m_race.m_emulatorDisplayboardZoom.store(float(m_race.loadDoubleValue(idRace, QStringLiteral("EmulatorDisplayboardZoom"), 1.0)));
    if (m_race.emulatorDisplayboardRows() != 1 || m_race.emulatorDisplayboardColumns() != 1)
        emit m_race.emulatorDisplayboardRowsChanged();
}

// The run, the forerunner mode and the displayboard number come only from
// the race's own rows; from elsewhere only a current run of 0 is taken.
void RaceParametersStore::loadRunScopedKeys(const QVariant& idRace, bool ownRows)
{
    const QString& runKey = RunningRace::CurrentRunKey;
    if (!ownRows) {
        if (m_race.existsValue(idRace, runKey) && m_race.loadUIntValue(idRace, runKey, 1) == 0 && m_race.assignCurrentRun(0))
            emit m_race.currentRunChanged();
        return;
    }
    m_race.assignCurrentRun(m_race.loadUIntValue(idRace, runKey, 1));
    emit m_race.currentRunChanged();
    const int formRun = m_race.currentRun() == 0 ? 1 : int(m_race.currentRun());
    m_race.setStartingListFormRun(formRun);
    m_race.setRankingFormRun(formRun);
    const bool forerunner = m_race.loadBoolValue(idRace, QStringLiteral("IsForerunnerEnabled"), false);
    m_race.assignIsForerunnerEnabled(forerunner);
    emit m_race.isForerunnerEnabledChanged(forerunner);
    m_race.m_displayboardNumber.store(m_race.loadIntValue(idRace, QStringLiteral("DisplayboardNumber"), 1));
    emit m_race.displayboardNumberChanged();
}

void RaceParametersStore::saveRealTimeRankingParameters()
{
    if (RankingsListModelEx* model = m_race.realTimeRankingModel())
        m_race.saveValue(QStringLiteral("IsRealTimeRankingEnabled"), SettingText::fromBool(model->isEnabled()));
}

void RaceParametersStore::loadRealTimeRankingParameters(const QVariant& idRace)
{
    if (RankingsListModelEx* model = m_race.realTimeRankingModel())
        model->loadIsEnabled(m_race.loadBoolValue(idRace, QStringLiteral("IsRealTimeRankingEnabled"), false));
}

// The one program object that exists stores its running state.
void RaceParametersStore::saveProgramRunningState()
{
    if (TimingProgram* timingProgram = m_race.program())
        timingProgram->saveRunningState();
}

void RaceParametersStore::saveProgramParameters()
{
    if (const TimingProgram* timingProgram = m_race.program())
        timingProgram->saveSettings(m_race);
}

void RaceParametersStore::loadProgramParameters(const QVariant& idRace)
{
    if (TimingProgram* timingProgram = m_race.program())
        timingProgram->loadSettings(m_race, idRace);
}

// --- Every parameter at once; configuration files ---

namespace {

// Lets the user interface run between the groups of a long save or load so
// that the screen stays alive; inside a session, what runs meanwhile is kept
// out of it.
void breathe(RaceSettings::Session* session)
{
    if (session)
        session->breathe();
    else
        Utils::processEvents(0);
}

} // namespace

bool RaceParametersStore::save(const QString& fileName)
{
    QMutexLocker lock(&m_race.parametersMutex());
    try {
        std::unique_ptr<RaceSettings::Session> file;
        if (!fileName.isEmpty())
            file = std::make_unique<RaceSettings::Session>(m_race.settings(), fileName);
        // A closing race saves in one go: nothing of the user interface
        // may run in between any more.
        const auto pause = [&] {
            if (!m_race.m_closingRace)
                breathe(file.get());
        };
        pause();
        saveProgramRunningState();
        pause();
        saveRunningRaceParameters(bool(file));
        DeviceSettings(m_race).save();
        saveRealTimeRankingParameters();
        pause();
        saveProgramParameters();
        // The race's own list lives in its displayboard rows; a file takes
        // it as text.
        if (file)
            DeviceSettings(m_race).saveDisplayboards();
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
QString RaceParametersStore::configurationFileName(const QString& fileName)
{
    if (fileName.isEmpty() || isSettingsFileName(fileName))
        return fileName;
    return fileName + QLatin1Char('.') + ConfigurationFileExtension;
}

bool RaceParametersStore::exportConfiguration(const QString& fileName)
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
    return save(file);
}

// The settings file the check looks at is the one imported: a name whose
// settings file exists means that file, as for the export and the check;
// any other name is another race's database.
bool RaceParametersStore::importConfiguration(const QString& fileName)
{
    if (isSettingsFileName(fileName))
        return load(fileName);
    const QString settingsFile = configurationFileName(fileName);
    return load(QFile::exists(settingsFile) ? settingsFile : fileName);
}

// A file that is no settings file is another race's database.
bool RaceParametersStore::load(const QString& fileName)
{
    QMutexLocker lock(&m_race.parametersMutex());
    const QVariant race = m_race.idRace();
    if (!fileName.isEmpty() && !isSettingsFileName(fileName))
        return loadFromRaceDatabase(fileName);
    try {
        std::unique_ptr<RaceSettings::Session> file;
        if (!fileName.isEmpty()) {
            if (!QFile::exists(fileName)) {
                qCWarning(lcRace) << "Parameters not loaded: no settings file:" << fileName;
                return false;
            }
            file = std::make_unique<RaceSettings::Session>(m_race.settings(), fileName);
        }
        breathe(file.get());
        loadRunningRaceParameters(race, bool(file));
        DeviceSettings(m_race).load(race);
        loadRealTimeRankingParameters(race);
        breathe(file.get());
        loadProgramParameters(race);
        DeviceSettings(m_race).loadDisplayboardsList(race);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The other race's parameters are taken, then its lists as the operator
// chooses, and all of it is saved into the open race's own rows at once. The
// other file is only read, on a connection of its own.
bool RaceParametersStore::loadFromRaceDatabase(const QString& fileName)
{
    QMutexLocker lock(&m_race.parametersMutex());
    breathe(nullptr);
    OtherRaceFile other(fileName);
    const QVariant otherRace = other.firstRaceId();
    if (!otherRace.isValid())
        return false;
    try {
        QJsonObject settings = other.settings(otherRace);
        {
            RaceSettings::Session session(m_race.settings(), settings);
            session.breathe();
            loadRunningRaceParameters(otherRace, false);
            DeviceSettings(m_race).load(otherRace);
            loadRealTimeRankingParameters(otherRace);
            session.breathe();
            loadProgramParameters(otherRace);
        }
        breathe(nullptr);
        const ImportedLists lists = chooseImportedLists(other, otherRace);
        breathe(nullptr);
        storeImportedLists(lists, m_race.idRace());
        // The athletes were stored past the athletes model, which lists them
        // only once it reads the race again.
        if (lists.takeAthletes && m_race.athletesModel())
            m_race.athletesModel()->refresh();
        if (lists.takeGroups && m_race.groupsModel())
            m_race.groupsModel()->refresh();
        if (lists.takeGroups && m_race.groupBibsModel())
            m_race.groupBibsModel()->refresh();
        return save();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// The displayboards always; the athletes, the groups with their bib ranges
// and the reference times only when the operator takes them (the reference
// times are already loaded: refused, they are cleared).
ImportedLists RaceParametersStore::chooseImportedLists(OtherRaceFile& other, const QVariant& otherRace)
{
    const RunningRace::ApplicationState state = m_race.applicationState();
    const auto ask = [&state](const QString& question) {
        if (state.hideWaitPlease)
            state.hideWaitPlease();
        return state.askSure && state.askSure(question);
    };
    ImportedLists lists;
    lists.displayboards = other.rowsOfRace(QStringLiteral("Displayboards"), otherRace);
    const QVector<QSqlRecord> athletes = other.rowsOfRace(QStringLiteral("Athletes"), otherRace);
    if (!athletes.isEmpty() && ask(RunningRace::tr("Import athletes"))) {
        lists.athletes = athletes;
        lists.takeAthletes = true;
    }
    const QVector<QSqlRecord> groups = other.rowsOfRace(QStringLiteral("Groups"), otherRace);
    if (!groups.isEmpty() && ask(RunningRace::tr("Import groups"))) {
        breathe(nullptr);
        lists.groups = groups;
        lists.groupBibs = other.groupBibsOfRace(otherRace);
        lists.takeGroups = true;
    }
    if (!m_race.m_referenceData.snapshot().isEmpty() && !ask(RunningRace::tr("Import reference times")))
        m_race.m_referenceData.replace({});
    if (state.showWaitPlease)
        state.showWaitPlease(false, true);
    return lists;
}

bool RaceParametersStore::checkToImportConfiguration(const QString& fileName)
{
    QMutexLocker lock(&m_race.parametersMutex());
    const QString settingsFile = configurationFileName(fileName);
    if (settingsFile.isEmpty() || !QFile::exists(settingsFile))
        return false;
    try {
        const RaceSettings::Session file(m_race.settings(), settingsFile);
        const QString code = m_race.loadStringValue(m_race.idRace(), QStringLiteral("IdConfiguration"), QString());
        return !code.isEmpty() && code.split(QLatin1Char('_')).first() == m_race.programCode();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
