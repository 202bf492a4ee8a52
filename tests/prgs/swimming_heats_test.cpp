// The heats of the swimming worker on a real race file: the next free heat
// and the switch to a heat with its questions, a new heat's settings by the
// step rule, heats loaded from run definitions, the race memory rebuilt
// from stored events (hostile rows included), the lane commands and a
// heat's start taken from an event of the list.
#include "swimmingloopfixture.h"

#include "core/entities/rundefinition.h"
#include "racedata/rundefinitionslistmodelex.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <QJsonValue>

#include <deque>

namespace Kx::Qiv3::Test {
namespace swimming_loop {
namespace {

using UI::SwimmingThread;

// The yes-or-no box: the answers given in order (no when none is left),
// the titles asked noted.
struct HeatsSureBox
{
    // The boxes are plain function pointers with no object behind them, so answers and titles have
    // to live in static members. They outlast a single test, which is why SetUp empties both lists
    // before each one.
    static inline std::deque<bool> answers;
    static inline QStringList asked;

    static bool ask(const QString& title)
    {
        // The title is noted before the answer is looked up, so a question no test prepared an
        // answer for still shows in the list, although it is declined like any other.
        asked << title;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The multiple-choice box replies with the escape key it was handed, as if the operator had
    // backed out. Nothing is noted here, so a test that checks the asked titles sees yes-or-no
    // questions only.
    static int question(const QString&, const QStringList&, int escKey, int) { return escKey; }
};

// The events model is handed the address of this object, so it has static storage and outlives
// every test of the case.
const UI::OperatorBoxes HeatsBoxes{&HeatsSureBox::ask, &HeatsSureBox::question};

constexpr uint Ready = SWEnum::FLAG_RACE_READY;
constexpr uint StartedHeat = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
// The lane marks compared on both sides of a lane, flags for side 0 and flags2 for side 1. The
// lock bit is left out, so comparisons under this mask say nothing about locking.
constexpr uint SideBits = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA
                          | SWEnum::FLAG_LANE_ARRIVATA | SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO;

class SwimmingHeatsTest : public SwimmingLoopTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the boxes are installed last; TearDown undoes this
        // in reverse order.
        SwimmingLoopTest::SetUp();
        HeatsSureBox::answers.clear();
        HeatsSureBox::asked.clear();
        UI::EventsListModelEx::setOperatorBoxes(&HeatsBoxes);
    }
    void TearDown() override
    {
        // The box pointer is process-wide, not part of the fixture. Without this reset the boxes
        // of this case would go on answering for whichever test runs next.
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        SwimmingLoopTest::TearDown();
    }

    // Heats up to lastStarted started (and printed when asked), the rest
    // free; heat current is current.
    void layHeats(LoopWorker& worker, const std::vector<uint>& started, uint current, bool printed)
    {
        // All 999 heats are written on every call, so a heat started by an earlier case is free
        // again in the next. Only the flags are replaced: heat numbers, lanes and events keep what
        // they had, and heat 0 is not touched.
        for (uint run = 1; run <= 999; ++run)
            worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) { heat.flags = Ready; });
        for (const uint run : started)
            worker.editHeat(run, [printed](LaneHeats::SwimmingHeat& heat) {
                // A started heat without the printed mark is what makes a switch ask "Heat not
                // terminated". With the mark set, the switch goes through without a question.
                heat.flags = StartedHeat | (printed ? uint(SWEnum::FLAG_RACE_PRINTED) : 0u);
            });
        // The current heat is set directly and not through setTrial, so laying the heats neither
        // asks a question nor counts as a switch.
        race().setCurrentRun(current);
    }

    // A definition of the run with no parameters, not stored yet.
    Entities::EntityPtr<Entities::RunDefinition> newDefinition(qlonglong run)
    {
        // Each definition gets a fresh identifier, so two definitions made in one test are stored
        // as separate rows. Nothing reaches the race file until the caller passes the result to
        // addOrUpdate.
        auto definition = Entities::EntityPtr<Entities::RunDefinition>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        definition->setidRace(race().race());
        definition->setRun(run);
        return definition;
    }

    std::string storedCurrentRun() const
    {
        // Read from the race file itself and not through the race object, so a test can tell a
        // heat kept only in memory from one really stored.
        return sqlite3(path(), QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = 'CurrentRun'"));
    }

    // A stored event of lane aux in the run, seconds after Base.
    EventPtr storeLaneEvent(uint bib, uint run, uint channel, qint64 flags, double seconds, qint64 aux)
    {
        // The lane travels in the event's Aux, not in a channel: the physical channel is fixed at
        // 1. The seconds are scaled as a double and then cut to whole ticks, so an expected time
        // such as 60.1 s has to be converted in the same way to compare equal.
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + qint64(seconds * Second);
        fields.aux = aux;
        return race().eventsModel()->store(boost::none, bib, run, channel, 1, flags, fields);
    }
};

std::vector<uint> range(uint first, uint last)
{
    // Both ends are included, so range(1, 5) gives five heats and range(1, 999) the whole memory.
    // A first above last gives an empty list.
    std::vector<uint> runs;
    for (uint run = first; run <= last; ++run)
        runs.push_back(run);
    return runs;
}

// --- The next free heat and the switch ---

TEST_F(SwimmingHeatsTest, ANewHeatIsTheNextFreeOneAfterTheQuestionsOfItsCase)
{
    struct Case
    {
        const char* name;
        std::vector<uint> started;
        uint current;
        bool printed;
        bool rowing;
        std::deque<bool> answers;
        // The heat current afterwards, the questions asked, the message.
        uint expected;
        QStringList asked;
        QString message;
    };
    const QString notTerminated = QStringLiteral("Heat not terminated");
    const QString full = QStringLiteral("Attention: Race memory full. Delete last run");
    const QString notStarted = QStringLiteral("Can't set a new race, because this is not started! (3000 ms)");
    std::vector<uint> allBut3 = range(1, 999);
    // The list starts at heat 1, so index 2 is heat 3. This leaves 998 started heats and exactly
    // one free.
    allBut3.erase(allBut3.begin() + 2);
    // The search goes forward from the current heat and then round to the start: from 5 with 1 to
    // 5 started it finds 6, from 999 with only 3 free it finds 3. Heat 6 as current has no start
    // itself, so even a confirmed question leaves it current and shows the refusal. With all 999
    // started a second question follows, and declining it keeps heat 7.
    const std::vector<Case> cases{
        {"heats 1 to 5 started", range(1, 5), 5, false, false, {true}, 6, {notTerminated}, {}},
        {"the question declined", range(1, 5), 5, false, false, {false}, 5, {notTerminated}, {}},
        {"heat 999 started and heat 3 free", allBut3, 999, false, false, {true}, 3, {notTerminated}, {}},
        {"the current heat without a start", range(1, 5), 6, false, false, {true}, 6, {notTerminated}, notStarted},
        {"a printed heat asks nothing", range(1, 5), 5, true, false, {}, 6, {}, {}},
        {"rowing asks nothing", range(1, 5), 5, false, true, {}, 6, {}, {}},
        {"a full memory declined", range(1, 999), 7, false, false, {true, false}, 7, {notTerminated, full}, {}},
    };
    // One worker serves all the cases. That works because each turn of the loop sets the
    // configuration, the heats, the answers and the collected titles and messages anew.
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setConfiguration(c.rowing ? SWEnum::CONFIGURAZIONE_CANOTTAGGIO
                                             : SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
        layHeats(worker, c.started, c.current, c.printed);
        HeatsSureBox::answers = c.answers;
        HeatsSureBox::asked.clear();
        messages.clear();
        // Run 0 asks for the next free heat; any other number names the heat to switch to.
        worker.setTrial(0, false, false);
        EXPECT_EQ(race().currentRun(), c.expected);
        // The stored value has to agree with the memory when the switch is declined as well,
        // otherwise the race would open on another heat the next time.
        EXPECT_EQ(storedCurrentRun(), std::to_string(c.expected));
        EXPECT_EQ(HeatsSureBox::asked, c.asked);
        // Only refusals beginning with "Can't" are compared and other messages are ignored. Joined
        // without a separator, no refusal gives the empty string, while a refusal shown twice
        // would fail the comparison.
        EXPECT_EQ(messages.filter(QStringLiteral("Can't")).join(QString()), c.message);
    }
}

// Switching to the current heat does nothing, not even the question; a
// forced display shows it again all the same.
TEST_F(SwimmingHeatsTest, TheCurrentHeatIsSwitchedToOnlyWhenForced)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    // Heat 2 is started and not printed, so a genuine switch away from it would ask. The empty
    // list of titles below therefore shows that the call ended before it reached the question.
    layHeats(worker, range(1, 2), 2, false);
    worker.setTrial(2, false, false);
    EXPECT_TRUE(HeatsSureBox::asked.isEmpty());
    EXPECT_TRUE(worker.printedHeaders().isEmpty());
    worker.setTrial(2, false, true);
    EXPECT_TRUE(HeatsSureBox::asked.isEmpty());
    EXPECT_EQ(race().currentRun(), 2u);
}

