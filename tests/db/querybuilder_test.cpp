/*
 * Checks the SQL fragment and the list of bound values that QueryBuilder makes from a chain of
 * calls, without a database. The two results belong together: the n-th question mark in the text
 * takes the n-th value. Values are kept apart from the text, whereas names and operators become
 * part of it and are therefore validated, with an exception on refusal.
 */
#include "db/querybuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using Kx::Qiv3::Dal_QxORM::QueryBuilder;

TEST(QueryBuilder, WritesPlaceholdersAndKeepsTheValuesInOrder)
{
    // Each case runs build on an empty builder and compares both results; name is printed on
    // failure.
    struct Case {
        const char* name;
        std::function<void(QueryBuilder&)> build;
        const char* text;
        QVector<QVariant> values;
    };
    // The expected texts begin with a space because they are meant to follow the table part of a
    // statement.
    const Case cases[] = {
        {"empty", [](QueryBuilder&) {}, "", {}},
        {"equality joined by AND",
         [](QueryBuilder& q) { q.where("Events.idRace").isEqualTo("r").and_("Events.Run").isEqualTo(2); },
         " WHERE Events.idRace = ? AND Events.Run = ?", {"r", 2}},
        {"the first condition opens WHERE whichever call begins it",
         [](QueryBuilder& q) { q.and_("BibNumber").isNull().or_("BibNumber").isEqualTo(0); },
         " WHERE BibNumber IS NULL OR BibNumber = ?", {0}},
        {"comparisons",
         [](QueryBuilder& q) {
             q.where("a").isNotEqualTo(1).and_("b").isLessThan(2).and_("c").isLessThanOrEqualTo(3);
             q.and_("d").isGreaterThan(4).and_("e").isGreaterThanOrEqualTo(5).and_("f").like("x%");
             q.and_("g").isNotNull().and_("h").isIn({7, 8});
         },
         " WHERE a <> ? AND b < ? AND c <= ? AND d > ? AND e >= ? AND f LIKE ? AND g IS NOT NULL AND h IN (?, ?)",
         {1, 2, 3, 4, 5, "x%", 7, 8}},
        {"parentheses",
         [](QueryBuilder& q) {
             // The opening parenthesis goes after AND and before its own column, so the OR stays
             // inside the group. Without it, AND would bind first and events of other races with
             // channel 65535 would match too.
             q.where("Events.idRace").isEqualTo("r");
             q.and_OpenParenthesis("Events.LogicalChannel").isLessThanOrEqualTo(61440);
             q.or_("Events.LogicalChannel").isEqualTo(65535).closeParenthesis();
         },
         " WHERE Events.idRace = ? AND (Events.LogicalChannel <= ? OR Events.LogicalChannel = ?)",
         {"r", 61440, 65535}},
        {"custom operator and free text",
         [](QueryBuilder& q) { q.where("Events.Flag").customOperator("&", qint64(32)).freeText("== 0"); },
         " WHERE Events.Flag & ? == 0", {qint64(32)}},
        {"orders append to one ORDER BY",
         [](QueryBuilder& q) { q.orderAsc({"Groups.Run", "Groups.GroupIndex"}).orderDesc({"Groups.Header"}); },
         " ORDER BY Groups.Run ASC, Groups.GroupIndex ASC, Groups.Header DESC", {}},
        {"limit after the order",
         [](QueryBuilder& q) { q.where("Run").isEqualTo(1).orderAsc({"RowIndex"}).limit(10, 20); },
         " WHERE Run = ? ORDER BY RowIndex ASC LIMIT ? OFFSET ?", {1, 10, 20}},
        {"a value never reaches the text",
         [](QueryBuilder& q) { q.where("Name").isEqualTo("x'; DROP TABLE Races; --"); },
         " WHERE Name = ?", {"x'; DROP TABLE Races; --"}},
    };
    for (const Case& c : cases) {
        QueryBuilder query;
        c.build(query);
        EXPECT_EQ(query.text().toStdString(), c.text) << c.name;
        EXPECT_EQ(query.values(), c.values) << c.name;
    }
}

// SQL has no placeholders for column names or operators, so these must be checked before they
// enter the text. An empty name and an empty part between two dots are refused as well.
TEST(QueryBuilder, RefusesNamesAndOperatorsThatAreNotIdentifiersOrOperators)
{
    const std::function<void(QueryBuilder&)> refused[] = {
        [](QueryBuilder& q) { q.where("Name = 'x' OR 1=1 --"); },
        [](QueryBuilder& q) { q.and_("a;b"); },
        [](QueryBuilder& q) { q.or_("Events..Run"); },
        [](QueryBuilder& q) { q.and_OpenParenthesis(""); },
        [](QueryBuilder& q) { q.orderAsc({"RowIndex; DROP TABLE Events"}); },
        [](QueryBuilder& q) { q.where("Flag").customOperator("& 1) OR (1", 0); },
    };
    for (const auto& build : refused) {
        // A new builder per case keeps a refused call from affecting the next one.
        QueryBuilder query;
        EXPECT_THROW(build(query), std::invalid_argument);
    }
}
