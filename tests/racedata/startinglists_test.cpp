// What the starting lists of the open race answer the timing programs, the
// service thread and the pages: who is still to start, the next automatic
// start, the pursuit bibs, and the edits that keep a run's order.
#include "startinglistsfixture.h"

#include "db/dbmaintenance.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "paperrecorder.h"
#include "printer/printer.h"
#include "testsupport.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;

// A time on one fixed day, so planned starts compare by their time alone and do not depend on the
// day the tests run.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 5, 1), QTime(hour, minute, second));
}

// openAll() and openNext() also leave their lists in the fixture's members all and next, which
// some tests go on using after the call.
class StartingListQueries : public StartingListsRaceTest
{
};

// Opening a race makes both lists: every entry, and the entries of the
// race's current run still to start (of every run in PC-online).
TEST_F(StartingListQueries, OpeningTheRaceMakesBothListsOfTheRace)
{
    // The same entries are opened under two configurations; isPcOnline() below decides which
    // expectations apply, so neither is tied to a configuration's name.
    for (const char* configuration : {"SI_AS", "PC_SA"}) {
        SCOPED_TRACE(configuration);
        // The running race of the previous turn goes before a new race takes its place.
        running.reset();
        race = storeRace(QLatin1String(configuration));
        // The current run has to be stored before openRace(), because the list of entries still to
        // start takes its run from there.
        exec(QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) "
                            "VALUES (?, ?, 'CurrentRun', '2')"),
             {newKey(), race->idRace()});
        // Bib 1 is in run 1, bibs 2 and 3 are in run 2, and 3 has started. Run 2 alone leaves bib
        // 2; every run leaves 1 and 2.
        storeEntry({1, 1, 1});
        storeEntry({2, 2, 1});
        storeEntry({3, 2, 2});
        storeStart(3, 2);
        running = std::make_unique<UI::RunningRace>(nullptr, race, false);
        running->openRace(QString(), false);

        const bool pcOnline = running->isPcOnline();
        EXPECT_EQ(bibs(*running->startingListModel()), "1,2,3");
        EXPECT_EQ(running->startingListModel()->run(), QVariant());
        EXPECT_EQ(bibs(*running->nextStartingListModel()), pcOnline ? "1,2" : "2");
        EXPECT_EQ(running->nextStartingListModel()->run(), pcOnline ? QVariant() : QVariant(2u));
        running->closeThreads();
        running->closeRace();
    }
}

// Bib 1 started run 1; the starts of 2 to 5 do not count (annulled,
// forerunner, skipped, used forerunner); 6 started run 2 only; 7 passed a
// lap only; 8 is marked not started, which is a start all the same.
TEST_F(StartingListQueries, OnlyEntriesWhoseBibHasNotStartedInTheirRunAreStillToStart)
{
    for (qint64 bib = 1; bib <= 8; ++bib)
        storeEntry({bib, 1, bib});
    // Bib 1 is entered in run 2 as well. Its start in run 1 must not take it out there, since
    // starts are matched by bib and run together.
    storeEntry({1, 2, 1});
    storeStart(1, 1);
    storeStart(2, 1, START_BIT_FLAG | ANN_FLAG);
    storeStart(3, 1, START_BIT_FLAG | FORERUNNER_FLAG);
    storeStart(4, 1, START_BIT_FLAG | SKIPPED_FLAG);
    storeStart(5, 1, START_BIT_FLAG | USED_FORERUNNER_FLAG);
    storeStart(6, 2);
    storeStart(7, 1, LAP_BIT_FLAG, 0, 1);
    storeStart(8, 1, START_BIT_FLAG | NP_FLAG);

    EXPECT_EQ(bibs(openAll()), "1,2,3,4,5,6,7,8,1") << "every entry, by run";
    // Bibs 1 and 8 are gone. Bib 6 stays, because its start belongs to run 2, in which it has no
    // entry.
    EXPECT_EQ(bibs(openNext(1u)), "2,3,4,5,6,7");
    EXPECT_EQ(bibs(openNext(2u)), "1");
    EXPECT_EQ(bibs(openNext(boost::none)), "2,3,4,5,6,7,1") << "PC-online: every run";

    // A plain start besides the annulled one counts, so one annulled start does not hide a later
    // valid one. The list is not told of it and needs refresh().
    storeStart(2, 1);
    next->refresh();
    EXPECT_EQ(bibs(*next), "3,4,5,6,7,1") << "a start leaves at the next reload";
}

