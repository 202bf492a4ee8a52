#pragma once

#include "core/serialenum.h"
#include "displayboard/boardframes.h"
#include "events/boardoutput.h"
#include "events/raceproperty.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <boost/optional.hpp>

#include <cstdarg>

class QImage;

namespace Kx::Qiv3::UI {

class EmulatorDisplayboardThread;
class RunningRace;
class SocketClients;

// The bottom of the displayboard chain: the TCP server the boards connect
// to, and the only place where bytes leave for the boards. Every frame goes
// whole to every served client, under one lock, so that frames built on
// different threads never mix on the wire; text frames are read back for the
// on-screen text emulator.
class DeviceDisplayboard : public BoardOutput
{
    Q_OBJECT
    // The speed the LED boards' automatic configuration announces.
    // Stored without an announcement: the board check changes it for the
    // boards it finds, and the settings page reads it back itself.
    Q_PROPERTY(SerialEnum::SerialSpeedType serialSpeed READ serialSpeed WRITE setSerialSpeed NOTIFY serialSpeedChanged)
    // Time texts without separators (some boards of other makers).
    KX_RACE_PROPERTY(bool, isTimeWithoutPoint, setIsTimeWithoutPoint, false, timeWithoutPointChanged)

public:
    static constexpr quint16 DefaultPort = 21967;
    // A further client is refused, so that no program can make the server
    // hold sockets without bound.
    static constexpr int MaxClients = 32;

    // Where the servers of the races opened from now on listen: every local
    // address and the boards' port unless the program's settings say
    // otherwise.
    struct ServerAddress
    {
        QHostAddress address{QHostAddress::Any};
        quint16 port = DefaultPort;
    };
    static void setServerAddress(const ServerAddress& address);
    static ServerAddress serverAddress();

    // The language of the user interface ("ar" elides the names drawn for
    // the boards from the left). The application tells it as it loads a
    // language; any thread reads it.
    static void setUserInterfaceLanguage(const QString& language);
    static QString userInterfaceLanguage();

    explicit DeviceDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~DeviceDisplayboard() override;

    RunningRace* race() const;

    SerialEnum::SerialSpeedType serialSpeed() const { return m_serialSpeed.load(std::memory_order_relaxed); }
    void setSerialSpeed(SerialEnum::SerialSpeedType speed) { m_serialSpeed.store(speed, std::memory_order_relaxed); }

    // Whom the server serves while no address is allowed: anyone (a board
    // list without addresses), or no one (a list that names addresses, none
    // of them valid).
    enum class PeerRule { AnyPeerWhenNoneListed, OnlyListedPeers };
    // The addresses of the boards of the race's board list: when there are
    // any, only clients from them are served, and a served client whose
    // address is no longer on the list is closed.
    void setAllowedPeers(const QList<QHostAddress>& peers, PeerRule rule = PeerRule::AnyPeerWhenNoneListed);
    QList<QHostAddress> allowedPeers() const;
    // The clients served now (on the server's thread).
    int clientCount() const;

    // Sends a frame: the given bytes are appended, and ETX with the check
    // byte when addCheck is set; the text emulator is fed from it.
    void sendBoardFrame(QByteArray& frame, int length, const char* data, bool addCheck);
    // Sends a finished frame as it is, up to its terminating zero.
    void sendRawFrame(const char* frame);
    // Sends a line of another maker's board as it is.
    void sendVendorLine(int length, const char* line);

