#include "serial/serial.h"

namespace Kx::Qiv3::UI {

void Serial::serialOutEvent(bool online, bool immediate, const Entities::EntityPtr<Entities::Event>& event, char kind,
                            bool resendAll)
{
    Q_UNUSED(online)
    Q_UNUSED(immediate)
    Q_UNUSED(event)
    Q_UNUSED(kind)
    Q_UNUSED(resendAll)
}

void Serial::serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind)
{
    uint bibNumber = 0;
    boost::optional<uint> groupOrLane;
    serialOutEventAsync(event, kind, bibNumber, groupOrLane);
}

void Serial::serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind, uint& bibNumber,
                                 boost::optional<uint>& groupOrLane)
{
    Q_UNUSED(event)
    Q_UNUSED(kind)
    Q_UNUSED(bibNumber)
    Q_UNUSED(groupOrLane)
}

void Serial::formatEventLine(uint, qint64, double, uint, const boost::optional<uint>&, uint, uint, uint, char,
                             const boost::optional<qint64>&, uint, const QString&)
{
}

void Serial::formatRequestLine(char, uint, const SerialChannel&, qint64, double, uint, const boost::optional<uint>&,
                               uint, uint, uint, char, char, uint, const boost::optional<qint64>&, uint,
                               const QString&)
{
}

} // namespace Kx::Qiv3::UI
