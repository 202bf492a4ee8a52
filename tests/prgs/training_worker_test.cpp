// The training workers' display rows on a real race file: the row
// primitives at and inside the bounds, the row settings a recalled race
// reads back, a new worker's empty texts and first athlete, and the rows
// read by the running-time display while the worker changes them.
#include "trainingfixture.h"

#include "core/utils.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayRow;
using UI::PrgTraining;
using UI::TrainingWorker;

// The info text follows the bib, so two calls with the same arguments give equal rows, and rows of
// different athletes differ in more than the number.
DisplayRow athlete(quint32 bibNumber, quint32 run, int status = UI::TrainingRowBits::Running)
{
    DisplayRow row;
    row.bibNumber = bibNumber;
    row.run = run;
    row.status = status;
    row.info = QStringLiteral("info %1").arg(bibNumber);
    return row;
}

// Rows 1 and 2 hold athletes 11 and 12; row 5 (and, for sixty rows, row 59)
// a copy of row 1.
void fillRows(TrainingWorker& worker)
{
    worker.setRow(1, athlete(11, 1));
    worker.setRow(2, athlete(12, 1, UI::TrainingRowBits::ShowStop));
    worker.setRow(5, athlete(11, 1));
    // Row 59 exists only in the vintage worker with its sixty rows; the light one ends at row 5.
    if (worker.rowCount() > 59)
        worker.setRow(59, athlete(11, 1));
}

// One copy or swap on the rows set up by fillRows(), with all it should leave behind: the row
// contents, the stored settings and the signals in their order.
struct TrainingRowCase
{
    const char* name;
    const char* code;
    // copy or swap
    bool isCopy;
    // For a copy, a is the source and b the target; a swap exchanges the two. Either may lie just
    // past the last row.
    int a;
    int b;
    // Whether the changed rows are announced by signals. The settings of a copied row are stored
    // either way.
    bool refresh;
    // The bibs of rows 1, 2 and 5 afterwards, and of row b when it is
    // another row.
    std::vector<int> bibs;
    // The rows whose settings were stored, and the signals emitted
    // ("status 2" ...).
    std::vector<std::string> stored;
    std::vector<std::string> emitted;
};

