// The event lines of the receipt printer, read off the paper: each layout
// and kind on races of the programs that shape them, the codes and labels,
// the number and name lines, the time lines of a result and the result
// block of a bib on stored events, and lines printed from many threads at
// once.
#include "../race/racefilefixture.h"
#include "paperrecorder.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "printer/printer.h"
#include "racedata/athleteslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace eventlines_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::PrintOutput;
using UI::Printer;
using UI::TestPaper::PaperRecorder;

// One tick is 20 microseconds, so the four printed decimals are ticks divided by 5: the 25 * 500 =
// 12500 ticks below come out as .2500.
constexpr qint64 TicksPerSecond = 50000;
// 10:15:30.25 and 10:16:42.50, times of day.
constexpr qint64 Morning = (10 * 3600 + 15 * 60 + 30) * TicksPerSecond + 25 * 500;
constexpr qint64 Later = (10 * 3600 + 16 * 60 + 42) * TicksPerSecond + 50 * 500;
constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint Manual = Qiv3Enum::QMANUAL;
// The main start line and a lap line, by physical channel.
constexpr qlonglong StartLine = 1;
// The expected paper tells the two lines apart only where the whole name fits. The usual event
// line keeps the first six characters, so both lines appear there as "Line  ".
constexpr qlonglong LapLine = 2;
// An input of the radio's second receiver.
constexpr qlonglong SecondReceiver = 273;

// A fresh UUID per call lets the same case data be stored again and again without two rows or two
// events sharing an id.
QString key()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The defaults describe a complete start of bib 12 in run 1, so each case changes just the fields
// it is about. A change to a default therefore shifts the expected paper of many cases at once.
struct EventFields
{
    // Counted from 0, while the paper counts from 1: row 0 prints as "#1" and row 41 as "#42".
    qlonglong row = 0;
    qlonglong bib = 12;
    qlonglong run = 1;
    qlonglong channel = Qiv3Enum::QSTART;
    qint64 flags = START_BIT_FLAG;
    // boost::none stands for an event without a time; storeEvent writes it as a database NULL.
    boost::optional<qint64> ticks = Morning;
    qlonglong physical = StartLine;
    // Reaches the printer through eventOf; storeEvent has no column for it. The same holds for
    // extra.
    boost::optional<qint64> aux = boost::none;
    QString extra;
};

// Builds the event in memory only, with no row in the race file. The line tests hand it straight
// to the printer, while the result blocks need storeEvent and openEvents.
EventPtr eventOf(const EventFields& fields)
{
    auto event = EventPtr::create(key());
    event->setRowIndex(fields.row);
    event->setBibNumber(fields.bib);
    event->setRun(fields.run);
    event->setLogicalChannel(fields.channel);
    event->setPhysicalChannel(fields.physical);
    event->setFlag(fields.flags);
    event->setTicks(fields.ticks);
    event->setAux(fields.aux);
    // An empty text is not set at all, so that the event keeps the state of one that was never
    // given extra data.
    if (!fields.extra.isEmpty())
        event->setExtra(fields.extra);
    return event;
}

// How a case sets up the printer and its race beyond the configuration.
using RaceSetup = std::function<void(Printer&, UI::RunningRace&)>;

// This function and those down to showInfo match RaceSetup, so that a table row can name one as
// its setup. openFixture runs it after resetting the printer, hence each one needs to state only
// what differs from the defaults.
void reduced(Printer& printer, UI::RunningRace&)
{
    printer.setIsReducedPrintout(true);
}
void vintage(Printer&, UI::RunningRace& race)
{
    race.setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
}
void vintageReduced(Printer& printer, UI::RunningRace& race)
{
    vintage(printer, race);
    reduced(printer, race);
}
void names(Printer& printer, UI::RunningRace&)
{
    printer.setIsNamePrintoutEnabled(true);
}
// The nation is printed in front of the surname and takes its room from the same name field, so
// this setup needs the names switched on as well.
void namesAndNations(Printer& printer, UI::RunningRace& race)
{
    names(printer, race);
    printer.setIsNationPrintoutEnabled(true);
}
void onlySeconds(Printer&, UI::RunningRace& race)
{
    race.setIsOnlySeconds(true);
}
void showTotal(Printer&, UI::RunningRace& race)
{
    race.setDisplayMode(Qiv3Enum::SHOW_TOTAL);
}
void varnok(Printer&, UI::RunningRace& race)
{
    // Only the second callback of the state is filled, the one that returns the edition; the first
    // stays empty.
    race.setApplicationState({{}, [] { return Qiv3Enum::VARNOK_VERSION; }});
}
void laneBibs(Printer&, UI::RunningRace& race)
{
    // The program is used without a check, so this setup and laneFrom0 fit races whose program is
    // PrgSwimming; the cases pair them with SW_MA.
    UI::programOf<UI::PrgSwimming>(race)->setIsUsingBibNumbers(true);
}
void laneFrom0(Printer&, UI::RunningRace& race)
{
    // Shifts the printed lane down by one: an Aux of 6 is expected on paper as Ln5.
    UI::programOf<UI::PrgSwimming>(race)->setIsLaneNumberFrom0(true);
}
void showInfo(Printer&, UI::RunningRace& race)
{
    // Needs a race whose program is PrgTrainingLight, here TL_TR, for the same reason as the
    // swimming setups.
    UI::programOf<UI::PrgTrainingLight>(race)->setIsShowInfo(true);
}

