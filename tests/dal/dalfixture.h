#pragma once

#include "../db/mappingfixture.h"

#include "core/entities/optionalmetatypes.h"
#include "core/kxexception.h"
#include "dal/entitymapping.h"
#include "dal/interfaces/basedal.h"
#include "db/sqlerror.h"
#include "db/tabledescription.h"

#include <QHash>
#include <QMetaProperty>

#include <exception>
#include <type_traits>

namespace Kx::Qiv3::Test {

using Dal_QxORM::EntityHandle;
using Entities::EntityList;
using Entities::EntityPtr;
using Dal_QxORM::EntityMapping;

template <typename E>
const EntityMapping& mappingOf()
{
    return EntityMapping::forEntity(E::staticMetaObject);
}

// The key type of a data access object's interface.
template <typename E, typename V, typename Key>
Key keyTypeOf(Dal::BaseDal<E, V, Key>*);
template <typename D>
using KeyOf = decltype(keyTypeOf(static_cast<D*>(nullptr)));
template <typename D>
using EntityOf = typename decltype(std::declval<D&>().add(nullptr))::Type;

// The stored form of every column and the key of every many-to-one
// relation, to compare entities by value.
template <typename E>
QVariantList valuesOf(const EntityPtr<E>& entity, bool withKey = true)
{
    using Kind = EntityMapping::Field::Kind;
    QVariantList values;
    if (!entity)
        return values;
    for (const EntityMapping::Field& field : mappingOf<E>().fields()) {
        const QVariant value = field.property.read(entity.data());
        if (field.kind == Kind::Column || (field.kind == Kind::Key && withKey)) {
            values.append(field.codec.toSql(value));
        } else if (field.kind == Kind::ManyToOne) {
            const EntityMapping& target = EntityMapping::forTable(field.manyToOne->target());
            const EntityHandle related = target.entity().handleFrom(value);
            values.append(related ? target.keyField().property.read(related.data()) : QVariant());
        }
    }
    return values;
}

template <typename E>
QVariant keyOf(const EntityPtr<E>& entity)
{
    return mappingOf<E>().keyField().property.read(entity.data());
}

template <typename E>
QString tableOf()
{
    return mappingOf<E>().table().tableName();
}

template <typename E>
bool hasAutoIncrementKey()
{
    return mappingOf<E>().table().hasAutoIncrementKey();
}

// A race database with one row of every table that others name, and
// entities made for it: every column holds a value derived from a number,
// so that entities made from higher numbers sort after lower ones on any
// column, and every relation names the parent row of its table.
class DataAccessTest : public MappingTest
{
protected:
    void SetUp() override
    {
        MappingTest::SetUp();
        m_parents = {{"Programs", "SI"},           {"Configurations", "SI_AS"}, {"Races", newKey()},
                     {"Athletes", newKey()},       {"StartingLists", newKey()}, {"Groups", newKey()},
                     {"Events", newKey()}};
        insertRace(m_parents["Races"].toString());
        exec("INSERT INTO Athletes (idAthlete, idRace) VALUES (?, ?)", {m_parents["Athletes"], m_parents["Races"]});
        exec("INSERT INTO StartingLists (idStartingList, idRace) VALUES (?, ?)",
             {m_parents["StartingLists"], m_parents["Races"]});
        exec("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, 1, 1)",
             {m_parents["Groups"], m_parents["Races"]});
        insertEvent(m_parents["Events"].toString(), m_parents["Races"].toString());
    }

    QVariant parentKey(const QString& table) const { return m_parents.value(table); }

