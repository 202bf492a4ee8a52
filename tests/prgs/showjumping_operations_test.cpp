// The show jumping worker's operations menu on real race files: clearing a
// run (both phases annulled), abandoning or deleting it (the closing events
// written when it has no final stop, the marks and their reach), the box
// that chooses between the two, and the lighter clearing and deletion while
// the worker waits for the start. The events are read back with sqlite3;
// the serial records, the printed lines and the board commands are those
// the operator's receipt, the lines and the boards get.
#include "showjumpingoperationsfixture.h"

#include "events/displayboardcommand.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

constexpr char Rule[] = "________________________";

// Clearing annuls every event of the bib in both phases of the run, from
// whichever phase it is called; other bibs and runs keep theirs.
TEST_F(ShowJumpingOperationsTest, ClearingARunAnnulsBothPhases)
{
    for (const uint run : {3U, 102U}) {
        SCOPED_TRACE(run);
        Worker& worker = open(S::HORSE_RUNNING_2);
        race().setCurrentRun(run);
        store(7, 3, P::CountdownChannel, AUX_BIT_FLAG, {0});
        store(7, 3, P::QSTART, START_BIT_FLAG, {45 * Second});
        store(7, 3, P::QSTOP, STOP_BIT_FLAG, {100 * Second});
        store(7, 102, P::QSTART, START_BIT_FLAG, {100 * Second});
        store(8, 3, P::QSTART, START_BIT_FLAG, {200 * Second});
        store(7, 4, P::QSTART, START_BIT_FLAG, {300 * Second});
        // The ranking thread has seen the stored events, so what the purge
        // finds does not depend on its timing: the ranking of phase 1 holds
        // the horse's phase-1 result, that of phase 2 nothing of it yet.
        const bool ranked = run == 3;
        const auto rankedRows = [this] {
            return sqlite3(QStringLiteral("SELECT COUNT(*) FROM Rankings WHERE BibNumber = 7 AND Run = 3"));
        };
        waitForRanking([&] { return rankedRows() == (ranked ? "1" : "0"); });
        m_serialBefore = serial.sentEvents().size();
        const int boardsBefore = board().sentCommands().size();
        clearOutputs();
        QSignalSpy statuses(&worker, &UI::ShowJumpingThread::statusChanged);
        worker.clearRun(7, run);
        EXPECT_EQ(eventRows(), "7/3/65524/x+ann 7/3/0/S+ann 7/3/65535/T+ann 7/102/0/S+ann 8/3/0/S 7/4/0/S");
        // The countdown marker goes on no line.
        EXPECT_EQ(serialRecords(), "a@0 a@65535 a@0");
        EXPECT_EQ(printedLines(), (std::vector<std::string>{"**RUN CLEARED**", ""}));
        // A ranked result is purged; a purge of a computed ranking counts
        // as done either way, and the boards' ranking is cleared.
        EXPECT_EQ(boardCommands(boardsBefore), "64/65531/-/-");
        EXPECT_EQ(rankedRows(), "0");
        EXPECT_TRUE(noted.contains(QStringLiteral("stopRunningTime")));
        EXPECT_FALSE(race().raceBoardFlag());
        EXPECT_EQ(worker.status(), S::IDLE_AND_CONFIRM);
        ASSERT_EQ(statuses.size(), 1);
        EXPECT_EQ(worker.lastNotifiedStatus(), S::IDLE_AND_CONFIRM);
        EXPECT_TRUE(posted(Worker::ResetCompetitorCommand));
        closeCase();
    }
}

// A ranked horse's rows go out of the real-time ranking and the boards'
// ranking is cleared.
TEST_F(ShowJumpingOperationsTest, ClearingARankedHorsePurgesTheRanking)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    startImpulse(worker, 0);
    stopImpulse(worker, 70 * Second);
    ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
    const auto rankedRows = [this] {
        return sqlite3(QStringLiteral("SELECT COUNT(*) FROM Rankings WHERE BibNumber = 7 AND Run = 1"));
    };
    waitForRanking([&] { return rankedRows() == "1"; });
    const int boardsBefore = board().sentCommands().size();
    worker.clearRun(7, 1);
    EXPECT_EQ(boardCommands(boardsBefore), "64/65531/-/-");
    EXPECT_EQ(rankedRows(), "0");
}

