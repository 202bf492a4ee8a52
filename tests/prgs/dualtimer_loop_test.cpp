// The dual timer's loop on a real race file: the intake of the earliest
// impulse, the passages made on the screen, the matching of a passage to its
// track, the laps counted to the finish, the start of a couple read back
// with sqlite3, the paper of the couples and the challenge, and the loop on
// its own thread.
#include "dualtimerloopfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "devices/qivnet.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"

#include <QSignalSpy>
#include <boost/optional/optional_io.hpp>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {
namespace dualtimer_loop_test {

// --- The intake ---

TEST_F(DualTimerLoop, TheEarliestHeadIsTakenAndTheOthersWaitAtTheFrontOfTheirBuffers)
{
    // The worker is driven directly in this test: no turn of the loop runs, so the return value,
    // the buffers and the mailbox show the intake alone.
    openWithWorker(QStringLiteral("DT_CY"));
    buffers.radioTest = true;
    struct Head
    {
        // The buffer and the channel are given apart because the intake looks at both. The same
        // LapBuffer yields kind 4 for K::QLAP2, but no kind for K::QLAP1 or channel 3.
        int buffer;
        uint channel;
        // None builds an impulse without ticks. WithoutTicksFirst expects it to be taken ahead of
        // a start at 1.0, so a missing time ranks before any measured one here.
        boost::optional<double> seconds;
        const char* name;
    };
    struct Case
    {
        const char* name;
        std::vector<Head> heads;
        const char* taken; // key of the event, "" for none
        // Kind 0 is a start, 1 a passage on the stop channel and 4 one on K::QLAP2. None together
        // with a taken key means that the event left its buffer without being one of these three.
        boost::optional<int> kind;
        // The keys still buffered, with the sections divided by bars: the start buffer comes first
        // and the stop buffer second. So "s|d|" is one start and one stop waiting, and "||" is
        // nothing left.
        const char* waiting;
        // The commands the intake itself leaves in the mailbox. When it hands out an event without
        // a kind while another impulse waits, it posts NewEventCommand, so that the loop comes
        // back for the one that waits.
        std::vector<int> posted;
    };
    // With equal times the lap on K::QLAP2 goes before the stop, and the stop before the start. In
    // TieGoesToTheLap all three are at 1.0: "u" is taken with kind 4 and "s|d|" stays. In
    // LapOnAnotherChannelPutsTheHeldStopBack the stop at 2.0 loses to the lap at 1.0 and must be
    // found again in its own buffer.
    const Case cases[] = {
        {"StopBeforeStart", {{StartBuffer, 0, 1.0, "s"}, {StopBuffer, K::QSTOP, 0.5, "d"}}, "d", 1, "s||", {}},
        {"StartBeforeStop", {{StartBuffer, 0, 1.0, "s"}, {StopBuffer, K::QSTOP, 2.0, "d"}}, "s", 0, "|d|", {}},
        {"TieGoesToTheStop", {{StartBuffer, 0, 1.0, "s"}, {StopBuffer, K::QSTOP, 1.0, "d"}}, "d", 1, "s||", {}},
        {"TieGoesToTheLap",
         {{StartBuffer, 0, 1.0, "s"}, {StopBuffer, K::QSTOP, 1.0, "d"}, {LapBuffer, K::QLAP2, 1.0, "u"}},
         "u",
         4,
         "s|d|",
         {}},
        {"UpLaneBeforeAWaitingStop", {{StopBuffer, K::QSTOP, 3.0, "d"}, {LapBuffer, K::QLAP2, 2.0, "u"}}, "u", 4,
         "|d|", {}},
        {"WithoutTicksFirst", {{StartBuffer, 0, 1.0, "s"}, {StopBuffer, K::QSTOP, boost::none, "d"}}, "d", 1, "s||",
         {}},
        {"LapOnChannelOneAlone", {{LapBuffer, K::QLAP1, 1.0, "l"}}, "l", boost::none, "||", {}},
        {"LapOnChannelOneWhileAStartWaits", {{StartBuffer, 0, 2.0, "s"}, {LapBuffer, K::QLAP1, 1.0, "l"}}, "l",
         boost::none, "s||", {UI::ProgramWorker::NewEventCommand}},
        {"LapOnAnotherChannelPutsTheHeldStopBack", {{StopBuffer, K::QSTOP, 2.0, "d"}, {LapBuffer, 3, 1.0, "x"}},
         "x", boost::none, "|d|", {UI::ProgramWorker::NewEventCommand}},
        {"NothingWaiting", {}, "", boost::none, "||", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the buffers and the mailbox outlive a case. Left as they were, a head of the last
        // case could be the earliest of this one, and an old command would show up in the posted
        // list.
        UI::RawEventsListModel::clearAllEvents();
        takeMailbox();
        for (const Head& head : c.heads)
            impulse(head.buffer, head.channel, head.seconds, QLatin1String(head.name));
        EventPtr event;
        // The event comes back through the reference and the kind as the result. The two are
        // checked apart, since an event can be taken without having a kind.
        const boost::optional<int> kind = worker->takeEarliestRawEvent(event);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(event ? event->idEvent().toString().toStdString() : std::string(), c.taken);
        EXPECT_EQ(waiting(), c.waiting);
        EXPECT_EQ(takeMailbox(), c.posted);
    }
}

// Passages wait for their handling in their buffers, as they arrived; a
// start behind them is still handled, and the loop then waits for the next
// announcement instead of coming back for the passages on its own.
TEST_F(DualTimerLoop, PassagesBeforeTheStartAreParkedAndTheLoopGoesIdle)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    // The challenge number is the last part of a stored event as storedEvents() writes it, so
    // setting 3 here fixes the "/3" expected below.
    worker->setChallenge(DualTimerThread::CoupleA, 3);
    placeCoupleA(program, *worker);
    // No thread runs here, so the test does the announcing: whatever a buffer announces becomes
    // one command for the turns below. This includes what the worker parks during a turn.
    buffers.onAnnounce = [] { UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand); };
    QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
    // Passages added on the screen for the two markers: they belong to
    // their tracks before the start and after it.
    impulse(StopBuffer, K::QSTOP, 0.5, QStringLiteral("down"))->setAux(1);
    // The Aux is the track's index, counted from 0. The up passage belongs to index 0 and the down
    // passage to index 1, the tracks on which the start then finds bibs 5 and 6.
    impulse(LapBuffer, K::QLAP2, 0.7, QStringLiteral("up"))->setAux(0);
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("start"));
    // Read after the three impulses are in and before the first turn, so that the difference taken
    // later holds just the announcements made by the handling itself.
    const int arrivals = buffers.announced.load();

    // One turn per command: a loop that spins keeps posting itself more.
    int turns = 0;
    // Far above the few commands that three arrivals and two parked passages give rise to. A loop
    // that kept posting to itself would reach it and fail the check, instead of hanging the test.
    constexpr int Bound = 20;
    for (; turns < Bound; ++turns) {
        // Nothing is waited for: an empty mailbox means that the loop has gone idle, and this ends
        // the turns.
        const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0);
        if (!command)
            break;
        worker->turn(command->id);
    }
    worker->endTurns();
    buffers.onAnnounce = nullptr;

    // Each parked passage is announced once more, by its locked buffer.
    EXPECT_EQ(buffers.announced.load(), arrivals + 2);
    EXPECT_LT(turns, Bound);
    // One stored event reads bib, run, a further value, the flags in hex and the challenge. The
    // starts of bibs 5 and 6 are the whole content, so neither parked passage reached the race
    // file.
    EXPECT_EQ(storedEvents(), "5/1/0/24000001/3 6/1/0/44000001/3");
    EXPECT_EQ(worker->status(1), DTEnum::RUNNING_STATE);
    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
    // The tracks did not run at their passages: parked in the locked stop
    // buffer as they arrived, for the operator, and confirmed.
    EXPECT_EQ(waiting(), "||");
    // Both passages end up in the locked stop buffer, the one from the lap buffer too, in the
    // order in which they arrived.
    EXPECT_EQ(buffers.keys(UI::LOCKED_STOP_EVENTS_BUFFER), (QStringList{"down", "up"}));
    const EventPtr down = buffers.buffer(UI::LOCKED_STOP_EVENTS_BUFFER).events().value(0);
    ASSERT_TRUE(down);
    // A parked passage is left as the impulse was: no bib is given to it and its channel is still
    // the stop channel.
    EXPECT_EQ(down->BibNumber(), 0);
    EXPECT_EQ(uint(down->LogicalChannel()), uint(K::QSTOP));
    QStringList keys = keysOf(confirmed);
    // An event may be confirmed more than once and in any order. What counts is that the three
    // keys are confirmed at all, hence the sorted list without repeats.
    keys.removeDuplicates();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"down", "start", "up"}));
}

