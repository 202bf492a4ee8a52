// The operator's bib entries of the parallel slalom worker on a real race
// file: a new athlete on a reset track with the boxes answered by the test,
// the correction of a challenge under way (the stored events read back with
// sqlite3) and the challenge armed on the boards.
#include "activelink.h"
#include "parallelslalomstartsfixture.h"

#include "core/corecontext.h"

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

// The boxes' answers and titles.
struct Answers
{
    static inline int key = Qiv3Enum::QKEY_ESCAPE;
    static inline bool sure = false;
    static inline QStringList asked;
    // What the test looks at while a box is open (the worker times on).
    static inline std::function<void()> whileOpen;
    static bool askSure(const QString& title)
    {
        asked << title;
        if (whileOpen)
            whileOpen();
        return sure;
    }
    static int askQuestion(const QString& title, const QStringList&, int, int)
    {
        asked << title;
        if (whileOpen)
            whileOpen();
        return key;
    }
    static inline const UI::OperatorBoxes boxes{&askSure, &askQuestion};
};

class BibEntryTest : public StartsTest
{
protected:
    void SetUp() override
    {
        StartsTest::SetUp();
        UI::EventsListModelEx::setOperatorBoxes(&Answers::boxes);
        Answers::asked.clear();
        Answers::whileOpen = nullptr;
        Answers::key = Qiv3Enum::QKEY_ESCAPE;
        Answers::sure = false;
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { messages << text; });
    }

    void TearDown() override
    {
        UI::CoreContext::setInfoMessageSink(nullptr);
        Answers::whileOpen = nullptr;
        StartsTest::TearDown();
    }

    QStringList messages;

    // The tracks' athletes and runs as the race file keeps them.
    std::string saved() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(ParameterName || '=' || DataValue, ' ') FROM "
                                              "(SELECT * FROM Settings WHERE ParameterName IN ('CurrentBibNumber1', "
                                              "'CurrentBibNumber2', 'CurrentRun1', 'CurrentRun2') ORDER BY "
                                              "ParameterName)"));
    }

    // The worker's mailbox handled in order.
    void handleMailbox(TurningWorker& worker)
    {
        while (const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0))
            worker.handleCommand(*command);
    }

    // A worker whose tracks run a heat of run 1: bib 10 on track 1, 20 on
    // track 2, both started at 0.
    TurningWorker& runningHeat()
    {
        UI::PrgParallelSlalom& program = openSlalom();
        heatProgram = &program;
        TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
        race().restoreCurrentRun(1);
        impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
        impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
        turns(worker);
        return worker;
    }
    UI::PrgParallelSlalom* heatProgram = nullptr;

    // A worker whose two tracks are reset and empty.
    TurningWorker& resetWorker(UI::PrgParallelSlalom& program)
    {
        TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
        worker.setBibNumber(1, Worker::NoAthlete);
        worker.setBibNumber(2, Worker::NoAthlete);
        worker.setIsDeleted(0);
        takeMailbox();
        paper.clear();
        shown.clear();
        return worker;
    }
};

struct NewAthleteCase
{
    const char* name;
    int track;
    const char* typed;
    uint currentRun;
    // Stored before: "start", "stop", "sqstop" (a disqualified finish),
    // "nastop" (not arrived) of
    // bib 10 in run 1.
    std::vector<std::string> stored;
    int key;
    bool sure;
    bool answer;
    uint bibAfter;
    uint runAfter;
    int deleted;
    std::vector<std::string> asked;
    // The flags of the stored events after, as sqlite3 reads them.
    std::string eventsAfter;
    std::vector<std::string> printed;
    bool rebuildPosted;
};

constexpr uint None = UI::ParallelSlalomThread::NoAthlete;
constexpr int Red = int(EventFlags::QPISTA_R);
constexpr int F1 = Qiv3Enum::QKEY_F1;
constexpr int F4 = Qiv3Enum::QKEY_F4;
constexpr int F5 = Qiv3Enum::QKEY_F5;
constexpr int Esc = Qiv3Enum::QKEY_ESCAPE;
const std::string Used = "Number already used";
const std::string Deleting = "Attention data will be deleted!";

