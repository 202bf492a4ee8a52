#include "app/qmltypes.h"

#include "app/radialbar.h"
#include "core/btdevicesenum.h"
#include "core/datetime.h"
#include "devices/btdevices.h"
#include "core/dtenum.h"
#include "core/gpsenum.h"
#include "core/modemenum.h"
#include "core/poenum.h"
#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/serialenum.h"
#include "core/sienum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "core/utils.h"

#include <QQmlEngine>

namespace Kx::Qiv3::UI {

namespace {

template <typename T>
void registerType(const char* name)
{
    qmlRegisterType<T>(kQmlModuleUri, 1, 0, name);
}

} // namespace

// Types of subsystems that are not built yet join this list, in their place,
// as they come to exist.
void registerQmlTypes()
{
    registerType<DateTime>("DateTimeUtil");
    registerType<Utils>("Utils");
    registerType<RadialBar>("RadialBar");
    registerType<BTDevices>("BTDevices");
    registerType<SIEnum>("SIEnum");
    registerType<SSEnum>("SSEnum");
    registerType<SJEnum>("SJEnum");
    registerType<SWEnum>("SWEnum");
    registerType<PSEnum>("PSEnum");
    registerType<DTEnum>("DTEnum");
    registerType<POEnum>("POEnum");
    registerType<Qiv3Enum>("Qiv3Enum");
    registerType<SerialEnum>("SerialEnum");
    registerType<SemaEnum>("SemaEnum");
    registerType<GPSEnum>("GPSEnum");
    registerType<ModemEnum>("ModemEnum");
    registerType<BTDevicesEnum>("BTDevicesEnum");
}

} // namespace Kx::Qiv3::UI
