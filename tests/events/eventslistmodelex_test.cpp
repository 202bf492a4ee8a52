/*
 * Exercises the list model of a race's events against a race file: what it stores, what it shows
 * by role, and how it acts on the race around it. A test queues events, opens a model that adds
 * them, and then checks the result through the model, by SQL on the Events table, or both. The
 * race and its file outlast the models, so a second opening shows what was really stored. Settings
 * that count at opening, such as the program type, are made before the model is opened. Further
 * tests cover the recovery of unassigned events, sending to linked devices, the highest lap and
 * forerunners.
 */
#include "eventsfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "devices/qivnet.h"
#include "events/eventslistmodelex.h"
#include "madeoutputs.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QMutex>
#include <QSignalSpy>
#include <QThreadPool>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <utility>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventsListModelEx;
using Roles = EventsListModelEx::Roles;

constexpr qint64 Owner = EventFlags::OWNER_FLAG;
constexpr qint64 FromApp = EventFlags::FROM_APP_FLAG;

// Ticks follow the bib, so bib 3 gets 3000 and bib 0 gets 0. The race and the key stay unset:
// openModel or ofThisRace fills in the race before the event is added, and add makes a key where
// none was given.
EventPtr newEvent(qlonglong bib, qlonglong run, qlonglong logicalChannel, qint64 flag = 0)
{
    auto event = EventPtr::create();
    event->setBibNumber(bib);
    event->setRun(run);
    event->setLogicalChannel(logicalChannel);
    event->setPhysicalChannel(1);
    event->setTicks(qint64(1000) * bib);
    event->setFlag(flag);
    return event;
}

class EventsModelTest : public EventsRaceTest
{
protected:
    // The caller owns the model. A bare openModel() whose result is dropped still writes the
    // queued events and then destroys the model, which is how some tests fill the file before the
    // opening they look at.
    std::unique_ptr<EventsListModelEx> openModel()
    {
        auto model = std::make_unique<EventsListModelEx>(race.data());
        // The exchange leaves pendingAdds empty while the old list is walked, so a second
        // openModel in the same test adds nothing and shows what the file holds.
        for (EventPtr& event : std::exchange(pendingAdds, {})) {
            event->setidRace(raceEntity);
            model->add(event);
        }
        return model;
    }

    // The pointer is shared, so this changes the caller's event too. It is returned so that the
    // call can stand inside add().
    EventPtr ofThisRace(EventPtr event) const
    {
        event->setidRace(raceEntity);
        return event;
    }

    // Events added by the next model opened, as earlier runs left them.
    QVector<EventPtr> pendingAdds;

    // The stored value of a column of the event with the RowIndex.
    QVariant stored(const char* column, int rowIndex) const
    {
        // SQL cannot bind a column name, so the name is put into the text, while the row number is
        // bound. The value comes from the file and not from the model's memory, so it proves that
        // a change was stored.
        return scalar(QStringLiteral("SELECT %1 FROM Events WHERE RowIndex = ?").arg(QLatin1String(column)),
                      {rowIndex});
    }
};

// --- Several threads at once ---

