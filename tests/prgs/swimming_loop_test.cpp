// The swimming worker's loop on a real race file: impulses put into the
// race's raw-event buffers and taken turn by turn, what it stores read back
// with sqlite3, what it sends to the serial lines and the boards and what it
// prints, the lane box answered by the test, and the output catch-up with
// its saved row.
#include "swimmingloopfixture.h"

#include <QRegularExpression>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace swimming_loop_test {

using namespace swimming_loop;

// Present lanes get their starts, stored or made from their not-started
// marker; an empty lane's start goes out as not started, a disqualified
// lane's as disqualified; the first inhabited lane's new start is the
// heat's reference, shown on both boards.
TEST_F(SwimmingLoopTest, AStartStartsEveryPresentLaneOfTheReadyHeat)
{
    LoopWorker& worker = openHeat({Present, Inhabited, Disqualified, 0, Inhabited});
    UI::EventsListModelEx::NewEventFields fields;
    fields.ticks = Base;
    fields.aux = 5;
    const EventPtr marker = race().eventsModel()->store(boost::none, 105, 1, Qiv3Enum::QSTART, 1,
                                                        EventFlags::START_BIT_FLAG | EventFlags::NP_FLAG, fields);
    ASSERT_TRUE(marker);
    worker.editHeat(1, [&marker](LaneHeats::SwimmingHeat& heat) { heat.lanes[4].startEvent = marker; });
    std::map<uint, SWEnum::StatusLane> shown;
    QObject::connect(&worker, &UI::SwimmingThread::laneFlagChanged,
                     [&shown](uint lane, int side, SWEnum::StatusLane status, uint) {
                         if (side == 0)
                             shown[lane] = status;
                     });

    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    worker.idleTurn();

    EXPECT_EQ(storedEvents(), "105/1/0/5/129 101/1/0/1/1 102/1/0/2/1 103/1/0/3/513");
    const EventPtr marked = race().eventsModel()->findInDatabase({}, 105, 1, Qiv3Enum::QSTART);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->Ticks(), Base + 10 * Second);
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"101:P", "102:0", "103:Q", "105:0"}));
    EXPECT_EQ(boardCommands(), (std::vector<std::string>{"0:512 102/1/0 dm4", "1:512 102/1/0 dm4"}));
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    ASSERT_TRUE(worker.referenceStart());
    EXPECT_EQ(worker.referenceStart()->BibNumber(), 102);
    EXPECT_EQ(heat.startEvent, worker.referenceStart());
    EXPECT_EQ(heat.flags & (SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_STARTED), uint(SWEnum::FLAG_RACE_STARTED));
    // Every lane is shown at once (a started lane's changed mark taken by
    // the lane line): under way, disqualified, or empty as a lane without
    // an athlete or not in the pool is.
    for (const size_t lane : {0, 1, 2, 4}) {
        SCOPED_TRACE(lane + 1);
        EXPECT_TRUE(heat.lanes[lane].flags & SWEnum::FLAG_LANE_PARTITA);
        EXPECT_FALSE(heat.lanes[lane].flags & SWEnum::FLAG_LANE_VARIATA);
        EXPECT_TRUE(heat.lanes[lane].startEvent);
    }
    std::map<uint, SWEnum::StatusLane> expected{
        {2, SWEnum::STATUS_LANE_INIBITA}, {3, SWEnum::STATUS_LANE_SQUAL}, {5, SWEnum::STATUS_LANE_INIBITA}};
    for (const uint empty : {1, 4, 6, 7, 8, 9, 10})
        expected[empty] = SWEnum::STATUS_LANE_VUOTA;
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(heat.lanes[4].startEvent);
    EXPECT_EQ(heat.lanes[4].startEvent->idEvent(), marker->idEvent());
    EXPECT_FALSE(heat.lanes[3].flags & SWEnum::FLAG_LANE_PARTITA);
    EXPECT_TRUE(race().runningTimeFlag());
    // The reference start is printed; the catch-up goes on after the rows
    // of the start.
    EXPECT_TRUE(paper.text().contains(QStringLiteral("St Ht1   10:00:10.0"))) << paper.text().toStdString();
    EXPECT_EQ(savedInfoIndex(), "4");
    EXPECT_EQ(worker.infoIndex(), 4);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 0);
}

// The race file refuses the start of lane 2 once lane 1's is stored: the
// heat starts without it and the impulse is not taken again (that would be
// a second start of the heat).
TEST_F(SwimmingLoopTest, ALaneStartRefusedAfterAnotherLanesIsNotTakenAgain)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited});
    exec(QStringLiteral("CREATE TRIGGER refuseLaneTwo BEFORE INSERT ON Events WHEN NEW.Aux = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'full'); END"));
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    worker.turn();
    worker.idleTurn();

    EXPECT_EQ(storedEvents(), "101/1/0/1/1 103/1/0/3/1");
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 0);
    EXPECT_FALSE(messages.join(QLatin1Char('|')).contains(QStringLiteral("Double Start")))
        << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
}

// A heat already started, or started with no lane present.
TEST_F(SwimmingLoopTest, ASecondStartIsKeptAsASkippedStartAndAHeatWithoutLanesStillStarts)
{
    LoopWorker& worker = openHeat({});
    worker.turn(LoopWorker::WakeCommand);
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    EXPECT_EQ(storedEvents(), "");
    EXPECT_FALSE(worker.referenceStart());
    EXPECT_EQ(worker.infoIndex(), 0);
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);

    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 12);
    worker.turn();
    EXPECT_EQ(storedEvents(), "1/1/0/-/32769");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Double Start!! (3000 ms)")});
}

// The stop key carries no lane: the operator gives it; a lane not started
// is refused and asked again; cancelling stores nothing and lets the
// running time go on.
TEST_F(SwimmingLoopTest, TheStopKeyAsksForTheLaneOfItsTouch)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, 0});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    const std::string starts = storedEvents();

    LaneBox::answers = {{QString(), Qiv3Enum::QKEY_F4}, {QStringLiteral("3"), Qiv3Enum::QKEY_F4},
                        {QStringLiteral("2"), Qiv3Enum::QKEY_F4}};
    impulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, 30, Qiv3Enum::QSTOP_KEY);
    worker.turn();
    EXPECT_EQ(LaneBox::asked.size(), 3);
    EXPECT_EQ(LaneBox::asked.value(0), QStringLiteral("Insert the lane number"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Lane not started (3000 ms)")});
    // Two laps: the first touch, at the far end, is lap 1; in the manual
    // configuration it is the lane's manual time too.
    EXPECT_EQ(storedEvents(), starts + " 102/1/1/2/2 102/1/1/2/2");
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat((Flag & 100663360) || '', ' ') FROM Events "
                                             "WHERE LogicalChannel = 1")),
              "64 100663360");
    EXPECT_EQ(worker.handedOn().filter(QStringLiteral("acceptTouch")).join(';').toStdString(),
              "acceptTouch 1/2 source 2 kind 4 side 1 lap 1");

    race().setRaceBoardFlag(false);
    LaneBox::answers = {{QStringLiteral("1"), Qiv3Enum::QKEY_F5}};
    impulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, 31, Qiv3Enum::QSTOP_KEY);
    worker.turn();
    worker.idleTurn();
    EXPECT_EQ(storedEvents(), starts + " 102/1/1/2/2 102/1/1/2/2");
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::STOP_EVENTS_BUFFER), 0);
}

