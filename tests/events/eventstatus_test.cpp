#include "eventsstorefixture.h"

#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "events/eventstatus.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventStatus;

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

// In a pursuit start the athletes who start with a reference athlete form a
// group; annulling the reference's start from run 2 on offers to annul the
// group's starts instead.
TEST_F(EventStatusTest, APursuitGroupsStartsAreAnnulledTogetherWhenTheOperatorAgrees)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    auto program = std::make_unique<UI::PrgSingleStart>();
    program->setIsGundersen(true);
    race->setProgram(std::move(program));
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    const auto enter = [this](qint64 bib, qint64 run, const boost::optional<qint64>& reference) {
        auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newEventKey()));
        entry->setBibNumber(bib);
        entry->setRun(run);
        entry->setReference(reference);
        entry->setidRace(raceEntity);
        ASSERT_TRUE(race->startingListModel()->add(entry));
    };
    enter(10, 2, 7);
    enter(11, 2, 7);
    enter(12, 2, 9);
    enter(13, 3, 7);
    const auto startOf = [this](uint bib, uint run) {
        return model->store(boost::none, bib, run, 0, 1, qint64(1000 + bib), Start);
    };

    struct Case
    {
        const char* what;
        uint run;
        bool sure;
        // The bibs whose starts are annulled afterwards, and the question.
        const char* annulled;
        const char* asked;
    };
    const Case cases[] = {
        {"run 1: no group", 1, true, "7", ""},
        {"refused: the reference alone", 2, false, "7", "Annul all start events of this group"},
        {"agreed: the group", 2, true, "10, 11", "Annul all start events of this group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        answerSure = [&c](const QString&) { return c.sure; };
        EventPtr reference = startOf(7, c.run);
        QVector<EventPtr> others{startOf(10, c.run), startOf(11, c.run), startOf(12, c.run), startOf(13, c.run)};
        ASSERT_TRUE(model->annulEvent(reference, true));
        QStringList annulled;
        others.prepend(reference);
        for (const EventPtr& start : qAsConst(others)) {
            if (model->getEventByRowIndex(start->RowIndex())->hasFlag(ANN_FLAG))
                annulled.append(QString::number(start->BibNumber()));
        }
        EXPECT_EQ(joined(annulled), c.annulled);
        EXPECT_EQ(joined(asked), c.asked);
    }
}

// The events list annuls with or without a question; a stop in single start
// updates the real-time ranking and the stop worker's lists.
TEST_F(EventStatusTest, AnnullingFromTheListUpdatesTheRankingOfAStop)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
    UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
    race->setCurrentRun(1);
    takeMailbox(2);

    EXPECT_FALSE(model->annEventFromListView(-1, false)) << "no such row";
    EXPECT_FALSE(model->annEventFromListView(2, true)) << "asked and refused";
    EXPECT_EQ(joined(asked), "Annul N.7 STOP");
    EXPECT_TRUE(ranking.purges().isEmpty());

    ranking.setRankingUpdated(true);
    ASSERT_TRUE(model->annEventFromListView(2, false));
    EXPECT_TRUE(model->get(2)->hasFlag(ANN_FLAG));
    ASSERT_EQ(ranking.purges().size(), 1);
    EXPECT_EQ(ranking.purges().first().bibNumber, 7);
    EXPECT_EQ(ranking.purges().first().logicalChannel, StopChannel);
    EXPECT_TRUE(ranking.redoRequests().isEmpty());
    EXPECT_EQ(joined(takeMailbox(2)), "5 ");

    ASSERT_TRUE(model->annEventFromListView(3, false)) << "a start";
    EXPECT_EQ(ranking.purges().size(), 1) << "only a stop changes the ranking";
    EXPECT_EQ(joined(takeMailbox(2)), "5 ");

    EventPtr stop8 = model->store(boost::none, 8, 1, StopChannel, 1, qint64(5000), Stop);
    ranking.setRankingUpdated(false);
    ASSERT_TRUE(EventStatus(*model).annEventFromListView(stop8, false));
    EXPECT_EQ(ranking.redoRequests().size(), 1) << "not up to date: computed again";
    EXPECT_EQ(ranking.purges().size(), 1);
    EXPECT_EQ(joined(takeMailbox(2)), "5 ");

    race->setProgramType(UI::RunningRace::SwimmingProgram);
    EventPtr lap = model->get(1);
    ASSERT_TRUE(EventStatus(*model).annEventFromListView(lap, false));
    EXPECT_TRUE(takeMailbox(2).isEmpty()) << "other programs have no stop worker";

    refuseEventWrites("UPDATE");
    EXPECT_FALSE(model->annEventFromListView(4, false)) << "the refused write passes up";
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
    // A simple stopwatch that handles bibs.
    bool handlesBib = false;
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
    if (c.handlesBib) {
        race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
        UI::programOf<UI::PrgSimpleStopwatch>(race)->setIsHandleBibNumber(true);
    }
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
                   &EventsListModelEx::setDNS, 8, PlainStop, QString(), "", ""},
        StatusCase{"DNF in a stopwatch handling bibs", UI::RunningRace::SimpleStopwatchProgram, false,
                   &EventsListModelEx::setDNF, 7, PlainStop,
                   EventsStoreTest::row(7, 1, Qiv3Enum::QAUX, NA_FLAG | Stop | Owner), "3 7", "A 7", true},
        StatusCase{"DNS in a stopwatch handling bibs", UI::RunningRace::SimpleStopwatchProgram, false,
                   &EventsListModelEx::setDNS, 8, PlainStop,
                   EventsStoreTest::row(8, 1, Qiv3Enum::QAUX, NP_FLAG | Start | Owner), "2 8", "P 8", true},
        StatusCase{"DNF in a stopwatch without bibs", UI::RunningRace::SimpleStopwatchProgram, false,
                   &EventsListModelEx::setDNF, 7, PlainStop, QString(), "", ""}));

