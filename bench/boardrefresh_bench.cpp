// Cost of one tick of a board channel's dynamic pages: sixteen board lines,
// eight of a text board and eight of a graphic board, each with the
// refresher its page installs, on a race of 1,000 named athletes whose
// ranking has been computed; four of the lines show the time to beat out of
// that ranking, as on the ticks after a new time to beat.
//
// Project: the channel's pass as the scheduler calls it, under the board
// mutex, every refresher reading its page state, the race's running time
// and the ranking, and writing its fields through the frame senders.
//
// Floor: the frames one such pass produced, sent again as they are through
// the same frame sender, the least a pass costs.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/clock.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/openpool.h"
#include "events/cyclicscheduler.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "racedata/athleteslistmodelex.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;
using UI::CyclicDisplayboard;
using UI::LineRefresher;

constexpr int AthleteCount = 1000;
constexpr qint64 StopChannel = Qiv3Enum::QSTOP;
constexpr uint TextBoard = UI::DisplayboardCommand::PANNERO_TEXT_BOARD;
constexpr uint GraphicBoard = UI::DisplayboardCommand::PELORA_BOARD;
constexpr int ChannelEvent = UI::FunctionDisplayboard::FirstChannelEvent;
const QString RaceKey = QStringLiteral("8b1f0c7e-2d4a-4e6b-9a3c-5f7e1d2c3b4a");

qint64 startOf(int bib)
{
    return qint64(bib) * 10 * TicksPerSecond;
}

// Distinct net times from 60 seconds on, in hundredths.
qint64 netOf(int bib)
{
    return 60 * TicksPerSecond + qint64(bib) * 7919 % 10007 * (TicksPerSecond / 100);
}

using Refresh = void (CyclicDisplayboard::*)(uint);

// The sixteen lines: the text board's on addresses 0 to 7, the graphic
// board's on 8 to 15.
const std::vector<Refresh>& lineRefreshers()
{
    static const std::vector<Refresh> refreshers{
        &CyclicDisplayboard::refreshTextRunningTime,   &CyclicDisplayboard::refreshTextNumTime,
        &CyclicDisplayboard::refreshTextNameTime,      &CyclicDisplayboard::refreshTextRankNumTime,
        &CyclicDisplayboard::refreshTextRankNumber,    &CyclicDisplayboard::refreshTextPointTime,
        &CyclicDisplayboard::refreshTextPreviousInRank, &CyclicDisplayboard::refreshTextNextInRank,
        &CyclicDisplayboard::refreshGraphicTimeG,      &CyclicDisplayboard::refreshGraphicTime,
        &CyclicDisplayboard::refreshGraphicSplitLap,   &CyclicDisplayboard::refreshGraphicTime90,
        &CyclicDisplayboard::refreshGraphicRankNumTimeBig, &CyclicDisplayboard::refreshGraphicLastArrived,
        &CyclicDisplayboard::refreshGraphicNextToBeat, &CyclicDisplayboard::refreshGraphicPrevNext,
    };
    return refreshers;
}
constexpr int TimeToBeatLines = 4;

enum class TickKind { Steady, NewTimeToBeat };

class RefreshedBoard
{
public:
    RefreshedBoard()
    {
        UI::CoreContext::setMailboxes(&m_mailboxes);
        BenchDatabase::openRaceFile(path(), RaceKey);
        BenchDatabase::withFloorConnection(path(), [](QSqlDatabase& database) { insertEvents(database); });
        m_race = std::make_unique<UI::RunningRace>(
            nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)), false);
        m_race->createProgramObject();
        m_race->setCurrentRun(1);
        m_race->setEventsModel(std::make_unique<UI::EventsListModelEx>(m_race.get()));
        m_race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(m_race.get()));
        m_race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(m_race.get(), QVariant(RaceKey), true, true));
        UI::RankingsListModelEx& ranking = *m_race->realTimeRankingModel();
        ranking.setRankRun(1);
        ranking.calcRanking(true);
        if (ranking.rowCount() != AthleteCount)
            std::abort();
        m_race->setTimeToBeat(timeToBeatOf(ranking));
        installTickScheduler();
        // The boards' server on the loopback and a free port, as the
        // benchmark shares the machine.
        UI::DeviceDisplayboard::setServerAddress({QHostAddress::LocalHost, 0});
        m_board = std::make_unique<UI::RunningDisplayboard>(m_race.get());
        emit m_race->modelsReset();
        m_race->setRaceBoardFlag(true);
        installRefreshers();
        QObject::connect(m_board.get(), &UI::DeviceDisplayboard::sendSocketData, m_board.get(),
                         [this](const QByteArray& frame) {
                             if (m_capturing)
                                 m_captured.push_back(frame);
                         },
                         Qt::DirectConnection);
        // The first pass draws the names, which the later ones keep: the
        // frames of the second are those of every pass after it.
        for (const TickKind kind : {TickKind::Steady, TickKind::NewTimeToBeat}) {
            tick(kind);
            std::vector<QByteArray> second = framesOfOneTick(kind);
            if (second.size() < lineRefreshers().size() || framesOfOneTick(kind).size() != second.size())
                std::abort();
            m_frames[size_t(kind)] = std::move(second);
        }
    }
    ~RefreshedBoard()
    {
        m_board.reset();
        m_race.reset();
        UI::CyclicScheduler::install(nullptr);
        Dal_QxORM::closeAllDatabases();
        UI::CoreContext::setMailboxes(nullptr);
    }

    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_boardrefresh.qdb")); }

    // The channel's pass: steady, or with the time-to-beat lines due, as
    // after the running time passed a ranked time.
    void tick(TickKind kind)
    {
        m_race->setTimeToBeatRedraws(kind == TickKind::NewTimeToBeat ? TimeToBeatLines : 0);
        m_board->onChannelTick(uint(ChannelEvent));
    }

    void sendFramesDirectly(TickKind kind)
    {
        for (const QByteArray& frame : m_frames[size_t(kind)]) {
            QByteArray copy = frame;
            m_board->sendBoardFrame(copy, 0, nullptr, false);
        }
    }

    size_t frameCount(TickKind kind) const { return m_frames[size_t(kind)].size(); }

