#include "prgs/programframe/programworker.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "prgs/programframe/programhooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// A take returns at once when there are no mailboxes to wait on; the loop
// then rests this long between turns instead of spinning.
constexpr int NoMailboxRestMs = 50;

} // namespace

ProgramWorker::ProgramWorker(QObject* form, QObject* parent) : QObject(parent), m_form(form)
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->createKeypad)
        m_keypad = hooks->createKeypad();
    connectQuitAndAnnouncements();
}

ProgramWorker::~ProgramWorker()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
}

void ProgramWorker::connectQuitAndAnnouncements()
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->eventSource) {
        if (QObject* source = hooks->eventSource())
            m_connections << connect(source, SIGNAL(eventReceived()), this, SLOT(eventReceived()),
                                     Qt::DirectConnection);
    }
    m_connections << connect(this, &ProgramWorker::quit, this, &ProgramWorker::quitHandler, Qt::DirectConnection);
}

void ProgramWorker::postCommand(int code, const QVariant& a, const QVariant& b)
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, code, a, b);
}

// --- Pause, resume and quit ---

void ProgramWorker::pauseWorker()
{
    m_pause.pause([] { postCommand(WakeCommand); });
}

void ProgramWorker::resumeWorker()
{
    m_pause.resume();
}

void ProgramWorker::quitHandler()
{
    // The quit is set before the entry ends, so that the loop does not open
    // another one.
    m_pause.quit();
    if (m_keypad)
        m_keypad->quitEntry();
    postCommand(WakeCommand);
}

void ProgramWorker::eventReceived()
{
    postCommand(NewEventCommand);
}

// --- The loop ---

void ProgramWorker::process()
{
    m_isRunning.store(true);
    try {
        startProcessing();
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    m_isStartedUp.store(true);
    while (!m_pause.isQuitRequested()) {
        QCoreApplication::processEvents();
        finishPreviousTurn();
        if (!m_pause.waitWhilePaused([this] { runWhilePaused(); }, PausedWaitMs))
            break;
        try {
            runTurn();
        } catch (const std::exception& e) {
            // A failed command must not end the worker: the next one finds
            // it waiting again.
            KX_LOG_EXCEPTION(e);
        }
    }
    // What the last turn left to finish is not left behind by the quit.
    finishPreviousTurn();
    try {
        finishProcessing();
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    m_isRunning.store(false);
    emit finished();
}

void ProgramWorker::runWhilePaused()
{
    try {
        whilePaused();
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
}

void ProgramWorker::finishPreviousTurn()
{
    try {
        startTurn();
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
}

void ProgramWorker::runTurn()
{
    beginTurn();
    if (m_pause.isQuitRequested())
        return;
    QElapsedTimer waited;
    waited.start();
    const boost::optional<MailboxCommand> command = Utils::getMailboxCommand(ProgramWorkerMailbox, MailboxWaitMs);
    if (command) {
        recordTaken(command->id);
        handleCommand(*command);
        finishTurn();
        return;
    }
    if (waited.elapsed() < MailboxWaitMs / 2)
        Utils::processEvents(NoMailboxRestMs, 0);
    finishTurn();
    ++m_idleTurns;
}

void ProgramWorker::recordTaken(int code)
{
    QMutexLocker lock(&m_takenMutex);
    if (m_commandsTaken.size() >= KeptCommands)
        m_commandsTaken.removeFirst();
    m_commandsTaken.append(code);
}

QVector<int> ProgramWorker::commandsTaken() const
{
    QMutexLocker lock(&m_takenMutex);
    // A copy of its own: a shared one would be detached by the worker's
    // next append after a check that orders nothing with this reader.
    return QVector<int>(m_commandsTaken.cbegin(), m_commandsTaken.cend());
}

} // namespace Kx::Qiv3::UI
