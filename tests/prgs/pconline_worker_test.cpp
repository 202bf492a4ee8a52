// The PC-online worker on a real race file, its commands taken on the test's
// thread: impulses through the raw-event buffers in each configuration and
// bib mode, the duplicate check, the confirmation window and the impulses
// that wait for it, the skips and annulments, the station list and the
// start mode with its start light. Each case reads back the stored events
// (sqlite3), the serial status characters, the printout and the proposed
// bib.
#include "pconlinefixture.h"

#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "devices/sema.h"
#include "events/eventslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"

#include <QRecursiveMutex>
#include <QSignalSpy>

#include <atomic>
#include <thread>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::PcOnlineThread;
using UI::PrgPcOnline;
using P = Qiv3Enum;

constexpr qint64 T0 = 50000LL * 3600 * 10;

// An event stored before the case, as an earlier passage.
struct Earlier
{
    uint bib;
    uint run;
    uint channel;
    qint64 flags;
};

struct Impulse
{
    int buffer;
    qlonglong channel;
    qlonglong bib;
};

struct ImpulseCase
{
    const char* name;
    const char* code;
    POEnum::BibMode bibMode;
    int timeToConfirm;
    bool printImmediately;
    boost::optional<uint> proposed;
    std::vector<Earlier> earlier;
    Impulse impulse;
    // bib/run/channel/flags of the events stored after the case.
    std::string stored;
    // Bib and status character of each event sent.
    std::string sent;
    // The lines printed, joined by "|".
    std::string printed;
    bool pending;
    bool timerRunning;
    boost::optional<uint> proposedAfter;
};

void PrintTo(const ImpulseCase& c, std::ostream* os)
{
    *os << c.name;
}

const auto None = boost::none;
using B = POEnum;

