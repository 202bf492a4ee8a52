/*
 * Runs the corrections a user makes in the events list of a swimming race (lane, heat, start time,
 * recovered start, channel) against a real store with a swimming worker behind it. Each test
 * starts from the same five rows, calls the model, and then compares the database rows, the
 * questions asked, the serial output, the printed lines and the mailbox. The race owns both the
 * program with its worker and the events model, so the fixture keeps only raw pointers to them.
 * Rows are addressed by their position in the list, which equals their RowIndex, so the order in
 * which events are added matters.
 */
#include "eventsstorefixture.h"

#include "events/swimmingcorrections.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::SwimmingCorrections;

// Shows up as 65535 in the expected row texts.
constexpr uint StopChannel = Qiv3Enum::QSTOP;
// Ticks in one second: a touch at 130 s is stored as 130 * 50000 = 6500000 ticks.
constexpr qint64 Second = 50000;

// Heat 1: bib 7 in lane 3 and bib 8 in lane 4 started at 100 s and touched
// at 130 s and 131 s; lane 5 holds bib 25, who has not swum. Heat 2, the
// current one: bibs 17 and 18 in lanes 3 and 4, bib 17 started at 200 s,
// and in the memory lanes 3 and 4 in the pool and inhabited, lane 5 in the
// pool with bib 27, absent, and lane 6 in the pool without an athlete.
class SwimmingCorrectionsTest : public EventsStoreTest
{
protected:
    // The order counts: the worker exists only with the program, the lanes are set through the
    // worker, and the events need the open model. The pool comes last because it takes row 4, bib
    // 17's start, as the start of heat 2. The rows are 0 and 1 for the starts of heat 1, 2 and 3
    // for its touches, and 4 for the start of heat 2.
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        race->setProgramType(UI::RunningRace::SwimmingProgram);
        auto program = std::make_unique<UI::PrgSwimming>(race.data());
        program->setIsUsingBibNumbers(true);
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        // Taken before the program moves into the race; the worker stays at the same address,
        // since only the owning pointer moves.
        worker = program->swimmingThread();
        race->setProgram(std::move(program));
        setLanes(1, {{3, 7}, {4, 8}, {5, 25}});
        setLanes(2, {{3, 17}, {4, 18}, {5, 27}, {6, 30006}});
        openModel();
        add(7, 1, 0, Start, 100, 3);
        add(8, 1, 0, Start, 100, 4);
        add(7, 1, StopChannel, Stop, 130, 3);
        add(8, 1, StopChannel, Stop, 131, 4);
        add(17, 2, 0, Start, 200, 3);
        race->setCurrentRun(2);
        layPool(2, {3, 4}, {5, 6}, model->get(4));
    }

    // The printer holds a raw pointer to the model, so it lets go first. The program goes before
    // the events model because its worker stores through that model.
    void TearDown() override
    {
        printer.setModels(nullptr, nullptr, nullptr, nullptr, nullptr);
        race->setProgram(nullptr);
        race->setEventsModel(nullptr);
        EventsStoreTest::TearDown();
    }

    // The race's own events model: the swimming worker stores through it.
    EventsListModelEx& openModel()
    {
        // The base opens the model into its own owning member, hidden here by the raw pointer of
        // the same name. Ownership then passes to the race, so a second call replaces the race's
        // model, and the printer has to be given the new one.
        EventsStoreTest::openModel();
        race->setEventsModel(std::move(EventsStoreTest::model));
        model = race->eventsModel();
        printer.setModels(model, nullptr, nullptr, nullptr, nullptr);
        return *model;
    }

    // The lanes of the heat in the pool, inhabited or absent, and its start.
    void layPool(uint heat, std::initializer_list<uint> inhabited, std::initializer_list<uint> absent,
                 const EventPtr& start)
    {
        constexpr uint Present = SWEnum::FLAG_LANE_PRESENTE;
        constexpr uint Inhabited = Present | SWEnum::FLAG_LANE_ABITATA;
        // Lanes count from 1 and the array from 0, so lane 3 is lanes[2]. Both flag words get the
        // same value, and a null start leaves the heat ready instead of started.
        worker->editHeat(heat, [&](UI::LaneHeats::SwimmingHeat& record) {
            record.flags = start ? SWEnum::FLAG_RACE_STARTED : SWEnum::FLAG_RACE_READY;
            record.startEvent = start;
            for (const uint lane : inhabited)
                record.lanes[lane - 1].flags = record.lanes[lane - 1].flags2 = Inhabited;
            for (const uint lane : absent)
                record.lanes[lane - 1].flags = record.lanes[lane - 1].flags2 = Present;
        });
    }

    // Reads the whole heat, changes the named lanes and writes it back, so lanes not named keep
    // their bibs.
    void setLanes(uint heat, std::initializer_list<QPair<int, uint>> bibs)
    {
        UI::SwimmingThread::Heat lanes = worker->heat(heat);
        for (const auto& lane : bibs)
            lanes[size_t(lane.first - 1)].bibNumber = lane.second;
        worker->setHeat(heat, lanes);
    }

    // Stores an event through the model with its lane in Aux, which is where the corrections and
    // lanesStored() find it. Each call adds the next row.
    EventPtr add(uint bib, uint heat, uint channel, qint64 flag, qint64 seconds, qint64 lane)
    {
        EventsListModelEx::NewEventFields fields;
        fields.ticks = seconds * Second;
        fields.aux = lane;
        return model->store(boost::none, bib, heat, channel, 1, flag, fields);
    }

    // The stored rows with their lanes: "bib/heat/channel/flag@lane".
    QStringList lanesStored() const
    {
        // Ordering by RowIndex lets tests use an event's RowIndex as index into the list. The time
        // is not part of the text, so a changed time has to be checked through Ticks().
        QSqlQuery query = exec(QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Flag, Aux FROM Events "
                                              "WHERE idRace = ? ORDER BY RowIndex"),
                               {raceEntity->Key()});
        QStringList stored;
        while (query.next()) {
            stored.append(row(query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                              query.value(3).toLongLong())
                          + QStringLiteral("@") + query.value(4).toString());
        }
        return stored;
    }

    // What changed against the rows before, as "row:stored".
    QString changedSince(const QStringList& before) const
    {
        QStringList changed;
        const QStringList after = lanesStored();
        for (int index = 0; index < after.size(); ++index) {
            // value() gives an empty string past the end of the old list, so rows added since are
            // reported as changed too.
            if (after.at(index) != before.value(index))
                changed.append(QStringLiteral("%1:%2").arg(index).arg(after.at(index)));
        }
        return changed.join(QStringLiteral(", "));
    }

    // Sets the answer to every later question. Until a test calls this, questions are answered
    // with no, which the refused cases rely on.
    void answerAll(bool sure)
    {
        answerSure = [sure](const QString&) { return sure; };
    }

    UI::SwimmingThread* worker = nullptr;
    EventsListModelEx* model = nullptr;
};