// The lane typed, as the operator counts the lanes.
TEST_F(SwimmingLoopTest, TheLaneBoxReadsTheLaneAsTheOperatorCountsThem)
{
    struct Case
    {
        bool from0;
        std::vector<QString> typed;
        boost::optional<uint> lane;
        int asked;
    };
    const std::vector<Case> cases{
        {true, {"0"}, 1u, 1},          {true, {"9"}, 10u, 1},       {true, {"10", "4"}, 5u, 2},
        {false, {"0"}, 10u, 1},        {false, {"10"}, 10u, 1},     {false, {"11", "", "3"}, 3u, 3},
        {false, {"x7", "7"}, 7u, 2},   {false, {}, boost::none, 1},
    };
    LoopWorker& worker = openHeat({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from0 << " " << c.typed.size());
        m_program->setIsLaneNumberFrom0(c.from0);
        LaneBox::answers.clear();
        LaneBox::asked.clear();
        for (const QString& text : c.typed)
            LaneBox::answers.emplace_back(text, Qiv3Enum::QKEY_F4);
        EXPECT_EQ(worker.askLaneNumber(), c.lane);
        EXPECT_EQ(LaneBox::asked.size(), c.asked);
    }
}

// A lap of the whole heat on the AUX line is sent against the heat's start
// and stored nowhere.
TEST_F(SwimmingLoopTest, TheGenericLapOfTheAuxLineIsSentAndNotStored)
{
    LoopWorker& worker = openHeat({Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    const std::string starts = storedEvents();
    const int sentBefore = serial.sentEvents().size();

    impulse(UI::LAP_EVENTS_BUFFER, Qiv3Enum::QLAP_GENERIC, 20, Qiv3Enum::QAUX_LINE);
    worker.turn();
    EXPECT_EQ(storedEvents(), starts);
    ASSERT_EQ(serial.sentEvents().size(), sentBefore + 1);
    EXPECT_EQ(serial.sentEvents().last().kind, '0');
    EXPECT_EQ(serial.sentEvents().last().event->LogicalChannel(), Qiv3Enum::QSTOP);
}

// Lane impulses classified before they were buffered go to their lane by
// their kind; one of no lane is only confirmed.
TEST_F(SwimmingLoopTest, LaneImpulsesGoToTheirLaneByTheirKind)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    // Lane 1's far end is armed for its first lap.
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[0].flags2 |= SWEnum::FLAG_LANE_ARMATA; });
    constexpr qint64 Touch = qint64(8) << 32;
    constexpr qint64 Manual = qint64(16) << 32;
    constexpr qint64 Balance = qint64(1) << 32;
    impulse(UI::LAP_EVENTS_BUFFER, 1, 30, 33, Touch | UI::SwimmingLaps::Side1Bit, 1);
    impulse(UI::LAP_EVENTS_BUFFER, 1, 31, 13, Manual | UI::SwimmingLaps::Side1Bit, 1);
    impulse(UI::LAP_EVENTS_BUFFER, 0, 32, 52, Balance, 2);
    impulse(UI::LAP_EVENTS_BUFFER, 1, 33, 33, Touch);
    for (int turn = 0; turn < 4; ++turn)
        worker.turn();
    EXPECT_EQ(worker.handedOn().filter(QRegularExpression(QStringLiteral("^(accept|store)"))).join(';').toStdString(),
              "acceptTouch 1/1 source 1 kind 8 side 1 lap 1;storeManual 1/1 side 1;storeBalance 1/2");
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps, (std::array<uint, 2>{0, 1}));
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualLaps, (std::array<uint, 2>{0, 1}));
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[1].balanceEvent);
    worker.idleTurn();
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
}

// The catch-up sends the stored rows in list order, one per idle turn; a
// saved row beyond the list is set back to the row count, so that rows
// stored later go out; the row survives a restart.
TEST_F(SwimmingLoopTest, TheOutputCatchUpSendsStoredRowsInOrderAndMendsARowBeyondTheList)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    const int rows = race().eventsModel()->count(false);
    ASSERT_EQ(worker.infoIndex(), rows);

    UI::EventsListModelEx::NewEventFields fields;
    fields.aux = 1;
    fields.ticks = Base + 30 * Second;
    race().eventsModel()->store(boost::none, 101, 1, Qiv3Enum::QSTOP, 33, EventFlags::STOP_BIT_FLAG, fields);
    fields.aux = 2;
    fields.ticks = Base + 31 * Second;
    race().eventsModel()->store(boost::none, 102, 1, Qiv3Enum::QSTOP, 33, EventFlags::STOP_BIT_FLAG, fields);
    forgetSent();
    worker.idleTurn();
    EXPECT_EQ(serialCodes(), std::vector<std::string>{"101:0"});
    worker.idleTurn();
    worker.idleTurn();
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"101:0", "102:0"}));
    EXPECT_EQ(savedInfoIndex(), std::to_string(rows + 2));

    // An older row count beyond the rows, as after rows were removed.
    race().saveValue(UI::SwimmingThread::InfoIndexKey, QString::number(rows + 40));
    worker.startProcessing();
    EXPECT_EQ(worker.infoIndex(), rows + 40);
    worker.idleTurn();
    EXPECT_EQ(savedInfoIndex(), std::to_string(rows + 2));
    fields.ticks = Base + 32 * Second;
    race().eventsModel()->store(boost::none, 101, 1, 1, 33, EventFlags::LAP_BIT_FLAG, fields);
    forgetSent();
    worker.idleTurn();
    EXPECT_EQ(serialCodes(), std::vector<std::string>{"101:0"});
    EXPECT_EQ(savedInfoIndex(), std::to_string(rows + 3));
}

