/*
 * Checks the results list model on a race file: its record, what its roles show, how rows are
 * matched, changed and announced, and how rows are made from timing events. A fixture stores
 * athletes straight in the file and builds the model on the first call of its accessor, so a test
 * can prepare the race before that call. Rows are mostly hand-made records, found again by event
 * key, event object or plain fields; the later tests let the model derive them from events
 * instead. A second fixture sets up a swimming heat with a lane, a bib and a start that the tests
 * can alter afterwards. Signal spies are created after the first rows are in, so that their counts
 * cover just the step under test.
 */
#include "../events/timesfixture.h"

#include "core/datetime.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::Result;
using UI::ResultsListModel;
using Results = ResultsListModel;

// A result row of a bib, run and channel; keyed by its event when given.
Result resultRow(quint32 bib, quint32 run = 1, quint32 channel = Qiv3Enum::QSTOP, const EventPtr& event = {})
{
    Result row;
    row.bibNumber = bib;
    row.run = run;
    row.logicalChannel = channel;
    row.event = event;
    // A row without an event keeps an unset key, so matching it has to fall back on other fields;
    // several tests below rely on this.
    if (event)
        row.idEvent = event->idEvent();
    return row;
}

// Each call takes a fresh key, so two events made with equal arguments are still different events.
// The default time is tick 0, which counts as a time; an event without one needs boost::none.
EventPtr eventOf(qlonglong bib, qlonglong run = 1, qlonglong channel = Qiv3Enum::QSTOP,
                 const boost::optional<qint64>& ticks = qint64(0))
{
    auto event = EventPtr::create(newEventKey());
    event->setBibNumber(bib);
    event->setRun(run);
    event->setLogicalChannel(channel);
    event->setTicks(ticks);
    return event;
}

// Gives the bibs in row order, so that one comparison checks content, order and row count
// together.
QList<uint> bibsOf(const ResultsListModel& model)
{
    QList<uint> bibs;
    for (int row = 0; row < model.rowCount(); ++row)
        bibs.append(model.getResult(row)->bibNumber);
    return bibs;
}

// A race file with one race and its events model, athletes stored in the
// file, and the results model of the race, made when first asked for.
class ResultsTest : public TimesRaceTest
{
protected:
    // Writes to the table behind the model's back: a model that has already read the athletes
    // shows the new one only after refreshAthleteList(). Arguments left out are passed on as
    // invalid variants.
    void storeAthlete(qint64 bib, const QString& surname, const QVariant& name = QVariant(),
                      const QVariant& birthDate = QVariant(), const QVariant& club = QVariant())
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, BirthDate, Club) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, surname, name, birthDate, club});
    }

    // The thread of the first caller becomes the model's thread, so a test that uses worker
    // threads must call this itself before starting them.
    ResultsListModel& results()
    {
        if (!m_results)
            m_results = std::make_unique<ResultsListModel>(race.data());
        return *m_results;
    }

    QVariant value(int row, int role) { return results().data(results().index(row), role); }

    void fill(std::initializer_list<quint32> bibs)
    {
        for (quint32 bib : bibs)
            results().add(resultRow(bib));
    }

private:
    // Being a member of the derived fixture, the model is destroyed after TearDown has run but
    // before the members of the base fixtures.
    std::unique_ptr<ResultsListModel> m_results;
};

// --- The record ---

// Rows are replaced only when they differ, so every field counts, an
// optional by its presence, and the events by identity.
TEST(ResultRecord, DiffersInAnyFieldOptionalPresenceAndEventIdentity)
{
    // The base record has one time present (netTime) and one absent (lapTime), so that both
    // directions of a presence change can be tried.
    const EventPtr event = eventOf(5);
    Result base = resultRow(5, 1, Qiv3Enum::QSTOP, event);
    base.netTime = 100;
    struct Case
    {
        const char* name;
        // Works on a copy of the base record, so no case sees the change of another.
        std::function<void(Result&)> change;
    };
    // The case with the event in another object builds an event with the same key and leaves the
    // row's own key alone, so the pointer is all that differs. An absent time made zero must count
    // as well: absent and 0 are different values.
    const Case cases[] = {
        {"an absent time made zero", [](Result& r) { r.lapTime = qint64(0); }},
        {"a present time made absent", [](Result& r) { r.netTime = boost::none; }},
        {"the same event in another object", [&](Result& r) { r.event = EventPtr::create(event->idEvent()); }},
        {"the key", [](Result& r) { r.idEvent = QStringLiteral("other"); }},
        {"a field never shown", [](Result& r) { r.phase1TimeCorrection = qint64(1); }},
        {"the last field", [&](Result& r) { r.referenceStart = event; }},
        {"the first field", [](Result& r) { r.auxNumber = 1; }},
    };
    for (const Case& c : cases) {
        Result changed = base;
        c.change(changed);
        EXPECT_TRUE(changed != base) << c.name;
    }
    // The counterpart of the loop: a comparison that called any two records different would pass
    // all the cases above and fail here.
    Result copy = base;
    EXPECT_TRUE(copy == base);
}

// --- Roles ---

