// The race properties whose setters do more than store: what each saves in
// the race's rows and whom it tells.
#include "paperrecorder.h"
#include "racefilefixture.h"

#include "prgs/programof.h"
#include "biz/startinglistsbiz.h"
#include "core/entities/startinglist.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "printer/printer.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using UI::RunningRace;

// A race of a configuration with the models and devices its setters reach.
// Both board sets show a running time, so that a clear is seen on them.
void showRunningTimeOnBothSets(UI::RunningDisplayboard& boards)
{
    UI::DisplayboardCommand running;
    running.code = UI::DisplayboardCommand::START_RUNNING_TIME;
    running.bibNumber = 5;
    running.run = 1;
    // The sets are addressed by index, and both get the same command so that a setter reaching
    // only one of them is noticed.
    for (int set : {0, 1})
        boards.setCurrentCommand(set, running);
}

class RaceSetters : public RaceFileTest
{
protected:
    // Each call stores a new race and replaces the one opened before, so a reference from an
    // earlier call is dead once this returns. The models and the boards are new as well, so what
    // they recorded for the previous race does not carry over.
    RunningRace& open(const QString& configuration)
    {
        entity = storeRace(configuration);
        race = openRace(entity);
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        // As opening the race makes it: PC-online lists every run.
        race->setNextStartingListModel(
            race->isPcOnline() ? std::make_unique<UI::StartingListsListModelEx>(race.get(), true)
                               : std::make_unique<UI::StartingListsListModelEx>(race.get(), race->currentRun(), true));
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        // The race gets only the printer's address; the fixture keeps ownership.
        race->setOutputs(&printer, nullptr);
        return *race;
    }

    // Counts the requests the ranking model has recorded since open() made it. Tests compare this
    // number to see whether a setter asked for a new ranking.
    int redoRequests() const { return race->realTimeRankingModel()->redoRequests().size(); }

    // Members are destroyed in reverse order, so the race goes first, then the recorder, and the
    // printer both of them refer to goes last. Keep this order when adding members.
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    EntityPtr<Entities::Race> entity;
    std::unique_ptr<RunningRace> race;
};

TEST_F(RaceSetters, ANewRunIsSavedFollowedByTheFormsAndRanked)
{
    RunningRace& r = open(QStringLiteral("SS_AT"));
    QSignalSpy runs(&r, &RunningRace::currentRunChanged);
    QSignalSpy forms(&r, &RunningRace::rankingFormRunChanged);
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The entry is stored before the run changes, so that the reload has something to find: bib 7
    // is listed only if the model really reads run 3.
    auto entry = EntityPtr<Entities::StartingList>::create(QVariant(key));
    entry->setBibNumber(7);
    entry->setRun(3);
    entry->setidRace(entity);
    Biz::StartingListsBiz().add(entry);
    QSignalSpy reloads(r.nextStartingListModel(), &QAbstractItemModel::modelReset);

    // The race opens at run 1, so this writes the value already held: no signal, no row and no
    // ranking request may come of it.
    r.setCurrentRun(1);
    EXPECT_EQ(runs.count(), 0);
    EXPECT_EQ(rowCount(entity), 0);
    EXPECT_EQ(redoRequests(), 0);

    // The user interface writes the property.
    ASSERT_TRUE(r.setProperty("currentRun", 3));
    EXPECT_EQ(r.currentRun(), 3U);
    EXPECT_EQ(runs.count(), 1);
    EXPECT_EQ(storedText(entity, QStringLiteral("CurrentRun")), std::string("3"));
    EXPECT_EQ(r.rankingFormRun(), 3);
    EXPECT_EQ(r.startingListFormRun(), 3);
    EXPECT_EQ(forms.count(), 0) << "the forms follow quietly";
    // A single request, and a light one: the athletes are not read again and the user's filters
    // stay.
    ASSERT_EQ(redoRequests(), 1);
    EXPECT_FALSE(r.realTimeRankingModel()->redoRequests().at(0).isRefreshAthletes);
    EXPECT_FALSE(r.realTimeRankingModel()->redoRequests().at(0).isResetFilters);
    EXPECT_EQ(r.nextStartingListModel()->run(), QVariant(3U));
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(r.nextStartingListModel()->getStartListString(), QStringLiteral("7")) << "the entries of run 3";

    // Run 0 is stored and saved; the forms keep their run.
    r.setCurrentRun(0);
    EXPECT_EQ(storedText(entity, QStringLiteral("CurrentRun")), std::string("0"));
    EXPECT_EQ(r.rankingFormRun(), 3);
    EXPECT_EQ(r.startingListFormRun(), 3);
    // Unlike the forms, the next-starting list does follow the race to run 0.
    EXPECT_EQ(r.nextStartingListModel()->run(), QVariant(0U));
}

