// The dual timer screen's list operations on a real race file, the boxes
// answered by the test: a marker dropped between each pair of lists, the
// arrived markers re-ordered (their passages' times read back with sqlite3,
// sent and printed), a passage added, the forerunner mode switched on and
// off with the bibs kept in the race settings, the run's times annulled on
// two and four tracks and the couple's result confirmed.
#include "dualtimerboxes.h"
#include "dualtimerpassagesfixture.h"

#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace dualtimer_listops_test {

using namespace dualtimer_loop_test;
using dualtimer_passages::DualTimerPassages;

// Base for the tests below. The answers to question boxes come from DualTimerBoxes, so a test
// drives the worker's slots directly and then reads the titles asked, the buffers, the database,
// the serial line and the paper.
class DualTimerListOps : public DualTimerPassages
{
protected:
    void SetUp() override
    {
        // The base fixture is built before the boxes are taken over, and TearDown undoes the two
        // in the reverse order.
        DualTimerPassages::SetUp();
        DualTimerBoxes::install();
    }
    void TearDown() override
    {
        // The box replacement is removed while the base fixture still stands, mirroring SetUp.
        DualTimerBoxes::uninstall();
        DualTimerPassages::TearDown();
    }

    // The titles asked, the colours of the tracks as {1} .. {4}.
    QStringList askedWithColours(PrgDualTimer& program)
    {
        // Taking the titles also empties the record, so a call made just before an action keeps
        // earlier questions out of what is checked after it.
        QStringList asked = DualTimerBoxes::takeAsked();
        for (QString& title : asked) {
            // Tracks count from 1 here, while getTrackColorString counts from 0, hence the minus
            // one in the call.
            for (int track = 1; track <= 4; ++track) {
                // A track without colour (not in use) has nothing to stand for.
                const QString colour = program.getTrackColorString(track - 1);
                // QString::replace with an empty search string would match at every position and
                // scatter placeholders through the title.
                if (!colour.isEmpty())
                    title.replace(colour, QStringLiteral("{%1}").arg(track));
            }
        }
        return asked;
    }

    // The track's marker alone in the list, at its end.
    static void putMarker(PrgDualTimer& program, DualTimerItemsListModelEx* list, int itemIndex)
    {
        // The marker may sit in another list from an earlier step. Removing it first keeps it in
        // one list only. itemIndex counts from 0, so 0 is track 1.
        program.removeTrackFromLists(itemIndex);
        list->addItem(itemIndex, false);
    }

    std::string annulledOf(uint bib) const
    {
        // Gives "rows/rows with flag bit 32" for a bib: "1/0" is one event still counting, "1/1"
        // the same event annulled. The sum over no rows is NULL, which would turn the whole
        // concatenation into NULL; ifnull makes it "0/0" for a bib without events.
        return sqlite3(path(), QStringLiteral("SELECT count(*) || '/' || ifnull(sum((Flag & 32) <> 0), 0) "
                                              "FROM Events WHERE BibNumber = %1")
                                   .arg(bib));
    }

    // Lists the records sent since mark as "kind:bib" separated by spaces, in sending order, for
    // example "a:5 a:6". The caller takes mark from the size of sentEvents() before acting; if
    // nothing was sent since, the result is empty.
    std::string serialKindsWithBibsFrom(int mark) const
    {
        std::string sent;
        const auto records = serial.sentEvents();
        for (int i = mark; i < records.size(); ++i)
            sent += (sent.empty() ? "" : " ") + std::string(1, records[i].kind) + ":" +
                    std::to_string(records[i].event->BibNumber());
        return sent;
    }
};

// --- A marker dropped ---

struct DropCase
{
    // from and to are the names that listNamed() resolves. They also make up the test's name, so
    // they must stay alphanumeric.
    const char* from;
    const char* to;
    const char* asked;  // the first title; none: nothing asked
    // Both impulse counts are increases over what the buffers held before the drop, not totals.
    int downImpulses;   // made on the down lane's line
    int upImpulses;     // on the up lane's
    // Also decides the expected status of track 1: reset when its start is taken back, otherwise
    // still running.
    bool isStartAnnulled;
    // Re-ordered: the track's furthest passage is its start, which keeps
    // its time; the worker rebuilds the tracks.
    bool isRebuilt = false;
};

