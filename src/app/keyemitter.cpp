/*
 * Turns key codes and text into Qt events for the item that should receive them, and keeps a
 * mutex-guarded queue of typed keys that the program can take, put back or clear. In emitKey,
 * pressKey and releaseKey the focused item of the main window comes first if it claims F1 to F11,
 * then the given receiver, then the application's focus object. With an application but no focused
 * item these calls post nothing. handleKey joins the two halves by emptying the queue into one
 * target. Events are posted, so they are delivered later by the target's event loop unless
 * handleKey is asked to deliver them at once.
 */
#include "app/keyemitter.h"

#include "app/application.h"
#include "app/systemhw.h"
#include "core/datetime.h"
#include "core/kxexception.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMutexLocker>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kx::Qiv3::UI {

namespace {

constexpr int DeleteCharacter = 127;

// F12 is outside the range, so a focused item cannot claim it.
bool isFunctionKeyForForms(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F11;
}

bool isDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

} // namespace

KeyEmitter::KeyEmitter(QObject* parent) : QObject(parent) {}

// --- The typed-key queue ---

void KeyEmitter::addKey(int key)
{
    QMutexLocker lock(&m_queueMutex);
    m_lastKeyTicks = DateTime::getDateTime();
    m_typedKeys.append(key);
}

void KeyEmitter::putBackKey(int key)
{
    QMutexLocker lock(&m_queueMutex);
    // The key goes to the front, so the next takeKey returns it. The time of the last key stays as
    // it was, because nothing new was typed.
    m_typedKeys.prepend(key);
}

int KeyEmitter::takeKey()
{
    QMutexLocker lock(&m_queueMutex);
    // 0 means that the queue is empty.
    return m_typedKeys.isEmpty() ? 0 : m_typedKeys.takeFirst();
}

void KeyEmitter::clearKeys()
{
    QMutexLocker lock(&m_queueMutex);
    m_typedKeys.clear();
}

bool KeyEmitter::isKeyTimeoutElapsed(qint64 ms)
{
    QMutexLocker lock(&m_queueMutex);
    if (!m_lastKeyTicks)
        return true;
    const qint64 elapsed = DateTime::getDateTime() - *m_lastKeyTicks;
    // A negative difference means the clock was set back. It counts as elapsed, or the time-out
    // would hang until the clock had caught up.
    return elapsed < 0 || elapsed >= ms * DateTime::QMIL1;
}

bool KeyEmitter::isContainingNumbers()
{
    QMutexLocker lock(&m_queueMutex);
    return std::any_of(m_typedKeys.cbegin(), m_typedKeys.cend(), isDigitKey);
}

int KeyEmitter::getKeyFromString(QString text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Just the first combination is used, with its modifier bits: "Ctrl+K, Ctrl+C" gives the code
    // of Ctrl+K.
    return sequence.isEmpty() ? 0 : sequence[0];
}

// --- Posting key events ---

QObject* KeyEmitter::focusItem(bool* gated) const
{
    *gated = false;
    // Without an application gated stays false, and callers fall back on their receiver or the
    // focus object. With one, a null result tells them to drop the key.
    Application* application = applicationInstance.data();
    if (!application)
        return nullptr;
    *gated = true;
    QQuickWindow* window = application->mainWindow();
    return window ? window->activeFocusItem() : nullptr;
}

bool KeyEmitter::claimsFunctionKeys(QObject* item, int key)
{
    if (!item || !isFunctionKeyForForms(key))
        return false;
    // An item without the property gives an invalid variant and so makes no claim.
    const QVariant claim = item->property("handleFunctionButtons");
    return claim.isValid() && claim.toBool();
}

Qt::KeyboardModifiers KeyEmitter::hardwareAltModifier()
{
    Application* application = applicationInstance.data();
    SystemHw* hardware = application ? application->systemHw() : nullptr;
    return hardware && hardware->isAltPressed() ? Qt::AltModifier : Qt::NoModifier;
}