// Single start and PC-online move their next-starting list themselves.
TEST_F(RaceSetters, TheNextStartingListStaysInSingleStartAndPcOnline)
{
    // GS_MA is included because group starts run under the same program object as single starts.
    for (const char* configuration : {"SI_AS", "GS_MA", "PC_SA"}) {
        RunningRace& r = open(QLatin1String(configuration));
        // Read from the model instead of being written as a number, because the PC-online model is
        // made without a run.
        const QVariant listedRun = r.nextStartingListModel()->run();
        r.setCurrentRun(2);
        EXPECT_EQ(r.nextStartingListModel()->run(), listedRun) << configuration;
        // Only the list stays behind; the ranking is still asked for once in each program.
        EXPECT_EQ(redoRequests(), 1) << configuration;
    }
}

// The two phases of one show jumping round are 99 runs apart and rank
// together.
TEST_F(RaceSetters, AShowJumpingRunOfTheSameRoundIsNotRankedAgain)
{
    RunningRace& r = open(QStringLiteral("SJ_SJ"));
    r.setCurrentRun(3);
    // Taken after the move from run 1 to run 3, so that whatever that move asked for is not
    // counted.
    const int before = redoRequests();
    // 3 + 99 = 102 is the other phase of round 3, so neither this step nor the way back asks for a
    // ranking. Run 4 belongs to another round and adds exactly one request.
    r.setCurrentRun(102);
    EXPECT_EQ(redoRequests(), before);
    r.setCurrentRun(3);
    EXPECT_EQ(redoRequests(), before);
    r.setCurrentRun(4);
    EXPECT_EQ(redoRequests(), before + 1);
    // The saving of the run does not depend on whether it was ranked again.
    EXPECT_EQ(storedText(entity, QStringLiteral("CurrentRun")), std::string("4"));
}

