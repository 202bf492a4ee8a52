#pragma once

// The plain properties of the application object, each one macro line in
// Application: the macros expand to the Q_PROPERTY declaration (moc expands
// them too), the accessors, the change signal (name + "Changed") and the
// member, and leave the class in its private part. Writes follow the rule of core/serviceproperty.h, except
// where a macro says otherwise.

#include "core/serviceproperty.h"

#include <atomic>

// Kept in the application's settings under key.
#define KX_APP_SETTING(Type, name, setter, key, initial)                                                    \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    Type name() const { return m_##name; }                                                                   \
    void setter(const Type& value)                                                                           \
    {                                                                                                        \
        ::Kx::Qiv3::UI::ServiceProperty::writeSetting(this, m_settings, key, m_##name, value,               \
                                                      &Application::name##Changed);                          \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:                                                                                                     \
    Type m_##name = initial;

// A state of the application object that is not kept.
#define KX_APP_STATE(Type, name, setter, initial)                                                           \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    Type name() const { return m_##name; }                                                                   \
    void setter(const Type& value)                                                                           \
    {                                                                                                        \
        ::Kx::Qiv3::UI::ServiceProperty::write(this, m_##name, value, &Application::name##Changed);         \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:                                                                                                     \
    Type m_##name = initial;

// A status flag that announces every write, changed or not: the pages raise
// and clear them as they open and close, and the event handler clears some
// of them without a signal. The timing threads read them while the pages
// write them, hence atomic.
#define KX_APP_STATUS(name, setter)                                                                         \
    Q_PROPERTY(bool name READ name WRITE setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    bool name() const { return m_##name.load(); }                                                            \
    void setter(bool value)                                                                                  \
    {                                                                                                        \
        m_##name = value;                                                                                    \
        emit name##Changed();                                                                                \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:                                                                                                     \
    std::atomic<bool> m_##name{false};

// Without a change signal: a write is kept and never announced.
#define KX_APP_UNANNOUNCED(Type, name, setter, initial)                                                     \
    Q_PROPERTY(Type name READ name WRITE setter)                                                             \
public:                                                                                                      \
    Type name() const { return m_##name; }                                                                   \
    void setter(const Type& value) { m_##name = value; }                                                     \
                                                                                                             \
private:                                                                                                     \
    Type m_##name = initial;

// A property whose setter is written out in Application (it says how it
// departs from the rule).
#define KX_APP_CUSTOM(Type, name, setter, initial)                                                          \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    Type name() const { return m_##name; }                                                                   \
    void setter(Type value);                                                                                 \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:                                                                                                     \
    Type m_##name = initial;
