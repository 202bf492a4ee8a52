/*
 * Drives a freshly created race database through plain SQL and checks how its triggers, foreign
 * keys, unique indexes and group view respond. Each test starts with one race row keyed 'race' and
 * adds the child rows it needs. Statements that have to succeed go through exec, while failure
 * hands back the error text of one that may be refused, empty when it was accepted. The outcome is
 * then read back with count, scalar and column.
 */
#include "dbfixture.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::RaceDatabaseTest;

// What the schema enforces and records on the connection that opened (and
// bootstrapped) a new file: the user-interface thread's one.
class SchemaRules : public RaceDatabaseTest
{
protected:
    // The order matters: the race can be inserted only after opening the pool has created its
    // table.
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
        insertRace(QStringLiteral("race"));
    }

    // The table name is spliced into the statement because SQL cannot bind an identifier as a
    // parameter, so pass literal names only.
    static qlonglong count(const QString& table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

    // Joins the first column of the result rows with commas, so that a whole result compares with
    // one literal. A result without rows gives an empty string. Statements that can return several
    // rows need an ORDER BY, since SQLite promises no order without one.
    static QString column(const QString& statement)
    {
        QSqlQuery query = exec(statement);
        QStringList values;
        while (query.next())
            values << (query.isNull(0) ? QStringLiteral("NULL") : query.value(0).toString());
        return values.join(QLatin1Char(','));
    }
};

