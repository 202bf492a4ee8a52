// A long printout against the event lines of timing threads: the lines
// printed while a ranking prints wait for its end and come out whole after
// it; a ranking stopped by a failing row still ends with its footer and
// leaves the printer free for the next line.
#include "rankingprintoutfixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace printerconcurrency_test {

using namespace rankingprintout_fixture;
using EventPtr = Entities::EntityPtr<Entities::Event>;

constexpr int RankingRows = 500;
constexpr int Threads = 4;
constexpr int LinesPerThread = 25;
// 10:15:30 as a time of day.
constexpr qint64 Morning = (10 * 3600 + 15 * 60 + 30) * SecondTicks;

EventPtr startOf(qlonglong bib)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setRowIndex(bib);
    event->setBibNumber(bib);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setPhysicalChannel(1);
    event->setFlag(EventFlags::START_BIT_FLAG);
    event->setTicks(Morning);
    return event;
}

// The bib of each thread's events: far from the ranking's.
qlonglong bibOfThread(int thread)
{
    return 9001 + thread;
}

// Every piece with the thread that printed it.
struct Piece
{
    QString text;
    bool fromMain = false;
};

class PrinterConcurrencyTest : public RankingPrintoutTest
{
protected:
    void SetUp() override
    {
        RankingPrintoutTest::SetUp();
        openFixture("SI_AS");
        printer.setIsPrintCrono(true);
        m_connection = QObject::connect(
            &printer, &Printer::newText, &printer,
            [this](const QString& text, bool) {
                QMutexLocker lock(&m_piecesMutex);
                m_pieces.append({text, QThread::currentThread() == qApp->thread()});
            },
            Qt::DirectConnection);
    }
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        RankingPrintoutTest::TearDown();
    }

    void rankingOfRows(int count)
    {
        QVector<KT::ProxySourceModel::Row> rows;
        for (int i = 0; i < count; ++i)
            rows.append(rowOf({QString::number(i + 1), QString::number(i + 1), ticks(60 + i), ticks(i)}));
        source.reset(rows);
    }

    // The paper lines of one event line printed alone.
    QStringList eventLineAlone(qlonglong bib)
    {
        paper.clear();
        printer.printEventLine(startOf(bib), boost::none, 0);
        const QStringList lines = paper.lines();
        paper.clear();
        return lines;
    }

    QVector<Piece> pieces() const
    {
        QMutexLocker lock(&m_piecesMutex);
        return m_pieces;
    }

    mutable QMutex m_piecesMutex;
    QVector<Piece> m_pieces;
    QMetaObject::Connection m_connection;
};

TEST_F(PrinterConcurrencyTest, EventLinesWaitForTheRankingAndComeOutWhole)
{
    rankingOfRows(RankingRows);
    std::vector<QStringList> alone;
    for (int t = 0; t < Threads; ++t)
        alone.push_back(eventLineAlone(bibOfThread(t)));
    ASSERT_FALSE(alone.front().isEmpty());
    m_pieces.clear();

    // Halfway through the ranking the four threads are let go; the ranking
    // goes on only once all of them are about to print, so their lines are
    // printed while it holds the printer.
    std::atomic<bool> go{false};
    std::atomic<int> ready{0};
    std::atomic<int> rankingPieces{0};
    const auto holdHalfway = QObject::connect(
        &printer, &Printer::newText, &printer,
        [&](const QString&, bool) {
            if (QThread::currentThread() != qApp->thread() || ++rankingPieces != RankingRows)
                return;
            go = true;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (ready.load() < Threads && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        },
        Qt::DirectConnection);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            ++ready;
            for (int i = 0; i < LinesPerThread; ++i)
                printer.printEventLine(startOf(bibOfThread(t)), boost::none, 0);
        });
    }
    paper.clear();
    printer.printRanking(&proxy, QStringLiteral("Ranking"), false);
    for (std::thread& thread : threads)
        thread.join();
    QObject::disconnect(holdHalfway);
    ASSERT_EQ(ready.load(), Threads);

    // No piece of another thread falls inside the ranking.
    const QVector<Piece> all = pieces();
    int lastOfRanking = -1;
    int firstOfThreads = int(all.size());
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).fromMain)
            lastOfRanking = i;
        else
            firstOfThreads = qMin(firstOfThreads, i);
    }
    EXPECT_LT(lastOfRanking, firstOfThreads);

    // After the footer, the lines are the threads' lines, each one whole.
    const QStringList lines = paper.lines();
    int next = int(lines.lastIndexOf(QRegularExpression(QStringLiteral("^Hour: .*")))) + 1;
    ASSERT_GT(next, 0);
    std::vector<int> printed(Threads, 0);
    while (next < lines.size()) {
        bool matched = false;
        for (int t = 0; t < Threads && !matched; ++t) {
            if (lines.mid(next, alone[size_t(t)].size()) == alone[size_t(t)]) {
                ++printed[size_t(t)];
                next += int(alone[size_t(t)].size());
                matched = true;
            }
        }
        ASSERT_TRUE(matched) << "line " << next << ": " << lines.at(next).toStdString();
    }
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(printed[size_t(t)], LinesPerThread) << "thread " << t;
    paper.save(QStringLiteral("ranking-with-event-lines"));
}

// A source whose one row fails as it is read.
class FailingRowModel : public KT::ProxySourceModel
{
public:
    FailingRowModel(int failingRow) : ProxySourceModel(rankRoles()), m_failingRow(failingRow) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.row() == m_failingRow && role == SurnameRole)
            throw std::runtime_error("the row cannot be read");
        return ProxySourceModel::data(index, role);
    }

private:
    int m_failingRow;
};

TEST_F(PrinterConcurrencyTest, FailingRowPrintsTheErrorTheFooterAndFreesThePrinter)
{
    QStringList messages;
    UI::CoreContext::setInfoMessageSink(
        [&](const QString& text, int ms, const QString& color) {
            messages.append(QStringLiteral("%1 %2 %3").arg(text).arg(ms).arg(color));
        });
    FailingRowModel failing(2);
    QVector<KT::ProxySourceModel::Row> rows;
    for (int i = 0; i < 4; ++i)
        rows.append(rowOf({QString::number(i + 1), QString::number(10 + i), ticks(60 + i), ticks(i)}));
    failing.reset(rows);
    proxy.setSource(&failing);

    paper.clear();
    printer.printRanking(&proxy, QStringLiteral("Ranking"), false);
    const QStringList lines = paper.lines();
    paper.save(QStringLiteral("ranking-failing-row"));
    UI::CoreContext::setInfoMessageSink(nullptr);

    EXPECT_EQ(messages, QStringList{QStringLiteral("Error printing ranking: the row cannot be read 3000 #d12f2f")});
    // The rows before the failing one, then the footer.
    const QString text = lines.join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("|1    10   ")));
    EXPECT_TRUE(text.contains(QStringLiteral("|2    11   ")));
    EXPECT_FALSE(text.contains(QStringLiteral(" 12 ")));
    EXPECT_FALSE(text.contains(QStringLiteral(" 13 ")));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(QStringLiteral("Date: ")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Hour: ")));
    EXPECT_EQ(pieces().last().text, QString());

    // The lock is free: a timing thread's line prints at once.
    paper.clear();
    auto line = std::async(std::launch::async, [&] { printer.printEventLine(startOf(9001), boost::none, 0); });
    ASSERT_EQ(line.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const QStringList printedAfter = paper.lines();
    EXPECT_EQ(printedAfter, eventLineAlone(9001));
    proxy.setSource(&source);
}

} // namespace printerconcurrency_test
