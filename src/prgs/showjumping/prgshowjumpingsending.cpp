// Stored data sent again to the serial lines on request: one horse's trial
// from the memo screen, the whole current run after its rules changed.
// Both walk the events list on the calling thread while the worker may
// still append to it; the end of the walk follows the list.
#include "prgs/showjumping/prgshowjumping.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/serialoutput.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// Annulled, speed and aux events are never sent again; the aux flag keeps
// out countdown markers, interruptions and pause stops too.
constexpr qint64 NotResent = EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::AUX_BIT_FLAG;
constexpr char EventRecordKind = '0';
constexpr char ResultRecordKind = '@';

// The wait overlay (no Esc, with gauge) for as long as the object lives.
class ResendWaitOverlay
{
public:
    ResendWaitOverlay()
        : m_hooks(programFrameHooks())
    {
        if (m_hooks && m_hooks->showWaitPlease)
            m_hooks->showWaitPlease(false, true);
    }
    ~ResendWaitOverlay()
    {
        if (m_hooks && m_hooks->hideWaitPlease)
            m_hooks->hideWaitPlease();
    }
    ResendWaitOverlay(const ResendWaitOverlay&) = delete;
    ResendWaitOverlay& operator=(const ResendWaitOverlay&) = delete;

private:
    std::shared_ptr<const ProgramFrameHooks> m_hooks;
};

} // namespace

void PrgShowJumping::walkEvents(EventsListModelEx& model, RunningRace& open, EventFilter filter, WalkedPhases phases,
                                const ListedEvent& visit) const
{
    const EventSearch search(model, &open);
    const uint phase1Run = filter.run;
    const bool withPhase2 = phases == WalkedPhases::WithSecond && !ShowJumpingRuns::isPhase2(phase1Run);
    for (int pass = 0; pass < (withPhase2 ? 2 : 1); ++pass) {
        search.setSearchDirection(filter, false);
        filter.run = pass == 0 ? phase1Run : ShowJumpingRuns::phase2Run(phase1Run);
        for (Entities::EntityPtr<Entities::Event> found = model.find(filter, false); found;
             found = model.find(filter, false)) {
            visit(found);
            filter.cursor = search.move(found, 1);
            filter.bound = search.last();
            if (!filter.cursor)
                break;
        }
    }
}

void PrgShowJumping::sendAllData(int bibNumber, int run)
{
    RunningRace* open = race();
    EventsListModelEx* model = open ? open->eventsModel() : nullptr;
    SerialOutput* serial = open ? open->serial() : nullptr;
    // Bib 0 would match every horse.
    if (!model || !serial || bibNumber <= 0 || run <= 0)
        return;
    const ResendWaitOverlay overlay;
    EventFilter filter;
    filter.bibNumber = uint(bibNumber);
    filter.run = uint(run);
    filter.nandMask = NotResent;
    filter.anyMask = EventFlags::START_BIT_FLAG | EventFlags::STOP_BIT_FLAG;
    walkEvents(*model, *open, filter, WalkedPhases::WithSecond,
               [serial](const Entities::EntityPtr<Entities::Event>& event) {
                   serial->serialOutEvent(true, true, event, EventRecordKind, false);
                   if (event->LogicalChannel() == Qiv3Enum::QSTOP)
                       serial->serialOutEvent(false, true, event, ResultRecordKind, false);
               });
}

void PrgShowJumping::resendRunData()
{
    RunningRace* open = race();
    EventsListModelEx* model = open ? open->eventsModel() : nullptr;
    SerialOutput* serial = open ? open->serial() : nullptr;
    if (!model || !serial)
        return;
    const ResendWaitOverlay overlay;
    EventFilter filter;
    filter.run = ShowJumpingRuns::fold(open->currentRun());
    filter.nandMask = NotResent;
    walkEvents(*model, *open, filter, WalkedPhases::WithSecond,
               [serial](const Entities::EntityPtr<Entities::Event>& event) {
                   serial->serialOutEvent(true, true, event, EventRecordKind, false);
               });
}

} // namespace Kx::Qiv3::UI
