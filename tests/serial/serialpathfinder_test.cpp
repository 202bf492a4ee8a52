// The serial input worker on its own thread, fed by a client on 127.0.0.1
// with a fixture race open: the framing of the control-byte commands and
// their error replies, the requests they queue, the settings they change
// and the printer lines, bounded by the worker's buffer.
#include "serialpathfinderfixture.h"

#include "core/qiv3enum.h"
#include "core/linkframes.h"
#include "core/modemenum.h"
#include "core/serialenum.h"
#include "printer/printer.h"
#include "serial/serialpathfinder.h"

#include <QSignalSpy>

#include <QFile>
#include <QMutex>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {



TEST_F(SerialPathFinderTest, HeaderAndFieldErrorsAreRepliedWithTheirCodes)
{
    const struct
    {
        const char* name;
        QByteArray command;
        QByteArray reply;
    } rows[] = {
        {"first_byte_not_R", "\x11X A", errorReply(' ', "000", 'E')},
        {"second_byte_not_blank", "\x11RxA", errorReply(' ', "000", 'G')},
        {"channel_not_letter_or_digit", "\x11R #", errorReply(' ', "000", 'D')},
        {"number", "\x11R A1x3", errorReply('A', "000", '0')},
        {"bib", "\x11R A0120001x", errorReply('A', "012", '2')},
        {"kind_letter_not_allowed", "\x11R A01200012Z", errorReply('A', "012", '1')},
        {"logical_channel", "\x11R A01200012025x", errorReply('A', "012", '3')},
        {"run_above_998", "\x11R A012000120255999", errorReply('A', "012", '4')},
        {"index", "\x11R A0130001202550010x", errorReply('A', "013", '5')},
        {"destination_E", "\x11R A013000120255001000E", errorReply('A', "013", '9')},
        {"destination_unknown", "\x11R A013000120255001000a", errorReply('A', "013", '9')},
        {"status_code", "\x16R B0147x", errorReply('B', "014", 'C')},
        {"break_without_C", "\x15R 3X", errorReply('3', "014", '0')},
        {"settings_value", "\x10R A0151000#", errorReply('A', "015", 'A')},
        {"settings_value_begins_with_sign", "\x10R A0161000+000000000", errorReply('A', "016", 'A')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        send(row.command);
        EXPECT_EQ(replyUntil(row.reply), row.reply);
    }
    EXPECT_TRUE(requestsBeforeMarker().isEmpty());
}

TEST_F(SerialPathFinderTest, RequestsAreQueuedWithTheirFields)
{
    send("\x11R A00700042A255003002S"   // data request: stop, index 2, back to this line
         "\x11R 1      42K001  1  0T"   // blanks: the earlier record number stays
         "\x16R B0098000A"               // status request
         "\x1AR C010B"                   // group request
         "\x15R DC0000123456");          // break request
    const QVector<SerialRequestPtr> requests = requestsBeforeMarker();
    ASSERT_EQ(requests.size(), 5);

    const auto& data = requests[0]->dataRequest;
    EXPECT_EQ(data.pending, 1);
    EXPECT_EQ(data.channelChar, 'A');
    EXPECT_EQ(data.number, 7U);
    EXPECT_EQ(data.bib, 42U);
    EXPECT_EQ(data.kind, 'A');
    EXPECT_EQ(data.logicalChannel, int(Qiv3Enum::QSTOP));
    EXPECT_EQ(data.run, 3U);
    EXPECT_TRUE(data.hasIndex);
    EXPECT_EQ(data.index, 1);
    EXPECT_EQ(data.destination.id, int(SerialEnum::SER_PCA));
    EXPECT_EQ(data.destination.type, int(SerialEnum::SER_PCA));

    const auto& blanks = requests[1]->dataRequest;
    EXPECT_EQ(blanks.number, 7U);
    EXPECT_EQ(blanks.bib, 42U);
    EXPECT_EQ(blanks.logicalChannel, 1);
    EXPECT_EQ(blanks.run, 1U);
    EXPECT_FALSE(blanks.hasIndex);
    EXPECT_EQ(blanks.destination.type, int(SerialEnum::SER_ALL));
    EXPECT_EQ(blanks.destination.id, 0);

    const auto& status = requests[2]->statusRequest;
    EXPECT_EQ(status.pending, 1);
    EXPECT_EQ(status.number, 9U);
    EXPECT_STREQ(status.code, "8000");
    EXPECT_EQ(status.destination.type, int(SerialEnum::SER_PCA));

    const auto& group = requests[3]->groupRequest;
    EXPECT_EQ(group.pending, 1);
    EXPECT_EQ(group.channelChar, 'C');
    EXPECT_EQ(group.number, 10U);
    EXPECT_EQ(group.destination.type, int(SerialEnum::SER_PCB));

    const auto& breakRequest = requests[4]->breakRequest;
    EXPECT_EQ(breakRequest.pending, 1);
    EXPECT_EQ(breakRequest.marker, 'C');
    EXPECT_EQ(breakRequest.number, 123456U);
}

TEST_F(SerialPathFinderTest, TheUserInterfacesRequestsGoToEveryLine)
{
    worker.sendRequestStatusIppica();
    worker.sendRequestGroup();
    const QVector<SerialRequestPtr> requests = requestsBeforeMarker();
    ASSERT_EQ(requests.size(), 2);
    const auto& status = requests[0]->statusRequest;
    EXPECT_EQ(status.pending, 1);
    EXPECT_EQ(status.channelChar, ' ');
    EXPECT_EQ(status.number, 0U);
    EXPECT_STREQ(status.code, "8000");
    EXPECT_EQ(status.destination.type, int(SerialEnum::SER_ALL));
    const auto& group = requests[1]->groupRequest;
    EXPECT_EQ(group.pending, 1);
    EXPECT_EQ(group.channelChar, ' ');
    EXPECT_EQ(group.destination.type, int(SerialEnum::SER_ALL));
}

// Nothing may take the requests for a while; a peer that keeps asking must
// not grow the queue: the newest requests stay, the oldest make room.
TEST_F(SerialPathFinderTest, ManyRequestsKeepTheQueueBoundedAndTheNewestStay)
{
    constexpr uint Sent = 300;
    QByteArray requests;
    for (uint number = 1; number <= Sent; ++number)
        requests += QByteArray("\x1AR A") + QByteArray::number(number).rightJustified(3, '0') + "B";
    // An error reply behind them shows that all have been read.
    send(requests + "\x11X A");
    replyUntil(errorReply(' ', "000", 'E'));
    QVector<SerialRequestPtr> queued;
    while (const SerialRequestPtr request = worker.requestQueue().take())
        queued.append(request);
    ASSERT_EQ(queued.size(), int(UI::SerialRequestQueue::MaxPending));
    EXPECT_EQ(queued.first()->groupRequest.number, Sent - uint(UI::SerialRequestQueue::MaxPending) + 1);
    EXPECT_EQ(queued.last()->groupRequest.number, Sent);
}

TEST_F(SerialPathFinderTest, ALeadByteInsideAFieldStartsTheNextCommandWithoutReply)
{
    send("\x10R A0011000251\x11R A02000042A255003000S");
    const QVector<SerialRequestPtr> requests = requestsBeforeMarker();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]->dataRequest.number, 20U);
    EXPECT_EQ(requests[0]->dataRequest.bib, 42U);
    // Nothing but the requests' bytes went back.
    client->waitForReadyRead(100);
    EXPECT_TRUE(client->readAll().isEmpty());
}

