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
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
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

void RunningRace::saveSingleStartParameters()
{
    if (PrgSingleStart* program = prgSingleStart()) {
        saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
        saveSettingKeys(*this, *program, PrgSingleStart::settingKeys());
        saveValue(DelayRadioBEventKey, SettingText::fromNumber(program->delayRadioBEvent()));
    }
}

void RunningRace::loadSingleStartParameters(const QVariant& idRace)
{
    if (PrgSingleStart* program = prgSingleStart()) {
        setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, 0));
        loadSettingKeys(*this, idRace, *program, PrgSingleStart::settingKeys());
        if (isVersionWithRadioDelay())
            program->setDelayRadioBEvent(loadLongLongValue(idRace, DelayRadioBEventKey, 0));
    }
}

void RunningRace::savePcOnlineParameters()
{
    if (PrgPcOnline* program = prgPcOnline())
        saveSettingKeys(*this, *program, PrgPcOnline::settingKeys());
}

void RunningRace::loadPcOnlineParameters(const QVariant& idRace)
{
    if (PrgPcOnline* program = prgPcOnline())
        loadSettingKeys(*this, idRace, *program, PrgPcOnline::settingKeys());
}

void RunningRace::saveSimpleStopwatchParameters()
{
    if (PrgSimpleStopwatch* program = prgSimpleStopwatch()) {
        saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
        saveSettingKeys(*this, *program, PrgSimpleStopwatch::settingKeys());
    }
}

void RunningRace::loadSimpleStopwatchParameters(const QVariant& idRace)
{
    if (PrgSimpleStopwatch* program = prgSimpleStopwatch()) {
        setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, 0));
        loadSettingKeys(*this, idRace, *program, PrgSimpleStopwatch::settingKeys());
    }
}

void RunningRace::saveShowJumpingParameters()
{
    if (PrgShowJumping* program = prgShowJumping()) {
        saveSettingKeys(*this, *program, PrgShowJumping::settingKeys());
        saveValue(DelayRadioBEventKey, SettingText::fromNumber(program->delayRadioBEvent()));
    }
}

void RunningRace::loadShowJumpingParameters(const QVariant& idRace)
{
    if (PrgShowJumping* program = prgShowJumping()) {
        loadSettingKeys(*this, idRace, *program, PrgShowJumping::settingKeys());
        if (isVersionWithRadioDelay())
            program->setDelayRadioBEvent(loadLongLongValue(idRace, DelayRadioBEventKey, 0));
        emit program->refreshSettings();
    }
}

namespace {

const QString SpecialLengthsKey = QStringLiteral("SpecialLengths");
const QString RowingCurrentRunKey = QStringLiteral("IsAssignRowingEventsOnlyToCurrentRun");

} // namespace

void RunningRace::saveSwimmingParameters()
{
    if (PrgSwimming* program = prgSwimming()) {
        saveSettingKeys(*this, *program, PrgSwimming::settingKeys());
        saveValue(SpecialLengthsKey, SettingText::writeTable(program->specialLengths()));
        saveValue(RowingCurrentRunKey, SettingText::fromBool(program->isAssignRowingEventsOnlyToCurrentRun()));
    }
}

void RunningRace::loadSwimmingParameters(const QVariant& idRace)
{
    if (PrgSwimming* program = prgSwimming()) {
        loadSettingKeys(*this, idRace, *program, PrgSwimming::settingKeys());
        QMap<int, uint> lengths = program->specialLengths();
        SettingText::readTable(loadStringValue(idRace, SpecialLengthsKey, QString()), lengths);
        program->setSpecialLengths(lengths);
        const bool rowingWithoutNumbers = program->configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
        program->setIsAssignRowingEventsOnlyToCurrentRun(loadBoolValue(idRace, RowingCurrentRunKey, rowingWithoutNumbers));
        emit program->isStaticRankingOnDisplayboardChanged();
    }
}

void RunningRace::saveParallelSlalomParameters()
{
    if (PrgParallelSlalom* program = prgParallelSlalom()) {
        saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
        saveSettingKeys(*this, *program, PrgParallelSlalom::settingKeys());
    }
}

void RunningRace::loadParallelSlalomParameters(const QVariant& idRace)
{
    if (PrgParallelSlalom* program = prgParallelSlalom()) {
        setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, 0));
        loadSettingKeys(*this, idRace, *program, PrgParallelSlalom::settingKeys());
    }
}

void RunningRace::saveDualTimerParameters()
{
    if (PrgDualTimer* program = prgDualTimer()) {
        saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
        saveSettingKeys(*this, *program, PrgDualTimer::settingKeys());
    }
}

