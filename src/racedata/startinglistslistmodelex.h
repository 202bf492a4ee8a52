#pragma once

#include "biz/startinglistslistmodel.h"
#include "core/entities/athlete.h"
#include "events/startinglistlookup.h"
#include "racedata/racedatamodel.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

// A starting list of the open race: who starts in which run, in which order,
// heat and lane, and when. The race keeps two: "StartingListModel" with
// every entry of the race, and "NextStartingListModel" with the entries of
// one run (all runs in PC-online) whose bib has not started yet in the
// entry's run. The athlete of an entry is found by bib in a table of the
// race's athletes that every reload renews. In forerunner mode both are
// empty: the list is no forerunner's. In a group-start race (group mode)
// an entry stands for a start group: its bib is the group's number in its
// run, and the entry shows the group's name instead of an athlete.
//
// A run can be filled with planned interval starts and its planned starts
// moved; the service thread starts the next planned entry when it is due.
//
// The timing workers, the service thread and the events model ask it from
// their own threads; every change of the list may come from any thread.
class StartingListsListModelEx : public RaceDataModel<Biz::StartingListsListModel>, public StartingListLookup
{
    Q_OBJECT
    KX_RACE_DATA_EXCHANGE
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant heat READ heat WRITE setHeat NOTIFY heatChanged)

