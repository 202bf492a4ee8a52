#include "events/timingunitmessages.h"

namespace Kx::Qiv3::UI {

void registerTimingUnitMessages()
{
    qRegisterMetaType<protoTimingd::EventInput>("protoTimingd::EventInput");
    qRegisterMetaType<protoTimingd::EventRadioSignalQuality>("protoTimingd::EventRadioSignalQuality");
    qRegisterMetaType<protoTimingd::EventBTConnect>("protoTimingd::EventBTConnect");
    qRegisterMetaType<protoTimingd::EventBrevane>("protoTimingd::EventBrevane");
}

} // namespace Kx::Qiv3::UI
