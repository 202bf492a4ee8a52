// The stopwatch's receipt printouts read back from the printer's paper: the
// run headers and result blocks of every configuration (the hippodrome's
// distances, reductions and speeds, the reduced printout, box events,
// speeds and gaps), and the printout of all data of a run as a pool job that
// keeps the printer to itself and lets it go after a failure.
#include "stopwatchworkerfixture.h"

#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using namespace StopwatchTestNames;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::Result;

// The cases fill this by position, in the order reduced, handlesBibs, onlySplit, so {false, false,
// true} prints splits without laps and {} leaves the three off. A member put in between would
// silently change what the existing cases test.
struct Settings
{
    bool reduced = false;
    bool handlesBibs = false;
    bool onlySplit = false;
};

// One result block: how the row differs from a plain one and the paper's
// lines.
struct BlockCase
{
    const char* name;
    Settings settings;
    // May be left empty for a row that needs no change; checkBlocks tests it before the call.
    std::function<void(Result&)> fill;
    // An empty list means that nothing may be printed, while an empty string at the end stands for
    // the blank line that closes a block.
    QStringList lines;
    // Stands last with a default so that the cases of a live result can leave it out.
    bool isOffline = false;
};

class StopwatchPrintoutTest : public StopwatchWorkerTest
{
protected:
    static constexpr qint64 Second = TicksPerSecond;

    // A print job may still be running on its pool thread when a test body ends, so it is waited
    // for before the base class takes the fixture down under it.
    void TearDown() override
    {
        if (worker) {
            EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
        }
        StopwatchWorkerTest::TearDown();
    }

    // A result row of the bib's run 1 for an event of the channel.
    Result row(qlonglong channel, double runSeconds, qint64 flag = 0, uint bib = 1, double eventSeconds = 0)
    {
        Result r;
        r.bibNumber = bib;
        r.run = 1;
        r.logicalChannel = quint32(channel);
        // The cast drops any fraction of a tick. The run time and the moment of the event are set
        // apart from each other: the block tests leave the event at 0 and vary the run time alone.
        r.netTime = qint64(runSeconds * Second);
        r.event = rawEvent(flag, channel, ticksAt(eventSeconds));
        return r;
    }

    // Sets the three switches on every call, also those that are off, so that a case does not
    // inherit the settings of the one before it.
    void apply(const Settings& settings)
    {
        printer.setIsReducedPrintout(settings.reduced);
        program->setIsHandleBibNumber(settings.handlesBibs);
        program->setIsPrintOnlySplit(settings.onlySplit);
    }

    // The paper once every print job has ended.
    QStringList printedLines() const
    {
        // Reading earlier could catch a block half printed. If the wait times out, the failure is
        // recorded and the lines printed so far are still returned.
        EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
        return paper.lines();
    }

    // Each case's block on a clean paper, compared line by line.
    void checkBlocks(const std::vector<BlockCase>& cases, qlonglong channel, qint64 flag)
    {
        for (const BlockCase& c : cases) {
            SCOPED_TRACE(c.name);
            apply(c.settings);
            // A fresh row per case, so what one fill changes does not reach the next. The 75.25
            // seconds are the 1:15.25 found in the expected lines.
            Result r = row(channel, 75.25, flag);
            if (c.fill)
                c.fill(r);
            paper.clear();
            worker->printResult(r, c.isOffline);
            EXPECT_EQ(printedLines(), c.lines) << printedLines().join(QLatin1Char('|')).toStdString();
        }
    }
};

