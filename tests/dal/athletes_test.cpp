// The athletes of a race.

#include "racedatafixture.h"

#include "core/entities/athlete.h"
#include "core/entities/startinglist.h"
#include "dal/athletesdal.h"
#include "dal/sharedracereads.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// Drives the athlete queries on a race database. addAthlete stores through the object under test,
// while enter writes the related rows by plain SQL, so what the reads load doesn't depend on other
// access objects.
class Athletes : public RaceDataTest
{
protected:
    // Returns the athlete that add gave back, not the one built here. An unset idRace means the
    // fixture's own race.
    EntityPtr<Entities::Athlete> addAthlete(const boost::optional<qint64>& bib, const QString& surname,
                                            const QString& name, const QVariant& idRace = QVariant())
    {
        auto athlete = QSharedPointer<Entities::Athlete>::create(newKey());
        athlete->setBibNumber(bib);
        athlete->setSurname(surname);
        athlete->setName(name);
        athlete->setidRace(raceNamed(idRace.isValid() ? idRace : race()));
        return m_athletes.add(athlete);
    }

    // A starting-list row and a relay leg of the athlete.
    void enter(const EntityPtr<Entities::Athlete>& athlete, qlonglong run)
    {
        // Both rows use this key: the relay row refers to the starting-list row, which is
        // therefore inserted first.
        const QVariant entry = newKey();
        exec("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run) VALUES (?, ?, ?, ?, ?)",
             {entry, athlete->idRace()->idRace(), athlete->idAthlete(),
              athlete->BibNumber() ? QVariant(qlonglong(*athlete->BibNumber())) : QVariant(), run});
        exec("INSERT INTO StartingListRelays (idStartingListRelay, idStartingList, idAthlete) VALUES (?, ?, ?)",
             {newKey(), entry, athlete->idAthlete()});
    }

    // Keeps the list's order, so comparing with the expected names checks the sorting too.
    static QStringList namesOf(const EntityList<Entities::Athlete>& athletes)
    {
        QStringList names;
        for (const auto& athlete : athletes)
            names.append(athlete->Surname_() + QLatin1Char(' ') + athlete->Name_());
        return names;
    }

    Dal_QxORM::AthletesDal m_athletes;
};

} // namespace

TEST_F(Athletes, OneAthleteByBibOrNone)
{
    const auto alone = addAthlete(5, "Alone", "A");
    enter(alone, 1);
    // Bib 6 is held twice in this race and bib 7 in another one, two ways in which a lookup by bib
    // must find nobody although rows exist.
    addAthlete(6, "Twin", "A");
    addAthlete(6, "Twin", "B");
    addAthlete(7, "Elsewhere", "C", newRace());

    const auto plain = m_athletes.getSingleByBib(race(), 5, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->idAthlete(), alone->idAthlete());
    // The rows from enter exist; without relations the lists just stay empty, so an empty list is
    // no proof of a missing entry.
    EXPECT_TRUE(plain->StartingLists().isEmpty());
    EXPECT_TRUE(plain->StartingListRelays().isEmpty());
    const auto full = m_athletes.getSingleByBib(race(), 5, true);
    EXPECT_EQ(full->StartingLists().size(), 1);
    EXPECT_EQ(full->StartingListRelays().size(), 1);
    EXPECT_EQ(full->idRace()->RaceName(), QStringLiteral("Race"));

    EXPECT_FALSE(m_athletes.getSingleByBib(race(), 6, true)) << "a shared bib names nobody";
    EXPECT_FALSE(m_athletes.getSingleByBib(race(), 7, false));
    EXPECT_FALSE(m_athletes.getSingleByBib(race(), 99, false));
}

TEST_F(Athletes, ListedByBibSurnameAndNameWithTheirRows)
{
    const auto entered = addAthlete(2, "Berg", "Ida");
    enter(entered, 1);
    enter(entered, 2);
    addAthlete(2, "Berg", "Ann");
    addAthlete(2, "Alm", "Zoe");
    addAthlete(1, "Zorn", "Max");
    addAthlete(boost::none, "Noll", "Kai");
    addAthlete(3, "Other", "Race", newRace());

    const auto listed = m_athletes.listFilter(race());
    // A missing bib sorts first, then 1, then the three athletes with bib 2: Alm before Berg by
    // surname, Ann before Ida by name. The athlete of the other race is left out.
    EXPECT_EQ(namesOf(listed), (QStringList{"Noll Kai", "Zorn Max", "Alm Zoe", "Berg Ann", "Berg Ida"}));
    EXPECT_EQ(listed.last()->StartingLists().size(), 2);
    EXPECT_EQ(listed.last()->StartingListRelays().size(), 2);
    EXPECT_EQ(listed.last()->StartingLists().at(0)->idAthlete()->idAthlete(), entered->idAthlete());
    EXPECT_EQ(listed.first()->idRace()->idRace(), race());
}

