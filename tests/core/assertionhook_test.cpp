#include "core/kxexception.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <boost/assert.hpp>
#include <boost/optional.hpp>

#include <functional>

using namespace Kx::Qiv3::Exceptions;
using Kx::Qiv3::Test::LogCapture;

namespace {

struct Track
{
    int lane = 0;
};

// An operation as the program writes them: a failure ends it through its
// catch site, which logs it; the caller gets a failure value.
bool runOperation(const std::function<void()>& body, QString* caughtText)
{
    try {
        body();
        return true;
    } catch (const KxException& failure) {
        *caughtText = failure.message;
        KX_LOG_EXCEPTION(failure);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    return false;
}

} // namespace

// Every kind of failed check ends the operation with a KxException, logged
// at the catch site, after the hook's own debug line and the stack trace.
TEST(AssertionHook, AFailedBoostCheckEndsTheOperationWithALoggedException)
{
    struct Case {
        const char* name;
        std::function<void()> body;
        const char* exceptionText;
        const char* expression;
    };
    const boost::optional<int> noBib;
    const boost::optional<Track> noTrack;
    int sink = 0;
    const Case cases[] = {
        {"get() of an empty optional", [&] { sink = noBib.get(); }, "ASSERTION FAILED ", "this->is_initialized()"},
        {"* of an empty optional", [&] { sink = *noBib; }, "ASSERTION FAILED ", "this->is_initialized()"},
        {"-> of an empty optional", [&] { sink = noTrack->lane; }, "ASSERTION FAILED ", "this->is_initialized()"},
        {"BOOST_ASSERT", [&] { BOOST_ASSERT(sink < 0); }, "ASSERTION FAILED ", "sink < 0"},
        {"BOOST_ASSERT_MSG", [&] { BOOST_ASSERT_MSG(sink < 0, "no lane"); }, "ASSERTION FAILED no lane",
         "sink < 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        QString caught;
        EXPECT_FALSE(runOperation(c.body, &caught)) << c.name;
        EXPECT_EQ(caught, QLatin1String(c.exceptionText)) << c.name;

        const QStringList messages = log.messages();
        ASSERT_EQ(messages.size(), 3) << c.name << ": " << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ASSERTION FAILED  "))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QLatin1String(c.expression))) << messages[0].toStdString();
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("**stacktrace**"))) << c.name;
        EXPECT_EQ(log.types().mid(0, 2), (QList<QtMsgType>{QtDebugMsg, QtDebugMsg})) << c.name;
        EXPECT_TRUE(messages[2].startsWith(QStringLiteral("****Exception****  ")));
        EXPECT_TRUE(messages[2].contains(QStringLiteral(":  ") + QLatin1String(c.exceptionText) + QStringLiteral(" , file ")))
            << messages[2].toStdString();
        EXPECT_EQ(log.types().value(2), QtCriticalMsg) << c.name;
    }
}

// The hook's line: file and line, function, expression and message, each
// piece followed by the debug stream's blank.
TEST(AssertionHook, TheDebugLineNamesWhereAndWhatFailed)
{
    LogCapture log;
    try {
        boost::assertion_failed_msg("lanes == 2", "two lanes", "void race()", "race.cpp", 42);
        FAIL() << "the hook returned";
    } catch (const KxException& failure) {
        EXPECT_EQ(failure.message, QStringLiteral("ASSERTION FAILED two lanes"));
    }
    ASSERT_FALSE(log.messages().isEmpty());
    EXPECT_EQ(log.messages().first(),
              QStringLiteral("ASSERTION FAILED  race.cpp : 42  in:  void race() :  lanes == 2   two lanes"));

    LogCapture withoutMessage;
    EXPECT_THROW(boost::assertion_failed("lanes == 2", "void race()", "race.cpp", 7), KxException);
    EXPECT_EQ(withoutMessage.messages().first(),
              QStringLiteral("ASSERTION FAILED  race.cpp : 7  in:  void race() :  lanes == 2   "));
}
