// The training workers' operator declarations on a real race file: the
// boxes answered by the test, the stored events and their flags read back
// with sqlite3, the serial records and the printed labels.
#include "trainingcommandfixture.h"

#include <QSignalSpy>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using T = TrainingCommandTest;
using W = UI::TrainingWorker;
// Converts seconds to ticks: 30 * S is the run limit the tests hand to setMaxRunTime, and dividing
// a stored time by S brings it back to seconds.
constexpr qint64 S = TicksPerSecond;

// One scenario in two stages: before brings the course into a state, declare is the action under
// test. The stored events and the rows are compared as they stand at the end, so they include what
// before left behind; serial, printed, asked and messages cover the declarations.
struct DeclareCase
{
    const char* name;
    bool vintage;
    // The athletes' passages before the declarations, through the worker's
    // loop (vintage: one segment from tube 0 to tube 1).
    std::function<void(T&, W&)> before;
    // The declarations with the answers they get.
    std::function<void(T&, W&)> declare;
    // The stored events ("channel/flag/bib/run"), the rows, the serial
    // records and printed lines of the declarations, the boxes asked and
    // the messages shown.
    std::string stored;
    // Written as "row:bib/run/status" with a blank between rows; a row holding nothing is left
    // out, so an emptied row 0 gives an empty text.
    std::string rows;
    // Written as "channel:letter", with S for the stop channel. The order counts: "S:a S:A" means
    // the annulled stop goes out before the not-finished that replaces it.
    std::string serial;
    std::string printed;
    // Empty means that no confirmation was asked for. The not-finished and annul cases expect
    // this, as they act without a box.
    std::string asked;
    std::string messages;
    // Whether the forerunner mode switches.
    bool switchesForerunners = false;
};

// GoogleTest finds this overload by argument lookup and shows the case name on a failure; without
// it the struct would be dumped as raw bytes.
void PrintTo(const DeclareCase& c, std::ostream* os)
{
    *os << c.name;
}

// The impulse carries no bib, so the start is booked on the athlete waiting in row 0, which is bib
// 1 in a fresh worker.
void startAt(T& t, W& w, double seconds)
{
    t.impulseOn(w, W::StartBuffer, seconds, Qiv3Enum::QSTART);
}
void lapAt(T& t, W& w, double seconds)
{
    t.impulseOn(w, W::LapBuffer, seconds, 1);
}
void stopAt(T& t, W& w, double seconds)
{
    t.impulseOn(w, W::StopBuffer, seconds, Qiv3Enum::QSTOP);
}
// The cast is unchecked: it holds just for a worker made by startLight, so a case that declares a
// missed gate must leave vintage false.
UI::TrainingLightThread& lightOf(W& w)
{
    return static_cast<UI::TrainingLightThread&>(w);
}

