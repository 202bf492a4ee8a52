/*
 * Holds one class's table layout and the SQL made from it. The constructor checks the names and
 * then builds the fixed statements once, so later calls only hand them out. One index numbers the
 * stored columns everywhere: names, values, nullability and placeholders follow it, so values
 * bound in that order meet their columns. Objects are passed as void pointers and reached through
 * the access objects, and a foreign key is held as a target object instead of a plain value.
 */
#include "db/tabledescription.h"

#include <QRegularExpression>

#include <stdexcept>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

bool isIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Table and column names are pasted into the SQL unquoted, since a placeholder can stand for a
// value only. A bad name therefore stops the construction of the description with an exception.
void requireIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        throw std::invalid_argument("not an SQL identifier: " + name.toStdString());
}

} // namespace

TableDescription::TableDescription(const QString& tableName, Factory factory, ColumnDescription key,
                                   bool autoIncrementKey, QVector<ColumnDescription> columns,
                                   QVector<ManyToOneDescription> manyToOne, QVector<OneToManyDescription> oneToMany,
                                   QStringList relationNames)
    : m_tableName(tableName),
      m_factory(factory),
      m_key(std::move(key)),
      m_autoIncrementKey(autoIncrementKey),
      m_columns(std::move(columns)),
      m_manyToOne(std::move(manyToOne)),
      m_oneToMany(std::move(oneToMany)),
      m_relationNames(std::move(relationNames))
{
    requireIdentifier(m_tableName);
    for (int i = 0; i < storedColumnCount(); ++i)
        requireIdentifier(storedColumnName(i));
    // These columns belong to the other table, so the loop over the stored columns does not meet
    // them.
    for (const OneToManyDescription& relation : qAsConst(m_oneToMany))
        requireIdentifier(relation.foreignKey);
    // Comes last because it reads the names through storedColumnName(), which needs the key,
    // columns and relations in place.
    makeStatements();
}

const ManyToOneDescription* TableDescription::findManyToOne(const QString& name) const
{
    for (const ManyToOneDescription& relation : m_manyToOne) {
        if (relation.name == name)
            return &relation;
    }
    return nullptr;
}

const OneToManyDescription* TableDescription::findOneToMany(const QString& name) const
{
    for (const OneToManyDescription& relation : m_oneToMany) {
        if (relation.name == name)
            return &relation;
    }
    return nullptr;
}

bool TableDescription::isValidKey(const QVariant& key)
{
    if (key.isNull())
        return false;
    // Only an empty text is refused here; a numeric 0 counts as a key.
    return key.userType() != QMetaType::QString || !key.toString().isEmpty();
}

QString TableDescription::storedColumnName(int index) const
{
    if (index == 0)
        return m_key.name;
    if (index <= m_columns.size())
        return m_columns.at(index - 1).name;
    // With 4 plain columns, index 5 is the first foreign key: 5 - 1 - 4 = 0.
    return m_manyToOne.at(index - 1 - m_columns.size()).name;
}

QVariant TableDescription::storedValue(const void* object, int index) const
{
    Q_ASSERT(object && index >= 0 && index < storedColumnCount());
    if (index == 0)
        return m_key.access->read(object);
    if (index <= m_columns.size())
        return m_columns.at(index - 1).access->read(object);
    return foreignKey(m_manyToOne.at(index - 1 - m_columns.size()), object);
}

void TableDescription::setStoredValue(void* object, int index, const QVariant& value) const
{
    Q_ASSERT(object && index >= 0 && index < storedColumnCount());
    if (index == 0) {
        m_key.access->write(object, value);
        return;
    }
    if (index <= m_columns.size()) {
        m_columns.at(index - 1).access->write(object, value);
        return;
    }
    const ManyToOneDescription& relation = m_manyToOne.at(index - 1 - m_columns.size());
    // Without a target, storedValue() gives NULL for this column, so an empty text read from a row
    // is not written back as an empty text.
    if (!isValidKey(value)) {
        relation.access->setTarget(object, nullptr);
        return;
    }
    relation.access->setTarget(object, keyOnlyTarget(relation, value));
}

std::shared_ptr<void> TableDescription::keyOnlyTarget(const ManyToOneDescription& relation, const QVariant& key)
{
    const TableDescription& target = relation.target();
    // All members but the key keep their default values, so the object stands for the row without
    // holding its data. The key is not checked here; setStoredValue() does that before it calls.
    std::shared_ptr<void> related = target.create();
    target.setKey(related.get(), key);
    return related;
}

bool TableDescription::isNullable(int index) const
{
    if (index == 0)
        return false;
    if (index <= m_columns.size())
        return m_columns.at(index - 1).nullable;
    return m_manyToOne.at(index - 1 - m_columns.size()).nullable;
}

QVariant TableDescription::foreignKey(const ManyToOneDescription& relation, const void* object) const
{
    const std::shared_ptr<void> related = relation.access->target(object);
    // The key is read from the target at each call, so a key the target receives after it was
    // attached is the one that gets bound.
    return related ? relation.target().keyOf(related.get()) : QVariant();
}

QString TableDescription::insertStatement(const QVector<bool>& written) const
{
    QStringList names;
    QStringList placeholders;
    for (int i = 0; i < storedColumnCount(); ++i) {
        // value() gives false past the end of the vector, so a list of flags that is too short
        // leaves the remaining columns out. Whoever binds the values must skip the same columns,
        // in the same order.
        if (!isInsertable(i) || !written.value(i))
            continue;
        names.append(storedColumnName(i));
        placeholders.append(QStringLiteral("?"));
    }
    // Reached, for example, when the only flag set is that of an auto-increment key; an empty
    // column list would not be valid SQL.
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tableName);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_tableName, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

void TableDescription::makeStatements()
{
    QStringList names;
    QStringList assignments;
    for (int i = 0; i < storedColumnCount(); ++i) {
        names.append(storedColumnName(i));
        // The key is not assigned but names the row. For key k and columns a and b the update
        // reads "SET a = ?, b = ? WHERE k = ?", so the key is bound last although its index is 0.
        if (i > 0)
            assignments.append(storedColumnName(i) + QStringLiteral(" = ?"));
    }
    m_selectList = names.join(QStringLiteral(", "));
    m_insertStatement = insertStatement(QVector<bool>(storedColumnCount(), true));
    m_selectStatement = QStringLiteral("SELECT %1 FROM %2").arg(m_selectList, m_tableName);
    // Extends the plain SELECT, which must be made first.
    m_selectByKeyStatement = QStringLiteral("%1 WHERE %2 = ?").arg(m_selectStatement, m_key.name);
    m_updateStatement = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(m_tableName, assignments.join(QStringLiteral(", ")), m_key.name);
    m_deleteByKeyStatement = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_tableName, m_key.name);
    m_countStatement = QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_tableName);
    m_deleteStatement = QStringLiteral("DELETE FROM %1").arg(m_tableName);
}

} // namespace Kx::Qiv3::Dal_QxORM
