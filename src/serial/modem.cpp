/*
 * Drives a GSM modem with AT commands: it brings the modem up, polls it for text messages and
 * signal, sends the queued messages and handles calls. The status in m_status carries the work:
 * serviceTurn sends a command and moves to a waiting status, the reply methods move on from it,
 * and a reply that stays out leads back to the reset status. Shared state is guarded by m_mutex,
 * and methods ending in Locked are called with it held. They collect what must happen outside in
 * an Outbox, which deliver carries out once the lock is released. The race, the printer, the clock
 * and the serial line are reached through m_ports.
 */
#include "serial/modem.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "serial/algerecords.h"
#include "serial/logcategories.h"
#include "serial/serial.h"
#include "serial/smslisting.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>


namespace Kx::Qiv3::UI {

namespace {

using Status = ModemEnum::ModemStatus;

// The waits are counted in ticks of 10 ms: 1000 ticks are 10 s for an ordinary reply, 2000 are 20
// s for a message body and 6000 are 60 s for a call.
constexpr int ReplyTicks = 1000;
constexpr int BodyReplyTicks = 2000;
constexpr int CallTicks = 6000;
constexpr int PollTicks = 1000;
constexpr int WaitAfterMessageTicks = 1000;
constexpr int MsPerTick = 10;
constexpr qint64 RegistrationSettleMs = 600;
constexpr qint64 RedialDelayMs = 1000;
// A body may fail four times and be sent again; the fifth failure gives up.
constexpr int MostBodyRetries = 4;
// Three unusable signal replies in a row keep the last value; the fourth makes the signal unknown.
constexpr int MostSignalMisses = 3;
constexpr uint HighestQueuedLap = 240;
// The stop's logical channel is too long for the record's three-digit field, so smsRecord writes
// 255 for it.
constexpr uint StopFieldValue = 255;
// From run 1000 on the run takes a fourth digit and would shift everything after it in the record.
constexpr uint FirstLongRun = 1000;
// Ctrl+Z, which ends a message body after AT+CMGS.
constexpr char EndOfText = 26;
constexpr qint64 KeyboardFlag = EventFlags::KEYB_FLAG;
const QString ProgressColour = QStringLiteral("#007743");
const QString WarningColour = QStringLiteral("#d29730");
const QString ErrorColour = QStringLiteral("#d12f2f");
constexpr int InfoMs = 3000;
constexpr int WaitInfoMs = 6000;

QSharedPointer<RaceState> openRace()
{
    return RaceState::current();
}

// Milliseconds since the first call. Due times are compared with this count and not with the time
// of day, so setting the system clock neither fires nor delays a timer.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// The text of a reply after its prefix ("+CSQ: 17,99" -> "17,99").
QByteArray afterPrefix(const QByteArray& reply)
{
    const int colon = reply.indexOf(':');
    // A reply without a colon is taken whole.
    return (colon < 0 ? reply : reply.mid(colon + 1)).trimmed();
}

} // namespace

// What one locked step decided, carried out after the lock.
struct Modem::Outbox
{
    // Run in the order they were added. They hold copies of the ports and values they use, since
    // the members may change as soon as the lock is released.
    std::vector<std::function<void()>> actions;
    // Signals are only noted under the lock: a directly connected slot that reads a property such
    // as modemStatus takes m_mutex itself.
    bool statusChanged = false;
    bool simChanged = false;
    bool operatorChanged = false;
    bool signalChanged = false;
};

Modem::Modem(QObject* parent) : ModemLink(parent)
{
    // The default ports look the open race up at each call and keep no pointer to it, so they
    // follow a change of race. The shared pointer holds the race for the length of the call, and
    // without a race or a Serial nothing is sent.
    m_ports.send = [](uint mask, const QByteArray& bytes) {
        const QSharedPointer<RaceState> race = openRace();
        if (auto* serial = race ? qobject_cast<Serial*>(race->serial()) : nullptr)
            serial->serialOutBytes(mask, bytes);
    };
    m_ports.printer = []() -> PrintOutput* {
        const QSharedPointer<RaceState> race = openRace();
        return race ? race->printer() : nullptr;
    };
    m_ports.nowMs = monotonicMs;
    m_ports.sleepMs = [](ulong ms) { Utils::processEvents(ms); };
    m_ports.receiveRecord = [](const QByteArray& record, bool forceDisplay) {
        const QSharedPointer<RaceState> race = openRace();
        if (auto* serial = race ? qobject_cast<Serial*>(race->serial()) : nullptr)
            serial->putTextMessageRecord(record, forceDisplay);
    };
    m_ports.showInfo = [](const QString& text, int ms, const QString& colour) {
        Utils::showInfoMessage(text, ms, colour);
    };
    m_ports.channelCode = [](uint physicalChannel) {
        const QSharedPointer<RaceState> race = openRace();
        const auto* serial = race ? qobject_cast<const Serial*>(race->serial()) : nullptr;
        return serial ? serial->channelCodes().code(int(physicalChannel)) : QByteArray();
    };
    // Without a race the type is -1, which matches neither of the types 0 and 1 that checkSms
    // tests for.
    m_ports.programType = [] {
        const QSharedPointer<RaceState> race = openRace();
        return race ? race->programType() : -1;
    };
}

// Replaces all ports together. nowMs must be set, as it is called without a test; the others are
// tested before use. Actions already in an Outbox keep the ports they copied.
void Modem::setPorts(const Ports& ports)
{
    QMutexLocker lock(&m_mutex);
    m_ports = ports;
}

// Copies one port under the lock so that the caller can call it after the lock is released.
template <typename Function>
Function Modem::port(Function Ports::*member) const
{
    QMutexLocker lock(&m_mutex);
    return m_ports.*member;
}

// The length limit counts a leading "+" too. An accepted number can be put between the quotes of a
// command as it is. setPhoneNumber and setPhoneNumbers trim first, which matters because "$" in
// the pattern also matches before a final newline.
bool Modem::isValidPhoneNumber(const QString& number)
{
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9]+$"));
    return number.size() <= MaxPhoneNumberLength && pattern.match(number).hasMatch();
}

