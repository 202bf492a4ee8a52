// The show jumping worker's bib and run entry on real race files: a pair
// already in memory while a horse is on course, the operator's boxes for a
// taken pair (new run, deletion of both phases, the result on the boards,
// the exchange with another bib, quit), the Alt shortcut to a horse still
// on course, the move of a started horse's events to a corrected bib, and
// the choice of a bib in the lists of the timing screen.
#include "showjumpingworkerfixture.h"

#include "workertestsupport.h"

#include "core/showjumpingruns.h"
#include "ranking/rankingslistmodelex.h"

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

class ShowJumpingEntryTest : public ShowJumpingWorkerTest
{
protected:
    void SetUp() override
    {
        ShowJumpingWorkerTest::SetUp();
        UI::ShowJumpingThread::setRunningDisplayStopMs(0);
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<ScriptedKeypad>();
            keypad = pad.get();
            return pad;
        };
        workers->queueTypedKey = [this](int key, qint64) {
            noted << QStringLiteral("typed(%1)").arg(QChar(key));
            return true;
        };
        UI::setProgramWorkerHooks(workers);
        UI::EventsListModelEx::setOperatorBoxes(&s_entryBoxes);
        UI::EventsListModelEx::setOperatorInputBox(&typeSubstitute);
        s_keys.clear();
        s_offered.clear();
        s_typed.clear();
        s_inputKey = 0;
    }
    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        UI::ShowJumpingThread::setRunningDisplayStopMs(UI::ShowJumpingThread::DefaultRunningDisplayStopMs);
        ShowJumpingWorkerTest::TearDown();
    }

    Worker& open(S::Status status)
    {
        Worker& worker = openWorker(status);
        board().setStopHold(600);
        board().setLapHold(400);
        return worker;
    }

    EventPtr store(uint bib, uint run, uint channel, qint64 flag, qint64 offset)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + offset;
        fields.ticksAux = qint64(0);
        fields.timeCorrection = qint64(0);
        fields.penalty = 0.0;
        EventPtr event = race().eventsModel()->store(boost::none, bib, run, channel, 1, flag, fields);
        if (!event)
            throw std::runtime_error("event refused");
        return event;
    }
    // A finished first phase of the bib: start and stop.
    void finished(uint bib, uint run)
    {
        store(bib, run, P::QSTART, 0, 0);
        store(bib, run, P::QSTOP, 0, 60 * Second);
    }

    // bib/run/channel/annulled of the stored events, as sqlite3 reads them.
    std::string pairs() const
    {
        return eventsValue(QStringLiteral("group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || "
                                          "(CASE WHEN Flag & 32 THEN 'x' ELSE '' END), ' ')"));
    }

    static int askEntryQuestion(const QString& title, const QStringList& keys, int, int)
    {
        s_asked << title;
        s_keys = keys;
        return s_answer;
    }
    static int typeSubstitute(const QString& title, QString& text, const QStringList&, int, int, const QString&)
    {
        s_asked << title;
        s_offered = text;
        text = s_typed;
        return s_inputKey;
    }
    // The worker's keypad.
    ScriptedKeypad* keypad = nullptr;
    static inline QStringList s_keys;
    static inline QString s_offered;
    static inline QString s_typed;
    static inline int s_inputKey = 0;
    static inline const UI::EventsListModelEx::OperatorBoxes s_entryBoxes{&askSure, &askEntryQuestion};
};

const char* const Taken9 = "The competitor n.9 run n.1 already present in memory";

// While a horse is on course a taken pair is only told.
TEST_F(ShowJumpingEntryTest, ATakenPairWhileAHorseIsOnCourseIsOnlyTold)
{
    for (const S::Status status : {S::HORSE_RUNNING, S::COUNTDOWN, S::HORSE_ARRIVED}) {
        SCOPED_TRACE(int(status));
        Worker& worker = open(status);
        finished(9, 1);
        QSignalSpy bibs(&worker, &UI::ShowJumpingThread::bibNumberChanged);
        worker.setBibNumberAndRun(9, 1, false);
        EXPECT_EQ(infoMessages, QStringList{Taken9});
        EXPECT_TRUE(s_asked.isEmpty());
        EXPECT_EQ(worker.bibNumber(), 7U);
        EXPECT_EQ(lastText(bibs), "7");
        infoMessages.clear();
        closeCase();
    }
}

