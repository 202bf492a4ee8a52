// Cost per row of the ranking printout: printRanking of a 1,000-row ranking
// (a ranking proxy over the open race's rankings model, pieces counted by a
// receiver of newText), next to reading the same thirteen roles of the same
// rows straight from the proxy. The ratio is the price of the layout and the
// output path. The printer's lock is held for the whole printout: a timing
// thread's event line waits that long (printed as the wait counter).
#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "ranking/rankingproxymodel.h"
#include "ranking/rankingslistmodelex.h"

#include <QSharedPointer>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <thread>

namespace {

using namespace Kx::Qiv3;

constexpr int Rows = 1000;
constexpr qint64 TicksPerSecond = 50000;
const QByteArray RoleNames[] = {"RankingPosition", "Run",      "BibNumber", "Surname",     "Name",
                                "Nation",          "NetTime",  "Penalty",   "TimeGap",     "RankingGroup",
                                "Challenge",       "RankingFlag", "Flag"};

// An open race whose rankings model shows 1,000 finishers, about one in
// twenty disqualified, behind a ranking proxy; the printer prints it.
struct BenchRace
{
    BenchRace()
    {
        const QString key = BenchDatabase::newKey();
        BenchDatabase::openRaceFile(folder.filePath(QStringLiteral("bench.db")), key);
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(key));
        entity->setRaceName(QStringLiteral("Bench race"));
        race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, false);
        race->setProgramType(UI::RunningRace::SingleStartProgram);
        UI::CoreContext::setOpenRace(race);
        race->setRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data()));
        race->rankingModel()->updateList(rows());
        proxy.setSource(race->rankingModel());
        proxy.componentComplete();
        printer.setRunningRace(race.data());
        printer.setModels(nullptr, nullptr, race->rankingModel(), nullptr, nullptr);
        printer.setIsPrintGap(true);
        QObject::connect(
            &printer, &UI::Printer::newText, &printer,
            [this](const QString& text, bool) { characters += text.size(); }, Qt::DirectConnection);
        for (const QByteArray& name : RoleNames)
            roles.append(proxy.roleKey(name));
    }
    ~BenchRace()
    {
        printer.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
    }

    static Entities::EntityList<Entities::Ranking> rows()
    {
        Entities::EntityList<Entities::Ranking> list;
        for (int i = 0; i < Rows; ++i) {
            auto row = Entities::EntityPtr<Entities::Ranking>::create(
                QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
            row->setBibNumber(i + 1);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setNetTime((60 + i) * TicksPerSecond + 1250);
            row->setRankingNetTime(row->NetTime());
            row->setRankingFlag(i % 20 == 19 ? Qiv3Enum::QRANK_SQ : 0);
            row->setFlag(EventFlags::STOP_BIT_FLAG);
            list.append(row);
        }
        return list;
    }

    // The floor: every role the printout reads, of every row, as text.
    qint64 readRoles() const
    {
        qint64 length = 0;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 0);
            for (int role : roles)
                length += proxy.data(index, role).toString().size();
        }
        return length;
    }

    QTemporaryDir folder;
    QSharedPointer<UI::RunningRace> race;
    UI::RankingProxyModel proxy;
    UI::Printer printer;
    QVector<int> roles;
    qint64 characters = 0;
};

std::unique_ptr<BenchRace> data;

void RankingPrintoutPerRow(benchmark::State& state)
{
    qint64 read = 0;
    compareAlternately(
        state, benchRepetitions(11),
        [&] { return timed([&] { data->printer.printRanking(&data->proxy, QStringLiteral("Ranking"), false); }); },
        [&] { return timed([&] { read += data->readRoles(); }); });
    state.counters["project_us_per_row"] = state.counters["project_ms"] * 1e3 / Rows;
    state.counters["floor_us_per_row"] = state.counters["floor_ms"] * 1e3 / Rows;
    state.counters["rows"] = data->proxy.rowCount();
    benchmark::DoNotOptimize(read);

    // What a timing thread's event line waits while a printout runs: it
    // asks for the lock just after the printout took it.
    std::atomic<bool> printing{false};
    std::atomic<qint64> waitedNs{0};
    std::thread timing([&] {
        while (!printing.load())
            std::this_thread::yield();
        QElapsedTimer timer;
        timer.start();
        QMutexLocker lock(&data->printer.mutex());
        waitedNs = timer.nsecsElapsed();
    });
    const qint64 before = data->characters;
    {
        QMutexLocker lock(&data->printer.mutex());
        printing = true;
        data->printer.printRanking(&data->proxy, QStringLiteral("Ranking"), false);
    }
    timing.join();
    state.counters["characters_per_printout"] = double(data->characters - before);
    state.counters["event_line_wait_ms"] = double(waitedNs.load()) / 1e6;
}
BENCHMARK(RankingPrintoutPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, data);
}
