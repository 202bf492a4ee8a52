/*
 * Checks the turns of the service duties: a starting-list entry that has fallen due becomes a
 * stored start event with its planned time, once, and the ranking board, the modem and the weather
 * station get their turn. The clock is fixed at Now and moves only when a test advances it, so
 * what is due follows from the numbers in the test. Tests plan entries, call runDuties on their
 * own thread and read the race's events back; the restart test and the last one run the service on
 * a thread of its own and wait for its events in real time.
 */
#include "applicationfixture.h"
#include "paperrecorder.h"
#include "prgs/programof.h"
#include "testracefile.h"

#include "app/servicethread.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/entities/startinglist.h"
#include "core/poenum.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "devices/clima.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "madeoutputs.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "serial/modem.h"
#include "serial/serial.h"

#include <QElapsedTimer>
#include <QPair>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using Entities::Event;
using Entities::StartingList;
using UI::RunningRace;
using UI::ServiceThread;

// 10:00:00 on 1 June 2024, local time.
const qint64 Now = UI::DateTime::dateToTicks(1, 6, 2024) + 10LL * 180000000;

// Turns an offset in ticks into a date and time for an entry. A tick is 20 us, so 50 make a
// millisecond: -1000 gives 20 ms before 10:00. The division drops what is less than a millisecond.
QDateTime localTime(qint64 ticksFromNow)
{
    return QDateTime(QDate(2024, 6, 1), QTime(10, 0)).addMSecs(ticksFromNow / 50);
}

// Measures real time, since the application's clock stands still during a wait. The condition is
// looked at before the limit, and no events are processed in between, so it must come true through
// another thread.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QThread::msleep(5);
    }
    return true;
}

// An open single-start race whose next automatic start the test gives,
// with the clock standing at Now.
class ServiceThreadTest : public ApplicationFixture
{
protected:
    // The clock is fixed before the application and the race exist, so that nothing made here sees
    // the real time.
    void SetUp() override
    {
        UI::Clock::setFixedTicks(Now);
        init();
        // The lines get their defaults, line A's online output among them,
        // as the program's start-up gives them.
        if (!application().serial()->isListening())
            application().serial()->init();
        openFreshRace();
    }

    // The loops over cases call this for each case, so that events and entries of one case cannot
    // count in the next.
    void openFreshRace()
    {
        // A race of its own, with no events yet.
        raceFile = std::make_unique<TestRaceFile>();
        openRace();
    }

    // The race of the race file opened as the application opens it.
    void openRace()
    {
        // Opens whatever file raceFile holds, with new models and devices around it. Called again
        // without a new file, it gives a new race object over the same stored events.
        race = raceFile->openRace();
        race->setProgramType(RunningRace::SingleStartProgram);
        // The entries of every run still to start.
        race->setNextStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), true));
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        race->setSema(std::make_unique<UI::Sema>());
        race->setModem(std::make_unique<UI::Modem>());
        auto program = std::make_unique<UI::PrgSingleStart>();
        program->setStartThread(std::make_unique<UI::StartThread>());
        race->setProgram(std::move(program));
        application().setRunningRace(race);
    }

    // The application lets go of the race before it is torn down itself, and the clock goes back
    // to real time last.
    void TearDown() override
    {
        application().setRunningRace({});
        ApplicationFixture::TearDown();
        UI::Clock::reset();
    }

    // An entry of the race's starting list, listed and looked at for the
    // next automatic start; a follower starts `gap` after the reference.
    void plan(const boost::optional<qint64>& bib, qint64 run, const boost::optional<QDateTime>& startTime,
              const boost::optional<qint64>& reference = boost::none, const QTime& gap = QTime())
    {
        // A new id for each entry, so that entries planned in one test stay apart even with the
        // same bib and run.
        auto entry = EntityPtr<StartingList>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        entry->setBibNumber(bib);
        entry->setRun(run);
        entry->setStartTime(startTime);
        entry->setReference(reference);
        // The gap is carried as a time of day on 1 January 1970: two seconds become 00:00:02 of
        // that day. Without a reference it stays unset.
        if (reference)
            entry->setGap(QDateTime(QDate(1970, 1, 1), gap));
        entry->setidRace(race->race());
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(startingList()->add(entry));
        startingList()->refresh();
    }

    UI::StartingListsListModelEx* startingList() const { return race->nextStartingListModel(); }
    QVector<EntityPtr<Event>> storedEvents() const { return race->eventsModel()->events(); }
    // For races that run the single-start program only; the PC-online cases take the program away
    // and must not ask for its worker.
    UI::StartThread* startWorker() const { return UI::programOf<UI::PrgSingleStart>(race)->startThread(); }

    // The race's events are stored in it.
    std::unique_ptr<TestRaceFile> raceFile;
    QSharedPointer<RunningRace> race;
    // Never started as a thread here: the tests call runDuties directly, so one call is exactly
    // one turn.
    ServiceThread service;
};

