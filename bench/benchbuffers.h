/*
 * Creates one raw-event model per buffer type and registers a static table with the model class,
 * whose lookup finds a model by index through the pointer to the current instance.
 */
#pragma once

#include "events/raweventslistmodel.h"

#include <array>
#include <memory>

// The application's six raw-event buffers, on the benchmark's thread, owned
// for the benchmark's life; nothing is announced or asked.
struct BenchBuffers
{
    using Model = Kx::Qiv3::UI::RawEventsListModel;
    static constexpr int Count = Kx::Qiv3::UI::EventBufferCount;

    BenchBuffers()
    {
        for (int index = 0; index < Count; ++index)
            models[size_t(index)] = std::make_unique<Model>(nullptr, Kx::Qiv3::UI::EventBufferType(index));
        // Set before the owner is registered, since buffer() reads the models through it.
        current = this;
        Model::setBufferOwner(&owner);
    }
    // This body runs before the members are destroyed, so the owner is withdrawn while the models
    // still exist.
    ~BenchBuffers() { Model::setBufferOwner(nullptr); }

    static Model* buffer(int index)
    {
        // An index of -1 or Count gives null.
        return index >= 0 && index < Count ? current->models[size_t(index)].get() : nullptr;
    }

    std::array<std::unique_ptr<Model>, Count> models;
    // Shared by all instances: the one constructed last answers the lookups.
    static inline BenchBuffers* current = nullptr;
    static inline const Model::BufferOwner owner{&buffer, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr};
};