// Runs once for each ordered pair of the four lists, including a list paired with itself.
class DualTimerDrop : public DualTimerListOps, public ::testing::WithParamInterface<DropCase>
{
};

// The screen moved the marker already: a drop in its lane adds a passage,
// one back takes the start back, one in the same arrived list re-orders
// (a single marker's start keeps its time), others mean nothing.
TEST_P(DualTimerDrop, TheDropMeansWhatItsPairOfListsSays)
{
    const DropCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    DualTimerItemsListModelEx* from = listNamed(program, c.from);
    DualTimerItemsListModelEx* to = listNamed(program, c.to);
    // The worker hears of a move after the list has changed, so the marker must already be in the
    // target list before the slot is called. Item 0 is track 1, which carries bib 5.
    putMarker(program, to, 0);
    DualTimerBoxes::takeAsked();
    // Sizes before the drop, so that only impulses made by the drop itself are counted below.
    const int down = buffers.keys(StopBuffer).size();
    const int up = buffers.keys(LapBuffer).size();
    // Throws away the messages left by starting the couple; otherwise they would be mistaken for
    // the drop's own.
    takeMailbox();

    worker->onDualTimerItemMoved(0, QVariant::fromValue(from), QVariant::fromValue(to));

    const QStringList asked = askedWithColours(program);
    if (c.asked) {
        // Must be an ASSERT: first() on an empty list is not allowed, so the test has to stop here
        // when no question came.
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.first(), QString::fromLatin1(c.asked));
    } else {
        EXPECT_EQ(asked, QStringList());
    }
    EXPECT_EQ(buffers.keys(StopBuffer).size() - down, c.downImpulses);
    EXPECT_EQ(buffers.keys(LapBuffer).size() - up, c.upImpulses);
    // Bib 5 has one stored event, its start. Even a drop that adds a passage leaves the count at
    // one, because the new impulse is found in a buffer and not yet in the Events table.
    EXPECT_EQ(annulledOf(5), c.isStartAnnulled ? "1/1" : "1/0");
    EXPECT_EQ(worker->status(1), c.isStartAnnulled ? DTEnum::RESET_STATE : DTEnum::RUNNING_STATE);
    // Only a re-ordering posts message 13. Added passages and annulled starts are expected to
    // leave the mailbox empty.
    EXPECT_EQ(takeMailbox(), c.isRebuilt ? std::vector<int>{13} : std::vector<int>{});
    // A passage made for a dragged marker names its track and the drag.
    for (const int buffer : {StopBuffer, LapBuffer}) {
        // Looks at the buffers' whole content, not just the increase, so starting the couple must
        // not leave an impulse without the flag there. Aux holds the item index counted from 0, so
        // track 1 reads 0; the -1 fallback makes a missing value fail.
        for (const EventPtr& made : buffers.buffer(buffer).events()) {
            EXPECT_EQ(made->Aux().value_or(-1), 0);
            EXPECT_TRUE(made->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
        }
    }
}

// Builds all 16 ordered pairs and fills in the six that have a meaning: two re-orderings, two
// added passages and two annulled starts. The other ten, such as beforeUp to afterDown, keep the
// neutral defaults and so expect no question and no change.
std::vector<DropCase> dropCases()
{
    const char* names[] = {"beforeUp", "afterUp", "beforeDown", "afterDown"};
    std::vector<DropCase> cases;
    for (const char* from : names) {
        for (const char* to : names) {
            DropCase c{from, to, nullptr, 0, 0, false};
            const std::string f(from);
            const std::string t(to);
            // rfind with position 0 tests for the prefix "after". A marker put back into the same
            // "before" list therefore falls through to the neutral case.
            if (f == t && f.rfind("after", 0) == 0) {
                c.asked = "Substitute events";
                c.isRebuilt = true;
            } else if (f == "beforeUp" && t == "afterUp") {
                c.asked = "Add event";
                c.upImpulses = 1;
            } else if (f == "beforeDown" && t == "afterDown") {
                c.asked = "Add event";
                c.downImpulses = 1;
            } else if ((f == "afterUp" && t == "beforeUp") || (f == "afterDown" && t == "beforeDown")) {
                c.asked = "Annul event";
                c.isStartAnnulled = true;
            }
            cases.push_back(c);
        }
    }
    return cases;
}

