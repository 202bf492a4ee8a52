#pragma once

#include <QVariantMap>

namespace Kx::Qiv3::Entities {
class Race;
}

namespace Kx::Qiv3::Biz::RaceFields {

// Writes into the race the fields the map names, each only when present, in
// the order of the race's columns: "idRace" (a wrapped value unwrapped),
// "Category", "RaceName", "Sex", "RaceDate", "Place", "SessionId",
// "Operator", "idConfiguration" (a configuration carrying the value as its
// key) and the file path "Path". A field set from a map always gets a value,
// also from a null one. `withKey` false leaves the key alone.
void setFromMap(Entities::Race& race, const QVariantMap& map, bool withKey);

} // namespace Kx::Qiv3::Biz::RaceFields