// A full memory confirmed: the current heat's events are annulled and the
// heat is timed again.
TEST_F(SwimmingHeatsTest, AFullMemoryConfirmedAnnulsTheCurrentHeatAndKeepsIt)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    ASSERT_TRUE(storeLaneEvent(101, 7, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG, 0, 1));
    ASSERT_TRUE(storeLaneEvent(101, 7, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG, 30, 1));
    // The event of heat 6 is the control row: it has to stay unmarked when heat 7 is annulled.
    ASSERT_TRUE(storeLaneEvent(101, 6, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG, 0, 1));
    layHeats(worker, range(1, 999), 7, false);
    // The first yes answers "Heat not terminated", the second confirms deleting the last run in
    // the full memory. With only one answer the second question would count as declined and
    // nothing would be annulled.
    HeatsSureBox::answers = {true, true};
    worker.setTrial(0, false, false);
    EXPECT_EQ(race().currentRun(), 7u);
    // Bit 32 is the annulled mark, so each row reads as its run and 1 or 0. The rows stay in the
    // file and are only marked. The inner select fixes the order in which group_concat meets them,
    // here the order of storing.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Run || ':' || ((Flag & 32) <> 0), ' ') FROM "
                                             "(SELECT * FROM Events ORDER BY rowid)")),
              "7:1 7:1 6:0");
    EXPECT_TRUE(cyclicStops.contains(7));
}

// A heat not started: the boards are cleared and told the heat with its
// start marks, its header printed and the running time shown at zero.
TEST_F(SwimmingHeatsTest, ASwitchToAHeatWithoutAStartTellsTheBoardsAndPrintsItsHeader)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    // The heats are laid as printed so that leaving heat 3 asks nothing. No answer is prepared,
    // and a question would be declined and stop the switch.
    layHeats(worker, range(1, 3), 3, true);
    // Opening the heat may already have sent commands to the boards. Counting them first lets the
    // check look only at those the switch adds.
    const size_t before = boardCommands().size();
    QStringList times;
    // Delayed time lines may come after the case: the connection ends with it.
    QObject listener;
    // The lambda writes into times by reference. Listener is declared after times and so is
    // destroyed before it, which cuts the connection while the list still exists.
    QObject::connect(&worker, &SwimmingThread::timeChanged, &listener,
                     [&times](const QString& text) { times << text; });
    worker.setTrial(4, false, false);
    EXPECT_EQ(race().currentRun(), 4u);
    EXPECT_EQ(storedCurrentRun(), "4");
    const std::vector<std::string> all = boardCommands();
    const std::vector<std::string> commands(all.begin() + std::ptrdiff_t(before), all.end());
    std::vector<std::string> heatCommands;
    for (const std::string& command : commands) {
        // Only three kinds of command are kept. Each is cut to its part before the first space and
        // the text from there up to the first slash, so a command "0:68 0/x" is compared as "0:68
        // 0" and whatever follows the slash does not matter.
        if (command.find(":513") != std::string::npos || command.find(":68") != std::string::npos
            || command.find(":37") != std::string::npos)
            heatCommands.push_back(command.substr(0, command.find(' ')) + " " +
                                   command.substr(command.find(' ') + 1, command.find('/') - command.find(' ') - 1));
    }
    // The order is part of the check: the 513 commands come first, 1 before 0, then 68 and 37,
    // each 0 before 1.
    EXPECT_EQ(heatCommands, (std::vector<std::string>{"1:513 0", "0:513 0", "0:68 0", "1:68 0", "0:37 -", "1:37 -"}));
    EXPECT_EQ(worker.printedHeaders(), (QVector<QPair<int, uint>>{qMakePair(1, 4u)}));
    ASSERT_FALSE(times.isEmpty());
    EXPECT_TRUE(times.last().contains(QStringLiteral("0")));
    // layHeats gave heat 4 the ready mark alone, so the set mark found here was put there by the
    // switch.
    EXPECT_TRUE(worker.swimmingHeat(4).flags & SWEnum::FLAG_RACE_SET);
}

// --- A new heat's settings ---

