/*
 * Reads what arrives on the serial lines byte by byte and applies it to the open race, passes it
 * to the printer, the modem or a handler, or queues it as a request. process waits for a line with
 * input, serveLine works through its queue, pollLeadByte skips to a byte that can begin something,
 * and dispatch calls the reader for it. The readers of fixed fields share m_buffer, so a field
 * must be used or copied before the next is read. A lead byte in the middle of a command goes back
 * to the queue and ends that command, which lets reading pick up again at the next one.
 */
#include "serial/serialpathfinder.h"

#include "core/linkframes.h"
#include "core/qiv3enum.h"
#include "core/serialenum.h"
#include "core/signalsema.h"
#include "core/timingconstants.h"
#include "core/datetime.h"
#include "core/utils.h"
#include "events/eventsstore.h"
#include "events/printoutput.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "racedata/racedatareceiver.h"
#include "serial/modem.h"
#include "serial/logcategories.h"
#include "serial/runningoutputsteps.h"
#include "serial/serial.h"
#include "serial/serialinputchars.h"
#include "serial/swimmingheatline.h"
#include "events/timingprogram.h"
#include "events/weathersource.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr char DLE = 0x10;
constexpr char DC1 = 0x11;
constexpr char DC3 = 0x13;
constexpr char NAK = 0x15;
constexpr char SYN = 0x16;
constexpr char ETB = 0x17;
constexpr char CAN = 0x18;
constexpr char EM = 0x19;
constexpr char SUB = 0x1A;
constexpr char ESC = 0x1B;
constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char TAB = 0x09;
using namespace SerialInputChars;

// Bounds the time the worker spends without looking whether it is suspended or told to quit while
// no input comes.
constexpr unsigned long NotificationWaitMs = 300;
constexpr int ByteWaitMs = 10;
// Run numbers the commands take.
constexpr uint MaxRun = 998;

// The letters a field of letters takes besides digits and the blank.
bool isFieldLetter(char byte)
{
    static const char letters[] = "*+-ABCDGHIJKLPQRSTUWXabcdeghijklpqstuw";
    // strchr also finds the closing zero of its list, so a zero byte is ruled out first.
    return byte != 0 && std::strchr(letters, byte) != nullptr;
}

// A number as the scan conversion reads it: blanks skipped, then digits;
// none when no digit follows.
boost::optional<qulonglong> scanNumber(const char* text)
{
    while (*text == ' ')
        ++text;
    if (*text < '0' || *text > '9')
        return boost::none;
    // Reading stops at the first character that is not a digit: "  42 7" gives 42. The text must
    // end in a zero byte; the widest field scanned here has ten digits, which fits 64 bits without
    // overflow.
    qulonglong value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + qulonglong(*text - '0');
    return value;
}

// The wire's logical channel: 255 is the stop, 251 none.
int logicalChannelOf(uint field)
{
    if (field == 255)
        return Qiv3Enum::QSTOP;
    if (field == 251)
        return Qiv3Enum::QNO_LOGICAL_CHANNEL;
    return int(field);
}

// These are the bytes of isLeadByte and four more: SOH, TAB, '$' and '!'. The difference counts
// inside a command, where a byte of isLeadByte goes back to the queue, while one of the four is
// treated as a wrong character.
bool isAcceptedLead(char byte)
{
    switch (byte) {
    case SOH:
    case DLE:
    case DC1:
    case DC3:
    case NAK:
    case SYN:
    case ETB:
    case EM:
    case ESC:
    case CAN:
    case '$':
    case SUB:
    case TAB:
    case '!':
        return true;
    default:
        return false;
    }
}

} // namespace

