#include "events/holdofffilter.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/swenum.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/swimming/prgswimming.h"
#include "race/runningrace.h"


namespace Kx::Qiv3::UI {

namespace {

bool isRowingFirstConfiguration(const RunningRace* race)
{
    return race && race->isSwimming() && race->prgSwimming()
           && race->prgSwimming()->configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO;
}

} // namespace

qint64 HoldoffFilter::holdoffLength(int physicalChannel, int logicalChannel, const RunningRace* race)
{
    if (!race)
        return NoRaceHoldoffTicks;
    // The fast tubes of a PC-online race sit on the even channels.
    const PrgPcOnline* pcOnline = race->isPcOnline() ? race->prgPcOnline() : nullptr;
    if (pcOnline && pcOnline->isHoldHoffTimeFastTube() && logicalChannel % 2 == 0)
        return pcOnline->holdHoffTimeFastTube();
    return race->holdoffTicks(physicalChannel);
}

bool HoldoffFilter::checkHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                                 const boost::optional<qint64>& deviceId, boost::optional<qint64>* delta,
                                 const RunningRace* race)
{
    if (physicalChannel > Qiv3Enum::QLAST_CODE)
        return false;
    const int bib = bibNumber.isValid() ? bibNumber.toInt() : 0;
    const auto lineKey = std::make_pair(bib, physicalChannel);
    const qint64 last = m_lastTicksByBibChannel.value(lineKey, 0);
    const qint64 spacing = ticks - last;
    const qint64 holdoff = holdoffLength(physicalChannel, logicalChannel, race);
    const bool afterClockChange = ticks < last - ClockChangeTicks;
    if (!afterClockChange && holdoff != 0 && spacing <= holdoff)
        return false;
    if (holdoff != 0 && deviceId && !isRowingFirstConfiguration(race)) {
        const auto deviceKey = std::make_tuple(*deviceId, logicalChannel, bib);
        const qint64 lastOfDevice = m_lastTicksByDevice.value(deviceKey, 0);
        if (ticks >= lastOfDevice - ClockChangeTicks && ticks - lastOfDevice <= holdoff)
            return false;
        m_lastTicksByDevice.insert(deviceKey, ticks);
    }
    m_lastTicksByBibChannel.insert(lineKey, ticks);
    const PrgSimpleStopwatch* stopwatch = race && race->isSimpleStopwatch() ? race->prgSimpleStopwatch() : nullptr;
    if (stopwatch && stopwatch->holdoffTime() != 0) {
        if (spacing <= stopwatch->holdoffTime())
            return false;
        if (delta)
            *delta = spacing;
    }
    return true;
}

bool HoldoffFilter::isHoldoffApplicable(int logicalChannel, int physicalChannel, const RunningRace* race,
                                        const std::function<bool(int family)>& isFamilySwitchedOff)
{
    if (isRadioChannel(physicalChannel))
        return true;
    if (!race || !isFamilySwitchedOff)
        return true;
    for (const RunningRace::LineFamily family :
         {RunningRace::StartLines, RunningRace::LapLines, RunningRace::StopLines, RunningRace::AuxLines}) {
        if (race->lineStatusTable(family).value(logicalChannel, false) && isFamilySwitchedOff(family))
            return false;
    }
    return true;
}

void HoldoffFilter::seed(const Entities::EntityList<Entities::Event>& rawRecords, qint64 now)
{
    for (const Entities::EntityPtr<Entities::Event>& record : rawRecords) {
        if (!record || !record->Ticks() || *record->Ticks() >= now
            || !record->hasFlag(EventFlags::CONFIRMED_FLAG))
            continue;
        const qint64 ticks = *record->Ticks();
        m_lastTicksByBibChannel.insert(std::make_pair(int(record->BibNumber()), int(record->PhysicalChannel())),
                                       ticks);
        if (record->DeviceId())
            m_lastTicksByDevice.insert(std::make_tuple(*record->DeviceId(), int(record->LogicalChannel()), 0), ticks);
    }
}

qint64 HoldoffFilter::lastTicks(int bibNumber, int physicalChannel) const
{
    return m_lastTicksByBibChannel.value(std::make_pair(bibNumber, physicalChannel), 0);
}

} // namespace Kx::Qiv3::UI