struct BoxCase
{
    const char* name;
    // The events of bib 9 besides its finished run 1.
    std::vector<std::tuple<uint, uint, qint64>> extra;
    int answer;
    const char* typed;
    int inputKey;
    uint bib;
    uint run;
    const char* stored;
    std::string boards;
    const char* serial;
    const char* info;
    // An exchange shows both pairs' events on the paper: annulled under the
    // old number, substituted under the new one.
    const char* printed = "";
};

class BoxTest : public ShowJumpingEntryTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(BoxTest, TheOperatorsAnswer)
{
    const BoxCase& c = GetParam();
    Worker& worker = open(S::IDLE);
    finished(9, 1);
    for (const auto& [run, channel, flag] : c.extra)
        store(9, run, channel, flag, 2 * Second);
    store(5, 1, P::QSTART, 0, 3 * Second);
    clearOutputs();
    const int boardsBefore = board().sentCommands().size();
    s_answer = c.answer;
    s_typed = QString::fromLatin1(c.typed);
    s_inputKey = c.inputKey;
    worker.setBibNumberAndRun(9, 100, false);
    ASSERT_FALSE(s_asked.isEmpty());
    EXPECT_EQ(s_asked.first(), Taken9);
    EXPECT_EQ(s_keys, (QStringList{"New Run", "Delete Old", "Display", "Substitute", "Quit"}));
    EXPECT_EQ(worker.bibNumber(), c.bib);
    EXPECT_EQ(race().currentRun(), c.run);
    EXPECT_EQ(pairs(), c.stored);
    EXPECT_EQ(boardCommands(boardsBefore), c.boards);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(infoMessages.join(QLatin1Char('|')).toStdString(), c.info);
    EXPECT_EQ(printed(), c.printed);
}

// The boards as the competitor is made ready: cleared, then the athlete.
const std::string Prepared = "66/65531/-/- 37/65531/-/-";

