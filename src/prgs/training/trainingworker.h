#pragma once

#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programworker.h"
#include "prgs/training/displayrow.h"

#include <QMetaObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

#include <atomic>

namespace Kx::Qiv3::UI {

class PrgTraining;
class RunningRace;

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

public slots:
    // The operator's commands on the page; taken on the worker's thread.
    virtual void onBibNumberCheckFocus(int row, QVariant value) { Q_UNUSED(row) Q_UNUSED(value) }
    virtual void onRunCheckFocus(int row, QVariant value) { Q_UNUSED(row) Q_UNUSED(value) }
    virtual void onTimeCheckFocus(int row, QVariant value) { Q_UNUSED(row) Q_UNUSED(value) }
    virtual void onDeclareDNF(int row) { Q_UNUSED(row) }
    virtual void onDeclareAnnul(int row) { Q_UNUSED(row) }
    virtual void onDeclareDNS() {}
    virtual void onDeclareDSQ(int bibNumber, int run, int row)
    {
        Q_UNUSED(bibNumber) Q_UNUSED(run) Q_UNUSED(row)
    }
    virtual void onKeyPressed(int key, int modifiers) { Q_UNUSED(key) Q_UNUSED(modifiers) }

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

private:
    bool isRow(int index) const { return index >= 0 && index < m_rowCount; }
    void refreshRow(int row);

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
