// What both training workers make alike of a row and its latest passage:
// the times, the athlete's next run and base time, the texts of the time,
// the rank and the speeds, and the passage's commands to the board.
#include "prgs/training/trainingworker.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimesrules.h"
#include "events/printoutput.h"
#include "events/result.h"
#include "events/runtotals.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace Bits = TrainingRowBits;

QString TrainingWorker::timeText(const boost::optional<qint64>& ticks)
{
    return ticks ? DateTime::displayNetTime(qlonglong(*ticks)) : QString();
}

void TrainingWorker::timesOf(EventsListModelEx& model, const EventPtr& passage, Result& times) const
{
    model.calcTimes(QVariant(), 0, 0, 0, passage, TimeRules::WithEarlierRunsMode, &times, nullptr,
                    m_race ? m_race->bestTimeOfRuns() : 0);
}

// The athlete of a finished row 0 moves on to the next run when there is no
// start list, or the run has its start already.
void TrainingWorker::moveToNextRun(DisplayRow& shown)
{
    EventsListModelEx* model = events();
    if (!model || !shown.bibNumber)
        return;
    const StartingListsListModelEx* list = m_race ? m_race->startingListModel() : nullptr;
    const bool noList = !list || list->rowCount() == 0;
    const bool started =
        shown.run && EventSearch(*model, m_race).findStart(QVariant(), *shown.bibNumber, *shown.run, EventPtr(),
                                                           false, false, nullptr, 0);
    if (noList || !shown.run || started) {
        if (const uint run = model->searchNextRun(*shown.bibNumber, 0, EventPtr(), Qiv3Enum::QSTART); run != 0)
            shown.run = run;
    }
}

// In total display the time the athlete carries from the earlier runs,
// computed once; none in run display or in run 1. The row keeps the run and
// the base time.
void TrainingWorker::keepBaseTime(int index, DisplayRow& shown)
{
    EventsListModelEx* model = events();
    if (m_race && m_race->displayMode() == Qiv3Enum::SHOW_TOTAL && shown.run.value_or(0) >= 2) {
        if (!shown.baseTime && model && shown.bibNumber) {
            boost::optional<qint64> total;
            const uint bestOf = m_race->bestTimeOfRuns();
            RunTotals(*model).calcBaseTime(QVariant(), *shown.bibNumber, *shown.run, EventPtr(),
                                           bestOf ? boost::make_optional(bestOf) : boost::none, total);
            shown.baseTime = total;
        }
    } else {
        shown.baseTime.reset();
    }
    if (!m_prg || !isRow(index))
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    m_rows[size_t(index)].run = shown.run;
    m_rows[size_t(index)].baseTime = shown.baseTime;
}

QString TrainingWorker::shownTimeText(const Result& times) const
{
    const bool runMode = !m_race || m_race->displayMode() == Qiv3Enum::SHOW_MANCHE;
    return timeText(runMode ? times.netTime : times.totalTime);
}

QString TrainingWorker::stopRankText(const Result& times) const
{
    RankingsListModelEx* ranking = m_race ? m_race->realTimeRankingModel() : nullptr;
    const int rank = ranking ? ranking->rankDisplay(times, int(m_race->displayMode())) : 0;
    return rank != 0 ? QString::number(rank) : QString();
}

QString TrainingWorker::speedText(const Result& times, const SpeedLabels& labels) const
{
    QString speeds;
    const QString unit = m_race ? m_race->getSpeedString() : QString();
    const auto appendSpeed = [&speeds, &unit](const QString& label, const boost::optional<double>& value) {
        if (value)
            speeds += label + QLatin1Char(' ') + QString::number(*value, 'f', 1) + unit + QLatin1Char(' ');
    };
    appendSpeed(labels.radio, times.radioSpeed);
    appendSpeed(labels.average, times.averageSpeed);
    appendSpeed(labels.lap, times.lapSpeed);
    return speeds;
}

// A not-finished athlete leaves the board when the board shows them and no
// row below is still in use.
void TrainingWorker::dropNotFinishedFromBoard(int index, const DisplayRow& shown)
{
    const BoardOutput* board = m_race ? m_race->displayboard() : nullptr;
    if (!board)
        return;
    const DisplayboardCommand onBoard = board->currentCommand(0);
    if (onBoard.bibNumber == boost::optional<uint>(shown.bibNumber) && onBoard.run == shown.run.value_or(0)
        && isLastActiveRow(index))
        dropBoardCommands(shown.bibNumber, shown.run, boost::none, true);
}

void TrainingWorker::sendPassageToBoard(const DisplayRow& shown, const Result& times)
{
    BoardOutput* board = m_race ? m_race->displayboard() : nullptr;
    if (!board)
        return;
    const DisplayboardCommand onBoard = board->currentCommand(0);
    sendBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, onBoard.bibNumber, onBoard.run,
                     Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
    board->sendCommand(0, DisplayboardCommand::SHOW_TIME, shown.bibNumber, shown.run.value_or(0),
                       times.logicalChannel, uint(m_race->displayMode()), board->stopHold(), board->lapHold(),
                       boost::none, false);
}

bool TrainingWorker::printsEveryNetTimeAtStop() const
{
    return m_prg && m_prg->isPrintAllNetTimesAtStop();
}

void TrainingWorker::outputLap(int index, const DisplayRow& shown, const Result& times)
{
    if (!printsEveryNetTimeAtStop()) {
        if (PrintOutput* printer = m_race ? m_race->printer() : nullptr)
            printer->printEventTimes(shown.bibNumber.value_or(0), false, &times);
    }
    if (isLastActiveRow(index))
        sendPassageToBoard(shown, times);
    refreshDisplayboard();
}

void TrainingWorker::showArrivalOnBoard(const DisplayRow& shown, const Result& times)
{
    dropBoardCommands(shown.bibNumber, shown.run, boost::none, true);
    sendPassageToBoard(shown, times);
    refreshDisplayboard();
}

} // namespace Kx::Qiv3::UI
