// The impulses of locked lines: they wait in the three locked buffers until
// the operator hands them on to the start, stop and lap buffers, deletes
// them or leaves them, in the locked-events box.
#include "events/raweventslistmodel.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/modelthread.h"
#include "events/racestate.h"

#include <QMutexLocker>

#include <memory>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

constexpr int InfoMessageMs = 3000;
const char* const InfoMessageColor = "#d29730";

// The box of a line publishes its model under this prefix and the line's
// name without " LCK"; the box of every line under this prefix and "All".
const char* const LockedBoxModelNamePrefix = "LockedRawEventsModel";
const char* const LockedBoxLineNames[] = {"START", "STOP", "LAP", "AUX", "All"};

QString lockedBoxModelName(const QString& lineName)
{
    return QLatin1String(LockedBoxModelNamePrefix) + lineName;
}

// The kind filter of the all-lines box (its extra value).
enum KindFilter {
    AllKinds = 0,
    StartKind = 1,
    LapKind = 2,
    StopKind = 3
};

bool belongsToLines(const Event& event, const QMap<int, bool>& lineStatus)
{
    for (auto it = lineStatus.cbegin(); it != lineStatus.cend(); ++it) {
        if (it.value() && qint64(it.key()) == qint64(event.LogicalChannel()))
            return true;
    }
    return false;
}

bool passesKindFilter(const Event& event, int filter)
{
    return (event.hasFlag(EventFlags::START_BIT_FLAG) && (filter == AllKinds || filter == StartKind))
           || (event.hasFlag(EventFlags::STOP_BIT_FLAG) && (filter == AllKinds || filter == StopKind))
           || (event.hasFlag(EventFlags::LAP_BIT_FLAG) && (filter == AllKinds || filter == LapKind));
}

} // namespace

int RawEventsListModel::bufferOfKind(const Event& event)
{
    if (event.hasFlag(EventFlags::START_BIT_FLAG))
        return START_EVENTS_BUFFER;
    if (event.hasFlag(EventFlags::STOP_BIT_FLAG))
        return STOP_EVENTS_BUFFER;
    if (event.hasFlag(EventFlags::LAP_BIT_FLAG))
        return LAP_EVENTS_BUFFER;
    return -1;
}

// The event keeps its locked-line bit and loses its kind bits.
void RawEventsListModel::handOn(int kind, EventPtr event)
{
    event->removeFlags(LockedKindFlags);
    putEvent(kind, event);
}

