/*
 * These tests print ranking lists to PDF files in a temporary folder, read the page text back and
 * compare it with the rows that went in. The fixture writes each athlete's run through the race
 * fixture and puts matching rows in a source model, which the printer sees through a sort and
 * filter proxy. Callbacks installed as the report host count how often the wait notice is shown
 * and hidden, so a test can tell whether a report left it open. Other tests cover refused reports,
 * events that arrive during printing and the choice of a free file name.
 */
#include "../events/timesfixture.h"
#include "pdfreading.h"
#include "proxysourcemodel.h"

#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "reports/pdfprinter.h"
#include "reports/reporthost.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace pdfprinter_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

// Numbering starts just above Qt::UserRole, which keeps these roles clear of Qt's built-in ones.
enum Role {
    PositionRole = Qt::UserRole + 1,
    BibRole,
    RunRole,
    NetTimeRole,
    GapRole,
    FlagRole,
    GroupNameRole,
    GroupRole,
    ChallengeRole,
    SurnameRole,
};

// One ranking row in short form. Tests fill it by position in braces, so the order of the fields
// matters, and the last three can be left out. Times are whole seconds, which setRanks multiplies
// by Second. An empty position stands for an athlete without a rank, such as a disqualified one.
struct Rank
{
    QString position;
    qlonglong bib;
    int netSeconds;
    int gapSeconds;
    qint64 flags = 0;
    QString group{};
    int challenge = 0;
};

class PDFPrinterTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // folder to write to.
        ASSERT_TRUE(folder.isValid());
        raceEntity->setRaceName(QStringLiteral("Valley Cup"));
        // A day above 12 makes the printed date show its order: 14/02/2026 cannot be read as month
        // first.
        raceEntity->setRaceDate(QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
        UI::ReportHost host;
        host.showWaitPlease = [this](bool, bool) { ++waitsShown; };
        host.hideWaitPlease = [this] { ++waitsHidden; };
        UI::ReportHost::install(host);
        proxy.setSource(&source);
        // The proxy is a plain C++ member, not built by a QML engine, so the fixture makes this
        // call itself.
        proxy.componentComplete();
    }

    void TearDown() override
    {
        // The installed callbacks hold a pointer to this fixture, so they have to be replaced
        // before it is destroyed.
        UI::ReportHost::install({});
        TimesRaceTest::TearDown();
    }

    // Each rank's athlete finished in its net time; the ranking rows are as
    // given.
    void setRanks(const QList<Rank>& ranks)
    {
        QVector<ProxySourceModel::Row> rows;
        for (const Rank& rank : ranks) {
            // Starts lie 100 seconds apart by bib: bib 4 starts at StartTicks + 400 * Second and,
            // with a net time of 62, finishes before bib 5 starts.
            addRun(rank.bib, 1, StartTicks + rank.bib * 100 * Second, rank.netSeconds * Second);
            rows.append({{PositionRole, rank.position},
                         {BibRole, rank.bib},
                         {RunRole, 1},
                         {NetTimeRole, rank.netSeconds * Second},
                         {GapRole, rank.gapSeconds * Second},
                         {FlagRole, rank.flags},
                         {GroupNameRole, rank.group},
                         {ChallengeRole, rank.challenge},
                         {SurnameRole, QStringLiteral("Athlete%1").arg(rank.bib)}});
        }
        source.reset(rows);
    }

    // Each call writes to the same path, so a test that prints twice must take what it needs from
    // the first result before the next call. A failed print is recorded but does not stop the
    // test.
    QStringList print(int type, int rankGroup = 0, bool penalty = false)
    {
        path = folder.filePath(QStringLiteral("ranking.pdf"));
        EXPECT_TRUE(printer.printRankings(&proxy, type, false, penalty, rankGroup, path));
        return reports_pdf::pageTexts(path);
    }

    static QString net(int seconds) { return UI::DateTime::displayNetTime(seconds * Second, 0, false).trimmed(); }
    static QString gap(int seconds)
    {
        return UI::DateTime::displayTimeGap(seconds * Second, 0, false, true).trimmed();
    }

    // The line of the page that holds the athlete's bib at its start.
    static QString lineOf(const QString& page, qlonglong bib)
    {
        // The position may be empty, but at least one blank must stand before the bib and one
        // after it. Asking for bib 2 therefore skips a row starting "1  4", and does not match a
        // bib such as 12. Without a match the result is an empty string.
        const QRegularExpression line(QStringLiteral("^[ \\t]*\\S*[ \\t]+%1[ \\t].*$").arg(bib),
                                      QRegularExpression::MultilineOption);
        return line.match(page).captured(0);
    }

    static constexpr qint64 StartTicks = 1000000;
    QTemporaryDir folder;
    QString path;
    int waitsShown = 0;
    int waitsHidden = 0;
    // Declared before the proxy, so it is destroyed after the proxy that reads from it.
    ProxySourceModel source{{{PositionRole, "RankingPosition"},
                             {BibRole, "BibNumber"},
                             {RunRole, "Run"},
                             {NetTimeRole, "NetTime"},
                             {GapRole, "TimeGap"},
                             {FlagRole, "RankingFlag"},
                             {GroupNameRole, "GroupName"},
                             {GroupRole, "RankingGroup"},
                             {ChallengeRole, "Challenge"},
                             {SurnameRole, "Surname"}}};
    UI::SortFilterProxyModel proxy;
    UI::PDFPrinter printer;
};

