// The dual timer's tracks on a real race file: the worker's text routines,
// the program object's markers and bib proposals, and the rebuild of every
// track from the stored events, also from two threads at once.
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/duallane/tracktexts.h"
#include "racedata/startinglistslistmodelex.h"

#include <QSignalSpy>
#include <QUuid>
#include <QThread>
#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Kx::Qiv3::Test {
namespace dualtimer_tracks_test {

using UI::DualTimerItemsListModelEx;
using UI::DualTimerThread;
using UI::PrgDualTimer;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Event times count 50000 ticks to the second, so half a second is 25000 ticks.
constexpr qint64 Second = 50000;
// Start of the time scale for stored events, ten hours in. Results are differences between two
// events, so this offset cancels out and the tests state plain seconds.
constexpr qint64 Base = 36000 * Second;
// The flags name the side within a couple: red for tracks 1 and 3, blue for 2 and 4. The same bits
// serve as masks in a couple's state, for its winner and its deleted or excluded tracks.
constexpr qint64 Red = EventFlags::QPISTA_R;
constexpr qint64 Blue = EventFlags::QPISTA_B;

// Fixture that opens a program, gives it a worker, stores events in the race and records the texts
// the worker sends. Most tests then call the worker's methods straight from the test thread and
// compare the recorded texts, the worker's state and the marker lists.
class DualTimerTracks : public DualTimerTest
{
protected:
    PrgDualTimer& openWithWorker(const QString& code)
    {
        PrgDualTimer& program = openDual(code);
        // The program takes over ownership of the worker, so the pointer is read back from it
        // afterwards. Recording comes last because it connects to that pointer.
        program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
        worker = program.dualTimerThread();
        record();
        return program;
    }

    // Every text the worker sends, as "name(text)".
    void record()
    {
        using W = DualTimerThread;
        // These connections name no receiver object, so the functor runs directly in the thread
        // that sends the signal. The text is therefore in the list by the time the worker's method
        // returns, but the list has no protection against two sending threads.
        const auto text = [this](const char* name) {
            return [this, name](const QString& value) { shown << QStringLiteral("%1(%2)").arg(name, value); };
        };
        // The focus signals carry no value, so the bare name is recorded.
        const auto plain = [this](const char* name) { return [this, name] { shown << QString::fromLatin1(name); }; };
        QObject::connect(worker, &W::time1Changed, text("time1"));
        QObject::connect(worker, &W::time2Changed, text("time2"));
        QObject::connect(worker, &W::time3Changed, text("time3"));
        QObject::connect(worker, &W::time4Changed, text("time4"));
        QObject::connect(worker, &W::gap1Changed, text("gap1"));
        QObject::connect(worker, &W::gap2Changed, text("gap2"));
        QObject::connect(worker, &W::gap3Changed, text("gap3"));
        QObject::connect(worker, &W::gap4Changed, text("gap4"));
        QObject::connect(worker, &W::lap1Changed, text("lap1"));
        QObject::connect(worker, &W::lap2Changed, text("lap2"));
        QObject::connect(worker, &W::lap3Changed, text("lap3"));
        QObject::connect(worker, &W::lap4Changed, text("lap4"));
        QObject::connect(worker, &W::bibNumber1Changed, text("bib1"));
        QObject::connect(worker, &W::bibNumber2Changed, text("bib2"));
        QObject::connect(worker, &W::bibNumber3Changed, text("bib3"));
        QObject::connect(worker, &W::bibNumber4Changed, text("bib4"));
        QObject::connect(worker, &W::runChanged, [this](const QString& run, const QString& phase) {
            shown << QStringLiteral("run(%1,%2)").arg(run, phase);
        });
        QObject::connect(worker, &W::setFocusOnBibNumber1, plain("focusBib1"));
        QObject::connect(worker, &W::setFocusOnBibNumber2, plain("focusBib2"));
        QObject::connect(worker, &W::setFocusOnBibNumber3, plain("focusBib3"));
    }

    // The texts shown since the last call, only those of the names given.
    QStringList take(const QStringList& prefixes = {})
    {
        QStringList taken;
        // The exchange empties the record before filtering, so texts that match no prefix are
        // dropped too and will not turn up in a later call. Calling this with the result ignored
        // clears the record before a step under test.
        for (const QString& text : std::exchange(shown, {})) {
            if (prefixes.isEmpty() || std::any_of(prefixes.cbegin(), prefixes.cend(), [&text](const QString& p) {
                    return text.startsWith(p);
                }))
                taken << text;
        }
        return taken;
    }

    // Expected texts come from the same formatter the program uses. The tests thus check which
    // value is shown on which track, not how a time is written.
    QString gapText(double seconds) const
    {
        return UI::TrackTexts::gapText(&race(), qint64(seconds * Second), boost::none);
    }
    QString timeText(double seconds) const
    {
        return UI::TrackTexts::timeText(&race(), qint64(seconds * Second), boost::none);
    }

    // Stores one event the given seconds after Base: 62.5 s is 3125000 ticks later. aux carries
    // the challenge number, as the tests that read a couple's challenge after a rebuild show.
    EventPtr store(uint bib, uint run, uint channel, double seconds, qint64 flags, qint64 aux = 1)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + qint64(seconds * Second);
        fields.aux = aux;
        EventPtr event = race().eventsModel()->store(boost::none, bib, run, channel, 1, flags, fields);
        // A fatal assertion cannot be used in a function that returns a value, so a failed store
        // is reported here and the caller goes on with a null event.
        EXPECT_TRUE(event) << "event of " << bib;
        return event;
    }
    // The start and, when given, the finish of a track.
    void ran(uint bib, uint run, int track, double startSeconds, double stopSeconds = -1, qint64 stopFlags = 0,
             qint64 aux = 1)
    {
        // Only the side goes into the event: tracks 1 and 3 write the same flag. The tests tie an
        // athlete to a track through setCurrentBibNumber.
        const qint64 couple = track % 2 == 1 ? Red : Blue;
        store(bib, run, Qiv3Enum::QSTART, startSeconds, EventFlags::START_BIT_FLAG | couple, aux);
        // A negative stop time, the default, leaves the track running. aux goes to the start only;
        // the finish gets the default of store.
        if (stopSeconds >= 0)
            store(bib, run, Qiv3Enum::QSTOP, stopSeconds, EventFlags::STOP_BIT_FLAG | couple | stopFlags);
    }

