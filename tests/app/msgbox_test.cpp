/*
 * Checks that questions put to the operator block their caller, give back the right key, text or
 * row, and end cleanly when nobody answers. Most tests install a ScriptedResponder, which makes a
 * ScriptedBox for a question; the box records its arguments and is answered by a script or by the
 * test body. Asking runs a question on a worker thread, so that the main thread stays free to
 * serve events, wait for the box and answer it. The last fixture uses the real boxes of the main
 * window and answers them with key clicks. A test that uses Asking has to end the question before
 * the Asking object goes out of scope, because its destructor waits for the worker.
 */
#include "applicationfixture.h"

#include "app/boxquestion.h"
#include "app/boxresponder.h"
#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/msgbox.h"
#include "app/raweventsbox.h"
#include "core/qiv3enum.h"
#include "reports/reporthost.h"
#include "testsupport.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

#include <functional>
#include <memory>
#include <optional>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::BoxResponder;
using UI::InputBox;
using UI::InputComboBox;
using UI::MsgBox;
using UI::RawEventsBox;

// A box as the user interface offers it: it records what it is asked to
// show, and the test answers it by key, as an operator would.
class ScriptedBox : public QObject
{
    Q_OBJECT

public:
    // The parent is null when the box is to move to another thread, since Qt does not move an
    // object that has a parent.
    explicit ScriptedBox(const QString& kind, QObject* parent) : QObject(parent) { setObjectName(kind); }

    QVariantList shown; // the arguments of the last setVisible
    int timesShown = 0;
    QVariantList titles;

    // The type of the second argument picks the setResult overload: none for a plain key, a
    // QString for typed text, an int for a chosen row.
    void answer(int key) { finish([&] { emit setResult(key); }); }
    void answerText(int key, const QString& text) { finish([&] { emit setResult(key, text); }); }
    void answerIndex(int key, int index) { finish([&] { emit setResult(key, index); }); }
    void answerRow(int key, int index, const QVariant& aux) { finish([&] { emit setResult(key, index, aux); }); }
    // Sends closing with no setResult before it, which is how a box reports that it went away
    // unanswered.
    void closeWithoutAnswer() { emit closing(); }

public slots:
    // The overloads differ only in the number of arguments: nine for a message box, twelve for an
    // input box, eight for the combo box and the raw events box. The size of the recorded list
    // therefore shows which form was called.
    void setVisible(QVariant a, QVariant b, QVariant c, QVariant d, QVariant e, QVariant f, QVariant g, QVariant h,
                    QVariant i)
    {
        record({a, b, c, d, e, f, g, h, i});
    }
    void setVisible(QVariant a, QVariant b, QVariant c, QVariant d, QVariant e, QVariant f, QVariant g, QVariant h,
                    QVariant i, QVariant j, QVariant k, QVariant l)
    {
        record({a, b, c, d, e, f, g, h, i, j, k, l});
    }
    void setVisible(QVariant a, QVariant b, QVariant c, QVariant d, QVariant e, QVariant f, QVariant g, QVariant h)
    {
        record({a, b, c, d, e, f, g, h});
    }
    void setTitle(QVariant title) { titles << title; }

signals:
    void closing();
    void setResult(int result);
    void setResult(int result, QString text);
    void setResult(int result, int index);
    void setResult(int result, int index, QVariant aux);
    void wasShown();

private:
    // Stores the arguments and the count before emitting, because a handler of wasShown may read
    // them or answer the box at once, while setVisible is still running.
    void record(const QVariantList& arguments)
    {
        shown = arguments;
        ++timesShown;
        emit wasShown();
    }
    // Sends the result first and closing second. In the other order the question would see the box
    // close before it had an answer, which is the unanswered case.
    template <typename Emit>
    void finish(Emit emitResult)
    {
        emitResult();
        emit closing();
    }
};

// A box that cannot be shown: it lacks setVisible.
class MuteBox : public QObject
{
    Q_OBJECT

signals:
    void closing();
    void setResult(int result);
    void setResult(int result, int index, QVariant aux);
};

// The test's responder, installed in place of the main window's item: it
// makes the boxes the questions ask for. A script, when given, answers each
// box the moment it is shown.
class ScriptedResponder : public QObject
{
    Q_OBJECT

public:
    using Script = std::function<void(ScriptedBox&)>;

    // Installation lasts as long as the object, so declaring a responder in a fixture or a test
    // body is enough to route the questions to it.
    ScriptedResponder() { BoxResponder::install(this); }
    ~ScriptedResponder() override { BoxResponder::uninstall(this); }

    // Runs on the thread that shows the box, which is boxThread when that is set. Set it before
    // the question is asked.
    Script script;
    bool makeMuteBoxes = false;
    // When set, the boxes live on this thread and answer from there.
    QThread* boxThread = nullptr;
    // Entries stay in place after a box is deleted and their pointers turn null. Indexes therefore
    // stay valid, the size counts the boxes ever made, and isNull() proves a deletion.
    QList<QPointer<QObject>> made;
    // What each box was shown, kept after the box has gone.
    QList<QVariantList> shownArguments;

