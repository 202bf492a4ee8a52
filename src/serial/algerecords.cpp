/*
 * Turns timing events and bib commands into fixed-width byte records for a serial line.
 * algeFamilyRecord picks the layout from the model: Plain goes through a single letter to
 * algeResultRecord, the other models through the column texts that dispatchTexts collects. An
 * event its layout cannot show gives no record instead of a partly filled one. The running, radio
 * modem and bib command records are entries of their own. They share the RecordText buffer and,
 * where a time is shown, the splitting of ticks by clockParts.
 */
#include "serial/algerecords.h"

#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "serial/recordtext.h"

#include <QString>

#include <array>

namespace Kx::Qiv3::UI::SerialRecords {

namespace {

constexpr char RadioModemLead = 0x17;
constexpr char BibCommandLead = 0x19;
constexpr char BibCommandEnd = 0x03;
// Lies far above the lap numbers, so it is tested by equality before a range check or a bit mask
// is applied to a channel.
constexpr uint StopLogicalChannel = 0xFFFF;
// Bounds the rank in rankText as well: both are columns of four digits.
constexpr uint HighestBibText = 9999;
constexpr uint HighestLap8001 = 8;
constexpr uint HighestLapTimy = 7;
// With the blank that speedText appends this makes 13 characters, the width of the time column.
constexpr int SpeedWidth = 12;

// Decides two things: whether a time may follow the twelve-hour display, and whether dispatchTexts
// shows a start or lap channel. The letters are case-sensitive.
bool isTimeOfDayKind(char kind)
{
    switch (kind) {
    case '0': case 'Q': case 'a': case 'K': case 'C': case 'S':
        return true;
    default:
        return false;
    }
}

// A duration keeps its hours whatever the clock's display.
QByteArray timeTextOfKind(const AlgeFields& fields)
{
    return algeTimeText(fields.ticks, isTimeOfDayKind(fields.kind) && fields.isTwelveHour);
}

// The range is tested before the blank, so a bib above 9999 gives no record even when the bib is
// to be left out. Bib 42 becomes "0042".
boost::optional<QByteArray> bibText(const AlgeFields& fields)
{
    if (fields.bibNumber > HighestBibText)
        return boost::none;
    if (fields.blankBib)
        return QByteArray("    ");
    return QByteArray::number(fields.bibNumber).rightJustified(4, '0');
}

QByteArray groupText(uint group)
{
    return QByteArray::number(group).rightJustified(2, '0');
}

// C0 the start, C1 the stop, C(n + 1) lap n up to the model's last lap;
// padded to the model's width.
boost::optional<QByteArray> channelText(AlgeModel model, uint logicalChannel)
{
    // Logical channel 8 gives "C9  " for the 8001 and no text for the other layout, whose laps end
    // at 7.
    const uint highestLap = model == AlgeModel::Model8001 ? HighestLap8001 : HighestLapTimy;
    uint number = 0;
    if (logicalChannel == 0)
        number = 0;
    else if (logicalChannel == StopLogicalChannel)
        number = 1;
    else if (logicalChannel <= highestLap)
        number = logicalChannel + 1;
    else
        return boost::none;
    const int width = model == AlgeModel::Model8001 ? 4 : 3;
    return ("C" + QByteArray::number(number)).leftJustified(width, ' ');
}

// A rank of 0 or above 9999 becomes blanks; unlike a bib out of range, it does not stop the
// record.
QByteArray rankText(uint rank)
{
    if (rank < 1 || rank > HighestBibText)
        return QByteArray("    ");
    return QByteArray::number(rank).rightJustified(4, '0');
}

QByteArray speedText(double value)
{
    return (QString::number(value, 'g', 2).rightJustified(SpeedWidth, QLatin1Char(' ')) + QLatin1Char(' '))
        .toLatin1()
        .left(13);
}

// The channel text of a result record at the stop: none for another kind.
boost::optional<QByteArray> resultChannelText(char kind)
{
    switch (kind) {
    case '1':
        return QByteArray("RT");
    case '2':
        return QByteArray("TT");
    case '3':
        return QByteArray("SQ");
    default:
        return boost::none;
    }
}

// The defaults stand for what a kind does not set: a speed has no info or course letter, and a
// result at the stop keeps the blank tail.
struct DispatchedTexts
{
    char info = ' ';
    QByteArray channel;
    QByteArray time;
    char course = ' ';
    // TIMY: the rank text or four blanks.
    QByteArray tail = "    ";
};

// Tries the kinds in turn: time of day with its channel, speed with a unit in place of the
// channel, then results. A result counts only at the stop, so kind '1' on a lap channel gives none
// here, though plainLetter may accept it.
boost::optional<DispatchedTexts> dispatchTexts(AlgeModel model, const AlgeFields& fields)
{
    const int channelWidth = model == AlgeModel::Model8001 ? 4 : 3;
    DispatchedTexts texts;
    if (isTimeOfDayKind(fields.kind)) {
        const boost::optional<QByteArray> channel = channelText(model, fields.logicalChannel);
        if (!channel)
            return boost::none;
        texts.info = algeInfoLetter(fields.kind);
        texts.channel = *channel;
        texts.time = timeTextOfKind(fields);
        texts.course = fields.courseLetter;
        texts.tail = rankText(fields.rank);
        return texts;
    }
    if (fields.kind == '4') {
        texts.channel = QByteArray("kmh").leftJustified(channelWidth, ' ');
        texts.time = speedText(fields.value);
        texts.tail = rankText(fields.rank);
        return texts;
    }
    const boost::optional<QByteArray> result = resultChannelText(fields.kind);
    if (!result || fields.logicalChannel != StopLogicalChannel)
        return boost::none;
    texts.channel = result->leftJustified(channelWidth, ' ');
    texts.time = timeTextOfKind(fields);
    texts.course = fields.courseLetter;
    return texts;
}

// Kind and channel choose the letter together: kind '1' on channels 1, 2 and the stop gives A, B
// and C, kind '2' at the stop gives D. Every other pair has no plain record.
boost::optional<char> plainLetter(const AlgeFields& fields)
{
    if (fields.kind == '1') {
        if (fields.logicalChannel == 1)
            return 'A';
        if (fields.logicalChannel == 2)
            return 'B';
        if (fields.logicalChannel == StopLogicalChannel)
            return 'C';
    }
    if (fields.kind == '2' && fields.logicalChannel == StopLogicalChannel)
        return 'D';
    return boost::none;
}

// The finer DMIL also ends at three decimals, the most a result record has room for.
bool showsThousandths(uint precision)
{
    return precision == Qiv3Enum::TIME_PRECISION_DMIL || precision == Qiv3Enum::TIME_PRECISION_MIL;
}

} // namespace

char algeInfoLetter(char kind)
{
    switch (kind) {
    case 'a':
        return 'c';
    case 'Q':
        return 'd';
    case 'S':
        return '?';
    case 'K':
        return 'i';
    default:
        return ' ';
    }
}

// With two-digit hours this is 13 characters, exactly what the %13.13s of the family records
// takes.
QByteArray algeTimeText(qint64 ticks, bool isTwelveHour)
{
    const ClockParts parts = clockParts(ticks, isTwelveHour);
    RecordText text;
    text.add("%02u:%02u:%02u.%04u", parts.hours, parts.minutes, parts.seconds, parts.tenThousandths);
    return text.take();
}

boost::optional<QByteArray> algeFamilyRecord(AlgeModel model, const AlgeFields& fields)
{
    // Handled before bibText, so the limit of 9999 and the blank bib do not apply to this model.
    if (model == AlgeModel::Plain) {
        const boost::optional<char> letter = plainLetter(fields);
        if (!letter)
            return boost::none;
        return algeResultRecord(fields.bibNumber, *letter, fields.ticks, fields.precision, fields.rank, false);
    }
    const boost::optional<QByteArray> bib = bibText(fields);
    const boost::optional<DispatchedTexts> texts = dispatchTexts(model, fields);
    if (!bib || !texts)
        return boost::none;
    // The 8001 record is 27 characters with its carriage return, the other 31; only the latter
    // prints the tail. Each precision in the format both pads and cuts, which keeps the columns in
    // place.
    RecordText record;
    if (model == AlgeModel::Model8001)
        record.add("%c%4.4s%c%4.4s%13.13s %2.2s\r", texts->info, bib->constData(), texts->course,
                   texts->channel.constData(), texts->time.constData(), groupText(fields.groupOrLane).constData());
    else
        record.add("%c%4.4s %3.3s %13.13s %2.2s%4.4s\r", texts->info, bib->constData(), texts->channel.constData(),
                   texts->time.constData(), groupText(fields.groupOrLane).constData(), texts->tail.constData());
    return record.take();
}

// Every layout is 23 characters with the carriage return, as long as the bib has at most three
// digits and the rank two. The third decimal takes the place of the blank before the rank, and
// omitted hours are replaced by three blanks.
QByteArray algeResultRecord(uint bibNumber, char letter, qint64 ticks, uint precision, uint rank,
                            bool withoutZeroHours)
{
    const ClockParts parts = clockParts(ticks, false);
    const bool thousandths = showsThousandths(precision);
    // Digits are cut, not rounded: 1239 ten-thousandths show as 123 or 12. At whole seconds the
    // fraction stays 0 and is still printed as ".00".
    uint fraction = 0;
    if (thousandths)
        fraction = parts.tenThousandths / 10;
    else if (precision != Qiv3Enum::TIME_PRECISION_SEC)
        fraction = parts.tenThousandths / 100;
    RecordText record;
    if (withoutZeroHours && parts.hours == 0) {
        if (thousandths)
            record.add("%03u%c       %2u:%02u.%03u%02u\r", bibNumber, letter, parts.minutes, parts.seconds, fraction,
                       rank);
        else
            record.add("%03u%c       %2u:%02u.%02u %02u\r", bibNumber, letter, parts.minutes, parts.seconds, fraction,
                       rank);
    } else if (thousandths) {
        record.add("%03u%c    %2u:%02u:%02u.%03u%02u\r", bibNumber, letter, parts.hours, parts.minutes, parts.seconds,
                   fraction, rank);
    } else {
        record.add("%03u%c    %2u:%02u:%02u.%02u %02u\r", bibNumber, letter, parts.hours, parts.minutes,
                   parts.seconds, fraction, rank);
    }
    return record.take();
}

// Keeps the 23 characters of algeResultRecord, with a point in place of the letter and blanks
// where further decimals and the rank would be.
QByteArray algeRunningRecord(uint bibNumber, qint64 ticks, bool withTenths, bool withoutZeroHours)
{
    const ClockParts parts = clockParts(ticks, false);
    const uint tenths = parts.tenThousandths / 1000;
    RecordText record;
    if (withoutZeroHours && parts.hours == 0) {
        if (withTenths)
            record.add("%03u.       %2u:%02u.%1u    \r", bibNumber, parts.minutes, parts.seconds, tenths);
        else
            record.add("%03u.       %2u:%02u      \r", bibNumber, parts.minutes, parts.seconds);
    } else if (withTenths) {
        record.add("%03u.    %2u:%02u:%02u.%1u    \r", bibNumber, parts.hours, parts.minutes, parts.seconds, tenths);
    } else {
        record.add("%03u.    %2u:%02u:%02u      \r", bibNumber, parts.hours, parts.minutes, parts.seconds);
    }
    return record.take();
}

// Maps an event kind to one the modem record carries: 'F' is sent as 'a', and 'K', 'C' and 's' as
// '0'. A kind without a mapping gives none.
boost::optional<char> radioModemKind(char kind)
{
    switch (kind) {
    case '0': case 'A': case 'P': case 'Q': case 'a':
        return kind;
    case 'F':
        return 'a';
    case 'K': case 'C': case 's':
        return '0';
    default:
        return boost::none;
    }
}

QByteArray modemEventText(char kind, uint bibNumber, uint logicalChannel, const QByteArray& channelCode, uint run,
                          qint64 ticks)
{
    const ClockParts parts = clockParts(ticks, false);
    int day = 0;
    int month = 0;
    int year = 0;
    // The date is taken from the magnitude of the ticks, so a negative count still yields one;
    // clockParts above gets the signed value.
    DateTime::ticksToDate(ticks < 0 ? -ticks : ticks, day, month, year);
    RecordText text;
    text.add("R %c%05u%03u%3.3s%03u%02u%02u%02u%04u%02u%02u%04u", kind, bibNumber, logicalChannel,
             channelCode.left(3).constData(), run, parts.hours, parts.minutes, parts.seconds, parts.tenThousandths,
             uint(day), uint(month), uint(year));
    return text.take();
}

// The event text behind its lead byte; no end byte or carriage return follows.
QByteArray radioModemRecord(char kind, uint bibNumber, uint logicalChannel, const QByteArray& channelCode, uint run,
                            qint64 ticks)
{
    return RadioModemLead + modemEventText(kind, bibNumber, logicalChannel, channelCode, run, ticks);
}

// Packs the command into eight bytes, sent as 16 uppercase hex digits between the lead and end
// bytes. The first byte flags which optional parts are present, so an absent part stays 0 and
// differs from one that is sent as 0.
QByteArray bibCommandRecord(const BibCommand& command)
{
    constexpr std::uint8_t FirstOptionPresent = 0x10;
    constexpr std::uint8_t SecondOptionPresent = 0x08;
    constexpr std::uint8_t ChannelPresent = 0x04;
    constexpr std::uint8_t AlwaysSet = 0x02;
    constexpr std::uint8_t LastValuePresent = 0x01;
    constexpr uint StopChannelCode = 15;
    std::array<std::uint8_t, 8> bytes{};
    bytes[0] = AlwaysSet;
    if (command.firstOption) {
        bytes[0] |= FirstOptionPresent;
        bytes[1] = *command.firstOption & 0x7F;
    }
    if (command.secondOption)
        bytes[0] |= SecondOptionPresent;
    if (command.logicalChannel != BibCommand::NoChannel) {
        bytes[0] |= ChannelPresent;
        // The stop is replaced before the mask, which would otherwise turn 0xFFFF into 31.
        bytes[2] = std::uint8_t(command.logicalChannel == StopLogicalChannel ? StopChannelCode
                                                                       : command.logicalChannel & 0x1F);
    }
    // High byte first: bib 300 is sent as 01 2C.
    bytes[3] = std::uint8_t(command.bibNumber >> 8);
    bytes[4] = std::uint8_t(command.bibNumber);
    if (command.lastValue) {
        bytes[0] |= LastValuePresent;
        bytes[5] = std::uint8_t(*command.lastValue >> 8);
        bytes[6] = std::uint8_t(*command.lastValue);
    }
    // Runs after the last flag is set, because the flag byte is part of the sum. With bib 300 and
    // no optional part the bytes add up to 2 + 1 + 44 = 47 (0x2F), and the set top bit makes the
    // check byte AF.
    uint sum = 0;
    for (size_t index = 0; index < 7; ++index)
        sum += bytes[index];
    bytes[7] = std::uint8_t((sum % 256) | 0x80);
    RecordText record(BibCommandLead);
    for (std::uint8_t byte : bytes)
        record.add("%2.2X", uint(byte));
    record.add("%c", BibCommandEnd);
    return record.take();
}

} // namespace Kx::Qiv3::UI::SerialRecords