// Set on the stored rows in addition to the flags given to add(): a touch reads back as 0x20004, a
// start as 0x20001 and an annulled start as 0x20021.
constexpr qint64 Live = OWNER_FLAG;

// One lane correction: the row, the lane as typed, the answer to a question, and what must follow.
// The changed rows are in the form of changedSince(); the other expectations are joined lists,
// empty when nothing may happen.
struct LaneCase
{
    const char* what;
    int row;
    const char* lane;
    bool sure;
    bool result;
    const char* changed;
    const char* asked;
    const char* sent;
    // The number after 13 is a lane; after 14, in the later tests, it is a heat.
    const char* mailbox;
};

TEST_F(SwimmingCorrectionsTest, ALaneCorrectionGivesTheTouchTheLanesAthleteOrExchangesTwoTouches)
{
    // The cases run on the same rows one after another, so their order matters. After the exchange
    // row 2 holds bib 8 in lane 4, which is why the last case reports lanes 4 and 5 and not 3 and
    // 5.
    const LaneCase cases[] = {
        {"lane 0", 2, "0", true, false, "", "", "", ""},
        {"lane 11", 2, "11", true, false, "", "", "", ""},
        {"not a number", 2, "three", true, false, "", "", "", ""},
        {"the lane it has", 2, "3", true, false, "", "", "", ""},
        {"a lane held by another touch: refused", 2, "4", false, false, "", "Lane 4 exists, substitute", "", ""},
        {"a lane held by another touch: exchanged", 2, "4", true, true,
         "2:8/1/65535/0x20004@4, 3:7/1/65535/0x20004@3", "Lane 4 exists, substitute", "C 7, C 8",
         "13 3, 13 4"},
        {"a free lane", 2, "5", true, true, "2:25/1/65535/0x20004@5", "", "0 25", "13 4, 13 5"},
    };
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = lanesStored();
        // Serial output is kept over the whole test, so each case looks only at what came after
        // this count.
        const int sentBefore = sentKinds().size();
        asked.clear();
        answerAll(c.sure);
        EXPECT_EQ(model->changeSwimmingLaneFromListView(c.row, QString::fromLatin1(c.lane)), c.result);
        EXPECT_EQ(changedSince(before).toStdString(), c.changed);
        EXPECT_EQ(joined(asked), c.asked);
        EXPECT_EQ(joined(sentKinds().mid(sentBefore)), c.sent);
        EXPECT_EQ(joined(takeMailbox(3)), c.mailbox);
    }
    // Only the last two cases succeed, and each ranks heat 1 once.
    EXPECT_EQ(worker->rankedHeats(), (QVector<uint>{1, 1}));
    EXPECT_EQ(worker->printedHeats().size(), 3) << "both touches of the exchange, then the one moved";
}

