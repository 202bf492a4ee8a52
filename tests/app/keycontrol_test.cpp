/*
 * Tests how keys are queued and posted by the key emitter, and how the key control turns the keys
 * of a field into a number, a time or a text. An entry blocks its thread until a key, a time-out
 * or a quit ends it, so most cases run it on a worker through EntryThread while the test's thread
 * plays the user on a ScriptedField. Such a case starts the entry, waits until the field is
 * active, sends keys, and reads the result only after finished().
 */
#include "applicationfixture.h"
#include "scriptedfield.h"

#include "app/application.h"
#include "app/keycontrol.h"
#include "app/keyemitter.h"
#include "app/timersoftware.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "race/runningrace.h"

#include "testsupport.h"

#include <QKeyEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace Kx::Qiv3::Test {
namespace {

using UI::KeyControl;
using UI::KeyEmitter;

// The application object, for the cases that use its key emitter or its
// open race.
class ApplicationHolder
{
public:
    // Sets the global application instance, which a case reaches through UI::applicationInstance.
    // Create the holder before an entry that uses it, so that the entry is destroyed first.
    ApplicationHolder()
    {
        UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
    }
    // The instance is dropped before the members below are destroyed, so the settings store and
    // the directory outlive this reference to it. Later cases then start without an application
    // object.
    ~ApplicationHolder() { UI::applicationInstance.reset(); }

private:
    OwnSettingsStore m_settings;
    QTemporaryDir m_dir;
};
// How long an entry that should go on waiting is watched.
constexpr int StillWaitingMs = 150;

// --- Key emitter ---

// What an object received: the key events posted to it, in order.
class KeyRecorder : public QObject
{
public:
    struct Received
    {
        QEvent::Type type;
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        quint32 nativeScanCode;
    };

    // With an object given, the recorder listens as its event filter. Without one, it is the
    // receiver itself and records in event().
    explicit KeyRecorder(QObject* watched = nullptr)
    {
        if (watched)
            watched->installEventFilter(this);
    }

    // Returning false lets the watched object handle the event as usual; the recorder only
    // listens.
    bool eventFilter(QObject*, QEvent* event) override
    {
        record(event);
        return false;
    }
    bool event(QEvent* event) override
    {
        record(event);
        return QObject::event(event);
    }

    QList<Received> events;

private:
    // Copies the values out, because Qt deletes a posted event once it has been delivered. Events
    // other than key presses and releases are skipped.
    void record(QEvent* event)
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return;
        auto* key = static_cast<QKeyEvent*>(event);
        events.append({event->type(), key->key(), key->text(), key->modifiers(), key->nativeScanCode()});
    }
};

std::vector<int> keysOf(const KeyRecorder& recorder, QEvent::Type type)
{
    std::vector<int> keys;
    for (const KeyRecorder::Received& received : recorder.events) {
        if (received.type == type)
            keys.push_back(received.key);
    }
    return keys;
}

class KeyEmitterQueue : public ::testing::Test
{
protected:
    // Takes back the fixed ticks a case may have set, so that they do not carry over into the next
    // one.
    void TearDown() override { UI::Clock::reset(); }
    KeyEmitter emitter;
};

TEST_F(KeyEmitterQueue, GivesKeysOldestFirstAndTakesBackAReturnedKey)
{
    // 0 is the answer of an empty queue, not a key.
    EXPECT_EQ(emitter.takeKey(), 0);
    emitter.addKey(Qt::Key_1);
    emitter.addKey(Qt::Key_2);
    // A returned key goes to the front: Escape comes out before 1 and 2, which were queued
    // earlier.
    emitter.putBackKey(Qt::Key_Escape);
    EXPECT_EQ(emitter.takeKey(), int(Qt::Key_Escape));
    EXPECT_EQ(emitter.takeKey(), int(Qt::Key_1));
    emitter.putBackKey(Qt::Key_1);
    EXPECT_EQ(emitter.takeKey(), int(Qt::Key_1));
    EXPECT_EQ(emitter.takeKey(), int(Qt::Key_2));
    EXPECT_EQ(emitter.takeKey(), 0);
}

TEST_F(KeyEmitterQueue, KnowsWhetherADigitWaits)
{
    emitter.addKey(Qt::Key_F1);
    EXPECT_FALSE(emitter.isContainingNumbers());
    emitter.addKey(Qt::Key_9);
    EXPECT_TRUE(emitter.isContainingNumbers());
    // Clearing removes the waiting F1 as well as the digit, hence the 0 below.
    emitter.clearKeys();
    EXPECT_FALSE(emitter.isContainingNumbers());
    EXPECT_EQ(emitter.takeKey(), 0);
}