void RawEventsListModel::handleLockedEvents(const QMap<int, bool>& lineStatus, RawEventsListModel& destModel)
{
    if (!m_bufferType)
        return;
    try {
        QMutexLocker locker(&m_mutex);
        for (int row = 0; row < m_events.size(); ++row) {
            const EventPtr event = m_events.at(row);
            if (event && belongsToLines(*event, lineStatus))
                destModel.add(event);
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void RawEventsListModel::putLockedEvent(int index)
{
    putLockedRow(nullptr, index);
}

void RawEventsListModel::putLockedEventByIdEvent(const QString& idEvent)
{
    putLockedRow(&idEvent, -1);
}

bool RawEventsListModel::handOnLockedEvent(int bufferIndex, const QString& idEvent)
{
    RawEventsListModel* locked = buffer(bufferIndex);
    return locked && !idEvent.isEmpty() && locked->putLockedRow(&idEvent, -1);
}

// The row is looked up under the lock that removes it, so that a row moved
// meanwhile never hands on another event.
bool RawEventsListModel::putLockedRow(const QString* idEvent, int index)
{
    try {
        EventPtr event;
        {
            QMutexLocker locker(&m_mutex);
            const int row = idEvent ? indexOfKey(*idEvent) : index;
            event = getEventAt(row);
            if (!event)
                return false;
            removeLocked(row);
        }
        showChanges();
        const int kind = bufferOfKind(*event);
        if (kind >= 0)
            handOn(kind, event);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

void RawEventsListModel::countLineEvents(int index, const QMap<int, bool>& lineStatus, int& count)
{
    const RawEventsListModel* source = buffer(index);
    if (!source)
        return;
    for (const EventPtr& event : source->events()) {
        if (event && belongsToLines(*event, lineStatus))
            ++count;
    }
}

void RawEventsListModel::collectLockedEvents(const QMap<int, bool>& lineStatus, RawEventsListModel& destModel)
{
    for (int index = LOCKED_START_EVENTS_BUFFER; index <= LOCKED_LAP_EVENTS_BUFFER; ++index) {
        if (RawEventsListModel* source = buffer(index))
            source->handleLockedEvents(lineStatus, destModel);
    }
}

// One showing of the locked-events box: the lines it covers, its texts and
// the temporary model it lists.
struct RawEventsListModel::LockedBox
{
    QString lineName;
    QString modelName;
    QString title;
    QVector<QMap<int, bool>> lineStatus;
    EventPtr referenceEvent;
    // The box of every line filters what it hands on by kind.
    bool filtersByKind = false;
};

void RawEventsListModel::handleLocked(const QString& lineName, const QMap<int, bool>& lineStatus, bool isLocked,
                                      const EventPtr& referenceEvent)
{
    if (isLocked)
        return;
    const QString shortName = QString(lineName).remove(QStringLiteral(" LCK"));
    LockedBox box{shortName, lockedBoxModelName(shortName), QString(), {lineStatus},
                  referenceEvent, false};
    if (isBoxOpen(box))
        return;
    const int count = countBoxEvents(box);
    if (count == 0) {
        CoreContext::showInfoMessage(tr("No locked events"), InfoMessageMs, QLatin1String(InfoMessageColor));
        return;
    }
    box.title = tr("Handle %1 %2 events").arg(count).arg(lineName);
    runLockedBox(box);
}

void RawEventsListModel::handleAllLocked(const EventPtr& referenceEvent)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    if (!race)
        return;
    LockedBox box{QStringLiteral("ALL LINES"), lockedBoxModelName(QStringLiteral("All")), QString(), {},
                  referenceEvent, true};
    for (RaceState::LineFamily family :
         {RaceState::StartLines, RaceState::StopLines, RaceState::LapLines, RaceState::AuxLines})
        box.lineStatus.append(race->lineStatusTable(family));
    if (isBoxOpen(box))
        return;
    if (countBoxEvents(box) == 0) {
        CoreContext::showInfoMessage(tr("No locked events"), InfoMessageMs, QLatin1String(InfoMessageColor));
        return;
    }
    runLockedBox(box);
}

QStringList RawEventsListModel::lockedBoxModelNames()
{
    QStringList names;
    for (const char* line : LockedBoxLineNames)
        names << lockedBoxModelName(QLatin1String(line));
    return names;
}

bool RawEventsListModel::isBoxOpen(const LockedBox& box)
{
    const BufferOwner* owner = bufferOwner();
    return owner && owner->publishedObject && owner->publishedObject(box.modelName);
}

int RawEventsListModel::countBoxEvents(const LockedBox& box)
{
    int count = 0;
    for (const QMap<int, bool>& lines : box.lineStatus) {
        for (int index = LOCKED_START_EVENTS_BUFFER; index <= LOCKED_LAP_EVENTS_BUFFER; ++index)
            countLineEvents(index, lines, count);
    }
    return count;
}

void RawEventsListModel::runLockedBox(LockedBox& box)
{
    const BufferOwner* owner = bufferOwner();
    RawEventsListModel* lockedStart = buffer(LOCKED_START_EVENTS_BUFFER);
    if (!owner || !owner->publishObject || !owner->showLockedEventsBox || !lockedStart || isBoxOpen(box))
        return;

    // The box lists the model on the buffers' thread, whichever thread asks.
    auto model = std::make_unique<RawEventsListModel>();
    model->moveToThread(lockedStart->thread());
    RawEventsListModel* shown = model.get();
    const auto withdraw = [&] {
        owner->publishObject(box.modelName, nullptr);
        // Deleted by its thread, but not from inside one of its own calls.
        runOnModelThread(lockedStart, [&model] { model.reset(); });
    };
    try {
        if (box.referenceEvent)
            shown->setReferenceEvent(box.referenceEvent);
        owner->publishObject(box.modelName, shown);
        for (const QMap<int, bool>& lines : qAsConst(box.lineStatus))
            collectLockedEvents(lines, *shown);
        shown->sortByTicks();

        const BoxAnswer answer = owner->showLockedEventsBox(
            box.lineName, box.title, {QString(), tr("Handle Selected"), tr("Handle All"), tr("Delete All"), tr("Quit")},
            Qiv3Enum::QKEY_F5);
        const int kindFilter = box.filtersByKind ? answer.aux.toInt() : AllKinds;
        if (answer.key == Qiv3Enum::QKEY_F2) {
            if (const EventPtr event = shown->getEventAt(answer.index)) {
                removeFromLockedBuffers(event);
                shown->putLockedEvent(answer.index);
            }
        } else if (answer.key == Qiv3Enum::QKEY_F3 || answer.key == Qiv3Enum::QKEY_F4) {
            const QVector<EventPtr> events = shown->events();
            const bool handOnAll = answer.key == Qiv3Enum::QKEY_F3;
            if (handOnAll && events.size() > HandleAllQuestionLimit
                && !(owner->askSure && owner->askSure(tr("Handle more than %1 events").arg(events.size())))) {
                withdraw();
                return;
            }
            // Newest first: walking from the end hands the oldest on first,
            // so the events join their buffers in time order.
            for (int row = events.size() - 1; row >= 0; --row) {
                const EventPtr& event = events.at(row);
                if (box.filtersByKind && !passesKindFilter(*event, kindFilter))
                    continue;
                // An event of no kind stays locked rather than being lost.
                const int kind = bufferOfKind(*event);
                if (handOnAll && kind < 0)
                    continue;
                removeFromLockedBuffers(event);
                if (handOnAll) {
                    handOn(kind, event);
                } else if (const QSharedPointer<RaceState> race = RaceState::current()) {
                    if (EventsListModelEx* eventsModel = race->eventsModel()) {
                        EventPtr confirmed = event;
                        eventsModel->setConfirmed(confirmed);
                    }
                }
            }
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    withdraw();
}

} // namespace Kx::Qiv3::UI
