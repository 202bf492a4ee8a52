// The list-model template through the races model over a real race
// database: the row comparison of a list update, the single-row changes and
// their notifications, and changes made by a worker thread while the view
// on the main thread reads the model.

#include "bizfixture.h"

#include "biz/racesbiz.h"
#include "biz/raceslistmodel.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Biz::RacesListModel;

namespace {

class ListModelTest : public MappingTest
{
protected:
    QStringList storedKeys() const
    {
        QStringList keys;
        QSqlQuery query = exec(QStringLiteral("SELECT idRace FROM Races ORDER BY idRace"));
        while (query.next())
            keys.append(query.value(0).toString());
        return keys;
    }

    QString storedName(const QString& key) const
    {
        return scalar(QStringLiteral("SELECT RaceName FROM Races WHERE idRace = ?"), {key}).toString();
    }

    EntityPtr<Race> storeRace(const QString& name)
    {
        return Biz::RacesBiz().add(newRace(name));
    }
};

// Races made from keys alone: a list update compares keys, nothing else.
EntityList<Race> racesOf(const QStringList& keys, const QString& name = QString())
{
    EntityList<Race> races;
    for (const QString& key : keys)
        races.append(newRace(name, key));
    return races;
}

TEST_F(ListModelTest, AListUpdateTouchesOnlyTheRowsWhoseKeyChanged)
{
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        QStringList announced;
        QList<int> keptRows;
    };
    const Case cases[] = {
        {"a row replaced, one appended", {"A", "B", "C"}, {"A", "X", "C", "D"},
         {"insert 3-3", "changed 1-1", "changed 3-3"}, {0, 2}},
        {"rows removed from the end", {"A", "B", "C"}, {"A"}, {"remove 2-2", "remove 1-1"}, {0}},
        {"every row moved", {"A", "B", "C"}, {"B", "C", "A"}, {"changed 0-2"}, {}},
        {"two rows replaced", {"A", "B", "C", "D"}, {"A", "X", "C", "Y"}, {"changed 1-3"}, {0, 2}},
        {"same keys, other values", {"A", "B", "C"}, {"A", "B", "C"}, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList<Race> source = racesOf(c.before);
        RacesListModel model(nullptr, [&source] { return source; }, true);
        CheckedModel checked(&model);
        const EntityList<Race> before = {model.at(0), model.at(1), model.at(2), model.at(3)};
        source = racesOf(c.after, QStringLiteral("renamed"));
        ModelSignals announced(model);

        model.updateList();

        EXPECT_EQ(announced.seen, c.announced);
        EXPECT_EQ(rowKeys(model), c.after);
        for (int row : c.keptRows) {
            EXPECT_EQ(model.at(row), before.at(row)) << "row " << row;
            EXPECT_TRUE(model.at(row)->RaceName().isEmpty()) << "row " << row;
        }
    }
}

TEST_F(ListModelTest, SingleRowChangesWriteTheStoreAndAnnounceTheirRow)
{
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    const EntityPtr<Race> first = model.add(newRace("First"));
    const EntityPtr<Race> second = model.add(newRace("Second"));
    EXPECT_EQ(announced.seen, QStringList({"insert 0-0", "changed 0-0", "insert 1-1", "changed 1-1"}));
    EXPECT_EQ(rowKeys(model), QStringList({first->Key(), second->Key()}));
    EXPECT_EQ(storedKeys().size(), 2);

    announced.seen.clear();
    const auto renamed = newRace("Renamed", second->Key());
    ASSERT_TRUE(model.update(renamed));
    EXPECT_EQ(storedName(second->Key()), "Renamed");
    EXPECT_EQ(announced.seen, QStringList({"changed 1-1"}));
    EXPECT_EQ(model.index(1).data(RacesListModel::RaceNameRole), "Renamed");

    announced.seen.clear();
    EXPECT_TRUE(model.remove(QVariant(first->Key())));
    EXPECT_EQ(announced.seen, QStringList({"remove 0-0"}));
    EXPECT_EQ(storedKeys(), QStringList({second->Key()}));
    EXPECT_EQ(model.indexOf(second), 0);
}

TEST_F(ListModelTest, AnEntityThatIsInNoRowIsNeitherStoredNorAnnounced)
{
    const EntityPtr<Race> outside = storeRace("Outside");
    const EntityPtr<Race> shown = storeRace("Shown");
    RacesListModel model(nullptr, [&] { return EntityList<Race>{shown}; }, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    EXPECT_FALSE(model.update(newRace("Changed", outside->Key())));
    EXPECT_EQ(storedName(outside->Key()), "Outside");
    EXPECT_FALSE(model.remove(newRace("Outside", outside->Key())));
    EXPECT_TRUE(model.remove(QVariant(outside->Key())));
    EXPECT_EQ(storedKeys().size(), 2);
    EXPECT_TRUE(announced.seen.isEmpty()) << announced.seen.join(", ").toStdString();
    EXPECT_EQ(model.indexOf(outside), -1);
}

TEST_F(ListModelTest, ClearAndRemoveRowsDeleteOnlyTheRowsTheModelHolds)
{
    const EntityPtr<Race> other = storeRace("Other race");
    EntityList<Race> shown = {storeRace("A"), storeRace("B"), storeRace("C")};
    RacesListModel model(nullptr, [&shown] { return shown; }, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    EXPECT_TRUE(model.removeRows(1, 10));
    EXPECT_EQ(announced.seen, QStringList({"remove 1-2"}));
    EXPECT_EQ(rowKeys(model), QStringList({shown.at(0)->Key()}));
    EXPECT_EQ(storedKeys().size(), 2);

    EXPECT_TRUE(model.clear());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(storedKeys(), QStringList({other->Key()}));

    // Nothing held, nothing deleted.
    announced.seen.clear();
    EXPECT_TRUE(model.clear());
    EXPECT_TRUE(model.removeRows(5, 1));
    EXPECT_TRUE(announced.seen.isEmpty());
    EXPECT_EQ(storedKeys(), QStringList({other->Key()}));
}

TEST_F(ListModelTest, AFailingStoreLeavesRowsAndAnnouncementsConsistent)
{
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    const EntityPtr<Race> stored = model.add(newRace("Stored"));
    ModelSignals announced(model);

    // Same key again: the store refuses, the failure reaches the caller.
    EXPECT_THROW(model.add(newRace("Twin", stored->Key())), Exceptions::KxDataException<Race>);
    EXPECT_EQ(model.rowCount(), 1);

    // The row is gone from the store behind the model's back: its removal
    // fails and the row stays.
    exec(QStringLiteral("DELETE FROM Races"));
    EXPECT_THROW(model.remove(stored), Exceptions::KxDataException<Race>);
    EXPECT_FALSE(model.removeRows(0, 1));
    EXPECT_FALSE(model.remove(QVariant(stored->Key())));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(announced.seen.isEmpty()) << announced.seen.join(", ").toStdString();
}

TEST_F(ListModelTest, ARefreshThatFailsKeepsTheRowsAndLogsOnce)
{
    bool failing = false;
    const EntityList<Race> rows = racesOf({"A", "B"});
    RacesListModel model(nullptr,
                         [&] {
                             if (failing)
                                 throw std::runtime_error("store gone");
                             return rows;
                         },
                         true);
    CheckedModel checked(&model);
    ASSERT_EQ(model.rowCount(), 2);

    failing = true;
    EXPECT_FALSE(model.refresh());
    EXPECT_EQ(rowKeys(model), QStringList({"A", "B"}));
    EXPECT_EQ(checked.log().messages().filter("****Exception****").size(), 1);
    EXPECT_EQ(checked.log().messages().filter("store gone").size(), 1);
}

// A worker adds, renames and removes races through the model while the
// main thread reads it as a view does. The view only ever sees rows it has
// been told of, and ends with exactly the stored races.
TEST_F(ListModelTest, AWorkerThreadChangesTheModelWhileTheViewReadsIt)
{
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    // The view's own copy of the rows, kept from the announcements alone.
    QStringList viewRows;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            viewRows.insert(row, model.index(row).data(RacesListModel::IdRaceRole).toString());
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        viewRows.erase(viewRows.begin() + first, viewRows.begin() + last + 1);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { viewRows = rowKeys(model); });

    std::atomic<int> failures{0};
    QThread* worker = QThread::create([&] {
        try {
            EntityList<Race> added;
            for (int i = 0; i < 40; ++i) {
                added.append(model.add(newRace(QStringLiteral("Race %1").arg(i))));
                if (i % 3 == 2)
                    model.update(newRace(QStringLiteral("Renamed %1").arg(i), added.at(i - 1)->Key()));
                if (i % 4 == 3)
                    model.remove(added.at(i - 2));
                if (i % 10 == 9)
                    model.refresh();
                if (i == 20)
                    model.updateList();
            }
        } catch (const std::exception&) {
            ++failures;
        }
        Dal_QxORM::removeDatabaseByThread();
    });
    worker->start();
    int reads = 0;
    while (!worker->isFinished()) {
        QCoreApplication::processEvents();
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_TRUE(model.index(row).data(RacesListModel::IdRaceRole).isValid()) << "row " << row;
            ++reads;
        }
    }
    worker->wait();
    delete worker;
    processPostedEvents();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(viewRows, rowKeys(model));
    QStringList shown = rowKeys(model);
    shown.sort();
    EXPECT_EQ(shown, storedKeys());
    EXPECT_EQ(shown.size(), 30);
}

} // namespace
