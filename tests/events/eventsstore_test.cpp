#include "eventsstorefixture.h"

#include "devices/clima.h"
#include "events/eventsstore.h"
#include "events/eventstatus.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"

#include <QRegularExpression>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventStatus;
using UI::EventsStore;

constexpr qint64 TimingMarks = TIMING_MARK_FLAGS;

class EventsStoreCases : public EventsStoreTest
{
protected:
    EventPtr storeEvent(uint bib, uint run, uint channel, qint64 flag, qint64 ticks = 1000)
    {
        return model->store(boost::none, bib, run, channel, 1, ticks, flag);
    }
};

TEST_F(EventsStoreCases, ARawImpulseBecomesAStoredEventAndIsConfirmedAfterwards)
{
    TestBufferOwner buffers;
    openModel();
    QSignalSpy confirmed(model.get(), &EventsListModelEx::confirmRawEvent);
    EventPtr raw = rawEvent(Start | Stop, Qiv3Enum::QSTART, 500000);
    const QString key = raw->idEvent().toString();

    ASSERT_TRUE(model->storeRawEvent(7, raw, 1, SQ_FLAG));
    EXPECT_EQ(stored(), rows({row(7, 1, 0, Stop | SQ_FLAG | Owner)})) << "a keyed raw event loses its start bit";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ticks FROM Events")).toLongLong(), 500000);
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.first().first().toString(), key);
    EXPECT_TRUE(raw->hasFlag(CONFIRMED_FLAG));

    EventPtr unkeyed = EventPtr::create();
    unkeyed->setFlag(Start | Stop);
    unkeyed->setPhysicalChannel(1);
    model->storeRawEvent(8, unkeyed, 1, 0);
    EXPECT_EQ(storedRows().value(1), row(8, 1, 0, Start | Stop | Owner)) << "without a key the word stays";
    EXPECT_EQ(confirmed.count(), 1) << "nothing to confirm without a key";
    EXPECT_TRUE(infoMessages.isEmpty());
}

// An impulse taken from its buffer while the race file refuses new events.
class RefusedImpulse : public EventsStoreCases
{
protected:
    void SetUp() override
    {
        EventsStoreCases::SetUp();
        openModel();
        confirmed = std::make_unique<QSignalSpy>(model.get(), &EventsListModelEx::confirmRawEvent);
        refuseEventWrites("INSERT");
        raw = rawEvent(Start, Qiv3Enum::QSTART, 500000);
        key = raw->idEvent().toString();
    }

    TestBufferOwner buffers;
    std::unique_ptr<QSignalSpy> confirmed;
    EventPtr raw;
    QString key;
};

TEST_F(RefusedImpulse, AStoreTheRaceFileRefusesLeavesTheImpulseWaitingAndClaimsNothing)
{

    EXPECT_FALSE(model->storeRawEvent(7, raw, 1, 0));
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(confirmed->count(), 0);
    EXPECT_FALSE(raw->hasFlag(CONFIRMED_FLAG));
    EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{key}) << "waiting at the head of its buffer";
    EXPECT_EQ(infoMessages.size(), 1);

    // Skips and status events that fail are neither printed nor sent.
    EventPtr taken;
    UI::RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, taken);
    ASSERT_EQ(taken, raw);
    EXPECT_FALSE(model->skipRawEvent(taken, 1, 0));
    EXPECT_FALSE(model->newSkip(1, Qiv3Enum::QSTART));
    EXPECT_FALSE(model->setDNF(4, 1));
    EXPECT_FALSE(model->setDNS(4, 1));
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(joined(printedLines()), "");
    EXPECT_EQ(joined(sentKinds()), "");
    EXPECT_EQ(infoMessages.size(), 5);
    EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{key});
    EXPECT_EQ(EventStatus(*model).takeSkipNumber(), 3u) << "the failed skips used up their numbers";
}

