// The starting list of a next run built from the ranking of run 1, as the
// starting-list page asks for it: the first places reversed (bibo) and the
// pursuit start (gundersenList). What they write is read back from the race
// file.
#include "rankingfixture.h"

#include "paperrecorder.h"
#include "printer/printer.h"
#include "racedata/startinglistslistmodelex.h"

#include <QStringList>

#include <functional>
#include <vector>

#include <time.h>

namespace Kx::Qiv3::Test {
namespace {

struct Finish
{
    qlonglong bib;
    double seconds;
    double penalty = 0;
};

// Five athletes one second apart.
const std::vector<Finish> FiveApart = {{21, 10}, {22, 11}, {23, 12}, {24, 13}, {25, 14}};

// A race of its own for each case: run 1 is ranked, and the race's starting
// list already holds bib 99 at row index 7 of run 2, stored past the models
// as an earlier session left it. The printer keeps the refusals.
class StartListsRace : public RankingRaceTest
{
public:
    void TestBody() override {}
    using RankingRaceTest::exec;
    using RankingRaceTest::race;
    using RankingRaceTest::ranking;
    using RankingRaceTest::sqlite3;

    void SetUp() override
    {
        RankingRaceTest::SetUp();
        exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                            "VALUES (?, ?, ?, 2, 7)"),
             {newEventKey(), raceEntity->Key(), existingBib});
        race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
        race->setOutputs(&printer, nullptr);
    }

    void TearDown() override
    {
        race->setOutputs(nullptr, nullptr);
        RankingRaceTest::TearDown();
    }

    // Run 1 timed and ranked, the ranking page's model showing it.
    void rank(const std::vector<Finish>& finishes)
    {
        for (const Finish& f : finishes)
            finish(f.bib, f.seconds, f.penalty != 0 ? penalised(f.penalty) : EventExtras{});
        ranking->calcRanking(true);
    }

    // The run's entries in the race file by row index, " | " between them:
    // "bib@RowIndex" and what else the entry holds ("/ref", "/aux", "/gap"
    // as a time of day, "/start").
    std::string entries(int run = 2) const
    {
        return sqlite3(
            QStringLiteral("SELECT ifnull(group_concat(entry, ' | '), '') FROM (SELECT BibNumber || '@' || RowIndex "
                           "|| ifnull('/ref ' || Reference, '') || ifnull('/aux ' || Aux, '') "
                           "|| ifnull('/gap ' || time(Gap), '') || ifnull('/start ' || datetime(StartTime), '') "
                           "AS entry FROM StartingLists WHERE idRace = '%1' AND Run = %2 ORDER BY RowIndex)")
                .arg(raceEntity->Key())
                .arg(run));
    }

    // The receipt's lines.
    std::string printed() const { return paper.lines().join(QLatin1Char('|')).toStdString(); }

    int listed() const { return race->startingListModel()->rowCount(); }

    qlonglong existingBib = 99;
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
};

// Each case in a race of its own.
template <typename Case>
void inOwnRace(const Case& c, const std::function<void(StartListsRace&)>& check)
{
    SCOPED_TRACE(c.name);
    StartListsRace race;
    race.SetUp();
    check(race);
    race.TearDown();
}

