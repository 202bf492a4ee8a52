// The GSM modem driven through its reply operations as a modem answers
// them: the initialisation on each line, polling, the message queue and its
// scrambled records, retries, the listing and deletion of received
// messages, calls, and many timing threads queueing at once.
#include "serial/modem.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/serialenum.h"
#include "core/timingconstants.h"
#include "paperrecorder.h"
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <map>
#include <thread>

namespace modem_test {

using namespace Kx::Qiv3;
using UI::DateTime;
using UI::Modem;

// Plays the modem hardware and the clock by hand around a Modem. A call of serviceTurn() makes it
// write bytes to the send port, the fixture records them, and the test takes them and calls the
// matching reply operation, which moves the status on. The fixture's time passes only through
// advance(), so timeouts, waits and polls fall due at the moment a test picks. Tests that need a
// ready modem run initialise() first. The record tests use the static functions alone, and the
// last test swaps in ports of its own to run the same exchange across threads.
constexpr uint Stop = Qiv3Enum::QSTOP;
// One number has its country code and the other has none. The receiving cases depend on that
// difference: they list the second number with +39 in front and expect a match.
const QString FirstNumber = QStringLiteral("+393331234567");
const QString SecondNumber = QStringLiteral("3407654321");

// Ticks since midnight, to be added to the ticks of a date. The last argument counts
// ten-thousandths of a second, not milliseconds: .1234 is passed as 1234.
qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 tenThousandths)
{
    return hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond
        + tenThousandths * TicksPerTenThousandth;
}

// The stop of the worked example: bib 12, run 1, stop line, 10:15:30.1234
// on 5 March 2024.
Modem::SmsRequest exampleStop()
{
    Modem::SmsRequest request;
    request.kind = '0';
    request.bibNumber = 12;
    request.run = 1;
    // The fixture's channelCode port turns physical channel 3 into "015", the code that the
    // expected records are built with.
    request.physicalChannel = 3;
    request.logicalChannel = Stop;
    request.ticks = DateTime::dateToTicks(5, 3, 2024) + clockTicks(10, 15, 30, 1234);
    return request;
}

// What a GSM modem answers to each command, as the input worker hands it
// to the modem's reply operations.
void answer(Modem& modem, const QByteArray& command)
{
    // A message header gets the prompt and not an OK, because its body has to follow. Commands
    // without a branch of their own get a plain OK, so a listing request answered here means that
    // no message is stored. The number, operator and signal 17 are the values that the
    // initialisation tests check.
    if (command == "AT+CNUM\r")
        modem.replyOwnNumber("+CNUM: \"\",\"+390000000001\",145");
    else if (command == "AT+CSMS=1\r")
        modem.replyMessageService();
    else if (command == "AT+COPS?\r")
        modem.replyOperator("+COPS: 0,0,\"NET ONE\"");
    else if (command == "AT+CSQ\r")
        modem.replySignalQuality("+CSQ: 17,99");
    else if (command.startsWith("AT+CMGS="))
        modem.replyPrompt();
    else
        modem.replyOk();
}

// Records what the modem does through its ports. The lists are guarded by m_mutex and the clock is
// atomic, so the ports can be called from another thread. Only takeSent() empties its list;
// masks(), infos(), received() and printed() give everything since the test began, so counts taken
// from them add up over its steps.
class ModemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        printer.setIsEnabled(true);
        ports.send = [this](uint mask, const QByteArray& bytes) {
            QMutexLocker lock(&m_mutex);
            m_sent.append(bytes);
            m_masks.append(mask);
        };
        ports.printer = [this]() -> UI::PrintOutput* { return &printer; };
        ports.nowMs = [this] { return m_now.load(); };
        // The wait is noted but not slept, and the clock stays where it is: a pause inside the
        // modem costs no test time and makes no poll or timeout fall due.
        ports.sleepMs = [this](ulong ms) {
            QMutexLocker lock(&m_mutex);
            m_sleeps.append(int(ms));
        };
        ports.receiveRecord = [this](const QByteArray& record, bool forceDisplay) {
            QMutexLocker lock(&m_mutex);
            m_received.append(record);
            m_forced.append(forceDisplay);
        };
        ports.showInfo = [this](const QString& text, int, const QString& colour) {
            QMutexLocker lock(&m_mutex);
            m_infos.append(text + QLatin1Char('|') + colour);
        };
        // Two different codes, so that a record built with the wrong physical channel does not
        // match the expected "015".
        ports.channelCode = [](uint physicalChannel) {
            return physicalChannel == 3 ? QByteArray("015") : QByteArray("001");
        };
        ports.programType = [] { return 0; };
        modem.setPorts(ports);
        modem.setModemSerialType(ModemEnum::SER_PCA);
        modem.setModemType(ModemEnum::MODEM_TYPE_SMS);
    }

    // Copies and clears under one lock, so a command is handed out once. An empty result after a
    // turn therefore means that nothing was sent since the previous call.
    QVector<QByteArray> takeSent()
    {
        QMutexLocker lock(&m_mutex);
        const QVector<QByteArray> sent = m_sent;
        m_sent.clear();
        return sent;
    }
    // Taking the sent bytes leaves the masks alone, so this covers every write since the start and
    // its indexes do not line up with a later takeSent().
    QVector<uint> masks()
    {
        QMutexLocker lock(&m_mutex);
        return m_masks;
    }
    QStringList infos()
    {
        QMutexLocker lock(&m_mutex);
        return m_infos;
    }
    QVector<QByteArray> received()
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }
    QString printed() const { return paper.text(); }
    // Moves the clock only. What has fallen due happens at the next serviceTurn().
    void advance(qint64 ms) { m_now += ms; }

    // Service turns, each command answered, until the modem is ready;
    // the commands in order.
    QVector<QByteArray> initialise()
    {
        QVector<QByteArray> commands;
        // The limit of 40 turns ends the loop for a modem that does not get ready; the caller's
        // own checks then fail instead of the test hanging. A modem that is ready already returns
        // an empty list.
        for (int turn = 0; turn < 40 && modem.modemStatus() != ModemEnum::MODEM_STATUS_READY; ++turn) {
            modem.serviceTurn();
            // The loop runs over a copy. A command sent from within a reply lands in the emptied
            // list and is taken on the next turn.
            for (const QByteArray& command : takeSent()) {
                commands.append(command);
                answer(modem, command);
            }
            // Long enough for the pause after the registration command, which is over after 600
            // ms. The commands have been answered by now, so the step makes no reply late.
            advance(700);
        }
        return commands;
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    Modem modem;
    // The ports the modem was given; a test may change one and give them
    // again.
    Modem::Ports ports;

private:
    QMutex m_mutex;
    std::atomic<qint64> m_now{1000000};
    QVector<QByteArray> m_sent;
    QVector<uint> m_masks;
    QVector<int> m_sleeps;
    QVector<QByteArray> m_received;
    QVector<bool> m_forced;
    QStringList m_infos;
};