QString KeyEmitter::keyText(int key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

void KeyEmitter::postKeyPair(QObject* target, int key, Qt::KeyboardModifiers modifiers, uint nativeScanCode,
                             Qt::EventPriority priority)
{
    // The event queue owns a posted event and deletes it after delivery.
    auto* press = new QKeyEvent(QEvent::KeyPress, key, modifiers, nativeScanCode, 0, 0, keyText(key), false, 1);
    auto* release = new QKeyEvent(QEvent::KeyRelease, key, modifiers, nativeScanCode, 0, 0, QString(), false, 1);
    // Both events have the same priority, so the press is delivered before the release.
    QCoreApplication::postEvent(target, press, priority);
    QCoreApplication::postEvent(target, release, priority);
}

void KeyEmitter::emitKey(Qt::Key key, QObject* receiver, bool altPressed, bool shiftPressed, bool ctrlPressed,
                         uint nativeScanCode)
{
    // False does not mean without Alt: the state of the hardware key then decides.
    Qt::KeyboardModifiers modifiers = altPressed ? Qt::AltModifier : hardwareAltModifier();
    if (shiftPressed)
        modifiers |= Qt::ShiftModifier;
    if (ctrlPressed)
        modifiers |= Qt::ControlModifier;

    bool gated = false;
    QObject* focused = focusItem(&gated);
    if (gated && !focused)
        return;
    // A claiming item and an explicit receiver both get the key, whereas pressKey and releaseKey
    // pick a single target.
    if (gated && claimsFunctionKeys(focused, key)) {
        postKeyPair(focused, key, modifiers, nativeScanCode);
        if (!receiver)
            return;
        postKeyPair(receiver, key, modifiers, nativeScanCode);
        return;
    }
    QObject* target = receiver ? receiver : qGuiApp->focusObject();
    if (target)
        postKeyPair(target, key, modifiers, nativeScanCode);
}

void KeyEmitter::pressKey(Qt::Key key, QObject* receiver, QString text)
{
    bool gated = false;
    QObject* focused = focusItem(&gated);
    if (gated && !focused)
        return;
    QObject* target = claimsFunctionKeys(focused, key) ? focused : receiver ? receiver : qGuiApp->focusObject();
    if (!target)
        return;
    if (text.isEmpty())
        text = keyText(key);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, hardwareAltModifier(), text));
}

void KeyEmitter::releaseKey(Qt::Key key, QObject* receiver)
{
    bool gated = false;
    QObject* focused = focusItem(&gated);
    if (gated && !focused)
        return;
    QObject* target = claimsFunctionKeys(focused, key) ? focused : receiver ? receiver : qGuiApp->focusObject();
    if (target)
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, hardwareAltModifier()));
}

void KeyEmitter::sendKey(QString text, QObject* receiver)
{
    bool gated = false;
    QObject* focused = focusItem(&gated);
    // With an application present the receiver is not used, and the text goes to the focused item
    // or nowhere.
    QObject* target = gated ? focused : receiver ? receiver : qGuiApp->focusObject();
    if (!target)
        return;
    auto* event = new QInputMethodEvent();
    // A lone delete character becomes an empty commit that replaces the one character before the
    // cursor, so "12" with the cursor at its end turns into "1".
    if (text.size() == 1 && text.at(0).unicode() == DeleteCharacter)
        event->setCommitString(QString(), -1, 1);
    else
        event->setCommitString(text);
    QCoreApplication::postEvent(target, event);
}

QObject* KeyEmitter::ancestorNamed(QObject* receiver, const QString& name)
{
    QObject* object = receiver;
    // If no ancestor has the name, the topmost one is returned. The receiver must not be null.
    while (object->objectName() != name && object->parent())
        object = object->parent();
    return object;
}

void KeyEmitter::handleKey(QObject* receiver, bool isSendPostEvent, QString parentName)
{
    try {
        // If another thread holds the queue, this call gives up instead of blocking, and the keys
        // stay for the next call.
        if (!receiver || !m_queueMutex.tryLock())
            return;
        // The keys are copied and the lock is released before anything is delivered, so a handler
        // that adds keys finds the lock free.
        const QList<int> keys = m_typedKeys;
        m_typedKeys.clear();
        m_queueMutex.unlock();

        QObject* target = parentName.isEmpty() ? receiver : ancestorNamed(receiver, parentName);
        const Qt::KeyboardModifiers modifiers = hardwareAltModifier();
        for (int key : keys)
            postKeyPair(target, key, modifiers, 0, Qt::HighEventPriority);
        // Qt requires this to run on the target's own thread.
        if (isSendPostEvent)
            QCoreApplication::sendPostedEvents(target);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
}

} // namespace Kx::Qiv3::UI
