// The board server on real sockets: what a board reads byte for byte, what
// several boards and several sending threads get, and who is served.
#include "boardclient.h"
#include "sanitizerscale.h"
#include "testsupport.h"

#include "core/socketthread.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using UI::DeviceDisplayboard;
// The displayboard of a race: the server with the layers above it.
using Board = UI::RunningDisplayboard;
constexpr int WaitMs = Test::WaitMs;

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Counts the SocketThread objects directly under the board, leaving out deeper descendants. A
// client can already be gone from clientCount() while its Qt object still waits to be deleted, so
// the connect-and-drop test watches the objects themselves.
int socketObjects(const DeviceDisplayboard& board)
{
    return board.findChildren<UI::SocketThread*>(QString(), Qt::FindDirectChildrenOnly).size();
}

// A client that the server serves once it has taken the connection.
std::unique_ptr<BoardClient> connectedClient(DeviceDisplayboard& board, const QString& source = QString())
{
    // The count is taken before connecting, so the wait below ends on this client's arrival and
    // not on an earlier one's. A TCP connection can be complete on the client's side before the
    // server has taken it; a frame sent in that gap could miss the client, so tests that compare
    // bytes start from here. A failed wait is recorded, but the client is still returned.
    const int before = board.clientCount();
    auto client = std::make_unique<BoardClient>(board.serverPort(), source);
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(pumpUntil([&] { return board.clientCount() > before; }, WaitMs));
    return client;
}

// One sender call with the frame it must produce. The call takes the base class, though the test
// hands it a whole race board, so the layers above the server are in the path as well.
struct FrameCase
{
    const char* name;
    // The first argument of tab_printf packs address and position as address * 256 + position. 1 *
    // 256 + 10 gives the address character 42 (A plus 1) and the position digits 31 30; 0x12 * 256
    // + 7 keeps the low four bits, 2, and so gives 43 and 30 37.
    std::function<void(DeviceDisplayboard&)> send;
    // Hex pairs of the whole frame; the spaces are for reading and are dropped by fromHex().
    const char* bytes;
};

// The frames of each sender, with the values the boards rely on: address
// characters, position digits, the board blank and the check byte.
const std::vector<FrameCase>& frameCases()
{
    // Each entry reads 1B, an address character, a type character, the payload, 03 and a check
    // byte. The check byte is the low seven bits of the sum of the bytes before it: for the empty
    // text 1B + 41 + 53 + 30 + 30 + 03 is 112 hex, which leaves 12. Whoever changes a payload here
    // has to work out the last byte again. In the Unicode entry a character takes two bytes, high
    // byte first, and 24 03 comes before the closing 03.
    static const std::vector<FrameCase> cases{
        {"text for all boards", [](DeviceDisplayboard& b) { b.tab_printf(0xFF * 256 + 3, "12:34"); },
         "1B 20 53 30 33 31 32 3A 33 34 03 78"},
        {"empty text", [](DeviceDisplayboard& b) { b.tab_printf(0, "%s", ""); }, "1B 41 53 30 30 03 12"},
        {"address masked to four bits", [](DeviceDisplayboard& b) { b.tab_printf(0x12 * 256 + 7, "X"); },
         "1B 43 53 30 37 58 03 73"},
        {"format expanded", [](DeviceDisplayboard& b) { b.tab_printf(1 * 256 + 10, "%02u:%s", 5u, "ab"); },
         "1B 42 53 31 30 30 35 3A 61 62 03 76"},
        {"board blank without a conversion", [](DeviceDisplayboard& b) { b.tab_printf(2 * 256, "1\u00FF2"); },
         "1B 43 53 30 30 31 FF 32 03 76"},
        {"other bytes sent as they are", [](DeviceDisplayboard& b) { b.tab_printf(3 * 256, "Z\u00E9"); },
         "1B 44 53 30 30 5A C3 A9 03 5B"},
        {"expanded text in the boards' encoding",
         [](DeviceDisplayboard& b) { b.tab_printf(3 * 256, "Z%s", "\u00E9"); }, "1B 44 53 30 30 5A E9 03 58"},
        {"unicode line", [](DeviceDisplayboard& b) { b.tab_printf_unicode(5, "A%s", "\u20AC"); },
         "1B 41 48 30 35 00 41 20 AC 24 03 03 40"},
        {"LED parameters out of range", [](DeviceDisplayboard& b) { b.tab_led_autocfg_setparams(16, 5, 2); },
         "1B 2A 62 30 30 30 30 03 6A"},
        {"LED parameters in range", [](DeviceDisplayboard& b) { b.tab_led_autocfg_setparams(15, 4, 1); },
         "1B 2A 62 31 35 34 31 03 75"},
        {"speed announcement",
         [](DeviceDisplayboard& b) {
             // The announcement carries no speed argument; it reads the speed set on the board, so
             // this line must come first. The digits then appear in the frame as 39 36 30 30.
             b.setSerialSpeed(SerialEnum::SER_SPEED_9600);
             b.tab_autocfg_setspeed();
         },
         "1B 2A 61 39 36 30 30 03 78"},
        {"configuration mode", [](DeviceDisplayboard& b) { b.tab_autocfg_mode(0); }, "1B 20 55 30 03 43"},
        {"spot on", [](DeviceDisplayboard& b) { b.tab_command("\x1B P01"); }, "1B 20 50 30 31 03 6F"},
        {"spot off", [](DeviceDisplayboard& b) { b.tab_command("\x1B P00"); }, "1B 20 50 30 30 03 6E"},
    };
    return cases;
}

