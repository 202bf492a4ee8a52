/*
 * Drives the run definitions list model of one race against a real database file and compares
 * three views of it: what the roles and getters return, what the table holds, and what goes out to
 * linked devices. Tests usually store rows with SQL helpers or build entities with newDefinition,
 * open the model through the fixture, act on it, then read the columns back. Outgoing messages are
 * caught by sentBy and unpacked by dataOf, and a link exists only after activateLink. Rows are
 * looked up by run but written by key, and several tests rest on that difference.
 */
#include "rundefinitionsfixture.h"

#include "../events/eventsfixture.h"
#include "devices/qivnet.h"
#include "madeoutputs.h"
#include "roletable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunDefinitionsListModelEx;

// Adds to the race fixture what these tests share: unsaved definitions, capture of outgoing
// messages and an active link. The race, running and model members come from the base, so a test
// that swaps the file has to replace them in order.
class RunDefinitionsModel : public RunDefinitionsRaceTest
{
protected:
    // A definition of this race made as a program makes one.
    DefinitionPtr newDefinition(qint64 run, const QString& key = QString()) const
    {
        // Without a key argument each call makes a fresh UUID, so two definitions of the same run
        // still differ by key. Nothing is stored here; the caller passes the result to the model.
        auto definition =
            DefinitionPtr::create(QVariant(key.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : key));
        definition->setRun(run);
        definition->setidRace(race);
        return definition;
    }

    // What the model sends to the linked devices, received on this thread
    // as the link receives it on its own.
    QStringList sentBy(RunDefinitionsListModelEx& definitions, const std::function<void()>& action)
    {
        // The receiver lives on the calling thread and is the context of the connection, so the
        // lambda runs here even if the signal is emitted elsewhere. Its destruction on return ends
        // the connection, which keeps a late message from writing to a list that is gone.
        QObject receiver;
        QStringList sent;
        QObject::connect(&definitions, &RunDefinitionsListModelEx::netDataReady, &receiver,
                         [&sent](const QString& text) { sent << text; }, Qt::QueuedConnection);
        action();
        // The order matters: the wait lets pending sends emit their signals, which queue the calls
        // to the receiver, and only then does sendPostedEvents deliver them. Swapped, a message
        // could still be on its way when the list is returned.
        definitions.waitForPendingSends();
        QCoreApplication::sendPostedEvents();
        return sent;
    }

    // The link belongs to the running race and has to be set before linkOf can reach it. Tests
    // that skip this call cover the case without a link, which differs from a link that is present
    // but inactive.
    void activateLink()
    {
        running->setNet(std::make_unique<UI::QivNet>(running.get()));
        UI::linkOf(*running)->setIsActive(true);
    }

    // Checks that a message parses and is of type RunDefinitions, then returns its records. The
    // checks are EXPECTs, so after a failure the caller still gets an array, possibly an empty
    // one.
    static QJsonArray dataOf(const QString& message)
    {
        QString type;
        QString section;
        QString id;
        QJsonArray data;
        // A message sent over the link is framed by a leading tab and one closing character, so
        // both ends are cut: tab, text, 0x02 becomes text. A message without the tab is parsed as
        // it stands.
        const QString text = message.startsWith(QLatin1Char('\t')) ? message.mid(1).chopped(1) : message;
        EXPECT_TRUE(UI::Utils::parseJsonData(text, type, section, id, data));
        EXPECT_EQ(type, QStringLiteral("RunDefinitions"));
        return data;
    }
};