// Setting the run or heat already in force neither reloads nor signals; a real change of run does
// each exactly once.
TEST_F(StartingListQueries, RunAndHeatReloadTheListOnlyWhenTheyChange)
{
    storeEntry({1, 1, 1, 1});
    storeEntry({2, 1, 2, 2});
    storeEntry({3, 2, 1, 1});
    StartingListsListModelEx& list = openNext(1u);
    // The spies are attached after the list is open, so the reload of the opening is not counted.
    QSignalSpy reloads(&list, &QAbstractItemModel::modelReset);
    QSignalSpy runs(&list, &StartingListsListModelEx::runChanged);
    QSignalSpy heats(&list, &StartingListsListModelEx::heatChanged);

    list.setRun(1u);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(runs.count(), 0);

    // Goes through the Qt property, as a page would, and with a signed number where setRun() above
    // got an unsigned one.
    ASSERT_TRUE(list.setProperty("run", 2));
    EXPECT_EQ(bibs(list), "3");
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(runs.count(), 1);

    list.setRun(QVariant());
    EXPECT_EQ(bibs(list), "1,2,3") << "no run: every run";
    // The heat filter works without a run too: of the three entries only bib 2 is in heat 2.
    list.setHeat(2);
    EXPECT_EQ(bibs(list), "2");
    EXPECT_EQ(heats.count(), 1);
    list.setHeat(2);
    EXPECT_EQ(heats.count(), 1);
    EXPECT_EQ(list.heat(), QVariant(2));
}

// While forerunners are enabled both lists act as empty in each way they can be asked: rows,
// entries, text and next automatic start.
TEST_F(StartingListQueries, ForerunnerModeEmptiesBothListsUntilItEnds)
{
    storeEntry({5, 1, 1, boost::none, boost::none, at(10, 0)});
    storeEntry({9, 1, 2});
    openAll();
    openNext(1u);
    // Makes sure there is a next automatic start beforehand, so that its absence below comes from
    // the mode.
    ASSERT_TRUE(next->getNextAutoStart());

    running->setIsForerunnerEnabled(true);
    for (StartingListsListModelEx* list : {all.get(), next.get()}) {
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_TRUE(list->getStartingLists().isEmpty());
        EXPECT_EQ(list->getStartListString(), QString());
        EXPECT_FALSE(list->getNextAutoStart());
    }

    // Ending the mode brings the entries and the next automatic start back without a call of
    // refresh() here.
    running->setIsForerunnerEnabled(false);
    EXPECT_EQ(bibs(*all), "5,9");
    EXPECT_EQ(next->getStartListString(), QStringLiteral("5,9"));
    ASSERT_TRUE(next->getNextAutoStart());
    EXPECT_EQ(next->getNextAutoStart()->BibNumber_(), 5);
}

