/*
 * Tests the swimming lists of the results model against race memory the tests write by hand. A
 * test builds a heat, gives it to the program's worker under a run number, then asks the model for
 * a pass; the model's job computes the rows on its own thread, and the test serves its event loop
 * until the finished pass is announced. The rows are then compared as one line of text, or field
 * by field. Model, worker and program share the fixture's race, so the model and its job have to
 * end before the race is torn down.
 */
#include "../events/timesfixture.h"

#include "core/swenum.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "ranking/resultslistmodel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {
namespace {

using UI::Result;
using UI::ResultsListModel;
using UI::SwimmingThread;
using Heat = SwimmingThread::SwimmingHeat;
using Results = ResultsListModel;

// Both bits are needed for a lane to be listed: a case below leaves lane 8 with FLAG_LANE_PRESENTE
// alone and expects its row to vanish.
constexpr uint Occupied = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
// Ten hours in ticks. Event ticks are absolute, net times are measured from here: a touch at
// StartTicks + 60.5 * Second has to come out as 60.5.
constexpr qint64 StartTicks = 36000 * Second;

// Describes the rows, comma between them: "lane:lap", then the time in
// seconds when timed and "#rank" when ranked ("3:4 60.5#1").
std::string describe(const ResultsListModel& model)
{
    QStringList rows;
    for (int index = 0; index < model.rowCount(); ++index) {
        const Result row = *model.getResult(index);
        QString text = QStringLiteral("%1:%2").arg(row.lane).arg(row.lapNumber);
        // Tests whether a time is present, not whether it differs from zero, so a balance event at
        // the start still prints "3:65517 0". QString::number drops trailing zeros, which is why
        // 60.0 reads "60" in the expected rows.
        if (row.netTime)
            text += QLatin1Char(' ') + QString::number(double(*row.netTime) / Second);
        if (row.rank)
            text += QStringLiteral("#%1").arg(*row.rank);
        rows << text;
    }
    return rows.join(QStringLiteral(", ")).toStdString();
}

// A swimming race of a race file: the program with its worker, whose race
// memory the tests fill, and the race's results model with its job.
class SwimmingResultsTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already work on its race.
        TimesRaceTest::SetUp();
        race->setProgramType(UI::RunningRace::SwimmingProgram);
        // The run has to match the number under which the tests store their heat; with run 1 here,
        // setSwimmingHeat(1, ...) fills the heat on show.
        race->setCurrentRun(1);
        auto program = std::make_unique<UI::PrgSwimming>();
        // Ownership goes down a chain: the race owns the program and the program owns the worker.
        // The tests reach both through the race and must not keep them past TearDown.
        program->setSwimmingThread(std::make_unique<SwimmingThread>());
        race->setProgram(std::move(program));
        // Lane 0 and zero seconds: the common start of the heats made by heatOf, at exactly
        // StartTicks.
        start = eventAt(0, 1, Qiv3Enum::QSTART, 0);
    }

    void TearDown() override
    {
        // The model is made on first use, so a test that never asked for it has no job to stop.
        if (m_results)
            m_results->stopSwimmingDataThread();
        // The model was built on a raw pointer to the race, so it goes before the base class takes
        // the race down.
        m_results.reset();
        TimesRaceTest::TearDown();
    }

    UI::PrgSwimming& program() { return *UI::programOf<UI::PrgSwimming>(race); }
    SwimmingThread& worker() { return *program().swimmingThread(); }

    ResultsListModel& results()
    {
        // Built on the first call and kept for the whole test, so the rows, the result mode and
        // the pass counter carry over from one pass to the next.
        if (!m_results) {
            m_results = std::make_unique<ResultsListModel>(race.data());
            // The job announces a finished pass from its own thread.
            QObject::connect(m_results.get(), &ResultsListModel::isResultsCompletedChanged, &m_context,
                             [this] { ++m_passes; }, Qt::QueuedConnection);
        }
        return *m_results;
    }

    // Asks for a pass and serves this thread until the job has published it.
    bool pass()
    {
        // Read before the refresh, so the pass asked for below counts as new however fast the job
        // finishes.
        const int before = m_passes;
        results().refresh();
        // The queued announcement is delivered while serveUntil runs this thread's events; a
        // blocking wait would never see m_passes move. The answer is false when no pass was seen,
        // hence the ASSERT_TRUE around the calls.
        return serveUntil([&] { return m_passes > before; });
    }

    // An event of the heat, seconds after the start (not stored).
    static EventPtr eventAt(qint64 lane, qlonglong run, qlonglong channel, double seconds, qint64 flag = 0)
    {
        auto event = EventPtr::create(newEventKey());
        event->setRun(run);
        event->setLogicalChannel(channel);
        event->setTicks(StartTicks + qint64(seconds * Second));
        // The auxiliary number carries the lane; the start uses 0, which is no lane.
        event->setAux(lane);
        event->setFlag(flag);
        return event;
    }

    // A heat of laps laps, lanes 1 to 10 occupied by bibs 11 to 20, with
    // the fixture's start.
    Heat heatOf(uint laps) const
    {
        Heat heat;
        heat.totalLaps = laps;
        heat.startEvent = start;
        heat.flags = SWEnum::FLAG_RACE_STARTED;
        for (uint lane = 1; lane <= 10; ++lane) {
            // Lanes count from 1, the array from 0: lane 1 is lanes[0] with bib 11, lane 10 is
            // lanes[9] with bib 20.
            SwimmingThread::Lane& record = heat.lanes[lane - 1];
            record.bibNumber = 10 + lane;
            record.flags = Occupied;
            record.flags2 = Occupied;
        }
        return heat;
    }

    // The lane's side-0 touch at lap laps, seconds after the start.
    static void touch(Heat& heat, uint lane, uint laps, double seconds, qint64 flag = 0)
    {
        SwimmingThread::Lane& record = heat.lanes[lane - 1];
        record.laps[0] = laps;
        // The last lap is stored on the stop channel, earlier laps on the channel of their own
        // number. In a heat of four laps, a touch at lap 3 goes on channel 3 and one at lap 4 on
        // StopChannel.
        record.touchEvent[0] = eventAt(lane, 1, laps == heat.totalLaps ? StopChannel : qlonglong(laps), seconds, flag);
    }

    EventPtr start;

