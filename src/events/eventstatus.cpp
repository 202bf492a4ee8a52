// The status operations of the events list: annulling with its questions,
// the box for a bib already in use, skipping under progressive numbers, not
// finished, not started and disqualified. Each change goes through
// modifyEvent or store, and only a change the race file took is printed,
// sent or told to the workers.
#include "events/eventstatus.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/pausableworker.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/duallanes.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/laneheats.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"
#include "events/raweventslistmodel.h"
#include "events/startinglistlookup.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

std::atomic<const EventsListModelEx::OperatorBoxes*> installedBoxes{nullptr};

// The stop worker of single start is told to refresh its next-to lists.
constexpr int RefreshNextToListsCommand = 5;

// A start of a pursuit group that still counts: not a speed impulse, not
// void, not a DNS, not a forerunner's.
constexpr qint64 GroupStartExcluded = EDIT_EXCLUDED_FLAGS | NP_FLAG | FORERUNNER_FLAG;

// Keeps the service thread paused while a group of starts is annulled, so
// that it gives no automatic start meanwhile. A thread that does not come
// to rest (it has ended) is not waited for beyond the limit.
class ServicePause
{
public:
    static constexpr int WaitLimitMs = 2000;

    explicit ServicePause(PausableWorker* worker) : m_worker(worker)
    {
        if (!m_worker)
            return;
        m_worker->suspend();
        QElapsedTimer waited;
        waited.start();
        while (!m_worker->isWaiting() && waited.elapsed() < WaitLimitMs)
            QThread::msleep(1);
    }
    ~ServicePause()
    {
        if (m_worker)
            m_worker->resume();
    }
    ServicePause(const ServicePause&) = delete;
    ServicePause& operator=(const ServicePause&) = delete;

private:
    PausableWorker* m_worker;
};

// The statuses a result of show jumping is disqualified by.
constexpr qint64 ShowJumpingDisqualified = SQ_FLAG | NA_FLAG;
// What the DNF and DNS search leaves out besides the caller's exclusions.
constexpr qint64 StatusSearchExcluded = VOID_EVENT_FLAGS | SQ_FLAG | FG_FLAG | EL_FLAG;

QString channelName(uint logicalChannel)
{
    return Utils::getLogicalChannelString(logicalChannel, 0);
}

qint64 nowTicks()
{
    return DateTime::roundTimeLowPrecision(DateTime::getDateTime());
}

using TimeRules::handlesBibNumber;

LaneHeats* swimmingWorker(const RaceState* race)
{
    return race && race->isSwimming() ? laneHeatsOf(race) : nullptr;
}

// The status marks of a stopwatch that handles bibs go on the auxiliary
// channel.
uint statusChannel(const RaceState* race, uint logicalChannel)
{
    return handlesBibNumber(race) ? uint(Qiv3Enum::QAUX) : logicalChannel;
}

} // namespace

EventStatus::EventStatus(EventsListModelEx& model)
    : m_model(model),
      m_race(model.m_race)
{
}

void EventStatus::setOperatorBoxes(const EventsListModelEx::OperatorBoxes* boxes)
{
    installedBoxes.store(boxes);
}

bool EventStatus::askSure(const QString& title)
{
    const EventsListModelEx::OperatorBoxes* boxes = installedBoxes.load();
    return boxes && boxes->askSure && boxes->askSure(title);
}

int EventStatus::askQuestion(const QString& title, const QStringList& softKeys, int escKey)
{
    const EventsListModelEx::OperatorBoxes* boxes = installedBoxes.load();
    return boxes && boxes->askQuestion ? boxes->askQuestion(title, softKeys, escKey, 0) : escKey;
}

uint EventStatus::takeSkipNumber()
{
    QMutexLocker lock(m_model.mutex());
    return ++m_model.m_lastSkipNumber;
}

EventStatus::EventPtr EventStatus::latestLiveEvent(uint bibNumber, uint run, uint logicalChannel,
                                                   qint64 requiredBits) const
{
    return EventSearch(m_model, m_race)
        .findPrevious({}, bibNumber, run, logicalChannel, {}, requiredBits, EDIT_EXCLUDED_FLAGS);
}

// --- Annulling ---