TEST_F(KeyEmitterQueue, KeyTimeoutCountsFromTheLastQueuedKey)
{
    // Fixed ticks make the limit exact: after 99 the time-out has not elapsed, after one more it
    // has.
    UI::Clock::setFixedTicks(100 * qint64(UI::DateTime::QSEC1));
    EXPECT_TRUE(emitter.isKeyTimeoutElapsed(100)) << "no key yet";
    emitter.addKey(Qt::Key_5);
    EXPECT_FALSE(emitter.isKeyTimeoutElapsed(100));
    UI::Clock::advance(99);
    EXPECT_FALSE(emitter.isKeyTimeoutElapsed(100));
    UI::Clock::advance(1);
    EXPECT_TRUE(emitter.isKeyTimeoutElapsed(100));
    emitter.addKey(Qt::Key_6);
    // The clock now stands before the time of the last key. That counts as elapsed, so a clock set
    // back cannot leave the caller waiting for it to catch up.
    UI::Clock::advance(-1000);
    EXPECT_TRUE(emitter.isKeyTimeoutElapsed(100)) << "the clock went back";
}

TEST_F(KeyEmitterQueue, ReadsPortableKeyNames)
{
    // The number is the value of Qt::Key_F1, 0x01000030, written out.
    EXPECT_EQ(emitter.getKeyFromString(QStringLiteral("F1")), 16777264);
    EXPECT_EQ(emitter.getKeyFromString(QStringLiteral("5")), int(Qt::Key_5));
    EXPECT_EQ(emitter.getKeyFromString(QString()), 0);
}

// Without the application object the receiver, or the focus object, gets
// the events.
TEST(KeyEmitterPosting, PostsPressThenReleaseWithTheKeyTextAndModifiers)
{
    KeyEmitter emitter;
    KeyRecorder receiver;
    // The two true flags arrive as Alt and Shift, and 42 as the native scan code. The second call
    // leaves them all at their defaults.
    emitter.emitKey(Qt::Key_5, &receiver, true, true, false, 42);
    emitter.emitKey(Qt::Key_F2, &receiver);
    // The events are posted, not sent, so nothing is recorded until the event loop runs.
    QCoreApplication::processEvents();
    // Two keys with a press and a release each. The text travels with the press; the release of
    // the 5 has none.
    ASSERT_EQ(receiver.events.size(), 4);
    const KeyRecorder::Received& press = receiver.events[0];
    EXPECT_EQ(press.type, QEvent::KeyPress);
    EXPECT_EQ(press.key, int(Qt::Key_5));
    EXPECT_EQ(press.text, QStringLiteral("5"));
    EXPECT_EQ(press.modifiers, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(press.nativeScanCode, 42u);
    EXPECT_EQ(receiver.events[1].type, QEvent::KeyRelease);
    EXPECT_EQ(receiver.events[1].text, QString());
    EXPECT_EQ(receiver.events[2].text, QStringLiteral("F2"));
    EXPECT_EQ(receiver.events[3].modifiers, Qt::NoModifier);
}

// With no name the receiver itself gets the keys. A name is looked up among its ancestors, and one
// that is not found ends at the topmost.
TEST(KeyEmitterPosting, ReplaysTheQueueToTheNamedAncestorOrTheTopmostOne)
{
    const struct
    {
        const char* parentName;
        int expectedTarget; // 0 receiver, 1 middle, 2 top
    } cases[] = {{"", 0}, {"middle", 1}, {"nobody", 2}};
    for (const auto& c : cases) {
        // Declared from parent to child, so the children are destroyed first and no parent deletes
        // an object on the stack.
        QObject top;
        QObject middle(&top);
        middle.setObjectName(QStringLiteral("middle"));
        QObject receiver(&middle);
        // The order must match the numbers of expectedTarget: receiver, middle, top.
        KeyRecorder recorders[] = {KeyRecorder(&receiver), KeyRecorder(&middle), KeyRecorder(&top)};
        KeyEmitter emitter;
        emitter.addKey(Qt::Key_1);
        emitter.addKey(Qt::Key_F3);
        emitter.handleKey(&receiver, true, QString::fromLatin1(c.parentName));
        // With isSendPostEvent the events are delivered before handleKey returns.
        EXPECT_EQ(keysOf(recorders[c.expectedTarget], QEvent::KeyPress),
                  (std::vector<int>{Qt::Key_1, Qt::Key_F3}))
            << c.parentName;
        EXPECT_EQ(keysOf(recorders[c.expectedTarget], QEvent::KeyRelease).size(), 2u) << c.parentName;
        EXPECT_EQ(emitter.takeKey(), 0) << "the queue is emptied";
        // Gives events still waiting in the loop a chance to arrive, so that a key posted to a
        // wrong object would be seen below.
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            if (i != c.expectedTarget) {
                EXPECT_TRUE(recorders[i].events.isEmpty()) << c.parentName << " target " << i;
            }
        }
    }
}