    // Couple A (bibs 5 and 6) in run 1: 10 s and 11 s, the finish of
    // track 2 with run1Track2Flags; in run 2, the current one: 12 s and
    // 11 s.
    void twoRunsOfCoupleA(qint64 run1Track2Flags)
    {
        ran(5, 1, 1, 0.0, 10.0);
        ran(6, 1, 2, 0.0, 11.0, run1Track2Flags);
        // The runs are chosen so that the totals tie, 10 + 12 = 22 s against 11 + 11 = 22 s, while
        // run 2 alone has a clear winner. That tells a decision by totals from a decision by the
        // run.
        ran(5, 2, 1, 100.0, 112.0);
        ran(6, 2, 2, 100.0, 111.0);
        race().setCurrentRun(2);
        worker->setCurrentBibNumber(1, 5);
        worker->setCurrentBibNumber(2, 6);
    }

    // Builds an event in memory without storing it in the race, enough for routines that only look
    // at the channel and flags of a last passage.
    static EventPtr passage(qlonglong logicalChannel, qlonglong flags = 0)
    {
        auto event = EventPtr::create(QStringLiteral("passage-%1").arg(logicalChannel));
        event->setLogicalChannel(logicalChannel);
        event->setFlag(flags);
        return event;
    }

    // "list:row:arrived" of each marker of the track, over the four lists.
    static QString markerOf(PrgDualTimer& program, int itemIndex)
    {
        const std::pair<const char*, DualTimerItemsListModelEx*> lists[] = {{"beforeUp", program.listBeforeUp()},
                                                                            {"afterUp", program.listAfterUp()},
                                                                            {"beforeDown", program.listBeforeDown()},
                                                                            {"afterDown", program.listAfterDown()}};
        QStringList found;
        for (const auto& [name, list] : lists) {
            // A marker found in two lists would give two entries and one found in none gives an
            // empty string. Comparing with a single entry thus also proves that the marker is
            // nowhere else.
            const int row = list->indexOfItem(itemIndex);
            if (row >= 0)
                found << QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(row).arg(list->get(row)->IsArrived());
        }
        return found.join(QLatin1Char(' '));
    }

    // Gives null for an empty name, which the marker cases use to say that no list is expected;
    // callers have to check for it.
    static DualTimerItemsListModelEx* listNamed(PrgDualTimer& program, const QString& name)
    {
        if (name == QLatin1String("beforeUp"))
            return program.listBeforeUp();
        if (name == QLatin1String("afterUp"))
            return program.listAfterUp();
        if (name == QLatin1String("beforeDown"))
            return program.listBeforeDown();
        if (name == QLatin1String("afterDown"))
            return program.listAfterDown();
        return nullptr;
    }

    // Not owned: it points at the worker the program holds and is set anew by each openWithWorker.
    DualTimerThread* worker = nullptr;
    QStringList shown;
};

// --- The text routines ---

