#pragma once

#include "events/timeentry.h"

#include <QString>
#include <QtGlobal>

#include <boost/optional.hpp>

#include <initializer_list>

class QObject;

namespace Kx::Qiv3::UI {

// The keypad entry a program worker owns: the blocking number and time
// entry on a field of the program screen. The key control that does the work
// belongs to the application; it reaches the workers through this interface
// (the application installs the factory, ProgramWorkerHooks).
//
// Every member but timeEntry() may be called from any thread: the program
// object asks whether an entry is open and marks it erroneous, the worker's
// quit ends it from the thread that stops the worker.
class WorkerKeypad
{
public:
    virtual ~WorkerKeypad() = default;

    // The mask of exit keys made of TimeEntry key bits.
    static constexpr quint64 keyBits(std::initializer_list<TimeEntry::KeyBit> bits)
    {
        quint64 mask = 0;
        for (const TimeEntry::KeyBit bit : bits)
            mask |= TimeEntry::bit(bit);
        return mask;
    }

    // Whether an entry runs now (a field is bound).
    virtual bool isEntryOpen() const = 0;
    // The worker quits: ends a running entry as if left without a key,
    // without waiting for it to return, also one that is only opening now;
    // does nothing between entries.
    virtual void quitEntry() = 0;
    // Marks the field of the running entry as erroneous.
    virtual void setError() = 0;
    // The entry as the event corrections take it; the worker's own thread.
    virtual TimeEntry& timeEntry() = 0;

    // One blocking number entry on a field of the program screen, on the
    // worker's own thread; the worker's queued slots run while it waits.
    // exitKeys is a mask of TimeEntry::KeyBit bits; Enter and Return always
    // end it. With a timeout (10 ms steps, counted by the application's
    // software timer of that index) the entry ends by itself reporting
    // timeoutKey. The typed-key queue is left as it is.
    struct NumberEntry
    {
        QObject* field = nullptr;
        bool isFocused = true;
        quint32 initial = 0;
        boost::optional<quint32> min;
        boost::optional<quint32> max;
        quint64 exitKeys = 0;
        boost::optional<quint32> timeout;
        int timeoutKey = 0;
        int timer = -1;
        // An initial 0 counts as a value for the time-out: the time-out then
        // ends the entry with timeoutKey.
        bool zeroIsValue = false;
    };
    // The number in the field as the entry ended (the start value unless
    // the operator changed it), the key that ended it (0: none, the entry
    // was ended from outside) and whether Alt was held with it.
    struct NumberResult
    {
        quint32 number = 0;
        int key = 0;
        bool isAltPressed = false;
    };
    // Without a key control the entry ends at once with its start value
    // and no key.
    virtual NumberResult getNumber(const NumberEntry& entry)
    {
        NumberResult result;
        result.number = entry.initial;
        return result;
    }
    // Any thread: ends a running entry as if key had been pressed.
    virtual void endEntryWithKey(int key) { Q_UNUSED(key) }
    // Any thread: the running entry waits without its time limit from now.
    virtual void resetTimeout() {}
    // Any thread: gives the running entry's field the keyboard focus again.
    virtual void setActiveFocus() {}

    // The application's typed-key queue (keys typed while no entry waited):
    // the oldest key, removed (0 when none), and a key given back to the
    // front.
    virtual int takeTypedKey() { return 0; }
    virtual void putBackTypedKey(int key) { Q_UNUSED(key) }
    // Whether the device's Alt (second function) key is held.
    virtual bool isAltPressed() const { return false; }

    // One blocking text entry on a field of the program screen, on the
    // worker's own thread: the text as the entry ended and the key that
    // ended it (0: none). Without a key control it ends at once with the
    // initial text and no key.
    struct TextResult
    {
        QString text;
        int key = 0;
    };
    virtual TextResult getText(QObject* field, const QString& initial) { return {initial, 0}; }
};

// The key masks the workers' entries share.
namespace WorkerKeys {
// The keys that end the number entries beside Enter and Return: Escape, the
// menu and displayboard keys, F1 to F5.
constexpr quint64 NumberEntry =
    WorkerKeypad::keyBits({TimeEntry::BitEscape, TimeEntry::BitMenu, TimeEntry::BitF12, TimeEntry::BitF1,
                           TimeEntry::BitF2, TimeEntry::BitF3, TimeEntry::BitF4, TimeEntry::BitF5});
// The arrows that some of those entries admit as well.
constexpr quint64 Arrows = WorkerKeypad::keyBits({TimeEntry::BitUp, TimeEntry::BitDown});
// The device's keys A to E.
constexpr quint64 Letters = WorkerKeypad::keyBits(
    {TimeEntry::BitF6, TimeEntry::BitF7, TimeEntry::BitF8, TimeEntry::BitF9, TimeEntry::BitF10});
} // namespace WorkerKeys

} // namespace Kx::Qiv3::UI
