#pragma once

#include "../events/timesfixture.h"
#include "../racedata/groupsfixture.h"

#include "core/entities/ranking.h"
#include "ranking/rankingslistmodelex.h"

#include <QStringList>
#include <QUuid>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

inline EventExtras flagged(qint64 flag)
{
    EventExtras extras;
    extras.flag = flag;
    return extras;
}

inline EventExtras penalised(double penalty)
{
    EventExtras extras;
    extras.penalty = penalty;
    return extras;
}

// The race of TimesRaceTest with a ranking-page model over it (no workers),
// whose filter lets every status in: the tests add events through the
// events model and compute the ranking at once.
class RankingRaceTest : public TimesRaceTest
{
protected:
    // Default filter without not started, not arrived and disqualified.
    static constexpr uint StatusNandMask =
        uint(UI::RankingsListModelEx::DefaultNandMask & ~(Flags::NP_FLAG | Flags::NA_FLAG | Flags::SQ_FLAG));

    void SetUp() override
    {
        TimesRaceTest::SetUp();
        race->setTieMode(Qiv3Enum::TIE_FIRST_LOWER);
        race->setPenaltyOrder(Qiv3Enum::PENALTY_ASC);
        ranking = makeModel(newSet());
    }

    void TearDown() override
    {
        ranking.reset();
        TimesRaceTest::TearDown();
    }

    static QString newSet() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    std::unique_ptr<UI::RankingsListModelEx> makeModel(const QString& set, bool realTime = false)
    {
        auto model = std::make_unique<UI::RankingsListModelEx>(race.data(), set, realTime, true);
        model->setRankNandbit(StatusNandMask);
        return model;
    }

    // Computes the ranking and describes the rows in rank order, "|"
    // between them: "bib:rank" and what the row carries beyond a plain
    // time ("/flag N", "/pen P", "/lap L", "/g G", "/run R heat H").
    std::string ranked()
    {
        ranking->calcRanking(true);
        return describe(*ranking);
    }

    static std::string describe(UI::RankingsListModelEx& model)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const Entities::Ranking& r = *model.at(row);
            QString text = QStringLiteral("%1:%2").arg(r.BibNumber()).arg(r.property("Rank").toInt());
            if (r.RankingFlag() != 0)
                text += QStringLiteral("/flag %1").arg(r.RankingFlag());
            if (r.RankingPenalty() != 0)
                text += QStringLiteral("/pen %1").arg(r.Penalty());
            if (r.Lap() != 0)
                text += QStringLiteral("/lap %1").arg(r.Lap());
            if (r.RankingGroup())
                text += QStringLiteral("/g %1").arg(*r.RankingGroup());
            rows << text;
        }
        return rows.join(QStringLiteral(" | ")).toStdString();
    }

    // The rows of a set in the race file.
    static int storedRows(const QVariant& set)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Rankings WHERE idRankingSet = ?"), {set}).toInt();
    }

    // A start and a stop of the bib in the run, the stop net seconds after.
    EventPtr finish(qlonglong bib, double seconds, const EventExtras& stopExtras = {}, qlonglong run = 1)
    {
        return addRun(bib, run, m_nextStart += 10 * Second, qint64(seconds * Second), stopExtras);
    }

    std::unique_ptr<UI::RankingsListModelEx> ranking;

private:
    qint64 m_nextStart = 36000 * Second;
};

} // namespace Kx::Qiv3::Test
