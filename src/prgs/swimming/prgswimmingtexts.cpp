/*
 * Turns the numbers and codes of a swimming race into what is displayed, and drives the two
 * displays that change with time. Lane numbers go through one conversion that allows for pools
 * counted from 0, so texts and channel labels agree. Distances build on the length of one lap,
 * which depends on how many pool ends have inputs, and on the race length of the run's definition.
 * The gauge and the running time are meant to be called repeatedly: they read the software timers
 * and the worker's reference events, emit signals, and stop their timer once it has run down.
 */
#include "prgs/swimming/prgswimming.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/rundefinition.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"

// What the swimming pages show: lane numbers and labels, the texts of the
// heats, the distances of the laps, the rearm gauge and the running time.

namespace Kx::Qiv3::UI {

namespace {

constexpr uint RunningTimeFormat = Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE;
// The logical channels of the lanes' inputs: 11..200, two sides of a
// hundred each.
constexpr uint FirstLaneChannel = 11;
constexpr uint LastLaneChannel = uint(SwimmingRules::LastLaneInput);
constexpr uint SecondSideChannels = 100;

} // namespace

// --- Lane numbers ---

QString PrgSwimming::getStringFromLaneNumber(uint num, bool extended) const
{
    // Lane 0 stands for no lane and gives an empty text. The test must use the internal number,
    // because with numbering from 0 the first lane is itself shown as 0.
    if (num == 0)
        return QString();
    const uint shown = getValueFromLaneNumber(num);
    if (!extended)
        return QString::number(shown);
    // Pads to two digits, so lane 3 reads "03" and lane 10 stays "10".
    return QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0'));
}

// Internal lanes count from 1. With numbering from 0, lane 1 is shown as 0 and lane 10 as 9; 0 is
// kept as it is, which avoids an unsigned wrap.
uint PrgSwimming::getValueFromLaneNumber(uint num) const
{
    return isLaneNumberFrom0() && num > 0 ? num - 1 : num;
}

// --- The texts of the heats ---

QString PrgSwimming::getEventString(int event) const
{
    switch (event) {
    case SWEnum::EVENT_QUALIF:
        return tr("Qualifications");
    case SWEnum::EVENT_OTTAVI:
        return tr("Eights");
    case SWEnum::EVENT_QUARTI:
        return tr("Quarters");
    case SWEnum::EVENT_SEMIFI:
        return tr("Semifinals");
    case SWEnum::EVENT_FINALI:
        return tr("Finals");
    case SWEnum::EVENT_SERIE:
        return tr("Series");
    default:
        return QString();
    }
}

QString PrgSwimming::getSexString(int sex) const
{
    switch (sex) {
    case SWEnum::SEX_MASCHI:
        return tr("Men");
    case SWEnum::SEX_FEMMINE:
        return tr("Woman");
    case SWEnum::SEX_MISTI:
        return tr("Mix");
    default:
        return QString();
    }
}

// The second argument of tr() tells translators the meaning of the single letter; it is not shown.
QString PrgSwimming::getShortSexString(int sex) const
{
    switch (sex) {
    case SWEnum::SEX_MASCHI:
        return tr("M", "Men");
    case SWEnum::SEX_FEMMINE:
        return tr("W", "Woman");
    case SWEnum::SEX_MISTI:
        return tr("A", "Mix");
    default:
        return QString();
    }
}

QString PrgSwimming::getStyleString(int style) const
{
    switch (style) {
    case SWEnum::STYLE_LIBERO:
        return tr("Crawl");
    case SWEnum::STYLE_RANA:
        return tr("Frog");
    case SWEnum::STYLE_DORSO:
        return tr("Backstroke");
    case SWEnum::STYLE_FARFALLA:
        return tr("Butterfly");
    case SWEnum::STYLE_DELFINO:
        return tr("Dolphin");
    case SWEnum::STYLE_MISTI:
        return tr("Mix");
    case SWEnum::STYLE_C1:
        return tr("C1");
    case SWEnum::STYLE_C2:
        return tr("C2");
    case SWEnum::STYLE_C4:
        return tr("C4");
    case SWEnum::STYLE_K1:
        return tr("K1");
    case SWEnum::STYLE_K2:
        return tr("K2");
    case SWEnum::STYLE_K4:
        return tr("K4");
    default:
        return QString();
    }
}

// The label of a lane input: "Lane", the lane as shown, the kind of input
// and, with two sides, the side as the operator sees the pool.
QString PrgSwimming::getLabelOfQuellin(uint physicalChannel) const
{
    const RunningRace* open = race();
    const uint logical = open ? uint(open->logicalChannels().value(int(physicalChannel), Qiv3Enum::QNO_LOGICAL_CHANNEL))
                              : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
    // Rowing and channels outside 11..200 have no lane in their number, so they get the general
    // channel name.
    if (isRowing() || logical <= FirstLaneChannel - 1 || logical > LastLaneChannel)
        return Utils::getLogicalChannelString(logical, 0);
    // The last digit is the lane, with 0 standing for lane 10: channel 13 is lane 3 and channel 20
    // is lane 10, which reads 9 when lanes count from 0.
    const uint laneDigit = logical % 10;
    const uint lane = getValueFromLaneNumber(laneDigit == 0 ? 10 : laneDigit);
    QString kind;
    switch (SwimmingThread::impulseKindOf(logical)) {
    case SwimmingThread::ManualKind:
        kind = tr("Manual");
        break;
    case SwimmingThread::TouchPadKind:
        // With manual timing alone the buttons come in on the pad channels, so the label names the
        // button.
        kind = isOnlyManual() ? tr("Manual") : tr("Touchpad");
        break;
    case SwimmingThread::BalanceKind:
        kind = tr("StartPad");
        break;
    default:
        return QString();
    }
    QString side;
    if (isTwoSides()) {
        bool right = logical >= SecondSideChannels;
        if (isDirectionRightToLeft() && swimmingThread())
            right = !right;
        side = right ? tr("Right") : tr("Left");
    }
    return QStringLiteral("%1 %2 %3 %4").arg(tr("Lane")).arg(lane).arg(kind, side);
}

// --- Distances ---

uint PrgSwimming::lapDistance() const
{
    if (isRowing())
        return poolLength();
    // With inputs at one end a lap is there and back, with two ends it is one length: a 50 m pool
    // gives 100 m or 50 m. The bound makes 0 sides count as one.
    return (3 - qBound(1U, totalSides(), 2U)) * poolLength();
}

uint PrgSwimming::lapsForLength(uint metres) const
{
    const uint lap = lapDistance();
    // Rounds up, so 250 m with laps of 100 m needs 3 laps. A lap distance of 0 gives 0 instead of
    // a division by zero.
    return lap == 0 ? 0 : (metres + lap - 1) / lap;
}

// Gives 0 without an open race or a definition for the run, and for a negative stored length,
// which would turn into a huge unsigned number.
uint PrgSwimming::raceLength(uint run) const
{
    const RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    const Entities::EntityPtr<Entities::RunDefinition> definition =
        definitions ? definitions->getSingleByRun(run) : nullptr;
    return definition ? uint(qMax<qint64>(definition->RaceLength_(), 0)) : 0;
}

// A race of an odd number of pool lengths starts at the far end: every lap
// touch there is one length short of the whole laps.
uint PrgSwimming::getDistanceFromLap(uint run, uint lap)
{
    if (lap == 0)
        return 0;
    if (isUsingSpecialLength()) {
        // The size is tested first because getSpecialLength adds an entry for an index it does not
        // find. Lap 1 is index 0.
        if (uint(specialLengths().size()) < lap)
            return 0;
        return getSpecialLength(int(lap - 1));
    }
    const uint lap1 = lapDistance();
    const uint distance = lap1 * lap;
    // For 250 m with laps of 100 m the remainder is 50, so lap 1 is at 50 m and lap 3 at 300 - 50
    // = 250 m.
    if (lap1 != 0 && raceLength(run) % lap1 != 0)
        return distance - poolLength();
    return distance;
}

// Reading a lap without a length gives it the length 0, as the pages expect
// of the list they edit.
uint PrgSwimming::getSpecialLength(int index)
{
    uint length = 0;
    m_specialLengths.edit([index, &length](QMap<int, uint>& lengths) {
        length = lengths.value(index, 0);
        if (!lengths.contains(index))
            lengths.insert(index, 0);
    });
    return length;
}

void PrgSwimming::setSpecialLength(int index, uint value)
{
    m_specialLengths.insert(index, value);
}

// --- The rearm gauge and the running time ---

void PrgSwimming::showGauge()
{
    const std::shared_ptr<const ProgramFrameHooks> frame = programFrameHooks();
    const std::shared_ptr<const ProgramWorkerHooks> timers = programWorkerHooks();
    if (!frame || !frame->softwareTimerCount)
        return;
    const int remaining = frame->softwareTimerCount(RearmTimer);
    // An unchanged count ends the call here, so the page gets a signal just when the gauge moves.
    if (lastGaugeValue() == remaining)
        return;
    setLastGaugeValue(remaining);
    const int rearmSeconds = int(getCurrentHeat().rearmTime);
    const bool isRunning = timers && timers->isSoftwareTimerRunning && timers->isSoftwareTimerRunning(RearmTimer);
    // The range is the rearm time times 100, the scale of the timer's count: 15 s gives 1500.
    if (isRunning)
        emit timerGaugeChanged(remaining, rearmSeconds * 100);
    else
        emit timerGaugeChanged(0, rearmSeconds);
    if (remaining == 0 && timers && timers->stopSoftwareTimer)
        timers->stopSoftwareTimer(RearmTimer);
}

void PrgSwimming::showRunningTimeSwimming(uint /*slot*/)
{
    // Takes a copy of start, winner and last gap from the worker, so the rest of the method works
    // on one set of values.
    const boost::optional<SwimmingThread::RunningTimeReference> reference =
        withWorker<SwimmingThread>([](const SwimmingThread* worker) {
            return worker ? boost::make_optional(worker->runningTimeReference()) : boost::none;
        });
    const RunningRace* open = race();
    if (!reference || !reference->referenceStart || !open || !open->runningTimeFlag())
        return;
    const uint precision = open->timePrecision();
    const std::shared_ptr<const ProgramWorkerHooks> timers = programWorkerHooks();
    const bool holdsSplit =
        timers && timers->isSoftwareTimerRunning && timers->isSoftwareTimerRunning(SplitHoldTimer);
    const Entities::EntityPtr<Entities::Event>& winner = reference->winnerEvent;
    // While the split is held the last gap stands still on the display. The winner decides the
    // signal here as it does for the running time below.
    if (holdsSplit) {
        const QString gap = DateTime::displayTime(qlonglong(reference->lastGap), precision | RunningTimeFormat);
        if (winner)
            emit gapChanged(gap);
        else
            emit timeChanged(gap);
        const std::shared_ptr<const ProgramFrameHooks> frame = programFrameHooks();
        // Stopping the timer that has run down ends the hold, so that a later call can go back to
        // the running time.
        if (frame && frame->softwareTimerCount && frame->softwareTimerCount(SplitHoldTimer) <= 0 && timers->stopSoftwareTimer)
            timers->stopSoftwareTimer(SplitHoldTimer);
        return;
    }
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    const uint format = precision | RunningTimeFormat | Qiv3Enum::QRIGHT_SPACES;
    // Once there is a winner, the time counts from the winner's touch: with a touch at 60 s, the
    // gap reads 3 s at 63 s. Before that it counts from the start.
    if (winner)
        emit gapChanged(DateTime::displayTime(qlonglong(now - winner->Ticks_()), format));
    else
        emit timeChanged(DateTime::displayTime(qlonglong(now - reference->referenceStart->Ticks_()), format));
}

} // namespace Kx::Qiv3::UI
