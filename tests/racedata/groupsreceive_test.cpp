#include "groupsracefixture.h"

#include "core/utils.h"
#include "racedata/racedatareceiver.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::RaceDataReceiver;
using Road = RaceDataReceiver::Road;
using Outcome = RaceDataReceiver::Outcome;

constexpr uint Runs = 3;
constexpr uint GroupsPerRun = 100;
// Beyond every bib the groups below hold.
constexpr uint LastBib = 10 * GroupsPerRun + 10;

// A group of a list a linked device sends.
struct SentGroup
{
    uint run = 1;
    uint groupIndex = 0;
    QString name;
    bool isStartGroup = false;
    // 0: not set.
    int totalLaps = 0;
    std::vector<std::pair<int, int>> ranges;
};

// The groups of three runs, in run and group order: most hold a block of
// bibs of their own, some a second block too, some also bibs 1 to 3 that
// the run's first group holds (the first group answers for them), one in
// five none; laps and start marks vary.
std::vector<SentGroup> sentGroups()
{
    std::vector<SentGroup> groups;
    for (uint run = 1; run <= Runs; ++run) {
        for (uint index = 0; index < GroupsPerRun; ++index) {
            SentGroup group{run, index, QStringLiteral("Run %1 group %2").arg(run).arg(index), index % 2 == 1,
                            int(index % 4), {}};
            const int first = int(10 * index + run);
            if (index % 5 != 4)
                group.ranges.push_back({first, first + 5});
            if (index % 3 == 0)
                group.ranges.push_back({first + 7, first + 7});
            if (index % 7 == 1)
                group.ranges.push_back({1, 3});
            groups.push_back(group);
        }
    }
    return groups;
}

