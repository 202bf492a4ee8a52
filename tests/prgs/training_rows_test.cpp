// The training rows' services to the timing screen on a real race file: a
// row dragged onto another (canMove and move) over fixture rows of both
// programs, the info text of a run (getInfo and setExtra) read back with
// sqlite3, and the running-time display with the clock set by the test.
#include "trainingcommandfixture.h"

#include "testsupport.h"

#include "core/datetime.h"
#include "prgs/training/prgtraining.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayRow;
using UI::PrgTraining;
using UI::TrainingWorker;
namespace Bits = UI::TrainingRowBits;
constexpr qint64 S = TicksPerSecond;

class TrainingRowsTest : public TrainingCommandTest
{
public:
    // The worker of the program of the code ("TL..." or "VT...").
    TrainingWorker& startOf(const char* code)
    {
        if (QLatin1String(code).startsWith(QLatin1String("VT")))
            return startVintage({{0, 2}, {2, 4}});
        return startLight();
    }

    // A row of the athlete, started at start seconds; with a stop time it
    // shows that arrival, with a lap time the lap; the passages are
    // stored.
    DisplayRow athleteRow(uint bib, int status, double start, double lap = -1, double stop = -1)
    {
        DisplayRow shown;
        shown.bibNumber = bib;
        shown.run = 1;
        shown.status = status;
        shown.startEvent = storePassage(bib, 1, Qiv3Enum::QSTART, start, EventFlags::START_BIT_FLAG);
        shown.lastPassage = shown.startEvent;
        if (lap >= 0)
            shown.lastPassage = storePassage(bib, 1, 1, lap, EventFlags::LAP_BIT_FLAG);
        if (stop >= 0)
            shown.lastPassage = storePassage(bib, 1, Qiv3Enum::QSTOP, stop, EventFlags::STOP_BIT_FLAG);
        return shown;
    }

    // The passages that count, in the order of their times, as
    // "channel:bib/run".
    std::string counting()
    {
        return sqlite3(QStringLiteral("SELECT group_concat(r, ' ') FROM (SELECT CASE LogicalChannel WHEN 0 THEN 'S' "
                                      "WHEN 65535 THEN 'F' ELSE 'L' END || ':' || BibNumber || '/' || Run AS r "
                                      "FROM Events WHERE idRace = '%1' AND Flag & %2 = 0 ORDER BY Ticks, RowIndex)")
                           .arg(m_entity->idRace().toString())
                           .arg(EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG));
    }
};

// --- canMove ---

TEST_F(TrainingRowsTest, OnlyARowShowingAnAthleteWithTimesMayBeDragged)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        PrgTraining& bare = openTraining(QLatin1String(code));
        EXPECT_FALSE(bare.canMove(0)) << "no worker";
        TrainingWorker& w = startOf(code);
        const struct
        {
            int status;
            bool movable;
        } cases[] = {{Bits::Cleared, false}, {Bits::ToClear, false},    {Bits::ToClearNoTime, false},
                     {Bits::Running, true},  {Bits::ShowLap, true},     {Bits::ShowStop, true},
                     {Bits::ShowStopToPrint, true}, {Bits::Started, false}, {Bits::Dnf, false}};
        for (const auto& c : cases) {
            DisplayRow shown = w.row(1);
            shown.status = c.status;
            w.setRow(1, shown);
            EXPECT_EQ(training->canMove(1), c.movable) << c.status;
        }
        EXPECT_FALSE(training->canMove(-1));
        EXPECT_FALSE(training->canMove(w.rowCount()));
        closeRace();
    }
}

// --- move ---