// The stopwatch that handles bibs qualifies by Aux, whatever the BibNumber;
// a dual race with phase brackets qualifies in the run of its phase.
TEST_F(EventStatusTest, QualificationFindsTheHandledBibAndTheRunOfThePhase)
{
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setIsHandleBibNumber(true);
    UI::EventsListModelEx::NewEventFields fields;
    fields.ticks = 100;
    fields.aux = 21;
    model->store(boost::none, 5, 1, StopChannel, 1, Stop, fields);
    ASSERT_TRUE(model->setQualifiedDisqualified(21, 1));
    EXPECT_EQ(storedRows().value(5), row(5, 1, StopChannel, Stop | SQ_FLAG | Owner));
    EXPECT_EQ(model->isDisqualified(21, 1), QVariant()) << "asked by BibNumber";

    race->setProgramType(UI::RunningRace::DualTimerProgram);
    race->setProgram(std::make_unique<UI::PrgDualTimer>(race.data()));
    UI::CoreContext::setOpenRace(race);
    race->setCurrentRun(23);
    model->store(boost::none, 30, 21, 0, 1, qint64(200), Start);
    model->store(boost::none, 30, 1, 0, 1, qint64(300), Start);
    struct Case
    {
        bool phaseBracket;
        const char* disqualifiedRow;
    };
    const Case cases[] = {{false, "30/1/0"}, {true, "30/21/0"}};
    for (const Case& c : cases) {
        UI::programOf<UI::PrgDualTimer>(race)->setIsUsePhaseBracket(c.phaseBracket);
        const QStringList before = storedRows();
        ASSERT_TRUE(model->setQualifiedDisqualified(30, 1));
        QStringList changed;
        for (int index = 0; index < before.size(); ++index) {
            if (storedRows().value(index) != before.at(index))
                changed.append(storedRows().value(index).section(QLatin1Char('/'), 0, 2));
        }
        EXPECT_EQ(joined(changed), c.disqualifiedRow) << c.phaseBracket;
    }
    UI::CoreContext::setOpenRace({});
}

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
    EXPECT_TRUE(paper.lines().isEmpty());

    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(model->isDisqualified(7, 1), QVariant(true));
    EXPECT_EQ(rows(storedRows().mid(0, 3)), rows({row(7, 1, 0, Start | SQ_FLAG | Owner),
                                                  row(7, 1, 1, Lap | SQ_FLAG | Owner),
                                                  row(7, 1, StopChannel, Stop | SQ_FLAG | Owner)}));
    EXPECT_EQ(joined(sentKinds()), "Q 7, Q 7, Q 7");
    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(model->isDisqualified(7, 1), QVariant(false));
    EXPECT_EQ(joined(paper.lines()), "N7 R1 is disqualified, N7 R1 is qualified");

    refuseEventWrites("UPDATE");
    EXPECT_FALSE(model->setQualifiedDisqualified(7, 1)) << "the refused write reaches the caller";
    EXPECT_EQ(paper.lines().size(), 2) << "and nothing claims it";
}

