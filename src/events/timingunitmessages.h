#pragma once

#include "proto_timingd.pb.h"

#include <QMetaType>

namespace protoTimingd = qiv3::proto::timingd;

// The timing unit's input edge travels as a copy through queued connections;
// its other messages are handed over by reference only.
Q_DECLARE_METATYPE(protoTimingd::EventInput)

namespace Kx::Qiv3::UI {

// The sequence number of an input that has none.
constexpr quint32 NoInputEventId = 2147483647U;

// Registers the input edge as "protoTimingd::EventInput"; once is enough,
// more calls change nothing.
void registerTimingUnitMessages();

} // namespace Kx::Qiv3::UI
