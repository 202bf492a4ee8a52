/*
 * Brings the schema of an older race database up to the current version through an ordered list of
 * steps, each a version with its SQL statements. A caller reads the version of the file with
 * readSchemaVersion() and passes it with schemaSteps() to applySchemaSteps(), which runs the steps
 * above that version in order. Each step records its version in table Softwares under the same
 * commit as its changes, so the next read starts where the last completed step ended. The trigger
 * texts are assembled from column lists because several steps rewrite them.
 */
#include "db/schemasteps.h"

#include "db/dbpool.h"
#include "db/dbsession.h"

#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Both writeVersionRow() and readSchemaVersion() use this name. With another value the rows
// already in a file would not be found, the file would read as 0.0.0 and all steps would be run on
// it again.
const QString SchemaVersionName = QStringLiteral("QivDB");

// Adds a row and leaves the earlier version rows in place; readSchemaVersion() copes by taking the
// highest one.
void writeVersionRow(DbSession& session, const QVersionNumber& version)
{
    QSqlQuery query = session.prepareQuery(QStringLiteral(
        "INSERT INTO Softwares (idSoftware, SoftwareName, MajorVersion, MinorVersion, RevisionVersion, "
        "BuildVersion) VALUES (:idSoftware, :SoftwareName, :MajorVersion, :MinorVersion, :RevisionVersion, "
        ":BuildVersion)"));
    // Every version row needs an id of its own, since the rows of earlier steps stay in the table.
    // The id is written without braces, as 36 characters.
    query.bindValue(QStringLiteral(":idSoftware"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.bindValue(QStringLiteral(":SoftwareName"), SchemaVersionName);
    query.bindValue(QStringLiteral(":MajorVersion"), version.majorVersion());
    query.bindValue(QStringLiteral(":MinorVersion"), version.minorVersion());
    query.bindValue(QStringLiteral(":RevisionVersion"), version.microVersion());
    // The steps are told apart by three numbers only, so the fourth is always 0 here.
    query.bindValue(QStringLiteral(":BuildVersion"), 0);
    session.callQuery(query);
}

// Runs one step in a session of its own. The statements run in list order, which matters because
// later ones use columns, tables and free names that earlier ones provide.
void applySchemaStep(const SchemaStep& step)
{
    DbSession session;
    for (const QString& statement : step.statements)
        session.callQuery(statement);
    // Written before the commit, so that the changes and the version that stands for them are
    // committed together. Committed apart, an interruption between the two could leave a changed
    // file with its old version, and the next run would add the same columns again.
    writeVersionRow(session, step.version);
    session.commit();
}

// --- Trigger texts of the steps ---
// The change-log and history triggers on Events are rewritten by several
// steps as columns were added; each is built here from its column list.

const QString ChangeLogColumns =
    QStringLiteral("INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])\n");

// Builds one row of values for the change log. For column Penalty and old value NULL it gives
// ([new].[idEvent],'Events','Penalty',NULL,[new].[Penalty]). The column name serves both as text
// and as identifier and is inserted unescaped, so it must hold no quote or bracket.
QString changeLogRow(const QString& column, const QString& oldValue)
{
    return QStringLiteral("([new].[idEvent],'Events','%1',%2,[new].[%1])").arg(column, oldValue);
}

// Records the old and new value of one column when it is updated.
QString changeLogUpdateTrigger(const QString& column)
{
    // The arg() call applies to the first literal only and fills both of its places: Penalty gives
    // trigger EventsChangeLogsUpdatePenalty, fired by BEFORE UPDATE OF [Penalty]. The steps drop
    // the trigger by that composed name, so the pattern has to stay as it is.
    return QStringLiteral("CREATE TRIGGER [EventsChangeLogsUpdate%1] BEFORE UPDATE OF [%1] ON [Events]\nBEGIN\n")
               .arg(column)
           + ChangeLogColumns + QStringLiteral("VALUES ") + changeLogRow(column, QStringLiteral("[old].[%1]").arg(column))
           + QStringLiteral(";\nEND");
}

// Records the first value of each column when an event is inserted.
QString changeLogInsertTrigger(const QStringList& columns)
{
    // One INSERT carries a row for each listed column, so an event logs all of them, including
    // those whose new value is NULL. An inserted event has no old row, hence the literal NULL as
    // old value. The list must not be empty, or VALUES would be followed by no row.
    QStringList rows;
    for (const QString& column : columns)
        rows << changeLogRow(column, QStringLiteral("NULL"));
    return QStringLiteral("CREATE TRIGGER [EventsChangeLogsInsert] BEFORE INSERT ON [Events]\nBEGIN\n")
           + ChangeLogColumns + QStringLiteral("VALUES\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral(";\nEND");
}

// The two choices are not independent: an insert trigger can only take the new values, since
// SQLite has no old row there.
enum class HistoryOf { Insert, Update };
enum class HistoryValues { New, Old };

// Copies the listed columns of an inserted or updated event, as they are
// after (new) or were before (old) the change, into HistoricalEvents.
QString historyTrigger(HistoryOf operation, HistoryValues values, const QStringList& columns)
{
    const bool insert = operation == HistoryOf::Insert;
    const QString source = values == HistoryValues::New ? QStringLiteral("[new]") : QStringLiteral("[old]");
    // Names and sources are filled in the same pass, so position n of one always belongs to
    // position n of the other. For Update, Old and the columns idEvent and Run the result is
    // ([idEvent],[Run]) with the values ([old].[idEvent],[old].[Run]).
    QStringList names;
    QStringList sources;
    for (const QString& column : columns) {
        names << QStringLiteral("[%1]").arg(column);
        sources << QStringLiteral("%1.[%2]").arg(source, column);
    }
    // The trigger name depends on the operation alone, not on the values or columns. A rewritten
    // trigger therefore has the name of the one it replaces, which must be dropped first.
    return QStringLiteral("CREATE TRIGGER [EventsHistorical%1] BEFORE %2 ON [Events]\nBEGIN\n")
               .arg(insert ? QStringLiteral("Insert") : QStringLiteral("Update"),
                    insert ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"))
           + QStringLiteral("INSERT INTO [HistoricalEvents] (%1)\nVALUES (%2);\nEND")
                 .arg(names.join(QLatin1Char(',')), sources.join(QLatin1Char(',')));
}

// Splits a list of names at spaces. Skipping empty parts makes doubled spaces harmless, but a
// literal continued on the next line needs a space at the break, or two names run together into
// one.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The event columns the history kept as the schema grew.
const QStringList HistoryColumns1_1 = words("idEvent idRace RowIndex BibNumber Run Ticks TicksAux PhysicalChannel "
                                            "LogicalChannel Penalty RadioSpeed Aux Flag Extra TimeCorrection");
// Built from the list above, which works because constants of one file are initialized from top to
// bottom; this line must stay below HistoryColumns1_1. It gives 15 + 2 = 17 columns.
const QStringList HistoryColumns1_14 = HistoryColumns1_1 + words("Aux2 DeviceId");
// The same 17 names as HistoryColumns1_14, with TimeCorrection before Extra. The order does not
// affect what is stored, since names and values move together, but it does change the text of the
// trigger.
const QStringList HistoryColumns1_23 = words("idEvent idRace RowIndex BibNumber Run Ticks TicksAux PhysicalChannel "
                                             "LogicalChannel Penalty RadioSpeed Aux Flag TimeCorrection Extra Aux2 "
                                             "DeviceId");
// The 17 names of 1.23 and the nine columns that step 1.24.0 adds, 26 in all. A name may stand
// here only if both Events and HistoricalEvents have that column, since the trigger reads it from
// one and writes it to the other.
const QStringList HistoryColumns1_24 = words("idEvent idRace LastModifiedDate RowIndex BibNumber Run Ticks TicksAux "
                                             "PhysicalChannel LogicalChannel Penalty RadioSpeed Aux Flag "
                                             "TimeCorrection Extra Aux2 DeviceId X Y Z idSync SyncOrigin DeviceType "
                                             "DeviceSerialNumber DeviceVersionNumber");

// SQLite adds one column per ALTER TABLE, so each definition becomes a statement of its own: two
// definitions for Events give two statements, in the order given.
QStringList addColumns(const char* table, const QStringList& definitions)
{
    QStringList statements;
    for (const QString& definition : definitions)
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QLatin1String(table), definition);
    return statements;
}

// Steps have to be appended in ascending version order, because applySchemaSteps() goes through
// them once. A file that has passed a step does not run it again, so editing an old step reaches
// only files below it; a further change needs a new step at the end and a new
// currentSchemaVersion().
QVector<SchemaStep> buildSchemaSteps()
{
    // Shared by both event tables, so that the history can hold every column of the event.
    // LastModifiedDate needs its default: SQLite refuses to add a NOT NULL column without one to a
    // table that has rows.
    const QStringList columns1_24 = {
        QStringLiteral("[LastModifiedDate] bigint NOT NULL DEFAULT 0"),
        QStringLiteral("[X] double"),
        QStringLiteral("[Y] double"),
        QStringLiteral("[Z] double"),
        QStringLiteral("[idSync] integer"),
        QStringLiteral("[SyncOrigin] integer"),
        QStringLiteral("[DeviceType] text"),
        QStringLiteral("[DeviceSerialNumber] text"),
        QStringLiteral("[DeviceVersionNumber] text"),
    };

    QVector<SchemaStep> steps;
    // The first step, run for files in which no version row is found. idEvent may be NULL, so a
    // row can exist without an event; when it names one, the row is deleted with it, provided
    // foreign keys are enabled on the connection.
    steps.append({QVersionNumber(1, 0, 0),
                  {QStringLiteral(
                      "CREATE TABLE [NextTos] (   [idNextTo] uniqueidentifier NOT NULL , [idRace] uniqueidentifier "
                      "NOT NULL , [RowIndex] bigint  NOT NULL , [BibNumber] bigint  NOT NULL , [Run] bigint  NOT NULL "
                      ", [LogicalChannel] bigint  NOT NULL , [idEvent] uniqueidentifier NULL , [Flag] bigint  NULL , "
                      "CONSTRAINT [sqlite_autoindex_NextTos_1] PRIMARY KEY ([idNextTo]) , FOREIGN KEY ([idRace]) "
                      "REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION , FOREIGN KEY ([idEvent]) "
                      "REFERENCES [Events] ([idEvent]) ON DELETE CASCADE ON UPDATE NO ACTION)")}});
    // The columns come first because the triggers after them use TimeCorrection in both tables.
    // Each replaced trigger is dropped just before its successor is created, as SQLite rejects a
    // second trigger of the same name. The update trigger for TimeCorrection is new at this step
    // and so has no DROP.
    steps.append({QVersionNumber(1, 1, 0),
                  {QStringLiteral("ALTER TABLE [Events] ADD COLUMN  [TimeCorrection] bigint NULL"),
                   QStringLiteral("ALTER TABLE [HistoricalEvents] ADD COLUMN  [TimeCorrection] bigint NULL"),
                   changeLogUpdateTrigger(QStringLiteral("TimeCorrection")),
                   QStringLiteral("DROP TRIGGER EventsHistoricalInsert"),
                   historyTrigger(HistoryOf::Insert, HistoryValues::New, HistoryColumns1_1),
                   QStringLiteral("DROP TRIGGER EventsChangeLogsInsert"),
                   changeLogInsertTrigger(words("BibNumber Run Ticks TicksAux LogicalChannel Penalty RadioSpeed Aux "
                                                "Flag Extra TimeCorrection")),
                   QStringLiteral("DROP TRIGGER EventsHistoricalUpdate"),
                   historyTrigger(HistoryOf::Update, HistoryValues::Old, HistoryColumns1_1),
                   QStringLiteral("DROP TRIGGER EventsChangeLogsUpdatePenalty"),
                   changeLogUpdateTrigger(QStringLiteral("Penalty"))}});
    // The program is renamed first, so that the configuration added next refers to an id that is
    // already in place.
    steps.append({QVersionNumber(1, 2, 0),
                  {QStringLiteral("UPDATE Programs SET idProgram = 'SJ' WHERE idProgram = 'SH'"),
                   QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, "
                                  "ConfigurationName) VALUES ('SJ_SJ', 'SJ', 1, 'Show Jumping')")}});
    steps.append({QVersionNumber(1, 3, 0), {QStringLiteral("ALTER TABLE RunDefinitions ADD COLUMN  [Extra] text NULL")}});
    steps.append({QVersionNumber(1, 4, 0),
                  {QStringLiteral("ALTER TABLE Displayboards ADD COLUMN  [IPAddress] text NULL")}});
    steps.append(
        {QVersionNumber(1, 5, 0),
         {QStringLiteral(
             "INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, ConfigurationName) VALUES ('SW_MA', "
             "'SW', 1, 'Manual'), ('SW_A1', 'SW', 2, 'Automatic 1 side'), ('SW_A2', 'SW', 3, 'Automatic 2 sides'), "
             "('SW_AS', 'SW', 4, 'Automatic 2 sides + Start'), ('SW_M3', 'SW', 5, '3 Manual 1 side'), ('SW_M6', "
             "'SW', 6, '3 Manual 2 sides'), ('SW_RO', 'SW', 7, 'Rowing'), ('SW_RN', 'SW', 8, 'Rowing no numbers'), "
             "('SW_CL', 'SW', 9, 'Climbing')")}});
    // The default 0 fills the rankings already stored, which the NOT NULL rule would otherwise not
    // allow.
    steps.append({QVersionNumber(1, 6, 0),
                  {QStringLiteral("ALTER TABLE Rankings ADD COLUMN  [RankingPenalty] double NOT NULL DEFAULT 0"),
                   QStringLiteral("ALTER TABLE Rankings ADD COLUMN  [RankingNetTime] bigint NOT NULL DEFAULT 0")}});
    steps.append({QVersionNumber(1, 7, 0), {QStringLiteral("ALTER TABLE NextTos ADD COLUMN [Ticks] bigint")}});
    steps.append({QVersionNumber(1, 8, 0),
                  {QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, "
                                  "ConfigurationName) VALUES ('PS_SN', 'PS', 1, 'Snowboard'), ('PS_AS', 'PS', 2, "
                                  "'Alpine Ski'), ('PS_RA', 'PS', 3, 'Rally'), ('PS_RS', 'PS', 4, 'Rock Speed'), "
                                  "('PS_RE', 'PS', 5, 'Relay'), ('PS_DR', 'PS', 6, 'Dragster')")}});
    // The index name has to be free before it can be used again. Rows whose bib number is NULL or
    // 0 are left out of the new index, so a run may hold several of them, while bib number 7 twice
    // in the same run of a race is still rejected.
    steps.append({QVersionNumber(1, 9, 0),
                  {QStringLiteral("DROP INDEX [idxStartingLists]"),
                   QStringLiteral("CREATE UNIQUE INDEX [idxStartingLists] ON [StartingLists] ([idRace], [Run], "
                                  "[BibNumber])WHERE [BibNumber] IS NOT NULL AND [BibNumber] <> 0")}});
    steps.append({QVersionNumber(1, 10, 0),
                  {QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, "
                                  "ConfigurationName) VALUES ('DT_CY', 'DT', 1, 'Cycling'), ('DT_SK', 'DT', 2, "
                                  "'Skating'), ('DT_SQ', 'DT', 3, 'Skating Quad'), ('DT_RA', 'DT', 4, 'Rally')")}});
    steps.append({QVersionNumber(1, 11, 0),
                  {QStringLiteral(
                      "CREATE TABLE [DualTimerItems] (   [idDualTimerItem] uniqueidentifier NOT NULL , [idRace] "
                      "uniqueidentifier NOT NULL , [QueueIndex] int NOT NULL , [RowIndex] int NOT NULL , [ItemIndex] "
                      "int NOT NULL , [StartTimerValue] int NOT NULL , [TimerValue] int NULL , [IsArrived] bool NULL "
                      ", CONSTRAINT [sqlite_autoindex_DualTimerItems_1] PRIMARY KEY ([idDualTimerItem]) , FOREIGN "
                      "KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION)")}});
    // Allows each ItemIndex once per race; it relies on the table created by step 1.11.0.
    steps.append({QVersionNumber(1, 12, 0),
                  {QStringLiteral(
                      "CREATE UNIQUE INDEX [idxDualTimerItems] ON [DualTimerItems] ([idRace], [ItemIndex])")}});
    // Added without NOT NULL or default, so existing starting list rows hold NULL in all three
    // columns.
    steps.append({QVersionNumber(1, 13, 0),
                  {QStringLiteral("ALTER TABLE StartingLists ADD COLUMN [Gap] datetime"),
                   QStringLiteral("ALTER TABLE StartingLists ADD COLUMN [Aux] bigint"),
                   QStringLiteral("ALTER TABLE StartingLists ADD COLUMN [Reference] bigint")}});
    // The lists are joined in running order: four added columns, then the trigger that copies Aux2
    // and DeviceId from one table to the other.
    steps.append({QVersionNumber(1, 14, 0),
                  addColumns("Events", {QStringLiteral("[Aux2] bigint"), QStringLiteral("[DeviceId] bigint")})
                      + addColumns("HistoricalEvents",
                                        {QStringLiteral("[Aux2] bigint"), QStringLiteral("[DeviceId] bigint")})
                      + QStringList{QStringLiteral("DROP TRIGGER EventsHistoricalUpdate"),
                                    historyTrigger(HistoryOf::Update, HistoryValues::Old, HistoryColumns1_14)}});
    // Makes room before inserting: rows of program SS at 2 and 3 move to 3 and 4, the row at 1
    // stays, and the new configuration takes the free place 2.
    steps.append({QVersionNumber(1, 15, 0),
                  {QStringLiteral("UPDATE Configurations SET RowIndex = RowIndex + 1 WHERE idProgram = 'SS' AND "
                                  "RowIndex > 1"),
                   QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, "
                                  "ConfigurationName) VALUES ('SS_AB', 'SS', 2, 'Athletics with bib numbers')")}});
    // No release changed the schema in 1.16.
    steps.append({QVersionNumber(1, 17, 0),
                  {QStringLiteral("DELETE FROM Configurations WHERE idConfiguration = 'PC_TL'")}});
    steps.append({QVersionNumber(1, 18, 0), {QStringLiteral("ALTER TABLE Displayboards ADD COLUMN [Data] bigint")}});
    steps.append({QVersionNumber(1, 19, 0),
                  {QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram,  RowIndex, "
                                  "ConfigurationName) VALUES ( 'PC_SA','PC',4,'Start')")}});
    // Step 1.19.0 put PC_SA at place 4; it moves to 5 here so that PC_A1 can take 4.
    steps.append({QVersionNumber(1, 20, 0),
                  {QStringLiteral("UPDATE Configurations SET ConfigurationName = 'Vintage cars - Multi tubes' "
                                  "WHERE idConfiguration = 'PC_AS'"),
                   QStringLiteral("UPDATE Configurations SET RowIndex = 5 WHERE idConfiguration = 'PC_SA'"),
                   QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram,  RowIndex, "
                                  "ConfigurationName) VALUES ( 'PC_A1','PC',4,'Vintage cars - Single tube')")}});
    // The place holder takes one whole row in parentheses, five values in the order of these
    // columns. The text names VersionType and so can only be used after the column exists.
    const QString insertConfiguration = QStringLiteral(
        "INSERT INTO Configurations (idConfiguration, idProgram,  RowIndex, ConfigurationName, VersionType) VALUES %1");
    // VersionType is added before the inserts that fill it. Configurations already in the file get
    // the default 0, while the new ones state 1 or 2.
    steps.append({QVersionNumber(1, 21, 0),
                  {QStringLiteral("ALTER TABLE Configurations ADD COLUMN [VersionType] bigint DEFAULT 0 NOT NULL"),
                   QStringLiteral("ALTER TABLE Races ADD COLUMN [SessionId] text"),
                   QStringLiteral("ALTER TABLE Races ADD COLUMN [Operator] text"),
                   QStringLiteral("INSERT INTO Programs (idProgram, RowIndex,  ProgramName) VALUES ( 'VT', 10, "
                                  "'Vintage cars Training')"),
                   insertConfiguration.arg(QStringLiteral("( 'VT_TR', 'VT', 1, 'Training', 2)")),
                   insertConfiguration.arg(QStringLiteral("( 'VT_RA', 'VT', 2, 'Race', 2)")),
                   insertConfiguration.arg(QStringLiteral("( 'SI_TW', 'SI', 1, 'Speed/Vovida', 1)")),
                   insertConfiguration.arg(QStringLiteral("( 'SJ_AP', 'SJ', 1, 'Airplane', 1)")),
                   insertConfiguration.arg(QStringLiteral("( 'SS_BA', 'SS', 1, 'Baloon', 1)"))}});
    // Leaves VersionType out, so the row gets the default 0 set up by step 1.21.0.
    steps.append({QVersionNumber(1, 22, 0),
                  {QStringLiteral("INSERT INTO Configurations (idConfiguration, idProgram, RowIndex, "
                                  "ConfigurationName) VALUES ('SS_IP', 'SS', 9, 'Hippodromes')")}});
    // From here on the update trigger records the new values.
    steps.append({QVersionNumber(1, 23, 0),
                  {QStringLiteral("DROP TRIGGER EventsHistoricalUpdate"),
                   historyTrigger(HistoryOf::Update, HistoryValues::New, HistoryColumns1_23),
                   QStringLiteral("DROP TRIGGER EventsHistoricalInsert"),
                   historyTrigger(HistoryOf::Insert, HistoryValues::New, HistoryColumns1_23)}});
    // Nine columns for each of two tables make 18 statements, followed by the new table and two
    // trigger replacements. The triggers have to come after the columns, since their list names
    // all nine.
    steps.append(
        {QVersionNumber(1, 24, 0),
         addColumns("Events", columns1_24) + addColumns("HistoricalEvents", columns1_24)
             + QStringList{QStringLiteral("CREATE TABLE [Synchronizationes](                [idSynchronization] "
                                          "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,                 [Origin] "
                                          "INTEGER,                 [Timestamp] BIGINT,                 [Offset] "
                                          "BIGINT,                 [SourceOrigin] INTEGER)"),
                           QStringLiteral("DROP TRIGGER EventsHistoricalUpdate"),
                           historyTrigger(HistoryOf::Update, HistoryValues::New, HistoryColumns1_24),
                           QStringLiteral("DROP TRIGGER EventsHistoricalInsert"),
                           historyTrigger(HistoryOf::Insert, HistoryValues::New, HistoryColumns1_24)}});
    return steps;
}

} // namespace