// --- The passages made on the screen ---

TEST_F(DualTimerLoop, AScreenMadePassageGoesToTheLineItsMarkerCrossesNext)
{
    // The marker's list tells which line comes next: a track before or past the up line, before or
    // past the down line. The impulse must go to the buffer and the channel of that line.
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    struct Case
    {
        const char* list;
        // Added stands for a new passage on the screen, moved for a marker dragged by hand. The
        // difference shows in the two after lists. From "afterDown" an added passage goes to the
        // up line, while a moved one stays with the down line just crossed.
        bool moved;
        int buffer; // -1: no impulse
        uint channel;
        // An added passage takes the marker from an after list to the before list of the next
        // line: "afterDown" becomes "beforeUp:0". A moved marker stays where it was dropped. The
        // number is the row in the list.
        const char* marker; // where the marker is afterwards
    };
    const Case cases[] = {
        {"beforeDown", false, StopBuffer, K::QSTOP, "beforeDown:0"},
        {"beforeDown", true, StopBuffer, K::QSTOP, "beforeDown:0"},
        {"afterDown", false, LapBuffer, K::QLAP2, "beforeUp:0"},
        {"afterDown", true, StopBuffer, K::QSTOP, "afterDown:0"},
        {"beforeUp", false, LapBuffer, K::QLAP2, "beforeUp:0"},
        {"beforeUp", true, LapBuffer, K::QLAP2, "beforeUp:0"},
        {"afterUp", false, StopBuffer, K::QSTOP, "beforeDown:0"},
        {"afterUp", true, LapBuffer, K::QLAP2, "afterUp:0"},
        {"", false, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.moved ? " moved" : " added"));
        UI::RawEventsListModel::clearAllEvents();
        // A marker left from the previous case would give the track two places, and the next line
        // could then be read from the wrong one.
        for (DualTimerItemsListModelEx* list :
             {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
            ASSERT_TRUE(list->clear());
        // The unnamed case gets no list and so no marker: the track is nowhere on the screen.
        if (DualTimerItemsListModelEx* list = listNamed(program, c.list))
            addMarker(*list, 1);
        // The first argument is the track's index, so 1 is the second track. The ticks lie 5 past
        // Base to show that the given time is what the impulse carries.
        worker->pushItemEvent(1, c.moved, Base + 5);
        EXPECT_EQ(markerOf(program, 1), c.marker);
        // With no marker there is no line to cross. The total over the buffers is checked, because
        // an impulse in a wrong buffer would be as much of an error as one in the right buffer.
        if (c.buffer < 0) {
            EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
            continue;
        }
        // This has to stop the test when it fails, as the head of the buffer is read and
        // dereferenced next.
        ASSERT_EQ(UI::RawEventsListModel::bufferSize(c.buffer), 1);
        const EventPtr made = buffers.buffer(c.buffer).getEventAt(0);
        EXPECT_EQ(made->LogicalChannel(), qlonglong(c.channel));
        // The Aux carries the track's index and the flag tells a moved marker from an added
        // passage. The matching reads both to find the track again.
        EXPECT_EQ(made->Aux(), boost::optional<qint64>(1));
        EXPECT_EQ(made->Ticks(), boost::optional<qint64>(Base + 5));
        EXPECT_EQ(made->PhysicalChannel(), 0);
        EXPECT_EQ(made->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG), c.moved);
    }
    // Without ticks the passage is stamped now, on a multiple of 5.
    UI::RawEventsListModel::clearAllEvents();
    // The last case left the lists empty, so the marker has to be placed again. Without it
    // pushItemEvent() would make no impulse to look at.
    addMarker(*program.listBeforeDown(), 1);
    worker->pushItemEvent(1, false, boost::none);
    const EventPtr now = buffers.buffer(StopBuffer).getEventAt(0);
    ASSERT_TRUE(now && now->Ticks());
    EXPECT_EQ(*now->Ticks() % 5, 0);
}

// --- The matching ---

