/*
 * Decides whether an impulse comes too soon after an earlier one. The filter keeps the time of the
 * last accepted impulse in two memories, one by bib and physical channel, one by device, logical
 * channel and bib. The check reads and updates both, seeding fills them from stored records, and
 * the race and its program supply the lengths.
 */
#include "events/holdofffilter.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/swenum.h"
#include "events/timingprogram.h"
#include "events/racestate.h"


namespace Kx::Qiv3::UI {

namespace {

// True unless a swimming race's program says otherwise.
bool holdsOffPerDevice(const RaceState* race)
{
    const TimingProgram* program = race && race->isSwimming() ? race->program() : nullptr;
    return !program || program->holdsOffPerDevice();
}

} // namespace

qint64 HoldoffFilter::holdoffLength(int physicalChannel, int logicalChannel, const RaceState* race)
{
    if (!race)
        return NoRaceHoldoffTicks;
    const TimingProgram* program = race->isPcOnline() ? race->program() : nullptr;
    // The optional is tested, not its value, so a program's own length of 0 wins over the race's
    // and switches the hold-off off.
    if (const boost::optional<qint64> own = program ? program->lineHoldoff(logicalChannel) : boost::none)
        return *own;
    return race->holdoffTicks(physicalChannel);
}

bool HoldoffFilter::checkHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                                 const boost::optional<qint64>& deviceId, boost::optional<qint64>* delta,
                                 const RaceState* race)
{
    if (physicalChannel > Qiv3Enum::QLAST_CODE)
        return false;
    const int bib = bibNumber.isValid() ? bibNumber.toInt() : 0;
    const auto lineKey = std::make_pair(bib, physicalChannel);
    const qint64 last = m_lastTicksByBibChannel.value(lineKey, 0);
    const qint64 spacing = ticks - last;
    const qint64 holdoff = holdoffLength(physicalChannel, logicalChannel, race);
    // An impulse slightly older than the last one is still refused; only a jump back of more than
    // ClockChangeTicks counts as a new clock and passes.
    const bool afterClockChange = ticks < last - ClockChangeTicks;
    // The limit itself is refused: with a hold-off of 100 and a last time of 5000, 5100 fails and
    // 5101 passes.
    if (!afterClockChange && holdoff != 0 && spacing <= holdoff)
        return false;
    if (holdoff != 0 && deviceId && holdsOffPerDevice(race)) {
        const auto deviceKey = std::make_tuple(*deviceId, logicalChannel, bib);
        const qint64 lastOfDevice = m_lastTicksByDevice.value(deviceKey, 0);
        if (ticks >= lastOfDevice - ClockChangeTicks && ticks - lastOfDevice <= holdoff)
            return false;
        m_lastTicksByDevice.insert(deviceKey, ticks);
    }
    // Stored before the minimum spacing is tested, so an impulse refused below still becomes the
    // reference for the next one.
    m_lastTicksByBibChannel.insert(lineKey, ticks);
    const TimingProgram* program = race && race->isSimpleStopwatch() ? race->program() : nullptr;
    const qint64 minimumSpacing = program ? program->minimumImpulseSpacing() : 0;
    if (minimumSpacing != 0) {
        if (spacing <= minimumSpacing)
            return false;
        if (delta)
            *delta = spacing;
    }
    return true;
}

bool HoldoffFilter::isHoldoffApplicable(int logicalChannel, int physicalChannel, const RaceState* race,
                                        const std::function<bool(int family)>& isFamilySwitchedOff)
{
    if (isRadioChannel(physicalChannel))
        return true;
    if (!race || !isFamilySwitchedOff)
        return true;
    // A line may belong to several families; one switched-off family is enough to lift its
    // hold-off.
    for (const RaceState::LineFamily family :
         {RaceState::StartLines, RaceState::LapLines, RaceState::StopLines, RaceState::AuxLines}) {
        if (race->lineStatusTable(family).value(logicalChannel, false) && isFamilySwitchedOff(family))
            return false;
    }
    return true;
}

void HoldoffFilter::seed(const Entities::EntityList<Entities::Event>& rawRecords, qint64 now)
{
    for (const Entities::EntityPtr<Entities::Event>& record : rawRecords) {
        // Unconfirmed records stay out: their replay would otherwise meet its own time, a spacing
        // of 0, and be refused.
        if (!record || !record->Ticks() || *record->Ticks() >= now
            || !record->hasFlag(EventFlags::CONFIRMED_FLAG))
            continue;
        const qint64 ticks = *record->Ticks();
        // A later record in the list overwrites an earlier one with the same key, so list order
        // decides which time remains.
        m_lastTicksByBibChannel.insert(std::make_pair(int(record->BibNumber()), int(record->PhysicalChannel())),
                                       ticks);
        if (record->DeviceId())
            m_lastTicksByDevice.insert(std::make_tuple(*record->DeviceId(), int(record->LogicalChannel()), 0), ticks);
    }
}

// Gives 0 when nothing is remembered for the pair.
qint64 HoldoffFilter::lastTicks(int bibNumber, int physicalChannel) const
{
    return m_lastTicksByBibChannel.value(std::make_pair(bibNumber, physicalChannel), 0);
}

} // namespace Kx::Qiv3::UI
