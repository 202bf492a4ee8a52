/*
 * Runs the operator's corrections of stored events (bib, run, channel, time, second auxiliary
 * number, stopwatch start) against a small race file and checks their effects. A correction is
 * called on the list model or its proxy; the tests then read back the stored rows, the change log,
 * the serial records, the printed lines, the questions asked and, where they matter, the ranking
 * requests, board commands and mailbox. Outputs pile up during a test, so forgetOutputs sets a
 * mark and later checks look past it. Rows are addressed by number, which ties the tests to the
 * order in which SetUp inserts them. The last groups cover writes that the database refuses and a
 * few small helpers.
 */
#include "eventsstorefixture.h"

#include "core/datetime.h"
#include "core/poenum.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventcorrections.h"
#include "events/eventslistsproxymodel.h"
#include "madeoutputs.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "ranking/rankingslistmodelex.h"

#include <QRegularExpression>
#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventCorrections;

constexpr uint StopChannel = Qiv3Enum::QSTOP;
// Times are counted in ticks of 20 microseconds, 50000 to the second. The time of day 10:00:00 is
// thus 36000 * 50000 = 1800000000 ticks, the number that appears in the change log checks below.
constexpr qint64 Second = 50000;
constexpr qint64 Hour = 3600 * Second;

// Bib 7 started, passed lap 1 and stopped in run 1; bib 8 started and
// stopped; row 5 is an annulled start of bib 9. The rows carry the ticks
// the fixture gives them (row r: (r + 2) seconds).
class EventCorrectionsTest : public EventsStoreTest
{
protected:
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        // The order of these calls gives the rows their numbers, 0 to 5, and through them their
        // ticks. Tests name rows by number and quote their times, so an insertion in the middle
        // would shift both; new rows belong at the end.
        insert(7, 1, 0, Start);
        insert(7, 1, 1, Lap);
        insert(7, 1, StopChannel, Stop);
        insert(8, 1, 0, Start);
        insert(8, 1, StopChannel, Stop);
        insert(9, 1, 0, Start | ANN_FLAG);
        openModel();
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        // Empties the log last, so that the inserts above do not show up as changes in the first
        // call of changeLog.
        exec(QStringLiteral("DELETE FROM ChangeLogs"));
    }

    // What the race file's triggers logged of the row's event since the
    // last call: "Column old>new" for the values that changed.
    QStringList changeLog(int row)
    {
        // Looks the event up by its row number, since the log knows it by id. IS NOT is used
        // because a plain inequality with NULL is never true in SQL, which would hide a change
        // from or to an empty column.
        QSqlQuery query = exec(QStringLiteral("SELECT ColumnName, OldValue, NewValue FROM ChangeLogs WHERE "
                                              "idEntity = (SELECT idEvent FROM Events WHERE RowIndex = ?) AND "
                                              "OldValue IS NOT NewValue ORDER BY id"),
                               {row});
        QStringList logged;
        while (query.next()) {
            logged.append(QStringLiteral("%1 %2>%3")
                              .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString()));
        }
        // Reading also empties the log, for all rows and not just the one asked about. A test that
        // changes events by SQL calls changeLog once to throw those entries away before the
        // correction it wants to observe.
        exec(QStringLiteral("DELETE FROM ChangeLogs"));
        return logged;
    }

    UI::RankingsListModelEx& ranking() { return *race->realTimeRankingModel(); }

    void answerAll(bool sure)
    {
        answerSure = [sure](const QString&) { return sure; };
    }

    // Nothing stored changed, nothing went out.
    void expectUntouched(const QStringList& rowsBefore)
    {
        // The outputs count from the last forgetOutputs, or from the start of the test if it was
        // never called.
        EXPECT_EQ(rows(storedRows()), rows(rowsBefore));
        EXPECT_EQ(joined(sent()), "");
        EXPECT_EQ(joined(printed()), "");
    }

    // The serial records and printed event lines from here on.
    void forgetOutputs()
    {
        // Nothing is deleted; the present lengths are remembered and sent() and printed() return
        // what lies beyond them. The marks would point past the end if one of the lists were
        // emptied afterwards.
        m_sentBefore = sentKinds().size();
        m_printedBefore = printedLines().size();
    }
    QStringList sent() const { return sentKinds().mid(m_sentBefore); }
    QStringList printed() const { return printedLines().mid(m_printedBefore); }

    // One case of a correction that moves an event: its result, the row it
    // changed, the questions asked and the records sent.
    template <typename Case>
    void expectMove(const Case& c, const std::function<bool()>& correct)
    {
        const QStringList before = storedRows();
        forgetOutputs();
        asked.clear();
        answerAll(c.sure);
        EXPECT_EQ(correct(), c.result);
        const QString after = storedRows().value(c.row);
        // Looks at the case's own row alone and gives an empty text if it stayed the same,
        // otherwise for example "3:8/2/0/0x20001" for row 3. A second row that the correction
        // annulled does not show here and has to be checked by the caller.
        const QString changed = after == before.value(c.row) ? QString() : QStringLiteral("%1:%2").arg(c.row).arg(after);
        EXPECT_EQ(changed.toStdString(), c.changedRow);
        EXPECT_EQ(joined(asked), c.asked);
        EXPECT_EQ(joined(sent()), c.sent);
    }

private:
    int m_sentBefore = 0;
    int m_printedBefore = 0;
};

// --- changeEvent ---

struct ChangeEventCase
{
    const char* what;
    int programType;
    qint64 flag;
    uint bib;
    bool clearStatus;
    bool print;
    const char* storedRow;
    const char* sent;
    const char* printed;
    // The PC-online configuration (-1: none).
    int pcOnlineConfiguration = -1;
    bool separatorPrinted = false;
};

