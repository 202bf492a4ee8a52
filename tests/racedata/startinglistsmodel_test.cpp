// The starting lists as the views and the linked devices see them: roles,
// edits through roles and forms, consistency while other threads change the
// race, and the "StartingLists" exchange.
#include "startinglistsfixture.h"

#include "devices/qivnet.h"
#include "madeoutputs.h"
#include "proxysourcemodel.h"
#include "roletable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;

// The 250 ms part is there so that a loss of milliseconds shows: the export test expects the text
// to end in ".250".
const QDateTime StartTime(QDate(2024, 5, 1), QTime(10, 0, 0, 250));
// The same value newEntry() builds from gapSeconds = 30, so the Gap role of a full entry can be
// compared with it directly.
const QDateTime Gap(QDate(1970, 1, 1), QTime(0, 0, 30));

// Adds rows with every column filled and a change of race file to the base fixture. The store
// helpers write past the models, so a model has to be opened or refreshed afterwards to show their
// rows.
class StartingListsModel : public StartingListsRaceTest
{
protected:
    // An athlete with every column set; its key.
    QString storeFullAthlete(qint64 bib) const
    {
        const QString key = newKey();
        // The athlete's notes differ from the "entry notes" of storeFullEntry(), because both
        // columns appear under the role name "Notes" and a mix-up of roles 7 and 109 must show.
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, AuxiliaryName, "
                            "Nation, Sex, BirthDate, Category, GroupName, Club, Code, Notes) "
                            "VALUES (?, ?, ?, 'Rossi', 'Mario', 'Aux', 'ITA', 'M', '1990', 'U23', 'G1', 'SC', "
                            "'C1', 'athlete notes')"),
             {key, race->idRace(), bib});
        return key;
    }

    // An entry with every column set, of that athlete; its key.
    QString storeFullEntry(qint64 bib, const QString& idAthlete) const
    {
        // Filled by position in the order of Entry: bib, run 2, row index 4, heat 1, lane 3, start
        // time, aux 17, reference 5, gap 30 seconds. The numbers after the bib differ from each
        // other, so a swapped column changes an expected value.
        Entry fields{bib, 2, 4, 1, 3, StartTime, 17, 5, 30};
        const EntryPtr entry = newEntry(fields);
        entry->setNotes(QStringLiteral("entry notes"));
        // An athlete object carrying just its key is enough here, since the entry stores only
        // idAthlete; the names are not copied into the entry.
        entry->setidAthlete(Entities::EntityPtr<Entities::Athlete>::create(QVariant(idAthlete)));
        Biz::StartingListsBiz().add(entry);
        return entry->Key();
    }

    // The pool's file becomes another one, made with the schema, holding
    // the same race (same key) with nothing in it; the race is open on it.
    void openEmptyCopyOfTheRace(const QString& fileName)
    {
        // The models were made on the raw pointer of the running race, so they go before it, and
        // the race goes before its databases are closed.
        all.reset();
        next.reset();
        running.reset();
        // The new file name has to be set before the pool is opened again, and the old databases
        // closed before that, or work would go on in the previous file.
        setProperty("DATABASE_NAME", filePath(fileName));
        Dal_QxORM::closeAllDatabases();
        Dal_QxORM::openPool();
        // Keeps the old race key, so that entries and athletes stored under race->idRace() belong
        // to this race as well. The row has to exist before openRace() below.
        exec(QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Race')"),
             {race->idRace()});
        running = openRace(race);
    }

    // Gives an empty array when the text is no JSON object or has no "Data" array, so callers
    // check the size before they use the records.
    static QJsonArray dataOf(const QString& message)
    {
        return QJsonDocument::fromJson(message.toUtf8()).object().value(QStringLiteral("Data")).toArray();
    }

    // The columns an exchanged entry carries, with its race.
    static inline const QString ExchangedColumns = QStringLiteral(
        "idStartingList, idRace, idAthlete, BibNumber, Run, Heat, Lane, RowIndex, Notes, StartTime");
};

