#pragma once

#include "core/entities/entityptr.h"

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The one path by which the events model makes and changes the events of the
// open race: store, modifyEvent and what is built on them (raw events, events
// from the user interface, copies, duplicates, swaps, serial records). A
// write the race file refuses leaves nothing behind: no row, the event as it
// was, the raw impulse waiting again unconfirmed, no printout or record
// claiming the event, and the operator is told. It works on the model and
// its open race, on the caller's thread and under the caller's locks.
class EventsStore
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The optional fields of a new event.
    struct NewEventFields
    {
        boost::optional<qint64> ticks;
        boost::optional<qint64> ticksAux;
        boost::optional<qint64> aux;
        boost::optional<double> penalty;
        boost::optional<qint64> timeCorrection;
        boost::optional<qint64> radioSpeed;
        boost::optional<QString> extra;
        boost::optional<qint64> aux2;
        boost::optional<qint64> deviceId;
        boost::optional<qint64> syncOrigin;
    };
    // The changes of modifyEvent; an absent value leaves its field alone.
    struct EventChanges
    {
        boost::optional<uint> bibNumber;
        boost::optional<uint> run;
        boost::optional<uint> logicalChannel;
        boost::optional<qint64> ticks;
        boost::optional<qint64> ticksAux;
        boost::optional<uint> physicalChannel;
        boost::optional<qint64> radioSpeed;
        boost::optional<double> penalty;
        boost::optional<qint64> aux;
        boost::optional<qint64> timeCorrection;
        // 0: none.
        qint64 andMask = 0;
        qint64 orMask = 0;
        boost::optional<qint64> flag;
        boost::optional<QString> extra;
        // Given with no value: Aux2 is cleared.
        boost::optional<boost::optional<qint64>> aux2;
        boost::optional<qint64> deviceId;
    };

    explicit EventsStore(EventsListModelEx& model);

    // Creates an event of the open race and stores it; the stored event.
    // Null when no race is open or the race file refused it: then nothing
    // is in the list and the operator has been told.
    EventPtr store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run, uint logicalChannel,
                   uint physicalChannel, qint64 flag, const NewEventFields& fields);
    EventPtr store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run, uint logicalChannel,
                   uint physicalChannel, const boost::optional<qint64>& ticks, qint64 flag);
    // The one way a stored event changes: applies what differs and writes
    // the event when something changed. With isCreateNewEventAfterChanges a
    // change of identity annuls the event and event becomes the changed
    // copy. False when the event is null or the race file refused the
    // write: then the event is as it was before.
    bool modifyEvent(EventPtr& event, const EventChanges& changes);
    // Stores a raw event taken from a buffer for the bib and run and
    // confirms its raw record. When the store fails the raw event goes back
    // to the front of its buffer unconfirmed, and null is returned.
    EventPtr storeRawEvent(uint bibNumber, EventPtr& rawEvent, uint run, qint64 flags);
    // A new event from the map of the user interface or a link; one with an
    // idEvent replaces that event, which is annulled once the new one is
    // stored. The operator is asked first about an event already stored for
    // the bib, run and channel. False when refused or not stored.
    bool newEvent(const QVariantMap& entityMap);
    bool duplicateEvent(const EventPtr& event);
    bool duplicateEvent(int row);
    bool copy(const QString& idEvent);
    // Exchanges the events of two bib and run pairs; a pair of bib 0 annuls
    // the other's events.
    // False when a write failed: what was written before stays, and only
    // that is printed and sent.
    bool swapAllEvents(uint bibNumber1, uint run1, uint bibNumber2, uint run2);
    // One event record received on the serial input: a show-jumping time
    // correction ('u') or penalty ('p') for the round's start, else the
    // event of the row index (when given) or of the bib, run and channel
    // changed, or a new one stored. Null when nothing was to be done or it
    // was not stored. A changed, stored or corrected event goes to the
    // outputs (print only with outputFlag).
    EventPtr applySerialEvent(char kind, uint bibNumber, uint run, uint logicalChannel, qint64 ticks,
                              uint physicalChannel, qint64 flags, bool outputFlag,
                              const boost::optional<uint>& index);
    // Annuls the event and stores it anew for the bib, run and channel;
    // null when the new one was not stored (then nothing was annulled).
    EventPtr reassignEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel);

    // A refused write is logged, the operator told, and false returned.
    bool updateOrReport(const EventPtr& event);
    // The operator typed a text that is no valid entry; nothing changed.
    static void reportNotValid(const QString& typed);
    // The event's record on the race's serial lines, and its printer line;
    // nothing without the output.
    static void sendEvent(const RaceState* race, const EventPtr& event, char kind, bool last);
    static void printEvent(const RaceState* race, const EventPtr& event, uint lineType);

private:
    // A refused write is logged, the operator told, and null returned.
    EventPtr addOrReport(const EventPtr& event);
    static void reportNotStored();
    bool replaceByCopy(EventPtr& original, EventPtr& copy);
    // The key a raw event's first stored event takes: the raw record's own.
    boost::optional<QUuid> keyOfFirstStore(const Entities::Event& rawEvent);
    EventPtr conflictingEvent(const Entities::Event& event, const EventPtr& replaced);
    EventPtr applySerialCorrection(char kind, uint bibNumber, uint run, qint64 value);

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
