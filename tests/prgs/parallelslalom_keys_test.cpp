// The parallel slalom worker's keys: which operation each key offers over
// the tracks' states and the start modes (every box declined changes
// nothing), then the track corrections on heats timed through the raw-event
// buffers, with the boxes answered, the stored events read with sqlite3 and
// the serial codes, printed lines and board commands checked.
#include "parallelslalomkeysfixture.h"

#include "events/startlight.h"

namespace Kx::Qiv3::Test {
namespace {

// Drives the worker's key handling through press() and compares what the operator, the database,
// the serial line and the boards get from it. Each test builds a worker with slalom(), brings both
// tracks to a state, empties the records so that only the key's effects remain, sets the answer to
// the box where one is wanted, and then presses. The key table sets the track states directly,
// while most later tests run a heat through impulses and worker turns. Bib 10 runs on track 1
// (RED) and bib 20 on track 2 (BLUE). Stored events read as bib/channel/flags, with the flags in
// hexadecimal, channel 0 for the start and 65535 for the stop.
constexpr int KeyEnter = Qiv3Enum::QKEY_ENTER;
constexpr int KeyReturn = Qiv3Enum::QKEY_RETURN;
constexpr int KeyF1 = Qiv3Enum::QKEY_F1;
constexpr int KeyF2 = Qiv3Enum::QKEY_F2;
constexpr int KeyF3 = Qiv3Enum::QKEY_F3;
constexpr int KeyF4 = Qiv3Enum::QKEY_F4;
constexpr int KeyF5 = Qiv3Enum::QKEY_F5;
constexpr int KeyAlt = int(Qt::AltModifier);

// statuses() joins these states as digits, track 1 first: 0 is reset, 1 running and 2 stopped, so
// "21" means that track 1 has finished while track 2 is still on course.
constexpr PSEnum::Status Reset = PSEnum::RESET_STATE;
constexpr PSEnum::Status Running = PSEnum::RUNNING_STATE;
constexpr PSEnum::Status Stopped = PSEnum::STOPPED_STATE;
constexpr PSEnum::Status Paused = PSEnum::PAUSE_STATE;
constexpr PSEnum::StartMode Split = PSEnum::START_SDOPPIATO;
constexpr PSEnum::StartMode NoStart = PSEnum::START_NON_PRESENTE;

// One key press on a given pair of track states, with the boxes it must bring up. The rows fix the
// order in which the handler chooses between operations, so a changed condition there shows up as
// a different list of titles.
struct KeyCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only characters that GoogleTest accepts, without spaces or dashes.
    const char* name;
    PSEnum::StartMode mode;
    PSEnum::Status status1;
    PSEnum::Status status2;
    // In seconds. With 0 no gap is set: Alt+F1 then goes straight to not arrived or delete, and
    // Alt+F3 offers nothing.
    double maxGap;
    int key;
    int modifiers;
    // The boxes asked in order, every one declined.
    std::vector<std::string> asked;
    // True where the key flips the forerunner setting without needing a confirmed box. It comes
    // last so that the other rows can leave it out.
    bool forerunnerSwitched = false;
};

class KeyTableTest : public SlalomKeysTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Rows that differ in one field show what decides the choice. With a gap set, Alt+F1 offers the
// penalty first: declining it ends the matter for a running track, but a stopped track is then
// offered the deletion. With both tracks reset, plain F1 switches the forerunner, and so does
// Alt+F1 in a split start once its box is declined, whereas without a start line Alt+F1 offers
// only the deletion.
const KeyCase keyCases[] = {
    {"F1RunningDelete", Split, Running, Running, 0, KeyF1, 0, {"Delete RED"}},
    {"F1AltRunningPenalty", Split, Running, Running, 0.5, KeyF1, KeyAlt, {"Set penalty to RED"}},
    {"F1AltRunningNotArrived", Split, Running, Running, 0, KeyF1, KeyAlt, {"Set not arrived RED"}},
    {"F1StoppedAnnulStop", Split, Stopped, Running, 0, KeyF1, 0, {"Annull STOP RED"}},
    {"F1AltStoppedDeleteAfterStop", Split, Stopped, Running, 0, KeyF1, KeyAlt, {"Delete RED"}},
    {"F1AltStoppedPenaltyFirst", Split, Stopped, Running, 0.5, KeyF1, KeyAlt, {"Set penalty to RED", "Delete RED"}},
    {"F1PausedNothing", Split, Paused, Running, 0, KeyF1, 0, {}},
    {"F1BothResetForerunner", Split, Reset, Reset, 0, KeyF1, 0, {}, true},
    {"F1AltBothResetForerunner", Split, Reset, Reset, 0, KeyF1, KeyAlt, {"Set not arrived RED"}, true},
    {"F1NoStartAltBothResetOnlyDelete", NoStart, Reset, Reset, 0, KeyF1, KeyAlt, {"Delete RED"}},
    {"F1NoStartBothResetForerunner", NoStart, Reset, Reset, 0, KeyF1, 0, {}, true},
    {"F1NoStartAltRunningNotArrived", NoStart, Running, Running, 0, KeyF1, KeyAlt, {"Set not arrived RED"}},
    {"F2RunningDelete", Split, Running, Running, 0, KeyF2, 0, {"Delete BLUE"}},
    {"F2StoppedAnnulStop", Split, Running, Stopped, 0, KeyF2, 0, {"Annull STOP BLUE"}},
    {"F2BothResetNothing", Split, Reset, Reset, 0, KeyF2, 0, {}},
    {"F3RunningAnnulStart", Split, Running, Running, 0, KeyF3, 0, {"Annul START RED"}},
    {"F3ResetNothing", Split, Reset, Running, 0, KeyF3, 0, {}},
    {"F3NoStartNoAnnulStart", NoStart, Running, Running, 0, KeyF3, 0, {}},
    {"F3AltMaxGap", Split, Stopped, Running, 0.5, KeyF3, KeyAlt, {"Apply Max Gap"}},
    {"F3AltWithoutMaxGapNothing", Split, Stopped, Running, 0, KeyF3, KeyAlt, {}},
    {"F4RunningAnnulStart", Split, Stopped, Running, 0, KeyF4, 0, {"Annul START BLUE"}},
    {"F4BothStoppedAnnulRunTimes", Split, Stopped, Stopped, 0, KeyF4, 0, {"Annul run times"}},
    {"F4OneStoppedNothing", Split, Stopped, Reset, 0, KeyF4, 0, {}},
    {"F4AltTrack1ResetNothing", Split, Reset, Running, 0, KeyF4, KeyAlt, {}},
    {"F4AltFalseStart1", Split, Running, Running, 0, KeyF4, KeyAlt, {"input:Set penalty false start RED"}},
    {"F4AltNoStartNothing", NoStart, Running, Running, 0, KeyF4, KeyAlt, {}},
    {"F5AltFalseStart2", Split, Running, Running, 0, KeyF5, KeyAlt, {"input:Set penalty false start BLUE"}},
    {"F5AltTrack2ResetConfirms", Split, Stopped, Reset, 0, KeyF5, KeyAlt, {"Confirm result"}},
    {"F5BothStoppedConfirm", Split, Stopped, Stopped, 0, KeyF5, 0, {"Confirm result"}},
    {"EnterOneRunningNothing", Split, Stopped, Running, 0, KeyEnter, 0, {}},
    {"EnterBothStoppedConfirm", Split, Stopped, Stopped, 0, KeyEnter, 0, {"Confirm result"}},
    {"ReturnOneStoppedConfirm", Split, Reset, Stopped, 0, KeyReturn, 0, {"Confirm result"}},
    {"EnterAltSplitNothing", Split, Stopped, Stopped, 0, KeyEnter, KeyAlt, {}},
    {"EnterAltNoStartConfirm", NoStart, Stopped, Stopped, 0, KeyEnter, KeyAlt, {"Confirm result"}},
    {"OtherKeyNothing", Split, Stopped, Stopped, 0, int(Qiv3Enum::QKEY_A), 0, {}},
};

TEST_P(KeyTableTest, EachKeyOffersItsOperationAndADeclinedBoxChangesNothing)
{
    const KeyCase& c = GetParam();
    TurningWorker& worker = slalom(c.mode);
    worker.prg()->setMaxGap(qint64(c.maxGap * Second));
    const std::array<PSEnum::Status, 2> given{c.status1, c.status2};
    for (const int track : {1, 2}) {
        const PSEnum::Status wanted = given[size_t(track - 1)];
        // A track that is not reset must have a start, both stored and known to the worker. A
        // reset track gets neither.
        if (wanted != Reset)
            worker.setStartEvent(track, storeStart(track * 10, 1, track, 1.0));
        // The net time has to match the stored events: track 1 starts at 1.0 s and stops at 31.0
        // s, giving 30.0 s, and track 2 stops at 32.0 s, giving 31.0 s.
        if (wanted == Stopped) {
            storeStop(track * 10, 1, track, 30.0 + track);
            worker.setResult(track, {boost::none, 65535, qint64((29.0 + track) * Second)});
        }
        worker.setStatus(track, wanted);
    }
    // Taken after the tracks are set up, so that the events stored for the setup don't count as
    // changes made by the key.
    const std::string before = keyedEvents();
    const bool forerunner = race().isForerunnerEnabled();
    const size_t boards = boardCount();
    paper.clear();

    press(worker, c.key, c.modifiers);

    EXPECT_EQ(askedTitles(), c.asked);
    // The inequality of two bools works as an exclusive or: the setting must have flipped when the
    // row says so and must be unchanged otherwise.
    EXPECT_EQ(race().isForerunnerEnabled(), forerunner != c.forerunnerSwitched);
    EXPECT_EQ(keyedEvents(), before);
    // Switching the forerunner is a real change even with every box declined, so those rows are
    // held only to the boxes, the setting and the stored events.
    if (!c.forerunnerSwitched) {
        EXPECT_EQ(statuses(worker), std::to_string(int(c.status1)) + std::to_string(int(c.status2)));
        EXPECT_EQ(boardCount(), boards);
        EXPECT_TRUE(printedPieces().empty());
        EXPECT_EQ(worker.bibNumber(1), 10u);
    }
    takeMailbox();
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomKeys, KeyTableTest, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

// --- Delete and not arrived ---

// The first track out loses to the one still running; the second out closes
// the challenge, wins it and has the race result printed.
TEST_F(SlalomKeysTest, BothTracksDeletedInTurnCloseTheChallenge)
{
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    clearSerial();
    paper.clear();
    // The number of board commands so far serves as the starting index for boardCodesFrom(), which
    // leaves out those sent while the heat started.
    size_t boards = boardCount();
    answer({true});

    press(worker, KeyF1);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Delete RED"});
    // The start of bib 10 goes from 20000001 to 20000201, gaining the 0x200 bit of a disqualified
    // event. The track never finished, so a stop carrying the same bit is stored for it as well.
    EXPECT_EQ(keyedEvents(), "10/0/20000201 20/0/40000001 10/65535/30000204");
    EXPECT_EQ(statuses(worker), "01");
    EXPECT_EQ(worker.winnerTracks(), Blue);
    EXPECT_EQ(worker.isDeleted(), Red);
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"Q:10/0", "Q:10/65535"}));
    EXPECT_EQ(boardCodesFrom(boards), (std::vector<std::string>{"0:42", "0:66", "1:512"}));
    EXPECT_EQ(printedWith({"deleted"}), std::vector<std::string>{"0/0:N10 deleted\r\n"});
    // Two digits per track, track 1 first: the deleted track's flags are down and those of the
    // running track stay up.
    EXPECT_EQ(trackFlags(), "0011");

    clearSerial();
    paper.clear();
    answer({true});
    press(worker, KeyF2);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Delete BLUE"});
    EXPECT_EQ(keyedEvents(), "10/0/20000201 20/0/40000201 10/65535/30000204 20/65535/40000204");
    // The winner is already cleared here because closing the challenge starts a new heat. That
    // BLUE won can only be seen on the printed lines checked below.
    EXPECT_EQ(worker.winnerTracks(), 0) << "a new heat";
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"Q:20/0", "Q:20/65535"}));
    EXPECT_EQ(printedWith({"deleted", "WINS", "____"}),
              (std::vector<std::string>{"0/0:N20 deleted\r\n", "1/2:WINS BLUE N20\r\n",
                                        "1/2:________________________\r\n"}));
    EXPECT_EQ(worker.bibNumber(1), Worker::NoAthlete);
    EXPECT_EQ(worker.bibNumber(2), Worker::NoAthlete);
    // The bibs of both tracks are emptied for the next heat, but the last bib used is kept.
    EXPECT_EQ(worker.lastBibNumber(), 20u);
    EXPECT_EQ(statuses(worker), "00");
    const std::vector<std::string> shownNow = shownTexts();
    EXPECT_EQ(std::count(shownNow.begin(), shownNow.end(), "focusBib1"), 1);
}