// A race of a configuration in a race file, attached to a printer whose
// paper the test reads.
class EventLinesTest : public Kx::Qiv3::Test::RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        // The names belong to CoreContext and not to this fixture, so they outlast a test unless
        // TearDown empties them. Their inner and trailing blanks matter, since the expected lines
        // cut them by character: both names are 11 characters long.
        UI::CoreContext::setPhysicalChannelNames(
            {{int(StartLine), QStringLiteral("Line  Start")}, {int(LapLine), QStringLiteral("Line  Lap  ")}});
    }

    void TearDown() override
    {
        // The race has to be closed before the base class tears down its own part, which is the
        // reverse of the order in SetUp.
        closeFixture();
        UI::CoreContext::setPhysicalChannelNames({});
        RaceFileTest::TearDown();
    }

    // Gives each table case a new race and a printer in a known state, and can be called
    // repeatedly within one test. The order matters: the old race goes first, then the new one is
    // opened, registered with CoreContext and attached to the printer, and the case's own setup
    // comes last.
    void openFixture(const char* configuration, const RaceSetup& setup = {})
    {
        closeFixture();
        stored = storeRace(QString::fromLatin1(configuration));
        // release() hands ownership over to the shared pointer, which CoreContext is given too.
        // The printer gets a bare pointer and so must be detached before the race goes away.
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        printer.setRunningRace(race.data());
        // The printer lives as long as the test, not the case, so a setting made by one table row
        // would leak into the next without these four resets.
        printer.setIsReducedPrintout(false);
        printer.setIsNamePrintoutEnabled(false);
        printer.setIsNationPrintoutEnabled(false);
        printer.setIsPrintCrono(true);
        // Runs last so that it can override the resets and already finds the race attached to the
        // printer.
        if (setup)
            setup(printer, *race);
    }

    void closeFixture()
    {
        // Makes the call harmless when no race is open, as on the first openFixture of a test or
        // in the TearDown of a test that opened none.
        if (!race)
            return;
        // Printer and CoreContext let go of the race before it is closed, so neither is left
        // pointing at a closed one.
        printer.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
        close(race);
    }

    // The row carries the id of the race open now. Since openFixture stores a new race for each
    // case, the same bibs can be stored again in a loop. The tests store their athletes first and
    // call openAthletes afterwards.
    void storeAthlete(uint bib, const QString& surname, const QString& name, const QString& nation)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {key(), race->idRace(), bib, surname, name, nation});
    }
    // The race takes ownership of the model, which in turn holds a bare pointer back to the race,
    // so the model must not outlive it.
    void openAthletes() { race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data())); }

    // Writes a row for the events model to read. Flags, row order and run come from the fields as
    // they are; an absent time becomes NULL and aux and extra are left out.
    void storeEvent(const EventFields& fields)
    {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {key(), race->idRace(), fields.row, fields.bib, fields.run,
              fields.ticks ? QVariant(*fields.ticks) : QVariant(), fields.physical, fields.channel, fields.flags});
    }
    void openEvents() { race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data())); }

    // The paper's lines, joined by "|" for readable failures; the receipt
    // is saved for a person to look at.
    std::string printedLines(const QString& name)
    {
        // Saved before the caller compares anything, so the receipt of a failing case is there to
        // look at as well. The name must differ from case to case or a later receipt would take
        // its place.
        paper.save(name);
        return joined(paper.lines());
    }
    static std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

    Entities::EntityPtr<Entities::Race> stored;
    // Declared ahead of the printer: members are destroyed in reverse, so the race object outlives
    // the printer that was given its address.
    QSharedPointer<UI::RunningRace> race;
    Printer printer;
    // Bound to the printer in its initializer, so it has to be declared after it. It collects
    // output until clear() is called, which is why the loops clear it between cases.
    PaperRecorder paper{printer};
};

// --- Codes and labels ---