TEST_F(DualTimerTracks, TheTextRoutinesFollowTheirRules)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    struct Case
    {
        const char* name;
        std::function<void()> act;
        // A function rather than a value, because it is evaluated after act: texts built from the
        // race or the program are then read in the state act has left.
        std::function<QStringList()> expected;
    };
    // The cases run in order on one program, so settings made in one carry over to the next unless
    // it puts them back.
    const Case cases[] = {
        {"GapShownClearsThePartner", [&] { worker->updateGap(1, 2 * Second); },
         [&] { return QStringList{"gap1(" + gapText(2) + ")", "gap2()"}; }},
        {"NoGapLeavesThePartner", [&] { worker->updateGap(4, boost::none); }, [] { return QStringList{"gap4()"}; }},
        {"GapHiddenWhileTheRunShowsNone",
         [&] {
             // While the race is set this way updateGap sends nothing at all, not even the empty
             // text that would clear the partner's gap.
             race().setBestTimeOfRuns(1);
             worker->updateGap(3, Second);
             race().setBestTimeOfRuns(0);
         },
         [] { return QStringList{}; }},
        {"LapOfTheStopWithFourLaps",
         [&] {
             // The finish has its own channel, which is no lap number, so the lap shown is the
             // race's configured count: 4 here, 3 in the next case and blank when it is 0.
             race().setLapToBeStop(4);
             worker->updateLap(2, Qiv3Enum::QSTOP);
         },
         [] { return QStringList{"lap2(4)"}; }},
        {"LapOfTheStopWithThreeLaps",
         [&] {
             race().setLapToBeStop(3);
             worker->updateLap(2, Qiv3Enum::QSTOP);
         },
         [] { return QStringList{"lap2(3)"}; }},
        {"LapOfTheStopWithoutLaps",
         [&] {
             race().setLapToBeStop(0);
             worker->updateLap(2, Qiv3Enum::QSTOP);
         },
         [] { return QStringList{"lap2()"}; }},
        {"LapZeroAndNone",
         [&] {
             // Lap 0 and no lap both blank the field, but the text is still sent so that an old
             // number disappears.
             worker->updateLap(1, 0);
             worker->updateLap(1, boost::none);
             worker->updateLap(1, 7);
         },
         [] { return QStringList{"lap1()", "lap1()", "lap1(7)"}; }},
        {"LastLapOfADisqualifiedOrNoPassage",
         [&] {
             // A disqualified passage is shown like no passage at all, although its channel is 2.
             worker->updateLastLap(3, passage(2, EventFlags::SQ_FLAG));
             worker->updateLastLap(3, nullptr);
             worker->updateLastLap(3, passage(2));
         },
         [] { return QStringList{"lap3()", "lap3()", "lap3(2)"}; }},
        {"TheNoBibValue",
         [&] {
             // Three ways to say no bib, the special constant, zero and an absent value, all blank
             // the field.
             worker->updateBibNumber(3, DualTimerThread::NoBib);
             worker->updateBibNumber(3, 0U);
             worker->updateBibNumber(3, boost::none);
             worker->updateBibNumber(3, 12U);
         },
         [] { return QStringList{"bib3()", "bib3()", "bib3()", "bib3(12)"}; }},
        {"BaseGapsInRunOne",
         [&] {
             // In run 1 there is no earlier run to compare with, so even a base time that is set
             // sends no gap.
             worker->trackStarts().setDisplayBaseTime(1, 10 * Second);
             worker->updateBaseGaps();
         },
         [] { return QStringList{}; }},
        {"BaseGapsInRunTwo",
         [&] {
             race().setCurrentRun(2);
             // Within couple A track 2 is 12 - 10 = 2 s behind, so it shows the gap and track 1 is
             // cleared. Couple B is level at 9 s, so both its gaps are cleared.
             worker->trackStarts().setDisplayBaseTime(1, 10 * Second);
             worker->trackStarts().setDisplayBaseTime(2, 12 * Second);
             worker->trackStarts().setDisplayBaseTime(3, 9 * Second);
             worker->trackStarts().setDisplayBaseTime(4, 9 * Second);
             worker->updateBaseGaps();
             race().setCurrentRun(1);
         },
         [&] { return QStringList{"gap2(" + gapText(2) + ")", "gap1()", "gap3()", "gap4()"}; }},
        {"RunInABracketWithForerunners",
         [&] {
             program.setIsUsePhaseBracket(true);
             race().setCurrentRun(161);
             race().setIsForerunnerEnabled(true);
             // Drops whatever the settings just made have sent, so that only the text of updateRun
             // is compared.
             take();
             worker->updateRun(161U);
         },
         [&] { return QStringList{"run(1," + program.getBasePhaseName() + ")"}; }},
        {"RunInABracketWithoutForerunners",
         [&] {
             // Continues from the case before, which left the phase bracket on and the current run
             // at 161. Without forerunners the phase name is left empty. The bracket and the run
             // are put back afterwards.
             race().setIsForerunnerEnabled(false);
             take();
             worker->updateRun(161U);
             program.setIsUsePhaseBracket(false);
             race().setCurrentRun(1);
         },
         [] { return QStringList{"run(1,)"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        take();
        c.act();
        // Time and focus texts are left out of the comparison, and take drops them.
        EXPECT_EQ(take({"gap", "lap", "bib", "run"}), c.expected());
    }
    worker->setCurrentBibNumber(4, 7);
    EXPECT_EQ(worker->getBibNumberText(4), QStringLiteral("7"));
    // The numbering differs between accessors: setCurrentBibNumber and the worker's
    // getBibNumberText count tracks from 1, while getBibNumber and the program's getBibNumberText
    // count from 0. Track 4 is therefore index 3 here.
    EXPECT_EQ(worker->getBibNumber(3), boost::optional<uint>(7));
    // An index past the last track gives no bib instead of reading out of range.
    EXPECT_EQ(worker->getBibNumber(4), boost::none);
    EXPECT_EQ(program.getBibNumber4(), QStringLiteral("7"));
    EXPECT_EQ(program.getBibNumberText(3), QStringLiteral("7"));
    worker->setLastLapEvent(2, passage(3));
    EXPECT_EQ(program.getLastLap2(), QStringLiteral("3"));
    // The configured lap count is still 0 here, left by the case without laps, so the finish reads
    // as blank. The start below is blank as well.
    worker->setLastLapEvent(2, passage(Qiv3Enum::QSTOP));
    EXPECT_EQ(program.getLastLap2(), QString());
    worker->setLastLapEvent(2, passage(Qiv3Enum::QSTART));
    EXPECT_EQ(program.getLastLap2(), QString());
    EXPECT_FALSE(worker->getLastTrackEvent(4));
}

// --- The markers ---

struct IconsCase
{
    const char* name;
    int channel; // -1: no last passage
    qint64 flags;
    // Whether this is even or odd decides the lane of the finish: after an even number of laps the
    // athlete is back where the track began, after an odd number on the opposite side.
    uint lapToBeStop;
    const char* listOfFirst;  // tracks 0 and 2; empty: no list
    const char* listOfSecond; // tracks 1 and 3
    bool arrived;
};

class DualTimerIcons : public DualTimerTracks, public ::testing::WithParamInterface<IconsCase>
{
};

TEST_P(DualTimerIcons, TheMarkerGoesWhereItsLastPassageSays)
{
    const IconsCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setLapToBeStop(c.lapToBeStop);
    for (int itemIndex = 0; itemIndex < 4; ++itemIndex) {
        // Each case is run for all four tracks and for both ways of placing the marker, in front
        // of the list or at its end.
        for (const bool toInsert : {false, true}) {
            SCOPED_TRACE(QStringLiteral("track %1 insert %2").arg(itemIndex).arg(toInsert).toStdString());
            // The same program serves all eight rounds, so the lists are emptied first; otherwise
            // markers of the last round would shift the expected rows.
            for (auto* list : {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(),
                               program.listAfterDown()})
                ASSERT_TRUE(list->clear());
            // The race keeps one marker per track: another track's in the
            // target list, the track's own in another list.
            const QString list = QLatin1String(itemIndex % 2 == 0 ? c.listOfFirst : c.listOfSecond);
            // The marker of a neighbouring track, which wraps from the last to the first. It
            // occupies row 0 of the target list so that placing in front and placing at the end
            // give different rows.
            const int other = (itemIndex + 1) % 4;
            DualTimerItemsListModelEx* target = listNamed(program, list);
            if (target)
                target->addItem(other, false);
            (list == QLatin1String("afterDown") ? program.listBeforeUp() : program.listAfterDown())
                ->addItem(itemIndex, false);
            // Markers are numbered from 0 but the worker's tracks from 1, hence the added one.
            worker->setLastLapEvent(itemIndex + 1, c.channel < 0 ? nullptr : passage(c.channel, c.flags));

            program.setIconsOnTrack(itemIndex, toInsert);

            // With the neighbour's marker already in row 0, inserting in front gives row 0 and
            // appending gives row 1. For a disqualified passage the empty expectation also
            // requires that the marker has left the list it was put in above.
            const QString expected =
                list.isEmpty() ? QString()
                               : QStringLiteral("%1:%2:%3").arg(list).arg(toInsert ? 0 : 1).arg(int(c.arrived));
            EXPECT_EQ(markerOf(program, itemIndex).toStdString(), expected.toStdString());
        }
    }
}

TEST_F(DualTimerTracks, AMarkerAlreadyInItsTargetListStaysWhereItIs)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setLapToBeStop(4);
    program.listBeforeDown()->addItem(2, false);
    program.listBeforeDown()->addItem(1, false);
    // Lap 3 of 4 sends track 2 to beforeDown, where its marker already sits in row 1. A move to
    // the front would give row 0 and a replaced item another key, so row and key together show
    // that nothing was touched.
    const QString key = program.listBeforeDown()->get(1)->Key();
    worker->setLastLapEvent(2, passage(3));

    program.setIconsOnTrack(1, true);

    EXPECT_EQ(markerOf(program, 1), QStringLiteral("beforeDown:1:0"));
    EXPECT_EQ(program.listBeforeDown()->get(1)->Key(), key);
}

// Track 1 waits in beforeUp, changes to beforeDown with the start, returns to beforeUp with lap 1
// and is in beforeDown again with lap 2. The finish goes to afterUp after 4 laps and to afterDown
// after 3. The second track of a couple mirrors this.
INSTANTIATE_TEST_SUITE_P(
    LastPassages, DualTimerIcons,
    ::testing::Values(IconsCase{"NoPassage", -1, 0, 4, "beforeUp", "beforeDown", false},
                      IconsCase{"Disqualified", 2, EventFlags::SQ_FLAG, 4, "", "", false},
                      IconsCase{"Start", 0, 0, 4, "beforeDown", "beforeUp", false},
                      IconsCase{"LapOne", 1, 0, 4, "beforeUp", "beforeDown", false},
                      IconsCase{"LapTwo", 2, 0, 3, "beforeDown", "beforeUp", false},
                      IconsCase{"LapThreeOfFour", 3, 0, 4, "beforeUp", "beforeDown", false},
                      IconsCase{"StopAfterEvenLaps", Qiv3Enum::QSTOP, 0, 4, "afterUp", "afterDown", true},
                      IconsCase{"StopAfterOddLaps", Qiv3Enum::QSTOP, 0, 3, "afterDown", "afterUp", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerTracks, CheckingTheMarkersPlacesOnlyTheMissingOnesOfTheConfigurationsTracks)
{
    for (const char* code : {"DT_CY", "DT_SQ"}) {
        SCOPED_TRACE(code);
        PrgDualTimer& program = openWithWorker(QString::fromLatin1(code));
        // All four tracks get a bib even in the two-track configuration, so that tracks 3 and 4
        // are seen to be left out because of the configuration and not for want of a bib.
        for (int track = 1; track <= 4; ++track)
            worker->setCurrentBibNumber(track, uint(10 + track));
        // Without a passage track 2 would belong in beforeDown. Its marker is put elsewhere
        // beforehand to show that the check leaves a marker that is already in some list alone.
        program.listAfterDown()->addItem(1, true);

        program.checkIconsOnTrack();

        const bool quad = QLatin1String(code) == QLatin1String("DT_SQ");
        EXPECT_EQ(markerOf(program, 0), QStringLiteral("beforeUp:0:0"));
        EXPECT_EQ(markerOf(program, 1), QStringLiteral("afterDown:0:1"));
        // On four tracks the marker of track 3 is added behind that of track 1, hence row 1.
        EXPECT_EQ(markerOf(program, 2), quad ? QStringLiteral("beforeUp:1:0") : QString());
        EXPECT_EQ(markerOf(program, 3), quad ? QStringLiteral("beforeDown:0:0") : QString());

        // A deleted track is left out.
        program.removeTrackFromLists(0);
        EXPECT_FALSE(program.isTrackInLists(0));
        // Marks track 1 as deleted in the state of couple A. Its marker is missing just as before
        // the first check, but this time it is not put back.
        worker->setCoupleState(DualTimerThread::CoupleA, {0, 0, 0, uint(Red), 0});
        program.checkIconsOnTrack();
        EXPECT_FALSE(program.isTrackInLists(0));
        EXPECT_TRUE(program.isTrackInLists(1));
        closeDual();
    }
}

TEST_F(DualTimerTracks, NoProposalWithoutWorkerInForerunnerModeOrInRunZero)
{
    // Opened without a worker at first: the proposal must then be an empty text, because the bibs
    // it is built from are kept by the worker.
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    EXPECT_EQ(program.getNextBibNumber1(), QString());
    program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
    race().setCurrentRun(0);
    EXPECT_EQ(program.getNextBibNumber1(), QString());
    race().setCurrentRun(1);
    race().setIsForerunnerEnabled(true);
    EXPECT_EQ(program.getNextBibNumber3(), QString());
    race().setIsForerunnerEnabled(false);
    // Without a starting list the proposal is the bib after the first one
    // already set among the track's candidates: track 1 the last bib, then
    // track 1's; track 2 track 1's, then the last; track 3 tracks 2 and 1,
    // then the last; track 4 tracks 3, 2, 1, then the last. Nothing set: 1.
    DualTimerThread& w = *program.dualTimerThread();
    const auto proposals = [&program] {
        return QStringList{program.getNextBibNumber1(), program.getNextBibNumber2(), program.getNextBibNumber3(),
                           program.getNextBibNumber4()}
            .join(QLatin1Char(','))
            .toStdString();
    };
    EXPECT_EQ(proposals(), "1,1,1,1");
    w.setLastBibNumber(17);
    EXPECT_EQ(proposals(), "18,18,18,18");
    // Tracks 3 and 4 now find 12 on track 2 and propose 13. Tracks 1 and 2 do not look at track 2,
    // so they stay with the last bib, 17 + 1.
    w.setCurrentBibNumber(2, 12);
    EXPECT_EQ(proposals(), "18,18,13,13");
    // Track 2 puts track 1 first and moves to 31. Track 1 itself still prefers the last bib over
    // its own, and track 3 meets track 2 before track 1.
    w.setCurrentBibNumber(1, 30);
    EXPECT_EQ(proposals(), "18,31,13,13");
    w.setCurrentBibNumber(3, 40);
    EXPECT_EQ(proposals(), "18,31,13,41");
    // With the last bib gone track 1 falls back on its own 30 and proposes 31.
    w.setLastBibNumber(DualTimerThread::NoBib);
    EXPECT_EQ(proposals(), "31,31,13,41");
}

// With a starting list each track proposes its slot of its couple's
// challenge: challenge n is rows 2n-1 (first track) and 2n (second).
TEST_F(DualTimerTracks, AStartingListProposesTheChallengeSlotsOfTheTracks)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    storeStartingList(1, {5, 7, 9, 11});
    UI::StartingListsListModelEx* next = race().nextStartingListModel();
    // Set to another run on purpose, so that the change to run 1 caused by asking for track 1's
    // proposal can be seen.
    next->setRun(2);
    const auto proposals = [&program] {
        return QStringList{program.getNextBibNumber1(), program.getNextBibNumber2(), program.getNextBibNumber3(),
                           program.getNextBibNumber4()}
            .join(QLatin1Char(','))
            .toStdString();
    };
    worker->setChallenge(DualTimerThread::CoupleA, 1);
    // Couple A at challenge 1 takes rows 1 and 2, bibs 5 and 7. Couple B at challenge 2 takes rows
    // 3 and 4, bibs 9 and 11.
    worker->setChallenge(DualTimerThread::CoupleB, 2);
    EXPECT_EQ(proposals(), "5,7,9,11");
    // Track 1's proposal brings the next athletes shown to its run.
    EXPECT_EQ(next->run(), QVariant(1U));
    // The slot follows the couple's challenge, not the track: at challenge 2 tracks 1 and 2
    // propose the bibs that couple B had before.
    worker->setChallenge(DualTimerThread::CoupleA, 2);
    EXPECT_EQ(program.getNextBibNumber1(), QStringLiteral("9"));
    EXPECT_EQ(program.getNextBibNumber2(), QStringLiteral("11"));
}

// --- The rebuild ---

TEST_F(DualTimerTracks, TracksWithoutBibAreClearedAndTwoWithoutAreADuplicateOnlyInFull)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    race().setCurrentRun(1);
    // Set by hand, with no event behind it, so that the rebuild has something to clear.
    worker->setStatus(1, DTEnum::RUNNING_STATE);

    worker->checkIconsOnTrack(false);

    EXPECT_EQ(worker->status(1), DTEnum::RESET_STATE);
    // Track 2 has no bib and counts as deleted. Called with false, the rebuild asks for no bib
    // entry.
    EXPECT_EQ(worker->isDeletedA(), uint(Blue));
    EXPECT_TRUE(take({"focus"}).isEmpty());
    // Resets the couple, or the deletion just noted would carry over into the next rebuild.
    worker->setCoupleState(DualTimerThread::CoupleA, {});
    // The run's highest challenge so far is 4: the bib entry meets the
    // next one.
    ran(90, 1, 3, 0.0, 20.0, 0, 4);

    worker->checkIconsOnTrack(true);
    // Times are taken along to show that none is sent: two tracks without a bib send the rebuild
    // to the bib entry instead.
    EXPECT_EQ(take({"focus", "time"}), QStringList{"focusBib1"});
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).challenge, 5);

    // A bib on track 1 only: track 2 meets the idle track 3.
    worker->setCurrentBibNumber(1, 5);
    worker->checkIconsOnTrack(true);
    EXPECT_EQ(take({"focus"}), QStringList{"focusBib2"});
    // The same bib on two tracks.
    worker->setCurrentBibNumber(2, 5);
    // Two equal real bibs lead to the bib entry even when called with false, unlike two tracks
    // without a bib.
    worker->checkIconsOnTrack(false);
    EXPECT_EQ(take({"focus"}), QStringList{"focusBib1"});
    EXPECT_EQ(markerOf(program, 0), QString());
}