void PrintTo(const TrainingRowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The first row out of bounds is 6 for the light worker and 60 for the vintage one; touching it
// must change, store and emit nothing. Only copies store settings, swaps do not. The vintage
// worker also skips equal rows, where the light one still stores. In the shown swap of rows 1 and
// 2, row 1 gets bib 12 with status 32 and is announced completely before row 2 gets bib 11 with
// status 8.
const TrainingRowCase TrainingRowCases[] = {
    // A shown row tells its athlete, and again with its passage.
    {"light copy inside, shown", "TL_TR", true, 1, 3, true, {11, 12, 11, 11}, {"3"},
     {"bib 3 11", "run 3 1", "bib 3 11", "run 3 1", "status 3 8"}},
    {"light copy inside, not shown", "TL_TR", true, 2, 4, false, {11, 12, 11, 12}, {"4"}, {}},
    {"light copy from the bound", "TL_TR", true, 6, 1, true, {11, 12, 11}, {}, {}},
    {"light copy to the bound", "TL_TR", true, 1, 6, true, {11, 12, 11}, {}, {}},
    // The light copies an equal row all the same.
    {"light copy onto an equal row", "TL_TR", true, 1, 5, false, {11, 12, 11}, {"5"}, {}},
    {"light swap inside, shown", "TL_TR", false, 1, 2, true, {12, 11, 11}, {},
     {"bib 1 12", "run 1 1", "bib 1 12", "run 1 1", "status 1 32", "bib 2 11", "run 2 1", "bib 2 11", "run 2 1",
      "status 2 8"}},
    {"light swap at the bound", "TL_TR", false, 1, 6, true, {11, 12, 11}, {}, {}},
    {"vintage copy to the last row", "VT_TR", true, 2, 59, true, {11, 12, 11, 12}, {"59"},
     {"bib 59 12", "run 59 1", "bib 59 12", "run 59 1", "status 59 32"}},
    {"vintage copy to the bound", "VT_TR", true, 2, 60, true, {11, 12, 11}, {}, {}},
    {"vintage copy onto an equal row", "VT_TR", true, 1, 5, true, {11, 12, 11}, {}, {}},
    {"vintage swap of equal rows", "VT_TR", false, 1, 59, true, {11, 12, 11, 11}, {}, {}},
    {"vintage swap inside, not shown", "VT_TR", false, 2, 59, false, {11, 11, 11, 12}, {}, {}},
    {"vintage swap at the bound", "VT_TR", false, 60, 2, true, {11, 12, 11}, {}, {}},
};

class TrainingRowTest : public TrainingTest, public ::testing::WithParamInterface<TrainingRowCase>
{
};

TEST_P(TrainingRowTest, CopiesAndSwapsKeepToTheRows)
{
    const TrainingRowCase& c = GetParam();
    PrgTraining& program = openTraining(QLatin1String(c.code));
    TrainingWorker& worker = makeWorker(program);
    fillRows(worker);
    std::vector<std::string> emitted;
    // Connected after fillRows(), so the signals of the set-up are not recorded. A lambda
    // connected without a receiver is called directly, so the list is complete when the copy or
    // swap returns.
    QObject::connect(&worker, &TrainingWorker::bibNumberChanged, [&emitted](int row, const QString& text) {
        emitted.push_back(QStringLiteral("bib %1 %2").arg(row).arg(text).toStdString());
    });
    QObject::connect(&worker, &TrainingWorker::runChanged, [&emitted](int row, const QString& text) {
        emitted.push_back(QStringLiteral("run %1 %2").arg(row).arg(text).toStdString());
    });
    QObject::connect(&worker, &TrainingWorker::statusChanged, [&emitted](int row, int status) {
        emitted.push_back(QStringLiteral("status %1 %2").arg(row).arg(status).toStdString());
    });
    if (c.isCopy)
        worker.copyRow(c.a, c.b, c.refresh);
    else
        worker.swapRows(c.a, c.b, c.refresh);

    std::vector<int> bibs;
    for (const int row : {1, 2, 5})
        bibs.push_back(int(worker.row(row).bibNumber.value_or(0)));
    // Row b is added only when it exists and is not among the three rows already read. Copying row
    // 1 to row 3 gives {11, 12, 11, 11}; a target of 6 in the light worker adds nothing.
    if (c.b < worker.rowCount() && c.b != 1 && c.b != 2 && c.b != 5)
        bibs.push_back(int(worker.row(c.b).bibNumber.value_or(0)));
    EXPECT_EQ(bibs, c.bibs);
    EXPECT_EQ(emitted, c.emitted);
    // A copy carries every field.
    if (!c.stored.empty()) {
        // The stored list is filled only for copies that took place, so swaps and copies out of
        // bounds skip this comparison.
        EXPECT_TRUE(worker.row(c.b) == worker.row(c.a));
    }
    QStringList keys;
    // The keys of all rows are asked for, so a setting stored for a wrong row shows up as well.
    for (int row = 0; row < worker.rowCount(); ++row)
        keys << TrainingWorker::bibNumberRowKey(row);
    std::string stored;
    // Builds the text to compare with, entries parted by a space: for the copy of row 1 to row 3
    // it is "BibNumberRow3=11".
    for (const std::string& row : c.stored)
        stored += (stored.empty() ? "" : " ") + ("BibNumberRow" + row + "=") +
                  std::to_string(worker.row(std::stoi(row)).bibNumber.value_or(0));
    EXPECT_EQ(storedSettings(keys), stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, TrainingRowTest, ::testing::ValuesIn(TrainingRowCases));

TEST_F(TrainingTest, ARowStatusIsSetThenAnnounced)
{
    PrgTraining& program = openTraining(QStringLiteral("TL_TR"));
    TrainingWorker& worker = makeWorker(program);
    int seen = -1;
    // The slot runs directly inside the emit and reads the row itself, not the signal's argument.
    // It sees 136 only if the status was written before the signal went out.
    QObject::connect(&worker, &TrainingWorker::statusChanged,
                     [&worker, &seen](int row, int) { seen = worker.row(row).status; });
    QSignalSpy forwarded(&program, &PrgTraining::statusChanged);
    // The two bits are 8 and 128, together 136.
    worker.setRowStatus(4, UI::TrainingRowBits::Running | UI::TrainingRowBits::Started);
    EXPECT_EQ(seen, 136);
    ASSERT_EQ(forwarded.count(), 1);
    EXPECT_EQ(forwarded.at(0).at(0).toInt(), 4);
    EXPECT_EQ(forwarded.at(0).at(1).toInt(), 136);
    // Row 6 is the first one outside the light worker, so the call is ignored and the count stays
    // at 1.
    worker.setRowStatus(6, UI::TrainingRowBits::Running);
    EXPECT_EQ(forwarded.count(), 1);
}

// A row comes back only if its bib and its run are both stored and both other than 0; half a pair
// must leave the whole row empty.
TEST_F(TrainingTest, ARecalledRaceReadsBackTheRowsWithBothNumbersOnly)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        openTraining(QLatin1String(code), true);
        const struct
        {
            int row;
            const char* bib;
            // A null pointer means the value is not stored at all, which is a different case from
            // a stored "0". Only row 1 has a usable pair.
            const char* run;
        } stored[] = {{1, "21", "2"}, {2, "22", nullptr}, {3, nullptr, "3"}, {4, "0", "4"}, {5, "25", "0"}};
        for (const auto& s : stored) {
            if (s.bib)
                race().saveValue(TrainingWorker::bibNumberRowKey(s.row), QLatin1String(s.bib));
            if (s.run)
                race().saveValue(TrainingWorker::runRowKey(s.row), QLatin1String(s.run));
        }
        // The race is closed and opened again as a recalled one, so the new worker has to get its
        // rows from the stored settings.
        closeRace();
        PrgTraining& program = openTraining(QLatin1String(code), false);
        TrainingWorker& worker = makeWorker(program);
        std::vector<std::string> rows;
        for (int row = 0; row < 6; ++row) {
            const DisplayRow read = worker.row(row);
            // The text "run only" tells a row that kept its run without a bib from one that is
            // really empty.
            rows.push_back(read.bibNumber ? std::to_string(*read.bibNumber) + "/" + std::to_string(read.run.value_or(0))
                                          : (read.run ? "run only" : "-"));
        }
        // Nothing stored for row 0: its first athlete goes as well.
        EXPECT_EQ(rows, (std::vector<std::string>{"-", "21/2", "-", "-", "-", "-"}));
        closeRace();
    }
}

