/*
 * Turns a timed event into result records for the serial line, one record per value, each marked
 * by a kind letter. sendResultRecords first decides whether the event qualifies, then handles
 * either that event alone or the matching events of its run. For each of them sendResultsOf
 * calculates a result, fills a RecordLine with the shared fields and sends the values whose output
 * is switched on. Show-jumping results take a second path, which calculates a run and sends its
 * times and penalties in a fixed order. Both paths end in sendResultRecord, which passes the line
 * on to formatEventLine.
 */
#include "serial/serial.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/sjenum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/grouplookup.h"
#include "events/showjumpingresult.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "events/weathersource.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

constexpr uint CodeF4 = 0xFFF4;
// The kinds that report a state rather than a time.
constexpr char StateKinds[] = "SAPQaF";

// The widest set of flags that keep an event from giving results; excludedFlagsOf narrows it for
// some race types.
constexpr qint64 VoidFlags = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;

// Show jumping leaves out NP_FLAG and the two skipped flags, so events carrying those still give
// records; parallel and dual-timer races leave out just SQ_FLAG. Show jumping is tested first and
// wins if both apply.
qint64 excludedFlagsOf(const RunningRace& race)
{
    if (race.isShowJumping())
        return ANN_FLAG | NA_FLAG | SQ_FLAG;
    if (race.isParallelOrDualTimer())
        return ANN_FLAG | NP_FLAG | NA_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
    return VoidFlags;
}

// The events a resend passes over.
qint64 resendExclusionsOf(const RunningRace& race)
{
    if (race.isShowJumping())
        return START_BIT_FLAG | AUX_BIT_FLAG | ANN_FLAG | NA_FLAG | SQ_FLAG | FORERUNNER_FLAG;
    // The one branch without START_BIT_FLAG: a stopwatch race resends its start events too, but
    // passes over auxiliary and speed events.
    if (race.isSimpleStopwatch())
        return AUX_BIT_FLAG | SPEED_BIT_FLAG | VoidFlags;
    if (race.isSwimming())
        return START_BIT_FLAG | SPEED_BIT_FLAG | FORERUNNER_FLAG | SWIMMING_MANUAL_FLAG | VoidFlags;
    return START_BIT_FLAG | VoidFlags;
}

// The weather values a finish carries, by the key the station writes them
// under, each with its kind; pressure and dew point are not sent.
struct WeatherValue
{
    const char* key;
    char kind;
};
constexpr WeatherValue WeatherValues[] = {
    {"Temperature", '6'}, {"SnowTemperature", '7'}, {"Humidity", '8'}, {"WindSpeed", 'W'}, {"WindDirection", 'w'},
};

} // namespace

// Tests the event that triggered the output. Events gathered for a resend do not come through
// here; resendExclusionsOf filters those.
bool Serial::sendsResultRecords(const RunningRace& race, const Entities::Event& event, char kind) const
{
    if (event.hasFlag(excludedFlagsOf(race)) || !event.Ticks())
        return false;
    // With all four result outputs off there is nothing to send, so the calculation is spared.
    if (!(isRunTimeOnline() || isLapTimeOnline() || isSpeedOnline() || isTotalTimeOnline()))
        return false;
    const uint logicalChannel = uint(event.LogicalChannel());
    if (logicalChannel == CodeF4 || logicalChannel == CodeF1)
        return false;
    // The byte array ends before the terminating zero, so a kind of 0 is not mistaken for a state.
    return !QByteArray(StateKinds).contains(kind);
}

// A resend is asked for by a start entered with kind K, by an event with KEYB_FLAG or by
// resendAll. It also needs a bib and a run, because eventsToResend selects by them; without
// either, just the event itself is handled.
bool Serial::isResendMode(const Entities::Event& event, char kind, bool resendAll, uint bibNumber) const
{
    const bool keyboardStart = event.LogicalChannel() == Qiv3Enum::QSTART && kind == 'K';
    return (keyboardStart || event.hasFlag(KEYB_FLAG) || resendAll) && bibNumber != 0 && event.Run() != 0;
}