TEST_F(ResultsTest, EveryFieldRoleShowsItsField)
{
    const EventPtr event = eventOf(12, 2, Qiv3Enum::QSTOP, qint64(123456));
    event->setRowIndex(9);
    // Bit 40 lies above the low 32 bits, so the flag role has to drop it and give the stop bit
    // alone.
    event->setFlag((qint64(1) << 40) | EventFlags::STOP_BIT_FLAG);
    Result row = resultRow(12, 2, Qiv3Enum::QSTOP, event);
    row.auxNumber = 7;
    row.physicalChannel = 3;
    row.lapNumber = 4;
    row.lane = 5;
    row.bestRun = 1u;
    row.group = 2u;
    row.penalty = 1.5;
    row.averagePenalty = 0.5;
    row.eventPenalty = 2.0;
    row.netTime = qint64(500000);
    row.lapTime = qint64(100);
    row.totalWithPenalty = qint64(600);
    row.totalTime = qint64(700);
    row.ticksAux = qint64(800);
    row.auxTime2 = qint64(900);
    row.timeCorrection = qint64(11);
    row.radioSpeed = 30.5;
    row.averageSpeed = 40.5;
    row.lapSpeed = 50.5;
    row.sequenceTime = qint64(13);
    row.aux2 = qint64(14);
    row.rank = qint64(3);
    results().add(row);

    // The expected variants carry exact types as well as values: the index is an int, the bib an
    // unsigned int, the times 64-bit. The literal suffixes and casts here are therefore part of
    // the check.
    const std::pair<int, QVariant> cases[] = {
        {Results::IndexRole, 7},
        {Results::BibNumberRole, 12u},
        {Results::RunRole, 2u},
        {Results::LogicalChannelRole, 65535u},
        {Results::LapNumberRole, 4u},
        {Results::PhysicalChannelRole, 3u},
        {Results::LaneRole, 5u},
        {Results::BestRunRole, 1u},
        {Results::GroupRole, 2u},
        {Results::TotalPenaltyRole, 1.5},
        {Results::AvgPenaltyRole, 0.5},
        {Results::EventPenaltyRole, 2.0},
        {Results::RunTimeRole, qint64(500000)},
        // Falls back to the run time when the ranking time is absent.
        {Results::RankingRunTimeRole, qint64(500000)},
        {Results::LapTimeRole, qint64(100)},
        {Results::TotalPenaltyTimeRole, qint64(600)},
        {Results::TotalTimeRole, qint64(700)},
        {Results::AuxTimeRole, qint64(800)},
        {Results::AuxTime2Role, qint64(900)},
        {Qt::UserRole + 21, qint64(11)},
        {Results::RadioSpeedRole, 30.5},
        {Results::AverageSpeedStSpRole, 40.5},
        {Results::AverageSpeedRole, 50.5},
        {Results::EventTimeRole, qint64(123456)},
        {Results::EventIndexRole, qint64(9)},
        // The event's flag word is shown by its low 32 bits.
        {Results::EventFlagRole, qint64(EventFlags::STOP_BIT_FLAG)},
        {Results::FlagRole, qint64(0)},
        {Results::GapRole, qint64(13)},
        {Results::Aux2Role, qint64(14)},
        {Results::RankRole, qint64(3)},
    };
    for (const auto& [role, expected] : cases) {
        const QVariant shown = value(0, role);
        EXPECT_EQ(shown, expected) << results().roleNames().value(role).constData() << " " << role;
        // QVariant compares numbers across types, so 7 and 7u count as equal above. The type needs
        // a check of its own.
        EXPECT_EQ(shown.userType(), expected.userType()) << role;
    }

    // The copy keeps the event's key, so update() finds row 0 and replaces it. The ranking time of
    // 500003 now wins over the run time of 500000, which the role gave while the ranking time was
    // absent.
    Result ranked = row;
    ranked.rankingRunTime = qint64(500003);
    results().update(ranked);
    EXPECT_EQ(value(0, Results::RankingRunTimeRole), QVariant(qint64(500003)));
    // Without an event, or with absent values, the roles are invalid.
    results().add(resultRow(13));
    // Row 1 was made without an event and with its optional fields unset. The roles must then give
    // an invalid variant, not a zero that would look like a real value.
    for (int role : {int(Results::BestRunRole), int(Results::RunTimeRole), int(Results::EventTimeRole),
                     int(Results::EventIndexRole), int(Results::EventFlagRole), int(Results::LapsRole),
                     int(Results::GroupNameRole), int(Results::InfoRole)})
        EXPECT_FALSE(value(1, role).isValid()) << role;
}

// Reading outside the table has to be harmless in both directions, by row and by role, and the
// role names must match what can be read.
TEST_F(ResultsTest, RowsOrRolesOutsideTheTableGiveNothing)
{
    fill({1, 2});
    // With two rows the valid ones are 0 and 1, so these are the positions just before and just
    // after them, and an index that belongs to no row.
    const QModelIndex outside[] = {results().index(-1), results().index(2), QModelIndex()};
    for (const QModelIndex& index : outside)
        EXPECT_FALSE(results().data(index, Results::BibNumberRole).isValid()) << index.row();
    // The roles tried are the one just below the first user role and the one just past the last.
    // Qt's display role is tried too: it keeps a name, as checked below, but has no data.
    for (int role : {int(Qt::DisplayRole), int(Qt::UserRole - 1), int(Results::InfoRole + 1)})
        EXPECT_FALSE(value(0, role).isValid()) << role;

    const QHash<int, QByteArray> names = results().roleNames();
    EXPECT_FALSE(names.contains(Qt::UserRole + 21)) << "the time correction has no name";
    int userNames = 0;
    // The names include Qt's own roles, such as display, which lie below UserRole and must not be
    // counted.
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        userNames += name.key() >= Qt::UserRole ? 1 : 0;
    // The user roles run from UserRole + 0 (Index) to UserRole + 45 (Info), which is 46 numbers;
    // the unnamed + 21 leaves 45. Adding a role changes this count and the position of Info.
    EXPECT_EQ(userNames, 45);
    EXPECT_EQ(names.value(Qt::UserRole), "Index");
    EXPECT_EQ(names.value(Results::RunTimeStringRole), "RunTimeString");
    EXPECT_EQ(names.value(Qt::UserRole + 45), "Info");
    EXPECT_EQ(names.value(Qt::DisplayRole), "display");
}

