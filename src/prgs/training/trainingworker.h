#pragma once

#include "core/eventflags.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programworker.h"
#include "prgs/programframe/takenimpulse.h"
#include "prgs/training/displayrow.h"

#include <QMetaObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <vector>

#include <atomic>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class PrgTraining;
class RaceState;
class RunningRace;
struct Result;

// The worker the training light and vintage cars training programs share:
// the display rows (one athlete on course or just arrived per row, row 0 on
// top) with their primitives, the row settings kept per race, and the
// connections to the program page and the program object. The rows are
// guarded by the program's recursive row mutex; every status is written
// under it and announced after it is let go.
//
// Threads: made on the user-interface thread, then run on its own; the row
// primitives run on the worker's thread (the tests call them on theirs);
// rowsUnlocked is read by the running-time display with the row mutex held.
class TrainingWorker : public ProgramWorker
{
    Q_OBJECT

public:
    // What sets the twins' workers apart where it is only data.
    struct WorkerTwin
    {
        int rowCount;
        // Whether a copy onto an equal row is made (and saved) all the same.
        bool copiesEqualRows;
        // The page's signals taken on the worker's thread.
        QVector<PageSignal> pageSignals;
        // The worker's signals the program object emits under the same name
        // (SIGNAL() texts).
        QVector<const char*> forwardedSignals;
    };

    // The race settings of a row's athlete.
    static QString bibNumberRowKey(int row);
    static QString runRowKey(int row);

    ~TrainingWorker() override;

    int rowCount() const { return m_rowCount; }
    PrgTraining* program() const { return m_prg; }
    // A copy of a row (a new row outside the rows), and of every row; under
    // the row mutex.
    DisplayRow row(int index) const;
    std::vector<DisplayRow> rows() const;
    // Replaces a row under the row mutex; nothing is saved or announced.
    void setRow(int index, const DisplayRow& row);
    // The rows; the caller holds the row mutex.
    const std::vector<DisplayRow>& rowsUnlocked() const { return m_rows; }
    // Held by the running-time display while it reads the rows.
    QRecursiveMutex& displayMutex() const { return m_displayMutex; }
    // Running time after which an athlete still on course is taken as not
    // finished; 0: never.
    qint64 maxRunTime() const { return m_maxRunTime.load(); }
    void setMaxRunTime(qint64 ticks) { m_maxRunTime.store(ticks); }

    // --- The row primitives ---
    void setRowStatus(int row, int status);
    // Row to becomes a copy of row from, and its settings are saved; with
    // refresh it is shown again. Rows outside the table: nothing.
    void copyRow(int from, int to, bool refresh);
    // Exchanges two rows (nothing is saved); with refresh both are shown
    // again, a first.
    void swapRows(int a, int b, bool refresh);
    // Every row's athlete from the race's settings: both numbers or none.
    void loadRowsFromSettings();
    void resume() { resumeWorker(); }
    // Stores the row's athlete as the race's settings.
    void saveRowSetting(int row);
    // Shows the row's athlete on the page.
    virtual void showRow(int row);

    SavedNumbers currentNumbers() const override;

    // --- The event loop and the row operations it shares with the
    // operator's commands ---
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    // The raw-event buffers the loop takes its impulses from, as the earliest
    // take names them.
    enum Buffer : int { StartBuffer = 0, StopBuffer = 1, LapBuffer = 2 };
    // Rebuild the rows from the stored events.
    static constexpr int RestoreRowsCommand = 13;
    // How long a warning stays on the screen.
    static constexpr int WarningMs = 3000;
    // The serial status character of a passage sent.
    static constexpr char SerialStored = '0';
    // Passages that no longer count: annulled or skipped.
    static constexpr qint64 DroppedPassageFlags = EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG;

