#include "printer/printer.h"

#include "race/runningrace.h"

#include "core/serviceproperty.h"

#include <QMutexLocker>


namespace Kx::Qiv3::UI {

Printer::Printer(QObject* parent) : PrintOutput(parent) {}

void Printer::loadSettings() {}

void Printer::printReleaseVersion()
{
    QMutexLocker lock(&m_mutex);
    ++m_releaseVersionPrints;
}

int Printer::releaseVersionPrints() const
{
    QMutexLocker lock(&m_mutex);
    return m_releaseVersionPrints;
}

void Printer::printStartingList(QObject* objStartingListProxyModel, bool printGap)
{
    Q_UNUSED(objStartingListProxyModel)
    Q_UNUSED(printGap)
    QMutexLocker lock(&m_mutex);
    ++m_startingListPrints;
}

int Printer::startingListPrints() const
{
    QMutexLocker lock(&m_mutex);
    return m_startingListPrints;
}

bool Printer::readFlag(const bool& flag) const
{
    QMutexLocker lock(&m_mutex);
    return flag;
}

// The flags are written from the workers and the user interface alike; the
// announcement is made outside the lock.
bool Printer::changeFlag(bool& flag, bool value)
{
    QMutexLocker lock(&m_mutex);
    return ServiceProperty::assign(flag, value);
}

bool Printer::isEnabled() const
{
    return readFlag(m_isEnabled);
}

void Printer::setIsEnabled(bool value)
{
    if (changeFlag(m_isEnabled, value))
        emit isEnabledChanged();
}

bool Printer::isOutOfPaper() const
{
    return readFlag(m_isOutOfPaper);
}

void Printer::setIsOutOfPaper(bool value)
{
    if (changeFlag(m_isOutOfPaper, value))
        emit isOutOfPaperChanged();
}

void Printer::printForward()
{
    movePaper(QStringLiteral("forward"));
}

void Printer::printBackward()
{
    movePaper(QStringLiteral("backward"));
}

void Printer::movePaper(const QString& direction)
{
    QMutexLocker lock(&m_mutex);
    m_paperMoves.append(direction);
}

QStringList Printer::paperMoves() const
{
    QMutexLocker lock(&m_mutex);
    return m_paperMoves;
}

void Printer::printLineFeed(uint numberOfLines)
{
    QMutexLocker lock(&m_mutex);
    m_lineFeeds.append(numberOfLines);
}

QVariantList Printer::lineFeeds() const
{
    QMutexLocker lock(&m_mutex);
    QVariantList feeds;
    for (uint lines : m_lineFeeds)
        feeds.append(lines);
    return feeds;
}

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

void Printer::printText(uint mode, uint attribute, const QString& text, bool /*isUseUtf8*/)
{
    QMutexLocker lock(&m_mutex);
    if (m_isEnabled)
        m_printedTexts.append(TextLine{mode, attribute, text});
}

void Printer::printConfigSoftwarePseg()
{
    QMutexLocker lock(&m_mutex);
    ++m_configSoftwarePrints;
}

int Printer::configSoftwarePrints() const
{
    QMutexLocker lock(&m_mutex);
    return m_configSoftwarePrints;
}

void Printer::printMainLines()
{
    QMutexLocker lock(&m_mutex);
    ++m_mainLinesPrints;
}

int Printer::mainLinesPrints() const
{
    QMutexLocker lock(&m_mutex);
    return m_mainLinesPrints;
}

void Printer::printNumberLine(uint bibNumber, uint run)
{
    QMutexLocker lock(&m_mutex);
    if (m_isEnabled)
        m_printedNumberLines.append(NumberLine{bibNumber, run});
}

QVector<Printer::NumberLine> Printer::printedNumberLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedNumberLines;
}

void Printer::printTime(qint64 value, uint precision, char suffix)
{
    QMutexLocker lock(&m_mutex);
    if (m_isEnabled)
        m_printedTimes.append(TimeLine{value, precision, suffix});
}

QVector<Printer::TimeLine> Printer::printedTimes() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedTimes;
}

void Printer::printEventResult(uint bibNumber, uint run, bool flag)
{
    QMutexLocker lock(&m_mutex);
    m_printedEventResults.append(EventResult{bibNumber, run, flag});
}

QVector<Printer::EventResult> Printer::printedEventResults() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedEventResults;
}

void Printer::printEventTimes(uint bibNumber, bool isStop, const EventTimes* record)
{
    QMutexLocker lock(&m_mutex);
    m_printedEventTimes.append(EventTimesPrint{bibNumber, isStop, record ? *record : EventTimes()});
}

QVector<Printer::EventTimesPrint> Printer::printedEventTimes() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedEventTimes;
}

QVector<Printer::TextLine> Printer::printedTexts() const
{
    QMutexLocker lock(&m_mutex);
    return m_printedTexts;
}

// Set and read in the user-interface thread, as the race opens and closes.
void Printer::setRunningRace(RunningRace* race)
{
    m_runningRace = race;
}

RunningRace* Printer::runningRace() const
{
    return static_cast<RunningRace*>(m_runningRace.data());
}

} // namespace Kx::Qiv3::UI