TEST_F(SerialPathFinderTest, SettingsChangeTheOpenRace)
{
    race->setRunsForTotal(3, false);
    send("\x10R A00100001         "   // run times
         "\x10R A00200002         "   // laps
         "\x10R A00340000031      "   // run 3 counts in the total
         "\x10R A0046000" "1011      "   // inputs normally closed
         "\x10R A0051000" "2510      "   // hundredths, rounded from half, cut
         "\x10R A0062000" "407005    "   // the channel coded 407 counts as lap 5
         "\x10R A0075000" "00501500  "); // lap 5 is held off for 1.5 s
    race->setIsIaafRule(true);
    requestsBeforeMarker();
    EXPECT_EQ(race->timePrecision(), uint(Qiv3Enum::TIME_PRECISION_CEN));
    EXPECT_EQ(race->precisionTicks(), 500);
    EXPECT_EQ(race->roundingTicks(), 250);
    EXPECT_TRUE(race->isCronoCut());
    EXPECT_FALSE(race->isIaafRule());
    EXPECT_EQ(race->getPhysic2Logic(23), 5U);
    EXPECT_EQ(race->getHoldoffTimes(5), 1500);
    EXPECT_EQ(race->displayMode(), Qiv3Enum::SHOW_LAP);
    EXPECT_TRUE(race->getRunsForTotal(3));
    EXPECT_TRUE(race->getIsNormallyClosed(0));
    EXPECT_FALSE(race->getIsNormallyClosed(1));
    EXPECT_TRUE(race->getIsNormallyClosed(2));
    EXPECT_TRUE(race->getIsNormallyClosed(3));
}

