/*
 * Feeds events to an EventExchange built on the race's model, as JSON objects or protobuf
 * messages, and checks what becomes of them. Results are read back from the Events table, from the
 * records the fixture's serial object has captured, and from the log. Rows a test needs beforehand
 * are inserted before openModel(), so the model starts out with them. The other direction is
 * covered too: stored events leave as kept states, as a protobuf message and as one JSON text.
 */
#include "eventsstorefixture.h"

#include "events/eventexchange.h"
#include "testsupport.h"
#include "core/entities/event.h"
#include "core/linkframes.h"
#include "events/eventconversions.h"
#include "events/eventwire.h"

#include "events.pb.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUuid>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventExchange;

// Logical channel of the finish events here, the highest 16-bit number; the start events use
// channel 0.
constexpr qlonglong StopChannel = 65535;

// Events received from linked devices and the phone app, merged into a small
// race file.
class EventExchangeTest : public EventsStoreTest
{
protected:
    // Builds the JSON object of one event as a linked device would send it. Bib, run and logical
    // channel together make the line on which an event without an id is matched to a stored one.
    static QJsonObject received(qlonglong bib, qlonglong run, qlonglong channel, qint64 flag, qint64 modified,
                                const QString& id = QString(), qint64 ticks = 500000)
    {
        QJsonObject object{{QStringLiteral("BibNumber"), bib},
                           {QStringLiteral("Run"), run},
                           {QStringLiteral("PhysicalChannel"), 1},
                           {QStringLiteral("LogicalChannel"), channel},
                           {QStringLiteral("Flag"), flag},
                           {QStringLiteral("LastModifiedDate"), modified},
                           {QStringLiteral("Ticks"), ticks}};
        // With no id the key is left out altogether instead of being sent as an empty text; the
        // test of events without an id depends on this.
        if (!id.isEmpty())
            object.insert(QStringLiteral("idEvent"), id);
        return object;
    }

    // Reads the id from the file, not from the model, and gives an empty text when the table has
    // no rows.
    static QString firstStoredId()
    {
        QSqlQuery query = exec(QStringLiteral("SELECT idEvent FROM Events ORDER BY RowIndex LIMIT 1"), {});
        return query.next() ? query.value(0).toString() : QString();
    }

    // What went to the serial lines as event records, as "kind bib".
    QStringList recordKinds() const
    {
        // Sending order is kept, so a test can tell a retraction sent before the new record from
        // one sent after it.
        QStringList sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEventsAsync())
            sent.append(QStringLiteral("%1 %2").arg(QLatin1Char(output.kind)).arg(output.event->BibNumber()));
        return sent;
    }

    // There is no WHERE clause, so every stored row gets the same date. Call it before
    // openModel(), as the merge test does, so that the model is opened on the changed date.
    static void setStoredModified(qint64 modified)
    {
        exec(QStringLiteral("UPDATE Events SET LastModifiedDate = ?"), {modified});
    }

    // A failed ASSERT here leaves this helper but not the calling test. SQLite answers the
    // integrity check with a single "ok" row, and the foreign key check with one row per
    // violation, so there no row at all is the good result.
    static void expectSoundRaceFile()
    {
        QSqlQuery integrity = exec(QStringLiteral("PRAGMA integrity_check"), {});
        ASSERT_TRUE(integrity.next());
        EXPECT_EQ(integrity.value(0).toString(), QStringLiteral("ok"));
        QSqlQuery foreignKeys = exec(QStringLiteral("PRAGMA foreign_key_check"), {});
        EXPECT_FALSE(foreignKeys.next());
    }
};

TEST_F(EventExchangeTest, EventReceivedTwiceIsStoredAndOutputOnceWithoutTheOwnerBit)
{
    openModel();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject event = received(5, 1, StopChannel, Stop | Owner, 100, id);
    ASSERT_TRUE(EventExchange(*model).convertJSonStringToEvent(event, true, true));
    // Same id and same modification date as before: the repeat must add neither a second row nor a
    // second serial record.
    EventExchange(*model).convertJSonStringToEvent(event, true, true);
    EXPECT_EQ(stored(), rows({EventsStoreTest::row(5, 1, StopChannel, Stop)}));
    EXPECT_EQ(recordKinds(), QStringList{QStringLiteral("0 5")}) << joined(recordKinds());
    expectSoundRaceFile();
}

struct MergeCase
{
    const char* name;
    qint64 storedModified;
    qint64 receivedModified;
    // Rows as bib/run/channel/flag, the stored event first and the received one second. In 0x24
    // the Stop bit 0x4 is joined by the annulled bit 0x20, so "5/1/65535/0x4 5/1/65535/0x24" means
    // that the received event lost.
    const char* expectedRows;
};

