#pragma once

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

} // namespace Kx::Qiv3::Entities
