#include "eventsstorefixture.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

constexpr uint StopChannel = Qiv3Enum::QSTOP;

// Bib 7 started, passed lap 1 and stopped in run 1; bib 8 started; an
// event was skipped under number 3.
class EventStatusTest : public EventsStoreTest
{
protected:
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        insert(7, 1, 0, Start);
        insert(7, 1, 1, Lap);
        insert(7, 1, StopChannel, Stop);
        insert(8, 1, 0, Start);
        insert(3, 1, 0, Start | SKIPPED_FLAG);
        openModel();
    }
};

TEST_F(EventStatusTest, AnnulMarksOnceAndOnlyAnnouncesWhatCounted)
{
    EventPtr start = model->get(0);
    ASSERT_TRUE(model->annulEvent(start, false));
    ASSERT_TRUE(model->annulEvent(start, false)) << "already annulled: nothing more";
    EventPtr skipped = model->get(4);
    ASSERT_TRUE(model->annulEvent(skipped, false));

    EXPECT_EQ(storedRows().value(0), row(7, 1, 0, Start | ANN_FLAG | Owner));
    EXPECT_EQ(storedRows().value(4), row(3, 1, 0, Start | SKIPPED_FLAG | ANN_FLAG | Owner));
    EXPECT_EQ(joined(printedLines()), "1 7") << "a skipped event is not printed";
    EXPECT_EQ(joined(sentKinds()), "a 7");
    EXPECT_EQ(joined(takeMailbox(3)), "17 0, 17 4") << "the worker hears of both, once each";
}

TEST_F(EventStatusTest, AnnullingAsksFirstAndAFailedWritePassesUp)
{
    EXPECT_FALSE(model->askAnnulEvent(7, 1, StopChannel));
    EXPECT_EQ(joined(asked), "Annul N.7 STOP");
    EXPECT_EQ(storedRows().value(2), row(7, 1, StopChannel, Stop)) << "refused: unchanged";
    EXPECT_FALSE(model->askAnnulEvent(QStringLiteral("no such key")));
    EXPECT_EQ(asked.size(), 1) << "nothing to ask about";

    answerSure = [](const QString&) { return true; };
    refuseEventWrites("UPDATE");
    EXPECT_FALSE(model->askAnnulEvent(model->get(3)->idEvent().toString())) << "the write was refused";
    EXPECT_FALSE(model->get(3)->hasFlag(ANN_FLAG));
    EXPECT_EQ(joined(printedLines()), "");
    EXPECT_EQ(joined(takeMailbox(3)), "");
    exec(QStringLiteral("DROP TRIGGER refuseUPDATE"));

    EXPECT_TRUE(model->askAnnulEvent(model->get(3)->idEvent().toString()));
    EXPECT_EQ(storedRows().value(3), row(8, 1, 0, Start | ANN_FLAG | Owner));
}

// One case of a not-finished or not-started mark, on the race of the
// fixture.
struct StatusCase {
    const char* what;
    int programType;
    bool sure;
    bool (EventsListModelEx::*operation)(uint, uint);
    uint bib;
    // Rows 2 and 5 of the race file afterwards (the stop of bib 7, the new
    // event).
    QString stopRow;
    QString newRow;
    const char* printed;
    const char* sent;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.what;
}

class StatusEventTest : public EventStatusTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(StatusEventTest, IsStoredAfterTheQuestion)
{
    const StatusCase& c = GetParam();
    race->setProgramType(c.programType);
    answerSure = [&c](const QString&) { return c.sure; };
    EXPECT_EQ(((*model).*c.operation)(c.bib, 1), !c.newRow.isEmpty());
    EXPECT_EQ(storedRows().value(2).toStdString(), c.stopRow.toStdString());
    EXPECT_EQ(storedRows().value(5).toStdString(), c.newRow.toStdString());
    EXPECT_EQ(joined(printedLines()), c.printed);
    EXPECT_EQ(joined(sentKinds()), c.sent);
}

const QString PlainStop = EventsStoreTest::row(7, 1, StopChannel, Stop);

