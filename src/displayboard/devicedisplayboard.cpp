/*
 * Turns texts, times, rectangles and images into byte frames and sends each one to the connected
 * display boards. Drawing calls convert and wrap the position, have BoardFrames build the frame,
 * and mostly end in sendBoardFrame, which feeds the text emulator and emits sendSocketData under
 * one send lock. Raw, vendor and UTF-16 lines take that lock themselves. The object also runs the
 * server side, where the list of allowed peers decides who is accepted and who is closed later.
 * Server address and language are process-wide values, each behind its own mutex, because they are
 * shared by all instances and threads.
 */
#include "displayboard/devicedisplayboard.h"

#include "core/kxexception.h"
#include "core/socketclients.h"
#include "core/utils.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/boardtextfit.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/boardunicodeimage.h"
#include "displayboard/emulatordisplayboardthread.h"
#include "displayboard/logcategories.h"
#include "race/runningrace.h"

#include <QImage>
#include <QMutexLocker>
#include <QThread>

#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

QMutex serverAddressMutex;
DeviceDisplayboard::ServerAddress currentServerAddress;

QMutex languageMutex;
QString currentUserInterfaceLanguage;
// Compared for exact equality in tab_g_unicode, so a code with a region suffix would not match.
const QString RightToLeftLanguage = QStringLiteral("ar");

// A server listening on every address sees IPv4 peers as mapped IPv6
// addresses.
bool isSameHost(const QHostAddress& a, const QHostAddress& b)
{
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

} // namespace

void DeviceDisplayboard::setServerAddress(const ServerAddress& address)
{
    QMutexLocker lock(&serverAddressMutex);
    currentServerAddress = address;
}

DeviceDisplayboard::ServerAddress DeviceDisplayboard::serverAddress()
{
    // The returned copy is made while the lock is held, so a caller never sees the address of one
    // setting with the port of another.
    QMutexLocker lock(&serverAddressMutex);
    return currentServerAddress;
}

void DeviceDisplayboard::setUserInterfaceLanguage(const QString& language)
{
    QMutexLocker lock(&languageMutex);
    currentUserInterfaceLanguage = language;
}

QString DeviceDisplayboard::userInterfaceLanguage()
{
    QMutexLocker lock(&languageMutex);
    return currentUserInterfaceLanguage;
}

// The order matters: both signals are connected before the server listens and the emulator thread
// starts, so no frame or emulator text can be emitted without its receiver.
DeviceDisplayboard::DeviceDisplayboard(RunningRace* race, QObject* parent)
    : BoardOutput(parent),
      m_race(race),
      m_clients(new SocketClients(this, QStringLiteral("Displayboard"), SocketClients::Limits{MaxClients},
                                  lcDisplayBoard))
{
    // Frames are sent under the send lock, on whatever thread builds them.
    connect(this, &DeviceDisplayboard::sendSocketData, m_clients, &SocketClients::send, Qt::DirectConnection);
    startListening();
    // Texts are read back on whatever thread sends them; the window that
    // shows them lives on this object's thread.
    connect(this, &DeviceDisplayboard::displayboardDataInternal, this, &DeviceDisplayboard::displayboardData,
            Qt::QueuedConnection);
    startEmulator();
}

DeviceDisplayboard::~DeviceDisplayboard()
{
    qCDebug(lcDisplayBoard) << "********stopEmulatorDisplayboardThread********";
    // The emulator was given a pointer to this object and runs on its own thread, so it is stopped
    // before the members are destroyed.
    stopEmulator();
    qCDebug(lcDisplayBoard) << "********~DeviceDisplayboard********";
}

RunningRace* DeviceDisplayboard::race() const
{
    // The QPointer turns null when the race is destroyed, so callers must test the result, as the
    // two race queries at the end do.
    return m_race.data();
}

// On failure the boards receive nothing; the emulator windows still work.
void DeviceDisplayboard::startListening()
{
    // The address is read once, during construction. A later setServerAddress affects only objects
    // created afterwards.
    const ServerAddress where = serverAddress();
    m_clients->listen(where.address, where.port);
}

