#include "printer/printer.h"

#include "race/runningrace.h"

#include "core/corecontext.h"
#include "core/datetime.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Printer::Printer(QObject* parent) : PrintOutput(parent) {}

void Printer::loadSettings() {}

// --- The output path ---

void Printer::emitPiece(uint mode, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    if (!m_isEnabled.load())
        return;
    emit newText(text, mode == FeedMode);
    emit signalStartTimerPaperBack();
}

void Printer::printText(uint mode, uint /*attribute*/, const QString& text, bool /*isUseUtf8*/)
{
    emitPiece(mode, text);
}

void Printer::printLineFeed(uint numberOfLines)
{
    QMutexLocker lock(&m_mutex);
    for (uint i = 0; i < numberOfLines; ++i)
        emitPiece(FeedMode, QStringLiteral("\r"));
    emitPiece(FeedMode, QStringLiteral("\n"));
}

void Printer::printCrLf(uint numberOfLines)
{
    QMutexLocker lock(&m_mutex);
    for (uint i = 0; i < numberOfLines; ++i)
        emitPiece(TextMode, QStringLiteral("\r\n"));
}

void Printer::printTime(int mode, int attribute, uint format, const boost::optional<qint64>& ticks, char prefix,
                        char suffix, bool isCrLf, const boost::optional<bool>& onlySeconds)
{
    bool isOnlySeconds = false;
    if (onlySeconds)
        isOnlySeconds = *onlySeconds;
    else if (const RunningRace* race = runningRace())
        isOnlySeconds = race->isOnlySeconds();
    char buffer[32] = {};
    const uint start = DateTime::timeFormatter(ticks, buffer, sizeof(buffer) - 3, format, isOnlySeconds, false, prefix);
    QString text = QString::fromLatin1(buffer + start);
    if (suffix != 0)
        text.append(QLatin1Char(suffix));
    if (isCrLf)
        text.append(QStringLiteral("\r\n"));
    printText(uint(mode), uint(attribute), text);
}

void Printer::printDate(int mode, int attribute, qint64 ticks, bool isCrLf)
{
    int first = 0;
    int second = 0;
    int year = 0;
    DateTime::ticksToDisplayDate(ticks, first, second, year, CoreContext::dateFormat());
    if (isCrLf)
        printf(mode, attribute, "%02u/%02u/%04u\r\n", uint(first), uint(second), uint(year));
    else
        printf(mode, attribute, "%02u/%02u/%04u", uint(first), uint(second), uint(year));
}

void Printer::printDaysOffset(const boost::optional<qint64>& ticks, int lineEnd)
{
    QMutexLocker lock(&m_mutex);
    const qint64 days = ticks ? *ticks / TicksPerDay : 0;
    if (days != 0)
        printf(int(TextMode), int(TextAttribute), tr("               %+d dd", "Days").toUtf8().constData(),
               int(days));
    if (lineEnd == PaperFeed)
        printLineFeed(1);
    else if (lineEnd == CrLf)
        printCrLf(1);
}

void Printer::printEnableNamePrintout() {}

// --- Bitmap text ---

void Printer::printUnicodeString(const QString& text)
{
    Q_UNUSED(text)
}

QByteArray Printer::unicodeRaster(const QString& text)
{
    Q_UNUSED(text)
    return {};
}

QStringList Printer::unicodeLines(const QString& text)
{
    return {text};
}

// --- Later printouts ---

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

void Printer::printForward()
{
    QMutexLocker lock(&m_mutex);
    m_paperMoves.append(QStringLiteral("forward"));
}

void Printer::printBackward()
{
    QMutexLocker lock(&m_mutex);
    m_paperMoves.append(QStringLiteral("backward"));
}

QStringList Printer::paperMoves() const
{
    QMutexLocker lock(&m_mutex);
    return m_paperMoves;
}

// --- Status and settings ---

bool Printer::isEnabled() const
{
    return m_isEnabled.load();
}

void Printer::setIsEnabled(bool value)
{
    if (m_isEnabled.exchange(value) != value)
        emit isEnabledChanged();
}

bool Printer::isOutOfPaper() const
{
    return m_isOutOfPaper.load();
}

void Printer::setIsOutOfPaper(bool value)
{
    if (m_isOutOfPaper.exchange(value) != value)
        emit isOutOfPaperChanged();
}

bool Printer::isHeadUp() const
{
    return m_isHeadUp.load();
}

void Printer::setIsHeadUp(bool value)
{
    if (m_isHeadUp.exchange(value) != value)
        emit isHeadUpChanged();
}

bool Printer::isTempError() const
{
    return m_isTempError.load();
}

void Printer::setIsTempError(bool value)
{
    if (m_isTempError.exchange(value) != value)
        emit isTempErrorChanged();
}

bool Printer::isHwError() const
{
    return m_isHwError.load();
}

void Printer::setIsHwError(bool value)
{
    if (m_isHwError.exchange(value) != value)
        emit isHwErrorChanged();
}

bool Printer::isPrintConfiguration() const
{
    return m_isPrintConfiguration.load();
}

void Printer::setIsPrintConfiguration(bool value)
{
    if (m_isPrintConfiguration.exchange(value) != value)
        emit isPrintConfigurationChanged();
}

bool Printer::isPrintLogo() const
{
    return m_isPrintLogo.load();
}

void Printer::setIsPrintLogo(bool value)
{
    if (m_isPrintLogo.exchange(value) != value)
        emit isPrintLogoChanged();
}

void Printer::setModels(QObject* eventsModel, QObject* groupsModel, QObject* rankingsModel, QObject* modem,
                        QObject* clima)
{
    QMutexLocker lock(&m_mutex);
    m_eventsModel = eventsModel;
    m_groupsModel = groupsModel;
    m_rankingsModel = rankingsModel;
    m_modem = modem;
    m_clima = clima;
}

QObject* Printer::eventsModel() const
{
    QMutexLocker lock(&m_mutex);
    return m_eventsModel.data();
}

QObject* Printer::groupsModel() const
{
    QMutexLocker lock(&m_mutex);
    return m_groupsModel.data();
}

QObject* Printer::rankingsModel() const
{
    QMutexLocker lock(&m_mutex);
    return m_rankingsModel.data();
}

QObject* Printer::modem() const
{
    QMutexLocker lock(&m_mutex);
    return m_modem.data();
}

QObject* Printer::clima() const
{
    QMutexLocker lock(&m_mutex);
    return m_clima.data();
}

void Printer::startTimerPaperBack() {}

void Printer::timerPaperBackTick() {}

// Set and read in the user-interface thread, as the race opens and closes.
void Printer::setRunningRace(RunningRace* race)
{
    QMutexLocker lock(&m_mutex);
    m_runningRace = race;
}

RunningRace* Printer::runningRace() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<RunningRace*>(m_runningRace.data());
}

} // namespace Kx::Qiv3::UI
