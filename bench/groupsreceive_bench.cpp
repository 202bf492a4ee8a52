// Cost of receiving a list of groups from a linked device, against storing
// the same group rows with bare SQL.
//
// Project: the framed "Groups" message of N groups (runs 1 to 5, numbered
// within their run, each with a name, a start-group mark, laps to do and no
// bib range) goes through the receiver as the link hands it on; the groups
// model of the open race stores each group, lists it, and indexes the
// groups of each run for the bib lookups. The message text is built before
// the clock starts; the race has no groups before each side runs (emptied
// untimed, the models read again).
//
// Floor: the same N rows inserted into the same file with one prepared
// INSERT in one transaction, on a connection of its own with the pool's
// pragmas.
//
// The sides alternate at 1,000 and 5,000 groups; the counters give the
// medians and their ratio, and the two sizes show how the project grows.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "race/runningrace.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/racedatareceiver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;

constexpr int Runs = 5;
const QString RaceKey = QStringLiteral("0b7e1f52-3c4d-4e8a-9f60-7a1b2c3d4e5f");

// A group as both sides store it.
struct GroupRow {
    QString key;
    int run = 0;
    int groupIndex = 0;
    QString name;
    bool isStartGroup = false;
    int totalLaps = 0;
};

QVector<GroupRow> groupRows(int count)
{
    QVector<GroupRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({newKey(), 1 + i % Runs, i / Runs, QStringLiteral("Group %1").arg(i + 1), i % 2 == 0, 1 + i % 4});
    return rows;
}

// The message a linked device sends for those groups.
QString groupsMessage(const QVector<GroupRow>& rows)
{
    QJsonArray records;
    for (const GroupRow& row : rows) {
        records.append(QJsonObject{{QStringLiteral("idGroup"), row.key},
                                   {QStringLiteral("Run"), row.run},
                                   {QStringLiteral("GroupIndex"), row.groupIndex},
                                   {QStringLiteral("GroupName"), row.name},
                                   {QStringLiteral("IsStartGroup"), row.isStartGroup},
                                   {QStringLiteral("TotalLaps"), row.totalLaps},
                                   {QStringLiteral("Bibs"), QJsonArray()}});
    }
    return UI::Utils::createJsonData(QStringLiteral("Groups"), QString(), QStringLiteral("1"), records, true);
}

// A race file with one race, open in the program as the running race with
// its groups and group bibs models; each run has groups of its own.
class RaceFile
{
public:
    RaceFile()
    {
        BenchDatabase::openRaceFile(path(), RaceKey);
        m_race = Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey));
        m_runningRace = std::make_unique<UI::RunningRace>(nullptr, m_race, false);
        m_runningRace->setIsGroupRunEnabled(true);
        m_runningRace->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(m_runningRace.get()));
        m_runningRace->setGroupBibsModel(std::make_unique<UI::GroupBibsListModelEx>(m_runningRace.get()));
    }
    ~RaceFile()
    {
        m_runningRace.reset();
        Dal_QxORM::closeAllDatabases();
    }

    // No groups stored, none listed.
    void removeGroups()
    {
        {
            Dal_QxORM::DbSession session;
            session.callQuery(QStringLiteral("DELETE FROM GroupBibs"));
            session.callQuery(QStringLiteral("DELETE FROM Groups"));
            session.commit();
        }
        m_runningRace->groupBibsModel()->refresh();
        m_runningRace->groupsModel()->refresh();
    }

    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_groups.qdb")); }
    UI::RunningRace* runningRace() const { return m_runningRace.get(); }

private:
    QTemporaryDir m_dir;
    Entities::EntityPtr<Entities::Race> m_race;
    std::unique_ptr<UI::RunningRace> m_runningRace;
};

std::unique_ptr<RaceFile> raceFile;

BenchSample receiveThroughModel(const QVector<GroupRow>& rows)
{
    raceFile->removeGroups();
    const QString message = groupsMessage(rows);
    UI::RunningRace* race = raceFile->runningRace();
    UI::RaceDataReceiver::Outcome outcome{};
    const BenchSample sample = timed(
        [&] { outcome = UI::RaceDataReceiver::receiveFrame(race, message, UI::RaceDataReceiver::Road::Link); });
    const GroupRow& last = rows.constLast();
    if (outcome != UI::RaceDataReceiver::Outcome::Imported || race->groupsModel()->rowCount() != rows.size()
        || race->groupsModel()->getGroupName(uint(last.run), uint(last.groupIndex)) != last.name)
        std::abort();
    return sample;
}

BenchSample insertBare(const QVector<GroupRow>& rows)
{
    raceFile->removeGroups();
    BenchSample sample;
    BenchDatabase::withFloorConnection(raceFile->path(), [&](QSqlDatabase& database) {
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName, "
                                      "IsStartGroup, TotalLaps) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        sample = timed([&] {
            database.transaction();
            for (const GroupRow& row : rows) {
                insert.bindValue(0, row.key);
                insert.bindValue(1, RaceKey);
                insert.bindValue(2, row.run);
                insert.bindValue(3, row.groupIndex);
                insert.bindValue(4, row.name);
                insert.bindValue(5, row.isStartGroup);
                insert.bindValue(6, row.totalLaps);
                execOrAbort(insert);
            }
            database.commit();
        });
    });
    return sample;
}

void BM_ReceiveGroups(benchmark::State& state)
{
    const QVector<GroupRow> rows = groupRows(int(state.range(0)));
    compareAlternately(
        state, benchRepetitions(3), [&rows] { return receiveThroughModel(rows); },
        [&rows] { return insertBare(rows); });
}
BENCHMARK(BM_ReceiveGroups)
    ->ArgName("groups")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}
