// The running race's settings: the typed readers and the one writer of a
// setting, the keys the programs keep for the race, and the race's entries
// to the concerns that save, load and exchange its parameters and tables.
#include "race/runningrace.h"

#include "core/constants.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/entities/setting.h"
#include "core/kxexception.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/timingprogram.h"
#include "race/devicesettings.h"
#include "race/linetables.h"
#include "race/logcategories.h"
#include "race/raceparametersexchange.h"
#include "race/raceparametersstore.h"
#include "race/settingtext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// Saving and loading share these constants. Changing a text makes values already stored under the
// old one read as absent, so the loaders fall back to their defaults.
const QString LapToBeStopKey = QStringLiteral("LapToBeStop");
const QString DelayRadioBEventKey = QStringLiteral("DelayRadioBEvent");

} // namespace

// --- Reading and writing one setting ---

QVariant RunningRace::loadValue(const QVariant& idRace, const QString& key)
{
    try {
        return m_settings.get(idRace, key);
    } catch (const std::exception& failure) {
        // A failed read is logged and then looks the same as a missing setting, so the typed
        // readers below answer with their default instead of passing the exception on.
        KX_LOG_EXCEPTION(failure);
        return QVariant();
    }
}

// Only the variant's validity counts, so a stored blank text exists, while a read that failed
// gives false like a missing key.
bool RunningRace::existsValue(const QVariant& idRace, const QString& key)
{
    return loadValue(idRace, key).isValid();
}

namespace {

// The stored value read by convert, or the default when the store has none.
template <typename T, typename Convert>
T convertedOr(const QVariant& stored, const T& defaultValue, Convert convert)
{
    // Only a missing value takes the default. A stored blank text still goes through convert, and
    // whatever that makes of it wins over defaultValue.
    return stored.isValid() ? T(convert(stored.toString())) : defaultValue;
}

// A blank text counts as no value.
template <typename T, typename Convert>
boost::optional<T> optionalOr(const QVariant& stored, const boost::optional<T>& defaultValue, Convert convert)
{
    // The text is trimmed for the test only; convert gets it as stored. A stored text of two
    // spaces gives the default, which may itself be none, while "12" goes to convert.
    const QString text = stored.toString();
    return stored.isValid() && !text.trimmed().isEmpty() ? boost::optional<T>(convert(text)) : defaultValue;
}

} // namespace

// The typed loaders differ in little but the converter they pass. They take the race's id as an
// argument, so the settings of another race can be read too, whereas saveValue writes for race()
// alone.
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
    // The text comes back unchanged, so a stored blank one is returned as it is and does not give
    // way to the default.
    return convertedOr(loadValue(idRace, key), defaultValue, [](const QString& text) { return text; });
}

// Lets a caller tell "not set" from a number: with none as the default, a missing or blank setting
// gives none, where loadUIntValue would need some number to stand for it.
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
    // Tested before anything is built, so no Setting is ever created with a null race. The caller
    // gets no sign of it but the debug line.
    if (!race()) {
        qCDebug(lcRace) << "Setting not saved: no race:" << key;
        return;
    }
    try {
        // Each save builds a new Setting under a fresh UUID and hands it to m_settings; no row
        // already stored for the key is looked up or changed here.
        const auto setting = Entities::EntityPtr<Entities::Setting>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        setting->setidRace(race());
        setting->setParameterName(key);
        // A null QString becomes an empty but non-null one, so the data value is never set to
        // null. Other texts, blank ones included, pass unchanged.
        setting->setDataValue(value.isNull() ? QString(QLatin1String("")) : value);
        m_settings.add(setting);
    } catch (const std::exception& failure) {
        // The failure ends here: callers such as saveLapToBeStop return normally although nothing
        // may have been stored.
        KX_LOG_EXCEPTION(failure);
    }
}

// --- The programs' keys ---

bool RunningRace::isVersionWithRadioDelay() const
{
    const ApplicationState state = applicationState();
    // The callback may be unset, so it is tested before it is called; without it the version
    // counts as one without radio delay.
    return state.versionType && state.versionType() == Qiv3Enum::VARNOK_VERSION;
}

void RunningRace::saveLapToBeStop()
{
    saveValue(LapToBeStopKey, SettingText::fromNumber(lapToBeStop()));
}

void RunningRace::loadLapToBeStop(const QVariant& idRace, uint defaultLaps)
{
    // The count is set on this race even when idRace names another one. With nothing stored
    // defaultLaps is set, so an earlier count does not linger.
    setLapToBeStop(loadUIntValue(idRace, LapToBeStopKey, defaultLaps));
}

void RunningRace::saveRadioDelay(qlonglong delay)
{
    saveValue(DelayRadioBEventKey, SettingText::fromNumber(delay));
}

