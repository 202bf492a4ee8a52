// The parallel slalom's starts the start light takes over, on a real race
// file with the race's own light counting down on the test's clock: the
// track the light's start belongs to runs from it, an early start the light
// keeps moves a running track, and a start that is not the track's stays the
// track's own impulse. The stored events are read back with sqlite3.
#include "parallelslalomstartsfixture.h"

#include "../devices/semarunfixture.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using SemaRunFixture::at;

class LightStartsTest : public StartsTest, public SemaRunFixture::Driver
{
protected:
    void SetUp() override
    {
        StartsTest::SetUp();
        install();
    }

    void TearDown() override
    {
        closeAll();
        uninstall();
        StartsTest::TearDown();
    }

    // The light's starts go out as the application sends them, apart from
    // the worker's.
    void extendLinks(UI::Sema::Links& links) override
    {
        links.serialOutEvent = [this](const EventPtr& event, int code) { serial.serialOutEventAsync(event, char(code)); };
        links.printEventLine = [this](const EventPtr& event, int kind, int option) {
            printer.printEventLine(event, uint(kind), uint(option));
        };
    }

    // The light checks the starts and gives them; activated at 10:00:00.4,
    // its start moment is 10:00:11 (the Alpine ski sequence), and its pass
    // runs until the start moment.
    void armLight()
    {
        UI::Sema& sema = light();
        sema.setIsCheckFalseStart(true);
        sema.setIsGenerateStart(true);
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
        sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
        sema.setSequenceStatus(true);
        sema.setActivationTimeAt(at(10, 0, 0, 400));
        ASSERT_EQ(sema.nextStart(), boost::optional<qint64>(StartMoment));
        tickUntil(StartMoment - SemaRunFixture::Second / 10);
        paper.clear();
    }

    // An impulse at the start moment plus the milliseconds; the light's own
    // start moment comes on its start key line, marked as generated.
    EventPtr lightImpulse(int buffer, uint channel, int afterMs, bool generated = false)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(StartMoment + qint64(afterMs) * 50);
        event->setLogicalChannel(channel);
        event->setPhysicalChannel(generated ? GeneratedStartLine : 1);
        if (generated)
            event->setFlag(EventFlags::AUTO_FLAG);
        UI::RawEventsListModel::putEvent(buffer, event);
        return event;
    }

    // The serial codes of the light's starts.
    std::vector<int> lightCodes() const
    {
        std::vector<int> codes;
        for (const auto& sent : serial.sentEventsAsync())
            codes.push_back(int(sent.kind));
        return codes;
    }

    static constexpr qint64 StartMoment = at(10, 0, 11);
    static constexpr int GeneratedStartLine = 9;
};

struct LightStartCase
{
    const char* name;
    PSEnum::StartMode mode;
    int buffer;
    uint channel;
    int afterMs;
    // The stored events after ("bib/run/channel/flags"), the statuses, the
    // light's serial codes, the worker's sent starts ("code:bib/channel").
    const char* stored;
    const char* statuses;
    std::vector<int> lightCodes;
    std::vector<std::string> workerSent;
    // The race file refuses every change of a stored event.
    bool changesRefused = false;
    // The operator is typing the second bib of a single start.
    bool secondBibTyped = false;
    bool generated = false;
};

constexpr int Official = 83;

const LightStartCase lightStartCases[] = {
    // The light makes the start official for the track's athlete: the
    // track runs from it, and only the light sends it.
    {"SplitStartTrack1", PSEnum::START_SDOPPIATO, UI::START_EVENTS_BUFFER, 0, 300, "10/1/0/20000001", "10", {Official},
     {}},
    // The light judges no second start (its line is no start line for
    // the sequence): it is track 2's own.
    {"SplitStartTrack2", PSEnum::START_SDOPPIATO, UI::LAP_EVENTS_BUFFER, 1, 300, "20/1/0/40000001", "01", {},
     {"0:20/0"}},
    // Track 1 takes the light's start, track 2 one of its own of the same
    // impulse.
    {"SingleStartBothTracks", PSEnum::START_UNICO, UI::START_EVENTS_BUFFER, 0, 300, "10/1/0/20000001 20/1/0/40000001",
     "11", {Official}, {"0:20/0"}},
    // The race file keeps the light's start as it stored it: the impulse
    // is the track's own start.
    {"ARefusedChangeLeavesTheTracksOwnStart", PSEnum::START_SDOPPIATO, UI::START_EVENTS_BUFFER, 0, 300,
     "10/1/0/8001 10/1/0/20000001", "10", {Official}, {"0:10/0"}, true},
    // No track runs alone in a single start: the light's start stays
    // track 1's skipped start.
    {"SingleStartWhileTheSecondBibIsTyped", PSEnum::START_UNICO, UI::START_EVENTS_BUFFER, 0, 300, "10/1/0/20008001",
     "00", {Official}, {}, false, true},
    // The light's start moment: on the start line in a single start, both
    // tracks run from it; the second start in a split start.
    {"TheStartMomentInASingleStart", PSEnum::START_UNICO, UI::START_EVENTS_BUFFER, 0, 0,
     "10/1/0/20000801 20/1/0/40000801", "11", {}, {"0:10/0", "0:20/0"}, false, false, true},
    {"TheStartMomentInASplitStart", PSEnum::START_SDOPPIATO, UI::LAP_EVENTS_BUFFER, 1, 0, "20/1/0/40000801", "01", {},
     {"0:20/0"}, false, false, true},
};