// Another device sends an event for the bib, run and channel of a stored
// one: the one modified last stays valid.
TEST_F(EventExchangeTest, OfTwoEventsOnOneLineTheOneModifiedLastStaysValid)
{
    const MergeCase cases[] = {
        // Annulled here, the stored event becomes this device's change.
        {"newer received", 100, 200, "5/1/65535/0x20024 5/1/65535/0x4"},
        {"older received", 200, 100, "5/1/65535/0x4 5/1/65535/0x24"},
        {"same time", 100, 100, "5/1/65535/0x4 5/1/65535/0x4"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table and without the previous model, so openModel()
        // below sees just the one row inserted here.
        exec(QStringLiteral("DELETE FROM Events"), {});
        model.reset();
        insert(5, 1, StopChannel, Stop);
        setStoredModified(c.storedModified);
        openModel();
        // The new id makes this a second event on the same line, so both rows are kept and the
        // dates decide which is annulled. With equal dates neither is.
        EventExchange(*model).convertJSonStringToEvent(
            received(5, 1, StopChannel, Stop, c.receivedModified, QUuid::createUuid().toString()), true, true);
        EXPECT_EQ(stored(), std::string(c.expectedRows));
        expectSoundRaceFile();
    }
}

TEST_F(EventExchangeTest, EventWithoutIdUpdatesTheStoredOneOfItsLine)
{
    insert(5, 1, StopChannel, Stop, 400000);
    openModel();
    const QString id = firstStoredId();
    EventExchange(*model).convertJSonStringToEvent(received(5, 1, StopChannel, Stop | NP_FLAG, 100), true, true);
    EXPECT_EQ(stored(), rows({EventsStoreTest::row(5, 1, StopChannel, Stop | NP_FLAG)}));
    // The unchanged id shows that the stored row was updated in place, not replaced by a new
    // event.
    EXPECT_EQ(firstStoredId(), id);
}

TEST_F(EventExchangeTest, EventMovedToAnotherBibRetractsItsOldPositionThenOutputsItself)
{
    insert(5, 1, StopChannel, Stop, 400000);
    openModel();
    const QString id = firstStoredId();
    // Id and ticks are those of the stored event, so the bib is what moves it, from 5 to 6.
    EventExchange(*model).convertJSonStringToEvent(received(6, 1, StopChannel, Stop, 100, id, 400000), true, true);
    EXPECT_EQ(stored(), rows({EventsStoreTest::row(6, 1, StopChannel, Stop)}));
    EXPECT_EQ(recordKinds(), QStringList({QStringLiteral("a 5"), QStringLiteral("0 6")})) << joined(recordKinds());
    // The running output lets go of the old bib's finish.
    const QVector<UI::TestSerial::RecordingSerial::DynamicOutputUpdate> updates = serial.dynamicOutputUpdates();
    // Stops the test here on a wrong count, since first() and last() must not be called on an
    // empty vector.
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates.first().kind, 'a');
    EXPECT_EQ(updates.first().bibNumber, 5U);
    EXPECT_EQ(updates.first().logicalChannel, uint(StopChannel));
    EXPECT_EQ(updates.first().run, 1U);
    // A missing time turns into -1 and fails the comparison, instead of an empty optional being
    // read.
    EXPECT_EQ(updates.first().ticks.value_or(-1), 400000);
    // Then it takes the new bib's finish.
    EXPECT_EQ(updates.last().kind, '0');
    EXPECT_EQ(updates.last().bibNumber, 6U);
    EXPECT_EQ(updates.last().logicalChannel, uint(StopChannel));
}

// The phone app walks the race's kept event states one by one from id 1.
TEST_F(EventExchangeTest, HistoryGivesTheKeptStatesOneByOne)
{
    insert(5, 1, 0, Start | Owner, 300000);
    insert(6, 2, StopChannel, Stop, 400000);
    openModel();
    EXPECT_EQ(EventExchange::countHistoricalEvents(model->race()), 2);
    // The number is the position among the kept states, counted from 1; it is not the event's own
    // UUID.
    const EventsListModelEx::EventPtr first = EventExchange::getHistoricalEvent(model->race(), 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->idEvent().toString(), firstStoredId());
    EXPECT_EQ(EventsStoreTest::row(first->BibNumber(), first->Run(), first->LogicalChannel(), first->Flag()),
              EventsStoreTest::row(5, 1, 0, Start | Owner));
    EXPECT_EQ(first->Ticks().value_or(-1), 300000);
    const EventsListModelEx::EventPtr second = EventExchange::getHistoricalEvent(model->race(), 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(EventsStoreTest::row(second->BibNumber(), second->Run(), second->LogicalChannel(), second->Flag()),
              EventsStoreTest::row(6, 2, StopChannel, Stop));

    // The last one would wrap round to id 1 if cut to 32 bits.
    const qint64 noRow[] = {0, -1, 3, (qint64(1) << 32) + 1};
    // With two states kept, 0 and -1 lie before the first and 3 is one past the last. Each must
    // give a null pointer, not a neighbouring event.
    for (const qint64 id : noRow) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(EventExchange::getHistoricalEvent(model->race(), id));
    }
}