TEST_F(ServiceThreadTest, DueEntryIsStartedWithItsPlannedTimeOnce)
{
    const qint64 planned = Now - UI::DateTime::QSEC1;
    plan(17, 2, localTime(-UI::DateTime::QSEC1));
    // Kept from before the turn, because the entry is no longer the next automatic start
    // afterwards and the race's own record is compared with it.
    const EntityPtr<StartingList> next = startingList()->getNextAutoStart();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->BibNumber_(), 17);
    EXPECT_EQ(next->Run_(), 2);
    UI::TestPaper::PaperRecorder paper(*application().printer());
    QSignalSpy lineA(application().serial(), &UI::Serial::sendSocketData);
    // The start light runs with bib 17 due at the start.
    startWorker()->setStartNumber(17);
    startWorker()->setStartRun(2);
    UI::Sema* light = UI::lightOf(*race);
    light->setSequenceStatus(true);
    // One pass of the light while bib 17 is still due. The check after it makes sure that the
    // started state seen later comes from runDuties.
    light->onCyclicEvent(0);
    ASSERT_FALSE(light->isCompetitorStarted());
    service.runDuties();

    // The race still names the entry this turn started, although the list itself has moved on.
    EXPECT_EQ(race->getNextAutoStart(), next);
    const QVector<EntityPtr<Event>> events = storedEvents();
    ASSERT_EQ(events.size(), 1);
    const Event& start = *events.first();
    EXPECT_EQ(start.BibNumber(), 17);
    EXPECT_EQ(start.Run(), 2);
    EXPECT_EQ(start.LogicalChannel(), 0);
    EXPECT_EQ(start.PhysicalChannel(), 9);
    // The planned 09:59:59 is stored, not the 10:00:00 at which the turn ran.
    EXPECT_EQ(start.Ticks(), boost::optional<qint64>(planned));
    // 2049 is 2048 + 1: both bits must be set, and other bits of the flag are left open.
    EXPECT_EQ(start.Flag() & 2049, 2049);

    // One event line, an automatic start of bib 17 in run 2.
    const QStringList lines = paper.lines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("#1     R2 "))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("AS 17 "))) << lines.at(1).toStdString();
    // On line A its own record: bib 17, run 2, the start's channel, kind 0.
    ASSERT_EQ(lineA.size(), 1);
    // The fields sit at fixed places, padded with zeros: the bib in five digits from byte 12, the
    // run in three from byte 20.
    const QByteArray record = lineA.first().first().toByteArray();
    EXPECT_EQ(record.mid(12, 5), QByteArray("00017")) << record.toStdString();
    EXPECT_EQ(record.mid(20, 3), QByteArray("002")) << record.toStdString();
    EXPECT_EQ(record.mid(26, 4), QByteArray("0000")) << record.toStdString();

    EXPECT_EQ(startWorker()->currentGroup(), (QVector<QPair<uint, int>>{{17u, 2}}));
    EXPECT_TRUE(light->isCompetitorStarted()) << "the start clock is no longer told of bib 17";
    EXPECT_EQ(startingList()->rowCount(), 0) << "the started entry leaves the list";
    EXPECT_TRUE(startingList()->getElement(17, 2)) << "the race keeps the entry";
    // The start leaves a command in the mailbox. The same question after the second turn finds
    // none, so a turn without a start adds no command.
    const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(0, 0);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, 9);

    // Its start exists now: the entry is no next automatic start any more.
    EXPECT_FALSE(startingList()->getNextAutoStart());
    // Half a second later the entry's planned time is still past, so only the stored start keeps
    // it from being started again.
    UI::Clock::advance(500);
    service.runDuties();
    EXPECT_EQ(storedEvents().size(), 1);
    EXPECT_FALSE(UI::Utils::getMailboxCommand(0, 0));
}

