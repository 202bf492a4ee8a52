/*
 * Assembles the SQL script of one release from two sources and can run it into a new SQLite file.
 * The bootstrap statements are filtered by object name, and what the filter drops is generated
 * instead from the release number given at construction. statements() joins both into one
 * transaction whose order matters: tables, then seed rows, then indexes and triggers. build() runs
 * that list on a temporary connection and stops at the first failing statement. A name in the
 * filter and the code that generates its replacement belong together, so a change to one usually
 * needs a change to the other.
 */
#pragma once

// Race database files as earlier releases of the program left them, built by
// hand for the migration tests. What never changed is taken from today's
// bootstrap script; the tables, seed rows, indexes and event triggers that
// later releases changed are written out here as each release had them.

#include "db/bootstrapscript.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVersionNumber>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {

class HistoricalSchema
{
public:
    // The version needs three segments. Qt sorts 1.4 before 1.4.0, so a two-segment 1.4 would fail
    // since(4) and get the tables of 1.3.
    explicit HistoricalSchema(const QVersionNumber& version) : m_version(version) {}

    // Every statement that builds a file of the release, with its version
    // row.
    QStringList statements() const
    {
        // Two lists, because kept tables must exist before the seed rows go in (Programs is one of
        // them), while kept indexes and triggers may sit on tables that only tables() creates.
        // Within each list the script's order is kept.
        QStringList keptTables;
        QStringList keptOthers;
        for (const QString& statement : bootstrap()) {
            // A statement the name pattern does not recognise gives an empty name and is dropped
            // without notice, so an object added to the script in another form would be missing
            // from the built file.
            const QString object = objectName(statement);
            if (object.isEmpty() || isSeedRow(statement) || isRewritten(object) || namesALaterTable(object))
                continue;
            (statement.startsWith(QLatin1String("CREATE TABLE")) ? keptTables : keptOthers) << statement;
        }
        // Seed rows come before the triggers, so no trigger fires on them, and after both groups
        // of tables, since Configurations rows refer to Programs. Tables may name a parent created
        // further down: SQLite does not look up a foreign key's table when it creates the child.
        return QStringList{QStringLiteral("BEGIN TRANSACTION")} + keptTables + tables() + seedRows() + keptOthers
               + indexes() + eventTriggers() + QStringList{QStringLiteral("COMMIT")};
    }