TEST_F(EventCorrectionsTest, ChangeEventWithdrawsTheOldRecordAndAnnouncesTheNewOne)
{
    // In the first row a lap of bib 7 is given bib 12, run 2 and the stop channel. Its lap bit 0x2
    // gives way to the stop bit 0x4, and with 0x20000 added the stored flag is 0x20004. The old
    // record is withdrawn as "a 7" and the new one sent as "C 12". The annulled and the skipped
    // event have no such withdrawal, so a single record goes out for them.
    const ChangeEventCase cases[] = {
        {"a live lap becomes a stop of another bib", UI::RunningRace::SingleStartProgram, Lap, 12, false, true,
         "12/2/65535/0x20004", "a 7, C 12", "1 7, 4 12"},
        {"without printing", UI::RunningRace::SingleStartProgram, Lap, 12, false, false, "12/2/65535/0x20004",
         "a 7, C 12", ""},
        {"an annulled event comes back", UI::RunningRace::SingleStartProgram, Lap | ANN_FLAG, 12, true, true,
         "12/2/65535/0x20004", "0 12", "0 12"},
        {"a skipped event stays skipped", UI::RunningRace::SingleStartProgram, Lap | SKIPPED_FLAG, 12, false, true,
         "12/2/65535/0x28004", "S 12", "6 12"},
        {"PC-online: a bib below the last", UI::RunningRace::PcOnlineProgram, Lap, 59998, false, true,
         "59998/2/65535/0x20004", "a 7, K 59998", "1 7, 9 59998", 0},
        {"PC-online: the last bib", UI::RunningRace::PcOnlineProgram, Lap, 59999, false, true,
         "59999/2/65535/0x20004", "a 7, K 59999", "1 7, 0 59999", 0},
        {"PC-online: no bib", UI::RunningRace::PcOnlineProgram, Lap, 0, false, true, "0/2/65535/0x20004",
         "a 7, K 0", "1 7, 0 0", 0},
        {"vintage cars: the passage's separator", UI::RunningRace::PcOnlineProgram, Lap, 12, false, true,
         "12/2/65535/0x20004", "a 7, K 12", "9 12", POEnum::AUTOSTORICHE, true},
    };
    for (const ChangeEventCase& c : cases) {
        SCOPED_TRACE(c.what);
        race->setProgramType(c.programType);
        race->setPcOnlineConfiguration(c.pcOnlineConfiguration);
        // Each case stores an event of its own, and the rows of earlier cases stay in the file.
        // That is why the row number is taken from the event and not written into the table.
        EventPtr event = model->store(boost::none, 7, 1, 1, 1, qint64(1000), c.flag);
        ASSERT_TRUE(event);
        const int row = int(event->RowIndex());
        // Comes after the store so that anything sent or printed for the new event is not counted
        // as an effect of the correction.
        forgetOutputs();
        ASSERT_TRUE(model->changeEvent(event, c.bib, 2, StopChannel, c.clearStatus, c.print));
        EXPECT_EQ(storedRows().value(row).toStdString(), c.storedRow);
        EXPECT_EQ(joined(sent()), c.sent);
        EXPECT_EQ(joined(printed()), c.printed);
        // This searches the whole paper, which is not cleared between cases. Once the separator
        // has been printed it would be found in each later case too, so the case that expects it
        // has to stay last.
        const bool separator = paper.lines().contains(QStringLiteral("________________________"));
        EXPECT_EQ(separator, c.separatorPrinted);
    }
    EventPtr none;
    EXPECT_FALSE(model->changeEvent(none, 1, 1, 0, false, true));
}

// --- Bib number ---

struct BibCase
{
    const char* what;
    int row;
    const char* typed;
    bool result;
    // The rows of the race file afterwards that differ from the fixture's,
    // as "row:bib/run/channel/flag".
    const char* changedRows;
    const char* sent;
    const char* printed;
    // The defaults from here on describe a correction that asks nothing and logs nothing. If a
    // question does come up, F5 leaves things as they are and a yes-or-no question is answered
    // with no.
    const char* asked = "";
    int answerKey = Qiv3Enum::QKEY_F5;
    bool sure = false;
    const char* changeLog = "";
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BibCase& c, std::ostream* out)
{
    *out << c.what;
}

// The base class is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second copy of the Test base.
class BibCorrectionTest : public EventCorrectionsTest, public ::testing::WithParamInterface<BibCase>
{
};

TEST_P(BibCorrectionTest, ChangesTheBibAsTheOperatorTypedAndAnswered)
{
    const BibCase& c = GetParam();
    const QStringList before = storedRows();
    answerAll(c.sure);
    // There are two kinds of question. This one offers several keys and gets the key pressed, as
    // for "7 exists!"; the one set by answerAll is a plain yes or no, as for the annulment of a
    // previous start.
    answerQuestion = [&c](const QString&, const QStringList&) { return c.answerKey; };
    EXPECT_EQ(model->changeBibNumberFromListView(c.row, QString::fromLatin1(c.typed)), c.result);
    QStringList changed;
    const QStringList after = storedRows();
    // All rows are compared, so a correction that also annuls another event shows both changes, as
    // in "0:7/1/0/0x20021, 3:7/1/0/0x20001".
    for (int index = 0; index < after.size(); ++index) {
        if (after.at(index) != before.value(index))
            changed.append(QStringLiteral("%1:%2").arg(index).arg(after.at(index)));
    }
    EXPECT_EQ(joined(changed), c.changedRows);
    EXPECT_EQ(joined(sent()), c.sent);
    EXPECT_EQ(joined(printed()), c.printed);
    EXPECT_EQ(joined(asked), c.asked);
    // Covers the corrected row alone; the annulment of another row is visible in the changed rows
    // but not here.
    EXPECT_EQ(joined(changeLog(c.row)), c.changeLog);
    EXPECT_TRUE(infoMessages.isEmpty());
}