// With the application object, the main window's focus decides.
class KeyEmitterInTheMainWindow : public ApplicationFixture
{
protected:
    // The window has to be active, since Qt Quick reports an active focus item only for a window
    // that has the focus.
    void SetUp() override
    {
        init();
        window = application().mainWindow();
        ASSERT_NE(window, nullptr);
        window->show();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The item is only shown inside the window; setParentItem does not make the window its owner.
    // The caller must delete it, and the cases hold it in a unique_ptr. A faulty QML text gives
    // null together with a failed expectation.
    QQuickItem* createItem(const char* qml)
    {
        QQmlComponent component(&engine());
        component.setData(QByteArray("import QtQuick 2.15\n") + qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item)
            item->setParentItem(window->contentItem());
        return item;
    }

    QQuickWindow* window = nullptr;
};

TEST_F(KeyEmitterInTheMainWindow, FunctionKeysGoToTheItemThatClaimsThem)
{
    std::unique_ptr<QQuickItem> item(createItem("Item { property bool handleFunctionButtons: true }"));
    item->forceActiveFocus();
    ASSERT_EQ(window->activeFocusItem(), item.get());
    KeyRecorder atItem(item.get());
    KeyRecorder receiver;
    KeyEmitter& emitter = *application().keyEmitter();

    // No receiver is given, yet the focused item gets the key because it declares
    // handleFunctionButtons.
    emitter.emitKey(Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(keysOf(atItem, QEvent::KeyPress), std::vector<int>{Qt::Key_F3});

    // With a receiver given the key goes to both, so the item now has two presses of F3 and the
    // receiver one.
    emitter.emitKey(Qt::Key_F3, &receiver);
    QCoreApplication::processEvents();
    EXPECT_EQ(keysOf(atItem, QEvent::KeyPress), (std::vector<int>{Qt::Key_F3, Qt::Key_F3}));
    EXPECT_EQ(keysOf(receiver, QEvent::KeyPress), std::vector<int>{Qt::Key_F3}) << "and to the receiver";

    emitter.emitKey(Qt::Key_F12, &receiver);
    QCoreApplication::processEvents();
    EXPECT_EQ(keysOf(atItem, QEvent::KeyPress).size(), 2u) << "F12 is not a form's function key";
    EXPECT_EQ(keysOf(receiver, QEvent::KeyPress), (std::vector<int>{Qt::Key_F3, Qt::Key_F12}));
}

TEST_F(KeyEmitterInTheMainWindow, NothingIsPostedWhileNoItemHasTheFocus)
{
    // Another window takes the focus.
    QWindow other;
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Confirms the precondition: without an active main window there is no focus item to decide.
    ASSERT_EQ(window->activeFocusItem(), nullptr);

    KeyRecorder receiver;
    application().keyEmitter()->emitKey(Qt::Key_5, &receiver);
    // Both ways of sending a key have to hold back, even though a receiver is named.
    application().keyEmitter()->pressKey(Qt::Key_5, &receiver);
    QCoreApplication::processEvents();
    EXPECT_TRUE(receiver.events.isEmpty());
}

TEST_F(KeyEmitterInTheMainWindow, DeleteCharacterErasesTheCharacterBeforeTheCursor)
{
    std::unique_ptr<QQuickItem> field(createItem("TextInput { width: 100; height: 20; text: \"1234\" }"));
    field->forceActiveFocus();
    // Between the 3 and the 4. Character 127 erases the 3, which gives 124 and leaves the cursor
    // after the 2, so the 9 typed next makes 1294.
    field->setProperty("cursorPosition", 3);
    KeyEmitter& emitter = *application().keyEmitter();
    emitter.sendKey(QString(QChar(127)));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("124"));
    emitter.sendKey(QStringLiteral("9"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("1294"));
}

// --- Key control ---

// One entry running on a worker thread, as the program workers run them; the
// control lives on that thread for the time of the entry.
template <typename T>
class EntryThread
{
public:
    // Runs the entry on a new thread and keeps its result. Qt lets an object be moved away only
    // from the thread it lives on, so the caller hands the control over before the start and the
    // worker gives it back after the entry. That is what allows a case to start one entry after
    // another on the same control.
    EntryThread(KeyControl& control, std::function<T()> entry) : m_control(&control)
    {
        QThread* home = control.thread();
        m_thread.reset(QThread::create([this, &control, entry, home] {
            T result = entry();
            {
                // The result is written on the worker and read on the test's thread, so both sides
                // take the mutex.
                QMutexLocker lock(&m_mutex);
                m_result = result;
            }
            control.moveToThread(home);
        }));
        control.moveToThread(m_thread.get());
        m_thread->start();
    }
    // An entry a failed case left waiting is ended, so the next case runs.
    ~EntryThread()
    {
        // A QThread must not be destroyed while it runs, so the quit is repeated every 100 ms
        // until the thread has ended.
        while (!m_thread->wait(100))
            m_control->setQuit();
    }

    // Also delivers what the entry sent the field last.
    bool finished(int timeoutMs = WaitMs)
    {
        // Waits with the event loop running. The field lives on this thread, and a plain wait()
        // would hold up the calls the entry sends to it.
        const bool ended = QTest::qWaitFor([this] { return m_thread->isFinished(); }, timeoutMs);
        QCoreApplication::processEvents();
        return ended;
    }
    bool stillWaiting()
    {
        // Serves events as well, so the keys just sent are handled before the thread is looked at.
        QTest::qWait(StillWaitingMs);
        return !m_thread->isFinished();
    }
    // Call it only after finished() has returned true: until the entry has ended the optional is
    // empty and must not be dereferenced.
    T result()
    {
        QMutexLocker lock(&m_mutex);
        return *m_result;
    }

private:
    KeyControl* m_control;
    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    std::optional<T> m_result;
};

using IntResult = boost::optional<quint32>;

// Sets of keys are passed as bits of a 64-bit number, joined with the or operator. These two
// cancel an entry in most cases.
constexpr quint64 EscapeAndMenu = KeyControl::bit(KeyControl::BitEscape) | KeyControl::bit(KeyControl::BitMenu);

class KeyControlTest : public ::testing::Test
{
protected:
    // An entry of getInt with the arguments the workers pass most.
    struct IntEntry
    {
        // An unset optional means no value here and no limit in the two bounds, which is not the
        // same as 0.
        IntResult initial;
        IntResult min;
        IntResult max;
        quint64 exitKeys = EscapeAndMenu;
        int mode = 0;
        boost::optional<quint32> timeout;
        UI::TimerSoftware* timer = nullptr;
        bool leaveOnF12 = false;
        // Keys in this set end the entry with the value held, where the exit keys go back to the
        // initial value.
        quint64 fKeys = 0;
        bool zeroIsValue = false;
        // Keys in this set are dropped and the entry waits on.
        quint64 ignoredKeys = 0;
    };

    // The worker gets its own copy of the arguments, because the cases change theirs and start
    // again while an entry object still exists. keyOut and altOut belong to the fixture and are
    // written by the entry, so read them only after finished().
    std::unique_ptr<EntryThread<IntResult>> startInt(const IntEntry& arguments)
    {
        auto e = std::make_shared<const IntEntry>(arguments);
        return std::make_unique<EntryThread<IntResult>>(control, [this, e] {
            return control.getInt(field, true, false, e->initial, e->min, e->max, e->exitKeys, &keyOut, &altOut,
                                  e->mode, e->timeout, Qt::Key_Enter, e->timer, e->leaveOnF12, e->fKeys,
                                  e->zeroIsValue, e->ignoredKeys);
        });
    }

    std::unique_ptr<EntryThread<qint64>> startTime(const boost::optional<qint64>& initial, int mode = 0,
                                                   boost::optional<uint> precision = uint(Qiv3Enum::QFMT_CRONO
                                                                                          | 2),
                                                   boost::optional<quint32> timeout = boost::none,
                                                   UI::TimerSoftware* timer = nullptr)
    {
        // Captures by value, since the parameters are gone when the worker runs. The timer is
        // captured as a pointer and has to outlive the entry.
        return std::make_unique<EntryThread<qint64>>(control, [=] {
            return control.getTime(field, true, false, initial, EscapeAndMenu, precision, &keyOut, &altOut, mode,
                                   timeout, Qt::Key_Enter, timer, false, 0);
        });
    }

    // Call this before sending keys, or they could come before the entry listens to the field. A
    // failed ASSERT leaves only this helper; the calling case goes on.
    void waitUntilActive() { ASSERT_TRUE(QTest::qWaitFor([this] { return field->isActive(); }, WaitMs)); }

    QObject page;
    // Owned by page, which is destroyed after control. A case that deletes the field itself sets
    // the pointer to null.
    ScriptedField* field = new ScriptedField(&page);
    KeyControl control;
    int keyOut = 0;
    bool altOut = false;
};

TEST_F(KeyControlTest, GetIntWaitsForANumberWithinItsBounds)
{
    IntEntry e;
    e.min = 1u;
    e.max = 59999u;
    auto entry = startInt(e);
    waitUntilActive();
    // The field is told which keys to pass on: exactly the two exit keys, in this order.
    EXPECT_EQ(field->keyFilter(), (QVariantList{int(Qt::Key_Escape), int(Qt::Key_Menu)}));

    // One below the minimum, one above the maximum, an empty text and one that is no number.
    // Return ends the entry for none of them, and it can still be corrected.
    for (const char* rejected : {"0", "60000", "", "12a"}) {
        field->setText(QString());
        field->type(QString::fromLatin1(rejected));
        field->press(Qt::Key_Return);
        EXPECT_TRUE(entry->stillWaiting()) << "\"" << rejected << "\"";
    }
    // A correction before the confirmation.
    field->setText(QString());
    // 124 without its last character is 12, and the 3 makes it 123.
    field->type(QStringLiteral("124"));
    field->backspace();
    field->type(QStringLiteral("3"));
    field->press(Qt::Key_Return);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(123u));
    EXPECT_EQ(keyOut, int(Qt::Key_Return));
    EXPECT_FALSE(field->isActive());
    // The entry lets go of its field when it ends, and form() shows that.
    EXPECT_EQ(control.form(), nullptr);
}

TEST_F(KeyControlTest, GetIntWithoutMinimumTakesAnEmptyFieldAsNoValue)
{
    auto entry = startInt(IntEntry{});
    waitUntilActive();
    field->press(Qt::Key_Enter);
    ASSERT_TRUE(entry->finished());
    // An empty field that is confirmed gives no value. The cancelled entry of the next case, also
    // without an initial value, gives 0 instead.
    EXPECT_EQ(entry->result(), IntResult());
    EXPECT_EQ(keyOut, int(Qt::Key_Enter));
}

TEST_F(KeyControlTest, EscapeOrMenuCancelsBackToTheInitialValue)
{
    const struct
    {
        int key;
        IntResult initial;
        quint32 expected;
        const char* fieldAfter;
    } cases[] = {{Qt::Key_Escape, 5u, 5, "5"},
                 {Qt::Key_Menu, 5u, 5, "5"},
                 {Qt::Key_Escape, boost::none, 0, ""}};
    for (const auto& c : cases) {
        IntEntry e;
        e.initial = c.initial;
        auto entry = startInt(e);
        waitUntilActive();
        // Typed but not confirmed, so neither the result nor the field may keep the 77.
        field->type(QStringLiteral("77"));
        field->press(c.key);
        ASSERT_TRUE(entry->finished());
        EXPECT_EQ(entry->result(), IntResult(c.expected)) << c.key;
        EXPECT_EQ(keyOut, c.key) << "Menu stays Menu for the caller";
        EXPECT_EQ(field->displayText(), QString::fromLatin1(c.fieldAfter)) << c.key;
    }
}

TEST_F(KeyControlTest, EscapeThatDoesNotExitSelectsTheFieldAndTheEntryGoesOn)
{
    IntEntry e;
    // Escape is left out of the exit keys here, so it must not cancel.
    e.exitKeys = KeyControl::bit(KeyControl::BitF12);
    auto entry = startInt(e);
    waitUntilActive();
    field->press(Qt::Key_Escape);
    EXPECT_TRUE(entry->stillWaiting());
    EXPECT_TRUE(field->calls.contains(QStringLiteral("selectAll")));
    field->type(QStringLiteral("8"));
    field->press(Qt::Key_Return);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(8u));
}