// The next automatic start: planned entries by their time, a follower of a
// started reference by its due ticks, before every planned entry.
TEST_F(StartingListQueries, TheNextAutomaticStartIsRenewedWithTheList)
{
    // The clock ticks at which the reference started; a follower's due time is counted from them.
    constexpr qint64 ReferenceStart = 1800000000;
    struct Case
    {
        const char* name;
        // Stores the case's entries and starts. It is called in the loop once the tables are
        // empty, not when the table of cases is built.
        std::function<void()> arrange;
        qint64 bib; // 0: none
        // The due ticks of a follower, expected in the entry's Aux. A planned entry has a start
        // time instead and no Aux.
        boost::optional<qint64> aux;
        boost::optional<QDateTime> startTime;
    };
    const Case cases[] = {
        {"same planned time: the lower bib",
         [this] {
             // Bib 12 has the lower row index and bib 11 still wins, so with equal times the bib
             // decides and not the order of the list.
             storeEntry({12, 1, 1, boost::none, boost::none, at(10, 1)});
             storeEntry({11, 1, 2, boost::none, boost::none, at(10, 1)});
             storeEntry({10, 1, 3, boost::none, boost::none, at(10, 2)});
         },
         11, boost::none, at(10, 1)},
        {"a started bib is no next start",
         [this] {
             // Bib 13 is in run 2 while the list is opened for run 1: the next automatic start is
             // not limited to the run the list shows.
             storeEntry({12, 1, 1, boost::none, boost::none, at(10, 1)});
             storeEntry({13, 2, 1, boost::none, boost::none, at(10, 2)});
             storeStart(12, 1);
         },
         13, boost::none, at(10, 2)},
        {"a follower of a started reference comes first",
         [this] {
             // Bib 21 follows reference 20 by 15 seconds and has no planned time. It is due at
             // ReferenceStart + 15 * Second and goes ahead of bib 12, planned for 10:01. The
             // reference needs a start event, not an entry in the list.
             storeEntry({12, 1, 1, boost::none, boost::none, at(10, 1)});
             storeEntry({21, 1, 2, boost::none, boost::none, boost::none, boost::none, 20, 15});
             storeStart(20, 1, START_BIT_FLAG, ReferenceStart);
         },
         21, ReferenceStart + 15 * Second, boost::none},
        {"a follower of a reference not started is never next",
         [this] { storeEntry({21, 1, 2, boost::none, boost::none, boost::none, boost::none, 20, 15}); },
         0, boost::none, boost::none},
        {"an entry without plan",
         [this] { storeEntry({30, 1, 1}); },
         0, boost::none, boost::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied, as a start left over from an earlier case would take its bib
        // out or make a reference count as started.
        exec(QStringLiteral("DELETE FROM StartingLists"));
        exec(QStringLiteral("DELETE FROM Events"));
        c.arrange();
        const EntryPtr found = openNext(1u).getNextAutoStart();
        if (c.bib == 0) {
            EXPECT_FALSE(found);
            // Without a next start there is no entry to look into, so the checks below are
            // skipped.
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->BibNumber_(), c.bib);
        EXPECT_EQ(found->Aux(), c.aux);
        // Compared as text because an entry without start time gives an empty string, which stands
        // for "none" on both sides.
        EXPECT_EQ(found->StartTime_().toString(Qt::ISODate),
                  c.startTime ? c.startTime->toString(Qt::ISODate) : QString());
    }

    // The start of the next entry makes the following one next once the
    // next automatic start is looked for again.
    exec(QStringLiteral("DELETE FROM StartingLists"));
    // The last case stored no start, so clearing the entries was enough and bib 12 counts as not
    // started here.
    storeEntry({12, 1, 1, boost::none, boost::none, at(10, 1)});
    storeEntry({13, 1, 2, boost::none, boost::none, at(10, 2)});
    StartingListsListModelEx& list = openNext(1u);
    // The start goes straight into the race file. getNextAutoStart() answers from what it found
    // before, so it still names bib 12 until refreshNextAutoStart() searches again.
    storeStart(12, 1);
    EXPECT_EQ(list.getNextAutoStart()->BibNumber_(), 12) << "kept until it is looked for again";
    list.refreshNextAutoStart();
    EXPECT_EQ(list.getNextAutoStart()->BibNumber_(), 13);
}

// Pursuit run 2: bibs 3 and 4 start behind bib 1, bib 5 behind bib 2; the
// athletes' own bibs are 12, 13 and 14.
TEST_F(StartingListQueries, PursuitBibsTranslateBothWays)
{
    // The last two values are the athlete's own bib and the reference bib: bib 3 of run 2 is the
    // athlete with bib 12, starting behind bib 1.
    storeEntry({3, 2, 1, boost::none, boost::none, boost::none, 12, 1});
    storeEntry({4, 2, 2, boost::none, boost::none, boost::none, 13, 1});
    storeEntry({5, 2, 3, boost::none, boost::none, boost::none, 14, 2});
    // Has a reference but no own bib. That is not enough to make run 3 a pursuit run or to
    // translate bib 6.
    storeEntry({6, 3, 1, boost::none, boost::none, boost::none, boost::none, 1});
    storeEntry({12, 1, 1});
    // Bibs 12 and 3 both have an athlete, so the surname shown for bib 3 tells which of the two
    // bibs was looked up.
    storeAthlete(race->idRace(), 12, QStringLiteral("Twelve"));
    storeAthlete(race->idRace(), 3, QStringLiteral("Three"));
    StartingListsListModelEx& list = openAll();
    const int surname = StartingListsListModelEx::SurnameRole;
    // Row 1 is bib 3, since the entry of run 1 comes first. The value is read at each call because
    // the pursuit setting changes it.
    const auto surnameOfBib3 = [&list, surname] { return list.data(list.index(1), surname).toString(); };
    ASSERT_EQ(bibs(list), "12,3,4,5,6");

    ASSERT_TRUE(UI::programOf<UI::PrgSingleStart>(running));
    UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(false);
    EXPECT_EQ(list.getOldBibNumberGundersen(3, 2), 3) << "not a pursuit race";
    EXPECT_FALSE(list.isGundersenRun(2));
    EXPECT_EQ(surnameOfBib3(), QStringLiteral("Three"));

    // The setting works at once: the same open list translates bibs and shows another surname
    // without being reloaded.
    UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(true);
    // Bib 12 in run 1 carries no own bib and stays as it is.
    EXPECT_EQ(list.getOldBibNumberGundersen(12, 1), 12);
    EXPECT_EQ(list.getOldBibNumberGundersen(3, 2), 12);
    EXPECT_EQ(list.getOldBibNumberGundersen(9, 2), 9) << "no entry";
    EXPECT_EQ(list.getOldBibNumberGundersen(6, 3), 6) << "an entry without own bib";
    EXPECT_TRUE(list.isGundersenRun(2));
    EXPECT_FALSE(list.isGundersenRun(3));
    EXPECT_FALSE(list.isGundersenRun(1));
    EXPECT_EQ(surnameOfBib3(), QStringLiteral("Twelve")) << "the athlete of the own bib";

    const auto group = [&list](int reference, int run) {
        QStringList found;
        for (const EntryPtr& entry : list.getAllBibNumberFromReferenceGundersen(reference, run))
            found << QString::number(entry->BibNumber_());
        return found.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(group(1, 2), "3,4");
    EXPECT_EQ(group(2, 2), "5");
    // The group is found by reference and run, so bib 6 belongs to it even though it has no own
    // bib.
    EXPECT_EQ(group(1, 3), "6");
    EXPECT_EQ(group(7, 2), "");
}

// The list is opened for run 1, yet the lookups answer for run 2 too, so they do not depend on the
// rows shown.
TEST_F(StartingListQueries, EntriesAndRowIndexesOfARunAreLookedUpInTheRaceFile)
{
    storeEntry({7, 1, 4, 1});
    storeEntry({7, 2, 9, 2});
    storeEntry({8, 2, 2, 3});
    StartingListsListModelEx& list = openNext(1u);
    // Bib 7 is at index 9 although run 2 has two entries: the answer is the highest index, not a
    // count. A run without entries gives 0.
    EXPECT_EQ(list.maxStartListIndex(2), 9) << "any run, whatever the list shows";
    EXPECT_EQ(list.maxStartListIndex(3), 0);

    const EntryPtr inRun2 = list.getElement(7, 2);
    ASSERT_TRUE(inRun2);
    EXPECT_EQ(inRun2->RowIndex_(), 9);
    EXPECT_EQ(inRun2->idRace()->Key(), race->Key());
    // The heat is an optional third condition; when given it has to match, and bib 7 of run 2 is
    // in heat 2.
    EXPECT_TRUE(list.getElement(7, 2, 2));
    EXPECT_FALSE(list.getElement(7, 2, 3));
    EXPECT_FALSE(list.getElement(9, 1));
    EXPECT_TRUE(list.exist(8, 2));
    EXPECT_TRUE(list.exist(8, 2, 3));
    EXPECT_FALSE(list.exist(8, 2, 1));
    EXPECT_FALSE(list.exist(8, 1));
}

// Run 1 holds bibs 10, 20 and 30 at indexes 1 to 3, run 2 bib 40 at 1.
TEST_F(StartingListQueries, InsertMakesRoomInItsRunsOrder)
{
    storeEntry({10, 1, 1});
    storeEntry({20, 1, 2});
    storeEntry({30, 1, 3});
    storeEntry({40, 2, 1});
    StartingListsListModelEx& list = openAll();
    // Kept in a variable because the same key is used again at the end to provoke a duplicate.
    const QString key = newKey();
    QVariantMap entry{{"idStartingList", key},     {"BibNumber", 15}, {"Run", 1},      {"RowIndex", 2},
                      {"Notes", "late"},           {"Aux", 99},       {"Reference", 98},
                      {"Gap", at(0, 0, 30)},       {"idRace", race->Key()}};
    // The first argument is the row in the list, the RowIndex in the map the place in the run's
    // stored order. Index 2 is taken, so bib 20 moves to 3 and bib 30 to 4, while bib 40 of run 2
    // keeps its 1.
    ASSERT_TRUE(list.insert(1, entry));
    EXPECT_EQ(storedEntries(), "10|1|1 15|1|2 20|1|3 30|1|4 40|2|1");
    EXPECT_EQ(storedEntries(QStringLiteral("Notes, Aux, Reference, Gap"), QStringLiteral("BibNumber")),
              "NULL|NULL|NULL|NULL late|NULL|NULL|NULL NULL|NULL|NULL|NULL NULL|NULL|NULL|NULL NULL|NULL|NULL|NULL")
        << "gap, own bib and reference are not taken";
    EXPECT_EQ(bibs(list), "10,15,20,30,40");
    // The shown entries must carry the moved indexes as well, or the list would disagree with the
    // race file.
    EXPECT_EQ(list.data(list.index(1), StartingListsListModelEx::roleOf("RowIndex")), QVariant(qlonglong(2)));
    EXPECT_EQ(list.data(list.index(2), StartingListsListModelEx::roleOf("RowIndex")), QVariant(qlonglong(3)));

    // Without a row index every indexed entry of the run moves on; an entry
    // the form gave no key gets one.
    ASSERT_TRUE(list.insert(5, QVariantMap{{"BibNumber", 41}, {"Run", 2}, {"idRace", race->Key()}}));
    // Bib 41 is stored with no index and bib 40 moves from 1 to 2. NULL sorts first in the stored
    // order, whereas the list keeps bib 41 at the row where it was inserted.
    EXPECT_EQ(storedEntries(), "10|1|1 15|1|2 20|1|3 30|1|4 41|2|NULL 40|2|2");
    EXPECT_EQ(bibs(list), "10,15,20,30,40,41");

    // With six rows the places 0 to 6 are open, so 7 and -1 are refused. The refusal has to come
    // before the run's entries are moved, which the unchanged indexes prove.
    EXPECT_FALSE(list.insert(7, QVariantMap{{"BibNumber", 50}, {"Run", 1}, {"RowIndex", 1}}));
    EXPECT_FALSE(list.insert(-1, QVariantMap{{"BibNumber", 50}, {"Run", 1}, {"RowIndex", 1}}));
    EXPECT_EQ(storedEntries(), "10|1|1 15|1|2 20|1|3 30|1|4 41|2|NULL 40|2|2") << "a row outside changes nothing";

    // A failed store must not leave a row in the list either, hence the row count below.
    EXPECT_FALSE(list.insert(0, QVariantMap{{"idStartingList", key}, {"BibNumber", 51}, {"Run", 3}}))
        << "the key is stored already";
    EXPECT_EQ(list.rowCount(), 6);
}

// An entry without row index goes to the end of its run, which takes a run to count in; with
// neither it is refused and the refusal is printed.
TEST_F(StartingListQueries, AddElementGivesTheNextRowIndexOfTheRunOrPrintsTheRefusal)
{
    storeEntry({10, 1, 9});
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper(printer);
    // The refusal goes out through the race's printer, so the recorder needs one set.
    running->setOutputs(&printer, nullptr);
    StartingListsListModelEx& list = openAll();

    auto entry = EntryPtr::create();
    entry->setBibNumber(5);
    entry->setRun(1);
    ASSERT_TRUE(list.addElement(entry));
    EXPECT_EQ(entry->Key().size(), 36);
    // The highest index of run 1 is 9, so the new entry gets 10. The key and the race, which the
    // test did not set, are filled in too.
    EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, Run, RowIndex, idRace")),
              "10|1|9|" + race->Key().toStdString() + " 5|1|10|" + race->Key().toStdString());

    auto indexed = EntryPtr::create();
    indexed->setBibNumber(6);
    indexed->setRowIndex(3);
    EXPECT_TRUE(list.addElement(indexed)) << "a row index needs no run";

    // Neither run nor row index is set, so there is nothing to derive an index from.
    auto lost = EntryPtr::create();
    lost->setBibNumber(7);
    EXPECT_FALSE(list.addElement(lost));
    EXPECT_EQ(paper.lines(), QStringList{QStringLiteral("Error to add N.7")});

    // The serial upload adds from its own thread.
    TestThread upload([&list, this] {
        auto uploaded = newEntry({8, 2});
        // The uploaded entry names no race; it must still end up in the open race's list.
        uploaded->setidRace(nullptr);
        list.addElement(uploaded);
    });
    // This thread serves its events while the worker runs, and serveQueued() handles what is left,
    // before the list is looked at.
    ASSERT_TRUE(serveUntil([&upload] { return upload.done(); }));
    serveQueued();
    EXPECT_EQ(bibs(list), "10,5,6,8");
    // Bib 8 is the first of run 2, so it gets index 1. The stored order is by run and index with
    // NULL first, the list's order is that of adding.
    EXPECT_EQ(storedEntries(), "6|NULL|3 10|1|9 5|1|10 8|2|1");
    // The printer is a local of this test and the running race is not, so the race must let go of
    // it before it is destroyed.
    running->setOutputs(nullptr, nullptr);
}

// Each clearing below is followed directly by a look at the list, so it has to reload the list by
// itself.
TEST_F(StartingListQueries, ClearingDeletesTheStoredEntriesAndReloads)
{
    storeEntry({1, 1, 1});
    storeEntry({2, 2, 1});
    // Two entries without bib, one in run 2 and one without run, show that removeEmptyValues()
    // looks at the bib alone.
    storeEntry({boost::none, 2, 2});
    storeEntry({boost::none, boost::none});
    const auto other = storeRace();
    // The other race gets one entry with a bib and one without, so each kind of deletion would
    // show if it were not limited to the open race.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES (?, ?, 9, 1)"),
         {newKey(), other->idRace()});
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, Run) VALUES (?, ?, 1)"),
         {newKey(), other->idRace()});
    StartingListsListModelEx& list = openAll();
    ASSERT_EQ(bibs(list), "-,1,2,-");

    list.removeEmptyValues();
    EXPECT_EQ(bibs(list), "1,2") << "entries without bib go, whatever their run";
    // With a run only that run's entries go; without one, as below, those of every run.
    list.clearStartingLists(2);
    EXPECT_EQ(bibs(list), "1");
    list.clearStartingLists();
    EXPECT_EQ(bibs(list), "");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM StartingLists WHERE idRace = ?"), {other->idRace()}), 2)
        << "another race's entries stay, those without bib too";
}