// ---- Initialisation ----

struct InitCase
{
    const char* name;
    ModemEnum::ModemSerialType line;
    uint mask;
    QVector<QByteArray> commands;
};

class ModemInitialisation : public ModemTest, public testing::WithParamInterface<InitCase>
{};

TEST_P(ModemInitialisation, RunsItsCommandsToReady)
{
    const InitCase& row = GetParam();
    // Replaces the line chosen in SetUp(), and has to come before the first turn, as the line
    // decides both the mask and the commands.
    modem.setModemSerialType(row.line);
    EXPECT_EQ(initialise(), row.commands);
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_READY);
    EXPECT_EQ(modem.networkOperator(), QStringLiteral("NET ONE"));
    // The first value of "+CSQ: 17,99" is the signal; the 99 after the comma does not count.
    EXPECT_EQ(modem.networkSignal(), 17);
    for (uint mask : masks())
        EXPECT_EQ(mask, row.mask);
}

const QVector<QByteArray> LineCommands{"AT\r",       "AT&F\r",      "ATE0\r",     "AT+CREG=1\r", "AT+CNUM\r",
                                       "AT+CMGF=1\r", "AT+CSMS=1\r", "AT+COPS?\r", "AT+CSQ\r"};

// Both serial lines run the same nine commands and differ in the mask only. The USB modem runs
// eight: AT^CURC=0 takes the place of AT&F, and AT+CNUM is left out, so over USB the SIM's own
// number is not asked for.
INSTANTIATE_TEST_SUITE_P(
    Lines, ModemInitialisation,
    testing::Values(InitCase{"lineA", ModemEnum::SER_PCA, SerialEnum::SERIAL_CHANNEL_PCA, LineCommands},
                    InitCase{"lineB", ModemEnum::SER_PCB, SerialEnum::SERIAL_CHANNEL_PCB, LineCommands},
                    InitCase{"usb",
                             ModemEnum::MODEM_USB,
                             SerialEnum::SERIAL_CHANNEL_MODEM,
                             {"AT\r", "AT^CURC=0\r", "ATE0\r", "AT+CREG=1\r", "AT+CMGF=1\r", "AT+CSMS=1\r",
                              "AT+COPS?\r", "AT+CSQ\r"}}),
    [](const testing::TestParamInfo<InitCase>& param) { return std::string(param.param.name); });

TEST_F(ModemTest, NothingIsSentWithoutALineAndTheSimNumberComesFromItsReply)
{
    modem.setModemSerialType(ModemEnum::SER_NONE);
    modem.serviceTurn();
    EXPECT_TRUE(takeSent().isEmpty());
    modem.setModemSerialType(ModemEnum::SER_PCA);
    initialise();
    // The reply has two quoted fields, and the number is the second; the first one is empty here.
    EXPECT_EQ(modem.simNumber(), QStringLiteral("+390000000001"));
}

TEST_F(ModemTest, RegistrationSettlesBeforeTheNextCommand)
{
    // Four turns send AT, AT&F, ATE0 and AT+CREG=1, each answered with OK. After the last OK the
    // status stays at the registration step, and a turn at the same clock time sends nothing.
    for (int step = 0; step < 4; ++step) {
        modem.serviceTurn();
        if (!takeSent().isEmpty())
            modem.replyOk();
    }
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_SENDING_ATCREG);
    modem.serviceTurn();
    EXPECT_TRUE(takeSent().isEmpty());
    advance(600);
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CNUM\r"});
}

TEST_F(ModemTest, AMissingReplyStartsOverAndAnErrorIsPrintedOnce)
{
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT\r"});
    // Ten seconds without a reply use up the time allowed. That turn only resets the modem and
    // forgets the signal; the first command goes out again on the turn after it.
    advance(10 * 1000);
    modem.serviceTurn();
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_RESET);
    EXPECT_EQ(modem.networkSignal(), Modem::SignalUnknown);
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT\r"});
    modem.replyError(": +CME ERROR: 10");
    modem.serviceTurn();
    modem.replyError("ERROR");
    // Two errors arrive and one line is printed, with the text of the first. A modem that keeps
    // failing does not fill the paper.
    EXPECT_EQ(printed().count(QStringLiteral("MODEM: ERROR")), 1);
    EXPECT_TRUE(printed().contains(QStringLiteral("+CME ERROR: 10")));
}

// ---- Polling ----

