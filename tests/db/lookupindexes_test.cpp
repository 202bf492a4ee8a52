#include "dbfixture.h"

#include "db/athletes.h"
#include "db/querybuilder.h"
#include "db/tabledescription.h"
#include "db/racefileschema.h"
#include "testsupport.h"

#include <QStringList>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::Test::RaceDatabaseTest;

namespace {

const QString RaceKey = QStringLiteral("5d0c3a8e-6f1b-4c2d-9e7a-1b2c3d4e5f60");

struct LookupIndexCase {
    const char* name;
    const char* table;
    void (*add)();
};

const LookupIndexCase LookupIndexCases[] = {
    {"idxEventsBibRunChannel", "Events", &Dal_QxORM::addEventsLookupIndex},
    {"idxAthletesRaceBib", "Athletes", &Dal_QxORM::addAthletesLookupIndex},
};

// A race file as a race of it opens: the pool open on a new file.
class LookupIndexes : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
    }

    static bool hasIndex(const QString& name)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {name})
                   .toInt()
               == 1;
    }

    static Dal_QxORM::RaceFileSchemaCheck schemaCheck()
    {
        return Dal_QxORM::checkRaceFileSchema(Dal_QxORM::DbPool::instance().getDatabase());
    }

    // The plan SQLite makes for a statement with its values, one detail a
    // line.
    static QString queryPlan(const QString& statement, const QVector<QVariant>& values)
    {
        QSqlQuery plan = Dal_QxORM::DbPool::prepareQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + statement,
                                                         Dal_QxORM::DbPool::instance().getDatabase());
        for (const QVariant& value : values)
            plan.addBindValue(value);
        Dal_QxORM::DbPool::callQuery(plan);
        QStringList details;
        while (plan.next())
            details << plan.value(3).toString();
        return details.join(QLatin1Char('\n'));
    }
};

TEST_F(LookupIndexes, OpeningAddsEachWithoutANewSchemaVersionAndTheSchemaCheckKnowsIt)
{
    for (const LookupIndexCase& index : LookupIndexCases) {
        SCOPED_TRACE(index.name);
        const QString name = QString::fromLatin1(index.name);
        const QVariant versions = scalar(QStringLiteral("SELECT count(*) FROM Softwares"));
        EXPECT_FALSE(hasIndex(name)) << "a new file is born without it";
        index.add();
        index.add();
        EXPECT_TRUE(hasIndex(name)) << "added once, the second time left as it is";
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Softwares")), versions) << "no schema version row";

        const Dal_QxORM::RaceFileSchemaCheck withIndex = schemaCheck();
        EXPECT_TRUE(withIndex.accepted()) << withIndex.detail.toStdString();
        exec(QStringLiteral("DROP INDEX [%1]").arg(name));
        const Dal_QxORM::RaceFileSchemaCheck withoutIndex = schemaCheck();
        EXPECT_TRUE(withoutIndex.accepted()) << withoutIndex.detail.toStdString();

        exec(QStringLiteral("CREATE INDEX [%1] ON [%2] ([idRace])").arg(name, QLatin1String(index.table)));
        const Dal_QxORM::RaceFileSchemaCheck otherColumns = schemaCheck();
        EXPECT_FALSE(otherColumns.accepted()) << "an index of that name on other columns";
        EXPECT_TRUE(otherColumns.detail.contains(QStringLiteral("changed index ") + name))
            << otherColumns.detail.toStdString();
        exec(QStringLiteral("DROP INDEX [%1]").arg(name));
    }
}

TEST_F(LookupIndexes, AFileThatRefusesThemIsUsedWithoutThemAfterAWarning)
{
    insertRace(RaceKey);
    exec(QStringLiteral("PRAGMA query_only = ON"));
    for (const LookupIndexCase& index : LookupIndexCases) {
        SCOPED_TRACE(index.name);
        LogCapture capture;
        EXPECT_NO_THROW(index.add());
        EXPECT_FALSE(hasIndex(QString::fromLatin1(index.name)));
        EXPECT_EQ(capture.messages().filter(QStringLiteral("Lookup index %1 not added").arg(index.name)).size(), 1)
            << capture.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(capture.types(), QList<QtMsgType>{QtWarningMsg});
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Races WHERE idRace = ?"), {RaceKey}).toInt(), 1)
        << "the file is still read";
}

// The athlete of a bib, asked for each name shown by bib, as the athletes'
// data access asks for it: the race's rows with the bib in bib and name
// order, two at most (a shared bib names nobody).
TEST_F(LookupIndexes, TheAthleteByBibQuerySearchesTheAthletesIndex)
{
    insertRace(RaceKey);
    for (int bib = 1; bib <= 50; ++bib)
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) "
                            "VALUES (lower(hex(randomblob(16))), ?, ?, 'Surname', 'Name')"),
             {RaceKey, bib});
    const QString table = Dal_QxORM::Athletes::table_name() + QLatin1Char('.');
    Dal_QxORM::QueryBuilder query;
    query.where(table + QStringLiteral("idRace")).isEqualTo(RaceKey);
    query.and_(table + QStringLiteral("BibNumber")).isEqualTo(7);
    query.orderAsc({table + QStringLiteral("BibNumber"), table + QStringLiteral("Surname"),
                    table + QStringLiteral("Name")});
    query.limit(2);
    const QString statement = Dal_QxORM::Athletes::description().selectStatement() + query.text();

    EXPECT_TRUE(queryPlan(statement, query.values()).contains(QStringLiteral("SCAN Athletes")))
        << "without the index: " << queryPlan(statement, query.values()).toStdString();
    Dal_QxORM::addAthletesLookupIndex();
    const QString plan = queryPlan(statement, query.values());
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH Athletes USING INDEX idxAthletesRaceBib (idRace=? AND BibNumber=?)")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN Athletes"))) << plan.toStdString();

    Dal_QxORM::KeyedCollection<QVariant, std::shared_ptr<Dal_QxORM::Athletes>> found;
    Dal_QxORM::Dao::fetchByQuery(query, found);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.getByIndex(0)->getBibNumber(), 7);
}

} // namespace
