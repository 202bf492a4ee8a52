/*
 * Keeps the list of hippodrome sequences behind a mutex and a selected index beside it, stores the
 * list in a text file, and carries the selected sequence over to the worker thread and the race. A
 * new list, loaded or edited, first replaces the old one under the lock; then
 * repairHippodromeSelection brings the index in line with it and ends in applyHippodromeSequence.
 * The lock is held just long enough to copy or replace the list, so the other methods work on a
 * snapshot. An index of -1 means that nothing is selected.
 */
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include "core/qiv3enum.h"
#include "prgs/logcategories.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "race/runningrace.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTextStream>

#include <limits>

namespace Kx::Qiv3::UI {

namespace {

const QString CurrentHippodromeSequenceKey = QStringLiteral("CurrentHippodromeSequence");

// The one range check for a selection: -1 fails it, and with a count of 0 every index does.
bool selects(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace

// --- The list and its lock ---

QVector<HippodromeSequence> PrgSimpleStopwatch::hippodromeSequences() const
{
    // The vector is implicitly shared, so the copy made under the lock is cheap and stays as it is
    // when the list is replaced later.
    QMutexLocker lock(&m_sequencesMutex);
    return m_hippodromeSequences;
}

void PrgSimpleStopwatch::setHippodromeSequences(const QVector<HippodromeSequence>& sequences)
{
    QMutexLocker lock(&m_sequencesMutex);
    m_hippodromeSequences = sequences;
}

boost::optional<HippodromeSequence> PrgSimpleStopwatch::currentSequence() const
{
    // The index is read before the lock and the list may change in between, so the range check and
    // the read both happen under the same lock.
    const int index = currentHippodromeSequence();
    QMutexLocker lock(&m_sequencesMutex);
    if (!selects(index, m_hippodromeSequences.size()))
        return boost::none;
    return m_hippodromeSequences.at(index);
}

// --- The file ---

void PrgSimpleStopwatch::saveHippodromeSequence()
{
    const QString folder = HippodromeSequencesFile::preparedFolder();
    if (folder.isEmpty())
        return;
    // Written beside the old file and renamed over it once whole: a crash
    // or a full disk in the middle leaves the previous sequences in place.
    QSaveFile file(folder + QLatin1Char('/') + HippodromeSequencesFile::fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCWarning(lcPrgs) << "Hippodrome sequences not written:" << file.fileName() << file.errorString();
        return;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    HippodromeSequencesFile::write(out, hippodromeSequences());
    // Pushes the stream's buffer into the file, so that the status checked next also covers the
    // last characters written.
    out.flush();
    // A cancelled file makes commit() return false, so a stream error ends in the warning below
    // and the old file stays.
    if (out.status() != QTextStream::Ok)
        file.cancelWriting();
    if (!file.commit())
        qCWarning(lcPrgs) << "Hippodrome sequences not written:" << file.fileName() << file.errorString();
}

void PrgSimpleStopwatch::loadHippodromeSequence()
{
    const QString folder = HippodromeSequencesFile::preparedFolder();
    if (folder.isEmpty())
        return;
    // Stays empty when the file cannot be opened, and the empty list then replaces the one in
    // memory.
    QVector<HippodromeSequence> loaded;
    QFile file(folder + QLatin1Char('/') + HippodromeSequencesFile::fileName());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        in.setCodec("UTF-8");
        loaded = HippodromeSequencesFile::read(in);
    }
    setHippodromeSequences(loaded);
    // The selection was read from the race before the sequences: repaired
    // and applied again, so that the worker and the race's lengths follow
    // the sequence it now selects.
    repairHippodromeSelection(true);
    emit hippodromeCodesChanged();
}

// --- What the editor and the menus read and write ---

QVariantList PrgSimpleStopwatch::getListHippodromeSequence() const
{
    return HippodromeSequencesFile::toVariantList(hippodromeSequences());
}

// Returns the reason for a refusal, or an empty string when the list can be taken. The separator
// and line breaks are barred from both texts, and a code may occur once in the list.
QString PrgSimpleStopwatch::hippodromeSequencesRefusal(const QString& json) const
{
    const QVector<HippodromeSequence> sequences = HippodromeSequencesFile::fromJson(json);
    for (const HippodromeSequence& sequence : sequences) {
        if (!HippodromeSequencesFile::isStorableText(sequence.Code)
            || !HippodromeSequencesFile::isStorableText(sequence.Name))
            return tr("Code and name of a sequence cannot contain ';' or line breaks");
    }
    if (HippodromeSequencesFile::hasRepeatedCode(sequences))
        return tr("The code is already used by another sequence");
    return QString();
}

bool PrgSimpleStopwatch::setListHippodromeSequence(const QString& json)
{
    // Checked before anything is touched: a refused list leaves memory, file and selection as they
    // were.
    const QString refusal = hippodromeSequencesRefusal(json);
    if (!refusal.isEmpty()) {
        qCWarning(lcPrgs) << "Hippodrome sequences refused:" << refusal;
        showMessage(refusal + tr(": sequences not saved"));
        return false;
    }
    const QVector<HippodromeSequence> sequences = HippodromeSequencesFile::fromJson(json);
    setHippodromeSequences(sequences);
    emit hippodromeCodesChanged();
    saveHippodromeSequence();
    // Applied again even when the index stays the same, because that index may now stand for an
    // edited sequence.
    repairHippodromeSelection(true);
    return true;
}

// The member pointer picks the field, so codes and names come out in list order and a position
// means the same sequence in both. Other configurations get an empty list.
QVariantList PrgSimpleStopwatch::hippodromeTexts(QString HippodromeSequence::*text) const
{
    QVariantList texts;
    if (configuration() != SSEnum::CRONO_IPPODROMI)
        return texts;
    for (const HippodromeSequence& sequence : hippodromeSequences())
        texts << sequence.*text;
    return texts;
}

QVariantList PrgSimpleStopwatch::getHippodromeCodes() const
{
    return hippodromeTexts(&HippodromeSequence::Code);
}

QVariantList PrgSimpleStopwatch::getHippodromeSequenceNames() const
{
    return hippodromeTexts(&HippodromeSequence::Name);
}

QString PrgSimpleStopwatch::getCurrentHippodromeSequenceName() const
{
    const boost::optional<HippodromeSequence> sequence = currentSequence();
    return sequence ? sequence->Name : QString();
}

// --- The selection ---

void PrgSimpleStopwatch::repairHippodromeSelection(bool reapply)
{
    // With 3 sequences and index -1 the first one is selected; with none left and index 2 the
    // selection becomes -1. Otherwise the index is kept, and passed on again just when the caller
    // asks for it.
    const int count = hippodromeSequences().size();
    const int index = currentHippodromeSequence();
    if (index == -1 && count > 0)
        setCurrentHippodromeSequence(0);
    else if (index != -1 && count == 0)
        setCurrentHippodromeSequence(-1);
    else if (reapply)
        setCurrentHippodromeSequence(index);
}

void PrgSimpleStopwatch::setCurrentHippodromeSequence(int index)
{
    if (configuration() != SSEnum::CRONO_IPPODROMI)
        return;
    // exchange() hands back the old index, so storing and comparing are one step. Saving and
    // signalling need a real change; applying below does not, as the sequence behind an unchanged
    // index may differ.
    if (m_currentHippodromeSequence.exchange(index) != index) {
        if (RunningRace* open = race())
            open->saveValue(CurrentHippodromeSequenceKey, QString::number(index));
        emit currentHippodromeSequenceChanged();
    }
    applyHippodromeSequence(index);
}

// Takes over an index without writing it to the race or applying it; the reapplying repair after
// loading does the latter.
void PrgSimpleStopwatch::setStoredHippodromeSequence(int index)
{
    if (m_currentHippodromeSequence.exchange(index) != index)
        emit currentHippodromeSequenceChanged();
}

void PrgSimpleStopwatch::applyHippodromeSequence(int index)
{
    const QVector<HippodromeSequence> sequences = hippodromeSequences();
    const bool valid = selects(index, sequences.size());
    if (SimpleStopwatchThread* running = simpleStopwatchThread()) {
        // The stop is the last passage point, so 3 items give lap 3; without a valid selection it
        // is lap 1.
        running->setLapToBeStop(valid ? sequences.at(index).Items.size() : 1);
        running->refreshLapNumber();
    }
    RunningRace* open = race();
    if (!open)
        return;
    // Each lap's length is the stretch between two passage points (their
    // distances from the finish), the stop's the last stretch; index 0
    // holds the whole length. Metres x 100; points out of order give a
    // stretch of 0, not a length past any track; a hand-edited distance too
    // large for the race's length field is kept at its largest value.
    const auto stretch = [](qint64 from, qint64 to) {
        return uint(qBound<qint64>(0, (from - to) * 100, std::numeric_limits<uint>::max()));
    };
    // Cleared first, so that no lap of a longer, earlier sequence keeps its length.
    open->resetAverageSpeedLength();
    if (valid) {
        const HippodromeSequence& sequence = sequences.at(index);
        const int total = sequence.TotalDistance;
        open->setAverageSpeedLength(0, stretch(total, 0));
        if (total != 0 && !sequence.Items.isEmpty()) {
            int previous = total;
            const int last = sequence.Items.size() - 1;
            // With a total of 1600 and points at 1200, 400 and 0, laps 1 and 2 get 40000 and 80000
            // and the stop 40000, which add up to the 160000 at index 0. A single point skips the
            // loop and its whole stretch goes to the stop.
            for (int i = 0; i < last; ++i) {
                open->setAverageSpeedLength(i + 1, stretch(previous, sequence.Items.at(i).Distance));
                previous = sequence.Items.at(i).Distance;
            }
            open->setAverageSpeedLength(Qiv3Enum::QSTOP, stretch(previous, sequence.Items.at(last).Distance));
        }
    }
    // Saved without a valid selection too, so the cleared lengths replace the stored ones.
    open->saveAverageSpeedLeng();
}

} // namespace Kx::Qiv3::UI
