/*
 * Holds what is known of the trial on course and turns it into the texts of the timing screen.
 * Construction ties the worker to program and page, relays its signals to the program object,
 * reads back the position of a recalled race and then sends an empty screen. Most texts pass a
 * filter that remembers the last one sent and lets a repeat through only when forced. The start
 * events, phase time, bib on course and timing display share one recursive lock, the remembered
 * texts have a lock of their own, and status and current bib are atomics. A status change is
 * announced, wakes the loop and is saved in the race only when the caller asks for notification.
 */
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/utils.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMetaMethod>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;

// The running time keeps the places of its blanked digits.
constexpr uint RunningTimeFlags = P::QFMT_RUNNING | P::QLEFT_OVERWRITE | P::QRIGHT_OVERWRITE;

} // namespace

// These keys tie what storeCurrentParameters writes to what restoreCurrentParameters reads. A
// changed key no longer finds the position saved under the old one.
const QString ShowJumpingThread::CurrentBibNumberKey = QStringLiteral("CurrentBibNumber");
const QString ShowJumpingThread::CurrentRunKey = RunningRace::CurrentRunKey;
const QString ShowJumpingThread::CurrentStatusKey = QStringLiteral("CurrentStatus");

ShowJumpingThread::ShowJumpingThread(PrgShowJumping* prg, QObject* form, QObject* parent)
    : ProgramWorker(form, parent), m_prg(prg)
{
    // A queued delivery copies its arguments by their registered type, so both enums are
    // registered before any signal is connected.
    qRegisterMetaType<SJEnum::Status>("SJEnum::Status");
    qRegisterMetaType<SJEnum::UiStatus>("SJEnum::UiStatus");
    connectForm(prg, form);
}

ShowJumpingThread::~ShowJumpingThread()
{
    // The connections are cut here, while the members still exist; the QObject destructor would do
    // it only after they are gone.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    qCDebug(lcPrgs) << "********~ShowJumpingThread********";
}

// --- Construction ---

void ShowJumpingThread::onHandleLockedEvent(const QString& idEvent)
{
    if (!RawEventsListModel::handOnLockedEvent(LOCKED_START_EVENTS_BUFFER, idEvent))
        showWarning(tr("No locked events"));
}