TEST_F(SerialPathFinderTest, PrinterLinesArePrintedAndALineLongerThanTheBufferIsDropped)
{
    const QByteArray longLine(1024 * 1024, 'x');
    send("\x19" "First line\r\n"
         "\x19" + longLine + "\r\n"
         "\x19" "Broken\x01line\r\n"
         "\x19" "Last line\r\n");
    requestsBeforeMarker();
    QStringList lines;
    for (const QList<QVariant>& arguments : *printed)
        lines.append(arguments.at(0).toString());
    EXPECT_EQ(lines.join(QString()).toStdString(), "First line\r\nLast line\r\n");
}

// A message that never ends: its bytes are dropped as they come, the line's
// bound holds the rest back, and the next command is answered.
TEST_F(SerialPathFinderTest, AnEndlessMessageKeepsTheMemoryBoundAndTheNextCommandIsAnswered)
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const long peakBefore = processStatusKilobytes("VmHWM");
    RawTcpClient flood(serial.serverPort());
    ASSERT_TRUE(flood.isConnected());
    std::atomic<bool> sent{false};
    std::atomic<bool> finished{false};
    std::thread flooding([&] {
        constexpr qint64 FloodBytes = 100 * 1024 * 1024;
        const QByteArray chunk(64 * 1024, 'x');
        bool going = flood.sendAll("\t", 1);
        for (qint64 flooded = 0; going && flooded < FloodBytes; flooded += chunk.size())
            going = flood.sendAll(chunk.constData(), size_t(chunk.size()));
        sent = going;
        finished = true;
    });
    // The lines' server reads on this thread meanwhile.
    const bool flooded = serveUntil([&] { return finished.load(); }, 20 * WaitMs);
    flooding.join();
    ASSERT_TRUE(flooded);
    ASSERT_TRUE(sent.load());
    // The message ends at the pause after it; then the next command.
    ASSERT_TRUE(serveUntil([this] { return serial.isInputEmpty(SerialEnum::SER_PCA); }, 20 * WaitMs));
    serveUntil([] { return false; }, 1500);
    ASSERT_TRUE(flood.sendAll("\x11X A", 4));
    const QByteArray reply = errorReply(' ', "000", 'E');
    EXPECT_EQ(replyUntil(reply, 20 * WaitMs), reply);
    // A printer line of a megabyte: dropped, and the next command read.
    const QByteArray printerLine = "\x19" + QByteArray(1024 * 1024, 'y') + "\r\n";
    const int printedBefore = printed->count();
    ASSERT_TRUE(flood.sendAll(printerLine.constData(), size_t(printerLine.size())));
    ASSERT_TRUE(flood.sendAll("\x11X B", 4));
    EXPECT_EQ(replyUntil(reply, 20 * WaitMs), reply);
    EXPECT_EQ(printed->count(), printedBefore);
