// The eight operations of every data access object on a real race
// database, run once per class with entities made from its mapping.

#include "dalfixture.h"

#include "dal/athletesdal.h"
#include "dal/configurationsdal.h"
#include "dal/displayboardsdal.h"
#include "dal/dualtimeritemsdal.h"
#include "dal/eventsdal.h"
#include "dal/groupbibsdal.h"
#include "dal/groupsdal.h"
#include "dal/historicaleventsdal.h"
#include "dal/nexttosdal.h"
#include "dal/pointsdal.h"
#include "dal/programsdal.h"
#include "dal/racesdal.h"
#include "dal/rankingsdal.h"
#include "dal/rundefinitionsdal.h"
#include "dal/settingsdal.h"
#include "dal/softwaresdal.h"
#include "dal/startinglistrelaysdal.h"
#include "dal/startinglistsdal.h"
#include "dal/synchronizationesdal.h"

#include <functional>

#include <algorithm>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// The columns each table's lists are ordered by, ascending; none means the
// database's order.
const QHash<QString, QStringList>& defaultOrders()
{
    // Columns stand in sorting priority. A table without an entry yields an empty list from
    // value(), so its entities have no order values and the order test compares its keys without
    // regard to sequence. The hash is built once, so the returned reference stays valid.
    static const QHash<QString, QStringList> orders{
        {"Programs", {"RowIndex"}},
        {"Configurations", {"RowIndex"}},
        {"Points", {"RowIndex"}},
        {"GroupBibs", {"BibFrom", "BibTo"}},
        {"Groups", {"Run", "GroupIndex"}},
        {"Settings", {"ParameterName"}},
        {"RunDefinitions", {"Run", "Heat"}},
        {"Displayboards", {"RowIndex"}},
        {"Races", {"RaceDate"}},
        {"StartingLists", {"Run", "Heat", "Lane", "RowIndex"}},
        {"Athletes", {"BibNumber", "Surname", "Name"}},
        {"Softwares", {"SoftwareName", "MajorVersion", "MinorVersion"}},
        {"Events", {"RowIndex"}},
        {"NextTos", {"LogicalChannel", "RowIndex", "Ticks", "BibNumber"}},
        {"Rankings", {"idRankingSet", "LogicalChannel", "RankingGroup"}},
    };
    return orders;
}

// SQLite's ascending order of stored values: NULL first, numbers by value,
// texts by their bytes.
int compareStored(const QVariant& a, const QVariant& b)
{
    // With a null on one side the difference of the flags gives the order: null against a value is
    // 0 - 1 = -1, the reverse is 1, and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // Compared as UTF-8 because SQLite's default collation goes by the stored bytes; the UTF-16
    // order of QString can differ from it.
    if (a.userType() == QMetaType::QString || b.userType() == QMetaType::QString)
        return a.toString().toUtf8().compare(b.toString().toUtf8());
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Reads the order columns through the mapping and converts each value with its codec, so what is
// compared is the stored form. The outer loop runs over the order columns, which puts the values
// in sorting priority whatever the order of the fields.
template <typename E>
QVariantList orderValuesOf(const EntityPtr<E>& entity)
{
    QVariantList values;
    for (const QString& name : defaultOrders().value(tableOf<E>())) {
        for (const EntityMapping::Field& field : mappingOf<E>().fields()) {
            if (QLatin1String(field.property.name()) == name)
                values.append(field.codec.toSql(field.property.read(entity.data())));
        }
    }
    return values;
}

// The first column that differs decides. For Groups, (Run 1, GroupIndex 2) before (1, 1) ties on
// Run and then compares 2 with 1, giving false. Rows equal in these columns are accepted either
// way round, since the order says nothing about them.
template <typename E>
bool inDefaultOrder(const EntityPtr<E>& first, const EntityPtr<E>& second)
{
    const QVariantList a = orderValuesOf(first);
    const QVariantList b = orderValuesOf(second);
    for (int i = 0; i < a.size(); ++i) {
        if (const int order = compareStored(a.at(i), b.at(i)))
            return order < 0;
    }
    return true;
}

// Keeps the list's order, so a page can be compared with a slice of the whole list.
template <typename E>
QVariantList keysOf(const EntityList<E>& list)
{
    QVariantList keys;
    for (const EntityPtr<E>& entity : list)
        keys.append(keyOf(entity));
    return keys;
}

} // namespace