private:
    // Lives in the test's thread and receives the queued announcements there. It is declared
    // before m_results, so it is destroyed after the model that signals to it.
    QObject m_context;
    // A plain int is enough although the job runs elsewhere: the queued connection makes the
    // increment happen in the test's thread.
    int m_passes = 0;
    std::unique_ptr<ResultsListModel> m_results;
};

// --- The lane list of the heats on the water ---

TEST_F(SwimmingResultsTest, LaneListOfAPoolHeat)
{
    struct Case
    {
        const char* name;
        // Changes the fresh four-lap heat, the program's settings, or both, before the heat
        // reaches the worker.
        std::function<void(Heat&, UI::PrgSwimming&)> arrange;
        std::string rows;
    };
    // Four laps; lanes 2 and 5 touch at the same time, lane 6 is a lap
    // behind, lanes 7 to 10 have not touched, lane 4 is disqualified.
    const auto timedHeat = [](Heat& heat) {
        touch(heat, 1, 4, 60.5);
        touch(heat, 2, 4, 60.0);
        touch(heat, 3, 4, 61.0);
        // The fastest time of the heat, so a disqualified lane that slipped into the list would
        // take rank 1 and shift the other ranks.
        touch(heat, 4, 4, 59.0);
        heat.lanes[3].flags |= SWEnum::FLAG_LANE_SQUALIFICATO;
        touch(heat, 5, 4, 60.0);
        touch(heat, 6, 3, 45.0);
    };
    const Case cases[] = {
        {"more laps first, then time, then lane; lanes without a touch last, by lane",
         [&](Heat& heat, UI::PrgSwimming&) { timedHeat(heat); },
         "2:4 60#1, 5:4 60#2, 1:4 60.5#3, 3:4 61#4, 6:3 45#5, 7:0, 8:0, 9:0, 10:0"},
        {"a withdrawn lane and an empty lane are left out",
         [&](Heat& heat, UI::PrgSwimming&) {
             timedHeat(heat);
             heat.lanes[6].flags |= SWEnum::FLAG_LANE_RITIRATO;
             // Assigned, not added with |=: lane 8 loses FLAG_LANE_ABITATA and counts as empty.
             heat.lanes[7].flags = SWEnum::FLAG_LANE_PRESENTE;
         },
         "2:4 60#1, 5:4 60#2, 1:4 60.5#3, 3:4 61#4, 6:3 45#5, 9:0, 10:0"},
        {"the time list shows the lanes level with the leading lap",
         [&](Heat& heat, UI::PrgSwimming& program) {
             timedHeat(heat);
             // The leading lap is 4, so lane 6 at lap 3 and the untouched lanes 7 to 10 drop out.
             program.setRightMenuMode(SWEnum::TIME_LIST);
         },
         "2:4 60#1, 5:4 60#2, 1:4 60.5#3, 3:4 61#4"},
        {"a lane whose touch is gone follows the timed lanes of its lap, whose ranks stay whole",
         [&](Heat& heat, UI::PrgSwimming&) {
             timedHeat(heat);
             // The lap count stays at 4 while the event goes: lane 1 still stands before lane 6
             // but has neither time nor rank. Lane 3 moves up to rank 3, and lane 6, behind the
             // untimed row, keeps its 45 seconds without a rank.
             heat.lanes[0].touchEvent[0].reset();
         },
         "2:4 60#1, 5:4 60#2, 3:4 61#3, 1:4, 6:3 45, 7:0, 8:0, 9:0, 10:0"},
        {"an annulled start times nobody",
         [&](Heat& heat, UI::PrgSwimming&) {
             timedHeat(heat);
             // With the start annulled there is nothing to measure from, so the order falls back
             // to laps, then lane; lane 4 stays out as disqualified.
             heat.startEvent = eventAt(0, 1, Qiv3Enum::QSTART, 0, EventFlags::ANN_FLAG);
         },
         "1:4, 2:4, 3:4, 5:4, 6:3, 7:0, 8:0, 9:0, 10:0"},
        {"two ends: a lane's values are those of the end of its latest lap",
         [&](Heat& heat, UI::PrgSwimming& program) {
             program.setTotalSides(2);
             // Lap 3 of 4 ends at the far end, side 1.
             SwimmingThread::Lane& lane1 = heat.lanes[0];
             // Side 0 was last reached at lap 2 and side 1 at lap 3. The higher lap decides, so
             // the row takes its lap and its 44 seconds from side 1.
             lane1.laps = {2, 3};
             lane1.touchEvent[1] = eventAt(1, 1, 3, 44.0);
             for (uint lane = 2; lane <= 10; ++lane)
                 heat.lanes[lane - 1].flags = 0;
         },
         "1:3 44#1"},
    };
    for (const Case& c : cases) {
        Heat heat = heatOf(4);
        // The cases share one program, so mode and sides are set back before arrange; otherwise
        // the time list or the two ends of one case would leak into the next.
        program().setRightMenuMode(SWEnum::MISSING_LIST);
        program().setTotalSides(1);
        c.arrange(heat, program());
        worker().setSwimmingHeat(1, heat);
        ASSERT_TRUE(pass()) << c.name;
        EXPECT_EQ(describe(results()), c.rows) << c.name;
    }
}

