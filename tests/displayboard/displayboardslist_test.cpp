// The board list of a race as the list page, the page list, the presets
// and the exchanges see it: each change is read back from the race file
// with the sqlite3 tool.
#include "boardracetest.h"

#include "displayboard/availabledisplayboardslistmodel.h"
#include "displayboard/availabledisplayboardslistsproxymodel.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/displayboardslistsproxymodel.h"
#include "madeoutputs.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace displayboardslist_test {

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::LogCapture;
using UI::DisplayboardsListModelEx;

// Reads an exported list with Python's json module and checks the envelope
// and the members of each board.
const char* const CheckBoardsJson = R"(
import json, sys, uuid
with open(sys.argv[1], encoding="utf-8") as f:
    text = f.read()
assert " " not in text and "\n" not in text, "not compact"
envelope = json.loads(text)
assert set(envelope) == {"Header", "Data"}, envelope.keys()
header = envelope["Header"]
assert header["Type"] == "Displayboards" and header["Section"] == ""
uuid.UUID(header["ID"])
assert "{" not in header["ID"]
boards = envelope["Data"]
assert isinstance(boards, list)
for board in boards:
    assert set(board) <= {"idDisplayboard", "RowIndex", "DisplayboardIndex", "IPAddress", "Data"}, board
    assert str(uuid.UUID(board["idDisplayboard"])) == board["idDisplayboard"]
    assert isinstance(board["RowIndex"], int) and 0 <= board["RowIndex"] <= 15
    assert isinstance(board["DisplayboardIndex"], int)
    assert isinstance(board.get("IPAddress", ""), str)
    assert isinstance(board.get("Data", 0), int)
first, second = boards
assert first == {"idDisplayboard": "6f1c2a7e-2b7d-4a43-9d55-0c8f0d9e1a11", "RowIndex": 0,
                 "DisplayboardIndex": 3, "IPAddress": "10.0.0.7", "Data": 7}, first
assert "IPAddress" not in second and "Data" not in second
print(len(boards), "boards")
)";

// The script above spells this key out for the first board, so the two must be changed together.
const QString KeyA = QStringLiteral("6f1c2a7e-2b7d-4a43-9d55-0c8f0d9e1a11");
const QString KeyB = QStringLiteral("0a0b0c0d-1111-4222-8333-444455556666");

// One board as a list element.
QJsonObject element(qint64 line, qint64 page)
{
    // The members not set here are left out altogether, which the list reads as no address and no
    // number and as a board without a given key.
    return QJsonObject{{QStringLiteral("RowIndex"), line}, {QStringLiteral("DisplayboardIndex"), page}};
}

QJsonObject element(qint64 line, qint64 page, const QString& key)
{
    QJsonObject object = element(line, page);
    object.insert(QStringLiteral("idDisplayboard"), key);
    return object;
}

// Opens a race with its board and list model, and offers two views of the list in the same text
// form: the rows stored in the race file and the rows held by the model. Most tests compare both
// with one expected text, so a change that reaches just one side fails.
class DisplayboardsListTest : public Test::BoardRaceTest
{
protected:
    DisplayboardsListModelEx& openList(const char* configuration = "SI_AS")
    {
        openBoard(configuration);
        // The race takes over the model; the raw pointer is fetched before the move and stays
        // usable as long as the race keeps that model.
        auto made = std::make_unique<DisplayboardsListModelEx>(race.data(), board.get());
        list = made.get();
        race->setDisplayboardsModel(std::move(made));
        return *list;
    }

    // The stored boards of the race, "line:page:data" by line, read by the
    // sqlite3 tool.
    std::string storedBoards() const
    {
        return sqlite3(path(), QStringLiteral("SELECT RowIndex || ':' || DisplayboardIndex || ':' || "
                                              "ifnull(Data, '-') FROM Displayboards WHERE idRace = '%1' "
                                              "ORDER BY RowIndex, DisplayboardIndex")
                                   .arg(stored->idRace().toString()));
    }