struct MoveCase
{
    const char* name;
    // Rows 1 (bib 11) and 2 (bib 12): status, start, lap and stop seconds
    // (-1: none).
    int status1;
    double start1, lap1, stop1;
    int status2;
    double start2, lap2, stop2;
    int from;
    int to;
    // Rows after the move ("row:bib/run/status"), the passages that count
    // and the row settings of rows 1 and 2 as sqlite3 reads them ("-/-":
    // none stored).
    const char* rows;
    const char* passages;
    const char* settings;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int R = Bits::Running;
constexpr int L = Bits::ShowLap;
constexpr int F = Bits::ShowStop;

const MoveCase MoveCases[] = {
    {"two running rows are exchanged whole", R, 5, -1, -1, R, 1, -1, -1, 1, 2, "0:1/1/1 1:12/1/8 2:11/1/8",
     "S:12/1 S:11/1", "12/1 11/1"},
    {"a running row and a lap row are exchanged whole", L, 5, 8, -1, R, 1, -1, -1, 2, 1,
     "0:1/1/1 1:12/1/8 2:11/1/16", "S:12/1 S:11/1 L:11/1", "12/1 11/1"},
    {"an arrival onto an athlete who started after it is refused", F, 1, -1, 10, R, 20, -1, -1, 1, 2,
     "0:1/1/1 1:11/1/32 2:12/1/8", "S:11/1 F:11/1 S:12/1", "-/- -/-"},
    {"an athlete dragged onto an arrival before the athlete's start is refused", R, 20, -1, -1, F, 1, -1, 10, 1, 2,
     "0:1/1/1 1:11/1/8 2:12/1/32", "S:12/1 F:12/1 S:11/1", "-/- -/-"},
    {"the upper arrival goes to the athlete who started earlier", F, 5, -1, 30, R, 1, -1, -1, 1, 2,
     "0:1/1/1 1:12/1/32 2:11/1/8", "S:12/1 S:11/1 F:12/1", "12/1 11/1"},
    {"the lower arrival goes to the athlete above", R, 5, -1, -1, F, 1, -1, 30, 2, 1,
     "0:1/1/1 1:12/1/8 2:11/1/32", "S:12/1 S:11/1 F:11/1", "12/1 11/1"},
    {"a lap row dragged onto an arrival takes it, back to running first", L, 5, 8, -1, F, 1, -1, 30, 1, 2,
     "0:1/1/1 1:12/1/8 2:11/1/32", "S:12/1 S:11/1 L:11/1 F:11/1", "12/1 11/1"},
    {"a refused lap row is running again all the same", L, 40, 45, -1, F, 1, -1, 30, 1, 2,
     "0:1/1/1 1:11/1/8 2:12/1/32", "S:12/1 F:12/1 S:11/1 L:11/1", "-/- -/-"},
    {"two arrivals change athletes", F, 1, -1, 30, F, 2, -1, 20, 1, 2, "0:1/1/1 1:12/1/32 2:11/1/32",
     "S:11/1 S:12/1 F:11/1 F:12/1", "12/1 11/1"},
    {"a row dropped onto a free row stays", R, 5, -1, -1, Bits::Cleared, -1, -1, -1, 1, 2, "0:1/1/1 1:11/1/8",
     "S:11/1", "-/- -/-"},
    {"a free row is not dragged", Bits::Cleared, -1, -1, -1, R, 5, -1, -1, 1, 2, "0:1/1/1 2:12/1/8", "S:12/1",
     "-/- -/-"},
};

class TrainingMoveTest : public TrainingRowsTest, public ::testing::WithParamInterface<std::tuple<const char*, MoveCase>>
{
};

TEST_P(TrainingMoveTest, TheDraggedAthleteGoesWhereTheRulesAllow)
{
    const char* code = std::get<0>(GetParam());
    const MoveCase& c = std::get<1>(GetParam());
    TrainingWorker& w = startOf(code);
    const auto place = [&](int row, uint bib, int status, double start, double lap, double stop) {
        if (start >= 0)
            w.setRow(row, athleteRow(bib, status, start, lap, stop));
        else {
            DisplayRow free;
            free.status = status;
            w.setRow(row, free);
        }
    };
    place(1, 11, c.status1, c.start1, c.lap1, c.stop1);
    place(2, 12, c.status2, c.start2, c.lap2, c.stop2);
    markOutputs();
    training->move(c.from, c.to);
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(counting(), c.passages);
    EXPECT_EQ(rowSettings(3).substr(4), c.settings);
    // The row holding an arrival shows its time at once, the running row
    // none.
    for (int row : {1, 2}) {
        const DisplayRow shown = w.row(row);
        if (shown.status == F && std::string(c.settings) != "-/- -/-") {
            ASSERT_TRUE(shown.lastPassage);
            EXPECT_EQ(shown.lastPassage->BibNumber(), qlonglong(shown.bibNumber.value_or(0))) << row;
            EXPECT_EQ(shown.lastPassage->LogicalChannel(), qlonglong(Qiv3Enum::QSTOP)) << row;
            EXPECT_NE(lastText("time", row), "?") << row;
        }
        if (shown.status == R && shown.bibNumber) {
            EXPECT_NE(shown.lastPassage->LogicalChannel(), qlonglong(Qiv3Enum::QSTOP)) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingMoveTest,
                         ::testing::Combine(::testing::Values("TL_TR", "VT_TR"), ::testing::ValuesIn(MoveCases)));

TEST_F(TrainingRowsTest, TheArrivalHandedOverShowsTheOtherAthletesTime)
{
    TrainingWorker& w = startLight();
    w.setRow(1, athleteRow(11, R, 5));
    w.setRow(2, athleteRow(12, F, 1, -1, 30));
    markOutputs();
    training->move(2, 1);
    // Bib 11 ran from 5 s to 30 s.
    EXPECT_EQ(lastText("time", 2), UI::DateTime::displayNetTime(qlonglong(25 * S)).toStdString());
    EXPECT_EQ(rowsText(), "0:1/1/1 1:12/1/8 2:11/1/32");
}

TEST_F(TrainingRowsTest, WithoutAWorkerAMoveDoesNothing)
{
    PrgTraining& bare = openTraining(QStringLiteral("TL_TR"));
    bare.move(0, 1);
    EXPECT_EQ(counting(), "");
}

// --- getInfo and setExtra ---

struct InfoCase
{
    const char* name;
    bool started;
    bool shown;
    bool withWorker;
    bool result;
    // The start's extra text as sqlite3 reads it, and the infoChanged rows.
    const char* extra;
    const char* announced;
};

void PrintTo(const InfoCase& c, std::ostream* os)
{
    *os << c.name;
}

const InfoCase InfoCases[] = {
    {"a started athlete on a row", true, true, true, true, "{\"Info\":\"wet track\",\"Lane\":3}", "3"},
    {"a started athlete on no row", true, false, true, true, "{\"Info\":\"wet track\",\"Lane\":3}", ""},
    {"an athlete on a row not started yet", false, true, true, false, "", "3"},
    {"an athlete neither started nor shown", false, false, true, false, "", ""},
    {"a started athlete without a worker", true, false, false, true, "{\"Info\":\"wet track\",\"Lane\":3}", ""},
};

class TrainingInfoTest : public TrainingRowsTest, public ::testing::WithParamInterface<InfoCase>
{
};

TEST_P(TrainingInfoTest, TheInfoTextGoesToTheRowAndTheStart)
{
    const InfoCase& c = GetParam();
    auto* light = qobject_cast<UI::PrgTrainingLight*>(&openTraining(QStringLiteral("TL_TR")));
    ASSERT_NE(light, nullptr);
    if (c.withWorker)
        startLight();
    light = qobject_cast<UI::PrgTrainingLight*>(training ? training : light);
    UI::EventsStore::NewEventFields fields;
    fields.ticks = ticksAt(1);
    fields.extra = QStringLiteral("{\"Info\":\"dry\",\"Lane\":3}");
    if (c.started) {
        ASSERT_TRUE(race().eventsModel()->store(boost::none, 7, 2, Qiv3Enum::QSTART, 1, EventFlags::START_BIT_FLAG,
                                                 fields));
    }
    // The same bib in another run, which keeps its text.
    ASSERT_TRUE(race().eventsModel()->store(boost::none, 7, 1, Qiv3Enum::QSTART, 1, EventFlags::START_BIT_FLAG, fields));
    if (c.shown) {
        DisplayRow shown;
        shown.bibNumber = 7;
        shown.run = 2;
        shown.status = R;
        light->trainingLightThread()->setRow(3, shown);
    }
    EXPECT_EQ(light->getInfo(7, 2).toStdString(), c.started ? "dry" : "");
    QStringList announced;
    QObject::connect(light, &UI::PrgTrainingLight::infoChanged, [&announced](int row, const QString& text) {
        announced << QString::number(row);
        EXPECT_EQ(text, QStringLiteral("wet track"));
    });
    EXPECT_EQ(light->setExtra(7, 2, QStringLiteral("wet track")), c.result);
    EXPECT_EQ(announced.join(QLatin1Char(' ')).toStdString(), c.announced);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ifnull(Extra, '') FROM Events WHERE idRace = '%1' AND BibNumber = 7 AND "
                                     "Run = 2 AND Flag & %2 = 0")
                          .arg(m_entity->idRace().toString())
                          .arg(EventFlags::ANN_FLAG)),
              c.extra);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT Extra FROM Events WHERE idRace = '%1' AND BibNumber = 7 AND Run = 1")
                          .arg(m_entity->idRace().toString())),
              "{\"Info\":\"dry\",\"Lane\":3}");
    if (c.shown) {
        EXPECT_EQ(light->trainingLightThread()->row(3).info, QStringLiteral("wet track"));
    }
    EXPECT_EQ(light->getInfo(7, 2).toStdString(), c.started ? "wet track" : "");
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingInfoTest, ::testing::ValuesIn(InfoCases));

