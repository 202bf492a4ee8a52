// A dual timer track that leaves its run without a finish, deleted or not
// arrived, on a real race file: the boxes answered by the test, the
// generated stops and the marks of the earlier events read with sqlite3,
// the serial codes, the paper and the board commands recorded; the run
// closed for new bibs once every couple is decided.
#include "dualtimerloopfixture.h"

#include "core/corecontext.h"
#include "events/operatorboxes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace dualtimer_leaving_test {

using namespace dualtimer_loop_test;
using S = DTEnum::Status;

struct Boxes
{
    static inline bool sure = true;
    static inline QStringList asked;
    static bool askSure(const QString& title)
    {
        asked << title;
        return sure;
    }
    static inline int key = 0;
    static int askQuestion(const QString& title, const QStringList&, int, int)
    {
        asked << title;
        return key;
    }
    static inline const UI::OperatorBoxes answers{&askSure, &askQuestion};
};

class DualTimerLeaving : public DualTimerLoop
{
protected:
    void SetUp() override
    {
        DualTimerLoop::SetUp();
        UI::EventsListModelEx::setOperatorBoxes(&Boxes::answers);
        Boxes::asked.clear();
        Boxes::sure = true;
        Boxes::key = 0;
    }

    // Couple A (bibs 5 and 6, challenge 3) started at Base; with quad,
    // couple B (bibs 7 and 8, challenge 4) too, a second later.
    PrgDualTimer& start(bool quad)
    {
        PrgDualTimer& program = startCouple(quad ? QStringLiteral("DT_SQ") : QStringLiteral("DT_CY"), 1);
        if (quad) {
            placeCoupleB(program, *worker);
            impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("startB"));
            turns();
        }
        return program;
    }

    void leave(int track, bool isDeleted)
    {
        if (isDeleted)
            worker->deleteTrack(track - 1);
        else
            worker->setTrackNotArrived(track - 1);
    }

    // "bib:flags" of the stored events (hexadecimal), in order.
    std::string flagsInFile() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || printf('%x', Flag & "
                                              "2080375559), ' ') FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }
};

// --- The first to leave ---

struct LeaverCase
{
    const char* name;
    int track;
    bool isDeleted;
    std::string file;                  // the stored events after
    uint isDeletedField;               // of the couple
    uint winner;
    std::vector<std::string> commands; // board commands of the operation
    std::string serialKinds;           // codes the lines heard
    std::string printed;
};

class DualTimerFirstLeaver : public DualTimerLeaving, public ::testing::WithParamInterface<LeaverCase>
{
};