void ShowJumpingThread::connectForm(PrgShowJumping* prg, QObject* form)
{
    m_prg = prg;
    // findChild goes by object name at any depth and answers null when there is no match, so these
    // names must agree with those in the page.
    if (form) {
        m_txtBibNumber = form->findChild<QObject*>(QStringLiteral("txtBibNumber"));
        m_txtRun = form->findChild<QObject*>(QStringLiteral("txtRun"));
        m_txtTime = form->findChild<QObject*>(QStringLiteral("txtTime"));
    }
    // The page's signals are known only by name at run time, so each is looked for before the
    // string connection is made. The queued type lets the slot run from the worker's event loop
    // and not inside the page's emission.
    if (hasSignal(m_txtTime, SIGNAL(checkFocus())))
        m_connections << connect(m_txtTime, SIGNAL(checkFocus()), this, SLOT(onTimeCheckFocus()),
                                 Qt::QueuedConnection);
    if (hasSignal(m_txtBibNumber, SIGNAL(checkFocus())))
        m_connections << connect(m_txtBibNumber, SIGNAL(checkFocus()), this, SLOT(onBibNumberCheckFocus()),
                                 Qt::QueuedConnection);
    if (hasSignal(m_txtRun, SIGNAL(checkFocus())))
        m_connections << connect(m_txtRun, SIGNAL(checkFocus()), this, SLOT(onRunCheckFocus()), Qt::QueuedConnection);
    if (hasSignal(form, SIGNAL(keyPressed(int, int))))
        m_connections << connect(form, SIGNAL(keyPressed(int, int)), this, SLOT(onKeyPressed(int, int)),
                                 Qt::QueuedConnection);
    if (hasSignal(form, SIGNAL(nextItemSelected(int, int, int))))
        m_connections << connect(form, SIGNAL(nextItemSelected(int, int, int)), this,
                                 SLOT(onNextItemSelected(int, int, int)), Qt::QueuedConnection);
    if (hasSignal(form, SIGNAL(addPenalty(double, bool))))
        m_connections << connect(form, SIGNAL(addPenalty(double, bool)), this, SLOT(onAddPenalty(double, bool)),
                                 Qt::QueuedConnection);
    if (hasSignal(form, SIGNAL(addTimeCorrection(int, bool))))
        m_connections << connect(form, SIGNAL(addTimeCorrection(int, bool)), this,
                                 SLOT(onAddTimeCorrection(int, bool)), Qt::QueuedConnection);
    if (hasSignal(form, SIGNAL(handleLockedEvent(QString))))
        m_connections << connect(form, SIGNAL(handleLockedEvent(QString)), this,
                                 SLOT(onHandleLockedEvent(QString)), Qt::QueuedConnection);
    // The relay must stand before anything is published: a text emitted earlier would reach
    // nobody, yet would be remembered as sent.
    relayToProgram(prg);
    RunningRace* open = race();
    // Any other race keeps the members' initial values, which are bib 1 and RESET_STATE.
    if (open && open->isNewRace() == P::RECALLED_RACE)
        restoreCurrentParameters();
    if (prg && open) {
        if (RankingsListModelEx* ranking = open->realTimeRankingModel()) {
            // A setting of 0 means no limit and is passed on as none; a setting of 5 is passed on
            // as 5.
            const uint limit = prg->maxNumberInRank();
            ranking->setRankLimit(limit == 0 ? boost::none : boost::optional<int>(int(limit)));
        }
        open->setPenaltyOrder(prg->isSubtractPenaltyIfMaxTime() ? P::PENALTY_DESC : P::PENALTY_ASC);
    }
    publishEmptyScreen();
}

// The page listens to the program object only; the times come often and
// reach it queued.
void ShowJumpingThread::relayToProgram(PrgShowJumping* prg)
{
    if (!prg)
        return;
    using W = ShowJumpingThread;
    using G = PrgShowJumping;
    // Where no type is given, Qt chooses at each emission: a direct call when the emitting thread
    // is the program object's own, a queued one otherwise. Every handle goes into the list that
    // the destructor walks.
    m_connections << connect(this, &W::timeChanged, prg, &G::timeChanged, Qt::QueuedConnection)
                  << connect(this, &W::timeVisibleChanged, prg, &G::timeVisibleChanged, Qt::QueuedConnection)
                  << connect(this, &W::runChanged, prg, &G::runChanged)
                  << connect(this, &W::bibNumberChanged, prg, &G::bibNumberChanged)
                  << connect(this, &W::phaseChanged, prg, &G::phaseChanged)
                  << connect(this, &W::penaltyChanged, prg, &G::penaltyChanged)
                  << connect(this, &W::timeCorrectionChanged, prg, &G::timeCorrectionChanged)
                  << connect(this, &W::setPenaltyChanged, prg, &G::setPenaltyChanged)
                  << connect(this, &W::runnerStatusChanged, prg, &G::runnerStatusChanged)
                  << connect(this, &W::maxTimeChanged, prg, &G::maxTimeChanged)
                  << connect(this, &W::rankChanged, prg, &G::rankChanged)
                  << connect(this, &W::uiStatusChanged, prg, &G::uiStatusChanged)
                  << connect(this, &W::statusChanged, prg, &G::statusChanged)
                  << connect(this, &W::uiStatusRefresh, prg, &G::uiStatusRefresh);
}

void ShowJumpingThread::publishEmptyScreen()
{
    // Force is not needed for the first screen: the last texts are still null, so even empty ones
    // go out. A later call sends only the remembered texts that differ, besides those that have no
    // memory.
    publishTime(boost::none, boost::none);
    publishRun(boost::none, false);
    publishBibNumber(boost::none, false);
    publishPhase(boost::none);
    publishNoTrialTexts();
}

