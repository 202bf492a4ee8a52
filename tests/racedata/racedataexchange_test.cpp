/*
 * Drives an open single-start race through RaceDataReceiver with framed messages and compares the
 * outcome, the stored rows and the models afterwards. The fixture makes the models with
 * openModels, rows written straight by SQL reach them through refreshModels, and state() turns the
 * stored lists into short texts that can be compared as a whole. One test carries the lists from
 * one race file into another and exports them again, one sets the link against the serial line,
 * and one runs a table of broken messages against the same starting state. After imports over the
 * link the event loop is run before the models are judged, as part of the work may still be posted
 * there.
 */
#include "groupsracefixture.h"

#include "racedata/racedatareceiver.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace {

using UI::RaceDataReceiver;
using UI::StartingListsListModelEx;
using Road = RaceDataReceiver::Road;
using Outcome = RaceDataReceiver::Outcome;

// A framed message of a type with the data as it is written, valid or not.
QString frame(const char* type, const QString& data)
{
    // The leading tab and the closing 0x02 frame the JSON envelope between them. Type and data go
    // in with a single arg call, so a percent sign followed by a digit inside the data is not
    // taken for a placeholder of the envelope.
    return QStringLiteral("\t{\"Header\":{\"Type\":\"%1\",\"Section\":\"\",\"ID\":\"1\"},\"Data\":%2}\x02")
        .arg(QLatin1String(type), data);
}

// The single-start race with every list a linked device sends, the models
// made as opening the race makes them.
class RaceDataExchange : public GroupsRaceTest
{
protected:
    // Has to run before refreshModels and expectModelsShowTheStore, which use these models without
    // a null check. The running race takes ownership of them, so a newly opened race needs the
    // call again, as after the switch to the peer file.
    void openModels()
    {
        running->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(running.get()));
        running->setStartingListModel(std::make_unique<StartingListsListModelEx>(running.get(), false));
        running->setNextStartingListModel(std::make_unique<StartingListsListModelEx>(running.get(), 1u, true));
        groupsModelOf(*running);
        running->setRunDefinitionsModel(std::make_unique<UI::RunDefinitionsListModelEx>(running.get()));
    }

    // The tests write rows by SQL past the models, which therefore have to read the race again
    // before their content is exported or counted.
    void refreshModels()
    {
        running->athletesModel()->refresh();
        running->startingListModel()->refresh();
        running->nextStartingListModel()->refresh();
        running->groupsModel()->refresh();
        running->groupBibsModel()->refresh();
        running->runDefinitionsModel()->refresh();
    }

    // Every list of the race as it stands, by name. Athletes "bib:surname";
    // entries "bib|run"; groups as storedGroups; definitions
    // "run|heat|lane3|relay".
    std::map<std::string, std::string> state() const
    {
        // In SQL one NULL operand makes a whole concatenation NULL, so nullable columns are given
        // a text first. The sorting makes the result independent of the order of storing; SQLite
        // puts NULL first, so entries with the runs 0, NULL and NULL read "NULL|NULL NULL|NULL
        // 0|0". Keys are left out, so two races filled alike give equal states.
        return {{"athletes", joined("SELECT IFNULL(BibNumber, 'NULL') || ':' || IFNULL(Surname, '') FROM Athletes "
                                    "WHERE idRace = ? ORDER BY BibNumber, Surname")},
                {"entries", joined("SELECT IFNULL(BibNumber, 'NULL') || '|' || IFNULL(Run, 'NULL') FROM StartingLists "
                                   "WHERE idRace = ? ORDER BY Run, BibNumber")},
                {"groups", storedGroups()},
                {"definitions", joined("SELECT Run || '|' || IFNULL(Heat, 'NULL') || '|' || IFNULL(Lane3, 'NULL') "
                                       "|| '|' || IFNULL(IsRelay, 'NULL') FROM RunDefinitions WHERE idRace = ? "
                                       "ORDER BY Run")}};
    }

    // The statement must select one column and have one placeholder, which takes the key of the
    // open race. Rows are separated by a blank: bibs 1 and 2 with the surnames A and B give "1:A
    // 2:B".
    std::string joined(const char* statement) const
    {
        QSqlQuery query = exec(QLatin1String(statement), {race->idRace()});
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows.join(QLatin1Char(' ')).toStdString();
    }

    // The lists the models show hold what the race file holds.
    void expectModelsShowTheStore()
    {
        const auto count = [this](const char* statement) {
            return scalar(QLatin1String(statement), {race->idRace()}).toInt();
        };
        EXPECT_EQ(running->athletesModel()->rowCount(), count("SELECT COUNT(*) FROM Athletes WHERE idRace = ?"));
        EXPECT_EQ(running->groupsModel()->rowCount(), count("SELECT COUNT(*) FROM Groups WHERE idRace = ?"));
        // The ranges are counted through their groups, because it is the group that ties a range
        // to a race.
        EXPECT_EQ(running->groupBibsModel()->rowCount(),
                  count("SELECT COUNT(*) FROM GroupBibs b JOIN Groups g ON g.idGroup = b.idGroup "
                        "WHERE g.idRace = ?"));
        EXPECT_EQ(running->runDefinitionsModel()->rowCount(),
                  count("SELECT COUNT(*) FROM RunDefinitions WHERE idRace = ?"));
        // Row counts would not show a wrong name or bound, so the groups are compared by content
        // as well. Only run 1 is asked for, so tests that use this check must keep their groups in
        // run 1.
        EXPECT_EQ(answeredGroups({1}), storedGroups());
    }

    static void expectSoundFile()
    {
        // SQLite answers integrity_check with the single row "ok" when it finds nothing wrong.
        // foreign_key_check gives one row for each reference without a target, even where foreign
        // keys are not enforced, so having no first row is the good result.
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_FALSE(exec(QStringLiteral("PRAGMA foreign_key_check")).next()) << "a row refers to nothing";
    }
};

