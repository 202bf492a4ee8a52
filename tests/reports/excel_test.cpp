/*
 * Tests the export of rankings, event lists and stopwatch lists to xlsx workbooks. A test fills a
 * source model by role name, puts the application's proxy model over it, runs one export and reads
 * the file back as a map from cell name to text, where a cell without a value has no entry.
 * Expected time texts come from the same display functions the application uses, so they depend on
 * the open race and its precision. The fixture also installs a report host that counts how often
 * the wait overlay is shown and hidden, since failed exports must close it too. The last test
 * opens the workbooks in LibreOffice when that is installed.
 */
#include "../events/timesfixture.h"
#include "pdfreading.h"
#include "proxysourcemodel.h"
#include "workbookreading.h"

#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "core/dtenum.h"
#include "core/poenum.h"
#include "core/utils.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "reports/excel.h"
#include "reports/reporthost.h"
#include "reports/workbookwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace excel_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

using Cells = QMap<QString, QString>;
using NamedRow = QVariantMap;

// The text follows the settings of the open race, so it may be called only while a fixture is up,
// not while the case tables are being built.
QString net(qint64 ticks)
{
    return UI::DateTime::displayNetTime(ticks, 0, boost::optional<bool>());
}

QString gap(qint64 ticks)
{
    return UI::DateTime::displayTimeGap(ticks, 0, boost::optional<bool>(), false);
}

// A list model whose rows are given by role name; a role a row leaves out
// holds no value there.
class NamedSourceModel : public ProxySourceModel
{
public:
    // Turns names into role numbers once for the table and once for the rows; both must use the
    // same list, because a role's number is its position in it.
    NamedSourceModel(const QStringList& roles, const QVector<NamedRow>& rows)
        : ProxySourceModel(roleTable(roles), rowsOf(roles, rows))
    {
    }

private:
    static QHash<int, QByteArray> roleTable(const QStringList& roles)
    {
        QHash<int, QByteArray> table;
        // The first name becomes Qt::UserRole + 1, the second Qt::UserRole + 2, and so on.
        for (int i = 0; i < roles.size(); ++i)
            table.insert(Qt::UserRole + 1 + i, roles.at(i).toUtf8());
        return table;
    }
    static QVector<Row> rowsOf(const QStringList& roles, const QVector<NamedRow>& rows)
    {
        QVector<Row> out;
        for (const NamedRow& named : rows) {
            Row row;
            // A name missing from the list gives index -1 and lands on Qt::UserRole, which the
            // role table does not contain, so the value cannot be found by name.
            for (auto value = named.cbegin(); value != named.cend(); ++value)
                row.insert(Qt::UserRole + 1 + roles.indexOf(value.key()), value.value());
            out.append(row);
        }
        return out;
    }
};

// A list whose rows cannot be read: the model fails on the way.
class FailingSourceModel : public NamedSourceModel
{
public:
    using NamedSourceModel::NamedSourceModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The first row still reads normally, so the failure comes when the export is already
        // under way and not at its start.
        if (index.row() == 1)
            throw std::runtime_error("row cannot be read");
        return NamedSourceModel::data(index, role);
    }
};

// The order matters to the role numbers alone; the exports are tested with roles looked up by
// name.
const QStringList RankingRoles{"RankingPosition", "BibNumber", "Run",  "NetTime",     "Penalty", "TimeGap",
                               "Name",            "Surname",   "Flag", "RankingFlag", "GroupName"};
const QStringList EventRoles{"RowIndex", "BibNumber", "Ticks", "LogicalChannel", "PhysicalChannel", "Run", "Flag"};
const QStringList StopwatchRoles{"Index",        "RunTime", "LapTime", "Gap",  "AverageSpeedStSp", "AverageSpeed",
                                 "Aux2",         "Surname", "Name",    "LogicalChannel", "EventFlag"};

class ExcelTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        // A temporary folder that could not be made stops the test here, before an export is
        // blamed for a missing file.
        ASSERT_TRUE(folder.isValid());
        // Hundredths, so the net times and gaps in the expected cells have two decimals.
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        UI::ReportHost host;
        // The exports are expected to ask for an overlay with a gauge and without a way to cancel
        // by Esc.
        host.showWaitPlease = [this](bool showEsc, bool showGauge) {
            ++waitsShown;
            EXPECT_FALSE(showEsc);
            EXPECT_TRUE(showGauge);
        };
        host.hideWaitPlease = [this] { ++waitsHidden; };
        // The installed functions capture this fixture, so TearDown has to replace them before the
        // fixture is gone.
        UI::ReportHost::install(host);
    }

    void TearDown() override
    {
        UI::ReportHost::install({});
        TimesRaceTest::TearDown();
    }

    UI::SortFilterProxyModel& proxyOver(std::unique_ptr<NamedSourceModel> source)
    {
        // The fixture keeps source and proxy because the proxy is given a raw pointer. A second
        // call replaces both, so a reference returned earlier is no longer valid.
        m_source = std::move(source);
        m_proxy = std::make_unique<UI::SortFilterProxyModel>();
        m_proxy->setSource(m_source.get());
        // In QML the engine makes this call once the properties are set; without an engine the
        // test has to make it, after the source is known.
        m_proxy->componentComplete();
        return *m_proxy;
    }
    UI::SortFilterProxyModel& proxyOf(const QStringList& roles, const QVector<NamedRow>& rows)
    {
        return proxyOver(std::make_unique<NamedSourceModel>(roles, rows));
    }

    QString pathOf(const QString& name) const { return folder.filePath(name + QStringLiteral(".xlsx")); }

    // The cells of the workbook, which must exist and be read.
    static Cells cellsOf(const QString& path)
    {
        const reports_xlsx::Workbook book = reports_xlsx::readWorkbook(path);
        // The ASSERT macros need a function returning void, so a workbook that cannot be read is
        // reported here and the test goes on with whatever cells there are.
        EXPECT_TRUE(book.read) << book.error.toStdString();
        EXPECT_EQ(book.sheets, QStringList{QStringLiteral("Sheet1")});
        return book.cells;
    }

    QTemporaryDir folder;
    // Compared with waitsHidden after an export: an overlay left open would cover the user
    // interface for good.
    int waitsShown = 0;
    int waitsHidden = 0;
    UI::Excel excel;

