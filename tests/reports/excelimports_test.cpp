#include "../core/localzone.h"
#include "../events/eventsfixture.h"
#include "workbookreading.h"
#include "workbookwriting.h"
#include "ziparchive.h"

#include "biz/sortfilterproxymodel.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "reports/excel.h"
#include "reports/reporthost.h"
#include "reports/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace excelimports_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using reports_xlsx::writeWorkbook;

constexpr int Yes = Qt::Key_F4;
constexpr int No = Qt::Key_F5;

// A caption item of a list header: its caption and the field it names
// (none: an invalid value).
struct Caption
{
    QString text;
    QVariant field;
};

const QVector<Caption> AthleteHeader{{"#", QVariant()},           {"Bib", "BibNumber"}, {"Surname", "Surname"},
                                     {"Name", "Name"},            {"Aux", "Aux"},       {"Nation", "Nation"}};
const QVector<Caption> StartingListHeader{
    {"#", "RowIndex"},           {"Bib", "BibNumber"},          {"Surname", "Surname"}, {"Name", "Name"},
    {"Start time", "StartTime"}, {"Start date", "StartDate"}, {"Run", "Run"},         {"Gap", "Gap"}};

QJsonObject timeCell(const char* time)
{
    return QJsonObject{{QStringLiteral("time"), QLatin1String(time)}};
}

QJsonObject dateCell(const char* date)
{
    return QJsonObject{{QStringLiteral("date"), QLatin1String(date)}};
}

// A single-start race of a race file with its athletes and starting list,
// the operator's answer to the header question, and a form whose list
// header the test lays out.
class ExcelImportTest : public EventsRaceTest
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        openModels(*race);
        UI::ReportHost host;
        host.askQuestion = [this](const QString& title, const QStringList& keys, int escKey, int confirmKey) {
            asked << title;
            EXPECT_EQ(keys, (QStringList{"", "", "", "Yes", "No"}));
            EXPECT_EQ(escKey, 0);
            EXPECT_EQ(confirmKey, 0);
            return answer;
        };
        host.showWaitPlease = [this](bool, bool) { ++waits; };
        host.hideWaitPlease = [this] { --waits; };
        UI::ReportHost::install(host);
    }

    void TearDown() override
    {
        UI::ReportHost::install({});
        UI::Clock::reset();
        EventsRaceTest::TearDown();
    }

    static void openModels(UI::RunningRace& running)
    {
        running.setAthletesModel(std::make_unique<UI::AthletesListModelEx>(&running));
        running.setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(&running, false));
    }

    // A form whose list header (by object name) holds the caption items.
    void layOutForm(const char* headerName, const QVector<Caption>& captions)
    {
        form = std::make_unique<QQuickItem>();
        auto* header = new QQuickItem(form.get());
        header->setObjectName(QLatin1String(headerName));
        header->setParentItem(form.get());
        auto* row = new QQuickItem(header);
        row->setParentItem(header);
        for (const Caption& caption : captions) {
            auto* item = new QQuickItem(row);
            item->setParentItem(row);
            item->setProperty("text", caption.text);
            if (caption.field.isValid())
                item->setProperty("fieldName", caption.field);
        }
    }

    QString sheet(const QJsonArray& rows)
    {
        const QString path = folder.filePath(QStringLiteral("sheet%1.xlsx").arg(++m_sheets));
        QString error;
        EXPECT_TRUE(writeWorkbook(path, rows, false, &error)) << error.toStdString();
        return path;
    }

    bool importAthletes(const QString& path)
    {
        if (!form)
            layOutForm("listViewHeaderAthlete", AthleteHeader);
        return excel.importAthletesFromExcel(form.get(), QStringLiteral("listViewHeaderAthlete"), path);
    }
    bool importStartingList(const QString& path, int run = 1)
    {
        if (!form)
            layOutForm("listViewHeaderStartingList", StartingListHeader);
        return excel.importStartingListFromExcel(form.get(), QStringLiteral("listViewHeaderStartingList"), run, path);
    }

    std::string athletes(const QString& idRace) const
    {
        return sqlite3(QStringLiteral("SELECT BibNumber, Surname, Name, AuxiliaryName, Nation FROM Athletes "
                                      "WHERE idRace = '%1' ORDER BY BibNumber, Surname")
                           .arg(idRace));
    }
    std::string athletes() const { return athletes(raceEntity->Key()); }
    std::string entries(const QString& idRace) const
    {
        return sqlite3(QStringLiteral("SELECT BibNumber, Run, RowIndex, datetime(StartTime) FROM StartingLists "
                                      "WHERE idRace = '%1' ORDER BY Run, RowIndex")
                           .arg(idRace));
    }
    std::string entries() const { return entries(raceEntity->Key()); }

    void storeEntry(qint64 bib, qint64 run, qint64 rowIndex)
    {
        exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, run, rowIndex});
    }
    QString storeAthlete(qint64 bib, const QString& surname, const QString& name)
    {
        const QString key = newEventKey();
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) VALUES (?, ?, ?, ?, ?)"),
             {key, raceEntity->Key(), bib, surname, name});
        return key;
    }
    // The models read the race file again, as when the race is opened.
    void reloadModels() { openModels(*race); }

    // Today at a time of day, as the race file keeps it.
    static std::string todayAt(const QTime& time)
    {
        return (UI::DateTime::ticksToWallClock(UI::DateTime::getDate()).date().toString(Qt::ISODate) + ' '
                + time.toString(QStringLiteral("HH:mm:ss")))
            .toStdString();
    }

    QTemporaryDir folder;
    UI::Excel excel;
    std::unique_ptr<QQuickItem> form;
    int answer = Yes;
    QStringList asked;
    int waits = 0;

