#include "rankingfixture.h"

#include "../racedata/roletable.h"

#include <QSignalSpy>

#include <chrono>
#include <future>

namespace Kx::Qiv3::Test {
namespace {

using Model = UI::RankingsListModelEx;

// A value as the user interface may hand it: inside a second QVariant.
QVariant wrapped(const QVariant& value)
{
    return QVariant(qMetaTypeId<QVariant>(), &value);
}

// The ranking-page model of a race whose athletes are stored in the race
// file; the rows are computed from events.
class RankingRolesTest : public RankingRaceTest
{
protected:
    struct AthleteTexts
    {
        QVariant surname, name, auxiliaryName, nation, sex, birthDate, category, groupName, club, notes;
    };

    void storeAthlete(qint64 bib, const AthleteTexts& a)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, AuxiliaryName, "
                            "Nation, Sex, BirthDate, Category, GroupName, Club, Notes) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, a.surname, a.name, a.auxiliaryName, a.nation, a.sex,
              a.birthDate, a.category, a.groupName, a.club, a.notes});
    }

    QVariant value(int row, int role) const { return ranking->data(ranking->index(row), role); }
    QVariant businessValue(int row, int role) const
    {
        return ranking->Biz::RankingsListModel::data(ranking->index(row), role);
    }
    bool edit(int row, const QVariant& value, int role) { return ranking->setData(ranking->index(row), value, role); }

    // Every ranking row of the race file, for comparing before and after.
    static std::string storedRankings()
    {
        return scalar(QStringLiteral(
                          "SELECT group_concat(r, ';') FROM (SELECT idRanking || ',' || ifnull(idRankingSet, '-') "
                          "|| ',' || BibNumber || ',' || Run || ',' || LogicalChannel || ',' || ifnull(Heat, '-') "
                          "|| ',' || ifnull(Sex, '-') || ',' || Lap || ',' || Penalty || ',' || NetTime || ',' "
                          "|| RankingFlag AS r FROM Rankings ORDER BY idRanking)"))
            .toString()
            .toStdString();
    }

    // A NULL reads as an invalid value.
    static QVariant storedColumn(const QVariant& idRanking, const QString& column)
    {
        const QVariant stored =
            scalar(QStringLiteral("SELECT %1 FROM Rankings WHERE idRanking = ?").arg(column), {idRanking});
        return stored.isNull() ? QVariant() : stored;
    }

    // Another thread can take the list lock, so nothing was left locked. A
    // lock left held hangs the test here.
    bool listLockIsFree()
    {
        Model* model = ranking.get();
        auto taken = std::async(std::launch::async, [model] {
            model->lock();
            model->unlock();
        });
        return taken.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
};