const NewAthleteCase newAthleteCases[] = {
    // An empty field takes the track out of the heat.
    {"EmptyField", 1, "", 1, {}, Esc, false, true, None, 1, Red, {}, "", {}, false},
    {"NotANumber", 1, "x1", 1, {}, Esc, false, true, None, 1, Red, {}, "", {}, false},
    {"FreshBib", 1, "10", 1, {}, Esc, false, true, 10, 1, 0, {}, "", {"1/2:N10 RED\r\n"}, false},
    // Free runs: the bib's next run, printed before the number, no box.
    {"FreeRuns", 1, "10", 0, {"start", "stop"}, Esc, false, true, 10, 2, 0, {}, "10/1/0/20000001 10/1/65535/20000004",
     {"1/2:R2 ", "1/2:N10 RED\r\n"}, false},
    // The number was used in this run: Continue and yes annul its events.
    {"UsedContinueYes", 1, "10", 1, {"start"}, F4, true, true, 10, 1, 0, {Used, Deleting}, "10/1/0/20000021",
     {"1/2:N10 RED\r\n"}, false},
    {"UsedContinueNo", 1, "10", 1, {"start"}, F4, false, false, None, 1, 0, {Used, Deleting}, "10/1/0/20000001", {},
     false},
    {"UsedModify", 1, "10", 1, {"start"}, F5, false, false, None, 1, 0, {Used}, "10/1/0/20000001", {}, false},
    {"UsedEscape", 1, "10", 1, {"start"}, Esc, false, false, None, 1, 0, {Used}, "10/1/0/20000001", {}, false},
    // Another key goes on with the events valid; the stored start has the
    // worker rebuild the tracks.
    {"UsedOtherKey", 1, "10", 1, {"start"}, F1, false, true, 10, 1, 0, {Used}, "10/1/0/20000001",
     {"1/2:N10 RED\r\n"}, true},
    // A disqualified finish takes the track out of the heat.
    {"DisqualifiedFinish", 1, "10", 1, {"start", "sqstop"}, F1, false, true, 10, 1, Red, {Used},
     "10/1/0/20000001 10/1/65535/20000204", {"1/2:N10 RED\r\n"}, true},
    {"NotArrivedFinish", 1, "10", 1, {"start", "nastop"}, F1, false, true, 10, 1, Red, {Used},
     "10/1/0/20000001 10/1/65535/20000104", {"1/2:N10 RED\r\n"}, true},
};

class NewAthleteTest : public BibEntryTest, public ::testing::WithParamInterface<NewAthleteCase>
{
};

TEST_P(NewAthleteTest, ANewAthleteOnAResetTrack)
{
    const NewAthleteCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = resetWorker(program);
    race().restoreCurrentRun(c.currentRun);
    for (const std::string& what : c.stored) {
        if (what == "start")
            storeStart(10, 1, 1, 0.0);
        else if (what == "stop")
            storeStop(10, 1, 1, 30.0);
        else if (what == "nastop")
            storeStop(10, 1, 1, 30.0, EventFlags::NA_FLAG);
        else
            storeStop(10, 1, 1, 30.0, EventFlags::SQ_FLAG);
    }
    Answers::key = c.key;
    Answers::sure = c.sure;
    const int serialBefore = serial.sentEvents().size();
    std::vector<uint> seenWhileOpen;
    Answers::whileOpen = [&] { seenWhileOpen.push_back(worker.bibNumber(c.track)); };

    const bool answer = c.track == 1 ? worker.setBibNumber1(QString::fromLatin1(c.typed))
                                     : worker.setBibNumber2(QString::fromLatin1(c.typed));

    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(worker.bibNumber(c.track), c.bibAfter);
    EXPECT_EQ(worker.run(c.track), c.runAfter);
    EXPECT_EQ(worker.isDeleted(), c.deleted);
    std::vector<std::string> asked;
    for (const QString& title : Answers::asked)
        asked.push_back(title.toStdString());
    EXPECT_EQ(asked, c.asked);
    // A start taken while the operator answers is not the typed number's.
    EXPECT_EQ(seenWhileOpen, std::vector<uint>(c.asked.size(), None));
    EXPECT_EQ(storedEvents(), c.eventsAfter);
    EXPECT_EQ(printedWith({"N10", "R2"}), c.printed);
    // Each event the entry annulled goes to the serial lines as annulled.
    std::vector<std::string> annulledSent;
    for (const std::string& sent : serialKinds(serialBefore))
        if (sent.rfind("a:", 0) == 0)
            annulledSent.push_back(sent);
    const bool annuls = c.key == F4 && c.sure;
    EXPECT_EQ(annulledSent, annuls ? std::vector<std::string>{"a:10/0"} : std::vector<std::string>{});
    const std::vector<int> posted = takeMailbox();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), int(Worker::RebuildCommand)) > 0, c.rebuildPosted);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomBibEntry, NewAthleteTest, ::testing::ValuesIn(newAthleteCases),
                         [](const ::testing::TestParamInfo<NewAthleteCase>& row) { return row.param.name; });

