// The races and configurations models over a real race database.

#include "bizfixture.h"

#include "biz/configurationslistmodelex.h"
#include "biz/racesbiz.h"
#include "biz/raceslistmodel.h"
#include "biz/raceslistmodelex.h"

#include <QThread>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Biz::RacesListModel;

namespace {

class RacesModelTest : public MappingTest
{
protected:
    // Asks the database directly, past the model. The column name is put into the text because a
    // placeholder can stand only for a value; the key is bound.
    QVariant stored(const QString& column, const QString& idRace) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM Races WHERE idRace = ?").arg(column), {idRace});
    }
};

TEST_F(RacesModelTest, ShowsEveryFieldOfARaceUnderItsRole)
{
    const auto race = newRace("Downhill");
    race->setCategory(QStringLiteral("Juniors"));
    race->setRaceDate(QDateTime(QDate(2026, 2, 2), QTime(10, 0)));
    // The race must be stored before the model is built, since the test never calls refresh.
    Biz::RacesBiz().add(race);
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);

    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(RacesListModel::IndexRole), 1);
    EXPECT_EQ(row.data(RacesListModel::IdRaceRole).toString(), race->Key());
    EXPECT_EQ(row.data(RacesListModel::CategoryRole), "Juniors");
    EXPECT_EQ(row.data(RacesListModel::RaceNameRole), "Downhill");
    EXPECT_EQ(row.data(RacesListModel::RaceDateRole).toDateTime(), QDateTime(QDate(2026, 2, 2), QTime(10, 0)));
    // Sex was never set, and an unset field gives an invalid value, not an empty string.
    EXPECT_FALSE(row.data(RacesListModel::SexRole).isValid());
    EXPECT_EQ(row.data(RacesListModel::IdConfigurationRole), "SI_AS");
    EXPECT_FALSE(model.index(1).data(RacesListModel::RaceNameRole).isValid());
    EXPECT_EQ(model.roleNames().value(RacesListModel::IdConfigurationRole), "idConfiguration");
}

// A reader on another thread may hold the row's entity: the change is made
// on a copy that takes the row, and the held entity stays whole as it was.
TEST_F(RacesModelTest, SetDataPutsAChangedCopyInTheRowAndLeavesAHeldEntityAlone)
{
    Biz::RacesBiz().add(newRace("Downhill"));
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    // Keeps the entity of row 0 alive, as a reader on another thread would, while two fields of
    // the row change.
    const EntityPtr<Race> held = model.at(0);
    ASSERT_TRUE(held);

    EXPECT_TRUE(model.setData(model.index(0), "Super G", RacesListModel::RaceNameRole));
    EXPECT_TRUE(model.setData(model.index(0), "Juniors", RacesListModel::CategoryRole));

    EXPECT_EQ(held->RaceName().toStdString(), "Downhill");
    EXPECT_FALSE(held->Category());
    const EntityPtr<Race> shown = model.at(0);
    ASSERT_TRUE(shown);
    // A different object under the same key: the row was given a new entity, and the held one was
    // not edited.
    EXPECT_NE(shown, held);
    EXPECT_EQ(shown->Key(), held->Key());
    EXPECT_EQ(shown->RaceName().toStdString(), "Super G");
    EXPECT_EQ(model.index(0).data(RacesListModel::CategoryRole), "Juniors");
    EXPECT_EQ(stored("RaceName", held->Key()), "Super G");
    // The copy takes the place of the old entity and is not added beside it.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(RacesModelTest, SetDataStoresTheFieldAndANullValueClearsIt)
{
    const auto race = newRace("Downhill");
    race->setCategory(QStringLiteral("Juniors"));
    race->setRaceDate(QDateTime(QDate(2026, 2, 2), QTime(10, 0)));
    Biz::RacesBiz().add(race);
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);

    // An invalid QVariant means no value: the column becomes NULL in the database, and the role
    // then gives an invalid value too.
    EXPECT_TRUE(model.setData(model.index(0), QVariant(), RacesListModel::CategoryRole));
    EXPECT_TRUE(model.setData(model.index(0), QVariant(), RacesListModel::RaceDateRole));
    EXPECT_TRUE(model.setData(model.index(0), "Super G", RacesListModel::RaceNameRole));
    EXPECT_TRUE(stored("Category", race->Key()).isNull());
    EXPECT_TRUE(stored("RaceDate", race->Key()).isNull());
    EXPECT_EQ(stored("RaceName", race->Key()), "Super G");
    EXPECT_FALSE(model.index(0).data(RacesListModel::CategoryRole).isValid());

    // The "Index" role is not written, and the lock stays free: a refresh
    // from another thread goes through.
    EXPECT_FALSE(model.setData(model.index(0), 7, RacesListModel::IndexRole));
    // Only row 0 exists, so this index is invalid and the write is refused.
    EXPECT_FALSE(model.setData(model.index(3), "X", RacesListModel::RaceNameRole));
    bool refreshed = false;
    QThread* worker = QThread::create([&] {
        refreshed = model.refresh();
        // A database connection in Qt belongs to the thread that opened it, so the worker drops
        // its own before it ends.
        Dal_QxORM::removeDatabaseByThread();
    });
    worker->start();
    // The time limit turns a lock that was never released into a failed check instead of an
    // endless wait. After the wait the flag can be read without a race.
    EXPECT_TRUE(worker->wait(5000));
    delete worker;
    // The refresh ran on the worker, so its posted changes must be handled here before the row is
    // read.
    processPostedEvents();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(model.index(0).data(RacesListModel::RaceNameRole), "Super G");
}