TEST_F(DualTimerTracks, RunningTracksShowTheirRunningTimeOnTheirBoards)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    ran(5, 1, 1, 0.0, -1, 0, 7);
    ran(6, 1, 2, 0.0, -1, 0, 7);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    // Boards may have received commands before this point, so only those added by the rebuild are
    // looked at.
    const int before = board().sentCommands().size();

    worker->checkIconsOnTrack(false);

    EXPECT_EQ(worker->status(1), DTEnum::RUNNING_STATE);
    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
    EXPECT_TRUE(worker->isRunningTimeShown(1) && worker->isRunningTimeShown(2));
    EXPECT_TRUE(race().displayFlag(1, 1) && race().displayFlag(1, 2) && race().displayFlag(2, 1));
    const QVector<UI::RunningDisplayboard::BoardCommand> commands = board().sentCommands().mid(before);
    // Fatal, because the loop below indexes the commands and would read past the end if one were
    // missing.
    ASSERT_EQ(commands.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].board, i);
        EXPECT_EQ(commands[i].code, uint(UI::DisplayboardCommand::START_RUNNING_TIME));
        // Track 1 with bib 5 goes to board 0 and track 2 with bib 6 to board 1, each with the
        // start channel 0.
        EXPECT_EQ(commands[i].bibNumber, boost::optional<uint>(5 + i));
        EXPECT_EQ(commands[i].run, 1U);
        EXPECT_EQ(commands[i].logicalChannel, 0U);
        EXPECT_TRUE(commands[i].flag);
    }
    // The challenge of couple A is its start's, couple B's the next one.
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).challenge, 7);
    // Couple B has no athletes, so it gets the number after the highest challenge stored in the
    // run, 7 + 1.
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).challenge, 8);
    // The starts are the tracks' last passages: the markers changed lane.
    EXPECT_EQ(markerOf(program, 0), QStringLiteral("beforeDown:0:0"));
    EXPECT_EQ(markerOf(program, 1), QStringLiteral("beforeUp:0:0"));
    // Nothing changed since: no marker moves again.
    const QString key = program.listBeforeDown()->get(0)->Key();
    // A second rebuild on the same events must find the last passages unchanged. An unchanged key
    // shows that the marker was not taken out and put back.
    worker->checkIconsOnTrack(false);
    EXPECT_EQ(program.listBeforeDown()->get(0)->Key(), key);
}

