/*
 * Exercises the device list model directly, without a view. Rows are built by a small factory,
 * changed through add, insert, update, removeRows and clear, and read back through the name role
 * as a string list, so that content and order are compared in one step. Signal spies and a log
 * capture count what the model announces, which has to match what really changed: one change gives
 * one signal, and a refused insert gives a log line.
 */
#include "devices/qivnetlistmodel.h"
#include "testsupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace QivNetListModelTest {

using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::UI::QivNetDevice;
using Kx::Qiv3::UI::QivNetListModel;

// Reads through data(), so it yields the shortened name and not the stored one: a device "Net-A"
// appears here as "A".
QStringList names(const QivNetListModel& model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), QivNetListModel::NameRole).toString());
    return shown;
}

QivNetDevice device(const QString& name, bool isConnected = true, int bytes = 0)
{
    return {name, isConnected, QStringLiteral("tcp://") + name + QStringLiteral(":21969"), bytes};
}

TEST(QivNetListModelTest, ShowsNameAndEndPointWithoutTheirDecoration)
{
    const struct
    {
        const char* name;
        // The name is cut after its first dash only: "a-b-c" keeps "b-c", and "-x" has an empty
        // prefix and becomes "x".
        const char* shownName;
    } names[] = {{"127.0.0.1", "127.0.0.1"}, {"Net-Finish", "Finish"}, {"a-b-c", "b-c"}, {"-x", "x"}};
    for (const auto& entry : names)
        EXPECT_EQ(QivNetListModel::shownName(QString::fromLatin1(entry.name)), QString::fromLatin1(entry.shownName));

    const struct
    {
        const char* endPoint;
        // Scheme and port are each optional and are cut independently of each other.
        const char* shown;
    } endPoints[] = {{"tcp://192.168.1.5:21969", "192.168.1.5"},
                     {"127.0.0.1", "127.0.0.1"},
                     {"host:80", "host"},
                     {"tcp://host", "host"}};
    for (const auto& entry : endPoints)
        EXPECT_EQ(QivNetListModel::shownEndPoint(QString::fromLatin1(entry.endPoint)),
                  QString::fromLatin1(entry.shown));
}

TEST(QivNetListModelTest, OffersTheFourRolesByName)
{
    QivNetListModel model(nullptr);
    // False and 42 differ from the factory's defaults, so a role that ignores the device's values
    // is noticed.
    model.add(device(QStringLiteral("Net-A"), false, 42));
    const QHash<int, QByteArray> roles = model.roleNames();
    const QModelIndex row = model.index(0);
    EXPECT_EQ(model.data(row, roles.key("Name")).toString(), QStringLiteral("A"));
    EXPECT_EQ(model.data(row, roles.key("IsConnected")).toBool(), false);
    EXPECT_EQ(model.data(row, roles.key("EndPoint")).toString(), QStringLiteral("Net-A"));
    EXPECT_EQ(model.data(row, roles.key("BytesReceived")).toInt(), 42);
    EXPECT_EQ(roles.key("Name"), Qt::UserRole);
    // Row 0 is the only one, so row 1 has to give an invalid variant, as does an unknown role
    // below.
    EXPECT_FALSE(model.data(model.index(1), roles.key("Name")).isValid());
    EXPECT_FALSE(model.data(row, Qt::UserRole + 10).isValid());
}

TEST(QivNetListModelTest, UpdateChangesTheRowOfTheSameNameOrAppends)
{
    QivNetListModel model(nullptr);
    model.update(device(QStringLiteral("A")));
    model.update(device(QStringLiteral("B")));
    // The spies are attached after the first two updates, so they count the third one alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.update(device(QStringLiteral("A"), false, 7));
    EXPECT_EQ(names(model), (QStringList{"A", "B"}));
    EXPECT_EQ(inserted.count(), 0);
    // Fatal, because first() below needs a recorded signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 0);
    EXPECT_FALSE(model.data(model.index(0), QivNetListModel::IsConnectedRole).toBool());
    EXPECT_EQ(model.data(model.index(0), QivNetListModel::BytesReceivedRole).toInt(), 7);
}

TEST(QivNetListModelTest, RemoveRowsTakesOnlyRowsThatExist)
{
    const struct
    {
        int row;
        int count;
        // With two rows, a count of 5 is cut to what exists; a row of -1 or 2, or a count of 0 or
        // less, removes nothing.
        QStringList left;
    } cases[] = {
        {0, 5, {}},         {1, 1, {"A"}},      {-1, 1, {"A", "B"}},
        {2, 1, {"A", "B"}}, {0, 0, {"A", "B"}}, {0, -3, {"A", "B"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.row << ", " << entry.count);
        QivNetListModel model(nullptr);
        model.add(device(QStringLiteral("A")));
        model.add(device(QStringLiteral("B")));
        // The result is true even when nothing was removed, so it doesn't tell whether rows went.
        EXPECT_TRUE(model.removeRows(entry.row, entry.count));
        EXPECT_EQ(names(model), entry.left);
    }
}

TEST(QivNetListModelTest, ClearEmptiesAndAnEmptyModelSignalsNothing)
{
    QivNetListModel model(nullptr);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    EXPECT_TRUE(model.empty());
    EXPECT_TRUE(model.clear());
    EXPECT_EQ(removed.count(), 0);
    model.add(device(QStringLiteral("A")));
    model.add(device(QStringLiteral("B")));
    EXPECT_TRUE(model.clear());
    EXPECT_TRUE(model.empty());
    // Both rows go in one removal, and the earlier clear of the empty model added none.
    EXPECT_EQ(removed.count(), 1);
}

TEST(QivNetListModelTest, InsertOutsideTheRowsChangesNothingAndLogs)
{
    QivNetListModel model(nullptr);
    model.add(device(QStringLiteral("A")));
    model.insert(0, device(QStringLiteral("B")));
    // The model holds two rows here, so row 2 is the end and appends.
    model.insert(2, device(QStringLiteral("C")));
    EXPECT_EQ(names(model), (QStringList{"B", "A", "C"}));
    // Three rows make 0 to 3 valid; -1 and 4 lie just outside.
    for (int row : {-1, 4, 100}) {
        SCOPED_TRACE(row);
        LogCapture log;
        model.insert(row, device(QStringLiteral("X")));
        EXPECT_EQ(names(model), (QStringList{"B", "A", "C"}));
        EXPECT_EQ(log.messages().size(), 1);
    }
}

} // namespace QivNetListModelTest
