// How the events list of a race is loaded while the user interface runs
// beside the reading, and the searches it offers.

#include "eventsfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "db/dbmaintenance.h"
#include "events/eventslistmodelex.h"
#include "events/eventsloader.h"

#include <QFile>
#include <QMetaObject>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventsListModelEx;

constexpr int PageSize = EventsListModelEx::PageSize;

class EventsLoading : public EventsRaceTest
{
protected:
    // Runs on this thread in the first pause between two pages.
    template <typename Work>
    void betweenPages(QObject* context, Work work)
    {
        QMetaObject::invokeMethod(context, work, Qt::QueuedConnection);
    }

    // The rows whose event is missing or has another RowIndex.
    static int misplacedRows(const EventsListModelEx& model)
    {
        int misplaced = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const EventPtr event = model.get(row);
            if (!event || event->RowIndex() != row)
                ++misplaced;
        }
        return misplaced;
    }
};

TEST_F(EventsLoading, EventsStoredOutOfListOrderAreListedByTheirRowIndex)
{
    // Row i of the file holds RowIndex 7 i mod n: every index once, the
    // pages of the file each holding a spread of them.
    constexpr int Count = 2 * PageSize + 500;
    storeEvents(Count, [](int i, QSqlQuery& insert) { insert.bindValue(2, (7 * i) % Count); });

    EventsListModelEx model(race.data());

    ASSERT_EQ(model.rowCount(), Count);
    EXPECT_EQ(misplacedRows(model), 0);
    // Row 7 was the second stored (ticks 50000).
    EXPECT_EQ(*model.get(7)->Ticks(), 50000);
}

TEST_F(EventsLoading, AnEventAddedWhileTheListReloadsIsInTheListAtItsRow)
{
    storeEvents(2 * PageSize);
    EventsListModelEx model(race.data());
    ASSERT_EQ(model.rowCount(), 2 * PageSize);

    betweenPages(&model, [&] {
        auto event = EventPtr::create();
        event->setidRace(raceEntity);
        event->setBibNumber(777);
        event->setRun(1);
        event->setLogicalChannel(0);
        event->setPhysicalChannel(1);
        model.add(event);
    });
    ASSERT_TRUE(model.refresh());

    ASSERT_EQ(model.rowCount(), 2 * PageSize + 1);
    EXPECT_EQ(misplacedRows(model), 0);
    EXPECT_EQ(model.get(2 * PageSize)->BibNumber(), 777);
    // The next one follows it rather than taking its place.
    auto next = EventPtr::create();
    next->setidRace(raceEntity);
    EXPECT_EQ(model.add(next)->RowIndex(), 2 * PageSize + 1);
}

TEST_F(EventsLoading, ARaceClosedBetweenPagesIsNotReadFurtherNorItsFileMadeAgain)
{
    storeEvents(2 * PageSize);
    // What closing a race and removing its file does, while the list loads.
    betweenPages(race.data(), [&] {
        race->closeRace();
        Dal_QxORM::closeAllDatabases();
        ASSERT_TRUE(QFile::remove(path()));
    });

    EventsListModelEx model(race.data());

    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(path()));
}

// An empty list grows by whole pages at its end while the file is read,
// each page announced as inserted rows; a list that has rows keeps them for
// its views until the new ones replace them all at once.
TEST_F(EventsLoading, AnEmptyListShowsEachPageAtItsEndAndAFullOneIsReplacedOnce)
{
    EventsListModelEx model(race.data());
    ASSERT_EQ(model.rowCount(), 0);
    constexpr int Count = 2 * PageSize + 500;
    storeEvents(Count);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    ASSERT_TRUE(model.refresh());

    ASSERT_EQ(model.rowCount(), Count);
    EXPECT_EQ(misplacedRows(model), 0);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_GE(inserted.count(), 1);
    int rows = 0;
    for (const QList<QVariant>& insertion : inserted) {
        EXPECT_EQ(insertion.at(1).toInt(), rows) << "appended at the end";
        rows = insertion.at(2).toInt() + 1;
        EXPECT_EQ(rows % PageSize == 0 || rows == Count, true) << "whole pages";
    }
    EXPECT_EQ(rows, Count);

    inserted.clear();
    ASSERT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), Count);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(EventsLoading, ARaceClosedAfterAPageWasShownTakesTheShownRowsBackOut)
{
    EventsListModelEx model(race.data());
    storeEvents(3 * PageSize);
    bool closed = false;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, race.data(), [&] {
        if (std::exchange(closed, true))
            return;
        race->closeRace();
        Dal_QxORM::closeAllDatabases();
        ASSERT_TRUE(QFile::remove(path()));
    });

    EXPECT_FALSE(model.refresh());

    EXPECT_TRUE(closed);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(path()));
}

// Opening a race begins reading its events before the model is made: a
// reading that ended before anyone listened is taken over whole, and what
// was stored after it follows.
TEST_F(EventsLoading, AReadingBegunAheadIsTakenOverWithWhatWasStoredAfterIt)
{
    storeEvents(2 * PageSize + 10);
    auto readAhead = std::make_unique<UI::EventsLoader>(race->idRace(), PageSize);
    readAhead->start();
    while (!readAhead->isDone())
        QThread::msleep(1);
    storeEvents(3, [](int i, QSqlQuery& insert) { insert.bindValue(2, 2 * PageSize + 10 + i); });

    EventsListModelEx model(race.data(), std::move(readAhead));

    ASSERT_EQ(model.rowCount(), 2 * PageSize + 13);
    EXPECT_EQ(misplacedRows(model), 0);
}

TEST_F(EventsLoading, TheListsSearchesApplyTheRacesRulesAndStartFromTheEventGiven)
{
    storeEvents(4, [](int i, QSqlQuery& insert) {
        const qlonglong bibs[] = {3, 3, 3, 0};
        insert.bindValue(3, bibs[i]);
        insert.bindValue(7, 0);
        insert.bindValue(8, i == 1 ? EventFlags::FORERUNNER_FLAG : EventFlags::START_BIT_FLAG);
    });
    EventsListModelEx model(race.data());
    ASSERT_EQ(model.rowCount(), 4);

    // Nothing before the first event: the nearest after it, not the
    // forerunner's.
    EXPECT_EQ(model.findPrevious(QVariant(), 0, 0, 0, model.get(0), 0, 0), model.get(2));
    // Without a bib an event without one is passed over.
    UI::EventFilter filter;
    model.clearFilter(filter, true);
    EXPECT_EQ(model.find(filter, false), model.get(2));
}

} // namespace
} // namespace Kx::Qiv3::Test