TEST_F(KeyControlTest, ATimeoutOfZeroWithAValueReturnsAtOnceWithoutTouchingTheField)
{
    IntEntry e;
    e.initial = 7u;
    // No time to wait and a value at hand: the entry ends with the time-out key, Enter by default
    // here, and form() stays null.
    e.timeout = 0u;
    auto entry = startInt(e);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(7u));
    EXPECT_EQ(keyOut, int(Qt::Key_Enter));
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->calls.isEmpty()) << field->calls.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(control.form(), nullptr);

    // 0 is no value unless the caller says so: the entry runs.
    e.initial = 0u;
    auto running = startInt(e);
    waitUntilActive();
    field->type(QStringLiteral("3"));
    field->press(Qt::Key_Return);
    ASSERT_TRUE(running->finished());
    EXPECT_EQ(running->result(), IntResult(3u));
}

// Runs the same entry twice, once left alone and once with a key before the time is up. The timer
// is counted down by hand, so nothing depends on real time.
TEST_F(KeyControlTest, TheTimeoutPutsTheInitialValueBackUnlessAKeyCameFirst)
{
    constexpr unsigned Ticks = 5;
    for (bool keyFirst : {false, true}) {
        UI::TimerSoftware timer;
        IntEntry e;
        e.initial = 42u;
        e.timeout = Ticks;
        e.timer = &timer;
        auto entry = startInt(e);
        waitUntilActive();
        // The entry has loaded its time-out into the timer and asked for a report at the end of
        // the count.
        EXPECT_EQ(timer.count(), int(Ticks));
        EXPECT_TRUE(timer.emitTimerEnd());
        if (keyFirst) {
            field->type(QStringLiteral("9"));
            // The key is handled on the worker. Counting before the timer has stopped could end
            // the entry by its time-out.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.isRunning(); }, WaitMs)) << "a key stops the timer";
        }
        // The scheduler's ticks.
        for (unsigned i = 0; i < Ticks; ++i)
            timer.countDown();
        if (keyFirst) {
            EXPECT_TRUE(entry->stillWaiting()) << "no time-out after a key";
            field->press(Qt::Key_Return);
            ASSERT_TRUE(entry->finished());
            // The field showed 42 when the 9 was typed, and a typed key adds to that text.
            EXPECT_EQ(entry->result(), IntResult(429u));
            EXPECT_EQ(keyOut, int(Qt::Key_Return));
            EXPECT_FALSE(timer.isRunning());
        } else {
            ASSERT_TRUE(entry->finished());
            EXPECT_EQ(entry->result(), IntResult(42u));
            EXPECT_EQ(keyOut, int(Qt::Key_Enter)) << "the time-out key";
            QCoreApplication::processEvents();
            EXPECT_EQ(field->displayText(), QStringLiteral("42"));
            EXPECT_EQ(timer.count(), 0) << "left at 0 with the initial value shown";
        }
        // Either way the entry withdraws its request for a report, so the timer can be used again.
        EXPECT_FALSE(timer.emitTimerEnd());
    }
}

