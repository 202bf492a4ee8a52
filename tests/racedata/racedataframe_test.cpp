/*
 * Exercises the shared exchange of race data through the athletes model: export to JSON, import,
 * clearing, copying from another race file and sending over the link. The tests fill a race
 * through the model or by SQL, act on the model, and then compare the stored columns with the
 * model's rows. The fixture's race, running race and model belong to the file the pool has open,
 * so tests that start afresh in another file drop the model and the running race before calling
 * useFile. Two tests also depend on the event loop: the import from another thread and the
 * sending.
 */
#include "athletesfixture.h"

#include "devices/qivnet.h"
#include "madeoutputs.h"
#include "ranking/rankingslistmodelex.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::AthletesListModelEx;
namespace Exchange = UI::RaceDataExchange;

// The JSON exchange, the copy from another race file and the clearing that
// every list of race data shares, shown on the athletes.
class RaceDataFrame : public AthletesRaceTest
{
protected:
    // Athletes with every kind of value a record carries: set, empty,
    // missing, a cleared bib, texts the JSON text must escape.
    static void storeVariedAthletes(AthletesListModelEx& athletes, const QString& idRace)
    {
        // Four records: one with each exchanged text set, one with the cleared bib -1, one without
        // a bib, and one with the largest 32-bit bib. The tests count on four rows and on this
        // order.
        const QVariantMap maps[] = {
            {{QStringLiteral("BibNumber"), 1},
             {QStringLiteral("Surname"), QStringLiteral("Müller \"Jo\"")},
             {QStringLiteral("Name"), QStringLiteral("Zoë")},
             {QStringLiteral("AuxiliaryName"), QStringLiteral("a\tb\\c")},
             {QStringLiteral("Nation"), QStringLiteral("GER")},
             {QStringLiteral("Sex"), QStringLiteral("F")},
             {QStringLiteral("BirthDate"), QStringLiteral("31/12/1999")},
             {QStringLiteral("Category"), QStringLiteral("U23")},
             {QStringLiteral("GroupName"), QStringLiteral("G1")},
             {QStringLiteral("Club"), QStringLiteral("SC")},
             {QStringLiteral("Code"), QStringLiteral("X-1")},
             {QStringLiteral("Notes"), QStringLiteral("line1\nline2")}},
            {{QStringLiteral("BibNumber"), -1}, {QStringLiteral("Surname"), QString(QLatin1String(""))}},
            {{QStringLiteral("Name"), QStringLiteral("no bib")}},
            {{QStringLiteral("BibNumber"), 2147483647}, {QStringLiteral("BirthDate"), QStringLiteral("")}},
        };
        // Copied on purpose, because the race's key is added to each map and the table itself is
        // const.
        for (QVariantMap map : maps) {
            map.insert(QStringLiteral("idRace"), idRace);
            // A failed ASSERT leaves only this helper and not the calling test, so the callers
            // check the number of stored or exported rows themselves.
            ASSERT_TRUE(athletes.addQmlObject(map));
        }
    }

    // The pool's file becomes another one (made with the schema when new).
    void useFile(const QString& file)
    {
        setProperty("DATABASE_NAME", file);
        // The connections to the former file must be closed between the change of name and the
        // opening, or the pool could go on serving that file. Models are not touched, so a living
        // model works on the new file from here on.
        Dal_QxORM::closeAllDatabases();
        Dal_QxORM::openPool();
    }

    // Meant for messages exported without the frame. Text that does not parse, such as one that
    // still ends in 0x02, gives an empty array and not an error.
    static QJsonArray dataOf(const QString& message)
    {
        return QJsonDocument::fromJson(message.toUtf8()).object().value(QStringLiteral("Data")).toArray();
    }

    // Every stored column but the race.
    static inline const QString ExchangedColumns = QStringLiteral(
        "idAthlete, BibNumber, Surname, Name, AuxiliaryName, Nation, Sex, BirthDate, Category, GroupName, Club, "
        "Code, Notes");
};

TEST_F(RaceDataFrame, ClearDeletesOnlyTheRowsOfTheOpenRace)
{
    // The other race's two rows show that the deletion is limited to the open race; clearing the
    // whole table would leave 0 instead of 2.
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    for (int bib = 1; bib <= 3; ++bib)
        storeAthlete(race->idRace(), bib);
    storeAthlete(other->idRace(), 1);
    storeAthlete(other->idRace(), 2);
    AthletesListModelEx& athletes = openModel();

    ASSERT_TRUE(athletes.clear());

    EXPECT_EQ(athletes.rowCount(), 0);
    EXPECT_EQ(storedCount(race->idRace()), 0);
    EXPECT_EQ(storedCount(other->idRace()), 2);

    // An empty list deletes nothing, even what was stored past it.
    storeAthlete(race->idRace(), 4);
    ASSERT_TRUE(athletes.clear());
    EXPECT_EQ(storedCount(race->idRace()), 1);
}

