/*
 * Compares the schema and the seed rows of a newly created database with literal expectations.
 * SetUp opens the connection pool, which creates the file, and closes it again; the tests then
 * query the file through sqlite3(), which returns text with "|" between columns and a line break
 * between rows. The ForeignKeys table feeds two tests, the one on the keys and the one on the
 * trigger names, so a changed key is entered once here. Other changes to the script need the
 * matching literal changed.
 */
#include "dbfixture.h"

#include <QStringList>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::RaceDatabaseTest;

namespace {

// One foreign key as SQLite reports it. The order of the array matters to the trigger test, which
// expects two triggers per entry in this order; the foreign key test sorts its lines.
struct ForeignKey {
    const char* child;
    const char* column;
    const char* parent;
    const char* parentColumn;
    const char* onDelete;
};

// In the order of the script's tables and of their keys.
const ForeignKey ForeignKeys[] = {
    {"Configurations", "idProgram", "Programs", "idProgram", "NO ACTION"},
    {"Races", "idConfiguration", "Configurations", "idConfiguration", "NO ACTION"},
    {"Events", "idRace", "Races", "idRace", "CASCADE"},
    {"DualTimerItems", "idRace", "Races", "idRace", "CASCADE"},
    {"Displayboards", "idRace", "Races", "idRace", "CASCADE"},
    {"RunDefinitions", "idRace", "Races", "idRace", "CASCADE"},
    {"NextTos", "idRace", "Races", "idRace", "CASCADE"},
    {"NextTos", "idEvent", "Events", "idEvent", "CASCADE"},
    {"Settings", "idRace", "Races", "idRace", "CASCADE"},
    {"Groups", "idRace", "Races", "idRace", "CASCADE"},
    {"GroupBibs", "idGroup", "Groups", "idGroup", "CASCADE"},
    {"Points", "idRace", "Races", "idRace", "CASCADE"},
    {"Athletes", "idRace", "Races", "idRace", "CASCADE"},
    {"StartingLists", "idAthlete", "Athletes", "idAthlete", "CASCADE"},
    {"StartingLists", "idRace", "Races", "idRace", "CASCADE"},
    {"StartingListRelays", "idStartingList", "StartingLists", "idStartingList", "CASCADE"},
    {"StartingListRelays", "idAthlete", "Athletes", "idAthlete", "CASCADE"},
};

// Joins rows the way sqlite3() returns them, without a line break after the last one.
std::string lines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The schema of a new file as another SQLite client sees it.
class NewFileSchema : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        // Opening the pool is what creates the file with its schema. It is closed at once, so that
        // the tests look at what is stored in the file and not at the state of an open connection.
        Dal_QxORM::openPool();
        Dal_QxORM::closeAllDatabases();
    }
};