// Joins the two names, for example "beforeUpToafterUp". Each pair occurs once, so the names are
// unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Lists, DualTimerDrop, ::testing::ValuesIn(dropCases()),
                         [](const auto& param) { return std::string(param.param.from) + "To" + param.param.to; });

// Covers one drop that would add a passage and one that would annul the start, each refused.
TEST_F(DualTimerListOps, ADeclinedDropChangesNothing)
{
    PrgDualTimer& program = startCoupleA();
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"beforeUp", "afterUp"},
                                   std::pair<const char*, const char*>{"afterDown", "beforeDown"}}) {
        SCOPED_TRACE(from);
        putMarker(program, listNamed(program, to), 0);
        // Queued again on each round, since the refusal is meant for a single question. With an
        // empty queue the questions count as confirmed, which the drop test above relies on.
        DualTimerBoxes::sure = {false};
        worker->onDualTimerItemMoved(0, QVariant::fromValue(listNamed(program, from)),
                                     QVariant::fromValue(listNamed(program, to)));
        EXPECT_EQ(waiting(), "||");
        EXPECT_EQ(annulledOf(5), "1/0");
    }
    // Variants that hold no list mean nothing.
    DualTimerBoxes::takeAsked();
    worker->onDualTimerItemMoved(0, QVariant(), QVariant::fromValue(program.listAfterUp()));
    worker->onDualTimerItemMoved(0, QVariant(42), QVariant(42));
    EXPECT_EQ(DualTimerBoxes::takeAsked(), QStringList());
}

TEST_F(DualTimerListOps, AnAddedLapIsAPassageOfTheTrackNowOnTheLineItWaitsBefore)
{
    PrgDualTimer& program = startCoupleA();
    // onAddLap takes the item index counted from 0: these calls are for tracks 1, 2 and 4.
    worker->onAddLap(0);
    worker->onAddLap(1);
    worker->onAddLap(3); // no marker
    // Tracks 1 and 2 wait in different lanes, so each buffer gets exactly one impulse; a passage
    // made for track 4 would raise one of these counts.
    ASSERT_EQ(buffers.keys(StopBuffer).size(), 1);
    ASSERT_EQ(buffers.keys(LapBuffer).size(), 1);
    const EventPtr down = buffers.buffer(StopBuffer).events().first();
    EXPECT_EQ(down->Aux().value_or(-1), 0);
    // A passage added by hand names its track but lacks the drag flag. That is what tells it apart
    // from one made by dropping a marker.
    EXPECT_FALSE(down->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
    EXPECT_EQ(buffers.buffer(LapBuffer).events().first()->Aux().value_or(-1), 1);
    // Adding the passage does not move the marker itself; it still waits before the down line.
    EXPECT_EQ(markerOf(program, 0), "beforeDown:0");
}

// --- The arrived markers re-ordered ---

class DualTimerSubstitute : public DualTimerListOps
{
protected:
    // Couple A's finishes at 10:00:05 (track 1) and 10:00:03 (track 2),
    // both arrived markers in the down lane's list in track order.
    PrgDualTimer& finishBoth()
    {
        PrgDualTimer& program = startCoupleA();
        // Track 1 finishes later than track 2, so track order in the list contradicts time order
        // and a re-ordering has something to exchange.
        pass(1, 5.0, QStringLiteral("finish1"));
        pass(2, 3.0, QStringLiteral("finish2"));
        // The passages may have placed the markers already. Taking both out and appending them
        // again fixes the list order as track 1, then track 2.
        program.removeTrackFromLists(0);
        program.removeTrackFromLists(1);
        program.listAfterDown()->addItem(0, true);
        program.listAfterDown()->addItem(1, true);
        DualTimerBoxes::takeAsked();
        takeMailbox();
        paper.clear();
        return program;
    }

    std::string finishTicks() const
    {
        // Reads the finishes as "bib@seconds after Base": the passage at 5.0 appears as 5, because
        // 50000 ticks make one second. The inner query sorts by RowIndex so that the joined text
        // follows the stored order, which an exchange of times does not alter.
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '@' || ((Ticks - %1) / 50000), ' ') "
                                              "FROM (SELECT * FROM Events WHERE LogicalChannel = 65535 ORDER BY "
                                              "RowIndex)")
                                   .arg(Base));
    }
};