TEST_F(StartingListsModel, RolesHaveTheirNumberNameAndValue)
{
    const QString athlete = storeFullAthlete(7);
    const QString key = storeFullEntry(7, athlete);
    StartingListsListModelEx& list = openAll();
    ASSERT_EQ(list.rowCount(), 1);

    // Index counts from 1, so row 0 shows 1. Roles 0 to 13 belong to the entry and 100 to 109 to
    // its athlete, with nothing in between.
    const std::vector<RoleCase> cases = {
        {Role(0), "Index", 1},
        {Role(1), "idStartingList", key},
        {Role(2), "BibNumber", qlonglong(7)},
        {Role(3), "Run", qlonglong(2)},
        {Role(4), "Heat", qlonglong(1)},
        {Role(5), "Lane", qlonglong(3)},
        {Role(6), "RowIndex", qlonglong(4)},
        {Role(7), "Notes", QStringLiteral("entry notes")},
        {Role(8), "StartTime", StartTime},
        {Role(9), "Gap", Gap},
        {Role(10), "Aux", qlonglong(17)},
        {Role(11), "Reference", qlonglong(5)},
        {Role(12), "idRace", race->Key()},
        {Role(13), "idAthlete", athlete},
        {Role(100), "Surname", QStringLiteral("Rossi")},
        {Role(101), "Name", QStringLiteral("Mario")},
        {Role(102), "AuxiliaryName", QStringLiteral("Aux")},
        {Role(103), "Nation", QStringLiteral("ITA")},
        {Role(104), "Sex", QStringLiteral("M")},
        {Role(105), "BirthDate", QStringLiteral("1990")},
        {Role(106), "Category", QStringLiteral("U23")},
        {Role(107), "GroupName", QStringLiteral("G1")},
        {Role(108), "Club", QStringLiteral("SC")},
        {Role(109), "Notes", QStringLiteral("athlete notes")},
    };
    const QHash<int, QByteArray> names = list.roleNames();
    expectRoles(list, 0, cases);
    // The qualified call skips the model's own override and gives the names Qt itself defines.
    // Those plus the 24 cases must be the whole table, so a role added without a case here fails
    // the test.
    EXPECT_EQ(names.size(), ProxySourceModel({}, {}).QAbstractListModel::roleNames().size() + int(cases.size()));

    // The numbers just outside both ranges (14, 99 and 110) and a standard Qt role must all give
    // an invalid value.
    for (const int role : {Role(14), Role(99), Role(110), int(Qt::DisplayRole)})
        EXPECT_FALSE(list.data(list.index(0), role).isValid()) << role;
    EXPECT_FALSE(list.data(list.index(1), Role(2)).isValid()) << "a row outside the list";
    EXPECT_FALSE(list.data(list.index(1), Role(100)).isValid()) << "a row outside the list";

    // An entry whose athlete is unknown and whose columns are empty.
    exec(QStringLiteral("UPDATE Athletes SET Nation = NULL"));
    // Bib 8 has no athlete in the race. Row index 5 places this entry after the full one with 4,
    // so it is row 1 once the list is refreshed.
    storeEntry({8, 2, 5, 1, 3});
    list.refresh();
    EXPECT_FALSE(list.data(list.index(0), Role(103)).isValid()) << "an empty athlete column";
    // Only Run (role 3) has a value. The athlete key and both athlete columns must be invalid
    // rather than empty text.
    for (const int role : {Role(3), Role(13), Role(100), Role(109)})
        EXPECT_EQ(list.data(list.index(1), role).isValid(), role == Role(3)) << role;
}

