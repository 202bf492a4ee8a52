/*
 * Checks how failures are carried and logged: an exception that keeps its text and its cause, a
 * template form of it that also holds an entity, and the helpers that write an exception or a
 * stack trace to the log. The tests that read the log create a LogCapture before the call and then
 * look at the messages and their types, so each expects exactly one message. The logging macro
 * names the function it stands in, and a table of signatures covers how such a name is cut out of
 * the full text.
 */
#include "core/kxexception.h"
#include "core/utils.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace Kx::Qiv3::Exceptions;
using Kx::Qiv3::Test::LogCapture;

TEST(InlineExceptionHandler, LogsOneCriticalLineWithTheDebugStreamSpacing)
{
    struct Case {
        const char* what;
        const char* where;
        const char* file;
        unsigned int line;
        const char* expected;
    };
    // The doubled blanks belong to the expected line, which is compared in full.
    const Case cases[] = {
        {"disk full", "Kx::Qiv3::UI::Utils::createJsonData", "libraries/utils.cpp", 42,
         "****Exception****  Kx::Qiv3::UI::Utils::createJsonData :  disk full , file  libraries/utils.cpp  line  42"},
        // An empty text still gives the whole message: three blanks between
        // the colon and the comma.
        {"", "main", "main.cpp", 7, "****Exception****  main :   , file  main.cpp  line  7"},
        // The line is an unsigned number, never negative.
        {"x", "f", "f.cpp", 4294967295u, "****Exception****  f :  x , file  f.cpp  line  4294967295"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        inlineExceptionHandler(c.what, c.where, c.file, c.line);
        // Stops the test on a wrong count, because first() must not be called on an empty list.
        ASSERT_EQ(capture.messages().size(), 1) << c.expected;
        EXPECT_EQ(capture.messages().first().toStdString(), c.expected);
        EXPECT_EQ(capture.types().first(), QtCriticalMsg);
    }
}

TEST(KxException, KeepsMessageAndFirstCause)
{
    const KxException alone(QStringLiteral("no database"));
    EXPECT_STREQ(alone.what(), "no database");
    EXPECT_FALSE(alone.nested);

    std::exception_ptr cause;
    try {
        throw std::runtime_error("sql error");
    } catch (...) {
        // The current exception can only be taken inside the handler; the pointer then keeps it
        // alive after the handler ends.
        cause = std::current_exception();
    }
    const KxException wrapped(QStringLiteral("insert failed"), cause);
    // Exceptions may be copied on their way to a handler, so the copy has to keep both the text
    // and the cause.
    const KxException copy(wrapped);
    EXPECT_EQ(copy.message, QStringLiteral("insert failed"));
    // Two exception pointers are equal only when they refer to the same exception object, so the
    // cause is shared and not rebuilt.
    EXPECT_EQ(copy.nested, cause);
    try {
        std::rethrow_exception(copy.nested);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "sql error");
    }
}

TEST(KxException, WhatIsTheLocalEightBitFormWhileMessageKeepsTheText)
{
    const QString text = QStringLiteral("Zürich \u4e2d");
    const KxException exception(text);
    EXPECT_EQ(exception.message, text);
    // Compared with toLocal8Bit and not with fixed bytes, so the check holds under whatever
    // encoding the machine uses, even one that lacks these characters.
    EXPECT_EQ(QByteArray(exception.what()), text.toLocal8Bit());
}

TEST(KxDataException, CarriesTheEntityAndItsClassName)
{
    // Without an entity there is no object to ask for its class, so the name stays empty.
    const KxDataException<QObject> withoutEntity(QStringLiteral("failed"), nullptr, nullptr);
    EXPECT_TRUE(withoutEntity.entityClassName.isEmpty());
    EXPECT_TRUE(withoutEntity.entity.isNull());

    auto entity = QSharedPointer<QObject>::create();
    const KxDataException<QObject> withEntity(QStringLiteral("failed"), nullptr, entity);
    EXPECT_EQ(withEntity.entityClassName, QStringLiteral("QObject"));
    EXPECT_EQ(withEntity.entity, entity);
    EXPECT_STREQ(withEntity.what(), "failed");
}

TEST(QualifiedFunctionName, StripsReturnTypeAndArguments)
{
    // The awkward signatures have blanks and commas inside the return type, a template note after
    // the arguments, a lambda, which gives the name of its enclosing function, and operator(),
    // whose first parentheses are part of the name.
    const std::pair<const char*, const char*> cases[] = {
        {"QString Kx::Qiv3::UI::Utils::createJsonData(const QString&, const QString&)",
         "Kx::Qiv3::UI::Utils::createJsonData"},
        {"int main(int, char**)", "main"},
        {"void Kx::Qiv3::UI::Application::closeRace(bool) const", "Kx::Qiv3::UI::Application::closeRace"},
        {"static void Kx::Qiv3::UI::Utils::getStackTrace()", "Kx::Qiv3::UI::Utils::getStackTrace"},
        {"QList<QPair<int, int> > Kx::Qiv3::X::pairs(int)", "Kx::Qiv3::X::pairs"},
        {"void Kx::Qiv3::Dal::BaseDal<T>::add(T) [with T = Kx::Qiv3::Entities::Race]", "Kx::Qiv3::Dal::BaseDal<T>::add"},
        {"Kx::Qiv3::X::run()::<lambda()>", "Kx::Qiv3::X::run"},
        {"bool Kx::Qiv3::X::operator()(int)", "Kx::Qiv3::X::operator()"},
        {"", ""},
    };
    for (const auto& [signature, expected] : cases)
        EXPECT_EQ(qualifiedFunctionName(signature), expected) << signature;
}

// GoogleTest turns the suite and test names into the class that the expected text contains.
// Renaming this test or moving it into a namespace changes the logged name.
TEST(KxLogException, NamesTheEnclosingFunction)
{
    LogCapture capture;
    try {
        throw KxException(QStringLiteral("boom"));
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
    }
    ASSERT_EQ(capture.messages().size(), 1);
    // Only the start is compared, since the file path and line that follow depend on the build and
    // on edits above.
    EXPECT_TRUE(capture.messages().first().startsWith(
        QStringLiteral("****Exception****  KxLogException_NamesTheEnclosingFunction_Test::TestBody :  boom , file  ")))
        << capture.messages().first().toStdString();
}

TEST(StackTrace, IsLoggedAsOneDebugMessage)
{
    LogCapture capture;
    Kx::Qiv3::UI::Utils::getStackTrace();
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.types().first(), QtDebugMsg);
    const QString trace = capture.messages().first();
    EXPECT_TRUE(trace.startsWith(QStringLiteral("**stacktrace**\n"))) << trace.toStdString();
    // The trace must contain the name of the function that made it, so symbol names have to be
    // available at run time.
    EXPECT_TRUE(trace.contains(QStringLiteral("getStackTrace"))) << trace.toStdString();
}
