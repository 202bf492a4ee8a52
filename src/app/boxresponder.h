#pragma once

#include <QPointer>

class QObject;

namespace Kx::Qiv3::UI {

// Who opens and answers the modal boxes. The responder offers the functions
// addMessageBox(), addInputBox(), addInputComboBox() and addRawEventsBox(),
// each creating a new box and returning it; a box has the signals closing()
// and setResult(...) and the function setVisible(...). In the program the
// responder is the main window's item "mainItem" of the QML documents; a
// test installs its own, which then answers every box in place of the user
// interface along the same path: factory call, queued setVisible, setResult
// and closing().
class BoxResponder
{
public:
    BoxResponder() = delete;

    // The installed responder wins over the main window's item while it is
    // installed (and alive).
    static void install(QObject* responder);
    // Removes responder when it is the installed one.
    static void uninstall(QObject* responder);
    static QObject* installed();

    // A new box from the responder's factory function, owned by the native
    // side from here on; null when there is no responder or it made none.
    // The factory runs on the responder's thread: directly when the caller
    // is on it, otherwise the caller waits for it. mainItem remembers the
    // main window's item for the asking object.
    static QObject* createBox(const char* factory, QPointer<QObject>& mainItem);

private:
    static QObject* findMainItem(QPointer<QObject>& mainItem);
};

} // namespace Kx::Qiv3::UI
