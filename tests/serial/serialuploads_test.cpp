// List uploads framed by "$" words, sent by a client on 127.0.0.1 or read
// from line 7, with the race file read back with sqlite3.
#include "serialpathfinderfixture.h"

#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/serialenum.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QUuid>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

// The reply a refused upload or clear is answered with. Tests compare the client's reply with it
// whole, or check that it is absent from what the client received.
const QByteArray UploadRefused = errorReply(' ', "000", 'M');

class SerialUploadsTest : public SerialPathFinderTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the models need its race and the spy needs its
        // worker.
        SerialPathFinderTest::SetUp();
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
        forms = std::make_unique<QSignalSpy>(&worker, &SerialPathFinder::formMessage);
    }
    void TearDown() override
    {
        // The spy listens to a worker set up with the base fixture, so it goes before that fixture
        // is taken down.
        forms.reset();
        SerialPathFinderTest::TearDown();
    }

    // Reads the race file and not the models, so an expected string proves that the rows were
    // stored.
    std::string query(const char* statement) const { return sqlite3(path(), QString::fromLatin1(statement)); }
    std::string athletes() const
    {
        // Joining with NULL gives NULL in SQL, which would lose the whole row. A missing value
        // therefore reads as '-', as in "13,-,-,DE ROSSI".
        return query("SELECT BibNumber||','||ifnull(Nation,'-')||','||ifnull(Surname,'-')||','||ifnull(Name,'-') "
                     "FROM Athletes ORDER BY BibNumber");
    }
    std::string startLists() const
    {
        return query("SELECT BibNumber||','||Run||','||RowIndex FROM StartingLists ORDER BY Run, RowIndex");
    }
    void addEntry(int bib, int run, int rowIndex)
    {
        // Each entry gets a fresh key, so a test can add several without a clash.
        auto entry = UI::StartingListsListModelEx::StartingListPtr::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        entry->setidRace(raceEntity);
        entry->setBibNumber(bib);
        entry->setRun(run);
        entry->setRowIndex(rowIndex);
        // A failed ASSERT leaves this helper only; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(race->startingListModel()->addElement(entry));
    }
    // The form messages shown so far.
    QStringList formMessages() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : *forms)
            texts.append(arguments.at(0).toString());
        return texts;
    }
    // Everything sent before the marker has been read.
    void waitForUpload() { requestsBeforeMarker(); }

    std::unique_ptr<QSignalSpy> forms;
};

TEST_F(SerialUploadsTest, CompetitorsReplaceTheRaceAthletes)
{
    auto old = Entities::EntityPtr<Entities::Athlete>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    old->setidRace(raceEntity);
    old->setBibNumber(99);
    // Bib 99 is in the race before the upload and must be gone after it, which shows that the list
    // replaces the athletes.
    ASSERT_TRUE(race->athletesModel()->addFromThread(old));
    send("$STARTL\r\n"
         "00012\r\nITA\r\nROSSI\r\nMARIO\r\n"        // four tokens
         "00013\r\nXXX\r\nDE_ROSSI\r\n"              // three, no blank: the name only
         "00014\r\nFRA\r\nDUPONT JEAN\r\n"           // three: surname and name at the blank
         "00000\r\nGER\r\nNULL\r\nNOBODY\r\n"        // bib 0 in four tokens: not stored
         "$STOPL\r\n");
    waitForUpload();
    // The nation XXX is stored as none, and the underscore of DE_ROSSI becomes a blank without
    // splitting the name.
    EXPECT_EQ(athletes(), "12,ITA,ROSSI,MARIO\n13,-,-,DE ROSSI\n14,FRA,DUPONT,JEAN");
    // The message counts the four records read, including the one with bib 0 that is not stored,
    // so it differs from the three rows in the model.
    EXPECT_TRUE(formMessages().contains(QStringLiteral("Record N.= 4")));
    EXPECT_EQ(race->athletesModel()->rowCount(), 3);
}

