/*
 * Checks how the proxy models filter, sort and swap rows, over a small source model whose rows map
 * roles to values. The filter tests name the expected rows by their Index role, so a list such as
 * {2, 3} reads as the source rows that got through. A proxy built by hand is given its source and
 * filter values, then componentComplete(), and is read only after that. Swaps are checked in the
 * source, where the exchanged indexes are written.
 */
#include "proxysourcemodel.h"
#include "racedata/athleteslistsproxymodel.h"
#include "racedata/groupbibsproxymodel.h"
#include "racedata/groupsproxymodel.h"
#include "racedata/startinglistsproxymodel.h"
#include "roletable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// The role tables of the list models under the proxies.
const QHash<int, QByteArray> StartingListRoles = {
    {Role(0), "Index"}, {Role(1), "idStartingList"}, {Role(2), "BibNumber"}, {Role(3), "Run"},
    {Role(4), "Heat"},  {Role(5), "Lane"},           {Role(6), "RowIndex"},  {Role(12), "idRace"}};
// The role numbers must agree with those used as keys in the group rows below, such as Role(3) for
// GroupIndex.
const QHash<int, QByteArray> GroupRoles = {{Role(0), "Index"},      {Role(1), "idGroup"}, {Role(2), "Run"},
                                           {Role(3), "GroupIndex"}, {Role(4), "GroupName"}, {Role(9), "idRace"}};

// The index doubles as the row's identity in the expected lists. The bib is 100 above it, so a
// filter that looked at the wrong role would not match by chance: row 3 has bib 103.
ProxySourceModel::Row startingListRow(int index, const QVariant& run, const QVariant& heat, qlonglong rowIndex,
                                      const QString& idRace = QStringLiteral("R1"))
{
    return {{Role(0), index}, {Role(2), 100 + index}, {Role(3), run}, {Role(4), heat},
            {Role(6), rowIndex}, {Role(12), idRace}};
}