TEST_F(EventStatusTest, ShowJumpingCountsANotArrivedBibAsDisqualified)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    model->store(boost::none, 12, 1, StopChannel, 1, qint64(100), NA_FLAG | Stop);
    EXPECT_EQ(model->isDisqualified(12, 1), QVariant(true));
    EXPECT_EQ(EventStatus::findDNSOrDNF(*model, 12, 1, 0, 0)->BibNumber(), 12);
    EXPECT_EQ(EventStatus::findDNSOrDNF(*model, 12, 0, 0, 0), nullptr);
    EXPECT_EQ(EventStatus::findDNSOrDNF(*model, 7, 1, 0, 0), nullptr);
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

// A swimming race with its worker: heat 1 started at 100 s (5,000,000
// ticks), bib 7 swims in lane 3.
class SwimmingStatusTest : public EventStatusTest
{
protected:
    void SetUp() override
    {
        EventStatusTest::SetUp();
        race->setProgramType(UI::RunningRace::SwimmingProgram);
        auto program = std::make_unique<UI::PrgSwimming>();
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        worker = program->swimmingThread();
        race->setProgram(std::move(program));
        start = model->store(boost::none, 0, 1, 0, 1, qint64(StartTicks), Start);
        worker->setReferenceStart(start);
        UI::SwimmingThread::Heat heat;
        heat[2].bibNumber = 7;
        heat[2].flags2 = 1;
        worker->setHeat(1, heat);
    }

    static constexpr qint64 StartTicks = 5000000;
    UI::SwimmingThread* worker = nullptr;
    EventPtr start;
};

TEST_F(SwimmingStatusTest, ATouchIsAskedAboutWithItsTimeFromTheHeatsStart)
{
    struct Case
    {
        const char* what;
        qint64 ticks;
        uint channel;
        bool startAnnulled;
        QString shownTime;
    };
    const Case cases[] = {
        {"after the start: the swim time", StartTicks + 1500000, 3, false,
         UI::DateTime::displayNetTime(qlonglong(1500000))},
        {"before the start: the time of day", StartTicks - 50000, 3, false,
         UI::DateTime::displayCronoTime(qlonglong(StartTicks - 50000))},
        {"the balance counts from the start", StartTicks - 50000, Qiv3Enum::QSWIMMING_BALANCE, false,
         UI::DateTime::displayNetTime(qlonglong(-50000))},
        {"an annulled start: the time of day", StartTicks + 1500000, 3, true,
         UI::DateTime::displayCronoTime(qlonglong(StartTicks + 1500000))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        start->setFlag(c.startAnnulled ? Start | ANN_FLAG : Start);
        EventPtr touch = model->store(boost::none, 7, 1, c.channel, 1, qint64(c.ticks), Lap);
        EXPECT_FALSE(EventStatus(*model).askAnnulPreviousSwimmingEvent(touch));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().endsWith(QStringLiteral("(%1)").arg(c.shownTime.trimmed())))
            << asked.first().toStdString();
    }
    answerSure = [](const QString&) { return true; };
    EventPtr touch = model->get(model->rowCount() - 1);
    ASSERT_TRUE(EventStatus(*model).askAnnulPreviousSwimmingEvent(touch));
    EXPECT_TRUE(touch->hasFlag(ANN_FLAG));
    EventPtr untimed = EventPtr::create();
    EXPECT_THROW(EventStatus(*model).askAnnulPreviousSwimmingEvent(untimed), std::exception);
}

TEST_F(SwimmingStatusTest, ASkippedTouchPrintsItsHeatAndTheLaneFollowsTheDisqualification)
{
    EventPtr touch = model->store(boost::none, 7, 1, 3, 1, qint64(StartTicks + 1500000), Lap);
    EventsListModelEx::EventChanges lane;
    lane.aux = 1;
    ASSERT_TRUE(model->modifyEvent(touch, lane));
    EventPtr unassigned = model->store(boost::none, 8, 1, 3, 1, qint64(StartTicks + 1600000), Lap);
    ASSERT_TRUE(model->skipEvent(touch));
    ASSERT_TRUE(model->skipEvent(unassigned));
    EXPECT_EQ(worker->printedHeats(), QVector<uint>{1}) << "the touch of a lane: its heat";
    EXPECT_EQ(joined(printedLines()), "6 5") << "without a lane: the skipped line";

    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(worker->heat(1)[2].flags, UI::SwimmingThread::FLAG_LANE_SQUALIFICATO);
    EXPECT_EQ(worker->heat(1)[2].flags2, 1 | UI::SwimmingThread::FLAG_LANE_SQUALIFICATO);
    ASSERT_TRUE(model->setQualifiedDisqualified(7, 1));
    EXPECT_EQ(worker->heat(1)[2].flags, 0u);
    EXPECT_EQ(worker->heat(1)[2].flags2, 1u);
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