// Removing takes an entry out of the rows shown and leaves the race file alone, so it lasts only
// until the next reload.
TEST_F(StartingListQueries, RemovingFromTheListKeepsTheStoredEntry)
{
    storeEntry({1, 1, 1});
    storeEntry({2, 1, 2});
    storeEntry({3, 1, 3});
    StartingListsListModelEx& list = openNext(1u);

    const EntryPtr first = list.getElement(1, 1);
    EXPECT_TRUE(list.removeFromList(first));
    // The entry is still stored, but the answer says whether a row was taken out.
    EXPECT_FALSE(list.removeFromList(first)) << "no more listed";
    EXPECT_FALSE(list.removeElement(9, 1)) << "no entry";

    // The service thread takes out the bib it started.
    TestThread service([&list] { EXPECT_TRUE(list.removeElement(3, 1)); });
    // The removal comes from another thread, so this thread serves its events before the rows are
    // checked.
    ASSERT_TRUE(serveUntil([&service] { return service.done(); }));
    serveQueued();
    EXPECT_EQ(bibs(list), "2");
    EXPECT_EQ(storedEntries(), "1|1|1 2|1|2 3|1|3");
    // No start was stored for bibs 1 and 3, so the reload finds them still to start and lists them
    // again.
    list.refresh();
    EXPECT_EQ(bibs(list), "1,2,3");
}