// A dual timer race times four laps unless told otherwise.
void RunningRace::loadDualTimerParameters(const QVariant& idRace)
{
    constexpr uint DualTimerLaps = 4;
    if (PrgDualTimer* program = prgDualTimer()) {
        setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, DualTimerLaps));
        loadSettingKeys(*this, idRace, *program, PrgDualTimer::settingKeys());
    }
}

void RunningRace::saveTrainingLightParameters()
{
    if (PrgTrainingLight* program = prgTrainingLight())
        saveSettingKeys(*this, *program, PrgTrainingLight::settingKeys());
}

void RunningRace::loadTrainingLightParameters(const QVariant& idRace)
{
    if (PrgTrainingLight* program = prgTrainingLight())
        loadSettingKeys(*this, idRace, *program, PrgTrainingLight::settingKeys());
}

namespace {

const QString TubesSequenceKey = QStringLiteral("TubesSequence");

QString tubesSequenceText(const QVector<PrgVintageCarsTraining::TubePair>& sequence)
{
    QJsonArray pairs;
    for (const PrgVintageCarsTraining::TubePair& pair : sequence)
        pairs.append(QJsonObject{{QStringLiteral("fromTube"), pair.fromTube}, {QStringLiteral("toTube"), pair.toTube}});
    return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

int tubeOf(const QJsonObject& pair, const char* name)
{
    const boost::optional<qint64> tube = SettingText::integerOf(pair.value(QLatin1String(name)));
    return tube && *tube >= std::numeric_limits<int>::min() && *tube <= std::numeric_limits<int>::max() ? int(*tube)
                                                                                                         : 0;
}

// The sequence of a "TubesSequence" text; none when the text is no list
// (logged).
boost::optional<QVector<PrgVintageCarsTraining::TubePair>> tubesSequenceOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcRace) << "Tube sequence kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QVector<PrgVintageCarsTraining::TubePair> sequence;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject pair = element.toObject();
        sequence.append({tubeOf(pair, "fromTube"), tubeOf(pair, "toTube")});
    }
    return sequence;
}

} // namespace

void RunningRace::saveVintageCarsTrainingParameters()
{
    if (PrgVintageCarsTraining* program = prgVintageCarsTraining())
        saveValue(TubesSequenceKey, tubesSequenceText(program->tubesSequence()));
}

void RunningRace::loadVintageCarsTrainingParameters(const QVariant& idRace)
{
    PrgVintageCarsTraining* program = prgVintageCarsTraining();
    if (!program)
        return;
    const QString text = loadStringValue(idRace, TubesSequenceKey, QString());
    if (text.isEmpty())
        return;
    if (const auto sequence = tubesSequenceOf(text))
        program->setTubesSequence(*sequence);
}

// The one program object that exists stores its running state.
void RunningRace::saveProgramRunningState()
{
    if (PrgSingleStart* program = prgSingleStart())
        program->saveCurrentNumbers();
    else if (PrgSimpleStopwatch* stopwatch = prgSimpleStopwatch())
        stopwatch->saveCurrentNumbers();
    else if (PrgPcOnline* pcOnline = prgPcOnline())
        pcOnline->saveCurrentNumbers();
    else if (PrgShowJumping* showJumping = prgShowJumping())
        showJumping->saveCurrentParameters();
    else if (PrgSwimming* swimming = prgSwimming())
        swimming->saveCurrentNumbers();
    else if (PrgBaseDual* dual = prgBaseDual())
        dual->saveCurrentParameters();
    else if (PrgTrainingLight* trainingLight = prgTrainingLight())
        trainingLight->saveCurrentParameters();
    else if (PrgVintageCarsTraining* vintageCars = prgVintageCarsTraining())
        vintageCars->saveCurrentParameters();
}

// Each saver and loader does nothing unless its program object exists.
void RunningRace::saveProgramParameters()
{
    saveSingleStartParameters();
    saveSimpleStopwatchParameters();
    savePcOnlineParameters();
    saveShowJumpingParameters();
    saveSwimmingParameters();
    saveParallelSlalomParameters();
    saveDualTimerParameters();
    saveTrainingLightParameters();
    saveVintageCarsTrainingParameters();
}

void RunningRace::loadProgramParameters(const QVariant& idRace)
{
    loadSingleStartParameters(idRace);
    loadPcOnlineParameters(idRace);
    loadSimpleStopwatchParameters(idRace);
    loadShowJumpingParameters(idRace);
    loadSwimmingParameters(idRace);
    loadParallelSlalomParameters(idRace);
    loadDualTimerParameters(idRace);
    loadTrainingLightParameters(idRace);
    loadVintageCarsTrainingParameters(idRace);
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