// Collects the events of the start's run in the order of the events list. Without an events model
// the result is empty and nothing is sent.
QVector<Serial::EventPtr> Serial::eventsToResend(const RunningRace& race, const EventPtr& start,
                                                 uint bibNumber) const
{
    QVector<EventPtr> handled;
    const EventsListModelEx* events = race.eventsModel();
    if (!events)
        return handled;
    const qint64 run = start->Run();
    const qint64 excluded = resendExclusionsOf(race);
    const bool groupMode = race.isGroupMode();
    const GroupLookup* groups = race.groupLookup();
    // In group mode the bib of the start stands for a group, counted from 1, while the lookup
    // counts from 0: bib 3 selects group index 2.
    const uint groupIndex = uint(start->BibNumber() - 1);
    for (const EventPtr& event : events->events()) {
        if (event->Run() != run || event->hasFlag(excluded))
            continue;
        if (groupMode) {
            // Without a lookup no membership can be established, so group mode then selects no
            // event.
            if (!groups || !groups->isOfGroup(uint(event->BibNumber()), uint(run), groupIndex))
                continue;
        } else if (bibOf(race, *event) != bibNumber) {
            continue;
        }
        handled.append(event);
    }
    return handled;
}

void Serial::sendResultRecords(const RunningRace& race, uint mask, const EventPtr& event, char kind, bool resendAll,
                               uint bibNumber, const boost::optional<uint>& groupOrLane)
{
    if (!sendsResultRecords(race, *event, kind))
        return;
    if (!isResendMode(*event, kind, resendAll, bibNumber)) {
        sendResultsOf(race, mask, event, groupOrLane);
        return;
    }
    // The triggering event gets no record of its own here. It goes out just when eventsToResend
    // selects it, which avoids sending it twice.
    for (const EventPtr& handled : eventsToResend(race, event, bibNumber))
        sendResultsOf(race, mask, handled, groupOrLane);
}

void Serial::sendResultsOf(const RunningRace& race, uint mask, const EventPtr& event,
                           const boost::optional<uint>& groupOrLane)
{
    EventsListModelEx* events = race.eventsModel();
    if (!events)
        return;
    // Where the race takes the pursuit reference, the first calculation leaves it out, so kind 1
    // carries the time without it. The second calculation below turns it on for kind g.
    const bool gundersen = takesGundersenReference(race);
    const Result result = resultOf(race, *events, event, WithEarlierRuns, !gundersen);
    RecordLine line;
    line.mask = mask;
    // Where stopwatch bibs are handled, the number comes from the event's second auxiliary value,
    // or is 0 when that is absent, and the calculated bib is ignored.
    line.bibNumber = handlesStopwatchBibs(race) ? uint(event->Aux2().value_or(0)) : result.bibNumber;
    line.groupOrLane = groupOrLane;
    line.run = result.run;
    line.codeIndex = result.physicalChannel;
    line.logicalChannel = result.logicalChannel;
    line.aux = event->Aux();
    // The bib, run and channel of the line must be set before this, as the rank is looked up by
    // them. Other protocols skip the lookup and pass 0, meaning no rank.
    line.rank = isAlgeProtocol(outputProtocol()) ? rankOf(race, line.bibNumber, line.run, line.logicalChannel) : 0;
    if (isRunTimeOnline() && result.netTime)
        sendResultRecord(line, '1', *result.netTime);
    // Run 1 and events without a bib get no pursuit time, which also spares them the second
    // calculation.
    if (gundersen && isRunTimeOnline() && line.run != 1 && line.bibNumber > 0) {
        const Result pursuit = resultOf(race, *events, event, WithEarlierRuns, true);
        if (pursuit.netTime)
            sendResultRecord(line, 'g', *pursuit.netTime);
    }
    if (isTotalTimeOnline() && result.totalTime)
        sendResultRecord(line, '2', *result.totalTime);
    if (isLapTimeOnline() && result.lapTime)
        sendResultRecord(line, '3', *result.lapTime);
    if (isSpeedOnline() && line.logicalChannel != Qiv3Enum::QSTART)
        sendSpeedRecords(line, result);
    // Weather goes along with the time outputs; with speed as the only output switched on, none is
    // sent.
    if (isRunTimeOnline() || isLapTimeOnline() || isTotalTimeOnline())
        sendWeatherRecords(race, line, *event);
}

bool Serial::takesGundersenReference(const RunningRace& race)
{
    const TimingProgram* program = race.program();
    return race.isSingleStart() && program && program->takesPursuitReferenceStart();
}

