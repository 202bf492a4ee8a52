/*
 * Computes the penalties and speeds of an event from the model's open race. An event's penalty is
 * its deviation from a reference time plus the stored penalty and, in points mode, the judges'
 * points; the run penalty adds the start and the earlier lap passages to that. Speeds come from a
 * base length set in the race and a measured time. The public entry points test the race before
 * they call the helpers that dereference it.
 */
#include "events/eventpenalties.h"

#include "events/eventslistmodelex.h"

#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/laptimes.h"
#include "events/nettimes.h"

#include <cmath>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace TimeRules;

namespace {

// Decimals of a penalty precision; -1 for a value that is none.
int decimalsOfPointPrecision(int precision)
{
    switch (precision) {
    case Qiv3Enum::POINT_PRECISION_UNIT:
        return 0;
    case Qiv3Enum::POINT_PRECISION_DEC:
        return 1;
    case Qiv3Enum::POINT_PRECISION_CEN:
        return 2;
    case Qiv3Enum::POINT_PRECISION_MIL:
        return 3;
    default:
        return -1;
    }
}

// Factor from metres per second to the unit; an unlisted unit leaves metres per second.
double speedFactor(Qiv3Enum::SpeedUnit unit)
{
    switch (unit) {
    case Qiv3Enum::SPEED_UNIT_KMH:
        return 3.6;
    case Qiv3Enum::SPEED_UNIT_MPH:
        return 2.236936;
    case Qiv3Enum::SPEED_UNIT_KNT:
        return 1.943845;
    default:
        return 1.0;
    }
}

// Tests whether a time is present, not its value: an event at tick 0 counts as timed.
EventPenalties::EventPtr timedOrNone(const EventPenalties::EventPtr& event)
{
    return event && event->Ticks() ? event : EventPenalties::EventPtr();
}

} // namespace

EventPenalties::EventPenalties(const EventsListModelEx& model)
    : m_model(model)
{
}

// An empty value stays empty and a present one stays present, which lets callers take value() of
// the result directly. A precision without known decimals leaves the number unrounded.
boost::optional<double> EventPenalties::roundPoints(const boost::optional<double>& value) const
{
    if (!value || !m_model.m_race)
        return value;
    const int decimals = decimalsOfPointPrecision(int(m_model.m_race->pointPrecision()));
    return decimals < 0 ? value : boost::optional<double>(Utils::round(*value, decimals));
}

bool EventPenalties::existsReferenceTime(uint logicalChannel) const
{
    if (!m_model.m_race)
        return false;
    const QMap<int, qint64> table = m_model.m_race->referenceTimesTable();
    // Has to agree with getReferenceTicks: in a vintage cars race the stop takes the entry with
    // the highest channel, so one entry of whatever channel is enough.
    if (m_model.m_race->isVintageCarsRace() && logicalChannel == STOP)
        return !table.isEmpty();
    return table.contains(int(logicalChannel));
}

qint64 EventPenalties::getReferenceTicks(uint logicalChannel) const
{
    if (!m_model.m_race)
        return 0;
    // A result of 0 can mean a missing entry as well as a stored 0; existsReferenceTime tells them
    // apart.
    const QMap<int, qint64> table = m_model.m_race->referenceTimesTable();
    if (m_model.m_race->isVintageCarsRace() && logicalChannel == STOP)
        return table.isEmpty() ? 0 : table.last();
    return table.value(int(logicalChannel), 0);
}

// The race must be open, as it is dereferenced without a test. The sign says early (negative) or
// late (positive) unless absolute is set.
double EventPenalties::calcReferencePenalty(uint /*run*/, uint logicalChannel, qint64 elapsed, bool absolute,
                                               bool capped) const
{
    const int precision = int(m_model.m_race->precisionReferenceTime());
    const bool isCoarser = precision == Qiv3Enum::POINT_PRECISION_CEN || precision == Qiv3Enum::POINT_PRECISION_DEC
                           || precision == Qiv3Enum::POINT_PRECISION_UNIT;
    // The precision's enum value itself serves as the divisor from ticks to points; a value other
    // than the three coarser ones falls back to the finest.
    const double unit = isCoarser ? precision : Qiv3Enum::POINT_PRECISION_MIL;
    const double deviation = double(elapsed) - double(getReferenceTicks(logicalChannel));
    const double unsignedPenalty = roundPoints(std::fabs(deviation) / unit).value();
    const double signedPenalty = absolute ? unsignedPenalty : roundPoints(deviation / unit).value();
    const qint64 cap = m_model.m_race->maxReferenceTime();
    // The cap is in points and compared with the rounded magnitude; 0 means no cap. With a cap of
    // 10, a deviation of -12 points gives -10, or 10 when absolute.
    if (capped && cap != 0 && double(cap) < unsignedPenalty)
        return (!absolute && signedPenalty < 0) ? -double(cap) : double(cap);
    return absolute ? unsignedPenalty : signedPenalty;
}

