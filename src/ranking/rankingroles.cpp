// What the views see of a ranking row: its columns, its rank, its athlete,
// its group and its gaps to the leader of its block. Editing a row is the
// business list's (the columns only, stored at once).
#include "biz/rolevalues.h"
#include "core/entities/athlete.h"
#include "core/kxexception.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Kx::Qiv3::UI {

namespace {

using Model = RankingsListModelEx;

static_assert(Model::RankingPositionRole == 356 && Model::GroupNameRole == 365 && Model::PenaltyGapRole == 369,
              "the role numbers are those the pages and printouts use");

QVariant athleteText(const boost::optional<QString>& value)
{
    return value.value_or(QString());
}

// The row's own text when it has one, else the athlete's.
QVariant ownOrAthleteText(const boost::optional<QString>& own, const boost::optional<QString>& athletes)
{
    return own ? QVariant(*own) : athleteText(athletes);
}

int rankOf(const Entities::Ranking& row)
{
    return row.property("Rank").toInt();
}

} // namespace

QHash<int, QByteArray> RankingsListModelEx::roleNames() const
{
    QHash<int, QByteArray> roles = RankingsListModel::roleNames();
    // The row's Sex and Category are shown through the roles below.
    roles.remove(roleOf("Sex"));
    roles.remove(roleOf("Category"));
    const std::pair<int, const char*> table[] = {
        {RankingPositionRole, "RankingPosition"},
        {SurnameRole, "Surname"},
        {NameRole, "Name"},
        {AuxiliaryNameRole, "AuxiliaryName"},
        {NationRole, "Nation"},
        {SexRole, "Sex"},
        {BirthDateRole, "BirthDate"},
        {CategoryRole, "Category"},
        {GroupNameRole, "GroupName"},
        {AthleteGroupNameRole, "AthleteGroupName"},
        {ClubRole, "Club"},
        {NotesRole, "Notes"},
        {TimeGapRole, "TimeGap"},
        {PenaltyGapRole, "PenaltyGap"},
    };
    for (const auto& [role, name] : table)
        roles.insert(role, name);
    return roles;
}

// The list lock is held for the whole call, so that a reload on another
// thread waits until the value is read; the athlete and the group name are
// read inside it.
QVariant RankingsListModelEx::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(mutex());
    const RankingPtr row = index.isValid() ? at(index.row()) : RankingPtr();
    if (!row)
        return QVariant();
    try {
        if (role >= RankingPositionRole && role <= PenaltyGapRole)
            return ownRoleValue(row, index.row(), role);
        return columnRoleValue(*row, index.row(), role);
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "RankingsListModelEx::data", __FILE__, __LINE__);
        return QVariant();
    }
}

// The business list's value, except for the columns the views read
// elsewhere (or not at all) and the run, which the views see folded to its
// first phase in show jumping.
QVariant RankingsListModelEx::columnRoleValue(const Entities::Ranking& row, int rowNumber, int role) const
{
    static const int hiddenRoles[] = {roleOf("Sex"), roleOf("Category"), roleOf("EventTime"),
                                      roleOf("RankingPenalty"), roleOf("RankingNetTime")};
    if (std::find(std::begin(hiddenRoles), std::end(hiddenRoles), role) != std::end(hiddenRoles))
        return QVariant();
    static const int runRole = roleOf("Run");
    if (role == runRole && isShowJumping() && row.Run() > qint64(TimingProgram::SecondPhaseRunOffset))
        return qint64(row.Run() - TimingProgram::SecondPhaseRunOffset);
    return roleValue(row, rowNumber, role);
}

QVariant RankingsListModelEx::ownRoleValue(const RankingPtr& row, int rowNumber, int role) const
{
    switch (role) {
    case RankingPositionRole: {
        const QVariant rank = row->property("Rank");
        return rank.isValid() ? QVariant(rank.toInt()) : QVariant();
    }
    case GroupNameRole: {
        const GroupsListModelEx* groups = m_race ? m_race->groupsModel() : nullptr;
        const boost::optional<qint64> group = row->RankingGroup();
        return group && groups ? QVariant(groups->getGroupName(uint(row->Run()), uint(*group))) : QVariant();
    }
    case TimeGapRole:
    case PenaltyGapRole: return gapValue(*row, rowNumber, role);
    default: return athleteValue(row, role);
    }
}

QVariant RankingsListModelEx::athleteValue(const RankingPtr& row, int role) const
{
    // The lookup only reads (the athlete table, the pursuit's reference
    // bib), though it is not declared const.
    const Entities::EntityPtr<Entities::Athlete> athlete =
        const_cast<RankingsListModelEx*>(this)->getAthleteOfRow(row);
    const auto field = [&](boost::optional<QString> (Entities::Athlete::*read)() const) {
        return athlete ? (athlete.data()->*read)() : boost::optional<QString>();
    };
    switch (role) {
    case SurnameRole: return athleteText(field(&Entities::Athlete::Surname));
    case NameRole: return athleteText(field(&Entities::Athlete::Name));
    case AuxiliaryNameRole: return athleteText(field(&Entities::Athlete::AuxiliaryName));
    case NationRole: return athleteText(field(&Entities::Athlete::Nation));
    case SexRole: return ownOrAthleteText(row->Sex(), field(&Entities::Athlete::Sex));
    case BirthDateRole: {
        const boost::optional<QString> birthDate = field(&Entities::Athlete::BirthDate);
        return birthDate ? QVariant(*birthDate) : QVariant();
    }
    case CategoryRole: return ownOrAthleteText(row->Category(), field(&Entities::Athlete::Category));
    case AthleteGroupNameRole: return athleteText(field(&Entities::Athlete::GroupName));
    case ClubRole: return athleteText(field(&Entities::Athlete::Club));
    case NotesRole: return athleteText(field(&Entities::Athlete::Notes));
    default: return QVariant();
    }
}

bool RankingsListModelEx::addQmlObject(const QVariantMap& entityMap)
{
    static const QString setKey = QStringLiteral("idRankingSet");
    if (entityMap.contains(setKey) && !Biz::RoleValues::unwrapped(entityMap.value(setKey)).isNull())
        return RankingsListModel::addQmlObject(entityMap);
    QVariantMap inSet = entityMap;
    inSet.insert(setKey, idRankingSet());
    return RankingsListModel::addQmlObject(inSet);
}

// The gap to the leader of the row's block: the nearest row above with
// rank 1 (a block's rank counts from its first row, and rows tied for the
// lead all have rank 1). The leaders show an empty text; a row whose leader
// is not among the rows (cut off by a limit or an offset) shows none.
QVariant RankingsListModelEx::gapValue(const Entities::Ranking& row, int rowNumber, int role) const
{
    if (rankOf(row) == 1)
        return QString();
    for (int above = rowNumber - 1; above >= 0; --above) {
        const RankingPtr leader = at(above);
        if (!leader || rankOf(*leader) != 1)
            continue;
        if (role == TimeGapRole)
            return qint64(row.NetTime() - leader->NetTime());
        return row.Penalty() - leader->Penalty();
    }
    return QVariant();
}

} // namespace Kx::Qiv3::UI