// clang-format off
const ImpulseCase ImpulseCases[] = {
    // name                                     code     bib mode                  ttc print  proposed earlier                         impulse                stored                     sent    printed pending timer  proposed after
    {"plain passage without a bib",              "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, None,  {},                              {0, 0, 0},             "0/1/0/1",                 "00",    "#1     R1   START|CN       10:00:00.0000",   true,   false, None},
    {"plain passage takes the proposed bib",     "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 7u,    {},                              {0, 0, 0},             "7/1/0/1",                 "70",   "#1     R1   START|TD 7     10:00:00.0000",   true,   false, 7u},
    {"plain passage ignores the impulse's bib",  "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, None,  {},                              {0, 0, 12},            "0/1/0/1",                 "00",   "#1     R1   START|CN       10:00:00.0000",   true,   false, None},
    {"plain passage: the bib's next run",        "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 7u,    {{7, 1, 1, 2}},                  {0, 1, 0},             "7/1/1/2 7/2/1/1",         "70",   "#2     R2     L 1|TD 7     10:00:00.0000",   true,   false, 7u},
    {"a stop from the stop buffer",              "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 3u,    {},                              {1, 65535, 0},         "3/1/65535/4",             "30",   "#1     R1   STOP|TD 3     10:00:00.0000",   true,   false, 3u},
    {"a lap from the lap buffer",                "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 3u,    {},                              {2, 2, 0},             "3/1/2/2",                 "30",   "#1     R1     L 2|TD 3     10:00:00.0000",   true,   false, 3u},
    {"a special lap channel is no passage",      "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 3u,    {},                              {2, 65530, 0},         "",                        "",     "",   false,  false, 3u},
    {"the generic lap becomes the next lap",     "PC_ST", B::BIB_MODE_CLEAR_BIB,    6,  false, 3u,    {{3, 1, 0, 1}},                  {2, 65526, 0},         "3/1/0/1 3/1/1/2",         "30",   "#2     R1     L 1|TD 3     10:00:00.0000",   true,   false, 3u},
    {"bibs: the window holds the output",        "PC_BI", B::BIB_MODE_CLEAR_BIB,    6,  false, 7u,    {},                              {0, 0, 0},             "7/1/0/1",                 "",     "",   true,   true,  7u},
    {"bibs: printed at once when asked",         "PC_BI", B::BIB_MODE_CLEAR_BIB,    6,  true,  7u,    {},                              {0, 0, 0},             "7/1/0/1",                 "70",   "#1     R1   START|TD 7     10:00:00.0000",   true,   true,  7u},
    {"bibs: the impulse's bib first",            "PC_BI", B::BIB_MODE_INCREASE_BIB, 0,  false, 7u,    {},                              {0, 0, 12},            "12/1/0/1",                "120",  "#1     R1   START|TD 12    10:00:00.0000",   false,  false, 13u},
    {"bibs: the bib's next run",                 "PC_BI", B::BIB_MODE_MAINTAIN_BIB, 0,  false, 5u,    {{5, 1, 0, 1}, {5, 2, 0, 1}},    {0, 0, 0},             "5/1/0/1 5/2/0/1 5/3/0/1", "50",   "#3     R3   START|TD 5     10:00:00.0000",   false,  false, 5u},
    {"bibs: decrease from 3",                    "PC_BI", B::BIB_MODE_DECREASE_BIB, 0,  false, 3u,    {},                              {0, 0, 0},             "3/1/0/1",                 "30",   "#1     R1   START|TD 3     10:00:00.0000",   false,  false, 2u},
    {"bibs: decrease from 1 clears",             "PC_BI", B::BIB_MODE_DECREASE_BIB, 0,  false, 1u,    {},                              {0, 0, 0},             "1/1/0/1",                 "10",   "#1     R1   START|TD 1     10:00:00.0000",   false,  false, None},
    {"bibs: clear mode clears",                  "PC_BI", B::BIB_MODE_CLEAR_BIB,    0,  false, 4u,    {},                              {0, 0, 0},             "4/1/0/1",                 "40",   "#1     R1   START|TD 4     10:00:00.0000",   false,  false, None},
    {"bibs: no bib and an empty station list",   "PC_BI", B::BIB_MODE_CLEAR_BIB,    0,  false, None,  {},                              {0, 0, 0},             "0/1/0/1",                 "00",   "#1     R1   START|CN       10:00:00.0000",   false,  false, None},
    {"tubes: the impulse's bib on a first line", "PC_AS", B::BIB_MODE_CLEAR_BIB,   3,  false, None,  {},                              {0, 2, 12},            "12/1/2/1",                "120",  "", false, false, None},
    {"tubes: the proposed bib on the first tube","PC_AS", B::BIB_MODE_CLEAR_BIB,   3,  false, 9u,    {{9, 1, 0, 1}},                  {0, 0, 0},             "9/1/0/1 9/2/0/1",         "90",   "", false, false, None},
    {"start: the race's run, window running",    "PC_SA", B::BIB_MODE_INCREASE_BIB, 3,  false, 4u,    {},                              {0, 0, 0},             "4/1/0/1",                 "40",   "#1     R1   START|TD 4     10:00:00.0000",   true,   true,  4u},
    {"start: a started bib in its next run",    "PC_SA", B::BIB_MODE_INCREASE_BIB, 3,  false, 4u,    {{4, 1, 0, 1}},                  {0, 0, 0},             "4/1/0/1 4/2/0/1",         "40",   "#2     R2   START|TD 4     10:00:00.0000",   true,   true,  4u},
    {"start: a lap of the latest start",         "PC_SA", B::BIB_MODE_INCREASE_BIB, 3,  false, None,  {{8, 1, 0, 1}, {9, 1, 0, 1}},    {2, 1, 0},             "8/1/0/1 9/1/0/1 9/1/1/2", "90",   "#3     R1     L 1|TD 9     10:00:00.0000",   false,  false, None},
    {"start: the latest start lapped already",   "PC_SA", B::BIB_MODE_INCREASE_BIB, 3,  false, None,  {{9, 1, 0, 1}, {9, 1, 1, 2}},    {2, 1, 0},             "9/1/0/1 9/1/1/2 0/1/1/2", "00",   "#3     R1     L 1|CN       10:00:00.0000",   false,  false, None},
    {"start: a lap of another channel",          "PC_SA", B::BIB_MODE_INCREASE_BIB, 3,  false, None,  {{9, 1, 0, 1}},                  {2, 2, 0},             "9/1/0/1",                 "",     "",   false,  false, None},
};
// clang-format on

class ImpulseTest : public PcOnlineTest, public ::testing::WithParamInterface<ImpulseCase>
{
};

TEST_P(ImpulseTest, AnImpulseIsStoredSentAndPrintedByItsConfiguration)
{
    const ImpulseCase& c = GetParam();
    PrgPcOnline& program = openPc(QLatin1String(c.code));
    program.setBibMode(c.bibMode);
    program.setTimeToConfirm(c.timeToConfirm);
    program.setIsPrintTimeImmediately(c.printImmediately);
    for (const Earlier& e : c.earlier)
        race().eventsModel()->store(boost::none, e.bib, e.run, e.channel, 1, T0 - 50000, e.flags);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(c.proposed);
    const int linesBefore = paper.lines().size();
    const EventPtr raw = putImpulse(c.impulse.buffer, c.impulse.channel, T0, c.impulse.bib);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(serialKinds(), c.sent);
    EXPECT_EQ(printedSince(linesBefore), c.printed);
    EXPECT_EQ(worker.isEventPending(), c.pending);
    EXPECT_EQ(isTimerRunning(PrgPcOnline::ConfirmTimer), c.timerRunning);
    if (c.timerRunning) {
        EXPECT_EQ(timerCount(PrgPcOnline::ConfirmTimer), c.timeToConfirm * 100);
    }
    EXPECT_EQ(worker.currentBibNumber(), c.proposedAfter);
    // Whatever became of it, the impulse left its buffer and was confirmed.
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_TRUE(raw->hasFlag(EventFlags::CONFIRMED_FLAG));
}

INSTANTIATE_TEST_SUITE_P(Configurations, ImpulseTest, ::testing::ValuesIn(ImpulseCases));

// The window of a bib-assignment impulse: its passage goes out when the
// window is closed, and the next bib comes up then.
TEST_F(PcOnlineTest, ClosingTheWindowSendsAndPrintsThePassage)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(7u);
    const int headerLines = paper.lines().size();
    QSignalSpy times(&program, &PrgPcOnline::timeChanged);
    QSignalSpy channels(&program, &PrgPcOnline::logicalChannelChanged);
    putImpulse(0, 0, T0);
    worker.take(PcOnlineThread::NewEventCommand);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(times.at(0).at(0).toString().toStdString(), "10:00:00.0000");
    ASSERT_EQ(channels.count(), 1);
    // While the window runs a close does nothing.
    worker.take(PcOnlineThread::ClosePendingCommand);
    EXPECT_EQ(serialKinds(), "");
    // The window's end posts the close.
    setTimer(PrgPcOnline::ConfirmTimer, 0, false);
    worker.timeOutEditTimer();
    EXPECT_EQ(takeMailbox(), std::vector<int>{PcOnlineThread::ClosePendingCommand});
    worker.take(PcOnlineThread::ClosePendingCommand);
    EXPECT_EQ(serialKinds(), "70");
    EXPECT_EQ(printedSince(headerLines), "#1     R1   START|TD 7     10:00:00.0000");
    EXPECT_FALSE(worker.isEventPending());
    EXPECT_EQ(times.last().at(0).toString(), QString());
    EXPECT_EQ(worker.currentBibNumber(), boost::optional<uint>(8u));
}

// Two impulses one second apart: the second waits while the first one's
// window runs, and once the window has run out it closes the first.
TEST_F(PcOnlineTest, AnImpulseDuringTheWindowWaitsAndThenClosesThePendingOne)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(7u);
    const int headerLines = paper.lines().size();
    putImpulse(0, 0, T0);
    putImpulse(0, 0, T0 + 50000);
    takeMailbox();
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1");
    // The second asks again and again while the window runs.
    for (int turn = 0; turn < 3; ++turn) {
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(takeMailbox(), std::vector<int>{PcOnlineThread::NewEventCommand});
    }
    EXPECT_EQ(storedEvents(), "7/1/0/1");
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
    EXPECT_EQ(serialKinds(), "");
    // The window runs out before its close was taken: the waiting impulse
    // sends and prints the first, proposes the next bib and is stored with
    // it.
    setTimer(PrgPcOnline::ConfirmTimer, 0, false);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1 8/1/0/1");
    EXPECT_EQ(serialKinds(), "70");
    EXPECT_EQ(printedSince(headerLines), "#1     R1   START|TD 7     10:00:00.0000");
    EXPECT_TRUE(worker.isEventPending());
    EXPECT_TRUE(isTimerRunning(PrgPcOnline::ConfirmTimer));
}

// --- Duplicates ---

struct DuplicateCase
{
    const char* name;
    bool checkEventExist;
    Impulse impulse;
    // After the first turn and after the impulse came back.
    std::string storedFirst;
    std::string storedAfter;
    int backInBuffer;
    bool warned;
};

TEST_F(PcOnlineTest, APassageTakenTwiceIsRefusedAndComesBackWithoutItsBib)
{
    // clang-format off
    const DuplicateCase cases[] = {
        {"check on, a start",            true,  {0, 0, 0},     "7/1/0/1",       "7/1/0/1 0/1/0/1",         0, true},
        {"check on, a stop stays a stop", true,  {1, 65535, 0}, "7/1/65535/4",   "7/1/65535/4 0/1/65535/4", 1, true},
        {"check on, a lap stays a lap",  true,  {2, 1, 0},     "7/1/1/2",       "7/1/1/2 0/1/1/2",         2, true},
        {"check off: the next run",      false, {0, 0, 0},     "7/1/0/1 7/2/0/1", "7/1/0/1 7/2/0/1",       -1, false},
    };
    // clang-format on
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
        program.setTimeToConfirm(0);
        program.setCheckEventExist(c.checkEventExist);
        const uint channel = uint(c.impulse.channel);
        race().eventsModel()->store(boost::none, 7, 1, channel, 1, T0 - 50000,
                                    c.impulse.buffer == 0 ? 1 : c.impulse.buffer == 1 ? 4 : 2);
        DrivenPcOnline& worker = drive();
        worker.setCurrentBibNumber(7u);
        messages.clear();
        paper.clear();
        const EventPtr raw = putImpulse(c.impulse.buffer, c.impulse.channel, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(storedEvents(), c.storedFirst);
        if (c.backInBuffer >= 0) {
            // Back where it came from, without its bib, unconfirmed; the
            // proposed bib is gone.
            EXPECT_EQ(buffers.keys(c.backInBuffer), QStringList{raw->idEvent().toString()});
            EXPECT_EQ(raw->BibNumber(), 0);
            EXPECT_FALSE(raw->hasFlag(EventFlags::CONFIRMED_FLAG));
            EXPECT_EQ(worker.currentBibNumber(), boost::none);
            worker.take(PcOnlineThread::NewEventCommand);
        }
        EXPECT_EQ(storedEvents(), c.storedAfter);
        EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
        const std::string printed = paperText();
        EXPECT_EQ(printed.find("!!EVENT ALREADY EXIST!!") != std::string::npos, c.warned) << printed;
        EXPECT_EQ(printed.find("________________________") != std::string::npos, c.warned) << printed;
        closePc();
        UI::RawEventsListModel::clearAllEvents();
        m_entity.reset();
    }
}

// An impulse refused once comes back as itself; when it is refused again
// (the next-to lists offer the same bib) it is stored without a bib instead
// of going round for ever.
TEST_F(PcOnlineTest, AnImpulseRefusedTwiceIsKeptWithoutABib)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_ST"));
    program.setCheckEventExist(true);
    race().eventsModel()->store(boost::none, 7, 1, 0, 1, T0 - 50000, 1);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(7u);
    putImpulse(0, 0, T0);
    worker.take(PcOnlineThread::NewEventCommand);
    worker.setCurrentBibNumber(7u);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1 0/1/0/1");
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
}

// --- Skip and annul ---

struct SkipCase
{
    const char* name;
    const char* code;
    int command;
    std::string stored;
    std::string sent;
    int leftInBuffers;
    // The lines printed by the command, joined by "|".
    std::string printed;
    boost::optional<uint> proposedAfter;
};

TEST_F(PcOnlineTest, SkipsAndAnnulmentsOfThePendingImpulseAndOfEveryWaitingOne)
{
    // The pending impulse (bib 7) and two waiting: a lap with bib 5 and a
    // stop.
    // clang-format off
    const SkipCase cases[] = {
        {"annul",               "PC_BI", PcOnlineThread::AnnulCommand,          "7/1/0/33",                    "7a",              2, "#1     R1   START|AN 7     10:00:00.0000", 8u},
        {"annul all",           "PC_BI", PcOnlineThread::AnnulAllCommand,       "7/1/0/33 5/1/1/34 0/1/65535/36", "7a 5a 0a",     0,
         "#1     R1   START|AN 7     10:00:00.0000|#2     R1     L 1|AN 5     10:00:00.0020|#3     R1   STOP|AN       10:00:00.0040", 8u},
        {"annul all, no bibs",  "PC_ST", PcOnlineThread::AnnulAllCommand,       "7/1/0/33 0/1/1/34 0/1/65535/36", "7a 0a 0a",     0,
         "#1     R1   START|AN 7     10:00:00.0000|#2     R1     L 1|AN       10:00:00.0020|#3     R1   STOP|AN       10:00:00.0040", None},
        {"skip",                "PC_BI", PcOnlineThread::SkipCommand,           "0/1/0/1",                     "00",              2, "#1     R1   START|CN       10:00:00.0000", 8u},
        {"skip all",            "PC_BI", PcOnlineThread::SkipAllCommand,        "0/1/0/1 0/1/1/2 0/1/65535/4", "00 00 00",        0,
         "#1     R1   START|CN       10:00:00.0000|#2     R1     L 1|CN       10:00:00.0020|#3     R1   STOP|CN       10:00:00.0040", 8u},
    };
    // clang-format on
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgPcOnline& program = openPc(QLatin1String(c.code));
        program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
        DrivenPcOnline& worker = drive();
        worker.setCurrentBibNumber(7u);
        putImpulse(0, 0, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        ASSERT_TRUE(worker.isEventPending());
        paper.clear();
        // The annulment's own record is the events model's.
        const int sentBefore = serial.sentEvents().size();
        putImpulse(2, 1, T0 + 100, 5);
        putImpulse(1, 65535, T0 + 200);
        QSignalSpy times(&program, &PrgPcOnline::timeChanged);
        worker.take(c.command);
        EXPECT_EQ(storedEvents(), c.stored);
        std::string sent;
        const auto outputs = serial.sentEvents();
        for (int index = sentBefore; index < outputs.size(); ++index)
            sent += (sent.empty() ? "" : " ") + std::to_string(outputs.at(index).event->BibNumber())
                    + outputs.at(index).kind;
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(printedSince(0), c.printed);
        EXPECT_EQ(worker.currentBibNumber(), c.proposedAfter);
        EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), c.leftInBuffers);
        EXPECT_FALSE(worker.isEventPending());
        EXPECT_FALSE(isTimerRunning(PrgPcOnline::ConfirmTimer));
        ASSERT_EQ(times.count(), 1);
        EXPECT_EQ(times.at(0).at(0).toString(), QString());
        closePc();
        UI::RawEventsListModel::clearAllEvents();
        serial.setIsOutputEnabled(true);
        m_entity.reset();
    }
}

// Without a pending impulse a skip or annulment changes nothing.
TEST_F(PcOnlineTest, SkipsAndAnnulmentsNeedAPendingImpulse)
{
    openPc(QStringLiteral("PC_BI"));
    race().eventsModel()->store(boost::none, 7, 1, 0, 1, T0 - 50000, 1);
    DrivenPcOnline& worker = drive();
    putImpulse(0, 0, T0);
    for (const int code : {PcOnlineThread::AnnulCommand, PcOnlineThread::AnnulAllCommand, PcOnlineThread::SkipCommand,
                           PcOnlineThread::SkipAllCommand})
        worker.take(code);
    EXPECT_EQ(storedEvents(), "7/1/0/1");
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
    // Other programs' notices are taken without effect here.
    for (const int code : {13, 17})
        worker.take(code);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
}

// --- The station list ---

TEST_F(PcOnlineTest, AStationEntryGivesItsBibToThePendingPassage)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_ST"));
    race().eventsModel()->store(boost::none, 4, 1, 0, 1, T0 - 50000, 1);
    DrivenPcOnline& worker = drive();
    putImpulse(0, 0, T0);
    takeMailbox();
    worker.take(PcOnlineThread::NewEventCommand);
    ASSERT_TRUE(worker.isEventPending());
    paper.clear();
    // A station entry whose passage exists already is not taken while the
    // check is off.
    program.onNextItemSelected(4, 1, 0);
    EXPECT_TRUE(takeMailbox().empty());
    // An entry of another station is not this worker's.
    program.onNextItemSelected(9, 1, 0);
    const auto entry = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, PcOnlineThread::StationEntryCommand);
    worker.take(entry->id, entry->a);
    EXPECT_EQ(storedEvents(), "4/1/0/1 9/1/0/1");
    EXPECT_EQ(serialKinds(), "00 90");
    EXPECT_EQ(printedSince(0), "#2     R1   START|TD 9     10:00:00.0000");
    EXPECT_EQ(takeMailbox(), std::vector<int>{PcOnlineThread::ClosePendingCommand});
    worker.take(PcOnlineThread::ClosePendingCommand);
    EXPECT_FALSE(worker.isEventPending());
    // With the check on, the entry is posted and refused by the worker.
    program.setCheckEventExist(true);
    putImpulse(0, 0, T0 + 50000);
    worker.take(PcOnlineThread::NewEventCommand);
    program.onNextItemSelected(9, 1, 0);
    const auto refused = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0);
    ASSERT_TRUE(refused);
    messages.clear();
    worker.take(refused->id, refused->a);
    EXPECT_EQ(storedEvents(), "4/1/0/1 9/1/0/1 0/1/0/1");
    EXPECT_EQ(worker.currentBibNumber(), boost::none);
    // An entry for another logical channel than the first is ignored.
    auto other = QSharedPointer<UI::SetData>::create();
    other->bibNumber = 11u;
    other->logicalChannel = 1u;
    other->run = 1u;
    takeMailbox();
    worker.take(PcOnlineThread::StationEntryCommand, QVariant::fromValue(other));
    EXPECT_TRUE(takeMailbox().empty());
    EXPECT_EQ(storedEvents(), "4/1/0/1 9/1/0/1 0/1/0/1");
}

