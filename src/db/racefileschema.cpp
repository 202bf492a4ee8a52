#include "db/racefileschema.h"

#include "core/kxexception.h"
#include "db/bootstrapscript.h"
#include "db/openpool.h"
#include "db/schemasteps.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <exception>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

using Exceptions::KxException;

const QString BootstrapScript = QStringLiteral(":/QivDB.sql");
const QString TableType = QStringLiteral("table");
// SQLite's own bookkeeping of AUTOINCREMENT keys, in every race file.
const QString SequenceTable = QStringLiteral("sqlite_sequence");
// SQLite's result code for a file that is not a database.
const QString NotADatabaseCode = QStringLiteral("26");
// At most this many differences are named in the detail.
constexpr int ShownDifferences = 8;

// Objects are named without regard to case, as SQLite names them.
QString keyOf(const QString& type, const QString& name)
{
    return type.toLower() + QLatin1Char(' ') + name.toLower();
}

QString tableKey(const QString& table)
{
    return keyOf(TableType, table);
}

QString normalized(const QString& sql)
{
    return sqlTokens(sql).join(QLatin1Char(' '));
}

struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// How a column is declared, as SQLite reads its definition. Two columns with
// the same type, NOT NULL, default value and place in the primary key hold
// and refuse the same values.
struct ColumnShape {
    // As declared, for telling what differs.
    QString name;
    QString declaredType;
    QString declaredDefault;
    // Compared.
    QString type;
    bool notNull = false;
    QString defaultValue;
    int primaryKey = 0;

    bool operator==(const ColumnShape& other) const
    {
        return type == other.type && notNull == other.notNull && defaultValue == other.defaultValue
               && primaryKey == other.primaryKey;
    }
};

// The schema objects of a database, by key, and the columns of its tables.
struct Schema {
    QMap<QString, SchemaObject> objects;
    // By lower-case table name, then lower-case column name.
    QMap<QString, QMap<QString, ColumnShape>> columns;
    // "table.column" of generated and hidden columns.
    QStringList hiddenColumns;

    // The lower-case column names of a table, sorted.
    QStringList columnNames(const QString& table) const { return columns.value(table.toLower()).keys(); }
};

// A failed read of the schema, with SQLite's code.
struct SchemaReadError {
    QString text;
    QString code;
};

QSqlQuery run(const QSqlDatabase& database, const QString& statement, const QVariant& value = QVariant())
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    bool ran = query.prepare(statement);
    if (ran && value.isValid())
        query.addBindValue(value);
    ran = ran && query.exec();
    if (!ran)
        throw SchemaReadError{query.lastError().text(), query.lastError().nativeErrorCode()};
    return query;
}

// Whether the first token opens a parenthesis that the last one closes.
bool enclosed(const QStringList& tokens)
{
    if (tokens.size() < 2 || tokens.first() != QLatin1String("(") || tokens.last() != QLatin1String(")"))
        return false;
    int depth = 0;
    for (int index = 0; index < tokens.size() - 1; ++index) {
        if (tokens[index] == QLatin1String("("))
            ++depth;
        else if (tokens[index] == QLatin1String(")"))
            --depth;
        if (depth == 0)
            return false;
    }
    return true;
}

// A decimal number as SQL writes it, with its sign.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

QString canonicalNumber(const QString& text)
{
    bool integral = false;
    const qlonglong whole = text.toLongLong(&integral);
    if (integral)
        return QString::number(whole);
    const double value = text.toDouble();
    // 0.0 stores the same as 0 in every column the program declares.
    if (value == double(qlonglong(value)) && qAbs(value) < 1e15)
        return QString::number(qlonglong(value));
    return QString::number(value, 'g', 17);
}

