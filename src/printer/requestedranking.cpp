#include "printer/requestedranking.h"

#include "printer/logcategories.h"
#include "printer/printer.h"

#include "core/qiv3enum.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "ranking/rankingpage.h"
#include "ranking/rankingproxymodel.h"
#include "ranking/rankingslistmodelex.h"

#include <QVariantMap>

namespace Kx::Qiv3::UI {

void RequestedRanking::print(Printer& printer, const QWeakPointer<RunningRace>& requestedFor)
{
    // A race closed, or another one opened, since the request was taken:
    // its ranking is no longer the one asked for.
    const OpenRaceTurn turn;
    RunningRace* race = turn.race().data();
    if (!race || requestedFor != turn.race() || printer.runningRace() != race) {
        qCInfo(lcPrinter) << "Ranking asked for by a serial line not printed: its race is no longer open";
        return;
    }
    RankingsListModelEx* rankings = race->rankingModel();
    if (!rankings)
        return;
    // The model reads its rows back in rank order, block by block (runs,
    // groups), each block ranked from 1: the proxy keeps that order, which
    // a sort on the rank alone would interleave.
    RankingProxyModel proxy;
    proxy.setRankingSet(rankings->idRankingSet());
    proxy.setLogicalChannel(uint(Qiv3Enum::QSTOP));
    proxy.setSource(rankings);
    proxy.componentComplete();
    printer.printRanking(&proxy, headerOf(*rankings, *race), false);
}

QString RequestedRanking::headerOf(const RankingsListModelEx& rankings, const RunningRace& race)
{
    const QVariant group = rankings.rankGroupValue();
    for (const QVariant& entry : RankingPage::rankingChoices(&race)) {
        const QVariantMap choice = entry.toMap();
        if (choice.value(QStringLiteral("run")).toUInt() == rankings.rankRun()
            && choice.value(QStringLiteral("type")).toInt() == int(rankings.rankResultType())
            && choice.value(QStringLiteral("group")) == group)
            return choice.value(QStringLiteral("text")).toString();
    }
    return Printer::tr("Ranking");
}

} // namespace Kx::Qiv3::UI