// The cases all edit the same stored entry and build on each other, so their order matters: each
// expected row contains the changes of the cases before it.
TEST_F(StartingListsModel, SetDataStoresTheFieldOrChangesNothing)
{
    const QString athlete = storeFullAthlete(7);
    const QString other = storeFullAthlete(8);
    storeFullEntry(7, athlete);
    StartingListsListModelEx& list = openAll();
    struct Case
    {
        int row;
        int role;
        QVariant value;
        bool accepted;
        // The stored text is the whole state after the case, so a refused edit must repeat the
        // text of the case before it.
        std::string stored; // BibNumber|Notes|StartTime set?|idAthlete
    };
    const std::string athleteKey = athlete.toStdString();
    const std::string otherKey = other.toStdString();
    // Changing the bib to 9 or clearing it leaves idAthlete alone; only role 13 changes the link.
    // The last four are refused: the computed Index, an athlete's column, a number that is no
    // role, and a row outside the list.
    const Case cases[] = {
        {0, Role(2), 9, true, "9|entry notes|1|" + athleteKey},
        {0, Role(2), QVariant(), true, "NULL|entry notes|1|" + athleteKey},
        {0, Role(7), QStringLiteral("changed"), true, "NULL|changed|1|" + athleteKey},
        {0, Role(8), QVariant(), true, "NULL|changed|0|" + athleteKey},
        {0, Role(13), other, true, "NULL|changed|0|" + otherKey},
        {0, Role(0), 5, false, "NULL|changed|0|" + otherKey},
        {0, Role(100), QStringLiteral("Verdi"), false, "NULL|changed|0|" + otherKey},
        {0, Role(40), 1, false, "NULL|changed|0|" + otherKey},
        {1, Role(2), 3, false, "NULL|changed|0|" + otherKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(list.setData(list.index(c.row), c.value, c.role), c.accepted);
        // Read from the race file and not from the model, which shows that setData() has stored
        // the change by the time it returns.
        EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, Notes, StartTime IS NOT NULL, idAthlete")), c.stored);
    }
    // The athlete columns are found through the bib, which the second case cleared. The entry
    // therefore shows no name although idAthlete still names an athlete, as the next check shows.
    EXPECT_EQ(list.data(list.index(0), Role(101)), QVariant()) << "no bib: no athlete by bib";
    EXPECT_EQ(list.data(list.index(0), Role(13)), QVariant(other));

    // The refusals left the lock free.
    TestThread reader([&list] { EXPECT_EQ(list.getStartingLists().size(), 1); });
    // Reading from another thread is what reveals a lock left held: the reader would never finish
    // and the wait would end at its limit.
    ASSERT_TRUE(serveUntil([&reader] { return reader.done(); }, 5000));
}

// Form values may arrive as text: Run "2" is stored as the number 2, while a Lane of "x" becomes 0
// and does not make the update fail.
TEST_F(StartingListsModel, FormsAddAndUpdateEntriesFromMaps)
{
    StartingListsListModelEx& list = openAll();
    ASSERT_TRUE(list.addQmlObject({{QStringLiteral("BibNumber"), 4},
                                   {QStringLiteral("Run"), QStringLiteral("2")},
                                   {QStringLiteral("StartTime"), StartTime},
                                   {QStringLiteral("idRace"), race->Key()}}));
    const QString key = list.data(list.index(0), Role(1)).toString();
    // The map gave no key, so the model made one; 36 is the length of a UUID written without
    // braces.
    EXPECT_EQ(key.size(), 36);
    // The map names only the key, Notes and Lane. Bib, run and start time are left out and must
    // keep their values, as the stored row "4|2|0|form|1" shows.
    ASSERT_TRUE(list.updateQmlObject({{QStringLiteral("idStartingList"), key},
                                      {QStringLiteral("Notes"), QStringLiteral("form")},
                                      {QStringLiteral("Lane"), QStringLiteral("x")}}));
    EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, Run, Lane, Notes, StartTime IS NOT NULL")), "4|2|0|form|1");
    EXPECT_EQ(list.data(list.index(0), Role(7)), QVariant(QStringLiteral("form")));
    // An update with an unknown key must not turn into an add; the row count below stays at 1.
    EXPECT_FALSE(list.updateQmlObject({{QStringLiteral("idStartingList"), newKey()}, {QStringLiteral("Run"), 3}}));
    EXPECT_FALSE(list.addQmlObject({{QStringLiteral("BibNumber"), 5}})) << "an entry of no race";
    EXPECT_EQ(list.rowCount(), 1);
}

// The list of every entry and the list of those still to start stay
// consistent models while a worker adds and removes entries and gives
// starts, reloading the list of those still to start after each start.
TEST_F(StartingListsModel, StaysAConsistentModelWhileAWorkerChangesTheRace)
{
    constexpr int Count = 240;
    StartingListsListModelEx& every = openAll();
    StartingListsListModelEx& toStart = openNext(1u);
    // Captures from before the testers exist, because in Warning mode they report a broken model
    // through the log and not by failing the test.
    LogCapture log;
    QAbstractItemModelTester everyTester(&every, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester toStartTester(&toStart, QAbstractItemModelTester::FailureReportingMode::Warning);
    std::atomic<int> failures{0};

    TestThread worker([&] {
        for (int i = 1; i <= Count; ++i) {
            // Even bibs go to run 1 and odd bibs to run 2, with the bib as row index: i = 4 gives
            // bib 4, run 1, row index 4.
            const EntryPtr entry = newEntry({i, 1 + i % 2, i});
            // Every fourth entry takes the other way of adding, so both are exercised from the
            // worker.
            if (!(i % 4 ? every.add(entry) != nullptr : every.addElement(entry)))
                ++failures;
            // Starts the bib added just before, in the run it was given: i = 3 starts bib 2 in run
            // 1, i = 6 starts bib 5 in run 2. The event is written past the models, hence the
            // refresh.
            if (i % 3 == 0) {
                storeStart(i - 1, 1 + (i - 1) % 2);
                toStart.refresh();
            }
            if (i % 5 == 0 && !every.remove(every.at(0)))
                ++failures;
            // The result is ignored because the entry may not be in this list: i = 7 asks for bib
            // 5, which is in run 2. This takes a row out of the list only and deletes nothing
            // stored, so the final count below does not allow for it.
            if (i % 7 == 0)
                toStart.removeElement(i - 2, 1 + (i - 2) % 2);
        }
        // The thread has its own database connection, which Qt allows only the thread that opened
        // it to use, so it is dropped here before the thread ends.
        Dal_QxORM::removeDatabaseByThread();
    });
    // The views read meanwhile on their own thread.
    ASSERT_TRUE(serveUntil([&] {
        // Runs again and again until the worker is done. The row count is read anew for each row,
        // and the surname makes the read go through the athletes too.
        for (StartingListsListModelEx* list : {&every, &toStart}) {
            for (int row = 0; row < list->rowCount(); ++row)
                list->data(list->index(row), StartingListsListModelEx::SurnameRole);
        }
        return worker.done();
    }));
    // The worker may have finished with changes still queued for this thread; they have to arrive
    // before the rows are compared.
    serveQueued();

    EXPECT_EQ(failures.load(), 0);
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    // One removal for every fifth entry: 240 added less 48 removed leaves 192.
    ASSERT_EQ(every.rowCount(), Count - Count / 5);
    QStringList shown;
    for (int row = 0; row < every.rowCount(); ++row)
        shown << every.data(every.index(row), Role(2)).toString();
    // Both sides are sorted as text, since the query orders by number: it puts 9 before 10, while
    // text puts "10" before "9".
    shown.sort();
    QStringList stored = QString::fromStdString(storedEntries(QStringLiteral("BibNumber"), QStringLiteral("BibNumber")))
                             .split(QLatin1Char(' '));
    stored.sort();
    EXPECT_EQ(shown, stored);

    // Brings the list back to what is stored, undoing the rows that removeElement() took out of it
    // alone.
    toStart.refresh();
    // Works out the expected list without the model: entries of run 1 with no event of the same
    // bib and run on channel 0, by row index. The comma of group_concat matches the one bibs()
    // uses.
    const std::string stillToStart =
        sqlite3(QStringLiteral("SELECT group_concat(BibNumber) FROM (SELECT BibNumber FROM StartingLists s "
                               "WHERE Run = 1 AND NOT EXISTS (SELECT * FROM Events e WHERE e.BibNumber = s.BibNumber "
                               "AND e.Run = s.Run AND e.LogicalChannel = 0) ORDER BY RowIndex)"));
    EXPECT_EQ(bibs(toStart), stillToStart);
}

// The target race file holds the same race and the same athletes, but for
// the athlete of bib 3, whom the entry of bib 3 then names no more.
TEST_F(StartingListsModel, ExportThenImportIntoAnEmptyRaceReproducesTheRows)
{
    const QString athlete1 = storeFullAthlete(1);
    const QString athlete2 = storeFullAthlete(2);
    const QString athlete3 = storeFullAthlete(3);
    storeFullEntry(1, athlete1);
    storeFullEntry(2, athlete2);
    // The umlaut, the quotes and the tab have to survive the JSON text unchanged.
    const EntryPtr plain = newEntry({4, 1, 1});
    plain->setNotes(QStringLiteral("Zürich \"A\"\tB"));
    Biz::StartingListsBiz().add(plain);
    storeFullEntry(3, athlete3);
    // The run has to be given as none, because Entry otherwise fills in run 1.
    storeEntry({boost::none, boost::none});
    const QString source = path();
    // Taken before the race file changes. Rows are ordered by key so that the order of insertion
    // does not matter, and only the exchanged columns are compared, as Gap, Aux and Reference are
    // not sent.
    const std::string original = sqlite3(
        source, QStringLiteral("SELECT %1 FROM StartingLists ORDER BY idStartingList").arg(ExchangedColumns));
    const QString message = openAll().convertToJSonString(false);

    const QJsonArray records = dataOf(message);
    ASSERT_EQ(records.size(), 5);
    for (const QJsonValue& record : records) {
        for (const char* notExchanged : {"Gap", "Aux", "Reference", "idRace", "StartingListRelays"})
            EXPECT_FALSE(record.toObject().contains(QLatin1String(notExchanged))) << notExchanged;
    }
    EXPECT_EQ(QJsonDocument::fromJson(message.toUtf8())["Header"]["Type"].toString(), QStringLiteral("StartingLists"));
    // Only the three full entries have a start time and they share the same one, so the third
    // record has to be one of them.
    const QJsonObject full = records.at(2).toObject();
    EXPECT_EQ(full.value(QStringLiteral("StartTime")).toString(), QStringLiteral("2024-05-01 10:00:00.250"));
    // The import reads a bib sent as text as 0, so a quoted number would be lost on the receiving
    // side.
    EXPECT_TRUE(full.value(QStringLiteral("BibNumber")).isDouble()) << "numbers as JSON numbers";

    openEmptyCopyOfTheRace(QStringLiteral("received.qdb"));
    // The bib is 0 on purpose: the entries must find their athletes by key, not by bib. Athlete 3
    // is left out.
    for (const QString& key : {athlete1, athlete2})
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber) VALUES (?, ?, 0)"),
             {key, race->idRace()});
    // Opened after the athletes are stored, since the list works with the athletes it has read.
    StartingListsListModelEx& received = openAll();
    // The link receives on its own thread.
    TestThread link([&received, &records] { EXPECT_TRUE(received.convertJSonArray(records)); });
    ASSERT_TRUE(serveUntil([&link] { return link.done(); }));
    serveQueued();

    const std::string copied =
        sqlite3(filePath(QStringLiteral("received.qdb")),
                QStringLiteral("SELECT %1 FROM StartingLists ORDER BY idStartingList").arg(ExchangedColumns));
    // The athlete's key stands directly before the bib in the exchanged columns, and a NULL prints
    // as nothing, so "|key|3|" becomes "||3|".
    const std::string expected = QString::fromStdString(original)
                                     .replace(QStringLiteral("|%1|3|").arg(athlete3), QStringLiteral("||3|"))
                                     .toStdString();
    EXPECT_EQ(copied, expected);
    // Proves that the replacement found something; without it the test could pass with no athlete
    // link ever dropped.
    EXPECT_NE(expected, original) << "the entry of bib 3 named its athlete";
    EXPECT_EQ(received.rowCount(), 5);
}