SerialPathFinder::SerialPathFinder(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

bool SerialPathFinder::isLeadByte(char byte)
{
    return byte == DLE || byte == DC1 || byte == DC3 || (byte >= NAK && byte <= ESC);
}

void SerialPathFinder::process()
{
    while (waitWhileSuspended()) {
        Serial* serial = m_serial.load();
        if (!serial) {
            sleepFor(int(NotificationWaitMs));
            continue;
        }
        // The wait ends after 300 ms at the latest, with 0, so that the loop comes back to
        // waitWhileSuspended.
        const int line = serial->inputQueues().waitForInput(NotificationWaitMs);
        if (line != 0)
            serveLine(line);
    }
    emit finished();
}

void SerialPathFinder::serveLine(int line)
{
    Serial* serial = m_serial.load();
    if (!serial)
        return;
    const OpenRaceTurn turn;
    // Lets isStopping see from deep inside a reader that the turn was withdrawn. It points to a
    // local object, so it must be reset before this method returns.
    m_turn = &turn;
    RunningRace* race = turn.race().data();
    while (!isQuitRequested() && !turn.isWithdrawn() && !serial->isInputEmpty(line)) {
        if (line == SerialEnum::SER_VIRTUAL) {
            // A text message's record sits at the head of line 7 without a
            // lead byte; without a race its bytes go with the next poll.
            if (const boost::optional<Serial::ReceivedTextRecord> record = serial->takeTextMessageRecord()) {
                if (race)
                    readEventRecord(line, *race, false, record->physicalChannel);
                continue;
            }
        }
        const char lead = pollLeadByte(line, race);
        // Zero means that the queue ran out without a lead byte; what was skipped on the way is
        // gone.
        if (lead == 0)
            break;
        dispatch(line, lead, race);
    }
    m_turn = nullptr;
}

void SerialPathFinder::sendRequestStatusIppica()
{
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::StatusRequest& status = request->statusRequest;
    status.channelChar = ' ';
    // Five bytes: the four digits and their closing zero.
    std::memcpy(status.code, "8000", 5);
    status.destination = {0, SerialEnum::SER_ALL};
    status.pending = 1;
    queueRequest(request);
}

void SerialPathFinder::sendRequestGroup()
{
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::GroupRequest& group = request->groupRequest;
    group.channelChar = ' ';
    group.destination = {0, SerialEnum::SER_ALL};
    group.pending = 1;
    queueRequest(request);
}

// The waiting readers ask this only after the queue gave no byte, so input already received is
// still used when a stop is due. With m_stopsAtEndOfInput set, an empty queue is itself the end,
// and a command cut short ends instead of waiting for its rest.
bool SerialPathFinder::isStopping(int line) const
{
    if (isQuitRequested() || (m_turn && m_turn->isWithdrawn()))
        return true;
    return m_stopsAtEndOfInput && m_serial.load()->isInputEmpty(line);
}

// Waits without a time limit, trying the queue every 10 ms; readers that must give up on a silent
// sender use readByteWithin.
bool SerialPathFinder::readByte(int line, char* byte)
{
    Serial* serial = m_serial.load();
    while (!serial->takeInput(line, byte)) {
        if (isStopping(line))
            return false;
        sleepFor(ByteWaitMs);
    }
    return true;
}

// Takes only what is already queued and does not wait. 'S' counts only under the ALGE 8001
// protocol and the modem's leads only on the modem's line: they are ordinary characters, and
// elsewhere they would start commands in the middle of other text.
char SerialPathFinder::pollLeadByte(int line, const RunningRace* race)
{
    Serial* serial = m_serial.load();
    const bool alge8001 = serial->outputProtocol() == SerialEnum::ALGE_8001_PROTOCOL;
    const Modem* modem = modemOn(line, race);
    const bool clima = isClimaLine(line, race);
    char byte = 0;
    while (serial->takeInput(line, &byte)) {
        // The station's and the probe's lines are all the line carries;
        // a stray byte between them is skipped, not left to stall the rest.
        if (clima) {
            if (byte == STX || byte == 'V')
                return byte;
            continue;
        }
        if (isAcceptedLead(byte) || (alge8001 && byte == 'S') || (modem && isModemLead(*modem, byte)))
            return byte;
    }
    return 0;
}

bool SerialPathFinder::dropsOnVirtualLine(int line, const RunningRace* race, bool needsRace) const
{
    return line == SerialEnum::SER_VIRTUAL || (needsRace && !race);
}

// Called with the lead byte already taken from the queue. The modem and the climate probe are
// asked before the switch, which has no case for their lead characters. In the branches that pass
// *race, dropsOnVirtualLine called with true is also the null check, so it must stay in front of
// the dereference.
void SerialPathFinder::dispatch(int line, char lead, RunningRace* race)
{
    if (Modem* modem = modemOn(line, race)) {
        if (isModemLead(*modem, lead)) {
            readModemAnswer(line, *modem, lead);
            return;
        }
    }
    if (isClimaLine(line, race)) {
        // Dereferencing is valid because isClimaLine is false without a race.
        readClimaLine(line, *race, lead);
        return;
    }
    switch (lead) {
    case DLE:
        if (!dropsOnVirtualLine(line, race, true))
            readSettings(line, *race);
        break;
    case DC1:
        if (!dropsOnVirtualLine(line, race, true))
            readDataRequest(line);
        break;
    case SYN:
        if (!dropsOnVirtualLine(line, race, false))
            readStatusRequest(line);
        break;
    case NAK:
        if (!dropsOnVirtualLine(line, race, true))
            readBreakRequest(line);
        break;
    case SUB:
        if (!dropsOnVirtualLine(line, race, true))
            readGroupRequest(line);
        break;
    case DC3:
        if (!dropsOnVirtualLine(line, race, true))
            readRunningOutput(line, *race);
        break;
    case ETB:
    case ESC:
        // ESC begins a record with a sequence number, ETB one without.
        if (!dropsOnVirtualLine(line, race, true))
            readEventRecord(line, *race, lead == ESC, eventRecordPhysicalChannel(line, *race, *m_serial.load()));
        break;
    case 'S':
        if (!dropsOnVirtualLine(line, race, true))
            readAlge8001Line(line, *race);
        break;
    case CAN:
        if (!dropsOnVirtualLine(line, race, true) && race->isSwimming())
            readSwimmingHeatLine(line, *race);
        break;
    case EM:
        readPrinterLine(line);
        break;
    case TAB:
        readJsonMessage(line, race);
        break;
    case '!':
        if (line == SerialEnum::BLUETOOTH)
            readBluetoothLine(line);
        break;
    case '$':
        if (race)
            readListWord(line, *race);
        break;
    default:
        // Not read in this edition: the command's bytes go with the next
        // poll for a lead byte.
        break;
    }
}

// --- Framing ---

SerialPathFinder::Step SerialPathFinder::readHeader(int line, char* channelChar)
{
    // The three bytes behind a lead, each with the code that answers a wrong one. "R A" passes and
    // leaves 'A' as the channel character; "RXA" is answered with 'G' at the X, and the A is left
    // to the next poll.
    static const struct
    {
        bool (*accepts)(char);
        char code;
    } headerBytes[] = {
        {[](char byte) { return byte == 'R'; }, 'E'},
        {[](char byte) { return byte == ' '; }, 'G'},
        {isLetterOrDigit, 'D'},
    };
    char byte = 0;
    for (const auto& expected : headerBytes) {
        if (!readByte(line, &byte))
            return Step::Stopped;
        if (expected.accepts(byte))
            continue;
        if (isLeadByte(byte)) {
            // Back at the front of the queue, the byte becomes the lead of the next command, so a
            // sender that breaks off and starts again loses only the broken command.
            m_serial.load()->ungetInput(line, byte);
            return Step::LeadByte;
        }
        sendErrorReply(line, ' ', 0, expected.code);
        return Step::Refused;
    }
    *channelChar = byte;
    return Step::Done;
}

// Reads exactly width characters, blanks included, and closes them with a zero, so width must stay
// below the size of m_buffer. Unless the result is Done, the buffer holds only the beginning of
// the field, followed by leftovers of earlier ones. The code 'X' makes a refusal silent.
SerialPathFinder::Step SerialPathFinder::readField(int line, int width, bool letters, char code, char channelChar)
{
    for (int position = 0; position < width; ++position) {
        char byte = 0;
        if (!readByte(line, &byte))
            return Step::Stopped;
        if (isDigitOrBlank(byte) || (letters && isFieldLetter(byte))) {
            m_buffer[size_t(position)] = byte;
            continue;
        }
        if (isLeadByte(byte)) {
            m_serial.load()->ungetInput(line, byte);
            return Step::LeadByte;
        }
        if (code != 'X')
            sendErrorReply(line, channelChar, m_recordNumber, code);
        return Step::Refused;
    }
    m_buffer[size_t(width)] = 0;
    return Step::Done;
}

// A field of blanks leaves the value as it was.
SerialPathFinder::Step SerialPathFinder::readNumberField(int line, int width, char code, char channelChar,
                                                         uint* value)
{
    const Step step = readField(line, width, false, code, channelChar);
    if (step == Step::Done) {
        // For m_recordNumber this means that a command with a blank number goes on under the
        // number set last, because the member outlives the command.
        if (const boost::optional<qulonglong> number = scanNumber(m_buffer.data()))
            *value = uint(*number);
    }
    return step;
}

// 'A' gives SER_PCA and 'B' the value after it, 'T' gives SER_ALL, and 'S' the line the command
// came in on, as both members of the channel. A digit or a blank passes readField but names no
// destination, so it gets the reply '9' here.
SerialPathFinder::Step SerialPathFinder::readDestination(int line, char channelChar, SerialChannel* destination)
{
    const Step step = readField(line, 1, true, '9', channelChar);
    if (step != Step::Done)
        return step;
    const char letter = m_buffer[0];
    if (letter >= 'A' && letter <= 'E') {
        *destination = {0, SerialEnum::SER_PCA + (letter - 'A')};
    } else if (letter == 'T') {
        *destination = {0, SerialEnum::SER_ALL};
    } else if (letter == 'S') {
        *destination = {line, line};
    } else {
        sendErrorReply(line, channelChar, m_recordNumber, '9');
        return Step::Refused;
    }
    return Step::Done;
}

// The number always takes three digits: 7 goes out as 007 and 1234 as 234. The reply returns on
// the line the command came from.
void SerialPathFinder::sendErrorReply(int line, char channelChar, uint number, char code)
{
    m_serial.load()->serial_out(SerialChannel{line, line}, "%cR %c%03.3u%c\r\n", ErrorReplyByte, channelChar,
                                number % 1000, code);
}

void SerialPathFinder::queueRequest(const SerialRequestPtr& request)
{
    if (!m_requestQueue.push(request))
        qCWarning(lcSerial) << "Serial request queue full: the oldest request was dropped";
    // Signalled after the push, so that whoever wakes finds the request in the queue.
    Utils::signalSema(SIGNAL_SEMA_SERIAL_SCHEDULER);
}

// --- Commands ---

void SerialPathFinder::readSettings(int line, RunningRace& race)
{
    char channelChar = 0;
    if (readHeader(line, &channelChar) != Step::Done
        || readNumberField(line, 3, '0', channelChar, &m_recordNumber) != Step::Done
        || readField(line, 4, false, 'C', channelChar) != Step::Done)
        return;
    // Kept now, because reading the ten characters of the value overwrites m_buffer.
    const char selector = m_buffer[0];
    const char fourth = m_buffer[3];
    if (readField(line, 10, true, 'A', channelChar) != Step::Done)
        return;
    const QByteArray value(m_buffer.data(), 10);
    // A value that begins with a blank, '*', '+' or '-' is refused whatever the setting, although
    // readField lets these characters through.
    if (!isLetterOrDigit(value.at(0))) {
        sendErrorReply(line, channelChar, m_recordNumber, 'A');
        return;
    }
    Q_UNUSED(fourth)
    switch (selector) {
    case '0': {
        static const char modes[] = "012";
        static const Qiv3Enum::DisplayMode displayModes[] = {Qiv3Enum::SHOW_TOTAL, Qiv3Enum::SHOW_MANCHE,
                                                              Qiv3Enum::SHOW_LAP};
        // The position found in modes is the index into displayModes, so the two lists must keep
        // the same order: '1' gives SHOW_MANCHE. Another character leaves the mode as it was.
        if (const char* mode = std::strchr(modes, value.at(0)))
            race.setDisplayMode(displayModes[mode - modes]);
        break;
    }
    case '1':
        applyPrecision(race, value);
        break;
    case '2':
        assignChannel(race, value);
        break;
    case '4': {
        // "0121" gives 12 runs with the flag true. Cutting the value to three characters ends the
        // number before the flag, which would otherwise be read as a fourth digit.
        const boost::optional<qulonglong> run = scanNumber(value.left(3).constData());
        if (run && *run < 1000 && (value.at(3) == '0' || value.at(3) == '1'))
            race.setRunsForTotal(int(*run), value.at(3) == '1');
        break;
    }
    case '5': {
        // "00100500" gives channel 1 and 500 for the time; when either part is blank nothing is
        // set.
        const boost::optional<qulonglong> logicalChannel = scanNumber(value.left(3).constData());
        const boost::optional<qulonglong> millis = scanNumber(value.mid(3, 5).constData());
        if (logicalChannel && millis)
            race.setHoldoffTimes(uint(*logicalChannel), qlonglong(*millis));
        break;
    }
    case '6':
        // The first four characters belong to inputs 0 to 3: "0100" marks input 1 as normally
        // closed, and whatever is not a '1' counts as not closed.
        for (int input = 0; input < 4; ++input)
            race.setIsNormallyClosed(input, value.at(input) == '1');
        break;
    default:
        break;
    }
}

// The precision with its rounding unit, then the threshold in tenths of the
// unit, the cut of the times and the athletics rule, each when its digit is
// there.
void SerialPathFinder::applyPrecision(RunningRace& race, const QByteArray& value)
{
    static const uint precisions[] = {Qiv3Enum::TIME_PRECISION_SEC, Qiv3Enum::TIME_PRECISION_DEC,
                                      Qiv3Enum::TIME_PRECISION_CEN, Qiv3Enum::TIME_PRECISION_MIL,
                                      Qiv3Enum::TIME_PRECISION_DMIL};
    const auto isDigit = [](char byte) { return byte >= '0' && byte <= '9'; };
    // The digit is the index into precisions: '0' picks TIME_PRECISION_SEC and '4'
    // TIME_PRECISION_DMIL. A letter or a higher digit leaves the precision alone, and the later
    // digits are still applied.
    if (value.at(0) >= '0' && value.at(0) <= '4')
        race.setTimePrecision(precisions[value.at(0) - '0']);
    if (isDigit(value.at(1)))
        race.setTimeRounding(value.at(1) - '0');
    if (isDigit(value.at(2)))
        race.setIsCronoCut(value.at(2) != '0');
    if (isDigit(value.at(3)))
        race.setIsIaafRule(value.at(3) != '0');
}

// The first physical channel whose code is the one given takes the logical
// channel given.
void SerialPathFinder::assignChannel(RunningRace& race, const QByteArray& value)
{
    constexpr qulonglong LogicalChannels = 256;
    const boost::optional<qulonglong> logicalChannel = scanNumber(value.mid(3, 3).constData());
    // Characters 0 to 2 of the value hold the code and 3 to 5 the logical channel. A blank
    // channel, or one above 255, changes nothing and gets no reply.
    if (!logicalChannel || *logicalChannel >= LogicalChannels)
        return;
    if (const boost::optional<int> physicalChannel = m_serial.load()->channelCodes().channelOf(value.left(3)))
        race.setPhysic2Logic(*physicalChannel, uint(*logicalChannel));
}

void SerialPathFinder::readDataRequest(int line)
{
    // The request is filled field by field but queued only at the end, so a command that breaks
    // off queues nothing; only m_recordNumber may have changed by then.
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::DataRequest& data = request->dataRequest;
    char channelChar = 0;
    uint logicalChannel = 0;
    uint index = 0;
    if (readHeader(line, &channelChar) != Step::Done
        || readNumberField(line, 3, '0', channelChar, &m_recordNumber) != Step::Done
        || readNumberField(line, 5, '2', channelChar, &data.bib) != Step::Done
        || readField(line, 1, true, '1', channelChar) != Step::Done)
        return;
    // Copied before the next field overwrites the buffer.
    data.kind = m_buffer[0];
    if (readNumberField(line, 3, '3', channelChar, &logicalChannel) != Step::Done
        || readNumberField(line, 3, '4', channelChar, &data.run) != Step::Done)
        return;
    // Three digits can hold 999, one more than the highest run allowed, so the limit needs a check
    // of its own.
    if (data.run > MaxRun) {
        sendErrorReply(line, channelChar, m_recordNumber, '4');
        return;
    }
    if (readNumberField(line, 3, '5', channelChar, &index) != Step::Done
        || readDestination(line, channelChar, &data.destination) != Step::Done)
        return;
    data.number = m_recordNumber;
    // The wire counts from 1, and 0 or blanks mean no index: 5 is stored as 4, and 0 as -1 with
    // hasIndex false.
    data.hasIndex = index != 0;
    data.index = int(index) - 1;
    data.logicalChannel = logicalChannelOf(logicalChannel);
    data.channelChar = channelChar;
    data.pending = 1;
    queueRequest(request);
}

void SerialPathFinder::readStatusRequest(int line)
{
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::StatusRequest& status = request->statusRequest;
    char channelChar = 0;
    if (readHeader(line, &channelChar) != Step::Done
        || readNumberField(line, 3, '0', channelChar, &m_recordNumber) != Step::Done
        || readField(line, 4, false, 'C', channelChar) != Step::Done)
        return;
    // Takes the closing zero along with the four characters, and has to come before
    // readDestination, which writes into the same buffer.
    std::memcpy(status.code, m_buffer.data(), 5);
    if (readDestination(line, channelChar, &status.destination) != Step::Done)
        return;
    status.number = m_recordNumber;
    status.channelChar = channelChar;
    status.pending = 1;
    queueRequest(request);
}

void SerialPathFinder::readGroupRequest(int line)
{
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::GroupRequest& group = request->groupRequest;
    char channelChar = 0;
    if (readHeader(line, &channelChar) != Step::Done
        || readNumberField(line, 3, '0', channelChar, &m_recordNumber) != Step::Done
        || readDestination(line, channelChar, &group.destination) != Step::Done)
        return;
    group.number = m_recordNumber;
    group.channelChar = channelChar;
    group.pending = 1;
    queueRequest(request);
}

void SerialPathFinder::readBreakRequest(int line)
{
    char channelChar = 0;
    if (readHeader(line, &channelChar) != Step::Done)
        return;
    char marker = 0;
    if (!readByte(line, &marker))
        return;
    // Only 'C' goes on. A lead byte goes back for the next command; another byte is answered with
    // '0', under the record number of an earlier command, as this one's number has not been read
    // yet.
    if (marker != 'C') {
        if (isLeadByte(marker))
            m_serial.load()->ungetInput(line, marker);
        else
            sendErrorReply(line, channelChar, m_recordNumber, '0');
        return;
    }
    if (readNumberField(line, 10, '6', channelChar, &m_recordNumber) != Step::Done)
        return;
    const SerialRequestPtr request = SerialRequestPtr::create();
    SerialRequest::BreakRequest& breakRequest = request->breakRequest;
    breakRequest.channelChar = channelChar;
    breakRequest.marker = 'C';
    breakRequest.number = m_recordNumber;
    breakRequest.pending = 1;
    queueRequest(request);
}

// A line up to its carriage return and line feed; a line longer than the
// buffer is dropped with the rest of it, so that a peer cannot grow it.
void SerialPathFinder::readPrinterLine(int line)
{
    int length = 0;
    // The line is read to its end before the printer is looked up, so that without a printer its
    // text is not searched for lead bytes.
    if (readBoundedLine(line, 0, true, &length) != LineRead::Done)
        return;
    PrintOutput* printer = m_printer.load();
    if (!printer)
        return;
    const QString text = QString::fromLatin1(m_buffer.data(), length);
    // Held while printing, so that the line is not mixed with output of other threads that take
    // the same mutex.
    QMutexLocker lock(&printer->mutex());
    printer->printText(1, 2, text + QStringLiteral("\r\n"));
}

// --- Event records ---

struct SerialPathFinder::EventRecord
{
    char kind = 0;
    // Stays none for a record read without a sequence field. A sequence field of blanks gives 0
    // instead, which is not the same as none.
    boost::optional<uint> sequence;
    uint bib = 0;
    uint logicalChannel = 0;
    uint physicalChannel = 0;
    uint run = 0;
    qint64 ticks = 0;
};

namespace {

// A signed number as "%lld" reads it: blanks skipped, an optional sign,
// then digits; none when no digit follows.
boost::optional<qlonglong> scanSignedNumber(const char* text)
{
    while (*text == ' ')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    const boost::optional<qulonglong> magnitude = scanNumber(text);
    if (!magnitude)
        return boost::none;
    return negative ? -qlonglong(*magnitude) : qlonglong(*magnitude);
}

// The error replies of an event record carry neither a channel character
// nor a record number; the record number of the commands stays as it was.
class RecordNumberAside
{
public:
    // Sets the number to 0 for the lifetime of the object. The destructor brings it back on
    // whichever path the scope is left, so the number referred to must outlive the object.
    explicit RecordNumberAside(uint& number) : m_number(number), m_kept(number) { m_number = 0; }
    ~RecordNumberAside() { m_number = m_kept; }
    RecordNumberAside(const RecordNumberAside&) = delete;
    RecordNumberAside& operator=(const RecordNumberAside&) = delete;

private:
    uint& m_number;
    uint m_kept;
};

constexpr uint MaxEventRecordRun = 998;

// The logical channel of the first of "c0" to "c9" in the channel field;
// -1 when none is there.
int alge8001Channel(const QByteArray& field)
{
    // The digits are tried from 0 upwards, not in the order of the field, so a field holding both
    // "c1" and "c0" counts as the start. "c2" gives 1 and "c9" gives 8. The search is for a small
    // c; the caller has to lower the case first.
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (!field.contains(QByteArray("c") + digit))
            continue;
        if (digit == '0')
            return Qiv3Enum::QSTART;
        return digit == '1' ? int(Qiv3Enum::QSTOP) : digit - '1';
    }
    return -1;
}

} // namespace

