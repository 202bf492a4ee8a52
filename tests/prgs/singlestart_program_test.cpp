// The single-start program object on real races opened from a real race
// file: the preset of each configuration code, the race header it prints,
// its three workers made on their threads and stopped with the race, the
// hand-over of the keypad between them, its quit check and the category box.
#include "../race/racefilefixture.h"
#include "paperrecorder.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/programframe/workerkeypad.h"
#include "printer/printer.h"
#include "racedata/groupslistmodelex.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgSingleStart;
using UI::RunningRace;
using UI::SingleStartWorker;

// Counts the running threads that bear one of the three worker names. Each comparison chain gives
// 0 or 1, so three live workers add up to 3 and a fully stopped race to 0. Threads with other
// names do not count.
int workerThreadCount()
{
    int count = 0;
    for (const QString& name : threadNames())
        count += name == QLatin1String("StartThread") || name == QLatin1String("StopThread")
                 || name == QLatin1String("LapThread");
    return count;
}

// A keypad entry the test opens and closes.
class TestKeypad : public UI::WorkerKeypad
{
public:
    // The flag is atomic because the program and its workers, which live on threads of their own,
    // may ask while the test body opens or closes the entry.
    bool isEntryOpen() const override { return open.load(); }
    void quitEntry() override { open = false; }
    void setError() override { ++errors; }
    // The interface wants a reference and this keypad has no time entry to give, so a call ends
    // the test process instead of returning something unusable. Tests that reach time entry need a
    // keypad of another kind.
    UI::TimeEntry& timeEntry() override { std::abort(); }
    std::atomic<bool> open{false};
    // This counter only grows for the life of the keypad. A test that wants the marks of one step
    // must take the difference from the value before it, as the quit check test does.
    std::atomic<int> errors{0};
};

// What the program asked of the application.
struct ApplicationRecord
{
    QStringList messages;
    int statusStops = 0;
    int statusStarts = 0;
    int runningTimeStops = 0;
    bool isClosing = false;
    // Both the program's versionType hook and the race's application state read this field when
    // they are called, so a test must set it before it opens the race for a preset to see it.
    Qiv3Enum::VersionType version = Qiv3Enum::STANDARD_VERSION;
    // The software timers, read and stopped by the workers' threads while
    // the test sets them.
    struct Timers
    {
        // Adds all the given timers under one lock, so a worker that asks in between sees either
        // none or all of the list. The set swallows duplicates.
        void start(std::initializer_list<int> timers)
        {
            QMutexLocker lock(&mutex);
            for (int timer : timers)
                running << timer;
        }
        // Forgets the timers that run but keeps the record of those stopped, which lasts for the
        // whole test.
        void clearRunning()
        {
            QMutexLocker lock(&mutex);
            running.clear();
        }
        bool isRunning(int timer) const
        {
            QMutexLocker lock(&mutex);
            return running.contains(timer);
        }
        // Writes down the request, in order and with repeats, and leaves the running set as it is:
        // a timer stopped here still counts as running until clearRunning().
        void stop(int timer)
        {
            QMutexLocker lock(&mutex);
            stopped << timer;
        }
        // Returns a copy made under the lock, so the caller can compare it at leisure while
        // workers go on adding to the original.
        QList<int> stoppedTimers() const
        {
            QMutexLocker lock(&mutex);
            return stopped;
        }

    private:
        // Mutable so that the const readers isRunning() and stoppedTimers() can lock it too.
        mutable QMutex mutex;
        QSet<int> running;
        QList<int> stopped;
    } timers;
    // The keypads of the workers, in the order the workers were made.
    QList<TestKeypad*> keypads;
};

class SingleStartProgramTest : public RaceFileTest
{
protected:
    // Mailboxes and hooks are in place before a test body can open a race, because the program and
    // its workers reach the application through them. The hooks capture this fixture, so they must
    // be taken away again in TearDown().
    void SetUp() override
    {
        RaceFileTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        auto hooks = std::make_shared<PrgSingleStart::ApplicationHooks>();
        hooks->showMessage = [this](const QString& text, int timeoutMs) {
            // Text and duration go into one string so that a single comparison covers both, for
            // example "Confirm bib number at start (1500 ms)".
            m_application.messages << QStringLiteral("%1 (%2 ms)").arg(text).arg(timeoutMs);
        };
        hooks->isClosing = [this] { return m_application.isClosing; };
        hooks->stopStatusRegistration = [this] { ++m_application.statusStops; };
        // The callback for status values is dropped: no status ever arrives through it, and tests
        // see just how often the registration was asked for.
        hooks->startStatusRegistration = [this](std::function<void(uint)>) { ++m_application.statusStarts; };
        hooks->stopRunningTime = [this] { ++m_application.runningTimeStops; };
        hooks->versionType = [this] { return m_application.version; };
        PrgSingleStart::setApplicationHooks(hooks);
        auto timers = std::make_shared<SingleStartWorker::ApplicationHooks>();
        timers->isSoftwareTimerRunning = [this](int timer) { return m_application.timers.isRunning(timer); };
        timers->stopSoftwareTimer = [this](int timer) { m_application.timers.stop(timer); };
        timers->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto keypad = std::make_unique<TestKeypad>();
            // The record keeps a plain pointer while the unique_ptr passes to the caller, so an
            // entry of the list can be used only as long as its worker's race is open.
            m_application.keypads << keypad.get();
            return keypad;
        };
        SingleStartWorker::setApplicationHooks(timers);
    }

    // A race still held here is closed first, while its workers can still use the mailboxes and
    // hooks. Clearing those before the workers have stopped would pull them away from running
    // threads.
    void TearDown() override
    {
        if (m_race)
            close(m_race);
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
        // The hooks hold the address of this fixture. Left installed, they would point at a
        // destroyed object as soon as the next test begins.
        PrgSingleStart::setApplicationHooks(nullptr);
        SingleStartWorker::setApplicationHooks(nullptr);
        // Two tests install an operator box of their own. Resetting it here keeps that box from
        // answering in a later test, also when the test ended early at a failed assertion.
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        RaceFileTest::TearDown();
    }

    // A race of the configuration opened as the application opens it.
    PrgSingleStart* open(const QString& configuration, bool isNew = true)
    {
        // The stored race is kept while the code stays the same, so a second open with isNew false
        // finds what the first one saved. Another code stores a new race; to get a fresh race of
        // the same code, a test resets m_entity first.
        if (!m_entity || m_configuration != configuration) {
            m_entity = storeRace(configuration);
            m_configuration = configuration;
        }
        m_race = QSharedPointer<RunningRace>::create(nullptr, m_entity, isNew);
        m_race->setOutputs(&m_printer, nullptr);
        // The version is given as a function that reads the record at the time of the call, not as
        // a value fixed here.
        m_race->setApplicationState({[] { return false; }, [this] { return m_application.version; }, nullptr});
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        // The pointer belongs to the race just opened. After closeRace() a test must go on with
        // the one the next open() returns.
        return UI::programOf<UI::PrgSingleStart>(m_race);
    }

    // The context lets go of the race before it is closed, so that code which asks for the open
    // race meanwhile does not get one that is going away.
    void closeRace()
    {
        UI::CoreContext::setOpenRace(nullptr);
        close(m_race);
    }

    // What a print printed, piece by piece: a paper feed as mode 0
    // ("0/0:"), text as mode 1 ("1/2:").
    QStringList printedBy(const std::function<void()>& print)
    {
        // Without clearing, pieces from opening the race or from an earlier print would stand in
        // front of those the caller wants to compare.
        m_paper.clear();
        print();
        QStringList texts;
        for (const UI::TestPaper::PaperRecorder::Piece& piece : m_paper.pieces())
            texts << (piece.largeLF ? QStringLiteral("0/0:") : QStringLiteral("1/2:")) + piece.text;
        return texts;
    }
    QStringList printedHeader(PrgSingleStart& program, bool printConfigurationName)
    {
        return printedBy([&] { program.printHeader(printConfigurationName); });
    }
    // What the header prints after the accuracy with the configuration
    // printout: the main lines, then the program's own settings.
    QStringList configurationBlocks(PrgSingleStart& program)
    {
        // Header tests append these pieces to their expected list instead of spelling them out, so
        // the helper repeats the order of the header: main lines first, then the program's
        // section.
        const QStringList blocks = printedBy([&] {
            m_printer.printMainLines();
            program.printConfigurationSection(m_printer);
        });
        // These two checks keep the comparison meaningful. If both sides printed nothing, the
        // lists would still be equal and a header without its configuration part would pass.
        EXPECT_TRUE(blocks.contains(QStringLiteral("1/2:MAIN LINES:\r\n")));
        // The emptiness test comes first because last() must not be called on an empty list.
        EXPECT_TRUE(!blocks.isEmpty() && blocks.last().startsWith(QStringLiteral("0/0:Auto lines block")));
        return blocks;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the race
    // goes before the record, the paper, the printer and the mailboxes it works with.
    UI::WorkerMailboxes m_mailboxes;
    UI::Printer m_printer;
    // Built from m_printer and therefore declared after it.
    UI::TestPaper::PaperRecorder m_paper{m_printer};
    ApplicationRecord m_application;
    // A null entity makes the next open() store a new race whatever its code.
    Entities::EntityPtr<Entities::Race> m_entity;
    QString m_configuration;
    QSharedPointer<RunningRace> m_race;
    QObject m_form;
};