TEST_F(PDFPrinterTest, TotalRankingShowsRowsInOrderWithTimesAndGaps)
{
    // The bibs run 4, 2, 7, 9, 5, so a list sorted by bib would fail the order check below.
    setRanks({{"1", 4, 62, 0}, {"2", 2, 65, 3}, {"3", 7, 70, 8}, {"", 9, 80, 0, Qiv3Enum::QRANK_SQ},
              {"", 5, 81, 0, Qiv3Enum::QRANK_EL}});
    const QStringList pages = print(Qiv3Enum::RANK_TOTAL);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    EXPECT_TRUE(page.contains(QStringLiteral("Valley Cup")));
    EXPECT_TRUE(page.contains(QStringLiteral("14/02/2026")));
    EXPECT_TRUE(page.contains(QStringLiteral("TOTAL")));
    int previous = -1;
    for (const qlonglong bib : {4, 2, 7, 9, 5}) {
        // A missing row gives an empty line, found at index 0, which fails for every bib after the
        // first. For bib 4 the net time check below catches it.
        const int at = int(page.indexOf(lineOf(page, bib)));
        EXPECT_GT(at, previous) << bib;
        previous = at;
    }
    EXPECT_TRUE(lineOf(page, 4).contains(net(62))) << lineOf(page, 4).toStdString();
    // The total's gap column is narrow: the gap is cut to what fits.
    const auto lastOf = [&](qlonglong bib) { return lineOf(page, bib).trimmed().section(QLatin1Char(' '), -1); };
    EXPECT_TRUE(gap(3).startsWith(lastOf(2))) << lineOf(page, 2).toStdString();
    EXPECT_TRUE(gap(8).startsWith(lastOf(7))) << lineOf(page, 7).toStdString();
    // An empty text would pass both startsWith checks, so this demands that at least four
    // characters of the gap are printed.
    EXPECT_GE(lastOf(7).size(), 4);
    EXPECT_FALSE(lineOf(page, 9).contains(QLatin1Char('+')));
    EXPECT_TRUE(lineOf(page, 9).contains(QStringLiteral("DSQ")));
    EXPECT_TRUE(lineOf(page, 5).contains(QStringLiteral("DEL")));
    EXPECT_EQ(waitsShown, 1);
    EXPECT_EQ(waitsHidden, 1);
}

TEST_F(PDFPrinterTest, SectionsByGroupAndByChallenge)
{
    // Bib 3 has the fastest time but comes last, so sections must follow the order of the rows.
    setRanks({{"1", 1, 60, 0, 0, "Juniors", 3}, {"2", 2, 61, 1, 0, "Juniors", 3},
              {"1", 3, 59, 0, 0, "Seniors", 12}});
    QString page = print(Qiv3Enum::RANK_RUN, 1).value(0);
    EXPECT_EQ(page.count(QStringLiteral("Juniors")), 1);
    EXPECT_EQ(page.count(QStringLiteral("Seniors")), 1);
    EXPECT_LT(page.indexOf(QStringLiteral("Juniors")), page.indexOf(lineOf(page, 1)));
    EXPECT_LT(page.indexOf(lineOf(page, 2)), page.indexOf(QStringLiteral("Seniors")));
    EXPECT_LT(page.indexOf(QStringLiteral("Seniors")), page.indexOf(lineOf(page, 3)));
    // The column header comes with each section.
    EXPECT_EQ(page.count(QStringLiteral("FINISH")), 2);

    page = print(Qiv3Enum::RANK_CHALLENGE_TOTAL).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Challenge: 3")));
    EXPECT_TRUE(page.contains(QStringLiteral("Challenge: 12")));

    page = print(Qiv3Enum::RANK_RUN).value(0);
    EXPECT_FALSE(page.contains(QStringLiteral("Juniors")));
    EXPECT_EQ(page.count(QStringLiteral("FINISH")), 1);
}