uint SerialPathFinder::eventRecordPhysicalChannel(int line, const RunningRace& race, const Serial& serial)
{
    const bool radioModem = serial.outputProtocol() == SerialEnum::RADIO_MODEM_PROTOCOL;
    return radioModem && modemOn(line, &race) ? uint(Qiv3Enum::QRADIO_MODEM_CODE) : uint(Qiv3Enum::QPC_CODE);
}

void SerialPathFinder::readEventRecord(int line, RunningRace& race, bool withSequence, uint physicalChannel)
{
    EventRecord record;
    record.physicalChannel = physicalChannel;
    {
        // The block ends before the event is applied, so the commands' own record number is back
        // by then, and also after the early return.
        const RecordNumberAside aside(m_recordNumber);
        if (!readEventRecordFields(line, withSequence, record))
            return;
    }
    EventsListModelEx* events = race.eventsModel();
    if (!events)
        return;
    // Records of the kinds 'u' and 'p' bring a signed time instead of a moment with its date, and
    // their sequence number is not passed on.
    const bool correction = record.kind == 'u' || record.kind == 'p';
    EventsStore(*events).applySerialEvent(record.kind, record.bib, record.run, record.logicalChannel, record.ticks,
                                          record.physicalChannel, 0, true,
                                          correction ? boost::none : record.sequence);
}

