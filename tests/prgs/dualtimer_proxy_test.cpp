// The proxy of a stack of the dual timer's track diagram over a real marker
// list of a race file: the stack names rows as it shows them (sorted either
// way by RowIndex) when it removes a marker or writes a countdown, and rows
// of the list itself when it inserts one.
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerproxymodel.h"

#include <QStandardItemModel>
#include <QStringList>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace dualtimer_proxy_test {

using UI::DualTimerItemsListModelEx;
using UI::DualTimerProxyModel;
using UI::DualTimerThread;
using UI::PrgDualTimer;
using ItemPtr = DualTimerItemsListModelEx::ItemPtr;

enum class ProxyOperation { Remove, SetTimerValue, Insert };

struct ProxyCase
{
    const char* name;
    Qt::SortOrder order;
    ProxyOperation operation;
    int row;
    // The tracks of the list's rows afterwards, and the countdowns of
    // tracks 0, 1, 2 ("-" for a track no longer listed).
    const char* tracks;
    const char* countdowns;
};

class DualTimerProxy : public DualTimerTest, public ::testing::WithParamInterface<ProxyCase>
{
protected:
    // Tracks 0, 1, 2 in the list, in that order (RowIndex ascending), each
    // with its countdown at 0.
    DualTimerItemsListModelEx& listOfThreeMarkers()
    {
        PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
        program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
        DualTimerItemsListModelEx& list = *program.listAfterUp();
        for (int track = 0; track < 3; ++track) {
            list.addItem(track, false);
            list.setTimerValue(track, 0);
        }
        return list;
    }

    static void showSorted(DualTimerProxyModel& proxy, DualTimerItemsListModelEx& list, Qt::SortOrder order)
    {
        proxy.setSource(&list);
        proxy.setSortRoleName("RowIndex");
        proxy.setSortOrder(order);
        proxy.componentComplete();
    }

    static std::string tracksOf(const DualTimerItemsListModelEx& list)
    {
        QStringList tracks;
        for (const ItemPtr& item : list.getList())
            tracks << QString::number(item->ItemIndex());
        return tracks.join(QLatin1Char(' ')).toStdString();
    }

    static std::string countdownsOf(const DualTimerItemsListModelEx& list)
    {
        QStringList values;
        for (int track = 0; track < 3; ++track) {
            const ItemPtr item = list.getFromItemIndex(track);
            values << (item ? QString::number(item->TimerValue()) : QStringLiteral("-"));
        }
        return values.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_P(DualTimerProxy, ProxyRowsReachTheirMarkersAndInsertionsKeepTheListsRow)
{
    const ProxyCase& c = GetParam();
    DualTimerItemsListModelEx& list = listOfThreeMarkers();
    DualTimerProxyModel proxy;
    showSorted(proxy, list, c.order);
    ASSERT_EQ(proxy.count(), 3);

    switch (c.operation) {
    case ProxyOperation::Remove:
        proxy.remove(c.row);
        break;
    case ProxyOperation::SetTimerValue:
        proxy.setTimerValue(c.row, 7);
        break;
    case ProxyOperation::Insert:
        proxy.insert(c.row, {{QStringLiteral("ItemIndex"), 3}});
        break;
    }

    EXPECT_EQ(tracksOf(list), c.tracks);
    EXPECT_EQ(countdownsOf(list), c.countdowns);
    EXPECT_EQ(proxy.count(), list.rowCount());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DualTimerProxy,
    ::testing::Values(
        // Descending: proxy row 0 is the list's last marker (track 2).
        ProxyCase{"RemoveFirstDescending", Qt::DescendingOrder, ProxyOperation::Remove, 0, "0 1", "0 0 -"},
        ProxyCase{"RemoveLastDescending", Qt::DescendingOrder, ProxyOperation::Remove, 2, "1 2", "- 0 0"},
        ProxyCase{"RemoveFirstAscending", Qt::AscendingOrder, ProxyOperation::Remove, 0, "1 2", "- 0 0"},
        ProxyCase{"RemoveMiddle", Qt::DescendingOrder, ProxyOperation::Remove, 1, "0 2", "0 - 0"},
        ProxyCase{"RemoveOutside", Qt::DescendingOrder, ProxyOperation::Remove, 3, "0 1 2", "0 0 0"},
        ProxyCase{"RemoveNegative", Qt::AscendingOrder, ProxyOperation::Remove, -1, "0 1 2", "0 0 0"},
        ProxyCase{"CountdownFirstDescending", Qt::DescendingOrder, ProxyOperation::SetTimerValue, 0, "0 1 2",
                  "0 0 7"},
        ProxyCase{"CountdownFirstAscending", Qt::AscendingOrder, ProxyOperation::SetTimerValue, 0, "0 1 2",
                  "7 0 0"},
        ProxyCase{"CountdownLastDescending", Qt::DescendingOrder, ProxyOperation::SetTimerValue, 2, "0 1 2",
                  "7 0 0"},
        ProxyCase{"CountdownOutside", Qt::AscendingOrder, ProxyOperation::SetTimerValue, 3, "0 1 2", "0 0 0"},
        // The insertion's row is the list's, whatever the proxy's order.
        ProxyCase{"InsertDescending", Qt::DescendingOrder, ProxyOperation::Insert, 1, "0 3 1 2", "0 0 0"},
        ProxyCase{"InsertAscending", Qt::AscendingOrder, ProxyOperation::Insert, 1, "0 3 1 2", "0 0 0"},
        ProxyCase{"InsertAtTop", Qt::DescendingOrder, ProxyOperation::Insert, 0, "3 0 1 2", "0 0 0"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerProxy, AppendingAddsAtTheListsEnd)
{
    DualTimerItemsListModelEx& list = listOfThreeMarkers();
    DualTimerProxyModel proxy;
    showSorted(proxy, list, Qt::DescendingOrder);

    const QString raceKey = QString::fromStdString(sqlite3(path(), QStringLiteral("SELECT idRace FROM Races")));
    proxy.addQmlObject({{QStringLiteral("idRace"), raceKey}, {QStringLiteral("ItemIndex"), 3}});

    EXPECT_EQ(tracksOf(list), "0 1 2 3");
    // Sorted by RowIndex, descending: the new marker leads the stack.
    EXPECT_EQ(proxy.getData(0, "ItemIndex"), QStringLiteral("3"));
}

TEST_F(DualTimerProxy, OverAnotherModelTheOperationsDoNothing)
{
    QStandardItemModel other(2, 1);
    DualTimerProxyModel proxy;
    proxy.setSource(&other);
    proxy.componentComplete();

    proxy.addQmlObject({{QStringLiteral("ItemIndex"), 3}});
    proxy.insert(0, {{QStringLiteral("ItemIndex"), 3}});
    proxy.remove(0);
    proxy.setTimerValue(1, 5);

    EXPECT_EQ(other.rowCount(), 2);
    EXPECT_EQ(proxy.count(), 2);
    DualTimerProxyModel empty;
    empty.remove(0);
    empty.setTimerValue(0, 1);
    empty.addQmlObject({});
    EXPECT_EQ(empty.count(), 0);
}

} // namespace dualtimer_proxy_test
} // namespace Kx::Qiv3::Test
