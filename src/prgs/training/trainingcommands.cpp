// The operator's declarations on the training rows: not started,
// disqualified, not finished, an annulled passage and the forerunner mode
// key. Every declaration ends by telling the page to reset its selection,
// whatever came of it.
#include "prgs/training/trainingworker.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/laptimes.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

constexpr int DeclareWarningMs = 1500;

} // namespace

void TrainingWorker::showDeclareWarning(const QString& text) const
{
    showWarning(text, DeclareWarningMs);
}

void TrainingWorker::endDeclaration()
{
    if (m_prg)
        emit m_prg->resetAfterDeclare();
}

// Takes the athlete from the two numbers when index is -1, and from the display row otherwise.
// With index -1, bib 12 and run 2 give 12 and 2, while bib 0 gives false. On false the two outputs
// are left untouched, so the caller must not use them.
bool TrainingWorker::athleteOf(int index, int bibNumber, int run, uint& bibOut, uint& runOut) const
{
    if (index == -1) {
        if (bibNumber <= 0 || run <= 0)
            return false;
        bibOut = uint(bibNumber);
        runOut = uint(run);
        return true;
    }
    if (!isRow(index))
        return false;
    const DisplayRow shown = row(index);
    if (!shown.bibNumber || !shown.run)
        return false;
    bibOut = *shown.bibNumber;
    runOut = *shown.run;
    return true;
}

void TrainingWorker::onDeclareDNS()
{
    declareNotStarted();
    endDeclaration();
}

void TrainingWorker::declareNotStarted()
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const DisplayRow top = row(0);
    if (top.startEvent) {
        showDeclareWarning(tr("Athlete is running"));
        return;
    }
    if (!top.bibNumber || !top.run)
        return;
    if (!EventsListModelEx::askSure(tr("Declare %1 DNS").arg(*top.bibNumber)))
        return;
    EventsListModelEx::NewEventFields fields;
    fields.ticks = qint64(DateTime::getDateTime());
    // Stored as an event on the start channel, stamped with the present time. Row 0 takes its next
    // athlete only after this has succeeded, so a refused declaration leaves the athlete waiting
    // there.
    const EventPtr stored =
        model->store(boost::none, *top.bibNumber, *top.run, Qiv3Enum::QSTART, 0, START_BIT_FLAG | NP_FLAG, fields);
    if (!stored) {
        showWarning(tr("The declaration could not be stored"));
        return;
    }
    sendSerial(stored, 'P');
    printLine(stored, PrintOutput::NotStartedKind, PrintOutput::PrintAlways);
    loadNextAthlete();
}

void TrainingWorker::onDeclareDSQ(int index, int bibNumber, int run)
{
    declareDisqualified(index, bibNumber, run);
    endDeclaration();
}

void TrainingWorker::declareDisqualified(int index, int bibNumber, int run)
{
    EventsListModelEx* model = events();
    uint bib = 0;
    uint ofRun = 0;
    if (!model || !athleteOf(index, bibNumber, run, bib, ofRun))
        return;
    // Start and arrival are looked up among the race's events and not on the rows, so an athlete
    // who has already left the display can still be disqualified by bib and run.
    if (!model->existStart(bib, ofRun)) {
        showDeclareWarning(tr("Athlete is not started"));
        return;
    }
    if (!model->existStop(bib, ofRun)) {
        showDeclareWarning(tr("Athlete is not arrived"));
        return;
    }
    if (EventsListModelEx::askSure(tr("Declare %1 DSQ").arg(qlonglong(bib))))
        model->setQualifiedDisqualified(bib, ofRun);
}

void TrainingWorker::onDeclareDNF(int index)
{
    if (isRow(index))
        declareTimeout(index, false);
    endDeclaration();
}

void TrainingWorker::onDeclareAnnul(int index)
{
    annulLastPassage(index);
    endDeclaration();
}

void TrainingWorker::annulLastPassage(int index)
{
    EventsListModelEx* model = events();
    if (!model || !isRow(index))
        return;
    const DisplayRow shown = row(index);
    if (!shown.startEvent || !shown.lastPassage)
        return;
    EventPtr passage = shown.lastPassage;
    // Until a lap or stop follows, the last passage is the start itself, so annulling it takes the
    // start back. The row is then removed, and an athlete in row 1 returns to row 0 if that row is
    // cleared.
    const bool wasStart = uint(passage->LogicalChannel()) == Qiv3Enum::QSTART;
    if (!model->annulEvent(passage, true)) {
        showWarning(tr("The passage could not be annulled"));
        return;
    }
    if (wasStart) {
        removeRow(index, true);
        return;
    }
    emit lapDataChanged(index, QString());
    emit speedDataChanged(index, QString());
    setRowStatus(index, Bits::Running);
    // The row falls back to the latest passage that still counts, or to the start when no lap is
    // left. With a start, lap A and lap B, annulling B leaves A, and annulling again leaves the
    // start.
    EventPtr latest;
    if (shown.bibNumber && shown.run)
        latest = LapTimes(*model).findLastLapPassage(QVariant(), *shown.bibNumber, *shown.run, 0,
                                                     DroppedPassageFlags, boost::none);
    {
        QMutexLocker lock(&m_prg->rowMutex());
        m_rows[size_t(index)].lastPassage = latest ? latest : shown.startEvent;
    }
    showRow(index);
}

void TrainingWorker::onKeyPressed(int key, int modifiers)
{
    Q_UNUSED(modifiers)
    if (key == Qt::Key_F6 && m_prg && m_race && m_prg->currentUiStatusValue() == 0)
        switchForerunnerMode();
    endDeclaration();
}

void TrainingWorker::switchForerunnerMode()
{
    // The lock covers the check and the removals as one step; removeRow takes it again, which the
    // recursive mutex allows.
    QMutexLocker lock(&m_prg->rowMutex());
    for (const DisplayRow& shown : m_rows) {
        if (shown.isOnCourse()) {
            showWarning(tr("Athletes still running!"));
            return;
        }
    }
    m_race->setIsForerunnerEnabled(!m_race->isForerunnerEnabled());
    // Counts down from the last row, because removing a row moves later rows up: counting upwards
    // would pass over the row that moved into the freed place. Row 0 is left alone.
    for (int index = lastRow(); index >= 1; --index) {
        if (!(m_rows[size_t(index)].status & Bits::ClearedMask))
            removeRow(index, false);
    }
}

void TrainingWorker::pause()
{
    pauseWorker();
}

} // namespace Kx::Qiv3::UI