struct FinishCase
{
    const char* name;
    double stop1;
    double stop2; // < 0: track 2 only started
    // A mask of the side flags: one side for a clear winner, both for equal times, 0 while the
    // couple is undecided.
    uint winner;
    // The G is a placeholder the test replaces with the formatted half second. The bar separates
    // track 1 from track 2, so a lone bar means no gap on either.
    const char* gaps; // the gap texts of tracks 1 and 2 after the rebuild
};

class DualTimerFinish : public DualTimerTracks, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(DualTimerFinish, TheFasterTrackWinsAndTheSlowerShowsTheGap)
{
    const FinishCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    // An even lap count, so track 1's finish belongs in afterUp and its lap reads 4.
    race().setLapToBeStop(4);
    ran(5, 1, 1, 0.0, c.stop1);
    ran(6, 1, 2, 0.0, c.stop2);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);

    worker->checkIconsOnTrack(false);

    EXPECT_EQ(worker->status(1), DTEnum::STOPPED_STATE);
    EXPECT_EQ(worker->status(2), c.stop2 < 0 ? DTEnum::RUNNING_STATE : DTEnum::STOPPED_STATE);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, c.winner);
    EXPECT_EQ(worker->timeText(1), timeText(c.stop1));
    EXPECT_FALSE(worker->isRunningTimeShown(1));
    EXPECT_EQ(QStringLiteral("%1|%2").arg(worker->gapText(1), worker->gapText(2)).toStdString(),
              QString::fromLatin1(c.gaps).replace(QStringLiteral("G"), gapText(0.5)).toStdString());
    EXPECT_EQ(worker->trackResult(1).lapChannel, int(Qiv3Enum::QSTOP));
    EXPECT_EQ(markerOf(program, 0), QStringLiteral("afterUp:0:1"));
    // The rebuild may send more than one text for the lap; what counts is the one left on the
    // screen.
    EXPECT_EQ(take({"lap1"}).last(), QStringLiteral("lap1(4)"));
}

