// The number entry of a single-start worker on the application's real key
// control: the number typed and the key that ended the entry come back to
// the worker, Escape gives the start value back, the worker's skip ends the
// entry with its own key, and the typed-key queue is the application's.
#include "applicationfixture.h"
#include "scriptedfield.h"

#include "app/application.h"
#include "app/keyemitter.h"
#include "app/workerkeypadcontrol.h"
#include "core/qiv3enum.h"
#include "events/timeentry.h"

#include "testsupport.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace Kx::Qiv3::Test {
namespace {

using UI::TimeEntry;
using UI::WorkerKeypad;
using K = Qiv3Enum;

class StartEntryKeypad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
    }
    void TearDown() override
    {
        if (m_thread) {
            while (!m_thread->wait(100))
                keypad.quitEntry();
        }
        keypad.keyControl().moveToThread(QThread::currentThread());
        UI::applicationInstance.reset();
    }

    // The entry of the start worker's number entry, on a thread of its own
    // as the worker runs it.
    void startEntry(quint32 initial)
    {
        WorkerKeypad::NumberEntry entry;
        entry.field = field;
        entry.initial = initial;
        entry.min = 0u;
        entry.max = quint32(K::QMAX_ATHLETE_NUMBER);
        entry.exitKeys = TimeEntry::bit(TimeEntry::BitEscape) | TimeEntry::bit(TimeEntry::BitF1)
                         | TimeEntry::bit(TimeEntry::BitF2) | TimeEntry::bit(TimeEntry::BitF3)
                         | TimeEntry::bit(TimeEntry::BitUp);
        QThread* home = keypad.keyControl().thread();
        m_thread.reset(QThread::create([this, entry, home] {
            const WorkerKeypad::NumberResult answer = keypad.getNumber(entry);
            {
                QMutexLocker lock(&m_mutex);
                m_result = answer;
            }
            keypad.keyControl().moveToThread(home);
        }));
        keypad.keyControl().moveToThread(m_thread.get());
        m_thread->start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return keypad.isEntryOpen() && field->isActive(); }, WaitMs));
    }

    std::optional<WorkerKeypad::NumberResult> result()
    {
        if (!QTest::qWaitFor([this] { return m_thread->isFinished(); }, WaitMs))
            return std::nullopt;
        // What the entry told the field last arrives.
        QCoreApplication::processEvents();
        QMutexLocker lock(&m_mutex);
        return m_result;
    }

    QObject screen;
    ScriptedField* field = new ScriptedField(&screen);
    UI::WorkerKeypadControl keypad;

private:
    OwnSettingsStore m_settings;
    QTemporaryDir m_dir;
    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    std::optional<WorkerKeypad::NumberResult> m_result;
};

TEST_F(StartEntryKeypad, TheEntryAnswersTheNumberAndTheKeyThatEndedIt)
{
    struct Case
    {
        const char* typed;
        int key;
        quint32 number;
    };
    const Case cases[] = {
        {"42", K::QKEY_RETURN, 42},
        {"42", K::QKEY_F2, 42},
        {"42", K::QKEY_ARR_UP, 42},
        // Escape gives the start value back.
        {"42", K::QKEY_ESCAPE, 5},
    };
    for (const Case& c : cases) {
        field->setText(QString());
        startEntry(5);
        field->type(QString::fromLatin1(c.typed));
        field->press(c.key);
        const auto answer = result();
        ASSERT_TRUE(answer) << c.key;
        EXPECT_EQ(answer->number, c.number) << c.key;
        EXPECT_EQ(answer->key, c.key);
        EXPECT_FALSE(answer->isAltPressed);
    }
}

// The worker's skip ends a running entry from another thread with the skip
// key, and the entry gives back its start value.
TEST_F(StartEntryKeypad, TheSkipEndsTheEntryWithItsKey)
{
    startEntry(7);
    field->type(QStringLiteral("9"));
    keypad.endEntryWithKey(K::QKEY_D);
    const auto answer = result();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->key, int(K::QKEY_D));
    EXPECT_EQ(answer->number, 7u);
    EXPECT_FALSE(keypad.isEntryOpen());
}

TEST_F(StartEntryKeypad, TheTypedKeyQueueIsTheApplications)
{
    UI::KeyEmitter* emitter = UI::applicationInstance->keyEmitter();
    emitter->addKey(K::QKEY_5);
    emitter->addKey(K::QKEY_6);
    EXPECT_EQ(keypad.takeTypedKey(), int(K::QKEY_5));
    keypad.putBackTypedKey(K::QKEY_F3);
    EXPECT_EQ(emitter->takeKey(), int(K::QKEY_F3));
    EXPECT_EQ(emitter->takeKey(), int(K::QKEY_6));
    EXPECT_EQ(keypad.takeTypedKey(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test

