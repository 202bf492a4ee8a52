/*
 * Checks how a bootstrap SQL script is cut into statements that can be run one by one. Small
 * scripts with their expected lists pin down the splitting rules; the script built into the
 * resources then goes through the same function and is checked by its first and last statements
 * and its totals. Those totals have to be adjusted whenever that script gains or loses a
 * statement.
 */
#include "db/bootstrapscript.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using Kx::Qiv3::Dal_QxORM::bootstrapStatements;

TEST(BootstrapStatements, SplitsAtLineEndingSemicolonsSkipsCommentsAndRejoinsTriggerBodies)
{
    struct Case {
        const char* name;
        const char* script;
        QStringList statements;
    };
    // A cut needs a semicolon directly before a line end. After a CREATE TRIGGER piece, one
    // following piece that starts with a capital END is glued on, with ";\r\n" between them. In
    // the first case the header holds no such semicolon, so it forms one piece with SELECT 1 and
    // both are dropped.
    const Case cases[] = {
        {"comment header and the statement after it are skipped together",
         "-- header\r\n-- more\r\n\r\nSELECT 1;\r\nPRAGMA foreign_keys=OFF;\r\nCOMMIT;\r\n",
         {"PRAGMA foreign_keys=OFF", "COMMIT"}},
        {"line feeds alone split the same way", "CREATE TABLE a (x);\nCREATE TABLE b (y);\n",
         {"CREATE TABLE a (x)", "CREATE TABLE b (y)"}},
        {"a semicolon inside a line does not split",
         "CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT 1; END;\r\n",
         {"CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT 1; END"}},
        {"END on the next line closes the body, joined with CR LF",
         "CREATE TRIGGER t BEFORE INSERT ON a\nBEGIN\nINSERT INTO b VALUES (1);\nEND;\nCOMMIT;\n",
         {"CREATE TRIGGER t BEFORE INSERT ON a\nBEGIN\nINSERT INTO b VALUES (1);\r\nEND", "COMMIT"}},
        {"END after a blank or in lower case is a statement of its own",
         "SELECT 2;\r\n END;\r\nSELECT 3;\r\nend;\r\n", {"SELECT 2", " END", "SELECT 3", "end"}},
        {"only one following piece is joined",
         "CREATE TRIGGER t BEGIN\r\nSELECT 1;\r\nEND;\r\nEND;\r\n",
         {"CREATE TRIGGER t BEGIN\r\nSELECT 1;\r\nEND", "END"}},
        {"empty and blank pieces are skipped", ";\r\n  \r\n;\r\nSELECT 4;\r\n\r\n", {"SELECT 4"}},
        {"the last statement needs no line end", "SELECT 5;\r\nSELECT 6;", {"SELECT 5", "SELECT 6;"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bootstrapStatements(QString::fromLatin1(c.script)), c.statements) << c.name;
}

TEST(BootstrapStatements, TheBuiltInScriptFramesItsStatementsInOneTransaction)
{
    QFile file(QStringLiteral(":/QivDB.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList statements = bootstrapStatements(QString::fromUtf8(file.readAll()));
    ASSERT_GE(statements.size(), 3);
    EXPECT_EQ(statements.first(), "PRAGMA foreign_keys=OFF");
    EXPECT_EQ(statements[1], "BEGIN TRANSACTION");
    EXPECT_EQ(statements.last(), "COMMIT");
    // 22 tables, 68 seed rows, 6 indexes, 56 triggers, 1 view.
    EXPECT_EQ(statements.size(), 2 + 22 + 68 + 6 + 56 + 1 + 1);
    // This 22 counts triggers, not tables: those whose last body statement ends its line, so that
    // they were cut there and glued again.
    EXPECT_EQ(statements.filter(QRegularExpression("^CREATE TRIGGER .*;\r\nEND$",
                                                   QRegularExpression::DotMatchesEverythingOption))
                  .size(),
              22);
}