private:
    int m_sheets = 0;
};

// --- Athletes ---

const QJsonArray AthleteCaptions{"Bib", "Surname", "Name", "Aux", "Nation"};
// A bib of 0 and a blank bib are dropped (an empty first cell would end
// the rows); a bib alone makes an athlete without names.
const QJsonArray AthleteRows{QJsonArray{12, "Rossi", "Mario", "A1", "ITA"}, QJsonArray{0, "Zero", "Nobody"},
                             QJsonArray{" ", "Blank", "Bib"}, QJsonArray{5}, QJsonArray{"7", "Verdi"}};
const std::string ImportedAthletes = "5||||\n7|Verdi|||\n12|Rossi|Mario|A1|ITA";

TEST_F(ExcelImportTest, AthletesSheetWithAndWithoutItsHeaderRow)
{
    struct Case
    {
        const char* name;
        int answer;
        bool captionRow;
    };
    const Case cases[] = {
        {"captions, header answered yes", Yes, true},
        {"no captions, header answered no", No, false},
        // The captions read as data: "Bib" is no bib, so the row is dropped.
        {"captions, header answered no", No, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Athletes"));
        reloadModels();
        answer = c.answer;
        asked.clear();
        QJsonArray rows = AthleteRows;
        if (c.captionRow)
            rows.prepend(AthleteCaptions);
        EXPECT_TRUE(importAthletes(sheet(rows)));
        EXPECT_EQ(asked, QStringList{"Is header present?"});
        EXPECT_EQ(athletes(), ImportedAthletes);
        EXPECT_EQ(race->athletesModel()->rowCount(), 3);
        EXPECT_EQ(waits, 0);
    }
}

// Every row is handed over as a new athlete, also a bib the list has.
TEST_F(ExcelImportTest, TheSameAthletesSheetImportedTwiceAddsItsAthletesTwice)
{
    QJsonArray rows = AthleteRows;
    rows.prepend(AthleteCaptions);
    const QString path = sheet(rows);
    EXPECT_TRUE(importAthletes(path));
    EXPECT_TRUE(importAthletes(path));
    EXPECT_EQ(athletes(), "5||||\n5||||\n7|Verdi|||\n7|Verdi|||\n12|Rossi|Mario|A1|ITA\n12|Rossi|Mario|A1|ITA");
    EXPECT_EQ(sqlite3("SELECT COUNT(DISTINCT idAthlete) FROM Athletes"), "6");
}

// The rows end before the first whose first cell is empty.
TEST_F(ExcelImportTest, AnAthletesSheetWithoutFirstCellInRowTwoImportsNothing)
{
    storeAthlete(3, "Kept", "Here");
    reloadModels();
    EXPECT_TRUE(importAthletes(sheet({AthleteCaptions, QJsonArray{QJsonValue(), "Rossi"}, QJsonArray{4, "Later"}})));
    EXPECT_EQ(athletes(), "3|Kept|Here||");
}

// Nothing is read, nothing changes, and the operator hears of it: a form
// without header, a header whose first child holds no caption, a file that
// is no workbook, an archive whose sheet inflates beyond the bound.
TEST_F(ExcelImportTest, WhatCannotBeReadChangesNothingAndFails)
{
    storeAthlete(3, "Kept", "Here");
    storeEntry(3, 1, 1);
    reloadModels();
    const QString good = sheet({AthleteCaptions, QJsonArray{12, "Rossi"}});
    const QString text = folder.filePath(QStringLiteral("text.xlsx"));
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("Bib;Surname\n12;Rossi\n");
    textFile.close();
    QByteArray huge = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>12</v></c></row>";
    huge.append(QByteArray(int(UI::WorkbookReader::MaxEntryBytes), ' '));
    huge.append("</sheetData></worksheet>");
    const QString bomb = folder.filePath(QStringLiteral("bomb.xlsx"));
    QFile bombFile(bomb);
    ASSERT_TRUE(bombFile.open(QIODevice::WriteOnly));
    bombFile.write(reports_xlsx::zipArchive(reports_xlsx::minimalWorkbook(huge)));
    bombFile.close();
    QList<reports_zip::ZipEntry> lyingEntries =
        reports_zip::workbookEntries({{"<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>12</v></c></row>"},
                                      {" ", 200 * 1024 * 1024},
                                      {"</sheetData></worksheet>"}});
    lyingEntries[1].statedSize = 1000;
    const QString lying = folder.filePath(QStringLiteral("lying.xlsx"));
    QFile lyingFile(lying);
    ASSERT_TRUE(lyingFile.open(QIODevice::WriteOnly));
    lyingFile.write(reports_zip::zipOf(lyingEntries));
    lyingFile.close();

    struct Case
    {
        const char* name;
        QVector<Caption> header;
        const char* headerName;
        QString path;
    };
    const Case cases[] = {
        {"no header of that name", AthleteHeader, "otherHeader", good},
        {"a header without captions", {}, "listViewHeaderAthlete", good},
        {"no workbook", AthleteHeader, "listViewHeaderAthlete", text},
        {"a missing file", AthleteHeader, "listViewHeaderAthlete", folder.filePath(QStringLiteral("none.xlsx"))},
        {"a sheet beyond the bound", AthleteHeader, "listViewHeaderAthlete", bomb},
        {"a sheet larger than its archive states", AthleteHeader, "listViewHeaderAthlete", lying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOutForm(c.headerName, c.header);
        EXPECT_FALSE(importAthletes(c.path));
        EXPECT_FALSE(importStartingList(c.path));
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(athletes(), "3|Kept|Here||");
        EXPECT_EQ(entries(), "3|1|1|");
    }
}

// --- Starting lists ---

// The run's list is replaced: the entries continue after its highest row
// index; a row without bib takes no index; a start time alone is today,
// a date after it gives its day; a bib that has an athlete renames it (a
// missing name cleared), another bib becomes an athlete; the other runs
// stay.
TEST_F(ExcelImportTest, AStartingListSheetReplacesTheRunsList)
{
    storeEntry(1, 1, 1);
    storeEntry(2, 1, 4);
    storeEntry(9, 2, 1);
    const QString renamed = storeAthlete(12, "Old", "Name");
    reloadModels();
    const QJsonArray rows{
        QJsonArray{"#", "Bib", "Surname", "Name", "Start time", "Start date", "Run", "Gap"},
        QJsonArray{1, 12, "Rossi", QJsonValue(), "09:30:00", "25/12/2021", QJsonValue(), "+5"},
        QJsonArray{2, "", "Nobib", "Nobody", "10:00:00"},
        QJsonArray{3, 13, "Bianchi", "Anna", timeCell("10:15:30")},
        QJsonArray{4, 14, QJsonValue(), QJsonValue(), timeCell("11:00:00"), dateCell("2022-01-02"), 1},
        QJsonArray{5, 15, "Neri", "Luca", "not a time", "32/13/2021"},
    };
    EXPECT_TRUE(importStartingList(sheet(rows)));
    EXPECT_EQ(entries(), "12|1|5|2021-12-25 09:30:00\n13|1|6|" + todayAt(QTime(10, 15, 30))
                             + "\n14|1|7|2022-01-02 11:00:00\n15|1|8|\n9|2|1|");
    EXPECT_EQ(sqlite3("SELECT idAthlete, Surname, Name FROM Athletes WHERE BibNumber = 12"),
              renamed.toStdString() + "|Rossi|");
    EXPECT_EQ(athletes(), "12|Rossi|||\n13|Bianchi|Anna||\n15|Neri|Luca||");
    EXPECT_EQ(sqlite3("SELECT COUNT(*) FROM StartingLists WHERE idAthlete IS NOT NULL"), "0");
}

// The run of a row's "Run" column takes the entry there.
TEST_F(ExcelImportTest, AStartingListRowGoesToTheRunItNames)
{
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, 21, "A", "B", "", "", 3}}), 2));
    EXPECT_EQ(entries(), "21|3|1|");
}

