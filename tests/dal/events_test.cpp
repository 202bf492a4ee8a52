// The questions asked of the stored timing events: lists, filters, flag
// masks and aggregates.

#include "racedatafixture.h"

#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "dal/eventsdal.h"

#include <boost/optional/bad_optional_access.hpp>

#include <functional>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// Each test stores its own rows with the fixture's helpers and reads them back through m_events.
// Lists are compared as bibs in their order. Events put into a second race show that a query stays
// within the race it was given.
class Events : public RaceDataTest
{
protected:
    // The row goes in without aux values, which are then written by an UPDATE on the key that
    // addEvent returned. An aux2 left out is an invalid QVariant, which Qt binds as NULL.
    QVariant addEventWithAux(const EventRow& row, const QVariant& aux, const QVariant& aux2 = QVariant())
    {
        const QVariant idEvent = addEvent(row);
        exec("UPDATE Events SET Aux = ?, Aux2 = ? WHERE idEvent = ?", {aux, aux2, idEvent});
        return idEvent;
    }

    Dal::EventsQueryFilter filter() const
    {
        Dal::EventsQueryFilter filter;
        filter.idRace = race();
        return filter;
    }

    static QStringList bibsOf(const EntityList<Entities::Event>& events)
    {
        QStringList bibs;
        for (const auto& event : events)
            bibs.append(QString::number(event->BibNumber()));
        return bibs;
    }

    Dal_QxORM::EventsDal m_events;
};

} // namespace

TEST_F(Events, ARaceWithoutEvents)
{
    EXPECT_TRUE(m_events.listFilter(race(), boost::none, boost::none).isEmpty());
    EXPECT_EQ(m_events.count(race(), false), 0);
    // This getter and the next two return the highest stored value plus one, so with nothing
    // stored they give 1.
    EXPECT_EQ(m_events.getChallengeNumber(race(), 0, 0, 0), 1);
    EXPECT_EQ(m_events.getMaxAuxValue(race(), 1, 5, 0, 0), 1);
    EXPECT_EQ(m_events.getMaxBibNumberStarted(race(), 0, 0, 0), 1);
    EXPECT_EQ(m_events.getMaxLogicalChannel(race(), 0, 0, 0, 0), boost::optional<int>(0));
    EXPECT_EQ(m_events.getNumberOfPassages(race(), 0, 65531, 0, 0), 0);
    EXPECT_TRUE(m_events.findEvents(filter(), {}, true, boost::none).isEmpty());
    EXPECT_FALSE(m_events.findFirstEvent(filter(), {}, true));
}

TEST_F(Events, CountedWithOrWithoutFlaggedEvents)
{
    addEvent({1, 1, Start});
    addEvent({2, 1, Start, Keyboard});
    addEvent({3, 1, Start, Annulled});
    addEvent({4, 1, Start, Forerunner | Keyboard});
    addEvent({5, 1, Start}, newRace());
    EXPECT_EQ(m_events.count(race(), false), 4);
    // Just bib 1 has no flag at all, so a count of 2 means that true leaves out certain flags and
    // not every flagged event.
    EXPECT_EQ(m_events.count(race(), true), 2);
}

TEST_F(Events, ListedByRowIndexPageByPage)
{
    for (int bib = 1; bib <= 5; ++bib)
        addEvent({bib, 1, Start});
    addEvent({9, 1, Start}, newRace());
    EXPECT_EQ(bibsOf(m_events.listFilter(race(), boost::none, boost::none)), (QStringList{"1", "2", "3", "4", "5"}));
    // Two rows after skipping one. The last argument counts rows and not pages: page 1 of size 2
    // would have been bibs 3 and 4.
    EXPECT_EQ(bibsOf(m_events.listFilter(race(), 2, 1)), (QStringList{"2", "3"}));
    EXPECT_TRUE(m_events.listFilter(race(), 2, 10).isEmpty());
    // A row count needs an offset with it: reading the empty optional throws. Callers pass both or
    // neither.
    EXPECT_THROW(m_events.listFilter(race(), 2, boost::none), boost::bad_optional_access);
}

