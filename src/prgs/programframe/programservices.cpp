/*
 * Serves the program objects through hooks, boards and lights that may be null, each checked
 * before use. A message without its hook goes to the log, while the other calls then do nothing.
 * StatusRegistration pairs the scheduler's hooks with one atomic flag, and both start and
 * stopForClose go through stop.
 */
#include "prgs/programframe/programservices.h"

#include "events/boardoutput.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"

#include <QObject>
#include <QThread>

namespace Kx::Qiv3::UI {

void ProgramServices::showMessage(const ProgramFrameHooks* hooks, const QString& text)
{
    if (hooks && hooks->showMessage)
        hooks->showMessage(text, QuitMessageTimeMs);
    else
        qCInfo(lcPrgs) << text;
}

void ProgramServices::toggleBoardsCleared(BoardOutput* board)
{
    if (!board)
        return;
    if (board->isCleared())
        board->reenable(false, true);
    else
        board->clear(true, false);
}

void ProgramServices::handleLampKey(StartLight* light, bool altPressed)
{
    if (altPressed && light)
        light->modifyAutoSequence();
}

void ProgramServices::disconnectAll(QVector<QMetaObject::Connection>& connections)
{
    for (const QMetaObject::Connection& connection : qAsConst(connections))
        QObject::disconnect(connection);
    connections.clear();
}

void StatusRegistration::start(const ProgramFrameHooks* hooks, std::function<void(uint)> callback)
{
    // Runs before the hook check, so a start that cannot register still ends the old registration
    // and leaves the flag false.
    stop(hooks);
    if (!hooks || !hooks->startStatusRegistration)
        return;
    hooks->startStatusRegistration(std::move(callback));
    m_isRegistered.store(true);
}

void StatusRegistration::stop(const ProgramFrameHooks* hooks)
{
    if (hooks && hooks->stopStatusRegistration)
        hooks->stopStatusRegistration();
    m_isRegistered.store(false);
}

void StatusRegistration::stopForClose(const ProgramFrameHooks* hooks, bool hasWorkers, bool stopsRunningTime,
                                      bool hadRunningTime)
{
    // Must be read before stop, which clears the flag; read later, the wait would never happen.
    const bool hadStatusCallback = isRegistered();
    stop(hooks);
    if (hasWorkers && hadStatusCallback)
        QThread::msleep(SettleMs);
    if (!stopsRunningTime)
        return;
    if (hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    // With workers, a registered callback and a running time, the caller sleeps twice: 150 + 150 =
    // 300 ms.
    if (hasWorkers && hadRunningTime)
        QThread::msleep(SettleMs);
}

} // namespace Kx::Qiv3::UI