// Runs one set of tests for each access object type D. stored writes an entity made from a number,
// changed makes a second entity for the same row, and rows counts the table without going through
// the object under test. Because the base depends on D, the tests reach these members through
// this->.
template <typename D>
class EveryDataAccessObject : public DataAccessTest
{
protected:
    using Entity = EntityOf<D>;
    using EntityKey = KeyOf<D>;

    // Settings are written as one row per race and parameter name: add and
    // the update of one setting replace instead of failing.
    static constexpr bool upserts = std::is_same_v<D, Dal_QxORM::SettingsDal>;

    // The interface, as the business layer reaches the object.
    Dal::BaseDal<Entity, EntityList<Entity>, EntityKey>& dal() { return m_dal; }

    static EntityKey keyValue(const EntityPtr<Entity>& entity) { return qvariant_cast<EntityKey>(keyOf(entity)); }

    qlonglong rows() const { return rowCount(tableOf<Entity>()); }

    // Returns what add gave back, which for numbered tables carries the key the database chose;
    // the entity passed in doesn't.
    EntityPtr<Entity> stored(int n) { return dal().add(this->template make<Entity>(n)); }

    // An entity with every value made from n and the key of `entity`.
    EntityPtr<Entity> changed(const EntityPtr<Entity>& entity, int n) const
    {
        EntityPtr<Entity> other = this->template make<Entity>(n);
        // Overwrites whatever key make gave the new entity. Without this an update would aim at
        // another row than the one stored.
        mappingOf<Entity>().keyField().property.write(other.data(), keyOf(entity));
        return other;
    }

    // The entity names its class in a failure only when it carries one.
    static void expectEntity(const Exceptions::KxDataException<Entity>& failure, const EntityPtr<Entity>& entity)
    {
        // Compares addresses: the exception must hold the very entity the caller passed, not an
        // equal copy.
        EXPECT_EQ(failure.entity.data(), entity.data());
        EXPECT_EQ(failure.entityClassName,
                  entity ? QString::fromLatin1(Entity::staticMetaObject.className()) : QString());
    }

    D m_dal;
};

using DataAccessObjects =
    ::testing::Types<Dal_QxORM::AthletesDal, Dal_QxORM::ConfigurationsDal, Dal_QxORM::DisplayboardsDal,
                     Dal_QxORM::DualTimerItemsDal, Dal_QxORM::EventsDal, Dal_QxORM::GroupBibsDal,
                     Dal_QxORM::GroupsDal, Dal_QxORM::HistoricalEventsDal, Dal_QxORM::NextTosDal,
                     Dal_QxORM::PointsDal, Dal_QxORM::ProgramsDal, Dal_QxORM::RacesDal, Dal_QxORM::RankingsDal,
                     Dal_QxORM::RunDefinitionsDal, Dal_QxORM::SettingsDal, Dal_QxORM::SoftwaresDal,
                     Dal_QxORM::StartingListsDal, Dal_QxORM::StartingListRelaysDal,
                     Dal_QxORM::SynchronizationesDal>;

// Gives googletest a readable suffix for each type in place of an index. The part after the last
// colon is taken, so a name ending in ::Athlete yields Athlete; without a colon, npos + 1 wraps to
// 0 and the whole name is used.
class DataAccessObjectNames
{
public:
    template <typename D>
    static std::string GetName(int)
    {
        const std::string name = EntityOf<D>::staticMetaObject.className();
        return name.substr(name.rfind(':') + 1);
    }
};

TYPED_TEST_SUITE(EveryDataAccessObject, DataAccessObjects, DataAccessObjectNames);

TYPED_TEST(EveryDataAccessObject, AddStoresTheRowAndGetSingleReadsItBack)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> entity = this->template make<E>(1);
    // Taken before the call, to show later that add didn't write to its argument, not even a
    // generated key.
    const QVariantList sent = valuesOf(entity);
    const qlonglong before = this->rows();

    const EntityPtr<E> added = this->dal().add(entity);

    ASSERT_TRUE(added);
    EXPECT_EQ(this->rows(), before + 1);
    EXPECT_EQ(valuesOf(entity), sent) << "the entity given is left as it was";
    // An ordinary if, so both branches have to compile for each type. Where the database numbers
    // the rows, the given entity lacks the new number, so the comparison leaves the key out.
    if (hasAutoIncrementKey<E>()) {
        EXPECT_GT(keyOf(added).toLongLong(), 0) << "the database's number comes back";
        EXPECT_EQ(valuesOf(added, false), valuesOf(entity, false));
    } else {
        EXPECT_EQ(valuesOf(added), sent);
    }
    if (TestFixture::upserts) {
        EXPECT_EQ(added.data(), entity.data()) << "settings give back the entity they were given";
    } else {
        EXPECT_NE(added.data(), entity.data());
    }

    const EntityPtr<E> read = this->dal().getSingle(this->keyValue(added), false);
    const EntityPtr<E> again = this->dal().getSingle(this->keyValue(added), true);
    ASSERT_TRUE(read);
    ASSERT_TRUE(again);
    EXPECT_NE(read.data(), again.data());
    EXPECT_EQ(valuesOf(read), valuesOf(added));
    EXPECT_EQ(valuesOf(again), valuesOf(added));
}

