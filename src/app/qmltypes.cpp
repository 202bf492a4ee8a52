/*
 * Makes C++ classes available to QML documents by entering them in Qt's type registry. One
 * function runs through a fixed list, and a small template gives every entry the same module URI
 * and version, so a single import reaches them all. A document can use a name only once it is
 * registered, so the registration has to run before the first document that needs it is loaded.
 */
#include "app/qmltypes.h"

#include "app/radialbar.h"
#include "biz/datevalidator.h"
#include "biz/filesystemproxymodel.h"
#include "biz/raceslistsproxymodel.h"
#include "biz/sortfilterproxymodel.h"
#include "biz/timevalidator.h"
#include "core/btdevicesenum.h"
#include "core/datetime.h"
#include "core/dtenum.h"
#include "core/entities/race.h"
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
#include "devices/btdevices.h"
#include "displayboard/availabledisplayboardslistsproxymodel.h"
#include "displayboard/displayboardslistsproxymodel.h"
#include "displayboard/textboardemulator.h"
#include "events/eventslistsproxymodel.h"
#include "prgs/dualtimer/dualtimerproxymodel.h"
#include "racedata/athleteslistsproxymodel.h"
#include "racedata/groupbibsproxymodel.h"
#include "racedata/groupsproxymodel.h"
#include "racedata/nexttolistsproxymodel.h"
#include "racedata/startinglistsproxymodel.h"
#include "ranking/rankingproxymodel.h"
#include "ranking/resultslistsproxymodel.h"
#include "ranking/simplestopwatchresultslistsproxymodel.h"
#include "reports/excel.h"
#include "reports/pdfprinter.h"

#include <QQmlEngine>

namespace Kx::Qiv3::UI {

namespace {

// T must derive from QObject and have a default constructor, because QML creates the instances
// itself. The name is what documents write, and QML requires it to begin with a capital letter.
template <typename T>
void registerType(const char* name)
{
    // Registered as 1.0: with a higher major version here, documents that import 1.0 would no
    // longer find the type.
    qmlRegisterType<T>(kQmlModuleUri, 1, 0, name);
}

} // namespace

void registerQmlTypes()
{
    // Registering creates no object: each element a document declares under one of these names
    // becomes an instance of its own.
    registerType<SortFilterProxyModel>("SortFilterProxyModel");
    registerType<StartingListsProxyModel>("StartingListsProxyModel");
    registerType<EventsListsProxyModel>("EventsListsProxyModel");
    registerType<AthletesListsProxyModel>("AthletesListsProxyModel");
    registerType<RankingProxyModel>("RankingProxyModel");
    registerType<GroupsProxyModel>("GroupsProxyModel");
    registerType<GroupBibsProxyModel>("GroupBibsProxyModel");
    registerType<DisplayboardsListsProxyModel>("DisplayboardsListsProxyModel");
    registerType<AvailableDisplayboardsListsProxyModel>("AvailableDisplayboardsListsProxyModel");
    registerType<ResultsListsProxyModel>("ResultsListsProxyModel");
    registerType<SimpleStopwatchResultsListsProxyModel>("SimpleStopwatchResultsListsProxyModel");
    registerType<NextToListsProxyModel>("NextToListsProxyModel");
    registerType<TextBoardEmulator>("TextBoardEmulator");
    registerType<RacesListsProxyModel>("RacesListsProxyModel");
    registerType<FileSystemProxyModel>("FileSystemProxyModel");
    registerType<DualTimerProxyModel>("DualTimerProxyModel");
    registerType<Entities::Race>("Race");
    // The only entry whose QML name differs from its class name: documents must write
    // DateTimeUtil, not DateTime.
    registerType<DateTime>("DateTimeUtil");
    registerType<TimeValidator>("TimeValidator");
    registerType<DateValidator>("DateValidator");
    registerType<Utils>("Utils");
    registerType<Excel>("Excel");
    registerType<PDFPrinter>("PDFPrinter");
    registerType<RadialBar>("RadialBar");
    registerType<BTDevices>("BTDevices");
    // Enumerators that a registered class exposes to Qt's meta-object system are read through the
    // type name, without creating an instance.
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
