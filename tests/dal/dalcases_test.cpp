// Values that are easy to confuse on their way to a row and back (NULL, 0,
// false, the empty text), and writes that must touch exactly the rows named.

#include "racedatafixture.h"

#include "core/entities/athlete.h"
#include "core/entities/group.h"
#include "core/entities/groupbib.h"
#include "dal/athletesdal.h"
#include "dal/groupbibsdal.h"
#include "dal/groupsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// Saves athletes and groups through the data access objects, then checks what came of it. The
// athlete test looks at the row itself through stored() as well as at the entity read back, while
// the group test compares two ways of reading. The removal test counts the ranges left in the
// race. What passes from step to step is the key made at the start, by which each later read finds
// its row.
class DalCases : public RaceDataTest
{
protected:
    // The stored form of one column, straight from the file.
    static QVariant stored(const QString& table, const QString& column, const QString& keyColumn,
                           const QVariant& key)
    {
        // Table and column names cannot be bound in SQL, so they are pasted into the text and only
        // the key is a parameter: "SELECT BibNumber FROM Athletes WHERE idAthlete = ?".
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    }

    Dal_QxORM::AthletesDal m_athletes;
    Dal_QxORM::GroupsDal m_groups;
    Dal_QxORM::GroupBibsDal m_groupBibs;
};

// An empty optional stands for NULL. A filled one holding 0 or QString() is a value and must not
// become NULL.
struct AthleteValues {
    const char* name;
    boost::optional<qint64> bib;
    boost::optional<QString> surname;
};

} // namespace

// NULL, 0 and the empty text stay apart through add, update and every read.
TEST_F(DalCases, NullZeroAndEmptyTextOfAnAthleteStayApart)
{
    const AthleteValues cases[] = {
        {"null", boost::none, boost::none},
        {"zero and empty", qint64(0), QString()},
        {"values", qint64(7), QStringLiteral("Rossi")},
    };
    for (const AthleteValues& values : cases) {
        SCOPED_TRACE(values.name);
        auto athlete = QSharedPointer<Entities::Athlete>::create(newKey());
        athlete->setBibNumber(values.bib);
        athlete->setSurname(values.surname);
        athlete->setidRace(raceNamed(race()));
        m_athletes.add(athlete);

        const QVariant bib = stored("Athletes", "BibNumber", "idAthlete", athlete->idAthlete());
        const QVariant surname = stored("Athletes", "Surname", "idAthlete", athlete->idAthlete());
        // The ! asks whether the optional is empty, not whether the number is 0. For a bib of 0 it
        // gives false, so the column must not be NULL.
        EXPECT_EQ(bib.isNull(), !values.bib);
        EXPECT_EQ(surname.isNull(), !values.surname);

        // The second pass reads the row that the first pass has already updated.
        for (bool withRelations : {false, true}) {
            const auto back = m_athletes.getSingle(athlete->idAthlete(), withRelations);
            EXPECT_EQ(back->BibNumber(), values.bib);
            // Presence is compared apart from the text, because Qt treats a null and an empty
            // QString as equal.
            EXPECT_EQ(back->Surname().is_initialized(), values.surname.is_initialized());
            EXPECT_EQ(back->Surname().value_or(QStringLiteral("-")), values.surname.value_or(QStringLiteral("-")));

            // Writing back what was read changes nothing.
            m_athletes.update(back);
            // Both passes compare with the columns as they were right after add, so a change made
            // by either update shows.
            EXPECT_EQ(stored("Athletes", "BibNumber", "idAthlete", athlete->idAthlete()), bib);
            EXPECT_EQ(stored("Athletes", "Surname", "idAthlete", athlete->idAthlete()), surname);
        }
    }
}

TEST_F(DalCases, NullFalseAndZeroOfAGroupStayApart)
{
    struct {
        const char* name;
        boost::optional<bool> isStartGroup;
        boost::optional<qint64> totalLaps;
        boost::optional<QString> groupName;
    } const cases[] = {
        {"null", boost::none, boost::none, boost::none},
        {"false, zero and empty", false, qint64(0), QString()},
        {"values", true, qint64(3), QStringLiteral("Elite")},
    };
    // The groups get the indexes 11, 12 and 13, so no two of them share a place in the run.
    qlonglong index = 10;
    for (const auto& values : cases) {
        SCOPED_TRACE(values.name);
        auto group = QSharedPointer<Entities::Group>::create(newKey());
        group->setRun(1);
        group->setGroupIndex(++index);
        group->setIsStartGroup(values.isStartGroup);
        group->setTotalLaps(values.totalLaps);
        group->setGroupName(values.groupName);
        group->setidRace(raceNamed(race()));
        m_groups.add(group);

        // Groups of earlier cases stay in the race, so the new one is picked out by key. It must
        // turn up exactly once, which also makes first() valid below.
        EntityList<Entities::Group> listed;
        for (const auto& candidate : m_groups.listFilter(race(), 1)) {
            if (candidate->idGroup() == group->idGroup())
                listed.append(candidate);
        }
        ASSERT_EQ(listed.size(), 1);
        for (const auto& back : {m_groups.getSingle(group->idGroup(), false), listed.first()}) {
            EXPECT_EQ(back->IsStartGroup(), values.isStartGroup);
            EXPECT_EQ(back->TotalLaps(), values.totalLaps);
            EXPECT_EQ(back->GroupName().is_initialized(), values.groupName.is_initialized());
            // The start time was not set in any case, so it must read back empty rather than as
            // some default date.
            EXPECT_FALSE(back->StartTime());
        }
    }
}

// Removing a group takes its bib ranges with it and no other group's.
TEST_F(DalCases, RemovingAGroupTakesOnlyItsOwnRanges)
{
    // The second group's range, 11 to 19, lies between the two of the first.
    const QVariant first = addGroup(1, 1, {{1, 10}, {20, 30}});
    const QVariant second = addGroup(1, 2, {{11, 19}});
    m_groups.remove(m_groups.getSingle(first, true));
    // The list covers the whole race, so a leftover range of the removed group would show: three
    // before, one after.
    const auto ranges = m_groupBibs.listFilter(race());
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges.first()->BibFrom(), 11);
    EXPECT_EQ(ranges.first()->idGroup()->idGroup(), second);
}