// The log shows flags in decimal. For a free bib, 1 becomes 131073, which is 0x20001: the start
// bit and 0x20000. For the annulled start, 33 (0x21) becomes 131073 as well, because the annulment
// bit 0x20 goes. Typing 0 gives 163841 (0x28001), where 0x8000 marks the skipped event, and the
// bib is stored as 1, not as 0. A refused entry leaves rows, records and paper unchanged, even
// after a question was asked.
INSTANTIATE_TEST_SUITE_P(
    BibNumber, BibCorrectionTest,
    ::testing::Values(
        BibCase{"a free bib", 3, "12", true, "3:12/1/0/0x20001", "a 8, C 12", "1 8, 4 12", "", 0, false,
                "Flag 1>131073, BibNumber 8>12"},
        BibCase{"the same bib on a live event", 3, "8", false, "", "", ""},
        BibCase{"the same bib on an annulled event: live again", 5, "9", true, "5:9/1/0/0x20001", "0 9", "0 9", "",
                0, false, "Flag 33>131073"},
        BibCase{"0 skips the event", 3, "0", true, "3:1/1/0/0x28001", "a 8, S 1", "6 1", "", 0, false,
                "Flag 1>163841, BibNumber 8>1"},
        BibCase{"not a number", 3, "8a", false, "", "", ""},
        BibCase{"negative", 3, "-4", false, "", "", ""},
        BibCase{"beyond the last athlete", 3, "60000", false, "", "", ""},
        BibCase{"empty outside PC-online", 3, "", false, "", "", ""},
        BibCase{"the bib of a start already given: left", 3, "7", false, "", "", "", "7 exists!"},
        BibCase{"the bib of a start already given: its start annulled", 3, "7", true,
                "0:7/1/0/0x20021, 3:7/1/0/0x20001", "a 8, C 7", "1 8, 4 7", "7 exists!", Qiv3Enum::QKEY_F3, false,
                "Flag 1>131073, BibNumber 8>7"},
        BibCase{"an annulled event onto a live start: asked, refused", 5, "7", false, "", "", "",
                "Annul previous START (00:00:02.00_00)"},
        BibCase{"an annulled event onto a live start: annulled first", 5, "7", true,
                "0:7/1/0/0x20021, 5:7/1/0/0x20001", "a 7, 0 7", "1 7, 0 7", "Annul previous START (00:00:02.00_00)",
                0, true, "Flag 33>131073, BibNumber 9>7"}));

TEST_F(EventCorrectionsTest, ABibCorrectionRanksAndPrintsTheBibsResult)
{
    // Row 4 is the stop of bib 8. Moving it to bib 12 must ask for exactly one new ranking, even
    // though two bibs are affected.
    ASSERT_TRUE(model->changeBibNumberFromListView(4, QStringLiteral("12")));
    EXPECT_EQ(ranking().redoRequests().size(), 1);
    // The stop of bib 12 is printed as its result: bib 12 has no start, so
    // the result holds no time and the paper shows none.
    EXPECT_EQ(timeBlocks(), "");
}

// A lap whose number completes the bib's laps becomes its stop.
TEST_F(EventCorrectionsTest, AGenericLapTakesTheNextLapOrBecomesTheStop)
{
    race->setLapToBeStop(2);
    const auto generic = [this](uint bib) {
        return model->store(boost::none, bib, 1, Qiv3Enum::QLAP_GENERIC, 1, qint64(90 * Second), Lap);
    };
    EventPtr notRunning = generic(3);
    // A generic lap takes its number from the bib's earlier passages. Without a start for bib 10
    // there is nothing to count from, so the correction is refused and the lap keeps bib 3 and its
    // generic channel.
    EXPECT_FALSE(model->changeBibNumberFromListView(int(notRunning->RowIndex()), QStringLiteral("10")))
        << "bib 10 has not started";
    EXPECT_EQ(storedRows().last(), row(3, 1, Qiv3Enum::QLAP_GENERIC, Lap | Owner));

    // Gives bib 10 a start at 80 s and lap 1 at 85 s. The generic passage at 90 s is then lap 2,
    // and since setLapToBeStop was given 2, it is stored on the stop channel with the stop bit in
    // place of the lap bit.
    model->store(boost::none, 10, 1, 0, 1, qint64(80 * Second), Start);
    model->store(boost::none, 10, 1, 1, 1, qint64(85 * Second), Lap);
    EventPtr second = generic(3);
    ASSERT_TRUE(model->changeBibNumberFromListView(int(second->RowIndex()), QStringLiteral("10")));
    EXPECT_EQ(storedRows().last(), row(10, 1, StopChannel, Stop | Owner)) << "lap 2 of 2: the stop";
    ASSERT_FALSE(paper.lines().isEmpty());
    // Other lines may be printed along with the correction, so the notice is picked out by its
    // text, and there must be exactly one.
    const QStringList notices = paper.lines().filter(QStringLiteral(" >>> STOP"));
    ASSERT_EQ(notices.size(), 1) << joined(paper.lines());
    EXPECT_TRUE(notices.first().startsWith(QStringLiteral("N 10 "))) << notices.first().toStdString();
}