// The same athlete on both tracks: the focus goes back to track 1 and the
// challenge is not armed. Two athletes arm it: the boards clear both
// tracks and show the pair, and the current values are stored.
TEST_F(BibEntryTest, TheSecondAthleteArmsTheChallenge)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = resetWorker(program);
    race().restoreCurrentRun(1);
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("10")));
    const auto before = board().dualLaneCommands().size();
    // Track 1's entry stores the current values: track 2 has none yet.
    EXPECT_EQ(saved(), "CurrentBibNumber1=10 CurrentBibNumber2=64999 CurrentRun1=1 CurrentRun2=1");
    EXPECT_FALSE(worker.setBibNumber2(QStringLiteral("10")));
    EXPECT_TRUE(shownTexts().back() == "focusBib1");
    EXPECT_EQ(worker.bibNumber(2), None) << "one athlete on both tracks";
    EXPECT_EQ(board().dualLaneCommands().size(), before);
    EXPECT_EQ(saved(), "CurrentBibNumber1=10 CurrentBibNumber2=64999 CurrentRun1=1 CurrentRun2=1");

    // The light switched off keeps no lamp of the tracks lit.
    switchLight(true);
    light().setTrack1Lamps(1, 1);
    light().setTrack2Lamps(1, 0);
    EXPECT_TRUE(worker.setBibNumber2(QStringLiteral("20")));
    EXPECT_EQ(light().track1Lamps(), qMakePair(0, 0));
    EXPECT_EQ(light().track2Lamps(), qMakePair(0, 0));
    std::vector<std::string> boards;
    const auto asked = board().dualLaneCommands();
    for (auto at = before; at < asked.size(); ++at)
        boards.push_back(std::to_string(asked[at].command.board) + ":" + std::to_string(asked[at].command.code) + " " +
                         (asked[at].command.bibNumber ? std::to_string(*asked[at].command.bibNumber) : "-"));
    EXPECT_EQ(boards, (std::vector<std::string>{"0:66 0", "1:66 0", "0:37 10", "1:37 20"}));
    EXPECT_EQ(worker.bibNumber(1), 10U);
    EXPECT_EQ(worker.bibNumber(2), 20U);
    EXPECT_EQ(saved(), "CurrentBibNumber1=10 CurrentBibNumber2=20 CurrentRun1=1 CurrentRun2=1");
    // The refused athlete's line is printed before the tracks are compared.
    EXPECT_EQ(printedWith({"N10", "N20"}),
              (std::vector<std::string>{"1/2:N10 RED\r\n", "1/2:N10 BLUE\r\n", "1/2:N20 BLUE\r\n"}));
}

// --- The correction of a challenge under way ---

struct CorrectionCase
{
    const char* name;
    const char* typed;
    bool sure;
    bool answer;
    uint bib1After;
    uint bib2After;
    // The stored events after: "bib/run/channel/flags".
    std::string eventsAfter;
    std::vector<std::string> asked;
    // A start of bib 30 in run 1 stored before.
    bool newNumberStarted = false;
    // The race file refuses to change events.
    bool writesRefused = false;
};