// Has to equal the version of the last step in buildSchemaSteps(); the two are kept in step by
// hand.
const QVersionNumber& currentSchemaVersion()
{
    static const QVersionNumber version(1, 24, 0);
    return version;
}

// The list is built on the first call, from text constants of this file that are set up at program
// start. A call from the initializer of a global in another file could come before that and find
// them empty.
const QVector<SchemaStep>& schemaSteps()
{
    // Files of earlier releases are brought up to date here; a file made by
    // the bootstrap script is born at the current version. The statements
    // are those the earlier releases ran, so a migrated file is a valid file
    // of the current version without being identical to a new one (a partial
    // bib-number index, looser NULL rules, columns at the end of tables).
    static const QVector<SchemaStep> steps = buildSchemaSteps();
    return steps;
}

// Finds the schema version on the connection given by the caller. A migrated file has one row per
// step it ran, so the rows are sorted downwards and the first is taken: with rows for 1.22.0 and
// 1.23.0 the result is 1.23.0.
QVersionNumber readSchemaVersion(const QSqlDatabase& database)
{
    QSqlQuery query = DbPool::prepareQuery(QStringLiteral(
        "SELECT MajorVersion, MinorVersion, RevisionVersion, BuildVersion FROM Softwares "
        "WHERE SoftwareName = :SoftwareName "
        "ORDER BY MajorVersion DESC, MinorVersion DESC, RevisionVersion DESC, BuildVersion DESC LIMIT 1"),
        database);
    query.bindValue(QStringLiteral(":SoftwareName"), SchemaVersionName);
    DbPool::callQuery(query);
    // No row counts as 0.0.0, which is below the first step, so applySchemaSteps() then runs the
    // whole list.
    if (!query.next())
        return QVersionNumber(0, 0, 0);
    // BuildVersion takes part in the sorting only; the result has three parts, like the versions
    // of the steps it is compared with.
    return QVersionNumber(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt());
}

// Takes the version by value, as a running mark that the loop raises. Each step is committed by
// itself, so if a later one ends in an exception, the earlier ones stay in the file with their
// version rows and a new run continues after them.
void applySchemaSteps(const QVector<SchemaStep>& steps, QVersionNumber version)
{
    for (const SchemaStep& step : steps) {
        // The parts are compared as numbers, so 1.10.0 is above 1.9.0. A file at 1.22.0 skips
        // everything up to and including that step and runs 1.23.0 and 1.24.0; a file at the last
        // version runs nothing. Gaps do no harm: after 1.15.0 comes 1.17.0.
        if (step.version <= version)
            continue;
        applySchemaStep(step);
        // Raising the mark means that a step with the same or a lower version further down the
        // list would be skipped, not run.
        version = step.version;
    }
}

} // namespace Kx::Qiv3::Dal_QxORM