INSTANTIATE_TEST_SUITE_P(
    SetBibNumberAndRun, BoxTest,
    ::testing::Values(
        BoxCase{"NewRun", {}, P::QKEY_F1, "", 0, 9, 2, "9/1/0 9/1/65535 5/1/0", Prepared, "", ""},
        // A phase-2 start counts as its first phase's run.
        BoxCase{"NewRunAfterAPhase2", {{100, 0, 0}}, P::QKEY_F1, "", 0, 9, 2, "9/1/0 9/1/65535 9/100/0 5/1/0",
                Prepared, "", ""},
        BoxCase{"NewRunWithoutAFreeRun", {{99, 0, 0}}, P::QKEY_F1, "", 0, 7, 1, "9/1/0 9/1/65535 9/99/0 5/1/0", "",
                "", "No race available!"},
        BoxCase{"DeleteOldOverBothPhases", {{100, 0, 0}, {100, 65535, 0}, {1, 65535, AUX_BIT_FLAG}}, P::QKEY_F2, "", 0,
                9, 1, "9/1/0x 9/1/65535x 9/100/0x 9/100/65535x 9/1/65535x 5/1/0", Prepared,
                "a@0 a@65535 a@0 a@65535", ""},
        BoxCase{"DisplayAPhase2Start", {{100, 0, 0}}, P::QKEY_F3, "", 0, 7, 1, "9/1/0 9/1/65535 9/100/0 5/1/0",
                "66/65531/-/- 128/65535/600/400 " + Prepared, "", ""},
        BoxCase{"DisplayTheStop", {}, P::QKEY_F3, "", 0, 7, 1, "9/1/0 9/1/65535 5/1/0",
                "66/65531/-/- 128/65535/600/400 " + Prepared, "", ""},
        BoxCase{"SubstituteAccepted", {}, P::QKEY_F4, "12", P::QKEY_F4, 9, 1, "12/1/0 12/1/65535 5/1/0",
                Prepared, "a@0 a@65535 C@0 C@65535", "",
                "#1     R1 P1 START      |AN 9     10:00:00.00_00|#2     R1 P1 STOP       |AN 9     10:01:00.00_00|"
                "#1     R1 P1 START      |SU 12    10:00:00.00_00|#2     R1 P1 STOP       |SU 12    10:01:00.00_00|"},
        BoxCase{"SubstituteTaken", {}, P::QKEY_F4, "5", P::QKEY_ENTER, 7, 1, "9/1/0 9/1/65535 5/1/0", "", "",
                "The competitor n.5 run n.1 already present in memory"},
        BoxCase{"SubstituteCancelled", {}, P::QKEY_F4, "12", P::QKEY_F5, 7, 1, "9/1/0 9/1/65535 5/1/0", "", "", ""},
        BoxCase{"SubstituteZero", {}, P::QKEY_F4, "0", P::QKEY_F4, 7, 1, "9/1/0 9/1/65535 5/1/0", "", "",
                "N.0 is no bib number: from 1 to 59999"},
        BoxCase{"SubstituteBeyondTheAthletes", {}, P::QKEY_F4, "60000", P::QKEY_RETURN, 7, 1,
                "9/1/0 9/1/65535 5/1/0", "", "", "N.60000 is no bib number: from 1 to 59999"},
        BoxCase{"Quit", {}, P::QKEY_F5, "", 0, 7, 1, "9/1/0 9/1/65535 5/1/0", "", "", ""},
        BoxCase{"NotShown", {}, 0, "", 0, 7, 1, "9/1/0 9/1/65535 5/1/0", "", "", ""}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// Escape and Quit leave the box with the bib and run shown again; a box
// answered with no key changes nothing.
TEST_F(ShowJumpingEntryTest, EscapeLeavesTheBoxAsQuit)
{
    struct Case
    {
        const char* name;
        int answer;
        bool republished;
    };
    for (const Case& c : {Case{"Escape", P::QKEY_ESCAPE, true}, Case{"Quit", P::QKEY_F5, true},
                          Case{"no key", 0, false}}) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING);
        finished(9, 1);
        clearOutputs();
        s_answer = c.answer;
        QSignalSpy bibs(&worker, &UI::ShowJumpingThread::bibNumberChanged);
        QSignalSpy runs(&worker, &UI::ShowJumpingThread::runChanged);
        worker.setBibNumberAndRun(9, 1, false);
        EXPECT_EQ(s_asked.join(QLatin1Char('|')).toStdString(), Taken9);
        EXPECT_EQ(worker.bibNumber(), 7U);
        EXPECT_EQ(race().currentRun(), 1U);
        EXPECT_EQ(lastText(bibs), c.republished ? "7" : "<none>");
        EXPECT_EQ(lastText(runs), c.republished ? "1" : "<none>");
        EXPECT_EQ(pairs(), "9/1/0 9/1/65535");
        EXPECT_EQ(printed(), "");
        s_asked.clear();
        closeCase();
    }
}