TEST_F(ServiceThreadTest, AnnulledOrSkippedStartsDoNotCountAsGiven)
{
    // Starts of the same bib and run, but with bit 32 or bit 32768 set beside bit 1: neither
    // counts as the start of the entry.
    race->eventsModel()->store(boost::none, 17, 2, 0, 1, Now - 100000, 1 | 32);
    race->eventsModel()->store(boost::none, 17, 2, 0, 1, Now - 90000, 1 | 32768);
    // A plain start, but of run 1, so it does not stand for run 2. With the new start the three
    // stored events become four.
    race->eventsModel()->store(boost::none, 17, 1, 0, 1, Now - 80000, 1);
    plan(17, 2, localTime(0));
    service.runDuties();
    EXPECT_EQ(storedEvents().size(), 4);
}

// Bib 4 starts two seconds after bib 3 started.
TEST_F(ServiceThreadTest, AuxGivesTheDueTimeOfAnEntryWithoutStartTime)
{
    // 5000 ticks are 100 ms, so the entry fell due at 09:59:59.900. Bib 3 is stored two seconds
    // before that, and the gap of two seconds leads back to this time.
    const qint64 due = Now - 5000;
    race->eventsModel()->store(boost::none, 3, 1, 0, 1, due - 2 * UI::DateTime::QSEC1, 1);
    plan(4, 1, boost::none, 3, QTime(0, 0, 2));
    ASSERT_EQ(startingList()->getNextAutoStart()->Aux(), boost::optional<qint64>(due));
    service.runDuties();
    ASSERT_EQ(storedEvents().size(), 2);
    EXPECT_EQ(storedEvents().last()->BibNumber(), 4);
    EXPECT_EQ(storedEvents().last()->Ticks(), boost::optional<qint64>(due));
}

TEST_F(ServiceThreadTest, NothingIsStartedWhenTheEntryOrTheProgramDoesNotAllowIt)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The arrange functions read the race when they are called, so they act on the race opened for
    // their case and not on the one from SetUp.
    const Case cases[] = {
        {"planned a second ahead", [this] { plan(1, 1, localTime(UI::DateTime::QSEC1)); }},
        {"neither start time nor due time", [this] { plan(1, 1, boost::none); }},
        {"a follower whose reference has not started", [this] { plan(1, 1, boost::none, 2, QTime(0, 0, 1)); }},
        {"no bib", [this] { plan(boost::none, 1, localTime(-1000)); }},
        {"the operator edits the start",
         [this] {
             // Due 20 ms ago, so that only the edit status can hold the start back. The PC-online
             // case below is built the same way.
             plan(1, 1, localTime(-1000));
             startWorker()->setEditStatus(SIEnum::START_EDIT_ACTIVE);
         }},
        {"PC-online outside the start mode",
         [this] {
             plan(1, 1, localTime(-1000));
             race->setProgram(nullptr);
             race->setProgramType(RunningRace::PcOnlineProgram);
             race->setPcOnlineConfiguration(POEnum::START_MODE - 1);
         }},
    };
    for (const Case& c : cases) {
        openFreshRace();
        c.arrange();
        // Listens only after the case is arranged, so that just the output of the turn itself
        // would count.
        QSignalSpy lineA(application().serial(), &UI::Serial::sendSocketData);
        service.runDuties();
        EXPECT_TRUE(storedEvents().isEmpty()) << c.name;
        EXPECT_TRUE(lineA.isEmpty()) << c.name;
    }
}

TEST_F(ServiceThreadTest, PcOnlineInStartModeStartsWithoutAStartWorker)
{
    // Without a program there is no start worker to ask about editing or to tell of the start; the
    // mode alone allows it.
    race->setProgram(nullptr);
    race->setProgramType(RunningRace::PcOnlineProgram);
    race->setPcOnlineConfiguration(POEnum::START_MODE);
    // Planned for exactly Now: an entry is due at its time, not only after it.
    plan(8, 1, localTime(0));
    service.runDuties();
    ASSERT_EQ(storedEvents().size(), 1);
    EXPECT_EQ(storedEvents().first()->BibNumber(), 8);
}