// False when the record ends here, with or without its reply.
bool SerialPathFinder::readEventRecordFields(int line, bool withSequence, EventRecord& record)
{
    const char noChannel = 0;
    if (readHeader(line, &record.kind) != Step::Done)
        return false;
    if (withSequence) {
        uint sequence = 0;
        if (readNumberField(line, 6, '2', noChannel, &sequence) != Step::Done)
            return false;
        record.sequence = sequence;
    }
    if (readNumberField(line, 5, '2', noChannel, &record.bib) != Step::Done
        || readField(line, 3, false, '3', noChannel) != Step::Done)
        return false;
    // Scanned from the raw field rather than with readNumberField, so that a blank channel is told
    // from channel 0: it ends the record without a reply.
    const boost::optional<qulonglong> logicalChannel = scanNumber(m_buffer.data());
    if (!logicalChannel)
        return false;
    record.logicalChannel = uint(logicalChannelOf(uint(*logicalChannel)));
    if (readField(line, 3, false, '3', noChannel) != Step::Done)
        return false;
    // Under the radio modem protocol the field replaces the channel the caller set, with 0 for
    // blanks; otherwise its three characters are read only to get past them.
    if (m_serial.load()->outputProtocol() == SerialEnum::RADIO_MODEM_PROTOCOL)
        record.physicalChannel = uint(scanNumber(m_buffer.data()).value_or(0));
    // A run of 999 ends the record without a reply, unlike a wrong character, which readField
    // answers.
    if (readNumberField(line, 3, '4', noChannel, &record.run) != Step::Done || record.run > MaxEventRecordRun
        || readField(line, 10, false, '6', noChannel) != Step::Done)
        return false;
    qint64 time = 0;
    if (!DateTime::stringToTime(QString::fromLatin1(m_buffer.data()).trimmed(), time))
        return false;
    if (record.kind == 'u' || record.kind == 'p') {
        // The sign comes in a number field of its own; one that holds no
        // number leaves the time positive.
        if (readField(line, 8, true, '7', noChannel) != Step::Done)
            return false;
        // Only a number below zero turns the sign: "-1" makes the time negative, while "-0", "1"
        // and blanks leave it positive.
        const boost::optional<qlonglong> sign = scanSignedNumber(m_buffer.data());
        record.ticks = sign && *sign < 0 ? -time : time;
        return true;
    }
    if (readField(line, 8, false, '7', noChannel) != Step::Done)
        return false;
    qint64 date = 0;
    if (!DateTime::stringToDate(QString::fromLatin1(m_buffer.data(), 8), date))
        return false;
    // Both parts are in the same unit, so their sum is one moment; without a readable date the
    // record is dropped above.
    record.ticks = date + time;
    return true;
}

