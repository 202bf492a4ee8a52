/*
 * Stores the gauge's properties and paints it with QPainter. The setters share one helper that
 * ignores an unchanged value and otherwise assigns and signals; a new gauge value also requests a
 * repaint. Painting first makes the item square, then draws the track, the background disc, the
 * text and the progress arc in that order, so the progress lies over the track. The text and the
 * sweep come from two methods that read the same fields and need no painter.
 */
#include "app/radialbar.h"

#include <QPainter>

#include <cmath>

namespace Kx::Qiv3::UI {

namespace {

// Qt's arc drawing takes sixteenths of a degree.
int sixteenths(qreal degrees)
{
    // The cast drops the fraction: the default start of -130 degrees gives -2080, and 10.1 degrees
    // gives 161.
    return int(degrees * 16);
}

bool isDrawn(const QColor& color)
{
    return color.alpha() != 0;
}

// The member is assigned before the signal goes out, so a handler that reads the property gets the
// new value. An equal value emits nothing, which also ends a loop of bindings that write the same
// value back.
template <typename T, typename Signal>
bool store(RadialBar* bar, T& member, const T& value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(bar->*changed)();
    return true;
}

} // namespace

RadialBar::RadialBar(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setWidth(200);
    setHeight(200);
    setSmooth(true);
    setAntialiasing(true);
}

void RadialBar::setSize(qreal size)
{
    store(this, m_size, size, &RadialBar::sizeChanged);
}

void RadialBar::setStartAngle(qreal angle)
{
    store(this, m_startAngle, angle, &RadialBar::startAngleChanged);
}

void RadialBar::setSpanAngle(qreal angle)
{
    store(this, m_spanAngle, angle, &RadialBar::spanAngleChanged);
}

void RadialBar::setMinValue(qreal value)
{
    store(this, m_minValue, value, &RadialBar::minValueChanged);
}

void RadialBar::setMaxValue(qreal value)
{
    store(this, m_maxValue, value, &RadialBar::maxValueChanged);
}

void RadialBar::setValue(qreal value)
{
    if (store(this, m_value, value, &RadialBar::valueChanged))
        update();
}

void RadialBar::setDialWidth(int width)
{
    store(this, m_dialWidth, width, &RadialBar::dialWidthChanged);
}

void RadialBar::setBackgroundColor(const QColor& color)
{
    store(this, m_backgroundColor, color, &RadialBar::backgroundColorChanged);
}

void RadialBar::setForegroundColor(const QColor& color)
{
    store(this, m_foregroundColor, color, &RadialBar::foregroundColorChanged);
}

void RadialBar::setProgressColor(const QColor& color)
{
    store(this, m_progressColor, color, &RadialBar::progressColorChanged);
}

void RadialBar::setTextColor(const QColor& color)
{
    store(this, m_textColor, color, &RadialBar::textColorChanged);
}

void RadialBar::setSuffixText(const QString& text)
{
    store(this, m_suffixText, text, &RadialBar::suffixTextChanged);
}

void RadialBar::setShowText(bool show)
{
    store(this, m_showText, show, &RadialBar::showTextChanged);
}

void RadialBar::setPenStyle(Qt::PenCapStyle style)
{
    store(this, m_penStyle, style, &RadialBar::penStyleChanged);
}

void RadialBar::setDialType(DialType type)
{
    store(this, m_dialType, type, &RadialBar::dialTypeChanged);
}

void RadialBar::setTextFont(const QFont& font)
{
    store(this, m_textFont, font, &RadialBar::textFontChanged);
}

// The value is rounded up, not to the nearest: 49.2 with the suffix "%" gives "50%". A transparent
// text colour hides the suffix as well as the number.
QString RadialBar::centreText() const
{
    if (!isDrawn(m_textColor) || (!m_showText && m_suffixText.isEmpty()))
        return QString();
    if (!m_showText)
        return m_suffixText;
    // + 0.0 turns a negative zero into a plain one.
    return QString::number(std::ceil(m_value) + 0.0, 'g', 6) + m_suffixText;
}

qreal RadialBar::progressSweep() const
{
    // Equal limits would make the division below divide by zero.
    if (m_value == 0 || m_maxValue == m_minValue)
        return 0;
    // With the defaults, 50 between 0 and 100 gives 0.5 * -280 = -140, half the track. A full dial
    // measures over the whole circle and ignores spanAngle.
    const qreal span = m_dialType == FullDial ? -360 : -m_spanAngle;
    return (m_value - m_minValue) / (m_maxValue - m_minValue) * span;
}

void RadialBar::paint(QPainter* painter)
{
    const qreal side = qMin(width(), height());
    setWidth(side);
    setHeight(side);

    // Read after the item was made square: 300 by 200 has become 200 by 200 here.
    const QRectF bounds = boundingRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen = painter->pen();
    pen.setCapStyle(m_penStyle);

    // Qt counts angles from three o'clock, counterclockwise when positive, so -90 is the bottom
    // and the default -130 lies at the lower left.
    const qreal start = -90 - m_startAngle;
    const int half = m_dialWidth / 2;
    // A stroke is centred on its path, so without this inset half of it would fall outside the
    // item. A width of 15 gives an inset of 7, and 200 shrinks to 186.
    const QRectF dial = bounds.adjusted(half, half, -half, -half);

    if (isDrawn(m_foregroundColor) && m_dialType != NoDial) {
        pen.setWidth(m_dialWidth);
        pen.setColor(m_foregroundColor);
        painter->setPen(pen);
        if (m_dialType == FullDial)
            painter->drawArc(dial, sixteenths(-90), sixteenths(-360));
        else
            painter->drawArc(dial, sixteenths(start), sixteenths(-m_spanAngle));
    }
    if (isDrawn(m_backgroundColor)) {
        painter->setBrush(m_backgroundColor);
        painter->setPen(m_backgroundColor);
        // Inset by twice half, 14 for a width of 15, so that the disc fills the space within the
        // track.
        painter->drawEllipse(bounds.adjusted(2 * half, 2 * half, -2 * half, -2 * half));
        painter->setBrush(Qt::NoBrush);
    }
    const QString text = centreText();
    if (!text.isEmpty()) {
        painter->setFont(m_textFont);
        painter->setPen(m_textColor);
        painter->drawText(dial, Qt::AlignCenter, text);
    }
    const qreal sweep = progressSweep();
    if (isDrawn(m_progressColor) && sweep != 0) {
        // Setting a plain colour replaces the painter's pen, so the local pen brings back the
        // width and the cap style.
        pen.setWidth(m_dialWidth);
        pen.setColor(m_progressColor);
        painter->setPen(pen);
        painter->drawArc(dial, sixteenths(start), sixteenths(sweep));
    }
    painter->restore();
}

} // namespace Kx::Qiv3::UI
