#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Groups;

// Table GroupBibs: the bib ranges that make up a group.
class GroupBibs
{
    QIV_PERSISTENT_CLASS(GroupBibs, QVariant, idGroupBib)
    QIV_PERSISTENT_COLUMN(QVariant, idGroupBib)
    QIV_PERSISTENT_COLUMN(qint64, BibFrom)
    QIV_PERSISTENT_COLUMN(qint64, BibTo)
    QIV_PERSISTENT_MANY_TO_ONE(Groups, idGroup)
};

} // namespace Kx::Qiv3::Dal_QxORM