// Making a worker sends one empty value per row, in row order, through each text signal of the
// program, and then leaves bib 1 with run 1 in row 0.
TEST_F(TrainingTest, ANewWorkerEmptiesEveryRowAndHoldsTheFirstAthlete)
{
    const struct
    {
        const char* code;
        int rows;
        // The signals are kept as signature strings, so each kind of worker can list its own set;
        // the vintage one has laps and trial texts that the light one lacks.
        std::vector<const char*> textSignals;
    } cases[] = {
        {"TL_TR", 6,
         {SIGNAL(infoChanged(int, QString)), SIGNAL(bibNumberChanged(int, QString)), SIGNAL(runChanged(int, QString)),
          SIGNAL(timeChanged(int, QString)), SIGNAL(lapDataChanged(int, QString)),
          SIGNAL(speedDataChanged(int, QString))}},
        {"VT_TR", 60,
         {SIGNAL(bibNumberChanged(int, QString)), SIGNAL(runChanged(int, QString)), SIGNAL(timeChanged(int, QString)),
          SIGNAL(lapTimeChanged(int, QString)), SIGNAL(lapDataChanged(int, QString)),
          SIGNAL(speedDataChanged(int, QString)), SIGNAL(lapsChanged(int, QVariantList)),
          SIGNAL(currentTrialChanged(int, QString)), SIGNAL(currentReferenceTimeChanged(int, QString))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PrgTraining& program = openTraining(QLatin1String(c.code));
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The spies must be in place before makeWorker(), because the empty texts are sent while
        // the worker is being made. They are held by pointer since a QSignalSpy cannot be copied.
        for (const char* signal : c.textSignals)
            spies.push_back(std::make_unique<QSignalSpy>(&program, signal));
        TrainingWorker& worker = makeWorker(program);
        for (std::size_t index = 0; index < spies.size(); ++index) {
            const QSignalSpy& spy = *spies[index];
            // A wrong count ends the test here, so the reads by row below stay within the recorded
            // signals.
            ASSERT_EQ(spy.count(), c.rows) << c.textSignals[index];
            for (int row = 0; row < c.rows; ++row) {
                EXPECT_EQ(spy.at(row).at(0).toInt(), row);
                // lapsChanged carries a list, the others a string. A filled list would also
                // convert to an empty string, so both conversions are checked.
                EXPECT_TRUE(spy.at(row).at(1).toString().isEmpty() && spy.at(row).at(1).toList().isEmpty());
            }
        }
        EXPECT_EQ(worker.rowCount(), c.rows);
        const DisplayRow first = worker.row(0);
        EXPECT_EQ(first.bibNumber.value_or(0), 1U);
        EXPECT_EQ(first.run.value_or(0), 1U);
        EXPECT_EQ(first.status, UI::TrainingRowBits::Cleared);
        for (int row = 1; row < c.rows; ++row)
            EXPECT_TRUE(worker.row(row) == DisplayRow()) << row;
        EXPECT_TRUE(worker.isPaused());
        closeRace();
    }
}

// --- The running-time display's read ---

TEST_F(TrainingTest, TheDisplayNeverWaitsForABusyRowMutex)
{
    // rowsForDisplay() has three answers, met here in turn: no worker yet, mutex held by another
    // thread, and rows read.
    PrgTraining& program = openTraining(QStringLiteral("TL_TR"));
    QVector<UI::DisplayRowTimes> rows;
    EXPECT_EQ(program.rowsForDisplay(rows), PrgTraining::RowsRead::NoWorker);
    TrainingWorker& worker = makeWorker(program);
    DisplayRow running = athlete(7, 1);
    running.status = UI::TrainingRowBits::Running;
    running.startEvent = EventPtr::create();
    running.startEvent->setTicks(qint64(123456));
    worker.setRow(2, running);
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        program.rowMutex().lock();
        held = true;
        while (!release.load())
            QThread::msleep(1);
        program.rowMutex().unlock();
    });
    // Waits until the other thread really has the mutex; otherwise the next read could come first
    // and succeed.
    while (!held.load())
        QThread::msleep(1);
    // The mutex is released only after this call, so a read that waited for it would hang the
    // test. It has to return at once and leave the list empty.
    EXPECT_EQ(program.rowsForDisplay(rows), PrgTraining::RowsRead::Busy);
    EXPECT_TRUE(rows.isEmpty());
    release = true;
    // After the join the mutex is free for certain, so the next read cannot meet it busy.
    holder.join();
    ASSERT_EQ(program.rowsForDisplay(rows), PrgTraining::RowsRead::Read);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(2).bibNumber.value_or(0), 7U);
    EXPECT_TRUE(rows.at(2).isOnCourse());
    EXPECT_EQ(rows.at(2).startTicks.value_or(0), 123456);
    // A row without a start event gives an empty value and not 0, which would look like a real
    // time.
    EXPECT_FALSE(rows.at(3).startTicks) << "a row without a start";
}

