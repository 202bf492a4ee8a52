#pragma once

// The column-to-property pattern shared by all entities. Each column is one
// macro line in its class; the macros expand to the Q_PROPERTY declarations
// (moc expands them too), the accessors, the change signal and the member.
// Whether a write counts as a change is decided in one place, isChange().

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

#include "core/entities/entityptr.h"
#include "core/entities/optionalmetatypes.h"

namespace Kx::Qiv3::Entities {

// Numbers, booleans, date-times (same instant), variants and optionals: a
// change is anything that does not compare equal. Two empty optionals are
// equal; set optionals compare their values, texts without the empty-text
// rule below. A NaN never equals anything, so writing one is always a change.
template <typename T>
inline bool isChange(const T& stored, const T& value)
{
    return !(stored == value);
}

// A non-null text column: writing an empty text is a change every time, so
// a cleared field is announced even when it was already empty.
inline bool isChange(const QString& stored, const QString& value)
{
    return value.isEmpty() || stored != value;
}

// A reference changes only when it points to another object; how the handle
// was obtained does not matter.
template <typename T>
inline bool isChange(const EntityPtr<T>& stored, const EntityPtr<T>& value)
{
    return stored.data() != value.data();
}

// A child list changes unless it is the same list or holds handles to the
// same objects in the same order.
template <typename T>
inline bool isChange(const EntityList<T>& stored, const EntityList<T>& value)
{
    if (stored.isSharedWith(value))
        return false;
    if (stored.size() != value.size())
        return true;
    for (int i = 0; i < stored.size(); ++i) {
        if (stored.at(i).data() != value.at(i).data())
            return true;
    }
    return false;
}

// Stores the value when it counts as a change and tells the caller, who
// then announces it.
template <typename T>
inline bool assignIfChanged(T& stored, const T& value)
{
    if (!isChange(stored, value))
        return false;
    stored = value;
    return true;
}

inline QString keyText(const QVariant& key)
{
    return key.toString();
}

inline QString keyText(const QString& key)
{
    return key;
}

inline QString keyText(qlonglong key)
{
    return QString::number(key);
}

} // namespace Kx::Qiv3::Entities

// A non-null column, a reference (EntityPtr<T>) or a child list
// (EntityList<T>): property `name`, accessors `name()` and `setname()`,
// signal `nameChanged()`.
#define KX_ENTITY_PROPERTY(Type, name)                                                   \
    Q_PROPERTY(Type name READ name WRITE set##name NOTIFY name##Changed)                  \
public:                                                                                  \
    Type name() const { return m_##name; }                                               \
    void set##name(const Type& value)                                                    \
    {                                                                                    \
        if (::Kx::Qiv3::Entities::assignIfChanged(m_##name, value))                      \
            Q_EMIT name##Changed();                                                      \
    }                                                                                    \
    Q_SIGNAL void name##Changed();                                                       \
                                                                                         \
private:                                                                                 \
    Type m_##name{};

// The key column, plus the read-only `Key` property that gives it as text.
#define KX_ENTITY_KEY(Type, name)                                                        \
    Q_PROPERTY(QString Key READ Key)                                                     \
    KX_ENTITY_PROPERTY(Type, name)                                                       \
public:                                                                                  \
    QString Key() const override { return ::Kx::Qiv3::Entities::keyText(m_##name); }    \
                                                                                         \
private:

// A nullable column: `name` holds the optional and alone tells NULL apart
// from a default value; its twin `name_` offers the plain value to the user
// interface (the default of the type while NULL). Writing the twin always
// stores a set value, never NULL. Both share the one signal `nameChanged()`.
#define KX_ENTITY_NULLABLE(Type, name)                                                   \
    Q_PROPERTY(boost::optional<Type> name READ name WRITE set##name NOTIFY name##Changed) \
    Q_PROPERTY(Type name##_ READ name##_ WRITE set##name NOTIFY name##Changed)            \
public:                                                                                  \
    boost::optional<Type> name() const { return m_##name; }                              \
    Type name##_() const { return m_##name.value_or(Type()); }                           \
    void set##name(const boost::optional<Type>& value)                                   \
    {                                                                                    \
        if (::Kx::Qiv3::Entities::assignIfChanged(m_##name, value))                      \
            Q_EMIT name##Changed();                                                      \
    }                                                                                    \
    void set##name(const Type& value) { set##name(boost::optional<Type>(value)); }       \
    Q_SIGNAL void name##Changed();                                                       \
                                                                                         \
private:                                                                                 \
    boost::optional<Type> m_##name;
