// Cost of reporting one stop on the serial lines: serialOutEvent from the
// stored stop to its own record and its run- and total-time records handed
// to the socket workers (sendSocketData with a receiver connected), next to
// the same three records formatted with QString::asprintf and emitted
// through the same signal. The ratio is the price of the output's own path
// (its race reads, the result computation, the record number's lock).
#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QSharedPointer>
#include <QTemporaryDir>

namespace {

using namespace Kx::Qiv3;
using EventPtr = Entities::EntityPtr<Entities::Event>;

constexpr qint64 TicksPerSecond = 50000;
constexpr qint64 StopTicks = 20797LL * 86400 * TicksPerSecond + 37425 * TicksPerSecond + 33945;
constexpr qint64 StartTicks = StopTicks - 83 * TicksPerSecond;
// Each side sends this many stops per sample.
constexpr int StopsPerSample = 200;

// The socket workers' end of the signal: what arrives is counted.
struct Receiver
{
    explicit Receiver(UI::Serial& serial)
    {
        QObject::connect(
            &serial, &UI::Serial::sendSocketData, &serial, [this](const QByteArray& block) { bytes += block.size(); },
            Qt::DirectConnection);
    }
    qint64 bytes = 0;
};

// A race file with bib 12's start and stop, opened with its events model and
// the serial lines attached.
struct BenchRace
{
    BenchRace()
    {
        const QString key = BenchDatabase::newKey();
        BenchDatabase::openRaceFile(folder.filePath(QStringLiteral("bench.db")), key);
        BenchDatabase::withFloorConnection(folder.filePath(QStringLiteral("bench.db")), [&](QSqlDatabase& database) {
            BenchDatabase::EventInsert insert(database, key);
            insert.add(12, 1, Qiv3Enum::QSTART, StartTicks, EventFlags::START_BIT_FLAG);
            insert.add(12, 1, Qiv3Enum::QSTOP, StopTicks, EventFlags::STOP_BIT_FLAG);
        });
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(key));
        race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, false);
        race->setProgramType(UI::RunningRace::SingleStartProgram);
        UI::CoreContext::setOpenRace(race);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        stop = race->eventsModel()->get(1);
        UI::Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        serial.init();
        serial.setOutputProtocol(SerialEnum::CORVANTIS_QIV2_PROTOCOL);
        serial.setRunningRace(race.data());
    }
    ~BenchRace()
    {
        serial.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
    }

    QTemporaryDir folder;
    QSharedPointer<UI::RunningRace> race;
    UI::Serial serial;
    EventPtr stop;
};

std::unique_ptr<BenchRace> data;

void sameRecordsWithAsprintf(UI::Serial& serial, uint& number)
{
    const char* format = "\x10R  %cO%06u%05u%03u%03u%3.3s%03u%c%02u%02u%02u%04u%+08d  \r\n";
    const QString own = QString::asprintf("\x10R  %cO%06u%05u%03u%03u%3.3s%03u%c%02u%02u%02u%04u"
                                          "%02u%02u%04u  \r\n",
                                          'S', number++, 12U, 0U, 1U, "001", 255U, '0', 10U, 23U, 45U, 6789U, 10U,
                                          12U, 2026U);
    emit serial.sendSocketData(own.toUtf8());
    for (const char kind : {'1', '2'}) {
        const QString result =
            QString::asprintf(format, 'S', number++, 12U, 0U, 1U, "001", 255U, kind, 0U, 1U, 23U, 0U, 0);
        emit serial.sendSocketData(result.toUtf8());
    }
}

void StopThroughTheEventOutput(benchmark::State& state)
{
    Receiver receiver(data->serial);
    uint number = 0;
    compareAlternately(
        state, benchRepetitions(15),
        [&] {
            return timed([&] {
                for (int i = 0; i < StopsPerSample; ++i)
                    data->serial.serialOutEvent(true, true, data->stop, '0', false);
            });
        },
        [&] {
            return timed([&] {
                for (int i = 0; i < StopsPerSample; ++i)
                    sameRecordsWithAsprintf(data->serial, number);
            });
        });
    // Both sides send the same bytes per stop.
    const qint64 before = receiver.bytes;
    data->serial.serialOutEvent(true, true, data->stop, '0', false);
    state.counters["project_bytes_per_stop"] = double(receiver.bytes - before);
    const qint64 between = receiver.bytes;
    sameRecordsWithAsprintf(data->serial, number);
    state.counters["floor_bytes_per_stop"] = double(receiver.bytes - between);
}
BENCHMARK(StopThroughTheEventOutput)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, data);
}
