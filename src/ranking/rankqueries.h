#pragma once

#include "core/entities/athlete.h"
#include "core/entities/ranking.h"

#include <QString>
#include <QVariantMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class RaceState;

// The questions asked of a ranking: the rank, the gap and the neighbours of
// a bib, the rows by index and by position, the counts, and the athlete a
// row shows. The visible rows are read under the model's list lock, the set
// in the race file through the model's store; each runs on the thread of
// its caller. See RankingsListModelEx for what each answers.
class RankQueries
{
public:
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    explicit RankQueries(RankingsListModelEx& model);

    int getRank(uint bibNumber, uint run, uint logicalChannel);
    QString getGap(uint bibNumber, uint run, uint logicalChannel);
    QVariantMap getRankAndGap(uint bibNumber, uint run, uint logicalChannel);
    int rankingPosition(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                        const boost::optional<uint>& group, RankingPtr* row, RankingPtr* firstRow = nullptr,
                        RankingPtr* previousRow = nullptr, RankingPtr* nextRow = nullptr);
    bool getRankData(int index, RankingPtr& row);
    bool getRankDataByPosition(uint position, const boost::optional<uint>& group, RankingPtr* row,
                               RankingPtr* firstRow);
    int getRankCount();
    uint getRankCountByGroup();
    bool isEmpty();
    void calcGap(const RankingPtr& row, const RankingPtr& referenceRow, qint64* timeGap, qint64* penaltyTicks,
                 int* precision, qint64* lapGap, bool relative);
    int getRankOfBib(uint bibNumber, const boost::optional<uint>& logicalChannel, const boost::optional<uint>& group);
    Entities::EntityPtr<Entities::Athlete> getAthleteOfRow(const RankingPtr& row);

private:
    // The real-time lap ranking of a single start: the rows of every
    // channel are shown, the furthest channel ranks.
    bool isLapRankCount() const;
    // The two ways of rankingPosition: the bib's row in the race file, and
    // the scan of the visible rows with the reference rows around it.
    int rankOfStoredRow(uint bibNumber, const boost::optional<uint>& logicalChannel,
                        const boost::optional<uint>& group, RankingPtr* row);
    int positionInVisibleRows(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                              const boost::optional<uint>& group, RankingPtr* row, RankingPtr* firstRow,
                              RankingPtr* previousRow, RankingPtr* nextRow);

    RankingsListModelEx& m_model;
    RaceState* const m_race;
};

} // namespace Kx::Qiv3::UI
