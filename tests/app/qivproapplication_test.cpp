/*
 * Posts two events to an object whose handler throws on the first, and checks that the application
 * logs the exception once as critical and still delivers the second.
 */
#include "app/qivproapplication.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

namespace {

class ThrowingObject : public QObject
{
public:
    int handled = 0;

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        if (event->type() == QEvent::User + 1) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

TEST(QivProApplication, AnExceptionInAnEventHandlerIsLoggedAndTheLoopGoesOn)
{
    ASSERT_NE(qobject_cast<QivProApplication*>(QCoreApplication::instance()), nullptr);
    ThrowingObject receiver;
    Kx::Qiv3::Test::LogCapture capture;

    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // Events of equal priority are delivered in posting order, so this one comes after the throw.
    // It raises the counter only if the single processEvents call below carries on past the
    // exception.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::processEvents();

    EXPECT_EQ(receiver.handled, 1);
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.messages().first(), QStringLiteral("****Exception**** QivProApplication handler failed"));
    EXPECT_EQ(capture.types().first(), QtCriticalMsg);
}
