/*
 * Declares the record class for the computed ranking rows, which rankings.cpp maps column by
 * column.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table Rankings: computed ranking rows, each in a ranking set named by a plain key.
class Rankings
{
    // RankingPenalty and RankingNetTime are not nullable because schema step 1.6.0 adds them as
    // NOT NULL with default 0: rows older than that step read as 0, not as missing. A change of
    // nullability here has to be made in description() too.
    QIV_PERSISTENT_CLASS(Rankings, QVariant, idRanking)
    QIV_PERSISTENT_COLUMN(QVariant, idRanking)
    QIV_PERSISTENT_COLUMN(QVariant, idRankingSet)
    QIV_PERSISTENT_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_COLUMN(qint64, Run)
    QIV_PERSISTENT_COLUMN(qint64, LogicalChannel)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Heat)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Sex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Category)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Challenge)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, RankingGroup)
    QIV_PERSISTENT_COLUMN(qint64, Lap)
    QIV_PERSISTENT_COLUMN(double, Penalty)
    QIV_PERSISTENT_COLUMN(qint64, NetTime)
    QIV_PERSISTENT_COLUMN(qint64, EventTime)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, EventIndex)
    QIV_PERSISTENT_COLUMN(qint64, RankingFlag)
    QIV_PERSISTENT_COLUMN(qint64, Flag)
    QIV_PERSISTENT_COLUMN(double, RankingPenalty)
    QIV_PERSISTENT_COLUMN(qint64, RankingNetTime)
};

} // namespace Kx::Qiv3::Dal_QxORM