TEST_F(DualTimerSubstitute, ThePassagesTakeTheirTimesInTheMarkersOrder)
{
    PrgDualTimer& program = finishBoth();
    // Makes sure the times start out against the list order; without that the exchange below would
    // prove nothing.
    ASSERT_EQ(finishTicks(), "5@5 6@3");
    const int mark = serial.sentEvents().size();

    // The same list as source and target is what marks the drop as a re-ordering.
    worker->onDualTimerItemMoved(1, QVariant::fromValue(program.listAfterDown()),
                                 QVariant::fromValue(program.listAfterDown()));

    EXPECT_EQ(askedWithColours(program), QStringList{"Substitute events"});
    // The times 3 and 5 are handed out in ascending order down the list: the first marker, bib 5,
    // gets 3 and the second, bib 6, gets 5. The bibs stay with their rows and only the ticks
    // change.
    EXPECT_EQ(finishTicks(), "5@3 6@5");
    // Each changed passage is sent once, in the order of the list.
    EXPECT_EQ(serialKindsWithBibsFrom(mark), "C:5 C:6");
    const std::vector<std::string> printed = printedWithColours(program);
    // Each passage: its event line, its name and its time.
    const auto named = [&printed](const std::string& name) {
        // Counts matching pieces instead of comparing the whole printout, so the check does not
        // depend on the order or layout of the other pieces.
        return std::count_if(printed.begin(), printed.end(),
                             [&name](const std::string& piece) { return piece.find(name) != std::string::npos; });
    };
    EXPECT_EQ(named("STOP {1}"), 1) << ::testing::PrintToString(printed);
    EXPECT_EQ(named("STOP {2}"), 1) << ::testing::PrintToString(printed);
    EXPECT_EQ(takeMailbox(), std::vector<int>{13});
}

TEST_F(DualTimerSubstitute, AMarkerWithoutPassageChangesNothing)
{
    // One marker without a passage cancels the whole re-ordering, even for tracks 1 and 2, which
    // could have exchanged their times.
    PrgDualTimer& program = finishBoth();
    // Track 3 has neither bib nor passage.
    program.listAfterDown()->addItem(2, true);
    const int mark = serial.sentEvents().size();

    worker->onDualTimerItemMoved(0, QVariant::fromValue(program.listAfterDown()),
                                 QVariant::fromValue(program.listAfterDown()));

    // The question is still asked, so the missing passage makes itself felt only after the answer.
    EXPECT_EQ(askedWithColours(program), QStringList{"Substitute events"});
    EXPECT_EQ(finishTicks(), "5@5 6@3");
    EXPECT_EQ(serialKindsWithBibsFrom(mark), "");
    EXPECT_EQ(printedPieces(), std::vector<std::string>{});
    EXPECT_EQ(takeMailbox(), std::vector<int>{});

    // Declined: nothing either.
    program.listAfterDown()->removeItem(2);
    // With track 3's marker gone the list could be re-ordered again, so the refusal alone must
    // keep the times as they are.
    DualTimerBoxes::sure = {false};
    worker->onDualTimerItemMoved(0, QVariant::fromValue(program.listAfterDown()),
                                 QVariant::fromValue(program.listAfterDown()));
    EXPECT_EQ(finishTicks(), "5@5 6@3");
    EXPECT_EQ(takeMailbox(), std::vector<int>{});
}

// --- The forerunner mode ---