TEST_F(SlalomKeysTest, NotArrivedMarksTheStopOnly)
{
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    clearSerial();
    answer({true});

    press(worker, KeyF2, KeyAlt);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Set not arrived BLUE"});
    // Unlike a deletion, the start of bib 20 keeps its flags. Only the new stop is marked, with
    // 0x100 instead of 0x200, so a single serial code goes out.
    EXPECT_EQ(keyedEvents(), "10/0/20000001 20/0/40000001 20/65535/50000104");
    EXPECT_EQ(sentKinds(), std::vector<std::string>{"A:20/65535"});
    EXPECT_EQ(worker.winnerTracks(), Red);
    EXPECT_EQ(statuses(worker), "10");
}

// Without a start line a track deleted before any finish gets a start of
// its own, disqualified.
TEST_F(SlalomKeysTest, DeleteWithoutStartLineStoresADisqualifiedStart)
{
    TurningWorker& worker = slalom(NoStart);
    answer({true});

    // Alt is needed here: with both tracks reset, plain F1 would switch the forerunner instead of
    // offering the deletion.
    press(worker, KeyF1, KeyAlt);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Delete RED"});
    EXPECT_EQ(keyedEvents(), "10/0/20000201 10/65535/30000204");
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"Q:10/0", "Q:10/65535"}));
    EXPECT_FALSE(race().isForerunnerEnabled());
}

