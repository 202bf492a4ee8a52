/*
 * Checks the queue that makes the program's boxes from QML components, keeps them in the order
 * they were made and shows one at a time. SetUp loads a small page with the real box documents,
 * and the tests then drive the boxes by invoking their QML functions. A box goes through create(),
 * which puts it in line waiting, then setVisible, which opens it, then setClose, which takes it
 * out and lets the next open box show. The last test adds a worker thread whose question travels
 * through the installed responder to a box and back.
 */
#include "app/boxqueue.h"
#include "app/boxresponder.h"
#include "app/contextobjects.h"
#include "app/msgbox.h"
#include "core/qiv3enum.h"

#include "testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::BoxQueue;

// The real box documents in a queue declared as the main window declares
// it, over a container item of their own.
class BoxQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QML resolves imports and type names when a document is compiled, so the types are
        // registered before setData.
        UI::registerShellTypes();
        QQmlComponent component(&m_engine);
        // The sema box is the same MessageBox document under another objectName, so in these tests
        // that name is what tells the two kinds apart.
        component.setData(R"(
            import QtQuick 2.15
            import corvantis.Qiv3 1.0
            import "qrc:/forms"
            Item {
                width: 800
                height: 455
                property alias queue: queue
                Item { id: container; objectName: "container"; anchors.fill: parent }
                BoxQueue {
                    id: queue
                    container: container
                    messageBoxComponent: Component { MessageBox {} }
                    inputBoxComponent: Component { InputBox {} }
                    inputComboBoxComponent: Component { InputComboBox {} }
                    semaBoxComponent: Component { MessageBox { objectName: "semaBox" } }
                    rawEventsBoxComponent: Component { RawEventsBox {} }
                }
            })",
                          QUrl(QStringLiteral("qrc:/boxqueuetest.qml")));
        // create() is called without a parent, so m_root owns the page and, through it, the queue
        // and the container. A fatal failure here in SetUp keeps the test body from running on
        // null pointers.
        m_root.reset(component.create());
        ASSERT_TRUE(m_root) << component.errorString().toStdString();
        queue = m_root->property("queue").value<BoxQueue*>();
        ASSERT_NE(queue, nullptr);
        container = m_root->findChild<QQuickItem*>(QStringLiteral("container"));
    }

    // Opens the message box as the native side does.
    static void open(QObject* box, const QString& header)
    {
        // Functions written in QML without types take each argument as a QVariant, and the call is
        // refused unless the number of arguments fits. There are nine here: the header, "Ok", four
        // empty texts and three zeros. The assertion leaves only this helper, so the calling test
        // goes on after a failure.
        ASSERT_TRUE(QMetaObject::invokeMethod(box, "setVisible", Q_ARG(QVariant, header), Q_ARG(QVariant, "Ok"),
                                              Q_ARG(QVariant, ""), Q_ARG(QVariant, ""), Q_ARG(QVariant, ""),
                                              Q_ARG(QVariant, ""), Q_ARG(QVariant, 0), Q_ARG(QVariant, 0),
                                              Q_ARG(QVariant, 0)));
    }
    static void close(QObject* box) { ASSERT_TRUE(QMetaObject::invokeMethod(box, "setClose")); }
    static bool shows(QObject* box) { return box->property("visible").toBool(); }

    // Both point into the tree that m_root owns and are not to be deleted by a test.
    BoxQueue* queue = nullptr;
    QQuickItem* container = nullptr;

private:
    // Declared before m_root, so the page is destroyed first and the engine outlives the objects
    // it made.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};

TEST_F(BoxQueueTest, EachKindMakesAFreshBoxThatWaitsInTheContainerUntilOpened)
{
    const std::pair<BoxQueue::Kind, const char*> kinds[] = {{BoxQueue::MessageBox, "messageBox"},
                                                            {BoxQueue::InputBox, "inputBox"},
                                                            {BoxQueue::InputComboBox, "inputComboBox"},
                                                            {BoxQueue::SemaBox, "semaBox"},
                                                            {BoxQueue::RawEventsBox, "rawEventsBox"}};
    // One signal is expected for each box made, so five calls of create() give exactly five.
    QSignalSpy counted(queue, &BoxQueue::countChanged);
    QList<QObject*> made;
    for (const auto& [kind, name] : kinds) {
        QObject* box = queue->create(kind);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->objectName(), QLatin1String(name));
        EXPECT_EQ(qobject_cast<QQuickItem*>(box)->parentItem(), container) << name;
        // A box waits from the moment it is made, even the first one, which has nothing ahead of
        // it.
        EXPECT_TRUE(box->property("isWaiting").toBool()) << name;
        EXPECT_FALSE(shows(box)) << "nothing shows before setVisible: " << name;
        // The question is about the newest box only: once the raw events box has been made,
        // "messageBox" is still in the queue but no longer the last.
        EXPECT_TRUE(queue->isLast(QLatin1String(name)));
        EXPECT_TRUE(queue->contains(box));
        EXPECT_FALSE(made.contains(box));
        made << box;
    }
    EXPECT_EQ(queue->count(), 5);
    EXPECT_EQ(counted.count(), 5);
    EXPECT_EQ(queue->last(), made.last());
    EXPECT_FALSE(queue->isLast(QStringLiteral("messageBox")));
    // boxes() lists the oldest box first, which is the order of the create() calls.
    QVariantList expected;
    for (QObject* box : made)
        expected << QVariant::fromValue(box);
    EXPECT_EQ(queue->boxes(), expected);
    QObject stranger;
    EXPECT_FALSE(queue->contains(&stranger));
}

