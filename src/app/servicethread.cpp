#include "app/servicethread.h"

#include "app/application.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/poenum.h"
#include "core/utils.h"
#include "devices/clima.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "printer/printer.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "serial/modem.h"
#include "serial/serial.h"

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

constexpr int NextItemSelectedCommand = 9;
constexpr char AutoStartSerialKind = 48;

} // namespace

ServiceThread::ServiceThread(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void ServiceThread::process()
{
    // A quit request cuts the sleep short, so that a stop does not wait for
    // the rest of the period.
    while (waitWhileSuspended()) {
        runDuties();
        if (!sleepFor(TurnPeriodMs))
            break;
    }
    emit finished();
}

// A failing duty costs its turn, not the thread.
void ServiceThread::runDuties()
{
    try {
        const QSharedPointer<Application> application = applicationInstance;
        if (application && application->clima())
            application->clima()->processClima();
        // The race's teardown waits for the end of the turn.
        const OpenRaceTurn turn;
        const QSharedPointer<RunningRace>& race = turn.race();
        if (!race)
            return;
        if (m_raceTaken)
            m_raceTaken();
        showRequestedAthlete(*race);
        if (isAutomaticStartAllowed(*race))
            giveAutomaticStart(*race);
        if (auto* displayboard = qobject_cast<RunningDisplayboard*>(race->displayboard()))
            displayboard->rankScrollStep();
        if (auto* modem = qobject_cast<Modem*>(race->modem()))
            modem->serviceTurn();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::ServiceThread::process", __FILE__, __LINE__);
    }
}

void ServiceThread::showRequestedAthlete(RunningRace& race)
{
    auto* displayboard = qobject_cast<RunningDisplayboard*>(race.displayboard());
    if (!displayboard)
        return;
    const RunningDisplayboard::BoardAthlete request = displayboard->lockRequest();
    if (request.bibNumber && request.bibNumber != displayboard->boardAthlete().bibNumber)
        displayboard->showCurrentAthleteQueued(0, request.bibNumber, request.run);
}

// Not while the operator edits the start; in PC-online only in the start
// mode.
bool ServiceThread::isAutomaticStartAllowed(const RunningRace& race)
{
    if (const PrgSingleStart* program = programOf<PrgSingleStart>(race)) {
        const StartThread* startWorker = program->startThread();
        return startWorker && startWorker->editStatus() != SIEnum::START_EDIT_ACTIVE;
    }
    return race.isPcOnline() && race.pcOnlineConfiguration() == POEnum::START_MODE;
}

boost::optional<qint64> ServiceThread::plannedTicks(const Entities::StartingList& entry)
{
    if (entry.StartTime())
        return DateTime::qDateTimeToTicks(*entry.StartTime());
    return entry.Aux();
}

// The start is stored with its planned time, not with the time the turn
// noticed it. An entry without bib or run cannot be started.
void ServiceThread::giveAutomaticStart(RunningRace& race)
{
    StartingListsListModelEx* startingList = race.nextStartingListModel();
    const Entities::EntityPtr<Entities::StartingList> entry =
        startingList ? startingList->getNextAutoStart() : Entities::EntityPtr<Entities::StartingList>();
    race.setNextAutoStart(entry);
    // Bib 0 is nobody: an entry without bib reads back as bib 0.
    if (!entry || entry->BibNumber().value_or(0) <= 0 || entry->Run().value_or(0) <= 0)
        return;
    const boost::optional<qint64> planned = plannedTicks(*entry);
    if (!planned || DateTime::getDateTime() < *planned)
        return;
    EventsListModelEx* events = race.eventsModel();
    if (!events)
        return;
    const uint bibNumber = uint(*entry->BibNumber());
    const uint run = uint(*entry->Run());
    // Started already (by an impulse before its time, or by a turn before
    // the list was read again): the entries planned after it are looked
    // for, else none of them would ever start.
    if (events->findPrevious(QVariant(), bibNumber, run, uint(Qiv3Enum::QSTART), {}, 0,
                             EventFlags::IGNORED_START_FLAGS)) {
        startingList->refreshNextAutoStart();
        return;
    }

    if (PrgSingleStart* program = programOf<PrgSingleStart>(race))
        program->startThread()->addToCurrentGroup(bibNumber, int(run));
    if (auto* sema = qobject_cast<Sema*>(race.sema()))
        sema->markCompetitorStarted(bibNumber);
    const Entities::EntityPtr<Entities::Event> event =
        events->store(boost::none, bibNumber, run, uint(Qiv3Enum::QSTART), AutoStartPhysicalChannel, planned,
                      EventFlags::AUTO_START_FLAGS);
    if (const QSharedPointer<Application> application = applicationInstance) {
        if (Printer* printer = application->printer())
            printer->printEventLine(event, PrintOutput::AutostartKind, 0);
        if (Serial* serial = application->serial())
            serial->serialOutEvent(true, true, event, AutoStartSerialKind, false);
    }
    startingList->refreshNextAutoStart();
    startingList->removeElement(int(bibNumber), int(run));
    Utils::postMailboxCommand(StartWorkerMailbox, NextItemSelectedCommand);
}

} // namespace Kx::Qiv3::UI