// Each list sent over the link by one device is what the other device
// then holds and sends, keys and all.
TEST_F(RaceDataExchange, EveryListCrossesTheLinkUnchanged)
{
    openModels();
    // The key is kept because the first entry below names this athlete. The entry of bib 8 names
    // none, so entries with and without an athlete both cross the link.
    const QString athlete = storeAthlete(race->idRace(), 7, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    storeAthlete(race->idRace(), 8, QStringLiteral("Weiß"));
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run, RowIndex, "
                        "StartTime) VALUES (?, ?, ?, 7, 1, 1, '2024-05-01T10:00:00.250')"),
         {newKey(), race->idRace(), athlete});
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex, Notes) "
                        "VALUES (?, ?, 8, 2, 1, 'late')"),
         {newKey(), race->idRace()});
    const QString group = storeGroup(1, 0, QStringLiteral("Elite"), 3);
    storeRange(group, 7, 8);
    // This range covers bibs 7 and 8 of the first group too; the check of getGroup at the end
    // relies on the overlap.
    storeRange(storeGroup(1, 1, QStringLiteral("All")), 1, 99);
    exec(QStringLiteral("INSERT INTO RunDefinitions (idRunDefinition, idRace, Run, Heat, Lane3, IsRelay, Extra) "
                        "VALUES (?, ?, 1, 2, 7, 1, '{\"TMax\":80}')"),
         {newKey(), race->idRace()});
    refreshModels();

    // The messages are replayed in this order: athletes before the entries that name them, groups
    // before the ranges that belong to them, since a range of an unknown group is not stored. The
    // lambda reads running at each call, so after the switch the same code exports the peer's
    // models.
    const auto messages = [this] {
        return std::vector<QString>{running->athletesModel()->convertToJSonString(true),
                                    running->groupsModel()->convertToJSonString(true),
                                    running->groupBibsModel()->convertToJSonString(true),
                                    running->startingListModel()->convertToJSonString(true),
                                    running->runDefinitionsModel()->convertToJSonString(true)};
    };
    const std::vector<QString> sent = messages();
    // The race and its models go before the pool turns to another file, so none of them works on
    // the peer's file by mistake. The exported texts outlive them. The race stored next has a key
    // of its own, so the lists must not depend on the sender's race key.
    running.reset();
    setProperty("DATABASE_NAME", filePath(QStringLiteral("peer.qdb")));
    reopenFile();
    race = storeRace();
    running = openRace(race);
    openModels();

    for (const QString& message : sent)
        EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), message, Road::Link), Outcome::Imported);
    QCoreApplication::processEvents();

    const std::vector<QString> resent = messages();
    ASSERT_EQ(resent.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        // Without its first and last character the message is plain JSON; with the 0x02 left in
        // place it would not parse. Only the type and the data are looked at, as the ID belongs to
        // the single message.
        const QJsonObject original = QJsonDocument::fromJson(sent[i].mid(1).chopped(1).toUtf8()).object();
        const QJsonObject copy = QJsonDocument::fromJson(resent[i].mid(1).chopped(1).toUtf8()).object();
        SCOPED_TRACE(original["Header"]["Type"].toString().toStdString());
        // Two empty lists would compare equal and prove nothing, so each list must have carried
        // rows.
        EXPECT_FALSE(original["Data"].toArray().isEmpty());
        EXPECT_EQ(copy["Data"], original["Data"]);
    }
    expectModelsShowTheStore();
    // Bib 8 lies in 7 to 8 of the group at index 0 and in 1 to 99 of the group at index 1; the
    // lower index wins. The fallback 99 makes a missing answer fail instead of passing for group
    // 0.
    EXPECT_EQ(running->groupsModel()->getGroup(8, 1).value_or(99), 0u);
}

