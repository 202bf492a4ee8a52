#pragma once

// The parameters of the open race, and the settings of its program object,
// as Qt properties. Each is one macro line in RaceState or the program
// class; the macros expand to the Q_PROPERTY declaration (moc expands them
// too), the accessors and the member. The program workers, the event handler
// and the ranking threads read the parameters while the user interface
// writes them, so each value is kept in one atomic word and read without a
// lock.
//
// The write rule is the services' one (core/serviceproperty.h): a write of
// the stored value changes nothing and announces nothing; any other write
// stores the value and then emits the property's change signal, with the
// new value when the signal takes one.

#include "core/serviceproperty.h"

#include <atomic>
#include <type_traits>

// A parameter with a change signal (declared among the class's signals).
#define KX_RACE_PROPERTY(Type, name, setter, initial, changed)                                          \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY changed)                                          \
public:                                                                                                  \
    Type name() const { return m_##name.load(std::memory_order_relaxed); }                               \
    void setter(Type value)                                                                              \
    {                                                                                                    \
        if (m_##name.exchange(value, std::memory_order_relaxed) != value)                                \
            ::Kx::Qiv3::UI::ServiceProperty::announce(this, &std::remove_pointer_t<decltype(this)>::changed, \
                                                      value);                                            \
    }                                                                                                    \
                                                                                                         \
private:                                                                                                 \
    std::atomic<Type> m_##name{initial};

// A parameter that nothing needs to follow: it has no change signal.
#define KX_RACE_PLAIN_PROPERTY(Type, name, setter, initial)                                             \
    Q_PROPERTY(Type name READ name WRITE setter)                                                         \
public:                                                                                                  \
    Type name() const { return m_##name.load(std::memory_order_relaxed); }                               \
    void setter(Type value) { m_##name.store(value, std::memory_order_relaxed); }                        \
                                                                                                         \
private:                                                                                                 \
    std::atomic<Type> m_##name{initial};
