// Who starts in which run: the starting lists, their filters and the next
// automatic start.

#include "racedatafixture.h"

#include "core/entities/athlete.h"
#include "core/entities/startinglist.h"
#include "core/entities/startinglistrelay.h"
#include "dal/athletesdal.h"
#include "dal/startinglistrelaysdal.h"
#include "dal/startinglistsdal.h"

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

using Optional = boost::optional<qint64>;

// Fixture that writes starting list rows through m_lists, while starts come from the base class's
// addEvent(). Tests combine the two and then compare what the queries return.
class StartingLists : public RaceDataTest
{
protected:
    // Filled by position as {bib, run, heat, lane, rowIndex}, so callers depend on the member
    // order. Values left out stay null: {6, 1} is bib 6 in run 1 without heat, lane or row index.
    struct Row {
        Optional bib;
        Optional run;
        Optional heat = boost::none;
        Optional lane = boost::none;
        Optional rowIndex = boost::none;
    };

    // Stores one row and hands back the entity from add(), which tests change and pass to
    // m_lists.update(). An invalid idRace stands for the fixture's own race.
    EntityPtr<Entities::StartingList> addRow(const Row& row, const QVariant& idRace = QVariant())
    {
        auto entry = QSharedPointer<Entities::StartingList>::create(newKey());
        entry->setBibNumber(row.bib);
        entry->setRun(row.run);
        entry->setHeat(row.heat);
        entry->setLane(row.lane);
        entry->setRowIndex(row.rowIndex);
        entry->setidRace(raceNamed(idRace.isValid() ? idRace : race()));
        return m_lists.add(entry);
    }

    // A row that starts `gap` after the start of bib `reference`.
    EntityPtr<Entities::StartingList> addFollower(Optional bib, qint64 run, qint64 reference, const QTime& gap)
    {
        auto entry = QSharedPointer<Entities::StartingList>::create(newKey());
        entry->setBibNumber(bib);
        entry->setRun(run);
        entry->setReference(reference);
        // A gap is a duration kept as the time of day on 1 January 1970: QTime(0, 1, 30) is 90
        // seconds after the reference.
        entry->setGap(QDateTime(QDate(1970, 1, 1), gap));
        entry->setidRace(raceNamed(race()));
        return m_lists.add(entry);
    }

    EntityPtr<Entities::StartingList> addTimed(Optional bib, qint64 run, const QTime& startTime)
    {
        auto entry = QSharedPointer<Entities::StartingList>::create(newKey());
        entry->setBibNumber(bib);
        entry->setRun(run);
        entry->setStartTime(QDateTime(QDate(2024, 5, 1), startTime));
        entry->setidRace(raceNamed(race()));
        return m_lists.add(entry);
    }

    // Turns rows into "bib/run" texts in list order, so one comparison can check selection and
    // order. A null prints as "-", which keeps a missing bib ("-/1") apart from bib 0 ("0/2").
    static QStringList bibsOf(const EntityList<Entities::StartingList>& list)
    {
        QStringList bibs;
        for (const auto& entry : list)
            bibs.append(QStringLiteral("%1/%2").arg(entry->BibNumber() ? QString::number(*entry->BibNumber())
                                                                       : QStringLiteral("-"))
                            .arg(entry->Run() ? QString::number(*entry->Run()) : QStringLiteral("-")));
        return bibs;
    }

    // The last argument, true, leaves out rows whose bib has a valid start in the row's run. Heat
    // is not filtered, and run boost::none covers all runs of the race.
    QStringList notStarted(const boost::optional<int>& run)
    {
        return bibsOf(m_lists.listFilter(race(), run, boost::none, true));
    }

    Dal_QxORM::StartingListsDal m_lists;
};

// 50000 ticks make a second: 36000 s * 50000 = 1800000000. Expected values below add whole seconds
// as n * 50000.
constexpr qint64 T = 1800000000; // 10:00:00 in ticks

} // namespace

