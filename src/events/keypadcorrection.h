#pragma once

#include "events/eventslistmodelex.h"
#include "events/printoutput.h"

namespace Kx::Qiv3::UI {

class RaceState;
class TimeEntry;

// One run of the dialog. The event it follows changes as the dialog goes: a
// modified copy, a reassigned or a newly stored event.
class KeypadCorrection
{
public:
    using EventPtr = EventsListModelEx::EventPtr;

    // What a null event is entered as.
    struct Missing
    {
        uint bibNumber = 0;
        uint run = 0;
        uint physicalChannel = 0;
        uint logicalChannel = 0;
        qint64 flags = 0;
    };

    KeypadCorrection(EventsListModelEx& model, RaceState& race, EventPtr event, const Missing& missing,
                     bool printNewResult, bool askAnnulPrevious)
        : m_model(model),
          m_race(race),
          m_event(std::move(event)),
          m_missing(missing),
          m_printNewResult(printNewResult),
          m_askAnnulPrevious(askAnnulPrevious)
    {
    }

    bool run(TimeEntry& entry, QObject* form, bool keyOption);

    // The model's correctEvent: one run of the dialog on the model's open
    // race; false without one. The keypad dialog of a program worker, on the
    // worker's thread: the operator types the event's time of day on the
    // keys (F1 changes its date, F2 its run, F3 its number) or, for a null
    // event, the time of a missing event of the bib, run and channels given.
    // True when a time or date was applied; false when the operator left or
    // changed neither, or a write failed (then the operator has been told).
    // An existing event without a time stamp is refused with an exception.
    static bool correct(EventsListModelEx& model, TimeEntry& keyControl, QObject* form, EventPtr event,
                        uint bibNumber, uint run, uint physicalChannel, uint logicalChannel, qint64 flags,
                        bool keyOption, bool printNewResult, bool askAnnulPrevious);

private:
    // How a box step ends: the dialog goes on to apply the time, it ends
    // (left, refused input or a refused write).
    enum class Step { GoOn, End };

    quint64 entryKeys() const;
    Step changeDate();
    Step changeRun();
    Step moveOtherEvents(uint bibNumber, uint oldRun, uint newRun);
    Step changeNumber();
    Step keepSourceAndStoreForNumber(uint bibNumber, uint run);
    bool applyTime(qint64 timeOfDay);
    bool storeMissingEvent(qint64 ticks);
    // What the applied time makes of the event: a keyboard time, no longer
    // a DNS or DNF (show jumping keeps them).
    EventsListModelEx::EventChanges timeChanges(qint64 ticks) const;

    // A number typed in a box; none when the box was left or the text is
    // not a number within the bounds (then the operator is told).
    boost::optional<uint> askNumber(const QString& title, uint offered, int maxLength, uint min, uint max);
    static QStringList boxKeys();

    // The bib's latest counting event of the run on the channel. An event
    // without a number holds no bib's place (the search would take bib 0
    // for any bib).
    EventPtr latestLive(uint bibNumber, uint run, uint logicalChannel) const;
    // A stop that moves or changes takes the bib's result of its run out of
    // the real-time ranking.
    void updateRanking(const Entities::Event& event) const;
    void sendAndPrint(const EventPtr& event, char kind, uint lineType, bool withDate = false) const;
    void printResult(const EventPtr& event, bool resultBlockAtStop) const;

    static constexpr uint LineOptions = PrintOutput::PrintAlways;
    static constexpr uint DateLineOptions = PrintOutput::PrintAlways | PrintOutput::PrintDate;

    EventsListModelEx& m_model;
    RaceState& m_race;
    EventPtr m_event;
    Missing m_missing;
    bool m_printNewResult;
    bool m_askAnnulPrevious;
    qint64 m_day = 0;
    bool m_dayChanged = false;
    bool m_newResultPrinted = false;
};

} // namespace Kx::Qiv3::UI