    int lastRow() const { return m_rowCount - 1; }
    // Whether the athlete's running time at the passage lies outside the
    // reference window of the passage's channel. A passage or a start
    // without a time is outside a window the channel has, and inside when
    // the channel has none.
    bool isOutsideReferenceWindow(int row, const Entities::Event& event) const;
    // Removes the athlete of a row; the rows below move up.
    void removeRow(int row, bool promote);
    // Row 0 takes the next athlete to start.
    void loadNextAthlete();
    // The row's athlete is not finished; the row is freed.
    void declareTimeout(int row, bool automatic);
    // Board 0 shows the athlete on course who started earliest, or row 0's.
    void refreshDisplayboard();
    // Shows the row's latest passage; with output it also goes out.
    virtual void showPassage(int row, bool output);
    // Stores the raw event as the row's passage; null when the row has no
    // athlete or the race file refused it.
    EventPtr storeRowEvent(int row, uint logicalChannel, EventPtr& raw, qint64 flags);
    // Creates and stores a passage of the row.
    EventPtr createRowEvent(int row, uint logicalChannel, const boost::optional<qint64>& ticks, qint64 flags);
    // Whether every row after this one is free.
    bool isLastActiveRow(int row) const;
    // The display and not-finished time-outs at that time (ticks).
    void applyTimeouts(qint64 now);
    // A new race starts from the first athlete with the boards cleared; a
    // race opened again rebuilds its rows from its stored events, the row
    // settings and the athletes still on course (the worker's start-up, and
    // the refresh command).
    void startNewRace();
    void restoreRows();
    // The running time after which an athlete is not finished, from the
    // finish's reference: 0 without one (no automatic time-out).
    static qint64 maxRunTimeOfRace(const RaceState& race);
    // Stores the row's not-finished arrival, at the maximum run time when
    // the athlete is over it; false when the race file refused it (the row
    // stays as it was).
    virtual bool storeDnfStop(int row, bool automatic);
    // The time of a not-finished for a start at startTicks noticed at now.
    qint64 dnfTicks(qint64 startTicks, qint64 now) const;
    // The loop waits until it is resumed.
    void pause();

    // --- Row editing ---
    // Moves the row's events (neither annulled nor skipped) to the bib and
    // run, which become the row's; a row without an athlete only takes it.
    void reassignRowEvents(int row, uint bibNumber, uint run);
    void saveAllRowSettings();

    // --- Row reordering (the program's drag of a row) ---
    // Whether the row shows an athlete with times (running, lap or arrival
    // shown).
    bool canMoveRow(int row) const;
    // The athlete of row from goes to row to, on the caller's thread with
    // the row mutex held throughout. Two athletes on course exchange their
    // rows whole. Otherwise a lap shown gives way to the running time, and
    // each arrival goes to the other athlete, stored in the race file under
    // that athlete's bib and run before the rows change; the row holding
    // an arrival shows it, the other runs. Refused, changing nothing more:
    // a row onto one that shows no athlete, an arrival before the other
    // athlete's start, a row without a start, a refusal of the race file.
    void moveRow(int from, int to);
    // The row's passage (latest or start) that is `was` becomes `current`:
    // the stored copy of a passage the worker changed; nothing when the row
    // moved on meanwhile.
    void setRowPassage(int row, const EventPtr& was, const EventPtr& current);

public slots:
    // The operator's commands on the page; taken on the worker's thread.
    // The entries run on the worker's keypad; value is the page's field.
    void onBibNumberCheckFocus(int row, QVariant value);
    void onRunCheckFocus(int row, QVariant value);
    virtual void onTimeCheckFocus(int row, QVariant value) { Q_UNUSED(row) Q_UNUSED(value) }
    // The declarations; each ends with the program's resetAfterDeclare.
    void onDeclareDNF(int row);
    void onDeclareAnnul(int row);
    void onDeclareDNS();
    // row -1: the given bib and run.
    void onDeclareDSQ(int row, int bibNumber, int run);
    // F6 switches the forerunner mode while nobody is on course.
    void onKeyPressed(int key, int modifiers);

signals:
    void bibNumberChanged(int index, QString text);
    void runChanged(int index, QString text);
    void timeChanged(int index, QString text);
    void lapDataChanged(int index, QString text);
    void speedDataChanged(int index, QString text);
    void statusChanged(int index, int status);
    void stopRankChanged(int index, QString text);

protected:
    TrainingWorker(PrgTraining* prg, QObject* form, const WorkerTwin& twin);

    // The derived worker's constructor ends with it: the connections, the
    // first athlete, a recalled race's rows and the empty texts of every
    // row.
    void connectAndClearRows();
    // Empties the texts of a row on the page.
    virtual void emitEmptyTexts(int row) = 0;