// --- The start mode and its start light ---

struct LightCase
{
    const char* name;
    SemaEnum::SemaSequenceMode mode;
    bool running;
    bool off;
    std::string stored;
    const char* printed;
    // The light after the impulse: running, off.
    bool runningAfter;
    bool offAfter;
};

TEST_F(PcOnlineTest, AStopImpulseInTheStartModeDrivesTheStartLight)
{
    // clang-format off
    const LightCase cases[] = {
        {"automatic, not running",      SemaEnum::SEQUENCE_MODE_AUTO,      false, true,  "",          nullptr,         false, true},
        {"automatic, running, on",      SemaEnum::SEQUENCE_MODE_AUTO,      true,  false, "0/1/0/12",  "Seq. stopped!", true,  true},
        {"automatic, running, off",     SemaEnum::SEQUENCE_MODE_AUTO,      true,  true,  "0/1/0/9",   "Seq. started!", true,  false},
        {"automatic start, not running",SemaEnum::SEQUENCE_MODE_AUTOSTART, false, true,  "",          nullptr,         false, true},
        {"automatic start, running, on",SemaEnum::SEQUENCE_MODE_AUTOSTART, true,  false, "0/1/0/12",  "Seq. stopped!", true,  true},
        {"manual, not running",         SemaEnum::SEQUENCE_MODE_MANUAL,    false, true,  "",          nullptr,         true,  true},
        {"manual, running, on",         SemaEnum::SEQUENCE_MODE_MANUAL,    true,  false, "",          nullptr,         true,  true},
    };
    // clang-format on
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        openPc(QStringLiteral("PC_SA"));
        setLight(c.mode, c.running, c.off);
        ASSERT_EQ(light().isSequenceRunning(), c.running);
        ASSERT_EQ(light().isOff(), c.off);
        DrivenPcOnline& worker = drive();
        paper.clear();
        const EventPtr raw = putImpulse(1, 65535, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(storedEvents(), c.stored);
        const QStringList lines = paper.lines();
        if (c.printed) {
            ASSERT_EQ(lines.size(), 3) << paperText();
            EXPECT_EQ(lines.at(0).toStdString(), "======================");
            EXPECT_NE(lines.at(1).indexOf(QLatin1String(c.printed)), -1) << paperText();
            EXPECT_EQ(lines.at(2).toStdString(), "======================");
        } else {
            EXPECT_TRUE(lines.isEmpty()) << paperText();
        }
        EXPECT_EQ(light().isSequenceRunning(), c.runningAfter);
        EXPECT_EQ(light().isOff(), c.offAfter);
        // Never a passage; the impulse is used up.
        EXPECT_TRUE(raw->hasFlag(EventFlags::CONFIRMED_FLAG));
        EXPECT_EQ(serialKinds(), "");
        closePc();
        m_entity.reset();
    }
}