// The regularity penalty of the event against its reference time, 0 when
// the race has no reference data or none applies.
double EventPenalties::referencePart(const EventPtr& event, const EventPtr& givenStart, bool absolute,
                                        bool capped) const
{
    // An event without a time has nothing to hold against the reference; a
    // start without one counts as none.
    if (m_model.m_race->referenceTimesTable().isEmpty() || !event->Ticks())
        return 0.0;
    // Dropping an untimed start here lets the branches below test one pointer instead of pointer
    // and time.
    const EventPtr start = timedOrNone(givenStart);
    const uint channel = channelOf(*event);
    const uint run = runOf(*event);
    const bool athleteReference = m_model.m_race->isUseAthleteReferenceTime();
    const Qiv3Enum::ReferenceTimeType type = m_model.m_race->referenceTimeType();
    // The athlete reference goes before the race's reference type and does not ask whether the
    // channel has an entry.
    if ((type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT && existsReferenceTime(channel)) || athleteReference) {
        // Without a timed start the elapsed time is 0, so the deviation is the full reference:
        // against 5000 ticks it is -5000 before unit and cap.
        const qint64 elapsed = start ? NetTimes::getTimeDifference(*event, *start) : 0;
        return calcReferencePenalty(run, channel, elapsed, absolute, capped);
    }
    if (!existsReferenceTime(channel))
        return 0.0;
    if (type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_LAP) {
        // Show jumping excludes by a narrower mask, so which passage counts as the previous one
        // can differ from the other races.
        const qint64 forbidden = m_model.m_race->isShowJumping() ? VOID_MASK : VOID_NP_NA_MASK;
        EventPtr previous;
        // The stop follows whichever lap was passed last, while another channel is measured from
        // the channel directly before it.
        if (channel == STOP) {
            previous = LapTimes(m_model).findLastLapPassage({}, bibOf(*event), run, 0, forbidden, boost::none);
        } else {
            EventSearch search(m_model, m_model.m_race);
            EventFilter filter = channelFilter(search, bibOf(*event), run, channel - 1, forbidden, false);
            previous = search.find(filter, false);
        }
        qint64 elapsed = 0;
        // The split needs both a timed previous passage and a timed start. Failing that, the stop
        // is measured from the start, but a lap keeps 0 and so deviates by its whole reference.
        if (timedOrNone(previous) && start)
            elapsed = NetTimes::getSplitDifference(event, previous, start);
        else if (channel == STOP && start)
            elapsed = NetTimes::getTimeDifference(*event, *start);
        return calcReferencePenalty(run, channel, elapsed, absolute, capped);
    }
    // Here the reference is compared with the event's own ticks, not with an elapsed time, so no
    // start is needed. The time is known to be present from the test at the top.
    if (type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_ORA)
        return calcReferencePenalty(run, channel, event->Ticks().value(), absolute, capped);
    return 0.0;
}

double EventPenalties::calcEventPenalty(const EventPtr& event, const EventPtr& start, bool absolute,
                                           bool capped) const
{
    // The race test must come before referencePart, which dereferences the race.
    if (!event || event->hasFlag(NP_FLAG | NA_FLAG) || !m_model.m_race)
        return 0.0;
    // The cap limits this part only. With a cap of 10, a reference penalty of 12 and a stored one
    // of 3 give 13.
    const double reference = referencePart(event, start, absolute, capped);
    const double stored = roundPoints(event->Penalty()).value_or(0.0);
    const double judges = m_model.m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_POINT
                              ? m_model.judgesPoints(bibOf(*event), runOf(*event), channelOf(*event), ANY_CHANNEL)
                              : 0.0;
    return reference + stored + judges;
}

