/*
 * Sends the stored events of the open race out again as serial records, as a task started by the
 * user. The task runs the chosen steps one after another, and each step walks the event list,
 * filters it by run, flags and group, and formats what remains. The steps share the in-progress
 * state and the record counter. A step returns false only when the download was stopped; that
 * answer travels up and ends the steps still to come, while a step with nothing to send returns
 * true.
 */
#include "serial/serial.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "db/dbmaintenance.h"
#include "events/eventslistmodelex.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "serial/logcategories.h"

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

constexpr qint64 VoidStateFlags = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG;
constexpr qint64 SkipFlags = SKIPPED_FLAG | SKIPPED_LAP_FLAG;

// The events whose own record the download leaves out, by program.
qint64 timeRecordExclusions(const RunningRace& race)
{
    if (race.isShowJumping())
        return AUX_BIT_FLAG | ANN_FLAG | NA_FLAG | SQ_FLAG | FORERUNNER_FLAG;
    // ANN_FLAG is not in this mask, so in this program an event bearing it is still sent, and
    // downloadKindOf gives it the kind 'a'.
    if (race.isPcOnline())
        return AUX_BIT_FLAG | SPEED_BIT_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | FORERUNNER_FLAG
               | SKIPPED_LAP_FLAG | PC_ONLINE_AUTO_TUBE_FLAG;
    const qint64 common = AUX_BIT_FLAG | SPEED_BIT_FLAG | VoidStateFlags | SkipFlags | FORERUNNER_FLAG;
    return race.isSwimming() ? common | SWIMMING_MANUAL_FLAG : common;
}

// Used together with a requirement of NP_FLAG, NA_FLAG or SQ_FLAG. None of these three may be
// added to the masks here, because an exclusion wins over a requirement and the events the step is
// meant for would drop out.
qint64 statusRecordExclusions(const RunningRace& race)
{
    if (race.isShowJumping())
        return AUX_BIT_FLAG | ANN_FLAG;
    const qint64 common = ANN_FLAG | SkipFlags;
    return race.isSwimming() ? common | SWIMMING_MANUAL_FLAG : common;
}

// The bits are alternatives: the filter counts on hasFlag being true when one bit of the mask is
// set. An event with none of them gives no result record.
qint64 resultRecordRequirements(const RunningRace& race)
{
    const qint64 common = LAP_BIT_FLAG | STOP_BIT_FLAG | SPEED_BIT_FLAG | FORERUNNER_FLAG;
    return race.isSimpleStopwatch() ? common | QPISTA_R : common;
}

// In show jumping the speed bit is accepted by the requirements and excluded here. The exclusion
// decides, since passes wants both tests met.
qint64 resultRecordExclusions(const RunningRace& race)
{
    const qint64 common = ANN_FLAG | SQ_FLAG | SkipFlags;
    return race.isShowJumping() ? common | SPEED_BIT_FLAG | NA_FLAG : common;
}

// The kind of an event's own record in the download; show jumping knows no
// skipped or absent athletes.
char downloadKindOf(const RunningRace& race, const Entities::Event& event)
{
    // The order of the tests decides when flags are combined: an event with SKIPPED_FLAG and
    // SQ_FLAG gives 'S', but in show jumping it gives 'Q'. With none of the flags the kind is '0'.
    const bool showJumping = race.isShowJumping();
    if (!showJumping && event.hasFlag(SKIPPED_FLAG))
        return 'S';
    if (event.hasFlag(ANN_FLAG))
        return 'a';
    if (event.hasFlag(NA_FLAG))
        return 'A';
    if (!showJumping && event.hasFlag(NP_FLAG))
        return 'P';
    if (event.hasFlag(SQ_FLAG))
        return 'Q';
    return '0';
}

// No run lets every run through, and a requireMask of 0 asks for nothing. The exclusion is tested
// last and rejects an event even if it meets the requirement.
bool passes(const Entities::Event& event, const boost::optional<uint>& run, qint64 requireMask, qint64 excludeMask)
{
    if (run && uint(event.Run()) != *run)
        return false;
    if (requireMask != 0 && !event.hasFlag(requireMask))
        return false;
    return !event.hasFlag(excludeMask);
}

// The index of the selected group; none selects every group.
boost::optional<uint> groupIndexOf(const boost::optional<uint>& group)
{
    // Group numbers count from 1 and indexes from 0, so group 3 becomes index 2. Zero has to be
    // caught first, as 0 - 1 would wrap to the largest uint.
    if (!group || *group == 0)
        return boost::none;
    return *group - 1;
}