TEST_F(EventCorrectionsTest, AnEmptyBibClearsTheNumberOnlyInPcOnline)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    // Both the program type and a program object are set up for this mode. The same empty text is
    // refused for row 3 in the bib table above, where the race is in its default mode.
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    ASSERT_TRUE(model->changeBibNumberFromListView(5, QString()));
    EXPECT_EQ(storedRows().value(5), row(0, 1, 0, Start | Owner)) << "the status cleared";
    EXPECT_EQ(joined(printed()), "0 0");
}

// --- Run and logical channel ---

struct MoveCase
{
    const char* what;
    int row;
    const char* first;
    // Used for run corrections alone, where it carries the typed phase; the channel cases leave it
    // empty and do not pass it on.
    const char* second;
    bool sure;
    bool result;
    const char* changedRow;
    const char* asked;
    const char* sent;
};

TEST_F(EventCorrectionsTest, RunAndChannelCorrectionsAskAboutTheEventHoldingThePlace)
{
    // Run 3 typed with phase 2 is stored as run 102, so both phases share one column and the upper
    // limit applies to the combined number. That is how 950 can be refused in the second phase.
    // Typing the present run counts as no change and returns false.
    const MoveCase runs[] = {
        {"another run", 3, "2", "", false, true, "3:8/2/0/0x20001", "", "a 8, C 8"},
        {"the second phase", 4, "3", "2", false, true, "4:8/102/65535/0x20004", "", "a 8, C 8"},
        {"the run it is in", 0, "1", "", false, false, "", "", ""},
        {"run 0", 0, "0", "", false, false, "", "", ""},
        {"not a number", 0, "x", "", false, false, "", "", ""},
        {"beyond the last run", 0, "1000", "", false, false, "", "", ""},
        {"beyond the last run in the second phase", 0, "950", "2", false, false, "", "", ""},
    };
    for (const MoveCase& c : runs) {
        SCOPED_TRACE(c.what);
        expectMove(c, [&] {
            return model->changeRunFromListView(c.row, QString::fromLatin1(c.first), QString::fromLatin1(c.second));
        });
    }
    // Takes back the two moves made above, so that the channel cases start from the fixture's
    // places. Both rows are first put on the stop channel and row 3 then returns to channel 0. The
    // model is opened again because the SQL went past it.
    exec(QStringLiteral("UPDATE Events SET Run = 1, LogicalChannel = 65535 WHERE RowIndex IN (3, 4)"));
    exec(QStringLiteral("UPDATE Events SET LogicalChannel = 0 WHERE RowIndex = 3"));
    openModel();

    // The order matters: the first case refuses the annulment and leaves the stop in row 2 alive,
    // so the second can meet the same stop and annul it. Its records are the withdrawal of the
    // stop, the withdrawal of the lap, and the lap announced again as the new stop.
    const MoveCase channels[] = {
        {"onto the stop: refused", 1, "65535", "", false, false, "", "Annul previous STOP (00:00:04.00_00)", ""},
        {"onto the stop: the stop annulled", 1, "65535", "", true, true, "1:7/1/65535/0x20004",
         "Annul previous STOP (00:00:04.00_00)", "a 7, a 7, C 7"},
        {"a free lap", 4, "3", "", false, true, "4:8/1/3/0x20002", "", "a 8, C 8"},
        {"the channel it is on", 0, "0", "", false, false, "", "", ""},
        {"not a number", 0, "lap", "", false, false, "", "", ""},
        {"beyond the last lap", 0, "61441", "", false, false, "", "", ""},
        {"the auxiliary channel", 0, "65534", "", false, false, "", "", ""},
    };
    for (const MoveCase& c : channels) {
        SCOPED_TRACE(c.what);
        expectMove(c, [&] { return model->changeLogicalChannelFromListView(c.row, QString::fromLatin1(c.first)); });
    }
    // The annulled stop lies in row 2 while the case was about row 1, so expectMove could not see
    // it.
    EXPECT_EQ(storedRows().value(2), row(7, 1, StopChannel, Stop | ANN_FLAG | Owner));
    // Two run changes and two channel changes succeeded above. The refused ones must not ask for a
    // new ranking.
    EXPECT_EQ(ranking().redoRequests().size(), 4) << "one per run and channel change made";
}

// The worker reads the race's own events list: the correction goes through
// that list, so that the worker finds the moved passage and prints it again.
TEST_F(EventCorrectionsTest, TheRunOfAVintageCarPassageMovesWithAllItsEventsAndIsPrintedAgain)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    race->setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
    race->setProgram(std::make_unique<UI::PrgPcOnline>(race.data()));
    auto* program = UI::programOf<UI::PrgPcOnline>(race);
    ASSERT_NE(program, nullptr);
    // The worker is created on the program that already sits in the race, which is why the program
    // is installed first and then fetched back with its own type.
    program->setPcOnlineThread(std::make_unique<UI::PcOnlineThread>(program));
    race->setEventsModel(std::make_unique<EventsListModelEx>(race.data()));
    EventsListModelEx& own = *race->eventsModel();
    // The printer gets the same list that the correction runs on. It holds a plain pointer to it,
    // which is taken back at the end of the test.
    printer.setModels(&own, nullptr, nullptr, nullptr, nullptr);
    EventsListModelEx::NewEventFields fields;
    // The two events of bib 20 have aux 4 and lie on channels 1 and 2. Bib 21 has aux 5 on channel
    // 1 of the same run, so it would be caught by a move that went by run and channel alone.
    fields.ticks = 100 * Second;
    fields.aux = 4;
    const EventPtr tube1 = own.store(boost::none, 20, 1, 1, 1, Lap, fields);
    own.store(boost::none, 20, 1, 2, 1, Lap, fields);
    fields.aux = 5;
    own.store(boost::none, 21, 1, 1, 1, Lap, fields);
    forgetOutputs();
    paper.clear();

    // The correction names one event, yet both events of bib 20 have to follow it to run 2. The
    // rows from 6 on are the three stored here, after the six of the fixture.
    ASSERT_TRUE(own.changeRunFromListView(int(tube1->RowIndex()), QStringLiteral("2"), QString()));
    EXPECT_EQ(rows(storedRows().mid(6)), "20/2/1/0x20002 20/2/2/0x20002 21/1/1/0x20002");
    // Each event is withdrawn and announced again before the next one is touched, which gives two
    // pairs and not two withdrawals followed by two announcements.
    EXPECT_EQ(joined(sent()), "a 20, K 20, a 20, K 20");
    // The worker prints the passage again between two rules: the run line,
    // then its two events; the other car's passage is not printed.
    QStringList lines = paper.lines();
    for (QString& line : lines)
        line = line.trimmed();
    // Blank lines and outer spaces are removed, so the check concerns the content and order of the
    // lines and not the spacing of the page. The time 00:01:40 is the 100 seconds given to both
    // events.
    lines.removeAll(QString());
    const QString rule(24, QLatin1Char('_'));
    EXPECT_EQ(lines, (QStringList{rule, QStringLiteral("Run 2"), QStringLiteral("20 M1  00:01:40.0000"),
                                  QStringLiteral("20 T2  00:01:40.0000"), rule}));
    EXPECT_TRUE(ranking().redoRequests().isEmpty());
    printer.setModels(nullptr, nullptr, nullptr, nullptr, nullptr);
}

