#pragma once

#include "app/boxqueue.h"

#include <QPointer>

namespace Kx::Qiv3::UI {

// Who opens and answers the modal boxes. In the program it is the main
// window's box queue (BoxQueue), which makes each box from the window's
// components. A test installs its own responder, which then answers every
// box in place of the user interface along the same path: factory call,
// queued setVisible, setResult and closing(). An installed responder is a
// BoxQueue, or any object with the factory functions addMessageBox(),
// addInputBox(), addInputComboBox(), addSemaBox() and addRawEventsBox()
// (BoxQueue::factoryFunction), each returning a new box. A box has the
// signals closing() and setResult(...) and the function setVisible(...).
class BoxResponder
{
public:
    BoxResponder() = delete;

    // The installed responder wins over the main window's queue while it is
    // installed (and alive).
    static void install(QObject* responder);
    // Removes responder when it is the installed one.
    static void uninstall(QObject* responder);
    static QObject* installed();

    // A new box of the kind, owned by the native side from here on; null
    // when there is no responder or it made none. The factory runs on the
    // user-interface thread: directly when the caller is on it, otherwise
    // the caller waits for it. queue remembers the main window's queue for
    // the asking object.
    static QObject* createBox(BoxQueue::Kind kind, QPointer<BoxQueue>& queue);

private:
    static BoxQueue* findQueue(QPointer<BoxQueue>& queue);
    static QObject* createWith(QObject* responder, BoxQueue::Kind kind);
};

} // namespace Kx::Qiv3::UI
