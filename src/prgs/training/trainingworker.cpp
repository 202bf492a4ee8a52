/*
 * Keeps the table of display rows and moves athletes between three places: the race settings, the
 * rows in memory and the page, which is reached through signals. Readers get copies taken under
 * the program's recursive row mutex, and the primitives that change a row lock it themselves, so
 * they can be called with or without it held. Settings are loaded and saved under one key pair per
 * row, with 0 standing for no athlete. Showing a row again means emitting its numbers and then its
 * status.
 */
#include "prgs/training/trainingworker.h"

#include "core/qiv3enum.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <utility>

namespace Kx::Qiv3::UI {

namespace {

// A missing number becomes an empty text, so a free row looks blank on the page, whereas the
// settings store it as 0.
QString numberText(const boost::optional<quint32>& number)
{
    return number ? QString::number(*number) : QString();
}

} // namespace

// Row 0 is stored as BibNumberRow0. Loading and saving share this key, so changing it would orphan
// the values races have already stored.
QString TrainingWorker::bibNumberRowKey(int row)
{
    return QStringLiteral("BibNumberRow%1").arg(row);
}

QString TrainingWorker::runRowKey(int row)
{
    return QStringLiteral("RunRow%1").arg(row);
}

// The twin is kept by reference and must outlive the worker. Without a program there is no race
// either, and the row primitives then do nothing.
TrainingWorker::TrainingWorker(PrgTraining* prg, QObject* form, const WorkerTwin& twin)
    : ProgramWorker(form, nullptr), m_twin(twin), m_prg(prg), m_race(prg ? prg->race() : nullptr),
      m_rowCount(twin.rowCount), m_rows(twin.rowCount)
{
}

TrainingWorker::~TrainingWorker()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
}

// Must be called from the derived constructor, because emitEmptyTexts is pure virtual and cannot
// be dispatched while this base class is still being constructed.
void TrainingWorker::connectAndClearRows()
{
    if (QObject* page = form()) {
        for (const PageSignal& pageSignal : m_twin.pageSignals) {
            // SIGNAL() texts start with the code '2'.
            if (page->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(pageSignal.signal + 1)) >= 0)
                m_connections << connect(page, pageSignal.signal, this, pageSignal.slot, Qt::QueuedConnection);
        }
    }
    if (m_prg) {
        for (const char* signal : m_twin.forwardedSignals)
            m_connections << connect(this, signal, m_prg, signal);
    }
    m_rows[0].run = 1;
    m_rows[0].bibNumber = 1;
    if (QObject* page = form(); page && page->metaObject()->indexOfSignal("keyPressed(int,int)") >= 0)
        m_connections << connect(page, SIGNAL(keyPressed(int, int)), this, SLOT(onKeyPressed(int, int)));
    // Replaces the default athlete of row 0 too, which leaves that row empty when its settings
    // hold no complete pair.
    if (m_race && m_race->isNewRace() == Qiv3Enum::RECALLED_RACE)
        loadRowsFromSettings();
    for (int row = 0; row < m_rowCount; ++row)
        emitEmptyTexts(row);
}

// --- The rows ---

DisplayRow TrainingWorker::row(int index) const
{
    if (!isRow(index) || !m_prg)
        return {};
    QMutexLocker lock(&m_prg->rowMutex());
    return m_rows.at(index);
}

std::vector<DisplayRow> TrainingWorker::rows() const
{
    if (!m_prg)
        return m_rows;
    QMutexLocker lock(&m_prg->rowMutex());
    return m_rows;
}

void TrainingWorker::setRow(int index, const DisplayRow& row)
{
    if (!isRow(index) || !m_prg)
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    m_rows[index] = row;
}

// The lock taken here ends before the signal, so a directly connected slot runs under the mutex
// only if the caller holds it.
void TrainingWorker::setRowStatus(int row, int status)
{
    if (!isRow(row) || !m_prg)
        return;
    {
        QMutexLocker lock(&m_prg->rowMutex());
        m_rows[row].status = status;
    }
    emit statusChanged(row, status);
}

void TrainingWorker::copyRow(int from, int to, bool refresh)
{
    if (!isRow(from) || !isRow(to) || !m_prg)
        return;
    {
        QMutexLocker lock(&m_prg->rowMutex());
        if (!m_twin.copiesEqualRows && m_rows.at(to) == m_rows.at(from))
            return;
        m_rows[to] = m_rows.at(from);
        // Saving reads the row back through row(), which locks the mutex a second time; this
        // relies on it being recursive.
        saveRowSetting(to);
    }
    if (refresh)
        refreshRow(to);
}

// The new order is not stored, so a caller that needs it after a restart must save both rows.
void TrainingWorker::swapRows(int a, int b, bool refresh)
{
    if (!isRow(a) || !isRow(b) || !m_prg)
        return;
    {
        QMutexLocker lock(&m_prg->rowMutex());
        if (!m_twin.copiesEqualRows && m_rows.at(a) == m_rows.at(b))
            return;
        std::swap(m_rows[a], m_rows[b]);
    }
    if (refresh) {
        refreshRow(a);
        refreshRow(b);
    }
}

void TrainingWorker::refreshRow(int row)
{
    showRow(row);
    // Writes the status back unchanged, purely to have it announced again.
    setRowStatus(row, this->row(row).status);
}

// Replaces only bib and run; status and passages stay as they were. The lock is taken row by row,
// so a caller needing a consistent table must hold the mutex around the call, as restoreRows does.
void TrainingWorker::loadRowsFromSettings()
{
    if (!m_race || !m_prg)
        return;
    const QVariant idRace = m_race->idRace();
    for (int index = 0; index < m_rowCount; ++index) {
        const uint bibNumber = m_race->loadUIntValue(idRace, bibNumberRowKey(index), 0);
        const uint run = m_race->loadUIntValue(idRace, runRowKey(index), 0);
        // A stored bib 7 with run 0 is treated as no athlete, and both numbers are emptied.
        const bool isAthlete = bibNumber != 0 && run != 0;
        QMutexLocker lock(&m_prg->rowMutex());
        m_rows[index].bibNumber = isAthlete ? boost::make_optional(quint32(bibNumber)) : boost::none;
        m_rows[index].run = isAthlete ? boost::make_optional(quint32(run)) : boost::none;
    }
}

void TrainingWorker::saveRowSetting(int row)
{
    if (!isRow(row) || !m_race)
        return;
    const DisplayRow saved = this->row(row);
    m_race->saveValue(bibNumberRowKey(row), QString::number(saved.bibNumber.value_or(0)));
    m_race->saveValue(runRowKey(row), QString::number(saved.run.value_or(0)));
}

void TrainingWorker::showRow(int row)
{
    const DisplayRow shown = this->row(row);
    emit bibNumberChanged(row, numberText(shown.bibNumber));
    emit runChanged(row, numberText(shown.run));
}

// Uses the same keys and the same 0 as saveRowSetting, and reads all rows in one copy so that the
// numbers belong to one moment.
ProgramWorker::SavedNumbers TrainingWorker::currentNumbers() const
{
    SavedNumbers numbers;
    const std::vector<DisplayRow> current = rows();
    for (int index = 0; index < int(current.size()); ++index) {
        numbers.append({bibNumberRowKey(index), QString::number(current.at(index).bibNumber.value_or(0))});
        numbers.append({runRowKey(index), QString::number(current.at(index).run.value_or(0))});
    }
    return numbers;
}

} // namespace Kx::Qiv3::UI
