#pragma once

#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "dal/interfaces/rankoptions.h"

#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class RaceState;
struct Result;

// The ranking set kept up to date one result at a time between two full
// computations: the athlete's row written or removed at once, a full
// computation asked of the ranking worker where one result cannot tell the
// new order. Runs where the model's caller runs, under the model's list
// lock as RankingsListModelEx::rankDisplay and rankPurge describe.
class IncrementalRanking
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    explicit IncrementalRanking(RankingsListModelEx& model);

    int rankDisplay(const Result& result, int mode);
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh, bool waitIfNotComputed);

private:
    // Has the ranking worker compute the whole ranking (nothing in a
    // PC-online race or without a worker).
    void askFullComputation();
    // The incremental update with the model mutex held; see rankDisplay.
    // written: the set was written (the boards and the race are told).
    int rankDisplayLocked(const Result& result, int mode, bool& written);
    // The channel a result ranks on: the last lap of the athlete's group is
    // its finish.
    uint rankedChannelOf(const Result& result) const;
    // The time and penalty a result ranks with in a display mode; false for
    // a mode of no kind.
    bool rankedTimeOf(const Result& result, int mode, boost::optional<qint64>& time,
                      boost::optional<double>& penalty) const;
    // Whether a result of the run belongs to the ranking shown now.
    bool isRankedRun(uint run) const;
    // Writes the values of fresh into the stored row and saves it, when any
    // of them differs.
    void updateStoredRow(const RankingPtr& stored, const RankingPtr& fresh);

    RankingsListModelEx& m_model;
    RaceState* const m_race;
};

// The reload of the rows after single rows of the set were written (a
// finish, a correction): the rows the last reload brought, with the written
// rows taken out and put back where the set now ranks them, instead of the
// whole ranked set read again. Only where the rows are one block ranked
// 1, 2, 3... without ties (ORDINAL, one channel, no challenges, no two
// phases, no page), and only while nothing else changed the rows or the
// filter since; otherwise none, and the caller reloads the whole set. Runs
// under the model's update lock and list lock, as RankingsListModelEx::refresh.
class IncrementalReload
{
public:
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;
    using RankingList = Entities::EntityList<Entities::Ranking>;

    // options: those the loaded rows were ranked with.
    IncrementalReload(RankingsListModelEx& model, const Dal::RankOptions& options);

    // The rows a reload of the whole set would bring, loadedRows being
    // those of the last reload, after the rows named by changedRows
    // (idRanking) were written; none where that cannot be told from them.
    boost::optional<RankingList> rowsAfter(const QVector<QVariant>& changedRows, const RankingList& loadedRows);
    // Whether rows ranked with these options can take single rows later.
    static bool isOneOrdinalBlock(const Dal::RankOptions& options);
    // Whether the rows carry the ranks 1, 2, 3... in their order.
    static bool isRankedInOrder(const RankingList& rows);

private:
    bool belongsToBlock(const Entities::Ranking& row) const;
    // Takes the changed rows out of rows; the written ones of the block.
    bool takeOutChanged(const QVector<QVariant>& changedRows, RankingList& rows, RankingList& written);
    // Puts each written row where the set ranks it.
    bool putBackRanked(RankingList& written, RankingList& rows);

    RankingsListModelEx& m_model;
    const Dal::RankOptions m_options;
};

} // namespace Kx::Qiv3::UI
