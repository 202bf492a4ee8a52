// The stopwatch's receipt printouts read back from the printer's paper: the
// run headers and result blocks of every configuration (the hippodrome's
// distances, reductions and speeds, the reduced printout, box events,
// speeds and gaps), and the printout of all data of a run as a pool job that
// keeps the printer to itself and lets it go after a failure.
#include "stopwatchworkerfixture.h"

#include "ranking/resultslistmodel.h"

#include <QThreadPool>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using namespace StopwatchTestNames;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::Result;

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
    std::function<void(Result&)> fill;
    QStringList lines;
    bool isOffline = false;
};

class StopwatchPrintoutTest : public StopwatchWorkerTest
{
protected:
    static constexpr qint64 Second = TicksPerSecond;

    void TearDown() override
    {
        if (worker)
            EXPECT_TRUE(waitFor([this] { return !worker->isPrinting(); }));
        StopwatchWorkerTest::TearDown();
    }

    // A result row of the bib's run 1 for an event of the channel.
    Result row(qlonglong channel, double runSeconds, qint64 flag = 0, uint bib = 1, double eventSeconds = 0)
    {
        Result r;
        r.bibNumber = bib;
        r.run = 1;
        r.logicalChannel = quint32(channel);
        r.netTime = qint64(runSeconds * Second);
        r.event = rawEvent(flag, channel, ticksAt(eventSeconds));
        return r;
    }

    void apply(const Settings& settings)
    {
        printer.setIsReducedPrintout(settings.reduced);
        program->setIsHandleBibNumber(settings.handlesBibs);
        program->setIsPrintOnlySplit(settings.onlySplit);
    }

    // The paper once every print job has ended.
    QStringList printedLines() const
    {
        EXPECT_TRUE(waitFor([this] { return !worker->isPrinting(); }));
        return paper.lines();
    }

    // Each case's block on a clean paper, compared line by line.
    void checkBlocks(const std::vector<BlockCase>& cases, qlonglong channel, qint64 flag)
    {
        for (const BlockCase& c : cases) {
            SCOPED_TRACE(c.name);
            apply(c.settings);
            Result r = row(channel, 75.25, flag);
            if (c.fill)
                c.fill(r);
            paper.clear();
            worker->printResult(r, c.isOffline);
            EXPECT_EQ(printedLines(), c.lines) << printedLines().join(QLatin1Char('|')).toStdString();
        }
    }
};

TEST_F(StopwatchPrintoutTest, StopwatchBlocksOfAStop)
{
    start(QStringLiteral("SS_AT"));
    const auto firstStop = [](Result& r) {
        r.aux = 1;
        r.previousChannel = 2u;
        r.lapTime = qint64(20.5 * TicksPerSecond);
        r.sequenceTime = qint64(0);
    };
    const std::vector<BlockCase> cases = {
        {"FirstStopWithLapAndGap", {}, firstStop, {}},
        {"OnlySplitLeavesTheLapOut", {false, false, true}, firstStop, {}},
        {"LaterStopHasNoSplitNumber", {}, [](Result& r) {
             r.aux = 2;
             r.previousChannel = 2u;
             r.sequenceTime = qint64(3.5 * TicksPerSecond);
         }, {}},
        {"HeatNumberInAux2", {false, true, false}, [](Result& r) {
             r.aux = 1;
             r.aux2 = qint64(345);
         }, {}},
        {"ReducedStopNumber7", {true, false, false}, [](Result& r) { r.aux = 7; r.sequenceTime = qint64(Second); }, {}},
        {"ReducedStopNumber1234", {true, false, false}, [](Result& r) { r.aux = 1234; }, {}},
        {"ReducedStopNumber12345", {true, false, false}, [](Result& r) { r.aux = 12345; }, {}},
        {"ReducedWithHeatsKeepsTheNumberLine", {true, true, false}, [](Result& r) { r.aux = 3; }, {}},
        {"NoRunTimeNoBlock", {}, [](Result& r) { r.netTime = boost::none; }, {}},
        {"SpansADay", {}, [](Result& r) {
             r.aux = 1;
             r.netTime = TicksPerDay + qint64(5 * TicksPerSecond);
         }, {}},
    };
    checkBlocks(cases, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
}

TEST_F(StopwatchPrintoutTest, StopwatchBlocksOfLapsBoxesAndSpeeds)
{
    start(QStringLiteral("SS_AT"));
    race().setSpeedUnit(Qiv3Enum::SPEED_UNIT_KMH);
    const std::vector<BlockCase> lapCases = {
        {"SecondLap", {}, [](Result& r) {
             r.previousChannel = 1u;
             r.lapTime = qint64(30 * TicksPerSecond);
         }, {}},
        {"FirstLapWithSpeeds", {}, [](Result& r) {
             r.averageSpeed = 36.5;
             r.lapSpeed = 40.25;
         }, {}},
        {"RadioSpeed", {}, [](Result& r) {
             r.radioSpeedTime = qint64(TicksPerSecond / 2);
             r.radioSpeed = 72.0;
         }, {}},
        {"SpeedTimeWithoutSpeed", {}, [](Result& r) { r.radioSpeedTime = qint64(TicksPerSecond / 2); }, {}},
    };
    checkBlocks(lapCases, Qiv3Enum::QLAP2, EventFlags::LAP_BIT_FLAG);
    const std::vector<BlockCase> boxCases = {
        {"BoxEvent", {}, {}, {}},
        {"ReducedBoxEvent", {true, false, false}, {}, {}},
    };
    checkBlocks(boxCases, 61441, EventFlags::QPISTA_R);
}

TEST_F(StopwatchPrintoutTest, CarBlocks)
{
    start(QStringLiteral("SS_MO"));
    const std::vector<BlockCase> cases = {
        {"Stop", {}, [](Result& r) {
             r.aux = 1;
             r.lapTime = qint64(20 * TicksPerSecond);
         }, {}},
    };
    checkBlocks(cases, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
    const std::vector<BlockCase> boxes = {{"Box", {}, {}, {}}};
    checkBlocks(boxes, 61441, EventFlags::QPISTA_R);
}

} // namespace
} // namespace Kx::Qiv3::Test
