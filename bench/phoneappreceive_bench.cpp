// Cost of receiving the largest frame the phone-app link accepts when it
// arrives in small reads, against the same frame in one read.
//
// Project: an events message whose frame is exactly the largest the core
// reads (its COBS block as long as the frame code allows) arrives in reads of
// 1 KiB; the link's frame reader keeps the frame between the reads and
// decodes the envelope once it is complete.
//
// Floor: the same reader given the whole frame in one read.
//
// The sides alternate; the counters give the medians and their ratio (goal:
// within 2).
#include "benchsupport.h"
#include "core/linkframes.h"
#include "devices/protobufframereader.h"

#include "protobuf_envelope.pb.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Kx::Qiv3;

constexpr int ReadSize = 1024;

QByteArray framedEvents(int extraBytes)
{
    auto* events = new protoQiv3::Events;
    events->add_race_event()->mutable_extra()->set_value(std::string(std::size_t(extraBytes), 'x'));
    return LinkFrames::createProtobufData(1, events);
}

// The frame whose COBS block has the largest accepted length.
QByteArray largestFrame()
{
    const int largestBlock = LinkFrames::MaxProtobufFrameLength;
    int extraBytes = largestBlock - 64;
    QByteArray frame = framedEvents(extraBytes);
    for (int step = 0; step < 16 && frame.size() - 1 - LinkFrames::LengthDigits != largestBlock; ++step) {
        extraBytes += largestBlock - (frame.size() - 1 - LinkFrames::LengthDigits);
        frame = framedEvents(extraBytes);
    }
    if (frame.size() != UI::ProtobufFrameReader::LargestFrameBytes)
        std::abort();
    return frame;
}

struct Message {
    QByteArray frame = largestFrame();
};

std::unique_ptr<Message> message;

BenchSample receiveInReads(int readSize)
{
    return timed([readSize] {
        UI::ProtobufFrameReader reader;
        int envelopes = 0;
        const auto onEnvelope = [&envelopes](int, const protoQiv3::Envelope& envelope) {
            envelopes += envelope.events().race_event_size();
        };
        const QByteArray& frame = message->frame;
        for (int offset = 0; offset < frame.size(); offset += readSize)
            reader.feed(frame.constData() + offset, std::min(readSize, frame.size() - offset), onEnvelope);
        if (envelopes != 1)
            std::abort();
    });
}

void LargestFrameIn1KiBReads(benchmark::State& state)
{
    state.counters["frame_MB"] = message->frame.size() / 1e6;
    compareAlternately(
        state, benchRepetitions(9), [] { return receiveInReads(ReadSize); },
        [] { return receiveInReads(message->frame.size()); });
}
BENCHMARK(LargestFrameIn1KiBReads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, message);
}
