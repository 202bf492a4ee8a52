/*
 * Turns printed text into Qt signals, keeps the printer's status and settings, and holds the race
 * and models that the printouts read. Text goes out through emitPiece, which drops it while the
 * printer is disabled and otherwise emits newText and asks for the paper-back timer to start. One
 * mutex guards the shared fields and is held across pieces that belong together; status flags are
 * atomics and are read without it. loadSettings makes the timer's connections, so the timer does
 * nothing until it has run.
 */
#include "printer/printer.h"

#include "race/runningrace.h"

#include "printer/logcategories.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/timingconstants.h"
#include "core/utils.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>

#include <stdexcept>

namespace Kx::Qiv3::UI {

Printer::Printer(QObject* parent) : PrintOutput(parent) {}

// Unique connections keep a second call from making the slots run twice. Stored values go straight
// into the fields without change signals, and a key that is missing leaves its field as it was.
void Printer::loadSettings()
{
    m_paperBackTimer.setSingleShot(true);
    connect(&m_paperBackTimer, &QTimer::timeout, this, &Printer::timerPaperBackTick, Qt::UniqueConnection);
    // Whichever thread printed, the timer is started in this object's own.
    connect(this, &Printer::signalStartTimerPaperBack, this, &Printer::startTimerPaperBack,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    QMutexLocker lock(&m_mutex);
    if (m_settings.contains(QStringLiteral("IsPrintConfiguration")))
        m_isPrintConfiguration = m_settings.value(QStringLiteral("IsPrintConfiguration")).toBool();
    if (m_settings.contains(QStringLiteral("IsPrintLogo")))
        m_isPrintLogo = m_settings.value(QStringLiteral("IsPrintLogo")).toBool();
}

// --- The output path ---

void Printer::emitPiece(uint mode, const QString& text)
{
    // Callers such as printLineFeed already hold this mutex, so it must be recursive. The signals
    // are emitted under it, which means that directly connected slots run with it held.
    QMutexLocker lock(&m_mutex);
    // Text for a disabled printer is dropped, not kept for later.
    if (!m_isEnabled.load())
        return;
    // The second argument tells the receiver whether the piece was sent in feed mode; nothing else
    // of the mode is passed on.
    emit newText(text, mode == FeedMode);
    emit signalStartTimerPaperBack();
}

// The attribute and the UTF-8 choice have no effect on this output path; callers may pass them,
// but only the mode and the text go further.
void Printer::printText(uint mode, uint /*attribute*/, const QString& text, bool /*isUseUtf8*/)
{
    emitPiece(mode, text);
}

// Sends one "\r" piece for each line and a single "\n" at the end: 3 lines make four pieces, and 0
// lines still send the "\n".
void Printer::printLineFeed(uint numberOfLines)
{
    QMutexLocker lock(&m_mutex);
    for (uint i = 0; i < numberOfLines; ++i)
        emitPiece(FeedMode, QStringLiteral("\r"));
    emitPiece(FeedMode, QStringLiteral("\n"));
}

// Unlike printLineFeed, a count of 0 sends nothing.
void Printer::printCrLf(uint numberOfLines)
{
    QMutexLocker lock(&m_mutex);
    for (uint i = 0; i < numberOfLines; ++i)
        emitPiece(TextMode, QStringLiteral("\r\n"));
}

// An explicit onlySeconds wins over the race's setting. With neither an argument nor a race, the
// time is not limited to seconds.
void Printer::printTime(int mode, int attribute, uint format, const boost::optional<qint64>& ticks, char prefix,
                        char suffix, bool isCrLf, const boost::optional<bool>& onlySeconds)
{
    bool isOnlySeconds = false;
    if (onlySeconds)
        isOnlySeconds = *onlySeconds;
    else if (const RunningRace* race = runningRace())
        isOnlySeconds = race->isOnlySeconds();
    char buffer[32] = {};
    // The formatter returns the index where the text begins in the buffer, not its length. It is
    // told of 29 of the 32 bytes, and as the buffer starts zeroed the text stays terminated.
    const uint start = DateTime::timeFormatter(ticks, buffer, sizeof(buffer) - 3, format, isOnlySeconds, false, prefix);
    QString text = QString::fromLatin1(buffer + start);
    // A suffix of 0 means none, as a zero character would otherwise become part of the text.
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
    // The date format decides which part of the date comes first, hence the neutral names first
    // and second.
    DateTime::ticksToDisplayDate(ticks, first, second, year, CoreContext::dateFormat());
    if (isCrLf)
        printf(mode, attribute, "%02u/%02u/%04u\r\n", uint(first), uint(second), uint(year));
    else
        printf(mode, attribute, "%02u/%02u/%04u", uint(first), uint(second), uint(year));
}

void Printer::printDaysOffset(const boost::optional<qint64>& ticks, int lineEnd)
{
    QMutexLocker lock(&m_mutex);
    // Division drops the part of a day and rounds towards zero: two and a half days give +2, and
    // anything under one day either way gives 0 and prints no offset. The line end is printed in
    // both cases.
    const qint64 days = ticks ? *ticks / TicksPerDay : 0;
    if (days != 0) {
        // Only the number is put in: a translation is never a format.
        QString text = tr("               %+d dd", "Days");
        text.replace(QStringLiteral("%+d"), QString::asprintf("%+lld", static_cast<long long>(days)));
        printText(TextMode, TextAttribute, text);
    }
    printLineEnd(lineEnd);
}

// PaperFeed sends the same two pieces as printLineFeed(1). Any value other than the two cases
// leaves the line open for more text. No lock is taken here, so a caller that needs the line whole
// must hold it.
void Printer::printLineEnd(int lineEnd)
{
    switch (lineEnd) {
    case PaperFeed:
        printText(FeedMode, FeedAttribute, QStringLiteral("\r"));
        printText(FeedMode, FeedAttribute, QStringLiteral("\n"));
        break;
    case CrLf:
        printText(TextMode, TextAttribute, QStringLiteral("\r\n"));
        break;
    default:
        break;
    }
}

void Printer::printEnableNamePrintout()
{
    QMutexLocker lock(&m_mutex);
    const QString yes = QLatin1Char(' ') + tr("Yes") + QStringLiteral("\r\n");
    const QString no = QLatin1Char(' ') + tr("No") + QStringLiteral("\r\n");
    printText(TextMode, TextAttribute, tr("Names printout") + QLatin1Char(':'));
    // The nation setting is printed only when names are on. Either way the last answer goes out in
    // feed mode and closes the block.
    if (!isNamePrintoutEnabled()) {
        printText(FeedMode, TextAttribute, no);
        return;
    }
    printText(TextMode, TextAttribute, yes);
    printText(TextMode, TextAttribute, tr("Nation printout") + QStringLiteral(":\r\n"));
    printText(FeedMode, TextAttribute, isNationPrintoutEnabled() ? yes : no);
}

// --- Bitmap text ---

void Printer::printUnicodeString(const QString& text)
{
    // This is called from a timer slot, and an exception must not escape into the Qt event loop,
    // so failures end in the log.
    try {
        QMutexLocker lock(&m_mutex);
        // The head has no input for a raster: it is made and dropped.
        const QByteArray raster = unicodeRaster(text);
        qCDebug(lcPrinter) << "printUnicodeString" << raster.size() << "bytes";
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

QByteArray Printer::unicodeRaster(const QString& text)
{
    const QStringList lines = unicodeLines(text);
    // unicodeLines gives at least one line even for empty text, so the height is never 0.
    QImage image(RasterWidth, RasterLineHeight * lines.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::runtime_error("the raster image cannot be made");
    // A new QImage holds undefined pixels, which could otherwise turn into dots.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        QFont font(QStringLiteral("unifont"));
        font.setPixelSize(RasterLineHeight);
        // Without smoothing the glyph edges stay black or white, which suits the plain threshold
        // in rasterOf.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int fontHeight = QFontMetrics(font).height();
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(0, RasterLineHeight * i, RasterWidth, fontHeight), Qt::AlignLeft | Qt::AlignTop,
                             lines.at(i));
    }
    return rasterOf(image);
}

// 48 bytes a dot row; bit k of byte j is the dot of column 8j + k.
QByteArray Printer::rasterOf(const QImage& image)
{
    const int bytesPerRow = RasterWidth / 8;
    QByteArray raster(bytesPerRow * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        // Reading pixels as QRgb relies on a 32-bit image format and on a width of at least
        // RasterWidth, both as unicodeRaster makes them.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < RasterWidth; ++x) {
            // Pixels darker than middle grey become dots. Column 19 falls in byte 2 as bit 3, so 8
            // is added to that byte. The uchar cast keeps a set top bit from being extended as a
            // sign.
            if (qGray(row[x]) < 128)
                raster[y * bytesPerRow + x / 8] = char(uchar(raster.at(y * bytesPerRow + x / 8)) | (1U << (x % 8)));
        }
    }
    return raster;
}

QStringList Printer::unicodeLines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Lines may end in "\r\n"; the split removes only the "\n".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line of exactly Columns characters stays whole, and one more character moves to a line
        // of its own. Words are not kept together.
        while (line.size() > Columns) {
            lines.append(line.left(Columns));
            line.remove(0, Columns);
        }
        lines.append(line);
    }
    // A closing newline ends the last line and does not add an empty one: "a\n" gives one line and
    // "a\n\n" gives two.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// --- Later printouts ---

int Printer::releaseVersionPrints() const
{
    QMutexLocker lock(&m_mutex);
    return m_releaseVersionPrints;
}

void Printer::printForward()
{
    QMutexLocker lock(&m_mutex);
    // Only the request is recorded, in call order together with the backward moves; paperMoves
    // returns the list.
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
    // The empty message means that the operator gets no notice for this flag, only the log entry
    // and the signal.
    writeStatusFlag(m_isEnabled, value, {"setIsEnabled", false, QString(), &Printer::isEnabledChanged});
}

bool Printer::isOutOfPaper() const
{
    return m_isOutOfPaper.load();
}

void Printer::setIsOutOfPaper(bool value)
{
    writeStatusFlag(m_isOutOfPaper, value,
                    {"setIsOutOfPaper", false, tr("Printer is out of paper"), &Printer::isOutOfPaperChanged});
}

bool Printer::isHeadUp() const
{
    return m_isHeadUp.load();
}

void Printer::setIsHeadUp(bool value)
{
    writeStatusFlag(m_isHeadUp, value, {"setIsHeadUp", false, tr("Printer has head up"), &Printer::isHeadUpChanged});
}

bool Printer::isTempError() const
{
    return m_isTempError.load();
}

void Printer::setIsTempError(bool value)
{
    writeStatusFlag(m_isTempError, value,
                    {"setIsTempError", true, tr("Printer temperature error"), &Printer::isTempErrorChanged});
}

bool Printer::isHwError() const
{
    return m_isHwError.load();
}

void Printer::setIsHwError(bool value)
{
    // The true in this rule logs each write, even one that changes nothing.
    writeStatusFlag(m_isHwError, value,
                    {"setIsHwError", true, tr("Printer hardware error"), &Printer::isHwErrorChanged});
}

// The operator hears of each status error once, when it turns true.
void Printer::writeStatusFlag(std::atomic<bool>& flag, bool value, const StatusFlagRule& rule)
{
    // Reading the old value and writing the new one is a single step, so when two threads set the
    // same value only one of them sees a change and reports it.
    const bool old = flag.exchange(value);
    if (old == value && !rule.logsUnchanged)
        return;
    qCDebug(lcPrinter).nospace() << rule.setterName << ' ' << old << ' ' << value;
    if (old == value)
        return;
    if (value && !rule.message.isEmpty())
        Utils::showInfoMessage(rule.message, StatusMessageMs, QStringLiteral("#d12f2f"));
    // No lock is taken in this method, so slots may call back into the printer.
    emit(this->*rule.changed)();
}

bool Printer::isPrintConfiguration() const
{
    return m_isPrintConfiguration.load();
}

void Printer::setIsPrintConfiguration(bool value)
{
    writeApplicationSetting(m_isPrintConfiguration, value, QStringLiteral("IsPrintConfiguration"),
                            &Printer::isPrintConfigurationChanged);
}

bool Printer::isPrintLogo() const
{
    return m_isPrintLogo.load();
}

void Printer::setIsPrintLogo(bool value)
{
    writeApplicationSetting(m_isPrintLogo, value, QStringLiteral("IsPrintLogo"), &Printer::isPrintLogoChanged);
}

void Printer::writeApplicationSetting(std::atomic<bool>& field, bool value, const QString& key,
                                      void (Printer::*changed)())
{
    // An unchanged value is neither stored nor signalled.
    if (field.exchange(value) == value)
        return;
    {
        // The inner block releases the mutex before the signal is emitted, so this method does not
        // hold it while slots run.
        QMutexLocker lock(&m_mutex);
        m_settings.setValue(key, value);
    }
    emit(this->*changed)();
}

void Printer::setCurrentLanguage(const QString& language)
{
    QMutexLocker lock(&m_mutex);
    // The language matters to timerPaperBackTick, which prints waiting bitmap text only for zh_CN.
    m_currentLanguage = language;
}

void Printer::setModels(QObject* eventsModel, QObject* groupsModel, QObject* rankingsModel, QObject* modem,
                        QObject* clima)
{
    // All five pointers change under one lock, but each getter locks for itself, so two getter
    // calls can fall on either side of a change.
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

void Printer::startTimerPaperBack()
{
    // Starting a running timer begins its wait again, so a burst of pieces leads to one timeout,
    // PaperBackMs after the last start.
    m_paperBackTimer.start(PaperBackMs);
}

// The paper does not move here; the tick only hands waiting bitmap text on.
void Printer::timerPaperBackTick()
{
    // Returns before the pending flag is touched, so waiting text is still there for a later tick
    // once the printer is enabled.
    if (!m_isEnabled.load())
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_isUnicodePending)
        return;
    if (m_currentLanguage == QLatin1String("zh_CN") && !m_unicodeText.isEmpty()) {
        printUnicodeString(m_unicodeText);
        m_unicodeText.clear();
    }
    m_isUnicodePending = false;
}

// Set and read in the user-interface thread, as the race opens and closes.
void Printer::setRunningRace(RunningRace* race)
{
    // Besides storing the race, this puts the printout options back to fixed values, so that one
    // race's choices do not carry over to the next. Options set for a race must therefore be set
    // after this call.
    QMutexLocker lock(&m_mutex);
    m_runningRace = race;
    setIsNamePrintoutEnabled(false);
    setIsNationPrintoutEnabled(false);
    setIsReducedPrintout(false);
    setIsTotalPrintingEnabled(true);
    setSendPrintoutToSerial(0);
    // Without a signal: the race's own value follows at once.
    m_isPrintGap.store(true);
}

RunningRace* Printer::runningRace() const
{
    QMutexLocker lock(&m_mutex);
    // The field holds a plain QObject. The unchecked cast is valid because setRunningRace accepts
    // nothing but a RunningRace. A null pointer stays null, and callers must test for it.
    return static_cast<RunningRace*>(m_runningRace.data());
}

} // namespace Kx::Qiv3::UI
