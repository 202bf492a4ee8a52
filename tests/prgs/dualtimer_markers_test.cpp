// The dual timer's marker lists on a real race file (rows read back with
// sqlite3), the track texts of its worker, the markers and bib proposals
// of its program object, and the rebuild of the tracks from the stored
// events.
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace Kx::Qiv3::Test {
namespace dualtimer_markers_test {

using UI::DualTimerItemsListModelEx;
using UI::DualTimerThread;
using UI::PrgDualTimer;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using ItemPtr = DualTimerItemsListModelEx::ItemPtr;

// Gives the tests two readers of the same markers, one from the race file and one from the model
// in memory. Both write "track:RowIndex" with the same separator, so a test can compare the two
// texts directly and see at once when a list and its stored rows drift apart.
class DualTimerMarkers : public DualTimerTest
{
protected:
    PrgDualTimer& openWithWorker(const QString& code = QStringLiteral("DT_SQ"))
    {
        // The worker is handed to the program directly instead of being made by init(), so the
        // tests can use its setters from their own thread. The program takes ownership through the
        // unique_ptr.
        PrgDualTimer& program = openDual(code);
        program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
        return program;
    }

    // "track:RowIndex" of each stored marker of the list type, in RowIndex
    // order, as sqlite3 reads the race file.
    std::string storedRows(DTEnum::ListType type) const
    {
        // The inner SELECT sorts first because group_concat itself has no order here; it joins the
        // rows as the subquery delivers them. The list type's number is the QueueIndex, for
        // example 3 for AFTER_DOWN. A list without stored rows reads as an empty text.
        return sqlite3(path(), QStringLiteral("SELECT group_concat(ItemIndex || ':' || RowIndex, ' ') FROM (SELECT "
                                              "ItemIndex, RowIndex FROM DualTimerItems WHERE QueueIndex = %1 "
                                              "ORDER BY RowIndex)")
                                   .arg(int(type)));
    }

    // "track:RowIndex" of each row of the list, in row order.
    static std::string listedRows(const DualTimerItemsListModelEx& list)
    {
        // The rows are taken in the list's own order and not sorted by RowIndex, so a marker put
        // in the wrong row shows up even when its number is right.
        QStringList rows;
        for (const ItemPtr& item : list.getList())
            rows << QStringLiteral("%1:%2").arg(item->ItemIndex()).arg(item->RowIndex());
        return rows.join(QLatin1Char(' ')).toStdString();
    }

    static EventPtr passage(qlonglong logicalChannel, qlonglong flags = 0)
    {
        auto event = EventPtr::create(QStringLiteral("event-%1").arg(logicalChannel));
        event->setLogicalChannel(logicalChannel);
        event->setFlag(flags);
        return event;
    }
};

// --- The lists ---

TEST_F(DualTimerMarkers, RowIndexCountsOverTheFourListsAndAddKeepsOneMarkerPerTrack)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& beforeUp = *program.listBeforeUp();
    DualTimerItemsListModelEx& afterDown = *program.listAfterDown();
    // The value must be set before the markers are added, because a marker takes its
    // StartTimerValue when it is made. It is stored times ten: 3 becomes the 30 checked below.
    program.setTimeLapBlocked(3);

    // The three adds alternate between two lists to show the shared count: track 0 gets 1, track 1
    // gets 2 in the other list, and track 2 gets 3. That is why the first list holds 1 and 3 with
    // a gap.
    beforeUp.addItem(0, false);
    afterDown.addItem(1, true);
    beforeUp.addItem(2, false);
    EXPECT_EQ(storedRows(DTEnum::BEFORE_UP), "0:1 2:3");
    EXPECT_EQ(storedRows(DTEnum::AFTER_DOWN), "1:2");
    EXPECT_EQ(listedRows(beforeUp), "0:1 2:3");
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT StartTimerValue || '/' || TimerValue || '/' || IsArrived FROM "
                                             "DualTimerItems WHERE QueueIndex = 3")),
              "30/0/1");

    // The track's marker already in the list comes back; nothing stored.
    const ItemPtr first = beforeUp.get(0);
    // The new object has another key but the same track 0. The track decides, so add() returns the
    // older marker and the caller must go on with the returned pointer, not with its own object.
    // The file keeps its three rows.
    auto again = ItemPtr::create(QVariant(QStringLiteral("another-key")));
    again->setItemIndex(0);
    EXPECT_EQ(beforeUp.add(again), first);
    EXPECT_EQ(markersInFile(), "3");
    EXPECT_EQ(beforeUp.rowCount(), 2);

    // Lookups by track.
    EXPECT_EQ(beforeUp.indexOfItem(2), 1);
    // Track 1 does have a marker, but in the other list. A lookup covers only the list it is asked
    // of.
    EXPECT_EQ(beforeUp.indexOfItem(1), -1);
    EXPECT_EQ(beforeUp.getFromItemIndex(2), beforeUp.get(1));
    EXPECT_FALSE(beforeUp.getFromItemIndex(3));
    EXPECT_EQ(beforeUp.getMaxRowIndex(), 3);
    EXPECT_FALSE(beforeUp.get(-1));
    EXPECT_FALSE(beforeUp.get(2));
    // Row 5 does not exist in a list of two, so data() has to answer with an invalid value instead
    // of reading past the end. Role 259 is the RowIndex.
    EXPECT_FALSE(beforeUp.data(beforeUp.index(0).sibling(5, 0), 259).isValid());

    // The lists come back from the race file.
    program.refreshLists();
    // Reloading keeps the stored numbers, gap included; nothing is renumbered to 1 and 2.
    EXPECT_EQ(listedRows(beforeUp), "0:1 2:3");
}