// The backup time is shown when the manual time was taken at the lane's
// latest lap; the difference to the main time only for a touch by hand.
TEST_F(SwimmingResultsTest, BackupTimesOfTheLanes)
{
    Heat heat = heatOf(2);
    touch(heat, 1, 2, 30.0);
    // Taken at lap 2, the lane's latest, so this backup time is shown: 30.2 against a main time of
    // 30.0 gives a difference of 0.2.
    heat.lanes[0].manualLaps[0] = 2;
    heat.lanes[0].manualEvent[0] = eventAt(1, 1, Qiv3Enum::QSTOP, 30.2);
    touch(heat, 2, 2, 31.0);
    // The lane is already at lap 2, so a manual time of lap 1 is out of date and must not appear.
    heat.lanes[1].manualLaps[0] = 1;
    heat.lanes[1].manualEvent[0] = eventAt(2, 1, 1, 15.0);
    // An automatic touch: the backup of 32.1 is still shown, but no difference is expected.
    touch(heat, 3, 2, 32.0, EventFlags::SWIMMING_AUTO_FLAG);
    heat.lanes[2].manualLaps[0] = 2;
    heat.lanes[2].manualEvent[0] = eventAt(3, 1, Qiv3Enum::QSTOP, 32.1, EventFlags::SWIMMING_AUTO_FLAG);
    for (uint lane = 4; lane <= 10; ++lane)
        heat.lanes[lane - 1].flags = 0;
    worker().setSwimmingHeat(1, heat);
    ASSERT_TRUE(pass());

    ASSERT_EQ(results().rowCount(), 3);
    const Result manual = *results().getResult(0);
    EXPECT_EQ(manual.bibNumber, 11u);
    EXPECT_EQ(manual.logicalChannel, quint32(Qiv3Enum::QSTOP));
    // The backup is a net time from the start, not the absolute ticks of the manual event.
    EXPECT_EQ(manual.ticksAux, boost::optional<qint64>(qint64(30.2 * Second)));
    EXPECT_EQ(manual.auxTime2, boost::optional<qint64>(qint64(0.2 * Second)));
    EXPECT_EQ(manual.event, heat.lanes[0].touchEvent[0]);
    EXPECT_EQ(manual.idEvent, heat.lanes[0].touchEvent[0]->idEvent());
    EXPECT_EQ(manual.rankFlags, 0);
    const Result earlierBackup = *results().getResult(1);
    EXPECT_FALSE(earlierBackup.ticksAux);
    EXPECT_FALSE(earlierBackup.auxTime2);
    const Result automatic = *results().getResult(2);
    EXPECT_EQ(automatic.ticksAux, boost::optional<qint64>(qint64(32.1 * Second)));
    EXPECT_FALSE(automatic.auxTime2);
    EXPECT_EQ(automatic.rankFlags, EventFlags::SWIMMING_AUTO_FLAG | EventFlags::SWIMMING_MANUAL_FLAG);
}