INSTANTIATE_TEST_SUITE_P(
    NotFinishedAndNotStarted, StatusEventTest,
    ::testing::Values(
        StatusCase{"DNF over a stop, refused", UI::RunningRace::SingleStartProgram, false, &EventsListModelEx::setDNF,
                   7, PlainStop, QString(), "", ""},
        StatusCase{"DNF over a stop", UI::RunningRace::SingleStartProgram, true, &EventsListModelEx::setDNF, 7,
                   EventsStoreTest::row(7, 1, StopChannel, Stop | ANN_FLAG | Owner),
                   EventsStoreTest::row(7, 1, StopChannel, NA_FLAG | Stop | Owner), "1 7, 3 7", "a 7, A 7"},
        StatusCase{"DNF of a bib on the course", UI::RunningRace::SingleStartProgram, false,
                   &EventsListModelEx::setDNF, 8, PlainStop,
                   EventsStoreTest::row(8, 1, StopChannel, NA_FLAG | Stop | Owner), "3 8", "A 8"},
        StatusCase{"DNS in single start", UI::RunningRace::SingleStartProgram, false, &EventsListModelEx::setDNS, 9,
                   PlainStop, EventsStoreTest::row(9, 1, 0, NP_FLAG | Start | Owner), "2 9", "P 9"},
        StatusCase{"DNS in group start", UI::RunningRace::GroupStartProgram, false, &EventsListModelEx::setDNS, 9,
                   PlainStop, EventsStoreTest::row(9, 1, StopChannel, NP_FLAG | Stop | Owner), "2 9", "P 9"},
        StatusCase{"DNS over a start, refused", UI::RunningRace::SingleStartProgram, false,
                   &EventsListModelEx::setDNS, 8, PlainStop, QString(), "", ""}));

TEST_F(EventStatusTest, ResetAnnulsTheStatusEventWithoutAsking)
{
    answerSure = [](const QString&) { return true; };
    ASSERT_TRUE(model->setDNS(9, 1));
    ASSERT_TRUE(model->resetDNS(9, 1, 0));
    ASSERT_TRUE(model->resetDNF(7, 1)) << "no DNF: nothing to do";
    EXPECT_EQ(storedRows().value(5), row(9, 1, 0, NP_FLAG | Start | Owner | ANN_FLAG));
    EXPECT_EQ(storedRows().value(2), row(7, 1, StopChannel, Stop));
    EXPECT_EQ(asked.size(), 0);
}

TEST_F(EventStatusTest, DisqualificationTogglesEveryCountingEventOfTheRun)
{
    EXPECT_EQ(model->isDisqualified(9, 1), QVariant()) << "no events";
    EXPECT_FALSE(model->setQualifiedDisqualified(9, 1));
    EXPECT_TRUE(printer.printedTexts().isEmpty());

    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(model->isDisqualified(7, 1), QVariant(true));
    EXPECT_EQ(rows(storedRows().mid(0, 3)), rows({row(7, 1, 0, Start | SQ_FLAG | Owner),
                                                  row(7, 1, 1, Lap | SQ_FLAG | Owner),
                                                  row(7, 1, StopChannel, Stop | SQ_FLAG | Owner)}));
    EXPECT_EQ(joined(sentKinds()), "Q 7, Q 7, Q 7");
    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(model->isDisqualified(7, 1), QVariant(false));
    ASSERT_EQ(printer.printedTexts().size(), 2);
    EXPECT_EQ(printer.printedTexts().at(0).text.toStdString(), "N7 R1 is disqualified\r\n");
    EXPECT_EQ(printer.printedTexts().at(1).text.toStdString(), "N7 R1 is qualified\r\n");

    refuseEventWrites("UPDATE");
    EXPECT_FALSE(model->setQualifiedDisqualified(7, 1)) << "the refused write reaches the caller";
    EXPECT_EQ(printer.printedTexts().size(), 2) << "and nothing claims it";
}

TEST_F(EventStatusTest, ShowJumpingCountsANotArrivedBibAsDisqualified)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    model->store(boost::none, 12, 1, StopChannel, 1, qint64(100), NA_FLAG | Stop);
    EXPECT_EQ(model->isDisqualified(12, 1), QVariant(true));
    EXPECT_EQ(model->findDNSOrDNF(12, 1, 0, 0)->BibNumber(), 12);
    EXPECT_EQ(model->findDNSOrDNF(12, 0, 0, 0), nullptr);
    EXPECT_EQ(model->findDNSOrDNF(7, 1, 0, 0), nullptr);
}

