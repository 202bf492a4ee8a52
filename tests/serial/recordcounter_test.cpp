#include "eventoutputfixture.h"

#include <QSet>
#include <QThread>

#include <memory>
#include <vector>

namespace Kx::Qiv3::Test::SerialRecordCounter {
namespace {

using SerialEventOutput::EventOutputTest;
using SerialEventOutput::RecordSerial;
using SerialEventOutput::readRecord;

constexpr int Threads = 8;
constexpr int EventsPerThread = 25;
// Close enough to the last number that the run crosses the wrap.
constexpr uint FirstNumber = 999900;

class RecordCounterTest : public EventOutputTest
{
};

// Stop events put out by eight threads at once: every record on the wire
// carries its own number, and the numbers follow each other across the
// wrap in the order the records reach the clients.
TEST_F(RecordCounterTest, StopsFromManyThreadsGetConsecutiveNumbers)
{
    std::vector<QVector<EventPtr>> stops(Threads);
    for (int thread = 0; thread < Threads; ++thread) {
        for (int i = 0; i < EventsPerThread; ++i)
            stops[size_t(thread)].append(add(100 * (thread + 1) + i, 1, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG));
    }
    serial.setSerialCounter(FirstNumber);
    std::atomic<int> ready{0};
    std::vector<std::unique_ptr<TestThread>> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.push_back(std::make_unique<TestThread>([this, &ready, events = stops[size_t(thread)]] {
            ++ready;
            while (ready.load() < Threads)
                QThread::yieldCurrentThread();
            for (const EventPtr& stop : events)
                serial.serialOutEvent(true, true, stop, '0', false);
        }));
    }
    threads.clear();

    const int total = Threads * EventsPerThread;
    const QList<QByteArray> wire = sent();
    ASSERT_EQ(wire.size(), total);
    QSet<uint> bibs;
    for (int i = 0; i < total; ++i) {
        const SerialEventOutput::ReadRecord read = readRecord(wire.at(i), false);
        EXPECT_EQ(read.number, (FirstNumber + uint(i)) % (UI::Serial::MaxSerialCounter + 1)) << i;
        bibs.insert(read.bib);
    }
    EXPECT_EQ(bibs.size(), total);
    EXPECT_EQ(serial.serialCounter(), (FirstNumber + uint(total)) % (UI::Serial::MaxSerialCounter + 1));
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialRecordCounter
