// The start clock's queue and route over the open race's displayboard
// channel: a client connected to the race's board server reads each frame as
// a start-clock board would; acknowledgements come from another thread, as
// the serial input delivers them.
#include "../displayboard/boardclient.h"
#include "../race/racefilefixture.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/utils.h"
#include "devices/tavicorboardroute.h"
#include "devices/tavicordevice.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace Kx::Qiv3::Test {
namespace tavicorlinktest {

using UI::TavicorDevice;

constexpr int WaitMs = 5000;
// Short enough for a test, long enough for a loaded machine to move the
// queue on before it runs out.
constexpr int TimeoutMs = 400;

struct ClockFrame
{
    QString section;
    QString id;
};

class TavicorLink : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        device = std::make_unique<TavicorDevice>();
        device->setSendTimeout(TimeoutMs);
        errors = std::make_unique<QSignalSpy>(device.get(), &TavicorDevice::someError);
    }

    void TearDown() override
    {
        device.reset();
        client.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        RaceFileTest::TearDown();
    }

    // The hardware is there with its Bluetooth route off; the clock is
    // reached over the open race's boards.
    void useRoutes(bool hasHardware)
    {
        UI::TavicorRoutes routes;
        UI::TavicorBoardRoute::fill(routes);
        routes.bluetoothRoute = [hasHardware] {
            return hasHardware ? boost::optional<bool>(false) : boost::none;
        };
        device->setRoutes(routes);
    }

    // A race open as the application's, with a running displayboard whose
    // pages answer the board types given, read by a client on the loopback.
    void openRaceWithBoards(const QStringList& boardTypes)
    {
        stored = storeRace();
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(race.data()));
        board = qobject_cast<UI::RunningDisplayboard*>(race->displayboard());
        UI::DisplayFunctionMap pages;
        for (int line = 0; line < boardTypes.size(); ++line) {
            const QString type = boardTypes.at(line);
            pages.insert(uint(line), [type](UI::DisplayboardCommand command, uint) {
                return command.code == UI::DisplayboardCommand::GET_BOARD_TYPE ? QVariant(type) : QVariant();
            });
        }
        board->replaceActiveBdispFunctions(pages);
        board->checkSelectedDisplayboards(false);
        UI::CoreContext::setOpenRace(race);
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    // The clock's frames read so far: TAB, the message, STX, then ETX and
    // the check byte; a wrong check fails the test.
    QList<QByteArray> clockFrames() const
    {
        QList<QByteArray> frames;
        const QByteArray stream = client->received();
        for (int start = stream.indexOf('\t'); start >= 0; start = stream.indexOf('\t', start + 1)) {
            const int end = stream.indexOf("\x02\x03", start);
            if (end < 0 || end + 2 >= stream.size())
                break;
            const QByteArray frame = stream.mid(start, end + 3 - start);
            EXPECT_TRUE(hasValidCheck(frame)) << frame.toStdString();
            frames << frame;
            start = end + 2;
        }
        return frames;
    }

    QList<ClockFrame> messages() const
    {
        QList<ClockFrame> result;
        for (const QByteArray& frame : clockFrames()) {
            QString type;
            ClockFrame message;
            QJsonArray data;
            EXPECT_TRUE(UI::Utils::parseJsonData(QString::fromUtf8(frame.mid(1, frame.size() - 4)), type,
                                                 message.section, message.id, data));
            result << message;
        }
        return result;
    }

    // Reads until that many clock frames have come.
    QList<ClockFrame> awaitMessages(int count)
    {
        pumpUntil(
            [&] {
                client->readAtLeast(0, 1);
                return clockFrames().size() >= count;
            },
            WaitMs);
        return messages();
    }

    // Turns the event loop for a while, reading what comes.
    void settle(int milliseconds)
    {
        pumpUntil(
            [&] {
                client->readAtLeast(0, 1);
                return false;
            },
            milliseconds);
    }

    // As the serial input does: from a thread of its own.
    void acknowledgeFromAnotherThread(const QString& id)
    {
        std::thread serialInput([&] { device->receivedAck(id, QStringLiteral("Any"), QJsonArray()); });
        serialInput.join();
    }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    UI::RunningDisplayboard* board = nullptr;
    std::unique_ptr<BoardClient> client;
    std::unique_ptr<TavicorDevice> device;
    std::unique_ptr<QSignalSpy> errors;
};

