/*
 * Places tube passages on the display rows of the cars in training and lets the operator correct
 * an arrival time. classifyEvent splits the incoming channels by parity: an odd one is a manual
 * passage stored on row 0 at once, an even one names a tube. A tube is first offered to the cars
 * already running, through takesRowPassage, and only then can it open a new start. A matched event
 * is rewritten in place, its tube channel becoming a trial number or QSTOP, and the next match
 * compares against that rewritten channel. The order of the program's tube sequence therefore
 * decides what a passage means.
 */
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/boardoutput.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

namespace Kx::Qiv3::UI {

namespace {

const TrainingWorker::WorkerTwin& vintageCarsTrainingTwin()
{
    // Built on the first call and kept for the life of the process, so the reference handed to the
    // base constructor stays valid. SIGNAL and SLOT turn the signatures into strings, which Qt
    // compares at run time: a changed parameter list must be changed here too, as the compiler
    // will not notice.
    static const TrainingWorker::WorkerTwin twin{
        VintageCarsTrainingThread::RowCount,
        false,
        {
            {SIGNAL(checkBibNumberFocus(int, QVariant)), SLOT(onBibNumberCheckFocus(int, QVariant))},
            {SIGNAL(checkTimeFocus(int, QVariant)), SLOT(onTimeCheckFocus(int, QVariant))},
            {SIGNAL(checkRunFocus(int, QVariant)), SLOT(onRunCheckFocus(int, QVariant))},
            {SIGNAL(declareDNF(int)), SLOT(onDeclareDNF(int))},
            {SIGNAL(declareAnnul(int)), SLOT(onDeclareAnnul(int))},
            {SIGNAL(declareDNS()), SLOT(onDeclareDNS())},
            {SIGNAL(declareDSQ(int, int, int)), SLOT(onDeclareDSQ(int, int, int))},
        },
        {SIGNAL(statusChanged(int, int)), SIGNAL(bibNumberChanged(int, QString)), SIGNAL(runChanged(int, QString)),
         SIGNAL(timeChanged(int, QString)), SIGNAL(lapTimeChanged(int, QString)),
         SIGNAL(lapDataChanged(int, QString)), SIGNAL(speedDataChanged(int, QString)),
         SIGNAL(avgDevChanged(int, QString)), SIGNAL(sumDevChanged(int, QString)),
         SIGNAL(lapsChanged(int, QVariantList)), SIGNAL(currentTrialChanged(int, QString)),
         SIGNAL(currentReferenceTimeChanged(int, QString))},
    };
    return twin;
}

} // namespace

VintageCarsTrainingThread::VintageCarsTrainingThread(PrgVintageCarsTraining* program, QObject* form, QObject* parent)
    : TrainingWorker(program, form, vintageCarsTrainingTwin()), m_program(program)
{
    setParent(parent);
    // By the time this body runs, virtual calls reach this class's overrides and m_program is set;
    // during the base constructor neither holds yet.
    connectAndClearRows();
}

VintageCarsTrainingThread::~VintageCarsTrainingThread()
{
    qCDebug(lcPrgs) << "********~VintageCarsTrainingThread********";
}

void VintageCarsTrainingThread::emitEmptyTexts(int row)
{
    emit bibNumberChanged(row, QString());
    emit runChanged(row, QString());
    emit timeChanged(row, QString());
    emit lapTimeChanged(row, QString());
    emit lapDataChanged(row, QString());
    emit speedDataChanged(row, QString());
    emit lapsChanged(row, QVariantList());
    emit currentTrialChanged(row, QString());
    emit currentReferenceTimeChanged(row, QString());
}

// --- The event loop's own rules ---

bool VintageCarsTrainingThread::classifyEvent(EventPtr& event, int& kind)
{
    // kind is written only on the paths that return true. The paths that return false have already
    // dealt with the passage here, by storing or skipping it.
    const qlonglong channel = event->LogicalChannel();
    if (channel % 2 != 0) {
        // A manual passage: the car of row 0, as an auxiliary passage.
        if (const EventPtr stored = storeRowEvent(0, 1, event, EventFlags::AUX_BIT_FLAG)) {
            sendSerial(stored, SerialStored);
            printLine(stored, boost::none, PrintOutput::PrintAlways);
        } else {
            skipUnplaced(event, EventFlags::AUX_BIT_FLAG);
        }
        return false;
    }
    // Channels go in pairs, the even one being the tube and the odd one its manual counterpart:
    // channel 6 is tube 3.
    const int tube = int(channel / 2);
    if (takesRowPassage(event, tube)) {
        // Reads the channel that takesRowPassage has just written, not the one the event arrived
        // with.
        kind = event->LogicalChannel() == Qiv3Enum::QSTOP ? StopBuffer : LapBuffer;
        return true;
    }
    const QVector<PrgVintageCarsTraining::TubePair> sequence =
        m_program ? m_program->tubesSequence() : QVector<PrgVintageCarsTraining::TubePair>();
    // Tested after the rows, so where the first tube also ends a segment, a car waiting for that
    // tube gets the passage before a new start is opened.
    if (!sequence.isEmpty() && sequence.first().fromTube == tube) {
        event->setLogicalChannel(Qiv3Enum::QSTART);
        kind = StartBuffer;
        return true;
    }
    skipUnplaced(event, EventFlags::START_BIT_FLAG);
    return false;
}

// The first car (from the last row up) whose last passage is the start of a
// segment that ends at the tube, inside the reference window, takes the
// passage: a lap to the next segment, or the arrival after the last one.
bool VintageCarsTrainingThread::takesRowPassage(EventPtr& event, int tube)
{
    if (!m_program)
        return false;
    // With the pairs 0 to 1 and 1 to 2, a passage at tube 1 ends segment 0 and goes to a car whose
    // last channel is 0, leaving it at channel 1. Tube 2 then ends segment 1, which is the last,
    // so the same car gets QSTOP and aux 2. Segment 0 can match a started car only while QSTART
    // equals 0.
    const QVector<PrgVintageCarsTraining::TubePair> sequence = m_program->tubesSequence();
    for (int segment = 0; segment < sequence.size(); ++segment) {
        if (sequence.at(segment).toTube != tube)
            continue;
        for (int index = lastRow(); index >= 0; --index) {
            const DisplayRow candidate = row(index);
            if (!candidate.startEvent || !candidate.lastPassage || !candidate.bibNumber)
                continue;
            if (isOutsideReferenceWindow(index, *event) || candidate.lastPassage->LogicalChannel() != segment)
                continue;
            // An event without a bib fits any waiting car; one that carries a bib fits that car
            // alone.
            if (event->BibNumber() != 0 && event->BibNumber() != qlonglong(*candidate.bibNumber))
                continue;
            // The event is changed only after a row has passed all the tests, so on false the
            // caller still has the original channel and bib to work with.
            event->setBibNumber(*candidate.bibNumber);
            const bool isLast = segment == sequence.size() - 1;
            event->setLogicalChannel(isLast ? Qiv3Enum::QSTOP : segment + 1);
            event->setAux(isLast ? sequence.size() : segment + 1);
            return true;
        }
    }
    return false;
}

int VintageCarsTrainingThread::freedRowAfterRemove(int row) const
{
    // A row that is already cleared can be reused where it stands; otherwise the last row is given
    // up.
    return (this->row(row).status & TrainingRowBits::ClearedMask) ? row : lastRow();
}

void VintageCarsTrainingThread::emitClearedTopRow(qint64 baseTime)
{
    Q_UNUSED(baseTime)
    emit lapTimeChanged(0, DateTime::displayNetTime(qlonglong(0)));
}

// --- The operator's entries ---

int VintageCarsTrainingThread::entryStatus(RowEntry entry) const
{
    switch (entry) {
    case RowEntry::BibNumber: return VTEnum::STATUS_EDIT_BIB_NUMBER;
    case RowEntry::Run: return VTEnum::STATUS_EDIT_RUN;
    case RowEntry::Time: return VTEnum::STATUS_EDIT_TIME;
    case RowEntry::Info: break;
    }
    return VTEnum::STATUS_DEFAULT;
}

void VintageCarsTrainingThread::onTimeCheckFocus(int index, QVariant value)
{
    EventsListModelEx* model = events();
    WorkerKeypad* pad = keypad();
    if (index < 0 || index > lastRow() || !model || !pad || !race())
        return;
    // A copy from before the correction: its bib and run are still used for the board at the end,
    // whatever the row shows by then.
    const DisplayRow before = row(index);
    const EventPtr stop = before.lastPassage;
    if (!before.bibNumber || !stop || uint(stop->LogicalChannel()) != Qiv3Enum::QSTOP)
        return;
    EntryScope scope(*this, RowEntry::Time);
    const uint run = before.run.value_or(0);
    // A refused correction leaves the row, the ranking and the board as they were.
    if (!model->correctEvent(pad->timeEntry(), fieldOf(value), stop, *before.bibNumber, run,
                             uint(stop->PhysicalChannel()), Qiv3Enum::QSTOP, stop->Flag(), true, false, false))
        return;
    // The row shows the arrival as it is stored now.
    if (const EventPtr current = model->getEventByRowIndex(stop->RowIndex());
        current && !current->hasFlag(EventFlags::ANN_FLAG)) {
        // The arrival is fetched again by its row index because the correction works on the stored
        // event. An annulled one is not put on the row, yet the ranking and the board are
        // refreshed all the same.
        setRowPassage(index, stop, current);
        showPassage(index, false);
    }
    if (RankingsListModelEx* ranking = race()->realTimeRankingModel())
        ranking->redoRanking(false, false);
    if (BoardOutput* board = race()->displayboard())
        board->refreshAthlete(*before.bibNumber, run);
}

} // namespace Kx::Qiv3::UI
