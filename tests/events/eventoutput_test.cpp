#include "eventsstorefixture.h"
#include "paperreading.h"

#include "displayboard/runningdisplayboard.h"
#include "events/eventchangeoutput.h"
#include "events/eventsstore.h"
#include "events/timingprogramregistry.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;
using UI::EventChangeOutput;
using UI::EventsStore;
using UI::RunningDisplayboard;
using UI::RunningRace;

constexpr qlonglong StopChannel = Qiv3Enum::QSTOP;
// Every board line of both board sets.
constexpr int BothLines = RunningDisplayboard::BoardLineCount * RunningDisplayboard::BoardSetCount;

// What the pages of the board lines were asked, in order.
struct PageRun
{
    uint line;
    DisplayboardCommand command;
};

struct StoredRow
{
    qlonglong bib;
    qlonglong channel;
    qint64 flag;
};

struct OutputCase
{
    const char* name;
    int programType;
    // The events stored before; the last is the event output.
    std::vector<StoredRow> rows;
    bool changed;
    bool fromNet;
    bool print;
    bool printAllNetTimesAtStop;
    // Whether the workers' mailboxes were told.
    bool notified;
    // The asynchronous serial output as "kind bib", the line output as
    // "kind bib start-mark", the printer's paper as "line", "times bib
    // stop-mark" and "result bib" (a result without a time prints none).
    const char* serialAsync;
    const char* lineOutput;
    int purges;
    int displays;
    int boardFunctionRuns;
    const char* printed;
};

std::string caseName(const ::testing::TestParamInfo<OutputCase>& info)
{
    return info.param.name;
}

class EventOutputTest : public EventsStoreTest, public ::testing::WithParamInterface<OutputCase>
{
protected:
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        // A real-time ranking of the race whose ranking stands computed:
        // a new result goes into it at once and is shown.
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data(), raceEntity->Key(), true));
        race->realTimeRankingModel()->setRankingUpdated(true);
        race->setDisplayboard(std::make_unique<RunningDisplayboard>());
        recordPageRuns();
        race->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(race.data()));
        race->setProgram(std::make_unique<UI::PrgSingleStart>());
        UI::programOf<UI::PrgSingleStart>(race)->setStartThread(std::make_unique<UI::StartThread>());
        UI::programOf<UI::PrgSingleStart>(race)->setLapThread(std::make_unique<UI::LapThread>());
        UI::programOf<UI::PrgSingleStart>(race)->setStopThread(std::make_unique<UI::StopThread>());
        race->setIsPrintDataFromNet(false);
    }

    // Every board line shows a page that notes what it is asked.
    void recordPageRuns()
    {
        UI::DisplayFunctionMap pages;
        for (uint line = 0; line < uint(RunningDisplayboard::BoardLineCount); ++line) {
            pages.insert(line, [this](DisplayboardCommand command, uint shownLine) {
                QMutexLocker lock(&m_pageRunsMutex);
                m_pageRuns.append({shownLine, command});
                return QVariant();
            });
        }
        UI::boardsOf(*race)->replaceActiveBdispFunctions(pages);
    }

    QVector<PageRun> pageRuns()
    {
        QMutexLocker lock(&m_pageRunsMutex);
        return m_pageRuns;
    }

    // The event as the store left it: the model's last row.
    EventPtr storeRows(const std::vector<StoredRow>& rows)
    {
        qint64 ticks = 1000000;
        for (const StoredRow& row : rows)
            insert(row.bib, 1, row.channel, row.flag, ticks += 50000);
        return openModel().events().last();
    }

    QMutex m_pageRunsMutex;
    QVector<PageRun> m_pageRuns;

    bool anyMailboxTold()
    {
        bool told = false;
        for (int index = 0; index < 4; ++index)
            told = !takeMailbox(index).isEmpty() || told;
        return told;
    }

    QString serialAsync() const
    {
        QStringList sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEventsAsync())
            sent.append(QStringLiteral("%1 %2").arg(QLatin1Char(output.kind)).arg(output.event->BibNumber()));
        return sent.join(QStringLiteral(", "));
    }

    QString lineOutput() const
    {
        QStringList sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
            sent.append(QStringLiteral("%1 %2 %3")
                            .arg(QLatin1Char(output.kind))
                            .arg(output.event->BibNumber())
                            .arg(output.resendAll ? 1 : 0));
        return sent.join(QStringLiteral(", "));
    }

    // The paper read back: "line" for an event line, then the results
    // printed ("times bib stop-mark", "result bib").
    QString printed() const
    {
        QStringList printed;
        for (int count = eventLineCount(); count > 0; --count)
            printed.append(QStringLiteral("line"));
        printed += UI::TestPaper::resultsOn(paper.pieces());

        return printed.join(QStringLiteral(", "));
    }
    int eventLineCount() const { return int(paper.lines().filter(QRegularExpression(QStringLiteral("^#"))).size()); }
};

