#include "core/entities/baseentity.h"

#include "core/entities/entitymetatypes.h"

namespace Kx::Qiv3::Entities {

BaseEntity::BaseEntity(QObject* parent) : QObject(parent)
{
    // Reading a handle or optional column by property name needs its type
    // name known to the meta-type system; once an entity exists, it is.
    static const bool registered = (registerEntityMetaTypes(), true);
    Q_UNUSED(registered)
}

} // namespace Kx::Qiv3::Entities