TEST_F(EventsModelTest, StaysAConsistentModelWhileAWorkerAddsAndUpdatesAndAReaderSearches)
{
    constexpr int Count = 1500;
    const std::unique_ptr<EventsListModelEx> model = openModel();
    LogCapture log;
    // In Warning mode the tester logs a broken model rule and lets the test go on, so the captured
    // messages are searched for FAIL at the end. The log is declared before the tester and
    // therefore outlives it.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);

    TestThread writer([&] {
        for (int i = 0; i < Count; ++i) {
            const EventPtr added = model->add(ofThisRace(newEvent(i % 50 + 1, 1, i % 2 ? Qiv3Enum::QSTOP : 0)));
            // Changes the event before the newest one, so updates fall between adds. At i = 5 the
            // remainder is 2, and row 4, added with bib 5, becomes 1005.
            if (i % 3 == 2) {
                // A listed event is changed on a copy: the reader may be reading it.
                const EventPtr earlier = Entities::copyOf(*model->get(i - 1));
                earlier->setBibNumber(earlier->BibNumber() + 1000);
                model->update(earlier);
            }
        }
    });
    // Counted on the reader's thread and read on the test's thread, hence atomic. It takes both
    // kinds of error: a row whose RowIndex is not its position, and a last row that now holds an
    // event with another key.
    std::atomic<int> misplaced{0};
    TestThread reader([&] {
        // The reader goes on until the writer is done, so the wait for the reader below covers
        // both threads.
        while (!writer.done()) {
            const QVector<EventPtr> snapshot = model->events();
            for (int row = 0; row < snapshot.size(); ++row) {
                if (snapshot.at(row)->RowIndex() != row)
                    ++misplaced;
            }
            // The result of find is not looked at. The search is here to go through the list while
            // the writer changes it; the seventh event added already has bib 7.
            UI::EventFilter filter;
            model->clearFilter(filter, true);
            filter.bibNumber = 7;
            model->find(filter, true);
            // The row holds the same event, or the copy that replaced it.
            if (!snapshot.isEmpty()) {
                const EventPtr last = model->getEventByRowIndex(snapshot.size() - 1);
                if (!last || last->Key() != snapshot.last()->Key())
                    ++misplaced;
            }
        }
    });
    ASSERT_TRUE(serveUntil([&] { return reader.done(); }));
    // The writer's last change may still wait in the queue that brings the
    // views up to date: the model's thread serves it before the views are read.
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), Count);

    EXPECT_EQ(misplaced.load(), 0);
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    for (int row = 0; row < Count; ++row) {
        ASSERT_EQ(model->data(model->index(row), Roles::RowIndexRole), QVariant(qlonglong(row)));
        // Repeats the writer's arithmetic. Row 4 was changed: 4 % 50 + 1 + 1000 = 1005. Row 50 was
        // not, and starts the bibs again at 1.
        const qlonglong bib = row % 50 + 1 + (row % 3 == 1 ? 1000 : 0);
        ASSERT_EQ(model->data(model->index(row), Roles::BibNumberRole), QVariant(bib)) << row;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toInt(), Count);
    // Unchanged bibs end at 50, so a bib above 1000 marks an updated row: one in three, 1500 / 3 =
    // 500. This shows that the updates reached the file and not just the list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE BibNumber > 1000")).toInt(), Count / 3);
}

// --- Roles ---

struct RoleCase
{
    // Does two jobs: it describes the case, and its first word must be the role's name in
    // roleNames(). "BibNumber -1 shows nothing" is checked as "BibNumber".
    const char* name;
    int role;
    // Changes the event before it is stored. It may be empty, and then the event keeps bib 0, run
    // 1 and channel 0.
    std::function<void(Entities::Event&)> arrange;
    QVariant expected;
};

std::ostream& operator<<(std::ostream& out, const RoleCase& c)
{
    return out << c.name;
}

class EventsModelRoles : public EventsModelTest, public ::testing::WithParamInterface<RoleCase>
{
};

// The event under test is added second, behind a filler with bib 3, so that a role mixing up the
// two rows or the two ways of counting is noticed: its Index is 2 while its RowIndex is 1. The
// first opening writes both events and is dropped; the second one has to load them.
TEST_P(EventsModelRoles, ShowTheEventsFieldsByTheirRules)
{
    const RoleCase& c = GetParam();
    EventPtr event = newEvent(0, 1, 0);
    if (c.arrange)
        c.arrange(*event);
    pendingAdds = {newEvent(3, 1, 0), event};
    openModel();
    // Read back from the race file, as a later opening of the race shows it.
    const std::unique_ptr<EventsListModelEx> model = openModel();
    EXPECT_EQ(model->data(model->index(1), c.role), c.expected);
    EXPECT_EQ(model->roleNames().value(c.role), QByteArray(c.name).split(' ').first());
}

// A QVariant without a value, which is not the same as one holding 0. It keeps apart bib 0, which
// is shown as 0, and bib -1, which is shown as nothing.
const QVariant Invalid;