TEST_F(ExcelImportTest, ASheetWhoseRowsAllLackABibLeavesTheListAsItWas)
{
    storeEntry(1, 1, 1);
    reloadModels();
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, "", "Nobib"}, QJsonArray{2, 0, "Zero"}})));
    EXPECT_EQ(entries(), "1|1|1|");
}

// Columns are the header's: a date before the time is not the start's
// date, a surname before the bib names nobody.
TEST_F(ExcelImportTest, StartingListColumnsFollowTheHeaderOrder)
{
    const QVector<Caption> dateFirst{{"#", "RowIndex"}, {"Bib", "BibNumber"}, {"Date", "StartDate"},
                                     {"Time", "StartTime"}};
    layOutForm("listViewHeaderStartingList", dateFirst);
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, 31, "25/12/2021", "08:00:00"}})));
    EXPECT_EQ(entries(), "31|1|1|" + todayAt(QTime(8, 0)));

    const QVector<Caption> surnameFirst{{"#", "RowIndex"}, {"Surname", "Surname"}, {"Bib", "BibNumber"}};
    layOutForm("listViewHeaderStartingList", surnameFirst);
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, "Rossi", 32}})));
    EXPECT_EQ(entries(), "32|1|2|");
    EXPECT_EQ(athletes(), "");
}