// Display shows the stored result on the boards with every field: cleared
// with the worker's status and the current bib's presence, then the found
// event's bib and run on the stop channel in the race's display mode.
TEST_F(ShowJumpingEntryTest, DisplayedResultsReachTheBoardsWhole)
{
    struct Case
    {
        const char* name;
        bool phase2;
        uint shownRun;
    };
    const Case cases[] = {
        {"a phase-2 start", true, 100},
        {"the stop", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        finished(9, 1);
        if (c.phase2)
            store(9, 100, P::QSTART, 0, 2 * Second);
        const int before = board().sentCommands().size();
        s_answer = P::QKEY_F3;
        worker.setBibNumberAndRun(9, 1, false);
        const auto sent = board().sentCommands();
        ASSERT_GE(sent.size(), before + 2);
        QStringList whole;
        for (int index = before; index < before + 2; ++index) {
            const auto& command = sent[index];
            whole << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                         .arg(command.board)
                         .arg(command.code)
                         .arg(command.bibNumber ? QString::number(*command.bibNumber) : QStringLiteral("-"))
                         .arg(command.run)
                         .arg(command.logicalChannel)
                         .arg(command.displayMode)
                         .arg(command.value ? QString::number(*command.value) : QStringLiteral("-"))
                         .arg(command.flag ? 1 : 0)
                         .arg(command.stopPause ? QString::number(*command.stopPause) : QStringLiteral("-"));
        }
        const QString idle = QString::number(int(S::IDLE));
        EXPECT_EQ(whole.join(QLatin1Char(' ')),
                  QStringLiteral("0/66/0/0/65531/8/%1/1/- 0/128/9/%2/65535/%3/%1/1/600")
                      .arg(idle)
                      .arg(c.shownRun)
                      .arg(uint(race().displayMode())));
        EXPECT_EQ(worker.bibNumber(), 7U);
        EXPECT_EQ(race().currentRun(), 1U);
        closeCase();
    }
}

// A first event that is a start not arrived gets three keys only.
TEST_F(ShowJumpingEntryTest, AStartNotArrivedOffersNewRunDeleteOldAndQuit)
{
    Worker& worker = open(S::WAITING);
    store(9, 1, P::QSTART, NA_FLAG, 0);
    clearOutputs();
    const int boardsBefore = board().sentCommands().size();
    s_answer = P::QKEY_F3;
    worker.setBibNumberAndRun(9, 1, true);
    EXPECT_EQ(s_keys, (QStringList{"New Run", "Delete Old", "", "", "Quit"}));
    EXPECT_EQ(worker.bibNumber(), 7U);
    EXPECT_EQ(boardCommands(boardsBefore), "");
}

// With Alt a pair that started and has no stop is taken up at once; one
// with a stop still asks.
TEST_F(ShowJumpingEntryTest, AltTakesUpAStartedPairWithoutStop)
{
    Worker& worker = open(S::IDLE);
    store(9, 1, P::QSTART, 0, 0);
    finished(8, 1);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    worker.setBibNumberAndRun(9, 1, true);
    EXPECT_TRUE(s_asked.isEmpty());
    EXPECT_EQ(worker.bibNumber(), 9U);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = 'CurrentBibNumber'")), "9");
    QVariant a;
    QVariant b;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::RestoreRunCommand, a, b, false));
    s_answer = P::QKEY_F5;
    worker.setBibNumberAndRun(8, 1, true);
    EXPECT_EQ(s_asked, QStringList{"The competitor n.8 run n.1 already present in memory"});
    EXPECT_EQ(worker.bibNumber(), 9U);
}

// A free bib typed for a horse that started takes its events of both
// phases along; the horse stays in phase 2 and the move is printed.
TEST_F(ShowJumpingEntryTest, AStartedHorsesEventsGoToTheCorrectedBib)
{
    struct Case
    {
        const char* name;
        bool phase2;
        bool started;
        const char* stored;
        uint run;
        const char* serial;
        const char* printed;
    };
    const Case cases[] = {
        {"phase 1 on course", false, true, "12/1/0 5/1/0", 1, "a@0 0@0", "N.7 sost. with N.12|"},
        {"phase 2 on course", true, true, "12/1/0 12/1/65535 12/100/0 5/1/0", 100, "a@0 0@0 a@65535 0@65535 a@0 0@0",
         "N.7 sost. with N.12|"},
        {"not started", false, false, "7/1/0 5/1/0", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.phase2 ? S::HORSE_RUNNING_2 : S::HORSE_RUNNING);
        const EventPtr start = store(7, 1, P::QSTART, 0, 0);
        if (c.phase2) {
            store(7, 1, P::QSTOP, 0, 50 * Second);
            store(7, 100, P::QSTART, 0, 50 * Second);
            race().setCurrentRun(100);
        }
        store(5, 1, P::QSTART, 0, 3 * Second);
        if (c.started)
            worker.setStartEvent(start);
        clearOutputs();
        m_serialBefore = serial.sentEvents().size();
        worker.setBibNumberAndRun(12, 1, false);
        EXPECT_TRUE(s_asked.isEmpty());
        EXPECT_EQ(pairs(), c.stored);
        EXPECT_EQ(worker.bibNumber(), 12U);
        EXPECT_EQ(race().currentRun(), c.run);
        EXPECT_EQ(serialRecords(), c.serial);
        EXPECT_EQ(printed(), c.printed);
        closeCase();
    }
}

