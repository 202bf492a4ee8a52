/*
 * Answers questions about the next-to lists, where each race and channel has its own list ordered
 * by RowIndex. getNextTo and existsNextTo build a query, add the shared flag condition and take
 * the first match, so the sort order decides which of several entries is found. setRowIndex works
 * with plain SQL instead, choosing a position and opening a gap there; the caller stores the entry
 * afterwards.
 */
#include "dal/nexttosdal.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "dal/sqlstatement.h"

namespace Kx::Qiv3::Dal_QxORM {

void NextTosDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("LogicalChannel")),
                    column(QStringLiteral("RowIndex")),
                    column(QStringLiteral("Ticks")),
                    column(QStringLiteral("BibNumber"))});
}

void NextTosDal::notUsedForerunner(QueryBuilder& query)
{
    // A NULL flag fails the test as well.
    query.and_(column(QStringLiteral("Flag")))
        .customOperator(QStringLiteral("&"), EventFlags::USED_FORERUNNER_FLAG)
        .customOperator(QStringLiteral("="), 0);
}

// Adds only the position test and the order; the caller has already limited the query to the race
// and channel. With the bib at RowIndex 1 among 0, 1 and 2, forward gives 2 and backward gives 0.
// When the bib has no entry, the subquery yields NULL, the comparison is never true and nothing is
// found.
void NextTosDal::neighbourOf(QueryBuilder& query, const QVariant& idRace, int logicalChannel, int bibNumber,
                             bool forward)
{
    // The bib's entry is its last one in the channel, whatever its flag.
    query.and_(column(QStringLiteral("RowIndex")))
        .freeText(forward ? QStringLiteral(">") : QStringLiteral("<"))
        .freeText(QStringLiteral("(SELECT own.RowIndex FROM NextTos own WHERE own.LogicalChannel"))
        .isEqualTo(logicalChannel)
        .freeText(QStringLiteral("AND own.BibNumber"))
        .isEqualTo(bibNumber)
        .freeText(QStringLiteral("AND own.idRace"))
        .isEqualTo(idRace)
        .freeText(QStringLiteral("ORDER BY own.RowIndex DESC LIMIT 1)"));
    const QStringList order{column(QStringLiteral("RowIndex")), column(QStringLiteral("Ticks")),
                            column(QStringLiteral("BibNumber"))};
    // Only the first row is taken, so going backward needs the descending order; ascending would
    // give the head of the list, not the neighbour.
    if (forward)
        query.orderAsc(order);
    else
        query.orderDesc(order);
}

EntityPtr<Entities::NextTo> NextTosDal::getNextTo(const QVariant& idRace, const boost::optional<int>& logicalChannel,
                                                  bool onlyTimingChannels, const boost::optional<int>& bibNumber,
                                                  const boost::optional<bool>& forward)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace"))).isEqualTo(idRace);
        if (logicalChannel)
            query.and_(column(QStringLiteral("LogicalChannel"))).isEqualTo(*logicalChannel);
        if (onlyTimingChannels)
            query.and_(column(QStringLiteral("LogicalChannel"))).isLessThanOrEqualTo(qint64(Qiv3Enum::QMAX_LAP_NUMBER));
        // Placed ahead of the branches so that it holds for each: if the entry at 1 is a used
        // forerunner, going forward from 0 gives 2.
        notUsedForerunner(query);
        const bool ofBib = bibNumber && *bibNumber != 0;
        // A direction without a channel is ignored, since positions compare only within one
        // channel, and the bib's own entry is sought.
        if (ofBib && forward && logicalChannel) {
            neighbourOf(query, idRace, *logicalChannel, *bibNumber, *forward);
        } else if (ofBib) {
            query.and_(column(QStringLiteral("BibNumber"))).isEqualTo(*bibNumber);
        } else {
            setDefaultOrder(query);
        }
        return fetchFirst(query, relationsToLoad(false));
    });
}

EntityList<Entities::NextTo> NextTosDal::listFilter(const QVariant& idRace)
{
    return listOfRace(idRace);
}

EntityPtr<Entities::NextTo> NextTosDal::existsNextTo(const QVariant& idRace, int bibNumber, int run,
                                                     int logicalChannel)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(QStringLiteral("BibNumber")))
            .isEqualTo(bibNumber)
            .and_(column(QStringLiteral("Run")))
            .isEqualTo(run)
            .and_(column(QStringLiteral("LogicalChannel")))
            .isEqualTo(logicalChannel);
        notUsedForerunner(query);
        return fetchFirst(query, relationsToLoad(false));
    });
}

qint64 NextTosDal::setRowIndex(const QVariant& idRace, EntityPtr<Entities::NextTo>& nextTo)
{
    if (!nextTo) {
        throw Exceptions::KxDataException<Entities::NextTo>(
            QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::NextTosDal", "No next-to entry to place"), nullptr,
            nextTo);
    }
    return guarded([&] {
        // After the last entry that comes before the new one: earlier
        // ticks, or the same ticks and a lower bib. Without ticks, last.
        SqlStatement before(QStringLiteral("SELECT MAX(RowIndex) FROM NextTos WHERE idRace = :idRace "
                                           "AND LogicalChannel = :LogicalChannel "));
        before.bind(QStringLiteral(":idRace"), idRace)
            .bind(QStringLiteral(":LogicalChannel"), nextTo->LogicalChannel());
        // Entries whose Ticks are NULL fail both comparisons, so they do not count as coming
        // before a timed one.
        if (nextTo->Ticks()) {
            before.add(QStringLiteral("AND (Ticks < :Ticks OR (Ticks = :Ticks AND BibNumber < :BibNumber))"))
                .bind(QStringLiteral(":Ticks"), *nextTo->Ticks())
                .bind(QStringLiteral(":BibNumber"), nextTo->BibNumber());
        }
        // MAX over no rows gives NULL, which means the head of the list, index 0. With ticks 100,
        // 200 and 300 at 0 to 2, a new 250 finds 1 and takes 2, moving 300 to 3.
        const QVariant last = before.run().value(0, 0);
        const qint64 rowIndex = last.isNull() ? 0 : last.toLongLong() + 1;
        nextTo->setRowIndex(rowIndex);
        // Must run before the entry is inserted, or the entry would move as well and leave its
        // place empty.
        SqlStatement(QStringLiteral("UPDATE NextTos SET RowIndex = RowIndex + 1 WHERE idRace = :idRace "
                                    "AND RowIndex >= :RowIndex AND LogicalChannel = :LogicalChannel"))
            .bind(QStringLiteral(":idRace"), idRace)
            .bind(QStringLiteral(":RowIndex"), rowIndex)
            .bind(QStringLiteral(":LogicalChannel"), nextTo->LogicalChannel())
            .run();
        return rowIndex;
    });
}

QSharedPointer<Dal::NextTosDal> createNextTosDal()
{
    return QSharedPointer<NextTosDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
