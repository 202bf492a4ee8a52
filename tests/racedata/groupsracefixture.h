#pragma once

#include "athletesfixture.h"
#include "groupsfixture.h"

#include <QSqlQuery>

#include <algorithm>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

using UI::GroupBibsListModelEx;
using UI::GroupsListModelEx;

// The single-start race of AthletesRaceTest with its groups model and group
// bibs model, made as opening the race makes them.
class GroupsRaceTest : public AthletesRaceTest
{
public:
    GroupsListModelEx& groups() { return groupsModelOf(*running); }
    GroupBibsListModelEx& ranges()
    {
        groupsModelOf(*running);
        return *running->groupBibsModel();
    }

    // A group stored past the models, as an earlier session left it; its
    // key.
    QString storeGroup(qint64 run, qint64 groupIndex, const QString& name, const QVariant& totalLaps = QVariant()) const
    {
        const QString key = newKey();
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName, TotalLaps) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {key, race->idRace(), run, groupIndex, name, totalLaps});
        return key;
    }

    // A range of a group stored past the models; its key.
    static QString storeRange(const QString& idGroup, qint64 from, qint64 to)
    {
        const QString key = newKey();
        exec(QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)"),
             {key, idGroup, from, to});
        return key;
    }

    // The race's stored groups in Run, GroupIndex order, "|"-separated:
    // "run name [from-to,...]", a start group's name marked "*", its ranges
    // in BibFrom order.
    std::string storedGroups() const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT idGroup, Run, GroupName, IsStartGroup FROM Groups "
                                              "WHERE idRace = ? ORDER BY Run, GroupIndex"),
                               {race->idRace()});
        QStringList groups;
        while (query.next()) {
            QStringList bounds;
            QSqlQuery ranges = exec(QStringLiteral("SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroup = ? "
                                                   "ORDER BY BibFrom, BibTo"),
                                    {query.value(0)});
            while (ranges.next())
                bounds << ranges.value(0).toString() + QLatin1Char('-') + ranges.value(1).toString();
            groups << describedGroup(query.value(1).toUInt(), query.value(2).toString(), query.value(3).toBool(),
                                     bounds);
        }
        return groups.join(QStringLiteral(" | ")).toStdString();
    }

    // The groups of the runs as the groups model answers for them, in the
    // form of storedGroups.
    std::string answeredGroups(const std::vector<uint>& runs)
    {
        GroupsListModelEx& list = groups();
        static const int runRole = GroupsListModelEx::roleOf("Run");
        static const int startRole = GroupsListModelEx::roleOf("IsStartGroup");
        QStringList described;
        for (const uint run : runs) {
            uint position = 0;
            for (int row = 0; row < list.rowCount(); ++row) {
                const QModelIndex index = list.index(row);
                if (list.data(index, runRole).toUInt() != run)
                    continue;
                QStringList bounds;
                for (uint subGroup = 0; list.exist(run, position, subGroup); ++subGroup) {
                    bounds << QStringLiteral("%1-%2").arg(qint32(list.getBibFrom(run, position, subGroup)))
                                  .arg(qint32(list.getBibTo(run, position, subGroup)));
                }
                described << describedGroup(run, list.getGroupName(run, position),
                                            list.data(index, startRole).toBool(), bounds);
                ++position;
            }
        }
        return described.join(QStringLiteral(" | ")).toStdString();
    }

    // The ranges the group bibs model lists and those the race file holds,
    // each "from-to", sorted.
    std::string listedRanges()
    {
        static const int fromRole = GroupBibsListModelEx::roleOf("BibFrom");
        static const int toRole = GroupBibsListModelEx::roleOf("BibTo");
        QStringList listed;
        GroupBibsListModelEx& list = ranges();
        for (int row = 0; row < list.rowCount(); ++row) {
            const QModelIndex index = list.index(row);
            listed << boundText(list.data(index, fromRole)) + QLatin1Char('-') + boundText(list.data(index, toRole));
        }
        listed.sort();
        return listed.join(QLatin1Char(' ')).toStdString();
    }

    std::string storedRanges() const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT b.BibFrom, b.BibTo FROM GroupBibs b JOIN Groups g ON "
                                              "g.idGroup = b.idGroup WHERE g.idRace = ?"),
                               {race->idRace()});
        QStringList stored;
        while (query.next())
            stored << query.value(0).toString() + QLatin1Char('-') + query.value(1).toString();
        stored.sort();
        return stored.join(QLatin1Char(' ')).toStdString();
    }

private:
    static QString describedGroup(uint run, const QString& name, bool isStartGroup, QStringList bounds)
    {
        // "from-to", where from may itself be negative.
        const auto fromOf = [](const QString& bound) {
            return bound.left(bound.indexOf(QLatin1Char('-'), 1)).toLongLong();
        };
        std::sort(bounds.begin(), bounds.end(),
                  [&fromOf](const QString& a, const QString& b) { return fromOf(a) < fromOf(b); });
        QString text = QString::number(run) + QLatin1Char(' ') + name;
        if (isStartGroup)
            text += QLatin1Char('*');
        if (!bounds.isEmpty())
            text += QStringLiteral(" [") + bounds.join(QLatin1Char(',')) + QLatin1Char(']');
        return text;
    }

    // A bound as the views show it: empty for one that is not set.
    static QString boundText(const QVariant& bound)
    {
        return bound.isValid() ? bound.toString() : QStringLiteral("-1");
    }
};

} // namespace Kx::Qiv3::Test