TEST_P(DualTimerFirstLeaver, TheTrackStopsAndThePartnerWinsWhileOnCourse)
{
    const LeaverCase& c = GetParam();
    PrgDualTimer& program = start(c.track > 2);
    const auto couple = c.track > 2 ? DualTimerThread::CoupleB : DualTimerThread::CoupleA;
    const int partner = c.track % 2 == 1 ? c.track + 1 : c.track - 1;
    const int mark = board().sentCommands().size();
    const int heard = serial.sentEvents().size();
    paper.clear();
    QSignalSpy focus(worker, &DualTimerThread::setFocusOnBibNumber1);

    leave(c.track, c.isDeleted);

    EXPECT_EQ(Boxes::asked.size(), 1);
    EXPECT_EQ(worker->status(c.track), DTEnum::RESET_STATE);
    EXPECT_EQ(worker->status(partner), DTEnum::RUNNING_STATE);
    EXPECT_FALSE(worker->isRunningTimeShown(c.track));
    EXPECT_FALSE(worker->lastLapEvent(c.track));
    EXPECT_TRUE(race().displayFlag(partner, 2));
    EXPECT_EQ(flagsInFile(), c.file);
    EXPECT_EQ(worker->coupleState(couple).isDeleted, c.isDeletedField);
    EXPECT_EQ(worker->coupleState(couple).winner, c.winner);
    EXPECT_EQ(commandsFrom(mark), c.commands);
    EXPECT_EQ(serialKindsFrom(heard), c.serialKinds);
    EXPECT_EQ(printedPieces(), std::vector<std::string>{c.printed});
    EXPECT_EQ(markerOf(program, c.track - 1), "");
    // The run stays open for the partner.
    EXPECT_EQ(focus.count(), 0);
    EXPECT_EQ(worker->currentBibNumber(partner), uint(4 + partner));
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, DualTimerFirstLeaver,
    ::testing::Values(
        LeaverCase{"DeletedFirstTrack", 1, true, "5:24000201 6:44000001 5:30000204", uint(EventFlags::QPISTA_R),
                   uint(EventFlags::QPISTA_B),
                   {"0:42:5:1:65531:8:-:-", "0:66:0:0:65531:8:-:-", "1:512:6:1:65531:0:-:-"}, "QQ",
                   "0/0:N5 deleted\r\n"},
        LeaverCase{"SecondTrackNotArrived", 2, false, "5:24000001 6:44000001 6:50000104", uint(EventFlags::QPISTA_B),
                   uint(EventFlags::QPISTA_R),
                   {"1:42:6:1:65531:8:-:-", "1:66:0:0:65531:8:-:-", "0:512:5:1:65531:0:-:-"}, "A",
                   "0/0:N6 not arrived\r\n"},
        // Couple B: no board, the couple's own mark on the stop.
        LeaverCase{"DeletedThirdTrack", 3, true,
                   "5:24000001 6:44000001 7:28000201 8:48000001 7:38000204", uint(EventFlags::QPISTA_R),
                   uint(EventFlags::QPISTA_B), {}, "QQ", "0/0:N7 deleted\r\n"},
        LeaverCase{"FourthTrackNotArrived", 4, false,
                   "5:24000001 6:44000001 7:28000001 8:48000001 8:58000104", uint(EventFlags::QPISTA_B),
                   uint(EventFlags::QPISTA_R), {}, "A", "0/0:N8 not arrived\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Nothing to do ---

struct NothingCase
{
    const char* name;
    bool isReset;
    bool isLeftBefore;
    bool isSure;
    int asked;
};

class DualTimerNothingToLeave : public DualTimerLeaving, public ::testing::WithParamInterface<NothingCase>
{
};

TEST_P(DualTimerNothingToLeave, NothingChangesAndNothingIsPrinted)
{
    const NothingCase& c = GetParam();
    start(false);
    if (c.isReset)
        worker->setStatus(1, DTEnum::RESET_STATE);
    if (c.isLeftBefore) {
        worker->deleteTrack(0);
        Boxes::asked.clear();
    }
    Boxes::sure = c.isSure;
    const std::string file = flagsInFile();
    const auto couple = worker->coupleState(DualTimerThread::CoupleA);
    const S status = worker->status(1);
    const int mark = board().sentCommands().size();
    const int heard = serial.sentEvents().size();
    paper.clear();

    worker->deleteTrack(0);
    worker->setTrackNotArrived(0);

    EXPECT_EQ(Boxes::asked.size(), c.asked);
    EXPECT_EQ(flagsInFile(), file);
    EXPECT_EQ(worker->status(1), status);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).isDeleted, couple.isDeleted);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, couple.winner);
    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_EQ(serialKindsFrom(heard), "");
    EXPECT_EQ(printedPieces(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, DualTimerNothingToLeave,
                         ::testing::Values(NothingCase{"NotStartedAsksNothing", true, false, true, 0},
                                           NothingCase{"AlreadyDeletedAsksNothing", false, true, true, 0},
                                           NothingCase{"DeclinedBoxesChangeNothing", false, false, false, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The race file refuses the generated stop ---

struct RefusedCase
{
    const char* name;
    bool isPartnerLeftBefore;
    int track;
    bool isDeleted;
    const char* message;
};

class DualTimerRefusedLeaving : public DualTimerLeaving, public ::testing::WithParamInterface<RefusedCase>
{
};

// Nothing follows from a decision the race file does not hold: the track
// stays on course with its marker and marks, nothing goes out, and the
// operator is told.
TEST_P(DualTimerRefusedLeaving, TheTrackStaysAsItWasAndTheOperatorIsTold)
{
    const RefusedCase& c = GetParam();
    PrgDualTimer& program = start(false);
    if (c.isPartnerLeftBefore)
        worker->deleteTrack(c.track % 2 == 1 ? c.track : c.track - 2);
    const std::string file = flagsInFile();
    const auto couple = worker->coupleState(DualTimerThread::CoupleA);
    const std::string markers = markersOf(program);
    const int mark = board().sentCommands().size();
    const int heard = serial.sentEvents().size();
    paper.clear();
    QStringList told;
    UI::CoreContext::setInfoMessageSink([&told](const QString& text, int, const QString&) { told << text; });
    exec(QStringLiteral("CREATE TRIGGER refuseStop BEFORE INSERT ON Events WHEN NEW.Flag & 4 "
                        "BEGIN SELECT RAISE(ABORT, 'read only'); END"));

    leave(c.track, c.isDeleted);

    exec(QStringLiteral("DROP TRIGGER refuseStop"));
    UI::CoreContext::setInfoMessageSink(nullptr);
    // The file's own word on the failed store comes first.
    EXPECT_TRUE(told.contains(QString::fromLatin1(c.message))) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(worker->status(c.track), DTEnum::RUNNING_STATE);
    EXPECT_EQ(flagsInFile(), file);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).isDeleted, couple.isDeleted);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, couple.winner);
    EXPECT_EQ(markersOf(program), markers);
    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_EQ(serialKindsFrom(heard), "");
    EXPECT_EQ(printedPieces(), std::vector<std::string>{});
    EXPECT_EQ(worker->currentBibNumber(c.track), uint(4 + c.track));

    // Once the file takes it, the same decision goes through.
    leave(c.track, c.isDeleted);
    EXPECT_EQ(worker->status(c.track), DTEnum::RESET_STATE);
}

INSTANTIATE_TEST_SUITE_P(
    Leavers, DualTimerRefusedLeaving,
    ::testing::Values(RefusedCase{"FirstDeleted", false, 1, true, "The race file refused it: N5 not deleted"},
                      RefusedCase{"FirstNotArrived", false, 2, false,
                                  "The race file refused it: N6 not set not arrived"},
                      RefusedCase{"SecondNotArrived", true, 2, false,
                                  "The race file refused it: N6 not set not arrived"}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The second to leave ---

TEST_F(DualTimerLeaving, TheSecondLeaverWinsAndTheRunClosesForNewBibs)
{
    PrgDualTimer& program = start(false);
    worker->deleteTrack(0);
    const int heard = serial.sentEvents().size();
    paper.clear();
    QSignalSpy focus(worker, &DualTimerThread::setFocusOnBibNumber1);

    worker->setTrackNotArrived(1);

    EXPECT_EQ(flagsInFile(), "5:24000201 6:44000001 5:30000204 6:40000104");
    EXPECT_EQ(worker->status(1), DTEnum::RESET_STATE);
    EXPECT_EQ(worker->status(2), DTEnum::RESET_STATE);
    EXPECT_EQ(serialKindsFrom(heard), "A");
    // The line of the track, then the couple's result: the last to leave
    // is the couple's winner.
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, 0U);
    EXPECT_EQ(printedPieces(), (std::vector<std::string>{"0/0:N6 not arrived\r\n", "1/2:WINS GREEN N6\r\n",
                                                         "1/2:" + std::string(24, '_') + "\r\n"}));
    // With two tracks the run closes: no bibs, the last one kept and stored.
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib) << track;
    EXPECT_EQ(worker->lastBibNumber(), 6U);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = 'lastBibNumber'")), "6");
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(markersOf(program), "");
}

// The second to leave on each track: its stop carries no first-leaver
// mark, it wins the couple, the couple's result is printed; with two
// tracks the run closes, with four it waits while couple A still runs.
struct SecondLeaverCase
{
    const char* name;
    int track;
    bool isDeleted;
    std::string stop; // "bib:flags" of the generated stop
    std::string serialKinds;
    std::string printed;
    bool closes;
};

class DualTimerSecondLeaver : public DualTimerLeaving, public ::testing::WithParamInterface<SecondLeaverCase>
{
};

TEST_P(DualTimerSecondLeaver, TheLastToLeaveWinsTheCoupleAndItsResultIsPrinted)
{
    const SecondLeaverCase& c = GetParam();
    start(c.track > 2);
    const int partner = c.track % 2 == 1 ? c.track + 1 : c.track - 1;
    const auto couple = c.track > 2 ? DualTimerThread::CoupleB : DualTimerThread::CoupleA;
    worker->deleteTrack(partner - 1);
    Boxes::asked.clear();
    const int heard = serial.sentEvents().size();
    paper.clear();
    QSignalSpy focus(worker, &DualTimerThread::setFocusOnBibNumber1);

    leave(c.track, c.isDeleted);

    EXPECT_EQ(Boxes::asked.size(), 1);
    const std::string file = flagsInFile();
    EXPECT_EQ(file.substr(file.rfind(' ') + 1), c.stop);
    EXPECT_EQ(serialKindsFrom(heard), c.serialKinds);
    const std::vector<std::string> printed = printedPieces();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), c.printed);
    EXPECT_EQ(printed.back(), "1/2:" + std::string(24, '_') + "\r\n");
    EXPECT_EQ(focus.count(), c.closes ? 1 : 0);
    if (c.closes) {
        EXPECT_EQ(worker->currentBibNumber(c.track), DualTimerThread::NoBib);
        EXPECT_EQ(stored("lastBibNumber"), std::to_string(worker->lastBibNumber()));
    } else {
        // The couple is decided and waits for couple A.
        EXPECT_EQ(worker->coupleState(couple).winner, UI::PrgBaseDual::trackFlagOf(c.track));
        EXPECT_EQ(worker->coupleState(couple).isDeleted, UI::PrgBaseDual::trackFlagOf(partner));
        EXPECT_EQ(worker->currentBibNumber(c.track), uint(4 + c.track));
        EXPECT_EQ(worker->status(1), DTEnum::RUNNING_STATE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, DualTimerSecondLeaver,
    ::testing::Values(SecondLeaverCase{"FirstTrackDeleted", 1, true, "5:20000204", "QQ", "0/0:N5 deleted\r\n", true},
                      SecondLeaverCase{"SecondTrackNotArrived", 2, false, "6:40000104", "A",
                                       "0/0:N6 not arrived\r\n", true},
                      SecondLeaverCase{"ThirdTrackNotArrived", 3, false, "7:28000104", "A",
                                       "0/0:N7 not arrived\r\n", false},
                      SecondLeaverCase{"FourthTrackDeleted", 4, true, "8:48000204", "QQ", "0/0:N8 deleted\r\n",
                                       false}),
    [](const auto& param) { return std::string(param.param.name); });

// Four tracks: couple A decided while track 3 runs leaves the run open;
// the operation that decides couple B closes it.
TEST_F(DualTimerLeaving, WithFourTracksTheRunClosesOnlyOnceBothCouplesAreDecided)
{
    start(true);
    worker->deleteTrack(0);
    worker->deleteTrack(1);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, uint(EventFlags::QPISTA_B));
    EXPECT_EQ(worker->status(3), DTEnum::RUNNING_STATE);
    EXPECT_EQ(worker->currentBibNumber(3), 7U);
    EXPECT_EQ(worker->currentBibNumber(1), 5U);

    worker->setTrackNotArrived(2);
    EXPECT_EQ(worker->currentBibNumber(4), 8U);
    worker->setTrackNotArrived(3);

    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker->currentBibNumber(track), DualTimerThread::NoBib) << track;
    EXPECT_EQ(worker->lastBibNumber(), 8U);
    // Deleted athletes' starts disqualified, the not arrived ones' kept.
    EXPECT_EQ(flagsInFile(), "5:24000201 6:44000201 7:28000001 8:48000001 5:30000204 6:40000204 7:38000104 "
                             "8:48000104");
}