const CorrectionCase correctionCases[] = {
    {"SameNumber", "10", true, true, 10, 20, "20/1/0/40000001 10/1/0/20000001", {}},
    {"Refused", "30", false, false, 10, 20, "20/1/0/40000001 10/1/0/20000001", {"Change bib number 10 to 30"}},
    // The other track's athlete: the two athletes and their events change
    // places.
    {"Exchange", "20", true, true, 20, 10, "10/1/0/40000001 20/1/0/20000001", {"Change bib number 10 to 20"}},
    // A new number takes the events of the old one.
    {"Substitution", "30", true, true, 30, 20, "20/1/0/40000001 30/1/0/20000001", {"Change bib number 10 to 30"}},
    // The new number has a start of its own: the operator confirms the
    // substitution, and the two numbers' events change places.
    {"SubstitutionOfAStartedNumber", "30", true, true, 30, 20, "20/1/0/40000001 30/1/0/20000001 10/1/0/20000001",
     {"Change bib number 10 to 30", "Number already exists, substitute it"}, true},
    // A change to 0: the old number's events are annulled, the track has no
    // athlete.
    {"ChangeToZero", "0", true, true, None, 20, "20/1/0/40000001 10/1/0/20000021", {"Change bib number 10 to 0"}},
    // The race file refuses: the entry handed the correction on, but both
    // tracks keep their athletes and runs, nothing is rebuilt, and the
    // operator is told.
    {"ExchangeRefused", "20", true, true, 10, 20, "20/1/0/40000001 10/1/0/20000001", {"Change bib number 10 to 20"},
     false, true},
    {"SubstitutionRefused", "30", true, true, 10, 20, "20/1/0/40000001 10/1/0/20000001",
     {"Change bib number 10 to 30"}, false, true},
};

class CorrectionTest : public BibEntryTest, public ::testing::WithParamInterface<CorrectionCase>
{
};

// The tracks are rebuilt by the worker, through the mailbox, never on the
// entry's thread.
TEST_P(CorrectionTest, AChallengeUnderWayIsCorrected)
{
    const CorrectionCase& c = GetParam();
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(worker.status(1), PSEnum::RUNNING_STATE);
    if (c.newNumberStarted)
        storeStart(30, 1, 1, 0.5);
    if (c.writesRefused)
        sqlite3(path(), QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Events BEGIN SELECT "
                                       "RAISE(ABORT, 'refused'); END"));
    takeMailbox();
    messages.clear();
    Answers::sure = c.sure;
    const uint runs[] = {worker.run(1), worker.run(2)};

    const std::string eventsBefore = storedEvents();
    EXPECT_EQ(worker.setBibNumber1(QString::fromLatin1(c.typed)), c.answer);

    // The entry changed neither the tracks nor the stored events: the
    // worker does, on its turn.
    EXPECT_EQ(worker.bibNumber(1), 10U);
    EXPECT_EQ(worker.bibNumber(2), 20U);
    EXPECT_EQ(storedEvents(), eventsBefore);
    std::vector<int> posted;
    while (const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0)) {
        posted.push_back(command->id);
        worker.handleCommand(*command);
    }
    takeMailbox();

    EXPECT_EQ(worker.bibNumber(1), c.bib1After);
    EXPECT_EQ(worker.bibNumber(2), c.bib2After);
    EXPECT_EQ(worker.run(1), runs[0]);
    EXPECT_EQ(worker.run(2), runs[1]);
    EXPECT_EQ(!messages.filter(QStringLiteral("Bib number 10 not changed")).isEmpty(), c.writesRefused)
        << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedEvents(), c.eventsAfter);
    std::vector<std::string> asked;
    for (const QString& title : Answers::asked)
        asked.push_back(title.toStdString());
    EXPECT_EQ(asked, c.asked);
    const bool handedOn = c.answer && std::string(c.name) != "SameNumber";
    EXPECT_EQ(std::count(posted.begin(), posted.end(), int(Worker::RebuildCommand)) > 0, handedOn);
    // The field of track 1 shows the number the track holds after the
    // worker's turn, the typed one or the kept one.
    if (handedOn) {
        const QStringList bibs = shown.filter(QStringLiteral("bib1("));
        ASSERT_FALSE(bibs.isEmpty());
        EXPECT_EQ(bibs.back(),
                  QStringLiteral("bib1(%1)").arg(c.bib1After == None ? QString() : QString::number(c.bib1After)));
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomBibEntry, CorrectionTest, ::testing::ValuesIn(correctionCases),
                         [](const ::testing::TestParamInfo<CorrectionCase>& row) { return row.param.name; });