TEST_F(StartingLists, ListedByRunHeatLaneAndRowIndexWithTheirRelations)
{
    // The rows go in out of order, so the expected order has to come from the query. Bibs 5, 1 and
    // 2 share run 1 and heat 1: 5 and 1 are both in lane 1 and differ by row index 0 and 1, 2
    // follows in lane 2, then 3 in heat 2.
    addRow({4, 2, 1, 1, 0});
    addRow({3, 1, 2, 1, 0});
    addRow({2, 1, 1, 2, 0});
    addRow({1, 1, 1, 1, 1});
    addRow({5, 1, 1, 1, 0});
    // A null run sorts before run 1, which puts bib 9 first in the full list.
    addRow({9, boost::none});
    addRow({6, 1}, newRace());

    EXPECT_EQ(bibsOf(m_lists.listFilter(race(), boost::none, boost::none, false)),
              (QStringList{"9/-", "5/1", "1/1", "2/1", "3/1", "4/2"}));
    EXPECT_EQ(bibsOf(m_lists.listFilter(race(), 1, 1, false)), (QStringList{"5/1", "1/1", "2/1"}));
    EXPECT_EQ(bibsOf(m_lists.listFilter(race(), boost::none, 2, false)), (QStringList{"3/1"}));
    EXPECT_TRUE(m_lists.listFilter(race(), 7, boost::none, false).isEmpty());

    // With race, athlete and relay legs.
    auto athlete = QSharedPointer<Entities::Athlete>::create(parentKey("Athletes"));
    auto leg = addRow({8, 3});
    leg->setidAthlete(athlete);
    m_lists.update(leg);
    exec("INSERT INTO StartingListRelays (idStartingListRelay, idStartingList, idAthlete) VALUES (?, ?, ?)",
         {newKey(), leg->idStartingList(), athlete->idAthlete()});
    const auto listed = m_lists.listFilter(race(), 3, boost::none, false);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.at(0)->idRace()->RaceName(), QStringLiteral("Race"));
    EXPECT_EQ(listed.at(0)->idAthlete()->idAthlete(), athlete->idAthlete());
    ASSERT_EQ(listed.at(0)->StartingListRelays().size(), 1);
    EXPECT_EQ(listed.at(0)->StartingListRelays().at(0)->idAthlete()->idAthlete(), athlete->idAthlete());
}

// In this table a Start event with flag 0, Keyboard or NotStarted takes the bib off the list.
// Annulled, Skipped, Forerunner and UsedForerunner leave it on, as do events on the other
// channels.
TEST_F(StartingLists, OnlyNotStartedKeepsTheBibsWithoutAValidStartInTheirRun)
{
    struct Case {
        qlonglong bib;
        qlonglong channel;
        qlonglong flag;
        bool listed;
    } cases[] = {
        {1, Start, 0, false},           {2, Start, Keyboard, false},   {3, Start, Annulled, true},
        {4, Start, Skipped, true},      {5, Start, Forerunner, true},  {6, Start, UsedForerunner, true},
        {7, 1, 0, true},                {8, Stop, 0, true},            {9, Aux, 0, true},
        {10, Start, NotStarted, false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        addRow({c.bib, 1});
        addEvent({c.bib, 1, c.channel, c.flag});
        if (c.listed)
            expected.append(QStringLiteral("%1/1").arg(c.bib));
    }
    addEvent({11, 1, Start}, newRace());
    addRow({11, 1});
    expected.append("11/1");

    QStringList listed = notStarted(1);
    // The rows tie on heat, lane and row index, so their order is left open. Sorted as text,
    // "11/1" comes before "3/1" on both sides.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);

    // Started in run 1, not yet in run 2.
    addRow({1, 2});
    EXPECT_EQ(notStarted(2), QStringList{"1/2"});
    // Without a run filter a row is still judged by its own run: bib 1 drops out for run 1 and
    // stays for run 2.
    EXPECT_FALSE(notStarted(boost::none).contains("1/1"));
    EXPECT_TRUE(notStarted(boost::none).contains("1/2"));
}

TEST_F(StartingLists, NextAutoStartPrefersTheFollowerOfAStartedReference)
{
    // The timed row is due at 10:00:00 and the follower at 10:01:30, yet the follower wins because
    // its reference, bib 10, has started.
    addTimed(20, 1, QTime(10, 0));
    addFollower(11, 1, 10, QTime(0, 1, 30));
    addEvent({10, 1, Start, 0, T});

    const auto next = m_lists.getNextAutoStart(race());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->BibNumber_(), 11);
    EXPECT_EQ(next->Run_(), 1);
    EXPECT_EQ(next->Aux_(), T + 90 * 50000);
    // For a follower the result is not the stored row: it carries bib, run and the computed ticks
    // in Aux, while key, race, reference and start time are empty.
    EXPECT_FALSE(next->StartTime());
    EXPECT_TRUE(next->idStartingList().isNull());
    EXPECT_FALSE(next->idRace());
    EXPECT_FALSE(next->Reference());
}