// A caught-up result of the current heat goes to board 0 (its ranking line
// cleared, the result shown with half the board's holds) unless it is the
// winner's; the athlete on course is shown again after it, unless a winner
// is in and the boards stop at the first arrival.
TEST_F(SwimmingLoopTest, ACaughtUpResultIsShownOnBoardZeroAndTheAthleteOnCourseAfterIt)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[0].arrival = 1;
        heat.lanes[1].arrival = 2;
        heat.lanes[2].arrival = 3;
    });
    board().setStopHold(400);
    board().setLapHold(200);
    const auto store = [this](uint bib, double seconds) {
        UI::EventsListModelEx::NewEventFields fields;
        fields.aux = bib - 100;
        fields.ticks = Base + qint64(seconds * Second);
        ASSERT_TRUE(race().eventsModel()->store(boost::none, bib, 1, Qiv3Enum::QSTOP, 33, EventFlags::STOP_BIT_FLAG,
                                                fields));
    };
    store(101, 30);
    store(102, 31);
    const int sentBefore = board().sentCommands().size();
    worker.idleTurn();
    worker.idleTurn();
    std::vector<std::string> sent = boardCommands();
    sent.erase(sent.begin(), sent.begin() + sentBefore);
    const std::string mode = " dm" + std::to_string(uint(race().displayMode()));
    const std::string onCourse = "0:512 " +
                                 [this] {
                                     const auto athlete = board().slotAthlete(UI::BoardOutput::RunningAthleteSlot);
                                     return athlete.bibNumber ? std::to_string(*athlete.bibNumber) : std::string("-");
                                 }() +
                                 "/1/65531 dm4";
    EXPECT_EQ(sent, (std::vector<std::string>{onCourse, "0:513 0/0/65531 dm8", "0:128 102/1/65535" + mode, onCourse}));
    const auto shown = board().sentCommands().at(sentBefore + 2);
    EXPECT_EQ(shown.stopPause, boost::make_optional(200u));
    EXPECT_EQ(shown.lapPause, boost::make_optional(100u));

    // The winner is in and the boards stop at the first arrival.
    worker.setWinnerEvent(race().eventsModel()->get(race().eventsModel()->count(false) - 2));
    board().setProperty("stopAfterFirstArrival", true);
    store(103, 32);
    const int sentThen = board().sentCommands().size();
    worker.idleTurn();
    sent = boardCommands();
    sent.erase(sent.begin(), sent.begin() + sentThen);
    EXPECT_EQ(sent, (std::vector<std::string>{"0:513 0/0/65531 dm8", "0:128 103/1/65535" + mode}));
}

// In the three-timer configurations the third timer of a lap is kept on
// the lap of the lane side's touch (the first lap, or the finish of a
// one-lap race, before any touch), marked as the third time; the side
// expects no third impulse after it. The touch's own timer is not a third.
TEST_F(SwimmingLoopTest, TheThirdManualTimeOfALapIsStoredOnTheLapOfItsTouch)
{
    constexpr qint64 Manual = qint64(16) << 32;
    struct Case
    {
        const char* name;
        uint totalLaps;
        // The side's touch lap (none: no touch) and the impulse's input.
        boost::optional<qint64> touchLap;
        qint64 physicalChannel;
        // The stored row "bib/run/channel/aux/kinds/third", none: nothing.
        const char* stored;
    };
    const std::vector<Case> cases{
        {"after the touch of lap 2", 4, qint64(2), 7, "101/1/2/1/2/1"},
        {"after the finishing touch", 4, qint64(Qiv3Enum::QSTOP), 7, "101/1/65535/1/4/1"},
        {"before any touch", 4, boost::none, 7, "101/1/1/1/2/1"},
        {"before the touch of a one-lap race", 1, boost::none, 7, "101/1/65535/1/4/1"},
        {"the touch's own timer", 4, qint64(2), 5, nullptr},
    };
    LoopWorker& worker = openHeat({Started});
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO);
    m_program->setTotalSides(1);
    const auto timer = [](qint64 physicalChannel, qint64 lap) {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + 20 * Second);
        event->setPhysicalChannel(physicalChannel);
        event->setLogicalChannel(lap);
        return event;
    };
    const auto lastStored = [this] {
        return sqlite3(path(), QStringLiteral("SELECT BibNumber || '/' || Run || '/' || LogicalChannel || '/' || "
                                              "ifnull(Aux, '-') || '/' || (Flag & 7) || '/' || "
                                              "((Flag & 134217728) != 0) FROM Events ORDER BY rowid DESC LIMIT 1"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker.editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
            heat.totalLaps = c.totalLaps;
            heat.lanes[0].flags = Started | SWEnum::FLAG_LANE_TERZO_IMPULSO;
            heat.lanes[0].touchEvent[0] = c.touchLap ? timer(5, *c.touchLap) : EventPtr();
            heat.lanes[0].manualEvent[0] = timer(6, 1);
        });
        const std::string before = lastStored();
        impulse(UI::LAP_EVENTS_BUFFER, 1, 21, c.physicalChannel, Manual | UI::SwimmingLaps::Side0Bit, 1);
        worker.turn();
        worker.idleTurn();
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
        const uint flags = worker.swimmingHeat(1).lanes[0].flags;
        if (!c.stored) {
            EXPECT_EQ(lastStored(), before);
            EXPECT_TRUE(flags & SWEnum::FLAG_LANE_TERZO_IMPULSO);
            continue;
        }
        EXPECT_EQ(lastStored(), c.stored);
        EXPECT_FALSE(flags & SWEnum::FLAG_LANE_TERZO_IMPULSO);
    }
}

// The results legend follows the printed start of a heat.
TEST_F(SwimmingLoopTest, TheResultsLegendIsPrintedAfterTheStart)
{
    LoopWorker& worker = openHeat({Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    const QString printed = paper.text();
    const int start = printed.indexOf(QStringLiteral("St Ht1"));
    ASSERT_GE(start, 0) << printed.toStdString();
    // The paper keeps the lines without their carriage returns.
    const QString legend =
        QStringLiteral(" Rank      \n |  Lane   \n |  |  Lap   Time \n |  |  |     |\n V  V  V     V\n");
    EXPECT_GT(printed.indexOf(legend, start), start) << printed.toStdString();
    // Printed as text lines like the results under it, not as paper feeds.
    bool legendSeen = false;
    for (const std::string& piece : printedPieces()) {
        if (piece.find(" Rank      ") == std::string::npos && piece.find(" |  ") == std::string::npos
            && piece.find(" V  V") == std::string::npos)
            continue;
        legendSeen = true;
        EXPECT_EQ(piece.substr(0, 4), "1/2:") << piece;
    }
    EXPECT_TRUE(legendSeen);
}

// The position table of a heat's arrivals.
TEST_F(SwimmingLoopTest, TheLaneAtAPositionAndTheLastArrived)
{
    // Heat 1 of one lap, started at Base: lanes 1, 2 and 4 in at 31, 30 and
    // 32 s, lane 3 disqualified with a touch at 29 s, lane 5 empty.
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Disqualified, Inhabited, Present});
    m_program->setTotalSides(1);
    const auto touchAt = [](double seconds) {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(seconds * Second));
        return event;
    };
    worker.editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_STARTED;
        heat.startEvent = touchAt(0);
        heat.totalLaps = 1;
        const std::vector<double> touches{31, 30, 29, 32};
        for (size_t lane = 0; lane < touches.size(); ++lane) {
            heat.lanes[lane].laps = {1, 0};
            heat.lanes[lane].touchEvent[0] = touchAt(touches[lane]);
            // Positions a ranking would not give: the recomputed ones hold.
            heat.lanes[lane].arrival = 1;
        }
    });
    struct Case
    {
        uint position, lane;
    };
    for (const Case& c : std::vector<Case>{{1, 2}, {2, 1}, {3, 4}, {4, 0}, {0, 0}, {11, 4}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(worker.laneAtPosition(1, c.position), c.lane);
    }
    EXPECT_EQ(worker.laneAtPosition(2, 11), 0u);
}