// Fills the result through one of two calculations. Show jumping uses its own and ignores mode and
// useGundersenReference; the other races go through calcTimes.
Result Serial::resultOf(const RunningRace& race, EventsListModelEx& events, const EventPtr& event, int mode,
                        bool useGundersenReference)
{
    Result result;
    if (race.isShowJumping()) {
        const ShowJumpingRounds* rounds = showJumpingRoundsOf(&race);
        const uint run = uint(event->Run());
        // Without round settings, no times of previous runs are added.
        ShowJumpingResult(events).calcRunResult(
            uint(event->BibNumber()), run, uint(event->LogicalChannel()), event, &result, false, nullptr, nullptr,
            rounds ? rounds->getAddPreviousRuns(run) : SJEnum::NO_ADD_TIMES, false, SJEnum::HORSE_ARRIVED, false,
            nullptr, nullptr);
        return result;
    }
    // Swimming keeps manually taken times out of the calculation, in line with the flags a resend
    // passes over.
    const qint64 extraExclusions = race.isSwimming() ? SWIMMING_MANUAL_FLAG : 0;
    events.calcTimes(QVariant(), 0, 0, 0, event, mode, &result, nullptr, race.bestTimeOfRuns(), extraExclusions,
                     useGundersenReference);
    return result;
}

// Time kinds pass ticks and leave value at its default, speed kinds pass 0 ticks and a value, and
// weather kinds pass both.
void Serial::sendResultRecord(const RecordLine& line, char kind, qint64 ticks, double value)
{
    formatEventLine(line.mask, ticks, value, line.bibNumber, line.groupOrLane, line.run, line.codeIndex,
                    line.logicalChannel, kind, line.aux, line.rank);
}

// The radio speed, or the time over the speed base when there is none; then
// the lap and average speeds.
void Serial::sendSpeedRecords(const RecordLine& line, const Result& result)
{
    // At most one of kinds 4 and 5 is sent. Kind 5 carries ticks, whereas 4, 9 and T carry a speed
    // in value.
    if (result.radioSpeed)
        sendResultRecord(line, '4', 0, *result.radioSpeed);
    else if (result.radioSpeedTime)
        sendResultRecord(line, '5', *result.radioSpeedTime);
    if (result.lapSpeed)
        sendResultRecord(line, '9', 0, *result.lapSpeed);
    if (result.averageSpeed)
        sendResultRecord(line, 'T', 0, *result.averageSpeed);
}

void Serial::sendWeatherRecords(const RunningRace& race, const RecordLine& line, const Entities::Event& event)
{
    const WeatherSource* station = race.clima();
    // The values are read from the event's extra text, not from the station, which just has to be
    // present and using its probe. The ticks are tested because they are dereferenced for each
    // record below.
    if (!station || !station->getIsUsingClimaProbe() || !event.Extra() || !event.Ticks())
        return;
    for (const WeatherValue& weather : WeatherValues) {
        // A value that the event lacks is skipped, and the others still go out in table order.
        if (const boost::optional<double> value = weatherValueOf(event, weather.kind))
            sendResultRecord(line, weather.kind, *event.Ticks(), *value);
    }
}

// Finds the key for the kind, then reads it from the event's JSON text. With {"WindSpeed": 2.5},
// kind W gives 2.5 and kind w gives none, as its key is WindDirection.
boost::optional<double> Serial::weatherValueOf(const Entities::Event& event, char kind)
{
    if (!event.Extra())
        return boost::none;
    for (const WeatherValue& weather : WeatherValues) {
        if (weather.kind != kind)
            continue;
        const QJsonValue value =
            QJsonDocument::fromJson(event.Extra()->toUtf8()).object().value(QLatin1String(weather.key));
        // Text that is not valid JSON, a missing key and a value that is not a number all fail
        // this test and end as none.
        if (value.isDouble())
            return value.toDouble();
    }
    return boost::none;
}