    RunningRace* race() const { return m_race; }

    void startProcessing() override;
    void handleCommand(const MailboxCommand& command) override;
    void finishTurn() override;

    // --- Where the twins' loops differ ---
    // The function named in the log of a failed turn.
    virtual const char* loopName() const = 0;
    // The kind of an impulse (StartBuffer, StopBuffer or LapBuffer) and its
    // row channel set; false when the impulse needs nothing more.
    virtual bool classifyEvent(EventPtr& event, int& kind) = 0;
    // A late stop that takes the place of an automatic not-finished; true
    // when it was handled so.
    virtual bool replacesAutomaticDnf(EventPtr& event)
    {
        Q_UNUSED(event)
        return false;
    }
    // The extra text a row's start carries.
    virtual QString startExtra(const DisplayRow& row) const
    {
        Q_UNUSED(row)
        return QString();
    }
    // The row the rows below a removed one move up to.
    virtual int freedRowAfterRemove(int row) const = 0;
    // What a cleared row 0 shows besides its time.
    virtual void emitClearedTopRow(qint64 baseTime) { Q_UNUSED(baseTime) }
    // Whether the next athlete of row 0 sets the race's current run, and
    // whether a time-out shows the board the next athlete.
    virtual bool followsRaceRun() const = 0;
    // Where the twins' start-up and entries differ.
    // The lap time text of a row (vintage cars).
    virtual void emitLapTimeText(int row, const QString& text)
    {
        Q_UNUSED(row) Q_UNUSED(text)
    }
    // The trial the row's car drives (vintage cars).
    virtual void showTrialOf(int row) { Q_UNUSED(row) }
    // Whether row 0 of a race without events shows its zero time.
    virtual bool showsTimeOfEmptyRace() const { return true; }
    // The row's info restored from its start.
    virtual QString restoredInfo(const EventPtr& start) const;
    // Whether a not-finished annuls a stop the row took before.
    virtual bool annulsStopBeforeDnf() const { return false; }
    // The program's entry status of each entry.
    enum class RowEntry { Info, BibNumber, Run, Time };
    virtual int entryStatus(RowEntry entry) const = 0;
    // The entry's status is set while it lives, the default after it.
    class EntryScope
    {
    public:
        EntryScope(TrainingWorker& worker, RowEntry entry);
        ~EntryScope();
        EntryScope(const EntryScope&) = delete;
        EntryScope& operator=(const EntryScope&) = delete;

    private:
        TrainingWorker& m_worker;
    };
    // The page's field a check-focus signal carries; null for anything else.
    static QObject* fieldOf(const QVariant& value);
    bool isRow(int index) const { return index >= 0 && index < m_rowCount; }
    // The athlete of a row, or the given one for row -1; false without one.
    bool athleteOf(int row, int bibNumber, int run, uint& bibOut, uint& runOut) const;
    void showDeclareWarning(const QString& text) const;
    // The page resets its selection.
    void endDeclaration();
    // Skips the time-outs of the current turn.
    void skipTimeouts() { m_skipTimeouts = true; }
    // Stores the raw event for the athlete. Should the race file refuse the
    // turn's impulse, it goes back to its buffer as it arrived and is not
    // confirmed.
    EventPtr storeTaken(uint bibNumber, EventPtr& raw, uint run, qint64 flags);
    // Stores an impulse no rule placed as a skipped passage of its kind
    // (its kind flag); nothing when the impulse is stored or waits again
    // already.
    void skipUnplaced(EventPtr& event, qint64 kindFlag);
    // The race file refused the turn's impulse in this turn: it waits again.
    bool isTakenPutBack() const { return m_isPutBack; }

