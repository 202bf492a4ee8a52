/*
 * Turns the values of one event into the bytes of a serial record and hands them to the lines that
 * take it. Both ways in start with settleFields, which drops what must not be reported and settles
 * channel, lane and code in one FormattedFields; the output protocol then picks the layout.
 * formatNumberedRecord writes to a mask of lines, after the radio modem has had its own record and
 * its line has left the mask, while formatRequestLine answers a single line. An empty optional
 * along the way means that nothing more is sent.
 */
#include "serial/serial.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/stopwatchrules.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "serial/algerecords.h"
#include "serial/modem.h"
#include "serial/serialrecords.h"

namespace Kx::Qiv3::UI {

// The three members beside the fields are filled in only under an ALGE protocol and keep these
// defaults otherwise, so the other layouts must not rely on them.
struct Serial::FormattedFields
{
    SerialRecords::EventFields fields;
    // What the timing equipment's records need beside them.
    bool blankBib = false;
    char courseLetter = ' ';
    uint precision = 0;
};

namespace {

bool usesStandardLayout(int protocol)
{
    return protocol == SerialEnum::CORVANTIS_QIV2_PROTOCOL || protocol == SerialEnum::FINISHLYNX_PROTOCOL;
}

// A protocol that is neither listed here nor in the ALGE family gets no event record: both format
// methods return without sending.
bool isOwnProtocol(int protocol)
{
    return protocol == SerialEnum::CORVANTIS_PROTOCOL || protocol == SerialEnum::CORVANTIS_QIV2_PROTOCOL
           || protocol == SerialEnum::RADIO_MODEM_PROTOCOL || protocol == SerialEnum::FINISHLYNX_PROTOCOL;
}

// Any protocol outside the standard pair falls to the extended layout, even an unknown one, so
// callers test isOwnProtocol first.
SerialRecords::Layout layoutOf(int protocol)
{
    return usesStandardLayout(protocol) ? SerialRecords::Layout::Standard : SerialRecords::Layout::Extended;
}

// A switch of the program that the serial lines follow; off when the
// program has none.
bool programSwitch(const RunningRace& race, const char* name)
{
    const TimingProgram* program = race.program();
    return program && program->property(name).toBool();
}

SerialRecords::TimeStyle timeStyleOf(const RunningRace& race)
{
    SerialRecords::TimeStyle style;
    style.isOnlySeconds = race.isOnlySeconds();
    // The unit is cut to three bytes, so "km/h" would leave as "km/".
    style.speedUnit = race.getSpeedString().toLatin1().left(3);
    return style;
}

// The dual programs' course of the bib: "r" or "b" by the track its start
// in the run carries, else a blank.
char courseLetterOf(const RunningRace& race, uint bibNumber, uint run)
{
    const EventsListModelEx* events = race.isParallelOrDualTimer() ? race.eventsModel() : nullptr;
    if (!events || bibNumber == 0)
        return ' ';
    EventFilter filter;
    events->clearFilter(filter, false);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.anyMask = EventFlags::QPISTA_R | EventFlags::QPISTA_B;
    filter.nandMask = EventFlags::ANN_FLAG;
    const Entities::EntityPtr<Entities::Event> start = events->find(filter, false);
    if (!start)
        return ' ';
    // With both flags set the answer is 'r'. A start with neither would pass for 'b', which is why
    // the filter asks for one of the two flags.
    return start->hasFlag(EventFlags::QPISTA_R) ? 'r' : 'b';
}

SerialRecords::AlgeModel algeModelOf(int protocol)
{
    if (protocol == SerialEnum::ALGE_8001_PROTOCOL)
        return SerialRecords::AlgeModel::Model8001;
    if (protocol == SerialEnum::ALGE_TIMY_PROTOCOL)
        return SerialRecords::AlgeModel::Timy;
    return SerialRecords::AlgeModel::Plain;
}

} // namespace

bool Serial::handlesStopwatchBibs(const RunningRace& race)
{
    const StopwatchRules* stopwatch = race.isSimpleStopwatch() ? stopwatchRulesOf(&race) : nullptr;
    return stopwatch && stopwatch->isHandleBibNumber();
}

// Lanes count from 1: a bib found at index 0 swims in lane 1. The result is none outside swimming,
// without heats, for bib 0 and for a bib that is not in the run's heat. isPresent may be null and
// is written only when the bib is found, so a caller must give it a starting value.
boost::optional<uint> Serial::laneOfBib(const RunningRace& race, uint run, uint bibNumber, bool* isPresent)
{
    const SwimmingRules* swimming = race.isSwimming() ? swimmingRulesOf(&race) : nullptr;
    const LaneHeats* heats = swimming ? swimming->laneHeats() : nullptr;
    if (!heats || bibNumber == 0)
        return boost::none;
    const LaneHeats::Heat heat = heats->heat(run);
    for (int index = 0; index < LaneHeats::LaneCount; ++index) {
        if (heat[size_t(index)].bibNumber != bibNumber)
            continue;
        if (isPresent)
            *isPresent = heat[size_t(index)].flags & SWEnum::FLAG_LANE_PRESENTE;
        return uint(index + 1);
    }
    return boost::none;
}

// Gathers what every layout needs, or returns none when the event must not be reported at all. The
// tests stand before the fields are filled, and both format methods rely on them, so a live record
// and a requested one are dropped by the same rules.
boost::optional<Serial::FormattedFields> Serial::settleFields(const RunningRace& race, qint64 ticks, double value,
                                                              uint bibNumber, const boost::optional<uint>& groupOrLane,
                                                              uint run, uint codeIndex, uint logicalChannel, char kind,
                                                              const QString& text) const
{
    if (race.isPcOnline() && bibNumber == 0 && programSwitch(race, "sendOnlyEventsWithBibNumber"))
        return boost::none;
    if (usesStandardLayout(outputProtocol())) {
        // The mapped channel replaces the argument, so everything below, including the comparison
        // with QSTART, works on the mapped value. A channel that has no counterpart in the
        // standard layout ends the record here.
        const boost::optional<uint> mapped = SerialRecords::standardLogicalChannel(logicalChannel, handlesStopwatchBibs(race));
        if (!mapped)
            return boost::none;
        logicalChannel = *mapped;
    }
    if (run != 0 && bibNumber != 0) {
        // Starts as true so that a bib without a lane is still reported; only a bib found in a
        // lane that is not marked present is held back.
        bool isPresent = true;
        if (laneOfBib(race, run, bibNumber, &isPresent) && !isPresent)
            return boost::none;
    }
    FormattedFields settled;
    SerialRecords::EventFields& fields = settled.fields;
    fields.programCharacter = SerialRecords::programCharacter(race.programType());
    // The dual programs send the number itself, padded to three digits: 7 becomes "007". The
    // padding does not shorten, so 1234 would stay four characters long, whereas the codes of the
    // other programs are cut to three.
    fields.channelCode = race.isParallelOrDualTimer() ? QByteArray::number(codeIndex).rightJustified(3, '0')
                                                      : channelCodes().code(int(codeIndex)).left(3);
    fields.bibNumber = bibNumber;
    fields.groupOrLane = groupOrLane.value_or(0);
    // In swimming the lane looked up here wins over the group or lane the caller passed; elsewhere
    // the lookup gives none and the caller's value stays, with 0 for none.
    if (const boost::optional<uint> lane = laneOfBib(race, run, bibNumber))
        fields.groupOrLane = *lane;
    // In swimming, FinishLynx gets the lane in place of the logical channel for all but starts: a
    // finish in lane 4 carries channel 4, and one whose bib has no lane carries 0.
    if (race.isSwimming() && outputProtocol() == SerialEnum::FINISHLYNX_PROTOCOL
        && logicalChannel != Qiv3Enum::QSTART)
        logicalChannel = laneOfBib(race, run, bibNumber).value_or(0);
    fields.run = run;
    fields.logicalChannel = logicalChannel;
    fields.kind = kind;
    fields.ticks = ticks;
    fields.value = value;
    fields.text = text;
    // The course letter needs a search through the events, so it is made only for the protocols
    // whose records use it.
    if (isAlgeProtocol(outputProtocol())) {
        settled.blankBib = race.isGroupMode() && !race.isSendStartGroupForAll();
        settled.courseLetter = courseLetterOf(race, bibNumber, run);
        settled.precision = race.timePrecision();
    }
    return settled;
}

// The modem's line leaves the mask while the modem sends text messages (in
// the radio-modem protocol always); none when nothing is left to send.
boost::optional<uint> Serial::maskWithoutModemLine(const RunningRace& race, uint mask) const
{
    const Modem* modem = qobject_cast<const Modem*>(race.modem());
    const bool removesLine = outputProtocol() == SerialEnum::RADIO_MODEM_PROTOCOL
                             || (modem && modem->modemType() == ModemEnum::MODEM_TYPE_SMS);
    const int modemLine = modem ? int(modem->modemSerialType()) : int(ModemEnum::SER_NONE);
    if (removesLine && modemLine != ModemEnum::SER_NONE) {
        // With mask 0b0110 and the modem on 0b0010, 0b0100 is left. A mask without the modem's bit
        // passes unchanged.
        const uint lineBit = channelMaskOf(modemLine);
        if (mask == lineBit)
            return boost::none;
        mask &= ~lineBit;
    }
    if (mask == 0)
        return boost::none;
    return mask;
}

// Passes no first number of its own; for a simple stopwatch the number is still taken from aux.
void Serial::formatEventLine(uint mask, qint64 ticks, double value, uint bibNumber,
                             const boost::optional<uint>& groupOrLane, uint run, uint codeIndex, uint logicalChannel,
                             char kind, const boost::optional<qint64>& aux, uint rank, const QString& text)
{
    formatNumberedRecord(boost::none, mask, ticks, value, bibNumber, groupOrLane, run, codeIndex, logicalChannel, kind,
                         aux, rank, text);
}

// The order of the steps matters: the radio record is written from the settled fields and may
// change their kind, then the modem's line is taken out of the mask, and only then do the other
// lines get their record. This keeps the modem's line from getting the same event twice in the
// radio protocol.
void Serial::formatNumberedRecord(const boost::optional<uint>& startFrom, uint mask, qint64 ticks, double value,
                                  uint bibNumber, const boost::optional<uint>& groupOrLane, uint run, uint codeIndex,
                                  uint logicalChannel, char kind, const boost::optional<qint64>& aux, uint rank,
                                  const QString& text)
{
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    if (!race)
        return;
    // The stopwatch numbers its records by its own sequence.
    const boost::optional<uint> first =
        race->isSimpleStopwatch() ? boost::optional<uint>(quint32(aux.value_or(0))) : startFrom;
    boost::optional<FormattedFields> settled =
        settleFields(*race, ticks, value, bibNumber, groupOrLane, run, codeIndex, logicalChannel, kind, text);
    if (!settled)
        return;
    const int protocol = outputProtocol();
    // A false result stops the record for the other lines too, not just for the modem.
    if (protocol == SerialEnum::RADIO_MODEM_PROTOCOL && !writeRadioModemRecord(*race, *settled))
        return;
    const boost::optional<uint> lines = maskWithoutModemLine(*race, mask);
    if (!lines)
        return;
    // The ALGE records take no record number, so first goes unused here; the rank, in turn, is
    // used only by them.
    if (isAlgeProtocol(protocol)) {
        writeAlgeFamilyRecord(*lines, *settled, rank);
        return;
    }
    if (!isOwnProtocol(protocol))
        return;
    const SerialRecords::TimeStyle style = timeStyleOf(*race);
    // The fields are copied for each number, so settled stays as it was. The lambda holds
    // references to locals and must therefore run before this method returns.
    writeNumberedRecord(first, [&](uint number) {
        SerialRecords::EventFields fields = settled->fields;
        fields.recordNumber = number;
        sendEventRecord(*lines, SerialRecords::eventRecord(fields, layoutOf(protocol), style));
    });
}

// Answers a request on the target's line alone: the modem's line is not filtered out and no
// separate radio record is written. The caller supplies the record number, so aux is not needed to
// find one. Under an ALGE protocol the line letter, request number, continuation and number are
// left out of the record.
void Serial::formatRequestLine(char lineLetter, uint requestNumber, const SerialChannel& target, qint64 ticks,
                               double value, uint bibNumber, const boost::optional<uint>& groupOrLane, uint run,
                               uint codeIndex, uint logicalChannel, char kind, char continuation, uint number,
                               const boost::optional<qint64>& aux, uint rank, const QString& text)
{
    Q_UNUSED(aux)
    const RaceInUse inUse = raceInUse();
    const RunningRace* race = inUse.race;
    if (!race)
        return;
    const boost::optional<FormattedFields> settled =
        settleFields(*race, ticks, value, bibNumber, groupOrLane, run, codeIndex, logicalChannel, kind, text);
    if (!settled)
        return;
    const int protocol = outputProtocol();
    if (isAlgeProtocol(protocol)) {
        writeAlgeFamilyRequestRecord(target, *settled, rank);
        return;
    }
    if (!isOwnProtocol(protocol))
        return;
    sendEventRecord(channelMaskOf(target.type),
                    SerialRecords::requestedRecord(settled->fields, layoutOf(protocol), timeStyleOf(*race), lineLetter,
                                                   requestNumber, continuation, number));
}

// The text, run and channel code are not handed over, so a text record reaches this family without
// its text. None means that the model has no record for these fields, and both writers below then
// send nothing.
boost::optional<QByteArray> Serial::algeFamilyRecord(const FormattedFields& settled, uint rank) const
{
    const SerialRecords::EventFields& fields = settled.fields;
    SerialRecords::AlgeFields alge;
    alge.kind = fields.kind;
    alge.bibNumber = fields.bibNumber;
    alge.blankBib = settled.blankBib;
    alge.groupOrLane = fields.groupOrLane;
    alge.logicalChannel = fields.logicalChannel;
    alge.ticks = fields.ticks;
    alge.value = fields.value;
    alge.rank = rank;
    alge.courseLetter = settled.courseLetter;
    alge.precision = settled.precision;
    return SerialRecords::algeFamilyRecord(algeModelOf(outputProtocol()), alge);
}

void Serial::writeAlgeFamilyRecord(uint mask, const FormattedFields& settled, uint rank)
{
    if (const boost::optional<QByteArray> record = algeFamilyRecord(settled, rank))
        sendEventRecord(mask, *record);
}

void Serial::writeAlgeFamilyRequestRecord(const SerialChannel& target, const FormattedFields& settled, uint rank)
{
    if (const boost::optional<QByteArray> record = algeFamilyRecord(settled, rank))
        sendEventRecord(channelMaskOf(target.type), *record);
}

// The radio modem's record goes to the modem's line; the kind and the
// channel it carries are those the other lines' records carry as well.
bool Serial::writeRadioModemRecord(const RunningRace& race, FormattedFields& settled)
{
    SerialRecords::EventFields& fields = settled.fields;
    // True means that the other lines may go on, not that a radio record was sent. A kind without
    // a radio form, or the radio modem's own code, returns true with the fields unchanged.
    const boost::optional<char> kind = SerialRecords::radioModemKind(fields.kind);
    if (!kind || fields.channelCode.left(3) == channelCodes().code(RadioModemCodeIndex).left(3))
        return true;
    // Tested before the kind is replaced, so a refused record leaves the settled fields untouched.
    const boost::optional<uint> channel = SerialRecords::standardLogicalChannel(fields.logicalChannel, false);
    if (!channel)
        return false;
    // The other lines' extended records take the radio record's kind; their
    // channel field stays in the extended form (a stop stays 65535), which
    // is what a reader of that layout expects.
    fields.kind = *kind;
    const Modem* modem = qobject_cast<const Modem*>(race.modem());
    const int modemLine = modem ? int(modem->modemSerialType()) : int(ModemEnum::SER_NONE);
    // Without a modem line nothing is sent here, yet the kind has already changed for the other
    // lines' records.
    if (modemLine != ModemEnum::SER_NONE)
        sendEventRecord(Modem::channelMaskOf(modemLine),
                        SerialRecords::radioModemRecord(*kind, fields.bibNumber, *channel, fields.channelCode,
                                                        fields.run, fields.ticks));
    return true;
}

// The one way out for the records built above, whatever their layout.
void Serial::sendEventRecord(uint mask, const QByteArray& record)
{
    serialOutBytes(mask, record);
}

} // namespace Kx::Qiv3::UI