// The operations box: F1 deletes, F3 abandons, anything else is no
// operation.
TEST_F(ShowJumpingOperationsTest, TheOperationsBox)
{
    Worker& worker = open(S::HORSE_ARRIVED);
    const struct
    {
        int key;
        bool chosen;
        bool abandon;
    } cases[] = {{P::QKEY_F1, true, false}, {P::QKEY_F3, true, true}, {P::QKEY_F5, false, false},
                 {P::QKEY_ESCAPE, false, false}, {0, false, false}, {P::QKEY_F2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        s_key = c.key;
        s_asked.clear();
        bool abandon = true;
        EXPECT_EQ(worker.selectOperation(&abandon), c.chosen);
        EXPECT_EQ(abandon, c.abandon);
        EXPECT_EQ(s_asked, QStringList{QStringLiteral("Select operation")});
    }
}

// One run abandoned or deleted: the events it had, the events as they are
// after (the closing ones appended), the serial records of the marks.
struct CloseCase
{
    const char* name;
    bool abandon;
    uint run;
    const char* tableFISE;
    const char* tableFISE2;
    // The limit marks of the trial's current start.
    qint64 startLimits;
    // The events before: bib 7, run, channel, flag.
    std::vector<std::tuple<uint, uint, uint, qint64>> before;
    const char* after;
    const char* serial;
};

class CloseTable : public ShowJumpingOperationsTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTable, ClosingEventsAndMarks)
{
    const CloseCase& c = GetParam();
    Worker& worker = open(S::HORSE_RUNNING);
    race().setCurrentRun(c.run);
    program().setTableFISE(QString::fromLatin1(c.tableFISE));
    program().setTableFISE2(QString::fromLatin1(c.tableFISE2));
    qint64 offset = 0;
    for (const auto& [bib, run, channel, flag] : c.before) {
        const EventPtr stored = store(bib, run, channel, flag, {offset});
        offset += Second;
        if (channel == P::QSTART && bib == 7 && run == c.run && (flag & START_BIT_FLAG) != 0) {
            // The trial's start, with the limit marks its result gave it.
            EventPtr marked = stored;
            UI::EventsListModelEx::EventChanges changes;
            changes.orMask = c.startLimits;
            if (c.startLimits != 0) {
                ASSERT_TRUE(race().eventsModel()->modifyEvent(marked, changes));
            }
            worker.setStartEvent(marked);
        }
    }
    m_serialBefore = serial.sentEvents().size();
    clearOutputs();
    worker.abandonOrDeleteRun(7, c.run, c.abandon);
    EXPECT_EQ(eventRows(QStringLiteral("(Flag & 32) = 0")), c.after);
    EXPECT_EQ(serialRecords(), c.serial);
    const std::vector<std::string> lines = printedLines();
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[0], c.abandon ? "  ABANDON" : "  DELETED");
    EXPECT_EQ(lines[1], Rule);
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].rfind("Started run", 0), 0U) << lines[4];
    EXPECT_EQ(worker.status(), S::IDLE_AND_CONFIRM);
    EXPECT_EQ(worker.lastNotifiedStatus(), S::IDLE_AND_CONFIRM);
    EXPECT_TRUE(posted(Worker::ResetCompetitorCommand));
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_FALSE(race().raceBoardFlag());
}

using Row = std::tuple<uint, uint, uint, qint64>;
constexpr qint64 Marker = AUX_BIT_FLAG;
constexpr qint64 Start = START_BIT_FLAG;
constexpr qint64 Stop = STOP_BIT_FLAG;
constexpr qint64 PauseStop = AUX_BIT_FLAG;

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingOperations, CloseTable,
    ::testing::Values(
        // A start and no stop: only a stop is written, with the start's
        // limit marks; delete marks both phases.
        CloseCase{"DeleteAStartedRun", false, 1, "A", "A", SJ_OVER_MAX_TIME_FLAG,
                  {Row{7, 1, P::CountdownChannel, Marker}, Row{7, 1, P::QSTART, Start}, Row{7, 100, P::QLAP1, 0},
                   Row{8, 1, P::QSTART, Start}},
                  "7/1/65524/x+SQ 7/1/0/S+SQ+max 7/100/1/SQ 8/1/0/S 7/1/65535/T+SQ+max",
                  "Q@0 Q@65535 Q@1"},
        // Abandon marks the run given only: phase 1 keeps its events.
        CloseCase{"AbandonPhase2Only", true, 100, "A", "A", 0,
                  {Row{7, 1, P::QSTART, Start}, Row{7, 1, P::QSTOP, Stop}, Row{7, 100, P::QSTART, Start}},
                  "7/1/0/S 7/1/65535/T 7/100/0/S+NA 7/100/65535/T+NA", "A@0 A@65535"},
        // A pause stop is no final stop; without a start both are written.
        CloseCase{"APauseStopIsNoFinalStop", false, 1, "A", "A", 0,
                  {Row{7, 1, P::CountdownChannel, Marker}, Row{7, 1, P::QSTOP, PauseStop}},
                  "7/1/65524/x+SQ 7/1/65535/x+SQ 7/1/0/S+SQ 7/1/65535/T+SQ", "Q@0 Q@65535"},
        // The closing events carry the table-C bits of the two tables.
        CloseCase{"TableCOfPhase1Only", true, 1, "C", "A", 0, {Row{7, 1, P::QSTART, Start}},
                  "7/1/0/S+NA 7/1/65535/T+NA+C1", "A@0 A@65535"},
        CloseCase{"TableCOfPhase2Only", true, 1, "A", "C", SJ_OVER_TIME_LIMIT_FLAG, {Row{7, 1, P::QSTART, Start}},
                  "7/1/0/S+NA+lim 7/1/65535/T+NA+C2+lim", "A@0 A@65535"},
        // A run with its final stop gets no new event, only the marks.
        CloseCase{"AFinalStopWritesNothing", false, 1, "C", "C", 0,
                  {Row{7, 1, P::QSTART, Start}, Row{7, 1, P::QSTOP, Stop}},
                  "7/1/0/S+SQ 7/1/65535/T+SQ", "Q@0 Q@65535"}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

// The count of started horses is of the phase-1 run of the race's current
// run: annulled starts do not count; with the program's rule, the closing
// stop goes out as a result record.
TEST_F(ShowJumpingOperationsTest, TheStartedCountAndTheResultRecord)
{
    for (const bool takeDisqualified : {false, true}) {
        SCOPED_TRACE(takeDisqualified);
        Worker& worker = open(S::HORSE_RUNNING_2);
        program().setIsTakeDisqualified(takeDisqualified);
        race().setCurrentRun(102);
        store(7, 3, P::QSTART, START_BIT_FLAG, {0});
        store(8, 3, P::QSTART, START_BIT_FLAG, {Second});
        store(9, 3, P::QSTART, START_BIT_FLAG, {2 * Second});
        store(10, 3, P::QSTART, START_BIT_FLAG | ANN_FLAG, {3 * Second});
        store(11, 102, P::QSTART, START_BIT_FLAG, {4 * Second});
        m_serialBefore = serial.sentEvents().size();
        clearOutputs();
        worker.abandonOrDeleteRun(7, 102, false);
        EXPECT_EQ(printedLines(), (std::vector<std::string>{"  DELETED", Rule, "", "", "Started run  3:    3"}));
        EXPECT_EQ(serialRecords(), takeDisqualified ? "Q@0 Q@0 Q@65535 @@65535" : "Q@0 Q@0 Q@65535");
        const EventPtr stop = worker.stopEvent();
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->Run(), 102U);
        EXPECT_EQ(stop->LogicalChannel(), uint(P::QSTOP));
        closeCase();
    }
}

