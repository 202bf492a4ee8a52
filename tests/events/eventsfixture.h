#pragma once

#include "../db/dbfixture.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "db/dbsession.h"
#include "events/raweventslistmodel.h"
#include "race/runningrace.h"
#include "sanitizerscale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::RawEventsListModel;

inline QString newEventKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// An event of a kind, on a logical channel, at ticks (none: no time stamp).
inline EventPtr rawEvent(qint64 flag, qlonglong logicalChannel, const boost::optional<qint64>& ticks,
                         const QString& key = newEventKey())
{
    auto event = EventPtr::create(key);
    event->setFlag(flag);
    event->setLogicalChannel(logicalChannel);
    event->setPhysicalChannel(1);
    event->setTicks(ticks);
    return event;
}

// Serves the calling thread's events until the condition holds; false after
// the timeout (longer in a sanitizer build). The buffers live on this thread,
// so it must serve them while other threads put and take.
inline bool serveUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(scaledLimit(timeoutMs)))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A piece of work run on a thread of its own, which says when it is done;
// the thread is waited for when this goes.
class TestThread
{
public:
    explicit TestThread(std::function<void()> work)
        : m_thread(QThread::create([this, work = std::move(work)] {
              work();
              m_done = true;
          }))
    {
        m_thread->start();
    }
    ~TestThread()
    {
        m_thread->wait();
        delete m_thread;
    }
    TestThread(const TestThread&) = delete;
    TestThread& operator=(const TestThread&) = delete;

    bool done() const { return m_done; }

private:
    std::atomic<bool> m_done{false};
    QThread* m_thread;
};

// Six raw-event buffers on the test's thread, installed as the buffers'
// owner for the test's life. What they announce is counted; the questions
// and boxes they ask are answered by the test (by default: left
// unanswered), and what they publish is kept by name.
class TestBufferOwner
{
public:
    TestBufferOwner()
    {
        for (int index = 0; index < UI::EventBufferCount; ++index)
            m_buffers[size_t(index)] = std::make_unique<RawEventsListModel>(nullptr, UI::EventBufferType(index));
        s_current = this;
        RawEventsListModel::setBufferOwner(&s_owner);
    }

    ~TestBufferOwner()
    {
        RawEventsListModel::setBufferOwner(nullptr);
        s_current = nullptr;
    }

    TestBufferOwner(const TestBufferOwner&) = delete;
    TestBufferOwner& operator=(const TestBufferOwner&) = delete;

    RawEventsListModel& buffer(int index) { return *m_buffers[size_t(index)]; }
    // The keys of the events waiting in a buffer, head first.
    QStringList keys(int index)
    {
        QStringList keys;
        for (const EventPtr& event : buffer(index).events())
            keys.append(event->idEvent().toString());
        return keys;
    }

    std::atomic<int> announced{0};
    // Where an announcement goes besides the count, as the application hands
    // it to the program's worker (set before the announcing thread runs).
    std::function<void()> onAnnounce;
    std::atomic<bool> radioTest{false};
    int storeClears = 0;
    // The titles of the questions asked, in order.
    QStringList asked;
    std::function<int(const QString& title)> answerQuestion = [](const QString&) { return 0; };
    std::function<bool(const QString& title)> answerSure = [](const QString&) { return false; };
    // The box sees the model published for it.
    std::function<RawEventsListModel::BoxAnswer(const QString& lineName, const QString& title,
                                                RawEventsListModel* shown)>
        answerBox = [](const QString&, const QString&, RawEventsListModel*) {
            return RawEventsListModel::BoxAnswer{};
        };
    QHash<QString, QPointer<QObject>> published;

private:
    static TestBufferOwner& current() { return *s_current; }

    static RawEventsListModel* bufferOf(int index)
    {
        return index >= 0 && index < UI::EventBufferCount ? current().m_buffers[size_t(index)].get() : nullptr;
    }
    static bool isRadioTest() { return current().radioTest; }
    static void announce()
    {
        ++current().announced;
        if (current().onAnnounce)
            current().onAnnounce();
    }
    static void clearStore() { ++current().storeClears; }
    static int question(const QString& title, const QStringList&, int, int)
    {
        current().asked.append(title);
        return current().answerQuestion(title);
    }
    static bool sure(const QString& title)
    {
        current().asked.append(title);
        return current().answerSure(title);
    }
    static void hideWait() {}
    static QObject* publishedObject(const QString& name) { return current().published.value(name); }
    static void publish(const QString& name, QObject* object) { current().published.insert(name, object); }
    static RawEventsListModel::BoxAnswer box(const QString& lineName, const QString& title, const QStringList&, int)
    {
        current().asked.append(title);
        auto* shown = qobject_cast<RawEventsListModel*>(
            current().published.value(lineName == QLatin1String("ALL LINES")
                                          ? QStringLiteral("LockedRawEventsModelAll")
                                          : QStringLiteral("LockedRawEventsModel") + lineName));
        return current().answerBox(lineName, title, shown);
    }

    static inline TestBufferOwner* s_current = nullptr;
    static inline const RawEventsListModel::BufferOwner s_owner{
        &bufferOf, &isRadioTest,     &announce, &clearStore, &question, &sure,
        &hideWait, &publishedObject, &publish,  &box};

    std::array<std::unique_ptr<RawEventsListModel>, UI::EventBufferCount> m_buffers;
};

// A race file in a temporary folder with one race of the single-start
// configuration, opened as the race of the program.
class EventsRaceTest : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
        raceEntity = Entities::EntityPtr<Entities::Race>::create(QVariant(newEventKey()));
        insertRace(raceEntity->Key());
        openRace();
    }

    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
        race.reset();
        RaceDatabaseTest::TearDown();
    }

    // A running race of the race file, open in the program; recovering when
    // the previous run of the program did not end cleanly.
    void openRace(bool recovering = false)
    {
        race = QSharedPointer<UI::RunningRace>::create(nullptr, raceEntity, false);
        race->setProgramType(UI::RunningRace::SingleStartProgram);
        race->setApplicationState({[recovering] { return recovering; }, {}, {}});
        UI::CoreContext::setOpenRace(race);
    }

    // The file closed as the program leaves it, however it ended, and
    // opened again.
    static void reopenFile()
    {
        Dal_QxORM::closeAllDatabases();
        Dal_QxORM::openPool();
    }

    // Stored events of the race, as many runs of the program leave them,
    // written in one transaction: event i has RowIndex i.
    void storeEvents(int count, const std::function<void(int i, QSqlQuery& insert)>& bindRest = {})
    {
        Dal_QxORM::DbSession session;
        QSqlQuery insert = session.prepareQuery(QStringLiteral(
            "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, "
            "Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < count; ++i) {
            insert.bindValue(0, newEventKey());
            insert.bindValue(1, raceEntity->Key());
            insert.bindValue(2, i);
            insert.bindValue(3, i % 500 + 1);
            insert.bindValue(4, 1);
            insert.bindValue(5, 50000LL * i);
            insert.bindValue(6, 1);
            insert.bindValue(7, i % 2 ? Qiv3Enum::QSTOP : Qiv3Enum::QSTART);
            insert.bindValue(8, i % 2 ? EventFlags::STOP_BIT_FLAG : EventFlags::START_BIT_FLAG);
            insert.bindValue(9, 0);
            if (bindRest)
                bindRest(i, insert);
            session.callQuery(insert);
        }
        session.commit();
    }

    Entities::EntityPtr<Entities::Race> raceEntity;
    QSharedPointer<UI::RunningRace> race;
};

} // namespace Kx::Qiv3::Test
