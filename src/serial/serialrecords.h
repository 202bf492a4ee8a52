#pragma once

#include <QByteArray>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::SerialRecords {

// The two layouts of the device's own records: the standard one (also for
// the finish-line camera protocol) with a three-digit channel field, the
// extended one with five digits.
enum class Layout { Standard, Extended };

// The race's settings that change how a time is written.
struct TimeStyle
{
    bool isOnlySeconds = false;
    bool isTwelveHour = false;
    // Three characters: "m/s", "kmh", "mph" or "knt".
    QByteArray speedUnit = "kmh";
};

// One record's fields, as the event output has settled them.
struct EventFields
{
    char programCharacter = ' ';
    uint recordNumber = 0;
    uint bibNumber = 0;
    uint groupOrLane = 0;
    uint run = 0;
    // At most three characters are written.
    QByteArray channelCode;
    // Already mapped for the standard layout.
    uint logicalChannel = 0;
    char kind = '0';
    // A time of day or a duration, in 50 kHz ticks.
    qint64 ticks = 0;
    // A speed or weather value.
    double value = 0.0;
    // Kind "O".
    QString text;
};

// The letter of a program type in every record; a blank for an unknown one.
char programCharacter(int programType);

// The logical channel as the standard layout writes it: start 0, laps 1 to
// 240, stop 255, the generic lap 250, 0xFFF1 247, the auxiliary channel 255
// when auxAllowed; none when the channel is not sent in that layout.
boost::optional<uint> standardLogicalChannel(uint logicalChannel, bool auxAllowed);

// The event record (byte 0x10 first, CR LF last).
QByteArray eventRecord(const EventFields& fields, Layout layout, const TimeStyle& style);

// A reply to a serial request (byte 0x12 first): the request's line letter,
// its number and a continuation letter ("R" more follow, "E" the last, "Z"
// nothing found) in place of the record number. Kind "R" carries number in
// place of the payload.
QByteArray requestedRecord(const EventFields& fields, Layout layout, const TimeStyle& style, char lineLetter,
                           uint requestNumber, char continuation, uint number);

// The record of a running-time output in the device's own protocols (byte
// 0x14 first): its letter, the bib of its first key, "D" while running or
// "d" for a stopped or reset time, the time, a day letter, the run and the
// further value of its first key, and its number field ("---" when there
// is none).
QByteArray runningTimeRecord(char letter, uint bibNumber, char status, qint64 ticks, uint run, uint extraNumber,
                             const QByteArray& numberField, const TimeStyle& style);
// The day letter of a running time: "-" when negative, "+" for ten days or
// more, else the whole days as one digit.
char runningDayLetter(qint64 ticks);

// A tick record of the previous device generation (byte 0x14 first).
struct TickFields
{
    uint bibNumber = 0;
    // One letter, or empty for none.
    QByteArray status;
    qint64 ticks = 0;
    // 0 writes nothing in its place.
    char dayLetter = '0';
    uint run = 0;
    uint extraNumber = 0;
    QByteArray numberField = "---";
};
// With shortBib the bib has three digits after four blanks.
QByteArray tickRecord(const TickFields& fields, bool inSeconds, bool shortBib);
// An extra record after a tick record: the letter names the value, whose
// magnitude within a day is written in seconds and whose sign stands in the
// day letter's place ("+" when absent).
QByteArray extraTickRecord(const TickFields& fields, char letter, const boost::optional<qint64>& value);

// The number field of a running-time or tick record: three digits, "+++"
// above 999, "---" when there is none.
QByteArray numberField(const boost::optional<uint>& shownNumber);

} // namespace Kx::Qiv3::UI::SerialRecords
