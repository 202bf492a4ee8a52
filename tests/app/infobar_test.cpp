/*
 * Checks how the information bar queues and shows messages sent through Utils::showInfoMessage,
 * from the main thread and from a worker. The fixture finds the bar in the main window by its
 * object name and reads its state through QML properties. Messages arrive by way of the event
 * loop, so the cases poll for the first result and then step the queue by hand with "next".
 */
#include "applicationfixture.h"

#include "core/utils.h"

#include "testsupport.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::Utils;

// The information bar of the main window, reached as the program's code
// reaches it: through Utils::showInfoMessage.
class InfoBarTest : public ApplicationFixture
{
protected:
    // The ASSERT macros stop the set-up here, so no case runs with a null bar.
    void SetUp() override
    {
        init();
        ASSERT_NE(application().mainWindow(), nullptr);
        bar = application().mainWindow()->findChild<QQuickItem*>(QStringLiteral("infoBar"));
        ASSERT_NE(bar, nullptr);
    }

    QString shownMessage() const { return bar->property("shownMessage").toString(); }
    QColor color() const { return bar->property("color").value<QColor>(); }
    // The display time is the interval of the bar's own timer, in milliseconds.
    int shownTime() const
    {
        return bar->property("timerShowInfo").value<QObject*>()->property("interval").toInt();
    }
    int waiting() const { return bar->property("infos").value<QObject*>()->property("count").toInt(); }

    QQuickItem* bar = nullptr;
};

TEST_F(InfoBarTest, ShowsATextAloneForThreeSecondsOnGreen)
{
    // Neither time nor colour is given, so the defaults are checked: 3000 ms and green.
    Utils::showInfoMessage(QStringLiteral("No race available!"));
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("No race available!"), WaitMs);
    EXPECT_EQ(color(), QColor(QStringLiteral("#007743")));
    EXPECT_EQ(shownTime(), 3000);
    EXPECT_EQ(bar->state(), QStringLiteral("showInfoBar"));
}

TEST_F(InfoBarTest, AMessageFromAWorkerWaitsBehindTheOneOnShow)
{
    Utils::showInfoMessage(QStringLiteral("Event deleted!"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("Event deleted!"), WaitMs);
    std::unique_ptr<QThread> worker(QThread::create(
        [] { Utils::showInfoMessage(QStringLiteral("Printer is out of paper"), 5000, QStringLiteral("#d29730")); }));
    worker->start();
    // The worker has ended before the queue is looked at, so its message has been sent by then.
    ASSERT_TRUE(worker->wait(WaitMs));
    // The count includes the message on show: one shown and one waiting make 2.
    QTRY_COMPARE_WITH_TIMEOUT(waiting(), 2, WaitMs);
    EXPECT_EQ(shownMessage(), QStringLiteral("Event deleted!")) << "a new message does not cut the one on show";
    EXPECT_EQ(shownTime(), 1500);

    // Steps on at once instead of waiting for the 1500 ms to pass.
    QMetaObject::invokeMethod(bar, "next");
    EXPECT_EQ(shownMessage(), QStringLiteral("Printer is out of paper"));
    EXPECT_EQ(color(), QColor(QStringLiteral("#d29730")));
    EXPECT_EQ(shownTime(), 5000);

    // With the queue used up, the text is cleared and the bar falls back to its unnamed base
    // state.
    QMetaObject::invokeMethod(bar, "next");
    EXPECT_EQ(shownMessage(), QString());
    EXPECT_EQ(bar->state(), QString());
}

} // namespace
} // namespace Kx::Qiv3::Test
