/*
 * Creates the QML boxes of a window and lets them show one at a time, in the order they were
 * created. A box enters the list waiting; its isOpen notification leads to updateTurn, which picks
 * the shown box and writes isWaiting on the listed ones. Its closing signal or its destruction
 * leads to remove, which passes the turn on and, once the list is empty, asks for the focus to go
 * back. The entries are guarded pointers, so a box deleted elsewhere reads as null rather than
 * dangling.
 */
#include "app/boxqueue.h"

#include "app/logcategories.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

bool boolProperty(const QObject* box, const char* name)
{
    return box && box->property(name).toBool();
}

// Open and not on its way out: a box that may show.
bool isShowable(const QObject* box)
{
    return boolProperty(box, "isOpen") && !boolProperty(box, "isClosing");
}

// Connects the notify signal of the box's property to the queue's slot;
// false when the box has no such property.
bool connectPropertyNotify(QObject* box, const char* property, QObject* receiver, const char* slotSignature)
{
    const QMetaObject* meta = box->metaObject();
    const int index = meta->indexOfProperty(property);
    // A property without a notify signal is refused too, since there would be nothing to connect.
    if (index < 0 || !meta->property(index).hasNotifySignal())
        return false;
    const QMetaObject* receiverMeta = receiver->metaObject();
    const QMetaMethod slot = receiverMeta->method(receiverMeta->indexOfSlot(slotSignature));
    return QObject::connect(box, meta->property(index).notifySignal(), receiver, slot);
}

} // namespace

BoxQueue::BoxQueue(QObject* parent) : QObject(parent) {}

const char* BoxQueue::factoryFunction(Kind kind)
{
    switch (kind) {
    case MessageBox:
        return "addMessageBox";
    case InputBox:
        return "addInputBox";
    case InputComboBox:
        return "addInputComboBox";
    case SemaBox:
        return "addSemaBox";
    case RawEventsBox:
        return "addRawEventsBox";
    }
    return "";
}

void BoxQueue::setContainer(QQuickItem* container)
{
    if (m_container == container)
        return;
    // Only the watch on the old container ends; boxes already listed stay in the queue.
    if (m_container)
        disconnect(m_container, &QObject::destroyed, this, nullptr);
    m_container = container;
    // The boxes go with their container: none of them is served any more
    // while the window is taken down.
    if (m_container)
        connect(m_container, &QObject::destroyed, this, [this] { forgetAll(); });
    emit containerChanged();
}

QQmlComponent* BoxQueue::component(Kind kind) const
{
    switch (kind) {
    case MessageBox:
        return m_messageBoxComponent;
    case InputBox:
        return m_inputBoxComponent;
    case InputComboBox:
        return m_inputComboBoxComponent;
    case SemaBox:
        return m_semaBoxComponent;
    case RawEventsBox:
        return m_rawEventsBoxComponent;
    }
    return nullptr;
}

QObject* BoxQueue::create(Kind kind)
{
    // Both failures are logged and give null, and the list is then unchanged.
    QQmlComponent* boxComponent = component(kind);
    if (!boxComponent) {
        qCWarning(lcApp) << "A box could not be created: no component for" << factoryFunction(kind);
        return nullptr;
    }
    QObject* box = instantiate(boxComponent);
    if (!box) {
        qCWarning(lcApp).noquote() << "A box could not be created: " + boxComponent->errorString();
        return nullptr;
    }
    enter(box, kind);
    return box;
}

// As Component.createObject(container, { isWaiting: true }) does: the box
// has its parent and waits from its first binding on.
QObject* BoxQueue::instantiate(QQmlComponent* boxComponent)
{
    QQmlContext* context = boxComponent->creationContext();
    // The component's own creation context comes first, then the context of this queue, then the
    // engine's root context; without any of them no box can be made.
    if (!context)
        context = qmlContext(this);
    if (!context && qmlEngine(this))
        context = qmlEngine(this)->rootContext();
    if (!context)
        return nullptr;
    QObject* box = boxComponent->beginCreate(context);
    if (!box)
        return nullptr;
    box->setProperty("isWaiting", true);
    if (m_container) {
        box->setParent(m_container);
        if (auto* item = qobject_cast<QQuickItem*>(box))
            item->setParentItem(m_container);
    } else {
        // Without a container the box is owned by the queue but gets no visual parent.
        box->setParent(this);
    }
    boxComponent->completeCreate();
    // As a box made by a document: the documents may destroy it; its
    // parent keeps it from the collector.
    QQmlEngine::setObjectOwnership(box, QQmlEngine::JavaScriptOwnership);
    return box;
}

