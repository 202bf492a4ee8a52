#pragma once

#include <QByteArray>

#include <boost/optional.hpp>

#include <cstdint>

namespace Kx::Qiv3::UI::SerialRecords {

// The records of the timing equipment's family of protocols, the radio
// modem's short record, the message text of the GSM modem and the bib
// command of the modem outputs.

enum class AlgeModel { Plain, Timy, Model8001 };

// One record of the family, as the event output has settled its fields.
struct AlgeFields
{
    char kind = '0';
    uint bibNumber = 0;
    // Group mode without the start sent to the whole group: the bib is
    // written as four blanks.
    bool blankBib = false;
    uint groupOrLane = 0;
    // 0 the start, 0xFFFF the stop, n lap n.
    uint logicalChannel = 0;
    qint64 ticks = 0;
    // A speed.
    double value = 0.0;
    // The bib's ranking position; 0 for none.
    uint rank = 0;
    // 8001 only: 'r', 'b' or a blank.
    char courseLetter = ' ';
    // Qiv3Enum::TimePrecision of the race.
    uint precision = 2;
    bool isTwelveHour = false;
};

// The record of the model, or none when the model has no record for the
// kind, the channel or the bib.
boost::optional<QByteArray> algeFamilyRecord(AlgeModel model, const AlgeFields& fields);

// The first letter of a TIMY or 8001 record for the kind.
char algeInfoLetter(char kind);
// Hours, minutes, seconds and 1/10000 s: 13 characters.
QByteArray algeTimeText(qint64 ticks, bool isTwelveHour);

// The plain model's result record: bib, letter, the time at the race's
// precision and the ranking position. withoutZeroHours drops the hour field
// when the hours are 0 (the tick output's result line).
QByteArray algeResultRecord(uint bibNumber, char letter, qint64 ticks, uint precision, uint rank,
                            bool withoutZeroHours);
// The running time of an output, and a tick line, in the family's form:
// with the tenths or without; withoutZeroHours as above.
QByteArray algeRunningRecord(uint bibNumber, qint64 ticks, bool withTenths, bool withoutZeroHours);

// The kind a radio-modem record carries for an event's kind; none when the
// kind has no radio record.
boost::optional<char> radioModemKind(char kind);
// The event as the modems carry it: "R", a blank, the kind, bib (5),
// logical channel (3), channel code (3), run (at least 3), time of day and
// date; 35 characters for a run below 1000.
QByteArray modemEventText(char kind, uint bibNumber, uint logicalChannel, const QByteArray& channelCode, uint run,
                          qint64 ticks);
// The radio-modem record: byte 0x17 and the event text.
QByteArray radioModemRecord(char kind, uint bibNumber, uint logicalChannel, const QByteArray& channelCode, uint run,
                            qint64 ticks);

// The bib command for the modem outputs (byte 0x19 ... byte 0x03).
struct BibCommand
{
    static constexpr uint NoChannel = 65531;
    boost::optional<std::uint8_t> firstOption;
    boost::optional<std::uint8_t> secondOption;
    uint logicalChannel = NoChannel;
    uint bibNumber = 0;
    boost::optional<std::uint16_t> lastValue;
};
QByteArray bibCommandRecord(const BibCommand& command);

} // namespace Kx::Qiv3::UI::SerialRecords
