#include "mappingfixture.h"

#include <QSet>

using namespace Kx::Qiv3;
using Dal_QxORM::SqlValue;
using Dal_QxORM::TableDescription;
using Kx::Qiv3::Test::allTableDescriptions;

namespace {

struct SchemaColumn {
    QString name;
    // Lower case, as the query delivers it; memberType compares exactly and relies on that.
    QString type;
    bool notNull = false;
    bool key = false;
};

// The member kind that a declared SQL type maps to.
SqlValue::Type memberType(const QString& sqlType)
{
    if (sqlType == "uniqueidentifier")
        return SqlValue::Type::Uuid;
    if (sqlType == "bigint" || sqlType == "int" || sqlType == "integer")
        return SqlValue::Type::Integer;
    if (sqlType == "double")
        return SqlValue::Type::Real;
    if (sqlType == "datetime" || sqlType == "timestamp")
        return SqlValue::Type::DateTime;
    if (sqlType == "bool" || sqlType == "bit")
        return SqlValue::Type::Boolean;
    // Also the answer for a type no branch knows, so a new numeric or date type needs its own
    // branch above.
    return SqlValue::Type::Text; // text, nvarchar(n), ntext
}

struct StoredColumn {
    SqlValue::Type type;
    bool nullable;
};

// What the description says of a stored column; a foreign key has the
// type of its target's key.
StoredColumn describedColumn(const TableDescription& description, int index)
{
    // Index 0 is the key, the plain columns follow it and the foreign keys come after them.
    // Relations are looked up by name first, so only plain columns reach the subtraction: stored
    // index 3 is columns().at(2).
    const QString name = description.storedColumnName(index);
    if (index == 0)
        return {description.key().type, false};
    if (const auto* relation = description.findManyToOne(name))
        return {relation->target().key().type, relation->nullable};
    const auto& column = description.columns().at(index - 1);
    return {column.type, column.nullable};
}

} // namespace

class MappingSchema : public Test::MappingTest
{
protected:
    static QVector<SchemaColumn> schemaColumns(const QString& table)
    {
        QVector<SchemaColumn> columns;
        QSqlQuery query = exec("SELECT name, lower(type), \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid",
                               {table});
        while (query.next()) {
            // pk is the column's place in the primary key counted from 1, and 0 outside it, so
            // only the first key column is marked.
            columns.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toBool(),
                            query.value(3).toInt() == 1});
        }
        return columns;
    }

    static bool hasForeignKey(const QString& table, const QString& column, const QString& target,
                              const QString& targetColumn)
    {
        // SQLite reports a null "to" when a foreign key leaves out its target column, so the
        // schema has to name it to be counted here.
        return scalar("SELECT count(*) FROM pragma_foreign_key_list(?) WHERE \"from\" = ? AND \"table\" = ? "
                      "AND \"to\" = ?",
                      {table, column, target, targetColumn})
                   .toInt() == 1;
    }
};

TEST_F(MappingSchema, DescribesEveryTableOfTheSchemaOnce)
{
    QSet<QString> described;
    for (const TableDescription* description : allTableDescriptions())
        described.insert(description->tableName());
    QSet<QString> tables;
    QSqlQuery query = exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    while (query.next())
        tables.insert(query.value(0).toString());
    // Two descriptions of one table would merge in the set and give 21, which the comparison of
    // names alone might not explain.
    EXPECT_EQ(described.size(), 22);
    EXPECT_EQ(described, tables);
}

TEST_F(MappingSchema, ColumnsMatchTheLiveSchemaInNameOrderTypeAndNullability)
{
    for (const TableDescription* description : allTableDescriptions()) {
        SCOPED_TRACE(description->tableName().toStdString());
        const QVector<SchemaColumn> schema = schemaColumns(description->tableName());

        QStringList schemaNames;
        for (const SchemaColumn& column : schema)
            schemaNames.append(column.name);
        QStringList storedNames;
        for (int i = 0; i < description->storedColumnCount(); ++i)
            storedNames.append(description->storedColumnName(i));
        EXPECT_EQ(QSet<QString>(storedNames.begin(), storedNames.end()),
                  QSet<QString>(schemaNames.begin(), schemaNames.end()));
        // Sets hide a name stored twice, so the lengths are compared as well. A difference ends
        // the whole test, and later tables are not looked at.
        ASSERT_EQ(storedNames.size(), schemaNames.size());

        // Plain columns follow the table's order.
        QStringList plainInSchemaOrder;
        // The key and the foreign keys may stand anywhere in the table. For columns idEvent,
        // idRace, Run, Ticks only Run and Ticks are kept, and their relative order counts.
        for (const QString& name : schemaNames) {
            if (name != description->key().name && !description->findManyToOne(name))
                plainInSchemaOrder.append(name);
        }
        QStringList plain;
        for (const auto& column : description->columns())
            plain.append(column.name);
        EXPECT_EQ(plain, plainInSchemaOrder);

        for (const SchemaColumn& column : schema) {
            SCOPED_TRACE(column.name.toStdString());
            const StoredColumn described = describedColumn(*description, storedNames.indexOf(column.name));
            EXPECT_EQ(column.key, column.name == description->key().name);
            // A described key is not nullable, and SQLite does not set the notnull flag merely
            // because a column is a primary key, so the schema must declare NOT NULL on keys too.
            EXPECT_EQ(described.nullable, !column.notNull);
            EXPECT_EQ(described.type, memberType(column.type));
        }
        // Only a key declared as exactly "integer" takes its number from SQLite's rowid. Keys of
        // type int or bigint map to the same member kind, hence the look at the declared type; the
        // key has to be the first column.
        EXPECT_EQ(description->hasAutoIncrementKey(),
                  schema.first().type == "integer" && description->key().type == SqlValue::Type::Integer);
    }
}

TEST_F(MappingSchema, RelationsFollowTheForeignKeysOfTheSchema)
{
    int manyToOne = 0;
    for (const TableDescription* description : allTableDescriptions()) {
        SCOPED_TRACE(description->tableName().toStdString());
        for (const auto& relation : description->manyToOneRelations()) {
            EXPECT_TRUE(hasForeignKey(description->tableName(), relation.name, relation.target().tableName(),
                                      relation.target().key().name))
                << relation.name.toStdString();
            // The loop proves that each relation has a foreign key; the total, compared with the
            // schema's below, proves that no foreign key lacks a relation.
            ++manyToOne;
        }
        for (const auto& relation : description->oneToManyRelations()) {
            // The list is named after the table that holds the foreign key, for example
            // list_of_Events for rows of Events.
            EXPECT_EQ(relation.name, "list_of_" + relation.target().tableName());
            EXPECT_TRUE(hasForeignKey(relation.target().tableName(), relation.foreignKey, description->tableName(),
                                      description->key().name))
                << relation.name.toStdString();
        }
    }
    // Every foreign key of the schema is a relation.
    EXPECT_EQ(manyToOne, scalar("SELECT count(*) FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) "
                                "WHERE m.type = 'table'")
                             .toInt());
}