TEST_F(ModemTest, PollingListsAllThenAlternatesSignalAndUnreadMessages)
{
    initialise();
    QVector<QByteArray> polls;
    // Each step of ten seconds makes one poll due. The full listing is asked for once, at the
    // first poll; later listings ask for unread messages only. The answers bring the modem back to
    // ready, without which the next poll would be held back.
    for (int poll = 0; poll < 4; ++poll) {
        advance(10 * 1000);
        modem.serviceTurn();
        for (const QByteArray& command : takeSent()) {
            polls.append(command);
            answer(modem, command);
        }
    }
    EXPECT_EQ(polls, (QVector<QByteArray>{"AT+CMGL=\"ALL\"\r", "AT+CSQ\r", "AT+CMGL=\"REC UNREAD\"\r", "AT+CSQ\r"}));
}

// A poll that falls due while a message goes out is made once the modem is
// ready again, and the polls go on after it: received messages are still
// listed.
TEST_F(ModemTest, APollDueWhileAMessageGoesOutIsMadeWhenReady)
{
    initialise();
    modem.setPhoneNumbers({FirstNumber});
    modem.enqueueSms(exampleStop());
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CMGS=\"+393331234567\"\r"});
    // The poll falls due before the prompt comes, the header's reply time
    // not yet run out.
    advance(9500);
    // The last step of initialise() moved the clock 700 ms, so it now stands 10,200 ms after the
    // modem got ready but only 9,500 ms after the header. The poll is due, the prompt is not late,
    // and the turn has to send nothing.
    modem.serviceTurn();
    EXPECT_TRUE(takeSent().isEmpty());
    modem.replyPrompt();
    takeSent();
    modem.replyOk();
    // Ends the wait after the message. The first turn of the loop then makes the poll that was
    // held back, which is still the full listing.
    advance(10 * 1000);
    QVector<QByteArray> polls;
    for (int poll = 0; poll < 3; ++poll) {
        modem.serviceTurn();
        for (const QByteArray& command : takeSent()) {
            polls.append(command);
            answer(modem, command);
        }
        advance(10 * 1000);
    }
    EXPECT_EQ(polls, (QVector<QByteArray>{"AT+CMGL=\"ALL\"\r", "AT+CSQ\r", "AT+CMGL=\"REC UNREAD\"\r"}));
}

TEST_F(ModemTest, NoMessageLeavesBeforeAUsableSignal)
{
    modem.setPhoneNumbers({FirstNumber});
    // Queued before the modem is ready: the message has to wait in the queue, not get lost.
    modem.enqueueSms(exampleStop());
    // Ready, but every signal reply says "no value".
    for (int turn = 0; turn < 40 && modem.modemStatus() != ModemEnum::MODEM_STATUS_READY; ++turn) {
        modem.serviceTurn();
        for (const QByteArray& command : takeSent()) {
            // In a +CSQ reply, 99 stands for a signal that is not known. The modem still reaches
            // ready with it, so being ready is not enough to send.
            if (command == "AT+CSQ\r")
                modem.replySignalQuality("+CSQ: 99,99");
            else
                answer(modem, command);
        }
        advance(700);
    }
    modem.serviceTurn();
    EXPECT_EQ(modem.networkSignal(), Modem::SignalUnknown);
    EXPECT_EQ(modem.queuedSms().size(), 1U);
    modem.replySignalQuality("+CSQ: 20,99");
    modem.serviceTurn();
    // Nothing was taken since the loop ended, so this also shows that the turn before the good
    // signal sent nothing.
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CMGS=\"+393331234567\"\r"});
}

TEST_F(ModemTest, AFourthMissedSignalInARowClearsTheSignal)
{
    // Three misses in a row keep the 21. The fourth clears it, and a reply that cannot be read
    // counts as a miss just like 99.
    modem.replySignalQuality("+CSQ: 21,0");
    const char* misses[] = {"+CSQ: 99,99", "+CSQ: 99,99", "+CSQ: 99,99"};
    for (const char* miss : misses) {
        modem.replySignalQuality(miss);
        EXPECT_EQ(modem.networkSignal(), 21);
    }
    modem.replySignalQuality("+CSQ: garbage");
    EXPECT_EQ(modem.networkSignal(), Modem::SignalUnknown);
}

// ---- Queueing ----

struct QueueCase
{
    const char* name;
    Modem::SmsRequest request;
    ModemEnum::ModemType type;
    size_t queued;
};

// Takes a plain function pointer, which a lambda converts to only when it captures nothing. The
// case tables can so state the one field that differs from the example.
Modem::SmsRequest changed(void (*change)(Modem::SmsRequest&))
{
    Modem::SmsRequest request = exampleStop();
    change(request);
    return request;
}

class ModemQueueing : public ModemTest, public testing::WithParamInterface<QueueCase>
{};

TEST_P(ModemQueueing, QueuesOneMessagePerNumberOrNone)
{
    const QueueCase& row = GetParam();
    modem.setModemType(row.type);
    // The empty place in the middle must produce no message: three entries give two messages, in
    // the order of the list.
    modem.setPhoneNumbers({FirstNumber, QString(), SecondNumber});
    modem.enqueueSms(row.request);
    const std::vector<Modem::SmsItem> queued = modem.queuedSms();
    ASSERT_EQ(queued.size(), row.queued);
    // With nothing sent yet, the pending count has to equal the length of the queue.
    EXPECT_EQ(modem.pendingSms(), uint(row.queued));
    if (row.queued == 2) {
        EXPECT_EQ(queued[0].phoneNumber, FirstNumber);
        EXPECT_EQ(queued[1].phoneNumber, SecondNumber);
    }
}