TEST_F(SwimmingHeatsTest, ANewHeatTakesThePreviousSettingsAndStepsItsNumber)
{
    struct Case
    {
        int previousNumber;
        int stepHeat;
        int mode;
        int expected;
        bool warned;
    };
    // In mode 1 the number moves by one and stays within 1 to 199: 7 becomes 6 or 8, 2 may still
    // step down to 1 and 198 up to 199. At 1 going down or 199 going up the number stays as it was
    // and the operator is warned. In mode 2 the number is carried over unchanged, 7 staying 7.
    const std::vector<Case> cases{
        {7, SWEnum::DECREASE_STEP_HEAT, 1, 6, false},  {7, SWEnum::INCREASE_STEP_HEAT, 1, 8, false},
        {1, SWEnum::DECREASE_STEP_HEAT, 1, 1, true},   {199, SWEnum::INCREASE_STEP_HEAT, 1, 199, true},
        {2, SWEnum::DECREASE_STEP_HEAT, 1, 1, false},  {198, SWEnum::INCREASE_STEP_HEAT, 1, 199, false},
        {7, SWEnum::DECREASE_STEP_HEAT, 2, 7, false},
    };
    LoopWorker& worker = openHeat({Inhabited});
    // Each case takes its own pair of heats, 10 and 11, then 12 and 13 and so on. The new heat
    // must have no definition yet, because initHeat leaves a heat with one alone, and every call
    // stores a definition for the heat it sets.
    uint run = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previousNumber << " step " << c.stepHeat << " mode " << c.mode);
        worker.editHeat(run, [&c](LaneHeats::SwimmingHeat& heat) {
            heat.heat = c.previousNumber;
            heat.stepHeat = c.stepHeat;
            heat.totalLaps = 4;
            heat.length = 200;
            heat.rearmTime = 25;
            heat.event = 3;
            heat.sex = 2;
            heat.style = 1;
            heat.isQuellinInverted = true;
        });
        // The warning is looked for in the messages of this case only; one left from the case
        // before would pass for its own.
        messages.clear();
        // The heat to set comes first, the one it copies from second.
        worker.initHeat(run + 1, run, c.mode);
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(run + 1);
        EXPECT_EQ(heat.heat, c.expected);
        EXPECT_EQ(messages.contains(QStringLiteral("WARNING: input new heat (3000 ms)")), c.warned);
        EXPECT_EQ(heat.totalLaps, 4u);
        EXPECT_EQ(heat.length, 200u);
        EXPECT_EQ(heat.rearmTime, 25);
        EXPECT_EQ(heat.event, 3);
        EXPECT_EQ(heat.sex, 2);
        EXPECT_EQ(heat.style, 1);
        EXPECT_EQ(heat.stepHeat, c.stepHeat);
        EXPECT_TRUE(heat.isQuellinInverted);
        EXPECT_TRUE(heat.flags & SWEnum::FLAG_RACE_SET);
        // The settings have to reach the race file too, not just the memory: the first case must
        // read back as "6/200" for run 11.
        EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT Heat || '/' || RaceLength FROM RunDefinitions WHERE Run = %1")
                                      .arg(run + 1)),
                  std::to_string(c.expected) + "/200");
        run += 2;
    }
}

// A heat with its own definition keeps its settings.
TEST_F(SwimmingHeatsTest, AHeatWithADefinitionKeepsItsSettings)
{
    LoopWorker& worker = openHeat({Inhabited});
    worker.editHeat(4, [](LaneHeats::SwimmingHeat& heat) { heat.heat = 9; });
    // It is the existing definition that protects heat 5, not the number in its memory. A step
    // from heat 4 would give 8 or 10, so reading 3 afterwards can only mean that heat 5 kept its
    // own number.
    m_program->ensureRunDefinition(5);
    worker.editHeat(5, [](LaneHeats::SwimmingHeat& heat) { heat.heat = 3; });
    worker.initHeat(5, 4, 1);
    EXPECT_EQ(worker.swimmingHeat(5).heat, 3);
}

// --- Heats from their run definitions ---

TEST_F(SwimmingHeatsTest, HeatsAreLoadedFromTheirDefinitionsWithAndWithoutParameters)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited});
    // The laps are derived from this length: a race of 100 over a pool of 25 gives the 4 laps
    // expected of heat 2.
    m_program->setPoolLength(25);
    UI::RunDefinitionsListModelEx& definitions = *race().runDefinitionsModel();
    // Lane 3 is not in the pool.
    definitions.setExtraForRun(QStringLiteral("LaneIsPresent3"), 0, QJsonValue(false));
    // The lane's absence was stored under run 0, yet it holds for the heats loaded: heat 2 loses
    // lane 3, and the pool counts 9 of its 10 lanes.
    auto full = newDefinition(2);
    full->setRaceLength(100);
    full->setEventName(QStringLiteral("4"));
    full->setHeat(12);
    full->setSex(QStringLiteral("2"));
    full->setStyle(QStringLiteral("3"));
    full->setLane1(201);
    // A lane of 0 means no athlete. It loads with the placeholder bib 30000 plus the lane number,
    // here 30002, and without the inhabited mark. Lane 3, never set at all, gets 30003 in the same
    // way.
    full->setLane2(0);
    definitions.setExtraValue(QStringLiteral("RearmTime"), full, QJsonValue(33));
    definitions.setExtraValue(QStringLiteral("IsRunPrinted"), full, QJsonValue(true));
    definitions.setExtraValue(QStringLiteral("IsRaceFinishAll"), full, QJsonValue(true));
    definitions.setExtraValue(QStringLiteral("IsQuellinInverted"), full, QJsonValue(true));
    definitions.addOrUpdate(full);
    auto bare = newDefinition(3);
    // A race length of 0 cannot give a lap count, so heat 3 has to fall back on one length of the
    // pool: 25 and a single lap.
    bare->setRaceLength(0);
    definitions.addOrUpdate(bare);
    // These values differ from the default step rule and from heat 2's rearm time of 33, so it
    // shows whether a definition without parameters leaves them as they are.
    worker.editHeat(3, [](LaneHeats::SwimmingHeat& heat) {
        heat.stepHeat = SWEnum::INCREASE_STEP_HEAT;
        heat.rearmTime = 44;
    });
    // Memory and file are made to disagree, 1 against 2. Loading has to take the current heat from
    // the file, so 2 is expected below.
    race().setCurrentRun(1);
    race().saveValue(QStringLiteral("CurrentRun"), QStringLiteral("2"));

    worker.loadRunDefinitions(boost::none);

    EXPECT_EQ(race().currentRun(), 2u);
    EXPECT_EQ(m_program->totalLanes(), 9u);
    const LaneHeats::SwimmingHeat two = worker.swimmingHeat(2);
    EXPECT_EQ(two.length, 100u);
    EXPECT_EQ(two.totalLaps, 4u);
    EXPECT_EQ(two.event, 4);
    EXPECT_EQ(two.heat, 12);
    EXPECT_EQ(two.sex, 2);
    EXPECT_EQ(two.style, 3);
    EXPECT_EQ(two.rearmTime, 33);
    // Without the key: the step rule's default.
    EXPECT_EQ(two.stepHeat, int(SWEnum::DECREASE_STEP_HEAT));
    EXPECT_TRUE(two.isQuellinInverted);
    // The printed and finish-all marks come from the parameters of the definition, while the set
    // mark comes from the loading itself.
    EXPECT_EQ(two.flags & (SWEnum::FLAG_RACE_PRINTED | SWEnum::FLAG_RACE_FINISH_ALL | SWEnum::FLAG_RACE_SET),
              uint(SWEnum::FLAG_RACE_PRINTED | SWEnum::FLAG_RACE_FINISH_ALL | SWEnum::FLAG_RACE_SET));
    EXPECT_EQ(two.lanes[0].bibNumber, 201u);
    EXPECT_EQ(two.lanes[1].bibNumber, 30002u);
    EXPECT_EQ(two.lanes[2].bibNumber, 30003u);
    EXPECT_TRUE(two.lanes[0].flags & SWEnum::FLAG_LANE_ABITATA);
    EXPECT_FALSE(two.lanes[1].flags & SWEnum::FLAG_LANE_ABITATA);
    EXPECT_FALSE(two.lanes[2].flags & SWEnum::FLAG_LANE_PRESENTE);
    // Without parameters: the pool's length, one lap, and the heat's own
    // step rule, rearm time and pods.
    const LaneHeats::SwimmingHeat three = worker.swimmingHeat(3);
    EXPECT_EQ(three.length, 25u);
    EXPECT_EQ(three.totalLaps, 1u);
    EXPECT_EQ(three.stepHeat, int(SWEnum::INCREASE_STEP_HEAT));
    EXPECT_EQ(three.rearmTime, 44);
    // The heats after the last definition take the last rearm time read.
    EXPECT_EQ(worker.swimmingHeat(4).rearmTime, 33);
    // Heat 3 had no rearm time of its own and kept 44, but that is not passed on: the last value
    // read was heat 2's 33, and it reaches the very last heat.
    EXPECT_EQ(worker.swimmingHeat(999).rearmTime, 33);

    // One heat alone: the others stay as they are.
    worker.editHeat(2, [](LaneHeats::SwimmingHeat& heat) { heat.heat = 1; });
    worker.editHeat(3, [](LaneHeats::SwimmingHeat& heat) { heat.heat = 77; });
    // Both heats were altered in memory just before. Heat 2 returns to its stored 12, and the 77
    // of heat 3 shows that its definition was not read again.
    worker.loadRunDefinitions(2u);
    EXPECT_EQ(worker.swimmingHeat(2).heat, 12);
    EXPECT_EQ(worker.swimmingHeat(3).heat, 77);
}