#ifndef QIV_TEST_UNDER_SANITIZER
    // The sanitizers keep memory of their own beside each allocation.
    EXPECT_LT(processStatusKilobytes("VmHWM") - peakBefore, 50 * 1024);
#else
    Q_UNUSED(peakBefore);
#endif
}

// The Bluetooth module's lines reach the devices' parser whole, from '!'
// to the carriage return; a new '!' starts a line over, and one longer than
// the buffer is dropped with its rest while the next is taken.
TEST_F(SerialPathFinderTest, BluetoothLinesAreHandedOverAndALongOneIsDropped)
{
    QMutex mutex;
    QList<QByteArray> lines;
    worker.setBluetoothLineHandler([&](const QByteArray& line) {
        QMutexLocker lock(&mutex);
        lines.append(line);
        return true;
    });
    serial.inputQueues().append(SerialEnum::BLUETOOTH, "!first\r"
                                                       "!" + QByteArray(1024 * 1024, 'x') + "\r"
                                                       "!bro!ken\r"
                                                       "!last\r");
    EXPECT_TRUE(serveUntil(
        [&] {
            QMutexLocker lock(&mutex);
            return !lines.isEmpty() && lines.last() == "!last\r";
        },
        WaitMs));
    worker.setBluetoothLineHandler({});
    EXPECT_EQ(lines, QList<QByteArray>({"!first\r", "!ken\r", "!last\r"}));
}

// Letter, bib, channel, run, second bib, channel and run, sign, time, days,
// period and destination.
QByteArray runningCommand(char letter, const char* bib, const char* secondRun, char sign, const char* period,
                          char destination)
{
    return QByteArray("\x13R A") + letter + bib + "255" + "001" + "00000" + "255" + secondRun + sign + "000000    "
           + "0" + period + destination;
}

