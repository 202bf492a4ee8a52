#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The device's own hardware as the user interface and the workers see it:
// keys, line locks, brightness, touch, sound and the line-input pods. The
// desktop edition has none of it; the values are kept here.
class SystemHw : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInCalibration READ isInCalibration NOTIFY isInCalibrationChanged)

public:
    // One tone as it was last asked for.
    struct Tone
    {
        int frequency = 0;
        int duration = 0;
        bool external = false;
        bool internal = false;
    };

    explicit SystemHw(QObject* parent = nullptr);

    void loadSettings();
    bool isInCalibration() const { return m_isInCalibration; }

    // Frequency in Hz, duration in ms; external also sounds the external
    // output.
    void setSound(int frequency, int duration, bool external, bool internal);
    Tone lastTone() const;

signals:
    void isInCalibrationChanged();

private:
    bool m_isInCalibration = false;
    Tone m_lastTone;
};

} // namespace Kx::Qiv3::UI
