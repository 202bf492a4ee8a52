/*
 * Checks the list of a race's athletes against a real race file, comparing what the model shows
 * with what the file holds after a change. Rows written straight to the file go in before
 * openModel, and from then on most changes go through the model. The tests cover reading and
 * writing by role, the maps handed over by forms, lookups by bib with the answers kept between
 * them, and use from a second thread. A bib has three special states that recur throughout: NULL
 * for none, -1 for cleared and 0 for a text that was no number.
 */
#include "athletesfixture.h"

#include "prgs/programof.h"
#include "proxysourcemodel.h"
#include "roletable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::Test {
namespace {

// TEST_F takes the suite name from its class, so this empty class names the suite while the shared
// fixture does the work.
class AthletesModel : public AthletesRaceTest
{
};

TEST_F(AthletesModel, RolesHaveTheirNumberNameAndValue)
{
    const QString noBib = storeAthlete(race->idRace(), QVariant());
    const QString cleared = storeAthlete(race->idRace(), -1, QStringLiteral("Cleared"));
    const QString key = storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"), QStringLiteral("Mario"),
                                     QStringLiteral("ITA"));
    // Notes gets an empty text while other columns stay NULL. The table below expects a valid
    // empty string for the one and an invalid variant for the others.
    exec(QStringLiteral("UPDATE Athletes SET BirthDate = '1990', Notes = '' WHERE idAthlete = ?"), {key});
    UI::AthletesListModelEx& athletes = openModel();
    ASSERT_EQ(rowKeys(), (QStringList{noBib, cleared, key})) << "in bib order, no bib first";

    // The row looked at is row 2 and its Index is 3, so that role counts from 1. The bib is
    // expected as a 64-bit number.
    const std::vector<RoleCase> cases = {
        {Role(0), "Index", 3},
        {Role(1), "idAthlete", key},
        {Role(2), "BibNumber", qlonglong(7)},
        {Role(3), "Surname", QStringLiteral("Rossi")},
        {Role(4), "Name", QStringLiteral("Mario")},
        {Role(5), "AuxiliaryName", QVariant()},
        {Role(6), "Nation", QStringLiteral("ITA")},
        {Role(7), "Sex", QVariant()},
        {Role(8), "BirthDate", QStringLiteral("1990")},
        {Role(9), "Category", QVariant()},
        {Role(10), "GroupName", QVariant()},
        {Role(11), "Club", QVariant()},
        {Role(12), "Code", QVariant()},
        {Role(13), "Notes", QString(QLatin1String(""))},
        {Role(14), "idRace", race->Key()},
    };
    const QHash<int, QByteArray> names = athletes.roleNames();
    expectRoles(athletes, 2, cases);
    // The qualified call passes by the override and gives the names that each Qt list model starts
    // with. The sum shows that the model adds its 15 roles and no others.
    EXPECT_EQ(names.size(), ProxySourceModel({}, {}).QAbstractListModel::roleNames().size() + int(cases.size()));

    EXPECT_FALSE(athletes.data(athletes.index(0), Role(2)).isValid()) << "no bib";
    EXPECT_FALSE(athletes.data(athletes.index(1), Role(2)).isValid()) << "a bib stored as -1 shows empty";
    EXPECT_FALSE(athletes.data(athletes.index(2), Role(15)).isValid());
    EXPECT_FALSE(athletes.data(athletes.index(2), Qt::DisplayRole).isValid());
    // Row 3 is past the end, so index() gives an invalid index, which data has to answer with an
    // invalid variant.
    EXPECT_FALSE(athletes.data(athletes.index(3), Role(1)).isValid()) << "a row outside the list";
}

struct SetDataCase
{
    const char* name;
    int role;
    QVariant value;
    // The expected return value of setData, which also decides whether one dataChanged or none is
    // expected.
    bool result;
    // The stored column and value afterwards.
    const char* column;
    // The text read from the file, with "NULL" standing for a NULL column.
    std::string stored;
};