TYPED_TEST(EveryDataAccessObject, GetSingleWithRelationsLoadsTheRelatedRows)
{
    using E = typename TestFixture::Entity;
    using Kind = EntityMapping::Field::Kind;
    const EntityPtr<E> added = this->stored(1);
    const EntityPtr<E> plain = this->dal().getSingle(this->keyValue(added), false);
    const EntityPtr<E> loaded = this->dal().getSingle(this->keyValue(added), true);

    for (const EntityMapping::Field& field : mappingOf<E>().fields()) {
        // The kind is tested first because manyToOne is dereferenced next. Entities without a
        // reference to Races skip the checks below, so for them the test shows just that the reads
        // succeed.
        if (field.kind != Kind::ManyToOne || field.manyToOne->target().tableName() != QLatin1String("Races"))
            continue;
        const auto racePlain = qvariant_cast<EntityPtr<Entities::Race>>(field.property.read(plain.data()));
        const auto raceLoaded = qvariant_cast<EntityPtr<Entities::Race>>(field.property.read(loaded.data()));
        ASSERT_TRUE(racePlain);
        ASSERT_TRUE(raceLoaded);
        EXPECT_EQ(racePlain->idRace(), this->parentKey("Races")) << "without relations only the key";
        EXPECT_EQ(racePlain->RaceName(), QString());
        EXPECT_EQ(raceLoaded->RaceName(), QStringLiteral("Race"));
    }
}

TYPED_TEST(EveryDataAccessObject, GetSingleOfAMissingKeyThrows)
{
    using E = typename TestFixture::Entity;
    using Key = typename TestFixture::EntityKey;
    const EntityPtr<E> probe = this->template make<E>(1);
    // The probe is not stored, so its own key is missing from the table. A numeric key is replaced
    // by a large number, since a small one may belong to a row.
    Key missing = this->keyValue(probe);
    if constexpr (std::is_same_v<Key, qint64>)
        missing = 987654321;

    for (bool withRelations : {false, true}) {
        const auto failure =
            dataFailureOf<E>([&] { (void)this->dal().getSingle(missing, withRelations); });
        expectDatabaseFailure(failure);
        this->expectEntity(failure, EntityPtr<E>());
    }
}

TYPED_TEST(EveryDataAccessObject, ListsTheWholeTableInTheDefaultOrder)
{
    using E = typename TestFixture::Entity;
    QVariantList ours;
    // Stored out of order on purpose: ours holds the keys for 3, 1, 2, so the sorted listing is
    // expected as positions 1, 2, 0.
    for (int n : {3, 1, 2})
        ours.append(keyOf(this->stored(n)));
    const bool ordered = defaultOrders().contains(tableOf<E>());

    for (bool withRelations : {false, true}) {
        const EntityList<E> all = this->dal().list(withRelations);
        ASSERT_EQ(all.size(), this->rows());
        QVariantList oursListed;
        for (const EntityPtr<E>& entity : all) {
            // The fixture may have put rows of its own into the table, such as the race that
            // others refer to, so the listing is filtered to the three keys.
            if (ours.contains(keyOf(entity)))
                oursListed.append(keyOf(entity));
        }
        if (!ordered) {
            auto sorted = [](QVariantList keys) {
                std::sort(keys.begin(), keys.end(),
                          [](const QVariant& a, const QVariant& b) { return compareStored(a, b) < 0; });
                return keys;
            };
            EXPECT_EQ(sorted(oursListed), sorted(ours));
            continue;
        }
        EXPECT_EQ(oursListed, (QVariantList{ours.at(1), ours.at(2), ours.at(0)}));
        for (int i = 1; i < all.size(); ++i)
            EXPECT_TRUE(inDefaultOrder(all.at(i - 1), all.at(i))) << "rows " << i - 1 << " and " << i;
    }
}

