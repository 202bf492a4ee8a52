// The operator's bib entry on the dual timer's four tracks, on a real race
// file with the boxes answered by the test: before the start (the run, the
// "already used" question, the printed line, the earlier runs' base and
// exclusion, the out-of-run mark, the marker, the same bib on two tracks,
// the stored numbers, the challenge prepared by the race's last track) and
// after it (the couple's athletes exchanged and a track's athlete replaced
// by the worker, read back with sqlite3; the refusals).
#include "dualtimerboxes.h"
#include "dualtimerloopfixture.h"

#include "core/corecontext.h"
#include "prgs/duallane/tracktexts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {
namespace dualtimer_bibentry_test {

using namespace dualtimer_loop_test;

constexpr uint NoBib = DualTimerThread::NoBib;
constexpr qint64 StartFlags = EventFlags::START_BIT_FLAG | EventFlags::DT_COUPLE_A_FLAG;
constexpr qint64 StopFlags = EventFlags::STOP_BIT_FLAG | EventFlags::DT_COUPLE_A_FLAG;

class DualTimerBibEntry : public DualTimerLoop
{
public:
    void SetUp() override
    {
        DualTimerLoop::SetUp();
        DualTimerBoxes::install();
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { told << text; });
    }
    void TearDown() override
    {
        focusSpies.clear();
        UI::CoreContext::setInfoMessageSink(nullptr);
        DualTimerBoxes::uninstall();
        DualTimerLoop::TearDown();
    }

    PrgDualTimer& open(const char* code)
    {
        PrgDualTimer& program = openWithWorker(QString::fromLatin1(code));
        prg = &program;
        race().setLapToBeStop(0);
        for (const auto signal : {&DualTimerThread::setFocusOnBibNumber1, &DualTimerThread::setFocusOnBibNumber2,
                                  &DualTimerThread::setFocusOnBibNumber3, &DualTimerThread::setFocusOnBibNumber4})
            focusSpies.push_back(std::make_unique<QSignalSpy>(worker, signal));
        return program;
    }

    // The bib entry of the track as the screen makes it.
    static bool enter(PrgDualTimer& program, int track, const QString& typed)
    {
        switch (track) {
        case 1: return program.setBibNumber1(typed);
        case 2: return program.setBibNumber2(typed);
        case 3: return program.setBibNumber3(typed);
        default: return program.setBibNumber4(typed);
        }
    }

    // The bib entries focused since the spies were made, as "1,4".
    std::string focused() const
    {
        std::string entries;
        for (size_t entry = 0; entry < focusSpies.size(); ++entry) {
            for (int i = 0; i < focusSpies[entry]->count(); ++i)
                entries += (entries.empty() ? "" : ",") + std::to_string(entry + 1);
        }
        return entries;
    }

    // An event of the bib in the run at Base + seconds.
    void storeIn(uint run, uint bib, uint channel, double seconds, qint64 flags)
    {
        UI::EventsListModelEx::NewEventFields values;
        values.ticks = Base + qint64(seconds * Second);
        ASSERT_TRUE(race().eventsModel()->store(boost::none, bib, run, channel, 1, flags, values));
    }

    // "bib/run/channel:annulled" of the stored events, in order.
    std::string eventsInFile() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || "
                                              "':' || (Flag & 32), ' ') FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }

    // The printed pieces, the track's colour as {T}.
    std::vector<std::string> printedWithColour(PrgDualTimer& program, int track) const
    {
        std::vector<std::string> printed = printedPieces();
        const std::string colour = program.getTrackColorString(track - 1).toStdString();
        for (std::string& line : printed) {
            const size_t at = line.find(colour);
            if (at != std::string::npos)
                line.replace(at, colour.size(), "{T}");
        }
        return printed;
    }

    void setBibs(std::initializer_list<uint> bibs)
    {
        int track = 0;
        for (const uint bib : bibs)
            worker->setCurrentBibNumber(++track, bib);
    }

    std::vector<std::unique_ptr<QSignalSpy>> focusSpies;
    QStringList told;
    PrgDualTimer* prg = nullptr;
};

// --- Before the start ---