// One insertion into a prepared list. The inserted marker is for track 3, so a case may prepare at
// most three markers (tracks 0 to 2); with a fourth, track 3 would already be in the list.
struct InsertCase
{
    const char* name;
    int markers;   // markers 0.. added first, RowIndex 1..
    int row;       // insert at
    const char* expectedRows;
};

class DualTimerInsert : public DualTimerMarkers, public ::testing::WithParamInterface<InsertCase>
{
};

// The new marker takes the RowIndex of the marker at its row, and that one and those after it go
// up by one. With 0:1 1:2 2:3 and row 1, track 3 gets 2, track 1 goes to 3 and track 2 to 4. The
// file must hold the shifted numbers too, or a reload would bring back another order.
TEST_P(DualTimerInsert, InsertTakesTheRowsIndexAndMovesTheRestDown)
{
    const InsertCase& c = GetParam();
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeDown();
    for (int track = 0; track < c.markers; ++track)
        list.addItem(track, false);

    list.insertItem(c.row, 3, false);

    EXPECT_EQ(storedRows(DTEnum::BEFORE_DOWN), c.expectedRows);
    // The list's rows in row order are the stored ones.
    EXPECT_EQ(listedRows(list), c.expectedRows);
}

// An empty list ignores the row, so 5 still gives the first place. Otherwise the valid rows run
// from 0 to the last one: with three markers row 3 is refused and does not append.
INSTANTIATE_TEST_SUITE_P(
    Rows, DualTimerInsert,
    ::testing::Values(InsertCase{"EmptyListAppendsWhateverTheRow", 0, 5, "3:1"},
                      InsertCase{"AtTheTop", 3, 0, "3:1 0:2 1:3 2:4"},
                      InsertCase{"InTheMiddle", 3, 1, "0:1 3:2 1:3 2:4"},
                      InsertCase{"AtTheLastRow", 3, 2, "0:1 1:2 3:3 2:4"},
                      InsertCase{"PastTheEndChangesNothing", 3, 3, "0:1 1:2 2:3"},
                      InsertCase{"NegativeRowChangesNothing", 3, -1, "0:1 1:2 2:3"}),
    [](const auto& param) { return std::string(param.param.name); });