    // One line of text on a text board, from the text position (address *
    // 256 + column) and a printf-style format.
    void tab_printf(int position, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The same as UTF-16 text, for the boards that show any script; the
    // text emulator is not fed.
    void tab_printf_unicode(int position, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // A command of the boards (ESC and its letters), closed with the check.
    void tab_command(const char* command);
    // The LED boards' automatic configuration: the parameters, the speed to
    // announce, and the mode.
    Q_INVOKABLE void tab_led_autocfg_setparams(uint row, uint column, uint direction_up);
    void tab_autocfg_setspeed();
    void tab_autocfg_mode(uint digit);

    // --- The graphic boards (type 1, and the pixel boards 13 and 15) ---
    // Positions given on the pages' layout grid are converted for the pixel
    // boards; "_px" operations take pixels. Positions beyond a board wrap
    // around. Each operation reaches the pixel emulator as a signal and the
    // boards as a graphic command.

    // A position of the layout grid on the pixel boards.
    static void gridToPixel(int& x, int& y);
    // Clears a rectangle; an empty rectangle sends nothing to the boards.
    void tab_g_resetrect(int type, int x, int y, int width, int height, uint operation);
    void tab_g_resetrect_px(int type, int x, int y, int width, int height, uint operation);
    // Draws a text in a board font, from a printf-style format (expanded
    // and sent as tab_printf's texts are).
    void tab_g_printf(int type, int x, int y, uint operation, uint font, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void tab_g_printf_px(int type, int x, int y, uint operation, uint font, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void tab_g_vprintf(int type, int x, int y, uint operation, uint font, const char* format, va_list arguments)
        __attribute__((format(printf, 7, 0)));
    // Draws a text in the board's Unicode font.
    void tab_g_utext(int type, int x, int y, uint operation, uint font, const QString& text);
    // Draws a time (see BoardTimeText): width 0 draws it whole; without
    // onlySeconds the open race says whether times are in seconds only.
    void tab_g_time(int type, int x, int y, uint operation, uint font, int width, uint timeFormat,
                    uint trailingBlanks, const boost::optional<qint64>& ticks, char* updateCheck, char sign,
                    const boost::optional<bool>& onlySeconds = boost::none);
    void tab_g_time_px(int type, int x, int y, uint operation, uint font, int width, uint timeFormat,
                       uint trailingBlanks, const boost::optional<qint64>& ticks, char* updateCheck, char sign,
                       const boost::optional<bool>& onlySeconds = boost::none);
    // Draws a text in any script into an image of the font's height and
    // the given width (see BoardUnicodeImage) and sends it; measureByHeight
    // sizes the letters by the whole font height instead of their ascent.
    void tab_g_unicode(int type, int x, int y, uint operation, uint font, const QString& text,
                       bool measureByHeight, int width);
    // Sends a one-bit image; nothing for an empty one.
    void tab_image(int type, int x, int y, int width, int height, uint operation, const QImage& image);
    // The race's emulator window shows the text boards, not the pixels.
    bool isTextEmulatorInUse() const;
    // Fits a text to a width (see BoardTextFit); the number of characters
    // kept.
    int fitTextToWidth(int type, QString& text, int& width, uint font, bool keepRight);

signals:
    void serialSpeedChanged();
    void timeWithoutPointChanged();
    void sendSocketData(QByteArray sendData);
    void displayboardData(int address, int x, QString text);
    void displayboardDataInternal(int address, int x, QString text);
    void lockEmulatorDisplayboardImage(bool lock);
    void drawText(int displayboardType, int x, int y, QString text, uint operation, uint font, bool isUnicode);
    void resetRect(int x, int y, int width, int height, uint operation);
    void setEmulatorDisplayboardImage(QString image);

protected:
    // The open race shows whole seconds.
    bool isOnlySecondsRace() const;

    void incomingConnection(qintptr socketDescriptor) override;

private:
    void startListening();
    void startEmulator();
    void stopEmulator();
    bool isPeerAllowed(const QHostAddress& peer) const;
    QString refusalOf(const QHostAddress& peer) const;
    void closeClientsNotAllowed();
    void feedEmulator(const QByteArray& frame, BoardFrames::FeedShapes shapes);
    // Emits drawText at a pixel position and sends the draw command.
    void drawTextAt(int type, int x, int y, const QString& text, uint operation, uint font, bool isUnicode);

    std::atomic<SerialEnum::SerialSpeedType> m_serialSpeed{SerialEnum::SER_SPEED_1200};
    QPointer<RunningRace> m_race;
    // Not recursive: a frame sender never sends another frame.
    QMutex m_sendMutex;
    mutable QMutex m_peersMutex;
    QList<QHostAddress> m_allowedPeers;
    PeerRule m_peerRule = PeerRule::AnyPeerWhenNoneListed;
    EmulatorDisplayboardThread* m_emulator = nullptr;
    SocketClients* m_clients = nullptr;
};

} // namespace Kx::Qiv3::UI