// --- Presets ---

struct PresetCase
{
    const char* configuration;
    Qiv3Enum::TimePrecision precision;
    // The size of one displayed unit in ticks. One second is 50000 ticks, so hundredths give 500,
    // tenths 5000 and whole seconds 50000.
    qint64 unit;
    // The fraction of a unit, in ticks, from which a time is rounded up; 0 cuts off. For GS_MA it
    // is 5000 of 50000, a tenth of the unit, which the header prints as "Round up >=.1".
    qint64 threshold;
    Qiv3Enum::DisplayMode displayMode;
    bool printCrono;
    bool printAllNetTimesAtStop;
    bool stopAutoSearch;
    bool stopAutoStore;
    bool startAutoSearch;
    bool gap;
    SIEnum::LapMode lapMode;
    // One column for two flags: the test expects isGundersen() and isReferenceTimeGundersen() to
    // agree in each row. SI_PU is the row that sets them.
    bool gundersen;
    Qiv3Enum::TieMode tieMode;
    bool displayboardInEditMenu;
    Qiv3Enum::SpeedMaxRange speedMaxRange;
    uint lapToBeStop;
    bool showRankLap;
    bool lockKeyDeleteEvent;
    bool cronoCut;
};

// GoogleTest finds this overload by the type's namespace and shows the code in failure messages
// instead of the raw bytes of the struct, so it has to stay next to the type.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.configuration;
}

using P = Qiv3Enum;
using S = SIEnum;

// clang-format off
const PresetCase PresetCases[] = {
    // code     prec                 unit   thr   display        crono  netAll stopSe stopSt startS gap    lapMode            gund   tie                  dispEd speed     toStop rankLap lockDel cronoCut
    {"SI_AS", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_TOTAL,  true,  true,  true,  false, true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 0, false, false, false},
    {"SI_CY", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_TOTAL,  true,  true,  true,  false, true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_HIGHER, false, P::M_CM, 0, false, true,  false},
    {"GS_CY", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_TOTAL,  true,  true,  true,  false, true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_HIGHER, false, P::M_CM, 0, false, true,  false},
    {"SI_EN", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_MANCHE, true,  false, false, false, true,  false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 0, false, false, false},
    {"GS_EN", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_MANCHE, true,  false, false, false, true,  false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 0, false, false, false},
    {"SI_NS", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_TOTAL,  true,  false, false, false, true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_LOWER,  true,  P::M_CM, 0, true,  false, false},
    {"GS_NS", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_TOTAL,  true,  false, false, false, true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_LOWER,  true,  P::M_CM, 0, true,  false, false},
    {"SI_PU", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_MANCHE, true,  false, true,  false, true,  true,  S::LAP_MODE_AUTO,   true,  P::TIE_FIRST_LOWER,  true,  P::M_CM, 0, true,  false, false},
    {"SI_RE", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_MANCHE, true,  false, false, false, true,  false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 4, true,  false, true},
    {"GS_RE", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_MANCHE, true,  false, false, false, true,  false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 4, true,  false, true},
    {"SI_TR", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_MANCHE, false, true,  true,  true,  true,  false, S::LAP_MODE_AUTO,   false, P::TIE_FIRST_HIGHER, true,  P::M_CM, 0, false, false, false},
    {"GS_GE", P::TIME_PRECISION_DEC, 5000,  0,    P::SHOW_TOTAL,  true,  true,  false, false, false, false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::KM_M, 0, false, false, false},
    {"GS_MA", P::TIME_PRECISION_SEC, 50000, 5000, P::SHOW_TOTAL,  true,  false, false, false, true,  false, S::LAP_MODE_MANUAL, false, P::TIE_FIRST_HIGHER, true,  P::KM_M, 0, true,  false, false},
    // A code without a preset of its own keeps the race's and the program's
    // own starting values.
    {"SI_TW", P::TIME_PRECISION_CEN, 500,   0,    P::SHOW_MANCHE, true,  true,  true,  false, false, true,  S::LAP_MODE_AUTO,   false, P::TIE_FIRST_HIGHER, false, P::M_CM, 0, false, false, false},
};
// clang-format on

class SingleStartPresets : public SingleStartProgramTest, public ::testing::WithParamInterface<PresetCase>
{
};