// For each kind of change: which outputs are asked, and with what. The
// boards show a result only when the ranking has one for it: a stop needs
// its start, a bib and the ranked channel.
TEST_P(EventOutputTest, AsksEachOutputWhatTheChangeCallsFor)
{
    const OutputCase& c = GetParam();
    race->setProgramType(c.programType);
    // The program object is the one of the case's program, as the race
    // creates it.
    if (c.programType == RunningRace::SingleStartProgram || c.programType == RunningRace::GroupStartProgram)
        UI::programOf<UI::PrgSingleStart>(race)->setIsPrintAllNetTimesAtStop(c.printAllNetTimesAtStop);
    else
        race->setProgram(UI::TimingProgramRegistry::create(c.programType, *race));
    const EventPtr event = storeRows(c.rows);
    ASSERT_TRUE(event);
    const uint skipsBefore = model->lastSkipNumber();

    EventChangeOutput(*model).handleEvent(event, c.changed, c.fromNet, true, c.print, false);

    EXPECT_EQ(anyMailboxTold(), c.notified);
    EXPECT_EQ(serialAsync().toStdString(), c.serialAsync);
    EXPECT_EQ(lineOutput().toStdString(), c.lineOutput);
    EXPECT_EQ(race->realTimeRankingModel()->purges().size(), c.purges);
    EXPECT_EQ(race->realTimeRankingModel()->displays().size(), c.displays);
    EXPECT_EQ(pageRuns().size(), c.boardFunctionRuns);
    EXPECT_EQ(printed().toStdString(), c.printed);
    const bool skipped = std::string(c.serialAsync).rfind("S ", 0) == 0;
    EXPECT_EQ(model->lastSkipNumber(), skipsBefore + (skipped ? 1 : 0));
}

constexpr int SI = RunningRace::SingleStartProgram;
constexpr int TL = RunningRace::TrainingLightProgram;
constexpr int PC = RunningRace::PcOnlineProgram;
constexpr int SJ = RunningRace::ShowJumpingProgram;
constexpr int SW = RunningRace::SwimmingProgram;