TEST_F(SlalomKeysTest, DeleteAfterTheStopSendsEveryDisqualifiedEvent)
{
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    clearSerial();
    answer({true});

    // Once the track has stopped, plain F1 offers to annul the stop, so the deletion is reached
    // with Alt. With no maximum gap set, no penalty box comes before it.
    press(worker, KeyF1, KeyAlt);

    // The stop that was already there is marked rather than a second one stored, so bib 10 still
    // has one event per channel.
    EXPECT_EQ(keyedEvents(), "10/0/20000201 20/0/40000001 10/65535/20000204");
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"Q:10/0", "Q:10/65535"}));
    EXPECT_EQ(worker.isDeleted(), Red);
    EXPECT_EQ(worker.winnerTracks(), Blue);
    EXPECT_EQ(statuses(worker), "01");
}

// --- The start penalties ---

TEST_F(SlalomKeysTest, TheMaximumGapPenaltyMovesTheStartEarlier)
{
    TurningWorker& worker = slalom(Split);
    // The maximum gap is also the size of the penalty: the start of track 1 moves from 1.0 s to
    // 0.5 s, which lengthens its time by half a second.
    worker.prg()->setMaxGap(Second / 2);
    startHeat(worker, Split);
    clearSerial();
    paper.clear();
    const size_t boards = boardCount();
    answer({true});

    press(worker, KeyF1, KeyAlt);

    EXPECT_EQ(validMs(10, 0), "500");
    // Exactly one start of bib 10 may carry bit 64 while having neither of the two bits in 32800
    // (32768 + 32). Bit 32 marks an annulled event, so a withdrawn start can't satisfy the query.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE BibNumber = 10 AND LogicalChannel = 0 "
                                             "AND (Flag & 64) != 0 AND (Flag & 32800) = 0")),
              "1")
        << keyedEvents();
    // The old start is withdrawn on the serial line before the new one is sent.
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"a:10/0", "0:10/0"}));
    // Track 1 now started earlier than track 2: its own time runs.
    EXPECT_EQ(boardCodesFrom(boards), (std::vector<std::string>{"0:513", "0:512"}));
    const std::vector<std::string> penalty = printedWith({"PEN STA"});
    EXPECT_EQ(penalty, std::vector<std::string>{"0/0:PEN STA R "});
    // The start held by the worker must move together with the stored one, or the two would give
    // different times for the same track.
    EXPECT_EQ(worker.startEvent(1)->Ticks().value_or(0), Base + Second / 2);
}