// Opens a new race of each code and compares race, printer and program with the row. Preset values
// are spread over these three objects, which is why a column may be read from any of them.
TEST_P(SingleStartPresets, ANewRaceStartsWithThePresetOfItsCodeAndStoresIt)
{
    const PresetCase& c = GetParam();
    PrgSingleStart* program = open(QLatin1String(c.configuration));
    ASSERT_NE(program, nullptr);
    const RunningRace& race = *m_race;
    EXPECT_EQ(race.timePrecision(), uint(c.precision));
    EXPECT_EQ(race.precisionTicks(), c.unit);
    EXPECT_EQ(race.roundingTicks(), c.threshold);
    EXPECT_EQ(race.displayMode(), c.displayMode);
    // This setting lives in the printer, which the preset reaches because open() hands m_printer
    // to the race before opening it. SI_TR is the row that switches it off.
    EXPECT_EQ(m_printer.isPrintCrono(), c.printCrono);
    EXPECT_EQ(program->isPrintAllNetTimesAtStop(), c.printAllNetTimesAtStop);
    EXPECT_EQ(program->isStopAutoSearch(), c.stopAutoSearch);
    EXPECT_EQ(program->isStopAutoStore(), c.stopAutoStore);
    EXPECT_EQ(program->isStartAutoSearch(), c.startAutoSearch);
    EXPECT_EQ(race.isGapEnabled(), c.gap);
    EXPECT_EQ(program->lapMode(), c.lapMode);
    EXPECT_EQ(program->isGundersen(), c.gundersen);
    EXPECT_EQ(program->isReferenceTimeGundersen(), c.gundersen);
    EXPECT_EQ(race.tieMode(), c.tieMode);
    EXPECT_EQ(program->isDisplayboardActiveInEditMenu(), c.displayboardInEditMenu);
    EXPECT_EQ(race.speedMaxRange(), c.speedMaxRange);
    EXPECT_EQ(race.lapToBeStop(), c.lapToBeStop);
    EXPECT_EQ(program->isShowRankLap(), c.showRankLap);
    EXPECT_EQ(program->isLockKeyDeleteEvent(), c.lockKeyDeleteEvent);
    EXPECT_EQ(race.isCronoCut(), c.cronoCut);
    // This value is the same for all codes of the table, so it is checked here and has no column.
    EXPECT_EQ(program->lastLapsMode(), Qiv3Enum::NO_TAKE_LAPS);
    // The settings no preset writes keep the program's starting values.
    EXPECT_EQ(program->startEditTime(), 600U);
    EXPECT_EQ(program->autoSkip(), SIEnum::NO_AUTOSKIP);
    EXPECT_TRUE(program->isAutoStartStopChange());

    // Every race gets one line of each kind and locked events in a box.
    EXPECT_TRUE(race.getLineStatusStart(Qiv3Enum::QSTART));
    EXPECT_TRUE(race.getLineStatusLap(Qiv3Enum::QLAP1));
    EXPECT_TRUE(race.getLineStatusStop(Qiv3Enum::QSTOP));
    EXPECT_TRUE(race.getLineStatusAux(2));
    EXPECT_TRUE(race.isDisplayEventLockedWithPopup());

    // The new race stored what the preset chose.
    EXPECT_EQ(storedText(m_entity, QStringLiteral("LapMode")), std::to_string(int(c.lapMode)));
    // Flags are stored as the text "1" or "0" and enumerations as their number, so the stored row
    // is compared as text and not through the getters, which would also pass if nothing had been
    // written.
    EXPECT_EQ(storedText(m_entity, QStringLiteral("IsStartAutoSearch")), c.startAutoSearch ? "1" : "0");
}

// The code names the test instance, so a failure can be rerun by code, such as
// Codes/SingleStartPresets with SI_AS at the end. Names within a suite must be unique: a code may
// have one row only.
INSTANTIATE_TEST_SUITE_P(Codes, SingleStartPresets, ::testing::ValuesIn(PresetCases),
                         [](const ::testing::TestParamInfo<PresetCase>& param) {
                             return std::string(param.param.configuration);
                         });

// Each configuration, applied on its own to a race whose code has no preset,
// writes its row; cycling and regularity have no code of their own.
struct PresetRowCase
{
    const char* name;
    // A member function pointer, so that one test body can call each configuration method on the
    // program it has just opened.
    void (PrgSingleStart::*apply)();
    Qiv3Enum::TimePrecision precision;
    Qiv3Enum::DisplayMode displayMode;
    bool printAllNetTimesAtStop;
    bool stopAutoSearch;
    bool startAutoSearch;
    SIEnum::LapMode lapMode;
    Qiv3Enum::TieMode tieMode;
    bool displayboardInEditMenu;
};