// The start keeps the clock reading of its own day, in the other season of
// a zone with daylight saving as in this one.
TEST_F(ExcelImportTest, AStartInTheOtherSeasonKeepsItsLocalClockReading)
{
    const LocalZone rome("Europe/Rome");
    UI::Clock::setFixed(QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, 41, "", "", "09:30:00", "15/07/2024"},
                                          QJsonArray{2, 42, "", "", "09:30:00", "31/03/2024"},
                                          QJsonArray{3, 43, "", "", "09:30:00"}})));
    EXPECT_EQ(sqlite3("SELECT BibNumber, StartTime FROM StartingLists ORDER BY RowIndex"),
              "41|2024-07-15T09:30:00.000\n42|2024-03-31T09:30:00.000\n43|2024-01-15T09:30:00.000");
    reloadModels();
    const auto stored = race->startingListModel()->getStartingLists();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.front()->StartTime_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), "2024-07-15 09:30:00");
}

// A start at a clock reading that the clocks skipped when daylight saving
// began is kept, as the clocks read it after the jump.
TEST_F(ExcelImportTest, AStartInTheHourTheClocksSkipIsKeptAsTheyReadItAfterTheJump)
{
    const LocalZone rome("Europe/Rome");
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, 44, "", "", "02:30:00", "31/03/2024"},
                                          QJsonArray{2, 45, "", "", "01:59:59", "31/03/2024"}})));
    EXPECT_EQ(sqlite3("SELECT BibNumber, StartTime FROM StartingLists ORDER BY RowIndex"),
              "44|2024-03-31T03:30:00.000\n45|2024-03-31T01:59:59.000");
}

