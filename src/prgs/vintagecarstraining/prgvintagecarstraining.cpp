/*
 * Runs the vintage car training program: it sets the race's channel defaults, keeps the sequence
 * of tube pairs and prints trials in the background. Reference times are held by the race under
 * keys from 1, so stretch 0 of the sequence belongs to key 1, and both are set together from the
 * screen's list. The sequence has a mutex of its own, and so has the list of running printouts.
 * Printouts use the worker by plain pointer, so they must have ended before the workers stop or
 * the program goes.
 */
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "core/vtenum.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <exception>

#include <limits>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;

// Filled by position, so the values must keep the order of TrainingTwin's members. The three flags
// at the end are each the opposite of the training light's.
const TrainingTwin VintageCarsTrainingTwin{
    "PrgVintageCarsTraining",
    "vintageCarsTrainingThread",
    "VT_TR",
    "VT_RA",
    VTEnum::TRAINING,
    VTEnum::RACE,
    false,
    true,
    false,
};

// Every physical channel holds off 2.5 s.
constexpr int VintageFirstChannel = 0;
constexpr int VintageLastChannel = P::QLAST_CODE;
// 125000 ticks are 2.5 s at 50000 ticks a second.
constexpr qint64 VintageHoldoffTicks = 125000;
// The wired inputs of the two line-input pods that carry tubes.
constexpr int VintagePodInputs = 8;

} // namespace

PrgVintageCarsTraining::PrgVintageCarsTraining(RunningRace* race, QObject* parent)
    : PrgTraining(VintageCarsTrainingTwin, race, parent)
{
}

QStringList PrgVintageCarsTraining::publishedNames()
{
    return {QStringLiteral("prgVintageCarsTraining")};
}

PrgVintageCarsTraining::~PrgVintageCarsTraining()
{
    // First of all, since a printout still running uses the worker that closing takes down.
    waitForPrintouts();
    closeBeforeDerivedGoes();
}

VintageCarsTrainingThread* PrgVintageCarsTraining::vintageCarsTrainingThread() const
{
    // The cast holds because createWorker() and setVintageCarsTrainingThread() both supply this
    // type.
    return static_cast<VintageCarsTrainingThread*>(worker());
}

void PrgVintageCarsTraining::setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgVintageCarsTraining::createWorker(QObject* form)
{
    return new VintageCarsTrainingThread(this, form, nullptr);
}

// --- The defaults and the tube plan ---

void PrgVintageCarsTraining::ownDefaultsAfterSerial(RunningRace& race)
{
    race.setPrecisionReferenceTime(P::POINT_PRECISION_CEN);
    race.setPenaltyOrder(P::PENALTY_ASC);
}

// Each timing input gives the logical channel of its kind (lines and keys),
// its input (radio) or the next one (tube pods).
void PrgVintageCarsTraining::ownDefaultsAfterMultibase(RunningRace& race)
{
    race.setHoldoffTicks(VintageFirstChannel, VintageLastChannel, VintageHoldoffTicks);
    race.setMinimumRadioHoldoffTimes();
    // Works on a copy of the race's map, so the codes not assigned below keep their channels when
    // it is written back.
    QMap<int, int> map = race.logicalChannels();
    const int lines[] = {P::QSTART_LINE, P::QLAP_LINE, P::QSTOP_LINE, P::QAUX_LINE};
    const int keys[] = {P::QSTART_KEY, P::QLAP_KEY, P::QSTOP_KEY, P::QAUX_KEY};
    for (int index = 0; index < 4; ++index) {
        // Line and key of a kind share one channel: start 0, lap 1, stop 2, aux 3.
        map[lines[index]] = index;
        map[keys[index]] = index;
    }
    for (const int block : RadioBlockStarts) {
        for (int input = 0; input < RadioBlockSize; ++input)
            map[block + input] = input;
    }
    for (int input = 0; input < VintagePodInputs; ++input) {
        // The pods carry on after the four line channels: the first gives 4 to 11, the second 12
        // to 19.
        map[P::QPOD0_CODE + input] = 4 + input;
        map[P::QPOD1_CODE + input] = 4 + VintagePodInputs + input;
    }
    // Comes after the assignments and before the map is handed to the race, so that its changes
    // are taken over too.
    Utils::copyQuellinChannelsToRadio(map);
    race.setLogicalChannels(map);
    setLineStatus(race, {0, 1, 2, 3});
    if (PrintOutput* printer = race.printer())
        printer->setProperty("isPrintGap", false);
}