TEST_F(RankingRolesTest, RolesOfARankedRowWithItsAthlete)
{
    storeAthlete(8, {"Rossi", "Anna", "Annie", "ITA", "F", "2001-02-03", "U23", "Team A", "Club 8", "note"});
    finish(7, 10.0);
    finish(8, 12.5, penalised(2));
    ranking->refreshAthleteTable();
    ASSERT_EQ(ranked(), "7:1 | 8:2/pen 2");
    const Model::RankingPtr row = ranking->at(1);

    expectRoles(*ranking, 1,
                {
                    {256, "Index", 2},
                    {257, "idRanking", row->idRanking()},
                    {258, "idRankingSet", ranking->idRankingSet()},
                    {259, "BibNumber", qlonglong(8)},
                    {260, "Run", qlonglong(1)},
                    {261, "LogicalChannel", qlonglong(StopChannel)},
                    {262, "Heat", qlonglong(1)},
                    // The row's sex and category are read through 361 and 363.
                    {263, "", QVariant()},
                    {264, "", QVariant()},
                    {265, "Challenge", QVariant()},
                    {266, "RankingGroup", QVariant()},
                    {267, "Lap", qlonglong(0)},
                    {268, "Penalty", 2.0},
                    {269, "NetTime", qlonglong(12.5 * Second)},
                    {270, "EventTime", QVariant()},
                    {271, "EventIndex", qlonglong(3)},
                    {272, "RankingFlag", qlonglong(0)},
                    {273, "Flag", qlonglong(Flags::STOP_BIT_FLAG)},
                    {274, "RankingPenalty", QVariant()},
                    {275, "RankingNetTime", QVariant()},
                    {356, "RankingPosition", 2},
                    {357, "Surname", "Rossi"},
                    {358, "Name", "Anna"},
                    {359, "AuxiliaryName", "Annie"},
                    {360, "Nation", "ITA"},
                    {361, "Sex", "F"},
                    {362, "BirthDate", "2001-02-03"},
                    {363, "Category", "U23"},
                    {364, "AthleteGroupName", "Team A"},
                    {365, "GroupName", QVariant()},
                    {366, "Club", "Club 8"},
                    {367, "Notes", "note"},
                    {368, "TimeGap", qlonglong(2.5 * Second)},
                    {369, "PenaltyGap", 2.0},
                });

    // The leader has no athlete: empty texts, no birth date, empty gaps.
    expectRoles(*ranking, 0,
                {
                    {356, "RankingPosition", 1},
                    {357, "Surname", QString()},
                    {361, "Sex", QString()},
                    {362, "BirthDate", QVariant()},
                    {363, "Category", QString()},
                    {364, "AthleteGroupName", QString()},
                    {367, "Notes", QString()},
                    {368, "TimeGap", QString()},
                    {369, "PenaltyGap", QString()},
                });
}

// The business list shows every column as stored, the run unfolded, and
// names each role once; the user-interface list adds its own.
TEST_F(RankingRolesTest, BusinessRolesShowEveryColumnAsStored)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    ASSERT_TRUE(edit(0, "M", 263));
    ASSERT_TRUE(edit(0, "Elite", 264));
    ASSERT_TRUE(edit(0, 4, 274));
    const Model::RankingPtr row = ranking->at(0);

    const QHash<int, QByteArray> business = ranking->Biz::RankingsListModel::roleNames();
    const std::pair<int, QVariant> cases[] = {
        {263, "M"}, {264, "Elite"}, {270, row->EventTime()}, {274, 4.0}, {275, qlonglong(10 * Second)}, {356, {}},
    };
    for (const auto& [role, expected] : cases) {
        SCOPED_TRACE(role);
        EXPECT_EQ(roleText(businessValue(0, role)), roleText(expected));
    }
    EXPECT_EQ(business.value(263), "Sex");
    EXPECT_EQ(business.value(264), "Category");
    EXPECT_FALSE(business.contains(356));

    // The user-interface list: one role per name, "Sex" and "Category" the
    // row's or athlete's.
    const QHash<int, QByteArray> names = ranking->roleNames();
    EXPECT_EQ(names.keys(QByteArray("Sex")), QList<int>{Model::SexRole});
    EXPECT_EQ(names.keys(QByteArray("Category")), QList<int>{Model::CategoryRole});
    EXPECT_EQ(names.value(275), "RankingNetTime");
    EXPECT_EQ(value(0, 361), QVariant("M"));
}

TEST_F(RankingRolesTest, RowsOutsideTheListAndUnknownRolesAreInvalid)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    EXPECT_FALSE(value(-1, 259).isValid());
    EXPECT_FALSE(value(ranking->rowCount(), 259).isValid());
    EXPECT_FALSE(ranking->data(QModelIndex(), 259).isValid());
    for (const int role : {int(Qt::DisplayRole), 255, 276, 300, 355, 370}) {
        SCOPED_TRACE(role);
        EXPECT_FALSE(value(0, role).isValid());
    }
}

