// The operator types bibs on the four tracks, couple exchanges and
// substitutions included, on the user-interface thread, while the dual
// timer's worker takes the passages of a running race on its own thread
// and the scheduler's task threads read the tracks for the running time
// and the boards. The worker must stay responsive and stop cleanly.
#include "dualtimerboxes.h"
#include "dualtimerloopfixture.h"

#include "core/corecontext.h"
#include "events/duallanes.h"

#include <QCoreApplication>

#include <atomic>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace dualtimer_bibentrystress_test {

using namespace dualtimer_loop_test;

// The operator's entries; the worker's impulses are fewer where a
// sanitizer slows every turn down.
constexpr int Rounds = 2000;
constexpr int ImpulseCount = 1000 / SanitizerTimeScale;

std::atomic<int> correctionsAsked{0};

bool sureYes(const QString& title)
{
    if (title.startsWith(QLatin1String("Change bib number")))
        ++correctionsAsked;
    return true;
}
// "Number already used" and the skipped starts: the entry goes on, the
// starts are taken again.
int goOn(const QString&, const QStringList&, int, int)
{
    return Qiv3Enum::QKEY_F5;
}
const UI::OperatorBoxes yesBoxes{&sureYes, &goOn};

bool enter(PrgDualTimer& program, int track, const QString& bib)
{
    switch (track) {
    case 1: return program.setBibNumber1(bib);
    case 2: return program.setBibNumber2(bib);
    case 3: return program.setBibNumber3(bib);
    default: return program.setBibNumber4(bib);
    }
}

TEST_F(DualTimerLoop, BibsTypedOnFourTracksWhileTheWorkerTimesTheRun)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    race().setLapToBeStop(3);
    UI::EventsListModelEx::setOperatorBoxes(&yesBoxes);
    correctionsAsked = 0;
    QMutex messageMutex;
    QStringList refusals;
    UI::CoreContext::setInfoMessageSink([&](const QString& text, int, const QString&) {
        QMutexLocker lock(&messageMutex);
        if (text.contains(QLatin1String("not changed")) || text.contains(QLatin1String("partly changed")))
            refusals << text;
    });
    DualTimerThread* running = runOnItsThread(program);
    ASSERT_TRUE(running);

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    TestThread impulses([&] {
        const struct
        {
            int buffer;
            uint channel;
        } kinds[] = {{StartBuffer, K::QSTART}, {StopBuffer, K::QSTOP}, {LapBuffer, K::QLAP2},
                     {StopBuffer, K::QSTOP}, {LapBuffer, K::QLAP2}, {StopBuffer, K::QSTOP}};
        for (int index = 0; index < ImpulseCount && !done; ++index) {
            const auto& kind = kinds[index % 6];
            impulse(kind.buffer, kind.channel, 10.0 + index * 0.01, QStringLiteral("i%1").arg(index));
            running->eventReceived();
            ++put;
            QThread::usleep(2000);
        }
    });
    // The running-time status and the boards read the tracks every pass.
    std::atomic<qint64> reads{0};
    const auto readTracks = [&] {
        while (!done) {
            program.showRunningTimeDualTimer(0);
            const UI::DualLanes::TrackBoardState state = program.trackBoardState();
            qint64 seen = state.baseTimes[0] + state.baseTimes[1];
            seen += program.getDisplayBaseTime1() + program.getDisplayBaseTime2() + program.getDisplayBaseTime3() +
                    program.getDisplayBaseTime4();
            for (const auto& start : {program.getStartEvent1(), program.getStartEvent2(), program.getStartEvent3(),
                                      program.getStartEvent4(), program.getLastTrackEvent1(),
                                      program.getLastTrackEvent2(), program.getLastTrackEvent3(),
                                      program.getLastTrackEvent4()})
                seen += start ? start->Ticks().value_or(0) : 0;
            seen += program.getTrackStatus1() + program.getTrackStatus2() + program.getTrackStatus3() +
                    program.getTrackStatus4();
            reads += seen == 0 ? 0 : 1;
            QThread::usleep(300);
        }
    };
    TestThread runningTimeTask(readTracks);
    TestThread boardTask(readTracks);

    // New athletes on every track, the partner's athlete (an exchange
    // while the couple runs), a number no track holds (a substitution),
    // and now and then a cleared run so that new couples start.
    for (int round = 0; round < Rounds; ++round) {
        const int track = round % 4 + 1;
        const int partner = track % 2 == 1 ? track + 1 : track - 1;
        QString bib = QString::number(10 + (round * 7) % 11);
        if (round % 5 == 0) {
            const boost::optional<uint> held = running->getBibNumber(uint(partner - 1));
            if (held && *held != DualTimerThread::NoBib)
                bib = QString::number(*held);
        }
        enter(program, track, round % 97 == 0 ? QString() : bib);
        if (round % 150 == 149)
            UI::Utils::postMailboxCommand(Mailbox, DualTimerThread::ClearRunCommand);
        QCoreApplication::processEvents();
    }
    done = true;
    EXPECT_TRUE(serveUntil([&] { return impulses.done() && runningTimeTask.done() && boardTask.done(); }));
    EXPECT_TRUE(running->UI::ProgramWorker::isRunning());
    // The worker took every correction handed on.
    EXPECT_TRUE(serveUntil([] {
        QVariant a;
        QVariant b;
        return !UI::Utils::findMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand, a, b, false);
    }));
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.dualTimerThread(), nullptr);
    UI::EventsListModelEx::setOperatorBoxes(nullptr);
    UI::CoreContext::setInfoMessageSink(nullptr);

    // Corrections of tracks under way were handed to the worker meanwhile.
    // Whether one of them finds its track unchanged depends on how the two
    // threads interleave: under a sanitizer every one can come too late,
    // which is a correct refusal, so only the plain build asks for one taken.
    EXPECT_GT(correctionsAsked.load(), 0);
    if (SanitizerTimeScale == 1) {
        EXPECT_LT(refusals.size(), correctionsAsked.load()) << refusals.join(QLatin1Char('|')).toStdString();
    }
    // The run was timed meanwhile.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 1) <> 0")), "0");
    EXPECT_GT(put.load(), 0);
}

} // namespace dualtimer_bibentrystress_test
} // namespace Kx::Qiv3::Test