// "ST ", the bib in four characters, the channel in five ("c0" the start,
// "c1" the finish, "c2" to "c9" the laps), the time of day in thirteen and
// " 00". The timer is never answered. Each character is checked as it comes:
// the first that does not fit ends the line, and a command's lead byte
// among them goes back to be read as the next command. A timer that stops
// sending mid-line does not hold the line.
void SerialPathFinder::readAlge8001Line(int line, RunningRace& race)
{
    constexpr int ByteWaitLimitMs = 1000;
    static const char Shape[] = "ST bbbbcccccttttttttttttt 00";
    constexpr int LineLength = int(sizeof(Shape)) - 1;
    const auto fits = [](char shape, char byte) {
        switch (shape) {
        case 'b':
            return isDigitOrBlank(byte);
        case 'c':
            return isLetterOrDigit(byte) || byte == ' ';
        case 't':
            return isDigitOrBlank(byte) || byte == ':' || byte == '.';
        default:
            return byte == shape;
        }
    };
    char text[LineLength + 1] = {};
    for (int position = 0; position < LineLength;) {
        char byte = 0;
        if (!readByteWithin(line, &byte, ByteWaitLimitMs))
            return;
        // "SS" where "ST" belongs: the first was a stray lead and this one
        // begins the line.
        if (position == 1 && byte == 'S')
            continue;
        if (!fits(Shape[position], byte)) {
            if (isLeadByte(byte) || isAcceptedLead(byte) || byte == 'S')
                m_serial.load()->ungetInput(line, byte);
            return;
        }
        text[position++] = byte;
    }
    const QByteArray received(text, LineLength);
    if (!received.startsWith("ST ") || !received.endsWith(" 00"))
        return;
    const boost::optional<qulonglong> bib = scanNumber(received.mid(3, 4).constData());
    if (!bib)
        return;
    const int logicalChannel = alge8001Channel(received.mid(7, 5).trimmed().toLower());
    qint64 time = 0;
    if (logicalChannel < 0
        || !DateTime::stringToTimeWithPoint(QString::fromLatin1(received.mid(12, 13)), time, false, ':', '.'))
        return;
    if (EventsListModelEx* events = race.eventsModel())
        EventsStore(*events).applySerialEvent('0', uint(*bib), race.currentRun(), uint(logicalChannel),
                                              DateTime::getDate() + time, uint(Qiv3Enum::QPC_CODE), 0, true,
                                              boost::none);
}

// --- Lines up to their carriage return ---

SerialPathFinder::LineRead SerialPathFinder::readBoundedLine(int line, int position, bool withLineFeed, int* length)
{
    // Fills m_buffer from position on, so that a caller can keep the first place for a lead. The
    // length counts from the start of the buffer: position 1 and the text "ABC" give 4.
    bool fits = true;
    char byte = 0;
    for (;;) {
        if (!readByte(line, &byte))
            return LineRead::Stopped;
        if (byte == CR) {
            if (!withLineFeed)
                break;
            // A carriage return that is not followed by a line feed is dropped, and the byte after
            // it is judged below like the others; a second carriage return is not printable and
            // breaks the line.
            if (!readByte(line, &byte))
                return LineRead::Stopped;
            if (byte == LF)
                break;
        }
        // The line ends at such a byte and its rest stays queued; a lead byte goes back so that
        // the next poll starts with it.
        if (!isPrintable(byte)) {
            if (isLeadByte(byte))
                m_serial.load()->ungetInput(line, byte);
            return LineRead::Broken;
        }
        // One place is kept for the closing zero. Beyond it the bytes are still taken but not
        // stored, so that the next poll begins behind the long line and not within it.
        if (position + 1 < BufferSize)
            m_buffer[size_t(position++)] = byte;
        else
            fits = false;
    }
    m_buffer[size_t(position)] = 0;
    *length = position;
    return fits ? LineRead::Done : LineRead::TooLong;
}

void SerialPathFinder::readSwimmingHeatLine(int line, RunningRace& race)
{
    int length = 0;
    // Starts at position 1 without storing the lead, which is why the parser below gets the buffer
    // from its second place on and one byte less than the length.
    const LineRead read = readBoundedLine(line, 1, false, &length);
    if (read == LineRead::Stopped)
        return;
    if (read != LineRead::Done) {
        sendErrorReply(line, ' ', 0, '1');
        return;
    }
    const boost::optional<ReceivedHeat> heat =
        SwimmingHeatLine::parse(QByteArray(m_buffer.data() + 1, length - 1));
    TimingProgram* program = race.program();
    // A line that cannot be parsed, a race without a program and a program that refuses the heat
    // end in the same message; no error reply goes out on the serial line for them.
    if (heat && program && program->applyReceivedHeat(*heat, true)) {
        Utils::showInfoMessage(tr("UPLOAD RACE Nr.%1").arg(heat->raceNumber), 1500, QStringLiteral("#007743"));
        return;
    }
    Utils::showInfoMessage(tr("UPLOAD START LIST ERROR"), 1500, QStringLiteral("#d12f2f"));
}