struct FalseStartCase
{
    const char* name;
    // The key that closes the input box, not the one that opens it: F4 accepts the typed time, F5
    // and Escape drop it.
    int key;
    const char* typed;
    // The valid start of bib 20 afterwards, in milliseconds. It starts at 1500, so an accepted
    // 0.30 s gives 1500 - 300 = 1200, while a cancelled box or a typed zero leaves 1500.
    const char* startMs;
};

class FalseStartTableTest : public SlalomKeysTest, public ::testing::WithParamInterface<FalseStartCase>
{
};

const FalseStartCase falseStartCases[] = {
    {"Entered", Qiv3Enum::QKEY_F4, "00:00:00.30", "1200"},
    {"Cancelled", Qiv3Enum::QKEY_F5, "00:00:00.30", "1500"},
    {"Escaped", Qiv3Enum::QKEY_ESCAPE, "00:00:00.30", "1500"},
    {"Zero", Qiv3Enum::QKEY_F4, "00:00:00.00", "1500"},
};

TEST_P(FalseStartTableTest, TheFalseStartPenaltyIsTyped)
{
    const FalseStartCase& c = GetParam();
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    clearSerial();
    paper.clear();
    // The typing is prepared before the press because the box opens and closes while the key is
    // being handled.
    typeInto(c.key, QString::fromLatin1(c.typed));

    press(worker, KeyF5, KeyAlt);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"input:Set penalty false start BLUE"});
    EXPECT_EQ(validMs(20, 0), c.startMs);
    // An unchanged start means that no penalty was given, and then nothing may be sent or printed
    // either.
    const bool applied = std::string(c.startMs) != "1500";
    EXPECT_EQ(sentKinds(), applied ? (std::vector<std::string>{"a:20/0", "0:20/0"}) : std::vector<std::string>{});
    EXPECT_EQ(printedWith({"PEN STA"}),
              applied ? std::vector<std::string>{"0/0:PEN STA B "} : std::vector<std::string>{});
    EXPECT_EQ(statuses(worker), "11");
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomKeys, FalseStartTableTest, ::testing::ValuesIn(falseStartCases),
                         [](const ::testing::TestParamInfo<FalseStartCase>& row) { return row.param.name; });

