/*
 * Builds starting-list rows; the keyed form does not set bib or athlete.
 */
#include "core/entities/startinglist.h"

namespace Kx::Qiv3::Entities {

StartingList::StartingList(QObject* parent) : BaseEntity(parent) {}

StartingList::StartingList(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idStartingList(key) {}

} // namespace Kx::Qiv3::Entities
