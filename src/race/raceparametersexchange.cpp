// The race parameters exchanged with linked devices as JSON: sent by running
// the ordinary saves into the message's object, applied by running the
// ordinary loaders over the received object.
#include "race/runningrace.h"

#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/devicelink.h"
#include "race/logcategories.h"

#include <QMutexLocker>
#include <QThreadPool>

namespace Kx::Qiv3::UI {

namespace {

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

QString RunningRace::getJsonRaceParameters(bool completeParameters, bool framed)
{
    QJsonObject parameters;
    try {
        // The session holds the parameters lock and sends this thread's
        // saves, and only them, into the object.
        RaceSettings::Session session(m_settings, parameters);
        session.breathe();
        saveProgramRunningState();
        saveProgramParameters();
        if (completeParameters) {
            saveRunningRaceParameters(true);
            saveDeviceParameters();
            saveRealTimeRankingParameters();
            saveDisplayboards();
        }
        session.breathe();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QString();
    }
    return convertToJSonString(completeParameters ? completeSection() : programSection(), parameters, framed);
}

QString RunningRace::convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed)
{
    try {
        return Utils::createJsonData(QStringLiteral("Commands"), section, QString(), QJsonArray{parameters}, framed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QString();
    }
}

void RunningRace::sendNetData(bool completeParameters, bool force)
{
    if (!force && !completeParameters && !isSettingChanged())
        return;
    setIsSettingChanged(false);
    DeviceLink* link = net();
    if (!link || !link->isActive())
        return;
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    const QSharedPointer<PendingSends> pending = m_pendingSends;
    {
        QMutexLocker counting(&pending->mutex);
        ++pending->running;
    }
    // The race cannot go while the job reads it: its destructor waits for
    // the count to drop (building the text never waits on another thread).
    RunningRace* const race = this;
    QThreadPool::globalInstance()->start([race, pending, sendMutex, completeParameters] {
        {
            QMutexLocker lock(sendMutex.data());
            const QString text = race->getJsonRaceParameters(completeParameters, true);
            if (!text.isEmpty())
                emit race->netDataReady(text);
            Dal_QxORM::removeDatabaseByThread();
        }
        QMutexLocker counting(&pending->mutex);
        if (--pending->running == 0)
            pending->done.wakeAll();
    });
}

void RunningRace::waitForPendingSends()
{
    QMutexLocker counting(&m_pendingSends->mutex);
    while (m_pendingSends->running > 0)
        m_pendingSends->done.wait(&m_pendingSends->mutex);
}

void RunningRace::convertJSonArray(const QString& section, const QJsonArray& array)
{
    const bool complete = section == completeSection();
    if (!complete && section != programSection()) {
        qCWarning(lcRace) << "Race parameters of the unknown section" << section << "not applied";
        return;
    }
    for (const QJsonValue& element : array) {
        if (!element.isObject()) {
            qCWarning(lcRace) << "Race parameters refused: an element is not an object";
            return;
        }
        if (!setJsonRaceParameters(element.toObject(), complete))
            return;
    }
}

bool RunningRace::setJsonRaceParameters(const QJsonObject& parameters, bool complete)
{
    QJsonObject received = parameters;
    try {
        RaceSettings::Session session(m_settings, received);
        const QVariant race = idRace();
        loadProgramParameters(race);
        if (complete) {
            // The current run, the forerunner mode and the displayboard
            // number stay this device's own.
            loadRunningRaceParameters(race, true);
            loadDeviceParameters(race);
            loadRealTimeRankingParameters(race);
            loadDisplayboardsList(race);
        }
        Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
