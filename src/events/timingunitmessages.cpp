/*
 * Gives Qt's meta-type system the input edge under the name that queued signals look up.
 */
#include "events/timingunitmessages.h"

namespace Kx::Qiv3::UI {

void registerTimingUnitMessages()
{
    qRegisterMetaType<protoTimingd::EventInput>("protoTimingd::EventInput");
}

} // namespace Kx::Qiv3::UI