private:
    std::unique_ptr<NamedSourceModel> m_source;
    // Declared after m_source, so the proxy is destroyed first and never outlives the model it
    // reads.
    std::unique_ptr<UI::SortFilterProxyModel> m_proxy;
};

// --- Rankings ---

struct RankingsCase
{
    // Serves as the name of the test and of the workbook, so it keeps to letters, digits and
    // underscores, as GoogleTest asks.
    const char* name;
    // Sets the race up: its program and what the program shows.
    std::function<void(UI::RunningRace&)> race;
    QVariantList header;
    // Handed to the export in this order. They say which columns the list on screen has; the
    // header texts are passed separately.
    bool runVisible, existSpeed, existSpeedBase, existGap, groupVisible;
    QVector<NamedRow> rows;
    // Every cell with a value, nothing else.
    std::function<Cells()> expected;
};

constexpr qint64 JG = Qiv3Enum::QRANK_JG;
constexpr qint64 SQ = Qiv3Enum::QRANK_SQ;
constexpr qint64 EL = Qiv3Enum::QRANK_EL;
constexpr qint64 NA = Qiv3Enum::QRANK_NA;
constexpr qint64 NP = Qiv3Enum::QRANK_NP;
// 62 seconds and 17500 ticks more, so the hundredths of the text are not zero and a cut fraction
// would show.
constexpr qint64 Net1 = 62 * Second + 35 * 500;
constexpr qint64 Net2 = 65 * Second;
// Computed from the two net times, so the gap shown always fits them.
constexpr qint64 Gap2 = Net2 - Net1;

NamedRow ranked(const QString& position, qlonglong bib, qint64 net, qint64 gap, qint64 rankFlags = 0,
                const QString& surname = QString(), const QString& name = QString())
{
    // The defaults describe a plain row of run 1 without penalty; tests change single values
    // through with().
    NamedRow row{{"RankingPosition", position}, {"BibNumber", bib},        {"Run", 1},
                 {"NetTime", net},              {"TimeGap", gap},          {"RankingFlag", rankFlags},
                 {"Penalty", 0.0},              {"Flag", 4}};
    // Tests for null, not for empty: a surname passed as "" is stored as an empty text, while one
    // left out gives the row no such value. The row of bib 6 uses this and expects "Sara" alone,
    // without a leading space.
    if (!surname.isNull())
        row.insert("Surname", surname);
    if (!name.isNull())
        row.insert("Name", name);
    return row;
}

// Takes the row by value, so the argument stays as it was and calls can be nested to change
// several roles.
NamedRow with(NamedRow row, const QString& role, const QVariant& value)
{
    row.insert(role, value);
    return row;
}

void noProgram(UI::RunningRace&) {}

const QVariantList TimeHeader{"Rank", "Bib", "Net time", "Gap"};

class ExcelRankingsTest : public ExcelTest, public ::testing::WithParamInterface<RankingsCase>
{
};

TEST_P(ExcelRankingsTest, WritesTheListAsShown)
{
    const RankingsCase& c = GetParam();
    // The program has to be in place before the export, which picks its columns by it, and before
    // expected() makes its texts.
    c.race(*race);
    auto& proxy = proxyOf(RankingRoles, c.rows);
    const QString path = pathOf(QString::fromLatin1(c.name));
    // The list itself is passed as a plain proxy; the header names the leading columns, and the
    // export adds the name, and the group if visible, behind them.
    ASSERT_TRUE(excel.exportToExcelRankings(c.header, &proxy, c.runVisible, c.existSpeed, c.existSpeedBase,
                                            c.existGap, c.groupVisible, path));
    EXPECT_EQ(waitsShown, 1);
    EXPECT_EQ(waitsHidden, 1);
    const Cells cells = cellsOf(path);
    // Made here and not in the table because net() and gap() need the race that SetUp opened.
    Cells expected = c.expected();
    // A cell given an empty text holds no value.
    for (auto cell = expected.begin(); cell != expected.end();)
        cell = cell.value().isEmpty() ? expected.erase(cell) : std::next(cell);
    // Compares the whole map, so a cell too many fails the test just as a missing one does.
    EXPECT_EQ(cells, expected) << "written: " << QStringList(cells.keys()).join(' ').toStdString() << " | "
                               << QStringList(cells.values()).join('|').toStdString();
}

