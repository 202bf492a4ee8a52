#pragma once

namespace Kx::Qiv3::Biz {

// The business object of the raw-event store, the database of the events
// received but not yet taken by a timing program. The store is not built
// yet; clearing it has nothing to clear.
class RawEventsBiz
{
public:
    void clear() {}
};

} // namespace Kx::Qiv3::Biz
