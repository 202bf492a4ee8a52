#pragma once

#include "events/raweventslistmodel.h"

#include <array>
#include <memory>

// The application's six raw-event buffers, on the benchmark's thread, owned
// from construction to destruction; nothing else of the owner is there.
struct BenchBuffers
{
    BenchBuffers()
    {
        using namespace Kx::Qiv3::UI;
        for (int index = 0; index < EventBufferCount; ++index)
            models[size_t(index)] = std::make_unique<RawEventsListModel>(nullptr, EventBufferType(index));
        current = this;
        RawEventsListModel::setBufferOwner(&owner);
    }
    ~BenchBuffers() { Kx::Qiv3::UI::RawEventsListModel::setBufferOwner(nullptr); }
    BenchBuffers(const BenchBuffers&) = delete;
    BenchBuffers& operator=(const BenchBuffers&) = delete;

    static Kx::Qiv3::UI::RawEventsListModel* buffer(int index)
    {
        return index >= 0 && index < Kx::Qiv3::UI::EventBufferCount ? current->models[size_t(index)].get()
                                                                    : nullptr;
    }

    std::array<std::unique_ptr<Kx::Qiv3::UI::RawEventsListModel>, Kx::Qiv3::UI::EventBufferCount> models;
    static inline BenchBuffers* current = nullptr;
    static inline const Kx::Qiv3::UI::RawEventsListModel::BufferOwner owner{
        &buffer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};