// A bib or run beyond a 32-bit number is none: it must not wrap onto
// another athlete (4294967308 would be bib 12, 4294967298 run 2); nor is
// one below 1.
TEST_F(ExcelImportTest, ABibOrRunOutsideTheNumbersIsNone)
{
    storeAthlete(12, "Kept", "Here");
    storeEntry(12, 1, 1);
    reloadModels();
    EXPECT_TRUE(importAthletes(sheet({AthleteCaptions, QJsonArray{4294967308.0, "Wrapped"},
                                      QJsonArray{"4294967308", "Wrapped text"}, QJsonArray{1e300, "Huge"},
                                      QJsonArray{-5, "Negative"}, QJsonArray{7, "Verdi"}})));
    EXPECT_EQ(athletes(), "7|Verdi|||\n12|Kept|Here||");
    form.reset();
    EXPECT_TRUE(importStartingList(sheet({QJsonArray{"#"}, QJsonArray{1, 4294967308.0, "Renamed"},
                                          QJsonArray{2, 21, "", "", "", "", 4294967298.0},
                                          QJsonArray{3, -4, "Minus"}, QJsonArray{4, 22, "", "", "", "", -2}})));
    EXPECT_EQ(entries(), "21|1|2|\n22|1|3|");
    EXPECT_EQ(athletes(), "7|Verdi|||\n12|Kept|Here||");
}

// --- Workbooks ---

// The cells of the workbook, read back by openpyxl, as "A1=text" joined
// by blanks.
std::string cellsOf(const QString& path)
{
    const reports_xlsx::Workbook book = reports_xlsx::readWorkbook(path);
    EXPECT_TRUE(book.read) << book.error.toStdString();
    QStringList cells;
    for (auto cell = book.cells.cbegin(); cell != book.cells.cend(); ++cell)
        cells << cell.key() + QLatin1Char('=') + cell.value();
    return cells.join(QLatin1Char(' ')).toStdString();
}

// A bib of 0 leaves its cell empty, the names are written, and such an
// athlete comes after those with a bib (a read stops at an empty bib);
// without captions row 1 holds nothing.
TEST_F(ExcelImportTest, AthletesWorkbookHoldsTheListsColumns)
{
    storeAthlete(0, "Zero", "Bib");
    const QString rossi = storeAthlete(5, "Rossi", "Mario");
    exec(QStringLiteral("UPDATE Athletes SET AuxiliaryName = 'Club', Nation = 'ITA' WHERE idAthlete = ?"), {rossi});
    reloadModels();
    UI::SortFilterProxyModel rows;
    rows.setSource(race->athletesModel());
    rows.componentComplete();
    const QString path = folder.filePath(QStringLiteral("athletes.xlsx"));
    EXPECT_TRUE(excel.exportToExcelAthlete({}, &rows, path));
    EXPECT_EQ(cellsOf(path), "A2=5 B2=Rossi B3=Zero C2=Mario C3=Bib D2=Club E2=ITA");
}