TEST_F(SwimmingCorrectionsTest, AManualTouchIsNotInTheWayOfAnAutomaticOne)
{
    // Lane 3 already has bib 7's automatic touch, yet no question comes and no exchange is made:
    // the manual touch just takes the lane and its athlete, bib 7.
    const EventPtr manual = add(8, 1, StopChannel, Stop | SWIMMING_MANUAL_FLAG, 131, 4);
    ASSERT_TRUE(model->changeSwimmingLaneFromListView(int(manual->RowIndex()), QStringLiteral("3")))
        << "lane 3's touch is automatic";
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(lanesStored().last(), row(7, 1, StopChannel, Stop | SWIMMING_MANUAL_FLAG | Live) + "@3");
}

TEST_F(SwimmingCorrectionsTest, MovingAHeatsStartsToAnotherHeatAnnulsItsStartFirst)
{
    // Row 1 is bib 8's start in heat 1. Of the three refused calls only the last gets as far as
    // the question, so just one is recorded; its time is the 200 s of heat 2's start.
    const QStringList before = lanesStored();
    EXPECT_FALSE(model->changeSwimmingStartRunFromListView(1, 1)) << "the heat it is in";
    EXPECT_FALSE(model->changeSwimmingStartRunFromListView(1, 0)) << "no heat 0";
    EXPECT_FALSE(model->changeSwimmingStartRunFromListView(1, 2)) << "refused";
    EXPECT_EQ(joined(asked), "Annul previous START (00:03:20.00_00)");
    EXPECT_EQ(changedSince(before).toStdString(), "");
    EXPECT_TRUE(sentKinds().isEmpty());

    answerAll(true);
    ASSERT_TRUE(model->changeSwimmingStartRunFromListView(1, 2));
    // Both starts of heat 1 move although only row 1 was named, and each takes the bib heat 2 has
    // in its lane: lane 3 gives 17, lane 4 gives 18.
    EXPECT_EQ(changedSince(before).toStdString(),
              "0:17/2/0/0x20001@3, 1:18/2/0/0x20001@4, 4:17/2/0/0x20021@3");
    // The annulled start goes out first. Each moved start then follows as a pair, annulled under
    // its old bib and sent under the new one, with the named row 1 before row 0.
    EXPECT_EQ(joined(sentKinds()), "a 17, a 8, C 18, a 7, C 17");
    EXPECT_EQ(joined(printedLines()), "13 Ht1, 0 Ht1") << "the starts show their heat";
    // Both the heat left and the heat entered are announced.
    EXPECT_EQ(joined(takeMailbox(3)), "14 1, 14 2");
}

