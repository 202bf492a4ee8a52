// Cost of one event line on the printer: from printEventLine to the pieces
// delivered to the paper, next to the two lines formatted with
// QString::asprintf and emitted through the same signal. The ratio of the
// two is the price of the printer's own path (its lock, its labels, its
// pieces).
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "printer/printer.h"

#include <QCoreApplication>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

using Kx::Qiv3::UI::DateTime;
using Kx::Qiv3::UI::Printer;
using EventPtr = Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Event>;

// 10:15:30.25 in ticks.
constexpr qint64 Morning = (10LL * 3600 + 15 * 60 + 30) * 50000 + 25 * 500;

EventPtr startEvent()
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setRowIndex(41);
    event->setBibNumber(12);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setPhysicalChannel(1);
    event->setFlag(Kx::Qiv3::EventFlags::START_BIT_FLAG);
    event->setTicks(Morning);
    return event;
}

// The paper's end of the signal: what arrives is counted.
struct Receiver
{
    explicit Receiver(Printer& printer)
    {
        QObject::connect(
            &printer, &Printer::newText, &printer,
            [this](const QString& text, bool) { characters += text.size(); }, Qt::DirectConnection);
    }
    qint64 characters = 0;
};

void EventLineThroughThePrinter(benchmark::State& state)
{
    Printer printer;
    Receiver receiver(printer);
    const EventPtr event = startEvent();
    for (auto _ : state)
        printer.printEventLine(event, boost::none, 0);
    benchmark::DoNotOptimize(receiver.characters);
}
BENCHMARK(EventLineThroughThePrinter);

void SameLinesWithAsprintf(benchmark::State& state)
{
    Printer printer;
    Receiver receiver(printer);
    const EventPtr event = startEvent();
    for (auto _ : state) {
        char time[32] = {};
        const uint start = DateTime::timeFormatter(event->Ticks(), time, sizeof(time) - 3,
                                                   Qiv3Enum::QFMT_CRONO, false, false, 0);
        const QString head = QString::asprintf("#%-5.1lld R%-3.1lld %5.5s %6.6s", event->RowIndex() + 1,
                                               event->Run(), "START", "Line  ");
        const QString second =
            QString::asprintf("%2.2s %-5.1lld %s\r\n", "TD", event->BibNumber(), time + start);
        emit printer.newText(head, false);
        emit printer.newText(second, false);
    }
    benchmark::DoNotOptimize(receiver.characters);
}
BENCHMARK(SameLinesWithAsprintf);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
