// The list-model template through the races model over a real race
// database: the row comparison of a list update, the single-row changes and
// their notifications, and changes made by a worker thread while the view
// on the main thread reads the model.

#include "bizfixture.h"

#include "biz/racesbiz.h"
#include "biz/raceslistmodel.h"

#include <QSet>
#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Biz::RacesListModel;

namespace {

// The helpers read and write the race table without going through a model, so a test can compare
// what a model shows with what is really stored.
class ListModelTest : public MappingTest
{
protected:
    // Sorted by key and not by model row, so a longer list of model keys must be sorted before it
    // is compared with this.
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

    // Stores a race that no model has been told of, which gives the tests rows that exist in the
    // database but in no model.
    EntityPtr<Race> storeRace(const QString& name)
    {
        return Biz::RacesBiz().add(newRace(name));
    }
};

// Races made from keys alone: a list update compares keys, nothing else.
EntityList<Race> racesOf(const QStringList& keys, const QString& name = QString())
{
    // The entities are new on each call even for equal keys, which lets a test tell a kept row
    // from a replaced one.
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
    // The length is adjusted first and the changes are announced afterwards. For A B C becoming A
    // X C D, row 3 is inserted, then row 1 is announced as replaced and row 3 as filled. Replaced
    // rows are announced as one span from first to last: rows 1 and 3 give "changed 1-3", although
    // row 2 in between is kept.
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
        // The list is captured by reference, so the new value assigned to source below is what
        // updateList() fetches.
        RacesListModel model(nullptr, [&source] { return source; }, true);
        CheckedModel checked(&model);
        // Four rows are asked for even where the model has three. keptRows names only rows that
        // existed before, so the extra entry is never compared.
        const EntityList<Race> before = {model.at(0), model.at(1), model.at(2), model.at(3)};
        // The new entities have a name and the old ones have none. A row whose key is unchanged
        // must still show the empty name, which proves that the old entity was kept and not
        // overwritten.
        source = racesOf(c.after, QStringLiteral("renamed"));
        // Created after the model is filled, so it records only what the update announces.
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

// The races model with the row comparison of its subclasses in reach: rows
// compared by position with a caller's predicate.
class ComparedRaces : public RacesListModel
{
public:
    using RacesListModel::RacesListModel;
    using Biz::RacesListModelBase::replaceRowsByPosition;
};

// Races from "name" or "name@place" texts; the comparison below looks at
// the name only.
EntityList<Race> racesNamed(const QStringList& rows)
{
    EntityList<Race> races;
    for (const QString& text : rows) {
        // "B@elsewhere" gives the name B and the place "elsewhere"; a text without the sign leaves
        // the place as newRace() set it.
        const QStringList parts = text.split(QLatin1Char('@'));
        races.append(newRace(parts.at(0)));
        if (parts.size() > 1)
            races.last()->setPlace(parts.at(1));
    }
    return races;
}

// True means that the row is to be replaced. The shown row comes first, the new one second.
bool namesDiffer(const Race& shown, const Race& fresh)
{
    return shown.RaceName() != fresh.RaceName();
}

QStringList shownNames(const QAbstractItemModel& model)
{
    return rowKeys(model, RacesListModel::RaceNameRole);
}

QStringList letters(const char* text)
{
    // Skipping empty parts turns an empty text into an empty list. Without it the result would be
    // one row with an empty name.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST_F(ListModelTest, RowsComparedByPositionReplaceOnlyWhatDiffersAndKeepTheRest)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        QStringList announced;
        QList<int> replacedRows;
    };
    // Rows are added or removed singly at the end before the differing ones are replaced, and
    // removal starts from the last row. An appended row gets no "changed" of its own here, unlike
    // in updateList(). Rows 2 and 9 give the single span "changed 2-9", while rows 3 to 8 keep
    // their entities.
    const Case cases[] = {
        {"an equal list", "A B C", "A B C", {}, {}},
        {"longer by two", "A B C", "A B C D E", {"insert 3-3", "insert 4-4"}, {}},
        {"an empty list", "A B C", "", {"remove 2-2", "remove 1-1", "remove 0-0"}, {}},
        {"two rows swapped", "A B C D E F", "A B C E D F", {"changed 3-4"}, {3, 4}},
        {"rows 2 and 9 changed", "A B C D E F G H I J", "A B X D E F G H I Y", {"changed 2-9"}, {2, 9}},
        {"a change in a column the comparison ignores", "A B C", "A B@elsewhere C", {}, {}},
        {"a row replaced, then the rows beyond the old end", "A B C", "A X C D", {"insert 3-3", "changed 1-1"}, {1}},
        {"rows removed, then the replaced one", "A B C D", "X B C", {"remove 3-3", "changed 0-0"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComparedRaces model(nullptr, [rows = racesNamed(letters(c.before))] { return rows; }, true);
        CheckedModel checked(&model);
        // Holds on to the old entities, so the check below can compare the entities themselves and
        // not only their names.
        EntityList<Race> before;
        for (int row = 0; row < model.rowCount(); ++row)
            before.append(model.at(row));
        const EntityList<Race> fresh = racesNamed(letters(c.after));
        ModelSignals announced(model);

        model.replaceRowsByPosition(fresh, &namesDiffer);

        EXPECT_EQ(announced.seen, c.announced);
        QStringList names = letters(c.after);
        // The place is cut off because the model is asked for names only: "B@elsewhere" is
        // expected to show as B.
        for (QString& name : names)
            name = name.section(QLatin1Char('@'), 0, 0);
        EXPECT_EQ(shownNames(model), names);
        for (int row = 0; row < model.rowCount(); ++row) {
            // A row holds the new entity if it was replaced or lies beyond the old end; otherwise
            // it must hold the old one. A change the comparison ignores, such as the new place of
            // B, therefore never reaches the model.
            const bool replaced = c.replacedRows.contains(row) || row >= before.size();
            EXPECT_EQ(model.at(row), replaced ? fresh.at(row) : before.at(row)) << "row " << row;
        }
    }
}

TEST_F(ListModelTest, AComparisonThatFailsLeavesTheRowsAsTheyWere)
{
    ComparedRaces model(nullptr, [rows = racesNamed({"A", "B", "C"})] { return rows; }, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);
    int compared = 0;

    EXPECT_THROW(model.replaceRowsByPosition(racesNamed({"X", "B", "Y", "D"}),
                                             [&](const Race&, const Race&) -> bool {
                                                 // The first two rows have already been reported as
                                                 // different when the third comparison throws. That
                                                 // nothing is announced and no row has changed shows
                                                 // that all comparing comes before the first change,
                                                 // including the insertion of D.
                                                 if (++compared == 3)
                                                     throw std::runtime_error("comparison failed");
                                                 return true;
                                             }),
                 std::runtime_error);
    EXPECT_TRUE(announced.seen.isEmpty()) << announced.seen.join(", ").toStdString();
    EXPECT_EQ(shownNames(model), QStringList({"A", "B", "C"}));
}

// A worker replaces the rows three times over; the views hear of each change
// on the model's thread, in the order the worker made them, and end with
// the worker's last list.
TEST_F(ListModelTest, RowsReplacedOnAWorkerThreadReachTheViewsInOrderOnTheModelThread)
{
    ComparedRaces model(nullptr, [rows = racesNamed({"A", "B", "C"})] { return rows; }, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);
    QSet<QThread*> announcingThreads;
    // Connected without a receiver object, the function runs directly in the thread that emits the
    // signal, so currentThread() names the announcing thread.
    const auto noteThread = [&] { announcingThreads.insert(QThread::currentThread()); };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, noteThread);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, noteThread);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, noteThread);

