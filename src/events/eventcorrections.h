#pragma once

#include "events/eventslistmodelex.h"

namespace Kx::Qiv3::UI {

// The corrections the operator makes in a row of the events model's list:
// the bib, the run, the logical channel, the time of day, the net time and
// Aux2 of an event, and the start time of a stopwatch bib. It works on the
// model and its open race, on the caller's thread.
class EventCorrections
{
public:
    using EventPtr = EventsListModelEx::EventPtr;

    explicit EventCorrections(EventsListModelEx& model);

    // The printer's line of a lap that became the athlete's finish, with
    // its line end.
    static QString lapBecameStopLine(uint bibNumber, uint lap);
    // The application's input box and running-time timer (the model's
    // setOperatorInputBox and setRunningTimeTimerStop); askInput answers 0
    // without a box, the text then unchanged.
    static void setOperatorInputBox(OperatorInputBox box);
    static int askInput(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                        int maxLength, const QString& mask);
    static void setRunningTimeTimerStop(RunningTimeTimerStop stop);

    // Each takes the event's row and the text typed into its cell. A text
    // that is not a number or out of range, a refused question, a correction
    // that changes nothing and a write the race file refuses give false; a
    // refused write leaves every event as it was, sends and prints nothing,
    // and the operator is told.
    bool changeAux2FromListView(int row, const QString& value);
    // Empty: bib 0 in PC-online (refused elsewhere); 0 skips the event.
    bool changeBibNumberFromListView(int row, const QString& bibNumberStr);
    // 0 to the last lap, or the stop.
    bool changeLogicalChannelFromListView(int row, const QString& logicalChannelStr);
    bool changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr);
    // Phase "2" moves the event to the second phase of the run (run + 99).
    bool changeRunFromListView(int row, const QString& runStr, const QString& phaseStr);
    // Asks for the start time of the stopwatch bib; true also when the
    // operator leaves the box.
    bool changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run);
    // A time of day, a date or both.
    bool changeTicksFromListView(int row, const QString& ticksStr, const QString& dateStr);
    // Moves the event to the bib, run and channel, withdraws its old record
    // and sends and (with print) prints the new one. False for a null event
    // or a refused write (then nothing is sent).
    bool changeEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel, bool clearStatus, bool print);
    // Gives the event another time (a keyboard time) and brings the outputs
    // and the ranking up to date. False for a null event or a refused write.
    bool changeTick(EventPtr& event, qint64 ticks);
    // The events of the list, or those of the race file that count (not
    // annulled, skipped or a forerunner's).
    int count(bool fromDatabase);
    // The event takes the forerunner mark of the bib's start in the run.
    void alignForerunnerFlag(EventPtr& event);

    // --- Steps the other corrections share ---
    // A write of a correction that changes several events, kept so that a
    // later refused write can put the earlier ones back.
    struct WrittenChange
    {
        EventPtr before;
        EventPtr after;
    };
    // Puts the events a correction wrote back as they were, the last first:
    // an event changed in place takes its old values, an event replaced by a
    // copy (new events after changes) gets the copy annulled and itself back.
    void revertWrites(const QVector<WrittenChange>& written);
    // The time stamp given the time of day and/or date typed; none when a
    // text given is not a time within the day or a date.
    static boost::optional<qint64> retimed(qint64 ticks, const QString& timeText, const QString& dateText);
    void printEventLine(const EventPtr& event, uint lineType, uint options = 1) const;
    // The latest event of the bib, run and channel outside the masks other
    // than exceptEvent (the corrected event never holds its own place).
    EventPtr latestOutside(uint bibNumber, uint run, uint logicalChannel, qint64 nandMask, qint64 andMask = 0,
                           const EventPtr& exceptEvent = EventPtr()) const;
    bool isPrintAllNetTimesAtStop() const;
    void computeTimes(const EventPtr& event, EventTimes& record);
    void printResultTimes(uint bibNumber, const Entities::Event& event, bool asStop, const EventTimes& record) const;
    // The board showing the event's bib and run is cleared of its running
    // time and shows the event.
    void refreshBoardFor(const Entities::Event& event) const;

private:
    bool applyEventChange(EventPtr& event, uint bibNumber, uint run, uint logicalChannel, bool clearStatus);
    void announceEventChange(const EventPtr& before, const EventPtr& event, bool print);
    bool askAnnulOtherEvent(EventPtr& existing, bool swimming);
    void undoAnnulment(EventPtr& existing);
    void redoRealTimeRanking() const;
    void refreshAfterTimeChange(const EventPtr& event);
    bool changeRunOfPassage(const EventPtr& event, uint run);
    void printStopTimesOfStart(uint bibNumber, uint run, uint printedBib);
    void printTimesAfterBibChange(const EventPtr& event, uint bibNumber, uint run, const boost::optional<uint>& lap);
    void printExistingAfterExchange(const EventPtr& existing, uint typedBib);

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