void PrintTo(const PresetRowCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const PresetRowCase PresetRowCases[] = {
    // name                     apply                                          prec                 display         netAll stopSe startS lapMode             tie                  dispEd
    {"AlpineSki",              &PrgSingleStart::configAlpineSki,              P::TIME_PRECISION_CEN, P::SHOW_TOTAL,  true,  true,  true,  S::LAP_MODE_AUTO,   P::TIE_FIRST_HIGHER, true},
    {"NordicSki",              &PrgSingleStart::configNordicSki,              P::TIME_PRECISION_DEC, P::SHOW_TOTAL,  false, false, true,  S::LAP_MODE_AUTO,   P::TIE_FIRST_LOWER,  true},
    {"Endurance",              &PrgSingleStart::configEndurance,              P::TIME_PRECISION_CEN, P::SHOW_MANCHE, false, false, true,  S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
    {"Training",               &PrgSingleStart::configTraining,               P::TIME_PRECISION_CEN, P::SHOW_MANCHE, true,  true,  true,  S::LAP_MODE_AUTO,   P::TIE_FIRST_HIGHER, true},
    {"Relay",                  &PrgSingleStart::configRelay,                  P::TIME_PRECISION_DEC, P::SHOW_MANCHE, false, false, true,  S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
    {"Gundersen",              &PrgSingleStart::configGundersen,              P::TIME_PRECISION_DEC, P::SHOW_MANCHE, false, true,  true,  S::LAP_MODE_AUTO,   P::TIE_FIRST_LOWER,  true},
    {"IndividualCyclingTrack", &PrgSingleStart::configIndividualCyclingTrack, P::TIME_PRECISION_CEN, P::SHOW_TOTAL,  true,  true,  true,  S::LAP_MODE_AUTO,   P::TIE_FIRST_HIGHER, false},
    {"Generic",                &PrgSingleStart::configGeneric,                P::TIME_PRECISION_DEC, P::SHOW_TOTAL,  true,  false, false, S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
    {"Marathon",               &PrgSingleStart::configMarathon,               P::TIME_PRECISION_SEC, P::SHOW_TOTAL,  false, false, true,  S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
    {"Regularity",             &PrgSingleStart::configRegularity,             P::TIME_PRECISION_CEN, P::SHOW_TOTAL,  false, false, true,  S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
    {"Cycling",                &PrgSingleStart::configCycling,                P::TIME_PRECISION_DEC, P::SHOW_TOTAL,  false, false, true,  S::LAP_MODE_MANUAL, P::TIE_FIRST_HIGHER, true},
};
// clang-format on

class PresetRows : public SingleStartProgramTest, public ::testing::WithParamInterface<PresetRowCase>
{
};

// Applies one configuration method by hand to a race opened without a preset and reads the row
// back. It covers the methods themselves; which code chooses which method is the matter of
// SingleStartPresets.
TEST_P(PresetRows, AConfigurationWritesItsRowOverTheRacesValues)
{
    const PresetRowCase& c = GetParam();
    // SI_TW starts with hundredths, SHOW_MANCHE, automatic start search off and the display board
    // off in the edit menu. A row must replace those: Marathon, for example, turns them into
    // seconds, SHOW_TOTAL, on and on.
    PrgSingleStart* program = open(QStringLiteral("SI_TW"));
    ASSERT_NE(program, nullptr);
    (program->*c.apply)();
    EXPECT_EQ(m_race->timePrecision(), uint(c.precision));
    EXPECT_EQ(m_race->displayMode(), c.displayMode);
    EXPECT_EQ(program->isPrintAllNetTimesAtStop(), c.printAllNetTimesAtStop);
    EXPECT_EQ(program->isStopAutoSearch(), c.stopAutoSearch);
    EXPECT_EQ(program->isStartAutoSearch(), c.startAutoSearch);
    EXPECT_EQ(program->lapMode(), c.lapMode);
    EXPECT_EQ(m_race->tieMode(), c.tieMode);
    EXPECT_EQ(program->isDisplayboardActiveInEditMenu(), c.displayboardInEditMenu);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PresetRows, ::testing::ValuesIn(PresetRowCases),
                         [](const ::testing::TestParamInfo<PresetRowCase>& param) {
                             return std::string(param.param.name);
                         });

// Two effects of presets that have no column in the tables: the relay routes both the lap line and
// the lap key to the generic lap channel, and endurance opens with the current run at 0.
TEST_F(SingleStartProgramTest, RelayLapsGoToTheGenericLapAndEnduranceChoosesTheRunPerAthlete)
{
    open(QStringLiteral("SI_RE"));
    const QMap<int, int> channels = m_race->logicalChannels();
    // A channel missing from the map would give value()'s default 0 here, so the comparison with
    // QLAP_GENERIC also asks that the entry has been written.
    EXPECT_EQ(channels.value(Qiv3Enum::QLAP_LINE), int(Qiv3Enum::QLAP_GENERIC));
    EXPECT_EQ(channels.value(Qiv3Enum::QLAP_KEY), int(Qiv3Enum::QLAP_GENERIC));
    EXPECT_TRUE(m_race->getLineStatusLap(Qiv3Enum::QLAP_GENERIC));
    closeRace();

    m_entity.reset();
    open(QStringLiteral("GS_EN"));
    EXPECT_EQ(m_race->currentRun(), 0U);
}

// Runs the same code under two editions. With the second one the preset moves to a finer unit,
// enables the gap, breaks the line after an event and lengthens the board's tick delay.
TEST_F(SingleStartProgramTest, AlpineSkiOfTheVarnokEditionTimesToTheMillisecond)
{
    for (const Qiv3Enum::VersionType version : {Qiv3Enum::STANDARD_VERSION, Qiv3Enum::VARNOK_VERSION}) {
        SCOPED_TRACE(int(version));
        // Must come before open(), because the preset is chosen while the race opens.
        m_application.version = version;
        // The code stays SI_AS in both rounds, so without the reset open() would reuse the race
        // stored under the edition before.
        m_entity.reset();
        PrgSingleStart* program = open(QStringLiteral("SI_AS"));
        const bool isVarnok = version == Qiv3Enum::VARNOK_VERSION;
        // At 50000 ticks per second, 50 ticks are a thousandth and 500 a hundredth.
        EXPECT_EQ(m_race->precisionTicks(), isVarnok ? 50 : 500);
        EXPECT_EQ(m_race->isGapEnabled(), isVarnok);
        EXPECT_EQ(program->isBreakLineAfterEvent(), isVarnok);
        // 20000 ticks are 0.4 s and 5000 ticks 0.1 s.
        EXPECT_EQ(UI::boardsOf(*m_race)->tickDelayTicks(), isVarnok ? 20000 : 5000);
        closeRace();
    }
}

// Saves two values that differ from the SI_AS preset, closes the race and opens the same stored
// race as a recalled one. If the preset ran last, hundredths and automatic start search would come
// back.
TEST_F(SingleStartProgramTest, ARecalledRaceKeepsItsStoredValuesOverThePreset)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    m_race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
    program->setIsStartAutoSearch(false);
    // An assertion rather than an expectation: if nothing was saved, the second half would have
    // nothing to recall.
    ASSERT_TRUE(m_race->saveRaceParameters());
    closeRace();

    // The same code and a kept m_entity lead open() to the race saved above, and false opens it as
    // one that already exists.
    program = open(QStringLiteral("SI_AS"), false);
    EXPECT_EQ(m_race->timePrecision(), uint(Qiv3Enum::TIME_PRECISION_DEC));
    EXPECT_FALSE(program->isStartAutoSearch());
}

TEST_F(SingleStartProgramTest, PresetsWriteNoSettingAndAnnounceNothing)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    // Opening a new race has stored its preset already. With the table emptied here, a row found
    // later can come from configRelay() alone.
    exec(QStringLiteral("DELETE FROM Settings"));
    QSignalSpy lapMode(program, &PrgSingleStart::lapModeChanged);
    QSignalSpy rankLap(program, &PrgSingleStart::isShowRankLapChanged);
    program->configRelay();
    EXPECT_EQ(program->lapMode(), SIEnum::LAP_MODE_MANUAL);
    EXPECT_TRUE(program->isShowRankLap());
    // A preset writes its values past the announcing setters: the getters above show the relay
    // values, yet neither signal was sent and no row was stored.
    EXPECT_EQ(lapMode.count(), 0);
    EXPECT_EQ(rankLap.count(), 0);
    EXPECT_EQ(rowCount(m_entity), 0);

    // Applying the race's configuration announces the rank display once.
    program->applyConfiguration();
    // The race is still SI_AS, so this undoes the relay's rank display set above: the value goes
    // from true back to false and is announced a single time.
    EXPECT_EQ(rankLap.count(), 1);
    EXPECT_FALSE(program->isShowRankLap());
}

// --- Settings kept as race settings ---

TEST_F(SingleStartProgramTest, AutoSkipAndLapModeAreStoredWhenTheyChangeOnly)
{
    // The rows written on opening are deleted next, so that the row count shows what the setters
    // themselves store.
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    exec(QStringLiteral("DELETE FROM Settings"));
    QSignalSpy autoSkip(program, &PrgSingleStart::autoSkipChanged);
    QSignalSpy lapMode(program, &PrgSingleStart::lapModeChanged);

    // Both calls pass the value the setting already has: no skip is the program's start value and
    // automatic laps come from the SI_AS preset. Such a call must neither signal nor store.
    program->setAutoSkip(SIEnum::NO_AUTOSKIP);
    program->setLapMode(SIEnum::LAP_MODE_AUTO);
    EXPECT_EQ(autoSkip.count(), 0);
    EXPECT_EQ(lapMode.count(), 0);
    EXPECT_EQ(rowCount(m_entity), 0);

    program->setAutoSkip(SIEnum::SKIP_ALL);
    program->setLapMode(SIEnum::LAP_MODE_MANUAL);
    EXPECT_EQ(autoSkip.count(), 1);
    EXPECT_EQ(lapMode.count(), 1);
    // The settings hold the numbers of the enumerators, so 3 and 1 are part of the stored format.
    // Renumbering the enumerations would change the meaning of races already saved.
    EXPECT_EQ(storedText(m_entity, QStringLiteral("AutoSkip")), "3");
    EXPECT_EQ(storedText(m_entity, QStringLiteral("LapMode")), "1");
}

// Reads the properties through the meta object, in the order of their declaration. A new, renamed
// or moved property has to be changed in this list as well.
TEST_F(SingleStartProgramTest, ThePropertiesFollowInTheirDocumentedOrder)
{
    const char* const names[] = {"startThread", "stopThread", "lapThread", "isFastEditActive", "autoSkip",
                                 "isDisplayboardActiveInEditMenu", "isLockKeyDeleteEvent", "lastLapsMode",
                                 "isPrintAllNetTimesAtStop", "isGundersen", "isReferenceTimeGundersen",
                                 "isAutoStartStopChange", "isStartAutoSearch", "startEditTime", "lapEditTime",
                                 "stopEditTime", "isStopAutoSearch", "isStopAutoStore", "isShowRankLap",
                                 "lapDisplayTime", "isLapAutoSearch", "isLapAutoStore", "isInEdit", "lapMode",
                                 "isBreakLineAfterEvent", "numberInEditMenu", "flagInEditMenu", "delayRadioBEvent",
                                 "rightMenuMode", "stopToIncreaseRun"};
    const QMetaObject& meta = PrgSingleStart::staticMetaObject;
    // propertyOffset() leaves out the properties inherited from the base classes. The count is
    // asserted first so that the loop does not ask for indexes the class does not have.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(std::size(names)));
    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_STREQ(meta.property(meta.propertyOffset() + i).name(), names[i]) << i;
}

// --- The race header ---

struct HeaderCase
{
    const char* configuration;
    const char* accuracy;
    // The printed rounding is a fraction of the unit, not of a second.
    const char* rounding;
    bool cronoCut;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.configuration;
}

class SingleStartHeader : public SingleStartProgramTest, public ::testing::WithParamInterface<HeaderCase>
{
};

// Builds the expected pieces in print order: the name as a paper feed piece, the accuracy title,
// the unit, the rounding, then the crono line if the row has it, and last the configuration part.
TEST_P(SingleStartHeader, PrintsTheConfigurationAndTheAccuracyOfTheRace)
{
    const HeaderCase& c = GetParam();
    PrgSingleStart* program = open(QLatin1String(c.configuration));
    m_printer.setIsPrintConfiguration(true);
    QStringList expected{QStringLiteral("0/0:") + UI::Utils::getConfigurationName(QLatin1String(c.configuration))
                             + QStringLiteral("\r\n"),
                         QStringLiteral("1/2:Net times accuracy:\r\n"), QStringLiteral("1/2:") + QLatin1String(c.accuracy),
                         QStringLiteral("1/2:") + QLatin1String(c.rounding)};
    // Of the four rows SI_RE alone expects this line, since its preset turns the crono cut on. It
    // comes between the rounding and the configuration part.
    if (c.cronoCut)
        expected << QStringLiteral("1/2:Round off chrono.=Yes\r\n");
    // This prints on the same paper, so it has to finish before the header is printed.
    // printedHeader() clears the paper again, so the pieces do not mix.
    expected += configurationBlocks(*program);
    EXPECT_EQ(printedHeader(*program, true), expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, SingleStartHeader,
                         ::testing::Values(HeaderCase{"GS_MA", "1s\r\n", "Round up >=.1\r\n", false},
                                           HeaderCase{"SI_NS", "1/10s\r\n", "Cut off approximation\r\n", false},
                                           HeaderCase{"SI_AS", "1/100s\r\n", "Cut off approximation\r\n", false},
                                           HeaderCase{"SI_RE", "1/10s\r\n", "Cut off approximation\r\n", true}),
                         [](const ::testing::TestParamInfo<HeaderCase>& param) {
                             return std::string(param.param.configuration);
                         });

// Changes unit and rounding after opening, for texts that no preset row of the header table brings
// out. The header is printed without the configuration name, so the lists begin with the accuracy
// title.
TEST_F(SingleStartProgramTest, TheHeaderShowsTenThousandthsAndHalfUnitRounding)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    m_printer.setIsPrintConfiguration(true);
    // A rounding of 5 stands for five tenths of the unit and prints as ".5"; 0, set further down,
    // prints as cutting off.
    m_race->setTimeRounding(5);
    EXPECT_EQ(printedHeader(*program, false),
              (QStringList{QStringLiteral("1/2:Net times accuracy:\r\n"), QStringLiteral("1/2:1/100s\r\n"),
                           QStringLiteral("1/2:Round up >=.5\r\n")}
               + configurationBlocks(*program)));

    m_race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DMIL);
    m_race->setTimeRounding(0);
    EXPECT_EQ(printedHeader(*program, false),
              (QStringList{QStringLiteral("1/2:Net times accuracy:\r\n"), QStringLiteral("1/2:1/10000s\r\n"),
                           QStringLiteral("1/2:Cut off approximation\r\n")}
               + configurationBlocks(*program)));
}

// With the configuration printout off, accuracy, rounding and settings all fall away, and the name
// stays because it is asked for by the argument.
TEST_F(SingleStartProgramTest, WithoutConfigurationPrintoutsTheHeaderIsTheConfigurationNameAlone)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    m_printer.setIsPrintConfiguration(false);
    EXPECT_EQ(printedHeader(*program, true),
              QStringList{QStringLiteral("0/0:") + UI::Utils::getConfigurationName(QStringLiteral("SI_AS"))
                          + QStringLiteral("\r\n")});
}

// --- The workers ---

TEST_F(SingleStartProgramTest, TheFirstInitMakesThreeWorkersOnTheirThreadsAndTheNextMakesNone)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    // The workers do not exist until init(), so the getters give null and the interface status is
    // 0 rather than a selected area.
    EXPECT_EQ(program->startThread(), nullptr);
    EXPECT_EQ(program->startUiStatus(), 0);

    program->init(&m_form);
    ASSERT_NE(program->startThread(), nullptr);
    ASSERT_NE(program->stopThread(), nullptr);
    ASSERT_NE(program->lapThread(), nullptr);
    EXPECT_EQ(program->startThread()->thread()->objectName(), QStringLiteral("StartThread"));
    EXPECT_EQ(program->stopThread()->thread()->objectName(), QStringLiteral("StopThread"));
    EXPECT_EQ(program->lapThread()->thread()->objectName(), QStringLiteral("LapThread"));
    // init() uses up the new state of the race: from here on it counts as an old one, which is
    // what tells the next init() call apart in this test.
    EXPECT_EQ(m_race->isNewRace(), Qiv3Enum::OLD_RACE);
    EXPECT_EQ(program->startUiStatus(), int(SIEnum::STATUS_START_SELECTED));
    EXPECT_EQ(program->lapUiStatus(), int(SIEnum::STATUS_LAP_SELECTED));
    EXPECT_EQ(program->stopUiStatus(), int(SIEnum::STATUS_STOP_SELECTED));
    // They begin paused, and the first init resumes them with the stop area
    // selected: the impulses of a new race are stored from the first one on,
    // and the status line shows them from the first showing.
    for (SingleStartWorker* worker : std::initializer_list<SingleStartWorker*>{
             program->startThread(), program->stopThread(), program->lapThread()})
        EXPECT_FALSE(worker->isPaused());
    EXPECT_EQ(program->stopThread()->editStatus(), SIEnum::STOP_EDIT_ENABLED);
    EXPECT_EQ(program->startThread()->editStatus(), SIEnum::START_EDIT_DISABLED);
    EXPECT_EQ(m_application.statusStarts, 1);
    // Waited for and not checked at once, because a new thread takes a moment to run and show its
    // name.
    EXPECT_TRUE(QTest::qWaitFor([] { return workerThreadCount() == 3; }));

    QSignalSpy refresh(program, &PrgSingleStart::uiStatusRefresh);
    // A QPointer turns null when its worker is deleted. It therefore proves both that the second
    // init() kept the same object and, after closing, that the object is gone.
    const QPointer<SingleStartWorker> start = program->startThread();
    program->init(&m_form);
    EXPECT_EQ(program->startThread(), start.data());
    EXPECT_EQ(workerThreadCount(), 3);
    // A further init() makes nothing, but it asks the screen to refresh once and registers for the
    // status again, hence the count of 2 below.
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(m_application.statusStarts, 2);
    // The stop area is selected and every worker runs again.
    EXPECT_EQ(program->stopThread()->editStatus(), SIEnum::STOP_EDIT_ENABLED);
    EXPECT_EQ(program->startThread()->editStatus(), SIEnum::START_EDIT_DISABLED);
    for (SingleStartWorker* worker : std::initializer_list<SingleStartWorker*>{
             program->startThread(), program->stopThread(), program->lapThread()})
        EXPECT_FALSE(worker->isPaused());

    // Taken while the worker still lives, since after closing there is no worker left to ask for
    // its thread.
    const QPointer<QThread> startThread = start->thread();
    closeRace();
    EXPECT_TRUE(start.isNull());
    EXPECT_TRUE(startThread.isNull());
    // A lower bound only: closing has to stop the running time, and how many times it does so is
    // left open.
    EXPECT_GE(m_application.runningTimeStops, 1);
    // The thread objects are already deleted here, but the system's list of threads may lag behind
    // for a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return workerThreadCount() == 0; }));
}

// Opens a stored race a second time with isNew false, which makes it a recalled race. Its first
// init() has to create workers just as for a new race and likewise leave it as an old one.
TEST_F(SingleStartProgramTest, ARecalledRaceGetsItsWorkersToo)
{
    PrgSingleStart* program = open(QStringLiteral("GS_CY"));
    closeRace();
    program = open(QStringLiteral("GS_CY"), false);
    ASSERT_EQ(m_race->isNewRace(), Qiv3Enum::RECALLED_RACE);
    program->init(&m_form);
    EXPECT_NE(program->lapThread(), nullptr);
    EXPECT_EQ(m_race->isNewRace(), Qiv3Enum::OLD_RACE);
}

TEST_F(SingleStartProgramTest, ClosingARaceWhoseWorkersRunStopsThemWhatEverTheyDo)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    // The stop worker runs, the others wait paused.
    program->onSiEditStatusChanged(SIEnum::STOP_EDIT_ENABLED);
    // Gathered before closing, because the program that hands out the workers goes with the race.
    const QPointer<SingleStartWorker> workers[] = {program->startThread(), program->stopThread(),
                                                   program->lapThread()};
    // Measures the closing alone. The limit of 5000 ms below is generous for workers that wake up
    // and end, and small enough to notice one that has to be waited out.
    QElapsedTimer clock;
    clock.start();
    closeRace();
    for (const QPointer<SingleStartWorker>& worker : workers)
        EXPECT_TRUE(worker.isNull());
    // Each worker ended at once, not after the waits of a stuck thread.
    EXPECT_LT(clock.elapsed(), 5000);
}