// The status of a result is shown in place of its time, DNF before DNS
// before DSQ; a time is shown only at the finish.
TEST_F(ResultsTest, RunTimeTextShowsStatusFirstThenTheFinishTime)
{
    struct Case
    {
        qint64 rankFlags;
        quint32 channel;
        boost::optional<qint64> netTime;
        QVariant shown;
    };
    const qint64 net = 30 * Second;
    // The expected text comes from the same formatter the application uses, so the test checks
    // which text is chosen and not how a time is written.
    const QString time = UI::DateTime::displayNetTime(qlonglong(net));
    // An empty text would make the cases that expect a time meaningless, so the test stops here if
    // the formatter gives none.
    ASSERT_FALSE(time.isEmpty());
    // A status needs neither a time nor the finish channel: the DNS case has channel 1 and no
    // time. Without a status both are needed, so the same 30 seconds show nothing on channel 1,
    // and the finish channel shows nothing when the time is absent.
    const Case cases[] = {
        {Qiv3Enum::QRANK_NA, Qiv3Enum::QSTOP, net, QStringLiteral("DNF")},
        {Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_SQ, Qiv3Enum::QSTOP, net, QStringLiteral("DNF")},
        {Qiv3Enum::QRANK_NP | Qiv3Enum::QRANK_SQ, 1, boost::none, QStringLiteral("DNS")},
        {Qiv3Enum::QRANK_SQ, Qiv3Enum::QSTOP, net, QStringLiteral("DSQ")},
        {0, Qiv3Enum::QSTOP, net, time},
        {0, 1, net, QVariant()},
        {0, Qiv3Enum::QSTOP, boost::none, QVariant()},
    };
    for (const Case& c : cases) {
        Result row = resultRow(1, 1, c.channel);
        row.rankFlags = c.rankFlags;
        row.netTime = c.netTime;
        // add() appends, so without this every case after the first would still read the first
        // case's row at row 0.
        results().clear();
        results().add(row);
        EXPECT_EQ(value(0, Results::RunTimeStringRole), c.shown) << c.rankFlags << " " << c.channel;
        // The full text follows the same choice as the short one: it is present exactly when the
        // short one is. Its format differs, so its content is compared only in the case that shows
        // a time.
        const QVariant full = value(0, Results::RunTimeFullStringRole);
        EXPECT_EQ(full.isValid(), c.shown.isValid());
        if (c.rankFlags == 0 && c.netTime && c.channel == Qiv3Enum::QSTOP) {
            EXPECT_EQ(full, UI::DateTime::displayNetTime(qlonglong(net), Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE));
        }
    }
}

// The rows hold only bibs; names, dates and clubs are looked up in the race's athletes. Bib 12 has
// all the fields used here, 13 only a surname, and 99 no athlete at all.
TEST_F(ResultsTest, AthleteRolesComeFromTheRaceAthletesByBib)
{
    storeAthlete(12, QStringLiteral("Rossi"), QStringLiteral("Anna"), QStringLiteral("2001-02-03"),
                 QStringLiteral("Club A"));
    storeAthlete(13, QStringLiteral("Verdi"));
    fill({12, 13, 99});
    struct Case
    {
        int row;
        int role;
        QVariant shown;
    };
    const Case cases[] = {
        {0, Results::CompleteNameRole, QStringLiteral("Rossi Anna")},
        {0, Results::BirthDateRole, QStringLiteral("2001-02-03")},
        {0, Results::ClubRole, QStringLiteral("Club A")},
        {1, Results::CompleteNameRole, QStringLiteral("Verdi")},
        {1, Results::NameRole, QString()},
        {1, Results::BirthDateRole, QVariant()},
        // A bib without athlete: empty texts, but no birth date at all.
        {2, Results::SurnameRole, QString()},
        {2, Results::NotesRole, QString()},
        {2, Results::BirthDateRole, QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant shown = value(c.row, c.role);
        EXPECT_EQ(shown, c.shown) << c.row << " " << c.role;
        // An empty text and an invalid variant are different answers to a view, so validity is
        // compared on its own instead of relying on how variants compare.
        EXPECT_EQ(shown.isValid(), c.shown.isValid()) << c.row << " " << c.role;
    }

    // A new athlete is shown once the table is read again.
    storeAthlete(99, QStringLiteral("Bianchi"));
    // The reads above have already loaded the athletes, so bib 99 stays without a name although
    // the file now has one.
    EXPECT_EQ(value(2, Results::SurnameRole), QString());
    results().refreshAthleteList();
    EXPECT_EQ(value(2, Results::SurnameRole), QStringLiteral("Bianchi"));
}

// The bib whose athlete a row shows: the stopwatch's assigned bib, the
// reference bib of a pursuit run, else the row's own.
TEST_F(ResultsTest, AthleteOfAStopwatchTimeAndOfAPursuitRun)
{
    storeAthlete(12, QStringLiteral("Rossi"));
    storeAthlete(21, QStringLiteral("Neri"));

    auto singleStart = std::make_unique<UI::PrgSingleStart>();
    singleStart->setIsGundersen(true);
    race->setProgram(std::move(singleStart));
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    // The starting list line links bib 21 in run 2 to bib 12 through its Aux column. There is no
    // such line for run 1.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex, Aux) "
                        "VALUES (?, ?, 21, 2, 0, 12)"),
         {newEventKey(), raceEntity->Key()});
    // The same bib in two runs: in run 2 the row shows the athlete of the reference bib 12
    // (Rossi), in run 1 that of its own bib 21 (Neri).
    results().add(resultRow(21, 2));
    results().add(resultRow(21, 1));
    EXPECT_EQ(value(0, Results::SurnameRole), QStringLiteral("Rossi"));
    EXPECT_EQ(value(1, Results::SurnameRole), QStringLiteral("Neri"));

    // The old program is taken off before the type changes, so that the pursuit program is never
    // paired with the stopwatch type.
    race->setProgram(nullptr);
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    // The row's own bib is 1, which has no athlete; only the 12 in aux2 can lead to Rossi.
    Result assigned = resultRow(1);
    assigned.aux2 = qint64(12);
    results().clear();
    results().add(assigned);
    // Bib 21 does have an athlete, Neri, yet without aux2 the stopwatch row must not show him:
    // here the bib field does not stand for an athlete.
    results().add(resultRow(21));
    EXPECT_EQ(value(0, Results::SurnameRole), QStringLiteral("Rossi"));
    EXPECT_EQ(value(1, Results::SurnameRole), QString()) << "a time without an assigned bib has no athlete";
}

