#pragma once

#include <QLatin1String>
#include <QSettings>
#include <QVariant>

#include <type_traits>

// How the properties of the services (the device's hardware, the GPS, the
// printer, the application object's settings and states) take a write, as
// core/entities/entityproperty.h does for the entities. The one rule:
//
// - A write is announced only when the value differs from the stored one
//   (operator==). A write of the stored value stores nothing, writes no
//   setting and emits nothing.
// - A property kept in the settings store writes its key when the value
//   changes, after storing it and before announcing it.
//
// A setter that departs from the rule on purpose (one that announces every
// write, or one that announces nothing) says so where it is written.
namespace Kx::Qiv3::UI::ServiceProperty {

// Stores the value when it differs; true when it did.
template <typename T>
bool assign(T& stored, const std::decay_t<T>& value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// The settings store keeps enumerations and short integers as plain numbers.
template <typename T>
QVariant settingValue(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return QVariant(int(value));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) < sizeof(int))
        return QVariant(int(value));
    else
        return QVariant::fromValue(value);
}

// Emits the change signal, with the new value when the signal takes one.
template <typename Object, typename Owner, typename T, typename... Args>
void announce(Object* object, void (Owner::*changed)(Args...), const T& value)
{
    if constexpr (sizeof...(Args) == 0)
        (object->*changed)();
    else
        (object->*changed)(value);
}

// Stores the value and announces it when it differs; true when it did.
template <typename Object, typename Owner, typename T, typename... Args>
bool write(Object* object, T& stored, const std::decay_t<T>& value, void (Owner::*changed)(Args...))
{
    if (!assign(stored, value))
        return false;
    announce(object, changed, stored);
    return true;
}

// The same for a property kept in the settings store under `key`.
template <typename Object, typename Owner, typename T, typename... Args>
bool writeSetting(Object* object, QSettings& settings, const char* key, T& stored, const std::decay_t<T>& value,
                  void (Owner::*changed)(Args...))
{
    if (!assign(stored, value))
        return false;
    settings.setValue(QLatin1String(key), settingValue(stored));
    announce(object, changed, stored);
    return true;
}

} // namespace Kx::Qiv3::UI::ServiceProperty
