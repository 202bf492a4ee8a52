#pragma once

#include "events/handleevents.h"
#include "events/radioframe.h"
#include "events/timingunitmessages.h"

#include <QSharedPointer>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RaceState;

// What the event handler makes of one frame of the radio timing system: a
// transmitter's status feeds the test page and the battery warnings; the
// impulses of the device's own radio channel are filed as any line's while
// a race is open, and the test page sees and sounds each of them. It runs
// on the handler's thread, under the handler's lock, for one frame.
class RadioEvents
{
public:
    using EventPtr = HandleEvents::EventPtr;

    // Decodes the frame; nothing is filed yet.
    RadioEvents(HandleEvents& handler, const HandleEvents::ApplicationHooks& hooks,
                const protoTimingd::EventBrevane& message);

    // Files the frame in the order its kind asks for; a refused frame is
    // logged and leaves no other trace.
    void file();

private:
    bool isBluetooth() const;
    void fileStatus();
    void fileRadioEvent();
    void fileDeviceEvents();
    void fileDeviceImpulse(const RadioFrame::Impulse& impulse);
    // Pod impulses have no radio channel of their own: they serve every
    // open race.
    void filePodLines();
    // Only frames of the device's own radio channel reach an open race.
    bool isFiled() const;
    void fileImpulse(EventPtr& event, bool isBibHoldoff);
    void putOrConfirm(EventPtr& event, EventPtr& record, bool isBibHoldoff);
    void lapToneWhenAccepted(qint64 ticks, uint physicalChannel, uint logicalChannel, const QVariant& bib,
                             const boost::optional<qint64>& deviceId, bool isFiledAfter);
    void warnLowBattery(uint physicalChannel);
    void warnNotSynchronized();
    void warnWhenFrequencyBusy(qint64 ticks);

    HandleEvents& m_handler;
    const HandleEvents::ApplicationHooks& m_hooks;
    const protoTimingd::EventBrevane& m_message;
    const RadioFrame::Decoded m_frame;
    // Taken when the frame is filed, not for a refused one.
    QSharedPointer<RaceState> m_race;
    bool m_isTestPage = false;
    bool m_isOwnChannel = false;
};

} // namespace Kx::Qiv3::UI