TEST(StartListsFromRanking, ReversedBlockByBlockLimitTiesAndCounts)
{
    const QVariant noLimit;
    const std::vector<Finish> tieInBlock = {{21, 10}, {22, 11}, {23, 12}, {24, 12}, {25, 13}};
    const std::vector<Finish> tieAtLimit = {{21, 10}, {22, 11}, {23, 12}, {24, 13}, {25, 13}, {26, 15}};
    // Penalties rank first: 24 has the time of 23 but not its penalty.
    const std::vector<Finish> samePenaltyOnly = {{21, 10}, {22, 11}, {23, 12}, {24, 12, 1}, {25, 13, 1}};
    struct Case
    {
        const char* name;
        std::vector<Finish> ranking;
        int toBeInverted;
        QVariant toBeInserted;
        bool extract;
        int run;
        std::string written;
    };
    const Case cases[] = {
        {"the block reversed, then the rest", FiveApart, 3, noLimit, false, 2,
         "99@7 | 23@8 | 22@9 | 21@10 | 24@11 | 25@12"},
        {"only the block", FiveApart, 3, noLimit, true, 2, "99@7 | 23@8 | 22@9 | 21@10"},
        {"a tie with the block's last joins the block", tieInBlock, 3, noLimit, false, 2,
         "99@7 | 24@8 | 23@9 | 22@10 | 21@11 | 25@12"},
        {"the same time with another penalty is no tie", samePenaltyOnly, 3, noLimit, false, 2,
         "99@7 | 23@8 | 22@9 | 21@10 | 24@11 | 25@12"},
        {"the limit counts the block's entries", FiveApart, 3, 4, false, 2, "99@7 | 23@8 | 22@9 | 21@10 | 24@11"},
        {"a limit inside the block", FiveApart, 3, 2, false, 2, "99@7 | 23@8 | 22@9"},
        {"a tie with the limit's last joins the limit", tieAtLimit, 3, 4, false, 2,
         "99@7 | 23@8 | 22@9 | 21@10 | 24@11 | 25@12"},
        {"a limit beyond the ranking", FiveApart, 2, 9, false, 2, "99@7 | 22@8 | 21@9 | 23@10 | 24@11 | 25@12"},
        {"a block larger than the ranking", FiveApart, 10, noLimit, false, 2,
         "99@7 | 25@8 | 24@9 | 23@10 | 22@11 | 21@12"},
        {"no block: the whole ranking in rank order", FiveApart, 0, noLimit, false, 2,
         "99@7 | 21@8 | 22@9 | 23@10 | 24@11 | 25@12"},
        {"no block, only the block: nothing", FiveApart, 0, noLimit, true, 2, "99@7"},
        {"a negative block counts as none", FiveApart, -3, noLimit, false, 2,
         "99@7 | 21@8 | 22@9 | 23@10 | 24@11 | 25@12"},
        {"limit 0: nothing", FiveApart, 3, 0, false, 2, "99@7"},
        {"a negative limit counts as 0", FiveApart, 3, -2, false, 2, "99@7"},
        {"a limit that is no number limits nothing", FiveApart, 1, QStringLiteral("all"), false, 2,
         "99@7 | 21@8 | 22@9 | 23@10 | 24@11 | 25@12"},
        {"a run without entries starts at row index 1", FiveApart, 2, noLimit, false, 3,
         "22@1 | 21@2 | 23@3 | 24@4 | 25@5"},
        {"an empty ranking writes nothing", {}, 3, noLimit, false, 2, "99@7"},
    };
    for (const Case& c : cases) {
        inOwnRace(c, [&](StartListsRace& t) {
            t.rank(c.ranking);
            EXPECT_TRUE(t.ranking->bibo(c.toBeInverted, c.toBeInserted, c.run, c.extract));
            EXPECT_EQ(t.entries(c.run), c.written);
            EXPECT_EQ(t.entries(1), "") << "the reference run's list is left alone";
            EXPECT_EQ(t.printed(), "");
        });
    }
}

// The pursuit example: leader 100.4 s, then 103.9 s and 160.0 s.
const std::vector<Finish> Pursuit = {{7, 100.4}, {3, 103.9}, {12, 160.0}};

