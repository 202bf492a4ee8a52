// The starts the start light takes over from the tracks' start lines. The
// light makes an impulse the official start of the athlete it judges (or
// keeps an early one beside the start it replaces); the track that athlete
// runs on takes that start over, so that no start the light took is lost to
// the track. A start the light took for no athlete of the track stays the
// track's own impulse.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventrowindex.h"
#include "events/eventslistmodelex.h"
#include "prgs/logcategories.h"

namespace Kx::Qiv3::UI {

namespace {

// The marks of an official start the light stored: no program counts it
// as a start until a track takes it.
constexpr qint64 LightStartMarks = EventFlags::SKIPPED_FLAGS;

} // namespace

// The event of the athlete's run the race file holds now whose ticks and
// line are the impulse's, the newest first: what the light stored of it.
ParallelSlalomThread::EventPtr ParallelSlalomThread::storedOfImpulse(uint bib, uint trackRun,
                                                                      const EventPtr& impulse) const
{
    EventsListModelEx* model = events();
    if (!model || !impulse || !impulse->Ticks())
        return {};
    EventPtr found;
    model->indexedEvents().visit(bib, trackRun, true, [&](const EventPtr& event) {
        if (event && event->BibNumber() == qlonglong(bib) && event->Run() == qlonglong(trackRun) &&
            event->Ticks() == impulse->Ticks() && event->PhysicalChannel() == impulse->PhysicalChannel() &&
            !event->hasFlag(EventFlags::ANN_FLAG))
            found = event;
        return !found;
    });
    return found;
}

// The track's start no longer counts in the race file: the light kept an
// earlier start in its place.
bool ParallelSlalomThread::isStartReplaced(int track) const
{
    EventsListModelEx* model = events();
    const EventPtr own = startEvent(track);
    if (!model || !own)
        return false;
    bool replaced = false;
    model->indexedEvents().visit(own->BibNumber(), own->Run(), true, [&](const EventPtr& event) {
        if (!event || event->idEvent() != own->idEvent())
            return true;
        replaced = event->hasFlag(EventFlags::SKIPPED_FLAG | EventFlags::ANN_FLAG);
        return false;
    });
    return replaced;
}

ParallelSlalomThread::LightStart ParallelSlalomThread::takeLightStart(int track, const EventPtr& impulse)
{
    EventsListModelEx* model = events();
    const uint bib = bibNumber(track);
    if (!model || bib == NoAthlete || (isDeleted() & flagOf(track)) != 0)
        return LightStart::TrackOwn;
    EventPtr stored = storedOfImpulse(bib, run(track), impulse);
    if (!stored || stored->LogicalChannel() != Qiv3Enum::QSTART || !stored->hasFlag(EventFlags::START_BIT_FLAG))
        return LightStart::TrackOwn;
    const PSEnum::Status now = status(track);
    const EventPtr own = startEvent(track);
    // An earlier start of the running athlete that the light kept in place
    // of the one the track runs from.
    const bool moves = now == PSEnum::RUNNING_STATE && own && stored->Ticks().value_or(0) < own->Ticks().value_or(0) &&
                       isStartReplaced(track);
    if (now != PSEnum::RESET_STATE && !moves)
        return LightStart::TrackOwn;
    EventsListModelEx::EventChanges changes;
    changes.flag = (stored->Flag() & ~LightStartMarks) | flagOf(track);
    changes.aux = moves ? own->Aux().value_or(challengeNumber()) : qint64(challengeNumber());
    if (!model->modifyEvent(stored, changes)) {
        qCWarning(lcPrgs) << "The race file refused the start light's start to track" << track
                          << "; the impulse is the track's own start";
        return LightStart::TrackOwn;
    }
    if (moves) {
        setStartEvent(track, stored);
        return LightStart::Moved;
    }
    // The light sent and printed it as the official start.
    runTrackFrom(track, stored, false);
    setTrackRaceFlags(track, true);
    return LightStart::Started;
}

// The light made the impulse an official start that no track may run from
// now: it stays in the race file as the track's skipped start, offered
// again when the heat is armed.
bool ParallelSlalomThread::keepLightStartSkipped(int track, const EventPtr& impulse)
{
    EventsListModelEx* model = events();
    const uint bib = bibNumber(track);
    EventPtr stored = model && bib != NoAthlete ? storedOfImpulse(bib, run(track), impulse) : EventPtr();
    if (!stored || stored->LogicalChannel() != Qiv3Enum::QSTART)
        return false;
    EventsListModelEx::EventChanges changes;
    changes.orMask = EventFlags::SKIPPED_FLAG | flagOf(track);
    return model->modifyEvent(stored, changes);
}

} // namespace Kx::Qiv3::UI