uint Serial::rankOf(const RunningRace& race, uint bibNumber, uint run, uint logicalChannel, RankScope scope) const
{
    // The live ranking: the ranking page's model keeps the page's own run
    // and channel.
    RankingsListModelEx* rankings = race.realTimeRankingModel();
    if (!rankings)
        return 0;
    // Stays empty for an overall rank; it is set just when the caller asks for the group filter
    // and that filter names a group, where 0 counts as a group.
    boost::optional<uint> group;
    // Every group ranked apart (-1) is no single group to rank within.
    if (const boost::optional<int> filter = rankings->rankGroup(); scope == WithinGroupFilter && filter && *filter >= 0)
        group = uint(*filter);
    const int position = rankings->rankingPosition(bibNumber, run, logicalChannel, group);
    // Zero and negative positions become 0, no rank; a plain cast would turn -1 into a huge
    // number.
    return position > 0 ? uint(position) : 0U;
}

// --- Show-jumping result ---

void Serial::sendShowJumpingResult(const RunningRace& race, uint mask, const EventPtr& event)
{
    const uint run = uint(event->Run());
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(&race);
    // For a second-phase run the values of the folded run go out first, then those of the run
    // itself. One-phase rounds and races without round settings send the run alone.
    if (ShowJumpingRuns::isPhase2(run) && rounds
        && rounds->getConcourseType(int(ShowJumpingRuns::fold(run))) != SJEnum::ONE_PHASE)
        sendShowJumpingRun(race, mask, event, ShowJumpingRuns::fold(run));
    sendShowJumpingRun(race, mask, event, run);
}

void Serial::sendShowJumpingRun(const RunningRace& race, uint mask, const EventPtr& event, uint run)
{
    RecordLine line;
    line.mask = mask;
    line.bibNumber = uint(event->BibNumber());
    line.run = run;
    // The records name the stop channel whatever channel the event came from, matching the channel
    // used in the calculation.
    line.logicalChannel = Qiv3Enum::QSTOP;
    line.aux = event->Aux();
    // An empty pointer is passed as the stop, so the event contributes its bib and phase flag but
    // not itself. That flag picks the kind letters for the folded run as well.
    for (const ShowJumpingValue& value : showJumpingValuesOf(race, uint(event->BibNumber()), run, EventPtr(),
                                                             ShowJumpingResult::hasPhaseFlag(event)))
        sendResultRecord(line, value.kind, value.ticks);
}

// Lists the values in sending order. With a total of 65 seconds of which 4 were added, a phase
// gives h 61 and k 65, while a full round gives H 65 and p 4.
QVector<Serial::ShowJumpingValue> Serial::showJumpingValuesOf(const RunningRace& race, uint bibNumber, uint run,
                                                              const EventPtr& stop, bool phase)
{
    QVector<ShowJumpingValue> values;
    EventsListModelEx* events = race.eventsModel();
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(&race);
    if (!events || !rounds)
        return values;
    Result result;
    EventPtr start;
    // The seconds the round adds, as the result reports them: its faults
    // and time faults once (the first penalty value already holds the
    // time faults).
    double addedSeconds = 0.0;
    ShowJumpingResult(*events).calcRunResult(bibNumber, run, Qiv3Enum::QSTOP, stop, &result, false, nullptr,
                                             &addedSeconds, rounds->getAddPreviousRuns(run),
                                             rounds->getIsAddTimeCorrectionAtEnd(run), SJEnum::HORSE_ARRIVED, false,
                                             nullptr, &start);
    // Must follow calcRunResult, which fills addedSeconds and start through the pointers it is
    // given.
    const qint64 addedTicks = Utils::secondsToTicks(addedSeconds);
    if (start && start->TimeCorrection())
        values.append({'u', *start->TimeCorrection()});
    if (result.netTime)
        values.append({'G', *result.netTime});
    if (result.totalTime)
        values.append({phase ? 'h' : 'H', phase ? *result.totalTime - addedTicks : *result.totalTime});
    // Penalties travel as durations, one point per second: 4 points become 200000 ticks at 50 kHz.
    // They are appended even when absent, as 0, so a receiver gets both penalty records for each
    // run calculated.
    values.append({phase ? 'j' : 'J', Utils::secondsToTicks(result.penalty.value_or(0.0))});
    values.append({phase ? 'i' : 'I', Utils::secondsToTicks(result.timePenalty.value_or(0.0))});
    if (phase) {
        if (result.totalTime)
            values.append({'k', *result.totalTime});
    } else {
        values.append({'p', addedTicks});
    }
    return values;
}

} // namespace Kx::Qiv3::UI