// In the flag case 0x180000000 has bits 31 and 32 set. The role gives the low 32 bits as an
// unsigned number, so bit 32 is dropped and bit 31 comes out as 2147483648 and not as a negative
// value. The tests are named by index because GoogleTest does not accept the spaces in the case
// names.
INSTANTIATE_TEST_SUITE_P(
    Table, EventsModelRoles,
    ::testing::Values(
        RoleCase{"Index of the second row", Roles::IndexRole, {}, 2},
        RoleCase{"idEvent", Roles::IdEventRole, [](Entities::Event& e) { e.setidEvent(QStringLiteral("k-1")); },
                 QStringLiteral("k-1")},
        RoleCase{"RowIndex", Roles::RowIndexRole, {}, qlonglong(1)},
        RoleCase{"BibNumber 0 shows 0", Roles::BibNumberRole, {}, qlonglong(0)},
        RoleCase{"BibNumber -1 shows nothing", Roles::BibNumberRole, [](Entities::Event& e) { e.setBibNumber(-1); },
                 Invalid},
        RoleCase{"Run", Roles::RunRole, {}, qlonglong(1)},
        RoleCase{"PhysicalChannel -1 shows nothing", Roles::PhysicalChannelRole,
                 [](Entities::Event& e) { e.setPhysicalChannel(-1); }, Invalid},
        RoleCase{"LogicalChannel", Roles::LogicalChannelRole,
                 [](Entities::Event& e) { e.setLogicalChannel(Qiv3Enum::QSTOP); }, qlonglong(65535)},
        RoleCase{"Ticks absent", Roles::TicksRole, [](Entities::Event& e) { e.setTicks(boost::none); }, Invalid},
        RoleCase{"Ticks", Roles::TicksRole, [](Entities::Event& e) { e.setTicks(123456789); }, qlonglong(123456789)},
        RoleCase{"Penalty", Roles::PenaltyRole, [](Entities::Event& e) { e.setPenalty(4.5); }, 4.5},
        RoleCase{"Flag bit 31 unsigned", Roles::FlagRole,
                 [](Entities::Event& e) { e.setFlag(qint64(0x180000000LL)); }, qlonglong(2147483648LL)},
        RoleCase{"Extra absent", Roles::ExtraRole, {}, Invalid},
        RoleCase{"Extra", Roles::ExtraRole, [](Entities::Event& e) { e.setExtra(QStringLiteral("note")); },
                 QStringLiteral("note")},
        RoleCase{"DeviceId", Roles::DeviceIdRole, [](Entities::Event& e) { e.setDeviceId(9); }, qlonglong(9)},
        RoleCase{"X", Roles::XRole, [](Entities::Event& e) { e.setX(45.25); }, 45.25},
        RoleCase{"idSync absent", Roles::IdSyncRole, {}, Invalid},
        RoleCase{"DeviceType", Roles::DeviceTypeRole, [](Entities::Event& e) { e.setDeviceType(QStringLiteral("T")); },
                 QStringLiteral("T")}),
    [](const ::testing::TestParamInfo<RoleCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

// The race's key comes from the race and is the same for its rows. Neither a role number past the
// known ones nor a row past the end is an error: both give an invalid value.
TEST_F(EventsModelTest, TheRaceRoleGivesTheRaceKeyAndUnknownRolesNothing)
{
    pendingAdds = {newEvent(3, 1, 0)};
    const std::unique_ptr<EventsListModelEx> model = openModel();
    EXPECT_EQ(model->data(model->index(0), Roles::IdRaceRole), QVariant(raceEntity->Key()));
    EXPECT_EQ(model->roleNames().value(Roles::IdRaceRole), QByteArray("idRace"));
    EXPECT_FALSE(model->data(model->index(0), Roles::IdRaceRole + 1).isValid());
    EXPECT_FALSE(model->data(model->index(1), Roles::IndexRole).isValid());
}

// Writing the value already held succeeds without a dataChanged signal. A null bib is stored as
// -1, which the role then shows as nothing.
TEST_F(EventsModelTest, EditingAChannelFieldKeepsAnEqualValueAndStoresNullAsEmpty)
{
    pendingAdds = {newEvent(3, 1, 0)};
    const std::unique_ptr<EventsListModelEx> model = openModel();
    const QModelIndex row = model->index(0);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(model->setData(row, 3, Roles::BibNumberRole));
    EXPECT_EQ(changed.count(), 0) << "the same bib is not stored again";
    EXPECT_TRUE(model->setData(row, QVariant(), Roles::BibNumberRole));
    EXPECT_EQ(stored("BibNumber", 0), QVariant(qlonglong(-1)));
    EXPECT_FALSE(model->data(row, Roles::BibNumberRole).isValid());
    EXPECT_TRUE(model->setData(row, 12, Roles::BibNumberRole));
    EXPECT_EQ(stored("BibNumber", 0), QVariant(qlonglong(12)));
    EXPECT_TRUE(model->setData(row, 77, Roles::TicksRole));
    EXPECT_EQ(stored("Ticks", 0), QVariant(qlonglong(77)));
    // Three writes changed something: null, 12 and the ticks 77. The equal bib 3 at the start
    // added no signal.
    EXPECT_EQ(changed.count(), 3);

    // Index follows from the row's position and cannot be written. Row 3 does not exist, so its
    // index is invalid and the write is refused.
    EXPECT_FALSE(model->setData(row, 5, Roles::IndexRole));
    EXPECT_FALSE(model->setData(model->index(3), 5, Roles::BibNumberRole));
}

// A field without a value is left out of the map, so a caller tests for the name and not for null.
// Rows outside the list give an empty map. For updates the event is found by its idEvent and not
// by a row, so an unknown key is refused.
TEST_F(EventsModelTest, TheObjectOfARowHoldsItsFieldsWithAValue)
{
    EventPtr untimed = newEvent(4, 1, 0);
    untimed->setTicks(boost::none);
    pendingAdds = {untimed};
    const std::unique_ptr<EventsListModelEx> model = openModel();

    const QVariantMap object = model->getQmlObject(0);
    EXPECT_EQ(object.value(QStringLiteral("BibNumber")), QVariant(qlonglong(4)));
    EXPECT_EQ(object.value(QStringLiteral("Index")), QVariant(1));
    EXPECT_FALSE(object.contains(QStringLiteral("Ticks")));
    EXPECT_TRUE(model->getQmlObject(1).isEmpty());
    EXPECT_TRUE(model->getQmlObject(-1).isEmpty());

    EXPECT_FALSE(model->updateQmlObject({{"idEvent", newEventKey()}, {"BibNumber", 5}}));
    EXPECT_TRUE(model->updateQmlObject({{"idEvent", untimed->idEvent()}, {"BibNumber", 5}}));
    EXPECT_EQ(stored("BibNumber", 0), QVariant(qlonglong(5)));
    EXPECT_EQ(model->get(0)->BibNumber(), 5);
}

// --- Loading ---

TEST_F(EventsModelTest, ARaceOfAHundredThousandEventsIsLoadedInPages)
{
    // The stored ticks lie 50000 apart, so row 3 must hold 150000. A page that is skipped, read
    // twice or put in the wrong order shows up as misplaced rows.
    constexpr int Count = 100000;
    storeEvents(Count);
    const std::unique_ptr<EventsListModelEx> model = openModel();

    ASSERT_EQ(model->rowCount(), Count);
    int misplaced = 0;
    for (int row = 0; row < Count; ++row) {
        const EventPtr event = model->get(row);
        if (!event || event->RowIndex() != row || *event->Ticks() != 50000LL * row)
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
    // Compares pointers: both ways of looking up the last row must give the same event object. One
    // row further there is no event, and the pointer is null.
    EXPECT_EQ(model->getEventByRowIndex(Count - 1), model->get(Count - 1));
    EXPECT_FALSE(model->getEventByRowIndex(Count));

    // The next event is the next row.
    const EventPtr added = model->add(ofThisRace(newEvent(1, 1, 0)));
    EXPECT_EQ(added->RowIndex(), Count);
}

// --- Recovery after an unclean shut-down ---

class EventsRecovery : public EventsModelTest
{
protected:
    // What an unclean end leaves: events that no athlete was given yet
    // (bib 0) among assigned and void ones.
    void leaveUncleanRace()
    {
        struct Stored
        {
            qlonglong bib;
            qlonglong channel;
            qint64 flag;
        };
        // An event goes back to a buffer if it has bib 0, is neither annulled nor skipped, and is
        // a start, stop or lap. Rows 0 and 5, 2 and 8, and 4 meet this. The position in this list
        // becomes the RowIndex, and the tests name the rows by it.
        const QVector<Stored> events = {
            {0, 0, EventFlags::START_BIT_FLAG},                                     // 0 back to start
            {5, 0, EventFlags::START_BIT_FLAG},                                     // 1 assigned
            {0, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG},                         // 2 back to stop
            {0, 0, EventFlags::START_BIT_FLAG | EventFlags::ANN_FLAG},              // 3 annulled
            {0, 2, EventFlags::LAP_BIT_FLAG},                                       // 4 back to lap
            {0, 0, EventFlags::START_BIT_FLAG},                                     // 5 back to start
            {0, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG | EventFlags::SKIPPED_FLAG}, // 6 skipped
            {0, Qiv3Enum::QAUX, EventFlags::AUX_BIT_FLAG},                          // 7 no buffer
            {0, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG},                         // 8 back to stop
        };
        // The values are set by their position in the insert that storeEvents prepares: 3 is the
        // bib, 7 the logical channel, 8 the flag. These numbers must follow a change in the order
        // of its columns.
        storeEvents(events.size(), [&](int i, QSqlQuery& insert) {
            insert.bindValue(3, events[i].bib);
            insert.bindValue(7, events[i].channel);
            insert.bindValue(8, events[i].flag);
        });
        reopenFile();
    }

    // The ticks of the events waiting in a buffer, head first.
    QList<qint64> waiting(int index)
    {
        QList<qint64> ticks;
        for (const EventPtr& event : owner.buffer(index).events())
            ticks.append(*event->Ticks());
        return ticks;
    }

    // The times storeEvents gives by default, so row 5 has 250000. Comparing times shows which
    // stored row a waiting event came from.
    static qint64 ticksOf(int rowIndex) { return 50000LL * rowIndex; }

    TestBufferOwner owner;
};

TEST_F(EventsRecovery, UnassignedEventsWaitAgainInTheirBuffersInTimeOrder)
{
    leaveUncleanRace();
    // Already waiting when the race opens: it comes after the recovered.
    owner.buffer(UI::START_EVENTS_BUFFER).add(rawEvent(EventFlags::START_BIT_FLAG, 0, 999999999));
    openRace(true);
    const std::unique_ptr<EventsListModelEx> model = openModel();

    // Recovered events go in front of the one that was already waiting, and keep their own time
    // order: 0, 250000, then 999999999.
    EXPECT_EQ(waiting(UI::START_EVENTS_BUFFER), (QList<qint64>{ticksOf(0), ticksOf(5), 999999999}));
    EXPECT_EQ(waiting(UI::STOP_EVENTS_BUFFER), (QList<qint64>{ticksOf(2), ticksOf(8)}));
    EXPECT_EQ(waiting(UI::LAP_EVENTS_BUFFER), QList<qint64>{ticksOf(4)});
    const EventPtr lap = owner.buffer(UI::LAP_EVENTS_BUFFER).getEventAt(0);
    EXPECT_EQ(lap->LogicalChannel(), 2);
    EXPECT_EQ(lap->PhysicalChannel(), 1);
    EXPECT_EQ(lap->Flag(), 0) << "a new event with only its time and channels";
    for (int index = UI::LOCKED_START_EVENTS_BUFFER; index < UI::EventBufferCount; ++index)
        EXPECT_TRUE(owner.buffer(index).empty());

    // The stored ones are annulled, in the file and in the list.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT RowIndex FROM Events WHERE Flag & 32 ORDER BY RowIndex")),
              "0\n2\n3\n4\n5\n7\n8");
    // Flag 32 is the annulled bit. Row 3 had it before, and row 7 gets it although no buffer takes
    // it. Row 1 has a bib and row 6 is skipped, so both stay as they were.
    EXPECT_TRUE(model->get(0)->hasFlag(EventFlags::ANN_FLAG));
    EXPECT_FALSE(model->get(1)->hasFlag(EventFlags::ANN_FLAG));
    EXPECT_EQ(model->rowCount(), 9);

    // Opened again, nothing comes back twice.
    RawEventsListModel::clearAllEvents();
    // The buffers were emptied first, so the count shows what this second opening puts in. The
    // stored events are annulled by now and no longer qualify, which gives 0.
    const std::unique_ptr<EventsListModelEx> again = openModel();
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 0);
}

// The argument of openRace tells whether the last end was unclean. The second half opens with true
// and still recovers nothing, because of the program type alone. The single annulled event counted
// at the end is row 3, which was stored that way.
TEST_F(EventsRecovery, NothingComesBackAfterACleanEndOrInAPcOnlineRace)
{
    leaveUncleanRace();
    openRace(false);
    openModel();
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 0);

    openRace(true);
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    openModel();
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT COUNT(*) FROM Events WHERE Flag & 32")), "1");
}

