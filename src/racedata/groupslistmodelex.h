#pragma once

#include "biz/groupslistmodel.h"
#include "core/entities/groupbib.h"
#include "events/grouplookup.h"
#include "racedata/rereadingracedatamodel.h"

#include <QHash>
#include <QMap>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class GroupBibsListModelEx;

// The groups of the open race ("GroupsModel"): per run, numbered sets of
// bibs, each with a name, a start-group mark, laps to do and bib ranges
// (the rows of "GroupBibsModel"). Workers, ranking, boards, printer and
// serial lines ask it from their own threads which group a bib belongs to.
//
// A group of a run is named by its position in the run's groups, in Run,
// GroupIndex order, from 0; its number is the position + 1. Unless the race
// has groups per run (isGroupRunEnabled) every run uses the groups of run 1.
// The answers come from the groups and their ranges as the model last read
// them, kept in step by every change made through the model: a range stays
// a range (from, to), however wide, so a range up to the largest bib costs
// no more than any other.
//
// Locks: the model's lock, then the group bibs model's; the group edits
// hold the first while they store ranges through the second. No operation
// waits for another thread while it holds the model's lock, and the reads
// and the displayboard's group refresh that follow an edit run after the
// lock is released.
class GroupsListModelEx : public RereadingRaceDataModel<Biz::GroupsListModel>, public GroupLookup
{
    Q_OBJECT

public:
    using GroupPtr = Entities::EntityPtr<Entities::Group>;
    using RangePtr = Entities::EntityPtr<Entities::GroupBib>;
    using Ranges = Entities::EntityList<Entities::GroupBib>;

    explicit GroupsListModelEx(RaceState* race, QObject* parent = nullptr);
    ~GroupsListModelEx() override;

    // --- The list, kept in step with the groups it holds ---

    // Reads the race's groups again and rebuilds the groups of each run;
    // then the running displayboard follows its group.
    bool refresh() override;
    GroupPtr add(GroupPtr group) override;
    GroupPtr update(GroupPtr group) override;
    using RereadingRaceDataModel::remove;
    GroupPtr remove(GroupPtr group) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    using RereadingRaceDataModel::removeRows;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rebuilds the groups of each run, with their ranges, from the list.
    void createGroupVector();

    // --- Queries (any thread) ---

    // The position of the bib's group in the run; with several, the first.
    // None in forerunner mode and in a run whose groups have no range.
    boost::optional<uint> getGroup(uint bib, uint run) const override;
    // groupIndex when the bib is in that group of the run, else none. In
    // show jumping a run above 99 (a second phase) is the run 99 before.
    boost::optional<uint> isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const override;
    // Appends the position of every group of the run that holds the bib.
    void getGroupsOfBib(uint bib, uint run, QVector<uint>& positions) const override;
    // Whether a group of the run has a range; with a group: whether the run
    // has that group; with a subgroup too: whether that group has that
    // range.
    Q_INVOKABLE bool exist(uint run) const override { return exist(run, boost::none); }
    bool exist(uint run, const boost::optional<uint>& groupIndex,
               const boost::optional<uint>& subGroupIndex = boost::none) const override;
    Q_INVOKABLE int count(uint run) const;
    // The highest stored GroupIndex of the run; -1 when it has none.
    Q_INVOKABLE int maxGroupIndex(uint run);
    // The empty text for a group that is not there or has no name.
    Q_INVOKABLE QString getGroupName(uint run, uint groupIndex) const;
    Q_INVOKABLE QString getGroupNameByBibNumber(uint bibNumber, uint run) const;
    // A bound of a range (low 32 bits; an unset -1 reads 4294967295); 0
    // for a range that is not there.
    uint getBibFrom(uint run, uint groupIndex, uint subGroupIndex) const;
    uint getBibTo(uint run, uint groupIndex, uint subGroupIndex) const;
    // The laps of the bib's group (or of the group with that number): its
    // TotalLaps when set and not 0, else defaultLaps (0 without). 0 while
    // the race stops after no lap, without bib and group, and for a group
    // number beyond the run's groups.
    uint getTotalLaps(const boost::optional<uint>& bib, uint run, const boost::optional<uint>& groupNumber,
                      const boost::optional<uint>& defaultLaps) const override;
    // The group of a row of the list; null outside.
    GroupPtr getGroupAt(int row) const { return at(row); }
    // The group's own bib ranges as stored, at their full width, in order.
    Ranges bibRangesOf(const GroupPtr& group) const;
    // The group number after and before one; 0 stands before the first.
    uint nextGroupNumber(uint groupNumber, uint run) const;
    uint previousGroupNumber(uint groupNumber, uint run) const;
    Q_INVOKABLE bool isEmpty(const QVariant& idRace) { return RereadingRaceDataModel::isEmpty(idRace); }

    // --- Group editing ---

