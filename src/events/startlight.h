#pragma once

#include "core/entities/entityptr.h"
#include "core/semaenum.h"
#include "events/raceproperty.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The start light as the race and the single-start program drive it: its
// sequences, the impulses it takes, its state and its settings. The devices
// subsystem implements it; the race owns it and publishes it as "sema".
class StartLight : public QObject
{
    Q_OBJECT
    // The light's sequence mode; a race setting.
    KX_RACE_PLAIN_PROPERTY(SemaEnum::SemaSequenceMode, sequenceMode, setSequenceMode, SemaEnum::SEQUENCE_MODE_MANUAL)

public:
    explicit StartLight(QObject* parent = nullptr) : QObject(parent) {}

    // Gives an impulse to the light: 1 when a running start sequence takes
    // it (it is then not stored), else 0.
    virtual int checkEvent(const Entities::EntityPtr<Entities::Event>& event) = 0;
    // Asks the light to start now (the operator's key).
    virtual void setActivationTime() = 0;
    // Starts (true) or stops (false) the running start sequence.
    virtual void setSequenceStatus(bool running) = 0;
    // Brings back a sequence that ran when the program ended uncleanly.
    virtual void restoreSequenceStatus(bool isActive, bool isOff) = 0;

    // Sequence slot -> SemaEnum::SemaSequenceType.
    virtual QMap<int, int> sequenceTypes() const = 0;
    virtual void setSequenceTypes(const QMap<int, int>& types) = 0;
    // One step of a sequence: how long it lasts and what the light does.
    struct Interval
    {
        qint64 time = 0;
        SemaEnum::SemaSound sound = SemaEnum::NO_SEMA_SOUND;
        SemaEnum::SemaColor color = SemaEnum::NO_SEMA_COLOR;
        bool isFalseStartWindow = false;
    };
    // (interval index, SemaEnum::SemaSequenceType) -> interval.
    using IntervalKey = QPair<int, int>;
    virtual QMap<IntervalKey, Interval> intervals() const = 0;
    virtual void setIntervals(const QMap<IntervalKey, Interval>& intervals) = 0;
    // The time of day (ticks) and the day (ticks of its midnight) of the
    // first automatic start; none: not set.
    virtual boost::optional<qint64> startTime() const = 0;
    virtual void setStartTime(const boost::optional<qint64>& ticks) = 0;
    virtual boost::optional<qint64> startDate() const = 0;
    virtual void setStartDate(const boost::optional<qint64>& ticks) = 0;
    // The time between two automatic starts; none: not set. The loader
    // hands over the stored value (invalid when there is none).
    virtual boost::optional<qint64> repetitionTime() const = 0;
    virtual void changeRepetitionTimeWhenIsOff(const QVariant& value) = 0;

    // Held by whoever decides on the light's state over several steps; the
    // light's own operations may be called while it is held.
    virtual QRecursiveMutex* lightMutex() const = 0;
    // The light is off until it is switched on.
    virtual bool isOff() const = 0;
    virtual void setSemaOff() = 0;
    // Whether an automatic sequence is armed (waits for its next start).
    virtual bool isSequenceArmed() const = 0;
    // Starts or restarts the sequence (at that time; none: now), which arms
    // it and switches the light on.
    virtual void startSequence(const boost::optional<qint64>& ticks) = 0;
    // An activation the operator has yet to confirm; none: nothing pending.
    virtual boost::optional<qint64> pendingActivationTime() const = 0;
    virtual void setPendingActivationTime(const boost::optional<qint64>& ticks) = 0;
    // The light's time text and colour (SemaEnum::SemaColor) as they are
    // shown now.
    virtual void getDisplay(QString& text, int& colour) const = 0;
    // The sequence choice box.
    virtual void modifyAutoSequence() = 0;
    // Brings an automatic sequence back in step with the clock.
    virtual void resynchroniseAutoSequence(qint64 nowTicks) = 0;

    // What the passage programs' start mode drives besides: the pause of a
    // running sequence switched (the light goes off or on again), the
    // repetition time worked out again from the sequence, the pixels the
    // light shows, and the shortest repetition time its sequence allows
    // (none: no sequence asks one), announced by
    // lastMinRepetitionTimeChanged() where the light has it. A light
    // without them does nothing and shows none.
    virtual void changePause() {}
    virtual void calculateRepetitionTime() {}
    virtual int numOfPixels() const { return 0; }
    virtual boost::optional<qint64> lastMinRepetitionTime() const { return boost::none; }

