#include "racefilesfixture.h"

#include "app/servicethread.h"
#include "events/timingprogram.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::ServiceThread;

constexpr auto ProbePeriod = std::chrono::milliseconds(5);
constexpr auto TurnHeldAtMost = std::chrono::seconds(5);

class RaceCloseDuringServiceTurn : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        init();
    }
};

// A service turn that took the open race is kept inside its use of it
// while the race closes on the main thread: the program object the turn
// reads goes only after the turn was let go.
TEST_F(RaceCloseDuringServiceTurn, TheProgramObjectOutlivesTheTurnThatUsesIt)
{
    createRace();
    const QSharedPointer<UI::RunningRace> race = application().runningRace();
    ASSERT_TRUE(race);
    QObject* program = race->program();
    ASSERT_NE(program, nullptr);

    std::promise<void> turnHoldsRace;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ServiceThread service;
    service.setRaceTaken([&turnHoldsRace, released] {
        turnHoldsRace.set_value();
        // Bounded, so that a close that does not wait for the turn fails
        // instead of hanging.
        released.wait_for(TurnHeldAtMost);
    });
    std::atomic<bool> turnReleased{false};
    std::atomic<bool> programDeletedInTurn{false};
    std::atomic<bool> programDeleted{false};
    QObject::connect(
        program, &QObject::destroyed, program,
        [&] {
            programDeleted = true;
            programDeletedInTurn = !turnReleased;
        },
        Qt::DirectConnection);

    std::thread turn([&service] { service.runDuties(); });
    turnHoldsRace.get_future().wait();
    // Let go once a turn begun now finds no race: the close is then under
    // way, and waits for the turn unless it tears the race down regardless.
    std::thread releaser([&release, &turnReleased] {
        while (UI::OpenRaceTurn().race())
            std::this_thread::sleep_for(ProbePeriod);
        turnReleased = true;
        release.set_value();
    });
    application().closeRace();
    releaser.join();
    turn.join();

    EXPECT_TRUE(programDeleted) << "the race closed";
    EXPECT_FALSE(programDeletedInTurn) << "the close deleted the program object while a turn used it";
    EXPECT_FALSE(application().isRaceExist());
}

// A turn begun once the race is closing finds no race.
TEST_F(RaceCloseDuringServiceTurn, ATurnBegunAfterTheCloseFindsNoRace)
{
    createRace();
    bool raceTaken = false;
    ServiceThread service;
    service.setRaceTaken([&raceTaken] { raceTaken = true; });
    service.runDuties();
    EXPECT_TRUE(raceTaken) << "the open race";

    raceTaken = false;
    QObject::connect(&application(), &UI::Application::raceIsClosing, &application(), [&service] {
        service.runDuties();
    });
    application().closeRace();
    EXPECT_FALSE(raceTaken);
}

} // namespace
} // namespace Kx::Qiv3::Test