// --- Time of day and net time ---

TEST_F(EventCorrectionsTest, ATimeCorrectionMakesAKeyboardTimeAndBringsTheResultUpToDate)
{
    auto board = std::make_unique<UI::RunningDisplayboard>();
    // The board shows bib 8 in run 1, the very athlete whose stop is corrected below, so the
    // correction concerns what is on display.
    board->setBoardAthlete(8u, 1);
    board->setModeWord(0x200);
    race->setDisplayboard(std::move(board));
    ranking().setRankingUpdated(true);
    // Sets bit 256 on the stop, the not-arrived status, to show that a corrected time clears it.
    // The call of changeLog after this discards the entry that the SQL itself produced.
    exec(QStringLiteral("UPDATE Events SET Flag = Flag | 256 WHERE RowIndex = 4"));
    openModel();
    changeLog(4);

    ASSERT_TRUE(model->changeTicksFromListView(4, QStringLiteral("10:00:00.0000"), QString()));
    EXPECT_EQ(storedRows().value(4), row(8, 1, StopChannel, Stop | KEYB_FLAG | Owner)) << "not-arrived cleared";
    // The old time is 300000 ticks, the 6 seconds of row 4. The old flag 260 is 256 + 4, not
    // arrived and stop; the new one, 131140, is 0x20044: the stop bit, the keyboard bit 0x40 and
    // 0x20000.
    EXPECT_EQ(joined(changeLog(4)), "Ticks 300000>1800000000, Flag 260>131140");
    EXPECT_EQ(joined(sent()), "K 8");
    EXPECT_EQ(joined(printed()), "5 8");
    ASSERT_EQ(ranking().purges().size(), 1);
    EXPECT_EQ(ranking().purges().first().bibNumber, 8);
    EXPECT_EQ(ranking().displays().size(), 1);
    EXPECT_EQ(timeBlocks(), "8 STOP");
    const auto commands = UI::boardsOf(*race)->sentCommands();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands.at(0).code, 0x201u);
    EXPECT_EQ(commands.at(1).code, 0x80u);
    EXPECT_EQ(commands.at(1).bibNumber, boost::optional<uint>(8));

    forgetOutputs();
    // Entering the time already stored counts as success but sends nothing.
    // changeNetTimeFromListView answers the same situation with false, so callers cannot treat the
    // two results alike.
    EXPECT_TRUE(model->changeTicksFromListView(4, QStringLiteral("10:00:00.0000"), QString())) << "the same time";
    EXPECT_EQ(joined(sent()), "");

    // A board following the athlete on course: its running time stops and
    // the board is cleared first.
    static int timerStops = 0;
    // The hook belongs to the class and not to one model, so it is removed right after the call it
    // is meant for. The counter is static so that a lambda without captures can reach it.
    EventsListModelEx::setRunningTimeTimerStop([] { ++timerStops; });
    UI::boardsOf(*race)->setModeWord(0x20);
    ASSERT_TRUE(model->changeTicksFromListView(4, QStringLiteral("10:00:01"), QString()));
    EventsListModelEx::setRunningTimeTimerStop(nullptr);
    EXPECT_EQ(timerStops, 1);
    // Two commands were sent by the first correction, so index 2 is the first one of this
    // correction: 0x40 goes out before the command that follows it.
    EXPECT_EQ(UI::boardsOf(*race)->sentCommands().value(2).code, 0x40u);
    UI::boardsOf(*race)->setModeWord(0);
    ASSERT_TRUE(model->changeTicksFromListView(4, QStringLiteral("10:00:02"), QString()));
    // Four in total: two from each of the first two real corrections. The repeated time and the
    // mode word 0 added none.
    EXPECT_EQ(UI::boardsOf(*race)->sentCommands().size(), 4) << "any other mode: nothing for the board";
}

