#pragma once

#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace Kx::Qiv3::Dal_QxORM {

class TableDescription;
using TableDescriptionFunction = const TableDescription& (*)();

// Type-erased access to the members of one persistent class, so that the
// statements and the reading of rows are written once for all 22 classes.
// The objects are the described class's; TableDescriptionBuilder makes the
// typed implementations.
class ColumnAccess
{
public:
    virtual ~ColumnAccess() = default;
    // The member as the value to bind (NULL for an empty optional).
    virtual QVariant read(const void* object) const = 0;
    // Sets the member from a value read from a row.
    virtual void write(void* object, const QVariant& value) const = 0;
    // Hands the member, as a row gives it back once stored
    // (SqlValue::canonical), to `sink` as a pointer to a value of the
    // member's own type: a typed copy without a QVariant on the way.
    using ValueSink = void (*)(void* context, const void* value);
    virtual void passValue(const void* object, ValueSink sink, void* context) const = 0;
};

class ManyToOneAccess
{
public:
    virtual ~ManyToOneAccess() = default;
    virtual std::shared_ptr<void> target(const void* object) const = 0;
    virtual void setTarget(void* object, const std::shared_ptr<void>& target) const = 0;
};

class OneToManyAccess
{
public:
    virtual ~OneToManyAccess() = default;
    virtual void clear(void* object) const = 0;
    virtual void append(void* object, const QVariant& key, const std::shared_ptr<void>& child) const = 0;
    // The objects of the collection, in its order.
    virtual QVector<std::shared_ptr<void>> children(void* object) const = 0;
};

struct ColumnDescription {
    QString name;
    SqlValue::Type type = SqlValue::Type::Text;
    bool nullable = false;
    std::shared_ptr<const ColumnAccess> access;
};

// A foreign-key column of this table, held as the target object.
struct ManyToOneDescription {
    QString name; // the foreign-key column
    TableDescriptionFunction target = nullptr;
    bool nullable = false;
    std::shared_ptr<const ManyToOneAccess> access;
};

// The rows of another table whose foreign key names this row.
struct OneToManyDescription {
    QString name; // "list_of_" and the target class
    TableDescriptionFunction target = nullptr;
    QString foreignKey; // the target table's column
    std::shared_ptr<const OneToManyAccess> access;
};

// Everything the mapping layer knows of one persistent class: its table,
// key, columns and relations, written once per class. Every statement the
// layer runs on the class is made from it; identifiers come from here only,
// values are always bound.
class TableDescription
{
public:
    using Factory = std::shared_ptr<void> (*)();

    TableDescription(const QString& tableName, Factory factory, ColumnDescription key, bool autoIncrementKey,
                     QVector<ColumnDescription> columns, QVector<ManyToOneDescription> manyToOne,
                     QVector<OneToManyDescription> oneToMany, QStringList relationNames);

    const QString& tableName() const { return m_tableName; }
    const ColumnDescription& key() const { return m_key; }
    // The database numbers the rows; an insert leaves the key out and
    // writes the number given back into the object.
    bool hasAutoIncrementKey() const { return m_autoIncrementKey; }
    // The plain columns, in the table's order.
    const QVector<ColumnDescription>& columns() const { return m_columns; }
    const QVector<ManyToOneDescription>& manyToOneRelations() const { return m_manyToOne; }
    const QVector<OneToManyDescription>& oneToManyRelations() const { return m_oneToMany; }
    // Every relation name, in registration order: what "*" loads.
    const QStringList& relationNames() const { return m_relationNames; }
    const ManyToOneDescription* findManyToOne(const QString& name) const;
    const OneToManyDescription* findOneToMany(const QString& name) const;

    // A new object of the class, as constructed by default.
    std::shared_ptr<void> create() const { return m_factory(); }
    QVariant keyOf(const void* object) const { return m_key.access->read(object); }
    void setKey(void* object, const QVariant& key) const { m_key.access->write(object, key); }
    // A key that can name a row: neither NULL nor an empty text.
    static bool isValidKey(const QVariant& key);

    // The stored columns, in the order of every statement and row of the
    // layer: the key, the plain columns, then the foreign keys.
    int storedColumnCount() const { return 1 + m_columns.size() + m_manyToOne.size(); }
    QString storedColumnName(int index) const;
    QVariant storedValue(const void* object, int index) const;
    // Sets a stored column from a row's value. A foreign key becomes a new
    // target object carrying only that key, or no target for NULL or "".
    void setStoredValue(void* object, int index, const QVariant& value) const;
    // A new object of the relation's target class carrying only `key`.
    static std::shared_ptr<void> keyOnlyTarget(const ManyToOneDescription& relation, const QVariant& key);
    // The key of the target object of a foreign key (NULL without target).
    QVariant foreignKey(const ManyToOneDescription& relation, const void* object) const;

    // "key, column, ..., foreignKey" for SELECT lists.
    const QString& selectList() const { return m_selectList; }
    const QString& selectStatement() const { return m_selectStatement; }
    const QString& selectByKeyStatement() const { return m_selectByKeyStatement; }
    const QString& updateStatement() const { return m_updateStatement; }
    const QString& deleteByKeyStatement() const { return m_deleteByKeyStatement; }
    const QString& countStatement() const { return m_countStatement; }
    const QString& deleteStatement() const { return m_deleteStatement; }
    // The INSERT of every stored column, or of those whose flag in
    // `written` is set (indexes as storedColumnName); the key of an
    // auto-increment table is never written.
    const QString& insertStatement() const { return m_insertStatement; }
    QString insertStatement(const QVector<bool>& written) const;
    bool isInsertable(int index) const { return index > 0 || !m_autoIncrementKey; }
    // Whether the stored column may hold NULL (the key never does).
    bool isNullable(int index) const;

private:
    void makeStatements();

    QString m_tableName;
    Factory m_factory;
    ColumnDescription m_key;
    bool m_autoIncrementKey;
    QVector<ColumnDescription> m_columns;
    QVector<ManyToOneDescription> m_manyToOne;
    QVector<OneToManyDescription> m_oneToMany;
    QStringList m_relationNames;

    QString m_selectList;
    QString m_insertStatement;
    QString m_selectStatement;
    QString m_selectByKeyStatement;
    QString m_updateStatement;
    QString m_deleteByKeyStatement;
    QString m_countStatement;
    QString m_deleteStatement;
};

} // namespace Kx::Qiv3::Dal_QxORM