TEST_F(NewFileSchema, HasTheTwentyTwoTablesInScriptOrderWithTheirColumnsAndKeys)
{
    // Each entry is table, number of columns and primary key column. Events has 26, which matches
    // the 26 columns listed in the next test.
    const QStringList expected = {
        "Synchronizationes|5|idSynchronization", "Softwares|6|idSoftware", "Rankings|19|idRanking",
        "Programs|3|idProgram", "Logs|7|idLog", "HistoricalPoints|12|id", "HistoricalEvents|28|id",
        "Configurations|5|idConfiguration", "Races|9|idRace", "Events|26|idEvent",
        "DualTimerItems|8|idDualTimerItem", "Displayboards|6|idDisplayboard", "RunDefinitions|23|idRunDefinition",
        "NextTos|9|idNextTo", "Settings|4|idSetting", "Groups|9|idGroup", "GroupBibs|4|idGroupBib",
        "Points|10|idPoint", "ChangeLogs|7|id", "Athletes|14|idAthlete", "StartingLists|13|idStartingList",
        "StartingListRelays|3|idStartingListRelay",
    };
    // The join gives one row per column, so count(*) is the number of columns. The CASE is null
    // except for the key column, and max skips nulls, which leaves the key's name. Ordering by the
    // lowest rowid gives the order of creation.
    EXPECT_EQ(sqlite3("SELECT m.name, count(*), max(CASE WHEN c.pk = 1 THEN c.name END) "
                      "FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                      "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' GROUP BY m.name ORDER BY min(m.rowid);"),
              lines(expected));
}

// Each line is name, type, not-null flag and default. "LastModifiedDate|bigint|1|0" may be left
// out of an insert because it has a default; "RowIndex|bigint|1|" has none and must be supplied.
TEST_F(NewFileSchema, DeclaresTheColumnTypesNullabilityAndDefaultsOfEvents)
{
    // The persistent classes take their member types from these declared
    // types, so they are part of the schema's contract. (SQLite reports the
    // standard type names in capitals.)
    const QStringList expected = {
        "idEvent|uniqueidentifier|1|", "idRace|uniqueidentifier|1|", "LastModifiedDate|bigint|1|0",
        "RowIndex|bigint|1|", "BibNumber|bigint|1|", "Run|bigint|1|", "Ticks|bigint|0|", "TicksAux|bigint|0|",
        "PhysicalChannel|bigint|1|", "LogicalChannel|bigint|1|", "Penalty|double|0|", "RadioSpeed|bigint|0|",
        "Aux|bigint|0|", "Flag|bigint|1|", "TimeCorrection|bigint|0|", "Extra|text|0|", "Aux2|bigint|0|",
        "DeviceId|bigint|0|", "X|double|0|", "Y|double|0|", "Z|double|0|", "idSync|bigint|0|",
        "SyncOrigin|bigint|0|", "DeviceType|text|0|", "DeviceSerialNumber|text|0|", "DeviceVersionNumber|text|0|",
    };
    // The type is lowered so that the spelling of capitals does not matter, and ifnull turns a
    // missing default into empty text. The quotes around notnull are needed because NOTNULL is an
    // operator in SQLite.
    EXPECT_EQ(sqlite3("SELECT name, lower(type), \"notnull\", ifnull(dflt_value, '') FROM pragma_table_info('Events');"),
              lines(expected));
    EXPECT_EQ(sqlite3("SELECT name, type, \"notnull\" FROM pragma_table_info('Logs') WHERE name IN "
                      "('Username', 'Operation', 'EntityType', 'Message');"),
              "Username|nvarchar(20)|1\nOperation|nvarchar(50)|1\nEntityType|nvarchar(50)|0\nMessage|ntext|0");
    EXPECT_EQ(sqlite3("SELECT dflt_value FROM pragma_table_info('ChangeLogs') WHERE name = 'Timestamp';"),
              "CURRENT_TIMESTAMP");
}

// The update action is the same for all keys and is therefore fixed in the format string instead
// of being a field of the table.
TEST_F(NewFileSchema, HasTheForeignKeysWithTheirDeleteActions)
{
    QStringList expected;
    for (const ForeignKey& key : ForeignKeys)
        expected << QStringLiteral("%1|%2|%3|%4|%5|NO ACTION")
                        .arg(key.child, key.column, key.parent, key.parentColumn, key.onDelete);
    // This sorts whole lines while the query sorts column by column. The two agree as long as no
    // child table's name is the beginning of another's, because "|" sorts after the letters.
    expected.sort();
    EXPECT_EQ(sqlite3("SELECT m.name, f.\"from\", f.\"table\", f.\"to\", f.on_delete, f.on_update "
                      "FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f "
                      "WHERE m.type = 'table' ORDER BY 1, 2, 3, 4;"),
              lines(expected));
}

TEST_F(NewFileSchema, HasTheSixIndexesWithTheirColumnsAndDirections)
{
    // Each entry is index, table, unique flag and key columns. The two ranking indexes differ only
    // in the direction of Penalty, so the direction has to be part of the comparison.
    const QStringList expected = {
        "idxRankings|Rankings|0|idRankingSet,LogicalChannel,RankingGroup,Run DESC,RankingFlag,Lap,Penalty DESC,NetTime",
        "idxRankings2|Rankings|0|idRankingSet,LogicalChannel,RankingGroup,Run DESC,RankingFlag,Lap,Penalty,NetTime",
        "idxDualTimerItems|DualTimerItems|1|idRace,ItemIndex",
        "idxSettings|Settings|1|idRace,ParameterName",
        "idxGroups|Groups|1|idRace,Run,GroupIndex",
        "idxStartingLists|StartingLists|1|idRace,Run,BibNumber",
    };
    EXPECT_EQ(sqlite3("SELECT m.name, m.tbl_name, (SELECT \"unique\" FROM pragma_index_list(m.tbl_name) l "
                      "WHERE l.name = m.name), (SELECT group_concat(x.name || CASE x.desc WHEN 1 THEN ' DESC' "
                      "ELSE '' END, ',') FROM pragma_index_xinfo(m.name) x WHERE x.key = 1) "
                      "FROM sqlite_master m WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite%' ORDER BY m.rowid;"),
              lines(expected));
    // A WHERE in the stored statement would make an index partial, and a unique one would then no
    // longer cover all rows. Automatic indexes have no statement and are left out.
    EXPECT_EQ(sqlite3("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND sql LIKE '%WHERE%';"),
              "0");
}

// The 22 names written out come first, followed by two per foreign key: 22 + 2 * 17 = 56. Ordering
// by rowid compares the order of creation as well as the names.
TEST_F(NewFileSchema, HasTheFiftySixTriggersInScriptOrder)
{
    QStringList expected = {
        "PointsChangeLogsUpdateJudge", "PointsChangeLogsUpdateBibNumber", "PointsChangeLogsInsert",
        "PointsHistoricalInsert", "PointsHistoricalUpdate", "PointsChangeLogsUpdateValue",
        "PointsChangeLogsUpdateLogicCh", "PointsChangeLogsUpdateRun", "PointsChangeLogsUpdateFlag",
        "EventsChangeLogsUpdateRadioSpeed", "EventsChangeLogsUpdateAux", "EventsChangeLogsUpdateBibNumber",
        "EventsChangeLogsUpdateTicksAux", "EventsChangeLogsUpdateRun", "EventsChangeLogsUpdateFlag",
        "EventsChangeLogsUpdateTimeCorrection", "EventsChangeLogsInsert", "EventsHistoricalUpdate",
        "EventsHistoricalInsert", "EventsChangeLogsUpdateLogicalChannel", "EventsChangeLogsUpdateTicks",
        "EventsChangeLogsUpdatePenalty",
    };
    // The first entry gives fki_Configurations_idProgram_Programs_idProgram and then the same name
    // with fku.
    for (const ForeignKey& key : ForeignKeys) {
        for (const char* prefix : {"fki", "fku"})
            expected << QStringLiteral("%1_%2_%3_%4_%5").arg(prefix, key.child, key.column, key.parent, key.parentColumn);
    }
    // Checks the expectation itself, so that a key added to or dropped from the table is noticed
    // before the lists are compared.
    ASSERT_EQ(expected.size(), 56);
    EXPECT_EQ(sqlite3("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid;"), lines(expected));
}

TEST_F(NewFileSchema, HasTheGroupBibsViewAfterEverythingElse)
{
    EXPECT_EQ(sqlite3("SELECT name FROM pragma_table_info('vwGroupBibs');"), "idGroup\nBibNumber");
    // The highest rowid in sqlite_master is the object created last.
    EXPECT_EQ(sqlite3("SELECT type, name FROM sqlite_master ORDER BY rowid DESC LIMIT 1;"), "view|vwGroupBibs");
}

TEST_F(NewFileSchema, HoldsOnlyTheSeedRows)
{
    EXPECT_EQ(sqlite3("SELECT * FROM Softwares;"), "f96176d5-c8bd-425b-8642-eb7dfe617b48|QivDB|1|24|0|0");
    // group_concat joins rows as they arrive, hence the sorted inner query.
    EXPECT_EQ(sqlite3("SELECT group_concat(idProgram || ':' || RowIndex || ':' || ProgramName, ',') FROM "
                      "(SELECT * FROM Programs ORDER BY idProgram);"),
              "AS:8:Vintage Cars,DT:9:Dual Timer,GS:2:Group Start,PC:7:PC-Online,PS:4:Parallel Slalom,"
              "SI:1:Single Start,SJ:5:Show Jumping,SS:3:Simple Stopwatch,SW:6:Swimming,TL:9:Training Light,"
              "VT:10:Vintage cars Training");
    // The counts add up to 56 configurations.
    EXPECT_EQ(sqlite3("SELECT group_concat(idProgram || ':' || n, ',') FROM (SELECT idProgram, count(*) AS n "
                      "FROM Configurations GROUP BY idProgram ORDER BY idProgram);"),
              "AS:2,DT:4,GS:6,PC:5,PS:6,SI:8,SJ:2,SS:10,SW:9,TL:2,VT:2");
    // Configurations of the other editions, and names the lists show as
    // they are.
    EXPECT_EQ(sqlite3("SELECT idConfiguration, RowIndex, ConfigurationName, VersionType FROM Configurations "
                      "WHERE VersionType <> 0 OR idConfiguration IN ('SI_PU', 'SW_AS', 'SS_IP') ORDER BY 1;"),
              "SI_PU|6|Pursuit(Gundersen)|0\nSI_TW|1|Speed/Vovida|1\nSJ_AP|1|Airplane|1\nSS_BA|1|Baloon|1\n"
              "SS_IP|9|Hippodromes|0\nSW_AS|4|Automatic 2 sides + Start|0\nVT_RA|2|Race|2\nVT_TR|1|Training|2");
    // Within one program and edition every row index is used once.
    EXPECT_EQ(sqlite3("SELECT count(*) FROM (SELECT 1 FROM Configurations GROUP BY idProgram, VersionType, RowIndex "
                      "HAVING count(*) > 1);"),
              "0");
    // These are the 19 tables other than Softwares, Programs and Configurations. A count cannot be
    // negative, so a sum of 0 proves that each of them is empty.
    EXPECT_EQ(sqlite3("SELECT (SELECT count(*) FROM Synchronizationes) + (SELECT count(*) FROM Rankings) + "
                      "(SELECT count(*) FROM Logs) + (SELECT count(*) FROM HistoricalPoints) + "
                      "(SELECT count(*) FROM HistoricalEvents) + (SELECT count(*) FROM Races) + "
                      "(SELECT count(*) FROM Events) + (SELECT count(*) FROM DualTimerItems) + "
                      "(SELECT count(*) FROM Displayboards) + (SELECT count(*) FROM RunDefinitions) + "
                      "(SELECT count(*) FROM NextTos) + (SELECT count(*) FROM Settings) + "
                      "(SELECT count(*) FROM Groups) + (SELECT count(*) FROM GroupBibs) + "
                      "(SELECT count(*) FROM Points) + (SELECT count(*) FROM ChangeLogs) + "
                      "(SELECT count(*) FROM Athletes) + (SELECT count(*) FROM StartingLists) + "
                      "(SELECT count(*) FROM StartingListRelays);"),
              "0");
}

// The journal mode can be checked from another client because write-ahead logging is recorded in
// the file itself, unlike settings that last as long as a connection.
TEST_F(NewFileSchema, IsInWriteAheadLogModeAndPassesTheIntegrityChecks)
{
    EXPECT_EQ(sqlite3("PRAGMA journal_mode;"), "wal");
    EXPECT_EQ(sqlite3("PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(sqlite3("PRAGMA foreign_key_check;"), "");
}