// The text holds up to seven entries in list order; with more, the seven are followed by "...", as
// the cases with seven and ten bibs show.
TEST_F(StartingListQueries, TheStartListTextShowsSevenBibs)
{
    struct Case
    {
        QVector<boost::optional<qint64>> bibs;
        const char* text;
    };
    // A comma is put in whenever there is text already, even if the entry has no bib. So 5, none,
    // 12 gives "5,,12", while none, 5 gives "5".
    const Case cases[] = {
        {{5, 9, 12}, "5,9,12"},
        {{5, boost::none, 12}, "5,,12"},
        {{boost::none, 5}, "5"}, // a comma follows a text only
        {{1, 2, 3, 4, 5, 6, 7}, "1,2,3,4,5,6,7"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1,2,3,4,5,6,7,..."},
        {{}, ""},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM StartingLists"));
        // Row indexes count up from 1, so the list keeps the order in which the case names its
        // bibs.
        qint64 index = 0;
        for (const boost::optional<qint64>& bib : c.bibs)
            storeEntry({bib, 1, ++index});
        // The rows are written past the model, so the list is opened anew for each case.
        EXPECT_EQ(openNext(1u).getStartListString().toStdString(), c.text);
    }
}

// Pair 1 is the first two entries of the run in heat, lane and row order.
TEST_F(StartingListQueries, ChallengeSlotsGiveTheBibsOfARunInPairs)
{
    // In heat and row order run 1 reads: no bib, 3, 0, 4. Pair 1 is therefore none and 3, pair 2
    // is 0 and 4.
    storeEntry({4, 1, 1, 2});
    storeEntry({3, 1, 2, 1});
    storeEntry({boost::none, 1, 1, 1});
    storeEntry({0, 1, 3, 1});
    storeEntry({5, 2, 1});
    StartingListsListModelEx& list = openAll();
    struct Case
    {
        int run;
        int pair;
        int position;
        // Two answers mean there is no bib, and they differ: none for a slot without usable bib,
        // before the first entry or in a run without entries, and 0 for a slot past the last
        // entry.
        boost::optional<int> bib;
    };
    // The slot is (pair - 1) * 2 + position: pair 2, position 2 is the fourth entry, bib 4; pair
    // 3, position 1 is the fifth, past the end; pair 0, position 2 is slot 0, before the first.
    const Case cases[] = {
        {1, 1, 1, boost::none}, // an entry without bib
        {1, 1, 2, 3},
        {1, 2, 1, boost::none}, // bib 0
        {1, 2, 2, 4},
        {1, 3, 1, 0}, // past the last entry
        {1, 3, 2, 0},
        {1, 0, 2, boost::none}, // before the first
        {3, 1, 1, boost::none}, // a run without entries
        {2, 1, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.getBibNumberChallenge(c.run, c.pair, c.position), c.bib)
            << c.run << "/" << c.pair << "/" << c.position;
}

// An entry may name its athlete by key; if it does not, the athlete is looked up by the entry's
// bib, and with no match the athlete columns stay invalid.
TEST_F(StartingListQueries, TheAthleteOfAnEntryIsFoundByBib)
{
    const QString seven = storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString named = storeAthlete(race->idRace(), 70, QStringLiteral("Named"));
    storeEntry({7, 1, 1});
    storeEntry({8, 1, 2});
    // Built by hand because the athlete's key has to be set before the entry is stored.
    const EntryPtr withAthlete = newEntry({70, 1, 3});
    withAthlete->setidAthlete(Entities::EntityPtr<Entities::Athlete>::create(QVariant(named)));
    Biz::StartingListsBiz().add(withAthlete);
    StartingListsListModelEx& list = openAll();
    const int idAthlete = StartingListsListModelEx::roleOf("idAthlete");
    EXPECT_EQ(list.data(list.index(0), idAthlete), QVariant(seven)) << "no reference: the athlete of the bib";
    EXPECT_EQ(list.data(list.index(2), idAthlete), QVariant(named));
    EXPECT_EQ(list.getAthlete(list.getElement(7, 1))->Key(), seven);
    EXPECT_FALSE(list.getAthlete(list.getElement(8, 1)));
    EXPECT_FALSE(list.data(list.index(1), StartingListsListModelEx::SurnameRole).isValid());

    // Stored past the list, whose table of athletes was read at opening and does not have bib 8
    // yet.
    storeAthlete(race->idRace(), 8, QStringLiteral("Bianchi"));
    EXPECT_FALSE(list.data(list.index(1), StartingListsListModelEx::SurnameRole).isValid())
        << "until the table is read again";
    list.refreshAthleteList();
    EXPECT_EQ(list.data(list.index(1), StartingListsListModelEx::SurnameRole), QVariant(QStringLiteral("Bianchi")));
}

// The athlete columns come from the table of the race's athletes by bib,
// read again when the athletes page is left and at every reload: after
// each change of the athletes the columns show the athletes as stored, a
// later athlete of a shared bib (in bib, surname, name order) in place of
// an earlier one.
TEST_F(StartingListQueries, TheAthleteTableFollowsTheStoredAthletesWhenReadAgain)
{
    storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"));
    storeAthlete(race->idRace(), 8, QStringLiteral("Verdi"));
    // Bib 7 is entered in two runs, so a change of its athlete must show in two rows; bib 9 has no
    // athlete at first and shows "-".
    for (const Entry& entry : {Entry{7, 1, 1}, Entry{8, 1, 2}, Entry{9, 1, 3}, Entry{7, 2, 1}})
        storeEntry(entry);
    StartingListsListModelEx& list = openAll();
    // The changes go through the model of the athletes, as on the athletes page, and the starting
    // list is not told of them.
    UI::AthletesListModelEx& athletes = openModel();
    const auto surnames = [&list] {
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row) {
            const QVariant surname = list.data(list.index(row), StartingListsListModelEx::SurnameRole);
            shown << (surname.isValid() ? surname.toString() : QStringLiteral("-"));
        }
        return shown.join(QLatin1Char(',')).toStdString();
    };
    // Finds an athlete by surname, so the steps do not depend on row order. An unknown surname
    // gives an invalid index.
    const auto rowOf = [&athletes](const QString& surname) {
        static const int surnameRole = UI::AthletesListModelEx::roleOf("Surname");
        for (int row = 0; row < athletes.rowCount(); ++row) {
            if (athletes.data(athletes.index(row), surnameRole) == QVariant(surname))
                return athletes.index(row);
        }
        return QModelIndex();
    };
    // ASSERT_TRUE inside a lambda leaves the lambda only, not the test; a failed change is
    // reported and the steps go on.
    const auto rename = [&](const QString& from, const QString& to) {
        ASSERT_TRUE(athletes.setData(rowOf(from), to, UI::AthletesListModelEx::roleOf("Surname")));
    };
    const auto giveBib = [&](const QString& surname, int bib) {
        ASSERT_TRUE(athletes.setData(rowOf(surname), bib, UI::AthletesListModelEx::roleOf("BibNumber")));
    };
    const auto remove = [&](const QString& surname) { ASSERT_TRUE(athletes.removeRows(rowOf(surname).row(), 1)); };
    ASSERT_EQ(surnames(), "Rossi,Verdi,-,Rossi");

    // The two ways of reading the athletes again: refreshAthleteList() for the table alone,
    // refresh() for the whole list.
    enum class ReadAgain { Athletes, Reload };
    struct Step {
        const char* change;
        std::function<void()> apply;
        ReadAgain readAgain;
        std::string shown;
    };
    // Each step builds on the athletes the previous one left, so their order matters. For bib 7:
    // Russo sorts after Rossi and is shown; renamed to Bassi it sorts first and Rossi is shown
    // again; without Rossi, Bassi remains; without Bassi nobody does.
    const Step steps[] = {
        {"an athlete added", [&] { athletes.add(newAthlete(9, QStringLiteral("Neri"))); }, ReadAgain::Athletes,
         "Rossi,Verdi,Neri,Rossi"},
        {"renamed", [&] { rename(QStringLiteral("Verdi"), QStringLiteral("Gialli")); }, ReadAgain::Reload,
         "Rossi,Gialli,Neri,Rossi"},
        {"a second athlete of bib 7, after the first",
         [&] { athletes.add(newAthlete(7, QStringLiteral("Russo"))); }, ReadAgain::Athletes,
         "Russo,Gialli,Neri,Russo"},
        {"renamed ahead of the other athlete of bib 7",
         [&] { rename(QStringLiteral("Russo"), QStringLiteral("Bassi")); }, ReadAgain::Reload,
         "Rossi,Gialli,Neri,Rossi"},
        {"bibs 8 and 9 exchanged",
         [&] {
             // Between these two calls both athletes have bib 9, which is no obstacle as they are
             // found by surname.
             giveBib(QStringLiteral("Gialli"), 9);
             giveBib(QStringLiteral("Neri"), 8);
         },
         ReadAgain::Athletes, "Rossi,Neri,Gialli,Rossi"},
        {"the later athlete of bib 7 removed", [&] { remove(QStringLiteral("Rossi")); }, ReadAgain::Reload,
         "Bassi,Neri,Gialli,Bassi"},
        {"the last athlete of bib 7 removed", [&] { remove(QStringLiteral("Bassi")); }, ReadAgain::Athletes,
         "-,Neri,Gialli,-"},
    };
    std::string before = surnames();
    for (const Step& step : steps) {
        step.apply();
        // The change is already made in the athletes' model, but the columns must keep the old
        // names until the table is read again.
        EXPECT_EQ(surnames(), before) << step.change << ": not before the table is read again";
        if (step.readAgain == ReadAgain::Athletes)
            list.refreshAthleteList();
        else
            list.refresh();
        EXPECT_EQ(surnames(), step.shown) << step.change;
        // What this step shows is what the next one must still show before its own reading.
        before = step.shown;
    }
}

// The serial upload reads the athletes again on its own thread: the lookups
// find them at once, the views once the model's thread serves its events.
TEST_F(StartingListQueries, AthletesReadAgainOnAnotherThreadReachTheViews)
{
    storeEntry({8, 1, 1});
    StartingListsListModelEx& list = openAll();
    storeAthlete(race->idRace(), 8, QStringLiteral("Bianchi"));
    {
        // The inner block ends the thread object's life before the lookups, and this thread serves
        // no queued events in between. The lookups thus have to find the new athlete without the
        // model's thread having been told.
        TestThread upload([&list] {
            list.refreshAthleteList();
            // Qt ties a database connection to the thread that made it, so this cleanup has to run
            // on the worker itself, after its last use of the database.
            Dal_QxORM::removeDatabaseByThread();
        });
    }
    ASSERT_TRUE(list.getAthlete(list.getElement(8, 1)));
    EXPECT_EQ(list.getAthlete(list.getElement(8, 1))->Surname_(), QStringLiteral("Bianchi"));
    serveQueued();
    // The view's data is checked after serveQueued(), since the shown names are brought up to date
    // on the model's thread.
    EXPECT_EQ(list.data(list.index(0), StartingListsListModelEx::SurnameRole), QVariant(QStringLiteral("Bianchi")));
}

// The views read names row by row from what they were shown: rows a worker
// adds or removes change the names only once the model's thread hears of
// them, and then every row shows the athlete of its own bib.
TEST_F(StartingListQueries, ShownNamesFollowRowsChangedOnAnotherThread)
{
    // The surname holds the bib, so names and bibs can be compared row by row once the common
    // prefix is cut off.
    for (int bib = 1; bib <= 4; ++bib) {
        storeAthlete(race->idRace(), bib, QStringLiteral("Athlete %1").arg(bib));
        storeEntry({bib, 1, bib});
    }
    StartingListsListModelEx& list = openAll();
    const auto surnames = [&list] {
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row)
            shown << list.data(list.index(row), StartingListsListModelEx::SurnameRole).toString().remove("Athlete ");
        return shown.join(QLatin1Char(',')).toStdString();
    };
    ASSERT_EQ(surnames(), "1,2,3,4");
    {
        TestThread worker([&list, this] {
            // Appends a second entry of bib 3 and takes out the first row, bib 1, so every
            // remaining row moves up by one.
            list.add(newEntry({3, 2, 1}));
            list.remove(list.at(0));
            Dal_QxORM::removeDatabaseByThread();
        });
    }
    // Neither the row count nor the names may have changed yet; a mix of new rows and old names
    // would give rows the wrong athlete.
    EXPECT_EQ(surnames(), "1,2,3,4") << "before the model's thread hears of the changes";
    serveQueued();
    // Rows and names have moved together: row 0 is now bib 2 and shows athlete 2, and the added
    // row shows athlete 3 like the other entry of that bib.
    EXPECT_EQ(bibs(list), "2,3,4,3");
    EXPECT_EQ(surnames(), "2,3,4,3");
}

} // namespace
} // namespace Kx::Qiv3::Test
