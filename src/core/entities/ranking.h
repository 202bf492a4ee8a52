#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One row of a computed ranking: a bib's result on a logical channel in a run
// with the values the ranking orders by. Rows of one computation share
// idRankingSet; other rows are named by plain keys.
class Ranking : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idRanking)
    KX_ENTITY_PROPERTY(QVariant, idRankingSet)
    KX_ENTITY_PROPERTY(qlonglong, BibNumber)
    KX_ENTITY_PROPERTY(qlonglong, Run)
    KX_ENTITY_PROPERTY(qlonglong, LogicalChannel)
    KX_ENTITY_NULLABLE(qint64, Heat)
    KX_ENTITY_NULLABLE(QString, Sex)
    KX_ENTITY_NULLABLE(QString, Category)
    KX_ENTITY_NULLABLE(qint64, Challenge)
    KX_ENTITY_NULLABLE(qint64, RankingGroup)
    KX_ENTITY_PROPERTY(qlonglong, Lap)
    KX_ENTITY_PROPERTY(double, Penalty)
    KX_ENTITY_PROPERTY(qlonglong, NetTime)
    KX_ENTITY_PROPERTY(qlonglong, EventTime)
    KX_ENTITY_NULLABLE(qint64, EventIndex)
    KX_ENTITY_PROPERTY(qlonglong, RankingFlag)
    KX_ENTITY_PROPERTY(qlonglong, Flag)
    KX_ENTITY_PROPERTY(double, RankingPenalty)
    KX_ENTITY_PROPERTY(qlonglong, RankingNetTime)

public:
    explicit Ranking(QObject* parent = nullptr);
    explicit Ranking(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