// Reads a filled row and a bare one through the roles. The types matter as much as the values:
// integer columns read as qlonglong, IsRelay as bool, and Index as an int counted from 1, so row 0
// shows 1.
TEST_F(RunDefinitionsModel, RolesShowTheStoredColumns)
{
    const QString key = storeDefinition(race->idRace(), 2, 3, QStringLiteral("{\"TMax\":80}"));
    exec(QStringLiteral("UPDATE RunDefinitions SET RaceLength = 100, EventName = 'E', Sex = '1', Style = '2', "
                        "Category = 'C', IsRelay = 1, Lane1 = 11, Lane10 = 20, StartTime = '10:00', Note = 'N' "
                        "WHERE idRunDefinition = ?"),
         {key});
    const QString bare = storeDefinition(race->idRace(), 5);
    RunDefinitionsListModelEx& definitions = openModel();
    ASSERT_EQ(definitions.rowCount(), 2);

    // An invalid variant stands for NULL: an unset Heat must not read as 0, nor an unset IsRelay
    // as false.
    const QVariant none;
    // Lane n has role offset 9 + n: Lane1 is 10 and Lane10 is 19, with StartTime following at 20.
    // A field inserted among these would shift the later offsets, here and in the other tests that
    // use Role.
    expectRoles(definitions, 0,
                {{Role(0), "Index", 1},
                 {Role(1), "idRunDefinition", key},
                 {Role(2), "Run", qlonglong(2)},
                 {Role(3), "Heat", qlonglong(3)},
                 {Role(4), "RaceLength", qlonglong(100)},
                 {Role(5), "EventName", QStringLiteral("E")},
                 {Role(6), "Sex", QStringLiteral("1")},
                 {Role(7), "Style", QStringLiteral("2")},
                 {Role(8), "Category", QStringLiteral("C")},
                 {Role(9), "IsRelay", true},
                 {Role(10), "Lane1", qlonglong(11)},
                 {Role(11), "Lane2", none},
                 {Role(19), "Lane10", qlonglong(20)},
                 {Role(20), "StartTime", QStringLiteral("10:00")},
                 {Role(21), "Note", QStringLiteral("N")},
                 {Role(22), "Extra", QStringLiteral("{\"TMax\":80}")},
                 {Role(23), "idRace", race->Key()}});
    expectRoles(definitions, 1,
                {{Role(0), "Index", 2},
                 {Role(1), "idRunDefinition", bare},
                 {Role(3), "Heat", none},
                 {Role(9), "IsRelay", none},
                 {Role(22), "Extra", none}});
    EXPECT_FALSE(definitions.data(definitions.index(2), Role(2)).isValid()) << "a row outside the list";
    EXPECT_FALSE(definitions.data(definitions.index(0), Role(24)).isValid()) << "a role that is no field";
}

// The open race's definitions in run and heat order, a definition without
// heat first; the definition of a run is the first of them.
TEST_F(RunDefinitionsModel, ListsTheOpenRaceInRunAndHeatOrder)
{
    const auto other = storeRace();
    storeDefinition(other->idRace(), 1);
    // Stored out of order on purpose, run 2 before run 1 and heat 2 before the one without heat,
    // so that insertion order cannot pass for the sorted order.
    const QString run2Heat2 = storeDefinition(race->idRace(), 2, 2);
    const QString run1 = storeDefinition(race->idRace(), 1, 1);
    const QString run2NoHeat = storeDefinition(race->idRace(), 2);
    RunDefinitionsListModelEx& definitions = openModel();

    EXPECT_EQ(rowKeys(), (QStringList{run1, run2NoHeat, run2Heat2}));
    ASSERT_TRUE(definitions.getSingleByRun(2));
    EXPECT_EQ(definitions.getSingleByRun(2)->Key(), run2NoHeat);
    EXPECT_FALSE(definitions.getSingleByRun(3)) << "a run without definition";
    EXPECT_FALSE(definitions.getSingleByRun(4294967295u)) << "a run beyond the stored range";
    // The definition passed in has a new key that is in no row, so the match can come only from
    // its run. Run 2 has rows 1 and 2, and the first is given.
    EXPECT_EQ(definitions.rowOf(newDefinition(2)), 1) << "rows are found by run";
    EXPECT_EQ(definitions.rowOf(newDefinition(7)), -1);
    ASSERT_TRUE(definitions.get(2));
    EXPECT_EQ(definitions.get(2)->Key(), run2Heat2);
    EXPECT_FALSE(definitions.get(3));
}