// The minimum is not applied when a function key leaves: with a minimum of 1 the entry still gives
// 0, for an empty field as for a rejected 0.
TEST_F(KeyControlTest, ALeavingFunctionKeyEndsTheEntryWithTheValueHeld)
{
    const struct
    {
        IntResult initial;
        IntResult min;
        const char* typed;
        IntResult expected;
    } cases[] = {{11u, boost::none, "", 11u}, {boost::none, 1u, "", 0u}, {boost::none, 1u, "0", 0u}};
    for (const auto& c : cases) {
        IntEntry e;
        e.initial = c.initial;
        e.min = c.min;
        e.fKeys = KeyControl::bit(KeyControl::BitF1);
        auto entry = startInt(e);
        waitUntilActive();
        // The first two cases type nothing and leave straight away.
        if (*c.typed) {
            // A rejected number is the value held.
            field->type(QString::fromLatin1(c.typed));
            field->press(Qt::Key_Return);
            EXPECT_TRUE(entry->stillWaiting());
        }
        field->press(Qt::Key_F1);
        ASSERT_TRUE(entry->finished());
        EXPECT_EQ(entry->result(), c.expected) << c.typed;
        EXPECT_EQ(keyOut, int(Qt::Key_F1));
    }
}

TEST_F(KeyControlTest, F12LeavesForTheTypedKeyQueueWhenAsked)
{
    ApplicationHolder app;
    UI::KeyEmitter& emitter = *UI::applicationInstance->keyEmitter();
    IntEntry e;
    e.exitKeys = EscapeAndMenu | KeyControl::bit(KeyControl::BitF12);
    e.mode = KeyControl::KeepTypedKeys;
    e.leaveOnF12 = true;
    auto entry = startInt(e);
    waitUntilActive();
    field->press(Qt::Key_F12);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(keyOut, int(Qt::Key_F12));
    // The key was also put into the emitter's queue, where the next reader finds it. Taking it
    // here empties the queue for the second half.
    EXPECT_EQ(emitter.takeKey(), int(Qt::Key_F12));

    // Without leaveOnF12 only a valid number ends the entry.
    e.leaveOnF12 = false;
    // The minimum makes the empty field invalid, so F12 has nothing to confirm and the entry waits
    // on.
    e.min = 1u;
    auto goesOn = startInt(e);
    waitUntilActive();
    field->press(Qt::Key_F12);
    EXPECT_TRUE(goesOn->stillWaiting());
    field->type(QStringLiteral("4"));
    field->press(Qt::Key_Return);
    ASSERT_TRUE(goesOn->finished());
    EXPECT_EQ(goesOn->result(), IntResult(4u));
}