// Rowing lists the current heat and the heats after it still on the water.
TEST_F(SwimmingResultsTest, RowingListsTheHeatsOnTheWater)
{
    program().setConfiguration(SWEnum::CONFIGURAZIONE_CANOTTAGGIO);
    race->setCurrentRun(5);
    // Puts a single boat in a one-lap heat and clears the other nine lanes, so each stored heat
    // can add at most one row.
    const auto oneBoat = [this](uint run, uint lane, double seconds, uint flags) {
        Heat heat = heatOf(1);
        for (uint other = 1; other <= 10; ++other)
            heat.lanes[other - 1].flags = other == lane ? Occupied : 0;
        touch(heat, lane, 1, seconds);
        heat.flags = flags;
        worker().setSwimmingHeat(run, heat);
    };
    oneBoat(5, 1, 300.0, SWEnum::FLAG_RACE_STARTED);
    oneBoat(6, 2, 200.0, SWEnum::FLAG_RACE_STARTED);
    // Finished, so its boat is missing although 100 seconds would lead. Heat 8 behind it is also
    // expected to stay out, although it has started.
    oneBoat(7, 3, 100.0, SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_FINISH_ALL);
    oneBoat(8, 4, 50.0, SWEnum::FLAG_RACE_STARTED);
    ASSERT_TRUE(pass());
    // Boats of different heats are ranked together by net time: 200 seconds of heat 6 come before
    // 300 seconds of the current heat 5.
    EXPECT_EQ(describe(results()), "2:1 200#1, 1:1 300#2");

    // Outside rowing the same race memory gives the current heat alone.
    program().setConfiguration(SWEnum::CONFIGURAZIONE_MANUALE);
    ASSERT_TRUE(pass());
    EXPECT_EQ(describe(results()), "1:1 300#1");
}

