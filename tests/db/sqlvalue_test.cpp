/*
 * Pins the conversion between C++ values and the variants that are bound to and read from SQL.
 * Most checks concern the border between NULL, empty and zero, which must not blur on the way in
 * or out. The rest cover keys stored as numbers and the zone of date-times.
 */
#include "db/sqlvalue.h"

#include <gtest/gtest.h>

using Kx::Qiv3::Dal_QxORM::SqlValue;

TEST(SqlValue, TextsAreNeverBoundAsNullButEmptyOptionalsAre)
{
    EXPECT_FALSE(SqlValue::toSql(QString()).isNull());
    EXPECT_EQ(SqlValue::toSql(QString()).toString(), "");
    EXPECT_TRUE(SqlValue::toSql(boost::optional<QString>()).isNull());
    EXPECT_EQ(SqlValue::toSql(boost::optional<QString>(QString())).toString(), "");
    EXPECT_TRUE(SqlValue::toSql(boost::optional<qint64>()).isNull());
    // Zero is a value, so a set optional holding it must not turn into NULL.
    EXPECT_EQ(SqlValue::toSql(boost::optional<qint64>(0)), QVariant(qlonglong(0)));
}

TEST(SqlValue, ReadsNullAsEmptyOptionalAndAsTheTypesDefault)
{
    // This variant has the type String but no value: isValid() is true and only isNull() gives it
    // away.
    const QVariant null(QVariant::String);
    EXPECT_FALSE(SqlValue::fromSql<boost::optional<qint64>>(null).has_value());
    EXPECT_FALSE(SqlValue::fromSql<boost::optional<QString>>(null).has_value());
    const boost::optional<QString> empty = SqlValue::fromSql<boost::optional<QString>>(QVariant(QString("")));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, QString(""));
    EXPECT_EQ(SqlValue::fromSql<qint64>(null), 0);
    EXPECT_EQ(SqlValue::fromSql<double>(null), 0.0);
    EXPECT_FALSE(SqlValue::fromSql<bool>(null));
    EXPECT_TRUE(SqlValue::fromSql<QString>(null).isEmpty());
    EXPECT_FALSE(SqlValue::fromSql<QDateTime>(null).isValid());
    EXPECT_TRUE(SqlValue::fromSql<QVariant>(null).isNull());
}

TEST(SqlValue, KeysReadBackAsTextsEvenWhenStoredAsNumbers)
{
    EXPECT_EQ(SqlValue::fromSql<QVariant>(QVariant(qlonglong(123))), QVariant(QString("123")));
    EXPECT_EQ(SqlValue::fromSql<QString>(QVariant(qlonglong(7))), "7");
}

TEST(SqlValue, DateTimesKeepTheirInstantAndZone)
{
    const QDate date(2024, 6, 1);
    const QTime time(10, 30, 15, 123);
    struct Case {
        QDateTime value;
        const char* stored;
    };
    // Local time is written without a designator, UTC with Z and a fixed offset with its hours and
    // minutes, so 7200 seconds become +02:00.
    const Case cases[] = {
        {QDateTime(date, time, Qt::LocalTime), "2024-06-01T10:30:15.123"},
        {QDateTime(date, time, Qt::UTC), "2024-06-01T10:30:15.123Z"},
        {QDateTime(date, time, Qt::OffsetFromUTC, 7200), "2024-06-01T10:30:15.123+02:00"},
    };
    for (const Case& c : cases) {
        const QVariant stored = SqlValue::toSql(c.value);
        EXPECT_EQ(stored.toString().toStdString(), c.stored);
        const QDateTime read = SqlValue::fromSql<QDateTime>(stored);
        EXPECT_EQ(read, c.value) << c.stored;
        // QDateTime compares instants only, so 10:30+02:00 would equal 08:30Z; the offset needs
        // its own check.
        EXPECT_EQ(read.offsetFromUtc(), c.value.offsetFromUtc()) << c.stored;
    }
    EXPECT_TRUE(SqlValue::toSql(QDateTime()).isNull());
}

// Unlike the local times above, this text has a space instead of the T and no milliseconds, and it
// must not be read as local time.
TEST(SqlValue, TheDatabasesOwnTimestampIsUniversalTime)
{
    // CURRENT_TIMESTAMP writes UTC without a zone designator.
    const QDateTime read = SqlValue::fromSql<QDateTime>(QVariant(QString("2024-06-01 10:30:15")));
    EXPECT_EQ(read, QDateTime(QDate(2024, 6, 1), QTime(10, 30, 15), Qt::UTC));
}
