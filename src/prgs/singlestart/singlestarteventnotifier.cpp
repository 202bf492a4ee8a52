#include "prgs/singlestart/singlestarteventnotifier.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = QSharedPointer<Event>;

using EventFlags::ANN_FLAG;
using EventFlags::AUX_BIT_FLAG;
using EventFlags::SKIPPED_FLAGS;
using EventFlags::SQ_FLAG;
// A withdrawn start: the athlete's rankings go and the workers look for
// their numbers again.
using EventFlags::WITHDRAWN_START_FLAGS;

// The commands posted to the workers' mailboxes.
constexpr int RecomputeNumbersCommand = 5;
constexpr int FinishChangedCommand = 7;
constexpr int RecomputeLapCommand = 10;

bool isSkipped(const Event& event)
{
    return event.hasFlag(SKIPPED_FLAGS);
}

bool isForBibAndRun(const Event& event, uint bib, uint run)
{
    return event.BibNumber() == qlonglong(bib) && event.Run() == qlonglong(run);
}

QVariant finishOf(const Event& event)
{
    auto data = QSharedPointer<SetData>::create();
    data->bibNumber = quint32(event.BibNumber());
    data->run = quint32(event.Run());
    return QVariant::fromValue(data);
}

void postRecomputeNumbers(WorkerMailbox mailbox)
{
    Utils::postMailboxCommand(mailbox, RecomputeNumbersCommand);
}

// What the single-start cases look at: the race, its program's workers and
// the changed event.
struct SingleStartChange
{
    RunningRace& race;
    StartThread* start;
    StopThread* stop;
    bool isStopAutoSearch;
    const EventPtr& changed;
    const Event& event;
    bool keepRunningDisplayboard;

    bool isGroupStart() const { return race.isGroupStart(); }

    bool isRunning() const
    {
        EventsListModelEx* events = race.eventsModel();
        return events && events->isRunning(uint(event.BibNumber()), uint(event.Run()), changed);
    }

    void refreshNextStartingList() const
    {
        if (StartingListsListModelEx* model = race.nextStartingListModel())
            model->refresh();
    }

    void purgeFinishRanking() const
    {
        if (RankingsListModelEx* rankings = race.realTimeRankingModel())
            rankings->rankPurge(event.BibNumber(), uint(event.Run()), Qiv3Enum::QSTOP, true, false);
    }

    // Board 0 holds an athlete other than this bib; bib 0 is nobody.
    bool boardHoldsOtherBib(uint bib) const
    {
        const BoardOutput* board = race.displayboard();
        if (!board)
            return false;
        const boost::optional<uint> held = board->boardAthlete().bibNumber;
        return held && *held != 0 && *held != bib;
    }

    // The run is compared only when the race compares runs at all.
    bool isRunOf(uint run) const { return race.currentRun() == 0 || event.Run() == qlonglong(run); }
};

// The start worker recomputes its numbers when the event is for the athlete
// it expects; otherwise the entries still to start may have changed.
void tellStartWorker(const SingleStartChange& change, bool alwaysCompareRun)
{
    const StartThread* start = change.start;
    const bool isExpected = start && change.event.BibNumber() == qlonglong(start->startNumber())
                            && (alwaysCompareRun ? change.event.Run() == qlonglong(start->startRun())
                                                 : change.isRunOf(start->startRun()));
    if (isExpected)
        postRecomputeNumbers(StartWorkerMailbox);
    else
        change.refreshNextStartingList();
}

// A changed lap matters to the lap worker only for the athlete the stop
// worker expects, and only while board 0 does not hold somebody else.
void notifyLapChange(const SingleStartChange& change)
{
    const Event& event = change.event;
    if (event.LogicalChannel() > Qiv3Enum::QMAX_LAP_NUMBER
        || event.hasFlag(SKIPPED_FLAGS | SQ_FLAG | ANN_FLAG))
        return;
    const StopThread* stop = change.stop;
    if (!stop || change.boardHoldsOtherBib(stop->stopNumber())
        || !isForBibAndRun(event, stop->stopNumber(), stop->stopRun()))
        return;
    change.race.setRaceBoardFlag(false);
    Utils::postMailboxCommand(LapWorkerMailbox, RecomputeLapCommand);
}

// An annulled or disqualified finish leaves the rankings and the boards.
void withdrawFinish(const SingleStartChange& change)
{
    const Event& event = change.event;
    if (!change.keepRunningDisplayboard) {
        if (BoardOutput* board = change.race.displayboard())
            board->removeEventCommands(uint(event.BibNumber()), uint(event.Run()), Qiv3Enum::QSTOP);
    }
    if (event.BibNumber() != 0)
        change.purgeFinishRanking();
}

// In single start the stop worker takes the finish as its own only when the
// finish it shows is of its athlete, who has now arrived.
bool stopWorkerShowsArrivedFinish(const SingleStartChange& change)
{
    const StopThread& stop = *change.stop;
    const EventPtr shown = stop.currentEvent();
    if (!shown || !isForBibAndRun(*shown, stop.stopNumber(), stop.stopRun()))
        return false;
    const EventsListModelEx* events = change.race.eventsModel();
    return !(events && events->isRunning(stop.stopNumber(), stop.stopRun(), shown));
}