TEST_F(SwimmingResultsTest, TiesByRankType)
{
    struct Case
    {
        Qiv3Enum::RankType rankType;
        std::string rows;
    };
    // Lanes 1 and 2 tie at 10 seconds. COMPETITION skips the rank after a tie (1, 1, 3), DENSE
    // goes on without a gap (1, 1, 2), ORDINAL numbers through and lets the lower lane go first
    // (1, 2, 3).
    const Case cases[] = {
        {Qiv3Enum::COMPETITION, "1:1 10#1, 2:1 10#1, 3:1 11#3"},
        {Qiv3Enum::DENSE, "1:1 10#1, 2:1 10#1, 3:1 11#2"},
        {Qiv3Enum::ORDINAL, "1:1 10#1, 2:1 10#2, 3:1 11#3"},
    };
    Heat heat = heatOf(1);
    touch(heat, 1, 1, 10.0);
    touch(heat, 2, 1, 10.0);
    touch(heat, 3, 1, 11.0);
    for (uint lane = 4; lane <= 10; ++lane)
        heat.lanes[lane - 1].flags = 0;
    worker().setSwimmingHeat(1, heat);
    for (const Case& c : cases) {
        race->setRankType(c.rankType);
        ASSERT_TRUE(pass());
        EXPECT_EQ(describe(results()), c.rows) << c.rankType;
    }
}

// --- The events of the current heat ---

TEST_F(SwimmingResultsTest, EventsOfTheHeatBySequenceMode)
{
    // Two laps, so the stop at 62 seconds must be shown as lap 2.
    Heat heat = heatOf(2);
    worker().setSwimmingHeat(1, heat);
    const auto store = [this](qlonglong bib, qlonglong channel, double seconds, const boost::optional<qint64>& lane,
                              qlonglong run = 1) {
        EventExtras extras;
        extras.run = run;
        extras.aux = lane;
        return add(bib, channel, StartTicks + qint64(seconds * Second), extras);
    };
    // The start itself appears in neither mode; the balance and auxiliary events come in with the
    // mode that includes them.
    store(13, StartChannel, 0, qint64(3));
    store(13, Qiv3Enum::QSWIMMING_BALANCE, 0, qint64(3));
    store(13, 1, 30.0, qint64(3));
    store(13, Qiv3Enum::QAUX, 40.0, qint64(3));
    // Without a lane the event belongs to no row; the next one has a lane but belongs to run 2.
    // Both must be left out.
    store(13, 1, 31.0, boost::none);
    store(14, 1, 29.0, qint64(4), 2);
    store(13, StopChannel, 62.0, qint64(3));
    struct Case
    {
        int mode;
        std::string rows;
    };
    const Case cases[] = {
        {Results::MODE_SWIMMING_TIME_SEQUENCE, "3:1 30#1, 3:2 62#2"},
        {Results::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX, "3:65517 0#1, 3:1 30#2, 3:65534 40#3, 3:2 62#4"},
    };
    for (const Case& c : cases) {
        results().setResultMode(c.mode);
        ASSERT_TRUE(pass());
        EXPECT_EQ(describe(results()), c.rows) << c.mode;
    }
    // The loop ended in the mode with auxiliary events, whose fourth row is the stop.
    const Result finish = *results().getResult(3);
    EXPECT_EQ(finish.bibNumber, 13u);
    EXPECT_EQ(finish.logicalChannel, quint32(Qiv3Enum::QSTOP));
    EXPECT_EQ(finish.auxNumber, quint32(finish.event->RowIndex()));

    // Without a valid start the heat lists nothing.
    heat.startEvent = eventAt(0, 1, Qiv3Enum::QSTART, 0, EventFlags::ANN_FLAG);
    worker().setSwimmingHeat(1, heat);
    ASSERT_TRUE(pass());
    EXPECT_EQ(results().rowCount(), 0);
}