// --- Annul the stop ---

TEST_F(SlalomKeysTest, AnnulTheStopInASplitStartPutsTheTrackBackOnCourse)
{
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    clearSerial();
    paper.clear();
    const size_t boards = boardCount();
    answer({true});

    press(worker, KeyF1);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Annull STOP RED"});
    // The annulled stop stays stored and gains bit 0x20 (20000004 becomes 20000024). The start is
    // untouched, so the track's time goes on from it.
    EXPECT_EQ(keyedEvents(), "10/0/20000001 20/0/40000001 10/65535/20000024");
    EXPECT_EQ(sentKinds(), std::vector<std::string>{"a:10/65535"});
    EXPECT_EQ(printedWith({"annulled"}), std::vector<std::string>{"0/0:STOP RED annulled!\r\n"});
    EXPECT_EQ(statuses(worker), "11");
    EXPECT_EQ(worker.winnerTracks(), 0);
    EXPECT_EQ(trackFlags().substr(0, 2), "11");
    EXPECT_EQ(boardCodesFrom(boards), (std::vector<std::string>{"0:67", "0:512", "1:128"}));
    // The track runs again from its start and finishes anew.
    finish(worker, 1, 31.0, QStringLiteral("f1b"));
    // validMs() must pass over the annulled stop at 30.0 s and find the new one.
    EXPECT_EQ(validMs(10, 65535), "31000");
    EXPECT_EQ(statuses(worker), "21");
}

// Without a start line the first arrival started both tracks: annulling a
// stop while the other track stopped gives both a start again from the
// earliest arrival left.
struct RebaseCase
{
    const char* name;
    // A finish of the annulled track still waiting, before the other's
    // stop, or none.
    double waiting;
    // The states after the key, track 1 first.
    const char* statuses;
    // Both new starts in milliseconds. The test cuts this text at fixed places, so each time must
    // have exactly five digits with the comma between them.
    const char* starts;
    const char* otherStopMs;
};

class RebaseTableTest : public SlalomKeysTest, public ::testing::WithParamInterface<RebaseCase>
{
};

const RebaseCase rebaseCases[] = {
    // Track 1's finish at 30.5 waits: it arrived first, both start there.
    {"AnnulledTrackArrivedFirst", 30.5, "22", "30500,30500", "31000"},
    // Nothing waits: track 2's stop starts both, track 1 runs again.
    {"OtherTrackArrivedFirst", -1, "12", "31000,31000", "31000"},
};

