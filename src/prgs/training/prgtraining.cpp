/*
 * Holds what the training programs share, while a twin record supplies what differs: class name,
 * configuration codes and preset switches. Race set-up applies common defaults and then the
 * training or race preset, chosen by the race's configuration code. The running-time display
 * copies the worker's rows under the row mutex, releases it, and only then formats and emits the
 * times. Row moves are passed on to the worker.
 */
#include "prgs/training/prgtraining.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/raceheader.h"
#include "prgs/training/trainingworker.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;

// The boards show display function 0.
const QVector<int> TrainingBoardFunctions{0};
// The boards hold a stop and a lap this long, in seconds.
constexpr uint BoardPauseSeconds = 6;

} // namespace

// With no race, or one that is not recalled under the twin's race code, the program starts in the
// training configuration.
PrgTraining::PrgTraining(const TrainingTwin& twin, RunningRace* race, QObject* parent)
    : ProgramFrame(race, parent), m_twin(twin), m_configuration(twin.trainingConfiguration)
{
    // A recalled race shows its configuration before its preset runs.
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE) {
        const QString code = raceConfigurationCode();
        if (code == QLatin1String(twin.raceCode))
            m_configuration.store(twin.raceConfiguration);
    }
}

PrgTraining::~PrgTraining()
{
    // Closing happens here because in the base destructor this class's members would already be
    // gone and virtual calls would no longer reach its overrides.
    qCDebug(lcPrgs).noquote() << QStringLiteral("********Init ~%1********").arg(QLatin1String(m_twin.programClass));
    closeBeforeDerivedGoes();
    qCDebug(lcPrgs).noquote() << QStringLiteral("********~%1********").arg(QLatin1String(m_twin.programClass));
}

void PrgTraining::setCurrentUiStatusValue(int status)
{
    // The exchange swaps and compares in one atomic step, so of two threads setting the same new
    // status only one emits the signal.
    if (m_currentUiStatus.exchange(status) != status)
        emit currentUIStatusChanged();
}

// Larger values wrap: 4294967301 ticks are stored as 5, and 3000000000 as -1294967296.
void PrgTraining::storeConfirmTime(std::atomic<qint32>& member, qlonglong ticks)
{
    // The low 32 bits, as the setting has always been kept.
    member.store(qint32(quint32(quint64(ticks) & 0xFFFFFFFFULL)));
}

// The cast is unchecked, so the worker of this program must be a TrainingWorker; null stays null.
TrainingWorker* PrgTraining::trainingWorker() const
{
    return static_cast<TrainingWorker*>(worker());
}

// Fills rows only when it returns Read; NoWorker and Busy leave the caller's vector untouched. The
// display mutex is taken before the row mutex.
PrgTraining::RowsRead PrgTraining::rowsForDisplay(QVector<DisplayRowTimes>& rows) const
{
    return withWorker<TrainingWorker>([this, &rows](const TrainingWorker* running) {
        if (!running)
            return RowsRead::NoWorker;
        QMutexLocker display(&running->displayMutex());
        // The display never waits for the worker: a busy row mutex skips it.
        if (!m_rowMutex.try_lock())
            return RowsRead::Busy;
        // From here to the unlock the row mutex is held by hand, so a return added in between must
        // release it first.
        const std::vector<DisplayRow>& current = running->rowsUnlocked();
        rows.clear();
        rows.reserve(current.size());
        for (const DisplayRow& row : current)
            rows.append(DisplayRowTimes::of(row));
        m_rowMutex.unlock();
        return RowsRead::Read;
    });
}

bool PrgTraining::canMove(int row) const
{
    return withWorker<TrainingWorker>(
        [row](const TrainingWorker* running) { return running && running->canMoveRow(row); });
}

// The worker is made, and stopped, on this thread only: it stays while the
// move writes the race file.
void PrgTraining::move(int fromRow, int toRow)
{
    if (TrainingWorker* running = trainingWorker())
        running->moveRow(fromRow, toRow);
}

void PrgTraining::showRunningTimes(bool withLapTime)
{
    QVector<DisplayRowTimes> rows;
    // A busy or absent worker costs one pass: nothing is emitted and the next call tries again.
    if (rowsForDisplay(rows) != RowsRead::Read)
        return;
    // Since the lag is subtracted, a fresh start or passage can lie ahead of now; the comparisons
    // below keep such a time from showing as negative.
    const qint64 now = qint64(DateTime::getDateTime()) - DisplayLagTicks;
    const bool totalDisplay = race() && race()->displayMode() == Qiv3Enum::SHOW_TOTAL;
    for (int index = rows.size() - 1; index >= 0; --index) {
        const DisplayRowTimes& row = rows.at(index);
        if (!(row.status & TrainingRowBits::Running))
            continue;
        // A start without a stamp is reported and the row skipped, while a row with no start at
        // all passes quietly and may still show its lap time.
        if (row.hasStart && !row.startTicks) {
            reportUntimedStart(row);
            continue;
        }
        // With a start at 1000 and now at 1500 the row shows 500; in total display, run 2 with a
        // base time of 3000 shows 3500, but run 1 ignores the base time.
        if (row.startTicks && now >= *row.startTicks) {
            qint64 elapsed = now - *row.startTicks;
            if (totalDisplay && row.run.value_or(0) > 1 && row.baseTime)
                elapsed += *row.baseTime;
            emit timeChanged(index, DateTime::displayRunningTime(qlonglong(elapsed), RunningTimeFormat));
        }
        if (withLapTime && row.lastPassageTicks && now >= *row.lastPassageTicks)
            emitRunningLapTime(index, DateTime::displayRunningTime(qlonglong(now - *row.lastPassageTicks),
                                                                   RunningTimeFormat));
    }
}