struct BeforeCase
{
    const char* name;
    const char* code;
    uint run; // the race's current run before the entry
    std::function<void(DualTimerBibEntry&)> prepare;
    int track;
    const char* typed;
    int key;                // the answer to "Number already used"
    std::deque<bool> sure;  // the answers to the "Are you sure?" boxes
    bool result;
    uint bib;               // the track's bib after
    QStringList asked;
    std::vector<std::string> printed;
    uint runAfter;
    std::string focused;
    uint isDeleted;         // the couple's out-of-run tracks after
    bool isReady;           // the challenge prepared
    bool isRebuilt;         // the worker asked to rebuild the tracks
    std::string file;       // the stored events after; empty: as before
};

class DualTimerEntryBeforeStart : public DualTimerBibEntry, public ::testing::WithParamInterface<BeforeCase>
{
};

TEST_P(DualTimerEntryBeforeStart, TheNumberNamesTheAthleteWhoStartsNext)
{
    const BeforeCase& c = GetParam();
    PrgDualTimer& program = open(c.code);
    race().setCurrentRun(c.run);
    c.prepare(*this);
    DualTimerBoxes::key = c.key;
    DualTimerBoxes::sure = c.sure;
    const std::string before = eventsInFile();
    paper.clear();
    messages.clear();
    takeMailbox();

    EXPECT_EQ(enter(program, c.track, QString::fromLatin1(c.typed)), c.result);

    EXPECT_EQ(worker->currentBibNumber(c.track), c.bib);
    EXPECT_EQ(DualTimerBoxes::takeAsked(), c.asked);
    EXPECT_EQ(printedWithColour(program, c.track), c.printed);
    EXPECT_EQ(race().currentRun(), c.runAfter);
    EXPECT_EQ(focused(), c.focused);
    const auto couple = c.track <= 2 ? DualTimerThread::CoupleA : DualTimerThread::CoupleB;
    EXPECT_EQ(worker->coupleState(couple).isDeleted, c.isDeleted);
    EXPECT_EQ(messages.contains(QStringLiteral("Chronometer ready (3000 ms)")), c.isReady);
    const std::vector<int> posted = takeMailbox();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), int(UI::ProgramWorker::UiStateChangedCommand)) != 0,
              c.isRebuilt);
    EXPECT_EQ(eventsInFile(), c.file.empty() ? before : c.file);
    // A track with an athlete has its marker waiting before its lane's
    // start line; one without has none.
    const bool hasAthlete = c.bib != NoBib && c.result;
    if (hasAthlete) {
        EXPECT_EQ(markerOf(program, c.track - 1), c.track % 2 == 1 ? "beforeUp:0" : "beforeDown:0");
    }
    if (c.bib == NoBib) {
        EXPECT_EQ(markerOf(program, c.track - 1), "");
    }
}