TYPED_TEST(EveryDataAccessObject, ListsOnePageAtATime)
{
    for (int n : {3, 1, 2, 4, 5})
        this->stored(n);
    const QVariantList all = keysOf(this->dal().list(false));
    ASSERT_GE(all.size(), 5);

    EXPECT_EQ(keysOf(this->dal().list(1, 2, false)), all.mid(0, 2));
    EXPECT_EQ(keysOf(this->dal().list(2, 2, true)), all.mid(2, 2));
    // Pages count from 1 and hold two rows here. Adding 1 before halving rounds up: 5 rows give
    // page 3 with one row, 6 rows give page 3 with two. The page after it is empty, not an error.
    const int lastPage = (all.size() + 1) / 2;
    EXPECT_EQ(keysOf(this->dal().list(lastPage, 2, false)), all.mid((lastPage - 1) * 2));
    EXPECT_TRUE(this->dal().list(lastPage + 1, 2, false).isEmpty());
    EXPECT_EQ(keysOf(this->dal().list(0, 2, false)), all.mid(0, 2)) << "a start before the first row reads from it";
    EXPECT_TRUE(this->dal().list(1, 0, false).isEmpty());
    EXPECT_TRUE(this->dal().list(3, 0, false).isEmpty());
}

TYPED_TEST(EveryDataAccessObject, UpdateWritesTheRowAndGivesANewEntity)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> added = this->stored(1);
    const EntityPtr<E> edited = this->changed(added, 7);
    const QVariantList sent = valuesOf(edited);
    const qlonglong before = this->rows();

    const EntityPtr<E> result = this->dal().update(edited);

    EXPECT_EQ(valuesOf(result), sent);
    EXPECT_EQ(valuesOf(edited), sent);
    // Settings may hand back the entity they were given, so a new object is required of the others
    // alone.
    if (!TestFixture::upserts) {
        EXPECT_NE(result.data(), edited.data());
    }
    EXPECT_EQ(this->rows(), before);
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(added), false)), sent);
}

TYPED_TEST(EveryDataAccessObject, UpdateOfARowThatIsGoneFails)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> added = this->stored(1);
    // The row goes but added stays in memory with its key, so edited is a well-formed entity whose
    // row is gone. Outside settings, an update that touches no row must not pass as a success.
    ASSERT_TRUE(this->dal().remove(added));
    const EntityPtr<E> edited = this->changed(added, 7);
    const qlonglong before = this->rows();

    if (TestFixture::upserts) {
        // A setting without row is written as a new one.
        EXPECT_EQ(this->dal().update(edited), edited);
        EXPECT_EQ(this->rows(), before + 1);
        return;
    }
    const auto failure = dataFailureOf<E>([&] { this->dal().update(edited); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, edited);
    EXPECT_TRUE(failure.message.contains(keyOf(added).toString())) << failure.message.toStdString();
    EXPECT_EQ(this->rows(), before);
}

TYPED_TEST(EveryDataAccessObject, RemoveDeletesTheRowOnceAndThenFails)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> added = this->stored(1);
    const EntityPtr<E> other = this->stored(2);
    const qlonglong before = this->rows();

    const EntityPtr<E> removed = this->dal().remove(added);

    ASSERT_TRUE(removed);
    // The caller gets a separate entity with the values of the deleted row, while added can still
    // be used for the second attempt.
    EXPECT_NE(removed.data(), added.data());
    EXPECT_EQ(valuesOf(removed), valuesOf(added));
    EXPECT_EQ(this->rows(), before - 1);
    EXPECT_TRUE(this->dal().getSingle(this->keyValue(other), false));

    const auto failure = dataFailureOf<E>([&] { this->dal().remove(added); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, added);
    EXPECT_EQ(this->rows(), before - 1);
}

// A null entity gives a null result without an exception, and no row is added or removed; callers
// have to check the result rather than catch.
TYPED_TEST(EveryDataAccessObject, NullEntitiesWriteNothing)
{
    using E = typename TestFixture::Entity;
    const qlonglong before = this->rows();
    EXPECT_FALSE(this->dal().add(EntityPtr<E>()));
    EXPECT_FALSE(this->dal().update(EntityPtr<E>()));
    EXPECT_FALSE(this->dal().remove(EntityPtr<E>()));
    EXPECT_EQ(this->rows(), before);
}

