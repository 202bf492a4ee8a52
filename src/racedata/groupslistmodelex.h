#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QVariant>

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
    void setGroupOfBib(uint bib, uint run, uint groupIndex);
    // Gives each of the two groups the other's group index in the store, then
    // reloads the groups. So far there are no stored groups to change.
    void swapGroupIndex(int groupIndex1, const QVariant& idGroup1, int groupIndex2, const QVariant& idGroup2);

private:
    mutable QMutex m_mutex;
    QMap<QPair<uint, uint>, uint> m_groupOfBib;
};

} // namespace Kx::Qiv3::UI
