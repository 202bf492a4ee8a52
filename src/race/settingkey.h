#pragma once

#include <QVariant>
#include <QVector>

class QObject;

namespace Kx::Qiv3::UI {

class RunningRace;

// How the text of a key reads back (settingtext.h).
enum class SettingKind {
    Bool,
    // A flag stored as "1"/"0" and read as a number: any number but 0 is
    // true, a text that is no number false.
    FlagNumber,
    Int,
    UInt,
    // A 64-bit number kept in 32 bits: enumerations and 32-bit codes.
    Long32,
    LongLong,
    Double,
    Text
};

// One key of a group of settings that fills one property of one object:
// its text is made from the property and read back into it, with the
// default when the store has no value for the key (no default: the
// property keeps its value).
struct SettingKey
{
    const char* key;
    const char* property;
    SettingKind kind;
    QVariant defaultValue;
};

using SettingKeys = QVector<SettingKey>;

// The keys of the race's own plain parameters (the rest have code of their
// own: RaceParametersStore).
const SettingKeys& runningRaceKeys();
const SettingKeys& noiseFilterKeys();

// Each program object lists the keys that fill it (settingKeys()).

// Writes each key from the object's property.
void saveSettingKeys(RunningRace& race, const QObject& object, const SettingKeys& keys);
// Reads each key of the race into the object's property.
void loadSettingKeys(RunningRace& race, const QVariant& idRace, QObject& object, const SettingKeys& keys);

} // namespace Kx::Qiv3::UI
