/*
 * Lists the bib ranges of the open race's groups, lets both bounds be edited and exchanges the
 * ranges as JSON. An unset bound is stored as -1 (NoBib): data() turns it into an empty value, and
 * setData() turns an empty value back into it. An edit changes a copy, stores it and only then
 * puts it in the row. Import adds the records one at a time and carries the current group from
 * record to record.
 */
#include "racedata/groupbibslistmodelex.h"

#include "biz/groupsbiz.h"
#include "core/utils.h"

namespace Kx::Qiv3::UI {

using Entities::GroupBib;
using RangePtr = GroupBibsListModelEx::RangePtr;
using GroupPtr = GroupBibsListModelEx::GroupPtr;

namespace {

int bibFromRole()
{
    // The role is looked up on the first call and kept; a local static is initialised
    // thread-safely, so any thread may be the first to call.
    static const int role = Biz::GroupBibsListModel::roleOf("BibFrom");
    return role;
}

int bibToRole()
{
    static const int role = Biz::GroupBibsListModel::roleOf("BibTo");
    return role;
}

bool isBoundRole(int role)
{
    return role == bibFromRole() || role == bibToRole();
}

qlonglong boundOf(const GroupBib& range, int role)
{
    return role == bibFromRole() ? range.BibFrom() : range.BibTo();
}

void setBound(GroupBib& range, int role, qlonglong bib)
{
    // Any role but BibFrom counts as BibTo here, as in boundOf, so callers must test isBoundRole
    // first.
    if (role == bibFromRole())
        range.setBibFrom(bib);
    else
        range.setBibTo(bib);
}

QString keyOfGroup(const GroupBib& range)
{
    return range.idGroup() ? range.idGroup()->Key() : QString();
}

} // namespace

GroupBibsListModelEx::GroupBibsListModelEx(RaceState* race, QObject* parent)
    : RereadingRaceDataModel(race, parent)
{
}

GroupBibsListModelEx::~GroupBibsListModelEx()
{
    // Once this body ends, virtual calls no longer reach this class's overrides, so pending sends
    // are waited for while the object is still whole.
    waitForPendingSends();
}

QVariant GroupBibsListModelEx::data(const QModelIndex& index, int role) const
{
    if (isBoundRole(role)) {
        // The lock covers finding the range and reading its bound; it is given up before the base
        // is asked.
        QMutexLocker locker(mutex());
        const RangePtr range = index.isValid() ? at(index.row()) : nullptr;
        if (range && boundOf(*range, role) == NoBib)
            return QVariant();
    }
    return RereadingRaceDataModel::data(index, role);
}

// A bound is stored only when it changes, or when it is still 0 (a range
// just made). An empty field stores -1.
bool GroupBibsListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isBoundRole(role))
        return RereadingRaceDataModel::setData(index, value, role);
    try {
        QMutexLocker locker(mutex());
        const RangePtr listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
        if (!listed)
            return false;
        const qlonglong stored = boundOf(*listed, role);
        if (stored != 0 && value == QVariant(stored))
            return true;
        // The listed range stays untouched until biz() has stored the copy: when update throws,
        // the row keeps its old bound and false is returned.
        const RangePtr changed = Entities::copyOf(*listed);
        setBound(*changed, role, value.isNull() ? NoBib : value.toLongLong());
        biz().update(changed);
        entityChanged(listed, changed);
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "setData", failure, __FILE__, __LINE__);
        return false;
    }
}

bool GroupBibsListModelEx::convertJSonArray(const QJsonArray& array, GroupPtr group)
{
    try {
        if (!group && !clearOnModelThread()) {
            qCWarning(lcRaceData) << "Bib ranges not imported: the ranges shown could not all be deleted";
            return false;
        }
        static const QByteArrayList required{"BibFrom", "BibTo"};
        for (const QJsonValue& element : array) {
            const QJsonObject record = element.toObject();
            if (!RaceDataExchange::hasMembers(record, required))
                continue;
            const QJsonValue idGroup = record.value(QStringLiteral("idGroup"));
            if (Utils::isJsonValueValid(idGroup)) {
                // The group found stays current for the records that follow. With records naming
                // A, none, X, none, where the race has no group X, the first two go to A and the
                // last two are dropped, because a failed lookup leaves group null. A repeated key
                // is not looked up again.
                const QString key = Utils::normalisedKey(idGroup);
                if (!group || group->Key() != key)
                    group = storedGroup(key);
            }
            if (!group) {
                qCWarning(lcRaceData) << "Bib range dropped: its group is not stored";
                continue;
            }
            const auto range = RangePtr::create(
                QVariant(Utils::normalisedKey(record.value(QStringLiteral("idGroupBib")))));
            range->setidGroup(group);
            range->setBibFrom(record.value(QStringLiteral("BibFrom")).toInt());
            range->setBibTo(record.value(QStringLiteral("BibTo")).toInt());
            addOnModelThread(range);
        }
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertJSonArray", failure, __FILE__, __LINE__);
        return false;
    }
}

// Another race of the file may hold a group with that key: its ranges are
// not the open race's to change.
GroupPtr GroupBibsListModelEx::storedGroup(const QString& idGroup) const
{
    try {
        const GroupPtr group = Biz::GroupsBiz().getSingle(idGroup, true);
        const bool ofOpenRace = group && group->idRace() && group->idRace()->Key() == raceKey().toString();
        return ofOpenRace ? group : GroupPtr();
    } catch (const std::exception&) {
        // A group that cannot be read counts as not stored: its ranges are dropped and the import
        // goes on.
        return {};
    }
}

QString GroupBibsListModelEx::exchangeType() const
{
    return QStringLiteral("GroupBibs");
}

QByteArrayList GroupBibsListModelEx::exchangedFields() const
{
    return {"idGroupBib", "idGroup", "BibFrom", "BibTo"};
}

bool GroupBibsListModelEx::isExported(const GroupBib& range, const QVariant& idGroup) const
{
    return idGroup.isNull() || keyOfGroup(range) == idGroup.toString();
}

} // namespace Kx::Qiv3::UI