INSTANTIATE_TEST_SUITE_P(
    Changes, EventOutputTest,
    ::testing::Values(
        OutputCase{"AnnulledSkippedEventHasNoOutputAtAll", TL, {{5, StopChannel, Stop | ANN_FLAG | SKIPPED_FLAG}},
                   false, false, true, false, false, "", "", 0, 0, 0, ""},
        OutputCase{"AuxiliaryEventHasNoOutputAtAll", TL, {{5, Qiv3Enum::QAUX, AUX_BIT_FLAG}}, false, false, true,
                   false, false, "", "", 0, 0, 0, ""},
        OutputCase{"NewStopReachesEveryOutput", TL, {{5, 0, Start}, {5, StopChannel, Stop}}, false, false, true,
                   false, true, "0 5", "0 5 0", 0, 1, BothLines, "line, times 5 1"},
        // A corrected start shows the result on the ranking's channel.
        OutputCase{"StartShowsTheResultOfTheRankingChannel", TL, {{5, StopChannel, Stop}, {5, 0, Start}}, false,
                   false, true, false, true, "0 5", "0 5 1", 0, 1, BothLines, "line, times 5 0"},
        OutputCase{"StartWithoutResultLeavesTheBoards", TL, {{6, 0, Start}}, false, false, true, false, true, "0 6",
                   "0 6 1", 0, 0, 0, "line"},
        OutputCase{"StopWithoutBibIsNotSent", TL, {{0, StopChannel, Stop}}, false, false, true, false, true, "",
                   "0 0 0", 1, 0, 0, ""},
        // The PC-online program's search takes events without bib: the
        // result is shown rather than purged.
        OutputCase{"PcOnlineSendsAnEventWithoutBib", PC, {{0, StopChannel, Stop}}, false, false, true, false, true,
                   "0 0", "0 0 0", 0, 1, 0, "line"},
        OutputCase{"AnnulledEventWithoutBibIsSentAsAnnulment", TL, {{0, StopChannel, Stop | ANN_FLAG}}, false,
                   false, true, false, true, "a 0", "", 1, 0, 0, "line"},
        OutputCase{"SkippedEventRaisesTheSkipNumber", TL, {{7, StopChannel, Stop | SKIPPED_FLAG}}, false, false,
                   true, false, true, "S 7", "", 1, 0, BothLines, "line"},
        OutputCase{"KeyboardEventIsSentAsCorrection", TL, {{8, 0, Start | KEYB_FLAG}}, false, false, true, false,
                   true, "K 8", "K 8 0", 0, 0, 0, "line"},
        OutputCase{"NotFinishedIsSentWithItsLetter", TL, {{9, StopChannel, Stop | NA_FLAG}}, false, false, true,
                   false, true, "A 9", "", 1, 0, BothLines, "line"},
        // A changed event sends what now stands for its bib, run and
        // channel; nothing when nothing valid stands there.
        OutputCase{"ChangedEventWithoutValidOneSendsNoLine", TL, {{10, StopChannel, Stop | ANN_FLAG}}, true, false,
                   true, false, true, "a 10", "", 1, 0, BothLines, "line"},
        OutputCase{"ChangedEventSendsTheValidOne", TL, {{11, StopChannel, Stop}, {11, StopChannel, Stop | ANN_FLAG}},
                   true, false, true, false, true, "a 11", "0 11 0", 0, 1, 0, "line"},
        OutputCase{"EventFromAnotherDeviceIsNotPrinted", TL, {{12, StopChannel, Stop}}, false, true, true, false,
                   true, "0 12", "0 12 0", 0, 1, 0, ""},
        OutputCase{"PrintNotAllowed", TL, {{13, StopChannel, Stop}}, false, false, false, false, true, "0 13",
                   "0 13 0", 0, 1, 0, ""},
        OutputCase{"SwimmingLeavesBoardsAndPrinter", SW, {{14, StopChannel, Stop}}, false, false, true, false, true,
                   "0 14", "0 14 0", 0, 0, 0, ""},
        OutputCase{"ShowJumpingLeavesTheBoardsWithAResult", SJ, {{15, StopChannel, Stop}}, false, false, true, false,
                   true, "0 15", "0 15 0", 0, 0, 0, "line"},
        // All net times at the stop: a lap of a bib that has not stopped
        // prints its line only; a stop, or a lap once stopped, the result.
        // (A lap of a bib not on course is not news to the single-start
        // workers.)
        OutputCase{"LapBeforeTheStopPrintsItsLineOnly", SI, {{16, 1, Lap}}, false, false, true, true, false, "0 16",
                   "0 16 0", 0, 1, 0, "line"},
        OutputCase{"LapAfterTheStopPrintsTheResult", SI, {{17, StopChannel, Stop}, {17, 1, Lap}}, false, false, true,
                   true, false, "0 17", "0 17 0", 0, 1, 0, "line, result 17"},
        OutputCase{"StopPrintsTheResult", SI, {{18, StopChannel, Stop}}, false, false, true, true, true, "0 18",
                   "0 18 0", 0, 1, 0, "line, result 18"}),
    caseName);

// While line 0 shows a group, a result of no group or of another group does
// not reach the boards; while it shows a bib, only a result of a group that
// bib belongs to.
TEST_F(EventOutputTest, GroupGuardHoldsBackResultsOfOtherGroups)
{
    insert(20, 1, 0, Start, 1000000);
    insert(20, 1, StopChannel, Stop, 1500000);
    const EventPtr event = openModel().events().last();
    DisplayboardCommand shown;
    shown.displayMode = Qiv3Enum::SHOW_GROUP;
    shown.bibNumber = 2;
    UI::boardsOf(*race)->setCurrentCommand(0, shown);
    EventChangeOutput(*model).handleEvent(event, false, false, true, false, false);
    EXPECT_EQ(race->realTimeRankingModel()->displays().size(), 1);
    EXPECT_TRUE(pageRuns().isEmpty());

    shown.displayMode = Qiv3Enum::SHOW_MANCHE;
    shown.bibNumber = 21;
    UI::boardsOf(*race)->setCurrentCommand(0, shown);
    EventChangeOutput(*model).handleEvent(event, false, false, true, false, false);
    const auto runs = pageRuns();
    ASSERT_EQ(runs.size(), BothLines);
    EXPECT_EQ(runs.first().command.code, 0x85U);
    EXPECT_EQ(runs.first().command.bibNumber, boost::optional<uint>(20));
    EXPECT_EQ(runs.first().command.boardIndex, 0U);
    EXPECT_EQ(runs.last().command.boardIndex, 1U);
    EXPECT_EQ(runs.last().line, uint(RunningDisplayboard::BoardLineCount - 1));
}