// A default value as the same value is written in any of the ways SQL
// allows: parentheses around it, a number bare or quoted as text (which
// every column the program declares stores as the same value), any case of
// keywords, DEFAULT NULL as no default.
QString normalizedDefault(const QVariant& declared)
{
    if (declared.isNull())
        return QString();
    QStringList tokens = sqlTokens(declared.toString());
    while (enclosed(tokens))
        tokens = tokens.mid(1, tokens.size() - 2);
    if (tokens.isEmpty() || tokens == QStringList{QStringLiteral("null")})
        return QString();
    if (tokens == QStringList{QStringLiteral("true")})
        return QStringLiteral("1");
    if (tokens == QStringList{QStringLiteral("false")})
        return QStringLiteral("0");
    QString literal = tokens.join(QString());
    if (tokens.size() == 1 && literal.startsWith(QLatin1Char('\'')))
        literal = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (isNumber(literal))
        return canonicalNumber(literal);
    return tokens.join(QLatin1Char(' '));
}

// The columns of a table, asked for by a name of the program's own.
QMap<QString, ColumnShape> tableColumns(const QSqlDatabase& database, const QString& ownTable, QStringList& hidden)
{
    QMap<QString, ColumnShape> shapes;
    QSqlQuery columns = run(
        database, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?)"),
        ownTable);
    while (columns.next()) {
        ColumnShape shape;
        shape.name = columns.value(0).toString();
        shape.declaredType = columns.value(1).toString();
        shape.type = sqlTokens(shape.declaredType).join(QLatin1Char(' '));
        shape.notNull = columns.value(2).toInt() != 0;
        shape.declaredDefault = columns.value(3).toString();
        shape.defaultValue = normalizedDefault(columns.value(3));
        shape.primaryKey = columns.value(4).toInt();
        if (columns.value(5).toInt() != 0)
            hidden << ownTable + QLatin1Char('.') + shape.name;
        shapes.insert(shape.name.toLower(), shape);
    }
    return shapes;
}