// The worker's thread rewrites, swaps and copies rows while this thread reads them as the display
// does. It checks that reads succeed meanwhile and that some find an athlete on course with a
// start time.
TEST_F(TrainingTest, TheDisplayReadsTheRowsWhileTheWorkerChangesThem)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        PrgTraining& program = openTraining(QLatin1String(code));
        QObject page;
        TrainingWorker* worker = runningWorker(program, page);
        std::atomic<bool> done{false};
        std::atomic<int> changes{0};
        // The changes go on until the display has read a row on course
        // between them (a loaded machine may not schedule the reader soon).
        std::atomic<bool> readOnCourse{false};
        // The worker lives on its own thread, so the lambda is queued there and runs beside the
        // reading loop. It holds references to locals of this test, which stay valid because the
        // loop below ends only when done is set.
        QMetaObject::invokeMethod(worker, [worker, &done, &changes, &readOnCourse] {
            QElapsedTimer elapsed;
            elapsed.start();
            // At least 10000 passes; after that the loop goes on only while no row on course has
            // been read, and for at most 20 s from its start.
            for (int pass = 0; pass < 10000 || (!readOnCourse.load() && elapsed.elapsed() < 20000); ++pass) {
                const int row = pass % worker->rowCount();
                DisplayRow changed = athlete(quint32(pass), 1);
                changed.startEvent = EventPtr::create();
                changed.startEvent->setTicks(qint64(pass));
                worker->setRow(row, changed);
                // The worker corrects the start of a row it shows, as it
                // does when a start is edited: the event is shared.
                {
                    // The start event is shared with the row that the display reads, so its ticks
                    // may change only under the row mutex. With six rows, pass 4 works on row 4
                    // and corrects the start in row 1, as (4 + 3) % 6 = 1. A row without a start
                    // is skipped.
                    QMutexLocker lock(&worker->program()->rowMutex());
                    if (const EventPtr start = worker->row((row + 3) % worker->rowCount()).startEvent)
                        start->setTicks(qint64(pass) + 1);
                }
                // Odd passes put the row on course, even ones show a stop, so the reader meets
                // both kinds.
                worker->setRowStatus(row, pass % 2 ? UI::TrainingRowBits::Running : UI::TrainingRowBits::ShowStop);
                worker->swapRows(row, (row + 1) % worker->rowCount(), pass % 3 == 0);
                // A copy also stores the row's settings in the race file, which a swap does not;
                // it comes once in 50 passes.
                if (pass % 50 == 0)
                    worker->copyRow(row, (row + 2) % worker->rowCount(), true);
                ++changes;
            }
            done = true;
        });
        int reads = 0;
        int onCourse = 0;
        while (!done.load()) {
            QVector<UI::DisplayRowTimes> rows;
            if (program.rowsForDisplay(rows) == PrgTraining::RowsRead::Read) {
                ++reads;
                for (const UI::DisplayRowTimes& row : rows) {
                    if (row.isOnCourse() && row.startTicks)
                        ++onCourse;
                }
                // Tells the worker that it may stop once its 10000 passes are done.
                if (onCourse > 0)
                    readOnCourse = true;
            }
            // Signals sent from the worker's thread to objects of this one arrive as queued
            // events; without this call they would pile up until the loop ends.
            QCoreApplication::processEvents();
        }
        EXPECT_GE(changes.load(), 10000);
        EXPECT_GT(reads, 0);
        EXPECT_GT(onCourse, 0);
        closeRace();
        runDeferredDeletes();
    }
}

