/*
 * Composes the Printer's short text blocks: the start header with version and radio channel, the
 * runs left out of the total time, and the synchronization printouts. The header gets its data
 * through the callback stored by setReleaseInfoSource and prints default values while none is set.
 * The synchronization printouts share a helper for title and line, and those with a numeric time
 * another for date and hour. They hold m_mutex from the first piece to the last.
 */
#include "printer/printer.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "printer/logcategories.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The radio channel's group bits the header shows: the seven lowest.
constexpr uint GroupBits = 7;
// A test impulse up to half a minute after a full minute is late, any
// other early for the next one.
constexpr qint64 HalfMinute = TicksPerMinute / 2;

// Writes the lowest bit first, the reverse of usual binary notation: channel 5 gives "1010000".
// Bits above the seventh do not show, so 128 gives seven zeros.
QString groupBitsText(uint radioChannel)
{
    QString bits;
    for (uint bit = 0; bit < GroupBits; ++bit)
        bits.append((radioChannel >> bit) & 1U ? QLatin1Char('1') : QLatin1Char('0'));
    return bits;
}

} // namespace

void Printer::setReleaseInfoSource(std::function<ReleaseInfo()> source)
{
    QMutexLocker lock(&m_mutex);
    m_releaseInfoSource = std::move(source);
}

Printer::ReleaseInfo Printer::releaseInfo() const
{
    // The callback is copied under the lock and called after its release, so a slow source, or one
    // that calls back into the printer, does not run under the lock taken here. An empty
    // std::function throws when called, hence the default ReleaseInfo.
    std::function<ReleaseInfo()> source;
    {
        QMutexLocker lock(&m_mutex);
        source = m_releaseInfoSource;
    }
    return source ? source() : ReleaseInfo();
}

void Printer::printReleaseVersion()
{
    {
        // The lock covers the count alone and ends before releaseInfo(), which takes m_mutex
        // itself.
        QMutexLocker lock(&m_mutex);
        ++m_releaseVersionPrints;
    }
    const ReleaseInfo info = releaseInfo();
    // Each piece on its own: the header never holds up an event line.
    printText(TextMode, TextAttribute, QStringLiteral("QivPro By Corvantis\r\n"));
    printText(TextMode, TextAttribute, tr("Version") + QLatin1Char(' ') + info.version + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("of ") + info.buildDate + QStringLiteral("\r\n"));
    printLineFeed(1);
    // Kept in a named QByteArray because printf gets only a raw pointer into it.
    const QByteArray label = (tr("Brevane Ch.") + QLatin1Char('/') + tr("Group Id") + QLatin1Char(':')).toUtf8();
    printf(int(TextMode), int(TextAttribute), "%s\r\n%u (%s)", label.constData(), info.radioChannel,
           groupBitsText(info.radioChannel).toLatin1().constData());
    printLineFeed(2);
    qCInfo(lcPrinter) << "Start header printed";
}

void Printer::printRunForTotalTime()
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no runs left out of the total time to print");
        return;
    }
    printText(TextMode, TextAttribute, tr("Runs excluded for") + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("Total time calculation") + QStringLiteral("\r\n"));
    const auto counts = [race](int run) { return race->getRunsForTotal(run); };
    bool anyLeftOut = false;
    int run = 1;
    while (run <= int(Qiv3Enum::QMAX_RUN_NUMBER)) {
        if (counts(run)) {
            ++run;
            continue;
        }
        // Neighbouring runs left out share one row. With runs 3, 4, 5 and 8 left out, first stays
        // 3 while run advances to 5, which prints "Runs 3..5"; later 8 prints as "Run 8".
        const int first = run;
        while (run + 1 <= int(Qiv3Enum::QMAX_RUN_NUMBER) && !counts(run + 1))
            ++run;
        const QString line = first == run ? tr("Run") + QLatin1Char(' ') + QString::number(first)
                                          : tr("Runs") + QLatin1Char(' ') + QString::number(first)
                                                + QStringLiteral("..") + QString::number(run);
        printText(TextMode, TextAttribute, line + QStringLiteral("\r\n"));
        anyLeftOut = true;
        ++run;
    }
    if (!anyLeftOut)
        printText(TextMode, TextAttribute, tr("No runs excluded") + QStringLiteral("\r\n"));
    printLineFeed(1);
}

// Puts text directly behind the channel name, so a caller that wants a gap must include it in
// text. Takes no lock here: the callers already hold m_mutex.
void Printer::printSyncTitleAndLine(const QString& title, uint physicalChannel, const QString& text)
{
    printText(TextMode, TextAttribute, QStringLiteral("\r\n") + title + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute,
              tr("Line") + QStringLiteral(": ") + CoreContext::physicalChannelName(int(physicalChannel)) + text
                  + QStringLiteral("\r\n"));
}

void Printer::printSync(uint physicalChannel, const QString& time, const QString& date)
{
    QMutexLocker lock(&m_mutex);
    printSyncTitleAndLine(tr("    SYNCHRONIZED         "), physicalChannel, QString());
    printText(TextMode, TextAttribute, tr("Date") + QStringLiteral(": "));
    printText(TextMode, TextAttribute, date);
    printText(TextMode, TextAttribute, QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("Hour") + QStringLiteral(": "));
    printText(TextMode, TextAttribute, time);
    printLineFeed(1);
}

void Printer::printSyncDateAndHour(qint64 time)
{
    printText(TextMode, TextAttribute, tr("Date") + QStringLiteral(": "));
    printDate(int(TextMode), int(TextAttribute), time, true);
    printText(TextMode, TextAttribute, tr("Hour") + QStringLiteral(": "));
    printTime(int(FeedMode), int(FeedAttribute), Qiv3Enum::QFMT_CRONO, time, 0, 0, true, false);
}

void Printer::printSync(uint physicalChannel, qlonglong time, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    printSyncTitleAndLine(tr("    SYNCHRONIZED         "), physicalChannel, text);
    printSyncDateAndHour(time);
}

void Printer::printSync(uint physicalChannel, qlonglong time)
{
    printSync(physicalChannel, time, QString());
}

bool Printer::printTestSync(uint physicalChannel, qlonglong time)
{
    QMutexLocker lock(&m_mutex);
    printSyncTitleAndLine(tr("  SYNCHRONIZATION TEST"), physicalChannel, QString());
    printSyncDateAndHour(time);
    printText(TextMode, TextAttribute, tr("Diff. full minute:") + QStringLiteral("\r\n"));
    // The difference is taken from the rounded time. 12 s past the minute prints as 12 s with '+';
    // 45 s past is more than half a minute and prints as 60 - 45 = 15 s with '-'. Exactly 30 s
    // still counts as late.
    const qint64 intoMinute = DateTime::roundTimeLowPrecision(time) % TicksPerMinute;
    if (intoMinute <= HalfMinute)
        printTime(int(FeedMode), int(FeedAttribute), Qiv3Enum::QFMT_RUNNING, intoMinute, '+', 0, true, false);
    else
        printTime(int(FeedMode), int(FeedAttribute), Qiv3Enum::QFMT_RUNNING, TicksPerMinute - intoMinute, '-', 0,
                  true, false);
    printLineFeed(1);
    return true;
}

} // namespace Kx::Qiv3::UI
