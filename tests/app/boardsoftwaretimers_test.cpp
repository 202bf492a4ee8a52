// The boards' running times read the application's own software timers:
// the hold of a dual-lane track's result (timers 0 and 10) decides what the
// serial lines get of the two tracks.
#include "schedulerfixture.h"
#include "testracefile.h"

#include "app/timersoftware.h"
#include "biz/configurationsbiz.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/programof.h"
#include "serial/serial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace Kx::Qiv3::Test::boardsoftwaretimers {

constexpr uint SerialBoard = 255;

class BoardSoftwareTimers : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        // The race opens with its program as the race list gives it.
        file.race()->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("PS_SN"), true));
        race = file.openRace();
        race->createProgramObject();
        race->setOutputs(nullptr, &lines);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        auto* dual = UI::programOf<UI::PrgBaseDual>(race);
        ASSERT_NE(dual, nullptr);
        // Both athletes on course for 20 s; the red one's earlier result
        // took 19 s.
        UI::PrgBaseDual::TrackBoardState state;
        state.bibNumbers = {11, 12, 0, 0};
        for (auto& start : state.startEvents) {
            start = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            start->setTicks(now() - board->tickDelayTicks() - 20 * 50000);
        }
        state.statuses = {1, 1};
        UI::Result redResult;
        redResult.logicalChannel = 1;
        redResult.netTime = 19 * 50000;
        state.results[0] = redResult;
        dual->setTrackBoardState(state);
        dual->setCurrentTrack(EventFlags::QPISTA_R);
        race->setRaceBoardFlag(true);
        race->setSecondTrackBoardFlag(true);
    }

    void TearDown() override
    {
        board.reset();
        race->closeThreads();
        race->closeRace();
        race.reset();
        SchedulerFixture::TearDown();
    }

    // The letters of the records the serial lines got for the two tracks.
    std::vector<std::string> letters()
    {
        board->showDualRunningTime(0, SerialBoard, 0, 0);
        std::vector<std::string> sent;
        for (const UI::Serial::RecordOutput& record : lines.sentRecords())
            sent.push_back(record.firstText.toStdString());
        return sent;
    }

    TestRaceFile file{QStringLiteral("PS_SN")};
    UI::Serial lines;
    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
};

TEST_F(BoardSoftwareTimers, TheRedResultHoldShowsTheBlueGap)
{
    EXPECT_EQ(letters(), (std::vector<std::string>{"R", "B"}));
    application().softwareTimers().timer(0)->setValue(300);
    EXPECT_EQ(letters(), (std::vector<std::string>{"R", "B", "B", "T"}));
    application().softwareTimers().timer(10)->setValue(300);
    EXPECT_EQ(letters(), (std::vector<std::string>{"R", "B", "B", "T"}));
}

} // namespace Kx::Qiv3::Test::boardsoftwaretimers
