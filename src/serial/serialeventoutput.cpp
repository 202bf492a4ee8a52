/*
 * Decides which serial records an event gives rise to and in what order, and leaves the layout to
 * the format methods. serialOutEvent filters the event and, for an immediate one, first lets
 * serialOutEventAsync send the event's own record; that call also hands back the bib and the group
 * or lane, which the records after it use. A group start may be spread over all bibs of the group,
 * and this runs in a pool task under m_eventOutputMutex, which ends early once m_stopTasks is set.
 */
#include "serial/serial.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/grouplookup.h"
#include "events/laneheats.h"
#include "events/nettimes.h"
#include "events/stopwatchrules.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "serial/modem.h"

#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QtConcurrent>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

// The kinds that also go out as text messages.
bool goesToModem(char kind)
{
    // The comparison is case-sensitive: 'a' and 'A' are both listed, while 'q' is not.
    return QByteArray("CQPA0aK").contains(kind);
}

// Any line with its tick output off: the group's records then leave one by
// one, so that a slow line keeps up.
bool pacesGroupRecords(const SerialOutput::PortTables& tables)
{
    for (int line = SerialEnum::SER_PCA; line <= SerialEnum::BLUETOOTH; ++line) {
        // A line without an entry counts as off, so a single missing entry is enough to slow the
        // group's records down.
        if (tables.tickType.value(line, SerialEnum::SER_TICK_DISABLED) == SerialEnum::SER_TICK_DISABLED)
            return true;
    }
    return false;
}

// The pause follows each record, so a group of 30 bibs takes about 300 ms longer.
constexpr ulong GroupRecordPauseMs = 10;

} // namespace

// Special channels have no record of their own, but for the stop and
// CodeF1.
bool Serial::hasOwnRecord(uint logicalChannel)
{
    // Channels from 61440 up are special, so 61439 is the last ordinary one. The start, the stop
    // and CodeF1 are tested by name and pass whatever their number is.
    constexpr uint FirstSpecialChannel = 0xF000;
    return logicalChannel == Qiv3Enum::QSTART || logicalChannel == Qiv3Enum::QSTOP || logicalChannel == CodeF1
           || logicalChannel < FirstSpecialChannel;
}

// The race pointer is taken from kept, so callers hold the whole result while they use it. It is
// null when no race is attached or the attached one is not a RunningRace.
Serial::RaceInUse Serial::raceInUse() const
{
    RaceInUse inUse;
    inUse.kept = attachedRace();
    inUse.race = qobject_cast<const RunningRace*>(inUse.kept.data());
    return inUse;
}

void Serial::serialOutEvent(bool online, bool immediate, const EventPtr& event, char kind, bool resendAll)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    if (!event || !race || !isOutputEnabled() || !isReportedEvent(*race, *event))
        return;
    uint bibNumber = bibOf(*race, *event);
    const uint mask = online ? getOnlineMask() : getOfflineMask();
    // Stands before anything is sent, so such an event causes no text message through this call
    // either.
    if (online && kind == 'a' && event->hasFlag(SKIPPED_FLAG | SKIPPED_LAP_FLAG))
        return;
    // The show jumping result replaces all other records of this call, hence the return.
    if (!online && kind == '@' && race->isShowJumping() && !event->hasFlag(NA_FLAG | SQ_FLAG)) {
        sendShowJumpingResult(*race, mask, event);
        return;
    }
    // Stays none unless the immediate step below fills it in. That step may also replace the bib,
    // which is why neither is const and why it has to come before the records that use them.
    boost::optional<uint> groupOrLane;
    if (immediate && kind != '@')
        serialOutEventAsync(event, kind, bibNumber, groupOrLane);
    if (race->isShowJumping() && kind == '0')
        sendTicksAuxRecord(*race, mask, event, bibNumber, groupOrLane);
    // An online PC program gets at most the run time here and never reaches the result records.
    if (race->isPcOnline()) {
        if (isRunTimeOnline())
            sendPcOnlineRunTime(mask, event, bibNumber, groupOrLane);
        return;
    }
    sendResultRecords(*race, mask, event, kind, resendAll, bibNumber, groupOrLane);
}

bool Serial::isReportedEvent(const RunningRace& race, const Entities::Event& event) const
{
    if (event.hasFlag(AUX_BIT_FLAG | FORERUNNER_FLAG))
        return false;
    return !(race.isPcOnline() && event.hasFlag(PC_ONLINE_AUTO_TUBE_FLAG));
}

uint Serial::bibOf(const RunningRace& race, const Entities::Event& event) const
{
    // With stopwatch bibs the bib is kept in Aux2, and BibNumber then serves as the group, as
    // groupOrLaneOf returns it: Aux2 12 with BibNumber 3 gives bib 12 in group 3.
    if (handlesStopwatchBibs(race))
        return uint(event.Aux2().value_or(0));
    return uint(event.BibNumber());
}