// A start gate's input is the light's while it judges the gates against
// the race's start: it is used up and no passage is stored; a lap impulse
// stays a passage.
TEST_F(PcOnlineTest, AFalseStartIsTheLightsAndNoPassage)
{
    for (const bool gate : {true, false}) {
        SCOPED_TRACE(gate);
        openPc(QStringLiteral("PC_SA"));
        setLight(SemaEnum::SEQUENCE_MODE_AUTO, false, false);
        if (gate)
            light().setSetTimeFalseStart(100);
        race().eventsModel()->store(boost::none, 9, 1, 0, 1, T0 - 50000, 1);
        DrivenPcOnline& worker = drive();
        const EventPtr raw = putImpulse(2, gate ? 0xFFF7 : 1, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(storedEvents(), gate ? "9/1/0/1" : "9/1/0/1 9/1/1/2");
        EXPECT_TRUE(raw->hasFlag(EventFlags::CONFIRMED_FLAG));
        EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
        closePc();
        m_entity.reset();
    }
}

// A cycle of the light ended: the next bib comes up when none is set or the
// one set has started, in the automatic mode while the light runs on, in the
// manual mode once it is off, never in the automatic start.
TEST_F(PcOnlineTest, TheEndOfALightCycleProposesTheNextBib)
{
    struct CycleCase
    {
        const char* name;
        SemaEnum::SemaSequenceMode mode;
        bool running;
        bool off;
        bool started;
        boost::optional<uint> after;
    };
    const CycleCase cases[] = {
        {"automatic, on, the bib started", SemaEnum::SEQUENCE_MODE_AUTO, true, false, true, 5u},
        {"automatic, on, not started", SemaEnum::SEQUENCE_MODE_AUTO, true, false, false, 4u},
        {"automatic, off", SemaEnum::SEQUENCE_MODE_AUTO, true, true, true, 4u},
        {"manual, off, the bib started", SemaEnum::SEQUENCE_MODE_MANUAL, false, true, true, 5u},
        {"manual, on", SemaEnum::SEQUENCE_MODE_MANUAL, true, false, true, 4u},
        {"automatic start", SemaEnum::SEQUENCE_MODE_AUTOSTART, true, false, true, 4u},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
        program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
        if (c.started)
            race().eventsModel()->store(boost::none, 4, 1, 0, 1, T0, 1);
        DrivenPcOnline& worker = drive();
        worker.setCurrentBibNumber(4u);
        race().setCurrentRun(1);
        setLight(c.mode, c.running, c.off);
        ASSERT_EQ(light().isSequenceRunning(), c.running);
        ASSERT_EQ(light().isOff(), c.off);
        worker.take(PcOnlineThread::StartLightCycleCommand);
        EXPECT_EQ(worker.currentBibNumber(), c.after);
        closePc();
        m_entity.reset();
    }
}

// Without a bib on the impulse or proposed, the bib-assignment passage takes
// the athlete the station list expects next, with that athlete's run.
TEST_F(PcOnlineTest, AnImpulseWithoutABibTakesTheNextAthleteOfTheStationList)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setTimeToConfirm(0);
    ASSERT_TRUE(addNextTo(5, 2, 1));
    DrivenPcOnline& worker = drive();
    putImpulse(2, 1, T0);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "5/2/1/2");
    EXPECT_EQ(serialKinds(), "50");
}

