// The parallel slalom keys that act on the whole challenge, on heats timed
// through the raw-event buffers: the result confirmed, the maximum gap
// given to the slower track, both run times annulled and timed again, and
// forerunner mode keeping the pair's bibs aside in the race file.
#include "parallelslalomkeysfixture.h"

namespace Kx::Qiv3::Test {
namespace {

// In this mode each track has its own start impulse, as the repeated heat further down shows:
// channel 0 of StartBuffer starts track 1 and channel 1 of LapBuffer starts track 2.
constexpr PSEnum::StartMode SplitStart = PSEnum::START_SDOPPIATO;

TEST_F(SlalomKeysTest, TheResultIsConfirmedOnlyOnceNoTrackRuns)
{
    TurningWorker& worker = slalom(SplitStart);
    const int challenge = worker.challengeNumber();
    startHeat(worker, SplitStart);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    // The first key press asks nothing, so this yes is still waiting when the second press brings
    // up the question.
    answer({true});

    // Track 2 has no finish yet, so Enter must neither ask nor clear the pair.
    worker.onKeyPressed(Qiv3Enum::QKEY_ENTER, 0);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{});
    EXPECT_EQ(worker.bibNumber(1), 10u);

    finish(worker, 2, 31.0, QStringLiteral("f2"));
    // Emptied so that the checks below see what the confirmation prints and shows, not what the
    // finishes left behind.
    paper.clear();
    shown.clear();
    worker.onKeyPressed(Qiv3Enum::QKEY_ENTER, 0);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Confirm result"});
    // Red wins on net time, not on arrival: 30.0 - 1.0 = 29.0 s against 31.0 - 1.5 = 29.5 s.
    EXPECT_EQ(printedWith({"WINS", "____"}),
              (std::vector<std::string>{"1/2:WINS RED N10\r\n", "1/2:________________________\r\n"}));
    EXPECT_EQ(worker.bibNumber(1), Worker::NoAthlete);
    EXPECT_EQ(worker.bibNumber(2), Worker::NoAthlete);
    EXPECT_EQ(worker.lastBibNumber(), 20u);
    EXPECT_EQ(worker.challengeNumber(), challenge + 1);
    EXPECT_EQ(statuses(worker), "00");
    // An empty track is stored in the race file as 64999, the number that stands for NoAthlete.
    EXPECT_EQ(setting(QStringLiteral("CurrentBibNumber1")), "64999");
    EXPECT_EQ(setting(QStringLiteral("LastBibNumber")), "20");
    const std::vector<std::string> texts = shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "bib1()"), texts.end());
    // The focus request has to come last, after the bib fields were emptied.
    EXPECT_EQ(texts.back(), "focusBib1");
}

TEST_F(SlalomKeysTest, ADeclinedConfirmationKeepsThePair)
{
    TurningWorker& worker = slalom(SplitStart);
    startHeat(worker, SplitStart);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    finish(worker, 2, 31.0, QStringLiteral("f2"));
    answer({false});

    // F5 asks the same question as Enter. After a no, both finished tracks keep status 2 and their
    // bibs.
    worker.onKeyPressed(Qiv3Enum::QKEY_F5, 0);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Confirm result"});
    EXPECT_EQ(worker.bibNumber(1), 10u);
    EXPECT_EQ(statuses(worker), "22");
}

// --- The maximum gap ---

struct MaxGapCase
{
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // The finishes of tracks 1 and 2 (none: still running).
    double finish1;
    // A negative value means that no finish impulse is sent. The test checks this for track 2
    // only, so finish1 must be a real time in each row.
    double finish2;
    std::vector<std::string> asked;
    // The valid stops after, "bib1 ms|bib2 ms".
    const char* stops;
    // The expected serial messages in order, each a kind, a bib and a channel: "a:20/65535" takes
    // back the old stop of bib 20 and "0:20/65535" sends the new one. An empty list also tells the
    // test that no track takes the gap.
    std::vector<std::string> serial;
    bool boardsReset;
};

class MaxGapTableTest : public SlalomKeysTest, public ::testing::WithParamInterface<MaxGapCase>
{
};

