#include "prgs/singlestart/lapthread.h"

#include "core/qiv3enum.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

const SingleStartWorker::Profile& LapThread::workerProfile()
{
    static const Profile profile{
        "LapThread",
        1, // mailbox
        2, // raw-event buffer
        {"txtLapNumber", "txtLapTime", "txtLap", "txtLapRank"},
        {SLOT(onLapNumberCheckFocus()), SLOT(onLapTimeCheckFocus()), SLOT(onLapCheckFocus())},
        Qt::DirectConnection,
        SIEnum::LAP_EDIT_DISABLED,
        SIEnum::STATUS_LAP_SELECTED,
        28, // entry timer
        {NumberEntryCommand, RefreshCommand, EventChangedCommand, LapEventChangedCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, NEXT_NUMBER, REFRESH, AUTO_LAP, MANUAL_LAP},
        true, // an unknown state refreshes
        true, // entry timer stopped when idle
        false, // entry timer stopped on quit
        {{SIGNAL(lapChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapRankChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapTimeChanged(QString)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLapNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLap()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLapTime()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_LAP_NUMBER_EDIT, SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT}, "forceFocusTxtLapNumber"},
         {{SIEnum::STATUS_LAP_EDIT}, "forceFocusTxtLap"},
         {{SIEnum::STATUS_LAP_TIME_EDIT, SIEnum::STATUS_LAP_TIME_EDIT_NO_EVENT}, "forceFocusTxtLapTime"}},
        "********~LapThread********"};
    return profile;
}

LapThread::LapThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    construct();
}

LapThread::~LapThread() = default;

QVector<SingleStartWorker::SavedNumber> LapThread::savedNumbers()
{
    return {
        {"LapBibNumber", false, 0, [this] { return qint64(lapNumber()); }, [this](qint64 v) { setLapNumber(uint(v)); }},
        {"LapNumber", false, 1, [this] { return qint64(lapChannel()); }, [this](qint64 v) { setLapChannel(uint(v)); }},
    };
}

void LapThread::makeExtraConnection()
{
    const auto hooks = applicationHooks();
    QObject* timer = hooks && hooks->softwareTimer ? hooks->softwareTimer(LapDisplayTimer) : nullptr;
    if (!timer)
        return;
    recordConnection(connect(timer, SIGNAL(timerEnd()), this, SLOT(lapTimeDisplayTimerEnd()), Qt::DirectConnection));
    if (hooks->setSoftwareTimerEmitsEnd)
        hooks->setSoftwareTimerEmitsEnd(LapDisplayTimer, true);
}

void LapThread::finishConstruction()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open)
        return;
    if (open->currentRun() != 0)
        setLapRun(open->currentRun());
    if (open->isNewRace() == Qiv3Enum::RECALLED_RACE)
        loadSavedNumbers();
}

void LapThread::eventReceived()
{
    const QSharedPointer<RunningRace> open = race();
    if (open && open->isExitProgram())
        return;
    SingleStartWorker::eventReceived();
}

void LapThread::reinitialise()
{
    if (const QSharedPointer<RunningRace> open = race())
        setLapRun(open->currentRun());
    emit lapNumberChanged(QString::number(lapNumber()));
    emit lapChanged(QString::number(lapChannel()));
    emit lapRankChanged(QString());
    postToOwnMailbox(RefreshCommand);
}

bool LapThread::isLapModeManual() const
{
    return program() && program()->lapMode() == SIEnum::LAP_MODE_MANUAL;
}

// STUBS (lap impulses, commands, states and the lap line): replaced by their
// bodies.
void LapThread::onLapNumberCheckFocus() {}
void LapThread::onLapTimeCheckFocus() {}
void LapThread::onLapCheckFocus() {}
void LapThread::lapTimeDisplayTimerEnd() {}
void LapThread::onArrUp() {}
void LapThread::onArrDown() {}
void LapThread::skipEvent() {}
void LapThread::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(logicalChannel)
}
void LapThread::onDeclareDNF() {}
void LapThread::onDeclareSkippedLap() {}
void LapThread::goToState(int state)
{
    setPreviousState(workerState());
    setWorkerState(state);
}
void LapThread::showLapBibNumber(const boost::optional<uint>& bibNumber) { Q_UNUSED(bibNumber) }
void LapThread::showLapChannel(const boost::optional<uint>& logicalChannel) { Q_UNUSED(logicalChannel) }
void LapThread::clearLapLine(const boost::optional<uint>& bibNumber, const boost::optional<uint>& logicalChannel)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(logicalChannel)
}
void LapThread::showEventTime(const EventPtr& event) { Q_UNUSED(event) }
bool LapThread::showLapTime(const EventTimes& result, bool arm)
{
    Q_UNUSED(result)
    Q_UNUSED(arm)
    return false;
}
void LapThread::showLapRank(const EventTimes& result) { Q_UNUSED(result) }
void LapThread::showFurthestLapRank(uint bibNumber, uint run)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
}
void LapThread::setLapLine(uint bibNumber, uint run, uint logicalChannel, bool send)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(logicalChannel)
    Q_UNUSED(send)
}
bool LapThread::isLapTimeHeld() const { return false; }
boost::optional<uint> LapThread::shownBibNumber() const { return boost::none; }
boost::optional<uint> LapThread::shownLapChannel() const { return boost::none; }
bool LapThread::endHeldLapTime() { return false; }
void LapThread::skipImpulse(const EventPtr& rawEvent) { Q_UNUSED(rawEvent) }
bool LapThread::isLapBufferEmpty() const { return true; }
LapThread::EventPtr LapThread::shownTimeEvent() const { return {}; }
void LapThread::handleCommand(const MailboxCommand& command) { SingleStartWorker::handleCommand(command); }
void LapThread::startProcessing() {}
void LapThread::handleNumberEntry() {}
void LapThread::handleRefresh() {}
void LapThread::handleEventChanged(const MailboxCommand& command) { Q_UNUSED(command) }
void LapThread::handleLapEventChanged() {}
void LapThread::handleNewEvent() {}
void LapThread::runState(int state) { SingleStartWorker::runState(state); }
void LapThread::runNextNumber() {}
void LapThread::runRefresh() {}
void LapThread::onArrow(bool backward) { Q_UNUSED(backward) }

} // namespace Kx::Qiv3::UI