// The schema objects of a database, without the columns of its tables.
Schema readObjects(const QSqlDatabase& database)
{
    Schema schema;
    QSqlQuery objects = run(database, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    while (objects.next()) {
        SchemaObject object{objects.value(0).toString(), objects.value(1).toString(), objects.value(2).toString(),
                            objects.value(3).toString()};
        // Indexes of key and unique constraints belong to their table's
        // definition; the sequence table is SQLite's.
        if (objects.value(3).isNull() && object.type == QLatin1String("index"))
            continue;
        if (object.type == TableType && object.name.compare(SequenceTable, Qt::CaseInsensitive) == 0)
            continue;
        schema.objects.insert(keyOf(object.type, object.name), object);
    }
    return schema;
}

// The columns of those tables among ownTables the database has. A file from
// outside is asked only about tables the program makes, by the program's
// name of them: its other tables are foreign whatever their columns.
void readColumns(const QSqlDatabase& database, const QStringList& ownTables, Schema& schema)
{
    for (const QString& table : ownTables) {
        if (schema.objects.contains(tableKey(table)))
            schema.columns.insert(table.toLower(), tableColumns(database, table, schema.hiddenColumns));
    }
}

QStringList tableNames(const Schema& schema)
{
    QStringList names;
    for (const SchemaObject& object : schema.objects) {
        if (object.type == TableType)
            names << object.name;
    }
    return names;
}

// What one statement of a schema step does to the schema.
struct StepAction {
    enum What { Create, Drop, AddColumn, Write };
    QVersionNumber version;
    What what;
    QString key;
    // For AddColumn and Write: the lower-case table; for AddColumn, the
    // column.
    QString table;
    QString column;
};

bool isObjectType(const QString& token)
{
    return token == QLatin1String("table") || token == QLatin1String("index") || token == QLatin1String("trigger")
           || token == QLatin1String("view");
}

// CREATE [UNIQUE] type [IF NOT EXISTS] name, DROP type [IF EXISTS] name,
// ALTER TABLE table ADD [COLUMN] column, and the table a data statement
// writes to.
bool actionOf(const QStringList& tokens, StepAction& action)
{
    const auto at = [&](int index) { return index < tokens.size() ? tokens[index] : QString(); };
    if (at(0) == QLatin1String("insert") || at(0) == QLatin1String("replace") || at(0) == QLatin1String("update")
        || at(0) == QLatin1String("delete")) {
        int index = 1;
        if (at(index) == QLatin1String("or"))
            index += 2;
        if (at(index) == QLatin1String("into") || at(index) == QLatin1String("from"))
            ++index;
        action.what = StepAction::Write;
        action.table = at(index);
        return true;
    }
    if (at(0) == QLatin1String("create") || at(0) == QLatin1String("drop")) {
        int index = 1;
        if (at(index) == QLatin1String("unique"))
            ++index;
        if (!isObjectType(at(index)))
            return false;
        const QString type = at(index++);
        if (at(index) == QLatin1String("if"))
            index += at(0) == QLatin1String("create") ? 3 : 2;
        action.what = at(0) == QLatin1String("create") ? StepAction::Create : StepAction::Drop;
        action.key = keyOf(type, at(index));
        return true;
    }
    if (at(0) == QLatin1String("alter") && at(1) == TableType && at(3) == QLatin1String("add")) {
        action.what = StepAction::AddColumn;
        action.table = at(2);
        action.column = at(4) == QLatin1String("column") ? at(5) : at(4);
        return true;
    }
    return false;
}

// The table an index or trigger definition is on: the name after ON.
QString createdOn(const QStringList& tokens)
{
    const int on = tokens.indexOf(QStringLiteral("on"));
    return on >= 0 ? tokens.value(on + 1) : QString();
}

// Everything the program itself writes into race files: the objects of a
// file born from the bootstrap script, what the schema steps do, and every
// definition either gives an object.
struct KnownSchema {
    Schema born;
    QVector<StepAction> actions;
    QSet<QString> createdByStep;
    QMap<QString, QSet<QString>> definitions;
    // The table of each index and trigger, by key.
    QMap<QString, QString> tableOf;
    // The program's names of its tables.
    QStringList tables;
    struct Shape {
        QVersionNumber since;
        ColumnShape shape;
    };
    // Every declaration the program gives each column, by lower-case table
    // and column: the bootstrap script's, in a file of any version (an
    // earlier release's script declared what it had as today's does), and
    // that of the step that made the column, from the step's version on.
    QMap<QString, QMap<QString, QVector<Shape>>> shapes;

    bool presentAt(const QString& key, const QVersionNumber& version) const
    {
        // The first step after the version that makes or removes the object
        // tells whether a file of the version had it.
        for (const StepAction& action : actions) {
            if (action.version > version && action.key == key
                && (action.what == StepAction::Create || action.what == StepAction::Drop))
                return action.what == StepAction::Drop;
        }
        return born.objects.contains(key);
    }

    // A trigger or index of a file of an earlier release holds what that
    // release's bootstrap script wrote, which this program does not know.
    // It does no harm when a step removes it before any step writes to its
    // table: until then nothing runs it (the check runs no trigger).
    bool replacedBeforeUse(const QString& key, const QString& table, const QVersionNumber& version) const
    {
        const QString ownTable = tableOf.value(key);
        if (ownTable.isEmpty() || table.toLower() != ownTable)
            return false;
        for (const StepAction& action : actions) {
            if (action.version <= version)
                continue;
            if (action.what == StepAction::Write && action.table == ownTable)
                return false;
            if (action.key == key)
                return action.what == StepAction::Drop;
        }
        return false;
    }

    // A file that received its table from a step lacks what the bootstrap
    // script adds to that table and no step made: a file born at a later
    // version has it.
    bool optional(const QString& key) const
    {
        const QString table = tableOf.value(key);
        return born.objects.value(key).type != TableType && !createdByStep.contains(key)
               && createdByStep.contains(tableKey(table));
    }
};

void knowLookupIndexes(KnownSchema& known);

// Runs work on a database in memory of its own, which goes afterwards.
template <typename Work>
void inMemory(const QString& what, Work work)
{
    const QString connection = QStringLiteral("RaceFileSchema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(QStringLiteral(":memory:"));
            if (!database.open())
                throw KxException(what + database.lastError().text());
            work(database);
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
    } catch (const SchemaReadError& error) {
        QSqlDatabase::removeDatabase(connection);
        throw KxException(what + error.text);
    } catch (...) {
        QSqlDatabase::removeDatabase(connection);
        throw;
    }
}

// How the steps declare the tables and columns they make. Each statement
// that makes one runs on an empty database, where SQLite reads the
// declaration as it reads it in a file the step changed; a column added to
// a table no step made goes onto a stand-in of that table.
void knowStepShapes(KnownSchema& known, const QSqlDatabase& scratch)
{
    for (const SchemaStep& step : schemaSteps()) {
        for (const QString& statement : step.statements) {
            StepAction action;
            if (!actionOf(sqlTokens(statement), action))
                continue;
            QString table;
            if (action.what == StepAction::Create && action.key.startsWith(TableType + QLatin1Char(' '))) {
                table = action.key.mid(TableType.size() + 1);
            } else if (action.what == StepAction::AddColumn) {
                table = action.table;
                run(scratch, QStringLiteral("CREATE TABLE IF NOT EXISTS [%1] (qivStandIn)").arg(table));
            } else {
                continue;
            }
            QStringList hidden;
            const QMap<QString, ColumnShape> before = tableColumns(scratch, table, hidden);
            run(scratch, statement);
            const QMap<QString, ColumnShape> after = tableColumns(scratch, table, hidden);
            for (auto column = after.cbegin(); column != after.cend(); ++column) {
                if (!before.contains(column.key()))
                    known.shapes[table][column.key()].append({step.version, column.value()});
            }
        }
    }
}

KnownSchema buildKnownSchema()
{
    KnownSchema known;
    inMemory(QStringLiteral("bootstrap: "), [&known](const QSqlDatabase& database) {
        runBootstrapScript(database, BootstrapScript);
        known.born = readObjects(database);
        known.tables = tableNames(known.born);
        readColumns(database, known.tables, known.born);
    });
    for (auto table = known.born.columns.cbegin(); table != known.born.columns.cend(); ++table) {
        for (auto column = table->cbegin(); column != table->cend(); ++column)
            known.shapes[table.key()][column.key()].append({QVersionNumber(0), column.value()});
    }
    inMemory(QStringLiteral("schema steps: "),
             [&known](const QSqlDatabase& database) { knowStepShapes(known, database); });
    for (const SchemaObject& object : qAsConst(known.born.objects)) {
        const QString key = keyOf(object.type, object.name);
        if (object.type == QLatin1String("index") || object.type == QLatin1String("trigger"))
            known.tableOf.insert(key, object.table.toLower());
        if (object.type != TableType)
            known.definitions[key].insert(normalized(object.sql));
    }
    for (const SchemaStep& step : schemaSteps()) {
        for (const QString& statement : step.statements) {
            StepAction action;
            action.version = step.version;
            if (!actionOf(sqlTokens(statement), action))
                continue;
            known.actions.append(action);
            if (action.what == StepAction::Create && !action.key.startsWith(TableType + QLatin1Char(' ')))
                known.tableOf.insert(action.key, createdOn(sqlTokens(statement)));
            if (action.what != StepAction::Create)
                continue;
            known.createdByStep.insert(action.key);
            if (!action.key.startsWith(TableType + QLatin1Char(' ')))
                known.definitions[action.key].insert(normalized(statement));
        }
    }
    knowLookupIndexes(known);
    return known;
}

QString lookupIndexKey(const LookupIndex& index)
{
    return keyOf(QStringLiteral("index"), index.name);
}

// The indexes opening adds to any file: a file of any version may have them.
void knowLookupIndexes(KnownSchema& known)
{
    for (const LookupIndex& index : lookupIndexes()) {
        const QString key = lookupIndexKey(index);
        known.tableOf.insert(key, index.table.toLower());
        known.definitions[key].insert(normalized(lookupIndexDefinition(index)));
    }
}

const KnownSchema& knownSchema()
{
    static const KnownSchema known = buildKnownSchema();
    return known;
}

// The objects of a file of the version, each with whether it must be there,
// and the columns of its tables.
struct ExpectedSchema {
    QMap<QString, bool> required;
    QMap<QString, QStringList> columns;
    // The declarations each column may have, by lower-case table and column.
    QMap<QString, QMap<QString, QVector<ColumnShape>>> shapes;
};

ExpectedSchema expectedAt(const KnownSchema& known, const QVersionNumber& version)
{
    ExpectedSchema expected;
    QSet<QString> keys = known.createdByStep;
    for (auto object = known.born.objects.cbegin(); object != known.born.objects.cend(); ++object)
        keys.insert(object.key());
    for (const QString& key : qAsConst(keys)) {
        const QString table = known.tableOf.value(key);
        if (!known.presentAt(key, version) || (!table.isEmpty() && !known.presentAt(tableKey(table), version)))
            continue;
        expected.required.insert(key, !known.optional(key));
    }
    for (const LookupIndex& index : lookupIndexes()) {
        if (known.presentAt(tableKey(index.table), version))
            expected.required.insert(lookupIndexKey(index), false);
    }
    for (auto table = known.born.columns.cbegin(); table != known.born.columns.cend(); ++table) {
        if (!expected.required.contains(tableKey(table.key())))
            continue;
        QStringList columns = table->keys();
        for (const StepAction& action : known.actions) {
            if (action.what == StepAction::AddColumn && action.version > version && action.table == table.key())
                columns.removeAll(action.column);
        }
        expected.columns.insert(table.key(), columns);
        for (const QString& column : qAsConst(columns)) {
            QVector<ColumnShape>& shapes = expected.shapes[table.key()][column];
            for (const KnownSchema::Shape& shape : known.shapes.value(table.key()).value(column)) {
                if (shape.since <= version)
                    shapes.append(shape.shape);
            }
        }
    }
    return expected;
}

QString describe(const SchemaObject& object)
{
    return object.type + QLatin1Char(' ') + object.name;
}

QStringList tableDifferences(const Schema& actual, const SchemaObject& table, const QStringList& expectedColumns)
{
    QStringList differences;
    const QStringList tokens = sqlTokens(table.sql);
    if (tokens.value(1) != TableType)
        differences << QStringLiteral("table %1 is no plain table").arg(table.name);
    if (tokens.contains(QLatin1String("check")))
        differences << QStringLiteral("table %1 has a check").arg(table.name);
    const QStringList columns = actual.columnNames(table.name);
    if (columns != expectedColumns) {
        QStringList extra;
        QStringList missing;
        for (const QString& column : columns) {
            if (!expectedColumns.contains(column))
                extra << column;
        }
        for (const QString& column : expectedColumns) {
            if (!columns.contains(column))
                missing << column;
        }
        differences << QStringLiteral("table %1 columns: extra [%2], missing [%3]")
                           .arg(table.name, extra.join(QLatin1Char(',')), missing.join(QLatin1Char(',')));
    }
    return differences;
}

QStringList differences(const KnownSchema& known, const Schema& actual, const ExpectedSchema& expected,
                        const QVersionNumber& version)
{
    QStringList found;
    for (auto object = actual.objects.cbegin(); object != actual.objects.cend(); ++object) {
        if (!expected.required.contains(object.key()))
            found << QStringLiteral("extra ") + describe(object.value());
        else if (object->type == TableType)
            found << tableDifferences(actual, object.value(), expected.columns.value(object->name.toLower()));
        else if (!known.definitions.value(object.key()).contains(normalized(object->sql))
                 && !known.replacedBeforeUse(object.key(), object->table, version))
            found << QStringLiteral("changed ") + describe(object.value());
    }
    for (const QString& hidden : actual.hiddenColumns)
        found << QStringLiteral("generated column ") + hidden;
    for (auto object = expected.required.cbegin(); object != expected.required.cend(); ++object) {
        if (object.value() && !actual.objects.contains(object.key()))
            found << QStringLiteral("missing ") + object.key();
    }
    return found;
}

// What a column's declaration changes from one the program gives it, in
// the program's words: nothing of the file's text.
QStringList shapeChanges(const ColumnShape& expected, const ColumnShape& actual)
{
    QStringList changes;
    if (actual.type != expected.type)
        changes << (expected.type.isEmpty() ? QStringLiteral("type added")
                                            : QStringLiteral("type changed from ") + expected.declaredType);
    if (actual.notNull != expected.notNull)
        changes << (expected.notNull ? QStringLiteral("NOT NULL dropped") : QStringLiteral("NOT NULL added"));
    if (actual.defaultValue != expected.defaultValue) {
        if (expected.defaultValue.isEmpty())
            changes << QStringLiteral("default added");
        else if (actual.defaultValue.isEmpty())
            changes << QStringLiteral("default %1 dropped").arg(expected.declaredDefault);
        else
            changes << QStringLiteral("default changed from ") + expected.declaredDefault;
    }
    if (actual.primaryKey != expected.primaryKey)
        changes << (expected.primaryKey == 0 ? QStringLiteral("made part of the primary key")
                    : actual.primaryKey == 0 ? QStringLiteral("primary key dropped")
                                             : QStringLiteral("moved in the primary key"));
    return changes;
}

// "Table.column: what differs" for each column of the program's tables
// declared other than the program declares it in a file of the version;
// what differs is told against the nearest of the program's declarations.
QStringList columnDifferences(const KnownSchema& known, const Schema& actual, const ExpectedSchema& expected)
{
    QStringList found;
    for (auto table = expected.shapes.cbegin(); table != expected.shapes.cend(); ++table) {
        const QMap<QString, ColumnShape> columns = actual.columns.value(table.key());
        const QString tableName = known.born.objects.value(tableKey(table.key())).name;
        for (auto column = table->cbegin(); column != table->cend(); ++column) {
            const QVector<ColumnShape>& accepted = column.value();
            const auto declared = columns.constFind(column.key());
            // A missing column is told with the table's columns.
            if (declared == columns.cend() || accepted.isEmpty() || accepted.contains(*declared))
                continue;
            QStringList nearest = shapeChanges(accepted.first(), *declared);
            for (const ColumnShape& shape : accepted) {
                const QStringList changes = shapeChanges(shape, *declared);
                if (changes.size() < nearest.size())
                    nearest = changes;
            }
            found << QStringLiteral("%1.%2: %3")
                         .arg(tableName, accepted.first().name, nearest.join(QStringLiteral(", ")));
        }
    }
    return found;
}

// The first differences, and how many more there are.
QString listed(const QStringList& found)
{
    QString detail = found.mid(0, ShownDifferences).join(QStringLiteral("; "));
    if (found.size() > ShownDifferences)
        detail += QStringLiteral("; and %1 more").arg(found.size() - ShownDifferences);
    return detail;
}

RaceFileSchemaCheck verdict(RaceFileSchemaCheck::Result result, const QString& detail,
                            const QVersionNumber& version = QVersionNumber())
{
    RaceFileSchemaCheck check;
    check.result = result;
    check.detail = detail;
    check.version = version;
    return check;
}

} // namespace