// --- Rows ---

// Which row stands for a record: the key when both have one, else the
// event object (always in swimming), else bib, run, channel and Aux.
TEST_F(ResultsTest, RowKeyFindsTheRowThatStandsForARecord)
{
    const EventPtr event = eventOf(1);
    const auto withAux = [](Result row, const boost::optional<qint64>& aux) {
        row.aux = aux;
        return row;
    };
    // Bib, run and channel differ and no event object is set, so a match can rest on the key
    // alone.
    Result sameKeyOtherFields = resultRow(9, 9, 9);
    sameKeyOtherFields.idEvent = event->idEvent();
    struct Case
    {
        const char* name;
        bool swimming;
        Result row;
        Result key;
        bool matches;
    };
    // An earlier rule settles the matter when it applies: two different keys mean no match even
    // with equal bib, run and channel. With a key on one side only, the shared event object
    // decides, although bib 1 stands against 2. In swimming two missing events count as the same
    // event, so bib 1 matches a record with bib 2, run 3 and channel 4, while a missing event
    // never matches a present one.
    const Case cases[] = {
        {"same key", false, resultRow(1, 1, Qiv3Enum::QSTOP, event), sameKeyOtherFields, true},
        {"other key, same bib", false, resultRow(1, 1, Qiv3Enum::QSTOP, event),
         resultRow(1, 1, Qiv3Enum::QSTOP, eventOf(1)), false},
        {"same event, key only on one", false, resultRow(1, 1, Qiv3Enum::QSTOP, event),
         [&] {
             Result key = resultRow(2, 2, 2);
             key.event = event;
             return key;
         }(),
         true},
        {"bib, run, channel and Aux", false, withAux(resultRow(1), 3), withAux(resultRow(1), 3), true},
        {"Aux absent on one", false, withAux(resultRow(1), 3), resultRow(1), false},
        {"other channel", false, resultRow(1, 1, 1), resultRow(1, 1, 2), false},
        {"swimming rows without event", true, resultRow(1), resultRow(2, 3, 4), true},
        {"swimming, one with event", true, resultRow(1), resultRow(1, 1, Qiv3Enum::QSTOP, event), false},
    };
    for (const Case& c : cases) {
        // The program type takes part in the matching, so it is set anew for each case before its
        // row is added and looked up.
        race->setProgramType(c.swimming ? UI::RunningRace::SwimmingProgram : UI::RunningRace::SingleStartProgram);
        results().clear();
        results().add(c.row);
        // remove() serves as the probe: it returns whether a row stood for the record, and the row
        // count confirms that the row really went or stayed.
        EXPECT_EQ(results().remove(c.key), c.matches) << c.name;
        EXPECT_EQ(results().rowCount(), c.matches ? 0 : 1) << c.name;
    }
}

// Guards against needless view updates: an equal record must stay silent, a differing one must
// touch its own row only, and an unknown one goes to the end.
TEST_F(ResultsTest, UpdateReplacesOnlyADifferentRowAndAppendsAnUnknownOne)
{
    fill({1, 2});
    QSignalSpy changed(&results(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&results(), &QAbstractItemModel::rowsInserted);

    results().update(resultRow(2));
    EXPECT_EQ(changed.count(), 0) << "an equal row is left alone";

    Result timed = resultRow(2);
    timed.netTime = 10 * Second;
    results().update(timed);
    ASSERT_EQ(changed.count(), 1);
    // Both ends of the announced range are row 1, so views redraw bib 2 alone.
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 1);
    EXPECT_EQ(results().getResult(1)->netTime, boost::optional<qint64>(10 * Second));

    results().update(resultRow(3));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(bibsOf(results()), (QList<uint>{1, 2, 3}));
}

