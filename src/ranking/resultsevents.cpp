/*
 * Turns timing events into rows of the results model. addEvent makes a time-sequence row for an
 * event of the current run, timed from the heat's start; removeEvent builds a key and lets the
 * model find the row; loadAllEvents empties the list and rebuilds it from the race's events with
 * the times of calcTimes. The rows are changed through the model's add, update, remove and clear,
 * not directly. Without a race no row is made.
 */
#include "ranking/resultsevents.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/racestate.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "ranking/logcategories.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The special channels above this one (balance, aux ...) are listed only in
// the mode that shows them.
constexpr qint64 LastOrdinaryChannel = Qiv3Enum::QMAX_LAP_NUMBER;

// The time calculation's mode that adds the earlier runs, as the reports
// show them.
constexpr int WithEarlierRuns = 1;

} // namespace

ResultsEvents::ResultsEvents(ResultsListModel& model) : m_model(model), m_race(model.m_race) {}

// With the configuration tested first any event has a place in the sequence; otherwise Aux must be
// set and not 0. The mode with aux then takes every channel, the other modes only the stop and the
// channels up to LastOrdinaryChannel.
bool ResultsEvents::isSequenceEvent(int mode, SWEnum::Configuration configuration, const Entities::Event& event)
{
    if (configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI)
        return true;
    if (!event.Aux() || *event.Aux() == 0)
        return false;
    const qint64 channel = event.LogicalChannel();
    return mode == ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX || channel == Qiv3Enum::QSTOP
           || channel <= LastOrdinaryChannel;
}

// The event must not be null, which addEvent checks before the call. An event that does not belong
// in the sequence gives none without a log entry; only a missing time is logged.
boost::optional<Result> ResultsEvents::eventRow(const Entities::EntityPtr<Entities::Event>& eventPtr) const
{
    const Entities::Event& event = *eventPtr;
    const int mode = m_model.resultMode();
    if (mode != ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE
        && mode != ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX)
        return boost::none;
    const uint run = m_race ? m_race->currentRun() : 0;
    if (!m_race || event.Run() != qint64(run))
        return boost::none;
    const SwimmingRules* program = swimmingRulesOf(m_race);
    const LaneHeats* worker = program ? program->laneHeats() : nullptr;
    const Entities::EntityPtr<Entities::Event> start = worker ? worker->referenceStart() : nullptr;
    // A start exists only when both program and worker do, so this test also covers the uses of
    // the two from here on.
    if (!start || !isSequenceEvent(mode, program->configuration(), event))
        return boost::none;
    if (!event.Ticks() || !start->Ticks()) {
        qCWarning(lcRanking) << "No result row for event" << event.idEvent()
                             << "of the heat: it or the heat's start has no time";
        return boost::none;
    }
    // With the event at 1250000 ticks and the heat's start at 1000000, the row gets a time of
    // 250000.
    return ResultsListModel::heatEventRow(eventPtr, *event.Ticks() - *start->Ticks(), worker->swimmingHeat(run));
}

bool ResultsEvents::addEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    if (!event) {
        qCWarning(lcRanking) << "No event given for a result row";
        return false;
    }
    const boost::optional<Result> row = eventRow(event);
    if (!row)
        return false;
    m_model.add(*row);
    return true;
}

bool ResultsEvents::removeEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    if (!event) {
        qCWarning(lcRanking) << "No event given for the result row to remove";
        return false;
    }
    // The model's isSameRow compares the ids first, then the events or the bib, run, channel and
    // aux, so the key carries all of them.
    Result key;
    key.bibNumber = quint32(event->BibNumber());
    key.run = quint32(event->Run());
    key.logicalChannel = quint32(event->LogicalChannel());
    key.aux = event->Aux();
    key.event = event;
    key.idEvent = event->idEvent();
    if (m_model.remove(key))
        return true;
    qCWarning(lcRanking) << "No result row stands for the deleted time" << event->idEvent();
    return false;
}

bool ResultsEvents::loadAllEvents(bool resetModel)
{
    EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
    if (!events) {
        qCWarning(lcRanking) << "The results cannot be rebuilt without the race's events; the rows stay";
        return false;
    }
    const QVector<Entities::EntityPtr<Entities::Event>> list = events->events();
    m_model.clear();
    // While this is set, replaced rows emit no dataChanged; insertions are still announced. The
    // reset below, when asked for, makes the views read all rows again.
    m_model.m_silent = true;
    for (auto event = list.crbegin(); event != list.crend(); ++event)
        addEventResult(*event);
    m_model.m_silent = false;
    if (resetModel) {
        ResultsListModel* model = &m_model;
        model->inModelThread([model] {
            model->beginResetModel();
            model->endResetModel();
        });
    }
    return true;
}

// Relies on loadAllEvents having found the race and its events model. The first event of a bib and
// run adds a row; later ones go through update, which replaces the row it matches or adds another.
void ResultsEvents::addEventResult(const Entities::EntityPtr<Entities::Event>& event)
{
    if (!event || event->hasFlag(EventFlags::ANN_FLAG))
        return;
    EventsListModelEx& events = *m_race->eventsModel();
    const uint bestOf = m_race->bestTimeOfRuns();
    try {
        Result result;
        if (!events.calcTimes({}, 0, 0, 0, event, WithEarlierRuns, &result, nullptr, bestOf))
            return;
        boost::optional<Result> listed;
        {
            // The row is copied out and the mutex released before calcTimes and the model are
            // called again.
            QMutexLocker lock(&m_model.m_dataMutex);
            for (const Result& row : qAsConst(m_model.m_rows)) {
                if (row.bibNumber == quint32(event->BibNumber()) && row.run == quint32(event->Run())) {
                    listed = row;
                    break;
                }
            }
        }
        if (!listed) {
            m_model.add(result);
            return;
        }
        // With channel 3 listed and an event of channel 1, channel 3 is calculated again and
        // handed to update, and the result of channel 1 is dropped.
        if (event->LogicalChannel() < qint64(listed->logicalChannel)) {
            // A passage before the listed one: the listed result, made again.
            Result again;
            if (!events.calcTimes({}, listed->bibNumber, listed->run, listed->logicalChannel, listed->event,
                                  WithEarlierRuns, &again, nullptr, bestOf))
                return;
            result = again;
        }
        m_model.update(result);
    } catch (const std::exception& failure) {
        // One event without its times does not cost the others their rows.
        Exceptions::inlineExceptionHandler(failure.what(), "ResultsListModel::addEventResult", __FILE__, __LINE__);
    }
}

} // namespace Kx::Qiv3::UI
