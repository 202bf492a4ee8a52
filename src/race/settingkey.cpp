/*
 * Moves settings between an object's Qt properties and the store behind RunningRace, guided by
 * tables of SettingKey rows. Saving reads the property, makes a text of it by the row's kind and
 * passes that to saveValue. Loading picks the load call that fits the kind, gives it a fallback
 * and writes the answer into the property. Both directions find the property by name at run time,
 * so a misspelt name shows up as a logged warning and a skipped key rather than a compile error.
 */
#include "race/settingkey.h"

#include "race/logcategories.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMetaProperty>
#include <QObject>

namespace Kx::Qiv3::UI {

const SettingKeys& runningRaceKeys()
{
    using K = SettingKind;
    // Built on the first call and shared by reference from then on. The enumeration defaults are
    // cast to int or uint so that the QVariant holds a plain number, which readValue takes out
    // again with toInt or toUInt. A new row needs a kind that fits its default.
    static const SettingKeys keys{
        {"TimePrecision", "timePrecision", K::UInt, uint(Qiv3Enum::TIME_PRECISION_CEN)},
        {"IsCronoCut", "isCronoCut", K::Bool, false},
        {"IsIaafRule", "isIaafRule", K::Bool, false},
        {"IsGapEnabled", "isGapEnabled", K::Bool, true},
        {"SpeedUnit", "speedUnit", K::Long32, int(Qiv3Enum::SPEED_UNIT_KMH)},
        {"SpeedMaxRange", "speedMaxRange", K::Long32, int(Qiv3Enum::M_CM)},
        {"DisplayMode", "displayMode", K::Long32, int(Qiv3Enum::SHOW_MANCHE)},
        {"IsMultibase", "isMultibase", K::Bool, true},
        {"IsOnlySeconds", "isOnlySeconds", K::Bool, false},
        {"RankType", "rankType", K::Long32, int(Qiv3Enum::ORDINAL)},
        {"TieMode", "tieMode", K::Long32, int(Qiv3Enum::TIE_ARRIVAL_ORDER)},
        {"BestTimeOfRuns", "bestTimeOfRuns", K::UInt, 0U},
        {"IsHandlePenaltiesWithoutTimes", "isHandlePenaltiesWithoutTimes", K::Bool, false},
        {"IsQuessaFilterEnabled", "isQuessaFilterEnabled", K::Bool, false},
        {"UseAveragePenalty", "useAveragePenalty", K::Bool, false},
        {"PenaltyMode", "penaltyMode", K::Long32, int(Qiv3Enum::PENALTY_MODE_POINT)},
        {"PenaltyFactorInTime", "penaltyFactorInTime", K::LongLong, 0LL},
        {"ReferenceTimeType", "referenceTimeType", K::Long32, int(Qiv3Enum::TEMPO_DI_RIFERIMENTO_LAP)},
        {"MaxReferenceTime", "maxReferenceTime", K::LongLong, 0LL},
        {"PrecisionReferenceTime", "precisionReferenceTime", K::Long32, int(Qiv3Enum::POINT_PRECISION_UNIT)},
        {"IsUseAthleteReferenceTime", "isUseAthleteReferenceTime", K::Bool, false},
        {"PointPrecision", "pointPrecision", K::Long32, int(Qiv3Enum::POINT_PRECISION_UNIT)},
        {"PenaltyPointVisualizationMode", "penaltyPointVisualizationMode", K::Long32, int(Qiv3Enum::PEN)},
        {"LockKeyDeleteEvents", "lockKeyDeleteEvents", K::Bool, false},
        {"IsPrintDataFromNet", "isPrintDataFromNet", K::Bool, true},
        {"IsSendConfigurationFromNet", "isSendConfigurationFromNet", K::Bool, true},
        {"IsSendStartGroupForAll", "isSendStartGroupForAll", K::Bool, false},
        {"IsGroupRunEnabled", "isGroupRunEnabled", K::Bool, false},
        {"TimeToRefreshListView", "timeToRefreshListView", K::Int, 0},
        {"IsCreateNewEventAfterChanges", "isCreateNewEventAfterChanges", K::Bool, false},
    };
    return keys;
}

// The race starts with every filter on; a key that is absent reads as off
// except for the start lines.
const SettingKeys& noiseFilterKeys()
{
    using K = SettingKind;
    // These defaults matter only on loading: saveSettingKeys writes what the properties hold and
    // does not look at them.
    static const SettingKeys keys{
        {"IsNoiseFilterStartOn", "isNoiseFilterStartOn", K::Bool, true},
        {"IsNoiseFilterLapOn", "isNoiseFilterLapOn", K::Bool, false},
        {"IsNoiseFilterStopOn", "isNoiseFilterStopOn", K::Bool, false},
        {"IsNoiseFilterAuxOn", "isNoiseFilterAuxOn", K::Bool, false},
    };
    return keys;
}

namespace {

// The lookup covers properties declared with Q_PROPERTY, those of the object's most derived class
// included, but not dynamic ones. An unknown name gives index -1, for which Qt returns an invalid
// property, so callers need only test isValid().
QMetaProperty propertyOf(const QObject& object, const SettingKey& key)
{
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(key.property));
    if (!property.isValid())
        qCWarning(lcRace) << "Setting" << key.key << "has no property" << key.property << "in" << meta->className();
    return property;
}

// An enumeration reads as its number.
qlonglong numberOf(const QVariant& value)
{
    // convert() changes the variant it is called on, hence the copy. A value that cannot become a
    // number ends as 0.
    QVariant number = value;
    return number.convert(QMetaType::LongLong) ? number.toLongLong() : 0;
}

// The integer kinds share one path through a signed 64-bit number, wide enough for int and uint
// alike: a uint of 4000000000 is written as "4000000000" and does not turn negative.
QString textOf(const QVariant& value, SettingKind kind)
{
    switch (kind) {
    case SettingKind::Bool:
    case SettingKind::FlagNumber:
        return SettingText::fromBool(value.toBool());
    case SettingKind::Double:
        return SettingText::fromDouble(value.toDouble());
    case SettingKind::Text:
        return value.toString();
    // Listed one by one instead of under a default label, so that a compiler can warn when a new
    // kind is not handled here.
    case SettingKind::Int:
    case SettingKind::UInt:
    case SettingKind::Long32:
    case SettingKind::LongLong:
        break;
    }
    return SettingText::fromNumber(numberOf(value));
}

// The kind chosen here must match the one textOf used for the same key, since the store holds
// nothing but text.
QVariant readValue(RunningRace& race, const QVariant& idRace, const SettingKey& key, const QVariant& current)
{
    const QString name = QLatin1String(key.key);
    // A row without a default falls back to the property's present value, so a key absent from the
    // store leaves the property as it was.
    const QVariant fallback = key.defaultValue.isValid() ? key.defaultValue : current;
    switch (key.kind) {
    case SettingKind::Bool:
        return race.loadBoolValue(idRace, name, fallback.toBool());
    case SettingKind::FlagNumber:
        // The fallback goes in as 1 or 0 and the answer is compared with 0, so the property gets a
        // bool: a stored 2 gives true.
        return race.loadLongLongValue(idRace, name, fallback.toBool() ? 1 : 0) != 0;
    case SettingKind::Int:
        return race.loadIntValue(idRace, name, fallback.toInt());
    case SettingKind::UInt:
        return race.loadUIntValue(idRace, name, fallback.toUInt());
    case SettingKind::Long32:
        return race.loadLongValue(idRace, name, fallback.toInt());
    case SettingKind::LongLong:
        return race.loadLongLongValue(idRace, name, fallback.toLongLong());
    case SettingKind::Double:
        return race.loadDoubleValue(idRace, name, fallback.toDouble());
    case SettingKind::Text:
        return race.loadStringValue(idRace, name, fallback.toString());
    }
    // Reached only when kind holds none of the enumerators; it keeps a value returned on that path
    // too.
    return fallback;
}

} // namespace

// A key whose property is missing is skipped, so nothing is written for it and the other keys are
// still saved.
void saveSettingKeys(RunningRace& race, const QObject& object, const SettingKeys& keys)
{
    for (const SettingKey& key : keys) {
        const QMetaProperty property = propertyOf(object, key);
        if (property.isValid())
            race.saveValue(QLatin1String(key.key), textOf(property.read(&object), key.kind));
    }
}

void loadSettingKeys(RunningRace& race, const QVariant& idRace, QObject& object, const SettingKeys& keys)
{
    for (const SettingKey& key : keys) {
        const QMetaProperty property = propertyOf(object, key);
        // The test for a valid property comes first, so nothing is loaded for a missing one. The
        // property is read before it is written because its present value may be the fallback.
        // write() returns false when the value cannot be converted or the property is read-only;
        // that is logged and the loop goes on. Keys are taken in table order, so a setter may run
        // while later properties still hold their old values.
        if (property.isValid() && !property.write(&object, readValue(race, idRace, key, property.read(&object))))
            qCWarning(lcRace) << "Setting" << key.key << "not taken by" << key.property;
    }
}

} // namespace Kx::Qiv3::UI