TEST_F(DualTimerListOps, TheForerunnerModeKeepsTheBibsAsideAndGivesThemBack)
{
    openWithWorker(QStringLiteral("DT_SQ"));
    for (int track = 1; track <= 4; ++track)
        worker->setCurrentBibNumber(track, uint(4 + track));
    // Differs from the tracks' bibs 5 to 8, so a mix-up between the last bib and a track's bib
    // would show.
    worker->setLastBibNumber(4);
    QSignalSpy focus(worker, &DualTimerThread::setFocusOnBibNumber1);
    QSignalSpy unfocus(worker, &DualTimerThread::resetFocusOnBibNumber1);
    QSignalSpy bibTexts(worker, &DualTimerThread::bibNumber2Changed);
    const QStringList kept{"BibNumber1BeforeForerunner", "BibNumber2BeforeForerunner", "BibNumber3BeforeForerunner",
                           "BibNumber4BeforeForerunner", "LastBibNumberBeforeForerunner"};

    worker->onChangeForerunnerMode();

    EXPECT_TRUE(race().isForerunnerEnabled());
    EXPECT_EQ(storedSettings(kept), "BibNumber1BeforeForerunner=5 BibNumber2BeforeForerunner=6 "
                                    "BibNumber3BeforeForerunner=7 BibNumber4BeforeForerunner=8 "
                                    "LastBibNumberBeforeForerunner=4");
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib);
    EXPECT_EQ(worker->lastBibNumber(), DualTimerThread::NoBib);
    // The settings store "no bib" as the number 64999 and not as an empty value.
    EXPECT_EQ(stored("CurrentBibNumber1"), "64999");
    EXPECT_EQ(takeMailbox(), std::vector<int>{13});
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(unfocus.count(), 1);
    ASSERT_EQ(bibTexts.count(), 1);
    // For the screen, no bib is an empty text, not the number behind it.
    EXPECT_EQ(bibTexts.first().at(0).toString(), QString());

    // A forerunner on track 2; the mode ends, the race's bibs come back
    // from the settings.
    worker->setCurrentBibNumber(2, 901);
    // Sets a last bib during the mode as well, to prove that the kept values overwrite both.
    worker->setLastBibNumber(901);
    worker->onChangeForerunnerMode();

    EXPECT_FALSE(race().isForerunnerEnabled());
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker->currentBibNumber(track), uint(4 + track));
    EXPECT_EQ(worker->lastBibNumber(), 4U);
    EXPECT_EQ(stored("CurrentBibNumber2"), "6");
    EXPECT_EQ(takeMailbox(), std::vector<int>{13});
    // The spy was never cleared: one focus request from switching on and one from switching off.
    EXPECT_EQ(focus.count(), 2);
}

TEST_F(DualTimerListOps, AForerunnerModeEndedWithoutKeptBibsLeavesNoBibs)
{
    openWithWorker(QStringLiteral("DT_CY"));
    // Set on the race directly, bypassing the worker, so no bibs were put aside. Ending the mode
    // must then fall back to no bib and not leave the forerunner's 901 standing.
    race().setIsForerunnerEnabled(true);
    worker->setCurrentBibNumber(1, 901);

    worker->onChangeForerunnerMode();

    EXPECT_FALSE(race().isForerunnerEnabled());
    EXPECT_EQ(worker->currentBibNumber(1), DualTimerThread::NoBib);
    EXPECT_EQ(worker->lastBibNumber(), DualTimerThread::NoBib);
}

// --- The run's times annulled ---

class DualTimerClearRun;

// The fixture takes this struct as its parameter while prepare takes the fixture, so the class is
// declared ahead to break the circle.
struct ClearCase
{
    const char* name;
    // Brings the race into the state to be cleared and returns the program, whose track colours
    // are needed to read the titles.
    std::function<PrgDualTimer&(DualTimerClearRun&)> prepare;
    // Answers queued for the boxes; empty means the question is confirmed.
    std::deque<bool> sure;
    QStringList asked;
    std::vector<std::string> annulled; // "count/annulled" of bibs 5 .. 9
    std::string serial;
    std::vector<std::string> purges;   // "bib:refresh"
    bool isCleared;
};

