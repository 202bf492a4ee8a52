// A view on the model's thread names rows as it was shown them. A worker
// thread may have changed the rows since, and the model's thread only learns
// of it when it next touches the model: the row the view named must still
// be the one that is written or deleted.

#include "bizfixture.h"

#include "biz/racesbiz.h"
#include "biz/raceslistmodel.h"

#include <QThread>

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Biz::RacesListModel;

namespace {

class StaleRowTest : public MappingTest
{
protected:
    QStringList storedNames() const
    {
        QStringList names;
        QSqlQuery query = exec(QStringLiteral("SELECT RaceName FROM Races ORDER BY RaceName"));
        while (query.next())
            names.append(query.value(0).toString());
        return names;
    }

    // Runs the work on a thread of its own, with its own connection, and
    // waits for it; the main thread takes no posted event meanwhile.
    static void onWorker(const std::function<void()>& work)
    {
        QThread* worker = QThread::create([&work] {
            work();
            Dal_QxORM::removeDatabaseByThread();
        });
        worker->start();
        worker->wait();
        delete worker;
    }

    static QStringList shownNames(const QAbstractItemModel& model)
    {
        return rowKeys(model, RacesListModel::RaceNameRole);
    }
};

TEST_F(StaleRowTest, TheRowAViewNamesIsTheOneChangedAfterAWorkerRemovedAnEarlierRow)
{
    struct Case {
        const char* name;
        std::function<bool(RacesListModel&)> change;
        QStringList storedAfter;
        QStringList shownAfter;
    };
    const Case cases[] = {
        {"removeRows deletes the row shown as B",
         [](RacesListModel& model) { return model.removeRows(1, 1); },
         {"C"},
         {"C"}},
        {"setData renames the row shown as B",
         [](RacesListModel& model) {
             return model.setData(model.index(1), QStringLiteral("B renamed"), RacesListModel::RaceNameRole);
         },
         {"B renamed", "C"},
         {"B renamed", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Races"));
        RacesListModel model(nullptr, {}, false);
        CheckedModel checked(&model);
        for (const char* name : {"A", "B", "C"})
            model.add(newRace(QString::fromLatin1(name)));
        ASSERT_EQ(shownNames(model), QStringList({"A", "B", "C"}));

        onWorker([&model] { model.remove(model.at(0)); });
        // The view has not been told yet: it still shows A, B, C.
        ASSERT_EQ(shownNames(model), QStringList({"A", "B", "C"}));

        EXPECT_TRUE(c.change(model));
        processPostedEvents();

        EXPECT_EQ(storedNames(), c.storedAfter);
        EXPECT_EQ(shownNames(model), c.shownAfter);
    }
}

// A view that answers a row shown to it by adding one of its own, while the
// rows a worker added are still being shown: every row is announced where
// the view's rows can take it, and the view ends with the stored rows.
TEST_F(StaleRowTest, AChangeMadeWhileTheWorkersChangesAreShownKeepsTheirOrder)
{
    RacesListModel model(nullptr, {}, false);
    CheckedModel checked(&model);
    model.add(newRace("A"));
    bool answered = false;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] {
        if (answered || model.rowCount() != 2)
            return;
        answered = true;
        model.add(newRace("Answer"));
    });

    onWorker([&model] {
        model.add(newRace("B"));
        model.add(newRace("C"));
    });
    processPostedEvents();

    EXPECT_TRUE(answered);
    EXPECT_EQ(shownNames(model), QStringList({"A", "B", "C", "Answer"}));
    QStringList shown = shownNames(model);
    shown.sort();
    EXPECT_EQ(shown, storedNames());
}

} // namespace
