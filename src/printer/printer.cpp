#include "printer/printer.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Printer::Printer(QObject* parent) : QObject(parent) {}

void Printer::loadSettings() {}

void Printer::printReleaseVersion() {}

void Printer::printEventLine(const Entities::EntityPtr<Entities::Event>& event,
                             const boost::optional<uint>& lineType, uint options)
{
    if (!event)
        return;
    QMutexLocker lock(&m_mutex);
    m_printedEventLines.append(EventLine{event, lineType, options});
}

QVector<Printer::EventLine> Printer::printedEventLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedEventLines;
}

} // namespace Kx::Qiv3::UI
