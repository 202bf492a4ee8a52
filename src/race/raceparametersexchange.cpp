/*
 * Turns the race's parameters into JSON link messages and back by pointing the ordinary save and
 * load code at a JSON object through a settings session. Sending starts in sendNetData, which
 * counts a job and queues it on the global thread pool; the job builds the text and hands it out
 * through the race's signal. Receiving goes from the section name to each object of the array and
 * ends with a message to the program's worker. The shared count and closed flag tie the jobs to
 * the race's lifetime, so closePendingSends must run before the race goes.
 */
#include "race/raceparametersexchange.h"

#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/devicelink.h"
#include "race/devicesettings.h"
#include "race/logcategories.h"
#include "race/raceparametersstore.h"
#include "race/runningrace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThreadPool>

namespace Kx::Qiv3::UI {

namespace {

// Sender and receiver both take the section names from these two functions, so what one device
// writes the other recognises.
const QString& completeSection()
{
    static const QString section = QStringLiteral("Settings");
    return section;
}

const QString& programSection()
{
    static const QString section = QStringLiteral("RaceSettings");
    return section;
}

} // namespace

QString RaceParametersExchange::getJsonRaceParameters(bool completeParameters, bool framed)
{
    QJsonObject parameters;
    try {
        // The session holds the parameters lock and sends this thread's
        // saves, and only them, into the object.
        RaceSettings::Session session(m_race.settings(), parameters);
        session.breathe();
        RaceParametersStore store(m_race);
        store.saveProgramRunningState();
        store.saveProgramParameters();
        if (completeParameters) {
            store.saveRunningRaceParameters(true);
            DeviceSettings devices(m_race);
            devices.save();
            store.saveRealTimeRankingParameters();
            devices.saveDisplayboards();
        }
        session.breathe();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QString();
    }
    // The session ended with the try block, so the parameters lock is no longer held while the
    // text is built.
    return convertToJSonString(completeParameters ? completeSection() : programSection(), parameters, framed);
}

QString RaceParametersExchange::convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed)
{
    try {
        return Utils::createJsonData(QStringLiteral("Commands"), section, QString(), QJsonArray{parameters}, framed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QString();
    }
}

void RaceParametersExchange::sendNetData(bool completeParameters, bool force)
{
    if (!force && !completeParameters && !m_race.isSettingChanged())
        return;
    // Cleared before the job reads the parameters: a change flagged while the text is being built
    // stays flagged for the next call.
    m_race.setIsSettingChanged(false);
    DeviceLink* link = m_race.net();
    if (!link || !link->isActive())
        return;
    // The job keeps its own reference to the mutex, so the lock outlives the link if that goes
    // first.
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    const QSharedPointer<PendingSends> pending = m_pendingSends;
    {
        // Testing closed and counting up under one lock leaves no gap: closePendingSends either
        // sees this job in the count or the job is never started.
        QMutexLocker counting(&pending->mutex);
        if (pending->closed)
            return;
        ++pending->running;
    }
    // The race cannot go while the job reads it: its destructor waits for
    // the count to drop (building the text never waits on another thread).
    RunningRace* const race = &m_race;
    RaceParametersExchange* const exchange = this;
    QThreadPool::globalInstance()->start([race, exchange, pending, sendMutex, completeParameters] {
        {
            // Held over both building and emitting, so two jobs of one link cannot emit their
            // texts in a different order from the one they were built in.
            QMutexLocker lock(sendMutex.data());
            const QString text = exchange->getJsonRaceParameters(completeParameters, true);
            if (!text.isEmpty())
                emit race->netDataReady(text);
            Dal_QxORM::removeDatabaseByThread();
        }
        // Once the count reaches 0 the race and this exchange may be destroyed, so from here on
        // the job touches only pending, which it shares.
        QMutexLocker counting(&pending->mutex);
        if (--pending->running == 0)
            pending->done.wakeAll();
    });
}

void RaceParametersExchange::closePendingSends()
{
    QMutexLocker counting(&m_pendingSends->mutex);
    m_pendingSends->closed = true;
    // The wait releases the mutex so that jobs can count down; the loop tests again because a wait
    // may wake early.
    while (m_pendingSends->running > 0)
        m_pendingSends->done.wait(&m_pendingSends->mutex);
}

void RaceParametersExchange::convertJSonArray(const QString& section, const QJsonArray& array)
{
    const bool complete = section == completeSection();
    if (!complete && section != programSection()) {
        qCWarning(lcRace) << "Race parameters of the unknown section" << section << "not applied";
        return;
    }
    // Objects are applied in array order and the first failure stops the rest; those applied
    // before it stay in force.
    for (const QJsonValue& element : array) {
        if (!element.isObject()) {
            qCWarning(lcRace) << "Race parameters refused: an element is not an object";
            return;
        }
        if (!setJsonRaceParameters(element.toObject(), complete))
            return;
    }
}

bool RaceParametersExchange::setJsonRaceParameters(const QJsonObject& parameters, bool complete)
{
    // The session needs an object it may change, so it works on a copy.
    QJsonObject received = parameters;
    try {
        RaceSettings::Session session(m_race.settings(), received);
        const QVariant race = m_race.idRace();
        RaceParametersStore store(m_race);
        store.loadProgramParameters(race);
        if (complete) {
            // The current run, the forerunner mode and the displayboard
            // number stay this device's own.
            store.loadRunningRaceParameters(race, true);
            DeviceSettings devices(m_race);
            devices.load(race);
            store.loadRealTimeRankingParameters(race);
            devices.loadDisplayboardsList(race);
        }
        // Posted only after every load went through. A load that throws skips it, yet the values
        // already loaded stay in the race.
        Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
