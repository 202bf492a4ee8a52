/*
 * Fills a ContextObjects with objects, or leaves it empty, hands it to the root context of a
 * QQmlEngine through publish() and reads the names back. The lookups go through two helpers,
 * because a name that holds a null object and a name that was never set have to be told apart. The
 * last test checks the same from inside a QML document, where a missing name behaves differently
 * from a null one.
 */
#include "app/contextobjects.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/infobarmessage.h"
#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/keyemitter.h"
#include "app/msgbox.h"
#include "app/systemhw.h"
#include "devices/btdevices.h"
#include "devices/clima.h"
#include "devices/tavicordevice.h"
#include "events/eventgenerator.h"
#include "events/raweventslistmodel.h"
#include "events/timingprogramregistry.h"
#include "printer/printer.h"
#include "printer/printoutpaper.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::ContextObjects;

// Gives null both for a name that holds a null object and for a name that is not set, so a null
// result means something only together with isPublished().
QObject* published(QQmlEngine& engine, const char* name)
{
    return engine.rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
}

// contextProperty() returns an invalid QVariant for a name that was never set, while a null object
// pointer still makes a valid one.
bool isPublished(QQmlEngine& engine, const char* name)
{
    return engine.rootContext()->contextProperty(QLatin1String(name)).isValid();
}

TEST(ContextObjects, EveryObjectGoesUnderItsNameAndTheRaceSlotsAreEmpty)
{
    // Parent of the heap objects below, which go with it. It is declared first and so destroyed
    // last, after the engine whose context points to them.
    QObject owner;
    UI::KeyEmitter keyEmitter;
    UI::InfoBarMessage infoBarMessage;
    UI::EventGenerator eventGenerator;
    UI::MsgBox messageBox;
    UI::InputBox inputBox;
    UI::InputComboBox inputComboBox;
    // Has no parent because addImageProvider() below passes its ownership to the engine, so it
    // must not be deleted here as well.
    auto* imageProvider = new UI::ImageProvider();
    ContextObjects objects;
    objects.application = &owner;
    objects.keyEmitter = &keyEmitter;
    objects.infoBarMessage = &infoBarMessage;
    objects.eventGenerator = &eventGenerator;
    objects.messageBox = &messageBox;
    objects.inputBox = &inputBox;
    objects.inputComboBox = &inputComboBox;
    objects.systemHw = new UI::SystemHw(&owner);
    objects.gps = new UI::GPS(&owner);
    objects.btDevices = new UI::BTDevices(&owner);
    objects.tavicorDevice = new UI::TavicorDevice(&owner);
    objects.imageProvider = imageProvider;
    objects.printer = new UI::Printer(&owner);
    objects.printoutPaper = new UI::PrintoutPaper(&owner);
    objects.serial = new UI::Serial(&owner);
    objects.clima = new UI::Clima(&owner);
    objects.racesFileSystemListModel = new QObject(&owner);

    QQmlEngine engine;
    engine.addImageProvider(QStringLiteral("images"), imageProvider);
    objects.publish(engine.rootContext());

    const std::pair<const char*, QObject*> expected[] = {
        {"application", &owner},
        {"keyEmitter", &keyEmitter},
        {"infoBarMessage", &infoBarMessage},
        {"eventGenerator", &eventGenerator},
        {"messageBox", &messageBox},
        {"inputBox", &inputBox},
        {"inputComboBox", &inputComboBox},
        {"systemHw", objects.systemHw},
        {"gps", objects.gps},
        {"btDevices", objects.btDevices},
        {"tavicorDevice", objects.tavicorDevice},
        {"ImageProvider", imageProvider},
        {"printer", objects.printer},
        {"printoutPaper", objects.printoutPaper},
        {"serial", objects.serial},
        {"clima", objects.clima},
        {"RacesFileSystemListModel", objects.racesFileSystemListModel},
    };
    for (const auto& [name, object] : expected) {
        // Without this check a null entry in the table would match a name that was never
        // published, since published() gives null for both.
        EXPECT_NE(object, nullptr) << name;
        EXPECT_EQ(published(engine, name), object) << name;
    }
    for (const char* name : {"displayboard", "net", "sema", "modem", "currentRace", "prgPsegStart", "prgPcOnline",
                             "prgSimpleStopwatch", "prgShowJumping", "prgSwimming", "prgParallelSlalom",
                             "prgDualTimer", "prgBaseDual", "prgTrainingLight"}) {
        EXPECT_TRUE(isPublished(engine, name)) << name;
        EXPECT_EQ(published(engine, name), nullptr) << name;
    }
    for (const char* name : {"mainForm", "mainItem", "applicationQML", "utils", "dateTimeUtil", "excel", "pdfPrinter",
                             "startSynchroKeyEmitter"}) {
        EXPECT_TRUE(isPublished(engine, name)) << name;
        EXPECT_EQ(published(engine, name), nullptr) << name;
    }
    QStringList emptyUntilUsed = UI::TimingProgramRegistry::contextNames() + UI::RawEventsListModel::lockedBoxModelNames();
    // The array of names ends with a null pointer, which stops the loop, so it needs no separate
    // length.
    for (const char* const* name = UI::RunningRace::ownedObjectNames; *name; ++name)
        emptyUntilUsed << QLatin1String(*name);
    for (const QString& name : qAsConst(emptyUntilUsed)) {
        // Keeps the Latin-1 bytes alive for the checks below, as constData() only points into this
        // array.
        const QByteArray latin = name.toLatin1();
        EXPECT_TRUE(isPublished(engine, latin.constData())) << latin.constData();
        EXPECT_EQ(published(engine, latin.constData()), nullptr) << latin.constData();
    }
}

// The flags the program's start set stay as they are; a host that set none
// reads them false.
TEST(ContextObjects, TheFlagsKeepTheirValueOrReadFalse)
{
    QQmlEngine engine;
    // Set before publish(), so the test shows that a value already in the context is kept. isDebug
    // is left unset to show the other case, where publish() supplies false.
    engine.rootContext()->setContextProperty(QStringLiteral("appEmulator"), true);
    ContextObjects().publish(engine.rootContext());
    EXPECT_EQ(engine.rootContext()->contextProperty(QStringLiteral("appEmulator")), QVariant(true));
    EXPECT_EQ(engine.rootContext()->contextProperty(QStringLiteral("isDebug")), QVariant(false));
}

// A document that reads a name nobody gave would fail; a null object is a
// name the document can test.
TEST(ContextObjects, ObjectsNotGivenAreNamesTheDocumentsCanTest)
{
    QQmlEngine engine;
    ContextObjects().publish(engine.rootContext());
    QQmlComponent component(&engine);
    // The strict comparison tells null from undefined, and a name unknown to the context raises a
    // ReferenceError. Such an error ends the binding but not the creation of the object, so
    // allNull keeps its default of false and the last check fails, not the one on the object.
    component.setData("import QtQml 2.15\n"
                      "QtObject { property bool allNull: application === null && printer === null && printoutPaper === null"
                      " && systemHw === null && inputBox === null && RacesFileSystemListModel === null"
                      " && currentRace === null && prgTrainingLight === null && mainForm === null"
                      " && excel === null && startSynchroKeyEmitter === null && NextToModel === null"
                      " && LockedRawEventsModelSTART === null && prgVintageCarsTraining === null"
                      " && appEmulator === false && isDebug === false }",
                      QUrl());
    // create() leaves the object to the caller. Declared after the engine, it is destroyed before
    // it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("allNull").toBool());
}

} // namespace
} // namespace Kx::Qiv3::Test