// The pair on course confirmed again during a countdown, or the run entry
// left with Escape: its countdown marks stay where they are and the worker
// goes on.
TEST_F(ShowJumpingEntryTest, TheCurrentPairTypedAgainDuringACountdown)
{
    struct Case
    {
        const char* name;
        S::Status status;
        ScriptedKeypad::Answer answer;
    };
    const Case cases[] = {
        {"countdown, run confirmed", S::COUNTDOWN, {1, P::QKEY_ENTER}},
        {"countdown, escape", S::COUNTDOWN, {3, P::QKEY_ESCAPE}},
        {"countdown stopped, run confirmed", S::COUNTDOWN_STOPPED, {1, P::QKEY_RETURN}},
        {"countdown stopped, escape", S::COUNTDOWN_STOPPED, {3, P::QKEY_ESCAPE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.status);
        store(7, 1, P::QSTART, AUX_BIT_FLAG, 0);
        const EventPtr countdown = store(7, 1, P::QSTART, AUX_BIT_FLAG, Second);
        store(7, 1, P::QSTOP, AUX_BIT_FLAG, 2 * Second);
        worker.setStartEvent(countdown);
        clearOutputs();
        m_serialBefore = serial.sentEvents().size();
        keypad->script({c.answer});
        worker.onRunCheckFocus();
        EXPECT_EQ(pairs(), "7/1/0 7/1/0 7/1/65535");
        EXPECT_EQ(worker.bibNumber(), 7U);
        EXPECT_EQ(race().currentRun(), 1U);
        EXPECT_EQ(worker.status(), c.status);
        EXPECT_EQ(worker.startEvent(), countdown);
        EXPECT_EQ(serialRecords(), "");
        EXPECT_EQ(printed(), "");
        EXPECT_TRUE(s_asked.isEmpty());
        closeCase();
    }
}

// A bib chosen in the lists is taken only while no horse runs and only
// when it has no event on that channel in that run.
TEST_F(ShowJumpingEntryTest, ABibChosenInTheLists)
{
    struct Case
    {
        const char* name;
        S::Status status;
        uint bib;
        uint bibAfter;
    };
    const Case cases[] = {
        {"idle, free", S::IDLE, 9, 9},
        {"waiting, free", S::WAITING_NO_COUNTDOWN, 9, 9},
        {"idle, already started", S::IDLE, 5, 7},
        {"horse running", S::HORSE_RUNNING, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.status);
        store(5, 1, P::QSTART, 0, 0);
        worker.onNextItemSelected(int(c.bib), 1, int(P::QSTART));
        EXPECT_EQ(worker.bibNumber(), c.bibAfter);
        QVariant a;
        QVariant b;
        EXPECT_EQ(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::RestoreRunCommand, a, b, false),
                  c.bibAfter != 7);
        closeCase();
    }
}

// The run typed goes through the check; the ranking is recomputed only when
// the run changed.
TEST_F(ShowJumpingEntryTest, TheRunEntryKeepsOrChangesTheRun)
{
    for (const uint typed : {1U, 3U}) {
        SCOPED_TRACE(typed);
        Worker& worker = open(S::IDLE);
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        QSignalSpy runs(&worker, &UI::ShowJumpingThread::runChanged);
        worker.enterRun(typed);
        EXPECT_EQ(race().currentRun(), typed);
        EXPECT_EQ(lastText(runs), std::to_string(typed));
        EXPECT_TRUE(s_asked.isEmpty());
        closeCase();
    }
}