    // Builds the file at path on a connection of its own; extra statements
    // run after the schema (data of the file, or damage to it).
    void build(const QString& path, const QStringList& extra = {}) const
    {
        // Qt keeps connections in a registry shared by the whole process, and adding one under a
        // name in use replaces the first. A fresh UUID lets several files be built in one test.
        const QString name = QStringLiteral("historical-") + QUuid::createUuid().toString();
        {
            // The inner block ends the life of the handle and its queries before removeDatabase(),
            // which needs a connection nobody uses any more.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            // ASSERT_TRUE returns from the function it stands in, which is why build() returns
            // void. The calling test goes on after a failure unless it checks for one itself.
            ASSERT_TRUE(database.open());
            // The extra statements follow the COMMIT, so each takes effect on its own unless they
            // open a transaction. The release's triggers exist by then and fire on rows that extra
            // inserts.
            for (const QString& statement : statements() + extra) {
                QSqlQuery query(database);
                // The SQLite driver takes one statement per exec(), hence a list instead of one
                // script text. A trigger with semicolons in its body still counts as one
                // statement.
                ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << "\n"
                                                   << query.lastError().text().toStdString();
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    // Compares with the first revision of a 1.x release: 1.14.2 passes since(14) but not
    // since(15), and a version below 1.0.0 passes none of them.
    bool since(int minor) const { return m_version >= QVersionNumber(1, minor, 0); }

    static QStringList bootstrap()
    {
        // The script is a Qt resource, so it has to be linked into the test program. EXPECT is
        // used because a function that returns a value cannot use ASSERT; if opening fails, the
        // text read is empty and the test is already marked failed.
        QFile script(QStringLiteral(":/QivDB.sql"));
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        return Dal_QxORM::bootstrapStatements(QString::fromUtf8(script.readAll()));
    }

    // The bracketed name a statement creates or fills; empty for others.
    static QString objectName(const QString& statement)
    {
        // Matches only at the start, with single spaces, capitals and a bracketed name. "CREATE
        // UNIQUE INDEX [idxStartingLists] ON [StartingLists] ..." gives idxStartingLists, the
        // index and not its table.
        static const QRegularExpression name(
            QStringLiteral("^(?:CREATE (?:UNIQUE )?(?:TABLE|INDEX|TRIGGER|VIEW)|INSERT INTO) \\[(\\w+)\\]"));
        return name.match(statement).captured(1);
    }

    static bool isRewritten(const QString& object)
    {
        // Whole names are compared, so listing a table does not drop its indexes or triggers;
        // those need entries of their own or stay as the script has them. Synchronizationes has no
        // replacement below, so no built file contains it.
        static const QStringList rewritten = {
            "Synchronizationes", "Softwares", "Configurations", "Rankings", "HistoricalEvents", "Races",
            "Events", "DualTimerItems", "Displayboards", "RunDefinitions", "NextTos", "StartingLists",
            "idxDualTimerItems", "idxStartingLists", "EventsHistoricalInsert", "EventsHistoricalUpdate",
            "EventsChangeLogsInsert", "EventsChangeLogsUpdateTimeCorrection"};
        return rewritten.contains(object);
    }

    // Drops the script's rows for kept tables too, so seedRows() has to supply whatever rows a
    // release needs, those of Programs included.
    static bool isSeedRow(const QString& statement) { return statement.startsWith(QLatin1String("INSERT")); }

    // Triggers and indexes of a table the release did not have yet.
    bool namesALaterTable(const QString& object) const
    {
        // Looks for the table's name inside the object's name. At 1.10 a kept trigger with
        // DualTimerItems in its name is left out, because tables() creates that table from 1.11
        // and the trigger could not be created without it. The limits here must match those in
        // tables().
        return (object.contains(QLatin1String("DualTimerItems")) && !since(11))
               || (object.contains(QLatin1String("NextTos")) && m_version < QVersionNumber(1, 0, 0));
    }

    static QString table(const QString& name, QStringList columns, const QStringList& constraints)
    {
        // SQLite wants table constraints after the last column, so they are appended to the
        // columns, which are passed by value for that reason. With no constraints the list is just
        // the columns, as for HistoricalEvents.
        return QStringLiteral("CREATE TABLE [%1] (\n  %2\n)").arg(name, (columns << constraints).join("\n, "));
    }

    static QString primaryKey(const QString& table, const QString& key)
    {
        // For Events and idEvent this gives CONSTRAINT [sqlite_autoindex_Events_1] PRIMARY KEY
        // ([idEvent]).
        return QStringLiteral("CONSTRAINT [sqlite_autoindex_%1_1] PRIMARY KEY ([%2])").arg(table, key);
    }

    static QString cascadeToRaces(const QString& table)
    {
        // Fits only a table with an idRace column. SQLite applies the cascade only on connections
        // that have foreign keys switched on.
        return QStringLiteral("CONSTRAINT [FK_%1_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE "
                              "CASCADE ON UPDATE NO ACTION")
            .arg(table);
    }

    // The event columns of a release, after the key and race.
    QStringList eventColumns() const
    {
        // Events, HistoricalEvents and the history triggers all take their columns from here,
        // which keeps them in step. Each definition must begin with its bracketed name, because
        // eventColumnName() cuts the name out of it.
        QStringList columns = {"[RowIndex] bigint NOT NULL", "[BibNumber] bigint NOT NULL", "[Run] bigint NOT NULL",
                               "[Ticks] bigint NULL", "[TicksAux] bigint NULL", "[PhysicalChannel] bigint NOT NULL",
                               "[LogicalChannel] bigint NOT NULL", "[Penalty] double NULL",
                               "[RadioSpeed] bigint NULL", "[Aux] bigint NULL", "[Flag] bigint NOT NULL",
                               "[Extra] text NULL"};
        // Later columns go at the end: 12 columns at 1.0, 13 from 1.1 and 15 from 1.14.
        if (since(1))
            columns << "[TimeCorrection] bigint NULL";
        if (since(14))
            columns << "[Aux2] bigint NULL" << "[DeviceId] bigint NULL";
        return columns;
    }

    QStringList tables() const
    {
        QStringList tables;
        tables << table("Softwares",
                        {"[idSoftware] uniqueidentifier NOT NULL", "[SoftwareName] text NOT NULL",
                         "[MajorVersion] bigint NOT NULL", "[MinorVersion] bigint NOT NULL",
                         "[RevisionVersion] bigint NOT NULL", "[BuildVersion] bigint NOT NULL"},
                        {primaryKey("Softwares", "idSoftware")});
        QStringList rankings = {"[idRanking] uniqueidentifier NOT NULL", "[idRankingSet] uniqueidentifier NOT NULL",
                                "[BibNumber] bigint NOT NULL", "[Run] bigint NOT NULL",
                                "[LogicalChannel] bigint NOT NULL", "[Heat] bigint NULL", "[Sex] text NULL",
                                "[Category] text NULL", "[Challenge] bigint NULL", "[RankingGroup] bigint NULL",
                                "[Lap] bigint DEFAULT (0) NOT NULL", "[Penalty] double DEFAULT (0) NOT NULL",
                                "[NetTime] bigint DEFAULT (0) NOT NULL", "[EventTime] bigint DEFAULT (0) NOT NULL",
                                "[EventIndex] bigint NULL", "[RankingFlag] bigint DEFAULT (0) NOT NULL",
                                "[Flag] bigint DEFAULT (0) NOT NULL"};
        if (since(6))
            rankings << "[RankingPenalty] double NOT NULL DEFAULT 0" << "[RankingNetTime] bigint NOT NULL DEFAULT 0";
        tables << table("Rankings", rankings, {primaryKey("Rankings", "idRanking")});
        // SQLite fills id and Timestamp itself, so the history triggers do not name them. Without
        // a foreign key to Races, the history of a race stays when the race is deleted.
        tables << table("HistoricalEvents",
                        QStringList{"[id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL",
                                    "[Timestamp] timestamp DEFAULT (CURRENT_TIMESTAMP) NOT NULL",
                                    "[idEvent] uniqueidentifier NOT NULL", "[idRace] uniqueidentifier NOT NULL"}
                            + eventColumns(),
                        {});
        QStringList configurations = {"[idConfiguration] text NOT NULL", "[idProgram] text NOT NULL",
                                      "[RowIndex] bigint NOT NULL", "[ConfigurationName] text NOT NULL"};
        // The Configurations rows are inserted without column names, so this fifth column and the
        // fifth value written in seedRows() must start at the same release.
        if (since(21))
            configurations << "[VersionType] bigint DEFAULT 0 NOT NULL";
        tables << table("Configurations", configurations,
                        {primaryKey("Configurations", "idConfiguration"),
                         "CONSTRAINT [FK_Configurations_0_0] FOREIGN KEY ([idProgram]) REFERENCES [Programs] "
                         "([idProgram]) ON DELETE NO ACTION ON UPDATE NO ACTION"});
        QStringList races = {"[idRace] uniqueidentifier NOT NULL", "[idConfiguration] text NOT NULL",
                             "[Category] text NULL", "[RaceName] text NOT NULL", "[Sex] text NULL",
                             "[RaceDate] datetime NULL", "[Place] text NULL"};
        if (since(21))
            races << "[SessionId] text" << "[Operator] text";
        tables << table("Races", races,
                        {primaryKey("Races", "idRace"),
                         "CONSTRAINT [FK_Races_0_0] FOREIGN KEY ([idConfiguration]) REFERENCES [Configurations] "
                         "([idConfiguration]) ON DELETE NO ACTION ON UPDATE NO ACTION"});
        tables << table("Events",
                        QStringList{"[idEvent] uniqueidentifier NOT NULL", "[idRace] uniqueidentifier NOT NULL"}
                            + eventColumns(),
                        {primaryKey("Events", "idEvent"), cascadeToRaces("Events")});
        // The table starts at 1.11, its unique index only at 1.12; indexes() adds that one.
        if (since(11))
            tables << table("DualTimerItems",
                            {"[idDualTimerItem] uniqueidentifier NOT NULL", "[idRace] uniqueidentifier NOT NULL",
                             "[QueueIndex] int NOT NULL", "[RowIndex] int NOT NULL", "[ItemIndex] int NOT NULL",
                             "[StartTimerValue] int NOT NULL", "[TimerValue] int NULL", "[IsArrived] bool NULL"},
                            {primaryKey("DualTimerItems", "idDualTimerItem"), cascadeToRaces("DualTimerItems")});
        QStringList displayboards = {"[idDisplayboard] uniqueidentifier NOT NULL", "[idRace] uniqueidentifier NOT NULL",
                                     "[RowIndex] bigint NOT NULL", "[DisplayboardIndex] bigint NOT NULL"};
        // Four columns up to 1.3, five from 1.4 and six from 1.18.
        if (since(4))
            displayboards << "[IPAddress] text NULL";
        if (since(18))
            displayboards << "[Data] bigint";
        tables << table("Displayboards", displayboards,
                        {primaryKey("Displayboards", "idDisplayboard"), cascadeToRaces("Displayboards")});
        QStringList runDefinitions = {"[idRunDefinition] uniqueidentifier NOT NULL",
                                      "[idRace] uniqueidentifier NOT NULL", "[Run] bigint NOT NULL",
                                      "[Heat] bigint NULL", "[RaceLength] bigint NULL", "[EventName] text NULL",
                                      "[Sex] text NULL", "[Style] text NULL", "[Category] text NULL",
                                      "[IsRelay] bit NULL"};
        for (int lane = 1; lane <= 10; ++lane)
            runDefinitions << QStringLiteral("[Lane%1] bigint NULL").arg(lane);
        runDefinitions << "[StartTime] text NULL" << "[Note] text NULL";
        if (since(3))
            runDefinitions << "[Extra] text NULL";
        tables << table("RunDefinitions", runDefinitions,
                        {primaryKey("RunDefinitions", "idRunDefinition"), cascadeToRaces("RunDefinitions")});
        // The same limit as in namesALaterTable(), which drops the kept objects of this table
        // below 1.0.0. The two foreign keys carry no constraint name, so cascadeToRaces() is not
        // used for them.
        if (m_version >= QVersionNumber(1, 0, 0)) {
            QStringList nextTos = {"[idNextTo] uniqueidentifier NOT NULL", "[idRace] uniqueidentifier NOT NULL",
                                   "[RowIndex] bigint NOT NULL", "[BibNumber] bigint NOT NULL", "[Run] bigint NOT NULL",
                                   "[LogicalChannel] bigint NOT NULL", "[idEvent] uniqueidentifier NULL",
                                   "[Flag] bigint NULL"};
            if (since(7))
                nextTos << "[Ticks] bigint";
            tables << table("NextTos", nextTos,
                            {primaryKey("NextTos", "idNextTo"),
                             "FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO "
                             "ACTION",
                             "FOREIGN KEY ([idEvent]) REFERENCES [Events] ([idEvent]) ON DELETE CASCADE ON UPDATE NO "
                             "ACTION"});
        }
        QStringList startingLists = {"[idStartingList] uniqueidentifier NOT NULL",
                                     "[idRace] uniqueidentifier NOT NULL", "[idAthlete] uniqueidentifier NULL",
                                     "[BibNumber] bigint NULL", "[Run] bigint NULL", "[Heat] bigint NULL",
                                     "[Lane] bigint NULL", "[RowIndex] bigint NULL", "[Notes] text NULL",
                                     "[StartTime] datetime NULL"};
        if (since(13))
            startingLists << "[Gap] datetime" << "[Aux] bigint" << "[Reference] bigint";
        // cascadeToRaces() names its key FK_StartingLists_0_0, which the athlete key above already
        // uses, so the race key is renamed to FK_StartingLists_1_0.
        tables << table("StartingLists", startingLists,
                        {primaryKey("StartingLists", "idStartingList"),
                         "CONSTRAINT [FK_StartingLists_0_0] FOREIGN KEY ([idAthlete]) REFERENCES [Athletes] "
                         "([idAthlete]) ON DELETE CASCADE ON UPDATE NO ACTION",
                         cascadeToRaces("StartingLists").replace("FK_StartingLists_0_0", "FK_StartingLists_1_0")});
        return tables;
    }

    // One Configurations row. The pointers are not owned and have to point at string literals.
    // versionType reaches the file only from 1.21; before that the column does not exist.
    struct Seed {
        const char* id;
        const char* program;
        int rowIndex;
        const char* name;
        int versionType;
    };

    QStringList seedRows() const
    {
        QStringList rows;
        // Values go by position into the six columns of Softwares: release 1.14.2 is stored as 1,
        // 14, 2 and build 0. The id is new at each call, so two calls of statements() differ in
        // this row.
        rows << QStringLiteral("INSERT INTO Softwares VALUES ('%1', 'QivDB', %2, %3, %4, 0)")
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
                    .arg(m_version.majorVersion())
                    .arg(m_version.minorVersion())
                    .arg(m_version.microVersion());
        // The show jumping program has the key SH before 1.2 and SJ from then on. No configuration
        // refers to SH, as the first SJ one arrives with 1.2 as well.
        rows << QStringLiteral("INSERT INTO Programs VALUES ('AS', 8, 'Vintage Cars'), ('DT', 9, 'Dual Timer'), "
                               "('GS', 2, 'Group Start'), ('PC', 7, 'PC-Online'), ('PS', 4, 'Parallel Slalom'), "
                               "('SI', 1, 'Single Start'), ('%1', 5, 'Show Jumping'), ('SS', 3, 'Simple Stopwatch'), "
                               "('SW', 6, 'Swimming'), ('TL', 9, 'Training Light')")
                    .arg(since(2) ? "SJ" : "SH");
        if (since(21))
            rows << "INSERT INTO Programs VALUES ('VT', 10, 'Vintage cars Training')";
        // Simple stopwatch configurations moved down one place when the
        // athletics with bib numbers came in second.
        const int ssShift = since(15) ? 0 : 1;
        // These exist in every release, though some change place or name. Before 1.15 ssShift is 1
        // and Carving gets 4 - 1 = 3; from 1.15 it gets 4. Relay moves from 2 to 3 in the same
        // way, which frees place 2.
        const QVector<Seed> seeds = {
            {"AS_A1", "AS", 2, "Vintage cars - Single tube", 0}, {"AS_AS", "AS", 1, "Vintage cars", 0},
            {"GS_CY", "GS", 6, "Cycling", 0}, {"GS_EN", "GS", 3, "Endurance", 0}, {"GS_GE", "GS", 4, "Generic", 0},
            {"GS_MA", "GS", 1, "Marathon", 0}, {"GS_NS", "GS", 2, "Nordic Ski", 0}, {"GS_RE", "GS", 5, "Relay", 0},
            {"PC_BI", "PC", 2, "PC-ONLINE with bib numbers", 0}, {"PC_ST", "PC", 1, "PC-ONLINE Standard", 0},
            {"SI_AS", "SI", 1, "Alpine Ski", 0}, {"SI_CY", "SI", 7, "Cycling track individual", 0},
            {"SI_EN", "SI", 3, "Endurance", 0}, {"SI_NS", "SI", 2, "Nordic Ski", 0},
            {"SI_PU", "SI", 6, "Pursuit(Gundersen)", 0}, {"SI_RE", "SI", 5, "Relay", 0},
            {"SI_TR", "SI", 4, "Training", 0}, {"SS_AT", "SS", 1, "Athletic", 0},
            {"SS_CA", "SS", 4 - ssShift, "Carving", 0}, {"SS_CO", "SS", 5 - ssShift, "Countdown", 0},
            {"SS_CY", "SS", 8 - ssShift, "Cycling", 0}, {"SS_MO", "SS", 6 - ssShift, "Motorsport", 0},
            {"SS_PL", "SS", 7 - ssShift, "Playtime", 0}, {"SS_RE", "SS", 3 - ssShift, "Relay", 0},
            {"TL_RA", "TL", 2, "Race", 0}, {"TL_TR", "TL", 1, "Training", 0},
            {"PC_AS", "PC", 3, since(20) ? "Vintage cars - Multi tubes" : "Vintage cars", 0}};
        QVector<Seed> present = seeds;
        const auto addSince = [&](int minor, const QVector<Seed>& added) {
            if (since(minor))
                present += added;
        };
        addSince(2, {{"SJ_SJ", "SJ", 1, "Show Jumping", 0}});
        addSince(5, {{"SW_MA", "SW", 1, "Manual", 0}, {"SW_A1", "SW", 2, "Automatic 1 side", 0},
                     {"SW_A2", "SW", 3, "Automatic 2 sides", 0}, {"SW_AS", "SW", 4, "Automatic 2 sides + Start", 0},
                     {"SW_M3", "SW", 5, "3 Manual 1 side", 0}, {"SW_M6", "SW", 6, "3 Manual 2 sides", 0},
                     {"SW_RO", "SW", 7, "Rowing", 0}, {"SW_RN", "SW", 8, "Rowing no numbers", 0},
                     {"SW_CL", "SW", 9, "Climbing", 0}});
        addSince(8, {{"PS_SN", "PS", 1, "Snowboard", 0}, {"PS_AS", "PS", 2, "Alpine Ski", 0},
                     {"PS_RA", "PS", 3, "Rally", 0}, {"PS_RS", "PS", 4, "Rock Speed", 0}, {"PS_RE", "PS", 5, "Relay", 0},
                     {"PS_DR", "PS", 6, "Dragster", 0}});
        addSince(10, {{"DT_CY", "DT", 1, "Cycling", 0}, {"DT_SK", "DT", 2, "Skating", 0},
                      {"DT_SQ", "DT", 3, "Skating Quad", 0}, {"DT_RA", "DT", 4, "Rally", 0}});
        // Takes the place 2 that ssShift frees, so both must keep the same limit of 1.15.
        addSince(15, {{"SS_AB", "SS", 2, "Athletics with bib numbers", 0}});
        // Place 4 of PC changes hands: PC_TL holds it up to 1.16, nobody at 1.17 and 1.18, PC_SA
        // at 1.19, and PC_A1 from 1.20, when PC_SA moves to 5.
        if (!since(17))
            present += {"PC_TL", "PC", 4, "Training light", 0};
        addSince(19, {{"PC_SA", "PC", since(20) ? 5 : 4, "Start", 0}});
        addSince(20, {{"PC_A1", "PC", 4, "Vintage cars - Single tube", 0}});
        // A place is unique only within a program and version type: SI_TW has place 1 like SI_AS,
        // but type 1 instead of 0.
        addSince(21, {{"VT_TR", "VT", 1, "Training", 2}, {"VT_RA", "VT", 2, "Race", 2},
                      {"SI_TW", "SI", 1, "Speed/Vovida", 1}, {"SJ_AP", "SJ", 1, "Airplane", 1},
                      {"SS_BA", "SS", 1, "Baloon", 1}});
        addSince(22, {{"SS_IP", "SS", 9, "Hippodromes", 0}});
        for (const Seed& seed : present) {
            // The texts go into the SQL unescaped, so a name with an apostrophe would need it
            // doubled in the seed.
            QString row = QStringLiteral("INSERT INTO Configurations VALUES ('%1', '%2', %3, '%4'")
                              .arg(seed.id, seed.program)
                              .arg(seed.rowIndex)
                              .arg(seed.name);
            // Closes the row with as many values as the table has columns: 'SS_CA', 'SS', 4,
            // 'Carving' at 1.20, and the same with a trailing 0 at 1.21.
            row += since(21) ? QStringLiteral(", %1)").arg(seed.versionType) : QStringLiteral(")");
            rows << row;
        }
        return rows;
    }

    QStringList indexes() const
    {
        QStringList indexes;
        if (since(12))
            indexes << "CREATE UNIQUE INDEX [idxDualTimerItems] ON [DualTimerItems] ([idRace], [ItemIndex])";
        // Up to 1.8 two entries with bib 0 in the same race and run collide. From 1.9 the
        // condition leaves them out of the index. Entries with a NULL bib do not collide in either
        // form, as SQLite treats NULLs in a unique index as different.
        indexes << QStringLiteral("CREATE UNIQUE INDEX [idxStartingLists] ON [StartingLists] ([idRace], [Run], "
                                  "[BibNumber])%1")
                       .arg(since(9) ? " WHERE [BibNumber] IS NOT NULL AND [BibNumber] <> 0" : "");
        return indexes;
    }

    // "[TimeCorrection] bigint NULL" is cut at the first closing bracket to "[TimeCorrection",
    // then loses its first character.
    static QString eventColumnName(const QString& definition) { return definition.section(']', 0, 0).mid(1); }

    static QString history(const char* name, const char* operation, const char* source, const QStringList& columns)
    {
        // Names and values are built from the same list, so they pair up by position: with source
        // [old], Run gives the name [Run] and the value [old].[Run].
        QStringList values;
        for (const QString& column : columns)
            values << QStringLiteral("%1.[%2]").arg(QLatin1String(source), column);
        QStringList names;
        for (const QString& column : columns)
            names << QStringLiteral("[%1]").arg(column);
        return QStringLiteral("CREATE TRIGGER [%1] BEFORE %2 ON [Events] BEGIN INSERT INTO [HistoricalEvents] (%3) "
                              "VALUES (%4); END")
            .arg(QLatin1String(name), QLatin1String(operation), names.join(','), values.join(','));
    }

    // The event triggers of a release: the history kept the event's
    // columns of the day, the update history the old values until 1.23.
    QStringList eventTriggers() const
    {
        QStringList columns = {"idEvent", "idRace"};
        for (const QString& definition : eventColumns())
            columns << eventColumnName(definition);
        // Moves TimeCorrection from index 14 to 13, just ahead of Extra. Names and values move
        // together, so only the trigger's text changes, not what it stores.
        if (since(23)) {
            columns.move(columns.indexOf("TimeCorrection"), columns.indexOf("Extra"));
        }
        QStringList insertColumns = columns;
        // From 1.14 to 1.22 the insert history leaves out Aux2 and DeviceId, so they stay NULL in
        // its rows, while the update history does carry them.
        if (since(14) && !since(23)) {
            insertColumns.removeAll("Aux2");
            insertColumns.removeAll("DeviceId");
        }
        QStringList triggers;
        triggers << history("EventsHistoricalInsert", "INSERT", "[new]", insertColumns);
        // If bib 5 is changed to 7, the history row holds 5 up to 1.22 and 7 from 1.23.
        triggers << history("EventsHistoricalUpdate", "UPDATE", since(23) ? "[new]" : "[old]", columns);
        QStringList changeLogRows;
        // An insert logs one row per column listed, with NULL as the old value: 10 rows at 1.0 and
        // 11 from 1.1. RowIndex, PhysicalChannel, Aux2 and DeviceId are not logged.
        for (const QString& column : QStringList{"BibNumber", "Run", "Ticks", "TicksAux", "LogicalChannel", "Penalty",
                                                 "RadioSpeed", "Aux", "Flag", "Extra", "TimeCorrection"}) {
            // Before 1.1 Events has no TimeCorrection, so the trigger must not refer to it.
            if (column != "TimeCorrection" || since(1))
                changeLogRows << QStringLiteral("([new].[idEvent],'Events','%1',NULL,[new].[%1])").arg(column);
        }
        triggers << QStringLiteral("CREATE TRIGGER [EventsChangeLogsInsert] BEFORE INSERT ON [Events] BEGIN INSERT "
                                   "INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue]) "
                                   "VALUES %1; END")
                        .arg(changeLogRows.join(','));
        // UPDATE OF fires whenever a statement sets the column, even to the value it already has.
        if (since(1))
            triggers << "CREATE TRIGGER [EventsChangeLogsUpdateTimeCorrection] BEFORE UPDATE OF [TimeCorrection] ON "
                        "[Events] BEGIN INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],"
                        "[NewValue]) VALUES ([new].[idEvent],'Events','TimeCorrection',[old].[TimeCorrection],"
                        "[new].[TimeCorrection]); END";
        return triggers;
    }

    QVersionNumber m_version;
};

} // namespace Kx::Qiv3::Test