// The start mode in the clear mode offers the athlete the station list
// expects next once a passage is closed; without one it offers none.
TEST_F(PcOnlineTest, TheStartModeClearModeProposesTheNextAthleteOfTheStationList)
{
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed);
        PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
        program.setTimeToConfirm(0);
        program.setBibMode(POEnum::BIB_MODE_CLEAR_BIB);
        if (listed) {
            ASSERT_TRUE(addToStartList(5, 1));
            // The lists take the start list's athletes at their next pass.
            race().nextToModel()->refresh();
            race().nextToModel()->waitForLists();
        }
        DrivenPcOnline& worker = drive();
        worker.setCurrentBibNumber(4u);
        const int sentBefore = serial.sentEvents().size();
        putImpulse(0, 0, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(storedEvents(), "4/1/0/1");
        EXPECT_EQ(serialKinds(sentBefore), "40");
        EXPECT_EQ(worker.currentBibNumber(), listed ? boost::optional<uint>(5u) : boost::none);
        closePc();
        m_entity.reset();
    }
}

// A start of the bib in the race's run stored meanwhile (the station list,
// another device): the impulse is kept as a start without a bib.
TEST_F(PcOnlineTest, TheStartModeStoresASecondStartOfTheRunWithoutItsBib)
{
    openPc(QStringLiteral("PC_SA"));
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(4u);
    ASSERT_EQ(race().currentRun(), 1U);
    race().eventsModel()->store(boost::none, 4, 1, 0, 1, T0 - 50000, 1);
    putImpulse(0, 0, T0);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "4/1/0/1 0/1/0/1");
    EXPECT_EQ(serialKinds(), "00");
}