// A backlog moved on by acknowledgements from the serial input's thread:
// each frame only after the acknowledgement of the one before, and the
// timer, restarted for each from that thread's transmissions, still reports
// the one acknowledgement that never comes.
TEST_F(TavicorLink, AcknowledgementsFromAnotherThreadMoveTheQueueOnAndALostOneStillTimesOut)
{
    useRoutes(true);
    openRaceWithBoards({"Pannero", "Tavicor"});

    device->getStatus();
    device->setBibNumber(QStringLiteral("7"));
    device->stopSequence();
    device->pauseSequence();
    QList<ClockFrame> sent = awaitMessages(1);
    settle(50);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(device->pendingCount(), 4);

    acknowledgeFromAnotherThread(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    settle(50);
    EXPECT_EQ(messages().size(), 1);

    for (int next = 2; next <= 4; ++next) {
        acknowledgeFromAnotherThread(sent.last().id);
        sent = awaitMessages(next);
        ASSERT_EQ(sent.size(), next);
    }
    QStringList sections;
    QSet<QString> ids;
    for (const ClockFrame& message : sent) {
        sections << message.section;
        ids.insert(message.id);
    }
    EXPECT_EQ(sections, (QStringList{"GetStatus", "SetBibNumber", "SetStopSequence", "SetPauseSequence"}));
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(errors->count(), 0);

    // The last acknowledgement is lost.
    ASSERT_TRUE(pumpUntil([&] { return errors->count() > 0; }, WaitMs));
    settle(3 * TimeoutMs);
    ASSERT_EQ(errors->count(), 1);
    EXPECT_EQ(errors->first().first().toString(), QStringLiteral("Error sending data to Tavicor"));
    EXPECT_EQ(device->pendingCount(), 0);
}

TEST_F(TavicorLink, AnAcknowledgedQueueEndsWithoutError)
{
    useRoutes(true);
    openRaceWithBoards({"Tavicor"});

    device->getCurrentSequenceId();
    device->getCurrentSequenceName();
    for (int next = 1; next <= 2; ++next)
        acknowledgeFromAnotherThread(awaitMessages(next).last().id);

    settle(3 * TimeoutMs);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(errors->count(), 0);
    EXPECT_EQ(device->pendingCount(), 0);
    // A late acknowledgement of the last message changes nothing.
    acknowledgeFromAnotherThread(messages().last().id);
    settle(2 * TimeoutMs);
    EXPECT_EQ(errors->count(), 0);
}

// However many wait, a lost acknowledgement gives one error and an empty
// queue; the next command starts afresh.
TEST_F(TavicorLink, ALostAcknowledgementDropsTheWholeQueueWithOneError)
{
    useRoutes(true);
    openRaceWithBoards({"Tavicor"});

    for (int i = 0; i < 5; ++i)
        device->setCurrentSequenceId(QString::number(i));
    ASSERT_TRUE(pumpUntil([&] { return errors->count() > 0; }, WaitMs));
    settle(3 * TimeoutMs);
    EXPECT_EQ(errors->count(), 1);
    EXPECT_EQ(device->pendingCount(), 0);
    EXPECT_EQ(messages().size(), 1);

    device->getStatus();
    const QList<ClockFrame> sent = awaitMessages(2);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().section, QStringLiteral("GetStatus"));
    EXPECT_EQ(device->pendingCount(), 1);
}

// A configuration command goes to the selected clock over Bluetooth only:
// with that route off it leaves nowhere, yet waits and times out.
TEST_F(TavicorLink, AConfigurationCommandGoesNowhereWithoutBluetoothYetWaits)
{
    useRoutes(true);
    openRaceWithBoards({"Tavicor"});
    device->setSelectedDeviceAddress(QStringLiteral("00:11:22:33:44:55"));

    device->getVersionNumber();
    device->getStatus();
    EXPECT_EQ(device->pendingCount(), 2);
    ASSERT_TRUE(pumpUntil([&] { return errors->count() > 0; }, WaitMs));
    settle(2 * TimeoutMs);
    EXPECT_EQ(errors->count(), 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(device->pendingCount(), 0);
}

// Boards without a start clock: commands and texts are dropped silently.
TEST_F(TavicorLink, ARaceWithoutStartClockBoardDropsCommandsSilently)
{
    useRoutes(true);
    openRaceWithBoards({"Pannero"});

    device->getStatus();
    device->setSequenceQML("S", "Seq", {});
    device->sendText(QStringLiteral("text"));
    EXPECT_EQ(device->pendingCount(), 0);
    settle(3 * TimeoutMs);
    EXPECT_EQ(errors->count(), 0);
    EXPECT_EQ(client->received().indexOf('\t'), -1);
}

// Without a hardware object nothing is dropped: the command waits for its
// acknowledgement and times out.
TEST_F(TavicorLink, WithoutHardwareACommandIsNotDropped)
{
    useRoutes(false);
    openRaceWithBoards({"Pannero"});

    device->getStatus();
    EXPECT_EQ(device->pendingCount(), 1);
    ASSERT_TRUE(pumpUntil([&] { return errors->count() > 0; }, WaitMs));
    EXPECT_EQ(device->pendingCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TavicorLink, TextGoesToTheStartClockBoardAtOnceWithItsCheck)
{
    useRoutes(true);
    openRaceWithBoards({"Tavicor"});

    device->getStatus();
    const QString text = QStringLiteral("\t\x1B" "10:00\u00E9\x02");
    device->sendText(text);
    pumpUntil(
        [&] {
            client->readAtLeast(0, 1);
            return clockFrames().size() >= 2;
        },
        WaitMs);
    const QList<QByteArray> frames = clockFrames();
    ASSERT_EQ(frames.size(), 2);
    // One byte for each character, whatever the machine's locale.
    EXPECT_EQ(frames.last().left(frames.last().size() - 1), QByteArray("\t\x1B" "10:00\xE9\x02\x03"));
    EXPECT_EQ(device->pendingCount(), 1);
}

} // namespace tavicorlinktest
} // namespace Kx::Qiv3::Test
