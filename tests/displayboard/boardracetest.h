#pragma once

#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "graphicframes.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "displayboard/runningdisplayboard.h"

#include <QSharedPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// A race of the race file, open as the application's race, with its running
// displayboard read by a client on the loopback.
class BoardRaceTest : public RaceFileTest
{
protected:
    void TearDown() override
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        RaceFileTest::TearDown();
    }

    // The race of the configuration, its board and the board's client; the
    // caller gives the race its models and tells the board with
    // modelsReset.
    void openBoard(const char* configuration)
    {
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    std::vector<std::string> framesOf(const std::function<void()>& call)
    {
        return framesSentBy(*client, *board, call);
    }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
    std::unique_ptr<BoardClient> client;
};

} // namespace Kx::Qiv3::Test