// While waiting: "Clear run" prints and resets for the next competitor,
// even without any event; "Delete" stores a disqualified start and leaves
// the status parked.
TEST_F(ShowJumpingOperationsTest, ClearingAndDeletingWhileWaiting)
{
    {
        Worker& worker = open(S::WAITING);
        clearOutputs();
        answer({true});
        worker.processKey(P::QKEY_F2, false, false);
        EXPECT_EQ(s_asked, QStringList{QStringLiteral("Clear run")});
        EXPECT_EQ(printedLines(), (std::vector<std::string>{"**RUN CLEARED**", "", Rule, ""}));
        EXPECT_EQ(eventRows(), "");
        EXPECT_EQ(worker.status(), S::WAITING);
        EXPECT_TRUE(posted(Worker::ResetCompetitorCommand));
        closeCase();
    }
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    clearOutputs();
    answer({true});
    worker.processKey(P::QKEY_F3, false, false);
    EXPECT_EQ(s_asked, QStringList{QStringLiteral("Delete")});
    EXPECT_EQ(s_seen, QList<int>{int(S::IDLE_COUNTDOWN)});
    EXPECT_EQ(printedLines(), (std::vector<std::string>{"  DELETED", Rule, ""}));
    EXPECT_EQ(eventRows(), "7/1/0/S+NA+SQ");
    EXPECT_EQ(eventsValue(QStringLiteral("PhysicalChannel || '/' || Penalty || '/' || TimeCorrection")), "10/0.0/0");
    EXPECT_EQ(worker.status(), S::IDLE_COUNTDOWN);
    ASSERT_TRUE(worker.startEvent());
    EXPECT_EQ(worker.startEvent()->idEvent(), worker.stopEvent()->idEvent());
    EXPECT_TRUE(posted(Worker::ResetCompetitorCommand));
}

// The keys reach the operations: F3 while running parks the run's idle
// while the box is open, and an abandon ends the trial.
TEST_F(ShowJumpingOperationsTest, F3WhileRunningAbandonsTheRun)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN, 0);
    startImpulse(worker, 0);
    ASSERT_EQ(worker.status(), S::HORSE_RUNNING);
    s_key = P::QKEY_F3;
    s_seen.clear();
    worker.processKey(P::QKEY_F3, false, false);
    EXPECT_EQ(s_seen, QList<int>{int(S::IDLE_RUN)});
    EXPECT_EQ(eventRows(), "7/1/65524/x+NA 7/1/0/S+NA 7/1/65535/T+NA");
    // The next competitor is made ready to wait for its start.
    worker.handlePosted();
    EXPECT_EQ(worker.status(), S::WAITING_NO_COUNTDOWN);
}

} // namespace
} // namespace Kx::Qiv3::Test