// The preparations are public because the lambdas in the case table call them from outside the
// class.
class DualTimerClearRun : public DualTimerListOps, public ::testing::WithParamInterface<ClearCase>
{
public:
    PrgDualTimer& coupleA() { return startCoupleA(); }
    PrgDualTimer& coupleB() { return startCoupleB(); }
    // Couple A started on a two-track race whose tracks 3 and 4 name bibs
    // with events of the run: they are not the race's tracks.
    PrgDualTimer& coupleAWithOtherBibs()
    {
        PrgDualTimer& program = startCoupleA();
        // Bib 9 gets a real event, so annulling too many tracks would change its "1/0".
        storeEvent(9, K::QSTART, 1.0, EventFlags::START_BIT_FLAG);
        worker->setCurrentBibNumber(3, 9);
        return program;
    }
    PrgDualTimer& track2WithoutBib()
    {
        PrgDualTimer& program = startCoupleA();
        // Bib 6 keeps its start event, but no track names it any more, so that event must survive
        // the clearing.
        worker->setCurrentBibNumber(2, DualTimerThread::NoBib);
        return program;
    }
    PrgDualTimer& nothingUnderWay()
    {
        PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
        // An event for bib 5 exists and the bibs are set, yet no track was started. Stored events
        // alone must not bring up the question.
        storeEvent(5, K::QSTART, 1.0, EventFlags::START_BIT_FLAG);
        worker->setCurrentBibNumber(1, 5);
        worker->setCurrentBibNumber(2, 6);
        return program;
    }
};

TEST_P(DualTimerClearRun, TheRunsTimesOfTheTracksInUseAreAnnulled)
{
    const ClearCase& c = GetParam();
    PrgDualTimer& program = c.prepare(*this);
    // No track uses bib 3, so afterwards it shows whether the last bib was reset or left alone.
    worker->setLastBibNumber(3);
    DualTimerBoxes::takeAsked();
    // Queued after the preparation, so that a question asked while starting the couple cannot use
    // up the answer.
    DualTimerBoxes::sure = c.sure;
    const int mark = serial.sentEvents().size();
    const int purged = race().realTimeRankingModel()->purges().size();
    paper.clear();
    QSignalSpy cleared(worker, &DualTimerThread::runCleared);
    // Remembers the bibs as prepared, since they differ from case to case and must be unchanged
    // when nothing is cleared.
    std::array<uint, 4> bibs{};
    for (int track = 1; track <= 4; ++track)
        bibs[size_t(track - 1)] = worker->currentBibNumber(track);

    worker->onClearRun();

    EXPECT_EQ(askedWithColours(program), c.asked);
    std::vector<std::string> annulled;
    for (uint bib = 5; bib <= 9; ++bib)
        annulled.push_back(annulledOf(bib));
    EXPECT_EQ(annulled, c.annulled);
    EXPECT_EQ(serialKindsWithBibsFrom(mark), c.serial);
    std::vector<std::string> purges;
    const auto all = race().realTimeRankingModel()->purges();
    // The model keeps its purges from the start of the test, so only those added after the
    // snapshot are compared.
    for (int i = purged; i < all.size(); ++i)
        purges.push_back(std::to_string(all[i].bibNumber) + ":" + (all[i].refresh ? "refresh" : "-"));
    EXPECT_EQ(purges, c.purges);
    EXPECT_EQ(cleared.count(), c.isCleared ? 1 : 0);
    if (c.isCleared) {
        EXPECT_EQ(printedPieces(), std::vector<std::string>{"0/0:Race annulled!\r\n"});
        for (int track = 1; track <= 4; ++track) {
            EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib);
            EXPECT_EQ(worker->status(track), DTEnum::RESET_STATE);
        }
        EXPECT_EQ(worker->lastBibNumber(), DualTimerThread::NoBib);
        // The start held in memory must go too, not only the event in the database.
        EXPECT_FALSE(worker->trackStarts().startEvent(1));
    } else {
        EXPECT_EQ(printedPieces(), std::vector<std::string>{});
        for (int track = 1; track <= 4; ++track)
            EXPECT_EQ(worker->currentBibNumber(track), bibs[size_t(track - 1)]);
        EXPECT_EQ(worker->lastBibNumber(), 3U);
    }
}

