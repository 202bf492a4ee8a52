/*
 * Turns one comma-separated heat line into a ReceivedHeat, or refuses it whole. The numbers are
 * checked against their limits and any bad one rejects the line, while an unknown letter for
 * event, sex or style only leaves that code at 0.
 */
#include "serial/swimmingheatline.h"

#include "core/qiv3enum.h"
#include "core/swenum.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr int FirstLaneField = 6;
constexpr int Fields = FirstLaneField + ReceivedHeat::Lanes;
constexpr uint MaxRaceNumber = 999;

// An empty field is not a number and gives none, so a lane without a swimmer must be sent as 0.
// Spaces around the digits are allowed.
boost::optional<uint> numberOf(const QByteArray& field, uint highest)
{
    bool ok = false;
    const uint value = field.trimmed().toUInt(&ok);
    if (!ok || value > highest)
        return boost::none;
    return value;
}

// The value of the field's first character in the list of letters, the
// first letter giving 1; 0 for any other character.
int codeOf(const QByteArray& field, const char* letters)
{
    const QByteArray text = field.trimmed();
    if (text.isEmpty())
        return 0;
    // strchr also finds the terminating zero when asked for a zero byte; the test of *found turns
    // that into 0. In "MFX" an F stands at offset 1 and gives 2.
    const char* found = std::strchr(letters, text.at(0));
    return found && *found ? int(found - letters) + 1 : 0;
}

} // namespace

boost::optional<ReceivedHeat> SwimmingHeatLine::parse(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(',');
    // This check makes every fields.at below valid; fields beyond the last lane are ignored.
    if (fields.size() < Fields)
        return boost::none;
    const boost::optional<uint> raceNumber = numberOf(fields.at(0), MaxRaceNumber);
    const boost::optional<uint> heat = numberOf(fields.at(1), SWEnum::QMAX_NUM_BATTERIA);
    const boost::optional<uint> laps = numberOf(fields.at(2), Qiv3Enum::QMAX_LAP_NUMBER);
    // Heat and laps may be 0, the race number may not.
    if (!raceNumber || *raceNumber == 0 || !heat || !laps)
        return boost::none;
    ReceivedHeat received;
    received.raceNumber = *raceNumber;
    received.heat = *heat;
    received.totalLaps = *laps;
    // In the order of the enumerations' values from 1 on.
    received.event = codeOf(fields.at(3), "QOUSFD");
    received.sex = codeOf(fields.at(4), "MFX");
    received.style = codeOf(fields.at(5), "LRDFEM");
    for (int lane = 0; lane < ReceivedHeat::Lanes; ++lane) {
        const boost::optional<uint> bib = numberOf(fields.at(FirstLaneField + lane), SWEnum::QMAX_ATHLETE_NUMBER);
        if (!bib)
            return boost::none;
        received.bibs[size_t(lane)] = *bib;
    }
    if (std::all_of(received.bibs.cbegin(), received.bibs.cend(), [](uint bib) { return bib == 0; }))
        return boost::none;
    return received;
}

} // namespace Kx::Qiv3::UI