// The worker times on while the operator corrects: a finish it takes
// before the correction's turn is stored under the athlete the track held,
// and the exchange moves it with that athlete's other events. The track
// rebuilt afterwards is finished, under its corrected athlete.
TEST_F(BibEntryTest, AFinishTakenBeforeTheExchangeMovesWithItsAthlete)
{
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(statuses(worker), "11");
    Answers::sure = true;

    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("20")));
    const boost::optional<UI::MailboxCommand> correction = UI::Utils::getMailboxCommand(Mailbox, 0);
    ASSERT_TRUE(correction);
    ASSERT_EQ(correction->id, int(Worker::RebuildCommand));
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    EXPECT_EQ(storedEvents(), "20/1/0/40000001 10/1/0/20000001 10/1/65535/20000004");
    worker.handleCommand(*correction);

    EXPECT_EQ(storedEvents(), "10/1/0/40000001 20/1/0/20000001 20/1/65535/20000004");
    EXPECT_EQ(worker.bibNumber(1), 20U);
    EXPECT_EQ(worker.bibNumber(2), 10U);
    EXPECT_EQ(worker.status(1), PSEnum::STOPPED_STATE);
    EXPECT_EQ(worker.status(2), PSEnum::RUNNING_STATE);
    EXPECT_EQ(netTimes(), "20=30000");
    EXPECT_TRUE(messages.filter(QStringLiteral("not changed")).isEmpty());

    // A second correction typed before the first was applied was made on
    // the tracks as they were: the worker does not apply it to the changed
    // ones, and says so.
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("30")));
    const boost::optional<UI::MailboxCommand> stale = UI::Utils::getMailboxCommand(Mailbox, 0);
    ASSERT_TRUE(stale);
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("40")));
    worker.handleCommand(*stale);
    EXPECT_EQ(worker.bibNumber(2), 30U);
    while (const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0))
        worker.handleCommand(*command);
    EXPECT_EQ(worker.bibNumber(2), 30U);
    EXPECT_FALSE(messages.filter(QStringLiteral("Bib number 10 not changed")).isEmpty());
    EXPECT_EQ(storedEvents(), "30/1/0/40000001 20/1/0/20000001 20/1/65535/20000004");
}

// Track 2's new number became track 1's athlete before the worker's turn:
// the substitution typed against the older tracks is not applied, or one
// athlete would run on both tracks.
TEST_F(BibEntryTest, ASubstitutionToTheOtherTracksNewAthleteIsRefused)
{
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(statuses(worker), "11");
    Answers::sure = true;
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("30")));
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("30")));
    EXPECT_EQ(Answers::asked, QStringList({QStringLiteral("Change bib number 10 to 30"),
                                           QStringLiteral("Change bib number 20 to 30")}));
    handleMailbox(worker);

    EXPECT_EQ(worker.bibNumber(1), 30U);
    EXPECT_EQ(worker.bibNumber(2), 20U);
    EXPECT_EQ(statuses(worker), "11");
    EXPECT_EQ(storedEvents(), "20/1/0/40000001 30/1/0/20000001");
    EXPECT_FALSE(messages.filter(QStringLiteral("Bib number 20 not changed: the track changed meanwhile")).isEmpty())
        << messages.join(QLatin1Char('|')).toStdString();
    const QStringList bibs = shown.filter(QStringLiteral("bib2("));
    ASSERT_FALSE(bibs.isEmpty());
    EXPECT_EQ(bibs.back(), QStringLiteral("bib2(20)"));
}