// --- The running-time display ---

struct RunningTimeCase
{
    const char* name;
    const char* code;
    int displayMode;
    quint32 run;
    int status;
    // The start and latest passage of row 4, seconds after the base; the
    // clock's second.
    double start;
    double last;
    double clock;
    // The texts shown on row 4 ("" for none).
    const char* time;
    const char* lapTime;
};

void PrintTo(const RunningTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double BaseSeconds = 60;

const RunningTimeCase RunningTimeCases[] = {
    {"run display, run 1", "TL_TR", Qiv3Enum::SHOW_MANCHE, 1, R, 10, 10, 22.5, "12.4", ""},
    {"run display, run 2", "TL_TR", Qiv3Enum::SHOW_MANCHE, 2, R, 10, 10, 22.5, "12.4", ""},
    {"total display, run 1", "TL_TR", Qiv3Enum::SHOW_TOTAL, 1, R, 10, 10, 22.5, "12.4", ""},
    {"total display, run 2 adds the earlier runs", "TL_TR", Qiv3Enum::SHOW_TOTAL, 2, R, 10, 10, 22.5, "1:12.4", ""},
    {"a start less than the lag ago", "TL_TR", Qiv3Enum::SHOW_MANCHE, 1, R, 10, 10, 10.05, "", ""},
    {"a start in the future", "TL_TR", Qiv3Enum::SHOW_MANCHE, 1, R, 30, 30, 22.5, "", ""},
    {"a row showing its arrival", "TL_TR", Qiv3Enum::SHOW_MANCHE, 1, F, 10, 10, 22.5, "", ""},
    {"a lap shown", "TL_TR", Qiv3Enum::SHOW_MANCHE, 1, L, 10, 10, 22.5, "", ""},
    {"a vintage car and its lap", "VT_TR", Qiv3Enum::SHOW_MANCHE, 1, R, 10, 17, 22.5, "12.4", "5.4"},
    {"a vintage car in total display", "VT_TR", Qiv3Enum::SHOW_TOTAL, 2, R, 10, 17, 22.5, "1:12.4", "5.4"},
    {"a vintage lap less than the lag ago", "VT_TR", Qiv3Enum::SHOW_MANCHE, 1, R, 10, 22.45, 22.5, "12.4", ""},
};

class TrainingRunningTimeTest : public TrainingRowsTest, public ::testing::WithParamInterface<RunningTimeCase>
{
public:
    // The texts the program emits in one pass of its display, per row, as
    // "kind row text".
    QStringList onePass()
    {
        QStringList shown;
        QObject receiver;
        QObject::connect(training, &PrgTraining::timeChanged, &receiver, [&shown](int row, const QString& text) {
            shown << QStringLiteral("time %1 %2").arg(row).arg(text.trimmed());
        });
        if (auto* vintage = qobject_cast<UI::PrgVintageCarsTraining*>(training)) {
            QObject::connect(vintage, &UI::PrgVintageCarsTraining::lapTimeChanged, &receiver,
                             [&shown](int row, const QString& text) {
                                 shown << QStringLiteral("lap %1 %2").arg(row).arg(text.trimmed());
                             });
            vintage->showRunningTimeVintageCarsTraining(0);
        } else {
            qobject_cast<UI::PrgTrainingLight*>(training)->showRunningTimeTrainingLight(0);
        }
        return shown;
    }
};

TEST_P(TrainingRunningTimeTest, EachRunningRowShowsItsTimeBehindTheClock)
{
    const RunningTimeCase& c = GetParam();
    TrainingWorker& w = startOf(c.code);
    race().setDisplayMode(Qiv3Enum::DisplayMode(c.displayMode));
    DisplayRow shown;
    shown.bibNumber = 9;
    shown.run = c.run;
    shown.status = c.status;
    shown.baseTime = qint64(BaseSeconds * S);
    shown.startEvent = rawEvent(EventFlags::START_BIT_FLAG, Qiv3Enum::QSTART, ticksAt(c.start));
    shown.lastPassage = c.last == c.start ? shown.startEvent : rawEvent(EventFlags::LAP_BIT_FLAG, 2, ticksAt(c.last));
    w.setRow(4, shown);
    clockAt(c.clock);
    const QStringList passTexts = onePass();
    QStringList expected;
    if (*c.time)
        expected << QStringLiteral("time 4 %1").arg(QLatin1String(c.time));
    if (*c.lapTime)
        expected << QStringLiteral("lap 4 %1").arg(QLatin1String(c.lapTime));
    EXPECT_EQ(passTexts.join(QLatin1String(" | ")).toStdString(),
              expected.join(QLatin1String(" | ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingRunningTimeTest, ::testing::ValuesIn(RunningTimeCases));

TEST_F(TrainingRunningTimeTest, RowsAreShownFromTheLastUp)
{
    TrainingWorker& w = startLight();
    for (int row : {1, 3, 5}) {
        DisplayRow shown;
        shown.bibNumber = quint32(row);
        shown.run = 1;
        shown.status = R;
        shown.startEvent = rawEvent(EventFlags::START_BIT_FLAG, Qiv3Enum::QSTART, ticksAt(row));
        w.setRow(row, shown);
    }
    clockAt(10.1);
    EXPECT_EQ(onePass().join(QLatin1String(" | ")).toStdString(), "time 5 5.0 | time 3 7.0 | time 1 9.0");
}

TEST_F(TrainingRunningTimeTest, ABusyRowMutexSkipsThePass)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        TrainingWorker& w = startOf(code);
        DisplayRow shown;
        shown.bibNumber = 9;
        shown.run = 1;
        shown.status = R;
        shown.startEvent = rawEvent(EventFlags::START_BIT_FLAG, Qiv3Enum::QSTART, ticksAt(1));
        w.setRow(0, shown);
        clockAt(5);
        std::atomic<bool> held{false};
        std::atomic<bool> release{false};
        std::thread holder([&] {
            QMutexLocker lock(&training->rowMutex());
            held = true;
            while (!release.load())
                QThread::msleep(1);
        });
        while (!held.load())
            QThread::msleep(1);
        EXPECT_TRUE(onePass().isEmpty());
        // The display let its own mutex go.
        EXPECT_TRUE(w.displayMutex().try_lock());
        w.displayMutex().unlock();
        release = true;
        holder.join();
        EXPECT_EQ(onePass().size(), 1);
        closeRace();
    }
}

TEST_F(TrainingRunningTimeTest, AStartWithoutTimeIsLoggedOnceAndTheOtherRowsRunOn)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        TrainingWorker& w = startOf(code);
        for (int row : {1, 2}) {
            DisplayRow shown;
            shown.bibNumber = quint32(20 + row);
            shown.run = 1;
            shown.status = R;
            shown.startEvent = rawEvent(EventFlags::START_BIT_FLAG, Qiv3Enum::QSTART, ticksAt(row));
            w.setRow(row, shown);
        }
        untimeStart(w, 2);
        clockAt(5.5);
        LogCapture log;
        EXPECT_EQ(onePass().join(QLatin1String(" | ")).toStdString(), "time 1 4.4");
        EXPECT_EQ(onePass().join(QLatin1String(" | ")).toStdString(), "time 1 4.4");
        const QStringList lines = log.messages().filter(QStringLiteral("bib 22 run 1 has no time"));
        EXPECT_EQ(lines.size(), 1) << log.messages().join(QLatin1Char('\n')).toStdString();
        // Both mutexes are free again.
        EXPECT_TRUE(w.displayMutex().try_lock());
        w.displayMutex().unlock();
        std::thread other([this] {
            EXPECT_TRUE(training->rowMutex().try_lock());
            training->rowMutex().unlock();
        });
        other.join();
        closeRace();
    }
}

TEST_F(TrainingRunningTimeTest, WithoutAWorkerThereIsNothingToShow)
{
    auto* light = qobject_cast<UI::PrgTrainingLight*>(&openTraining(QStringLiteral("TL_TR")));
    QSignalSpy times(light, &PrgTraining::timeChanged);
    light->showRunningTimeTrainingLight(0);
    EXPECT_EQ(times.count(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
