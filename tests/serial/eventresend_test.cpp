// The resend of the last events and of those within a time window, on a
// race of ten stops, read by a client on 127.0.0.1.
#include "eventoutputfixture.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"

#include <QStringList>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

using namespace EventFlags;

// Stores ten stops, bibs 1 to 10, one second apart from 10:00:00, and has the serial lines send
// some of them again. A resend is caught twice, by the signal spy and by a socket client, and the
// two must agree before the records are read back as bib and kind. The spy is emptied before a
// resend, so that a result holds that resend alone.
class EventResendTest : public EventOutputTest
{
protected:
    void SetUp() override
    {
        EventOutputTest::SetUp();
        for (int index = 0; index < 10; ++index)
            events.append(add(index + 1, 1, Qiv3Enum::QSTOP, STOP_BIT_FLAG, timeOf(index)));
        // The client joins after the stops are stored and the spy is emptied last: readByClient()
        // compares both byte for byte, so blocks caught before the connection would make them
        // differ.
        connectClient();
        clearSent();
    }

    static qint64 timeOf(int index) { return RaceDay + 10 * TicksPerHour + index * TicksPerSecond; }

    // The bibs and kinds the clients got, in order: "8:0 9:0".
    std::string resent()
    {
        // The tasks have to end first, as readByClient() takes the blocks caught so far for the
        // full result.
        serial.waitForTasks();
        QStringList parts;
        for (const QByteArray& block : readByClient()) {
            const ReadRecord read = readRecord(block, false);
            parts.append(QStringLiteral("%1:%2").arg(read.bib).arg(QLatin1Char(read.kind)));
        }
        return parts.join(QLatin1Char(' ')).toStdString();
    }

    static QString dateText()
    {
        int day = 0;
        int month = 0;
        int year = 0;
        UI::DateTime::ticksToDate(RaceDay, day, month, year);
        return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year);
    }

    QVector<EventPtr> events;
};

TEST_F(EventResendTest, TheLastEventsByCount)
{
    // Zero asks for the whole list and 12 is cut to the ten there are, while a negative count
    // sends nothing. The order stays oldest first.
    const struct
    {
        int count;
        const char* expected;
    } rows[] = {{3, "8:0 9:0 10:0"},
                {0, "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0"},
                {10, "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0"},
                {12, "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0"},
                {-1, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        clearSent();
        serial.sendLastEvents(row.count);
        EXPECT_EQ(resent(), row.expected);
    }
}

TEST_F(EventResendTest, KindsFollowTheFlagsAndAnAnnulledSkipIsLeftOut)
{
    events[6]->setFlag(events[6]->Flag() | KEYB_FLAG);
    events[7]->setFlag(events[7]->Flag() | ANN_FLAG | SKIPPED_FLAG);
    events[8]->setFlag(events[8]->Flag() | NA_FLAG);
    events[9]->setFlag(events[9]->Flag() | AUX_BIT_FLAG);
    // The candidates are bibs 7 to 10. Bib 8 and bib 10 send nothing but still use up their
    // places, so bib 6 does not move up.
    serial.sendLastEvents(4);
    EXPECT_EQ(resent(), "7:K 9:A");
}

TEST_F(EventResendTest, TheTimeWindowWithItsLimitsIncluded)
{
    events[7]->setFlag(events[7]->Flag() | ANN_FLAG | SKIPPED_FLAG);
    const QString date = dateText();
    // The stop at index 3 is at 10:00:03, so the first row gives bibs 4 to 6. A limit that is
    // empty or cannot be read sends nothing instead of leaving that side open.
    const struct
    {
        const char* name;
        int count;
        QString from;
        QString to;
        const char* expected;
    } rows[] = {
        {"limits_included", 0, QStringLiteral("10:00:03.0000"), QStringLiteral("10:00:05.0000"), "4:0 5:0 6:0"},
        // The annulled skip is a candidate, but the online output sends no
        // annulment of a skipped impulse.
        {"last_three_only", 3, QStringLiteral("10:00:00.0000"), QStringLiteral("11:00:00.0000"), "9:0 10:0"},
        {"empty_from", 0, QString(), QStringLiteral("11:00:00.0000"), ""},
        {"unparsable_to", 0, QStringLiteral("10:00:00.0000"), QStringLiteral("xx"), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        clearSent();
        serial.sendLastEventsWithTimeLimits(row.count, row.from, date, row.to, date);
        EXPECT_EQ(resent(), row.expected);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