    QThread* worker = QThread::create([&] {
        model.replaceRowsByPosition(racesNamed({"A", "X", "C", "D", "E"}), &namesDiffer);
        model.replaceRowsByPosition(racesNamed({"A", "X", "D", "C"}), &namesDiffer);
        model.replaceRowsByPosition(racesNamed({"Y", "X"}), &namesDiffer);
    });
    worker->start();
    // The changes are delivered on this thread, so it has to process its events while the worker
    // runs. Reading the rows between deliveries checks that no row is visible without its data.
    while (!worker->isFinished()) {
        QCoreApplication::processEvents();
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_FALSE(model.index(row).data(RacesListModel::RaceNameRole).toString().isEmpty()) << "row " << row;
    }
    worker->wait();
    delete worker;
    // Changes posted after the last pass of the loop are delivered only here, so this must come
    // before the final checks.
    processPostedEvents();

    // Three groups, one for each call. A B C to A X C D E inserts rows 3 and 4 and changes row 1;
    // going on to A X D C removes row 4 and changes rows 2 and 3; Y X then removes rows 3 and 2
    // and changes row 0.
    EXPECT_EQ(announced.seen, QStringList({"insert 3-3", "insert 4-4", "changed 1-1", "remove 4-4", "changed 2-3",
                                           "remove 3-3", "remove 2-2", "changed 0-0"}));
    EXPECT_EQ(announcingThreads, QSet<QThread*>({QThread::currentThread()}));
    EXPECT_EQ(shownNames(model), QStringList({"Y", "X"}));
}