// Row 1 of the sheet is the header, so the first list row stands in row 2. The last case has
// neither header texts nor rows and still expects the name and group titles.
const RankingsCase RankingsCases[] = {
    {"time_ranking", noProgram, TimeHeader, false, false, false, true, false,
     {ranked("1", 4, Net1, 0, JG, "Rossi", "Anna"), ranked("2", 0, Net2, Gap2, 0, "Bianchi"),
      ranked("", 9, 0, 0, SQ | EL, "Verdi", "Luca"), ranked("", 7, 0, 0, NA | NP), ranked("", 5, 0, 0, EL, "Neri"),
      ranked("", 6, 0, 0, NP, "", "Sara")},
     [] {
         // JG adds the star to the time. A state replaces time and gap, and when two are set SQ
         // goes before EL (bib 9 reads DSQ) and NA before NP (bib 7 reads DNF). Bib 0 leaves its
         // cell empty, so B3 is missing.
         return Cells{{"A1", "Rank"},  {"B1", "Bib"},          {"C1", "Net time"},     {"D1", "Gap"},
                      {"E1", "Name"},  {"A2", "1"},            {"B2", "4"},            {"C2", net(Net1) + "*"},
                      {"D2", gap(0)},  {"E2", "Rossi Anna"},   {"A3", "2"},            {"C3", net(Net2)},
                      {"D3", gap(Gap2)}, {"E3", "Bianchi"},    {"B4", "9"},            {"C4", "DSQ"},
                      {"E4", "Verdi Luca"}, {"B5", "7"},       {"C5", "DNF"},          {"B6", "5"},
                      {"C6", "DEL"},   {"E6", "Neri"},         {"B7", "6"},            {"C7", "DNS"},
                      {"E7", "Sara"}};
     }},
    {"run_and_group", noProgram, {"Rank", "Bib", "Run", "Net time"}, true, false, false, false, true,
     {with(ranked("1", 3, Net1, 0, 0, "Rossi"), "GroupName", "U16"), with(ranked("2", 8, Net2, 0), "GroupName", "U18")},
     [] {
         // The rows hold a gap of 0, but without existGap it gets no column. The group follows the
         // name, in column F; the second row has no name, so E3 is missing.
         return Cells{{"A1", "Rank"}, {"B1", "Bib"}, {"C1", "Run"},       {"D1", "Net time"}, {"E1", "Name"},
                      {"F1", "Group"}, {"A2", "1"},  {"B2", "3"},         {"C2", "1"},        {"D2", net(Net1)},
                      {"E2", "Rossi"}, {"F2", "U16"}, {"A3", "2"},        {"B3", "8"},        {"C3", "1"},
                      {"D3", net(Net2)}, {"F3", "U18"}};
     }},
    {"speed_without_base", noProgram, {"Rank", "Bib", "Time"}, false, true, false, false, false,
     {ranked("1", 4, Net1, 0, JG, "Rossi"), ranked("", 2, 0, 0, SQ, "Bianchi")},
     [] {
         // A speed list without a base still shows the net time, but without the star, although
         // the first row has the JG flag.
         return Cells{{"A1", "Rank"}, {"B1", "Bib"}, {"C1", "Time"},   {"D1", "Name"}, {"A2", "1"}, {"B2", "4"},
                      {"C2", net(Net1)}, {"D2", "Rossi"}, {"B3", "2"}, {"C3", "DSQ"},  {"D3", "Bianchi"}};
     }},
    {"speed_with_base", noProgram, {"Rank", "Bib", "km/h"}, false, true, true, false, false,
     {with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Penalty", 12.5),
      with(ranked("2", 2, Net2, 0, JG, "Bianchi"), "Penalty", 98.76543)},
     [] {
         // With a base the third column is taken from the Penalty role, written with three
         // decimals: 98.76543 becomes 98.765 and 12.5 becomes 12.500. The JG flag of the second
         // row adds no star here either.
         return Cells{{"A1", "Rank"}, {"B1", "Bib"}, {"C1", "km/h"},    {"D1", "Name"},
                      {"A2", "1"},    {"B2", "4"},   {"C2", "12.500"},  {"D2", "Rossi"},
                      {"A3", "2"},    {"B3", "2"},   {"C3", "98.765"},  {"D3", "Bianchi"}};
     }},
    {"show_jumping",
     [](UI::RunningRace& r) { r.setProgramType(UI::RunningRace::ShowJumpingProgram); },
     {"Rank", "Bib", "Pen.", "Time", "Gap"}, false, false, false, true, true,
     {with(with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Penalty", 2.5), "GroupName", "A"),
      with(with(ranked("", 9, Net2, Gap2, SQ, "Verdi"), "Penalty", 4.0), "GroupName", "B")},
     [] {
         // Show jumping puts the penalty before the time. The disqualified row has penalty 4.0 and
         // a gap in the model, yet C3 and E3 stay empty and DSQ stands in the time column.
         return Cells{{"A1", "Rank"},
                      {"B1", "Bib"},
                      {"C1", "Pen."},
                      {"D1", "Time"},
                      {"E1", "Gap"},
                      {"F1", "Name"},
                      {"G1", "Group"},
                      {"A2", "1"},
                      {"B2", "4"},
                      {"C2", UI::DateTime::displayPenalty(2.5, Qiv3Enum::QFMT_RUNNING)},
                      {"D2", net(Net1)},
                      {"E2", gap(0)},
                      {"F2", "Rossi"},
                      {"G2", "A"},
                      {"B3", "9"},
                      {"D3", "DSQ"},
                      {"F3", "Verdi"},
                      {"G3", "B"}};
     }},
    {"vintage_cars_training",
     [](UI::RunningRace& r) { r.setProgramType(UI::RunningRace::VintageCarsTrainingProgram); },
     {"Rank", "Bib", "Pen.", "Time"}, false, false, false, false, false,
     {with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Penalty", 0.75), with(ranked("", 9, 0, 0, NP, "Verdi"), "Penalty", 1.0)},
     [] {
         // Like show jumping, with a penalty column before the time, but the penalty is displayed
         // without the running format. The row that did not start shows DNS and no penalty.
         return Cells{{"A1", "Rank"}, {"B1", "Bib"},  {"C1", "Pen."},  {"D1", "Time"},
                      {"E1", "Name"}, {"A2", "1"},    {"B2", "4"},     {"C2", UI::DateTime::displayPenalty(0.75)},
                      {"D2", net(Net1)}, {"E2", "Rossi"}, {"B3", "9"}, {"D3", "DNS"}, {"E3", "Verdi"}};
     }},
    {"dual_timer",
     [](UI::RunningRace& r) {
         auto program = std::make_unique<UI::PrgDualTimer>();
         // Colours are stored under the track number as text: track 0 is red, track 1 is blue.
         program->setTrackColor(QVariantMap{{"0", int(DTEnum::RED)}, {"1", int(DTEnum::BLUE)}});
         r.setProgram(std::move(program));
         r.setProgramType(UI::RunningRace::DualTimerProgram);
     },
     {"Rank", "Bib", "Time", "Track"}, false, false, false, false, false,
     {with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Flag", qint64(Qiv3Enum::QPISTA_R) | 4),
      with(ranked("2", 2, Net2, 0, 0, "Bianchi"), "Flag", qint64(Qiv3Enum::QPISTA_B) | 4),
      with(ranked("3", 5, Net2, 0, 0, "Verdi"), "Flag", 4),
      with(ranked("4", 6, Net2, 0, 0, "Neri"), "Flag", qint64(Qiv3Enum::QPISTA_R | Qiv3Enum::QPISTA_B))},
     [] {
         // QPISTA_R gives the colour of track 0 and QPISTA_B that of track 1. Bib 5 has neither
         // flag, so D4 is missing; bib 6 has both, and the first track wins with RED.
         return Cells{{"A1", "Rank"},  {"B1", "Bib"},     {"C1", "Time"},     {"D1", "Track"},    {"E1", "Name"},
                      {"A2", "1"},     {"B2", "4"},       {"C2", net(Net1)},  {"D2", "RED"},      {"E2", "Rossi"},
                      {"A3", "2"},     {"B3", "2"},       {"C3", net(Net2)},  {"D3", "BLUE"},     {"E3", "Bianchi"},
                      {"A4", "3"},     {"B4", "5"},       {"C4", net(Net2)},  {"E4", "Verdi"},    {"A5", "4"},
                      {"B5", "6"},     {"C5", net(Net2)}, {"D5", "RED"},      {"E5", "Neri"}};
     }},
    {"empty_model", noProgram, {}, false, false, false, true, true, {},
     [] { return Cells{{"A1", "Name"}, {"B1", "Group"}}; }},
};

// The generator passes each case's own name on, so a failure names the list kind instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, ExcelRankingsTest, ::testing::ValuesIn(RankingsCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The penalty is read as a decimal number: a fractional penalty reaches
// the workbook as the race shows it, not cut to a whole one.
TEST_F(ExcelTest, FractionalPenaltyIsNotCut)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    // The penalty text must have room for the fraction; hundredths keep the .5 of 2.5 visible.
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    auto& proxy = proxyOf(RankingRoles, {with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Penalty", 2.5)});
    const QString path = pathOf("fractional_penalty");
    ASSERT_TRUE(excel.exportToExcelRankings({"Rank", "Bib", "Pen.", "Time"}, &proxy, false, false, false, false,
                                            false, path));
    const QString penalty = cellsOf(path).value("C2");
    EXPECT_EQ(penalty, UI::DateTime::displayPenalty(2.5, Qiv3Enum::QFMT_RUNNING));
    // Makes sure the two values differ as text; with a display that rounds to whole points the
    // check above would prove nothing.
    EXPECT_NE(penalty, UI::DateTime::displayPenalty(2.0, Qiv3Enum::QFMT_RUNNING));
    EXPECT_TRUE(penalty.contains(QStringLiteral("2.5"))) << penalty.toStdString();
}

TEST_F(ExcelTest, SamePenaltyRowInAnotherProgramHasNoPenaltyColumn)
{
    // The row has a penalty of 2.5, but the race is not a show jumping one. The time has to stay
    // in C, with the gap and the name right after it; a penalty column would push them one place
    // on.
    auto& proxy = proxyOf(RankingRoles, {with(ranked("1", 4, Net1, 0, 0, "Rossi"), "Penalty", 2.5)});
    const QString path = pathOf("no_penalty");
    ASSERT_TRUE(excel.exportToExcelRankings(TimeHeader, &proxy, false, false, false, true, false, path));
    const Cells cells = cellsOf(path);
    EXPECT_EQ(cells.value("C2"), net(Net1));
    EXPECT_EQ(cells.value("D2"), gap(0));
    EXPECT_EQ(cells.value("E2"), "Rossi");
}

// --- Event lists ---

NamedRow event(int rowIndex, qlonglong bib, qint64 flags, qint64 run = 1, qint64 ticks = 3600 * Second)
{
    // The row is always a stop on physical channel 2, and the flags of the test are added to
    // STOP_BIT_FLAG. The default ticks are those of timeOfDay() and dateOf(), so their texts match
    // without arguments.
    return {{"RowIndex", rowIndex}, {"BibNumber", bib},     {"Ticks", ticks},
            {"LogicalChannel", qlonglong(Qiv3Enum::QSTOP)}, {"PhysicalChannel", 2},
            {"Run", run},           {"Flag", flags | EventFlags::STOP_BIT_FLAG}};
}

QString timeOfDay(qint64 ticks = 3600 * Second)
{
    return UI::DateTime::displayCronoTime(ticks);
}
QString dateOf(qint64 ticks = 3600 * Second)
{
    return UI::DateTime::displayDate(ticks);
}
QString stopName()
{
    return UI::Utils::getLogicalChannelString(Qiv3Enum::QSTOP, 0, boost::none);
}

// Column 2 of the event editor, and the column of the keyboard mark.
TEST_F(ExcelTest, EventEditorShowsStatesWithForerunnerPrefix)
{
    using namespace EventFlags;
    // One row for each state, plus a bib of 0 and a keyboard event. Event lists have no header
    // line, so the event with RowIndex 0 stands in row 1 of the sheet.
    auto& proxy = proxyOf(EventRoles, {event(0, 12, ANN_FLAG | FORERUNNER_FLAG), event(1, 12, NA_FLAG | FORERUNNER_FLAG),
                                       event(2, 12, NP_FLAG), event(3, 12, SKIPPED_FLAG),
                                       event(4, 12, SKIPPED_LAP_FLAG), event(5, 0, ANN_FLAG),
                                       event(6, 13, KEYB_FLAG), event(7, 14, SKIPPED_FLAG | FORERUNNER_FLAG)});
    const QString path = pathOf("edit_events");
    ASSERT_TRUE(excel.exportToExcelEditEvents(&proxy, path));
    const Cells cells = cellsOf(path);
    // The first column counts from 1 while RowIndex counts from 0.
    EXPECT_EQ(cells.value("A1"), "1");
    // An annulled event drops its bib and shows the state alone, whereas DNF and DNS in the next
    // rows are followed by the bib.
    EXPECT_EQ(cells.value("B1"), "F ANN");
    EXPECT_EQ(cells.value("B2"), "F DNF 12");
    EXPECT_EQ(cells.value("B3"), "DNS 12");
    EXPECT_FALSE(cells.contains("B4")) << "a skipped event shows an empty text";
    EXPECT_EQ(cells.value("B5"), "SKL");
    EXPECT_FALSE(cells.contains("B6")) << "an event without bib has no bib column";
    EXPECT_EQ(cells.value("B7"), "13");
    // The skipped state has an empty text, so the forerunner prefix stands alone, its trailing
    // blank included. Without the prefix, as in row 4, the cell holds no value.
    EXPECT_EQ(cells.value("B8"), "F ");
    EXPECT_EQ(cells.value("C1"), timeOfDay());
    EXPECT_EQ(cells.value("D1"), stopName());
    EXPECT_EQ(cells.value("E1"), UI::Utils::getPhysicalChannelString(2));
    EXPECT_EQ(cells.value("F1"), "1");
    // The keyboard mark takes the first column after the run: G here, and H when show jumping puts
    // the phase in between.
    EXPECT_EQ(cells.value("G7"), "*");
    EXPECT_FALSE(cells.contains("G1")) << "no phase column outside show jumping";
    EXPECT_FALSE(cells.contains("H7"));
    EXPECT_EQ(cells.value("A8"), "8");
    EXPECT_EQ(waitsShown, 1);
    EXPECT_EQ(waitsHidden, 1);
}

TEST_F(ExcelTest, EventEditorInShowJumpingAddsThePhase)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    // Run 3 belongs to the first phase and run 102 to the second. The run column keeps the full
    // number, and the phase gets a column of its own.
    auto& proxy = proxyOf(EventRoles, {event(0, 5, 0, 3), event(1, 5, EventFlags::KEYB_FLAG, 102)});
    const QString path = pathOf("edit_events_sj");
    ASSERT_TRUE(excel.exportToExcelEditEvents(&proxy, path));
    const Cells cells = cellsOf(path);
    EXPECT_EQ(cells.value("F1"), "3");
    EXPECT_EQ(cells.value("G1"), "1");
    EXPECT_EQ(cells.value("F2"), "102");
    EXPECT_EQ(cells.value("G2"), "2");
    EXPECT_EQ(cells.value("H2"), "*");
    EXPECT_FALSE(cells.contains("H1"));
}

struct PcOnlineCase
{
    const char* name;
    int configuration;
    // Tested just for zero or not: a non-zero value means that the run is expected in column G.
    int runColumn;      // 0: none
    // The mark follows the last data column, so it is G1 without a run column and H1 with one.
    const char* keyboardCell;
};

class ExcelPcOnlineTest : public ExcelTest, public ::testing::WithParamInterface<PcOnlineCase>
{
};

TEST_P(ExcelPcOnlineTest, ListsLastRowFirstWithColumnsSized)
{
    const PcOnlineCase& c = GetParam();
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    // The configuration is kept by the race, not by the program, and decides whether the run is
    // listed.
    race->setPcOnlineConfiguration(c.configuration);
    using namespace EventFlags;
    // Run 7 is given to the first event alone, which the reversed order puts in row 5, where the
    // run column is checked.
    auto& proxy = proxyOf(EventRoles, {event(0, 21, 0, 7), event(1, 22, SKIPPED_FLAG), event(2, 23, ANN_FLAG),
                                       event(3, 24, NA_FLAG | FORERUNNER_FLAG), event(4, 25, KEYB_FLAG | SKIPPED_LAP_FLAG)});
    const QString path = pathOf(QString::fromLatin1(c.name));
    ASSERT_TRUE(excel.exportToExcelPcOnline(&proxy, path));
    const reports_xlsx::Workbook book = reports_xlsx::readWorkbook(path);
    ASSERT_TRUE(book.read) << book.error.toStdString();
    const Cells& cells = book.cells;
    // The bottom row of the list comes first.
    EXPECT_EQ(cells.value("A1"), "5");
    EXPECT_EQ(cells.value("B1"), "25") << "no skipped-lap state on the PC-online screen";
    EXPECT_EQ(cells.value(c.keyboardCell), "*");
    EXPECT_EQ(cells.value("B2"), "DNF 24") << "no forerunner prefix";
    EXPECT_EQ(cells.value("B3"), "ANN");
    // The skipped event, second in the list and so fourth in the sheet, leaves its bib cell empty.
    EXPECT_FALSE(cells.contains("B4"));
    EXPECT_EQ(cells.value("A5"), "1");
    EXPECT_EQ(cells.value("B5"), "21");
    EXPECT_EQ(cells.value("F5"), dateOf());
    EXPECT_EQ(cells.value("C5"), timeOfDay());
    if (c.runColumn)
        EXPECT_EQ(cells.value("G5"), "7");
    else
        EXPECT_FALSE(cells.contains("G5"));
    // Each written column is as wide as its longest text needs.
    for (const char* column : {"A", "B", "C", "D", "E", "F"}) {
        ASSERT_TRUE(book.widths.contains(column)) << column;
        EXPECT_GE(book.widths.value(column), 8.0) << column;
    }
    // The column of times has to hold at least as many characters as the time has, or a
    // spreadsheet would not show it whole.
    EXPECT_GE(book.widths.value("C"), timeOfDay().size());
}

// The two configurations differ in the run column: START_MODE lists none, AUTOSTORICHE lists it in
// G and moves the keyboard mark to H.
INSTANTIATE_TEST_SUITE_P(Configurations, ExcelPcOnlineTest,
                         ::testing::Values(PcOnlineCase{"pc_online", POEnum::START_MODE, 0, "G1"},
                                           PcOnlineCase{"vintage_cars", POEnum::AUTOSTORICHE, 7, "H1"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ExcelTest, PrintoutLimitsShowStateInPlaceOfRun)
{
    using namespace EventFlags;
    // Here the list keeps its order. The state replaces the run in column F while the bib column
    // stays free of states, unlike in the event editor.
    auto& proxy = proxyOf(EventRoles, {event(0, 31, 0, 2), event(1, 32, ANN_FLAG), event(2, 33, SKIPPED_FLAG),
                                       event(3, 34, NA_FLAG), event(4, 35, NP_FLAG | KEYB_FLAG), event(5, 0, 0)});
    const QString path = pathOf("printout_limits");
    ASSERT_TRUE(excel.exportToExcelPrintoutLimits(&proxy, path));
    const Cells cells = cellsOf(path);
    EXPECT_EQ(cells.value("B1"), "31");
    EXPECT_EQ(cells.value("C1"), timeOfDay());
    EXPECT_EQ(cells.value("D1"), dateOf());
    EXPECT_EQ(cells.value("E1"), stopName());
    EXPECT_EQ(cells.value("F1"), "2");
    EXPECT_EQ(cells.value("F2"), "ANN");
    // Written out here; the editor and the PC-online list leave the same state empty.
    EXPECT_EQ(cells.value("F3"), "SKIPPED");
    EXPECT_EQ(cells.value("F4"), "DNF");
    EXPECT_EQ(cells.value("F5"), "DNS");
    EXPECT_EQ(cells.value("G5"), "*");
    EXPECT_EQ(cells.value("B4"), "34") << "no state in the bib column";
    EXPECT_FALSE(cells.contains("B6"));
    // The event without a bib is still a row with its own number; just the bib cell stays empty.
    EXPECT_EQ(cells.value("A6"), "6");
}

struct StopwatchCase
{
    const char* name;
    // Gives the race a length for the average speed, which brings the two speed columns in.
    bool speedLengths;
    // Brings in the columns for bib and name, which follow the speeds when there are any.
    bool handleBib;
    QVector<NamedRow> rows;
    // Made when the case runs: the time texts need the open race.
    std::function<Cells()> expected;
};

NamedRow stopwatchRow(qlonglong channel, int index, qint64 runTime, qint64 lapTime, qint64 gapTime)
{
    // No speed, bib or name by default: these roles stay without a value until a case inserts
    // them.
    return {{"LogicalChannel", channel}, {"Index", index},   {"RunTime", runTime},
            {"LapTime", lapTime},        {"Gap", gapTime},   {"EventFlag", 0}};
}

class ExcelStopwatchTest : public ExcelTest, public ::testing::WithParamInterface<StopwatchCase>
{
};

TEST_P(ExcelStopwatchTest, ListsLastRowFirst)
{
    const StopwatchCase& c = GetParam();
    // Set up before the race takes ownership, since the pointer is empty after the move.
    auto program = std::make_unique<UI::PrgSimpleStopwatch>();
    program->setIsHandleBibNumber(c.handleBib);
    race->setProgram(std::move(program));
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    if (c.speedLengths)
        race->setAverageSpeedLength(1, 100);
    auto& proxy = proxyOf(StopwatchRoles, c.rows);
    const QString path = pathOf(QString::fromLatin1(c.name));
    ASSERT_TRUE(excel.exportToExcelSimpleStopwatch(&proxy, path));
    // The whole sheet is compared, so columns that the settings switch off must not leave a single
    // cell.
    EXPECT_EQ(cellsOf(path), c.expected());
}

// Beyond the 32-bit range of ticks: about 12 hours.
constexpr qint64 LongRun = 12LL * 3600 * Second;

std::vector<StopwatchCase> stopwatchCases()
{
    // Carries speeds, bib and name in each case that uses it; the first case shows that such data
    // stays out when the program does not ask for it.
    NamedRow full = stopwatchRow(Qiv3Enum::QSTOP, 3, 90 * Second, 30 * Second, 2 * Second);
    full.insert("AverageSpeedStSp", 36.0);
    full.insert("AverageSpeed", 40.25);
    full.insert("Aux2", 17);
    full.insert("Surname", "Rossi");
    full.insert("Name", "Anna");
    // A lap time past the 32-bit range of ticks: cut to 32 bits it would turn into another time.
    // Run time and gap are 0 and are expected to leave their cells empty.
    const NamedRow lap = stopwatchRow(1, 0, 0, LongRun, 0);
    return {
        {"without_lengths_or_bib", false, false, {lap, full},
         [] {
             // Index 0 adds no number to the channel name, while index 3 of the stop gives the
             // name followed by " 3". The lap comes first in the model and so lands in row 2.
             const QString lap1 = UI::Utils::getLogicalChannelString(1, 0, boost::none);
             return Cells{{"A1", stopName() + " 3"}, {"B1", net(90 * Second)}, {"C1", net(30 * Second)},
                          {"D1", "+" + net(2 * Second)}, {"A2", lap1}, {"C2", net(LongRun)}};
         }},
        {"bib_without_lengths", false, true, {full},
         [] {
             // Without speeds, bib and name move up to E and F.
             return Cells{{"A1", stopName() + " 3"}, {"B1", net(90 * Second)}, {"C1", net(30 * Second)},
                          {"D1", "+" + net(2 * Second)}, {"E1", "17"}, {"F1", "Rossi Anna"}};
         }},
        {"lengths_and_bib", true, true, {full},
         [] {
             // The speeds, with three decimals, take E and F and push bib and name to G and H.
             return Cells{{"A1", stopName() + " 3"}, {"B1", net(90 * Second)}, {"C1", net(30 * Second)},
                          {"D1", "+" + net(2 * Second)}, {"E1", "36.000"}, {"F1", "40.250"}, {"G1", "17"},
                          {"H1", "Rossi Anna"}};
         }},
    };
}

// The cases are built when the tests are registered, before a fixture has opened a race, so they
// carry functions for the expected texts.
INSTANTIATE_TEST_SUITE_P(Cases, ExcelStopwatchTest, ::testing::ValuesIn(stopwatchCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ExcelTest, StopwatchWithLengthsButNoStartToStopSpeedPutsTheSpeedFirst)
{
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    race->setAverageSpeedLength(1, 100);
    NamedRow row = stopwatchRow(1, 0, Second, 0, 0);
    row.insert("AverageSpeed", 5.5);
    QStringList roles = StopwatchRoles;
    // Takes the role out of the model altogether, which is not the same as a row without a value:
    // the remaining speed then moves up into column E, where the start-to-stop speed would stand.
    roles.removeAll("AverageSpeedStSp");
    auto& proxy = proxyOf(roles, {row});
    const QString path = pathOf("speed_only");
    ASSERT_TRUE(excel.exportToExcelSimpleStopwatch(&proxy, path));
    EXPECT_EQ(cellsOf(path).value("E1"), "5.500");
}

// --- Empty lists and failures ---

TEST_F(ExcelTest, EmptyEventListsGiveAnEmptySheet)
{
    // The PC-online export needs its own program, even for an empty list; the other two run with
    // it as well.
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    auto& proxy = proxyOf(EventRoles, {});
    for (const auto& [name, run] : std::vector<std::pair<QString, std::function<bool(const QString&)>>>{
             {"edit", [&](const QString& p) { return excel.exportToExcelEditEvents(&proxy, p); }},
             {"pconline", [&](const QString& p) { return excel.exportToExcelPcOnline(&proxy, p); }},
             {"limits", [&](const QString& p) { return excel.exportToExcelPrintoutLimits(&proxy, p); }}}) {
        const QString path = pathOf(QStringLiteral("empty_") + name);
        ASSERT_TRUE(run(path)) << name.toStdString();
        // These lists have no header, so no events means no cells, but the workbook itself must
        // still exist and be readable.
        EXPECT_TRUE(cellsOf(path).isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(waitsShown, 3);
    EXPECT_EQ(waitsHidden, 3);
}

TEST_F(ExcelTest, WithoutTheirProgramPcOnlineAndStopwatchExportsWriteNothing)
{
    auto& proxy = proxyOf(EventRoles, {event(0, 1, 0)});
    const QString pcOnline = pathOf("no_pc_online");
    const QString stopwatch = pathOf("no_stopwatch");
    // The race is left as the fixture made it, with neither the PC-online nor the stopwatch
    // program, so both exports have to refuse.
    EXPECT_FALSE(excel.exportToExcelPcOnline(&proxy, pcOnline));
    EXPECT_FALSE(excel.exportToExcelSimpleStopwatch(&proxy, stopwatch));
    EXPECT_FALSE(QFileInfo::exists(pcOnline));
    EXPECT_FALSE(QFileInfo::exists(stopwatch));
    // The overlay is shown and hidden also when an export is refused, once for each of the two
    // calls.
    EXPECT_EQ(waitsShown, 2);
    EXPECT_EQ(waitsHidden, 2);
}

TEST_F(ExcelTest, ListThatFailsClosesTheOverlayAndWritesNoFile)
{
    // The second row throws after the first has been read, so a half-filled workbook exists in
    // memory at the moment of the failure.
    auto& proxy = proxyOver(std::make_unique<FailingSourceModel>(
        RankingRoles, QVector<NamedRow>{ranked("1", 4, Net1, 0), ranked("2", 5, Net2, Gap2)}));
    const QString path = pathOf("failing");
    // Starts catching messages before the export, which logs the exception instead of letting it
    // out.
    LogCapture log;
    EXPECT_FALSE(excel.exportToExcelRankings(TimeHeader, &proxy, false, false, false, true, false, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(waitsShown, 1);
    EXPECT_EQ(waitsHidden, 1);
    // The log names the export and repeats the text of the exception, so the cause can be found
    // although the caller gets no more than false.
    EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(
        QStringLiteral("Kx::Qiv3::UI::Excel::exportToExcelRankings :  row cannot be read")))
        << log.messages().join(QLatin1Char('\n')).toStdString();
}

// The page that shows the list may close while the export gives the user
// interface its turns: the export stops there and leaves no file.
TEST_F(ExcelTest, ListClosedDuringTheExportStopsItWithoutAFile)
{
    QVector<NamedRow> rows;
    // Enough rows for the export to serve the event loop before it reaches the end; with too few
    // the timer would not fire in time.
    for (int i = 0; i < 25; ++i)
        rows.append(event(i, i + 1, 0));
    NamedSourceModel source(EventRoles, rows);
    // Held by a plain pointer because the timer deletes it. The proxy of the fixture is owned by a
    // unique_ptr and would be deleted twice.
    auto* proxy = new UI::SortFilterProxyModel;
    proxy->setSource(&source);
    proxy->componentComplete();
    // A timer of zero fires at the next turn of the event loop, which here comes from inside the
    // export. After that call the pointer must not be used.
    QTimer::singleShot(0, [proxy] { delete proxy; });
    const QString path = pathOf("closed_list");
    EXPECT_FALSE(excel.exportToExcelPrintoutLimits(proxy, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(waitsShown, 1);
    EXPECT_EQ(waitsHidden, 1);
}

// A run cleared or a reload while the user interface has its turn: the
// rows that went must not be written as made-up events.
TEST_F(ExcelTest, EventListThatShrinksDuringTheExportWritesNoFile)
{
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    QVector<NamedRow> rows;
    for (int i = 0; i < 25; ++i)
        rows.append(event(i, i + 1, 0));
    for (const auto& [name, run] : std::vector<std::pair<QString, std::function<bool(QObject*, const QString&)>>>{
             {"edit", [&](QObject* list, const QString& p) { return excel.exportToExcelEditEvents(list, p); }},
             {"pconline", [&](QObject* list, const QString& p) { return excel.exportToExcelPcOnline(list, p); }},
             {"limits", [&](QObject* list, const QString& p) { return excel.exportToExcelPrintoutLimits(list, p); }}}) {
        // Made anew for each export, since the timer of the previous round has shortened its
        // model.
        NamedSourceModel source(EventRoles, rows);
        UI::SortFilterProxyModel proxy;
        proxy.setSource(&source);
        proxy.componentComplete();
        // Leaves 24 of the 25 rows, so an index the export still counted on no longer exists.
        // Reading it would give empty values that look like an event without bib and time.
        QTimer::singleShot(0, [&source] { source.removeAt(20); });
        const QString path = pathOf(QStringLiteral("shrunk_") + name);
        EXPECT_FALSE(run(&proxy, path)) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << name.toStdString();
    }
    // The overlay has to be closed as often as it was opened, whichever export gave up.
    EXPECT_EQ(waitsHidden, waitsShown);
}

TEST_F(ExcelTest, WithoutAListNothingIsWritten)
{
    const QString path = pathOf("no_list");
    QObject notAList;
    // An object that is no list and a null pointer both have to give false, without a file and
    // without a crash.
    EXPECT_FALSE(excel.exportToExcelEditEvents(&notAList, path));
    EXPECT_FALSE(excel.exportToExcelPrintoutLimits(nullptr, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(waitsHidden, waitsShown);
}

TEST_F(ExcelTest, UnwritablePathAnswersFalseAndLeavesNoFile)
{
    // A plain file takes the name of the folder, so nothing can be created below it and saving
    // fails whatever the user's rights are.
    QFile blocker(folder.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder.filePath("not-a-folder/ranking.xlsx");
    auto& proxy = proxyOf(RankingRoles, {ranked("1", 4, Net1, 0)});
    EXPECT_FALSE(excel.exportToExcelRankings(TimeHeader, &proxy, false, false, false, true, false, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    // The list was read without trouble and the saving failed; the overlay must be closed on this
    // way out too.
    EXPECT_EQ(waitsHidden, 1);
}

TEST_F(ExcelTest, ExistingFileIsReplaced)
{
    const QString path = pathOf("replaced");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Text that is no xlsx file, so the reading below succeeds only if the old content has been
    // replaced as a whole.
    old.write("not a workbook");
    old.close();
    auto& proxy = proxyOf(RankingRoles, {ranked("1", 4, Net1, 0)});
    ASSERT_TRUE(excel.exportToExcelRankings(TimeHeader, &proxy, false, false, false, true, false, path));
    EXPECT_EQ(cellsOf(path).value("B2"), "4");
}

// --- What a spreadsheet program shows ---

// Every workbook kind opens in LibreOffice; times written as time cells
// show the decimal mark of the locale the file is opened in. The rankings
// workbook is also printed to PDF, and its page kept as a picture.
TEST_F(ExcelTest, LibreOfficeOpensTheWorkbooksAndShowsTimesWithTheLocaleMark)
{
    // Skipped rather than failed where LibreOffice is missing; the tests above have already
    // checked the cells without it.
    if (reports_xlsx::officeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice, package libreoffice-calc-nogui) is not installed: "
                        "the workbooks are not opened in a spreadsheet program";
    // The order matters: rankings, editevents, printoutlimits, pconline, stopwatch and times
    // follow each other, and the exports below pick their paths by index.
    QStringList books;
    const QString rankings = pathOf("rankings");
    {
        auto& proxy = proxyOf(RankingRoles, {ranked("1", 4, Net1, 0, 0, "Rossi", "Anna"),
                                             ranked("2", 2, Net2, Gap2, 0, "Bianchi"), ranked("", 9, 0, 0, SQ)});
        ASSERT_TRUE(excel.exportToExcelRankings(TimeHeader, &proxy, false, false, false, true, false, rankings));
        books << rankings;
    }
    {
        auto& proxy = proxyOf(EventRoles, {event(0, 12, 0), event(1, 13, EventFlags::ANN_FLAG)});
        // The file names matter as well, because the converted csv files are looked up by the same
        // stems.
        books << pathOf("editevents") << pathOf("printoutlimits");
        ASSERT_TRUE(excel.exportToExcelEditEvents(&proxy, books.at(1)));
        ASSERT_TRUE(excel.exportToExcelPrintoutLimits(&proxy, books.at(2)));
        // Changed after the first two exports, which do not need it; the PC-online export reads
        // the same two events.
        race->setProgram(std::make_unique<UI::PrgPcOnline>());
        race->setProgramType(UI::RunningRace::PcOnlineProgram);
        books << pathOf("pconline");
        ASSERT_TRUE(excel.exportToExcelPcOnline(&proxy, books.at(3)));
    }
    {
        race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
        race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
        auto& proxy = proxyOf(StopwatchRoles, {stopwatchRow(Qiv3Enum::QSTOP, 1, 90 * Second, 0, 0)});
        books << pathOf("stopwatch");
        ASSERT_TRUE(excel.exportToExcelSimpleStopwatch(&proxy, books.at(4)));
    }
    const QString times = pathOf("times");
    {
        // Uses the writer directly, so the time texts are known exactly and do not depend on a
        // race.
        UI::WorkbookWriter book(times);
        // The blanks around the text must not keep it from becoming a time; the next cell shows
        // that a decimal comma is understood too.
        book.writeTime(1, 1, QStringLiteral(" 1:02.35 "));
        book.writeTime(1, 2, QStringLiteral("12,5"));
        book.writeText(1, 3, QStringLiteral("end"));
        // Called after the cells are written and before the save, so the widths can follow the
        // texts and end up in the file.
        book.sizeTimeColumns();
        ASSERT_TRUE(book.save());
        books << times;
    }
    // The same cells with two decimal marks: German shows 1:02,35 and English 1:02.35. The csv
    // separates by commas, so the German values come in quotes. "12,5" turns into 12.5 in English,
    // which shows that it was stored as a number and not as text.
    const struct
    {
        const char* locale;
        QString timeLine;
    } locales[] = {{"de-DE", QStringLiteral("\"1:02,35\",\"12,5\",end")},
                   {"en-US", QStringLiteral("1:02.35,12.5,end")}};
    for (const auto& locale : locales) {
        // A folder for each locale, so the second conversion cannot be mistaken for the files of
        // the first.
        const QString out = folder.filePath(QString::fromLatin1(locale.locale));
        QString output;
        ASSERT_TRUE(reports_xlsx::convertWithOffice(books, QStringLiteral("csv"), QString::fromLatin1(locale.locale),
                                                    out, &output))
            << output.toStdString();
        EXPECT_EQ(reports_xlsx::csvLines(out + QStringLiteral("/times.csv")), QStringList{locale.timeLine})
            << locale.locale;
        const QStringList ranking = reports_xlsx::csvLines(out + QStringLiteral("/rankings.csv"));
        // The header and three ranked rows.
        ASSERT_EQ(ranking.size(), 4) << locale.locale;
        EXPECT_EQ(ranking.at(0), QStringLiteral("Rank,Bib,Net time,Gap,Name"));
        // Checks the start and the end of the line and leaves out the times between, whose decimal
        // mark changes with the locale.
        EXPECT_TRUE(ranking.at(1).startsWith(QStringLiteral("1,4,"))) << ranking.at(1).toStdString();
        EXPECT_TRUE(ranking.at(1).endsWith(QStringLiteral(",Rossi Anna"))) << ranking.at(1).toStdString();
        // The disqualified row has no rank, gap or name; the empty cells still keep their place
        // between the commas.
        EXPECT_EQ(ranking.at(3), QStringLiteral(",9,DSQ,,"));
        // Two events and no header line give two lines in each of these lists.
        for (const char* stem : {"editevents", "printoutlimits", "pconline"})
            EXPECT_EQ(reports_xlsx::csvLines(out + QLatin1Char('/') + QLatin1String(stem) + QStringLiteral(".csv")).size(),
                      2)
                << stem;
        EXPECT_EQ(reports_xlsx::csvLines(out + QStringLiteral("/stopwatch.csv")).size(), 1);
    }
    const QString pdfFolder = folder.filePath(QStringLiteral("pdf"));
    QString output;
    ASSERT_TRUE(reports_xlsx::convertWithOffice({rankings}, QStringLiteral("pdf"), QStringLiteral("en-US"), pdfFolder,
                                                &output))
        << output.toStdString();
    // The folder is a text macro joined to the path when compiling. The picture is written outside
    // the temporary folder, so it is still there to look at after the test.
    const QString picture = QStringLiteral(QIV_PRINTOUTS_DIR "/reports/rankings-workbook");
    const QImage page = reports_pdf::renderPage(pdfFolder + QStringLiteral("/rankings.pdf"), 1, 60, picture);
    EXPECT_FALSE(page.isNull()) << "the rankings workbook printed by LibreOffice is kept as " << picture.toStdString();
}

} // namespace excel_test