TEST_F(RacesModelTest, RacesAreAddedAndUpdatedFromMaps)
{
    RacesListModel model(nullptr, {}, true);
    CheckedModel checked(&model);

    ASSERT_TRUE(model.addQmlObject({{"RaceName", "Giant slalom"}, {"idConfiguration", "SI_AS"}}));
    const QString key = model.index(0).data(RacesListModel::IdRaceRole).toString();
    // The map names no key, so the model makes one. 36 characters is a UUID without braces: 32
    // digits and 4 hyphens.
    EXPECT_EQ(key.size(), 36);
    EXPECT_EQ(stored("RaceName", key), "Giant slalom");
    EXPECT_TRUE(stored("Category", key).isNull());

    // A map holding only the key is a valid update. Fields missing from the map keep their stored
    // values and are not cleared.
    EXPECT_TRUE(model.updateQmlObject({{"idRace", key}}));
    EXPECT_EQ(stored("RaceName", key), "Giant slalom");
    EXPECT_TRUE(model.updateQmlObject({{"idRace", key}, {"Place", "Bormio"}}));
    EXPECT_EQ(stored("Place", key), "Bormio");

    // No such race, or a configuration the database does not know: false,
    // nothing written.
    EXPECT_FALSE(model.updateQmlObject({{"idRace", newKey()}, {"Place", "Nowhere"}}));
    EXPECT_FALSE(model.addQmlObject({{"RaceName", "Orphan"}, {"idConfiguration", "XX_XX"}}));
    EXPECT_EQ(model.rowCount(), 1);
    // Counts in the database too, since a refused race could be absent from the model and still
    // have been written.
    EXPECT_EQ(scalar("SELECT count(*) FROM Races"), 1);
}

TEST_F(RacesModelTest, TheScreensModelListsRacesAndRefusesToOpenOneThatIsNotStored)
{
    UI::RacesListModelEx model;
    CheckedModel checked(&model);
    ASSERT_TRUE(model.addQmlObject({{"RaceName", "Downhill"}, {"idConfiguration", "SI_AS"}}, false));
    // The row is read only after a refresh, which brings in the race added above.
    ASSERT_TRUE(model.refresh());
    EXPECT_EQ(model.index(0).data(RacesListModel::RaceNameRole), "Downhill");
    EXPECT_FALSE(model.empty());

    // Starts capturing only now, so the filter below sees messages of the two failed loads and
    // nothing from the steps before.
    LogCapture log;
    EXPECT_FALSE(model.loadFromIdRace(QVariant(newKey())));
    EXPECT_FALSE(model.load({{"idRace", newKey()}}));
    const QStringList lines = log.messages().filter("****Exception****");
    // Two lines under one method name: load, given a map, also ends up in loadFromIdRace, and each
    // failure is logged once.
    EXPECT_EQ(lines.filter("Kx::Qiv3::UI::RacesListModelEx::loadFromIdRace").size(), 2);
}

TEST_F(RacesModelTest, ConfigurationsAreListedByProgram)
{
    UI::ConfigurationsListModelEx model;
    CheckedModel checked(&model);
    // The test stores no configurations itself; they come with the database. An empty list stops
    // the test here, before row 0 is read.
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_EQ(model.index(0).data(Biz::ConfigurationsListModel::IndexRole), 1);
    EXPECT_FALSE(model.index(0).data(Biz::ConfigurationsListModel::IdProgramRole).toString().isEmpty());

    const QVariantList swimming = model.listByProgram("SW", 0);
    ASSERT_FALSE(swimming.isEmpty());
    for (const QVariant& entry : swimming) {
        const QVariantMap map = entry.toMap();
        EXPECT_TRUE(map.value("idConfiguration").toString().startsWith("SW_"));
        EXPECT_FALSE(map.value("ConfigurationName").toString().isEmpty());
        // Each entry carries exactly the two fields checked above, so a field added to the map
        // fails here.
        EXPECT_EQ(map.size(), 2);
    }
    // An unknown program gives an empty list, not the full one.
    EXPECT_TRUE(model.listByProgram("ZZ", 0).isEmpty());
}

} // namespace