// The athletes page hands over its list's columns, each with its caption
// and field: row 1 holds the captions of the columns with a field, in the
// columns the import reads them from ("#" has none).
TEST_F(ExcelImportTest, AthletesWorkbookCaptionsAreThoseOfTheColumnsWithAField)
{
    storeAthlete(5, "Rossi", "Mario");
    reloadModels();
    UI::SortFilterProxyModel rows;
    rows.setSource(race->athletesModel());
    rows.componentComplete();
    // As the page's script passes them.
    QJSEngine engine;
    const QVariantList columns = engine
                                     .evaluate(QStringLiteral(
                                         "[{ text: '#', field: '', width: 65 }, { text: 'Bib', field: 'BibNumber' },"
                                         " { text: 'Surname', field: 'Surname' }, { text: 'Name', field: 'Name' },"
                                         " { text: 'Aux', field: 'Aux' }, { text: 'Nation', field: 'Nation' }]"))
                                     .toVariant()
                                     .toList();
    const QString path = folder.filePath(QStringLiteral("athletes.xlsx"));
    EXPECT_TRUE(excel.exportToExcelAthlete(columns, &rows, path));
    EXPECT_EQ(cellsOf(path), "A1=Bib A2=5 B1=Surname B2=Rossi C1=Name C2=Mario D1=Aux E1=Nation");
}

// Row 1 holds every caption; the rows are numbered in list order; a gap is
// minutes and seconds without leading zeros; a run of 0 is not written. A
// PC-online race plans no starts and shows no gaps, and its run stays in
// the run's column, so that the import reads it back as the run.
TEST_F(ExcelImportTest, StartingListWorkbookHoldsTheHeadersColumns)
{
    storeAthlete(3, "Rossi", "Mario");
    storeEntry(3, 1, 5);
    storeEntry(8, 1, 7);
    storeEntry(11, 0, 8);
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, Run, RowIndex, Gap) VALUES (?, ?, 1, 9, "
                        "'1970-01-01T00:00:00.000')"),
         {newEventKey(), raceEntity->Key()});
    exec(QStringLiteral("UPDATE StartingLists SET StartTime = '2024-05-04T10:00:30.000', "
                        "Gap = '1970-01-01T00:00:05.000' WHERE BibNumber = 3"));
    exec(QStringLiteral("UPDATE StartingLists SET Gap = '1970-01-01T00:01:05.000' WHERE BibNumber = 8"));
    // The list's order: by run, then by row index.
    const std::string captions =
        "A1=# A2=1 A3=2 A4=3 A5=4 B1=Bib B2=11 B3=3 B4=8 C1=Surname C3=Rossi D1=Name D3=Mario E1=Start time ";
    struct Case
    {
        const char* name;
        int program;
        std::string cells;
    };
    const Case cases[] = {
        {"single start", UI::RunningRace::SingleStartProgram,
         captions + "E3=10:00:30 F1=Start date F3=04/05/2024 G1=Run G3=1 G4=1 G5=1 H1=Gap H3=+5 H4=+1:05 H5=+0"},
        {"PC-online", UI::RunningRace::PcOnlineProgram, captions + "F1=Start date G1=Run G3=1 G4=1 G5=1 H1=Gap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->setProgramType(c.program);
        reloadModels();
        UI::SortFilterProxyModel rows;
        rows.setSource(race->startingListModel());
        rows.componentComplete();
        layOutForm("listViewHeaderStartingList", StartingListHeader);
        const QString path = folder.filePath(QStringLiteral("list.xlsx"));
        EXPECT_TRUE(excel.exportToExcelStartingList(form.get(), QStringLiteral("listViewHeaderStartingList"), &rows,
                                                    path));
        EXPECT_EQ(cellsOf(path), c.cells);
    }
    // Without the header nothing is written.
    layOutForm("otherHeader", StartingListHeader);
    UI::SortFilterProxyModel rows;
    rows.setSource(race->startingListModel());
    rows.componentComplete();
    const QString none = folder.filePath(QStringLiteral("none.xlsx"));
    EXPECT_FALSE(excel.exportToExcelStartingList(form.get(), QStringLiteral("listViewHeaderStartingList"), &rows,
                                                 none));
    EXPECT_FALSE(QFile::exists(none));
}

// --- Round trip ---