void Serial::serialOutEventAsync(const EventPtr& event, char kind)
{
    uint bibNumber = 0;
    boost::optional<uint> groupOrLane;
    serialOutEventAsync(event, kind, bibNumber, groupOrLane);
}

void Serial::serialOutEventAsync(const EventPtr& event, char kind, uint& bibNumber,
                                 boost::optional<uint>& groupOrLane)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    if (!event || !race)
        return;
    bibNumber = bibOf(*race, *event);
    groupOrLane = boost::none;
    const uint logicalChannel = uint(event->LogicalChannel());
    // The test for ticks is also a precondition of the senders below, which dereference them
    // without asking again. On this return the caller already has the bib, and the group or lane
    // is none.
    if (!hasOwnRecord(logicalChannel) || event->hasFlag(FORERUNNER_FLAG) || !event->Ticks())
        return;
    // The lines' own step, not a request of the timing code: this class's
    // implementation, whatever a subclass notes of the requests.
    Serial::updateDynamicOutput(1, bibNumber, logicalChannel, uint(event->Run()), kind, event->Ticks());
    // Comes before the test of the serial output, so text messages are queued even while that
    // output is off.
    if (goesToModem(kind))
        queueTextMessage(*race, *event, kind, bibNumber);
    if (race->isPcOnline()) {
        // Every program of this kind keeps the bibs in the events.
        bibNumber = uint(event->BibNumber());
    } else {
        groupOrLane = groupOrLaneOf(*race, *event, bibNumber);
    }
    if (!isOutputEnabled())
        return;
    sendOwnRecord(*race, event, kind, bibNumber, groupOrLane);
    sendInfoRecord(*race, event, bibNumber, groupOrLane);
}

boost::optional<uint> Serial::groupOrLaneOf(const RunningRace& race, const Entities::Event& event,
                                            uint bibNumber) const
{
    const uint run = uint(event.Run());
    // In group mode a start carries the group's number in place of a bib, so it is returned as it
    // is. For other channels the lookup gives an index from 0: index 2 becomes group 3, and 0 is
    // left to mean no group.
    if (race.isGroupMode()) {
        if (event.LogicalChannel() == Qiv3Enum::QSTART)
            return bibNumber;
        const GroupLookup* groups = race.groupLookup();
        const boost::optional<uint> group = groups ? groups->getGroup(bibNumber, run) : boost::none;
        return group ? *group + 1 : 0;
    }
    if (race.isSwimming())
        return laneOfBib(race, run, bibNumber);
    if (handlesStopwatchBibs(race))
        return uint(event.BibNumber());
    return 0U;
}

void Serial::sendOwnRecord(const RunningRace& race, const EventPtr& event, char kind, uint bibNumber,
                           const boost::optional<uint>& groupOrLane)
{
    const uint logicalChannel = uint(event->LogicalChannel());
    // Kind 'S' has its own switch and is not held back by the one for times; it is also never
    // spread over a group.
    if (kind == 'S') {
        if (!isSkippedOnline())
            return;
    } else if (!isTimeOnline()) {
        return;
    } else if (race.isGroupMode() && race.isSendStartGroupForAll() && logicalChannel == Qiv3Enum::QSTART
               && !event->hasFlag(SKIPPED_FLAG | SQ_FLAG)) {
        startGroupStartTask(event, kind, groupOrLane);
        return;
    }
    // Rows count from 0 and records from 1, so the event in row 0 is sent as record 1. Other
    // programs pass no number.
    const boost::optional<uint> rowNumber =
        race.isPcOnline() ? boost::optional<uint>(uint(event->RowIndex() + 1)) : boost::none;
    formatNumberedRecord(rowNumber, getOnlineMask(), *event->Ticks(), 0.0, bibNumber, groupOrLane, uint(event->Run()),
                         uint(event->PhysicalChannel()), logicalChannel, kind, event->Aux(), 0, QString());
}

// A training start carries the athlete's information as a text record.
void Serial::sendInfoRecord(const RunningRace& race, const EventPtr& event, uint bibNumber,
                            const boost::optional<uint>& groupOrLane)
{
    const TimingProgram* program = race.isTrainingLight() ? race.program() : nullptr;
    if (!program || !program->showsEventInfo() || event->LogicalChannel() != Qiv3Enum::QSTART || !event->Extra()
        || event->hasFlag(SKIPPED_FLAG | ANN_FLAG))
        return;
    formatEventLine(getOnlineMask(), *event->Ticks(), 0.0, bibNumber, groupOrLane, uint(event->Run()),
                    uint(event->PhysicalChannel()), uint(event->LogicalChannel()), 'O', event->Aux(), 0,
                    NetTimes::getInfo(event));
}