    // Invokable, so that the functions can be called by name through the meta-object, as those of
    // a QML item are.
    Q_INVOKABLE QVariant addMessageBox() { return make(QStringLiteral("messageBox")); }
    Q_INVOKABLE QVariant addInputBox() { return make(QStringLiteral("inputBox")); }
    Q_INVOKABLE QVariant addInputComboBox() { return make(QStringLiteral("inputComboBox")); }
    Q_INVOKABLE QVariant addRawEventsBox() { return make(QStringLiteral("rawEventsBox")); }

    // Gives null for an index out of range, for a box already deleted and for a MuteBox.
    ScriptedBox* box(int index) const { return qobject_cast<ScriptedBox*>(made.value(index).data()); }
    // Waits until count boxes have been shown.
    bool waitForShown(int count) const
    {
        // Polls while serving the main thread's events, so calls that workers queue to this thread
        // are still delivered during the wait.
        return QTest::qWaitFor(
            [&] {
                // Only living boxes count: one that was shown and then deleted drops out of the
                // total.
                int shown = 0;
                for (const QPointer<QObject>& object : made) {
                    auto* box = qobject_cast<ScriptedBox*>(object.data());
                    shown += box && box->timesShown > 0 ? 1 : 0;
                }
                return shown >= count;
            },
            WaitMs);
    }

private:
    QVariant make(const QString& kind)
    {
        QObject* box = nullptr;
        if (makeMuteBoxes) {
            box = new MuteBox();
        } else {
            // With a boxThread the box gets no parent, as the move below requires; otherwise the
            // responder owns it and deletes whatever is left at the end.
            auto* scripted = new ScriptedBox(kind, boxThread ? nullptr : this);
            // The direct connection runs the handler inside setVisible, on the box's own thread,
            // so a script's answer is sent before setVisible returns.
            connect(
                scripted, &ScriptedBox::wasShown, scripted,
                [this, scripted] {
                    // The list has no lock, so it is filled only when the boxes live on the
                    // responder's own thread.
                    if (!boxThread)
                        shownArguments << scripted->shown;
                    if (script)
                        script(*scripted);
                },
                Qt::DirectConnection);
            // Moved only after the connection is made, and from the thread that created it, as Qt
            // requires.
            if (boxThread)
                scripted->moveToThread(boxThread);
            box = scripted;
        }
        made << box;
        return QVariant::fromValue(box);
    }
};

// A question asked on a worker thread, as the timing programs ask.
template <typename T>
class Asking
{
public:
    // The thread starts in the constructor body, when the mutex and the answer are already
    // constructed; the worker may use both at once.
    explicit Asking(std::function<T()> question)
    {
        m_thread.reset(QThread::create([this, question] {
            T answer = question();
            QMutexLocker lock(&m_mutex);
            m_answer = answer;
        }));
        m_thread->start();
    }
    // Waits without a time limit and without serving this thread's events. The question must
    // therefore have ended, or be able to end without this thread, before the object is destroyed.
    ~Asking() { m_thread->wait(); }

    QThread* thread() const { return m_thread.get(); }
    // Returns false when the time runs out, so a short timeout also serves to show that a question
    // is still open. The calling thread's events are served meanwhile.
    bool answered(int timeoutMs = WaitMs)
    {
        return QTest::qWaitFor([this] { return m_thread->isFinished(); }, timeoutMs);
    }
    // Call it only after answered() has returned true; before that the optional is empty and must
    // not be dereferenced.
    T answer()
    {
        QMutexLocker lock(&m_mutex);
        return *m_answer;
    }

private:
    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    std::optional<T> m_answer;
};

// The responder is declared first, so it is installed before the message box exists and removed
// only after the message box is gone.
class MsgBoxTest : public ::testing::Test
{
protected:
    ScriptedResponder responder;
    MsgBox messageBox;
};