// In the start mode the proposed bib sets the race's run to the bib's next
// one, and clearing it goes back to run 1.
TEST_F(PcOnlineTest, TheStartModesBibChoosesTheRacesRun)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
    race().eventsModel()->store(boost::none, 6, 1, 0, 1, T0, 1);
    DrivenPcOnline& worker = drive();
    QSignalSpy runs(&program, &PrgPcOnline::runChanged);
    QSignalSpy bibs(&program, &PrgPcOnline::bibNumberChanged);
    worker.setCurrentBibNumber(6u);
    EXPECT_EQ(race().currentRun(), 2U);
    EXPECT_EQ(runs.last().at(0).toString().toStdString(), "2");
    EXPECT_EQ(bibs.last().at(0).toString().toStdString(), "6");
    worker.setCurrentBibNumber(0u);
    EXPECT_EQ(race().currentRun(), 1U);
    EXPECT_EQ(runs.last().at(0).toString(), QString());
    EXPECT_EQ(bibs.last().at(0).toString(), QString());
    EXPECT_EQ(worker.currentBibNumber(), boost::none);
}

// --- The waiting impulse and the pending passage ---

// An announcement more than there were impulses meets the window and finds
// nothing once it ends: the next impulse, minutes later, takes the bib the
// operator set, not one proposed on its behalf.
TEST_F(PcOnlineTest, AnAnnouncementWithoutItsImpulseLeavesTheNextPassageAlone)
{
    for (const POEnum::BibMode mode : {POEnum::BIB_MODE_INCREASE_BIB, POEnum::BIB_MODE_CLEAR_BIB}) {
        SCOPED_TRACE(int(mode));
        PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
        program.setBibMode(mode);
        DrivenPcOnline& worker = drive();
        // The previous case's last passage left its window open.
        setTimer(PrgPcOnline::ConfirmTimer, 0, false);
        worker.setCurrentBibNumber(7u);
        const int sentBefore = serial.sentEvents().size();
        putImpulse(0, 0, T0);
        takeMailbox();
        worker.take(PcOnlineThread::NewEventCommand);
        // The extra announcement waits for the window.
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(takeMailbox(), std::vector<int>{PcOnlineThread::NewEventCommand});
        setTimer(PrgPcOnline::ConfirmTimer, 0, false);
        worker.take(PcOnlineThread::ClosePendingCommand);
        worker.take(PcOnlineThread::NewEventCommand);
        worker.setCurrentBibNumber(20u);
        putImpulse(0, 0, T0 + 50000LL * 60);
        takeMailbox();
        worker.take(PcOnlineThread::NewEventCommand);
        EXPECT_EQ(storedEvents(), "7/1/0/1 20/1/0/1");
        EXPECT_EQ(serialKinds(sentBefore), "70");
        closePc();
        UI::RawEventsListModel::clearAllEvents();
        m_entity.reset();
    }
}