// The link passes on lists with rows and then reloads the entries still to
// start; a serial line passes on empty lists as well, group bibs excepted.
TEST_F(RaceDataExchange, TheRoadDecidesWhatReachesTheModels)
{
    openModels();
    storeAthlete(race->idRace(), 1, QStringLiteral("A"));
    refreshModels();
    StartingListsListModelEx& toStart = *running->nextStartingListModel();
    const QString entries = frame("StartingLists", QStringLiteral("[{\"BibNumber\":4,\"Run\":1}]"));

    // The entry is imported on both roads; what differs is the model of the entries still to
    // start, which stays at 0 rows here and is reloaded after the link's message.
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), entries, Road::SerialLine), Outcome::Imported);
    EXPECT_EQ(toStart.rowCount(), 0) << "a serial line does not reload it";
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), entries, Road::Link), Outcome::Imported);
    // Gives a reload posted to the event loop the chance to run before the rows are counted. One
    // row after two imports also shows that the second import replaced the first.
    QCoreApplication::processEvents();
    EXPECT_EQ(toStart.rowCount(), 1);

    // The same message with no rows is dropped on the link, so athlete 1 stays, but counts as the
    // new list on the serial line and clears the athletes.
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), frame("Athletes", "[]"), Road::Link), Outcome::Ignored);
    EXPECT_EQ(state()["athletes"], "1:A");
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), frame("Athletes", "[]"), Road::SerialLine),
              Outcome::Imported);
    EXPECT_EQ(state()["athletes"], "");

    storeRange(storeGroup(1, 0, QStringLiteral("G")), 1, 3);
    refreshModels();
    const QString ranges = frame("GroupBibs", QStringLiteral("[{\"BibFrom\":5,\"BibTo\":6}]"));
    // Ignored although the list has a row: the serial line does not pass on group bibs at all, so
    // the group keeps 1 to 3.
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), ranges, Road::SerialLine), Outcome::Ignored);
    EXPECT_EQ(state()["groups"], "1 G [1-3]");

    EXPECT_EQ(RaceDataReceiver::receiveFrame(nullptr, entries, Road::Link), Outcome::Ignored) << "no race open";
    EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), frame("Events", "[{\"BibNumber\":1}]"), Road::Link),
              Outcome::NotRaceData);
}

// One row of the table below. The braces fill the members in the order of declaration, so a new
// member needs a value in the right place of each row.
struct MalformedFrame
{
    const char* name;
    Road road;
    QString frame;
    Outcome outcome;
    // The lists that change, with what they then hold; the others stay.
    std::map<std::string, std::string> changed;
    // A part of the log line that reports it; none when nothing is logged.
    const char* logged;
};

