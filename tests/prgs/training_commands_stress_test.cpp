// The training light worker on its own thread while the operator works on
// its rows: declarations, keypad entries and the forerunner key come from
// the page between the impulses of the event handler's thread, and the
// running-time display reads the rows meanwhile. Every impulse must end in
// the race file once, and the worker must stop cleanly.
#include "trainingcommandfixture.h"

#include "../events/eventsfixture.h"

#include "core/datetime.h"
#include "events/eventslistmodelex.h"

#include <QThread>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgTraining;
using UI::TrainingWorker;

constexpr int ImpulseCount = 400;
// The impulses' time stamps lie this far off the clock's steps, so that no
// declaration stamped with the clock is taken for one of them.
constexpr qint64 ImpulseOffset = 3;
constexpr qint64 ImpulseStep = 500;

// The prg page as the operator works it.
class OperatorPage : public QObject
{
    Q_OBJECT

signals:
    void checkBibNumberFocus(int row, QVariant field);
    void checkRunFocus(int row, QVariant field);
    void checkTimeFocus(int row, QVariant field);
    void checkInfoFocus(int row, QVariant field);
    void declareDNF(int row);
    void declareAnnul(int row);
    void declareDNS();
    void declareDSQ(int row, int bibNumber, int run);
    void declareMissedGate(int row, int bibNumber, int run);
    void keyPressed(int key, int modifiers);
};

TEST_F(TrainingCommandTest, OperatorCommandsBetweenImpulsesLoseNoImpulse)
{
    PrgTraining& prg = openTraining(QStringLiteral("TL_TR"));
    OperatorPage page;
    prg.init(&page);
    prg.init(&page);
    TrainingWorker* running = prg.trainingWorker();
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(serveUntil([&] { return running->isRunning() && !running->isPaused(); }));
    // The entries take bibs and runs from the script, then leave with
    // Escape.
    std::initializer_list<TrainingKeypad::Answer> typed{
        {QStringLiteral("4")}, {QStringLiteral("2")}, {QStringLiteral("7")}, {QStringLiteral("3")},
        {QStringLiteral("9")}, {QStringLiteral("1")}, {QStringLiteral("5")}, {QStringLiteral("2")}};
    pad().script(typed);

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    const qint64 first = UI::DateTime::getDateTime();
    TestThread handler([&] {
        for (int index = 0; index < ImpulseCount; ++index) {
            const int step = index % 3;
            const int buffer = step == 0 ? TrainingWorker::StartBuffer
                               : step == 1 ? TrainingWorker::LapBuffer
                                           : TrainingWorker::StopBuffer;
            const qlonglong channel = step == 0 ? 0 : step == 1 ? 1 : 65535;
            EventPtr event = rawEvent(0, channel, first + index * ImpulseStep + ImpulseOffset);
            UI::RawEventsListModel::putEvent(buffer, event);
            running->eventReceived();
            ++put;
            if (index % 10 == 0)
                QThread::usleep(700);
        }
    });
    std::atomic<int> commands{0};
    TestThread operatorHands([&] {
        for (int index = 0; !done; ++index) {
            const int row = index % UI::TrainingLightThread::RowCount;
            switch (index % 10) {
            case 0: emit page.declareDNF(row); break;
            case 1: emit page.declareAnnul(row); break;
            case 2: emit page.declareDNS(); break;
            case 3: emit page.declareDSQ(row, 0, 0); break;
            case 4: emit page.declareMissedGate(-1, 2, 1); break;
            case 5: emit page.checkBibNumberFocus(row, QVariant()); break;
            case 6: emit page.checkRunFocus(row, QVariant()); break;
            case 7: emit page.checkTimeFocus(row, QVariant()); break;
            case 8: emit page.checkInfoFocus(row, QVariant()); break;
            default: emit page.keyPressed(Qt::Key_F6, 0); break;
            }
            ++commands;
            QThread::msleep(3);
        }
    });
    std::atomic<int> displayReads{0};
    TestThread display([&] {
        while (!done) {
            QVector<UI::DisplayRowTimes> rows;
            if (prg.rowsForDisplay(rows) == PrgTraining::RowsRead::Read)
                ++displayReads;
            QThread::msleep(2);
        }
    });
    const bool allTaken = serveUntil([&] {
        return put.load() == ImpulseCount && UI::RawEventsListModel::countBufferedEvents() == 0;
    });
    done = true;
    EXPECT_TRUE(allTaken);
    serveUntil([&] { return handler.done() && operatorHands.done() && display.done(); });
    prg.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(prg.worker(), nullptr);
    EXPECT_GT(commands.load(), 0);
    EXPECT_GT(displayReads.load(), 0);
    // Every impulse once, whatever athlete and run the operator gave it.
    const QString impulses = QStringLiteral("FROM Events WHERE idRace = ? AND Ticks >= %1 AND (Ticks - %1) % %2 = %3")
                                 .arg(first)
                                 .arg(ImpulseStep)
                                 .arg(ImpulseOffset);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) ") + impulses, {m_entity->idRace()}).toInt(), ImpulseCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Ticks) ") + impulses, {m_entity->idRace()}).toInt(),
              ImpulseCount);
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "training_commands_stress_test.moc"
