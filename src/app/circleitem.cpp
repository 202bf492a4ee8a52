/*
 * Holds the setters of a circle item and its border, which emit nothing when the value is already
 * held, so QML bindings are not woken needlessly.
 */
#include "app/circleitem.h"

namespace Kx::Qiv3::UI {

BorderGroupedProperty::BorderGroupedProperty(QObject* parent) : QObject(parent) {}

void BorderGroupedProperty::setWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
}

void BorderGroupedProperty::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

CircleItem::CircleItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CircleItem::paint(QPainter*) {}

void CircleItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    // Only the flag is raised here, without a repaint, so several colour changes can share one.
    m_isChanged = true;
    emit colorChanged();
    emit isChanged();
}

void CircleItem::setAntialiasing(bool antialiasing)
{
    if (m_antialiasing == antialiasing)
        return;
    m_antialiasing = antialiasing;
    emit antialiasingChanged();
}

void CircleItem::checkToUpdate()
{
    if (!m_isChanged)
        return;
    // Cleared before the signal, so a handler reads false and a colour it sets stays pending.
    m_isChanged = false;
    emit isChanged();
    update();
}

} // namespace Kx::Qiv3::UI