// The split number comes from the row, not from the stop itself: with aux 1 it is one more than
// previousChannel, so channel 2 prints SLR3 and no previous channel prints SLR1. Other values of
// aux print SLR without a number.
TEST_F(StopwatchPrintoutTest, StopwatchBlocksOfAStop)
{
    start(QStringLiteral("SS_AT"));
    const auto firstStop = [](Result& r) {
        r.aux = 1;
        r.previousChannel = 2u;
        r.lapTime = qint64(20.5 * TicksPerSecond);
        // A gap of zero is still a gap and gets its line, as 0.00 without a sign, where a gap of
        // 3.5 seconds prints as +3.50.
        r.sequenceTime = qint64(0);
    };
    // The reduced printout puts the stop number on the time line and drops the gap and the closing
    // blank line. The number eats into the padding so that the line stays 22 characters long: "#7
    // SLR" is followed by 8 blanks, "#1234SLR" by 7 and "#12345SLR" by 6. With heats handled the
    // number keeps its own line even when reduced. A row without a run time prints nothing.
    const std::vector<BlockCase> cases = {
        {"FirstStopWithLapAndGap", {}, firstStop, {QStringLiteral("   #1    "), QStringLiteral("   SLR3       1:15.25"), QStringLiteral("   LAP          20.50"), QStringLiteral("   GAP           0.00"), QStringLiteral("")}},
        {"OnlySplitLeavesTheLapOut", {false, false, true}, firstStop, {QStringLiteral("   #1    "), QStringLiteral("   SLR3       1:15.25"), QStringLiteral("   GAP           0.00"), QStringLiteral("")}},
        {"LaterStopHasNoSplitNumber", {}, [](Result& r) {
             // The second stop has a previous channel as well, which shows that aux and not the
             // missing channel leaves the split number out.
             r.aux = 2;
             r.previousChannel = 2u;
             r.sequenceTime = qint64(3.5 * TicksPerSecond);
         }, {QStringLiteral("   #2    "), QStringLiteral("   SLR        1:15.25"), QStringLiteral("   GAP          +3.50"), QStringLiteral("")}},
        {"HeatNumberInAux2", {false, true, false}, [](Result& r) {
             r.aux = 1;
             // Printed as N345 beside the stop number, with the handling of bibs switched on for
             // this case.
             r.aux2 = qint64(345);
         }, {QStringLiteral("   #1    N345  "), QStringLiteral("   SLR1       1:15.25"), QStringLiteral("")}},
        {"ReducedStopNumber7", {true, false, false}, [](Result& r) { r.aux = 7; r.sequenceTime = qint64(Second); }, {QStringLiteral("#7  SLR        1:15.25")}},
        {"ReducedStopNumber1234", {true, false, false}, [](Result& r) { r.aux = 1234; }, {QStringLiteral("#1234SLR       1:15.25")}},
        {"ReducedStopNumber12345", {true, false, false}, [](Result& r) { r.aux = 12345; }, {QStringLiteral("#12345SLR      1:15.25")}},
        {"ReducedWithHeatsKeepsTheNumberLine", {true, true, false}, [](Result& r) { r.aux = 3; }, {QStringLiteral("   #3    "), QStringLiteral("   SLR        1:15.25")}},
        {"NoRunTimeNoBlock", {}, [](Result& r) { r.netTime = boost::none; }, {}},
        {"SpansADay", {}, [](Result& r) {
             r.aux = 1;
             // One day and five seconds: the time line shows the remaining 5.00 and the day goes
             // to a line of its own as +1 dd.
             r.netTime = TicksPerDay + qint64(5 * TicksPerSecond);
         }, {QStringLiteral("   #1    "), QStringLiteral("   SLR1          5.00   "), QStringLiteral("            +1 dd"), QStringLiteral("")}},
    };
    checkBlocks(cases, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
}

// The laps all come from channel QLAP2, yet a row without a previous channel prints SLR1: the
// number follows previousChannel and not the row's own channel.
TEST_F(StopwatchPrintoutTest, StopwatchBlocksOfLapsBoxesAndSpeeds)
{
    start(QStringLiteral("SS_AT"));
    // The unit gives the speed lines their kmh ending; the speeds themselves are printed as the
    // row holds them, with three decimals.
    race().setSpeedUnit(Qiv3Enum::SPEED_UNIT_KMH);
    const std::vector<BlockCase> lapCases = {
        {"SecondLap", {}, [](Result& r) {
             // Previous channel 1 makes this the second split, SLR2.
             r.previousChannel = 1u;
             r.lapTime = qint64(30 * TicksPerSecond);
         }, {QStringLiteral("   SLR2       1:15.25"), QStringLiteral("   LAP          30.00"), QStringLiteral("")}},
        {"FirstLapWithSpeeds", {}, [](Result& r) {
             r.averageSpeed = 36.5;
             r.lapSpeed = 40.25;
         }, {QStringLiteral("   SLR1       1:15.25"), QStringLiteral("   ASpe = 36.500 kmh"), QStringLiteral("   LSpe = 40.250 kmh"), QStringLiteral("")}},
        {"RadioSpeed", {}, [](Result& r) {
             // With both the time and the speed set, the speed line alone is printed. The case
             // after this one sets the time without a speed and gets the half second itself, as
             // 0.5000 on a TsLAP line.
             r.radioSpeedTime = qint64(TicksPerSecond / 2);
             r.radioSpeed = 72.0;
         }, {QStringLiteral("   SLR1       1:15.25"), QStringLiteral("   RSpe = 72.000 kmh"), QStringLiteral("")}},
        {"SpeedTimeWithoutSpeed", {}, [](Result& r) { r.radioSpeedTime = qint64(TicksPerSecond / 2); }, {QStringLiteral("   SLR1       1:15.25"), QStringLiteral("   TsLAP  2      0.5000"), QStringLiteral("")}},
    };
    checkBlocks(lapCases, Qiv3Enum::QLAP2, EventFlags::LAP_BIT_FLAG);
    // These rows need no fill: a box event prints a plain SLR line with no split number, and the
    // reduced printout differs just by the missing blank line.
    const std::vector<BlockCase> boxCases = {
        {"BoxEvent", {}, {}, {QStringLiteral("   SLR        1:15.25"), QStringLiteral("")}},
        {"ReducedBoxEvent", {true, false, false}, {}, {QStringLiteral("   SLR        1:15.25")}},
    };
    checkBlocks(boxCases, 61441, EventFlags::QPISTA_R);
}

// In this configuration times have three decimals, the stop is labelled T instead of SLR, and no
// blank line closes the block.
TEST_F(StopwatchPrintoutTest, CarBlocks)
{
    start(QStringLiteral("SS_MO"));
    const std::vector<BlockCase> cases = {
        {"Stop", {}, [](Result& r) {
             r.aux = 1;
             r.lapTime = qint64(20 * TicksPerSecond);
         }, {QStringLiteral("   #1    "), QStringLiteral("   T          1:15.250"), QStringLiteral("   LAP          20.000")}},
    };
    checkBlocks(cases, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
    // The same channel and flag that print SLR under SS_AT print BOX here.
    const std::vector<BlockCase> boxes = {{"Box", {}, {}, {QStringLiteral("   BOX        1:15.250")}}};
    checkBlocks(boxes, 61441, EventFlags::QPISTA_R);
}


TEST_F(StopwatchPrintoutTest, RunHeadersOfEachConfiguration)
{
    start(QStringLiteral("SS_AT"));
    // The same arguments 5 and 2 are read in two ways. Without bib handling they are number 5 and
    // run 2, followed by a blank line; with it they are heat 5 of trial 2, with no blank line
    // after.
    const struct
    {
        const char* name;
        bool handlesBibs;
        QStringList lines;
    } cases[] = {
        {"Number", false, {QStringLiteral("************************"), QStringLiteral("N 5      Run   N.2  "), QStringLiteral("")}},
        {"Heat", true, {QStringLiteral("************************"), QStringLiteral("Trial 2 Heat 5")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program->setIsHandleBibNumber(c.handlesBibs);
        paper.clear();
        worker->printRunHeader(5, 2, false);
        EXPECT_EQ(printedLines(), c.lines) << printedLines().join(QLatin1Char('|')).toStdString();
    }
}

// A hippodrome race of 2000 m with a passage at 1600 m covered.
class HippodromePrintoutTest : public StopwatchPrintoutTest
{
protected:
    // The configuration is started before the program and the race are set up, and the sequence
    // list is filled before its entry 0 is made current.
    void SetUp() override
    {
        StopwatchPrintoutTest::SetUp();
        start(QStringLiteral("SS_IP"));
        UI::HippodromeSequence sequence;
        sequence.Code = QStringLiteral("A");
        sequence.Name = QStringLiteral("Mile 2000");
        program->setHippodromeSequences({sequence});
        program->setCurrentHippodromeSequence(0);
        race().setIsMultibase(true);
        // Lengths are given in centimetres: 200000 is the 2000 m of the whole race under index 0,
        // and 160000 the 1600 m covered at the first passage under index 1.
        race().setAverageSpeedLength(0, 200000);
        race().setAverageSpeedLength(1, 160000);
        race().setSpeedUnit(Qiv3Enum::SPEED_UNIT_KMH);
    }
};

// An offline header leaves out the distance and keeps the rest, including both rows of asterisks.
TEST_F(HippodromePrintoutTest, HeaderWithAndWithoutTheDistance)
{
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        paper.clear();
        worker->printRunHeader(5, 1, offline);
        QStringList lines = {QStringLiteral("************************"), QStringLiteral("Race 5"), QStringLiteral("Mile 2000"), QStringLiteral("DISTANCE: 2000m"), QStringLiteral("************************"), QStringLiteral("")};
        if (offline)
            lines.removeAll(QStringLiteral("DISTANCE: 2000m"));
        EXPECT_EQ(printedLines(), lines) << printedLines().join(QLatin1Char('|')).toStdString();
    }
}

// The distance left at the split is 2000 - 1600 = 400 m. The reduction is the time per kilometre
// covered: 75.25 / 1.6 = 47.03 at the split and 75.25 / 2 = 37.625 at the arrival, printed as
// 37.62 and not rounded up. The speeds are the values put in the row, not worked out from these
// times. Offline blocks drop the reduction and the speed but keep the distance left and the lap.
TEST_F(HippodromePrintoutTest, SplitsAndArrivalWithReductionsAndSpeeds)
{
    const std::vector<BlockCase> splits = {
        {"SplitWithDistanceLeft", {}, [](Result& r) { r.averageSpeed = 57.6; }, {QStringLiteral("SPLIT  400m   1:15.25"), QStringLiteral("REDUCTION       47.03"), QStringLiteral("SPEED           57.60kmh"), QStringLiteral("________________________"), QStringLiteral("")}},
        {"SplitOffline", {}, [](Result& r) { r.averageSpeed = 57.6; }, {QStringLiteral("SPLIT  400m   1:15.25"), QStringLiteral("________________________"), QStringLiteral("")}, true},
    };
    checkBlocks(splits, Qiv3Enum::QLAP1, EventFlags::LAP_BIT_FLAG);
    const std::vector<BlockCase> arrivals = {
        {"Arrival", {}, [](Result& r) {
             r.lapTime = qint64(15 * TicksPerSecond);
             r.averageSpeed = 60.0;
         }, {QStringLiteral("ARRIVE        1:15.25"), QStringLiteral("REDUCTION       37.62"), QStringLiteral("SPEED           60.00kmh"), QStringLiteral("LAP             15.00"), QStringLiteral("________________________"), QStringLiteral("")}},
        {"ArrivalByKeyboardOffline", {}, [](Result& r) {
             // The keyboard flag is added to the stop flag rather than replacing it, so the row is
             // still an arrival; it shows as the asterisk after the time.
             r.event->setFlag(r.event->Flag() | EventFlags::KEYB_FLAG);
             r.lapTime = qint64(15 * TicksPerSecond);
         }, {QStringLiteral("ARRIVE        1:15.25*"), QStringLiteral("LAP             15.00"), QStringLiteral("________________________"), QStringLiteral("")}, true},
    };
    checkBlocks(arrivals, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
}

// The rows of a bib's run in the results list, added out of order.
class AllDataTest : public StopwatchPrintoutTest
{
protected:
    // In time the rows run lap 1 at 10 s, the other bib's at 11 s, lap 2 at 20 s and the stop at
    // 30 s. Each event lies at its row's run time, so the events give the list a definite order
    // that differs from the one of adding.
    void addRows()
    {
        Result stop = row(Qiv3Enum::QSTOP, 30, EventFlags::STOP_BIT_FLAG, 1, 30);
        stop.aux = 1;
        stop.previousChannel = 2u;
        Result lap2 = row(Qiv3Enum::QLAP2, 20, EventFlags::LAP_BIT_FLAG, 1, 20);
        lap2.previousChannel = 1u;
        Result lap1 = row(Qiv3Enum::QLAP1, 10, EventFlags::LAP_BIT_FLAG, 1, 10);
        Result other = row(Qiv3Enum::QLAP1, 11, EventFlags::LAP_BIT_FLAG, 2, 11);
        UI::ResultsListModel* results = race().resultsModel();
        for (const Result& r : {stop, other, lap2, lap1})
            results->add(r);
        // The printout reads this list, so the test goes on after the four rows are in it.
        ASSERT_TRUE(waitFor([results] { return results->rowCount() == 4; }));
    }

    // The index of the first line holding text, from the line after from.
    static int lineOf(const QStringList& lines, const QString& text, int from = -1)
    {
        // The line at from is itself skipped, so feeding one result into the next search asks for
        // lines in that order. A search that found nothing gives -1, which makes the next one
        // start from the top again.
        for (int i = from + 1; i < lines.size(); ++i) {
            if (lines.at(i).contains(text))
                return i;
        }
        return -1;
    }
};

TEST_F(AllDataTest, TheRunIsPrintedInTheOrderOfItsEvents)
{
    start(QStringLiteral("SS_AT"));
    addRows();
    paper.clear();
    program->printAllData(1, 1, false);
    const QStringList lines = printedLines();
    const int header = lineOf(lines, QStringLiteral("************************"));
    // Each search starts below the last hit, so a block printed too early is not found and the
    // comparisons further down fail.
    const int lap1 = lineOf(lines, QStringLiteral("SLR1"), header);
    const int lap2 = lineOf(lines, QStringLiteral("SLR2"), lap1);
    const int stop = lineOf(lines, QStringLiteral("#1"), lap2);
    EXPECT_EQ(header, 0) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(lap1, header);
    EXPECT_GT(lap2, lap1);
    EXPECT_GT(stop, lap2);
    EXPECT_EQ(lineOf(lines, QStringLiteral("0:11")), -1) << "another bib's row is left out";
}

TEST_F(AllDataTest, AnotherPrintoutWaitsUntilTheJobEnds)
{
    start(QStringLiteral("SS_AT"));
    addRows();
    paper.clear();
    std::atomic<bool> otherStarted{false};
    std::thread other;
    const QThread* testThread = QThread::currentThread();
    // The connection is direct, so the handler runs inside the job, on the thread that prints, and
    // the job cannot go on until it returns. That makes it a sure way to act in the middle of a
    // printout.
    QObject::connect(
        &printer, &UI::Printer::newText, &printer,
        [&](const QString&, bool) {
            // Text sent from the test's own thread is ignored, and the exchange lets the first
            // piece alone start the thread. The other printout's own text comes back here too and
            // is turned away by the same flag.
            if (QThread::currentThread() == testThread || otherStarted.exchange(true))
                return;
            // The job prints its first piece: another printout asks now.
            other = std::thread([this] { printer.printText(1, 2, QStringLiteral("OTHER\r\n")); });
            // Gives the other thread time to reach the printer while the job still has pieces to
            // print; without the pause it might ask after the job has ended and prove nothing.
            QThread::msleep(50);
        },
        Qt::DirectConnection);
    program->printAllData(1, 1, false);
    // Once the job has ended its handler has returned as well, so the thread object is fully
    // assigned before it is joined below.
    EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
    // Must stop the test on failure: joining a thread that was never started would throw.
    ASSERT_TRUE(waitFor([&] { return otherStarted.load(); }));
    other.join();
    const auto pieces = paper.pieces();
    ASSERT_FALSE(pieces.isEmpty());
    EXPECT_EQ(pieces.last().text, QStringLiteral("OTHER\r\n")) << "the other printout came after the whole job";
    // Being last is not enough, so the pieces are counted to show that the other text was printed
    // exactly once.
    int others = 0;
    for (const auto& piece : pieces)
        others += piece.text.contains(QLatin1String("OTHER")) ? 1 : 0;
    EXPECT_EQ(others, 1);
}

// The race is closed as the application closes it (withdrawn, then torn
// down once no turn holds it) while the job waits for a printer another
// printout keeps: the close waits for the whole printout, which reads the
// race's models and printer to its end; a printout asked for afterwards
// prints nothing.
TEST_F(AllDataTest, ARaceClosedDuringThePrintoutWaitsForTheWholeJob)
{
    start(QStringLiteral("SS_AT"));
    addRows();
    paper.clear();
    std::atomic<bool> held{false};
    std::atomic<bool> letGo{false};
    std::thread other([&] {
        QMutexLocker lock(&printer.mutex());
        // Set after the lock is taken, so the test starts the job when the printer is certainly
        // held by this thread.
        held = true;
        while (!letGo)
            QThread::msleep(5);
    });
    ASSERT_TRUE(waitFor([&] { return held.load(); }));
    program->printAllData(1, 1, false);
    UI::OpenRaceTurn::withdraw(m_race);
    // The job cannot have finished, as the printer is still locked until letGo is set below.
    EXPECT_TRUE(isPrinting()) << "the job holds the race being closed";
    // The printer is let go from a separate thread after 100 ms, while the test thread is already
    // waiting for the job to end.
    std::thread release([&] {
        QThread::msleep(100);
        letGo = true;
    });
    EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
    release.join();
    other.join();
    program->printAllData(1, 1, false);
    EXPECT_FALSE(isPrinting()) << "a race being closed starts no printout";
    // The paper is read before closeRace tears the race down. The stop is the last of the run's
    // rows, so finding its #1 shows that the printout was not cut short.
    const QStringList lines = paper.lines();
    closeRace();
    const int header = lineOf(lines, QStringLiteral("************************"));
    EXPECT_EQ(header, 0) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(lineOf(lines, QStringLiteral("#1"), header), -1) << "the printout ran to its end";
}

TEST_F(AllDataTest, AFailureInTheJobLetsThePrinterGo)
{
    start(QStringLiteral("SS_AT"));
    addRows();
    paper.clear();
    std::atomic<bool> thrown{false};
    const QThread* testThread = QThread::currentThread();
    const auto connection = QObject::connect(
        &printer, &UI::Printer::newText, &printer,
        [&](const QString& text, bool) {
            // Fails at the second lap, when the header and the first lap are already printed, so
            // the job is well under way. The text is tested before the exchange, so earlier pieces
            // do not use up the single failure.
            if (QThread::currentThread() != testThread && text.contains(QLatin1String("SLR2"))
                && !thrown.exchange(true))
                throw std::runtime_error("paper jam");
        },
        Qt::DirectConnection);
    program->printAllData(1, 1, false);
    EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
    QObject::disconnect(connection);
    EXPECT_TRUE(thrown.load());
    bool free = false;
    // The lock is tried from a new thread, which cannot already own it, so success means that
    // nobody holds the printer. That thread also unlocks it, since a mutex has to be released by
    // the thread that locked it.
    std::thread probe([&] {
        free = printer.mutex().try_lock();
        if (free)
            printer.mutex().unlock();
    });
    // The plain bool free may be read after the join, which orders the probe's write before the
    // check.
    probe.join();
    EXPECT_TRUE(free) << "the printer is released";
    paper.clear();
    program->printAllData(1, 1, false);
    // SLR2 is the very piece the first job failed at, so the second printout has to get past that
    // point.
    EXPECT_NE(lineOf(printedLines(), QStringLiteral("SLR2")), -1) << "the next printout prints";
}

} // namespace
} // namespace Kx::Qiv3::Test