bool isOfSelectedGroup(const GroupsListModelEx* groups, uint bibNumber, uint run, const boost::optional<uint>& group)
{
    // Without a selection every event belongs, even when there is no groups model. With a
    // selection but no model, none does.
    const boost::optional<uint> index = groupIndexOf(group);
    return !index || (groups && groups->isOfGroup(bibNumber, run, index));
}

QString resultTitleOf(char kind)
{
    switch (kind) {
    case '1':
        return Serial::tr("Download run times in progress");
    case '2':
        return Serial::tr("Download total times in progress");
    case '3':
        return Serial::tr("Download lap times in progress");
    default:
        return Serial::tr("Download speed in progress");
    }
}

} // namespace

void Serial::sendOfflineData()
{
    // One download at a time: a second one would mix its records with those
    // of the first, and could set going again the one the user just quit.
    if (m_offlineDownloadRunning.exchange(true))
        return;
    // In progress from the key on, so that an escape before the task runs
    // ends the download as well.
    setDownloadInProgress(true);
    emit openWaitPlease(tr("Press ESC to quit"));
    // The running flag is released only after the whole download has returned, its closing steps
    // included, so a new request cannot overlap with them.
    startTask([this] {
        runOfflineDownload();
        m_offlineDownloadRunning.store(false);
    });
}

void Serial::runOfflineDownload()
{
    const RaceInUse inUse = raceInUse();
    // Reset once for each download, so the count shown runs on through all the steps and a second
    // phase.
    m_downloadRecords.store(0);
    boost::optional<uint> run = runOffline();
    const boost::optional<uint> group = groupOffline();
    // Without an open race this starts as false: the loop is skipped, but the closing steps below
    // still run and the message and the in-progress state are cleared.
    bool completed = inUse.race != nullptr;
    while (completed) {
        // With no run chosen one pass is enough, since the filter then lets the events of both
        // phases through.
        completed = runDownloadSteps(*inUse.race, run, group);
        // A show-jumping run goes on with its second phase.
        if (!completed || !inUse.race->isShowJumping() || !run || ShowJumpingRuns::isPhase2(*run))
            break;
        run = ShowJumpingRuns::phase2Run(*run);
    }
    emit closeWaitPlease();
    setDownloadInProgress(false);
    // Qt allows a database connection to be used only in the thread that created it, so this has
    // to be called inside the task and not by the code that started it.
    Dal_QxORM::removeDatabaseByThread();
    qCInfo(lcSerial) << (completed ? "Offline download ended" : "Offline download stopped");
}

// The steps run in a fixed order, and the first one to return false ends the download. A step that
// is not chosen is passed over and does not count as a failure.
bool Serial::runDownloadSteps(const RunningRace& race, const boost::optional<uint>& run,
                              const boost::optional<uint>& group)
{
    // This protocol gets the total, run and lap times only; the event records, the speeds and the
    // show-jumping records are left out.
    const bool alge = isAlgeProtocol(outputProtocol());
    if (!alge) {
        if (isTimeOffline() && !downloadTimes(run, group, 0, timeRecordExclusions(race)))
            return false;
        if (isSkippedOffline()
            && !downloadTimes(run, group, SKIPPED_FLAG, SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG))
            return false;
        if (isNpNaSqOffline() && !downloadTimes(run, group, NP_FLAG | NA_FLAG | SQ_FLAG, statusRecordExclusions(race)))
            return false;
    }
    if (isTotalTimeOffline() && !downloadResults(run, group, '2'))
        return false;
    if (isRunTimeOffline() && !downloadResults(run, group, '1'))
        return false;
    if (isLapTimeOffline() && !downloadResults(run, group, '3'))
        return false;
    if (alge)
        return true;
    if (isSpeedOffline() && !downloadResults(run, group, '4'))
        return false;
    // Reached whatever kinds were chosen, so a show-jumping download ends with these records even
    // if no other step ran.
    return !race.isShowJumping() || downloadShowJumping(run);
}

// Two things end a download: the in-progress state being cleared, as by an escape, and the stop
// flag of the tasks. The loops ask again for each event, so that a stop takes effect without
// waiting for the end of the list.
bool Serial::isDownloadGoingOn() const
{
    return downloadInProgress() && !m_stopTasks.load();
}

void Serial::showDownloadProgress()
{
    // fetch_add returns the value before the addition, so the first call shows 0 and the fifth
    // shows 4, padded to four characters.
    emit showSubTitleFormMessage(tr("N.RECORD = %1").arg(m_downloadRecords.fetch_add(1), 4));
}