TEST_F(RaceSetters, TheForerunnerModeIsSavedAndAnnouncedOnBoardsAndPrinter)
{
    RunningRace& r = open(QStringLiteral("SI_AS"));
    QSignalSpy spy(&r, &RunningRace::isForerunnerEnabledChanged);
    // As wide as the banner texts, which are 22 characters each with their asterisks.
    const QString rule(22, QLatin1Char('*'));
    UI::RunningDisplayboard& boards = *UI::boardsOf(r);
    // Must come before the mode is switched on, otherwise the CLEAR expected below would have no
    // running time to replace.
    showRunningTimeOnBothSets(boards);

    r.setIsForerunnerEnabled(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_EQ(storedText(entity, QStringLiteral("IsForerunnerEnabled")), std::string("1"));
    EXPECT_TRUE(boards.isCleared());
    EXPECT_FALSE(boards.isReenabled());
    for (int set : {0, 1})
        EXPECT_EQ(boards.currentCommand(set).code, uint(UI::DisplayboardCommand::CLEAR)) << set;
    // The banner between two rules, each with an empty line outside it.
    const QStringList banner{QString(), rule, QStringLiteral("*** FORERUNNER MODE **"), rule, QString()};
    EXPECT_EQ(paper.lines(), banner);
    // All of it as paper feeds.
    for (const UI::TestPaper::PaperRecorder::Piece& piece : paper.pieces())
        EXPECT_TRUE(piece.largeLF) << piece.text.toStdString();
    // Remembered so that the repeated call below can be shown to print nothing more.
    const int pieces = paper.pieces().size();

    r.setIsForerunnerEnabled(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(paper.pieces().size(), pieces);

    // Switching off prints a banner of its own with a second text line, and the boards go from
    // cleared to reenabled.
    r.setIsForerunnerEnabled(false);
    EXPECT_EQ(storedText(entity, QStringLiteral("IsForerunnerEnabled")), std::string("0"));
    EXPECT_FALSE(boards.isCleared());
    EXPECT_TRUE(boards.isReenabled());
    paper.save(QStringLiteral("forerunner_mode_on_off"));
    // The recorder keeps everything printed so far, so the five lines of the first banner are
    // skipped and the six of the second remain.
    EXPECT_EQ(paper.lines().mid(banner.size()),
              QStringList({QString(), rule, QStringLiteral("*** FORERUNNER MODE **"),
                           QStringLiteral("**** DISABLED !!! ****"), rule, QString()}));
}

TEST_F(RaceSetters, ARecoveredRaceTakesTheForerunnerModeSilently)
{
    RunningRace& r = open(QStringLiteral("SI_AS"));
    // The first callback answers true, which is how the race learns that it is being recovered. It
    // has to be in place before the setter runs, since the setter is what consults it.
    r.setApplicationState({[] { return true; }, nullptr, nullptr});
    QSignalSpy spy(&r, &RunningRace::isForerunnerEnabledChanged);
    showRunningTimeOnBothSets(*UI::boardsOf(r));
    r.setIsForerunnerEnabled(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(storedText(entity, QStringLiteral("IsForerunnerEnabled")), std::string("1"));
    // Only the outside world is spared: the signal and the saved row above are the same as in a
    // normal switch.
    EXPECT_TRUE(paper.pieces().isEmpty());
    EXPECT_FALSE(UI::boardsOf(r)->isCleared());
    EXPECT_EQ(UI::boardsOf(r)->currentCommand(0).code, uint(UI::DisplayboardCommand::START_RUNNING_TIME));
}

// One row of the table below: the property as the user interface names it, the parameter name of
// its row in Settings, a value other than the one a new race holds, the text expected in the row,
// and the bare name of the signal.
struct SavedProperty
{
    const char* property;
    const char* key;
    QVariant value;
    const char* text;
    const char* signal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the property's name for a
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const SavedProperty& c, std::ostream* os)
{
    *os << c.property;
}

// Adds the parameter to the existing fixture, so the parameterized tests open races the same way
// as the plain ones.
class RaceSavedProperties : public RaceSetters, public ::testing::WithParamInterface<SavedProperty>
{
};

TEST_P(RaceSavedProperties, ANewValueIsSavedAtOnceAndAnnouncedOnce)
{
    const SavedProperty& c = GetParam();
    RunningRace& r = open(QStringLiteral("SI_AS"));
    // Builds the string the SIGNAL macro would give, for example "2displayboardNumberChanged()".
    // This suits only signals without arguments; a misspelt name is caught by the validity check
    // that follows.
    QSignalSpy spy(&r, QByteArray("2") + c.signal + "()");
    ASSERT_TRUE(spy.isValid());
    // Read from the race, so that the no-change step needs no list of opening values.
    const QVariant held = r.property(c.property);

    ASSERT_TRUE(r.setProperty(c.property, held));
    EXPECT_EQ(spy.count(), 0);
    // No row at all, not even one with the old value: a setter that changes nothing must not touch
    // the database.
    EXPECT_EQ(storedText(entity, QLatin1String(c.key)), NoRow);

    ASSERT_TRUE(r.setProperty(c.property, c.value));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(storedText(entity, QLatin1String(c.key)), std::string(c.text));
    // Compared as numbers because the table mixes whole and fractional values, and the type the
    // property returns need not be the one given.
    EXPECT_EQ(r.property(c.property).toDouble(), c.value.toDouble());
    // The same value a second time is again no change, so the count stays at one.
    ASSERT_TRUE(r.setProperty(c.property, c.value));
    EXPECT_EQ(spy.count(), 1);
}

// A new entry needs a value that differs from the one a new race holds; otherwise the write would
// be no change and the test would fail at its first signal count.
INSTANTIATE_TEST_SUITE_P(
    Setters, RaceSavedProperties,
    ::testing::Values(
        SavedProperty{"displayboardNumber", "DisplayboardNumber", 3, "3", "displayboardNumberChanged"},
        SavedProperty{"emulatorDisplayboardType", "EmulatorDisplayboardType", 1, "1", "emulatorDisplayboardTypeChanged"},
        SavedProperty{"emulatorDisplayboardRows", "EmulatorDisplayboardRows", 4, "4", "emulatorDisplayboardRowsChanged"},
        SavedProperty{"emulatorDisplayboardColumns", "EmulatorDisplayboardColumns", 2, "2",
                      "emulatorDisplayboardColumnsChanged"},
        SavedProperty{"emulatorDisplayboardZoom", "EmulatorDisplayboardZoom", 1.25, "1.25",
                      "emulatorDisplayboardZoomChanged"}));

// The precision moves the rounding unit and keeps the threshold in tenths
// of it; both take effect at once and are saved with the race's parameters.
TEST_F(RaceSetters, PrecisionAndRoundingTakeEffectAtOnceAndSaveNothing)
{
    RunningRace& r = open(QStringLiteral("SI_AS"));
    // Five tenths of the unit. The 250 ticks here mean a unit of 500 at the opening precision; at
    // precision 3 the unit is 5000 and the threshold becomes 2500.
    ASSERT_TRUE(r.setProperty("timeRounding", 5));
    EXPECT_EQ(r.roundingTicks(), 250);
    ASSERT_TRUE(r.setProperty("timePrecision", 3));
    EXPECT_EQ(r.precisionTicks(), 5000);
    EXPECT_EQ(r.roundingTicks(), 2500);
    // Precision 4 has the same unit as 3, so neither number moves.
    ASSERT_TRUE(r.setProperty("timePrecision", 4));
    EXPECT_EQ(r.precisionTicks(), 5000);
    EXPECT_EQ(r.roundingTicks(), 2500);
    // The property still gives the tenths as they were set; only the ticks derived from them
    // follow the precision.
    EXPECT_EQ(r.property("timeRounding").toLongLong(), 5);
    EXPECT_EQ(rowCount(entity), 0);
}

// The race owns the form of the program page: the user interface never
// deletes it, and the race deletes the one it held before.
TEST_F(RaceSetters, TheProgramFormIsOwnedByTheRace)
{
    RunningRace& r = open(QStringLiteral("SI_AS"));
    // Neither object has a parent, so only the race can delete them, and the QPointers turn null
    // when it does.
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    r.setPrgForm(first);
    EXPECT_EQ(QQmlEngine::objectOwnership(first), QQmlEngine::CppOwnership);
    // Setting the held form again must not count as a replacement, or the race would delete it and
    // keep a dangling pointer.
    r.setPrgForm(first);
    EXPECT_FALSE(first.isNull()) << "the form held stays";
    r.setPrgForm(second);
    // No events are processed in between, so the old form has to be deleted within the setter
    // itself and not later.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(r.prgForm(), second.data());
    // Destroys the race, so the reference r must not be used from here on.
    race.reset();
    EXPECT_TRUE(second.isNull());
}

// The tables are the letters given to the program for its first and second phase; shown is the
// answer expected for the run.
struct PenaltyCase
{
    SJEnum::ConcourseType concourse;
    SJEnum::PhaseRankType rankType;
    const char* table1;
    const char* table2;
    int run;
    bool shown;
};

void PrintTo(const PenaltyCase& c, std::ostream* os)
{
    *os << "concourse " << c.concourse << " rank " << c.rankType << " tables " << c.table1 << "/" << c.table2
        << " run " << c.run;
}

class ShowJumpingPenalties : public RaceSetters, public ::testing::WithParamInterface<PenaltyCase>
{
};

// The penalties show when the table of the phase that decides the ranking
// is table A.
TEST_P(ShowJumpingPenalties, ShowWhenTheDecidingPhaseUsesTableA)
{
    const PenaltyCase& c = GetParam();
    RunningRace& r = open(QStringLiteral("SJ_SJ"));
    // The penalty rule reads its settings from the program object, so the case is set up there and
    // the question is then put to the race.
    UI::PrgShowJumping* program = UI::programOf<UI::PrgShowJumping>(r);
    ASSERT_NE(program, nullptr);
    program->setConcourseType(c.concourse);
    program->setPhaseRankType(c.rankType);
    program->setTableFISE(QLatin1String(c.table1));
    program->setTableFISE2(QLatin1String(c.table2));
    EXPECT_EQ(r.showPenaltyInRanking(c.run), c.shown);
}

constexpr auto TwoPhases = SJEnum::TWO_PHASES_CONS;
// With one phase the first table decides, whatever the rank type says: A/C shows and C/A does not.
// With two phases, joined or separate, the first table decides for BASED_ON_1ST_PHASE, and the
// second for the second-phase, optimal-time and point-second types, so there C/A shows and A/C
// does not. BASED_ON_TOTAL shows penalties for C/A but not for C/C.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShowJumpingPenalties,
    ::testing::Values(PenaltyCase{SJEnum::ONE_PHASE, SJEnum::BASED_ON_2ND_PHASE, "A", "C", 1, true},
                      PenaltyCase{SJEnum::ONE_PHASE, SJEnum::BASED_ON_2ND_PHASE, "C", "A", 1, false},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_2ND_PHASE, "C", "A", 1, true},
                      PenaltyCase{SJEnum::TWO_PHASES_SEP, SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE, "A", "C", 1, false},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE, "C", "A", 1, true},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_POINT_SECOND_AND_TIME_FIRST, "A", "C", 1, false},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_1ST_PHASE, "A", "C", 1, true},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_1ST_PHASE, "C", "A", 1, false},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_TOTAL, "C", "A", 1, true},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_TOTAL, "C", "C", 1, false},
                      // Run 0 answers from the first table, two phases or not.
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_2ND_PHASE, "A", "C", 0, true},
                      PenaltyCase{TwoPhases, SJEnum::BASED_ON_2ND_PHASE, "C", "A", 0, false}));

TEST_F(RaceSetters, OutsideShowJumpingOnlyVintageCarsTrainingShowsPenalties)
{
    // Each open() replaces the race before it, so the returned reference is used at once and not
    // kept.
    EXPECT_TRUE(open(QStringLiteral("VT_TR")).showPenaltyInRanking(1));
    EXPECT_FALSE(open(QStringLiteral("SI_AS")).showPenaltyInRanking(1));
    EXPECT_FALSE(open(QStringLiteral("TL_TR")).showPenaltyInRanking(1));
}

} // namespace
} // namespace Kx::Qiv3::Test