QStringList sqlTokens(const QString& sql)
{
    QStringList tokens;
    const int size = sql.size();
    const auto isWordCharacter = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    // The end of a quoted text that doubles its quote to hold it.
    const auto quotedEnd = [&](int start, QChar quote) {
        int index = start + 1;
        while (index < size) {
            if (sql.at(index) == quote) {
                if (index + 1 < size && sql.at(index + 1) == quote) {
                    index += 2;
                    continue;
                }
                return index;
            }
            ++index;
        }
        return size;
    };
    int index = 0;
    while (index < size) {
        const QChar c = sql.at(index);
        if (c.isSpace()) {
            ++index;
        } else if (c == QLatin1Char('-') && index + 1 < size && sql.at(index + 1) == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), index);
            index = end < 0 ? size : end + 1;
        } else if (c == QLatin1Char('/') && index + 1 < size && sql.at(index + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), index + 2);
            index = end < 0 ? size : end + 2;
        } else if (c == QLatin1Char('\'')) {
            // Texts keep their case and quoting.
            const int end = quotedEnd(index, c);
            tokens << sql.mid(index, end + 1 - index);
            index = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const int end = quotedEnd(index, c);
            tokens << sql.mid(index + 1, end - index - 1).replace(QString(2, c), QString(c)).toLower();
            index = end + 1;
        } else if (c == QLatin1Char('[')) {
            int end = sql.indexOf(QLatin1Char(']'), index + 1);
            if (end < 0)
                end = size;
            tokens << sql.mid(index + 1, end - index - 1).toLower();
            index = end + 1;
        } else if (isWordCharacter(c)) {
            int end = index + 1;
            while (end < size && isWordCharacter(sql.at(end)))
                ++end;
            tokens << sql.mid(index, end - index).toLower();
            index = end;
        } else {
            tokens << QString(c);
            ++index;
        }
    }
    return tokens;
}