TEST_F(SerialPathFinderTest, RunningOutputCommandsSetTheTickTypesAndCheckTheirFields)
{
    const struct
    {
        const char* name;
        QByteArray command;
        QByteArray reply;
        SerialEnum::SerialTickType lineA;
    } rows[] = {
        {"seconds", runningCommand('A', "60000", "001", '0', "00100", 'A'), "", SerialEnum::SER_TICK_SEC},
        // The record number of the latest command that had one: the
        // marker request behind each row.
        {"period_too_short", runningCommand('A', "60000", "001", '0', "00005", 'A'), errorReply('A', "999", 'H'),
         SerialEnum::SER_TICK_DISABLED},
        {"tenths_to_both_lines", runningCommand('B', "60000", "001", '0', "00050", 'T'), "",
         SerialEnum::SER_TICK_DEC},
        {"second_run_999_ends_silently", runningCommand('A', "60000", "999", '0', "00100", 'A'), "",
         SerialEnum::SER_TICK_DEC},
        {"unknown_letter", runningCommand('G', "60000", "001", '0', "00100", 'A'), errorReply('A', "000", '0'),
         SerialEnum::SER_TICK_DEC},
        {"bad_sign", runningCommand('A', "60000", "001", '2', "00100", 'A'), errorReply('A', "000", 'F'),
         SerialEnum::SER_TICK_DEC},
        {"line_a_disabled", runningCommand('a', "60000", "001", '0', "00100", 'A'), "",
         SerialEnum::SER_TICK_DISABLED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        send(row.command);
        if (!row.reply.isEmpty()) {
            EXPECT_EQ(replyUntil(row.reply), row.reply);
        }
        requestsBeforeMarker();
        EXPECT_EQ(serial.getSerialTickType(SerialEnum::SER_PCA), row.lineA);
    }
    EXPECT_EQ(serial.getSerialTickType(SerialEnum::SER_PCB), SerialEnum::SER_TICK_DEC);
    client->waitForReadyRead(100);
    EXPECT_TRUE(client->readAll().isEmpty());
}

TEST_F(SerialPathFinderTest, RunningOutputCommandsFillTheOutputAndResetIt)
{
    send(runningCommand('B', "00042", "001", '1', "00100", 'A'));
    requestsBeforeMarker();
    const UI::SerialOutput::RunningTimeOutput output = serial.runningOutput(2);
    EXPECT_EQ(output.bib, boost::optional<uint>(42));
    EXPECT_EQ(output.logicalChannel, boost::optional<uint>(Qiv3Enum::QSTOP));
    EXPECT_EQ(output.run, boost::optional<uint>(1));
    EXPECT_EQ(output.finishRun, boost::optional<uint>(1));
    EXPECT_EQ(output.period, boost::optional<qint64>(1000));
    EXPECT_EQ(output.offset, boost::optional<qint64>(0));
    EXPECT_EQ(output.id, boost::optional<int>(2));
    EXPECT_EQ(output.letter, boost::optional<char>('A'));
    EXPECT_EQ(output.target.type, int(SerialEnum::SER_PCA));
    EXPECT_TRUE(output.running);

    send(runningCommand('b', "00042", "001", '0', "00100", 'A'));
    requestsBeforeMarker();
    EXPECT_FALSE(serial.runningOutput(2).running);
    EXPECT_EQ(serial.runningOutput(2).state, 0);
    EXPECT_EQ(serial.runningOutput(2).period, boost::optional<qint64>(0));
}

TEST_F(SerialPathFinderTest, JsonMessagesReplaceListsAndAreAcknowledged)
{
    const QByteArray groups =
        R"({"Header":{"Type":"Groups","Section":"","ID":"7"},"Data":[)"
        R"({"idGroup":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","Run":1,"GroupIndex":0,"GroupName":"Elite","Bibs":[]},)"
        R"({"idGroup":"b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e","Run":1,"GroupIndex":1,"GroupName":"Juniors","Bibs":[]}]})";
    const QByteArray ack = R"({"Header":{"Type":"ACK","Section":"","ID":"3"},"Data":[]})";
    // An acknowledgement is not acknowledged; a message cut by a pause is
    // dropped and the next one read on its own.
    send("\t" + ack + "\x02" + "\t" + groups.left(40));
    serveUntil([] { return false; }, 1500);
    send("\t" + groups + "\x02");
    const QByteArray reply = replyUntil("\x02");
    ASSERT_TRUE(reply.startsWith('\t')) << reply.toStdString();
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    ASSERT_TRUE(LinkFrames::parseJsonData(reply.mid(1, reply.size() - 2), type, section, id, data));
    EXPECT_EQ(type, QStringLiteral("ACK"));
    EXPECT_EQ(id, QStringLiteral("7"));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(race->groupsModel()->getGroupName(1, 1), QStringLiteral("Juniors"));
}

// Messages this edition does not apply are not acknowledged, so that their
// sender keeps them and sends them again; the first acknowledgement the
// client reads is the one of the list that was applied.
TEST_F(SerialPathFinderTest, MessagesThatAreNotAppliedAreNotAcknowledged)
{
    const struct
    {
        const char* type;
        const char* section;
    } rows[] = {
        {"Events", ""},
        {"Displayboards", ""},
        {"Commands", ""},
        {"Sema", "Command"},
    };
    QByteArray messages;
    int id = 10;
    for (const auto& row : rows)
        messages += "\t" + LinkFrames::createJsonData(QString::fromLatin1(row.type), QString::fromLatin1(row.section),
                                                      QString::number(id++), QJsonArray(), true).toUtf8() + "\x02";
    const QByteArray groups =
        R"({"Header":{"Type":"Groups","Section":"","ID":"99"},"Data":[)"
        R"({"idGroup":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","Run":1,"GroupIndex":0,"GroupName":"Elite","Bibs":[]}]})";
    send(messages + "\t" + groups + "\x02");
    const QByteArray reply = replyUntil("\x02");
    QString type;
    QString section;
    QString ackId;
    QJsonArray data;
    ASSERT_TRUE(LinkFrames::parseJsonData(reply.mid(1, reply.size() - 2), type, section, ackId, data))
        << reply.toStdString();
    EXPECT_EQ(type, QStringLiteral("ACK"));
    EXPECT_EQ(ackId, QStringLiteral("99"));
}