bool Serial::downloadTimes(const boost::optional<uint>& run, const boost::optional<uint>& group, qint64 requireMask,
                           qint64 excludeMask)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    const EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    // A missing list counts as a finished step. Returning false would be taken as a stop and would
    // end the later steps too.
    if (!events)
        return true;
    const GroupsListModelEx* groups = race->groupsModel();
    const uint mask = getOfflineMask();
    // The events stored while the step runs are not part of it.
    for (const EventPtr& event : events->events()) {
        if (!passes(*event, run, requireMask, excludeMask))
            continue;
        // Asked only for events that pass the filter, so a stop that comes after the last of them
        // leaves this step completed and is noticed by the next one that has an event to send.
        if (!isDownloadGoingOn())
            return false;
        const uint eventRun = uint(event->Run());
        const char kind = downloadKindOf(*race, *event);
        boost::optional<uint> groupNumber;
        // In group mode the BibNumber of a start holds the number of the group, so it is compared
        // with the selection directly: for selected group 3 the index is 2, and only a start with
        // BibNumber 3 goes on.
        if (race->isGroupMode() && event->LogicalChannel() == Qiv3Enum::QSTART) {
            const boost::optional<uint> selected = groupIndexOf(group);
            if (selected && uint(event->BibNumber()) != *selected + 1)
                continue;
            // One stored start is replaced here by a record for each bib of the group. A start
            // with one of these flags stays a single record under the group's number.
            if (!event->hasFlag(SKIPPED_FLAG | SQ_FLAG | NP_FLAG) && race->isSendStartGroupForAll()) {
                downloadGroupStart(*race, *event, kind == 'a' ? 'a' : '0');
                continue;
            }
            groupNumber = uint(event->BibNumber());
        } else {
            if (!isOfSelectedGroup(groups, uint(event->BibNumber()), eventRun, group))
                continue;
            // getGroup counts from 0 and the records from 1, so index 0 is sent as group 1. A bib
            // without a group leaves the number unset.
            const boost::optional<uint> index = groups ? groups->getGroup(uint(event->BibNumber()), eventRun)
                                                       : boost::none;
            if (index)
                groupNumber = *index + 1;
        }
        // An event without a time gives no record and is not counted. The test must stay ahead of
        // the dereference below; downloadGroupStart makes its own.
        if (!event->Ticks())
            continue;
        uint bibNumber = bibOf(*race, *event);
        boost::optional<uint> rowNumber;
        // These records carry a row number counted from 1, so RowIndex 0 is sent as row 1. The bib
        // found by bibOf is replaced by the event's own, or by 0 under NO_ASSEGNAZIONE_PETTORALI.
        if (race->isPcOnline()) {
            rowNumber = uint(event->RowIndex() + 1);
            bibNumber = race->pcOnlineConfiguration() != POEnum::NO_ASSEGNAZIONE_PETTORALI ? uint(event->BibNumber())
                                                                                            : 0U;
        }
        formatNumberedRecord(rowNumber, mask, *event->Ticks(), 0.0, bibNumber, groupNumber, eventRun,
                             uint(event->PhysicalChannel()), uint(event->LogicalChannel()), kind, event->Aux(), 0,
                             QString());
        showDownloadProgress();
    }
    return true;
}

// One record of the start for every bib of its group, the group's number
// beside it.
void Serial::downloadGroupStart(const RunningRace& race, const Entities::Event& start, char kind)
{
    const GroupsListModelEx* groups = race.groupsModel();
    // BibNumber is the group's number here and must be at least 1, or groupNumber - 1 below would
    // wrap around.
    if (!groups || start.BibNumber() <= 0 || !start.Ticks())
        return;
    const uint run = uint(start.Run());
    const uint groupNumber = uint(start.BibNumber());
    const uint mask = getOfflineMask();
    // Escape and a race close end even a long bib range at once.
    for (uint range = 0; isDownloadGoingOn(); ++range) {
        // A group is a series of bib ranges, and a first bib of 0 marks the end. With ranges 5 to
        // 7 and 12 to 12 the records go out for 5, 6, 7 and 12.
        const uint first = groups->getBibFrom(run, groupNumber - 1, range);
        if (first == 0)
            break;
        const uint last = groups->getBibTo(run, groupNumber - 1, range);
        // The test for 0 ends the loop if last is the largest uint: the increment then wraps to 0,
        // and bib <= last alone would hold forever.
        for (uint bib = first; bib <= last && bib != 0 && isDownloadGoingOn(); ++bib) {
            formatEventLine(mask, *start.Ticks(), 0.0, bib, groupNumber, run, uint(start.PhysicalChannel()),
                            uint(start.LogicalChannel()), kind, start.Aux(), 0);
            showDownloadProgress();
        }
    }
}