// The output mask for the modem's line. 0 means no line, and then sendCommandLocked sends nothing.
uint Modem::channelMaskOf(int modemSerialType)
{
    switch (modemSerialType) {
    case ModemEnum::SER_PCA:
        return SerialEnum::SERIAL_CHANNEL_PCA;
    case ModemEnum::SER_PCB:
        return SerialEnum::SERIAL_CHANNEL_PCB;
    case ModemEnum::MODEM_USB:
        return SerialEnum::SERIAL_CHANNEL_MODEM;
    default:
        return 0;
    }
}

// The same choice given as a line number instead of a mask bit.
int Modem::serialLineOf(int modemSerialType)
{
    switch (modemSerialType) {
    case ModemEnum::SER_PCA:
        return SerialEnum::SER_PCA;
    case ModemEnum::SER_PCB:
        return SerialEnum::SER_PCB;
    case ModemEnum::MODEM_USB:
        return SerialEnum::MODEM;
    default:
        return SerialEnum::SER_NONE;
    }
}

// ---- Properties ----

ModemEnum::ModemStatus Modem::modemStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

void Modem::setStatus(ModemEnum::ModemStatus status)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        setStatusLocked(outbox, status);
    }
    deliver(outbox);
}

QString Modem::simNumber() const
{
    QMutexLocker lock(&m_mutex);
    return m_simNumber;
}

QString Modem::networkOperator() const
{
    QMutexLocker lock(&m_mutex);
    return m_networkOperator;
}

int Modem::networkSignal() const
{
    QMutexLocker lock(&m_mutex);
    return m_networkSignal;
}

void Modem::setInMenuSetting(bool value)
{
    // The exchange sets the value and fetches the old one in a single step, so of two threads
    // setting the same new value only one emits the signal.
    if (m_inMenuSetting.exchange(value) != value)
        emit inMenuSettingChanged();
}

// With always set the change is signalled even when the status stays the same.
void Modem::setStatusLocked(Outbox& outbox, ModemEnum::ModemStatus status, bool always)
{
    if (m_status != status || always)
        outbox.statusChanged = true;
    m_status = status;
}

void Modem::loadTimer(Timer& timer, int ticks)
{
    // For example 1000 ticks loaded at 5000 ms fall due at 15000 ms. Loading a running timer
    // replaces its due time.
    timer.dueMs = m_ports.nowMs() + qint64(ticks) * MsPerTick;
}

// Must be called without m_mutex held, as actions and slots may come back into this class. Actions
// run before the signals, so a command is on its way before listeners hear of the new status.
void Modem::deliver(Outbox& outbox)
{
    for (const std::function<void()>& action : outbox.actions)
        action();
    if (outbox.statusChanged)
        emit modemStatusChanged();
    if (outbox.simChanged)
        emit simNumberChanged();
    if (outbox.operatorChanged)
        emit networkOperatorChanged();
    if (outbox.signalChanged)
        emit networkSignalChanged();
}

// ---- Commands ----

void Modem::sendCommandLocked(Outbox& outbox, const QByteArray& text, ModemEnum::ModemStatus status, int ticks)
{
    // Status and timer are set under the lock before the bytes leave in deliver, so even an
    // immediate reply finds the status it belongs to.
    setStatusLocked(outbox, status);
    loadTimer(m_responseTimer, ticks);
    const uint mask = channelMaskOf(modemSerialType());
    // Without a line nothing is sent, but status and timer are already set; the timer then runs
    // out like that of a modem that does not answer.
    if (mask == 0)
        return;
    const auto send = m_ports.send;
    outbox.actions.push_back([this, send, mask, text] {
        if (send)
            send(mask, text);
        emit atCommandEvent(QString::fromLatin1(text));
    });
}

void Modem::sendCommand(const QByteArray& text, ModemEnum::ModemStatus status)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        // The wait follows from the status: 20 s for a message body, 60 s for answering a call and
        // 10 s for anything else.
        const int ticks = status == ModemEnum::MODEM_STATUS_SENDING_MSG ? BodyReplyTicks
                          : status == ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL ? CallTicks
                                                                                            : ReplyTicks;
        sendCommandLocked(outbox, text, status, ticks);
    }
    deliver(outbox);
}

// ---- Printouts and messages ----

namespace {

void printLines(const std::function<PrintOutput*()>& printerPort, const QVector<QPair<int, QString>>& lines)
{
    PrintOutput* printer = printerPort ? printerPort() : nullptr;
    if (!printer)
        return;
    // The printer's mutex is held over all the lines, so a printout that also takes it cannot come
    // between them.
    QMutexLocker block(&printer->mutex());
    for (const QPair<int, QString>& line : lines)
        printer->printText(uint(line.first), line.first == 1 ? 2 : 0, line.second);
}

} // namespace

namespace {

QPair<int, QString> plainLine(const QString& text)
{
    return {0, text + QStringLiteral("\r\n")};
}

} // namespace

// Only puts the printing off until deliver: printLines waits for the printer's mutex, and that
// wait must not happen while m_mutex is held.
void Modem::queuePrint(Outbox& outbox, const QVector<QPair<int, QString>>& lines) const
{
    const auto printerPort = m_ports.printer;
    outbox.actions.push_back([printerPort, lines] { printLines(printerPort, lines); });
}