// Definitions of runs the memory keeps no heat of are passed over with one
// log line each.
TEST_F(SwimmingHeatsTest, DefinitionsOfRunsOutsideTheHeatsArePassedOver)
{
    LoopWorker& worker = openHeat({Inhabited});
    UI::RunDefinitionsListModelEx& definitions = *race().runDefinitionsModel();
    // The two numbers just outside the range: 0 lies before the first heat and 1000 after the
    // last. The heat number 55 serves as a marker that must not turn up in the memory.
    for (const qlonglong run : {0LL, 1000LL}) {
        auto definition = newDefinition(run);
        definition->setHeat(55);
        definition->setRaceLength(400);
        definitions.addOrUpdate(definition);
    }
    const LaneHeats::SwimmingHeat before = worker.swimmingHeat(1);
    LogCapture log;
    worker.loadRunDefinitions(boost::none);
    EXPECT_EQ(log.messages().filter(QStringLiteral("was passed over")).size(), 2);
    EXPECT_EQ(worker.swimmingHeat(0).heat, before.heat);
    // Run 1000 must not be pulled back to the last heat, which would leave the marker 55 in heat
    // 999.
    EXPECT_NE(worker.swimmingHeat(999).heat, 55);
}

// --- The race memory rebuilt ---

// A heat timed through the worker's acceptance, then rebuilt from what it
// stored: lane counters, marks and events are those it had.
TEST_F(SwimmingHeatsTest, ARebuiltHeatEqualsTheHeatAsItWasTimed)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited, Inhabited});
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
    // The touches below need a started heat with its start event set, so the start impulse is
    // given first and the worker gets a turn to take it.
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    // Each touch first rearms its lane for the same moment and then hands the worker a new event
    // with its own identifier. Side 1 takes the first lap and side 0 the second, as the swimmer
    // starts from side 0 of a pool timed at both ends.
    const auto touch = [&worker](uint lane, uint lap, double seconds, int side) {
        const qint64 ticks = Base + qint64(seconds * Second);
        worker.rearmLane(1, lane, ticks);
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(ticks);
        event->setPhysicalChannel(30 + lane);
        event->setLogicalChannel(lap);
        worker.acceptTouch(1, event, lane, 1, SwimmingThread::TouchPadKind, side);
    };
    touch(1, 1, 30, 1);
    touch(2, 1, 31, 1);
    touch(1, 2, 61, 0);
    HeatsSureBox::answers = {true};
    // Lane 3 has no touch, so its disqualification can be stored only with its start. The rebuild
    // has to find it there.
    worker.setDisqualifQualif(3);
    // A copy of the heat as timed, taken before the rebuild overwrites the memory. It is the
    // yardstick for everything below.
    const LaneHeats::SwimmingHeat timed = worker.swimmingHeat(1);

    worker.rebuildRaceMemory(false, boost::none, boost::none);

    const LaneHeats::SwimmingHeat rebuilt = worker.swimmingHeat(1);
    EXPECT_EQ(rebuilt.flags & (SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY), uint(SWEnum::FLAG_RACE_STARTED));
    ASSERT_TRUE(rebuilt.startEvent);
    // Events are compared by identifier, so the check does not depend on the rebuild using the
    // same objects for the stored rows.
    EXPECT_EQ(rebuilt.startEvent->idEvent(), timed.startEvent->idEvent());
    EXPECT_EQ(worker.referenceStart(), rebuilt.startEvent);
    EXPECT_EQ(rebuilt.leaderLap, 2u);
    for (size_t lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane + 1);
        const LaneHeats::Lane& was = timed.lanes[lane];
        const LaneHeats::Lane& is = rebuilt.lanes[lane];
        EXPECT_EQ(is.laps, was.laps);
        EXPECT_EQ(is.manualLaps, was.manualLaps);
        EXPECT_EQ(is.flags & SideBits, was.flags & SideBits);
        EXPECT_EQ(is.flags2 & SideBits, was.flags2 & SideBits);
        EXPECT_EQ(is.rank, was.rank);
        for (const size_t side : {0u, 1u}) {
            // Both sides must agree on whether there is a touch at all before either pointer is
            // followed. The lanes without touches have none.
            ASSERT_EQ(bool(is.touchEvent[side]), bool(was.touchEvent[side]));
            if (is.touchEvent[side]) {
                EXPECT_EQ(is.touchEvent[side]->idEvent(), was.touchEvent[side]->idEvent());
            }
        }
        ASSERT_TRUE(is.startEvent);
        EXPECT_EQ(is.startEvent->idEvent(), was.startEvent->idEvent());
    }
}