TEST_F(EventExchangeTest, PhoneAppEventIsStoredAsMadeHereAndFromTheApp)
{
    openModel();
    protoQiv3::EvtRaceEvent message;
    message.set_id_event(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    message.set_bib_number(7);
    message.set_run(1);
    message.set_logical_channel(0);
    message.set_flag(Start);
    // The ticks are a message of their own inside the event, so they are set through the mutable
    // accessor, which creates it.
    message.mutable_ticks()->set_value(300000);
    ASSERT_TRUE(EventExchange(*model).convertProtobufToEvent(message));
    // The message carried Start alone; the exchange adds the other two bits. A JSON event from a
    // linked device is treated the opposite way and loses its Owner bit.
    EXPECT_EQ(stored(), rows({EventsStoreTest::row(7, 1, 0, Start | FROM_APP_FLAG | Owner)}));

    // A copy of the accepted message, so the missing id is the one difference that can cause the
    // refusal.
    protoQiv3::EvtRaceEvent withoutId = message;
    withoutId.clear_id_event();
    LogCapture log;
    EXPECT_FALSE(EventExchange(*model).convertProtobufToEvent(withoutId));
    EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("refused")));
    EXPECT_EQ(storedRows().size(), 1);
}

TEST_F(EventExchangeTest, PhoneAppMessageOfAStoredEventCarriesItsColumns)
{
    // Bit 62 does not fit in 32 bits, so it shows that the flag crosses into the message at full
    // width. The cast comes before the shift because shifting a plain int that far is undefined.
    insert(5, 1, StopChannel, Stop | (qint64(1) << 62), 400000);
    openModel();
    protoQiv3::EvtRaceEvent message;
    ASSERT_TRUE(EventExchange(*model).convertEventToProtobuf(model->get(0), message));
    EXPECT_EQ(message.flag(), Stop | (qint64(1) << 62));
    EXPECT_EQ(message.bib_number(), 5);
    EXPECT_EQ(message.ticks().value(), 400000);
}

TEST_F(EventExchangeTest, AllEventsGoAsOneTextOnlyTheOwnWhenAsked)
{
    insert(5, 1, 0, Start | Owner);
    insert(6, 1, 0, Start);
    insert(0, 1, 0, Start | Owner); // no bib: left out in single start
    openModel();
    for (const bool onlyOwner : {false, true}) {
        SCOPED_TRACE(onlyOwner);
        QString type, section, id;
        QJsonArray data;
        // The text is read back with the link's own frame parser, so its framing is tested along
        // with the events in it.
        ASSERT_TRUE(LinkFrames::parseJsonData(EventExchange::convertToJSonString(*model, false, onlyOwner), type,
                                              section, id, data));
        QStringList bibs;
        for (const QJsonValue& event : data)
            bibs.append(QString::number(event.toObject().value(QStringLiteral("BibNumber")).toInt()));
        // Bib 6 lacks the Owner bit, so it appears in the full list and drops out when just the
        // own events are asked for.
        EXPECT_EQ(bibs.join(QLatin1Char(' ')), onlyOwner ? QStringLiteral("5") : QStringLiteral("5 6"));
    }
}

struct MalformedElement
{
    const char* name;
    QByteArray json;
};

// Whatever a peer sends, the race keeps its events and its file stays sound;
// each refused element leaves a line in the log.
TEST_F(EventExchangeTest, MalformedElementsAreRefusedAndTheRaceFileStaysSound)
{
    insert(5, 1, StopChannel, Stop, 400000);
    openModel();
    const std::string before = stored();
    // Each text is valid JSON, so the refusal comes from the content of the elements. A number
    // sent as text, such as "1" for the bib, is not converted.
    const MalformedElement cases[] = {
        {"missing flag", R"([{"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0}])"},
        {"bib as text", R"([{"BibNumber":"1","Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1}])"},
        {"flag as object", R"([{"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":{}}])"},
        {"id not a UUID", R"([{"idEvent":"x","BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1}])"},
        {"element not an object", R"([5, "text", null, [1]])"},
    };
    for (const MalformedElement& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a "refused" line from an earlier case cannot satisfy
        // this one.
        LogCapture log;
        EventExchange(*model).convertJSonArray(QJsonDocument::fromJson(c.json).array(), false, true);
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("refused")))
            << log.messages().join(QLatin1Char('\n')).toStdString();
    }
    {
        SCOPED_TRACE("huge array");
        QJsonArray huge;
        // The <= makes the array one element longer than MaxReceivedEvents, the smallest size over
        // the limit.
        for (int i = 0; i <= EventExchange::MaxReceivedEvents; ++i)
            huge.append(QJsonObject());
        LogCapture log;
        EventExchange(*model).convertJSonArray(huge, true, true);
        EXPECT_EQ(stored(), before);
        // The model is checked as well as the file, as rows could be added in memory without being
        // stored.
        EXPECT_EQ(model->rowCount(), 1);
        EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("refused")));
    }
    expectSoundRaceFile();
}

} // namespace
} // namespace Kx::Qiv3::Test