TEST_F(Events, FindEventsByFilter)
{
    addEvent({1, 1, Start, 0, 500});
    addEvent({2, 1, 1, 7, 400});
    addEvent({3, 1, 2, 6, 300});
    addEvent({4, 2, Stop, 4, 200});
    addEvent({0, 1, Start, 0, 100});
    addEvent({5, 1, Aux, 0, 50});
    addEvent({6, 1, 61441, 0, 40});
    // The limit lies between the last two channels: an event on 61440 is still listed as a timing
    // channel, one on 61441 is not.
    addEvent({7, 1, 61440, 0, 30});
    addEvent({8, 1, Start}, newRace());

    struct Case {
        const char* name;
        std::function<void(Dal::EventsQueryFilter&)> set;
        QStringList bibs;
    };
    // The mask cases work on the flags 0, 7, 6, 4 and 0 of bibs 1, 2, 3, 4 and 7. All set 6 keeps
    // 7 and 6, which contain both bits, 2 and 4. Not all set 6 keeps the zeros and also 4, since 4
    // & 6 is 4. None set 2 drops 7 and 6, and any set 1 is met by 7 alone.
    const QVector<Case> cases{
        {"no condition: timing channels, bib 0 left out", [](auto&) {}, {"1", "2", "3", "4", "7"}},
        {"bib 0 asked for", [](auto& f) { f.BibNumber = 0; }, {"0"}},
        {"bib", [](auto& f) { f.BibNumber = 3; }, {"3"}},
        {"logical channel", [](auto& f) { f.LogicalChannel = 1; }, {"2"}},
        {"aux channel never", [](auto& f) { f.LogicalChannel = int(Aux); }, {}},
        {"physical channel", [](auto& f) { f.PhysicalChannel = 2; }, {}},
        {"run", [](auto& f) { f.Run = 2; }, {"4"}},
        {"all set 6", [](auto& f) { f.allSetMask = 6; }, {"2", "3"}},
        {"not all set 6", [](auto& f) { f.notAllSetMask = 6; }, {"1", "4", "7"}},
        {"none set 2", [](auto& f) { f.noneSetMask = 2; }, {"1", "4", "7"}},
        {"any set 1", [](auto& f) { f.anySetMask = 1; }, {"2"}},
        {"masks together",
         [](auto& f) {
             // Both conditions must hold: any set 4 leaves bibs 2, 3 and 4, then not all set 6
             // drops 2 and 3.
             f.anySetMask = 4;
             f.notAllSetMask = 6;
         },
         {"4"}},
    };
    for (const Case& c : cases) {
        Dal::EventsQueryFilter f = filter();
        c.set(f);
        EXPECT_EQ(bibsOf(m_events.findEvents(f, {}, true, boost::none)), c.bibs) << c.name;
    }

    // The limit applies after filtering and sorting. Bibs 6, 5 and 0 have low ticks, 40, 50 and
    // 100, but are filtered out, so 30 of bib 7 and 200 of bib 4 are the first two.
    EXPECT_EQ(bibsOf(m_events.findEvents(filter(), {"Ticks"}, true, 2)), (QStringList{"7", "4"}));
    // Descending applies to both columns: run 2 with bib 4 leads, then run 1 from bib 7 down to 1.
    EXPECT_EQ(bibsOf(m_events.findEvents(filter(), {"Run", "BibNumber"}, false, boost::none)),
              (QStringList{"4", "7", "3", "2", "1"}));
    // Column names cannot be bound as values in SQL, so text that is no column name has to be
    // refused before it reaches a statement.
    EXPECT_THROW(m_events.findEvents(filter(), {"Ticks; DROP TABLE Events"}, true, boost::none),
                 std::invalid_argument);
    EXPECT_EQ(rowCount("Events"), 10);
}

TEST_F(Events, FindFirstEventLooksAtEveryChannelAndTheAuxValues)
{
    addEventWithAux({5, 1, Aux, 0, 50}, 3, 8);
    addEventWithAux({6, 1, 61441, 0, 40}, 3, 9);
    addEventWithAux({7, 1, 1, 0, 60}, 4);

    Dal::EventsQueryFilter f = filter();
    f.LogicalChannel = int(Aux);
    ASSERT_TRUE(m_events.findFirstEvent(f, {}, true));
    EXPECT_EQ(m_events.findFirstEvent(f, {}, true)->BibNumber(), 5);

    f = filter();
    f.Aux = 3;
    // Bibs 5 and 6 both have aux 3, so the sort decides: ticks 40 puts bib 6 first, the reverse
    // order bib 5 with 50.
    EXPECT_EQ(m_events.findFirstEvent(f, {"Ticks"}, true)->BibNumber(), 6);
    EXPECT_EQ(m_events.findFirstEvent(f, {"Ticks"}, false)->BibNumber(), 5);
    f.Aux2 = 8;
    EXPECT_EQ(m_events.findFirstEvent(f, {"Ticks"}, true)->BibNumber(), 5);
    f.Aux2 = 1;
    EXPECT_FALSE(m_events.findFirstEvent(f, {}, true));
    // The aux values are no condition of findEvents.
    EXPECT_EQ(m_events.findEvents(f, {}, true, boost::none).size(), 1);
}

TEST_F(Events, OneEventByKeyWithOrWithoutItsNextTos)
{
    const QVariant idEvent = addEvent({1, 1, Start});
    exec("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent, Flag) "
         "VALUES (?, ?, 0, 1, 1, 0, ?, 0)",
         {newKey(), race(), idEvent});

    const auto plain = m_events.findEvent(idEvent, false);
    ASSERT_TRUE(plain);
    // An empty list here does not mean that nothing is stored, just that the next-tos were not
    // asked for.
    EXPECT_TRUE(plain->NextTos().isEmpty());
    const auto full = m_events.findEvent(idEvent, true);
    ASSERT_EQ(full->NextTos().size(), 1);
    EXPECT_EQ(full->idRace()->RaceName(), QStringLiteral("Race"));
    EXPECT_FALSE(m_events.findEvent(newKey(), true));
}

