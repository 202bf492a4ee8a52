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

// The values a row of each kind stores are those one add stores: with
// every column set, with the nullable ones empty, with a key that looks like
// a number or is one, with an empty sex; alone and inside the caller's
// transaction.
TEST_F(RankingRows, StoreWhatOneAddPerRowStores)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        m_set = newKey();
        const EntityPtr<Ranking> numberKey = row(4, false);
        numberKey->setidRanking(QStringLiteral("%1").arg(inTransaction ? 9001 : 9002));
        const EntityPtr<Ranking> wholeKey = row(5, false);
        wholeKey->setidRanking(QVariant::fromValue<qlonglong>(inTransaction ? 9003 : 9004));
        const EntityPtr<Ranking> emptySex = row(6, false);
        emptySex->setSex(QString());
        // A null row is skipped.
        const EntityList<Ranking> rows = {row(1), row(2, false), EntityPtr<Ranking>(), row(3),
                                          numberKey,  wholeKey,      emptySex};
        {
            std::unique_ptr<Dal_QxORM::DbSession> session;
            if (inTransaction)
                session = std::make_unique<Dal_QxORM::DbSession>();
            m_dal.addRankingRows(rows);
            if (session)
                session->commit();
        }
        ASSERT_EQ(storedRows(), 6);
        for (const EntityPtr<Ranking>& written : rows) {
            if (!written)
                continue;
            // The same values under a key of its own.
            const EntityPtr<Ranking> single = row(int(written->BibNumber()), bool(written->Heat()));
            single->setSex(written->Sex());
            m_dal.add(single);
            const QVariantList stored = valuesOf(m_dal.getSingle(written->idRanking(), false), false);
            EXPECT_EQ(stored, valuesOf(m_dal.getSingle(single->idRanking(), false), false)) << written->BibNumber();
            EXPECT_EQ(stored, valuesOf(written, false)) << written->BibNumber();
        }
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

// The failure a refused row gives is the one its single add gives; a
// failure that ends the caller's transaction leaves nothing of it behind.
TEST_F(RankingRows, AFailureIsReportedAsAddReportsIt)
{
    refuseBib(3);
    const auto byAdd = dataFailureOf<Ranking>([&] { m_dal.add(row(3)); });
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        std::unique_ptr<Dal_QxORM::DbSession> session;
        if (inTransaction)
            session = std::make_unique<Dal_QxORM::DbSession>();
        const auto byRows = dataFailureOf<Ranking>([&] { m_dal.addRankingRows({row(1, false), row(3, false)}); });
        expectDatabaseFailure(byRows);
        EXPECT_EQ(byRows.message, byAdd.message);
    }
    exec(QStringLiteral("DROP TRIGGER refuseBib"));
    exec(QStringLiteral("CREATE TRIGGER endBib BEFORE INSERT ON Rankings WHEN NEW.BibNumber = 3 "
                        "BEGIN SELECT RAISE(ROLLBACK, 'ended'); END"));
    {
        Dal_QxORM::DbSession session;
        m_dal.add(row(7));
        expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.addRankingRows({row(1, false), row(3, false)}); }));
        session.rollback();
    }
    EXPECT_EQ(storedRows(), 0);
}

} // namespace