// A screen bound to a couple's deleted track hears of every change: the
// first leaver sets it, the run's closing clears it.
TEST_F(DualTimerLeaving, TheDeletedTracksAreAnnouncedWheneverTheyChange)
{
    start(true);
    QSignalSpy deletedA(worker, &DualTimerThread::isDeletedAChanged);
    QSignalSpy deletedB(worker, &DualTimerThread::isDeletedBChanged);
    struct Step
    {
        int track;
        bool isDeleted;
        uint fieldA;
        uint fieldB;
        int heardA;
        int heardB;
    };
    const Step steps[] = {
        {1, true, uint(EventFlags::QPISTA_R), 0, 1, 0},
        // The second leaver leaves the field as it is.
        {2, true, uint(EventFlags::QPISTA_R), 0, 1, 0},
        {4, false, uint(EventFlags::QPISTA_R), uint(EventFlags::QPISTA_B), 1, 1},
        // Both couples decided: the run closes and both fields clear.
        {3, false, 0, 0, 2, 2},
    };
    for (const Step& step : steps) {
        leave(step.track, step.isDeleted);
        EXPECT_EQ(worker->isDeletedA(), step.fieldA) << step.track;
        EXPECT_EQ(worker->isDeletedB(), step.fieldB) << step.track;
        EXPECT_EQ(deletedA.count(), step.heardA) << step.track;
        EXPECT_EQ(deletedB.count(), step.heardB) << step.track;
    }
}