namespace {

void nothing(DualTimerBibEntry&) {}

const std::vector<std::string> NoLines{};
const std::string Unchanged;

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Entries, DualTimerEntryBeforeStart,
    ::testing::Values(
        // The race's first entry takes the run after the athlete's last.
        BeforeCase{"RunZeroTakesTheAthletesNextRun", "DT_CY", 0,
                   [](DualTimerBibEntry& test) { test.storeIn(1, 5, K::QSTART, 0.0, Red | StartFlags); }, 1, "5", 0, {},
                   true, 5, {}, {"1/2:N5 {T}\r\n"}, 2, "", 0, false, false, Unchanged},
        // Past the last run the race stays in run 0 and the line says so.
        BeforeCase{"PastTheLastRunTheLineNamesRunZero", "DT_CY", 0,
                   [](DualTimerBibEntry& test) {
                       test.storeIn(uint(K::QMAX_RUN_NUMBER), 5, K::QSTART, 0.0, Red | StartFlags);
                   },
                   1, "5", 0, {}, true, 5, {}, {"1/2:R0 ", "1/2:N5 {T}\r\n"}, 0, "", 0, false, false, Unchanged},
        BeforeCase{"AFinishedNumberContinuedAnnulsItsRun", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.setBibs({9});
                       test.storeIn(1, 5, K::QSTART, 0.0, Red | StartFlags);
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags);
                       test.storeIn(2, 5, K::QSTART, 20.0, Red | StartFlags);
                   },
                   1, "5", K::QKEY_F4, {true}, true, 5, {"Number already used", "Attention data will be deleted!"},
                   {"1/2:N5 {T}\r\n"}, 1, "", 0, false, false, "5/1/0:32 5/1/65535:32 5/2/0:0"},
        BeforeCase{"AFinishedNumberContinuedButNotConfirmedKeepsTheOldBib", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.setBibs({9});
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags);
                   },
                   1, "5", K::QKEY_F4, {false}, false, 9, {"Number already used", "Attention data will be deleted!"},
                   NoLines, 1, "", 0, false, false, Unchanged},
        BeforeCase{"AFinishedNumberModifiedKeepsTheOldBib", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.setBibs({9});
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags);
                   },
                   1, "5", K::QKEY_F5, {}, false, 9, {"Number already used"}, NoLines, 1, "", 0, false, false,
                   Unchanged},
        BeforeCase{"AFinishedNumberEscapedKeepsTheOldBib", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.setBibs({9});
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags);
                   },
                   1, "5", K::QKEY_ESCAPE, {}, false, 9, {"Number already used"}, NoLines, 1, "", 0, false, false,
                   Unchanged},
        BeforeCase{"AnotherAnswerGoesOnAndKeepsTheEvents", "DT_CY", 1,
                   [](DualTimerBibEntry& test) { test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags); }, 1, "5",
                   K::QKEY_F1, {}, true, 5, {"Number already used"}, {"1/2:N5 {T}\r\n"}, 1, "", 0, false, false,
                   Unchanged},
        // An annulled finish is no conflict.
        BeforeCase{"AnAnnulledFinishAsksNothing", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags | EventFlags::ANN_FLAG);
                   },
                   1, "5", K::QKEY_F5, {}, true, 5, {}, {"1/2:N5 {T}\r\n"}, 1, "", 0, false, false, Unchanged},
        BeforeCase{"AnEmptiedFieldLeavesTheTrackWithoutAthlete", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.setBibs({5, 6});
                       test.prg->listBeforeUp()->addItem(0, false);
                   },
                   1, "", 0, {}, true, NoBib, {}, NoLines, 1, "", uint(Red), false, false, Unchanged},
        BeforeCase{"TheSameBibAsTrackOneSendsTheFocusThere", "DT_CY", 1,
                   [](DualTimerBibEntry& test) { test.setBibs({5}); }, 2, "5", 0, {}, false, 5, {}, {"1/2:N5 {T}\r\n"}, 1,
                   "1", 0, false, false, Unchanged},
        BeforeCase{"EmptyingTrackTwoBesideATrackWithoutBibSendsTheFocusToIt", "DT_CY", 1,
                   [](DualTimerBibEntry& test) { test.setBibs({NoBib, 6}); }, 2, "", 0, {}, false, NoBib, {}, NoLines, 1,
                   "1", uint(Blue), false, false, Unchanged},
        BeforeCase{"ABibOfTrackFourTypedOnTrackThreeSendsTheFocusToFour", "DT_SQ", 1,
                   [](DualTimerBibEntry& test) { test.setBibs({5, 6, NoBib, 8}); }, 3, "8", 0, {}, false, 8, {},
                   {"1/2:N8 {T}\r\n"}, 1, "4", 0, false, false, Unchanged},
        BeforeCase{"TheSecondOfTwoTracksPreparesTheChallenge", "DT_CY", 1,
                   [](DualTimerBibEntry& test) { test.setBibs({5}); }, 2, "6", 0, {}, true, 6, {}, {"1/2:N6 {T}\r\n"}, 1,
                   "", 0, true, false, Unchanged},
        BeforeCase{"TheSecondOfFourTracksDoesNot", "DT_SQ", 1, [](DualTimerBibEntry& test) { test.setBibs({5}); }, 2, "6",
                   0, {}, true, 6, {}, {"1/2:N6 {T}\r\n"}, 1, "", 0, false, false, Unchanged},
        BeforeCase{"TheFourthOfFourTracksPreparesTheChallenge", "DT_SQ", 1,
                   [](DualTimerBibEntry& test) { test.setBibs({5, 6, 7}); }, 4, "8", 0, {}, true, 8, {},
                   {"1/2:N8 {T}\r\n"}, 1, "", 0, true, false, Unchanged},
        BeforeCase{"AnAthleteOutOfTheRunMarksTheCouple", "DT_CY", 1,
                   [](DualTimerBibEntry& test) {
                       test.storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags | EventFlags::NA_FLAG);
                   },
                   1, "5", K::QKEY_F1, {}, true, 5, {"Number already used"}, {"1/2:N5 {T}\r\n"}, 1, "", uint(Red),
                   false, false, Unchanged},
        BeforeCase{"AnAthleteWhoStartedAlreadyHasTheTracksRebuilt", "DT_CY", 1,
                   [](DualTimerBibEntry& test) { test.storeIn(1, 5, K::QSTART, 0.0, Red | StartFlags); }, 1, "5", 0, {},
                   true, 5, {}, {"1/2:N5 {T}\r\n"}, 1, "", 0, false, true, Unchanged}),
    [](const auto& param) { return std::string(param.param.name); });