bool EventStatus::annulEvent(EventPtr& event, bool checkGroup)
{
    if (!event || event->hasFlag(ANN_FLAG))
        return true;
    bool groupAnnulled = true;
    if (checkGroup && askAnnulAllEventsGundersen(event, &groupAnnulled))
        return groupAnnulled;
    EventsListModelEx::EventChanges changes;
    changes.orMask = ANN_FLAG;
    if (!m_model.modifyEvent(event, changes))
        return false;
    if (!event->hasFlag(SKIPPED_FLAGS)) {
        m_model.sendEvent(event, 'a');
        m_model.printEvent(event, PrintOutput::AnnulledKind);
    }
    Utils::postMailboxCommand(ProgramWorkerMailbox, EventAnnulledCommand, event->RowIndex(), QVariant());
    return true;
}

bool EventStatus::askAnnulAllEventsGundersen(EventPtr& event, bool* allAnnulled)
{
    if (!event || event->LogicalChannel() != Qiv3Enum::QSTART || event->Run() < 2)
        return false;
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    StartingListLookup* startingList = m_race ? m_race->startingListLookup() : nullptr;
    if (!program || !program->isPursuitStart() || !startingList)
        return false;
    const uint run = uint(event->Run());
    const auto group = startingList->getAllBibNumberFromReferenceGundersen(int(event->BibNumber()), int(run));
    if (group.isEmpty() || !askSure(EventsListModelEx::tr("Annul all start events of this group")))
        return false;
    bool annulled = true;
    {
        const ServicePause pause(m_race->serviceThread());
        try {
            for (const auto& entry : group) {
                if (!entry->BibNumber())
                    continue;
                EventPtr start = EventSearch(m_model, m_race)
                                     .findPrevious({}, uint(*entry->BibNumber()), run, Qiv3Enum::QSTART, {}, 0,
                                                   GroupStartExcluded);
                annulled = annulEvent(start, false) && annulled;
            }
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
            annulled = false;
        }
    }
    if (allAnnulled)
        *allAnnulled = annulled;
    return true;
}

