#pragma once

#include "core/entities/entityptr.h"

#include <QObject>
#include <QString>

namespace Kx::Qiv3::Entities {

// Common base of the entities, so that code handling rows of any table can
// ask each one for its key as text. It deliberately has no meta-object of
// its own: every entity's meta-object sits directly on QObject's.
class BaseEntity : public QObject
{
public:
    explicit BaseEntity(QObject* parent = nullptr);

    virtual QString Key() const = 0;
};

// Gives `to` the columns, references, child lists and dynamic properties of
// `from`, an entity of the same class; a NULL column stays NULL.
void copyColumns(const BaseEntity& from, BaseEntity& to);

// An entity that others may be reading (a row of a list model, one handed to
// another thread) is never changed in place: the change is made on a copy,
// which then takes the entity's place (the list models' update and
// entityChanged put it in the row under the list's lock). Readers keep the
// entity they hold, whole and unchanged. The copy has no parent and no
// connections.
template <typename T>
EntityPtr<T> copyOf(const T& entity)
{
    const auto copy = EntityPtr<T>::create();
    copyColumns(entity, *copy);
    return copy;
}

} // namespace Kx::Qiv3::Entities