public:
    using StartingListPtr = Entities::EntityPtr<Entities::StartingList>;
    using StartingLists = Entities::EntityList<Entities::StartingList>;

    // The athlete's columns, read only.
    enum AthleteRoles {
        SurnameRole = Qt::UserRole + 100,
        NameRole,
        AuxiliaryNameRole,
        NationRole,
        SexRole,
        BirthDateRole,
        CategoryRole,
        GroupNameRole,
        ClubRole,
        AthleteNotesRole,
    };
    Q_ENUM(AthleteRoles)
    // What an athlete role reads of the athlete.
    using AthleteValue = boost::optional<QString> (Entities::Athlete::*)() const;

    // Every run; only the entries not started yet when onlyNotStarted.
    StartingListsListModelEx(RaceState* race, bool onlyNotStarted, QObject* parent = nullptr);
    // The entries of one run.
    StartingListsListModelEx(RaceState* race, uint run, bool onlyNotStarted, QObject* parent = nullptr);
    ~StartingListsListModelEx() override;

    QVariant data(const QModelIndex& index, int role) const override;
    // Also reads the race's athletes again: an import empties the list
    // first, and the athletes its entries name are those stored then.
    bool clear() override;
    QHash<int, QByteArray> roleNames() const override;
    // Reads the list again, as every list of the race does.
    bool refresh() override { return RaceDataModel::refresh(); }

    // The run and the heat the list shows; null for all. A new value reloads
    // the list.
    QVariant run() const override;
    void setRun(const QVariant& run) override;
    QVariant heat() const;
    void setHeat(const QVariant& heat);

    // Stores a new entry made from the map ("Gap", "Aux" and "Reference"
    // are not taken) and shows it at `row` (0 to the row count). Entries of
    // its run at or after its row index move one index on first, all of
    // them when it has none. False when `row` is outside the list (nothing
    // changes) or the store refused the entry.
    Q_INVOKABLE bool insert(int row, const QVariantMap& entityMap);
    void insert(int row, const StartingListPtr& entity);

    // The first seven bibs of the list joined by ",", followed by ",..."
    // when there are more; empty in forerunner mode.
    Q_INVOKABLE QString getStartListString() const;
    // Reads the race's athletes again for the athlete columns.
    Q_INVOKABLE void refreshAthleteList();
    // The highest row index of the run; 0 when it has none.
    Q_INVOKABLE int maxStartListIndex(uint run) const;
    // Delete the race's stored entries (of the run), then reload.
    Q_INVOKABLE void clearStartingLists();
    Q_INVOKABLE void clearStartingLists(uint run);
    // Deletes the stored entries without bib, then reloads.
    Q_INVOKABLE void removeEmptyValues();
    Q_INVOKABLE bool exist(int bibNumber, int run, const QVariant& heat) const;
    Q_INVOKABLE bool exist(int bibNumber, int run) const { return exist(bibNumber, run, QVariant()); }
    // Takes the entry's row out of the list; the store keeps it.
    Q_INVOKABLE bool removeFromList(const StartingListPtr& entity);
    // Whether the run is a pursuit run after the first: Gundersen mode, and
    // a listed entry of the run holds the athlete's own bib.
    Q_INVOKABLE bool isGundersenRun(uint run) const;

    // Appends to the run one entry per bib from `fromNumber` to `toNumber`
    // (downwards when `toNumber` is lower), `increment` bibs apart, after
    // the run's highest row index. With a start time and a start date the
    // entries get planned starts, `interval` seconds apart (the same start
    // for all without an interval). An increment below 1 is refused with a
    // message and stores nothing. A refused entry is printed ("Error to add
    // N.") and ends it; the entries stored before stay. False then.
    Q_INVOKABLE bool insertAutoStart(int fromNumber, int toNumber, int run, int increment,
                                     const QVariant& interval = QVariant(), const QString& startTime = QString(),
                                     const QString& startDate = QString());
    // Moves the planned starts of the run's listed entries by `addTime`
    // plus `addDate` days (a whole number, negative moves earlier): the
    // bibs from `fromNumber` to `toNumber`, of group `group` (counted from
    // 1); a null limit limits nothing. Entries without planned start stay.
    // Without a duration to add, or when an entry is refused, the entry is
    // printed ("Error to update N.") and it ends; the entries moved before
    // stay. False then.
    Q_INVOKABLE bool addTimeAutoStart(const QVariant& fromNumber, const QVariant& toNumber, int run,
                                      const QVariant& group, const QString& addTime, const QString& addDate);

    // Stores an entry for the open race, as the spreadsheet import and the
    // serial upload add them: a new key when it has none, the next row
    // index of its run when it has none (it needs a run then). A refused
    // entry is printed ("Error to add N.") and gives false. Any thread.
    bool addElement(const StartingListPtr& entity);
    // The first stored entry of the bib in the run (and heat); null when
    // none and after a failure. Any thread.
    StartingListPtr getElement(int bibNumber, int run,
                               const boost::optional<int>& heat = boost::none) const override;
    // Takes the stored entry of the bib in the run out of the list; false
    // when it is not listed. Any thread.
    bool removeElement(int bibNumber, int run, const boost::optional<int>& heat = boost::none);
    // The bib at a place of a challenge (two starters per pair): pair 1
    // gives the first two entries of the run, in heat, lane and row order.
    // 0 past the last entry; none before the first, for an empty run and
    // for an entry without bib (or bib 0).
    boost::optional<int> getBibNumberChallenge(int run, int pair, int position) const;
    // A copy of the list; empty in forerunner mode. Any thread.
    StartingLists getStartingLists() const override;
    // The athlete of an entry: by its bib, or in a pursuit run after the
    // first by the athlete's own bib it holds. Null when none.
    Entities::EntityPtr<Entities::Athlete> getAthlete(const StartingListPtr& entry) const;

    // The next automatic start as the last reload found it; null when none.
    // It carries bib, run, the planned start time or, in Aux, the due ticks
    // of an entry that follows a reference start. Any thread.
    void refreshNextAutoStart();
    StartingListPtr getNextAutoStart() const;

    // --- Dual-lane runs (startinglistsdual.cpp) ---
    // An entry at an odd row index runs on track 1 (red), the entry at the
    // next row index on track 2 (blue): the two meet in a heat. Each of
    // these builders computes the ranking it reads on `ranking` (a ranking
    // model, read as a RankingSource; its filter is reset to the run and the
    // result type, `resultType` being a Qiv3Enum::RankDisplayMode) and then
    // replaces the entries of `run` with one entry per place of each heat,
    // row indexes from 1, a place without athlete as an entry without bib.
    // The run is replaced in one transaction: a failure leaves it as it was.
    //
    // The ranked athletes of the reference run in rank order (reversed with
    // invertRanking), each on the track other than the one of its finish in
    // the reference run: the k-th athlete bound for the red track meets the
    // k-th bound for the blue one. An athlete without a finish on a track
    // goes where fewer are bound. False when nothing is ranked or the
    // entries cannot be stored (nothing changes then).
    Q_INVOKABLE bool invertTracksFromRanking(QObject* ranking, int referenceRun, int resultType, int run,
                                             bool invertRanking);
    // The winners of the heats of a round (its runs firstRun to lastRun,
    // its heats those of the starting list of firstRun) meet in pairs of
    // heats in run `run`: the winner of heat 2k-1 on the red track, of heat
    // 2k on the blue one. The totals count the round's runs that hold
    // valid events, and no other run (the race's runs for the total are
    // put back afterwards). A heat is decided by the ranking of its last
    // run in which one of its athletes is ranked; an athlete without a
    // partner goes on; a heat none of whose athletes is ranked has no
    // winner. The answer's "done" is false when no heat has a winner or
    // the entries cannot be stored (nothing changes then); its "ties" is
    // true when the two athletes of a decided heat have the same time and
    // penalty (the ranking's order chose the winner).
    Q_INVOKABLE QVariantMap extractWinners(QObject* ranking, int firstRun, int lastRun, int resultType, int run);

    // Pursuit start: the stored entries of the run that start after the
    // bib `reference`; empty after a failure. Any thread.
    StartingLists getAllBibNumberFromReferenceGundersen(int reference, int run) const override;
    // Pursuit start: the athlete's own bib of a bib seen in a run after the
    // first; the bib itself otherwise. Any thread.
    int getOldBibNumberGundersen(int bibNumber, uint run) const override;