TEST_F(MsgBoxTest, AWorkerGetsTheAnswerWhileBothThreadsServeTheirEvents)
{
    Asking<int> asking([this] {
        return messageBox.show(QStringLiteral("Delete the event?"), QString(), QStringLiteral("Yes"), QString(),
                               QString(), QStringLiteral("No"), Qiv3Enum::QKEY_F5, Qiv3Enum::QKEY_F2);
    });
    ASSERT_TRUE(responder.waitForShown(1));
    ScriptedBox& box = *responder.box(0);
    // Positions 1 to 5 hold the labels of F1 to F5, so "Yes" at 2 belongs to F2 and "No" at 5 to
    // F5. Position 6 is the time, 0 for a question without one; the escape key and the confirm key
    // follow.
    EXPECT_EQ(box.shown, (QVariantList{QStringLiteral("Delete the event?"), QString(), QStringLiteral("Yes"),
                                       QString(), QString(), QStringLiteral("No"), 0, int(Qiv3Enum::QKEY_F5),
                                       int(Qiv3Enum::QKEY_F2)}));

    // The main thread goes on with its events; the waiting worker serves
    // the calls queued to it.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    // This object belongs to the worker thread, so the queued call below can run only if the
    // worker serves events while it waits for its answer.
    QObject inWorker;
    inWorker.moveToThread(asking.thread());
    // Written on the worker and read on the main thread, hence atomic.
    std::atomic<bool> servedInWorker{false};
    QMetaObject::invokeMethod(&inWorker, [&] { servedInWorker = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3 && servedInWorker; }, WaitMs));
    // Serving other events must not end the wait: the question is still open after three ticks and
    // the queued call.
    EXPECT_FALSE(asking.thread()->isFinished());

    box.answer(Qiv3Enum::QKEY_F2);
    ASSERT_TRUE(asking.answered());
    // The number is 0x01000031, Qt's code for F2. Written out, it pins the value callers receive
    // and not just the name of the constant.
    EXPECT_EQ(asking.answer(), 16777265);
    // Polled, because the worker may finish before the main thread has processed the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(responder.made[0].isNull(), WaitMs); // the box is deleted
}

TEST_F(MsgBoxTest, ClosedWithoutAnAnswerGivesZeroNotTheEscapeKey)
{
    // The question names Escape as its escape key, yet a box that closes by itself must give 0, so
    // that a caller can tell it from a pressed key.
    responder.script = [](ScriptedBox& box) { box.closeWithoutAnswer(); };
    EXPECT_EQ(messageBox.show(QStringLiteral("Question"), QStringLiteral("A"), QString(), QString(), QString(),
                              QString(), Qiv3Enum::QKEY_ESCAPE),
              0);
}

TEST_F(MsgBoxTest, AnAnswerGivenBeforeTheWorkerWaitsIsNotLost)
{
    // The box answers from a thread of its own the moment it is shown,
    // often before the worker has started its wait.
    QThread boxThread;
    // The box thread runs its own event loop, which delivers the calls queued to the boxes living
    // there.
    boxThread.start();
    responder.boxThread = &boxThread;
    responder.script = [](ScriptedBox& box) { box.answer(Qiv3Enum::QKEY_F1); };
    // Whether the answer overtakes the wait depends on timing, so the question is repeated to make
    // that order likely to occur at least once.
    for (int i = 0; i < 50; ++i) {
        Asking<int> asking([this] { return messageBox.show(QStringLiteral("Fast"), QStringLiteral("Go")); });
        ASSERT_TRUE(asking.answered()) << "question " << i;
        EXPECT_EQ(asking.answer(), int(Qiv3Enum::QKEY_F1));
    }
    // The thread has to be stopped and joined before its QThread object is destroyed at the end of
    // the scope.
    boxThread.quit();
    boxThread.wait();
}

TEST_F(MsgBoxTest, SureOffersYesAndNoAndIsTrueOnlyForYes)
{
    // F4 is the confirm key and F5 the escape key of this question; Escape is a third key, which
    // must not count as consent either.
    const struct
    {
        int key;
        bool expected;
    } cases[] = {{Qiv3Enum::QKEY_F4, true}, {Qiv3Enum::QKEY_F5, false}, {Qiv3Enum::QKEY_ESCAPE, false}};
    for (const auto& c : cases) {
        responder.script = [&](ScriptedBox& box) { box.answer(c.key); };
        EXPECT_EQ(messageBox.sure(), c.expected) << c.key;
    }
    // All three rounds ask the same question, so the arguments of the first one are enough.
    const QVariantList shown = responder.shownArguments.value(0);
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown[0].toString(), QStringLiteral("\nAre you sure?"));
    EXPECT_EQ(shown[4].toString(), QStringLiteral("Yes"));
    EXPECT_EQ(shown[5].toString(), QStringLiteral("No"));
    EXPECT_EQ(shown[7].toInt(), int(Qiv3Enum::QKEY_F5)) << "escape key";
    EXPECT_EQ(shown[8].toInt(), int(Qiv3Enum::QKEY_F4)) << "confirm key";
}

TEST_F(MsgBoxTest, TheTimedMessageWaitsForTheBoxToCloseByItself)
{
    // The question runs on the main thread and so does this timer: it can fire only if show()
    // serves events while it blocks. The scripted box ignores the 1500 it is given and closes
    // after 30 ms.
    responder.script = [](ScriptedBox& box) {
        QTimer::singleShot(30, &box, [&box] { box.closeWithoutAnswer(); });
    };
    QElapsedTimer elapsed;
    elapsed.start();
    messageBox.show(QStringLiteral("Printing..."), 1500);
    // The bound lies 5 ms below the timer's 30, which leaves room for rounding in the timer and
    // the clock.
    EXPECT_GE(elapsed.elapsed(), 25);
    EXPECT_EQ(responder.shownArguments.value(0).value(6).toInt(), 1500);
}