// None and 0 differ: none means that this version has no radio delay, 0 that it has one but
// nothing is stored. A stored "250" is read only in a version with the delay; in others the store
// is not even asked.
boost::optional<qlonglong> RunningRace::loadRadioDelay(const QVariant& idRace)
{
    if (!isVersionWithRadioDelay())
        return boost::none;
    return loadLongLongValue(idRace, DelayRadioBEventKey, 0);
}

// --- Every parameter at once (RaceParametersStore) ---

bool RunningRace::saveRaceParameters(const QString& fileName)
{
    // The store object is built on this race for the one call and dropped afterwards, so nothing
    // kept in it carries over to the next save or load.
    return RaceParametersStore(*this).save(fileName);
}

bool RunningRace::loadRaceParameters(const QString& fileName)
{
    return RaceParametersStore(*this).load(fileName);
}

bool RunningRace::exportConfiguration(const QString& fileName)
{
    return RaceParametersStore(*this).exportConfiguration(fileName);
}

bool RunningRace::importConfiguration(const QString& fileName)
{
    return RaceParametersStore(*this).importConfiguration(fileName);
}

bool RunningRace::checkToImportConfiguration(const QString& fileName)
{
    return RaceParametersStore(*this).checkToImportConfiguration(fileName);
}

QString RunningRace::configurationFileName(const QString& fileName)
{
    return RaceParametersStore::configurationFileName(fileName);
}

void RunningRace::saveRunningRaceParameters(bool isXmlOrJsonFile)
{
    RaceParametersStore(*this).saveRunningRaceParameters(isXmlOrJsonFile);
}

void RunningRace::saveRealTimeRankingParameters()
{
    RaceParametersStore(*this).saveRealTimeRankingParameters();
}

void RunningRace::saveDisplayboardParameters()
{
    DeviceSettings(*this).saveDisplayboardParameters();
}

void RunningRace::saveSemaParameters()
{
    DeviceSettings(*this).saveSemaParameters();
}

void RunningRace::savePrinterParameters()
{
    DeviceSettings(*this).savePrinterParameters();
}

void RunningRace::saveSerialParameters()
{
    DeviceSettings(*this).saveSerialParameters();
}

void RunningRace::saveModemParameters()
{
    DeviceSettings(*this).saveModemParameters();
}

QString RunningRace::raceName() const
{
    // Without a race the result is a null QString, which also tests as empty.
    return race() ? race()->RaceName() : QString();
}

// --- Exchange with linked devices (RaceParametersExchange) ---

QString RunningRace::getJsonRaceParameters(bool completeParameters, bool framed)
{
    // Unlike the store and device helpers above, the exchange is a member that lasts between
    // calls, and it must exist before this method, sendNetData or convertJSonArray is called.
    return m_exchange->getJsonRaceParameters(completeParameters, framed);
}

QString RunningRace::convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed)
{
    // Called on the class, so it needs no exchange object and is given nothing of this race.
    return RaceParametersExchange::convertToJSonString(section, parameters, framed);
}

void RunningRace::sendNetData(bool completeParameters, bool force)
{
    m_exchange->sendNetData(completeParameters, force);
}

void RunningRace::convertJSonArray(const QString& section, const QJsonArray& array)
{
    m_exchange->convertJSonArray(section, array);
}

// --- The per-channel tables (LineTables) ---

bool RunningRace::importReferenceData(int bibNumber, int run, int seconds)
{
    return LineTables(*this).importReferenceData(bibNumber, run, seconds);
}

void RunningRace::setHoldoffTimesManuals(qlonglong holdoffMillis)
{
    // The table is changed before it is saved; in the reverse order the stored holdoff times would
    // lack the new value. The flag is all that sets this method apart from setHoldoffTimesTubes.
    setWiredHoldoff(holdoffMillis, true);
    saveHoldoffTimes();
}

void RunningRace::setHoldoffTimesTubes(qlonglong holdoffMillis)
{
    setWiredHoldoff(holdoffMillis, false);
    saveHoldoffTimes();
}

// Each saves its one table.
#define KX_RACE_TABLE_SAVE(name)                                                                        \
    void RunningRace::name() { LineTables(*this).name(); }
// The name given is both the RunningRace method defined and the LineTables method it calls, so a
// new table needs the same name declared in both classes.
KX_RACE_TABLE_SAVE(saveLinesAssignment)
KX_RACE_TABLE_SAVE(saveHoldoffTimes)
KX_RACE_TABLE_SAVE(saveLinesStatus)
KX_RACE_TABLE_SAVE(saveIsNormallyClosed)
KX_RACE_TABLE_SAVE(saveAverageSpeedLeng)
KX_RACE_TABLE_SAVE(saveRadioSpeedLeng)
KX_RACE_TABLE_SAVE(saveReferenceTimes)
KX_RACE_TABLE_SAVE(saveReferenceData)
KX_RACE_TABLE_SAVE(saveRunsForTotal)
KX_RACE_TABLE_SAVE(saveNoiseFilter)
#undef KX_RACE_TABLE_SAVE

} // namespace Kx::Qiv3::UI