// A worker takes an impulse at every announcement; while the race file
// refuses, the impulse comes back paced, never lost and never overtaken.
TEST_F(RefusedImpulse, IsRetriedAtAPaceUntilItIsStored)
{
    const auto waitForAnnouncement = [this](int count) {
        QElapsedTimer waited;
        waited.start();
        while (buffers.announced.load() < count && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return buffers.announced.load() >= count;
    };

    QElapsedTimer sinceFirstAttempt;
    sinceFirstAttempt.start();
    EXPECT_FALSE(model->storeRawEvent(7, raw, 1, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(buffers.announced.load(), 0) << "no retry at once";
    EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{key});

    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(waitForAnnouncement(attempt));
        EventPtr taken;
        UI::RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, taken);
        ASSERT_EQ(taken, raw);
        EXPECT_FALSE(model->storeRawEvent(7, taken, 1, 0));
    }
    EXPECT_GE(sinceFirstAttempt.elapsed(), 2 * UI::RawEventsListModel::RetryDelayMs);
    EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{key});

    exec(QStringLiteral("DROP TRIGGER refuseINSERT"));
    ASSERT_TRUE(waitForAnnouncement(3));
    EventPtr taken;
    UI::RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, taken);
    ASSERT_TRUE(model->storeRawEvent(7, taken, 1, 0));
    EXPECT_EQ(stored(), rows({row(7, 1, 0, Owner)}));
    EXPECT_EQ(confirmed->count(), 1);
    EXPECT_TRUE(buffers.keys(UI::START_EVENTS_BUFFER).isEmpty());
}

// The weather station stamps finishes only while its probe is in use, and
// never overwrites a text that is not its record.
TEST_F(EventsStoreCases, TheWeatherStationStampsTheFinishesItIsAskedFor)
{
    UI::Clima clima;
    race->setClima(&clima);
    openModel();
    struct Case
    {
        bool probe;
        uint channel;
        boost::optional<QString> extra;
        boost::optional<QString> stored;
    };
    const QString info = QStringLiteral("{\"Info\":\"gate 3\"}");
    const Case cases[] = {
        {false, Qiv3Enum::QSTOP, boost::none, boost::none},
        {true, Qiv3Enum::QSTOP, boost::none, QStringLiteral("{}")},
        {true, Qiv3Enum::QSTOP, info, info},
        {true, Qiv3Enum::QSTOP, QStringLiteral("operator note"), QStringLiteral("operator note")},
        {true, 1, boost::none, boost::none},
    };
    for (const Case& c : cases) {
        clima.setIsUsingClimaProbe(c.probe);
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = 1000;
        fields.extra = c.extra;
        const EventPtr event = model->store(boost::none, 5, 1, c.channel, 1, Stop, fields);
        ASSERT_TRUE(event);
        const QString expected = c.stored.value_or(QStringLiteral("(none)"));
        SCOPED_TRACE(testing::Message() << c.probe << " " << c.channel << " " << c.extra.value_or(QString()).toStdString());
        EXPECT_EQ(event->Extra().value_or(QStringLiteral("(none)")), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(Extra, '(none)') FROM Events WHERE idEvent = ?"),
                         {event->idEvent()})
                      .toString(),
                  expected);
    }
}