class LightStartTableTest : public LightStartsTest, public ::testing::WithParamInterface<LightStartCase>
{
};

TEST_P(LightStartTableTest, TheTrackTakesTheLightsStartOrItsOwn)
{
    const LightStartCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(1);
    QQuickWindow window;
    QObject form;
    auto* field = new QQuickItem(window.contentItem());
    field->setObjectName(QStringLiteral("txtBibNumber2"));
    field->setParent(&form);
    if (c.secondBibTyped)
        field->forceActiveFocus();
    TurningWorker& worker = makeWorker(program, c.mode, &form);
    if (c.secondBibTyped)
        worker.setBibNumber(2, Worker::NoAthlete);
    armLight();
    if (c.changesRefused)
        sqlite3(path(), QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Events BEGIN SELECT "
                                       "RAISE(ABORT, 'refused'); END"));
    const EventPtr start = lightImpulse(c.buffer, c.channel, c.afterMs, c.generated);
    // The light reads the tracks the worker published.
    worker.finishTurn();

    worker.handleCommand({Worker::NewEventCommand, {}, {}});
    worker.startTurn();

    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(statuses(worker), c.statuses);
    EXPECT_EQ(lightCodes(), c.lightCodes);
    EXPECT_EQ(serialKinds(), c.workerSent);
    // A running track runs from the impulse's time, from a start that
    // counts as the track's.
    for (const int track : {1, 2}) {
        if (worker.status(track) != PSEnum::RUNNING_STATE)
            continue;
        const EventPtr own = worker.startEvent(track);
        ASSERT_TRUE(own) << "track " << track;
        EXPECT_EQ(own->Ticks(), start->Ticks());
        EXPECT_TRUE(own->hasFlag(track == 1 ? Red : Blue));
        EXPECT_FALSE(own->hasFlag(EventFlags::SKIPPED_FLAGS));
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLightStarts, LightStartTableTest, ::testing::ValuesIn(lightStartCases),
                         [](const ::testing::TestParamInfo<LightStartCase>& row) { return row.param.name; });

// The track runs from the light's start moment; the athlete's own impulse
// came 0.2 s before it: the light keeps that early start in place of the
// start moment, and the running track moves to it.
TEST_F(LightStartsTest, AnEarlyStartTheLightKeepsMovesTheRunningTrack)
{
    UI::PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(1);
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    armLight();
    worker.finishTurn();
    lightImpulse(StartBuffer, 0, 0, true);
    turns(worker);
    ASSERT_EQ(storedEvents(), "10/1/0/20000801");
    ASSERT_EQ(statuses(worker), "10");

    const EventPtr early = lightImpulse(StartBuffer, 0, -200);
    turns(worker);

    // The start moment is replaced; the early start is the track's.
    EXPECT_EQ(storedEvents(), "10/1/0/8000 10/1/0/20000001");
    EXPECT_EQ(statuses(worker), "10");
    const EventPtr own = worker.startEvent(1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Ticks(), early->Ticks());
    EXPECT_EQ(own->Aux().value_or(-1), qint64(worker.challengeNumber()));
    // What a rebuild finds in the race file is the same start.
    worker.handleCommand({Worker::RebuildCommand, {}, {}});
    ASSERT_TRUE(worker.startEvent(1));
    EXPECT_EQ(worker.startEvent(1)->Ticks(), early->Ticks());
    EXPECT_EQ(statuses(worker), "10");
}

} // namespace
} // namespace Kx::Qiv3::Test
