/*
 * Builds the serial records as byte strings: a lead byte for the record family, text fields of
 * fixed minimum width and a closing CR LF. Event and requested records share addIdentity and
 * addPayload, so they differ in their heads and in kind R, which carries a plain number.
 * Running-time and tick records share addTimeAndTail instead. The kind letter picks the form of a
 * payload, and the seconds setting matters just for kinds without a form of their own. Nothing is
 * kept between calls: a local RecordText collects the fields in order and take hands out the
 * result.
 */
#include "serial/serialrecords.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "serial/recordtext.h"

#include <cmath>

namespace Kx::Qiv3::UI::SerialRecords {

namespace {

constexpr char EventLead = 0x10;
constexpr char RequestedLead = 0x12;
constexpr char RunningTimeLead = 0x14;
// Numbers up to this one go out unchanged in the standard layout. The special codes below, such as
// 0xFFFF (65535), would overflow its three-digit field and are mapped first.
constexpr uint HighestLap = 240;
constexpr uint StopChannel = 0xFFFF;
constexpr uint AuxChannel = 0xFFFE;
constexpr uint GenericLapChannel = 0xFFF6;
constexpr uint StandardStop = 255;
constexpr uint StandardGenericLap = 250;
constexpr uint StandardOtherChannel = 247;
constexpr uint OtherChannel = 0xFFF1;
constexpr double HighestSpeed = 999.0;
constexpr uint HighestShownNumber = 999;
constexpr qint64 DaysShownAsDigit = 10;
// The numeric payloads come to this width too: a speed has 7 characters of number, 3 of unit and 8
// of sign field.
constexpr int PayloadWidth = 18;

// Printed with %+08d, the result becomes "-0000001" or "+0000000", so the sign has its own field
// and the digits before it stay unsigned.
int signField(bool isNegative)
{
    return isNegative ? -1 : 0;
}

enum class Payload {
    TimeOfDay,
    Speed,
    WindSpeed,
    WindDirection,
    Temperature,
    Humidity,
    Percentage,
    Text,
    Seconds,
    Clock
};

// Letters are case-sensitive: P is a time of day, p a duration in seconds. Kinds not listed are
// durations, and they alone follow the race's seconds setting.
Payload payloadOf(char kind, bool isOnlySeconds)
{
    switch (kind) {
    case '0': case 'A': case 'P': case 'Q': case 'a': case 'F': case 'S': case 's': case 'K': case 'C':
        return Payload::TimeOfDay;
    case '4': case '9': case 'T':
        return Payload::Speed;
    case 'W':
        return Payload::WindSpeed;
    case 'w':
        return Payload::WindDirection;
    case '6': case '7':
        return Payload::Temperature;
    case '8':
        return Payload::Humidity;
    case 'X':
        return Payload::Percentage;
    case 'O':
        return Payload::Text;
    case 'I': case 'i': case 'J': case 'j': case 'p': case '$': case 'E':
        return Payload::Seconds;
    default:
        return isOnlySeconds ? Payload::Seconds : Payload::Clock;
    }
}

// Only a time of day follows the 12-hour display: a duration of thirteen
// hours stays thirteen hours.
void addTimeOfDay(RecordText& record, qint64 ticks, bool isTwelveHour)
{
    const ClockParts parts = clockParts(ticks, isTwelveHour);
    int day = 0;
    int month = 0;
    int year = 0;
    // The calendar is defined from 1970 on; the fields take the same
    // absolute value as the clock fields.
    DateTime::ticksToDate(ticks < 0 ? -ticks : ticks, day, month, year);
    record.add("%02u%02u%02u%04u%02u%02u%04u", parts.hours, parts.minutes, parts.seconds,
               parts.tenThousandths, uint(day), uint(month), uint(year));
}

// Both forms fill 18 characters. For 3725.5 seconds the number is "0037255000" in seconds and
// "0102055000" as a clock, each followed by "+0000000".
void addDuration(RecordText& record, qint64 ticks, bool inSeconds)
{
    const ClockParts parts = clockParts(ticks, false);
    if (inSeconds)
        record.add("%06u%04u%+08d", parts.totalSeconds(), parts.tenThousandths, signField(ticks < 0));
    else
        record.add("%02u%02u%02u%04u%+08d", parts.hours, parts.minutes, parts.seconds, parts.tenThousandths,
                   signField(ticks < 0));
}

void addText(RecordText& record, const QString& text)
{
    // Padding goes on the left and counts characters before the UTF-8 conversion, so a non-ASCII
    // character makes the field longer in bytes. A text above 18 characters is not cut.
    record.addBytes(text.rightJustified(PayloadWidth, QLatin1Char(' ')).toUtf8());
}

void addPayload(RecordText& record, const EventFields& fields, const TimeStyle& style)
{
    const double value = fields.value;
    switch (payloadOf(fields.kind, style.isOnlySeconds)) {
    case Payload::TimeOfDay:
        addTimeOfDay(record, fields.ticks, style.isTwelveHour);
        break;
    case Payload::Speed:
        // The cap keeps the number at seven characters: 1000 would print as "1000.000" and push
        // the unit and the sign one place to the right.
        record.add("%07.3f%3.3s%+08d", qMin(value, HighestSpeed), style.speedUnit.constData(), signField(false));
        break;
    case Payload::WindSpeed:
        // One decimal plus the literal "00" gives the same seven characters as a speed: 12.3
        // becomes "012.300".
        record.add("%05.1f00%3.3s%+08d", value, "m/s", signField(false));
        break;
    case Payload::WindDirection:
        record.add("%03.0f.000%3.3s%+08d", value, "Deg", signField(false));
        break;
    case Payload::Temperature:
        // The magnitude and the sign are written apart: -3.5 gives "003.500", "Deg" and
        // "-0000001". A minus in front of the number would use up one of its digits.
        record.add("%05.1f00%3.3s%+08d", std::fabs(value), "Deg", signField(value < 0));
        break;
    case Payload::Humidity:
        record.add("%03.0f.000%3.3s%+08d", value, "%RU", signField(false));
        break;
    case Payload::Percentage:
        record.add("%03.0f.000%3.3s%+08d", value, "%  ", signField(false));
        break;
    case Payload::Text:
        addText(record, fields.text);
        break;
    case Payload::Seconds:
        addDuration(record, fields.ticks, true);
        break;
    case Payload::Clock:
        addDuration(record, fields.ticks, false);
        break;
    }
}

// The fields from the bib to the kind letter, alike in event records and
// requested records.
void addIdentity(RecordText& record, const EventFields& fields, Layout layout)
{
    // These widths are minimums for numbers, so a larger number lengthens the record. The channel
    // code is both padded and cut to three characters.
    record.add("%05u%03u%03u%3.3s", fields.bibNumber, fields.groupOrLane, fields.run,
               fields.channelCode.left(3).constData());
    // The extended layout has room for raw codes up to 65535. In the standard layout the channel
    // must already have passed through standardLogicalChannel, or the kind letter moves.
    if (layout == Layout::Extended)
        record.add("%05u%c", fields.logicalChannel, fields.kind);
    else
        record.add("%03u%c", fields.logicalChannel, fields.kind);
}

// Whole days are counted by integer division, so nine and a half days give '9' and exactly ten
// give '+'. The sign is tested first because a negative time has no day count here.
char dayLetter(qint64 ticks)
{
    if (ticks < 0)
        return '-';
    const qint64 days = ticks / TicksPerDay;
    return days >= DaysShownAsDigit ? '+' : char('0' + days);
}

} // namespace

char programCharacter(int programType)
{
    static const char letters[] = "SGBPINTORV";
    // The array size includes the terminating zero, so subtracting 1 leaves the ten letters and
    // valid types run from 0 to 9.
    if (programType < 0 || programType >= int(sizeof letters) - 1)
        return ' ';
    return letters[programType];
}

boost::optional<uint> standardLogicalChannel(uint logicalChannel, bool auxAllowed)
{
    if (logicalChannel <= HighestLap)
        return logicalChannel;
    switch (logicalChannel) {
    case StopChannel:
        return StandardStop;
    case GenericLapChannel:
        return StandardGenericLap;
    case OtherChannel:
        return StandardOtherChannel;
    // Shares the stop's number 255, so a reader of the standard layout cannot tell the two apart;
    // the caller therefore has to allow it.
    case AuxChannel:
        if (auxAllowed)
            return StandardStop;
        return boost::none;
    default:
        return boost::none;
    }
}

QByteArray eventRecord(const EventFields& fields, Layout layout, const TimeStyle& style)
{
    RecordText record(EventLead);
    record.add("R  %cO%06u", fields.programCharacter, fields.recordNumber);
    addIdentity(record, fields, layout);
    addPayload(record, fields, style);
    record.add("  \r\n");
    return record.take();
}

QByteArray requestedRecord(const EventFields& fields, Layout layout, const TimeStyle& style, char lineLetter,
                           uint requestNumber, char continuation, uint number)
{
    RecordText record(RequestedLead);
    // This head has 11 characters after the lead byte, as the event record's does, so the bib
    // starts at the same place in both.
    record.add("R %cF%c%c%05u", fields.programCharacter, continuation, lineLetter, requestNumber);
    addIdentity(record, fields, layout);
    // Five digits and 15 blanks take the place of the 18-character payload and its two blanks,
    // which keeps the record length. Kind R must be caught here, since payloadOf would treat it as
    // a duration.
    if (fields.kind == 'R') {
        record.add("%05u               \r\n", number);
    } else {
        addPayload(record, fields, style);
        record.add("  \r\n");
    }
    return record.take();
}

namespace {

// Writes the part that running-time and tick records have in common. The time carries no sign or
// day count itself; both have to come in through dayText.
void addTimeAndTail(RecordText& record, qint64 ticks, bool inSeconds, const char* dayText, uint run,
                    uint extraNumber, const QByteArray& numberField)
{
    const ClockParts parts = clockParts(ticks, false);
    if (inSeconds)
        record.add("%06u%04u", parts.totalSeconds(), parts.tenThousandths);
    else
        record.add("%02u%02u%02u%04u", parts.hours, parts.minutes, parts.seconds, parts.tenThousandths);
    // The day text fills one column: an empty string is padded to a blank, so the run and the
    // numbers after it stay in place.
    record.add("%1.1s%03u%03u%3.3s  \r\n", dayText, run, extraNumber, numberField.left(3).constData());
}

} // namespace

QByteArray runningTimeRecord(char letter, uint bibNumber, char status, qint64 ticks, uint run, uint extraNumber,
                             const QByteArray& numberField, const TimeStyle& style)
{
    RecordText record(RunningTimeLead);
    record.add(" %c%05u", letter, bibNumber);
    // A status of 0 leaves the character out altogether, which makes the record one shorter;
    // tickRecord pads an empty status to a blank instead.
    if (status != 0)
        record.add("%c", status);
    const char day[2] = {dayLetter(ticks), 0};
    addTimeAndTail(record, ticks, style.isOnlySeconds, day, run, extraNumber, numberField);
    return record.take();
}

char runningDayLetter(qint64 ticks)
{
    return dayLetter(ticks);
}

QByteArray tickRecord(const TickFields& fields, bool inSeconds, bool shortBib)
{
    // Both bib forms take seven characters, two blanks with five digits or four blanks with three,
    // so the status column does not move.
    RecordText record(RunningTimeLead);
    if (shortBib)
        record.add("    %03u", fields.bibNumber);
    else
        record.add("  %05u", fields.bibNumber);
    record.add("%1.1s", fields.status.constData());
    const char day[2] = {fields.dayLetter, 0};
    addTimeAndTail(record, fields.ticks, inSeconds, day, fields.run, fields.extraNumber, fields.numberField);
    return record.take();
}

QByteArray extraTickRecord(const TickFields& fields, char letter, const boost::optional<qint64>& value)
{
    // Works on a copy, so the bib, run and number field repeat those of the tick record while the
    // caller's fields stay as they were.
    TickFields extra = fields;
    // The sign is removed before the remainder is taken, and whole days are dropped: minus one day
    // and 5 seconds is written as 5 seconds with '-'. An absent value becomes 0 with '+'.
    const qint64 magnitude = value ? (*value < 0 ? -*value : *value) % TicksPerDay : 0;
    extra.status = QByteArray(1, letter);
    extra.ticks = magnitude;
    extra.dayLetter = value && *value < 0 ? '-' : '+';
    return tickRecord(extra, true, false);
}

QByteArray numberField(const boost::optional<uint>& shownNumber)
{
    if (!shownNumber)
        return QByteArrayLiteral("---");
    // The check keeps the field at three characters: 7 gives "007", 999 still fits and 1000 gives
    // "+++".
    if (*shownNumber > HighestShownNumber)
        return QByteArrayLiteral("+++");
    return QByteArray::number(*shownNumber).rightJustified(3, '0');
}

} // namespace Kx::Qiv3::UI::SerialRecords