void Serial::queueTextMessage(const RunningRace& race, const Entities::Event& event, char kind, uint bibNumber)
{
    Modem* modem = qobject_cast<Modem*>(race.modem());
    if (!modem)
        return;
    Modem::SmsRequest request;
    request.kind = kind;
    request.bibNumber = bibNumber;
    request.run = uint(event.Run());
    request.physicalChannel = uint(event.PhysicalChannel());
    request.logicalChannel = uint(event.LogicalChannel());
    request.ticks = event.Ticks();
    request.flags = event.Flag();
    modem->enqueueSms(request);
}

// The group's records leave from the global pool, one group at a time, so
// that the timing thread that stored the start goes on.
void Serial::startGroupStartTask(const EventPtr& start, char kind, const boost::optional<uint>& groupOrLane)
{
    // The start is captured by value, but this is a bare pointer, so the object must outlive the
    // task. The mutex keeps the records of two groups from mixing.
    startTask([this, start, kind, groupOrLane] {
        QMutexLocker serialise(&m_eventOutputMutex);
        sendGroupStart(start, kind, groupOrLane);
    });
}

// The list is copied under the lock and waited for without it, so that startTask is not blocked
// meanwhile. Tasks started after the copy are not waited for, and m_stopTasks is not set here.
void Serial::waitForGroupStartTasks()
{
    QList<QFuture<void>> tasks;
    {
        QMutexLocker lock(&m_groupStartTasksMutex);
        tasks = m_groupStartTasks.futures();
    }
    for (QFuture<void>& task : tasks)
        task.waitForFinished();
}

void Serial::sendGroupStart(const EventPtr& start, char kind, const boost::optional<uint>& groupOrLane)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    const GroupsListModelEx* groups = race ? race->groupsModel() : nullptr;
    // A number of 0 or less must stop here, because the subtraction below would wrap to a huge
    // unsigned index.
    if (!groups || start->BibNumber() <= 0)
        return;
    const uint run = uint(start->Run());
    const uint groupIndex = uint(start->BibNumber() - 1);
    const bool paced = pacesGroupRecords(portTables());
    // A group may hold several bib ranges, and a first bib of 0 ends them. Ranges 11 to 13 and 21
    // to 22 give five records, all with the ticks of the one start. The stop flag is read before
    // each record, so at most the current record and its pause are finished.
    for (uint range = 0; !m_stopTasks.load(); ++range) {
        const uint first = groups->getBibFrom(run, groupIndex, range);
        if (first == 0)
            break;
        const uint last = groups->getBibTo(run, groupIndex, range);
        for (uint bib = first; bib <= last && !m_stopTasks.load(); ++bib) {
            formatEventLine(getOnlineMask(), *start->Ticks(), 0.0, bib, groupOrLane, run,
                            uint(start->PhysicalChannel()), uint(start->LogicalChannel()), kind, start->Aux(), 0);
            if (paced)
                QThread::msleep(GroupRecordPauseMs);
        }
    }
}

// Show jumping: the time a passage took from the start, on the event's own
// channels.
void Serial::sendTicksAuxRecord(const RunningRace& race, uint mask, const EventPtr& event, uint bibNumber,
                                const boost::optional<uint>& groupOrLane)
{
    if (!event->TicksAux() || event->LogicalChannel() == Qiv3Enum::QSTART)
        return;
    const uint run = uint(event->Run());
    // Starting from the event's own time makes the result 0 when no valid start is found or the
    // start has no such time. With a start at 1000 and a passage at 43500, the record carries
    // 42500.
    qint64 startTicksAux = *event->TicksAux();
    if (const EventsListModelEx* events = race.eventsModel()) {
        for (const EventPtr& candidate : events->events()) {
            if (candidate->LogicalChannel() == Qiv3Enum::QSTART && uint(candidate->BibNumber()) == bibNumber
                && uint(candidate->Run()) == run && !candidate->hasFlag(ANN_FLAG)) {
                // The first start in list order that is not annulled decides, even if it has no
                // time of its own.
                startTicksAux = candidate->TicksAux().value_or(startTicksAux);
                break;
            }
        }
    }
    formatEventLine(mask, *event->TicksAux() - startTicksAux, 0.0, bibNumber, groupOrLane, run,
                    uint(event->PhysicalChannel()), uint(event->LogicalChannel()), 'U', event->Aux(), 0);
}

void Serial::sendPcOnlineRunTime(uint mask, const EventPtr& event, uint bibNumber,
                                 const boost::optional<uint>& groupOrLane)
{
    if (!event->Ticks())
        return;
    // The rounding works on a copy, so the event keeps its exact ticks.
    qint64 ticks = *event->Ticks();
    DateTime::roundNetTime(ticks);
    formatEventLine(mask, ticks, 0.0, bibNumber, groupOrLane, uint(event->Run()), uint(event->PhysicalChannel()),
                    uint(event->LogicalChannel()), event->hasFlag(ANN_FLAG) ? 'a' : '1', event->Aux(), 0);
}

} // namespace Kx::Qiv3::UI
