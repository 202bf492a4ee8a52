#include "printer/printer.h"

#include "core/entities/event.h"
#include "printer/eventlinewriter.h"
#include "printer/logcategories.h"

#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

// Each holds the printer's lock from its first piece to its last, so that
// lines printed meanwhile by other threads wait.

void Printer::printEventLine(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<uint>& kind,
                             uint options)
{
    if (!event)
        return;
    // The timing path prints its events as they are stored: a line that
    // cannot be printed is logged, and the timing goes on. The printouts
    // that must report it write their lines themselves.
    try {
        QMutexLocker lock(&m_mutex);
        EventLineWriter(*this).printEventLine(*event, kind, options);
    } catch (const std::exception& failure) {
        qCWarning(lcPrinter) << "Event line of event" << event->RowIndex() << "not printed:" << failure.what();
    }
}

bool Printer::printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                              const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted)
{
    QMutexLocker lock(&m_mutex);
    return EventLineWriter(*this).printNumberLine(bibNumber, run, isForerunner, lineEnd, event, isNameWanted);
}

bool Printer::printAthleteName(uint bibNumber, uint run, int lineEnd)
{
    QMutexLocker lock(&m_mutex);
    return EventLineWriter(*this).printAthleteName(bibNumber, run, lineEnd);
}

bool Printer::printEventTimes(uint bibNumber, bool isStop, const EventTimes* record)
{
    QMutexLocker lock(&m_mutex);
    return record && EventLineWriter(*this).printEventTimes(bibNumber, isStop, *record);
}

void Printer::printEventResult(uint bibNumber, uint run, bool isNumberLineWanted)
{
    QMutexLocker lock(&m_mutex);
    EventLineWriter(*this).printEventResult(bibNumber, run, isNumberLineWanted);
}

QString Printer::getEventKindString(uint kind) const
{
    return EventLineFormat(runningRace(), isReducedPrintout()).kindCode(kind);
}

QString Printer::getEventTypeString(uint logicalChannel, uint flags) const
{
    return EventLineFormat(runningRace(), isReducedPrintout()).typeLabel(logicalChannel, flags);
}

QString Printer::getChannelLabelString(uint logicalChannel, uint flags, bool isTubeBlank) const
{
    return EventLineFormat(runningRace(), isReducedPrintout()).channelLabel(logicalChannel, flags, isTubeBlank);
}

} // namespace Kx::Qiv3::UI
