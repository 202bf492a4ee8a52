// The rows of a ranking computation written together: the same rows as one
// add each, and all of them or none.

#include "dalfixture.h"

#include "core/entities/ranking.h"
#include "dal/rankingsdal.h"
#include "db/dbsession.h"

#include <memory>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Entities::Ranking;

namespace {

class RankingRows : public DataAccessTest
{
protected:
    // A row of the set with every column set, or with the nullable ones
    // empty.
    EntityPtr<Ranking> row(int n, bool withNullables = true) const
    {
        const EntityPtr<Ranking> ranking = make<Ranking>(n);
        ranking->setidRankingSet(m_set);
        ranking->setBibNumber(n);
        if (!withNullables) {
            ranking->setHeat(boost::none);
            ranking->setSex(boost::none);
            ranking->setCategory(boost::none);
            ranking->setChallenge(boost::none);
            ranking->setRankingGroup(boost::none);
            ranking->setEventIndex(boost::none);
        }
        return ranking;
    }

    int storedRows() { return m_dal.count(m_set, boost::none, boost::none); }

    void refuseBib(int bibNumber)
    {
        exec(QStringLiteral("CREATE TRIGGER refuseBib BEFORE INSERT ON Rankings WHEN NEW.BibNumber = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(bibNumber));
    }

    QVariant m_set = newKey();
    Dal_QxORM::RankingsDal m_dal;
};

TEST_F(RankingRows, StoreWhatOneAddPerRowStores)
{
    // A null row is skipped.
    const EntityList<Ranking> rows = {row(1), row(2, false), EntityPtr<Ranking>(), row(3)};
    m_dal.addRankingRows(rows);
    ASSERT_EQ(storedRows(), 3);
    for (const EntityPtr<Ranking>& written : rows) {
        if (!written)
            continue;
        // The same values under a key of its own.
        const EntityPtr<Ranking> single = row(int(written->BibNumber()), bool(written->Heat()));
        m_dal.add(single);
        const QVariantList stored = valuesOf(m_dal.getSingle(written->idRanking(), false), false);
        EXPECT_EQ(stored, valuesOf(m_dal.getSingle(single->idRanking(), false), false)) << written->BibNumber();
        EXPECT_EQ(stored, valuesOf(written, false)) << written->BibNumber();
    }
}

// A failing row takes back the rows of its batch written before it, and
// only those: what the caller wrote before, in its own transaction or
// not, stays.
TEST_F(RankingRows, AFailingRowTakesBackItsBatchOnly)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        m_set = newKey();
        refuseBib(3);
        {
            std::unique_ptr<Dal_QxORM::DbSession> session;
            if (inTransaction)
                session = std::make_unique<Dal_QxORM::DbSession>();
            m_dal.add(row(7));
            expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.addRankingRows({row(1), row(2), row(3)}); }));
            EXPECT_EQ(storedRows(), 1);
            m_dal.addRankingRows({row(4)});
            if (session)
                session->commit();
        }
        exec(QStringLiteral("DROP TRIGGER refuseBib"));
        EXPECT_EQ(storedRows(), 2);
        EXPECT_TRUE(m_dal.getElement(m_set, 7, boost::none, boost::none, boost::none));
        EXPECT_TRUE(m_dal.getElement(m_set, 4, boost::none, boost::none, boost::none));
    }
}

} // namespace