// An event record from the serial input reaches the outputs once stored;
// the printer only when the record asks for it.
TEST_F(EventOutputTest, SerialRecordGoesToTheOutputsPrintedOnlyWhenAsked)
{
    race->setProgramType(RunningRace::TrainingLightProgram);
    openModel();
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('0', 40, 1, StopChannel, 3000000, 1, 0, false, boost::none));
    EXPECT_EQ(serialAsync().toStdString(), "0 40");
    EXPECT_EQ(eventLineCount(), 0);
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('0', 41, 1, StopChannel, 3100000, 1, 0, true, boost::none));
    EXPECT_EQ(serialAsync().toStdString(), "0 40, 0 41");
    EXPECT_EQ(eventLineCount(), 1);
    EXPECT_TRUE(anyMailboxTold());
}

// A judge's penalty received on the serial input goes to the round's start
// and from there to the outputs like any changed start: the mailboxes, the
// serial lines, and the printer only when the record asks for it.
TEST_F(EventOutputTest, SerialPenaltyOfAShowJumpingRoundReachesTheOutputs)
{
    race->setProgramType(RunningRace::ShowJumpingProgram);
    race->setProgram(std::make_unique<UI::PrgShowJumping>());
    insert(7, 1, 0, Start, 1000000);
    openModel();
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('p', 7, 1, 0, 200000, 0, 0, false, boost::none));
    EXPECT_EQ(serialAsync().toStdString(), "0 7");
    EXPECT_EQ(lineOutput().toStdString(), "$ 7 0, 0 7 1");
    EXPECT_EQ(eventLineCount(), 0);
    EXPECT_TRUE(anyMailboxTold());
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('p', 7, 1, 0, 100000, 0, 0, true, boost::none));
    EXPECT_EQ(serialAsync().toStdString(), "0 7, 0 7");
    EXPECT_EQ(eventLineCount(), 1);
    EXPECT_EQ(model->get(0)->Penalty(), boost::optional<double>(6.0));
    EXPECT_FALSE(EventsStore(*model).applySerialEvent('p', 8, 1, 0, 100000, 0, 0, true, boost::none))
        << "bib 8 has no start";
    EXPECT_EQ(serialAsync().toStdString(), "0 7, 0 7") << "nothing corrected, nothing sent";
}

// With the printer's totals on, the times shown and printed include the
// earlier runs (time computation mode 1).
TEST_F(EventOutputTest, TotalPrintingTakesTheEarlierRunsIntoTheResult)
{
    insert(30, 1, 0, Start, 1000000);
    insert(30, 1, StopChannel, Stop, 1500000);
    insert(30, 2, 0, Start, 2000000);
    insert(30, 2, StopChannel, Stop, 2100000);
    const EventPtr stop = openModel().events().last();
    UI::programOf<UI::PrgSingleStart>(race)->setIsPrintAllNetTimesAtStop(false);
    race->resetRunsForTotal(true);
    printer.setIsTotalPrintingEnabled(true);
    race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    EventChangeOutput(*model).handleEvent(stop, false, false, true, true, false);
    const QStringList lines = paper.lines();
    const QStringList runLines = lines.filter(QRegularExpression(QStringLiteral("^   STOP R ")));
    const QStringList totalLines = lines.filter(QRegularExpression(QStringLiteral("^   STOP T ")));
    ASSERT_EQ(runLines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(totalLines.size(), 1);
    EXPECT_TRUE(runLines.first().endsWith(QStringLiteral(" 2.00"))) << "the run's own net time";
    EXPECT_TRUE(totalLines.first().endsWith(QStringLiteral(" 12.00"))) << "with the earlier run's 10 s";
}

} // namespace
} // namespace Kx::Qiv3::Test