TEST_F(DualTimerLoop, APassageFindsItsTrackByTheScreensMarkOrTheFirstMarkerOfItsLine)
{
    // Four tracks are needed, so that a lane can hold two markers and the first of them can be
    // told from the marked one.
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    // Track numbers run from 1 and marker indexes from 0, so index 3 is track 4 with bib 14. The
    // distinct bibs show which track a passage was given.
    for (int track = 1; track <= 4; ++track)
        worker->setCurrentBibNumber(track, uint(10 + track));
    struct Case
    {
        const char* name;
        // Kind 1 is a passage on the down line and 4 one on the up line. The kind selects the
        // lists that are searched when no moved mark is set.
        int kind;
        // None leaves the choice to the line: the first marker of its before list is taken. A
        // value names the track's index.
        boost::optional<qint64> aux;
        // Widens the search for the marked track to the lists of both lanes. The same track in
        // "beforeUp" is not matched by a down passage without this mark, but is matched with it.
        bool movedMark;
        std::vector<std::pair<const char*, int>> markers; // list, track index
        bool matched;
        qint64 aux2; // the Aux after a match
        qlonglong bib;
    };
    // DownLineFirstMarker puts index 3 ahead of index 1 in "beforeDown": the passage gets Aux 3
    // and bib 14. MarkNotFirst has the same two markers but Aux 1, and gets bib 12 although that
    // marker is second. A mark that finds no marker is not replaced by the first one of the line.
    const Case cases[] = {
        {"DownLineFirstMarker", 1, boost::none, false, {{"beforeDown", 3}, {"beforeDown", 1}}, true, 3, 14},
        {"UpLineFirstMarker", 4, boost::none, false, {{"beforeUp", 2}, {"beforeUp", 0}}, true, 2, 13},
        {"UpLineEmpty", 4, boost::none, false, {{"beforeDown", 1}}, false, 0, 0},
        {"MarkNotFirst", 1, 1, false, {{"beforeDown", 3}, {"beforeDown", 1}}, true, 1, 12},
        {"MarkInTheAfterList", 4, 0, false, {{"afterUp", 0}}, true, 0, 11},
        {"MarkOnlyInTheOtherLane", 1, 1, false, {{"beforeUp", 1}}, false, 0, 0},
        {"MovedMarkerInTheOtherLane", 1, 1, true, {{"beforeUp", 1}}, true, 1, 12},
        {"MovedMarkerNowhere", 4, 2, true, {}, false, 0, 0},
        // A finish made for its track (the maximum gap's replacement) finds
        // the marker in any list, ahead of the marker leading the line.
        {"MarkedFinishInTheOtherLanesAfterList", 1, 0, true, {{"beforeDown", 1}, {"afterUp", 0}}, true, 0, 11},
        {"MarkedFinishBehindTheLeadingMarker", 4, 3, true, {{"beforeUp", 2}, {"beforeUp", 3}}, true, 3, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (DualTimerItemsListModelEx* list :
             {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
            ASSERT_TRUE(list->clear());
        // The order in the case is the order in the list, which decides who leads the line.
        for (const auto& [list, index] : c.markers)
            addMarker(*listNamed(program, list), index);
        Entities::Event event;
        event.setLogicalChannel(c.kind == 1 ? K::QSTOP : K::QLAP2);
        // An event without an Aux must stay so until the match. Setting 0 here would name the
        // first track instead of leaving the choice open.
        if (c.aux)
            event.setAux(*c.aux);
        event.setFlag(c.movedMark ? EventFlags::DT_MOVED_MARKER_FLAG : 0);
        // Set by matchPassage(): it reports the mark the event came with, also when no track is
        // found, as MovedMarkerNowhere shows.
        bool moved = false;
        EXPECT_EQ(worker->matchPassage(c.kind, event, moved), c.matched);
        EXPECT_EQ(moved, c.movedMark);
        // The mark serves the matching alone and is taken off the event in both outcomes, so that
        // it does not go on with the passage.
        EXPECT_FALSE(event.hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
        if (c.matched) {
            EXPECT_EQ(event.Aux(), boost::optional<qint64>(c.aux2));
            EXPECT_EQ(event.BibNumber(), c.bib);
        } else {
            // Without a match the event stays with bib 0, the value for no athlete.
            EXPECT_EQ(event.BibNumber(), 0);
        }
    }
}

// The confirmation is held back while the turn runs and is sent by endTurns(). The passage leaves
// its buffer at once, is confirmed later and puts no row in the race file.
TEST_F(DualTimerLoop, ALinePassageWithoutAMarkerIsDroppedAndConfirmedOnTheNextTurn)
{
    openWithWorker(QStringLiteral("DT_CY"));
    QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
    impulse(StopBuffer, K::QSTOP, 1.0, QStringLiteral("alone"));
    worker->turn(UI::ProgramWorker::NewEventCommand);
    EXPECT_EQ(waiting(), "||");
    // Checked before endTurns(), since this is the one moment at which a confirmation sent too
    // early could be seen.
    EXPECT_TRUE(confirmed.isEmpty());
    worker->endTurns();
    EXPECT_EQ(keysOf(confirmed), QStringList{"alone"});
    EXPECT_EQ(storedEvents(), "");
}

// --- The laps counted to the finish ---

TEST_F(DualTimerLoop, PassagesBeforeTheLastAreLapsAndOneAtOrPastTheCountFinishes)
{
    openWithWorker(QStringLiteral("DT_CY"));
    // The start makes bib 5 a running athlete. Bib 9 has none, which is how the case
    // NotRunningIsASpecialAnswer gets its answer from the events model.
    storeEvent(5, K::QSTART, 0.0, EventFlags::START_BIT_FLAG | Red);
    struct Case
    {
        const char* name;
        uint lapToBeStop;
        // The laps of bib 5 that the case needs in the race file. They add up over the cases and
        // are not removed, so a later case for this bib cannot ask for fewer.
        uint lapsMade;
        qlonglong bib;
        int kind;
        // A lap turns kind 1 into 2 and kind 4 into 5. A finish keeps its kind and its channel.
        boost::optional<int> result;
        qlonglong channel;
    };
    // With a count of 3 and one lap stored, the next passage is the second: 2 is below 3, so it is
    // a lap and kind 4 becomes 5. With two laps stored it is the third and finishes. A count of 0
    // turns the counting off. With three laps made and the count lowered to 2, the next passage is
    // past the count and finishes too.
    const Case cases[] = {
        {"NoLapCounting", 0, 0, 5, 1, 1, K::QSTOP},
        {"FirstPassageOfThreeDown", 3, 0, 5, 1, 2, 3},
        {"FirstPassageOfThreeUp", 3, 0, 5, 4, 5, 3},
        {"SecondPassageOfThree", 3, 1, 5, 4, 5, 5},
        {"ThirdPassageOfThreeFinishes", 3, 2, 5, 1, 1, K::QSTOP},
        {"BibZeroNeverLaps", 3, 0, 0, 1, 1, K::QSTOP},
        {"NotRunningIsASpecialAnswer", 3, 0, 9, 4, 4, K::QLAP2},
        // The count lowered below the laps already made: the finish.
        {"CountLoweredBelowTheLapsMade", 2, 3, 5, 1, 1, K::QSTOP},
    };
    // Kept outside the loop so that laps already stored are not stored twice. The cases for bib 0
    // and bib 9 ask for none and still run with two laps of bib 5 in the file, which do not
    // concern them.
    uint made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (; made < c.lapsMade; ++made)
            storeEvent(5, made + 1, 10.0 + made, EventFlags::LAP_BIT_FLAG | Red);
        race().setLapToBeStop(c.lapToBeStop);
        Entities::Event event;
        // A fresh event for each case: applyLapToBeStop() may write the lap's channel into it.
        event.setBibNumber(c.bib);
        event.setLogicalChannel(c.kind == 1 ? K::QSTOP : K::QLAP2);
        EXPECT_EQ(worker->applyLapToBeStop(c.kind, event), c.result);
        EXPECT_EQ(event.LogicalChannel(), c.channel);
    }
}

// The answers of the next lap as the rule reads them, the ones the events
// model never gives included.
TEST_F(DualTimerLoop, TheAnswerOfTheNextLapMakesALapTheFinishOrNothing)
{
    using Count = DualTimerThread::PassageCount;
    // The rule is a function of two numbers alone, so no race file or worker is opened for it.
    struct Case
    {
        const char* name;
        uint nextLap;
        uint lapToBeStop;
        Count count;
    };
    // Below 30720 the answer is a lap number and is compared with the count. From 30720 it is a
    // special answer and finishes, and from 61444 the passage is dropped. The counts of 40000 and
    // 65535 are chosen high on purpose: by comparison alone 30720 and 61444 would be laps, so
    // these cases prove that the ranges are looked at first.
    const Case cases[] = {
        {"FirstOfThree", 1, 3, Count::Lap},
        {"LastBeforeTheCount", 2, 3, Count::Lap},
        {"AtTheCount", 3, 3, Count::Finish},
        {"PastTheCount", 4, 3, Count::Finish},
        {"OneLapCounted", 1, 1, Count::Finish},
        {"BelowTheSpecialAnswers", 30719, 40000, Count::Lap},
        {"FirstSpecialRange", 30720, 40000, Count::Finish},
        {"PastLastLap", UI::EventsListModelEx::PastLastLap, 65535, Count::Finish},
        {"NotRunning", UI::EventsListModelEx::NotRunning, 65535, Count::Finish},
        {"NoBibOrRun", UI::EventsListModelEx::NoBibOrRun, 65535, Count::Finish},
        {"FirstAnswerNeverGiven", 61444, 65535, Count::Dropped},
        {"HighestAnswer", 65535, 3, Count::Dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DualTimerThread::countPassage(c.nextLap, c.lapToBeStop), c.count);
    }
}

// --- The start ---

struct StartCase
{
    const char* name;
    const char* code;
    // Gets the program, the worker and the four bib fields, and brings the couple to the state the
    // impulse is to meet. It runs after the challenges are set and before the impulse.
    std::function<void(PrgDualTimer&, DualTimerThread&, std::array<QObject*, 4>&)> setUp;
    // A skipped start has 8000 in its flags. In place of a bib it has a running number: the first
    // skipped start of the race is 1 and the second is 2, whichever lane it comes from.
    const char* stored;
    const char* markers; // "track index:list:row" of the tracks 0 .. 3 that have one
    // From track 1 on. The list may be shorter than the race has tracks, and just the entries
    // given are compared.
    std::vector<DTEnum::Status> statuses;
    std::vector<int> boards;   // the boards told to start their running time
    int runningTimes;          // running-time starts asked
};

class DualTimerStart : public DualTimerLoop, public ::testing::WithParamInterface<StartCase>
{
};

// One impulse is handled in one turn and its whole effect is looked at: the rows in the race file,
// the places of the markers, the states of the tracks, the boards and the confirmation.
TEST_P(DualTimerStart, OneImpulseStartsTheCoupleLeadingTheBeforeLists)
{
    const StartCase& c = GetParam();
    std::vector<int> modes;
    // A copy of the hooks already installed, in which one is replaced. The others must go on
    // working as the fixture set them.
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->enableRunningTime = [&modes](int mode) { modes.push_back(mode); };
    UI::setProgramWorkerHooks(hooks);
    PrgDualTimer& program = openWithWorker(QLatin1String(c.code));
    // Different numbers for the two couples, so that the last part of a stored start tells whose
    // challenge it was given.
    worker->setChallenge(DualTimerThread::CoupleA, 3);
    worker->setChallenge(DualTimerThread::CoupleB, 4);
    c.setUp(program, *worker, fields);
    QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
    // Opening the race and the set-up may send commands to the board as well. What was sent up to
    // here is left out of the comparison.
    const int before = board().sentCommands().size();
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("start"));

    worker->turn(UI::ProgramWorker::NewEventCommand);
    worker->endTurns();

    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(markersOf(program), c.markers);
    for (size_t i = 0; i < c.statuses.size(); ++i)
        EXPECT_EQ(worker->status(int(i) + 1), c.statuses[i]) << "track " << i + 1;
    std::vector<int> started;
    for (const auto& command : board().sentCommands().mid(before)) {
        // Other commands go to the boards during a start. The test picks out the ones that start a
        // running time and keeps their order.
        if (command.code == UI::DisplayboardCommand::START_RUNNING_TIME) {
            started.push_back(command.board);
            EXPECT_EQ(command.logicalChannel, 0U);
            EXPECT_EQ(command.run, 1U);
        }
    }
    EXPECT_EQ(started, c.boards);
    EXPECT_EQ(int(modes.size()), c.runningTimes);
    // The impulse is stored (or kept as skipped): confirmed, never replayed.
    QStringList keys = keysOf(confirmed);
    keys.removeDuplicates();
    EXPECT_EQ(keys, QStringList{"start"});
    // Also a start that was skipped uses up its impulse. If it stayed in the buffer, the next turn
    // would take it once more.
    EXPECT_EQ(waiting(), "||");
}


using S = DTEnum::Status;
constexpr S R0 = DTEnum::RESET_STATE;
constexpr S R1 = DTEnum::RUNNING_STATE;

// In CoupleAReady bibs 5 and 6 lead the two before lists: both starts are stored, red 2 and blue 4
// as the leading flag digit, and both markers pass to the after lists. In CoupleBWhileCoupleARuns
// the second couple's starts carry 28000001 and 48000001 instead, and no running time is asked
// for, as it was started with the first couple.
INSTANTIATE_TEST_SUITE_P(
    Lanes, DualTimerStart,
    ::testing::Values(
        StartCase{"CoupleAReady", "DT_CY", [](auto& p, auto& w, auto&) { placeCoupleA(p, w); },
                  "5/1/0/24000001/3 6/1/0/44000001/3", "0:afterUp:0 1:afterDown:0", {R1, R1}, {0, 1}, 1},
        StartCase{"SecondBibBeingTyped", "DT_CY",
                  [](auto& p, auto& w, auto& f) {
                      placeCoupleA(p, w);
                      // No bib and the cursor in its field: the operator is still typing. The
                      // whole impulse becomes one skipped start and both tracks stay before their
                      // lines.
                      w.setCurrentBibNumber(2, DualTimerThread::NoBib);
                      f[1]->setProperty("activeFocus", true);
                  },
                  "1/1/0/20008001/-", "0:beforeUp:0 1:beforeDown:0", {R0, R0}, {}, 0},
        StartCase{"SecondBibMissingWithoutFocus", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      placeCoupleA(p, w);
                      // The same missing bib without the cursor in the field. Now track 1 starts
                      // alone, and the skipped start of the second lane still gets the challenge
                      // 3.
                      w.setCurrentBibNumber(2, DualTimerThread::NoBib);
                  },
                  "5/1/0/24000001/3 1/1/0/40008001/3", "0:afterUp:0 1:beforeDown:0", {R1, R0}, {0}, 1},
        StartCase{"FirstTrackDeleted", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      placeCoupleA(p, w);
                      // The state is read, changed and written back, because setCoupleState()
                      // takes the whole state and the challenge set before has to survive.
                      auto state = w.coupleState(DualTimerThread::CoupleA);
                      state.isDeleted = uint(Red);
                      w.setCoupleState(DualTimerThread::CoupleA, state);
                  },
                  "1/1/0/20008001/- 6/1/0/44000001/3", "0:beforeUp:0 1:afterDown:0", {R0, R1}, {1}, 1},
        StartCase{"BothDeletedRefusesNeither", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      placeCoupleA(p, w);
                      auto state = w.coupleState(DualTimerThread::CoupleA);
                      // With both tracks marked as deleted neither is passed over, and the starts
                      // are the same as those of a couple that is ready.
                      state.isDeleted = uint(Red | Blue);
                      w.setCoupleState(DualTimerThread::CoupleA, state);
                  },
                  "5/1/0/24000001/3 6/1/0/44000001/3", "0:afterUp:0 1:afterDown:0", {R1, R1}, {0, 1}, 1},
        StartCase{"TracksAlreadyRunning", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      placeCoupleA(p, w);
                      // The tracks run while their markers still stand before the lines. Each lane
                      // then gives a skipped start, numbered 1 and 2, and the markers do not move.
                      w.setStatus(1, R1);
                      w.setStatus(2, R1);
                  },
                  "1/1/0/20008001/- 2/1/0/40008001/-", "0:beforeUp:0 1:beforeDown:0", {R1, R1}, {}, 0},
        StartCase{"CoupleBWithoutCoupleARunning", "DT_SQ", [](auto& p, auto& w, auto&) { placeCoupleB(p, w); },
                  "1/1/0/20008001/- 2/1/0/40008001/-", "2:beforeUp:0 3:beforeDown:0", {R0, R0, R0, R0}, {}, 0},
        StartCase{"CoupleBWhileCoupleARuns", "DT_SQ",
                  [](auto& p, auto& w, auto&) {
                      placeCoupleB(p, w);
                      // One running track of the first couple is enough to let the second couple
                      // start. Without it, the case before this one ends in two skipped starts.
                      w.setStatus(1, R1);
                  },
                  "7/1/0/28000001/4 8/1/0/48000001/4", "2:afterUp:0 3:afterDown:0", {R1, R0, R1, R1}, {}, 0},
        StartCase{"EmptyLists", "DT_CY", [](auto&, auto&, auto&) {}, "1/1/0/20008001/-", "", {R0, R0}, {}, 0},
        StartCase{"OnlyTheDownLaneWaits", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      w.setCurrentBibNumber(2, 6);
                      // With the up lane empty there is nothing to skip in it: the start of bib 6
                      // is the one row stored. When both lanes are empty, one skipped start is
                      // stored for the impulse.
                      p.listBeforeDown()->addItem(1, false);
                  },
                  "6/1/0/44000001/3", "1:afterDown:0", {R0, R1}, {1}, 1},
        StartCase{"ChangeTrackAfterStart", "DT_CY",
                  [](auto& p, auto& w, auto&) {
                      // With this setting a started marker goes to the after list of the other
                      // lane: index 0 leaves "beforeUp" and is found in "afterDown".
                      p.setIsChangeTrackAfterStart(true);
                      placeCoupleA(p, w);
                  },
                  "5/1/0/24000001/3 6/1/0/44000001/3", "0:afterDown:0 1:afterUp:0", {R1, R1}, {0, 1}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// The race file refuses the down lane's start after the up lane's was
// stored: the impulse waits and is taken again for the down lane alone. The
// up lane is not passed over again: neither the next couple's marker behind
// a started track nor a second skipped start comes of it.
struct RefusedDownLaneCase
{
    const char* name;
    bool firstTrackDeleted;
    const char* storedFirst;
    const char* storedAfter;
    std::vector<DTEnum::Status> statuses;
    const char* markers;
};

class DualTimerRefusedDownLane : public DualTimerLoop, public ::testing::WithParamInterface<RefusedDownLaneCase>
{
};

// Two turns with one impulse. The first stores what the up lane gives and fails on bib 6. The
// second must add the down lane's start and leave the up lane's row single.
TEST_P(DualTimerRefusedDownLane, TheImpulseIsTriedAgainForTheDownLaneAloneInAFourTrackRace)
{
    const RefusedDownLaneCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    worker->setChallenge(DualTimerThread::CoupleA, 3);
    worker->setChallenge(DualTimerThread::CoupleB, 4);
    placeCoupleA(program, *worker);
    // The second couple waits behind the first, so a second pass over the up lane would find its
    // marker leading and would start or skip the wrong track.
    placeCoupleB(program, *worker);
    if (c.firstTrackDeleted) {
        auto state = worker->coupleState(DualTimerThread::CoupleA);
        // The first track is passed over with a skipped start. The retry has to remember this too,
        // although the track itself is not running.
        state.isDeleted = uint(Red);
        worker->setCoupleState(DualTimerThread::CoupleA, state);
    }
    QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("start"));
    // The trigger aborts the insert of bib 6 alone. The row of the up lane is written before it
    // and stays, which gives a start stored by halves.
    exec(QStringLiteral("CREATE TRIGGER refuseSix BEFORE INSERT ON Events WHEN NEW.BibNumber = 6 "
                        "BEGIN SELECT RAISE(ABORT, 'full'); END"));

    worker->turn(UI::ProgramWorker::NewEventCommand);
    worker->endTurns();
    EXPECT_EQ(storedEvents(), c.storedFirst);
    // The impulse is back in the start buffer under its own key, so it is taken with its original
    // time on the next turn.
    EXPECT_EQ(waiting(), "start||");
    EXPECT_EQ(worker->status(2), DTEnum::RESET_STATE);

    exec(QStringLiteral("DROP TRIGGER refuseSix"));
    // The same command once more, now with the trigger gone. No new impulse is made: what starts
    // the down lane is the one put back.
    worker->turn(UI::ProgramWorker::NewEventCommand);
    worker->endTurns();
    EXPECT_EQ(storedEvents(), c.storedAfter);
    EXPECT_EQ(waiting(), "||");
    for (size_t i = 0; i < c.statuses.size(); ++i)
        EXPECT_EQ(worker->status(int(i) + 1), c.statuses[i]) << "track " << i + 1;
    EXPECT_EQ(markersOf(program), c.markers);
    QStringList keys = keysOf(confirmed);
    keys.removeDuplicates();
    EXPECT_EQ(keys, QStringList{"start"});
}