// An operator box that holds the worker that opened it until the
// application closes it.
std::atomic<bool> categoryBoxOpen{false};
// Written by the helper thread of the test and read by the worker inside the box, hence atomic
// like the flag before it.
std::atomic<bool> categoryBoxClosed{false};

// Reports that it has been entered, then polls every 5 ms until released. It answers with Escape,
// and the worker stays on this call all the while, unable to look at its quit request.
int blockingCategoryBox(const QString&, QString&, const QStringList&, int, int, const QString&)
{
    categoryBoxOpen = true;
    while (!categoryBoxClosed)
        QThread::msleep(5);
    return Qt::Key_Escape;
}

// Three threads take part: the worker sits in the box, the test thread closes the race and waits
// for the worker, and a helper releases the box once the worker has been asked to quit.
TEST_F(SingleStartProgramTest, ClosingWhileAWorkerAsksForACategoryWaitsForTheBoxAndEnds)
{
    // The flags are global and keep their values from an earlier run in the same process, for
    // example when tests are repeated. A leftover closed flag would let the box return at once.
    categoryBoxOpen = false;
    categoryBoxClosed = false;
    UI::EventsListModelEx::setOperatorInputBox(&blockingCategoryBox);
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    program->onSiEditStatusChanged(SIEnum::START_EDIT_ENABLED);
    SingleStartWorker* start = program->startThread();
    // Queued, so the call runs on the start worker's own thread. Called directly, the box would
    // block the test thread and nobody could close the race.
    QMetaObject::invokeMethod(start, [program] { program->setManualCategory(7, 1); }, Qt::QueuedConnection);
    // Closing must begin with the worker truly inside the box; otherwise the test could pass
    // without the case it is meant for.
    ASSERT_TRUE(QTest::qWaitFor([] { return categoryBoxOpen.load(); }));

    // The box closes once the worker has been told to quit (as the
    // application closes its boxes when the race goes): the worker cannot
    // end, and so cannot be deleted, before that.
    const QPointer<SingleStartWorker> worker = start;
    // closeRace() blocks this thread until the worker has ended, so the release has to come from
    // another one. Using the plain pointer holds good here: the worker cannot end before
    // categoryBoxClosed is set, and it is not touched after that.
    std::thread closer([start] {
        while (!start->isQuitRequested())
            QThread::msleep(5);
        categoryBoxClosed = true;
    });
    closeRace();
    // A std::thread destroyed without a join ends the program, and the helper also has to be done
    // before the test leaves.
    closer.join();
    EXPECT_TRUE(worker.isNull());
}