// Both tracks start at 0, so 63.0 against 62.5 s leaves a gap of 0.5 s, shown by the slower track.
// Equal times give no gap, and neither does a partner still running, when there is nothing to
// compare yet.
INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerFinish,
    ::testing::Values(FinishCase{"FirstSlower", 63.0, 62.5, uint(Blue), "G|"},
                      FinishCase{"SecondSlower", 62.5, 63.0, uint(Red), "|G"},
                      FinishCase{"SameTime", 62.5, 62.5, uint(EventFlags::TRACK_FLAGS), "|"},
                      FinishCase{"PartnerStillRunning", 62.5, -1, 0U, "|"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerTracks, TotalsOfEarlierRunsCountAndAnExcludedAthleteLeavesTheCouple)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SK"));
    program.setRunsForTotal();
    // The same total.
    twoRunsOfCoupleA(0);

    worker->checkIconsOnTrack(false);

    // The base time is what the athlete brings from earlier runs: run 1 took 10 s on track 1 and
    // 11 s on track 2.
    EXPECT_EQ(worker->trackStarts().displayBaseTime(1), 10 * Second);
    EXPECT_EQ(worker->baseTime(2), 11 * Second);
    // Both flags are set because the totals tie at 22 s. Without base times track 2 would win run
    // 2 by a second.
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, uint(EventFlags::TRACK_FLAGS));
    EXPECT_EQ(worker->timeText(1), timeText(22));
    EXPECT_EQ(worker->coupleDisplayMode(), int(Qiv3Enum::SHOW_TOTAL));

    // Track 2's finish of run 3 disqualified.
    ran(5, 3, 1, 200.0);
    ran(6, 3, 2, 200.0, 230.0, EventFlags::SQ_FLAG);
    race().setCurrentRun(3);
    // Gives the rebuild a marker of track 2 to take away, since a disqualified track must be in
    // none of the lists.
    program.listBeforeDown()->addItem(1, false);
    take();

    worker->checkIconsOnTrack(false);

    EXPECT_EQ(worker->status(2), DTEnum::RESET_STATE);
    EXPECT_EQ(worker->isDeletedA(), uint(Blue));
    EXPECT_EQ(worker->timeText(2), QString());
    EXPECT_FALSE(program.isTrackInLists(1));
    EXPECT_EQ(take({"lap2"}).last(), QStringLiteral("lap2()"));

    // In a display mode other than the total no base time counts.
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    // The same events are rebuilt in the other display mode; track 1 loses its base time although
    // its earlier runs are still stored.
    worker->checkIconsOnTrack(false);
    EXPECT_EQ(worker->trackStarts().displayBaseTime(1), 0);
}