// Each role write is stored at once; a null value empties an optional
// column; "Index" and roles that are no field store nothing.
TEST_F(RunDefinitionsModel, SetDataStoresTheRow)
{
    const QString key = storeDefinition(race->idRace(), 1, 1);
    // Lane4 starts filled, so that the first case below shows a null write emptying the column
    // rather than leaving it empty.
    exec(QStringLiteral("UPDATE RunDefinitions SET Lane4 = 9 WHERE idRunDefinition = ?"), {key});
    RunDefinitionsListModelEx& definitions = openModel();
    const QModelIndex row = definitions.index(0);

    // The cases run in order on the same row and build on each other: Lane4 goes from 9 to NULL to
    // 12, and Heat stays 5 for the check at the end. They also cover conversion: text "12" is
    // stored as 12, the number 7 as text, true as 1, and text that is no number as run 0.
    const struct {
        const char* name;
        int role;
        QVariant value;
        std::string stored;
    } cases[] = {
        {"Lane4", Role(13), QVariant(), "NULL"},
        {"Lane4", Role(13), QStringLiteral("12"), "12"},
        {"Heat", Role(3), 5, "5"},
        {"EventName", Role(5), 7, "7"},
        {"IsRelay", Role(9), true, "1"},
        {"Extra", Role(22), QStringLiteral("{\"TLim\":9}"), "{\"TLim\":9}"},
        {"Run", Role(2), QStringLiteral("x"), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(definitions.setData(row, c.value, c.role));
        EXPECT_EQ(storedColumn(key, QString::fromLatin1(c.name)), c.stored);
    }

    // The refused writes carry 3 while Heat holds 5, so one that reached the column by mistake
    // would show in the last check.
    EXPECT_FALSE(definitions.setData(row, 3, Role(0))) << "Index";
    EXPECT_FALSE(definitions.setData(row, 3, Role(24))) << "no field";
    EXPECT_FALSE(definitions.setData(definitions.index(1), 3, Role(3))) << "no row";
    EXPECT_EQ(storedColumn(key, QStringLiteral("Heat")), "5");
}

// Adding from a map separates a field named with a null value, which is stored as 0, from a field
// left out, which stays NULL. Updating finds the row by the key in the map and leaves the unnamed
// fields alone, so Run is still 4 after the note is written.
TEST_F(RunDefinitionsModel, QmlMapsAddAndUpdateDefinitions)
{
    RunDefinitionsListModelEx& definitions = openModel();
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(definitions.addQmlObject({{QStringLiteral("idRunDefinition"), key},
                                          {QStringLiteral("Run"), 4},
                                          {QStringLiteral("Heat"), QVariant()},
                                          {QStringLiteral("idRace"), race->Key()}}));
    EXPECT_EQ(storedColumn(key, QStringLiteral("Heat")), "0") << "a null value named in the map gives 0";
    EXPECT_EQ(storedColumn(key, QStringLiteral("Lane1")), "NULL") << "a field the map does not name";
    EXPECT_EQ(definitions.rowCount(), 1);

    EXPECT_TRUE(definitions.updateQmlObject({{QStringLiteral("idRunDefinition"), key},
                                             {QStringLiteral("Note"), QStringLiteral("n")}}));
    EXPECT_EQ(storedColumn(key, QStringLiteral("Note")), "n");
    EXPECT_EQ(storedColumn(key, QStringLiteral("Run")), "4");

    // A key that no row has makes the update fail instead of adding a row, as the row count below
    // confirms.
    EXPECT_FALSE(definitions.updateQmlObject({{QStringLiteral("idRunDefinition"), QUuid::createUuid().toString()},
                                              {QStringLiteral("Note"), QStringLiteral("x")}}));
    EXPECT_FALSE(definitions.addQmlObject({{QStringLiteral("Run"), 5}})) << "no race: the file refuses it";
    EXPECT_EQ(definitions.rowCount(), 1);
}

// addOrUpdate adds the definition of a new run, updates that of a run with
// a row, and sends what it stored while the link is active.
TEST_F(RunDefinitionsModel, AddOrUpdateStoresAndSendsTheDefinition)
{
    RunDefinitionsListModelEx& definitions = openModel();
    const DefinitionPtr first = newDefinition(1);

    QStringList sent = sentBy(definitions, [&] { definitions.addOrUpdate(first); });
    EXPECT_TRUE(sent.isEmpty()) << "no link";
    EXPECT_EQ(rowKeys(), QStringList{first->Key()});
    EXPECT_FALSE(definitions.hasUnsentChange());

    activateLink();
    // The copy keeps the key as well as the run, so the lookup by run and the write by key meet in
    // the same row.
    const DefinitionPtr changed = Entities::copyOf(*first);
    changed->setHeat(4);
    sent = sentBy(definitions, [&] { definitions.addOrUpdate(changed); });
    EXPECT_EQ(rowKeys(), QStringList{first->Key()}) << "updated, no row added";
    EXPECT_EQ(storedColumn(first->Key(), QStringLiteral("Heat")), "4");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(QLatin1Char('\t')) && sent.first().endsWith(QChar(0x02)));
    EXPECT_EQ(dataOf(sent.first()), QJsonArray{definitions.convertRunDefinitionToJSon(changed)});
    EXPECT_FALSE(definitions.hasUnsentChange());

    // The link object stays in place and is only switched off, so this covers the inactive case,
    // not the missing one tested first. The definition is still stored, which makes two rows.
    UI::linkOf(*running)->setIsActive(false);
    sent = sentBy(definitions, [&] { definitions.addOrUpdate(newDefinition(2)); });
    EXPECT_TRUE(sent.isEmpty()) << "the link is not active";
    EXPECT_EQ(definitions.rowCount(), 2);
}