// The row of track index 2 tells the two cases apart. After a real start, index 0 has left
// "beforeUp" and index 2 has moved up to row 0. After a skipped start, index 0 still leads and
// index 2 stays at row 1.
INSTANTIATE_TEST_SUITE_P(
    Lanes, DualTimerRefusedDownLane,
    ::testing::Values(RefusedDownLaneCase{"CoupleBBehindCoupleA", false, "5/1/0/24000001/3",
                                          "5/1/0/24000001/3 6/1/0/44000001/3", {R1, R1, R0, R0},
                                          "0:afterUp:0 1:afterDown:0 2:beforeUp:0 3:beforeDown:0"},
                      RefusedDownLaneCase{"SkippedUpLane", true, "1/1/0/20008001/-",
                                          "1/1/0/20008001/- 6/1/0/44000001/3", {R0, R1, R0, R0},
                                          "0:beforeUp:0 1:afterDown:0 2:beforeUp:1 3:beforeDown:0"}),
    [](const auto& param) { return std::string(param.param.name); });

// A start affects more than the race file. Here the hold-off on the marker, the locked line, the
// events kept for the running time and the outputs are checked after one impulse for two tracks.
TEST_F(DualTimerLoop, AStartedMarkerCountsDownTheHoldOffAndTheLineIsLockedOncePerImpulse)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setTimeLapBlocked(7);
    program.setIsBreakLineAfterEvent(true);
    std::vector<std::pair<int, bool>> locks;
    // Stands in for the switching of the line and notes each call in order, so that a second lock
    // for the second track would show up as a second entry.
    race().setLineLockSwitch([&locks](UI::RaceState::LineFamily family, bool locked) {
        locks.push_back({int(family), locked});
    });
    race().resetAllLineStatus();
    race().setLineStatusStart(1, true);
    race().setLineStatusStop(0, true);
    placeCoupleA(program, *worker);
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("start"));
    worker->turn(UI::ProgramWorker::NewEventCommand);
    // The blue track is on the left by default: line 1.
    EXPECT_EQ(locks, (std::vector<std::pair<int, bool>>{{int(UI::RaceState::StartLines), true}}));
    // The marker of index 0 has to be in the after list by now. It is a pointer that may be null,
    // hence the ASSERT before its values are read.
    const auto marker = program.listAfterUp()->getFromItemIndex(0);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->IsArrived());
    // The timer counts in tenths of the setting: 7 gives 70. Start value and current value are
    // equal because no time has been counted down yet.
    EXPECT_EQ(marker->StartTimerValue(), 70);
    EXPECT_EQ(marker->TimerValue(), 70);
    // The start event is the track's start and last event, for the
    // running time.
    const EventPtr start = worker->trackStarts().startEvent(1);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->BibNumber(), 5);
    EXPECT_EQ(worker->lastLapEvent(1), start);
    EXPECT_TRUE(worker->isRunningTimeShown(1) && worker->isRunningTimeShown(2));
    EXPECT_TRUE(race().displayFlag(1, 1) && race().displayFlag(1, 2));
    // The start went out on the serial lines and the paper.
    EXPECT_EQ(serial.sentEvents().size(), 2);
    // The switch writes into a list local to this test, so it has to be taken off before the list
    // goes out of scope.
    race().setLineLockSwitch(nullptr);
}