    // The same of the model's rows.
    std::string shown() const
    {
        QStringList lines;
        for (const auto& row : list->rows())
            lines << QStringLiteral("%1:%2:%3")
                         .arg(row->RowIndex())
                         .arg(row->DisplayboardIndex())
                         .arg(row->Data() ? QString::number(*row->Data()) : QStringLiteral("-"));
        std::sort(lines.begin(), lines.end(), [](const QString& left, const QString& right) {
            return left.section(':', 0, 0).toInt() < right.section(':', 0, 0).toInt()
                   || (left.section(':', 0, 0).toInt() == right.section(':', 0, 0).toInt() && left < right);
        });
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // A failing ASSERT leaves just this helper, not the test that called it; the test goes on with
    // the failure recorded.
    void setList(const QJsonArray& boards) { ASSERT_TRUE(list->convertJSonArray(boards)); }

    // The race file passes its own checks.
    void expectSoundFile() const
    {
        // The first check answers ok for an intact file; the second lists violations, so a good
        // file gives no text at all.
        EXPECT_EQ(sqlite3(path(), QStringLiteral("PRAGMA integrity_check")), "ok");
        EXPECT_EQ(sqlite3(path(), QStringLiteral("PRAGMA foreign_key_check")), "");
    }

    DisplayboardsListModelEx* list = nullptr;
};

// --- set ---

struct SetCase
{
    const char* name;
    std::vector<qint64> lines; // boards on these lines, page 1
    // An invalid QVariant stands for an argument not given: without a row a line is chosen,
    // without a page the board is removed, without data the number is cleared.
    QVariant row;
    QVariant page;
    QVariant data;
    const char* expected;
};

TEST_F(DisplayboardsListTest, SetAddsChangesAndRemovesOneBoard)
{
    const QVariant none;
    const std::vector<SetCase> cases{
        {"nothing without row and page", {0}, none, none, none, "0:1:-"},
        {"an empty list gets line 0", {}, none, 7, none, "0:7:-"},
        {"the line after the highest", {0, 3}, none, 7, 4, "0:1:-\n3:1:-\n4:7:4"},
        {"a line without a board", {0}, 5, 7, none, "0:1:-"},
        {"a null page removes", {0, 1}, 1, none, none, "0:1:-"},
        {"a page without number", {0, 1}, 1, 9, none, "0:1:-\n1:9:-"},
        {"a page with number", {0}, 0, 9, 12, "0:9:12"},
        // A number that is none (an empty answer at the prompt is NaN)
        // sets nothing.
        {"NaN for a new board", {0}, none, 7, qQNaN(), "0:1:-"},
        {"NaN for a board", {0}, 0, 9, qQNaN(), "0:1:-"},
        {"a text", {0}, 0, 9, "x", "0:1:-"},
        {"an empty text", {0}, 0, 9, "", "0:1:-"},
        {"a fraction", {0}, 0, 9, 2.5, "0:1:-"},
        {"an infinity", {0}, 0, 9, qInf(), "0:1:-"},
        {"a number as text", {0}, 0, 9, "12", "0:9:12"},
        // Line 15 taken: the lowest free line, never a line past the last.
        {"the lowest free line after 15", {1, 15}, none, 7, none, "0:7:-\n1:1:-\n15:1:-"},
        {"a gap left by edited lines", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}, none, 7, none,
         "0:1:-\n1:1:-\n2:1:-\n3:1:-\n4:1:-\n5:1:-\n6:1:-\n7:1:-\n8:1:-\n9:1:-\n10:1:-\n11:1:-\n12:1:-\n"
         "13:7:-\n14:1:-\n15:1:-"},
    };
    openList();
    for (const SetCase& test : cases) {
        // The list is built anew for each case, so a case does not depend on what the one before
        // it left behind.
        QJsonArray boards;
        for (qint64 line : test.lines)
            boards.append(element(line, 1));
        setList(boards);
        list->set(test.row, test.page, test.data);
        // A number that is refused stops the whole call: in the cases with page 9 the board keeps
        // page 1 as well. The text 12 passes because it reads as a whole number.
        EXPECT_EQ(storedBoards(), test.expected) << test.name;
        EXPECT_EQ(shown(), test.expected) << test.name;
    }
    // A number already stored goes when the page is set without one.
    setList({QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 1}, {"Data", 3}}});
    // The third argument is left out here, which clears the stored 3 just as an explicit null
    // does.
    list->set(0, 2);
    EXPECT_EQ(storedBoards(), "0:2:-");
}

// Two limits are tested: a line must lie in 0 to 15, and the list holds at most MaxBoards boards.
// Because boards may share a line, the list can be full while a line is still free.
TEST_F(DisplayboardsListTest, TheListTakesOneBoardPerLine)
{
    openList();
    for (int added = 0; added < DisplayboardsListModelEx::MaxBoards; ++added) {
        EXPECT_TRUE(list->canAddBoard());
        list->set(QVariant(), 0);
    }
    EXPECT_FALSE(list->canAddBoard());
    list->set(QVariant(), 0);
    EXPECT_EQ(list->rowCount(), DisplayboardsListModelEx::MaxBoards);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT COUNT(*), MAX(RowIndex) FROM Displayboards")), "16|15");

    // Fewer boards than lines, two of them on one line, line 15 taken: the
    // lowest free line is found.
    QJsonArray boards;
    for (qint64 line : {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15})
        boards.append(element(line, 1));
    setList(boards);
    EXPECT_TRUE(list->canAddBoard());
    list->set(QVariant(), 2);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT RowIndex FROM Displayboards WHERE DisplayboardIndex = 2")), "13");
    // Sixteen boards: line 14 is free, but the list is full.
    EXPECT_FALSE(list->canAddBoard());
    LogCapture log;
    // The refusal is silent for the caller and is found in the log alone, so the file is checked
    // for the unchanged count.
    list->set(QVariant(), 2);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT COUNT(*), MAX(RowIndex) FROM Displayboards")), "16|15");
    EXPECT_FALSE(log.messages().filter(QStringLiteral("a board on every line")).isEmpty());
}

// --- checks ---

TEST_F(DisplayboardsListTest, ChecksFindSharedLinesAndAddresses)
{
    // Each case states both answers, so a clash of lines is also shown not to count as a clash of
    // addresses, and the other way round.
    struct Case
    {
        const char* name;
        QJsonArray boards;
        bool sameRow;
        bool sameAddress;
    };
    // Takes a QJsonValue so that an empty address can be given; that differs from a missing one in
    // the JSON, yet neither counts as shared when two boards have it.
    const auto withAddress = [](qint64 line, const QJsonValue& address) {
        QJsonObject object = element(line, 0);
        object.insert(QStringLiteral("IPAddress"), address);
        return object;
    };
    const std::vector<Case> cases{
        {"empty", {}, false, false},
        {"one board", {element(0, 0)}, false, false},
        {"lines 0, 1, 0", {element(0, 0), element(1, 0), element(0, 1)}, true, false},
        {"both unset", {element(0, 0), element(1, 0)}, false, false},
        {"both empty", {withAddress(0, ""), withAddress(1, "")}, false, false},
        {"same address", {withAddress(0, "10.0.0.1"), element(1, 0), withAddress(2, "10.0.0.1")}, false, true},
        {"one set, one unset", {withAddress(0, "10.0.0.1"), element(1, 0)}, false, false},
        {"different addresses", {withAddress(0, "10.0.0.1"), withAddress(1, "10.0.0.2")}, false, false},
    };
    openList();
    for (const Case& test : cases) {
        setList(test.boards);
        EXPECT_EQ(list->checkSameRow(), test.sameRow) << test.name;
        EXPECT_EQ(list->checkSameIPAddress(), test.sameAddress) << test.name;
    }
}

