#pragma once

#include "proto_timingd.pb.h"

#include <QMetaType>

// The timing unit's messages under the names they travel with through
// queued connections.
namespace protoTimingd = qiv3::proto::timingd;

Q_DECLARE_METATYPE(protoTimingd::EventInput)
Q_DECLARE_METATYPE(protoTimingd::EventRadioSignalQuality)
Q_DECLARE_METATYPE(protoTimingd::EventBTConnect)
Q_DECLARE_METATYPE(protoTimingd::EventBrevane)

namespace Kx::Qiv3::UI {

// The sequence number of an input that has none.
constexpr quint32 NoInputEventId = 2147483647U;

// Registers the messages as "protoTimingd::EventInput", ...; once is enough,
// more calls change nothing.
void registerTimingUnitMessages();

} // namespace Kx::Qiv3::UI