TEST_F(MsgBoxTest, AFixedBoxServesEveryQuestionAndIsKept)
{
    // Lives on the stack, so the message box must neither own it nor delete it.
    ScriptedBox fixed(QStringLiteral("fixed"), nullptr);
    QObject::connect(&fixed, &ScriptedBox::wasShown, &fixed, [&] { fixed.answer(Qiv3Enum::QKEY_F2); });
    messageBox.setFixedBox(&fixed);
    EXPECT_EQ(messageBox.show(QStringLiteral("One"), QString(), QStringLiteral("Yes")), int(Qiv3Enum::QKEY_F2));
    EXPECT_EQ(messageBox.show(QStringLiteral("Two"), QString(), QStringLiteral("Yes")), int(Qiv3Enum::QKEY_F2));
    // Carries out pending deletions now; had a question scheduled the fixed box for deletion, it
    // would happen here and not after the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fixed.timesShown, 2);
    EXPECT_TRUE(responder.made.isEmpty()) << "no box was made";
}

TEST_F(MsgBoxTest, TwoWorkersAskingAtOnceGetTheirOwnBoxesAndAnswers)
{
    Asking<int> first([this] { return messageBox.show(QStringLiteral("First"), QStringLiteral("A")); });
    Asking<int> second([this] { return messageBox.show(QStringLiteral("Second"), QStringLiteral("A")); });
    ASSERT_TRUE(responder.waitForShown(2));
    // Either worker may ask first, so the index says nothing about whose box it is. The header
    // decides: "First" gets F1 and "Second" gets F3, which exposes any mix-up of answers.
    for (int i = 0; i < 2; ++i) {
        ScriptedBox* box = responder.box(i);
        box->answer(box->shown[0] == QStringLiteral("First") ? Qiv3Enum::QKEY_F1 : Qiv3Enum::QKEY_F3);
    }
    ASSERT_TRUE(first.answered());
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(first.answer(), int(Qiv3Enum::QKEY_F1));
    EXPECT_EQ(second.answer(), int(Qiv3Enum::QKEY_F3));
}

TEST_F(MsgBoxTest, HeaderChangesReachTheOpenBox)
{
    // A plain QObject has no setTitle to call, and the failure is reported through the return
    // value.
    QObject plain;
    EXPECT_FALSE(messageBox.setTitle(&plain, QStringLiteral("x"))) << "no such function";
    Asking<int> asking([this] { return messageBox.show(QStringLiteral("Sending"), QStringLiteral("Stop")); });
    ASSERT_TRUE(responder.waitForShown(1));
    ScriptedBox& box = *responder.box(0);
    EXPECT_TRUE(messageBox.setTitle(&box, QStringLiteral("Sending 2/5")));
    // Polled, so the check holds whether the title arrives at once or through the event queue.
    QTRY_COMPARE_WITH_TIMEOUT(box.titles, QVariantList{QStringLiteral("Sending 2/5")}, WaitMs);
    box.answer(Qiv3Enum::QKEY_F1);
    ASSERT_TRUE(asking.answered());
}

TEST_F(MsgBoxTest, AWithdrawnThreadLeavesItsOpenBoxAndAsksNoMoreWhileOthersWait)
{
    // Nobody answers: the boxes stay open until withdrawn.
    Asking<QList<int>> closing([this] {
        // Names an escape key on purpose: a withdrawn question must give 0 and not that key.
        const int open = messageBox.show(QStringLiteral("Open"), QStringLiteral("A"), QString(), QString(), QString(),
                                         QString(), Qiv3Enum::QKEY_ESCAPE);
        InputBox inputBox;
        QString text = QStringLiteral("kept");
        // Asked after the withdrawal on the same thread. Nobody would answer it, so the worker can
        // finish only if the question returns by itself.
        const int later = inputBox.show(QStringLiteral("Later"), text);
        return QList<int>{open, later, text == QStringLiteral("kept") ? 1 : 0};
    });
    ASSERT_TRUE(responder.waitForShown(1));
    // Asked only once the first box is up, which fixes made[0] as the box of "Open".
    Asking<int> other([this] { return messageBox.show(QStringLiteral("Other"), QStringLiteral("B")); });
    ASSERT_TRUE(responder.waitForShown(2));

    UI::BoxQuestion::withdrawQuestionsOf(closing.thread());
    ASSERT_TRUE(closing.answered());
    // The two zeros are the open and the later question; the 1 says that the caller's text is
    // still "kept".
    EXPECT_EQ(closing.answer(), (QList<int>{0, 0, 1})) << "cancelled, not answered with a key";
    QTRY_VERIFY_WITH_TIMEOUT(responder.made[0].isNull(), WaitMs);
    EXPECT_FALSE(other.answered(100)) << "another thread's box stays open";

    // Searched by header, since boxes may already be gone: box() gives null for a deleted entry,
    // which the loop skips.
    ScriptedBox* otherBox = nullptr;
    for (int i = 0; i < responder.made.size() && !otherBox; ++i) {
        ScriptedBox* box = responder.box(i);
        if (box && box->shown.value(0) == QStringLiteral("Other"))
            otherBox = box;
    }
    ASSERT_NE(otherBox, nullptr);
    otherBox->answer(Qiv3Enum::QKEY_F1);
    ASSERT_TRUE(other.answered());
    EXPECT_EQ(other.answer(), int(Qiv3Enum::QKEY_F1));
}

