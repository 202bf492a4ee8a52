/*
 * Builds a bib range blank or keyed; both ends start at 0.
 */
#include "core/entities/groupbib.h"

namespace Kx::Qiv3::Entities {

GroupBib::GroupBib(QObject* parent) : BaseEntity(parent) {}

GroupBib::GroupBib(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idGroupBib(key) {}

} // namespace Kx::Qiv3::Entities