TEST_F(EventCorrectionsTest, ATimeTextThatIsNoTimeOfDayIsRefused)
{
    const QStringList before = storedRows();
    // Each pair is a typed time and a typed date. An hour past the day, letters, a negative time
    // and an empty text are refused, and so is an impossible date without a time. Both ways of
    // entering a time have to agree on this.
    const char* const refused[][2] = {{"25:00:00.0000", ""}, {"ab:cd", ""}, {"-01:00:00", ""},
                                      {"", ""},              {"", "40/13/2024"}};
    for (const auto& typed : refused) {
        SCOPED_TRACE(typed[0]);
        EXPECT_FALSE(model->changeTicksFromListView(4, QString::fromLatin1(typed[0]), QString::fromLatin1(typed[1])));
        EXPECT_FALSE(model->changeNetTimeFromListView(4, QString::fromLatin1(typed[0]), QString::fromLatin1(typed[1])));
    }
    EXPECT_FALSE(model->changeTicksFromListView(99, QStringLiteral("10:00:00"), QString())) << "no such row";
    expectUntouched(before);
}

TEST_F(EventCorrectionsTest, ANetTimeCountsFromTheBibsStart)
{
    // Bib 8 started at 5 s.
    ASSERT_TRUE(model->changeNetTimeFromListView(4, QStringLiteral("00:01:00.0000"), QString()));
    // The typed minute is added to the bib's start: 5 s + 60 s = 65 s, stored as 3250000 ticks.
    // What is stored is a time of day, not the net time itself.
    EXPECT_EQ(model->get(4)->Ticks(), boost::optional<qint64>(65 * Second));
    EXPECT_EQ(joined(sent()), "K 8");
    EXPECT_FALSE(model->changeNetTimeFromListView(4, QStringLiteral("00:01:00.0000"), QString()))
        << "the same time: false, unlike the time of day";
    EXPECT_FALSE(model->changeNetTimeFromListView(5, QStringLiteral("00:01:00.0000"), QString()))
        << "an annulled start has no start to count from";
}

TEST_F(EventCorrectionsTest, ShowJumpingKeepsTheStatusOfARetimedEventAndTheStopwatchTellsItsWorker)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    exec(QStringLiteral("UPDATE Events SET Flag = Flag | 256 WHERE RowIndex = 4"));
    openModel();
    ASSERT_TRUE(model->changeTicksFromListView(4, QStringLiteral("10:00:00"), QString()));
    // The not-arrived flag stays next to the new keyboard flag here, whereas the single-start race
    // above clears it for the same correction. No result is printed either.
    EXPECT_EQ(storedRows().value(4), row(8, 1, StopChannel, Stop | NA_FLAG | KEYB_FLAG | Owner));
    EXPECT_EQ(timeBlocks(), "");

    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    forgetOutputs();
    ASSERT_TRUE(model->changeTicksFromListView(2, QStringLiteral("10:00:00"), QString()));
    EXPECT_EQ(joined(printed()), "") << "the stopwatch prints no correction line";
    // The stopwatch is told through mailbox 3. Just the leading "13 " of the message is compared,
    // so the rest of its content is not fixed by this test.
    EXPECT_EQ(joined(takeMailbox(3)).substr(0, 3), "13 ");
}

// --- Aux2 ---

TEST_F(EventCorrectionsTest, Aux2IsAskedAboutInTheStopwatchAndClearedByAnEmptyText)
{
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    // The list views reach the correction through their proxy.
    UI::EventsListsProxyModel proxy;
    proxy.setSource(model.get());
    // Goes through the proxy, which has to hand the row and the text on to the model; the later
    // calls use the model directly.
    ASSERT_TRUE(proxy.changeAux2FromListView(2, QStringLiteral("5")));
    EXPECT_EQ(model->get(2)->Aux2(), boost::optional<qint64>(5));
    EXPECT_EQ(joined(sent()), "") << "no number before: nothing withdrawn";
    EXPECT_EQ(joined(takeMailbox(3)).substr(0, 3), "13 ");

    // A second stop of bib 7 in the same run is about to get the number that row 2 already has.
    // The question is asked and, with no answer arranged here, taken as a no, so the new event
    // stays without a number.
    EventPtr second = model->store(boost::none, 7, 1, StopChannel, 1, qint64(9 * Second), Stop);
    EXPECT_FALSE(model->changeAux2FromListView(int(second->RowIndex()), QStringLiteral("5")));
    EXPECT_EQ(joined(asked), "Number already exists, continue anyway");
    EXPECT_FALSE(model->get(int(second->RowIndex()))->Aux2());

    EXPECT_FALSE(model->changeAux2FromListView(2, QStringLiteral("five"))) << "not a number";
    EXPECT_EQ(model->get(2)->Aux2(), boost::optional<qint64>(5));
    // An empty text removes the number, while a text that is no number is refused and keeps it.
    // Zero is not used to mean "none": the column becomes absent.
    ASSERT_TRUE(model->changeAux2FromListView(2, QString()));
    EXPECT_FALSE(model->get(2)->Aux2());
    EXPECT_EQ(joined(sent()), "a 7") << "the record with the old number withdrawn";
    // Still the one question about the duplicate: neither the refused text nor the clearing asked
    // anything.
    EXPECT_EQ(asked.size(), 1);

    // One message, from the clearing. The first correction's message was taken out above, and the
    // two refused ones left none.
    EXPECT_EQ(takeMailbox(3).size(), 1);
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    forgetOutputs();
    // The value is larger than 32 bits can hold and must be stored whole. Outside the stopwatch
    // the number is stored without a serial record or a mailbox message.
    ASSERT_TRUE(model->changeAux2FromListView(2, QStringLiteral("6000000000")));
    EXPECT_EQ(model->get(2)->Aux2(), boost::optional<qint64>(6000000000LL));
    EXPECT_EQ(joined(sent()), "");
    EXPECT_TRUE(takeMailbox(3).isEmpty());
}

// --- Start time of a stopwatch bib ---

