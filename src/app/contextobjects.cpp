/*
 * Fills a QML context with the names that the documents look up. publish() first sets null for the
 * names that a race, a box or the main window fills later, then gives the missing flags a default,
 * and finally sets the shell's own objects. Because the nulls overwrite whatever is there, it has
 * to run before those later names are filled. The shell's QML types are registered separately.
 */
#include "app/contextobjects.h"

#include "app/boxqueue.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/infobarmessage.h"
#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/keyemitter.h"
#include "app/msgbox.h"
#include "app/qmltypes.h"
#include "app/systemhw.h"
#include "app/systemstatus.h"
#include "devices/btdevices.h"
#include "devices/clima.h"
#include "devices/tavicordevice.h"
#include "events/eventgenerator.h"
#include "events/raweventslistmodel.h"
#include "events/timingprogramregistry.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <utility>

namespace Kx::Qiv3::UI {

// The closing nullptr ends the loop in publish(), so new names go before it.
const char* const ContextObjects::laterSlots[] = {
    "mainForm", "mainItem", "applicationQML", "utils", "dateTimeUtil", "excel", "pdfPrinter", "startSynchroKeyEmitter",
    nullptr,
};

void ContextObjects::publish(QQmlContext* context) const
{
    if (!context)
        return;
    // A name set to null reads as null in QML, whereas a name never set raises a ReferenceError.
    context->setContextProperty(QLatin1String(RunningRace::PublishedName), static_cast<QObject*>(nullptr));
    for (const char* const* names : {RunningRace::ownedObjectNames, laterSlots}) {
        for (const char* const* name = names; *name; ++name)
            context->setContextProperty(QLatin1String(*name), static_cast<QObject*>(nullptr));
    }
    for (const QStringList& names : {TimingProgramRegistry::contextNames(), RawEventsListModel::lockedBoxModelNames()}) {
        for (const QString& name : names)
            context->setContextProperty(name, static_cast<QObject*>(nullptr));
    }
    // The flags keep the values the program's start gave them.
    for (const char* flag : {"appEmulator", "isDebug"}) {
        // An unset name gives an invalid variant, so a flag already set to false counts as set and
        // is kept.
        if (!context->contextProperty(QLatin1String(flag)).isValid())
            context->setContextProperty(QLatin1String(flag), false);
    }
    // Turning the members into QObject pointers needs their full class definitions, hence the
    // includes above.
    const std::pair<const char*, QObject*> objects[] = {
        {"application", application},
        {"keyEmitter", keyEmitter},
        {"infoBarMessage", infoBarMessage},
        {"eventGenerator", eventGenerator},
        {"messageBox", messageBox},
        {"inputBox", inputBox},
        {"inputComboBox", inputComboBox},
        {"systemHw", systemHw},
        {"gps", gps},
        {"btDevices", btDevices},
        {"tavicorDevice", tavicorDevice},
        {"ImageProvider", imageProvider},
        {"printer", printer},
        {"printoutPaper", printoutPaper},
        {"serial", serial},
        {"clima", clima},
        {"RacesFileSystemListModel", racesFileSystemListModel},
    };
    for (const auto& [name, object] : objects)
        context->setContextProperty(QLatin1String(name), object);
}

// Has to run before a document using these types is loaded, since QML resolves type names at
// loading.
void registerShellTypes()
{
    qmlRegisterType<EventGenerator>(kQmlModuleUri, 1, 0, "EventGenerator");
    qmlRegisterType<SystemStatus>(kQmlModuleUri, 1, 0, "SystemStatusItem");
    qmlRegisterType<BoxQueue>(kQmlModuleUri, 1, 0, "BoxQueue");
}

} // namespace Kx::Qiv3::UI