void notifyFinishChange(const SingleStartChange& change)
{
    const Event& event = change.event;
    if (event.hasFlag(SQ_FLAG | ANN_FLAG)) {
        withdrawFinish(change);
        return;
    }
    if (isSkipped(event) || !change.stop)
        return;

    const StopThread& stop = *change.stop;
    QMutexLocker lock(stop.athleteMutex());
    if (!isForBibAndRun(event, stop.stopNumber(), stop.stopRun())) {
        postRecomputeNumbers(StopWorkerMailbox);
        return;
    }
    change.race.setRunningTimeFlag(false);
    if (!change.boardHoldsOtherBib(uint(event.BibNumber())))
        change.race.setRaceBoardFlag(false);
    if (change.isGroupStart() || stopWorkerShowsArrivedFinish(change))
        Utils::postMailboxCommand(StopWorkerMailbox, FinishChangedCommand, finishOf(event));
    else
        postRecomputeNumbers(StopWorkerMailbox);
}

void notifyValidSingleStart(const SingleStartChange& change)
{
    const Event& event = change.event;
    const StopThread* stop = change.stop;
    if (!change.isRunning()) {
        change.refreshNextStartingList();
        if (stop && isForBibAndRun(event, stop->stopNumber(), stop->stopRun()))
            Utils::postMailboxCommand(StopWorkerMailbox, FinishChangedCommand, finishOf(event));
        return;
    }
    tellStartWorker(change, false);
    const StartThread* start = change.start;
    const bool stopAwaitsStarter =
        start
        && (event.BibNumber() == qlonglong(start->startNumber())
            || (start->startNumber() != 0 && change.isStopAutoSearch));
    if (stop && stopAwaitsStarter && change.isRunOf(stop->stopRun()))
        postRecomputeNumbers(StopWorkerMailbox);
}

void notifyWithdrawnSingleStart(const SingleStartChange& change)
{
    const Event& event = change.event;
    const RankingsListModelEx* rankings = change.race.realTimeRankingModel();
    const bool countsForTotal = change.race.displayMode() == Qiv3Enum::SHOW_TOTAL
                                && change.race.getRunsForTotal(int(event.Run()));
    if (rankings && (countsForTotal || event.Run() == qlonglong(rankings->rankRun())))
        change.purgeFinishRanking();
    tellStartWorker(change, false);
    const StopThread* stop = change.stop;
    if (stop && event.BibNumber() == qlonglong(stop->stopNumber()) && change.isRunOf(stop->stopRun()))
        postRecomputeNumbers(StopWorkerMailbox);
}

void notifySingleStartChange(const SingleStartChange& change)
{
    if (isSkipped(change.event))
        return;
    if (change.event.hasFlag(WITHDRAWN_START_FLAGS))
        notifyWithdrawnSingleStart(change);
    else
        notifyValidSingleStart(change);
}

// The group index of a group start's number (1-based); none for 0.
boost::optional<uint> groupIndexOfStartNumber(const StartThread& start)
{
    if (start.startNumber() == 0)
        return boost::none;
    return start.startNumber() - 1;
}

// In group start the stop worker without a group at the finish cares only
// when its athlete belongs to the group the start worker expects.
bool stopAthleteInStartGroup(const SingleStartChange& change)
{
    const GroupsListModelEx* groups = change.race.groupsModel();
    if (!groups || !change.start)
        return false;
    const boost::optional<uint> group = groupIndexOfStartNumber(*change.start);
    return group && groups->isOfGroup(change.stop->stopNumber(), change.stop->stopRun(), group);
}

void notifyGroupStartChange(const SingleStartChange& change)
{
    if (isSkipped(change.event))
        return;
    if (change.event.hasFlag(WITHDRAWN_START_FLAGS)) {
        change.refreshNextStartingList();
        postRecomputeNumbers(StopWorkerMailbox);
        return;
    }
    if (!change.isRunning()) {
        postRecomputeNumbers(StopWorkerMailbox);
        return;
    }
    tellStartWorker(change, true);
    if (change.stop && (change.stop->stopGroupNumber() != 0 || stopAthleteInStartGroup(change)))
        postRecomputeNumbers(StopWorkerMailbox);
}

} // namespace

void SingleStartEventNotifier::notify(RunningRace& race, const QSharedPointer<Entities::Event>& event,
                                      bool keepRunningDisplayboard)
{
    if (!event || event->hasFlag(AUX_BIT_FLAG))
        return;
    const SingleStartChange change{race,
                                   m_program.startThread(),
                                   m_program.stopThread(),
                                   m_program.isStopAutoSearch(),
                                   event,
                                   *event,
                                   keepRunningDisplayboard};
    switch (event->LogicalChannel()) {
    case Qiv3Enum::QSTART:
        if (change.isGroupStart())
            notifyGroupStartChange(change);
        else
            notifySingleStartChange(change);
        break;
    case Qiv3Enum::QSTOP:
        notifyFinishChange(change);
        break;
    default:
        notifyLapChange(change);
        break;
    }
}

} // namespace Kx::Qiv3::UI
