// The show jumping timing form's entries on the program's worker running on
// its own thread: the quick entries and the memo screen's corrections reach
// it from the page's signals; and the trials list rebuilt on the
// user-interface thread while the worker applies memo corrections, round
// after round: every correction lands on the trial the operator chose.
#include "showjumpingworkerfixture.h"

#include "sanitizerscale.h"

#include <QMetaObject>
#include <QRandomGenerator>

#include <atomic>
#include <map>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;
using UI::ShowJumpingThread;

// The timing form's entries as the operator gives them.
class EntryPage : public QObject
{
    Q_OBJECT

signals:
    void addPenalty(double penalty, bool refused);
    void addTimeCorrection(int timeCorrection, bool refused);
    void memoSetPenalty(int index, double penalty);
    void memoSetTimeCorrection(int index, int timeCorrection);
};

class ShowJumpingFormEntriesTest : public ShowJumpingStoredEventsTest
{
protected:
    // The program's worker on its thread, running, in the status given.
    ShowJumpingThread& runWorker(S::Status status)
    {
        m_program = &openSj();
        m_program->init(&m_page);
        ShowJumpingThread* worker = m_program->showJumpingThread();
        EXPECT_TRUE(worker);
        EXPECT_TRUE(waitFor([worker] { return worker->isRunning() && !worker->isPaused(); }));
        settleAfterStart(*worker);
        worker->setStatus(status, false, true);
        return *worker;
    }
    void TearDown() override
    {
        m_program = nullptr;
        ShowJumpingStoredEventsTest::TearDown();
    }
    // Everything handed to the worker before this call has been applied.
    static bool workerCaughtUp(ShowJumpingThread& worker)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(
            &worker, [done] { *done = true; }, Qt::QueuedConnection);
        return waitFor([done] { return done->load(); });
    }
    // run/bib:penalty of the starts, as sqlite3 reads them.
    std::string penalties() const
    {
        return eventsValue(QStringLiteral("group_concat(Run || '/' || BibNumber || ':' || Penalty, ' ')"),
                           QStringLiteral("LogicalChannel = 0"));
    }

    EntryPage m_page;
};

TEST_F(ShowJumpingFormEntriesTest, ThePagesEntriesReachTheWorker)
{
    ShowJumpingThread& worker = runWorker(S::WAITING_NO_COUNTDOWN);
    emit m_page.addPenalty(4.0, false);
    EXPECT_TRUE(waitFor([&worker] { return worker.trialState().pendingPenalty == 4.0; }));
    store(5, 1, P::QSTART, START_BIT_FLAG, Stored{0, 0, 1.0, 0});
    store(5, 1, P::QSTOP, STOP_BIT_FLAG, Stored{50 * Second});
    ASSERT_EQ(program().getAllTrialsList(1).size(), 1);
    emit m_page.memoSetPenalty(0, 8.0);
    emit m_page.memoSetTimeCorrection(0, 2);
    ASSERT_TRUE(workerCaughtUp(worker));
    EXPECT_EQ(eventsValue(QStringLiteral("Penalty || ':' || TimeCorrection"),
                          QStringLiteral("BibNumber = 5 AND LogicalChannel = 0")),
              "8.0:100000");
}

// The list the page shows changes between the corrections (another run
// asked, in another order and length) while the worker still applies the
// ones before: each correction is named by the trial the page showed.
TEST_F(ShowJumpingFormEntriesTest, MemoCorrectionsWhileTheListIsRebuilt)
{
    constexpr int Rounds = 1000 / SanitizerTimeScale;
    constexpr uint Horses = 8;
    ShowJumpingThread& worker = runWorker(S::IDLE);
    for (uint run : {1U, 2U}) {
        for (uint bib = 1; bib <= Horses; ++bib) {
            const qint64 at = qint64((run * Horses + bib) * 100) * Second;
            store(bib, run, P::QSTART, START_BIT_FLAG, Stored{at, 0, 0.0, 0});
            store(bib, run, P::QSTOP, STOP_BIT_FLAG, Stored{at + qint64(50 + bib) * Second});
        }
    }
    const int serialBefore = serial.sentEvents().size();
    QRandomGenerator random(97);
    std::map<std::pair<uint, uint>, int> lastValue;
    QStringList chosen;
    for (int round = 0; round < Rounds; ++round) {
        const QVariantList shown = program().getAllTrialsList(round % 3);
        ASSERT_EQ(shown.size(), round % 3 == 0 ? int(2 * Horses) : int(Horses));
        const int index = int(random.bounded(quint32(shown.size())));
        const QVariantMap trial = shown[index].toMap();
        const uint bib = uint(trial.value(QStringLiteral("BibNumber")).toLongLong());
        const uint run = uint(trial.value(QStringLiteral("Run")).toLongLong());
        lastValue[{run, bib}] = round + 1;
        chosen << QStringLiteral("%1/%2").arg(run).arg(bib);
        emit m_page.memoSetPenalty(index, double(round + 1));
    }
    ASSERT_TRUE(workerCaughtUp(worker));
    QStringList expected;
    for (uint run : {1U, 2U}) {
        for (uint bib = 1; bib <= Horses; ++bib) {
            const auto found = lastValue.find({run, bib});
            expected << QStringLiteral("%1/%2:%3.0").arg(run).arg(bib).arg(found == lastValue.end() ? 0 : found->second);
        }
    }
    EXPECT_EQ(penalties(), expected.join(QLatin1Char(' ')).toStdString());
    // The starts sent as changed name the trials chosen, in order.
    QStringList sent;
    const auto outputs = serial.sentEvents();
    for (int index = serialBefore; index < outputs.size(); ++index) {
        if (outputs[index].kind == '$')
            sent << QStringLiteral("%1/%2").arg(outputs[index].event->Run()).arg(outputs[index].event->BibNumber());
    }
    EXPECT_EQ(sent, chosen);
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "showjumping_memostress_test.moc"