// The box on show keeps its place whatever opens after it, older or newer;
// the next in line shows when it closes, and the focus goes back to the
// page only when no box is left.
TEST_F(BoxQueueTest, TheOpenBoxFirstInLineShowsAndTheOthersWaitTheirTurn)
{
    QSignalSpy focusBack(queue, &BoxQueue::focusBackRequested);
    QObject* older = queue->create(BoxQueue::MessageBox);
    QObject* middle = queue->create(BoxQueue::MessageBox);
    QObject* newer = queue->create(BoxQueue::MessageBox);

    // The line is older, middle, newer, yet middle shows at once: a box that was made but not
    // opened does not hold up those behind it.
    open(middle, QStringLiteral("Middle"));
    EXPECT_TRUE(shows(middle));
    EXPECT_EQ(queue->shownBox(), middle);
    open(older, QStringLiteral("Older"));
    open(newer, QStringLiteral("Newer"));
    EXPECT_TRUE(shows(middle)) << "a box on show is not pushed aside";
    EXPECT_FALSE(shows(older));
    EXPECT_FALSE(shows(newer));

    close(middle);
    EXPECT_EQ(queue->count(), 2);
    EXPECT_FALSE(queue->contains(middle));
    EXPECT_TRUE(shows(older)) << "the first open box in line";
    EXPECT_FALSE(shows(newer));
    EXPECT_EQ(focusBack.count(), 0);

    close(older);
    EXPECT_TRUE(shows(newer));
    close(newer);
    EXPECT_EQ(queue->count(), 0);
    EXPECT_EQ(queue->shownBox(), nullptr);
    EXPECT_EQ(queue->last(), nullptr);
    // At least one request is enough; how often the queue repeats it is left open.
    EXPECT_GE(focusBack.count(), 1);

    // Asked while boxes are open, the focus stays with them.
    focusBack.clear();
    // This box is only created and never opened, which is already enough to keep the focus from
    // going back.
    queue->create(BoxQueue::InputBox);
    queue->requestFocusBack();
    EXPECT_EQ(focusBack.count(), 0);
}

TEST_F(BoxQueueTest, ABoxThatGoesAwayWithoutClosingLeavesTheLine)
{
    QObject* first = queue->create(BoxQueue::MessageBox);
    QObject* second = queue->create(BoxQueue::MessageBox);
    open(first, QStringLiteral("First"));
    open(second, QStringLiteral("Second"));
    // Deleting the box skips setClose, so the queue has to notice the destruction itself, drop its
    // pointer and show the second box, which was open and waiting.
    delete first;
    EXPECT_EQ(queue->count(), 1);
    EXPECT_TRUE(shows(second));
    EXPECT_EQ(queue->boxes(), QVariantList{QVariant::fromValue(second)});
}

TEST_F(BoxQueueTest, AKindWithoutComponentMakesNoBoxAndSaysSo)
{
    // The null is wrapped as a QQmlComponent pointer, so the variant has the type of the property
    // and the write clears it.
    queue->setProperty("inputBoxComponent", QVariant::fromValue<QQmlComponent*>(nullptr));
    // Registered before create(), because the warning is issued during that call. The text has to
    // match exactly.
    QTest::ignoreMessage(QtWarningMsg, "A box could not be created: no component for addInputBox");
    EXPECT_EQ(queue->create(BoxQueue::InputBox), nullptr);
    EXPECT_EQ(queue->count(), 0);
}

// A worker's question reaches the real box through the queue, and the
// operator's answer comes back; the box is gone afterwards.
TEST_F(BoxQueueTest, AWorkersQuestionIsAnsweredInAQueuedBox)
{
    UI::BoxResponder::install(queue);
    UI::MsgBox messageBox;
    // Stays at -1 if the worker never gets a reply. The test thread reads it only after the worker
    // has finished, so it needs no lock.
    int answer = -1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        answer = messageBox.show(QStringLiteral("Delete the event?"), QString(), QStringLiteral("Yes"));
    }));
    worker->start();
    // qWaitFor keeps this thread's event loop running, which lets the box be made and shown here
    // while the worker is held in show(). Blocking on the thread instead would leave the question
    // unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue->shownBox() != nullptr; }, WaitMs));
    // The QPointer turns null when the box is deleted, which the last check relies on.
    QPointer<QObject> box = queue->shownBox();
    EXPECT_EQ(box->property("headerText").toString(), QStringLiteral("Delete the event?"));
    // The answer is the key code itself: F2 handed to the box is what show() returns on the
    // worker.
    QMetaObject::invokeMethod(box, "answer", Q_ARG(QVariant, int(Qiv3Enum::QKEY_F2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, WaitMs));
    UI::BoxResponder::uninstall(queue);
    EXPECT_EQ(answer, int(Qiv3Enum::QKEY_F2));
    EXPECT_EQ(queue->count(), 0);
    // The box leaves the queue before the object has to be gone, so its deletion is waited for
    // with events running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, WaitMs));
}

} // namespace
} // namespace Kx::Qiv3::Test