// --- The paper ---

const std::string Rule = std::string(24, '_') + "\r\n";

struct CoupleResultCase
{
    const char* name;
    const char* code;
    bool coupleB;
    // Becomes a best-time setting of 0 when true and 1 when false. With 1 the block loses its
    // heading and winner, and the rule alone is left.
    bool gapsShown;
    // A mask of the couple's two colours, as is the winner: Red is the first track and Blue the
    // second, for couple B as well. Both bits in the winner mean the same time.
    uint excluded;
    uint winner;
    // The base times decide who wins when both athletes are out: the smaller one does, and with
    // equal ones no name is printed.
    qint64 base1;
    qint64 base2;
    std::vector<std::string> printed; // {N}: the colour of track N
    // The printer's result block of each athlete of the couple first, the
    // first track's then the second's.
    bool allNetTimes = false;
    bool secondWithoutBib = false;
};

class DualTimerCoupleResult : public DualTimerLoop, public ::testing::WithParamInterface<CoupleResultCase>
{
};

// The expected paper is put together from two sources: the athletes' blocks as the printer gives
// them on its own, and the lines of the case with the colours filled in. The order of the pieces
// counts as well.
TEST_P(DualTimerCoupleResult, TheBlockNamesTheWinnerOrWhoWinsForADisqualification)
{
    const CoupleResultCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QLatin1String(c.code));
    program.setIsPrintAllNetTimesAtStop(c.allNetTimes);
    race().setBestTimeOfRuns(c.gapsShown ? 0 : 1);
    for (int track = 1; track <= 4; ++track)
        worker->setCurrentBibNumber(track, uint(4 + track));
    const DualTimerThread::Couple couple = c.coupleB ? DualTimerThread::CoupleB : DualTimerThread::CoupleA;
    // Couple A has tracks 1 and 2, couple B tracks 3 and 4. With the bibs given above these are 5
    // and 6, or 7 and 8.
    const int first = c.coupleB ? 3 : 1;
    // Each athlete's run on the paper as the printer gives it alone.
    std::vector<std::string> blocks;
    if (c.allNetTimes) {
        for (const int track : {first, first + 1}) {
            const uint bib = uint(4 + track);
            storeEvent(bib, K::QSTART, 0.0, EventFlags::START_BIT_FLAG | (track % 2 == 1 ? Red : Blue));
            // The finish depends on the track, so the blocks differ: tracks 1 and 2 end at 31 and
            // 32 seconds. Two equal blocks would hide a wrong order.
            storeEvent(bib, K::QSTOP, 30.0 + track, track % 2 == 1 ? Red : Blue);
            // The run of the second athlete is in the race file but no block is expected for it:
            // without a bib on the track there is nobody to print.
            if (track == first + 1 && c.secondWithoutBib)
                continue;
            paper.clear();
            // Printed here just to learn what the block looks like. The paper is cleared before
            // each one and again before the call under test.
            printer.printEventResult(bib, 1, true);
            const std::vector<std::string> block = printedPieces();
            ASSERT_FALSE(block.empty());
            blocks.insert(blocks.end(), block.begin(), block.end());
        }
    }
    // Done after the blocks were made, as the loop above takes the events' bibs from the track
    // numbers and not from the worker.
    if (c.secondWithoutBib)
        worker->setCurrentBibNumber(first + 1, DualTimerThread::NoBib);
    DualTimerThread::CoupleState state;
    state.excluded = c.excluded;
    state.winner = c.winner;
    worker->setCoupleState(couple, state);
    worker->setBaseTime(first, c.base1);
    worker->setBaseTime(first + 1, c.base2);
    paper.clear();

    if (c.coupleB)
        worker->printCoupleResultB();
    else
        worker->printCoupleResultA();

    std::vector<std::string> expected = blocks;
    // Taken as a copy, since the placeholder in it is replaced. For example "WINS {2} N6" gets the
    // colour name of track 2, which is index 1 in the program.
    for (std::string line : c.printed) {
        for (int track = 1; track <= 4; ++track) {
            const std::string mark = "{" + std::to_string(track) + "}";
            if (const size_t at = line.find(mark); at != std::string::npos)
                line.replace(at, mark.size(), program.getTrackColorString(track - 1).toStdString());
        }
        expected.push_back(line == "RULE" ? "1/2:" + Rule : "1/2:" + line);
    }
    EXPECT_EQ(printedPieces(), expected);
}