void DeviceDisplayboard::startEmulator()
{
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("EmulatorDisplayboard thread"));
    m_emulator = new EmulatorDisplayboardThread(this);
    // Moved before the connections are used and before the thread starts, so that process() runs
    // on the new thread and not on the creating one.
    m_emulator->moveToThread(thread);
    connect(thread, &QThread::started, m_emulator, &EmulatorDisplayboardThread::process);
    // quit() runs directly where finished is emitted. A queued call would wait for the event loop
    // of the thread that created the QThread, and that loop may be blocked while the emulator is
    // being stopped.
    connect(m_emulator, &EmulatorDisplayboardThread::finished, thread, &QThread::quit, Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

void DeviceDisplayboard::stopEmulator()
{
    if (!Utils::stopThread(&m_emulator, true, boost::none))
        qCWarning(lcDisplayBoard) << "The displayboard emulator did not end";
}

void DeviceDisplayboard::setAllowedPeers(const QList<QHostAddress>& peers, PeerRule rule)
{
    {
        // The block ends the lock before invokeMethod. Called on this object's own thread,
        // invokeMethod runs the lambda at once, and isPeerAllowed then takes the same
        // non-recursive mutex; holding it here would deadlock.
        QMutexLocker lock(&m_peersMutex);
        // The list comparison depends on order, so the same addresses in another order count as a
        // change and only cause one more check of the clients.
        if (peers == m_allowedPeers && rule == m_peerRule)
            return;
        m_allowedPeers = peers;
        m_peerRule = rule;
    }
    // The clients live on the server's thread.
    QMetaObject::invokeMethod(this, [this] { closeClientsNotAllowed(); });
}

QList<QHostAddress> DeviceDisplayboard::allowedPeers() const
{
    QMutexLocker lock(&m_peersMutex);
    return m_allowedPeers;
}

bool DeviceDisplayboard::isPeerAllowed(const QHostAddress& peer) const
{
    QMutexLocker lock(&m_peersMutex);
    // The rule matters only for an empty list. With OnlyListedPeers an empty list refuses
    // everyone; with one address listed, both rules serve just that host.
    if (m_allowedPeers.isEmpty())
        return m_peerRule == PeerRule::AnyPeerWhenNoneListed;
    for (const QHostAddress& allowed : m_allowedPeers) {
        if (isSameHost(allowed, peer))
            return true;
    }
    return false;
}

QString DeviceDisplayboard::refusalOf(const QHostAddress& peer) const
{
    return isPeerAllowed(peer) ? QString() : QStringLiteral("its address is not on the board list");
}

// Applies the same test as for new connections, so a client is closed here exactly when it would
// be refused if it connected now.
void DeviceDisplayboard::closeClientsNotAllowed()
{
    for (SocketThread* client : m_clients->clients()) {
        if (!isPeerAllowed(client->peerAddress())) {
            qCWarning(lcDisplayBoard) << "Displayboard client" << client->peerAddress().toString()
                                      << "closed: its address is no longer on the board list";
            delete client;
        }
    }
}

int DeviceDisplayboard::clientCount() const
{
    return m_clients->count();
}

void DeviceDisplayboard::incomingConnection(qintptr socketDescriptor)
{
    // The callback asks for the list at the time of each connection, so a changed list applies to
    // new clients without restarting the server.
    m_clients->accept(socketDescriptor, [this](const QHostAddress& peer) { return refusalOf(peer); });
}

// The callers hold m_sendMutex, so texts are queued for the emulator in the order in which the
// frames go out. A frame that yields no line emits nothing.
void DeviceDisplayboard::feedEmulator(const QByteArray& frame, BoardFrames::FeedShapes shapes)
{
    if (const auto line = BoardFrames::emulatorLine(frame, shapes))
        emit displayboardDataInternal(line->address, line->x, line->text);
}

// Changes the caller's frame in place, so sending the same array twice would append the data and
// the check twice. With length 0 or null data the frame is taken as already complete except for
// its ending.
void DeviceDisplayboard::sendBoardFrame(QByteArray& frame, int length, const char* data, bool addCheck)
{
    if (length > 0 && data)
        frame.append(data, length);
    if (addCheck)
        BoardFrames::closeFrame(frame);
    // Building needs no lock, since the frame belongs to the caller. From here the lock covers
    // both the emulator and the direct sendSocketData slot, so a slot that sent another frame from
    // there would deadlock.
    QMutexLocker lock(&m_sendMutex);
    feedEmulator(frame, BoardFrames::FeedShapes::All);
    emit sendSocketData(frame);
}

void DeviceDisplayboard::sendRawFrame(const char* frame)
{
    // A null pointer becomes an empty array and is still emitted. No check is added, so the caller
    // must supply any ending itself.
    const QByteArray bytes(frame ? frame : "");
    QMutexLocker lock(&m_sendMutex);
    feedEmulator(bytes, BoardFrames::FeedShapes::TextLines);
    emit sendSocketData(bytes);
}

void DeviceDisplayboard::sendVendorLine(int length, const char* line)
{
    // The length is used instead of a terminator, so zero bytes inside the line are kept, unlike
    // in sendRawFrame.
    const QByteArray bytes = length > 0 && line ? QByteArray(line, length) : QByteArray();
    QMutexLocker lock(&m_sendMutex);
    for (const BoardFrames::EmulatorLine& shown : BoardFrames::vendorEmulatorLines(bytes))
        emit displayboardDataInternal(shown.address, shown.x, shown.text);
    emit sendSocketData(bytes);
}

void DeviceDisplayboard::tab_printf(int position, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QByteArray text = BoardFrames::lineText(format, arguments);
    va_end(arguments);
    // The position packs two numbers: address 3 and column 5 give 3 * 256 + 5 = 773.
    QByteArray frame = BoardFrames::textHeader(position, BoardFrames::TextKind);
    sendBoardFrame(frame, text.size(), text.constData(), true);
}

void DeviceDisplayboard::tab_printf_unicode(int position, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString text = format ? QString::vasprintf(format, arguments) : QString();
    va_end(arguments);
    // This frame bypasses sendBoardFrame, so nothing is appended to it and unicodeLine must return
    // it complete.
    const QByteArray frame = BoardFrames::unicodeLine(position, text);
    QMutexLocker lock(&m_sendMutex);
    emit sendSocketData(frame);
}

void DeviceDisplayboard::tab_command(const char* command)
{
    QByteArray frame;
    // strlen must not be given null, so a null command counts as length 0 and sends a frame
    // holding just the ending.
    sendBoardFrame(frame, command ? int(std::strlen(command)) : 0, command, true);
}

void DeviceDisplayboard::tab_led_autocfg_setparams(uint row, uint column, uint direction_up)
{
    // The star ends the hex escape. A hex digit directly after \x1B would be read as part of the
    // same character.
    QByteArray frame("\x1B*b");
    const QByteArray parameters = BoardFrames::ledParameters(row, column, direction_up);
    sendBoardFrame(frame, parameters.size(), parameters.constData(), true);
}

void DeviceDisplayboard::tab_autocfg_setspeed()
{
    QByteArray frame("\x1B*a");
    // The enum's numeric value goes out as decimal digits, so renumbering the enum would change
    // what the boards receive.
    const QByteArray speed = QByteArray::number(uint(serialSpeed()));
    sendBoardFrame(frame, speed.size(), speed.constData(), true);
}

void DeviceDisplayboard::tab_autocfg_mode(uint digit)
{
    QByteArray frame("\x1B U");
    // Correct for 0 to 9 only: 3 gives the character '3', while 10 would give ':'.
    const char mode = char('0' + digit);
    sendBoardFrame(frame, 1, &mode, true);
}

void DeviceDisplayboard::gridToPixel(int& x, int& y)
{
    BoardGeometry::gridToPixel(x, y);
}

void DeviceDisplayboard::tab_g_resetrect(int type, int x, int y, int width, int height, uint operation)
{
    // Position and size are converted together here, because the pixel version takes all four
    // values as they are. Other board types pass through unchanged.
    if (BoardGeometry::isPixelBoard(type))
        BoardGeometry::gridRectangleToPixel(x, y, width, height);
    tab_g_resetrect_px(type, x, y, width, height, operation);
}

void DeviceDisplayboard::tab_g_resetrect_px(int type, int x, int y, int width, int height, uint operation)
{
    const BoardGeometry::Limits limits = BoardGeometry::rectangleLimits(type);
    BoardGeometry::wrapPosition(limits, x, y);
    BoardGeometry::cutSize(limits, width, height);
    // The emulator signal comes before the empty check and carries the wrapped position and cut
    // size, so it is emitted even for a rectangle that sends no frame.
    emit resetRect(x, y, width, height, operation);
    if (width <= 0 || height <= 0)
        return;
    QByteArray frame = BoardFrames::clearRectangle(x, y, width, height, operation);
    sendBoardFrame(frame, 0, nullptr, true);
}

void DeviceDisplayboard::tab_g_printf(int type, int x, int y, uint operation, uint font, const char* format, ...)
{
    if (BoardGeometry::isPixelBoard(type))
        BoardGeometry::gridToPixel(x, y);
    va_list arguments;
    va_start(arguments, format);
    tab_g_vprintf(type, x, y, operation, font, format, arguments);
    va_end(arguments);
}

void DeviceDisplayboard::tab_g_printf_px(int type, int x, int y, uint operation, uint font, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    tab_g_vprintf(type, x, y, operation, font, format, arguments);
    va_end(arguments);
}

// The position must already be in pixels for a pixel board. The argument list may be used up here,
// so the caller must not read from it again and still has to call va_end.
void DeviceDisplayboard::tab_g_vprintf(int type, int x, int y, uint operation, uint font, const char* format,
                                       va_list arguments)
{
    BoardGeometry::wrapPosition(BoardGeometry::textLimits(type), x, y);
    QString text;
    // When the format is not expanded, the arguments are ignored and its bytes are read as
    // Latin-1. A null format there leaves the text empty, and the draw command is still sent.
    if (BoardFrames::expandsFormat(format))
        text = QString::vasprintf(format, arguments);
    else if (format)
        text = QString::fromLatin1(format);
    drawTextAt(type, x, y, text, operation, font, false);
}

void DeviceDisplayboard::tab_g_utext(int type, int x, int y, uint operation, uint font, const QString& text)
{
    if (BoardGeometry::isPixelBoard(type))
        BoardGeometry::gridToPixel(x, y);
    BoardGeometry::wrapPosition(BoardGeometry::textLimits(type), x, y);
    drawTextAt(type, x, y, text, operation, font, true);
}

void DeviceDisplayboard::tab_g_time(int type, int x, int y, uint operation, uint font, int width, uint timeFormat,
                                    uint trailingBlanks, const boost::optional<qint64>& ticks, char* updateCheck,
                                    char sign, const boost::optional<bool>& onlySeconds)
{
    if (BoardGeometry::isPixelBoard(type))
        BoardGeometry::gridToPixel(x, y);
    tab_g_time_px(type, x, y, operation, font, width, timeFormat, trailingBlanks, ticks, updateCheck, sign,
                  onlySeconds);
}

void DeviceDisplayboard::tab_g_time_px(int type, int x, int y, uint operation, uint font, int width,
                                       uint timeFormat, uint trailingBlanks, const boost::optional<qint64>& ticks,
                                       char* updateCheck, char sign, const boost::optional<bool>& onlySeconds)
{
    BoardTimeText::Field field;
    field.boardType = type;
    field.font = font;
    field.width = width;
    field.timeFormat = timeFormat;
    field.trailingBlanks = trailingBlanks;
    field.ticks = ticks;
    field.updateCheck = updateCheck;
    field.sign = sign;
    // A given value wins even when it is false: passing false in a seconds-only race still
    // composes the time with false. Only an absent value asks the race, and without a race the
    // answer is false.
    field.onlySeconds = onlySeconds ? *onlySeconds : isOnlySecondsRace();
    const QString text = BoardTimeText::compose(field);
    BoardGeometry::wrapPosition(BoardGeometry::rectangleLimits(type), x, y);
    drawTextAt(type, x, y, text, operation, font, false);
}

void DeviceDisplayboard::tab_g_unicode(int type, int x, int y, uint operation, uint font, const QString& text,
                                       bool measureByHeight, int width)
{
    try {
        const bool elideFromLeft = userInterfaceLanguage() == RightToLeftLanguage;
        const auto rendering = BoardUnicodeImage::render(type, font, text, measureByHeight, width, elideFromLeft);
        if (!rendering)
            return;
        // The frame takes the rendered text width, not the width asked for. The position is passed
        // on without grid conversion, and tab_image wraps it.
        tab_image(type, x, y, rendering->textWidth, rendering->image.height(), operation, rendering->image);
    } catch (const std::exception& failure) {
        // The failure ends here, so a text that cannot be rendered is left out and the caller
        // carries on with the rest of the page.
        Exceptions::inlineExceptionHandler(failure.what(), "DeviceDisplayboard::tab_g_unicode", __FILE__, __LINE__);
    }
}

void DeviceDisplayboard::tab_image(int type, int x, int y, int width, int height, uint operation,
                                   const QImage& image)
{
    if (width == 0 || height == 0)
        return;
    try {
        // Wrapping is inside the try block with the frame building, so a failure in either sends
        // nothing. No drawText or resetRect is emitted for an image.
        BoardGeometry::wrapPosition(BoardGeometry::imageLimits(type), x, y);
        QByteArray frame = BoardFrames::image(x, y, width, height, operation, image);
        sendBoardFrame(frame, 0, nullptr, true);
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "DeviceDisplayboard::tab_image", __FILE__, __LINE__);
    }
}

