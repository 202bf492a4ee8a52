/*
 * Declares a gauge item that QML configures through properties. Each property joins a getter, a
 * setter and a change signal over one private field, so bindings follow a change made through the
 * setter. The centre text and the sweep are worked out from those fields on each call rather than
 * stored, and painting uses both. The initial field values describe a half-filled gauge with a gap
 * at the bottom.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>

namespace Kx::Qiv3::UI {

// A circular gauge: a dial (the track) with a progress arc over it and the
// value in the centre. Angles are in degrees; the arcs start at
// -90 - startAngle and run clockwise over spanAngle.
class RadialBar : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(qreal startAngle READ startAngle WRITE setStartAngle NOTIFY startAngleChanged)
    Q_PROPERTY(qreal spanAngle READ spanAngle WRITE setSpanAngle NOTIFY spanAngleChanged)
    Q_PROPERTY(qreal minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
    Q_PROPERTY(qreal maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int dialWidth READ dialWidth WRITE setDialWidth NOTIFY dialWidthChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setForegroundColor NOTIFY foregroundColorChanged)
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor NOTIFY progressColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QString suffixText READ suffixText WRITE setSuffixText NOTIFY suffixTextChanged)
    Q_PROPERTY(bool showText READ showText WRITE setShowText NOTIFY showTextChanged)
    Q_PROPERTY(Qt::PenCapStyle penStyle READ penStyle WRITE setPenStyle NOTIFY penStyleChanged)
    Q_PROPERTY(DialType dialType READ dialType WRITE setDialType NOTIFY dialTypeChanged)
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont NOTIFY textFontChanged)

public:
    // FullDial measures track and progress over 360 degrees, MinToMax over spanAngle. NoDial
    // leaves out the track but still draws the progress over spanAngle.
    enum DialType { FullDial = 0, MinToMax = 1, NoDial = 2 };
    Q_ENUM(DialType)

    explicit RadialBar(QQuickItem* parent = nullptr);

    // Qt Quick calls this when the item needs painting; other code asks for it through update().
    void paint(QPainter* painter) override;

    qreal size() const { return m_size; }
    void setSize(qreal size);
    qreal startAngle() const { return m_startAngle; }
    void setStartAngle(qreal angle);
    qreal spanAngle() const { return m_spanAngle; }
    // Given as a positive number although the arc runs clockwise; the drawing and progressSweep
    // negate it.
    void setSpanAngle(qreal angle);
    qreal minValue() const { return m_minValue; }
    void setMinValue(qreal value);
    qreal maxValue() const { return m_maxValue; }
    // The limits are stored without being compared with each other; while they are equal,
    // progressSweep returns 0.
    void setMaxValue(qreal value);
    qreal value() const { return m_value; }
    // The only setter that requests a repaint itself. The value is stored as given, not limited to
    // minValue and maxValue.
    void setValue(qreal value);
    int dialWidth() const { return m_dialWidth; }
    // Sets the stroke of both arcs, and with it the inset of the arcs and of the background disc.
    void setDialWidth(int width);
    QColor backgroundColor() const { return m_backgroundColor; }
    // A colour with alpha 0 leaves its part undrawn; the same holds for the other three colours.
    void setBackgroundColor(const QColor& color);
    QColor foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(const QColor& color);
    QColor progressColor() const { return m_progressColor; }
    void setProgressColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    QString suffixText() const { return m_suffixText; }
    void setSuffixText(const QString& text);
    bool showText() const { return m_showText; }
    // Turns off only the number: a suffix is still drawn on its own.
    void setShowText(bool show);
    Qt::PenCapStyle penStyle() const { return m_penStyle; }
    void setPenStyle(Qt::PenCapStyle style);
    DialType dialType() const { return m_dialType; }
    void setDialType(DialType type);
    QFont textFont() const { return m_textFont; }
    void setTextFont(const QFont& font);

    // The text in the centre; empty when none is drawn.
    Q_INVOKABLE QString centreText() const;
    // The sweep of the progress arc in degrees (negative: clockwise).
    Q_INVOKABLE qreal progressSweep() const;

signals:
    // Like the signals below, emitted only when the setter was given a different value, and after
    // the field holds it.
    void sizeChanged();
    void startAngleChanged();
    void spanAngleChanged();
    void minValueChanged();
    void maxValueChanged();
    void valueChanged();
    void dialWidthChanged();
    void backgroundColorChanged();
    void foregroundColorChanged();
    void progressColorChanged();
    void textColorChanged();
    void suffixTextChanged();
    void showTextChanged();
    void penStyleChanged();
    void dialTypeChanged();
    void textFontChanged();

private:
    qreal m_size = 200;
    // The arc starts 40 degrees clockwise past the bottom. With a span of 280 it leaves 360 - 280
    // = 80 degrees open, centred on the bottom; changing one of the two alone tilts the gap.
    qreal m_startAngle = 40;
    qreal m_spanAngle = 280;
    qreal m_minValue = 0;
    qreal m_maxValue = 100;
    qreal m_value = 50;
    int m_dialWidth = 15;
    QColor m_backgroundColor = Qt::transparent;
    QColor m_foregroundColor = QColor(80, 80, 80);
    QColor m_progressColor = QColor(135, 26, 5);
    QColor m_textColor = Qt::black;
    QString m_suffixText;
    bool m_showText = true;
    // Flat caps end exactly at the angle; round or square ones would lengthen the arc by half the
    // pen width at each end.
    Qt::PenCapStyle m_penStyle = Qt::FlatCap;
    DialType m_dialType = MinToMax;
    QFont m_textFont;
};

} // namespace Kx::Qiv3::UI