// The stored flags are sums. A start is 1, a lap 2 and a stop 4; annulling adds 32 (33, 34, 36),
// not started adds 128 (129) and disqualified adds 512 (513 on the start, 516 on the stop). A
// declared not-finished is a stop with 256 (260), and the one at the run limit adds 2048 (2308).
const DeclareCase DeclareCases[] = {
    {"not started while row 0 runs", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T&, W& w) { w.onDeclareDNS(); }, "0/1/1/1", "0:1/1/136", "", "", "", "Athlete is running"},
    {"not started without a bib in row 0", false, [](T&, W& w) { w.setRow(0, UI::DisplayRow()); },
     [](T&, W& w) { w.onDeclareDNS(); }, "", "", "", "", "", ""},
    {"not started, refused in the box", false, [](T&, W&) {}, [](T&, W& w) { w.onDeclareDNS(); }, "", "0:1/1/1", "",
     "", "Declare 1 DNS", ""},
    {"not started, confirmed", false, [](T&, W&) {},
     [](T& t, W& w) {
         // Queues one yes for the next box. With no answer queued the box counts as refused, as
         // the case before this one shows.
         t.sureAnswers = {true};
         w.onDeclareDNS();
     },
     "0/129/1/1", "0:2/1/1", "0:P", "E2 1", "Declare 1 DNS", ""},
    {"a vintage car not started, confirmed", true, [](T&, W&) {},
     [](T& t, W& w) {
         t.sureAnswers = {true};
         w.onDeclareDNS();
     },
     "0/129/1/1", "0:2/1/1", "0:P", "E2 1", "Declare 1 DNS", ""},
    {"disqualified by its row", false,
     [](T& t, W& w) {
         startAt(t, w, 1);
         stopAt(t, w, 20);
     },
     [](T& t, W& w) {
         // The stop has pushed the athlete from row 0 to row 1, hence row 1 in the call. Both of
         // the run's events take the flag, while the row keeps its status 96.
         t.sureAnswers = {true};
         w.onDeclareDSQ(1, 0, 0);
     },
     "0/513/1/1 | 65535/516/1/1", "0:2/1/1 1:1/1/96", "0:Q S:Q", "", "Declare 1 DSQ", ""},
    {"disqualified by bib and run, whatever the rows show", false,
     [](T& t, W&) { t.storeFinishedRun(12, 2, 30); },
     [](T& t, W& w) {
         t.sureAnswers = {true};
         // A row of -1 makes the call go by bib and run instead. Bib 12 is on no row here, so the
         // athlete is found through the stored events and the rows stay as they were.
         w.onDeclareDSQ(-1, 12, 2);
     },
     "0/513/12/2 | 65535/516/12/2", "0:1/1/1", "0:Q S:Q", "", "Declare 12 DSQ", ""},
    {"disqualified on an empty row does nothing", false, [](T&, W&) {}, [](T&, W& w) { w.onDeclareDSQ(3, 0, 0); },
     "", "0:1/1/1", "", "", "", ""},
    {"disqualified before the start is refused", false, [](T&, W&) {},
     [](T&, W& w) { w.onDeclareDSQ(-1, 12, 1); }, "", "0:1/1/1", "", "", "", "Athlete is not started"},
    {"disqualified before the arrival is refused", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T&, W& w) { w.onDeclareDSQ(0, 0, 0); }, "0/1/1/1", "0:1/1/136", "", "", "", "Athlete is not arrived"},
    {"a missed gate declared twice is stored once", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T& t, W& w) {
         // One yes serves both calls: the second is turned away with a message before any box
         // opens. A second box would show up in the asked text.
         t.sureAnswers = {true};
         lightOf(w).onDeclareMissedGate(0, 0, 0);
         lightOf(w).onDeclareMissedGate(-1, 1, 1);
     },
     "0/1/1/1 | 65521/0/1/1", "0:1/1/136", "65521:0", "E14 1", "Declare 1 missed gate",
     "Missed gate already inserted for N.1"},
    {"a missed gate before the start is refused", false, [](T&, W&) {},
     [](T&, W& w) { lightOf(w).onDeclareMissedGate(-1, 5, 1); }, "", "0:1/1/1", "", "", "",
     "Athlete is not started"},
    {"not finished by the operator", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T& t, W& w) {
         t.clockAt(4);
         w.onDeclareDNF(0);
     },
     "0/1/1/1 | 65535/260/1/1", "0:2/1/1", "S:A", "E3 1", "", ""},
    {"a vintage car not finished by the operator", true, [](T& t, W& w) { startAt(t, w, 1); },
     [](T& t, W& w) {
         t.clockAt(4);
         w.onDeclareDNF(0);
     },
     "0/1/1/1 | 65535/260/1/1", "0:2/1/1", "S:A", "E3 1", "", ""},
    {"not finished at the maximum run time", false,
     [](T& t, W& w) {
         // The start at 1 s plus 30 s puts the limit at 31 s. The idle turn at 4 s therefore
         // leaves the athlete on course, and the one at 40 s stores the not-finished.
         w.setMaxRunTime(30 * S);
         startAt(t, w, 1);
         t.clockAt(4);
         T::idleTurn(w);
     },
     [](T& t, W& w) {
         t.clockAt(40);
         T::idleTurn(w);
     },
     "0/1/1/1 | 65535/2308/1/1", "0:2/1/1", "S:A", "E3 1", "", ""},
    {"a not-finished replaces the stop the row took", false,
     [](T& t, W& w) {
         startAt(t, w, 1);
         stopAt(t, w, 20);
     },
     [](T& t, W& w) {
         // The row already holds a stop, so two things happen in order: that stop is annulled (4 +
         // 32 = 36), then the not-finished is stored as a second stop (260).
         t.clockAt(21);
         w.onDeclareDNF(1);
     },
     "0/1/1/1 | 65535/36/1/1 | 65535/260/1/1", "0:2/1/1", "S:a S:A", "E1 1 E3 1", "", ""},
    {"annulling a start removes the row", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T&, W& w) { w.onDeclareAnnul(0); }, "0/33/1/1", "0:1/1/1", "0:a", "E1 1", "", ""},
    {"annulling a lap leaves the athlete running from the start", false,
     [](T& t, W& w) {
         startAt(t, w, 1);
         lapAt(t, w, 5);
     },
     [](T&, W& w) { w.onDeclareAnnul(0); }, "0/1/1/1 | 1/34/1/1", "0:1/1/8", "1:a", "E1 1", "", ""},
    {"annulling a stop leaves the athlete running from the latest lap", false,
     [](T& t, W& w) {
         // With the stop annulled the row falls back on the lap at 5 s and runs again with status
         // 8. The athlete is addressed by row 1, where the arrival put it.
         startAt(t, w, 1);
         lapAt(t, w, 5);
         stopAt(t, w, 20);
     },
     [](T&, W& w) { w.onDeclareAnnul(1); }, "0/1/1/1 | 1/2/1/1 | 65535/36/1/1", "0:2/1/1 1:1/1/8", "S:a", "E1 1", "",
     ""},
    {"annulling a row without a start does nothing", false, [](T&, W&) {}, [](T&, W& w) { w.onDeclareAnnul(0); }, "",
     "0:1/1/1", "", "", "", ""},
    {"F6 with an athlete running is refused", false, [](T& t, W& w) { startAt(t, w, 1); },
     [](T&, W& w) { w.onKeyPressed(Qt::Key_F6, 0); }, "0/1/1/1", "0:1/1/136", "", "", "",
     "Athletes still running!"},
    {"F6 with nobody on course switches the forerunners on and frees the finished rows", false,
     [](T& t, W& w) {
         startAt(t, w, 1);
         stopAt(t, w, 20);
     },
     [](T&, W& w) { w.onKeyPressed(Qt::Key_F6, 0); }, "0/1/1/1 | 65535/4/1/1", "0:2/1/1", "", "", "", "", true},
    {"other keys are ignored", false, [](T&, W&) {}, [](T&, W& w) { w.onKeyPressed(Qt::Key_F5, 0); }, "",
     "0:1/1/1", "", "", "", ""},
};