// --- The edit status ---

TEST_F(SingleStartProgramTest, AnAreaThatBecomesActiveSetsTheOpenEntryOfAnotherAside)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    SingleStartWorker* start = program->startThread();
    SingleStartWorker* stop = program->stopThread();
    SingleStartWorker* lap = program->lapThread();
    QSignalSpy uiStatus(program, &PrgSingleStart::uiStatusChanged);
    QSignalSpy stopFocus(program, &PrgSingleStart::forceFocusTxtStopNumber);

    // Puts the stop worker into the middle of a number entry, so that there is something to come
    // back to when its area becomes active the second time.
    stop->setUiStatus(SIEnum::STATUS_STOP_NUMBER_EDIT);
    program->onSiEditStatusChanged(SIEnum::STOP_EDIT_ACTIVE);
    EXPECT_EQ(stop->editStatus(), SIEnum::STOP_EDIT_ACTIVE);
    EXPECT_FALSE(stop->isPaused());
    EXPECT_EQ(start->editStatus(), SIEnum::START_EDIT_DISABLED);
    EXPECT_EQ(lap->editStatus(), SIEnum::LAP_EDIT_DISABLED);
    // The request for the focus may arrive through the event loop, so the test lets it run until
    // the signal is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopFocus.count() == 1; }));

    program->onSiEditStatusChanged(SIEnum::START_EDIT_ACTIVE);
    EXPECT_EQ(start->editStatus(), SIEnum::START_EDIT_ACTIVE);
    EXPECT_FALSE(start->isPaused());
    // An active entry that loses the keypad becomes suspended and paused, whereas an area without
    // an entry just stays disabled, as start and lap do above.
    EXPECT_EQ(stop->editStatus(), SIEnum::STOP_EDIT_SUSPENDED);
    EXPECT_TRUE(stop->isPaused());

    // The stop area again: its entry resumes and tells the screen what it
    // edits; the start entry is set aside in turn.
    uiStatus.clear();
    program->onSiEditStatusChanged(SIEnum::STOP_EDIT_ACTIVE);
    EXPECT_EQ(stop->editStatus(), SIEnum::STOP_EDIT_ACTIVE);
    EXPECT_FALSE(stop->isPaused());
    EXPECT_EQ(start->editStatus(), SIEnum::START_EDIT_SUSPENDED);
    EXPECT_TRUE(start->isPaused());
    // Asserted before first() is called, which needs a signal in the list.
    ASSERT_GE(uiStatus.count(), 1);
    EXPECT_EQ(uiStatus.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_STOP_NUMBER_EDIT);
}

// One status that must be ignored, either because it is a suspended one or because the application
// is closing.
struct IgnoredStatusCase
{
    const char* name;
    SIEnum::EditStatus status;
    bool isClosing;
};

// One race serves all cases, which works because each must leave the state of init() untouched:
// stop enabled, start and lap disabled, none of the latter two paused. A case that did change
// something would also fail the cases after it.
TEST_F(SingleStartProgramTest, SuspendedStatusesAndStatusesWhileClosingChangeNothing)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    const IgnoredStatusCase cases[] = {
        {"suspended start", SIEnum::START_EDIT_SUSPENDED, false},
        {"suspended lap", SIEnum::LAP_EDIT_SUSPENDED, false},
        {"suspended stop", SIEnum::STOP_EDIT_SUSPENDED, false},
        {"active start while closing", SIEnum::START_EDIT_ACTIVE, true},
        {"enabled lap while closing", SIEnum::LAP_EDIT_ENABLED, true},
    };
    for (const IgnoredStatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_application.isClosing = c.isClosing;
        program->onSiEditStatusChanged(c.status);
        EXPECT_EQ(program->startThread()->editStatus(), SIEnum::START_EDIT_DISABLED);
        EXPECT_EQ(program->lapThread()->editStatus(), SIEnum::LAP_EDIT_DISABLED);
        EXPECT_EQ(program->stopThread()->editStatus(), SIEnum::STOP_EDIT_ENABLED);
        EXPECT_FALSE(program->startThread()->isPaused());
        EXPECT_FALSE(program->lapThread()->isPaused());
    }
    // Reset so that TearDown() closes the race under the same conditions as in the other tests.
    m_application.isClosing = false;
}