TEST_F(SerialUploadsTest, StartListsFollowTheHighestRowIndexOfTheirRun)
{
    addEntry(5, 2, 4);
    // Run 2 already ends at row 4, so bib 10 gets row 5. The $STOPA does not end an upload opened
    // with $STARTP: bib 11 behind it still gets row 6.
    send("$STARTP\r\nMS 002\r\n00010\r\n$STOPA\r\n00011\r\n$STOPP\r\n");
    waitForUpload();
    EXPECT_EQ(startLists(), "5,2,4\n10,2,5\n11,2,6");

    // Line 7 clears each run it loads, and still numbers on.
    const QByteArray file = "$STARTP MG 002 00020 $STOPP ";
    ASSERT_TRUE(serial.putInput(SerialEnum::SER_VIRTUAL, file.constData(), file.size()));
    serial.inputQueues().notifyInput(SerialEnum::SER_VIRTUAL);
    // An empty input shows only that the bytes were taken, so the marker is awaited as well before
    // the file is read.
    EXPECT_TRUE(serveUntil([this] { return serial.isInputEmpty(SerialEnum::SER_VIRTUAL); }, WaitMs));
    waitForUpload();
    // The highest row was 6 before the run was cleared, so bib 20 gets 7 and not 1.
    EXPECT_EQ(startLists(), "20,2,7");
}

TEST_F(SerialUploadsTest, AutostartEntriesGetTheirStartTimeOfDay)
{
    // After the bib come hour, minutes, seconds and a four-digit fraction. Date and run are given
    // first and hold for the entries below them.
    send("$STARTA\r\nDATE 25 12 2020\r\nMS 001\r\n00012 10 30 00 0000\r\n00013 10 31 15 5000\r\n$STOPA\r\n");
    waitForUpload();
    // An empty run numbers from 1.
    EXPECT_EQ(startLists(), "12,1,1\n13,1,2");
    const qint64 day = UI::DateTime::dateToTicks(25, 12, 2020);
    const auto entry = race->startingListModel()->getElement(13, 1);
    ASSERT_TRUE(entry);
    // The start time is optional and must be there before it is dereferenced below.
    ASSERT_TRUE(entry->StartTime());
    // 10:31:15 is 37875 seconds after midnight of the uploaded date; the last word, 5000, adds
    // 25000 ticks.
    EXPECT_EQ(UI::DateTime::qDateTimeToTicks(*entry->StartTime()),
              day + (10 * 3600 + 31 * 60 + 15) * TicksPerSecond + 25000);
}

TEST_F(SerialUploadsTest, ClearRemovesOneRunOrAll)
{
    addEntry(5, 2, 0);
    addEntry(6, 3, 0);
    addEntry(7, 3, 1);
    // The number behind $CLEARM is the run: both entries of run 3 go and run 2 stays.
    send("$CLEARM3\r\n");
    waitForUpload();
    EXPECT_EQ(startLists(), "5,2,0");
    for (const QByteArray& refused : {QByteArray("$CLEARM255\r\n"), QByteArray("$CLEARM\r\n"), QByteArray("$CLEARX1\r\n")}) {
        SCOPED_TRACE(refused.toStdString());
        send(refused);
        EXPECT_EQ(replyUntil(UploadRefused), UploadRefused);
    }
    // Run 0 stands for all runs.
    send("$CLEARM0\r\n");
    waitForUpload();
    EXPECT_EQ(startLists(), "");
}

TEST_F(SerialUploadsTest, GroupsOfRunOneWithTheirRanges)
{
    // Behind the group number the bibs come in pairs of first and last, so group 1 has the ranges
    // 1 to 20 and 30 to 40.
    send("$STARTG\r\nG 001 00001 00020 00030 00040\r\nG 002 00050 00060\r\n$STOPG\r\n");
    waitForUpload();
    // The join gives one row for each range, so group 1 shows twice. Group indexes count from 0,
    // one below the uploaded number.
    EXPECT_EQ(query("SELECT g.Run||','||g.GroupIndex||','||g.GroupName||','||b.BibFrom||','||b.BibTo FROM Groups g "
                    "JOIN GroupBibs b ON b.idGroup = g.idGroup ORDER BY g.GroupIndex, b.BibFrom"),
              "1,0,Group 1,1,20\n1,0,Group 1,30,40\n1,1,Group 2,50,60");
}

