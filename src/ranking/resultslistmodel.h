#pragma once

#include "core/entities/entityptr.h"
#include "core/swenum.h"
#include "events/laneheats.h"
#include "events/result.h"
#include "events/resultsfeed.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <atomic>
#include <type_traits>
#include <utility>

namespace Kx::Qiv3::UI {

class RaceState;

// The result rows of the open race: the swimming lanes and heat events, the
// simple stopwatch's times and the rows of the reports and the spreadsheet
// export. Each row is a copy of a Result. The rows change only in the
// model's own thread: a call from another thread is handed over by a
// blocking queued call and the caller waits for it, so views never see a
// change from a worker. Readers on any thread see the rows under the data
// mutex. The athletes of the rows come from a table by bib kept here.
class ResultsListModel : public QAbstractListModel, public ResultsFeed
{
    Q_OBJECT
    Q_PROPERTY(bool isResultsCompleted READ isResultsCompleted WRITE setIsResultsCompleted
                   NOTIFY isResultsCompletedChanged)
    Q_PROPERTY(int resultMode READ resultMode WRITE setResultMode NOTIFY resultModeChanged)
    // Free text for the user interface; announced with isResultsCompleted.
    Q_PROPERTY(QString resultsChanged READ resultsChanged WRITE setResultsChanged NOTIFY isResultsCompletedChanged)

public:
    // How the swimming results job and new events fill the rows.
    enum ResultsListMode {
        MODE_SWIMMING_TIME_LIST = 0,
        MODE_SWIMMING_TIME_SEQUENCE = 1,
        MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX = 2
    };
    Q_ENUM(ResultsListMode)

    // The roles, from the first user role; TimeCorrection has no name.
    enum Role {
        IndexRole = Qt::UserRole,
        BibNumberRole,
        RunRole,
        LogicalChannelRole,
        LapNumberRole,
        PhysicalChannelRole,
        LaneRole,
        BestRunRole,
        GroupRole,
        TotalPenaltyRole,
        AvgPenaltyRole,
        EventPenaltyRole,
        RunTimeRole,
        RunTimeStringRole,
        RunTimeFullStringRole,
        RankingRunTimeRole,
        LapTimeRole,
        TotalPenaltyTimeRole,
        TotalTimeRole,
        AuxTimeRole,
        AuxTime2Role,
        TimeCorrectionRole,
        RadioSpeedRole,
        AverageSpeedStSpRole,
        AverageSpeedRole,
        EventTimeRole,
        EventIndexRole,
        EventFlagRole,
        FlagRole,
        GapRole,
        Aux2Role,
        SurnameRole,
        NameRole,
        CompleteNameRole,
        AuxiliaryNameRole,
        NationRole,
        SexRole,
        BirthDateRole,
        CategoryRole,
        AthleteGroupNameRole,
        GroupNameRole,
        ClubRole,
        NotesRole,
        RankRole,
        LapsRole,
        InfoRole
    };

    // The model of the race (none: a model of no race, whose refresh and
    // stop act as in a swimming race). Reads the race's athletes.
    explicit ResultsListModel(RaceState* race, QObject* parent = nullptr);

    RaceState* race() const { return m_race; }

    bool isResultsCompleted() const { return m_isResultsCompleted.load(); }
    void setIsResultsCompleted(bool value);
    int resultMode() const { return m_resultMode.load(); }
    void setResultMode(int value);
    bool listsSpecialChannels() const override { return resultMode() == MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX; }
    QString resultsChanged() const;
    void setResultsChanged(const QString& value);

    // --- Rows (any thread; the change is made in the model's thread) ---
    // Appends the row; inserts it before position row (0..rowCount; another
    // position is refused with false).
    Q_INVOKABLE void add(const Result& entity);
    Q_INVOKABLE bool insert(int row, const Result& entity);
    // Replaces the row that stands for the record (the row key below) when it
    // differs; appends the record when no row does.
    Q_INVOKABLE void update(const Result& entity);
    // Removes the first row that stands for the record; false when none does.
    Q_INVOKABLE bool remove(const Result& entity);
    // Removes the rows from row up to row + count - 1 that exist; a negative
    // row or a count below 1 changes nothing. True unless it failed.
    Q_INVOKABLE bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Q_INVOKABLE bool clear();
    Q_INVOKABLE bool empty() const;
    // Brings the rows in line with list, position by position; equal rows
    // are left alone.
    Q_INVOKABLE void updateList(const QVector<Result>& list);
    // updateList from any thread (the swimming results job).
    void copy(const QVector<Result>& list);
    // A copy of the row; none outside the list.
    boost::optional<Result> getResult(int row) const;
    // Only the net times are writable, and writing them changes nothing.
    Q_INVOKABLE bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row of a new event of the current heat, in the time-sequence
    // modes; false when the event gives no row. An event without a time,
    // or a heat start without one, is refused with a warning.
    bool addEvent(const Entities::EntityPtr<Entities::Event>& event) override;
    // Whether an event of the current heat is listed in a time-sequence
    // mode: it needs its lane, and only the mode with the special channels
    // lists those above the laps (the finish is no special channel).
    // Rowing without numbers lists every event.
    static bool isSequenceEvent(int mode, SWEnum::Configuration configuration, const Entities::Event& event);
    // Removes the row of a deleted time (simple stopwatch); false, with a
    // warning, when no row stands for it.
    bool removeEvent(const Entities::EntityPtr<Entities::Event>& event);
    // Rebuilds the rows from every event of the race (reports and export);
    // resetModel announces a reset at the end. Without the race's events the
    // rows stay as they are and false is returned.
    bool loadAllEvents(bool resetModel);