void PrgTraining::reportUntimedStart(const DisplayRowTimes& row)
{
    // The bib fills the high 32 bits and the run the low ones, so bib 5 run 2 gives 21474836483;
    // the added 1 keeps bib 0 run 0 from giving zero. Only the latest key is kept, which silences
    // repeated passes over the same athlete.
    const quint64 athlete = (quint64(row.bibNumber.value_or(0)) << 32 | row.run.value_or(0)) + 1;
    if (m_untimedStartLogged.exchange(athlete) == athlete)
        return;
    qCWarning(lcPrgs).noquote() << QStringLiteral("%1: the start of bib %2 run %3 has no time; its row shows none")
                                       .arg(QLatin1String(m_twin.programClass))
                                       .arg(row.bibNumber.value_or(0))
                                       .arg(row.run.value_or(0));
}

QVector<PageSignal> PrgTraining::ownPageSignals() const
{
    // Signal and slot are matched by their text at run time, so renaming either means changing
    // these strings too.
    return {{SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))}};
}

void PrgTraining::onHandleBDispKey(bool altPressed)
{
    if (altPressed)
        toggleBoardsCleared();
}

// --- The presets ---

void PrgTraining::setupRaceType()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QString code = raceConfigurationCode();
    applyCommonDefaults(*open);
    // A code that matches neither leaves the race with the common defaults alone.
    if (code == QLatin1String(m_twin.trainingCode))
        configTraining();
    else if (code == QLatin1String(m_twin.raceCode))
        configRace();
    // This has to come last: presets applied after the load would overwrite the stored settings,
    // and an earlier save would miss the preset's values.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
}

void PrgTraining::applyCommonDefaults(RunningRace& open)
{
    if (BoardOutput* board = open.displayboard())
        board->applyPreset(TrainingBoardFunctions, open.isNewRace() == Qiv3Enum::NEW_RACE);
    setLineStatus(open, {P::QSTART, P::QLAP1, P::QSTOP, P::QLAP2});
    if (SerialOutput* serial = open.serial()) {
        // Properties are found by name at run time, so the compiler does not catch a misspelled
        // one.
        for (const char* option : {"isSkippedOffline", "isTotalTimeOffline", "isSkippedOnline", "isTotalTimeOnline"})
            serial->setProperty(option, false);
        if (m_twin.setsSerialSpeeds) {
            serial->setProperty("isSpeedOffline", true);
            serial->setProperty("isSpeedOnline", true);
        }
    }
    // Board pauses set in this hook are overwritten just below; ownDefaultsAfterMultibase runs
    // after them, though the chosen preset still follows.
    ownDefaultsAfterSerial(open);
    if (BoardOutput* board = open.displayboard()) {
        board->setStopPause(BoardPauseSeconds);
        board->setLapPause(BoardPauseSeconds);
    }
    open.setIsMultibase(true);
    ownDefaultsAfterMultibase(open);
}

void PrgTraining::setLineStatus(RunningRace& open, const LineChannels& channels)
{
    // The reset goes first, as it would otherwise undo the four channels enabled below.
    open.resetAllLineStatus();
    open.setLineStatusStart(channels.start, true);
    open.setLineStatusLap(channels.lap, true);
    open.setLineStatusStop(channels.stop, true);
    open.setLineStatusAux(channels.aux, true);
}

void PrgTraining::configTraining()
{
    applyPreset(false);
}

void PrgTraining::configRace()
{
    applyPreset(true);
}

// The two presets, in the order of their settings; what a preset leaves
// alone is not written.
void PrgTraining::applyPreset(bool isRace)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setTimePrecision(P::TIME_PRECISION_CEN);
    open->setTimeRounding(0);
    open->setIsCronoCut(false);
    // showRunningTimes reads this mode back and adds the base time only under SHOW_TOTAL.
    open->setDisplayMode(isRace ? P::SHOW_TOTAL : P::SHOW_MANCHE);
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(false);
    setIsPrintAllNetTimesAtStop(isRace && m_twin.racePrintsAllNetTimesAtStop);
    open->setIsGapEnabled(false);
    m_configuration.store(isRace ? m_twin.raceConfiguration : m_twin.trainingConfiguration);
    if (isRace) {
        if (BoardOutput* board = open->displayboard())
            board->setProperty("stopAfterFirstArrival", true);
        open->resetHoldoffTimes();
    }
    open->setRankingSubTypeTime(isRace ? P::RANK_SUB_TYPE_TOTAL : P::RANK_SUB_TYPE_ALL_TIMES);
    if (isRace)
        open->setRankingFormRun(1);
    if (m_twin.presetsLockedEventsPopup)
        open->setIsDisplayEventLockedWithPopup(!isRace);
    // Being the last step, the channel plan can replace line settings made by the common defaults.
    if (!isRace)
        trainingChannelPlan(*open);
}

// --- The race header ---

void PrgTraining::printHeader(bool withConfigurationName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The name is printed even when configuration printing is off; that switch governs only the
    // sections after it.
    if (withConfigurationName)
        printer->printText(0, 0, Utils::getConfigurationName(raceConfigurationCode()) + QStringLiteral("\r\n"));
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

} // namespace Kx::Qiv3::UI