QJsonObject recordOf(const SentGroup& group)
{
    QJsonObject record{{QStringLiteral("idGroup"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {QStringLiteral("Run"), int(group.run)},
                       {QStringLiteral("GroupIndex"), int(group.groupIndex)},
                       {QStringLiteral("GroupName"), group.name},
                       {QStringLiteral("IsStartGroup"), group.isStartGroup}};
    if (group.totalLaps != 0)
        record.insert(QStringLiteral("TotalLaps"), group.totalLaps);
    QJsonArray bibs;
    for (const auto& [from, to] : group.ranges)
        bibs.append(QJsonObject{{QStringLiteral("BibFrom"), from}, {QStringLiteral("BibTo"), to}});
    record.insert(QStringLiteral("Bibs"), bibs);
    return record;
}

// The message of the groups in run and group order, or interleaved: the
// first group of each run, then the second of each run...
QString messageOf(const std::vector<SentGroup>& groups, bool interleaved)
{
    QJsonArray records;
    for (const SentGroup& group : groups)
        records.append(recordOf(group));
    if (interleaved) {
        QJsonArray byIndex;
        for (uint index = 0; index < GroupsPerRun; ++index) {
            for (uint run = 0; run < Runs; ++run)
                byIndex.append(records.at(int(run * GroupsPerRun + index)));
        }
        records = byIndex;
    }
    return UI::Utils::createJsonData(QStringLiteral("Groups"), QString(), QStringLiteral("1"), records, true);
}

// The same groups made one at a time by the group edits, each of which
// brings the groups of each run up to date before the next.
void addOneAtATime(UI::GroupsListModelEx& model, const std::vector<SentGroup>& groups)
{
    static const int lapsRole = UI::GroupsListModelEx::roleOf("TotalLaps");
    for (const SentGroup& group : groups) {
        model.addGroup(group.run, group.groupIndex, group.name, group.isStartGroup);
        for (size_t subGroup = 0; subGroup < group.ranges.size(); ++subGroup) {
            const auto [from, to] = group.ranges[subGroup];
            model.addGroup(group.run, group.groupIndex, uint(subGroup), group.name, uint(from), uint(to),
                           group.isStartGroup);
        }
        if (group.totalLaps != 0) {
            ASSERT_TRUE(model.setData(model.index(model.rowCount() - 1), group.totalLaps, lapsRole));
        }
    }
}

// The open race, which receives the lists, beside a second race of the
// same file whose groups are made one at a time; both keep groups per run.
class GroupsReceive : public GroupsRaceTest
{
protected:
    void SetUp() override
    {
        GroupsRaceTest::SetUp();
        reference = openRace(storeRace());
        for (UI::RunningRace* open : {running.get(), reference.get()}) {
            open->setIsGroupRunEnabled(true);
            open->setLapToBeStop(1);
            groupsModelOf(*open);
        }
    }

    void TearDown() override
    {
        reference.reset();
        GroupsRaceTest::TearDown();
    }

    // Groups of an earlier session, which a received list replaces.
    void storeEarlierGroups()
    {
        exec(QStringLiteral("DELETE FROM Groups WHERE idRace = ?"), {race->idRace()});
        storeRange(storeGroup(1, 0, QStringLiteral("old")), 1, 500);
        storeRange(storeGroup(2, 0, QStringLiteral("old")), 1, 9);
        storeGroup(2, 1, QStringLiteral("old without ranges"));
        ranges().refresh();
        groups().refresh();
    }

    Outcome receive(const QString& message, bool fromLinkThread)
    {
        if (!fromLinkThread)
            return RaceDataReceiver::receiveFrame(running.get(), message, Road::Link);
        Outcome outcome = Outcome::Ignored;
        TestThread link([&] { outcome = RaceDataReceiver::receiveFrame(running.get(), message, Road::Link); });
        EXPECT_TRUE(serveUntil([&] { return link.done(); }));
        QCoreApplication::processEvents();
        return outcome;
    }

    // What the race's groups come to, keys aside, one line each: the rows
    // its groups model lists, role by role; what the model answers of each
    // run, of each group and of each bib; the groups and ranges the race
    // file holds.
    static std::vector<std::string> stateOf(UI::RunningRace& open)
    {
        std::vector<std::string> lines;
        GroupsListModelEx& model = *open.groupsModel();
        const QHash<int, QByteArray> roles = model.roleNames();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList values;
            for (int role = GroupsListModelEx::IndexRole; roles.contains(role); ++role) {
                if (roles.value(role) != "idGroup" && roles.value(role) != "idRace")
                    values << QString::fromLatin1(roles.value(role)) + QLatin1Char('=')
                                  + model.data(model.index(row), role).toString();
            }
            lines.push_back("row " + values.join(QLatin1Char(' ')).toStdString());
        }
        for (uint run = 1; run <= Runs + 1; ++run) {
            const int count = model.count(run);
            lines.push_back(QStringLiteral("run %1: %2 groups, ranges %3, highest index %4")
                                .arg(run)
                                .arg(count)
                                .arg(model.exist(run))
                                .arg(model.maxGroupIndex(run))
                                .toStdString());
            for (uint position = 0; position <= uint(count); ++position) {
                QString group = QStringLiteral("run %1 group %2: %3 %4 laps %5")
                                    .arg(run)
                                    .arg(position)
                                    .arg(model.getGroupName(run, position))
                                    .arg(model.exist(run, position))
                                    .arg(model.getTotalLaps(boost::none, run, position + 1, 99u));
                for (uint subGroup = 0; subGroup < 4; ++subGroup) {
                    group += QStringLiteral(" [%1 %2-%3]")
                                 .arg(model.exist(run, position, subGroup))
                                 .arg(qint32(model.getBibFrom(run, position, subGroup)))
                                 .arg(qint32(model.getBibTo(run, position, subGroup)));
                }
                lines.push_back(group.toStdString());
            }
            for (uint bib = 0; bib <= LastBib; ++bib) {
                QVector<uint> positions;
                model.getGroupsOfBib(bib, run, positions);
                QStringList all;
                for (const uint position : positions)
                    all << QString::number(position);
                const boost::optional<uint> first = model.getGroup(bib, run);
                lines.push_back(QStringLiteral("run %1 bib %2: %3 (%4) %5 laps %6")
                                    .arg(run)
                                    .arg(bib)
                                    .arg(first ? QString::number(*first) : QStringLiteral("none"))
                                    .arg(all.join(QLatin1Char(',')))
                                    .arg(model.getGroupNameByBibNumber(bib, run))
                                    .arg(model.getTotalLaps(bib, run, boost::none, 99u))
                                    .toStdString());
            }
        }
        QSqlQuery stored = exec(QStringLiteral("SELECT idGroup, Run, GroupIndex, GroupName, StartTime, IsStartGroup, "
                                               "TotalLaps, Header FROM Groups WHERE idRace = ? "
                                               "ORDER BY Run, GroupIndex"),
                                {open.idRace()});
        while (stored.next()) {
            QString line = QStringLiteral("stored ");
            for (int column = 1; column < 8; ++column)
                line += (stored.isNull(column) ? QStringLiteral("NULL") : stored.value(column).toString())
                        + QLatin1Char('|');
            QSqlQuery bibs = exec(QStringLiteral("SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroup = ? "
                                                 "ORDER BY BibFrom, BibTo"),
                                  {stored.value(0)});
            while (bibs.next())
                line += QStringLiteral(" %1-%2").arg(bibs.value(0).toString(), bibs.value(1).toString());
            lines.push_back(line.toStdString());
        }
        return lines;
    }

    static void expectSameState(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
    {
        EXPECT_EQ(actual.size(), expected.size());
        const size_t common = std::min(actual.size(), expected.size());
        const auto differ = std::mismatch(actual.begin(), actual.begin() + long(common), expected.begin());
        if (differ.first != actual.begin() + long(common))
            ADD_FAILURE() << "first difference:\n  " << *differ.first << "\ninstead of\n  " << *differ.second;
    }

    static void expectSoundFile()
    {
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_FALSE(exec(QStringLiteral("PRAGMA foreign_key_check")).next()) << "a row refers to nothing";
    }

    std::unique_ptr<UI::RunningRace> reference;
};

struct ReceiveCase
{
    const char* name;
    bool interleaved;
    bool fromLinkThread;
};

// A long list is indexed once, after its last group: what the race then
// holds and answers is what making the groups one by one leaves, and the
// views hear of every group as it is stored, then of the list read again.
TEST_F(GroupsReceive, AReceivedListEndsAsTheGroupsMadeOneAtATime)
{
    const std::vector<SentGroup> sent = sentGroups();
    addOneAtATime(*reference->groupsModel(), sent);
    const std::vector<std::string> expected = stateOf(*reference);
    ASSERT_EQ(reference->groupsModel()->rowCount(), int(Runs * GroupsPerRun));

    const ReceiveCase cases[] = {
        {"in run and group order", false, false},
        {"runs interleaved", true, false},
        {"from the link's thread", false, true},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeEarlierGroups();
        GroupsListModelEx& list = groups();
        LogCapture log;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
        int inserted = 0;
        std::vector<std::string> heard;
        QObject::connect(&list, &QAbstractItemModel::rowsInserted, &tester,
                         [&](const QModelIndex&, int first, int last) {
                             inserted += last - first + 1;
                             heard.push_back("inserted");
                         });
        QObject::connect(&list, &QAbstractItemModel::modelReset, &tester, [&] { heard.push_back("reset"); });

        EXPECT_EQ(receive(messageOf(sent, c.interleaved), c.fromLinkThread), Outcome::Imported);
        QCoreApplication::processEvents();

        expectSameState(stateOf(*running), expected);
        EXPECT_EQ(inserted, int(sent.size()));
        EXPECT_EQ(heard.empty() ? "" : heard.back(), "reset");
        expectSoundFile();
        for (const QString& message : log.messages())
            EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    }
}

// A message that cannot be read as a list changes neither the groups nor
// their answers, and says why.
TEST_F(GroupsReceive, AMalformedListIsRefusedAndChangesNothing)
{
    const QString message = messageOf(sentGroups(), false);
    ASSERT_EQ(receive(message, false), Outcome::Imported);
    const std::vector<std::string> before = stateOf(*running);
    const QByteArray data = QJsonDocument(QJsonDocument::fromJson(message.mid(1).chopped(1).toUtf8())
                                              .object()
                                              .value(QStringLiteral("Data"))
                                              .toArray())
                                .toJson(QJsonDocument::Compact);
    // The list's text as a JSON string.
    const auto asJsonText = [](const QByteArray& text) {
        return QString::fromUtf8(
            QJsonDocument(QJsonArray{QString::fromUtf8(text)}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    };
    const QString header = QStringLiteral("\"Header\":{\"Type\":\"Groups\",\"Section\":\"\",\"ID\":\"1\"}");
    const struct
    {
        const char* name;
        QString frame;
    } cases[] = {
        {"cut short", message.left(message.size() / 2)},
        {"cut before its end", message.chopped(3)},
        {"no header", QStringLiteral("\t{\"Data\":%1}\x02").arg(QString::fromUtf8(data))},
        {"data that is no list", QStringLiteral("\t{%1,\"Data\":{\"Groups\":%2}}\x02").arg(header, data)},
        {"data that is a text", QStringLiteral("\t{%1,\"Data\":%2}\x02").arg(header, asJsonText(data))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(RaceDataReceiver::receiveFrame(running.get(), c.frame, Road::Link), Outcome::Refused);
        QCoreApplication::processEvents();
        expectSameState(stateOf(*running), before);
        expectSoundFile();
        const QString logged = log.messages().join(QLatin1Char('\n'));
        EXPECT_TRUE(logged.contains(QLatin1String("refused"))) << logged.toStdString();
    }
}

// A bib started into a group far beyond the run's groups makes each missing
// group; they are indexed once, after the last, and answer as groups made
// one at a time do.
TEST_F(GroupsReceive, MissingStartGroupsMadeAtOnceAnswerAsThoseMadeOneAtATime)
{
    constexpr uint Far = 60;
    for (uint index = 0; index < Far; ++index)
        reference->groupsModel()->addGroup(2, index, QStringLiteral("Group %1").arg(index + 1), true);
    reference->groupsModel()->addToGroup(2, Far, 7);

    groups().addGroup(2, 0, QStringLiteral("Group 1"), true);
    groups().addToGroup(2, Far, 7);

    expectSameState(stateOf(*running), stateOf(*reference));
    EXPECT_EQ(groups().getGroup(7, 2), boost::make_optional(Far));
    EXPECT_EQ(groups().count(2), int(Far + 1));
}

// Another race's groups listed and saved as the open race's are indexed
// once they are all stored.
TEST_F(GroupsReceive, GroupsSavedFromAnotherRaceAreIndexed)
{
    const std::vector<SentGroup> sent = sentGroups();
    addOneAtATime(*reference->groupsModel(), sent);

    GroupsListModelEx& list = groups();
    ASSERT_TRUE(list.loadFromIdRace(reference->idRace()));
    // The groups keep their keys: as from another race file, the keys
    // must be free in this one.
    exec(QStringLiteral("DELETE FROM Groups WHERE idRace = ?"), {reference->idRace()});
    list.saveListToDatabase();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE idRace = ?"), {race->idRace()}).toInt(),
              int(sent.size()));
    ASSERT_EQ(list.rowCount(), int(sent.size()));
    for (const SentGroup& group : sent) {
        SCOPED_TRACE(group.name.toStdString());
        EXPECT_EQ(list.getGroupName(group.run, group.groupIndex), group.name);
        EXPECT_TRUE(list.exist(group.run, group.groupIndex));
    }
    for (uint run = 1; run <= Runs; ++run)
        EXPECT_EQ(list.count(run), int(GroupsPerRun));
    // An edit works on the group as stored for the open race, not on the
    // other race's group listed before.
    list.addGroup(2, 7, QStringLiteral("renamed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroupName FROM Groups WHERE idRace = ? AND Run = 2 AND GroupIndex = 7"),
                     {race->idRace()})
                  .toString()
                  .toStdString(),
              "renamed");
}

} // namespace
} // namespace Kx::Qiv3::Test
