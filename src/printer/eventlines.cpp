#include "printer/printer.h"

namespace Kx::Qiv3::UI {

void Printer::printEventLine(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<uint>& kind,
                             uint options)
{
    Q_UNUSED(event)
    Q_UNUSED(kind)
    Q_UNUSED(options)
}

bool Printer::printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                              const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(isForerunner)
    Q_UNUSED(lineEnd)
    Q_UNUSED(event)
    Q_UNUSED(isNameWanted)
    return false;
}

bool Printer::printAthleteName(uint bibNumber, uint run, int lineEnd)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(lineEnd)
    return false;
}

bool Printer::printEventTimes(uint bibNumber, bool isStop, const EventTimes* record)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(isStop)
    Q_UNUSED(record)
    return false;
}

void Printer::printEventResult(uint bibNumber, uint run, bool isNumberLineWanted)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(isNumberLineWanted)
}

QString Printer::getEventKindString(uint kind) const
{
    Q_UNUSED(kind)
    return {};
}

QString Printer::getEventTypeString(uint logicalChannel, uint flags) const
{
    Q_UNUSED(logicalChannel)
    Q_UNUSED(flags)
    return {};
}

QString Printer::getChannelLabelString(uint logicalChannel, uint flags, bool isTubeBlank) const
{
    Q_UNUSED(logicalChannel)
    Q_UNUSED(flags)
    Q_UNUSED(isTubeBlank)
    return {};
}

} // namespace Kx::Qiv3::UI
