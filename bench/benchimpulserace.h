#pragma once

#include "benchbuffers.h"
#include "benchdatabase.h"
#include "benchsupport.h"

#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/raweventslistmodel.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// A race of one timing configuration in a file of its own, open as the
// running race with the real printer and serial lines, into whose buffers
// a benchmark puts impulses one after the other; and beside it the floor: a
// bare prepared INSERT of an event row into the same table of the same file
// and connection, for a race of its own.
class BenchImpulseRace
{
public:
    // Impulses per sample of each side, and the ticks between two of them.
    static constexpr int Batch = 500;
    static constexpr qint64 ImpulseSpacing = 5000;

    BenchImpulseRace(const char* benchName, const QString& configuration) : m_benchName(benchName)
    {
        using namespace Kx::Qiv3;
        QCoreApplication* app = QCoreApplication::instance();
        app->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        app->setProperty("DATABASE_TRACE", false);
        Dal_QxORM::openPool();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        const QString idRace = BenchDatabase::newKey();
        m_floorRace = BenchDatabase::newKey();
        {
            Dal_QxORM::DbSession session;
            QSqlQuery race(session.database());
            race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, ?, ?)");
            for (const QString& id : {idRace, m_floorRace}) {
                race.addBindValue(id);
                race.addBindValue(configuration);
                race.addBindValue(id == idRace ? QStringLiteral("Timed") : QStringLiteral("Floor"));
                BenchDatabase::execOrAbort(race);
            }
            session.commit();
        }
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(idRace));
        entity->setidConfiguration(Biz::ConfigurationsBiz().getSingle(configuration, true));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, true);
        m_race->setOutputs(&m_printer, &m_serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        m_ticks = UI::DateTime::getDateTime() - 3600 * 50000LL;
        m_floorInsert = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorInsert.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, TicksAux, "
                              "PhysicalChannel, LogicalChannel, Flag, LastModifiedDate) "
                              "VALUES (?, ?, ?, 1, 1, ?, 0, 2, ?, ?, ?)");
    }

    ~BenchImpulseRace()
    {
        m_floorInsert = QSqlQuery();
        Kx::Qiv3::UI::CoreContext::setOpenRace(nullptr);
        m_race->closeThreads();
        m_race->closeRace();
        m_race.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Kx::Qiv3::UI::CoreContext::setMailboxes(nullptr);
        Kx::Qiv3::Dal_QxORM::closeAllDatabases();
    }

    BenchImpulseRace(const BenchImpulseRace&) = delete;
    BenchImpulseRace& operator=(const BenchImpulseRace&) = delete;

    Kx::Qiv3::UI::RunningRace& race() const { return *m_race; }

    [[noreturn]] void abortWith(const char* what) const
    {
        std::fprintf(stderr, "%s: %s\n", m_benchName, what);
        std::abort();
    }

    // The next impulse, one spacing after the one before.
    void putImpulse(int buffer, qlonglong logicalChannel, qlonglong physicalChannel)
    {
        m_ticks += ImpulseSpacing;
        auto raw = Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Event>::create(BenchDatabase::newKey());
        raw->setTicks(m_ticks);
        raw->setPhysicalChannel(physicalChannel);
        raw->setLogicalChannel(logicalChannel);
        raw->setFlag(0);
        Kx::Qiv3::UI::RawEventsListModel::putEvent(buffer, raw);
    }

    // One bare row with the kind of flag the timed side stores.
    void floorInsert(qint64 flag)
    {
        m_floorInsert.bindValue(0, BenchDatabase::newKey());
        m_floorInsert.bindValue(1, m_floorRace);
        m_floorInsert.bindValue(2, m_floorRow);
        m_floorInsert.bindValue(3, m_ticks + m_floorRow * ImpulseSpacing);
        m_floorInsert.bindValue(4, m_floorRow + 1);
        m_floorInsert.bindValue(5, flag | Kx::Qiv3::EventFlags::OWNER_FLAG);
        m_floorInsert.bindValue(6, Kx::Qiv3::UI::DateTime::getDateTime());
        BenchDatabase::execOrAbort(m_floorInsert);
        ++m_floorRow;
    }

private:
    const char* m_benchName;
    QTemporaryDir m_dir;
    Kx::Qiv3::UI::WorkerMailboxes m_mailboxes;
    BenchBuffers m_buffers;
    Kx::Qiv3::UI::Printer m_printer;
    Kx::Qiv3::UI::Serial m_serial;
    QSharedPointer<Kx::Qiv3::UI::RunningRace> m_race;
    QString m_floorRace;
    QSqlQuery m_floorInsert;
    qlonglong m_floorRow = 0;
    qint64 m_ticks = 0;
};

// A batch of impulses through the program next to a batch of bare inserts,
// alternately, with the cost of one of each in microseconds.
template <typename Impulse, typename Floor>
void compareImpulsesWithFloor(benchmark::State& state, Impulse impulse, Floor floor)
{
    compareAlternately(
        state, benchRepetitions(5),
        [&impulse] {
            return timed([&impulse] {
                for (int i = 0; i < BenchImpulseRace::Batch; ++i)
                    impulse();
                QCoreApplication::processEvents();
            });
        },
        [&floor] {
            return timed([&floor] {
                for (int i = 0; i < BenchImpulseRace::Batch; ++i)
                    floor();
            });
        });
    state.counters["impulse_us"] = state.counters["project_ms"] * 1e3 / BenchImpulseRace::Batch;
    state.counters["bare_insert_us"] = state.counters["floor_ms"] * 1e3 / BenchImpulseRace::Batch;
}

// As above, for an impulse whose own steps before it (an athlete's start)
// are not timed: each call gives the seconds of the timed part, reported as
// the counter of the given name.
template <typename TimedImpulse, typename Floor>
void compareTimedImpulsesWithFloor(benchmark::State& state, const char* counter, TimedImpulse impulse, Floor floor)
{
    compareAlternately(
        state, benchRepetitions(5),
        [&impulse] {
            BenchSample sample;
            for (int i = 0; i < BenchImpulseRace::Batch; ++i)
                sample.seconds += impulse();
            QCoreApplication::processEvents();
            return sample;
        },
        [&floor] {
            return timed([&floor] {
                for (int i = 0; i < BenchImpulseRace::Batch; ++i)
                    floor();
            });
        });
    state.counters[counter] = state.counters["project_ms"] * 1e3 / BenchImpulseRace::Batch;
    state.counters["bare_insert_us"] = state.counters["floor_ms"] * 1e3 / BenchImpulseRace::Batch;
}