// remove() takes a row while removeItem() takes a track. The two agree only at the start here,
// where row and track are the same number.
TEST_F(DualTimerMarkers, RemoveDeletesTheRowAndAMissingTrackOrRowChangesNothing)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listAfterUp();
    for (int track = 0; track < 3; ++track)
        list.addItem(track, false);

    const ItemPtr removed = list.remove(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->ItemIndex(), 1);
    EXPECT_EQ(storedRows(DTEnum::AFTER_UP), "0:1 2:3");
    // After the first removal two rows are left, with tracks 0 and 2, so row 2 is past the end
    // although track 2 is still listed. The remaining markers keep their RowIndex; the gap at 2 is
    // not closed.
    EXPECT_FALSE(list.remove(2));
    EXPECT_FALSE(list.remove(-1));
    list.removeItem(3);
    EXPECT_EQ(storedRows(DTEnum::AFTER_UP), "0:1 2:3");
    list.removeItem(0);
    EXPECT_EQ(storedRows(DTEnum::AFTER_UP), "2:3");
    EXPECT_EQ(listedRows(list), "2:3");

    // The map form needs the track.
    list.insert(0, QVariantMap{{QStringLiteral("RowIndex"), 9}});
    // The map without ItemIndex was dropped, so track 2 is still the only marker.
    EXPECT_EQ(list.rowCount(), 1);
    // Only the track counts here: the IsArrived of the map is not taken over, and the marker
    // starts as not arrived. It takes RowIndex 3 from track 2, which moves to 4.
    list.insert(0, QVariantMap{{QStringLiteral("ItemIndex"), 1}, {QStringLiteral("IsArrived"), true}});
    EXPECT_EQ(storedRows(DTEnum::AFTER_UP), "1:3 2:4");
    EXPECT_FALSE(list.get(0)->IsArrived());

    // Moved from another list with its key: a new RowIndex and this list.
    const QString key = list.get(0)->Key();
    // The key had to be read first, since the marker leaves the list here.
    ASSERT_TRUE(list.remove(0));
    DualTimerItemsListModelEx& other = *program.listBeforeUp();
    // The QueueIndex and RowIndex in the map are those of the former place and are replaced. The
    // highest number left in the file is 4, for track 2 in the other list, so the marker gets 5
    // and not 77, and its QueueIndex becomes 0 for this list.
    EXPECT_TRUE(other.addQmlObject({{QStringLiteral("idDualTimerItem"), key},
                                    {QStringLiteral("ItemIndex"), 1},
                                    {QStringLiteral("QueueIndex"), 1},
                                    {QStringLiteral("RowIndex"), 77},
                                    {QStringLiteral("idRace"), race().idRace()}}));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT QueueIndex || ':' || RowIndex FROM DualTimerItems WHERE "
                                             "idDualTimerItem = '%1'")
                                  .arg(key)),
              "0:5");
}

// A move the destination refuses puts the marker back in its row of the
// source list, as it was: a running track never loses its marker.
TEST_F(DualTimerMarkers, AMoveTheDestinationRefusesLeavesTheMarkerWhereItWas)
{
    // One refused move. The first argument of moveItem() is a track, so moving 2 out of {0, 2, 3}
    // means the middle row.
    struct Case
    {
        const char* name;
        std::vector<int> tracks; // the source list, in order
        int moved;
        const char* order; // the tracks as the race file keeps them
    };
    const Case cases[] = {
        {"FirstOfThree", {0, 2, 3}, 0, "0 2 3"},
        {"MiddleOfThree", {0, 2, 3}, 2, "0 2 3"},
        {"LastOfThree", {0, 2, 3}, 3, "0 2 3"},
        {"Alone", {2}, 2, "2"},
    };
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& source = *program.listBeforeUp();
    DualTimerItemsListModelEx& destination = *program.listAfterUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused move of the case before leaves its markers in the source, so the list has to
        // be emptied first.
        ASSERT_TRUE(source.clear());
        // The markers are made as arrived, which is not the state insert() gave from a map. The
        // check of IsArrived below thus tells the old marker put back from a fresh one.
        for (int track : c.tracks)
            source.addItem(track, true);
        // The trigger aborts just the inserts with the destination's QueueIndex. Storing in the
        // source still works, which the way back may need. It is dropped after each move because
        // the next case creates it again under the same name.
        exec(QStringLiteral("CREATE TRIGGER refuseAfterUp BEFORE INSERT ON DualTimerItems WHEN NEW.QueueIndex = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'full'); END")
                 .arg(int(DTEnum::AFTER_UP)));

        EXPECT_FALSE(source.moveItem(c.moved, destination, 70));

        exec(QStringLiteral("DROP TRIGGER refuseAfterUp"));
        std::vector<int> listed;
        for (const ItemPtr& item : source.getList())
            listed.push_back(int(item->ItemIndex()));
        EXPECT_EQ(listed, c.tracks);
        // Only the order of the tracks is compared, not their RowIndex values, so putting a marker
        // back may give it another number as long as it sorts into its old place.
        EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(ItemIndex, ' ') FROM (SELECT ItemIndex FROM "
                                                 "DualTimerItems WHERE QueueIndex = %1 ORDER BY RowIndex)")
                                      .arg(int(DTEnum::BEFORE_UP))),
                  c.order);
        const ItemPtr kept = source.getFromItemIndex(c.moved);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->IsArrived());
        EXPECT_TRUE(destination.getList().isEmpty());
        EXPECT_EQ(storedRows(DTEnum::AFTER_UP), "");
    }
}