void BoxQueue::enter(QObject* box, Kind kind)
{
    // Appending keeps the list in creation order, which updateTurn and last rely on. Entering
    // gives no turn by itself: the box waits until its isOpen property notifies.
    m_boxes.append(box);
    connectPropertyNotify(box, "isOpen", this, "onBoxOpenChanged()");
    // The start light's box hands no focus back while it shows and hides.
    if (kind != SemaBox)
        connectPropertyNotify(box, "visible", this, "onBoxVisibleChanged()");
    const int closing = box->metaObject()->indexOfSignal("closing()");
    // The signal is looked up at run time because a QObject pointer offers no compile-time closing
    // signal to connect to.
    if (closing >= 0)
        connect(box, box->metaObject()->method(closing), this,
                metaObject()->method(metaObject()->indexOfSlot("onBoxClosing()")));
    connect(box, &QObject::destroyed, this, &BoxQueue::onBoxDestroyed);
    emit countChanged();
}

void BoxQueue::remove(QObject* box)
{
    const int before = m_boxes.size();
    // A box under destruction has already cleared its guarded pointers when destroyed is emitted,
    // so it is found as a null entry, not by its address. A box that closes and is deleted later
    // arrives here twice; the second time the size is normally unchanged and the method returns.
    m_boxes.erase(std::remove_if(m_boxes.begin(), m_boxes.end(),
                                 [box](const QPointer<QObject>& entry) { return entry.isNull() || entry == box; }),
                  m_boxes.end());
    if (m_boxes.size() == before)
        return;
    emit countChanged();
    // The turn is taken away before updateTurn runs; a closing box that still reads as open would
    // otherwise keep it.
    if (m_shownBox.isNull() || m_shownBox == box)
        setShownBox(nullptr);
    updateTurn();
    if (m_shownBox.isNull())
        requestFocusBack();
}

void BoxQueue::updateTurn()
{
    // The shown box keeps its turn while it stays open, even if an older one opens. With boxes A,
    // B and C in the list and B shown, opening A changes nothing; when B starts to close and
    // updateTurn runs, A is found first and goes ahead of C.
    if (isShowable(m_shownBox))
        return;
    QObject* shown = nullptr;
    for (const QPointer<QObject>& box : qAsConst(m_boxes)) {
        if (isShowable(box)) {
            shown = box;
            break;
        }
    }
    setShownBox(shown);
    for (const QPointer<QObject>& box : qAsConst(m_boxes)) {
        // When no box can show, shown is null and every remaining box is set to wait.
        if (box)
            box->setProperty("isWaiting", box != shown);
    }
}

void BoxQueue::setShownBox(QObject* box)
{
    if (m_shownBox == box)
        return;
    m_shownBox = box;
    emit shownBoxChanged();
}

void BoxQueue::forgetAll()
{
    for (const QPointer<QObject>& box : qAsConst(m_boxes)) {
        // Disconnected first, so that the later destruction of the boxes no longer reaches remove.
        if (box)
            disconnect(box, nullptr, this, nullptr);
    }
    // Nothing is announced: whoever watches the queue goes with the window.
    m_boxes.clear();
    m_shownBox = nullptr;
}

QVariantList BoxQueue::boxes() const
{
    QVariantList list;
    for (const QPointer<QObject>& box : m_boxes) {
        if (box)
            list.append(QVariant::fromValue<QObject*>(box.data()));
    }
    return list;
}

QObject* BoxQueue::last() const
{
    // Searched from the newest end, skipping boxes that are gone but not yet removed from the
    // list.
    for (auto it = m_boxes.crbegin(); it != m_boxes.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

bool BoxQueue::isLast(const QString& objectName) const
{
    const QObject* newest = last();
    return newest && newest->objectName() == objectName;
}

bool BoxQueue::contains(QObject* box) const
{
    // The null check matters: a null argument would otherwise match an entry whose box has been
    // destroyed.
    return box && std::any_of(m_boxes.cbegin(), m_boxes.cend(),
                              [box](const QPointer<QObject>& entry) { return entry == box; });
}

void BoxQueue::requestFocusBack()
{
    // A box that is still listed, even a waiting one, holds the request back; the removal of the
    // last one makes it.
    if (m_boxes.isEmpty())
        emit focusBackRequested();
}

void BoxQueue::onBoxOpenChanged()
{
    updateTurn();
}

void BoxQueue::onBoxClosing()
{
    remove(sender());
}

void BoxQueue::onBoxVisibleChanged()
{
    // Only hiding counts, and it has an effect only if the box has already left the list.
    if (!boolProperty(sender(), "visible"))
        requestFocusBack();
}

void BoxQueue::onBoxDestroyed(QObject* box)
{
    // The pointer is only compared from here on; the parts of the object derived from QObject are
    // already destroyed.
    remove(box);
}

} // namespace Kx::Qiv3::UI