// A message needs SMS mode, a bib, a time, and a channel and run that fit the record. Run 999
// fills its three digits and 1000 does not fit; lap 240 fits, 65526 does not. An impulse that came
// in by SMS or radio is not sent on.
INSTANTIATE_TEST_SUITE_P(
    Rules, ModemQueueing,
    testing::Values(
        QueueCase{"stop", exampleStop(), ModemEnum::MODEM_TYPE_SMS, 2},
        QueueCase{"calling_mode", exampleStop(), ModemEnum::MODEM_TYPE_CALLING, 0},
        QueueCase{"bib_0", changed([](Modem::SmsRequest& r) { r.bibNumber = 0; }), ModemEnum::MODEM_TYPE_SMS, 0},
        QueueCase{"received_by_sms",
                  changed([](Modem::SmsRequest& r) { r.physicalChannel = Qiv3Enum::QSMS_CODE; }),
                  ModemEnum::MODEM_TYPE_SMS, 0},
        QueueCase{"received_by_radio",
                  changed([](Modem::SmsRequest& r) { r.physicalChannel = Qiv3Enum::QRADIO_MODEM_CODE; }),
                  ModemEnum::MODEM_TYPE_SMS, 0},
        QueueCase{"sms_channel_keyed_in",
                  changed([](Modem::SmsRequest& r) {
                      // The keyboard flag outweighs the channel: an impulse keyed in on the SMS
                      // channel did not arrive by message, so it is queued.
                      r.physicalChannel = Qiv3Enum::QSMS_CODE;
                      r.flags = EventFlags::KEYB_FLAG;
                  }),
                  ModemEnum::MODEM_TYPE_SMS, 2},
        QueueCase{"lap_240", changed([](Modem::SmsRequest& r) { r.logicalChannel = 240; }),
                  ModemEnum::MODEM_TYPE_SMS, 2},
        QueueCase{"generic_lap", changed([](Modem::SmsRequest& r) { r.logicalChannel = 65526; }),
                  ModemEnum::MODEM_TYPE_SMS, 0},
        QueueCase{"run_999", changed([](Modem::SmsRequest& r) { r.run = 999; }), ModemEnum::MODEM_TYPE_SMS, 2},
        QueueCase{"run_1000", changed([](Modem::SmsRequest& r) { r.run = 1000; }), ModemEnum::MODEM_TYPE_SMS, 0},
        QueueCase{"no_time", changed([](Modem::SmsRequest& r) { r.ticks = boost::none; }),
                  ModemEnum::MODEM_TYPE_SMS, 0}),
    [](const testing::TestParamInfo<QueueCase>& param) { return std::string(param.param.name); });

// ---- The message record ----

TEST(ModemRecord, TheWorkedExampleIsThirtySixCharactersWithItsKey)
{
    const QByteArray record = Modem::smsRecord(exampleStop(), "015");
    // The fields are "R ", the kind 0, bib 00012, logical channel 255, code 015, run 001, time
    // 1015301234 and date 05032024, which makes 35 characters. The key, 1 here, is the 36th.
    EXPECT_EQ(record, QByteArray("R 000012255015001101530123405032024" "1"));
    const QByteArray body = Modem::scrambleRecord(record);
    // Two hexadecimal digits for each of the 36 characters make 72, and char(26), which ends the
    // text of a message, is the 73rd.
    ASSERT_EQ(body.size(), 73);
    EXPECT_EQ(body.back(), char(26));
    EXPECT_EQ(body.left(72), body.left(72).toUpper());
}

struct BodyCase
{
    char kind;
    uint logicalChannel;
    uint bib;
    uint run;
};

TEST(ModemRecord, EveryBodyDecodesBackToItsRecord)
{
    // Bib 99999 with run 999 fills both fields to the last digit, so a shift of one place would
    // show.
    const BodyCase rows[] = {{'0', Stop, 12, 1},   {'a', 0, 1, 2},      {'K', 5, 99999, 999},
                             {'C', 240, 7, 3},     {'Q', Stop, 500, 10}, {'P', 0, 3, 1},
                             {'A', Stop, 4, 1}};
    for (const BodyCase& row : rows) {
        Modem::SmsRequest request = exampleStop();
        request.kind = row.kind;
        request.logicalChannel = row.logicalChannel;
        request.bibNumber = row.bib;
        request.run = row.run;
        const QByteArray record = Modem::smsRecord(request, "015");
        ASSERT_EQ(record.size(), 36);
        const boost::optional<QByteArray> decoded = Modem::unscrambleBody(Modem::scrambleRecord(record).left(72));
        ASSERT_TRUE(decoded) << row.kind;
        // Only the first 35 characters come back. The place of the key is returned as a zero byte,
        // so comparing whole records would fail.
        EXPECT_EQ(decoded->left(35), record.left(35)) << row.kind;
        EXPECT_EQ(decoded->at(35), '\0');
    }
    // Lower-case digits are read as well; a short or broken body is none.
    const QByteArray body = Modem::scrambleRecord(Modem::smsRecord(exampleStop(), "015")).left(72);
    // A body needs its full 72 digits, so 71 give none, and so does a G, which is not a
    // hexadecimal digit.
    EXPECT_TRUE(Modem::unscrambleBody(body.toLower()));
    EXPECT_FALSE(Modem::unscrambleBody(body.left(71)));
    EXPECT_FALSE(Modem::unscrambleBody("G" + body.mid(1)));
}

// ---- Sending ----