// After the check of the typed run, the worker is told again (here with the
// reset command) and the ranking asked again only where the current run is
// not the run typed: a free run typed is selected, ranked and refreshed by
// the check itself; a taken pair the operator leaves keeps the old run.
TEST_F(ShowJumpingEntryTest, TheRunEntryFollowsTheRunTheCheckLeftCurrent)
{
    struct Case
    {
        const char* name;
        uint typed;
        bool taken;
        int answer;
        uint run;
        const char* posted;
        bool ranked;
    };
    const Case cases[] = {
        {"the same run", 1, false, 0, 1, "13", false},
        {"a free run", 3, false, 0, 3, "13", true},
        {"a taken pair quit", 3, true, P::QKEY_F5, 1, "12", true},
        {"a taken pair displayed", 3, true, P::QKEY_F3, 1, "12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        if (c.taken)
            finished(7, c.typed);
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        UI::RankingsListModelEx& ranking = *race().realTimeRankingModel();
        const int before = ranking.redoRequests().size();
        s_answer = c.answer;
        worker.enterRun(c.typed, UI::ShowJumpingThread::ResetCompetitorCommand);
        EXPECT_EQ(race().currentRun(), c.run);
        QStringList posted;
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            posted << QString::number(command->id);
        EXPECT_EQ(posted.join(QLatin1Char(' ')).toStdString(), c.posted);
        EXPECT_EQ(ranking.redoRequests().size() > before, c.ranked);
        closeCase();
    }
}

// Delete Old takes the bib out of the ranking in both phases of the run.
TEST_F(ShowJumpingEntryTest, DeleteOldPurgesTheRankingOfBothPhases)
{
    Worker& worker = open(S::IDLE);
    finished(9, 1);
    store(9, 100, P::QSTART, 0, 2 * Second);
    UI::RankingsListModelEx& ranking = *race().realTimeRankingModel();
    const int before = ranking.purges().size();
    s_answer = P::QKEY_F2;
    worker.setBibNumberAndRun(9, 1, false);
    const auto purges = ranking.purges();
    ASSERT_EQ(purges.size() - before, 2);
    QStringList purged;
    for (int index = before; index < purges.size(); ++index)
        purged << QStringLiteral("%1/%2/%3").arg(purges[index].bibNumber).arg(purges[index].run).arg(
                      purges[index].logicalChannel);
    EXPECT_EQ(purged.join(QLatin1Char(' ')).toStdString(), "9/1/65535 9/100/65535");
}

// Display of a pair whose first phase has neither a phase-2 start nor a
// stop shows nothing on the boards: only the current horse is made ready.
TEST_F(ShowJumpingEntryTest, DisplayWithoutAStopSendsNothing)
{
    {
        Worker& worker = open(S::IDLE);
        store(9, 1, P::QSTART, 0, 0);
        store(9, 1, 1, 0, 20 * Second);
        const int before = board().sentCommands().size();
        s_answer = P::QKEY_F3;
        worker.setBibNumberAndRun(9, 1, false);
        EXPECT_EQ(boardCommands(before), Prepared);
        EXPECT_EQ(worker.bibNumber(), 7U);
    }
}

// --- The keys ---

// A digit or Enter opens the bib entry (a digit as its first); a new bib
// is checked and selected, Escape or the same bib keep the old one.
TEST_F(ShowJumpingEntryTest, TheKeypadBibEntry)
{
    struct Case
    {
        const char* name;
        int key;
        ScriptedKeypad::Answer answer;
        const char* typed;
        uint bib;
        const char* storedBib;
    };
    const Case cases[] = {
        {"digit, new bib", P::QKEY_0 + 9, {9, P::QKEY_ENTER}, "typed(9)", 9, "9"},
        {"enter, new bib", P::QKEY_ENTER, {12, P::QKEY_RETURN}, "", 12, "12"},
        {"escape", P::QKEY_0 + 9, {9, P::QKEY_ESCAPE}, "typed(9)", 7, ""},
        {"same bib", P::QKEY_RETURN, {7, P::QKEY_ENTER}, "", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        exec(QStringLiteral("DELETE FROM Settings WHERE ParameterName = 'CurrentBibNumber'"));
        keypad->script({c.answer});
        QSignalSpy ui(&worker, &UI::ShowJumpingThread::uiStatusChanged);
        worker.onKeyPressed(c.key, Qt::NoModifier);
        EXPECT_EQ(noted.filter(QStringLiteral("typed")).join(QLatin1Char(' ')).toStdString(), c.typed);
        ASSERT_EQ(keypad->offered.size(), 1U);
        EXPECT_EQ(keypad->offered[0].initial, 7U);
        EXPECT_EQ(keypad->offered[0].min, 1U);
        EXPECT_EQ(keypad->offered[0].max, 59999U);
        EXPECT_EQ(worker.bibNumber(), c.bib);
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = 'CurrentBibNumber'")),
                  c.storedBib);
        ASSERT_EQ(ui.size(), 2);
        EXPECT_EQ(ui[0][0].value<S::UiStatus>(), S::STATUS_EDIT_BIB_NUMBER);
        EXPECT_EQ(ui[1][0].value<S::UiStatus>(), S::STATUS_DEFAULT);
        EXPECT_EQ(worker.uiStatus(), S::STATUS_DEFAULT);
        noted.clear();
        closeCase();
    }
}

// F2 in IDLE enters the run; a change of run brings the competitor's reset.
TEST_F(ShowJumpingEntryTest, F2EntersTheRun)
{
    struct Case
    {
        const char* name;
        ScriptedKeypad::Answer answer;
        uint run;
        bool reset;
        bool taken = false;
    };
    // The reset follows only where the check left a run other than the one
    // typed current: a free run typed is selected and refreshed by the check.
    const Case cases[] = {
        {"another run", {3, P::QKEY_ENTER}, 3, false},
        {"a taken run quit", {3, P::QKEY_ENTER}, 1, true, true},
        {"the same run", {1, P::QKEY_ENTER}, 1, false},
        {"escape", {3, P::QKEY_ESCAPE}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        if (c.taken)
            finished(7, 3);
        s_answer = P::QKEY_F5;
        keypad->script({c.answer});
        keypad->typedKeys = {int(P::QKEY_0 + 4)};
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        worker.onKeyPressed(P::QKEY_F2, Qt::NoModifier);
        ASSERT_EQ(keypad->offered.size(), 1U);
        EXPECT_EQ(keypad->offered[0].initial, 1U);
        EXPECT_EQ(keypad->offered[0].max, 99U);
        EXPECT_TRUE(keypad->typedKeys.empty());
        EXPECT_EQ(race().currentRun(), c.run);
        EXPECT_EQ(worker.uiStatus(), S::STATUS_DEFAULT);
        QVariant a;
        QVariant b;
        EXPECT_EQ(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::ResetCompetitorCommand, a, b, false),
                  c.reset);
        closeCase();
    }
}

// The arrows step through the starting list: forward with up in IDLE,
// backward while waiting, never past the bibs' bounds. Without a starting
// list the steps in IDLE go bib by bib past those that started in the
// current run; while waiting each step is the next bib.
TEST_F(ShowJumpingEntryTest, TheArrowsStepThroughTheBibs)
{
    struct Case
    {
        const char* name;
        bool startingList;
        S::Status status;
        uint bib;
        int key;
        uint bibAfter;
    };
    const Case cases[] = {
        {"idle, up", true, S::IDLE, 7, P::QKEY_ARR_UP, 9},
        {"idle, down", true, S::IDLE, 9, P::QKEY_ARR_DOWN, 7},
        {"waiting, up", true, S::WAITING, 9, P::QKEY_ARR_UP, 7},
        {"waiting, down", true, S::WAITING_NO_COUNTDOWN, 7, P::QKEY_ARR_DOWN, 9},
        {"idle, up at the last bib", true, S::IDLE, 59999, P::QKEY_ARR_UP, 59999},
        {"idle, down at no bib", true, S::IDLE, 0, P::QKEY_ARR_DOWN, 0},
        {"running", true, S::HORSE_RUNNING, 7, P::QKEY_ARR_UP, 7},
        {"no list, idle, up past two started", false, S::IDLE, 7, P::QKEY_ARR_UP, 10},
        {"no list, idle, down past two started", false, S::IDLE, 10, P::QKEY_ARR_DOWN, 7},
        {"no list, idle, up to a bib started in another run", false, S::IDLE, 10, P::QKEY_ARR_UP, 11},
        {"no list, idle, down to the first bib", false, S::IDLE, 2, P::QKEY_ARR_DOWN, 1},
        {"no list, waiting, up", false, S::WAITING, 10, P::QKEY_ARR_UP, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.status);
        store(8, 1, P::QSTART, 0, 0);
        if (c.startingList) {
            storeStartingList(1, {7, 8, 9});
        } else {
            store(9, 1, P::QSTART, 0, Second);
            store(11, 2, P::QSTART, 0, 2 * Second);
        }
        worker.setBibNumber(c.bib);
        worker.onKeyPressed(c.key, Qt::NoModifier);
        EXPECT_EQ(worker.bibNumber(), c.bibAfter);
        closeCase();
    }
}

// F5 in the locked-events panel hands the locked start event of its key
// back to the timing; without one the operator is told.
TEST_F(ShowJumpingEntryTest, TheLockedEventOfTheFormGoesBackToTheTiming)
{
    struct Case
    {
        const char* name;
        bool byKey;
        const char* key;
        int locked;
        int started;
        const char* told;
    };
    const Case cases[] = {
        {"its key", true, "", 0, 1, ""},
        {"no locked event", false, "", 1, 0, "No locked events"},
        {"a key no longer there", false, "gone", 1, 0, "No locked events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        UI::RawEventsListModel::clearBuffer(UI::LOCKED_START_EVENTS_BUFFER);
        UI::RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
        EventPtr locked = impulse(Base, 1, P::QSTART);
        locked->setFlag(START_BIT_FLAG | QWAS_LOCKED);
        UI::RawEventsListModel::putEvent(UI::LOCKED_START_EVENTS_BUFFER, locked);
        infoMessages.clear();
        worker.onHandleLockedEvent(c.byKey ? locked->idEvent().toString() : QString::fromLatin1(c.key));
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LOCKED_START_EVENTS_BUFFER), c.locked);
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), c.started);
        EXPECT_EQ(infoMessages.join(QLatin1Char('|')).toStdString(), c.told);
        UI::RawEventsListModel::clearBuffer(UI::LOCKED_START_EVENTS_BUFFER);
        UI::RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
        closeCase();
    }
}

// While phase 1 is corrected only F3 counts: it brings back the status last
// announced.
TEST_F(ShowJumpingEntryTest, F3EndsTheCorrectionOfPhase1)
{
    Worker& worker = open(S::HORSE_RUNNING_2);
    worker.setStatus(S::HORSE_RUNNING_2, true, true);
    worker.setStatus(S::IDLE_RUN, false, false);
    worker.setUiStatusForTest(S::STATUS_EDIT_PHASE_1);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    worker.onKeyPressed(P::QKEY_F1, Qt::NoModifier);
    EXPECT_EQ(worker.status(), S::IDLE_RUN);
    EXPECT_EQ(worker.uiStatus(), S::STATUS_EDIT_PHASE_1);
    worker.onKeyPressed(P::QKEY_F3, Qt::NoModifier);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
    EXPECT_EQ(worker.uiStatus(), S::STATUS_DEFAULT);
    QVariant a;
    QVariant b;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::RestoreRunCommand, a, b, false));
}

} // namespace
} // namespace Kx::Qiv3::Test
