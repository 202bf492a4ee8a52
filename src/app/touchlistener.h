#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// Watches an object's input: presses become touchBegin() and touchEnd(),
// keys keyPress(). Touches are swallowed while touch input is off, disabled
// for the process (its "DISABLE_TOUCH" property) or the device stands by;
// mouse events always pass.
class TouchListener : public QObject
{
    Q_OBJECT

public:
    explicit TouchListener(QObject* parent = nullptr);

    Q_INVOKABLE void listenTo(QObject* object);

    bool touchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool standby() const { return m_standby; }
    void setStandby(bool standby) { m_standby = standby; }
    bool touchDisabled() const { return m_touchDisabled; }

signals:
    void touchBegin();
    void touchEnd();
    void keyPress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reportsTouches() const { return !m_touchDisabled && m_touchEnabled; }
    bool swallowsTouches() const { return m_standby || !m_touchEnabled || m_touchDisabled; }

    bool m_touchDisabled = false;
    bool m_touchEnabled = true;
    bool m_standby = false;
};

} // namespace Kx::Qiv3::UI