// --- setData and the roles ---

TEST_F(DisplayboardsListTest, SetDataStoresTheFieldsOfItsRoles)
{
    using L = Biz::DisplayboardsListModel;
    // One call of setData with the answer it must give and the row the file must then hold. Where
    // the result is false, the expected text is the unchanged starting board.
    struct Case
    {
        const char* name;
        int row;
        int role;
        QVariant value;
        bool result;
        const char* expected; // line:page:data:address
    };
    // The optional fields, address and number, accept null and are stored as NULL. The line does
    // not: it needs a whole number from 0 to 15. Index and the display type are worked out by the
    // model and cannot be written.
    const std::vector<Case> cases{
        {"line", 0, L::roleOf("RowIndex"), 4, true, "4:1:5:10.0.0.1"},
        {"page", 0, L::roleOf("DisplayboardIndex"), 34, true, "0:34:5:10.0.0.1"},
        {"address", 0, L::roleOf("IPAddress"), "10.0.0.9", true, "0:1:5:10.0.0.9"},
        {"null address", 0, L::roleOf("IPAddress"), QVariant(), true, "0:1:5:-"},
        {"number", 0, L::roleOf("Data"), 8, true, "0:1:8:10.0.0.1"},
        {"null number", 0, L::roleOf("Data"), QVariant(), true, "0:1:-:10.0.0.1"},
        {"Index", 0, L::IndexRole, 3, false, "0:1:5:10.0.0.1"},
        {"computed role", 0, DisplayboardsListModelEx::DisplayTypeRole, "x", false, "0:1:5:10.0.0.1"},
        {"row past the end", 1, L::roleOf("RowIndex"), 4, false, "0:1:5:10.0.0.1"},
        {"line 15", 0, L::roleOf("RowIndex"), 15, true, "15:1:5:10.0.0.1"},
        {"line 16", 0, L::roleOf("RowIndex"), 16, false, "0:1:5:10.0.0.1"},
        {"line -1", 0, L::roleOf("RowIndex"), -1, false, "0:1:5:10.0.0.1"},
        {"line no number", 0, L::roleOf("RowIndex"), "x", false, "0:1:5:10.0.0.1"},
        {"line null", 0, L::roleOf("RowIndex"), QVariant(), false, "0:1:5:10.0.0.1"},
    };
    openList();
    for (const Case& test : cases) {
        setList({QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 1}, {"Data", 5}, {"IPAddress", "10.0.0.1"}}});
        // For the row past the end index(1) is invalid, as the list holds one board; setData has
        // to refuse it instead of touching a row.
        EXPECT_EQ(list->setData(list->index(test.row), test.value, test.role), test.result) << test.name;
        EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT RowIndex || ':' || DisplayboardIndex || ':' || "
                                                 "ifnull(Data, '-') || ':' || ifnull(IPAddress, '-') FROM Displayboards")),
                  test.expected)
            << test.name;
    }
}