bool EventPenalties::calcRunPenalty(const EventPtr& event, const EventPtr& start,
                                       boost::optional<double>* alternative, boost::optional<double>* total,
                                       boost::optional<double>* average) const
{
    // The outputs are emptied before the first return so that no earlier result survives. total is
    // required; alternative and average may be null.
    if (alternative)
        *alternative = boost::none;
    *total = boost::none;
    if (average)
        *average = boost::none;
    if (!event || !m_model.m_race)
        return false;
    // The event's own penalty enters the sum here, and the start and lap passages are added to it
    // later.
    double sum = calcEventPenalty(event, start, true, true);
    // Outside vintage cars this equals the event's own penalty; there it keeps the sign. The start
    // and the passages are not added to it.
    if (alternative)
        *alternative = m_model.m_race->isVintageCarsRace() ? calcEventPenalty(event, start, false, true) : sum;
    const bool pointsMode = m_model.m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_POINT;
    // When the event is itself the start, its stored penalty and judges' points are already in the
    // sum and would count twice.
    if (start && !EventsListModelEx::isSameEventRow(start, event)) {
        sum += roundPoints(start->Penalty()).value_or(0.0);
        if (pointsMode)
            sum += m_model.judgesPoints(bibOf(*start), runOf(*start), channelOf(*start), ANY_CHANNEL);
    }
    *total = sum;
    // Without a bib or run there are no passages to look up: total already holds event and start,
    // average stays empty and the result is false.
    if (event->BibNumber() == 0 || event->Run() == 0)
        return false;
    bool found = false;
    int counted = 0;
    m_model.indexedEvents().visit(event->BibNumber(), event->Run(), false, [&](const EventPtr& passage) {
        if (passage->BibNumber() != event->BibNumber() || passage->Run() != event->Run()
            || !passage->hasFlag(LAP_BIT_FLAG) || passage->hasFlag(VOID_MASK | NA_FLAG))
            return true;
        // Set before the channel test, so the return value tells that the run has a valid lap
        // passage, even one that adds nothing to the sum.
        found = true;
        // Only passages on a lower channel add to the sum. This also keeps the event itself, when
        // it is a lap, from being added again.
        if (passage->LogicalChannel() >= event->LogicalChannel())
            return true;
        bool countsForAverage = false;
        sum += passagePenalty(passage, start, countsForAverage);
        if (countsForAverage)
            ++counted;
        return true;
    });
    *total = sum;
    // The 1 stands for the event itself. With 4 points for the event and counted laps of 2 and 3,
    // the average is 9 / 3 = 3. The start adds to the sum but not to the divisor.
    if (average)
        *average = sum / double(1 + counted);
    return found;
}

// A lap passage's share of the run penalty; counted tells whether it has a
// reference or points penalty of its own.
double EventPenalties::passagePenalty(const EventPtr& passage, const EventPtr& givenStart, bool& counted) const
{
    // counted is only ever set to true here, so the caller has to pass it in as false.
    double penalty = 0.0;
    const uint channel = channelOf(*passage);
    const uint run = runOf(*passage);
    const EventPtr start = timedOrNone(givenStart);
    if (!m_model.m_race->referenceTimesTable().isEmpty() && passage->Ticks()) {
        const bool athleteReference = m_model.m_race->isUseAthleteReferenceTime();
        const Qiv3Enum::ReferenceTimeType type = m_model.m_race->referenceTimeType();
        if ((type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT && existsReferenceTime(channel)) || athleteReference) {
            const qint64 elapsed = start ? NetTimes::getTimeDifference(*passage, *start) : 0;
            // Passages are always taken absolute and capped, so an early lap cannot offset a late
            // one within the run.
            penalty += calcReferencePenalty(run, channel, elapsed, true, true);
            counted = true;
        } else if (type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_LAP && existsReferenceTime(channel)) {
            EventSearch search(m_model, m_model.m_race);
            EventFilter filter = channelFilter(search, bibOf(*passage), run, channel - 1, VOID_MASK | NA_FLAG);
            // The search starts at the passage itself, so that the result is tied to its place in
            // the list.
            filter.cursor = passage;
            // Unlike in referencePart, a lap without a timed predecessor adds no reference penalty
            // and is not counted.
            if (const EventPtr before = timedOrNone(search.find(filter, true))) {
                const qint64 elapsed = NetTimes::getSplitDifference(passage, before, start);
                penalty += calcReferencePenalty(run, channel, elapsed, true, true);
                counted = true;
            }
        } else if (type == Qiv3Enum::TEMPO_DI_RIFERIMENTO_ORA && existsReferenceTime(channel)) {
            penalty += calcReferencePenalty(run, channel, passage->Ticks().value(), true, true);
            counted = true;
        }
    }
    // A stored penalty alone raises the sum without making the passage count in the average.
    penalty += roundPoints(passage->Penalty()).value_or(0.0);
    if (m_model.m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_POINT) {
        penalty += m_model.judgesPoints(bibOf(*passage), run, channel, ANY_CHANNEL);
        // In points mode the passage counts even when the judges gave it 0 points.
        counted = true;
    }
    return penalty;
}