// Starts at 1.0 and 1.5 s, a maximum gap of 0.5 s.
const MaxGapCase maxGapCases[] = {
    // Track 1 in 40 s, track 2 still running: its stop at its start + 40.5.
    {"OneStopped", 41.0, -1, {"Apply Max Gap"}, "41000|42000", {"0:20/65535"}, true},
    // Both stopped, track 2 slower by 0.2 s: its stop moves to 40.5 s net.
    {"BothStopped", 41.0, 41.7, {"Apply Max Gap"}, "41000|42000", {"a:20/65535", "0:20/65535"}, true},
    // The same time: the boards are reset, nothing else.
    {"EqualTimes", 41.0, 41.5, {"Apply Max Gap"}, "41000|41500", {}, true},
};

TEST_P(MaxGapTableTest, TheSlowerTrackTakesTheMaximumGap)
{
    const MaxGapCase& c = GetParam();
    TurningWorker& worker = slalom(SplitStart);
    worker.prg()->setMaxGap(Second / 2);
    startHeat(worker, SplitStart);
    finish(worker, 1, c.finish1, QStringLiteral("f1"));
    if (c.finish2 >= 0)
        finish(worker, 2, c.finish2, QStringLiteral("f2"));
    clearSerial();
    paper.clear();
    stoppedTimers();
    answer({true});

    worker.onKeyPressed(Qiv3Enum::QKEY_F3, int(Qt::AltModifier));

    // The question comes up in the equal-times row too, although no stop changes there.
    EXPECT_EQ(askedTitles(), c.asked);
    EXPECT_EQ(validMs(10, 65535) + "|" + validMs(20, 65535), c.stops);
    EXPECT_EQ(sentKinds(), c.serial);
    // Track 2 counts as finished even where it was still running before the key, because the
    // assigned stop ends its run.
    EXPECT_EQ(statuses(worker), "22");
    const bool received = !c.serial.empty();
    // The annulment line is expected even when track 2 had no earlier stop to take back.
    EXPECT_EQ(printedWith({"annulled"}),
              received ? std::vector<std::string>{"0/0:STOP BLUE annulled!\r\n"} : std::vector<std::string>{});
    if (received) {
        EXPECT_EQ(worker.result(2).netTime, 40 * Second + Second / 2);
        EXPECT_EQ(worker.winnerTracks(), Red);
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomChallenge, MaxGapTableTest, ::testing::ValuesIn(maxGapCases),
                         [](const ::testing::TestParamInfo<MaxGapCase>& row) { return row.param.name; });

// A track that never started has no time to take a stop from: nothing is
// asked, stored or sent, and the boards are left alone.
TEST_F(SlalomKeysTest, TheMaximumGapNeedsAReceivingTrackOnCourse)
{
    struct Row
    {
        const char* name;
        uint bib2;
        bool track2Out;
    };
    for (const Row& row : {Row{"no athlete", Worker::NoAthlete, false}, Row{"taken out", 20, true},
                           Row{"not started", 20, false}}) {
        // The rows share one race file, so the impulses of the previous row must go before the
        // next heat.
        exec(QStringLiteral("DELETE FROM Events"));
        TurningWorker& worker = slalom(SplitStart);
        worker.prg()->setMaxGap(Second / 2);
        worker.setBibNumber(2, row.bib2);
        // Only track 1 is started, so track 2 has no start time in any row. The rows differ in its
        // bib and in whether it was taken out.
        impulse(StartBuffer, 0, 1.0, QStringLiteral("s1"));
        turns(worker);
        finish(worker, 1, 41.0, QStringLiteral("f1"));
        if (row.track2Out)
            worker.setIsDeleted(Blue);
        // Taken after the finish of track 1, so that a difference later can only come from the
        // key.
        const std::string before = keyedEvents();
        clearSerial();
        const size_t boards = boardCount();
        // A yes is ready, so a question that came up by mistake would be accepted and show in the
        // checks below.
        answer({true});

        worker.onKeyPressed(Qiv3Enum::QKEY_F3, int(Qt::AltModifier));

        EXPECT_EQ(askedTitles(), std::vector<std::string>{}) << row.name;
        EXPECT_EQ(keyedEvents(), before) << row.name;
        EXPECT_EQ(sentKinds(), std::vector<std::string>{}) << row.name;
        EXPECT_EQ(boardCount(), boards) << row.name;
        closeAll();
    }
}

// --- Annul run times ---

TEST_F(SlalomKeysTest, AnnulledRunTimesLetThePairRunAgain)
{
    TurningWorker& worker = slalom(SplitStart);
    startHeat(worker, SplitStart);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    finish(worker, 2, 31.0, QStringLiteral("f2"));
    clearSerial();
    paper.clear();
    answer({true});

    worker.onKeyPressed(Qiv3Enum::QKEY_F4, 0);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Annul run times"});
    // Counts the events without bit 32, the mark of an annulled event. Zero means that none of the
    // heat's impulses is still valid.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 32) = 0")), "0");
    // Start and stop of both bibs are taken back, track 1 first. The start of bib 20 goes out
    // under channel 0, like that of bib 10.
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"a:10/0", "a:10/65535", "a:20/0", "a:20/65535"}));
    EXPECT_EQ(printedWith({"annulled"}), std::vector<std::string>{"0/0:Race annulled!\r\n"});
    EXPECT_EQ(statuses(worker), "00");
    // Unlike a confirmed result, an annulled heat leaves both athletes on their tracks, ready to
    // start again.
    EXPECT_EQ(worker.bibNumber(1), 10u);
    EXPECT_EQ(worker.bibNumber(2), 20u);

    // The same pair timed again.
    impulse(StartBuffer, 0, 40.0, QStringLiteral("s1b"));
    impulse(LapBuffer, 1, 40.0, QStringLiteral("s2b"));
    turns(worker);
    finish(worker, 1, 60.0, QStringLiteral("f1b"));
    finish(worker, 2, 61.0, QStringLiteral("f2b"));
    EXPECT_EQ(statuses(worker), "22");
    // Both started at 40.0 s, so the finishes at 60.0 and 61.0 s give 20000 and 21000 ms, with
    // nothing left over from the annulled run.
    EXPECT_EQ(netTimes(), "10=20000 20=21000");
}