TEST_F(StartingLists, NextAutoStartCases)
{
    // `rows` fills the tables for one case. `aux` is the start in ticks computed from a reference,
    // or boost::none where the row's own start time decided.
    struct Case {
        const char* name;
        std::function<void()> rows;
        qint64 bib; // 0: no next start
        Optional aux;
    };
    const QVector<Case> cases{
        {"fraction of the gap dropped",
         [this] {
             addFollower(11, 1, 10, QTime(0, 1, 30, 750));
             addEvent({10, 1, Start, 0, T});
         },
         11, T + 90 * 50000},
        {"reference without valid start",
         [this] {
             addFollower(11, 1, 10, QTime(0, 0, 10));
             // Neither event helps: the one in the follower's run is annulled, the valid one
             // belongs to run 2.
             addEvent({10, 1, Start, Annulled, T});
             addEvent({10, 2, Start, 0, T});
         },
         0, boost::none},
        {"follower already started",
         [this] {
             addFollower(11, 1, 10, QTime(0, 0, 10));
             addEvent({10, 1, Start, 0, T});
             addEvent({11, 1, Start, 0, T + 5});
         },
         0, boost::none},
        {"followers in order of their computed start",
         [this] {
             // Computed starts decide, not gaps: bib 12 is due at T + 30 s, bib 11 at T + 20 s and
             // bib 13 at T + 25 s, since its reference started 20 s after bib 10. Bib 13 has the
             // shortest gap and still comes second.
             addFollower(12, 1, 10, QTime(0, 0, 30));
             addFollower(11, 1, 10, QTime(0, 0, 20));
             addFollower(13, 1, 9, QTime(0, 0, 5));
             addEvent({10, 1, Start, 0, T});
             addEvent({9, 1, Start, 0, T + 20 * 50000});
         },
         11, T + 20 * 50000},
        {"timed row without reference",
         [this] {
             addTimed(30, 1, QTime(10, 5));
             addTimed(31, 1, QTime(10, 1));
         },
         31, boost::none},
        {"timed row with a started reference",
         [this] {
             // Once its reference has started, a timed row counts as a follower: the expected
             // start is T + 2 s, not its own 10:05.
             auto timed = addTimed(30, 1, QTime(10, 5));
             timed->setReference(10);
             timed->setGap(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 2)));
             m_lists.update(timed);
             addEvent({10, 1, Start, 0, T});
         },
         30, T + 2 * 50000},
        {"everybody started",
         [this] {
             addTimed(30, 1, QTime(10, 5));
             addEvent({30, 1, Start, 0, T});
         },
         0, boost::none},
        {"rows without a bib or with bib 0 cannot be started and do not hold back the next",
         [this] {
             // The rows with a null bib or bib 0 would all come ahead of bib 31, the timed ones by
             // their earlier time, those in run 2 as followers of the started bib 10.
             addTimed(boost::none, 1, QTime(10, 0));
             addTimed(0, 1, QTime(10, 0, 30));
             addTimed(31, 1, QTime(10, 1));
             addFollower(boost::none, 2, 10, QTime(0, 0, 1));
             addFollower(0, 2, 10, QTime(0, 0, 2));
             addEvent({10, 2, Start, 0, T});
         },
         31, boost::none},
        {"nothing left but rows without a bib",
         [this] {
             addTimed(boost::none, 1, QTime(10, 0));
             addFollower(boost::none, 1, 10, QTime(0, 0, 1));
             addEvent({10, 1, Start, 0, T});
         },
         0, boost::none},
        {"another race's start",
         [this] {
             addFollower(11, 1, 10, QTime(0, 0, 10));
             addEvent({10, 1, Start, 0, T}, newRace());
         },
         0, boost::none},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the previous case's rows and events must go first; a
        // leftover start would change who is next.
        exec("DELETE FROM StartingLists");
        exec("DELETE FROM Events");
        c.rows();
        const auto next = m_lists.getNextAutoStart(race());
        if (c.bib == 0) {
            EXPECT_FALSE(next) << c.name;
            continue;
        }
        // ASSERT ends the whole test, because the lines below dereference next; cases after a
        // failed one then do not run.
        ASSERT_TRUE(next) << c.name;
        EXPECT_EQ(next->BibNumber_(), c.bib) << c.name;
        EXPECT_EQ(next->Aux(), c.aux) << c.name;
    }
}