class StopwatchStartTest : public EventCorrectionsTest
{
protected:
    void SetUp() override
    {
        EventCorrectionsTest::SetUp();
        race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
        race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
        // The input box is a static function without access to the fixture, so this pointer leads
        // it to the running test. It is set before the hook is installed, and TearDown removes the
        // hook before it clears the pointer, so the box is never reached with a null pointer.
        s_box = this;
        EventsListModelEx::setOperatorInputBox(&inputBox);
    }
    void TearDown() override
    {
        EventsListModelEx::setOperatorInputBox(nullptr);
        s_box = nullptr;
        EventCorrectionsTest::TearDown();
    }

    static int inputBox(const QString& title, QString& text, const QStringList& keys, int inputMethod, int length,
                        const QString& mask)
    {
        // The text serves both ways: it brings the proposed value in and takes the typed one out.
        // It therefore has to be recorded before it is overwritten below.
        s_box->boxes.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(title, text, keys.join(QLatin1Char(',')))
                                .arg(inputMethod)
                                .arg(length)
                                .arg(mask));
        text = s_box->typed;
        return s_box->key;
    }

    static inline StopwatchStartTest* s_box = nullptr;
    QStringList boxes;
    QString typed;
    int key = 0;
};

TEST_F(StopwatchStartTest, TheStartTakesTheTypedTimeOfDayOnItsDay)
{
    // The start is moved to 01:00 on the fourth day, 13140000000 ticks. Typing 10:30 must replace
    // the time within that day and keep the three full days before it, which gives 14850000000. A
    // start on the first day could not show the difference.
    const qint64 fourthDayAtOne = 3 * UI::DateTime::QH24 + Hour;
    exec(QStringLiteral("UPDATE Events SET Ticks = ? WHERE RowIndex = 0"), {QVariant(fourthDayAtOne)});
    openModel();
    changeLog(0);
    typed = QStringLiteral("10:30:00.0000");
    key = Qiv3Enum::QKEY_F4;
    UI::EventsListsProxyModel proxy;
    proxy.setSource(model.get());
    ASSERT_TRUE(proxy.changeSimpleStopwatchStartTicksFromListView(7, 1));
    // The box proposes the time of day without the days. The keys are listed by position: three
    // unused ones, then Ok in the fourth place and Cancel in the fifth, which is why F4 confirms
    // and F5 leaves.
    EXPECT_EQ(joined(boxes), "Insert start time|01:00:00.0000|,,,Ok,Cancel|65536|8|00:00:00.0000;_");
    EXPECT_EQ(model->get(0)->Ticks(), boost::optional<qint64>(3 * UI::DateTime::QH24 + 10 * Hour + 30 * 60 * Second));
    EXPECT_EQ(storedRows().value(0), row(7, 1, 0, Start | KEYB_FLAG));
    EXPECT_EQ(joined(changeLog(0)), "Ticks 13140000000>14850000000, Flag 1>65");
    // The later events of the bib are sent again because their net times depend on the start.
    // Three records go out, but two lines are printed and two messages reach the mailbox.
    EXPECT_EQ(joined(sent()), "0 7, K 7, K 7") << "the start, then the lap and the stop";
    EXPECT_EQ(joined(printed()), "0 7, 0 7");
    EXPECT_EQ(takeMailbox(3).size(), 2);
    // The start's line is not forced: with times of day off only the other
    // line is printed.
    const int startLines = int(paper.lines().size());
    printer.setIsPrintCrono(false);
    typed = QStringLiteral("10:40:00.0000");
    ASSERT_TRUE(proxy.changeSimpleStopwatchStartTicksFromListView(7, 1));
    EXPECT_EQ(paper.lines().mid(startLines).filter(QRegularExpression(QStringLiteral("^#"))).size(), 1);
}

TEST_F(StopwatchStartTest, LeavingTheBoxOrTypingNoTimeChangesNothing)
{
    const QStringList before = storedRows();
    struct Case
    {
        const char* what;
        int key;
        const char* typed;
        bool result;
    };
    // Leaving the box returns true although nothing was changed, so true does not mean that a new
    // time was stored. False means that the typed text was not a time within the day, and 24:00:00
    // is already past it.
    const Case cases[] = {{"F5", Qiv3Enum::QKEY_F5, "10:30:00.0000", true},
                          {"Escape", Qiv3Enum::QKEY_ESCAPE, "10:30:00.0000", true},
                          {"closed otherwise", 0, "10:30:00.0000", true},
                          {"no time", Qiv3Enum::QKEY_F4, "ab", false},
                          {"beyond the day", Qiv3Enum::QKEY_F4, "24:00:00.0000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        key = c.key;
        typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(model->changeSimpleStopwatchStartTicksFromListView(7, 1), c.result);
    }
    EXPECT_FALSE(model->changeSimpleStopwatchStartTicksFromListView(30, 1)) << "no start";
    // One box for each of the five cases. The bib without a start was turned away before a box was
    // opened.
    EXPECT_EQ(boxes.size(), 5);
    expectUntouched(before);
}

// --- A refused write ---

struct RefusedCase
{
    const char* what;
    // Takes the model as an argument, so the table can be built before writes are refused and each
    // row can call a different correction.
    std::function<bool(EventsListModelEx&)> correction;
};

TEST_F(EventCorrectionsTest, ACorrectionWhoseWriteIsRefusedChangesAndAnnouncesNothing)
{
    // Questions are answered with yes, so that a correction which asks goes on to its write and
    // fails there and not at the question.
    answerAll(true);
    const RefusedCase cases[] = {
        {"bib", [](EventsListModelEx& m) { return m.changeBibNumberFromListView(3, QStringLiteral("12")); }},
        {"bib 0 (skip)", [](EventsListModelEx& m) { return m.changeBibNumberFromListView(3, QStringLiteral("0")); }},
        {"run", [](EventsListModelEx& m) { return m.changeRunFromListView(3, QStringLiteral("2"), QString()); }},
        {"channel", [](EventsListModelEx& m) { return m.changeLogicalChannelFromListView(4, QStringLiteral("3")); }},
        {"time of day",
         [](EventsListModelEx& m) { return m.changeTicksFromListView(4, QStringLiteral("10:00:00"), QString()); }},
        {"net time",
         [](EventsListModelEx& m) { return m.changeNetTimeFromListView(4, QStringLiteral("00:01:00"), QString()); }},
        {"aux2", [](EventsListModelEx& m) { return m.changeAux2FromListView(4, QStringLiteral("3")); }},
        {"changeEvent",
         [](EventsListModelEx& m) {
             // changeEvent takes the pointer itself, as the null case further up shows, so the
             // event is held in a named variable. The same goes for changeTick, which is called on
             // EventCorrections directly and not through the list model.
             EventPtr event = m.get(4);
             return m.changeEvent(event, 12, 1, 1, true, true);
         }},
        {"changeTick",
         [](EventsListModelEx& m) {
             EventPtr event = m.get(4);
             return EventCorrections(m).changeTick(event, 100 * Second);
         }},
    };
    // From here on the database refuses updates of events. As no case can change a row, all of
    // them work on the same untouched rows 3 and 4, in whatever order they come.
    refuseEventWrites("UPDATE");
    const QStringList before = storedRows();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        infoMessages.clear();
        EXPECT_FALSE(c.correction(*model));
        // The messages are cleared before each case, so this asks for exactly one message per
        // correction and not just for one somewhere along the way.
        EXPECT_EQ(joined(infoMessages), "ERROR: event not stored") << "the operator is told";
    }
    expectUntouched(before);
    EXPECT_TRUE(takeMailbox(3).isEmpty());
    EXPECT_TRUE(ranking().redoRequests().isEmpty());
}