void Modem::showNotSentLocked(Outbox& outbox)
{
    // The text depends on what the modem is used for: a lost message in SMS mode, a lost
    // connection otherwise.
    const bool messages = modemType() == ModemEnum::MODEM_TYPE_SMS;
    const QString text = messages ? tr("SMS NOT SENT") : tr("MODEM DISCONNECTED");
    const QString colour = messages ? WarningColour : ErrorColour;
    const auto showInfo = m_ports.showInfo;
    outbox.actions.push_back([showInfo, text, colour] {
        if (showInfo)
            showInfo(text, InfoMs, colour);
    });
}

// ---- Service turn ----

void Modem::initStepLocked(Outbox& outbox)
{
    // Sends at most one command of the bring-up per call. The waiting statuses and the ready
    // status are not in the switch and end in its default, so each next command needs a reply
    // method to have moved the status on.
    if (modemType() == ModemEnum::MODEM_TYPE_DISABLED || modemSerialType() == ModemEnum::SER_NONE)
        return;
    // The OK to AT+CREG=1 leaves the status alone and only sets this moment 600 ms ahead. Once it
    // has passed the status moves on, and the same call can already send the next command.
    if (m_registeredAtMs && m_status == ModemEnum::MODEM_STATUS_SENDING_ATCREG
        && m_ports.nowMs() >= *m_registeredAtMs) {
        m_registeredAtMs.reset();
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_SENT_ATCREG);
    }
    // A loaded timer means that a reply is still awaited; a second command now would mix up the
    // two replies.
    if (!m_responseTimer.idle())
        return;
    const bool usb = modemSerialType() == ModemEnum::MODEM_USB;
    QByteArray command;
    Status next = m_status;
    // The order is AT, reset of the settings, echo off, registration, own number, text mode,
    // message service, operator and signal. The signal's reply sets the ready status and so ends
    // the bring-up.
    switch (m_status) {
    case ModemEnum::MODEM_STATUS_RESET:
        next = ModemEnum::MODEM_STATUS_SENDING_AT;
        command = "AT\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_AT:
        next = ModemEnum::MODEM_STATUS_SENDING_ATF;
        // The USB modem gets a different second command from the serial ones.
        command = usb ? "AT^CURC=0\r" : "AT&F\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATF:
        next = ModemEnum::MODEM_STATUS_SENDING_ATE;
        command = "ATE0\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATE:
        next = ModemEnum::MODEM_STATUS_SENDING_ATCREG;
        command = "AT+CREG=1\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATCREG:
        // A USB modem is not asked for its own number and goes straight on to text mode.
        next = usb ? ModemEnum::MODEM_STATUS_SENDING_ATCMGF : ModemEnum::MODEM_STATUS_SENDING_ATCNUM;
        command = usb ? "AT+CMGF=1\r" : "AT+CNUM\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATCNUM:
        next = ModemEnum::MODEM_STATUS_SENDING_ATCMGF;
        command = "AT+CMGF=1\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATCMGF:
        next = ModemEnum::MODEM_STATUS_SENDING_ATCSMS;
        command = "AT+CSMS=1\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATCSMS:
        next = ModemEnum::MODEM_STATUS_SENDING_ATCOPS;
        command = "AT+COPS?\r";
        break;
    case ModemEnum::MODEM_STATUS_SENT_ATCOPS:
        next = ModemEnum::MODEM_STATUS_SENDING_ATCSQ;
        command = "AT+CSQ\r";
        break;
    default:
        return;
    }
    sendCommandLocked(outbox, command, next, ReplyTicks);
    outbox.statusChanged = true;
}

void Modem::pollLocked(Outbox& outbox)
{
    // Step 0 lists every stored message, read ones included. After that the steps alternate: 1
    // asks for the signal and 2 lists the unread messages, then 1 again. The caller makes sure
    // that the modem is ready.
    switch (m_pollStep) {
    case 0:
        sendCommandLocked(outbox, "AT+CMGL=\"ALL\"\r", ModemEnum::MODEM_STATUS_SENDING_ATCMGL, ReplyTicks);
        m_pollStep = 1;
        break;
    case 1:
        sendCommandLocked(outbox, "AT+CSQ\r", ModemEnum::MODEM_STATUS_SENDING_ATCSQ, ReplyTicks);
        m_pollStep = 2;
        break;
    default:
        sendCommandLocked(outbox, "AT+CMGL=\"REC UNREAD\"\r", ModemEnum::MODEM_STATUS_SENDING_ATCMGL, ReplyTicks);
        m_pollStep = 1;
        break;
    }
    loadTimer(m_pollTimer, PollTicks);
}