class TrainingDeclareTest : public TrainingCommandTest, public ::testing::WithParamInterface<DeclareCase>
{
};

TEST_P(TrainingDeclareTest, DeclarationsAreStoredSentAndPrinted)
{
    const DeclareCase& c = GetParam();
    W& w = c.vintage ? static_cast<W&>(startVintage({{0, 1}})) : static_cast<W&>(startLight());
    c.before(*this, w);
    // Must come after the preparation, or the start and stop records made there would be counted
    // among the declaration's outputs.
    markOutputs();
    const bool forerunners = race().isForerunnerEnabled();

    c.declare(*this, w);

    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(printed(), c.printed);
    EXPECT_EQ(asked.join(QLatin1String(", ")).toStdString(), c.asked);
    EXPECT_EQ(infoMessages.join(QLatin1String(", ")).toStdString(), c.messages);
    // The inequality acts as an exclusive or: the mode must be the opposite of the earlier one if
    // the case switches it, and unchanged otherwise.
    EXPECT_EQ(race().isForerunnerEnabled(), forerunners != c.switchesForerunners);
    // A yes left in the queue means that an expected box never opened.
    EXPECT_TRUE(sureAnswers.empty());
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingDeclareTest, ::testing::ValuesIn(DeclareCases));

// Athlete 1 has not started and no box is answered, so several of these declarations are refused
// or find nothing to do. The page must be reset even then, exactly once per call, which is why the
// count is compared after each one.
TEST_F(TrainingCommandTest, EveryDeclarationTellsThePageToReset)
{
    W& w = startLight();
    QSignalSpy resets(training, &UI::PrgTraining::resetAfterDeclare);
    const std::vector<std::function<void()>> declarations{
        [&] { w.onDeclareDNS(); },
        [&] { w.onDeclareDSQ(0, 0, 0); },
        [&] { w.onDeclareDNF(0); },
        [&] { lightOf(w).onDeclareMissedGate(0, 0, 0); },
        [&] { w.onDeclareAnnul(0); },
        [&] { w.onKeyPressed(Qt::Key_F6, 0); },
    };
    for (size_t i = 0; i < declarations.size(); ++i) {
        declarations[i]();
        EXPECT_EQ(resets.count(), int(i + 1)) << "declaration " << i;
    }
}