// A replacement stop still waiting for a track that leaves its run goes
// with it: it would otherwise finish whoever is next placed on the track.
// The partner's own waiting passages stay.
struct WithdrawnCase
{
    const char* name;
    int track;
    bool isDeleted;
    std::string waiting; // start|stop|lap keys after
};

class DualTimerWithdrawnReplacement : public DualTimerLeaving, public ::testing::WithParamInterface<WithdrawnCase>
{
protected:
    void madeFor(int buffer, uint channel, double seconds, const char* name, int track)
    {
        EventPtr made = impulse(buffer, channel, seconds, QString::fromLatin1(name));
        made->setAux(qint64(track - 1));
        made->addFlags(EventFlags::DT_MOVED_MARKER_FLAG);
    }
};

TEST_P(DualTimerWithdrawnReplacement, ALeavingTrackTakesItsWaitingReplacementWithIt)
{
    const WithdrawnCase& c = GetParam();
    start(false);
    const int partner = c.track == 1 ? 2 : 1;
    auto state = worker->coupleState(DualTimerThread::CoupleA);
    state.maxGapPending = UI::PrgBaseDual::trackFlagOf(c.track);
    worker->setCoupleState(DualTimerThread::CoupleA, state);
    // Track 1's replacements finish on the stop line, track 2's on the lap
    // line.
    madeFor(c.track == 1 ? StopBuffer : LapBuffer, c.track == 1 ? K::QSTOP : K::QLAP2, 20.0, "replacement", c.track);
    madeFor(c.track == 1 ? LapBuffer : StopBuffer, partner == 1 ? K::QSTOP : K::QLAP2, 21.0, "partner", partner);
    impulse(c.track == 1 ? LapBuffer : StopBuffer, c.track == 1 ? K::QLAP1 : K::QSTOP, 22.0,
            QString::fromLatin1(c.track == 1 ? "own" : "plain"));

    leave(c.track, c.isDeleted);

    EXPECT_EQ(worker->status(c.track), DTEnum::RESET_STATE);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, 0U);
    EXPECT_EQ(waiting(), c.waiting);
}