// The window's end (or Enter) closes the pending passage before the waiting
// impulse is taken again: the next bib is proposed once, none is skipped,
// and the first passage goes out once.
TEST_F(PcOnlineTest, AWaitingImpulseAfterTheCloseTakesTheNextBib)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(7u);
    const int headerLines = paper.lines().size();
    putImpulse(0, 0, T0);
    putImpulse(0, 0, T0 + 50000);
    takeMailbox();
    worker.take(PcOnlineThread::NewEventCommand);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(takeMailbox(), std::vector<int>{PcOnlineThread::NewEventCommand});
    setTimer(PrgPcOnline::ConfirmTimer, 0, false);
    worker.take(PcOnlineThread::ClosePendingCommand);
    EXPECT_EQ(worker.currentBibNumber(), boost::optional<uint>(8u));
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1 8/1/0/1");
    EXPECT_EQ(serialKinds(), "70");
    EXPECT_EQ(printedSince(headerLines), "#1     R1   START|TD 7     10:00:00.0000");
    EXPECT_EQ(worker.currentBibNumber(), boost::optional<uint>(8u));
    EXPECT_TRUE(worker.isEventPending());
}

// An impulse the program made itself carries no id: refused as a duplicate
// it still comes back once, at the head of its buffer, before the impulses
// that came after it.
TEST_F(PcOnlineTest, ARefusedImpulseWithoutAnIdComesBackBeforeLaterOnes)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setTimeToConfirm(0);
    program.setCheckEventExist(true);
    race().eventsModel()->store(boost::none, 7, 1, 0, 1, T0 - 50000, 1);
    DrivenPcOnline& worker = drive();
    worker.setCurrentBibNumber(7u);
    EventPtr made = rawEvent(0, 0, T0, QString());
    UI::RawEventsListModel::putEvent(0, made);
    const EventPtr later = putImpulse(0, 0, T0 + 100);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1");
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 2);
    EXPECT_EQ(worker.currentBibNumber(), boost::none);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "7/1/0/1 0/1/0/1");
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT Ticks FROM Events WHERE idRace = '%1' ORDER BY RowIndex DESC LIMIT 1")
                          .arg(m_entity->idRace().toString())),
              std::to_string(T0));
    // Without an id it has no raw record to confirm; the later impulse
    // still waits, unconfirmed.
    EXPECT_FALSE(made->hasFlag(EventFlags::CONFIRMED_FLAG));
    EXPECT_FALSE(later->hasFlag(EventFlags::CONFIRMED_FLAG));
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
}