// The same correction typed twice before the worker's turn is applied once,
// and the operator is not told it failed.
TEST_F(BibEntryTest, ACorrectionTypedTwiceIsAppliedOnce)
{
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(statuses(worker), "11");
    Answers::sure = true;
    // An exchange, then a substitution, each typed twice.
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("20")));
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("20")));
    handleMailbox(worker);
    EXPECT_EQ(worker.bibNumber(1), 20U);
    EXPECT_EQ(worker.bibNumber(2), 10U);
    EXPECT_EQ(storedEvents(), "10/1/0/40000001 20/1/0/20000001");
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("30")));
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("30")));
    handleMailbox(worker);
    EXPECT_EQ(worker.bibNumber(1), 20U);
    EXPECT_EQ(worker.bibNumber(2), 30U);
    EXPECT_EQ(storedEvents(), "30/1/0/40000001 20/1/0/20000001");
    EXPECT_TRUE(messages.filter(QStringLiteral("changed")).isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The race file takes the first event of an exchange and refuses the next:
// the operator is told that only part moved, and the tracks are rebuilt
// from what the file holds, so that the screen and the file agree.
TEST_F(BibEntryTest, AnExchangeRefusedPartwayRebuildsFromTheFile)
{
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(statuses(worker), "11");
    sqlite3(path(), QStringLiteral("CREATE TABLE Written(n INTEGER); INSERT INTO Written VALUES(0); "
                                   "CREATE TRIGGER refuseSecond BEFORE UPDATE ON Events BEGIN "
                                   "UPDATE Written SET n = n + 1; "
                                   "SELECT RAISE(ABORT, 'refused') WHERE (SELECT n FROM Written) > 1; END"));
    Answers::sure = true;
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("20")));
    handleMailbox(worker);
    // Track 2's start went to bib 10; bib 10's own start stayed.
    EXPECT_EQ(storedEvents(), "10/1/0/40000001 10/1/0/20000001");
    EXPECT_EQ(worker.bibNumber(1), 10U);
    EXPECT_EQ(worker.bibNumber(2), 20U);
    EXPECT_FALSE(messages.filter(QStringLiteral("Bib number 10 partly changed")).isEmpty())
        << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.filter(QStringLiteral("not changed")).isEmpty());
    // The rebuild ran: bib 20 has no start left in the file, so track 2
    // no longer runs.
    EXPECT_EQ(worker.status(1), PSEnum::RUNNING_STATE);
    EXPECT_NE(worker.status(2), PSEnum::RUNNING_STATE);
}

// A correction is kept with the race: a race reopened afterwards, after a
// crash too, comes back with the corrected athletes on their tracks.
TEST_F(BibEntryTest, AReopenedRaceKeepsTheCorrection)
{
    TurningWorker& worker = runningHeat();
    UI::PrgParallelSlalom& program = *heatProgram;
    ASSERT_EQ(statuses(worker), "11");
    Answers::sure = true;
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("20")));
    handleMailbox(worker);
    ASSERT_EQ(worker.bibNumber(1), 20U);
    EXPECT_EQ(saved(), "CurrentBibNumber1=20 CurrentBibNumber2=10 CurrentRun1=1 CurrentRun2=1");
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("30")));
    handleMailbox(worker);
    ASSERT_EQ(worker.bibNumber(2), 30U);
    EXPECT_EQ(saved(), "CurrentBibNumber1=20 CurrentBibNumber2=30 CurrentRun1=1 CurrentRun2=1");

    program.setParallelSlalomThread(std::make_unique<TurningWorker>(&program, nullptr));
    auto& reopened = static_cast<TurningWorker&>(*program.parallelSlalomThread());
    reopened.loadCurrentValues();
    reopened.restoreTracks(false);
    EXPECT_EQ(reopened.bibNumber(1), 20U);
    EXPECT_EQ(reopened.bibNumber(2), 30U);
    EXPECT_EQ(statuses(reopened), "11");
}