TEST_F(SwimmingCorrectionsTest, WithoutBibNumbersAMovedStartTakesItsLaneNumber)
{
    UI::programOf<UI::PrgSwimming>(race)->setIsUsingBibNumbers(false);
    ASSERT_TRUE(model->changeSwimmingStartRunFromListView(1, 3));
    EXPECT_EQ(lanesStored().value(1), row(4, 3, 0, Start | Live) + "@4");
    EXPECT_EQ(lanesStored().value(0), row(3, 3, 0, Start | Live) + "@3");
    // The lane number is also entered as the bib in the worker's heat, so lanes[3], which is lane
    // 4, now holds 4.
    EXPECT_EQ(worker->heat(3)[3].bibNumber, 4u);
    EXPECT_EQ(worker->heat(3)[2].bibNumber, 3u);
}

// The start of an annulled row is not moved itself; the live starts of its
// heat are.
TEST_F(SwimmingCorrectionsTest, TheStartsOfAnAnnulledRowsHeatMove)
{
    // Becomes row 5, in heat 1 like rows 0 and 1; it serves only to name the heat whose starts
    // move.
    const EventPtr annulled = add(9, 1, 0, Start | ANN_FLAG, 90, 6);
    ASSERT_TRUE(model->changeSwimmingStartRunFromListView(int(annulled->RowIndex()), 3));
    EXPECT_TRUE(asked.isEmpty()) << "heat 3 has no start to annul";
    EXPECT_EQ(lanesStored().last(), row(9, 1, 0, Start | ANN_FLAG | Live) + "@6");
    EXPECT_EQ(lanesStored().value(0), row(0, 3, 0, Start | Live) + "@3") << "heat 3 lane 3 has no athlete";
    EXPECT_EQ(joined(printedLines()), "0 Ht1");
}

TEST_F(SwimmingCorrectionsTest, AHeatsStartTimeMovesEveryStartOfTheHeat)
{
    // 100 s written as a time of day, so nothing would change.
    EXPECT_FALSE(model->changeSwimmingStartTicksFromListView(0, QStringLiteral("00:01:40.0000"))) << "the same time";
    EXPECT_FALSE(model->changeSwimmingStartTicksFromListView(0, QStringLiteral("xx"))) << "no time";
    EXPECT_FALSE(model->changeSwimmingStartTicksFromListView(0, QStringLiteral("24:00:00"))) << "beyond the day";
    EXPECT_TRUE(sentKinds().isEmpty());

    ASSERT_TRUE(model->changeSwimmingStartTicksFromListView(0, QStringLiteral("00:01:50.0000")));
    EXPECT_EQ(model->get(0)->Ticks(), boost::optional<qint64>(110 * Second));
    EXPECT_EQ(model->get(1)->Ticks(), boost::optional<qint64>(110 * Second));
    // Row 1 was not the one edited but gets the new time too, and both starts are marked with
    // KEYB_FLAG.
    EXPECT_EQ(lanesStored().value(1), row(8, 1, 0, Start | KEYB_FLAG | Live) + "@4");
    EXPECT_EQ(model->get(4)->Ticks(), boost::optional<qint64>(200 * Second)) << "another heat";
    // The starts, then the heat's touches sent again for the new start.
    QStringList sent;
    for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
        sent.append(QStringLiteral("%1 %2 %3")
                        .arg(QLatin1Char(output.kind))
                        .arg(output.event->BibNumber())
                        .arg(QLatin1String(output.immediate ? "true" : "false")));
    // The starts go out as immediate, the touches that are sent again do not.
    EXPECT_EQ(joined(sent), "K 7 true, K 8 true, 0 7 false, 0 8 false");
    EXPECT_EQ(joined(printedLines()), "0 Ht1");
    EXPECT_EQ(joined(takeMailbox(3)), "14 1");
}

TEST_F(SwimmingCorrectionsTest, AManualStartSendsOnlyTheStarts)
{
    // The flags are written straight into the database, so the model is opened again to read them;
    // events fetched before would still show the old flags.
    exec(QStringLiteral("UPDATE Events SET Flag = Flag | ? WHERE RowIndex = 0"), {SWIMMING_MANUAL_FLAG | NP_FLAG});
    openModel();
    EventPtr start = model->get(0);
    ASSERT_TRUE(SwimmingCorrections(*model).changeSwimmingStartTicks(start, 120 * Second));
    EXPECT_EQ(start->Ticks(), boost::optional<qint64>(120 * Second)) << "the caller holds the changed start";
    // Heat 1 has touches, but none is sent again here, unlike after an automatic start. NP_FLAG
    // makes bib 7's start go out as P, while bib 8's goes as K.
    EXPECT_EQ(joined(sentKinds()), "P 7, K 8");
    EventPtr none;
    EXPECT_FALSE(SwimmingCorrections(*model).changeSwimmingStartTicks(none, 0));
}

