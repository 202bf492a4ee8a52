#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

namespace Kx::Qiv3::Dal_QxORM {

// What the schema of a race database file from outside was found to be.
struct RaceFileSchemaCheck {
    enum class Result {
        Accepted,
        // No SQLite database, or one without the program's table of schema
        // versions.
        NotARaceDatabase,
        // No schema version in the version table.
        UnknownVersion,
        // A schema version this program does not know yet.
        NewerVersion,
        // Tables, columns, indexes, triggers or views other than those of
        // its schema version.
        ForeignSchema,
        // The columns of its schema version, but one or more declared other
        // than the program declares them there: type, NOT NULL, default
        // value or place in the primary key.
        ChangedColumns,
        // The schema could not be read at all.
        Unreadable,
    };
    Result result = Result::Unreadable;
    // The schema version of the file, when it has one.
    QVersionNumber version;
    // What differs, for the log: "extra trigger X", "changed index Y" ...
    // For changed columns it names them in the program's own spelling with
    // what differs ("Athletes.idRace: NOT NULL dropped") and holds no text
    // of the file, so that it may be shown to the operator.
    QString detail;

    bool accepted() const { return result == Result::Accepted; }
};

// Compares the schema objects of the database open on the connection with
// those of a file of its schema version as this program makes them: born
// from the bootstrap script, or brought to that version by the schema steps.
// Every table, column, index, trigger and view must be one of those, with a
// definition the program writes, and none of them may be missing; each
// column must be declared as the program declares it in a file of that
// version (type, NOT NULL, default value, primary key). Reads the schema and
// the version rows and nothing else: the columns of a table are asked for by
// the program's own name of the table, never by a name read from the file.
// Throws nothing.
RaceFileSchemaCheck checkRaceFileSchema(const QSqlDatabase& database);

// The tokens of an SQL text with layout, comments and the quoting and case
// of names taken out: two definitions with the same tokens mean the same.
QStringList sqlTokens(const QString& sql);

} // namespace Kx::Qiv3::Dal_QxORM
