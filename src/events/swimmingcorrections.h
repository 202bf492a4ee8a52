#pragma once

#include "events/eventcorrections.h"

namespace Kx::Qiv3::UI {

class LaneHeats;

// The corrections of the swimming heats in the events model's list: another
// lane for a touch, the start of a heat moved to another heat, a heat's
// start time, an event turned into a heat's start. The heat of an event is
// its Run, its lane its Aux. It works on the model and its open race, on the
// caller's thread.
class SwimmingCorrections
{
public:
    using EventPtr = EventsListModelEx::EventPtr;

    explicit SwimmingCorrections(EventsListModelEx& model);

    // False when nothing was changed (no swimming worker, a lane outside 1
    // to 10, an unchanged lane, heat or time, a refused question or write).
    bool changeSwimmingLaneFromListView(int row, const QString& lane);
    bool changeSwimmingStartRunFromListView(int row, int run);
    bool changeSwimmingStartTicksFromListView(int row, const QString& timeStr);
    bool recoverySwimmingStartTimeFromListView(int row, int run);
    // Gives every live start of the start's heat the time; also the
    // swimming worker's. False for a null start or a refused write.
    bool changeSwimmingStartTicks(EventPtr& start, qint64 ticks);

    // The open race's swimming worker; null when the race is no swimming.
    LaneHeats* openSwimmingWorker() const;
    // The masks that keep a touch to the touches of its kind (manual or not).
    static void swimmingTouchMasks(const Entities::Event& event, qint64& andMask, qint64& nandMask);

private:
    using WrittenChange = EventCorrections::WrittenChange;

    QVector<EventPtr> liveHeatStarts(uint heat, qint64 nandMask) const;
    enum class HeatStartAnnulment { NoStart, Annulled, Refused, Failed };
    HeatStartAnnulment annulHeatStarts(uint heat, QVector<WrittenChange>& written);
    void announceHeatStartAnnulment(const QVector<WrittenChange>& written);
    uint bibOfMovedStart(const Entities::Event& start, uint heat, QVector<QPair<uint, uint>>& laneBibs) const;

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
    // The shared steps: the reverts, the lines printed, the search for an
    // event holding a place.
    EventCorrections m_corrections;
};

} // namespace Kx::Qiv3::UI