// The plain roles come from the stored board, while DisplayType, Number and Visualization are
// answered by the page whose id the board names. The second board names page 999, which does not
// exist, to show that its row stays listed.
TEST_F(DisplayboardsListTest, RolesShowTheBoardAndWhatItsPageSays)
{
    openList();
    // The role numbers the views and the other devices' pages know.
    const QHash<int, QByteArray> names = list->roleNames();
    // The numbers are written out instead of being taken from the model, so that a role inserted
    // in the middle and shifting the others fails here. The first block starts at Qt::UserRole,
    // 256, and the computed ones a hundred later.
    const std::vector<std::pair<int, QByteArray>> roles{
        {256, "Index"},     {257, "idDisplayboard"}, {258, "RowIndex"},     {259, "DisplayboardIndex"},
        {260, "IPAddress"}, {261, "Data"},           {262, "idRace"},       {356, "DisplayType"},
        {357, "Number"},    {358, "Visualization"},
    };
    for (const auto& [role, name] : roles)
        EXPECT_EQ(names.value(role), name) << role;
    setList({element(0, 0, KeyA), element(1, 999)});
    const QVariantMap first = list->getData(0);
    // Index counts from 1 for display, whereas RowIndex is the board line and starts at 0.
    EXPECT_EQ(first.value("Index").toInt(), 1);
    EXPECT_EQ(first.value("idDisplayboard").toString(), KeyA);
    EXPECT_EQ(first.value("RowIndex").toInt(), 0);
    EXPECT_EQ(first.value("DisplayboardIndex").toInt(), 0);
    // Fields without a value come back as invalid variants, not as empty text or 0, so a view can
    // tell unset from zero.
    EXPECT_FALSE(first.value("IPAddress").isValid());
    EXPECT_FALSE(first.value("Data").isValid());
    EXPECT_EQ(first.value("idRace").toString(), stored->idRace().toString());
    EXPECT_EQ(first.value("DisplayType").toString(), QStringLiteral("Pannero"));
    EXPECT_TRUE(first.contains(QStringLiteral("display"))); // Qt's own role names are there too
    // A page that gives no name with the number shows its name.
    UI::DisplayboardCommand query;
    query.code = UI::DisplayboardCommand::GET_NAME;
    // The page function itself is asked, so the test follows the page if its name changes. The map
    // key is the page id, and one function answers different questions according to the command
    // code.
    EXPECT_EQ(first.value("Visualization"), board->bdispFunctions().value(0)(query, 0));
    // Number is the page's answer to GET_LINES, wrapped in a lambda to keep the command local to
    // this comparison.
    EXPECT_EQ(first.value("Number"), board->bdispFunctions().value(0)(
                                         [] {
                                             UI::DisplayboardCommand lines;
                                             lines.code = UI::DisplayboardCommand::GET_LINES;
                                             return lines;
                                         }(),
                                         0));

    // A page id without a page: empty texts and a log line; the other rows
    // are listed.
    LogCapture log;
    const QVariantMap second = list->getData(1);
    EXPECT_EQ(second.value("DisplayType").toString(), QString());
    EXPECT_EQ(second.value("Visualization").toString(), QString());
    EXPECT_FALSE(log.messages().filter(QStringLiteral("no displayboard page 999")).isEmpty());
    // Out-of-range rows yield an empty map or an invalid value.
    EXPECT_TRUE(list->getData(2).isEmpty());
    EXPECT_FALSE(list->data(list->index(5), DisplayboardsListModelEx::DisplayTypeRole).isValid());

    // get() counts rows of the model, getFromRowIndex() looks for the board line. Both give a null
    // pointer when nothing matches, so callers must check before using the result.
    EXPECT_EQ(list->get(1)->DisplayboardIndex(), 999);
    EXPECT_EQ(list->get(2), nullptr);
    EXPECT_EQ(list->get(-1), nullptr);
    EXPECT_EQ(list->getFromRowIndex(1)->DisplayboardIndex(), 999);
    EXPECT_EQ(list->getFromRowIndex(7), nullptr);
}