    EventsListModelEx* events() const;
    void showWarning(const QString& text, int milliseconds = WarningMs) const;
    void sendSerial(const EventPtr& event, char kind) const;
    void printLine(const EventPtr& event, const boost::optional<uint>& kind, uint options) const;
    void sendBoardCommand(uint code, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                          uint displayMode, int boardSet = 0) const;
    void dropBoardCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                           const boost::optional<uint>& logicalChannel, bool reset) const;
    // The running row's copies and writes that the handling makes with the
    // row mutex held.
    DisplayRow& rowRef(int row) { return m_rows[size_t(row)]; }

    // --- What both twins show of a passage and send of it
    // (trainingpassage.cpp) ---
    // The net-time text; empty for none.
    static QString timeText(const boost::optional<qint64>& ticks);
    // The passage's times with the earlier runs' total, as the race counts
    // it.
    void timesOf(EventsListModelEx& model, const EventPtr& passage, Result& times) const;
    // A finished row 0's athlete moves on to the next run.
    void moveToNextRun(DisplayRow& shown);
    // The base time from the earlier runs; the row keeps it with its run.
    void keepBaseTime(int row, DisplayRow& shown);
    // The total time in total display, else the run time.
    QString shownTimeText(const Result& times) const;
    // The real-time rank of an arrival; empty for none.
    QString stopRankText(const Result& times) const;
    // The speed labels in the twin's own translation context.
    struct SpeedLabels
    {
        QString radio;
        QString average;
        QString lap;
    };
    // Each speed the times have: label, value with one decimal and unit.
    QString speedText(const Result& times, const SpeedLabels& labels) const;
    void dropNotFinishedFromBoard(int row, const DisplayRow& shown);
    // The board stops what it shows and shows the passage's time.
    void sendPassageToBoard(const DisplayRow& shown, const Result& times);
    bool printsEveryNetTimeAtStop() const;
    // A lap's time lines (unless every net time waits for the arrival) and,
    // from the last row in use, its time on the board.
    void outputLap(int row, const DisplayRow& shown, const Result& times);
    // The arrival's athlete leaves the board's queue; the board shows the
    // time.
    void showArrivalOnBoard(const DisplayRow& shown, const Result& times);

private:
    void takeEvent();
    void handleEvent(EventPtr& event, int kind);
    void handleStart(EventPtr& event);
    void handleLap(EventPtr& event);
    void handleStop(EventPtr& event);
    void pushRowsDown();
    bool hasLapOnChannel(const DisplayRow& row, uint logicalChannel) const;
    int moveBelowRunning(int row);
    void confirmTaken();
    // The stored passage becomes the row's latest (and its start).
    void adoptRowPassage(int row, uint logicalChannel, const EventPtr& stored);
    void refuseTaken(const EventPtr& raw);
    // The rows as they were come back, shown again and saved.
    void putRowsBack(const std::vector<DisplayRow>& before);
    static qint64 kindFlag(int kind);

    // The impulse of the turn, confirmed at the turn's end, and its copy as
    // it arrived, which goes back should the race file refuse it.
    EventPtr m_taken;
    TakenImpulse m_arrived;
    bool m_isPutBack = false;
    bool m_skipTimeouts = false;

private:
    void refreshRow(int row);
    // --- Start-up, declarations and entries ---
    void stopRunningTime() const;
    QString zeroRunningTimeText() const;
    // The caller holds the row mutex; true when the row's athlete is on
    // course.
    bool restoreRow(int row, qint64 now);
    void declareNotStarted();
    void declareDisqualified(int row, int bibNumber, int run);
    void annulLastPassage(int row);
    void switchForerunnerMode();
    // A number typed on the keypad, 1 to highest; none when left.
    boost::optional<quint32> enterNumber(QObject* field, const boost::optional<quint32>& initial, quint32 highest);
    void moveTopIfRunsElsewhere(int row, uint bibNumber, uint run);
    void showEditedRow(int row);
    void showRowsAfterRefusal(int row);
    void moveEvents(EventsListModelEx& model, uint fromBib, uint fromRun, uint bibNumber, uint run);
    // --- Row reordering; the caller holds the row mutex ---
    bool mayExchangeStops(int from, int to) const;
    bool storeExchangedStops(int from, int to, EventPtr& toFromAthlete, EventPtr& toToAthlete);
    EventPtr latestPassageOf(const DisplayRow& athlete) const;

    const WorkerTwin& m_twin;
    PrgTraining* const m_prg;
    RunningRace* const m_race;
    const int m_rowCount;
    QVector<QMetaObject::Connection> m_connections;
    std::atomic<qint64> m_maxRunTime{0};
    mutable QRecursiveMutex m_displayMutex;
    std::vector<DisplayRow> m_rows;
};

} // namespace Kx::Qiv3::UI
