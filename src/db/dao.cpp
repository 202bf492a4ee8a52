#include "db/dao.h"

#include "db/dbpool.h"
#include "db/sqlerror.h"
#include "db/statementcache.h"
#include "db/tabledescription.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Where the statements of one operation come from: the pool's cache of the
// calling thread's connection, or, on a connection the caller names,
// statements prepared for this operation alone.
class Statements
{
public:
    explicit Statements(QSqlDatabase* database) : m_database(database) {}

    QSqlQuery& prepared(const QString& statement)
    {
        if (!m_database)
            return DbPool::instance().preparedQuery(statement);
        return m_own.query(statement, *m_database);
    }

private:
    QSqlDatabase* m_database;
    StatementCache m_own;
};

// One run of a prepared statement: binds the values in placeholder order,
// runs it, and resets it when the run goes out of scope, so that a reused
// statement never keeps a read open on the connection.
class Run
{
public:
    Run(Statements& statements, const QString& statement, const QVector<QVariant>& values)
        : m_query(statements.prepared(statement))
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        DbPool::callQuery(m_query);
    }
    ~Run() { m_query.finish(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    QSqlQuery& query() { return m_query; }

    // The next row; a failure to read it is thrown.
    bool next()
    {
        if (m_query.next())
            return true;
        if (m_query.lastError().isValid())
            throw SqlError(m_query.lastError());
        return false;
    }

private:
    QSqlQuery& m_query;
};

QString translated(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::Dao", text);
}

SqlError layerError(const QString& text)
{
    return SqlError(QSqlError(QString(), text, QSqlError::StatementError));
}

SqlError invalidKeyError(const TableDescription& description)
{
    return layerError(translated("Invalid key for table %1").arg(description.tableName()));
}

SqlError noDataError(const TableDescription& description, const QVariant& key)
{
    return layerError(translated("No row of table %1 has the key %2").arg(description.tableName(), key.toString()));
}

SqlError unknownRelationError(const TableDescription& description, const QString& relation)
{
    return layerError(translated("Table %1 has no relation %2").arg(description.tableName(), relation));
}

QVariant validKey(const TableDescription& description, const void* object)
{
    const QVariant key = description.keyOf(object);
    if (!TableDescription::isValidKey(key))
        throw invalidKeyError(description);
    return key;
}

// Reads the rows of one statement into objects. A foreign key that names
// the same row as the one read before it shares that row's key-only target,
// so that the events of one race, read in a row, hold one key-only race
// between them rather than one each.
class RowReader
{
public:
    explicit RowReader(const TableDescription& description)
        : m_description(description), m_lastTargets(description.manyToOneRelations().size())
    {
    }

    void read(QSqlQuery& query, void* object)
    {
        const int plainColumns = 1 + m_description.columns().size();
        for (int i = 0; i < plainColumns; ++i)
            m_description.setStoredValue(object, i, query.value(i));
        for (int r = 0; r < m_lastTargets.size(); ++r)
            readForeignKey(m_description.manyToOneRelations().at(r), m_lastTargets[r], query.value(plainColumns + r),
                           object);
    }

private:
    struct LastTarget {
        QString key;
        std::shared_ptr<void> object;
    };

    static void readForeignKey(const ManyToOneDescription& relation, LastTarget& last, const QVariant& key,
                               void* object)
    {
        if (!TableDescription::isValidKey(key)) {
            relation.access->setTarget(object, nullptr);
            return;
        }
        const QString text = key.toString();
        if (!last.object || last.key != text) {
            last.object = TableDescription::keyOnlyTarget(relation, key);
            last.key = text;
        }
        relation.access->setTarget(object, last.object);
    }

    const TableDescription& m_description;
    QVector<LastTarget> m_lastTargets;
};

// Several statements read as one snapshot: a savepoint begins a read
// transaction of its own, or nests in the caller's.
class ReadTransaction
{
public:
    ReadTransaction(Statements& statements, bool needed) : m_statements(statements), m_open(needed)
    {
        if (m_open)
            Run begin(m_statements, QStringLiteral("SAVEPOINT mapping_read"), {});
    }
    ~ReadTransaction()
    {
        if (!m_open)
            return;
        try {
            Run release(m_statements, QStringLiteral("RELEASE mapping_read"), {});
        } catch (const SqlError&) {
            // Nothing was written; a failed release ends with the caller's
            // transaction or with the connection's next statement.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Statements& m_statements;
    bool m_open;
};

// The relations asked for, as a tree of names: "a->b" and "a->c" load a
// once and then b and c from what a brought.
struct RelationTree {
    bool all = false;
    QVector<QPair<QString, RelationTree>> children;

    bool isEmpty() const { return !all && children.isEmpty(); }

    RelationTree& child(const QString& name)
    {
        for (auto& child : children) {
            if (child.first == name)
                return child.second;
        }
        children.append(qMakePair(name, RelationTree()));
        return children.last().second;
    }

    void addPath(const QStringList& names)
    {
        RelationTree* node = this;
        for (const QString& name : names) {
            if (name == QLatin1String("*")) {
                node->all = true;
                return;
            }
            node = &node->child(name);
        }
    }

    static RelationTree parse(const QStringList& relations)
    {
        static const QRegularExpression joint(QStringLiteral("->|>>"));
        RelationTree tree;
        for (const QString& entry : relations) {
            for (const QString& path : entry.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                QStringList names = path.split(joint);
                for (QString& name : names)
                    name = name.trimmed();
                names.removeAll(QString());
                tree.addPath(names);
            }
        }
        return tree;
    }
};

using Objects = QVector<void*>;

// How the rows whose relations are loaded were selected: a condition on
// their table with its values. While it selects the same rows again (see
// QueryBuilder::selectsTheSameRowsAgain), a relation reads its rows in one
// statement with the selection as a subquery; otherwise it names the keys of
// the rows as values.
struct Selection {
    QString table;
    QString condition;
    QVector<QVariant> values;
    bool repeatable = false;

    static Selection ofKeys() { return Selection(); }

    // The rows of `target` whose `column` holds the `sourceColumn` of one of
    // these rows.
    Selection related(const TableDescription& target, const QString& column, const QString& sourceColumn) const
    {
        if (!repeatable)
            return ofKeys();
        const QString subquery = QStringLiteral("SELECT ") + sourceColumn + QStringLiteral(" FROM ") + table + condition;
        return {target.tableName(), QStringLiteral(" WHERE ") + column + QStringLiteral(" IN (") + subquery
                                        + QLatin1Char(')'),
                values, true};
    }
};

// Keys go to IN lists in chunks of at most MaxChunk, each chunk padded with
// its last key to one of a few sizes, so that a handful of statement texts
// serve every number of keys.
constexpr int ChunkSizes[] = {1, 8, 64, 512};
constexpr int MaxChunk = 512;

int paddedChunkSize(int count)
{
    for (int size : ChunkSizes) {
        if (count <= size)
            return size;
    }
    return MaxChunk;
}

// The rows of a statement that selects every stored column and then the
// column to match by, each with that column's value, in the order the
// database returns them.
void readMatchedRows(const TableDescription& description, Statements& statements, const QString& statement,
                     const QVector<QVariant>& values, Dao::KeyedObjects& rows)
{
    const int matchIndex = description.storedColumnCount();
    RowReader reader(description);
    Run run(statements, statement, values);
    while (run.next()) {
        std::shared_ptr<void> object = description.create();
        reader.read(run.query(), object.get());
        rows.emplace_back(run.query().value(matchIndex), std::move(object));
    }
}

// The rows whose `column` holds one of the keys, or, for a repeatable
// selection, the rows it names in that column.
Dao::KeyedObjects selectWhereIn(const TableDescription& description, const QString& column,
                                const QVector<QVariant>& keys, const Selection& selection, Statements& statements)
{
    Dao::KeyedObjects rows;
    const QString head = QStringLiteral("SELECT ") + description.selectList() + QStringLiteral(", ") + column
                         + QStringLiteral(" FROM ") + description.tableName();
    if (selection.repeatable) {
        readMatchedRows(description, statements, head + selection.condition, selection.values, rows);
        return rows;
    }
    for (int first = 0; first < keys.size(); first += MaxChunk) {
        const int count = qMin(MaxChunk, keys.size() - first);
        QVector<QVariant> values = keys.mid(first, count);
        values.resize(paddedChunkSize(count));
        std::fill(values.begin() + count, values.end(), values.at(count - 1));
        const QString placeholders = QStringLiteral("?, ").repeated(values.size() - 1) + QStringLiteral("?");
        readMatchedRows(description, statements,
                        head + QStringLiteral(" WHERE ") + column + QStringLiteral(" IN (") + placeholders
                            + QLatin1Char(')'),
                        values, rows);
    }
    return rows;
}

void loadRelations(const TableDescription& description, const Objects& objects, const Selection& selection,
                   const RelationTree& tree, Statements& statements);

void loadManyToOne(const TableDescription& description, const ManyToOneDescription& relation,
                   const Objects& objects, const Selection& selection, const RelationTree& tree,
                   Statements& statements)
{
    const TableDescription& target = relation.target();
    const Selection targetRows = selection.related(target, target.key().name, relation.name);
    QVector<QVariant> keys;
    if (!targetRows.repeatable) {
        QSet<QString> seen;
        for (void* object : objects) {
            const QVariant key = description.foreignKey(relation, object);
            if (TableDescription::isValidKey(key) && !seen.contains(key.toString())) {
                seen.insert(key.toString());
                keys.append(key);
            }
        }
    }
    QHash<QString, std::shared_ptr<void>> loaded;
    Objects targets;
    for (const auto& row : selectWhereIn(target, target.key().name, keys, targetRows, statements)) {
        // No object names a row by an invalid key.
        if (!TableDescription::isValidKey(row.first))
            continue;
        loaded.insert(row.first.toString(), row.second);
        targets.append(row.second.get());
    }
    for (void* object : objects) {
        const QVariant key = description.foreignKey(relation, object);
        const auto found = TableDescription::isValidKey(key) ? loaded.constFind(key.toString()) : loaded.constEnd();
        // A key without row keeps its key-only target.
        if (found != loaded.constEnd())
            relation.access->setTarget(object, found.value());
    }
    loadRelations(target, targets, targetRows, tree, statements);
}

void loadOneToMany(const TableDescription& description, const OneToManyDescription& relation,
                   const Objects& objects, const Selection& selection, const RelationTree& tree,
                   Statements& statements)
{
    const TableDescription& target = relation.target();
    const Selection childRows = selection.related(target, relation.foreignKey, description.key().name);
    QVector<QVariant> keys;
    // Each key's objects (one, unless an object is listed twice).
    QMultiHash<QString, void*> parents;
    parents.reserve(objects.size());
    for (void* object : objects) {
        relation.access->clear(object);
        const QVariant key = description.keyOf(object);
        if (!TableDescription::isValidKey(key))
            continue;
        const QString text = key.toString();
        if (!childRows.repeatable && !parents.contains(text))
            keys.append(key);
        parents.insert(text, object);
    }
    Objects children;
    for (const auto& row : selectWhereIn(target, relation.foreignKey, keys, childRows, statements)) {
        const QString parentKey = row.first.toString();
        auto parent = parents.constFind(parentKey);
        if (parent == parents.constEnd())
            continue;
        const QVariant childKey = target.keyOf(row.second.get());
        for (; parent != parents.constEnd() && parent.key() == parentKey; ++parent)
            relation.access->append(parent.value(), childKey, row.second);
        children.append(row.second.get());
    }
    loadRelations(target, children, childRows, tree, statements);
}

// Every relation named at this level once, with what is to be loaded from
// it; "*" adds the class's other relations.
QVector<QPair<QString, RelationTree>> relationsToLoad(const TableDescription& description, const RelationTree& tree)
{
    QVector<QPair<QString, RelationTree>> relations = tree.children;
    if (tree.all) {
        for (const QString& name : description.relationNames()) {
            const bool named = std::any_of(relations.cbegin(), relations.cend(),
                                           [&](const auto& relation) { return relation.first == name; });
            if (!named)
                relations.append(qMakePair(name, RelationTree()));
        }
    }
    return relations;
}

void loadRelations(const TableDescription& description, const Objects& objects, const Selection& selection,
                   const RelationTree& tree, Statements& statements)
{
    for (const auto& relation : relationsToLoad(description, tree)) {
        if (const ManyToOneDescription* manyToOne = description.findManyToOne(relation.first))
            loadManyToOne(description, *manyToOne, objects, selection, relation.second, statements);
        else if (const OneToManyDescription* oneToMany = description.findOneToMany(relation.first))
            loadOneToMany(description, *oneToMany, objects, selection, relation.second, statements);
        else
            throw unknownRelationError(description, relation.first);
    }
}

} // namespace

void Dao::fetchById(const TableDescription& description, void* object, const Relations& relations,
                    QSqlDatabase* database)
{
    const QVariant key = validKey(description, object);
    const RelationTree tree = RelationTree::parse(relations);
    Statements statements(database);
    ReadTransaction transaction(statements, !tree.isEmpty());
    {
        Run run(statements, description.selectByKeyStatement(), {key});
        if (!run.next())
            throw noDataError(description, key);
        RowReader(description).read(run.query(), object);
    }
    const Selection selection{description.tableName(),
                              QStringLiteral(" WHERE ") + description.key().name + QStringLiteral(" = ?"), {key}, true};
    loadRelations(description, {object}, selection, tree, statements);
}

Dao::KeyedObjects Dao::fetchByQuery(const TableDescription& description, const QueryBuilder& query,
                                    const Relations& relations, QSqlDatabase* database)
{
    const RelationTree tree = RelationTree::parse(relations);
    Statements statements(database);
    ReadTransaction transaction(statements, !tree.isEmpty());
    KeyedObjects rows;
    Objects objects;
    {
        RowReader reader(description);
        Run run(statements, description.selectStatement() + query.text(), query.values());
        while (run.next()) {
            std::shared_ptr<void> object = description.create();
            reader.read(run.query(), object.get());
            objects.append(object.get());
            rows.emplace_back(description.keyOf(object.get()), std::move(object));
        }
    }
    const Selection selection{description.tableName(), query.conditionText(), query.values(),
                              query.selectsTheSameRowsAgain()};
    loadRelations(description, objects, selection, tree, statements);
    return rows;
}

void Dao::fetchEach(const TableDescription& description, const QueryBuilder& query, const Relations& relations,
                    const ObjectSink& each, QSqlDatabase* database)
{
    if (RelationTree::parse(relations).isEmpty()) {
        Statements statements(database);
        RowReader reader(description);
        Run run(statements, description.selectStatement() + query.text(), query.values());
        while (run.next()) {
            std::shared_ptr<void> object = description.create();
            reader.read(run.query(), object.get());
            each(object);
        }
        return;
    }
    // The relations of every row are read together, one statement per
    // relation; each row is let go once handed on.
    KeyedObjects rows = fetchByQuery(description, query, relations, database);
    for (auto& row : rows) {
        each(row.second);
        row.second.reset();
    }
}

void Dao::insert(const TableDescription& description, void* object, QSqlDatabase* database)
{
    Q_ASSERT(object);
    const int columns = description.storedColumnCount();
    QVector<QVariant> values;
    values.reserve(columns);
    QVector<bool> written(columns, true);
    bool allWritten = true;
    for (int i = 0; i < columns; ++i) {
        if (!description.isInsertable(i))
            continue;
        QVariant value = description.storedValue(object, i);
        if (value.isNull() && !description.isNullable(i)) {
            written[i] = false;
            allWritten = false;
            continue;
        }
        values.append(std::move(value));
    }
    Statements statements(database);
    Run run(statements, allWritten ? description.insertStatement() : description.insertStatement(written), values);
    if (description.hasAutoIncrementKey())
        description.setKey(object, run.query().lastInsertId());
}

int Dao::update(const TableDescription& description, const void* object, QSqlDatabase* database)
{
    Q_ASSERT(object);
    const QVariant key = validKey(description, object);
    QVector<QVariant> values;
    values.reserve(description.storedColumnCount());
    for (int i = 1; i < description.storedColumnCount(); ++i)
        values.append(description.storedValue(object, i));
    values.append(key);
    Statements statements(database);
    Run run(statements, description.updateStatement(), values);
    return run.query().numRowsAffected();
}

int Dao::deleteById(const TableDescription& description, const void* object, QSqlDatabase* database)
{
    Q_ASSERT(object);
    const QVariant key = validKey(description, object);
    Statements statements(database);
    Run run(statements, description.deleteByKeyStatement(), {key});
    return run.query().numRowsAffected();
}

int Dao::deleteByQuery(const TableDescription& description, const QueryBuilder& query, QSqlDatabase* database)
{
    Statements statements(database);
    Run run(statements, description.deleteStatement() + query.text(), query.values());
    return run.query().numRowsAffected();
}

qint64 Dao::count(const TableDescription& description, const QueryBuilder& query, QSqlDatabase* database)
{
    Statements statements(database);
    Run run(statements, description.countStatement() + query.text(), query.values());
    return run.next() ? run.query().value(0).toLongLong() : 0;
}

namespace {

// Runs a free statement with its named values and hands the executed query
// on; the statement is reset afterwards, whatever happens.
template <typename Read>
auto runFreeStatement(const QString& statement, const QVariantMap& values, QSqlDatabase* database, Read read)
{
    Statements statements(database);
    QSqlQuery& query = statements.prepared(statement);
    // A reused statement still holds the values of its last run.
    const int placeholders = query.boundValues().size();
    for (int i = 0; i < placeholders; ++i)
        query.bindValue(i, QVariant());
    for (auto value = values.constBegin(); value != values.constEnd(); ++value)
        query.bindValue(value.key(), value.value());
    struct Finish {
        QSqlQuery& query;
        ~Finish() { query.finish(); }
    } finish{query};
    DbPool::callQuery(query);
    return read(query);
}

} // namespace

QueryResult Dao::callQuery(const QString& statement, const QVariantMap& values, QSqlDatabase* database)
{
    return runFreeStatement(statement, values, database, [](QSqlQuery& query) { return QueryResult(query); });
}

void Dao::callQuery(const QString& statement, const QVariantMap& values, const RowSink& each,
                    QSqlDatabase* database)
{
    runFreeStatement(statement, values, database, [&](QSqlQuery& query) {
        const QStringList columns = QueryResult::columnNamesOf(query);
        const QueryRow row(query, columns);
        while (query.next())
            each(row);
        if (query.lastError().isValid())
            throw SqlError(query.lastError());
    });
}

bool Dao::fetchRelation(const TableDescription& description, const void* object, void* temporary,
                        const QString& relation, const QString& appended, bool load, QSqlDatabase* database,
                        QSqlError* error)
{
    if (error)
        *error = QSqlError();
    if (!load)
        return false;
    QString path = relation;
    if (!appended.isEmpty()) {
        const bool joined = appended.startsWith(QLatin1String("->")) || appended.startsWith(QLatin1String(">>"));
        path += joined ? appended : QStringLiteral("->") + appended;
    }
    try {
        description.setKey(temporary, description.keyOf(object));
        fetchById(description, temporary, {path}, database);
    } catch (const SqlError& failure) {
        if (error)
            *error = failure.get();
        return false;
    }
    return true;
}

} // namespace Kx::Qiv3::Dal_QxORM