TEST_F(RaceDataFrame, ExportThenImportIntoAnEmptyRaceReproducesTheRows)
{
    AthletesListModelEx& athletes = openModel();
    storeVariedAthletes(athletes, race->Key());
    // The columns include the athletes' keys but not the race, which is a different one after the
    // import, so the two lists can be compared directly.
    const QStringList original = storedAthletes(race->idRace(), ExchangedColumns);
    ASSERT_EQ(original.size(), 4);
    const QString message = athletes.convertToJSonString(false);
    // The model was made for the running race and goes first; both must be gone before the pool
    // turns to the other file.
    model.reset();
    running.reset();

    useFile(filePath(QStringLiteral("empty.qdb")));
    race = storeRace();
    running = openRace(race);
    AthletesListModelEx& received = openModel();
    ASSERT_TRUE(received.convertJSonArray(dataOf(message)));

    EXPECT_EQ(storedAthletes(race->idRace(), ExchangedColumns), original);
    EXPECT_EQ(received.rowCount(), 4);
    EXPECT_EQ(received.convertToJSonArray(), dataOf(message)) << "the same rows in the same order";
}

TEST_F(RaceDataFrame, RecordsCarryTheSetFieldsAsTheirTypes)
{
    AthletesListModelEx& athletes = openModel();
    storeVariedAthletes(athletes, race->Key());
    const QJsonArray records = athletes.convertToJSonArray();
    ASSERT_EQ(records.size(), 4);

    const QJsonObject full = records.at(0).toObject();
    // A QJsonObject returns its keys sorted, capitals before small letters, which puts idAthlete
    // last. The 12 fields of the first record and the key make 13 names; idRace must not be among
    // them, as the receiver stores the rows in its own race.
    EXPECT_EQ(full.keys(), (QStringList{"AuxiliaryName", "BibNumber", "BirthDate", "Category", "Club", "Code",
                                        "GroupName", "Name", "Nation", "Notes", "Sex", "Surname", "idAthlete"}))
        << "no race";
    EXPECT_TRUE(full.value(QStringLiteral("BibNumber")).isDouble());
    EXPECT_EQ(full.value(QStringLiteral("BibNumber")).toInt(), 1);
    // A UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(full.value(QStringLiteral("idAthlete")).toString().size(), 36);
    const QJsonObject cleared = records.at(1).toObject();
    EXPECT_EQ(cleared.keys(), (QStringList{"BibNumber", "Surname", "idAthlete"})) << "unset fields are left out";
    // A cleared bib is a set value and travels as -1, unlike the bib of the third record, which
    // was never set.
    EXPECT_EQ(cleared.value(QStringLiteral("BibNumber")), QJsonValue(-1));
    EXPECT_EQ(cleared.value(QStringLiteral("Surname")), QJsonValue(QString()));

    const QString message = athletes.convertToJSonString(true);
    // An ASSERT, because the next line cuts off one character at each end without looking at it.
    ASSERT_TRUE(message.startsWith(QLatin1Char('\t')) && message.endsWith(QChar(0x02)));
    const QJsonObject envelope = QJsonDocument::fromJson(message.mid(1).chopped(1).toUtf8()).object();
    const QJsonObject header = envelope.value(QStringLiteral("Header")).toObject();
    EXPECT_EQ(header.value(QStringLiteral("Type")), QJsonValue(QStringLiteral("Athletes")));
    EXPECT_EQ(header.value(QStringLiteral("Section")), QJsonValue(QString()));
    EXPECT_EQ(header.value(QStringLiteral("ID")).toString().size(), 36);
    EXPECT_EQ(envelope.value(QStringLiteral("Data")), QJsonValue(records));
    // With a filter, the bare array.
    EXPECT_EQ(athletes.convertToJSonString(QStringLiteral("filter"), true).toUtf8(),
              QJsonDocument(records).toJson(QJsonDocument::Compact));
}

struct KeyCase
{
    const char* name;
    QJsonValue key;
    // Empty: a new key.
    QString stored;
};