TEST_F(ModemTest, EachNumberGetsItsMessageWithItsOwnPrintout)
{
    initialise();
    modem.setPhoneNumbers({FirstNumber, SecondNumber});
    modem.enqueueSms(exampleStop());
    QVector<QByteArray> bodies;
    for (const QString& number : {FirstNumber, SecondNumber}) {
        modem.serviceTurn();
        QVector<QByteArray> header = takeSent();
        // A poll due at the same time goes first.
        while (!header.isEmpty() && header.first().startsWith("AT+C") && !header.first().startsWith("AT+CMGS")) {
            // The ten seconds that end the wait after a message can make a poll due as well.
            // Answering it and taking another turn brings the header that the test waits for.
            answer(modem, header.first());
            modem.serviceTurn();
            header = takeSent();
        }
        EXPECT_EQ(header, QVector<QByteArray>{"AT+CMGS=\"" + number.toLatin1() + "\"\r"});
        // The body leaves from within the reply to the prompt, without another service turn.
        modem.replyPrompt();
        const QVector<QByteArray> body = takeSent();
        ASSERT_EQ(body.size(), 1);
        bodies.append(body.first());
        EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_SENDING_MSG);
        modem.replyOk();
        EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_WAIT_AFTER_MESSAGE);
        // The wait after a message.
        modem.serviceTurn();
        // The next message may not leave straight after the OK of the one before it, although it
        // is already queued.
        EXPECT_TRUE(takeSent().isEmpty());
        advance(10 * 1000);
    }
    // Two numbers get identical bytes, so the scrambling depends on the record and not on the
    // receiver.
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_EQ(Modem::unscrambleBody(bodies[0])->left(35), Modem::smsRecord(exampleStop(), "015").left(35));
    const QString paperText = printed();
    EXPECT_TRUE(paperText.contains(QStringLiteral("Sending +393331234567:")));
    EXPECT_TRUE(paperText.contains(QStringLiteral("Sending 3407654321:")));
    EXPECT_EQ(paperText.count(QStringLiteral("Num:12 Event:")), 2);
    EXPECT_EQ(paperText.count(QStringLiteral("Message sent")), 2);
    EXPECT_EQ(modem.pendingSms(), 0U);
}

TEST_F(ModemTest, ARefusedBodyIsRetriedThenAbandonedAndOfferedAgainOnceReady)
{
    initialise();
    modem.setPhoneNumbers({FirstNumber});
    modem.enqueueSms(exampleStop());
    modem.serviceTurn();
    takeSent();
    modem.replyPrompt();
    // Taken with value(0), which gives an empty array when nothing was sent, so that a missing
    // body fails a comparison instead of reading past the end.
    const QByteArray body = takeSent().value(0);
    // A refusal sends the header again from within the error reply, with no service turn and no
    // wait. With the first attempt, the four retries make five bodies.
    for (int retry = 1; retry <= 4; ++retry) {
        modem.replyError("ERROR");
        EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CMGS=\"+393331234567\"\r"}) << retry;
        modem.replyPrompt();
        EXPECT_EQ(takeSent(), QVector<QByteArray>{body});
    }
    modem.replyError("+CMS ERROR: 500");
    // The fifth refusal brings no new header but a lone char(26), the character that ends a
    // message text.
    EXPECT_EQ(takeSent(), QVector<QByteArray>{QByteArray(1, char(26))});
    EXPECT_TRUE(infos().contains(QStringLiteral("SMS NOT SENT|#d29730")));
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_RESET);
    // Five refusals leave one printed error, as repeated errors are not printed again.
    EXPECT_EQ(printed().count(QStringLiteral("MODEM: ERROR")), 1);
    // Ready again, the same body goes out under a new header.
    initialise();
    // The abandoned message has kept its place in the queue. The reset calls for a full
    // initialisation before it is offered again.
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CMGS=\"+393331234567\"\r"});
    modem.replyPrompt();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{body});
}

// ---- Receiving ----

QByteArray bodyOf(const Modem::SmsRequest& request)
{
    // Drops the closing char(26), as a listed message carries just the 72 digits.
    return Modem::scrambleRecord(Modem::smsRecord(request, "015")).left(72);
}

// One listed message in the form the reply operation takes: it starts at the index, without the
// "+CMGL: " in front, and the text follows on a line of its own.
QByteArray listing(uint index, const char* status, const QString& sender, const QByteArray& line)
{
    return QByteArray::number(index) + ",\"" + status + "\",\"" + sender.toLatin1() + "\",,\"24/03/05,10:15:31+04\"\r\n"
        + line + "\r\n";
}

// The two flags are not opposites: a message already read, or one without its text line, is
// neither taken nor printed.
struct ListedCase
{
    const char* name;
    QByteArray listing;
    bool taken;
    bool printedAsText;
};

class ModemReceiving : public ModemTest, public testing::WithParamInterface<ListedCase>
{};

TEST_P(ModemReceiving, TakesOnlyUnreadRecordsOfItsNumbers)
{
    const ListedCase& row = GetParam();
    modem.setPhoneNumbers({FirstNumber, SecondNumber});
    modem.replyMessageListed(row.listing);
    EXPECT_EQ(received().size(), row.taken ? 1 : 0);
    if (row.taken) {
        // The key's place is left out of the comparison, because the decoding does not give it
        // back.
        EXPECT_EQ(received().first().left(35), Modem::smsRecord(exampleStop(), "015").left(35));
        EXPECT_EQ(received().first().size(), 36);
    }
    EXPECT_EQ(!printed().isEmpty(), row.printedAsText);
}

