#pragma once

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>

namespace Kx::Qiv3::UI {

// The border of a CircleItem, as a grouped property (border.width,
// border.color).
class BorderGroupedProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit BorderGroupedProperty(QObject* parent = nullptr);

    int width() const { return m_width; }
    void setWidth(int width);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void widthChanged();
    void colorChanged();

private:
    int m_width = 0;
    QColor m_color;
};

// A circle item whose colour changes are collected and shown at the next
// checkToUpdate(). It draws nothing of its own yet.
class CircleItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool antialiasing READ antialiasing WRITE setAntialiasing NOTIFY antialiasingChanged)
    Q_PROPERTY(bool isChanged READ hasPendingChange NOTIFY isChanged)
    Q_PROPERTY(BorderGroupedProperty* border READ border CONSTANT)

public:
    explicit CircleItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool antialiasing() const { return m_antialiasing; }
    void setAntialiasing(bool antialiasing);
    // The property isChanged: a change waits for checkToUpdate().
    bool hasPendingChange() const { return m_isChanged; }
    BorderGroupedProperty* border() { return &m_border; }

    // Shows a pending change: clears the flag, announces it and repaints.
    Q_INVOKABLE void checkToUpdate();

signals:
    void colorChanged();
    void antialiasingChanged();
    void isChanged();

private:
    QColor m_color;
    bool m_antialiasing = false;
    bool m_isChanged = false;
    BorderGroupedProperty m_border;
};

} // namespace Kx::Qiv3::UI
