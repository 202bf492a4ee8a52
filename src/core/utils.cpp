/*
 * Gathers independent helpers for files and directories, number and text conversion, messages,
 * event processing and link data. They keep no state of their own; the penalty methods ask
 * CoreContext for the open race at each call. Failures come back as false or an empty value, and
 * exceptions from LinkFrames are caught and logged here. copyFile and processEvents run the event
 * loop while they wait, so other slots may run before they return.
 */
#include "core/utils.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/logcategories.h"
#include "core/raceparameters.h"
#include "protobuf_envelope.pb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <limits>

#include <iostream>
#include <memory>
#include <sstream>

#include <boost/stacktrace.hpp>

namespace Kx::Qiv3::UI {

Utils::Utils(QObject* parent) : QObject(parent) {}

void Utils::getStackTrace()
{
    // The trace goes through standard output's buffer, swapped for a string
    // buffer, so that it reaches the log as one message.
    std::stringstream buffer;
    std::streambuf* previous = std::cout.rdbuf(buffer.rdbuf());
    std::cout << "**stacktrace**" << std::endl << boost::stacktrace::stacktrace();
    // Must happen before buffer is destroyed, or std::cout would go on writing into a dead buffer.
    std::cout.rdbuf(previous);
    qCDebug(lcCore).noquote() << QString::fromStdString(buffer.str());
}


// --- Files, numbers, messages and predicates ---

namespace {

// Runs on a pool thread for copyFile. QFile::copy does not overwrite, so an existing destination
// has to be removed first.
bool copyFileJob(const QString& sourceFileName, const QString& destFileName)
{
    if (!QFile::exists(sourceFileName))
        return false;
    if (QFile::exists(destFileName) && !QFile::remove(destFileName))
        return false;
    QFile source(sourceFileName);
    if (!source.copy(destFileName)) {
        qCCritical(lcCore) << source.errorString();
        return false;
    }
    return true;
}

constexpr int CopyWaitStepMs = 100;
// Pairs a point precision with the decimals that roundPenalty keeps for it.
struct PenaltyRounding
{
    int precisionTicks;
    int decimals;
};
constexpr PenaltyRounding PenaltyRoundings[] = {{Qiv3Enum::POINT_PRECISION_MIL, 3},
                                                {Qiv3Enum::POINT_PRECISION_CEN, 2},
                                                {Qiv3Enum::POINT_PRECISION_DEC, 1},
                                                {Qiv3Enum::POINT_PRECISION_UNIT, 0}};

} // namespace

bool Utils::copyFile(const QString& sourceFileName, const QString& destFileName)
{
    // Copying a file onto itself must stop here: the job removes the destination first, which
    // would be the source.
    if (sourceFileName == destFileName)
        return false;
    QFuture<bool> job = QtConcurrent::run(copyFileJob, sourceFileName, destFileName);
    // The caller is held until the copy ends, while events are handled every 100 ms so that the
    // interface stays alive. Code called from those events may enter this class again.
    while (!job.isFinished()) {
        QThread::msleep(CopyWaitStepMs);
        QCoreApplication::processEvents();
    }
    return job.result();
}

bool Utils::deleteFile(const QString& fileName)
{
    return QFile::exists(fileName) && QFile::remove(fileName);
}

// True means that the directory was created now, along with missing parents. False also covers a
// name that already exists, so it need not be an error.
bool Utils::makeDir(const QString& dirName)
{
    if (dirName.isEmpty() || QFileInfo::exists(dirName))
        return false;
    return QDir().mkpath(dirName);
}

bool Utils::deleteDir(const QString& dirName)
{
    // An empty name would stand for the current directory.
    if (dirName.isEmpty() || !QFileInfo(dirName).isDir())
        return false;
    return QDir(dirName).removeRecursively();
}

bool Utils::existsDir(const QString& dirName)
{
    return !dirName.isEmpty() && QFileInfo(dirName).isDir();
}

// Directories count as well, because only the existence of the name is tested.
bool Utils::fileExists(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo::exists(fileName);
}

// Accepts any existing name, plain files included; existsDir is the test that insists on a
// directory.
bool Utils::dirExists(const QString& dirName)
{
    return fileExists(dirName);
}

QString Utils::maskConvertFromIPAddress(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (address.isEmpty() || parts.size() < 4)
        return QString();
    QString result = QStringLiteral("%1.%2.%3.%4");
    // Each arg call fills the lowest marker left, so the parts land in their order.
    for (int i = 0; i < 4; ++i)
        result = result.arg(parts[i].toInt(), 3, 10, QLatin1Char('0'));
    return result;
}

QString Utils::ipAddressConvertFromMask(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    quint32 value = 0;
    if (parts.size() >= 4) {
        value = (parts[0].toUInt() << 24) + (parts[1].toUInt() << 16) + (parts[2].toUInt() << 8)
                + parts[3].toUInt();
    }
    return QStringLiteral("%1.%2.%3.%4")
        .arg(value >> 24)
        .arg((value >> 16) & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg(value & 0xFF);
}

double Utils::round(double dbVal, int nPlaces)
{
    // Two places skip the power function. 1.236 becomes 123.6, is rounded to 124 and gives 1.24;
    // halves go away from zero.
    const double factor = nPlaces == 2 ? 100.0 : std::pow(10.0, nPlaces);
    return std::round(dbVal * factor) / factor;
}

double Utils::roundPenalty(double penalty)
{
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (!race)
        return penalty;
    // A precision that is not in the table falls through, and the penalty is returned unrounded,
    // as it is without an open race.
    for (const PenaltyRounding& rounding : PenaltyRoundings) {
        if (int(race->pointPrecision()) == rounding.precisionTicks)
            return round(penalty, rounding.decimals);
    }
    return penalty;
}

// Translates the race's point precision into the matching time precision code. Without an open
// race it returns 0; a precision not listed counts as whole seconds.
uint Utils::getPenaltyPrecision()
{
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (!race)
        return 0;
    switch (race->pointPrecision()) {
    case Qiv3Enum::POINT_PRECISION_MIL:
        return Qiv3Enum::TIME_PRECISION_MIL;
    case Qiv3Enum::POINT_PRECISION_CEN:
        return Qiv3Enum::TIME_PRECISION_CEN;
    case Qiv3Enum::POINT_PRECISION_DEC:
        return Qiv3Enum::TIME_PRECISION_DEC;
    default:
        return Qiv3Enum::TIME_PRECISION_SEC;
    }
}

qint64 Utils::secondsToTicks(const boost::optional<double>& seconds)
{
    if (!seconds || *seconds == 0.0)
        return 0;
    // Rounds to the nearest tick instead of cutting, since a decimal fraction in binary may end
    // just below the whole tick. 1.5 seconds give 75,000.
    return std::llround(*seconds * DateTime::QSEC1);
}

qint64 Utils::absSecondsToTicks(const boost::optional<double>& seconds)
{
    if (!seconds)
        return 0;
    return secondsToTicks(std::fabs(*seconds));
}

bool Utils::isEqualDouble(double a, double b)
{
    return std::fabs(a - b) <= std::numeric_limits<double>::epsilon();
}

bool Utils::isEqualOptionalDouble(const boost::optional<double>& a, const boost::optional<double>& b)
{
    // Two missing values are equal, a missing and a present one are not.
    if (!a || !b)
        return !a && !b;
    return isEqualDouble(*a, *b);
}

// Two codes have a meaning of their own on the serial side; the others are already channel numbers
// and pass unchanged.
int Utils::logicalChannelFromSerial(int code)
{
    switch (code) {
    case 251:
        return Qiv3Enum::QNO_LOGICAL_CHANNEL;
    case 255:
        return Qiv3Enum::QSTOP;
    default:
        return code;
    }
}

void Utils::processEvents(ulong mSec, ulong every)
{
    // Without a step there is one sleep and a single round of events after it.
    if (every == 0) {
        if (mSec > 0)
            QThread::msleep(mSec);
        QCoreApplication::processEvents();
        return;
    }
    // Whole steps only, but at least one: 250 ms in steps of 100 sleep 200 ms, and 50 ms in steps
    // of 100 sleep 100 ms.
    const ulong turns = qMax<ulong>(mSec / every, 1);
    for (ulong turn = 0; turn < turns; ++turn) {
        QThread::msleep(every);
        QCoreApplication::processEvents();
    }
}

void Utils::showInfoMessage(const QString& text, int time, const QString& color)
{
    CoreContext::showInfoMessage(text, time, color);
}

void Utils::bibNumberNotFound(uint bibNumber)
{
    // "%u" is no marker that QString::arg knows, so it is replaced as plain text; translations
    // must keep it.
    showInfoMessage(tr("Number %u not assigned  !").replace(QLatin1String("%u"), QString::number(bibNumber)), 3000,
                    QStringLiteral("#d29730"));
}

// Brings text to exactly width columns, padded or cut, and returns how many of them the text
// itself fills. "Anna Maria" in 7 columns becomes "Anna M.".
int Utils::fitTextToColumns(const QString& text, QString& out, int width, bool isForerunner)
{
    width = qMax(width, 0);
    // A copy, so text and out may be the same string.
    const QString source = isForerunner ? tr("Forerunner") : text;
    out = source;
    if (source.size() <= width) {
        out = source.leftJustified(width, QLatin1Char(' '));
        return int(source.size());
    }
    const QChar blank(QLatin1Char(' '));
    if (source.at(width) != blank) {
        // The cut falls inside a word: mark it, unless only one letter of
        // the word would remain.
        if (width > 1 && out.at(width - 1) != blank)
            out[width - 1] = QLatin1Char('.');
        // In 6 columns only "M" of the second word would remain and has just become a dot; the
        // blank before it shows this, and the dot is blanked too.
        if (width > 2 && out.at(width - 2) == blank)
            out[width - 1] = blank;
    }
    out.truncate(width);
    return width;
}

bool Utils::isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object no thread counts as the main one.
    return application && QThread::currentThread() == application->thread();
}

bool Utils::isJsonValueValid(const QJsonValue& value)
{
    return !value.isNull() && !value.isUndefined();
}

// A missing value gets a new random key, a different one at each call. A present value that is no
// UUID gives the null UUID, so callers receive the same form without braces in each case.
QString Utils::normalisedKey(const QJsonValue& value)
{
    const QUuid key = isJsonValueValid(value) ? QUuid::fromString(value.toString()) : QUuid::createUuid();
    return key.toString(QUuid::WithoutBraces);
}

namespace {

void logFocusChain(QObject* window, const char* property, const char* label)
{
    // Read by property name, so a window without that property simply yields no item and nothing
    // is logged.
    auto* item = qobject_cast<QQuickItem*>(window->property(property).value<QObject*>());
    if (!item)
        return;
    const QByteArray name(label);
    qCDebug(lcCore) << (name + " objectName:").constData() << item->objectName();
    if (QQmlContext* context = qmlContext(item))
        qCDebug(lcCore) << (name + " id:").constData() << context->nameForObject(item);
    // Follows the visual parents up to the root item. Items without a QML context have no id to
    // print.
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        qCDebug(lcCore) << "parent objectName:" << parent->objectName();
        if (QQmlContext* context = qmlContext(parent))
            qCDebug(lcCore) << "parent id:" << context->nameForObject(parent);
    }
}

} // namespace

