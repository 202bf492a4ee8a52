#include "app/qmltypes.h"

#include "app/radialbar.h"
#include "biz/athleteslistsproxymodel.h"
#include "biz/datevalidator.h"
#include "biz/eventslistsproxymodel.h"
#include "biz/filesystemproxymodel.h"
#include "biz/groupbibsproxymodel.h"
#include "biz/groupsproxymodel.h"
#include "biz/rankingproxymodel.h"
#include "biz/raceslistsproxymodel.h"
#include "biz/simplestopwatchresultslistsproxymodel.h"
#include "biz/sortfilterproxymodel.h"
#include "biz/startinglistsproxymodel.h"
#include "biz/timevalidator.h"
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
    registerType<SortFilterProxyModel>("SortFilterProxyModel");
    registerType<StartingListsProxyModel>("StartingListsProxyModel");
    registerType<EventsListsProxyModel>("EventsListsProxyModel");
    registerType<AthletesListsProxyModel>("AthletesListsProxyModel");
    registerType<RankingProxyModel>("RankingProxyModel");
    registerType<GroupsProxyModel>("GroupsProxyModel");
    registerType<GroupBibsProxyModel>("GroupBibsProxyModel");
    registerType<SimpleStopwatchResultsListsProxyModel>("SimpleStopwatchResultsListsProxyModel");
    registerType<RacesListsProxyModel>("RacesListsProxyModel");
    registerType<FileSystemProxyModel>("FileSystemProxyModel");
    registerType<DateTime>("DateTimeUtil");
    registerType<TimeValidator>("TimeValidator");
    registerType<DateValidator>("DateValidator");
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