// The gap of a row is to the nearest row above it that ranks first: the
// leader of its own block.
TEST_F(RankingRolesTest, GapsAreToTheLeaderOfTheRowsBlock)
{
    race->setRankType(Qiv3Enum::COMPETITION);
    finish(1, 10.0);
    finish(2, 10.0);
    finish(3, 13.0, penalised(2));
    ASSERT_EQ(ranked(), "1:1 | 2:1 | 3:3/pen 2");
    EXPECT_EQ(value(2, Model::TimeGapRole), QVariant(qlonglong(3 * Second)));
    EXPECT_EQ(value(2, Model::PenaltyGapRole), QVariant(2.0));
    // Both leaders show no gap; the third row measures from the second,
    // the nearer of the two (its time is changed without ranking anew).
    ASSERT_TRUE(edit(1, qlonglong(510000), 269));
    EXPECT_EQ(value(0, Model::TimeGapRole), QVariant(QString()));
    EXPECT_EQ(value(1, Model::TimeGapRole), QVariant(QString()));
    EXPECT_EQ(value(2, Model::TimeGapRole), QVariant(qlonglong(140000)));

    // A page of the ranking that cuts the leader off: no row to measure
    // from.
    race->setRankType(Qiv3Enum::ORDINAL);
    ranking->setRankLimit(10);
    ranking->setRankOffset(1);
    ASSERT_EQ(ranked(), "2:2 | 3:3/pen 2");
    for (const int role : {int(Model::TimeGapRole), int(Model::PenaltyGapRole)}) {
        SCOPED_TRACE(role);
        EXPECT_FALSE(value(0, role).isValid());
        EXPECT_FALSE(value(1, role).isValid());
    }
}

// Every group ranked apart: each group's block has its own leader, and
// the group name is the group of the row's run.
TEST_F(RankingRolesTest, EachGroupBlockHasItsLeaderAndName)
{
    storeGroupRanges(*race, {{1, 0, 1, 9}, {1, 1, 10, 19}});
    finish(1, 10.0);
    finish(2, 11.0);
    finish(11, 12.0);
    finish(12, 14.0);
    ranking->setRankGroup(QVariant(-1));
    ASSERT_EQ(ranked(), "1:1/g 0 | 2:2/g 0 | 11:1/g 1 | 12:2/g 1");
    const std::pair<int, QVariant> expected[] = {
        {1, qlonglong(1 * Second)}, {2, QString()}, {3, qlonglong(2 * Second)}};
    for (const auto& [row, gap] : expected) {
        SCOPED_TRACE(row);
        EXPECT_EQ(value(row, Model::TimeGapRole), gap);
    }
    EXPECT_EQ(value(0, Model::GroupNameRole), QVariant("Group 1"));
    EXPECT_EQ(value(3, Model::GroupNameRole), QVariant("Group 2"));
}

TEST_F(RankingRolesTest, RowsOwnSexAndCategoryComeBeforeTheAthletes)
{
    AthleteTexts athlete;
    athlete.sex = "M";
    athlete.category = "Senior";
    storeAthlete(7, athlete);
    finish(7, 10.0);
    ranking->refreshAthleteTable();
    ASSERT_EQ(ranked(), "7:1");
    struct Case
    {
        int rowRole;
        QVariant rowValue;
        int role;
        QVariant shown;
    };
    const Case cases[] = {
        {263, "F", Model::SexRole, "F"},
        {263, QVariant(), Model::SexRole, "M"},
        {264, "Junior", Model::CategoryRole, "Junior"},
        {264, QVariant(), Model::CategoryRole, "Senior"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowValue.toString().toStdString());
        ASSERT_TRUE(edit(0, c.rowValue, c.rowRole));
        EXPECT_EQ(value(0, c.role), c.shown);
    }
}

