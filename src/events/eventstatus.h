#pragma once

#include "events/eventslistmodelex.h"

namespace Kx::Qiv3::UI {

// The status changes of the events model's events: annulling with its
// questions, the box for a bib already in use, skipping under progressive
// numbers, not finished, not started and disqualified. Each change goes
// through the model's modifyEvent or store, and only a change the race file
// took is printed, sent or told to the workers. It works on the model and
// its open race, on the caller's thread.
class EventStatus
{
public:
    using EventPtr = EventsListModelEx::EventPtr;

    explicit EventStatus(EventsListModelEx& model);

    // The operator's boxes the application installs (the model's
    // setOperatorBoxes); without them every question is left unanswered: no.
    static void setOperatorBoxes(const EventsListModelEx::OperatorBoxes* boxes);
    static bool askSure(const QString& title);
    // The soft-key box F1 to F5: the key answered (escKey without boxes).
    static int askQuestion(const QString& title, const QStringList& softKeys, int escKey);

    // True when the event is annulled (or already was, or is null); false
    // when its write failed. With checkGroup the start of a pursuit group's
    // reference athlete may annul the group's starts instead.
    bool annulEvent(EventPtr& event, bool checkGroup);
    // From the second run of a pursuit start: asks whether the starts of the
    // athletes who start with the event's bib are annulled, and annuls them
    // with the service thread paused. True when the group was handled
    // (allAnnulled: whether every write was taken).
    bool askAnnulAllEventsGundersen(EventPtr& event, bool* allAnnulled = nullptr);
    // Annuls from the events list (asking first with ask); in single and
    // group start a stop also updates the real-time ranking and the stop
    // worker's lists. False when null or not annulled.
    bool annEventFromListView(EventPtr event, bool ask);
    bool askAnnulEvent(EventPtr& event);
    bool askAnnulEvent(const QString& idEvent);
    bool askAnnulEvent(uint bibNumber, uint run, uint logicalChannel);
    // The question of askAnnulEvent for the event.
    static QString annulQuestion(const EventsListModelEx& model, const Entities::Event& event);
    bool askAnnulPreviousEvent(EventPtr& event);
    // The same for a swimming touch, whose time is shown from the start of
    // the current heat.
    bool askAnnulPreviousSwimmingEvent(EventPtr& event);
    // 0 nothing done, 1 existing annulled and its number taken over, 2 the
    // two swapped.
    int annulOrSwapBibNumber(EventPtr& event, EventPtr& existing);

    // Not finished, not started: asks before a counting event on the channel
    // is annulled; false when refused or a write failed. The resets annul
    // the mark without asking; the disqualification toggles the run.
    bool setDNF(uint bibNumber, uint run);
    bool resetDNF(uint bibNumber, uint run);
    bool setDNS(uint bibNumber, uint run);
    bool resetDNS(uint bibNumber, uint run, uint logicalChannel);
    bool setQualifiedDisqualified(uint bibNumber, uint run);
    static QVariant isDisqualified(const EventsListModelEx& model, uint bibNumber, uint run);
    static EventPtr findDNSOrDNF(const EventsListModelEx& model, uint bibNumber, uint run, qint64 requiredBits,
                                 qint64 excludedBits);
    // Sets and clears the bits on every event from the filter's cursor on;
    // false when a write failed (the events before it keep the change).
    bool setAllFlags(EventFilter& filter, qint64 setBits, qint64 clearBits, const boost::optional<char>& serialKind);

    // Skips under the next progressive number; false (or null) when the
    // write failed, and then nothing is printed or sent.
    bool skipEvent(EventPtr& event);
    bool skipLapEvent(EventPtr& event);
    EventPtr skipRawEvent(EventPtr& rawEvent, uint run, qint64 flags);
    int skipRawEvents(int bufferIndex, uint run, qint64 flags);
    bool newSkip(uint run, uint logicalChannel);
    // The next progressive number of a skipped event; never given twice.
    uint takeSkipNumber();

    // The latest event of the bib, run and channel that counts (no speed
    // impulse, not void) and carries the required bits.
    EventPtr latestLiveEvent(uint bibNumber, uint run, uint logicalChannel, qint64 requiredBits) const;
    // The real-time ranking drops the bib's result of the run, or is
    // computed again when it was not up to date anyway.
    void updateRankingAfterStop(const Entities::Event& stop) const;

private:
    bool storeStatusEvent(uint bibNumber, uint run, uint logicalChannel, qint64 flags, const QString& question,
                          char serialKind, uint lineType);
    bool resetStatusEvent(uint bibNumber, uint run, uint logicalChannel, qint64 status);
    // The qualification matches the stopwatch's handled bib, the question
    // whether disqualified always the BibNumber.
    enum class BibMatch { ByHandledBib, ByBibNumber };
    static EventFilter statusFilter(const EventsListModelEx& model, uint bibNumber, uint run, BibMatch match);
    static bool isDisqualifiedEvent(const RaceState* race, const Entities::Event& event);
    QString swimmingTimeOf(const Entities::Event& event) const;

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