TEST_F(PDFPrinterTest, FailuresReturnFalseWithoutAWaitLeftOpen)
{
    setRanks({{"1", 1, 60, 0}});
    EXPECT_FALSE(printer.printRankings(&proxy, Qiv3Enum::RANK_RUN, false, false, 0,
                                       folder.filePath(QStringLiteral("missing/ranking.pdf"))));
    // The counts are compared with each other, not with 1, because a report may fail before the
    // notice is shown at all.
    EXPECT_EQ(waitsShown, waitsHidden);
    // The source model is passed directly here, without the proxy around it.
    EXPECT_FALSE(printer.printRankings(&source, Qiv3Enum::RANK_RUN, false, false, 0,
                                       folder.filePath(QStringLiteral("not-a-proxy.pdf"))));
    raceEntity->setRaceDate(boost::none);
    const QString undated = folder.filePath(QStringLiteral("undated.pdf"));
    EXPECT_FALSE(printer.printRankings(&proxy, Qiv3Enum::RANK_RUN, false, false, 0, undated));
    EXPECT_FALSE(QFileInfo::exists(undated));
    EXPECT_EQ(waitsShown, waitsHidden);
}

// The report lets the user interface turn between rows: the page may close
// with its proxy, or ask for a second report, meanwhile.
TEST_F(PDFPrinterTest, WhatTheUserInterfaceDoesMeanwhileNeitherCrashesNorSpoilsAReport)
{
    setRanks({{"1", 1, 60, 0}, {"2", 2, 61, 1}, {"3", 3, 62, 2}});
    auto* closingProxy = new UI::SortFilterProxyModel;
    closingProxy->setSource(&source);
    closingProxy->componentComplete();
    const QString cut = folder.filePath(QStringLiteral("cut.pdf"));
    // The zero timer fires once printRankings lets events run, so the proxy is deleted in the
    // middle of the report. The pointer must not be used after that call.
    QTimer::singleShot(0, closingProxy, [closingProxy] { delete closingProxy; });
    EXPECT_FALSE(printer.printRankings(closingProxy, Qiv3Enum::RANK_RUN, false, false, 0, cut));
    EXPECT_FALSE(QFileInfo::exists(cut)) << "a report cut short leaves no file";
    EXPECT_EQ(waitsShown, waitsHidden);

    // Starting from true makes the test fail if the timer never fires.
    bool secondWritten = true;
    const QString second = folder.filePath(QStringLiteral("second.pdf"));
    QTimer::singleShot(0, [&] {
        secondWritten = printer.printRankings(&proxy, Qiv3Enum::RANK_RUN, false, false, 0, second);
    });
    const QStringList pages = print(Qiv3Enum::RANK_RUN);
    EXPECT_FALSE(secondWritten);
    EXPECT_FALSE(QFileInfo::exists(second));
    ASSERT_EQ(pages.size(), 1);
    // Bib 3 is the last row, so finding it shows that the first report ran to its end despite the
    // second request.
    EXPECT_FALSE(lineOf(pages.first(), 3).isEmpty());
    EXPECT_EQ(waitsShown, waitsHidden);
}

TEST_F(PDFPrinterTest, ANewReportNeverTakesTheFileOfAnEarlierOne)
{
    const QByteArray home = qgetenv("HOME");
    // Pointing HOME at the temporary folder keeps the test away from the user's real files; the
    // guard puts the old value back on leaving the test.
    qputenv("HOME", folder.path().toUtf8());
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    const QString first = printer.newRankingsPath();
    // Opening for writing creates the file, and the temporary QFile closes it at once, leaving an
    // empty file in place of an earlier report.
    QFile(first).open(QIODevice::WriteOnly);
    const QString next = printer.newRankingsPath();
    EXPECT_NE(next, first);
    EXPECT_FALSE(QFileInfo::exists(next));
}

} // namespace pdfprinter_test