signals:
    void runChanged();
    void heatChanged();

protected:
    QString exchangeType() const override;
    QByteArrayList exchangedFields() const override;
    void setFromRecord(Entities::StartingList& entity, const QJsonObject& record) const override;

private:
    StartingListsListModelEx(RaceState* race, const QVariant& run, bool onlyNotStarted, QObject* parent);

    StartingLists openRaceRows();
    // Stores the filter's new value and reloads; nothing when it is the same.
    void setFilter(QVariant& filter, const QVariant& value, void (StartingListsListModelEx::*changed)());
    void deleteStoredAndReload(const std::function<void()>& deletion);
    // Whether the open race is in Gundersen (pursuit) mode.
    bool isGundersen() const;
    void setForerunnerEnabled(bool enabled);
    // Stores the entry and places its row, the row indexes of its run made
    // room for first. The lock is held.
    void insertStored(int row, const StartingListPtr& entity);
    // A new entry of the open race for the bib, at the row index, with the
    // planned start when there is one. The lock is held.
    void addPlannedEntry(qint64 bibNumber, int run, int rowIndex, const boost::optional<qint64>& plannedTicks);
    // The bibs of the run's listed entries that belong to the group
    // (counted from 1) of the race's groups model.
    QSet<qint64> bibsOfGroup(int run, int group) const;
    // Whether the listed entry is one addTimeAutoStart moves.
    static bool isShifted(const Entities::StartingList& entry, const QVariant& fromNumber, const QVariant& toNumber,
                          int run, const boost::optional<QSet<qint64>>& groupBibs);
    // In group mode an entry stands for the group its bib numbers.
    QVariant groupModeData(const QModelIndex& index, int role) const;
    // Stores the entries as the whole list of the run, in one transaction,
    // and reloads; the bibs are given place by place (none: an empty place).
    void replaceRun(int run, const QVector<boost::optional<qint64>>& places);
    // Prints the refusal (a text with "%lld" for the bib) on the receipt
    // printer.
    void printRefusal(const QString& format, const boost::optional<qint64>& bibNumber) const;

    // The athlete of an entry, found as getAthlete finds it; null when none.
    Entities::EntityPtr<Entities::Athlete> athleteOf(const Entities::StartingList& entry) const;
    // The same on the model's thread, from the table the views read, by
    // entry or by shown row.
    const Entities::Athlete* shownAthleteOf(const Entities::StartingList& entry) const;
    const Entities::Athlete* shownAthleteAt(int row) const;
    using ShownTexts = QVector<boost::optional<QString>>;
    // role: an athlete role, of which value is the column.
    const ShownTexts& shownTexts(int role, AthleteValue value) const;
    // Brings the views' athlete table, and what follows from it, up to the
    // latest table and the shown rows.
    void syncShownAthletes() const;
    QVariant shownData(int row, int role, AthleteValue value) const;
    static QVariant entryData(const Entities::StartingList& entry, const Entities::Athlete* athlete,
                              AthleteValue value);
    // The bib under which an entry's athlete is listed.
    int athleteBibOf(const Entities::StartingList& entry) const;

    // Guards the athlete table alone, and is taken last: the views look
    // athletes up row by row, which the model's own lock would slow down.
    mutable QMutex m_athletesLock;
    // The race's athletes by bib (a later athlete of a bib replaces an
    // earlier one).
    QHash<int, Entities::EntityPtr<Entities::Athlete>> m_athletesByBib;
    // Counts the renewals of the table, for the views' copy of it.
    std::atomic<unsigned> m_athletesVersion{0};
    // The table as the views read it, and the renewal it was copied at; the
    // model's thread only.
    mutable QHash<int, Entities::EntityPtr<Entities::Athlete>> m_shownAthletesByBib;
    mutable unsigned m_shownAthletesVersion = 0;
    // The athlete of each shown row, and the change of the rows it follows.
    mutable QVector<const Entities::Athlete*> m_shownAthleteRows;
    mutable quint64 m_shownAthleteRowsVersion = 0;
    mutable bool m_shownAthleteRowsPursuit = false;
    // The texts of the athlete columns the views asked for, from SurnameRole
    // on.
    mutable std::array<boost::optional<ShownTexts>, AthleteNotesRole - SurnameRole + 1> m_shownTexts;
    // The keys of the race's athletes, for the athlete an imported entry
    // names.
    QSet<QString> m_athleteKeys;
    QVariant m_run;
    QVariant m_heat;
    const bool m_onlyNotStarted;
    std::atomic<bool> m_forerunnerEnabled{false};
    StartingListPtr m_nextAutoStart;
};

} // namespace Kx::Qiv3::UI