TEST_F(MsgBoxTest, WithoutABoxTheQuestionsReturnAtOnce)
{
    BoxResponder::uninstall(&responder);
    // With no box to ask, the message box returns the question's escape key, unlike a box that
    // closes unanswered, which gives 0.
    EXPECT_EQ(messageBox.show(QStringLiteral("Nobody"), QString(), QString(), QString(), QString(), QString(),
                              Qiv3Enum::QKEY_ESCAPE),
              int(Qiv3Enum::QKEY_ESCAPE));
    // The escape key comes back here too, and since it is not the confirm key the result is false.
    EXPECT_FALSE(messageBox.sure(QStringLiteral("Nobody")));

    InputBox inputBox;
    QString text = QStringLiteral("kept");
    // An input box without a box to show gives 0 and leaves the caller's text alone.
    EXPECT_EQ(inputBox.show(QStringLiteral("Nobody"), text), 0);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(inputBox.resultString(), QString()) << "left as it was";

    RawEventsBox rawEventsBox;
    EXPECT_EQ(rawEventsBox.show(QStringLiteral("START"), QStringLiteral("Nobody"), QString(), QString(), QString(),
                                QString(), QString(), Qiv3Enum::QKEY_F5),
              int(Qiv3Enum::QKEY_F5));
}

TEST_F(MsgBoxTest, ABoxThatCannotBeShownIsLoggedAndDeleted)
{
    // The box is made but the call to setVisible fails, so the question must fall back to its
    // escape key instead of waiting for an answer that cannot come.
    responder.makeMuteBoxes = true;
    LogCapture log;
    EXPECT_EQ(messageBox.show(QStringLiteral("Mute"), QString(), QString(), QString(), QString(), QString(),
                              Qiv3Enum::QKEY_ESCAPE),
              int(Qiv3Enum::QKEY_ESCAPE));
    RawEventsBox rawEventsBox;
    EXPECT_EQ(rawEventsBox.show(QStringLiteral("LAP"), QStringLiteral("Mute"), QString(), QString(), QString(),
                                QString(), QString(), Qiv3Enum::QKEY_F5),
              int(Qiv3Enum::QKEY_F5));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("setVisible MsgBox false")));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("setVisible RawEventsBox false")));
    // Runs the deletions that were only scheduled, so the pointers checked next are already null
    // if the boxes were given up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(responder.made[0].isNull());
    EXPECT_TRUE(responder.made[1].isNull());
}

class InputBoxTest : public ::testing::Test
{
protected:
    ScriptedResponder responder;
    InputBox inputBox;
};

TEST_F(InputBoxTest, AnAnswerReplacesTheCallersText)
{
    responder.script = [](ScriptedBox& box) { box.answerText(Qiv3Enum::QKEY_F4, QStringLiteral("123")); };
    // Passed by pointer, and expected to reach the box as a map value at position 10.
    const QVariantMap groups{{QStringLiteral("123"), QStringLiteral("Group A")}};
    QString text = QStringLiteral("7");
    EXPECT_EQ(inputBox.show(QStringLiteral("Bib number"), text, QString(), QString(), QString(),
                            QStringLiteral("Ok"), QStringLiteral("Cancel"), Qt::ImhDigitsOnly, 5, &groups),
              int(Qiv3Enum::QKEY_F4));
    // The answer comes back twice: through the reference the caller passed and through
    // resultString().
    EXPECT_EQ(text, QStringLiteral("123"));
    EXPECT_EQ(inputBox.resultString(), QStringLiteral("123"));
    EXPECT_EQ(inputBox.resultKey(), Qt::Key_F4);
    EXPECT_EQ(responder.shownArguments.value(0),
              (QVariantList{true, QStringLiteral("Bib number"), QStringLiteral("7"), QString(), QString(), QString(),
                            QStringLiteral("Ok"), QStringLiteral("Cancel"), int(Qt::ImhDigitsOnly), 5, groups,
                            QString()}));
}

