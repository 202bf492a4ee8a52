// Cost of the time-result record of every athlete of a race: 2,000 athletes
// timed over 3 runs that all count for the total, 20,000 events (start, one
// or two intermediates and the finish of each run). The project computes the
// record of each athlete's finish in each run with the earlier runs added,
// as a ranking refresh does; the floor makes the same net times and totals
// in one pass over the same events in memory, keyed by bib and run. The
// counters give the medians, their ratio and the time per athlete.
#include "benchsupport.h"
#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/qiv3enum.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr int Athletes = 2000;
constexpr int Runs = 3;
constexpr int EventCount = 20000;
constexpr qint64 Second = 50000;
const QString RaceKey = QStringLiteral("7d1e0c52-8a4b-4f3e-9b6a-1c2d3e4f5a6b");

// Athletes of the first runs that pass a second intermediate: 2,000 in all.
bool hasSecondLap(int athlete, int run)
{
    return athlete < (run < Runs ? 667 : 666);
}

// A race file whose athletes start 30 s apart in each run; the events of a
// run are stored athlete by athlete, in RowIndex order.
class TimedRace
{
public:
    TimedRace()
    {
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath(QStringLiteral("timeresult.qdb")));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        Dal_QxORM::openPool();
        storeRace();
        const auto raceEntity = Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, raceEntity, false);
        m_race->setProgramType(UI::RunningRace::SingleStartProgram);
        m_race->setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        m_race->setTimeRounding(5);
        m_race->resetRunsForTotal(true);
        UI::CoreContext::setOpenRace(m_race);
        m_race->setEventsModel(std::make_unique<UI::EventsListModelEx>(m_race.data()));
        if (m_race->eventsModel()->rowCount() != EventCount)
            std::abort();
    }
    ~TimedRace()
    {
        UI::CoreContext::setOpenRace(nullptr);
        m_race.reset();
        Dal_QxORM::closeAllDatabases();
    }

    UI::EventsListModelEx& model() const { return *m_race->eventsModel(); }

private:
    void storeRace()
    {
        Dal_QxORM::DbSession session;
        QSqlQuery race = session.prepareQuery(
            QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Bench')"));
        race.addBindValue(RaceKey);
        session.callQuery(race);
        QSqlQuery event = session.prepareQuery(QStringLiteral(
            "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, "
            "Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        int row = 0;
        const auto store = [&](int bib, int run, qint64 ticks, int channel, int flag) {
            event.bindValue(0, QUuid::createUuid().toString(QUuid::WithoutBraces));
            event.bindValue(1, RaceKey);
            event.bindValue(2, row++);
            event.bindValue(3, bib);
            event.bindValue(4, run);
            event.bindValue(5, ticks);
            event.bindValue(6, channel == Qiv3Enum::QSTOP ? 2 : channel == 0 ? 1 : 3);
            event.bindValue(7, channel);
            event.bindValue(8, flag);
            session.callQuery(event);
        };
        for (int run = 1; run <= Runs; ++run) {
            for (int athlete = 0; athlete < Athletes; ++athlete) {
                const qint64 start = (run * 100000 + athlete * 30) * Second;
                const qint64 net = (60 + athlete % 50) * Second + athlete * 7 + run * 1234;
                store(athlete + 1, run, start, 0, 1);
                store(athlete + 1, run, start + net / 3, 1, 2);
                if (hasSecondLap(athlete, run))
                    store(athlete + 1, run, start + 2 * net / 3, 2, 2);
                store(athlete + 1, run, start + net, Qiv3Enum::QSTOP, 4);
            }
        }
        session.commit();
        if (row != EventCount)
            std::abort();
    }

    QTemporaryDir m_dir;
    QSharedPointer<UI::RunningRace> m_race;
};

std::unique_ptr<TimedRace> timedRace;
qint64 projectChecksum = 0;
qint64 floorChecksum = 0;

BenchSample recordOfEveryAthlete()
{
    UI::EventsListModelEx& model = timedRace->model();
    qint64 checksum = 0;
    const BenchSample sample = timed([&] {
        UI::EventTimes record;
        for (uint bib = 1; bib <= Athletes; ++bib) {
            for (uint run = 1; run <= Runs; ++run) {
                model.calcTimes({}, bib, run, Qiv3Enum::QSTOP, {}, 1, &record);
                checksum += record.totalTime.value_or(0);
            }
        }
    });
    projectChecksum = checksum;
    return sample;
}

// One pass: each start remembered by bib and run, each finish gives its net
// time and adds it to the bib's running total.
BenchSample onePassOverTheEvents()
{
    const QVector<Entities::EntityPtr<Entities::Event>> events = timedRace->model().events();
    qint64 checksum = 0;
    const BenchSample sample = timed([&] {
        QHash<QPair<qlonglong, qlonglong>, qint64> starts;
        QHash<qlonglong, qint64> totals;
        starts.reserve(Athletes * Runs);
        totals.reserve(Athletes);
        for (const auto& event : events) {
            const QPair<qlonglong, qlonglong> key(event->BibNumber(), event->Run());
            if (event->LogicalChannel() == Qiv3Enum::QSTART) {
                starts.insert(key, *event->Ticks());
            } else if (event->LogicalChannel() == Qiv3Enum::QSTOP) {
                qint64 net = *event->Ticks() - starts.value(key);
                // Hundredths, from half a hundredth up, as the race rounds.
                const qint64 remainder = net % 500;
                net += remainder >= 250 ? 500 - remainder : -remainder;
                qint64& total = totals[event->BibNumber()];
                total += net;
                checksum += total;
            }
        }
    });
    floorChecksum = checksum;
    return sample;
}

void BM_TimeResultOfEveryAthlete(benchmark::State& state)
{
    compareAlternately(state, benchRepetitions(3), recordOfEveryAthlete, onePassOverTheEvents);
    state.counters["per_athlete_us"] = state.counters["project_ms"].value * 1e3 / Athletes;
    state.counters["records"] = Athletes * Runs;
    // The floor rounds as the race does: both sides must agree (0).
    state.counters["checksum_gap"] = double(projectChecksum - floorChecksum);
}
BENCHMARK(BM_TimeResultOfEveryAthlete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, timedRace);
}