TEST_F(RaceDataFrame, ImportedKeysAreNormalised)
{
    // The first three keys end in different digits, FF, FE and FD, so they remain distinct once
    // normalised. A text that is no UUID becomes the null UUID; a second such record would meet a
    // key already stored.
    const KeyCase cases[] = {
        {"braces and upper case", QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"),
         QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")},
        {"upper case", QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FE"),
         QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964fe")},
        {"already normal", QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964fd"),
         QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964fd")},
        {"no UUID", QStringLiteral("athlete 7"), QStringLiteral("00000000-0000-0000-0000-000000000000")},
        {"missing", QJsonValue(QJsonValue::Undefined), QString()},
        {"null", QJsonValue(QJsonValue::Null), QString()},
        {"missing again", QJsonValue(QJsonValue::Undefined), QString()},
    };
    QJsonArray records;
    for (const KeyCase& c : cases) {
        // The name of the case is stored as the surname, which is how the row is found again
        // whatever key it was given.
        QJsonObject record{{QStringLiteral("Surname"), QString::fromLatin1(c.name)}};
        // Keeps the two ways of having no key apart: an undefined value means the member is
        // absent, while null is written into the record as null. Both must lead to a new key.
        if (!c.key.isUndefined())
            record.insert(QStringLiteral("idAthlete"), c.key);
        records.append(record);
    }
    AthletesListModelEx& athletes = openModel();
    ASSERT_TRUE(athletes.convertJSonArray(records));

    QStringList newKeys;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored =
            scalar(QStringLiteral("SELECT idAthlete FROM Athletes WHERE Surname = ?"), {QString::fromLatin1(c.name)})
                .toString();
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(stored, c.stored);
            continue;
        }
        EXPECT_EQ(stored.size(), 36);
        // Rejects a text that is no UUID as well as the null UUID, since fromString returns a null
        // UUID for both.
        EXPECT_FALSE(QUuid::fromString(stored).isNull());
        EXPECT_FALSE(newKeys.contains(stored)) << "every record without key gets a key of its own";
        newKeys << stored;
    }
}

TEST_F(RaceDataFrame, ImportTakesRecordsAsTheyComeAndStoresThemInTheOpenRace)
{
    AthletesListModelEx& athletes = openModel();
    // Each record breaks another expectation: a bib given as text, the fraction 12.5, the value
    // 5e9 beyond 2147483647, and an element that is no object. The first also names a foreign
    // race, which must not decide where it is stored.
    const QJsonArray records{
        QJsonObject{{QStringLiteral("idAthlete"), newKey()},
                    {QStringLiteral("BibNumber"), QStringLiteral("12")},
                    {QStringLiteral("Surname"), 5},
                    {QStringLiteral("BirthDate"), QStringLiteral("any text")},
                    {QStringLiteral("Name"), QJsonValue::Null},
                    {QStringLiteral("idRace"), newKey()}},
        QJsonObject{{QStringLiteral("idAthlete"), newKey()}, {QStringLiteral("BibNumber"), 12.5}},
        QJsonObject{{QStringLiteral("idAthlete"), newKey()}, {QStringLiteral("BibNumber"), 5e9}},
        QJsonValue(QStringLiteral("no object")),
    };
    ASSERT_TRUE(athletes.convertJSonArray(records));

    QStringList stored =
        storedAthletes(race->idRace(), QStringLiteral("BibNumber, Surname, Name, BirthDate, length(idAthlete)"));
    // Sorted because the keys are random and are not part of the comparison. In character order N
    // comes before the bar, so the two rows starting with 0|NULL precede the one starting with
    // 0||NULL.
    stored.sort();
    // A bib that is no whole 32-bit number reads 0; a text that is no text
    // the empty text; a null member leaves the field empty; the race is the
    // open one whatever the record says; an element that is no object gives
    // an athlete with a key only.
    EXPECT_EQ(stored, (QStringList{"0|NULL|NULL|NULL|36", "0|NULL|NULL|NULL|36", "0||NULL|any text|36",
                                   "NULL|NULL|NULL|NULL|36"}));
    EXPECT_EQ(athletes.rowCount(), 4);
}

TEST_F(RaceDataFrame, ImportedAthletesReachTheStartingListsAndTheRanking)
{
    // An entry for bib 7 without an athlete, so the surname it shows after the import can only
    // come from the imported athlete with the same bib.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES (?, ?, 7, 1)"),
         {newKey(), race->idRace()});
    for (const int program : {UI::RunningRace::SingleStartProgram, UI::RunningRace::SwimmingProgram}) {
        SCOPED_TRACE(program);
        // The second round must start without the athlete 7 of the first. For the same reason both
        // models are made anew: an old surname or an old redo request would falsify the second
        // result.
        exec(QStringLiteral("DELETE FROM Athletes"));
        running->setProgramType(program);
        running->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(running.get(), false));
        running->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        UI::StartingListsListModelEx& startingList = *running->startingListModel();
        AthletesListModelEx& athletes = openModel();

        ASSERT_TRUE(athletes.convertJSonArray(
            {QJsonObject{{QStringLiteral("BibNumber"), 7}, {QStringLiteral("Surname"), QStringLiteral("New")}}}));

        // With the swimming program the import updates neither the starting list nor the ranking,
        // so the surname stays an invalid QVariant and no redo is requested.
        const bool refreshed = program != UI::RunningRace::SwimmingProgram;
        EXPECT_EQ(startingList.data(startingList.index(0), UI::StartingListsListModelEx::SurnameRole),
                  refreshed ? QVariant(QStringLiteral("New")) : QVariant());
        EXPECT_EQ(running->realTimeRankingModel()->redoRequests().size(), refreshed ? 1 : 0);
    }
}