// Records received on the serial input change the event they name (by row,
// or the latest of the bib, run and channel) or are stored anew; a record
// received again changes nothing.
TEST_F(EventsStoreCases, SerialRecordsChangeOrStoreEventsAndRepeatsChangeNothing)
{
    openModel();
    storeEvent(7, 1, 0, Start, 1000);
    storeEvent(7, 1, Qiv3Enum::QSTOP, Stop, 2000);
    struct Case
    {
        const char* what;
        char kind;
        uint bib, run, channel;
        qint64 ticks;
        boost::optional<uint> index;
        bool applied;
        // The stored rows afterwards, from the third on, or the row changed.
        QStringList rowsAfter;
    };
    const QStringList unchanged{row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | Owner)};
    const Case cases[] = {
        {"no bib", '0', 0, 1, 0, 1000, boost::none, false, unchanged},
        {"row 1 received again", '0', 7, 1, 0, 1000, 1u, false, unchanged},
        {"row index 0 names no row: nothing", '0', 7, 0, 0, 1000, 0u, false, unchanged},
        {"row 1 with another time", '0', 7, 1, 0, 1500, 1u, true, unchanged},
        {"the stop marked not arrived", 'A', 7, 1, 65535, 2000, boost::none, true,
         {row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | NA_FLAG | Owner)}},
        {"the same again", 'A', 7, 1, 65535, 2000, boost::none, false,
         {row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | NA_FLAG | Owner)}},
        {"a lap of a bib without events: its next run", '0', 8, 0, 3, 2500, boost::none, true,
         {row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | NA_FLAG | Owner), row(8, 1, 3, Lap | Owner)}},
        {"a start of another run", 'Q', 9, 2, 0, 3000, boost::none, true,
         {row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | NA_FLAG | Owner), row(8, 1, 3, Lap | Owner),
          row(9, 2, 0, Start | SQ_FLAG | Owner)}},
        {"a correction outside show jumping", 'p', 7, 1, 0, 100000, boost::none, false,
         {row(7, 1, 0, Start | Owner), row(7, 1, 65535, Stop | NA_FLAG | Owner), row(8, 1, 3, Lap | Owner),
          row(9, 2, 0, Start | SQ_FLAG | Owner)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EventPtr result =
            EventsStore(*model).applySerialEvent(c.kind, c.bib, c.run, c.channel, c.ticks, 1, 0, true, c.index);
        EXPECT_EQ(bool(result), c.applied);
        EXPECT_EQ(stored(), rows(c.rowsAfter));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ticks FROM Events WHERE RowIndex = 0")).toLongLong(), 1500);

    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    EXPECT_FALSE(EventsStore(*model).applySerialEvent('0', 10, 1, 0, 5000, 1, 0, true, boost::none))
        << "not in the stopwatch";
    EXPECT_EQ(model->rowCount(), 4);
}

// In show jumping the judges' penalties and time corrections go to the
// round's start and are printed under the bib.
TEST_F(EventsStoreCases, SerialPenaltiesAndCorrectionsOfAShowJumpingRound)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    auto program = std::make_unique<UI::PrgShowJumping>();
    program->setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
    program->showJumpingThread()->setCurrentBibNumber(7u);
    race->setProgram(std::move(program));
    openModel();
    storeEvent(7, 1, 0, Start, 1000);
    storeEvent(8, 1, 0, Start, 1100);

    ASSERT_TRUE(EventsStore(*model).applySerialEvent('p', 7, 1, 0, 200000, 0, 0, true, boost::none));
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('p', 7, 1, 0, 100000, 0, 0, true, boost::none));
    EXPECT_EQ(model->get(0)->Penalty(), boost::optional<double>(6.0)) << "the penalties add up";
    QStringList lines = paper.lines();
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^N "))).isEmpty()) << "bib 7 is on course";
    const QStringList penalties = lines.filter(QRegularExpression(QStringLiteral("^ Penalty  ")));
    ASSERT_EQ(penalties.size(), 2) << joined(lines);
    EXPECT_TRUE(penalties.last().endsWith(QStringLiteral(" 6.00p"))) << "the penalties added up: " << joined(lines);
    // Each penalty is sent as such, then the start goes out as changed.
    EXPECT_EQ(joined(sentKinds()), "$ 7, 0 7, $ 7, 0 7");

    EXPECT_FALSE(EventsStore(*model).applySerialEvent('u', 8, 1, 0, 5000, 0, 0, true, boost::none))
        << "no correction to raise";
    EventsListModelEx::EventChanges correction;
    correction.timeCorrection = 4000;
    EventPtr start8 = model->get(1);
    ASSERT_TRUE(model->modifyEvent(start8, correction));
    EXPECT_FALSE(EventsStore(*model).applySerialEvent('u', 8, 1, 0, 3000, 0, 0, true, boost::none)) << "never lowered";
    ASSERT_TRUE(EventsStore(*model).applySerialEvent('u', 8, 1, 0, 5000, 0, 0, true, boost::none));
    EXPECT_EQ(model->get(1)->TimeCorrection(), boost::optional<qint64>(5000));
    lines = paper.lines();
    const QStringList numberLines = lines.filter(QRegularExpression(QStringLiteral("^N ")));
    ASSERT_EQ(numberLines.size(), 1) << "bib 8 is not on course: " << joined(lines);
    EXPECT_TRUE(numberLines.first().startsWith(QStringLiteral("N 8 ")));
    const QStringList corrections = lines.filter(QRegularExpression(QStringLiteral("^ T\\.Corr\\.  ")));
    ASSERT_EQ(corrections.size(), 1) << joined(lines);
    EXPECT_TRUE(corrections.last().endsWith(QLatin1Char('s')));
    EXPECT_FALSE(EventsStore(*model).applySerialEvent('p', 7, 0, 0, 100000, 0, 0, true, boost::none)) << "run 0";
}