// Numbers match by their ending, so +393407654321 is the stored 3407654321. "4567" also ends the
// first number but is too short to count. Seventy-two letters A are valid digits that decode to no
// record, so they are printed as plain text, as is a good record from a number that is not on the
// list.
INSTANTIATE_TEST_SUITE_P(
    Messages, ModemReceiving,
    testing::Values(
        ListedCase{"from_first_number", listing(1, "REC UNREAD", FirstNumber, bodyOf(exampleStop())), true, false},
        // The network writes the second number with its country code.
        ListedCase{"from_second_with_country_code",
                   listing(2, "REC UNREAD", QStringLiteral("+393407654321"), bodyOf(exampleStop())), true, false},
        ListedCase{"from_a_stranger", listing(3, "REC UNREAD", QStringLiteral("+441234567890"), bodyOf(exampleStop())),
                   false, true},
        ListedCase{"short_suffix_is_no_match", listing(3, "REC UNREAD", QStringLiteral("4567"), bodyOf(exampleStop())),
                   false, true},
        ListedCase{"already_read", listing(4, "REC READ", FirstNumber, bodyOf(exampleStop())), false, false},
        ListedCase{"plain_text", listing(5, "REC UNREAD", FirstNumber, "See you at the finish"), false, true},
        ListedCase{"not_a_record", listing(6, "REC UNREAD", FirstNumber, QByteArray(72, 'A')), false, true},
        ListedCase{"no_message_line", "7,\"REC UNREAD\",\"+393331234567\"", false, false}),
    [](const testing::TestParamInfo<ListedCase>& param) { return std::string(param.param.name); });

TEST_F(ModemTest, ListedMessagesAreDeletedOneOkAfterAnother)
{
    initialise();
    modem.setPhoneNumbers({FirstNumber});
    advance(10 * 1000);
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"AT+CMGL=\"ALL\"\r"});
    modem.replyMessageListed(listing(2, "REC UNREAD", FirstNumber, bodyOf(exampleStop())));
    modem.replyMessageListed(listing(3, "REC UNREAD", QStringLiteral("+441234567890"), bodyOf(exampleStop())));
    QVector<QByteArray> deletions;
    // Five OKs are more than the deletions need; the surplus must send nothing and leave the modem
    // ready.
    for (int reply = 0; reply < 5; ++reply) {
        modem.replyOk();
        for (const QByteArray& command : takeSent())
            deletions.append(command);
    }
    // Deletion starts at place 1, though nothing was listed there, and runs up to 3, the highest
    // index listed. The stranger's message is deleted too, although it was not taken.
    EXPECT_EQ(deletions, (QVector<QByteArray>{"AT+CMGD=1\r", "AT+CMGD=2\r", "AT+CMGD=3\r"}));
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_READY);
    EXPECT_EQ(received().size(), 1);
}

// ---- Calls ----

TEST_F(ModemTest, ACallIsDialledConnectedAndRedialledWhenDropped)
{
    modem.setModemType(ModemEnum::MODEM_TYPE_CALLING);
    modem.setPhoneNumbers({FirstNumber});
    initialise();
    // Dials at once, without waiting for a service turn.
    modem.sendCallingModem();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"ATD +393331234567\r\n"});
    EXPECT_TRUE(modem.modemInCalling());
    modem.replyConnect();
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_CONNECTED_CALL);
    EXPECT_TRUE(infos().contains(QStringLiteral("MODEM CONNECTED|#007743")));
    modem.replyNoCarrier();
    EXPECT_TRUE(infos().contains(QStringLiteral("MODEM DISCONNECTED|#d12f2f")));
    // The dropped call is not redialled on the same tick. A turn one second later does it.
    modem.serviceTurn();
    EXPECT_TRUE(takeSent().isEmpty());
    advance(1000);
    modem.serviceTurn();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"ATD +393331234567\r\n"});
    EXPECT_TRUE(printed().contains(QStringLiteral("MODEM: RECALLED")));
    // Nobody answers within a minute: hang up and start over.
    advance(60 * 1000);
    modem.serviceTurn();
    EXPECT_EQ(takeSent().value(0), QByteArray("ATH\r\n"));
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_RESET);
}

// A reset, by an error or by the user, and the user's close call off the
// redial of a dropped call; the close then sends no escape, as no call is
// connected.
TEST_F(ModemTest, AResetOrACloseCallsOffThePendingRedial)
{
    // The field closes marks the row that has to hang up at once, with ATH alone.
    const struct
    {
        const char* name;
        std::function<void(Modem&)> reset;
        bool closes;
    } rows[] = {{"error", [](Modem& target) { target.errorReset(QByteArray("ERROR"), true); }, false},
                {"user reset", [](Modem& target) { target.modemStatusReset(); }, false},
                {"close", [](Modem& target) { target.disconnectingModem(); }, true}};
    modem.setModemType(ModemEnum::MODEM_TYPE_CALLING);
    modem.setPhoneNumbers({FirstNumber});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Brings the modem out of the state the row before left it in. A modem still ready would
        // make initialise() return without running a command.
        modem.modemStatusReset();
        initialise();
        modem.sendCallingModem();
        modem.replyConnect();
        modem.replyNoCarrier();
        // Throws away the ATD of the first dialling, which the check below would otherwise take
        // for a redial.
        takeSent();
        row.reset(modem);
        if (row.closes) {
            EXPECT_EQ(takeSent(), QVector<QByteArray>{"ATH\r\n"});
        }
        // Three seconds in all, well past the one second after which a dropped call is redialled.
        for (int turn = 0; turn < 3; ++turn) {
            advance(1000);
            modem.serviceTurn();
        }
        // Commands of a new initialisation are expected here, so only a dial command counts as a
        // failure.
        for (const QByteArray& sent : takeSent())
            EXPECT_FALSE(sent.startsWith("ATD")) << sent.constData();
        EXPECT_FALSE(printed().contains(QStringLiteral("MODEM: RECALLED")));
    }
}