// The locale's encoding must not matter: the boards take one 8-bit
// encoding whatever the machine runs in.
class DeviceDisplayboardFrames : public ::testing::TestWithParam<const char*>
{
protected:
    // The locale codec is a setting of the whole process. It is remembered here and put back in
    // TearDown, otherwise later tests would run in the encoding of the last parameter.
    void SetUp() override
    {
        m_locale = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(GetParam()));
    }
    void TearDown() override { QTextCodec::setCodecForLocale(m_locale); }

private:
    QTextCodec* m_locale = nullptr;
};

// One connection serves the whole table. The received bytes pile up in the client, so each round
// notes the length beforehand and compares what follows it; a surplus byte of one frame therefore
// shows up in a comparison instead of being lost.
TEST_P(DeviceDisplayboardFrames, ABoardReadsEveryFrameByteForByte)
{
    Board board;
    auto client = connectedClient(board);
    for (const FrameCase& frame : frameCases()) {
        SCOPED_TRACE(frame.name);
        const int before = client->received().size();
        frame.send(board);
        const QByteArray expected = fromHex(frame.bytes);
        const QByteArray got = client->readAtLeast(before + expected.size(), WaitMs).mid(before);
        EXPECT_EQ(got.toHex(' '), expected.toHex(' '));
    }
}

// One multi-byte and one single-byte locale: a sender that went through the locale codec would
// produce different bytes for the accented character in the two runs.
INSTANTIATE_TEST_SUITE_P(Locales, DeviceDisplayboardFrames, ::testing::Values("UTF-8", "ISO-8859-1"));

// Three sends, two signals: the text frame and the configuration command are reported, the Unicode
// line is not. The address and position arrive as separate numbers, so 2 * 256 + 12 comes out as 2
// and 12.
TEST(DeviceDisplayboard, TheTextEmulatorGetsTheTextFramesButNotTheUnicodeOnes)
{
    Board board;
    QSignalSpy shown(&board, &DeviceDisplayboard::displayboardData);
    board.tab_printf(2 * 256 + 12, "%s", "hello");
    board.tab_printf_unicode(3 * 256, "unicode");
    board.tab_autocfg_mode(0);
    ASSERT_TRUE(pumpUntil([&] { return shown.size() >= 2; }, WaitMs));
    // The wait above stops at two signals; a third one still in the event queue is delivered here,
    // so that the exact count below would catch it.
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 2);
    // The configuration frame has a space (20 hex) where the address character stands, and the
    // signal's address is that character minus A: 32 - 65 = -33.
    EXPECT_EQ(shown.at(0), (QVariantList{2, 12, QStringLiteral("hello")}));
    // The configuration command reads as an address outside the sixteen.
    EXPECT_EQ(shown.at(1).at(0).toInt(), ' ' - 'A');
}