// One turn of the periodic service. The order matters: first the bring-up, then a reply that is
// overdue, then a redial, and only then, in SMS mode, the poll and after it the queue. Each part
// may change the status that the next one tests.
void Modem::serviceTurn()
{
    ++m_serviceTurns;
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        if (modemSerialType() == ModemEnum::SER_NONE)
            return;
        initStepLocked(outbox);
        const qint64 now = m_ports.nowMs();
        const bool calling = modemType() == ModemEnum::MODEM_TYPE_CALLING;
        if (m_responseTimer.expired(now)) {
            m_responseTimer.dueMs.reset();
            // Here the timer is no reply's limit but the pause after a sent message, so its end is
            // the normal way back to ready.
            if (m_status == ModemEnum::MODEM_STATUS_WAIT_AFTER_MESSAGE) {
                setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
            } else if (calling
                       && (m_status == ModemEnum::MODEM_STATUS_IN_CALLING
                           || m_status == ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL)) {
                // An unanswered call is hung up without waiting for the reply. sendCommandLocked
                // loads the timer, and it has to be cleared again at once, because the bring-up
                // starts only with an idle timer.
                sendCommandLocked(outbox, "ATH\r\n", m_status, ReplyTicks);
                m_responseTimer.dueMs.reset();
                queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("DISCONNECTED")))});
                setStatusLocked(outbox, ModemEnum::MODEM_STATUS_RESET);
            } else if (m_status != ModemEnum::MODEM_STATUS_RESET) {
                // In any other status the modem has gone silent, and the bring-up starts again
                // from AT. Nothing is printed, since there is no reply to show.
                errorResetLocked(outbox, boost::none, false);
            }
        } else if (m_responseTimer.idle() && m_status == ModemEnum::MODEM_STATUS_WAIT_AFTER_MESSAGE) {
            // An OK that comes in during the pause clears the timer in replyOk. Without this
            // branch the status would then stay in the pause with nothing to end it.
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
        }
        // The moment is set by replyNoCarrier when a call of our own drops.
        if (m_redialAtMs && now >= *m_redialAtMs) {
            m_redialAtMs.reset();
            dialLocked(outbox);
            queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("RECALLED")))});
        }
        if (modemType() == ModemEnum::MODEM_TYPE_SMS) {
            bool turnEnds = false;
            if (m_pollTimer.expired(now)) {
                // A poll that falls due while the modem is busy waits,
                // expired, until it is ready: only the poll loads its timer
                // again, and a poll dropped here would be the last one.
                if (m_status == ModemEnum::MODEM_STATUS_READY) {
                    m_pollTimer.dueMs.reset();
                    pollLocked(outbox);
                } else {
                    turnEnds = true;
                }
            }
            // A poll sent just above has changed the status, so poll and message never go out in
            // the same turn. An unknown signal holds the queue back until a signal reply brings a
            // value.
            if (!turnEnds && m_status == ModemEnum::MODEM_STATUS_READY && m_responseTimer.idle()
                && m_networkSignal != SignalUnknown) {
                setStatusLocked(outbox, ModemEnum::MODEM_STATUS_CHECK_SENDING_MSG);
                // A body still held was not confirmed, for example because a reset came in
                // between, and goes out again before anything new is taken from the queue. With no
                // body and an empty queue the pending count is set back to 0.
                if (!m_smsBody.isEmpty())
                    sendCommandLocked(outbox, m_cmgsCommand, ModemEnum::MODEM_STATUS_SENDING_HEADER_MSG, ReplyTicks);
                else if (m_smsQueue.empty())
                    m_pendingSms = 0;
                else
                    sendNextMessageLocked(outbox);
                // The status is unchanged only when nothing was sent; without the way back to
                // ready, polling and sending would stop.
                if (m_status == ModemEnum::MODEM_STATUS_CHECK_SENDING_MSG)
                    setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
            }
        }
    }
    deliver(outbox);
}

// ---- Messages out ----

void Modem::enqueueSms(const SmsRequest& request)
{
    // Queues one item for each phone number. An event without a bib or a time is dropped silently,
    // as is any event when the modem is not in SMS mode.
    if (modemType() != ModemEnum::MODEM_TYPE_SMS || request.bibNumber == 0 || !request.ticks)
        return;
    const bool receivedByModem =
        request.physicalChannel == Qiv3Enum::QSMS_CODE || request.physicalChannel == Qiv3Enum::QRADIO_MODEM_CODE;
    // An event that itself came in over the text or radio modem is not sent on, so that two
    // stations do not pass it back and forth. The keyboard flag lifts this.
    if (!(request.flags & KeyboardFlag) && receivedByModem)
        return;
    // Laps up to 240 and the stop are sent. The limit also keeps a lap 255 from reading like the
    // stop, which the record writes as 255.
    if (request.logicalChannel > HighestQueuedLap && request.logicalChannel != Qiv3Enum::QSTOP)
        return;
    if (request.run >= FirstLongRun) {
        // The receiver reads records of a fixed length.
        qCInfo(lcSerial) << "Text message of bib" << request.bibNumber << "not queued: run" << request.run
                         << "does not fit the record";
        return;
    }
    // The port reads the open race's table: outside the modem's lock.
    const auto channelCode = port(&Ports::channelCode);
    const QByteArray code = channelCode ? channelCode(request.physicalChannel) : QByteArray();
    QMutexLocker lock(&m_mutex);
    for (const QString& number : qAsConst(m_phoneNumbers)) {
        // A cleared number leaves an empty place in the list.
        if (number.isEmpty())
            continue;
        // The item keeps the channel code, so building its record later under the lock needs no
        // port. With three numbers one event adds three items and raises the pending count by
        // three.
        m_smsQueue.push_back(SmsItem{request, number, code});
        ++m_pendingSms;
    }
}

std::vector<Modem::SmsItem> Modem::queuedSms() const
{
    QMutexLocker lock(&m_mutex);
    return std::vector<SmsItem>(m_smsQueue.begin(), m_smsQueue.end());
}

uint Modem::pendingSms() const
{
    QMutexLocker lock(&m_mutex);
    return m_pendingSms;
}

QByteArray Modem::smsRecord(const SmsRequest& event, const QByteArray& channelCode)
{
    // The record is the modems' common event text with one more character, the tenth of a second:
    // 36 characters for a run below 1000. An event without a time is written with 0 ticks.
    const uint channel = event.logicalChannel == Qiv3Enum::QSTOP ? StopFieldValue : event.logicalChannel;
    const qint64 ticks = event.ticks.value_or(0);
    QByteArray record =
        SerialRecords::modemEventText(event.kind, event.bibNumber, channel, channelCode, event.run, ticks);
    uint tenThousandths = 0;
    uint seconds = 0;
    uint minutes = 0;
    uint hours = 0;
    DateTime::ticksToTime(ticks, tenThousandths, seconds, minutes, hours);
    // The first of the four decimals: 4567 ten-thousandths give '4'.
    record.append(char('0' + tenThousandths / 1000));
    return record;
}