// Another path stores an event while a passage is pending (a link, the
// list, the DNF and DNS keys): the operator's skip, annulment and close act
// on the pending passage, not on that event.
TEST_F(PcOnlineTest, SkipAnnulAndCloseActOnThePendingPassage)
{
    struct Case
    {
        const char* name;
        int command;
        std::string stored;
        std::string sent;
    };
    const Case cases[] = {
        {"skip", PcOnlineThread::SkipCommand, "0/1/0/1 9/1/1/2", "00"},
        {"annul", PcOnlineThread::AnnulCommand, "7/1/0/33 9/1/1/2", "7a"},
        {"close", PcOnlineThread::ClosePendingCommand, "7/1/0/1 9/1/1/2", "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPc(QStringLiteral("PC_BI"));
        DrivenPcOnline& worker = drive();
        worker.setCurrentBibNumber(7u);
        const int sentBefore = serial.sentEvents().size();
        putImpulse(0, 0, T0);
        worker.take(PcOnlineThread::NewEventCommand);
        ASSERT_TRUE(worker.isEventPending());
        race().eventsModel()->store(boost::none, 9, 1, 1, 1, T0 + 100, 2);
        setTimer(PrgPcOnline::ConfirmTimer, 0, false);
        paper.clear();
        worker.take(c.command);
        EXPECT_EQ(storedEvents(), c.stored);
        const auto outputs = serial.sentEvents();
        std::string sent;
        for (const auto& out : outputs.mid(sentBefore)) {
            if (out.event->LogicalChannel() == 0)
                sent += (sent.empty() ? "" : " ") + std::to_string(out.event->BibNumber()) + out.kind;
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(worker.isEventPending());
        closePc();
        UI::RawEventsListModel::clearAllEvents();
        m_entity.reset();
    }
}

// A worker left without its race takes no impulse for good: the impulse
// waits in its buffer and is announced again after a while, not at once,
// which would keep the loop spinning on it.
TEST_F(PcOnlineTest, WithoutItsRaceTheImpulseWaitsWithoutSpinning)
{
    openPc(QStringLiteral("PC_BI"));
    DrivenPcOnline worker(nullptr, nullptr, nullptr);
    const EventPtr raw = putImpulse(0, 0, T0);
    takeMailbox();
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
    EXPECT_FALSE(raw->hasFlag(EventFlags::CONFIRMED_FLAG));
    EXPECT_TRUE(takeMailbox().empty());
    EXPECT_EQ(storedEvents(), "");
}

// --- The start light's box ---

const QRecursiveMutex* s_boxLight = nullptr;
std::atomic<int> s_boxesShown{0};
std::atomic<int> s_boxesUnderTheLock{0};

void showBoxTryingTheLight(const QString&, int)
{
    ++s_boxesShown;
    // The box waits for the user-interface thread, which may read the
    // light: the light's lock must be free meanwhile.
    bool isFree = false;
    std::thread reader([&isFree] {
        auto* lock = const_cast<QRecursiveMutex*>(s_boxLight);
        isFree = lock->tryLock(200);
        if (isFree)
            lock->unlock();
    });
    reader.join();
    if (!isFree)
        ++s_boxesUnderTheLock;
}

TEST_F(PcOnlineTest, TheRepetitionTimesBoxShowsWithoutTheLightsLock)
{
    static const UI::Sema::OperatorBoxes boxes{&showBoxTryingTheLight, nullptr};
    UI::Sema::setOperatorBoxes(&boxes);
    openPc(QStringLiteral("PC_SA"));
    // Armed and off with a valid repetition of a minute; the sequence then
    // grows to two minutes, which the minute no longer covers.
    setLight(SemaEnum::SEQUENCE_MODE_AUTO, true, true, 10, 60);
    ASSERT_TRUE(light().isSequenceArmed());
    ASSERT_TRUE(light().isOff());
    setLightSequence(120);
    s_boxLight = light().lightMutex();
    s_boxesShown = 0;
    s_boxesUnderTheLock = 0;
    DrivenPcOnline& worker = drive();
    putImpulse(1, 65535, T0);
    worker.take(PcOnlineThread::NewEventCommand);
    UI::Sema::setOperatorBoxes(nullptr);
    EXPECT_EQ(s_boxesShown.load(), 1);
    EXPECT_EQ(s_boxesUnderTheLock.load(), 0);
}

// --- The proposed bib kept with the race ---

TEST_F(PcOnlineTest, TheProposedBibIsStoredAndOfferedAgainByARecalledRace)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    QObject page;
    program.init(&page);
    auto* worker = program.pcOnlineThread();
    ASSERT_NE(worker, nullptr);
    worker->setCurrentBibNumber(42u);
    program.closeThreads();
    EXPECT_EQ(storedText(m_entity, QStringLiteral("CurrentBibNumber")), "42");
    closePc();
    PrgPcOnline& recalled = openPc(QStringLiteral("PC_BI"), false);
    recalled.init(&page);
    ASSERT_NE(recalled.pcOnlineThread(), nullptr);
    EXPECT_EQ(recalled.pcOnlineThread()->currentBibNumber(), boost::optional<uint>(42u));
    recalled.closeThreads();
    // An empty or invalid stored bib offers none.
    for (const char* stored : {"", "0", "x", "70000"}) {
        SCOPED_TRACE(stored);
        closePc();
        exec(QStringLiteral("UPDATE Settings SET DataValue = ? WHERE idRace = ? AND ParameterName = "
                            "'CurrentBibNumber'"),
             {QString::fromLatin1(stored), m_entity->idRace()});
        PrgPcOnline& again = openPc(QStringLiteral("PC_BI"), false);
        again.init(&page);
        EXPECT_EQ(again.pcOnlineThread()->currentBibNumber(), boost::none);
        again.closeThreads();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
