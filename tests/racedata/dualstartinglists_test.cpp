// The starting lists of a dual-lane race built from a ranking, as the dual
// starting-list page asks for them: the ranked athletes of a run on the
// other track ("Invert Tracks from Ranking", "Invert Tracks and Ranking")
// and the winners of a round's heats ("Extract winners"). The race's
// events are its finishes on the red and the blue track; what the builders
// write is read back from the race file with the sqlite3 tool.
#include "../ranking/rankingfixture.h"

#include "racedata/startinglistslistmodelex.h"

#include <QVariantMap>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

constexpr qint64 Red = Flags::QPISTA_R;
constexpr qint64 Blue = Flags::QPISTA_B;

// An athlete's run on a track: its bib and net seconds, none for a finish
// marked not arrived.
struct Lane
{
    qlonglong bib;
    boost::optional<double> seconds;
};

class DualStartingListsTest : public RankingRaceTest
{
protected:
    void SetUp() override
    {
        RankingRaceTest::SetUp();
        race->setProgramType(UI::RunningRace::DualTimerProgram);
        race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    }

    UI::StartingListsListModelEx& lists() { return *race->startingListModel(); }

    // One heat of the run: both tracks start together, each finishes on its
    // own track; the heat's number is the finishes' challenge.
    void heat(qlonglong run, qlonglong challenge, const Lane& red, const boost::optional<Lane>& blue = boost::none)
    {
        const qint64 start = m_nextStart += 60 * Second;
        for (const auto& [lane, track] : {std::make_pair(boost::make_optional(red), Red), std::make_pair(blue, Blue)}) {
            if (!lane)
                continue;
            EventExtras extras;
            extras.run = run;
            extras.flag = track;
            extras.aux = challenge;
            add(lane->bib, StartChannel, start, extras);
            if (!lane->seconds)
                extras.flag |= Flags::NA_FLAG;
            add(lane->bib, StopChannel,
                lane->seconds ? boost::make_optional(start + qint64(*lane->seconds * Second)) : boost::none, extras);
        }
    }