bool EventStatus::annEventFromListView(EventPtr event, bool ask)
{
    if (!event)
        return false;
    try {
        if (!(ask ? askAnnulEvent(event) : annulEvent(event, true)))
            return false;
        if (m_race && m_race->isSingleGroupStart()) {
            if (event->LogicalChannel() == Qiv3Enum::QSTOP)
                updateRankingAfterStop(*event);
            Utils::postMailboxCommand(StopWorkerMailbox, RefreshNextToListsCommand, QVariant(), QVariant());
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    return true;
}



void EventStatus::updateRankingAfterStop(const Event& stop) const
{
    RankingRefresh* ranking = m_race->realTimeRankingRefresh();
    if (!ranking)
        return;
    if (!ranking->isRankingUpdated()) {
        ranking->redoRanking(false, false);
        return;
    }
    const uint currentRun = m_race->currentRun();
    if (currentRun == 0 || currentRun == uint(stop.Run()))
        ranking->rankPurge(stop.BibNumber(), uint(stop.Run()), Qiv3Enum::QSTOP, true, false);
}

QString EventStatus::annulQuestion(const EventsListModelEx& model, const Event& event)
{
    const RaceState* race = model.m_race;
    const QString channel = channelName(uint(event.LogicalChannel()));
    QString text = race && race->isSingleGroupStart() && event.BibNumber() != 0 && !event.hasFlag(SKIPPED_FLAGS)
                       ? EventsListModelEx::tr("Annul N.%1 %2").arg(event.BibNumber()).arg(channel)
                       : EventsListModelEx::tr("Annul %1").arg(channel);
    if (event.hasFlag(NA_FLAG))
        text += QStringLiteral(" (") + EventsListModelEx::tr("DNF") + QLatin1Char(')');
    if (event.hasFlag(NP_FLAG))
        text += QStringLiteral(" (") + EventsListModelEx::tr("DNS") + QLatin1Char(')');
    return text;
}

bool EventStatus::askAnnulEvent(EventPtr& event)
{
    if (!event)
        return true;
    return askSure(annulQuestion(m_model, *event)) && annulEvent(event, true);
}

bool EventStatus::askAnnulEvent(const QString& idEvent)
{
    EventPtr event;
    {
        QMutexLocker lock(m_model.mutex());
        const int row = m_model.rowOfKey(idEvent);
        if (row < 0)
            return false;
        event = m_model.rows().at(row);
    }
    return askAnnulEvent(event);
}

bool EventStatus::askAnnulEvent(uint bibNumber, uint run, uint logicalChannel)
{
    EventPtr event = m_model.findInDatabase({}, bibNumber, run, logicalChannel);
    // The row of the list, so that every holder sees the change.
    if (event)
        event = m_model.getEventByRowIndex(event->RowIndex());
    return event && askAnnulEvent(event);
}

bool EventStatus::askAnnulPreviousEvent(EventPtr& event)
{
    if (!event)
        return false;
    if (!event->Ticks())
        throw Exceptions::KxException(QStringLiteral("askAnnulPreviousEvent: event without time"));
    const QString question = EventsListModelEx::tr("Annul previous %1 (%2)")
                                 .arg(channelName(uint(event->LogicalChannel())),
                                      DateTime::displayCronoTime(*event->Ticks()));
    if (!askSure(question) || !annulEvent(event, true))
        return false;
    if (StartingListLookup* next = m_race ? m_race->nextStartingListLookup() : nullptr)
        next->refresh();
    return true;
}

bool EventStatus::askAnnulPreviousSwimmingEvent(EventPtr& event)
{
    if (!event)
        return false;
    if (!event->Ticks())
        throw Exceptions::KxException(QStringLiteral("askAnnulPreviousSwimmingEvent: event without time"));
    const QString time = swimmingTimeOf(*event).trimmed();
    const QString question =
        EventsListModelEx::tr("Annul previous %1 (%2)").arg(channelName(uint(event->LogicalChannel())), time);
    return askSure(question) && annulEvent(event, true);
}

// The time since the start of the current heat when there is one (the
// balance always counts from it), else the time of day.
QString EventStatus::swimmingTimeOf(const Event& event) const
{
    const LaneHeats* swimming = swimmingWorker(m_race);
    const EventPtr start = swimming ? swimming->referenceStart() : EventPtr();
    if (start && start->Ticks() && !start->hasFlag(ANN_FLAG)) {
        qint64 difference = *event.Ticks() - *start->Ticks();
        DateTime::roundNetTime(difference);
        if (difference > 0 || event.LogicalChannel() == Qiv3Enum::QSWIMMING_BALANCE)
            return DateTime::displayNetTime(difference);
    }
    return DateTime::displayCronoTime(*event.Ticks());
}

int EventStatus::annulOrSwapBibNumber(EventPtr& event, EventPtr& existing)
{
    if (!event || !existing)
        return 0;
    const QStringList keys{QString(), QString(), EventsListModelEx::tr("Annul Event"),
                           QStringLiteral("%1<>%2").arg(event->BibNumber()).arg(existing->BibNumber()),
                           EventsListModelEx::tr("Quit")};
    const int answer =
        askQuestion(EventsListModelEx::tr("%1 exists!").arg(existing->BibNumber()), keys, Qiv3Enum::QKEY_F5);
    struct Identity
    {
        uint bib, run, channel;
        qint64 flag;
    };
    const auto identityOf = [this](const Event& of) {
        QMutexLocker lock(m_model.mutex());
        return Identity{uint(of.BibNumber()), uint(of.Run()), uint(of.LogicalChannel()), of.Flag()};
    };
    const auto give = [this](EventPtr& to, const boost::optional<uint>& bib, const Identity& from, qint64 flag) {
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = bib;
        changes.run = from.run;
        changes.logicalChannel = from.channel;
        changes.flag = flag;
        return m_model.modifyEvent(to, changes);
    };
    if (answer == Qiv3Enum::QKEY_F3) {
        const Identity taken = identityOf(*existing);
        EventsListModelEx::EventChanges annul;
        annul.orMask = ANN_FLAG;
        if (!m_model.modifyEvent(existing, annul))
            return 0;
        m_model.sendEvent(event, 'a');
        m_model.printEvent(event, PrintOutput::AnnulledKind);
        if (!give(event, taken.bib, taken, taken.flag))
            return 0;
        m_model.sendEvent(event, 'C', true);
        m_model.printEvent(event, PrintOutput::SubstituteKind);
        return 1;
    }
    if (answer == Qiv3Enum::QKEY_F4) {
        const Identity mine = identityOf(*event);
        const Identity theirs = identityOf(*existing);
        // Through bib 0, so that the two never hold the same bib at once.
        const bool swapped = give(existing, 0u, mine, mine.flag | BIB_SWAP_FLAG)
                             && give(event, 0u, theirs, theirs.flag | BIB_SWAP_FLAG)
                             && give(existing, mine.bib, mine, mine.flag & ~BIB_SWAP_FLAG)
                             && give(event, theirs.bib, theirs, theirs.flag & ~BIB_SWAP_FLAG);
        if (!swapped)
            return 0;
        m_model.sendEvent(existing, 'C', true);
        m_model.sendEvent(event, 'C', true);
        m_model.printEvent(existing, PrintOutput::SubstituteKind);
        m_model.printEvent(event, PrintOutput::SubstituteKind);
        return 2;
    }
    return 0;
}

// --- Not finished, not started ---

bool EventStatus::storeStatusEvent(uint bibNumber, uint run, uint logicalChannel, qint64 flags,
                                   const QString& question, char serialKind, uint lineType)
{
    EventPtr present = latestLiveEvent(bibNumber, run, logicalChannel, 0);
    if (present && (!askSure(question) || !annulEvent(present, false)))
        return false;
    const EventPtr stored = m_model.store(boost::none, bibNumber, run, logicalChannel, 0, nowTicks(), flags);
    if (!stored)
        return false;
    m_model.sendEvent(stored, serialKind);
    m_model.printEvent(stored, lineType);
    RaceState::notifyEventChanged(stored, false, true);
    return true;
}

bool EventStatus::setDNF(uint bibNumber, uint run)
{
    return storeStatusEvent(bibNumber, run, statusChannel(m_race, Qiv3Enum::QSTOP), NA_FLAG | STOP_BIT_FLAG,
                            EventsListModelEx::tr("ATTENTION: STOP already present in memory. Delete STOP"), 'A',
                            PrintOutput::NotFinishedKind);
}

bool EventStatus::setDNS(uint bibNumber, uint run)
{
    const bool groupStart = m_race && m_race->isGroupStart();
    const uint channel = groupStart ? uint(Qiv3Enum::QSTOP) : statusChannel(m_race, Qiv3Enum::QSTART);
    const qint64 flags = NP_FLAG | (groupStart ? STOP_BIT_FLAG : START_BIT_FLAG);
    const QString question =
        EventsListModelEx::tr("ATTENTION: %1 already present in memory. Delete %1").arg(channelName(channel));
    return storeStatusEvent(bibNumber, run, channel, flags, question, 'P', PrintOutput::NotStartedKind);
}

bool EventStatus::resetStatusEvent(uint bibNumber, uint run, uint logicalChannel, qint64 status)
{
    EventPtr found = latestLiveEvent(bibNumber, run, logicalChannel, status);
    if (!found)
        return true;
    if (!annulEvent(found, false))
        return false;
    RaceState::notifyEventChanged(found, false, true);
    return true;
}

bool EventStatus::resetDNF(uint bibNumber, uint run)
{
    return resetStatusEvent(bibNumber, run, statusChannel(m_race, Qiv3Enum::QSTOP), NA_FLAG);
}

bool EventStatus::resetDNS(uint bibNumber, uint run, uint logicalChannel)
{
    return resetStatusEvent(bibNumber, run, statusChannel(m_race, logicalChannel), NP_FLAG);
}

// --- Disqualification ---

EventFilter EventStatus::statusFilter(const EventsListModelEx& model, uint bibNumber, uint run, BibMatch match)
{
    const RaceState* race = model.m_race;
    const DualLanes* dual = race && race->isParallelOrDualTimer() ? dualLanesOf(race) : nullptr;
    EventFilter filter = EventQueries::bibRunFilter(EventSearch(model, race), bibNumber,
                                                    run + (dual ? uint(dual->getBaseRun()) : 0u));
    if (match == BibMatch::ByHandledBib && handlesBibNumber(race)) {
        filter.bibNumber = 0;
        filter.aux = bibNumber;
    }
    filter.nandMask = EDIT_EXCLUDED_FLAGS | (race && race->isGroupMode() ? START_BIT_FLAG : 0);
    return filter;
}

bool EventStatus::isDisqualifiedEvent(const RaceState* race, const Event& event)
{
    return event.hasFlag(race && race->isShowJumping() ? ShowJumpingDisqualified : SQ_FLAG);
}


bool EventStatus::setQualifiedDisqualified(uint bibNumber, uint run)
{
        EventFilter filter = statusFilter(m_model, bibNumber, run, BibMatch::ByHandledBib);
    const EventPtr first = EventSearch(m_model, m_race).find(filter, false);
    if (!first)
        return false;
    const bool showJumping = m_race && m_race->isShowJumping();
    const bool disqualified = isDisqualifiedEvent(m_race, *first);
    const qint64 setBits = disqualified ? 0 : SQ_FLAG;
    const qint64 clearBits = disqualified ? (showJumping ? ShowJumpingDisqualified : SQ_FLAG) : 0;
    const char kind = disqualified ? '0' : 'Q';
    bool written = setAllFlags(filter, setBits, clearBits, kind);
    if (written && showJumping) {
        // The second phase of the round is run + 99.
        filter.run = run + 99;
        written = setAllFlags(filter, setBits, clearBits, kind);
    }
    if (!written)
        return false;
    if (LaneHeats* swimming = swimmingWorker(m_race))
        swimming->setLaneDisqualified(run, bibNumber, !disqualified);
    if (PrintOutput* printer = m_race ? m_race->printer() : nullptr) {
        const QString text = disqualified ? EventsListModelEx::tr("N%1 R%2 is qualified")
                                          : EventsListModelEx::tr("N%1 R%2 is disqualified");
        printer->printText(0, 0, text.arg(bibNumber).arg(run) + QStringLiteral("\r\n"));
    }
    return true;
}

QVariant EventStatus::isDisqualified(const EventsListModelEx& model, uint bibNumber, uint run)
{
    const EventFilter filter = statusFilter(model, bibNumber, run, BibMatch::ByBibNumber);
    const EventPtr first = EventSearch(model, model.m_race).find(filter, false);
    return first ? QVariant(isDisqualifiedEvent(model.m_race, *first)) : QVariant();
}

EventStatus::EventPtr EventStatus::findDNSOrDNF(const EventsListModelEx& model, uint bibNumber, uint run,
                                                qint64 requiredBits, qint64 excludedBits)
{
    if (run == 0)
        return {};
    const RaceState* race = model.m_race;
    const EventSearch search(model, race);
    EventFilter filter = EventQueries::bibRunFilter(search, bibNumber, run);
    filter.anyMask = NP_FLAG | NA_FLAG;
    filter.andMask = requiredBits;
    qint64 excluded = StatusSearchExcluded;
        if (race && race->isShowJumping())
        excluded = VOID_EVENT_FLAGS;
    else if (race && race->isSwimming())
        excluded &= ~(SQ_FLAG | FG_FLAG | EL_FLAG);
    filter.nandMask = excludedBits | excluded;
    return search.find(filter, false);
}

bool EventStatus::setAllFlags(EventFilter& filter, qint64 setBits, qint64 clearBits,
                              const boost::optional<char>& serialKind)
{
    const EventSearch search(m_model, m_race);
    const bool swimming = m_race && m_race->isSwimming();
    const bool showJumping = m_race && m_race->isShowJumping();
    EventsListModelEx::EventChanges changes;
    changes.andMask = clearBits != 0 ? ~clearBits : 0;
    changes.orMask = setBits;
    return EventQueries::forEachMatch(search, filter, [&](EventPtr found) {
        if (!m_model.modifyEvent(found, changes))
            return false;
        const bool silent = (swimming && found->hasFlag(SWIMMING_MANUAL_FLAG))
                            || (showJumping && found->hasFlag(AUX_BIT_FLAG));
        if (serialKind && !silent)
            m_model.sendEvent(found, *serialKind);
        return true;
    });
}

// --- Skipping ---

bool EventStatus::skipEvent(EventPtr& event)
{
    if (!event)
        return false;
    const uint number = takeSkipNumber();
    if (!event->Ticks())
        throw Exceptions::KxException(QStringLiteral("skipEvent: event without time"));
    // The record the lines had of the event, under its old number.
    const EventPtr before = EventPtr::create(event->idEvent());
    before->setBibNumber(event->BibNumber());
    before->setRun(event->Run());
    before->setLogicalChannel(event->LogicalChannel());
    before->setTicks(event->Ticks());
    before->setFlag(event->Flag());
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = number;
    changes.andMask = ~ANN_FLAG;
    changes.orMask = SKIPPED_FLAG;
    if (!m_model.modifyEvent(event, changes))
        return false;
    m_model.sendEvent(before, 'a');
    m_model.sendEvent(event, 'S');
    // In swimming a touch of a lane is printed with the results of its heat.
    LaneHeats* swimming = swimmingWorker(m_race);
    if (swimming && event->LogicalChannel() != Qiv3Enum::QSTART && event->Aux())
        swimming->printResults(event, uint(*event->Aux()));
    else
        m_model.printEvent(event, PrintOutput::SkippedKind);
    return true;
}

bool EventStatus::skipLapEvent(EventPtr& event)
{
    if (!event || event->hasFlag(SKIPPED_LAP_FLAG))
        return true;
    EventsListModelEx::EventChanges changes;
    changes.orMask = SKIPPED_LAP_FLAG;
    if (!m_model.modifyEvent(event, changes))
        return false;
    m_model.sendEvent(event, 'a');
    m_model.printEvent(event, PrintOutput::AnnulledKind);
    m_model.printEvent(event, PrintOutput::SkippedLapKind);
    return true;
}

EventStatus::EventPtr EventStatus::skipRawEvent(EventPtr& rawEvent, uint run, qint64 flags)
{
    if (!rawEvent)
        return {};
    const uint number = takeSkipNumber();
    const EventPtr stored = m_model.storeRawEvent(number, rawEvent, run, flags | SKIPPED_FLAG);
    if (!stored)
        return {};
    const SwimmingRules* swimming = m_race && m_race->isSwimming() ? swimmingRulesOf(m_race) : nullptr;
    const bool heatPrintsIt = swimming
                              && (swimming->configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI
                                  || (swimming->laneHeats() && rawEvent->LogicalChannel() != Qiv3Enum::QSTART
                                      && stored->Aux()));
    if (!heatPrintsIt) {
        m_model.sendEvent(stored, 'S');
        m_model.printEvent(stored, PrintOutput::SkippedKind);
    }
    return stored;
}

int EventStatus::skipRawEvents(int bufferIndex, uint run, qint64 flags)
{
    int count = 0;
    EventPtr rawEvent;
    while (RawEventsListModel::getEvent(bufferIndex, rawEvent) && rawEvent) {
        // A refused store puts the impulse back: stop rather than take it again.
        if (!skipRawEvent(rawEvent, run, flags))
            break;
        ++count;
        rawEvent.reset();
    }
    return count;
}

bool EventStatus::newSkip(uint run, uint logicalChannel)
{
    qint64 flags = SKIPPED_FLAG;
    if (logicalChannel == Qiv3Enum::QSTART)
        flags |= START_BIT_FLAG;
    else if (logicalChannel == Qiv3Enum::QSTOP)
        flags |= STOP_BIT_FLAG;
    else if (logicalChannel >= 1 && logicalChannel <= uint(Qiv3Enum::QMAX_LAP_NUMBER))
        flags |= LAP_BIT_FLAG;
    const uint number = takeSkipNumber();
    EventsListModelEx::NewEventFields fields;
    fields.ticks = nowTicks();
    if (m_race && m_race->isShowJumping()) {
        fields.penalty = 0.0;
        fields.timeCorrection = 0;
    }
    const EventPtr stored = m_model.store(boost::none, number, run, logicalChannel, 0, flags, fields);
    if (!stored)
        return false;
    m_model.sendEvent(stored, 'S');
    m_model.printEvent(stored, PrintOutput::SkippedKind);
    return true;
}

} // namespace Kx::Qiv3::UI