QByteArray Modem::scrambleRecord(const QByteArray& record)
{
    return SmsListing::scrambleRecord(record);
}

boost::optional<QByteArray> Modem::unscrambleBody(const QByteArray& line)
{
    return SmsListing::unscrambleBody(line);
}

void Modem::sendNextMessageLocked(Outbox& outbox)
{
    // The queue must not be empty. The item leaves it before the modem has accepted anything; from
    // here on m_cmgsCommand and m_smsBody hold the message, and replyOk clears the body once it is
    // confirmed.
    const SmsItem item = m_smsQueue.front();
    m_smsQueue.pop_front();
    // The count is unsigned and must not go below 0.
    if (m_pendingSms > 0)
        --m_pendingSms;
    const QString event = Utils::getLogicalChannelString(item.event.logicalChannel, 0);
    const QVector<QPair<int, QString>> lines{
        {1, tr("Sending %1:").arg(item.phoneNumber) + QStringLiteral("\r\n")},
        plainLine(tr("Num:%1 Event:%2").arg(item.event.bibNumber).arg(event))};
    queuePrint(outbox, lines);
    m_cmgsCommand = "AT+CMGS=\"" + item.phoneNumber.toLatin1() + "\"\r";
    m_smsBody = scrambleRecord(smsRecord(item.event, item.channelCode));
    // Only the header goes out now. The body follows in replyPrompt when the modem asks for it.
    sendCommandLocked(outbox, m_cmgsCommand, ModemEnum::MODEM_STATUS_SENDING_HEADER_MSG, ReplyTicks);
}

// ---- Errors ----

void Modem::errorResetLocked(Outbox& outbox, const boost::optional<QByteArray>& reply, bool print)
{
    // An error is printed once and then not again until a message has gone through, so a modem
    // that keeps failing does not fill the paper.
    if (!m_errorReported && print && reply) {
        QVector<QPair<int, QString>> lines{plainLine(tr("MODEM: %1").arg(tr("ERROR")))};
        // Blanks and colons before the reason are dropped: ": 500" prints as "500". If nothing is
        // left, only the error line is printed.
        int first = 0;
        while (first < reply->size() && (reply->at(first) == ' ' || reply->at(first) == ':'))
            ++first;
        const QString rest = QString::fromLatin1(reply->mid(first));
        if (!rest.isEmpty())
            lines.append(plainLine(rest));
        queuePrint(outbox, lines);
        m_errorReported = true;
    }
    m_networkOperator.clear();
    outbox.operatorChanged = true;
    // The unknown signal also stops sending until the bring-up has asked for it again. The message
    // being sent stays in m_smsBody and is tried again afterwards.
    m_networkSignal = SignalUnknown;
    outbox.signalChanged = true;
    setStatusLocked(outbox, ModemEnum::MODEM_STATUS_RESET);
    // With an idle timer the next service turn starts the bring-up.
    m_responseTimer.dueMs.reset();
    // A dial in the middle of the initialisation would be taken for its
    // reply.
    m_redialAtMs.reset();
}

void Modem::errorReset(const boost::optional<QByteArray>& reply, bool print)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        errorResetLocked(outbox, reply, print);
    }
    deliver(outbox);
}

// ---- Replies ----

void Modem::replyOk()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        // The awaited reply is here. The branches that send another command or begin a pause load
        // the timer again.
        m_responseTimer.dueMs.reset();
        switch (m_status) {
        case ModemEnum::MODEM_STATUS_SENDING_AT:
        case ModemEnum::MODEM_STATUS_SENDING_ATF:
        case ModemEnum::MODEM_STATUS_SENDING_ATE:
        case ModemEnum::MODEM_STATUS_SENDING_ATCNUM:
        case ModemEnum::MODEM_STATUS_SENDING_ATCMGF:
        case ModemEnum::MODEM_STATUS_SENDING_ATCNMI:
            // Adding 1 relies on the enum: the value after each of these statuses must be the one
            // that says the command is done. Keep them adjacent when adding a status.
            setStatusLocked(outbox, Status(m_status + 1));
            break;
        case ModemEnum::MODEM_STATUS_SENDING_ATCREG:
            // The status stays until initStepLocked sees this moment pass, which gives the modem
            // 600 ms before the next command.
            m_registeredAtMs = m_ports.nowMs() + RegistrationSettleMs;
            break;
        case ModemEnum::MODEM_STATUS_SENDING_ATCMGL:
        case ModemEnum::MODEM_STATUS_SENDING_CMGD:
            // The listed messages are deleted one by one, each OK sending the next deletion. With
            // a highest index of 3 the indices 1, 2 and 3 are deleted; then 4 is past the end, the
            // highest index goes back to 0 and the modem is ready. 0 means that nothing was
            // listed.
            if (m_highestListedIndex != 0 && m_highestListedIndex >= m_nextDeleteIndex) {
                sendCommandLocked(outbox, "AT+CMGD=" + QByteArray::number(m_nextDeleteIndex) + "\r",
                                  ModemEnum::MODEM_STATUS_SENDING_CMGD, ReplyTicks);
                ++m_nextDeleteIndex;
            } else {
                m_highestListedIndex = 0;
                setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
            }
            break;
        case ModemEnum::MODEM_STATUS_SENDING_MSG: {
            m_errorReported = false;
            m_bodyRetries = 0;
            // The empty body is what lets serviceTurn take the next message from the queue.
            m_smsBody.clear();
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_WAIT_AFTER_MESSAGE);
            queuePrint(outbox, {plainLine(tr("Message sent"))});
            // The response timer serves as the 10 s pause before the modem counts as ready again.
            loadTimer(m_responseTimer, WaitAfterMessageTicks);
            break;
        }
        case ModemEnum::MODEM_STATUS_CHECK_ERROR:
            if (m_bodyRetries <= MostBodyRetries)
                sendCommandLocked(outbox, m_cmgsCommand, ModemEnum::MODEM_STATUS_SENDING_HEADER_MSG, ReplyTicks);
            break;
        default:
            break;
        }
    }
    deliver(outbox);
}