// The first finish, at 30.0 s, had started both tracks. Once it is annulled, the earliest arrival
// left takes its place: 30.5 s if that impulse waits, which also stops track 1 again, otherwise
// track 2's own stop at 31.0 s, which leaves track 1 running.
TEST_P(RebaseTableTest, AnnulStopWithoutStartLineReBasesBothTracks)
{
    const RebaseCase& c = GetParam();
    TurningWorker& worker = slalom(NoStart);
    finish(worker, 1, 30.0, QStringLiteral("f1"));
    finish(worker, 2, 31.0, QStringLiteral("f2"));
    ASSERT_EQ(statuses(worker), "22");
    // No turn of the worker follows the impulse, so it is still in the buffer when F1 is handled.
    // A negative time means that none is put there.
    if (c.waiting >= 0)
        impulse(StopBuffer, 65535, c.waiting, QStringLiteral("w1"));
    clearSerial();
    answer({true});

    press(worker, KeyF1);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Annull STOP RED"});
    EXPECT_EQ(statuses(worker), c.statuses);
    EXPECT_EQ(validMs(10, 0) + "," + validMs(20, 0), std::string(c.starts).substr(0, 5) + "," +
                                                         std::string(c.starts).substr(6));
    // Only the starts move; the other track's stop keeps its time.
    EXPECT_EQ(validMs(20, 65535), c.otherStopMs);
    // Each track keeps its first start as an annulled event beside the new valid one, which makes
    // two.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 0 AND "
                                             "(Flag & 32) != 0")),
              "2")
        << "both first starts annulled";
    // The waiting finish must have been used up, or it would count again on a later turn.
    EXPECT_EQ(waiting(), "||");
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomKeys, RebaseTableTest, ::testing::ValuesIn(rebaseCases),
                         [](const ::testing::TestParamInfo<RebaseCase>& row) { return row.param.name; });

// --- Annul the last lap or the start ---

TEST_F(SlalomKeysTest, ALapIsAnnulledAtOnceTheStartAfterAQuestion)
{
    TurningWorker& worker = slalom(Split);
    startHeat(worker, Split);
    impulse(LapBuffer, 3, 10.0, QStringLiteral("lap"));
    // The impulse only lies in the buffer until the worker takes a turn. Without this the track
    // would have no lap, and F3 would go straight to the start.
    turns(worker);
    ASSERT_EQ(worker.result(1).lapChannel, 1);
    clearSerial();
    paper.clear();

    press(worker, KeyF3);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{});
    // The impulse put in on channel 3 was stored as lap 1 of bib 10, and annulling it adds bit
    // 0x20 to that event alone.
    EXPECT_EQ(keyedEvents(), "10/0/20000001 20/0/40000001 10/1/20000022");
    EXPECT_EQ(sentKinds(), std::vector<std::string>{"a:10/1"});
    EXPECT_EQ(printedWith({"annulled"}), std::vector<std::string>{"0/0:LAP1 RED annulled!\r\n"});
    // With the lap channel back at 0 there is no lap left to annul, so the next F3 turns to the
    // start.
    EXPECT_EQ(worker.result(1).lapChannel, 0);
    EXPECT_EQ(statuses(worker), "11");

    clearSerial();
    paper.clear();
    const size_t boards = boardCount();
    answer({true});
    press(worker, KeyF3);

    EXPECT_EQ(askedTitles(), std::vector<std::string>{"Annul START RED"});
    // The start now carries 0x20 too, and the lap annulled before stays as it was.
    EXPECT_EQ(keyedEvents(), "10/0/20000021 20/0/40000001 10/1/20000022");
    EXPECT_EQ(sentKinds(), std::vector<std::string>{"a:10/0"});
    EXPECT_EQ(printedWith({"annulled"}), std::vector<std::string>{"0/0:START RED annulled!\r\n"});
    EXPECT_EQ(statuses(worker), "01");
    // The worker must let go of the annulled start as well, since the track is back in the reset
    // state.
    EXPECT_FALSE(worker.startEvent(1));
    EXPECT_EQ(boardCodesFrom(boards), (std::vector<std::string>{"0:42", "0:68", "1:512"}));
}

} // namespace
} // namespace Kx::Qiv3::Test