// A second-phase run shows its first phase in show jumping, while the
// group is that of the stored run.
TEST_F(RankingRolesTest, SecondPhaseRunShowsItsFirstPhaseInShowJumping)
{
    storeGroupRanges(*race, {{103, 0, 1, 9}, {103, 1, 10, 19}});
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    ASSERT_TRUE(edit(0, 103, 260));
    ASSERT_TRUE(edit(0, 1, 266));
    EXPECT_EQ(value(0, 260), QVariant(qlonglong(103)));
    race->setProgramType(UI::RaceParameters::ShowJumpingProgram);
    EXPECT_EQ(value(0, 260), QVariant(qlonglong(4)));
    EXPECT_EQ(businessValue(0, 260), QVariant(qlonglong(103)));
    EXPECT_EQ(value(0, Model::GroupNameRole), QVariant("Group 2"));
}

// An edit converts the value as its column takes it, stores the row at
// once and announces the row; a null value empties an optional column.
TEST_F(RankingRolesTest, EditingAColumnStoresTheRow)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    const QVariant id = ranking->at(0)->idRanking();
    struct Case
    {
        int role;
        QVariant written;
        QVariant shown;
        QString column;
        QVariant stored;
    };
    const Case cases[] = {
        {259, "12", qlonglong(12), "BibNumber", qlonglong(12)},
        {262, QVariant(), QVariant(), "Heat", QVariant()},
        {263, 5, QVariant(), "Sex", "5"},
        {268, "1.5", 1.5, "Penalty", 1.5},
        {271, QVariant(QVariant::LongLong), QVariant(), "EventIndex", QVariant()},
        {272, 16, qlonglong(16), "RankingFlag", qlonglong(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        QSignalSpy changed(ranking.get(), &QAbstractItemModel::dataChanged);
        ASSERT_TRUE(edit(0, c.written, c.role));
        EXPECT_EQ(roleText(value(0, c.role)), roleText(c.shown));
        EXPECT_EQ(roleText(storedColumn(id, c.column)), roleText(c.stored));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), ranking->index(0));
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), ranking->index(0));
        EXPECT_TRUE(changed.at(0).at(2).value<QVector<int>>().isEmpty());
    }
    // The rank the listing gave stays with the edited row.
    EXPECT_EQ(value(0, Model::RankingPositionRole), QVariant(1));
}

TEST_F(RankingRolesTest, EditsOfOtherRolesAreRefused)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    const std::string before = storedRankings();
    const Model::RankingPtr row = ranking->at(0);
    for (const int role : {int(Qt::EditRole), 256, 276, 300, int(Model::RankingPositionRole), int(Model::SexRole),
                           int(Model::TimeGapRole)}) {
        SCOPED_TRACE(role);
        QSignalSpy changed(ranking.get(), &QAbstractItemModel::dataChanged);
        EXPECT_FALSE(edit(0, 99, role));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_TRUE(listLockIsFree());
    }
    EXPECT_FALSE(edit(-1, 99, 259));
    EXPECT_FALSE(edit(1, 99, 259));
    EXPECT_EQ(ranking->at(0), row);
    EXPECT_EQ(storedRankings(), before);
}