// --- Adding and updating ---

TEST_F(EventsModelTest, AddedEventsAreTheNextRowsWithKeysOfTheirOwn)
{
    const std::unique_ptr<EventsListModelEx> model = openModel();
    const EventPtr first = model->add(ofThisRace(newEvent(1, 1, 0)));
    EventPtr keyed = ofThisRace(newEvent(2, 1, 0));
    keyed->setidEvent(QStringLiteral("given-key"));
    const EventPtr second = model->add(keyed);

    EXPECT_EQ(first->RowIndex(), 0);
    EXPECT_EQ(second->RowIndex(), 1);
    // 36 characters is the length of a UUID written with hyphens and without braces. A key set by
    // the caller is kept as it is.
    EXPECT_EQ(first->idEvent().toString().size(), 36);
    EXPECT_EQ(second->idEvent().toString(), QStringLiteral("given-key"));
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT RowIndex, BibNumber FROM Events ORDER BY RowIndex")), "0|1\n1|2");
}

// The key is already in the table, so the insert fails and add throws. No row may be announced
// before the insert has worked, and the failed event must not use up a row number: the next one
// gets RowIndex 1, without a gap.
TEST_F(EventsModelTest, AFailedAddLeavesTheListAsItWas)
{
    const std::unique_ptr<EventsListModelEx> model = openModel();
    const EventPtr first = model->add(ofThisRace(newEvent(1, 1, 0)));
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    EventPtr sameKey = ofThisRace(newEvent(2, 1, 0));
    sameKey->setidEvent(first->idEvent());

    EXPECT_ANY_THROW(model->add(sameKey));
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model->add(ofThisRace(newEvent(3, 1, 0)))->RowIndex(), 1);
}