// The user interface's requests never wait for the worker: while it
// imports a list, which needs the user interface's thread, a request from
// that thread is queued at once and the import goes on.
TEST_F(SerialPathFinderTest, TheUserInterfacesRequestsDoNotWaitForAnImport)
{
    QByteArray groups = R"({"Header":{"Type":"Groups","Section":"","ID":"5"},"Data":[)";
    for (int index = 0; index < 200; ++index) {
        if (index > 0)
            groups += ',';
        groups += R"({"idGroup":"a1b2c3d4-e5f6-4a7b-8c9d-)" + QByteArray::number(100000000000LL + index) +
                  R"(","Run":1,"GroupIndex":)" + QByteArray::number(index) + R"(,"GroupName":"G)" +
                  QByteArray::number(index) + R"(","Bibs":[]})";
    }
    groups += "]}";
    // The first row the import adds runs here while the worker waits for
    // this thread: the request is made right then.
    bool requested = false;
    QObject::connect(race->groupsModel(), &QAbstractItemModel::rowsInserted, &printer,
                     [this, &requested] {
                         if (requested)
                             return;
                         requested = true;
                         worker.sendRequestGroup();
                     });
    send("\t" + groups + "\x02");
    const QByteArray reply = replyUntil("\x02");
    EXPECT_TRUE(requested);
    EXPECT_TRUE(reply.contains("\"ACK\"")) << reply.toStdString();
    const QVector<SerialRequestPtr> requests = requestsBeforeMarker();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]->groupRequest.channelChar, ' ');
}