// Stored rows of every kind: starts, a lane not started, a withdrawn lane,
// a disqualification, manual and three-manual times and a balance.
TEST_F(SwimmingHeatsTest, TheRaceMemoryIsRebuiltFromEveryKindOfStoredEvent)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited, Inhabited, Inhabited});
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
    // The clock is fixed just after the latest stored row, at 60.9 s, so the rebuild does not
    // depend on the moment the test runs.
    UI::Clock::setFixedTicks(Base + 61 * Second);
    for (const uint lane : {1u, 2u, 3u, 5u})
        storeLaneEvent(100 + lane, 1, Qiv3Enum::QSTART, START_BIT_FLAG, 0, lane);
    // Lane 4 also gets a start row, but with the not-started mark. Rebuilt, it keeps its start
    // event and the started mark and loses only the inhabited one.
    storeLaneEvent(104, 1, Qiv3Enum::QSTART, START_BIT_FLAG | NP_FLAG, 0, 4);
    storeLaneEvent(101, 1, 1, LAP_BIT_FLAG, 30, 1);
    storeLaneEvent(101, 1, 1, LAP_BIT_FLAG | SWIMMING_MANUAL_FLAG, 30.1, 1);
    storeLaneEvent(101, 1, 1, LAP_BIT_FLAG | SWIMMING_3_MANUAL_FLAG, 30.2, 1);
    storeLaneEvent(101, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG, 60, 1);
    storeLaneEvent(101, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG | SWIMMING_MANUAL_FLAG, 60.1, 1);
    storeLaneEvent(102, 1, 1, LAP_BIT_FLAG, 31, 2);
    // The withdrawal is stored as a stop. It therefore counts as the second lap and as an arrival
    // on side 0, while the withdrawn mark goes to both sides.
    storeLaneEvent(102, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG | NA_FLAG, 40, 2);
    storeLaneEvent(103, 1, 1, LAP_BIT_FLAG | SQ_FLAG, 32, 3);
    const EventPtr balance = storeLaneEvent(105, 1, Qiv3Enum::QSWIMMING_BALANCE, AUX_BIT_FLAG, 60.9, 5);
    // Annulled and skipped rows count for nothing.
    storeLaneEvent(105, 1, 1, LAP_BIT_FLAG | ANN_FLAG, 33, 5);
    storeLaneEvent(105, 1, 1, LAP_BIT_FLAG | SKIPPED_FLAG, 34, 5);

    worker.rebuildRaceMemory(false, boost::none, boost::none);

    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    struct Expected
    {
        std::array<uint, 2> laps;
        std::array<uint, 2> manualLaps;
        uint side0;
        uint side1;
    };
    constexpr uint P = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
    // One row for each lane, side 0 before side 1. Lane 1 touched side 1 at 30 s and finished on
    // side 0 at 60 s, hence laps {2, 1}, and the same again for its manual times. Lane 3 keeps the
    // lap it was disqualified with. Lane 5 has no laps, since its only two are annulled or
    // skipped.
    const std::vector<Expected> expected{
        {{2, 1}, {2, 1}, P | SWEnum::FLAG_LANE_ARRIVATA, P},
        {{2, 1}, {0, 0}, P | SWEnum::FLAG_LANE_ARRIVATA | SWEnum::FLAG_LANE_RITIRATO, P | SWEnum::FLAG_LANE_RITIRATO},
        {{0, 1}, {0, 0}, P | SWEnum::FLAG_LANE_SQUALIFICATO, P | SWEnum::FLAG_LANE_SQUALIFICATO},
        {{0, 0}, {0, 0}, SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_PARTITA,
         SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_PARTITA},
        {{0, 0}, {0, 0}, P, P},
    };
    for (size_t lane = 0; lane < expected.size(); ++lane) {
        SCOPED_TRACE(lane + 1);
        EXPECT_EQ(heat.lanes[lane].laps, expected[lane].laps);
        EXPECT_EQ(heat.lanes[lane].manualLaps, expected[lane].manualLaps);
        EXPECT_EQ(heat.lanes[lane].flags & SideBits, expected[lane].side0);
        EXPECT_EQ(heat.lanes[lane].flags2 & SideBits, expected[lane].side1);
        EXPECT_TRUE(heat.lanes[lane].startEvent);
    }
    ASSERT_TRUE(heat.lanes[0].touchEvent[0]);
    EXPECT_EQ(heat.lanes[0].touchEvent[0]->Ticks_(), Base + 60 * Second);
    ASSERT_TRUE(heat.lanes[0].manualEvent[0]);
    // The expected time is cut to whole ticks exactly as storeLaneEvent does it, so rounding
    // cannot set the two apart.
    EXPECT_EQ(heat.lanes[0].manualEvent[0]->Ticks_(), Base + qint64(60.1 * Second));
    ASSERT_TRUE(heat.lanes[4].balanceEvent);
    EXPECT_EQ(heat.lanes[4].balanceEvent->idEvent(), balance->idEvent());
    ASSERT_TRUE(heat.startEvent);
    EXPECT_EQ(heat.startEvent->BibNumber(), 101);
    EXPECT_EQ(heat.leaderLap, 2u);
    ASSERT_TRUE(heat.leaderTicks);
    // Lane 2 reached lap 2 with its withdrawing stop at 40 s, before lane 1 finished at 60 s, so
    // the leader's time is 40 s. The ranking is a separate matter: lane 1 still comes first there.
    EXPECT_EQ(*heat.leaderTicks, Base + 40 * Second);
    EXPECT_EQ(heat.flags & (SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY), uint(SWEnum::FLAG_RACE_STARTED));
    // The heat's ranking follows: the finished lane first.
    EXPECT_EQ(heat.lanes[0].rank, 1u);

    // A rebuild of one lane leaves the others alone.
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& edited) { edited.lanes[0].laps = {9, 9}; });
    // The laps {9, 9} just given to lane 1 cannot come from its rows. They survive only if the
    // rebuild of lane 2 leaves lane 1 alone.
    worker.rebuildRaceMemory(false, 2u, boost::none);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps, (std::array<uint, 2>{9, 9}));
    EXPECT_EQ(worker.swimmingHeat(1).lanes[1].laps, (std::array<uint, 2>{2, 1}));

    // A heat whose only start is annulled is free again.
    UI::EventsListModelEx::EventChanges annul;
    annul.orMask = ANN_FLAG;
    // Every lane has a start row of its own and any one left live would keep the heat started, so
    // all five are annulled, that of the absent lane 4 included.
    for (uint lane = 1; lane <= 5; ++lane) {
        EventPtr start = worker.swimmingHeat(1).lanes[lane - 1].startEvent;
        ASSERT_TRUE(start);
        race().eventsModel()->modifyEvent(start, annul);
    }
    worker.rebuildRaceMemory(false, boost::none, boost::none);
    EXPECT_EQ(worker.swimmingHeat(1).flags & (SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY),
              uint(SWEnum::FLAG_RACE_READY));
    // With no live start left, the running time has nothing to count from, so the reference start
    // must be gone too.
    EXPECT_FALSE(worker.referenceStart());
}

// Rows of a lane outside 1 to 10 or of a run outside 1 to 999 (edited rows,
// another program's Aux, a file from elsewhere) are passed over, each with
// one log line, and the memory around them stays whole.
TEST_F(SwimmingHeatsTest, HostileRowsArePassedOverInTheRebuild)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    storeLaneEvent(101, 1, Qiv3Enum::QSTART, START_BIT_FLAG, 0, 1);
    storeLaneEvent(111, 1, Qiv3Enum::QSTART, START_BIT_FLAG, 0, 11);
    // Lanes 11 and 12 lie just past the end. The disqualification of lane 12 must not land on lane
    // 2 either, as it would if the number were wrapped round at ten.
    storeLaneEvent(112, 1, 1, LAP_BIT_FLAG | SQ_FLAG, 5, 12);
    storeLaneEvent(113, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG, 6, 1000000);
    // A negative lane must be refused before it is used as an unsigned index, where it would
    // become a huge number.
    storeLaneEvent(114, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG, 7, -3);
    storeLaneEvent(101, 1000, Qiv3Enum::QSTOP, STOP_BIT_FLAG, 8, 1);
    storeLaneEvent(101, 70000, 1, LAP_BIT_FLAG, 9, 2);
    // Run 0 has a place in the memory but is no heat. Taken as one, this not-started row would
    // change lane 1 there, so the state of heat 0 is copied first and compared afterwards.
    storeLaneEvent(101, 0, Qiv3Enum::QSTART, START_BIT_FLAG | NP_FLAG, 9, 1);
    const LaneHeats::SwimmingHeat session = worker.swimmingHeat(0);
    LogCapture log;
    worker.rebuildRaceMemory(true, boost::none, boost::none);
    // Seven rows are refused: the lanes 11, 12, 1000000 and -3, and the runs 1000, 70000 and 0.
    // Only the first start of lane 1 is good.
    EXPECT_EQ(log.messages().filter(QStringLiteral("passed over in the rebuild")).size(), 7);
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_TRUE(heat.flags & SWEnum::FLAG_RACE_STARTED);
    EXPECT_EQ(heat.lanes[0].laps, (std::array<uint, 2>{0, 0}));
    EXPECT_FALSE(heat.lanes[1].flags & SWEnum::FLAG_LANE_SQUALIFICATO);
    EXPECT_EQ(worker.swimmingHeat(0).lanes[0].flags, session.lanes[0].flags);
    // A lane or run asked for outside the memory is refused as a whole.
    worker.rebuildRaceMemory(false, 11u, boost::none);
    worker.rebuildRaceMemory(false, boost::none, 1000u);
    // The log is still the same one, so the seven lines of the rows count again and each of the
    // two refused calls adds one: 7 + 2 = 9.
    EXPECT_EQ(log.messages().filter(QStringLiteral("was passed over")).size(), 9);
}