void Modem::replyError(const QByteArray& reply)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        // How serious an error is depends on the command it answers: some steps of the bring-up
        // may fail, a message is tried again, and everything else resets the modem.
        switch (m_status) {
        case ModemEnum::MODEM_STATUS_SENDING_ATCNUM:
            // A modem that cannot tell its own number is still usable, so the bring-up goes on
            // with an empty one. The signal is sent only if there was a number before.
            if (!m_simNumber.isEmpty())
                outbox.simChanged = true;
            m_simNumber.clear();
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_SENT_ATCNUM);
            break;
        case ModemEnum::MODEM_STATUS_SENDING_ATCSMS:
        case ModemEnum::MODEM_STATUS_SENDING_ATCNMI:
        case ModemEnum::MODEM_STATUS_SENDING_ATCOPS:
            // Relies on the same neighbouring enum values as replyOk.
            setStatusLocked(outbox, Status(m_status + 1));
            break;
        case ModemEnum::MODEM_STATUS_SENDING_ATCMGL:
            // A failed listing or deletion prompts no reset here for the listing: the next poll
            // asks again.
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
            break;
        case ModemEnum::MODEM_STATUS_SENDING_MSG:
            // Failures 1 to 4 send the header again, which leads to a new prompt and the same
            // body. The fifth sets the count back to 0 and resets the modem.
            ++m_bodyRetries;
            if (m_bodyRetries > MostBodyRetries) {
                m_bodyRetries = 0;
                const uint mask = channelMaskOf(modemSerialType());
                const auto send = m_ports.send;
                // The modem may still be waiting for the rest of a body and would take the next AT
                // command as its text, so the body is ended first.
                if (mask != 0)
                    outbox.actions.push_back([send, mask] {
                        if (send)
                            send(mask, QByteArray(1, EndOfText));
                    });
                showNotSentLocked(outbox);
                errorResetLocked(outbox, reply, true);
            } else {
                sendCommandLocked(outbox, m_cmgsCommand, ModemEnum::MODEM_STATUS_SENDING_HEADER_MSG, ReplyTicks);
            }
            break;
        default:
            errorResetLocked(outbox, reply, true);
            break;
        }
    }
    deliver(outbox);
}

void Modem::replyPrompt()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        // The body is sent only in answer to the header; a prompt in any other status is ignored.
        if (m_status == ModemEnum::MODEM_STATUS_SENDING_HEADER_MSG)
            sendCommandLocked(outbox, m_smsBody, ModemEnum::MODEM_STATUS_SENDING_MSG, BodyReplyTicks);
    }
    deliver(outbox);
}

void Modem::replySignalQuality(const QByteArray& reply)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        const QByteArray text = afterPrefix(reply);
        bool ok = false;
        // The first number is the strength: "+CSQ: 17,99" gives 17.
        const int value = text.left(text.indexOf(',')).trimmed().toInt(&ok);
        // A usable value clears the count of misses, so only misses in a row add up. Until the
        // fourth one the last good value stays in place.
        if (ok && value != SignalUnknown && value >= 0) {
            m_networkSignal = value;
            m_signalMisses = 0;
        } else if (++m_signalMisses > MostSignalMisses) {
            m_networkSignal = SignalUnknown;
        }
        outbox.signalChanged = true;
        // The next poll is counted from this reply and not from the moment the question was sent.
        loadTimer(m_pollTimer, PollTicks);
        m_responseTimer.dueMs.reset();
        // This ends both a poll for the signal and the last step of the bring-up.
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
    }
    deliver(outbox);
}

void Modem::replyOperator(const QByteArray& reply)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        const QList<QByteArray> fields = SmsListing::quotedFields(reply);
        // The name is the first quoted field. A reply without one leaves the name empty, and the
        // bring-up goes on all the same.
        m_networkOperator = fields.isEmpty() ? QString() : QString::fromUtf8(fields.first());
        outbox.operatorChanged = true;
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_SENT_ATCOPS);
    }
    deliver(outbox);
}

void Modem::replyOwnNumber(const QByteArray& reply)
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        const QList<QByteArray> fields = SmsListing::quotedFields(reply);
        // The number is the second quoted field, after the name stored with it.
        m_simNumber = fields.size() > 1 ? QString::fromUtf8(fields.at(1)) : QString();
        outbox.simChanged = true;
        // Only a reply that was awaited moves the status, so a late one cannot throw the modem
        // back into the bring-up.
        if (m_status == ModemEnum::MODEM_STATUS_SENDING_ATCNUM)
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_SENT_ATCNUM);
    }
    deliver(outbox);
}

void Modem::replyMessageService()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_SENT_ATCSMS);
    }
    deliver(outbox);
}