// Idle work with a driven time base: the manual and official times of a
// lane side against each other, and the missing one made from the other.
class SwimmingIdleTest : public SwimmingLoopTest
{
protected:
    // Heat 1 started at Base, lane 1 inhabited; its side 0 has the laps,
    // manual laps, touch and manual time given (seconds after Base, none:
    // no time), made by this device.
    LoopWorker& startedHeat(uint laps, uint manualLaps, boost::optional<double> touch, boost::optional<double> manual)
    {
        LoopWorker& worker = openHeat({Started});
        m_program->setTotalSides(1);
        const auto timeAt = [](const boost::optional<double>& seconds) {
            if (!seconds)
                return EventPtr();
            auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            event->setTicks(Base + qint64(*seconds * Second));
            event->setLogicalChannel(1);
            event->setPhysicalChannel(33);
            event->setFlag(EventFlags::OWNER_FLAG | EventFlags::LAP_BIT_FLAG);
            return event;
        };
        auto start = EventPtr::create(QStringLiteral("start"));
        start->setTicks(Base);
        worker.editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
            heat.startEvent = start;
            heat.totalLaps = 4;
            heat.rearmTime = 10;
            heat.lanes[0].laps = {laps, 0};
            heat.lanes[0].manualLaps = {manualLaps, 0};
            heat.lanes[0].touchEvent[0] = timeAt(touch);
            heat.lanes[0].manualEvent[0] = timeAt(manual);
        });
        return worker;
    }
    static void setNow(double seconds) { UI::Clock::setFixedTicks(Base + qint64(seconds * Second)); }
    static bool hasLimit(LoopWorker& worker)
    {
        return worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_LIMITE;
    }
};

// deltaManual 3 is 0.3 s: a difference of that much or more sets the mark,
// a smaller one clears it; a time missing for that long sets it too. The
// lane line shows the mark (blinking, at these times in its lit phase) and
// takes it.
TEST_F(SwimmingIdleTest, TheManualAndTouchLimitFollowsItsThreshold)
{
    struct Case
    {
        const char* name;
        uint laps, manualLaps;
        boost::optional<double> touch, manual;
        double now;
        bool limit;
    };
    const std::vector<Case> cases{
        {"manual 0.3 s late", 1, 1, 30.0, 30.3, 40, true},
        {"manual 0.2 s late", 1, 1, 30.0, 30.2, 40, false},
        {"manual 0.3 s early", 1, 1, 30.3, 30.0, 40, true},
        {"manual missing for 0.3 s", 1, 0, 30.0, boost::none, 30.3, true},
        {"manual missing for 0.2 s", 1, 0, 30.0, boost::none, 30.2, false},
        {"touch missing for 0.3 s", 0, 1, boost::none, 30.0, 30.3, true},
        {"touch missing for 0.2 s", 0, 1, boost::none, 30.0, 30.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = startedHeat(c.laps, c.manualLaps, c.touch, c.manual);
        m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
        m_program->setDeltaManual(3);
        // The mark set before: a difference below the threshold clears it.
        worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[0].flags |= SWEnum::FLAG_LANE_LIMITE; });
        setNow(c.now);
        bool shownLimit = false;
        QObject::connect(&worker, &UI::SwimmingThread::laneFlagChanged,
                         [&shownLimit](uint lane, int, SWEnum::StatusLane status, uint) {
                             if (lane == 1 && status == SWEnum::STATUS_LANE_LIMITE)
                                 shownLimit = true;
                         });
        worker.idleRound();
        EXPECT_EQ(shownLimit, c.limit);
        EXPECT_FALSE(hasLimit(worker));
        UI::Clock::reset();
        closeAll();
    }
}

// With autoManual seconds a missing manual time is made from the touch
// once that long passed.
TEST_F(SwimmingIdleTest, AMissingManualTimeIsMadeFromTheTouch)
{
    LoopWorker& worker = startedHeat(1, 0, 30.0, boost::none);
    m_program->setAutoManual(5);
    setNow(34.9);
    worker.idleRound();
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualLaps[0], 0u);
    setNow(35.0);
    worker.idleRound();
    worker.idleRound();
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualLaps[0], 1u);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT BibNumber, Aux, (Flag & 33554432) <> 0, Ticks FROM Events")),
              "101|1|1|" + std::to_string(Base + 30 * Second));
    // Made by the worker: no input of its own, marked as made, and the
    // lap's third impulse comes next.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT PhysicalChannel, (Flag & 67108864) <> 0 FROM Events")), "0|1");
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_TERZO_IMPULSO);
}

// A pad that arms its lane on the event handler's thread leaves the boards
// alone there: the loop's next turn shows the lane's athlete on the static
// ranking board, once.
TEST_F(SwimmingIdleTest, ALaneArmedByClassificationIsShownOnTheBoardByTheLoop)
{
    LoopWorker& worker = startedHeat(0, 0, boost::none, boost::none);
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
    m_program->setIsStaticRankingOnDisplayboard(true);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[0].bibNumber = 101; });
    const auto armedShown = [this] {
        std::vector<std::string> shown;
        for (const std::string& command : boardCommands())
            if (command.find(":68 ") != std::string::npos)
                shown.push_back(command.substr(0, command.find(" dm")));
        return shown;
    };
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(Base + 12 * Second);
    event->setPhysicalChannel(1);
    event->setLogicalChannel(31);
    EXPECT_EQ(worker.classifyEvent(1, event), 1u);
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_ARMATA);
    EXPECT_TRUE(armedShown().empty());
    worker.idleTurn();
    const std::vector<std::string> shown = armedShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "1:68 101/1/0");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "1:68 101/1/0"), 1);
}