// --- The lane commands ---

TEST_F(SwimmingHeatsTest, ALaneWithoutAStartIsSetAbsentAndPresentAgain)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Present});
    forgetSent();
    worker.setAbsentPresent(2);
    EXPECT_TRUE(HeatsSureBox::asked.isEmpty());
    // The row reads bib, run, channel, lane and flags. 129 is the start mark 1 plus the
    // not-started mark 128, so an absence is stored as a start that did not take place.
    EXPECT_EQ(storedEvents(), "102/1/0/2/129");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"102:P"}));
    LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[1];
    EXPECT_FALSE(lane.flags & SWEnum::FLAG_LANE_ABITATA);
    EXPECT_FALSE(lane.flags2 & SWEnum::FLAG_LANE_ABITATA);
    ASSERT_TRUE(lane.startEvent);
    // An absent lane is still a lane of the pool, so the count stays at 3.
    EXPECT_EQ(m_program->totalLanes(), 3u);

    // The last present lane stays.
    worker.setAbsentPresent(1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Unable to set everyone as absent! (3000 ms)")));
    // Lane 3 is present but has no athlete, so lane 1 is the last inhabited one and has to stay.
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_ABITATA);

    forgetSent();
    worker.setAbsentPresent(2);
    lane = worker.swimmingHeat(1).lanes[1];
    EXPECT_TRUE(lane.flags & SWEnum::FLAG_LANE_ABITATA);
    // 160 is the not-started mark 128 plus the annulled mark 32. The row that held the absence is
    // neither deleted nor unmarked but annulled, and no second row is added for bib 102.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT Flag & 160 FROM Events WHERE BibNumber = 102")), "160");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"102:a"}));
}

// A lane with laps asks first; declined, nothing changes.
TEST_F(SwimmingHeatsTest, AStartedLaneWithLapsIsSetAbsentOnlyWhenConfirmed)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Started, Started});
    const EventPtr start = storeLaneEvent(102, 1, Qiv3Enum::QSTART, START_BIT_FLAG, 0, 2);
    const EventPtr lap = storeLaneEvent(102, 1, 1, LAP_BIT_FLAG, 30, 2);
    // Storing rows does not by itself lay out the heat in memory, so the start and the lap are
    // entered here as well. Without the lap the command would ask nothing.
    worker.editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
        heat.flags = StartedHeat;
        heat.startEvent = start;
        heat.lanes[1].startEvent = start;
        heat.lanes[1].laps = {1, 0};
        heat.lanes[1].touchEvent[0] = lap;
    });
    forgetSent();
    HeatsSureBox::answers = {false};
    worker.setAbsentPresent(2);
    EXPECT_EQ(HeatsSureBox::asked, QStringList{QStringLiteral("Set absent lane 2")});
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[1].flags & SWEnum::FLAG_LANE_ABITATA);
    EXPECT_TRUE(serialCodes().empty());

    HeatsSureBox::answers = {true};
    worker.setAbsentPresent(2);
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[1].flags & SWEnum::FLAG_LANE_ABITATA);
    // Only the start carries the not-started mark 128. The lap keeps its flags, so it can count
    // again when the lane comes back.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Flag & 128, ' ') FROM Events WHERE BibNumber = 102")),
              "128 0");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"102:P"}));

    // Present again: the start's mark goes and the lane's events are sent
    // again in order.
    forgetSent();
    HeatsSureBox::answers = {true};
    worker.setAbsentPresent(2);
    EXPECT_EQ(HeatsSureBox::asked.last(), QStringLiteral("Set present lane 2"));
    // Unlike the lane without laps, whose row was annulled, this start only loses its mark and
    // stays live, because the lap after it still needs it.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Flag & 128, ' ') FROM Events WHERE BibNumber = 102")),
              "0 0");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"102:0", "102:0"}));
}

TEST_F(SwimmingHeatsTest, AbandonDisqualifyAndLockFollowTheirAnswers)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Started, Started});
    const EventPtr start = storeLaneEvent(101, 1, Qiv3Enum::QSTART, START_BIT_FLAG, 0, 1);
    storeLaneEvent(101, 1, 1, LAP_BIT_FLAG, 30, 1);
    worker.editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
        heat.flags = StartedHeat;
        heat.startEvent = start;
        heat.lanes[0].startEvent = start;
    });
    forgetSent();
    HeatsSureBox::answers = {false};
    worker.setAbandon(2);
    EXPECT_EQ(HeatsSureBox::asked, QStringList{QStringLiteral("Abandon lane 2")});
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[1].flags & SWEnum::FLAG_LANE_RITIRATO);

    HeatsSureBox::answers = {true};
    worker.setAbandon(2);
    LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[1];
    EXPECT_TRUE(lane.flags & SWEnum::FLAG_LANE_RITIRATO);
    EXPECT_TRUE(lane.flags2 & SWEnum::FLAG_LANE_RITIRATO);
    // Withdrawing closes the lane as a finish would, so side 0 stands at lap 2 although lane 2
    // never touched.
    EXPECT_EQ(lane.laps[0], 2u);
    // 260 is the withdrawn mark 256 plus the stop mark 4, and 65535 is the channel of a stop. A
    // stop row is stored for lane 2, which had no row before.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT LogicalChannel || '/' || (Flag & 260) FROM Events WHERE "
                                             "BibNumber = 102")),
              "65535/260");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"102:A"}));
    // Withdrawn, lane 2 is ranked behind every ranked lane.
    EXPECT_GT(lane.rank, 20u);

    forgetSent();
    HeatsSureBox::answers = {true};
    worker.setDisqualifQualif(1);
    EXPECT_EQ(HeatsSureBox::asked.last(), QStringLiteral("Disqualify lane 1"));
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_SQUALIFICATO);
    // The disqualification, bit 512, is set on every stored event of the lane, here the start and
    // the lap. Each is sent again, which is why the serial line carries two codes.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Flag & 512, ' ') FROM Events WHERE BibNumber = 101")),
              "512 512");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"101:Q", "101:Q"}));
    HeatsSureBox::answers = {true};
    worker.setDisqualifQualif(1);
    EXPECT_EQ(HeatsSureBox::asked.last(), QStringLiteral("Re-qualify lane 1"));
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_SQUALIFICATO);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Flag & 512, ' ') FROM Events WHERE BibNumber = 101")),
              "0 0");

    // Locking must not ask anything. The titles are counted here and again at the end, since the
    // list already holds those of the commands above.
    const auto asked = HeatsSureBox::asked.size();
    worker.setLocked(1);
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_LOCKED);
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags2 & SWEnum::FLAG_LANE_LOCKED);
    worker.setLocked(1);
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[0].flags & SWEnum::FLAG_LANE_LOCKED);
    // A lane not in the pool is not locked.
    worker.setLocked(3);
    // The heat was opened with two lanes, so lane 3 has no present mark and the command has no
    // effect on it.
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[2].flags & SWEnum::FLAG_LANE_LOCKED);
    EXPECT_EQ(HeatsSureBox::asked.size(), asked);
}