// The not-finished of an athlete over the limit is stored at the limit,
// the automatic one with its flag, the declared one without.
TEST_F(TrainingCommandTest, ANotFinishedOverTheLimitIsStoppedAtTheLimit)
{
    struct Case
    {
        bool automatic;
        double declaredAt;
        // The earlier of the declaration and the limit. The start is at 1 s and the limit 30 s, so
        // 40 s becomes 31 s while 12 s stays 12 s.
        double storedAt;
        qint64 flags;
    };
    W& w = startLight();
    w.setMaxRunTime(30 * S);
    const Case cases[] = {{true, 40, 31, 2308}, {false, 40, 31, 260}, {false, 12, 12, 260}};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        // A bib of its own per case (11, 12, 13) lets the query below pick out that case's stop
        // although the earlier ones remain in the race file.
        const uint bib = uint(11 + i);
        UI::DisplayRow running;
        running.bibNumber = bib;
        running.run = 1;
        running.status = UI::TrainingRowBits::Running;
        running.startEvent = storePassage(bib, 1, Qiv3Enum::QSTART, 1, EventFlags::START_BIT_FLAG);
        running.lastPassage = running.startEvent;
        w.setRow(i + 1, running);
        clockAt(c.declaredAt);
        ASSERT_TRUE(w.storeDnfStop(i + 1, c.automatic));
        // Ticks are taken relative to the base and divided as integers, giving whole seconds. The
        // confirmed and owner flags are masked out, since the test is about the kind of the stop.
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT ((Ticks - %1) / %2) || '/' || (Flag & ~%3) FROM Events WHERE "
                                         "LogicalChannel = 65535 AND BibNumber = %4 AND idRace = '%5'")
                              .arg(base)
                              .arg(S)
                              .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                              .arg(bib)
                              .arg(m_entity->idRace().toString())),
                  QStringLiteral("%1/%2").arg(c.storedAt).arg(c.flags).toStdString())
            << "case " << i;
        EXPECT_EQ(w.row(i + 1).status, UI::TrainingRowBits::Dnf);
    }
}

TEST_F(TrainingCommandTest, ARefusedNotFinishedLeavesTheStopTheRowTook)
{
    W& w = startLight();
    startAt(*this, w, 1);
    stopAt(*this, w, 20);
    clockAt(21);
    const std::string stored = storedEvents();
    const std::string rows = rowsText();
    // The trigger blocks inserts alone. An update that annuls the old stop would still get
    // through, so the comparison with the texts taken before reveals a stop annulled without its
    // replacement.
    exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END"));

    w.onDeclareDNF(1);

    EXPECT_EQ(storedEvents(), stored);
    EXPECT_EQ(rowsText(), rows);
    EXPECT_EQ(rows, "0:2/1/1 1:1/1/96");
    exec(QStringLiteral("DROP TRIGGER refuseEvents"));
}

} // namespace
} // namespace Kx::Qiv3::Test
