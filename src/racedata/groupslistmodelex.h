#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The groups list model of the open race. So far it keeps which group each
// athlete of a run belongs to; the groups with their bib ranges come with the
// race data models.
class GroupsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit GroupsListModelEx(QObject* parent = nullptr);

    // groupIndex when the bib lies in that group (0-based) in the run, else
    // nothing.
    boost::optional<uint> isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const;
    // Puts the bib into one more group of the run; a bib may be in several.
    void setGroupOfBib(uint bib, uint run, uint groupIndex);
    // The groups (0-based) of the bib in the run, in the order they were
    // given; empty when it is in none.
    QVector<uint> getGroupsOfBib(uint bib, uint run) const;
    // The first group of the bib in the run.
    boost::optional<uint> getGroup(uint bib, uint run) const;
    // The laps of the bib's group in the run, after which a lap is its
    // finish; defaultLaps when its group has none. No group keeps a lap
    // count yet.
    uint getTotalLaps(uint bib, uint run, uint defaultLaps) const;
    // Whether the run has any group.
    bool exist(uint run) const;
    // Whether the run has that group; sub-groups are not kept yet, so one
    // asked for is never there.
    bool exist(uint run, const boost::optional<uint>& groupIndex,
               const boost::optional<uint>& subGroupIndex = boost::none) const;
    // Gives each of the two groups the other's group index in the store, then
    // reloads the groups. So far there are no stored groups to change.
    void swapGroupIndex(int groupIndex1, const QVariant& idGroup1, int groupIndex2, const QVariant& idGroup2);

private:
    mutable QMutex m_mutex;
    // (bib, run) -> its groups.
    QMap<QPair<uint, uint>, QVector<uint>> m_groupsOfBib;
};

} // namespace Kx::Qiv3::UI