void Utils::printActiveFocusItem()
{
    QObject* window = CoreContext::mainWindow();
    if (!window)
        return;
    logFocusChain(window, "activeFocusItem", "activeFocusItem");
    logFocusChain(window, "activeFocusControl", "activeFocusControl");
}

// An exception ends here: it is logged and the caller gets an empty text.
QString Utils::createJsonData(const QString& type, const QString& section, const QString& id,
                              const QJsonArray& data, bool frame)
{
    try {
        return LinkFrames::createJsonData(type, section, id, data, frame);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return {};
}

// False may also stand for an exception, whose cause goes to the log.
bool Utils::parseJsonData(const QString& text, QString& type, QString& section, QString& id, QJsonArray& data)
{
    try {
        return LinkFrames::parseJsonData(text, type, section, id, data);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return false;
}

// An empty array tells the caller that no frame could be built.
QByteArray Utils::createProtobufData(int msgId, google::protobuf::Message* message)
{
    try {
        return LinkFrames::createProtobufData(msgId, message);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return {};
}

// After an exception the result is false, as logged here, so callers need no handler of their own.
bool Utils::parseProtobufData(const QByteArray& data, int& length, bool& ok, int& msgId,
                              protoQiv3::Envelope& envelope)
{
    try {
        return LinkFrames::parseProtobufData(data, length, ok, msgId, envelope);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return false;
}

} // namespace Kx::Qiv3::UI