TEST(DeviceDisplayboard, TwoBoardsReceiveEveryFrameWholeAndInOrder)
{
    Board board;
    auto first = connectedClient(board);
    auto second = connectedClient(board);
    QByteArray expected;
    for (int i = 0; i < 200; ++i) {
        board.tab_printf((i % 16) * 256, "%03d", i);
        // The expected stream is built with the application's own frame helpers, so this test
        // speaks for completeness and order, while the table above speaks for the byte layout. For
        // i = 17 the frame goes to address 1 with the text 017. Each of the 200 frames has 5 + 3 +
        // 2 = 10 bytes, 2000 in all.
        QByteArray frame = UI::BoardFrames::textHeader((i % 16) * 256, 'S') + QByteArray::number(i).rightJustified(3, '0');
        UI::BoardFrames::closeFrame(frame);
        expected += frame;
    }
    EXPECT_EQ(first->readAtLeast(expected.size(), WaitMs), expected);
    EXPECT_EQ(second->readAtLeast(expected.size(), WaitMs), expected);
}

TEST(DeviceDisplayboard, FramesOfEightThreadsAtOnceNeverMix)
{
    constexpr int Threads = 8;
    constexpr int FramesEach = 1000;
    Board board;
    auto client = connectedClient(board);
    std::vector<std::thread> senders;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run; the board is shared by reference, which is the point of the test.
        senders.emplace_back([&board, t] {
            for (int i = 0; i < FramesEach; ++i)
                board.tab_printf(t * 256, "%d-%04d-%s", t, i, "running time");
        });
    }
    // Five bytes before the text, two after it. The sample text has 19 characters, and one-digit
    // threads with four-digit counters keep that length, so each frame has 26 bytes and the whole
    // stream 8000 * 26 = 208000.
    const int frameSize = 5 + int(qstrlen("0-0000-running time")) + 2;
    const QByteArray stream = client->readAtLeast(Threads * FramesEach * frameSize, 60000);
    // The threads are joined before the first ASSERT: a failed ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the process.
    for (std::thread& sender : senders)
        sender.join();
    bool intact = false;
    const QList<QByteArray> frames = Kx::Qiv3::Test::splitFrames(stream, &intact);
    EXPECT_TRUE(intact);
    ASSERT_EQ(frames.size(), Threads * FramesEach);
    // Each thread's frames arrive in the order it sent them.
    std::vector<int> next(Threads, 0);
    for (const QByteArray& frame : frames) {
        // Cuts off the five leading and two closing bytes, then splits the text into thread,
        // counter and words. The words must not contain a hyphen, or the field count below would
        // no longer be 3.
        const QList<QByteArray> fields = frame.mid(5, frame.size() - 7).split('-');
        ASSERT_EQ(fields.size(), 3) << frame.toHex(' ').constData();
        const int thread = fields.at(0).toInt();
        // The address in the header and the thread number in the text come from the same call, so
        // a header joined to another thread's text is noticed here even if the frame is otherwise
        // well formed.
        ASSERT_EQ(frame.at(1), char('A' + thread));
        EXPECT_EQ(fields.at(1).toInt(), next[size_t(thread)]++);
    }
}

TEST(DeviceDisplayboard, ClientsThatConnectAndDropAtOnceLeaveNoSocketObjectBehind)
{
    Board board;
    std::vector<std::unique_ptr<BoardClient>> clients;
    for (int i = 0; i < 200; ++i)
        clients.push_back(std::make_unique<BoardClient>(board.serverPort(), QString(), QString(), 0, false));
    // Waits until the server is full, so that the frame sent next goes out to as many clients as
    // it takes, just before they vanish together.
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() == DeviceDisplayboard::MaxClients; }, WaitMs));
    board.tab_printf(0, "%s", "dropped");
    clients.clear();
    EXPECT_TRUE(pumpUntil([&] { return socketObjects(board) == 0; }, 30000)) << socketObjects(board);
    // Connections the server takes late go as well.
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(socketObjects(board), 0);
}

// The limit is reached with clients the server has confirmed one by one; the extra one is closed,
// leaves a single log line and does not push out a client already served.
TEST(DeviceDisplayboard, ServesAtMostThirtyTwoClients)
{
    Board board;
    std::vector<std::unique_ptr<BoardClient>> clients;
    for (int i = 0; i < DeviceDisplayboard::MaxClients; ++i)
        clients.push_back(connectedClient(board));
    Kx::Qiv3::Test::LogCapture log;
    BoardClient refused(board.serverPort());
    EXPECT_TRUE(refused.waitForClose(WaitMs));
    EXPECT_EQ(board.clientCount(), DeviceDisplayboard::MaxClients);
    EXPECT_EQ(log.messages().filter(QStringLiteral("refused")).size(), 1);
    // One leaves: the next is served again.
    clients.pop_back();
    // The server learns of the departure through its event loop. Connecting before its count has
    // dropped would get the new client refused as well.
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() < DeviceDisplayboard::MaxClients; }, WaitMs));
    auto next = connectedClient(board);
    board.tab_printf(0, "x");
    // A one-character text makes a frame of 5 + 1 + 2 = 8 bytes.
    EXPECT_EQ(next->readAtLeast(8, WaitMs).size(), 8);
}