void Modem::replyMessageListed(QByteArray listing)
{
    {
        QMutexLocker lock(&m_mutex);
        // More entries or the closing OK are still to come, so the wait starts afresh with each
        // entry.
        loadTimer(m_responseTimer, ReplyTicks);
    }
    uint index = 0;
    // checkSms takes m_mutex itself, so it has to run between the two locked steps.
    checkSms(listing, &index, false);
    QMutexLocker lock(&m_mutex);
    // The highest index over all entries is kept. After entries 2 and 5 the closing OK makes
    // replyOk delete everything from 1 to 5.
    m_highestListedIndex = qMax(m_highestListedIndex, index);
    m_nextDeleteIndex = 1;
}

bool Modem::checkSms(QByteArray& buffer, uint* index, bool acceptRead)
{
    // Takes one message out of the buffer. The result is true while text is left there, so that a
    // caller can go on with the next message; it is false when no message was found.
    const boost::optional<SmsListing::Message> message = SmsListing::takeMessage(buffer, acceptRead, index);
    if (!message)
        return false;
    // The port reads the open race: outside the modem's lock.
    const auto programType = port(&Ports::programType);
    const int program = programType ? programType() : -1;
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        bool fromPhoneList = false;
        for (const QString& number : qAsConst(m_phoneNumbers))
            fromPhoneList = fromPhoneList || SmsListing::isSameNumber(message->sender, number);
        const boost::optional<QByteArray> record = SmsListing::unscrambleBody(message->line);
        // A text counts as an event only if its sender is in the phone list, its line can be
        // unscrambled and the record starts with 'R'. Any other text is printed.
        if (fromPhoneList && record && record->at(0) == 'R') {
            // The display is forced only for program types 0 and 1, and only when the setting asks
            // for it.
            const bool forceDisplay = (program == 0 || program == 1) && forceDisplayboardOnStopModem();
            const auto receive = m_ports.receiveRecord;
            const QByteArray taken = *record;
            outbox.actions.push_back([receive, taken, forceDisplay] {
                if (receive)
                    receive(taken, forceDisplay);
            });
        } else {
            // Anyone may text the modem's number: only the phone list's
            // numbers feed the race.
            queuePrint(outbox, {{0, QString::fromLatin1(message->line) + QStringLiteral("\r\n")}});
            if (!fromPhoneList)
                qCInfo(lcSerial) << "Text message from" << message->sender << "not in the phone list: printed, not taken";
        }
    }
    deliver(outbox);
    return !buffer.isEmpty();
}

void Modem::replyRing()
{
    // While the settings menu is open the call is only shown as incoming; otherwise it is answered
    // at once.
    if (inMenuSetting())
        ringReceived();
    else
        answerModem();
    Outbox outbox;
    queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("CALL")))});
    deliver(outbox);
}

void Modem::replyConnect()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        // The status before the connection tells who called: after an answer it is the other
        // side's call, in any other case it counts as our own.
        setStatusLocked(outbox, m_status == ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL
                                    ? ModemEnum::MODEM_STATUS_CONNECTED_ANSWER
                                    : ModemEnum::MODEM_STATUS_CONNECTED_CALL);
        const auto showInfo = m_ports.showInfo;
        const QString text = tr("MODEM CONNECTED");
        outbox.actions.push_back([showInfo, text] {
            if (showInfo)
                showInfo(text, InfoMs, ProgressColour);
        });
        queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("CONNECTED")))});
    }
    deliver(outbox);
}

void Modem::replyNoCarrier()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        m_responseTimer.dueMs.reset();
        showNotSentLocked(outbox);
        queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("DISCONNECTED")))});
        const bool hasNumber = !m_phoneNumbers.isEmpty() && !m_phoneNumbers.first().isEmpty();
        // A dropped call of our own is dialled again after 1 s. Until then the status stays
        // connected, and disconnectingModem tells this case by the redial moment being set.
        if (m_status == ModemEnum::MODEM_STATUS_CONNECTED_CALL && hasNumber)
            m_redialAtMs = m_ports.nowMs() + RedialDelayMs;
        else
            setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
    }
    deliver(outbox);
}

// ---- Calls ----

void Modem::dialLocked(Outbox& outbox)
{
    if (modemSerialType() == ModemEnum::SER_NONE)
        return;
    // Only the first number of the list is called; an empty first place is not skipped in favour
    // of the next.
    const QString number = m_phoneNumbers.isEmpty() ? QString() : m_phoneNumbers.first();
    if (number.isEmpty()) {
        const auto showInfo = m_ports.showInfo;
        const QString text = tr("No phone number to call");
        outbox.actions.push_back([showInfo, text] {
            if (showInfo)
                showInfo(text, InfoMs, ErrorColour);
        });
        return;
    }
    // If no connection comes within 60 s, serviceTurn hangs up and resets the modem.
    sendCommandLocked(outbox, "ATD " + number.toLatin1() + "\r\n", ModemEnum::MODEM_STATUS_IN_CALLING, CallTicks);
}

void Modem::sendCallingModem()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        dialLocked(outbox);
    }
    deliver(outbox);
}

void Modem::answerModem()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        // Connecting may take up to 60 s, after which serviceTurn hangs up.
        if (modemSerialType() != ModemEnum::SER_NONE)
            sendCommandLocked(outbox, "ATA\r", ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL, CallTicks);
    }
    deliver(outbox);
}

void Modem::ringReceived()
{
    setStatus(ModemEnum::MODEM_STATUS_INCOMING_CALL);
}