// Sends the worker's signal from the test to check the connection that init() made: the program
// takes it up and sets the status on the worker. The test waits, since delivery may go through the
// event loop.
TEST_F(SingleStartProgramTest, AWorkerAnnouncingItsEditStatusReachesTheProgram)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    SingleStartWorker* lap = program->lapThread();
    emit lap->editStatusChanged(SIEnum::LAP_EDIT_ENABLED);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lap->editStatus() == SIEnum::LAP_EDIT_ENABLED; }));
    EXPECT_FALSE(lap->isPaused());
}

// --- The quit check ---

struct QuitCase
{
    const char* name;
    // Brings about the pending state of the case, after the loop has put everything back to rest.
    std::function<void(PrgSingleStart&, ApplicationRecord&)> arrange;
    // The one message expected, or null if the program may quit.
    const char* message;
};

// The cases fix an order of precedence: entry timers and suspended areas come before open keypads,
// and start comes before stop. Timer 27 leads to the start message, 28 to the intermediate one and
// 29 to the arrival one.
TEST_F(SingleStartProgramTest, CheckQuitNamesWhatWaitsForTheOperator)
{
    const QuitCase cases[] = {
        {"nothing pending", [](PrgSingleStart&, ApplicationRecord&) {}, nullptr},
        {"start entry timer", [](PrgSingleStart&, ApplicationRecord& a) { a.timers.start({27}); },
         "Confirm bib number at start"},
        {"start suspended",
         [](PrgSingleStart& p, ApplicationRecord&) { p.startThread()->setEditStatus(SIEnum::START_EDIT_SUSPENDED); },
         "Confirm bib number at start"},
        {"lap suspended",
         [](PrgSingleStart& p, ApplicationRecord&) { p.lapThread()->setEditStatus(SIEnum::LAP_EDIT_SUSPENDED); },
         "Confirm bib number at intermediate"},
        {"lap entry timer", [](PrgSingleStart&, ApplicationRecord& a) { a.timers.start({28}); },
         "Confirm bib number at intermediate"},
        {"stop entry timer before lap suspended",
         [](PrgSingleStart& p, ApplicationRecord& a) {
             a.timers.start({29});
             // Timer and suspended status both point at the stop area here, and still a single
             // message is expected.
             p.stopThread()->setEditStatus(SIEnum::STOP_EDIT_SUSPENDED);
         },
         "Confirm bib number at arrival"},
        {"start timer before stop timer",
         [](PrgSingleStart&, ApplicationRecord& a) { a.timers.start({29, 27}); }, "Confirm bib number at start"},
        // The keypads were made start, stop, lap.
        {"open lap entry", [](PrgSingleStart&, ApplicationRecord& a) { a.keypads[2]->open = true; },
         "Please confirm the entered data"},
        {"open stop and start entries",
         [](PrgSingleStart&, ApplicationRecord& a) { a.keypads[1]->open = a.keypads[0]->open = true; },
         "Please confirm the entered data"},
        {"lap timer before open entries",
         [](PrgSingleStart&, ApplicationRecord& a) {
             a.timers.start({28});
             // The open start entry must be neither reported nor marked, since the lap timer has
             // already refused the quit.
             a.keypads[0]->open = true;
         },
         "Confirm bib number at intermediate"},
    };
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    // The cases reach into the list by index up to 2, so it must hold all three keypads before
    // they run.
    ASSERT_EQ(m_application.keypads.size(), 3);
    // All cases share one race, so each round first undoes what the one before left: messages,
    // timers, open entries and edit statuses.
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_application.messages.clear();
        m_application.timers.clearRunning();
        // The error counters cannot be reset, so their values are noted here and subtracted after
        // the check.
        QList<int> errorsBefore;
        for (TestKeypad* keypad : qAsConst(m_application.keypads)) {
            keypad->open = false;
            errorsBefore << keypad->errors;
        }
        // All three are set to disabled, because a previous case may have left one suspended,
        // which would answer for the next.
        program->startThread()->setEditStatus(SIEnum::START_EDIT_DISABLED);
        program->lapThread()->setEditStatus(SIEnum::LAP_EDIT_DISABLED);
        program->stopThread()->setEditStatus(SIEnum::STOP_EDIT_DISABLED);
        c.arrange(*program, m_application);
        EXPECT_EQ(program->checkQuit(), c.message == nullptr);
        // A list of exactly one message: a second one, for another pending entry, would fail the
        // comparison.
        const QStringList expected = c.message ? QStringList{QStringLiteral("%1 (1500 ms)").arg(QLatin1String(c.message))}
                                               : QStringList();
        EXPECT_EQ(m_application.messages, expected);
        // Only the first open entry, start before stop before lap, is
        // marked.
        QList<int> marked;
        for (int i = 0; i < m_application.keypads.size(); ++i)
            marked << m_application.keypads[i]->errors - errorsBefore[i];
        // The expected marks hang on the case names: a name beginning with "open" expects a mark,
        // "open lap entry" on the third keypad and the others on the first. Renaming a case or
        // adding one with that beginning changes what is expected of it.
        const bool entriesOnly = QLatin1String(c.name).startsWith(QLatin1String("open"));
        const QList<int> expectedMarks = !entriesOnly ? QList<int>{0, 0, 0}
                                         : QLatin1String(c.name) == QLatin1String("open lap entry") ? QList<int>{0, 0, 1}
                                                                                                    : QList<int>{1, 0, 0};
        EXPECT_EQ(marked, expectedMarks);
    }
    // Entries left open by the last case are closed so that they do not get in the way when the
    // race closes.
    for (TestKeypad* keypad : qAsConst(m_application.keypads))
        keypad->open = false;
}

// Needs no workers, so init() is not called. The order of the stopped timers is checked along with
// their numbers.
TEST_F(SingleStartProgramTest, EnteringTheEditMenuStopsTheThreeEntryTimers)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    QSignalSpy inEdit(program, &PrgSingleStart::isInEditChanged);
    program->enterInEditMenu();
    EXPECT_TRUE(program->isInEdit());
    EXPECT_EQ(inEdit.count(), 1);
    EXPECT_EQ(m_application.timers.stoppedTimers(), (QList<int>{27, 28, 29}));
}

// --- The events table and the settings page ---

