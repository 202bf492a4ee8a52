#include "racedata/groupslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

GroupsListModelEx::GroupsListModelEx(QObject* parent) : QObject(parent) {}

boost::optional<uint> GroupsListModelEx::isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const
{
    QMutexLocker lock(&m_mutex);
    if (!groupIndex || !m_groupsOfBib.value(qMakePair(bib, run)).contains(*groupIndex))
        return boost::none;
    return groupIndex;
}

void GroupsListModelEx::setGroupOfBib(uint bib, uint run, uint groupIndex)
{
    QMutexLocker lock(&m_mutex);
    QVector<uint>& groups = m_groupsOfBib[qMakePair(bib, run)];
    if (!groups.contains(groupIndex))
        groups.append(groupIndex);
}

QVector<uint> GroupsListModelEx::getGroupsOfBib(uint bib, uint run) const
{
    QMutexLocker lock(&m_mutex);
    return m_groupsOfBib.value(qMakePair(bib, run));
}

boost::optional<uint> GroupsListModelEx::getGroup(uint bib, uint run) const
{
    const QVector<uint> groups = getGroupsOfBib(bib, run);
    return groups.isEmpty() ? boost::none : boost::make_optional(groups.first());
}

uint GroupsListModelEx::getTotalLaps(uint /*bib*/, uint /*run*/, uint defaultLaps) const
{
    return defaultLaps;
}

bool GroupsListModelEx::exist(uint run) const
{
    QMutexLocker lock(&m_mutex);
    for (auto entry = m_groupsOfBib.constBegin(); entry != m_groupsOfBib.constEnd(); ++entry) {
        if (entry.key().second == run && !entry.value().isEmpty())
            return true;
    }
    return false;
}

bool GroupsListModelEx::exist(uint run, const boost::optional<uint>& groupIndex,
                              const boost::optional<uint>& subGroupIndex) const
{
    if (!groupIndex)
        return !subGroupIndex && exist(run);
    if (subGroupIndex)
        return false;
    QMutexLocker lock(&m_mutex);
    for (auto entry = m_groupsOfBib.constBegin(); entry != m_groupsOfBib.constEnd(); ++entry) {
        if (entry.key().second == run && entry.value().contains(*groupIndex))
            return true;
    }
    return false;
}

void GroupsListModelEx::swapGroupIndex(int groupIndex1, const QVariant& idGroup1, int groupIndex2,
                                       const QVariant& idGroup2)
{
    Q_UNUSED(groupIndex1);
    Q_UNUSED(idGroup1);
    Q_UNUSED(groupIndex2);
    Q_UNUSED(idGroup2);
}

} // namespace Kx::Qiv3::UI