void ShowJumpingThread::publishNoTrialTexts()
{
    // None is formatted like a number by penaltyText, whereas a missing time correction gives an
    // empty text.
    publishPenalty(boost::none);
    publishTimeCorrection(boost::none);
    publishSetPenalty(boost::none);
    emit runnerStatusChanged(QString());
    emit maxTimeChanged(QString());
    emit rankChanged(QString());
}

// --- Status and position ---

void ShowJumpingThread::setStatus(SJEnum::Status status, bool notify, bool force)
{
    // The exchange stores the status even when the method then returns, and of two threads setting
    // the same new status only one sees a change. After setStatus(WAITING, false, false), a call
    // of setStatus(WAITING, true, false) finds no difference and announces nothing; it needs
    // force.
    if (m_status.exchange(status, std::memory_order_relaxed) == status && !force)
        return;
    if (!notify)
        return;
    // Stored before the signal, so that a slot called directly already reads the new value from
    // lastNotifiedStatus.
    m_lastNotifiedStatus.store(status, std::memory_order_relaxed);
    emit statusChanged(status);
    postCommand(WakeCommand);
    if (RunningRace* open = race())
        open->saveValue(CurrentStatusKey, QString::number(int(status)));
}

ProgramWorker::SavedNumbers ShowJumpingThread::currentNumbers() const
{
    // The status is saved as its enum number, so renumbering SJEnum::Status would change the
    // meaning of positions already stored. Without an open race the run is given as 0.
    return {{CurrentBibNumberKey, QString::number(bibNumber())},
            {CurrentRunKey, QString::number(currentRun())},
            {CurrentStatusKey, QString::number(int(status()))}};
}

void ShowJumpingThread::storeCurrentParameters()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The list comes from currentNumbers; an entry added there is saved here at once, but
    // restoreCurrentParameters reads its keys one by one and must be extended too.
    for (const auto& number : currentNumbers())
        open->saveValue(number.first, number.second);
}

void ShowJumpingThread::restoreCurrentParameters()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QVariant idRace = open->idRace();
    setBibNumber(open->loadUIntValue(idRace, CurrentBibNumberKey, 1));
    open->restoreCurrentRun(open->loadUIntValue(idRace, CurrentRunKey, 1));
    const auto stored = SJEnum::Status(open->loadIntValue(idRace, CurrentStatusKey, int(SJEnum::RESET_STATE)));
    // Both atomics are set directly and not through setStatus: nothing is emitted, no command is
    // posted, and the value just read is not written back. The restored status thus counts as
    // already announced.
    m_status.store(stored, std::memory_order_relaxed);
    m_lastNotifiedStatus.store(stored, std::memory_order_relaxed);
}

// --- Publication ---

QString ShowJumpingThread::runningTimeText(const boost::optional<qint64>& ticks, uint format, bool onlySeconds)
{
    return ticks ? DateTime::displayTime(ticks, format | RunningTimeFlags, onlySeconds) : QString();
}

QString ShowJumpingThread::penaltyText(const boost::optional<double>& seconds)
{
    const qint64 ticks = Utils::secondsToTicks(seconds);
    return DateTime::displayTime(ticks, Utils::getPenaltyPrecision() | P::QFMT_RUNNING, true).trimmed();
}

QString ShowJumpingThread::timeCorrectionText(const boost::optional<qint64>& ticks, uint precision)
{
    // A correction of 0 ticks is still formatted; only a missing one gives the empty text.
    return ticks ? DateTime::displayTime(ticks, precision | P::QFMT_RUNNING, true).trimmed() : QString();
}

void ShowJumpingThread::publishChanged(QString& last, const QString& text, bool force,
                                       void (ShowJumpingThread::*signal)(QString))
{
    if (!storeIfChanged(last, text, force))
        return;
    // Emitted without the lock: a slot connected directly may publish again.
    emit(this->*signal)(text);
}