TEST_F(SchemaRules, DeletingARaceCascadesToEveryRowOfItButKeepsTheHistory)
{
    insertEvent(QStringLiteral("event"), QStringLiteral("race"));
    exec("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent) "
         "VALUES ('next', 'race', 1, 7, 1, 0, 'event')");
    exec("INSERT INTO DualTimerItems VALUES ('item', 'race', 1, 1, 1, 0, 0, 0)");
    exec("INSERT INTO Displayboards (idDisplayboard, idRace, RowIndex, DisplayboardIndex) VALUES ('board', 'race', 1, 1)");
    exec("INSERT INTO RunDefinitions (idRunDefinition, idRace, Run) VALUES ('run', 'race', 1)");
    exec("INSERT INTO Settings VALUES ('setting', 'race', 'Name', 'Value')");
    exec("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES ('group', 'race', 1, 1)");
    // This row names its group but no race, so it vanishes only if the cascade runs on from the
    // race through the group.
    exec("INSERT INTO GroupBibs VALUES ('bibs', 'group', 1, 9)");
    exec("INSERT INTO Points (idPoint, idRace, RowIndex, Value) VALUES ('point', 'race', 1, 8.5)");
    exec("INSERT INTO Athletes (idAthlete, idRace, BibNumber) VALUES ('athlete', 'race', 7)");
    exec("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run) "
         "VALUES ('start', 'race', 'athlete', 7, 1)");
    // Also two levels down: it hangs on the starting list row and the athlete, not on the race
    // itself.
    exec("INSERT INTO StartingListRelays VALUES ('relay', 'start', 'athlete')");

    exec("DELETE FROM Races WHERE idRace = 'race'");

    for (const char* table : {"Races", "Events", "NextTos", "DualTimerItems", "Displayboards", "RunDefinitions",
                              "Settings", "Groups", "GroupBibs", "Points", "Athletes", "StartingLists",
                              "StartingListRelays"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(count("HistoricalEvents"), 1);
    EXPECT_EQ(count("HistoricalPoints"), 1);
    // Inserting the event logged 11 columns and inserting the point 6, which makes 17. The other
    // inserts and the cascade add no entry, so a newly watched column on either table changes this
    // sum.
    EXPECT_EQ(count("ChangeLogs"), 11 + 6);
}

TEST_F(SchemaRules, DeletingAnEventOrAnAthleteCascadesToTheRowsThatPointToIt)
{
    insertEvent(QStringLiteral("event"), QStringLiteral("race"));
    exec("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent) "
         "VALUES ('next', 'race', 1, 7, 1, 0, 'event')");
    exec("INSERT INTO Athletes (idAthlete, idRace) VALUES ('athlete', 'race')");
    exec("INSERT INTO StartingLists (idStartingList, idRace, idAthlete) VALUES ('start', 'race', 'athlete')");
    // The relay row names the athlete directly and also through its starting list row.
    exec("INSERT INTO StartingListRelays VALUES ('relay', 'start', 'athlete')");

    exec("DELETE FROM Events");
    exec("DELETE FROM Athletes");

    EXPECT_EQ(count("NextTos"), 0);
    EXPECT_EQ(count("StartingLists"), 0);
    EXPECT_EQ(count("StartingListRelays"), 0);
    // Cascades run from parent to child only, so the race outlives its event and athlete.
    EXPECT_EQ(count("Races"), 1);
}

TEST_F(SchemaRules, AProgramOrConfigurationInUseCannotBeDeleted)
{
    // Unlike the children of a race, rows that refer to these two tables block the delete instead
    // of going with it.
    EXPECT_NE(failure("DELETE FROM Configurations WHERE idConfiguration = 'SI_AS'"), QString());
    EXPECT_NE(failure("DELETE FROM Programs WHERE idProgram = 'SI'"), QString());
    // The refused deletes left the new file's 56 configurations alone. Adding a configuration to
    // the bootstrap changes this number.
    EXPECT_EQ(count("Configurations"), 56);
}

TEST_F(SchemaRules, ForeignKeyTriggersRefuseRowsWithoutParentAndPassNullForOptionalParents)
{
    struct Case {
        const char* statement;
        const char* error; // empty: accepted
    };
    // The cases run in order on one database and build on each other: 's2' is accepted with a NULL
    // athlete and then serves as the valid parent of 'r1', so the relay is refused for its
    // athlete, constraint FK_StartingListRelays_1_0, and not for its starting list.
    const Case cases[] = {
        {"INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, PhysicalChannel, LogicalChannel, Flag) "
         "VALUES ('e2', 'nowhere', 1, 1, 1, 0, 0, 0)",
         "Insert on table Events violates foreign key constraint FK_Events_0_0"},
        {"UPDATE Races SET idConfiguration = 'XX_XX'",
         "Update on table Races violates foreign key constraint FK_Races_0_0"},
        {"INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent) "
         "VALUES ('n1', 'race', 1, 1, 1, 0, 'missing')",
         "Insert on table NextTos violates foreign key constraint FK_NextTos_1_0"},
        {"INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent) "
         "VALUES ('n2', 'race', 1, 1, 1, 0, NULL)",
         ""},
        {"INSERT INTO StartingLists (idStartingList, idRace, idAthlete) VALUES ('s1', 'race', 'missing')",
         "Insert on table StartingLists violates foreign key constraint FK_StartingLists_0_0"},
        {"INSERT INTO StartingLists (idStartingList, idRace, idAthlete) VALUES ('s2', 'race', NULL)", ""},
        {"INSERT INTO GroupBibs VALUES ('b1', 'missing', 1, 2)",
         "Insert on table GroupBibs violates foreign key constraint FK_GroupBibs_0_0"},
        {"INSERT INTO StartingListRelays VALUES ('r1', 's2', 'missing')",
         "Insert on table StartingListRelays violates foreign key constraint FK_StartingListRelays_1_0"},
    };
    for (const Case& c : cases) {
        const QString error = failure(c.statement);
        // An empty expected error selects the accepted branch. For refusals only the start of the
        // text is compared, so anything that follows the trigger's message does not matter.
        if (*c.error)
            EXPECT_TRUE(error.startsWith(c.error)) << c.statement << ": " << error.toStdString();
        else
            EXPECT_EQ(error, QString()) << c.statement;
    }
}

TEST_F(SchemaRules, AnUpdateOfAnOrphanedRowIsRefusedWhateverColumnItSets)
{
    insertEvent(QStringLiteral("event"), QStringLiteral("race"));
    exec("PRAGMA foreign_keys = OFF");
    exec("DELETE FROM Races");
    exec("PRAGMA foreign_keys = ON");
    // SQLite's own check looks at a child row only when its key column changes. The trigger looks
    // at the parent on an update of Extra too, hence its message here.
    EXPECT_TRUE(failure("UPDATE Events SET Extra = 'x'")
                    .startsWith("Update on table Events violates foreign key constraint FK_Events_0_0"));
}

TEST_F(SchemaRules, InsertingAnEventLogsElevenColumnsAndOneHistoryRow)
{
    insertEvent(QStringLiteral("event"), QStringLiteral("race"), 12);
    EXPECT_EQ(column("SELECT ColumnName FROM ChangeLogs ORDER BY id"),
              "BibNumber,Run,Ticks,TicksAux,LogicalChannel,Penalty,RadioSpeed,Aux,Flag,TimeCorrection,Extra");
    // Values line up with the names above, from BibNumber 12 to Extra NULL. Columns without a
    // value are logged as well, so an insert gives eleven entries whatever it fills in.
    EXPECT_EQ(column("SELECT NewValue FROM ChangeLogs ORDER BY id"), "12,1,50000,NULL,0,NULL,NULL,NULL,0,NULL,NULL");
    EXPECT_EQ(scalar("SELECT count(*) FROM ChangeLogs WHERE OldValue IS NULL AND idEntity = 'event' "
                     "AND TableName = 'Events'").toInt(),
              11);
    // Numbers land in the text columns as text.
    EXPECT_EQ(scalar("SELECT typeof(NewValue) FROM ChangeLogs WHERE ColumnName = 'BibNumber'").toString(), "text");
    // In SQL, joining text with a NULL gives NULL, so this also proves that none of the four
    // history columns is empty.
    EXPECT_EQ(column("SELECT idEvent || ' ' || BibNumber || ' ' || Ticks || ' ' || LastModifiedDate "
                     "FROM HistoricalEvents"),
              "event 12 50000 0");
    // Only the shape is checked, date and time to the second without a zone, because the moment
    // itself varies from run to run.
    EXPECT_TRUE(scalar("SELECT Timestamp FROM ChangeLogs LIMIT 1")
                    .toString()
                    .contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")));
}

TEST_F(SchemaRules, UpdatingAnEventLogsEveryWatchedColumnItNamesAndKeepsTheNewState)
{
    insertEvent(QStringLiteral("event"), QStringLiteral("race"), 12);
    // Clears what the insert recorded, so that the counts below belong to the updates alone.
    exec("DELETE FROM ChangeLogs");
    exec("DELETE FROM HistoricalEvents");

    // Named columns are logged even when their value stays.
    exec("UPDATE Events SET BibNumber = 12, Run = 2, Flag = 0, RowIndex = 5");
    // Run really changes from 1 to 2, BibNumber and Flag are set to what they were, and RowIndex
    // is not watched and leaves no entry.
    EXPECT_EQ(column("SELECT ColumnName || ':' || OldValue || '>' || NewValue FROM ChangeLogs ORDER BY ColumnName"),
              "BibNumber:12>12,Flag:0>0,Run:1>2");
    // One statement gives one history row, however many columns it sets, and the row holds the
    // values after the update.
    EXPECT_EQ(column("SELECT Run || '/' || RowIndex FROM HistoricalEvents"), "2/5");

    // Columns nobody watches reach the history only.
    exec("UPDATE Events SET PhysicalChannel = 3, DeviceType = 'pod'");
    // Still the three entries of the first update.
    EXPECT_EQ(count("ChangeLogs"), 3);
    EXPECT_EQ(column("SELECT PhysicalChannel || DeviceType FROM HistoricalEvents ORDER BY id DESC LIMIT 1"), "3pod");
}

// Points differ from events here: an update stores the old state in the history, not the new one.
TEST_F(SchemaRules, PointsKeepTheirFirstStateAndTheStateBeforeEachUpdate)
{
    exec("INSERT INTO Points (idPoint, idRace, RowIndex, BibNumber, Run, LogicCh, Judge, Flag, Value, Extra) "
         "VALUES ('point', 'race', 1, 4, 1, 0, 2, 0, 7.5, 'note')");
    EXPECT_EQ(column("SELECT ColumnName FROM ChangeLogs ORDER BY id"), "BibNumber,Run,LogicCh,Judge,Flag,Value");

    exec("UPDATE Points SET Value = 9");
    // The insert logged its six entries with a NULL OldValue, so the filter leaves the update. The
    // 9 comes back as 9.0 because the column holds real numbers.
    EXPECT_EQ(column("SELECT ColumnName || ':' || OldValue || '>' || NewValue FROM ChangeLogs "
                     "WHERE OldValue IS NOT NULL"),
              "Value:7.5>9.0");
    // The first row comes from the insert and the second from the update, which saved 7.5 before 9
    // replaced it. Extra stays NULL in the history although the point was inserted with 'note';
    // without ifnull that NULL would swallow the whole joined text.
    EXPECT_EQ(column("SELECT Value || ' ' || ifnull(Extra, 'NULL') FROM HistoricalPoints ORDER BY id"),
              "7.5 NULL,7.5 NULL");
}

TEST_F(SchemaRules, UniqueIndexesRefuseDuplicatesButNotMissingBibNumbers)
{
    struct Case {
        const char* first;
        const char* second;
        bool refused;
    };
    // Each row has a key of its own, so a refusal comes from the other columns and not from the
    // primary key. Bib number 0 is a value like any other and collides, whereas SQLite treats
    // NULLs in a unique index as distinct. The same bib in another run is allowed.
    const Case cases[] = {
        {"INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('a', 'race', 0, 1)",
         "INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('b', 'race', 0, 1)", true},
        {"INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('c', 'race', NULL, 1)",
         "INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('d', 'race', NULL, 1)", false},
        {"INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('e', 'race', 5, 1)",
         "INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('f', 'race', 5, 2)", false},
        {"INSERT INTO Settings VALUES ('s1', 'race', 'Name', '1')",
         "INSERT INTO Settings VALUES ('s2', 'race', 'Name', '2')", true},
        {"INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES ('g1', 'race', 1, 1)",
         "INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES ('g2', 'race', 1, 1)", true},
        {"INSERT INTO DualTimerItems VALUES ('d1', 'race', 1, 1, 3, 0, 0, 0)",
         "INSERT INTO DualTimerItems VALUES ('d2', 'race', 2, 2, 3, 0, 0, 0)", true},
    };
    for (const Case& c : cases) {
        exec(c.first);
        EXPECT_EQ(failure(c.second).contains("UNIQUE constraint failed"), c.refused) << c.second;
    }
}

// The ranges 1 to 3 and 2 to 5 of 'g1' overlap, yet bibs 2 and 3 appear once, giving 1 to 5.
TEST_F(SchemaRules, GroupBibsViewListsEveryBibOfEachRangeOnce)
{
    exec("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES ('g1', 'race', 1, 1)");
    exec("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES ('g2', 'race', 1, 2)");
    exec("INSERT INTO GroupBibs VALUES ('a', 'g1', 1, 3)");
    exec("INSERT INTO GroupBibs VALUES ('b', 'g1', 2, 5)");
    exec("INSERT INTO GroupBibs VALUES ('c', 'g2', 7, 7)");
    // A range whose end lies below its start counts as its first bib alone: 9 is listed, 4 to 8
    // are not.
    exec("INSERT INTO GroupBibs VALUES ('d', 'g2', 9, 4)");
    EXPECT_EQ(column("SELECT idGroup || ':' || BibNumber FROM vwGroupBibs ORDER BY idGroup, BibNumber"),
              "g1:1,g1:2,g1:3,g1:4,g1:5,g2:7,g2:9");
}