// Touches of lane 1 on a touch-pad pool of one end and two laps, started
// at Base with a rearm time of 10 s, in order: one before the side is
// armed is kept as a skipped lap and lets the running time go on; an armed
// one counts the lap and disarms the side; the stop key needs no arming and
// finishes the lane (the running time stops, the heat has a first arrival,
// board 1 shows the result, and the running time goes on for lane 2, still
// swimming); a touch after the last lap is a skipped finish.
TEST_F(SwimmingIdleTest, ATouchIsAcceptedOnlyOnAnArmedSideAndUpToTheLastLap)
{
    LoopWorker& worker = startedHeat(0, 0, boost::none, boost::none);
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.totalLaps = 2;
        heat.lanes[1].flags = Started;
        heat.lanes[1].bibNumber = 102;
    });
    struct Case
    {
        const char* name;
        double seconds;
        // Whether the side is rearmed at the touch's time first.
        bool rearm;
        int source;
        qint64 kind;
        // The row kept: "channel/kinds/skipped/keyboard"; the laps counted,
        // the side's armed and arrived marks and the running time then.
        const char* kept;
        uint laps;
        bool armed, arrived, runningTime;
    };
    constexpr qint64 Pad = 8;
    constexpr qint64 Key = 4;
    const std::vector<Case> cases{
        {"a pad before the rearm time", 5, true, 1, Pad, "1/2/1/0", 0, false, false, true},
        {"a pad once armed", 12, true, 1, Pad, "1/2/0/0", 1, false, false, true},
        {"the stop key on the unarmed side", 13, false, 2, Key, "65535/4/0/1", 2, false, true, true},
        {"a pad after the last lap", 40, true, 1, Pad, "65535/4/1/0", 2, false, true, false},
    };
    const auto lastKept = [this] {
        return sqlite3(path(), QStringLiteral("SELECT LogicalChannel || '/' || (Flag & 7) || '/' || "
                                              "((Flag & 32768) <> 0) || '/' || ((Flag & 64) <> 0) FROM Events "
                                              "ORDER BY rowid DESC LIMIT 1"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race().setRunningTimeFlag(false);
        const qint64 ticks = Base + qint64(c.seconds * Second);
        if (c.rearm)
            worker.rearmLane(1, 1, ticks);
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(ticks);
        event->setPhysicalChannel(31);
        event->setLogicalChannel(1);
        worker.acceptTouch(1, event, 1, c.source, c.kind, 0);
        EXPECT_EQ(lastKept(), c.kept);
        const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
        EXPECT_EQ(lane.laps[0], c.laps);
        EXPECT_EQ((lane.flags & SWEnum::FLAG_LANE_ARMATA) != 0, c.armed);
        EXPECT_EQ((lane.flags & SWEnum::FLAG_LANE_ARRIVATA) != 0, c.arrived);
        EXPECT_EQ(race().runningTimeFlag(), c.runningTime);
    }
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_FINISH_ONE);
    ASSERT_TRUE(worker.swimmingHeat(1).lanes[0].touchEvent[0]);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].touchEvent[0]->Ticks(), Base + 13 * Second);
    std::vector<std::string> results;
    for (const std::string& command : boardCommands())
        if (command.rfind("1:", 0) == 0)
            results.push_back(command);
    const std::string mode = " dm" + std::to_string(uint(race().displayMode()));
    // The stop key stops the lane that leads the ranking: the leader's line
    // is cleared first.
    EXPECT_EQ(results, (std::vector<std::string>{"1:513 0/0/65531 dm8", "1:128 101/1/1" + mode,
                                                 "1:512 101/1/65531 dm4", "1:68 0/1/65531 dm8",
                                                 "1:513 0/0/65531 dm8", "1:128 101/1/65535" + mode,
                                                 "1:512 102/1/65531 dm4"}));
}

// The leader's lap goes to board 0 as well, with half the board's holds,
// and its split is held on the time line for 2 s.
TEST_F(SwimmingIdleTest, TheLeadersLapIsShownOnBothBoardsAndItsSplitHeld)
{
    LoopWorker& worker = startedHeat(0, 0, boost::none, boost::none);
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[0].flags |= SWEnum::FLAG_LANE_ARMATA;
        heat.lanes[0].arrival = 1;
    });
    board().setStopHold(400);
    board().setLapHold(200);
    const int sentBefore = board().sentCommands().size();
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(Base + 25 * Second);
    event->setPhysicalChannel(31);
    event->setLogicalChannel(1);
    worker.acceptTouch(1, event, 1, 1, 8, 0);
    std::vector<std::string> onBoardZero;
    const auto sent = board().sentCommands();
    const std::vector<std::string> all = boardCommands();
    for (int index = sentBefore; index < sent.size(); ++index)
        if (sent[index].board == 0)
            onBoardZero.push_back(all[size_t(index)]);
    const std::string mode = " dm" + std::to_string(uint(race().displayMode()));
    EXPECT_EQ(onBoardZero, (std::vector<std::string>{"0:513 0/0/65531 dm8", "0:128 101/1/1" + mode,
                                                     "0:512 101/1/65531 dm4"}));
    for (int index = sentBefore; index < sent.size(); ++index) {
        if (sent[index].board == 0 && sent[index].code == 128) {
            EXPECT_EQ(sent[index].stopPause, boost::make_optional(200u));
            EXPECT_EQ(sent[index].lapPause, boost::make_optional(100u));
        }
    }
    EXPECT_EQ(worker.lastGap(), 25 * Second);
    EXPECT_EQ(timer(15).count, 200);
    EXPECT_TRUE(timer(15).running);
}

// The lane line of lane 1's finish end (one end, two laps, started at
// Base, a touch at 31.27 s, shown rounded to the race's tenths): the state
// its flags give, its rank (2; its arrival position 5 is not shown) and
// time once it has a touch and is held or arrived, its lap; nothing unless
// forced or changed, and the changed mark is taken.
TEST_F(SwimmingIdleTest, TheLaneLineShowsTheStateTheFlagsGive)
{
    using S = SWEnum::StatusLane;
    struct Case
    {
        const char* name;
        uint flags;
        bool force;
        // "state/rank/time/lap" sent for side 0, empty: nothing.
        const char* line;
    };
    const std::vector<Case> cases{
        {"armed", Started | SWEnum::FLAG_LANE_ARMATA, true, "0/0//1"},
        {"held after its touch", Started, true, "1/2/31.3/1"},
        {"coming in", Started | SWEnum::FLAG_LANE_ARMATA | SWEnum::FLAG_LANE_IN_ARRIVO, true, "5/0//1"},
        {"arrived", Started | SWEnum::FLAG_LANE_ARRIVATA, true, "6/2/31.3/1"},
        {"locked", Started | SWEnum::FLAG_LANE_ARMATA | SWEnum::FLAG_LANE_LOCKED, true, "9/0//1"},
        {"not started", Inhabited, true, "7/0//1"},
        {"unchanged, not forced", Started, false, ""},
        {"changed, not forced", Started | SWEnum::FLAG_LANE_VARIATA, false, "1/2/31.3/1"},
    };
    LoopWorker& worker = startedHeat(1, 0, 31.27, boost::none);
    m_program->setTotalSides(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker.editHeat(1, [&c](LaneHeats::SwimmingHeat& heat) {
            heat.lanes[0].flags = c.flags;
            heat.lanes[0].rank = 2;
            heat.lanes[0].arrival = 5;
        });
        QStringList parts;
        QObject context;
        QObject::connect(&worker, &UI::SwimmingThread::laneFlagChanged, &context,
                         [&parts](uint lane, int side, S status, uint rank) {
                             if (lane == 1 && side == 0)
                                 parts << QString::number(int(status)) << QString::number(rank);
                         });
        QObject::connect(&worker, &UI::SwimmingThread::laneTimeChanged, &context,
                         [&parts](uint lane, int side, const QString& time) {
                             if (lane == 1 && side == 0)
                                 parts << time.trimmed();
                         });
        QObject::connect(&worker, &UI::SwimmingThread::laneLapChanged, &context,
                         [&parts](uint lane, int side, uint lap) {
                             if (lane == 1 && side == 0)
                                 parts << QString::number(lap);
                         });
        worker.refreshLaneDisplay(1, c.force, 0);
        EXPECT_EQ(parts.join('/').toStdString(), c.line);
        EXPECT_FALSE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_VARIATA);
    }
}