// A correction handed on just before the race closes is applied by the
// closing worker, not dropped with the mailbox.
TEST_F(BibEntryTest, ACorrectionPendingAtCloseIsApplied)
{
    TurningWorker& worker = runningHeat();
    ASSERT_EQ(statuses(worker), "11");
    Answers::sure = true;
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("30")));
    worker.finishProcessing();

    EXPECT_FALSE(UI::Utils::getMailboxCommand(Mailbox, 0));
    EXPECT_EQ(worker.bibNumber(1), 30U);
    EXPECT_EQ(storedEvents(), "20/1/0/40000001 30/1/0/20000001");
    EXPECT_EQ(saved(), "CurrentBibNumber1=30 CurrentBibNumber2=20 CurrentRun1=1 CurrentRun2=1");
}

// --- The challenge armed after earlier runs ---

struct ArmingCase
{
    const char* name;
    Qiv3Enum::DisplayMode mode;
    // The run-1 finishes of bibs 10 and 20 (seconds) and their extra flags.
    double finish1;
    double finish2;
    qint64 flags1;
    qint64 flags2;
    int invalid;
    int boardMode;
    // The base times after, and the times the tracks show, in seconds.
    double base1;
    double base2;
    double shown1;
    double shown2;
    std::vector<std::string> printed;
    // Track 2's athlete did not arrive in this run: the track is out.
    bool track2NotArrived = false;
    bool linkActive = false;
};

const ArmingCase armingCases[] = {
    {"EqualBases", Qiv3Enum::SHOW_TOTAL, 30.0, 30.0, 0, 0, 0, Qiv3Enum::SHOW_TOTAL, 30, 30, 30, 30, {}},
    {"RedBehind", Qiv3Enum::SHOW_TOTAL, 31.0, 30.0, 0, 0, 0, Qiv3Enum::SHOW_TOTAL, 31, 30, 31, 30,
     {"1/2:Result previous run\r\n", "0/0:GAP RED   ", "0/0:      +1.000\r\n"}},
    {"BlueBehind", Qiv3Enum::SHOW_TOTAL, 30.0, 30.5, 0, 0, 0, Qiv3Enum::SHOW_TOTAL, 30, 30.5, 30, 30.5,
     {"1/2:Result previous run\r\n", "0/0:GAP BLUE  ", "0/0:      +0.500\r\n"}},
    // Track 1's earlier result is not valid: the heat runs on run times,
    // both tracks show 0, and blue wins for the disqualification.
    {"RedInvalid", Qiv3Enum::SHOW_TOTAL, 30.0, 30.0, EventFlags::SQ_FLAG, 0, Red, Qiv3Enum::SHOW_MANCHE, 0, 0, 0, 0,
     {"1/2:Result previous run\r\n", "0/0:Wins BLUE for disq.\r\n"}},
    {"BlueInvalid", Qiv3Enum::SHOW_TOTAL, 30.0, 30.0, 0, EventFlags::SQ_FLAG, int(EventFlags::QPISTA_B),
     Qiv3Enum::SHOW_MANCHE, 0, 0, 30, 0, {"1/2:Result previous run\r\n", "0/0:Wins RED for disq.\r\n"}},
    // Without totals nothing of the earlier run is carried or printed.
    {"RunTimesOnly", Qiv3Enum::SHOW_MANCHE, 31.0, 30.0, 0, 0, 0, Qiv3Enum::SHOW_MANCHE, 0, 0, 0, 0, {}},
    // Both earlier results invalid with equal totals: no winner line.
    {"BothInvalid", Qiv3Enum::SHOW_TOTAL, 30.0, 30.0, EventFlags::SQ_FLAG, EventFlags::SQ_FLAG,
     int(EventFlags::TRACK_FLAGS), Qiv3Enum::SHOW_MANCHE, 0, 0, 0, 0,
     {"1/2:Result previous run\r\n", "0/0:Disqualified athletes\r\n"}},
    // A track out of the heat: no gap of the earlier runs printed.
    {"Track2Out", Qiv3Enum::SHOW_TOTAL, 31.0, 30.0, 0, 0, 0, Qiv3Enum::SHOW_TOTAL, 31, 30, 31, 30, {}, true},
    // Linked devices: the worker rebuilds the tracks from what is stored.
    {"LinkActive", Qiv3Enum::SHOW_TOTAL, 30.0, 30.0, 0, 0, 0, Qiv3Enum::SHOW_TOTAL, 30, 30, 30, 30, {}, false, true},
};