TEST_F(EventLinesTest, KindCodesInBothPrintouts)
{
    openFixture("SI_AS");
    const struct
    {
        // The reduced letters are not unique: F serves both not finished and forerunner, and S
        // serves skipped, skipped lap and swimming start. EventKindCount, one past the real kinds,
        // must give an empty text in both printouts.
        uint kind;
        const char* normal;
        const char* reduced;
    } cases[] = {
        {PrintOutput::TimeOfDayKind, "TD", "C"},      {PrintOutput::AnnulledKind, "AN", "A"},
        {PrintOutput::NotStartedKind, "NS", "P"},     {PrintOutput::NotFinishedKind, "NF", "F"},
        {PrintOutput::SubstituteKind, "SU", "O"},     {PrintOutput::ChronoCorrectionKind, "CC", "K"},
        {PrintOutput::SkippedKind, "SK", "S"},        {PrintOutput::SkippedLapKind, "SL", "S"},
        {PrintOutput::DisqualifiedKind, "DQ", "Q"},   {PrintOutput::ChronoWithoutNumberKind, "CN", "N"},
        {PrintOutput::AutostartKind, "AS", "U"},      {PrintOutput::GroupStartKind, "TG", "G"},
        {PrintOutput::ForerunnerKind, "FO", "F"},     {PrintOutput::SwimmingStartKind, "St", "S"},
        {PrintOutput::MissedGateKind, "MG", "M"},     {PrintOutput::EventKindCount, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Set anew in each round, because the round before left the printer on the reduced
        // printout.
        printer.setIsReducedPrintout(false);
        EXPECT_EQ(printer.getEventKindString(c.kind).toStdString(), c.normal);
        printer.setIsReducedPrintout(true);
        EXPECT_EQ(printer.getEventKindString(c.kind).toStdString(), c.reduced);
    }
}

TEST_F(EventLinesTest, EventTypeLabelsInBothPrintouts)
{
    const struct
    {
        // The race type takes part in the label: NA_FLAG on a stop gives "DNF" in SI_AS but stays
        // "STOP" in SJ_SJ, and NP_FLAG gives "DNS G" in GS_MA on channel 0 but plain "DNS" on
        // channel 3. ANN_FLAG leaves the lap label alone.
        const char* configuration;
        uint channel;
        qint64 flags;
        const char* normal;
        // The reduced column is two characters wide and has room for one digit: lap 9 gives "L9",
        // while lap 12 is expected as "L" and a blank.
        const char* reduced;
    } cases[] = {
        {"SI_AS", Stop, NA_FLAG, "DNF  ", "NF"},
        {"SJ_SJ", Stop, NA_FLAG, "STOP ", "SP"},
        {"SI_AS", 0, NP_FLAG, "DNS  ", "NS"},
        {"GS_MA", 0, NP_FLAG, "DNS G", "NS"},
        {"GS_MA", 3, NP_FLAG, "DNS  ", "NS"},
        {"SI_AS", 0, START_BIT_FLAG, "START", "ST"},
        {"SI_AS", Qiv3Enum::MissedGateChannel, 0, "MISSG", "MG"},
        {"SI_AS", Manual, 0, "MANU ", "MN"},
        {"SI_AS", Qiv3Enum::QLAP_GENERIC, 0, "L GEN", "LG"},
        {"SI_AS", Qiv3Enum::QNO_LOGICAL_CHANNEL, 0, "     ", "  "},
        {"SI_AS", Qiv3Enum::QNOT_ASSIGNED, 0, "     ", "  "},
        {"SI_AS", Stop, STOP_BIT_FLAG, "STOP ", "SP"},
        {"SI_AS", 1, ANN_FLAG, "L 1", "L1"},
        {"SI_AS", 9, LAP_BIT_FLAG, "L 9", "L9"},
        {"SI_AS", 12, LAP_BIT_FLAG, "L 12", "L "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " " + std::to_string(c.channel));
        // Also puts the printer back on the normal printout, which the first expectation below
        // relies on.
        openFixture(c.configuration);
        EXPECT_EQ(printer.getEventTypeString(c.channel, uint(c.flags)).toStdString(), c.normal);
        printer.setIsReducedPrintout(true);
        EXPECT_EQ(printer.getEventTypeString(c.channel, uint(c.flags)).toStdString(), c.reduced);
    }
}

TEST_F(EventLinesTest, TimeLineLabelsByRace)
{
    const struct
    {
        const char* configuration;
        RaceSetup setup;
        // Split channels are counted from QMAX_LAP_NUMBER, so QMAX_LAP_NUMBER + 2 is "SPLIT  2".
        // Numbers are right-aligned in three places and may grow beyond them: 3 gives "LAP  3" and
        // 61440 gives "LAP61440". In the vintage rows channels 4 and 18 fit channel / 2 + 1 with
        // the last digit kept: 3, and 10 shown as 0.
        uint channel;
        qint64 flags;
        // Matters for an annulled vintage tube: channel 4 with ANN_FLAG gives a single blank when
        // this is set and "T3" when it is not.
        bool isTubeBlank;
        const char* label;
    } cases[] = {
        {"PC_AS", vintage, 3, 0, false, "M"},
        {"PC_AS", vintage, 4, 0, false, "T3"},
        {"PC_AS", vintage, 18, 0, false, "T0"},
        {"PC_AS", vintage, 4, ANN_FLAG, true, " "},
        {"PC_AS", vintage, 4, ANN_FLAG, false, "T3"},
        {"SI_AS", {}, 0, 0, false, "START"},
        {"SI_AS", {}, Qiv3Enum::QSWIMMING_BALANCE, 0, false, "SPD"},
        {"SI_AS", {}, Qiv3Enum::QSWIMMING_LAP_REMOVED, 0, false, "-"},
        {"SI_AS", {}, Qiv3Enum::QSWIMMING_LAP_ADDED, 0, false, "+"},
        {"SI_AS", {}, Qiv3Enum::MissedGateChannel, 0, false, "MISS G"},
        {"SI_AS", {}, Qiv3Enum::CountdownChannel, 0, false, "COUNTD"},
        {"SI_AS", {}, Manual, 0, false, "MANUAL"},
        {"SI_AS", {}, Qiv3Enum::QLAP_GENERIC, 0, false, "LAP G"},
        {"SI_AS", {}, Qiv3Enum::QNO_LOGICAL_CHANNEL, 0, false, ""},
        {"SI_AS", {}, Qiv3Enum::QAUX, 0, false, "AUX"},
        {"SI_AS", {}, Stop, 0, false, "STOP"},
        {"SI_AS", {}, Qiv3Enum::QMAX_LAP_NUMBER + 2, 0, false, "SPLIT  2"},
        {"SS_AB", {}, Qiv3Enum::QMAX_LAP_NUMBER + 5, QPISTA_R, false, "SPLIT  5"},
        {"VT_TR", {}, 3, 0, false, "TR  3"},
        {"SI_AS", {}, 3, 0, false, "LAP  3"},
        {"SI_AS", {}, 61440, 0, false, "LAP61440"},
        {"SI_AS", {}, Qiv3Enum::QSTART2, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " " + std::to_string(c.channel));
        openFixture(c.configuration, c.setup);
        EXPECT_EQ(printer.getChannelLabelString(c.channel, uint(c.flags), c.isTubeBlank).toStdString(), c.label);
    }
}

// --- Event lines ---

struct LineCase
{
    const char* name;
    const char* configuration;
    RaceSetup setup;
    EventFields event;
    // boost::none leaves it to the printer to derive the kind from the flags, bib and race; a
    // value replaces that choice, as in the case that prints a plain start as "SU".
    boost::optional<uint> kind;
    uint options;
    // The paper is 24 characters wide. A reduced line fills it exactly, so the line end after it
    // leaves an empty second line; the normal layout's second line has 23 characters and leaves
    // none. An empty list means that nothing may be printed.
    QStringList paper;
};

TEST_F(EventLinesTest, EventLinesByLayoutAndKind)
{
    // The events below are copies of one another with a few fields changed, so a change to start,
    // tube or laneTouch carries over to those made from it.
    EventFields start;
    EventFields annulledLap = start;
    annulledLap.channel = 1;
    annulledLap.flags = LAP_BIT_FLAG | ANN_FLAG;
    annulledLap.physical = LapLine;
    EventFields withoutBib = start;
    withoutBib.bib = 0;
    EventFields skippedWithoutBib = withoutBib;
    // The status is what gets this event printed. Without a bib a plain start in SI_AS prints
    // nothing, but with SKIPPED_FLAG it prints "SK" and an empty bib column.
    skippedWithoutBib.flags |= SKIPPED_FLAG;
    EventFields keyboardStop = start;
    keyboardStop.row = 41;
    keyboardStop.channel = Stop;
    // KEYB_FLAG turns the code into "CC" and marks the line: "*M" takes the last columns of the
    // channel name, which shrinks to "Lin", and the reduced line puts "*" in the blank before the
    // time.
    keyboardStop.flags = STOP_BIT_FLAG | KEYB_FLAG;
    EventFields tube = start;
    tube.bib = 7;
    tube.channel = 4;
    tube.flags = LAP_BIT_FLAG;
    EventFields annulledTube = tube;
    annulledTube.flags |= ANN_FLAG;
    EventFields manualTube = tube;
    // Channel 5 shares number 3 with the tube on channel 4, but prints as "M3" with a "*" for the
    // keyboard instead of "T3".
    manualTube.channel = 5;
    manualTube.flags |= KEYB_FLAG;
    manualTube.bib = 0;
    EventFields manual = start;
    manual.bib = 3;
    manual.channel = Manual;
    manual.flags = 0;
    EventFields secondPhase = start;
    // In SJ_SJ run 102 prints as "R3 P2" on the event line and as "Run   N.3" on the number line.
    secondPhase.run = 102;
    secondPhase.row = 8;
    EventFields heatStart = start;
    heatStart.bib = 1;
    heatStart.run = 2;
    EventFields laneTouch = start;
    // With laneBibs set, a bib of 30004 is read as lane 4 and printed as "Ln4" instead of a
    // number.
    laneTouch.bib = 30004;
    laneTouch.channel = 1;
    laneTouch.flags = LAP_BIT_FLAG;
    EventFields auxLane = laneTouch;
    auxLane.bib = 15;
    // The lane comes from Aux here and bib 15 does not appear: 6 becomes "Ln5" because laneFrom0
    // counts the lanes from 0.
    auxLane.aux = 6;
    EventFields untimed = start;
    untimed.ticks = boost::none;
    // A status without a time is valid in the normal layout: the second line ends after the bib,
    // as "NS 12" and blanks. The layouts that need a time are tested separately below.
    untimed.flags = NP_FLAG;
    EventFields radioB = start;
    radioB.physical = SecondReceiver;

    const LineCase cases[] = {
        {"single start, normal", "SI_AS", {}, start, boost::none, 0,
         {"#1     R1   START Line  ", "TD 12    10:15:30.25_00"}},
        {"single start, reduced", "SI_AS", reduced, start, boost::none, 0, {"C12  R1 ST 10:15:30.2500", ""}},
        {"annulled lap, normal", "SI_AS", {}, annulledLap, boost::none, 0,
         {"#1     R1     L 1 Line  ", "AN 12    10:15:30.25_00"}},
        {"annulled lap, reduced", "SI_AS", reduced, annulledLap, boost::none, 0, {"A12  R1 L1 10:15:30.2500", ""}},
        {"the caller's kind", "SI_AS", {}, start, uint(PrintOutput::SubstituteKind), 0,
         {"#1     R1   START Line  ", "SU 12    10:15:30.25_00"}},
        {"no bib, no status: nothing", "SI_AS", {}, withoutBib, boost::none, 0, {}},
        {"no bib, skipped", "SI_AS", {}, skippedWithoutBib, boost::none, 0,
         {"#1     R1   START Line  ", "SK       10:15:30.25_00"}},
        {"no bib in PC online", "PC_ST", {}, withoutBib, boost::none, 0,
         {"#1     R1   START Line  ", "CN       10:15:30.2500"}},
        {"no bib, reduced", "SI_AS", reduced, withoutBib, boost::none, 0, {"N    R1 ST 10:15:30.2500", ""}},
        {"keyboard stop", "SI_AS", {}, keyboardStop, boost::none, 0,
         {"#42    R1   STOP  Lin *M", "CC 12    10:15:30.25_00"}},
        {"keyboard stop, reduced", "SI_AS", reduced, keyboardStop, boost::none, 0, {"K12  R1 SP*10:15:30.2500", ""}},
        {"group start", "GS_MA", {}, start, boost::none, 0, {"#1     R1   START Line  ", "TG 12    10:15:30.25_00"}},
        {"vintage tube", "PC_AS", vintage, tube, boost::none, 0, {"    7 T3  10:15:30.2500"}},
        {"vintage tube annulled", "PC_AS", vintage, annulledTube, boost::none, 0, {"  ANN T3  10:15:30.2500"}},
        {"vintage manual line without bib", "PC_AS", vintage, manualTube, boost::none, 0, {"      M3* 10:15:30.2500"}},
        {"vintage keeps its layout when reduced", "PC_AS", vintageReduced, tube, boost::none, 0,
         {"    7 T3  10:15:30.2500"}},
        {"manual impulse", "SI_AS", {}, manual, uint(PrintOutput::ChronoWithoutNumberKind), 1,
         {"CN 3     Line  Start", "    MANU  10:15:30.25_00", "", ""}},
        {"show jumping second phase", "SJ_SJ", {}, secondPhase, boost::none, 0,
         {"#9     R3 P2 START Line ", "TD 12    10:15:30.25_00"}},
        {"swimming heat start", "SW_MA", [](Printer&, UI::RunningRace& r) {
             // The heat number lives in the worker's race memory.
             UI::PrgSwimming* program = UI::programOf<UI::PrgSwimming>(r);
             program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
             // Gives heat 5 to run 2, the run of heatStart, so that its start prints "Ht5" where
             // the bib would stand.
             program->setHeat(2, 5);
         }, heatStart, boost::none, 0, {"#1     R2   START Line  ", "St Ht5   10:15:30.25_00"}},
        {"swimming lane of a lane bib", "SW_MA", laneBibs, laneTouch, boost::none, 0,
         {"#1     R1     L 1 Line  ", "TD Ln4   10:15:30.25_00"}},
        {"swimming lane from Aux, lanes from 0", "SW_MA", laneFrom0, auxLane, boost::none, 0,
         {"#1     R1     L 1 Line  ", "TD Ln5   10:15:30.25_00"}},
        {"radio B on the delaying edition", "SI_AS", varnok, radioB, boost::none, 0,
         {"#1     R1   START RAD.B ", "TD 12    10:15:30.25_00"}},
        {"an untimed status prints no time", "SI_AS", {}, untimed, boost::none, 0,
         {"#1     R1   DNS   Line  ", "NS 12    "}},
        {"times of day off: nothing", "SI_AS", [](Printer& p, UI::RunningRace&) {
             p.setIsPrintCrono(false);
         }, start, boost::none, 0, {}},
        {"times of day off, printed anyway", "SI_AS", [](Printer& p, UI::RunningRace&) {
             // The same switch as in the case before, but PrintAlways in the options overrides it
             // and the full line is expected.
             p.setIsPrintCrono(false);
         }, start, boost::none, PrintOutput::PrintAlways, {"#1     R1   START Line  ", "TD 12    10:15:30.25_00"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, c.setup);
        // Drops whatever earlier cases left on the paper, so that the comparison sees this one
        // line.
        paper.clear();
        printer.printEventLine(eventOf(c.event), c.kind, c.options);
        EXPECT_EQ(printedLines(QStringLiteral("eventline-") + QString::fromLatin1(c.name).replace(' ', '-')), joined(c.paper));
        printer.setIsPrintCrono(true);
    }
}

TEST_F(EventLinesTest, TheDateFollowsTheTimeOnTheNextPaperLine)
{
    openFixture("SI_AS");
    // The default time is 36930.25 seconds with no day part. Counted from the epoch it falls on
    // the first day, hence the date 01/01/1970.
    printer.printEventLine(eventOf({}), boost::none, PrintOutput::PrintAlways | PrintOutput::PrintDate);
    paper.save(QStringLiteral("eventline-date"));
    const QStringList lines = paper.lines();
    // Stops the test here if the paper is too short, since at() below requires a valid index.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(1).toStdString(), "TD 12    10:15:30.25_00 ") << "the blanks fill the line up";
    EXPECT_EQ(lines.at(2).toStdString(), "         01/01/1970") << "and move the date to the next line";
    // The time line has 23 of 24 characters. Ten blanks follow it: one fills the line and the
    // other nine indent the date on the next. The loop checks that they were sent as one piece
    // with the large line feed set.
    bool blanksFeed = false;
    for (const PaperRecorder::Piece& piece : paper.pieces())
        blanksFeed = blanksFeed || (piece.text == QString(10, QLatin1Char(' ')) && piece.largeLF);
    EXPECT_TRUE(blanksFeed);
}

TEST_F(EventLinesTest, LayoutsThatNeedTheTimeEndTheLineOfAnUntimedEventAndLetTheTimingGoOn)
{
    EventFields untimed;
    untimed.ticks = boost::none;
    EventFields untimedManual = untimed;
    untimedManual.channel = Manual;
    const struct
    {
        const char* name;
        const char* configuration;
        RaceSetup setup;
        // Each layout here puts the time in a place it cannot leave out, unlike the normal line
        // without a date, so a missing time breaks the line off halfway.
        EventFields event;
        uint options;
    } cases[] = {
        {"reduced", "SI_AS", reduced, untimed, 0},
        {"manual", "SI_AS", {}, untimedManual, 0},
        {"vintage", "PC_AS", vintage, untimed, 0},
        {"with the date", "SI_AS", {}, untimed, PrintOutput::PrintDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, c.setup);
        paper.clear();
        // The failure has to stay inside the printer: an exception that got out would reach the
        // code that is taking the times.
        EXPECT_NO_THROW(printer.printEventLine(eventOf(c.event), boost::none, c.options));
        ASSERT_FALSE(paper.pieces().isEmpty());
        EXPECT_EQ(paper.pieces().last().text.toStdString(), "\r\n") << "the line is ended";
        // Another thread prints at once: the failed line left the lock free.
        std::thread([this] {
            // Must come from a second thread, because a recursive lock would let this one print
            // again even while still held. If the lock were kept, the join would not return.
            printer.printText(Printer::TextMode, Printer::TextAttribute, QStringLiteral("next"));
        }).join();
        // "next" standing alone on its line also shows that the broken line was closed and did not
        // run into it.
        EXPECT_EQ(paper.lines().last().toStdString(), "next");
    }
}

// --- Number and name lines ---

TEST_F(EventLinesTest, NumberLines)
{
    const struct
    {
        const char* name;
        const char* configuration;
        RaceSetup setup;
        uint bib;
        // Run 0 drops the run part and leaves "N 12" with its padding.
        uint run;
        bool isForerunner;
        int lineEnd;
        // Lets a caller suppress the name although the printer has names switched on; the line
        // then has the same form as with names off.
        bool isNameWanted;
        QString info;
        // The expected return value. It is false for bib 0, which puts nothing on paper, and true
        // even for an athlete who is not in the table, whose name field prints as blanks.
        bool printed;
        // The name gets 15 characters after the 8 of the number, and the run moves to the next
        // line. Longer names are cut to 14 and a full stop: "ITA ROSSI Mari." The surname is put
        // in capitals and the first name gets a capital letter.
        QStringList paper;
    } cases[] = {
        {"bib 0", "SI_AS", {}, 0, 1, false, 0, true, {}, false, {}},
        {"run 0", "SI_AS", {}, 12, 0, false, 0, true, {}, true, {"N 12    "}},
        {"run 2", "SI_AS", {}, 12, 2, false, 0, true, {}, true, {"N 12     Run   N.2  "}},
        {"forerunner", "SI_AS", {}, 3, 1, true, 0, true, {}, true, {"F 3      Run   N.1  "}},
        {"paper feed after", "SI_AS", {}, 12, 1, false, PrintOutput::PaperFeed, true, {}, true,
         {"N 12     Run   N.1  ", ""}},
        {"line end after", "SI_AS", {}, 12, 1, false, PrintOutput::CrLf, true, {}, true,
         {"N 12     Run   N.1  ", ""}},
        {"second phase run", "SJ_SJ", {}, 12, 102, false, 0, true, {}, true, {"N 12     Run   N.3  "}},
        {"name", "SI_AS", names, 12, 1, false, 0, true, {}, true, {"N 12    ROSSI Mario%   ", " Run   N.1  "}},
        {"name not wanted", "SI_AS", names, 12, 1, false, 0, false, {}, true, {"N 12     Run   N.1  "}},
        {"name and nation", "SI_AS", namesAndNations, 12, 1, false, 0, true, {}, true,
         {"N 12    ITA ROSSI Mari.", " Run   N.1  "}},
        {"long name cut", "SI_AS", names, 13, 1, false, 0, true, {}, true, {"N 13    ПЕТРОВА-СИДОРО.", " Run   N.1  "}},
        {"forerunner's name", "SI_AS", names, 3, 0, true, 0, true, {}, true, {"F 3     Forerunner"}},
        {"missing athlete", "SI_AS", names, 99, 0, false, 0, true, {}, true, {"N 99                   "}},
        {"training info", "TL_TR", showInfo, 12, 1, false, 0, true, QStringLiteral("100% ok"), true,
         {"N 12     Run   N.1  ", "Info: 100% ok"}},
        {"training info off", "TL_TR", {}, 12, 1, false, 0, true, QStringLiteral("100% ok"), true,
         {"N 12     Run   N.1  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, c.setup);
        // The percent sign checks that names are printed as plain text: it must reach the paper
        // unchanged and not be taken for a format. "100% ok" does the same for the training info.
        storeAthlete(12, QStringLiteral("Rossi"), QStringLiteral("mario%"), QStringLiteral("ITA"));
        storeAthlete(13, QStringLiteral("Петрова-Сидорова"), QStringLiteral("Анна"), QStringLiteral("RUS"));
        openAthletes();
        paper.clear();
        EventFields fields;
        // The info travels as JSON in the event's extra data and is inserted without escaping, so
        // the texts in the table must be free of quotes and backslashes.
        fields.extra = c.info.isEmpty() ? QString() : QStringLiteral("{\"Info\":\"%1\"}").arg(c.info);
        EXPECT_EQ(printer.printNumberLine(c.bib, c.run, c.isForerunner, c.lineEnd, eventOf(fields), c.isNameWanted),
                  c.printed);
        EXPECT_EQ(printedLines(QStringLiteral("numberline-") + QString::fromLatin1(c.name).replace(' ', '-')),
                  joined(c.paper));
    }
}

TEST_F(EventLinesTest, NameLines)
{
    const struct
    {
        const char* name;
        RaceSetup setup;
        uint bib;
        int lineEnd;
        bool printed;
        // This test compares the pieces sent to the printer and not the paper lines, because a
        // full line and a full line with "\r\n" are the difference it is after. Alone on a line, a
        // name has all 24 characters: the cut one keeps 23 and a full stop.
        QStringList pieces;
    } cases[] = {
        {"names off", {}, 12, PrintOutput::CrLf, false, {}},
        {"bib 0", names, 0, PrintOutput::CrLf, false, {}},
        // A fitted name fills the line: the paper moves on by itself.
        {"line end", names, 12, PrintOutput::CrLf, true, {"ROSSI Mario%            "}},
        {"paper feed", names, 12, PrintOutput::PaperFeed, true, {"ROSSI Mario%            ", "\r\n"}},
        {"with nation", namesAndNations, 12, PrintOutput::PaperFeed, true, {"ITA ROSSI Mario%        ", "\r\n"}},
        {"cut name", names, 14, PrintOutput::CrLf, true, {"VERYLONGSURNAMEXX Maria."}},
        {"no line end", names, 12, PrintOutput::NoLineEnd, true, {"ROSSI Mario%            "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture("SI_AS", c.setup);
        storeAthlete(12, QStringLiteral("Rossi"), QStringLiteral("mario%"), QStringLiteral("ITA"));
        storeAthlete(14, QStringLiteral("Verylongsurnamexx"), QStringLiteral("mariannina"), QStringLiteral("ITA"));
        openAthletes();
        paper.clear();
        EXPECT_EQ(printer.printAthleteName(c.bib, 1, c.lineEnd), c.printed);
        QStringList texts;
        for (const PaperRecorder::Piece& piece : paper.pieces())
            texts.append(piece.text);
        EXPECT_EQ(joined(texts), joined(c.pieces));
        paper.save(QStringLiteral("nameline-") + QString::fromLatin1(c.name).replace(' ', '-'));
    }
}

// --- Time lines and result blocks ---

struct TimesCase
{
    const char* name;
    RaceSetup setup;
    // Decides about the number line by itself: 0 leaves it out although the record made by timesOf
    // still carries bib 12.
    uint bib;
    bool isStop;
    UI::EventTimes record;
    bool printed;
    QStringList paper;
};

// Sets what all the records share and then calls fill, which may overwrite any of it. Times that
// fill leaves alone keep the defaults of EventTimes.
UI::EventTimes timesOf(uint run, uint channel, const std::function<void(UI::EventTimes&)>& fill)
{
    UI::EventTimes record;
    record.bibNumber = 12;
    record.run = run;
    record.logicalChannel = channel;
    fill(record);
    return record;
}

TEST_F(EventLinesTest, TimeLinesOfAResult)
{
    constexpr qint64 Second = TicksPerSecond;
    // 65 s and 21500 ticks (0.43 s) print as 1:05.43, 125 s as 2:05.00 and 250 s as 4:10.00. As
    // the three differ, the paper shows which one each line took: the T lines the total time, the
    // R lines the net time of the run.
    const auto lapTimes = [](UI::EventTimes& r) {
        r.lapTime = 65 * Second + 21500;
        r.netTime = 125 * Second;
        r.totalTime = 250 * Second;
    };
    // The cumulative line depends on lap and run. Lap 1 of run 1 has none, later runs show the
    // run's net time (SLR, STOP R), and run 1 or showTotal brings the total (SLT, STOP T).
    const TimesCase cases[] = {
        {"nothing to print", {}, 12, false, timesOf(1, 1, [](UI::EventTimes& r) { r.averageSpeed = 20.0; }), false,
         {}},
        {"first lap of the first run", {}, 12, false, timesOf(1, 1, lapTimes), true,
         {"N 12     Run   N.1  ", "   LAP  1     1:05.43", ""}},
        {"first lap of run 2 with totals shown", showTotal, 12, false, timesOf(2, 1, lapTimes), true,
         {"N 12     Run   N.2  ", "   LAP  1     1:05.43", "   SLT  1     4:10.00", ""}},
        {"third lap of run 2", {}, 12, false, timesOf(2, 3, lapTimes), true,
         {"N 12     Run   N.2  ", "   LAP  3     1:05.43", "   SLR  3     2:05.00", ""}},
        {"stop of run 1", {}, 12, true, timesOf(1, Stop, lapTimes), true,
         {"N 12     Run   N.1  ", "   LAP  F     1:05.43", "   STOP T     4:10.00", ""}},
        {"stop of run 2 without a bib line", {}, 0, true, timesOf(2, Stop, lapTimes), true,
         {"   LAP  F     1:05.43", "   STOP R     2:05.00"}},
        {"negative split of lap 1, only seconds", onlySeconds, 12, false,
         timesOf(2, 1, [](UI::EventTimes& r) { r.netTime = -75000; }), true, {"N 12     Run   N.2  ", "   SLR  1-       1.50", ""}},
        {"radio speed", {}, 12, false, timesOf(2, 3, [](UI::EventTimes& r) {
             // With a radio speed given, the speed is printed and the time it was measured over is
             // not. The record in the next case has no radio speed and prints that time instead.
             r.radioSpeedTime = 2 * Second;
             r.radioSpeed = 54.321;
         }), true, {"N 12     Run   N.2  ", "   RSpe = 54.321 kmh", ""}},
        {"time speed, lap and average speeds", {}, 12, false, timesOf(2, 3, [](UI::EventTimes& r) {
             // 2 s and 1500 ticks print as 2.0300; this line has four decimals where the lap and
             // split times have two.
             r.radioSpeedTime = 2 * Second + 1500;
             r.lapTime = 30 * Second;
             r.lapSpeed = 61.5;
             r.averageSpeed = 58.25;
         }), true,
         {"N 12     Run   N.2  ", "   LAP  3       30.00", "   TsLAP  3      2.0300", "   LSpe = 61.500 kmh",
          "   ASpe = 58.250 kmh", ""}},
        {"a lap over two days", {}, 0, false, timesOf(2, 3, [](UI::EventTimes& r) {
             // Whole days are taken out of the time and put on a line of their own: 51 hours give
             // 3:00:00.00 and "+2 dd". The product exceeds 32 bits, which works because Second is
             // a qint64.
             r.lapTime = 2 * 24 * 3600 * Second + 3 * 3600 * Second;
         }), true, {"   LAP  3  3:00:00.00   ", "            +2 dd"}},
    };
    for (const TimesCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture("SI_AS", c.setup);
        paper.clear();
        EXPECT_EQ(printer.printEventTimes(c.bib, c.isStop, &c.record), c.printed);
        EXPECT_EQ(printedLines(QStringLiteral("eventtimes-") + QString::fromLatin1(c.name).replace(' ', '-')),
                  joined(c.paper));
    }
    // A missing record is reported as nothing printed, even though a bib is given.
    EXPECT_FALSE(printer.printEventTimes(12, false, nullptr));
}

// Bib 12's start, two laps and stop in run 1, among another bib's events, an
// annulled lap and a lap of run 2.
class ResultBlockTest : public EventLinesTest
{
protected:
    void openBlockFixture(const RaceSetup& setup = {})
    {
        openFixture("SI_AS", setup);
        // Captured by reference and raised on each call, so the order of the store calls below is
        // the RowIndex order of the events.
        qlonglong row = 0;
        const auto store = [&](qlonglong bib, qlonglong run, qlonglong channel, qint64 flags, qint64 seconds) {
            EventFields fields;
            fields.row = row++;
            fields.bib = bib;
            fields.run = run;
            fields.channel = channel;
            fields.flags = flags;
            fields.ticks = Morning + seconds * TicksPerSecond;
            storeEvent(fields);
        };
        store(12, 1, 0, START_BIT_FLAG, 0);
        store(13, 1, 0, START_BIT_FLAG, 10);
        store(12, 1, 1, LAP_BIT_FLAG, 30);
        // If this event counted, the block would show laps of 10 and 15 seconds in place of the
        // single 25.00 from 30 to 55. The lap of run 2 at 50 seconds would likewise split that lap
        // if runs were mixed.
        store(12, 1, 2, LAP_BIT_FLAG | ANN_FLAG, 40);
        store(13, 1, 1, LAP_BIT_FLAG, 45);
        store(12, 2, 1, LAP_BIT_FLAG, 50);
        store(12, 1, 2, LAP_BIT_FLAG, 55);
        store(12, 1, Stop, STOP_BIT_FLAG, 80);
        // Comes after the last insert, so that the model is created with all eight rows already
        // stored.
        openEvents();
    }
};

TEST_F(ResultBlockTest, TheBlockOfABibInARun)
{
    openBlockFixture();
    // The laps are differences between bib 12's own events at 0, 30, 55 and 80 seconds: 30, 25 and
    // 25. The split after lap 2 is 55 and the stop total 80, printed as 1:20.00. Lap 1 has no
    // split line, as its split would equal the lap.
    printer.printEventResult(12, 1, true);
    EXPECT_EQ(printedLines(QStringLiteral("eventresult-bib12")),
              joined(QStringList{"N 12     Run   N.1  ", "   LAP  1       30.00", "   LAP  2       25.00", "   SLT  2       55.00",
                           "   LAP  F       25.00", "   STOP T     1:20.00", ""}));
    paper.clear();
    printer.printEventResult(12, 1, false);
    EXPECT_EQ(printedLines(QStringLiteral("eventresult-bib12-without-number")),
              joined(QStringList{"   LAP  1       30.00", "   LAP  2       25.00", "   SLT  2       55.00",
                           "   LAP  F       25.00", "   STOP T     1:20.00", ""}));
    paper.clear();
    // The number line is asked for here too, so empty paper shows that it is not sent ahead of a
    // block that turns out empty.
    printer.printEventResult(77, 1, true);
    EXPECT_TRUE(paper.pieces().isEmpty()) << "a bib without events prints nothing";
}

// Eight timing threads print event lines while another prints result
// blocks: each line and each block reaches the paper in one piece.
TEST_F(ResultBlockTest, LinesAndBlocksFromManyThreadsStayWhole)
{
    openBlockFixture();
    constexpr int LineThreads = 8;
    constexpr int Repeats = 25;
    // Records what one call sends when nothing else is printing. These sequences are the patterns
    // that the output of the threads is later cut into. It clears the paper first, so each pattern
    // holds that call alone.
    const auto piecesOf = [this](const std::function<void()>& print) {
        paper.clear();
        print();
        QStringList texts;
        for (const PaperRecorder::Piece& piece : paper.pieces())
            texts.append(piece.text);
        return texts;
    };
    std::vector<EventPtr> events;
    std::vector<QStringList> linePieces;
    for (int t = 0; t < LineThreads; ++t) {
        EventFields fields;
        // Rows 100 to 107 and bibs 200 to 207 make the eight lines differ on paper, which the
        // search by first piece below depends on.
        fields.row = 100 + t;
        fields.bib = 200 + t;
        events.push_back(eventOf(fields));
        linePieces.push_back(piecesOf([&] { printer.printEventLine(events.back(), boost::none, 0); }));
    }
    const QStringList blockPieces = piecesOf([this] { printer.printEventResult(12, 1, true); });
    // first() is called on this list below and needs at least one element.
    ASSERT_FALSE(blockPieces.isEmpty());

    // Removes the reference printouts, which would otherwise be counted with those of the threads.
    paper.clear();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < LineThreads; ++t) {
            // Each thread holds its own copy of the event pointer and prints the same event
            // repeatedly, so its output can be compared with one fixed pattern.
            threads.emplace_back([this, event = events[size_t(t)]] {
                for (int i = 0; i < Repeats; ++i)
                    printer.printEventLine(event, boost::none, 0);
            });
        }
        threads.emplace_back([this] {
            for (int i = 0; i < Repeats; ++i)
                printer.printEventResult(12, 1, true);
        });
        // All threads have to end before the paper is read; destroying a std::thread that has not
        // been joined would also terminate the program.
        for (std::thread& thread : threads)
            thread.join();
    }

    QStringList texts;
    for (const PaperRecorder::Piece& piece : paper.pieces())
        texts.append(piece.text);
    int blocks = 0;
    int lines = 0;
    // Walks the pieces one unit at a time: at stands on the first piece of a line or block, finds
    // the pattern that begins with it, compares its full length and then jumps behind it. A
    // foreign piece in the middle makes the comparison fail.
    for (int at = 0; at < texts.size();) {
        const QStringList* expected = nullptr;
        if (texts.at(at) == blockPieces.first()) {
            expected = &blockPieces;
            ++blocks;
        } else {
            for (const QStringList& line : linePieces)
                expected = texts.at(at) == line.first() ? &line : expected;
            ++lines;
        }
        ASSERT_NE(expected, nullptr) << "a piece that starts nothing, at " << at;
        // mid() returns fewer pieces at the end of the list, so a unit that was cut short shows up
        // as a difference.
        ASSERT_EQ(joined(texts.mid(at, expected->size())), joined(*expected)) << "interleaved at piece " << at;
        at += int(expected->size());
    }
    // Whole units alone would not reveal missing ones, so the counts must match too: 25 blocks and
    // 8 * 25 = 200 lines.
    EXPECT_EQ(blocks, Repeats);
    EXPECT_EQ(lines, LineThreads * Repeats);
    paper.save(QStringLiteral("eventlines-threads"));
}

} // namespace eventlines_test