// Every entry stores the numbers, the entry of track 3 too, so that a race
// recalled after a crash comes back with the athletes typed.
TEST_F(DualTimerBibEntry, EachTrackStoresTheCurrentNumbers)
{
    PrgDualTimer& program = open("DT_SQ");
    for (int track = 1; track <= 4; ++track) {
        ASSERT_TRUE(enter(program, track, QString::number(10 + track))) << track;
        EXPECT_EQ(stored(QStringLiteral("CurrentBibNumber%1").arg(track).toLatin1().constData()),
                  std::to_string(10 + track))
            << track;
    }
    EXPECT_EQ(stored("CurrentRun"), "1");
}

DualTimerThread* startedWhileAsked = nullptr;

// The entry writes the track's athlete once its boxes are answered, and
// only while the track waits for its start: one the worker started
// meanwhile keeps its athlete.
TEST_F(DualTimerBibEntry, ATrackStartedWhileTheBoxIsOpenKeepsItsAthlete)
{
    PrgDualTimer& program = open("DT_CY");
    setBibs({9});
    storeIn(1, 5, K::QSTOP, 10.0, Red | StopFlags);
    DualTimerBoxes::key = K::QKEY_F1;
    UI::OperatorBoxes startingBoxes{[](const QString&) { return true; },
                                    [](const QString&, const QStringList&, int, int) {
                                        // The worker starts the track while the operator reads the box.
                                        startedWhileAsked->setStatus(1, DTEnum::RUNNING_STATE);
                                        return int(K::QKEY_F1);
                                    }};
    startedWhileAsked = worker;
    UI::EventsListModelEx::setOperatorBoxes(&startingBoxes);
    paper.clear();

    EXPECT_FALSE(program.setBibNumber1(QStringLiteral("5")));

    EXPECT_EQ(worker->currentBibNumber(1), 9U);
    EXPECT_EQ(printedPieces(), NoLines);
    startedWhileAsked = nullptr;
}

// The same number typed on both tracks of the couple: the start that comes
// before the operator corrects it starts neither track and is kept as
// skipped starts, to be taken again once the numbers differ.
TEST_F(DualTimerBibEntry, ANumberOnTwoTracksStartsNeither)
{
    PrgDualTimer& program = open("DT_CY");
    ASSERT_TRUE(program.setBibNumber1(QStringLiteral("5")));
    EXPECT_FALSE(program.setBibNumber2(QStringLiteral("5")));
    impulse(StartBuffer, K::QSTART, 0.0, QStringLiteral("start"));
    turns();

    EXPECT_EQ(worker->status(1), DTEnum::RESET_STATE);
    EXPECT_EQ(worker->status(2), DTEnum::RESET_STATE);
    EXPECT_EQ(storedEvents(), "1/1/0/20008001/- 2/1/0/40008001/-");

    // Corrected, the kept start is offered back and starts the couple.
    DualTimerBoxes::key = K::QKEY_F5;
    ASSERT_TRUE(program.setBibNumber2(QStringLiteral("6")));
    turns();
    EXPECT_EQ(worker->status(1), DTEnum::RUNNING_STATE);
    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
}

// --- The earlier runs in total mode ---