// The testers watch the signals of the models during each change and end the process on the first
// inconsistency, so many steps here need no expectation of their own. Adding, changing, removing,
// clearing and filtering are run through model and proxy alike.
TEST_F(DisplayboardsListTest, ModelsAndProxiesPassTheModelTester)
{
    openList();
    QAbstractItemModelTester boards(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    UI::DisplayboardsListsProxyModel proxy;
    proxy.setSourceModel(list);
    // Called by hand because no QML engine creates the proxy here.
    proxy.componentComplete();
    QAbstractItemModelTester proxied(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    setList({element(0, 0), element(1, 34), element(2, 999)});
    list->set(QVariant(), 3);
    list->set(1, 5);
    list->set(0, QVariant());
    list->setData(list->index(0), 6, Biz::DisplayboardsListModel::roleOf("RowIndex"));
    EXPECT_EQ(proxy.rowCount(), 3);
    // The filter compares race ids: a foreign id hides the rows without removing them, and the
    // stored id brings the three back.
    proxy.setIdRace(QStringLiteral("another race"));
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setIdRace(stored->idRace());
    EXPECT_EQ(proxy.rowCount(), 3);
    list->clear();
    EXPECT_EQ(proxy.rowCount(), 0);

    UI::AvailableDisplayboardsListModel pages(race.data(), board.get());
    QAbstractItemModelTester available(&pages, QAbstractItemModelTester::FailureReportingMode::Fatal);
    UI::AvailableDisplayboardsListsProxyModel pageProxy;
    pageProxy.setSourceModel(&pages);
    pageProxy.componentComplete();
    QAbstractItemModelTester availableProxied(&pageProxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Size 1 and the type name select the pages; the proxy then filters by the same two
    // properties. Asking it for size 2 or for another type must leave nothing, and a null number
    // lifts the size filter again before the type is tried.
    pages.loadList(0, 1, QStringLiteral("Pannero"));
    EXPECT_GT(pages.rowCount(), 0);
    EXPECT_EQ(pageProxy.rowCount(), pages.rowCount());
    pageProxy.setNumber(2);
    EXPECT_EQ(pageProxy.rowCount(), 0);
    pageProxy.setNumber(QVariant());
    pageProxy.setInfo(QStringLiteral("Pelora"));
    EXPECT_EQ(pageProxy.rowCount(), 0);
    // Without size and type the list is emptied, including the pages loaded before.
    pages.loadList(0);
    EXPECT_EQ(pages.rowCount(), 0);
}

// --- the page list ---

TEST_F(DisplayboardsListTest, ThePageListHoldsThePagesOfTypeSizeAndProgram)
{
    openList();
    UI::AvailableDisplayboardsListModel pages(race.data(), board.get());
    using A = UI::AvailableDisplayboardsListModel;
    // Goes through types and sizes and checks whatever pages come back; a combination without
    // pages simply adds no checks.
    for (const char* type : {"Pannero", "Pelora", "Quarn LED", "ALGE"}) {
        for (int size = 1; size <= 4; ++size) {
            pages.loadList(2, size, QString::fromLatin1(type));
            // Starts below 0 so that page id 0 passes. As each id must be greater than the last,
            // the comparison also rules out a page listed twice.
            int previous = -1;
            for (int row = 0; row < pages.rowCount(); ++row) {
                const QVariantMap item = pages.getData(row);
                const int id = item.value("Index").toInt();
                EXPECT_GT(id, previous) << type;
                previous = id;
                EXPECT_EQ(item.value("Info").toString(), QString::fromLatin1(type));
                EXPECT_EQ(item.value("Number").toInt(), size);
                // The row's texts must agree with the lookups by page id, as both are ways to the
                // same page.
                EXPECT_EQ(item.value("Visualization").toString(), pages.getDisplayboardVisualization(id));
                EXPECT_EQ(item.value("AskData").toString(), pages.askDataRole(id));
                // Every listed page serves the single-start race.
                UI::DisplayboardCommand query;
                query.code = UI::DisplayboardCommand::GET_PROGRAMS;
                EXPECT_TRUE(board->bdispFunctions().value(uint(id))(query, 2).toList().contains(0)) << id;
            }
        }
    }
    // An unknown type or a size of 0 gives an empty list, and it also clears the rows of the last
    // successful load.
    pages.loadList(0, 2, QStringLiteral("No such board"));
    EXPECT_EQ(pages.rowCount(), 0);
    pages.loadList(0, 0, QStringLiteral("Pannero"));
    EXPECT_EQ(pages.rowCount(), 0);
    // Lookups with an id that belongs to no page, even a negative one, give empty text.
    EXPECT_EQ(pages.askDataRole(999), QString());
    EXPECT_EQ(pages.getDisplayboardVisualization(-3), QString());
    EXPECT_FALSE(pages.data(pages.index(0), A::InfoRole).isValid());
}

// --- presets ---

TEST_F(DisplayboardsListTest, EachSwimmingPresetLeavesItsBoardsInTheRaceFile)
{
    struct Preset
    {
        const char* method;
        const char* boards; // line:page:data
    };
    const auto repeated = [](int firstLine, int page, int times) {
        QStringList lines;
        for (int line = firstLine; line < firstLine + times; ++line)
            lines << QStringLiteral("%1:%2:-").arg(line).arg(page);
        return lines.join('\n').toStdString();
    };
    const auto lanes = [&](int first, int page, int times) {
        return "0:" + std::to_string(first) + ":-\n" + repeated(1, page, times);
    };
    const std::vector<std::pair<const char*, std::string>> presets{
        {"presetSwimming4PanneroForLane", lanes(51, 49, 10)},
        {"presetSwimming4PanneroForRank", repeated(1, 50, 10)},
        {"presetSwimming2PanneroForLane", lanes(43, 41, 10)},
        {"presetSwimming2PanneroForRank", repeated(1, 42, 10)},
        {"presetSwimming1PanneroForLane", lanes(117, 115, 10)},
        {"presetSwimming1PanneroForRank", repeated(1, 116, 10)},
        {"presetSwimming2PeloraLEDSmallForLane", lanes(156, 157, 3)},
        {"presetSwimming2PeloraLEDSmallForRank", repeated(1, 160, 4)},
        {"presetSwimming2PeloraLEDMediumForLane", lanes(8, 164, 5)},
        {"presetSwimming2PeloraLEDMediumForRank", repeated(1, 165, 5)},
        {"presetSwimming1PeloraLEDForLane1Lane", lanes(155, 158, 10)},
        {"presetSwimming1PeloraLEDForRank1Lane", repeated(1, 159, 10)},
        {"presetSwimming1PeloraLEDSmallForLane", lanes(161, 162, 3)},
        {"presetSwimming1PeloraLEDSmallForRank", repeated(1, 163, 4)},
        {"presetSwimming1PeloraLEDMediumForLane", lanes(155, 166, 5)},
        {"presetSwimming1PeloraLEDMediumForRank", repeated(1, 167, 5)},
        {"presetSwimming2PeloraSmallForLane", lanes(45, 46, 3)},
        {"presetSwimming2PeloraSmallForRank", repeated(1, 52, 4)},
        {"presetSwimming2PeloraMediumForLane", lanes(14, 56, 5)},
        {"presetSwimming2PeloraMediumForRank", repeated(1, 57, 5)},
        {"presetSwimming1PeloraForLane1Lane", lanes(44, 47, 10)},
        {"presetSwimming1PeloraForRank1Lane", repeated(1, 48, 10)},
        {"presetSwimming1PeloraSmallForLane", lanes(53, 54, 3)},
        {"presetSwimming1PeloraSmallForRank", repeated(1, 55, 4)},
        {"presetSwimming1PeloraMediumForLane", lanes(44, 58, 5)},
        {"presetSwimming1PeloraMediumForRank", repeated(1, 59, 5)},
        {"presetSwimmingAlgeForRank", repeated(0, 308, 10)},
        {"presetSwimming2PeloraLEDMediumForRankFixed", "0:8:-1\n1:318:1\n2:318:3\n3:318:5\n4:318:7\n5:318:9"},
        {"presetSwimming2PeloraLEDSmallForRankFixed", "0:8:-2\n1:320:1\n2:320:4\n3:320:7\n4:320:10"},
        {"presetSwimming1PeloraLEDMediumForRankFixed", "0:202:-1\n1:316:1\n2:316:3\n3:316:5\n4:316:7\n5:316:9"},
        {"presetSwimming1PeloraLEDSmallForRankFixed", "0:202:-2\n1:322:1\n2:322:4\n3:322:7\n4:322:10"},
    };
    // Ties the table to the application: a preset added there without an entry here fails at once.
    ASSERT_EQ(int(presets.size()), UI::RunningDisplayboard::swimmingPresetCount());
    openList("SW_AS");
    for (const auto& [method, boards] : presets) {
        // Called by name, so the method has to be known to Qt's meta-object system; a renamed or
        // no longer invokable preset fails here at run time, not when compiling.
        ASSERT_TRUE(QMetaObject::invokeMethod(board.get(), method)) << method;
        // The presets run one after another on the same race, so this also shows that each
        // replaces the boards of the previous one, even where that one used more lines.
        EXPECT_EQ(storedBoards(), boards) << method;
        EXPECT_EQ(shown(), boards) << method;
        // The lines show the pages of the boards.
        EXPECT_EQ(board->activeLines().size(), list->rowCount()) << method;
    }
    expectSoundFile();
}

TEST_F(DisplayboardsListTest, APresetWithoutReplaceKeepsTheList)
{
    openList();
    setList({element(2, 0)});
    board->applyPreset({34, 34}, false);
    EXPECT_EQ(storedBoards(), "2:0:-");
    board->applyPreset({34, -1, 0}, true);
    EXPECT_EQ(storedBoards(), "0:34:-\n2:0:-");
    EXPECT_EQ(board->activeLines(), (QList<uint>{0, 2}));
}

// --- JSON exchange ---

TEST_F(DisplayboardsListTest, AnExportedFileIsReadBackTheSame)
{
    // The first board has all its fields, the second neither address nor number, so the export has
    // to leave members out as well as write them.
    openList();
    setList({QJsonObject{{"idDisplayboard", KeyA}, {"RowIndex", 0}, {"DisplayboardIndex", 3}, {"IPAddress", "10.0.0.7"},
                         {"Data", 7}},
             element(1, 5, KeyB)});
    const QString file = filePath(QStringLiteral("boards.json"));
    ASSERT_TRUE(list->exportToFile(file));

    // The file as another program reads it.
    QProcess python;
    // With -c the arguments after the script start at sys.argv[1], which is the file name. A
    // separate JSON reader notices text that the application would write and read with the same
    // mistake.
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(CheckBoardsJson), file});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The script prints this line last, so the output shows that it ran to its end with its checks
    // passed.
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(), "2 boards");

    const std::string before = storedBoards();
    // A different board is put in first; without it an import that did nothing would pass the
    // comparison below.
    setList({element(9, 9)});
    ASSERT_TRUE(list->importFromFile(file));
    EXPECT_EQ(storedBoards(), before);
    EXPECT_EQ(shown(), before);
    // The text form used above has neither key nor address, so these are checked separately.
    EXPECT_EQ(list->getFromRowIndex(0)->idDisplayboard().toString(), KeyA);
    EXPECT_EQ(list->getFromRowIndex(0)->IPAddress().value_or(QString()), QStringLiteral("10.0.0.7"));

    // Two exports differ in their ID alone.
    const QString again = filePath(QStringLiteral("again.json"));
    ASSERT_TRUE(list->exportToFile(again));
    const auto read = [](const QString& name) {
        QFile in(name);
        in.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(in.readAll()).object();
    };
    QJsonObject first = read(file);
    QJsonObject second = read(again);
    // The ID belongs to the export and not to the list. The header is removed afterwards, since it
    // could never compare equal, and the boards must then match in full.
    EXPECT_NE(first["Header"].toObject()["ID"], second["Header"].toObject()["ID"]);
    first.remove("Header");
    second.remove("Header");
    EXPECT_EQ(first, second);

    // An empty list exports an empty array, which empties the list.
    list->clear();
    ASSERT_TRUE(list->exportToFile(file));
    // A board is in the list again before the import, so an empty result can come from the file
    // alone.
    setList({element(3, 3)});
    ASSERT_TRUE(list->importFromFile(file));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(storedBoards(), "");
}

