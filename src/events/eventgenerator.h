#pragma once

#include "events/timingunitmessages.h"

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// Turns a tap on the screen (the event bar's keys, the line-input pod
// panel, the swimming touch pads) into the timing unit's input message, as
// the timing unit would deliver an edge of that input; the event handler
// takes it from signalEvent. Published as "eventGenerator" and offered to
// documents as the type "EventGenerator". The last request stays readable,
// so that the screen's callers can be checked.
class EventGenerator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int lastType READ lastType NOTIFY eventGenerated)
    Q_PROPERTY(bool lastIsDown READ lastIsDown NOTIFY eventGenerated)
    Q_PROPERTY(int generatedCount READ generatedCount NOTIFY eventGenerated)

public:
    // The physical channels an event of the screen can come from.
    enum EventGeneratorType {
        EVT_GEN_TYPE_NONE = 0,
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

    int lastType() const { return m_lastType.load(); }
    bool lastIsDown() const { return m_lastIsDown.load(); }
    int generatedCount() const { return m_generatedCount.load(); }

    // The input message of an edge of the channel now: falling when the key
    // goes down, rising when it comes up; without a sequence number.
    static protoTimingd::EventInput makeInput(int type, bool isDown);

public slots:
    // An edge of the given channel: isDown on the press, not on the release.
    // Any thread may call it.
    void generateEvent(int type, bool isDown);

signals:
    void signalEvent(protoTimingd::EventInput eventInput);
    void eventGenerated();

private:
    std::atomic<int> m_lastType{0};
    std::atomic<bool> m_lastIsDown{false};
    std::atomic<int> m_generatedCount{0};
};

} // namespace Kx::Qiv3::UI
