#pragma once

#include "core/entities/event.h"

#include <QVariant>

namespace Kx::Qiv3::UI {

// The automatic start of the starting list: it has no raw record.
constexpr qint64 AutomaticStartChannel = 9;

// Whether the event has been stored under a key of its own.
inline bool hasKey(const Entities::Event& event)
{
    const QVariant key = event.idEvent();
    return key.isValid() && !key.isNull() && !key.toString().isEmpty();
}

} // namespace Kx::Qiv3::UI