// --- A heat's start taken from an event of the list ---

// Heat run with lanes 1 and 2 inhabited, lane 3 absent with its athlete and
// lane 4 empty (its placeholder bib); an event of another heat, a finish of
// lane 2 at 130 s on line 7, is taken as its start. Each case lays its own
// heat as current (rowing: the event's heat) and reads back that heat's
// rows, the serial lines, the memory and the paper.
TEST_F(SwimmingHeatsTest, AnEventOfTheListBecomesTheStartOfTheHeat)
{
    using namespace EventFlags;
    // AnnulledSince is the odd one out: the heat in memory still looks started, while the list no
    // longer holds a live start for it.
    enum class HeatStart
    {
        None,
        Live,
        AnnulledSince,
    };
    struct Case
    {
        const char* name;
        bool usesBibs;
        bool rowing;
        HeatStart heatStart;
        bool withTime;
        bool taken;
        // The heat's rows "bib/run/channel/aux/kind" (run as "h"; kind: the
        // start, lap, stop, annulled, not-started, withdrawn, disqualified
        // and skipped marks), the serial codes, the lanes' bibs afterwards.
        const char* rows;
        std::vector<std::string> sent;
        std::vector<uint> bibs;
    };
    // A kind of 129 is a start, 1, with the not-started mark, 128, and 33 is a start with the
    // annulled mark, 32. So "103/h/0/3/129" is the absent athlete of lane 3. The placeholder bib
    // 30004 gets a row but no serial code. Without bib numbers lane 4 is simply number 4 and is
    // sent as "4:P".
    const std::vector<Case> cases{
        {"a free heat", true, false, HeatStart::None, true, true,
         "101/h/0/1/1 102/h/0/2/1 103/h/0/3/129 30004/h/0/4/129", {"101:0", "102:0", "103:P"},
         {101, 102, 103, 30004}},
        {"without bib numbers the lanes take their numbers", false, false, HeatStart::None, true, true,
         "1/h/0/1/1 2/h/0/2/1 3/h/0/3/129 4/h/0/4/129", {"1:0", "2:0", "3:P", "4:P"}, {1, 2, 3, 4}},
        {"a heat with a live start", true, false, HeatStart::Live, true, false, "101/h/0/1/1", {},
         {101, 102, 103, 30004}},
        {"a heat whose start the list annulled since", true, false, HeatStart::AnnulledSince, true, true,
         "101/h/0/1/33 101/h/0/1/1 102/h/0/2/1 103/h/0/3/129 30004/h/0/4/129", {"101:0", "102:0", "103:P"},
         {101, 102, 103, 30004}},
        {"rowing: the event's own heat, started or not", true, true, HeatStart::Live, true, true,
         "101/h/0/1/1 101/h/0/1/1 102/h/0/2/1 103/h/0/3/129 30004/h/0/4/129", {"101:0", "102:0", "103:P"},
         {101, 102, 103, 30004}},
        {"an event without a time", true, false, HeatStart::None, false, false, "", {}, {101, 102, 103, 30004}},
    };
    LoopWorker& worker = openHeat({});
    UI::EventsListModelEx& events = *race().eventsModel();
    // Every case gets a heat of its own, 11 to 16, so the rows read back by run number never
    // include those of an earlier case.
    uint run = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        m_program->setConfiguration(c.rowing ? SWEnum::CONFIGURAZIONE_CANOTTAGGIO
                                             : SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
        m_program->setIsUsingBibNumbers(c.usesBibs);
        // Rowing takes the event's heat; the current heat is another one.
        race().setCurrentRun(c.rowing ? 1 : run);
        // A marker event that is in no heat. If it is still the reference start afterwards, the
        // recovery left the running time alone.
        const EventPtr reference = EventPtr::create(QStringLiteral("reference"));
        worker.setReferenceStart(reference);
        EventPtr heatStart;
        if (c.heatStart != HeatStart::None)
            heatStart = storeLaneEvent(101, run, Qiv3Enum::QSTART, START_BIT_FLAG, 0, 1);
        worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = heatStart ? StartedHeat : Ready | SWEnum::FLAG_RACE_SET;
            heat.startEvent = heatStart;
            // Lanes 1 and 2 are inhabited, 3 and 4 only present, and the remaining six are wiped.
            // Lane 3 keeps a real bib, 103, whereas from index 3 on the placeholder applies: 30001
            // + 3 = 30004.
            const uint flags[] = {Inhabited, Inhabited, Present, Present};
            for (size_t lane = 0; lane < 10; ++lane) {
                heat.lanes[lane] = LaneHeats::Lane();
                heat.lanes[lane].flags = heat.lanes[lane].flags2 = lane < 4 ? flags[lane] : 0u;
                heat.lanes[lane].bibNumber = lane < 3 ? uint(101 + lane) : uint(30001 + lane);
                heat.lanes[lane].startEvent = lane == 0 ? heatStart : EventPtr();
            }
        });
        // The start is annulled through the list after the heat was laid, so the heat's own flags
        // still say started. The recovery must go ahead all the same.
        if (c.heatStart == HeatStart::AnnulledSince) {
            UI::EventsListModelEx::EventChanges annul;
            annul.orMask = ANN_FLAG;
            EventPtr listed = heatStart;
            ASSERT_TRUE(events.modifyEvent(listed, annul));
        }
        UI::EventsListModelEx::NewEventFields fields;
        // Left out, the event has no time at all. There is then nothing to start a heat from, and
        // the recovery must refuse it without changing anything.
        if (c.withTime)
            fields.ticks = Base + 130 * Second;
        fields.aux = 2;
        EventPtr chosen = events.store(boost::none, 202, c.rowing ? run : 50, Qiv3Enum::QSTOP, 7, STOP_BIT_FLAG, fields);
        ASSERT_TRUE(chosen);
        const std::string chosenBefore =
            sqlite3(path(), QStringLiteral("SELECT Run || '/' || LogicalChannel || '/' || Flag FROM Events "
                                           "WHERE RowIndex = %1").arg(chosen->RowIndex()));
        // Laying out the case may have sent or printed something. From here on only the output of
        // the recovery is collected.
        forgetSent();
        paper.clear();

        EXPECT_EQ(worker.recoverStartTime(chosen), c.taken);

        // A missing Aux is shown as a dash, because joining text with NULL gives NULL and
        // group_concat would drop the whole row unseen. The mask 33703 is 1 + 2 + 4 + 32 + 128 +
        // 256 + 512 + 32768, the eight marks named in the Case.
        std::string rows = sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/h/' || LogicalChannel "
                                                          "|| '/' || ifnull(Aux, '-') || '/' || (Flag & 33703), ' ') "
                                                          "FROM (SELECT * FROM Events WHERE Run = %1 ORDER BY "
                                                          "RowIndex, rowid)").arg(run));
        // For a refused event the row itself is read again. It adds to the text only when it
        // changed, so the expected rows of the case need no entry for it.
        if (!c.taken)
            rows += sqlite3(path(), QStringLiteral("SELECT Run || '/' || LogicalChannel || '/' || Flag FROM Events "
                                                   "WHERE RowIndex = %1").arg(chosen->RowIndex())) == chosenBefore
                        ? ""
                        : " (the chosen event changed)";
        // The chosen event's row is the first lane's start; the heat's
        // start stored before, when there is one, comes before it.
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(serialCodes(), c.sent);
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(run);
        std::vector<uint> bibs;
        for (size_t lane = 0; lane < 4; ++lane)
            bibs.push_back(heat.lanes[lane].bibNumber);
        EXPECT_EQ(bibs, c.bibs);
        if (!c.taken) {
            EXPECT_EQ(heat.startEvent, heatStart);
            EXPECT_EQ(worker.referenceStart(), reference);
            EXPECT_TRUE(paper.text().isEmpty()) << paper.text().toStdString();
            continue;
        }
        // The first lane's start is the chosen event itself, given back as
        // the list holds it; the heat's start is the last lane's.
        EXPECT_EQ(chosen->RowIndex(), heat.lanes[0].startEvent->RowIndex());
        // The finish was turned into a start in place: the start bit is set, the stop bit is gone,
        // and the caller's pointer already shows it.
        EXPECT_EQ(chosen->Flag() & (START_BIT_FLAG | STOP_BIT_FLAG), START_BIT_FLAG);
        ASSERT_TRUE(heat.startEvent);
        EXPECT_EQ(heat.startEvent->idEvent(), heat.lanes[3].startEvent->idEvent());
        for (size_t lane = 0; lane < 4; ++lane) {
            ASSERT_TRUE(heat.lanes[lane].startEvent);
            EXPECT_EQ(heat.lanes[lane].startEvent->Ticks(), boost::optional<qint64>(Base + 130 * Second));
            EXPECT_EQ(heat.lanes[lane].startEvent->PhysicalChannel(), 7);
        }
        // The running time of the current heat counts from the first
        // inhabited lane's start; another heat leaves it alone.
        if (c.rowing)
            EXPECT_EQ(worker.referenceStart(), reference);
        else
            EXPECT_EQ(worker.referenceStart()->idEvent(), chosen->idEvent());
        // The event lies 130 s after Base, that is 2 minutes and 10 seconds, which the paper has
        // to show as a time of day.
        EXPECT_TRUE(paper.text().contains(QStringLiteral("10:02:10"))) << paper.text().toStdString();
    }
}

