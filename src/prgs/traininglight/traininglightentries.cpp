// The training light's own operator work on a row: the time and info
// entries, the missed gate, and the info text kept in the start's extra
// text.
#include "prgs/traininglight/traininglightthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

// Starts from the members of the earlier text and sets only the info anew. For example,
// {"Info":"old","Lane":3} with the info "new" gives {"Info":"new","Lane":3}. Without an earlier
// text, or with an empty one, the result holds the info alone.
QString TrainingLightThread::buildInfoExtra(const QString& info, const boost::optional<QString>& extra)
{
    QJsonObject object;
    if (extra && !extra->isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument earlier = QJsonDocument::fromJson(extra->toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && earlier.isObject())
            object = earlier.object();
        else
            qCWarning(lcPrgs) << "The extra text of a start is no JSON object and is replaced:" << *extra;
    }
    object.remove(NetTimes::InfoKey);
    object.insert(NetTimes::InfoKey, info);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

int TrainingLightThread::setInfoOfAthlete(uint bibNumber, uint run, const QString& info)
{
    // Searches from the last row upwards, so with the same run on rows 0 and 3 the text goes to
    // row 3. Rows without a bib number or run are passed over before their values are read.
    for (int index = lastRow(); index >= 0; --index) {
        DisplayRow& shown = rowRef(index);
        if (shown.bibNumber && shown.run && *shown.bibNumber == bibNumber && *shown.run == run) {
            shown.info = info;
            return index;
        }
    }
    return -1;
}

QString TrainingLightThread::startExtra(const DisplayRow& shown) const
{
    // A start built from the row has no earlier extra text to keep, so its object holds only the
    // row's info.
    return buildInfoExtra(shown.info, boost::none);
}

QString TrainingLightThread::restoredInfo(const EventPtr& start) const
{
    return start ? NetTimes::getInfo(start) : QString();
}

int TrainingLightThread::entryStatus(RowEntry entry) const
{
    switch (entry) {
    case RowEntry::Info: return TLEnum::STATUS_EDIT_INFO;
    case RowEntry::BibNumber: return TLEnum::STATUS_EDIT_BIB_NUMBER;
    case RowEntry::Run: return TLEnum::STATUS_EDIT_RUN;
    case RowEntry::Time: return TLEnum::STATUS_EDIT_TIME;
    }
    return TLEnum::STATUS_DEFAULT;
}

void TrainingLightThread::onDeclareMissedGate(int index, int bibNumber, int run)
{
    // The work is a method of its own so that endDeclaration() follows on each of its early
    // returns, refusals and failures included.
    declareMissedGate(index, bibNumber, run);
    endDeclaration();
}

void TrainingLightThread::declareMissedGate(int index, int bibNumber, int run)
{
    EventsListModelEx* model = events();
    uint bib = 0;
    uint ofRun = 0;
    if (!model || !athleteOf(index, bibNumber, run, bib, ofRun))
        return;
    // The checks come before the question, so the operator is asked only about an athlete who has
    // started and has no missed gate in this run.
    if (!model->existStart(bib, ofRun)) {
        showDeclareWarning(tr("Athlete is not started"));
        return;
    }
    // One missed gate per athlete and run.
    if (model->existMissedGate(bib, ofRun)) {
        showDeclareWarning(tr("Missed gate already inserted for N.%1").arg(bib));
        return;
    }
    if (!EventsListModelEx::askSure(tr("Declare %1 missed gate").arg(bib)))
        return;
    EventsListModelEx::NewEventFields fields;
    // The declaration carries the moment after the operator's consent, not the time of a gate.
    fields.ticks = qint64(DateTime::getDateTime());
    const EventPtr stored = model->store(boost::none, bib, ofRun, Qiv3Enum::MissedGateChannel, 0, 0, fields);
    if (!stored) {
        showWarning(tr("The declaration could not be stored"));
        return;
    }
    // Reached only with a stored event, so a failed declaration is neither sent nor printed.
    sendSerial(stored, SerialStored);
    printLine(stored, PrintOutput::MissedGateKind, PrintOutput::PrintAlways);
}

void TrainingLightThread::onInfoCheckFocus(int index, QVariant value)
{
    EventsListModelEx* model = events();
    WorkerKeypad* pad = keypad();
    if (!isRow(index) || !model || !pad)
        return;
    // A scope object, so its end is run on each return below, whether the entry is taken,
    // cancelled or fails.
    EntryScope scope(*this, RowEntry::Info);
    const DisplayRow before = row(index);
    const WorkerKeypad::TextResult entered = pad->getText(fieldOf(value), before.info);
    // Escape or an unchanged text leaves the row and the stored start as they are.
    if (entered.key == Qt::Key_Escape || entered.text == before.info)
        return;
    {
        // The mutex is held for the assignment alone, and not while the keypad waits, the signal
        // is emitted or the event is stored.
        QMutexLocker lock(&program()->rowMutex());
        rowRef(index).info = entered.text;
    }
    emit infoChanged(index, entered.text);
    // Without a start the text stays on the row only; startExtra() can build a start's extra text
    // from it.
    EventPtr start = before.startEvent;
    if (!start)
        return;
    EventsListModelEx::EventChanges changes;
    changes.extra = buildInfoExtra(entered.text, start->Extra());
    if (!model->modifyEvent(start, changes)) {
        showWarning(tr("The info text could not be stored"));
        return;
    }
    setRowPassage(index, before.startEvent, start);
    sendSerial(start, 'O');
}

// The entry offers the time the row shows (the run time, or the total in
// total display) and reads the answer the same way; a stop that would not
// lie after the start is refused.
void TrainingLightThread::onTimeCheckFocus(int index, QVariant value)
{
    EventsListModelEx* model = events();
    WorkerKeypad* pad = keypad();
    if (!isRow(index) || !model || !pad || !race())
        return;
    const DisplayRow before = row(index);
    EventPtr stop = before.lastPassage;
    // Only an arrival can be corrected: a row whose latest passage is a lap, or that has no
    // passage, is left alone.
    if (!before.bibNumber || !stop || uint(stop->LogicalChannel()) != Qiv3Enum::QSTOP)
        return;
    EntryScope scope(*this, RowEntry::Time);
    if (!stop->Ticks() || !before.startEvent || !before.startEvent->Ticks()) {
        showWarning(tr("The time of this arrival cannot be changed"));
        return;
    }
    const qint64 startTicks = *before.startEvent->Ticks();
    // Total display adds the row's base time to the run time. The same base must be taken off
    // again below, or the stored stop would move by it.
    const qint64 base =
        race()->displayMode() == Qiv3Enum::SHOW_TOTAL ? before.baseTime.value_or(0) : qint64(0);
    // For example, a start at 1000, a stop at 6000 and a base of 3000 show 8000.
    const qint64 shown = *stop->Ticks() - startTicks + base;
    int key = 0;
    const qint64 entered = pad->timeEntry().getTime(
        fieldOf(value), true, true, shown, TimeEntry::bit(TimeEntry::BitEscape) | TimeEntry::bit(TimeEntry::BitMenu),
        false, &key);
    // An entry of 0 counts as no entry, like an unchanged time, Escape or Menu. The row is drawn
    // again from the stored stop, without any output.
    if (entered == 0 || entered == shown || key == Qt::Key_Escape || key == Qt::Key_Menu) {
        showPassage(index, false);
        return;
    }
    // The reverse of the shown time: with a start at 1000 and a base of 3000, an entry of 8500
    // becomes a stop at 6500. An entry of 3000 would give 1000, the start itself, and is refused
    // below.
    const qint64 ticks = entered - base + startTicks;
    if (ticks <= startTicks) {
        showWarning(tr("The time entered does not lie after the start"));
        showPassage(index, false);
        return;
    }
    EventsListModelEx::EventChanges changes;
    changes.ticks = ticks;
    changes.orMask = KEYB_FLAG;
    if (!model->modifyEvent(stop, changes)) {
        showWarning(tr("The time could not be stored"));
        showPassage(index, false);
        return;
    }
    // The row must hold the modified stop before showPassage() runs, because that method reads the
    // passage from the row. Its true argument sends the corrected arrival to the outputs again.
    setRowPassage(index, before.lastPassage, stop);
    showPassage(index, true);
    // The ranking and the board come last, after the new time has been stored.
    if (RankingsListModelEx* ranking = race()->realTimeRankingModel())
        ranking->redoRanking(false, false);
    if (BoardOutput* board = race()->displayboard())
        board->refreshAthlete(*before.bibNumber, before.run.value_or(0));
}

} // namespace Kx::Qiv3::UI