TEST_F(SwimmingCorrectionsTest, ARecoveredStartReplacesTheHeatsStartAfterTheQuestion)
{
    const QStringList before = lanesStored();
    EXPECT_FALSE(model->recoverySwimmingStartTimeFromListView(2, 2)) << "refused";
    EXPECT_EQ(changedSince(before).toStdString(), "");
    EXPECT_TRUE(sentKinds().isEmpty());
    EXPECT_TRUE(takeMailbox(3).isEmpty());
    EXPECT_EQ(worker->swimmingHeat(2).startEvent->RowIndex(), 4);

    // Bib 7's touch in heat 1 becomes the start of lane 3 of heat 2; the
    // other lanes in the pool get starts of its time, the absent ones
    // marked not started (bib 27 told as such, the empty lane not told).
    answerAll(true);
    ASSERT_TRUE(model->recoverySwimmingStartTimeFromListView(2, 2));
    // Row 2 changes from a touch into a start, row 4 is annulled, and rows 5 to 7 are new, one for
    // each of lanes 4, 5 and 6. The absent lanes 5 and 6 carry 0x80 in their flags.
    EXPECT_EQ(changedSince(before).toStdString(),
              "2:17/2/0/0x20001@3, 4:17/2/0/0x20021@3, 5:18/2/0/0x20001@4, 6:27/2/0/0x20081@5, "
              "7:30006/2/0/0x20081@6");
    EXPECT_EQ(joined(sentKinds()), "a 17, 0 17, 0 18, P 27");
    EXPECT_EQ(joined(printedLines()), "13 Ht1, 13 Ht1") << "the start annulled, then the new one, of heat number 1";
    EXPECT_EQ(joined(takeMailbox(3)), "14 2, 14 2");
    for (int row = 5; row <= 7; ++row)
        EXPECT_EQ(model->get(row)->Ticks(), boost::optional<qint64>(130 * Second));
    const UI::LaneHeats::SwimmingHeat heat = worker->swimmingHeat(2);
    EXPECT_EQ(heat.startEvent->RowIndex(), 7) << "the last lane's start";
    EXPECT_EQ(heat.lanes[2].startEvent->RowIndex(), 2);
    // The heat's start and the reference start are different events here: row 7 against row 2.
    EXPECT_EQ(worker->referenceStart()->RowIndex(), 2) << "the first inhabited lane's start";

    // Another current heat, free: taken at once, no question.
    race->setCurrentRun(5);
    setLanes(5, {{1, 40}});
    layPool(5, {1}, {}, EventPtr());
    asked.clear();
    ASSERT_TRUE(model->recoverySwimmingStartTimeFromListView(3, 5));
    EXPECT_TRUE(asked.isEmpty());
    // The touch was bib 8's in lane 4. Its own lane is not kept: the start goes to lane 1, the
    // inhabited lane of heat 5, and takes bib 40 from there.
    EXPECT_EQ(lanesStored().value(3), row(40, 5, 0, Start | Live) + "@1");
    EXPECT_EQ(joined(takeMailbox(3)), "14 5");

    // Heat 2 current again, with its start: an event of the list is not
    // taken for it while the start asked for is another heat's, and the
    // correction says so.
    race->setCurrentRun(2);
    const QStringList started = lanesStored();
    // Row 0 is asked for as the start of heat 7 while heat 2 is current and started.
    EXPECT_FALSE(model->recoverySwimmingStartTimeFromListView(0, 7));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(changedSince(started).toStdString(), "");
    EXPECT_EQ(joined(takeMailbox(3)), "14 7");

    // The worker belongs to the program, so the worker pointer must not be used after this line.
    race->setProgram(nullptr);
    EXPECT_FALSE(model->recoverySwimmingStartTimeFromListView(3, 5)) << "no swimming worker";
    EXPECT_FALSE(model->changeSwimmingLaneFromListView(2, QStringLiteral("5")));
    EXPECT_FALSE(model->changeSwimmingStartRunFromListView(1, 3));
}

