#include "dbfixture.h"

#include "db/athletes.h"
#include "db/nexttos.h"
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
    // A column of the table the index does not stand on alone.
    const char* otherColumn = "idRace";
};

const LookupIndexCase LookupIndexCases[] = {
    {"idxEventsBibRunChannel", "Events", &Dal_QxORM::addEventsLookupIndex},
    {"idxAthletesRaceBib", "Athletes", &Dal_QxORM::addAthletesLookupIndex},
    {"idxStartingListsRaceRunRowIndex", "StartingLists", &Dal_QxORM::addStartingListsLookupIndex},
    {"idxNextTosRaceBibRunChannel", "NextTos", &Dal_QxORM::addNextTosLookupIndex},
    {"idxRankingsSetChannelResult", "Rankings", &Dal_QxORM::addRankingsLookupIndex, "idRankingSet"},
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

    // One line of the plan of the statement is `before` until the index is
    // added, and the plan searches the index after without reading the
    // whole table.
    static void expectSearchOnceAdded(const QString& statement, const QVector<QVariant>& values, void (*add)(),
                                      const QString& before, const QString& search)
    {
        EXPECT_TRUE(queryPlan(statement, values).split(QLatin1Char('\n')).contains(before))
            << "without the index: " << queryPlan(statement, values).toStdString();
        add();
        const QString plan = queryPlan(statement, values);
        EXPECT_TRUE(plan.contains(search)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN "))) << plan.toStdString();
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

        exec(QStringLiteral("CREATE INDEX [%1] ON [%2] ([%3])")
                 .arg(name, QLatin1String(index.table), QLatin1String(index.otherColumn)));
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

    expectSearchOnceAdded(statement, query.values(), &Dal_QxORM::addAthletesLookupIndex,
                          QStringLiteral("SCAN Athletes"),
                          QStringLiteral("SEARCH Athletes USING INDEX idxAthletesRaceBib (idRace=? AND BibNumber=?)"));

    Dal_QxORM::KeyedCollection<QVariant, std::shared_ptr<Dal_QxORM::Athletes>> found;
    Dal_QxORM::Dao::fetchByQuery(query, found);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.getByIndex(0)->getBibNumber(), 7);
}

// Whether a bib's row is already in a next-to list, asked for every bib
// expected at every pass of the lists' computation.
TEST_F(LookupIndexes, TheNextToOfABibQuerySearchesTheNextTosIndex)
{
    insertRace(RaceKey);
    for (int bib = 1; bib <= 50; ++bib)
        exec(QStringLiteral("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel) "
                            "VALUES (lower(hex(randomblob(16))), ?, ?, ?, 1, 65535)"),
             {RaceKey, bib, bib});
    const QString table = Dal_QxORM::NextTos::table_name() + QLatin1Char('.');
    Dal_QxORM::QueryBuilder query;
    query.where(table + QStringLiteral("idRace")).isEqualTo(RaceKey);
    query.and_(table + QStringLiteral("BibNumber")).isEqualTo(7);
    query.and_(table + QStringLiteral("Run")).isEqualTo(1);
    query.and_(table + QStringLiteral("LogicalChannel")).isEqualTo(65535);
    const QString statement = Dal_QxORM::NextTos::description().selectStatement() + query.text();

    expectSearchOnceAdded(statement, query.values(), &Dal_QxORM::addNextTosLookupIndex,
                          QStringLiteral("SCAN NextTos"),
                          QStringLiteral("SEARCH NextTos USING INDEX idxNextTosRaceBibRunChannel (idRace=? AND "
                                         "BibNumber=? AND Run=? AND LogicalChannel=?)"));
}

// The run's highest row index, asked before every starting-list entry
// imported or uploaded without one, as the starting lists' data access asks
// for it. The file's own index on the starting lists cannot answer it: a
// new file's reads every entry of the run, and a file brought up from an
// older version holds only the entries with a bib in it, so the whole
// table is read (a maximum read in full is still named a SEARCH, without
// index).
TEST_F(LookupIndexes, TheHighestRowIndexOfARunSearchesTheStartingListsIndex)
{
    struct FileIndexCase {
        const char* name;
        const char* definition;
        const char* before;
    };
    const FileIndexCase fileIndexes[] = {
        {"as a new file has it",
         "CREATE UNIQUE INDEX [idxStartingLists] ON [StartingLists] ([idRace] ASC, [Run] ASC, [BibNumber] ASC)",
         "SEARCH StartingLists USING INDEX idxStartingLists (idRace=? AND Run=?)"},
        {"as an older file brought up has it",
         "CREATE UNIQUE INDEX [idxStartingLists] ON [StartingLists] ([idRace], [Run], [BibNumber]) "
         "WHERE [BibNumber] IS NOT NULL AND [BibNumber] <> 0",
         "SEARCH StartingLists"},
    };
    insertRace(RaceKey);
    const QString otherRace = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    insertRace(otherRace);
    for (int row = 1; row <= 50; ++row) {
        const QString insert =
            QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                           "VALUES (lower(hex(randomblob(16))), ?, ?, ?, ?)");
        exec(insert, {RaceKey, row, 1 + row % 2, row});
        exec(insert, {otherRace, row, 1, 100 + row});
    }
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, Run, RowIndex) "
                        "VALUES (lower(hex(randomblob(16))), ?, 1, 70)"),
         {RaceKey});
    const QString statement = QStringLiteral("SELECT MAX(RowIndex) FROM StartingLists WHERE idRace=? AND Run=?");

    for (const FileIndexCase& fileIndex : fileIndexes) {
        SCOPED_TRACE(fileIndex.name);
        exec(QStringLiteral("DROP INDEX IF EXISTS [idxStartingListsRaceRunRowIndex]"));
        exec(QStringLiteral("DROP INDEX [idxStartingLists]"));
        exec(QString::fromLatin1(fileIndex.definition));
        expectSearchOnceAdded(statement, {RaceKey, 1}, &Dal_QxORM::addStartingListsLookupIndex,
                              QString::fromLatin1(fileIndex.before),
                              QStringLiteral("SEARCH StartingLists USING COVERING INDEX "
                                             "idxStartingListsRaceRunRowIndex (idRace=? AND Run=?)"));
        EXPECT_EQ(scalar(statement, {RaceKey, 1}).toInt(), 70) << "an entry without bib counts too";
        EXPECT_EQ(scalar(statement, {RaceKey, 2}).toInt(), 49);
        EXPECT_TRUE(scalar(statement, {RaceKey, 3}).isNull());
    }
}

} // namespace