// A program that goes while its worker's thread is still busy waits until
// the worker has ended, however long: the worker's row primitives take the
// program's row mutex. The worker here is held past one round of the stop.
TEST_F(TrainingTest, AProgramThatGoesWaitsUntilItsBusyWorkerHasEnded)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        openTraining(QLatin1String(code));
        // A program of its own on the open race, so that its going touches
        // nothing the race's threads read.
        std::unique_ptr<PrgTraining> program;
        if (QLatin1String(code).startsWith(QLatin1String("TL")))
            program = std::make_unique<UI::PrgTrainingLight>(&race());
        else
            program = std::make_unique<UI::PrgVintageCarsTraining>(&race());
        QObject page;
        TrainingWorker* worker = runningWorker(*program, page);
        ASSERT_TRUE(worker);
        // Becomes null when the QThread object is deleted, which the last check waits for.
        const QPointer<QThread> thread(worker->thread());
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        std::atomic<bool> rowChanged{false};
        // Keeps the worker's thread busy until released and then changes a row, which needs the
        // program's mutex to exist still.
        QMetaObject::invokeMethod(worker, [worker, &entered, &release, &rowChanged] {
            entered = true;
            while (!release.load())
                QThread::msleep(1);
            worker->setRowStatus(0, UI::TrainingRowBits::Running);
            rowChanged = true;
        });
        // The program must go while the lambda is running; if it had not begun, the stop could end
        // the thread before any row change.
        ASSERT_TRUE(waitFor([&entered] { return entered.load(); }));
        std::thread releasing([&release] {
            // Holds the worker 300 ms longer than a hundred wait steps, so a stop that gives up
            // after one round would be noticed.
            QThread::msleep(100 * UI::Utils::StopThreadWaitStepMs + 300);
            release = true;
        });
        // Destroys the program on this thread while the other one still holds the worker; the call
        // has to block until the release.
        program.reset();
        // Read before the join, directly after the program is gone: the flag is set only if the
        // destructor waited for the worker's last change.
        const bool endedFirst = rowChanged.load();
        releasing.join();
        EXPECT_TRUE(endedFirst) << "the program went before its worker's last row change";
        runDeferredDeletes();
        EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
        closeRace();
    }
}

// Each of the 50 rounds shows the page twice, leaves it and closes the threads. Afterwards neither
// the worker nor its thread object may remain, so a second init() must not leave an extra thread
// behind.
TEST_F(TrainingTest, RepeatedShowingsLeavingsAndClosesLeaveNoThread)
{
    for (const char* code : {"TL_TR", "VT_TR"}) {
        SCOPED_TRACE(code);
        PrgTraining& program = openTraining(QLatin1String(code));
        QObject page;
        for (int cycle = 0; cycle < 50; ++cycle) {
            race().setIsNewRace(Qiv3Enum::RECALLED_RACE);
            program.init(&page);
            program.init(&page);
            program.onSetQuit();
            // Taken before closeThreads(), since worker() is null afterwards. A missing worker
            // gives a null pointer and fails the next check instead of crashing.
            const QPointer<QThread> thread(program.worker() ? program.worker()->thread() : nullptr);
            ASSERT_FALSE(thread.isNull()) << cycle;
            program.closeThreads();
            // Objects released with deleteLater() go only when their deferred deletes are handled,
            // so this must run before the thread is checked.
            runDeferredDeletes();
            ASSERT_EQ(program.worker(), nullptr) << cycle;
            ASSERT_TRUE(thread.isNull()) << cycle;
        }
        closeRace();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