TEST_F(SwimmingCorrectionsTest, TheRunAndChannelOfATouchFollowItsLane)
{
    // Row 3 is in lane 4, and that lane is what the mailbox gets; the new heat only happens to
    // have the same number.
    ASSERT_TRUE(model->changeRunFromListView(3, QStringLiteral("4"), QString()));
    EXPECT_EQ(joined(takeMailbox(3)), "13 4");
    // Stored without Aux, so the event has no lane.
    const EventPtr laneless = model->store(boost::none, 30, 1, StopChannel, 1, qint64(140 * Second), Stop);
    EXPECT_TRUE(model->changeRunFromListView(int(laneless->RowIndex()), QStringLiteral("4"), QString()))
        << "changed, with no lane to tell";
    EXPECT_TRUE(takeMailbox(3).isEmpty());

    // Lap 1 of lane 3 in heat 1: the lane's athlete, bib 7, asked about its
    // touch there.
    const EventPtr lap = add(99, 1, 1, Lap, 115, 3);
    add(7, 1, 1, Lap, 114, 3);
    EXPECT_FALSE(model->changeLogicalChannelFromListView(int(lap->RowIndex()), QStringLiteral("1")))
        << "the channel it is on";
    ASSERT_TRUE(model->changeLogicalChannelFromListView(int(lap->RowIndex()), QStringLiteral("2")));
    EXPECT_EQ(lanesStored().value(int(lap->RowIndex())), row(7, 1, 2, Lap | Live) + "@3");
    EXPECT_EQ(joined(takeMailbox(3)), "13 3");
}

// A write refused part-way: the events written before are put back and
// nothing is announced.
TEST_F(SwimmingCorrectionsTest, ARefusedWriteLeavesTheHeatAsItWas)
{
    answerAll(true);
    const QStringList before = lanesStored();
    struct Case
    {
        // Each case names the row whose update the database will refuse. In the first three,
        // another row has been written by then: the exchange writes row 3 before row 2, the move
        // to heat 2 writes rows 4 and 1 before row 0, and the new time goes to row 0 before row 1.
        const char* what;
        int refusedRow;
        std::function<bool()> correction;
    };
    const Case cases[] = {
        {"the touch after the exchanged one", 2,
         [this] { return model->changeSwimmingLaneFromListView(2, QStringLiteral("4")); }},
        {"the second start moved", 0,
         [this] { return model->changeSwimmingStartRunFromListView(1, 2); }},
        {"the second start retimed", 1,
         [this] {
             EventPtr start = model->get(0);
             return SwimmingCorrections(*model).changeSwimmingStartTicks(start, 120 * Second);
         }},
        {"the heat's start annulled", 4,
         [this] { return model->recoverySwimmingStartTimeFromListView(2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        infoMessages.clear();
        // The trigger aborts the update of just this row, so the failure comes in the middle of a
        // correction. It is dropped before the next case, which must be able to write the row.
        exec(QStringLiteral("CREATE TRIGGER refuseRow BEFORE UPDATE ON Events WHEN old.RowIndex = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(c.refusedRow));
        EXPECT_FALSE(c.correction());
        exec(QStringLiteral("DROP TRIGGER refuseRow"));
        EXPECT_EQ(joined(infoMessages), "ERROR: event not stored");
        // Compared with the rows from before the first case, so a change left by an earlier case
        // would show as well.
        EXPECT_EQ(rows(lanesStored()), rows(before));
    }
    // Checked once after all cases: nothing may be sent, printed or posted until every row of a
    // correction is stored.
    EXPECT_TRUE(sentKinds().isEmpty());
    EXPECT_TRUE(printedLines().isEmpty());
    EXPECT_TRUE(takeMailbox(3).isEmpty());
    EXPECT_EQ(worker->swimmingHeat(2).startEvent->RowIndex(), 4) << "the heat kept its start";
    EXPECT_FALSE(worker->referenceStart());
}

} // namespace
} // namespace Kx::Qiv3::Test
