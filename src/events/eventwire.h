#pragma once

#include "core/entities/eventdatacolumns.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <boost/optional.hpp>

namespace protoQiv3 {
class EvtRaceEvent;
}

// The forms an event takes on the links: a JSON object on the link to other
// devices, an EvtRaceEvent on the phone-app link. The code needs QtCore and
// protobuf only, so that the parsers of what peers send can be fuzzed on
// their own; the events list model turns a record into an event of the open
// race.
namespace Kx::Qiv3::UI::EventWire {

// The event's columns as they travel; a column without a value is absent.
#define KX_EVENT_WIRE_MEMBER(kind, type, name) boost::optional<type> name;
struct Record
{
    // The event's id as the peer sent it; absent when the peer sent none.
    boost::optional<QString> idEvent;
    KX_EVENT_DATA_COLUMNS(KX_EVENT_WIRE_MEMBER)
};
#undef KX_EVENT_WIRE_MEMBER

bool operator==(const Record& a, const Record& b);
inline bool operator!=(const Record& a, const Record& b) { return !(a == b); }

// The five members every received event must carry.
extern const char* const RequiredJsonKeys[5];

// The JSON object of one event. Integers keep their exact 64-bit value in
// the object; jsonEventsText writes them as exact integer literals.
QJsonObject toJson(const Record& record);

// The "Events" link message holding the objects, framed when `framed` is
// set. Every integer is written as an exact integer literal: written as a
// double, a flag word with one of its high bits set would lose its low bits.
QString jsonEventsText(const QJsonArray& events, bool framed);

// Reads one received object. False, with the reason in `refusal`, when a
// required member is missing or a member has the wrong type or does not fit
// its column; an absent or null optional member leaves the column empty.
// "RowIndex" is never taken over: a row index is the receiver's own.
bool fromJson(const QJsonObject& object, Record& record, QString& refusal);

// The phone-app message of the event. The three speed texts are the
// caller's: they need the race.
void toProtobuf(const Record& record, protoQiv3::EvtRaceEvent& message);

// The record of a received message; the speed texts are not read.
Record fromProtobuf(const protoQiv3::EvtRaceEvent& message);

// Parses the bytes of one EvtRaceEvent. False, with the reason in
// `refusal`, when they are not a complete message.
bool parseProtobuf(const QByteArray& bytes, Record& record, QString& refusal);

} // namespace Kx::Qiv3::UI::EventWire