// Only the tracks whose last passage changed move their marker, in track
// order; a track sent back by an annulled lap goes in front of its list.
TEST_F(DualTimerTracks, ChangedTracksMoveTheirMarkersInTrackOrderAndAnAnnulledLapGoesInFront)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setCurrentRun(1);
    ran(5, 1, 1, 0.0);
    ran(7, 1, 3, 0.0);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(3, 7);
    // Watches insertions into all four lists, as a marker that moves is inserted once. The spies
    // are held by pointer because a QObject cannot be copied or moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> inserted;
    for (DualTimerItemsListModelEx* list :
         {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
        inserted.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::rowsInserted));
    // Clears the spies while adding them up, so each call gives the insertions since the call
    // before.
    const auto insertions = [&inserted] {
        int count = 0;
        for (const auto& spy : inserted) {
            count += spy->size();
            spy->clear();
        }
        return count;
    };

    worker->checkIconsOnTrack(false);
    // Both starts lead to beforeDown. The markers are placed in track order, so track 1 is in row
    // 0 and track 3 in row 1.
    EXPECT_EQ(markerOf(program, 0), QStringLiteral("beforeDown:0:0"));
    EXPECT_EQ(markerOf(program, 2), QStringLiteral("beforeDown:1:0"));
    EXPECT_EQ(insertions(), 2);

    // Track 1's first lap: its marker alone moves.
    EventPtr lap = store(5, 1, 1, 30.0, EventFlags::LAP_BIT_FLAG | Red);
    // Lap 1 takes track 1 back to beforeUp, and track 3 moves up to row 0 without being inserted
    // again, which is why one insertion is expected.
    worker->checkIconsOnTrack(false);
    EXPECT_EQ(markerOf(program, 0), QStringLiteral("beforeUp:0:0"));
    EXPECT_EQ(markerOf(program, 2), QStringLiteral("beforeDown:0:0"));
    EXPECT_EQ(insertions(), 1);

    // The lap annulled: track 1 is back at its start, in front of track 3.
    ASSERT_TRUE(race().eventsModel()->annulEvent(lap, false));
    // With the lap gone the start is again the last passage of track 1. Appending would put its
    // marker in row 1 behind track 3, so row 0 shows that it was put in front.
    worker->checkIconsOnTrack(false);
    EXPECT_EQ(markerOf(program, 0), QStringLiteral("beforeDown:0:0"));
    EXPECT_EQ(markerOf(program, 2), QStringLiteral("beforeDown:1:0"));
    EXPECT_EQ(insertions(), 1);
}

// A recalled race is rebuilt by its worker as it starts: the tracks come
// back from the stored events and the bibs kept, the markers with them.
TEST_F(DualTimerTracks, ARecalledRaceIsRebuiltWhenItsWorkerStarts)
{
    // Two tracks: in four, tracks 3 and 4 without bib would ask for a bib
    // entry first.
    {
        PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
        race().setCurrentRun(1);
        ran(5, 1, 1, 0.0, 62.5);
        ran(6, 1, 2, 0.0);
        QObject page;
        // Here init provides the worker, unlike in the other tests, so the bibs can be set only
        // after it.
        program.init(&page);
        DualTimerThread* first = program.dualTimerThread();
        ASSERT_TRUE(first);
        first->setCurrentBibNumber(1, 5);
        first->setCurrentBibNumber(2, 6);
        // Ends the first session, so that what the second one shows has to come from the stored
        // race and not from this worker.
        closeDual();
    }
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"), false);
    QObject page;
    program.init(&page);
    DualTimerThread* recalled = program.dualTimerThread();
    ASSERT_TRUE(recalled);

    // The rebuild is done by the started worker and not by a call from here, so the test waits for
    // both markers before it reads the state.
    EXPECT_TRUE(waitFor([&] { return program.isTrackInLists(0) && program.isTrackInLists(1); }));
    EXPECT_EQ(recalled->status(1), DTEnum::STOPPED_STATE);
    EXPECT_EQ(recalled->status(2), DTEnum::RUNNING_STATE);
    EXPECT_EQ(recalled->timeText(1), timeText(62.5));
    // Both starts were stored with the default challenge number 1.
    EXPECT_EQ(recalled->coupleState(DualTimerThread::CoupleA).challenge, 1);
    EXPECT_FALSE(program.isTrackInLists(2));
}

// An athlete disqualified in an earlier run is out of the totals: the
// couple shows the runs alone, without base times.
TEST_F(DualTimerTracks, AnAthleteOutOfTheTotalsLeavesTheCoupleWithoutBaseTimes)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SK"));
    program.setRunsForTotal();
    race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    twoRunsOfCoupleA(EventFlags::SQ_FLAG);

    worker->checkIconsOnTrack(false);

    EXPECT_EQ(worker->excludedA(), uint(Blue));
    // Track 1 loses its base time as well, although bib 5 has a valid 10 s from run 1: a total on
    // one side and a single run on the other could not be compared.
    EXPECT_EQ(worker->trackStarts().displayBaseTime(1), 0);
    EXPECT_EQ(worker->trackStarts().displayBaseTime(2), 0);
    EXPECT_EQ(worker->coupleDisplayMode(), int(Qiv3Enum::SHOW_MANCHE));
    // Run 2 alone decides: track 2 was a second faster.
    EXPECT_EQ(worker->timeText(1), timeText(12));
    EXPECT_EQ(worker->timeText(2), timeText(11));
    // Track 2 is out of the totals but still wins this run, 11 s against 12 s: being excluded is
    // not the same as being deleted.
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, uint(Blue));
}

// The running time is armed once per rebuild, by the first running track,
// with the race's display mode; never without a running track.
TEST_F(DualTimerTracks, TheFirstRunningTrackArmsTheRunningTimeOnce)
{
    struct Case
    {
        const char* name;
        std::array<bool, 4> running; // else stopped
        int armings;
    };
    const Case cases[] = {
        {"None", {false, false, false, false}, 0},     {"Track1", {true, false, false, false}, 1},
        {"Track2", {false, true, false, false}, 1},    {"Tracks1And2", {true, true, false, false}, 1},
        {"Track3Alone", {false, false, true, false}, 1}, {"Track4AndTrack1", {true, false, false, true}, 1},
        {"All", {true, true, true, true}, 1},
    };
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    ASSERT_TRUE(program.isQuadConfiguration());
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    std::vector<int> modes;
    // A copy of the hooks in force, so that only the arming of the running time is replaced and
    // the others keep working.
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->enableRunningTime = [&modes](int displayMode) { modes.push_back(displayMode); };
    UI::setProgramWorkerHooks(hooks);
    uint run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a run of its own, so the events of earlier cases do not count although
        // the bibs repeat.
        race().setCurrentRun(++run);
        for (int track = 1; track <= 4; ++track) {
            const uint bib = uint(10 * track);
            // Stopped tracks finish at 31 to 34 s, each at a different time, so no two of them
            // tie.
            ran(bib, run, track, 0.0, c.running[size_t(track - 1)] ? -1.0 : 30.0 + track);
            worker->setCurrentBibNumber(track, bib);
        }
        modes.clear();
        worker->checkIconsOnTrack(false);
        EXPECT_EQ(int(modes.size()), c.armings);
        for (const int mode : modes)
            EXPECT_EQ(mode, int(Qiv3Enum::SHOW_MANCHE));
    }
    // The hook refers to a local vector, so it has to be taken out before that vector goes away.
    hooks->enableRunningTime = nullptr;
}