    // Switches the light's two lamp outputs off (a program's defaults do it
    // while the light is off).
    virtual void switchLampOutputsOff() {}

    // --- What the programs' presets set ---
    // The false-start window before and after the start (ticks) and the
    // lines that report the false starts of tracks 1 and 2.
    struct FalseStartWindow
    {
        qlonglong setTime = 0;
        qlonglong legalTime = 0;
        uint channel = 0;
        uint blueChannel = 0;
    };
    virtual void setFalseStartWindow(const FalseStartWindow& window) { Q_UNUSED(window) }
    // Whether the light checks the starts for false starts and gives them.
    virtual void setStartChecks(bool checkFalseStart, bool generateStart)
    {
        Q_UNUSED(checkFalseStart)
        Q_UNUSED(generateStart)
    }
    // The staging lamps of each track of a two-lane race.
    virtual void setTrack1Lamps(int first, int second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    virtual void setTrack2Lamps(int first, int second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    // Writes the rally sequence into the sequence slot.
    virtual void configurationRally(int sequence) { Q_UNUSED(sequence) }
    // The sequence types of the slots: all cleared, or one set.
    virtual void clearSequenceType() {}
    virtual void setSequenceType(int index, int value)
    {
        Q_UNUSED(index)
        Q_UNUSED(value)
    }
    virtual void setIsOff(bool off) { Q_UNUSED(off) }
    // Switches every lamp off.
    virtual void resetLights() {}
    // Arms the light's cyclic pass again.
    virtual void startSequenceCyclic() {}

    // The false-start window before the start (ticks); 0: the light checks
    // no false start.
    virtual qlonglong falseStartSetTime() const { return 0; }

    // --- The dragster staging of a two-lane race ---
    // The states of the christmas tree the staging reads: idle, arming (the
    // lamps count down to the start) and, any other value, busy.
    enum TreeState : int { TreeIdle = 0, TreeArming = 1, TreeArmingLast = 2 };
    // Whether the light follows the stage lamps itself (lamp mode).
    virtual bool isLampModeActive() const { return false; }
    virtual void setLampModeActive(bool active) { Q_UNUSED(active) }
    virtual int treeState() const { return TreeIdle; }
    // A start the tree has yet to give; cleared when the staging changes
    // while the tree is idle.
    virtual bool hasTreePendingStart() const { return false; }
    virtual void clearTreePendingStart() {}
    // The staging lamps of both tracks from their four states.
    virtual void sendCommand(bool track2PreStaged, bool track2Staged, bool track1PreStaged, bool track1Staged)
    {
        Q_UNUSED(track2PreStaged)
        Q_UNUSED(track2Staged)
        Q_UNUSED(track1PreStaged)
        Q_UNUSED(track1Staged)
    }
    // The per-track start records of a two-lane race, cleared for a new
    // start; and the moment the automatic sequence was started from.
    virtual void clearTrackStarts() {}
    virtual void setSequenceStartTime(qint64 ticks) { Q_UNUSED(ticks) }

    // Checks a start or stage impulse of a two-lane race against the light
    // (the track's bib, run and start event); 1: the impulse is to be
    // dropped. The reaction times of both tracks come out when the light
    // gives them.
    virtual int checkDualStart(const Entities::EntityPtr<Entities::Event>& impulse, int mode, uint bibNumber,
                               uint run, const Entities::EntityPtr<Entities::Event>& trackStart,
                               boost::optional<qint64>* reaction1, boost::optional<qint64>* reaction2)
    {
        Q_UNUSED(impulse)
        Q_UNUSED(mode)
        Q_UNUSED(bibNumber)
        Q_UNUSED(run)
        Q_UNUSED(trackStart)
        Q_UNUSED(reaction1)
        Q_UNUSED(reaction2)
        return 0;
    }

    // A dragster start takes the light's start moment and its activation
    // request away (under its lock), so that no run starts from them.
    virtual void clearStartRequest() {}
};

} // namespace Kx::Qiv3::UI