// Annulled counts are listed for bibs 5 to 9. The purges follow track order over the tracks in
// use, the first without a refresh and the later ones with it. A track without bib sends and
// annuls nothing, but its purge still appears, under 64999.
INSTANTIATE_TEST_SUITE_P(
    Runs, DualTimerClearRun,
    ::testing::Values(
        ClearCase{"NothingUnderWay",
                  [](DualTimerClearRun& test) -> PrgDualTimer& { return test.nothingUnderWay(); }, {}, {},
                  {"1/0", "0/0", "0/0", "0/0", "0/0"}, "", {}, false},
        ClearCase{"Declined", [](DualTimerClearRun& test) -> PrgDualTimer& { return test.coupleA(); }, {false},
                  {"Annul run times"}, {"1/0", "1/0", "0/0", "0/0", "0/0"}, "", {}, false},
        ClearCase{"TwoTracks", [](DualTimerClearRun& test) -> PrgDualTimer& { return test.coupleA(); }, {},
                  {"Annul run times"}, {"1/1", "1/1", "0/0", "0/0", "0/0"}, "a:5 a:6", {"5:-", "6:refresh"}, true},
        ClearCase{"TracksThreeAndFourAreNotTheRaces",
                  [](DualTimerClearRun& test) -> PrgDualTimer& { return test.coupleAWithOtherBibs(); }, {},
                  {"Annul run times"}, {"1/1", "1/1", "0/0", "0/0", "1/0"}, "a:5 a:6", {"5:-", "6:refresh"}, true},
        ClearCase{"ATrackWithoutBibIsSkipped",
                  [](DualTimerClearRun& test) -> PrgDualTimer& { return test.track2WithoutBib(); }, {},
                  {"Annul run times"}, {"1/1", "1/0", "0/0", "0/0", "0/0"}, "a:5", {"5:-", "64999:refresh"}, true},
        ClearCase{"FourTracks", [](DualTimerClearRun& test) -> PrgDualTimer& { return test.coupleB(); }, {},
                  {"Annul run times"}, {"1/1", "1/1", "1/1", "1/1", "0/0"}, "a:5 a:6 a:7 a:8",
                  {"5:-", "6:refresh", "7:refresh", "8:refresh"}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// With a best time of several runs in force, the two bibs are not purged one by one; a single
// request to redo the ranking takes their place.
TEST_F(DualTimerListOps, ClearingARunWhoseBestTimeCountsRedoesTheRanking)
{
    startCoupleA();
    race().setBestTimeOfRuns(2);
    const int purged = race().realTimeRankingModel()->purges().size();
    const int redone = race().realTimeRankingModel()->redoRequests().size();

    worker->onClearRun();

    EXPECT_EQ(race().realTimeRankingModel()->purges().size(), purged);
    EXPECT_EQ(race().realTimeRankingModel()->redoRequests().size(), redone + 1);
}

// --- The couple's result confirmed ---

struct ConfirmCase
{
    // Becomes the test's name, so it must be unique and alphanumeric.
    const char* name;
    bool isQuad;
    std::array<DTEnum::Status, 4> statuses;
    std::array<uint, 4> bibs;
    // A refusal is queued only in a case that is expected to reach the question.
    std::deque<bool> sure;
    bool isConfirmed;
    // The last bib expected afterwards; 3, the value set beforehand, means it was left alone.
    uint lastBib;
};

class DualTimerConfirmRun : public DualTimerListOps, public ::testing::WithParamInterface<ConfirmCase>
{
};

TEST_P(DualTimerConfirmRun, OnlyAStoppedAndNoRunningTrackOfCoupleAConfirms)
{
    const ConfirmCase& c = GetParam();
    openWithWorker(c.isQuad ? QStringLiteral("DT_SQ") : QStringLiteral("DT_CY"));
    for (int track = 1; track <= 4; ++track) {
        // States and bibs are set directly, without timing a run, so each combination can be tried
        // in isolation.
        worker->setStatus(track, c.statuses[size_t(track - 1)]);
        worker->setCurrentBibNumber(track, c.bibs[size_t(track - 1)]);
    }
    worker->setLastBibNumber(3);
    // Any recognisable number would do; the checks only ask whether it was replaced.
    worker->setChallenge(DualTimerThread::CoupleA, 17);
    DualTimerBoxes::takeAsked();
    DualTimerBoxes::sure = c.sure;
    paper.clear();
    QSignalSpy focus(worker, &DualTimerThread::setFocusOnBibNumber1);

    worker->onConfirmRun();

    const bool isAsked = !DualTimerBoxes::takeAsked().isEmpty();
    // A box must appear if the run is confirmed or a refusal was queued. In the remaining cases
    // the tracks' states rule the confirmation out before anything is asked.
    EXPECT_EQ(isAsked, c.isConfirmed || !c.sure.empty());
    EXPECT_EQ(worker->lastBibNumber(), c.lastBib);
    EXPECT_EQ(focus.count(), c.isConfirmed ? 1 : 0);
    if (c.isConfirmed) {
        // The couples' results are on paper, the next challenges numbered.
        EXPECT_FALSE(printedPieces().empty());
        const int challenge = worker->coupleState(DualTimerThread::CoupleA).challenge;
        EXPECT_NE(challenge, 17);
        // Couple B always gets the number after couple A's, even in a race with two tracks.
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).challenge, challenge + 1);
        for (int track = 1; track <= 4; ++track) {
            EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib);
            EXPECT_EQ(worker->status(track), DTEnum::RESET_STATE);
        }
        // The cleared bibs and the new last bib must reach the settings as well as the worker's
        // memory.
        EXPECT_EQ(stored("CurrentBibNumber1"), "64999");
        EXPECT_EQ(stored("lastBibNumber"), std::to_string(c.lastBib));
    } else {
        EXPECT_EQ(printedPieces(), std::vector<std::string>{});
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).challenge, 17);
        EXPECT_EQ(worker->currentBibNumber(1), c.bibs[0]);
        EXPECT_EQ(worker->status(1), c.statuses[0]);
    }
}