TEST_F(RaceDataFrame, RecordsWithoutTheRequiredMembersAreTold)
{
    struct Case
    {
        const char* name;
        QJsonObject record;
        bool complete;
    };
    // hasMembers asks whether a member is there and not whether its value is sensible: 0 counts as
    // present, null counts as missing.
    const QByteArrayList required{"BibFrom", "BibTo"};
    const Case cases[] = {
        {"both", {{"BibFrom", 1}, {"BibTo", 2}}, true},
        {"zero and empty text count", {{"BibFrom", 0}, {"BibTo", ""}}, true},
        {"one missing", {{"BibFrom", 1}}, false},
        {"one null", {{"BibFrom", 1}, {"BibTo", QJsonValue::Null}}, false},
        {"empty record", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exchange::hasMembers(c.record, required), c.complete);
    }
    EXPECT_TRUE(Exchange::hasMembers({}, {})) << "nothing required";
}

// The link's thread imports while the views watch the model.
TEST_F(RaceDataFrame, ImportFromAnotherThreadChangesTheModelOnItsOwnThread)
{
    // Five rows that the import has to replace; if it added to them, the counts below would be 55
    // and not 50.
    for (int bib = 1; bib <= 5; ++bib)
        storeAthlete(race->idRace(), bib);
    AthletesListModelEx& athletes = openModel();
    LogCapture log;
    // In Warning mode the tester logs a broken model signal instead of ending the test, so the log
    // capture has to exist before it and is searched for FAIL at the end.
    QAbstractItemModelTester tester(&athletes, QAbstractItemModelTester::FailureReportingMode::Warning);
    QJsonArray records;
    for (int bib = 1; bib <= 50; ++bib)
        records.append(QJsonObject{{QStringLiteral("idAthlete"), newKey()}, {QStringLiteral("BibNumber"), 100 + bib}});
    // A record whose key is stored already cannot be stored; the next ones
    // still are.
    records.insert(25, records.first());

    bool imported = false;
    TestThread link([&] { imported = athletes.convertJSonArray(records); });
    // Waiting must serve this thread's events, because the import hands its changes of the model
    // to the thread the model lives on. A plain join here could leave both threads waiting for
    // each other. The flag is read only once the thread is done.
    ASSERT_TRUE(serveUntil([&] { return link.done(); }));

    EXPECT_TRUE(imported);
    EXPECT_EQ(athletes.rowCount(), 50);
    EXPECT_EQ(storedCount(race->idRace()), 50);
    // The last row, index 49, holds bib 100 + 50 = 150, so the repeated record has not shifted or
    // cut off the rows after it.
    EXPECT_EQ(athletes.data(athletes.index(49), Qt::UserRole + 2), QVariant(qlonglong(150)));
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
}