// A disqualified lane's touch is stored with its mark and counted, but the
// heat is not ranked nor the boards told; in the three-timer configurations
// the touch from another timer than the side's first makes the third timer
// the next impulse.
TEST_F(SwimmingIdleTest, ADisqualifiedTouchCountsUnshownAndTheSecondTimerCallsTheThird)
{
    LoopWorker& worker = startedHeat(0, 1, boost::none, 20.0);
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[0].flags |= SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_ARMATA
                               | SWEnum::FLAG_LANE_SECONDO_IMPULSO;
        heat.lanes[0].manualEvent[0]->setPhysicalChannel(13);
    });
    const int boardBefore = board().sentCommands().size();
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(Base + 20 * Second + Second / 10);
    event->setPhysicalChannel(14);
    event->setLogicalChannel(1);
    worker.acceptTouch(1, event, 1, 1, 16, 0);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT LogicalChannel || '/' || (Flag & 519) FROM Events")), "1/514");
    const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
    EXPECT_EQ(lane.laps[0], 1u);
    EXPECT_FALSE(lane.flags & SWEnum::FLAG_LANE_SECONDO_IMPULSO);
    EXPECT_TRUE(lane.flags & SWEnum::FLAG_LANE_TERZO_IMPULSO);
    EXPECT_EQ(board().sentCommands().size(), boardBefore);
    EXPECT_TRUE(worker.rankedHeats().isEmpty());
}

// Manual presses of a lane side count on their own counter from the start:
// a press within 2 s of the side's last one (the start before any) is its
// repeat, kept as skipped on the lap counted; a press after the last lap
// is kept as a skipped finish. A counted press expects the lap's second
// impulse next.
TEST_F(SwimmingIdleTest, ManualPressesCountFromTheStartAndTheirRepeatsAreKeptApart)
{
    LoopWorker& worker = startedHeat(0, 0, boost::none, boost::none);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.totalLaps = 2;
        heat.lanes[0].flags |= SWEnum::FLAG_LANE_PRIMO_IMPULSO;
    });
    struct Case
    {
        const char* name;
        double seconds;
        // "channel/aux/kinds/skipped/manual" of the row kept, and the manual
        // laps counted then.
        const char* kept;
        uint manualLaps;
    };
    const std::vector<Case> cases{
        {"the start's repeat", 1.5, "0/1/2/1/1", 0},
        {"the first lap", 30, "1/1/2/0/1", 1},
        {"a repeat 99999 ticks later", 30 + 99999.0 / Second, "1/1/2/1/1", 1},
        {"the next press 2 s after the first", 32, "65535/1/4/0/1", 2},
        {"a press after the last lap", 60, "65535/1/4/1/1", 2},
    };
    const auto lastKept = [this] {
        return sqlite3(path(), QStringLiteral("SELECT LogicalChannel || '/' || Aux || '/' || (Flag & 7) || '/' || "
                                              "((Flag & 32768) <> 0) || '/' || ((Flag & 33554432) <> 0) FROM Events "
                                              "ORDER BY rowid DESC LIMIT 1"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(c.seconds * Second));
        event->setPhysicalChannel(13);
        event->setLogicalChannel(1);
        worker.storeManual(1, event, 1, 0);
        EXPECT_EQ(lastKept(), c.kept);
        EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualLaps[0], c.manualLaps);
    }
    const uint flags = worker.swimmingHeat(1).lanes[0].flags;
    EXPECT_FALSE(flags & SWEnum::FLAG_LANE_PRIMO_IMPULSO);
    EXPECT_TRUE(flags & SWEnum::FLAG_LANE_SECONDO_IMPULSO);
    ASSERT_TRUE(worker.swimmingHeat(1).lanes[0].manualEvent[0]);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualEvent[0]->Ticks(), Base + 32 * Second);
}

// A start pad's release is stored as the lane's balance of the current
// heat, on its own channel; one on the finish channel is ignored.
TEST_F(SwimmingIdleTest, AStartPadReleaseIsStoredAsTheLanesBalance)
{
    LoopWorker& worker = startedHeat(1, 0, boost::none, boost::none);
    auto finish = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    finish->setTicks(Base + 40 * Second);
    finish->setLogicalChannel(Qiv3Enum::QSTOP);
    worker.storeBalance(finish, 1);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events")), "0");
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[0].balanceEvent);

    auto release = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    release->setTicks(Base + 41 * Second);
    release->setLogicalChannel(0);
    release->setPhysicalChannel(51);
    worker.storeBalance(release, 1);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT BibNumber || '/' || Run || '/' || LogicalChannel || '/' || Aux "
                                             "|| '/' || (Flag & 15) FROM Events")),
              "101/1/65517/1/8");
    ASSERT_TRUE(worker.swimmingHeat(1).lanes[0].balanceEvent);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].balanceEvent->Ticks(), Base + 41 * Second);
}

// With autoTouchpad seconds a missing touch is made from the manual time,
// except in the manual configuration.
TEST_F(SwimmingIdleTest, AMissingTouchIsMadeFromTheManualTime)
{
    LoopWorker& worker = startedHeat(0, 1, boost::none, 30.0);
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
    m_program->setAutoTouchpad(5);
    setNow(34.9);
    worker.idleRound();
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps[0], 0u);
    setNow(35.0);
    worker.idleRound();
    worker.idleRound();
    EXPECT_EQ(worker.handedOn().filter(QStringLiteral("acceptTouch")).join(';').toStdString(),
              "acceptTouch 1/1 source 2 kind 2 side 0 lap 1");
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps[0], 1u);
    EXPECT_EQ(storedEvents(), "101/1/1/1/2");
}