struct TotalCase
{
    const char* name;
    const char* code;
    int track;
    uint excludedBefore;  // the couple's exclusion before
    bool isNotArrived;    // the athlete's run 1
    uint bestOf;
    Qiv3Enum::DisplayMode mode;
    qint64 shown;         // the time shown (ticks)
    qint64 base;          // the base kept (ticks)
    uint excludedAfter;
    // The base the track's time counts on from, when not the base kept:
    // the race's last track prepares the challenge, which counts a couple
    // with an athlete out of the totals on the run times alone.
    qint64 displayBase = -2;
};

class DualTimerEntryEarlierRuns : public DualTimerBibEntry, public ::testing::WithParamInterface<TotalCase>
{
};

TEST_P(DualTimerEntryEarlierRuns, TheTrackShowsTheTotalOrZeroForAnAthleteOutOfTheTotals)
{
    const TotalCase& c = GetParam();
    PrgDualTimer& program = open(c.code);
    race().setDisplayMode(c.mode);
    race().setBestTimeOfRuns(c.bestOf);
    const uint bib = uint(4 + c.track);
    const qint64 flag = c.track % 2 == 1 ? Red : Blue;
    storeIn(1, bib, K::QSTART, 0.0, flag | StartFlags);
    storeIn(1, bib, K::QSTOP, 60.0, flag | StopFlags | (c.isNotArrived ? EventFlags::NA_FLAG : 0));
    race().setCurrentRun(2);
    const auto couple = c.track <= 2 ? DualTimerThread::CoupleA : DualTimerThread::CoupleB;
    auto state = worker->coupleState(couple);
    state.excluded = c.excludedBefore;
    worker->setCoupleState(couple, state);

    ASSERT_TRUE(enter(program, c.track, QString::number(bib)));

    EXPECT_EQ(worker->timeText(c.track), UI::TrackTexts::timeText(&race(), c.shown, boost::none));
    // The base of an athlete out of the totals is the one the totals give
    // such a run; only its exclusion is looked at here.
    if (c.base >= 0) {
        EXPECT_EQ(worker->baseTime(c.track), c.base);
        EXPECT_EQ(worker->trackStarts().displayBaseTime(c.track), c.displayBase == -2 ? c.base : c.displayBase);
    }
    EXPECT_EQ(worker->coupleState(couple).excluded, c.excludedAfter);
}

constexpr uint Both = uint(Red | Blue);
constexpr qint64 Minute = 60 * Second;

INSTANTIATE_TEST_SUITE_P(
    Tracks, DualTimerEntryEarlierRuns,
    ::testing::Values(
        TotalCase{"FirstTrackShowsItsTotal", "DT_CY", 1, 0, false, 0, K::SHOW_TOTAL, Minute, Minute, 0},
        TotalCase{"FirstTrackNotArrivedIsExcluded", "DT_CY", 1, 0, true, 0, K::SHOW_TOTAL, 0, -1, uint(Red)},
        TotalCase{"SecondTrackNotArrivedAfterTheFirst", "DT_CY", 2, uint(Red), true, 0, K::SHOW_TOTAL, 0, -1, Both},
        TotalCase{"SecondTrackNotArrivedAlone", "DT_CY", 2, 0, true, 0, K::SHOW_TOTAL, 0, -1, uint(Blue)},
        TotalCase{"SecondTrackBesideAnExcludedFirstShowsZero", "DT_CY", 2, uint(Red), false, 0, K::SHOW_TOTAL, 0,
                  Minute, uint(Red), 0},
        TotalCase{"ThirdTrackNotArrivedIsExcluded", "DT_SQ", 3, 0, true, 0, K::SHOW_TOTAL, 0, -1, uint(Red)},
        TotalCase{"FourthTrackShowsItsTotal", "DT_SQ", 4, 0, false, 0, K::SHOW_TOTAL, Minute, Minute, 0},
        TotalCase{"TheBestRunCountingKeepsNoBase", "DT_CY", 1, 0, false, 2, K::SHOW_TOTAL, 0, 0, 0},
        TotalCase{"EachRunOnItsOwnShowsZero", "DT_CY", 1, 0, false, 0, K::SHOW_MANCHE, 0, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// --- After the start ---

class DualTimerEntryAfterStart : public DualTimerBibEntry
{
protected:
    // Couple A (bibs 5 and 6) started, and with four tracks couple B (7
    // and 8) too.
    PrgDualTimer& startRace(const char* code)
    {
        PrgDualTimer& program = open(code);
        placeCoupleA(program, *worker);
        impulse(StartBuffer, K::QSTART, 0.0, QStringLiteral("start"));
        turns();
        if (QLatin1String(code) == QLatin1String("DT_SQ")) {
            placeCoupleB(program, *worker);
            impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("startB"));
            turns();
        }
        DualTimerBoxes::takeAsked();
        takeMailbox();
        return program;
    }

    // The worker's turns for what the entry handed on.
    void applied()
    {
        for (int turn = 0; turn < 10; ++turn) {
            const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0);
            if (!command)
                break;
            worker->turn(command->id, command->a);
        }
        worker->endTurns();
    }
};

TEST_F(DualTimerEntryAfterStart, AnEmptyEntryShowsTheBibAgainAndTheSameNumberChangesNothing)
{
    PrgDualTimer& program = startRace("DT_CY");
    QSignalSpy shown(&program, &PrgDualTimer::bibNumber1Changed);
    const std::string file = eventsInFile();

    EXPECT_FALSE(program.setBibNumber1(QString()));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), QStringLiteral("5"));

    EXPECT_TRUE(program.setBibNumber1(QStringLiteral("5")));

    EXPECT_EQ(DualTimerBoxes::takeAsked(), QStringList{});
    EXPECT_EQ(takeMailbox(), std::vector<int>{});
    EXPECT_EQ(eventsInFile(), file);
}