// Taken as its start, the event starts the heat read back from the race
// file: the lanes started, the absent ones still absent.
TEST_F(SwimmingHeatsTest, ARecoveredStartIsRebuiltAsTheHeatsStart)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Present});
    // The chosen event is a lap of lane 2 with bib 0 in the same heat. Once it is the start it
    // must no longer count as a touch, which the lap sums below check.
    EventPtr chosen = storeLaneEvent(0, 1, 3, LAP_BIT_FLAG, 12, 2);
    ASSERT_TRUE(worker.recoverStartTime(chosen));
    worker.rebuildRaceMemory(false, boost::none, 1u);
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_EQ(heat.flags & (SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY), uint(SWEnum::FLAG_RACE_STARTED));
    ASSERT_TRUE(heat.startEvent);
    // Right after a recovery the heat's start is that of the last lane. A rebuild reads the rows
    // in order and takes the first one, which is the chosen event.
    EXPECT_EQ(heat.startEvent->idEvent(), chosen->idEvent());
    EXPECT_EQ(worker.referenceStart()->idEvent(), chosen->idEvent());
    for (size_t lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(lane + 1);
        const LaneHeats::Lane& record = heat.lanes[lane];
        EXPECT_TRUE(record.flags & SWEnum::FLAG_LANE_PARTITA);
        EXPECT_EQ(record.laps[0] + record.laps[1], 0u) << "the chosen lap is no touch of a lane";
        // All three lanes carry the started mark, so that alone does not tell who is swimming.
        // Only the inhabited mark sets the absent lane 3 apart.
        EXPECT_EQ((record.flags & SWEnum::FLAG_LANE_ABITATA) != 0, lane < 2);
    }
    // Reloaded from the definitions, the absent lane stays absent.
    storeRaceLength(*m_program, 1, 50);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& edited) { edited.lanes[2].startEvent.reset(); });
    // The start event of lane 3 was just removed from memory, so the loading has to learn of the
    // absence from what is stored and not from the heat it overwrites.
    worker.loadRunDefinitions(boost::none);
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[2].flags & SWEnum::FLAG_LANE_ABITATA);
}

// A refused store ends the recovery: what was stored stays for the rebuild,
// nothing is printed and the caller hears of it.
TEST_F(SwimmingHeatsTest, ARefusedStartStopsTheRecovery)
{
    using namespace EventFlags;
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    EventPtr chosen = storeLaneEvent(0, 1, 3, LAP_BIT_FLAG, 12, 2);
    forgetSent();
    paper.clear();
    // The trigger stops new rows but not changes to existing ones. Lane 1 therefore succeeds, as
    // it reuses the row of the chosen event, and the recovery fails at lane 2, which needs a row
    // of its own.
    exec(QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON Events BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(worker.recoverStartTime(chosen));
    // The trigger has to go before the second half of the test, which stores another event.
    exec(QStringLiteral("DROP TRIGGER refuseInsert"));
    // The one row left is the chosen event rewritten: bib 0 became 101, channel 3 became 0, lane 2
    // became 1 and the lap mark 2 the start mark 1.
    EXPECT_EQ(storedEvents(), "101/1/0/1/1");
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"101:0"}));
    EXPECT_TRUE(paper.text().isEmpty());
    // The failure does not undo lane 1: the heat already holds the chosen event as its start, in
    // step with the row in the file.
    EXPECT_EQ(worker.swimmingHeat(1).startEvent->idEvent(), chosen->idEvent());

    // No lane in use: nothing to start.
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        // A default heat has no lane marks at all. The event offered next has a time and would
        // serve, so the refusal can only come from the lack of lanes.
        heat = LaneHeats::SwimmingHeat();
        heat.flags = Ready;
    });
    EventPtr other = storeLaneEvent(0, 1, 3, LAP_BIT_FLAG, 14, 2);
    EXPECT_FALSE(worker.recoverStartTime(other));
}

} // namespace
} // namespace swimming_loop
} // namespace Kx::Qiv3::Test