// Short names that keep each row of the table below readable.
constexpr auto Stopped = DTEnum::STOPPED_STATE;
constexpr auto Running = DTEnum::RUNNING_STATE;
constexpr auto Reset = DTEnum::RESET_STATE;
constexpr uint None = DualTimerThread::NoBib;

// A stopped track 1 or 2 is needed and neither may be running. The new last bib comes from the
// race's tracks, started or not: 6 in PartnerNeverStarted, although track 2 is reset. Bibs rise
// with the track number in these rows, so they do not tell the highest bib from that of the last
// track.
INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerConfirmRun,
    ::testing::Values(
        ConfirmCase{"BothStopped", false, {Stopped, Stopped, Reset, Reset}, {5, 6, None, None}, {}, true, 6},
        ConfirmCase{"PartnerStillRunning", false, {Stopped, Running, Reset, Reset}, {5, 6, None, None}, {}, false, 3},
        ConfirmCase{"PartnerNeverStarted", false, {Stopped, Reset, Reset, Reset}, {5, 6, None, None}, {}, true, 6},
        ConfirmCase{"NothingStopped", false, {Reset, Reset, Reset, Reset}, {5, 6, None, None}, {}, false, 3},
        ConfirmCase{"Declined", false, {Stopped, Stopped, Reset, Reset}, {5, 6, None, None}, {false}, false, 3},
        // Tracks 3 and 4 are not looked at, but their bibs count.
        ConfirmCase{"FourTracksWithTracksOneAndThree", true, {Stopped, Reset, Running, Reset}, {5, None, 7, None},
                    {}, true, 7},
        ConfirmCase{"TwoTracksIgnoreTrackThreesBib", false, {Stopped, Reset, Reset, Reset}, {5, None, 7, None}, {},
                    true, 5},
        ConfirmCase{"NoBibKeepsTheLastBib", false, {Stopped, Reset, Reset, Reset}, {None, None, None, None}, {},
                    true, 3}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace dualtimer_listops_test
} // namespace Kx::Qiv3::Test