    // Reads the race's athletes again.
    Q_INVOKABLE void refreshAthleteList() override;
    // Asks the swimming results job for a pass; nothing in a race of
    // another program. A pass under way is dropped for a new one. The
    // requests are counted.
    Q_INVOKABLE void refresh();
    int refreshRequests() const { return m_refreshRequests.load(); }
    // Ends the swimming results job and waits for it, serving the calling
    // thread's events meanwhile. The requests are counted.
    void stopSwimmingDataThread();
    int stopSwimmingDataThreadRequests() const { return m_stopRequests.load(); }
    // The job would use the model after it is gone: it is stopped here when
    // its owner has not stopped it.
    ~ResultsListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void isResultsCompletedChanged();
    void resultModeChanged();

private:
    // Whether a row stands for the record.
    bool isSameRow(const Result& row, const Result& key) const;
    // The first row that stands for the record; -1 when none.
    int indexOf(const Result& key) const;
    // Runs the change in the model's thread, the caller waiting for it.
    template <typename Change>
    auto inModelThread(Change change) -> decltype(change());

    void addInThread(const Result& entity);
    bool insertInThread(int row, const Result& entity);
    void updateInThread(const Result& entity);
    bool removeInThread(const Result& entity);
    bool removeRowsInThread(int row, int count);
    bool clearInThread();
    void updateListInThread(const QVector<Result>& list);

    // The rows made from events (ResultsEvents).
    friend class ResultsEvents;

    // The athlete a row shows (none when no bib applies or none has it).
    Entities::EntityPtr<Entities::Athlete> getAthlete(const Result& row) const;
    boost::optional<qint64> athleteBibOf(const Result& row) const;
    QVariant fieldValue(const Result& row, int role) const;
    QVariant derivedValue(const Result& row, int role) const;
    QVariant athleteValue(const Result& row, int role) const;

    // The swimming results job (swimmingresultsjob.cpp), in a swimming
    // race only.
    void startSwimmingDataThread();
    void runSwimmingDataThread();
    // Waits for a request; false when the job is to end.
    bool waitForSwimmingRequest();
    // Sets the quit flag and waits for the job to end.
    void endSwimmingDataThread();
    // A new request or the end stops a pass where it is.
    bool isSwimmingPassInterrupted() const { return m_jobQuit.load() || m_jobPending.load(); }
    // The rows of one pass; none when it was interrupted.
    boost::optional<QVector<Result>> swimmingPass() const;
    bool heatEventRows(const LaneHeats::SwimmingHeat& heat, uint run, SWEnum::Configuration configuration,
                       QVector<Result>& rows) const;
    // The row of a lane event of the heat, sinceStart ticks after its
    // start: the bib of its lane, the finish as the heat's last lap.
    static Result heatEventRow(const Entities::EntityPtr<Entities::Event>& event, qint64 sinceStart,
                               const LaneHeats::SwimmingHeat& heat);

    RaceState* m_race = nullptr;
    QMutex m_jobMutex;
    QWaitCondition m_jobCondition;
    // Written under the job mutex, read by the job between its steps.
    std::atomic<bool> m_jobQuit{false};
    std::atomic<bool> m_jobPending{false};
    QFuture<void> m_job;
    mutable QRecursiveMutex m_dataMutex;
    QVector<Result> m_rows;
    QHash<QString, Entities::EntityPtr<Entities::Athlete>> m_athletes;
    std::atomic<int> m_resultMode{MODE_SWIMMING_TIME_LIST};
    std::atomic<bool> m_isResultsCompleted{true};
    QString m_resultsChanged;
    // While set, update and updateList announce no data change.
    std::atomic<bool> m_silent{false};
    std::atomic<int> m_refreshRequests{0};
    std::atomic<int> m_stopRequests{0};
};

template <typename Change>
auto ResultsListModel::inModelThread(Change change) -> decltype(change())
{
    if (QThread::currentThread() == thread())
        return change();
    using Value = decltype(change());
    if constexpr (std::is_void_v<Value>) {
        QMetaObject::invokeMethod(this, std::move(change), Qt::BlockingQueuedConnection);
    } else {
        Value value{};
        QMetaObject::invokeMethod(this, std::move(change), Qt::BlockingQueuedConnection, &value);
        return value;
    }
}

} // namespace Kx::Qiv3::UI