// What a peer sends, however broken, leaves a race file that is whole and
// lists that the models and the file agree on: unreadable messages change
// nothing, records are taken or left out as the exchange says, and what
// cannot be stored is reported.
TEST_F(RaceDataExchange, MalformedFramesNeverCorruptTheRace)
{
    openModels();
    // A second race in the same file with a group of its own. One of the messages names this
    // group's key, and the loop checks each time that no range was attached to it.
    const auto other = storeRace();
    const QString othersGroup = newKey();
    exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, 1, 0)"),
         {othersGroup, other->idRace()});
    const QString unknown = newKey();
    // Puts the open race back to the same content before each case, with fresh keys. Deleting by
    // race leaves the other race's group alone. The entry of bib 1 is tied to its athlete and the
    // entry of bib 2 is not, which decides what survives when the athletes are replaced.
    const auto baseline = [this] {
        for (const char* table : {"Athletes", "StartingLists", "Groups", "RunDefinitions"})
            exec(QStringLiteral("DELETE FROM %1 WHERE idRace = ?").arg(QLatin1String(table)), {race->idRace()});
        const QString athlete = storeAthlete(race->idRace(), 1, QStringLiteral("A"));
        storeAthlete(race->idRace(), 2, QStringLiteral("B"));
        storeAthlete(race->idRace(), 3, QStringLiteral("C"));
        exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run) "
                            "VALUES (?, ?, ?, 1, 1)"),
             {newKey(), race->idRace(), athlete});
        exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES (?, ?, 2, 1)"),
             {newKey(), race->idRace()});
        storeRange(storeGroup(1, 0, QStringLiteral("G")), 1, 3);
        exec(QStringLiteral("INSERT INTO RunDefinitions (idRunDefinition, idRace, Run, Heat) VALUES (?, ?, 1, 1)"),
             {newKey(), race->idRace()});
        refreshModels();
    };
    baseline();
    // Taken once and valid for later baselines too, because state() shows no keys and only the
    // keys differ from one baseline to the next.
    const std::map<std::string, std::string> untouched = state();
    ASSERT_EQ(untouched.at("groups"), "1 G [1-3]");
    // The cut of 8 characters below takes the 0x02, the three closing brackets, the 1, the colon,
    // the quote and the r, so the text ends in the middle of the name BibNumber.
    const QString truncated = frame("Athletes", QStringLiteral("[{\"BibNumber\":1}]"));

    // Numbers that are no whole 32-bit number are stored as 0: bib "7" and bib 1.5 become 0, and
    // the bound 4294967296, one past the unsigned range, gives 3-0. The range with only BibFrom 4
    // is left out. List elements that are no object still make an entry, with bib and run NULL. Of
    // two groups at one index the first is kept, the second is lost with its ranges, and the third
    // is stored all the same; that is the one case reported as Failed.
    const MalformedFrame cases[] = {
        {"truncated JSON", Road::Link, truncated.left(truncated.size() - 8), Outcome::Refused, {}, "refused"},
        {"no JSON", Road::SerialLine, QStringLiteral("\tAthletes\x02"), Outcome::Refused, {}, "refused"},
        {"no header", Road::SerialLine, QStringLiteral("\t{\"Data\":[]}\x02"), Outcome::Refused, {}, "refused"},
        {"a header without type", Road::SerialLine, QStringLiteral("\t{\"Header\":{},\"Data\":[]}\x02"),
         Outcome::Refused, {}, "refused"},
        {"no data", Road::SerialLine, QStringLiteral("\t{\"Header\":{\"Type\":\"Athletes\"}}\x02"), Outcome::Refused,
         {}, "refused"},
        {"data that is no list", Road::SerialLine, frame("Athletes", QStringLiteral("{\"BibNumber\":5}")),
         Outcome::Refused, {}, "no list"},
        {"data that is a text", Road::SerialLine, frame("Groups", QStringLiteral("\"[]\"")), Outcome::Refused, {},
         "no list"},
        {"athletes of the wrong types", Road::Link,
         frame("Athletes", QStringLiteral("[{\"BibNumber\":\"7\",\"Surname\":5,\"Name\":null}]")), Outcome::Imported,
         {{"athletes", "0:"}, {"entries", "2|1"}}, nullptr},
        {"an entry naming an athlete the race lacks", Road::Link,
         frame("StartingLists", QStringLiteral("[{\"BibNumber\":9,\"Run\":1,\"idAthlete\":\"%1\"}]").arg(unknown)),
         Outcome::Imported, {{"entries", "9|1"}}, nullptr},
        {"entries of the wrong types", Road::Link,
         frame("StartingLists", QStringLiteral("[{\"BibNumber\":1.5,\"Run\":\"1\",\"Heat\":[1]},7,null]")),
         Outcome::Imported, {{"entries", "NULL|NULL NULL|NULL 0|0"}}, nullptr},
        {"a group without its index", Road::Link,
         frame("Groups", QStringLiteral("[{\"Run\":1,\"Bibs\":[{\"BibFrom\":1,\"BibTo\":2}]}]")), Outcome::Imported,
         {{"groups", ""}}, "lacks"},
        {"a range beyond the largest athlete number", Road::Link,
         frame("Groups", QStringLiteral("[{\"Run\":1,\"GroupIndex\":0,\"GroupName\":\"W\","
                                        "\"Bibs\":[{\"BibFrom\":1,\"BibTo\":2147483647}]}]")),
         Outcome::Imported, {{"groups", "1 W [1-2147483647]"}}, nullptr},
        {"a bound beyond 32 bits", Road::Link,
         frame("Groups", QStringLiteral("[{\"Run\":1,\"GroupIndex\":0,\"GroupName\":\"W\","
                                        "\"Bibs\":[{\"BibFrom\":3,\"BibTo\":4294967296},{\"BibFrom\":4}]}]")),
         Outcome::Imported, {{"groups", "1 W [3-0]"}}, nullptr},
        {"ranges of an unknown group", Road::Link,
         frame("GroupBibs", QStringLiteral("[{\"idGroup\":\"%1\",\"BibFrom\":5,\"BibTo\":6}]").arg(unknown)),
         Outcome::Imported, {{"groups", "1 G"}}, "not stored"},
        {"ranges of another race's group", Road::Link,
         frame("Groups", QStringLiteral("[{\"Run\":1,\"GroupIndex\":0,\"GroupName\":\"N\",\"Bibs\":[{\"idGroup\":"
                                        "\"%1\",\"BibFrom\":5,\"BibTo\":6}]}]")
                             .arg(othersGroup)),
         Outcome::Imported, {{"groups", "1 N"}}, "not stored"},
        {"two groups at one index", Road::Link,
         frame("Groups", QStringLiteral("[{\"Run\":1,\"GroupIndex\":0,\"GroupName\":\"One\",\"Bibs\":[{\"BibFrom\":1,"
                                        "\"BibTo\":5}]},{\"Run\":1,\"GroupIndex\":0,\"GroupName\":\"Two\",\"Bibs\":"
                                        "[{\"BibFrom\":6,\"BibTo\":9}]},{\"Run\":1,\"GroupIndex\":1,\"GroupName\":"
                                        "\"Three\",\"Bibs\":[{\"BibFrom\":10,\"BibTo\":12}]}]")),
         Outcome::Failed, {{"groups", "1 One [1-5] | 1 Three [10-12]"}}, "ranges are dropped"},
        {"a run definition without run", Road::Link, frame("RunDefinitions", QStringLiteral("[{\"Heat\":2}]")),
         Outcome::Imported, {}, "no run"},
        {"a run definition of the wrong types", Road::SerialLine,
         frame("RunDefinitions", QStringLiteral("[{\"Run\":1,\"Lane3\":\"12\",\"IsRelay\":1}]")), Outcome::Imported,
         {{"definitions", "1|1|0|0"}}, nullptr},
    };
    for (const MalformedFrame& c : cases) {
        SCOPED_TRACE(c.name);
        baseline();
        // Started after baseline, so that messages logged while the rows are set up cannot satisfy
        // the check.
        LogCapture log;
        EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), c.frame, c.road), c.outcome);
        QCoreApplication::processEvents();

        // Starts from the untouched state and replaces only the named lists, so a change in a list
        // the case does not name fails too. New athletes, for example, change the entries from
        // "1|1 2|1" to "2|1": the entry tied to the old athlete goes with it, the one without an
        // athlete stays.
        std::map<std::string, std::string> expected = untouched;
        for (const auto& [list, content] : c.changed)
            expected[list] = content;
        EXPECT_EQ(state(), expected);
        if (c.logged) {
            const QString logged = log.messages().join(QLatin1Char('\n'));
            EXPECT_TRUE(logged.contains(QLatin1String(c.logged))) << logged.toStdString();
        }
        expectModelsShowTheStore();
        expectSoundFile();
        // Checked after each case, since a range attached to the other race's group would appear
        // neither in state() nor in the counts of the open race.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GroupBibs WHERE idGroup = ?"), {othersGroup}).toInt(), 0);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