// One write through the model. The column and the stored text matter only for an accepted role.
// The roles are written as plain numbers counted from Qt::UserRole (256), so renumbering them in
// the model makes these cases fail.
struct SetDataCase
{
    const char* name;
    int role;
    QVariant value;
    bool accepted;
    const char* column;
    const char* stored;
};

class DualTimerSetData : public DualTimerMarkers, public ::testing::WithParamInterface<SetDataCase>
{
};

TEST_P(DualTimerSetData, EachRoleIsStoredAndIndexIsRefused)
{
    const SetDataCase& c = GetParam();
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeUp();
    list.addItem(2, false);
    // The whole row is kept as text, so a refused write that changed some other column would be
    // noticed as well.
    const std::string before = sqlite3(path(), QStringLiteral("SELECT * FROM DualTimerItems"));

    EXPECT_EQ(list.setData(list.index(0), c.value, c.role), c.accepted);

    if (!c.accepted) {
        EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT * FROM DualTimerItems")), before);
        return;
    }
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT %1 FROM DualTimerItems").arg(QLatin1String(c.column))), c.stored);
    // A bool QVariant turns into "true" as text while SQLite holds 1, so it goes through int first
    // to be comparable with the stored value.
    const QVariant shown = list.data(list.index(0), c.role);
    EXPECT_EQ((shown.userType() == QMetaType::Bool ? QString::number(int(shown.toBool())) : shown.toString())
                  .toStdString(),
              c.stored);
}

// The values are converted to the column's type: the text "12" is stored as 12 and "true" as 1. A
// text that is no number is still accepted and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Roles, DualTimerSetData,
    ::testing::Values(SetDataCase{"Index", 256, QVariant(4), false, "", ""},
                      SetDataCase{"OutsideTheTable", 300, QVariant(4), false, "", ""},
                      SetDataCase{"QueueIndex", 258, QVariant(2), true, "QueueIndex", "2"},
                      SetDataCase{"RowIndex", 259, QVariant(QStringLiteral("12")), true, "RowIndex", "12"},
                      SetDataCase{"ItemIndex", 260, QVariant(3), true, "ItemIndex", "3"},
                      SetDataCase{"StartTimerValue", 261, QVariant(150), true, "StartTimerValue", "150"},
                      SetDataCase{"TimerValueNotANumber", 262, QVariant(QStringLiteral("x")), true, "TimerValue", "0"},
                      SetDataCase{"TimerValue", 262, QVariant(40), true, "TimerValue", "40"},
                      SetDataCase{"IsArrived", 263, QVariant(QStringLiteral("true")), true, "IsArrived", "1"}),
    [](const auto& param) { return std::string(param.param.name); });

// setTimerValue() changes only the marker in memory, unlike setData() with the TimerValue role,
// which writes the file. The rows 1 and -1 lie outside the list of one marker and must be ignored
// without touching row 0.
TEST_F(DualTimerMarkers, TheCountdownInMemoryIsNeitherStoredNorAnnounced)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeUp();
    list.addItem(0, false);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    list.setTimerValue(0, 42);
    list.setTimerValue(1, 43);
    list.setTimerValue(-1, 44);

    EXPECT_EQ(list.get(0)->TimerValue(), 42);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT TimerValue FROM DualTimerItems")), "0");
    EXPECT_EQ(changed.count(), 0);
}

// A colour code with the letter and the picture expected for it. An invalid QVariant stands for a
// track that is missing from the colour map.
struct ColorCase
{
    const char* name;
    QVariant code;
    const char* text;
    const char* image;
};