bool Serial::downloadResults(const boost::optional<uint>& run, const boost::optional<uint>& group, char kind)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!events)
        return true;
    emit showTitleFormMessage(resultTitleOf(kind));
    const qint64 requireMask = resultRecordRequirements(*race);
    const qint64 excludeMask = resultRecordExclusions(*race);
    // Results stored meanwhile are sent too.
    for (int index = 0; index < events->rowCount(); ++index) {
        const EventPtr event = events->get(index);
        if (!event || !passes(*event, run, requireMask, excludeMask))
            continue;
        if (!isDownloadGoingOn())
            return false;
        if (isOfSelectedGroup(race->groupsModel(), uint(event->BibNumber()), uint(event->Run()), group))
            downloadResultRecords(*race, *events, event, run, group, kind);
        // Counts the events that passed the filter, not the records sent: an event of another
        // group raises it too, and one that yields several records raises it once.
        showDownloadProgress();
    }
    return true;
}

void Serial::downloadResultRecords(const RunningRace& race, EventsListModelEx& events, const EventPtr& event,
                                   const boost::optional<uint>& run, const boost::optional<uint>& group, char kind)
{
    // In such a race the first result is taken with the last argument false; the pursuit time is
    // worked out separately below, with it true.
    const bool gundersen = takesGundersenReference(race);
    const Result result = resultOf(race, events, event, kind == '2' ? WithEarlierRuns : RunAlone, !gundersen);
    RecordLine line;
    line.mask = getOfflineMask();
    line.bibNumber = bibOf(race, *event);
    // The index serves only as a test for a real selection, so that group is read only when set.
    // The line takes the number itself: 3 for group 3, and 0 for none.
    line.groupOrLane = groupIndexOf(group) ? *group : 0U;
    // With a run chosen the filter has already limited the events to it, so the event's own run
    // matters only when all runs are downloaded.
    line.run = run.value_or(uint(event->Run()));
    line.codeIndex = uint(event->PhysicalChannel());
    line.logicalChannel = uint(event->LogicalChannel());
    line.aux = event->Aux();
    switch (kind) {
    case '1':
        // A result that could not be worked out sends nothing, here and for the other kinds,
        // rather than a record with a time of 0.
        if (result.netTime)
            sendResultRecord(line, '1', *result.netTime);
        // From the second run on, a 'g' record with the pursuit time can follow the '1' record of
        // the same event.
        if (gundersen && event->Run() != 1) {
            const Result pursuit = resultOf(race, events, event, RunAlone, true);
            if (pursuit.netTime)
                sendResultRecord(line, 'g', *pursuit.netTime);
        }
        // Tied to kind '1' alone, so that downloading several kinds does not repeat the weather of
        // a stop from here.
        if (line.logicalChannel == Qiv3Enum::QSTOP)
            sendWeatherRecords(race, line, *event);
        break;
    case '2':
        if (result.totalTime)
            sendResultRecord(line, '2', *result.totalTime);
        break;
    case '3':
        if (result.lapTime)
            sendResultRecord(line, '3', *result.lapTime);
        break;
    default:
        downloadSpeedRecords(line, result);
        break;
    }
}

// The radio speed with the time over the speed base, or that time alone;
// then the lap and average speeds.
void Serial::downloadSpeedRecords(const RecordLine& line, const Result& result)
{
    // Without a radio speed time neither record is sent, even if a speed is known, because both of
    // them carry that time.
    if (line.logicalChannel != Qiv3Enum::QSTART && result.radioSpeedTime) {
        if (result.radioSpeed)
            sendResultRecord(line, '4', *result.radioSpeedTime, *result.radioSpeed);
        else
            sendResultRecord(line, '5', *result.radioSpeedTime);
    }
    if (result.lapSpeed)
        sendResultRecord(line, '9', 0, *result.lapSpeed);
    // The average speed is sent even when the net time is missing; the time in the record is then
    // 0.
    if (result.averageSpeed)
        sendResultRecord(line, 'T', result.netTime.value_or(0), *result.averageSpeed);
}

bool Serial::downloadShowJumping(const boost::optional<uint>& run)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    const EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!events || events->rowCount() == 0)
        return true;
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(race);
    // Without rounds the stricter mask applies. When the rounds take the disqualified, only
    // ANN_FLAG keeps an event out, so one with SQ_FLAG or NA_FLAG is sent as well.
    const qint64 excludeMask = rounds && rounds->isTakeDisqualified()
                                   ? ANN_FLAG
                                   : ANN_FLAG | SPEED_BIT_FLAG | NA_FLAG | SQ_FLAG | SkipFlags;
    for (int index = 0; index < events->rowCount(); ++index) {
        const EventPtr event = events->get(index);
        if (!event || !passes(*event, run, STOP_BIT_FLAG, excludeMask))
            continue;
        if (!isDownloadGoingOn())
            return false;
        serialOutEvent(false, false, event, '@', false);
        showDownloadProgress();
    }
    return true;
}

} // namespace Kx::Qiv3::UI