// Every timing input gives an even logical channel: the number of its tube
// times two. The lap and stop lines are the other way round from the keys;
// each radio block's second code is no tube.
void PrgVintageCarsTraining::trainingChannelPlan(RunningRace& race)
{
    QMap<int, int> map = race.logicalChannels();
    map[P::QSTART_KEY] = 0;
    map[P::QLAP_KEY] = 2;
    map[P::QSTOP_KEY] = 4;
    map[P::QAUX_KEY] = 6;
    map[P::QSTART_LINE] = 0;
    map[P::QLAP_LINE] = 4;
    map[P::QSTOP_LINE] = 2;
    map[P::QAUX_LINE] = 6;
    for (const int block : RadioBlockStarts) {
        map[block] = 0;
        map[block + 1] = P::QNOT_ASSIGNED;
        // Codes are shifted by one against the tubes because the block's second code is left out:
        // tube 1 is the third code and gives 2, tube 2 the fourth and gives 4. The loop ends on
        // the last code of the block.
        for (int tube = 1; tube < RadioBlockSize - 1; ++tube)
            map[block + 1 + tube] = 2 * tube;
    }
    for (int input = 0; input < VintagePodInputs; ++input) {
        // The first pod gives 0 to 14 and the second 16 to 30, even numbers only.
        map[P::QPOD0_CODE + input] = 2 * input;
        map[P::QPOD1_CODE + input] = 2 * (VintagePodInputs + input);
    }
    Utils::copyQuellinChannelsToRadio(map);
    race.setLogicalChannels(map);
}

QVector<PrgVintageCarsTraining::TubePair> PrgVintageCarsTraining::tubesSequence() const
{
    // The caller gets a copy and can go through it without holding the mutex.
    QMutexLocker lock(&m_tubesMutex);
    return m_tubesSequence;
}

void PrgVintageCarsTraining::setTubesSequence(const QVector<TubePair>& sequence)
{
    QMutexLocker lock(&m_tubesMutex);
    m_tubesSequence = sequence;
}

void PrgVintageCarsTraining::showRunningTimeVintageCarsTraining(uint slot)
{
    Q_UNUSED(slot);
    showRunningTimes(true);
}

// --- The trials and the tube sequence ---

QVariantList PrgVintageCarsTraining::getAllTrialsList() const
{
    const VintageCarsTrainingThread* running = vintageCarsTrainingThread();
    return running ? running->allTrials() : QVariantList();
}

QVariantList PrgVintageCarsTraining::getListTubesSequence() const
{
    const QVector<TubePair> sequence = tubesSequence();
    // Read only: a stretch without a reference shows 0 and the race's
    // references stay as they are.
    const QMap<int, qint64> references = race() ? race()->referenceTimesTable() : QMap<int, qint64>();
    QVariantList list;
    for (int index = 0; index < sequence.size(); ++index) {
        // The sequence counts from 0 and the references from 1, hence the + 1.
        list << QVariantMap{{QStringLiteral("Time"), qlonglong(references.value(index + 1, 0))},
                            {QStringLiteral("FromTube"), sequence.at(index).fromTube},
                            {QStringLiteral("ToTube"), sequence.at(index).toTube}};
    }
    return list;
}

namespace {

// A stretch as the screen gives it: [from tube, to tube, time in ticks],
// tubes and time not negative.
bool readStretch(const QVariant& element, PrgVintageCarsTraining::TubePair& pair, qint64& ticks)
{
    // A list of strings is accepted as well, because the conversions below also read numbers from
    // text.
    if (element.userType() != QMetaType::QVariantList && element.userType() != QMetaType::QStringList)
        return false;
    const QVariantList items = element.toList();
    if (items.size() != 3)
        return false;
    bool fromOk = false;
    bool toOk = false;
    bool timeOk = false;
    pair.fromTube = items.at(0).toInt(&fromOk);
    pair.toTube = items.at(1).toInt(&toOk);
    ticks = items.at(2).toLongLong(&timeOk);
    // All three values must convert and none may be negative: [0, 2, 150000] is taken, [0, -2,
    // 150000] is refused.
    return fromOk && toOk && timeOk && pair.fromTube >= 0 && pair.toTube >= 0 && ticks >= 0;
}

} // namespace

// Takes the whole list or nothing: stretches are gathered in local variables first, so one bad
// stretch leaves the sequence and the reference times as they were. An empty list is valid and
// empties the sequence.
bool PrgVintageCarsTraining::setListTubesSequence(const QVariantList& list)
{
    RunningRace* open = race();
    if (!open)
        return false;
    QVector<TubePair> sequence;
    QMap<int, qint64> references;
    for (int index = 0; index < list.size(); ++index) {
        TubePair pair;
        qint64 ticks = 0;
        if (!readStretch(list.at(index), pair, ticks)) {
            qCWarning(lcPrgs).noquote() << QStringLiteral("Tube sequence refused, stretch %1 is no [from, to, time]: ")
                                                   .arg(index + 1)
                                        << list.at(index).toString().left(80);
            return false;
        }
        sequence << pair;
        references.insert(index + 1, ticks);
    }
    setTubesSequence(sequence);
    QVariantList times;
    // QMap goes through its keys in ascending order, so the times stay in the order of the
    // stretches.
    for (const qint64 ticks : qAsConst(references))
        times << qlonglong(ticks);
    open->setListReferenceTimes(times);
    return true;
}