// --- Forerunner mode ---

TEST_F(SlalomKeysTest, ForerunnerModeKeepsThePairAside)
{
    TurningWorker& worker = slalom(SplitStart);
    worker.setBibNumber(1, 12);
    worker.setBibNumber(2, 15);
    // Differs from both bibs, so a mix-up of the three values set aside would show.
    worker.setLastBibNumber(11);
    // Drops commands already posted, so that the check below sees only those of the key.
    takeMailbox();
    shown.clear();

    worker.onKeyPressed(Qiv3Enum::QKEY_F1, 0);

    EXPECT_TRUE(race().isForerunnerEnabled());
    EXPECT_EQ(setting(QStringLiteral("BibNumber1BeforeForerunner")), "12");
    EXPECT_EQ(setting(QStringLiteral("BibNumber2BeforeForerunner")), "15");
    EXPECT_EQ(setting(QStringLiteral("LastBibNumberBeforeForerunner")), "11");
    EXPECT_EQ(setting(QStringLiteral("CurrentBibNumber1")), "64999");
    EXPECT_EQ(setting(QStringLiteral("CurrentBibNumber2")), "64999");
    EXPECT_EQ(worker.lastBibNumber(), Worker::NoAthlete);
    EXPECT_EQ(takeMailbox(), std::vector<int>{Worker::RebuildCommand});
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"bib1()", "bib2()", "focusBib1"}));

    shown.clear();
    // The second press leaves the mode and brings the three values back.
    worker.onKeyPressed(Qiv3Enum::QKEY_F1, 0);

    EXPECT_FALSE(race().isForerunnerEnabled());
    EXPECT_EQ(worker.bibNumber(1), 12u);
    EXPECT_EQ(worker.bibNumber(2), 15u);
    EXPECT_EQ(worker.lastBibNumber(), 11u);
    EXPECT_EQ(setting(QStringLiteral("CurrentBibNumber1")), "12");
    // The fields are emptied first although the worker already holds 12 and 15; the numbers appear
    // only once the rebuild command is handled.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"bib1()", "bib2()", "focusBib1"}));
    // The loop's rebuild shows the bibs in force again.
    ASSERT_EQ(takeMailbox(), std::vector<int>{Worker::RebuildCommand});
    shown.clear();
    // The command was taken out of the mailbox above, so the test hands it to the worker itself.
    worker.handleCommand({Worker::RebuildCommand, {}, {}});
    const std::vector<std::string> texts = shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "bib1(12)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "bib2(15)"), texts.end());
}

} // namespace
} // namespace Kx::Qiv3::Test