// Only SER_PCA and SER_PCB can be climate lines, and only while the race's source uses the probe.
// As long as this is true, pollLeadByte passes over other commands on the line.
bool SerialPathFinder::isClimaLine(int line, const RunningRace* race)
{
    if (line != SerialEnum::SER_PCA && line != SerialEnum::SER_PCB)
        return false;
    const WeatherSource* clima = race ? race->clima() : nullptr;
    return clima && clima->getIsUsingClimaProbe();
}

// A zero byte inside ends the line unused, as does one longer than the
// buffer.
void SerialPathFinder::readClimaLine(int line, RunningRace& race, char lead)
{
    // The lead is part of the line handed on, so it is stored first and reading goes on at
    // position 1. The carriage return and line feed, which the reader takes off, are added again
    // below.
    m_buffer[0] = lead;
    int length = 0;
    if (readBoundedLine(line, 1, true, &length) != LineRead::Done)
        return;
    if (WeatherSource* clima = race.clima())
        clima->addClimaLine(QByteArray(m_buffer.data(), length) + "\r\n");
}

// --- Running-time output ---

struct SerialPathFinder::RunningCommand
{
    char letter = 0;
    uint bib = 0;
    uint logicalChannel = 0;
    uint run = 0;
    uint finishBib = 0;
    uint finishLogicalChannel = 0;
    uint finishRun = 0;
    bool negative = false;
    qint64 time = 0;
    int days = 0;
    qint64 periodMs = 0;
    SerialChannel destination;
};

void SerialPathFinder::readRunningOutput(int line, RunningRace& race)
{
    char channelChar = 0;
    // Collected completely before anything is applied, so a command that breaks off leaves the
    // running outputs untouched.
    RunningCommand command;
    if (readHeader(line, &channelChar) != Step::Done || !readRunningFields(line, channelChar, command))
        return;
    applyRunningOutput(line, race, channelChar, command);
}

// False when the command ends here, with or without its reply.
bool SerialPathFinder::readRunningFields(int line, char channelChar, RunningCommand& command)
{
    if (readField(line, 1, true, '9', channelChar) != Step::Done)
        return false;
    command.letter = m_buffer[0];
    if (command.letter == 'S') {
        // 'S' stands for the line the command came in on: on SER_PCA it turns into 'A', on the
        // line numbered one higher into 'B'. A line outside the range has no letter, and the
        // command ends without a reply.
        if (line < SerialEnum::SER_PCA || line > SerialEnum::BLUETOOTH)
            return false;
        command.letter = char('A' + line - SerialEnum::SER_PCA);
    }
    if (!std::strchr("ABCDabcdTt", command.letter)) {
        sendErrorReply(line, channelChar, 0, '0');
        return false;
    }
    if (readNumberField(line, 5, '2', channelChar, &command.bib) != Step::Done
        || readNumberField(line, 3, '3', channelChar, &command.logicalChannel) != Step::Done
        || readNumberField(line, 3, '4', channelChar, &command.run) != Step::Done
        || readNumberField(line, 5, '2', channelChar, &command.finishBib) != Step::Done
        || readNumberField(line, 3, '3', channelChar, &command.finishLogicalChannel) != Step::Done
        || readNumberField(line, 3, '4', channelChar, &command.finishRun) != Step::Done)
        return false;
    if (command.run > MaxRun || command.finishRun > MaxRun)
        return false;
    if (readField(line, 1, false, 'F', channelChar) != Step::Done)
        return false;
    // readField lets other digits and a blank through, but the sign is '0' for plus or '1' for
    // minus only.
    if (m_buffer[0] != '0' && m_buffer[0] != '1') {
        sendErrorReply(line, channelChar, 0, 'F');
        return false;
    }
    command.negative = m_buffer[0] == '1';
    if (readField(line, 10, false, '6', channelChar) != Step::Done)
        return false;
    if (!DateTime::stringToTime(QString::fromLatin1(m_buffer.data()).trimmed(), command.time))
        return false;
    uint days = 0;
    uint period = 0;
    if (readNumberField(line, 1, '7', channelChar, &days) != Step::Done
        || readNumberField(line, 5, 'B', channelChar, &period) != Step::Done
        || readDestination(line, channelChar, &command.destination) != Step::Done)
        return false;
    command.days = int(days);
    // The field counts in steps of ten milliseconds: 50 becomes 500 ms.
    command.periodMs = qint64(period) * 10;
    return true;
}

void SerialPathFinder::applyRunningOutput(int line, RunningRace& race, char channelChar, RunningCommand& command)
{
    Serial* serial = m_serial.load();
    const char letter = command.letter;
    // 'A' and 'B' choose the output, its error code and its task. The choice is kept in members,
    // so a later 'C' or 'D' works on the output chosen last.
    if (letter == 'A' || letter == 'B') {
        m_runningOutput = letter == 'A' ? 1 : 2;
        m_runningErrorCode = letter == 'A' ? 'H' : 'I';
        m_runningTask = m_runningOutput;
    }
    if (letter >= 'A' && letter <= 'D') {
        // The reserved bib turns the command into a setting of the tick types, and no running
        // output is started.
        if (command.bib == RunningOutputSteps::ReservedBib) {
            setTickTypes(line, channelChar, command);
            return;
        }
        // Run 0, which a blank field also gives, means the race's current run.
        if (command.run == 0)
            command.run = race.currentRun();
        // The sign belongs to the time alone, not to the days: one day with two hours negative
        // gives an offset of 22 hours.
        const qint64 offset = command.days * TicksPerDay + (command.negative ? -command.time : command.time);
        const int task = m_runningTask;
        // The output is reset before it is filled, so nothing of the previous command stays in it,
        // and it is started only after the edit has succeeded. When either step fails, the reply
        // carries the code kept for the chosen output.
        const bool edited = serial->editRunningOutput(m_runningOutput, [&](SerialOutput::RunningTimeOutput& output) {
            output = SerialOutput::RunningTimeOutput();
            output.letter = channelChar;
            output.bib = command.bib;
            output.logicalChannel = uint(logicalChannelOf(command.logicalChannel));
            output.run = command.run;
            output.finishBib = command.finishBib;
            output.finishRun = command.finishRun;
            output.finishLogicalChannel = uint(logicalChannelOf(command.finishLogicalChannel));
            output.shownNumber = 0U;
            output.extraNumber = 0U;
            output.period = command.periodMs;
            output.offset = offset;
            output.id = task;
            output.target = command.destination;
            return true;
        });
        if (!edited || !serial->startRunningTimeOutput(m_runningOutput))
            sendErrorReply(line, channelChar, m_recordNumber, m_runningErrorCode);
        return;
    }
    // Small letters switch off. With the reserved bib, 'a' to 'd' disable the tick of the line
    // that many places after SER_PCA, so 'c' means SER_PCA + 2; with another bib, 'a' and 'b'
    // reset output 1 or 2.
    const int lowered = letter - 'a';
    if (letter >= 'a' && letter <= 'd' && command.bib == RunningOutputSteps::ReservedBib) {
        serial->setSerialTickType(SerialEnum::SerialType(SerialEnum::SER_PCA + lowered), SerialEnum::SER_TICK_DISABLED);
    } else if (letter == 'a' || letter == 'b') {
        serial->resetRunningTimeOutput(lowered + 1);
    }
}