TEST_F(ModemTest, WithoutANumberNothingIsDialledNorRedialled)
{
    modem.setModemType(ModemEnum::MODEM_TYPE_CALLING);
    initialise();
    modem.sendCallingModem();
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(infos().contains(QStringLiteral("No phone number to call|#d12f2f")));
    // No call can be dialled without a number, so the connected state is set by hand to let the
    // lost carrier be reported.
    modem.setStatus(ModemEnum::MODEM_STATUS_CONNECTED_CALL);
    modem.replyNoCarrier();
    advance(2000);
    modem.serviceTurn();
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_READY);
}

TEST_F(ModemTest, RingsAreAnsweredOrSignalledAndAConnectedCallIsClosedWithTheEscape)
{
    modem.setModemType(ModemEnum::MODEM_TYPE_CALLING);
    initialise();
    modem.replyRing();
    EXPECT_EQ(takeSent(), QVector<QByteArray>{"ATA\r"});
    modem.replyConnect();
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_CONNECTED_ANSWER);
    // With the settings menu open a ring is only signalled: the status shows the incoming call,
    // and no ATA is sent.
    modem.setInMenuSetting(true);
    modem.replyRing();
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_INCOMING_CALL);
    EXPECT_TRUE(takeSent().isEmpty());
    modem.setStatus(ModemEnum::MODEM_STATUS_CONNECTED_CALL);
    modem.disconnectingModem();
    // A connected modem takes bytes as data of the call, so the three escape characters, written
    // one at a time, come before the hang-up command.
    EXPECT_EQ(takeSent(), (QVector<QByteArray>{"+", "+", "+", "ATH\r\n"}));
    EXPECT_EQ(modem.modemStatus(), ModemEnum::MODEM_STATUS_READY);
    EXPECT_EQ(printed().count(QStringLiteral("MODEM: CALL")), 2);
}

// ---- Phone numbers ----

