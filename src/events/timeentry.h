#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

class QObject;

namespace Kx::Qiv3::UI {

// The keypad entry of a program worker, as the timing events reach it: a
// time of day typed on the device's keys into an entry field of the current
// page. The application's key control is one; a worker hands its own to the
// corrections it runs.
//
// Key sets are 64-bit masks with one bit per key (see KeyBit).
class TimeEntry
{
public:
    enum KeyBit : int {
        BitEscape = 0,
        BitF12 = 2,
        BitUp = 3,
        BitDown = 4,
        BitF1 = 7,
        BitF2 = 8,
        BitF3 = 9,
        BitF4 = 16,
        BitF5 = 17,
        BitF6 = 21,
        BitF7 = 22,
        BitF8 = 23,
        BitF9 = 24,
        BitF10 = 25,
        BitF11 = 32,
        BitMenu = 33
    };
    static constexpr quint64 bit(KeyBit keyBit) { return quint64(1) << keyBit; }

    virtual ~TimeEntry() = default;

    // Binds the field (the form), waits on the calling thread until the
    // operator confirms with Return or Enter or leaves with one of exitKeys,
    // or another thread ends the entry, and returns the time of day typed, in
    // ticks. Escape or an ended entry give initial back (0 without one).
    // keyOut receives the key that ended the entry; it is left alone when the
    // entry was ended without a key. leaveOnF12: F12, when an exit key, ends
    // the entry at once with the value held.
    virtual qint64 getTime(QObject* form, bool isFocused, bool isCanLostFocus, const boost::optional<qint64>& initial,
                           quint64 exitKeys, bool leaveOnF12, int* keyOut) = 0;
};

} // namespace Kx::Qiv3::UI