int DeviceDisplayboard::fitTextToWidth(int type, QString& text, int& width, uint font, bool keepRight)
{
    return BoardTextFit::fitTextToWidth(type, text, width, font, keepRight);
}

bool DeviceDisplayboard::isTextEmulatorInUse() const
{
    const RunningRace* open = race();
    // Without an open race this is false, so drawText is still emitted. Any type other than the
    // graphic one counts as the text emulator.
    return open && open->emulatorDisplayboardType() != Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC;
}

bool DeviceDisplayboard::isOnlySecondsRace() const
{
    const RunningRace* open = race();
    return open && open->isOnlySeconds();
}

void DeviceDisplayboard::drawTextAt(int type, int x, int y, const QString& text, uint operation, uint font,
                                    bool isUnicode)
{
    // The pixel emulator draws nothing while the text emulator is in use:
    // the texts are not queued to it.
    if (!isTextEmulatorInUse())
        emit drawText(type, x, y, text, operation, font, isUnicode);
    // The boards get the command whichever emulator is in use. The position is used as given, so
    // callers must convert and wrap it first.
    QByteArray frame = BoardFrames::drawText(x, y, operation, font, text, isUnicode);
    sendBoardFrame(frame, 0, nullptr, true);
}

} // namespace Kx::Qiv3::UI