// The resident memory of the process in kilobytes.
long residentKilobytes()
{
    return Kx::Qiv3::Test::processStatusKilobytes("VmRSS");
}

// One client reads, the other does not, and both get about ten megabytes. The server has to drop
// the second one while it goes on serving the first, without holding the unread frames in memory.
TEST(DeviceDisplayboard, ABoardThatNeverReadsIsDroppedBeforeItsFramesFillTheMemory)
{
    Board board;
    auto reader = connectedClient(board);
    auto stuck = std::make_unique<BoardClient>(board.serverPort(), QString(), QString(), 4096);
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() == 2; }, WaitMs));
    Kx::Qiv3::Test::LogCapture log;
    // Measured after both connections stand, so their own cost is not counted as growth.
    const long before = residentKilobytes();
    constexpr int TenMegabytes = 10 * 1024 * 1024;
    const QByteArray text(100, 'x');
    int sent = 0;
    while (sent < TenMegabytes) {
        for (int i = 0; i < 1000; ++i) {
            board.tab_printf(0, "%s", text.constData());
            // A frame has 5 + 100 + 2 = 107 bytes and a round 107000. The loop ends after 98
            // rounds with 10486000 bytes sent, the first multiple past 10485760.
            sent += 5 + text.size() + 2;
        }
        // The race goes on at the pace the board that reads keeps up with.
        ASSERT_TRUE(pumpUntil(
            [&] {
                // The reader lives in this process, so the bytes it keeps would count as resident
                // memory of the test. They are thrown away as they come, and totalReceived() goes
                // on counting.
                reader->readAtLeast(0, 0);
                reader->forgetReceived();
                return reader->totalReceived() >= sent;
            },
            30000));
    }
    EXPECT_TRUE(pumpUntil([&] { return board.clientCount() == 1; }, WaitMs));
#ifndef QIV_TEST_UNDER_SANITIZER
    // The sanitizers keep memory of their own beside each allocation, and
    // the address sanitizer keeps freed memory aside for a while.
    EXPECT_LT(residentKilobytes() - before, TenMegabytes / 1024 / 2);
#else
    Q_UNUSED(before);
#endif
    // Exactly one warning is wanted: the drop has to be reported, but not once per frame. Messages
    // of other levels are left out of the count.
    QStringList warnings;
    for (int i = 0; i < log.messages().size(); ++i) {
        if (log.types().at(i) == QtWarningMsg)
            warnings.append(log.messages().at(i));
    }
    EXPECT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(stuck->waitForClose(WaitMs));
    // The board that reads got everything.
    EXPECT_EQ(reader->totalReceived(), sent);
}

// The stranger's connection does come about, as the system accepts it before the server looks at
// the address; what counts is that it is closed without having received a byte. The text for the
// known board has 14 characters, hence 21 bytes.
TEST(DeviceDisplayboard, OnlyTheBoardsOfTheListAreServedOnceItNamesAny)
{
    Board board;
    board.setAllowedPeers({QHostAddress(QStringLiteral("127.0.0.1"))});
    Kx::Qiv3::Test::LogCapture log;
    BoardClient stranger(board.serverPort(), QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(stranger.isConnected());
    auto known = connectedClient(board, QStringLiteral("127.0.0.1"));
    board.tab_printf(0, "for the boards");
    EXPECT_TRUE(stranger.waitForClose(WaitMs));
    EXPECT_TRUE(stranger.received().isEmpty());
    EXPECT_EQ(known->readAtLeast(21, WaitMs).size(), 21);
    EXPECT_EQ(log.messages().filter(QStringLiteral("127.0.0.2")).size(), 1);
}

TEST(DeviceDisplayboard, ABoardDroppedFromTheListIsClosed)
{
    Board board;
    UI::DisplayboardsListModelEx list(nullptr, &board);
    auto second = connectedClient(board, QStringLiteral("127.0.0.2"));
    auto third = connectedClient(board, QStringLiteral("127.0.0.3"));
    // The list page enters addresses three digits a part.
    const QJsonArray boards{
        QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 0}, {"IPAddress", "127.000.000.002"}},
        QJsonObject{{"RowIndex", 1}, {"DisplayboardIndex", 0}},
    };
    list.convertJSonArray(boards);
    EXPECT_EQ(board.allowedPeers(), QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2"))});
    EXPECT_TRUE(third->waitForClose(WaitMs));
    board.tab_printf(0, "x");
    EXPECT_EQ(second->readAtLeast(8, WaitMs).size(), 8);
    // A list without addresses serves everyone again.
    list.convertJSonArray(QJsonArray{QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 0}}});
    EXPECT_TRUE(board.allowedPeers().isEmpty());
    auto any = connectedClient(board, QStringLiteral("127.0.0.4"));
    EXPECT_TRUE(any->isConnected());
}