TEST_F(StartingLists, TimedNextStartKeepsItsStartTime)
{
    addTimed(30, 2, QTime(10, 5, 7));
    const auto next = m_lists.getNextAutoStart(race());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->StartTime_(), QDateTime(QDate(2024, 5, 1), QTime(10, 5, 7)));
    EXPECT_EQ(next->Run_(), 2);
}

TEST_F(StartingLists, HighestRowIndexAndIndexedRowsOfARun)
{
    addRow({1, 1, boost::none, boost::none, 4});
    addRow({2, 1, boost::none, boost::none, 9});
    addRow({3, 1});
    addRow({4, 2, boost::none, boost::none, 1});
    addRow({5, 1, boost::none, boost::none, 50}, newRace());
    EXPECT_EQ(m_lists.getMaxRowIndexByRun(race(), 1), 9);
    EXPECT_EQ(m_lists.countByRun(race(), 1), 2) << "rows without index are not counted";
    // A run without rows gives 0, not a null or an error, so 0 alone does not tell an empty run
    // from one whose highest index is 0.
    EXPECT_EQ(m_lists.getMaxRowIndexByRun(race(), 3), 0);
    EXPECT_EQ(m_lists.countByRun(race(), 3), 0);
}

TEST_F(StartingLists, ElementOfABibOrAthleteInARunAndHeat)
{
    const QVariant athlete = parentKey("Athletes");
    exec("UPDATE Athletes SET idRace = ? WHERE idAthlete = ?", {race(), athlete});
    addRow({7, 1, 1});
    auto second = addRow({7, 2, 2});
    addRow({8, 2, 3});
    // The athlete goes on the row in run 2 alone, so the last lookup, by athlete in run 1, finds
    // nothing although bib 7 has a row there.
    second->setidAthlete(QSharedPointer<Entities::Athlete>::create(athlete));
    m_lists.update(second);

    const auto byBib = m_lists.getElement(race(), 7, 2, 2);
    ASSERT_TRUE(byBib);
    EXPECT_EQ(byBib->idStartingList(), second->idStartingList());
    EXPECT_EQ(byBib->idAthlete()->idAthlete(), athlete);
    EXPECT_EQ(byBib->idRace()->RaceName(), QStringLiteral("Race"));
    // boost::none means any heat, not a row without one: the matching row has heat 2.
    const auto anyHeat = m_lists.getElement(race(), 7, 2, boost::none);
    ASSERT_TRUE(anyHeat);
    EXPECT_EQ(anyHeat->Run_(), 2);
    EXPECT_FALSE(m_lists.getElement(race(), 7, 2, 9));
    EXPECT_FALSE(m_lists.getElement(race(), 8, 1, boost::none));
    EXPECT_FALSE(m_lists.getElement(newRace(), 7, 1, boost::none));

    EXPECT_EQ(m_lists.getElementByAthlete(race(), athlete, 2, boost::none)->idStartingList(),
              second->idStartingList());
    EXPECT_FALSE(m_lists.getElementByAthlete(race(), athlete, 2, 3));
    EXPECT_EQ(m_lists.getElement(race(), 8, 2, 3)->Heat_(), 3);
    EXPECT_FALSE(m_lists.getElementByAthlete(race(), athlete, 1, boost::none));
}

TEST_F(StartingLists, FollowersOfAReferenceInARun)
{
    // Bib 12 is in another run and bib 14 follows bib 9, which leaves 11 and 13 for reference 10
    // in run 1.
    addFollower(13, 1, 10, QTime(0, 0, 3));
    addFollower(11, 1, 10, QTime(0, 0, 1));
    addFollower(12, 2, 10, QTime(0, 0, 2));
    addFollower(14, 1, 9, QTime(0, 0, 2));
    const auto followers = m_lists.getAllBibNumberFromReferenceGundersen(race(), 10, 1);
    QStringList bibs = bibsOf(followers);
    bibs.sort();
    EXPECT_EQ(bibs, (QStringList{"11/1", "13/1"}));
    // The race object is there but holds no name, so a caller that needs race data must load it
    // separately.
    EXPECT_TRUE(followers.at(0)->idRace()->RaceName().isEmpty()) << "no relation is read";
    EXPECT_TRUE(m_lists.getAllBibNumberFromReferenceGundersen(race(), 10, 3).isEmpty());
}

