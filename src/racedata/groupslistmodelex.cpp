#include "racedata/groupslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

GroupsListModelEx::GroupsListModelEx(QObject* parent) : QObject(parent) {}

boost::optional<uint> GroupsListModelEx::isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_groupOfBib.constFind(qMakePair(bib, run));
    if (!groupIndex || found == m_groupOfBib.constEnd() || *found != *groupIndex)
        return boost::none;
    return groupIndex;
}

void GroupsListModelEx::setGroupOfBib(uint bib, uint run, uint groupIndex)
{
    QMutexLocker lock(&m_mutex);
    m_groupOfBib.insert(qMakePair(bib, run), groupIndex);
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