// The client plays the modem of the open race, on line A.
TEST_F(SerialPathFinderTest, TheModemsAnswersReachTheModem)
{
    UI::Modem& gsm = modem();
    gsm.setModemType(ModemEnum::MODEM_TYPE_SMS);
    gsm.setModemSerialType(ModemEnum::SER_PCA);
    using Status = ModemEnum::ModemStatus;
    const struct
    {
        const char* name;
        Status before;
        QByteArray answer;
        std::function<bool(const UI::Modem&)> done;
        // The answer's handling reads on until the modem pauses.
        bool readsOn = false;
    } rows[] = {
        {"ok_steps_on", ModemEnum::MODEM_STATUS_SENDING_AT, "\r\nOK\r\n",
         [](const UI::Modem& m) { return m.modemStatus() == ModemEnum::MODEM_STATUS_SENT_AT; }},
        {"noise_before_the_answer", ModemEnum::MODEM_STATUS_SENDING_ATE, "OXO+OK\r\n",
         [](const UI::Modem& m) { return m.modemStatus() == ModemEnum::MODEM_STATUS_SENT_ATE; }},
        {"signal_quality", ModemEnum::MODEM_STATUS_SENDING_ATCSQ, "+CSQ: 7,99\r\n",
         [](const UI::Modem& m) {
             return m.networkSignal() == 7 && m.modemStatus() == ModemEnum::MODEM_STATUS_READY;
         },
         true},
        {"operator", ModemEnum::MODEM_STATUS_SENDING_ATCOPS, "+COPS: 0,0,\"Rete Uno\"\r\n",
         [](const UI::Modem& m) {
             return m.networkOperator() == QStringLiteral("Rete Uno")
                    && m.modemStatus() == ModemEnum::MODEM_STATUS_SENT_ATCOPS;
         },
         true},
        {"error_of_a_step", ModemEnum::MODEM_STATUS_SENDING_ATCMGL, "ERROR\r\n",
         [](const UI::Modem& m) { return m.modemStatus() == ModemEnum::MODEM_STATUS_READY; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gsm.setStatus(row.before);
        send(row.answer);
        EXPECT_TRUE(serveUntil([&] { return row.done(gsm); }, 3 * WaitMs));
        if (row.readsOn)
            serveUntil([] { return false; }, 1500);
    }
}

// The rest of a signal or operator reply is read before the modem steps
// on: the reply to the command it sends next is not taken for that rest.
TEST_F(SerialPathFinderTest, TheReplyAfterASignalOrOperatorReplyIsNotLost)
{
    UI::Modem& gsm = modem();
    gsm.setModemType(ModemEnum::MODEM_TYPE_SMS);
    gsm.setModemSerialType(ModemEnum::SER_PCA);
    const struct
    {
        const char* name;
        ModemEnum::ModemStatus before;
        QByteArray reply;
        ModemEnum::ModemStatus after;
    } rows[] = {
        {"signal_quality", ModemEnum::MODEM_STATUS_SENDING_ATCSQ, "\r\n+CSQ: 17,99\r\n\r\nOK\r\n",
         ModemEnum::MODEM_STATUS_READY},
        {"operator", ModemEnum::MODEM_STATUS_SENDING_ATCOPS, "\r\n+COPS: 0,0,\"Rete Uno\"\r\n\r\nOK\r\n",
         ModemEnum::MODEM_STATUS_SENT_ATCOPS},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gsm.setStatus(row.before);
        send(row.reply);
        ASSERT_TRUE(serveUntil([&] { return gsm.modemStatus() == row.after; }, 3 * WaitMs));
        // The modem's next command, answered at once.
        gsm.setStatus(ModemEnum::MODEM_STATUS_SENDING_ATE);
        send("\r\nOK\r\n");
        EXPECT_TRUE(serveUntil([&] { return gsm.modemStatus() == ModemEnum::MODEM_STATUS_SENT_ATE; }, 3 * WaitMs));
    }
}

// A text message received from a listed number is stored as the event it
// carries, though nothing else comes on the line it is fed to; one from
// another number is not.
TEST_F(SerialPathFinderTest, AReceivedMessageFromAListedNumberIsStoredAsItsEvent)
{
    // The modem feeds the race's own lines.
    race->setOutputs(&printer, &serial);
    UI::Modem& gsm = modem();
    gsm.setModemType(ModemEnum::MODEM_TYPE_SMS);
    gsm.setModemSerialType(ModemEnum::SER_PCA);
    gsm.setPhoneNumbers({QStringLiteral("+393331234567")});
    UI::Modem::SmsRequest finish;
    finish.bibNumber = 42;
    finish.run = 1;
    finish.logicalChannel = Qiv3Enum::QSTOP;
    finish.ticks = StopTicks;
    const QByteArray body = UI::Modem::scrambleRecord(UI::Modem::smsRecord(finish, "015")).left(72);
    const auto listed = [&body](uint index, const char* sender) {
        return "+CMGL: " + QByteArray::number(index) + ",\"REC UNREAD\",\"" + sender
               + "\",,\"26/12/10,10:23:45+04\"\r\n" + body + "\r\n";
    };
    gsm.setStatus(ModemEnum::MODEM_STATUS_SENDING_ATCMGL);
    send(listed(1, "+441234567890") + listed(2, "+393331234567") + "\r\nOK\r\n");
    EXPECT_TRUE(serveUntil([this] { return race->eventsModel()->rowCount() >= 1; }, 3 * WaitMs));
    serveUntil([] { return false; }, 500);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber||':'||Run||':'||LogicalChannel||':'||"
                                             "PhysicalChannel, ' ') FROM Events")),
              QStringLiteral("42:1:65535:%1").arg(int(Qiv3Enum::QSMS_CODE)).toStdString());
}

TEST_F(SerialPathFinderTest, CommandsOfTheVirtualLineAreDropped)
{
    ASSERT_TRUE(serial.putInput(SerialEnum::SER_VIRTUAL, "\x11R A00700042A255003002S", 23));
    serial.inputQueues().notifyInput(SerialEnum::SER_VIRTUAL);
    EXPECT_TRUE(requestsBeforeMarker().isEmpty());
    EXPECT_TRUE(serial.isInputEmpty(SerialEnum::SER_VIRTUAL));
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