TEST_F(KeyControlTest, SetQuitEndsTheEntryFromAnotherThread)
{
    // A plain quit: the initial value, or 0.
    for (IntResult initial : {IntResult(6u), IntResult()}) {
        // The 99 is typed but never confirmed. The first round gives back 6, the second 0.
        IntEntry e;
        e.initial = initial;
        auto entry = startInt(e);
        waitUntilActive();
        field->type(QStringLiteral("99"));
        control.setQuit();
        ASSERT_TRUE(entry->finished());
        EXPECT_EQ(entry->result(), IntResult(initial.value_or(0)));
    }

    // Keeping the value: a valid number ends the entry with the key given,
    // an invalid one lets it wait on.
    IntEntry e;
    e.min = 1u;
    auto entry = startInt(e);
    waitUntilActive();
    // The arguments are the key to report, whether to wait for the end, and whether to keep the
    // typed value.
    control.setQuit(Qt::Key_F9, false, true);
    EXPECT_TRUE(entry->stillWaiting()) << "empty field";
    field->type(QStringLiteral("25"));
    control.setQuit(Qt::Key_F11, false, true);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(25u));
    // The key of the second quit is reported, so the F9 of the refused one has not stuck.
    EXPECT_EQ(keyOut, int(Qt::Key_F11));
}

TEST_F(KeyControlTest, SetQuitThatWaitsReturnsOnceTheEntryHasEnded)
{
    // The field's thread sleeps in setQuit while the entry ends: the entry
    // must not wait for that thread.
    UI::TimerSoftware timer;
    IntEntry e;
    e.initial = 3u;
    // Nobody counts this timer down, so the time-out cannot be what ends the entry.
    e.timeout = 100u;
    e.timer = &timer;
    auto entry = startInt(e);
    waitUntilActive();
    // This call blocks the test's thread, which is also the field's. Were the entry to wait for a
    // call into the field, both would stand still.
    control.setQuit(boost::none, true, false);
    EXPECT_TRUE(entry->finished(100)) << "ended before setQuit returned";
    EXPECT_EQ(entry->result(), IntResult(3u));
    EXPECT_EQ(control.form(), nullptr);
    control.setQuit(boost::none, true, false); // no entry: nothing to wait for
}