TEST_F(EventStatusTest, SkipsTakeConsecutiveNumbersAndAFailureLeavesAGap)
{
    EXPECT_EQ(model->lastSkipNumber(), 3u) << "read from the list";
    EventPtr lap = model->get(1);
    ASSERT_TRUE(model->skipEvent(lap));
    EXPECT_EQ(storedRows().value(1), row(4, 1, 1, Lap | SKIPPED_FLAG | Owner));
    EXPECT_EQ(joined(sentKinds()), "a 7, S 4") << "the old number is withdrawn first";
    EXPECT_EQ(joined(printedLines()), "6 4");

    refuseEventWrites("INSERT");
    EXPECT_FALSE(model->newSkip(1, StopChannel));
    exec(QStringLiteral("DROP TRIGGER refuseINSERT"));
    ASSERT_TRUE(model->newSkip(1, StopChannel));
    ASSERT_TRUE(model->newSkip(1, 61440));
    ASSERT_TRUE(model->newSkip(1, 61441));
    EXPECT_EQ(rows(storedRows().mid(5)), rows({row(6, 1, StopChannel, SKIPPED_FLAG | Stop | Owner),
                                              row(7, 1, 61440, SKIPPED_FLAG | Lap | Owner),
                                              row(8, 1, 61441, SKIPPED_FLAG | Owner)}));

    EventPtr stop = model->get(2);
    ASSERT_TRUE(model->skipLapEvent(stop));
    EXPECT_EQ(storedRows().value(2), row(7, 1, StopChannel, Stop | SKIPPED_LAP_FLAG | Owner));
    EXPECT_EQ(printedLines().mid(printedLines().size() - 2).join(QLatin1Char(',')).toStdString(), "1 7,7 7");

    EventPtr untimed = EventPtr::create();
    EXPECT_THROW(model->skipEvent(untimed), std::exception);
}

TEST_F(EventStatusTest, SkippedRawEventsAreStoredUnderTheirNumbersAndConfirmed)
{
    TestBufferOwner buffers;
    QSignalSpy confirmed(model.get(), &EventsListModelEx::confirmRawEvent);
    for (qint64 ticks : {100, 200}) {
        EventPtr raw = rawEvent(Lap, 2, ticks);
        UI::RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, raw);
    }
    EXPECT_EQ(model->skipRawEvents(UI::LAP_EVENTS_BUFFER, 1, 0), 2);
    EXPECT_EQ(rows(storedRows().mid(5)),
              rows({row(4, 1, 2, SKIPPED_FLAG | Owner), row(5, 1, 2, SKIPPED_FLAG | Owner)}));
    EXPECT_EQ(confirmed.count(), 2);
    EXPECT_EQ(joined(printedLines()), "6 4, 6 5");
    EXPECT_EQ(buffers.buffer(UI::LAP_EVENTS_BUFFER).size(), 0);

    EventPtr automatic = rawEvent(Start, 0, 300);
    automatic->setPhysicalChannel(9);
    model->setConfirmed(automatic);
    EXPECT_EQ(confirmed.count(), 2) << "the automatic start has no raw record";
}

TEST_F(EventStatusTest, ABibInUseIsTakenOverOrSwapped)
{
    EventPtr start8 = model->get(3);
    EventPtr start7 = model->get(0);
    answerQuestion = [](const QString&, const QStringList&) { return int(Qiv3Enum::QKEY_F4); };
    EXPECT_EQ(model->annulOrSwapBibNumber(start8, start7), 2);
    EXPECT_EQ(joined(asked), "7 exists!");
    EXPECT_EQ(storedRows().value(0), row(8, 1, 0, Start | Owner));
    EXPECT_EQ(storedRows().value(3), row(7, 1, 0, Start | Owner));
    EXPECT_EQ(joined(sentKinds()), "C 8, C 7");

    answerQuestion = [](const QString&, const QStringList&) { return int(Qiv3Enum::QKEY_F3); };
    EventPtr stop7 = model->get(2);
    EventPtr lap7 = model->get(1);
    EXPECT_EQ(model->annulOrSwapBibNumber(lap7, stop7), 1);
    EXPECT_EQ(storedRows().value(2), row(7, 1, StopChannel, Stop | ANN_FLAG | Owner));
    EXPECT_EQ(storedRows().value(1), row(7, 1, StopChannel, Stop | Owner)) << "the lap took the stop's place";

    answerQuestion = [](const QString&, const QStringList&) { return int(Qiv3Enum::QKEY_F5); };
    EXPECT_EQ(model->annulOrSwapBibNumber(start8, start7), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