constexpr uint Both = uint(Red | Blue);

// BothOutFirstSmallerBase has 100000 against 150000, so track 1 wins for the disqualification. In
// FirstOut the stored winner is Red, yet track 2 is named, because an exclusion goes before the
// winner. A race of two tracks has no couple B: its result adds no line when the gaps are shown,
// though the net times asked for still come out.
INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerCoupleResult,
    ::testing::Values(
        CoupleResultCase{"TwoTracksSecondWins", "DT_CY", false, true, 0, uint(Blue), 0, 0, {"WINS {2} N6\r\n", "RULE"}},
        CoupleResultCase{"FourTracksFirstWins", "DT_SQ", false, true, 0, uint(Red), 0, 0,
                         {"Couple A\r\n", "WINS {1} N5\r\n", "RULE"}},
        CoupleResultCase{"CoupleBWins", "DT_SQ", true, true, 0, uint(Blue), 0, 0, {"Couple B\r\n", "WINS {4} N8\r\n", "RULE"}},
        CoupleResultCase{"SameTime", "DT_CY", false, true, 0, Both, 0, 0, {"SAMETIME\r\n", "RULE"}},
        CoupleResultCase{"NoWinnerYet", "DT_SQ", false, true, 0, 0, 0, 0, {"Couple A\r\n", "RULE"}},
        CoupleResultCase{"BothOutFirstSmallerBase", "DT_CY", false, true, Both, 0, 100000, 150000,
                         {"Race result\r\n", "Disqualified athletes\r\n", "Wins {1} for disq.\r\n", "RULE"}},
        CoupleResultCase{"BothOutSecondSmallerBase", "DT_CY", false, true, Both, 0, 150000, 100000,
                         {"Race result\r\n", "Disqualified athletes\r\n", "Wins {2} for disq.\r\n", "RULE"}},
        CoupleResultCase{"BothOutSameBase", "DT_CY", false, true, Both, uint(Red), 100000, 100000,
                         {"Race result\r\n", "Disqualified athletes\r\n", "RULE"}},
        CoupleResultCase{"FirstOut", "DT_CY", false, true, uint(Red), uint(Red), 0, 0,
                         {"Race result\r\n", "Wins {2} for disq.\r\n", "RULE"}},
        CoupleResultCase{"SecondOutOfCoupleB", "DT_SQ", true, true, uint(Blue), 0, 0, 0,
                         {"Couple B\r\n", "Race result\r\n", "Wins {3} for disq.\r\n", "RULE"}},
        CoupleResultCase{"GapsNotShown", "DT_SQ", false, false, 0, uint(Red), 0, 0, {"RULE"}},
        CoupleResultCase{"GapsNotShownCoupleB", "DT_CY", true, false, 0, uint(Red), 0, 0, {"RULE"}},
        CoupleResultCase{"CoupleBOfTwoTracks", "DT_CY", true, true, 0, uint(Red), 0, 0, {}},
        CoupleResultCase{"AllNetTimesThenTheWinner", "DT_CY", false, true, 0, uint(Blue), 0, 0,
                         {"WINS {2} N6\r\n", "RULE"}, true},
        CoupleResultCase{"AllNetTimesOfCoupleBWithoutGaps", "DT_SQ", true, false, 0, uint(Red), 0, 0, {"RULE"}, true},
        CoupleResultCase{"AllNetTimesOfCoupleBOfTwoTracks", "DT_CY", true, true, 0, uint(Red), 0, 0, {}, true},
        CoupleResultCase{"AllNetTimesWithoutTheSecondBib", "DT_SQ", false, true, 0, uint(Red), 0, 0,
                         {"Couple A\r\n", "WINS {1} N5\r\n", "RULE"}, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Preparing a challenge does several things at once. The test reads the message to the operator,
// the numbers of the two couples, the commands to the boards and the previous run on the paper,
// for three different previous results.
TEST_F(DualTimerLoop, ThePreparedChallengeIsAnnouncedNumberedShownAndPrintsThePreviousRun)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    race().setDisplayMode(K::SHOW_TOTAL);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    storeEvent(9, K::QSTART, 0.0, EventFlags::START_BIT_FLAG | Red);
    const std::string red = program.getTrackColorString(0).toStdString();
    struct Case
    {
        const char* name;
        // The times last shown for the two tracks, from which the gap is made. The base times set
        // further down are used when both athletes are out.
        qint64 shown1;
        qint64 shown2;
        uint excluded;
        std::vector<std::string> printed; // the GAP line and the time that follows it are checked apart
        bool gap;
    };
    // In FirstSlower the first track shows 60 s and the second 58.5 s, so the gap of +1.5 is
    // printed for the first track's colour. With equal times nothing is printed. In BothOut the
    // base times 100000 and 50000 decide, and the second track wins.
    const Case cases[] = {
        {"FirstSlower", 60 * Second, 58 * Second + Second / 2, 0, {"1/2:Result previous run\r\n"}, true},
        {"SameTimes", 60 * Second, 60 * Second, 0, {}, false},
        {"BothOut", 60 * Second, 58 * Second, Both,
         {"1/2:Result previous run\r\n", "0/0:Disqualified athletes\r\n",
          "0/0:Wins " + program.getTrackColorString(1).toStdString() + " for disq.\r\n"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker->trackStarts().setDisplayBaseTime(1, c.shown1);
        worker->trackStarts().setDisplayBaseTime(2, c.shown2);
        worker->setBaseTime(1, 100000);
        worker->setBaseTime(2, 50000);
        DualTimerThread::CoupleState state;
        state.excluded = c.excluded;
        worker->setCoupleState(DualTimerThread::CoupleA, state);
        // The paper, the messages and the count of board commands start afresh, so each check sees
        // what this one call to prepareChallenge() gave.
        paper.clear();
        messages.clear();
        const int before = board().sentCommands().size();

        worker->prepareChallenge();

        EXPECT_EQ(messages, QStringList{"Chronometer ready (3000 ms)"});
        const int challenge = worker->coupleState(DualTimerThread::CoupleA).challenge;
        EXPECT_GE(challenge, 1);
        // The first number depends on the race file and is just required to be at least 1. The
        // second couple gets the number after it.
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).challenge, challenge + 1);
        const auto commands = board().sentCommands().mid(before);
        ASSERT_EQ(commands.size(), 4);
        // An exclusion takes the boards from the total to the time of the single run, whatever
        // mode the race is set to.
        const uint mode = c.excluded ? uint(K::SHOW_MANCHE) : uint(K::SHOW_TOTAL);
        const struct
        {
            int board;
            uint code;
            uint bib;
            uint run;
            uint mode;
        } sent[] = {{0, 66, 0, 0, 8}, {1, 66, 0, 0, 8}, {0, 37, 5, 1, mode}, {1, 37, 6, 1, mode}};
        // Both boards get code 66 without a bib first and then code 37 with their athlete. The
        // order is checked too, as the index runs through both lists together.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(commands[i].board, sent[i].board) << i;
            EXPECT_EQ(commands[i].code, sent[i].code) << i;
            EXPECT_EQ(commands[i].bibNumber, boost::optional<uint>(sent[i].bib)) << i;
            EXPECT_EQ(commands[i].run, sent[i].run) << i;
            EXPECT_EQ(commands[i].logicalChannel, uint(K::QNO_LOGICAL_CHANNEL)) << i;
            EXPECT_EQ(commands[i].displayMode, sent[i].mode) << i;
        }
        std::vector<std::string> printed = printedPieces();
        if (c.gap) {
            ASSERT_EQ(printed.size(), 3U);
            // The colour is padded or cut to six characters: a name of three letters is followed
            // by three blanks, and a longer one loses its end.
            const std::string label = QString::asprintf("GAP %-6.6s", red.c_str()).toStdString();
            EXPECT_EQ(printed[1], "0/0:" + label);
            EXPECT_EQ(printed[2].substr(0, 4), "0/0:");
            EXPECT_NE(printed[2].find("+1.5"), std::string::npos) << printed[2];
            EXPECT_EQ(printed[2].substr(printed[2].size() - 2), "\r\n");
            // The label and the time were checked above. Cutting them off leaves the heading, the
            // one line the case lists for a gap.
            printed.resize(1);
        }
        EXPECT_EQ(printed, c.printed);
        if (c.excluded) {
            // The shown time of an excluded athlete must not be carried into the next run, so it
            // is back at 0.
            EXPECT_EQ(worker->trackStarts().displayBaseTime(1), 0);
            EXPECT_EQ(worker->coupleDisplayMode(), int(K::SHOW_MANCHE));
        }
    }
    // With an active link the loop is told the state changed.
    auto* link = qobject_cast<UI::QivNet*>(race().net());
    ASSERT_TRUE(link);
    // The calls in the loop above may have posted commands. The mailbox is emptied so that the two
    // calls below can be compared: no command with the link inactive, one with it active.
    takeMailbox();
    worker->prepareChallenge();
    EXPECT_EQ(takeMailbox(), std::vector<int>{});
    link->setIsActive(true);
    worker->prepareChallenge();
    EXPECT_EQ(takeMailbox(), std::vector<int>{UI::ProgramWorker::UiStateChangedCommand});
    link->setIsActive(false);
}