class DualTimerColors : public DualTimerMarkers, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(DualTimerColors, TheMarkerShowsItsTracksColourOrItsBib)
{
    const ColorCase& c = GetParam();
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeUp();
    // The colour map is keyed by the marker's track as text, counted from 0, so "1" belongs to the
    // marker added for track 1.
    QVariantMap colors;
    if (c.code.isValid())
        colors.insert(QStringLiteral("1"), c.code);
    program.setTrackColor(colors);
    list.addItem(1, false);
    const QModelIndex row = list.index(0);

    EXPECT_EQ(list.data(row, DualTimerItemsListModelEx::TextRole).toString().toStdString(), c.text);
    EXPECT_EQ(list.data(row, DualTimerItemsListModelEx::ImageRole).toString().toStdString(), c.image);
    // A track without colour is entered without value.
    EXPECT_TRUE(program.trackColor().contains(QStringLiteral("1")));

    // With the bib in the flag the text is the track's bib.
    program.setIsUseBibNumberInFlag(true);
    // The track has no bib yet, so the text is empty and does not fall back to the colour's
    // letter.
    EXPECT_EQ(list.data(row, DualTimerItemsListModelEx::TextRole).toString(), QString());
    // The worker counts tracks from 1 and the markers from 0, so the marker of track 1 shows the
    // bib of the worker's track 2.
    program.dualTimerThread()->setCurrentBibNumber(2, 17);
    EXPECT_EQ(list.data(row, DualTimerItemsListModelEx::TextRole).toString(), QStringLiteral("17"));
    EXPECT_EQ(list.data(row, DualTimerItemsListModelEx::ImageRole).toString().toStdString(), c.image);
    EXPECT_FALSE(list.data(list.index(0).sibling(3, 0), DualTimerItemsListModelEx::TextRole).isValid());
}

// The codes 1 to 5 have a letter and a picture. A missing code, 0, and values on either side of
// the range give empty texts.
INSTANTIATE_TEST_SUITE_P(Codes, DualTimerColors,
                         ::testing::Values(ColorCase{"None", QVariant(), "", ""}, ColorCase{"NoColor", 0, "", ""},
                                           ColorCase{"Red", 1, "R", "rosso.png"},
                                           ColorCase{"Blue", 2, "B", "blu.png"},
                                           ColorCase{"White", 3, "W", "bianco.png"},
                                           ColorCase{"Green", 4, "G", "verde.png"},
                                           ColorCase{"Yellow", 5, "Y", "giallo.png"},
                                           ColorCase{"Above", 6, "", ""}, ColorCase{"Negative", -1, "", ""}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each marker keeps the start value it was made with. The first two are made with 0, so 0/0 gives
// NaN and the later 5 gives an infinite share; raising the time to 2 does not change them. The
// third starts from 20 and has 5 left: (20 - 5) / 20 = 0.75.
TEST_F(DualTimerMarkers, TheCountdownShareIsThePlainQuotient)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeUp();
    program.setTimeLapBlocked(0);
    list.addItem(0, false);
    list.addItem(1, false);
    list.setTimerValue(1, 5);
    program.setTimeLapBlocked(2);
    list.addItem(2, false);
    list.setTimerValue(2, 5);

    EXPECT_TRUE(std::isnan(list.data(list.index(0), DualTimerItemsListModelEx::PercTimerValueRole).toDouble()));
    EXPECT_TRUE(std::isinf(list.data(list.index(1), DualTimerItemsListModelEx::PercTimerValueRole).toDouble()));
    EXPECT_DOUBLE_EQ(list.data(list.index(2), DualTimerItemsListModelEx::PercTimerValueRole).toDouble(), 0.75);
}

TEST_F(DualTimerMarkers, TheListTextParsesBackAndNothingIsSentWithoutAnActiveLink)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listAfterDown();

    QString type;
    QString section;
    QString id;
    QJsonArray data;
    ASSERT_TRUE(UI::Utils::parseJsonData(list.convertToJSonString(false), type, section, id, data));
    EXPECT_EQ(type, QStringLiteral("DualTimerItems"));
    EXPECT_TRUE(section.isEmpty());
    // 36 characters are the length of a UUID with its hyphens and without braces.
    EXPECT_EQ(id.size(), 36);
    EXPECT_TRUE(data.isEmpty());

    list.addItem(3, true);
    const QString framed = list.convertToJSonString(true);
    // The framed form puts a tab before the JSON text and the character 0x02 after it. Both have
    // to be cut off, hence mid(1, size - 2), before the text can be parsed.
    ASSERT_TRUE(framed.startsWith(QLatin1Char('\t')));
    ASSERT_TRUE(framed.endsWith(QChar(0x02)));
    const QJsonObject message = QJsonDocument::fromJson(framed.mid(1, framed.size() - 2).toUtf8()).object();
    const QJsonObject item = message.value(QStringLiteral("Data")).toArray().at(0).toObject();
    EXPECT_EQ(item.value(QStringLiteral("idDualTimerItem")).toString(), list.get(0)->Key());
    EXPECT_EQ(item.value(QStringLiteral("ItemIndex")).toInt(), 3);
    EXPECT_EQ(item.value(QStringLiteral("QueueIndex")).toInt(), 3);
    EXPECT_EQ(item.value(QStringLiteral("RowIndex")).toInt(), 1);
    EXPECT_TRUE(item.value(QStringLiteral("IsArrived")).toBool());
    // The time was not set in this test, so the default of 10 applies and gives 100.
    EXPECT_EQ(item.value(QStringLiteral("StartTimerValue")).toInt(), 100);
    EXPECT_EQ(item.value(QStringLiteral("TimerValue")).toInt(), 0);
    EXPECT_FALSE(item.contains(QStringLiteral("idRace")));

    QSignalSpy sent(&list, &DualTimerItemsListModelEx::netDataReady);
    ASSERT_TRUE(race().net());
    // The race has a link object that is merely not active; the unlinked list below covers the
    // case without a race.
    ASSERT_FALSE(race().net()->isActive());
    list.sendNetData();
    // A list of no race has no link.
    DualTimerItemsListModelEx unlinked(nullptr, DTEnum::AFTER_DOWN, nullptr);
    QSignalSpy unlinkedSent(&unlinked, &DualTimerItemsListModelEx::netDataReady);
    unlinked.sendNetData();
    // A signal that was queued for later would be delivered here, so the zero counts also cover a
    // delayed sending.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(unlinkedSent.count(), 0);
}