void PrgVintageCarsTraining::printAllData(const QVariantList& list)
{
    VintageCarsTrainingThread* running = vintageCarsTrainingThread();
    if (!running) {
        qCWarning(lcPrgs) << "No trials printed: the timing screen was never opened";
        return;
    }
    // Held over the clean-up and the append, so waitForPrintouts() cannot take the list in
    // between.
    QMutexLocker lock(&m_printoutsMutex);
    // Printouts that ended need no waiting any more.
    m_printouts.erase(std::remove_if(m_printouts.begin(), m_printouts.end(),
                                     [](const QFuture<void>& printout) { return printout.isFinished(); }),
                      m_printouts.end());
    // The list is captured by value, the worker as a plain pointer. It stays usable only because
    // stopWorkers() and the destructor wait for the futures kept here.
    m_printouts << QtConcurrent::run(QThreadPool::globalInstance(), [running, list] {
        try {
            // Prints from the end of the list to its beginning.
            for (int index = list.size() - 1; index >= 0; --index) {
                const QVariantMap trial = list.at(index).toMap();
                running->printAllData(trial.value(QStringLiteral("BibNumber")).toUInt(),
                                      trial.value(QStringLiteral("Run")).toUInt(), P::QSTOP,
                                      VintageCarsTrainingThread::EventPtr(), boost::none);
            }
        } catch (const std::exception& failure) {
            // Caught on the pool thread, since an exception that left the function would be thrown
            // again by waitForFinished() in the thread that closes the program. The loop lies
            // inside the try, so a failure also ends the remaining trials of this printout.
            KX_LOG_EXCEPTION(failure);
        }
        // Stands after the catch so that it also runs when a printout failed, and on the pool
        // thread that did the work.
        Dal_QxORM::removeDatabaseByThread();
    });
}

// A printout the pool has not begun yet is printed here, on the caller's
// thread: the race does not close before it.
void PrgVintageCarsTraining::waitForPrintouts()
{
    QVector<QFuture<void>> printouts;
    {
        QMutexLocker lock(&m_printoutsMutex);
        // The list is swapped out under the mutex and waited for without it, so printAllData() is
        // not blocked meanwhile.
        printouts.swap(m_printouts);
    }
    for (QFuture<void>& printout : printouts)
        printout.waitForFinished();
}

void PrgVintageCarsTraining::stopWorkers()
{
    // The printouts use the worker and the race.
    waitForPrintouts();
    PrgTraining::stopWorkers();
}

namespace {

const QString TubesSequenceKey = QStringLiteral("TubesSequence");

// One stretch from tube 0 to tube 2 gives [{"fromTube":0,"toTube":2}].
QString tubesSequenceText(const QVector<PrgVintageCarsTraining::TubePair>& sequence)
{
    QJsonArray pairs;
    for (const PrgVintageCarsTraining::TubePair& pair : sequence)
        pairs.append(QJsonObject{{QStringLiteral("fromTube"), pair.fromTube}, {QStringLiteral("toTube"), pair.toTube}});
    return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

// A value that is no integer or does not fit an int, such as 3000000000, becomes 0 and is not cut
// to its lower bits.
int tubeOf(const QJsonObject& pair, const char* name)
{
    const boost::optional<qint64> tube = SettingText::integerOf(pair.value(QLatin1String(name)));
    return tube && *tube >= std::numeric_limits<int>::min() && *tube <= std::numeric_limits<int>::max() ? int(*tube)
                                                                                                         : 0;
}

// The sequence of a "TubesSequence" text; none when the text is no list
// (logged).
boost::optional<QVector<PrgVintageCarsTraining::TubePair>> tubesSequenceOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcPrgs) << "Tube sequence kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QVector<PrgVintageCarsTraining::TubePair> sequence;
    for (const QJsonValue& element : document.array()) {
        // An element that is no object gives an empty one and so the pair 0, 0. It is kept,
        // because dropping it would shift the later stretches against their reference times.
        const QJsonObject pair = element.toObject();
        sequence.append({tubeOf(pair, "fromTube"), tubeOf(pair, "toTube")});
    }
    return sequence;
}

} // namespace

void PrgVintageCarsTraining::saveSettings(RunningRace& race) const
{
    // Only the tube pairs are in this text; the times of the stretches are the race's reference
    // times.
    race.saveValue(TubesSequenceKey, tubesSequenceText(tubesSequence()));
}

void PrgVintageCarsTraining::loadSettings(RunningRace& race, const QVariant& idRace)
{
    const QString text = race.loadStringValue(idRace, TubesSequenceKey, QString());
    // A missing or empty text keeps the present sequence, and so does one that cannot be read. The
    // text [] is a valid list and empties it.
    if (text.isEmpty())
        return;
    if (const auto sequence = tubesSequenceOf(text))
        setTubesSequence(*sequence);
}

} // namespace Kx::Qiv3::UI