// Each call gets positions at and beyond the edges of the list. What is accepted, refused or cut
// short differs from method to method.
TEST_F(ResultsTest, RemoveRowsInsertAndSetDataKeepToTheRowsThatExist)
{
    struct RemoveCase
    {
        int row;
        int count;
        QList<uint> left;
    };
    // A count that runs past the end is cut: from row 2 of 4, a count of 5 removes the two rows
    // left. A negative start is not moved up to 0, so {-1, 3} removes nothing, and neither does a
    // start at 4, one past the last row.
    const RemoveCase removals[] = {
        {2, 5, {1, 2}}, {-1, 3, {1, 2, 3, 4}}, {0, 0, {1, 2, 3, 4}}, {1, 2, {1, 4}}, {4, 1, {1, 2, 3, 4}},
    };
    for (const RemoveCase& c : removals) {
        results().clear();
        fill({1, 2, 3, 4});
        // The call returns true even when nothing was removed, so its result does not tell whether
        // the list changed.
        EXPECT_TRUE(results().removeRows(c.row, c.count));
        EXPECT_EQ(bibsOf(results()), c.left) << c.row << " " << c.count;
    }

    // A position outside the list is refused; nothing is lost.
    results().clear();
    fill({1, 2});
    // With two rows the accepted positions are 0 to 2, where 2 means the end. Position 3 would
    // leave a gap and is refused.
    EXPECT_FALSE(results().insert(3, resultRow(9)));
    EXPECT_FALSE(results().insert(-1, resultRow(9)));
    EXPECT_TRUE(results().insert(2, resultRow(3)));
    EXPECT_TRUE(results().insert(0, resultRow(0)));
    EXPECT_EQ(bibsOf(results()), (QList<uint>{0, 1, 2, 3}));
    EXPECT_FALSE(results().getResult(4));
    EXPECT_FALSE(results().getResult(-1));

    struct SetCase
    {
        int row;
        int role;
        bool accepted;
    };
    // Acceptance depends on both the role and the row: a time role is accepted on row 0 but
    // refused on row 7 of a list of four.
    const SetCase writes[] = {
        {0, Results::RunTimeRole, true},
        {0, Results::RankingRunTimeRole, true},
        {0, Results::BibNumberRole, false},
        {7, Results::RunTimeRole, false},
    };
    for (const SetCase& c : writes) {
        const QModelIndex index = results().index(c.row);
        EXPECT_EQ(results().setData(index, QVariant(qint64(5)), c.role), c.accepted) << c.row << " " << c.role;
    }
    // Row 0 still equals a freshly made record, so a true from setData() does not mean that a
    // value was stored.
    EXPECT_TRUE(*results().getResult(0) == resultRow(0)) << "writing a net time changes nothing";

    QSignalSpy removed(&results(), &QAbstractItemModel::rowsRemoved);
    // The first call takes out all four rows with one announcement. The second finds nothing to
    // remove and still returns true.
    EXPECT_TRUE(results().clear());
    EXPECT_TRUE(results().clear());
    EXPECT_EQ(removed.count(), 1) << "an empty list announces no removal";
    EXPECT_TRUE(results().empty());
}

