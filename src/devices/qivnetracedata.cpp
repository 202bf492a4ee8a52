/*
 * Ties the open race to the link's worker in both directions. Outward, connectSenders leads the
 * netDataReady signals into the worker and sendAll asks the lists for their whole content; inward,
 * apply picks the target by the message's Type. All three start from race() and do nothing when it
 * returns null.
 */
#include "devices/qivnetracedata.h"

#include "devices/logcategories.h"
#include "devices/qivnetthread.h"
#include "events/displayboardlist.h"
#include "events/eventexchange.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/racedatareceiver.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QDebug>

namespace Kx::Qiv3::UI {

namespace {

template <typename Sender>
void connectSender(Sender* sender, QivNetThread* worker)
{
    // Queued, so the slot runs in the worker's thread, not in the emitter's. A null list is passed
    // over and the others are still connected.
    if (sender)
        QObject::connect(sender, &Sender::netDataReady, worker, &QivNetThread::onNetDataReady, Qt::QueuedConnection);
}

} // namespace

QivNetRaceData::QivNetRaceData(RunningRace* race) : m_race(race) {}

RunningRace* QivNetRaceData::race() const
{
    // The flag is shared by every copy, so one detach stops them all; the QPointer covers a race
    // already destroyed.
    return m_detached->load() ? nullptr : m_race.data();
}

void QivNetRaceData::connectSenders(QivNetThread* worker) const
{
    // To be called once per worker: a second call would connect every sender again and queue each
    // message twice.
    RunningRace* race = this->race();
    if (!race)
        return;
    connectSender(race, worker);
    connectSender(race->eventsModel(), worker);
    connectSender(race->athletesModel(), worker);
    connectSender(race->displayboardsModel(), worker);
    connectSender(race->groupsModel(), worker);
    connectSender(race->groupBibsModel(), worker);
    connectSender(race->runDefinitionsModel(), worker);
    connectSender(race->startingListModel(), worker);
}

void QivNetRaceData::sendAll() const
{
    RunningRace* race = this->race();
    if (!race)
        return;
    if (EventsListModelEx* events = race->eventsModel())
        events->sendNetData();
    if (AthletesListModelEx* athletes = race->athletesModel())
        athletes->sendNetData();
    if (StartingListsListModelEx* startingList = race->startingListModel())
        startingList->sendNetData();
    if (GroupsListModelEx* groups = race->groupsModel())
        groups->sendNetData(false);
    if (RunDefinitionsListModelEx* definitions = race->runDefinitionsModel())
        definitions->sendNetData();
    // Displayboards and race parameters go out only when the race's own switches say so; the lists
    // above need no switch.
    if (DisplayboardList* boards = race->displayboardsModel(); boards && race->isSendDisplayboardConfigFromNet())
        boards->sendNetData();
    if (race->isSendConfigurationFromNet())
        race->sendNetData(true, false);
}

void QivNetRaceData::apply(const QString& type, const QString& section, const QJsonArray& data) const
{
    RunningRace* race = this->race();
    if (!race)
        return;
    if (type == QLatin1String("Events")) {
        if (EventsListModelEx* events = race->eventsModel())
            EventExchange(*events).convertJSonArray(data, false, true);
    } else if (type == QLatin1String("Displayboards")) {
        if (DisplayboardList* boards = race->displayboardsModel())
            boards->convertJSonArray(data);
    } else if (type == QLatin1String("Commands")) {
        // The only branch that uses the section: commands go to the race itself, not to a list.
        race->convertJSonArray(section, data);
    } else if (RaceDataReceiver::isRaceDataType(type)) {
        RaceDataReceiver::receive(race, type, data, RaceDataReceiver::Road::Link);
    } else {
        // An unknown Type is only logged, so a peer may send Types this side does not have.
        qCDebug(lcDevices) << "Link message of Type" << type << "not applied: no list of that Type";
    }
}

} // namespace Kx::Qiv3::UI