TYPED_TEST(EveryDataAccessObject, UpdateOfAListIsAllOrNothing)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> first = this->stored(1);
    const EntityPtr<E> second = this->stored(2);

    // Null elements are skipped.
    const EntityList<E> edits{this->changed(first, 5), EntityPtr<E>(), this->changed(second, 6)};
    this->dal().update(edits);
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(first), false)), valuesOf(edits.at(0)));
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(second), false)), valuesOf(edits.at(2)));

    // A row that is gone undoes the rows written before it.
    const EntityPtr<E> gone = this->stored(3);
    this->dal().remove(gone);
    // The first element can be written before the second fails. Its values must still be those
    // made from 5, not 8, so the writes have to be undone together. The failure names no entity,
    // unlike that of a single update.
    const EntityList<E> failing{this->changed(first, 8), this->changed(gone, 9)};
    const auto failure = dataFailureOf<E>([&] { this->dal().update(failing); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, EntityPtr<E>());
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(first), false)), valuesOf(edits.at(0)));

    // An empty list must simply return; an exception would fail the test.
    this->dal().update(EntityList<E>());
}

TYPED_TEST(EveryDataAccessObject, AddingAKeyTwiceFailsAndKeepsTheFirstRow)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> first = this->stored(1);
    // Same key as the first row with other values. Tables that don't number their rows meet a
    // duplicate here: settings overwrite the row, the others refuse and keep the first values.
    const EntityPtr<E> second = this->changed(first, 2);
    const qlonglong before = this->rows();

    if (hasAutoIncrementKey<E>()) {
        // Every add is numbered anew.
        const EntityPtr<E> another = this->dal().add(this->template make<E>(2));
        EXPECT_NE(keyOf(another), keyOf(first));
        return;
    }
    if (TestFixture::upserts) {
        EXPECT_EQ(this->dal().add(second), second);
        EXPECT_EQ(this->rows(), before);
        EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(first), false)), valuesOf(second));
        return;
    }
    const auto failure = dataFailureOf<E>([&] { this->dal().add(second); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, second);
    EXPECT_EQ(this->rows(), before);
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(first), false)), valuesOf(first));
}

TYPED_TEST(EveryDataAccessObject, ClearEmptiesTheTableUnlessOthersStillNameItsRows)
{
    using E = typename TestFixture::Entity;
    this->stored(1);
    const qlonglong before = this->rows();
    const QString table = tableOf<E>();

    if (table == QLatin1String("Programs") || table == QLatin1String("Configurations")) {
        // A race names a configuration, a configuration its program.
        const auto failure = dataFailureOf<E>([&] { this->dal().clear(); });
        expectDatabaseFailure(failure);
        this->expectEntity(failure, EntityPtr<E>());
        EXPECT_EQ(this->rows(), before);
        return;
    }
    this->dal().clear();
    EXPECT_EQ(this->rows(), 0);
    EXPECT_TRUE(this->dal().list(true).isEmpty());
    // Clearing an empty table is no failure, unlike removing a missing row.
    this->dal().clear();
}

TYPED_TEST(EveryDataAccessObject, ARefusedWriteNamesTheEntityAndChangesNothing)
{
    using E = typename TestFixture::Entity;
    const EntityPtr<E> added = this->stored(1);
    const EntityPtr<E> fresh = this->template make<E>(2);
    const EntityPtr<E> edited = this->changed(added, 3);
    const qlonglong before = this->rows();
    // query_only makes SQLite refuse writes on this connection while reads go on working, so each
    // writing operation below meets a database error.
    this->exec(QStringLiteral("PRAGMA query_only = ON"));

    // Settings report their own writes without the entity.
    const EntityPtr<E> ownWrite = TestFixture::upserts ? EntityPtr<E>() : fresh;
    auto failure = dataFailureOf<E>([&] { this->dal().add(fresh); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, ownWrite);

    failure = dataFailureOf<E>([&] { this->dal().update(edited); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, TestFixture::upserts ? EntityPtr<E>() : edited);

    // remove names the entity for settings too, unlike their add and update.
    failure = dataFailureOf<E>([&] { this->dal().remove(added); });
    expectDatabaseFailure(failure);
    this->expectEntity(failure, added);

    // The two lambdas have different types, so both are wrapped in std::function to go into one
    // list. Neither operation has a single entity to report.
    for (const auto& operation : {std::function<void()>([&] { this->dal().update(EntityList<E>{edited}); }),
                                  std::function<void()>([&] { this->dal().clear(); })}) {
        failure = dataFailureOf<E>(operation);
        expectDatabaseFailure(failure);
        this->expectEntity(failure, EntityPtr<E>());
    }

    // Writing is allowed again before the test ends, so that later work on the connection isn't
    // refused. The count and the values then show that none of the five attempts got through.
    this->exec(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(this->rows(), before);
    EXPECT_EQ(valuesOf(this->dal().getSingle(this->keyValue(added), false)), valuesOf(added));
}