TEST_F(RaceDataFrame, CopyFromAnotherRaceFileLeavesThatFileUnchanged)
{
    const QString openFile = path();
    const QString sourceFile = filePath(QStringLiteral("source.qdb"));
    model.reset();
    running.reset();
    useFile(sourceFile);
    const Entities::EntityPtr<Entities::Race> source = storeRace();
    running = openRace(source);
    storeVariedAthletes(openModel(), source->Key());
    model.reset();
    running.reset();
    const QStringList copied = storedAthletes(source->idRace(), ExchangedColumns);
    ASSERT_EQ(copied.size(), 4);
    // With the last connection closed, SQLite has moved a write-ahead log into the main file, so
    // the bytes read next are the complete content to compare with later.
    Dal_QxORM::closeAllDatabases();
    const QByteArray sourceBytes = readFile(sourceFile);
    ASSERT_FALSE(sourceBytes.isEmpty());

    useFile(openFile);
    // Stored in the open race so that saving has something to replace; bib 99 must be gone
    // afterwards.
    storeAthlete(race->idRace(), 99, QStringLiteral("replaced"));
    running = openRace(race);
    AthletesListModelEx& athletes = openModel();
    ASSERT_EQ(athletes.rowCount(), 1);

    // The model stays alive while the pool changes files: it was opened for the race of the open
    // file and now reads from the source file.
    useFile(sourceFile);
    ASSERT_FALSE(athletes.isEmpty(source->idRace()));
    ASSERT_TRUE(athletes.loadFromIdRace(source->idRace()));
    EXPECT_EQ(athletes.rowCount(), 4);
    // Must come before the saving. The loaded rows exist only in the model at this point, and
    // saving writes to whichever file the pool has open.
    useFile(openFile);
    athletes.saveListToDatabase();

    EXPECT_EQ(storedAthletes(race->idRace(), ExchangedColumns), copied) << "the same athletes, of the open race";
    EXPECT_EQ(athletes.rowCount(), 4);
    // Closed again before the second reading, for the same reason as before the first. A log file
    // left beside the source would mean that something had been written there or was still open.
    Dal_QxORM::closeAllDatabases();
    EXPECT_TRUE(readFile(sourceFile) == sourceBytes) << "the source file changed";
    EXPECT_FALSE(QFile::exists(sourceFile + QStringLiteral("-wal")));
    Dal_QxORM::openPool();
}

TEST_F(RaceDataFrame, ARaceWithoutRowsLoadsAnEmptyListThatSavesNothing)
{
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    storeAthlete(race->idRace(), 1);
    AthletesListModelEx& athletes = openModel();

    // Loading succeeds with no rows, and the saving that follows leaves the stored athlete in
    // place, unlike the saving of a filled list, which replaces what the race had.
    ASSERT_TRUE(athletes.loadFromIdRace(other->idRace()));
    EXPECT_EQ(athletes.rowCount(), 0);
    athletes.saveListToDatabase();
    EXPECT_EQ(storedCount(race->idRace()), 1);
}

TEST_F(RaceDataFrame, SendsOneFramedMessageOnlyOverAnActiveLink)
{
    storeAthlete(race->idRace(), 1, QStringLiteral("Rossi"));
    AthletesListModelEx& athletes = openModel();
    // Received on this thread, as the link receives it on its own.
    QObject receiver;
    QStringList sent;
    // Queued, so the lambda runs on the receiver's thread when its events are delivered, even if
    // the signal is emitted on another thread. The list is therefore touched by this thread alone.
    QObject::connect(&athletes, &AthletesListModelEx::netDataReady, &receiver,
                     [&sent](const QString& text) { sent << text; }, Qt::QueuedConnection);
    // The order matters: first the pending sends are finished, which may post a message, then the
    // posted events are delivered. The other way round a message could arrive after the count.
    const auto settle = [&athletes] {
        athletes.waitForPendingSends();
        QCoreApplication::sendPostedEvents();
    };

    athletes.sendNetData();
    settle();
    EXPECT_EQ(sent.size(), 0) << "no link";

    running->setNet(std::make_unique<UI::QivNet>(running.get()));
    athletes.sendNetData();
    settle();
    EXPECT_EQ(sent.size(), 0) << "the link is not active";

    UI::linkOf(*running)->setIsActive(true);
    athletes.sendNetData();
    settle();
    // Exactly one message also shows that the two earlier attempts were dropped and not kept until
    // the link became active.
    ASSERT_EQ(sent.size(), 1);
    const QString message = sent.first();
    ASSERT_TRUE(message.startsWith(QLatin1Char('\t')) && message.endsWith(QChar(0x02)));
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    ASSERT_TRUE(UI::Utils::parseJsonData(message.mid(1).chopped(1), type, section, id, data));
    EXPECT_EQ(type, QStringLiteral("Athletes"));
    EXPECT_EQ(data, athletes.convertToJSonArray()) << "the whole list";
}

} // namespace
} // namespace Kx::Qiv3::Test