TEST_F(DualTimerEntryAfterStart, WithFourTracksABibOfTheOtherCoupleIsRefused)
{
    PrgDualTimer& program = startRace("DT_SQ");

    EXPECT_FALSE(program.setBibNumber1(QStringLiteral("7")));
    EXPECT_FALSE(program.setBibNumber4(QStringLiteral("6")));

    EXPECT_EQ(told, (QStringList{"Number already exists", "Number already exists"}));
    EXPECT_EQ(DualTimerBoxes::takeAsked(), QStringList{});
    EXPECT_EQ(takeMailbox(), std::vector<int>{});
    EXPECT_EQ(worker->currentBibNumber(1), 5U);
}

struct CorrectionCase
{
    const char* name;
    const char* code;
    int track;
    const char* typed;
    std::function<void(DualTimerBibEntry&)> prepare;
    std::deque<bool> sure;
    bool result;
    QStringList asked;
    std::vector<uint> bibs;  // of the tracks after the worker's turns
    std::string file;        // "bib/run/channel:annulled" after
    uint runAfter;
};

class DualTimerCorrection : public DualTimerEntryAfterStart, public ::testing::WithParamInterface<CorrectionCase>
{
};

TEST_P(DualTimerCorrection, TheWorkerMovesTheEventsAndTheTracksFollow)
{
    const CorrectionCase& c = GetParam();
    PrgDualTimer& program = startRace(c.code);
    c.prepare(*this);
    DualTimerBoxes::sure = c.sure;
    const std::string before = eventsInFile();
    const int partner = c.track % 2 == 1 ? c.track + 1 : c.track - 1;
    QSignalSpy partnerShown(worker, partner == 1   ? &DualTimerThread::bibNumber1Changed
                                    : partner == 2 ? &DualTimerThread::bibNumber2Changed
                                    : partner == 3 ? &DualTimerThread::bibNumber3Changed
                                                   : &DualTimerThread::bibNumber4Changed);

    EXPECT_EQ(enter(program, c.track, QString::fromLatin1(c.typed)), c.result);
    // Nothing changes before the worker takes the correction.
    EXPECT_EQ(eventsInFile(), before);
    applied();

    EXPECT_EQ(DualTimerBoxes::takeAsked(), c.asked);
    std::vector<uint> bibs;
    for (int track = 1; track <= int(c.bibs.size()); ++track)
        bibs.push_back(worker->currentBibNumber(track));
    EXPECT_EQ(bibs, c.bibs);
    EXPECT_EQ(eventsInFile(), c.file.empty() ? before : c.file);
    EXPECT_EQ(race().currentRun(), c.runAfter);
    // The corrected numbers are stored for a recalled race.
    if (c.result) {
        for (int track = 1; track <= int(c.bibs.size()); ++track)
            EXPECT_EQ(stored(QStringLiteral("CurrentBibNumber%1").arg(track).toLatin1().constData()),
                      std::to_string(c.bibs[size_t(track - 1)]))
                << track;
    }
    // An exchange: the entry gives up the focus and the partner's field
    // shows the partner's new athlete.
    const bool isExchange = c.result && c.bibs[size_t(partner - 1)] == uint(4 + c.track);
    const QVariant focus = fields[size_t(c.track - 1)]->property("focus");
    EXPECT_EQ(focus.isValid() && !focus.toBool(), isExchange);
    if (isExchange) {
        ASSERT_FALSE(partnerShown.isEmpty());
        EXPECT_EQ(partnerShown.last().at(0).toString(), QString::number(4 + c.track));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, DualTimerCorrection,
    ::testing::Values(
        CorrectionCase{"TheCoupleExchangesItsAthletes", "DT_CY", 1, "6", nothing, {}, true,
                       {"Change bib number 5 to 6"}, {6, 5}, "6/1/0:0 5/1/0:0", 1},
        CorrectionCase{"TheExchangeDeclinedChangesNothing", "DT_CY", 1, "6", nothing, {false}, false,
                       {"Change bib number 5 to 6"}, {5, 6}, "", 1},
        CorrectionCase{"CoupleBExchangesFromItsSecondTrack", "DT_SQ", 4, "7", nothing, {}, true,
                       {"Change bib number 8 to 7"}, {5, 6, 8, 7}, "5/1/0:0 6/1/0:0 8/1/0:0 7/1/0:0", 1},
        CorrectionCase{"ANewAthleteTakesTheTrack", "DT_CY", 2, "9", nothing, {}, true, {"Change bib number 6 to 9"},
                       {5, 9}, "5/1/0:0 9/1/0:0", 1},
        CorrectionCase{"AnAthleteWhoStartedReplacesTheTrackOnceConfirmed", "DT_CY", 2, "9",
                       [](DualTimerBibEntry& test) { test.storeIn(1, 9, K::QSTART, 5.0, Blue | StartFlags); }, {}, true,
                       {"Change bib number 6 to 9", "Number already exists, substitute it"}, {5, 9},
                       "5/1/0:0 9/1/0:0 6/1/0:0", 1},
        CorrectionCase{"AnAthleteWhoStartedIsNotSubstitutedWithoutConfirmation", "DT_CY", 2, "9",
                       [](DualTimerBibEntry& test) { test.storeIn(1, 9, K::QSTART, 5.0, Blue | StartFlags); },
                       {true, false}, false, {"Change bib number 6 to 9", "Number already exists, substitute it"},
                       {5, 6}, "", 1}),
    [](const auto& param) { return std::string(param.param.name); });

// A correction applied after the track changed, or one the race file
// refuses, leaves the tracks and the stored events as they are; the
// operator is told.
TEST_F(DualTimerEntryAfterStart, ARefusedOrStaleCorrectionChangesNothing)
{
    PrgDualTimer& program = startRace("DT_CY");
    const std::string file = eventsInFile();

    exec(QStringLiteral("CREATE TRIGGER refuseSwap BEFORE UPDATE ON Events "
                        "BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    ASSERT_TRUE(program.setBibNumber2(QStringLiteral("9")));
    applied();
    exec(QStringLiteral("DROP TRIGGER refuseSwap"));
    EXPECT_EQ(worker->currentBibNumber(2), 6U);
    EXPECT_EQ(worker->status(2), DTEnum::RUNNING_STATE);
    EXPECT_EQ(eventsInFile(), file);
    EXPECT_TRUE(told.contains(QStringLiteral("Bib number 6 not changed: the race file refused it")))
        << told.join(QLatin1Char('|')).toStdString();

    // The track changed before the worker took the correction.
    told.clear();
    ASSERT_TRUE(program.setBibNumber2(QStringLiteral("9")));
    worker->setCurrentBibNumber(2, 7);
    applied();
    EXPECT_EQ(worker->currentBibNumber(2), 7U);
    EXPECT_EQ(eventsInFile(), file);
    EXPECT_EQ(told, QStringList{"Bib number 6 not changed: the track changed meanwhile"});
}

} // namespace dualtimer_bibentry_test
} // namespace Kx::Qiv3::Test