class ArmingTest : public BibEntryTest, public ::testing::WithParamInterface<ArmingCase>
{
};

TEST_P(ArmingTest, TheEarlierRunsSettleTheArmedChallenge)
{
    const ArmingCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = resetWorker(program);
    race().setDisplayMode(c.mode);
    storeStart(10, 1, 1, 0.0);
    storeStop(10, 1, 1, c.finish1, c.flags1);
    storeStart(20, 1, 2, 0.0);
    storeStop(20, 1, 2, c.finish2, c.flags2);
    race().restoreCurrentRun(2);
    worker.setRun(1, 2);
    worker.setRun(2, 2);
    if (c.track2NotArrived) {
        storeStop(20, 2, 2, 40.0, EventFlags::NA_FLAG);
        // "Number already used": the entry goes on.
        Answers::key = Qiv3Enum::QKEY_F1;
    }
    if (c.linkActive)
        race().setNet(std::make_unique<ActiveLink>());
    paper.clear();
    takeMailbox();

    shown.clear();
    const auto boardsBefore = board().dualLaneCommands().size();
    ASSERT_TRUE(worker.setBibNumber1(QStringLiteral("10")));
    ASSERT_TRUE(worker.setBibNumber2(QStringLiteral("20")));

    EXPECT_EQ(messages, QStringList{QStringLiteral("Chronometer ready")});
    // The times the tracks show: the earlier runs' totals, 0 for an
    // invalid one, and 0 on track 2 too once track 1's is invalid.
    std::vector<std::string> times;
    for (const std::string& text : shownTexts())
        if (text.rfind("time", 0) == 0)
            times.push_back(text);
    EXPECT_EQ(times, expanded({"@time1=" + std::to_string(c.shown1), "@time2=" + std::to_string(c.shown2)}));
    const std::vector<int> posted = takeMailbox();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), int(Worker::RebuildCommand)) > 0, c.linkActive);
    EXPECT_EQ(worker.isDeleted(), c.track2NotArrived ? int(EventFlags::QPISTA_B) : 0);

    EXPECT_EQ(worker.invalidTracks(), c.invalid);
    EXPECT_EQ(worker.boardDisplayMode(), c.boardMode);
    EXPECT_EQ(worker.baseTime(1), qint64(c.base1 * Second));
    EXPECT_EQ(worker.baseTime(2), qint64(c.base2 * Second));
    EXPECT_EQ(worker.run(1), 2U);
    EXPECT_EQ(printedWith({"previous", "GAP", "Wins", "+", "Disqualified"}), c.printed);
    // The pair is shown in the board display mode of the challenge.
    const auto asked = board().dualLaneCommands();
    ASSERT_GE(asked.size(), 2U);
    EXPECT_EQ(asked.back().command.code, UI::DisplayboardCommand::SHOW_ATHLETE);
    EXPECT_EQ(int(asked.back().command.displayMode), c.boardMode);
    // In order: both boards cleared, then the two athletes shown.
    std::vector<std::string> boards;
    for (auto at = boardsBefore; at < asked.size(); ++at)
        boards.push_back(std::to_string(asked[at].command.board) + ":" + std::to_string(asked[at].command.code) + " " +
                         (asked[at].command.bibNumber ? std::to_string(*asked[at].command.bibNumber) : "-"));
    EXPECT_EQ(boards, (std::vector<std::string>{"0:66 0", "1:66 0", "0:37 10", "1:37 20"}));
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomBibEntry, ArmingTest, ::testing::ValuesIn(armingCases),
                         [](const ::testing::TestParamInfo<ArmingCase>& row) { return row.param.name; });

} // namespace
} // namespace Kx::Qiv3::Test