void Modem::disconnectingModem()
{
    // The pauses below add up to about 6 s for a connected call, so the ports are copied and the
    // lock is released first; replies and service turns need it meanwhile.
    Ports ports;
    bool connected = false;
    {
        QMutexLocker lock(&m_mutex);
        const bool inCall = m_status == ModemEnum::MODEM_STATUS_IN_CALLING
                            || m_status == ModemEnum::MODEM_STATUS_CONNECTED_CALL
                            || m_status == ModemEnum::MODEM_STATUS_INCOMING_CALL
                            || m_status == ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL;
        if (modemType() != ModemEnum::MODEM_TYPE_CALLING || modemSerialType() == ModemEnum::SER_NONE || !inCall)
            return;
        // Otherwise the timer could run out during the pauses, and serviceTurn would send its own
        // hang-up in between.
        m_responseTimer.dueMs.reset();
        // A call that dropped and waits for its redial has no line to
        // escape from; closing also calls the redial off.
        const bool dropped = m_redialAtMs.has_value();
        m_redialAtMs.reset();
        connected = m_status == ModemEnum::MODEM_STATUS_CONNECTED_CALL && !dropped;
        ports = m_ports;
    }
    const uint mask = channelMaskOf(modemSerialType());
    const auto send = [&](const QByteArray& bytes) {
        if (ports.send)
            ports.send(mask, bytes);
    };
    const auto sleep = [&](ulong ms) {
        if (ports.sleepMs)
            ports.sleepMs(ms);
    };
    if (ports.showInfo)
        ports.showInfo(tr("Wait please...."), WaitInfoMs, ProgressColour);
    sleep(20);
    if (connected) {
        // The escape back to command mode wants a pause around each "+".
        send("+");
        sleep(500);
        send("+");
        sleep(500);
        send("+");
        // The modem needs silence after the last "+" before it takes commands again; ATH sent too
        // early would go to the other side as data.
        sleep(5000);
    }
    send("ATH\r\n");
    Outbox outbox;
    queuePrint(outbox, {plainLine(tr("MODEM: %1").arg(tr("DISCONNECTED")))});
    {
        QMutexLocker lock(&m_mutex);
        // Set only after the hang-up has been sent, so that no new work starts during the pauses.
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_READY);
    }
    deliver(outbox);
}

bool Modem::modemInCalling() const
{
    // The range test relies on the enum keeping all statuses of a call between these two.
    const Status status = modemStatus();
    return modemType() == ModemEnum::MODEM_TYPE_CALLING && status >= ModemEnum::MODEM_STATUS_IN_CALLING
           && status <= ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL;
}

// Starts the bring-up again without reporting an error: unlike errorReset it keeps the operator
// and the signal. The redial is called off so that it cannot fall into the bring-up.
void Modem::modemStatusReset()
{
    Outbox outbox;
    {
        QMutexLocker lock(&m_mutex);
        setStatusLocked(outbox, ModemEnum::MODEM_STATUS_RESET);
        m_responseTimer.dueMs.reset();
        m_redialAtMs.reset();
    }
    deliver(outbox);
}

// ---- Phone numbers ----

QString Modem::getPhoneNumber(int index) const
{
    QMutexLocker lock(&m_mutex);
    // An index outside the list gives an empty text.
    return index >= 0 && index < m_phoneNumbers.size() ? m_phoneNumbers.at(index) : QString();
}

void Modem::setPhoneNumber(int index, const QString& value)
{
    const QString number = value.trimmed();
    // A cleared field removes its number; the place stays, so that the
    // page's other fields keep theirs.
    if (number.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (index >= 0 && index < m_phoneNumbers.size())
            m_phoneNumbers[index].clear();
        return;
    }
    // A refused number leaves the list as it was.
    if (!isValidPhoneNumber(number)) {
        if (const auto showInfo = port(&Ports::showInfo))
            showInfo(tr("Phone number not valid: up to %1 digits, \"+\" allowed first")
                                 .arg(MaxPhoneNumberLength),
                             InfoMs, ErrorColour);
        return;
    }
    QMutexLocker lock(&m_mutex);
    // An index outside the list appends: index 5 in a list of two becomes index 2.
    if (index >= 0 && index < m_phoneNumbers.size())
        m_phoneNumbers[index] = number;
    else
        m_phoneNumbers.append(number);
}

void Modem::resetListPhoneNumber()
{
    QMutexLocker lock(&m_mutex);
    m_phoneNumbers.clear();
}

QVariantList Modem::getListPhoneNumber() const
{
    QVariantList list;
    // phoneNumbers returns a copy, so the loop runs without the lock.
    for (const QString& number : phoneNumbers())
        list.append(number);
    return list;
}

QStringList Modem::phoneNumbers() const
{
    QMutexLocker lock(&m_mutex);
    return m_phoneNumbers;
}

void Modem::setPhoneNumbers(const QStringList& numbers)
{
    // Replaces the whole list. Unlike setPhoneNumber it keeps no empty places, so later numbers
    // move up: an empty entry followed by "123" leaves "123" at index 0.
    QStringList kept;
    QStringList refused;
    for (const QString& entry : numbers) {
        const QString number = entry.trimmed();
        if (number.isEmpty())
            continue;
        if (isValidPhoneNumber(number))
            kept.append(number);
        else
            refused.append(number.left(MaxPhoneNumberLength + 1));
    }
    {
        QMutexLocker lock(&m_mutex);
        m_phoneNumbers = kept;
    }
    // Reported after the lock is released, since port takes it again.
    if (!refused.isEmpty()) {
        qCWarning(lcSerial) << "Phone numbers left out of the modem's list:" << refused;
        if (const auto showInfo = port(&Ports::showInfo))
            showInfo(tr("Phone numbers not valid left out: %1").arg(refused.join(QStringLiteral(", "))),
                             InfoMs, ErrorColour);
    }
}

} // namespace Kx::Qiv3::UI
