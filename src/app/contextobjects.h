#pragma once

class QObject;
class QQmlContext;

namespace Kx::Qiv3::UI {

class BTDevices;
class Clima;
class EventGenerator;
class GPS;
class ImageProvider;
class InfoBarMessage;
class InputBox;
class InputComboBox;
class KeyEmitter;
class MsgBox;
class Printer;
class Serial;
class SystemHw;
class TavicorDevice;

// The objects of the application shell that every document reaches by
// name in the root context. The application publishes its own; the test
// program of the documents publishes objects of its own under the same
// names. An object left null is published as null, so that the documents
// find every name; so are the names of the open race ("currentRace", the
// objects it owns and the names of the registered programs' objects) and
// the models of the locked-events boxes, which stay null until a race opens
// or a box shows. The flags "appEmulator" and "isDebug" keep the values set before
// and read false otherwise.
struct ContextObjects
{
    QObject* application = nullptr;
    KeyEmitter* keyEmitter = nullptr;
    InfoBarMessage* infoBarMessage = nullptr;
    EventGenerator* eventGenerator = nullptr;
    MsgBox* messageBox = nullptr;
    InputBox* inputBox = nullptr;
    InputComboBox* inputComboBox = nullptr;
    SystemHw* systemHw = nullptr;
    GPS* gps = nullptr;
    BTDevices* btDevices = nullptr;
    TavicorDevice* tavicorDevice = nullptr;
    ImageProvider* imageProvider = nullptr;
    Printer* printer = nullptr;
    // The receipt the paper window shows.
    QObject* printoutPaper = nullptr;
    Serial* serial = nullptr;
    Clima* clima = nullptr;
    QObject* racesFileSystemListModel = nullptr;

    // Names that are null until something fills them: the main window's own
    // objects (its ids, which the documents it loads see in its place, while
    // a document loaded on its own sees null) and the key emitter of the
    // question for a synchronisation at start, published while it is asked.
    static const char* const laterSlots[];

    void publish(QQmlContext* context) const;
};

// Registers the QML types of the application shell (beside the program's
// types of registerQmlTypes): the event generator, the system status item
// and the main window's box queue.
void registerShellTypes();

} // namespace Kx::Qiv3::UI