TEST_F(ModemTest, PhoneNumbersAreCheckedOnEntryAndOnLoad)
{
    struct Case
    {
        QString number;
        bool valid;
    };
    // A number is digits with at most one plus in front: twenty digits pass and twenty-one do not.
    // It is written between quotes into the send command, so a quote or a line end inside it would
    // cut that command short.
    const Case rows[] = {{QStringLiteral("+393331234567"), true},
                         {QStringLiteral("12345678901234567890"), true},
                         {QStringLiteral("123456789012345678901"), false},
                         {QStringLiteral("+39 333"), false},
                         {QStringLiteral("333\"\r\nAT+CMGD=1"), false},
                         {QStringLiteral("++39"), false},
                         {QString(), false}};
    for (const Case& row : rows)
        EXPECT_EQ(Modem::isValidPhoneNumber(row.number), row.valid) << row.number.toStdString();

    modem.setPhoneNumber(0, FirstNumber);
    // Place 5 lies past the end, so the number is added at the next free place, which is 1.
    modem.setPhoneNumber(5, SecondNumber);
    // A refused number leaves the old one in place and shows one message.
    modem.setPhoneNumber(0, QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(modem.phoneNumbers(), (QStringList{FirstNumber, SecondNumber}));
    EXPECT_EQ(infos().size(), 1);
    EXPECT_EQ(modem.getPhoneNumber(1), SecondNumber);
    EXPECT_EQ(modem.getPhoneNumber(2), QString());

    // On load the empty entry is dropped silently and the number that is too long with one
    // message, which brings the total to two.
    modem.setPhoneNumbers({FirstNumber, QString(), QStringLiteral("99999999999999999999999999999999"), SecondNumber});
    EXPECT_EQ(modem.phoneNumbers(), (QStringList{FirstNumber, SecondNumber}));
    EXPECT_EQ(infos().size(), 2);
}

// A cleared field removes its number without a complaint; the other
// numbers keep their places.
TEST_F(ModemTest, AClearedNumberIsRemoved)
{
    modem.setPhoneNumber(0, FirstNumber);
    modem.setPhoneNumber(1, SecondNumber);
    // Blanks count as a cleared field. The place stays, empty, so that the second number keeps
    // index 1.
    modem.setPhoneNumber(0, QStringLiteral("  "));
    // Clearing a place past the end must not lengthen the list, which stays at two.
    modem.setPhoneNumber(7, QString());
    EXPECT_EQ(modem.getPhoneNumber(0), QString());
    EXPECT_EQ(modem.getPhoneNumber(1), SecondNumber);
    EXPECT_EQ(modem.getListPhoneNumber().size(), 2);
    EXPECT_TRUE(infos().isEmpty());
    modem.enqueueSms(exampleStop());
    const std::vector<Modem::SmsItem> queued = modem.queuedSms();
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_EQ(queued.front().phoneNumber, SecondNumber);
}

// Whether another thread can take the modem's lock within half a second.
bool modemLockIsFree(Modem& modem)
{
    // The promise is shared because the detached thread may outlive this call. The future comes
    // from a promise and not from std::async, whose future would wait in its destructor until the
    // lock is released.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> taken = done->get_future();
    // Left to finish on its own when the lock is held: it does once the
    // caller lets go.
    std::thread([&modem, done] {
        modem.pendingSms();
        done->set_value();
    }).detach();
    return taken.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready;
}

// The ports that reach the open race (its channel codes, its program) are
// called without the modem's lock, which the open race's own calls into
// the modem need.
TEST_F(ModemTest, ThePortsToTheRaceAreCalledOutsideTheModemsLock)
{
    std::atomic<int> calls{0};
    std::atomic<int> callsUnderLock{0};
    // Runs inside the port call and tries the lock from a second thread. Trying it on the calling
    // thread would tell nothing if that thread held a recursive lock, and would hang on a plain
    // one.
    const auto probe = [this, &calls, &callsUnderLock] {
        ++calls;
        if (!modemLockIsFree(modem))
            ++callsUnderLock;
    };
    ports.channelCode = [probe](uint) {
        probe();
        return QByteArray("015");
    };
    ports.programType = [probe] {
        probe();
        return 0;
    };
    modem.setPorts(ports);
    modem.setPhoneNumbers({FirstNumber});
    initialise();
    modem.enqueueSms(exampleStop());
    modem.serviceTurn();
    EXPECT_EQ(takeSent().value(0), QByteArray("AT+CMGS=\"+393331234567\"\r"));
    modem.replyMessageListed(listing(1, "REC UNREAD", FirstNumber, bodyOf(exampleStop())));
    EXPECT_EQ(received().size(), 1);
    // Shows that the ports were reached; without it, the zero below could just mean that no port
    // was called.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(callsUnderLock, 0);
    // The detached probes are done before the modem goes.
    EXPECT_TRUE(modemLockIsFree(modem));
}

// ---- Many threads ----

// Timing threads queue while the service thread sends and a modem thread
// answers: every message leaves exactly once.
TEST_F(ModemTest, TenThousandEventsFromTimingThreadsLeaveExactlyOnce)
{
    constexpr int Threads = 4;
    constexpr int EventsPerThread = 2500;
    // Has to run before the ports are replaced, as initialise() reads the fixture's own list of
    // sent bytes and moves the fixture's clock.
    initialise();
    modem.setPhoneNumbers({FirstNumber});

    QMutex repliesMutex;
    std::vector<QByteArray> toAnswer;
    // Read by the responder only until it has ended.
    std::map<uint, int> bodiesByBib;
    std::atomic<int> answeredBodies{0};
    std::atomic<bool> done{false};
    std::atomic<qint64> clock{0};
    Modem::Ports threaded;
    // Only stores the bytes. The reply is made by the responder, so it reaches the modem from a
    // different thread than the one that sent.
    threaded.send = [&](uint, const QByteArray& bytes) {
        QMutexLocker lock(&repliesMutex);
        toAnswer.push_back(bytes);
    };
    threaded.nowMs = [&] { return clock.load(); };
    threaded.channelCode = [](uint) { return QByteArray("015"); };
    threaded.programType = [] { return 0; };
    modem.setPorts(threaded);

    std::thread responder([&] {
        while (!done.load()) {
            std::vector<QByteArray> commands;
            {
                QMutexLocker lock(&repliesMutex);
                // The swap keeps the lock short and lets the replies run without it. A reply to
                // the prompt sends the body, which takes repliesMutex again and would block for
                // good if it were still held.
                commands.swap(toAnswer);
            }
            for (const QByteArray& command : commands) {
                // A body is told from a command by its length and its closing character.
                if (command.size() == 73 && command.back() == char(26)) {
                    const boost::optional<QByteArray> record = Modem::unscrambleBody(command);
                    // The bib follows "R " and the kind, so it starts at index 3: "00012" reads as
                    // 12.
                    if (record)
                        ++bodiesByBib[record->mid(3, 5).toUInt()];
                    modem.replyOk();
                    // Counted after the OK has been handled, so a full count means that the modem
                    // has finished with the last body.
                    ++answeredBodies;
                } else {
                    answer(modem, command);
                }
            }
            if (commands.empty())
                QThread::usleep(50);
        }
    });
    std::vector<std::thread> timing;
    for (int thread = 0; thread < Threads; ++thread) {
        // The thread index is copied, as the loop changes it while the threads run.
        timing.emplace_back([&, thread] {
            for (int event = 0; event < EventsPerThread; ++event) {
                Modem::SmsRequest request = exampleStop();
                // The first thread uses bibs 1 to 2500 and the last 7501 to 10000. They do not
                // overlap, and none is 0, which would not be queued.
                request.bibNumber = uint(thread * EventsPerThread + event + 1);
                modem.enqueueSms(request);
            }
        });
    }
    std::thread service([&] {
        QElapsedTimer elapsed;
        elapsed.start();
        // The limit is in real time. If messages get stuck, the loop ends after two minutes and
        // the checks at the end fail.
        while (!done.load() && elapsed.elapsed() < 120 * 1000) {
            modem.serviceTurn();
            // The clock moves only while no reply is awaited, so that no
            // reply is late.
            const ModemEnum::ModemStatus status = modem.modemStatus();
            // A step just over ten seconds passes the wait after a message and also makes polls
            // due, so listings and signal requests mix with the messages.
            if (status == ModemEnum::MODEM_STATUS_WAIT_AFTER_MESSAGE || status == ModemEnum::MODEM_STATUS_READY)
                clock += 10001;
            // An empty queue alone is not the end: a body may still be unanswered. The modem has
            // to be ready with nothing pending, no bytes may be left to answer, and the full
            // 10,000 bodies must have had their OK.
            if (status == ModemEnum::MODEM_STATUS_READY && modem.queuedSms().empty() && modem.pendingSms() == 0) {
                QMutexLocker lock(&repliesMutex);
                if (toAnswer.empty() && answeredBodies.load() == Threads * EventsPerThread)
                    done.store(true);
            }
            QThread::yieldCurrentThread();
        }
    });
    for (std::thread& thread : timing)
        thread.join();
    service.join();
    // Needed when the service thread ran out of time, as the responder loops until this is set.
    // The map is read after the responder has been joined, so it needs no lock.
    done.store(true);
    responder.join();

    // The size shows that no bib is missing, and the loop below that none was sent twice.
    ASSERT_EQ(int(bodiesByBib.size()), Threads * EventsPerThread);
    for (const auto& entry : bodiesByBib)
        ASSERT_EQ(entry.second, 1) << "bib " << entry.first;
    EXPECT_EQ(modem.pendingSms(), 0U);
}

} // namespace modem_test