TEST_F(SingleStartProgramTest, AChangedRowOfTheEventsTableWakesTheWorkerOfItsChannel)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    // Looks for a command in a mailbox. The checks below count on a found command being taken out:
    // once the expected codes are found, a search with -1 must come up empty.
    const auto pending = [](int mailbox, int code) {
        QVariant a;
        QVariant b;
        return UI::Utils::findMailboxCommand(mailbox, code, a, b, true);
    };
    // Row -1 names no single event, and it is answered like a change of start: code 5 for mailbox
    // 0 and code 7 for mailbox 2, with nothing for the lap mailbox 1.
    program->onTableViewEventChanged(-1);
    EXPECT_TRUE(pending(0, 5));
    EXPECT_TRUE(pending(2, 7));
    EXPECT_FALSE(pending(1, 7));

    // A row that is not there wakes nobody.
    program->onTableViewEventChanged(12345);
    for (int mailbox : {0, 1, 2})
        EXPECT_FALSE(pending(mailbox, -1)) << mailbox;

    // Leaving the settings page wakes start and stop with code 4 and leaves the lap mailbox alone.
    program->onQuitFromSettings();
    EXPECT_TRUE(pending(0, 4));
    EXPECT_TRUE(pending(2, 4));
    EXPECT_FALSE(pending(1, 4));

    // A stored row wakes the workers its channel concerns, and no other.
    struct RowCase
    {
        uint logicalChannel;
        QList<QPair<int, int>> commands; // mailbox, code
    };
    // A start concerns both the start and the stop worker, a stop just the stop worker, and a lap
    // just the lap worker.
    const RowCase rows[] = {
        {Qiv3Enum::QSTART, {{0, 5}, {2, 7}}},
        {Qiv3Enum::QSTOP, {{2, 7}}},
        {Qiv3Enum::QLAP1, {{1, 7}}},
    };
    UI::EventsListModelEx* events = m_race->eventsModel();
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.logicalChannel);
        // The channel is added to the time so that each stored event has a time of its own.
        ASSERT_NE(events->store(boost::none, 5, 1, c.logicalChannel, 1, qint64(1000 + c.logicalChannel), 0), nullptr);
        int row = -1;
        // The model decides where a new event lands, so its row is looked up by channel. Each
        // channel is stored once here, so the match is unambiguous.
        for (int i = 0; i < events->rowCount(); ++i) {
            if (events->get(i)->LogicalChannel() == c.logicalChannel)
                row = i;
        }
        ASSERT_GE(row, 0);
        // Emptied after storing, so that a command sent by the store itself is not taken for one
        // sent by the changed row.
        for (int mailbox : {0, 1, 2})
            m_mailboxes.mailbox(mailbox)->clear();
        program->onTableViewEventChanged(row);
        for (const auto& command : c.commands)
            EXPECT_TRUE(pending(command.first, command.second)) << command.first;
        // The expected commands are gone by now, so whatever is found here was sent to a worker
        // that the channel does not concern.
        for (int mailbox : {0, 1, 2})
            EXPECT_FALSE(pending(mailbox, -1)) << mailbox;
    }
}

// What a closed race's workers left in their mailboxes (the wake-ups of
// their quit) must neither reach the next race's workers nor stop it from
// opening.
TEST_F(SingleStartProgramTest, OpeningARaceEmptiesTheMailboxesLeftByTheRaceBefore)
{
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    program->init(&m_form);
    closeRace();
    // Posted by hand after the race has closed, so that mailboxes 0 and 2 surely hold something
    // for the next opening to remove, whatever the workers left behind.
    UI::Utils::postMailboxCommand(0, SingleStartWorker::RefreshCommand);
    UI::Utils::postMailboxCommand(2, SingleStartWorker::WakeCommand);
    open(QStringLiteral("SI_AS"), false);
    // Checks all mailboxes, not just the two filled above, straight after opening and before
    // init() makes workers that could read them.
    for (int mailbox = 0; mailbox < UI::WorkerMailboxes::MailboxCount; ++mailbox)
        EXPECT_EQ(m_mailboxes.mailbox(mailbox)->count(), 0) << mailbox;
}

// --- The category box ---

struct CategoryAnswer
{
    int key;
    QString text;
};
// The answer and the record of questions are global because the box is a free function and has no
// fixture to reach them through.
CategoryAnswer categoryAnswer;
QStringList categoryBoxes;

int answeringCategoryBox(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                         int maxLength, const QString&)
{
    // Turns the question into one line. The expected "Insert category|No
    // category,,Cancel,,Confirm|1|3" means five soft keys with the second and fourth blank, digits
    // only (true prints as 1) and at most 3 characters.
    categoryBoxes << QStringLiteral("%1|%2|%3|%4").arg(title, softKeys.join(QLatin1Char(',')))
                         .arg(inputMethod == Qt::ImhDigitsOnly)
                         .arg(maxLength);
    // The text is handed back through the reference even when the key cancels, so the "cancelled"
    // case shows that the key decides and not the typed number.
    text = categoryAnswer.text;
    return categoryAnswer.key;
}

struct CategoryCase
{
    const char* name;
    int key;
    const char* text;
    int expectedGroup; // -1: in no group
    // Whether the success message is expected. It is also expected for "no category", where the
    // athlete ends up in no group.
    bool done;
};

// The operator counts categories from 1 and the model counts groups from 0: a typed "2" gives
// group 1 and "1" gives group 0. Zero, an empty text, a text that is no number and a cancel change
// nothing and report nothing.
TEST_F(SingleStartProgramTest, TheCategoryBoxPutsTheAthleteIntoTheChosenGroup)
{
    const CategoryCase cases[] = {
        {"confirmed with F5", Qt::Key_F5, "2", 1, true},
        {"confirmed with Enter", Qt::Key_Enter, "1", 0, true},
        {"no category", Qt::Key_F1, "", -1, true},
        {"zero", Qt::Key_Return, "0", -1, false},
        {"empty", Qt::Key_F5, "", -1, false},
        {"not a number", Qt::Key_F5, "x", -1, false},
        {"cancelled", Qt::Key_F3, "2", -1, false},
    };
    QStringList infoMessages;
    // The sink refers to the local list, so it has to be removed before the test returns, as the
    // last statement does.
    UI::CoreContext::setInfoMessageSink(
        [&infoMessages](const QString& text, int timeMs, const QString& color) {
            infoMessages << QStringLiteral("%1 %2 %3").arg(text).arg(timeMs).arg(color);
        });
    UI::EventsListModelEx::setOperatorInputBox(&answeringCategoryBox);
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    UI::GroupsListModelEx* groups = m_race->groupsModel();
    groups->addGroup(1, 0, QStringLiteral("Men"));
    groups->addGroup(1, 1, QStringLiteral("Women"));
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes bib 7 out of its group before each case. Otherwise the group of the case before
        // would remain and a refused answer could not be told from an accepted one.
        groups->moveBibToGroup(1, boost::none, 7);
        infoMessages.clear();
        categoryBoxes.clear();
        categoryAnswer = {c.key, QLatin1String(c.text)};
        program->setManualCategory(7, 1);
        EXPECT_EQ(categoryBoxes, QStringList{QStringLiteral("Insert category|No category,,Cancel,,Confirm|1|3")});
        const boost::optional<uint> group = groups->getGroup(7, 1);
        // An empty optional becomes -1 so that "in no group" can be compared with the table like a
        // number.
        EXPECT_EQ(group ? int(*group) : -1, c.expectedGroup);
        EXPECT_EQ(infoMessages, c.done ? QStringList{QStringLiteral("DONE! 3000 #007743")} : QStringList());
    }
    // Without a bib or a run nobody is asked.
    categoryBoxes.clear();
    // Bib 0 and run 0 both mean that there is nothing to assign, and the call has to return before
    // it opens the box.
    program->setManualCategory(0, 1);
    program->setManualCategory(7, 0);
    EXPECT_TRUE(categoryBoxes.isEmpty());
    UI::CoreContext::setInfoMessageSink(nullptr);
}

TEST_F(SingleStartProgramTest, TheDisplayModeOfTheWorkersFollowsTheForerunnerMode)
{
    // A program without a race has no mode to pass on and must answer with NO_DISPLAY_MODE instead
    // of failing.
    PrgSingleStart detached;
    EXPECT_EQ(detached.effectiveDisplayMode(), Qiv3Enum::NO_DISPLAY_MODE);
    PrgSingleStart* program = open(QStringLiteral("SI_AS"));
    m_race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    EXPECT_EQ(program->effectiveDisplayMode(), Qiv3Enum::SHOW_TOTAL);
    // Forerunner mode takes the place of SHOW_TOTAL, but the check after the next change shows
    // that SHOW_GROUP is kept although the forerunner mode is still on.
    m_race->setIsForerunnerEnabled(true);
    EXPECT_EQ(program->effectiveDisplayMode(), Qiv3Enum::SHOW_FORERUNNER);
    m_race->setDisplayMode(Qiv3Enum::SHOW_GROUP);
    EXPECT_EQ(program->effectiveDisplayMode(), Qiv3Enum::SHOW_GROUP);
}

} // namespace
} // namespace Kx::Qiv3::Test
