/*
 * Sends stored events out again over the serial outputs, either the last ones by count or those of
 * them between two moments. Both requests hand their work to startTask, which runs it on a thread
 * of the pool and keeps its future so that waitForTasks can wait for it. In the task
 * walkLastEvents visits the events in index order until the end or until m_stopTasks is set. The
 * task then drops its thread's database connection and shows the done message.
 */
#include "serial/serial.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/eventchangeoutput.h"
#include "events/eventslistmodelex.h"
#include "events/typedmoment.h"
#include "race/runningrace.h"

#include <QtConcurrent>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

const QString DoneColour = QStringLiteral("#007743");
constexpr int DoneMs = 3000;

// The first of the last count events; none for a negative count.
boost::optional<int> firstOfLast(int count, int size)
{
    if (count < 0)
        return boost::none;
    // A count of 0 means every event, as does one larger than the list: of 10 events, count 3
    // starts at index 7 and count 0 or 12 at index 0.
    return count == 0 || count >= size ? 0 : size - count;
}

} // namespace

void Serial::startTask(const std::function<void()>& work)
{
    QMutexLocker lock(&m_groupStartTasksMutex);
    bool allDone = true;
    for (const QFuture<void>& task : m_groupStartTasks.futures())
        allDone = allDone && task.isFinished();
    // The list can only be emptied as a whole, so one unfinished task keeps all futures in it;
    // dropping that one would leave nothing to wait on.
    if (allDone)
        m_groupStartTasks.clearFutures();
    m_groupStartTasks.addFuture(QtConcurrent::run(work));
}

void Serial::waitForTasks()
{
    waitForGroupStartTasks();
}

void Serial::showDone()
{
    Utils::showInfoMessage(tr("DONE!"), DoneMs, DoneColour);
}

void Serial::walkLastEvents(int count, const std::function<void(const EventPtr&)>& visit) const
{
    const RaceInUse inUse = raceInUse();
    const EventsListModelEx* events = inUse.race ? inUse.race->eventsModel() : nullptr;
    if (!events)
        return;
    const boost::optional<int> first = firstOfLast(count, events->rowCount());
    if (!first)
        return;
    // Events stored meanwhile are resent too.
    for (int index = *first; index < events->rowCount() && !m_stopTasks.load(); ++index) {
        // An index without an event is passed over.
        if (const EventPtr event = events->get(index))
            visit(event);
    }
}

void Serial::sendLastEvents(int count)
{
    const RaceInUse inUse = raceInUse();
    const EventsListModelEx* events = inUse.race ? inUse.race->eventsModel() : nullptr;
    if (!events || events->rowCount() == 0) {
        showDone();
        return;
    }
    startTask([this, count] {
        walkLastEvents(count, [this](const EventPtr& event) {
            if (event->hasFlag(AUX_BIT_FLAG))
                return;
            if (event->hasFlag(ANN_FLAG) && event->hasFlag(SKIPPED_FLAG | SKIPPED_LAP_FLAG))
                return;
            serialOutEvent(true, true, event, EventChangeOutput::serialKindOf(*event), false);
        });
        // Qt ties a database connection to the thread that opened it, so the pool thread has to
        // drop its own.
        Dal_QxORM::removeDatabaseByThread();
        showDone();
    });
}

void Serial::sendLastEventsWithTimeLimits(int count, const QString& fromTime, const QString& fromDate,
                                          const QString& toTime, const QString& toDate)
{
    const boost::optional<qint64> from = typedMoment(fromTime, fromDate);
    const boost::optional<qint64> to = typedMoment(toTime, toDate);
    startTask([this, count, from, to] {
        // Both limits must be readable moments or nothing is sent. Both ends count as inside, and
        // an event without a time is left out.
        if (from && to) {
            walkLastEvents(count, [this, from, to](const EventPtr& event) {
                const boost::optional<qint64> ticks = event->Ticks();
                if (ticks && *ticks >= *from && *ticks <= *to)
                    serialOutEvent(true, true, event, event->hasFlag(ANN_FLAG) ? 'a' : '0', false);
            });
        }
        Dal_QxORM::removeDatabaseByThread();
        showDone();
    });
}

} // namespace Kx::Qiv3::UI