TEST_F(StartingLists, DeletedByRunByRaceAndWithoutBib)
{
    const QVariant other = newRace();
    addRow({1, 1});
    addRow({2, 2});
    addRow({0, 2});
    addRow({boost::none, 2});
    addRow({boost::none, 1}, other);
    addRow({1, 1}, other);

    // Empty means a null bib here: the row with bib 0 survives.
    m_lists.removeEmptyValues(race());
    QStringList kept = bibsOf(m_lists.listFilter(race(), boost::none, boost::none, false));
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"0/2", "1/1", "2/2"}));
    const auto otherRows = [this, &other] {
        QStringList rows = bibsOf(m_lists.listFilter(other, boost::none, boost::none, false));
        rows.sort();
        return rows;
    };
    EXPECT_EQ(otherRows(), (QStringList{"-/1", "1/1"})) << "another race's rows without a bib stay";

    m_lists.deleteByRun(race(), 2);
    EXPECT_EQ(bibsOf(m_lists.listFilter(race(), boost::none, boost::none, false)), QStringList{"1/1"});
    m_lists.deleteByRace(race());
    EXPECT_TRUE(m_lists.listFilter(race(), boost::none, boost::none, false).isEmpty());
    EXPECT_EQ(otherRows(), (QStringList{"-/1", "1/1"}));
}

TEST_F(StartingLists, CopiedIntoAnotherRaceNamingTheSameAthletes)
{
    auto source = addRow({1, 1});
    source->setidAthlete(QSharedPointer<Entities::Athlete>::create(parentKey("Athletes")));
    m_lists.update(source);
    addRow({2, 1});
    const QVariant target = newRace();

    m_lists.copyFromRace(race(), target);

    const auto copies = m_lists.listFilter(target, boost::none, boost::none, false);
    ASSERT_EQ(copies.size(), 2);
    for (const auto& copy : copies) {
        // 36 characters are a UUID in text form without braces: 32 hex digits and 4 hyphens.
        EXPECT_EQ(copy->Key().size(), 36);
        EXPECT_NE(copy->Key(), source->Key());
        EXPECT_EQ(copy->idRace()->idRace(), target);
    }
    const auto copyOfSource = m_lists.getElement(target, 1, 1, boost::none);
    EXPECT_EQ(copyOfSource->idAthlete()->idAthlete(), parentKey("Athletes"));
    EXPECT_EQ(m_lists.listFilter(race(), boost::none, boost::none, false).size(), 2);

    // The same bib and run there already: nothing is copied.
    const QVariant clashing = newRace();
    // Bib 1 alone would fit into this race, but bib 2 in run 1 clashes. The single row left
    // afterwards shows that the copy goes in whole or not at all.
    addRow({2, 1}, clashing);
    const auto failure = dataFailureOf<Entities::StartingList>([&] { m_lists.copyFromRace(race(), clashing); });
    expectDatabaseFailure(failure);
    EXPECT_EQ(m_lists.listFilter(clashing, boost::none, boost::none, false).size(), 1);
}

TEST_F(StartingLists, RelayLegsConvertBothWays)
{
    Dal_QxORM::StartingListRelaysDal legs;
    auto entry = addRow({3, 1});
    auto leg = QSharedPointer<Entities::StartingListRelay>::create();
    leg->setidStartingListRelay(newKey());
    leg->setidStartingList(entry);
    leg->setidAthlete(QSharedPointer<Entities::Athlete>::create(parentKey("Athletes")));
    legs.add(leg);
    // The leg is read back from the database, and the bib number shows that the starting list row
    // came with it, not just its key.
    const auto read = legs.getSingle(leg->idStartingListRelay(), true);
    EXPECT_EQ(read->idStartingList()->BibNumber_(), 3);
    EXPECT_EQ(read->idAthlete()->idAthlete(), parentKey("Athletes"));
}