// Which speeds are printed depends on the channel of the record and on what was measured. A
// missing value gives no line at all, not a line with zero.
TEST_F(DualTimerLoop, TheSpeedLinesFollowTheRecordsChannel)
{
    openWithWorker(QStringLiteral("DT_CY"));
    const std::string unit = race().getSpeedString().toStdString();
    // Builds a whole line around a label and a value, with the unit of the race, so that the cases
    // do not depend on which unit is set.
    const auto line = [&unit](const char* label, const char* value) {
        return "1/2:   " + std::string(label) + " = " + value + " " + unit + "\r\n";
    };
    struct Case
    {
        const char* name;
        uint channel;
        boost::optional<double> average;
        boost::optional<double> lap;
        boost::optional<double> radio;
        std::vector<std::string> printed;
    };
    // Channel 1 drops the average even though 45.5 is given, and the start channel drops the lap
    // speed of 40.25. The values take six places with three decimals, so 3.5 is printed with a
    // blank in front.
    const Case cases[] = {
        {"FinishWithAll", K::QSTOP, 45.5, 40.25, 12.0,
         {line("ASpe", "45.500"), line("LSpe", "40.250"), line("RSpe", "12.000")}},
        {"FirstLapHasNoAverage", 1, 45.5, 40.25, boost::none, {line("LSpe", "40.250")}},
        {"StartHasNoLapSpeed", K::QSTART, boost::none, 40.25, 3.5, {line("RSpe", " 3.500")}},
        {"NothingMeasured", 2, boost::none, boost::none, boost::none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::EventTimes record;
        record.logicalChannel = int(c.channel);
        record.averageSpeed = c.average;
        record.lapSpeed = c.lap;
        record.radioSpeed = c.radio;
        paper.clear();
        worker->printSpeeds(record);
        EXPECT_EQ(printedPieces(), c.printed);
    }
}

// --- The loop on its thread ---

// Each showing of the screen hands the worker its own bib fields: the start
// asks the screen shown now whether the second bib is being typed, and a
// screen that is gone is asked nothing.
TEST_F(DualTimerLoop, TheStartAsksTheBibFieldsOfTheScreenShownNow)
{
    // No worker is made by hand here: init() brings up the program's own loop, and the test talks
    // to it through the mailbox and waits for the effects.
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    buffers.onAnnounce = [] { UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand); };
    const auto makeScreen = [](QObject& screen, bool secondFocused) {
        for (int track = 1; track <= 4; ++track) {
            auto* field = new QObject(&screen);
            field->setObjectName(QStringLiteral("txtBibNumber%1").arg(track));
            field->setProperty("activeFocus", track == 2 && secondFocused);
        }
    };
    // The track check counts a track without a bib as deleted; here the
    // operator is still to type it.
    const auto keepSecondTrack = [](DualTimerThread& timer) {
        auto state = timer.coupleState(DualTimerThread::CoupleA);
        state.isDeleted = 0;
        timer.setCoupleState(DualTimerThread::CoupleA, state);
    };
    // Held by pointer because it has to be destroyed in the middle of the test, while the loop
    // goes on running.
    auto first = std::make_unique<QObject>();
    makeScreen(*first, true);
    program.init(first.get());
    DualTimerThread* running = program.dualTimerThread();
    ASSERT_TRUE(running);
    ASSERT_TRUE(waitFor([running] { return running->isWaiting(); }));
    QObject second;
    makeScreen(second, false);
    program.init(&second);
    // The pointer taken after the first init() is still used: the second screen is handed to the
    // worker that already exists, which then leaves its waiting.
    ASSERT_TRUE(waitFor([running] { return !running->isPaused() && !running->isWaiting(); }));
    race().setCurrentRun(1);
    running->setCurrentBibNumber(1, 5);
    UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand);
    ASSERT_TRUE(waitFor([&program] { return program.listBeforeUp()->indexOfItem(0) == 0; }));
    // This has to come after the marker is placed. The command that places it also runs the track
    // check, which would set the deleted mark again.
    keepSecondTrack(*running);

    // The first screen still shows its focus; the one shown now has none:
    // track 1 starts.
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("start"));
    // First the impulse has to leave its buffer, then the state of the track is looked at. Both
    // happen on the loop's thread, so each is waited for.
    ASSERT_TRUE(waitFor([&] { return UI::RawEventsListModel::countBufferedEvents() == 0; }));
    ASSERT_TRUE(waitFor([&] { return running->status(1) == DTEnum::RUNNING_STATE; })) << storedEvents();
    EXPECT_EQ(running->status(2), DTEnum::RESET_STATE);

    // The first screen is gone and the one shown now has the cursor in the
    // second bib field: the next couple's impulse is a skipped start.
    first.reset();
    second.findChild<QObject*>(QStringLiteral("txtBibNumber2"))->setProperty("activeFocus", true);
    UI::Utils::postMailboxCommand(Mailbox, DualTimerThread::ClearRunCommand);
    ASSERT_TRUE(waitFor([&] { return running->status(1) == DTEnum::RESET_STATE; }));
    // A new run, so that the start of bib 5 stored for run 1 does not count for it and the query
    // below finds just what the second impulse gave.
    race().setCurrentRun(2);
    running->setCurrentBibNumber(1, 5);
    running->setCurrentBibNumber(2, DualTimerThread::NoBib);
    UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand);
    ASSERT_TRUE(waitFor([&program] { return program.listBeforeUp()->indexOfItem(0) == 0; }));
    keepSecondTrack(*running);
    impulse(StartBuffer, K::QSTART, 5.0, QStringLiteral("typing"));
    ASSERT_TRUE(waitFor([&] { return UI::RawEventsListModel::countBufferedEvents() == 0; }));
    // A skipped start changes no track's state, so there is no state to wait for. The row in the
    // race file is the sign that the impulse was handled.
    ASSERT_TRUE(waitFor([&] {
        return sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE Run = 2")) == "1";
    }));
    EXPECT_EQ(running->status(1), DTEnum::RESET_STATE);
    // The mask is 7C008007 in hex and leaves out the flags this test does not care about. The
    // inner query sorts the rows first, so that the joined text has the real start of run 1 before
    // the skipped one of run 2.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(printf('%x', Flag & 2080407559), ' ') FROM (SELECT * "
                                             "FROM Events ORDER BY RowIndex)")),
              "24000001 20008001");
    buffers.onAnnounce = nullptr;
}