TEST_F(AthletesModel, SetDataStoresTheFieldOrChangesNothing)
{
    // The race case needs a second race that really is stored, since moving an athlete to an
    // unknown race is refused.
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    // Clearing differs by field: a null value turns a text column into NULL but a bib into -1.
    // Where the call is refused, the column named is expected to hold what was there before.
    const SetDataCase cases[] = {
        {"text", Role(3), QStringLiteral("Verdi"), true, "Surname", "Verdi"},
        {"null text empties it", Role(3), QVariant(), true, "Surname", "NULL"},
        {"empty text is a text", Role(3), QString(QLatin1String("")), true, "Surname", ""},
        {"bib", Role(2), 12, true, "BibNumber", "12"},
        {"bib as text", Role(2), QStringLiteral("13"), true, "BibNumber", "13"},
        {"bib that is no number", Role(2), QStringLiteral("x"), true, "BibNumber", "0"},
        {"bib cleared", Role(2), QVariant(), true, "BibNumber", "-1"},
        {"race", Role(14), other->Key(), true, "idRace", other->Key().toStdString()},
        {"race that is not stored", Role(14), newKey(), false, "idRace", race->Key().toStdString()},
        {"Index", Role(0), 5, false, "Surname", "Rossi"},
        {"a role that is no field", Role(15), QStringLiteral("x"), false, "Surname", "Rossi"},
        {"display role", Qt::DisplayRole, QStringLiteral("x"), false, "Surname", "Rossi"},
    };
    for (const SetDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same single athlete in a newly opened model. The case that
        // changes the race would otherwise leave an athlete behind in the other one.
        exec(QStringLiteral("DELETE FROM Athletes"));
        const QString key = storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"));
        UI::AthletesListModelEx& athletes = openModel();
        QSignalSpy changed(&athletes, &QAbstractItemModel::dataChanged);

        EXPECT_EQ(athletes.setData(athletes.index(0), c.value, c.role), c.result);

        // IFNULL keeps a NULL column apart from an empty text, which would both read as "". The
        // column name is put into the statement because SQL can bind values but not names.
        const QVariant stored =
            scalar(QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM Athletes WHERE idAthlete = ?").arg(c.column), {key});
        EXPECT_EQ(stored.toString().toStdString(), c.stored);
        EXPECT_EQ(changed.count(), c.result ? 1 : 0);
        // An athlete moved to another race is not looked up by row again. For the rest the model
        // shows what was stored, except that a cleared field shows empty although the file holds
        // NULL or -1.
        if (c.result && c.role != Role(14)) {
            EXPECT_EQ(athletes.data(athletes.index(0), c.role).toString().toStdString(),
                      c.value.isNull() ? std::string() : c.stored);
        }
        // The lock is free again: another thread can read the model.
        TestThread reader([&] { EXPECT_EQ(athletes.rowCount(), 1); });
    }
}

TEST_F(AthletesModel, SetDataOfTheBibAlreadyStoredOrOutsideTheListWritesNothing)
{
    storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"));
    UI::AthletesListModelEx& athletes = openModel();
    QSignalSpy changed(&athletes, &QAbstractItemModel::dataChanged);

    // Writing the value already held succeeds without a signal. The second call gives 7.0, so
    // sameness is judged by number and not by type.
    EXPECT_TRUE(athletes.setData(athletes.index(0), 7, Role(2)));
    EXPECT_TRUE(athletes.setData(athletes.index(0), 7.0, Role(2)));
    // The list has one row, so index 1 is invalid and the call fails, unlike the unchanged bib
    // above, which counts as done.
    EXPECT_FALSE(athletes.setData(athletes.index(1), 8, Role(2)));
    EXPECT_FALSE(athletes.setData(athletes.index(1), QStringLiteral("x"), Role(3)));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(storedAthletes(race->idRace(), QStringLiteral("BibNumber, Surname")),
              QStringList{QStringLiteral("7|Rossi")});
}

TEST_F(AthletesModel, FormsAddAndUpdateAthletesFromMaps)
{
    UI::AthletesListModelEx& athletes = openModel();
    const QString key = newKey();
    // The surname is given as an empty text and the name as a null value. Both end as empty texts
    // in the file, whereas setData stores a null text as NULL.
    ASSERT_TRUE(athletes.addQmlObject({{QStringLiteral("idAthlete"), key},
                                       {QStringLiteral("Surname"), QString(QLatin1String(""))},
                                       {QStringLiteral("Name"), QVariant()},
                                       {QStringLiteral("idRace"), race->Key()}}));
    // The map has no key and its bib is no number.
    ASSERT_TRUE(athletes.addQmlObject({{QStringLiteral("BibNumber"), QStringLiteral("x")},
                                       {QStringLiteral("idRace"), race->Key()}}));
    ASSERT_EQ(athletes.rowCount(), 2);
    // Rows without a bib come first, so the athlete with bib 0 stands in row 1.
    const QString newOne = athletes.data(athletes.index(1), Role(1)).toString();
    // A UUID written without braces has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(newOne.size(), 36) << "a new key for the athlete the form gave none";
    const QString columns = QStringLiteral("BibNumber, Surname, Name, idRace");
    // A named field is set, also from a null value; a bib that is no number
    // is 0; a field not named stays empty.
    EXPECT_EQ(storedAthlete(key, columns), QStringLiteral("NULL|||") + race->Key());
    EXPECT_EQ(storedAthlete(newOne, columns), QStringLiteral("0|NULL|NULL|") + race->Key());

    // Fields that are not in the map keep their value: the surname stays an empty text and the
    // race is not cleared.
    ASSERT_TRUE(athletes.updateQmlObject({{QStringLiteral("idAthlete"), key},
                                          {QStringLiteral("BibNumber"), 21},
                                          {QStringLiteral("Name"), QStringLiteral("Anna")}}));
    EXPECT_EQ(storedAthlete(key, columns), QStringLiteral("21||Anna|") + race->Key()) << "the race stays";
    // The athlete is still found in row 0 although its new bib 21 is above the 0 of row 1: an
    // update does not move the row.
    EXPECT_EQ(athletes.data(athletes.index(0), Role(4)), QVariant(QStringLiteral("Anna")));
    EXPECT_EQ(athletes.data(athletes.index(0), Role(2)), QVariant(qlonglong(21)));

    // The spy starts after the successful calls, so the refused ones below must leave it at 0.
    QSignalSpy changed(&athletes, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(athletes.updateQmlObject({{QStringLiteral("idAthlete"), newKey()}, {QStringLiteral("Name"), 1}}));
    EXPECT_FALSE(athletes.addQmlObject({{QStringLiteral("idAthlete"), key}})) << "the key is stored already";
    EXPECT_FALSE(athletes.addQmlObject({{QStringLiteral("idRace"), newKey()}})) << "no such race";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(athletes.rowCount(), 2);
    EXPECT_EQ(storedCount(race->idRace()), 2);
}

// The views see a consistent model while a worker adds, updates and removes
// athletes through it, and the rows end as the file holds them.
TEST_F(AthletesModel, StaysAConsistentModelWhileAWorkerChangesTheRace)
{
    constexpr int Count = 300;
    UI::AthletesListModelEx& athletes = openModel();
    // Set up before the tester, which in Warning mode reports a broken model as log messages
    // instead of ending the test. They are searched for "FAIL" at the end.
    LogCapture log;
    QAbstractItemModelTester tester(&athletes, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The worker counts its failures here, and the test's own thread reads the sum once the worker
    // is done.
    std::atomic<int> failures{0};

    TestThread worker([&] {
        for (int i = 0; i < Count; ++i) {
            const AthletePtr athlete = newAthlete(i + 1, QStringLiteral("A%1").arg(i));
            // Both ways of adding take turns, and either returns null when it fails.
            const AthletePtr added = i % 2 ? athletes.addFromThread(athlete) : athletes.add(athlete);
            if (!added)
                ++failures;
            // First reached at i = 2 with three rows in the list, so the row before the last
            // exists. The change is made on a copy and reaches the model through update.
            if (i % 3 == 2) {
                const AthletePtr changed = Entities::copyOf(*athletes.at(athletes.rowCount() - 2));
                changed->setName(QStringLiteral("changed"));
                if (!athletes.update(changed))
                    ++failures;
            }
            // Every fifth round removes the first row: 300 / 5 = 60 removals, which leaves the 240
            // rows asserted below.
            if (i % 5 == 4 && !athletes.remove(athletes.at(0)))
                ++failures;
        }
    });
    // The views read and edit on their own thread meanwhile.
    ASSERT_TRUE(serveUntil([&] {
        if (athletes.rowCount() > 0)
            athletes.setData(athletes.index(athletes.rowCount() - 1), QStringLiteral("seen"), Role(12));
        return worker.done();
    }));
    // Lets events still queued when the worker ended be delivered before the rows are counted.
    QCoreApplication::processEvents();

    EXPECT_EQ(failures.load(), 0);
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    ASSERT_EQ(athletes.rowCount(), Count - Count / 5);
    QStringList shown;
    for (int row = 0; row < athletes.rowCount(); ++row) {
        const QModelIndex index = athletes.index(row);
        shown << QStringList{athletes.data(index, Role(1)).toString(), athletes.data(index, Role(2)).toString(),
                             athletes.data(index, Role(3)).toString(), athletes.data(index, Role(4)).toString()}
                     .join(QLatin1Char('|'));
    }
    // Rows begin with the key, so sorting the texts gives the order in which the query returns the
    // stored rows.
    shown.sort();
    QStringList stored = storedAthletes(race->idRace(), QStringLiteral("idAthlete, BibNumber, Surname, Name"));
    // The model shows a NULL name as empty while the stored row spells it "NULL", so the two are
    // brought to one form. No value used here begins with that word.
    stored.replaceInStrings(QStringLiteral("|NULL"), QStringLiteral("|"));
    EXPECT_EQ(shown, stored);
}

struct NameCase
{
    const char* name;
    // A variant, so that a case can give the bib as a number, as a text or not at all.
    QVariant bib;
    // The name from the lookups that return it: surname in capitals, name as stored.
    const char* plain;
    // The name from the lookup that fills its arguments, where the name also gets a capital first
    // letter. An empty text means that this lookup is expected to return false.
    const char* flagged;
    const char* nation;
};

TEST_F(AthletesModel, NamesByBib)
{
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    storeAthlete(race->idRace(), 1, QStringLiteral("rossi"), QStringLiteral("mario"), QStringLiteral("ITA"));
    storeAthlete(race->idRace(), 2, QString(), QStringLiteral("anna"));
    storeAthlete(race->idRace(), 3, QStringLiteral("bianchi"));
    storeAthlete(race->idRace(), 4, QString(QLatin1String("")), QStringLiteral("x"));
    // An empty surname is treated like a missing one: the result is "x", with no blank in front.
    storeAthlete(race->idRace(), 5, QStringLiteral("One"));
    // Two athletes share bib 5. The lookup does not choose between them but finds nobody.
    storeAthlete(race->idRace(), 5, QStringLiteral("Two"));
    storeAthlete(race->idRace(), -1, QStringLiteral("Cleared"));
    storeAthlete(other->idRace(), 9, QStringLiteral("Elsewhere"));
    UI::AthletesListModelEx& athletes = openModel();

    const NameCase cases[] = {
        {"surname and name", 1, "ROSSI mario", "ROSSI Mario", "ITA"},
        {"bib as text", QStringLiteral("1"), "ROSSI mario", "ROSSI Mario", "ITA"},
        {"name only", 2, "anna", "Anna", ""},
        {"surname only", 3, "BIANCHI", "BIANCHI", ""},
        {"empty surname", 4, "x", "X", ""},
        {"bib of two athletes", 5, "", "", ""},
        {"bib without athlete", 6, "", "", ""},
        {"negative bib", -1, "", "", ""},
        {"athlete of another race", 9, "", "", ""},
        {"no bib", QVariant(), "", "", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(athletes.getName(c.bib).toStdString(), std::string(c.plain));
        // The conversion carries the odd cases along: the text "1" becomes 1, and -1 becomes the
        // largest uint, for which no athlete may be found.
        const boost::optional<uint> bib =
            c.bib.isValid() ? boost::make_optional(uint(c.bib.toLongLong())) : boost::none;
        // Both start with a text, so the cases that find nobody show that the lookup empties them
        // instead of leaving them as they were.
        QString name = QStringLiteral("before");
        QString nation = QStringLiteral("before");
        EXPECT_EQ(athletes.getNameByBibNumber(bib, boost::none, name, nation), *c.flagged != '\0');
        EXPECT_EQ(name.toStdString(), std::string(c.flagged));
        EXPECT_EQ(nation.toStdString(), std::string(c.nation));
        EXPECT_EQ(athletes.getNameByBibNumber(bib, 1u).toStdString(), std::string(c.plain));
    }
    // Workers ask from their own threads.
    QString fromWorker;
    TestThread worker([&] { fromWorker = athletes.getNameByBibNumber(1u, boost::none); });
    ASSERT_TRUE(serveUntil([&] { return worker.done(); }));
    EXPECT_EQ(fromWorker, QStringLiteral("ROSSI mario"));
    // The athlete itself keeps the surname as stored; the capitals belong to the name lookups.
    EXPECT_EQ(athletes.getAthleteByBibNumber(3)->Surname_(), QStringLiteral("bianchi"));
    // An athlete is stored with -1, the mark of a cleared bib, and must not turn up under that
    // number converted to unsigned.
    EXPECT_FALSE(athletes.getAthleteByBibNumber(uint(-1)));
}

// The model keeps the athletes it found by bib between lookups; a change
// made through the model shows in the very next lookup, from any thread.
TEST_F(AthletesModel, NamesByBibFollowEveryChangeMadeThroughTheModel)
{
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    storeAthlete(race->idRace(), 1, QStringLiteral("rossi"));
    storeAthlete(race->idRace(), 0, QStringLiteral("zero"));
    UI::AthletesListModelEx& athletes = openModel();
    // Rows are looked up by surname when a step runs, because earlier steps change the list.
    const auto rowOf = [&](const char* surname) {
        for (int row = 0; row < athletes.rowCount(); ++row) {
            if (athletes.data(athletes.index(row), Role(3)).toString() == QLatin1String(surname))
                return row;
        }
        return -1;
    };
    struct Step
    {
        const char* name;
        std::function<void()> change;
        // The names expected for bibs 1 and 7 once the change is made.
        const char* bib1;
        const char* bib7;
    };
    // The steps build on one another and cannot be reordered: rossi goes from bib 1 to 7 and
    // becomes verdi, bianchi arrives with bib 1, verdi leaves for the other race, and bianchi ends
    // with bib 7.
    const Step steps[] = {
        {"as stored", [] {}, "ROSSI", ""},
        {"bib moved", [&] { athletes.setData(athletes.index(rowOf("rossi")), 7, Role(2)); }, "", "ROSSI"},
        {"surname changed", [&] { athletes.setData(athletes.index(rowOf("rossi")), QStringLiteral("verdi"), Role(3)); },
         "", "VERDI"},
        {"athlete added from a worker", [&] { athletes.addFromThread(newAthlete(1, QStringLiteral("bianchi"))); },
         "BIANCHI", "VERDI"},
        {"athlete moved to another race",
         [&] { athletes.setData(athletes.index(rowOf("verdi")), other->Key(), Role(14)); }, "BIANCHI", ""},
        {"zero bib removed, then the bib given to it",
         [&] {
             // The first call removes the athlete with bib 0. The UPDATE then goes past the model,
             // which still keeps bianchi under bib 1, and the second call finds nothing left to
             // delete but has to drop the kept answers all the same, or bib 1 would go on giving
             // BIANCHI.
             athletes.removeEmptyValues();
             exec(QStringLiteral("UPDATE Athletes SET BibNumber = 7 WHERE Surname = 'bianchi'"));
             athletes.removeEmptyValues();
         },
         "", "BIANCHI"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Asked twice: the second answer is the kept one.
        for (int ask = 0; ask < 2; ++ask) {
            QString fromWorker;
            TestThread worker([&] { fromWorker = athletes.getNameByBibNumber(1u, boost::none); });
            ASSERT_TRUE(serveUntil([&] { return worker.done(); }));
            EXPECT_EQ(fromWorker.toStdString(), std::string(step.bib1));
            EXPECT_EQ(athletes.getNameByBibNumber(7u, boost::none).toStdString(), std::string(step.bib7));
        }
    }
}

// In a pursuit race a bib of a later run is the start position; the
// starting-list entry keeps the athlete's own bib in Aux.
TEST_F(AthletesModel, NamesInAPursuitRunFollowTheStartingListEntry)
{
    storeAthlete(race->idRace(), 1, QStringLiteral("leader"));
    storeAthlete(race->idRace(), 11, QStringLiteral("eleven"));
    // Two entries for bib 11, one in run 2 and one in run 1, both pointing through Aux to the
    // athlete with bib 1.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, Aux) VALUES (?, ?, 11, 2, 1)"),
         {newKey(), race->idRace()});
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, Aux) VALUES (?, ?, 11, 1, 1)"),
         {newKey(), race->idRace()});
    // Asserted because the cases below call through this pointer.
    ASSERT_TRUE(UI::programOf<UI::PrgSingleStart>(running));
    running->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(running.get(), false));
    UI::AthletesListModelEx& athletes = openModel();

    struct Case
    {
        const char* name;
        bool pursuit;
        boost::optional<uint> run;
        const char* expected;
    };
    // For run 2 the entry of bib 11 has Aux 1, so the name is that of athlete 1, LEADER. Run 3 has
    // no entry and no run gives nothing to look up, so bib 11 stands for its own athlete, ELEVEN.
    const Case cases[] = {
        {"pursuit, run 2", true, 2u, "LEADER"},
        {"pursuit, run 1 with Aux set too", true, 1u, "LEADER"},
        {"pursuit, run without entry", true, 3u, "ELEVEN"},
        {"pursuit, no run", true, boost::none, "ELEVEN"},
        {"no pursuit", false, 2u, "ELEVEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(c.pursuit);
        EXPECT_EQ(athletes.getNameByBibNumber(11u, c.run).toStdString(), std::string(c.expected));
        QString name;
        QString nation;
        EXPECT_TRUE(athletes.getNameByBibNumber(11u, c.run, name, nation));
        EXPECT_EQ(name.toStdString(), std::string(c.expected));
    }
    // The last case left the pursuit off. It is switched on again so that the program type alone
    // accounts for the answer.
    UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(true);
    running->setProgramType(UI::RunningRace::GroupStartProgram);
    EXPECT_EQ(athletes.getNameByBibNumber(11u, 2u), QStringLiteral("ELEVEN")) << "a group start has no pursuit";
}

TEST_F(AthletesModel, RemovingEmptyValuesKeepsClearedBibsAndOtherRaces)
{
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    // Of the four athletes of this race, the one with no bib and the one with 0 count as empty. A
    // cleared bib of -1 does not.
    storeAthlete(race->idRace(), QVariant(), QStringLiteral("no bib"));
    storeAthlete(race->idRace(), 0, QStringLiteral("zero"));
    storeAthlete(race->idRace(), -1, QStringLiteral("cleared"));
    storeAthlete(race->idRace(), 5, QStringLiteral("five"));
    storeAthlete(other->idRace(), QVariant(), QStringLiteral("other no bib"));
    storeAthlete(other->idRace(), 0, QStringLiteral("other zero"));
    UI::AthletesListModelEx& athletes = openModel();

    athletes.removeEmptyValues();

    QStringList kept = storedAthletes(race->idRace(), QStringLiteral("Surname"));
    // The query orders by key, and the keys are random, so the surnames are sorted before they are
    // compared.
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("cleared"), QStringLiteral("five")}));
    EXPECT_EQ(storedCount(other->idRace()), 2) << "another race's athletes are not this race's to delete";
    // The rows are deleted from the file alone, so the model goes on showing all four until
    // refresh reads them again.
    EXPECT_EQ(athletes.rowCount(), 4) << "the caller refreshes";
    ASSERT_TRUE(athletes.refresh());
    EXPECT_EQ(athletes.rowCount(), 2);
}

TEST_F(AthletesModel, IsEmptyAnswersForTheRaceAsked)
{
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    // The athlete belongs to the other race, while the model is opened for this one. The answer
    // has to follow the argument and not the rows of the model.
    storeAthlete(other->idRace(), 1);
    UI::AthletesListModelEx& athletes = openModel();
    EXPECT_TRUE(athletes.isEmpty(race->idRace()));
    EXPECT_FALSE(athletes.isEmpty(other->idRace()));
    // A key that belongs to no race counts as empty and is no error.
    EXPECT_TRUE(athletes.isEmpty(newKey()));
}

} // namespace
} // namespace Kx::Qiv3::Test