TEST_F(InputBoxTest, WithoutAnAnswerTheCallersTextStays)
{
    responder.script = [](ScriptedBox& box) { box.closeWithoutAnswer(); };
    QString text = QStringLiteral("Rossi");
    EXPECT_EQ(inputBox.show(QStringLiteral("Name"), text), 0);
    EXPECT_EQ(text, QStringLiteral("Rossi"));
    // An unanswered question leaves the offered text as the result, whereas one that never got a
    // box leaves the result as it was.
    EXPECT_EQ(inputBox.resultString(), QStringLiteral("Rossi"));
    EXPECT_EQ(inputBox.resultKey(), Qt::Key(0));
    const QVariantList shown = responder.shownArguments.value(0);
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[6].toString(), QStringLiteral("Ok")) << "the default soft keys";
    EXPECT_EQ(shown[7].toString(), QStringLiteral("Cancel"));
    // The default at the position where the test above passed 5.
    EXPECT_EQ(shown[9].toInt(), 100);
    EXPECT_EQ(shown[10].toMap(), QVariantMap());
}

TEST_F(InputBoxTest, QuestionsOnOneObjectFromTwoThreadsStayApart)
{
    // Returns the worker's own text and not resultString(), because both workers share the one
    // inputBox object.
    Asking<QString> first([this] {
        QString text = QStringLiteral("a");
        inputBox.show(QStringLiteral("First"), text);
        return text;
    });
    Asking<QString> second([this] {
        QString text = QStringLiteral("b");
        inputBox.show(QStringLiteral("Second"), text);
        return text;
    });
    ASSERT_TRUE(responder.waitForShown(2));
    for (int i = 0; i < 2; ++i) {
        ScriptedBox* box = responder.box(i);
        EXPECT_EQ(box->timesShown, 1) << "each box is shown its own question only";
        // The answer is built from the header at position 1, for example "First answered", so a
        // reply that reached the wrong worker would be visible in its text.
        box->answerText(Qiv3Enum::QKEY_F4, box->shown[1].toString() + QStringLiteral(" answered"));
    }
    ASSERT_TRUE(first.answered());
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(first.answer(), QStringLiteral("First answered"));
    EXPECT_EQ(second.answer(), QStringLiteral("Second answered"));
}

TEST(InputComboBoxTest, TheChosenRowOrTheOfferedOne)
{
    ScriptedResponder responder;
    InputComboBox comboBox;
    const QVariant list = QStringList{QStringLiteral("START"), QStringLiteral("LAP"), QStringLiteral("STOP")};

    responder.script = [](ScriptedBox& box) { box.answerIndex(Qiv3Enum::QKEY_RETURN, 2); };
    // Row 1 is offered and row 2 is chosen, so a result of 2 can only come from the answer.
    EXPECT_EQ(comboBox.show(1, QStringLiteral("Channel"), list), int(Qiv3Enum::QKEY_RETURN));
    EXPECT_EQ(comboBox.resultIndex(), 2);
    EXPECT_EQ(responder.shownArguments.value(0),
              (QVariantList{1, QStringLiteral("Channel"), list, QString(), QString(), QString(),
                            QStringLiteral("Ok"), QStringLiteral("Cancel")}));

    responder.script = [](ScriptedBox& box) { box.closeWithoutAnswer(); };
    EXPECT_EQ(comboBox.show(1, QStringLiteral("Channel"), list), 0);
    // Back to the offered row 1: the 2 chosen in the previous question must not linger in the same
    // object.
    EXPECT_EQ(comboBox.resultIndex(), 1);
    EXPECT_EQ(comboBox.resultKey(), Qt::Key(0));
}

TEST(RawEventsBoxTest, TheAnswerKeepsItsRowAndExtraValue)
{
    ScriptedResponder responder;
    responder.script = [](ScriptedBox& box) { box.answerRow(Qiv3Enum::QKEY_F1, 3, 1207); };
    RawEventsBox rawEventsBox;
    EXPECT_EQ(rawEventsBox.show(QStringLiteral("STOP"), QStringLiteral("Locked events"), QStringLiteral("Use"),
                                QString(), QString(), QString(), QStringLiteral("Exit"), Qiv3Enum::QKEY_F5),
              int(Qiv3Enum::QKEY_F1));
    // Key, row and extra value travel in one signal: the key is what show() returns, while the row
    // 3 and the value 1207 are read from result().
    EXPECT_EQ(rawEventsBox.result().index(), 3);
    EXPECT_EQ(rawEventsBox.result().aux(), QVariant(1207));
    EXPECT_EQ(responder.shownArguments.value(0),
              (QVariantList{QStringLiteral("STOP"), QStringLiteral("Locked events"), QStringLiteral("Use"), QString(),
                            QString(), QString(), QStringLiteral("Exit"), int(Qiv3Enum::QKEY_F5)}));
}