// A definition whose run has a row but whose key is not stored: the store
// writes no row, which is reported as a failure, not as an update.
TEST_F(RunDefinitionsModel, AnUpdateThatWritesNoRowFails)
{
    const QString key = storeDefinition(race->idRace(), 1, QVariant(), QStringLiteral("{\"TMax\":80}"));
    RunDefinitionsListModelEx& definitions = openModel();
    activateLink();
    const QStringList before = storedDefinitions(race->idRace());
    // Run 1 leads to the stored row, but the new key matches none, so the model takes the update
    // path and the store finds nothing to write.
    const DefinitionPtr stranger = newDefinition(1);
    stranger->setExtra(QStringLiteral("{\"TMax\":90}"));

    LogCapture log;
    EXPECT_FALSE(definitions.update(stranger));
    EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(QLatin1String("RunDefinitionsListModelEx::update")))
        << log.messages().join(QLatin1Char('\n')).toStdString();
    // The link is active here, so an empty list means the failed store held the message back, not
    // that nobody was there to receive it.
    const QStringList sent = sentBy(definitions, [&] { definitions.addOrUpdate(stranger); });

    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(definitions.hasUnsentChange()) << "the change was not stored";
    EXPECT_EQ(storedDefinitions(race->idRace()), before);
    EXPECT_EQ(rowKeys(), QStringList{key});
    // The row in memory has to keep 80 too; taking over the 90 before the store succeeds would
    // leave the list and the file apart.
    EXPECT_EQ(definitions.get(0)->Extra_(), QStringLiteral("{\"TMax\":80}"));
}

// Two definitions of one run (two heats): each update and removal acts on
// the definition it is given, not on the first of its run.
TEST_F(RunDefinitionsModel, HeatsOfOneRunKeepTheirOwnRows)
{
    const QString heat1 = storeDefinition(race->idRace(), 1, 1);
    const QString heat2 = storeDefinition(race->idRace(), 1, 2);
    RunDefinitionsListModelEx& definitions = openModel();

    // Row 1 is changed because a lookup by run alone would give row 0, so a mix-up of the two
    // heats would put the note on the wrong definition.
    const DefinitionPtr changed = Entities::copyOf(*definitions.get(1));
    changed->setNote(QStringLiteral("second"));
    ASSERT_TRUE(definitions.update(changed));
    EXPECT_EQ(rowKeys(), (QStringList{heat1, heat2}));
    EXPECT_EQ(definitions.get(0)->Note_(), QString());
    EXPECT_EQ(definitions.get(1)->Note_(), QStringLiteral("second"));

    ASSERT_TRUE(definitions.remove(definitions.get(1)));
    EXPECT_EQ(rowKeys(), QStringList{heat1});
    EXPECT_EQ(storedColumn(heat1, QStringLiteral("Heat")), "1");
    EXPECT_EQ(storedColumn(heat2, QStringLiteral("Heat")), "(no row)");
}

