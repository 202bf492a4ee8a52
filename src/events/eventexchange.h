#pragma once

#include "core/entities/entityptr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace protoQiv3 {
class EvtRaceEvent;
}

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The exchange of the events model with the linked devices (JSON) and the
// phone app (protobuf): the events it sends, the received ones merged with
// the stored ones, and the kept history the phone app walks. It works on the
// model and its open race, on the caller's thread; one received event is
// converted and merged at a time.
class EventExchange
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // No peer sends more events at once; a longer array is refused whole.
    static constexpr int MaxReceivedEvents = 100000;

    explicit EventExchange(EventsListModelEx& model);

    // A link text with the model's events in list order (with onlyOwner,
    // those made or changed here); in single and group start without the
    // events that have no bib.
    static QString convertToJSonString(const EventsListModelEx& model, bool framed, bool onlyOwner);
    // Sends every event to the active link from a pooled thread; the model
    // waits for the send before it goes.
    void sendNetData();
    // Imports the events a linked device sent; with clearFirst the list is
    // emptied first. A longer array than MaxReceivedEvents is
    // refused whole; a refused element is logged and the others go on.
    void convertJSonArray(const QJsonArray& array, bool clearFirst, bool fromNet);
    // Imports one received event; the stored event, null when it was
    // refused (logged) or not stored.
    EventPtr convertJSonStringToEvent(const QJsonObject& object, bool fromNet, bool single);
    // The phone app's message of the event with its speed texts; false on a
    // failure (logged).
    bool convertEventToProtobuf(const EventPtr& event, protoQiv3::EvtRaceEvent& message);
    // Imports one event the phone app sent; the stored event or null.
    EventPtr convertProtobufToEvent(const protoQiv3::EvtRaceEvent& message);
    // The race's kept event state with that history id (counted from 1), as
    // a new event of the race; null without a race, for id 0, an unknown id
    // or a failed read (logged). The phone app walks the history with them.
    static EventPtr getHistoricalEvent(const RaceState* race, qint64 historyId);
    static int countHistoricalEvents(const RaceState* race);

private:
    // Stores a received event against the one it replaces (may be null) and
    // brings the outputs up to date; of two events on the same bib, run and
    // channel the one modified last stays valid. The stored event, or the
    // existing one when nothing changed.
    EventPtr mergeEvent(EventPtr newEvent, const EventPtr& existing, bool fromNet, bool single);

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