// The athletes and one run's starting list of a race, exported and imported
// into a new race, are the same there. The pictures of both workbooks stay
// in the printouts folder. An athlete without bib, whom no import takes,
// costs none of the others their place.
TEST_F(ExcelImportTest, ExportedListsImportIntoANewRaceAsTheyWere)
{
    storeAthlete(0, "Nobib", "Anna");
    storeAthlete(3, "Rossi", "Mario");
    storeAthlete(8, "Müller", "Jörg");
    const QString third = storeAthlete(11, "O'Neil", "Ann");
    exec(QStringLiteral("UPDATE Athletes SET AuxiliaryName = 'Club A', Nation = 'IRL' WHERE idAthlete = ?"), {third});
    storeEntry(11, 1, 1);
    storeEntry(3, 1, 2);
    storeEntry(8, 1, 3);
    exec(QStringLiteral("UPDATE StartingLists SET StartTime = '2024-05-04T10:00:30' WHERE BibNumber = 3"));
    exec(QStringLiteral("UPDATE StartingLists SET StartTime = '2024-05-04T10:01:00' WHERE BibNumber = 8"));
    reloadModels();

    const QString athletesBook = folder.filePath(QStringLiteral("AthletesWorkbook.xlsx"));
    const QString listBook = folder.filePath(QStringLiteral("StartingListWorkbook.xlsx"));
    {
        UI::SortFilterProxyModel athleteRows;
        athleteRows.setSource(race->athletesModel());
        athleteRows.componentComplete();
        EXPECT_TRUE(excel.exportToExcelAthlete({"Bib", "Surname", "Name", "Aux", "Nation"}, &athleteRows,
                                               athletesBook));
        UI::SortFilterProxyModel listRows;
        listRows.setSource(race->startingListModel());
        listRows.setSortRoleName("RowIndex");
        listRows.componentComplete();
        layOutForm("listViewHeaderStartingList", StartingListHeader);
        EXPECT_TRUE(excel.exportToExcelStartingList(form.get(), QStringLiteral("listViewHeaderStartingList"),
                                                    &listRows, listBook));
    }
    const QString before = raceEntity->Key();
    std::string athletesBefore = athletes(before);
    const std::string withoutBib = "0|Nobib|Anna||\n";
    ASSERT_EQ(athletesBefore.rfind(withoutBib, 0), 0u) << athletesBefore;
    athletesBefore.erase(0, withoutBib.size());
    const std::string entriesBefore = entries(before);

    auto newRace = Entities::EntityPtr<Entities::Race>::create(QVariant(newEventKey()));
    insertRace(newRace->Key());
    auto running = QSharedPointer<UI::RunningRace>::create(nullptr, newRace, false);
    running->setProgramType(UI::RunningRace::SingleStartProgram);
    openModels(*running);
    UI::CoreContext::setOpenRace(running);
    answer = Yes;
    layOutForm("listViewHeaderAthlete", AthleteHeader);
    EXPECT_TRUE(importAthletes(athletesBook));
    form.reset();
    EXPECT_TRUE(importStartingList(listBook));
    UI::CoreContext::setOpenRace(race);

    const QString after = newRace->Key();
    EXPECT_EQ(athletes(after), athletesBefore);
    EXPECT_EQ(entries(after), entriesBefore);
    EXPECT_EQ(entriesBefore, "11|1|1|\n3|1|2|2024-05-04 10:00:30\n8|1|3|2024-05-04 10:01:00");

    // The pictures, where LibreOffice and pdftoppm are there.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (reports_xlsx::officeProgram().isEmpty() || pdftoppm.isEmpty())
        return;
    const QString pictures = QStringLiteral(QIV_PRINTOUTS_DIR);
    QDir().mkpath(pictures);
    ASSERT_TRUE(reports_xlsx::convertWithOffice({athletesBook, listBook}, QStringLiteral("pdf"),
                                                QStringLiteral("en-US"), folder.path()));
    for (const QString& stem : {QStringLiteral("AthletesWorkbook"), QStringLiteral("StartingListWorkbook")}) {
        EXPECT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                               QStringLiteral("-singlefile"), folder.filePath(stem + ".pdf"),
                                               QDir(pictures).filePath(stem)}),
                  0);
        EXPECT_TRUE(QFile::exists(QDir(pictures).filePath(stem + ".png")));
    }
}

} // namespace excelimports_test
