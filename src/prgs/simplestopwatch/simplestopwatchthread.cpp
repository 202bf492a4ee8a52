#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "prgs/logcategories.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// A record the worker keeps grows no further than its latest entries.
template <typename T>
void appendLatest(QVector<T>& records, T record)
{
    records.append(std::move(record));
    if (records.size() > SimpleStopwatchThread::KeptRecords)
        records.removeFirst();
}

} // namespace

SimpleStopwatchThread::SimpleStopwatchThread(PrgSimpleStopwatch* program, QObject* form, QObject* parent)
    : ProgramWorker(form, parent)
{
    qRegisterMetaType<SSEnum::Status>("SSEnum::Status");
    qRegisterMetaType<SSEnum::UiStatus>("SSEnum::UiStatus");
    connectToProgram(program);
}

SimpleStopwatchThread::~SimpleStopwatchThread()
{
    qCDebug(lcPrgs) << "********~SimpleStopwatchThread********";
}

// The program shows the worker's displays under the same names.
void SimpleStopwatchThread::connectToProgram(PrgSimpleStopwatch* program)
{
    if (!program)
        return;
    using W = SimpleStopwatchThread;
    using P = PrgSimpleStopwatch;
    connect(this, &W::bibNumberChanged, program, &P::bibNumberChanged);
    connect(this, &W::runChanged, program, &P::runChanged);
    connect(this, &W::startTimeChanged, program, &P::startTimeChanged);
    connect(this, &W::lapNumberChanged, program, &P::lapNumberChanged);
    connect(this, &W::lapTimeChanged, program, &P::lapTimeChanged);
    connect(this, &W::statusChanged, program, &P::statusChanged);
    connect(this, &W::uiStatusChanged, program, &P::uiStatusChanged);
    connect(this, &W::goToFirstStop, program, &P::goToFirstStop);
    connect(this, &W::timeChanged, program, &P::timeChanged);
    connect(this, &W::allTimesChanged, program, &P::allTimesChanged);
}

// The timing of the commands is the stopwatch loop's; the frame takes one
// per turn and keeps the codes of the latest.
void SimpleStopwatchThread::handleCommand(const MailboxCommand& command)
{
    QMutexLocker lock(&m_recordMutex);
    appendLatest(m_takenCommands, command.id);
}

QVector<int> SimpleStopwatchThread::takenCommands() const
{
    QMutexLocker lock(&m_recordMutex);
    return m_takenCommands;
}

void SimpleStopwatchThread::printAllData(uint bibNumber, uint run, const Entities::EntityPtr<Entities::Event>& event,
                                         bool isStop, bool isOffline)
{
    QMutexLocker lock(&m_recordMutex);
    appendLatest(m_printRequests, PrintRequest{bibNumber, run, event, isStop, isOffline});
}

QVector<SimpleStopwatchThread::PrintRequest> SimpleStopwatchThread::printRequests() const
{
    QMutexLocker lock(&m_recordMutex);
    return m_printRequests;
}

Entities::EntityPtr<Entities::Event> SimpleStopwatchThread::startEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_startEvent;
}

void SimpleStopwatchThread::setStartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_startEvent = event;
}

Entities::EntityPtr<Entities::Event> SimpleStopwatchThread::currentEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_currentEvent;
}

void SimpleStopwatchThread::setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_currentEvent = event;
}

bool SimpleStopwatchThread::checkHippodromeEvent(Entities::EntityPtr<Entities::Event>& event,
                                                 const PrgSimpleStopwatch& program) const
{
    const boost::optional<HippodromeSequence> sequence = program.currentSequence();
    if (program.configuration() != SSEnum::CRONO_IPPODROMI || !sequence)
        return true;
    const Entities::EntityPtr<Entities::Event> start = startEvent();
    const Entities::EntityPtr<Entities::Event> current = currentEvent();
    if (!event || !start || !event->Ticks() || !start->Ticks())
        return false;
    // Once the finish is taken, or the current passage annulled, nothing
    // more belongs to the sequence.
    if (current
        && (current->hasFlag(EventFlags::ANN_FLAG) || current->LogicalChannel() == Qiv3Enum::QSTOP))
        return false;
    const qint64 elapsed = (*event->Ticks() - pauseTicks()) - *start->Ticks() + start->TicksAux().value_or(0);
    const int next = current ? int(current->LogicalChannel()) + 1 : 1;
    for (int position = 1; position <= sequence->Items.size(); ++position) {
        const HippodromeItem& item = sequence->Items.at(position - 1);
        const bool inWindow =
            (item.FromTime == 0 || item.FromTime <= elapsed) && (item.ToTime == 0 || item.ToTime >= elapsed);
        if (item.PhysicalChannel == event->PhysicalChannel() && position >= next && inWindow) {
            event->setLogicalChannel(position == program.currentLapToBeStop() ? qlonglong(Qiv3Enum::QSTOP)
                                                                                : qlonglong(position));
            return true;
        }
    }
    return false;
}

} // namespace Kx::Qiv3::UI
