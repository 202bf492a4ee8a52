#pragma once

#include <QJsonArray>
#include <QString>

namespace Kx::Qiv3::UI {

class RaceState;

// Hands the lists that linked devices send (framed JSON messages, on the
// link or on a serial line) to the open race's models, by the message's
// "Type": "Athletes", "StartingLists", "Groups", "GroupBibs" and
// "RunDefinitions". What cannot be read is refused with a log line and
// changes nothing; a message of another type is left to its own receiver.
class RaceDataReceiver
{
public:
    // Where a message came from. The link passes on only lists with rows;
    // after a starting list it reloads the list of the entries still to
    // start, after group bibs the groups. A serial line passes on empty
    // lists too, group bibs excepted.
    enum class Road { Link, SerialLine };

    enum class Outcome {
        Imported,    // the model took the list
        Failed,      // the model took part of it (a record refused, logged)
        Ignored,     // nothing to do on this road, or no model for it
        NotRaceData, // a message of another type
        Refused,     // no message that can be read (logged)
    };

    // One message: its text from TAB to the character 0x02, or without
    // them.
    static Outcome receiveFrame(RaceState* race, const QString& frame, Road road);
    // The "Data" array of a message of that type.
    static Outcome receive(RaceState* race, const QString& type, const QJsonArray& data, Road road);

    // Whether the type is one of the race data lists.
    static bool isRaceDataType(const QString& type);
};

} // namespace Kx::Qiv3::UI