TEST_F(ServiceThreadTest, EmptyStartingListClearsTheRacesNextAutomaticStart)
{
    // Something has to be there first, or the check below would hold without the turn doing
    // anything.
    race->setNextAutoStart(EntityPtr<StartingList>::create());
    service.runDuties();
    EXPECT_FALSE(race->getNextAutoStart());
}

TEST_F(ServiceThreadTest, BoardZeroShowsTheAthleteAskedForAndThePeriodicJobsRun)
{
    // A board that reads the race's ranking: one row, rolling from the 7th
    // place; the step starts it over at the top.
    race->setRealTimeRankingModel(
        std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
    // Replaces the board made in openRace by one that is given the race. The pointer to it must be
    // fetched after this, as the old board is gone.
    race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(race.data()));
    emit race->modelsReset();
    UI::RunningDisplayboard* board = UI::boardsOf(*race);
    // Asks for bib 23 in run 2; the board takes it as its athlete in the turn, which is checked
    // below.
    board->setLockRequest(23u, 2);
    UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
    auto row = EntityPtr<Entities::Ranking>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setidRankingSet(race->idRace());
    row->setBibNumber(23);
    row->setRun(2);
    row->setLogicalChannel(Qiv3Enum::QSTOP);
    ranking.updateList(Entities::EntityList<Entities::Ranking>{row});
    ranking.setRankingUpdated(true);
    board->setRankScroll(7, 7);
    // The weather station's turn drops a sample older than its staleness.
    UI::Clima& station = *application().clima();
    station.setIsUsingClimaProbe(true);
    // Dates the sample twice the staleness back and tells whether the station gives an average
    // from it. That this is true before the turn shows that the turn, not the adding, drops the
    // sample.
    const auto addStaleSample = [&station] {
        UI::ClimaSample sample;
        sample.temperature = 5;
        sample.time = UI::DateTime::getDateTime() - 2 * UI::Clima::StaleTicks;
        station.addClimaSample(sample);
        return !station.getAvgTemperature().isEmpty();
    };
    ASSERT_TRUE(addStaleSample());
    service.runDuties();
    EXPECT_EQ(board->boardAthlete().bibNumber, boost::optional<uint>(23u));
    EXPECT_EQ(board->boardAthlete().run, 2u);
    EXPECT_EQ(board->rankScrollTop(), 1u);
    EXPECT_EQ(UI::modemOf(*race)->serviceTurns(), 1);
    EXPECT_EQ(station.getAvgTemperature(), QString()) << "the weather station had its turn";

    // The fixture still holds the race, so the board lives on after the application has let go of
    // it. Its scroll stays at 7 because a turn without an open race does not reach the board.
    board->setRankScroll(7, 7);
    application().setRunningRace({});
    ASSERT_TRUE(addStaleSample());
    service.runDuties();
    EXPECT_EQ(board->rankScrollTop(), 7u);
    EXPECT_EQ(station.getAvgTemperature(), QString()) << "without a race too";
    station.setIsUsingClimaProbe(false);
}

// An entry started by an impulse before its planned time is no next start;
// the entry planned after it starts on time all the same.
TEST_F(ServiceThreadTest, AStartGivenBeforeItsPlannedTimeDoesNotHoldUpTheNext)
{
    plan(1, 1, localTime(UI::DateTime::QSEC1));
    plan(2, 1, localTime(2 * UI::DateTime::QSEC1));
    race->eventsModel()->store(boost::none, 1, 1, 0, 1, Now, 1);
    // At 10:00:02.500 both planned times are past, but bib 1 already has its start from 10:00:00.
    UI::Clock::advance(2500);
    service.runDuties();
    service.runDuties();
    const QVector<EntityPtr<Event>> events = storedEvents();
    // The stored impulse and one start for bib 2; the second turn adds nothing. Bib 2 gets its
    // planned 10:00:02, not the time of the turn.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.last()->BibNumber(), 2);
    EXPECT_EQ(events.last()->Ticks(), boost::optional<qint64>(Now + 2 * UI::DateTime::QSEC1));
}