TEST_F(KeyControlTest, DroppedKeysNeverEndTheEntry)
{
    // The page around the field shows its command bar on F3.
    QObject screen;
    QObject bar(&screen);
    bar.setProperty("isShowFastBarCommand", true);
    page.setParent(&bar);
    IntEntry e;
    e.initial = 1u;
    // F3 is an exit key here. Even so it is dropped while the command bar uses it, and ends the
    // entry only together with Alt.
    e.exitKeys = EscapeAndMenu | KeyControl::bit(KeyControl::BitF3);
    e.ignoredKeys = KeyControl::bit(KeyControl::BitF6);
    auto entry = startInt(e);
    waitUntilActive();
    // Makes the control read the flag before the first F3 arrives.
    control.setIsShowFastBarCommand();
    field->press(Qt::Key_F3);
    field->press(Qt::Key_Alt);
    field->press(Qt::Key_Shift);
    field->press(Qt::Key_F6);
    EXPECT_TRUE(entry->stillWaiting());
    field->press(Qt::Key_F3, Qt::AltModifier);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(keyOut, int(Qt::Key_F3));
    EXPECT_TRUE(altOut);
    // The page is a member of the fixture. Left as a child of bar, it would be deleted when bar
    // goes out of scope.
    page.setParent(nullptr);
}

TEST_F(KeyControlTest, AnEntryWhoseFieldGoesAwayEndsAsAQuit)
{
    IntEntry e;
    e.initial = 12u;
    auto entry = startInt(e);
    waitUntilActive();
    // Deleted on its own thread while the entry waits on the worker. Nothing can be typed any
    // more, so the entry ends with its initial value, as it does for a plain quit.
    delete field;
    field = nullptr;
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(12u));
}

TEST_F(KeyControlTest, AFieldThatGoesAwayBeforeTheEntryWaitsStillEndsIt)
{
    // The scheduler's thread holds the timer while it reports the end of a
    // count; the entry, arming the same timer, stops there, after it bound
    // the field and before it waits. The field goes away meanwhile.
    UI::TimerSoftware timer;
    // One tick is enough to reach the end and send the report.
    timer.setValue(1);
    timer.setEmitTimerEnd(true);
    QSemaphore held;
    QSemaphore release;
    // The direct connection runs the handler inside countDown() on the scheduler's thread. The
    // timer object belongs to the test's thread, so a default connection would queue the call and
    // hold nothing up.
    QObject::connect(
        &timer, &UI::TimerSoftware::timerEnd, &timer,
        [&] {
            held.release();
            release.acquire();
        },
        Qt::DirectConnection);
    std::unique_ptr<QThread> scheduler(QThread::create([&] { timer.countDown(); }));
    scheduler->start();
    // From here on the scheduler is known to be inside the handler, before the entry starts to arm
    // the timer.
    ASSERT_TRUE(held.tryAcquire(1, WaitMs));

    IntEntry e;
    e.initial = 8u;
    e.timeout = 100u;
    e.timer = &timer;
    auto entry = startInt(e);
    // The field is bound, so its deletion now falls in the gap before the entry waits.
    ASSERT_TRUE(QTest::qWaitFor([this] { return control.form() != nullptr; }, WaitMs));
    delete field;
    field = nullptr;
    // Lets the scheduler leave the timer, after which the entry can go on to its wait.
    release.release();
    ASSERT_TRUE(scheduler->wait(WaitMs));
    ASSERT_TRUE(entry->finished()) << "no key can come from a field that is gone";
    EXPECT_EQ(entry->result(), IntResult(8u));
}

TEST_F(KeyControlTest, AQuitThatWaitsAskedOnTheEntrysOwnThreadDoesNotHangIt)
{
    // A worker's quit handler reaches the worker's thread while its entry
    // serves that thread's events.
    IntEntry e;
    e.initial = 2u;
    auto entry = startInt(e);
    waitUntilActive();
    // The control lives on the worker during the entry, so the queued call runs there, from inside
    // the waiting getInt. Waiting for that entry to end would be waiting for itself.
    QMetaObject::invokeMethod(&control, [this] { control.setQuit(boost::none, true, false); },
                              Qt::QueuedConnection);
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(2u));
}

TEST_F(KeyControlTest, AnEntryWithoutAFieldReturnsAtOnce)
{
    // There is no field and no place for the Alt flag either; both are null, and the initial 4
    // comes back.
    auto entry = std::make_unique<EntryThread<IntResult>>(control, [this] {
        return control.getInt(nullptr, true, false, 4u, boost::none, boost::none, EscapeAndMenu, &keyOut, nullptr,
                              0, boost::none, Qt::Key_Enter, nullptr, false, 0, false, 0);
    });
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), IntResult(4u));
}