bool ShowJumpingThread::storeIfChanged(QString& last, const QString& text, bool force)
{
    // Comparing and storing under one hold keeps two threads with the same new text from both
    // sending it. Example: last is null and an empty text comes, so it goes out and last becomes
    // empty but not null; the next empty text equals it and is held back.
    QMutexLocker lock(&m_publishMutex);
    if (!force && !last.isNull() && last == text)
        return false;
    // A text never published is null; an empty one that was is not.
    last = text.isNull() ? QLatin1String("") : text;
    return true;
}

void ShowJumpingThread::publishBibNumber(const boost::optional<uint>& bibNumber, bool force)
{
    publishChanged(lastBibText, bibNumber ? QString::number(*bibNumber) : QString(), force,
                   &ShowJumpingThread::bibNumberChanged);
}

void ShowJumpingThread::publishRun(const boost::optional<uint>& run, bool force)
{
    // The comparison is made on the folded number, so a change to another run that folds to the
    // same number sends nothing unless forced.
    publishChanged(lastRunText, run ? QString::number(ShowJumpingRuns::fold(*run)) : QString(), force,
                   &ShowJumpingThread::runChanged);
}

void ShowJumpingThread::publishPhase(const boost::optional<uint>& run)
{
    QString text;
    if (run) {
        // In a two-phase run the text is the phase's digit; any other run, or a worker without a
        // program, shows the translated word. No run at all leaves the text empty.
        if (m_prg && m_prg->isTwoPhases(*run))
            text = ShowJumpingRuns::isPhase2(*run) ? QStringLiteral("2") : QStringLiteral("1");
        else
            text = tr("One");
    }
    publishPhaseText(text);
}

void ShowJumpingThread::publishPhaseText(const QString& text)
{
    publishChanged(lastPhaseText, text, false, &ShowJumpingThread::phaseChanged);
}

void ShowJumpingThread::publishTime(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    const RunningRace* open = race();
    // A precision given by the caller wins even when it is 0, because the optional is tested and
    // not its value. Next comes the race's setting, and 0 without a race.
    const uint format = precision ? *precision : (open ? open->timePrecision() : 0U);
    const QString text = runningTimeText(ticks, format, open && open->isOnlySeconds());
    // publishChanged serves one signal only, so the filter is called directly here. Text and
    // visibility go out together, and a repeated text sends neither.
    if (!storeIfChanged(lastTimeText, text, false))
        return;
    emit timeChanged(text);
    emit timeVisibleChanged(true);
}

void ShowJumpingThread::publishPenalty(const boost::optional<double>& seconds)
{
    publishChanged(lastPenaltyText, penaltyText(seconds), false, &ShowJumpingThread::penaltyChanged);
}

void ShowJumpingThread::publishSetPenalty(const boost::optional<double>& seconds)
{
    publishChanged(lastSetPenaltyText, penaltyText(seconds), false, &ShowJumpingThread::setPenaltyChanged);
}

void ShowJumpingThread::publishTimeCorrection(const boost::optional<qint64>& ticks)
{
    const RunningRace* open = race();
    publishChanged(lastTimeCorrectionText, timeCorrectionText(ticks, open ? open->timePrecision() : 0U), false,
                   &ShowJumpingThread::timeCorrectionChanged);
}

void ShowJumpingThread::publishRank(const boost::optional<uint>& rank)
{
    // No last text is kept for the rank, so the direct emission in publishNoTrialTexts cannot
    // leave a remembered one out of step.
    emit rankChanged(rank ? QString::number(*rank) : QString());
}

void ShowJumpingThread::publishMaxTime(const QString& text)
{
    emit maxTimeChanged(text);
}

// --- What the steps share ---