RaceFileSchemaCheck checkRaceFileSchema(const QSqlDatabase& database)
{
    using Result = RaceFileSchemaCheck::Result;
    const KnownSchema* known = nullptr;
    try {
        known = &knownSchema();
    } catch (const std::exception& error) {
        return verdict(Result::Unreadable, QString::fromLocal8Bit(error.what()));
    }
    Schema actual;
    try {
        actual = readObjects(database);
        readColumns(database, known->tables, actual);
    } catch (const SchemaReadError& error) {
        return verdict(error.code == NotADatabaseCode ? Result::NotARaceDatabase : Result::Unreadable, error.text);
    }
    // The version rows are read only from a version table of the program's.
    const QString versionTable = tableKey(QStringLiteral("Softwares"));
    if (!actual.objects.contains(versionTable)
        || !tableDifferences(actual, actual.objects.value(versionTable),
                             known->born.columnNames(QStringLiteral("Softwares")))
                .isEmpty())
        return verdict(Result::NotARaceDatabase, QStringLiteral("no table of schema versions"));
    QVersionNumber version;
    try {
        version = readSchemaVersion(database);
    } catch (const std::exception& error) {
        return verdict(Result::Unreadable, QString::fromLocal8Bit(error.what()));
    }
    if (version.isNull() || version == QVersionNumber(0, 0, 0))
        return verdict(Result::UnknownVersion, QStringLiteral("no schema version"), version);
    if (version > currentSchemaVersion())
        return verdict(Result::NewerVersion, QStringLiteral("schema version ") + version.toString(), version);
    const ExpectedSchema expected = expectedAt(*known, version);
    const QStringList changedColumns = columnDifferences(*known, actual, expected);
    const QStringList found = differences(*known, actual, expected, version);
    if (!found.isEmpty())
        return verdict(Result::ForeignSchema, listed(found + changedColumns), version);
    if (!changedColumns.isEmpty())
        return verdict(Result::ChangedColumns, listed(changedColumns), version);
    return verdict(Result::Accepted, QString(), version);
}

} // namespace Kx::Qiv3::Dal_QxORM