// An empty peer list can mean two things. A board list without addresses serves everyone, but one
// whose addresses are all unreadable serves no one, so allowedPeers() alone does not tell who is
// let in. A client already served is closed too.
TEST(DeviceDisplayboard, AListWhoseAddressesAreAllInvalidServesNoOne)
{
    Board board;
    UI::DisplayboardsListModelEx list(nullptr, &board);
    auto served = connectedClient(board, QStringLiteral("127.0.0.2"));
    Kx::Qiv3::Test::LogCapture log;
    // Mistyped in the mask, three digits a part.
    list.convertJSonArray(QJsonArray{
        QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 0}, {"IPAddress", "300.001.001.001"}},
        QJsonObject{{"RowIndex", 1}, {"DisplayboardIndex", 0}, {"IPAddress", "127.0.0.x"}},
        QJsonObject{{"RowIndex", 2}, {"DisplayboardIndex", 0}},
    });
    EXPECT_TRUE(board.allowedPeers().isEmpty());
    EXPECT_TRUE(served->waitForClose(WaitMs));
    BoardClient stranger(board.serverPort(), QStringLiteral("127.0.0.3"));
    EXPECT_TRUE(stranger.waitForClose(WaitMs));
    EXPECT_FALSE(log.messages().filter(QStringLiteral("no IP address of the board list is valid")).isEmpty());
    EXPECT_FALSE(log.messages().filter(QStringLiteral("300.001.001.001")).isEmpty());

    // One address mended: that board is served.
    list.convertJSonArray(QJsonArray{
        QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 0}, {"IPAddress", "127.000.000.004"}},
        QJsonObject{{"RowIndex", 1}, {"DisplayboardIndex", 0}, {"IPAddress", "127.0.0.x"}},
    });
    // The address that is still mistyped is left out and does not block the valid one beside it.
    EXPECT_EQ(board.allowedPeers(), QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.4"))});
    auto mended = connectedClient(board, QStringLiteral("127.0.0.4"));
    board.tab_printf(0, "x");
    EXPECT_EQ(mended->readAtLeast(8, WaitMs).size(), 8);
}

TEST(DeviceDisplayboard, AServerOnTheLoopbackAddressIsNotReachedOnAnother)
{
    UI::DeviceDisplayboard::ServerAddress previous = DeviceDisplayboard::serverAddress();
    // The address is a static setting that a board takes when it is constructed. It is therefore
    // set before the board and put back right after it, so that later tests bind as before. Port 0
    // lets the system choose a free one, which serverPort() then tells.
    DeviceDisplayboard::setServerAddress({QHostAddress(QStringLiteral("127.0.0.1")), 0});
    Board board;
    DeviceDisplayboard::setServerAddress(previous);
    BoardClient elsewhere(board.serverPort(), QString(), QStringLiteral("127.0.0.2"));
    EXPECT_FALSE(elsewhere.isConnected());
    BoardClient here(board.serverPort());
    EXPECT_TRUE(here.isConnected());
}

TEST(DeviceDisplayboard, ABoardSeesTheServerGoWithTheRace)
{
    auto board = std::make_unique<Board>();
    auto client = connectedClient(*board);
    board.reset();
    EXPECT_TRUE(client->waitForClose(WaitMs));
}

} // namespace