// The other event was annulled to make way; the correction itself is then
// refused: the other event counts again.
TEST_F(EventCorrectionsTest, AnAnnulmentThatMadeWayForARefusedCorrectionIsUndone)
{
    answerAll(true);
    // The trigger refuses row 1 alone. The annulment of the stop in row 2 is therefore written,
    // and the move of the lap in row 1 fails after it, which is the order in which something has
    // to be undone.
    exec(QStringLiteral("CREATE TRIGGER refuseRow1 BEFORE UPDATE ON Events WHEN old.RowIndex = 1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(model->changeLogicalChannelFromListView(1, QStringLiteral("65535")));
    EXPECT_EQ(storedRows().value(1), row(7, 1, 1, Lap));
    // Asks the model first and the file next, because both took the annulment and both have to
    // lose it. A stop that were still annulled would have a flag ending in 24: the annulment bit
    // 0x20 and the stop bit 0x4.
    EXPECT_FALSE(model->get(2)->hasFlag(ANN_FLAG));
    EXPECT_FALSE(storedRows().value(2).endsWith(QStringLiteral("24"))) << storedRows().value(2).toStdString();
    EXPECT_EQ(joined(sent()), "a 7, 0 7") << "the lines get the stop back";
    EXPECT_EQ(joined(infoMessages), "ERROR: event not stored");
}

// --- Small services ---

TEST_F(EventCorrectionsTest, CountAndTheForerunnerMark)
{
    EXPECT_EQ(model->count(false), 6);
    EXPECT_EQ(model->count(true), 5) << "the annulled start does not count";

    // A lap of bib 7 marked as a forerunner's: its start is not one.
    EventPtr lap = model->store(boost::none, 7, 1, 2, 1, qint64(50 * Second), Lap | FORERUNNER_FLAG);
    // The lap claims to be a forerunner's, while the start of bib 7 in row 0 carries no such flag,
    // so the lap loses it. The result is read back through the model and not from the local
    // pointer.
    model->alignForerunnerFlag(0, 0, lap);
    EXPECT_FALSE(model->get(int(lap->RowIndex()))->hasFlag(FORERUNNER_FLAG));
    EventPtr none;
    // A null event has to be tolerated. There is nothing to compare, so it is enough that the call
    // returns.
    model->alignForerunnerFlag(7, 1, none);
    race->setIsGroupMode(true);
    EventPtr marked = model->store(boost::none, 7, 1, 3, 1, qint64(60 * Second), Lap | FORERUNNER_FLAG);
    model->alignForerunnerFlag(7, 1, marked);
    EXPECT_TRUE(model->get(int(marked->RowIndex()))->hasFlag(FORERUNNER_FLAG)) << "group mode: left alone";
}

// The printed line of a lap that became the finish names the bib and the lap
// in their places and ends the printer's line.
TEST(LapBecameStopLineTest, NamesTheBibAndTheLap)
{
    // The lap is padded to two places, so 3 is printed as " 3" and 15 fills the field. The bib has
    // no padding: 1 and 9999 both stand directly between single spaces. The carriage return and
    // line feed are part of the text, so a caller must not add its own.
    const std::vector<std::tuple<uint, uint, const char*>> cases{
        {12, 3, "N 12 LAP  3 >>> STOP\r\n"},
        {1, 15, "N 1 LAP 15 >>> STOP\r\n"},
        {9999, 1, "N 9999 LAP  1 >>> STOP\r\n"},
    };
    for (const auto& [bib, lap, expected] : cases)
        EXPECT_EQ(UI::EventsListModelEx::lapBecameStopLine(bib, lap).toStdString(), expected) << bib << " " << lap;
}

} // namespace
} // namespace Kx::Qiv3::Test