// The views see a consistent model while a worker stores definitions and
// their parameters through it and the views edit rows meanwhile.
TEST_F(RunDefinitionsModel, StaysAConsistentModelWhileAWorkerChangesTheRace)
{
    constexpr int Count = 120;
    RunDefinitionsListModelEx& definitions = openModel();
    LogCapture log;
    // In Warning mode the tester writes its findings to the log instead of ending the program. The
    // log capture is created first so that it also catches what the tester reports while being
    // constructed.
    QAbstractItemModelTester tester(&definitions, QAbstractItemModelTester::FailureReportingMode::Warning);

    // For each run the worker adds a definition and sets its TMax, with a Coeff on every fourth.
    // After every tenth it removes row 0, the lowest run left, so inserts, changes and removals at
    // both ends of the list mix with the edits made on this thread.
    TestThread worker([&] {
        for (int run = 1; run <= Count; ++run) {
            definitions.addOrUpdate(newDefinition(run));
            definitions.setTMax(uint(run), run);
            if (run % 4 == 0)
                definitions.setCoeff(uint(run), 1.5);
            if (run % 10 == 0)
                definitions.remove(definitions.at(0));
        }
    });
    // The condition does work as well as test for the end: each time it is evaluated it writes a
    // note to the last row from this thread. The result of setData is ignored because the worker
    // may remove or add rows in between.
    ASSERT_TRUE(serveUntil([&] {
        if (definitions.rowCount() > 0)
            definitions.setData(definitions.index(definitions.rowCount() - 1), QStringLiteral("n"), Role(21));
        return worker.done();
    }));
    // The worker may be done while changes it queued for this thread are still waiting; they have
    // to be handled before the rows are counted.
    QCoreApplication::processEvents();

    for (const QString& message : log.messages()) {
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
        // An edit of the row the worker has just removed is refused, and
        // the refusal logged; any other failure is a fault.
        if (!message.contains(QLatin1String("No row of table RunDefinitions has the key"))) {
            EXPECT_FALSE(message.contains(QLatin1String("Exception"))) << message.toStdString();
        }
    }
    // One removal per ten runs: 120 added less 12 removed leaves 108.
    EXPECT_EQ(definitions.rowCount(), Count - Count / 10);
    QStringList listed;
    for (int row = 0; row < definitions.rowCount(); ++row)
        listed << definitions.get(row)->Key();
    QStringList stored;
    for (const DefinitionPtr& definition : Biz::RunDefinitionsBiz().listFilter(race->idRace()))
        stored << definition->Key();
    // Sorted because only the set of keys is compared here: a row missing from the list, or one
    // the file no longer has, makes the two differ.
    listed.sort();
    stored.sort();
    EXPECT_EQ(listed, stored);
}