TEST_F(EventsStoreCases, ModifyEventWritesOnlyWhatChangedAndReportsARefusedWrite)
{
    openModel();
    UI::EventsListModelEx::NewEventFields fields;
    fields.ticks = 1000;
    fields.penalty = 1.5;
    EventPtr event = model->store(boost::none, 5, 1, 1, 1, Lap | TimingMarks, fields);
    ASSERT_TRUE(event);
    refuseEventWrites("UPDATE");

    EXPECT_TRUE(model->modifyEvent(event, {})) << "nothing asked: nothing written";
    EventsListModelEx::EventChanges samePenalty;
    samePenalty.penalty = 1.5;
    EXPECT_TRUE(model->modifyEvent(event, samePenalty)) << "an equal penalty is no change";

    EventsListModelEx::EventChanges aux;
    aux.aux = 3;
    EXPECT_FALSE(model->modifyEvent(event, aux));
    EXPECT_EQ(event->Aux(), boost::none) << "the event is as it was";
    EXPECT_EQ(infoMessages.size(), 1);

    exec(QStringLiteral("DROP TRIGGER refuseUPDATE"));
    EXPECT_TRUE(model->modifyEvent(event, aux));
    EXPECT_EQ(stored(), rows({row(5, 1, 1, Lap | TimingMarks | Owner)})) << "Aux leaves the timing marks";
    EventsListModelEx::EventChanges ticks;
    ticks.ticks = 2000;
    EXPECT_TRUE(model->modifyEvent(event, ticks));
    EXPECT_EQ(stored(), rows({row(5, 1, 1, Lap | Owner)})) << "a new time clears them";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Aux || '/' || Ticks FROM Events")).toString(), QStringLiteral("3/2000"));
}

TEST_F(EventsStoreCases, AChangeOfIdentityAnnulsTheEventAndCarriesOnInACopy)
{
    openModel();
    race->setIsCreateNewEventAfterChanges(true);
    EventPtr numbered = storeEvent(12, 1, 0, Start);
    EventPtr unnumbered = storeEvent(0, 1, 0, Start);
    EventPtr skipped = storeEvent(20, 1, 0, Start | SKIPPED_FLAG);
    const QVariant oldKey = numbered->idEvent();

    EventsListModelEx::EventChanges toBib13;
    toBib13.bibNumber = 13;
    ASSERT_TRUE(model->modifyEvent(numbered, toBib13));
    EXPECT_NE(numbered->idEvent(), oldKey);
    EventsListModelEx::EventChanges toBib4;
    toBib4.bibNumber = 4;
    ASSERT_TRUE(model->modifyEvent(unnumbered, toBib4));
    EventsListModelEx::EventChanges unskipped;
    unskipped.bibNumber = 9;
    unskipped.andMask = ~SKIPPED_FLAG;
    ASSERT_TRUE(model->modifyEvent(skipped, unskipped));

    EXPECT_EQ(stored(), rows({row(12, 1, 0, Start | Owner | ANN_FLAG), row(4, 1, 0, Start | Owner),
                              row(9, 1, 0, Start | Owner), row(13, 1, 0, Start | Owner)}));
    EXPECT_EQ(model->get(3)->idEvent(), numbered->idEvent()) << "the copy is the caller's event now";
}