    // Names the group at groupIndex, or makes it (a start group or not)
    // when the run has no group there.
    Q_INVOKABLE void addGroup(uint run, uint groupIndex, const QString& name, bool isStarGroup);
    Q_INVOKABLE void addGroup(uint run, uint groupIndex, const QString& name)
    {
        addGroup(run, groupIndex, name, false);
    }
    // The same, and gives the group's range at subGroupIndex the bounds, or
    // a new range when it has none there.
    Q_INVOKABLE void addGroup(uint run, uint groupIndex, uint subGroupIndex, const QString& name, uint from, uint to,
                              bool isStarGroup);
    Q_INVOKABLE void addGroup(uint run, uint groupIndex, uint subGroupIndex, const QString& name, uint from, uint to)
    {
        addGroup(run, groupIndex, subGroupIndex, name, from, to, false);
    }
    // Puts a started bib into the start group at groupIndex: a range next to
    // the bib grows by it, else the group gets a range of that bib. Missing
    // groups up to groupIndex are made ("Group n", start groups).
    void addToGroup(uint run, uint groupIndex, uint bib);
    // Takes the bib out of every range of the run (a range splits around
    // it), then puts it into the group at groupIndex, when one is given.
    void moveBibToGroup(uint run, const boost::optional<uint>& groupIndex, uint bib);
    Q_INVOKABLE void clearGroup(uint run, uint groupIndex);
    Q_INVOKABLE void clearGroups(uint run);
    Q_INVOKABLE void clearGroups();
    // Replaces the groups of toRun by copies of fromRun's (runs as given).
    Q_INVOKABLE void copyGroups(uint fromRun, uint toRun);
    // Gives each of the two groups the other's GroupIndex.
    void swapGroupIndex(int groupIndex1, const QVariant& idGroup1, int groupIndex2, const QVariant& idGroup2);
    // Unsets the laps of every group, in memory only.
    void clearTotalLaps();

    // --- Exchange with the linked devices and other race files ---

    Q_INVOKABLE QString convertToJSonString(bool framed) const override
    {
        return RereadingRaceDataModel::convertToJSonString(framed);
    }
    using RereadingRaceDataModel::convertToJSonString;
    // Replaces the race's groups and ranges with those of the records; any
    // thread. A group that cannot be stored is left out with its ranges, and
    // the others go on. False when a group could not be stored or it stopped
    // on a failure.
    Q_INVOKABLE bool convertJSonArray(const QJsonArray& array) override;
    Q_INVOKABLE void sendNetData() override { sendNetData(false); }
    // waitEnd: returns once the message is handed to the link.
    Q_INVOKABLE void sendNetData(bool waitEnd);
    bool loadFromIdRace(const QVariant& idRace);
    void saveListToDatabase();

signals:
    void netDataReady(QString netData);
    // The serial input's group upload is done.
    void changedFromBackground();

protected:
    QString exchangeType() const override;
    void netDataBuilt(const QString& netData) override { emit netDataReady(netData); }
    QByteArrayList requiredFields() const override;
    QJsonObject recordOf(const Entities::Group& group) const override;
    void setFromRecord(Entities::Group& group, const QJsonObject& record) const override;
    // Stores and lists the group as add does and keeps the ranges it was
    // read with, but leaves the groups of each run as they were: whoever
    // stores a whole list rebuilds them once, after the last group.
    GroupPtr addListRow(const GroupPtr& group) override;

private:
    // The groups of a run in position order.
    using RunGroups = QVector<GroupPtr>;

    // The groups of a race, of every run, with their ranges.
    Entities::EntityList<Entities::Group> groupsOfRace(const QVariant& idRace);
    // The run a run's groups live in.
    uint effectiveRun(uint run) const;
    // The run whose groups a bib of a run is looked for in: the effective
    // run, where show jumping folds a second phase onto its run.
    uint phaseRun(uint run) const;
    // The bib as the groups know it: in a pursuit run the athlete's own bib.
    uint translatedBib(uint bib, uint run) const;
    bool isForerunnerMode() const;
    GroupBibsListModelEx* groupBibsModel() const;

    // Called with the lock held; runs as effectiveRun gives them.
    RunGroups groupsOf(uint run) const { return m_runs.value(run); }
    GroupPtr groupAt(uint run, uint position) const;
    Ranges rangesOf(const GroupPtr& group) const;
    bool hasRanges(uint run) const;
    bool holds(uint run, uint position, uint bib) const;
    boost::optional<uint> firstGroupOf(uint run, uint bib) const;
    // Rebuilds the groups of each run from the list; a group keeps the
    // ranges known for it.
    void indexRuns();
    // Takes a group just stored and read back, with the ranges it was read
    // with, into the groups of its run; returns it.
    GroupPtr indexed(const GroupPtr& read);
    // Keeps the ranges a group just stored was read with, for the next
    // rebuild of the groups of each run; returns it.
    GroupPtr withRangesKept(const GroupPtr& read);
    // indexRuns, taking the lock: for a list stored without reading it
    // again.
    void indexListedRows();

    // A group of the open race, not stored yet, under a new key.
    GroupPtr newGroup(uint run, uint groupIndex, const QString& name, bool isStartGroup) const;
    // Edits, with the lock held. Each throws when the store refuses.
    GroupPtr storeNewGroup(uint run, uint groupIndex, const QString& name, bool isStartGroup);
    // Makes the run's groups missing up to groupIndex ("Group n", start
    // groups), then rebuilds the groups of each run once.
    void storeMissingGroups(uint run, uint groupIndex);
    GroupPtr storeGroupName(const GroupPtr& group, const QString& name);
    RangePtr storeNewRange(const GroupPtr& group, qlonglong from, qlonglong to);
    void storeRangeAt(const GroupPtr& group, int subGroupIndex, const RangePtr& changed);
    void removeRangeAt(const GroupPtr& group, int subGroupIndex);
    // True when it made a range.
    bool putIntoGroup(uint run, uint groupIndex, uint bib);
    void takeOutOfGroups(uint run, uint bib);

    // Reads the groups and their ranges again after an edit, once the lock
    // is released.
    void refreshAfterEdit(bool withRanges);
    void refreshRankGroup();

    // Per run, its groups in position order.
    QMap<uint, RunGroups> m_runs;
    // The ranges of each group by the group's key, in subgroup order.
    QHash<QString, Ranges> m_ranges;
};

} // namespace Kx::Qiv3::UI