// The period chooses the tick type of line A, of line B or of both.
void SerialPathFinder::setTickTypes(int line, char channelChar, const RunningCommand& command)
{
    Serial* serial = m_serial.load();
    qint64 period = command.periodMs;
    SerialEnum::SerialTickType tickType = SerialEnum::SER_TICK_DISABLED;
    // tickTypeForPeriod puts the tick type in place of the period, hence the local copy. A period
    // it refuses is answered with an error, and SER_TICK_DISABLED is then set on the chosen lines.
    if (Serial::tickTypeForPeriod(&period))
        tickType = SerialEnum::SerialTickType(period);
    else
        sendErrorReply(line, channelChar, m_recordNumber, m_runningErrorCode);
    // The destination 'S' carries the line's number as its id, which is not 0, so it gives
    // SER_NONE here and changes no tick type.
    const int target = command.destination.id == 0 ? command.destination.type : SerialEnum::SER_NONE;
    if (target == SerialEnum::SER_PCA || target == SerialEnum::SER_ALL)
        serial->setSerialTickType(SerialEnum::SER_PCA, tickType);
    if (target == SerialEnum::SER_PCB || target == SerialEnum::SER_ALL)
        serial->setSerialTickType(SerialEnum::SER_PCB, tickType);
}

// --- Bluetooth module lines ---

void SerialPathFinder::setBluetoothLineHandler(std::function<bool(const QByteArray&)> handler)
{
    QMutexLocker lock(&m_bluetoothMutex);
    m_bluetoothLineHandler = std::move(handler);
}

// The line with its '!' and carriage return; a new '!' starts it over. A
// pause drops it, and so does a line longer than the buffer, whose rest up
// to its carriage return is passed over.
void SerialPathFinder::readBluetoothLine(int line)
{
    constexpr int BluetoothByteWaitMs = 3000;
    QByteArray frame(1, '!');
    bool fits = true;
    char byte = 0;
    // The three seconds count anew for each byte, so they limit the pauses and not the length of
    // the whole line.
    while (readByteWithin(line, &byte, BluetoothByteWaitMs)) {
        if (byte == '!') {
            frame = QByteArray(1, '!');
            fits = true;
            continue;
        }
        if (fits && frame.size() < BufferSize) {
            frame.append(byte);
        } else if (fits) {
            qCWarning(lcSerial) << "Bluetooth line dropped: longer than" << BufferSize << "bytes";
            frame = QByteArray();
            fits = false;
        }
        if (byte != CR)
            continue;
        if (!fits)
            return;
        std::function<bool(const QByteArray&)> handler;
        {
            // Copied under the lock and called outside it, so a handler that sets another handler
            // does not block itself.
            QMutexLocker lock(&m_bluetoothMutex);
            handler = m_bluetoothLineHandler;
        }
        if (handler && !handler(frame))
            qCInfo(lcSerial) << "Bluetooth line not taken:" << frame.left(BufferSize);
        return;
    }
}

// --- JSON messages ---

namespace {

constexpr int JsonByteWaitMs = 1000;
constexpr int BluetoothJsonByteWaitMs = 3000;

// The messages that are not acknowledged.
bool isAcknowledged(int line, const QString& type, const QString& section, const QString& id)
{
    // An acknowledgement is not acknowledged in turn, or two peers would answer each other without
    // end. A message without an id cannot be acknowledged either, since the reply names the
    // message by that id.
    if (line == SerialEnum::BLUETOOTH || type.isEmpty() || id.isEmpty())
        return false;
    if (type == QLatin1String("ACK") || type == QLatin1String("SemaACK") || type == QLatin1String("SemaError"))
        return false;
    return !(type == QLatin1String("Sema") && section == QLatin1String("Status"));
}

} // namespace

// The bytes up to 0x02, a TAB starting over; a pause drops them, and so
// does a message too large to be one, whose rest is passed over.
void SerialPathFinder::readJsonMessage(int line, RunningRace* race)
{
    const int waitMs = line == SerialEnum::BLUETOOTH ? BluetoothJsonByteWaitMs : JsonByteWaitMs;
    m_jsonMessage.clear();
    bool tooLarge = false;
    char byte = 0;
    while (readByteWithin(line, &byte, waitMs)) {
        if (byte == TAB) {
            m_jsonMessage.clear();
            tooLarge = false;
        } else if (byte == STX) {
            if (!tooLarge)
                takeJsonMessage(line, race);
            m_jsonMessage.clear();
            return;
        } else if (!tooLarge) {
            m_jsonMessage.append(byte);
            if (m_jsonMessage.size() > MaxJsonMessageBytes) {
                qCWarning(lcSerial) << "JSON message on line" << line << "dropped: larger than"
                                    << MaxJsonMessageBytes << "bytes";
                m_jsonMessage = QByteArray();
                tooLarge = true;
            }
        }
    }
    m_jsonMessage = QByteArray();
}

void SerialPathFinder::takeJsonMessage(int line, RunningRace* race)
{
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    LinkFrames::parseJsonData(m_jsonMessage, type, section, id, data);
    // Only what was taken is acknowledged: a sender whose message was not
    // applied must keep it and send it again.
    const bool applied = race && RaceDataReceiver::isRaceDataType(type);
    if (applied)
        RaceDataReceiver::receive(race, type, data, RaceDataReceiver::Road::SerialLine);
    else if (isAcknowledged(line, type, section, id))
        qCWarning(lcSerial) << "JSON message of type" << type << "on line" << line << "not applied, not acknowledged";
    if (applied && isAcknowledged(line, type, section, id)) {
        // The acknowledgement repeats the id of the message and goes back on the line it came
        // from.
        const QString ack = LinkFrames::createJsonData(QStringLiteral("ACK"), QString(), id, QJsonArray(), true);
        m_serial.load()->serialOutText(Serial::channelMaskOf(line), line, ack);
    }
}

// --- Modem answers ---

