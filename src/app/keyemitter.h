#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/optional.hpp>

class QKeyEvent;

namespace Kx::Qiv3::UI {

// Turns the device's keys into key events for the user interface; published
// as "keyEmitter". It also keeps the typed-key queue: keys typed while no
// entry field waits, kept in order for a worker or a form that comes later.
//
// The posting operations run on the user-interface thread (the focus item
// and the main window live there); the queue may be used from any thread.
class KeyEmitter : public QObject
{
    Q_OBJECT

public:
    explicit KeyEmitter(QObject* parent = nullptr);

    // The queue, for the program's own code.
    void addKey(int key);
    void addKey(Qt::Key key) { addKey(int(key)); }
    // Gives back a key the caller did not consume: it comes out next.
    void putBackKey(int key);
    // The oldest key, removed; 0 when the queue is empty.
    int takeKey();
    void clearKeys();
    // Whether ms have passed since the last key was queued; also true before
    // any key and when the clock went back.
    bool isKeyTimeoutElapsed(qint64 ms);

public slots:
    // Posts a key press and its release to the focused item, or to receiver.
    void emitKey(Qt::Key key, QObject* receiver = nullptr, bool altPressed = false, bool shiftPressed = false,
                 bool ctrlPressed = false, uint nativeScanCode = 0);
    void pressKey(Qt::Key key, QObject* receiver = nullptr, QString text = QString());
    void releaseKey(Qt::Key key, QObject* receiver = nullptr);
    // Commits text to the focused text field; the DEL character erases the
    // character before the cursor.
    void sendKey(QString text, QObject* receiver = nullptr);
    // Replays the queued keys to receiver, or to its ancestor named
    // parentName (the topmost ancestor when none is so named).
    void handleKey(QObject* receiver, bool isSendPostEvent = false, QString parentName = QString());
    bool isContainingNumbers();
    // The key code of a portable key name ("F1" gives Qt::Key_F1).
    int getKeyFromString(QString text);

private:
    // The item of the main window that has the active focus; null when the
    // application exists and no item has it. Without the application object
    // there is no main window and *gated stays false.
    QObject* focusItem(bool* gated) const;
    static bool claimsFunctionKeys(QObject* item, int key);
    static Qt::KeyboardModifiers hardwareAltModifier();
    static QString keyText(int key);
    static void postKeyPair(QObject* target, int key, Qt::KeyboardModifiers modifiers, uint nativeScanCode,
                            Qt::EventPriority priority = Qt::NormalEventPriority);
    static QObject* ancestorNamed(QObject* receiver, const QString& name);

    QMutex m_queueMutex;
    QList<int> m_typedKeys;
    boost::optional<qint64> m_lastKeyTicks;
};

} // namespace Kx::Qiv3::UI