TEST(StartListsFromRanking, PursuitGapsBibsAndStart)
{
    const QVariant all;
    const QString none;
    struct Case
    {
        const char* name;
        std::vector<Finish> ranking;
        bool roundsUp;
        QVariant toBeInserted;
        QString startBib, maxTime, startTime, startDate;
        std::string written;
    };
    const std::vector<Finish> fractions = {{7, 100.0}, {3, 103.2}, {12, 104.0}};
    const std::vector<Finish> tieAtLimit = {{7, 100.0}, {3, 103.0}, {12, 103.0}, {5, 110.0}};
    const Case cases[] = {
        {"gaps in whole seconds, the largest cut to the maximum", Pursuit, false, all, none,
         QStringLiteral("00:00:30"), none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:00:30"},
        {"no maximum", Pursuit, false, all, none, none, none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"times rounded down", fractions, false, all, none, none, none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:00:04"},
        {"times rounded up where the race rounds up", fractions, true, all, none, none, none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:04 | 12@10/ref 7/gap 00:00:04"},
        {"renumbered from the start bib", Pursuit, false, all, QStringLiteral("101"), none, none, none,
         "99@7 | 101@8/ref 101/aux 7 | 102@9/ref 101/aux 3/gap 00:00:03 | 103@10/ref 101/aux 12/gap 00:01:00"},
        {"start bib 0: not renumbered", Pursuit, false, all, QStringLiteral("0"), none, none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"the leader starts at the date and time given", Pursuit, false, all, none, none,
         QStringLiteral("10:00:00"), QStringLiteral("15/06/2024"),
         "99@7 | 7@8/ref 7/start 2024-06-15 10:00:00 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"a date that does not parse: no start", Pursuit, false, all, none, none, QStringLiteral("10:00:00"),
         QStringLiteral("32/13/2024"), "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"a time that does not parse: no start", Pursuit, false, all, none, none, QStringLiteral("10:7x"),
         QStringLiteral("15/06/2024"), "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"a date without a time: no start", Pursuit, false, all, none, none, none, QStringLiteral("15/06/2024"),
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00"},
        {"the first two", Pursuit, false, 2, none, none, none, none, "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03"},
        {"a tie with the last of the count joins it", tieAtLimit, false, 2, none, none, none, none,
         "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:00:03"},
        {"none asked for: nothing", Pursuit, false, 0, none, none, none, none, "99@7"},
        {"a negative count counts as 0", Pursuit, false, -1, none, none, none, none, "99@7"},
        {"an empty ranking writes nothing", {}, false, all, QStringLiteral("101"), none, none, none, "99@7"},
    };
    for (const Case& c : cases) {
        inOwnRace(c, [&](StartListsRace& t) {
            t.race->setIsIaafRule(c.roundsUp);
            t.rank(c.ranking);
            EXPECT_TRUE(t.ranking->gundersenList(c.toBeInserted, 2, c.startBib, c.maxTime, c.startTime, c.startDate));
            EXPECT_EQ(t.entries(), c.written);
            EXPECT_EQ(t.printed(), "");
        });
    }
}

// The page may leave the texts off; the gap is a reading on the first day
// of 1970, and the new entries are listed at once.
TEST(StartListsFromRanking, PursuitWithTheTextsLeftOff)
{
    StartListsRace t;
    t.SetUp();
    t.rank(Pursuit);
    const int listedBefore = t.listed();
    EXPECT_TRUE(t.ranking->gundersenList(QVariant(), 2));
    EXPECT_EQ(t.entries(), "99@7 | 7@8/ref 7 | 3@9/ref 7/gap 00:00:03 | 12@10/ref 7/gap 00:01:00");
    EXPECT_EQ(t.sqlite3(QStringLiteral("SELECT datetime(Gap) FROM StartingLists WHERE BibNumber = 3")),
              "1970-01-01 00:00:03");
    EXPECT_EQ(t.listed(), listedBefore + 3);
    t.TearDown();
}

// The local time zone for the life of the guard.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const QByteArray& zone) : m_wasSet(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_wasSet)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    const bool m_wasSet;
    const QByteArray m_old;
};

// The start is stored as the reading entered, also in the hours before the
// clocks go forward, where the offset of the entered reading taken as UTC
// is not the offset of the start.
TEST(StartListsFromRanking, LeaderStartKeepsItsReadingOnTheDayClocksChange)
{
    const TimeZoneGuard rome("Europe/Rome");
    StartListsRace t;
    t.SetUp();
    t.rank(Pursuit);
    EXPECT_TRUE(t.ranking->gundersenList(1, 2, QString(), QString(), QStringLiteral("01:30:00"),
                                         QStringLiteral("31/03/2024")));
    EXPECT_EQ(t.entries(), "99@7 | 7@8/ref 7/start 2024-03-31 01:30:00");
    t.TearDown();
}

// A refused entry ends the call with false and its line on the printer;
// the entries written before it stay.
TEST(StartListsFromRanking, RefusedEntryIsPrintedAndTheEarlierOnesStay)
{
    struct Case
    {
        const char* name;
        qlonglong existingBib;
        std::function<bool(UI::RankingsListModelEx&)> call;
        std::string written;
        std::string printed;
    };
    const Case cases[] = {
        {"bibo meets a bib the run holds", 22,
         [](UI::RankingsListModelEx& r) { return r.bibo(3, QVariant(), 2, false); }, "22@7 | 23@8",
         "Error to add N.22"},
        {"a renumbered bib the run holds", 102,
         [](UI::RankingsListModelEx& r) { return r.gundersenList(QVariant(), 2, QStringLiteral("101")); },
         "102@7 | 101@8/ref 101/aux 21", "Error to add N.102"},
        {"a start bib that is no number: nothing written", 99,
         [](UI::RankingsListModelEx& r) { return r.gundersenList(QVariant(), 2, QStringLiteral("1O1")); }, "99@7",
         "The start bib \"1O1\" is n|ot a bib number"},
        {"a negative start bib: nothing written", 99,
         [](UI::RankingsListModelEx& r) { return r.gundersenList(QVariant(), 2, QStringLiteral("-5")); }, "99@7",
         "The start bib \"-5\" is no|t a bib number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartListsRace t;
        t.existingBib = c.existingBib;
        t.SetUp();
        t.rank(FiveApart);
        EXPECT_FALSE(c.call(*t.ranking));
        EXPECT_EQ(t.entries(), c.written);
        EXPECT_EQ(t.printed(), c.printed);
        t.TearDown();
    }
}

// The race file refuses every new entry: the first one is printed.
TEST(StartListsFromRanking, EntriesTheRaceFileRefuses)
{
    StartListsRace t;
    t.SetUp();
    t.rank(FiveApart);
    t.exec(QStringLiteral(
        "CREATE TRIGGER refuseAll BEFORE INSERT ON StartingLists BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(t.ranking->bibo(2, QVariant(), 2, false));
    EXPECT_FALSE(t.ranking->gundersenList(QVariant(), 2, QStringLiteral("50")));
    EXPECT_EQ(t.entries(), "99@7");
    EXPECT_EQ(t.printed(), "Error to add N.22|Error to add N.50");
    t.TearDown();
}

// The run's highest row index cannot be read: nothing is written and the
// failure's text is printed.
TEST(StartListsFromRanking, UnreadableStartingListIsPrinted)
{
    StartListsRace t;
    t.SetUp();
    t.rank(FiveApart);
    t.exec(QStringLiteral("ALTER TABLE StartingLists RENAME TO StartingListsAway"));
    EXPECT_FALSE(t.ranking->bibo(3, QVariant(), 2, false));
    EXPECT_FALSE(t.ranking->gundersenList(QVariant(), 2));
    t.exec(QStringLiteral("ALTER TABLE StartingListsAway RENAME TO StartingLists"));
    EXPECT_EQ(t.entries(), "99@7");
    const QVector<UI::TestPaper::PaperRecorder::Piece> pieces = t.paper.pieces();
    ASSERT_EQ(pieces.size(), 2);
    for (const UI::TestPaper::PaperRecorder::Piece& piece : pieces) {
        EXPECT_TRUE(piece.text.endsWith(QLatin1String("\r\n"))) << piece.text.toStdString();
        EXPECT_GT(piece.text.size(), 2) << "the failure's text";
        EXPECT_FALSE(piece.text.startsWith(QLatin1String("Error to add"))) << "no entry was being written";
        EXPECT_TRUE(piece.largeLF) << "printed as a paper feed";
    }
    t.TearDown();
}

} // namespace
} // namespace Kx::Qiv3::Test