// Each failure is answered with the upload's error reply and its form
// message; entries stored before it stay.
TEST_F(SerialUploadsTest, FailuresAreAnsweredAndTold)
{
    const struct
    {
        const char* name;
        QByteArray upload;
        // Compared with a whole message, so blanks and spelling must match exactly.
        const char* form;
    } rows[] = {
        {"bib_before_a_run", "$STARTP\r\n00010\r\n", "Run number not valid!"},
        {"run_word_not_S_or_G", "$STARTP\r\nMX 001\r\n", "Run number not valid!"},
        {"run_1000", "$STARTP\r\nMS 1000\r\n", "Run number not valid!"},
        {"bib_0", "$STARTP\r\nMS 001\r\n00000\r\n", "BibNumber not valid"},
        {"autostart_without_date", "$STARTA\r\nMS 001\r\n00012 10 30 00 0000\r\n", "1/10000 not valid !      "},
        {"february_29_2021", "$STARTA\r\nDATE 29 02 2021\r\n", " Day not valid !"},
        {"month_13", "$STARTA\r\nDATE 01 13 2021\r\n", " Month not valid !"},
        {"year_1998", "$STARTA\r\nDATE 01 12 1998\r\n", " Year not valid !"},
        {"not_a_date_word", "$STARTA\r\nDAY 01\r\n", " Day number noy valid !"},
        {"hour_24", "$STARTA\r\nDATE 29 02 2024\r\nMS 001\r\n00012 24 00 00 0000\r\n", "Hour not valid !"},
        {"minutes_60", "$STARTA\r\nDATE 29 02 2024\r\nMS 001\r\n00012 10 60 00 0000\r\n", "Minutes not valid !"},
        {"seconds_60", "$STARTA\r\nDATE 29 02 2024\r\nMS 001\r\n00012 10 10 60 0000\r\n", "Seconds not valid  !"},
        {"group_number_first", "$STARTG\r\n00001\r\n", "Group not valid!"},
        {"group_last_bib_0", "$STARTG\r\nG 001 00001 00000\r\n", "Group structure error data not valid      !"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Several rows expect the same text; without this, a message of an earlier row could
        // satisfy a later one.
        forms->clear();
        // These uploads have no closing word, so each row also shows that a new upload can start
        // after a failed one.
        send(row.upload);
        EXPECT_EQ(replyUntil(UploadRefused), UploadRefused);
        EXPECT_TRUE(formMessages().contains(QString::fromLatin1(row.form))) << formMessages().join('|').toStdString();
    }
    waitForUpload();
    // Both group rows fail before a group is stored.
    EXPECT_EQ(query("SELECT count(*) FROM Groups"), "0");
}

// Not failures: the upload ends, what it stored stays and nothing is
// answered.
TEST_F(SerialUploadsTest, GroupZeroAndFirstBibZeroEndTheUploadWithoutError)
{
    send("$STARTG\r\nG 001 00001 00020\r\nG 000\r\n");
    waitForUpload();
    EXPECT_TRUE(formMessages().contains(QStringLiteral("Group not valid!")));
    send("$STARTG\r\nG 001 00001 00020\r\nG 002 00000\r\n");
    waitForUpload();
    // Group 1 was uploaded twice and counts once, and group 2 with its first bib 0 was not stored.
    EXPECT_EQ(query("SELECT count(*) FROM Groups"), "1");
    EXPECT_TRUE(formMessages().contains(QStringLiteral("Group structure error\r\ndata not valid!\r\n")));
    EXPECT_FALSE(client->readAll().contains(UploadRefused));
}

TEST_F(SerialUploadsTest, GroupsAreRefusedInTheSwimmingProgram)
{
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    send("$STARTG\r\nG 001 00001 00020\r\n$STOPG\r\n");
    EXPECT_EQ(replyUntil(UploadRefused), UploadRefused);
    // The refusal may come before the rest of the upload is read, so the count waits for the
    // marker.
    waitForUpload();
    EXPECT_EQ(query("SELECT count(*) FROM Groups"), "0");
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
