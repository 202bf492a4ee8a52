#include "prgs/singlestart/stopthread.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

const SingleStartWorker::Profile& StopThread::workerProfile()
{
    static const Profile profile{
        "StopThread",
        2, // mailbox
        1, // raw-event buffer
        {"txtStopNumber", "txtStopTime", "txtStopRun", "txtStopRank"},
        {SLOT(onStopNumberCheckFocus()), SLOT(onStopTimeCheckFocus()), SLOT(onStopRunCheckFocus())},
        Qt::QueuedConnection,
        SIEnum::STOP_EDIT_DISABLED,
        SIEnum::STATUS_STOP_SELECTED,
        29, // entry timer
        {NumberCommand, NumberEntryCommand, SettingsCommand, RefreshCommand, EventChangedCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, EVENT_NUMBER_EDIT, NEXT_NUMBER, REFRESH},
        true, // an unknown state refreshes
        true, // entry timer stopped when idle
        false, // entry timer stopped on quit
        {{SIGNAL(stopRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopTimeChanged(QString, QString)), Qt::QueuedConnection},
         {SIGNAL(stopRankChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopGroupLabelVisibleChanged(bool)), Qt::AutoConnection},
         {SIGNAL(noTotalVisibleChanged(bool)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(runningListChanged(QString)), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopRun()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopTime()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_STOP_NUMBER_EDIT, SIEnum::STATUS_STOP_NUMBER_NO_TIME_EDIT}, "forceFocusTxtStopNumber"},
         {{SIEnum::STATUS_STOP_TIME_EDIT, SIEnum::STATUS_STOP_TIME_EDIT_NO_EVENT}, "forceFocusTxtStopTime"},
         {{SIEnum::STATUS_STOP_RUN_EDIT, SIEnum::STATUS_STOP_RUN_NO_TIME_EDIT}, "forceFocusTxtStopRun"}},
        "********~StopThread********"};
    return profile;
}

StopThread::StopThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    construct();
}

StopThread::~StopThread() = default;

QVector<SingleStartWorker::SavedNumber> StopThread::savedNumbers()
{
    return {
        {"StopNumber", false, 0, [this] { return qint64(stopNumber()); }, [this](qint64 v) { setStopNumber(uint(v)); }},
        {"StopGroupNumber", false, 0, [this] { return qint64(stopGroupNumber()); },
         [this](qint64 v) { setStopGroupNumber(uint(v)); }},
        {"CurrentStopRun", false, 1, [this] { return qint64(stopRun()); }, [this](qint64 v) { setStopRun(uint(v)); }},
    };
}

void StopThread::makeExtraConnection()
{
    if (NextTosListModelEx* nextTo = raceObjects().nextTo) {
        recordConnection(connect(nextTo, &NextTosListModelEx::isNextToStopChanged, this,
                                 &StopThread::onRunningListChanged));
        recordConnection(connect(nextTo, &NextTosListModelEx::itemsSwapped, this, &StopThread::onRunningListChanged));
    }
}

void StopThread::finishConstruction()
{
    onRunningListChanged();
    const QSharedPointer<RunningRace> open = race();
    if (!open || open->isNewRace() != Qiv3Enum::RECALLED_RACE)
        return;
    loadSavedNumbers();
    emit stopGroupLabelVisibleChanged(stopGroupNumber() != 0);
}

void StopThread::onRunningListChanged()
{
    const NextTosListModelEx* nextTo = raceObjects().nextTo;
    emit runningListChanged(nextTo ? nextTo->getNextStopBibNumbers(RunningListLength) : QString());
}

void StopThread::reinitialise()
{
    const Entities::EntityPtr<Entities::Event> start = startEvent();
    if (start)
        setStopRun(uint(start->Run()));
    else if (const QSharedPointer<RunningRace> open = race())
        setStopRun(open->currentRun());
    // Which athlete or group the stop area shows again is the stop logic's,
    // not built yet; the number is shown and the worker told to refresh.
    emit stopNumberChanged(QString::number(stopNumber()));
    postToOwnMailbox(RefreshCommand);
}

// The stop logic behind the screen's fields is not built yet: these slots do
// nothing for now.
void StopThread::onStopNumberCheckFocus() {}
void StopThread::onStopTimeCheckFocus() {}
void StopThread::onStopRunCheckFocus() {}

// STUBS (finish impulses, commands and states) — being built.
void StopThread::startProcessing() {}
void StopThread::handleNumber(const MailboxCommand&) {}
void StopThread::handleNumberEntry() {}
void StopThread::handleSettingsChanged() {}
void StopThread::handleRefresh() {}
void StopThread::handleEventChanged(const MailboxCommand&) {}
void StopThread::handleNewEvent() {}
void StopThread::runState(int state) { SingleStartWorker::runState(state); }
void StopThread::declareDNF() {}
void StopThread::skipEvent() {}

Entities::EntityPtr<Entities::Event> StopThread::currentEvent() const
{
    QMutexLocker lock(&m_athleteMutex);
    return m_currentEvent;
}

Entities::EntityPtr<Entities::Event> StopThread::startEvent() const
{
    QMutexLocker lock(&m_startMutex);
    return m_startEvent;
}

boost::optional<qint64> StopThread::startBaseTime() const
{
    QMutexLocker lock(&m_startMutex);
    return m_startBaseTime;
}

void StopThread::setStart(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<qint64>& baseTime)
{
    QMutexLocker lock(&m_startMutex);
    m_startEvent = event;
    m_startBaseTime = baseTime;
}

bool StopThread::computeResult(uint bibNumber, uint run, EventTimes* /*result*/)
{
    QMutexLocker lock(&m_resultMutex);
    m_resultRequests.append(ResultRequest{bibNumber, run});
    return false;
}

QVector<StopThread::ResultRequest> StopThread::resultRequests() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_resultRequests;
}

} // namespace Kx::Qiv3::UI