// --- The job ---

// The worker changes its race memory under the memory's lock while passes
// run: every list the job publishes is the memory of one moment, all lanes
// at the same lap, and the last change is the one shown at the end.
TEST_F(SwimmingResultsTest, PassesSeeTheRaceMemoryOfOneMoment)
{
    // Also the number of laps of the heat, so the last generation is the one stored on the stop
    // channel, which the final check relies on.
    constexpr uint Generations = 400;
    const auto generation = [this](uint laps) {
        Heat heat = heatOf(Generations);
        for (uint lane = 1; lane <= 10; ++lane)
            touch(heat, lane, laps, laps + lane / 100.0);
        return heat;
    };
    worker().setSwimmingHeat(1, generation(1));
    // Makes the model in the test's thread before the writer starts.
    results();
    std::atomic<bool> writing{true};
    TestThread writer([&] {
        for (uint laps = 2; laps <= Generations; ++laps) {
            worker().setSwimmingHeat(1, generation(laps));
            // Spreads the writes over time so that passes fall between them.
            QThread::msleep(1);
        }
        writing = false;
    });
    // Compares each lane's lap with the first row's; a list mixing two generations would show two
    // different laps. Lists of no or one row pass.
    const auto oneLap = [this] {
        const int count = results().rowCount();
        for (int index = 1; index < count; ++index) {
            if (results().getResult(index)->lapNumber != results().getResult(0)->lapNumber)
                return false;
        }
        return true;
    };
    int passes = 0;
    while (writing) {
        ASSERT_TRUE(pass());
        ++passes;
        ASSERT_TRUE(oneLap()) << describe(results());
    }
    ASSERT_TRUE(serveUntil([&] { return writer.done(); }));
    // Asked for after the writer has ended, so this pass has to show generation 400.
    ASSERT_TRUE(pass());
    // Guards against a writer that ended before the loop ran once, which would leave the
    // concurrent part untested.
    EXPECT_GT(passes, 0);
    EXPECT_EQ(results().rowCount(), 10);
    EXPECT_EQ(results().getResult(0)->lapNumber, Generations);
    EXPECT_EQ(results().getResult(0)->logicalChannel, quint32(Qiv3Enum::QSTOP));
}

// Once stopped, the job computes nothing more; a model dropped without its
// owner stopping the job stops it itself.
TEST_F(SwimmingResultsTest, StoppedJobComputesNothing)
{
    Heat heat = heatOf(1);
    touch(heat, 1, 1, 10.0);
    worker().setSwimmingHeat(1, heat);
    ASSERT_TRUE(pass());
    const int rows = results().rowCount();
    // TearDown stops the same job again, so stopping twice has to be allowed.
    results().stopSwimmingDataThread();
    worker().setSwimmingHeat(1, heatOf(1));
    results().refresh();
    // Serves what is already queued for this thread, so a result published in spite of the stop
    // could arrive before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(results().rowCount(), rows);

    auto dropped = std::make_unique<ResultsListModel>(race.data());
    // Gives the second model's job work to do just before the model is destroyed without a stop
    // call.
    dropped->refresh();
    dropped.reset();
}

} // namespace
} // namespace Kx::Qiv3::Test