// The rebuild runs on the user-interface thread and on another at once,
// while the user-interface thread also takes the events lock, reads the
// last laps and paints the markers with their bibs, and a third thread reads
// the starts as the running-time display does. The running time is armed
// through a hook that takes the locks the scheduler's takes: the running
// time's own lock, then the program's accessors (its worker slot, then the
// events lock), as the display's pass does.
TEST_F(DualTimerTracks, TheRebuildFromTwoThreadsAtOnceNeitherHangsNorRaces)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    // Makes the marker text depend on the bib, so that painting has to read worker data while the
    // other thread rebuilds.
    program.setIsUseBibNumberInFlag(true);
    race().setCurrentRun(1);
    race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    ran(5, 1, 1, 0.0, 60.0);
    ran(6, 1, 2, 0.0);
    ran(7, 1, 3, 0.0);
    // Bibs 5 to 8 for tracks 1 to 4. Track 4 has no events, so its marker stays where a track
    // without a passage waits.
    for (int track = 1; track <= 4; ++track)
        worker->setCurrentBibNumber(track, uint(4 + track));
    // The texts recorded by the fixture are not for two threads.
    QObject::disconnect(worker, nullptr, nullptr, nullptr);

    QMutex runningTimeLock;
    std::atomic<int> armed{0};
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    // Takes the running-time lock first and the program's locks inside it, in the same order as
    // the reading thread below. If the rebuild called this while holding the events lock, the two
    // threads could wait for each other for ever.
    hooks->enableRunningTime = [&program, &runningTimeLock, &armed](int displayMode) {
        QMutexLocker lock(&runningTimeLock);
        (void)program.getFirstStartEvent();
        if (displayMode == Qiv3Enum::SHOW_TOTAL)
            (void)program.getDisplayBaseTime1();
        ++armed;
    };
    UI::setProgramWorkerHooks(hooks);

    constexpr int Rebuilds = 6;
    std::atomic<int> rebuildsLeft{Rebuilds};
    std::atomic<bool> stop{false};
    std::thread other([this, &rebuildsLeft] {
        // The count goes down after a rebuild has finished, so the loop on the main thread keeps
        // serving events until the last one is done. Even counts ask for the full rebuild, odd
        // ones for the plain one.
        for (; rebuildsLeft > 0; --rebuildsLeft)
            worker->checkIconsOnTrack(rebuildsLeft % 2 == 0);
    });
    std::thread runningTime([&program, &runningTimeLock, &stop] {
        while (!stop) {
            {
                // Held in a block of its own so that it is released before the pause; otherwise
                // the hook would seldom get its turn.
                QMutexLocker lock(&runningTimeLock);
                (void)program.getFirstStartEvent();
                (void)program.getStartEvent3();
            }
            QThread::msleep(1);
        }
    });
    QStringList painted;
    const auto paintMarkers = [&program, &painted] {
        for (DualTimerItemsListModelEx* list : {program.listBeforeUp(), program.listAfterUp(),
                                                program.listBeforeDown(), program.listAfterDown()}) {
            for (int row = 0; row < list->rowCount(); ++row)
                painted << list->data(list->index(row), DualTimerItemsListModelEx::TextRole).toString();
        }
    };
    int own = 0;
    while (rebuildsLeft > 0) {
        if (own < Rebuilds) {
            // Starts with the plain rebuild while the other thread starts with the full one, so
            // both kinds can meet.
            worker->checkIconsOnTrack(own % 2 == 1);
            ++own;
        }
        {
            // The block ends the lock before the program's accessors are called below, so they
            // take the locks they need from a free state.
            QMutexLocker lock(&worker->eventsMutex());
            // As the bib entry does for a couple exchange.
            (void)worker->lastLapEvent(1);
        }
        (void)program.getLastLap1();
        (void)worker->timeText(1);
        paintMarkers();
        // Delivers what the other thread has posted to this one; without it such work would stay
        // queued until the loop ends.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The rebuilding thread is joined first and the reader told to stop only then, so the reader
    // competes for the locks during every rebuild.
    other.join();
    stop = true;
    runningTime.join();
    // Work posted just before the other thread ended is carried out here, before the markers are
    // checked.
    QCoreApplication::processEvents();
    // The hook holds references to the local lock and counter, so it may not outlive this test.
    hooks->enableRunningTime = nullptr;

    EXPECT_EQ(worker->status(1), DTEnum::STOPPED_STATE);
    EXPECT_EQ(worker->status(3), DTEnum::RUNNING_STATE);
    // Track 3 runs while tracks 1 and 2 do not: each of the rebuilds of
    // both threads armed it once.
    EXPECT_EQ(armed.load(), 2 * Rebuilds);
    // One marker entry contains two colons, so a count of 2 means that each track is in exactly
    // one list, neither lost nor doubled by the overlapping rebuilds.
    for (int itemIndex = 0; itemIndex < 4; ++itemIndex)
        EXPECT_EQ(markerOf(program, itemIndex).count(QLatin1Char(':')), 2) << itemIndex;
    // 8 is the bib of track 4, so a marker was painted with its bib while the rebuilds were going
    // on.
    EXPECT_TRUE(painted.contains(QStringLiteral("8"))) << painted.join(',').toStdString();
}

} // namespace dualtimer_tracks_test
} // namespace Kx::Qiv3::Test
