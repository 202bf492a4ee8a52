/*
 * Checks how two proxy models filter and sort the rows of a source model. Each test fills its own
 * source with hand-written rows, attaches a proxy and compares the Role(0) values that come
 * through, so that value serves as the row's identity. A run filter written before
 * componentComplete leaves the rows as they are, so the call has to come before filtered rows are
 * compared.
 */
#include "proxysourcemodel.h"
#include "ranking/rankingproxymodel.h"
#include "ranking/simplestopwatchresultslistsproxymodel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

constexpr int Role(int offset)
{
    return Qt::UserRole + offset;
}

// The role table of the rankings list model.
const QHash<int, QByteArray> RankingRoles = {{Role(0), "Index"},          {Role(1), "idRanking"}, {Role(2), "idRankingSet"},
                                             {Role(3), "BibNumber"},      {Role(4), "Run"},       {Role(5), "LogicalChannel"}};

TEST(ProxyFilters, RankingsByRankingSetRunAndChannel)
{
    const auto rankingRow = [](int index, const QString& set, int run, int channel) {
        return ProxySourceModel::Row{{Role(0), index}, {Role(2), set}, {Role(4), run}, {Role(5), channel}};
    };
    ProxySourceModel source(RankingRoles, {rankingRow(0, "A", 0, 65535), rankingRow(1, "A", 1, 65535),
                                           rankingRow(2, "A", 1, 1), rankingRow(3, "B", 1, 65535)});
    using Proxy = UI::RankingProxyModel;
    struct Case
    {
        const char* name;
        std::function<void(Proxy&)> configure;
        QList<qlonglong> shown;
    };
    // Run 0 is a filter value of its own and not "no run chosen": it keeps row 0 and drops the
    // three rows of run 1. In the combined case set A keeps rows 0, 1 and 2, run 1 leaves 1 and 2,
    // and channel 65535 leaves row 1.
    const Case cases[] = {
        {"nothing set", [](Proxy&) {}, {0, 1, 2, 3}},
        {"ranking set", [](Proxy& p) { p.setRankingSet("A"); }, {0, 1, 2}},
        {"run 0 is run 0 only", [](Proxy& p) { p.setRun(0); }, {0}},
        {"set, run and channel", [](Proxy& p) { p.setRankingSet("A"); p.setRun(1); p.setLogicalChannel(65535); }, {1}},
        {"channel as text", [](Proxy& p) { p.setLogicalChannel("1"); }, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownRows<Proxy>(source, c.configure, Role(0)), c.shown) << c.name;
}

TEST(ProxyFilters, AValueWrittenTwiceIsAnnouncedOnceAndFiltersOnlyWhenComplete)
{
    ProxySourceModel source(RankingRoles, {{{Role(0), 0}, {Role(4), 1}}, {{Role(0), 1}, {Role(4), 2}}});
    UI::RankingProxyModel proxy;
    proxy.setSource(&source);
    QSignalSpy runChanged(&proxy, &UI::RankingProxyModel::runChanged);
    EXPECT_EQ(proxy.count(), 2);

    proxy.setRun(2);
    proxy.setRun(2);
    EXPECT_EQ(runChanged.count(), 1);
    EXPECT_EQ(proxy.run(), QVariant(2));
    EXPECT_EQ(proxy.count(), 2);

    proxy.componentComplete();
    proxy.setRun(1);
    EXPECT_EQ(runChanged.count(), 2);
    EXPECT_EQ(integersOf(proxy, Role(0)), (QList<qlonglong>{0}));
    // An invalid QVariant takes the run filter off, unlike 0, which is a run.
    proxy.setRun(QVariant());
    EXPECT_EQ(proxy.count(), 2);
}

TEST(ProxyOrder, StopwatchResultsByEventTimeThenEventIndex)
{
    static constexpr int EventTime = Qt::UserRole + 25;
    static constexpr int EventIndex = Qt::UserRole + 26;
    const auto result = [](int id, qint64 time, qint64 index) {
        return ProxySourceModel::Row{{Role(0), id}, {EventTime, time}, {EventIndex, index}};
    };
    // Ascending, -20 comes first, results 2 and 5 tie on both keys, and at the equal time
    // 5000000000 the event index puts result 3 before result 1.
    ProxySourceModel source({{Role(0), "Index"}, {EventTime, "EventTime"}, {EventIndex, "EventIndex"}},
                            {result(1, 5000000000LL, 2), result(2, 300, 9), result(3, 5000000000LL, 1),
                             result(4, -20, 0), result(5, 300, 9)});
    UI::SimpleStopwatchResultsListsProxyModel proxy;
    proxy.setSource(&source);
    proxy.componentComplete();
    ModelRulesCheck rules(&proxy);
    proxy.setSortOrder(Qt::AscendingOrder);
    // Equal keys keep their source order.
    EXPECT_EQ(integersOf(proxy, Role(0)), (QList<qlonglong>{4, 2, 5, 3, 1}));
    // Descending turns the keys round but not the ties: results 2 and 5 stay in source order, so
    // this is not the exact reverse of the ascending list.
    proxy.setSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(integersOf(proxy, Role(0)), (QList<qlonglong>{1, 3, 2, 5, 4}));
}

} // namespace