RunningRace* ShowJumpingThread::race() const
{
    // Asked of the program at each call and not kept. The answer may be null, so callers test it
    // before use.
    return m_prg ? m_prg->race() : nullptr;
}

uint ShowJumpingThread::currentRun() const
{
    const RunningRace* open = race();
    return open ? open->currentRun() : 0;
}

// --- The trial on course ---

Entities::EntityPtr<Entities::Event> ShowJumpingThread::startEvent() const
{
    // The lock is recursive, so a thread that already holds eventsMutex() for a whole pass can
    // still call this and the other accessors.
    QMutexLocker lock(&m_eventsMutex);
    return m_startEvent;
}

void ShowJumpingThread::setStartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    // Waits while the running display holds the lock, so the start does not change in the middle
    // of its pass.
    QMutexLocker lock(&m_eventsMutex);
    m_startEvent = event;
}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::phase2StartEvent() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_phase2StartEvent;
}

void ShowJumpingThread::setPhase2StartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_eventsMutex);
    m_phase2StartEvent = event;
}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::startEventOfRun(uint run) const
{
    // The choice rests on the run alone, whether or not a horse is on course: run 99 gives the
    // first phase's start, run 100 the second's.
    return ShowJumpingRuns::isPhase2(run) ? phase2StartEvent() : startEvent();
}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::runningStartEvent() const
{
    // The lock holds the two events still but not the status, which setStatus changes without it.
    // The status is read once, so the choice rests on a single value.
    QMutexLocker lock(&m_eventsMutex);
    switch (status()) {
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1:
        return m_startEvent;
    case SJEnum::HORSE_RUNNING_2:
        return m_phase2StartEvent;
    default:
        // In every other status the pointer is null, and the caller must test it.
        return {};
    }
}

boost::optional<qint64> ShowJumpingThread::phaseTime() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_phaseTime;
}

void ShowJumpingThread::setPhaseTime(const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_eventsMutex);
    m_phaseTime = ticks;
}

boost::optional<uint> ShowJumpingThread::currentBibNumber() const
{
    // This bib is separate from the atomic behind bibNumber(), which always has a value; setting
    // one leaves the other as it was.
    QMutexLocker lock(&m_eventsMutex);
    return m_currentBibNumber;
}

void ShowJumpingThread::setCurrentBibNumber(const boost::optional<uint>& bibNumber)
{
    QMutexLocker lock(&m_eventsMutex);
    m_currentBibNumber = bibNumber;
}

ShowJumpingThread::TimingDisplay ShowJumpingThread::timingDisplay() const
{
    // The whole structure is copied in one hold, so its time and penalties belong to the same
    // publication.
    QMutexLocker lock(&m_eventsMutex);
    return m_timingDisplay;
}

void ShowJumpingThread::setTimingDisplay(const TimingDisplay& display)
{
    QMutexLocker lock(&m_eventsMutex);
    m_timingDisplay = display;
}

double ShowJumpingThread::elapsedTime(uint run, qint64& time) const
{
    // Start and display are read in two separate holds of the lock. A caller that needs both from
    // the same moment holds eventsMutex() around the call.
    const Entities::EntityPtr<Entities::Event> start = startEventOfRun(run);
    const TimingDisplay display = timingDisplay();
    // With a start at tick 5000 and the clock at 12500, time becomes 7500. A start event without
    // ticks is treated like no start, and the displayed time is used.
    if (start && start->Ticks()) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        time = now - *start->Ticks();
    } else {
        time = display.currentTime;
    }
    // The penalty is the published one whichever run is asked for; the run decides only the time.
    return display.currentPenalty;
}

double ShowJumpingThread::runPenalty(bool withPhase2) const
{
    const TimingDisplay display = timingDisplay();
    // With phase penalties of 4.0 and 1.0 the answer is 4.0, or 5.0 when phase 2 is included.
    return display.phasePenalties[0] + (withPhase2 ? display.phasePenalties[1] : 0.0);
}

} // namespace Kx::Qiv3::UI