TEST_F(EventsStoreCases, NewEventAsksBeforeItAnnulsAndAnnulsOnlyAfterItStored)
{
    insert(5, 1, 0, Start);
    insert(7, 1, 0, Start);
    openModel();
    const QString replacedKey = model->get(0)->idEvent().toString();
    const QVariantMap takeBib7{{"idEvent", replacedKey}, {"BibNumber", 7}, {"Run", 1}, {"LogicalChannel", 0},
                               {"PhysicalChannel", 1}, {"Ticks", 9000}, {"Flag", Start}};
    const QStringList before{row(5, 1, 0, Start), row(7, 1, 0, Start)};

    EXPECT_FALSE(model->newEvent(takeBib7));
    EXPECT_EQ(stored(), rows(before)) << "refused: the replaced event still counts";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Annul N.7 "))) << asked.first().toStdString();

    refuseEventWrites("INSERT");
    answerSure = [](const QString&) { return true; };
    EXPECT_FALSE(model->newEvent(takeBib7));
    EXPECT_EQ(stored(), rows(before)) << "not stored: nothing annulled";
    exec(QStringLiteral("DROP TRIGGER refuseINSERT"));

    EXPECT_EQ(joined(sentKinds()), "") << "nothing stored, nothing sent";
    EXPECT_TRUE(model->newEvent(takeBib7));
    EXPECT_EQ(stored(), rows({row(5, 1, 0, Start | ANN_FLAG | Owner), row(7, 1, 0, Start | ANN_FLAG | Owner),
                              row(7, 1, 0, Start | Owner)}));
    EXPECT_EQ(joined(sentKinds()), "a 5, a 7, 0 7") << "the annulments, then the stored event goes out";
    EXPECT_NE(model->get(2)->idEvent().toString(), replacedKey);

    // Replacing an event by a corrected copy of itself asks nothing.
    asked.clear();
    const QString key = model->get(2)->idEvent().toString();
    EXPECT_TRUE(model->newEvent({{"idEvent", key}, {"BibNumber", 7}, {"Run", 1}, {"LogicalChannel", 0},
                                 {"PhysicalChannel", 1}, {"Ticks", 9500}, {"Flag", Start}}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(storedRows().mid(2), QStringList({row(7, 1, 0, Start | ANN_FLAG | Owner), row(7, 1, 0, Start | Owner)}));
}

TEST_F(EventsStoreCases, DuplicatesCopiesSwapsAndReassignments)
{
    TestBufferOwner buffers;
    openModel();
    storeEvent(7, 1, 0, Start, 1000);
    storeEvent(7, 1, Qiv3Enum::QSTOP, Stop, 2000);
    EventPtr start8 = storeEvent(8, 1, 0, Start, 3000);

    // Outside the simple stopwatch the duplicate is a new impulse.
    ASSERT_TRUE(model->duplicateEvent(0));
    ASSERT_EQ(buffers.buffer(UI::START_EVENTS_BUFFER).size(), 1);
    EXPECT_EQ(buffers.buffer(UI::START_EVENTS_BUFFER).getEventAt(0)->Ticks(), boost::optional<qint64>(1000));
    EXPECT_EQ(model->rowCount(), 3);

    ASSERT_TRUE(model->copy(start8->idEvent().toString()));
    EXPECT_EQ(storedRows().value(3), row(8, 1, 0, Start | Owner));
    EXPECT_FALSE(model->copy(QStringLiteral("no such key")));

    ASSERT_TRUE(model->swapAllEvents(7, 1, 8, 1));
    EXPECT_EQ(stored(), rows({row(8, 1, 0, Start | Owner), row(8, 1, 65535, Stop | Owner), row(7, 1, 0, Start | Owner),
                              row(7, 1, 0, Start | Owner)}));
    EXPECT_EQ(joined(printedLines()), "1 7, 1 7, 1 8, 1 8, 4 8, 4 8, 4 7, 4 7") << "annulled under the old bib";
    EXPECT_EQ(joined(sentKinds()), "a 7, a 7, a 8, a 8, C 8, C 8, C 7, C 7");

    ASSERT_TRUE(model->swapAllEvents(8, 1, 0, 1));
    EXPECT_EQ(stored(), rows({row(8, 1, 0, Start | Owner | ANN_FLAG), row(8, 1, 65535, Stop | Owner | ANN_FLAG),
                              row(7, 1, 0, Start | Owner), row(7, 1, 0, Start | Owner)}));
    EXPECT_EQ(printedLines().mid(8).join(QLatin1Char(',')).toStdString(), "1 8,1 8") << "each annulled once";

    EventPtr reassigned = EventsStore(*model).reassignEvent(start8, 9, 2, 0);
    ASSERT_TRUE(reassigned);
    EXPECT_TRUE(start8->hasFlag(ANN_FLAG));
    EXPECT_EQ(storedRows().value(4), row(9, 2, 0, Start | KEYB_FLAG | Owner));

    takeMailbox(3);
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    ASSERT_TRUE(model->duplicateEvent(reassigned));
    EXPECT_EQ(storedRows().value(5), row(9, 2, 0, Start | KEYB_FLAG | Owner));
    EXPECT_EQ(takeMailbox(3).size(), 1) << "the stopwatch worker is told";
}

} // namespace
} // namespace Kx::Qiv3::Test