// Each import replaces the one entry left by the case before, which is why the same key can be
// used again and the list stays at one row.
TEST_F(StartingListsModel, ImportReadsTheRecordsAsTheExchangeWritesThem)
{
    const QString athlete = storeFullAthlete(4);
    StartingListsListModelEx& list = openAll();
    struct Case
    {
        const char* name;
        QJsonValue record;
        std::string stored; // idStartingList|BibNumber|Run|StartTime|idAthlete
    };
    const QString upper = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const std::string lower = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    // A wrong value never refuses the record. A bib that is text, has a fraction or exceeds 32
    // bits (5000000000 against 2147483647) becomes 0, while a null or missing one stays NULL. A
    // key that is no UUID becomes the all-zero one, and an unreadable start time or unknown
    // athlete becomes NULL.
    const Case cases[] = {
        {"a key with braces in upper case",
         QJsonObject{{"idStartingList", "{" + upper + "}"}, {"BibNumber", 5}, {"Run", 2}},
         lower + "|5|2|NULL|NULL"},
        {"a key that is no UUID", QJsonObject{{"idStartingList", "first"}},
         "00000000-0000-0000-0000-000000000000|NULL|NULL|NULL|NULL"},
        {"a bib as text", QJsonObject{{"idStartingList", upper}, {"BibNumber", "12"}}, lower + "|0|NULL|NULL|NULL"},
        {"a bib with a fraction", QJsonObject{{"idStartingList", upper}, {"BibNumber", 1.5}},
         lower + "|0|NULL|NULL|NULL"},
        {"a bib beyond 32 bits", QJsonObject{{"idStartingList", upper}, {"BibNumber", 5000000000.0}},
         lower + "|0|NULL|NULL|NULL"},
        {"a null bib", QJsonObject{{"idStartingList", upper}, {"BibNumber", QJsonValue()}},
         lower + "|NULL|NULL|NULL|NULL"},
        {"a start time in another format", QJsonObject{{"idStartingList", upper}, {"StartTime", "01/05/2024 10:00"}},
         lower + "|NULL|NULL|NULL|NULL"},
        {"a start time", QJsonObject{{"idStartingList", upper}, {"StartTime", "2024-05-01 10:00:00.250"}},
         lower + "|NULL|NULL|2024-05-01T10:00:00.250|NULL"},
        {"the race's athlete", QJsonObject{{"idStartingList", upper}, {"idAthlete", athlete}, {"BibNumber", 4}},
         lower + "|4|NULL|NULL|" + athlete.toStdString()},
        {"an athlete the race lacks", QJsonObject{{"idStartingList", upper}, {"idAthlete", newKey()}},
         lower + "|NULL|NULL|NULL|NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(list.convertJSonArray({c.record}));
        EXPECT_EQ(storedEntries(QStringLiteral("idStartingList, BibNumber, Run, StartTime, idAthlete")), c.stored);
        EXPECT_EQ(list.rowCount(), 1);
    }

    // An athlete deleted since the list read the race's athletes: the entry
    // is stored without it, not refused.
    const QString gone = storeFullAthlete(6);
    // The list has to learn of the athlete before the row is deleted behind its back; otherwise
    // this would only repeat the case of an athlete the race lacks.
    list.refreshAthleteList();
    exec(QStringLiteral("DELETE FROM Athletes WHERE idAthlete = ?"), {gone});
    ASSERT_TRUE(list.convertJSonArray({QJsonObject{{"idAthlete", gone}, {"BibNumber", 6}}}));
    EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, idAthlete")), "6|NULL");

    // An element that is no object is an entry of the open race with a new
    // key; an empty array empties the list and the race.
    ASSERT_TRUE(list.convertJSonArray({7}));
    EXPECT_EQ(storedEntries(QStringLiteral("length(idStartingList), BibNumber, idRace")),
              "36|NULL|" + race->Key().toStdString());
    ASSERT_TRUE(list.convertJSonArray({}));
    EXPECT_EQ(storedEntries(), "");
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(StartingListsModel, ImportReplacesOnlyTheEntriesTheModelShows)
{
    storeEntry({1, 1, 1});
    storeEntry({2, 2, 1});
    StartingListsListModelEx& run2 = openNext(2u);
    ASSERT_TRUE(run2.convertJSonArray({QJsonObject{{"BibNumber", 3}, {"Run", 1}}}));
    // Only bib 2, the entry this list showed, is replaced. Bib 3 sorts first because it has no row
    // index and SQLite puts NULL before 1.
    EXPECT_EQ(storedEntries(), "3|1|NULL 1|1|1");
    // The imported entry is of run 1, yet the list of run 2 shows it because rows are added
    // without checking them against the run.
    EXPECT_EQ(bibs(run2), "3") << "what it added, until it reloads";

    // openNext() replaces the model it made before, so run2 must not be used from here on.
    StartingListsListModelEx& empty = openNext(9u);
    ASSERT_TRUE(empty.convertJSonArray({QJsonObject{{"BibNumber", 4}, {"Run", 1}}}));
    EXPECT_EQ(storedEntries(), "3|1|NULL 4|1|NULL 1|1|1") << "a list showing nothing deletes nothing";

    // From the link's thread a record whose key is stored already is
    // refused alone.
    const QString key = newKey();
    StartingListsListModelEx& every = openAll();
    TestThread link([&every, &key] {
        EXPECT_TRUE(every.convertJSonArray({QJsonObject{{"idStartingList", key}, {"BibNumber", 5}},
                                            QJsonObject{{"idStartingList", key}, {"BibNumber", 6}},
                                            QJsonObject{{"BibNumber", 7}}}));
    });
    ASSERT_TRUE(serveUntil([&link] { return link.done(); }));
    // The list showed bibs 3, 4 and 1, so all three are replaced. Of the new records, bib 6
    // repeats the key of bib 5 and is dropped, and bib 7 after it is still stored.
    EXPECT_EQ(storedEntries(QStringLiteral("BibNumber"), QStringLiteral("BibNumber")), "5 7");
    EXPECT_EQ(bibs(every), "5,7");
}

// Sends in three states: without a link, with an inactive one and with an active one. Each count
// is read only after waitForPendingSends(), as a message still on its way would make a zero
// meaningless.
TEST_F(StartingListsModel, SendsOneFramedMessageOnlyOverAnActiveLink)
{
    storeEntry({1, 1, 1});
    storeEntry({2, 1, 2});
    StartingListsListModelEx& list = openAll();
    QSignalSpy sent(&list, &StartingListsListModelEx::netDataReady);

    list.sendNetData();
    list.waitForPendingSends();
    EXPECT_EQ(sent.count(), 0) << "no link";

    running->setNet(std::make_unique<UI::QivNet>(running.get()));
    list.sendNetData();
    list.waitForPendingSends();
    EXPECT_EQ(sent.count(), 0) << "the link is not active";

    UI::linkOf(*running)->setIsActive(true);
    list.sendNetData();
    list.waitForPendingSends();
    ASSERT_EQ(sent.count(), 1);
    const QString framed = sent.first().first().toString();
    EXPECT_EQ(framed.front(), QLatin1Char('\t'));
    EXPECT_EQ(framed.back(), QChar(0x02));
    // Cuts off the leading tab and the closing 0x02, which frame the message and are not part of
    // the JSON.
    const QJsonDocument message = QJsonDocument::fromJson(framed.mid(1).chopped(1).toUtf8());
    EXPECT_EQ(message["Header"]["Type"].toString(), QStringLiteral("StartingLists"));
    EXPECT_EQ(message["Data"].toArray(), list.convertToJSonArray()) << "the whole list";
    EXPECT_EQ(message["Data"].toArray().size(), 2);
}

} // namespace
} // namespace Kx::Qiv3::Test