INSTANTIATE_TEST_SUITE_P(Leavers, DualTimerWithdrawnReplacement,
                         ::testing::Values(WithdrawnCase{"SecondTrackDeleted", 2, true, "|partner,plain|"},
                                           WithdrawnCase{"FirstTrackNotArrived", 1, false, "||partner,own"}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The acquired starts ---

struct AcquiredCase
{
    const char* name;
    uint tracks;        // the side asked about
    int key;            // the answer
    const char* title;  // the question, {1}: the red track's colour
    std::string file;   // "bib:annulled" of the skipped starts, in order
    bool isQueued;      // the annulled ones waiting again as start impulses
    bool isCleared;     // the buffers emptied
};

class DualTimerAcquiredStarts : public DualTimerLeaving, public ::testing::WithParamInterface<AcquiredCase>
{
};

TEST_P(DualTimerAcquiredStarts, TheSkippedStartsOfTheSideAreDeletedOrTakenAgain)
{
    const AcquiredCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    const qint64 skippedStart = EventFlags::DT_COUPLE_A_FLAG | EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG;
    storeEvent(5, K::QSTART, 1.0, Red | skippedStart);
    storeEvent(6, K::QSTART, 2.0, Blue | skippedStart);
    storeEvent(5, K::QSTART, 3.0, Red | skippedStart);
    const EventPtr waiting = impulse(StopBuffer, K::QSTOP, 9.0, QStringLiteral("waiting"));
    Boxes::key = c.key;

    worker->checkAcquiredStartEvents(c.tracks);

    QString title = QString::fromLatin1(c.title);
    title.replace(QStringLiteral("{1}"), program.getTrackColorString(0));
    EXPECT_EQ(Boxes::asked, QStringList{title});
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM (SELECT "
                                             "* FROM Events ORDER BY RowIndex)")),
              c.file);
    const QVector<EventPtr> starts = buffers.buffer(StartBuffer).events();
    if (!c.isQueued) {
        EXPECT_TRUE(starts.isEmpty());
    } else {
        // The annulled starts wait again in the order they came, with
        // their own times, as start impulses.
        std::vector<qint64> ticks;
        for (const EventPtr& start : starts) {
            ticks.push_back(start->Ticks().value_or(0) - Base);
            EXPECT_EQ(uint(start->LogicalChannel()), uint(K::QSTART));
            EXPECT_EQ(start->PhysicalChannel(), 1);
        }
        const std::vector<qint64> expected =
            c.tracks == uint(Red) ? std::vector<qint64>{Second, 3 * Second}
                                  : std::vector<qint64>{Second, 2 * Second, 3 * Second};
        EXPECT_EQ(ticks, expected);
    }
    EXPECT_EQ(buffers.keys(StopBuffer).isEmpty(), c.isCleared);
    // A deleted impulse counts as taken: the next opening of the race does
    // not replay it.
    EXPECT_EQ(waiting->hasFlag(EventFlags::CONFIRMED_FLAG), c.isCleared);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DualTimerAcquiredStarts,
    ::testing::Values(
        AcquiredCase{"OneSideDeleted", uint(Red), Qiv3Enum::QKEY_F4, "Some events {1} track acquired\nDelete events?",
                     "5:32 6:0 5:32", false, true},
        AcquiredCase{"OneSideManaged", uint(Red), Qiv3Enum::QKEY_F5, "Some events {1} track acquired\nDelete events?",
                     "5:32 6:0 5:32", true, false},
        AcquiredCase{"BothSidesDeleted", uint(Red | Blue), Qiv3Enum::QKEY_F4,
                     "Some events acquired\nDelete events?", "5:32 6:32 5:32", false, true},
        AcquiredCase{"BothSidesManaged", uint(Red | Blue), Qiv3Enum::QKEY_F5,
                     "Some events acquired\nDelete events?", "5:32 6:32 5:32", true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// No skipped start: the impulses still waiting are asked about instead.
TEST_F(DualTimerLeaving, WithoutAcquiredStartsTheWaitingImpulsesAreAskedAbout)
{
    openWithWorker(QStringLiteral("DT_CY"));
    storeEvent(5, K::QSTART, 1.0, Red | EventFlags::DT_COUPLE_A_FLAG | EventFlags::START_BIT_FLAG);
    impulse(StopBuffer, K::QSTOP, 9.0, QStringLiteral("waiting"));
    buffers.asked.clear();

    worker->checkAcquiredStartEvents(uint(Red | Blue));

    EXPECT_TRUE(Boxes::asked.isEmpty());
    EXPECT_EQ(buffers.asked.size(), 1);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT Flag & 32 FROM Events")), "0");
}

} // namespace dualtimer_leaving_test
} // namespace Kx::Qiv3::Test
