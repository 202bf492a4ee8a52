// The starting list of a run of a dual-lane race built from a ranking: the
// ranked athletes of a run on the other track, and the winners of the heats
// of a round meeting in the next one.
#include "racedata/startinglistslistmodelex.h"

#include "biz/startinglistsbiz.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "db/dbsession.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "racedata/logcategories.h"
#include "racedata/rankingsource.h"

#include <QHash>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

using Bib = boost::optional<qint64>;
using RankingPtr = RankingSource::RankingPtr;
using Exceptions::KxException;

// The two places of a heat: track 1 (red), track 2 (blue).
struct Heat
{
    Bib red;
    Bib blue;
};

bool isRunNumber(int run)
{
    return run >= 1 && run <= Qiv3Enum::QMAX_RUN_NUMBER;
}

// The page hands its ranking model in as an object of the user interface.
RankingSource& rankingOf(QObject* ranking)
{
    auto* model = dynamic_cast<RankingSource*>(ranking);
    if (!model || !model->race())
        throw KxException(QStringLiteral("no ranking model of the open race"));
    return *model;
}

// The ranking of the run computed anew: its shown rows in rank order, the
// first one of each athlete (an athlete may be listed more than once).
QVector<RankingPtr> rankedAthletes(RankingSource& ranking, int run, int resultType)
{
    ranking.resetFilter();
    ranking.setRankRun(uint(run));
    ranking.setRankResultType(Qiv3Enum::RankDisplayMode(resultType));
    ranking.calcRanking(true, nullptr);
    QVector<RankingPtr> athletes;
    QSet<qint64> listed;
    const int count = ranking.getRankCount();
    for (int index = 0; index < count; ++index) {
        RankingPtr row;
        if (!ranking.getRankData(index, row) || !row || row->BibNumber() <= 0 || listed.contains(row->BibNumber()))
            continue;
        listed.insert(row->BibNumber());
        athletes.append(row);
    }
    return athletes;
}

// A row out of the ranking (not arrived, disqualified, ...) has no rank.
bool isRanked(const RankingPtr& row)
{
    return row && !(row->RankingFlag() & RankingSource::OutOfRankingFlags);
}

bool isSameResult(const Entities::Ranking& a, const Entities::Ranking& b)
{
    return a.NetTime() == b.NetTime() && Utils::isEqualDouble(a.Penalty(), b.Penalty());
}

// The heats of the run's stored entries in row order; a row index that no
// entry holds, or an entry without bib, is an empty place.
QVector<Heat> heatsOfRun(const StartingListsListModelEx::StartingLists& entries)
{
    QMap<qint64, Heat> byNumber;
    for (const StartingListsListModelEx::StartingListPtr& entry : entries) {
        const qint64 rowIndex = entry->RowIndex().value_or(0);
        const qint64 bib = entry->BibNumber().value_or(0);
        if (rowIndex < 1 || bib <= 0)
            continue;
        Heat& heat = byNumber[(rowIndex - 1) / 2];
        (rowIndex % 2 == 1 ? heat.red : heat.blue) = bib;
    }
    return byNumber.values().toVector();
}

// The places of the heats, red then blue, one heat after the other.
QVector<Bib> placesOf(const QVector<Heat>& heats)
{
    QVector<Bib> places;
    for (const Heat& heat : heats)
        places << heat.red << heat.blue;
    return places;
}

} // namespace

bool StartingListsListModelEx::invertTracksFromRanking(QObject* ranking, int referenceRun, int resultType, int run,
                                                       bool invertRanking)
{
    try {
        RankingSource& rankings = rankingOf(ranking);
        RaceState* running = race();
        if (!running || !running->eventsModel() || !isRunNumber(referenceRun) || !isRunNumber(run))
            throw KxException(
                QStringLiteral("no reference run %1 or run %2 of the open race").arg(referenceRun).arg(run));
        QVector<RankingPtr> athletes = rankedAthletes(rankings, referenceRun, resultType);
        if (athletes.isEmpty()) {
            qCWarning(lcRaceData) << "No athlete ranked in run" << referenceRun << ": the list of run" << run
                                  << "stays as it is";
            return false;
        }
        if (invertRanking)
            std::reverse(athletes.begin(), athletes.end());
        // Bound for the red track, for the blue one, in the order taken.
        QVector<qint64> red;
        QVector<qint64> blue;
        const EventSearch search(*running->eventsModel(), running);
        for (const RankingPtr& row : athletes) {
            const qint64 bib = row->BibNumber();
            const EventSearch::EventPtr finish =
                search.findStop(QVariant(), uint(bib), uint(referenceRun), EventSearch::EventPtr(), boost::none);
            const qint64 track = finish ? finish->Flag() & EventFlags::TRACK_FLAGS : 0;
            if (track == EventFlags::QPISTA_R)
                blue.append(bib);
            else if (track == EventFlags::QPISTA_B)
                red.append(bib);
            else
                (blue.size() < red.size() ? blue : red).append(bib);
        }
        QVector<Heat> heats(std::max(red.size(), blue.size()));
        for (int k = 0; k < heats.size(); ++k) {
            if (k < red.size())
                heats[k].red = red.at(k);
            if (k < blue.size())
                heats[k].blue = blue.at(k);
        }
        replaceRun(run, placesOf(heats));
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "invertTracksFromRanking", failure, __FILE__, __LINE__);
        return false;
    }
}

