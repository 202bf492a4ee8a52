// The queries shared by the tables whose rows belong to one race: the rows
// of a race and the copy of them into another race.

#include "dalfixture.h"

#include "core/entities/race.h"
#include "dal/displayboardsdal.h"
#include "dal/pointsdal.h"
#include "dal/rundefinitionsdal.h"
#include "dal/settingsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

// D is the data access class under test, and the entity type follows from it, so one set of tests
// serves four tables. The first race comes from the fixture, the second is made for each test and
// starts without rows.
template <typename D>
class RaceChildren : public DataAccessTest
{
protected:
    using Entity = EntityOf<D>;

    // The base has to run first, since insertRace writes into the database it prepares.
    void SetUp() override
    {
        DataAccessTest::SetUp();
        m_otherRace = newKey();
        insertRace(m_otherRace.toString());
    }

    // A row of race `idRace` made from n.
    EntityPtr<Entity> addTo(const QVariant& idRace, int n)
    {
        EntityPtr<Entity> entity = this->template make<Entity>(n);
        entity->setidRace(QSharedPointer<Entities::Race>::create(idRace));
        // Returns what add gives back, so the tests take the keys from the stored entity.
        return m_dal.add(entity);
    }

    QVariant race() const { return parentKey("Races"); }

    // Turns entities into their values, so that two lists can be compared by content and not by
    // pointer.
    static QVariantList listValues(const EntityList<Entity>& list)
    {
        QVariantList values;
        for (const EntityPtr<Entity>& entity : list)
            values.append(valuesOf(entity, false));
        return values;
    }

    QVariant m_otherRace;
    D m_dal;
};

using RaceChildObjects = ::testing::Types<Dal_QxORM::PointsDal, Dal_QxORM::DisplayboardsDal,
                                          Dal_QxORM::RunDefinitionsDal, Dal_QxORM::SettingsDal>;
TYPED_TEST_SUITE(RaceChildren, RaceChildObjects);

// The body becomes a member of a class template derived from the fixture, so inherited members
// have to be reached through this->.
TYPED_TEST(RaceChildren, ListFilterGivesTheRowsOfOneRaceInOrderWithTheirRace)
{
    using E = typename TestFixture::Entity;
    QVariantList ours;
    for (int n : {3, 1, 2})
        ours.append(keyOf(this->addTo(this->race(), n)));
    this->addTo(this->m_otherRace, 4);

    const EntityList<E> listed = this->m_dal.listFilter(this->race());

    ASSERT_EQ(listed.size(), 3);
    // The rows went in as 3, 1, 2, so ours holds their keys in that order. Sorted they are 1, 2,
    // 3, which are the positions 1, 2 and 0 of ours.
    EXPECT_EQ((QVariantList{keyOf(listed.at(0)), keyOf(listed.at(1)), keyOf(listed.at(2))}),
              (QVariantList{ours.at(1), ours.at(2), ours.at(0)}));
    for (const EntityPtr<E>& entity : listed) {
        ASSERT_TRUE(entity->idRace());
        EXPECT_EQ(entity->idRace()->RaceName(), QStringLiteral("Race"));
    }
    EXPECT_TRUE(this->m_dal.listFilter(newKey()).isEmpty());
}

TYPED_TEST(RaceChildren, CopyFromRaceCopiesEveryRowUnderNewKeys)
{
    using E = typename TestFixture::Entity;
    for (int n : {1, 2})
        this->addTo(this->race(), n);
    // Read before the copy, so that it can also show afterwards that the source race was left as
    // it was.
    const EntityList<E> source = this->m_dal.listFilter(this->race());

    this->m_dal.copyFromRace(this->race(), this->m_otherRace);

    const EntityList<E> copies = this->m_dal.listFilter(this->m_otherRace);
    ASSERT_EQ(copies.size(), 2);
    for (int i = 0; i < copies.size(); ++i) {
        EXPECT_NE(keyOf(copies.at(i)), keyOf(source.at(i)));
        // The length of a UUID written without braces: 32 digits and 4 hyphens.
        EXPECT_EQ(keyOf(copies.at(i)).toString().size(), 36);
        EXPECT_EQ(copies.at(i)->idRace()->idRace(), this->m_otherRace);
    }
    // Apart from key and race the copies are the rows they came from.
    auto withoutRace = [](QVariantList values) {
        // Relies on valuesOf putting the race last. The key needs no removal, since valuesOf
        // leaves it out when called with false.
        values.removeLast();
        return values;
    };
    for (int i = 0; i < copies.size(); ++i)
        EXPECT_EQ(withoutRace(valuesOf(copies.at(i), false)), withoutRace(valuesOf(source.at(i), false)));
    // Copying must add rows to the target and not move them out of the source.
    EXPECT_EQ(this->listValues(this->m_dal.listFilter(this->race())), this->listValues(source));

    // Nothing to copy is no failure.
    const QVariant emptyRace = newKey();
    this->insertRace(emptyRace.toString());
    this->m_dal.copyFromRace(emptyRace, this->m_otherRace);
    EXPECT_EQ(this->m_dal.listFilter(this->m_otherRace).size(), 2);
}

TYPED_TEST(RaceChildren, CopyingTwiceGivesTwoSetsOrNothingWhereNamesMustBeUnique)
{
    using E = typename TestFixture::Entity;
    for (int n : {1, 2})
        this->addTo(this->race(), n);
    this->m_dal.copyFromRace(this->race(), this->m_otherRace);

    if constexpr (std::is_same_v<E, Entities::Setting>) {
        // A race holds a parameter once: the second copy fails as a whole.
        const auto failure =
            dataFailureOf<E>([&] { this->m_dal.copyFromRace(this->race(), this->m_otherRace); });
        expectDatabaseFailure(failure);
        EXPECT_FALSE(failure.entity);
        // The two rows are those of the first copy: the failed one neither added to them nor
        // removed them.
        EXPECT_EQ(this->m_dal.listFilter(this->m_otherRace).size(), 2);
    } else {
        this->m_dal.copyFromRace(this->race(), this->m_otherRace);
        QSet<QString> keys;
        for (const EntityPtr<E>& entity : this->m_dal.listFilter(this->m_otherRace))
            keys.insert(keyOf(entity).toString());
        // Two copies of two rows give four different keys. A key used twice would make the set
        // smaller.
        EXPECT_EQ(keys.size(), 4);
    }
}

// In this mode SQLite refuses to write but still reads, so the copy fails inside the database. The
// failure names neither entity nor class, because it concerns a whole set of rows.
TYPED_TEST(RaceChildren, QueriesReportAFailedStatement)
{
    using E = typename TestFixture::Entity;
    this->addTo(this->race(), 1);
    this->exec(QStringLiteral("PRAGMA query_only = ON"));
    const auto failure = dataFailureOf<E>([&] { this->m_dal.copyFromRace(this->race(), this->m_otherRace); });
    expectDatabaseFailure(failure);
    EXPECT_FALSE(failure.entity);
    EXPECT_TRUE(failure.entityClassName.isEmpty());
    // Makes the connection writable again before the last check, which shows that the failed copy
    // left nothing.
    this->exec(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_TRUE(this->m_dal.listFilter(this->m_otherRace).isEmpty());
}