TEST_F(Events, OneEventByRowIndexOrAFailure)
{
    addEvent({1, 1, Start}); // row index 101
    addEvent({2, 1, Start}); // 102
    exec("UPDATE Events SET RowIndex = 101 WHERE BibNumber = 2 AND idRace = ?", {race()});
    addEvent({3, 1, Start}); // 103

    EXPECT_EQ(m_events.getSingleByRowIndex(103, true)->BibNumber(), 3);
    // Two events share row index 101 and none has 999. Both end in the same failure, so the
    // message does not tell a duplicate from a missing row.
    for (int rowIndex : {101, 999}) {
        const auto failure =
            dataFailureOf<Entities::Event>([&] { m_events.getSingleByRowIndex(rowIndex, false); });
        EXPECT_EQ(failure.message, QStringLiteral("Entity not found")) << rowIndex;
        EXPECT_FALSE(failure.nested);
        EXPECT_FALSE(failure.entity);
    }
}

TEST_F(Events, CopiedIntoAnotherRaceAndDeletedByRace)
{
    const QVariant first = addEvent({1, 1, Start});
    addEvent({2, 1, Start});
    addEvent({3, 1, Stop});
    exec("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, idEvent, Flag) "
         "VALUES (?, ?, 0, 1, 1, 0, ?, 0)",
         {newKey(), race(), first});
    const QVariant target = newRace();

    m_events.copyFromRace(race(), target);

    const auto copies = m_events.listFilter(target, boost::none, boost::none);
    EXPECT_EQ(bibsOf(copies), (QStringList{"1", "2", "3"}));
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->Key().size(), 36);
        EXPECT_NE(copy->idEvent(), first);
    }
    EXPECT_EQ(m_events.count(race(), false), 3);
    // The copy takes the events alone; the next-to row of the first event is not duplicated.
    EXPECT_EQ(rowCount("NextTos"), 1);

    m_events.deleteByRace(race());
    EXPECT_EQ(m_events.count(race(), false), 0);
    EXPECT_EQ(m_events.count(target, false), 3);
    EXPECT_EQ(rowCount("NextTos"), 0) << "next-to rows go with their event";
}

TEST_F(Events, Aggregates)
{
    addEventWithAux({4, 1, Start}, 2);
    addEventWithAux({9, 1, Start, Keyboard}, 5);
    addEventWithAux({12, 1, Stop}, -1);
    addEventWithAux({9, 1, 3, Annulled}, 40);
    addEventWithAux({9, 1, 1}, 7);
    addEventWithAux({20, 2, Start}, 1);
    addEvent({30, 1, Start}, newRace());

    // The getters run while this array is filled, so the events must be stored before it. Run 0
    // and bib 0 mean any; the last two arguments are flags to leave out and flags to require. Bib
    // 9 without its annulled event has aux 5 and 7, which gives 8. Bib 12 has just -1 and still
    // gives 1, not 0. Bib 12 is also a stop and no start, so the next bib of run 1 is 9 + 1.
    struct Case {
        const char* name;
        int value;
        int expected;
    } cases[] = {
        {"challenge: highest aux + 1", m_events.getChallengeNumber(race(), 0, 0, 0), 41},
        {"challenge without annulled", m_events.getChallengeNumber(race(), 0, Annulled, 0), 8},
        {"challenge of keyboard events", m_events.getChallengeNumber(race(), 0, 0, Keyboard), 6},
        {"challenge of run 2", m_events.getChallengeNumber(race(), 2, 0, 0), 2},
        {"challenge of run 3", m_events.getChallengeNumber(race(), 3, 0, 0), 1},
        {"aux of bib 9", m_events.getMaxAuxValue(race(), 1, 9, Annulled, 0), 8},
        {"aux -1 gives 1", m_events.getMaxAuxValue(race(), 0, 12, 0, 0), 1},
        {"aux of every bib", m_events.getMaxAuxValue(race(), 1, 0, Annulled, 0), 8},
        {"next bib after the started", m_events.getMaxBibNumberStarted(race(), 0, 0, 0), 21},
        {"next bib of run 1", m_events.getMaxBibNumberStarted(race(), 1, 0, 0), 10},
        {"next bib, keyboard starts only", m_events.getMaxBibNumberStarted(race(), 1, 0, Keyboard), 10},
        {"next bib, no keyboard starts", m_events.getMaxBibNumberStarted(race(), 1, Keyboard, 0), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;

    EXPECT_EQ(m_events.getMaxLogicalChannel(race(), 1, 9, 0, 0), boost::optional<int>(3));
    // The event of bib 9 on channel 3 is annulled, so leaving out that flag makes channel 1 the
    // highest.
    EXPECT_EQ(m_events.getMaxLogicalChannel(race(), 1, 9, Annulled, 0), boost::optional<int>(1));
    EXPECT_EQ(m_events.getMaxLogicalChannel(race(), 1, 12, 0, 0), boost::optional<int>(0)) << "the stop is no lap";
}