// Export and import are given targets they cannot use. Neither the file already in the folder nor
// the boards of the race may change.
TEST_F(DisplayboardsListTest, AFailedExportKeepsTheFile)
{
    openList();
    setList({element(0, 3)});
    const QString file = filePath(QStringLiteral("kept.json"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("earlier content");
    }
    // A target that cannot be replaced fails and leaves nothing behind.
    const QString folder = filePath(QStringLiteral("a folder.json"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(list->exportToFile(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The pattern ends in a wildcard so that a temporary file with something added to its name
    // would be found too. Folders are left out by QDir::Files, so the one made above does not
    // appear.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.json*")}, QDir::Files),
              QStringList{QStringLiteral("kept.json")});
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("earlier content"));

    // The first target lies in a folder that does not exist, the second is a file that does not
    // exist; both calls report false.
    EXPECT_FALSE(list->exportToFile(filePath(QStringLiteral("no folder/boards.json"))));
    EXPECT_FALSE(list->importFromFile(filePath(QStringLiteral("missing.json"))));
    EXPECT_EQ(storedBoards(), "0:3:-");
}

// Every list that is no list of boards, or that cannot be stored whole,
// keeps the race's boards; the readable elements of a list are taken.
TEST_F(DisplayboardsListTest, BadListsNeverCorruptTheRace)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        // False is for a list with boards that cannot be stored as they are. Text that holds no
        // board list at all still gives true with the race's boards kept, so the result does not
        // tell whether the list has changed.
        bool imported;
        const char* expected;
        // A part of the message expected in the log, or null where none is demanded.
        const char* logged;
    };
    const QByteArray header = R"({"Header":{"Type":"Displayboards","Section":"","ID":"x"},"Data":)";
    // Closes the object that the header text opens, so a case needs to spell out the value of Data
    // alone.
    const auto list_ = [&](const QByteArray& data) { return header + data + "}"; };
    QByteArray many = "[";
    // Every element is a valid board, with lines running from 0 to 15 over and over, so the number
    // of elements is the one thing that can get the list refused.
    for (int i = 0; i < 100000; ++i)
        many += (i ? "," : "") + QByteArray(R"({"RowIndex":)") + QByteArray::number(i % 16) + R"(,"DisplayboardIndex":1})";
    many += "]";
    const std::vector<Case> cases{
        {"not JSON", "{\"Header\":", true, "0:3:-\n1:4:-", "holds no list"},
        {"another type", R"({"Header":{"Type":"Athletes"},"Data":[]})", true, "0:3:-\n1:4:-", "holds no list"},
        {"Data no array", list_(R"("boards")"), true, "0:3:-\n1:4:-", "holds no list"},
        {"Data null", list_("null"), true, "0:3:-\n1:4:-", "holds no list"},
        {"element no object", list_(R"([5, {"RowIndex":2,"DisplayboardIndex":6}])"), true, "2:6:-", "passed over"},
        {"missing RowIndex", list_(R"([{"DisplayboardIndex":6},{"RowIndex":1,"DisplayboardIndex":6}])"), true,
         "1:6:-", "passed over"},
        {"null RowIndex", list_(R"([{"RowIndex":null,"DisplayboardIndex":6}])"), true, "", "passed over"},
        {"null page", list_(R"([{"RowIndex":1,"DisplayboardIndex":null},{"RowIndex":2,"DisplayboardIndex":2}])"),
         true, "2:2:-", "passed over"},
        {"texts read as 0", list_(R"([{"RowIndex":"3","DisplayboardIndex":"x","Data":"y","IPAddress":5}])"), true,
         "0:0:0", nullptr},
        {"RowIndex 16", list_(R"([{"RowIndex":16,"DisplayboardIndex":6},{"RowIndex":15,"DisplayboardIndex":6}])"),
         true, "15:6:-", "is no board line"},
        {"RowIndex -1", list_(R"([{"RowIndex":-1,"DisplayboardIndex":6}])"), true, "", "is no board line"},
        {"fraction", list_(R"([{"RowIndex":1.5,"DisplayboardIndex":6}])"), false, "0:3:-\n1:4:-", "no whole number"},
        {"huge page", list_(R"([{"RowIndex":1,"DisplayboardIndex":1e300}])"), false, "0:3:-\n1:4:-",
         "no whole number"},
        {"huge Data", list_(R"([{"RowIndex":1,"DisplayboardIndex":1,"Data":-1e30}])"), false, "0:3:-\n1:4:-",
         "no whole number"},
        {"two ids no UUID",
         list_(R"([{"idDisplayboard":"a","RowIndex":1,"DisplayboardIndex":1},)"
               R"({"idDisplayboard":"b","RowIndex":2,"DisplayboardIndex":2}])"),
         false, "0:3:-\n1:4:-", "repeats the key"},
        {"one id no UUID", list_(R"([{"idDisplayboard":"a","RowIndex":1,"DisplayboardIndex":1}])"), true, "1:1:-",
         nullptr},
        {"repeated ids",
         list_(QStringLiteral(R"([{"idDisplayboard":"%1","RowIndex":1,"DisplayboardIndex":1},)"
                              R"({"idDisplayboard":"{%2}","RowIndex":2,"DisplayboardIndex":2}])")
                   .arg(KeyA, KeyA.toUpper())
                   .toUtf8()),
         false, "0:3:-\n1:4:-", "repeats the key"},
        {"100,000 elements", list_(many), false, "0:3:-\n1:4:-", "more boards than"},
    };
    openList();
    const QString file = filePath(QStringLiteral("bad.json"));
    for (const Case& test : cases) {
        // Two known boards before each case make the three outcomes distinct: kept, replaced by
        // the readable elements, or emptied.
        setList({element(0, 3), element(1, 4)});
        {
            // The braces close the file before the import opens it; otherwise the text could still
            // be in the write buffer.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(test.text);
        }
        LogCapture log;
        EXPECT_EQ(list->importFromFile(file), test.imported) << test.name;
        EXPECT_EQ(storedBoards(), test.expected) << test.name;
        EXPECT_EQ(shown(), test.expected) << test.name;
        if (test.logged) {
            EXPECT_FALSE(log.messages().filter(QString::fromLatin1(test.logged)).isEmpty()) << test.name;
        }
        // The same text from a linked device or the race's setting.
        setList({element(0, 3), element(1, 4)});
        // The same text takes the other way in, as a string, and has to leave the same boards in
        // the file.
        list->convertFromJSonString(QString::fromUtf8(test.text));
        EXPECT_EQ(storedBoards(), test.expected) << test.name;
    }
    expectSoundFile();
}

// A board the race file refuses (here by a trigger) fails the whole list:
// the boards before it are not stored either, and the race keeps its list.
TEST_F(DisplayboardsListTest, AListTheFileRefusesKeepsThePreviousList)
{
    openList();
    setList({element(0, 3), element(1, 4)});
    // The trigger fires on inserted rows with page 77. Updates pass, which the second half of the
    // test makes use of.
    exec(QStringLiteral("CREATE TRIGGER refuse77 BEFORE INSERT ON Displayboards WHEN NEW.DisplayboardIndex = 77 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    LogCapture log;
    EXPECT_FALSE(list->convertJSonArray({element(5, 5), element(6, 77), element(7, 7)}));
    EXPECT_EQ(storedBoards(), "0:3:-\n1:4:-");
    EXPECT_EQ(shown(), "0:3:-\n1:4:-");
    EXPECT_FALSE(log.messages().filter(QStringLiteral("convertJSonArray")).isEmpty());

    // The rows of the model are kept too when they cannot be saved.
    exec(QStringLiteral("UPDATE Displayboards SET DisplayboardIndex = 77 WHERE RowIndex = 1"));
    list->refresh();
    exec(QStringLiteral("DELETE FROM Displayboards"));
    // The model must keep both boards although the file holds none, since it is then the one place
    // that still has them.
    EXPECT_FALSE(list->saveListToDatabase());
    EXPECT_EQ(shown(), "0:3:-\n1:77:-");
    EXPECT_EQ(storedBoards(), "");
    exec(QStringLiteral("DROP TRIGGER refuse77"));
    // With the trigger gone the same save succeeds, so the failed attempt left the model in a
    // state that can be saved again.
    EXPECT_TRUE(list->saveListToDatabase());
    EXPECT_EQ(storedBoards(), "0:3:-\n1:77:-");
    expectSoundFile();
}

// The list goes to the linked devices as one framed message built on the
// pool, and only while the link is active.
TEST_F(DisplayboardsListTest, SendsTheListFramedOnlyOverAnActiveLink)
{
    openList();
    setList({QJsonObject{{"idDisplayboard", KeyA}, {"RowIndex", 0}, {"DisplayboardIndex", 3}, {"IPAddress", "10.0.0.7"},
                         {"Data", 7}},
             element(1, 5, KeyB)});
    // Received on this thread, as the link's worker receives it on its own.
    QObject receiver;
    // Filled through a queued connection, so entries appear when this thread processes its events,
    // not at the moment the signal is emitted.
    QStringList sent;
    QSet<QThread*> senders;
    QObject::connect(list, &DisplayboardsListModelEx::netDataReady, &receiver,
                     [&sent](const QString& text) { sent << text; }, Qt::QueuedConnection);
    // A direct connection runs the lambda on the thread that emits, which is how the test learns
    // where the text was sent from.
    QObject::connect(list, &DisplayboardsListModelEx::netDataReady, &receiver,
                     [&senders](const QString&) { senders.insert(QThread::currentThread()); }, Qt::DirectConnection);

    // The race has a link now, but it is not active, so the call must send nothing.
    race->setNet(std::make_unique<UI::QivNet>(race.data()));
    list->sendNetData();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty()) << "the link is not active";

    UI::linkOf(*race)->setIsActive(true);
    // The link's send lock is held elsewhere: the user interface does not
    // wait for it, the text comes once it is free.
    const QSharedPointer<QMutex> sendLock = UI::linkOf(*race)->sendMutex();
    // Held by the test to stand in for a transfer under way. If sendNetData() waited for the lock
    // on this thread, the test would hang in the next call, as the unlock comes after it.
    sendLock->lock();
    list->sendNetData();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty());
    sendLock->unlock();
    ASSERT_TRUE(Kx::Qiv3::Test::pumpUntil([&] { return !sent.isEmpty(); }, Kx::Qiv3::Test::WaitMs));
    // One text for three calls at most would be too loose: the call made while the link was
    // inactive must not have been saved up and sent later.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(senders.contains(QThread::currentThread())) << "built on the pool";

    const QString message = sent.first();
    // The frame is a tab in front and the character 02 at the end; both are cut off before the
    // JSON is parsed.
    ASSERT_TRUE(message.startsWith(QLatin1Char('\t')) && message.endsWith(QChar(0x02)));
    const QString text = message.mid(1).chopped(1);
    // A search for spaces is enough to show the compact form, because none of the values sent
    // contains one.
    EXPECT_FALSE(text.contains(QLatin1Char(' '))) << "compact";
    const QJsonObject envelope = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject header = envelope.value("Header").toObject();
    EXPECT_EQ(header.value("Type").toString(), QStringLiteral("Displayboards"));
    EXPECT_EQ(header.value("Section").toString(), QString());
    EXPECT_FALSE(QUuid::fromString(header.value("ID").toString()).isNull());
    // The second board has neither address nor number, and the comparison of the arrays demands
    // that these members are missing rather than null.
    const QJsonArray expected{QJsonObject{{"idDisplayboard", KeyA}, {"RowIndex", 0}, {"DisplayboardIndex", 3},
                                          {"IPAddress", "10.0.0.7"}, {"Data", 7}},
                              element(1, 5, KeyB)};
    EXPECT_EQ(envelope.value("Data").toArray(), expected);
}

// Follows one address through three ways of changing the list: a whole new list, a single field
// and the removal of the board. After each the server's peers must already match, without any
// further call. With the last address gone the peer list is empty again.
TEST_F(DisplayboardsListTest, TheServerServesTheAddressesOfTheList)
{
    openList();
    setList({QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 0}, {"IPAddress", "127.000.000.002"}}});
    EXPECT_EQ(board->allowedPeers(), QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2"))});
    list->setData(list->index(0), QStringLiteral("10.1.2.3"), Biz::DisplayboardsListModel::roleOf("IPAddress"));
    EXPECT_EQ(board->allowedPeers(), QList<QHostAddress>{QHostAddress(QStringLiteral("10.1.2.3"))});
    list->set(0, QVariant());
    EXPECT_TRUE(board->allowedPeers().isEmpty());
}

} // namespace displayboardslist_test