void EventPenalties::computeSpeed(uint length, qint64 time, boost::optional<double>* out) const
{
    // A time of zero or less leaves *out as it was, so the caller's previous value stays.
    if (time <= 0 || !m_model.m_race)
        return;
    // Centimetres per hundredth of a second are metres per second; kept in
    // floating point so that a time under one hundredth divides nothing by
    // zero.
    const double hundredths = double(time) * 100.0 / double(TicksPerSecond);
    *out = Utils::round(double(length) * speedFactor(m_model.m_race->speedUnit()) / hundredths, 3);
}

// Length in centimetres from the start to the event, for the average speed; 0 means that it is not
// known and no speed can be given.
uint EventPenalties::getSpeedBaseLength(const EventPtr& event, const EventPtr& previous) const
{
    if (!event || !m_model.m_race)
        return 0;
    const uint channel = channelOf(*event);
    // With several bases each lap has its own length, and index 0 holds the one used for the stop.
    if (m_model.m_race->isMultibase()) {
        if (channel == STOP)
            return m_model.m_race->getAverageSpeedLength(0);
        if (channel > LAST_LAP)
            return 0;
        quint64 sum = 0;
        for (uint lap = 1; lap <= channel; ++lap) {
            const uint length = m_model.m_race->getAverageSpeedLength(int(lap));
            // One unset lap makes the whole distance unknown. With lengths 400, 300 and 0, lap 2
            // gives 700 but lap 3 gives 0.
            if (length == 0)
                return 0;
            sum += length;
        }
        // Summed in 64 bits and clamped, because a wrapped length would yield a plausible but
        // wrong speed.
        return uint(qMin<quint64>(sum, std::numeric_limits<uint>::max()));
    }
    const quint64 lapLength = m_model.m_race->getAverageSpeedLength(Qiv3Enum::QLAP_GENERIC);
    quint64 length = 0;
    if (channel == STOP) {
        // The stop lies one lap length after the last lap passed: with 400 per lap and lap 3
        // before it, 400 + 3 * 400 = 1600. Without a lap before it, the length is a single 400.
        const bool lapBefore = previous && channelOf(*previous) <= LAST_LAP;
        length = lapLength + (lapBefore ? lapLength * channelOf(*previous) : 0);
    } else if (channel <= LAST_LAP) {
        length = lapLength * channel;
    }
    return uint(qMin<quint64>(length, std::numeric_limits<uint>::max()));
}

void EventPenalties::calcEventSpeeds(const EventPtr& event, EventTimes* record, const EventPtr& previous) const
{
    if (!event || !m_model.m_race)
        return;
    // The average speed needs the record's net time, so that has to be filled in before this call.
    const uint length = getSpeedBaseLength(event, previous);
    if (length != 0 && record->netTime)
        computeSpeed(length, *record->netTime, &record->averageSpeed);
    // Despite its name the field is used as a time: it is passed to computeSpeed as the ticks
    // taken over the radio base.
    if (!event->RadioSpeed() || *event->RadioSpeed() == 0)
        return;
    const uint channel = channelOf(*event);
    int key = -1;
    // With a single base the channels in this range other than the start share key 1; with several
    // bases each uses its own number. Channels beyond the range have no radio base, apart from the
    // stop.
    if (channel < Qiv3Enum::QMAX_LAP_RADIO)
        key = (!m_model.m_race->isMultibase() && channel != START) ? 1 : int(channel);
    else if (channel == STOP)
        key = int(STOP);
    if (key < 0)
        return;
    const uint radioLength = m_model.m_race->getRadioSpeedLength(key);
    if (radioLength != 0)
        computeSpeed(radioLength, *event->RadioSpeed(), &record->radioSpeed);
}

} // namespace Kx::Qiv3::UI