struct OriginCase
{
    const char* name;
    int programType;
    qlonglong bib;
    qint64 flag;
    // Whether LastModifiedDate is set, both on the event returned and in the file.
    bool stamped;
    bool sent;
    bool phoneAppTold;
};

std::ostream& operator<<(std::ostream& out, const OriginCase& c)
{
    return out << c.name;
}

class EventsModelOrigin : public EventsModelTest, public ::testing::WithParamInterface<OriginCase>
{
};

// An event with the owner flag alone is stamped and sent. One that came from the phone app is
// passed on to the link but not told to the app again, and one from another device, with flag 0,
// is not sent back to the link. In the single start program an event without a bib is held back
// unless it is a bib exchange.
TEST_P(EventsModelOrigin, OwnEventsAreStampedAndSentAndThePhoneAppToldOfNews)
{
    const OriginCase& c = GetParam();
    race->setProgramType(c.programType);
    race->setNet(std::make_unique<UI::QivNet>(race.data()));
    UI::linkOf(*race)->setIsActive(true);
    const std::unique_ptr<EventsListModelEx> model = openModel();
    QMutex sentMutex;
    QStringList sent;
    // The signal may be emitted on a thread of the pool. With a direct connection the lambda runs
    // on that same thread, so the text is there once the pool is done, without an event loop, and
    // the list needs the mutex.
    QObject::connect(model.get(), &EventsListModelEx::netDataReady, model.get(), [&](const QString& text) {
        QMutexLocker lock(&sentMutex);
        sent.append(text);
    }, Qt::DirectConnection);
    QSignalSpy phoneApp(model.get(), &EventsListModelEx::btDataReady);

    const EventPtr added = model->add(ofThisRace(newEvent(c.bib, 1, 0, c.flag)));
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_EQ(added->LastModifiedDate() != 0, c.stamped);
    EXPECT_EQ(stored("LastModifiedDate", 0).toLongLong() != 0, c.stamped);
    QMutexLocker lock(&sentMutex);
    EXPECT_EQ(sent.size(), c.sent ? 1 : 0);
    if (c.sent) {
        EXPECT_TRUE(sent.first().contains(added->idEvent().toString()));
    }
    EXPECT_EQ(phoneApp.count(), c.phoneAppTold ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Origins, EventsModelOrigin,
    ::testing::Values(
        OriginCase{"own event", UI::RunningRace::SwimmingProgram, 4, Owner, true, true, true},
        OriginCase{"from the phone app", UI::RunningRace::SwimmingProgram, 4, Owner | FromApp, false, true, false},
        OriginCase{"from another device", UI::RunningRace::SwimmingProgram, 4, 0, false, false, true},
        OriginCase{"single start without bib", UI::RunningRace::SingleStartProgram, 0, Owner, true, false, true},
        OriginCase{"single start without bib, bib exchange", UI::RunningRace::SingleStartProgram, 0,
                   Owner | EventFlags::BIB_SWAP_FLAG, true, true, true},
        OriginCase{"group start with bib", UI::RunningRace::GroupStartProgram, 8, Owner, true, true, true}),
    [](const ::testing::TestParamInfo<OriginCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

// The counterpart of the sending cases: the race has a net object and the event is the race's own,
// but the link was never made active, so nothing goes out.
TEST_F(EventsModelTest, NoLinkNoSend)
{
    race->setNet(std::make_unique<UI::QivNet>(race.data()));
    const std::unique_ptr<EventsListModelEx> model = openModel();
    QSignalSpy sent(model.get(), &EventsListModelEx::netDataReady);
    model->add(ofThisRace(newEvent(4, 1, 0, Owner)));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(sent.count(), 0);
}

struct LapCase
{
    const char* name;
    // 0 stands for every run, so a lap of run 7 counts there.
    uint currentRun;
    qlonglong run;
    qlonglong channel;
    qint64 flag;
    uint expectedMaxLap;
};

// The logical channel is the lap number, so an event on channel 5 in the current run raises the
// highest lap from 3 to 5. It never goes down: lap 2 leaves 3. The stop channel is 65535 and must
// not be taken for a lap, and annulled events do not count.
TEST_F(EventsModelTest, TheHighestLapFollowsLapsOfTheCurrentRun)
{
    for (const LapCase& c : {LapCase{"other run", 2, 1, 5, 0, 3}, LapCase{"current run", 2, 2, 5, 0, 5},
                             LapCase{"lower lap", 2, 2, 2, 0, 3}, LapCase{"annulled", 2, 2, 6, EventFlags::ANN_FLAG, 3},
                             LapCase{"every run", 0, 7, 4, 0, 4}, LapCase{"stop", 2, 2, Qiv3Enum::QSTOP, 0, 3}}) {
        race->setCurrentRun(c.currentRun);
        const std::unique_ptr<EventsListModelEx> model = openModel();
        // Set after the opening, since the file still holds the events of the earlier cases and
        // the model may have begun with another value. The spy comes later still and so counts
        // just the change made by add.
        model->setMaxLap(3);
        QSignalSpy changed(model.get(), &EventsListModelEx::maxLapChanged);
        model->add(ofThisRace(newEvent(1, c.run, c.channel, c.flag)));
        EXPECT_EQ(model->maxLap(), c.expectedMaxLap) << c.name;
        EXPECT_EQ(changed.count(), c.expectedMaxLap != 3 ? 1 : 0) << c.name;
    }
}

// The highest lap is worked out from the stored events of the current run. Run 2 has laps 2 and 7,
// but 7 is annulled, so the model opens with 2. A change to run 1 makes the open model work it out
// again and gives 4.
TEST_F(EventsModelTest, TheHighestLapIsTheStoredOneOfTheRunOnOpeningAndOnARunChange)
{
    pendingAdds = {newEvent(1, 1, 4, EventFlags::LAP_BIT_FLAG), newEvent(1, 2, 2, EventFlags::LAP_BIT_FLAG),
                   newEvent(1, 2, 7, EventFlags::LAP_BIT_FLAG | EventFlags::ANN_FLAG)};
    openModel();
    race->setCurrentRun(2);
    race->openRace(QString(), false);
    const std::unique_ptr<EventsListModelEx> model = openModel();
    EXPECT_EQ(model->maxLap(), 2u);
    race->setCurrentRun(1);
    EXPECT_EQ(model->maxLap(), 4u);
}

// Switching forerunners on marks nothing; switching them off marks the forerunner's event as used,
// in the list and in the file. The ordinary event in row 1 stays unmarked.
TEST_F(EventsModelTest, SwitchingForerunnersOffUsesUpTheirEvents)
{
    pendingAdds = {newEvent(1, 1, 0, EventFlags::FORERUNNER_FLAG), newEvent(2, 1, 0)};
    const std::unique_ptr<EventsListModelEx> model = openModel();
    race->setIsForerunnerEnabled(true);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT COUNT(*) FROM Events WHERE Flag & %1").arg(EventFlags::USED_FORERUNNER_FLAG)),
              "0");
    race->setIsForerunnerEnabled(false);
    EXPECT_TRUE(model->get(0)->hasFlag(EventFlags::USED_FORERUNNER_FLAG));
    EXPECT_FALSE(model->get(1)->hasFlag(EventFlags::USED_FORERUNNER_FLAG));
    // Here "0" is the RowIndex of the one marked event, not a count as in the query above.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT RowIndex FROM Events WHERE Flag & %1").arg(EventFlags::USED_FORERUNNER_FLAG)),
              "0");
}

} // namespace
} // namespace Kx::Qiv3::Test