// The records carry the set fields; the whole list sent and imported into
// an empty race of another file gives the same definitions.
TEST_F(RunDefinitionsModel, ExportedListImportsIntoAnEmptyRace)
{
    RunDefinitionsListModelEx& definitions = openModel();
    // Holds the values most easily lost on the way: quotes and a line break that need escaping in
    // JSON, and an IsRelay of false, which is set and so must be sent, unlike an unset field. The
    // second definition has little more than its run.
    const DefinitionPtr full = newDefinition(1);
    full->setHeat(2);
    full->setRaceLength(50);
    full->setEventName(QStringLiteral("3"));
    full->setSex(QStringLiteral("F"));
    full->setStyle(QStringLiteral("4"));
    full->setCategory(QStringLiteral("U\"18\""));
    full->setIsRelay(false);
    full->setLane1(101);
    full->setLane10(110);
    full->setStartTime(QStringLiteral("09:30"));
    full->setNote(QStringLiteral("a\nb"));
    full->setExtra(QStringLiteral("{\"IsRunPrinted\":true,\"StepHeat\":2}"));
    ASSERT_TRUE(definitions.add(full));
    ASSERT_TRUE(definitions.add(newDefinition(2)));
    const QStringList original = storedDefinitions(race->idRace());

    const QJsonObject record = definitions.convertRunDefinitionToJSon(full);
    EXPECT_EQ(record.keys(), (QStringList{"Category", "EventName", "Extra", "Heat", "IsRelay", "Lane1", "Lane10",
                                          "Note", "RaceLength", "Run", "Sex", "StartTime", "Style",
                                          "idRunDefinition"}))
        << "no race, no unset lane";
    // Extra holds JSON itself but travels as a string, not as a nested object, so its text arrives
    // unchanged.
    EXPECT_TRUE(record.value(QStringLiteral("Extra")).isString());
    EXPECT_TRUE(record.value(QStringLiteral("Run")).isDouble());
    EXPECT_EQ(dataOf(definitions.convertToJSonString(full, true)), QJsonArray{record});

    // The message has to be built before the model and the race are let go below. The model goes
    // first, then the running race, and only then is the file switched.
    const QString message = definitions.convertToJSonString(false);
    model.reset();
    running.reset();
    setProperty("DATABASE_NAME", filePath(QStringLiteral("empty.qdb")));
    reopenFile();
    race = storeRace();
    running = openRace(race);
    RunDefinitionsListModelEx& received = openModel();
    ASSERT_TRUE(received.convertJSonArray(dataOf(message)));

    QStringList expected = original;
    // The bars limit the replacement to a whole column that holds 09:30, so the same text inside a
    // longer value would stay.
    expected.replaceInStrings(QStringLiteral("|09:30|"), QStringLiteral("|NULL|"));
    EXPECT_EQ(storedDefinitions(race->idRace()), expected) << "each device keeps its own start times";
    EXPECT_EQ(received.rowCount(), 2);
    QJsonArray sentRecords = dataOf(message);
    // Reading from a QJsonArray gives a copy, so the changed record has to be put back with
    // replace. Only the first record needs it, as the second definition never had a start time.
    QJsonObject withoutStart = sentRecords.at(0).toObject();
    withoutStart.remove(QStringLiteral("StartTime"));
    sentRecords.replace(0, withoutStart);
    EXPECT_EQ(received.convertToJSonArray(), sentRecords);
}

// Follows the unsent mark through its states: setting an Extra value raises it, and sending clears
// it, even when there is no link to take the message.
TEST_F(RunDefinitionsModel, SendingAllClearsTheUnsentChange)
{
    storeDefinition(race->idRace(), 1);
    RunDefinitionsListModelEx& definitions = openModel();
    DefinitionPtr definition = definitions.getSingleByRun(1);
    definitions.setExtraValue(QStringLiteral("RearmTime"), definition, 10);
    ASSERT_TRUE(definitions.hasUnsentChange());

    QStringList sent = sentBy(definitions, [&] { definitions.sendNetData(); });
    EXPECT_TRUE(sent.isEmpty()) << "no link";
    EXPECT_FALSE(definitions.hasUnsentChange());
    activateLink();
    // The mark was cleared before the link came up, so the value 10 is not sent afterwards:
    // sendEntityNetData sends only while a change is unsent.
    sent = sentBy(definitions, [&] { definitions.sendEntityNetData(definition); });
    EXPECT_TRUE(sent.isEmpty()) << "nothing left unsent";

    definitions.setExtraValue(QStringLiteral("RearmTime"), definition, 20);
    // The null definition comes first to show that it neither sends anything nor uses up the mark;
    // the call after it still sends the change.
    sent = sentBy(definitions, [&] {
        definitions.sendEntityNetData(nullptr);
        definitions.sendEntityNetData(definition);
    });
    ASSERT_EQ(sent.size(), 1) << "one definition, once";
    EXPECT_EQ(dataOf(sent.first()).at(0).toObject().value(QStringLiteral("Extra")).toString(),
              QStringLiteral("{\"RearmTime\":20}"));
    EXPECT_FALSE(definitions.hasUnsentChange());
    // Sending the whole list does not depend on the mark, which is clear by now: one message goes
    // out with the race's single definition.
    sent = sentBy(definitions, [&] { definitions.sendNetData(); });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(dataOf(sent.first()).size(), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test