// A worker thread makes and drops markers through the cross-thread
// operations while the list's thread runs its event loop under a model
// tester; the race file and the list agree afterwards.
TEST_F(DualTimerMarkers, TheWorkersMarkerChangesReachTheListsThreadWhole)
{
    PrgDualTimer& program = openWithWorker();
    DualTimerItemsListModelEx& list = *program.listBeforeUp();
    // The tester follows the model's signals and ends the test at the first change that was
    // announced wrongly, for instance a row count that does not fit the announced rows.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::atomic<bool> done{false};
    std::thread worker([&list, &done] {
        for (int i = 0; i < 1000; ++i) {
            // The track runs through 4 values, the operation through 3 and the row through 5, so
            // the combinations keep changing and include duplicates, missing tracks and rows past
            // the end.
            const int track = i % 4;
            switch (i % 3) {
            case 0: list.addItem(track, false); break;
            case 1: list.insertItem(i % 5, track, i % 2 == 0); break;
            default: list.removeItem((i + 1) % 4); break;
            }
        }
        done = true;
    });
    // The event loop must keep turning while the worker runs. A plain join here would leave the
    // list's thread unable to take part in the changes.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    // Whatever the worker left in the queue at its end is delivered before the list is compared.
    QCoreApplication::processEvents();

    // The list's rows are the stored rows, in RowIndex order.
    EXPECT_EQ(listedRows(list), storedRows(DTEnum::BEFORE_UP));
    // The last step, i = 999, is an add because 999 % 3 is 0, and it is for track 999 % 4 = 3. At
    // least that marker must be there, so the comparison above cannot pass on two empty texts.
    EXPECT_FALSE(listedRows(list).empty());
    // markersInFile() counts the rows of the file, so this also shows that no marker was left in
    // another list.
    EXPECT_EQ(std::to_string(list.rowCount()), markersInFile());
}

} // namespace dualtimer_markers_test
} // namespace Kx::Qiv3::Test