    // A value of the property's type made from n and the column's place.
    static QVariant sampleValue(const QMetaProperty& property, int n, int column)
    {
        const QString text = QStringLiteral("v%1-%2").arg(n, 4, 10, QLatin1Char('0')).arg(column);
        const qint64 number = n * 1000 + column;
        const QDateTime date(QDate(2024, 1, 1).addDays(n), QTime(10, column % 60, 0, 125));
        const int type = property.userType();
        if (type == QMetaType::QVariant || type == QMetaType::QString)
            return text;
        if (type == QMetaType::LongLong)
            return QVariant::fromValue<qlonglong>(number);
        if (type == QMetaType::Double)
            return n + column / 8.0;
        if (type == QMetaType::Bool)
            return n % 2 == 1;
        if (type == QMetaType::QDateTime)
            return date;
        if (type == qMetaTypeId<boost::optional<QString>>())
            return QVariant::fromValue(boost::optional<QString>(text));
        if (type == qMetaTypeId<boost::optional<qint64>>())
            return QVariant::fromValue(boost::optional<qint64>(number));
        if (type == qMetaTypeId<boost::optional<double>>())
            return QVariant::fromValue(boost::optional<double>(n + column / 8.0));
        if (type == qMetaTypeId<boost::optional<bool>>())
            return QVariant::fromValue(boost::optional<bool>(n % 2 == 1));
        if (type == qMetaTypeId<boost::optional<QDateTime>>())
            return QVariant::fromValue(boost::optional<QDateTime>(date));
        ADD_FAILURE() << "no sample for " << property.typeName();
        return QVariant();
    }

    static QVariant newKeyFor(const QMetaProperty& property, int n)
    {
        switch (property.userType()) {
        case QMetaType::QString:
            return QStringLiteral("K%1_%2").arg(n).arg(newKey().left(8));
        case QMetaType::LongLong:
            return QVariant::fromValue<qlonglong>(0); // numbered by the database
        default:
            return newKey();
        }
    }

    // An entity of the mapping's class that names `key` and nothing else.
    static EntityHandle keyOnly(const EntityMapping& mapping, const QVariant& key)
    {
        EntityHandle entity = mapping.entity().create();
        mapping.keyField().property.write(entity.data(), key);
        return entity;
    }

    EntityHandle makeEntity(const EntityMapping& mapping, int n) const
    {
        using Kind = EntityMapping::Field::Kind;
        EntityHandle entity = mapping.entity().create();
        int column = 0;
        for (const EntityMapping::Field& field : mapping.fields()) {
            ++column;
            QVariant value;
            if (field.kind == Kind::Key) {
                value = newKeyFor(field.property, n);
            } else if (field.kind == Kind::Column) {
                value = sampleValue(field.property, n, column);
            } else if (field.kind == Kind::ManyToOne) {
                const EntityMapping& target = EntityMapping::forTable(field.manyToOne->target());
                value = target.entity().handleToProperty(keyOnly(target, parentKey(target.table().tableName())));
            } else {
                continue;
            }
            EXPECT_TRUE(field.property.write(entity.data(), value)) << field.property.name();
        }
        return entity;
    }

    template <typename E>
    EntityPtr<E> make(int n) const
    {
        return qSharedPointerCast<E>(makeEntity(mappingOf<E>(), n));
    }

    QHash<QString, QVariant> m_parents;
};

// The message and cause of a data exception: the database's text, and the
// mapping layer's error carrying the same text.
template <typename E>
void expectDatabaseFailure(const Exceptions::KxDataException<E>& failure)
{
    EXPECT_FALSE(failure.message.isEmpty());
    EXPECT_STREQ(failure.what(), failure.message.toLocal8Bit().constData());
    ASSERT_TRUE(failure.nested);
    try {
        std::rethrow_exception(failure.nested);
    } catch (const Dal_QxORM::SqlError& error) {
        EXPECT_EQ(error.text(), failure.message);
    } catch (...) {
        ADD_FAILURE() << "the cause is not the database error";
    }
}

// Runs an operation expected to fail on the database and returns the
// exception it threw (a default one when it did not throw).
template <typename E, typename Operation>
Exceptions::KxDataException<E> dataFailureOf(Operation operation)
{
    try {
        operation();
    } catch (const Exceptions::KxDataException<E>& failure) {
        return failure;
    }
    ADD_FAILURE() << "no KxDataException was thrown";
    return Exceptions::KxDataException<E>(QString(), nullptr, EntityPtr<E>());
}

} // namespace Kx::Qiv3::Test
