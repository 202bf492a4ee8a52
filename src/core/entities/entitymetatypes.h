#pragma once

namespace Kx::Qiv3::Entities {

// Registers "EntityPtr<E>" and "EntityList<E>" for every entity class and the
// optional column types under the names the entity properties are declared
// with. Repeating the registration is harmless.
void registerEntityMetaTypes();

} // namespace Kx::Qiv3::Entities
