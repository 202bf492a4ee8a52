/*
 * Turns the raw input events of watched objects into signals and holds back touches when they are
 * not wanted. listenTo() puts the filter in place, after which eventFilter() first reports an
 * event and then decides whether it goes on.
 */
#include "app/touchlistener.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

namespace Kx::Qiv3::UI {

namespace {

bool isPress(QEvent::Type type)
{
    // Qt sends a double click in place of the second press, so without it the second release would
    // have no touchBegin() before it.
    return type == QEvent::TouchBegin || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool isRelease(QEvent::Type type)
{
    return type == QEvent::TouchEnd || type == QEvent::MouseButtonRelease;
}

bool isTouch(QEvent::Type type)
{
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd
           || type == QEvent::TouchCancel;
}

} // namespace

TouchListener::TouchListener(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Read once, here: the property must be set before the listener is created. Unset, it
        // leaves touch enabled.
        const QVariant disabled = application->property("DISABLE_TOUCH");
        if (disabled.isValid())
            m_touchDisabled = disabled.toBool();
    }
}

void TouchListener::listenTo(QObject* object)
{
    if (object)
        object->installEventFilter(this);
}

bool TouchListener::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress)
        emit keyPress();
    // Standby does not count here: a touch is then still reported, though swallowed below.
    if (reportsTouches()) {
        if (isPress(type))
            emit touchBegin();
        else if (isRelease(type))
            emit touchEnd();
    }
    if (swallowsTouches() && isTouch(type)) {
        // Qt can make mouse events out of touches left unaccepted, and mouse events pass this
        // filter.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Kx::Qiv3::UI