namespace {

// No entry may be the beginning of another: readModemAnswer stops at the first full match, so the
// longer one would never be reached.
const char* const ModemAnswers[] = {"RING",    "NO CARRIER", "CONNECT", "+COPS: ", "+CSQ: ", "+CMT: ", "+CSMS: ",
                                    "+CML: ",  "+CMGL: ",    "+CNUM: ", "+CREG: ", "OK",     ">",      "ERROR"};
// Must not be less than the longest entry above, "NO CARRIER" with ten characters, or that answer
// would be given up before it is complete.
constexpr int LongestModemAnswer = 12;
constexpr int ModemLineWaitMs = 1000;
constexpr unsigned long ModemAfterLineWaitMs = 200;
constexpr int ModemLineLength = 255;
constexpr int ModemListingLength = 254;

bool beginsAModemAnswer(const QByteArray& text)
{
    for (const char* answer : ModemAnswers) {
        if (QByteArray(answer).startsWith(text))
            return true;
    }
    return false;
}

bool isModemAnswer(const QByteArray& text)
{
    for (const char* answer : ModemAnswers) {
        if (text == answer)
            return true;
    }
    return false;
}

} // namespace

// Gives the modem only for the line it is set to, and null without a race or on the virtual line.
// It is looked up again for each poll and dispatch, so a changed modem line counts from the next
// one on.
Modem* SerialPathFinder::modemOn(int line, const RunningRace* race)
{
    Modem* modem = race ? qobject_cast<Modem*>(race->modem()) : nullptr;
    if (!modem || line == SerialEnum::SER_VIRTUAL || Modem::serialLineOf(modem->modemSerialType()) != line)
        return nullptr;
    return modem;
}

// '+', 'O' and 'E' begin answers of any modem. The first letters of RING, NO CARRIER and CONNECT
// count only for a calling modem, and the prompt '>' only for an SMS modem.
bool SerialPathFinder::isModemLead(const Modem& modem, char byte)
{
    if (byte == '+' || byte == 'O' || byte == 'E')
        return true;
    if (modem.modemType() == ModemEnum::MODEM_TYPE_CALLING)
        return byte == 'R' || byte == 'N' || byte == 'C';
    return modem.modemType() == ModemEnum::MODEM_TYPE_SMS && byte == '>';
}

void SerialPathFinder::readModemAnswer(int line, Modem& modem, char lead)
{
    QByteArray answer(1, lead);
    // The answer grows while it still begins an entry: "+CM" fits three of them, "+CMG" only
    // "+CMGL: ". A byte that fits none ends the attempt but may begin the next answer: after "OE"
    // the E goes back to the queue, where it can start ERROR.
    while (!isModemAnswer(answer)) {
        char byte = 0;
        if (answer.size() >= LongestModemAnswer || !readByte(line, &byte))
            return;
        answer.append(byte);
        if (!beginsAModemAnswer(answer)) {
            if (isLeadByte(byte) || isAcceptedLead(byte) || isModemLead(modem, byte))
                m_serial.load()->ungetInput(line, byte);
            return;
        }
    }
    emit modem.atCommandEvent(QString::fromLatin1(answer));
    handleModemAnswer(line, modem, answer);
}

void SerialPathFinder::handleModemAnswer(int line, Modem& modem, const QByteArray& answer)
{
    using Status = ModemEnum::ModemStatus;
    if (answer == "RING") {
        modem.replyRing();
    } else if (answer == "CONNECT") {
        modem.replyConnect();
    } else if (answer == "NO CARRIER") {
        modem.replyNoCarrier();
    } else if (answer == "+CSQ: ") {
        // The rest of the reply is read before the modem hears of it: once
        // it has, it sends its next command, whose reply the rest's reader
        // would swallow.
        const QByteArray quality = readModemLine(line, false);
        readModemLine(line, true);
        modem.replySignalQuality(answer + quality);
    } else if (answer == ">") {
        modem.replyPrompt();
    } else if (answer == "OK") {
        // In this state the output behind the OK is read away before the modem hears of it, so
        // that it is not taken for the answer to a following command.
        if (modem.modemStatus() == ModemEnum::MODEM_STATUS_SENDING_ATCREG)
            readModemLine(line, true);
        modem.replyOk();
    } else if (answer == "ERROR") {
        // The states whose error ends their step need no more of the
        // modem's output; any other reports the text that follows.
        static const Status withoutText[] = {ModemEnum::MODEM_STATUS_SENDING_ATCNUM,
                                             ModemEnum::MODEM_STATUS_SENDING_ATCSMS,
                                             ModemEnum::MODEM_STATUS_SENDING_ATCNMI,
                                             ModemEnum::MODEM_STATUS_SENDING_ATCMGL,
                                             ModemEnum::MODEM_STATUS_SENDING_MSG};
        const Status status = modem.modemStatus();
        const bool needsText = std::find(std::begin(withoutText), std::end(withoutText), status) == std::end(withoutText);
        modem.replyError(needsText ? readModemLine(line, true) : answer);
    } else if (answer == "+CNUM: ") {
        modem.replyOwnNumber(readModemLine(line, false));
    } else if (answer == "+COPS: ") {
        const QByteArray networkOperator = readModemLine(line, false);
        readModemLine(line, true);
        modem.replyOperator(networkOperator);
    } else if (answer == "+CSMS: ") {
        readModemLine(line, true);
        modem.replyMessageService();
    } else if (answer == "+CMT: " || answer == "+CML: " || answer == "+CMGL: ") {
        // A listed message comes as two lines, its header and its text. They are joined with a
        // line feed and cut to 254 bytes, the line feed included.
        const QByteArray header = readModemLine(line, false);
        const QByteArray message = readModemLine(line, false);
        modem.replyMessageListed((header + '\n' + message).left(ModemListingLength));
    }
}

// The limit holds for one byte and starts with each call. The queue is tried before the clock is
// looked at, so a byte already waiting is taken even with a limit of 0.
bool SerialPathFinder::readByteWithin(int line, char* byte, int ms)
{
    Serial* serial = m_serial.load();
    QElapsedTimer waited;
    waited.start();
    while (!serial->takeInput(line, byte)) {
        if (isStopping(line) || waited.hasExpired(ms))
            return false;
        sleepFor(ByteWaitMs);
    }
    return true;
}

// Skips leading line ends, then reads up to the next carriage return or, with after set, straight
// across line ends until the modem pauses for a second. Both ways stop at 255 bytes. The line feed
// behind a carriage return stays queued, where the next call skips it. When no text comes, the
// result is empty.
QByteArray SerialPathFinder::readModemLine(int line, bool after)
{
    QByteArray text;
    char byte = 0;
    do {
        if (!readByteWithin(line, &byte, ModemLineWaitMs))
            return text;
    } while (byte == CR || byte == LF);
    // Gives the rest of the output time to arrive; with m_stopsAtEndOfInput set no more is
    // awaited, so the pause is left out.
    if (after && !m_stopsAtEndOfInput)
        QThread::msleep(ModemAfterLineWaitMs);
    for (;;) {
        if (!after && byte == CR)
            break;
        text.append(byte);
        if (text.size() >= ModemLineLength || !readByteWithin(line, &byte, ModemLineWaitMs))
            break;
    }
    return text;
}

} // namespace Kx::Qiv3::UI