TEST_F(SwimmingIdleTest, TheManualConfigurationMakesNoTouch)
{
    LoopWorker& worker = startedHeat(0, 1, boost::none, 30.0);
    m_program->setAutoTouchpad(5);
    setNow(40);
    worker.idleRound();
    EXPECT_EQ(storedEvents(), "");
}

// A relay's take-over with the default window (1 s before, 0.125 s after)
// and a rearm time of 10 s.
TEST_F(SwimmingIdleTest, ATakeOverInsideTheWindowIsPrintedAsAFalseStart)
{
    struct Case
    {
        double balance, now;
        const char* label;
        const char* difference;
        bool kept;
    };
    const std::vector<Case> cases{
        {59.2, 62, "ADVANCE  ", "-0.8", false}, {58.8, 62, nullptr, nullptr, true},
        {60.1, 62, "DELAY    ", "+0.1", false}, {60.2, 62, nullptr, nullptr, true},
        {59.2, 60.5, nullptr, nullptr, true},   {59.2, 69.3, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " at " << c.now);
        LoopWorker& worker = startedHeat(2, 2, 60.0, 60.0);
        m_program->setTotalSides(1);
        auto balance = EventPtr::create(QStringLiteral("balance"));
        balance->setTicks(Base + qint64(c.balance * Second));
        worker.editHeat(1, [&balance](LaneHeats::SwimmingHeat& heat) { heat.lanes[0].balanceEvent = balance; });
        const QString before = paper.text();
        setNow(c.now);
        worker.idleRound();
        const QString printed = paper.text().mid(before.size());
        if (c.label) {
            EXPECT_TRUE(printed.contains(QStringLiteral("FALSE START LANE 1"))) << printed.toStdString();
            EXPECT_TRUE(printed.contains(QLatin1String(c.label))) << printed.toStdString();
            EXPECT_TRUE(printed.contains(QLatin1String(c.difference))) << printed.toStdString();
        } else {
            EXPECT_FALSE(printed.contains(QStringLiteral("FALSE START"))) << printed.toStdString();
        }
        EXPECT_EQ(bool(worker.swimmingHeat(1).lanes[0].balanceEvent), c.kept);
        UI::Clock::reset();
        closeAll();
    }
}

// Rowing: the boat's lane from the input it came from, starts of the heats
// waiting in turn with the bounce of a start kept apart, and finishes taken
// by the current heat.
class SwimmingRowingTest : public SwimmingLoopTest
{
protected:
    LoopWorker& rowingHeats()
    {
        LoopWorker& worker = openHeat({Inhabited, Inhabited, 0, 0, 0, 0, 0, 0, 0, Inhabited});
        m_program->setConfiguration(SWEnum::CONFIGURAZIONE_CANOTTAGGIO);
        for (uint run = 2; run <= uint(Qiv3Enum::QMAX_RUN_NUMBER); ++run)
            worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) {
                heat.flags = SWEnum::FLAG_RACE_READY;
                heat.lanes[0].flags = Inhabited;
                heat.lanes[0].bibNumber = 201;
            });
        return worker;
    }
};

TEST_F(SwimmingRowingTest, TheBoatsLaneIsTheOneOfItsInput)
{
    LoopWorker& worker = rowingHeats();
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[1].flags |= SWEnum::FLAG_LANE_LOCKED; });
    struct Case
    {
        qint64 physical;
        qint64 lane;
    };
    // 33: the first input of an odd pod, boat 10; 17: the second boat; 34:
    // no boat 11; 2: boat 3 is not in the heat; 18: boat 3 too; 16: boat 1.
    for (const Case& c : std::vector<Case>{{33, 10}, {17, 0}, {34, 0}, {2, 0}, {16, 1}, {0, 1}}) {
        SCOPED_TRACE(c.physical);
        auto event = EventPtr::create(QStringLiteral("boat"));
        event->setPhysicalChannel(c.physical);
        event->setLogicalChannel(1);
        EXPECT_EQ(worker.classifyEvent(1, event), uint(c.lane));
        EXPECT_EQ(event->Aux(), c.lane);
    }
}

TEST_F(SwimmingRowingTest, AStartAfterTheCurrentHeatsStartsTheNextReadyHeatAndItsBounceIsKeptApart)
{
    LoopWorker& worker = rowingHeats();
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 11.5);
    worker.turn();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Double Start!! (2000 ms)")});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 13);
    worker.turn();
    EXPECT_EQ(worker.swimmingHeat(2).flags & (SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY),
              uint(SWEnum::FLAG_RACE_STARTED));
    ASSERT_TRUE(worker.lastStartEvent());
    EXPECT_EQ(worker.lastStartEvent()->Run(), 2);
    EXPECT_EQ(worker.swimmingHeat(2).startEvent, worker.lastStartEvent());
    EXPECT_TRUE(worker.swimmingHeat(3).flags & SWEnum::FLAG_RACE_READY);
    EXPECT_EQ(storedEvents(), "101/1/0/1/1 102/1/0/2/1 110/1/0/10/1 1/1/0/-/32769 201/2/0/1/1");
}

TEST_F(SwimmingRowingTest, AFinishGoesToTheBoatOfItsInputInTheCurrentHeat)
{
    LoopWorker& worker = rowingHeats();
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.turn();
    const std::string starts = storedEvents();
    // A post of the course is no heat's while only the current heat's
    // finishes are taken.
    impulse(UI::LAP_EVENTS_BUFFER, 1, 40, 33);
    worker.turn();
    EXPECT_EQ(storedEvents(), starts);
    impulse(UI::LAP_EVENTS_BUFFER, Qiv3Enum::QSTOP, 50, 33);
    worker.turn();
    // The boat's finish and, on the course's lane buttons, its manual time.
    EXPECT_EQ(storedEvents(), starts + " 110/1/65535/10/4 110/1/65535/10/4");
    EXPECT_EQ(worker.handedOn().filter(QStringLiteral("acceptTouch")).join(';').toStdString(),
              "acceptTouch 1/10 source 2 kind 8 side 0 lap 65535");
    EXPECT_EQ(worker.swimmingHeat(1).lanes[9].laps[0], 2u);
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[9].flags & SWEnum::FLAG_LANE_ARRIVATA);
    worker.idleTurn();
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
}

