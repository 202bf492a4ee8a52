#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// Makes timing events from the screen's event bar; published as
// "eventGenerator" and offered to documents as the type "EventGenerator".
// Until the event handler takes timing events, a generated event only leaves
// its type and edge here, where the screen's callers can be checked.
class EventGenerator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int lastType READ lastType NOTIFY eventGenerated)
    Q_PROPERTY(bool lastIsDown READ lastIsDown NOTIFY eventGenerated)
    Q_PROPERTY(int generatedCount READ generatedCount NOTIFY eventGenerated)

public:
    // The physical channels an event of the screen can come from.
    enum EventGeneratorType {
        EVT_GEN_TYPE_START_LINE = 1,
        EVT_GEN_TYPE_LAP_LINE = 2,
        EVT_GEN_TYPE_STOP_LINE = 3,
        EVT_GEN_TYPE_AUX_LINE = 4,
        EVT_GEN_TYPE_START_KEY = 5,
        EVT_GEN_TYPE_LAP_KEY = 6,
        EVT_GEN_TYPE_STOP_KEY = 7,
        EVT_GEN_TYPE_AUX_KEY = 8,
        EVT_GEN_TYPE_RADIO_START = 176,
        EVT_GEN_TYPE_RADIO_LAP1 = 177,
        EVT_GEN_TYPE_RADIO_LAP14 = 190,
        EVT_GEN_TYPE_RADIO_STOP = 191
    };
    Q_ENUM(EventGeneratorType)

    explicit EventGenerator(QObject* parent = nullptr);

    int lastType() const { return m_lastType; }
    bool lastIsDown() const { return m_lastIsDown; }
    int generatedCount() const { return m_generatedCount; }

public slots:
    // An impulse of the given channel: isDown on the press, not on the
    // release.
    void generateEvent(int type, bool isDown);

signals:
    void eventGenerated();

private:
    int m_lastType = 0;
    bool m_lastIsDown = false;
    int m_generatedCount = 0;
};

} // namespace Kx::Qiv3::UI