TEST_F(KeyControlTest, AnEntryOnTheFieldsOwnThreadServesItsKeysWhileItWaits)
{
    // The keys come from a timer on this same thread. They can arrive only if getInt serves the
    // event loop while it blocks.
    QTimer::singleShot(50, field, [this] {
        field->type(QStringLiteral("57"));
        field->press(Qt::Key_Return);
    });
    const IntResult result = control.getInt(field, true, false, boost::none, 1u, boost::none, EscapeAndMenu, &keyOut,
                                            nullptr, 0, boost::none, Qt::Key_Enter, nullptr, false, 0, false, 0);
    EXPECT_EQ(result, IntResult(57u));
}

TEST_F(KeyControlTest, GetTimeParsesTheTypedTimeAndWaitsOnAnUnreadableOne)
{
    // Text left over from before, which the entry must replace because it is started to preset the
    // field.
    field->setText(QStringLiteral("12:34:56.78"));
    auto entry = startTime(boost::none, KeyControl::PresetField);
    waitUntilActive();
    EXPECT_EQ(field->displayText(), QStringLiteral("00:00:00.00")) << "mode 4 shows a zero time";
    field->setText(QString());
    // The x makes the text unreadable, so Return does not end the entry. Without it and with a 0
    // added, the text is 1:02.50.
    field->type(QStringLiteral("1:02.5x"));
    field->press(Qt::Key_Return);
    EXPECT_TRUE(entry->stillWaiting());
    field->backspace();
    field->type(QStringLiteral("0"));
    field->press(Qt::Key_Return);
    ASSERT_TRUE(entry->finished());
    // One minute and two seconds are 62 seconds, and .50 is 50 hundredths.
    EXPECT_EQ(entry->result(), 62 * qint64(UI::DateTime::QSEC1) + 50 * qint64(UI::DateTime::QCEN1));
}

TEST_F(KeyControlTest, GetTimeCancelsToTheInitialTimeAndTheTextItHadAtEntry)
{
    const qint64 initial = 90 * qint64(UI::DateTime::QSEC1);
    for (bool byQuit : {false, true}) {
        // Set before the start, because the entry takes note of this text and puts it back when it
        // is cancelled.
        field->setText(QStringLiteral("00:01:30.00"));
        auto entry = startTime(initial);
        waitUntilActive();
        field->setText(QString());
        field->type(QStringLiteral("5"));
        if (byQuit)
            control.setQuit();
        else
            field->press(Qt::Key_Escape);
        ASSERT_TRUE(entry->finished());
        EXPECT_EQ(entry->result(), initial);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->displayText(), QStringLiteral("00:01:30.00"));
    }
}

// The time counterpart of the number's time-out: the value and the text of the field both go back.
TEST_F(KeyControlTest, GetTimeTimesOutToTheInitialTimeAndTheTextItHadAtEntry)
{
    const qint64 initial = 75 * qint64(UI::DateTime::QSEC1);
    UI::TimerSoftware timer;
    field->setText(QStringLiteral("00:01:15.00"));
    auto entry = startTime(initial, 0, uint(Qiv3Enum::QFMT_CRONO | 2), 3u, &timer);
    waitUntilActive();
    // Set directly and not typed, since a typed key would stop the timer. The half-written time
    // must give way to the text from before.
    field->setText(QStringLiteral("00:00:0"));
    for (int i = 0; i < 3; ++i)
        timer.countDown();
    ASSERT_TRUE(entry->finished());
    EXPECT_EQ(entry->result(), initial);
    EXPECT_EQ(keyOut, int(Qt::Key_Enter));
    EXPECT_EQ(field->displayText(), QStringLiteral("00:01:15.00"));
    EXPECT_EQ(timer.count(), 0);
}

TEST_F(KeyControlTest, GetTimeWithoutPrecisionUsesTheOpenRacesMask)
{
    // The precision comes from the open race, which the entry finds through the application
    // object.
    ApplicationHolder app;
    auto race = QSharedPointer<UI::RunningRace>::create();
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
    UI::applicationInstance->setRunningRace(race);
    auto entry = startTime(boost::none, 0, boost::none);
    waitUntilActive();
    // The mask is set by the entry, so it can be read once the field is active.
    EXPECT_EQ(field->mask(), QStringLiteral("99:99:99.99_99;_"));
    control.setQuit();
    ASSERT_TRUE(entry->finished());
    // Closes the race before the holder drops the application.
    UI::applicationInstance->setRunningRace({});
}

// Return keeps what was typed after the initial text, giving "Rossi A."; Escape drops it. The key
// used is reported in both rounds.
TEST_F(KeyControlTest, GetTextGivesTheTypedTextOrTheInitialOneOnEscape)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        auto entry = std::make_unique<EntryThread<QString>>(control, [this] {
            return control.getText(field, true, false, &keyOut, QStringLiteral("Rossi"));
        });
        waitUntilActive();
        EXPECT_EQ(field->displayText(), QStringLiteral("Rossi"));
        field->type(QStringLiteral(" A."));
        field->press(key);
        ASSERT_TRUE(entry->finished());
        EXPECT_EQ(entry->result(), key == Qt::Key_Return ? QStringLiteral("Rossi A.") : QStringLiteral("Rossi"));
        EXPECT_EQ(keyOut, key);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