// One thread goes through a drag, a reset and a turn that throws. The parts build on each other:
// the reset needs the tracks running, and the failure needs a run without starts.
TEST_F(DualTimerLoop, OnItsThreadTheLoopHoldsImpulsesDuringADragResetsOnTwelveAndOutlivesAFailedTurn)
{
    std::atomic<int> failures{0};
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->enableRunningTime = [&failures](int) {
        // With 0 nothing is thrown, and the counter just goes below zero. Set to 1 later, the next
        // call finds 1 and throws, and the one after finds 0 and passes: exactly one failure. The
        // counter is atomic because the hook is called on the loop's thread.
        if (failures.fetch_sub(1) > 0)
            throw std::runtime_error("running time refused in the test");
    };
    UI::setProgramWorkerHooks(hooks);
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    DualTimerThread* running = runOnItsThread(program);
    ASSERT_TRUE(running);
    // The bibs entered: the loop is told, and places the markers.
    running->setCurrentBibNumber(1, 5);
    running->setCurrentBibNumber(2, 6);
    const auto markersPlaced = [&program] {
        return program.listBeforeUp()->indexOfItem(0) == 0 && program.listBeforeDown()->indexOfItem(1) == 0;
    };
    UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand);
    ASSERT_TRUE(waitFor(markersPlaced));

    // A drag holds the impulse in its buffer until it ends.
    QMetaObject::invokeMethod(running, "onIsDraggingChanged", Qt::QueuedConnection, Q_ARG(bool, true));
    ASSERT_TRUE(waitFor([running] { return running->isDragging(); }));
    const int takenBefore = running->commandsTaken().count(UI::ProgramWorker::NewEventCommand);
    impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("held"));
    // Waits until the loop has taken a command for this impulse. Without it, finding the impulse
    // still in its buffer could just mean that the loop had not looked yet.
    ASSERT_TRUE(waitFor([&] {
        return running->commandsTaken().count(UI::ProgramWorker::NewEventCommand) > takenBefore;
    }));
    EXPECT_EQ(waiting(), "held||");
    EXPECT_EQ(storedEvents(), "");
    // No new impulse or command is given by the test: the end of the drag alone must bring the
    // loop back to the one that was held.
    QMetaObject::invokeMethod(running, "onIsDraggingChanged", Qt::QueuedConnection, Q_ARG(bool, false));
    ASSERT_TRUE(waitFor([&] { return running->status(1) == DTEnum::RUNNING_STATE; }))
        << storedEvents() << " waiting " << waiting();
    ASSERT_TRUE(waitFor([&] { return running->status(2) == DTEnum::RUNNING_STATE; }))
        << storedEvents() << " markers " << markerOf(program, 0) << "/" << markerOf(program, 1);
    // The loop numbered the challenge by itself here, so the expected number is read from the
    // worker instead of being fixed by the test.
    EXPECT_EQ(storedEvents(), "5/1/0/24000001/" + std::to_string(running->coupleState(DualTimerThread::CoupleA).challenge) +
                                  " 6/1/0/44000001/" +
                                  std::to_string(running->coupleState(DualTimerThread::CoupleA).challenge));
    EXPECT_EQ(waiting(), "||");

    // Command 12 resets every track.
    UI::Utils::postMailboxCommand(Mailbox, DualTimerThread::ClearRunCommand);
    ASSERT_TRUE(waitFor([&] {
        return running->status(1) == DTEnum::RESET_STATE && running->status(2) == DTEnum::RESET_STATE;
    }));
    EXPECT_TRUE(waitFor([&] { return program.listAfterUp()->getList().isEmpty(); }));

    // A turn that fails is logged once; the next impulse is handled.
    {
        // The list of messages is shared with the thread of the loop, so it is cleared and later
        // read under its mutex.
        QMutexLocker lock(&loggedMutex);
        logged.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    // Set after the first couple's start, which asked for the running time as well and had to
    // succeed.
    failures = 1;
    // The next run: the rebuild finds no start in it.
    race().setCurrentRun(2);
    UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand);
    ASSERT_TRUE(waitFor(markersPlaced));
    impulse(StartBuffer, K::QSTART, 5.0, QStringLiteral("failing"));
    ASSERT_TRUE(waitFor([&] { return running->status(1) == DTEnum::RUNNING_STATE; }));
    // The impulse is used up although its turn failed. It is not put back, so the second track
    // needs an impulse of its own.
    ASSERT_TRUE(waitFor([&] { return UI::RawEventsListModel::countBufferedEvents() == 0; }));
    // The failure came after track 1's start was stored: track 2 starts
    // with the next impulse.
    EXPECT_EQ(running->status(2), DTEnum::RESET_STATE);
    impulse(StartBuffer, K::QSTART, 9.0, QStringLiteral("next"));
    EXPECT_TRUE(waitFor([&] { return running->status(2) == DTEnum::RUNNING_STATE; }));
    // Four starts in the order they were stored. Bib 5 appears once for run 2, so the failed turn
    // was not repeated for the track already started.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run, ' ') FROM (SELECT * FROM "
                                             "Events ORDER BY RowIndex)")),
              "5/1 6/1 5/2 6/2");
    // The handler found at the start is put back before the messages are read, so nothing more is
    // added to the list by this test.
    qInstallMessageHandler(previous);
    QMutexLocker lock(&loggedMutex);
    EXPECT_EQ(logged.filter(QStringLiteral("running time refused in the test")).size(), 1)
        << logged.join('\n').toStdString();
}

} // namespace dualtimer_loop_test
} // namespace Kx::Qiv3::Test
