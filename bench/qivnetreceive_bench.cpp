// Cost of receiving the full events message of a large race on the
// inter-device link, against parsing the same JSON text alone.
//
// Project: the framed "Events" message of 100,000 events, as the events
// model writes it for a new peer, arrives in reads of 64 KiB; the link's
// frame reader assembles the frame across the reads and the worker's
// message parser takes it apart (UTF-8 decoded once for the whole frame,
// then the envelope read), as the worker does before it acknowledges and
// applies a message. Applying the events to the race is not measured.
//
// Floor: QJsonDocument::fromJson of the same JSON text, already in one
// piece.
//
// The sides alternate; the counters give the medians and their ratio (goal:
// within 1.5).
#include "benchsupport.h"
#include "core/entities/event.h"
#include "devices/qivnetframes.h"
#include "devices/qivnetsettings.h"
#include "devices/qivnetthread.h"
#include "events/eventslistmodelex.h"
#include "events/eventwire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr int EventCount = 100000;
constexpr int ReadSize = 64 * 1024;

struct Message {
    QByteArray framed;
    QByteArray json;

    Message()
    {
        QJsonArray events;
        for (int i = 0; i < EventCount; ++i) {
            Entities::Event event(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
            event.setLastModifiedDate(qlonglong(1700000000000LL + i));
            event.setRowIndex(i + 1);
            event.setBibNumber(1 + i / 4);
            event.setRun(1);
            event.setTicks(qint64(3600LL * 50000 * 10 + i * 12345LL));
            event.setPhysicalChannel(i % 4);
            event.setLogicalChannel(i % 4 == 3 ? 65535 : i % 4);
            event.setFlag(i % 4 == 0 ? 1 : 4);
            event.setExtra(QStringLiteral("Müller"));
            events.append(UI::EventsListModelEx::convertEventToJSon(event));
        }
        framed = UI::EventWire::jsonEventsText(events, true).toUtf8();
        json = framed.mid(1, framed.size() - 2);
    }
};

std::unique_ptr<Message> message;

BenchSample receiveInReads()
{
    return timed([] {
        UI::QivNetFrameReader reader(UI::QivNetSettings::DefaultMaxFrameBytes);
        int records = 0;
        const auto onFrame = [&records](const QByteArray& frame) {
            QString type, section, id;
            QJsonArray data;
            if (UI::QivNetThread::parseMessage(frame, type, section, id, data))
                records = data.size();
        };
        for (int offset = 0; offset < message->framed.size(); offset += ReadSize)
            reader.feed(message->framed.constData() + offset, std::min(ReadSize, message->framed.size() - offset),
                        onFrame);
        if (records != EventCount)
            std::abort();
    });
}

BenchSample parseAlone()
{
    return timed([] {
        const QJsonDocument document = QJsonDocument::fromJson(message->json);
        if (document.object().value(QStringLiteral("Data")).toArray().size() != EventCount)
            std::abort();
    });
}

void FullEventsMessageIn64KiBReads(benchmark::State& state)
{
    state.counters["message_MB"] = message->framed.size() / 1e6;
    compareAlternately(state, benchRepetitions(5), receiveInReads, parseAlone);
}
BENCHMARK(FullEventsMessageIn64KiBReads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, message);
}