TEST_F(ListModelTest, SingleRowChangesWriteTheStoreAndAnnounceTheirRow)
{
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    const EntityPtr<Race> first = model.add(newRace("First"));
    const EntityPtr<Race> second = model.add(newRace("Second"));
    // Each add is announced twice, as an insertion and then as a change of the same row.
    EXPECT_EQ(announced.seen, QStringList({"insert 0-0", "changed 0-0", "insert 1-1", "changed 1-1"}));
    EXPECT_EQ(rowKeys(model), QStringList({first->Key(), second->Key()}));
    EXPECT_EQ(storedKeys().size(), 2);

    announced.seen.clear();
    // A different entity with the same key: the row to update is found by key, so the caller need
    // not hold the one shown.
    const auto renamed = newRace("Renamed", second->Key());
    ASSERT_TRUE(model.update(renamed));
    EXPECT_EQ(storedName(second->Key()), "Renamed");
    EXPECT_EQ(announced.seen, QStringList({"changed 1-1"}));
    EXPECT_EQ(model.index(1).data(RacesListModel::RaceNameRole), "Renamed");

    announced.seen.clear();
    EXPECT_TRUE(model.remove(QVariant(first->Key())));
    EXPECT_EQ(announced.seen, QStringList({"remove 0-0"}));
    EXPECT_EQ(storedKeys(), QStringList({second->Key()}));
    // The second race moves up once the row before it is gone.
    EXPECT_EQ(model.indexOf(second), 0);
}

TEST_F(ListModelTest, AnEntityThatIsInNoRowIsNeitherStoredNorAnnounced)
{
    const EntityPtr<Race> outside = storeRace("Outside");
    const EntityPtr<Race> shown = storeRace("Shown");
    RacesListModel model(nullptr, [&] { return EntityList<Race>{shown}; }, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    // An update of a key that is in no row returns false before anything is written, even though
    // the store has a race with that key.
    EXPECT_FALSE(model.update(newRace("Changed", outside->Key())));
    EXPECT_EQ(storedName(outside->Key()), "Outside");
    EXPECT_FALSE(model.remove(newRace("Outside", outside->Key())));
    // The two removals answer differently for a race that is in no row: false when given the
    // entity, true when given the key. Neither deletes it, as the count of stored races shows.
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

    // The count is cut to the rows that exist: starting at row 1 of three, ten rows become rows 1
    // and 2, announced as a single range.
    EXPECT_TRUE(model.removeRows(1, 10));
    EXPECT_EQ(announced.seen, QStringList({"remove 1-2"}));
    EXPECT_EQ(rowKeys(model), QStringList({shown.at(0)->Key()}));
    // A, which the model still holds, and the race it never held.
    EXPECT_EQ(storedKeys().size(), 2);

    EXPECT_TRUE(model.clear());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(storedKeys(), QStringList({other->Key()}));

    // Nothing held, nothing deleted.
    announced.seen.clear();
    EXPECT_TRUE(model.clear());
    // A start beyond the last row counts as success with nothing to do, as does clearing an empty
    // model.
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
    // The removal by entity passes the exception on, while removeRows() and the removal by key
    // turn the same failure into false. Callers must be ready for both.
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
                             // The flag is read at each fetch, so the first load succeeds and only
                             // the refresh fails.
                             if (failing)
                                 throw std::runtime_error("store gone");
                             return rows;
                         },
                         true);
    CheckedModel checked(&model);
    ASSERT_EQ(model.rowCount(), 2);

    failing = true;
    // The failure is reported by the return value alone; the exception goes no further than the
    // log. The old rows stay because the new list never arrived.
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
    // These functions change viewRows without a lock, which relies on the announcements arriving
    // on this thread, where viewRows is also read.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            viewRows.insert(row, model.index(row).data(RacesListModel::IdRaceRole).toString());
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        // last is the final removed row itself, whereas erase() stops before its end position,
        // hence the added 1.
        viewRows.erase(viewRows.begin() + first, viewRows.begin() + last + 1);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { viewRows = rowKeys(model); });

    std::atomic<int> failures{0};
    QThread* worker = QThread::create([&] {
        // An exception that left the thread's function would end the whole process, so it is
        // counted here and checked after the thread has finished.
        try {
            EntityList<Race> added;
            for (int i = 0; i < 40; ++i) {
                added.append(model.add(newRace(QStringLiteral("Race %1").arg(i))));
                // Race i - 1 is renamed one step after it was added, and a race is removed two
                // steps after it was added. Race 1 is renamed at step 2 and removed at step 3, so
                // no rename ever meets a race that is already gone.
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
        // A database connection may be used only in the thread that opened it, so the worker gives
        // up its own before it ends. Outside the try block this also happens after a failure.
        Dal_QxORM::removeDatabaseByThread();
    });
    worker->start();
    int reads = 0;
    while (!worker->isFinished()) {
        QCoreApplication::processEvents();
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_TRUE(model.index(row).data(RacesListModel::IdRaceRole).isValid()) << "row " << row;
            // Counted so that the test fails if the worker finished before this thread read a
            // single row, in which case nothing would have been tested.
            ++reads;
        }
    }
    worker->wait();
    delete worker;
    processPostedEvents();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(reads, 0);
    // Compared row by row in model order, so a missing, doubled or misplaced announcement shows up
    // as a difference.
    EXPECT_EQ(viewRows, rowKeys(model));
    QStringList shown = rowKeys(model);
    // The stored keys come sorted, while the rows stand in model order.
    shown.sort();
    EXPECT_EQ(shown, storedKeys());
    // Forty races are added, and every fourth step from 3 to 39 removes one, ten in all.
    EXPECT_EQ(shown.size(), 30);
}

} // namespace