    // The run's list as an earlier session stored it: bibs by place ("-"
    // for an empty place), row indexes from 1.
    void storeList(int run, const std::vector<const char*>& bibs) const
    {
        exec(QStringLiteral("DELETE FROM StartingLists WHERE idRace = ? AND Run = ?"), {raceEntity->Key(), run});
        for (size_t place = 0; place < bibs.size(); ++place) {
            const QString bib = QLatin1String(bibs[place]);
            exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {newEventKey(), raceEntity->Key(), bib == QLatin1String("-") ? QVariant() : QVariant(bib.toInt()),
                  run, qlonglong(place + 1)});
        }
    }

    // The run's stored entries by row index: "bib@RowIndex", "-" for an
    // entry without bib.
    std::string stored(int run) const
    {
        return sqlite3(QStringLiteral("SELECT ifnull(group_concat(entry, ' '), '') FROM (SELECT ifnull(BibNumber, '-') "
                                      "|| '@' || RowIndex AS entry FROM StartingLists WHERE idRace = '%1' AND Run = %2 "
                                      "ORDER BY RowIndex)")
                           .arg(raceEntity->Key())
                           .arg(run));
    }

    // The model's rows of the run, as the page's lists show them.
    int listed(int run)
    {
        static const int runRole = UI::StartingListsListModelEx::roleOf("Run");
        int count = 0;
        for (int row = 0; row < lists().rowCount(); ++row)
            count += lists().data(lists().index(row), runRole).toInt() == run;
        return count;
    }

    // A file that refuses every new entry of the bib, to make a write fail
    // halfway.
    static void refuseBib(int bib)
    {
        exec(QStringLiteral("CREATE TRIGGER refuseBib BEFORE INSERT ON StartingLists WHEN NEW.BibNumber = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(bib));
    }

private:
    qint64 m_nextStart = 36000 * Second;
};

// Run 1 in three heats, the last one without a partner; run 2 with the
// tracks of the first two heats swapped; run 3 with athletes whose finish
// is on no track.
class InvertTracksTest : public DualStartingListsTest
{
protected:
    void SetUp() override
    {
        DualStartingListsTest::SetUp();
        race->resetRunsForTotal(true);
        heat(1, 1, {1, 10.0}, Lane{2, 11.0});
        heat(1, 2, {3, 12.0}, Lane{4, 9.0});
        heat(1, 3, {5, 13.0});
        heat(2, 1, {2, 10.0}, Lane{1, 12.0});
        heat(2, 2, {4, 10.5}, Lane{3, 9.5});
        for (const auto& [bib, seconds, flag] : {std::make_tuple(6, 10.0, qint64(0)), std::make_tuple(7, 11.0, Red),
                                                 std::make_tuple(8, 12.0, qint64(0))}) {
            EventExtras extras;
            extras.run = 3;
            extras.flag = flag;
            addRun(bib, 3, 40000 * Second, qint64(seconds * Second), extras);
        }
        storeList(1, {"1", "2", "3", "4", "5"});
        storeList(2, {"1", "2", "3", "4"});
        lists().refresh();
    }
};

TEST_F(InvertTracksTest, RankedAthletesTakeTheOtherTrackInRankOrder)
{
    struct Case
    {
        const char* name;
        int referenceRun;
        Qiv3Enum::RankDisplayMode basedOn;
        bool invertRanking;
        std::string written;
    };
    // Run 1 ranks 4 (blue), 1 (red), 2 (blue), 3 (red), 5 (red); run 2
    // ranks 3 (blue), 2 (red), 4 (red), 1 (blue); the totals of run 2 rank
    // 4, 2, 3, 1 (5 has no second run).
    const Case cases[] = {
        {"run times", 1, Qiv3Enum::RANK_RUN, false, "4@1 1@2 2@3 3@4 -@5 5@6"},
        {"the ranking reversed", 1, Qiv3Enum::RANK_RUN, true, "2@1 5@2 4@3 3@4 -@5 1@6"},
        {"the tracks of the reference run", 2, Qiv3Enum::RANK_RUN, false, "3@1 2@2 1@3 4@4"},
        {"total times", 2, Qiv3Enum::RANK_TOTAL, false, "3@1 4@2 1@3 2@4"},
        {"no track: where fewer are bound", 3, Qiv3Enum::RANK_RUN, false, "6@1 7@2 8@3 -@4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeList(5, {"99", "98", "97"});
        EXPECT_TRUE(lists().invertTracksFromRanking(ranking.get(), c.referenceRun, c.basedOn, 5, c.invertRanking));
        EXPECT_EQ(stored(5), c.written);
        EXPECT_EQ(listed(5), int(std::count(c.written.begin(), c.written.end(), '@')));
        EXPECT_EQ(stored(1), "1@1 2@2 3@3 4@4 5@5") << "the reference run's list stays";
    }
}

// Nothing to build from, or a list that cannot be stored whole: the run's
// list stays as it was.
TEST_F(InvertTracksTest, AListThatCannotBeBuiltLeavesTheRunAsItWas)
{
    refuseBib(3);
    struct Case
    {
        const char* name;
        QObject* ranking;
        int referenceRun;
        int run;
    };
    const Case cases[] = {
        {"nothing ranked in the reference run", ranking.get(), 9, 2},
        {"no ranking model", nullptr, 1, 2},
        {"another object than a ranking", &lists(), 1, 2},
        {"no reference run", ranking.get(), 0, 2},
        {"an entry refused halfway", ranking.get(), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(lists().invertTracksFromRanking(c.ranking, c.referenceRun, Qiv3Enum::RANK_RUN, c.run, false));
        EXPECT_EQ(stored(2), "1@1 2@2 3@3 4@4");
        EXPECT_EQ(listed(2), 4);
    }
    EXPECT_FALSE(lists().invertTracksFromRanking(ranking.get(), 1, Qiv3Enum::RANK_RUN, 1000, false))
        << "no run above the last";
    EXPECT_EQ(stored(1000), "");
}

// Two rounds of heats: the eighths (runs 81 to 83, a tie of heat 3 raced
// again in run 83, and an athlete without partner) and the sixteenths
// (runs 161 to 163: a tie left standing, an athlete who did not arrive, a
// heat where nobody arrived). The race counts the quarters' runs, as the
// program sets them while the quarters are raced.
class ExtractWinnersTest : public DualStartingListsTest
{
protected:
    void SetUp() override
    {
        DualStartingListsTest::SetUp();
        heat(81, 1, {11, 10.0}, Lane{12, 11.0});
        heat(81, 2, {13, 10.0}, Lane{14, 12.0});
        heat(81, 3, {15, 10.0}, Lane{16, 10.0});
        heat(82, 1, {12, 10.0}, Lane{11, 10.5});
        heat(82, 2, {14, 9.0}, Lane{13, 12.0});
        heat(82, 3, {16, 10.0}, Lane{15, 10.0});
        heat(83, 3, {15, 9.0}, Lane{16, 9.5});
        storeList(81, {"11", "12", "13", "14", "15", "16", "17"});
        heat(161, 1, {21, 10.0}, Lane{22, 10.0});
        heat(161, 2, {23, 10.0}, Lane{24, boost::none});
        heat(161, 3, {25, boost::none}, Lane{26, boost::none});
        storeList(161, {"21", "22", "23", "24", "25", "26"});
        storeList(301, {"31", "32"});
        countQuarters();
        lists().refresh();
    }

    void countQuarters() const
    {
        race->resetRunsForTotal(false);
        for (int run = 41; run <= 43; ++run)
            race->setRunsForTotal(run, true);
    }
};

TEST_F(ExtractWinnersTest, TheWinnersOfTwoHeatsMeetInTheNextRound)
{
    struct Case
    {
        const char* name;
        int firstRun;
        int lastRun;
        Qiv3Enum::RankDisplayMode basedOn;
        bool ties;
        std::string written;
    };
    const Case cases[] = {
        // 11 and 14 by the totals of runs 81 and 82, 15 by those of the
        // three runs, 17 without partner.
        {"total times", 81, 83, Qiv3Enum::RANK_TOTAL, false, "11@1 14@2 15@3 17@4"},
        // 12 and 14 by run 82, 15 by run 83.
        {"run times", 81, 83, Qiv3Enum::RANK_RUN, false, "12@1 14@2 15@3 17@4"},
        // Without the tie-break run heat 3 is a tie.
        {"a round cut short", 81, 82, Qiv3Enum::RANK_TOTAL, true, "11@1 14@2 15@3 17@4"},
        {"a tie, a finish not arrived, nobody arrived", 161, 163, Qiv3Enum::RANK_TOTAL, true, "21@1 23@2 -@3 -@4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeList(41, {"99"});
        const QVariantMap answer = lists().extractWinners(ranking.get(), c.firstRun, c.lastRun, c.basedOn, 41);
        EXPECT_EQ(answer.value(QStringLiteral("done")), QVariant(true));
        EXPECT_EQ(answer.value(QStringLiteral("ties")), QVariant(c.ties));
        EXPECT_EQ(stored(41), c.written);
        EXPECT_EQ(listed(41), 4);
        EXPECT_EQ(race->getListRunsForTotal(), QVariantList({41, 42, 43})) << "the race's runs for the total";
        EXPECT_EQ(stored(81), "11@1 12@2 13@3 14@4 15@5 16@6 17@7");
    }
}

TEST_F(ExtractWinnersTest, ARoundWithoutWinnersOrAListThatCannotBeStoredChangesNothing)
{
    refuseBib(15);
    struct Case
    {
        const char* name;
        QObject* ranking;
        int firstRun;
        int lastRun;
    };
    const Case cases[] = {
        {"a round nobody raced", ranking.get(), 301, 303},
        {"a round without heats", ranking.get(), 501, 503},
        {"the runs the wrong way round", ranking.get(), 83, 81},
        {"no ranking model", nullptr, 81, 83},
        {"a winner refused halfway", ranking.get(), 81, 83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeList(41, {"99", "98"});
        lists().refresh();
        const QVariantMap answer = lists().extractWinners(c.ranking, c.firstRun, c.lastRun, Qiv3Enum::RANK_TOTAL, 41);
        EXPECT_EQ(answer.value(QStringLiteral("done")), QVariant(false));
        EXPECT_EQ(answer.value(QStringLiteral("ties")), QVariant(false));
        EXPECT_EQ(stored(41), "99@1 98@2");
        EXPECT_EQ(listed(41), 2);
        EXPECT_EQ(race->getListRunsForTotal(), QVariantList({41, 42, 43}));
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