// The list is brought in line position by position: changed rows in one
// data change, new rows appended and surplus rows taken from the end one by
// one.
TEST_F(ResultsTest, UpdateListChangesOnlyWhatDiffers)
{
    fill({1, 2, 3, 4});
    QSignalSpy changed(&results(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&results(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&results(), &QAbstractItemModel::rowsRemoved);

    // Positions 1 and 3 differ (2 becomes 9, 4 becomes 8) and position 4 is new. The single change
    // announced spans rows 1 to 3 and so includes the equal row 2; the fifth row comes as an
    // insertion.
    results().updateList({resultRow(1), resultRow(9), resultRow(3), resultRow(8), resultRow(5)});
    EXPECT_EQ(bibsOf(results()), (QList<uint>{1, 9, 3, 8, 5}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 3);
    EXPECT_EQ(inserted.count(), 1);

    changed.clear();
    // Five rows shrink to two. The first two are equal, so there is no data change, and the three
    // surplus rows give three removals.
    results().updateList({resultRow(1), resultRow(9)});
    EXPECT_EQ(bibsOf(results()), (QList<uint>{1, 9}));
    EXPECT_EQ(removed.count(), 3);
    EXPECT_EQ(changed.count(), 0);
}

// Worker threads hand their rows over: every change is made, and
// announced, in the model's thread, and the worker sees it done on return.
TEST_F(ResultsTest, RowsFromWorkerThreadsChangeInTheModelThread)
{
    // The model is made here, in the test's thread, before the worker starts; otherwise the
    // worker's first use would make its own thread the model's thread.
    ResultsListModel& model = results();
    QAbstractItemModelTester tester(&model);
    std::atomic<int> foreignSignals{0};
    const auto watch = [&] {
        if (QThread::currentThread() != model.thread())
            ++foreignSignals;
    };
    // A direct connection runs the check in the thread that emits the signal. An automatic one
    // would queue it to the model's thread, and a signal from a wrong thread would go unnoticed.
    // These four signals share one signature and fit in one list; dataChanged has another and is
    // connected separately.
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                        &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
        QObject::connect(&model, signal, &model, watch, Qt::DirectConnection);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, watch, Qt::DirectConnection);

    // Written by the worker and read by the test's thread, hence atomic. A failure is only noted
    // here and asserted after the worker has ended.
    std::atomic<bool> seenOnReturn{true};
    // Called in the worker straight after a change: if the change were merely queued, the count
    // would still be the old one.
    const auto expectRows = [&](int count) {
        if (model.rowCount() != count)
            seenOnReturn = false;
    };
    // The counts follow from the steps: 20 rows added, the update of bib 3 changes none of that,
    // removing bib 4 leaves 19, and removeRows leaves 17. copy() replaces the whole list, so the
    // count is then 3 and not 20.
    TestThread worker([&] {
        for (quint32 bib = 1; bib <= 20; ++bib) {
            model.add(resultRow(bib));
            expectRows(int(bib));
        }
        Result timed = resultRow(3);
        timed.netTime = qint64(5);
        model.update(timed);
        model.remove(resultRow(4));
        expectRows(19);
        model.removeRows(0, 2);
        model.copy({resultRow(7), resultRow(8), resultRow(9)});
        expectRows(3);
        model.insert(1, resultRow(30));
        model.clear();
        model.add(resultRow(40));
    });
    // The model's thread has to keep serving while the worker runs, because each change is made
    // there while the worker waits for it. Simply joining the worker here would leave both waiting
    // for each other.
    ASSERT_TRUE(serveUntil([&] { return worker.done(); }));
    EXPECT_TRUE(seenOnReturn);
    EXPECT_EQ(foreignSignals, 0);
    EXPECT_EQ(bibsOf(model), (QList<uint>{40}));
}

// --- Rows from events ---

// A heat of the swimming program: lane 3 holds bib 33, its start is
// StartTicks into the day.
class HeatResultsTest : public ResultsTest
{
public:
    static constexpr qint64 StartTicks = 1000 * Second;

    void SetUp() override
    {
        ResultsTest::SetUp();
        // The type is set before the model is first asked for, so the model sees a swimming race
        // from the beginning.
        race->setProgramType(UI::RunningRace::SwimmingProgram);
        auto program = std::make_unique<UI::PrgSwimming>();
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        UI::SwimmingThread::Heat heat;
        // Lanes are counted from 1 in the events but from 0 in the heat, so lane 3 is entry 2.
        heat[2].bibNumber = 33;
        program->swimmingThread()->setHeat(race->currentRun(), heat);
        // The fixture keeps this same event object, so a test can change the heat's start through
        // it after the program has been handed over.
        start = eventOf(0, race->currentRun(), Qiv3Enum::QSTART, StartTicks);
        program->swimmingThread()->setReferenceStart(start);
        race->setProgram(std::move(program));
    }

    // Goes through the race because SetUp gives the program away. It may be called only while the
    // race holds a swimming program.
    UI::SwimmingThread& worker() { return *UI::programOf<UI::PrgSwimming>(race)->swimmingThread(); }
    // Public, like touch(), because the cases call it through a HeatResultsTest reference, which a
    // protected member would not allow from the derived test classes.
    uint currentRun() const { return race->currentRun(); }

    // The event carries bib 0 and its lane in Aux, so a bib in the resulting row can come only
    // from the heat's lanes. The time is given as an offset from the heat's start, by default 62
    // seconds and 7 ticks.
    EventPtr touch(qlonglong channel, const boost::optional<qint64>& lane, qint64 after = 62 * Second + 7)
    {
        EventPtr event = eventOf(0, race->currentRun(), channel, StartTicks + after);
        event->setAux(lane);
        return event;
    }

    EventPtr start;
};

// The events of the heat a time-sequence mode lists: those of a lane, and
// the special channels only in the mode that shows them, as the heat's
// full rebuild lists them.
TEST_F(HeatResultsTest, NewEventsOfTheHeatListedByMode)
{
    struct Case
    {
        const char* name;
        int mode;
        SWEnum::Configuration configuration;
        // A function rather than a ready event, so that each event is made from the fixture while
        // its own case runs.
        std::function<EventPtr(HeatResultsTest&)> event;
        bool listed;
    };
    const auto lap = [](HeatResultsTest& t) { return t.touch(2, qint64(3)); };
    const auto aux = [](HeatResultsTest& t) { return t.touch(Qiv3Enum::QAUX, qint64(3)); };
    const auto noLane = [](HeatResultsTest& t) { return t.touch(2, boost::none); };
    const auto manual = SWEnum::CONFIGURAZIONE_MANUALE;
    // Neighbouring cases differ mostly in one condition. The same lap is refused in the lane list
    // mode and listed in the time sequence; the same auxiliary event is listed only with the
    // special channels. A missing lane and lane 0 are both refused, except that the rowing
    // configuration without numbers lists an event with no lane.
    const Case cases[] = {
        {"lane list mode lists no event", Results::MODE_SWIMMING_TIME_LIST, manual, lap, false},
        {"lap of a lane", Results::MODE_SWIMMING_TIME_SEQUENCE, manual, lap, true},
        {"finish of a lane", Results::MODE_SWIMMING_TIME_SEQUENCE,
         manual, [](HeatResultsTest& t) { return t.touch(Qiv3Enum::QSTOP, qint64(3)); }, true},
        {"aux channel without the special channels", Results::MODE_SWIMMING_TIME_SEQUENCE, manual, aux, false},
        {"aux channel with the special channels", Results::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX, manual, aux, true},
        {"no lane", Results::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX, manual, noLane, false},
        {"lane 0", Results::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX,
         manual, [](HeatResultsTest& t) { return t.touch(2, qint64(0)); }, false},
        {"rowing without numbers needs no lane", Results::MODE_SWIMMING_TIME_SEQUENCE,
         SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI, noLane, true},
        {"another heat", Results::MODE_SWIMMING_TIME_SEQUENCE, manual,
         [](HeatResultsTest& t) {
             EventPtr event = t.touch(2, qint64(3));
             event->setRun(t.currentRun() + 1);
             return event;
         },
         false},
        {"no time: refused", Results::MODE_SWIMMING_TIME_SEQUENCE, manual,
         [](HeatResultsTest& t) {
             EventPtr event = t.touch(2, qint64(3));
             event->setTicks(boost::none);
             return event;
         },
         false},
    };
    for (const Case& c : cases) {
        results().clear();
        // Mode and configuration both decide what addEvent() accepts, so they are set before the
        // event is offered.
        results().setResultMode(c.mode);
        UI::programOf<UI::PrgSwimming>(race)->setConfiguration(c.configuration);
        const EventPtr event = c.event(*this);
        EXPECT_EQ(results().addEvent(event), c.listed) << c.name;
        EXPECT_EQ(results().rowCount(), c.listed ? 1 : 0) << c.name;
    }

    // No heat start, or no event: nothing to list.
    results().setResultMode(Results::MODE_SWIMMING_TIME_SEQUENCE);
    // The program still refers to this start, which now has no time to measure from. The same
    // touch was listed above as the lap of a lane, so the start alone causes the refusal.
    start->setTicks(boost::none);
    EXPECT_FALSE(results().addEvent(touch(2, qint64(3))));
    worker().setReferenceStart(nullptr);
    EXPECT_FALSE(results().addEvent(touch(2, qint64(3))));
    EXPECT_FALSE(results().addEvent(nullptr));
    EXPECT_EQ(results().rowCount(), 0);
}

// Traces one event into a row field by field: what is copied from the event, what is looked up in
// the heat and what is calculated from the start.
TEST_F(HeatResultsTest, RowOfANewEventCarriesItsLaneBibAndTime)
{
    results().setResultMode(Results::MODE_SWIMMING_TIME_SEQUENCE);
    const EventPtr event = touch(2, qint64(3));
    event->setRowIndex(17);
    // The event's flag and the row's rank flag belong to different sets; the row must carry the
    // translated one.
    event->addFlags(EventFlags::SQ_FLAG);
    ASSERT_TRUE(results().addEvent(event));

    const Result row = *results().getResult(0);
    EXPECT_EQ(row.auxNumber, 17u);
    // The event has bib 0; 33 comes from lane 3 of the heat.
    EXPECT_EQ(row.bibNumber, 33u);
    EXPECT_EQ(row.lane, 3u);
    EXPECT_EQ(row.run, race->currentRun());
    EXPECT_EQ(row.logicalChannel, 2u);
    EXPECT_EQ(row.lapNumber, 2u);
    // The ranking time keeps the exact 7 ticks while the net time shown goes to 5, the step of
    // five ticks below. Ranking can thus separate two swimmers whose shown times are equal.
    EXPECT_EQ(row.rankingRunTime, boost::optional<qint64>(62 * Second + 7));
    // Rounded to the race's ten-thousandths (five ticks).
    EXPECT_EQ(row.netTime, boost::optional<qint64>(62 * Second + 5));
    EXPECT_EQ(row.rankFlags, qint64(Qiv3Enum::QRANK_SQ));
    EXPECT_EQ(row.event, event);
    EXPECT_EQ(row.idEvent, event->idEvent());
    EXPECT_EQ(value(0, Results::IndexRole), QVariant(17));
}

// The stopwatch's deleted time takes its row with it; a time no row stands
// for is refused and the rows stay.
TEST_F(ResultsTest, RemoveEventTakesTheRowOfTheDeletedTime)
{
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    // Both times have bib 0, run 1 and the finish channel, so those fields cannot tell them apart;
    // key, event object and Aux do.
    const EventPtr first = eventOf(0, 1, Qiv3Enum::QSTOP, 10 * Second);
    first->setAux(qint64(1));
    const EventPtr second = eventOf(0, 1, Qiv3Enum::QSTOP, 20 * Second);
    second->setAux(qint64(2));
    for (const EventPtr& event : {first, second}) {
        Result row = resultRow(0, 1, Qiv3Enum::QSTOP, event);
        row.aux = event->Aux();
        // No row stands for the event yet, so update() appends one; this is how two rows come
        // about.
        results().update(row);
    }
    ASSERT_EQ(results().rowCount(), 2);

    EXPECT_TRUE(results().removeEvent(first));
    ASSERT_EQ(results().rowCount(), 1);
    EXPECT_EQ(results().getResult(0)->event, second);

    // The event object still exists, but its row is gone. Removing it again must fail and must not
    // take the other row, which has the same bib, run and channel.
    EXPECT_FALSE(results().removeEvent(first));
    EXPECT_FALSE(results().removeEvent(nullptr));
    EXPECT_EQ(results().rowCount(), 1);
}

// The reports' rebuild: one row per bib and run, the furthest result; a
// second finish gives a row of its own; annulled events give none.
TEST_F(ResultsTest, LoadAllEventsListsTheFurthestResultOfEachBibAndRun)
{
    // Bib 1 gives one row: the finish at 130 less the start at 100 is 30 seconds. Its lap at 110
    // is passed over for the finish, and the annulled finish at 131 counts for nothing.
    add(1, StartChannel, 100 * Second);
    add(1, 1, 110 * Second);
    const EventPtr finish1 = add(1, StopChannel, 130 * Second);
    EventExtras annulled;
    annulled.flag = EventFlags::ANN_FLAG;
    add(1, StopChannel, 131 * Second, annulled);
    // Both finishes of bib 2 are measured from the one start at 200, which gives 40 and 50
    // seconds.
    add(2, StartChannel, 200 * Second);
    const EventPtr firstFinish2 = add(2, StopChannel, 240 * Second);
    const EventPtr secondFinish2 = add(2, StopChannel, 250 * Second);
    const EventPtr finish3 = addRun(3, 2, 300 * Second, 45 * Second);
    // An old row goes with the rebuild.
    results().add(resultRow(99));

    QSignalSpy changed(&results(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&results(), &QAbstractItemModel::modelReset);
    // With false the rebuild announces neither a data change nor a reset; with true, below, it
    // announces exactly one reset.
    ASSERT_TRUE(results().loadAllEvents(false));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);

    // Keyed by event, so the check does not depend on the order of the rows. The stale row of bib
    // 99 would show up as an extra entry.
    QMap<QString, boost::optional<qint64>> rows;
    for (int row = 0; row < results().rowCount(); ++row) {
        const Result result = *results().getResult(row);
        rows.insert(result.idEvent.toString(), result.netTime);
    }
    const QMap<QString, boost::optional<qint64>> expected = {
        {finish1->idEvent().toString(), 30 * Second},
        {firstFinish2->idEvent().toString(), 40 * Second},
        {secondFinish2->idEvent().toString(), 50 * Second},
        {finish3->idEvent().toString(), 45 * Second},
    };
    EXPECT_EQ(rows, expected);

    ASSERT_TRUE(results().loadAllEvents(true));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // Still four rows after a second rebuild: the rows are replaced, not added to the earlier
    // ones.
    EXPECT_EQ(results().rowCount(), 4);

    // Without the race's events there is nothing to rebuild from: the rows
    // stay.
    race->setEventsModel(nullptr);
    EXPECT_FALSE(results().loadAllEvents(true));
    EXPECT_EQ(results().rowCount(), 4);
}

// An event whose time is missing costs only its own row.
TEST_F(ResultsTest, LoadAllEventsSkipsAnEventWithoutTime)
{
    add(1, StartChannel, 100 * Second);
    const EventPtr finish1 = add(1, StopChannel, 130 * Second);
    // The start of bib 2 has no time, so its finish at 150 has nothing to be measured from. The
    // rebuild must still succeed and list bib 1.
    add(2, StartChannel, boost::none);
    add(2, StopChannel, 150 * Second);
    ASSERT_TRUE(results().loadAllEvents(false));
    bool listed = false;
    for (int row = 0; row < results().rowCount(); ++row) {
        const Result result = *results().getResult(row);
        // Looks for the finish of bib 1 by its event object and leaves open which other rows there
        // are; 130 less 100 gives the 30 seconds expected.
        if (result.event == finish1)
            listed = result.netTime == boost::optional<qint64>(30 * Second);
    }
    EXPECT_TRUE(listed);
}

// The swimming results job serves only swimming races.
TEST_F(ResultsTest, RefreshAsksForAPassOnlyInASwimmingRace)
{
    results().refresh();
    EXPECT_EQ(results().refreshRequests(), 0);
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    results().refresh();
    EXPECT_EQ(results().refreshRequests(), 1);
    // Without a race there is no program type to turn the request down, so it is counted.
    ResultsListModel withoutRace(nullptr);
    withoutRace.refresh();
    EXPECT_EQ(withoutRace.refreshRequests(), 1);
}

// Setting a property to the value it already has must stay silent, so that bound views are not
// refreshed for nothing.
TEST_F(ResultsTest, PropertiesAnnounceOnlyAChange)
{
    QSignalSpy completed(&results(), &ResultsListModel::isResultsCompletedChanged);
    QSignalSpy mode(&results(), &ResultsListModel::resultModeChanged);
    // These two calls set the values a new model already has, which is why the sum of both counts
    // stays 0.
    results().setIsResultsCompleted(true);
    results().setResultMode(Results::MODE_SWIMMING_TIME_LIST);
    EXPECT_EQ(completed.count() + mode.count(), 0);
    results().setIsResultsCompleted(false);
    results().setResultMode(Results::MODE_SWIMMING_TIME_SEQUENCE);
    results().setResultsChanged(QStringLiteral("x"));
    results().setResultsChanged(QStringLiteral("x"));
    // The completed flag itself changes once after the first check, so the second announcement
    // comes from one of the calls that follow it. The repeated "x" adds no third.
    EXPECT_EQ(completed.count(), 2);
    EXPECT_EQ(mode.count(), 1);
    EXPECT_FALSE(results().property("isResultsCompleted").toBool());
    EXPECT_EQ(results().property("resultMode"), QVariant(1));
}

} // namespace
} // namespace Kx::Qiv3::Test