// --- With the application object ---

class BoxWhileTheApplicationCloses : public ApplicationFixture
{
protected:
    // Both members exist before a test calls create() and are destroyed before the base fixture,
    // so the responder is in place for as long as the application is used.
    ScriptedResponder responder;
    MsgBox messageBox;
};

TEST_F(BoxWhileTheApplicationCloses, AnOpenQuestionEndsWithoutAnAnswer)
{
    create();
    Asking<int> asking([this] { return messageBox.show(QStringLiteral("Open"), QStringLiteral("A")); });
    ASSERT_TRUE(responder.waitForShown(1));
    // Nobody answers the box; the closing state alone has to release the waiting worker.
    application().setIsClosing(true);
    ASSERT_TRUE(asking.answered());
    EXPECT_EQ(asking.answer(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(responder.made[0].isNull(), WaitMs);

    // Asked once the closing has begun, a question returns at once.
    InputBox inputBox;
    QString text = QStringLiteral("x");
    EXPECT_FALSE(messageBox.sure());
    EXPECT_EQ(inputBox.show(QStringLiteral("Late"), text), 0);
    // Deleted boxes keep their entry, so a size of 1 proves that neither late question made a box.
    EXPECT_EQ(responder.made.size(), 1) << "no box for a late question";
}

// The reports ask the operator through the application's combo box: F5
// cancels, any other key takes the entry chosen; the results report's type
// is remembered in the application's settings.
TEST_F(BoxWhileTheApplicationCloses, TheReportsChooseThroughTheApplicationsComboBox)
{
    create();
    const QStringList types{QStringLiteral("Combined"), QStringLiteral("Only General"),
                            QStringLiteral("Only By runs"), QStringLiteral("Only By athletes")};
    // Offers entry 1 each time, so the 2 and 3 expected below can only come from the answers.
    const auto choose = [&types] {
        return UI::ReportHost::choose(1, QStringLiteral("Report type"), types, QStringLiteral("Ok"),
                                      QStringLiteral("Cancel"));
    };
    responder.script = [](ScriptedBox& box) { box.answerIndex(Qt::Key_F4, 2); };
    EXPECT_EQ(choose(), boost::optional<int>(2));
    EXPECT_EQ(responder.shownArguments.value(0),
              (QVariantList{1, QStringLiteral("Report type"), QVariant(types), QString(), QString(), QString(),
                            QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    // The box answered on its own confirm key takes its entry too.
    responder.script = [](ScriptedBox& box) { box.answerIndex(Qiv3Enum::QKEY_RETURN, 3); };
    EXPECT_EQ(choose(), boost::optional<int>(3));
    // The same entry 3 as in the case before, with only the key changed, which shows that the key
    // alone decides.
    responder.script = [](ScriptedBox& box) { box.answerIndex(Qt::Key_F5, 3); };
    EXPECT_EQ(choose(), boost::none) << "F5 cancels, whatever entry the box holds";

    EXPECT_EQ(UI::ReportHost::resultType(), 0) << "nothing remembered yet";
    UI::ReportHost::storeResultType(3);
    // Read from the application as well as through the host, to show that both refer to the same
    // setting.
    EXPECT_EQ(application().getPDFResultType(), 3);
    EXPECT_EQ(UI::ReportHost::resultType(), 3);
}

// The real boxes of the main window, answered with the keys of the window.
class BoxInTheMainWindow : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can use
        // window and mainItem without checking them.
        init();
        window = application().mainWindow();
        ASSERT_NE(window, nullptr);
        window->show();
        window->requestActivate();
        // The tests press keys on the window, so it has to be active before the first click.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        mainItem = window->findChild<QQuickItem*>(QStringLiteral("mainItem"));
        ASSERT_NE(mainItem, nullptr);
    }

    // Reads the list from the item anew on each call, since boxes come and go. An entry that is
    // not a living QQuickItem becomes null, so callers check before use.
    QList<QQuickItem*> boxes() const
    {
        QList<QQuickItem*> list;
        for (const QVariant& box : mainItem->property("messageBoxList").toList())
            list << qobject_cast<QQuickItem*>(box.value<QObject*>());
        return list;
    }
    // Requires visible as well as the right header, because a box that waits its turn is in the
    // list without being visible.
    bool waitForShownBox(const QString& header)
    {
        return QTest::qWaitFor(
            [&] {
                for (QQuickItem* box : boxes()) {
                    if (box && box->isVisible() && box->property("headerText").toString() == header)
                        return true;
                }
                return false;
            },
            WaitMs);
    }

    QQuickWindow* window = nullptr;
    QQuickItem* mainItem = nullptr;
    MsgBox messageBox;
};

TEST_F(BoxInTheMainWindow, TheOperatorAnswersAWorkersQuestionWithASoftKey)
{
    Asking<int> asking([this] {
        return messageBox.show(QStringLiteral("Delete the event?"), QString(), QStringLiteral("Yes"), QString(),
                               QString(), QStringLiteral("No"), Qiv3Enum::QKEY_F5);
    });
    ASSERT_TRUE(waitForShownBox(QStringLiteral("Delete the event?")));
    // The third argument of show() is the label of F2, so the soft key the operator sees matches
    // the key pressed below.
    EXPECT_EQ(boxes().first()->property("textF2").toString(), QStringLiteral("Yes"));
    QTest::keyClick(window, Qt::Key_F3); // not labelled: no answer
    // The 100 ms serve events too, so the F3 click has had its chance to take effect.
    EXPECT_FALSE(asking.answered(100));
    QTest::keyClick(window, Qt::Key_F2);
    ASSERT_TRUE(asking.answered());
    EXPECT_EQ(asking.answer(), int(Qiv3Enum::QKEY_F2));
    // The counter is polled down to 0, since the window may drop the box only after the worker has
    // its answer.
    QTRY_COMPARE_WITH_TIMEOUT(mainItem->property("messageBoxListCounter").toInt(), 0, WaitMs);
}

TEST_F(BoxInTheMainWindow, ABoxAskedWhileAnotherIsOpenWaitsItsTurn)
{
    Asking<int> first([this] {
        return messageBox.show(QStringLiteral("First"), QStringLiteral("Ok"), QString(), QString(), QString(),
                               QString(), Qiv3Enum::QKEY_ESCAPE, Qiv3Enum::QKEY_F1);
    });
    ASSERT_TRUE(waitForShownBox(QStringLiteral("First")));
    Asking<int> second([this] {
        return messageBox.show(QStringLiteral("Second"), QStringLiteral("Ok"), QString(), QString(), QString(),
                               QString(), Qiv3Enum::QKEY_ESCAPE, Qiv3Enum::QKEY_F1);
    });
    // The size is tested first, so that index 1 exists before it is read. The second box reports
    // isOpen while it is still invisible behind the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes().size() == 2 && boxes()[1]->property("isOpen").toBool(); },
                                WaitMs));
    EXPECT_FALSE(boxes()[1]->isVisible()) << "the second box waits";
    EXPECT_TRUE(boxes()[0]->isVisible());

    QTest::keyClick(window, Qt::Key_Return); // confirm key of the first box
    ASSERT_TRUE(first.answered());
    // Return is not passed on as such: it stands for the question's confirm key, here F1.
    EXPECT_EQ(first.answer(), int(Qiv3Enum::QKEY_F1));
    // The answer to the first box must not release the second worker.
    EXPECT_FALSE(second.thread()->isFinished());

    ASSERT_TRUE(waitForShownBox(QStringLiteral("Second")));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(second.answered());
    // Here the operator did press Escape, so the key itself comes back and not the 0 of an
    // unanswered box.
    EXPECT_EQ(second.answer(), int(Qiv3Enum::QKEY_ESCAPE));
}

TEST_F(BoxInTheMainWindow, ClosingTheApplicationEndsAnOpenBoxWithoutAHang)
{
    Asking<int> asking([this] { return messageBox.show(QStringLiteral("Open"), QStringLiteral("A")); });
    ASSERT_TRUE(waitForShownBox(QStringLiteral("Open")));
    // Called directly, with the event loop still running, so that the test can see the worker
    // being released.
    application().aboutToQuit();
    ASSERT_TRUE(asking.answered());
    EXPECT_EQ(asking.answer(), 0);
}

TEST_F(BoxInTheMainWindow, TheInputBoxGivesTheTypedText)
{
    InputBox inputBox;
    Asking<int> asking([&] {
        QString text = QStringLiteral("12");
        const int key = inputBox.show(QStringLiteral("Bib number"), text, QString(), QString(), QString(),
                                      QStringLiteral("Ok"), QStringLiteral("Cancel"), Qt::ImhDigitsOnly, 5);
        // Folds two checks into one number: the key if the worker's text became "345", otherwise
        // -1.
        return text == QStringLiteral("345") ? key : -1;
    });
    ASSERT_TRUE(waitForShownBox(QStringLiteral("Bib number")));
    // The offered text is selected: typing replaces it; letters are refused.
    for (char c : {'3', 'x', '4', '5'})
        QTest::keyClick(window, c);
    // F4 accepts the text here. From the offered "12" and the keys 3, x, 4, 5 the result is "345".
    QTest::keyClick(window, Qt::Key_F4);
    ASSERT_TRUE(asking.answered());
    EXPECT_EQ(asking.answer(), int(Qiv3Enum::QKEY_F4));
    // Read only after the worker has finished, so the two threads do not use inputBox at the same
    // time.
    EXPECT_EQ(inputBox.resultString(), QStringLiteral("345"));
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "msgbox_test.moc"