TEST_F(Athletes, WithoutBibRemovedInEveryRaceWithTheirRows)
{
    const QVariant other = newRace();
    enter(addAthlete(boost::none, "Null", "Bib"), 1);
    enter(addAthlete(0, "Zero", "Bib"), 1);
    enter(addAthlete(4, "Kept", "Bib"), 1);
    addAthlete(0, "Zero", "Elsewhere", other);
    addAthlete(9, "Kept", "Elsewhere", other);

    // Takes no race: athletes with a null bib or bib 0 go from both races. Of the three entries
    // made above, one starting-list row and one relay row remain, those of the athlete with bib 4.
    m_athletes.removeEmptyValues();

    EXPECT_EQ(namesOf(m_athletes.listFilter(race())), QStringList{"Kept Bib"});
    EXPECT_EQ(namesOf(m_athletes.listFilter(other)), QStringList{"Kept Elsewhere"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM StartingLists WHERE idRace = ?", {race()}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM StartingListRelays").toInt(), 1);
}

TEST_F(Athletes, EmptyUntilTheFirstAthleteWhateverItsBib)
{
    EXPECT_TRUE(m_athletes.isEmpty(race()));
    addAthlete(1, "Other", "Race", newRace());
    EXPECT_TRUE(m_athletes.isEmpty(race()));
    // An athlete without a bib is enough, although removeEmptyValues would delete it.
    addAthlete(boost::none, "No", "Bib");
    EXPECT_FALSE(m_athletes.isEmpty(race()));
}

TEST_F(Athletes, CopiedIntoAnotherRaceUnderNewKeys)
{
    const auto source = addAthlete(1, "Berg", "Ida");
    enter(source, 1);
    addAthlete(2, "Alm", "Zoe");
    const QVariant target = newRace();

    m_athletes.copyFromRace(race(), target);

    // The list sorts by bib first, so this order also shows that the copies kept their bibs:
    // without them, Alm would come before Berg by surname.
    const auto copies = m_athletes.listFilter(target);
    EXPECT_EQ(namesOf(copies), (QStringList{"Berg Ida", "Alm Zoe"}));
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->Key().size(), 36);
        EXPECT_NE(copy->Key(), source->Key());
        EXPECT_TRUE(copy->StartingLists().isEmpty()) << "starting-list rows stay with the source";
    }
    EXPECT_EQ(namesOf(m_athletes.listFilter(race())), (QStringList{"Berg Ida", "Alm Zoe"}));
    EXPECT_EQ(m_athletes.listFilter(race()).at(0)->StartingLists().size(), 1);
}

// Opening a race lists its athletes for several lists one after the other:
// while the reads are shared they come from the file once, as long as
// nothing was written in between, through this connection or another.
TEST_F(Athletes, ListedOnceForSeveralReadersUntilTheFileChanges)
{
    const auto berg = addAthlete(1, "Berg", "Ida");
    enter(berg, 1);
    // Sharing lasts as long as this object lives, here to the end of the test.
    const Dal_QxORM::SharedRaceReads shared;

    const auto listed = m_athletes.listFilter(race());
    ASSERT_EQ(listed.size(), 1);
    // Compares the pointers, so a second read that made equal athletes would fail.
    EXPECT_EQ(m_athletes.listFilter(race()).first(), listed.first()) << "the same athletes";
    EXPECT_TRUE(m_athletes.listFilter(newRace()).isEmpty()) << "another race is its own";

    addAthlete(2, "Dahl", "Eva");
    EXPECT_EQ(namesOf(m_athletes.listFilter(race())), (QStringList{"Berg Ida", "Dahl Eva"}));

    // Writes to StartingLists alone. The athletes' own rows are unchanged, yet the relations
    // loaded with them would be stale.
    exec("UPDATE StartingLists SET Run = 3");
    ASSERT_EQ(m_athletes.listFilter(race()).first()->StartingLists().size(), 1);
    EXPECT_EQ(m_athletes.listFilter(race()).first()->StartingLists().first()->Run(), boost::optional<qint64>(3))
        << "a relation changed";

    // This connection writes nothing here, so the change has to be noticed from the file itself.
    sqlite3(QStringLiteral("UPDATE Athletes SET Name = 'Ada' WHERE BibNumber = 1"));
    EXPECT_EQ(namesOf(m_athletes.listFilter(race())), (QStringList{"Berg Ada", "Dahl Eva"})) << "another connection";
}

TEST_F(Athletes, ListedAfreshByEveryReaderWhenTheReadsAreNotShared)
{
    addAthlete(1, "Berg", "Ida");
    {
        // Made and destroyed at once, to show that sharing ends with the object's scope and leaves
        // nothing behind for the two later reads.
        const Dal_QxORM::SharedRaceReads shared;
    }
    EXPECT_NE(m_athletes.listFilter(race()).first(), m_athletes.listFilter(race()).first());
}
