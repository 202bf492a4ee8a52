#pragma once

#include "core/entities/entityptr.h"

#include <QString>

#include <memory>

namespace Kx::Qiv3::Biz {
class RawEventsBiz;
}

namespace Kx::Qiv3::UI {

// The event handler's durable copy of every counted impulse: the raw-event
// database named by the application's DATABASE_NAME_RAW_EVENTS property. A
// file that cannot be opened is removed with its journal files and made
// anew. The store belongs to the thread that opened it. Every failure leaves
// as an exception, already logged by the business object.
class RawEventStore
{
public:
    RawEventStore();
    ~RawEventStore();
    RawEventStore(const RawEventStore&) = delete;
    RawEventStore& operator=(const RawEventStore&) = delete;

    void add(const Entities::EntityPtr<Entities::Event>& record);
    // Writes the record's fields over the row with its key.
    void update(const Entities::EntityPtr<Entities::Event>& record);
    // The record with the key (braces or not); a key without record fails.
    Entities::EntityPtr<Entities::Event> get(const QString& key);
    // Every record, by race and arrival.
    Entities::EntityList<Entities::Event> list();
    void clear();
    // Forgets the confirmed records only: an impulse no program has taken
    // yet stays and is replayed the next time its race opens.
    void removeConfirmed();

private:
    std::unique_ptr<Biz::RawEventsBiz> m_biz;
};

} // namespace Kx::Qiv3::UI