TEST(ProxyFilters, StartingListsByRaceRunHeatLimitAndTrack)
{
    // The last three rows hold the edge cases: row index 0 in row 3, a negative row index and
    // another race in row 4, and no heat in row 5.
    ProxySourceModel source(StartingListRoles,
                            {startingListRow(0, 1, 1, 1), startingListRow(1, 1, 2, 2), startingListRow(2, 2, 1, 3),
                             startingListRow(3, 2, 2, 0), startingListRow(4, 1, 1, -1, QStringLiteral("R2")),
                             startingListRow(5, 3, QVariant(), 4)});
    using Proxy = UI::StartingListsProxyModel;
    // A case sets up a new proxy through its function and lists the Index values that should
    // remain.
    struct Case
    {
        const char* name;
        std::function<void(Proxy&)> configure;
        QList<qlonglong> shown;
    };
    // The limit looks at the position in the source, not at the number of matches: run 2 has rows
    // 2 and 3, but limit 3 admits only rows 0 to 2, which leaves row 2. The tracks split by odd
    // and even row index; row 4, with -1, is on neither, as -1 % 2 is -1 in C++. Row 5 has no heat
    // and so is not in heat 1.
    const Case cases[] = {
        {"nothing set", [](Proxy&) {}, {0, 1, 2, 3, 4, 5}},
        {"race", [](Proxy& p) { p.setIdRace("R2"); }, {4}},
        {"empty race text", [](Proxy& p) { p.setIdRace(""); }, {0, 1, 2, 3, 4, 5}},
        {"run", [](Proxy& p) { p.setRun(2); }, {2, 3}},
        {"run as text", [](Proxy& p) { p.setRun("2"); }, {2, 3}},
        {"run 0 is every run", [](Proxy& p) { p.setRun(0); }, {0, 1, 2, 3, 4, 5}},
        {"run text 0 is every run", [](Proxy& p) { p.setRun("0"); }, {0, 1, 2, 3, 4, 5}},
        {"heat", [](Proxy& p) { p.setHeat(1); }, {0, 2, 4}},
        {"run and heat", [](Proxy& p) { p.setRun(1); p.setHeat(2); }, {1}},
        {"limit", [](Proxy& p) { p.setLimit(3); }, {0, 1, 2}},
        {"limit counts source rows, after the others", [](Proxy& p) { p.setRun(2); p.setLimit(3); }, {2}},
        {"track 1 odd row indexes", [](Proxy& p) { p.setTrack("1"); }, {0, 2}},
        {"track 1 as a number", [](Proxy& p) { p.setTrack(1); }, {0, 2}},
        {"track 2 even row indexes with 0", [](Proxy& p) { p.setTrack("2"); }, {1, 3, 5}},
        {"empty track", [](Proxy& p) { p.setTrack(""); }, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownRows<Proxy>(source, c.configure, Role(0)), c.shown) << c.name;
}

TEST(ProxyFilters, TheLimitKeepsTheFirstSourceRowsWhateverTheOrder)
{
    ProxySourceModel source(StartingListRoles, {});
    // Row indexes fall as the source position rises: source 0 has 30 and source 29 has 1, so
    // sorting reverses the rows.
    for (int index = 0; index < 30; ++index)
        source.append(startingListRow(index, 1, 1, 30 - index));
    UI::StartingListsProxyModel proxy;
    proxy.setSource(&source);
    proxy.setSortRoleName("RowIndex");
    proxy.setLimit(20);
    proxy.componentComplete();
    proxy.setSortOrder(Qt::AscendingOrder);
    // The limit keeps sources 0 to 19, with row indexes 30 down to 11. Sorted ascending, source 19
    // comes first and source 0 last; a limit applied after sorting would have put source 29 first.
    EXPECT_EQ(proxy.count(), 20);
    EXPECT_EQ(proxy.index(0, 0).data(Role(0)).toInt(), 19);
    EXPECT_EQ(proxy.index(19, 0).data(Role(0)).toInt(), 0);
}

TEST(ProxyFilters, GroupsAthletesAndGroupBibs)
{
    // Group indexes start at 0 in each run, so a group is told apart only by race, run and index
    // together.
    const auto groupRow = [](int index, const QString& idRace, int run, int groupIndex) {
        return ProxySourceModel::Row{{Role(0), index}, {Role(1), QStringLiteral("G%1").arg(index)},
                                     {Role(2), run}, {Role(3), groupIndex}, {Role(9), idRace}};
    };
    ProxySourceModel groups(GroupRoles, {groupRow(1, "R1", 1, 0), groupRow(2, "R1", 1, 1), groupRow(3, "R1", 2, 0),
                                         groupRow(4, "R2", 1, 0)});
    using Groups = UI::GroupsProxyModel;
    EXPECT_EQ(shownRows<Groups>(groups, [](Groups& p) { p.setIdRace("R1"); }, Role(0)), (QList<qlonglong>{1, 2, 3}));
    // With no race set, the run filter takes rows from both races: row 4 belongs to R2.
    EXPECT_EQ(shownRows<Groups>(groups, [](Groups& p) { p.setRun(1); }, Role(0)), (QList<qlonglong>{1, 2, 4}));
    // Group 2 selects the row with GroupIndex 1, as the filter counts groups from 1. Run 1 alone
    // would leave rows 1, 2 and 4.
    EXPECT_EQ(shownRows<Groups>(groups, [](Groups& p) { p.setRun(1); p.setGroup(2); }, Role(0)), (QList<qlonglong>{2}));

    // This source has no idRace role, so there is no race to compare with.
    ProxySourceModel athletes({{Role(0), "Index"}, {Role(2), "BibNumber"}},
                              {{{Role(0), 1}, {Role(2), 7}}, {{Role(0), 2}, {Role(2), 8}}});
    using Athletes = UI::AthletesListsProxyModel;
    EXPECT_EQ(shownRows<Athletes>(athletes, [](Athletes& p) { p.setBibNumber(8); }, Role(0)), (QList<qlonglong>{2}));
    // The athletes model holds one race: the race filters nothing.
    EXPECT_EQ(shownRows<Athletes>(athletes, [](Athletes& p) { p.setIdRace("other"); }, Role(0)),
              (QList<qlonglong>{1, 2}));

    ProxySourceModel bibs({{Role(0), "Index"}, {Role(4), "idGroup"}},
                          {{{Role(0), 1}, {Role(4), "G1"}}, {{Role(0), 2}, {Role(4), "G2"}}});
    using Bibs = UI::GroupBibsProxyModel;
    EXPECT_EQ(shownRows<Bibs>(bibs, [](Bibs& p) { p.setIdGroup("G2"); }, Role(0)), (QList<qlonglong>{2}));
    // A null id means no filter, so the bibs of both groups are shown.
    EXPECT_EQ(shownRows<Bibs>(bibs, [](Bibs& p) { p.setIdGroup(QVariant()); }, Role(0)), (QList<qlonglong>{1, 2}));
}

TEST(ProxySwap, StartingListRowIndexesAreSwappedBetweenTheRowsShown)
{
    // The two indexes are rows of the proxy, while rowIndexes lists the result in source order.
    struct Case
    {
        const char* name;
        int index1;
        int index2;
        QList<qlonglong> rowIndexes;
    };
    // Shown (run 1, sorted by row index): sources 3 (10), 0 (20), 2 (30).
    const Case cases[] = {
        {"first and last shown", 0, 2, {20, 40, 10, 30}},
        {"neighbours", 1, 2, {30, 40, 20, 10}},
        {"a row with itself", 1, 1, {20, 40, 30, 10}},
        {"a row not shown", 0, 3, {20, 40, 30, 10}},
        {"a negative row", -1, 0, {20, 40, 30, 10}},
    };
    for (const Case& c : cases) {
        // Each case needs a new source, because a swap writes into it and would change the start
        // of the next case.
        ProxySourceModel source(StartingListRoles, {startingListRow(0, 1, 1, 20), startingListRow(1, 2, 1, 40),
                                                    startingListRow(2, 1, 1, 30), startingListRow(3, 1, 1, 10)});
        UI::StartingListsProxyModel proxy;
        proxy.setSource(&source);
        proxy.setRun(1);
        proxy.setSortRoleName("RowIndex");
        proxy.componentComplete();
        proxy.setSortOrder(Qt::AscendingOrder);
        // Created before the swap, so that it is already in place when the written indexes change
        // the sort order.
        ModelRulesCheck rules(&proxy);

        proxy.swapRowIndex(c.index1, c.index2);
        // Read from the source, whose order stays fixed; the proxy sorts by the very values that
        // were swapped.
        QList<qlonglong> rowIndexes;
        for (int row = 0; row < source.rowCount(); ++row)
            rowIndexes.append(source.value(row, Role(6)).toLongLong());
        EXPECT_EQ(rowIndexes, c.rowIndexes) << c.name;
    }
}

TEST(ProxySwap, GroupsAreSwappedOnlyThroughTheGroupsModel)
{
    // A plain source with the right roles but not the groups model itself, so the swap has to be
    // refused.
    ProxySourceModel source(GroupRoles, {{{Role(0), 1}, {Role(1), "G1"}, {Role(3), 0}},
                                         {{Role(0), 2}, {Role(1), "G2"}, {Role(3), 1}}});
    UI::GroupsProxyModel proxy;
    proxy.setSource(&source);
    proxy.componentComplete();
    // Created just before the swap, so that the single message counted below comes from it.
    LogCapture log;
    proxy.swapGroupIndex(0, 1);
    // Both group indexes keep their values: a refused swap must not write one half of the
    // exchange.
    EXPECT_EQ(source.value(0, Role(3)), QVariant(0));
    EXPECT_EQ(source.value(1, Role(3)), QVariant(1));
    EXPECT_EQ(log.messages().size(), 1);
}

} // namespace

// QML writes every value before it completes the proxy: they filter from the
// moment it is complete.
TEST(ProxyFilters, ValuesWrittenBeforeCompletionFilter)
{
    ProxySourceModel bibs({{Role(0), "Index"}, {Role(4), "idGroup"}},
                          {{{Role(0), 1}, {Role(4), "G1"}}, {{Role(0), 2}, {Role(4), "G2"}}});
    UI::GroupBibsProxyModel proxy;
    proxy.setSource(&bibs);
    // Set while the proxy is still incomplete and not repeated later, so the value has to be kept
    // until completion puts it to use.
    proxy.setIdGroup("G2");
    proxy.componentComplete();
    // Only the second row has G2; both rows would appear if the early value had been lost.
    EXPECT_EQ(integersOf(proxy, Role(0)), (QList<qlonglong>{2}));
}