// The totals of the round must count its own runs only: a later round's run
// without events would leave every total empty, an earlier round's would be
// added in. The race's table is put back whatever happens, so that the
// real-time ranking goes on counting as it did.
QVariantMap StartingListsListModelEx::extractWinners(QObject* ranking, int firstRun, int lastRun, int resultType,
                                                     int run)
{
    bool ties = false;
    const auto answer = [&ties](bool done) {
        return QVariantMap{{QStringLiteral("done"), done}, {QStringLiteral("ties"), done && ties}};
    };
    try {
        RankingSource& rankings = rankingOf(ranking);
        RaceState* running = race();
        if (!running || !running->eventsModel() || !isRunNumber(firstRun) || !isRunNumber(lastRun)
            || firstRun > lastRun || !isRunNumber(run))
            throw KxException(QStringLiteral("no round of runs %1 to %2, or no run %3, of the open race")
                                  .arg(firstRun)
                                  .arg(lastRun)
                                  .arg(run));
        const QVector<Heat> heats = heatsOfRun(biz().listFilter(raceKey(), firstRun, boost::none, false));
        QVector<int> runsWithEvents;
        for (int r = lastRun; r >= firstRun; --r) {
            if (running->eventsModel()->existsValidRunData(uint(r)))
                runsWithEvents.append(r);
        }
        // An athlete without a partner goes on; the others wait for the
        // ranking.
        QVector<Bib> winners(heats.size());
        QVector<bool> decided(heats.size());
        for (int h = 0; h < heats.size(); ++h) {
            if (!heats[h].red || !heats[h].blue) {
                winners[h] = heats[h].red ? heats[h].red : heats[h].blue;
                decided[h] = true;
            }
        }
        QVector<bool> countedBefore(Qiv3Enum::QMAX_RUN_NUMBER + 1);
        for (int r = 0; r < countedBefore.size(); ++r)
            countedBefore[r] = running->getRunsForTotal(r);
        const auto restore = qScopeGuard([running, &countedBefore] {
            for (int r = 0; r < countedBefore.size(); ++r)
                running->setRunsForTotal(r, countedBefore.at(r));
        });
        running->resetRunsForTotal(false);
        for (const int r : runsWithEvents)
            running->setRunsForTotal(r, true);
        // The last run of a heat decides it: a heat raced again after a tie
        // has its last word there.
        for (const int r : runsWithEvents) {
            if (std::all_of(decided.cbegin(), decided.cend(), [](bool d) { return d; }))
                break;
            QHash<qint64, int> positions;
            const QVector<RankingPtr> athletes = rankedAthletes(rankings, r, resultType);
            for (int position = 0; position < athletes.size(); ++position) {
                if (isRanked(athletes.at(position)))
                    positions.insert(athletes.at(position)->BibNumber(), position);
            }
            for (int h = 0; h < heats.size(); ++h) {
                if (decided[h])
                    continue;
                const int red = positions.value(*heats[h].red, -1);
                const int blue = positions.value(*heats[h].blue, -1);
                if (red < 0 && blue < 0)
                    continue;
                decided[h] = true;
                winners[h] = blue < 0 || (red >= 0 && red < blue) ? heats[h].red : heats[h].blue;
                if (red >= 0 && blue >= 0 && isSameResult(*athletes.at(red), *athletes.at(blue)))
                    ties = true;
            }
        }
        QVector<Heat> next((winners.size() + 1) / 2);
        for (int h = 0; h < winners.size(); ++h)
            (h % 2 == 0 ? next[h / 2].red : next[h / 2].blue) = winners.at(h);
        if (std::none_of(winners.cbegin(), winners.cend(), [](const Bib& winner) { return bool(winner); })) {
            qCWarning(lcRaceData) << "No heat of runs" << firstRun << "to" << lastRun
                                  << "has a winner: the list of run" << run << "stays as it is";
            return answer(false);
        }
        replaceRun(run, placesOf(next));
        return answer(true);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "extractWinners", failure, __FILE__, __LINE__);
        return answer(false);
    }
}

void StartingListsListModelEx::replaceRun(int run, const QVector<boost::optional<qint64>>& places)
{
    {
        QMutexLocker locker(mutex());
        Dal_QxORM::DbSession session;
        biz().deleteByRun(raceKey(), run);
        for (int place = 0; place < places.size(); ++place) {
            const auto entry =
                StartingListPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
            entry->setidRace(RaceDataExchange::raceOf(race()));
            entry->setBibNumber(places.at(place));
            entry->setRun(run);
            entry->setRowIndex(place + 1);
            if (!biz().add(entry))
                throw KxException(QStringLiteral("the entry of place %1 was not stored").arg(place + 1));
        }
        session.commit();
    }
    refresh();
}

} // namespace Kx::Qiv3::UI