// A refusal of the race file loses nothing: the row shows what is stored.
TEST_F(RankingRolesTest, RefusedStoreKeepsTheRowAsStored)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    const std::string before = storedRankings();
    exec(QStringLiteral("CREATE TRIGGER refuse_ranking_update BEFORE UPDATE ON Rankings "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuse_ranking_insert BEFORE INSERT ON Rankings "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(edit(0, 12, 259));
    EXPECT_EQ(value(0, 259), QVariant(qlonglong(7)));
    EXPECT_TRUE(listLockIsFree());
    EXPECT_FALSE(ranking->addQmlObject({{"BibNumber", 8}}));
    EXPECT_FALSE(ranking->updateQmlObject({{"idRanking", ranking->at(0)->idRanking()}, {"BibNumber", 9}}));
    EXPECT_EQ(ranking->rowCount(), 1);
    EXPECT_EQ(value(0, 259), QVariant(qlonglong(7)));
    EXPECT_EQ(storedRankings(), before);
}

TEST_F(RankingRolesTest, AddedRowTakesTheMapsColumns)
{
    ASSERT_TRUE(ranking->addQmlObject({}));
    ASSERT_EQ(ranking->rowCount(), 1);
    // Every column at its default; the row gets a key so that it can be
    // found again, and the model's set, to which the race file holds it.
    const Model::RankingPtr empty = ranking->at(0);
    EXPECT_FALSE(empty->idRanking().toString().isEmpty());
    EXPECT_EQ(empty->idRankingSet(), ranking->idRankingSet());
    EXPECT_EQ(empty->BibNumber(), 0);
    EXPECT_EQ(empty->Heat(), boost::none);
    EXPECT_FALSE(empty->Sex());
    EXPECT_EQ(empty->NetTime(), 0);
    EXPECT_EQ(storedColumn(empty->idRanking(), "BibNumber"), QVariant(qlonglong(0)));

    const QVariantMap map{
        {"idRankingSet", "other-set"},
        {"BibNumber", wrapped(12)},
        {"Run", "not a number"},
        {"Heat", QVariant()},
        {"Challenge", "3"},
        {"Sex", "F"},
        {"Penalty", "2.5"},
        {"NetTime", qlonglong(10 * Second)},
        {"NoSuchColumn", 1},
    };
    ASSERT_TRUE(ranking->addQmlObject(map));
    ASSERT_EQ(ranking->rowCount(), 2);
    const Model::RankingPtr added = ranking->at(1);
    EXPECT_EQ(added->idRankingSet(), QVariant("other-set"));
    EXPECT_EQ(added->BibNumber(), 12);
    EXPECT_EQ(added->Run(), 0);
    EXPECT_EQ(added->Heat(), boost::optional<qint64>(0));
    EXPECT_EQ(added->Challenge(), boost::optional<qint64>(3));
    EXPECT_EQ(added->Sex().value_or(QString()), "F");
    EXPECT_EQ(added->Penalty(), 2.5);
    EXPECT_EQ(storedColumn(added->idRanking(), "Heat"), QVariant(qlonglong(0)));
    EXPECT_EQ(storedColumn(added->idRanking(), "NetTime"), QVariant(qlonglong(10 * Second)));
}

// Only a row the model shows is changed: an unknown key, and a stored row
// of another channel of the set, are refused and the race file is left as
// it was.
TEST_F(RankingRolesTest, UpdateChangesOnlyAShownRow)
{
    finish(7, 10.0);
    ASSERT_EQ(ranked(), "7:1");
    ASSERT_TRUE(ranking->addQmlObject({{"idRanking", "lap-row"},
                                       {"idRankingSet", ranking->idRankingSet()},
                                       {"BibNumber", 7},
                                       {"LogicalChannel", 1}}));
    ASSERT_TRUE(ranking->refresh());
    ASSERT_EQ(ranking->rowCount(), 1);
    const std::string before = storedRankings();
    EXPECT_FALSE(ranking->updateQmlObject({{"idRanking", "no-such-row"}, {"BibNumber", 9}}));
    EXPECT_FALSE(ranking->updateQmlObject({{"BibNumber", 9}}));
    EXPECT_FALSE(ranking->updateQmlObject({{"idRanking", "lap-row"}, {"BibNumber", 9}}));
    EXPECT_EQ(storedRankings(), before);

    const QVariant id = ranking->at(0)->idRanking();
    QSignalSpy changed(ranking.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(ranking->updateQmlObject({{"idRanking", wrapped(id)}, {"Heat", QVariant()}, {"Lap", 2}}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ranking->at(0)->Heat(), boost::optional<qint64>(0));
    EXPECT_EQ(value(0, 267), QVariant(qlonglong(2)));
    EXPECT_EQ(storedColumn(id, "Lap"), QVariant(qlonglong(2)));
    EXPECT_EQ(ranking->at(0)->NetTime(), 10 * Second);
}

} // namespace
} // namespace Kx::Qiv3::Test