private:
    std::vector<QByteArray> framesOfOneTick(TickKind kind)
    {
        m_captured.clear();
        m_capturing = true;
        tick(kind);
        m_capturing = false;
        return std::move(m_captured);
    }

    static void insertEvents(QSqlDatabase& database)
    {
        database.transaction();
        QSqlQuery athlete(database);
        athlete.prepare(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                                       "VALUES (?, ?, ?, ?, ?, 'ITA')"));
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            athlete.bindValue(0, BenchDatabase::newKey());
            athlete.bindValue(1, RaceKey);
            athlete.bindValue(2, bib);
            athlete.bindValue(3, QStringLiteral("Surname%1").arg(bib));
            athlete.bindValue(4, QStringLiteral("Name%1").arg(bib));
            BenchDatabase::execOrAbort(athlete);
        }
        BenchDatabase::EventInsert insert(database, RaceKey);
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            insert.add(bib, 1, 0, startOf(bib), START_BIT_FLAG);
            insert.add(bib, 1, StopChannel, startOf(bib) + netOf(bib), STOP_BIT_FLAG);
        }
        database.commit();
    }

    // The state the time-to-beat worker leaves halfway down the ranking.
    static UI::RaceState::TimeToBeat timeToBeatOf(UI::RankingsListModelEx& ranking)
    {
        UI::RaceState::TimeToBeat state;
        state.timeToBeatPosition = AthleteCount / 2;
        if (!ranking.getRankData(AthleteCount / 2 - 2, state.lastBeatenRow)
            || !ranking.getRankData(AthleteCount / 2 - 1, state.nextToBeatRow)
            || !ranking.getRankData(0, state.bestRow))
            std::abort();
        return state;
    }

    // The board finds each channel's event recorded under its entry.
    static void installTickScheduler()
    {
        auto scheduler = std::make_shared<UI::CyclicScheduler>();
        scheduler->alloc = [](qint64, qint64, uint, uint, const UI::CyclicScheduler::Callback&, qint64) {
            return boost::optional<uint>();
        };
        scheduler->stop = [](int) {};
        scheduler->eventId = [](int entry) { return boost::optional<uint>(uint(entry)); };
        scheduler->setEventId = [](int, const boost::optional<uint>&) {};
        UI::CyclicScheduler::install(scheduler);
    }

    // Every line's athlete started a while ago and is running.
    void installRefreshers()
    {
        qint64 now = 0;
        UI::DateTime::getCurrentTicks(now);
        QMutexLocker lock(&m_board->boardMutex());
        for (uint address = 0; address < lineRefreshers().size(); ++address) {
            UI::BoardPageState& state = m_board->boardPageState(address);
            state.bibNumber = AthleteCount / 2 + address;
            state.run = 1;
            state.startTicks = now - 42 * TicksPerSecond;
            state.boardType = address < 8 ? TextBoard : GraphicBoard;
            state.channel = 0;
            state.displayMode = Qiv3Enum::SHOW_MANCHE;
            m_board->cyclicFunctions(0)[address] = LineRefresher::of(m_board.get(), lineRefreshers()[address]);
        }
    }

    UI::WorkerMailboxes m_mailboxes;
    QTemporaryDir m_dir;
    std::unique_ptr<UI::RunningRace> m_race;
    std::unique_ptr<UI::RunningDisplayboard> m_board;
    std::array<std::vector<QByteArray>, 2> m_frames;
    std::vector<QByteArray> m_captured;
    bool m_capturing = false;
};

std::unique_ptr<RefreshedBoard> refreshedBoard;

void compareTick(benchmark::State& state, TickKind kind)
{
    compareAlternately(
        state, benchRepetitions(201), [kind] { return timed([kind] { refreshedBoard->tick(kind); }); },
        [kind] { return timed([kind] { refreshedBoard->sendFramesDirectly(kind); }); });
    state.counters["lines"] = double(lineRefreshers().size());
    state.counters["frames"] = double(refreshedBoard->frameCount(kind));
    state.counters["athletes"] = AthleteCount;
}

void BM_SteadyTickOfSixteenLines(benchmark::State& state)
{
    compareTick(state, TickKind::Steady);
}
BENCHMARK(BM_SteadyTickOfSixteenLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TickOfSixteenLinesAfterANewTimeToBeat(benchmark::State& state)
{
    compareTick(state, TickKind::NewTimeToBeat);
}
BENCHMARK(BM_TickOfSixteenLinesAfterANewTimeToBeat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, refreshedBoard);
}