// Bibs 1 to 5 of an interval fill start 30 s apart from 10:00:30. The
// service stops after the first two starts and goes on after two more
// planned starts have passed.
TEST_F(ServiceThreadTest, PlannedStartsFallDueOnceEachAcrossARestart)
{
    struct Case
    {
        const char* name;
        bool reopenRace;
    };
    const Case cases[] = {{"the service thread is stopped and started again", false},
                          {"the race is closed and opened again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the clock on by 190 s, so it goes back to Now.
        UI::Clock::setFixedTicks(Now);
        openFreshRace();
        // The entries are filled in through a model of their own, so the race's list has to be
        // refreshed before it can offer them.
        UI::StartingListsListModelEx fill(race.data(), false);
        ASSERT_TRUE(fill.insertAutoStart(1, 5, 1, 1, 30, QStringLiteral("10:00:30"), QStringLiteral("01/06/2024")));
        startingList()->refresh();
        // Reads through the fixture's race at each call, so it also works on the race object
        // opened halfway through.
        const auto startedBibs = [this] {
            QVector<qint64> bibs;
            for (const EntityPtr<Event>& event : storedEvents())
                bibs << event->BibNumber();
            return bibs;
        };
        // Runs a new worker until at least that many starts are stored, then stops it. More starts
        // than asked for would pass here; the exact list is compared at the end.
        const auto serveUntil = [&startedBibs](int started) {
            ServiceThread* worker = UI::createWorkerThread<ServiceThread>(QStringLiteral("Service thread"));
            worker->thread()->start();
            const bool reached = waitFor([&] { return startedBibs().size() >= started; });
            EXPECT_TRUE(UI::Utils::stopThread(&worker, true, boost::none));
            return reached;
        };

        // It is now 10:01:10, so the starts of 10:00:30 and 10:01:00 are due and the third, at
        // 10:01:30, is not.
        UI::Clock::advance(70000);
        EXPECT_TRUE(serveUntil(2));
        if (c.reopenRace) {
            // Both references have to go for the race to be closed. openRace then opens the same
            // file, where openFreshRace would lose the starts already given.
            application().setRunningRace({});
            race.reset();
            openRace();
        }
        // It is now 10:02:10: bibs 3 and 4, planned for 10:01:30 and 10:02:00, fell due while no
        // worker ran.
        UI::Clock::advance(60000);
        EXPECT_TRUE(serveUntil(4));
        // At 10:03:10 the last entry, planned for 10:02:30, is due as well.
        UI::Clock::advance(60000);
        EXPECT_TRUE(serveUntil(5));
        // Two further turns with nothing left to start, to show that no start is given twice.
        service.runDuties();
        service.runDuties();

        EXPECT_EQ(startedBibs(), (QVector<qint64>{1, 2, 3, 4, 5})) << "each once, in order";
        const QVector<EntityPtr<Event>> events = storedEvents();
        for (int i = 0; i < events.size(); ++i) {
            // The second event, i = 1, belongs to 10:01:00 although its worker ran with the clock
            // at 10:01:10.
            EXPECT_EQ(events.at(i)->Ticks(), boost::optional<qint64>(Now + (i + 1) * 30 * UI::DateTime::QSEC1))
                << "bib " << events.at(i)->BibNumber() << " at its planned time";
            EXPECT_EQ(events.at(i)->Flag() & 2049, 2049);
            EXPECT_EQ(events.at(i)->LogicalChannel(), 0);
        }
    }
}

// On its own thread the worker gives the start within one turn.
TEST_F(ServiceThreadTest, RunningWorkerStartsADueEntryWithinATurn)
{
    ServiceThread* worker = UI::createWorkerThread<ServiceThread>(QStringLiteral("Service thread"));
    worker->thread()->start();
    // Planned only after the worker has started, so the running service has to find the entry by
    // itself. It is already a second overdue, so the clock need not move.
    plan(5, 1, localTime(-UI::DateTime::QSEC1));
    EXPECT_TRUE(waitFor([this] { return !storedEvents().isEmpty(); }, 2000));
    // The worker is stopped before the count, so that a second start from a later turn cannot slip
    // in after it.
    EXPECT_TRUE(UI::Utils::stopThread(&worker, true, boost::none));
    EXPECT_EQ(storedEvents().size(), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test