// A boat's finish on an armed lane of the current heat stops the running
// time; another heat's finish leaves it running.
TEST_F(SwimmingRowingTest, ABoatsFinishOnAnArmedLaneOfTheCurrentHeatStopsTheRunningTime)
{
    constexpr uint Running = Inhabited | SWEnum::FLAG_LANE_PARTITA;
    struct Case
    {
        const char* name;
        uint run;
        uint laneFlags;
        bool runningTime;
    };
    const std::vector<Case> cases{
        {"an armed lane of the current heat", 1, Running | SWEnum::FLAG_LANE_ARMATA, false},
        {"an armed lane of another heat", 2, Running | SWEnum::FLAG_LANE_ARMATA, true},
    };
    LoopWorker& worker = rowingHeats();
    m_program->setIsAssignRowingEventsOnlyToCurrentRun(false);
    const qint64 now = Base + 200 * Second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint run : {1u, 2u}) {
            auto start = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            start->setTicks(Base + (run - 1) * 60 * Second);
            start->setRun(run);
            worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
                heat = {};
                heat.flags = SWEnum::FLAG_RACE_STARTED;
                heat.startEvent = start;
                heat.totalLaps = 2;
                heat.rearmTime = 10;
                heat.lanes[9].flags = run == c.run ? c.laneFlags : Running;
                heat.lanes[9].bibNumber = uint(100 * run + 10);
            });
        }
        race().setRunningTimeFlag(true);
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(now);
        event->setPhysicalChannel(33);
        event->setLogicalChannel(Qiv3Enum::QSTOP);
        uint lap = 0;
        uint lane = 0;
        bool handled = false;
        // The time runs on from the first arrival once the finish is taken:
        // it is read as the finish is announced.
        boost::optional<bool> runningAtFinish;
        const QMetaObject::Connection seen = QObject::connect(
            &worker, &UI::SwimmingThread::uiStatusRefresh, &worker,
            [&] { runningAtFinish = race().runningTimeFlag(); }, Qt::DirectConnection);
        worker.acceptRowingImpulse(event, now, c.run, lap, lane, handled);
        QObject::disconnect(seen);
        ASSERT_TRUE(handled);
        EXPECT_EQ(lane, 10u);
        EXPECT_EQ(runningAtFinish.value_or(true), c.runningTime);
    }
}

// Which of two running heats (heat 2 started a minute after heat 1, heat 1
// current) claims a boat's impulse, with only the current heat's finishes
// taken or with every heat's: a finish while the heat's boats are still
// out or within the rearm time of its first finisher, else the latest
// started heat's; a post for a new leading boat, for the leader's post
// within the rearm time, or typed on the current heat's lap key.
TEST_F(SwimmingRowingTest, AnImpulseIsClaimedByTheHeatItBelongsTo)
{
    constexpr uint Finish = Qiv3Enum::QSTOP;
    constexpr uint Running = Inhabited | SWEnum::FLAG_LANE_PARTITA;
    struct Heat
    {
        uint flags;
        uint leaderLap;
        // Seconds before now of the leader's latest post (none: no leader).
        boost::optional<double> leaderAgo;
    };
    struct Case
    {
        const char* name;
        bool onlyCurrentRun;
        Heat heat;
        uint run;
        qint64 physical, channel;
        bool handled;
        uint lane, lap;
        // Whether the heat's leader is this impulse now.
        bool leads;
    };
    constexpr uint Going = SWEnum::FLAG_RACE_STARTED;
    constexpr uint FinishOne = Going | SWEnum::FLAG_RACE_FINISH_ONE;
    const Heat fresh{Going, 0, boost::none};
    const Heat oneFinishedJustNow{FinishOne, 2, 5.0};
    const Heat oneFinishedLongAgo{FinishOne, 2, 20.0};
    const Heat leaderAtPostJustNow{Going, 1, 5.0};
    const Heat leaderAtPostLongAgo{Going, 1, 20.0};
    const std::vector<Case> cases{
        {"current only: the current heat's finish", true, fresh, 1, 33, Finish, true, 10, Finish, true},
        {"current only: another heat's finish", true, fresh, 2, 33, Finish, false, 0, Finish, false},
        {"current only: a post", true, fresh, 1, 33, 1, false, 0, 1, false},
        {"a finish while the heat's boats are out", false, fresh, 1, 33, Finish, true, 10, Finish, true},
        {"a finish within the first finisher's rearm time", false, oneFinishedJustNow, 1, 33, Finish, true, 10,
         Finish, false},
        {"a later finish is not the earlier heat's", false, oneFinishedLongAgo, 1, 33, Finish, false, 0, Finish,
         false},
        {"a later finish is the latest started heat's", false, oneFinishedLongAgo, 2, 33, Finish, true, 10, Finish,
         false},
        {"a post of a new leading boat", false, fresh, 1, 33, 1, true, 10, 1, true},
        {"the leader's post within the rearm time", false, leaderAtPostJustNow, 1, 33, 1, true, 10, 1, false},
        {"the leader's post after the rearm time", false, leaderAtPostLongAgo, 1, 33, 1, false, 0, 1, false},
        {"the current heat's lap key", false, leaderAtPostLongAgo, 1, Qiv3Enum::QLAP_KEY, 1, true, 1, 1, false},
        {"a heat no longer running", false, {SWEnum::FLAG_RACE_READY, 0, boost::none}, 1, 33, Finish, false, 0,
         Finish, false},
        {"a heat whose boats all finished", false, {Going | SWEnum::FLAG_RACE_FINISH_ALL, 2, 1.0}, 1, 33, Finish,
         false, 0, 0, false},
    };
    LoopWorker& worker = rowingHeats();
    const qint64 now = Base + 200 * Second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setIsAssignRowingEventsOnlyToCurrentRun(c.onlyCurrentRun);
        for (const uint run : {1u, 2u}) {
            auto start = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            start->setTicks(Base + (run - 1) * 60 * Second);
            start->setRun(run);
            const Heat& shape = run == c.run ? c.heat : fresh;
            worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
                heat = {};
                heat.flags = shape.flags;
                heat.startEvent = start;
                heat.totalLaps = 2;
                heat.rearmTime = 10;
                heat.leaderLap = shape.leaderLap;
                if (shape.leaderAgo)
                    heat.leaderTicks = now - qint64(*shape.leaderAgo * Second);
                for (const size_t lane : {0, 9}) {
                    heat.lanes[lane].flags = Running;
                    heat.lanes[lane].bibNumber = uint(100 * run + lane + 1);
                }
            });
        }
        LaneBox::answers = {{QStringLiteral("1"), Qiv3Enum::QKEY_F4}};
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(now);
        event->setPhysicalChannel(c.physical);
        event->setLogicalChannel(c.channel);
        uint lap = 0;
        uint lane = 0;
        bool handled = false;
        worker.acceptRowingImpulse(event, now, c.run, lap, lane, handled);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(lane, c.lane);
        if (c.handled) {
            EXPECT_EQ(lap, c.lap);
        }
        EXPECT_EQ(worker.swimmingHeat(c.run).leaderTicks == boost::make_optional(now), c.leads);
    }
}

} // namespace swimming_loop_test
} // namespace Kx::Qiv3::Test
